// TAplicacaoServico: what the service application does around the module on every platform: run its start
// handler, then tick its timer on the calling thread, one tick at a time, until asked to stop. Errors that
// reach it are written to the event log and the ticks go on.
#pragma once

#include <functional>

#include "service/RegistroEventos.h"
#include "service/svcQuelta.h"

class TAplicacaoServico {
  public:
    // Waits up to `ms` milliseconds; true when the service has been asked to stop (also before the time is
    // up).
    using Esperar = std::function<bool(int ms)>;

    // `modulo` and `registro` must outlive the application.
    TAplicacaoServico(TGeradorArquivosQueltaServico& modulo, IRegistroEventos& registro);

    // Runs ServiceStart. False when it raised: the error's message is logged and the service must not run.
    bool Iniciar();

    // One tick of the module's timer when it is enabled; an error is logged with its message and swallowed (a
    // run cancelled by the stop is not logged).
    void Tique();

    // Waits one timer interval, then ticks, until `esperar` reports a stop. A tick that takes longer than the
    // interval delays the next one; missed ticks are not made up.
    void Executar(const Esperar& esperar);

  private:
    TGeradorArquivosQueltaServico& modulo_;
    IRegistroEventos& registro_;
};
