// TGeracaoManual: the export runs started by hand from the window, one at a time. A run works on a thread of
// its own in a context of its own (connection, lookups, cancellation), so the window's lists keep their
// connection and the window stays responsive. Its end is reported once, on the thread that made this object,
// through the callback given at construction: when that thread's event loop takes it, or at once by Aguardar
// or Cancelar.
#pragma once

#include <QObject>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>

#include "engine/UContextoExecucao.h"
#include "platform/DataHora.h"

class TGeracaoManual : public QObject {
public:
    // One export run in the context given (TFuncoesQuelta::GerarArquivos); called on the run's own thread.
    using Gerador = std::function<bool(TContextoExecucao& contexto, bool manual, TDateTime dataIni,
                                       TDateTime dataFim, const std::string& dataTexto)>;
    // How a run ended: the context it worked in (its files, its history notice), what the run returned and
    // what it raised (null when it returned).
    struct TFim {
        TContextoExecucao& contexto;
        bool gerado;
        std::exception_ptr erro;
    };
    using AoTerminar = std::function<void(const TFim& fim)>;

    TGeracaoManual(Gerador gerar, AoTerminar aoTerminar);
    // A run still working is cancelled and waited for; its end is not reported.
    ~TGeracaoManual() override;

    // True from Iniciar until the run's end is reported (within AoTerminar it is false already).
    bool Gerando() const { return execucao_ != nullptr; }
    // Starts a manual run of the period from `dataIni` to `dataFim` in `contexto`, with no file date, on its
    // own thread. Refused while a run works: false, and `contexto` is dropped.
    bool Iniciar(std::unique_ptr<TContextoExecucao> contexto, TDateTime dataIni, TDateTime dataFim);
    // Waits until the run in progress (if any) has ended and reports its end now.
    void Aguardar();
    // Cancels the run in progress (if any) through its context's token, waits for its end and reports it now.
    void Cancelar();

private:
    struct TExecucao;
    void Terminar();

    Gerador gerar_;
    AoTerminar aoTerminar_;
    std::unique_ptr<TExecucao> execucao_;
    std::uint64_t iniciadas_ = 0;
};
