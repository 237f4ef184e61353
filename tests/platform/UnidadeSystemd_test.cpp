#ifndef _WIN32

#include "platform/UnidadeSystemd.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "platform/Excecoes.h"
#include "support/PastaTemporaria.h"

namespace {

// A unit folder and a systemctl script in a temporary folder; the script appends its arguments, one call a
// line, to chamadas.txt and ends with `saida`.
class SystemdFalso {
  public:
    explicit SystemdFalso(int saida = 0) {
        std::filesystem::create_directory(pasta / "unidades");
        const auto script =
            pasta.Escrever("systemctl", "#!/bin/sh\necho \"$*\" >> '" + (pasta / "chamadas.txt").string() +
                                            "'\nexit " + std::to_string(saida) + "\n");
        chmod(script.c_str(), 0755);
        configuracao.pastaUnidades = pasta / "unidades";
        configuracao.systemctl = script.string();
    }
    std::string Chamadas() const { return PastaTemporaria::Ler(pasta / "chamadas.txt"); }
    std::filesystem::path Unidade() const { return configuracao.pastaUnidades / kNomeUnidade; }

    PastaTemporaria pasta;
    TConfiguracaoSystemd configuracao;
};

TEST(UnidadeSystemd, InstallWritesTheUnitThenReloadsAndEnables) {
    SystemdFalso systemd;
    InstalarServico(systemd.configuracao, "/opt/quelta/GeradorArquivosQuelta_Servico");
    EXPECT_EQ(PastaTemporaria::Ler(systemd.Unidade()),
              "[Unit]\n"
              "Description=Gerador Arquivos Quelta\n"
              "\n"
              "[Service]\n"
              "Type=simple\n"
              "ExecStart=/opt/quelta/GeradorArquivosQuelta_Servico\n"
              "WorkingDirectory=/opt/quelta\n"
              "Restart=on-failure\n"
              "\n"
              "[Install]\n"
              "WantedBy=multi-user.target\n");
    EXPECT_EQ(systemd.Chamadas(), "daemon-reload\nenable GeradorArquivosQueltaServico.service\n");
}

TEST(UnidadeSystemd, PathsThatSystemdWouldInterpretAreEscaped) {
    // clang-format off
    struct Caso { const char* programa; const char* execStart; const char* pastaTrabalho; } casos[] = {
        {"/opt/a b/prog", "ExecStart=\"/opt/a b/prog\"", "WorkingDirectory=/opt/a b"},
        {"/opt/100%/prog", "ExecStart=/opt/100%%/prog", "WorkingDirectory=/opt/100%%"},
        {"/opt/$HOME/prog", "ExecStart=\"/opt/$$HOME/prog\"", "WorkingDirectory=/opt/$HOME"},
        {"/opt/a\"b\\c/prog", "ExecStart=\"/opt/a\\\"b\\\\c/prog\"", "WorkingDirectory=/opt/a\"b\\c"},
    };
    // clang-format on
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.programa);
        const std::string unidade = TextoUnidade(caso.programa);
        EXPECT_NE(unidade.find(std::string("\n") + caso.execStart + "\n"), std::string::npos) << unidade;
        EXPECT_NE(unidade.find(std::string("\n") + caso.pastaTrabalho + "\n"), std::string::npos) << unidade;
    }
    EXPECT_THROW(TextoUnidade("/opt/a\nExecStartPre=/bin/false/prog"), Exception);
}

TEST(UnidadeSystemd, UninstallDisablesRemovesAndReloadsOnlyWhenInstalled) {
    SystemdFalso systemd;
    InstalarServico(systemd.configuracao, "/opt/quelta/GeradorArquivosQuelta_Servico");
    DesinstalarServico(systemd.configuracao);
    EXPECT_FALSE(std::filesystem::exists(systemd.Unidade()));
    EXPECT_EQ(systemd.Chamadas(),
              "daemon-reload\nenable GeradorArquivosQueltaServico.service\n"
              "disable GeradorArquivosQueltaServico.service\ndaemon-reload\n");

    try {
        DesinstalarServico(systemd.configuracao);
        FAIL() << "removing a service that is not installed must fail";
    } catch (const Exception& erro) {
        EXPECT_EQ(erro.Message(), "O serviço GeradorArquivosQueltaServico não está instalado.");
    }
    EXPECT_EQ(systemd.Chamadas(),
              "daemon-reload\nenable GeradorArquivosQueltaServico.service\n"
              "disable GeradorArquivosQueltaServico.service\ndaemon-reload\n");
}

TEST(UnidadeSystemd, FailingOrMissingSystemctlIsReported) {
    SystemdFalso systemd(3);
    try {
        InstalarServico(systemd.configuracao, "/opt/quelta/prog");
        FAIL() << "a failing systemctl must fail the installation";
    } catch (const Exception& erro) {
        EXPECT_EQ(erro.Message(),
                  "Falha ao executar \"" + systemd.configuracao.systemctl + " daemon-reload\" (código 3).");
    }
    EXPECT_EQ(systemd.Chamadas(), "daemon-reload\n");  // nothing is enabled after a failed reload

    systemd.configuracao.systemctl = (systemd.pasta / "nao-existe").string();
    try {
        DesinstalarServico(systemd.configuracao);
        FAIL() << "a missing systemctl must fail the removal";
    } catch (const Exception& erro) {
        EXPECT_EQ(erro.Message().rfind("Não foi possível executar \"" + systemd.configuracao.systemctl, 0),
                  0u)
            << erro.Message();
    }
    EXPECT_TRUE(std::filesystem::exists(systemd.Unidade()));  // a failed disable keeps the unit
}

TEST(UnidadeSystemd, EnvironmentOverridesFolderAndCommand) {
    unsetenv("QUELTA_PASTA_SYSTEMD");
    unsetenv("QUELTA_SYSTEMCTL");
    TConfiguracaoSystemd padrao = TConfiguracaoSystemd::DoAmbiente();
    EXPECT_EQ(padrao.pastaUnidades, "/etc/systemd/system");
    EXPECT_EQ(padrao.systemctl, "systemctl");

    setenv("QUELTA_PASTA_SYSTEMD", "/tmp/unidades", 1);
    setenv("QUELTA_SYSTEMCTL", "/tmp/systemctl-falso", 1);
    TConfiguracaoSystemd trocada = TConfiguracaoSystemd::DoAmbiente();
    unsetenv("QUELTA_PASTA_SYSTEMD");
    unsetenv("QUELTA_SYSTEMCTL");
    EXPECT_EQ(trocada.pastaUnidades, "/tmp/unidades");
    EXPECT_EQ(trocada.systemctl, "/tmp/systemctl-falso");
}

}  // namespace

#endif
