/*
 * Tests TProdutodetalheDao::BuscarProdutodetalhe, which looks up one product's detail row by code.
 * It reads text, decimal and integer columns, reads nulls as 0 or "", and returns a null pointer
 * when no row matches, including for an empty code. A column dropped from the table makes the
 * lookup throw an EDatabaseError that names it.
 */
#include "dataaccess/UProdutodetalheDao.h"

#include <gtest/gtest.h>

#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

TEST(TProdutodetalheDao, BuscaALinhaDoProdutoComCadaTipoDeCampoENadaSemLinha) {
    BancoTeste banco;
    banco.Executar(
        "INSERT INTO Produtodetalhe (Codprod, Aliqpis, Pis_cst, Pis_st, Codcsosn, TributacaoMonofasica)"
        " VALUES ('P1', 1.65, '01', 3, '102', 1);"
        "INSERT INTO Produtodetalhe (Codprod, Aliqpis) VALUES ('P2', 0.65);");
    TProdutodetalheDao dao(banco.Conexao());

    auto detalhe = dao.BuscarProdutodetalhe("P1");
    ASSERT_TRUE(detalhe);
    EXPECT_EQ(detalhe->Codprod, "P1");
    EXPECT_DOUBLE_EQ(detalhe->Aliqpis, 1.65);
    EXPECT_EQ(detalhe->Pis_cst, "01");
    EXPECT_EQ(detalhe->Pis_st, 3);
    EXPECT_EQ(detalhe->Codcsosn, "102");
    EXPECT_EQ(detalhe->TributacaoMonofasica, 1);
    EXPECT_EQ(detalhe->incidempdobem, 0);  // Null
    EXPECT_EQ(detalhe->Tributacao, "");    // Null

    ASSERT_TRUE(dao.BuscarProdutodetalhe("P2"));
    EXPECT_DOUBLE_EQ(dao.BuscarProdutodetalhe("P2")->Aliqpis, 0.65);
    // P3 has no row, and an empty code matches none, so both give a null pointer rather than an
    // empty object.
    EXPECT_FALSE(dao.BuscarProdutodetalhe("P3"));
    EXPECT_FALSE(dao.BuscarProdutodetalhe(""));
}

TEST(TProdutodetalheDao, ColunaAusenteLevantaErroQueANomeia) {
    BancoTeste banco;
    // Codcidade_usonfse is dropped, so reading the detail must fail with a message that names that
    // column.
    banco.Executar(
        "INSERT INTO Produtodetalhe (Codprod) VALUES ('P1');"
        "ALTER TABLE Produtodetalhe DROP Codcidade_usonfse;");
    TProdutodetalheDao dao(banco.Conexao());

    try {
        dao.BuscarProdutodetalhe("P1");
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.Message(), "Field 'Codcidade_usonfse' not found");
    }
}

}  // namespace
