// The built program, run as a child process against a fixture database, as an operator would run it.
#include <gtest/gtest.h>

#ifndef _WIN32
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>
#include <string>
#include <vector>

#include "platform/IniFile.h"
#include "platform/TravaExecucao.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Relogio.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"
#include "support/BancoTeste.h"
#include "support/ClienteFirebird.h"
#include "support/ErpMinimo.h"
#include "support/PastaTemporaria.h"
#include "support/ProcessoTeste.h"
#include "support/SqliteTeste.h"

namespace {

// Text as a settings file holds it: Windows-1252 on Windows (as an existing installation's files are), UTF-8 on
// Linux.
std::string Ansi(const std::string& texto) {
#ifdef _WIN32
    // Utf8ParaWin1252 converts the test's UTF-8 literals so the program finds accented text in the
    // encoding it reads on Windows.
    return Utf8ParaWin1252(texto);
#else
    return texto;
#endif
}

// Runs the program with stdout and stderr redirected to files (so stderr is not a terminal).
ResultadoProcesso Executar(const std::vector<std::string>& argumentos) {
    // QUELTA_CLI_PROGRAMA is the built program's path; the result's codigo, saida and erros fields
    // carry the exit code and the captured stdout and stderr.
    return ExecutarProcesso(QUELTA_CLI_PROGRAMA, argumentos);
}

// Two branches, 01 active ('S') and 02 inactive ('N'); the generated CADSITE file shows them as A
// and I, and the automatic run is expected to store 02's CNPJ as CNPJFILIALCOMPRA.
const char* const kFiliais =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('01', 'MATRIZ', '11.111.111/0001-11', 'MATRIZ LTDA', 'S');"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('02', 'LOJA', '22.222.222/0001-22', 'LOJA LTDA', 'N');";

// A program folder with the settings and a Caminho.Dir pointing at `banco`, and an output folder.
class ProgramaTest : public ::testing::Test {
protected:
    // Writes the two files the program reads from its folder: Caminho.Dir with the database path,
    // and ConfigQuelta.ini with CRLF endings and every key a run needs. The extra text lands
    // inside [CONFIGURACOES], so tests use it to add a key such as DATAULTMAGERACAOAUTOMATICA.
    // Calling it again rewrites both files.
    void Preparar(const std::string& caminhoBanco, const std::string& extra = "") {
        pasta_.Escrever("Caminho.Dir", caminhoBanco + "\r\n");
        pasta_.Escrever("ConfigQuelta.ini",
                        "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\n"
                        "CNPJFILIAL=11.111.111/0001-11\r\nCODEMPRESACOMPRA=02\r\n"
                        "CODFORNECEDOR=001\r\nCAMINHOARQUIVOS=" +
                            saida_.ComBarra() + "\r\n" + extra);
    }
    std::string Pasta() const { return pasta_.Texto(); }

    // Each test gets its own settings folder and output folder, so a test can assert the output
    // folder stayed empty.
    PastaTemporaria pasta_;
    PastaTemporaria saida_;
};

// The runs that read a fixture database.
class ProgramaBanco : public ProgramaTest {
protected:
    // QUELTA_EXIGIR_BANCO runs before each test of this fixture; tests that need no database
    // derive from ProgramaTest instead.
    void SetUp() override { QUELTA_EXIGIR_BANCO(); }
};

// Ctrl-C (SIGINT) while the database works on a statement cancels the run through the client: the program
// ends within moments with the message and code 1, writing no file and recording no date.
#ifndef _WIN32
TEST_F(ProgramaBanco, CtrlCCancelaAExecucaoSemGravarNada) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    banco.Executar(kGruposDemorados);
    Preparar(banco.Caminho(), "DATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
    // The settings text is kept before the run, so the test can show the cancelled run left
    // ConfigQuelta.ini byte for byte unchanged, date included.
    const std::string ini = PastaTemporaria::Ler(pasta_ / "ConfigQuelta.ini");
    PastaTemporaria capturas;
    const std::string erros = (capturas / "erros").string();

    // fork and execl replace Executar here so the parent holds the child's pid and can signal it
    // mid-run; the child's stderr goes to a file the parent reads afterwards.
    const pid_t filho = fork();
    ASSERT_NE(filho, -1);
    if (filho == 0) {
        const int arquivo = open(erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(arquivo, STDERR_FILENO);
        // In the sanitizer build, the leak check at exit cannot stop the database engine's threads of a
        // cancelled attachment and fails by itself; memory errors are still reported.
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
        const std::string pasta = Pasta();
        execl(QUELTA_CLI_PROGRAMA, QUELTA_CLI_PROGRAMA, "--pasta", pasta.c_str(), "--automatico",
              static_cast<char*>(nullptr));
        // Reached only when execl fails; _exit skips the copied test process's exit handlers, and
        // code 127 makes the exit-code check fail.
        _exit(127);
    }
    // The 800 ms pause gives the child time to reach the database work before SIGINT is sent.
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    // Timing starts at the signal, so the ten-second bound measures only how quickly the cancel
    // ends the run.
    const auto sinal = std::chrono::steady_clock::now();
    kill(filho, SIGINT);
    int estado = 0;
    waitpid(filho, &estado, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - sinal, std::chrono::seconds(10));

    // WIFEXITED rules out death by the signal itself: the program must handle SIGINT and exit
    // normally with code 1.
    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    EXPECT_EQ(PastaTemporaria::Ler(erros), "A geração foi cancelada.\n");
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));
    EXPECT_EQ(PastaTemporaria::Ler(pasta_ / "ConfigQuelta.ini"), ini);
}
#endif

// Four automatic runs started together (days 02 to 05) take turns on the run lock, and the write-back keeps
// the latest day; a run that finds the lock held past its wait says who holds it.
#ifndef _WIN32
TEST_F(ProgramaBanco, ExecucoesSimultaneasSeRevezamEGuardamODiaMaisRecente) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    Preparar(banco.Caminho(), "DATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
    std::vector<pid_t> filhos;
    // The four children are forked back to back without waiting, so they compete for the run lock,
    // each asking for a different --data from 02/03/2024 to 05/03/2024.
    for (int dia = 2; dia <= 5; ++dia) {
        const pid_t filho = fork();
        ASSERT_NE(filho, -1);
        if (filho == 0) {
            const int nulo = open("/dev/null", O_WRONLY);
            dup2(nulo, STDOUT_FILENO);
            dup2(nulo, STDERR_FILENO);
            setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // see ExecutarProcesso
            // Builds "02/03/2024" through "05/03/2024" by prefixing 0 to the single-digit day.
            const std::string pasta = Pasta(), data = "0" + std::to_string(dia) + "/03/2024";
            execl(QUELTA_CLI_PROGRAMA, QUELTA_CLI_PROGRAMA, "--pasta", pasta.c_str(), "--automatico", "--data",
                  data.c_str(), "--arquivos", "filiais", static_cast<char*>(nullptr));
            _exit(127);
        }
        filhos.push_back(filho);
    }
    // Every child is reaped before the settings are read, so the check sees the final write-back;
    // each run must exit with 0, none giving up on the lock.
    for (const pid_t filho : filhos) {
        int estado = 0;
        waitpid(filho, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    // Whatever order the runs finished in, the stored date must be 05/03/2024, the latest of the
    // four.
    EXPECT_NE(PastaTemporaria::Ler(pasta_ / "ConfigQuelta.ini").find("DATAULTMAGERACAOAUTOMATICA=05/03/2024"),
              std::string::npos);

    // The test process takes the lock with a zero wait and the description "teste"; trava keeps it
    // held until the test ends, so the next run finds it taken.
    const auto trava = TTravaExecucao::Adquirir(TTravaExecucao::ArquivoDaPasta(pasta_.Caminho()),
                                                DescricaoDoProcesso("teste"), std::chrono::milliseconds(0));
    const ResultadoProcesso ocupada = Executar({"--pasta", Pasta(), "--arquivos", "filiais"});
    EXPECT_EQ(ocupada.codigo, 1);
    // The message quotes the holder's description and pid, here the test process's own getpid().
    EXPECT_NE(ocupada.erros.find("Outra geração dos arquivos está em andamento (teste (processo " +
                                 std::to_string(getpid()) + ")).\n"),
              std::string::npos)
        << ocupada.erros;
    // The refused run had no --data, so the check is that no CADSITE file for today's date
    // appeared.
    const std::string hoje = TFuncoesQuelta::FormatarData(DateToStr(Date()));
    EXPECT_FALSE(std::filesystem::exists(saida_ / ("QLT_CADSITE_" + hoje + ".txt")));
}
#endif

TEST_F(ProgramaTest, AjudaEUsoInvalido) {
    ResultadoProcesso ajuda = Executar({"--help"});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.saida.starts_with("Uso: GeradorArquivosQuelta_Cli")) << ajuda.saida;
    // Help is written with plain newlines; a carriage return would mean the line endings were
    // converted on output.
    EXPECT_EQ(ajuda.saida.find('\r'), std::string::npos) << "lines end as the program writes them";
    EXPECT_EQ(ajuda.erros, "");

    // Each case must be refused with code 2, the error starting with its specific message, a blank
    // line and then the usage text.
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--xyz"}, "Opção desconhecida: --xyz\n\nUso: "},
        {{"--pasta"}, "Falta o valor da opção --pasta.\n\nUso: "},
        {{"--arquivos", "pedidos"}, "Tipo de arquivo desconhecido: 'pedidos'.\n\nUso: "},
    };
    for (const auto& [argumentos, inicio] : casos) {
        const ResultadoProcesso resultado = Executar(argumentos);
        EXPECT_EQ(resultado.codigo, 2) << argumentos[0];
        EXPECT_TRUE(resultado.erros.starts_with(inicio)) << resultado.erros;
        EXPECT_EQ(resultado.saida, "");
    }
}

TEST_F(ProgramaTest, DatasValidadasComoNaJanela) {
    // The database path leads nowhere, yet each case expects only its date message and code 2, so
    // dates are checked before any connection is tried.
    Preparar("/nao/existe.fdb");
    // The third case compares completed dates: "1/3/24" becomes 01/03/2024 and "29/2/2024" becomes
    // 29/02/2024, so the start falls after the end.
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--inicio", "31/02/2024"}, "Data inicial inválida: '31/02/2024' (use dd/mm/aaaa).\n"},
        {{"--inicio", "10/03/2024", "--fim", "01/03/2024"},
         "Data inicial não pode ser maior que data final.\n"},
        {{"--inicio", "1/3/24", "--fim", "29/2/2024"}, "Data inicial não pode ser maior que data final.\n"},
        {{"--inicio", "01/03/2024", "--fim", "  /  /    "},
         "Data final não pode ficar em branco (use dd/mm/aaaa).\n"},
        {{"--inicio", "01/03/2024", "--fim", "xx/03/2024"},
         "Data final inválida: 'xx/03/2024' (use dd/mm/aaaa).\n"},
        {{"--data", "32/01/2024"}, "Data dos arquivos inválida: '32/01/2024' (use dd/mm/aaaa).\n"},
    };
    for (const auto& [argumentos, mensagem] : casos) {
        // --pasta is prepended to every case so the settings written by Preparar are found.
        std::vector<std::string> completos = {"--pasta", Pasta()};
        completos.insert(completos.end(), argumentos.begin(), argumentos.end());
        const ResultadoProcesso resultado = Executar(completos);
        EXPECT_EQ(resultado.codigo, 2) << argumentos.back();
        EXPECT_EQ(resultado.erros, mensagem);
    }
}

// A --pasta that names no folder is refused before anything is read, for a run and for the connection test.
TEST_F(ProgramaTest, PastaQueNaoExiste) {
    const std::string faltando = (pasta_ / "nao-existe").string();
    // A plain file is created to reach the separate message for a path that exists but is not a
    // folder.
    pasta_.Escrever("arquivo.txt", "x");
    const std::string arquivo = (pasta_ / "arquivo.txt").string();
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--pasta", faltando}, "A pasta '" + faltando + "' não existe.\n"},
        {{"--pasta", faltando, "--testar-conexao"}, "A pasta '" + faltando + "' não existe.\n"},
        {{"--pasta", arquivo}, "'" + arquivo + "' não é uma pasta.\n"},
    };
    for (const auto& [argumentos, mensagem] : casos) {
        const ResultadoProcesso resultado = Executar(argumentos);
        EXPECT_EQ(resultado.codigo, 2) << argumentos[1];
        EXPECT_EQ(resultado.erros, mensagem);
        EXPECT_EQ(resultado.saida, "");
    }
}

// The connection test prints where it looked and what it found; a database that is not there is a failure.
TEST_F(ProgramaTest, TesteDeConexaoComLocalErrado) {
    const std::string banco = (pasta_ / "nao-existe.fdb").string();
    pasta_.Escrever("Caminho.Dir", banco + "\r\n");
    // Only Caminho.Dir is written; the connection test must still report the database path and the
    // file it came from.
    const ResultadoProcesso resultado = Executar({"--testar-conexao", "--pasta", Pasta()});
    EXPECT_EQ(resultado.codigo, 1);
    EXPECT_TRUE(resultado.saida.starts_with("Banco de dados: " + banco +
                                            " (origem: " + (pasta_ / "Caminho.Dir").string() + ")\n"))
        << resultado.saida;
    EXPECT_NE(
        resultado.saida.find("\nFalha na conexão: Ocorreu um erro ao ao tentar comunicar com o banco de "
                             "dados.\nMotivo: "),
        std::string::npos)
        << resultado.saida;
    EXPECT_EQ(resultado.saida.find("plumbdoor"), std::string::npos);
}

TEST_F(ProgramaTest, SemConfiguracaoCompleta) {
    // With no ConfigQuelta.ini the message lists four required keys; CODEMPRESACOMPRA and
    // CODFORNECEDOR are not among them.
    const ResultadoProcesso semArquivo = Executar({"--pasta", Pasta()});
    EXPECT_EQ(semArquivo.codigo, 1);
    EXPECT_EQ(semArquivo.erros,
              "Faça a configuração dos arquivos da Quelta. "
              "Faltam em ConfigQuelta.ini: HORAGERACAO, CODEMPRESA, CNPJFILIAL, CAMINHOARQUIVOS.\n");

    // With HORAGERACAO and CODEMPRESA present, only the two keys still missing are listed, in the
    // same order.
    pasta_.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\n");
    const ResultadoProcesso incompleto = Executar({"--pasta", Pasta()});
    EXPECT_EQ(incompleto.codigo, 1);
    EXPECT_EQ(incompleto.erros,
              "Faça a configuração dos arquivos da Quelta. Faltam em ConfigQuelta.ini: CNPJFILIAL, "
              "CAMINHOARQUIVOS.\n");
}

TEST_F(ProgramaBanco, GeraOsArquivosEscolhidosEInformaCadaTipo) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    Preparar(banco.Caminho());

    // --data 5/3/2024 is completed to 05/03/2024, which names the file QLT_CADSITE_20240305.txt;
    // clientes finds no rows, so no file is written for it.
    const ResultadoProcesso resultado =
        Executar({"--pasta", Pasta(), "--data", "5/3/2024", "--arquivos", "filiais,clientes"});

    EXPECT_EQ(resultado.codigo, 0) << resultado.erros;
    EXPECT_EQ(resultado.saida, "Gerado: " + saida_.ComBarra() +
                                   "QLT_CADSITE_20240305.txt (2 linhas)\n"
                                   "Sem dados: clientes (nenhum arquivo gerado)\n");
    EXPECT_EQ(resultado.erros, "");  // not a terminal: no progress
    EXPECT_EQ(PastaTemporaria::Ler(saida_ / "QLT_CADSITE_20240305.txt"),
              "H;11.111.111/0001-11;20240305\r\n"
              "V;11.111.111/0001-11;MATRIZ LTDA;;;;;A\r\n"
              "V;22.222.222/0001-22;LOJA LTDA;;;;;I\r\nE");
    // A manual run leaves the settings alone.
    EXPECT_EQ(
        TIniFile(TextoDeCaminho(pasta_ / "ConfigQuelta.ini")).ReadString("CONFIGURACOES", "CNPJFILIALCOMPRA", "-"),
        "-");
}

// Two runs for the 13/12 files, of 01/12 to 13/12 and then of 13/12 alone, a day without sales: the second
// removes the sell-out file the first left, and its lines and the history say so.
TEST_F(ProgramaBanco, TipoSemDadosRemoveOArquivoAnteriorDoDiaEDizIsso) {
    QUELTA_EXIGIR_SQLITE();
    BancoTeste banco;
    banco.Executar(std::string(kErpMinimo) + kVendaErpMinimo);
    Preparar(banco.Caminho());
    // Both runs write the 13/12/2026 files and differ only in where the period starts.
    const auto Gerar = [&](const char* inicio) {
        return Executar({"--pasta", Pasta(), "--inicio", inicio, "--fim", "13/12/2026", "--data", "13/12/2026",
                         "--arquivos", "filiais,vendas"});
    };
    const ResultadoProcesso primeira = Gerar("01/12/2026");
    ASSERT_EQ(primeira.codigo, 0) << primeira.erros;
    // The first run, whose period takes in the sale, must leave a sell-out file for the second run
    // to remove.
    ASSERT_TRUE(std::filesystem::exists(saida_ / "QLT_SELLOUT_20261213.txt")) << primeira.saida;

    const ResultadoProcesso segunda = Gerar("13/12/2026");
    EXPECT_EQ(segunda.codigo, 0) << segunda.erros;
    EXPECT_EQ(segunda.saida, "Gerado: " + saida_.ComBarra() + "QLT_CADSITE_20261213.txt (2 linhas)\n" +
                                 "Removido: " + saida_.ComBarra() +
                                 "QLT_SELLOUT_20261213.txt (sem dados: arquivo anterior do dia removido)\n");
    EXPECT_FALSE(std::filesystem::exists(saida_ / "QLT_SELLOUT_20261213.txt"));
    // The history of the last two runs shows the removal recorded for the second run and a vendas
    // count of 1 for the first.
    const ResultadoProcesso historico = Executar({"--pasta", Pasta(), "--historico", "2"});
    EXPECT_NE(historico.saida.find("filiais 2, vendas sem dados: arquivo anterior do dia removido"),
              std::string::npos)
        << historico.saida;
    EXPECT_NE(historico.saida.find("filiais 2, vendas 1"), std::string::npos) << historico.saida;
}

TEST_F(ProgramaBanco, AutomaticoGravaADataNasConfiguracoes) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    // The stored date starts at 01/01/2024 so that the write-back to 05/03/2024 can be seen.
    Preparar(banco.Caminho(), "DATAULTMAGERACAOAUTOMATICA=01/01/2024\r\n");

    const ResultadoProcesso resultado =
        Executar({"--pasta", Pasta(), "--automatico", "--data", "05/03/2024", "--arquivos", "filiais"});

    EXPECT_EQ(resultado.codigo, 0) << resultado.erros;
    const TIniFile ini(TextoDeCaminho(pasta_ / "ConfigQuelta.ini"));
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "DATAULTMAGERACAOAUTOMATICA", ""), "05/03/2024");
    // The automatic run also stores the CNPJ of branch 02, the code CODEMPRESACOMPRA holds in
    // these settings.
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "CNPJFILIALCOMPRA", ""), "22.222.222/0001-22");
    EXPECT_TRUE(std::filesystem::exists(saida_ / "QLT_CADSITE_20240305.txt"));

    // --inicio is a usage error in automatic mode, hence code 2 rather than 1.
    const ResultadoProcesso comPeriodo = Executar({"--pasta", Pasta(), "--automatico", "--inicio", "01/03/2024"});
    EXPECT_EQ(comPeriodo.codigo, 2);
}

// A settings folder and an output folder whose names hold accents, given as an argument: the settings are
// found and read (in the system's encoding of settings files) and the run goes on to the database, whose
// failure is the first thing reported. Standard error is a file, so it holds no escape codes.
TEST(ProgramaPastas, PastaComAcentosEEncontradaESuasConfiguracoesLidas) {
    PastaTemporaria pasta("Configuração São João");
    PastaTemporaria saida("Exportação");
    // Caminho.Dir names a database that does not exist inside the accented folder, so a connection
    // failure proves the settings and path were read and decoded.
    pasta.Escrever("Caminho.Dir", Ansi(pasta.ComBarra() + "não existe.fdb") + "\r\n");
    pasta.Escrever("ConfigQuelta.ini",
                   Ansi("[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\n"
                                                     "CNPJFILIAL=11.111.111/0001-11\r\nCAMINHOARQUIVOS=" +
                                                     saida.ComBarra() + "\r\n"));

    // The run fails at the connection with code 1, not the code 2 of a usage error.
    const ResultadoProcesso r = Executar({"--pasta", pasta.Texto(), "--arquivos", "filiais"});

    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.erros.starts_with("Houve um problema ao gerar os arquivos QUELTA.\n"
                                    "Ocorreu um erro ao ao tentar comunicar com o banco de dados.\nMotivo: "))
        << r.erros;
    // '\x1b' begins terminal escape sequences, and none may appear when stderr is a file.
    EXPECT_EQ(r.erros.find('\x1b'), std::string::npos) << "escape codes on a redirected standard error";
    EXPECT_EQ(r.saida, "");
    EXPECT_TRUE(std::filesystem::is_empty(saida.Caminho()));
}

TEST_F(ProgramaBanco, FalhaDaExecucaoMostraAMensagemInteira) {
    BancoTeste banco;
    // Dropping Filiais makes the branch query fail inside the database.
    banco.Executar("DROP TABLE Filiais;");
    Preparar(banco.Caminho());

    const ResultadoProcesso resultado = Executar({"--pasta", Pasta(), "--arquivos", "filiais"});

    EXPECT_EQ(resultado.codigo, 1);
    EXPECT_TRUE(
        resultado.erros.starts_with("Houve um problema ao gerar os arquivos QUELTA.\n"
                                    "Houve um problema ao gerar o arquivo de filiais.\n"))
        << resultado.erros;
    // After both headings the database's reason is printed in full, ending in two EDatabaseError
    // lines.
    EXPECT_TRUE(resultado.erros.ends_with("\nEDatabaseError\nEDatabaseError\n")) << resultado.erros;
    EXPECT_EQ(resultado.erros.find('\r'), std::string::npos);
    EXPECT_EQ(resultado.saida, "");
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));

    // Pointing the settings at a missing database gives the same first heading, followed by the
    // connection error.
    Preparar((pasta_ / "nao-existe.fdb").string());
    const ResultadoProcesso semBanco = Executar({"--pasta", Pasta()});
    EXPECT_EQ(semBanco.codigo, 1);
    EXPECT_TRUE(
        semBanco.erros.starts_with("Houve um problema ao gerar os arquivos QUELTA.\n"
                                   "Ocorreu um erro ao ao tentar comunicar com o banco de dados.\n"))
        << semBanco.erros;
}

TEST_F(ProgramaBanco, TesteDeConexaoMostraAVersaoDoServidor) {
    BancoTeste banco;
    Preparar(banco.Caminho());
    // Only a connection is made, so the fixture database needs no rows; the report names the
    // server version.
    const ResultadoProcesso resultado = Executar({"--pasta", Pasta(), "--testar-conexao"});
    EXPECT_EQ(resultado.codigo, 0) << resultado.saida;
    EXPECT_NE(resultado.saida.find("\nConexão estabelecida. Servidor: Firebird 3."), std::string::npos)
        << resultado.saida;
    EXPECT_EQ(resultado.erros, "");
}

}  // namespace
