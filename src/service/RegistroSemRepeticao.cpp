/*
 * Compares each error with the last one through Chave, which drops a leading run number. Repeats
 * are counted and logged at most once an hour by the given clock. A different error first logs the
 * pending count.
 */
#include "service/RegistroSemRepeticao.h"

namespace {
// TDateTime values count days, so one hour is 1/24.
constexpr double kUmaHora = 1.0 / 24;

// What makes two errors the same: the message without the number of the run it came from ("Execução 123: "),
// so the same failure of every retry counts as a repetition.
std::string Chave(const std::string& mensagem) {
    static const std::string kPrefixo = "Execução ";
    if (!mensagem.starts_with(kPrefixo)) return mensagem;
    std::size_t fim = kPrefixo.size();
    while (fim < mensagem.size() && mensagem[fim] >= '0' && mensagem[fim] <= '9') ++fim;
    // "Execução 123: falha" gives "falha"; "Execução : x" and "Execução 12x" stay whole.
    if (fim == kPrefixo.size() || mensagem.compare(fim, 2, ": ") != 0) return mensagem;
    return mensagem.substr(fim + 2);
}

std::string Vezes(long repeticoes) {
    return std::to_string(repeticoes) + (repeticoes == 1 ? " vez" : " vezes");
}
}  // namespace

TRegistroSemRepeticao::TRegistroSemRepeticao(IRegistroEventos& destino, const IRelogio& relogio)
    : destino_(destino), relogio_(relogio) {}

void TRegistroSemRepeticao::EncerrarRepeticao() noexcept {
    if (repeticoes_ > 0)
        destino_.Erro("O erro anterior se repetiu mais " + Vezes(repeticoes_) + ": " + ultima_);
    repeticoes_ = 0;
}

void TRegistroSemRepeticao::Erro(const std::string& mensagem) noexcept {
    try {
        const TDateTime agora = relogio_.Agora();
        if (!ultima_.empty() && Chave(mensagem) == Chave(ultima_)) {
            ++repeticoes_;
            ultima_ = mensagem;
            // `registrada_` keeps the time of the last logged entry, so repeats within an hour of
            // it are only counted.
            if (agora.valor - registrada_.valor < kUmaHora) return;
            // The "\r" becomes a line break in the event log and a " | " separator in the journal.
            destino_.Erro(mensagem + "\r(repetido " + Vezes(repeticoes_) + " na última hora)");
            repeticoes_ = 0;
            registrada_ = agora;
            return;
        }
        EncerrarRepeticao();
        ultima_ = mensagem;
        registrada_ = agora;
        destino_.Erro(mensagem);
    } catch (...) {
        // If the clock or the string work throws, the message goes through unfiltered.
        destino_.Erro(mensagem);
    }
}
