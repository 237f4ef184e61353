/*
 * Pedir starts a reporter thread and cancels `parada_`. The thread calls `informar_` under the
 * mutex once per interval until Concluir sets the flag, wakes it and joins it.
 */
#include "service/ParadaServico.h"

#include <chrono>

TParadaServico::TParadaServico(TCancelamento& parada, Informar informar, int intervaloMs)
    : parada_(parada), informar_(std::move(informar)), intervaloMs_(intervaloMs) {}

TParadaServico::~TParadaServico() { Concluir(); }

void TParadaServico::Pedir() {
    {
        const std::lock_guard<std::mutex> guarda(trava_);
        if (pedida_ || concluida_) return;
        pedida_ = true;
        // Started while the lock is held; the thread blocks on `trava_` until Pedir releases it.
        avisos_ = std::thread([this] { Avisar(); });
    }
    // Cancels after the lock is released, so cancellation callbacks never run while it is held.
    parada_.Cancelar();
}

void TParadaServico::Concluir() {
    {
        const std::lock_guard<std::mutex> guarda(trava_);
        concluida_ = true;
    }
    sinal_.notify_all();
    // Joining from the reporter thread itself would throw.
    if (avisos_.joinable() && avisos_.get_id() != std::this_thread::get_id()) avisos_.join();
}

void TParadaServico::Avisar() {
    std::unique_lock<std::mutex> guarda(trava_);
    for (unsigned checkpoint = 1; !concluida_; ++checkpoint) {
        informar_(checkpoint);
        sinal_.wait_for(guarda, std::chrono::milliseconds(intervaloMs_), [this] { return concluida_; });
    }
}
