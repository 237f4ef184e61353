// The sizes of the two data sets the generator builds: the demo ("pequena") and the benchmark ("grande").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct TEscala {
    std::string nome;
    int filiais;
    int fornecedores;
    int grupos;  // at most the size of the product category catalogue
    int familias;
    int vendedores;
    int produtos;
    int clientes;
    int64_t itensPedido;      // order items over the two years (about: the order count is fixed, items vary)
    int64_t movimentos;       // stock movements (about)
    int64_t itensNotaCompra;  // purchase-invoice items (about)
    double fracaoProdutosFilial;  // share of the products that a sale branch other than the main one carries
    int gruposConfigurados;       // how many group codes go into the settings
};

// "pequena" or "grande"; nothing for any other name.
std::optional<TEscala> EscalaPorNome(std::string_view nome);
