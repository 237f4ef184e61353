#include "service/RegistroJournal.h"

std::string LinhaJournal(TPrioridade prioridade, const std::string& mensagem) {
    std::string linha = "<" + std::to_string(static_cast<int>(prioridade)) + ">";
    linha.reserve(linha.size() + mensagem.size() + 8);
    for (std::size_t i = 0; i < mensagem.size(); ++i) {
        if (mensagem[i] != '\r' && mensagem[i] != '\n') {
            linha += mensagem[i];
            continue;
        }
        if (mensagem[i] == '\r' && i + 1 < mensagem.size() && mensagem[i + 1] == '\n') ++i;
        if (i + 1 < mensagem.size()) linha += " | ";  // a break at the very end separates nothing
    }
    linha += '\n';
    return linha;
}

TRegistroJournal::TRegistroJournal(std::ostream& saida) : saida_(saida) {}

void TRegistroJournal::Escrever(TPrioridade prioridade, const std::string& mensagem) noexcept {
    try {
        // One write per message, flushed at once: the journal takes each line as it comes.
        saida_ << LinhaJournal(prioridade, mensagem) << std::flush;
    } catch (...) {
        // Nowhere left to report to.
    }
}

void TRegistroJournal::Erro(const std::string& mensagem) noexcept { Escrever(TPrioridade::Erro, mensagem); }

void TRegistroJournal::Aviso(const std::string& mensagem) noexcept { Escrever(TPrioridade::Aviso, mensagem); }

void TRegistroJournal::Informacao(const std::string& mensagem) noexcept {
    Escrever(TPrioridade::Informacao, mensagem);
}
