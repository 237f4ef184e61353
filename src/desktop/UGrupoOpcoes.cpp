/*
 * Builds the radio group. Each option is added to a QButtonGroup with its index as id, so the
 * index read and set is that id, and a grid lays the options out column by column.
 */
#include "desktop/UGrupoOpcoes.h"

#include <QGridLayout>
#include <QRadioButton>

TGrupoOpcoes::TGrupoOpcoes(QWidget* pai)
    : QGroupBox(pai), grupo_(new QButtonGroup(this)), grade_(new QGridLayout(this)) {
    // Tight margins and no vertical spacing keep the options close together inside the box.
    grade_->setContentsMargins(6, 2, 6, 2);
    grade_->setVerticalSpacing(0);
}

TGrupoOpcoes::TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, int colunas,
                           QWidget* pai)
    : TGrupoOpcoes(pai) {
    setObjectName(nome);
    setTitle(titulo);
    DefinirItens(itens, colunas);
}

void TGrupoOpcoes::DefinirItens(const QStringList& itens, int colunas) {
    // Deleting a button also takes it out of the group and the grid, so new options start from an
    // empty layout.
    for (QAbstractButton* botao : grupo_->buttons()) delete botao;
    // Rows per column, rounded up. For example, 5 items in 2 columns give 3 rows; item i goes to
    // row i % 3 and column i / 3, so items 0-2 fill the first column and 3-4 the second.
    const int linhas = (static_cast<int>(itens.size()) + colunas - 1) / colunas;
    for (int i = 0; i < itens.size(); ++i) {
        auto* botao = new QRadioButton(itens[i], this);
        grupo_->addButton(botao, i);
        grade_->addWidget(botao, i % linhas, i / linhas);
    }
}

// checkedId gives -1 when no option is checked.
int TGrupoOpcoes::ItemIndex() const { return grupo_->checkedId(); }

void TGrupoOpcoes::DefinirItemIndex(int indice) {
    // An index with no button clears the selection, as -1 does.
    if (indice >= 0 && grupo_->button(indice) != nullptr) {
        grupo_->button(indice)->setChecked(true);
        return;
    }
    // An exclusive group refuses to uncheck its last option; switch exclusivity off for that.
    grupo_->setExclusive(false);
    for (auto* botao : grupo_->buttons()) botao->setChecked(false);
    grupo_->setExclusive(true);
}

QRadioButton* TGrupoOpcoes::Item(int indice) const {
    return qobject_cast<QRadioButton*>(grupo_->button(indice));
}
