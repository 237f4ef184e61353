/*
 * Runs a polling thread that asks the connection, at each step, how long its current call has
 * waited. Once that wait exceeds the limit, or the token was cancelled elsewhere, it records the
 * moment and drops the link if the call is still running after the grace period. The thread shares
 * one mutex with the destructor's stop flag, and disparou_ is atomic because Disparou is read from
 * other threads.
 */
#include "platform/VigiaConexao.h"

#include <algorithm>
#include <optional>

namespace {
// After the watchdog's own cancel, how long the call has to return before the link is dropped.
constexpr auto kTempoAposCancelar = std::chrono::seconds(5);
// After a cancel from elsewhere: someone is waiting for the stop.
constexpr auto kTempoAposParada = std::chrono::seconds(2);
}  // namespace

TVigiaConexao::TVigiaConexao(fb::TSQLConnection& conexao, TCancelamento& cancelamento,
                             std::chrono::milliseconds limite)
    : conexao_(conexao), cancelamento_(cancelamento), limite_(limite) {
    // Started in the body, after every member is initialised, because the thread reads them at
    // once.
    vigia_ = std::thread([this] { Vigiar(); });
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
    const bool comLimite = limite_.count() > 0;
    // The step is a tenth of the limit kept within 50 ms and 1 s: a 30 s limit polls every second,
    // a 200 ms limit every 50 ms.
    const auto passo = comLimite ? std::clamp(limite_ / 10, std::chrono::milliseconds(50),
                                              std::chrono::milliseconds(1000))
                                 : std::chrono::milliseconds(250);
    std::optional<std::chrono::steady_clock::time_point> cancelado;
    std::unique_lock<std::mutex> guarda(trava_);
    while (!sinal_.wait_for(guarda, passo, [this] { return fim_; })) {
        const auto espera = conexao_.TempoEmChamada();
        const auto agora = std::chrono::steady_clock::now();
        if (!cancelado) {
            if (comLimite && espera && *espera > limite_) {
                disparou_ = true;
                cancelado = agora;
                cancelamento_.Cancelar();
            } else if (cancelamento_.Cancelado()) {
                cancelado = agora;
            }
        } else if (espera && agora - *cancelado > (disparou_ ? kTempoAposCancelar : kTempoAposParada)) {
            conexao_.Abortar();
            // Restarting the clock means another abort follows after the same grace while the call
            // still hangs.
            cancelado = agora;
        }
    }
}
