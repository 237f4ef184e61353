/*
 * Tests the Linux service installer: the text of the systemd unit and of the export-folder
 * drop-in, installing, changing the export folder, uninstalling, rollback after a failed systemctl
 * call, the environment overrides and reading the systemd-analyze exposure figure. SystemdFalso
 * points a TConfiguracaoSystemd at a temporary unit folder and at a shell script used as
 * systemctl, which appends each call's arguments to a log file. Tests then compare the files under
 * the unit folder and the logged calls, in order, with what each operation should have done. Tests
 * that change the outcome of a step replace the configured script between calls. The whole file is
 * compiled only outside Windows.
 */
#ifndef _WIN32

#include "platform/UnidadeSystemd.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>

#include "platform/Excecoes.h"
#include "support/PastaTemporaria.h"

namespace {

// A unit folder and a systemctl script in a temporary folder; the script appends its arguments, one call a
// line, to chamadas.txt and ends with `saida`.
class SystemdFalso {
  public:
    // Creates the unit folder, which the configuration only names, and writes the systemctl
    // script; with the default saida of 0 every call succeeds, and any other value makes every
    // call fail with that code.
    explicit SystemdFalso(int saida = 0) {
        std::filesystem::create_directory(pasta / "unidades");
        configuracao.pastaUnidades = pasta / "unidades";
        configuracao.systemctl = Script("systemctl", "echo \"$*\" >> '" + (pasta / "chamadas.txt").string() +
                                                         "'\nexit " + std::to_string(saida));
    }
    // Writes a /bin/sh script under the temporary folder and marks it executable so its path can
    // be used as a command in configuracao; the path is returned as text for that purpose.
    std::string Script(const std::string& nome, const std::string& corpo) const {
        const auto script = pasta.Escrever(nome, "#!/bin/sh\n" + corpo + "\n");
        chmod(script.c_str(), 0755);
        return script.string();
    }
    // The log holds one line per systemctl call, the arguments joined by spaces, so "enable X"
    // reads back exactly as it was called.
    std::string Chamadas() const { return PastaTemporaria::Ler(pasta / "chamadas.txt"); }
    // Unidade and Complemento read the two files at the paths TConfiguracaoSystemd derives from
    // pastaUnidades.
    std::string Unidade() const { return PastaTemporaria::Ler(configuracao.Unidade()); }
    std::string Complemento() const { return PastaTemporaria::Ler(configuracao.ComplementoPastaArquivos()); }

    // Every file and folder under the unit folder, with the content of each file.
    std::map<std::string, std::string> Conteudo() const {
        // Keyed by path relative to the unit folder, so two snapshots compare regardless of
        // iteration order, and a folder shows as "<pasta>", so an empty drop-in folder left behind
        // makes the comparison fail.
        std::map<std::string, std::string> arvore;
        for (const auto& item : std::filesystem::recursive_directory_iterator(configuracao.pastaUnidades))
            arvore[item.path().lexically_relative(configuracao.pastaUnidades).string()] =
                item.is_directory() ? "<pasta>" : PastaTemporaria::Ler(item.path());
        return arvore;
    }

    // The temporary folder holds the unit folder, the scripts and the log, so configuracao's paths
    // are only valid while this object lives.
    PastaTemporaria pasta;
    TConfiguracaoSystemd configuracao;
};

// Only the program and the user are set; with the default user this yields exactly kUnidadePadrao,
// its folder /opt/quelta giving WorkingDirectory and ReadWritePaths.
TDescricaoUnidade Descricao(const std::string& usuario = "quelta") {
    TDescricaoUnidade descricao;
    descricao.programa = "/opt/quelta/GeradorArquivosQuelta_Servico";
    descricao.usuario = usuario;
    return descricao;
}

// getpwuid returns nullptr for a uid with no account; the empty name then makes the later getpwnam
// lookup fail its ASSERT.
std::string NomeDoUsuario(uid_t uid) {
    const passwd* conta = getpwuid(uid);
    return conta != nullptr ? conta->pw_name : "";
}

// The unit expected from Descricao(): it has no Environment line because no configuration folder
// is given, and no ReadWritePaths=- line because no local database is given.
const std::string kUnidadePadrao =
    "[Unit]\n"
    "Description=Gerador Arquivos Quelta\n"
    "Wants=network-online.target\n"
    "After=network-online.target\n"
    "\n"
    "[Service]\n"
    "Type=notify\n"
    "ExecStart=/opt/quelta/GeradorArquivosQuelta_Servico\n"
    "WorkingDirectory=/opt/quelta\n"
    "User=quelta\n"
    "Restart=on-failure\n"
    "WatchdogSec=20min\n"
    "UMask=0027\n"
    "ProtectSystem=strict\n"
    "ReadWritePaths=/opt/quelta\n"
    "ProtectHome=yes\n"
    "PrivateTmp=yes\n"
    "PrivateDevices=yes\n"
    "PrivateMounts=yes\n"
    "NoNewPrivileges=yes\n"
    "CapabilityBoundingSet=\n"
    "AmbientCapabilities=\n"
    "ProtectKernelTunables=yes\n"
    "ProtectKernelModules=yes\n"
    "ProtectKernelLogs=yes\n"
    "ProtectControlGroups=yes\n"
    "ProtectClock=yes\n"
    "ProtectHostname=yes\n"
    "ProtectProc=invisible\n"
    "RestrictAddressFamilies=AF_INET AF_INET6 AF_UNIX\n"
    "RestrictNamespaces=yes\n"
    "RestrictRealtime=yes\n"
    "RestrictSUIDSGID=yes\n"
    "LockPersonality=yes\n"
    "MemoryDenyWriteExecute=yes\n"
    "RemoveIPC=yes\n"
    "SystemCallArchitectures=native\n"
    "SystemCallFilter=@system-service\n"
    "SystemCallFilter=~@privileged @resources\n"
    "SystemCallErrorNumber=EPERM\n"
    "\n"
    "[Install]\n"
    "WantedBy=multi-user.target\n";

// Every drop-in starts with this header, even when it grants no folder, as the blank cases of
// ExportFolderDropIn show.
const std::string kCabecalhoComplemento =
    "# The export folder of ConfigQuelta.ini (CAMINHOARQUIVOS), rewritten when the settings change it.\n"
    "[Service]\n";

// The export folder's trailing slash is dropped and its line carries the "-" prefix; systemctl is
// called twice, daemon-reload before enable.
TEST(UnidadeSystemd, InstallWritesTheUnitAndTheExportFolderDropInThenReloadsAndEnables) {
    SystemdFalso systemd;
    PastaTemporaria saida;
    InstalarServico(systemd.configuracao, Descricao(), saida.ComBarra());
    EXPECT_EQ(systemd.Unidade(), kUnidadePadrao);
    EXPECT_EQ(systemd.Complemento(),
              kCabecalhoComplemento + "ReadWritePaths=-" + saida.Caminho().string() + "\n");
    EXPECT_EQ(systemd.Chamadas(), "daemon-reload\nenable GeradorArquivosQueltaServico.service\n");
}

// What the unit may write and see follows the installation's folders; paths are written so that systemd reads
// them back as they are.
TEST(UnidadeSystemd, WritablePathsAndTheirEscaping) {
    // clang-format off
    struct Caso { const char* programa; const char* configuracao; const char* banco; std::vector<std::string> linhas; } casos[] = {
        {"/opt/q/prog", "", "", {"ExecStart=/opt/q/prog", "WorkingDirectory=/opt/q", "ReadWritePaths=/opt/q",
                                 "ProtectHome=yes"}},
        {"/opt/q/prog", "/opt/q/", "", {"ReadWritePaths=/opt/q"}},
        {"/opt/q/prog", "/etc/quelta", "/srv/erp/ERP.FDB",
         {"Environment=\"QUELTA_PASTA=/etc/quelta\"", "ReadWritePaths=/etc/quelta", "ReadWritePaths=-/srv/erp/ERP.FDB"}},
        {"/home/ana/q/prog", "", "", {"ReadWritePaths=/home/ana/q", "ProtectHome=read-only"}},
        {"/opt/q/prog", "", "/root/erp.fdb", {"ProtectHome=read-only"}},
        {"/opt/a b/prog", "", "", {"ExecStart=\"/opt/a b/prog\"", "WorkingDirectory=/opt/a b",
                                   "ReadWritePaths=\"/opt/a b\""}},
        {"/opt/100%/prog", "/etc/50%", "", {"ExecStart=/opt/100%%/prog", "WorkingDirectory=/opt/100%%",
                                            "Environment=\"QUELTA_PASTA=/etc/50%%\"", "ReadWritePaths=/etc/50%%"}},
        {"/opt/$HOME/prog", "", "", {"ExecStart=\"/opt/$$HOME/prog\"", "WorkingDirectory=/opt/$HOME"}},
        {"/opt/a\"b\\c/prog", "", "/srv/x y.fdb", {"ExecStart=\"/opt/a\\\"b\\\\c/prog\"",
                                                   "WorkingDirectory=/opt/a\"b\\c",
                                                   "ReadWritePaths=\"/opt/a\\\"b\\\\c\"",
                                                   "ReadWritePaths=\"-/srv/x y.fdb\""}},
    };
    // clang-format on
    for (const auto& caso : casos) {
        // The trace names all three inputs, so a failing line points to its case.
        SCOPED_TRACE(std::string(caso.programa) + " | " + caso.configuracao + " | " + caso.banco);
        TDescricaoUnidade descricao = Descricao();
        descricao.programa = caso.programa;
        descricao.pastaConfiguracao = caso.configuracao;
        descricao.bancoLocal = caso.banco;
        // Each expected line is searched with a newline on both sides, so a longer line that
        // merely begins with it does not count.
        const std::string unidade = TextoUnidade(descricao);
        for (const std::string& linha : caso.linhas)
            EXPECT_NE(unidade.find("\n" + linha + "\n"), std::string::npos) << linha << "\n" << unidade;
        // A configuration folder equal to the program's folder, "/opt/q/" with its slash, adds no
        // Environment line, just as an empty one does.
        if (std::string(caso.configuracao).empty() || std::string(caso.configuracao) == "/opt/q/") {
            EXPECT_EQ(unidade.find("Environment="), std::string::npos) << unidade;
        }
        if (std::string(caso.banco).empty()) {
            EXPECT_EQ(unidade.find("ReadWritePaths=-"), std::string::npos) << unidade;
        }
    }

    // A newline in any path field would inject an ExecStartPre line into the unit, so TextoUnidade
    // must throw instead of writing it; the same holds for the user.
    for (auto campo : {&TDescricaoUnidade::programa, &TDescricaoUnidade::pastaConfiguracao,
                       &TDescricaoUnidade::bancoLocal}) {
        TDescricaoUnidade descricao = Descricao();
        descricao.*campo = "/opt/a\nExecStartPre=/bin/false/prog";
        EXPECT_THROW(TextoUnidade(descricao), Exception);
    }
    EXPECT_THROW(TextoUnidade(Descricao("quelta\nUser=root")), Exception);
}

TEST(UnidadeSystemd, ExportFolderDropIn) {
    // clang-format off
    struct Caso { const char* pasta; std::string linhas; } casos[] = {
        {"", ""},
        {"   ", ""},
        {"/srv/quelta/saida/", "ReadWritePaths=-/srv/quelta/saida\n"},
        {"/srv/quelta/saida", "ReadWritePaths=-/srv/quelta/saida\n"},
        {"/home/ana/quelta/", "ReadWritePaths=-/home/ana/quelta\nProtectHome=read-only\n"},
        {"/srv/a b/50%/", "ReadWritePaths=\"-/srv/a b/50%%\"\n"},
    };
    // clang-format on
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.pasta);
        // A blank or whitespace-only folder gives the bare header; a trailing slash is dropped; a
        // folder under /home adds ProtectHome=read-only; a space quotes the whole value, "-"
        // included, and % is doubled.
        EXPECT_EQ(TextoPastaArquivos(caso.pasta), kCabecalhoComplemento + caso.linhas);
    }
    // A relative path, a Windows path and a path with a newline are all refused.
    for (const char* invalida : {"saida/", "C:\\saida\\", "/srv/a\nProtectSystem=no/"}) {
        SCOPED_TRACE(invalida);
        EXPECT_THROW(TextoPastaArquivos(invalida), Exception);
    }
}

// The window saves a new export folder: the drop-in follows it and systemd reloads, a missing folder is
// created for the service's user, and an unchanged folder touches nothing.
TEST(UnidadeSystemd, NewExportFolderRewritesTheDropInAndReloads) {
    // As root the created folders go to another account, which shows the hand-over.
    const std::string usuario = geteuid() == 0 ? "nobody" : NomeDoUsuario(geteuid());
    // ASSERT because conta is dereferenced below; as root the service user is "nobody", so the
    // ownership check shows folders handed to another account.
    const passwd* conta = getpwnam(usuario.c_str());
    ASSERT_NE(conta, nullptr) << usuario;
    SystemdFalso systemd;
    PastaTemporaria saidas;
    InstalarServico(systemd.configuracao, Descricao(usuario), saidas.ComBarra() + "antiga/");
    EXPECT_EQ(systemd.Complemento(),
              kCabecalhoComplemento + "ReadWritePaths=-" + (saidas / "antiga").string() + "\n");
    const std::string unidade = systemd.Unidade();

    const std::string nova = saidas.ComBarra() + "nova/diaria/";
    // Returns true because the folder changed: both missing levels are created, the drop-in is
    // rewritten, the unit is left as it was, and only a daemon-reload is added to the log, with no
    // enable.
    EXPECT_TRUE(AtualizarPastaArquivos(systemd.configuracao, nova));
    EXPECT_EQ(systemd.Complemento(),
              kCabecalhoComplemento + "ReadWritePaths=-" + (saidas / "nova/diaria").string() + "\n");
    EXPECT_EQ(systemd.Unidade(), unidade);
    for (const char* criada : {"nova", "nova/diaria"}) {
        struct stat estado {};
        ASSERT_EQ(stat((saidas / criada).c_str(), &estado), 0) << criada;
        EXPECT_EQ(estado.st_uid, conta->pw_uid) << criada;
        EXPECT_EQ(estado.st_gid, conta->pw_gid) << criada;
    }
    EXPECT_EQ(systemd.Chamadas(),
              "daemon-reload\nenable GeradorArquivosQueltaServico.service\ndaemon-reload\n");

    // The same folder written without its trailing slash counts as unchanged: false is returned
    // and systemctl is not called.
    EXPECT_FALSE(AtualizarPastaArquivos(systemd.configuracao, saidas.ComBarra() + "nova/diaria"));
    EXPECT_EQ(systemd.Chamadas(),
              "daemon-reload\nenable GeradorArquivosQueltaServico.service\ndaemon-reload\n");

    EXPECT_THROW(AtualizarPastaArquivos(systemd.configuracao, "relativa/"), Exception);
    // A fresh unit folder has no unit, so the update fails with the not-installed message and
    // calls systemctl not even once.
    SystemdFalso semServico;
    try {
        AtualizarPastaArquivos(semServico.configuracao, nova);
        FAIL() << "a service that is not installed has no unit to follow the folder";
    } catch (const Exception& erro) {
        EXPECT_EQ(erro.Message(), "O serviço GeradorArquivosQueltaServico não está instalado.");
    }
    EXPECT_EQ(semServico.Chamadas(), "");
}

TEST(UnidadeSystemd, UninstallRemovesExactlyWhatInstallWrote) {
    // With the administrator's own file in the drop-in folder, uninstalling must remove only our
    // drop-in and keep the folder; without it the folder must go, since the snapshot taken before
    // has none.
    for (bool complementoDoAdministrador : {false, true}) {
        SCOPED_TRACE(complementoDoAdministrador ? "administrator's drop-in beside ours" : "nothing else");
        SystemdFalso systemd;
        PastaTemporaria saida;
        // An unrelated unit must survive both installation and removal.
        systemd.pasta.Escrever("unidades/outro.service", "[Service]\n");
        if (complementoDoAdministrador) {
            std::filesystem::create_directory(systemd.pasta / "unidades/GeradorArquivosQueltaServico.service.d");
            systemd.pasta.Escrever("unidades/GeradorArquivosQueltaServico.service.d/limites.conf",
                                   "[Service]\nMemoryMax=1G\n");
        }
        const auto antes = systemd.Conteudo();

        InstalarServico(systemd.configuracao, Descricao(), saida.ComBarra());
        DesinstalarServico(systemd.configuracao);
        EXPECT_EQ(systemd.Conteudo(), antes);
        // Removal adds disable and then daemon-reload after installation's two calls.
        EXPECT_EQ(systemd.Chamadas(),
                  "daemon-reload\nenable GeradorArquivosQueltaServico.service\n"
                  "disable GeradorArquivosQueltaServico.service\ndaemon-reload\n");
        // The export folder is outside the unit folder and must still exist after removal.
        EXPECT_TRUE(std::filesystem::is_directory(saida.Caminho()));  // the exported files are not ours to take

        // A second removal finds no unit, fails with the not-installed message and changes no
        // file.
        try {
            DesinstalarServico(systemd.configuracao);
            FAIL() << "removing a service that is not installed must fail";
        } catch (const Exception& erro) {
            EXPECT_EQ(erro.Message(), "O serviço GeradorArquivosQueltaServico não está instalado.");
        }
        EXPECT_EQ(systemd.Conteudo(), antes);
    }
}

// An installation that fails at any step after the unit is written leaves the unit folder as it found it
// (no unit nor drop-in on a first installation, the previous ones on a reinstallation), has systemd forget
// what it had loaded, and says so after the cause.
TEST(UnidadeSystemd, FailedInstallLeavesNothingBehind) {
    struct Caso {
        const char* falha;  // the systemctl command that fails
        bool reinstalacao;
        const char* chamadas;
    };
    const Caso casos[] = {
        {"daemon-reload", false, "daemon-reload\n"},
        {"enable", false, "daemon-reload\nenable GeradorArquivosQueltaServico.service\ndaemon-reload\n"},
        {"enable", true, "daemon-reload\nenable GeradorArquivosQueltaServico.service\ndaemon-reload\n"},
    };
    // Failing daemon-reload leaves one call in the log; failing enable adds a second daemon-reload
    // after the rollback, so systemd forgets the removed unit.
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string(caso.falha) +
                     (caso.reinstalacao ? ", reinstallation" : ", first installation"));
        SystemdFalso systemd;
        PastaTemporaria saida;
        // The first installation uses another user and no export folder, then its log is deleted
        // so that only the failing installation's calls are compared.
        if (caso.reinstalacao) {
            InstalarServico(systemd.configuracao, Descricao("antigo"), "");
            std::filesystem::remove(systemd.pasta / "chamadas.txt");
        }
        const auto antes = systemd.Conteudo();
        // The replacement script still logs each call but exits with 3 when its first argument
        // equals the failing subcommand.
        systemd.configuracao.systemctl =
            systemd.Script("systemctl-falha", "echo \"$*\" >> '" + (systemd.pasta / "chamadas.txt").string() +
                                                  "'\n[ \"$1\" = " + caso.falha + " ] && exit 3\nexit 0");
        try {
            InstalarServico(systemd.configuracao, Descricao(), saida.ComBarra());
            ADD_FAILURE() << "a failing systemctl must fail the installation";
        } catch (const Exception& erro) {
            // The message quotes the configured systemctl path and the subcommand, plus the unit
            // name for enable, then says whether the previous unit was kept or the new unit file
            // was removed.
            const std::string comando =
                systemd.configuracao.systemctl + " " + caso.falha +
                (std::string(caso.falha) == "enable" ? " " + std::string(kNomeUnidade) : "");
            EXPECT_EQ(erro.Message(),
                      "Falha ao executar \"" + comando + "\" (código 3). A instalação foi desfeita: " +
                          (caso.reinstalacao ? "a unidade anterior foi mantida."
                                             : systemd.configuracao.Unidade().string() + " foi removido."));
        }
        // The unit folder must match the snapshot taken before: no files on a first installation,
        // the old unit and drop-in on a reinstallation.
        EXPECT_EQ(systemd.Conteudo(), antes);
        EXPECT_EQ(systemd.Chamadas(), caso.chamadas);
    }
}

TEST(UnidadeSystemd, MissingSystemctlOnUninstallKeepsTheFiles) {
    SystemdFalso systemd;
    InstalarServico(systemd.configuracao, Descricao(), "");
    // A path with no program behind it, so systemctl cannot even be started.
    systemd.configuracao.systemctl = (systemd.pasta / "nao-existe").string();
    try {
        DesinstalarServico(systemd.configuracao);
        FAIL() << "a missing systemctl must fail the removal";
    } catch (const Exception& erro) {
        // rfind with position 0 tests that the message starts with the text, whatever detail
        // follows it.
        EXPECT_EQ(erro.Message().rfind("Não foi possível executar \"" + systemd.configuracao.systemctl, 0),
                  0u)
            << erro.Message();
    }
    EXPECT_TRUE(std::filesystem::exists(systemd.configuracao.Unidade()));  // a failed disable keeps the unit
    EXPECT_TRUE(std::filesystem::exists(systemd.configuracao.ComplementoPastaArquivos()));
}

TEST(UnidadeSystemd, EnvironmentOverridesFolderAndCommands) {
    // Cleared first so that the defaults are seen whatever the environment running the tests sets.
    for (const char* variavel : {"QUELTA_PASTA_SYSTEMD", "QUELTA_SYSTEMCTL", "QUELTA_SYSTEMD_ANALYZE"})
        unsetenv(variavel);
    TConfiguracaoSystemd padrao = TConfiguracaoSystemd::DoAmbiente();
    EXPECT_EQ(padrao.pastaUnidades, "/etc/systemd/system");
    EXPECT_EQ(padrao.systemctl, "systemctl");
    EXPECT_EQ(padrao.systemdAnalyze, "systemd-analyze");

    setenv("QUELTA_PASTA_SYSTEMD", "/tmp/unidades", 1);
    setenv("QUELTA_SYSTEMCTL", "/tmp/systemctl-falso", 1);
    setenv("QUELTA_SYSTEMD_ANALYZE", "/tmp/analyze-falso", 1);
    TConfiguracaoSystemd trocada = TConfiguracaoSystemd::DoAmbiente();
    // Cleared right after DoAmbiente reads them, before any check, so later tests in this process
    // see the defaults again.
    for (const char* variavel : {"QUELTA_PASTA_SYSTEMD", "QUELTA_SYSTEMCTL", "QUELTA_SYSTEMD_ANALYZE"})
        unsetenv(variavel);
    EXPECT_EQ(trocada.pastaUnidades, "/tmp/unidades");
    EXPECT_EQ(trocada.systemctl, "/tmp/systemctl-falso");
    EXPECT_EQ(trocada.systemdAnalyze, "/tmp/analyze-falso");
    // The drop-in path is built from pastaUnidades, the unit's name with ".d", and
    // pasta-arquivos.conf.
    EXPECT_EQ(trocada.ComplementoPastaArquivos(),
              "/tmp/unidades/GeradorArquivosQueltaServico.service.d/pasta-arquivos.conf");
}

// Splits PATH on ':', skips empty entries and returns true when any folder has an executable of
// that name; an unset PATH gives false.
bool NoPath(const std::string& programa) {
    const char* path = std::getenv("PATH");
    std::istringstream pastas(path != nullptr ? path : "");
    for (std::string pasta; std::getline(pastas, pasta, ':');)
        if (!pasta.empty() && access((std::filesystem::path(pasta) / programa).c_str(), X_OK) == 0) return true;
    return false;
}

// The figure of the written unit, as systemd's own analysis rates it; the aim is 2.0 or less.
TEST(UnidadeSystemd, ExposureOfTheWrittenUnitByTheOfflineSecurityAnalysis) {
    if (!NoPath("systemd-analyze")) GTEST_SKIP() << "systemd-analyze is not installed: exposure not measured";
    SystemdFalso systemd;
    PastaTemporaria saida;
    InstalarServico(systemd.configuracao, Descricao(), saida.ComBarra());
    const auto exposicao = MedirExposicao(systemd.configuracao);
    ASSERT_TRUE(exposicao.has_value());
    std::cout << "[ exposure ] " << exposicao->texto << " (User=quelta)\n";
    EXPECT_LE(exposicao->nota, 2.0) << exposicao->texto;
    // The text must begin with the figure: 1.2 prints through to_string as "1.200000", whose first
    // three characters "1.2" lead "1.2 OK"; this holds for figures with a single digit before the
    // point.
    EXPECT_EQ(exposicao->texto.rfind(std::to_string(exposicao->nota).substr(0, 3), 0), 0u) << exposicao->texto;
}

TEST(UnidadeSystemd, ExposureReadFromTheReportOrNothing) {
    SystemdFalso systemd;
    InstalarServico(systemd.configuracao, Descricao(), "");
    // clang-format off
    struct Caso { std::string corpo; std::optional<double> nota; const char* texto; } casos[] = {
        {"echo '  ✗ UMask=   Files created by service are group-readable by default   0.1'\n"
         "echo ''\necho '→ Overall exposure level for $3: 1.2 OK 🙂'", 1.2, "1.2 OK"},
        {"echo '→ Overall exposure level for x.service: 9.6 UNSAFE 😨'", 9.6, "9.6 UNSAFE"},
        {"echo 'Unit x.service not found.'; exit 1", std::nullopt, ""},
        {"echo '→ Overall exposure level for x.service: ?'", std::nullopt, ""},
    };
    // clang-format on
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.corpo);
        // Each case replaces the analyze script: the figure and its rating word come from the
        // "Overall exposure level" line, other lines and the trailing emoji are dropped, and a
        // non-zero exit or a "?" figure gives no value.
        systemd.configuracao.systemdAnalyze = systemd.Script("analyze", caso.corpo);
        const auto exposicao = MedirExposicao(systemd.configuracao);
        ASSERT_EQ(exposicao.has_value(), caso.nota.has_value());
        if (!exposicao) continue;
        EXPECT_DOUBLE_EQ(exposicao->nota, *caso.nota);
        EXPECT_EQ(exposicao->texto, caso.texto);
    }
    // A program that cannot be started also gives no value rather than an exception.
    systemd.configuracao.systemdAnalyze = (systemd.pasta / "nao-existe").string();
    EXPECT_FALSE(MedirExposicao(systemd.configuracao).has_value());
}

}  // namespace

#endif
