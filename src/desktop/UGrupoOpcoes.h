// TGrupoOpcoes: a radio group, a titled box of mutually exclusive options laid out in columns, with the index
// of the selected option. A Designer form sets its options and selection through the properties "itens" and
// "itemIndex" (setItens, setItemIndex).
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QGridLayout;
class QRadioButton;

class TGrupoOpcoes : public QGroupBox {
public:
    explicit TGrupoOpcoes(QWidget* pai = nullptr);
    TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, int colunas,
                 QWidget* pai);

    // Replaces the options by `itens`, in `colunas` columns filled top to bottom; none is selected.
    void DefinirItens(const QStringList& itens, int colunas = 2);
    void setItens(const QStringList& itens) { DefinirItens(itens); }
    void setItemIndex(int indice) { DefinirItemIndex(indice); }

    int ItemIndex() const;              // -1 when none is selected
    void DefinirItemIndex(int indice);  // -1 selects none
    QRadioButton* Item(int indice) const;
    // Emits idClicked(index) when the operator picks an option.
    QButtonGroup* Grupo() const { return grupo_; }

private:
    QButtonGroup* grupo_;
    QGridLayout* grade_;
};
