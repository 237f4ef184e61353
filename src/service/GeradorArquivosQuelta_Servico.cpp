// Program entry of the generator service. QUELTA_PASTA, when set, names the folder that holds the settings
// and the ERP's connection files instead of the executable's own folder.
#include "common/funcoes.h"
#include "platform/Console.h"
#include "platform/TextoSistema.h"
#include "service/Servico.h"

int main(int argc, char** argv) {
    InicializarFormatosProcesso();
    PrepararConsole();  // messages of /SILENT and of the usage go to standard error (SaidaErro)
    return ExecutarServico(argc, argv, VariavelAmbiente("QUELTA_PASTA").value_or(""));
}
