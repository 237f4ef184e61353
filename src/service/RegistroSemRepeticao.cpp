#include "service/RegistroSemRepeticao.h"

namespace {
constexpr double kUmaHora = 1.0 / 24;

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
        if (!ultima_.empty() && mensagem == ultima_) {
            ++repeticoes_;
            if (agora.valor - registrada_.valor < kUmaHora) return;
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
        destino_.Erro(mensagem);
    }
}
