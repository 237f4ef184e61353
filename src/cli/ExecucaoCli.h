// One run of the command-line generator: options in, messages out, an exit code back.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/OpcoesCli.h"
#include "engine/Progresso.h"
#include "platform/Cancelamento.h"

constexpr int kSaidaSucesso = 0;
constexpr int kSaidaFalha = 1;
constexpr int kSaidaUso = 2;

// Validates the period as the window does, reads the settings of the chosen folder, runs one export in a
// context of its own and reports each selected kind on `saida`. Returns kSaidaSucesso after a successful
// run; kSaidaUso for a date that does not pass (message on `erros`); kSaidaFalha when the settings are
// incomplete, the run fails (the whole message on `erros`, each CR shown as a line break) or `parada` is
// cancelled during the run (which then writes nothing). With --simular the run writes nothing and the
// kinds are reported as it would write them. When the run's history could not be written, the reason goes to
// `erros` and the outcome stays the run's. `progresso` and `parada` may be null.
int ExecutarGeracao(const TOpcoesCli& opcoes, std::ostream& saida, std::ostream& erros,
                    IProgresso* progresso, TCancelamento* parada = nullptr);

// The whole program after the process set-up: parses `argumentos` (usage errors: usage on `erros`,
// kSaidaUso), prints the usage on `saida` for --help, runs ExecutarValidacao for --validar and
// ExecutarComparacao for --comparar, refuses a --pasta that names no folder ("A pasta '...' não existe.",
// kSaidaUso), runs the connection test for --testar-conexao, the history's table for --historico
// (MostrarHistorico: kSaidaSucesso, or kSaidaFalha when it cannot be read), and otherwise runs ExecutarGeracao, with a
// progress bar on `erros` when `terminal` is true and no progress sink at all when it is false.
int ExecutarLinhaDeComando(const std::vector<std::string>& argumentos, std::ostream& saida,
                           std::ostream& erros, bool terminal, TCancelamento* parada = nullptr);
