// The items of the supplier and product-group check lists, built from their rows and ticked from the saved
// settings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "desktop/UTabelaMemoria.h"

struct TItemSelecao {
    std::string codigo;  // the row's code, kept apart from the text (database bytes)
    std::string texto;   // code + " - " + description in upper case (Win1252Maiusculas), database bytes
    bool marcado = false;
};

// True when `codigo` is one whole entry of the comma-separated `lista` ("001" is not in "0012,002").
bool ConstaDaLista(std::string_view codigo, std::string_view lista);

// One item per row of `tabela`, in the table's order, ticked when its code is an entry of `salvos`. An
// unknown field raises EDatabaseError; an empty table gives no item.
std::vector<TItemSelecao> MontarItensSelecao(const TTabelaMemoria& tabela, std::string_view campoCodigo,
                                             std::string_view campoDescricao, std::string_view salvos);
