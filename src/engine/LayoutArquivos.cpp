/*
 * Builds the six export layouts as one table and answers lookups over it. Montar fills the table
 * field by field. It fetches each kind's TTipoArquivo by name, so a name unknown to the kind table
 * makes the first call of LayoutsArquivo throw std::out_of_range. The table is kept in a
 * function-local static and built once; every later lookup walks that same array. LayoutDoTipo
 * matches kinds by pointer, not by name, so it only finds a TTipoArquivo that is the object the
 * kind table returns, not a copy of it.
 */
#include "engine/LayoutArquivos.h"

#include <stdexcept>

#include "engine/UdmQuelta.h"

namespace {

using F = TFormaCampo;
constexpr bool kVazio = true;                                    // the field may be empty
constexpr bool kCheio = false;                                   // the field is never empty
constexpr std::size_t kNome = TDmQuelta::TamanhoNome;            // names taken from the lookup tables
constexpr std::size_t kDocumento = TDmQuelta::TamanhoDocumento;  // CNPJs taken from the supplier table
constexpr std::size_t kDescricaoProduto = 60;                    // the product file keeps 60 characters

// A Constante field with no size limit (0). PodeVazio is true only when the single allowed value
// is "", which is what Vazio builds. Fixo("situação", {"A", "I"}) and Fixo("moeda", {"BRL"}) give
// fields that may not be empty.
TCampoLayout Fixo(const char* nome, std::vector<std::string> valores) {
    return {nome, F::Constante, valores.size() == 1 && valores[0].empty(), 0, std::move(valores)};
}
// The first field of every layout. TEscritaLinhas::Detalhe writes its Valores[0] itself, so a
// builder passes values only for the fields after it.
TCampoLayout TipoV() { return Fixo("tipo de linha", {"V"}); }
TCampoLayout Vazio(const char* nome) { return Fixo(nome, {""}); }
TCampoLayout Situacao() { return Fixo("situação", {"A", "I"}); }

// Raises instead of returning nullptr, so a kind name misspelt in Montar stops the first call of
// LayoutsArquivo. Because the static's initialization then ends by an exception, the next call
// runs Montar again.
const TTipoArquivo* Tipo(std::string_view nome) {
    const TTipoArquivo* tipo = TipoArquivoPorNome(nome);
    if (tipo == nullptr) throw std::out_of_range("Tipo de arquivo desconhecido: " + std::string(nome) + ".");
    return tipo;
}

// In the order of TiposArquivo(), each made for its kind by name.
std::array<TLayoutArquivo, 6> Montar() {
    // Fields count from 1 with "V" as field 1. The trailing number in a dated layout is the
    // 1-based position of its period field: 9 in stock is "data do último movimento", 11 in
    // sell-out is "data da venda", 7 in invoices is "data de entrada".
    std::array<TLayoutArquivo, 6> layouts;

    // Products: the supplier, group and family names come from the lookup tables, which keep 60 characters.
    layouts[0] = {Tipo("produtos"),
                  TFormaCabecalho::Curta,
                  {
                      TipoV(),
                      {"CNPJ do fornecedor", F::Cnpj, kCheio, kDocumento, {"NI"}},
                      {"nome do fornecedor", F::Texto, kCheio, kNome},
                      {"código do produto", F::Codigo, kCheio},
                      {"descrição", F::Texto, kVazio, kDescricaoProduto},
                      {"código do grupo", F::Codigo, kCheio},
                      {"descrição do grupo", F::Texto, kCheio, kNome},
                      {"código da família", F::Codigo, kVazio},
                      {"descrição da família", F::Texto, kVazio, kNome},
                      Vazio("campo 10 (vazio)"),
                      Vazio("campo 11 (vazio)"),
                      Fixo("marcador E", {"E"}),
                      {"referência", F::Codigo, kCheio},
                      {"unidade", F::Codigo, kCheio},
                      Fixo("unidade padrão", {"UN"}),
                      {"fator de conversão", F::Numero, kCheio},
                      Situacao(),
                      {"data de cadastro", F::Data, kCheio},
                  }};

    // Stores: every value as the branch table stores it, the CEP without its dashes.
    layouts[1] = {Tipo("filiais"),
                  TFormaCabecalho::Curta,
                  {
                      TipoV(),
                      {"CNPJ da filial", F::Cnpj, kVazio},
                      {"razão social", F::Texto, kVazio},
                      {"estado", F::Texto, kVazio},
                      {"cidade", F::Texto, kVazio},
                      {"bairro", F::Texto, kVazio},
                      {"CEP", F::Codigo, kVazio},
                      Situacao(),
                  }};

    // Stock positions: one line per product, branch and grade with a movement up to the period's end.
    layouts[2] = {Tipo("estoque"),
                  TFormaCabecalho::Datada,
                  {
                      TipoV(),
                      {"CNPJ do distribuidor", F::Cnpj, kCheio},
                      {"CNPJ do fornecedor", F::Cnpj, kVazio},
                      {"código do produto", F::Codigo, kCheio},
                      {"lote", F::Codigo, kVazio},
                      {"validade do lote", F::DataBarras, kVazio},
                      {"quantidade em estoque", F::Numero, kCheio},
                      Fixo("marcador H", {"H"}),
                      {"data do último movimento", F::Data, kCheio},
                  },
                  9};
    // Field 2, "CNPJ do distribuidor", always holds the header's CNPJ. This member and the next
    // are declared after CampoRepetido and CampoOriginal, so they are assigned here rather than
    // placed in the braces, which would need those two zeros first.
    layouts[2].CampoCnpjDoCabecalho = 2;
    // Of the six layouts, only stock is written with a header and no detail line. Its header then
    // carries kInicioPeriodoVazio and kFimPeriodoVazio, and an empty line stands before the "E".
    layouts[2].PodeSemDetalhe = true;

    // Sell-out: one line per order, product and lot of the period.
    layouts[3] = {Tipo("vendas"),
                  TFormaCabecalho::Datada,
                  {
                      TipoV(),
                      {"CNPJ da filial", F::Cnpj, kVazio},
                      {"CNPJ do fornecedor", F::Cnpj, kVazio},
                      {"código do produto", F::Codigo, kCheio},
                      {"lote", F::Codigo, kVazio},
                      {"validade do lote", F::Data, kVazio},
                      {"quantidade", F::Numero, kCheio},
                      {"valor", F::Numero, kCheio},
                      Fixo("moeda", {"BRL"}),
                      {"identificador da transação", F::Inteiro, kCheio},
                      {"data da venda", F::Data, kCheio},
                      Fixo("tipo de venda", {"V", "DV"}),
                      Vazio("campo 13 (vazio)"),
                      Fixo("tipo de pessoa", {"1", "2"}),
                      {"CPF/CNPJ do cliente", F::Cnpj, kCheio},
                      {"nome do cliente", F::Texto, kVazio},
                      {"CEP do cliente", F::Codigo, kCheio},
                      Vazio("campo 18 (vazio)"),
                      {"vendedor", F::Texto, kVazio},
                      Fixo("campo livre", {"CPF DO VENDEDOR"}),
                      {"CPF do vendedor", F::Cnpj, kVazio},
                  },
                  11};

    // Points of sale: the customers with a CNPJ or CPF who bought the chosen suppliers' products.
    layouts[4] = {Tipo("clientes"),
                  TFormaCabecalho::Curta,
                  {
                      TipoV(),
                      {"CPF/CNPJ do cliente", F::Cnpj, kCheio},
                      {"nome", F::Texto, kVazio},
                      {"nome fantasia", F::Texto, kVazio},
                      Fixo("país", {"BRA"}),
                      Vazio("campo 6 (vazio)"),
                      {"estado", F::Texto, kVazio},
                      {"cidade", F::Texto, kCheio},
                      {"bairro", F::Texto, kVazio},
                      {"endereço", F::Texto, kCheio},
                      Vazio("campo 11 (vazio)"),
                      Vazio("campo 12 (vazio)"),
                      {"vendedor", F::Texto, kVazio},
                      {"data de cadastro", F::Data, kCheio},
                      {"CEP", F::Codigo, kCheio},
                      {"e-mail", F::Texto, kVazio},
                      Situacao(),
                  }};

    // Received invoices: one line per item; both dates are the entry date.
    layouts[5] = {Tipo("notas"),
                  TFormaCabecalho::Datada,
                  {
                      TipoV(),
                      {"CNPJ do fornecedor", F::Cnpj, kVazio},
                      {"número da nota", F::Codigo, kCheio},
                      Fixo("tipo de movimento", {"E", "R"}),
                      {"valor", F::Numero, kCheio},
                      {"quantidade", F::Numero, kCheio},
                      {"data de entrada", F::Data, kCheio},
                      {"data de entrada (repetida)", F::Data, kCheio},
                  },
                  7};
    // Field 8, "data de entrada (repetida)", always repeats field 7, "data de entrada". Counting:
    // V 1, CNPJ 2, number 3, movement 4, value 5, quantity 6, entry date 7.
    layouts[5].CampoRepetido = 8;
    layouts[5].CampoOriginal = 7;
    // Returned by value; LayoutsArquivo keeps the only lasting copy.
    return layouts;
}

}  // namespace

// Built on the first call, with C++ guarding that first initialization across threads. Each later
// call returns the same array. Pointers into it, such as those from LayoutPorNomeArquivo or kept
// by TEscritaLinhas, stay valid until the program ends.
const std::array<TLayoutArquivo, 6>& LayoutsArquivo() {
    static const std::array<TLayoutArquivo, 6> layouts = Montar();
    return layouts;
}

// A linear walk over the six layouts, comparing the kind pointer each layout took from
// TipoArquivoPorNome.
const TLayoutArquivo& LayoutDoTipo(const TTipoArquivo& tipo) {
    for (const TLayoutArquivo& layout : LayoutsArquivo())
        if (layout.Tipo == &tipo) return layout;
    // Reached only when `tipo` is not one of the objects Montar looked up, for example a copy of a
    // kind.
    throw std::out_of_range(std::string("Tipo de arquivo sem layout: ") + tipo.Nome + ".");
}

// An unknown name raises from Tipo ("desconhecido"). A known kind that has no layout raises from
// the other overload ("sem layout").
const TLayoutArquivo& LayoutDoTipo(std::string_view nome) { return LayoutDoTipo(*Tipo(nome)); }

// Takes the first layout in TiposArquivo() order whose prefix begins the name, so if one prefix
// began another, the earlier layout would win. Unlike LayoutDoTipo, a name with no known prefix
// gives nullptr instead of an exception.
const TLayoutArquivo* LayoutPorNomeArquivo(std::string_view nomeArquivo) {
    for (const TLayoutArquivo& layout : LayoutsArquivo())
        if (nomeArquivo.starts_with(layout.Tipo->Prefixo)) return &layout;
    return nullptr;
}
