// What the service needs of the export engine: the settings reader and one automatic export run. Abstract so
// the daily schedule and its catch-up can be tested without a database or files; the program uses
// TMotorQuelta.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "engine/Progresso.h"
#include "engine/UConfig.h"
#include "platform/Cancelamento.h"
#include "platform/DataHora.h"
#include "platform/Relogio.h"
#include "service/RegistroEventos.h"
#include "service/RegistroSemRepeticao.h"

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

// The real engine of the program whose folder is `pasta` ("" = the executable's): the settings are read there,
// and each run has a context of its own (its own connection, found as the connection files in that folder
// say, and that folder's lock and history), cancelled when `parada` is, reporting to `progresso`. Each run
// is recorded in the history of runs; a run's error names its record ("Execução 123: ..."), and a history that
// could not be written is reported to `registro`, held back when repeated as TRegistroSemRepeticao does. The
// run errors the service logs go through a filter of their own: one filter for both would see the two
// messages take turns at every retry and let each through.
class TMotorQuelta : public IMotorExportacao {
  public:
    // `parada`, `progresso` (may be null: no sink) and `registro` (may be null: the log itself, not the
    // service's filter of run errors) must outlive the engine.
    TMotorQuelta(std::string pasta, TCancelamento& parada, IProgresso* progresso = nullptr,
                 IRegistroEventos* registro = nullptr, const IRelogio& relogio = RelogioAtual())
        : pasta_(std::move(pasta)), parada_(parada), progresso_(progresso) {
        if (registro != nullptr) avisos_.emplace(*registro, relogio);
    }

    void LerConfiguracao(TConfig& config) override;
    bool GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                       const std::string& dataTexto) override;

  private:
    std::string pasta_;
    TCancelamento& parada_;
    IProgresso* progresso_;
    std::optional<TRegistroSemRepeticao> avisos_;  // of the history
};

// A message about the run recorded as `idHistorico` in the history: "Execução <id>: <mensagem>".
std::string MensagemDaExecucao(std::int64_t idHistorico, const std::string& mensagem);
