// A clock for tests: it shows the time it is set to until a test moves it, and installs itself while alive.
#pragma once

#include "platform/Relogio.h"

class RelogioFixo : public IRelogio {
public:
    explicit RelogioFixo(TDateTime agora) : agora_(agora), troca_(*this) {}
    TDateTime Agora() const override { return agora_; }
    void Definir(TDateTime agora) { agora_ = agora; }
    void Avancar(double dias) { agora_ = agora_ + dias; }

private:
    TDateTime agora_;
    TrocaRelogio troca_;
};
