// The phases that fill a fresh ERP database with generated data, and what one phase leaves for the next.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Aleatorio.h"
#include "Carga.h"
#include "Escala.h"
#include "platform/DataHora.h"

// What every phase gets: the scale, the seed, the day taken as today and where rows go.
struct TContexto {
    const TEscala& escala;
    uint32_t semente;
    TDateTime hoje;    // a date without time of day
    TDateTime inicio;  // two years before hoje: the first day with orders and movements
    TCarga& carga;

    // The random stream of one phase (see TAleatorio).
    TAleatorio Fluxo(uint32_t fase) const { return TAleatorio(semente, fase); }
    int DiasNoPeriodo() const { return static_cast<int>(hoje.valor - inicio.valor); }
};

struct TFilialGerada {
    std::string codigo, cgc;
    double pesoVendas;      // share of the orders
    double fracaoProdutos;  // share of the products it carries
};

struct TFornecedorGerado {
    std::string codigo, cgccpf;
    std::string marca;   // WIN1252, the brand its products carry
    int grupoPrincipal;  // index into TBaseGerada::grupos
    int grupoSecundario;
    std::vector<int> produtos;  // indexes of the products whose main supplier it is
};

struct TLoteGerado {
    std::string documento;
    std::optional<TDateTime> validade;
};

struct TProdutoGerado {
    std::string codigo;
    int fornecedor;  // -1: no main supplier
    int categoria;   // index into Categorias()
    std::string unidade;
    double preco, custo;
    bool fracionado;
    std::vector<TLoteGerado> lotes;
    std::vector<std::string> grades;  // "" for a product without grades
    double popularidade;
};

struct TClienteGerado {
    std::string codigo;
    int vendedor;  // index into TBaseGerada::vendedores; -1 when the customer has none or an unknown one
};

struct TBaseGerada {
    std::vector<TFilialGerada> filiais;  // [0] the main branch, [1] the purchasing branch when there are two
    std::vector<std::string> grupos;  // group codes, one per category in catalogue order, then the odd ones
    std::vector<std::string> familias;
    std::vector<std::string> vendedores;
    std::vector<TFornecedorGerado> fornecedores;
    std::vector<TProdutoGerado> produtos;
    TPesos pesosProdutos;
    std::vector<TClienteGerado> clientes;
    TPesos pesosClientes;

    // What the settings file names: the first suppliers (the large ones) and the first groups.
    std::vector<int> fornecedoresConfigurados;
    std::vector<std::string> gruposConfigurados;
    std::vector<std::string> filiaisDeVenda;
    int filialCompra = 0;
};

// The phases, in the order they run. Each raises what the load raises (EDatabaseError naming the table).
// States, cities, branches, operation codes, groups, families, suppliers, sellers.
void GerarCadastros(const TContexto& contexto, TBaseGerada& base);
// Products with their csosn, detail, special-price and lot rows.
void GerarProdutos(const TContexto& contexto, TBaseGerada& base);
// Customers and their complement rows.
void GerarClientes(const TContexto& contexto, TBaseGerada& base);
// Products per branch with branch prices, stock movements and their lots.
void GerarEstoque(const TContexto& contexto, const TBaseGerada& base);
// Orders, order items and outgoing invoices.
void GerarPedidos(const TContexto& contexto, const TBaseGerada& base);
// Purchase invoices and their items.
void GerarCompras(const TContexto& contexto, const TBaseGerada& base);

// Money rounded to cents (halves away from zero).
double Centavos(double valor);
