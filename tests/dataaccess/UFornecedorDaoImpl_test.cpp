/*
 * Tests TFornecedorDaoImpl::ListarFornecedores, whose argument is appended to the query as given.
 * A full WHERE clause filters the rows, and an empty or all-space argument lists every supplier. A
 * bare condition with no WHERE makes an invalid statement and raises EDatabaseError. A filter with
 * no match, or an empty table, yields nullptr.
 */
#include "dataaccess/UFornecedorDaoImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

// Supplier 10 fills every checked column, including a decimal commission of 3.5; supplier 20 sets
// only Nome, so its Comissao is Null.
const char* const kFornecedores =
    "INSERT INTO Fornece (Codfornec, Nome, Nomefantasia, Cgccpf, Observacao, Pessoa_fj, Comissao, "
    "Complemento,"
    " Numero) VALUES ('10', 'ACME LTDA', 'ACME', '33.333.333/0001-33', 'entrega \xE0 tarde', 'J', 3.5, 'SALA "
    "2',"
    " '120');"
    "INSERT INTO Fornece (Codfornec, Nome) VALUES ('20', 'BETA');";

std::vector<std::string> Codigos(const TColFornecedor& lista) {
    std::vector<std::string> codigos;
    for (const auto& fornecedor : lista) codigos.push_back(fornecedor->Codfornec);
    // Sorted, since none of the listings here asks for an order.
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}

TEST(TFornecedorDaoImpl, ListarFornecedoresLeOsCamposDaTabela) {
    BancoTeste banco;
    banco.Executar(kFornecedores);
    TFornecedorDaoImpl dao(banco.Conexao());

    auto lista = dao.ListarFornecedores("Where Codfornec = '10'");

    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 1);
    const TFornecedor& acme = lista->Items(0);
    EXPECT_EQ(acme.Codfornec, "10");
    EXPECT_EQ(acme.Nome, "ACME LTDA");
    EXPECT_EQ(acme.Nomefantasia, "ACME");
    EXPECT_EQ(acme.Cgccpf, "33.333.333/0001-33");
    EXPECT_EQ(acme.Observacao, "entrega \xE0 tarde");
    EXPECT_EQ(acme.Pessoa_fj, "J");
    EXPECT_DOUBLE_EQ(acme.Comissao, 3.5);
    EXPECT_EQ(acme.Complemento, "SALA 2");
    EXPECT_EQ(acme.Numero, "120");
}

TEST(TFornecedorDaoImpl, CondicaoEmBrancoEIgnoradaEComissaoNulaELidaComoZero) {
    BancoTeste banco;
    banco.Executar(kFornecedores);
    TFornecedorDaoImpl dao(banco.Conexao());
    // The empty and the all-space conditions must both give the same full list.
    for (const std::string condicao : {"", "   "}) {
        auto lista = dao.ListarFornecedores(condicao);
        ASSERT_TRUE(lista);
        EXPECT_EQ(Codigos(*lista), (std::vector<std::string>{"10", "20"}));
        for (const auto& fornecedor : *lista) {
            if (fornecedor->Codfornec == "20") {
                EXPECT_EQ(fornecedor->Comissao, 0.0);
            }
        }
    }
}

TEST(TFornecedorDaoImpl, CondicaoEntraSemWhereAcrescentado) {
    BancoTeste banco;
    banco.Executar(kFornecedores);
    TFornecedorDaoImpl dao(banco.Conexao());
    // No WHERE is put in front of the argument, so a bare condition leaves the statement invalid.
    EXPECT_THROW(dao.ListarFornecedores("Codfornec = '10'"), EDatabaseError);
    EXPECT_EQ(dao.ListarFornecedores("Where Codfornec = '99'"), nullptr);
}

TEST(TFornecedorDaoImpl, TabelaVaziaNaoDaNada) {
    BancoTeste banco;
    TFornecedorDaoImpl dao(banco.Conexao());
    EXPECT_EQ(dao.ListarFornecedores(""), nullptr);
}

}  // namespace
