// GeradorArquivosQuelta_Desktop: the operator's window for the generator's settings and for generating the
// export files by hand. "--pasta PASTA" (or "--pasta=PASTA") names the folder of ConfigQuelta.ini and the
// ERP's connection files instead of the executable's own folder, as QUELTA_PASTA does for the service.
#include <QApplication>
#include <QMessageBox>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "common/UConexao.h"
#include "common/funcoes.h"
#include "desktop/UInicioPrograma.h"
#include "desktop/UPrincipal.h"
#include "platform/TextoSistema.h"

namespace {

// The folder given with --pasta among the arguments Qt left; nothing without it.
std::optional<std::string> PastaPedida(const std::vector<std::string>& argumentos) {
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        if (argumentos[i].starts_with("--pasta=")) return argumentos[i].substr(8);
        if (argumentos[i] == "--pasta" && i + 1 < argumentos.size()) return argumentos[i + 1];
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    InicializarFormatosProcesso();
    QApplication aplicacao(argc, argv);
    PrepararAplicacao(aplicacao);
    TDependenciasJanela dependencias;
    if (const auto pasta = PastaPedida(ArgumentosDoPrograma(argc, argv))) {
        std::error_code erro;
        if (pasta->empty() || !std::filesystem::is_directory(CaminhoDeTexto(*pasta), erro)) {
            QMessageBox::critical(nullptr, QStringLiteral("Gerador Arquivos Quelta"),
                                  QString::fromStdString("A pasta '" + *pasta + "' não existe."));
            return 2;
        }
        dependencias.pastaConfiguracao = *pasta;
    }
    const std::filesystem::path pastaConexao = CaminhoDeTexto(dependencias.pastaConfiguracao);
    // The history beside ConfigQuelta.ini, opened for each reading of the page.
    dependencias.historico = TPaginaHistorico::HistoricoDaPasta(dependencias.pastaConfiguracao);
    // Neither keeps a connection: each searches the connection files again.
    dependencias.testarConexao = [pastaConexao] { return TConexao(pastaConexao).TestarConexao(); };
    dependencias.procurarParametros = [pastaConexao] { return TConexao(pastaConexao).ProcurarParametros(); };
    TFrmGeraArqQuelta janela(std::move(dependencias));
    if (janela.TerminoPedido()) return 0;
    janela.show();
    return aplicacao.exec();
}
