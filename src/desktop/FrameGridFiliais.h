// TFrmGridFiliais: the branch grid frame. Lists every branch in code order with a marker the operator toggles
// by double-clicking a row, and a box "Todas" that marks or unmarks them all.
#pragma once

#include <QFrame>
#include <QPixmap>
#include <string>
#include <vector>

#include "desktop/UConjuntoDados.h"
#include "platform/Firebird.h"

class QAbstractTableModel;
class QCheckBox;
class QLabel;
class QTableView;

class TFrmGridFiliais : public QFrame {
public:
    explicit TFrmGridFiliais(QWidget* pai = nullptr);

    // What a form that places the frame may change (Designer properties "rotulo" and "larguraGrade"): the
    // label's text and the grid's width.
    void setRotulo(const QString& texto);
    void setLarguraGrade(int largura);

    // Gives the frame's dataset the connection and loads the branches, marking the one whose code equals
    // `codEmpresa` ("" marks none). A database error is raised and leaves the grid empty.
    virtual void createFrame(fb::TSQLConnection* conexao, const std::string& codEmpresa);

    // The rows behind the grid: fields MARCADOR ("S"/"N"), CODEMPRESA, EMPRESA (code-name, cut to 35).
    TConjuntoDados& Dados() { return *qryFiliais; }
    // Repaints the grid after its rows' marks were changed from outside.
    void Atualizar();
    // The row the grid is on (-1 without rows), and moving it.
    int LinhaAtual() const;
    void IrParaLinha(int linha);

    // Double click on a row: toggles its mark (MarcarRegistro) and sets "Todas" as that decides.
    void grdFiliaisDblClick();
    // Click on "Todas": marks or unmarks every row and goes back to the first.
    void chkTodasFiliaisClick();

    QLabel* lblFilial;
    QTableView* grdFiliais;
    QCheckBox* chkTodasFiliais;
    std::vector<QPixmap> Imagem;  // 0 unmarked box, 1 marked box
    TConjuntoDados* qryFiliais;

private:
    void CarregarFiliais(const std::string& codEmpresa);

    QAbstractTableModel* dtsfiliais;
};
