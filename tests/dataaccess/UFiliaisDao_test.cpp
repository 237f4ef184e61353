/*
 * Tests TFiliaisDao. ListarFiliais takes a condition and an ordering and returns each branch with
 * its matching city and state attached as Cidade and UF objects, or nullptr when nothing matches.
 * MontarFilial builds a branch from a query the caller has already opened. BuscarCgc returns a
 * branch's CNPJ text, or an empty string. The tests also pin which columns may be absent, which
 * must exist and fail by name when they don't, and which are never read.
 */
#include "dataaccess/UFiliaisDao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

// Cities 100 and 200 and states SP and RJ are what branches 01 and 02 point to; their different
// Aliqicm and MVA values show which state was attached.
const char* const kCidadesEstados =
    "INSERT INTO Cidades (Codcidade, Cidade, Estado, Codmunicipio)"
    " VALUES ('100', 'S\xC3O PAULO', 'SP', '3550308');"
    "INSERT INTO Cidades (Codcidade, Cidade, Estado, Codmunicipio)"
    " VALUES ('200', 'NITEROI', 'RJ', '3303302');"
    "INSERT INTO Estados (Estado, Aliqicm, MVA) VALUES ('SP', 18, 40);"
    "INSERT INTO Estados (Estado, Aliqicm, MVA) VALUES ('RJ', 20, 35);";

// Three branches out of key order: 02 and 01 with a city and a state each, 03 with codes that match nothing.
const char* const kFiliais =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Estado, Codcidade, Abertoinicio, Ordemlivroent,"
    " Observacaonf, Filialativa, Sigla, Codcaps, Version, Idfilialjava, CadEspInss_Cei, GeraRetencaoISS,"
    " CST_Padrao_SN, CSOSN_Padrao_SN, UtilizaCorvaneCheckout, CodVertical)"
    " VALUES ('02', 'LOJA 2', '22.222.222/0001-22', 'RJ', '200', '2023-01-02 08:30:00', 7, 'obs da nota',"
    " 'S', 'L2', 11, '2024-05-06 07:08:09', 12, 'CEI', 1, '101', '102', 1, 4);"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Estado, Codcidade, Filialativa)"
    " VALUES ('01', 'MATRIZ', '11.111.111/0001-11', 'SP', '100', 'S');"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Estado, Codcidade, Filialativa)"
    " VALUES ('03', 'LOJA 3', 'XX', '999', 'N');";

// Keeps list order, so the tests can check ordering.
std::vector<std::string> Codigos(const TColFiliais& lista) {
    std::vector<std::string> codigos;
    for (const auto& filial : lista) codigos.push_back(filial->Codempresa);
    return codigos;
}

TEST(TFiliaisDao, ListarFiliaisSemCondicaoTrazTodasPorCodigoComCidadeEEstado) {
    BancoTeste banco;
    banco.Executar(std::string(kCidadesEstados) + kFiliais);
    TFiliaisDao dao(banco.Conexao());

    // Even with an empty condition and ordering, the result comes back sorted by Codempresa, as
    // the next assertion requires.
    auto lista = dao.ListarFiliais("", "");

    ASSERT_TRUE(lista);
    // This is ASSERT rather than EXPECT because the Items indices below rely on this exact order.
    ASSERT_EQ(Codigos(*lista), (std::vector<std::string>{"01", "02", "03"}));
    const TFiliais& matriz = lista->Items(0);
    ASSERT_TRUE(matriz.Cidade);
    EXPECT_EQ(matriz.Cidade->Cidade, "S\xC3O PAULO");
    ASSERT_TRUE(matriz.UF);
    EXPECT_EQ(matriz.UF->Estado, "SP");
    EXPECT_DOUBLE_EQ(matriz.UF->Aliqicm, 18);

    const TFiliais& loja2 = lista->Items(1);
    EXPECT_EQ(loja2.Nomeempresa, "LOJA 2");
    EXPECT_EQ(loja2.Cgc, "22.222.222/0001-22");
    // Timestamps are compared as TDateTime values built with EncodeDateTime, down to the second.
    EXPECT_EQ(loja2.Abertoinicio, EncodeDateTime(2023, 1, 2, 8, 30, 0));
    EXPECT_EQ(loja2.Ordemlivroent, 7);
    EXPECT_EQ(loja2.Observacaonf, "obs da nota");
    EXPECT_EQ(loja2.Filialativa, "S");
    EXPECT_EQ(loja2.Sigla, "L2");
    EXPECT_EQ(loja2.Codcaps, 11);
    EXPECT_EQ(loja2.Version, EncodeDateTime(2024, 5, 6, 7, 8, 9));
    EXPECT_EQ(loja2.Idfilialjava, 12);
    EXPECT_EQ(loja2.CadEspInss_Cei, "CEI");
    EXPECT_EQ(loja2.GeraRetencaoISS, 1);
    EXPECT_EQ(loja2.CST_Padrao_SN, "101");
    EXPECT_EQ(loja2.CSOSN_Padrao_SN, "102");
    // The field is spelled UtilizacorvaneCheckout and the column UtilizaCorvaneCheckout; the check
    // shows the value still arrives.
    EXPECT_EQ(loja2.UtilizacorvaneCheckout, 1);
    EXPECT_EQ(loja2.CodVertical, 4);
    ASSERT_TRUE(loja2.Cidade);
    EXPECT_EQ(loja2.Cidade->Cidade, "NITEROI");
    EXPECT_EQ(loja2.Cidade->Codmunicipio, "3303302");
    ASSERT_TRUE(loja2.UF);
    EXPECT_DOUBLE_EQ(loja2.UF->MVA, 35);

    // Codes that match no city or state leave no object; Null columns read as empty and zero.
    const TFiliais& loja3 = lista->Items(2);
    EXPECT_EQ(loja3.Cidade, nullptr);
    EXPECT_EQ(loja3.UF, nullptr);
    EXPECT_EQ(loja3.Cgc, "");
    EXPECT_EQ(loja3.Ordemlivroent, 0);
    EXPECT_EQ(loja3.Abertoinicio, TDateTime());
}

TEST(TFiliaisDao, CondicaoEOrdenacaoEntramComoDadas) {
    BancoTeste banco;
    banco.Executar(std::string(kCidadesEstados) + kFiliais);
    TFiliaisDao dao(banco.Conexao());

    // The qualified condition and ordering go into the statement as given: 01 and 03 in descending
    // order give 03, then 01.
    auto lista = dao.ListarFiliais("Filiais.Codempresa In ('01', '03')", "Filiais.Codempresa Desc");

    ASSERT_TRUE(lista);
    EXPECT_EQ(Codigos(*lista), (std::vector<std::string>{"03", "01"}));
    // A condition that matches no branch gives nullptr, not an empty list.
    EXPECT_EQ(dao.ListarFiliais("Filiais.Codempresa = '09'", ""), nullptr);
}

TEST(TFiliaisDao, ColunasOpcionaisAusentesDeixamOValorInicial) {
    BancoTeste banco;
    // These five columns are dropped before the insert; reading must not fail, and their fields
    // stay 0 or empty.
    banco.Executar(
        "ALTER TABLE Filiais DROP GeraRetencaoISS;"
        "ALTER TABLE Filiais DROP CST_Padrao_SN;"
        "ALTER TABLE Filiais DROP CSOSN_Padrao_SN;"
        "ALTER TABLE Filiais DROP UtilizaCorvaneCheckout;"
        "ALTER TABLE Filiais DROP CodVertical;"
        "INSERT INTO Filiais (Codempresa, Sigla, Idfilialjava) VALUES ('01', 'M', 5);");
    TFiliaisDao dao(banco.Conexao());

    auto lista = dao.ListarFiliais("", "");

    ASSERT_TRUE(lista);
    const TFiliais& filial = lista->Items(0);
    EXPECT_EQ(filial.Sigla, "M");
    EXPECT_EQ(filial.Idfilialjava, 5);
    EXPECT_EQ(filial.GeraRetencaoISS, 0);
    EXPECT_EQ(filial.CST_Padrao_SN, "");
    EXPECT_EQ(filial.CSOSN_Padrao_SN, "");
    EXPECT_EQ(filial.UtilizacorvaneCheckout, 0);
    EXPECT_EQ(filial.CodVertical, 0);
}

TEST(TFiliaisDao, IndicadoresDeIssNuncaSaoLidos) {
    BancoTeste banco;
    // The two ISS indicator columns exist and hold 5 and 6, yet the fields stay 0, so adding the
    // columns does not make the dao read them.
    banco.Executar(
        "ALTER TABLE Filiais ADD INDEXIGIBILIDADEISS INTEGER;"
        "ALTER TABLE Filiais ADD INDINCENTIVOFISCAL INTEGER;"
        "INSERT INTO Filiais (Codempresa, INDEXIGIBILIDADEISS, INDINCENTIVOFISCAL) VALUES ('01', 5, 6);");
    TFiliaisDao dao(banco.Conexao());

    auto lista = dao.ListarFiliais("", "");

    ASSERT_TRUE(lista);
    EXPECT_EQ(lista->Items(0).INDEXIGIBILIDADEISS, 0);
    EXPECT_EQ(lista->Items(0).INDINCENTIVOFISCAL, 0);
}

TEST(TFiliaisDao, ColunaObrigatoriaAusenteFalhaComONomeDela) {
    // Unlike the columns dropped in the previous test, each of these is required: without it the
    // whole listing fails and names the column.
    for (const std::string coluna : {"Sigla", "Version", "Codcaps"}) {
        SCOPED_TRACE(coluna);
        BancoTeste banco;
        // Dropping before inserting keeps the INSERT valid, and a fresh database per pass keeps
        // earlier drops from carrying over.
        banco.Executar("ALTER TABLE Filiais DROP " + coluna +
                       "; INSERT INTO Filiais (Codempresa) VALUES ('01');");
        TFiliaisDao dao(banco.Conexao());
        try {
            dao.ListarFiliais("", "");
            FAIL() << "no exception";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Field '" + coluna + "' not found");
        }
    }
}

TEST(TFiliaisDao, MontarFilialDeConsultaSemLinhasNaoDaNada) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    TFiliaisDao dao(banco.Conexao());
    // The test opens the query itself on a statement with no rows, so MontarFilial receives an
    // empty result it did not run.
    fb::TSQLQuery query(banco.Conexao());
    query.SetSQL("Select * From Filiais Where Codempresa = '09'");
    query.Open();
    EXPECT_EQ(dao.MontarFilial(query), nullptr);
}

TEST(TFiliaisDao, BuscarCgc) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    TFiliaisDao dao(banco.Conexao());
    EXPECT_EQ(dao.BuscarCgc("01"), "11.111.111/0001-11");
    EXPECT_EQ(dao.BuscarCgc("02"), "22.222.222/0001-22");
    // Unknown code 09 and branch 03, whose Cgc is Null, both give an empty string, so the result
    // alone cannot tell them apart.
    EXPECT_EQ(dao.BuscarCgc("09"), "");
    EXPECT_EQ(dao.BuscarCgc("03"), "");  // a branch without CNPJ
    EXPECT_EQ(dao.BuscarCgc("010"), "");  // longer than the column: no branch, no truncation error
}

}  // namespace
