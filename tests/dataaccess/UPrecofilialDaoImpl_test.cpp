/*
 * Tests TPrecofilialDaoImpl::BuscarPrecofilial, which finds the price row for a branch and product
 * pair. One dao serves many calls with different keys, and each call returns the row for its own
 * pair. A pair with no row gives nothing. A missing column raises EDatabaseError naming it on
 * every call that reads a row, and the dao keeps working afterwards.
 */
#include "dataaccess/UPrecofilialDaoImpl.h"

#include <gtest/gtest.h>

#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

TEST(TPrecofilialDaoImpl, BuscaALinhaDaFilialEDoProdutoANovaCadaChamadaENadaSemLinha) {
    BancoTeste banco;
    // Branch 01 has two products and P1 appears under two branches, so only both keys together
    // pick one row; P''2 stores a product code that contains a quote.
    banco.Executar(
        "INSERT INTO Precofilial (Codempresa, Codprod, Preco, Descricaopreco, Datainipromo, Codpromocao)"
        " VALUES ('01', 'P1', 10.5, 'Varejo', '2024-03-01 08:30:00', 4);"
        "INSERT INTO Precofilial (Codempresa, Codprod, Preco) VALUES ('02', 'P1', 20);"
        "INSERT INTO Precofilial (Codempresa, Codprod, Preco) VALUES ('01', 'P''2', 30);");
    TPrecofilialDaoImpl dao(banco.Conexao());

    auto preco = dao.BuscarPrecofilial("01", "P1");
    ASSERT_TRUE(preco);
    EXPECT_EQ(preco->Codempresa, "01");
    EXPECT_EQ(preco->Codprod, "P1");
    EXPECT_DOUBLE_EQ(preco->Preco, 10.5);
    EXPECT_EQ(preco->Descricaopreco, "Varejo");
    EXPECT_EQ(preco->Datainipromo, EncodeDateTime(2024, 3, 1, 8, 30, 0));
    EXPECT_EQ(preco->Codpromocao, 4);
    // Null columns read as zero, empty text and the zero date.
    EXPECT_EQ(preco->Preco2, 0);
    EXPECT_EQ(preco->Descricaopreco2, "");
    EXPECT_EQ(preco->Datafimpromo, TDateTime());

    // The same object, re-run with other codes.
    ASSERT_TRUE(dao.BuscarPrecofilial("02", "P1"));
    EXPECT_DOUBLE_EQ(dao.BuscarPrecofilial("02", "P1")->Preco, 20);
    // The quote in P'2 must reach the database as part of the value without breaking the
    // statement.
    ASSERT_TRUE(dao.BuscarPrecofilial("01", "P'2"));
    EXPECT_DOUBLE_EQ(dao.BuscarPrecofilial("01", "P'2")->Preco, 30);
    EXPECT_FALSE(dao.BuscarPrecofilial("03", "P1"));
    // P'2 exists only for branch 01, so the pair must match as a whole.
    EXPECT_FALSE(dao.BuscarPrecofilial("02", "P'2"));
    // Going back to the first pair after the others shows that earlier lookups leave no stale
    // result.
    ASSERT_TRUE(dao.BuscarPrecofilial("01", "P1"));
    EXPECT_DOUBLE_EQ(dao.BuscarPrecofilial("01", "P1")->Preco, 10.5);
}

TEST(TPrecofilialDaoImpl, ColunaAusenteLevantaErroQueANomeiaEOObjetoContinuaUtil) {
    BancoTeste banco;
    banco.Executar(
        "INSERT INTO Precofilial (Codempresa, Codprod, Preco) VALUES ('01', 'P1', 10);"
        "ALTER TABLE Precofilial DROP Markuppreco4;");
    TPrecofilialDaoImpl dao(banco.Conexao());

    // Two passes, so the same failure must occur again, with the same message, on the second call.
    for (int vez = 0; vez < 2; ++vez) {
        try {
            dao.BuscarPrecofilial("01", "P1");
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Field 'Markuppreco4' not found");
        }
    }
    // With no row to read, the missing column raises nothing and the result is empty.
    EXPECT_FALSE(dao.BuscarPrecofilial("09", "P1"));
}

}  // namespace
