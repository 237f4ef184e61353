#include "desktop/UPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <filesystem>
#include <functional>

#include "ApoioDesktop.h"
#include "OrdemJanela.h"
#include "desktop/FrameGridFiliais.h"
#include "desktop/UCampoMascara.h"
#include "desktop/UGrupoOpcoes.h"
#include "engine/HistoricoExecucoes.h"
#include "support/ProcessoTeste.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UTiposArquivo.h"
#include "platform/Excecoes.h"
#include "platform/IniFile.h"
#include "platform/Texto.h"
#include "support/RelogioFixo.h"

namespace {

using Mensagens = std::vector<std::pair<TIcone, std::string>>;

const std::string kMsgPasta = "Informe a pasta onde os arquivos da QUELTA serão gravados.";
const std::string kMsgFilial = "Informe a filial principal para gerar os arquivos da QUELTA.";
const std::string kMsgFornecedores = "Informe um ou mais fornecedores da QUELTA.";
const std::string kMsgHora = "Informe a hora para geração automática dos arquivos da QUELTA.";
const std::string kMsgGravados = "Parâmetros gravados com sucesso.";
// What the default fake run reports (one file written) and the message it gives.
// (A fake of aoGerar_ may replace it.)
const TArquivoExportado kArquivoFalso{"QLT_CADPROD_", "/saida/QLT_CADPROD_20240515.txt", true, 12};
const std::string kMsgGerados =
    "Arquivos gerados com sucesso.\r\rCadastro de Produtos: QLT_CADPROD_20240515.txt (12 linhas)";
const std::string kServico = "GeradorArquivosQueltaServico";

// One call of the export run as the window made it.
struct TExecucao {
    TConfig config;
    bool manual = false;
    TDateTime dataIni, dataFim;
    std::string dataTexto;
    bool comProgresso = false;
};

QStringList Itens(const QListWidget* lista) {
    QStringList itens;
    for (int i = 0; i < lista->count(); ++i) itens << lista->item(i)->text();
    return itens;
}

QStringList Marcados(const QListWidget* lista) {
    QStringList codigos;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos << lista->item(i)->data(Qt::UserRole).toString();
    return codigos;
}

void Marcar(QListWidget* lista, const QStringList& codigos) {
    for (int i = 0; i < lista->count(); ++i) {
        const bool marcar = codigos.contains(lista->item(i)->data(Qt::UserRole).toString());
        lista->item(i)->setCheckState(marcar ? Qt::Checked : Qt::Unchecked);
    }
}

QString Marcas(TFrmGridFiliais* frame) {
    QString marcas;
    const auto& tabela = frame->Dados().Tabela();
    for (int i = 0; i < tabela.Quantidade(); ++i)
        marcas += QString::fromStdString(tabela.Valor(i, "MARCADOR"));
    return marcas;
}

// The next control that Tab reaches from `controle`.
QWidget* ProximoNaTabulacao(QWidget* controle) {
    QWidget* proximo = controle->nextInFocusChain();
    while (proximo != controle && !((proximo->focusPolicy() & Qt::TabFocus) && proximo->isEnabled() &&
                                    proximo->isVisibleTo(controle->window())))
        proximo = proximo->nextInFocusChain();
    return proximo;
}

// A click where the operator clicks a check box: on its box.
void ClicarCaixa(QCheckBox* caixa) {
    QStyleOptionButton opcao;
    opcao.initFrom(caixa);
    const QRect area = caixa->style()->subElementRect(QStyle::SE_CheckBoxIndicator, &opcao, caixa);
    QTest::mouseClick(caixa, Qt::LeftButton, {}, area.center());
}

QString Texto(const QLineEdit* campo) { return QString::fromStdString(TextoMascara(campo)); }

}  // namespace

// One refused click of "&Ok": what the case changes, then the message(s), the page and field shown, and
// a field whose text the check rewrote (none when `campo` is empty).
struct CasoOk {
    std::function<void(TFrmGeraArqQuelta*)> preparar;
    Mensagens esperadas;
    int pagina = 0;
    std::function<QWidget*(TFrmGeraArqQuelta*)> foco;
    std::function<QLineEdit*(TFrmGeraArqQuelta*)> campo;
    QString textoCampo;
};

// One refused click of "&Gerar": the settings it opens with, what the case changes, the message and the
// control focused (none: focus not checked).
struct CasoGerarRecusado {
    bool configuracaoCompleta = true;
    std::function<void(TFrmGeraArqQuelta*)> preparar;
    Mensagens esperadas;
    std::function<QWidget*(TFrmGeraArqQuelta*)> foco;
};

class TesteJanela : public QObject {
    Q_OBJECT

    std::unique_ptr<PastaTemporaria> configuracao_, saida_, trava_, programa_;
    TDialogosTeste* dialogos_ = nullptr;
    std::unique_ptr<TServicoFalso> servico_;  // outlives the windows
    std::unique_ptr<TExecutorFalso> executor_;
    int encerramentos_ = 0;
    int conexoes_ = 0;
    std::vector<TExecucao> execucoes_;
    std::function<bool(TContextoExecucao&)> aoGerar_;  // what the fake run does; nothing and true by default
    QString campoIni_, campoFim_;                      // the date fields while the last run worked
    bool geracaoReal_ = false;
    bool conexaoReal_ = false;  // the window's own connection search instead of the counting fake
    bool falharConexao_ = false;
    std::function<std::vector<TExecucaoHistorico>(int)> historico_;  // the window's history (none when empty)
    std::function<void(const QString&)> notificar_;                  // its tray's notification (the real one when empty)
    std::function<TTesteConexao()> testarConexao_;                   // its connection test (none when empty)
    std::function<TTesteConexao()> procurarParametros_;              // its parameter search (none when empty)
    std::unique_ptr<TFrmGeraArqQuelta> janela_;

    std::string ArquivoIni() const { return TFuncoesQuelta::ArquivoConfiguracao(configuracao_->Texto()); }
    QString Lido(const char* chave) const {
        const TIniFile ini(ArquivoIni());
        return QString::fromStdString(ini.ReadString("CONFIGURACOES", chave, ""));
    }

    // A window with fakes for everything outside it except the database, the settings file and (with
    // geracaoReal_) the export run.
    std::unique_ptr<TFrmGeraArqQuelta> Criar(TDialogosTeste** dialogos = nullptr) {
        TDependenciasJanela dep;
        auto dialogosTeste = std::make_unique<TDialogosTeste>();
        if (dialogos != nullptr) *dialogos = dialogosTeste.get();
        dep.dialogos = std::move(dialogosTeste);
        dep.servico = std::make_unique<TServicoRepassado>(*servico_);
        dep.executor = std::make_unique<TExecutorRepassado>(*executor_);
        if (!conexaoReal_)
            dep.conexao = [this] {
                ++conexoes_;
                if (falharConexao_) throw Exception("Não foi possível conectar ao banco de dados. \rsem rede");
                return TBancoDesktop::Instancia().NovaConexao();
            };
        if (!geracaoReal_)
            dep.gerar = [this](TContextoExecucao& contexto, bool manual, TDateTime dataIni, TDateTime dataFim,
                               const std::string& dataTexto) {
                execucoes_.push_back(
                    {contexto.Config, manual, dataIni, dataFim, dataTexto, contexto.Progresso != nullptr});
                contexto.Arquivos = {kArquivoFalso};
                return aoGerar_ ? aoGerar_(contexto) : true;
            };
        dep.historico = historico_;
        dep.notificar = notificar_;
        dep.testarConexao = testarConexao_;
        dep.procurarParametros = procurarParametros_;
        dep.pastaConfiguracao = configuracao_->Texto();
        dep.pastaInstancia = QString::fromStdString(trava_->Caminho().string());
        dep.pastaPrograma = QString::fromStdString(programa_->Caminho().string());
        dep.encerrarAplicacao = [this] { ++encerramentos_; };
        dep.bandejaDisponivel = [] { return true; };
        return std::make_unique<TFrmGeraArqQuelta>(std::move(dep));
    }

    // Writes the settings (none when empty), opens the window and waits until it is active.
    void Abrir(const std::string& ini) {
        if (!ini.empty()) configuracao_->Escrever("ConfigQuelta.ini", ini);
        janela_ = Criar(&dialogos_);
        janela_->show();
        QVERIFY(QTest::qWaitForWindowActive(janela_.get()));
    }

    void AbrirCompleto() { Abrir(IniCompleto(saida_->ComBarra())); }

    // Presses "&Gerar" and, when a run started, notes the date fields while it works and waits for its end.
    void Gerar() {
        janela_->btnGerarArquivos->click();
        if (!janela_->Gerando()) return;
        campoIni_ = Texto(janela_->edtDataIni);
        campoFim_ = Texto(janela_->edtDataFim);
        QTRY_VERIFY_WITH_TIMEOUT(!janela_->Gerando(), 10000);
    }

    Mensagens Mensagens_() const { return dialogos_->mensagens; }
    static Mensagens Uma(TIcone icone, const std::string& texto) { return {{icone, texto}}; }

    std::vector<QWidget*> ControlesDeConfiguracao() const {
        auto* j = janela_.get();
        return {j->edtHora,
                j->edtFilial,
                j->chkFornec,
                j->chkGrupos,
                j->btnCaminho,
                j->edtCaminho,
                j->cmbDescFilial,
                j->edtFilialCompra,
                j->cmbFilialCompra,
                j->vFiliais->chkTodasFiliais,
                j->vFiliais->grdFiliais,
                j->chkNfe,
                j->chkPdv,
                j->chkEcf,
                j->rgpIdTransacao};
    }

    // -1: the settings controls differ among themselves.
    int EstadoConfiguracao() const {
        int habilitados = 0;
        const auto controles = ControlesDeConfiguracao();
        for (QWidget* controle : controles) habilitados += controle->isEnabled() ? 1 : 0;
        if (habilitados == 0) return 0;
        return habilitados == int(controles.size()) ? 1 : -1;
    }

    void VerificarModoVisualizacao() {
        QCOMPARE(EstadoConfiguracao(), 0);
        QVERIFY(!janela_->btnOk->isEnabled());
        QVERIFY(janela_->btnAlterar->isEnabled());
        QVERIFY(janela_->gbGeraManual->isEnabled());
        QVERIFY(janela_->rdgOrdem->isEnabled());
    }

    void VerificarModoEdicao() {
        QCOMPARE(EstadoConfiguracao(), 1);
        QVERIFY(janela_->btnOk->isEnabled());
        QVERIFY(!janela_->btnAlterar->isEnabled());
        QVERIFY(!janela_->gbGeraManual->isEnabled());
    }

private slots:
    void initTestCase() { TBancoDesktop::Instancia(); }

    void init() {
        TBancoDesktop::Instancia().DadosPadrao();
        configuracao_ = std::make_unique<PastaTemporaria>();
        saida_ = std::make_unique<PastaTemporaria>();
        trava_ = std::make_unique<PastaTemporaria>();
        programa_ = std::make_unique<PastaTemporaria>();
        servico_ = std::make_unique<TServicoFalso>();
        executor_ = std::make_unique<TExecutorFalso>();
        encerramentos_ = conexoes_ = 0;
        execucoes_.clear();
        aoGerar_ = nullptr;
        geracaoReal_ = falharConexao_ = conexaoReal_ = false;
        historico_ = nullptr;
        notificar_ = nullptr;
        testarConexao_ = nullptr;
        procurarParametros_ = nullptr;
    }

    void cleanup() {
        janela_.reset();
    }

    // ---- Layout -------------------------------------------------------------------------------------------

    void controlesELegendas() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        QCOMPARE(j->windowTitle(), QString("Gerador de arquivos para a QUELTA KPX - v.24.08ba0"));
        QVERIFY(!(j->windowFlags() & Qt::WindowMaximizeButtonHint));
        const std::pair<const char*, const char*> legendas[] = {
            {"lblCaminhoArquivos", "Local de gravação dos arquivos "},
            {"lblHora", "Hora da geração automática dos arquivos"},
            {"lblFilialCompra", "Compra"},
            {"lblFornecedores", "Fornecedores"},
            {"lblGrupos", "Grupos"},
            {"lblDataIni", "Data inicial"},
            {"lblA", "a"},
            {"lblDataFim", "Data final"},
            {"chkNfe", "51 - Nota Fiscal"},
            {"chkPdv", "55 - PDV"},
            {"chkEcf", "56 - ECF / NFC-e"},
            {"btnOk", "&Ok"},
            {"btnAlterar", "&Alterar"},
            {"btnTestarConexao", "Testar conexão"},
            {"chkCadProd", "Cadastro de Produtos"},
            {"chkCadSite", "Cadastro de Lojas"},
            {"chkPosEstq", "Posição de Estoques"},
            {"chkSellOut", "Vendas"},
            {"chkPdvs", "Cadastro de Clientes"},
            {"chkNfs", "Notas Fiscais Recebidas"},
            {"btnGerarArquivos", "&Gerar"},
            {"btnLimpar", "&Limpar"},
            {"btnSair", "&Sair"},
            {"chkMarcaTodos", "Marca Todos"},
            {"gbConfig", "Configurações para geração automática dos arquivos"},
            {"GroupBox1", " Filiais "},
            {"rdgOrdem", " Ordenação "},
            {"grpTipoPedido", "Tipo pedido"},
            {"rgpIdTransacao", "Identificador de Transação"},
            {"gbGeraManual", "Geração manual dos arquivos"},
            {"gbArquivos", " Tipos de Arquivos "},
        };
        for (const auto& [nome, texto] : legendas) {
            QWidget* controle = j->findChild<QWidget*>(nome);
            QVERIFY2(controle != nullptr, nome);
            QString legenda;
            if (auto* rotulo = qobject_cast<QLabel*>(controle)) legenda = rotulo->text();
            if (auto* botao = qobject_cast<QAbstractButton*>(controle)) legenda = botao->text();
            if (auto* grupo = qobject_cast<QGroupBox*>(controle)) legenda = grupo->title();
            QVERIFY2(legenda == QString::fromUtf8(texto), nome);
        }
        for (const char* nome :
             {"PnlPrin",         "imgBrova",        "imgQuelta",    "tbsQuelta",  "Arquivos",
              "edtCaminho",      "btnCaminho",      "edtHora",      "edtFilial",  "cmbDescFilial",
              "edtFilialCompra", "cmbFilialCompra", "Fornecedores", "chkFornec",  "Configuracoes",
              "vFiliais",        "Grupos",          "chkGrupos",    "pnlBtns",    "edtDataIni",
              "edtDataFim",      "barra",           "barraStatus",  "grdFiliais", "chkTodasFiliais"})
            QVERIFY2(j->findChild<QWidget*>(nome) != nullptr, nome);
        // No logo to show: the two areas take no room.
        QVERIFY(!j->imgBrova->isVisible() && !j->imgQuelta->isVisible());
        QCOMPARE(j->gbConfig->y(), j->PnlPrin->layout()->contentsMargins().top());
        // The pages in their order, each with its caption.
        const std::pair<const char*, const char*> paginas[] = {
            {"Arquivos", "Arquivos"},
            {"Fornecedores", "Fornecedores"},
            {"Configuracoes", "Config. Adicionais"},
            {"Grupos", "Grupos"},
            {"Historico", "Histórico"},
        };
        QCOMPARE(j->tbsQuelta->count(), int(std::size(paginas)));
        for (int i = 0; i < j->tbsQuelta->count(); ++i) {
            QCOMPARE(j->tbsQuelta->widget(i)->objectName(), QString(paginas[i].first));
            QCOMPARE(j->tbsQuelta->tabText(i), QString(paginas[i].second));
        }
        // What each area's layout places, in reading order (the file kinds stand in two columns of three).
        const std::pair<const char*, QStringList> layouts[] = {
            {"TFrmGeraArqQuelta", {"PnlPrin", "barraStatus"}},
            {"PnlPrin", {"imgBrova", "imgQuelta", "gbConfig", "gbGeraManual"}},
            {"gbConfig", {"tbsQuelta", "pnlBtns"}},
            {"Arquivos",
             {"lblCaminhoArquivos", "edtCaminho", "btnCaminho", "lblHora", "edtHora", "GroupBox1"}},
            {"GroupBox1",
             {"lblFilial", "edtFilial", "cmbDescFilial", "lblFilialCompra", "edtFilialCompra",
              "cmbFilialCompra"}},
            {"Fornecedores", {"lblFornecedores", "rdgOrdem", "chkFornec"}},
            {"Configuracoes", {"vFiliais", "grpTipoPedido", "rgpIdTransacao"}},
            {"grpTipoPedido", {"chkNfe", "chkPdv", "chkEcf"}},
            {"Grupos", {"lblGrupos", "chkGrupos"}},
            {"Historico", {"lblProximaGeracao", "lblServico", "lblHistoricoAviso", "lstHistorico"}},
            {"pnlBtns", {"btnTestarConexao", "btnOk", "btnAlterar"}},
            {"gbGeraManual",
             {"gbArquivos", "btnGerarArquivos", "btnLimpar", "btnSair", "lblDataIni", "edtDataIni", "lblA",
              "lblDataFim", "edtDataFim", "chkMarcaTodos", "barra"}},
            {"gbArquivos", {"chkCadProd", "chkSellOut", "chkCadSite", "chkPdvs", "chkPosEstq", "chkNfs"}},
        };
        for (const auto& [nome, ordem] : layouts) {
            const QWidget* area = j->objectName() == nome ? j : j->findChild<QWidget*>(nome);
            QVERIFY2(area != nullptr, nome);
            QCOMPARE(OrdemNoLayout(area), ordem);
        }
        // The order in which Tab visits the settings: the controls are disabled in view mode, so the focus
        // chain is read instead of pressing Tab.
        const std::pair<const char*, QStringList> tabulacao[] = {
            {"Arquivos",
             {"edtCaminho", "edtHora", "edtFilial", "cmbDescFilial", "edtFilialCompra", "cmbFilialCompra"}},
            {"Fornecedores", {"chkFornec", "Código", "Nome"}},
            {"Configuracoes", {"grdFiliais", "chkNfe", "chkPdv", "chkEcf", "Código Pedido", "Número Nota"}},
            {"Grupos", {"chkGrupos"}},
            {"pnlBtns", {"btnTestarConexao", "btnOk", "btnAlterar"}},
        };
        for (const auto& [nome, ordem] : tabulacao) {
            const QWidget* area = j->findChild<QWidget*>(nome);
            QVERIFY2(area != nullptr, nome);
            QCOMPARE(OrdemDeTabulacao(area), ordem);
        }
        QCOMPARE(j->rdgOrdem->Item(0)->text(), QString("Código"));
        QCOMPARE(j->rdgOrdem->Item(1)->text(), QString("Nome"));
        QCOMPARE(j->rgpIdTransacao->Item(0)->text(), QString("Código Pedido"));
        QCOMPARE(j->rgpIdTransacao->Item(1)->text(), QString("Número Nota"));
        // The window's and the frame's label share the name.
        QCOMPARE(j->lblFilial->objectName(), QString("lblFilial"));
        QCOMPARE(j->lblFilial->text(), QString("Venda"));
        QCOMPARE(j->vFiliais->lblFilial->objectName(), QString("lblFilial"));
        QCOMPARE(j->vFiliais->lblFilial->text(), QString("Filiais de venda"));
        QCOMPARE(j->vFiliais->chkTodasFiliais->text(), QString("Todas"));
        QCOMPARE(j->btnCaminho->toolTip(), QString("Abrir local de gravação dos arquivos"));
        QCOMPARE(j->ExibeApp->text(), QString("Gerador de Arquivos Quelta"));
        QCOMPARE(j->FechaApp->text(), QString("Encerrar aplicação"));
        QCOMPARE(j->trayQuelta->contextMenu(), j->menu);
        QCOMPARE(j->edtFilial->maxLength(), 2);
        QCOMPARE(j->edtFilialCompra->maxLength(), 2);
        QCOMPARE(Texto(j->edtDataIni), QString("  /  /    "));
        QCOMPARE(Texto(j->edtHora), QString("08:00"));
        QCOMPARE(j->tbsQuelta->currentIndex(), 0);
        // Tab order follows the layout: the file kinds column by column, the period, then the buttons, then
        // "Marca Todos".
        const QList<QWidget*> ordem = {j->chkCadProd,       j->chkCadSite, j->chkPosEstq, j->chkSellOut,
                                       j->chkPdvs,          j->chkNfs,     j->edtDataIni, j->edtDataFim,
                                       j->btnGerarArquivos, j->btnLimpar,  j->btnSair,    j->chkMarcaTodos};
        for (int i = 0; i + 1 < ordem.size(); ++i) QCOMPARE(ProximoNaTabulacao(ordem[i]), ordem[i + 1]);
        QVERIFY(j->btnCaminho->focusPolicy() == Qt::ClickFocus);
        QVERIFY(j->vFiliais->chkTodasFiliais->focusPolicy() == Qt::NoFocus);
    }

    // ---- Start --------------------------------------------------------------------------------------------

    // Complete settings: everything loaded, view mode. Saved "0012,12" ticks exactly those two suppliers
    // ("001" is only a part of an entry); "01" ticks the group "01" although its item reads "01 - FRIOS".
    void inicioComConfiguracaoCompleta() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        QVERIFY(Mensagens_().empty());
        VerificarModoVisualizacao();
        QCOMPARE(j->edtFilial->text(), QString("01"));
        QCOMPARE(j->cmbDescFilial->currentText(), QString("01 - LOJA CENTRO"));
        QCOMPARE(j->edtFilialCompra->text(), QString("02"));
        QCOMPARE(j->cmbFilialCompra->currentText(), QString("02 - LOJA NORTE"));
        QCOMPARE(j->cmbDescFilial->itemText(2), QString("03 - DEPÓSITO SUL"));
        QCOMPARE(j->edtCaminho->text(), QString::fromStdString(saida_->ComBarra()));
        QCOMPARE(Itens(j->chkFornec),
                 (QStringList{"000123 - ALFA DISTRIB", "001 - ZETA", "0012 - CAFÉ GAMA", "12 - BETA LTDA"}));
        QCOMPARE(Marcados(j->chkFornec), (QStringList{"0012", "12"}));
        QCOMPARE(Itens(j->chkGrupos),
                 (QStringList{"001 - BEBIDAS", "002 - DOCES",
                              "003 - ARTIGOS DE LIMPEZA E HIGIENE PESSOAL EM ", "01 - FRIOS"}));
        QCOMPARE(Marcados(j->chkGrupos), (QStringList{"002", "01"}));
        QVERIFY(j->chkPdv->isChecked());
        QVERIFY(j->chkEcf->isChecked());
        QVERIFY(!j->chkNfe->isChecked());
        QCOMPARE(j->rgpIdTransacao->ItemIndex(), 1);
        QCOMPARE(Marcas(j->vFiliais), QString("SNS"));
        QVERIFY(!j->vFiliais->chkTodasFiliais->isChecked());
        QCOMPARE(j->Configuracao().DataUltimaGeracaoAutomatica, std::string("07/03/2024"));
        QVERIFY(servico_->chamadas.empty());
    }

    // Incomplete settings: the settings controls open, the buttons as in view mode.
    void inicioComConfiguracaoIncompleta() {
        for (const std::string& ini : {IniIncompleto(saida_->ComBarra()), std::string()}) {
            Abrir(ini);
            QVERIFY(Mensagens_().empty());
            QCOMPARE(EstadoConfiguracao(), 0);  // the window always starts in view mode
            janela_->CarregarParametros();
            QCOMPARE(EstadoConfiguracao(), 1);
            QVERIFY(!janela_->btnOk->isEnabled());
            QVERIFY(janela_->btnAlterar->isEnabled());
            QVERIFY(janela_->gbGeraManual->isEnabled());
            janela_.reset();
        }
    }

    // The database cannot be reached: the error is shown, the window opens with empty lists and the later
    // loading steps undone.
    void inicioSemBanco() {
        falharConexao_ = true;
        AbrirCompleto();
        QCOMPARE(Mensagens_(), Uma(TIcone::Erro, "Não foi possível conectar ao banco de dados. \rsem rede"));
        QCOMPARE(janela_->cmbDescFilial->count(), 0);
        QCOMPARE(janela_->chkFornec->count(), 0);
        QCOMPARE(janela_->vFiliais->grdFiliais->model()->rowCount(), 0);
        QCOMPARE(janela_->edtFilial->text(), QString());
        QVERIFY(!janela_->btnOk->isEnabled());
        QCOMPARE(janela_->tbsQuelta->currentIndex(), 0);
        // The settings are read all the same: the page "Histórico" shows the saved hour.
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 7, 0, 0));
        janela_->tbsQuelta->setCurrentWidget(janela_->Historico);
        QCOMPARE(janela_->Historico->lblProximaGeracao->text(),
                 QString("Próxima geração automática: 15/05/2024 08:00"));
    }

    // With the parameter search at hand, the start-up error also says where the parameters were looked for,
    // once: neither a second connection (the connection test) nor the error again.
    void inicioSemBancoDizOndeProcurou() {
        falharConexao_ = true;
        int testes = 0, buscas = 0;
        testarConexao_ = [&] {
            ++testes;
            return TTesteConexao{};
        };
        TTesteConexao busca;
        busca.Caminho = "servidor:/dados/erp.fdb";
        busca.FonteCaminho = "Caminho.ini";
        busca.Procurados = {"variáveis de ambiente", "Caminho.ini"};
        procurarParametros_ = [&] {
            ++buscas;
            return busca;
        };
        AbrirCompleto();
        QCOMPARE(Mensagens_(),
                 Uma(TIcone::Erro, "Não foi possível conectar ao banco de dados. \rsem rede\r\r"
                                   "Banco de dados: servidor:/dados/erp.fdb (origem: Caminho.ini)\n"
                                   "Usuário: (não encontrado)\nProcurado em:\n  variáveis de ambiente\n"
                                   "  Caminho.ini"));
        QVERIFY(Mensagens_()[0].second.find("Caminho.ini") != std::string::npos);
        QCOMPARE(janela_->chkFornec->count(), 0);
        QCOMPARE(buscas, 1);
        QCOMPARE(testes, 0);
        QCOMPARE(conexoes_, 1);
        janela_.reset();  // its fakes hold this test's locals
    }

    // The window open on a local database file holds no connection once its lists are filled: the command
    // line's automatic run (the service's, by hand) opens that file beside it.
    void linhaDeComandoComAJanelaAberta() {
        BancoTeste banco;  // a file of its own, which nothing else in this test program opens
        banco.Executar(
            "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('01', 'LOJA', '11.111.111/0001-01');"
            "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('0012', 'Gama', '33.333.333/0001-33');");
        const std::string compartilhado = std::getenv("CAMINHOBANCOCORVANE");
        setenv("CAMINHOBANCOCORVANE", banco.Caminho().c_str(), 1);
        conexaoReal_ = true;
        AbrirCompleto();
        const Mensagens mensagens = Mensagens_();
        const int fornecedores = janela_->chkFornec->count();
        const ResultadoProcesso linhaDeComando =
            ExecutarProcesso(QUELTA_CLI_PROGRAMA, {"--pasta", configuracao_->Texto(), "--automatico"});
        setenv("CAMINHOBANCOCORVANE", compartilhado.c_str(), 1);
        QCOMPARE(mensagens, Mensagens{});
        QCOMPARE(fornecedores, 1);
        QVERIFY2(linhaDeComando.codigo == 0, (linhaDeComando.saida + linhaDeComando.erros).c_str());
    }

    // A second program refuses to start, touches nothing and leaves the first alone.
    void segundaInstancia() {
        AbrirCompleto();
        const int conexoesDaPrimeira = conexoes_;
        TDialogosTeste* dialogos = nullptr;
        auto segunda = Criar(&dialogos);
        QVERIFY(segunda->TerminoPedido());
        QCOMPARE(dialogos->mensagens,
                 Uma(TIcone::Aviso, "Programa já foi iniciado. Somente uma sessão é permitida."));
        QCOMPARE(encerramentos_, 1);
        QCOMPARE(conexoes_, conexoesDaPrimeira);
        QCOMPARE(segunda->chkFornec->count(), 0);
        QVERIFY(!janela_->TerminoPedido());
        QVERIFY(janela_->isVisible());
        segunda.reset();
        QCOMPARE(encerramentos_, 1);
        // Hidden in the tray, the first still holds the mark.
        janela_->hide();
        QVERIFY(Criar()->TerminoPedido());
        janela_.reset();
        QVERIFY(!Criar()->TerminoPedido());
    }

    // ---- Settings editing ---------------------------------------------------------------------------------

    void alterarParaOServico() {
        AbrirCompleto();
        janela_->tbsQuelta->setCurrentIndex(2);
        janela_->btnAlterar->click();
        QCOMPARE(servico_->chamadas,
                 (std::vector<std::string>{"instalado " + kServico, "parar " + kServico}));
        VerificarModoEdicao();
        QCOMPARE(janela_->tbsQuelta->currentIndex(), 0);
        QVERIFY(Mensagens_().empty());
    }

    void alterarSemServicoInstalado() {
        AbrirCompleto();
        servico_->instalado = false;
        janela_->btnAlterar->click();
        QCOMPARE(servico_->chamadas, std::vector<std::string>{"instalado " + kServico});
        VerificarModoEdicao();
    }

    void ok_data() {
        QTest::addColumn<CasoOk>("caso");
        QTest::newRow("pasta vazia, tudo errado") << CasoOk{[this](TFrmGeraArqQuelta* j) {
                                                                j->edtCaminho->setText("  ");
                                                                j->edtFilial->clear();
                                                                j->edtHora->clear();
                                                                Marcar(j->chkFornec, {});
                                                            },
                                                            Uma(TIcone::Informacao, kMsgPasta), 0,
                                                            [](auto* j) { return j->edtCaminho; }};
        QTest::newRow("filial vazia") << CasoOk{[](auto* j) { j->edtFilial->setText(" "); },
                                                Uma(TIcone::Informacao, kMsgFilial), 0,
                                                [](auto* j) { return j->edtFilial; }};
        QTest::newRow("filial de venda desconhecida")
            << CasoOk{[](auto* j) { j->edtFilial->setText("9"); },
                      Uma(TIcone::Aviso, "Filial de venda não cadastrada."), 0,
                      [](auto* j) { return j->edtFilial; }, [](auto* j) { return j->edtFilial; }, "09"};
        QTest::newRow("filial de compra desconhecida")
            << CasoOk{[](auto* j) { j->edtFilialCompra->setText("7"); },
                      Uma(TIcone::Aviso, "Filial de compra não cadastrada."), 0,
                      [](auto* j) { return j->edtFilialCompra; }};
        QTest::newRow("nenhum fornecedor") << CasoOk{[this](auto* j) { Marcar(j->chkFornec, {}); },
                                                     Uma(TIcone::Informacao, kMsgFornecedores), 1,
                                                     [](auto* j) { return j->chkFornec; }};
        QTest::newRow("hora invalida")
            << CasoOk{[](auto* j) {
                          j->tbsQuelta->setCurrentIndex(0);
                          j->edtHora->setText("99:99");
                      },
                      {{TIcone::Informacao, kMsgHora}, {TIcone::Erro, "'  :  ' is not a valid time"}}, 0,
                      [](auto* j) { return j->edtHora; }, [](auto* j) { return j->edtHora; }, "  :  "};
    }
    // The first failing check ends the click: its message and icon, its page and field; nothing written,
    // still edit mode, the service not started.
    void ok() {
        QFETCH(CasoOk, caso);
        AbrirCompleto();
        const std::string antes = PastaTemporaria::Ler(ArquivoIni());
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->tbsQuelta->setCurrentIndex(3);
        caso.preparar(j);
        servico_->chamadas.clear();
        j->btnOk->click();
        QCOMPARE(Mensagens_(), caso.esperadas);
        QCOMPARE(j->tbsQuelta->currentIndex(), caso.pagina);
        QCOMPARE(QApplication::focusWidget(), caso.foco(j));
        QCOMPARE(PastaTemporaria::Ler(ArquivoIni()), antes);
        QVERIFY(servico_->chamadas.empty());
        VerificarModoEdicao();
        if (caso.campo) QCOMPARE(Texto(caso.campo(j)), caso.textoCampo);
    }

    // Saving with the defaults: no purchase branch, no marked branch, no order type, no group, "Código
    // Pedido"; 07:00 with the hour 08:00 and today's date stored leaves yesterday's date. Suppliers "000123"
    // and "12" (a two-character code) are saved in list order.
    void okGravaPadroes() {
        RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 7, 0, 0));
        configuracao_->Escrever("ConfigQuelta.ini", IniCompleto(saida_->ComBarra()));
        {
            TIniFile ini(ArquivoIni());
            ini.WriteString("CONFIGURACOES", "DATAULTMAGERACAOAUTOMATICA", "10/03/2024");
            ini.UpdateFile();
        }
        Abrir("");
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->edtFilial->setText("1");
        j->edtFilialCompra->clear();
        Marcar(j->chkFornec, {"12", "000123"});
        Marcar(j->chkGrupos, {});
        j->vFiliais->chkTodasFiliais->setChecked(false);
        j->vFiliais->chkTodasFiliaisClick();
        j->chkPdv->setChecked(false);
        j->chkEcf->setChecked(false);
        j->rgpIdTransacao->Item(0)->setChecked(true);
        j->tbsQuelta->setCurrentIndex(1);
        j->btnOk->click();

        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao, kMsgGravados));
        QCOMPARE(Lido("CODEMPRESA"), QString("01"));
        QCOMPARE(Lido("CNPJFILIAL"), QString("11.111.111/0001-01"));
        QCOMPARE(Lido("CODEMPRESACOMPRA"), QString("01"));
        QCOMPARE(Lido("CNPJFILIALCOMPRA"), QString("11.111.111/0001-01"));
        QCOMPARE(Lido("CODFORNECEDOR"), QString("000123,12"));
        QCOMPARE(Lido("CNPJFORNECEDOR"), QString("11.111.111/0001-11,22.222.222/0001-22"));
        QCOMPARE(Lido("CODGRUPOS"), QString());
        QCOMPARE(Lido("FILIAISDEVENDA"), QString("01"));
        QCOMPARE(Lido("TIPOSDEPEDIDO"), QString("55"));
        QCOMPARE(Lido("IDTRANSACAO"), QString("PEDIDO"));
        QCOMPARE(Lido("HORAGERACAO"), QString("08:00"));
        QCOMPARE(Lido("CAMINHOARQUIVOS"), QString::fromStdString(saida_->ComBarra()));
        QCOMPARE(Lido("DATAULTMAGERACAOAUTOMATICA"), QString("09/03/2024"));
        VerificarModoVisualizacao();
        QCOMPARE(j->tbsQuelta->currentIndex(), 0);
        // The service's unit is given the saved export folder before the service starts again.
        QCOMPARE(servico_->chamadas,
                 (std::vector<std::string>{"instalado " + kServico, "parar " + kServico, "instalado " + kServico,
                                           "pasta " + saida_->ComBarra(), "iniciar " + kServico}));
        QVERIFY(executor_->arquivos.empty());

        // Read back: the purchase field shows the main branch, "55 - PDV" alone, the main branch marked.
        j->CarregarParametros();
        QCOMPARE(j->edtFilialCompra->text(), QString("01"));
        QVERIFY(j->chkPdv->isChecked() && !j->chkNfe->isChecked() && !j->chkEcf->isChecked());
        QCOMPARE(j->rgpIdTransacao->ItemIndex(), 0);
        QCOMPARE(Marcas(j->vFiliais), QString("SNN"));
    }

    // Everything chosen; 09:00 with the hour 08:00 keeps a date further back; no service: the script runs.
    void okGravaEscolhas() {
        RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 9, 0, 0));
        AbrirCompleto();
        servico_->instalado = false;
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->edtHora->setText("06:30");
        j->edtFilialCompra->setText("3");
        Marcar(j->chkFornec, {"001", "0012"});
        Marcar(j->chkGrupos, {"01", "001", "003"});
        j->vFiliais->chkTodasFiliais->setChecked(true);
        j->vFiliais->chkTodasFiliaisClick();
        j->chkNfe->setChecked(true);
        j->chkPdv->setChecked(true);
        j->chkEcf->setChecked(true);
        j->btnOk->click();

        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao, kMsgGravados));
        QCOMPARE(Lido("CODEMPRESACOMPRA"), QString("03"));
        QCOMPARE(Lido("CNPJFILIALCOMPRA"), QString("33.333.333/0001-03"));
        QCOMPARE(Lido("CODFORNECEDOR"), QString("001,0012"));
        QCOMPARE(Lido("CNPJFORNECEDOR"), QString("44.444.444/0001-44,33.333.333/0001-33"));
        QCOMPARE(Lido("CODGRUPOS"), QString("001,003,01"));
        QCOMPARE(Lido("FILIAISDEVENDA"), QString("01,02,03"));
        QCOMPARE(Lido("TIPOSDEPEDIDO"), QString("55,51,56"));
        QCOMPARE(Lido("IDTRANSACAO"), QString("NOTA"));
        QCOMPARE(Lido("HORAGERACAO"), QString("06:30"));
        QCOMPARE(Lido("DATAULTMAGERACAOAUTOMATICA"), QString("07/03/2024"));
        QCOMPARE(servico_->chamadas,
                 (std::vector<std::string>{"instalado " + kServico, "instalado " + kServico}));
        const std::string script = (programa_->Caminho() / "quelta.sh").string();
        QCOMPARE(executor_->arquivos, std::vector<std::string>{script});
        VerificarModoVisualizacao();
    }

    // A new export folder goes to the installed service's unit before the service starts; when that fails
    // (no rights over the unit) the operator is told how to do it, and the service still starts.
    void okPastaNovaVaiParaOServico() {
        AbrirCompleto();
        servico_->falhaPasta = "Permission denied";
        PastaTemporaria nova;
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->edtCaminho->setText(QString::fromStdString(nova.ComBarra()));
        j->btnOk->click();

        QCOMPARE(Lido("CAMINHOARQUIVOS"), QString::fromStdString(nova.ComBarra()));
        QCOMPARE(servico_->chamadas,
                 (std::vector<std::string>{"instalado " + kServico, "parar " + kServico, "instalado " + kServico,
                                           "pasta " + nova.ComBarra(), "iniciar " + kServico}));
        QCOMPARE(Mensagens_(),
                 (Mensagens{{TIcone::Informacao, kMsgGravados},
                            {TIcone::Aviso, "O serviço não pôde ser liberado para gravar na pasta \"" +
                                                nova.ComBarra() +
                                                "\": Permission denied\rGrave os parâmetros de novo como "
                                                "administrador, ou execute GeradorArquivosQuelta_Servico /INSTALL "
                                                "como administrador."}}));
    }

    // After a save the window works from what was saved: the supplier list keeps the saved marks when it is
    // read again in another order, the page "Histórico" shows the saved hour, a later save starts from it.
    void okPassaAUsarOQueGravou() {
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 5, 0, 0));
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->edtHora->setText("06:30");
        Marcar(j->chkFornec, {"001", "000123"});
        j->btnOk->click();
        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao, kMsgGravados));

        QCOMPARE(j->Configuracao().HoraGeracao, std::string("06:30"));
        QCOMPARE(j->Configuracao().CodFornecedor, std::string("000123,001"));
        QTest::mouseClick(j->rdgOrdem->Item(1), Qt::LeftButton);
        QCOMPARE(Marcados(j->chkFornec), (QStringList{"000123", "001"}));
        j->tbsQuelta->setCurrentWidget(j->Historico);
        QCOMPARE(j->Historico->lblProximaGeracao->text(),
                 QString("Próxima geração automática: 15/05/2024 06:30"));
    }

    // The service's unit is given the folder the runs write to: an absolute folder as saved (with its
    // separator), a relative one inside the settings folder. {config} stands for the settings folder with its
    // separator, {saida} for an absolute export folder without it. Upper-case names, as Windows keeps them.
    void okPastaDoServicoComoAsExecucoes_data() {
        QTest::addColumn<QString>("digitada");
        QTest::addColumn<QString>("recebida");
        const QString barra(QDir::separator());
        QTest::newRow("absoluta com barra") << "{saida}" + barra << "{saida}" + barra;
        QTest::newRow("absoluta sem barra") << "{saida}" << "{saida}" + barra;
        QTest::newRow("relativa") << "SAIDAS" << "{config}SAIDAS" + barra;
        QTest::newRow("relativa com barra") << "SAIDAS" + barra << "{config}SAIDAS" + barra;
        QTest::newRow("relativa em subpasta") << "EXPORT" + barra + "QUELTA" << "{config}EXPORT" + barra + "QUELTA" + barra;
    }
    void okPastaDoServicoComoAsExecucoes() {
        QFETCH(QString, digitada);
        QFETCH(QString, recebida);
        const auto trocar = [this](QString texto) {
            return texto.replace("{config}", QString::fromStdString(configuracao_->ComBarra()))
                .replace("{saida}", QString::fromStdString(saida_->Texto()))
                .toStdString();
        };
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->edtCaminho->setText(QString::fromStdString(trocar(digitada)));
        servico_->chamadas.clear();
        j->btnOk->click();

        QCOMPARE(Lido("CAMINHOARQUIVOS"), QString::fromStdString(trocar(digitada)));
        QCOMPARE(servico_->chamadas, (std::vector<std::string>{"instalado " + kServico, "pasta " + trocar(recebida),
                                                               "iniciar " + kServico}));
        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao, kMsgGravados));
    }

    // Branch fields: the combo follows every change; Enter pads and checks the field, Tab does not; picking
    // in the combo fills the field; only digits, Backspace and Enter reach the field.
    void camposDeFilial() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->edtFilial->setFocus();
        j->edtFilial->clear();
        QCOMPARE(j->cmbDescFilial->currentIndex(), -1);
        QTest::keyClicks(j->edtFilial, "a3.");
        QCOMPARE(j->edtFilial->text(), QString("3"));
        QCOMPARE(j->cmbDescFilial->currentText(), QString("03 - DEPÓSITO SUL"));
        QTest::keyClick(j->edtFilial, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j->cmbDescFilial));
        QCOMPARE(j->edtFilial->text(), QString("3"));
        j->edtFilial->setFocus();
        QTest::keyClick(j->edtFilial, Qt::Key_End);
        QTest::keyClick(j->edtFilial, Qt::Key_Backspace);
        QTest::keyClicks(j->edtFilial, "x2");
        QCOMPARE(j->edtFilial->text(), QString("2"));
        QTest::keyClick(j->edtFilial, Qt::Key_Return);
        QCOMPARE(j->edtFilial->text(), QString("02"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j->cmbDescFilial));
        QVERIFY(Mensagens_().empty());

        // Enter on an unknown purchase branch warns and brings the focus back.
        j->edtFilialCompra->setFocus();
        j->edtFilialCompra->clear();
        QTest::keyClicks(j->edtFilialCompra, "8");
        QTest::keyClick(j->edtFilialCompra, Qt::Key_Enter);
        QCOMPARE(Mensagens_(), Uma(TIcone::Aviso, "Filial de compra não cadastrada."));
        QCOMPARE(j->edtFilialCompra->text(), QString("08"));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j->edtFilialCompra));

        // Picking a branch in the combo fills the field.
        j->cmbFilialCompra->setCurrentIndex(0);
        emit j->cmbFilialCompra->activated(0);
        QCOMPARE(j->edtFilialCompra->text(), QString("01"));
    }

    // Entering the combo with the field empty drops its list down.
    void comboAbreListaComCampoVazio() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->edtFilialCompra->setFocus();
        QTest::keyClick(j->edtFilialCompra, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j->cmbFilialCompra));
        QVERIFY(!j->cmbFilialCompra->view()->isVisible());
        j->cmbFilialCompra->hidePopup();
        j->edtFilialCompra->clear();
        j->edtFilialCompra->setFocus();
        QTest::keyClick(j->edtFilialCompra, Qt::Key_Tab);
        QTRY_VERIFY(j->cmbFilialCompra->view()->isVisible());
        j->cmbFilialCompra->hidePopup();
    }

    void botaoDaPasta() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        j->tbsQuelta->setCurrentIndex(2);
        dialogos_->pasta.reset();
        j->btnCaminho->click();
        QCOMPARE(j->edtCaminho->text(), QString::fromStdString(saida_->ComBarra()));
        QCOMPARE(j->tbsQuelta->currentIndex(), 2);
        // The chooser opens at the folder in the field and gives a folder, empty or not, stored with its
        // final separator (once).
        QCOMPARE(dialogos_->pastasIniciais, std::vector<std::string>{saida_->ComBarra()});
        PastaTemporaria vazia;
        for (const std::string& escolhida : {vazia.Caminho().string(), vazia.ComBarra()}) {
            dialogos_->pasta = escolhida;
            j->btnCaminho->click();
            QCOMPARE(j->edtCaminho->text(), QString::fromStdString(vazia.ComBarra()));
            QCOMPARE(j->tbsQuelta->currentIndex(), 0);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j->edtHora));
        }
        // Saved as shown.
        j->btnOkClick();
        QCOMPARE(Lido("CAMINHOARQUIVOS"), QString::fromStdString(vazia.ComBarra()));
    }

    // ---- Selection lists ----------------------------------------------------------------------------------

    // Ordering by name and back; each fill ticks from the saved settings, so unsaved ticks go.
    void ordenacaoDosFornecedores() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->btnAlterarClick();
        Marcar(j->chkFornec, {"001"});
        QTest::mouseClick(j->rdgOrdem->Item(1), Qt::LeftButton);
        QCOMPARE(Itens(j->chkFornec),
                 (QStringList{"000123 - ALFA DISTRIB", "12 - BETA LTDA", "0012 - CAFÉ GAMA", "001 - ZETA"}));
        QCOMPARE(Marcados(j->chkFornec), (QStringList{"12", "0012"}));
        QTest::mouseClick(j->rdgOrdem->Item(0), Qt::LeftButton);
        QCOMPARE(Itens(j->chkFornec),
                 (QStringList{"000123 - ALFA DISTRIB", "001 - ZETA", "0012 - CAFÉ GAMA", "12 - BETA LTDA"}));
        QCOMPARE(Marcados(j->chkFornec), (QStringList{"0012", "12"}));
        // Usable in view mode too.
        j->btnOkClick();
        QVERIFY(j->rdgOrdem->isEnabled());
        QTest::mouseClick(j->rdgOrdem->Item(1), Qt::LeftButton);
        QCOMPARE(j->chkFornec->item(0)->text(), QString("000123 - ALFA DISTRIB"));
        QCOMPARE(j->chkFornec->item(3)->text(), QString("001 - ZETA"));
    }

    // Codes are compared as whole entries and taken from the item, not cut from its text: saved "001" ticks
    // "001" alone, and two-character codes are saved and ticked again.
    void codigosCurtosEEntradasInteiras() {
        configuracao_->Escrever("ConfigQuelta.ini", IniCompleto(saida_->ComBarra()));
        {
            TIniFile ini(ArquivoIni());
            ini.WriteString("CONFIGURACOES", "CODFORNECEDOR", "001");
            ini.WriteString("CONFIGURACOES", "CODGRUPOS", "001");
            ini.UpdateFile();
        }
        Abrir("");
        TFrmGeraArqQuelta* j = janela_.get();
        QCOMPARE(Marcados(j->chkFornec), QStringList{"001"});
        QCOMPARE(Marcados(j->chkGrupos), QStringList{"001"});
        j->btnAlterarClick();
        Marcar(j->chkFornec, {"12"});
        Marcar(j->chkGrupos, {"01"});
        j->btnOkClick();
        QCOMPARE(Lido("CODFORNECEDOR"), QString("12"));
        QCOMPARE(Lido("CODGRUPOS"), QString("01"));
        janela_.reset();
        Abrir("");
        QCOMPARE(Marcados(janela_->chkFornec), QStringList{"12"});
        QCOMPARE(Marcados(janela_->chkGrupos), QStringList{"01"});
    }

    // Saved "1" must not mark branch "10" or "01" (whole entries), and the saved list marks its branches.
    void filiaisMarcadasPorEntradaInteira() {
        TBancoDesktop::Instancia().Banco().Executar(
            "INSERT INTO Filiais (Codempresa, Nomeempresa) VALUES ('10', 'LOJA DEZ');"
            "INSERT INTO Filiais (Codempresa, Nomeempresa) VALUES ('1', 'LOJA UM');");
        configuracao_->Escrever("ConfigQuelta.ini", IniCompleto(saida_->ComBarra()));
        {
            TIniFile ini(ArquivoIni());
            ini.WriteString("CONFIGURACOES", "FILIAISDEVENDA", "03,10");
            ini.UpdateFile();
        }
        Abrir("");
        // Code order: 01, 02, 03, 1, 10.
        QCOMPARE(Marcas(janela_->vFiliais), QString("NNSNS"));
    }

    // ---- Manual generation --------------------------------------------------------------------------------

    // Empty dates mean today; a success message, the fields emptied and all six kinds checked again.
    void gerarComDatasVazias() {
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        for (QCheckBox* caixa : {j->chkCadProd, j->chkCadSite, j->chkPosEstq, j->chkPdvs, j->chkNfs})
            caixa->setChecked(false);
        Gerar();
        QCOMPARE(execucoes_.size(), std::size_t(1));
        const TExecucao& execucao = execucoes_[0];
        QVERIFY(execucao.manual);
        QCOMPARE(execucao.dataIni.valor, EncodeDate(2024, 5, 15).valor);
        QCOMPARE(execucao.dataFim.valor, EncodeDate(2024, 5, 15).valor);
        QCOMPARE(execucao.dataTexto, std::string());
        QVERIFY(execucao.comProgresso);
        QCOMPARE(campoIni_, QString("15/05/2024"));
        QCOMPARE(campoFim_, QString("15/05/2024"));
        QVERIFY(execucao.config.GerarVendas);
        QVERIFY(!execucao.config.GerarProdutos && !execucao.config.GerarFiliais &&
                !execucao.config.GerarPosicaoEstoque && !execucao.config.GerarClientes &&
                !execucao.config.GerarNotasRecebidas);
        QCOMPARE(execucao.config.CodFornecedor, std::string("0012,12"));
        QCOMPARE(execucao.config.CaminhoArquivos, saida_->ComBarra());
        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao, kMsgGerados));
        QCOMPARE(Texto(j->edtDataIni), QString("  /  /    "));
        QCOMPARE(Texto(j->edtDataFim), QString("  /  /    "));
        for (QCheckBox* caixa :
             {j->chkCadProd, j->chkCadSite, j->chkPosEstq, j->chkSellOut, j->chkPdvs, j->chkNfs})
            QVERIFY(caixa->isChecked());
    }

    // Each file-kind box selects its own kind for the run and carries that kind's caption.
    void caixaDeCadaTipo_data() {
        QTest::addColumn<QString>("caixa");
        QTest::addColumn<QString>("tipo");
        QTest::newRow("produtos") << "chkCadProd" << "produtos";
        QTest::newRow("lojas") << "chkCadSite" << "filiais";
        QTest::newRow("estoque") << "chkPosEstq" << "estoque";
        QTest::newRow("vendas") << "chkSellOut" << "vendas";
        QTest::newRow("clientes") << "chkPdvs" << "clientes";
        QTest::newRow("notas") << "chkNfs" << "notas";
    }
    void caixaDeCadaTipo() {
        QFETCH(QString, caixa);
        QFETCH(QString, tipo);
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->chkMarcaTodos->click();
        auto* marcada = j->findChild<QCheckBox*>(caixa);
        QVERIFY(marcada != nullptr);
        marcada->setChecked(true);
        Gerar();
        QCOMPARE(execucoes_.size(), std::size_t(1));
        for (const TTipoArquivo& cada : TiposArquivo())
            QVERIFY2(execucoes_[0].config.*cada.Selecionado == (tipo == cada.Nome), cada.Nome);
        QCOMPARE(marcada->text(), QString::fromUtf8(TipoArquivoPorNome(tipo.toStdString())->Rotulo));
    }

    // A typed period is completed and passed as midnight of each day.
    void gerarComPeriodo() {
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        AbrirCompleto();
        janela_->edtDataIni->setText("01/04/24");
        janela_->edtDataFim->setText("3");
        Gerar();
        QCOMPARE(execucoes_.size(), std::size_t(1));
        QCOMPARE(execucoes_[0].dataIni.valor, EncodeDate(2024, 4, 1).valor);
        QCOMPARE(execucoes_[0].dataFim.valor, EncodeDate(2024, 5, 3).valor);
    }

    void gerarRecusado_data() {
        QTest::addColumn<CasoGerarRecusado>("caso");
        QTest::newRow("fim antes do inicio")
            << CasoGerarRecusado{true,
                                 [](auto* j) {
                                     j->edtDataIni->setText("10/05/2024");
                                     j->edtDataFim->setText("01/05/2024");
                                 },
                                 Uma(TIcone::Erro, "Data inicial não pode ser maior que data final.")};
        QTest::newRow("fim antes do inicio, inicio vazio")
            << CasoGerarRecusado{true, [](auto* j) { j->edtDataFim->setText("01/05/2024"); },
                                 Uma(TIcone::Erro, "Data final não pode ser menor que data inicial.")};
        QTest::newRow("data invalida")
            << CasoGerarRecusado{true, [](auto* j) { j->edtDataIni->setText("31/02/2024"); },
                                 Uma(TIcone::Erro, "Data inicial inválida.")};
        QTest::newRow("nenhum tipo marcado")
            << CasoGerarRecusado{true, [](auto* j) { j->chkMarcaTodos->click(); },
                                 Uma(TIcone::Aviso, "Informe os arquivos que deverão ser gerados."),
                                 [](auto* j) { return j->chkCadProd; }};
        QTest::newRow("configuracao incompleta")
            << CasoGerarRecusado{false, [](auto*) {},
                                 Uma(TIcone::Aviso, "Faça a configuração dos arquivos da Quelta."),
                                 [](auto* j) { return j->edtCaminho; }};
    }
    void gerarRecusado() {
        QFETCH(CasoGerarRecusado, caso);
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        Abrir(caso.configuracaoCompleta ? IniCompleto(saida_->ComBarra()) : IniIncompleto(saida_->ComBarra()));
        TFrmGeraArqQuelta* j = janela_.get();
        caso.preparar(j);
        j->btnGerarArquivos->click();
        QVERIFY(!j->Gerando());
        QVERIFY(execucoes_.empty());
        QCOMPARE(Mensagens_(), caso.esperadas);
        if (caso.foco) QCOMPARE(QApplication::focusWidget(), caso.foco(j));
        if (!caso.configuracaoCompleta) {
            // The settings controls open for the incomplete settings; the buttons stay as they were.
            QCOMPARE(EstadoConfiguracao(), 1);
            QVERIFY(!j->btnOk->isEnabled());
            QVERIFY(j->btnAlterar->isEnabled());
        }
    }

    // A failed run: its message, no success, the period and the boxes kept, the button usable again.
    void gerarComFalha() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        aoGerar_ = [](TContextoExecucao&) -> bool {
            throw EInOutError("Houve um problema ao gerar os arquivos QUELTA.\rsem espaco\rEInOutError");
        };
        j->edtDataIni->setText("01/05/2024");
        j->edtDataFim->setText("02/05/2024");
        j->chkNfs->setChecked(false);
        Gerar();
        QCOMPARE(
            Mensagens_(),
            Uma(TIcone::Erro, "Houve um problema ao gerar os arquivos QUELTA.\rsem espaco\rEInOutError"));
        QCOMPARE(Texto(j->edtDataIni), QString("01/05/2024"));
        QVERIFY(!j->chkNfs->isChecked());
        QVERIFY(j->btnGerarArquivos->isEnabled());
        QVERIFY(!j->Gerando());
    }

    // The run works on its own thread: its progress reaches the gauge and the first status panel through the
    // window's event loop, which keeps running (a timer fires) while the run is held.
    void progressoDaExecucao() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        Liberacao liberacao;
        aoGerar_ = [&](TContextoExecucao& contexto) -> bool {
            contexto.Progresso->MostrarTexto("Gerando arquivo de vendas.");
            contexto.Progresso->DefinirMaximo(4);
            contexto.Progresso->Avancar();
            contexto.Progresso->Avancar();
            liberacao.Aguardar(contexto.Cancelamento);
            contexto.Progresso->DefinirMaximo(0);
            contexto.Progresso->MostrarTexto("");
            return true;
        };
        j->btnGerarArquivos->click();
        QVERIFY(j->Gerando());
        QVERIFY(!j->btnGerarArquivos->isEnabled());
        bool disparou = false;
        QTimer::singleShot(0, j, [&] { disparou = true; });
        QTRY_VERIFY(disparou);
        QTRY_COMPARE(j->PainelStatus()->text(), QString("Gerando arquivo de vendas."));
        QTRY_COMPARE(j->barra->value(), 2);
        QCOMPARE(j->barra->maximum(), 4);
        QVERIFY(j->Gerando());
        QVERIFY(Mensagens_().empty());

        liberacao.Liberar();
        QTRY_VERIFY(!j->Gerando());
        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao, kMsgGerados));
        QCOMPARE(j->PainelStatus()->text(), QString());
        // The run emptied the gauge at its end; the window shows it full (1 of 1, not a busy indicator).
        QCOMPARE(j->barra->maximum(), 1);
        QCOMPARE(j->barra->value(), 1);
        QVERIFY(j->btnGerarArquivos->isEnabled());
    }

    // While a run works, "&Gerar" is refused, and "&Alterar", "&Ok", ending from the tray and closing ask
    // whether to cancel it: "no" leaves the run and the window as they were.
    void acoesDuranteExecucao_data() {
        QTest::addColumn<std::function<void(TFrmGeraArqQuelta*)>>("acao");
        QTest::newRow("alterar") << std::function<void(TFrmGeraArqQuelta*)>([](auto* j) { j->btnAlterarClick(); });
        QTest::newRow("ok") << std::function<void(TFrmGeraArqQuelta*)>([](auto* j) { j->btnOkClick(); });
        QTest::newRow("encerrar pela bandeja")
            << std::function<void(TFrmGeraArqQuelta*)>([](auto* j) { j->FechaAppClick(); });
        QTest::newRow("fechar") << std::function<void(TFrmGeraArqQuelta*)>([](auto* j) { j->close(); });
    }
    void acoesDuranteExecucao() {
        QFETCH(std::function<void(TFrmGeraArqQuelta*)>, acao);
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        Liberacao liberacao;
        aoGerar_ = [&](TContextoExecucao& contexto) -> bool {
            liberacao.Aguardar(contexto.Cancelamento);
            return true;
        };
        j->btnGerarArquivos->click();
        QVERIFY(j->Gerando());
        j->btnGerarArquivosClick();  // a second run is refused
        dialogos_->resposta = false;
        acao(j);
        QCOMPARE(dialogos_->perguntas,
                 std::vector<std::string>{"Uma geração está em andamento. Deseja cancelá-la?"});
        QVERIFY(j->Gerando());
        QVERIFY(j->isVisible());
        QVERIFY(!j->ModoEdicao());
        QCOMPARE(encerramentos_, 0);

        liberacao.Liberar();
        QTRY_VERIFY(!j->Gerando());
        QCOMPARE(execucoes_.size(), std::size_t(1));
        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao, kMsgGerados));
    }

    // "Yes" cancels the run, waits for its end and then does what was asked; a cancelled run shows no
    // message of its own, only its status.
    void cancelarDuranteExecucao() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        Liberacao nunca;
        aoGerar_ = [&](TContextoExecucao& contexto) -> bool {
            nunca.Aguardar(contexto.Cancelamento);
            return true;
        };
        j->btnGerarArquivos->click();
        QVERIFY(j->Gerando());
        dialogos_->resposta = true;
        j->btnAlterarClick();
        QVERIFY(!j->Gerando());
        QVERIFY(j->ModoEdicao());
        QCOMPARE(j->PainelStatus()->text(), QString("A geração foi cancelada."));
        QVERIFY(Mensagens_().empty());

        // Ending the program while a run works cancels it and ends once it has.
        j->btnOkClick();  // saves and leaves edit mode
        QVERIFY(j->btnGerarArquivos->isEnabled());
        dialogos_->mensagens.clear();
        j->btnGerarArquivos->click();
        QVERIFY(j->Gerando());
        j->FechaAppClick();
        QVERIFY(!j->Gerando());
        QCOMPARE(encerramentos_, 1);
        QCOMPARE(dialogos_->perguntas.size(), std::size_t(2));
    }

    // The real export run behind the button: the store file lands in the configured folder.
    void gerarComOMotor() {
        geracaoReal_ = true;
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->chkMarcaTodos->click();
        j->chkCadSite->setChecked(true);
        Gerar();
        QStringList arquivos;
        for (const auto& entrada : std::filesystem::directory_iterator(saida_->Caminho()))
            arquivos << QString::fromStdString(entrada.path().filename().string());
        QCOMPARE(arquivos.size(), 1);
        QVERIFY(arquivos[0].startsWith("QLT_CADSITE_"));
        // The message names the file the run wrote, with its three branches.
        QCOMPARE(Mensagens_(),
                 Uma(TIcone::Informacao, "Arquivos gerados com sucesso.\r\rCadastro de Lojas: " +
                                             arquivos[0].toStdString() + " (3 linhas)"));
        QCOMPARE(j->PainelStatus()->text(), QString());
        QCOMPARE(j->barra->value(), j->barra->maximum());

        // The run left its record in the history beside the settings, as the window's program.
        const std::vector<TExecucaoHistorico> historico = THistoricoExecucoes(configuracao_->Caminho()).Ultimas(5);
        QCOMPARE(historico.size(), std::size_t(1));
        const TExecucaoHistorico& registro = historico[0];
        QCOMPARE(registro.Programa, std::string("GeradorArquivosQuelta_Desktop"));
        QVERIFY(registro.Manual);
        QVERIFY(registro.Resultado == TExecucaoHistorico::TResultado::Sucesso);
        QCOMPARE(registro.Arquivos.size(), std::size_t(1));
        QCOMPARE(registro.Arquivos[0].Tipo, std::string("filiais"));
        QCOMPARE(registro.Arquivos[0].Linhas, 3);
        QCOMPARE(registro.Arquivos[0].Bytes,
                 static_cast<std::int64_t>(std::filesystem::file_size(saida_->Caminho() / arquivos[0].toStdString())));
    }

    // A run whose record could not be written still reports its result, and says why under it.
    void avisoDoHistorico() {
        AbrirCompleto();
        aoGerar_ = [](TContextoExecucao& contexto) {
            contexto.AvisoHistorico = "O histórico de execuções não foi gravado: disco cheio";
            return true;
        };
        Gerar();
        const Mensagens mensagens = Mensagens_();
        QCOMPARE(mensagens.size(), std::size_t(1));
        QVERIFY(mensagens[0].first == TIcone::Aviso);
        QVERIFY(QString::fromStdString(mensagens[0].second)
                    .endsWith("\r\rO histórico de execuções não foi gravado: disco cheio"));
    }

    // The message after a run lists, in the run's order, each file written with its detail lines and each
    // kind without data; with no file at all it says so instead of the success.
    void resultadoDaGeracao_data() {
        QTest::addColumn<std::vector<TArquivoExportado>>("arquivos");
        QTest::addColumn<Mensagens>("esperadas");
        QTest::newRow("arquivos e tipos sem dados")
            << std::vector<TArquivoExportado>{{"QLT_CADPROD_", "/saida/QLT_CADPROD_20240515.txt", true, 120},
                                              {"QLT_CADSITE_", "/saida/QLT_CADSITE_20240515.txt", false, 0},
                                              {"QLT_SELLOUT_", "/saida/QLT_SELLOUT_20240515.txt", true, 1}}
            << Uma(TIcone::Informacao,
                   "Arquivos gerados com sucesso.\r\r"
                   "Cadastro de Produtos: QLT_CADPROD_20240515.txt (120 linhas)\r"
                   "Cadastro de Lojas: sem dados no período\r"
                   "Vendas: QLT_SELLOUT_20240515.txt (1 linha)");
        QTest::newRow("nenhum arquivo")
            << std::vector<TArquivoExportado>{{"QLT_SELLOUT_", "/saida/QLT_SELLOUT_20240515.txt", false, 0},
                                              {"QLT_NFS_", "/saida/QLT_NFS_20240515.txt", false, 0}}
            << Uma(TIcone::Aviso, "Nenhum arquivo gerado: não há dados no período para os tipos marcados.");
        // A kind without data whose earlier file of the day the run removed says so, among the files or alone.
        QTest::newRow("arquivo anterior removido")
            << std::vector<TArquivoExportado>{{"QLT_CADSITE_", "/saida/QLT_CADSITE_20240515.txt", true, 2},
                                              {"QLT_SELLOUT_", "/saida/QLT_SELLOUT_20240515.txt", false, 0, 0, true}}
            << Uma(TIcone::Informacao,
                   "Arquivos gerados com sucesso.\r\r"
                   "Cadastro de Lojas: QLT_CADSITE_20240515.txt (2 linhas)\r"
                   "Vendas: QLT_SELLOUT_20240515.txt (sem dados: arquivo anterior do dia removido)");
        QTest::newRow("nenhum arquivo, anterior removido")
            << std::vector<TArquivoExportado>{{"QLT_SELLOUT_", "/saida/QLT_SELLOUT_20240515.txt", false, 0, 0, true},
                                              {"QLT_NFS_", "/saida/QLT_NFS_20240515.txt", false, 0}}
            << Uma(TIcone::Aviso,
                   "Nenhum arquivo gerado: não há dados no período para os tipos marcados.\r\r"
                   "Vendas: QLT_SELLOUT_20240515.txt (sem dados: arquivo anterior do dia removido)");
    }
    void resultadoDaGeracao() {
        QFETCH(std::vector<TArquivoExportado>, arquivos);
        QFETCH(Mensagens, esperadas);
        AbrirCompleto();
        aoGerar_ = [&](TContextoExecucao& contexto) {
            contexto.Arquivos = arquivos;
            return true;
        };
        Gerar();
        QCOMPARE(Mensagens_(), esperadas);
    }

    // The gauge is full after a success, whatever the run's last update, and empty again when the next run
    // starts.
    void medidorCheioAposSucessoEVazioNoInicio() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        aoGerar_ = [](TContextoExecucao& contexto) {
            contexto.Progresso->DefinirMaximo(10);
            for (int i = 0; i < 4; ++i) contexto.Progresso->Avancar();
            return true;
        };
        // Ended at once: the run's last update is still queued when the window shows the outcome.
        j->btnGerarArquivos->click();
        j->AguardarGeracao();
        QCOMPARE(j->barra->value(), j->barra->maximum());
        QCoreApplication::processEvents();
        QCOMPARE(j->barra->value(), j->barra->maximum());
        QVERIFY(j->barra->value() > 0);

        Liberacao liberacao;
        aoGerar_ = [&](TContextoExecucao& contexto) {
            liberacao.Aguardar(contexto.Cancelamento);
            return true;
        };
        j->btnGerarArquivos->click();
        QVERIFY(j->Gerando());
        QCOMPARE(j->barra->value(), 0);
        liberacao.Liberar();
        QTRY_VERIFY(!j->Gerando());
    }

    void marcaTodosELimpar() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        const QList<QCheckBox*> caixas = {j->chkCadProd, j->chkCadSite, j->chkPosEstq,
                                          j->chkSellOut, j->chkPdvs,    j->chkNfs};
        ClicarCaixa(j->chkMarcaTodos);
        QVERIFY(!j->chkMarcaTodos->isChecked());
        for (QCheckBox* caixa : caixas) QVERIFY(!caixa->isChecked());
        ClicarCaixa(j->chkSellOut);
        QVERIFY(j->chkSellOut->isChecked());
        QVERIFY(!j->chkMarcaTodos->isChecked());
        j->edtDataIni->setText("01/05/2024");
        j->btnLimpar->click();
        QVERIFY(j->chkMarcaTodos->isChecked());
        for (QCheckBox* caixa : caixas) QVERIFY(caixa->isChecked());
        QCOMPARE(Texto(j->edtDataIni), QString("  /  /    "));
    }

    // Enter moves on like Tab and, leaving a date field, checks it (an empty one becomes today).
    void enterAvanca() {
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->edtDataIni->setFocus();
        QTest::keyClick(j->edtDataIni, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j->edtDataFim));
        QCOMPARE(Texto(j->edtDataIni), QString("15/05/2024"));
        j->edtDataFim->setText("01/05/2024");
        QTest::keyClick(j->edtDataFim, Qt::Key_Return);
        QCOMPARE(Mensagens_(), Uma(TIcone::Erro, "Data final não pode ser menor que data inicial."));
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(j->btnGerarArquivos));
        // Enter on a focused button presses it.
        j->edtDataFim->setText("20/05/2024");
        QTest::keyClick(j->btnGerarArquivos, Qt::Key_Return);
        j->AguardarGeracao();
        QCOMPARE(execucoes_.size(), std::size_t(1));
        // Tab leaves a date field unchecked.
        j->edtDataIni->setFocus();
        j->edtDataIni->setText("31/02/2024");
        QTest::keyClick(j->edtDataIni, Qt::Key_Tab);
        QCOMPARE(Mensagens_().size(), std::size_t(2));
    }

    // ---- History and connection test ---------------------------------------------------------------------

    // The page "Histórico" (TPaginaHistorico, tested on its own) is read when it is shown, not before, from
    // the window's history and service controller and with the saved hour; while in view it is read again
    // after each run, with the service's state of the moment.
    void historico() {
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        std::vector<int> pedidos;
        historico_ = [&](int quantidade) {
            pedidos.push_back(quantidade);
            TExecucaoHistorico execucao;
            execucao.Inicio = EncodeDateTime(2024, 5, 14, 17, 5, 0);
            execucao.Programa = "GeradorArquivosQuelta_Desktop";
            execucao.PeriodoInicio = execucao.PeriodoFim = EncodeDate(2024, 5, 1);
            execucao.Resultado = TExecucaoHistorico::TResultado::Sucesso;
            return std::vector<TExecucaoHistorico>(pedidos.size(), execucao);
        };
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        QVERIFY(pedidos.empty());  // read when shown, not before
        j->tbsQuelta->setCurrentWidget(j->Historico);
        QCOMPARE(pedidos, std::vector<int>{50});
        QCOMPARE(j->Historico->lstHistorico->topLevelItemCount(), 1);
        QCOMPARE(j->Historico->lstHistorico->topLevelItem(0)->text(1), QString("Janela"));
        QVERIFY(!j->Historico->lblHistoricoAviso->isVisibleTo(j));
        QCOMPARE(j->Historico->lblProximaGeracao->text(),
                 QString("Próxima geração automática: 16/05/2024 08:00"));
        QCOMPARE(j->Historico->lblServico->text(), QString("Serviço: em execução"));

        // Read again after each run while in view, with the service's state of the moment.
        servico_->emExecucao = false;
        Gerar();
        QCOMPARE(pedidos.size(), std::size_t(2));
        QCOMPARE(j->Historico->lstHistorico->topLevelItemCount(), 2);
        QCOMPARE(j->Historico->lblServico->text(), QString("Serviço: instalado, parado"));
        servico_->instalado = false;
        j->tbsQuelta->setCurrentIndex(0);
        Gerar();
        QCOMPARE(pedidos.size(), std::size_t(2));  // not in view: not read
        j->tbsQuelta->setCurrentWidget(j->Historico);
        QCOMPARE(pedidos.size(), std::size_t(3));
        QCOMPARE(j->Historico->lblServico->text(), QString("Serviço: não instalado"));
    }

    // The newest automatic run with files that look wrong puts the tray icon in a warning state (icon and
    // tooltip) and notifies once when the page is read; reading again notifies no more, a newer flagged run
    // notifies again, and a newer run without flagged files brings the icon back.
    void bandejaAvisaArquivosQueParecemErrados() {
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        std::vector<TExecucaoHistorico> execucoes;
        const auto Acrescentar = [&](const std::string& aviso) {
            TExecucaoHistorico execucao;
            execucao.Id = static_cast<std::int64_t>(execucoes.size()) + 1;
            execucao.Inicio = EncodeDateTime(2024, 5, 14, 7, 0, 0);
            execucao.Programa = "GeradorArquivosQuelta_Servico";
            execucao.Manual = false;
            execucao.Resultado = TExecucaoHistorico::TResultado::Sucesso;
            execucao.Arquivos.resize(1);
            execucao.Arquivos[0].Tipo = "vendas";
            execucao.Arquivos[0].Situacao = TArquivoHistorico::TSituacao::Gerado;
            execucao.Arquivos[0].Aviso = aviso;
            execucoes.insert(execucoes.begin(), execucao);
        };
        QStringList notificacoes;
        historico_ = [&](int) { return execucoes; };
        notificar_ = [&](const QString& texto) { notificacoes << texto; };
        Acrescentar("poucas linhas: 3, mediana de 90");
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        const QString titulo = QString::fromUtf8(kTituloAplicacao);
        QCOMPARE(j->trayQuelta->toolTip(), titulo);
        const qint64 normal = j->trayQuelta->icon().cacheKey();

        j->tbsQuelta->setCurrentWidget(j->Historico);
        const QString esperado("Arquivos que parecem errados na execução automática de 14/05/2024 07:00:\n"
                               "Vendas: poucas linhas: 3, mediana de 90");
        QCOMPARE(notificacoes, QStringList{esperado});
        QCOMPARE(j->trayQuelta->toolTip(), titulo + "\n" + esperado);
        QVERIFY(j->trayQuelta->icon().cacheKey() != normal);

        j->tbsQuelta->setCurrentIndex(0);
        j->tbsQuelta->setCurrentWidget(j->Historico);
        QCOMPARE(notificacoes.size(), 1);

        Acrescentar("sem dados");
        j->tbsQuelta->setCurrentIndex(0);
        j->tbsQuelta->setCurrentWidget(j->Historico);
        QCOMPARE(notificacoes.size(), 2);

        Acrescentar("");
        j->tbsQuelta->setCurrentIndex(0);
        j->tbsQuelta->setCurrentWidget(j->Historico);
        QCOMPARE(notificacoes.size(), 2);
        QCOMPARE(j->trayQuelta->toolTip(), titulo);
    }

    // A window given no history shows the page's notice for it.
    void historicoIndisponivel() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->tbsQuelta->setCurrentWidget(j->Historico);
        QCOMPARE(j->Historico->lstHistorico->topLevelItemCount(), 0);
        QVERIFY(j->Historico->lblHistoricoAviso->isVisible());
        QCOMPARE(j->Historico->lblHistoricoAviso->text(),
                 QString("O histórico de execuções não está disponível."));
    }

    // "Testar conexão" shows the test's description: information when it connected, an error otherwise;
    // without a test the button is off.
    void testarConexao() {
        TTesteConexao teste;
        teste.Caminho = "servidor:/dados/erp.fdb";
        teste.FonteCaminho = "Caminho.ini";
        teste.Usuario = "SYSDBA";
        teste.Conectou = true;
        teste.BibliotecaCliente = "C:\\Quelta\\fbclient.dll (WI-V3.0.11 Firebird 3.0)";
        teste.VersaoServidor = "WI-V3.0.11";
        testarConexao_ = [&] { return teste; };
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        QVERIFY(j->btnTestarConexao->isEnabled());
        j->btnTestarConexao->click();
        teste.Conectou = false;
        teste.Erro = "connection refused";
        j->btnTestarConexao->click();
        QCOMPARE(Mensagens_(), (Mensagens{{TIcone::Informacao,
                                           "Banco de dados: servidor:/dados/erp.fdb (origem: Caminho.ini)\n"
                                           "Usuário: SYSDBA\n"
                                           "Biblioteca cliente: C:\\Quelta\\fbclient.dll (WI-V3.0.11 Firebird 3.0)\n"
                                           "Conexão estabelecida. Servidor: WI-V3.0.11"},
                                          {TIcone::Erro,
                                           "Banco de dados: servidor:/dados/erp.fdb (origem: Caminho.ini)\n"
                                           "Usuário: SYSDBA\n"
                                           "Biblioteca cliente: C:\\Quelta\\fbclient.dll (WI-V3.0.11 Firebird 3.0)\n"
                                           "Falha na conexão: connection refused"}}));
        janela_.reset();
        testarConexao_ = nullptr;
        AbrirCompleto();
        QVERIFY(!janela_->btnTestarConexao->isEnabled());
    }

    // ---- Tray and the end of the program ------------------------------------------------------------------

    void minimizarERestaurar() {
        AbrirCompleto();
        TFrmGeraArqQuelta* j = janela_.get();
        j->showMinimized();
        QTRY_VERIFY(!j->isVisible());
        j->ExibeApp->trigger();
        QVERIFY(j->isVisible());
        QVERIFY(!j->isMinimized());
        j->showMinimized();
        QTRY_VERIFY(!j->isVisible());
        emit j->trayQuelta->activated(QSystemTrayIcon::DoubleClick);
        QVERIFY(j->isVisible());
    }

    void encerrarPelaBandeja() {
        AbrirCompleto();
        janela_->FechaApp->trigger();
        QCOMPARE(Mensagens_(), Uma(TIcone::Informacao,
                                   "Essa opção só encerra a aplicação desktop. Não vai ser feita nenhuma "
                                   "alteração no serviço."));
        QCOMPARE(encerramentos_, 1);
        janela_.reset();
        QVERIFY(servico_->chamadas.empty());
    }

    // Ending in edit mode starts again the service the window stopped, once; after a save it is already
    // running.
    void encerrarEmEdicaoReiniciaServico_data() {
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<bool>("gravarAntes");
        QTest::addColumn<bool>("pelaBandeja");
        QTest::addColumn<std::vector<std::string>>("esperadas");
        const std::vector<std::string> reinicia{"iniciar " + kServico};
        QTest::newRow("fechar a janela") << true << false << false << reinicia;
        QTest::newRow("encerrar pela bandeja") << true << false << true << reinicia;
        QTest::newRow("servico nao instalado") << false << false << false << std::vector<std::string>{};
        QTest::newRow("depois de gravar") << true << true << false << std::vector<std::string>{};
    }
    void encerrarEmEdicaoReiniciaServico() {
        QFETCH(bool, instalado);
        QFETCH(bool, gravarAntes);
        QFETCH(bool, pelaBandeja);
        QFETCH(std::vector<std::string>, esperadas);
        AbrirCompleto();
        servico_->instalado = instalado;
        janela_->btnAlterarClick();
        if (gravarAntes) janela_->btnOkClick();
        servico_->chamadas.clear();
        if (pelaBandeja)
            janela_->FechaAppClick();
        else
            janela_->close();
        janela_.reset();
        QCOMPARE(servico_->chamadas, esperadas);
    }

    void sairFechaSemTocarNoServico() {
        AbrirCompleto();
        janela_->btnSair->click();
        QVERIFY(!janela_->isVisible());
        janela_.reset();
        QVERIFY(servico_->chamadas.empty());
    }
};

QTEST_MAIN(TesteJanela)
#include "UPrincipal_test.moc"
