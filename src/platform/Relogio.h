// The process's source of the current date and time, replaceable so tests can walk through minutes and days.
#pragma once

#include "platform/DataHora.h"

class IRelogio {
public:
    virtual ~IRelogio() = default;
    virtual TDateTime Agora() const = 0;
};

// The clock in force: the system clock unless a test has installed another one.
const IRelogio& RelogioAtual();

// Installs `relogio` as the clock in force until the guard is destroyed (tests only; not thread safe).
class TrocaRelogio {
public:
    explicit TrocaRelogio(const IRelogio& relogio);
    ~TrocaRelogio();
    TrocaRelogio(const TrocaRelogio&) = delete;
    TrocaRelogio& operator=(const TrocaRelogio&) = delete;

private:
    const IRelogio* anterior_;
};

// Now() and Date() of the clock in force.
TDateTime Now();
TDateTime Date();
