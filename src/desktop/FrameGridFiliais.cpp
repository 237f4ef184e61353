/*
 * Builds the branch grid. A TConjuntoDados holds the rows read from Filiais, TModeloFiliais shows
 * them in the QTableView, and a TDelegadoMarcador draws column MARCADOR with the pixmaps in
 * Imagem. createFrame must come first: it attaches the connection and loads the rows, and until
 * then the model reports no rows. Marks are changed directly in the in-memory table by
 * MarcarRegistro and MarcarTodos. Because the row count does not change, the model is only
 * repainted afterwards, not reset.
 */
#include "desktop/FrameGridFiliais.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

#include "desktop/UImagens.h"
#include "desktop/UProcedimentosGrid.h"
#include "platform/Texto.h"

namespace {

// data() looks fields up by name through this array, so its order must match the three column
// indices below.
const char* const kColunas[] = {"MARCADOR", "CODEMPRESA", "EMPRESA"};
constexpr int kColunaMarcador = 0;
constexpr int kColunaCodigo = 1;
constexpr int kColunaEmpresa = 2;

// The grid's view of the frame's rows; database text is shown converted from WIN1252.
class TModeloFiliais : public QAbstractTableModel {
public:
    TModeloFiliais(TConjuntoDados& dados, QObject* pai) : QAbstractTableModel(pai), dados_(dados) {}

    int rowCount(const QModelIndex& pai = {}) const override {
        // A closed dataset shows no rows at all.
        return pai.isValid() || !dados_.Ativo() ? 0 : dados_.Tabela().Quantidade();
    }
    int columnCount(const QModelIndex& pai = {}) const override { return pai.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& indice, int papel) const override {
        if (!indice.isValid() || papel != Qt::DisplayRole) return {};
        const std::string& valor = dados_.Tabela().Valor(indice.row(), kColunas[indice.column()]);
        // Every cell is shown as text. The marker's "S"/"N" is drawn by the delegate.
        return QString::fromStdString(Win1252ParaUtf8(valor));
    }
    // A reset makes the view ask rowCount again. It is needed after each reopen, because the
    // number of rows may have changed.
    void Recarregar() {
        beginResetModel();
        endResetModel();
    }
    void Repintar() {
        // One dataChanged covers the whole grid, for example index(0,0) to index(4,2) with 5 rows.
        // With no reset, the current row and the selection survive.
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }

private:
    TConjuntoDados& dados_;
};

std::string EntreAspasSimples(const std::string& texto) {
    return TextoSql(texto);
}

}  // namespace

TFrmGridFiliais::TFrmGridFiliais(QWidget* pai) : QFrame(pai) {
    setObjectName(QStringLiteral("TFrmGridFiliais"));
    lblFilial = new QLabel(QStringLiteral("Filiais"), this);
    lblFilial->setObjectName(QStringLiteral("lblFilial"));
    QFont negrito = lblFilial->font();
    negrito.setBold(true);
    lblFilial->setFont(negrito);

    grdFiliais = new QTableView(this);
    grdFiliais->setObjectName(QStringLiteral("grdFiliais"));
    chkTodasFiliais = new QCheckBox(QStringLiteral("Todas"), this);
    chkTodasFiliais->setObjectName(QStringLiteral("chkTodasFiliais"));
    // RightToLeft puts the box to the right of its text. NoFocus leaves the keyboard focus on the
    // grid.
    chkTodasFiliais->setLayoutDirection(Qt::RightToLeft);
    chkTodasFiliais->setFocusPolicy(Qt::NoFocus);

    Imagem = {CaixaDesmarcada(), CaixaMarcada()};
    qryFiliais = new TConjuntoDados(QStringLiteral("qryFiliais"), this);
    // Values longer than these sizes are cut when read: MARCADOR 1, CODEMPRESA 2, EMPRESA 35
    // bytes. A code of three characters would therefore arrive as its first two.
    qryFiliais->DefinirTamanho("MARCADOR", 1);
    qryFiliais->DefinirTamanho("CODEMPRESA", 2);
    qryFiliais->DefinirTamanho("EMPRESA", 35);

    auto* modelo = new TModeloFiliais(*qryFiliais, this);
    dtsfiliais = modelo;
    grdFiliais->setModel(modelo);
    grdFiliais->setItemDelegate(new TDelegadoMarcador(Imagem, kColunaMarcador, grdFiliais));
    grdFiliais->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdFiliais->setSelectionMode(QAbstractItemView::SingleSelection);
    // With no edit triggers, marks change only through the double click and the "Todas" box.
    grdFiliais->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdFiliais->setShowGrid(true);
    grdFiliais->horizontalHeader()->hide();
    grdFiliais->verticalHeader()->hide();
    grdFiliais->verticalHeader()->setDefaultSectionSize(18);
    grdFiliais->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    grdFiliais->setColumnWidth(kColunaMarcador, 22);
    grdFiliais->setColumnWidth(kColunaEmpresa, 240);
    // The code stays in the model but is hidden, since EMPRESA already starts with it.
    grdFiliais->setColumnHidden(kColunaCodigo, true);

    auto* topo = new QHBoxLayout;
    topo->setContentsMargins(0, 0, 0, 0);
    topo->addWidget(lblFilial);
    topo->addStretch(1);
    topo->addWidget(chkTodasFiliais);
    auto* coluna = new QVBoxLayout(this);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(2);
    coluna->addLayout(topo);
    coluna->addWidget(grdFiliais, 1, Qt::AlignLeft);

    // Passing this as context disconnects the lambdas when the frame is destroyed.
    connect(grdFiliais, &QTableView::doubleClicked, this, [this] { grdFiliaisDblClick(); });
    connect(chkTodasFiliais, &QCheckBox::clicked, this, [this] { chkTodasFiliaisClick(); });
}

void TFrmGridFiliais::setRotulo(const QString& texto) { lblFilial->setText(texto); }

void TFrmGridFiliais::setLarguraGrade(int largura) { grdFiliais->setFixedWidth(largura); }

void TFrmGridFiliais::createFrame(fb::TSQLConnection* conexao, const std::string& codEmpresa) {
    AtribuirConexao(this, conexao);
    CarregarFiliais(codEmpresa);
}

void TFrmGridFiliais::CarregarFiliais(const std::string& codEmpresa) {
    // dtsfiliais is always the TModeloFiliais made in the constructor, which is what makes this
    // static_cast hold.
    auto* modelo = static_cast<TModeloFiliais*>(dtsfiliais);
    qryFiliais->Fechar();
    // MARCADOR is S only on the row whose Codempresa equals the given code. For example, code 01
    // with branch Matriz gives S, 01, 01-Matriz, and every other row gets N.
    qryFiliais->DefinirSQL("Select Iif((Codempresa = " + EntreAspasSimples(codEmpresa) + "),\"S\",\"N\")  " +
                           "       As Marcador, CodEmpresa, CodEmpresa||" + "'-'" +
                           "       || NomeEmpresa As Empresa                           " +
                           "  From Filiais Order By CodEmpresa                         ");
    try {
        qryFiliais->Abrir();
    } catch (...) {
        modelo->Recarregar();
        throw;
    }
    modelo->Recarregar();
    // Starts on the first row; does nothing when there are no rows.
    IrParaLinha(0);
}

void TFrmGridFiliais::Atualizar() { static_cast<TModeloFiliais*>(dtsfiliais)->Repintar(); }

int TFrmGridFiliais::LinhaAtual() const {
    const QModelIndex atual = grdFiliais->currentIndex();
    // With no current index, row 0 counts as current, or -1 when the grid has no rows.
    return atual.isValid() ? atual.row() : (dtsfiliais->rowCount() > 0 ? 0 : -1);
}

void TFrmGridFiliais::IrParaLinha(int linha) {
    // Out-of-range rows are ignored. The current index goes to the visible EMPRESA column because
    // CODEMPRESA is hidden.
    if (linha < 0 || linha >= dtsfiliais->rowCount()) return;
    grdFiliais->setCurrentIndex(dtsfiliais->index(linha, kColunaEmpresa));
    grdFiliais->selectRow(linha);
}

void TFrmGridFiliais::grdFiliaisDblClick() {
    const int linha = LinhaAtual();
    if (!qryFiliais->Ativo()) return;
    // When MarcarRegistro returns no value, the "Todas" box is left as it is.
    const auto todas = MarcarRegistro(qryFiliais->Tabela(), linha);
    if (todas) chkTodasFiliais->setChecked(*todas);
    Atualizar();
}

void TFrmGridFiliais::chkTodasFiliaisClick() {
    // On a closed or empty dataset the click leaves the rows alone, although the box itself has
    // already toggled.
    if (!qryFiliais->Ativo() || qryFiliais->Tabela().Vazia()) return;
    MarcarTodos(qryFiliais->Tabela(), chkTodasFiliais->isChecked());
    Atualizar();
    IrParaLinha(0);
}
