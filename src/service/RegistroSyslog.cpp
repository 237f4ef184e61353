#include "service/RegistroSyslog.h"

#include <syslog.h>

#include <cstdlib>
#include <string>

TRegistroSyslog::TRegistroSyslog() {
    // systemd sets JOURNAL_STREAM when the standard error already goes to the journal: no second copy then.
    const char* journal = std::getenv("JOURNAL_STREAM");
    const int copiaNoTerminal = journal != nullptr && *journal != '\0' ? 0 : LOG_PERROR;
    openlog("GeradorArquivosQueltaServico", LOG_PID | copiaNoTerminal, LOG_DAEMON);
}

TRegistroSyslog::~TRegistroSyslog() { closelog(); }

std::string TextoParaJournal(const std::string& mensagem) {
    std::string linhas;
    linhas.reserve(mensagem.size());
    for (std::size_t i = 0; i < mensagem.size(); ++i) {
        if (mensagem[i] != '\r')
            linhas.push_back(mensagem[i]);
        else if (i + 1 >= mensagem.size() || mensagem[i + 1] != '\n')
            linhas.push_back('\n');
    }
    return linhas;
}

void TRegistroSyslog::Erro(const std::string& mensagem) noexcept {
    try {
        syslog(LOG_ERR, "%s", TextoParaJournal(mensagem).c_str());
    } catch (...) {
        syslog(LOG_ERR, "%s", mensagem.c_str());  // out of memory: the message as it is
    }
}
