// --simular: what a run would write, told kind by kind, after a run that wrote nothing.
#pragma once

#include <ostream>
#include <vector>

#include "engine/UContextoExecucao.h"

// One line per selected kind of a simulated run: the file it would write with its detail lines, or that it
// has no data; then a line saying that nothing was written.
void ImprimirSimulacao(const std::vector<TArquivoExportado>& arquivos, std::ostream& saida);
