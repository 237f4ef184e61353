/*
 * Exercises TClienteDao::ListarClientes against a seeded test database. A listing maps columns
 * onto TCliente properties by name and accepts a condition with or without WHERE. It returns null
 * when no row matches, and attaches to each customer a complement record plus city and state
 * objects for its main, delivery and billing addresses. Other tests count the connection's
 * prepared and executed statements, and check how errors from the listing and from the attached
 * lookups reach the caller.
 */
#include "dataaccess/UClienteDao.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dataaccess/ValoresDistintos.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

namespace vd = valores_distintos;

// Seeds cities 100 and 200 and their states SP and RJ, so that both the city and the state lookups
// find rows.
const char* const kLocais =
    "INSERT INTO Cidades (Codcidade, Cidade, Estado) VALUES ('100', 'S\xC3O PAULO', 'SP');"
    "INSERT INTO Cidades (Codcidade, Cidade, Estado) VALUES ('200', 'NITER\xD3I', 'RJ');"
    "INSERT INTO Estados (Estado, Aliqicm) VALUES ('SP', 18);"
    "INSERT INTO Estados (Estado, Aliqicm) VALUES ('RJ', 20);";

// Keeps the listing's order, so tests can assert the result of an ORDER BY.
std::vector<std::string> Codigos(const TColCliente& lista) {
    std::vector<std::string> codigos;
    for (const auto& cliente : lista) codigos.push_back(cliente->Codcliente);
    return codigos;
}

// A missing attached object shows as "(none)", so an expected table can list absences beside
// codes.
std::string Cidade(const std::unique_ptr<TCidades>& cidade) { return cidade ? cidade->Codcidade : "(none)"; }
std::string Estado(const std::unique_ptr<TEstados>& estado) { return estado ? estado->Estado : "(none)"; }

// Atribuicoes builds the SET list from the property table, leaving out CODCLIENTE, and Conferir
// compares the loaded customer against those values. Apelido has no matching property and must not
// disturb the mapping.
TEST(TClienteDao, CadaColunaVaiParaAPropriedadeDeMesmoNomeEColunasSemPropriedadeSaoIgnoradas) {
    BancoTeste banco;
    TCliente modelo;
    banco.Executar(
        "ALTER TABLE CLIENTE ADD Apelido VARCHAR(20);"
        "INSERT INTO CLIENTE (Codcliente, Apelido) VALUES ('C1', 'x');"
        "UPDATE CLIENTE SET " +
        vd::Atribuicoes(modelo.Propriedades(), {"CODCLIENTE"}) + ";");
    TClienteDao dao(banco.Conexao());

    auto lista = dao.ListarClientes("");

    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->Count(), 1);
    EXPECT_EQ(lista->Items(0).Codcliente, "C1");
    vd::Conferir(lista->Items(0), {"CODCLIENTE"});
}

// C1's date has no time part, so it loads as exactly the encoded date. C2's unset date and Ativo
// load as an empty TDateTime and an empty string.
TEST(TClienteDao, CondicaoComOuSemWhereOrdemDaConsultaNulosENadaQuandoNenhumCasa) {
    BancoTeste banco;
    banco.Executar(
        "INSERT INTO CLIENTE (Codcliente, Nome, Dt_cadastro) VALUES ('C1', 'Bruno', '2024-01-02 00:00:00');"
        "INSERT INTO CLIENTE (Codcliente, Nome) VALUES ('C2', 'Ana');"
        "INSERT INTO CLIENTE (Codcliente, Nome, Ativo) VALUES ('C3', 'Carla', 'N');");
    TClienteDao dao(banco.Conexao());

    auto ordenados = dao.ListarClientes("where Codcliente <> 'C3' Order By Nome");
    ASSERT_TRUE(ordenados);
    EXPECT_EQ(Codigos(*ordenados), (std::vector<std::string>{"C2", "C1"}));
    EXPECT_EQ(ordenados->Items(1).Dt_cadastro, EncodeDate(2024, 1, 2));
    EXPECT_EQ(ordenados->Items(0).Dt_cadastro, TDateTime());  // Null
    EXPECT_EQ(ordenados->Items(0).Ativo, "");

    // Without the word WHERE the condition gets one; text constants in double quotes (dialect 1).
    auto semWhere = dao.ListarClientes("Ativo = \"N\"");
    ASSERT_TRUE(semWhere);
    EXPECT_EQ(Codigos(*semWhere), (std::vector<std::string>{"C3"}));

    // A condition that matches no row yields a null result, not an empty list.
    EXPECT_FALSE(dao.ListarClientes("Codcliente = 'C9'"));
}

// A null or empty delivery or billing city or state gets a copy of the main one, as for C1's
// billing and C3's delivery. A code that finds no row, such as C2's 999 and XX, leaves the object
// null without failing, and leaves no copy either.
TEST(TClienteDao, AnexaComplementoCidadesEEstadosComCopiasDosPrincipaisQuandoEntregaOuCobrancaFaltam) {
    BancoTeste banco;
    banco.Executar(
        std::string(kLocais) +
        "INSERT INTO CLIENTE (Codcliente, Codcidade, Codcidadeent, Codcidadecob, Estado, Estadoent,"
        " Estadocob) VALUES ('C1', '100', '200', '', 'SP', 'RJ', '');"
        "INSERT INTO CLIENTE (Codcliente, Codcidade, Codcidadeent, Estado, Estadoent)"
        " VALUES ('C2', '999', '200', 'XX', 'RJ');"
        "INSERT INTO CLIENTE (Codcliente, Codcidade, Codcidadecob, Estado, Estadocob)"
        " VALUES ('C3', '100', '200', 'SP', 'RJ');"
        "INSERT INTO CLIENTE (Codcliente) VALUES ('C4');"
        "INSERT INTO Compclie (Codcliente, Usuario) VALUES ('C1', 'ana');"
        "INSERT INTO Compclie (Codcliente, Usuario) VALUES ('C3', 'rui');");
    TClienteDao dao(banco.Conexao());

    auto lista = dao.ListarClientes("Where 1 = 1 Order By Codcliente");

    ASSERT_TRUE(lista);
    ASSERT_EQ(Codigos(*lista), (std::vector<std::string>{"C1", "C2", "C3", "C4"}));
    const struct {
        const char* compclie;
        const char *cidade, *cidadeent, *cidadecob;
        const char *uf, *ufent, *ufcob;
    } esperado[] = {
        {"ana", "100", "200", "100", "SP", "RJ", "SP"},
        {"(none)", "(none)", "200", "(none)", "(none)", "RJ", "(none)"},
        {"rui", "100", "100", "200", "SP", "SP", "RJ"},
        {"(none)", "(none)", "(none)", "(none)", "(none)", "(none)", "(none)"},
    };
    for (int i = 0; i < lista->Count(); ++i) {
        const TCliente& cliente = lista->Items(i);
        SCOPED_TRACE(cliente.Codcliente);
        EXPECT_EQ(cliente.Compclie ? cliente.Compclie->Usuario : "(none)", esperado[i].compclie);
        EXPECT_EQ(Cidade(cliente.Cidade), esperado[i].cidade);
        EXPECT_EQ(Cidade(cliente.Cidadeent), esperado[i].cidadeent);
        EXPECT_EQ(Cidade(cliente.Cidadecob), esperado[i].cidadecob);
        EXPECT_EQ(Estado(cliente.UF), esperado[i].uf);
        EXPECT_EQ(Estado(cliente.UFent), esperado[i].ufent);
        EXPECT_EQ(Estado(cliente.UFcob), esperado[i].ufcob);
    }

    // The copies are whole objects of their own.
    const TCliente& c1 = lista->Items(0);
    // These asserts guard the comparisons below. Distinct addresses holding equal content show
    // that each copy is an object of its own.
    ASSERT_TRUE(c1.Cidade && c1.Cidadecob && c1.UF && c1.UFcob);
    EXPECT_NE(c1.Cidade.get(), c1.Cidadecob.get());
    EXPECT_EQ(c1.Cidadecob->Cidade, "S\xC3O PAULO");
    EXPECT_NE(c1.UF.get(), c1.UFcob.get());
    EXPECT_DOUBLE_EQ(c1.UFcob->Aliqicm, 18);
    EXPECT_EQ(c1.Cidadeent->Cidade, "NITER\xD3I");
}

TEST(TClienteDao, ConsultasDosAnexosSaoPreparadasUmaVezPorObjeto) {
    BancoTeste banco;
    banco.Executar(std::string(kLocais) +
                   "INSERT INTO CLIENTE (Codcliente, Codcidade, Estado) VALUES ('C1', '100', 'SP');"
                   "INSERT INTO CLIENTE (Codcliente, Codcidade, Estado) VALUES ('C2', '200', 'RJ');"
                   "INSERT INTO CLIENTE (Codcliente, Codcidade, Estado) VALUES ('C3', '100', 'SP');");
    fb::TSQLConnection& conexao = banco.Conexao();
    TClienteDao dao(conexao);
    // The counters are read after the DAO is built, so only the two listings are measured.
    const uint64_t preparados = conexao.StatementsPreparados();
    const uint64_t executados = conexao.StatementsExecutados();

    // Worked: each listing runs 1 + 3 × 11 = 34 statements, so the two together add 68, while
    // preparations rise by only 5.
    auto lista = dao.ListarClientes("");
    ASSERT_TRUE(lista);
    auto outraVez = dao.ListarClientes("");
    ASSERT_TRUE(outraVez);

    // Each listing: the main select, per customer one complement, three city and three state lookups, plus
    // the four repeated ones (delivery and billing lack their codes).
    EXPECT_EQ(conexao.StatementsExecutados() - executados, 2u * (1 + 3 * 11));
    // Complement, city and state statements once for the object; the main select once per listing.
    EXPECT_EQ(conexao.StatementsPreparados() - preparados, 2u + 3);
}

// A failing main select is rethrown as an Exception whose message starts with the table's fixed
// text and still carries the database's own error naming the column. A failure while filling an
// attached object, here a column dropped from Compclie, reaches the caller as an EDatabaseError
// with its message unchanged.
TEST(TClienteDao, FalhaDaListagemLevaOTextoDaTabelaEFalhaDoAnexoPassaComoVeio) {
    {
        BancoTeste banco;
        banco.Executar("INSERT INTO CLIENTE (Codcliente) VALUES ('C1');");
        TClienteDao dao(banco.Conexao());
        try {
            dao.ListarClientes("Where Coluna_inexistente = 1");
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message().rfind("Não foi possível retornar os registros da tabela CLIENTE. ", 0), 0u)
                << e.Message();
            EXPECT_NE(e.Message().find("COLUNA_INEXISTENTE"), std::string::npos) << e.Message();
        }
    }
    {
        BancoTeste banco;
        banco.Executar(
            "INSERT INTO CLIENTE (Codcliente) VALUES ('C1');"
            "INSERT INTO Compclie (Codcliente) VALUES ('C1');"
            "ALTER TABLE Compclie DROP Usuario;");
        TClienteDao dao(banco.Conexao());
        try {
            dao.ListarClientes("");
            ADD_FAILURE() << "no error";
        } catch (const EDatabaseError& e) {
            EXPECT_EQ(e.Message(), "Field 'Usuario' not found");
        }
    }
}

}  // namespace
