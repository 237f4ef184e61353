// TParadaServico: the stop of a running service. The service manager expects a service that is stopping to
// report "stop pending" with an advancing checkpoint, or it takes the service for hung; meanwhile the export in
// progress must end through its cancellation (the database client cancels its statement) and write nothing.
// Kept apart from the Windows calls so that a stop during a run can be tested on every system.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/Cancelamento.h"

class TParadaServico {
  public:
    // Receives each checkpoint of the pending stop: 1, 2, 3, ...
    using Informar = std::function<void(unsigned checkpoint)>;

    // `parada` must outlive this object. `informar` runs on a thread of this object's own.
    TParadaServico(TCancelamento& parada, Informar informar, int intervaloMs);
    ~TParadaServico();
    TParadaServico(const TParadaServico&) = delete;
    TParadaServico& operator=(const TParadaServico&) = delete;

    // From any thread (the manager's control handler): reports checkpoint 1 at once and the next one every
    // interval until Concluir, and cancels `parada`, which ends the wait between ticks and the run in
    // progress. A second request changes nothing.
    void Pedir();
    // The service's loop has ended: no checkpoint follows (the caller reports the stopped state).
    void Concluir();

  private:
    void Avisar();

    TCancelamento& parada_;
    Informar informar_;
    int intervaloMs_;
    std::mutex trava_;
    std::condition_variable sinal_;
    bool pedida_ = false;
    bool concluida_ = false;
    std::thread avisos_;
};
