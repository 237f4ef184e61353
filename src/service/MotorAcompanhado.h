// TMotorAcompanhado: the service's export engine with its runs shown in the service's status: "gerando
// dd/mm/aaaa…" while a run works, the last error cleared by a run that ends well.
#pragma once

#include "service/AcompanhamentoServico.h"
#include "service/MotorExportacao.h"

class TMotorAcompanhado : public IMotorExportacao {
  public:
    // Both must outlive the object.
    TMotorAcompanhado(IMotorExportacao& motor, TAcompanhamentoServico& acompanhamento)
        : motor_(motor), acompanhamento_(acompanhamento) {}

    void LerConfiguracao(TConfig& config) override { motor_.LerConfiguracao(config); }
    // The run of `motor`, its day shown before it begins; its result and errors pass through unchanged.
    bool GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                       const std::string& dataTexto) override;

  private:
    IMotorExportacao& motor_;
    TAcompanhamentoServico& acompanhamento_;
};
