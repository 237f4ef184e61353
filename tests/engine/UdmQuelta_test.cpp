/*
 * Tests TDmQuelta's loading of four lookup tables (groups, families, suppliers, sellers) from a
 * test database. Each test fills a BancoTeste with fixed rows, passes its connection to
 * CarregarDados, then reads the tables back through Linhas, RecordCount and Localizar. The tests
 * check ordering by code, cutting of long names, exact-match lookup, that a reload replaces the
 * contents, and that a failed load keeps the previous contents.
 */
#include "engine/UdmQuelta.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

// Exactly 70 characters long, so the supplier test can expect only its first 60, ending at
// "CORTA".
const std::string kNome70 = "FORNECEDOR COM NOME DE SETENTA CARACTERES QUE A TABELA CORTA EM 60 XXX";

// Groups and families inserted out of code order; two suppliers and two sellers.
std::string Dados() {
    return "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('02', 'LIMPEZA');"
           "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('01', 'BEBIDAS');"
           "INSERT INTO Familia (Codigo, Descricao) VALUES ('F2', 'FAMILIA 2');"
           "INSERT INTO Familia (Codigo, Descricao) VALUES ('F1', 'FAM\xCDLIA 1');"
           "INSERT INTO Fornece (Codfornec, Cgccpf, Nome) VALUES ('001', '12.345.678/0001-90', '" +
           kNome70 +
           "');"
           "INSERT INTO Fornece (Codfornec, Nome) VALUES ('002', 'SEGUNDO');"
           "INSERT INTO Vendend (Codvendedor, Nome) VALUES ('007', 'JO\xC3O');"
           "INSERT INTO Vendend (Codvendedor, Nome) VALUES ('008', 'MARIA');";
}

// Collects one member from every row, in the order Linhas yields them, through a pointer to
// member, so that one assertion can compare a whole column.
template <class Tabela, class Campo>
std::vector<std::string> Coluna(const Tabela& tabela, Campo campo) {
    std::vector<std::string> valores;
    for (const auto& linha : tabela.Linhas()) valores.push_back(linha.*campo);
    return valores;
}

TEST(TDmQuelta, CarregaAsQuatroTabelasNaOrdemDasListasECortaOsValores) {
    BancoTeste banco;
    banco.Executar(Dados());
    TDmQuelta dm;

    dm.CarregarDados(banco.Conexao());

    // Row '02' is inserted before '01', so this order shows that the load sorts by code, not by
    // insertion.
    EXPECT_EQ(Coluna(dm.cdsGrupos, &TLinhaGrupo::Codgrupo), (std::vector<std::string>{"01", "02"}));
    EXPECT_EQ(Coluna(dm.cdsGrupos, &TLinhaGrupo::Descgrupo),
              (std::vector<std::string>{"BEBIDAS", "LIMPEZA"}));
    EXPECT_EQ(Coluna(dm.cdsFamilia, &TLinhaFamilia::Codigo), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(Coluna(dm.cdsFamilia, &TLinhaFamilia::Descricao),
              (std::vector<std::string>{"FAM\xCDLIA 1", "FAMILIA 2"}));
    ASSERT_EQ(dm.cdsFornecedor.RecordCount(), 2);
    ASSERT_EQ(dm.cdsVendedor.RecordCount(), 2);

    const TLinhaFornecedor* fornecedor = dm.cdsFornecedor.Localizar("001");
    ASSERT_NE(fornecedor, nullptr);
    EXPECT_EQ(fornecedor->Cpfcnpj, "12.345.678/0001-90");
    EXPECT_EQ(fornecedor->Descfornece, kNome70.substr(0, 60));
    const TLinhaFornecedor* segundo = dm.cdsFornecedor.Localizar("002");
    ASSERT_NE(segundo, nullptr);
    // Supplier '002' is inserted without Cgccpf and reads back as an empty string.
    EXPECT_EQ(segundo->Cpfcnpj, "");
    ASSERT_NE(dm.cdsVendedor.Localizar("007"), nullptr);
    EXPECT_EQ(dm.cdsVendedor.Localizar("007")->Nomevendedor, "JO\xC3O");

    // Whole value, letter case counts.
    EXPECT_EQ(dm.cdsFornecedor.Localizar("00"), nullptr);
    // A wrong letter case misses, and so does a trailing space in the key.
    EXPECT_EQ(dm.cdsFamilia.Localizar("f1"), nullptr);
    EXPECT_EQ(dm.cdsGrupos.Localizar("01 "), nullptr);
}

TEST(TDmQuelta, SegundaCargaSubstituiAsTabelas) {
    BancoTeste banco;
    banco.Executar(Dados());
    TDmQuelta dm;
    dm.CarregarDados(banco.Conexao());

    banco.Executar(
        "UPDATE Fornece SET Nome = 'NOVO NOME' WHERE Codfornec = '002';"
        "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('03', 'NOVO GRUPO');"
        "DELETE FROM Vendend;");
    // The same database after an update, an insert and a delete; the tables must match it as it is
    // now, with no rows kept from the first load.
    dm.CarregarDados(banco.Conexao());

    EXPECT_EQ(dm.cdsFornecedor.RecordCount(), 2);
    EXPECT_EQ(dm.cdsFornecedor.Localizar("002")->Descfornece, "NOVO NOME");
    EXPECT_EQ(Coluna(dm.cdsGrupos, &TLinhaGrupo::Codgrupo), (std::vector<std::string>{"01", "02", "03"}));
    EXPECT_EQ(dm.cdsFamilia.RecordCount(), 2);
    EXPECT_EQ(dm.cdsVendedor.RecordCount(), 0);  // no seller left in the database
    EXPECT_EQ(dm.cdsVendedor.Localizar("007"), nullptr);
}

TEST(TDmQuelta, ErroDeixaAsTabelasComoEstavam) {
    BancoTeste banco;
    banco.Executar(Dados());
    BancoTeste semFamilias;
    // The second database has no Familia table, so loading from it raises an error.
    semFamilias.Executar("DROP TABLE Familia;");
    TDmQuelta dm;
    dm.CarregarDados(banco.Conexao());

    try {
        dm.CarregarDados(semFamilias.Conexao());
        FAIL() << "no error raised";
    } catch (const EDatabaseError& erro) {
        // The message must end with a CR followed by the exception's class name.
        EXPECT_TRUE(erro.Message().ends_with("\rEDatabaseError")) << erro.Message();
    }

    // Every table keeps its row count from the first load, so a failed load leaves nothing
    // half-replaced.
    EXPECT_EQ(dm.cdsGrupos.RecordCount(), 2);
    EXPECT_EQ(dm.cdsFamilia.RecordCount(), 2);
    EXPECT_EQ(dm.cdsFornecedor.RecordCount(), 2);
    EXPECT_EQ(dm.cdsVendedor.RecordCount(), 2);
}

}  // namespace
