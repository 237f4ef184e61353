/*
 * Cancelar sets the flag under trava_, wakes every Esperar, and then runs the registered actions
 * under a second mutex, acoesTrava_. Cancelado and Esperar therefore never wait behind a running
 * action. TRegistro keeps an iterator into acoes_, and removing it takes acoesTrava_. So a handle
 * that has been removed or destroyed also waits for a running action to finish.
 */
#include "platform/Cancelamento.h"

#include <chrono>

#include "platform/Excecoes.h"

void TCancelamento::Cancelar() {
    {
        const std::lock_guard<std::mutex> guarda(trava_);
        // Only the first call goes on; a later call returns here and never runs the actions again.
        if (cancelado_) return;
        cancelado_ = true;
    }
    sinal_.notify_all();
    const std::lock_guard<std::mutex> guarda(acoesTrava_);
    // Set under acoesTrava_, so an AoCancelar after this point runs its action itself instead of
    // losing it.
    acoesExecutadas_ = true;
    for (const auto& acao : acoes_) acao();
}

bool TCancelamento::Cancelado() const {
    const std::lock_guard<std::mutex> guarda(trava_);
    return cancelado_;
}

void TCancelamento::Verificar() const {
    if (Cancelado()) throw ECancelado();
}

bool TCancelamento::Esperar(int ms) const {
    std::unique_lock<std::mutex> guarda(trava_);
    return sinal_.wait_for(guarda, std::chrono::milliseconds(ms), [this] { return cancelado_; });
}

TCancelamento::TRegistro TCancelamento::AoCancelar(std::function<void()> acao) {
    TRegistro registro;
    const std::lock_guard<std::mutex> guarda(acoesTrava_);
    acoes_.push_back(std::move(acao));
    registro.dono_ = this;
    registro.item_ = std::prev(acoes_.end());
    // Cancelar ran its actions already: this one would be missed.
    if (acoesExecutadas_) (*registro.item_)();
    return registro;
}

TCancelamento::TRegistro::TRegistro(TRegistro&& outro) noexcept : dono_(outro.dono_), item_(outro.item_) {
    // A moved-from handle has a null owner, so its Remover and destructor erase nothing.
    outro.dono_ = nullptr;
}

TCancelamento::TRegistro& TCancelamento::TRegistro::operator=(TRegistro&& outro) noexcept {
    if (this != &outro) {
        Remover();
        dono_ = outro.dono_;
        item_ = outro.item_;
        outro.dono_ = nullptr;
    }
    return *this;
}

TCancelamento::TRegistro::~TRegistro() { Remover(); }

void TCancelamento::TRegistro::Remover() {
    if (dono_ == nullptr) return;
    const std::lock_guard<std::mutex> guarda(dono_->acoesTrava_);
    dono_->acoes_.erase(item_);
    dono_ = nullptr;
}
