/*
 * Checks TCidadesDao::BuscarCidade against a test database. One seeded row has every column filled
 * and another only a code and a name, and both are looked up in turn on the same DAO. A null
 * column reads back as an empty string, and an unknown or empty code gives a null pointer.
 */
#include "dataaccess/UCidadesDao.h"

#include <gtest/gtest.h>

#include "support/BancoTeste.h"

namespace {

TEST(TCidadesDao, BuscarCidadeLeTodosOsCamposENadaQuandoNaoHa) {
    BancoTeste banco;
    banco.Executar(
        "INSERT INTO Cidades (Codcidade, Cidade, Estado, Codmunicipio, Codsiafi)"
        " VALUES ('100', 'S\xC3O PAULO', 'SP', '3550308', '7107');"
        "INSERT INTO Cidades (Codcidade, Cidade) VALUES ('200', 'NITEROI');");
    TCidadesDao dao(banco.Conexao());

    auto sp = dao.BuscarCidade("100");
    auto niteroi = dao.BuscarCidade("200");  // the same statement run again with another code

    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->Codcidade, "100");
    EXPECT_EQ(sp->Cidade, "S\xC3O PAULO");
    EXPECT_EQ(sp->Estado, "SP");
    EXPECT_EQ(sp->Codmunicipio, "3550308");
    EXPECT_EQ(sp->Codsiafi, "7107");
    ASSERT_TRUE(niteroi);
    EXPECT_EQ(niteroi->Cidade, "NITEROI");
    EXPECT_EQ(niteroi->Estado, "");  // Null
    EXPECT_EQ(dao.BuscarCidade("999"), nullptr);
    EXPECT_EQ(dao.BuscarCidade(""), nullptr);
}

}  // namespace
