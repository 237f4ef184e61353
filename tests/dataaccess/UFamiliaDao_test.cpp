/*
 * Tests TFamiliaDao::ListarFamilias, which takes trailing SQL such as an ORDER BY or WHERE clause.
 * The list follows that clause's order, and a blank argument returns every family. A query
 * matching no row, or an empty table, returns nullptr instead of an empty list.
 */
#include "dataaccess/UFamiliaDao.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/BancoTeste.h"

namespace {

// Rows go in as B, A, C, so an ordered result differs from insertion order; A leaves
// Receitasobrigatorias Null and C holds a fraction, 0.5.
const char* const kFamilias =
    "INSERT INTO Familia (Codigo, Descricao, Receitasobrigatorias) VALUES ('B', 'ANALG\xC9SICOS', 1);"
    "INSERT INTO Familia (Codigo, Descricao) VALUES ('A', 'ANTIBI\xD3TICOS');"
    "INSERT INTO Familia (Codigo, Descricao, Receitasobrigatorias) VALUES ('C', 'VITAMINAS', 0.5);";

// Keeps list order, so the tests can compare it with the expected order.
std::vector<std::string> Codigos(const TColFamilia& lista) {
    std::vector<std::string> codigos;
    for (const auto& familia : lista) codigos.push_back(familia->Codigo);
    return codigos;
}

TEST(TFamiliaDao, OrderBy1ListaPorCodigo) {
    BancoTeste banco;
    banco.Executar(kFamilias);
    TFamiliaDao dao(banco.Conexao());

    auto lista = dao.ListarFamilias("Order By 1");

    ASSERT_TRUE(lista);
    EXPECT_EQ(Codigos(*lista), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(lista->Items(0).Descricao, "ANTIBI\xD3TICOS");
    EXPECT_EQ(lista->Items(0).Receitasobrigatorias, 0.0);  // Null
    EXPECT_DOUBLE_EQ(lista->Items(1).Receitasobrigatorias, 1);
    EXPECT_DOUBLE_EQ(lista->Items(2).Receitasobrigatorias, 0.5);
}

TEST(TFamiliaDao, CondicaoEmBrancoTrazTodasECondicaoComWhereFiltra) {
    BancoTeste banco;
    banco.Executar(kFamilias);
    TFamiliaDao dao(banco.Conexao());

    auto todas = dao.ListarFamilias("   ");
    auto filtradas = dao.ListarFamilias("Where Receitasobrigatorias > 0 Order By Codigo Desc");

    ASSERT_TRUE(todas);
    auto codigos = Codigos(*todas);
    // A blank condition asks for no order, so the codes are sorted before comparing.
    std::sort(codigos.begin(), codigos.end());
    EXPECT_EQ(codigos, (std::vector<std::string>{"A", "B", "C"}));
    ASSERT_TRUE(filtradas);
    // Only B (1) and C (0.5) pass > 0; A's Null drops out, and Desc puts C before B.
    EXPECT_EQ(Codigos(*filtradas), (std::vector<std::string>{"C", "B"}));
    EXPECT_EQ(dao.ListarFamilias("Where Codigo = 'Z'"), nullptr);
}

TEST(TFamiliaDao, TabelaVaziaNaoDaNada) {
    BancoTeste banco;
    TFamiliaDao dao(banco.Conexao());
    EXPECT_EQ(dao.ListarFamilias("Order By 1"), nullptr);
}

}  // namespace
