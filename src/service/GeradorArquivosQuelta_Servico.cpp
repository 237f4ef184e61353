// Program entry of the generator service. QUELTA_PASTA, when set, names the folder that holds the settings
// and the ERP's connection files instead of the executable's own folder.
#include <cstdlib>

#include "common/UConexao.h"
#include "common/funcoes.h"
#include "engine/UFuncoesQuelta.h"
#include "service/Servico.h"

int main(int argc, char** argv) {
    InicializarFormatosProcesso();
    if (const char* pasta = std::getenv("QUELTA_PASTA"); pasta != nullptr && *pasta != '\0') {
        TFuncoesQuelta::DefinirPastaConfiguracao(pasta);
        TConexao::getInstancia().DefinirPastaPrograma(pasta);
    }
    return ExecutarServico(argc, argv);
}
