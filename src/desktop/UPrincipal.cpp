/*
 * Runs the main window. It reads the saved settings, then loads the branch, supplier and group
 * lists over one connection that is released when loading ends. The operator can edit and save the
 * settings or start a manual export. Editing stops the installed service; saving starts it again,
 * or starts the script beside the program when no service is installed; closing during an unsaved
 * edit starts it again. Manual runs go through TGeracaoManual, whose end TerminarGeracao shows.
 * Every outside service comes through TDependenciasJanela, and the constructor fills each empty
 * one with the real one.
 */
#include "desktop/UPrincipal.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <exception>

#include "common/UConexao.h"
#include "common/funcoes.h"
#include "desktop/FrameGridFiliais.h"
#include "desktop/UCampoMascara.h"
#include "desktop/UConjuntoDados.h"
#include "desktop/UGrupoOpcoes.h"
#include "desktop/UImagens.h"
#include "desktop/UInstanciaUnica.h"
#include "desktop/UListasSelecao.h"
#include "desktop/UProcedimentosGrid.h"
#include "desktop/UProgressoJanela.h"
#include "desktop/URegrasParametros.h"
#include "desktop/UResumoExecucoes.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UTiposArquivo.h"
#include "platform/TextoSistema.h"
#include "platform/Excecoes.h"
#include "platform/Relogio.h"
#include "platform/Texto.h"

namespace {

// Appended to the form's own title in FormCreate, and only by the instance that took the
// single-instance mark.
const char* const kVersao = " - v.24.08ba0";
// What TextoMascara gives for a date field with nothing typed. ValidarDataInicial and
// ValidarDataFinal compare against it and put today's date in its place.
const char* const kMascaraDataVazia = "  /  /    ";
// What CodigoTecla gives for both Return and keypad Enter. FormKeyDown and the Exit handlers
// compare UltimaTecla with it.
constexpr uint16_t kEnter = 13;

// Both directions treat std::string as UTF-8. Database text goes through Tela instead.
QString Q(const std::string& texto) { return QString::fromStdString(texto); }
std::string S(const QString& texto) { return texto.toStdString(); }

// Database text (WIN1252) for the screen.
QString Tela(const std::string& textoBanco) { return Q(Win1252ParaUtf8(textoBanco)); }

// The virtual-key code of the keys the window tells apart (Enter above all).
uint16_t CodigoTecla(int tecla) {
    // Keys below 0x01000000 keep their low 16 bits: Qt::Key_A (0x41) gives 0x41. Qt's special keys
    // lie above that, and those not listed collapse to 0xFF; Qt::Key_F1 gives 0xFF.
    switch (tecla) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return kEnter;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return 9;
        case Qt::Key_Backspace:
            return 8;
        case Qt::Key_Escape:
            return 27;
        default:
            return tecla < 0x01000000 ? static_cast<uint16_t>(tecla & 0xFFFF) : 0xFF;
    }
}

// Callers pass only FocusIn and FocusOut events, so the cast holds.
bool SaidaDeCampo(QEvent* evento) {
    const auto motivo = static_cast<QFocusEvent*>(evento)->reason();
    // Another window taking the focus (a message box, the tray, a popup list) is not leaving the field.
    return motivo != Qt::ActiveWindowFocusReason && motivo != Qt::PopupFocusReason;
}

// The shown text is converted from WIN1252, while the item data keeps CODEMPRESA's raw bytes so
// DefinirChave can find an entry by code. Index -1 leaves no entry chosen after filling.
void PreencherCombo(QComboBox* combo, const TConjuntoDados& filiais) {
    combo->clear();
    const auto& tabela = filiais.Tabela();
    for (int i = 0; i < tabela.Quantidade(); ++i)
        combo->addItem(Tela(tabela.Valor(i, "EMPRESA")),
                       QByteArray::fromStdString(tabela.Valor(i, "CODEMPRESA")));
    combo->setCurrentIndex(-1);
}

// The lookup combo's key value: the entry whose code is `chave`, or no entry (empty key, unknown code).
void DefinirChave(QComboBox* combo, const std::string& chave) {
    // findData gives -1 for an unknown code, so an empty key and an unknown code both clear the
    // choice.
    combo->setCurrentIndex(chave.empty() ? -1 : combo->findData(QByteArray::fromStdString(chave)));
}

// The text is converted for display, and the code stays in Qt::UserRole as database bytes for
// CodigosMarcados. ItemIsUserCheckable lets the operator tick the row.
void PreencherLista(QListWidget* lista, const std::vector<TItemSelecao>& itens) {
    for (const auto& item : itens) {
        auto* linha = new QListWidgetItem(Tela(item.texto), lista);
        linha->setData(Qt::UserRole, QByteArray::fromStdString(item.codigo));
        linha->setFlags(linha->flags() | Qt::ItemIsUserCheckable);
        linha->setCheckState(item.marcado ? Qt::Checked : Qt::Unchecked);
    }
}

// The codes of the ticked rows, in the list's order; an empty vector when none is ticked.
std::vector<std::string> CodigosMarcados(const QListWidget* lista) {
    std::vector<std::string> codigos;
    for (int i = 0; i < lista->count(); ++i)
        if (lista->item(i)->checkState() == Qt::Checked)
            codigos.push_back(lista->item(i)->data(Qt::UserRole).toByteArray().toStdString());
    return codigos;
}

// Runs `corpo`; an error leaves it with CR + its class name after its message (how the list fills report a
// database error).
template <class F>
void ComClasse(F&& corpo) {
    // The project's Exception is amended in place and rethrown as the same object, so callers'
    // handlers still match its own type. Any other std::exception is replaced by the
    // ErroComContexto built from it.
    try {
        corpo();
    } catch (Exception& erro) {
        AcrescentarContexto(erro);
        throw;
    } catch (const std::exception& erro) {
        throw ErroComContexto(erro);
    }
}

}  // namespace

// Each dependency left empty gets the real one: Qt dialogs owned by this window, this platform's
// service controller, the process starter, a connection factory for the settings folder, and
// TFuncoesQuelta::GerarArquivos. Tests pass fakes instead.
TFrmGeraArqQuelta::TFrmGeraArqQuelta(TDependenciasJanela dependencias, QWidget* pai)
    : QWidget(pai), dep_(std::move(dependencias)) {
    if (!dep_.dialogos) dep_.dialogos = std::make_unique<TDialogosQt>(this);
    if (!dep_.servico) dep_.servico = CriarControleServico();
    if (!dep_.executor) dep_.executor = std::make_unique<TExecutorProcesso>();
    if (!dep_.conexao) dep_.conexao = TConexao(CaminhoDeTexto(dep_.pastaConfiguracao)).Fabrica();
    if (!dep_.gerar)
        dep_.gerar = [](TContextoExecucao& contexto, bool manual, TDateTime dataIni, TDateTime dataFim,
                        const std::string& dataTexto) {
            return TFuncoesQuelta::GerarArquivos(contexto, manual, dataIni, dataFim, dataTexto);
        };
    // The lock file of TInstanciaUnica goes into the temporary folder unless a folder was given.
    if (dep_.pastaInstancia.isEmpty()) dep_.pastaInstancia = QDir::tempPath();
    if (dep_.pastaPrograma.isEmpty()) dep_.pastaPrograma = QCoreApplication::applicationDirPath();
    if (!dep_.encerrarAplicacao) dep_.encerrarAplicacao = [] { QCoreApplication::quit(); };
    if (!dep_.bandejaDisponivel)
        dep_.bandejaDisponivel = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };
    // The default shows a warning balloon on trayQuelta, which CriarBandeja makes during
    // CriarControles.
    if (!dep_.notificar)
        dep_.notificar = [this](const QString& texto) {
            trayQuelta->showMessage(QString::fromUtf8(kTituloAplicacao), texto, QSystemTrayIcon::Warning);
        };
    // Made before the controls. Its end callback runs on this window's thread, so TerminarGeracao
    // may touch widgets.
    geracao_ = std::make_unique<TGeracaoManual>(
        dep_.gerar, [this](const TGeracaoManual::TFim& fim) { TerminarGeracao(fim); });

    CriarControles();
    // Filters the whole application, so every key and focus event of this window's controls passes
    // eventFilter before the control sees it. It is removed first thing in the destructor.
    qApp->installEventFilter(this);
    FormCreate();
}

TFrmGeraArqQuelta::~TFrmGeraArqQuelta() {
    // Removed before anything is torn down, so no event reaches a window being destroyed.
    qApp->removeEventFilter(this);
    // A run still working is cancelled and waited for, its end not shown: it uses the window's gauge until
    // it ends.
    geracao_.reset();
    // Does nothing when closeEvent or FechaAppClick already ran it, or in an instance that found
    // another one running.
    AoEncerrar();
}

// ---------------------------------------------------------------------------------------------------------
// Layout

void TFrmGeraArqQuelta::CriarControles() {
    // setupUi builds the form's controls. The flags set after it give a title bar with the system
    // menu and the minimise and close buttons, without a maximise button.
    setupUi(this);
    // What the form cannot hold: the title bar's buttons, the icons of the style, the status panel, the
    // datasets and the tray.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setWindowIcon(IconePrograma());
    const std::pair<QPushButton*, QStyle::StandardPixmap> icones[] = {
        {btnCaminho, QStyle::SP_DirOpenIcon},
        {btnOk, QStyle::SP_DialogApplyButton},
        {btnAlterar, QStyle::SP_FileDialogDetailedView},
        {btnGerarArquivos, QStyle::SP_DialogSaveButton},
        {btnLimpar, QStyle::SP_DialogResetButton},
        {btnSair, QStyle::SP_DialogCloseButton},
        {btnTestarConexao, QStyle::SP_DriveNetIcon},
    };
    for (const auto& [botao, icone] : icones) botao->setIcon(style()->standardIcon(icone));
    // The page reads its runs from dep_.historico and the service's state from the same controller
    // the window uses.
    Historico->DefinirFontes(dep_.historico, *dep_.servico);
    // Enabled only when a test function was supplied; btnTestarConexaoClick checks this again.
    btnTestarConexao->setEnabled(static_cast<bool>(dep_.testarConexao));

    // Stretch 1 lets the status text take the bar's free width; TProgressoJanela writes into it
    // during a run.
    painelStatus_ = new QLabel(barraStatus);
    painelStatus_->setObjectName(QStringLiteral("barraStatusPainel0"));
    painelStatus_->setMinimumWidth(50);
    barraStatus->addWidget(painelStatus_, 1);
    // Pairs each check box with its file kind found by name. MarcarArquivos, ArquivoSelecionado
    // and CopiarArquivosSelecionados all walk this list.
    caixasTipos_ = {{chkCadProd, TipoArquivoPorNome("produtos")}, {chkCadSite, TipoArquivoPorNome("filiais")},
                    {chkPosEstq, TipoArquivoPorNome("estoque")},  {chkSellOut, TipoArquivoPorNome("vendas")},
                    {chkPdvs, TipoArquivoPorNome("clientes")},    {chkNfs, TipoArquivoPorNome("notas")}};
    // The kinds' captions are the ones the run summaries use.
    for (const auto& [caixa, tipo] : caixasTipos_) caixa->setText(QString::fromUtf8(tipo->Rotulo));

    // The datasets of the window's lists, owned by the window itself (AtribuirConexao reaches them).
    qryFornece = new TConjuntoDados(QStringLiteral("qryFornece"), this);
    // Only suppliers with a non-empty Cgccpf are listed. The dataset's ordering starts at the
    // code, and CarregarFornecedores switches it by rdgOrdem.
    qryFornece->DefinirSQL(
        "Select Frn.Codfornec, Frn.Nome, Frn.Cgccpf\n"
        "From Fornece Frn\n"
        "Where Frn.Cgccpf <> ''\n"
        "Order By 2");
    qryFornece->DefinirOrdenacao("CODFORNEC");
    qryGrupos = new TConjuntoDados(QStringLiteral("qryGrupos"), this);
    qryGrupos->DefinirSQL(
        "Select Grp.Codgrupo, Grp.Descricao\n"
        "From Gruprod Grp\n"
        "Where Grp.Codgrupo <> ''\n"
        "Order By 2");
    qryGrupos->DefinirTamanho("CODGRUPO", 20);
    qryGrupos->DefinirTamanho("DESCRICAO", 40);
    qryGrupos->DefinirOrdenacao("CODGRUPO");
    // Both branch combos use this query, each through a dataset of its own. ValidarFilial looks
    // codes up in the dataset that belongs to its own combo.
    const std::string sqlFiliais =
        "Select CodEmpresa, CodEmpresa||\" - \"||NomeEmpresa As Empresa From Filiais Order By CodEmpresa ";
    sdsFiliais = new TConjuntoDados(QStringLiteral("sdsFiliais"), this);
    sdsFiliais->DefinirSQL(sqlFiliais);
    sdsFiliaisCompra = new TConjuntoDados(QStringLiteral("sdsFiliaisCompra"), this);
    sdsFiliaisCompra->DefinirSQL(sqlFiliais);

    // Signals are connected before the tray exists, but tab changes only come later, in
    // FormCreate.
    Conectar();
    CriarBandeja();
}

void TFrmGeraArqQuelta::Conectar() {
    connect(btnCaminho, &QPushButton::clicked, this, [this] { btnCaminhoClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnAlterar, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(btnTestarConexao, &QPushButton::clicked, this, [this] { btnTestarConexaoClick(); });
    connect(edtFilial, &QLineEdit::textChanged, this, [this] { edtFilialChange(); });
    connect(edtFilialCompra, &QLineEdit::textChanged, this, [this] { edtFilialCompraChange(); });
    connect(cmbDescFilial, &QComboBox::activated, this, [this] { cmbDescFilialClick(); });
    connect(cmbFilialCompra, &QComboBox::activated, this, [this] { cmbFilialCompraClick(); });
    // Picking another order reloads the supplier list on a connection of its own. A failure shows
    // in an error box.
    connect(rdgOrdem->Grupo(), &QButtonGroup::idClicked, this,
            [this] { Tratar([this] { CarregarFornecedores(); }); });
    // The history is read only when its page comes into view, not on every change of tab.
    connect(tbsQuelta, &QTabWidget::currentChanged, this, [this](int pagina) {
        if (tbsQuelta->widget(pagina) == Historico) AtualizarHistorico();
    });
#ifdef _WIN32
    // Folder names are kept in upper case, as Windows paths ignore the letter case. Elsewhere the case is
    // part of the path and the folder is kept as typed.
    connect(edtCaminho, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // setText moves the cursor to the end and emits textChanged again. The second call finds
        // the text already in upper case and returns, and the saved cursor goes back where the
        // operator was typing.
        const QString maiusculas = texto.toUpper();
        if (maiusculas == texto) return;
        const int cursor = edtCaminho->cursorPosition();
        edtCaminho->setText(maiusculas);
        edtCaminho->setCursorPosition(cursor);
    });
#endif
    connect(btnGerarArquivos, &QPushButton::clicked, this, [this] { btnGerarArquivosClick(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { btnLimparClick(); });
    // Goes through closeEvent, which may be refused while a run works.
    connect(btnSair, &QPushButton::clicked, this, [this] { close(); });
    connect(chkMarcaTodos, &QCheckBox::clicked, this, [this] { chkMarcaTodosClick(); });
}

void TFrmGeraArqQuelta::CriarBandeja() {
    // The tray's menu has two actions: show the window again, or end only the desktop program.
    menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("menu"));
    ExibeApp = menu->addAction(QStringLiteral("Gerador de Arquivos Quelta"));
    ExibeApp->setObjectName(QStringLiteral("ExibeApp"));
    FechaApp = menu->addAction(QStringLiteral("Encerrar aplicação"));
    FechaApp->setObjectName(QStringLiteral("FechaApp"));
    trayQuelta = new QSystemTrayIcon(IconePrograma(), this);
    trayQuelta->setObjectName(QStringLiteral("trayQuelta"));
    trayQuelta->setToolTip(QString::fromUtf8(kTituloAplicacao));
    trayQuelta->setContextMenu(menu);

    connect(ExibeApp, &QAction::triggered, this, [this] { ApplicationEvents1Restore(); });
    connect(FechaApp, &QAction::triggered, this, [this] { FechaAppClick(); });
    // A double click brings the window back. A single left click (Trigger) opens the same menu as
    // the right button, at the cursor.
    connect(trayQuelta, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason motivo) {
        if (motivo == QSystemTrayIcon::DoubleClick)
            ApplicationEvents1Restore();
        else if (motivo == QSystemTrayIcon::Trigger)
            menu->popup(QCursor::pos());  // the left button opens the menu too
    });
}

// ---------------------------------------------------------------------------------------------------------
// Creation and the window-wide keyboard

void TFrmGeraArqQuelta::FormCreate() {
    // Named after the application title, in dep_.pastaInstancia.
    instancia_ = std::make_unique<TInstanciaUnica>(dep_.pastaInstancia, QString::fromUtf8(kTituloAplicacao));
    if (!instancia_->Adquirir()) {
        Avisar("Programa já foi iniciado. Somente uma sessão é permitida.");
        // Marks this instance as a refused second one, so AoEncerrar never touches the service the
        // first instance manages.
        terminoPedido_ = true;
        dep_.encerrarAplicacao();
        return;
    }
    // Set only once the mark is held; TDialogosQt titles its message boxes with this name.
    QCoreApplication::setApplicationName(QString::fromUtf8(kTituloAplicacao));
    setWindowTitle(windowTitle() + QString::fromUtf8(kVersao));
    // Without a tray the icon stays hidden, and minimising keeps an ordinary minimised window.
    if (dep_.bandejaDisponivel()) trayQuelta->show();
    // A loading failure shows in an error box, and the window stays open with whatever loaded.
    Tratar([this] { CarregarJanela(); });
    tbsQuelta->setCurrentIndex(0);
}

void TFrmGeraArqQuelta::CarregarJanela() {
    // The settings first: the page "Histórico" shows the saved hour even when the database cannot be reached.
    LerConfiguracaoGravada();
    std::unique_ptr<fb::TSQLConnection> conexao;
    try {
        // Opening the connection is the first step that can fail on the database. The settings
        // have already been read.
        conexao = dep_.conexao();
    } catch (Exception& erro) {
        // The operator sees where the connection's parameters were looked for (the error itself is the
        // message already, and the connection is not tried again).
        if (dep_.procurarParametros)
            erro.SetMessage(erro.Message() + "\r\r" + TrimRight(dep_.procurarParametros().DescricaoDaBusca()));
        throw;
    }
    // The lists keep what they read; none keeps the connection, which closes at the end of the loading.
    struct Soltar {
        QObject* janela;
        QObject* filiais;
        // Runs on every way out of CarregarJanela, errors included. Declared after conexao, it is
        // destroyed first, so no dataset or frame is left pointing at the closed connection.
        ~Soltar() {
            AtribuirConexao(janela, nullptr);
            AtribuirConexao(filiais, nullptr);
        }
    } soltar{this, vFiliais};
    // Hands the connection to the datasets owned by this window, the four made in CriarControles
    // among them.
    AtribuirConexao(this, conexao.get());
    sdsFiliais->Abrir();
    PreencherCombo(cmbDescFilial, *sdsFiliais);
    sdsFiliaisCompra->Abrir();
    PreencherCombo(cmbFilialCompra, *sdsFiliaisCompra);
    // The branch grid reads its rows now, while the connection is open.
    vFiliais->createFrame(conexao.get(), "");
    // Comes after the branch grid has loaded, since it marks the grid's rows from the saved list
    // of sales branches.
    CarregarParametros();
    // The open connection is passed on, so the two lists do not open connections of their own.
    CarregarFornecedores(conexao.get());
    CarregarGrupos(conexao.get());
    // Whatever CarregarParametros chose, loading ends with the settings locked; btnAlterar unlocks
    // them.
    HabilitarEdicao(false);
}

bool TFrmGeraArqQuelta::eventFilter(QObject* objeto, QEvent* evento) {
    auto* controle = qobject_cast<QWidget*>(objeto);
    // Events of objects that are not widgets, or that belong to another window (a message box, a
    // popup), are passed on untouched.
    if (controle == nullptr || controle->window() != this) return QWidget::eventFilter(objeto, evento);
    switch (evento->type()) {
        // Enter on any focused control except a button moves the focus on, as FormKeyDown does.
        case QEvent::KeyPress: {
            // Key events travel up to the parents when the control ignores them; only the first delivery, to
            // the focused control, counts.
            if (controle != QApplication::focusWidget()) break;
            auto* tecla = static_cast<QKeyEvent*>(evento);
            const bool enter = tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter;
            // A focused button takes Enter for itself and presses.
            if (!(enter && qobject_cast<QPushButton*>(controle) != nullptr)) FormKeyDown(tecla->key());
            // In the branch code fields, true swallows the key, so only digits are typed there.
            if (controle == edtFilial || controle == edtFilialCompra) return edtFilialKeyPress(tecla);
            break;
        }
        // Leaving a field runs its Exit handler. The branch and date handlers check only when the
        // field was left with Enter.
        case QEvent::FocusOut:
            if (!SaidaDeCampo(evento)) break;
            if (controle == edtHora)
                edtHoraExit();
            else if (controle == edtFilial)
                edtFilialExit();
            else if (controle == edtFilialCompra)
                edtFilialCompraExit();
            else if (controle == edtDataIni)
                edtDataIniExit();
            else if (controle == edtDataFim)
                edtDataFimExit();
            break;
        // Entering a branch combo while its code field is blank opens the combo's list.
        case QEvent::FocusIn:
            if (!SaidaDeCampo(evento)) break;
            if (controle == cmbDescFilial)
                cmbDescFilialEnter();
            else if (controle == cmbFilialCompra)
                cmbFilialCompraEnter();
            break;
        default:
            break;
    }
    // Every event not swallowed above still reaches its control.
    return QWidget::eventFilter(objeto, evento);
}

void TFrmGeraArqQuelta::FormKeyDown(int tecla) {
    // Stored before the focus moves, so the FocusOut that focusNextChild causes already sees
    // kEnter and the field's Exit handler validates.
    UltimaTecla = CodigoTecla(tecla);
    if (UltimaTecla == kEnter) focusNextChild();
}

// True discards the key. Backspace, Enter, Tab, Backtab, Escape and Delete pass through, as do
// keys with no text, such as the arrows.
bool TFrmGeraArqQuelta::edtFilialKeyPress(QKeyEvent* evento) {
    switch (evento->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return false;
        // Navigation and editing keys, not typed characters.
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Escape:
        case Qt::Key_Delete:
            return false;
        default:
            break;
    }
    const QString texto = evento->text();
    if (texto.isEmpty()) return false;  // arrows, Home, ...
    // One character from 0 to 9: "7" is typed, while "a" or "½" is discarded.
    const bool digito = texto.size() == 1 && texto[0] >= QChar('0') && texto[0] <= QChar('9');
    return !digito;  // true discards the character
}

void TFrmGeraArqQuelta::showEvent(QShowEvent* evento) {
    QWidget::showEvent(evento);
    // Centred only on the first show, so coming back from the tray keeps the place the operator
    // left the window.
    if (centralizada_) return;
    centralizada_ = true;
    // Example: an available area of 1920 x 1040 at the origin has centre (959, 519), and an 800 x
    // 600 window has centre (399, 299), so the window moves to (560, 220).
    if (QScreen* tela = screen()) move(tela->availableGeometry().center() - rect().center());
}

// ---------------------------------------------------------------------------------------------------------
// Settings editing

void TFrmGeraArqQuelta::HabilitarEdicao(bool habilitar) {
    // Edit mode follows these controls. btnOk, btnAlterar and gbGeraManual are switched apart by
    // the handlers.
    QWidget* controles[] = {edtHora,
                            edtFilial,
                            chkFornec,
                            chkGrupos,
                            btnCaminho,
                            edtCaminho,
                            cmbDescFilial,
                            edtFilialCompra,
                            cmbFilialCompra,
                            vFiliais->chkTodasFiliais,
                            vFiliais->grdFiliais,
                            chkNfe,
                            chkPdv,
                            chkEcf,
                            rgpIdTransacao};
    for (QWidget* controle : controles) controle->setEnabled(habilitar);
}

// Read into a local first, so Config keeps its old values when LerConfiguracao raises.
void TFrmGeraArqQuelta::LerConfiguracaoGravada() {
    TConfig lido;
    TFuncoesQuelta::LerConfiguracao(lido, dep_.pastaConfiguracao);
    Config = lido;
}

void TFrmGeraArqQuelta::CarregarParametros() {
    LerConfiguracaoGravada();
    edtHora->setText(Q(Config.HoraGeracao));
    edtFilial->setText(Q(Config.CodEmpresa));
    edtCaminho->setText(Q(Config.CaminhoArquivos));
    edtFilialCompra->setText(Q(Config.CodEmpresaCompra));
    // The fields are editable at once only while nothing has been configured yet.
    HabilitarEdicao(!Config.Configurado);
    // Each order type is found by searching the saved text for its code.
    chkNfe->setChecked(Config.TiposDePedido.find("51") != std::string::npos);
    chkPdv->setChecked(Config.TiposDePedido.find("55") != std::string::npos);
    chkEcf->setChecked(Config.TiposDePedido.find("56") != std::string::npos);
    // Option 1 when the saved IdTransacao is "NOTA", otherwise option 0. GravarParametros reads
    // this choice back as numeroNota.
    rgpIdTransacao->DefinirItemIndex(Config.IdTransacao == "NOTA" ? 1 : 0);
    // Whole entries: branch "1" is not marked by a saved "10,11".
    TConjuntoDados& filiais = vFiliais->Dados();
    // Only when the branch grid has rows open. MARCADOR is rewritten to "S" or "N" for every row,
    // and Atualizar redraws the grid.
    if (filiais.Ativo()) {
        TTabelaMemoria& tabela = filiais.Tabela();
        for (int i = 0; i < tabela.Quantidade(); ++i)
            tabela.DefinirValor(
                i, "MARCADOR",
                ConstaDaLista(tabela.Valor(i, "CODEMPRESA"), Config.FiliaisDeVenda) ? "S" : "N");
        vFiliais->Atualizar();
    }
}

// Collects the form into TEntradaParametros and lets MontarParametros turn it into the values to
// save. An empty result shows as a missing supplier, focuses the supplier list and writes nothing.
bool TFrmGeraArqQuelta::GravarParametros() {
    TEntradaParametros entrada;
    entrada.caminho = S(edtCaminho->text());
    entrada.fornecedoresMarcados = CodigosMarcados(chkFornec);
    entrada.gruposMarcados = CodigosMarcados(chkGrupos);
    if (vFiliais->Dados().Ativo()) {
        const TTabelaMemoria& filiais = vFiliais->Dados().Tabela();
        for (int i = 0; i < filiais.Quantidade(); ++i)
            if (filiais.Valor(i, "MARCADOR") == "S")
                entrada.filiaisMarcadas.push_back(filiais.Valor(i, "CODEMPRESA"));
    }
    entrada.hora = TextoMascara(edtHora);
    entrada.filial = S(edtFilial->text());
    entrada.filialCompra = S(edtFilialCompra->text());
    entrada.pdv = chkPdv->isChecked();
    entrada.nfe = chkNfe->isChecked();
    entrada.ecf = chkEcf->isChecked();
    entrada.numeroNota = rgpIdTransacao->ItemIndex() == 1;
    // Carried over from the saved settings, so saving from the window keeps the date of the last
    // automatic run.
    entrada.dataUltimaGeracao = Config.DataUltimaGeracaoAutomatica;

    const auto valores = MontarParametros(entrada, qryFornece->Tabela(), qryGrupos->Tabela(), Now());
    if (!valores) {
        Avisar("Informe um ou mais fornecedores.");
        FocarSePossivel(chkFornec);
        return false;
    }
    // A connection only for the save, closed when the function returns.
    const std::unique_ptr<fb::TSQLConnection> conexao = dep_.conexao();
    return TFuncoesQuelta::GravarConfiguracao(
        *conexao, valores->caminhoArquivos, valores->codFornecedor, valores->cnpjFornecedor,
        valores->horaGeracao, valores->codEmpresa, valores->codEmpresaCompra, valores->dataUltimaGeracao,
        valores->filiaisDeVenda, valores->tiposDePedido, valores->codGrupos, valores->idTransacao,
        dep_.pastaConfiguracao);
}

void TFrmGeraArqQuelta::btnAlterarClick() {
    // A run in progress must be cancelled first; if the operator declines, nothing changes.
    if (!LiberarGeracao()) return;
    Tratar([this] {
        // Only an installed service is stopped. The flag lets AoEncerrar start it again when the
        // edit is abandoned.
        if (dep_.servico->ServicoInstalado("", kNomeServico)) {
            dep_.servico->PararServico("", kNomeServico);
            servicoParadoPelaJanela_ = true;
        }
        HabilitarEdicao(true);
        btnOk->setEnabled(true);
        btnAlterar->setEnabled(false);
        tbsQuelta->setCurrentIndex(0);
        gbGeraManual->setEnabled(false);
        // AoEncerrar reads this flag to tell an unsaved edit from a saved one.
        modoEdicao_ = true;
    });
}

void TFrmGeraArqQuelta::btnOkClick() {
    // A run in progress must be cancelled before saving, as with btnAlterar.
    if (!LiberarGeracao()) return;
    Tratar([this] {
        // A refusal names a page and a field; MostrarRecusa shows its message and puts the focus
        // there.
        if (const auto recusa = VerificarOk(*this)) {
            MostrarRecusa(*recusa);
            return;
        }
        // An hour that is not a time is reported and cleared before the save.
        edtHoraExit();
        if (!GravarParametros()) return;
        // Reloads Config from what was just written, which later runs and AoEncerrar rely on.
        LerConfiguracaoGravada();
        btnOk->setEnabled(false);
        HabilitarEdicao(false);
        btnAlterar->setEnabled(true);
        gbGeraManual->setEnabled(true);
        modoEdicao_ = false;
        Informar("Parâmetros gravados com sucesso.");
        // With an installed service, the export folder is prepared before the service starts.
        // Without one, the script beside the program is started instead.
        if (dep_.servico->ServicoInstalado("", kNomeServico)) {
            LiberarPastaParaServico();
            dep_.servico->IniciarServico("", kNomeServico);
        } else
            dep_.executor->Executar(S(QDir(dep_.pastaPrograma).filePath(QString::fromUtf8(kScriptServico))));
        // The service has been handled by this save, so closing later must not start it again.
        servicoParadoPelaJanela_ = false;
        tbsQuelta->setCurrentIndex(0);
    });
}

void TFrmGeraArqQuelta::LiberarPastaParaServico() {
    // The folder the runs write to: a relative one lies inside the settings folder.
    const std::string pasta =
        TFuncoesQuelta::PastaDosArquivos(Config.CaminhoArquivos, dep_.pastaConfiguracao);
    // An empty result means the folder was prepared, or the platform needed nothing. A failure is
    // only a warning, and the service starts anyway.
    const std::string falha = dep_.servico->AtualizarPastaArquivos(pasta);
    if (!falha.empty())
        Avisar("O serviço não pôde ser liberado para gravar na pasta \"" + pasta + "\": " + falha +
               "\rGrave os parâmetros de novo como administrador, ou execute GeradorArquivosQuelta_Servico /INSTALL "
               "como administrador.");
}

void TFrmGeraArqQuelta::MostrarRecusa(const TRecusaOk& recusa) {
    // An empty message moves the page and focus without a box.
    if (!recusa.mensagem.empty()) Informar(recusa.mensagem);
    tbsQuelta->setCurrentIndex(recusa.pagina);
    switch (recusa.campo) {
        case TCampoOk::Caminho:
            FocarSePossivel(edtCaminho);
            break;
        case TCampoOk::Filial:
            FocarSePossivel(edtFilial);
            break;
        case TCampoOk::FilialCompra:
            FocarSePossivel(edtFilialCompra);
            break;
        case TCampoOk::Fornecedores:
            FocarSePossivel(chkFornec);
            break;
    }
}

std::string TFrmGeraArqQuelta::TextoCaminho() const { return S(edtCaminho->text()); }

std::string TFrmGeraArqQuelta::TextoFilial() const { return S(edtFilial->text()); }

bool TFrmGeraArqQuelta::FornecedorSelecionado() const { return !CodigosMarcados(chkFornec).empty(); }

// The chooser opens at the folder typed. Cancelling leaves the field as it was.
void TFrmGeraArqQuelta::btnCaminhoClick() {
    Tratar([this] {
        const auto escolhida = dep_.dialogos->EscolherPasta(S(edtCaminho->text()));
        if (!escolhida) return;
        // Stored with its final separator, as the export joins it to the file names.
        QString pasta = QDir::toNativeSeparators(QDir::cleanPath(Q(*escolhida)));
        if (!pasta.endsWith(QDir::separator())) pasta += QDir::separator();
        edtCaminho->setText(pasta);
        tbsQuelta->setCurrentIndex(0);
        FocarSePossivel(edtHora);
    });
}

void TFrmGeraArqQuelta::edtHoraExit() {
    try {
        // TextoParaHora only checks the text here; its result is discarded. Errors other than
        // EConvertError go to the caller.
        TextoParaHora(TextoMascara(edtHora));
    } catch (const EConvertError&) {
        Informar("Informe a hora para geração automática dos arquivos da QUELTA.");
        edtHora->clear();
        FocarSePossivel(edtHora);
    }
}

// Runs on every keystroke. The combo follows the code as TFuncoes::ZerosEsquerda(texto, 2) gives
// it, and a blank or unknown code clears the combo.
void TFrmGeraArqQuelta::DefinirFilialNoCombo(QLineEdit* campo, QComboBox* combo) {
    const std::string texto = Trim(S(campo->text()));
    DefinirChave(combo, texto.empty() ? std::string() : TFuncoes::ZerosEsquerda(texto, 2));
}

void TFrmGeraArqQuelta::EscolherFilialNoCombo(QLineEdit* campo, QComboBox* combo) {
    // Writing the code into the field fires textChanged, which selects the same entry again
    // through DefinirFilialNoCombo.
    if (combo->currentIndex() >= 0) campo->setText(Q(combo->currentData().toByteArray().toStdString()));
}

void TFrmGeraArqQuelta::AbrirListaSeVazia(QLineEdit* campo, QComboBox* combo) {
    if (Trim(S(campo->text())).empty()) combo->showPopup();
}

// Empty passes. Otherwise the field is rewritten with the normalised code, which fires
// textChanged. A code found in the combo's own dataset selects its entry; an unknown code warns,
// keeps the focus in the field and gives false.
bool TFrmGeraArqQuelta::ValidarFilial(QLineEdit* campo, QComboBox* combo, TConjuntoDados* filiais,
                                      const char* mensagem) {
    const std::string texto = Trim(S(campo->text()));
    if (texto.empty()) return true;
    const std::string codigo = TFuncoes::ZerosEsquerda(texto, 2);
    campo->setText(Q(codigo));
    if (filiais->Tabela().Localizar("CODEMPRESA", codigo) >= 0) {
        DefinirChave(combo, codigo);
        return true;
    }
    Avisar(mensagem);
    FocarSePossivel(campo);
    return false;
}

void TFrmGeraArqQuelta::edtFilialChange() { DefinirFilialNoCombo(edtFilial, cmbDescFilial); }
void TFrmGeraArqQuelta::edtFilialCompraChange() { DefinirFilialNoCombo(edtFilialCompra, cmbFilialCompra); }
void TFrmGeraArqQuelta::cmbDescFilialClick() { EscolherFilialNoCombo(edtFilial, cmbDescFilial); }
void TFrmGeraArqQuelta::cmbFilialCompraClick() { EscolherFilialNoCombo(edtFilialCompra, cmbFilialCompra); }
void TFrmGeraArqQuelta::cmbDescFilialEnter() { AbrirListaSeVazia(edtFilial, cmbDescFilial); }
void TFrmGeraArqQuelta::cmbFilialCompraEnter() { AbrirListaSeVazia(edtFilialCompra, cmbFilialCompra); }

void TFrmGeraArqQuelta::edtFilialExit() {
    // Only leaving with Enter validates, so clicking elsewhere with a half-typed code raises no
    // warning.
    if (UltimaTecla == kEnter) Tratar([this] { ValidarFilialVenda(); });
}

void TFrmGeraArqQuelta::edtFilialCompraExit() {
    if (UltimaTecla == kEnter) Tratar([this] { ValidarFilialCompra(); });
}

bool TFrmGeraArqQuelta::ValidarFilialVenda() {
    return ValidarFilial(edtFilial, cmbDescFilial, sdsFiliais, "Filial de venda não cadastrada.");
}

bool TFrmGeraArqQuelta::ValidarFilialCompra() {
    return ValidarFilial(edtFilialCompra, cmbFilialCompra, sdsFiliaisCompra,
                         "Filial de compra não cadastrada.");
}

// ---------------------------------------------------------------------------------------------------------
// Selection lists

void TFrmGeraArqQuelta::AbrirNaConexao(TConjuntoDados& dados, fb::TSQLConnection* conexao) {
    // A null conexao opens a connection of its own, held by propria until return. The dataset is
    // detached on success and on failure alike, so it never keeps a pointer to a connection that
    // closes; the rows it read stay.
    std::unique_ptr<fb::TSQLConnection> propria;
    if (conexao == nullptr) conexao = (propria = dep_.conexao()).get();
    dados.DefinirConexao(conexao);
    try {
        dados.Abrir();
    } catch (...) {
        dados.DefinirConexao(nullptr);
        throw;
    }
    dados.DefinirConexao(nullptr);
}

void TFrmGeraArqQuelta::CarregarFornecedores(fb::TSQLConnection* conexao) {
    // Cleared before the load, so a failing load leaves the list empty.
    chkFornec->clear();
    ComClasse([&] {
        qryFornece->Fechar();
        // Option 0 of rdgOrdem orders by code; any other option, or none, orders by name.
        qryFornece->DefinirOrdenacao(rdgOrdem->ItemIndex() == 0 ? "CODFORNEC" : "NOME");
        AbrirNaConexao(*qryFornece, conexao);
        // Rows are ticked from the saved supplier codes, entry by entry.
        if (qryFornece->Ativo() && !qryFornece->Tabela().Vazia())
            PreencherLista(chkFornec, MontarItensSelecao(qryFornece->Tabela(), "CODFORNEC", "NOME",
                                                         Config.CodFornecedor));
    });
}

void TFrmGeraArqQuelta::CarregarGrupos(fb::TSQLConnection* conexao) {
    // Loaded like the supplier list, in the query's own order, and ticked from the saved group
    // codes.
    chkGrupos->clear();
    ComClasse([&] {
        qryGrupos->Fechar();
        AbrirNaConexao(*qryGrupos, conexao);
        if (qryGrupos->Ativo() && !qryGrupos->Tabela().Vazia())
            PreencherLista(chkGrupos, MontarItensSelecao(qryGrupos->Tabela(), "CODGRUPO", "DESCRICAO",
                                                         Config.CodGrupos));
    });
}

// ---------------------------------------------------------------------------------------------------------
// Manual generation

void TFrmGeraArqQuelta::btnGerarArquivosClick() {
    // One run at a time: the button stays disabled while one works, and a call that still arrives is refused.
    if (Gerando()) return;
    Tratar([this] {
        // Reloads the saved settings, and the edit fields with them. The run then uses what is on
        // disk, not unsaved edits.
        CarregarParametros();
        if (!Config.Configurado) {
            Avisar("Faça a configuração dos arquivos da Quelta.");
            FocarSePossivel(edtCaminho);
            return;
        }
        // Empty dates become today's date before they are read below.
        ValidarDataInicial();
        ValidarDataFinal();
        if (!ArquivoSelecionado()) {
            Avisar("Informe os arquivos que deverão ser gerados.");
            FocarSePossivel(chkCadProd);
            return;
        }
        // The ticked kinds are copied into Config before IniciarGeracao builds the run's context
        // from it.
        CopiarArquivosSelecionados();
        IniciarGeracao(StrToDate(TextoMascara(edtDataIni)), StrToDate(TextoMascara(edtDataFim)));
    });
}

void TFrmGeraArqQuelta::IniciarGeracao(TDateTime dataIni, TDateTime dataFim) {
    // The context gets Config, the program name recorded for the run, the settings folder and the
    // connection factory. The run opens its own connection, so the window's lists are not shared
    // with it.
    auto contexto = TFuncoesQuelta::ContextoDoPrograma(Config, "GeradorArquivosQuelta_Desktop",
                                                       dep_.pastaConfiguracao, dep_.conexao);
    // The progress object is kept by the window only when the start is accepted; a refused start
    // drops it with the context.
    auto progresso = std::make_unique<TProgressoJanela>(barra, painelStatus_);
    contexto->Progresso = progresso.get();
    if (!geracao_->Iniciar(std::move(contexto), dataIni, dataFim)) return;
    progresso_ = std::move(progresso);
    // The run's first update is queued behind these.
    barra->setRange(0, 1);
    barra->setValue(0);
    // TerminarGeracao enables the button again, on every kind of end.
    btnGerarArquivos->setEnabled(false);
}

void TFrmGeraArqQuelta::TerminarGeracao(const TGeracaoManual::TFim& fim) {
    btnGerarArquivos->setEnabled(true);
    // The run has its record now; a page not in view is read when it is shown.
    if (tbsQuelta->currentWidget() == Historico) AtualizarHistorico();
    // A run whose record could not be written says why under its own message.
    const std::string& avisoHistorico = fim.contexto.AvisoHistorico;
    const auto comAviso = [&](std::string texto) {
        return avisoHistorico.empty() ? texto : texto + "\r\r" + avisoHistorico;
    };
    // A cancelled run shows its message in the status panel, and a box only for a history notice.
    // Any other error shows its message in an error box, followed by the history notice when there
    // is one.
    if (fim.erro) {
        try {
            std::rethrow_exception(fim.erro);
        } catch (const ECancelado& erro) {
            painelStatus_->setText(QString::fromStdString(erro.Message()));
            if (!avisoHistorico.empty()) dep_.dialogos->Mensagem(TIcone::Aviso, avisoHistorico);
        } catch (const Exception& erro) {
            dep_.dialogos->Mensagem(TIcone::Erro, comAviso(erro.Message()));
        } catch (const std::exception& erro) {
            dep_.dialogos->Mensagem(TIcone::Erro, comAviso(erro.what()));
        }
        return;
    }
    // A run that returned false without raising only gets its button back.
    if (fim.gerado) {
        // The run's last updates still queued would empty the gauge: it stays full after a success.
        progresso_->Desligar();
        painelStatus_->clear();
        barra->setRange(0, 1);
        barra->setValue(1);
        const TResumoGeracao resumo = ResumoGeracao(fim.contexto.Arquivos);
        // An information box only when at least one file was made and the history was written;
        // otherwise the summary comes as a warning. The dates are then cleared and every kind is
        // ticked again for the next run.
        dep_.dialogos->Mensagem(resumo.gerouArquivo && avisoHistorico.empty() ? TIcone::Informacao : TIcone::Aviso,
                                comAviso(resumo.texto));
        edtDataIni->clear();
        edtDataFim->clear();
        MarcarArquivos(true);
    }
}

void TFrmGeraArqQuelta::AtualizarHistorico() {
    // The tray follows the page's latest notice: the warning icon and a tooltip while there is
    // one, the program's icon when there is none.
    Historico->Atualizar(Config.HoraGeracao);
    const TAvisoRecente& aviso = Historico->Aviso();
    const QString titulo = QString::fromUtf8(kTituloAplicacao);
    if (aviso.texto.empty()) {
        trayQuelta->setIcon(IconePrograma());
        trayQuelta->setToolTip(titulo);
        return;
    }
    const QString texto = QString::fromStdString(aviso.texto);
    trayQuelta->setIcon(style()->standardIcon(QStyle::SP_MessageBoxWarning));
    trayQuelta->setToolTip(titulo + "\n" + texto);
    // Each notice is announced once. Reading the page again with the same Id only refreshes the
    // icon and tooltip.
    if (aviso.Id == avisoNotificado_) return;
    avisoNotificado_ = aviso.Id;
    dep_.notificar(texto);
}

// Reports the end of a run in progress now, instead of when the event loop takes it.
void TFrmGeraArqQuelta::AguardarGeracao() { geracao_->Aguardar(); }

// True when nothing runs, or when the operator agrees to cancel. Cancelar waits for the run, and
// TerminarGeracao has shown its end before this returns. "No" gives false and leaves the run
// working.
bool TFrmGeraArqQuelta::LiberarGeracao() {
    if (!Gerando()) return true;
    if (!dep_.dialogos->Perguntar("Uma geração está em andamento. Deseja cancelá-la?")) return false;
    geracao_->Cancelar();
    return true;
}

bool TFrmGeraArqQuelta::ValidarDataInicial() {
    if (TextoMascara(edtDataIni) == kMascaraDataVazia) {
        edtDataIni->setText(Q(DateToStr(Date())));
        return true;
    }
    TCampoDataMascara ini(edtDataIni), fim(edtDataFim);
    // The fifth argument tells TFuncoes::ValidarPeriodo which field is being checked: "Ini" here,
    // "Fim" in ValidarDataFinal.
    return TFuncoes::ValidarPeriodo(ini, fim, "Data Inicial", "Data Final", "Ini", true, 2000, true);
}

bool TFrmGeraArqQuelta::ValidarDataFinal() {
    if (TextoMascara(edtDataFim) == kMascaraDataVazia) {
        edtDataFim->setText(Q(DateToStr(Date())));
        return true;
    }
    TCampoDataMascara ini(edtDataIni), fim(edtDataFim);
    return TFuncoes::ValidarPeriodo(ini, fim, "Data Inicial", "Data Final", "Fim", true, 2000, true);
}

void TFrmGeraArqQuelta::edtDataIniExit() {
    if (UltimaTecla == kEnter) Tratar([this] { ValidarDataInicial(); });
}

void TFrmGeraArqQuelta::edtDataFimExit() {
    if (UltimaTecla == kEnter) Tratar([this] { ValidarDataFinal(); });
}

void TFrmGeraArqQuelta::MarcarArquivos(bool marcar) {
    for (const auto& [caixa, tipo] : caixasTipos_) caixa->setChecked(marcar);
}

bool TFrmGeraArqQuelta::ArquivoSelecionado() const {
    for (const auto& [caixa, tipo] : caixasTipos_)
        if (caixa->isChecked()) return true;
    return false;
}

void TFrmGeraArqQuelta::CopiarArquivosSelecionados() {
    // Each kind holds a pointer to its member of TConfig, so the box's state lands in that kind's
    // own flag.
    for (const auto& [caixa, tipo] : caixasTipos_) Config.*tipo->Selecionado = caixa->isChecked();
}

void TFrmGeraArqQuelta::btnLimparClick() {
    edtDataIni->clear();
    edtDataFim->clear();
    MarcarArquivos(true);
    // The master box is ticked to match the kinds just ticked.
    chkMarcaTodos->setChecked(true);
}

void TFrmGeraArqQuelta::chkMarcaTodosClick() { MarcarArquivos(chkMarcaTodos->isChecked()); }

// ---------------------------------------------------------------------------------------------------------
// Connection test

void TFrmGeraArqQuelta::btnTestarConexaoClick() {
    // Errors from the test do not leave through std::exception: they become teste.Erro, so the
    // wait cursor is always restored before the message.
    if (!dep_.testarConexao) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TTesteConexao teste;
    try {
        teste = dep_.testarConexao();
    } catch (const std::exception& erro) {
        teste.Erro = erro.what();
    }
    QApplication::restoreOverrideCursor();
    // Information when the test connected, an error box otherwise, with the description the test
    // gives either way.
    dep_.dialogos->Mensagem(teste.Conectou ? TIcone::Informacao : TIcone::Erro, TrimRight(teste.Descricao()));
}

// ---------------------------------------------------------------------------------------------------------
// Tray and the end of the program

void TFrmGeraArqQuelta::changeEvent(QEvent* evento) {
    QWidget::changeEvent(evento);
    // Only a change into the minimised state hides the window to the tray.
    if (evento->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized))
        ApplicationEvents1Minimize();
}

void TFrmGeraArqQuelta::ApplicationEvents1Minimize() {
    // Without a tray to come back from, the window stays an ordinary minimised window.
    if (!dep_.bandejaDisponivel()) return;
    // Hiding is deferred to the event loop, after Qt has finished handling the state change.
    QTimer::singleShot(0, this, [this] { hide(); });
}

void TFrmGeraArqQuelta::ApplicationEvents1Restore() {
    // showNormal clears the minimised state that hid the window. raise and activateWindow bring it
    // in front with the focus.
    showNormal();
    raise();
    activateWindow();
}

void TFrmGeraArqQuelta::FechaAppClick() {
    // Ends only the desktop program; the service keeps its state, apart from what AoEncerrar may
    // start.
    if (!LiberarGeracao()) return;
    Informar("Essa opção só encerra a aplicação desktop. Não vai ser feita nenhuma alteração no serviço.");
    // Run before quitting, so the service stopped for an unsaved edit starts again even if no
    // close event follows.
    AoEncerrar();
    dep_.encerrarAplicacao();
}

void TFrmGeraArqQuelta::closeEvent(QCloseEvent* evento) {
    // Ignoring the event keeps the window open while the run goes on.
    if (!LiberarGeracao()) {
        evento->ignore();
        return;
    }
    AoEncerrar();
    QWidget::closeEvent(evento);
}

void TFrmGeraArqQuelta::AoEncerrar() {
    // Runs at most once per window. An instance that found another one running never acts here.
    if (encerrado_ || terminoPedido_) return;
    encerrado_ = true;
    // Leaving in edit mode saves nothing; the service the window stopped for the edit runs again with the
    // settings it had.
    if (modoEdicao_ && servicoParadoPelaJanela_) {
        servicoParadoPelaJanela_ = false;
        dep_.servico->IniciarServico("", kNomeServico);
    }
}

// ---------------------------------------------------------------------------------------------------------
// Messages

void TFrmGeraArqQuelta::Informar(const std::string& texto) {
    dep_.dialogos->Mensagem(TIcone::Informacao, texto);
}

void TFrmGeraArqQuelta::Avisar(const std::string& texto) { dep_.dialogos->Mensagem(TIcone::Aviso, texto); }

void TFrmGeraArqQuelta::FocarSePossivel(QWidget* controle) {
    // A disabled or hidden control is left without the focus.
    if (controle->isEnabled() && controle->isVisible()) controle->setFocus();
}

// Shows the message of the project's Exception or of any std::exception in an error box, and the
// handler returns normally. Nothing else is caught here.
void TFrmGeraArqQuelta::Tratar(const std::function<void()>& corpo) {
    try {
        corpo();
    } catch (const Exception& erro) {
        dep_.dialogos->Mensagem(TIcone::Erro, erro.Message());
    } catch (const std::exception& erro) {
        dep_.dialogos->Mensagem(TIcone::Erro, erro.what());
    }
}
