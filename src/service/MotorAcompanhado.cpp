/*
 * Shows each run on the status tracker: Gerando before the inner engine's run starts, Gerado after
 * it returns.
 */
#include "service/MotorAcompanhado.h"

bool TMotorAcompanhado::GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                                      const std::string& dataTexto) {
    acompanhamento_.Gerando(dataTexto);
    const bool gerado = motor_.GerarArquivos(config, manual, dataIni, dataFim, dataTexto);
    // Reached only when the run returns; an exception skips it.
    acompanhamento_.Gerado();
    return gerado;
}
