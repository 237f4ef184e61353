#include "service/RegistroSemRepeticao.h"

#include <algorithm>

namespace {
constexpr double kUmaHora = 1.0 / 24;

// What makes two errors the same: the message without the number of the run it came from ("Execução 123: "),
// so the same failure of every retry counts as a repetition.
std::string Chave(const std::string& mensagem) {
    static const std::string kPrefixo = "Execução ";
    if (!mensagem.starts_with(kPrefixo)) return mensagem;
    std::size_t fim = kPrefixo.size();
    while (fim < mensagem.size() && mensagem[fim] >= '0' && mensagem[fim] <= '9') ++fim;
    if (fim == kPrefixo.size() || mensagem.compare(fim, 2, ": ") != 0) return mensagem;
    return mensagem.substr(fim + 2);
}

std::string Vezes(long repeticoes) {
    return std::to_string(repeticoes) + (repeticoes == 1 ? " vez" : " vezes");
}
}  // namespace

TRegistroSemRepeticao::TRegistroSemRepeticao(IRegistroEventos& destino, const IRelogio& relogio)
    : destino_(destino), relogio_(relogio) {}

void TRegistroSemRepeticao::EncerrarRepeticoes() noexcept {
    for (TRetido& retido : retidos_) {
        if (retido.repeticoes > 0)
            destino_.Erro("O erro anterior se repetiu mais " + Vezes(retido.repeticoes) + ": " +
                          retido.ultima);
        retido.repeticoes = 0;
    }
}

void TRegistroSemRepeticao::Erro(const std::string& mensagem) noexcept {
    try {
        const TDateTime agora = relogio_.Agora();
        const std::string chave = Chave(mensagem);
        // An error logged over an hour ago that did not come again since is forgotten: it is new if it comes.
        std::erase_if(retidos_, [&](const TRetido& retido) {
            return retido.repeticoes == 0 && retido.chave != chave &&
                   agora.valor - retido.registrada.valor >= kUmaHora;
        });
        const auto retido = std::find_if(retidos_.begin(), retidos_.end(),
                                         [&](const TRetido& r) { return r.chave == chave; });
        if (retido != retidos_.end()) {
            ++retido->repeticoes;
            retido->ultima = mensagem;
            if (agora.valor - retido->registrada.valor < kUmaHora) return;
            destino_.Erro(mensagem + "\r(repetido " + Vezes(retido->repeticoes) + " na última hora)");
            retido->repeticoes = 0;
            retido->registrada = agora;
            return;
        }
        EncerrarRepeticoes();
        retidos_.push_back({chave, mensagem, agora, 0});
        destino_.Erro(mensagem);
    } catch (...) {
        destino_.Erro(mensagem);
    }
}
