#include "platform/Sqlite.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Excecoes.h"
#include "platform/PastaPrograma.h"
#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"
#include "support/ProcessoTeste.h"
#include "support/SqliteTeste.h"

namespace {

std::string Mensagem(const std::function<void()>& acao) {
    try {
        acao();
    } catch (const EInOutError& erro) {
        return erro.Message();
    }
    return "(nenhum erro)";
}

// Values go in through bindings and come back through the columns, text byte for byte (an embedded NUL and
// UTF-8 included) and null as null; a statement runs again after Reiniciar with new bindings.
TEST(TBancoSqlite, LigaLeERepeteComandos) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta("São João");
    TBancoSqlite banco(pasta / "teste.db", 1000);
    banco.Executar("CREATE TABLE t (a INTEGER, b REAL, c TEXT)");
    TComandoSqlite inserir(banco, "INSERT INTO t VALUES (?, ?, ?)");
    const std::string texto("ação\0fim", 9);
    inserir.Ligar(1, std::int64_t{1} << 40).Ligar(2, 2.5).Ligar(3, texto).Executar();
    EXPECT_EQ(banco.UltimoId(), 1);
    inserir.Reiniciar();
    inserir.Ligar(1, std::int64_t{-7}).Ligar(2, 0.0).LigarNulo(3).Executar();
    EXPECT_EQ(banco.UltimoId(), 2);

    TComandoSqlite ler(banco, "SELECT a, b, c FROM t ORDER BY rowid");
    ASSERT_TRUE(ler.Passo());
    EXPECT_EQ(ler.Inteiro(0), std::int64_t{1} << 40);
    EXPECT_EQ(ler.Real(1), 2.5);
    EXPECT_EQ(ler.Texto(2), texto);
    EXPECT_FALSE(ler.Nulo(2));
    ASSERT_TRUE(ler.Passo());
    EXPECT_EQ(ler.Inteiro(0), -7);
    EXPECT_TRUE(ler.Nulo(2));
    EXPECT_EQ(ler.Texto(2), "");
    EXPECT_FALSE(ler.Passo());
}

// Every failure is an EInOutError that says what failed, names the file, and ends with SQLite's own text.
TEST(TBancoSqlite, ErrosNomeiamOArquivoETrazemOTextoDoSqlite) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    const std::string semPasta = TextoDeCaminho(pasta / "não existe" / "x.db");
    EXPECT_EQ(Mensagem([&] { TBancoSqlite(CaminhoDeTexto(semPasta), 0); }),
              "Não foi possível abrir o banco de dados '" + semPasta + "': unable to open database file");

    TBancoSqlite banco(pasta / "teste.db", 0);
    const std::string arquivo = TextoDeCaminho(pasta / "teste.db");
    EXPECT_EQ(Mensagem([&] { TComandoSqlite(banco, "SELEC 1"); }),
              "Falha ao preparar um comando no banco de dados '" + arquivo + "': near \"SELEC\": syntax error");
    banco.Executar("CREATE TABLE t (a INTEGER PRIMARY KEY)");
    banco.Executar("INSERT INTO t VALUES (1)");
    EXPECT_EQ(Mensagem([&] {
                  TComandoSqlite inserir(banco, "INSERT INTO t VALUES (1)");
                  inserir.Executar();
              }),
              "Falha no banco de dados '" + arquivo + "': UNIQUE constraint failed: t.a");
}

// A transaction not confirmed is rolled back when it goes; a confirmed one stays.
TEST(TTransacaoSqlite, SemConfirmarDesfaz) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    TBancoSqlite banco(pasta / "teste.db", 0);
    banco.Executar("CREATE TABLE t (a INTEGER)");
    {
        TTransacaoSqlite transacao(banco);
        banco.Executar("INSERT INTO t VALUES (1)");
    }
    {
        TTransacaoSqlite transacao(banco);
        banco.Executar("INSERT INTO t VALUES (2)");
        transacao.Confirmar();
    }
    TComandoSqlite ler(banco, "SELECT group_concat(a) FROM t");
    ASSERT_TRUE(ler.Passo());
    EXPECT_EQ(ler.Texto(0), "2");
}

#ifdef _WIN32
// Without a SQLite library the wrapper says so, naming both the file it was to open and what it looked for.
// The build puts a sqlite3.dll beside the test programs, so the test runs again from a copy of this program in a
// folder without one; that copy skips it only where the system itself has SQLite (winsqlite3.dll).
TEST(TBancoSqlite, SemBibliotecaOMotivoENomeado) {
    std::string motivo;
    if (SqliteDisponivel(&motivo)) {
        if (VariavelAmbiente("QUELTA_TESTE_COPIA_SEM_SQLITE")) GTEST_SKIP() << "há SQLite no sistema";
        const PastaTemporaria copia;
        const auto programa = copia / "platform_tests.exe";
        std::filesystem::copy_file(PastaDoExecutavel() / "platform_tests.exe", programa);
        OpcoesProcesso opcoes;
        opcoes.ambiente = {"QUELTA_TESTE_COPIA_SEM_SQLITE=1"};
        const ResultadoProcesso r =
            ExecutarProcesso(TextoDeCaminho(programa), {"--gtest_filter=TBancoSqlite.SemBibliotecaOMotivoENomeado"},
                             opcoes);
        EXPECT_EQ(r.codigo, 0) << r.saida << r.erros;
        EXPECT_NE(r.saida.find("[  PASSED  ] 1 test"), std::string::npos) << r.saida << r.erros;
        return;
    }
    PastaTemporaria pasta;
    const std::string arquivo = TextoDeCaminho(pasta / "teste.db");
    EXPECT_EQ(Mensagem([&] { TBancoSqlite(pasta / "teste.db", 0); }),
              "Não foi possível abrir o banco de dados '" + arquivo + "': " + motivo + ".");
    EXPECT_NE(motivo.find("winsqlite3.dll"), std::string::npos) << motivo;
}
#endif

}  // namespace
