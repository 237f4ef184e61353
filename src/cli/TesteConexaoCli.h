// "--testar-conexao": where the connection parameters were looked for and found, and whether the database
// answers, for the operator who sets up a machine.
#pragma once

#include <ostream>

#include "cli/OpcoesCli.h"

// Searches the connection files of the chosen folder (the executable's without --pasta) as a run does,
// connects once with a connection of its own and prints the result's description on `saida`. Returns
// kSaidaSucesso when it connected, kSaidaFalha otherwise.
int ExecutarTesteConexao(const TOpcoesCli& opcoes, std::ostream& saida);
