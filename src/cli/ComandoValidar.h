// --validar: checks export files against the layouts of their kinds.
#pragma once

#include <ostream>
#include <string>
#include <vector>

// Checks each file (paths as UTF-8 text) and prints on `saida` one line per fault, "arquivo:linha: campo: o
// que está errado" ("arquivo: campo: ..." for the name), then one line per file: "arquivo: OK (N linhas de
// detalhe)" or the number of its faults. A file that cannot be read is reported on `erros`. Returns
// kSaidaSucesso when every file passes, kSaidaFalha otherwise.
int ExecutarValidacao(const std::vector<std::string>& arquivos, std::ostream& saida, std::ostream& erros);
