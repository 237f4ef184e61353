// GeradorArquivosQuelta_Desktop: the operator's window for the generator's settings and for generating the
// export files by hand.
#include <QApplication>

#include "common/UConexao.h"
#include "common/funcoes.h"
#include "desktop/UInicioPrograma.h"
#include "desktop/UPrincipal.h"
#include "engine/HistoricoExecucoes.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/TextoSistema.h"

int main(int argc, char** argv) {
    InicializarFormatosProcesso();
    QApplication aplicacao(argc, argv);
    PrepararAplicacao(aplicacao);

    TDependenciasJanela dependencias;
    // The history beside ConfigQuelta.ini, opened for each reading of the page.
    dependencias.historico = [](int quantidade) {
        const auto pasta = CaminhoDeTexto(TFuncoesQuelta::ArquivoConfiguracao()).parent_path();
        return THistoricoExecucoes(pasta).Ultimas(quantidade);
    };
    dependencias.testarConexao = [] { return TConexao::getInstancia().TestarConexao(); };
    TFrmGeraArqQuelta janela(std::move(dependencias));
    if (janela.TerminoPedido()) return 0;
    janela.show();
    return aplicacao.exec();
}
