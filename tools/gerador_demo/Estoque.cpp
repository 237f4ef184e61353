// Products per branch with their branch prices, and the stock movements of two years with their lots.
#include <algorithm>
#include <cmath>

#include "Documentos.h"
#include "Geracao.h"

namespace {

// The ERP's rule, which the stock file applies too: a movement type up to "50", compared as text, brings
// stock in; one above it takes stock out ("6" and "99" take out, "100" and "10" bring in).
bool EntraNoEstoque(const std::string& tipomov) { return tipomov.compare("50") <= 0; }

// Entry types for a draw, where repeats add weight: "01" is four of the eleven. "100" counts as an
// entry because, as text, it sorts below "50".
const std::vector<std::string> kTiposEntrada = {"01", "01", "01", "01", "01", "02",
                                                "05", "05", "10", "50", "100"};
// Exit types, where "51" is eight of the fifteen. As text, "6" and "99" sort above "50", so they
// take stock out.
const std::vector<std::string> kTiposSaida = {"51", "51", "51", "51", "51", "51", "51", "51",
                                              "52", "55", "55", "6",  "6",  "60", "99"};

struct TLinhaEstoque {
    int filial;
    int produto;
    std::string grade;
    double peso;  // share of the movements; 0 for the few products a branch carries that never moved
};

// Fractional products get quantities rounded to three decimals (12.34567 becomes 12.346); other
// products get a whole number in the range.
double Quantidade(TAleatorio& a, bool fracionado, int minimo, int maximo) {
    if (fracionado) return std::round(a.Entre(minimo, maximo) * 1000.0) / 1000.0;
    return static_cast<double>(a.Inteiro(minimo, maximo));
}

// The prefix is NF for type "01", PV for "51" and MV for the rest; the movement's sequence number
// follows, so each document this phase writes is distinct.
std::string Documento(const std::string& tipomov, int64_t numero) {
    const char* prefixo = tipomov == "01" ? "NF" : (tipomov == "51" ? "PV" : "MV");
    return prefixo + std::to_string(numero);
}

// Writes five tables in one pass over the stock lines, drawing only from the phase stream
// Fluxo(7). It keeps references to the context, the base and the context's load, so these must
// outlive it. Values are chained in the order of each table's column list.
class TGeradorEstoque {
public:
    TGeradorEstoque(const TContexto& c, const TBaseGerada& base)
        : c_(c),
          base_(base),
          a_(c.Fluxo(7)),
          compprod_(c.carga.Tabela("Compprod", {"Codprod", "Codempresa", "Codgrade", "Estoque"})),
          precos_(c.carga.Tabela(
              "Precofilial",
              {"Codempresa", "Codprod", "Preco", "Preco2", "Descricaopreco", "Descricaopreco2", "Lucro",
               "Lucro2", "Datainipromo", "Datafimpromo", "Precopromo", "Preco_anterior", "Data_ult_reajuste",
               "Codpromocao", "PercentDesctoPromocao"})),
          movimentos_(
              c.carga.Tabela("Mvgeral", {"Codempresa", "Codprod", "Codgrade", "Dt_Movimento", "Sequencia",
                                         "Tipomov", "Estoqant", "Quantidade", "Documento"})),
          lotesMovimento_(
              c.carga.Tabela("Mvlotes", {"Codempresa", "Documento", "Codprod", "Codlote", "Dt_Validade"})),
          baixas_(c.carga.Tabela("Lotemovbaixa", {"Codempresa", "Codprod", "Documento"})) {}

    void Gerar() {
        const auto linhas = Linhas();
        double pesoTotal = 0;
        for (const auto& linha : linhas) pesoTotal += linha.peso;
        // Scales the weights so the movement counts add up to about escala.movimentos: with 5,000
        // movements and a total weight of 2,000, a line of weight 1.5 expects 3.75.
        const double porPeso = static_cast<double>(c_.escala.movimentos) / pesoTotal;
        int produtoAnterior = -1, filialAnterior = -1;
        for (const auto& linha : linhas) {
            // Grade lines of one product in one branch are consecutive, so the branch price is
            // written once, on the first grade.
            if (linha.produto != produtoAnterior || linha.filial != filialAnterior) GravarPreco(linha);
            produtoAnterior = linha.produto;
            filialAnterior = linha.filial;
            // A random fraction is added before truncating, so 3.75 becomes 3 or 4 and the
            // fractional part is not lost on average.
            const int64_t quantos = static_cast<int64_t>(linha.peso * porPeso + a_.Real());
            const double estoque = GravarMovimentos(linha, quantos);
            // Writes one Compprod row per line, with Estoque set to the stock after its last
            // movement, or 0 when no movement was drawn.
            compprod_.Texto(base_.produtos[linha.produto].codigo)
                .Texto(base_.filiais[linha.filial].codigo)
                .Texto(linha.grade)
                .Real(estoque)
                .Gravar();
        }
    }

private:
    // Branch by branch (the order of the movement index), the products each carries, one line per grade.
    std::vector<TLinhaEstoque> Linhas() {
        // Lines are ordered by branch, then product, then grade. A product is kept with the
        // branch's fracaoProdutos chance. Each grade gets weight 0 with chance 0.03, and the main
        // branch (index 0) doubles the product's popularity.
        std::vector<TLinhaEstoque> linhas;
        for (int f = 0; f < static_cast<int>(base_.filiais.size()); ++f) {
            const TFilialGerada& filial = base_.filiais[f];
            for (int p = 0; p < static_cast<int>(base_.produtos.size()); ++p) {
                if (!a_.Chance(filial.fracaoProdutos)) continue;
                const TProdutoGerado& produto = base_.produtos[p];
                for (const auto& grade : produto.grades) {
                    const bool parado = a_.Chance(0.03);
                    linhas.push_back(
                        {f, p, grade, parado ? 0.0 : produto.popularidade * (f == 0 ? 2.0 : 1.0)});
                }
            }
        }
        return linhas;
    }

    void GravarPreco(const TLinhaEstoque& linha) {
        const TProdutoGerado& p = base_.produtos[linha.produto];
        // The branch price is the product price raised by 0 to 8 percent: 10.00 raised by 5 gives
        // 10.50.
        const double fator = 1.0 + static_cast<double>(a_.Inteiro(0, 8)) / 100.0;
        const double preco = Centavos(p.preco * fator);
        // Lucro is the margin over cost in percent (price 12.00 on cost 10.00 gives 20); Lucro2 is
        // a fixed 20.
        precos_.Texto(base_.filiais[linha.filial].codigo)
            .Texto(p.codigo)
            .Real(preco)
            .Real(Centavos(preco * 0.95))
            .Texto("VAREJO")
            .Texto("ATACADO")
            .Real(Centavos((preco / p.custo - 1) * 100))
            .Real(20);
        // The promotion runs from five days before hoje to ten days after, at 90% of the price;
        // without one, the three promotion columns are null.
        if (a_.Chance(0.03)) {  // a promotion in force
            precos_.Data(c_.hoje - 5).Data(c_.hoje + 10).Real(Centavos(preco * 0.9));
        } else {
            precos_.Nulo().Nulo().Nulo();
        }
        // Preco_anterior is 97% of the price, the last adjustment is 1 to 300 days back, and both
        // the promotion code and the discount percent are 0.
        precos_.Real(Centavos(preco * 0.97))
            .Data(c_.hoje - static_cast<double>(a_.Inteiro(1, 300)))
            .Inteiro(0)
            .Real(0)
            .Gravar();
    }

    // The movements of one product in one branch, in date order; returns the stock after the last one.
    double GravarMovimentos(const TLinhaEstoque& linha, int64_t quantos) {
        const TProdutoGerado& p = base_.produtos[linha.produto];
        const std::string& filial = base_.filiais[linha.filial].codigo;
        // All days are drawn first and then sorted, so movements come out in date order while the
        // sequence number also rises.
        std::vector<int> dias;
        dias.reserve(quantos);
        for (int64_t i = 0; i < quantos; ++i)
            dias.push_back(static_cast<int>(a_.Inteiro(0, c_.DiasNoPeriodo())));
        std::sort(dias.begin(), dias.end());

        double estoque = 0;
        for (int64_t i = 0; i < quantos; ++i) {
            std::string tipo;
            // The first movement is always the opening inventory. After it, stock below 10 picks
            // an entry type with chance 0.8, otherwise with chance 0.25, which keeps stock mostly
            // positive.
            if (i == 0)
                tipo = "10";  // the opening inventory
            else if (estoque < 10)
                tipo = a_.Chance(0.8) ? a_.Escolher(kTiposEntrada) : a_.Escolher(kTiposSaida);
            else
                tipo = a_.Chance(0.25) ? a_.Escolher(kTiposEntrada) : a_.Escolher(kTiposSaida);

            double quantidade;
            // Entries take 12 to 240 units.
            if (EntraNoEstoque(tipo)) {
                quantidade = Quantidade(a_, p.fracionado, 12, 240);
            } else {
                // Exits take 1 to 24 units. With stock 5, an exit of 8 is usually cut to 5; at
                // zero or negative stock no cut applies.
                quantidade = Quantidade(a_, p.fracionado, 1, 24);
                // Most exits stop at the stock there is; the ERP lets a few go below zero.
                if (quantidade > estoque && estoque > 0 && !a_.Chance(0.05)) quantidade = estoque;
            }
            // sequencia_ runs across every line this object writes, so Sequencia and the document
            // number never repeat within the phase.
            const int64_t sequencia = ++sequencia_;
            const std::string documento = Documento(tipo, sequencia);
            // Estoqant is the stock before this movement; the update comes after the row is
            // written.
            movimentos_.Texto(filial)
                .Texto(p.codigo)
                .Texto(linha.grade)
                .Data(c_.inicio + dias[i])
                .Inteiro(sequencia)
                .Texto(tipo)
                .Real(estoque)
                .Real(quantidade)
                .Texto(documento)
                .Gravar();
            estoque += EntraNoEstoque(tipo) ? quantidade : -quantidade;
            // Rounding again after every step keeps floating-point drift out of the running stock:
            // whole units for whole products, three decimals for fractional ones.
            if (!p.fracionado)
                estoque = std::round(estoque);
            else
                estoque = std::round(estoque * 1000.0) / 1000.0;

            if (!p.lotes.empty()) GravarLotes(filial, p, tipo, documento);
        }
        return estoque;
    }

    void GravarLotes(const std::string& filial, const TProdutoGerado& p, const std::string& tipo,
                     const std::string& documento) {
        // Writes one lot, or two consecutive lots when the product has more than one and a 0.08
        // chance succeeds. The index wraps: with 3 lots and primeiro 2, the pair is lots 2 and 0.
        const std::size_t primeiro = a_.Indice(p.lotes.size());
        const bool doisLotes = p.lotes.size() > 1 && a_.Chance(0.08);
        for (std::size_t i = 0; i < (doisLotes ? 2u : 1u); ++i) {
            const TLoteGerado& lote = p.lotes[(primeiro + i) % p.lotes.size()];
            lotesMovimento_.Texto(filial).Texto(documento).Texto(p.codigo).Texto(lote.documento);
            if (lote.validade)
                lotesMovimento_.Data(*lote.validade);
            else
                lotesMovimento_.Nulo();
            lotesMovimento_.Gravar();
        }
        // An exit also gets a single Lotemovbaixa row, however many lots were listed for it.
        if (!EntraNoEstoque(tipo)) baixas_.Texto(filial).Texto(p.codigo).Texto(documento).Gravar();
    }

    const TContexto& c_;
    const TBaseGerada& base_;
    TAleatorio a_;
    TInsercao& compprod_;
    TInsercao& precos_;
    TInsercao& movimentos_;
    TInsercao& lotesMovimento_;
    TInsercao& baixas_;
    int64_t sequencia_ = 0;
};

}  // namespace

void GerarEstoque(const TContexto& contexto, const TBaseGerada& base) {
    TGeradorEstoque(contexto, base).Gerar();
}
