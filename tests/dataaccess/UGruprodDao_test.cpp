/*
 * Tests TGruprodDao::ListarGruprod, which appends its argument, such as an ORDER BY or WHERE
 * clause, to the select. Rows follow that order with every numeric column read, and Null columns
 * read as zero. DescontoMaximoGrupo may be missing from the table, but a missing Markuppreco3
 * raises EDatabaseError naming it. No matching rows give nullptr.
 */
#include "dataaccess/UGruprodDao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

// Rows are inserted as 030, 010, 020, so Order By 1 has to reorder them; only 030 fills the
// numeric columns.
const char* const kGrupos =
    "INSERT INTO Gruprod (Codgrupo, Descricao, Diasestminimo, Diasestmaximo, Markuppreco1, Markuppreco4,"
    " DescontoMaximoGrupo) VALUES ('030', 'BEBIDAS', 5, 30, 1.5, 4.25, 10);"
    "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('010', 'HIGIENE');"
    "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('020', 'LIMPEZA');";

std::vector<std::string> Codigos(const TColGruprod& lista) {
    std::vector<std::string> codigos;
    for (const auto& grupo : lista) codigos.push_back(grupo->Codgrupo);
    return codigos;
}

TEST(TGruprodDao, OrderBy1ListaPorCodigoComTodosOsCampos) {
    BancoTeste banco;
    banco.Executar(kGrupos);
    TGruprodDao dao(banco.Conexao());

    auto lista = dao.ListarGruprod("Order By 1");

    ASSERT_TRUE(lista);
    EXPECT_EQ(Codigos(*lista), (std::vector<std::string>{"010", "020", "030"}));
    // After ordering by code, 030 sits at index 2.
    const TGruprod& bebidas = lista->Items(2);
    EXPECT_EQ(bebidas.Descricao, "BEBIDAS");
    EXPECT_EQ(bebidas.Diasestminimo, 5);
    EXPECT_EQ(bebidas.Diasestmaximo, 30);
    EXPECT_DOUBLE_EQ(bebidas.Markuppreco1, 1.5);
    EXPECT_DOUBLE_EQ(bebidas.Markuppreco4, 4.25);
    EXPECT_DOUBLE_EQ(bebidas.DescontoMaximoGrupo, 10);
    const TGruprod& higiene = lista->Items(0);  // Null columns
    EXPECT_EQ(higiene.Diasestminimo, 0);
    EXPECT_EQ(higiene.Markuppreco1, 0.0);
    EXPECT_EQ(higiene.DescontoMaximoGrupo, 0.0);
}

TEST(TGruprodDao, SemDescontoMaximoFicaZeroSemOutraColunaFalha) {
    {
        BancoTeste banco;
        banco.Executar(
            "ALTER TABLE Gruprod DROP DescontoMaximoGrupo;"
            "INSERT INTO Gruprod (Codgrupo, Markuppreco3) VALUES ('010', 2);");
        TGruprodDao dao(banco.Conexao());
        auto lista = dao.ListarGruprod("Order By 1");
        ASSERT_TRUE(lista);
        EXPECT_DOUBLE_EQ(lista->Items(0).Markuppreco3, 2);
        EXPECT_EQ(lista->Items(0).DescontoMaximoGrupo, 0.0);
    }
    {
        BancoTeste banco;
        banco.Executar(
            "ALTER TABLE Gruprod DROP Markuppreco3; INSERT INTO Gruprod (Codgrupo) VALUES ('010');");
        TGruprodDao dao(banco.Conexao());
        try {
            dao.ListarGruprod("Order By 1");
            FAIL() << "no exception";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Field 'Markuppreco3' not found");
        }
    }
}

TEST(TGruprodDao, NenhumaLinhaNaoDaNada) {
    BancoTeste vazio;
    // An empty table and a filter matching nothing both give nullptr; the dao is a temporary
    // because only one call is made on it.
    EXPECT_EQ(TGruprodDao(vazio.Conexao()).ListarGruprod("Order By 1"), nullptr);
    BancoTeste banco;
    banco.Executar(kGrupos);
    EXPECT_EQ(TGruprodDao(banco.Conexao()).ListarGruprod("Where Codgrupo = '999'"), nullptr);
}

}  // namespace
