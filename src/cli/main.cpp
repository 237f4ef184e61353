// GeradorArquivosQuelta_Cli: runs one export of the Quelta files from the command line.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "cli/ExecucaoCli.h"
#include "common/funcoes.h"
#include "platform/SinalParada.h"

int main(int argc, char** argv) {
    InicializarFormatosProcesso();
    // Ctrl-C and SIGTERM cancel the run: it ends at once, writing no file and recording no date.
    static TCancelamento parada;
    CancelarNaParada(parada);
    const std::vector<std::string> argumentos(argv + 1, argv + argc);
    return ExecutarLinhaDeComando(argumentos, std::cout, std::cerr, isatty(STDERR_FILENO) != 0, &parada);
}
