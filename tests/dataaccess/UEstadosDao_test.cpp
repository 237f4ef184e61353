/*
 * Tests TEstadosDao::BuscarEstado: a state code returns its rates, an unknown or empty code
 * returns nullptr, and a table without UsaConvenioIcms5291 is still read, with that field at zero.
 */
#include "dataaccess/UEstadosDao.h"

#include <gtest/gtest.h>

#include "support/BancoTeste.h"

namespace {

// SP fills every rate column and RJ only Aliqicm, so RJ shows how Null columns read.
const char* const kEstados =
    "INSERT INTO Estados (Estado, Aliqicm, AliqICMSST, BaseICMSST, MVA, UsaConvenioIcms5291)"
    " VALUES ('SP', 18, 12.5, 70.25, 40, 1);"
    "INSERT INTO Estados (Estado, Aliqicm) VALUES ('RJ', 20);";

TEST(TEstadosDao, BuscarEstadoLeTaxasENadaQuandoNaoHa) {
    BancoTeste banco;
    banco.Executar(kEstados);
    TEstadosDao dao(banco.Conexao());

    auto sp = dao.BuscarEstado("SP");
    auto rj = dao.BuscarEstado("RJ");  // the same statement run again with another code

    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->Estado, "SP");
    EXPECT_DOUBLE_EQ(sp->Aliqicm, 18);
    EXPECT_DOUBLE_EQ(sp->AliqICMSST, 12.5);
    EXPECT_DOUBLE_EQ(sp->BaseICMSST, 70.25);
    EXPECT_DOUBLE_EQ(sp->MVA, 40);
    EXPECT_EQ(sp->UsaConvenioIcms5291, 1);
    ASSERT_TRUE(rj);
    EXPECT_DOUBLE_EQ(rj->Aliqicm, 20);
    EXPECT_DOUBLE_EQ(rj->MVA, 0);  // Null
    EXPECT_EQ(dao.BuscarEstado("XX"), nullptr);
    EXPECT_EQ(dao.BuscarEstado(""), nullptr);
    // Looking SP up again after the misses shows that a failed lookup leaves the dao usable.
    EXPECT_TRUE(dao.BuscarEstado("SP"));
}

TEST(TEstadosDao, SemAColunaDoConvenioFicaZero) {
    BancoTeste banco;
    // The column is dropped before the insert, and the INSERT names only columns that still exist.
    banco.Executar(std::string("ALTER TABLE Estados DROP UsaConvenioIcms5291;") +
                   "INSERT INTO Estados (Estado, Aliqicm) VALUES ('SP', 18);");
    TEstadosDao dao(banco.Conexao());

    auto sp = dao.BuscarEstado("SP");

    ASSERT_TRUE(sp);
    EXPECT_DOUBLE_EQ(sp->Aliqicm, 18);
    EXPECT_EQ(sp->UsaConvenioIcms5291, 0);
}

}  // namespace
