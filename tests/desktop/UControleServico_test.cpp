/*
 * Tests the systemd service controller against a fake systemctl. TSystemctlFalso's Executor
 * records each argument list as one line and answers from `saidas` by the command word, skipping a
 * leading "-H host" pair; a command with no entry gets "", and an entry holding an empty optional
 * stands for a systemctl that could not run. The data-driven cases map what the fake prints for
 * show, start, stop and is-active to the controller's boolean answers and check the exact command
 * lines. Two cases use a real shell script instead, which appends its arguments to a file: one
 * reached through a systemd configuration with a units folder, one through the QUELTA_SYSTEMCTL
 * environment variable.
 */
#include "desktop/UControleServico.h"

#include <QTest>
#include <filesystem>
#include <map>

#include "platform/UnidadeSystemd.h"
#include "support/PastaTemporaria.h"

namespace {

// systemctl as seen by the controller: canned outputs by command, a record of every call.
struct TSystemctlFalso {
    // Keyed by command word; an empty optional makes that command look as if systemctl could not
    // run.
    std::map<std::string, std::optional<std::string>> saidas;  // "start", "is-active", "show", ...
    std::vector<std::string> chamadas;

    TControleServicoSystemd::Executor Executor() {
        return [this](const std::vector<std::string>& argumentos) -> std::optional<std::string> {
            std::string linha;
            // Joins with single blanks, so {"-H", "loja01", "show", ...} is recorded as "-H loja01
            // show ...".
            for (const auto& argumento : argumentos) linha += (linha.empty() ? "" : " ") + argumento;
            chamadas.push_back(linha);
            // For a remote call the command word is the third argument, after "-H" and the host.
            std::size_t i = argumentos.size() > 1 && argumentos[0] == "-H" ? 2 : 0;
            const auto saida = saidas.find(argumentos[i]);
            // A command with no entry answers "", like a systemctl that ran and printed nothing.
            return saida == saidas.end() ? std::optional<std::string>("") : saida->second;
        };
    }
};

using Saida = std::optional<std::string>;

}  // namespace

// Registers the optional output so that QTest data columns can hold it.
Q_DECLARE_METATYPE(Saida)

class TesteControleServico : public QObject {
    Q_OBJECT

private slots:
    void instalado_data() {
        QTest::addColumn<Saida>("saida");
        QTest::addColumn<bool>("esperado");
        // Only the LoadState "loaded" counts as installed, and the newline systemctl prints after
        // it is accepted.
        QTest::newRow("carregada") << Saida("loaded\n") << true;
        QTest::newRow("desconhecida") << Saida("not-found\n") << false;
        QTest::newRow("com erro") << Saida("error\n") << false;
        // No output at all, meaning systemctl could not run, gives false.
        QTest::newRow("sem systemctl") << Saida() << false;
    }
    void instalado() {
        QFETCH(Saida, saida);
        QFETCH(bool, esperado);
        TSystemctlFalso systemctl;
        systemctl.saidas["show"] = saida;
        TControleServicoSystemd controle(systemctl.Executor());
        // The only call is a show of the LoadState value of the .service unit.
        QCOMPARE(controle.ServicoInstalado("", kNomeServico), esperado);
        QCOMPARE(systemctl.chamadas,
                 std::vector<std::string>{
                     "show --property=LoadState --value GeradorArquivosQueltaServico.service"});
    }

    void iniciar_data() {
        QTest::addColumn<Saida>("inicio");
        QTest::addColumn<Saida>("estado");
        QTest::addColumn<bool>("esperado");
        QTest::addColumn<int>("chamadas");
        // A start is followed by one is-active query, and only "active" counts as started;
        // "activating" does not.
        QTest::newRow("ativo") << Saida("") << Saida("active\n") << true << 2;
        QTest::newRow("falhou") << Saida("") << Saida("failed\n") << false << 2;
        QTest::newRow("ainda ativando") << Saida("") << Saida("activating\n") << false << 2;
        // When the start itself yields no output, the controller returns false without asking for
        // the state, so only one call is made.
        QTest::newRow("systemctl nao rodou") << Saida() << Saida("active\n") << false << 1;
    }
    void iniciar() {
        QFETCH(Saida, inicio);
        QFETCH(Saida, estado);
        QFETCH(bool, esperado);
        QFETCH(int, chamadas);
        TSystemctlFalso systemctl;
        systemctl.saidas["start"] = inicio;
        systemctl.saidas["is-active"] = estado;
        TControleServicoSystemd controle(systemctl.Executor());
        QCOMPARE(controle.IniciarServico("", kNomeServico), esperado);
        QCOMPARE(int(systemctl.chamadas.size()), chamadas);
        QCOMPARE(systemctl.chamadas[0], std::string("start GeradorArquivosQueltaServico.service"));
    }

    void parar_data() {
        QTest::addColumn<Saida>("estado");
        QTest::addColumn<bool>("esperado");
        // After the stop, "inactive" and "failed" count as stopped, while "active" and
        // "deactivating" do not.
        QTest::newRow("inativo") << Saida("inactive\n") << true;
        QTest::newRow("falhou ao parar") << Saida("failed\n") << true;
        QTest::newRow("ainda ativo") << Saida("active\n") << false;
        QTest::newRow("parando") << Saida("deactivating\n") << false;
    }
    void parar() {
        QFETCH(Saida, estado);
        QFETCH(bool, esperado);
        TSystemctlFalso systemctl;
        // "stop" has no entry, so the fake answers "" to it.
        systemctl.saidas["is-active"] = estado;
        TControleServicoSystemd controle(systemctl.Executor());
        QCOMPARE(controle.PararServico("", kNomeServico), esperado);
        // In every row the stop is followed by exactly one is-active query.
        QCOMPARE(systemctl.chamadas,
                 (std::vector<std::string>{"stop GeradorArquivosQueltaServico.service",
                                           "is-active GeradorArquivosQueltaServico.service"}));
    }

    void emExecucao_data() {
        QTest::addColumn<QString>("maquina");
        QTest::addColumn<Saida>("estado");
        QTest::addColumn<bool>("esperado");
        QTest::newRow("ativo") << "" << Saida("active\n") << true;
        QTest::newRow("inativo") << "" << Saida("inactive\n") << false;
        QTest::newRow("recarregando") << "" << Saida("reloading\n") << false;
        QTest::newRow("desconhecido") << "" << Saida("unknown\n") << false;
        QTest::newRow("sem systemctl") << "" << Saida() << false;
        // For another machine the line begins with "-H loja01 ", as `remoto` builds it below.
        QTest::newRow("outra maquina") << "loja01" << Saida("active\n") << true;
    }
    void emExecucao() {
        QFETCH(QString, maquina);
        QFETCH(Saida, estado);
        QFETCH(bool, esperado);
        TSystemctlFalso systemctl;
        systemctl.saidas["is-active"] = estado;
        TControleServicoSystemd controle(systemctl.Executor());
        QCOMPARE(controle.ServicoEmExecucao(maquina.toStdString(), kNomeServico), esperado);
        const std::string remoto = maquina.isEmpty() ? "" : "-H " + maquina.toStdString() + " ";
        QCOMPARE(systemctl.chamadas,
                 std::vector<std::string>{remoto + "is-active GeradorArquivosQueltaServico.service"});
    }

    // The window's save of a new export folder: the unit /INSTALL wrote gets the folder through the same
    // code, and systemd reloads; without the unit the reason comes back instead.
    void pastaNovaReescreveOsCaminhosGravaveis() {
        // The temporary folder holds a units subfolder and a systemctl script that appends the
        // arguments of each call to chamadas.txt; the configuration's systemctl, not the fake
        // executor, takes the calls checked at the end.
        PastaTemporaria pasta;
        std::filesystem::create_directories(pasta / "unidades");
        const auto script = pasta.Escrever(
            "systemctl", "#!/bin/sh\necho \"$*\" >> '" + (pasta / "chamadas.txt").string() + "'\n");
        // The script needs execute permission to run; owner_all gives the owner read, write and
        // execute.
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        TConfiguracaoSystemd configuracao;
        configuracao.pastaUnidades = pasta / "unidades";
        configuracao.systemctl = script.string();
        TSystemctlFalso systemctl;
        TControleServicoSystemd controle(systemctl.Executor(), configuracao);
        // Before any unit exists the update returns the reason as text instead of "".
        QCOMPARE(controle.AtualizarPastaArquivos(pasta.ComBarra()),
                 std::string("O serviço GeradorArquivosQueltaServico não está instalado."));

        TDescricaoUnidade descricao;
        descricao.programa = "/opt/quelta/GeradorArquivosQuelta_Servico";
        descricao.usuario = "root";
        // Writes the unit for the old folder; its text is kept to show that the later update
        // leaves the unit itself untouched.
        InstalarServico(configuracao, descricao, pasta.ComBarra() + "antiga/");
        const std::string unidade = PastaTemporaria::Ler(configuracao.Unidade());

        // "" means success. The new folder goes into the complement file, whose ReadWritePaths
        // line has the "-" prefix and the path without its trailing slash, and the folder gets
        // created.
        QCOMPARE(controle.AtualizarPastaArquivos(pasta.ComBarra() + "nova/"), std::string());
        QCOMPARE(PastaTemporaria::Ler(configuracao.ComplementoPastaArquivos()),
                 TextoPastaArquivos(pasta.ComBarra() + "nova/"));
        QVERIFY(PastaTemporaria::Ler(configuracao.ComplementoPastaArquivos())
                    .find("\nReadWritePaths=-" + (pasta / "nova").string() + "\n") != std::string::npos);
        QVERIFY(std::filesystem::is_directory(pasta / "nova"));
        QCOMPARE(PastaTemporaria::Ler(configuracao.Unidade()), unidade);
        // The install ran daemon-reload and enable; the update ran one more daemon-reload.
        QCOMPARE(PastaTemporaria::Ler(pasta / "chamadas.txt"),
                 std::string("daemon-reload\nenable GeradorArquivosQueltaServico.service\ndaemon-reload\n"));
    }

    // The controller of the program runs the systemctl QUELTA_SYSTEMCTL names for start, stop and the state
    // queries, as it does for the folder update.
    void systemctlDoAmbiente() {
#ifdef _WIN32
        QSKIP("systemd is Linux's");
#else
        PastaTemporaria pasta;
        const auto chamadas = pasta / "chamadas.txt";
        // The script also prints "loaded" for show and "active" for is-active, so the controller
        // sees an installed, running service.
        const auto script = pasta.Escrever("systemctl-teste", "#!/bin/sh\necho \"$*\" >> '" + chamadas.string() +
                                                                  "'\ncase \"$1\" in\n  show) echo loaded ;;\n"
                                                                  "  is-active) echo active ;;\nesac\n");
        std::filesystem::permissions(script, std::filesystem::perms::owner_all);
        // The earlier value, and whether the variable was set at all, are saved so it can be
        // restored right after construction. The calls below still reach the script, so the
        // controller takes the path when it is constructed.
        const QByteArray antes = qgetenv("QUELTA_SYSTEMCTL");
        const bool definida = qEnvironmentVariableIsSet("QUELTA_SYSTEMCTL");
        qputenv("QUELTA_SYSTEMCTL", QByteArray::fromStdString(script.string()));
        TControleServicoSystemd controle;
        if (definida)
            qputenv("QUELTA_SYSTEMCTL", antes);
        else
            qunsetenv("QUELTA_SYSTEMCTL");

        QVERIFY(controle.ServicoInstalado("", kNomeServico));
        QVERIFY(controle.IniciarServico("", kNomeServico));
        QVERIFY(controle.ServicoEmExecucao("", kNomeServico));
        // The stop counts as failed, because the script still prints "active" when is-active
        // follows.
        QVERIFY(!controle.PararServico("", kNomeServico));  // still "active" after the stop
        const std::string unidade = " GeradorArquivosQueltaServico.service\n";
        // IniciarServico and ServicoEmExecucao each add an is-active query, which is why two
        // follow "start".
        QCOMPARE(PastaTemporaria::Ler(chamadas), "show --property=LoadState --value" + unidade + "start" + unidade +
                                                     "is-active" + unidade + "is-active" + unidade + "stop" +
                                                     unidade + "is-active" + unidade);
#endif
    }

    void outraMaquina() {
        TSystemctlFalso systemctl;
        // "loaded" without a newline also counts as installed.
        systemctl.saidas["show"] = Saida("loaded");
        TControleServicoSystemd controle(systemctl.Executor());
        QVERIFY(controle.ServicoInstalado("loja01", kNomeServico));
        QCOMPARE(
            systemctl.chamadas[0],
            std::string("-H loja01 show --property=LoadState --value GeradorArquivosQueltaServico.service"));
    }
};

// Creates no Qt application object; none of these cases needs one.
QTEST_APPLESS_MAIN(TesteControleServico)
#include "UControleServico_test.moc"
