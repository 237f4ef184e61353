// A built program run as a child process, as an operator or the system would run it: arguments as UTF-8,
// standard input empty, standard output and error captured.
#pragma once

#include <chrono>
#include <string>
#include <vector>

struct ResultadoProcesso {
    int codigo = -1;  // exit code; -1 when the program did not end in time (it is then killed)
    std::string saida;
    std::string erros;
};

struct OpcoesProcesso {
    // "NOME=valor" entries added to (or replacing those of) the test's environment; "NOME=" removes one.
    std::vector<std::string> ambiente;
    // Windows: runs the program with a token in which the Administrators group does not count, as an
    // administrator's program runs without elevation. Ignored elsewhere.
    bool semAdministrador = false;
    std::chrono::seconds limite{120};
};

ResultadoProcesso ExecutarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                                   const OpcoesProcesso& opcoes = {});
