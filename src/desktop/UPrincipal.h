// TFrmGeraArqQuelta: the desktop program's one window. Its upper group edits the settings the generator
// service works from, stopping the service before an edit and starting it again after the save; its lower
// group generates the export files by hand for a typed period (TGeracaoManual runs them on a thread of their
// own) and lists what each run wrote; the page "Histórico" (TPaginaHistorico) shows the latest runs of every
// program, the next automatic run and the service's state, read when it is shown and after each run while in
// view; a tray icon keeps the program reachable while the window is hidden, and shows a warning (icon, tooltip and one
// notification per run) while the newest automatic run the page read has files that look wrong.
#pragma once

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/UConexao.h"
#include "desktop/UControleServico.h"
#include "desktop/UDialogos.h"
#include "desktop/UExecutorArquivo.h"
#include "desktop/UGeracaoManual.h"
#include "desktop/UPaginaHistorico.h"
#include "desktop/UVerificacaoOk.h"
#include "engine/Progresso.h"
#include "engine/UConfig.h"
#include "engine/UContextoExecucao.h"
#include "platform/DataHora.h"
#include "platform/Firebird.h"
#include "ui_UPrincipal.h"  // generated from UPrincipal.ui

class QAction;
class QLabel;
class QMenu;
class QSystemTrayIcon;
class TConjuntoDados;
class TInstanciaUnica;
class TProgressoJanela;
struct TTipoArquivo;

// The title that marks a running desktop program (one instance only).
inline constexpr const char* kTituloAplicacao = "Gerador Arquivos Quelta";

// Everything the window reaches outside itself. An empty member takes the program's real one, so the program
// passes nothing and tests replace what they need.
struct TDependenciasJanela {
    // One export run in the context the window made for it; called on the run's own thread.
    using Gerador = TGeracaoManual::Gerador;

    std::unique_ptr<IDialogos> dialogos;           // message boxes, questions and the folder chooser
    std::unique_ptr<IControleServico> servico;     // the platform's service control
    std::unique_ptr<IExecutorArquivo> executor;    // starts the script when the service is not installed
    // The program's folder: ConfigQuelta.ini, the ERP's connection files and the history ("" = the
    // executable's folder).
    std::string pastaConfiguracao;
    // Opens a connection for one task (filling the lists, saving the settings, a manual run), which closes it
    // when done: between tasks the window holds no connection, so that the service and the command line can
    // open a local database file. TConexao::Fabrica of the connection files in pastaConfiguracao.
    TContextoExecucao::FabricaConexao conexao;
    Gerador gerar;                                 // TFuncoesQuelta::GerarArquivos
    QString pastaInstancia;                        // where the single-instance mark lies: the temp folder
    QString pastaPrograma;                         // the executable's folder (for the script)
    std::function<void()> encerrarAplicacao;       // asks the application to end: QCoreApplication::quit
    std::function<bool()> bandejaDisponivel;       // whether the desktop shows tray icons
    std::function<void(const QString&)> notificar;  // a warning notification of the tray icon (showMessage)
    // The runs the page "Histórico" lists (HistoricoDaPasta). Empty: the program keeps no history, and
    // the page says so.
    TPaginaHistorico::Fonte historico;
    // Searches the connection's parameters and connects on its own ("Testar conexão"). Empty: the button is
    // disabled.
    std::function<TTesteConexao()> testarConexao;
    // Only searches the connection's parameters: the places looked at, under a start-up connection error.
    // Empty: the error is shown alone.
    std::function<TTesteConexao()> procurarParametros;
};

// The controls come from the Designer form UPrincipal.ui, under the names the settings and tests refer to;
// this class adds what they do.
class TFrmGeraArqQuelta : public QWidget, public Ui::TFrmGeraArqQuelta, private IEntradasOk {
public:
    // Builds the controls and runs the creation steps: the single-instance check (a second instance shows
    // its warning, asks the application to end and does nothing more: see TerminoPedido), the title, the
    // loading of lists and settings (an error is shown and ends the loading where it happened), view mode.
    explicit TFrmGeraArqQuelta(TDependenciasJanela dependencias = {}, QWidget* pai = nullptr);
    ~TFrmGeraArqQuelta() override;

    // True when another instance was running: the window must not be shown and the program ends.
    bool TerminoPedido() const { return terminoPedido_; }
    // The settings as last read: at the start, after a save and by CarregarParametros (with the file-kind
    // flags of the last generation).
    const TConfig& Configuracao() const { return Config; }
    bool ModoEdicao() const { return modoEdicao_; }
    // True while a run started with "&Gerar" works on its thread.
    bool Gerando() const { return geracao_->Gerando(); }
    // Waits until the run in progress (if any) has ended and shows its outcome.
    void AguardarGeracao();
    QLabel* PainelStatus() const { return painelStatus_; }  // the first panel of barraStatus

    // Settings editing.
    void btnAlterarClick();
    void btnOkClick();
    void btnCaminhoClick();
    void edtHoraExit();
    void edtFilialChange();
    void edtFilialExit();
    void cmbDescFilialClick();
    void cmbDescFilialEnter();
    void edtFilialCompraChange();
    void edtFilialCompraExit();
    void cmbFilialCompraClick();
    void cmbFilialCompraEnter();
    void HabilitarEdicao(bool habilitar);
    void CarregarParametros();
    bool GravarParametros();
    bool ValidarFilialVenda() override;
    bool ValidarFilialCompra() override;
    bool FornecedorSelecionado() const override;

    // Manual generation and tray.
    void btnGerarArquivosClick();
    void btnLimparClick();
    void chkMarcaTodosClick();
    void edtDataIniExit();
    void edtDataFimExit();
    void MarcarArquivos(bool marcar);
    bool ArquivoSelecionado() const;
    void CopiarArquivosSelecionados();
    bool ValidarDataInicial();
    bool ValidarDataFinal();
    void ApplicationEvents1Minimize();
    void ApplicationEvents1Restore();
    void FechaAppClick();

    // Selection lists.
    // Reads `dados` on `conexao`, or on a connection opened for it and closed after; `dados` keeps no
    // connection.
    void AbrirNaConexao(TConjuntoDados& dados, fb::TSQLConnection* conexao);
    // Fill the lists on `conexao`, or on a connection of their own when it is null.
    void CarregarFornecedores(fb::TSQLConnection* conexao = nullptr);
    void CarregarGrupos(fb::TSQLConnection* conexao = nullptr);

    // "Testar conexão": the test's description, in an information box when it connected, else an error box.
    void btnTestarConexaoClick();

    // The components without a place on screen.
    QSystemTrayIcon* trayQuelta;
    QMenu* menu;
    QAction* ExibeApp;
    QAction* FechaApp;
    TConjuntoDados* qryFornece;
    TConjuntoDados* qryGrupos;
    TConjuntoDados* sdsFiliais;
    TConjuntoDados* sdsFiliaisCompra;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;

private:
    void CriarControles();
    void Conectar();
    void CriarBandeja();
    void FormCreate();
    void CarregarJanela();
    // Config becomes the settings file as it is now.
    void LerConfiguracaoGravada();
    void FormKeyDown(int tecla);
    bool edtFilialKeyPress(QKeyEvent* evento);
    bool ValidarFilial(QLineEdit* campo, QComboBox* combo, TConjuntoDados* filiais, const char* mensagem);
    void DefinirFilialNoCombo(QLineEdit* campo, QComboBox* combo);
    void EscolherFilialNoCombo(QLineEdit* campo, QComboBox* combo);
    void AbrirListaSeVazia(QLineEdit* campo, QComboBox* combo);
    void MostrarRecusa(const TRecusaOk& recusa);
    // The installed service writes only where its unit lets it: the saved export folder (a relative one
    // resolved as the runs resolve it) goes into the unit before the service starts again, so a new folder
    // never fails its runs. A failure is shown as a warning (the service still starts).
    void LiberarPastaParaServico();
    void AoEncerrar();
    // Starts a run of "&Gerar" through geracao_ with the settings as they are now, the gauge emptied and the
    // button disabled until the run ends.
    void IniciarGeracao(TDateTime dataIni, TDateTime dataFim);
    // A run's end, as geracao_ reports it: the button usable again and the run's outcome shown.
    void TerminarGeracao(const TGeracaoManual::TFim& fim);
    // Before an action that must not overlap a run: true when no run works, or when the operator chose to
    // cancel it ("Uma geração está em andamento. Deseja cancelá-la?") and it has ended.
    bool LiberarGeracao();
    void Informar(const std::string& texto);
    void Avisar(const std::string& texto);
    // Reads the page "Histórico" again and puts the tray icon in the warning state of its newest automatic run
    // (TPaginaHistorico::Aviso), notifying once per run; without one, the icon and tooltip are the program's.
    void AtualizarHistorico();
    static void FocarSePossivel(QWidget* controle);
    // Runs an event handler's body; an error that reaches it is shown in the error dialog.
    void Tratar(const std::function<void()>& corpo);

    std::string TextoCaminho() const override;
    std::string TextoFilial() const override;

    TDependenciasJanela dep_;
    // The display of the latest run, which the run uses until it ends (declared before geracao_, so that a
    // run still working at the end is waited for before it goes).
    std::unique_ptr<TProgressoJanela> progresso_;
    std::unique_ptr<TGeracaoManual> geracao_;
    // Each file-kind box with the kind it stands for (its caption and its settings flag).
    std::vector<std::pair<QCheckBox*, const TTipoArquivo*>> caixasTipos_;
    std::unique_ptr<TInstanciaUnica> instancia_;
    QLabel* painelStatus_ = nullptr;

    uint16_t UltimaTecla = 0;
    TConfig Config;
    bool terminoPedido_ = false;
    bool modoEdicao_ = false;
    bool servicoParadoPelaJanela_ = false;
    bool encerrado_ = false;
    bool centralizada_ = false;
    std::int64_t avisoNotificado_ = 0;  // the run whose flagged files the tray last notified
};
