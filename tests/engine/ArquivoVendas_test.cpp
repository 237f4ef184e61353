/*
 * Checks the sell-out file. Each case loads the shared registry rows and a set of Venda orders,
 * adjusts a base configuration, runs the engine for a period and compares the joined lines. The
 * expected text is a header with the configured CNPJ and the earliest and latest exported dates.
 * One detail line follows for each exported item, or for each lot of the item. Quantities print
 * times 1000 and totals times 100, using the separator that the test sets. Other tests cover the
 * empty result, the calls to the progress sink, the statement count, and a code that holds a
 * double quote.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/UFuncoesQuelta.h"
#include "platform/Numeros.h"
#include "support/BancoTeste.h"
#include "engine/LinhasArquivo.h"
#include "support/SeparadorDecimal.h"

namespace {

const char* const kPrefixo = "QLT_SELLOUT_";

// Three branches, two suppliers (009 has no row), products with and without reference, group and lots,
// customers with full, empty and Null documents, one seller whose CPF ends in a blank, and the three kinds of
// operation: sale, return and one that counts as neither.
const char* const kCadastros =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('01', 'MATRIZ', '11.111.111/0001-11');"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('02', 'LOJA 2', '22.222.222/0001-22');"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('03', 'LOJA 3', '33.333.333/0001-33');"
    "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('001', 'FORNECEDOR 1', '44.444.444/0001-44');"
    "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('002', 'FORNECEDOR 2', '55.555.555/0001-55');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P1', 'REF1', '10', '001');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P2', '', '10', '001');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P3', 'REF3', '20', '001');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P4', 'REF4', '10', '002');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P5', 'REF5', '10', '009');"
    "INSERT INTO Lotes (Codprod, Documento, Dt_Validade) VALUES ('P1', 'L1', '2025-12-31');"
    "INSERT INTO Lotes (Codprod, Documento, Dt_Validade) VALUES ('P1', 'L2', NULL);"
    "INSERT INTO CLIENTE (Codcliente, Nome, Cep, Cgccpf, Pessoa_fj)"
    " VALUES ('C1', 'JO\xC3O', ' 01001-000 ', ' 123.456.789-00 ', 'F');"
    "INSERT INTO CLIENTE (Codcliente, Nome, Cep, Cgccpf, Pessoa_fj) VALUES ('C2', 'MERCADO', '', '', 'J');"
    "INSERT INTO CLIENTE (Codcliente, Nome, Cep, Cgccpf, Pessoa_fj) VALUES ('C3', 'BAR', NULL, NULL, NULL);"
    "INSERT INTO Vendend (Codvendedor, Nome, Cgccpf) VALUES ('V1', 'ANA', '111.111.111-11 ');"
    "INSERT INTO Cdoperc (Codoper, Mapavenda, Devvenda) VALUES ('5102', 'S', 'N');"
    "INSERT INTO Cdoperc (Codoper, Mapavenda, Devvenda) VALUES ('1202', 'N', 'S');"
    "INSERT INTO Cdoperc (Codoper, Mapavenda, Devvenda) VALUES ('5949', 'N', 'N');";

// An order of seller V1 with one item and, when `numNf` is given, one outgoing invoice.
struct Venda {
    // The branch, order type and order number form the key shared by the order, item and invoice
    // rows.
    std::string empresa, tipo, pedido, cliente, data, oper, produto, quantidade, total;
    // Empty means no NFSaidC row is written, so NOTA identification falls back to the order
    // number.
    std::string numNf = "";
    // Orders are billed with 'S'. kDevolucao uses 'N' to show that an unbilled order is left out.
    std::string faturado = "S";

    std::string Sql() const {
        // The quoted key is reused in every INSERT, so the item and the invoice join to their
        // order.
        const std::string chave = "'" + empresa + "', '" + tipo + "', '" + pedido + "'";
        std::string sql =
            "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Datapedido, Faturado,"
            " Codvendedor, Codoper) VALUES (" +
            chave + ", '" + cliente + "', '" + data + "', '" + faturado + "', 'V1', '" + oper +
            "');"
            "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod, Quantidade,"
            " TotalRateado) VALUES (" +
            chave + ", '" + cliente + "', '" + produto + "', " + quantidade + ", " + total + ");";
        if (!numNf.empty())
            sql += "INSERT INTO NFSaidC (Codempresa, Tipopedido, Codpedido, NumNf) VALUES (" + chave + ", '" +
                   numNf + "');";
        return sql;
    }
};

// Joins the statements of every order, so one Executar call loads a whole case.
std::string Sql(const std::vector<Venda>& vendas) {
    std::string sql;
    for (const Venda& venda : vendas) sql += venda.Sql();
    return sql;
}

// Type 51 with an invoice, type 51 without one, type 55 with one; 2.5 units for 19.90 and a fraction of a
// thousandth.
const std::vector<Venda> kIdentificacao = {
    {"01", "51", "000100", "C1", "2024-03-05", "5102", "P2", "2.5", "19.9", "000123"},
    {"01", "51", "000101", "C1", "2024-03-06", "5102", "P2", "0.0015", "10"},
    {"01", "55", "000102", "C1", "2024-03-07", "5102", "P2", "1", "10", "000777"},
};

// A return with the database's sign, customers without documents, a supplier without row; then a sale of an
// operation that is neither, one not billed and one of another supplier, none of which is exported.
const std::vector<Venda> kDevolucao = {
    {"01", "55", "000200", "C2", "2024-03-05", "1202", "P3", "-1", "-5.5"},
    {"01", "55", "000201", "C3", "2024-03-06", "5102", "P5", "1", "3"},
    {"01", "55", "000202", "C1", "2024-03-06", "5949", "P3", "1", "1"},
    {"01", "55", "000203", "C1", "2024-03-06", "5102", "P3", "1", "1", "", "N"},
    {"01", "55", "000204", "C1", "2024-03-06", "5102", "P4", "1", "1"},
};

// P1 has two lot rows, P2 none.
const std::vector<Venda> kLotes = {
    {"01", "55", "000300", "C1", "2024-03-05", "5102", "P1", "1", "10"},
    {"01", "55", "000301", "C1", "2024-03-05", "5102", "P2", "1", "10"},
};

// Branches 01, 02 and 03, types 55, 51 and 56, groups 10 and 20.
const std::vector<Venda> kFiltros = {
    {"01", "55", "000400", "C1", "2024-03-05", "5102", "P2", "1", "10"},
    {"02", "51", "000401", "C1", "2024-03-05", "5102", "P2", "1", "10"},
    {"03", "55", "000402", "C1", "2024-03-05", "5102", "P2", "1", "10"},
    {"01", "56", "000403", "C1", "2024-03-05", "5102", "P2", "1", "10"},
    {"01", "55", "000404", "C1", "2024-03-05", "5102", "P3", "1", "10"},
};

// Order numbers run against the dates, so the first row is not the earliest.
const std::vector<Venda> kPeriodo = {
    {"01", "55", "000500", "C1", "2024-03-10", "5102", "P2", "1", "10"},
    {"01", "55", "000501", "C1", "2024-03-01", "5102", "P2", "1", "10"},
    {"01", "55", "000502", "C1", "2024-02-09", "5102", "P2", "1", "10"},
    {"01", "55", "000503", "C1", "2024-02-08", "5102", "P2", "1", "10"},
    {"01", "55", "000504", "C1", "2024-03-11", "5102", "P2", "1", "10"},
};

// Uses main branch 01, supplier 001 and NOTA identification. Each case changes only what it tests,
// through ajustar.
TConfig ConfigBase() {
    TConfig config;
    config.CodEmpresa = "01";
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodFornecedor = "001";
    config.IdTransacao = "NOTA";
    return config;
}

// The fields that most lines share: the main branch and supplier 001 in front, customer C1 and the seller
// behind. Every line but the last keeps the blank that ends the seller's CPF.
const std::string kMatriz = "V;11.111.111/0001-11;44.444.444/0001-44;";
// C1's CPF and CEP are stored with surrounding blanks, which the line drops. V marks a sale and DV
// a return. An 'F' customer prints 1, while C2 ('J') and C3 (Null) print 2.
const std::string kC1 = ";V;;1;123.456.789-00;JO\xC3O;01001-000";
const std::string kVendedor = ";;V1-ANA;CPF DO VENDEDOR;111.111.111-11";
// The seller's CPF is stored with a trailing blank, which stays before the line break.
const std::string kMeio = kVendedor + " \r\n";

// Each row of the first test holds the orders to load, a change to ConfigBase, whether the run is
// manual, the period and the whole expected file.
struct Caso {
    const char* nome;
    const std::vector<Venda>* vendas;
    std::function<void(TConfig&)> ajustar;
    bool manual;
    TDateTime dataIni, dataFim;
    std::string esperado;
};

TEST(GerarArquivoVendas, GeraCabecalhoDatadoEBlocoDeDetalheCampoACampo) {
    // With a comma separator, 0.0015 units print as 1,5. In the files below, order numbers lose
    // their leading zeros, and 2.5 units for 19.9 give 2500 and 1990. Each header spans only the
    // exported dates, 05/03 to 07/03 here, not the requested month.
    const SeparadorDecimal separador(',');
    const TDateTime marco1 = EncodeDate(2024, 3, 1), marco31 = EncodeDate(2024, 3, 31);
    // clang-format off
    const std::string identificacaoPorPedido =
        "H;11.111.111/0001-11;20240305;20240307\r\n" +
        kMatriz + "P2;;;2500;1990;BRL;100;20240305" + kC1 + kMeio +
        kMatriz + "P2;;;1,5;1000;BRL;101;20240306" + kC1 + kMeio +
        kMatriz + "P2;;;1000;1000;BRL;102;20240307" + kC1 + kVendedor;

    // Under NOTA, only order 000100 prints its invoice number: it is type 51 with invoice 000123,
    // so it prints 123. Order 101 (type 51, no invoice) and order 102 (type 55, invoice 000777)
    // keep their order numbers. Lowercase 'nota' and an empty value count as PEDIDO. The return
    // keeps the database's sign: -1 unit for -5.5 gives -1000 and -550 under DV. Customers without
    // documents print zeros, and supplier 009, which has no row, leaves its CNPJ empty. Orders 202
    // (operation 5949), 203 (unbilled) and 204 (supplier 002) are left out. A lot with Null
    // validity prints 18991230.
    const std::vector<Caso> casos = {
        {"NOTA: a nota so para o tipo 51 que tem uma", &kIdentificacao, [](TConfig&) {}, true, marco1,
         marco31,
         "H;11.111.111/0001-11;20240305;20240307\r\n" +
             kMatriz + "P2;;;2500;1990;BRL;123;20240305" + kC1 + kMeio +
             kMatriz + "P2;;;1,5;1000;BRL;101;20240306" + kC1 + kMeio +
             kMatriz + "P2;;;1000;1000;BRL;102;20240307" + kC1 + kVendedor},
        {"PEDIDO: sempre o pedido", &kIdentificacao, [](TConfig& c) { c.IdTransacao = "PEDIDO"; }, true,
         marco1, marco31, identificacaoPorPedido},
        {"vazio: sempre o pedido", &kIdentificacao, [](TConfig& c) { c.IdTransacao = ""; }, true, marco1,
         marco31, identificacaoPorPedido},
        {"nota em minusculas nao e NOTA", &kIdentificacao, [](TConfig& c) { c.IdTransacao = "nota"; }, true,
         marco1, marco31, identificacaoPorPedido},
        {"devolucao, clientes sem documento, fornecedor sem cadastro", &kDevolucao,
         [](TConfig& c) { c.CodFornecedor = "001,009"; }, true, marco1, marco31,
         "H;11.111.111/0001-11;20240305;20240306\r\n" +
             kMatriz + "REF3;;;-1000;-550;BRL;200;20240305;DV;;2;00000000000;MERCADO;00000000" + kMeio +
             "V;11.111.111/0001-11;;REF5;;;1000;300;BRL;201;20240306;V;;2;00000000000;BAR;00000000" +
             kVendedor},
        {"uma linha por lote do produto, sem lote campos vazios", &kLotes, [](TConfig&) {}, true, marco1,
         marco31,
         "H;11.111.111/0001-11;20240305;20240305\r\n" +
             kMatriz + "REF1;L1;20251231;1000;1000;BRL;300;20240305" + kC1 + kMeio +
             kMatriz + "REF1;L2;18991230;1000;1000;BRL;300;20240305" + kC1 + kMeio +
             kMatriz + "P2;;;1000;1000;BRL;301;20240305" + kC1 + kVendedor},
        {"filiais de venda, tipos de pedido e grupos", &kFiltros,
         [](TConfig& c) {
             // Only 000400 and 000401 pass these filters. 000402 is branch 03, 000403 is type 56,
             // and 000404 is product P3 of group 20. Branch 02's line carries its own CNPJ from
             // Filiais, while the header keeps CnpjFilial.
             c.FiliaisDeVenda = "01,02";
             c.TiposDePedido = "55,51";
             c.CodGrupos = "10";
         },
         true, marco1, marco31,
         "H;11.111.111/0001-11;20240305;20240305\r\n" +
             kMatriz + "P2;;;1000;1000;BRL;400;20240305" + kC1 + kMeio +
             "V;22.222.222/0001-22;44.444.444/0001-44;P2;;;1000;1000;BRL;401;20240305" + kC1 + kVendedor},
        {"sem filiais de venda so a filial principal", &kFiltros,
         [](TConfig& c) {
             // A blank FiliaisDeVenda counts as no list, so only CodEmpresa 02 is read. Its single
             // order, 000401, is exported even though it is type 51 and no type list is set.
             c.FiliaisDeVenda = " ";
             c.CodEmpresa = "02";
         },
         true, marco1, marco31,
         "H;11.111.111/0001-11;20240305;20240305\r\n"
         "V;22.222.222/0001-22;44.444.444/0001-44;P2;;;1000;1000;BRL;401;20240305" + kC1 + kVendedor},
        {"manual: de DataIni a DataFim", &kPeriodo, [](TConfig&) {}, true, marco1, EncodeDate(2024, 3, 10),
         "H;11.111.111/0001-11;20240301;20240310\r\n" +
             kMatriz + "P2;;;1000;1000;BRL;500;20240310" + kC1 + kMeio +
             kMatriz + "P2;;;1000;1000;BRL;501;20240301" + kC1 + kVendedor},
        {"automatico: os 30 dias ate DataIni, a hora nao conta", &kPeriodo, [](TConfig&) {}, false,
         EncodeDateTime(2024, 3, 10, 15, 30, 0), EncodeDateTime(2024, 3, 10, 15, 30, 0),
         "H;11.111.111/0001-11;20240209;20240310\r\n" +
             kMatriz + "P2;;;1000;1000;BRL;500;20240310" + kC1 + kMeio +
             kMatriz + "P2;;;1000;1000;BRL;501;20240301" + kC1 + kMeio +
             kMatriz + "P2;;;1000;1000;BRL;502;20240209" + kC1 + kVendedor},
    };
    // clang-format on

    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        BancoTeste banco;
        // Each case loads its orders over the shared registry in a fresh database, so no case sees
        // another case's rows.
        banco.Executar(kCadastros + Sql(*caso.vendas));
        TConfig config = ConfigBase();
        caso.ajustar(config);
        // The manual flag chooses the period. When manual, the run uses DataIni to DataFim with
        // both ends kept: 01/03 and 10/03 pass, and 11/03 does not. Otherwise the run uses the 30
        // days ending on DataIni's date, so 10/03 15:30 reaches back to 09/02. 000502 is then in,
        // while 000503 (08/02) and 000504 (11/03) are out.
        MotorTeste teste(banco.Conexao(), config, caso.dataIni, caso.dataFim, caso.manual);

        EXPECT_EQ(Juntar(kPrefixo, teste.Gerar("vendas")), caso.esperado);
    }
}

// Every kDevolucao order is dated March, so an April period finds nothing and Gerar returns null
// instead of a file with only a header.
TEST(GerarArquivoVendas, SemVendaFaturadaNoPeriodoNaoHaArquivo) {
    BancoTeste banco;
    banco.Executar(kCadastros + Sql(kDevolucao));
    MotorTeste teste(banco.Conexao(), ConfigBase(), EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30));

    EXPECT_EQ(teste.Gerar("vendas"), nullptr);
}

// Records every call so the test can compare the sequences. querTotais decides whether the engine
// runs its counting pass before the rows.
class ProgressoGravado : public IProgresso {
  public:
    void DefinirMaximo(int maximo) override { maximos.push_back(maximo); }
    void Avancar() override { ++avancos; }
    void MostrarTexto(const std::string& texto) override { textos.push_back(texto); }
    void Processar() override {}
    bool QuerTotais() const override { return querTotais; }

    bool querTotais = true;
    std::vector<int> maximos;
    int avancos = 0;
    std::vector<std::string> textos;
};

TEST(GerarArquivoVendas, SoContaAsLinhasQuandoHaQuemMostre) {
    const SeparadorDecimal separador(',');
    BancoTeste banco;
    banco.Executar(kCadastros + Sql(kIdentificacao));
    fb::TSQLConnection& conexao = banco.Conexao();

    MotorTeste teste(conexao, ConfigBase(), EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
    // With no progress sink, the run executes only one statement.
    const auto antes = conexao.StatementsExecutados();
    const std::string semContagem = Juntar(kPrefixo, teste.Gerar("vendas"));
    EXPECT_EQ(conexao.StatementsExecutados() - antes, 1u);

    ProgressoGravado progresso;
    // The same engine object is reused. Only the sink changes between runs, and the output must
    // not change.
    teste.contexto.Progresso = &progresso;
    const std::string comContagem = Juntar(kPrefixo, teste.Gerar("vendas"));

    EXPECT_EQ(comContagem, semContagem);
    // The counted run sets the maximum to the three rows and later back to 0, with one advance per
    // row. Its texts end with an empty one.
    EXPECT_EQ(progresso.maximos, (std::vector<int>{3, 0}));
    EXPECT_EQ(progresso.avancos, 3);
    EXPECT_EQ(progresso.textos, (std::vector<std::string>{"Criando lista de vendas. Aguarde...",
                                                          "Gerando arquivo de vendas.", ""}));

    // A sink that wants no totals (the service's watchdog) still sees every row, without the counting pass.
    ProgressoGravado semTotais;
    semTotais.querTotais = false;
    teste.contexto.Progresso = &semTotais;
    const auto antesPulso = conexao.StatementsExecutados();
    EXPECT_EQ(Juntar(kPrefixo, teste.Gerar("vendas")), semContagem);
    EXPECT_EQ(conexao.StatementsExecutados() - antesPulso, 1u);
    // Without totals, the only maximum set is 0, yet each of the three rows still advances the
    // sink.
    EXPECT_EQ(semTotais.maximos, (std::vector<int>{0}));
    EXPECT_EQ(semTotais.avancos, 3);
}

// A code holding a double quote stays one constant inside the statement instead of ending it.
TEST(GerarArquivoVendas, CodigoComAspasDuplasNaoQuebraAConsulta) {
    BancoTeste banco;
    banco.Executar(std::string(kCadastros) +
                   "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec)"
                   " VALUES ('P9', 'REF9', '10', 'A\"B');" +
                   Venda{"01", "55", "000900", "C1", "2024-03-05", "5102", "P9", "1", "10"}.Sql());
    TConfig config = ConfigBase();
    // The supplier code holds a double quote and has no Fornece row. P9 is still found, and the
    // line's supplier CNPJ is empty.
    config.CodFornecedor = "A\"B";
    MotorTeste teste(banco.Conexao(), config, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));

    EXPECT_EQ(Juntar(kPrefixo, teste.Gerar("vendas")),
              "H;11.111.111/0001-11;20240305;20240305\r\n"
              "V;11.111.111/0001-11;;REF9;;;1000;1000;BRL;900;20240305" +
                  kC1 + kVendedor);
}

}  // namespace
