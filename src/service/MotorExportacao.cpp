#include "service/MotorExportacao.h"

#include "engine/UFuncoesQuelta.h"

void TMotorQuelta::LerConfiguracao(TConfig& config) { TFuncoesQuelta::LerConfiguracao(config); }

bool TMotorQuelta::GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                                 const std::string& dataTexto) {
    return TFuncoesQuelta::GerarArquivos(config, manual, dataIni, dataFim, dataTexto, nullptr);
}
