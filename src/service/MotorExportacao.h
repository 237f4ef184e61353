// What the service needs of the export engine: the settings reader and one automatic export run. Abstract so
// the daily schedule and its catch-up can be tested without a database or files; the program uses
// TMotorQuelta.
#pragma once

#include <string>

#include "engine/Progresso.h"
#include "engine/UConfig.h"
#include "platform/Cancelamento.h"
#include "platform/DataHora.h"

class IMotorExportacao {
  public:
    virtual ~IMotorExportacao() = default;
    // Fills `config` from the settings file; a missing file leaves Configurado false. Raises on an error.
    virtual void LerConfiguracao(TConfig& config) = 0;
    // One export run without a progress display (a sink may watch it advance); `dataTexto` (dd/mm/yyyy) names
    // the files. Raises on every
    // failure (ECancelado when the service is stopping); a successful automatic run records its generation
    // day in the settings file.
    virtual bool GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                               const std::string& dataTexto) = 0;
};

// The real engine: each run in a context of its own (its own connection, found as the program's connection
// files say, and the program's settings folder), cancelled when `parada` is, reporting to `progresso`.
class TMotorQuelta : public IMotorExportacao {
  public:
    // `parada` and `progresso` (may be null: no sink) must outlive the engine.
    explicit TMotorQuelta(TCancelamento& parada, IProgresso* progresso = nullptr)
        : parada_(parada), progresso_(progresso) {}

    void LerConfiguracao(TConfig& config) override;
    bool GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                       const std::string& dataTexto) override;

  private:
    TCancelamento& parada_;
    IProgresso* progresso_;
};
