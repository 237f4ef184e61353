// Purchase invoices of two years up to today with their items: purchases, purchase returns and other entries,
// mostly received by the purchasing branch.
#include <algorithm>
#include <cmath>

#include "Geracao.h"

namespace {

// Share of each operation: 68% 1102, 10% 1403, 5% 2102, 9% 5202, 5% 1910, 3% 1949.
std::string EscolherOperacao(TAleatorio& a) {
    const double sorteio = a.Real();
    if (sorteio < 0.68) return "1102";
    if (sorteio < 0.78) return "1403";
    if (sorteio < 0.83) return "2102";
    if (sorteio < 0.92) return "5202";  // purchase return
    if (sorteio < 0.97) return "1910";  // Devcmp empty
    return "1949";                      // Devcmp Null
}

}  // namespace

void GerarCompras(const TContexto& c, const TBaseGerada& base) {
    TAleatorio a = c.Fluxo(9);
    auto& notas = c.carga.Tabela(
        "Nfentrc", {"Codempresa", "Numeronf", "Codfornec", "Codoper", "Dt_Emissao", "Dt_Entrada"});
    auto& itens = c.carga.Tabela(
        "Nfentri", {"Codempresa", "Numeronf", "Codfornec", "Unidadeent", "Quantidade", "Preconf", "Descvlr"});

    // Each invoice has 1 to 9 items, averaging 5, so invoices = items / 5 keeps the item total
    // near itensNotaCompra. For example, 1000 items give 200 invoices.
    const int64_t quantas = std::max<int64_t>(1, c.escala.itensNotaCompra / 5);  // 1 to 9 items, uniform
    std::vector<int> dias;
    for (int64_t i = 0; i < quantas; ++i) dias.push_back(static_cast<int>(a.Inteiro(0, c.DiasNoPeriodo())));
    // The days are sorted so invoices are written in date order across the period.
    std::sort(dias.begin(), dias.end());

    // Each supplier has its own starting number from 1000 to 200000, incremented per invoice, so a
    // supplier's numbers never repeat within the run.
    std::vector<int64_t> proximoNumero;
    for (std::size_t f = 0; f < base.fornecedores.size(); ++f)
        proximoNumero.push_back(a.Inteiro(1000, 200000));

    const int configurados = static_cast<int>(base.fornecedoresConfigurados.size());
    const int totalFornecedores = static_cast<int>(base.fornecedores.size());
    for (const int dia : dias) {
        // 45% of invoices, or all of them when every supplier is configured, go to a configured
        // supplier; the rest are spread evenly over the others. There must be at least one
        // configured supplier.
        const int fornecedor = configurados >= totalFornecedores || a.Chance(0.45)
                                   ? base.fornecedoresConfigurados[a.Indice(configurados)]
                                   : static_cast<int>(a.Inteiro(configurados, totalFornecedores - 1));
        const TFornecedorGerado& f = base.fornecedores[fornecedor];
        // 70% of invoices go to the purchasing branch, the rest to any branch including it.
        const std::size_t filial = a.Chance(0.7) ? base.filialCompra : a.Indice(base.filiais.size());
        const std::string& codempresa = base.filiais[filial].codigo;
        const std::string numero = std::to_string(proximoNumero[fornecedor]++);
        const TDateTime entrada = c.inicio + dia;
        const std::string operacao = EscolherOperacao(a);
        notas.Texto(codempresa)
            .Texto(numero)
            .Texto(f.codigo)
            .Texto(operacao)
            .Data(entrada - static_cast<double>(a.Inteiro(0, 6)))
            .Data(entrada)
            .Gravar();

        const int64_t quantosItens = a.Inteiro(1, 9);
        for (int64_t i = 0; i < quantosItens; ++i) {
            // Items come from the supplier's own products when it has any, otherwise from any
            // product.
            const int indice = f.produtos.empty() ? static_cast<int>(a.Indice(base.produtos.size()))
                                                  : f.produtos[a.Indice(f.produtos.size())];
            const TProdutoGerado& p = base.produtos[indice];
            double quantidade;
            // Fractional products take 5 to 200 rounded to three decimals; the others take 1 to 50
            // units, half of them multiplied by 12.
            if (p.fracionado) {
                quantidade = std::round(a.Entre(5, 200) * 1000.0) / 1000.0;
            } else {
                const double caixas = static_cast<double>(a.Inteiro(1, 50));
                quantidade = caixas * (a.Chance(0.5) ? 12.0 : 1.0);
            }
            // 25% of items get a discount of 1% to 10% of cost, rounded to cents, e.g. cost 8.40
            // at 5% gives 0.42.
            const double desconto =
                a.Chance(0.75) ? 0.0 : Centavos(p.custo * static_cast<double>(a.Inteiro(1, 10)) / 100.0);
            itens.Texto(codempresa)
                .Texto(numero)
                .Texto(f.codigo)
                .Texto(p.unidade)
                .Real(quantidade)
                .Real(p.custo)
                .Real(desconto)
                .Gravar();
        }
    }
}
