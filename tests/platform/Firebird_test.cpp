/*
 * Tests the Firebird access layer on a small database of its own. It covers TraduzirParametros
 * turning :names into positional markers, and TSQLQuery reading each column type with nulls as
 * empty values, named parameters, reuse of a prepared statement and navigation. It also covers the
 * connection refusing writes, snapshots, cancellation, and what queries do when their connection
 * closes or is destroyed. The fixture creates a fresh database, fills it through the writing layer
 * and then opens conexao_ on it; writes made during a test go through Inserir on a separate
 * connection. A query is built on a connection, given SQL and parameter values, then opened.
 */
#include "platform/TextoSistema.h"
#include "platform/Firebird.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "escrita/FirebirdEscrita.h"
#include "platform/Excecoes.h"
#include "platform/FirebirdCliente.h"
#include "support/BancoTeste.h"
#include "support/ClienteFirebird.h"
#include "support/LocalBancos.h"
#include "support/PastaTemporaria.h"

namespace {

using fb::TSQLConnection;
using fb::TSQLQuery;

// A small database of its own: the access layer is tested apart from the ERP schema.
class FirebirdBanco : public ::testing::Test {
protected:
    void SetUp() override {
        QUELTA_EXIGIR_BANCO();
        caminho_ = LocalDoBanco(pasta_ / "t.fdb");
        auto banco = fb::TBancoEscrita::Criar(caminho_, "SYSDBA", kSenhaBancos);
        // Three rows: one with every column filled, one with only COD, and one partly filled, so
        // values, nulls and order can all be checked.
        banco->ExecutarScript(
            "CREATE TABLE ITEM (COD CHAR(5), NOME VARCHAR(40), QTD INTEGER, GRANDE NUMERIC(18,0), "
            "  PRECO DOUBLE PRECISION, VALOR NUMERIC(9,2), DT DATE, OBS BLOB SUB_TYPE TEXT);"
            "INSERT INTO ITEM VALUES ('01', 'Caf\xE9 a:b', 3, 9000000000, 19.9, 12.34, '31-JAN-2024 10:30:00', 'nota');"
            "INSERT INTO ITEM VALUES ('02', NULL, NULL, NULL, NULL, NULL, NULL, NULL);"
            "INSERT INTO ITEM VALUES ('03', 'Terceiro', 7, 1, 2.5, 0.5, '01-FEB-2024', NULL);");
        conexao_.Params.Definir("Database", caminho_);
        conexao_.Params.Definir("User_Name", "SYSDBA");
        conexao_.Params.Definir("Password", kSenhaBancos);
        // The stored text is WIN1252 and the tests compare raw bytes, so the connection's
        // character set must match it.
        conexao_.Params.Definir("ServerCharSet", "WIN1252");
        conexao_.Params.Definir("WaitOnLocks", "True");
        conexao_.Open();
    }

    // Opens a writing connection of its own on each call, so the change is made outside conexao_;
    // the snapshot test depends on that.
    void Inserir(const std::string& sql) {
        fb::TBancoEscrita::Abrir(caminho_, "SYSDBA", kSenhaBancos)->ExecutarScript(sql);
    }

    // Created under the folder where the tests' databases live.
    PastaTemporaria pasta_{"", PastaDosBancos()};
    std::string caminho_;
    TSQLConnection conexao_;
};

TEST(TraduzirParametros, NamesBecomePositionalOutsideQuotesAndComments) {
    struct Caso {
        const char* sql;
        const char* esperado;
        std::vector<std::string> nomes;
    };
    // Names come back upper-cased and listed once per occurrence, in order (INI twice when it is
    // used twice); colons inside single or double quotes and inside comments are left alone.
    const Caso casos[] = {
        {"select * from t where a = :A and b = :b", "select * from t where a = ? and b = ?", {"A", "B"}},
        {"where x = 'a:b' and y = :Y", "where x = 'a:b' and y = ?", {"Y"}},
        {"where x = \"c:d\" || 'it''s :no' and y = :Dt_1", "where x = \"c:d\" || 'it''s :no' and y = ?", {"DT_1"}},
        {"where a between :Ini and :Fim or b = :ini", "where a between ? and ? or b = ?", {"INI", "FIM", "INI"}},
        {"-- :nao\nwhere /* :nao */ a = :sim", "-- :nao\nwhere /* :nao */ a = ?", {"SIM"}},
        {"select 'x' || ':' from t", "select 'x' || ':' from t", {}},
    };
    for (const auto& caso : casos) {
        const auto r = fb::TraduzirParametros(caso.sql);
        EXPECT_EQ(r.texto, caso.esperado) << caso.sql;
        EXPECT_EQ(r.nomes, caso.nomes) << caso.sql;
    }
}

TEST_F(FirebirdBanco, DoubleQuotedConstantsAreTextInDialectOne) {
    TSQLQuery q(conexao_);
    // In dialect 1 a double-quoted string is a constant, not an identifier, so "" is empty text
    // and COD || " - " concatenates.
    q.SetSQL("SELECT \"S\" AS A, \"\" AS B, COD || \" - \" || NOME AS C FROM ITEM WHERE COD = \"01\"");
    q.Open();
    ASSERT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("A").AsString(), "S");
    EXPECT_EQ(q.FieldByName("b").AsString(), "");
    EXPECT_EQ(q.FieldByName("C").AsString(), "01    - Caf\xE9 a:b");  // CHAR(5) keeps its blanks
}

TEST_F(FirebirdBanco, ReadsEachKindAndNullsAsEmptyZeroOrZeroDate) {
    TSQLQuery q(conexao_);
    q.SetSQL("SELECT COD, NOME, QTD, GRANDE, PRECO, VALOR, DT, OBS FROM ITEM ORDER BY COD");
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Caf\xE9 a:b");  // WIN1252 bytes unchanged
    EXPECT_EQ(q.FieldByName("QTD").AsInteger(), 3);
    EXPECT_EQ(q.FieldByName("GRANDE").AsLargeInt(), 9000000000LL);
    EXPECT_DOUBLE_EQ(q.FieldByName("PRECO").AsFloat(), 19.9);
    EXPECT_DOUBLE_EQ(q.FieldByName("VALOR").AsFloat(), 12.34);
    EXPECT_EQ(q.FieldByName("DT").AsDateTime(), EncodeDateTime(2024, 1, 31, 10, 30, 0));
    EXPECT_EQ(q.FieldByName("DT").AsString(), "31/01/2024 10:30:00");
    EXPECT_EQ(q.FieldByName("OBS").AsString(), "nota");
    EXPECT_EQ(q.FieldByName("QTD").AsVariant().Tipo(), TipoVariant::Integer);

    q.Next();
    // Row 02 has only COD set; every other column must report null both as a field and as a
    // variant.
    for (const char* campo : {"NOME", "QTD", "GRANDE", "PRECO", "VALOR", "DT", "OBS"}) {
        EXPECT_TRUE(q.FieldByName(campo).IsNull()) << campo;
        EXPECT_TRUE(q.FieldByName(campo).AsVariant().IsNull()) << campo;
    }
    // Null fields read as empty text, as zero, or as day 0.
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "");
    EXPECT_EQ(q.FieldByName("QTD").AsInteger(), 0);
    EXPECT_EQ(q.FieldByName("PRECO").AsFloat(), 0.0);
    EXPECT_EQ(q.FieldByName("DT").AsDateTime(), TDateTime(0));

    q.Next();
    // A date with no time shows only the date.
    EXPECT_EQ(q.FieldByName("DT").AsString(), "01/02/2024");
    q.Next();
    EXPECT_TRUE(q.Eof());
}

TEST_F(FirebirdBanco, FieldsInOrderAndLookupByNameIgnoringCase) {
    TSQLQuery q(conexao_);
    q.SetSQL("SELECT COD, NOME AS Apelido, QTD FROM ITEM");
    q.Open();
    ASSERT_EQ(q.Fields().size(), 3u);
    EXPECT_EQ(q.Fields()[0].FieldName(), "COD");
    // Aliases come back upper-cased, as the server reports them.
    EXPECT_EQ(q.Fields()[1].FieldName(), "APELIDO");
    EXPECT_NE(q.FindField("qtd"), nullptr);
    EXPECT_EQ(q.FindField("NAOEXISTE"), nullptr);
    try {
        q.FieldByName("NAOEXISTE");
        FAIL() << "expected an error";
    } catch (const EDatabaseError& erro) {
        EXPECT_NE(erro.Message().find("NAOEXISTE"), std::string::npos);
    }
}

TEST_F(FirebirdBanco, ParametersOfEachKindAndColonInsideQuotes) {
    TSQLQuery q(conexao_);
    q.AddSQL("SELECT COD, 'x:y' AS K FROM ITEM");
    q.AddSQL("WHERE NOME = :Nome OR QTD = :Qtd OR PRECO = :Preco OR DT BETWEEN :Ini AND :Ini");
    q.AddSQL("ORDER BY COD");
    // Unlike TraduzirParametros, ParamNames lists each name once: INI appears twice in the SQL but
    // only once here, and one SetParamNull fills both BETWEEN bounds.
    EXPECT_EQ(q.ParamNames(), (std::vector<std::string>{"NOME", "QTD", "PRECO", "INI"}));
    q.SetParamString("Nome", "Caf\xE9 a:b");
    q.SetParamInteger("qtd", 7);
    q.SetParamFloat("PRECO", -1);
    q.SetParamNull("Ini");
    q.Open();
    std::vector<std::string> codigos;
    for (; !q.Eof(); q.Next()) codigos.push_back(q.FieldByName("COD").AsString());
    // Row 01 matches by NOME and row 03 by QTD = 7; PRECO = -1 matches nothing, and a comparison
    // with null is never true.
    EXPECT_EQ(codigos, (std::vector<std::string>{"01   ", "03   "}));
    EXPECT_EQ(q.FieldByName("K").AsString(), "");  // past the end every field reads as empty

    // Setting a name that the SQL does not have raises.
    EXPECT_THROW(q.SetParamString("Outro", "x"), EDatabaseError);
}

TEST_F(FirebirdBanco, PreparedOnceAndReopenedWithNewValues) {
    TSQLQuery q(conexao_);
    // ":Dia + 1" adds one day, so each Open selects a single calendar day.
    q.SetSQL("SELECT NOME FROM ITEM WHERE DT >= :Dia AND DT < :Dia + 1");
    // Counter taken after SetSQL: three Opens with new values must prepare the statement only
    // once.
    const uint64_t antes = conexao_.StatementsPreparados();
    q.SetParamDate("Dia", EncodeDateTime(2024, 1, 31, 23, 0, 0));  // the time of day plays no part
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Caf\xE9 a:b");
    q.Close();
    q.SetParamDate("Dia", EncodeDate(2024, 2, 1));
    q.Open();
    EXPECT_EQ(q.FieldByName("NOME").AsString(), "Terceiro");
    q.SetParamDate("Dia", EncodeDate(2030, 1, 1));
    q.Open();  // reopening an open query closes it first
    EXPECT_TRUE(q.IsEmpty());
    EXPECT_TRUE(q.Eof());
    EXPECT_EQ(conexao_.StatementsPreparados() - antes, 1u);
}

TEST_F(FirebirdBanco, FirstGoesBackAfterMovingOn) {
    TSQLQuery q(conexao_);
    q.SetSQL("SELECT COD FROM ITEM ORDER BY COD");
    q.Open();
    int linhas = 0;
    for (; !q.Eof(); q.Next()) ++linhas;
    EXPECT_EQ(linhas, 3);
    // First moves back to the first row after reading past the end.
    q.First();
    EXPECT_FALSE(q.Eof());
    EXPECT_EQ(q.FieldByName("COD").AsString(), "01   ");
}

TEST_F(FirebirdBanco, WritesAreRefusedByTheServer) {
    // The connection is read-only: each kind of write is refused with a message containing
    // "read-only".
    for (const char* sql : {"INSERT INTO ITEM (COD) VALUES ('09')", "UPDATE ITEM SET QTD = 0",
                            "DELETE FROM ITEM"}) {
        TSQLQuery q(conexao_);
        q.SetSQL(sql);
        try {
            q.Open();
            FAIL() << "expected a refusal: " << sql;
        } catch (const EDatabaseError& erro) {
            EXPECT_NE(erro.Message().find("read-only"), std::string::npos) << erro.Message();
        }
    }
    TSQLQuery conta(conexao_);
    // After the refused writes the data is unchanged: 3 rows, and SUM skips the null QTD, giving 3
    // + 7 = 10.
    conta.SetSQL("SELECT COUNT(*) AS N, SUM(QTD) AS S FROM ITEM");
    conta.Open();
    EXPECT_EQ(conta.FieldByName("N").AsInteger(), 3);
    EXPECT_EQ(conta.FieldByName("S").AsInteger(), 10);
}

TEST_F(FirebirdBanco, SnapshotKeepsOneViewUntilEnded) {
    conexao_.IniciarSnapshot();
    // A second snapshot while one is active is an error.
    EXPECT_THROW(conexao_.IniciarSnapshot(), EDatabaseError);
    TSQLQuery q(conexao_);
    q.SetSQL("SELECT COUNT(*) AS N FROM ITEM");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
    // A row inserted through another connection stays unseen while the snapshot lasts, so the
    // count stays 3.
    Inserir("INSERT INTO ITEM (COD) VALUES ('04')");
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
    // Ending the snapshot closes its open queries; once reopened, the count includes the new row.
    conexao_.EncerrarSnapshot();
    EXPECT_FALSE(q.Active());
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 4);
}

TEST_F(FirebirdBanco, ReopenAfterCloseWithTheSameParameters) {
    TSQLQuery q(conexao_);
    q.SetSQL("SELECT COUNT(*) AS N FROM ITEM");
    q.Open();
    // Closing the connection closes its queries, and opening a query on a closed connection
    // raises; after the connection reopens, the same query, still holding its SQL, opens again.
    conexao_.Close();
    EXPECT_FALSE(conexao_.Connected());
    EXPECT_FALSE(q.Active());
    EXPECT_THROW(q.Open(), EDatabaseError);
    conexao_.Open();
    q.Open();
    EXPECT_EQ(q.FieldByName("N").AsInteger(), 3);
}

// A query that outlives its connection fails with a clear error instead of touching freed memory (the
// sanitizer build runs this too).
TEST_F(FirebirdBanco, QueryAfterItsConnectionIsDestroyedFailsClearly) {
    auto conexao = std::make_unique<TSQLConnection>();
    conexao->Params.Definir("Database", caminho_);
    conexao->Params.Definir("User_Name", "SYSDBA");
    conexao->Params.Definir("Password", kSenhaBancos);
    conexao->Open();
    TSQLQuery q(*conexao);
    q.SetSQL("SELECT COD FROM ITEM ORDER BY COD");
    q.Open();
    // Destroying the connection leaves the query inactive and at Eof.
    conexao.reset();

    EXPECT_FALSE(q.Active());
    EXPECT_TRUE(q.Eof());
    for (const auto& operacao : std::vector<std::function<void()>>{[&] { q.Next(); }, [&] { q.First(); },
                                                                    [&] { q.Open(); }}) {
        try {
            operacao();
            ADD_FAILURE() << "expected an error";
        } catch (const EDatabaseError& erro) {
            EXPECT_NE(erro.Message().find("fechada"), std::string::npos) << erro.Message();
        }
    }
    // Reading a field still works afterwards and gives null instead of raising.
    EXPECT_TRUE(q.FieldByName("COD").IsNull());
}

// A cancel from another thread stops the statement in progress through the client: the call ends with
// ECancelado long before the statement would, later calls are refused at once, and the connection works
// again without the token.
TEST_F(FirebirdBanco, CancelStopsTheStatementInProgress) {
    TCancelamento token;
    // The token is handed over by address; setting nullptr later detaches it from the connection.
    conexao_.DefinirCancelamento(&token);
    TSQLQuery lenta(conexao_);
    lenta.SetSQL(kSelectDemorado);
    std::chrono::steady_clock::time_point cancelado;
    // Cancels from another thread after 300 ms and records when, so the delay until Open raises
    // can be measured.
    std::thread outra([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        cancelado = std::chrono::steady_clock::now();
        token.Cancelar();
    });
    EXPECT_THROW(lenta.Open(), ECancelado);
    const auto fim = std::chrono::steady_clock::now();
    outra.join();
    // Open must end within 5 s of the cancel.
    EXPECT_LT(fim - cancelado, std::chrono::seconds(5));

    TSQLQuery outra_query(conexao_);
    outra_query.SetSQL("SELECT COUNT(*) AS N FROM ITEM");
    // The token stays cancelled, so any later statement on this connection is refused at once.
    EXPECT_THROW(outra_query.Open(), ECancelado);

    conexao_.DefinirCancelamento(nullptr);
    outra_query.Open();
    EXPECT_EQ(outra_query.FieldByName("N").AsInteger(), 3);
}

TEST(FirebirdConexaoBanco, UnreachableDatabaseRaisesTheClientMessage) {
    QUELTA_EXIGIR_BANCO();
    TSQLConnection conexao;
    // A file that is not there, where the tests' databases are (the embedded engine's, or a server's).
    conexao.Params.Definir("Database", LocalDoBanco(PastaDosBancos() / "nao-existe" / "banco.fdb"));
    conexao.Params.Definir("User_Name", "SYSDBA");
    conexao.Params.Definir("Password", kSenhaBancos);
    try {
        conexao.Open();
        FAIL() << "expected an error";
    } catch (const EDatabaseError& erro) {
        // The client's message must name the missing path.
        EXPECT_NE(erro.Message().find("nao-existe"), std::string::npos) << erro.Message();
    }
    // A failed Open leaves the connection not connected.
    EXPECT_FALSE(conexao.Connected());
}

}  // namespace
