// The built program, run as a child process against a fixture database, as an operator would run it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace {

struct Resultado {
    int codigo = -1;
    std::string saida;
    std::string erros;
};

std::string Aspas(const std::string& texto) {
    std::string resultado = "'";
    for (char c : texto) resultado += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return resultado + "'";
}

// Runs the program with stdout and stderr redirected to files (so stderr is not a terminal).
Resultado Executar(const std::vector<std::string>& argumentos) {
    PastaTemporaria capturas;
    std::string comando = Aspas(QUELTA_CLI_PROGRAMA);
    for (const std::string& argumento : argumentos) comando += " " + Aspas(argumento);
    comando += " >" + Aspas((capturas / "saida").string()) + " 2>" + Aspas((capturas / "erros").string()) +
               " </dev/null";
    const int estado = std::system(comando.c_str());
    Resultado resultado;
    resultado.codigo = WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
    resultado.saida = PastaTemporaria::Ler(capturas / "saida");
    resultado.erros = PastaTemporaria::Ler(capturas / "erros");
    return resultado;
}

const char* const kFiliais =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('01', 'MATRIZ', '11.111.111/0001-11', 'MATRIZ LTDA', 'S');"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('02', 'LOJA', '22.222.222/0001-22', 'LOJA LTDA', 'N');";

// A program folder with the settings and a Caminho.Dir pointing at `banco`, and an output folder.
class ProgramaTest : public ::testing::Test {
protected:
    void Preparar(const std::string& caminhoBanco, const std::string& extra = "") {
        pasta_.Escrever("Caminho.Dir", caminhoBanco + "\r\n");
        pasta_.Escrever("ConfigQuelta.ini",
                        "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\n"
                        "CNPJFILIAL=11.111.111/0001-11\r\nCODEMPRESACOMPRA=02\r\n"
                        "CODFORNECEDOR=001\r\nCAMINHOARQUIVOS=" +
                            saida_.ComBarra() + "\r\n" + extra);
    }
    std::string Pasta() const { return pasta_.Caminho().string(); }

    PastaTemporaria pasta_;
    PastaTemporaria saida_;
};

// Ctrl-C (SIGINT) while the database works on a statement cancels the run through the client: the program
// ends within moments with the message and code 1, writing no file and recording no date.
TEST_F(ProgramaTest, CtrlCCancelaAExecucaoSemGravarNada) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    banco.Executar(
        "DROP TABLE Gruprod;"
        "CREATE VIEW Gruprod (Codgrupo, Descricao) AS SELECT CAST('01' AS VARCHAR(3)), B.RDB$FIELD_NAME"
        " FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D;");
    Preparar(banco.Caminho(), "DATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
    const std::string ini = PastaTemporaria::Ler(pasta_ / "ConfigQuelta.ini");
    PastaTemporaria capturas;
    const std::string erros = (capturas / "erros").string();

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
        _exit(127);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    const auto sinal = std::chrono::steady_clock::now();
    kill(filho, SIGINT);
    int estado = 0;
    waitpid(filho, &estado, 0);
    EXPECT_LT(std::chrono::steady_clock::now() - sinal, std::chrono::seconds(10));

    ASSERT_TRUE(WIFEXITED(estado));
    EXPECT_EQ(WEXITSTATUS(estado), 1);
    EXPECT_EQ(PastaTemporaria::Ler(erros), "A geração foi cancelada.\n");
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));
    EXPECT_EQ(PastaTemporaria::Ler(pasta_ / "ConfigQuelta.ini"), ini);
}

// Four automatic runs started together (days 02 to 05) take turns on the run lock, and the write-back keeps
// the latest day; a run that finds the lock held past its wait says who holds it.
TEST_F(ProgramaTest, ExecucoesSimultaneasSeRevezamEGuardamODiaMaisRecente) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    Preparar(banco.Caminho(), "DATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
    std::vector<pid_t> filhos;
    for (int dia = 2; dia <= 5; ++dia) {
        const pid_t filho = fork();
        ASSERT_NE(filho, -1);
        if (filho == 0) {
            const int nulo = open("/dev/null", O_WRONLY);
            dup2(nulo, STDOUT_FILENO);
            dup2(nulo, STDERR_FILENO);
            const std::string pasta = Pasta(), data = "0" + std::to_string(dia) + "/03/2024";
            execl(QUELTA_CLI_PROGRAMA, QUELTA_CLI_PROGRAMA, "--pasta", pasta.c_str(), "--automatico", "--data",
                  data.c_str(), "--arquivos", "filiais", static_cast<char*>(nullptr));
            _exit(127);
        }
        filhos.push_back(filho);
    }
    for (const pid_t filho : filhos) {
        int estado = 0;
        waitpid(filho, &estado, 0);
        EXPECT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0);
    }
    EXPECT_NE(PastaTemporaria::Ler(pasta_ / "ConfigQuelta.ini").find("DATAULTMAGERACAOAUTOMATICA=05/03/2024"),
              std::string::npos);

    const auto trava = TTravaExecucao::Adquirir(TTravaExecucao::ArquivoDaPasta(pasta_.Caminho()),
                                                DescricaoDoProcesso("teste"), std::chrono::milliseconds(0));
    const Resultado ocupada = Executar({"--pasta", Pasta(), "--arquivos", "filiais"});
    EXPECT_EQ(ocupada.codigo, 1);
    EXPECT_NE(ocupada.erros.find("Outra geração dos arquivos está em andamento (teste (processo " +
                                 std::to_string(getpid()) + ")).\n"),
              std::string::npos)
        << ocupada.erros;
    const std::string hoje = TFuncoesQuelta::FormatarData(DateToStr(Date()));
    EXPECT_FALSE(std::filesystem::exists(saida_ / ("QLT_CADSITE_" + hoje + ".txt")));
}

TEST_F(ProgramaTest, AjudaEUsoInvalido) {
    Resultado ajuda = Executar({"--help"});
    EXPECT_EQ(ajuda.codigo, 0);
    EXPECT_TRUE(ajuda.saida.starts_with("Uso: GeradorArquivosQuelta_Cli")) << ajuda.saida;
    EXPECT_EQ(ajuda.erros, "");

    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--xyz"}, "Opção desconhecida: --xyz\n\nUso: "},
        {{"--pasta"}, "Falta o valor da opção --pasta.\n\nUso: "},
        {{"--arquivos", "pedidos"}, "Tipo de arquivo desconhecido: 'pedidos'.\n\nUso: "},
    };
    for (const auto& [argumentos, inicio] : casos) {
        const Resultado resultado = Executar(argumentos);
        EXPECT_EQ(resultado.codigo, 2) << argumentos[0];
        EXPECT_TRUE(resultado.erros.starts_with(inicio)) << resultado.erros;
        EXPECT_EQ(resultado.saida, "");
    }
}

TEST_F(ProgramaTest, DatasValidadasComoNaJanela) {
    Preparar("/nao/existe.fdb");
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--inicio", "31/02/2024"}, "Data inicial inválida.\n"},
        {{"--inicio", "10/03/2024", "--fim", "01/03/2024"},
         "Data inicial não pode ser maior que data final.\n"},
        {{"--inicio", "01/03/2024", "--fim", "  /  /    "}, "Data final não pode ficar em branco.\n"},
        {{"--inicio", "01/03/2024", "--fim", "xx/03/2024"}, "Data final inválida.\n"},
        {{"--data", "32/01/2024"}, "Data dos arquivos inválida: 32/01/2024.\n"},
    };
    for (const auto& [argumentos, mensagem] : casos) {
        std::vector<std::string> completos = {"--pasta", Pasta()};
        completos.insert(completos.end(), argumentos.begin(), argumentos.end());
        const Resultado resultado = Executar(completos);
        EXPECT_EQ(resultado.codigo, 2) << argumentos.back();
        EXPECT_EQ(resultado.erros, mensagem);
    }
}

TEST_F(ProgramaTest, SemConfiguracaoCompleta) {
    const Resultado semArquivo = Executar({"--pasta", Pasta()});
    EXPECT_EQ(semArquivo.codigo, 1);
    EXPECT_EQ(semArquivo.erros, "Faça a configuração dos arquivos da Quelta.\n");

    pasta_.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\n");
    const Resultado incompleto = Executar({"--pasta", Pasta()});
    EXPECT_EQ(incompleto.codigo, 1);
    EXPECT_EQ(incompleto.erros, "Faça a configuração dos arquivos da Quelta.\n");
}

TEST_F(ProgramaTest, GeraOsArquivosEscolhidosEInformaCadaTipo) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    Preparar(banco.Caminho());

    const Resultado resultado =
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
        TIniFile((pasta_ / "ConfigQuelta.ini").string()).ReadString("CONFIGURACOES", "CNPJFILIALCOMPRA", "-"),
        "-");
}

TEST_F(ProgramaTest, AutomaticoGravaADataNasConfiguracoes) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    Preparar(banco.Caminho(), "DATAULTMAGERACAOAUTOMATICA=01/01/2024\r\n");

    const Resultado resultado =
        Executar({"--pasta", Pasta(), "--automatico", "--data", "05/03/2024", "--arquivos", "filiais"});

    EXPECT_EQ(resultado.codigo, 0) << resultado.erros;
    const TIniFile ini((pasta_ / "ConfigQuelta.ini").string());
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "DATAULTMAGERACAOAUTOMATICA", ""), "05/03/2024");
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "CNPJFILIALCOMPRA", ""), "22.222.222/0001-22");
    EXPECT_TRUE(std::filesystem::exists(saida_ / "QLT_CADSITE_20240305.txt"));

    const Resultado comPeriodo = Executar({"--pasta", Pasta(), "--automatico", "--inicio", "01/03/2024"});
    EXPECT_EQ(comPeriodo.codigo, 2);
}

TEST_F(ProgramaTest, FalhaDaExecucaoMostraAMensagemInteira) {
    BancoTeste banco;
    banco.Executar("DROP TABLE Filiais;");
    Preparar(banco.Caminho());

    const Resultado resultado = Executar({"--pasta", Pasta(), "--arquivos", "filiais"});

    EXPECT_EQ(resultado.codigo, 1);
    EXPECT_TRUE(
        resultado.erros.starts_with("Houve um problema ao gerar os arquivos QUELTA.\n"
                                    "Houve um problema ao gerar o arquivo de filiais.\n"))
        << resultado.erros;
    EXPECT_TRUE(resultado.erros.ends_with("\nEDatabaseError\nEDatabaseError\n")) << resultado.erros;
    EXPECT_EQ(resultado.erros.find('\r'), std::string::npos);
    EXPECT_EQ(resultado.saida, "");
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));

    Preparar((pasta_ / "nao-existe.fdb").string());
    const Resultado semBanco = Executar({"--pasta", Pasta()});
    EXPECT_EQ(semBanco.codigo, 1);
    EXPECT_TRUE(
        semBanco.erros.starts_with("Houve um problema ao gerar os arquivos QUELTA.\n"
                                   "Ocorreu um erro ao ao tentar comunicar com o banco de dados.\n"))
        << semBanco.erros;
}

}  // namespace
