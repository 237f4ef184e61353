// Products with their csosn, detail, special-price and lot rows.
#include <cmath>

#include "Documentos.h"
#include "Geracao.h"
#include "Nomes.h"

namespace {

// EAN-13 bar code with the Brazilian prefix 789 and its check digit.
std::string CodigoDeBarras(TAleatorio& a) {
    // Twelve digits: the prefix and nine random ones. The loop weighs the digits at even positions
    // by 1 and at odd positions by 3. For "789" followed by nine zeros, the sum is 7 + 24 + 9 = 40
    // and the check digit is (10 - 0) % 10 = 0.
    std::string codigo = "789" + ComZeros(a.Inteiro(0, 999999999), 9);
    int soma = 0;
    for (std::size_t i = 0; i < codigo.size(); ++i) soma += (codigo[i] - '0') * (i % 2 ? 3 : 1);
    return codigo + static_cast<char>('0' + (10 - soma % 10) % 10);
}

int EscolherFornecedor(TAleatorio& a, const TBaseGerada& base) {
    // About 3% of products get no supplier (-1), which later leaves the supplier columns blank or
    // null.
    if (a.Chance(0.03)) return -1;
    const int configurados = static_cast<int>(base.fornecedoresConfigurados.size());
    const int total = static_cast<int>(base.fornecedores.size());
    // The indices from configurados to total - 1 are treated as the remaining suppliers. When
    // there are none of those, every pick is a configured supplier. Otherwise 40% are configured
    // and 60% are uniform over the rest.
    if (configurados >= total || a.Chance(0.4)) return base.fornecedoresConfigurados[a.Indice(configurados)];
    return static_cast<int>(a.Inteiro(configurados, total - 1));
}

// Group index: the supplier's main or second group mostly; -1 for a product without group.
int EscolherGrupo(TAleatorio& a, const TContexto& c, const TBaseGerada& base, int fornecedor) {
    // Shares by sorteio: 3% no group, 1% the last group, and then, with a supplier, 70% the main
    // group, 19% the second group and 7% uniform. Without a supplier, 96% are uniform over
    // c.escala.grupos.
    const double sorteio = a.Real();
    if (sorteio < 0.03) return -1;
    if (sorteio < 0.04) return static_cast<int>(base.grupos.size()) - 1;  // the group without description
    if (fornecedor >= 0) {
        const auto& f = base.fornecedores[fornecedor];
        if (sorteio < 0.74) return f.grupoPrincipal;
        if (sorteio < 0.93) return f.grupoSecundario;
    }
    return static_cast<int>(a.Indice(c.escala.grupos));
}

std::string Descricao(TAleatorio& a, const TCategoria& categoria, const std::string& marca) {
    // The order is noun, optional brand, variant, size. An empty brand adds no extra space.
    std::string descricao = a.Escolher(categoria.substantivos);
    if (!marca.empty()) descricao += " " + marca;
    descricao += " " + a.Escolher(categoria.variantes);
    descricao += " " + a.Escolher(categoria.tamanhos);
    // Some descriptions go past the 60 characters that the product file keeps.
    if (a.Chance(0.04)) descricao += W(" - Embalagem Econômica Leve Mais Pague Menos com Tampa Abre-Fácil");
    // Cuts at 120 bytes. WIN1252 spends one byte per character, so that is 120 characters.
    return descricao.substr(0, 120);
}

// The Codgrupo, Codfamilia and similar columns: a code, or one of the ways a register leaves it out.
void TextoOuVazio(TInsercao& insercao, const std::string& codigo, TAleatorio& a) {
    if (!codigo.empty()) {
        insercao.Texto(codigo);
        return;
    }
    // An empty code draws once more from the stream and picks NULL, "" or three spaces with equal
    // chance. A filled code draws nothing, so later draws shift with whether the code was empty.
    const auto forma = a.Indice(3);
    if (forma == 0)
        insercao.Nulo();
    else
        insercao.Texto(forma == 1 ? "" : "   ");
}

void GravarDetalhes(const TContexto& c, TAleatorio& a, const TProdutoGerado& p, TInsercao& csosn,
                    TInsercao& detalhe, TInsercao& especiais) {
    // "102" appears three times, so it is chosen with weight 3/7.
    static const std::vector<std::string> codigos = {"102", "102", "102", "500", "101", "103", "300"};
    const double sorteio = a.Real();
    // 92% get one row, 1% get two default rows, 4% get one non-default row, and the last 3% get no
    // csosn row at all.
    if (sorteio < 0.92) {
        csosn.Texto(p.codigo).Texto(a.Escolher(codigos)).Inteiro(1).Gravar();
    } else if (sorteio < 0.93) {  // two default rows: the product file lists such a product twice
        csosn.Texto(p.codigo).Texto("102").Inteiro(1).Gravar();
        csosn.Texto(p.codigo).Texto("500").Inteiro(1).Gravar();
    } else if (sorteio < 0.97) {  // only a row that is not the default
        csosn.Texto(p.codigo).Texto("101").Inteiro(0).Gravar();
    }

    if (a.Chance(0.85)) {
        const bool monofasico = a.Chance(0.2);
        // The values fill the 25 columns of Produtodetalhe in the order they were declared. A
        // monophasic product (20% of the 85% that get a row) has zero PIS/COFINS rates and CST
        // "04", instead of 1.65/7.6 and "01".
        detalhe.Texto(p.codigo)
            .Texto("N")
            .Texto("")
            .Texto("")
            .Inteiro(0)
            .Texto("N")
            .Texto("N")
            .Real(monofasico ? 0 : 1.65)
            .Texto(monofasico ? "04" : "01")
            .Inteiro(monofasico ? 4 : 1)
            .Real(monofasico ? 0 : 7.6)
            .Texto(monofasico ? "04" : "01")
            .Inteiro(monofasico ? 4 : 1)
            .Texto("102")
            .Real(Centavos(p.preco * 1.3))
            .Inteiro(0)
            .Texto("N")
            .Texto("50")
            .Texto("50")
            .Inteiro(50)
            .Inteiro(50)
            .Real(1.65)
            .Real(7.6)
            .Texto(monofasico ? "M" : "T")
            .Inteiro(monofasico ? 1 : 0)
            .Gravar();
    }

    if (a.Chance(0.04)) {
        // Points at a client code from 000001 to the scale's client count, formatted the same way
        // as client codes.
        const std::string cliente = ComZeros(a.Inteiro(1, c.escala.clientes), 6);
        const double preco = Centavos(p.preco * 0.9);
        // The window runs from ten days ago to twenty days ahead, so this price is in force today.
        // Menorpreco is 95% of the special price, which is 90% of the list price.
        especiais.Texto(p.codigo)
            .Texto(cliente)
            .Data(c.hoje - 10)
            .Data(c.hoje + 20)
            .Real(preco)
            .Real(Centavos(preco * 0.95))
            .Texto("")
            .Gravar();
        if (a.Chance(0.5))  // an older one, no longer in force
            especiais.Texto(p.codigo)
                .Texto("")
                .Data(c.hoje - 200)
                .Data(c.hoje - 140)
                .Real(Centavos(p.preco * 0.85))
                .Real(Centavos(p.preco * 0.8))
                .Texto("")
                .Gravar();
    }
}

std::vector<TLoteGerado> Lotes(const TContexto& c, TAleatorio& a, int indice) {
    std::vector<TLoteGerado> lotes;
    // 85% of products have no lots. The rest get 1 (65%), 2 (30%) or 3 (5%).
    if (!a.Chance(0.15)) return lotes;
    const double sorteio = a.Real();
    const int quantos = sorteio < 0.65 ? 1 : (sorteio < 0.95 ? 2 : 3);
    for (int i = 0; i < quantos; ++i) {
        TLoteGerado lote;
        // Index 12345 gives "L2345A" plus three random digits, for example "L2345A007". Products
        // whose indices are 10000 apart share the prefix.
        lote.documento = "L" + ComZeros(indice % 10000, 4) + static_cast<char>('A' + i);
        lote.documento += ComZeros(a.Inteiro(1, 999), 3);
        // 10% of lots have no expiry and are written as NULL. The rest expire between 60 days ago
        // and 720 days ahead, so some are already expired.
        if (!a.Chance(0.1)) lote.validade = c.hoje + static_cast<double>(a.Inteiro(-60, 720));
        lotes.push_back(lote);
    }
    return lotes;
}

}  // namespace

void GerarProdutos(const TContexto& c, TBaseGerada& base) {
    // Everything below draws from this one stream in a fixed order. Adding, removing or reordering
    // a draw changes every product after it for the same seed.
    TAleatorio a = c.Fluxo(5);
    auto& produtos =
        c.carga.Tabela("Produto", {"Codprod",     "Ativo",         "Referencia",      "Reffabricante",
                                   "Descricao",   "Codgrupo",      "Codsubgrupo",     "Tipoprod",
                                   "Estminimo",   "Estmaximo",     "Codclasfis",      "Aliqipi",
                                   "Codtribut00", "Substrib",      "Comissao",        "Peso",
                                   "Unidadeent",  "Unidadesaida",  "Fatorconversao",  "Multdivide",
                                   "Pr_ult_ent1", "Data_ult_ent1", "Quant_ult_ent1",  "Fornec_ult_ent1",
                                   "Lucro",       "Preco",         "Prodbloqueado",   "Principalfornec",
                                   "Dt_cadastro", "Codfamilia",    "EscalaRelevante", "Controleserie"});
    auto& csosn = c.carga.Tabela("csosn_prod", {"codprod", "codcsosn", "padrao"});
    auto& detalhe = c.carga.Tabela("Produtodetalhe", {"Codprod",
                                                      "Controlereceituario",
                                                      "Codigoatividade",
                                                      "Codigolistaservico",
                                                      "Codpromocao",
                                                      "Espelhomercserv",
                                                      "Importadoportoseguro",
                                                      "Aliqpis",
                                                      "Pis_cst",
                                                      "Pis_st",
                                                      "Aliqcofins",
                                                      "Cofins_cst",
                                                      "Cofins_st",
                                                      "Codcsosn",
                                                      "Precomaxvenda",
                                                      "Pontobonus",
                                                      "Reduzbcicmsfrete",
                                                      "Pisent_cst",
                                                      "Cofinsent_cst",
                                                      "Pisent_st",
                                                      "Cofinsent_st",
                                                      "Aliqpisent",
                                                      "Aliqcofinsent",
                                                      "Tributacao",
                                                      "TributacaoMonofasica"});
    auto& especiais = c.carga.Tabela("Precosespeciais", {"Codprod", "Codcliente_status", "Datainicial",
                                                         "Datafinal", "Preco", "Menorpreco", "Codgrade"});
    auto& lotes = c.carga.Tabela("Lotes", {"Codprod", "Documento", "Dt_Validade"});

    const int gruposComCategoria = c.escala.grupos;
    for (int i = 0; i < c.escala.produtos; ++i) {
        TProdutoGerado p;
        p.codigo = ComZeros(i + 1, 6);
        p.fornecedor = EscolherFornecedor(a, base);
        const int grupo = EscolherGrupo(a, c, base, p.fornecedor);
        // Only groups 0 to c.escala.grupos - 1 match a category. No group, or the group without
        // description, gets a random category so that a description can still be built.
        p.categoria =
            grupo >= 0 && grupo < gruposComCategoria ? grupo : static_cast<int>(a.Indice(gruposComCategoria));
        const TCategoria& categoria = Categorias()[p.categoria];
        const std::string marca = p.fornecedor >= 0 ? base.fornecedores[p.fornecedor].marca : "";
        const std::string descricao = Descricao(a, categoria, marca);
        const TUnidade& unidade = a.Escolher(categoria.unidades);
        p.unidade = unidade.sigla;
        p.fracionado = categoria.fracionado;
        p.preco = Centavos(p.fracionado ? a.Entre(8, 90) : a.Entre(1.5, 80));
        const double margem = a.Entre(0.55, 0.8);
        const double casas = a.Chance(0.2) ? 1000.0 : 100.0;  // some costs with three decimals
        // Price 10.00 with margin 0.6123 gives 6.123 when three decimals are kept, or 6.12 with
        // two.
        p.custo = std::round(p.preco * margem * casas) / casas;
        p.lotes = Lotes(c, a, i);
        p.grades = {""};
        if (a.Chance(0.02))
            p.grades = categoria.nome == W("Eletroportáteis") ? std::vector<std::string>{"110V", "220V"}
                                                              : std::vector<std::string>{"P", "M", "G"};

        const double sorteioAtivo = a.Real();
        // 90% "S", 7% "N", 1% lowercase "s" and 2% empty.
        const char* ativo = sorteioAtivo < 0.9    ? "S"
                            : sorteioAtivo < 0.97 ? "N"
                            : sorteioAtivo < 0.98 ? "s"
                                                  : "";
        const double uPop = a.Real();
        // 1 + 30u⁴ runs from 1 to 31 and stays low for most products: u = 0.5 gives 2.875. Any
        // value other than "S" is weighted at a fifth, and that includes "" because its first byte
        // is '\0'.
        p.popularidade = (1.0 + 30.0 * uPop * uPop * uPop * uPop) * (ativo[0] == 'S' ? 1.0 : 0.2);

        // Each call fills the next of the 32 Produto columns in declared order, so a column added
        // to the list needs a value at the same position.
        produtos.Texto(p.codigo).Texto(ativo);
        const double sorteioRef = a.Real();
        // Referencia is a bar code 80% of the time, "" 15% and NULL 5%.
        if (sorteioRef < 0.8)
            produtos.Texto(CodigoDeBarras(a));
        else if (sorteioRef < 0.95)
            produtos.Texto("");
        else
            produtos.Nulo();
        produtos.Texto("REF-" + ComZeros(a.Inteiro(1, 99999), 5)).Texto(descricao);
        TextoOuVazio(produtos, grupo >= 0 ? base.grupos[grupo] : "", a);
        // From Codsubgrupo to Unidadeent, in column order.
        produtos.Texto("")
            .Texto("00")
            .Real(a.Inteiro(0, 20))
            .Real(a.Inteiro(50, 500))
            .Texto(ComZeros(a.Inteiro(1000, 9999), 4) + ".00.00")
            .Real(0)
            .Texto("00")
            .Texto("N")
            .Real(2)
            .Real(std::round(a.Entre(0.05, 5) * 1000) / 1000)
            .Texto(p.unidade);

        const double sorteioUnidade = a.Real();  // the odd units of old registers
        if (sorteioUnidade < 0.03)
            produtos.Texto("");
        else if (sorteioUnidade < 0.035)
            produtos.Texto("  ");
        else
            produtos.Texto(p.unidade);
        const double sorteioFator = a.Real();
        // The shares are 1% zero, 0.5% NULL, 0.5% 2.5, 0.3% 0.0025 and 0.3% -1. Everything else
        // gets the unit's own factor.
        if (sorteioFator < 0.01)
            produtos.Real(0);
        else if (sorteioFator < 0.015)
            produtos.Nulo();
        else if (sorteioFator < 0.02)
            produtos.Real(2.5);
        else if (sorteioFator < 0.023)
            produtos.Real(0.0025);
        else if (sorteioFator < 0.026)
            produtos.Real(-1);
        else
            produtos.Real(unidade.fator);

        // From Multdivide to Prodbloqueado. The last-purchase price is the cost computed above.
        produtos.Texto("M")
            .Real(p.custo)
            .Data(c.hoje - static_cast<double>(a.Inteiro(1, 120)))
            .Real(a.Inteiro(6, 240))
            .Texto(p.fornecedor >= 0 ? base.fornecedores[p.fornecedor].codigo : "")
            .Real(a.Inteiro(20, 60))
            .Real(p.preco)
            .Texto("N");
        if (p.fornecedor >= 0)
            produtos.Texto(base.fornecedores[p.fornecedor].codigo);
        else if (a.Chance(0.5))
            produtos.Texto("");
        else
            produtos.Nulo();
        if (a.Chance(0.03)) {
            produtos.Nulo();
        } else {
            // Registered 30 to 2200 days ago. In 30% of cases a time between 8:00 and 18:00 is
            // added as minutes/1440: 600 minutes gives 0.4167, which is 10:00.
            const double dia = c.hoje.valor - static_cast<double>(a.Inteiro(30, 2200));
            const double hora =
                a.Chance(0.3) ? static_cast<double>(a.Inteiro(8 * 60, 18 * 60)) / 1440.0 : 0.0;
            produtos.Data(TDateTime(dia + hora));
        }
        TextoOuVazio(produtos, a.Chance(0.6) ? a.Escolher(base.familias) : "", a);
        // Controleserie is "L" exactly when Lotes produced at least one lot, which matches the
        // Lotes rows written just below.
        produtos.Inteiro(1).Texto(p.lotes.empty() ? "N" : "L").Gravar();

        GravarDetalhes(c, a, p, csosn, detalhe, especiais);
        for (const auto& lote : p.lotes) {
            lotes.Texto(p.codigo).Texto(lote.documento);
            if (lote.validade)
                lotes.Data(*lote.validade);
            else
                lotes.Nulo();
            lotes.Gravar();
        }

        // Stores the product's index i. It matches the product's position in base.produtos,
        // because products are appended in index order.
        if (p.fornecedor >= 0) base.fornecedores[p.fornecedor].produtos.push_back(i);
        // pesosProdutos stays parallel to base.produtos: weight k belongs to product k, the one
        // drawn when an order picks by popularity.
        base.pesosProdutos.Adicionar(p.popularidade);
        base.produtos.push_back(std::move(p));
    }
}
