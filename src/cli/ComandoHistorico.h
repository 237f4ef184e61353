// --historico: the last runs of the history of runs (every program's), as a table for the terminal.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "engine/HistoricoExecucoes.h"

// Prints on `saida` the last `quantidade` runs recorded beside ConfigQuelta.ini of `pasta` ("" = the program's
// folder), newest first. No history there yet: one sentence saying so. Returns 0, or 1 when the history cannot
// be read (the reason on `erros`). Never creates the history.
int MostrarHistorico(const std::string& pasta, int quantidade, std::ostream& saida, std::ostream& erros);

// The table: a heading line and one line per run, columns aligned by characters (not bytes); the last column
// (the error, shortened) is not padded. A file flagged as looking wrong (see AvisoArquivos) is marked
// "(aviso)" in its run's line, and its warning follows the table: "Aviso da execução N, <kind>: <warning>".
std::string TabelaHistorico(const std::vector<TExecucaoHistorico>& execucoes);
