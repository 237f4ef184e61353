/*
 * Helpers for the marker grids that the window and the branch frame share. A form's datasets get
 * their connection from AtribuirConexao. MarcarRegistro and MarcarTodos change only the MARCADOR
 * field of a TTabelaMemoria and report what the "Todas" box should show. Painting reads the same
 * "S"/"N" value back from the model: TDelegadoMarcador hands every cell to DesenharMarcador.
 */
#include "desktop/UProcedimentosGrid.h"

#include <QPainter>

#include "desktop/UConjuntoDados.h"

void AtribuirConexao(QObject* dono, fb::TSQLConnection* conexao) {
    for (QObject* filho : dono->children())
        if (auto* dados = qobject_cast<TConjuntoDados*>(filho)) dados->DefinirConexao(conexao);
}

std::optional<bool> MarcarRegistro(TTabelaMemoria& dados, int linha) {
    if (dados.Vazia() || linha < 0 || linha >= dados.Quantidade()) return std::nullopt;
    // Any value other than "S", such as "N" or an empty one, counts as unmarked, so this branch
    // marks the row.
    if (dados.Valor(linha, "MARCADOR") != "S") {
        dados.DefinirValor(linha, "MARCADOR", "S");
        // The whole table is scanned after the change, and one unmarked row leaves the box as it
        // is. Example: with rows "S","N","N", marking row 1 returns nothing; marking row 2 next
        // returns true.
        for (int i = 0; i < dados.Quantidade(); ++i)
            if (dados.Valor(i, "MARCADOR") != "S") return std::nullopt;
        return true;
    }
    // A marked row always becomes unmarked, and the box is reported unchecked without looking at
    // the other rows.
    dados.DefinirValor(linha, "MARCADOR", "N");
    return false;
}

void MarcarTodos(TTabelaMemoria& dados, bool marcar) {
    for (int i = 0; i < dados.Quantidade(); ++i) dados.DefinirValor(i, "MARCADOR", marcar ? "S" : "N");
}

QColor CorLinhaSelecionada() { return QColor(0xA6, 0xCA, 0xF0); }

void DesenharMarcador(QPainter* pintor, const QStyleOptionViewItem& opcao, const QModelIndex& indice,
                      const std::vector<QPixmap>& imagens, int colunaMarcador) {
    // The selection colour also needs a model with at least one row.
    const bool selecionada =
        (opcao.state & QStyle::State_Selected) && indice.model() != nullptr && indice.model()->rowCount() > 0;
    // Saved and restored so that the pen and font set below do not carry over to the next cell the
    // same painter draws.
    pintor->save();
    // A grid that cannot be changed (view mode) keeps black text on the read-only background of its palette.
    const bool somenteLeitura = !(opcao.state & QStyle::State_Enabled);
    const QColor fundo =
        somenteLeitura ? opcao.palette.color(QPalette::Disabled, QPalette::Base) : QColor(Qt::white);
    pintor->fillRect(opcao.rect, selecionada ? CorLinhaSelecionada() : fundo);
    if (indice.column() == colunaMarcador) {
        const bool marcado = indice.data().toString() == QStringLiteral("S");
        // Image 1 stands for "S" and image 0 for anything else; when `imagens` is too short for
        // the index, the cell shows only its background.
        const std::size_t imagem = marcado ? 1 : 0;
        if (imagem < imagens.size()) pintor->drawPixmap(opcao.rect.topLeft() + QPoint(1, 1), imagens[imagem]);
    } else {
        pintor->setPen(Qt::black);
        pintor->setFont(opcao.font);
        // The text is inset two pixels on each side and centred vertically.
        pintor->drawText(opcao.rect.adjusted(2, 0, -2, 0), Qt::AlignLeft | Qt::AlignVCenter,
                         indice.data().toString());
    }
    pintor->restore();
}

TDelegadoMarcador::TDelegadoMarcador(std::vector<QPixmap> imagens, int colunaMarcador, QObject* pai)
    : QStyledItemDelegate(pai), imagens_(std::move(imagens)), colunaMarcador_(colunaMarcador) {}

void TDelegadoMarcador::paint(QPainter* pintor, const QStyleOptionViewItem& opcao,
                              const QModelIndex& indice) const {
    DesenharMarcador(pintor, opcao, indice, imagens_, colunaMarcador_);
}
