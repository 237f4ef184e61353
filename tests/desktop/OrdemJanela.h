// What the window tests read of a layout without measuring it: the order in which a layout places its
// controls and the order in which Tab visits them. Neither depends on fonts, style or screen.
#pragma once

#include <QAbstractButton>
#include <QGridLayout>
#include <QLayout>
#include <QStringList>
#include <QWidget>
#include <algorithm>
#include <tuple>
#include <vector>

namespace ordem_janela {

// A control's object name; the caption of an unnamed button (the items of an option group).
inline QString Nome(const QWidget* controle) {
    const auto* botao = qobject_cast<const QAbstractButton*>(controle);
    return controle->objectName().isEmpty() && botao != nullptr ? botao->text() : controle->objectName();
}

inline void Ler(const QLayout* layout, QStringList& nomes) {
    struct Item {
        int linha, coluna;
        QLayoutItem* item;
    };
    std::vector<Item> itens;
    const auto* grade = qobject_cast<const QGridLayout*>(layout);
    for (int i = 0; i < layout->count(); ++i) {
        int linha = 0, coluna = i, linhas, colunas;
        if (grade != nullptr) grade->getItemPosition(i, &linha, &coluna, &linhas, &colunas);
        itens.push_back({linha, coluna, layout->itemAt(i)});
    }
    std::stable_sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) {
        return std::tie(a.linha, a.coluna) < std::tie(b.linha, b.coluna);
    });
    for (const Item& item : itens) {
        if (const QWidget* controle = item.item->widget()) nomes << Nome(controle);
        if (const QLayout* interno = item.item->layout()) Ler(interno, nomes);
    }
}

}  // namespace ordem_janela

// The names (see Nome) of the controls that `area`'s layout places, in reading order: a box layout's items in
// turn, a grid's row by row from the left; a nested layout is read where it stands, stretches are skipped.
inline QStringList OrdemNoLayout(const QWidget* area) {
    QStringList nomes;
    if (area->layout() != nullptr) ordem_janela::Ler(area->layout(), nomes);
    return nomes;
}

// The names of the controls inside `area` that Tab stops at, in the order of the window's focus chain,
// whether or not they are enabled or shown at the moment.
inline QStringList OrdemDeTabulacao(const QWidget* area) {
    QStringList nomes;
    QWidget* inicio = area->window();
    for (QWidget* controle = inicio->nextInFocusChain(); controle != inicio;
         controle = controle->nextInFocusChain()) {
        if (area->isAncestorOf(controle) && (controle->focusPolicy() & Qt::TabFocus))
            nomes << ordem_janela::Nome(controle);
    }
    return nomes;
}
