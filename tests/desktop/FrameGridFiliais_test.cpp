/*
 * Qt tests of the branch-selection frame: each case starts from the standard rows, opens a new
 * frame on the shared test database with one branch code to mark, then drives it with real mouse
 * clicks or direct slot calls and reads back the frame's table. Marcas joins the MARCADOR column
 * into one string, "S" for a marked row and "N" for an unmarked one, in table order. cleanup
 * destroys the frame before the next init rewrites the rows.
 */
#include "desktop/FrameGridFiliais.h"

#include <QCheckBox>
#include <QTableView>
#include <QTest>

#include "ApoioDesktop.h"
#include "platform/Excecoes.h"

namespace {

// Gives, for example, "SNS" for three rows with the first and third marked, and "" for an empty
// table.
QString Marcas(TFrmGridFiliais& frame) {
    QString marcas;
    const auto& tabela = frame.Dados().Tabela();
    for (int i = 0; i < tabela.Quantidade(); ++i)
        marcas += QString::fromStdString(tabela.Valor(i, "MARCADOR"));
    return marcas;
}

// A double click on row `linha`, as the operator gives it.
void DuploClique(TFrmGridFiliais& frame, int linha) {
    QTableView* grade = frame.grdFiliais;
    // Aims at column 2, the visible code-name column; column 1 is hidden, as carrega checks.
    const QRect area = grade->visualRect(grade->model()->index(linha, 2));
    // Both clicks go to the viewport, which is where a table view receives its mouse events, at
    // the centre of the cell.
    QTest::mouseClick(grade->viewport(), Qt::LeftButton, {}, area.center());
    QTest::mouseDClick(grade->viewport(), Qt::LeftButton, {}, area.center());
}

}  // namespace

class TesteFrameGridFiliais : public QObject {
    Q_OBJECT

    std::unique_ptr<TFrmGridFiliais> frame_;

    void Abrir(const std::string& codigo) {
        frame_ = std::make_unique<TFrmGridFiliais>(nullptr);
        frame_->resize(377, 200);
        // Loads the branches with `codigo` marked, through the shared test database's connection.
        frame_->createFrame(&TBancoDesktop::Instancia().Banco().Conexao(), codigo);
        frame_->show();
        // Clicks only land on cells once the window is exposed.
        QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    }

private slots:
    // Each case starts from the three standard branches, 01, 02 and 03, plus whatever it inserts.
    void init() { TBancoDesktop::Instancia().DadosPadrao(); }
    void cleanup() { frame_.reset(); }

    // Every branch in code order, the given one marked, shown as code-name cut to 35 characters.
    void carrega() {
        // Adds one name longer than the 35-character cut and one with a doubled quote, SQL's
        // escape for O'BRIEN, making five branches.
        TBancoDesktop::Instancia().Banco().Executar(
            "INSERT INTO Filiais (Codempresa, Nomeempresa) VALUES ('04', "
            "'FILIAL COM UM NOME BEM MAIS COMPRIDO QUE O CAMPO');"
            "INSERT INTO Filiais (Codempresa, Nomeempresa) VALUES ('05', 'O''BRIEN');");
        Abrir("02");
        const auto& tabela = frame_->Dados().Tabela();
        QCOMPARE(tabela.Quantidade(), 5);
        // With "02" given, only the second row in code order (01, 02, 03, 04, 05) is marked.
        QCOMPARE(Marcas(*frame_), QString("NSNNN"));
        const auto valor = [&](int linha, const char* campo) {
            return QString::fromStdString(tabela.Valor(linha, campo));
        };
        QCOMPARE(valor(0, "CODEMPRESA"), QString("01"));
        QCOMPARE(valor(0, "EMPRESA"), QString("01-LOJA CENTRO"));
        // "04-" plus the first 32 characters of the name fill exactly 35 characters.
        QCOMPARE(valor(3, "EMPRESA"), QString("04-FILIAL COM UM NOME BEM MAIS COMP"));
        // Shown converted from WIN1252.
        QCOMPARE(frame_->grdFiliais->model()->index(2, 2).data().toString(), QString("03-DEPÓSITO SUL"));
        QVERIFY(frame_->grdFiliais->isColumnHidden(1));
        QCOMPARE(frame_->LinhaAtual(), 0);
        QVERIFY(!frame_->chkTodasFiliais->isChecked());

        // A code with a quote in it is written as a text constant, not cut into the statement.
        Abrir("0'");
        // "0'" matches no branch, so nothing is marked, and the quote raises no SQL error.
        QCOMPARE(Marcas(*frame_), QString("NNNNN"));
    }

    void semFiliais() {
        TBancoDesktop::Instancia().Banco().Executar("DELETE FROM Filiais");
        Abrir("");
        QCOMPARE(frame_->Dados().Tabela().Quantidade(), 0);
        // With no rows the current row is -1; the slot call and the checkbox click that follow
        // must neither raise nor add rows.
        QCOMPARE(frame_->LinhaAtual(), -1);
        frame_->grdFiliaisDblClick();
        frame_->chkTodasFiliais->click();
        QCOMPARE(frame_->Dados().Tabela().Quantidade(), 0);
    }

    void duploCliqueETodas() {
        Abrir("");
        DuploClique(*frame_, 0);
        QCOMPARE(Marcas(*frame_), QString("SNN"));
        DuploClique(*frame_, 2);
        QCOMPARE(Marcas(*frame_), QString("SNS"));
        QVERIFY(!frame_->chkTodasFiliais->isChecked());
        // The only unmarked one completes the set: "Todas" gets checked, nothing else changes.
        DuploClique(*frame_, 1);
        QCOMPARE(Marcas(*frame_), QString("SSS"));
        QVERIFY(frame_->chkTodasFiliais->isChecked());
        // Unmarking one unchecks "Todas" and leaves the others marked.
        DuploClique(*frame_, 1);
        QCOMPARE(Marcas(*frame_), QString("SNS"));
        QVERIFY(!frame_->chkTodasFiliais->isChecked());

        // Checking "Todas" marks every row and moves the current row to the first; the second
        // click clears every mark.
        QTest::mouseClick(frame_->chkTodasFiliais, Qt::LeftButton);
        QVERIFY(frame_->chkTodasFiliais->isChecked());
        QCOMPARE(Marcas(*frame_), QString("SSS"));
        QCOMPARE(frame_->LinhaAtual(), 0);
        QTest::mouseClick(frame_->chkTodasFiliais, Qt::LeftButton);
        QCOMPARE(Marcas(*frame_), QString("NNN"));
    }

    // Disabled (view mode), the grid and "Todas" take no clicks.
    void desabilitado() {
        Abrir("01");
        // Disabling both stands for view mode; the marks stay as loaded, "SNN" for "01".
        frame_->grdFiliais->setEnabled(false);
        frame_->chkTodasFiliais->setEnabled(false);
        DuploClique(*frame_, 1);
        QTest::mouseClick(frame_->chkTodasFiliais, Qt::LeftButton);
        QCOMPARE(Marcas(*frame_), QString("SNN"));
    }

    void erroDeBanco() {
        frame_ = std::make_unique<TFrmGridFiliais>(nullptr);
        // A null connection makes createFrame raise EDatabaseError and leaves the grid with no
        // rows.
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, frame_->createFrame(nullptr, ""));
        QCOMPARE(frame_->grdFiliais->model()->rowCount(), 0);
    }
};

QTEST_MAIN(TesteFrameGridFiliais)
#include "FrameGridFiliais_test.moc"
