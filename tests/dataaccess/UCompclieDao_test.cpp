/*
 * Tests TCompclieDao::BuscarCompclie against a BancoTeste database. A row found by client code
 * fills each property from the column of the same name, and a code with no row returns nothing.
 * Optional columns that are missing leave their fields empty. A required column that is missing
 * raises EDatabaseError naming it. Each test seeds its rows with Executar before it builds the dao
 * on the Conexao.
 */
#include "dataaccess/UCompclieDao.h"

#include <gtest/gtest.h>

#include <string>

#include "dataaccess/ValoresDistintos.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

namespace vd = valores_distintos;

TEST(TCompclieDao, LeCadaColunaNoCampoDeMesmoNomeENadaParaCodigoSemLinha) {
    BancoTeste banco;
    TCompclie modelo;
    // C1 gets a distinct value in every column but CODCLIENTE through vd::Atribuicoes over the
    // model's properties, so Conferir can tell if any column landed in the wrong field; C2 sets
    // only three columns and leaves the rest Null.
    banco.Executar(
        "INSERT INTO Compclie (Codcliente) VALUES ('C1');"
        "UPDATE Compclie SET " +
        vd::Atribuicoes(modelo.Propriedades(), {"CODCLIENTE"}) +
        ";"
        "INSERT INTO Compclie (Codcliente, Refcomerciais, Usuario) VALUES ('C2', 'Loja \xC0 vista', 'ana');");
    TCompclieDao dao(banco.Conexao());

    auto c1 = dao.BuscarCompclie("C1");
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->Codcliente, "C1");
    vd::Conferir(*c1, {"CODCLIENTE"});

    auto c2 = dao.BuscarCompclie("C2");  // the same object, re-run with another code
    ASSERT_TRUE(c2);
    EXPECT_EQ(c2->Refcomerciais, "Loja \xC0 vista");  // a text blob, WIN1252 bytes as stored
    EXPECT_EQ(c2->Usuario, "ana");
    EXPECT_EQ(c2->Refbancarias, "");       // Null
    EXPECT_EQ(c2->Data_lib, TDateTime());  // Null
    EXPECT_FALSE(dao.BuscarCompclie("C3"));
    // An empty code finds no row, just as C3 does.
    EXPECT_FALSE(dao.BuscarCompclie(""));
}

TEST(TCompclieDao, SemAsColunasOpcionaisOsCamposFicamVazios) {
    BancoTeste banco;
    // The row is inserted before the columns are dropped, so only Usuario and Endereconfe still
    // hold values when it is read.
    banco.Executar(
        "INSERT INTO Compclie (Codcliente, Usuario, Endereconfe, Bairronfe, Estadonfe, Codcidadenfe, Cepnfe)"
        " VALUES ('C1', 'ana', 'Rua A', 'Centro', 'SP', '100', '01000-000');"
        "ALTER TABLE Compclie DROP Bairronfe;"
        "ALTER TABLE Compclie DROP Estadonfe;"
        "ALTER TABLE Compclie DROP Codcidadenfe;"
        "ALTER TABLE Compclie DROP Cepnfe;");
    TCompclieDao dao(banco.Conexao());

    auto compclie = dao.BuscarCompclie("C1");

    ASSERT_TRUE(compclie);
    EXPECT_EQ(compclie->Usuario, "ana");
    EXPECT_EQ(compclie->Endereconfe, "Rua A");
    EXPECT_EQ(compclie->Bairronfe, "");
    EXPECT_EQ(compclie->Estadonfe, "");
    EXPECT_EQ(compclie->Codcidadenfe, "");
    EXPECT_EQ(compclie->Cepnfe, "");
}

TEST(TCompclieDao, ColunaObrigatoriaAusenteLevantaErroQueANomeia) {
    // Each pass builds a fresh database, because a column dropped in one pass would otherwise
    // still be missing in the next.
    for (const char* coluna : {"Refbancarias", "Data_lib", "Importadoportoseguro"}) {
        SCOPED_TRACE(coluna);
        BancoTeste banco;
        banco.Executar(std::string("INSERT INTO Compclie (Codcliente) VALUES ('C1');") +
                       "ALTER TABLE Compclie DROP " + coluna + ";");
        TCompclieDao dao(banco.Conexao());

        try {
            dao.BuscarCompclie("C1");
            // ADD_FAILURE records the miss without leaving the test, so the remaining columns are
            // still checked.
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), std::string("Field '") + coluna + "' not found");
        }
    }
}

}  // namespace
