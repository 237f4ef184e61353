// Orders of two years up to today with their items and outgoing invoices: the three order types, sales,
// bonuses, transfers and returns, invoiced and not.
#include <cmath>

#include "Documentos.h"
#include "Geracao.h"

namespace {

// Day of the week of a date, 0 for Sunday (30/12/1899, day 0, was a Saturday).
int DiaDaSemana(TDateTime data) { return (static_cast<int>(std::floor(data.valor)) + 6) % 7; }

// Share of a day in the orders: business days full, Saturdays half, Sundays almost none, and a slow growth
// over the two years.
double PesoDoDia(const TContexto& c, int dia) {
    const int semana = DiaDaSemana(c.inicio + dia);
    const double fator = semana == 0 ? 0.05 : (semana == 6 ? 0.5 : 1.0);
    return fator * (0.85 + 0.3 * dia / c.DiasNoPeriodo());
}

struct TOperacaoPedido {
    std::string codigo;
    bool devolucao;
};

TOperacaoPedido EscolherOperacao(TAleatorio& a) {
    const double sorteio = a.Real();
    if (sorteio < 0.032) return {"1202", true};
    if (sorteio < 0.04) return {"2202", true};
    if (sorteio < 0.09) return {"5910", false};  // bonus: not a sale
    if (sorteio < 0.13) return {"5152", false};  // transfer: not a sale
    if (sorteio < 0.25) return {"5405", false};
    if (sorteio < 0.29) return {"6102", false};
    return {"5102", false};
}

std::string EscolherTipo(TAleatorio& a) {
    const double sorteio = a.Real();
    return sorteio < 0.55 ? "55" : (sorteio < 0.9 ? "51" : "56");
}

}  // namespace

void GerarPedidos(const TContexto& c, const TBaseGerada& base) {
    TAleatorio a = c.Fluxo(8);
    auto& cabecalhos = c.carga.Tabela("Pedidoc", {"Codempresa", "Tipopedido", "Codpedido", "Codcliente",
                                                  "Datapedido", "Faturado", "Codvendedor", "Codoper"});
    auto& itens = c.carga.Tabela("Pedidoi", {"Codempresa", "Tipopedido", "Codpedido", "Codcliente", "Codprod",
                                             "Quantidade", "TotalRateado"});
    auto& notas = c.carga.Tabela("NFSaidC", {"Codempresa", "Tipopedido", "Codpedido", "NumNf"});

    TPesos pesosFiliais;
    for (const auto& filial : base.filiais) pesosFiliais.Adicionar(filial.pesoVendas);
    std::vector<int64_t> proximoPedido(base.filiais.size()), proximaNota(base.filiais.size());
    for (std::size_t f = 0; f < base.filiais.size(); ++f) {
        proximoPedido[f] = 100000 * static_cast<int64_t>(f + 1) + a.Inteiro(1, 5000);
        proximaNota[f] = a.Inteiro(1000, 90000);
    }

    const double itensPorPedido = 4.0;  // 1 to 7 items, uniform
    const double pedidos = static_cast<double>(c.escala.itensPedido) / itensPorPedido;
    double pesoTotal = 0;
    for (int dia = 0; dia <= c.DiasNoPeriodo(); ++dia) pesoTotal += PesoDoDia(c, dia);

    double acumulado = 0;
    for (int dia = 0; dia <= c.DiasNoPeriodo(); ++dia) {
        // Whole orders per day, carrying the fractions over, so that the total comes out right.
        acumulado += pedidos * PesoDoDia(c, dia) / pesoTotal;
        const auto doDia = static_cast<int64_t>(acumulado);
        acumulado -= static_cast<double>(doDia);
        const TDateTime data = c.inicio + dia;
        const bool recente = dia >= c.DiasNoPeriodo() - 2;

        for (int64_t n = 0; n < doDia; ++n) {
            const std::size_t f = pesosFiliais.Sortear(a);
            const std::string& filial = base.filiais[f].codigo;
            const TClienteGerado& cliente = base.clientes[base.pesosClientes.Sortear(a)];
            const std::string tipo = EscolherTipo(a);
            const TOperacaoPedido operacao = EscolherOperacao(a);
            const bool faturado = operacao.devolucao || !a.Chance(recente ? 0.5 : 0.06);
            const int vendedor = cliente.vendedor >= 0 && a.Chance(0.85)
                                     ? cliente.vendedor
                                     : static_cast<int>(a.Indice(base.vendedores.size()));
            const std::string codigo = std::to_string(proximoPedido[f]++);
            cabecalhos.Texto(filial)
                .Texto(tipo)
                .Texto(codigo)
                .Texto(cliente.codigo)
                .Data(data)
                .Texto(faturado ? "S" : "N")
                .Texto(base.vendedores[vendedor])
                .Texto(operacao.codigo)
                .Gravar();

            const int64_t quantosItens = a.Inteiro(1, 7);
            std::size_t produto = 0;
            for (int64_t i = 0; i < quantosItens; ++i) {
                // Now and then the same product twice in one order.
                if (i == 0 || !a.Chance(0.03))
                    produto = a.Chance(0.7) ? base.pesosProdutos.Sortear(a) : a.Indice(base.produtos.size());
                const TProdutoGerado& p = base.produtos[produto];
                double quantidade;
                if (p.fracionado) {
                    quantidade = std::round(a.Entre(0.2, 15) * 1000.0) / 1000.0;
                } else {
                    const double u = a.Real();
                    quantidade = 1.0 + std::floor(u * u * (operacao.devolucao ? 4.0 : 24.0));
                }
                // The order's discount spread over its items leaves values with many decimals.
                const double desconto =
                    a.Chance(0.6) ? 0.0 : static_cast<double>(a.Inteiro(1, 1200)) / 10000.0;
                const double precoFilial = p.preco * (1.0 + static_cast<double>(a.Inteiro(0, 8)) / 100.0);
                itens.Texto(filial)
                    .Texto(tipo)
                    .Texto(codigo)
                    .Texto(cliente.codigo)
                    .Texto(p.codigo)
                    .Real(quantidade)
                    .Real(quantidade * precoFilial * (1.0 - desconto))
                    .Gravar();
            }

            if (!faturado) continue;
            const double chanceNota = tipo == "51" ? 0.97 : (tipo == "55" ? 0.25 : 0.0);
            if (!a.Chance(chanceNota)) continue;
            const int quantasNotas = a.Chance(0.015) ? 2 : 1;
            for (int i = 0; i < quantasNotas; ++i)
                notas.Texto(filial).Texto(tipo).Texto(codigo).Texto(ComZeros(proximaNota[f]++, 9)).Gravar();
        }
    }
}
