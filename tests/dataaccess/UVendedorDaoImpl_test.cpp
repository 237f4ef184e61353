/*
 * Tests TVendedorDaoImpl::ListarVendedores. It reads six seller fields into TVendedorSimples and
 * prefixes Where to a condition that lacks one, in any letter case and after leading spaces. When
 * no row matches, or the table is empty, it returns a null pointer. On failure it throws an
 * EDatabaseError whose message starts with a fixed context line and ends with the exception's
 * class name.
 */
#include "dataaccess/UVendedorDaoImpl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

// Ana fills every column that is read, plus Email, which no test checks. João leaves Comissao and
// CodEmpresa null, which must read as 0 and "".
const char* const kVendedores =
    "INSERT INTO Vendend (Codvendedor, Nome, CodEmpresa, Comissao, Ativo, Valordescontomanga, Email)"
    " VALUES ('1', 'Ana', '01', 2.5, 'S', 1.25, 'ana@x');"
    "INSERT INTO Vendend (Codvendedor, Nome, Ativo) VALUES ('2', 'Jo\xE3o', 'N');";

// Sorts the codes, because the lists come back without a fixed order unless the condition has an
// Order By.
std::vector<std::string> Codigos(const TColVendendSimples& lista) {
    std::vector<std::string> codigos;
    for (const auto& vendedor : lista) codigos.push_back(vendedor->CodVendedor);
    std::sort(codigos.begin(), codigos.end());
    return codigos;
}

TEST(TVendedorDaoImpl, ListarVendedoresLeOsSeisCampos) {
    BancoTeste banco;
    banco.Executar(kVendedores);
    TVendedorDaoImpl dao(banco.Conexao());

    auto lista = dao.ListarVendedores("");

    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 2);
    // The empty condition sets no order, so Ana's row is found by its code before the fields are
    // compared.
    const bool anaPrimeiro = lista->Items(0).CodVendedor == "1";
    const TVendedorSimples& ana = lista->Items(anaPrimeiro ? 0 : 1);
    const TVendedorSimples& joao = lista->Items(anaPrimeiro ? 1 : 0);
    EXPECT_EQ(ana.CodVendedor, "1");
    EXPECT_EQ(ana.CodEmpresa, "01");
    EXPECT_EQ(ana.Nome, "Ana");
    EXPECT_DOUBLE_EQ(ana.Comissao, 2.5);
    EXPECT_EQ(ana.Ativo, "S");
    EXPECT_DOUBLE_EQ(ana.Valordescontomanga, 1.25);
    EXPECT_EQ(joao.Nome, "Jo\xE3o");
    EXPECT_EQ(joao.Comissao, 0.0);  // Null
    EXPECT_EQ(joao.CodEmpresa, "");
}

TEST(TVendedorDaoImpl, CondicaoSemWhereGanhaWhereEComWhereEntraComoEsta) {
    BancoTeste banco;
    banco.Executar(kVendedores);
    TVendedorDaoImpl dao(banco.Conexao());
    struct Caso {
        std::string condicao;
        std::vector<std::string> codigos;
    };
    // The cases are: a bare condition, which must gain a Where; a lower-case "where", which must
    // not get a second one; and a leading space before Where with an Order By.
    for (const Caso& caso : std::vector<Caso>{
             {"Ativo = 'N'", {"2"}},
             {"where Ativo = 'S'", {"1"}},
             {" Where Codvendedor In ('1', '2') Order By Nome", {"1", "2"}},
         }) {
        SCOPED_TRACE(caso.condicao);
        auto lista = dao.ListarVendedores(caso.condicao);
        ASSERT_TRUE(lista);
        EXPECT_EQ(Codigos(*lista), caso.codigos);
    }
    EXPECT_EQ(dao.ListarVendedores("Codvendedor = '9'"), nullptr);
}

TEST(TVendedorDaoImpl, TabelaVaziaNaoDaNada) {
    BancoTeste banco;
    TVendedorDaoImpl dao(banco.Conexao());
    EXPECT_EQ(dao.ListarVendedores(""), nullptr);
}

// Two routes to failure, each with its own database. With the table intact, the condition is not
// valid SQL. In the other case, Valordescontomanga is dropped and the condition is empty.
TEST(TVendedorDaoImpl, FalhaGanhaOContextoEMantemAClasse) {
    const std::string prefixo = "Houve um problema na montagem dos vendedores do DAV/Pré-Venda.\r";
    for (const std::string alteracao : {"", "ALTER TABLE Vendend DROP Valordescontomanga;"}) {
        SCOPED_TRACE(alteracao);
        BancoTeste banco;
        banco.Executar(alteracao + "INSERT INTO Vendend (Codvendedor) VALUES ('1');");
        TVendedorDaoImpl dao(banco.Conexao());
        // With the table intact, a condition that is no SQL makes the statement fail.
        const std::string condicao = alteracao.empty() ? "Nome = = 1" : "";
        try {
            dao.ListarVendedores(condicao);
            FAIL() << "no exception";
        } catch (const EDatabaseError& e) {
            const std::string& mensagem = e.Message();
            const std::string sufixo = "\rEDatabaseError";
            // Requiring more than the prefix and suffix together means some text lies between
            // them, and it keeps both substr calls within range.
            ASSERT_GT(mensagem.size(), prefixo.size() + sufixo.size());
            EXPECT_EQ(mensagem.substr(0, prefixo.size()), prefixo);
            EXPECT_EQ(mensagem.substr(mensagem.size() - sufixo.size()), sufixo);
            if (!alteracao.empty()) {
                // When the column is missing, the message must name it in upper case.
                EXPECT_NE(mensagem.find("VALORDESCONTOMANGA"), std::string::npos) << mensagem;
            }
        }
    }
}

}  // namespace
