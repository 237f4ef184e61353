// TAplicacaoServico: what the service application does around the module on every platform: run its start
// handler, then tick its timer on the calling thread, one tick at a time, until asked to stop. Errors that
// reach it are written to the event log and the ticks go on; so is a warning whenever the module reads
// settings that leave it idle. When given an acompanhamento it tells the service manager that the service is
// ready, its status after the start and every tick, that it is stopping, and feeds the watchdog from the loop
// (so a loop stuck anywhere stops feeding it).
#pragma once

#include <functional>
#include <string>

#include "platform/FirebirdCliente.h"
#include "service/AcompanhamentoServico.h"
#include "service/RegistroEventos.h"
#include "service/svcQuelta.h"

// Logs, once at the service's start, which database client library the runs will use (information, with its
// file and version, from `descrever`), or why none loads (a warning: the service keeps waiting, and each run
// reports the error again).
void RegistrarClienteFirebird(IRegistroEventos& registro,
                              const std::function<std::string()>& descrever = fb::DescricaoCliente);

class TAplicacaoServico {
  public:
    // Waits up to `ms` milliseconds; true when the service has been asked to stop (also before the time is
    // up).
    using Esperar = std::function<bool(int ms)>;

    // `modulo`, `registro` and `acompanhamento` (may be null) must outlive the application.
    TAplicacaoServico(TGeradorArquivosQueltaServico& modulo, IRegistroEventos& registro,
                      TAcompanhamentoServico* acompanhamento = nullptr);

    // Runs ServiceStart, then reports ready with the next generation. False when it raised: the error's
    // message is logged (and reported as the status) and the service must not run.
    bool Iniciar();

    // One tick of the module's timer when it is enabled, then the status; an error is logged with its message
    // followed by the moment of the retry when one waits ("Nova tentativa em dd/mm/aaaa hh:mm."), reported as
    // the last error and swallowed (a run cancelled by the stop is neither). Settings the module has read
    // anew (the first tick sees the start's) that are not complete are logged as a warning naming the missing
    // keys.
    void Tique();

    // Waits one timer interval, feeds the watchdog, then ticks, until `esperar` reports a stop; then reports
    // stopping. A tick that takes longer than the interval delays the next one; missed ticks are not made up.
    void Executar(const Esperar& esperar);

  private:
    TGeradorArquivosQueltaServico& modulo_;
    IRegistroEventos& registro_;
    TAcompanhamentoServico* acompanhamento_;
    unsigned versaoAvisada_ = 0;  // the module's VersaoConfiguracao last looked at
};
