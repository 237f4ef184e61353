/*
 * Tests TPrecosespeciaisDao against a test database seeded with kPrecos. The first test passes
 * caller conditions to ListarPrecosespeciais. A condition that holds only whitespace lists every
 * row, and a condition that matches nothing gives a null pointer. The second test checks that
 * ListarPrecosespeciaisVigentes, given a raw product code and a date, returns the same rows as a
 * hand-written condition that compares the date, written dd.mm.yyyy, with Datainicial and
 * Datafinal.
 */
#include "dataaccess/UPrecosespeciaisDao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/BancoTeste.h"

namespace {

// Six P1 rows have ranges set around 15 March. One product code holds a quote, doubled here for
// SQL. P3 has no dates, so both of its date columns are null.
const char* const kPrecos =
    "INSERT INTO Precosespeciais (Codprod, Codcliente_status, Datainicial, Datafinal, Preco, Menorpreco, "
    "Codgrade)"
    " VALUES ('P1', 'C1', '2024-03-01 00:00:00', '2024-03-31 00:00:00', 1, 0.5, 'G1');"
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
    "INSERT INTO Precosespeciais (Codprod, Preco) VALUES ('P3', 8);";

// A null list gives an empty vector, so a missing list and an empty one look alike here. The
// `static_cast<bool>` check further down tells them apart.
std::vector<double> Precos(const TColPrecosespeciais* lista) {
    std::vector<double> precos;
    if (lista)
        for (const auto& preco : *lista) precos.push_back(preco->Preco);
    return precos;
}

// Takes the vector by value and sorts the copy, so that lists fetched without Order By can be
// compared whatever their order.
std::vector<double> Ordenados(std::vector<double> precos) {
    std::sort(precos.begin(), precos.end());
    return precos;
}

TEST(TPrecosespeciaisDao, CondicaoDoChamadorVaiComoLinhaPropriaEmBrancoListaTudo) {
    BancoTeste banco;
    banco.Executar(kPrecos);
    TPrecosespeciaisDao dao(banco.Conexao());

    // The condition goes in verbatim, with its own Where and a text constant in double quotes.
    // Order By Preco Desc gives 6 down to 1.
    auto lista = dao.ListarPrecosespeciais("Where Codprod = \"P1\" Order By Preco Desc");
    EXPECT_EQ(Precos(lista.get()), (std::vector<double>{6, 5, 4, 3, 2, 1}));
    // Index 5 is the last row in descending order, which is the price-1 row: the only one that
    // fills Codcliente_status, Menorpreco and Codgrade.
    const TPrecosespeciais& primeiro = lista->Items(5);
    EXPECT_EQ(primeiro.Codprod, "P1");
    EXPECT_EQ(primeiro.Codcliente_status, "C1");
    EXPECT_EQ(primeiro.Datainicial, EncodeDate(2024, 3, 1));
    EXPECT_EQ(primeiro.Datafinal, EncodeDate(2024, 3, 31));
    EXPECT_DOUBLE_EQ(primeiro.Menorpreco, 0.5);
    EXPECT_EQ(primeiro.Codgrade, "G1");

    // Spaces, CR and LF alone count as no condition, so all eight rows come back, P'2 and P3
    // included.
    EXPECT_EQ(Ordenados(Precos(dao.ListarPrecosespeciais(" \r\n ").get())),
              (std::vector<double>{1, 2, 3, 4, 5, 6, 7, 8}));
    auto semDatas = dao.ListarPrecosespeciais("Where Codprod = 'P3'");
    ASSERT_TRUE(semDatas);
    // A null timestamp column reads as a default TDateTime and a null text column as an empty
    // string.
    EXPECT_EQ(semDatas->Items(0).Datainicial, TDateTime());  // Null
    EXPECT_EQ(semDatas->Items(0).Codgrade, "");
    // No matching row gives a null pointer, not an empty list.
    EXPECT_FALSE(dao.ListarPrecosespeciais("Where Codprod = 'P9'"));
}

// The prices in force on a date are those that the condition with the date written dd.mm.yyyy in quotes
// finds.
TEST(TPrecosespeciaisDao, VigentesSaoAsLinhasDaCondicaoComADataEntreAspas) {
    BancoTeste banco;
    banco.Executar(kPrecos);
    TPrecosespeciaisDao dao(banco.Conexao());
    // Trace for 15.03.2024, which as a literal is midnight. Row 3 ends at 18:00 on the 15th, which
    // is at or after midnight, so it is in. Row 4 starts at 08:00, which is after midnight, so it
    // is out. Row 5 ends at 23:59 on the 14th, so it is out. Row 6 starts on the 16th, so it is
    // out. That leaves rows 1, 2 and 3.
    const struct {
        const char* produto;
        const char* produtoSql;
        TDateTime data;
        const char* dataSql;
        std::vector<double> esperado;
    } casos[] = {
        {"P1", "P1", EncodeDate(2024, 3, 15), "15.03.2024", {1, 2, 3}},
        {"P1", "P1", EncodeDateTime(2024, 3, 15, 23, 0, 0), "15.03.2024", {1, 2, 3}},  // time of day dropped
        {"P1", "P1", EncodeDate(2024, 3, 14), "14.03.2024", {1, 3, 5}},
        {"P1", "P1", EncodeDate(2024, 3, 16), "16.03.2024", {1, 4, 6}},
        {"P'2", "P''2", EncodeDate(2024, 3, 31), "31.03.2024", {7}},
        {"P3", "P3", EncodeDate(2024, 3, 15), "15.03.2024", {}},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(std::string(caso.produto) + " " + caso.dataSql);
        // produtoSql carries the doubled quote while produto passes the raw code.
        // ListarPrecosespeciaisVigentes must therefore quote the code itself to match the
        // condition.
        const std::string condicao = std::string(" Where Codprod      = '") + caso.produtoSql + "'\r" +
                                     "   And Datainicial <= '" + caso.dataSql + "'\r" +
                                     "   And Datafinal   >= '" + caso.dataSql + "'\r";
        auto porCondicao = dao.ListarPrecosespeciais(condicao);
        auto vigentes = dao.ListarPrecosespeciaisVigentes(caso.produto, caso.data);

        EXPECT_EQ(Ordenados(Precos(vigentes.get())), caso.esperado);
        EXPECT_EQ(Ordenados(Precos(porCondicao.get())), caso.esperado);
        EXPECT_EQ(static_cast<bool>(vigentes), !caso.esperado.empty());  // nothing rather than an empty list
    }
}

}  // namespace
