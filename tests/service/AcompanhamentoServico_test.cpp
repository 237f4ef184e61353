// The service as systemd sees it through the notify socket: the application, the engine wrapper and the
// progress sink wired as the Linux program wires them, a fake export engine, the fake clock, and the messages
// read from a socket of the test's own named in NOTIFY_SOCKET.
#include "service/AcompanhamentoServico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/DataHora.h"
#include "service/AplicacaoServico.h"
#include "service/MotorAcompanhado.h"
#include "service/MotorFalso.h"
#include "service/NotificacaoSystemd.h"
#include "service/ProgressoVigia.h"
#include "service/SocketNotificacao.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"

namespace {

using Mensagens = std::vector<std::string>;

constexpr double kSegundo = 1.0 / 86'400;
// WatchdogSec=4.2s: a keep-alive at most every 1.05 s, so a tick of 100 ms never lands on the limit.
constexpr double kPeriodoVigia = 4.2 * kSegundo;

class AcompanhamentoTest : public ::testing::Test {
  protected:
    SocketNotificacao systemd;
    PastaTemporaria pasta;
    RelogioFixo relogio{EncodeDateTime(2024, 3, 10, 8, 4, 59)};
    MotorFalso motor;
    RegistroFalso registro;
    TNotificacaoSystemd notificacao;
    TAcompanhamentoServico acompanhamento{[this](const std::string& v) { notificacao.Enviar(v); }, relogio,
                                          kPeriodoVigia};
    TProgressoVigia progresso{acompanhamento};
    TMotorAcompanhado motorAcompanhado{motor, acompanhamento};
    TGeradorArquivosQueltaServico servico{motorAcompanhado, relogio};
    TAplicacaoServico aplicacao{servico, registro, &acompanhamento};

    void SetUp() override { ASSERT_TRUE(notificacao.Carregada()); }

    // The program's loop: each wait lets 100 ms pass on the clock; the stop comes after `tiques` ticks.
    TAplicacaoServico::Esperar PararApos(int tiques) {
        return [this, tiques](int ms) mutable {
            relogio.Avancar(ms / 86'400'000.0);
            return tiques-- <= 0;
        };
    }

    Mensagens Estados() {
        Mensagens estados;
        for (const std::string& mensagem : systemd.Recebidas())
            if (mensagem.rfind("STATUS=", 0) == 0 || mensagem.rfind("READY=1", 0) == 0) estados.push_back(mensagem);
        return estados;
    }
};

TEST_F(AcompanhamentoTest, ReadyStatusWatchdogAndStoppingReachTheNotifySocket) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "08/03/2024", pasta.ComBarra());
    ASSERT_TRUE(aplicacao.Iniciar());
    aplicacao.Executar(PararApos(20));  // 08:04:59.1 to 08:05:01.0; the catch-up at 08:05:00.0
    EXPECT_EQ(systemd.Recebidas(), (Mensagens{
                                       "READY=1\nSTATUS=próxima geração: 10/03/2024 08:05",
                                       "WATCHDOG=1",  // 08:04:59.0
                                       "STATUS=gerando 09/03/2024…",
                                       "STATUS=gerando 10/03/2024…",
                                       "STATUS=próxima geração: 11/03/2024 08:05",
                                       "WATCHDOG=1",  // 08:05:00.1
                                       "STOPPING=1",
                                   }));
    EXPECT_TRUE(registro.erros.empty());
}

TEST_F(AcompanhamentoTest, ErrorsShowInTheStatusUntilARunEndsWell) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "08/03/2024", pasta.ComBarra());
    motor.falhas["09/03/2024"] = 1;
    ASSERT_TRUE(aplicacao.Iniciar());
    aplicacao.Executar(PararApos(3'020));  // to 08:10:01
    EXPECT_EQ(Estados(),
              (Mensagens{
                  "READY=1\nSTATUS=próxima geração: 10/03/2024 08:05",
                  "STATUS=gerando 09/03/2024…",
                  "STATUS=nova tentativa: 10/03/2024 08:10 — último erro: Houve um problema ao gerar "
                  "os arquivos QUELTA. / conexão perdida / EDatabaseError",
                  "STATUS=gerando 09/03/2024…",  // the retry after the pause
                  "STATUS=gerando 10/03/2024…",
                  "STATUS=próxima geração: 11/03/2024 08:05",
              }));

    // An hour that is not a time: no next generation, and its error at every tick (sent once).
    motor.arquivo.HoraGeracao = "25:00";
    TGeradorArquivosQueltaServico outro(motorAcompanhado, relogio);
    TAplicacaoServico outraAplicacao(outro, registro, &acompanhamento);
    ASSERT_TRUE(outraAplicacao.Iniciar());
    outraAplicacao.Tique();
    outraAplicacao.Tique();
    EXPECT_EQ(Estados(), (Mensagens{
                             "READY=1\nSTATUS=sem próxima geração: a hora de geração não é válida",
                             "STATUS=sem próxima geração: a hora de geração não é válida — último erro: '25:00' "
                             "is not a valid time",
                         }));
}

TEST_F(AcompanhamentoTest, FailedStartIsTheStatusAndNeverReady) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "08/03/2024", "");
    EXPECT_FALSE(aplicacao.Iniciar());
    EXPECT_EQ(systemd.Recebidas(), (Mensagens{"STATUS=falha ao iniciar: Unable to create directory"}));
}

// A long run that advances keeps the watchdog fed through the progress sink; a run stuck in one step (no
// progress, no loop) lets it starve, so systemd restarts the service; the loop feeds it again afterwards.
TEST_F(AcompanhamentoTest, WatchdogFollowsProgressAndStarvesWhenStuck) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "09/03/2024", pasta.ComBarra());
    ASSERT_TRUE(aplicacao.Iniciar());
    systemd.Recebidas();

    // Ten minutes of rows, one every 20 ms, with a new step every minute.
    double maiorIntervalo = 0, semVigia = 0;
    motor.durante = [&] {
        for (int linha = 1; linha <= 30'000; ++linha) {
            if (linha % 3'000 == 1) progresso.MostrarTexto("Gerando arquivo.");
            progresso.Avancar();
            progresso.Processar();
            relogio.Avancar(0.02 * kSegundo);
            semVigia += 0.02 * kSegundo;
            for (const std::string& mensagem : systemd.Recebidas())
                if (mensagem == "WATCHDOG=1") semVigia = 0;
            maiorIntervalo = std::max(maiorIntervalo, semVigia);
        }
    };
    aplicacao.Executar(PararApos(11));  // the run at 08:05:00.0
    ASSERT_EQ(motor.Datas(), Mensagens{"10/03/2024"});
    EXPECT_LT(maiorIntervalo, kPeriodoVigia) << maiorIntervalo / kSegundo << " s without a keep-alive";

    // Stuck: the step began, then ten minutes pass with no row.
    Mensagens duranteOTravamento;
    motor.durante = [&] {
        progresso.MostrarTexto("Criando lista de clientes. Aguarde...");
        systemd.Recebidas();
        for (int segundo = 0; segundo < 600; ++segundo) {
            relogio.Avancar(kSegundo);
            for (const std::string& mensagem : systemd.Recebidas()) duranteOTravamento.push_back(mensagem);
        }
        // Room for anything that would feed the watchdog behind the stuck step's back.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        for (const std::string& mensagem : systemd.Recebidas()) duranteOTravamento.push_back(mensagem);
    };
    relogio.Definir(EncodeDateTime(2024, 3, 11, 8, 4, 59, 950));
    systemd.Recebidas();
    aplicacao.Executar(PararApos(1));  // 08:05:00.050: the run
    EXPECT_EQ(motor.Datas(), (Mensagens{"10/03/2024", "11/03/2024"}));
    EXPECT_EQ(duranteOTravamento, Mensagens{});

    EXPECT_EQ(systemd.Recebidas(), (Mensagens{"STATUS=próxima geração: 12/03/2024 08:05", "STOPPING=1"}));
    aplicacao.Executar(PararApos(1));
    EXPECT_EQ(systemd.Recebidas(), (Mensagens{"WATCHDOG=1", "STOPPING=1"}));
}

// A run waiting for another's run lock lets the display catch up a few times a second and nothing else: that
// alone keeps the watchdog fed for as long as the wait lasts.
TEST_F(AcompanhamentoTest, WatchdogFedWhileTheRunWaitsForTheLock) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "09/03/2024", pasta.ComBarra());
    ASSERT_TRUE(aplicacao.Iniciar());
    systemd.Recebidas();

    double maiorIntervalo = 0, semVigia = 0;
    motor.durante = [&] {
        for (int volta = 0; volta < 6'000; ++volta) {  // ten minutes, a turn every 100 ms
            progresso.Processar();
            relogio.Avancar(0.1 * kSegundo);
            semVigia += 0.1 * kSegundo;
            for (const std::string& mensagem : systemd.Recebidas())
                if (mensagem == "WATCHDOG=1") semVigia = 0;
            maiorIntervalo = std::max(maiorIntervalo, semVigia);
        }
    };
    aplicacao.Executar(PararApos(11));  // the run at 08:05:00.0
    ASSERT_EQ(motor.Datas(), Mensagens{"10/03/2024"});
    EXPECT_LT(maiorIntervalo, kPeriodoVigia) << maiorIntervalo / kSegundo << " s without a keep-alive";
}

// The keep-alive follows the clock it is given: at most every quarter of the period, and at once when the
// clock is put back (a change of the system time must not starve the watchdog).
TEST(TAcompanhamentoServico, KeepAliveAtMostEveryQuarterPeriodAndAfterTheClockGoesBack) {
    RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 8, 0, 0));
    Mensagens enviadas;
    TAcompanhamentoServico acompanhamento([&](const std::string& v) { enviadas.push_back(v); }, relogio,
                                          60 * kSegundo);
    const auto vigias = [&] { return std::count(enviadas.begin(), enviadas.end(), "WATCHDOG=1"); };
    acompanhamento.Vigiar();
    EXPECT_EQ(vigias(), 1);
    relogio.Avancar(14.9 * kSegundo);
    acompanhamento.Vigiar();
    EXPECT_EQ(vigias(), 1);
    relogio.Avancar(0.2 * kSegundo);
    acompanhamento.Vigiar();
    EXPECT_EQ(vigias(), 2);
    relogio.Avancar(-3600 * kSegundo);
    acompanhamento.Vigiar();
    EXPECT_EQ(vigias(), 3);

    TAcompanhamentoServico semVigia([&](const std::string& v) { enviadas.push_back(v); }, relogio, 0);
    semVigia.Vigiar();
    EXPECT_EQ(vigias(), 3);
}

}  // namespace
