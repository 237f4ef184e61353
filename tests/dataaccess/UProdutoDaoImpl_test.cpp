/*
 * Tests TProdutoDaoImpl::ListarProdutos(filter, branch, flag, summary) against a test database,
 * with a session whose date comes from a fixed clock. A full load reads every product column, the
 * default CSOSN and the special prices in force on the session date. With branch "01" and the flag
 * true, it also reads the branch price and detail rows. A summary load reads only identification
 * and control columns. The valores_distintos helpers write a distinct value into each column and
 * check that each property got its own. Further tests cover null, absent and required columns,
 * TipoEstoque, filtering and how often statements are prepared.
 */
#include "dataaccess/UProdutoDaoImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "dataaccess/USessao.h"
#include "dataaccess/ValoresDistintos.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"
#include "support/RelogioFixo.h"

namespace {

namespace vd = valores_distintos;

// Each test has a session of its own, whose date its own clock gives.
class ProdutoDaoTeste : public ::testing::Test {
  protected:
    // Members are built in declaration order and destroyed in reverse, so the fixed clock exists
    // before the session and database and outlives them.
    RelogioFixo relogio{EncodeDateTime(2024, 3, 15, 10, 0, 0)};
    BancoTeste banco;
    TSessao sessao;
};

// Keeps the list's order, so callers either sort the result or use an Order By.
std::vector<std::string> Codigos(const TColProduto& lista) {
    std::vector<std::string> codigos;
    for (const auto& produto : lista) codigos.push_back(produto->Codprod);
    return codigos;
}

// Returns the first product with that code, or nullptr. Callers check the pointer before using it.
const TProduto* Produto(const TColProduto& lista, const std::string& codigo) {
    for (const auto& produto : lista)
        if (produto->Codprod == codigo) return produto.get();
    return nullptr;
}

// Expects every property of `objeto` to read as in `referencia`, except those named in `excluidos`.
void ConferirIgual(const TPersistent& objeto, const TPersistent& referencia, const vd::Nomes& excluidos) {
    // Compares through AsString, so two properties match when their text forms match, whatever
    // their kind.
    for (const Propriedade& propriedade : objeto.Propriedades().Todas()) {
        if (vd::Fora(excluidos, propriedade.Nome())) continue;
        EXPECT_EQ(propriedade.Ler(objeto).AsString(), propriedade.Ler(referencia).AsString())
            << propriedade.Nome();
    }
}

// Each table's row gets distinct values through an UPDATE, leaving out its keys. The special
// price's dates are also left out, because they must enclose the session date of 15 March for the
// row to load.
TEST_F(ProdutoDaoTeste, ListagemCompletaLeCadaColunaNaPropriedadeDeMesmoNomeEOsObjetosDoProduto) {
    TProduto modeloProduto;
    TPrecofilial modeloPreco;
    TProdutodetalhe modeloDetalhe;
    TPrecosespeciais modeloEspecial;
    banco.Executar(
        "INSERT INTO Produto (Codprod) VALUES ('P1');"
        "UPDATE Produto SET " +
        vd::Atribuicoes(modeloProduto.Propriedades(), {"CODPROD"}) +
        ";"
        "INSERT INTO csosn_prod (codprod, codcsosn, padrao) VALUES ('P1', '102', 1);"
        "INSERT INTO Precofilial (Codempresa, Codprod) VALUES ('01', 'P1');"
        "UPDATE Precofilial SET " +
        vd::Atribuicoes(modeloPreco.Propriedades(), {"CODEMPRESA", "CODPROD"}) +
        ";"
        "INSERT INTO Produtodetalhe (Codprod) VALUES ('P1');"
        "UPDATE Produtodetalhe SET " +
        vd::Atribuicoes(modeloDetalhe.Propriedades(), {"CODPROD"}) +
        ";"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal) VALUES"
        " ('P1', '2024-03-01 00:00:00', '2024-03-31 00:00:00');"
        "UPDATE Precosespeciais SET " +
        vd::Atribuicoes(modeloEspecial.Propriedades(), {"CODPROD", "DATAINICIAL", "DATAFINAL"}) + ";");
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    // Branch "01" with the flag true, and a full load, so Precofilial, Produtodetalhe and the
    // special prices are all loaded.
    auto lista = dao.ListarProdutos("", "01", true, false);

    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 1);
    const TProduto& produto = lista->Items(0);
    EXPECT_EQ(produto.Codprod, "P1");
    // Conferir and Atribuicoes number properties by their position in Propriedades().Todas(), so
    // the indices line up on both sides.
    vd::Conferir(produto, {"CODPROD"});
    EXPECT_EQ(produto.Csosn, "102");
    EXPECT_EQ(produto.TipoEstoque, TTipoEstoque::Simples);  // Controleserie and Controlelote are not "S"
    ASSERT_TRUE(produto.Precofilial);
    EXPECT_EQ(produto.Precofilial->Codempresa, "01");
    EXPECT_EQ(produto.Precofilial->Codprod, "P1");
    vd::Conferir(*produto.Precofilial, {"CODEMPRESA", "CODPROD"});
    ASSERT_TRUE(produto.Produtodetalhe);
    EXPECT_EQ(produto.Produtodetalhe->Codprod, "P1");
    vd::Conferir(*produto.Produtodetalhe, {"CODPROD"});
    ASSERT_TRUE(produto.Precosespeciais);
    ASSERT_EQ(produto.Precosespeciais->Count(), 1);
    const TPrecosespeciais& especial = produto.Precosespeciais->Items(0);
    EXPECT_EQ(especial.Datainicial, EncodeDate(2024, 3, 1));
    EXPECT_EQ(especial.Datafinal, EncodeDate(2024, 3, 31));
    vd::Conferir(especial, {"CODPROD", "DATAINICIAL", "DATAFINAL"});
}

// A summary load. Every column except Codprod and Controlelote gets a distinct value, and
// Controlelote is set to 'S' so that TipoEstoque must come out as Lote from the summary columns
// too.
TEST_F(ProdutoDaoTeste, ResumoLeSoAsColunasDeIdentificacaoEControleEDeixaORestoComoNumProdutoNovo) {
    TProduto novo;
    banco.Executar(
        "INSERT INTO Produto (Codprod) VALUES ('P1');"
        "UPDATE Produto SET " +
        vd::Atribuicoes(novo.Propriedades(), {"CODPROD", "CONTROLELOTE"}) +
        ", Controlelote = 'S';"
        "INSERT INTO csosn_prod (codprod, codcsosn, padrao) VALUES ('P1', '102', 1);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P1', '2024-03-01 00:00:00', '2024-03-31 00:00:00', 9);");
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    auto lista = dao.ListarProdutos("", "01", true, true);

    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 1);
    const TProduto& produto = lista->Items(0);
    // These are the 18 columns the summary reads. Fora compares them in upper case, so the
    // property names' own case does not matter.
    const vd::Nomes lidas = {"CODPROD",    "ATIVO",         "REFERENCIA",     "REFFABRICANTE", "DESCRICAO",
                             "DESCRICAO2", "DESCRICAO3",    "CODGRUPO",       "CODSUBGRUPO",   "TIPOPROD",
                             "CODCLASFIS", "UNIDADEENT",    "UNIDADESAIDA",   "PRECO",         "CONTROLELOTE",
                             "GRADE",      "CONTROLESERIE", "ESCALARELEVANTE"};
    // Starts with the two columns written with no Valor value, then adds every property outside
    // lidas. Conferir then checks only the 16 read columns that got distinct values.
    vd::Nomes naoLidas = {"CODPROD", "CONTROLELOTE"};
    for (const Propriedade& propriedade : novo.Propriedades().Todas())
        if (!vd::Fora(lidas, propriedade.Nome())) naoLidas.insert(UpperCase(propriedade.Nome()));
    vd::Conferir(produto, naoLidas);      // the summary columns carry the row's values
    ConferirIgual(produto, novo, lidas);  // every other property as in a new product
    EXPECT_EQ(produto.Controlelote, "S");
    EXPECT_EQ(produto.TipoEstoque, TTipoEstoque::Lote);
    // The default csosn_prod row and the special price in force both exist, yet a summary leaves
    // Csosn empty and Precosespeciais null.
    EXPECT_EQ(produto.Csosn, "");
    EXPECT_FALSE(produto.Precosespeciais);
    ASSERT_TRUE(produto.Precofilial);  // the empty ones a new product holds
    EXPECT_EQ(produto.Precofilial->Codprod, "");
    ASSERT_TRUE(produto.Produtodetalhe);
    EXPECT_EQ(produto.Produtodetalhe->Codprod, "");
}

// Only Codprod is set, so every other column is null. In both modes each property must read like
// CriarVazio's: empty text, zero or zero date.
TEST_F(ProdutoDaoTeste, ColunasNulasDaoTextoVazioZeroEDataZero) {
    banco.Executar("INSERT INTO Produto (Codprod) VALUES ('P1');");
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    for (bool resumo : {false, true}) {
        SCOPED_TRACE(resumo ? "resumo" : "completo");
        auto lista = dao.ListarProdutos("", "", false, resumo);

        ASSERT_TRUE(lista);
        const TProduto& produto = lista->Items(0);
        ConferirIgual(produto, *TProduto::CriarVazio(), {"CODPROD"});  // EscalaRelevante included: 0, not 1
        // A null Dt_cadastro reads as a zero TDateTime.
        EXPECT_EQ(produto.Dt_cadastro, TDateTime());
        EXPECT_EQ(produto.TipoEstoque, TTipoEstoque::Simples);
    }
}

// The values are inserted first and the columns dropped after. The loader must notice the missing
// columns and keep the initial values, not read 5, 2.5, KG, 7 or EX01. EscalaRelevante comes out
// as 1 here, while a null column reads 0 in the test above.
TEST_F(ProdutoDaoTeste, ColunasOpcionaisAusentesFicamComOValorInicial) {
    banco.Executar(
        "INSERT INTO Produto (Codprod, Descricao, EscalaRelevante, Conversaoetiquetadeprecos,"
        " Unidadeaposconverter, IdImpostoProdutoJava, CodigoEXTIPI)"
        " VALUES ('P1', 'Arroz', 5, 2.5, 'KG', 7, 'EX01');"
        "ALTER TABLE Produto DROP EscalaRelevante;"
        "ALTER TABLE Produto DROP Conversaoetiquetadeprecos;"
        "ALTER TABLE Produto DROP Unidadeaposconverter;"
        "ALTER TABLE Produto DROP IdImpostoProdutoJava;"
        "ALTER TABLE Produto DROP CodigoEXTIPI;");
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    auto lista = dao.ListarProdutos("", "", false, false);

    ASSERT_TRUE(lista);
    const TProduto& produto = lista->Items(0);
    EXPECT_EQ(produto.Descricao, "Arroz");
    EXPECT_EQ(produto.EscalaRelevante, 1);
    EXPECT_EQ(produto.Conversaoetiquetadeprecos, 0);
    EXPECT_EQ(produto.Unidadeaposconverter, "");
    EXPECT_EQ(produto.IdImpostoProdutoJava, 0);
    EXPECT_EQ(produto.CodigoEXTIPI, "");
}

// A required column that is missing makes the load throw EDatabaseError with "Field '<name>' not
// found". EscalaRelevante is required in a summary load only. Each case builds its own database,
// because the DROP cannot be undone.
TEST(TProdutoDaoImpl, ColunaObrigatoriaAusenteLevantaErroQueANomeia) {
    const struct {
        const char* coluna;
        bool resumo;
    } casos[] = {
        {"Aliqiss", false},
        {"PercGasNatural", false},
        {"Descricao2", true},
        {"EscalaRelevante", true},  // optional only for the full load
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.coluna);
        BancoTeste banco;
        banco.Executar(std::string("INSERT INTO Produto (Codprod) VALUES ('P1');") +
                       "ALTER TABLE Produto DROP " + caso.coluna + ";");
        TSessao sessao;
        TProdutoDaoImpl dao(banco.Conexao(), sessao);

        try {
            dao.ListarProdutos("", "", false, caso.resumo);
            // Reached only if ListarProdutos returns without throwing.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), std::string("Field '") + caso.coluna + "' not found");
        }
    }
}

// The filter has no Where of its own and may carry an Order By. An empty filter lists every
// product in no fixed order, so the codes are sorted before comparing.
TEST_F(ProdutoDaoTeste, FiltroComOrderByDecideAsLinhasEAOrdemENadaQuandoNenhumaCasa) {
    banco.Executar(
        "INSERT INTO Produto (Codprod, Ativo, Descricao) VALUES ('B', 'S', 'A\xC7\xDA"
        "car');"
        "INSERT INTO Produto (Codprod, Ativo) VALUES ('A', 'S');"
        "INSERT INTO Produto (Codprod, Ativo) VALUES ('C', 'N');"
        "INSERT INTO Produto (Codprod, Ativo) VALUES ('D', 'S');");
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    auto todos = dao.ListarProdutos("", "", false, false);
    ASSERT_TRUE(todos);
    std::vector<std::string> codigos = Codigos(*todos);
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (std::vector<std::string>{"A", "B", "C", "D"}));

    // Text constants in double quotes, as dialect 1 takes them.
    auto ativos = dao.ListarProdutos("Produto.Ativo = \"S\" Order By Produto.Codprod Desc", "", false, false);
    ASSERT_TRUE(ativos);
    EXPECT_EQ(Codigos(*ativos), (std::vector<std::string>{"D", "B", "A"}));
    // Descending order by code gives D, B, A, so Items(1) is B. Its Descricao bytes must come back
    // exactly as inserted.
    EXPECT_EQ(ativos->Items(1).Descricao,
              "A\xC7\xDA"
              "car");  // WIN1252 bytes as stored

    // No matching row gives a null pointer in both full and summary mode.
    EXPECT_FALSE(dao.ListarProdutos("Produto.Codprod = 'X'", "", false, false));
    EXPECT_FALSE(dao.ListarProdutos("Produto.Codprod = 'X'", "", false, true));
}

// Only an upper-case 'S' counts. Serie beats Lote, and Lote beats Grade. Rows 1 (S, S, 0) and 3
// (N, S, 3) give Serie and Lote. Row 2, with a lower-case 's' and Grade 2, gives Grade2. Grade 1
// to 3 maps to Grade1 to Grade3, while Grade 7 and a lot flag of 'l' give Simples. The expected
// result is the same in both modes.
TEST_F(ProdutoDaoTeste, TipoEstoqueSegueSerieLoteEGradeNessaOrdem) {
    banco.Executar(
        "INSERT INTO Produto (Codprod, Controleserie, Controlelote, Grade) VALUES ('1', 'S', 'S', 0);"
        "INSERT INTO Produto (Codprod, Controleserie, Controlelote, Grade) VALUES ('2', 's', '', 2);"
        "INSERT INTO Produto (Codprod, Controleserie, Controlelote, Grade) VALUES ('3', 'N', 'S', 3);"
        "INSERT INTO Produto (Codprod, Controleserie, Controlelote, Grade) VALUES ('4', 'N', 'N', 1);"
        "INSERT INTO Produto (Codprod, Grade) VALUES ('5', 3);"
        "INSERT INTO Produto (Codprod, Controleserie, Controlelote, Grade) VALUES ('6', '', '', 7);"
        "INSERT INTO Produto (Codprod, Controleserie, Controlelote, Grade) VALUES ('7', '', 'l', 0);");
    const std::map<std::string, TTipoEstoque> esperado = {
        {"1", TTipoEstoque::Serie},   {"2", TTipoEstoque::Grade2}, {"3", TTipoEstoque::Lote},
        {"4", TTipoEstoque::Grade1},  {"5", TTipoEstoque::Grade3}, {"6", TTipoEstoque::Simples},
        {"7", TTipoEstoque::Simples},
    };
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    for (bool resumo : {false, true}) {
        SCOPED_TRACE(resumo ? "resumo" : "completo");
        auto lista = dao.ListarProdutos("", "", false, resumo);
        ASSERT_TRUE(lista);
        std::map<std::string, TTipoEstoque> obtido;
        for (const auto& produto : *lista) obtido[produto->Codprod] = produto->TipoEstoque;
        EXPECT_EQ(obtido, esperado);
    }
}

// Only a csosn_prod row with padrao 1 fills Csosn, so P2's row with padrao 0 leaves it empty. P3
// has two default rows, so P3 appears twice, once per row. The Order By can name
// csosn_prod.codcsosn because that table is part of the main select.
TEST_F(ProdutoDaoTeste, CsosnVemSoDaLinhaPadraoEDuasLinhasPadraoRepetemOProduto) {
    banco.Executar(
        "INSERT INTO Produto (Codprod) VALUES ('P1');"
        "INSERT INTO Produto (Codprod) VALUES ('P2');"
        "INSERT INTO Produto (Codprod) VALUES ('P3');"
        "INSERT INTO csosn_prod (codprod, codcsosn, padrao) VALUES ('P2', '500', 0);"
        "INSERT INTO csosn_prod (codprod, codcsosn, padrao) VALUES ('P3', '101', 1);"
        "INSERT INTO csosn_prod (codprod, codcsosn, padrao) VALUES ('P3', '102', 1);");
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    auto lista = dao.ListarProdutos("1 = 1 Order By Produto.Codprod, csosn_prod.codcsosn", "", false, false);

    ASSERT_TRUE(lista);
    std::vector<std::pair<std::string, std::string>> obtido;
    for (const auto& produto : *lista) obtido.emplace_back(produto->Codprod, produto->Csosn);
    EXPECT_EQ(obtido, (std::vector<std::pair<std::string, std::string>>{
                          {"P1", ""}, {"P2", ""}, {"P3", "101"}, {"P3", "102"}}));
}

// P2 has a price only for branch 02 and no detail row, so with branch "01" both of its pointers
// are null, not empty objects.
TEST_F(ProdutoDaoTeste, PrecoDaFilialEDetalheSoQuandoPedidosENenhumQuandoNaoHaLinha) {
    banco.Executar(
        "INSERT INTO Produto (Codprod) VALUES ('P1');"
        "INSERT INTO Produto (Codprod) VALUES ('P2');"
        "INSERT INTO Produto (Codprod) VALUES ('P3');"
        "INSERT INTO Precofilial (Codempresa, Codprod, Preco) VALUES ('01', 'P1', 10.5);"
        "INSERT INTO Precofilial (Codempresa, Codprod, Preco) VALUES ('02', 'P2', 20);"
        "INSERT INTO Precofilial (Codempresa, Codprod, Preco) VALUES ('01', 'P3', 30);"
        "INSERT INTO Produtodetalhe (Codprod, Aliqpis) VALUES ('P1', 1.65);"
        "INSERT INTO Produtodetalhe (Codprod, Aliqpis) VALUES ('P3', 3);");
    TProdutoDaoImpl dao(banco.Conexao(), sessao);

    auto lista = dao.ListarProdutos("", "01", true, false);
    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 3);
    const TProduto* p1 = Produto(*lista, "P1");
    const TProduto* p2 = Produto(*lista, "P2");
    const TProduto* p3 = Produto(*lista, "P3");
    ASSERT_TRUE(p1 && p2 && p3);
    ASSERT_TRUE(p1->Precofilial);
    EXPECT_DOUBLE_EQ(p1->Precofilial->Preco, 10.5);
    EXPECT_FALSE(p2->Precofilial);  // branch 01 has no price for P2
    ASSERT_TRUE(p3->Precofilial);
    EXPECT_DOUBLE_EQ(p3->Precofilial->Preco, 30);
    ASSERT_TRUE(p1->Produtodetalhe);
    EXPECT_DOUBLE_EQ(p1->Produtodetalhe->Aliqpis, 1.65);
    EXPECT_FALSE(p2->Produtodetalhe);
    ASSERT_TRUE(p3->Produtodetalhe);
    EXPECT_DOUBLE_EQ(p3->Produtodetalhe->Aliqpis, 3);

    // Without a branch and without details, every product keeps the empty ones it was created with.
    auto semFilial = dao.ListarProdutos("", "", false, false);
    ASSERT_TRUE(semFilial);
    for (const auto& produto : *semFilial) {
        ASSERT_TRUE(produto->Precofilial);
        EXPECT_EQ(produto->Precofilial->Codprod, "");
        EXPECT_EQ(produto->Precofilial->Preco, 0);
        ASSERT_TRUE(produto->Produtodetalhe);
        EXPECT_EQ(produto->Produtodetalhe->Codprod, "");
    }
}

// The fixed clock moves one day between passes, and each pass uses a new dao with the same
// session. Both passes must see prices in force on 15 March, and DataSessao must stay on that
// date. Tracing at midnight of the 15th keeps rows 1, 2 and 3 for P1, as in the Precosespeciais
// DAO test. P3's only row covers April, so P3 gets a null list.
TEST_F(ProdutoDaoTeste, PrecosEspeciaisSaoOsVigentesNaDataDaSessaoQueNaoMudaComODia) {
    // The session date is 15/03/2024, compared at midnight with the timestamps of the table.
    banco.Executar(
        "INSERT INTO Produto (Codprod) VALUES ('P1');"
        "INSERT INTO Produto (Codprod) VALUES ('P''2');"
        "INSERT INTO Produto (Codprod) VALUES ('P3');"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P1', '2024-03-01 00:00:00', '2024-03-31 00:00:00', 1);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P1', '2024-03-15 00:00:00', '2024-03-15 00:00:00', 2);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P1', '2024-03-10 00:00:00', '2024-03-15 18:00:00', 3);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P1', '2024-03-15 08:00:00', '2024-03-20 00:00:00', 4);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P1', '2024-02-01 00:00:00', '2024-03-14 23:59:00', 5);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P1', '2024-03-16 00:00:00', '2024-03-31 00:00:00', 6);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P''2', '2024-03-01 00:00:00', '2024-03-31 00:00:00', 7);"
        "INSERT INTO Precosespeciais (Codprod, Datainicial, Datafinal, Preco) VALUES"
        " ('P3', '2024-04-01 00:00:00', '2024-04-30 00:00:00', 8);");

    const auto precos = [](const TProduto* produto) {
        std::vector<double> valores;
        if (produto && produto->Precosespeciais)
            for (const auto& especial : *produto->Precosespeciais) valores.push_back(especial->Preco);
        std::sort(valores.begin(), valores.end());
        return valores;
    };
    for (int dia = 0; dia < 2; ++dia) {
        SCOPED_TRACE(dia == 0 ? "first request" : "a day later");
        TProdutoDaoImpl dao(banco.Conexao(), sessao);
        auto lista = dao.ListarProdutos("", "", false, false);
        ASSERT_TRUE(lista);
        EXPECT_EQ(precos(Produto(*lista, "P1")), (std::vector<double>{1, 2, 3}));
        EXPECT_EQ(precos(Produto(*lista, "P'2")), (std::vector<double>{7}));
        ASSERT_TRUE(Produto(*lista, "P3"));
        EXPECT_FALSE(Produto(*lista, "P3")->Precosespeciais);  // none in force: nothing, not an empty list
        relogio.Avancar(1);
    }
    EXPECT_EQ(sessao.DataSessao, EncodeDate(2024, 3, 15));
}

// The counters are read just before the call, so only ListarProdutos is measured. The main select
// and the three per-product queries are each prepared once, making 4. They run 1 + 3 products × 3
// queries = 10 times.
TEST_F(ProdutoDaoTeste, ConsultasPorProdutoSaoPreparadasUmaVezPorObjeto) {
    banco.Executar(
        "INSERT INTO Produto (Codprod) VALUES ('P1');"
        "INSERT INTO Produto (Codprod) VALUES ('P2');"
        "INSERT INTO Produto (Codprod) VALUES ('P3');");
    fb::TSQLConnection& conexao = banco.Conexao();
    TProdutoDaoImpl dao(conexao, sessao);
    const uint64_t preparados = conexao.StatementsPreparados();
    const uint64_t executados = conexao.StatementsExecutados();

    auto lista = dao.ListarProdutos("", "01", true, false);

    ASSERT_TRUE(lista);
    EXPECT_EQ(conexao.StatementsPreparados() - preparados,
              4u);  // main select, branch price, detail, specials
    EXPECT_EQ(conexao.StatementsExecutados() - executados, 1u + 3 * 3);
}

}  // namespace
