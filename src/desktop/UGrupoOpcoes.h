// TGrupoOpcoes: a radio group, a titled box of mutually exclusive options laid out in columns, with the index
// of the selected option.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QStringList>

class QRadioButton;

class TGrupoOpcoes : public QGroupBox {
public:
    TGrupoOpcoes(const QString& nome, const QString& titulo, const QStringList& itens, int colunas,
                 QWidget* pai);

    int ItemIndex() const;              // -1 when none is selected
    void DefinirItemIndex(int indice);  // -1 selects none
    QRadioButton* Item(int indice) const;
    // Emits idClicked(index) when the operator picks an option.
    QButtonGroup* Grupo() const { return grupo_; }

private:
    QButtonGroup* grupo_;
};
