#include "engine/HistoricoExecucoes.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/Excecoes.h"
#include "platform/Relogio.h"
#include "platform/Sqlite.h"
#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"
#include "support/SqliteTeste.h"

namespace {

using R = TExecucaoHistorico::TResultado;
using S = TArquivoHistorico::TSituacao;

// Every run built here shares the same period and files date and is automatic, so each test
// changes only the start time, the program and what it sets afterwards.
TExecucaoHistorico Execucao(TDateTime inicio, const std::string& programa = "GeradorArquivosQuelta_Cli") {
    TExecucaoHistorico execucao;
    execucao.Inicio = inicio;
    execucao.Programa = programa;
    execucao.Manual = false;
    execucao.PeriodoInicio = EncodeDate(2024, 2, 1);
    execucao.PeriodoFim = EncodeDate(2024, 3, 2);
    execucao.DataArquivos = "05/03/2024";
    return execucao;
}

std::string Pragma(const PastaTemporaria& pasta, const std::string& nome) {
    TBancoSqlite banco(pasta / THistoricoExecucoes::kNomeArquivo, 0);
    TComandoSqlite comando(banco, "PRAGMA " + nome);
    return comando.Passo() ? comando.Texto(0) : "";
}

// A run is recorded at its start and completed at its end with its files in order; what is read back is what
// was written (times to the millisecond). A run never completed reads as in progress, without an end. The
// latest come first, as many as asked; the database is in WAL mode with the schema's version set.
TEST(THistoricoExecucoes, RegistraCompletaELeAsUltimas) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta("Histórico");
    THistoricoExecucoes historico(pasta.Caminho());
    EXPECT_TRUE(historico.Ultimas(20).empty());

    // The 123 milliseconds let the check further down show that start times are stored to the
    // millisecond, which DateTimeToStr alone would not show.
    TExecucaoHistorico primeira = Execucao(EncodeDateTime(2024, 3, 5, 7, 0, 0, 123));
    primeira.Id = historico.Iniciar(primeira);
    primeira.Fim = EncodeDateTime(2024, 3, 5, 7, 1, 2, 456);
    primeira.Resultado = R::Falha;
    primeira.Erro = "Houve um problema ao gerar os arquivos QUELTA.\rSem conexão\rEDatabaseError";
    primeira.DataArquivos = "06/03/2024";
    // Positional fields: Tipo, Arquivo, Situacao, Linhas 12, Bytes 3456, a 64-character Sha256, an
    // empty Erro and Ajustados 3. The loop below checks each one after reading it back.
    TArquivoHistorico produtos{"produtos", "/saida/QLT_CADPROD_20240306.txt", S::Gerado, 12, 3456,
                               std::string(64, 'a'), "", 3};
    produtos.Aviso = "poucas linhas: 12, mediana de 40 das últimas 5 execuções automáticas";
    // The three files cover all three situations, and the failed one carries the run's own error
    // text.
    TArquivoHistorico filiais{"filiais", "/saida/QLT_CADSITE_20240306.txt", S::SemDados, 0, 0, "", ""};
    TArquivoHistorico estoque{"estoque", "/saida/QLT_ESTOQUE_20240306.txt", S::Erro, 0, 0, "", primeira.Erro};
    primeira.Arquivos = {produtos, filiais, estoque};
    historico.Concluir(primeira);

    // Never concluded and recorded by another program, so it must read back as EmAndamento with a
    // default Fim.
    TExecucaoHistorico segunda = Execucao(EncodeDateTime(2024, 3, 6, 7, 0, 0), "GeradorArquivosQuelta_Servico");
    segunda.Id = historico.Iniciar(segunda);
    TExecucaoHistorico terceira = Execucao(EncodeDateTime(2024, 3, 7, 7, 0, 0));
    // Manual, cancelled and concluded without files, so it reads back with an empty file list.
    terceira.Manual = true;
    terceira.Id = historico.Iniciar(terceira);
    terceira.Fim = EncodeDateTime(2024, 3, 7, 7, 0, 1);
    terceira.Resultado = R::Cancelada;
    historico.Concluir(terceira);
    // The later start also has the larger id here, so the order checked below does not tell which
    // of the two Ultimas sorts by.
    EXPECT_LT(primeira.Id, segunda.Id);
    EXPECT_LT(segunda.Id, terceira.Id);

    const std::vector<TExecucaoHistorico> ultimas = historico.Ultimas(3);
    ASSERT_EQ(ultimas.size(), 3u);
    EXPECT_EQ(ultimas[0].Id, terceira.Id);
    EXPECT_EQ(ultimas[0].Resultado, R::Cancelada);
    EXPECT_TRUE(ultimas[0].Manual);
    EXPECT_TRUE(ultimas[0].Arquivos.empty());

    EXPECT_EQ(ultimas[1].Id, segunda.Id);
    EXPECT_EQ(ultimas[1].Resultado, R::EmAndamento);
    EXPECT_EQ(ultimas[1].Fim, TDateTime());
    EXPECT_EQ(ultimas[1].Programa, "GeradorArquivosQuelta_Servico");

    const TExecucaoHistorico& lida = ultimas[2];
    EXPECT_EQ(lida.Id, primeira.Id);
    EXPECT_EQ(DateTimeToStr(lida.Inicio), "05/03/2024 07:00:00");
    EXPECT_EQ(FormatDateTime("zzz", lida.Inicio), "123");
    EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", lida.Fim), "05/03/2024 07:01:02.456");
    EXPECT_EQ(lida.Programa, "GeradorArquivosQuelta_Cli");
    EXPECT_FALSE(lida.Manual);
    EXPECT_EQ(lida.PeriodoInicio, EncodeDate(2024, 2, 1));
    EXPECT_EQ(lida.PeriodoFim, EncodeDate(2024, 3, 2));
    EXPECT_EQ(lida.DataArquivos, "06/03/2024");
    EXPECT_EQ(lida.Resultado, R::Falha);
    EXPECT_EQ(lida.Erro, primeira.Erro);
    ASSERT_EQ(lida.Arquivos.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TArquivoHistorico& esperado = primeira.Arquivos[i];
        const TArquivoHistorico& arquivo = lida.Arquivos[i];
        EXPECT_EQ(arquivo.Tipo, esperado.Tipo);
        EXPECT_EQ(arquivo.Arquivo, esperado.Arquivo);
        EXPECT_EQ(arquivo.Situacao, esperado.Situacao) << esperado.Tipo;
        EXPECT_EQ(arquivo.Linhas, esperado.Linhas);
        EXPECT_EQ(arquivo.Bytes, esperado.Bytes);
        EXPECT_EQ(arquivo.Sha256, esperado.Sha256);
        EXPECT_EQ(arquivo.Erro, esperado.Erro);
        EXPECT_EQ(arquivo.Ajustados, esperado.Ajustados);
        EXPECT_EQ(arquivo.Aviso, esperado.Aviso);
    }

    // Completing a record again replaces its files (not adds to them).
    primeira.Arquivos = {produtos};
    // Same Id as before: the three stored files must become one, and primeira is still the oldest
    // of the three runs, at index 2.
    historico.Concluir(primeira);
    EXPECT_EQ(historico.Ultimas(3)[2].Arquivos.size(), 1u);

    ASSERT_EQ(historico.Ultimas(1).size(), 1u);
    EXPECT_EQ(historico.Ultimas(1)[0].Id, terceira.Id);
    // Asking for more than exist returns only the three recorded.
    EXPECT_EQ(historico.Ultimas(50).size(), 3u);
    EXPECT_EQ(Pragma(pasta, "journal_mode"), "wal");
    EXPECT_EQ(Pragma(pasta, "user_version"), "1");
}

// What a run's files are compared with: the successful automatic runs recorded before it, newest first, as
// many as asked, with their files; manual, failed, unfinished and later runs are left out.
TEST(THistoricoExecucoes, AutomaticasAnterioresComSucesso) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    THistoricoExecucoes historico(pasta.Caminho());
    // All runs share one start time, so only the order of registration separates them. In-progress
    // runs are never concluded and stay open. The single file's Linhas serves as a label that
    // identifies each run in the results.
    const auto Registrar = [&](bool manual, R resultado, int linhas) {
        TExecucaoHistorico execucao = Execucao(EncodeDateTime(2024, 3, 5, 7, 0, 0));
        execucao.Manual = manual;
        execucao.Id = historico.Iniciar(execucao);
        execucao.Resultado = resultado;
        execucao.Arquivos.resize(1);
        execucao.Arquivos[0].Situacao = S::Gerado;
        execucao.Arquivos[0].Linhas = linhas;
        if (resultado != R::EmAndamento) historico.Concluir(execucao);
        return execucao.Id;
    };
    Registrar(false, R::Sucesso, 1);
    Registrar(false, R::Sucesso, 2);
    Registrar(true, R::Sucesso, 3);
    Registrar(false, R::Falha, 4);
    Registrar(false, R::EmAndamento, 5);
    Registrar(false, R::Cancelada, 6);
    Registrar(false, R::Sucesso, 7);
    // Compared with the eighth run: runs 1, 2 and 7 qualify, newest first. Run 3 is manual, 4
    // failed, 5 is unfinished and 6 was cancelled, so they are left out. Run 9 succeeded but was
    // registered after the eighth, so it is left out too.
    const std::int64_t atual = Registrar(false, R::EmAndamento, 8);
    Registrar(false, R::Sucesso, 9);

    const auto Linhas = [](const std::vector<TExecucaoHistorico>& execucoes) {
        std::vector<int> linhas;
        for (const TExecucaoHistorico& execucao : execucoes) {
            // Each returned run must come with its file; the size check still lets the lambda
            // collect what is there.
            EXPECT_EQ(execucao.Arquivos.size(), 1u);
            if (!execucao.Arquivos.empty()) linhas.push_back(execucao.Arquivos[0].Linhas);
        }
        return linhas;
    };
    EXPECT_EQ(Linhas(historico.AutomaticasAnteriores(atual, 14)), (std::vector<int>{7, 2, 1}));
    EXPECT_EQ(Linhas(historico.AutomaticasAnteriores(atual, 2)), (std::vector<int>{7, 2}));
}

// A history written by a newer schema is refused with a message naming the file, not misread.
TEST(THistoricoExecucoes, EsquemaMaisNovoERecusado) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    {
        TBancoSqlite banco(pasta / THistoricoExecucoes::kNomeArquivo, 0);
        // Marks the file as written by a schema newer than the program's. The block closes this
        // connection before the history opens the file.
        banco.Executar("PRAGMA user_version=2");
    }
    try {
        THistoricoExecucoes historico(pasta.Caminho());
        // Reached only if opening did not throw.
        FAIL() << "aberto";
    } catch (const EInOutError& erro) {
        EXPECT_EQ(erro.Message(), "O histórico de execuções '" +
                                      TextoDeCaminho(pasta / THistoricoExecucoes::kNomeArquivo) +
                                      "' foi criado por uma versão mais nova do programa (esquema 2).");
    }
}

// A history that programs without the count of changed values wrote is read and written on: the column is
// added (0 for the runs recorded before), the schema's version stays, and their statements still work.
TEST(THistoricoExecucoes, HistoricoSemAColunaDeAjustadosGanhaAColuna) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    {
        TBancoSqlite banco(pasta / THistoricoExecucoes::kNomeArquivo, 0);
        // Builds the older schema by hand, the same two tables without the count column, with one
        // successful run holding one file of 7 lines, at schema version 1.
        banco.Executar(
            "CREATE TABLE execucoes (id INTEGER PRIMARY KEY AUTOINCREMENT, inicio TEXT NOT NULL, fim TEXT,"
            " programa TEXT NOT NULL, manual INTEGER NOT NULL, periodo_inicio TEXT NOT NULL,"
            " periodo_fim TEXT NOT NULL, data_arquivos TEXT NOT NULL, resultado TEXT NOT NULL,"
            " erro TEXT NOT NULL DEFAULT '');"
            "CREATE TABLE arquivos (execucao INTEGER NOT NULL REFERENCES execucoes (id), ordem INTEGER NOT NULL,"
            " tipo TEXT NOT NULL, arquivo TEXT NOT NULL, situacao TEXT NOT NULL, linhas INTEGER NOT NULL DEFAULT 0,"
            " bytes INTEGER NOT NULL DEFAULT 0, sha256 TEXT NOT NULL DEFAULT '', erro TEXT NOT NULL DEFAULT '',"
            " PRIMARY KEY (execucao, ordem));"
            "INSERT INTO execucoes VALUES (1, '2024-03-05 07:00:00.000', '2024-03-05 07:01:00.000',"
            " 'GeradorArquivosQuelta_Cli', 0, '2024-02-01', '2024-03-02', '05/03/2024', 'sucesso', '');"
            "INSERT INTO arquivos (execucao, ordem, tipo, arquivo, situacao, linhas)"
            " VALUES (1, 1, 'filiais', '/saida/QLT_CADSITE_20240305.txt', 'gerado', 7);"
            "PRAGMA user_version=1");
    }
    // Opening the older file must add the column in place and keep version 1, as checked below.
    THistoricoExecucoes historico(pasta.Caminho());
    TExecucaoHistorico nova = Execucao(EncodeDateTime(2024, 3, 6, 7, 0, 0));
    nova.Id = historico.Iniciar(nova);
    nova.Resultado = R::Sucesso;
    // The last value, Ajustados 2, must survive the round trip through the added column; the older
    // row reads 0.
    nova.Arquivos = {{"filiais", "/saida/QLT_CADSITE_20240306.txt", S::Gerado, 7, 100, "", "", 2}};
    historico.Concluir(nova);

    const std::vector<TExecucaoHistorico> ultimas = historico.Ultimas(2);
    ASSERT_EQ(ultimas.size(), 2u);
    ASSERT_EQ(ultimas[0].Arquivos.size(), 1u);
    EXPECT_EQ(ultimas[0].Arquivos[0].Ajustados, 2);
    ASSERT_EQ(ultimas[1].Arquivos.size(), 1u);
    EXPECT_EQ(ultimas[1].Arquivos[0].Linhas, 7);
    EXPECT_EQ(ultimas[1].Arquivos[0].Ajustados, 0);
    EXPECT_EQ(Pragma(pasta, "user_version"), "1");
    // What a program without the column writes.
    TBancoSqlite banco(pasta / THistoricoExecucoes::kNomeArquivo, 1000);
    // The insert names every column except the added one, as older programs do, and adds a second
    // file to run 1. Reading back two files shows that the statement still works against the new
    // schema.
    banco.Executar("INSERT INTO arquivos (execucao, ordem, tipo, arquivo, situacao, linhas, bytes, sha256, erro)"
                   " VALUES (1, 2, 'notas', '/saida/QLT_NFS_20240305.txt', 'sem dados', 0, 0, '', '')");
    EXPECT_EQ(historico.Ultimas(2)[1].Arquivos.size(), 2u);
}

// Runs that started more than two years before now go, with their files; the rest stay. Two years before 29
// February is 28 February.
TEST(THistoricoExecucoes, RemoveAsDeMaisDeDoisAnos) {
    QUELTA_EXIGIR_SQLITE();
    struct Caso {
        TDateTime agora;
        TDateTime inicio;
        bool fica;
    };
    const TDateTime agora = EncodeDateTime(2024, 3, 10, 7, 0, 0);
    // TDateTime counts days, so one millisecond is one 86,400,000th of a day.
    const double umMs = 1.0 / 86'400'000;
    // Exactly two years before 07:00 on 10 March 2024 stays, and a millisecond earlier goes. From
    // 29 February 2024 at noon the boundary is 28 February 2022 at noon, and one second earlier
    // goes.
    const Caso casos[] = {
        {agora, EncodeDateTime(2022, 3, 10, 7, 0, 0), true},
        {agora, EncodeDateTime(2022, 3, 10, 7, 0, 0) - umMs, false},
        {agora, EncodeDateTime(2021, 1, 1, 0, 0, 0), false},
        {agora, EncodeDateTime(2024, 3, 10, 6, 0, 0), true},
        {EncodeDateTime(2024, 2, 29, 12, 0, 0), EncodeDateTime(2022, 2, 28, 12, 0, 0), true},
        {EncodeDateTime(2024, 2, 29, 12, 0, 0), EncodeDateTime(2022, 2, 28, 11, 59, 59), false},
    };
    for (const Caso& caso : casos) {
        // A fresh folder per case, so runs kept from one case cannot affect the next.
        PastaTemporaria pasta;
        THistoricoExecucoes historico(pasta.Caminho());
        TExecucaoHistorico velha = Execucao(caso.inicio);
        velha.Id = historico.Iniciar(velha);
        velha.Arquivos = {{"produtos", "/x", S::SemDados, 0, 0, "", ""}};
        historico.Concluir(velha);
        // The current run, still open and started at agora, must survive every case.
        const std::int64_t nova = historico.Iniciar(Execucao(caso.agora));

        historico.RemoverAntigas(caso.agora);

        const std::vector<TExecucaoHistorico> ficaram = historico.Ultimas(10);
        std::set<std::int64_t> ids;
        for (const auto& execucao : ficaram) ids.insert(execucao.Id);
        EXPECT_EQ(ids.contains(velha.Id), caso.fica) << FormatDateTime("dd/mm/yyyy hh:nn:ss.zzz", caso.inicio);
        EXPECT_TRUE(ids.contains(nova));
        // Counts the files table directly to show that a removed run's files go with it and are
        // not left behind.
        TBancoSqlite banco(pasta / THistoricoExecucoes::kNomeArquivo, 0);
        TComandoSqlite arquivos(banco, "SELECT count(*) FROM arquivos");
        ASSERT_TRUE(arquivos.Passo());
        EXPECT_EQ(arquivos.Inteiro(0), caso.fica ? 1 : 0);
    }
}

// `quantidade` runs, each opened and completed with two files, as a program records its runs.
void Registrar(const std::filesystem::path& pasta, const std::string& programa, int quantidade) {
    for (int i = 0; i < quantidade; ++i) {
        // Each run opens the history anew, as each program run does.
        THistoricoExecucoes historico(pasta);
        TExecucaoHistorico execucao = Execucao(Now(), programa);
        execucao.Id = historico.Iniciar(execucao);
        execucao.Resultado = R::Sucesso;
        execucao.Fim = Now();
        // Linhas and Bytes take the loop index, so the runs written by one program differ from
        // each other.
        execucao.Arquivos = {{"produtos", "/a", S::Gerado, i, i, std::string(64, 'b'), ""},
                             {"filiais", "/b", S::SemDados, 0, 0, "", ""}};
        historico.Concluir(execucao);
    }
}

// Reads through a newly opened history with a limit far above any total here. It checks that every
// run is present with a distinct id, succeeded with both files, and came from exactly the expected
// programs.
void ConferirCompletas(const PastaTemporaria& pasta, const std::set<std::string>& programas, std::size_t total) {
    const std::vector<TExecucaoHistorico> todas = THistoricoExecucoes(pasta.Caminho()).Ultimas(100'000);
    ASSERT_EQ(todas.size(), total);
    std::set<std::int64_t> ids;
    std::set<std::string> vistos;
    for (const TExecucaoHistorico& execucao : todas) {
        ids.insert(execucao.Id);
        vistos.insert(execucao.Programa);
        EXPECT_EQ(execucao.Resultado, R::Sucesso) << execucao.Id;
        EXPECT_EQ(execucao.Arquivos.size(), 2u) << execucao.Id;
    }
    EXPECT_EQ(ids.size(), total);
    EXPECT_EQ(vistos, programas);
}

// Two writers at once, each opening the history for every run (the first ones creating it together): they
// wait for each other, no record is lost and none fails with a locked database.
TEST(THistoricoExecucoes, DoisEscritoresAoMesmoTempo) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    constexpr int kPorEscritor = 60;
    std::string erroA, erroB;
    // An exception escaping a std::thread would call std::terminate, so each writer keeps the
    // error text and the test checks it after both threads join.
    const auto escritor = [&](const std::string& programa, std::string& erro) {
        try {
            Registrar(pasta.Caminho(), programa, kPorEscritor);
        } catch (const std::exception& falha) {
            erro = falha.what();
        }
    };
    // std::thread copies its arguments, so std::ref is needed for the writer to fill the test's
    // own string.
    std::thread a(escritor, "A", std::ref(erroA));
    std::thread b(escritor, "B", std::ref(erroB));
    a.join();
    b.join();
    EXPECT_EQ(erroA, "");
    EXPECT_EQ(erroB, "");
    ConferirCompletas(pasta, {"A", "B"}, 2 * kPorEscritor);
}

#ifndef _WIN32
// The same with two processes, as two programs write it.
TEST(THistoricoExecucoes, DoisProcessosAoMesmoTempo) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    constexpr int kPorEscritor = 60;
    std::vector<pid_t> filhos;
    for (const char* programa : {"A", "B"}) {
        // The child runs its writes and leaves through _exit with 0 or 1, so it never returns into
        // the test runner it inherited. The parent reads that status through waitpid.
        const pid_t filho = fork();
        ASSERT_GE(filho, 0);
        if (filho == 0) {
            try {
                Registrar(pasta.Caminho(), programa, kPorEscritor);
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
        filhos.push_back(filho);
    }
    for (const pid_t filho : filhos) {
        int estado = 0;
        waitpid(filho, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << "escritor falhou: " << estado;
    }
    ConferirCompletas(pasta, {"A", "B"}, 2 * kPorEscritor);
}

// A writer killed (SIGKILL) with its run's record open and in the middle of a large write transaction leaves a
// history that reads whole: the record without an end, nothing of the transaction, and room for the next run.
TEST(THistoricoExecucoes, EscritorMortoDeixaHistoricoLegivel) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    // The pipe lets the child tell the parent that it has reached the middle of its transaction.
    int canal[2];
    ASSERT_EQ(pipe(canal), 0);
    const pid_t filho = fork();
    ASSERT_GE(filho, 0);
    if (filho == 0) {
        close(canal[0]);
        try {
            THistoricoExecucoes historico(pasta.Caminho());
            historico.Iniciar(Execucao(EncodeDateTime(2024, 3, 5, 7, 0, 0)));
            // Much more than SQLite's page cache: the uncommitted pages go into the WAL file.
            TBancoSqlite banco(pasta / THistoricoExecucoes::kNomeArquivo, 0);
            // The transaction takes the write lock at once. Its 2000 rows of 10,000 bytes come to
            // about 20,000,000 bytes, and the parent later expects more than 10,000,000 of them in
            // the WAL file.
            banco.Executar("BEGIN IMMEDIATE");
            TComandoSqlite inserir(banco,
                                   "INSERT INTO execucoes (inicio, programa, manual, periodo_inicio, periodo_fim,"
                                   " data_arquivos, resultado, erro) VALUES ('2024-03-05', 'X', 0, '', '', '', "
                                   "'sucesso', ?)");
            const std::string grande(10'000, 'x');
            for (int i = 0; i < 2000; ++i) {
                inserir.Reiniciar();
                inserir.Ligar(1, grande).Executar();
            }
            // Killed here, with both connections open.
            const char pronto = 'x';
            if (write(canal[1], &pronto, 1) != 1) _exit(1);
            // Waits here until the SIGKILL arrives, keeping both connections and the open
            // transaction alive.
            pause();
        } catch (...) {
        }
        // Reached only if something threw or pause returned.
        _exit(1);
    }
    // With the parent's write end closed, the read returns 0 instead of blocking if the child
    // exits without writing.
    close(canal[1]);
    char lido = 0;
    const bool chegou = read(canal[0], &lido, 1) == 1;
    close(canal[0]);
    std::error_code erro;
    // The WAL size is measured while the child still holds the transaction open.
    const auto tamanhoWal = std::filesystem::file_size(pasta / "HistoricoQuelta.db-wal", erro);
    // The child is killed and reaped before any ASSERT, since a failed ASSERT returns at once and
    // would leave the child waiting.
    kill(filho, SIGKILL);
    int estado = 0;
    waitpid(filho, &estado, 0);
    ASSERT_TRUE(chegou) << "o escritor não chegou ao meio da transação";
    ASSERT_TRUE(WIFSIGNALED(estado));
    EXPECT_FALSE(erro) << erro.message();
    EXPECT_GT(tamanhoWal, 10'000'000u);

    // Reopening must leave only the record committed by Iniciar, unfinished, with none of the 2000
    // uncommitted rows, and a file that passes the integrity check.
    THistoricoExecucoes historico(pasta.Caminho());
    const std::vector<TExecucaoHistorico> lidas = historico.Ultimas(10);
    ASSERT_EQ(lidas.size(), 1u);
    EXPECT_EQ(lidas[0].Resultado, R::EmAndamento);
    EXPECT_EQ(lidas[0].Fim, TDateTime());
    EXPECT_EQ(Pragma(pasta, "integrity_check"), "ok");
    // The next run still gets a new, larger id, so the file accepts writes after the crash.
    const std::int64_t proxima = historico.Iniciar(Execucao(Now()));
    EXPECT_GT(proxima, lidas[0].Id);
    EXPECT_EQ(historico.Ultimas(10).size(), 2u);
}
#endif

}  // namespace
