// Procedures shared by the window and the branch frame: handing the connection to a form's datasets, marking
// rows of a marker grid (field MARCADOR "S"/"N") one by one or all at once, and drawing the marker cells.
#pragma once

#include <QPixmap>
#include <QStyledItemDelegate>
#include <optional>
#include <vector>

#include "desktop/UTabelaMemoria.h"
#include "platform/Firebird.h"

class QObject;
class QPainter;

// Gives `conexao` to every TConjuntoDados that `dono` owns directly, in ownership order. Datasets of frames
// (or any other object) inside `dono` are not touched.
void AtribuirConexao(QObject* dono, fb::TSQLConnection* conexao);

// Toggles MARCADOR of row `linha`. Returns the state the "Todas" box takes: checked when the row became
// marked and every row is now marked, unchecked when the row became unmarked, unchanged (nothing) otherwise.
// Does nothing and returns nothing on an empty table or a row outside it.
std::optional<bool> MarcarRegistro(TTabelaMemoria& dados, int linha);

// Sets MARCADOR of every row to "S" (`marcar`) or "N". Does nothing on an empty table.
void MarcarTodos(TTabelaMemoria& dados, bool marcar);

// The background of a selected grid row (sky blue).
QColor CorLinhaSelecionada();

// Draws one cell of a marker grid: white background (the palette's disabled Base when the cell is not
// enabled, as in a disabled grid),
// sky blue on the selected row (when the grid has rows),
// black text; in column `colunaMarcador` it draws, instead of the text, image 1 of `imagens` when the cell's
// value is "S" and image 0 otherwise, one pixel right of and below the cell's top left corner.
void DesenharMarcador(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice,
                      const std::vector<QPixmap>& imagens, int colunaMarcador);

// The grid's painter: every cell through DesenharMarcador.
class TDelegadoMarcador : public QStyledItemDelegate {
public:
    TDelegadoMarcador(std::vector<QPixmap> imagens, int colunaMarcador, QObject* pai);
    void paint(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override;

private:
    std::vector<QPixmap> imagens_;
    int colunaMarcador_;
};
