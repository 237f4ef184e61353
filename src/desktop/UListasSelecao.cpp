/*
 * Turns table rows into check-list items. A row is ticked when its code matches a whole entry of a
 * saved comma-separated list.
 */
#include "desktop/UListasSelecao.h"

#include <algorithm>

#include "platform/Texto.h"

bool ConstaDaLista(std::string_view codigo, std::string_view lista) {
    const auto entradas = Dividir(lista, ',');
    // Compares with whole entries only: "001" against "0012,002" is checked against "0012" and
    // "002" and is not found.
    return std::find(entradas.begin(), entradas.end(), codigo) != entradas.end();
}

std::vector<TItemSelecao> MontarItensSelecao(const TTabelaMemoria& tabela, std::string_view campoCodigo,
                                             std::string_view campoDescricao, std::string_view salvos) {
    std::vector<TItemSelecao> itens;
    for (int linha = 0; linha < tabela.Quantidade(); ++linha) {
        TItemSelecao item;
        item.codigo = tabela.Valor(linha, campoCodigo);
        // The code stays as read, and only the description goes to upper case. For example, code
        // "12" with "Bebidas" gives "12 - BEBIDAS".
        item.texto = item.codigo + " - " + Win1252Maiusculas(tabela.Valor(linha, campoDescricao));
        item.marcado = ConstaDaLista(item.codigo, salvos);
        itens.push_back(std::move(item));
    }
    return itens;
}
