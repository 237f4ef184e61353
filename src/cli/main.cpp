// GeradorArquivosQuelta_Cli: runs one export of the Quelta files from the command line.
#include <string>
#include <vector>

#include "cli/ExecucaoCli.h"
#include "common/funcoes.h"
#include "platform/Console.h"
#include "platform/SinalParada.h"
#include "platform/TextoSistema.h"

int main(int argc, char** argv) {
    InicializarFormatosProcesso();
    const bool terminal = PrepararConsole();
    // Ctrl-C and SIGTERM cancel the run: it ends at once, writing no file and recording no date.
    static TCancelamento parada;
    CancelarNaParada(parada);
    return ExecutarLinhaDeComando(ArgumentosDoPrograma(argc, argv), SaidaPadrao(), SaidaErro(), terminal, &parada);
}
