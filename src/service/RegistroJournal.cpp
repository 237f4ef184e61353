#include "service/RegistroJournal.h"

#include "platform/Texto.h"

std::string LinhaJournal(TPrioridade prioridade, const std::string& mensagem) {
    return "<" + std::to_string(static_cast<int>(prioridade)) + ">" + JuntarLinhas(mensagem, " | ") + "\n";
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
