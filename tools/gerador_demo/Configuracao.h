// The two files that point the export programs at a generated database: ConfigQuelta.ini and Caminho.Dir.
#pragma once

#include <filesystem>

#include "GeradorBanco.h"
#include "platform/DataHora.h"

// Writes into `pasta` (created when missing, with its "saida" subfolder for the export files):
// ConfigQuelta.ini, section CONFIGURACOES, with every setting the export needs for the generated data (other
// keys and sections of an existing file are kept), and Caminho.Dir, whose first line is the database's
// absolute path. The last automatic generation is recorded as the day before `hoje`. Raises EInOutError
// (naming the file) when a file cannot be written.
void EscreverConfiguracao(const std::filesystem::path& pasta, const std::filesystem::path& banco,
                          const TConfiguracaoGerada& configuracao, TDateTime hoje);
