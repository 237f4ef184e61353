// GeradorArquivosQuelta_Desktop: the operator's window for the generator's settings and for generating the
// export files by hand.
#include <QApplication>

#include "common/funcoes.h"
#include "desktop/UPrincipal.h"

int main(int argc, char** argv) {
    InicializarFormatosProcesso();
    QApplication aplicacao(argc, argv);
    TFrmGeraArqQuelta janela;
    if (janela.TerminoPedido()) return 0;
    janela.show();
    return aplicacao.exec();
}
