/*
 * Tests TGenericDAO, the base data-access class, whose Entidade names the table and whose Classe
 * makes a fresh entity for each row. Listar selects from that table with an optional condition,
 * putting WHERE in front when the condition lacks one. It copies each column into the entity
 * property of the same name and returns nullptr when there are no rows. Failures surface as an
 * Exception that names the table. PreencherParametros goes the other way, binding an entity's
 * properties to a query's named parameters. TVendedorDaoImpl covers Vendend, and TDaoTeste any
 * other table and class.
 */
#include "dataaccess/UGenericDAO.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dataaccess/UFiliais.h"
#include "dataaccess/UVendedor.h"
#include "dataaccess/UVendedorDaoImpl.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

// A data-access object on any table and entity class, as a subclass would set it up.
class TDaoTeste : public TGenericDAO {
public:
    // Entidade and Classe are set in the body, after the base constructor has run; Entidade is the
    // table name, and Classe is the factory called for each row.
    TDaoTeste(fb::TSQLConnection& conexao, std::string entidade,
              std::function<std::unique_ptr<TPersistent>()> classe)
        : TGenericDAO(conexao) {
        Entidade = std::move(entidade);
        Classe = std::move(classe);
    }
};

// Vendor 1 fills every checked column, including a timestamp and decimals; vendor 2 sets only
// Nome, so its other columns are Null.
const char* const kVendedores =
    "INSERT INTO Vendend (Codvendedor, Nome, Comissao, Dataultimavisita, Precovendedor, Valordescontomanga,"
    " Codrota10, CodEmpresa) VALUES ('1', 'Ana', 2.5, '2024-03-05 10:20:30', 3, 1.25, 'R10', '01');"
    "INSERT INTO Vendend (Codvendedor, Nome) VALUES ('2', 'Jo\xE3o');";

// at throws on a bad index, and a reference dynamic_cast throws std::bad_cast on the wrong class,
// so either mistake fails the test loudly.
TVendedor& Vendedor(const TListaObjetos& lista, std::size_t i) {
    return dynamic_cast<TVendedor&>(*lista.at(i));
}

std::vector<std::string> Codigos(const TListaObjetos& lista) {
    std::vector<std::string> codigos;
    for (const auto& objeto : lista) codigos.push_back(dynamic_cast<const TVendedor&>(*objeto).Codvendedor);
    return codigos;
}

TEST(TGenericDAO, ListarCopiaCadaColunaNaPropriedadeDeMesmoNomeNaOrdemDaConsulta) {
    BancoTeste banco;
    banco.Executar(kVendedores);
    TVendedorDaoImpl dao(banco.Conexao());

    // With Desc ordering, vendor 2 sits at index 0 and vendor 1 at index 1.
    auto lista = dao.Listar("Where Codvendedor > '0' Order By Codvendedor Desc");

    ASSERT_TRUE(lista);
    EXPECT_EQ(Codigos(*lista), (std::vector<std::string>{"2", "1"}));
    const TVendedor& ana = Vendedor(*lista, 1);
    EXPECT_EQ(ana.Nome, "Ana");
    EXPECT_DOUBLE_EQ(ana.Comissao, 2.5);
    EXPECT_EQ(ana.Dataultimavisita, EncodeDateTime(2024, 3, 5, 10, 20, 30));
    EXPECT_EQ(ana.Precovendedor, 3);
    EXPECT_DOUBLE_EQ(ana.Valordescontomanga, 1.25);
    EXPECT_EQ(ana.Codrota10, "R10");
    EXPECT_EQ(ana.CodEmpresa, "01");
    // Null columns leave the cleared value; text passes as the database's bytes.
    const TVendedor& joao = Vendedor(*lista, 0);
    EXPECT_EQ(joao.Nome, "Jo\xE3o");
    EXPECT_EQ(joao.Comissao, 0.0);
    EXPECT_EQ(joao.Dataultimavisita, TDateTime());
    EXPECT_EQ(joao.Precovendedor, 0);
    EXPECT_EQ(joao.Email, "");
}

TEST(TGenericDAO, CondicaoSemWhereGanhaWhereEComWhereEmQualquerCaixaEntraComoEsta) {
    BancoTeste banco;
    banco.Executar(kVendedores);
    TVendedorDaoImpl dao(banco.Conexao());
    struct Caso {
        std::string condicao;
        std::vector<std::string> codigos;
    };
    // Three shapes of condition: empty lists every row, a bare condition gets WHERE put in front,
    // and one that starts with WHERE in mixed case goes in unchanged.
    for (const Caso& caso : std::vector<Caso>{
             {"", {"1", "2"}},
             {"Codvendedor = '2'", {"2"}},
             {"wHeRe Nome = 'Ana'", {"1"}},
         }) {
        SCOPED_TRACE(caso.condicao);
        auto lista = dao.Listar(caso.condicao);
        ASSERT_TRUE(lista);
        auto codigos = Codigos(*lista);
        // None of these conditions orders the rows, so the codes are sorted before comparing.
        std::sort(codigos.begin(), codigos.end());
        EXPECT_EQ(codigos, caso.codigos);
    }
}

TEST(TGenericDAO, NenhumaLinhaDevolveNadaEmVezDeListaVazia) {
    BancoTeste banco;
    banco.Executar(kVendedores);
    TVendedorDaoImpl dao(banco.Conexao());
    // The bare condition gains WHERE and matches nothing, which gives nullptr rather than an empty
    // list.
    EXPECT_EQ(dao.Listar("Codvendedor = '9'"), nullptr);
}

TEST(TGenericDAO, FalhaDaConsultaVemComONomeDaTabela) {
    BancoTeste banco;
    banco.Executar(kVendedores);
    TVendedorDaoImpl dao(banco.Conexao());
    // "where" inside the value makes the condition go in without a WHERE of its own: an invalid statement.
    try {
        dao.Listar("Nome = 'somewhere'");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        // Only the prefix with the table name is fixed; the text after it comes from the failed
        // query, so the test only checks that something follows.
        const std::string prefixo = "Não foi possível retornar os registros da tabela VENDEND. ";
        EXPECT_EQ(e.Message().substr(0, prefixo.size()), prefixo) << e.Message();
        EXPECT_GT(e.Message().size(), prefixo.size());
        // ClassName pins the thrown type to plain Exception, not a subclass.
        EXPECT_STREQ(e.ClassName(), "Exception");
    }
}

TEST(TGenericDAO, EntidadeVaziaFalhaAntesDeQualquerConsulta) {
    fb::TSQLConnection desconectada;  // a query on it would fail with another message
    // An empty Entidade must be rejected before any query, so the unconnected TSQLConnection is
    // never used.
    TDaoTeste dao(desconectada, "", ClasseDe<TVendedor>());
    try {
        dao.Listar("");
        FAIL() << "no exception";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Entidade não definida.");
    }
}

TEST(TGenericDAO, ColunaSemPropriedadeEIgnoradaEValorQueNaoConverteEPulado) {
    BancoTeste banco;
    // Precovendedor becomes text, and Comissao moves after it, to show the row goes on after a failed value.
    banco.Executar(
        "ALTER TABLE Vendend DROP Precovendedor;"
        "ALTER TABLE Vendend DROP Comissao;"
        "ALTER TABLE Vendend ADD Precovendedor VARCHAR(10);"
        "ALTER TABLE Vendend ADD Comissao DOUBLE PRECISION;"
        "ALTER TABLE Vendend ADD Coluna_Extra VARCHAR(10);"
        "INSERT INTO Vendend (Codvendedor, Precovendedor, Comissao, Coluna_Extra)"
        " VALUES ('1', 'abc', 4.5, 'x');"
        "INSERT INTO Vendend (Codvendedor, Precovendedor, Comissao) VALUES ('2', '7', 1);");
    TVendedorDaoImpl dao(banco.Conexao());

    // The condition already starts with WHERE, so it goes in unchanged, and the Order By puts row
    // 1 before row 2.
    auto lista = dao.Listar("Where 1 = 1 Order By Codvendedor");

    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 2u);
    // 'abc' cannot become the integer Precovendedor, so it stays 0 while Comissao, which comes
    // after it, is still read as 4.5; row 2's '7' converts to 7, and Coluna_Extra, which has no
    // property, is skipped without error.
    EXPECT_EQ(Vendedor(*lista, 0).Precovendedor, 0);
    EXPECT_DOUBLE_EQ(Vendedor(*lista, 0).Comissao, 4.5);
    EXPECT_EQ(Vendedor(*lista, 1).Precovendedor, 7);
    EXPECT_DOUBLE_EQ(Vendedor(*lista, 1).Comissao, 1.0);
}

TEST(TGenericDAO, MontarObjetoDaUmaInstanciaCruaSemOsObjetosDoConstrutor) {
    BancoTeste banco;
    // Only the key, city code and state code are set; every other column of the branch is Null.
    banco.Executar("INSERT INTO Filiais (Codempresa, Codcidade, Estado) VALUES ('01', '100', 'SP')");
    TDaoTeste dao(banco.Conexao(), "FILIAIS", ClasseDe<TFiliais>());

    auto lista = dao.Listar("");

    ASSERT_TRUE(lista);
    ASSERT_EQ(lista->size(), 1u);
    const auto& filial = dynamic_cast<const TFiliais&>(*lista->front());
    EXPECT_EQ(filial.Codempresa, "01");
    EXPECT_EQ(filial.Codcidade, "100");
    // Objects from ClasseDe<TFiliais> lack the Cidade and UF objects that the TFiliais constructor
    // creates, as the branch built below shows by contrast.
    EXPECT_EQ(filial.Cidade, nullptr);
    EXPECT_EQ(filial.UF, nullptr);
    // A branch made by its constructor has both.
    TFiliais nova;
    EXPECT_NE(nova.Cidade, nullptr);
    EXPECT_NE(nova.UF, nullptr);
}

// An entity with the kinds PreencherParametros treats apart.
class TParametros : public TPersistent {
public:
    std::string Codvendedor;
    // A bool bound against an integer column, to check that it goes out as 1 or 0.
    bool Precovendedor = false;
    int64_t Comissao = 0;
    // A zero TDateTime here must bind as Null rather than as a date.
    TDateTime Dataultimavisita;

    const TabelaPropriedades& Propriedades() const override {
        // A function-local static built once and shared by every TParametros; it maps each column
        // name to its member.
        static const TabelaPropriedades tabela({
            {"Codvendedor", &TParametros::Codvendedor},
            {"Precovendedor", &TParametros::Precovendedor},
            {"Comissao", &TParametros::Comissao},
            {"Dataultimavisita", &TParametros::Dataultimavisita},
        });
        return tabela;
    }
};

TEST(TGenericDAO, PreencherParametrosEnviaDataZeroComoNullEBooleanoComoUmOuZero) {
    BancoTeste banco;
    banco.Executar(
        "INSERT INTO Vendend (Codvendedor, Precovendedor, Comissao, Dataultimavisita)"
        " VALUES ('1', 1, 5, '2024-03-05 10:20:30');"
        "INSERT INTO Vendend (Codvendedor, Precovendedor, Comissao) VALUES ('2', 0, 6);");
    TDaoTeste dao(banco.Conexao(), "VENDEND", [] { return std::make_unique<TParametros>(); });
    fb::TSQLQuery query(banco.Conexao());
    // IS NOT DISTINCT FROM lets a Null parameter match a Null column, so the zero-date case can
    // find row 2; Nome is bound as Null, which matches both rows, since neither sets Nome.
    query.SetSQL(
        "SELECT Codvendedor FROM Vendend"
        " WHERE Precovendedor = :Precovendedor AND Comissao = :Comissao"
        "   AND Dataultimavisita IS NOT DISTINCT FROM :Dataultimavisita AND Nome IS NOT DISTINCT FROM :Nome");
    struct Caso {
        bool preco;
        int64_t comissao;
        TDateTime data;
        std::string esperado;  // "" when no row may match
    };
    // Case 1 matches row 1 on every value. Case 2 finds row 2 because its zero date goes as Null.
    // Case 3 fails because row 1's date is not Null. Case 4 fails because row 2's date is Null
    // while a real date is sent.
    for (const Caso& caso : std::vector<Caso>{
             {true, 5, EncodeDateTime(2024, 3, 5, 10, 20, 30), "1"},
             {false, 6, TDateTime(), "2"},
             {true, 5, TDateTime(), ""},
             {false, 6, EncodeDate(2024, 3, 5), ""},
         }) {
        SCOPED_TRACE(caso.esperado);
        TParametros objeto;
        objeto.Precovendedor = caso.preco;
        objeto.Comissao = caso.comissao;
        objeto.Dataultimavisita = caso.data;
        dao.PreencherParametros(query, objeto);  // Nome is no property: sent as Null
        query.Open();
        EXPECT_EQ(query.IsEmpty() ? "" : query.FieldByName("Codvendedor").AsString(), caso.esperado);
        // The query is closed each pass so that the next PreencherParametros and Open start from a
        // closed query.
        query.Close();
    }
}

}  // namespace
