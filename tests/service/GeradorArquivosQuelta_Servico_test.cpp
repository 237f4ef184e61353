// The service program as systemd runs it: started as a child process with its settings folder, its unit
// folder and its systemctl pointed into a temporary folder.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <regex>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "service/SocketNotificacao.h"
#include "support/PastaTemporaria.h"

extern char** environ;

namespace {

using namespace std::chrono_literals;

// The program (or `executavel`) running with `ambiente` added to (or replacing entries of) the test's
// environment, its standard output and error going to files in `pasta`.
class Programa {
  public:
    Programa(const PastaTemporaria& pasta, std::vector<std::string> argumentos, std::vector<std::string> ambiente,
             const std::string& executavel = QUELTA_PROGRAMA_SERVICO)
        : saida_(pasta / "stdout.txt"), erros_(pasta / "stderr.txt") {
        std::vector<std::string> variaveis;
        for (char** v = environ; *v != nullptr; ++v) {
            const std::string variavel = *v;
            const std::string nome = variavel.substr(0, variavel.find('=') + 1);
            bool trocada = nome == "JOURNAL_STREAM=";  // the program's errors are wanted on stderr here
            for (const auto& nova : ambiente) trocada = trocada || nova.rfind(nome, 0) == 0;
            if (!trocada) variaveis.push_back(variavel);
        }
        variaveis.insert(variaveis.end(), ambiente.begin(), ambiente.end());
        argumentos.insert(argumentos.begin(), executavel);

        std::vector<char*> argv, envp;
        for (auto& argumento : argumentos) argv.push_back(argumento.data());
        for (auto& variavel : variaveis) envp.push_back(variavel.data());
        argv.push_back(nullptr);
        envp.push_back(nullptr);

        posix_spawn_file_actions_t acoes;
        posix_spawn_file_actions_init(&acoes);
        posix_spawn_file_actions_addopen(&acoes, 1, saida_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&acoes, 2, erros_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int erro = posix_spawn(&pid_, argv[0], &acoes, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&acoes);
        if (erro != 0) throw std::runtime_error(std::string("posix_spawn: ") + std::strerror(erro));
    }

    ~Programa() {
        if (!estado_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }

    // The exit code once the program has ended within `limite`; nothing while it still runs.
    std::optional<int> Esperar(std::chrono::milliseconds limite) {
        const auto fim = std::chrono::steady_clock::now() + limite;
        while (!estado_) {
            int estado = 0;
            if (waitpid(pid_, &estado, WNOHANG) == pid_) {
                estado_ = WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
            } else if (std::chrono::steady_clock::now() >= fim) {
                break;
            } else {
                std::this_thread::sleep_for(10ms);
            }
        }
        return estado_;
    }

    void Sinal(int sinal) { kill(pid_, sinal); }
    std::string Saida() const { return PastaTemporaria::Ler(saida_); }
    std::string Erros() const { return PastaTemporaria::Ler(erros_); }

  private:
    std::filesystem::path saida_, erros_;
    pid_t pid_ = 0;
    std::optional<int> estado_;
};

std::string Configuracao(const std::string& caminhoArquivos) {
    std::string texto =
        "[CONFIGURACOES]\nHORAGERACAO=08:05\nCODEMPRESA=01\nCNPJFILIAL=12.345.678/0001-90\n"
        "DATAULTMAGERACAOAUTOMATICA=31/12/2099\n";
    if (!caminhoArquivos.empty()) texto += "CAMINHOARQUIVOS=" + caminhoArquivos + "\n";
    return texto;
}

TEST(ProgramaServico, WithoutOutputFolderTheStartFailsAndTheProgramEnds) {
    for (bool comArquivo : {true, false}) {
        SCOPED_TRACE(comArquivo ? "settings without CAMINHOARQUIVOS" : "no settings file");
        PastaTemporaria pasta;
        if (comArquivo) pasta.Escrever("ConfigQuelta.ini", Configuracao(""));
        Programa programa(pasta, {}, {"QUELTA_PASTA=" + pasta.Caminho().string()});
        EXPECT_EQ(programa.Esperar(20s), std::optional<int>(1));
        // The log: standard error, one line with the error's priority for the journal.
        EXPECT_EQ(programa.Erros(), "<3>Unable to create directory\n");
    }
}

// As systemd runs it (Type=notify): ready once the settings are read and the output folder made, with the
// next generation as its status; stopping announced on SIGTERM.
TEST(ProgramaServico, StartsReportsReadyAndStopsPromptlyOnSigterm) {
    PastaTemporaria pasta;
    pasta.Escrever("ConfigQuelta.ini", Configuracao(pasta.ComBarra() + "saida/diaria/"));
    SocketNotificacao systemd;
    Programa programa(pasta, {}, {"QUELTA_PASTA=" + pasta.Caminho().string()});

    std::vector<std::string> mensagens;
    ASSERT_TRUE(systemd.EsperarPor("READY=1", mensagens, 20s)) << programa.Erros();
    EXPECT_EQ(mensagens.back().rfind("READY=1\nSTATUS=próxima geração: ", 0), 0u) << mensagens.back();
    EXPECT_TRUE(std::filesystem::is_directory(pasta / "saida/diaria"));
    EXPECT_EQ(programa.Esperar(300ms), std::nullopt) << programa.Erros();

    // The stop is taken in the wait between two ticks; the limit leaves room for a busy machine.
    programa.Sinal(SIGTERM);
    EXPECT_TRUE(systemd.EsperarPor("STOPPING=1", mensagens, 10s));
    EXPECT_EQ(programa.Esperar(10s), std::optional<int>(0));
    // The client library the runs will use is named once, with its version, after the start.
    EXPECT_TRUE(std::regex_match(programa.Erros(),
                                 std::regex("<6>Serviço iniciado\\.\n"
                                            "<6>Biblioteca cliente do Firebird: /.*libfbclient\\.so[^ ]* "
                                            "\\(LI-V[^\n]* Firebird 3\\.0\\)\n"
                                            "<6>Serviço parado\\.\n")))
        << programa.Erros();
}

TEST(ProgramaServico, InstallAndUninstallUseTheConfiguredUnitFolderAndSystemctl) {
    PastaTemporaria pasta;
    std::filesystem::create_directory(pasta / "unidades");
    const auto systemctl = pasta.Escrever(
        "systemctl", "#!/bin/sh\necho \"$*\" >> '" + (pasta / "chamadas.txt").string() + "'\n");
    const auto analyze = pasta.Escrever(
        "systemd-analyze", "#!/bin/sh\necho '\xE2\x86\x92 Overall exposure level for x.service: 1.2 OK'\n");
    chmod(systemctl.c_str(), 0755);
    chmod(analyze.c_str(), 0755);
    // The settings folder, with its export folder; as root it goes to another account, which the unit takes.
    const auto configuracao = pasta / "config";
    std::filesystem::create_directories(pasta / "config/saida");
    pasta.Escrever("config/ConfigQuelta.ini", Configuracao(configuracao.string() + "/saida/"));
    std::string dono = getpwuid(geteuid())->pw_name;
    if (geteuid() == 0) {
        dono = "nobody";
        ASSERT_EQ(chown(configuracao.c_str(), getpwnam("nobody")->pw_uid, getpwnam("nobody")->pw_gid), 0);
    }
    const std::vector<std::string> ambiente{"QUELTA_PASTA_SYSTEMD=" + (pasta / "unidades").string(),
                                            "QUELTA_SYSTEMCTL=" + systemctl.string(),
                                            "QUELTA_SYSTEMD_ANALYZE=" + analyze.string(),
                                            "QUELTA_PASTA=" + configuracao.string()};
    const auto unidade = pasta / "unidades" / "GeradorArquivosQueltaServico.service";
    const auto complemento = pasta / "unidades/GeradorArquivosQueltaServico.service.d/pasta-arquivos.conf";
    const auto executavel = std::filesystem::canonical(QUELTA_PROGRAMA_SERVICO);

    {
        Programa programa(pasta, {"/INSTALL"}, ambiente);
        EXPECT_EQ(programa.Esperar(20s), std::optional<int>(0)) << programa.Erros();
        EXPECT_EQ(programa.Saida(), "Serviço instalado com sucesso.\nUsuário do serviço: " + dono +
                                        "\nExposição (systemd-analyze security): 1.2 OK\n");
    }
    const std::string texto = PastaTemporaria::Ler(unidade);
    for (const std::string& linha :
         {"ExecStart=" + executavel.string(), "WorkingDirectory=" + executavel.parent_path().string(),
          "Environment=\"QUELTA_PASTA=" + configuracao.string() + "\"", "User=" + dono,
          "ReadWritePaths=" + configuracao.string(), std::string("Type=notify")})
        EXPECT_NE(texto.find("\n" + linha + "\n"), std::string::npos) << linha << "\n" << texto;
    EXPECT_NE(PastaTemporaria::Ler(complemento).find("\nReadWritePaths=-" + configuracao.string() + "/saida\n"),
              std::string::npos)
        << PastaTemporaria::Ler(complemento);

    {
        Programa programa(pasta, {"-uninstall", "-Silent"}, ambiente);
        EXPECT_EQ(programa.Esperar(20s), std::optional<int>(0)) << programa.Erros();
        EXPECT_EQ(programa.Saida(), "");
    }
    EXPECT_TRUE(std::filesystem::is_empty(pasta / "unidades"));
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "chamadas.txt"),
              "daemon-reload\nenable GeradorArquivosQueltaServico.service\n"
              "disable GeradorArquivosQueltaServico.service\ndaemon-reload\n");

    {
        Programa programa(pasta, {"/UNINSTALL"}, ambiente);
        EXPECT_EQ(programa.Esperar(20s), std::optional<int>(1));
        EXPECT_NE(programa.Erros().find("não está instalado"), std::string::npos) << programa.Erros();
    }

    // A relative export folder is taken inside the settings folder, as the runs take it.
    pasta.Escrever("config/ConfigQuelta.ini", Configuracao("saida"));
    {
        Programa programa(pasta, {"/INSTALL", "/SILENT"}, ambiente);
        EXPECT_EQ(programa.Esperar(20s), std::optional<int>(0)) << programa.Erros();
    }
    EXPECT_NE(
        PastaTemporaria::Ler(complemento).find("\nReadWritePaths=-" + configuracao.string() + "/saida\n"),
        std::string::npos)
        << PastaTemporaria::Ler(complemento);
}

// A settings folder of root's: the service would run as root, so /INSTALL refuses and writes nothing until an
// account is named.
TEST(ProgramaServico, InstallRefusesRootUnlessNamed) {
    PastaTemporaria pasta;
    std::filesystem::create_directory(pasta / "unidades");
    const auto systemctl = pasta.Escrever(
        "systemctl", "#!/bin/sh\necho \"$*\" >> '" + (pasta / "chamadas.txt").string() + "'\n");
    chmod(systemctl.c_str(), 0755);
    Programa programa(pasta, {"/INSTALL"},
                      {"QUELTA_PASTA_SYSTEMD=" + (pasta / "unidades").string(),
                       "QUELTA_SYSTEMCTL=" + systemctl.string(), "QUELTA_PASTA=/"});
    EXPECT_EQ(programa.Esperar(20s), std::optional<int>(1));
    EXPECT_NE(programa.Erros().find("pertence a root"), std::string::npos) << programa.Erros();
    EXPECT_NE(programa.Erros().find("/USUARIO=root"), std::string::npos) << programa.Erros();
    EXPECT_TRUE(std::filesystem::is_empty(pasta / "unidades"));
    EXPECT_FALSE(std::filesystem::exists(pasta / "chamadas.txt"));
}

TEST(ProgramaServico, OtherArgumentsShowTheUsageAndExitWithTwo) {
    PastaTemporaria pasta;
    for (const char* argumento : {"/START", "install", "--pasta", "/USUARIO=quelta"}) {
        SCOPED_TRACE(argumento);
        Programa programa(pasta, {argumento}, {"QUELTA_PASTA=" + pasta.Caminho().string()});
        EXPECT_EQ(programa.Esperar(20s), std::optional<int>(2));
        EXPECT_EQ(
            programa.Erros().rfind(
                "Uso: GeradorArquivosQuelta_Servico [/INSTALL [/USUARIO=nome] | /UNINSTALL] [/SILENT]", 0),
            0u)
            << programa.Erros();
    }
}

// What the Debian package's maintainer scripts run: the system user is made once, gets the settings folder,
// and the unit is written for it; removal takes the unit away. useradd, getent, chown and systemctl are fakes.
TEST(PacoteDebian, ConfigureMakesTheSystemUserAndInstallsTheUnitForIt) {
    PastaTemporaria pasta;
    for (const char* subpasta : {"bin", "app", "unidades"}) std::filesystem::create_directory(pasta / subpasta);
    const std::string chamadas = (pasta / "chamadas.txt").string();
    for (const char* comando : {"useradd", "chown", "systemctl"}) {
        const auto falso = pasta.Escrever(std::string("bin/") + comando,
                                          std::string("#!/bin/sh\necho \"") + comando + " $*\" >> '" + chamadas + "'\n");
        chmod(falso.c_str(), 0755);
    }
    const auto getent = pasta.Escrever("bin/getent", "#!/bin/sh\n[ -e '" + (pasta / "existe").string() + "' ]\n");
    chmod(getent.c_str(), 0755);
    std::filesystem::create_symlink(std::filesystem::absolute(QUELTA_PROGRAMA_SERVICO),
                                    pasta / "app/GeradorArquivosQuelta_Servico");
    const char* path = std::getenv("PATH");
    const std::vector<std::string> ambiente{
        "PATH=" + (pasta / "bin").string() + ":" + (path != nullptr ? path : "/usr/bin:/bin"),
        "QUELTA_USUARIO_SERVICO=nobody",  // an account every Debian machine has, standing for "quelta"
        "QUELTA_PASTA_SYSTEMD=" + (pasta / "unidades").string(),
        "QUELTA_SYSTEMCTL=" + (pasta / "bin/systemctl").string(),
        "QUELTA_SYSTEMD_ANALYZE=" + (pasta / "nao-existe").string(),
        "QUELTA_PASTA=" + (pasta / "app").string()};
    const auto executar = [&](const std::string& acao) {
        Programa script(pasta, {QUELTA_SCRIPT_PACOTE, acao, (pasta / "app").string()}, ambiente, "/bin/sh");
        EXPECT_EQ(script.Esperar(20s), std::optional<int>(0)) << script.Erros();
    };

    executar("instalar");
    EXPECT_EQ(PastaTemporaria::Ler(chamadas),
              "useradd --system --user-group --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "
              "--comment Gerador Arquivos Quelta nobody\n"
              "chown nobody:nobody " + (pasta / "app").string() + "\n"
              "systemctl daemon-reload\nsystemctl enable GeradorArquivosQueltaServico.service\n");
    const std::string unidade = PastaTemporaria::Ler(pasta / "unidades/GeradorArquivosQueltaServico.service");
    EXPECT_NE(unidade.find("\nUser=nobody\n"), std::string::npos) << unidade;

    pasta.Escrever("existe", "");  // an upgrade: the user is there already
    std::filesystem::remove(chamadas);
    executar("instalar");
    EXPECT_EQ(PastaTemporaria::Ler(chamadas), "chown nobody:nobody " + (pasta / "app").string() +
                                                  "\nsystemctl daemon-reload\n"
                                                  "systemctl enable GeradorArquivosQueltaServico.service\n");

    std::filesystem::remove(chamadas);
    executar("remover");
    EXPECT_EQ(PastaTemporaria::Ler(chamadas),
              "systemctl disable GeradorArquivosQueltaServico.service\nsystemctl daemon-reload\n");
    EXPECT_TRUE(std::filesystem::is_empty(pasta / "unidades"));
    executar("remover");  // nothing left to remove: the package's removal goes on
}

}  // namespace
