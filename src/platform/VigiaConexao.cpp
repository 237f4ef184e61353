#include "platform/VigiaConexao.h"

#include <algorithm>

namespace {
// After the cancel, how long the call has to return before the link is dropped.
constexpr auto kTempoAposCancelar = std::chrono::seconds(5);
}  // namespace

TVigiaConexao::TVigiaConexao(fb::TSQLConnection& conexao, TCancelamento& cancelamento,
                             std::chrono::milliseconds limite)
    : conexao_(conexao), cancelamento_(cancelamento), limite_(limite) {
    if (limite_.count() > 0) vigia_ = std::thread([this] { Vigiar(); });
}

TVigiaConexao::~TVigiaConexao() {
    {
        const std::lock_guard<std::mutex> guarda(trava_);
        fim_ = true;
    }
    sinal_.notify_all();
    if (vigia_.joinable()) vigia_.join();
}

void TVigiaConexao::Vigiar() {
    const auto passo = std::clamp(limite_ / 10, std::chrono::milliseconds(50), std::chrono::milliseconds(1000));
    std::chrono::steady_clock::time_point cancelado{};
    std::unique_lock<std::mutex> guarda(trava_);
    while (!sinal_.wait_for(guarda, passo, [this] { return fim_; })) {
        const auto espera = conexao_.TempoEmChamada();
        if (!disparou_) {
            if (espera && *espera > limite_) {
                disparou_ = true;
                cancelado = std::chrono::steady_clock::now();
                cancelamento_.Cancelar();
            }
        } else if (espera && std::chrono::steady_clock::now() - cancelado > kTempoAposCancelar) {
            conexao_.Abortar();
            cancelado = std::chrono::steady_clock::now();
        }
    }
}
