#include "service/svcQuelta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "service/MotorFalso.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"

namespace {

constexpr double kTique = 100.0 / 86'400'000;  // the timer's 100 ms
constexpr double kMinuto = 1.0 / 1440;

TDateTime Em(int dia, int mes, int hora, int minuto, int segundo = 0) {
    return EncodeDateTime(2024, mes, dia, hora, minuto, segundo);
}

class ServicoTest : public ::testing::Test {
  protected:
    PastaTemporaria pasta;
    RelogioFixo relogio{Em(10, 3, 7, 0)};
    MotorFalso motor;
    TGeradorArquivosQueltaServico servico{motor, relogio};
    std::vector<std::string> erros;  // what the ticks raised

    void Configurar(const std::string& hora, const std::string& ultimaGeracao) {
        motor.arquivo = ConfiguracaoCompleta(hora, ultimaGeracao, pasta.ComBarra() + "saida/");
    }

    void IniciarEm(TDateTime agora) {
        relogio.Definir(agora);
        servico.ServiceStart();
        ASSERT_TRUE(servico.Timer.Enabled);
    }

    // Ticks every 100 ms from the clock's time up to `fim`, as the program's loop does: a tick that takes
    // time (a run moving the clock) delays the next one. What a tick raises is collected in `erros`.
    void TicarAte(TDateTime fim) {
        while (relogio.Agora() < fim) {
            try {
                servico.TimerTimer();
            } catch (const Exception& erro) {
                erros.push_back(erro.Message());
            }
            relogio.Avancar(kTique);
        }
    }
};

TEST_F(ServicoTest, StoredDateTodayOrLaterRunsNothingAndReadsOnlyInTheMinute) {
    for (const char* gravada : {"10/03/2024", "11/03/2024", "01/01/2030"}) {
        SCOPED_TRACE(gravada);
        Configurar("08:05", gravada);
        motor.leituras = 0;
        IniciarEm(Em(10, 3, 8, 3));
        TicarAte(Em(10, 3, 8, 8));
        EXPECT_TRUE(motor.chamadas.empty());
        EXPECT_TRUE(erros.empty());
        EXPECT_EQ(motor.leituras, 1 + 600);  // the start, then every tick of 08:05
        EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, gravada);
    }
}

TEST_F(ServicoTest, TwoDaysBackRunsYesterdayThenTodayOnceAndTomorrowOnItsOwn) {
    Configurar("08:05", "08/03/2024");
    IniciarEm(Em(10, 3, 8, 4, 30));
    motor.arquivo.CodEmpresa = "07";  // saved by the window after the start: the catch-up reads it again
    TicarAte(Em(10, 3, 8, 7));

    ASSERT_EQ(motor.Datas(), (std::vector<std::string>{"09/03/2024", "10/03/2024"}));
    for (const auto& chamada : motor.chamadas) {
        EXPECT_FALSE(chamada.manual);
        EXPECT_EQ(DateTimeToStr(chamada.dataIni), "10/03/2024 08:05:00");
        EXPECT_EQ(DateTimeToStr(chamada.dataFim), "10/03/2024 08:05:00");
        EXPECT_EQ(chamada.config.CodEmpresa, "07");
        EXPECT_EQ(chamada.config.CaminhoArquivos, pasta.ComBarra() + "saida/");
    }
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "10/03/2024");

    relogio.Definir(Em(11, 3, 8, 4, 30));
    TicarAte(Em(11, 3, 8, 7));
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"09/03/2024", "10/03/2024", "11/03/2024"}));
    EXPECT_TRUE(erros.empty());
}

TEST_F(ServicoTest, WeekStoppedCatchesUpSevenDaysInOneTickOldestFirst) {
    Configurar("08:05", "03/03/2024");
    IniciarEm(Em(10, 3, 7, 0));
    TicarAte(Em(10, 3, 8, 5) - kTique / 2);
    EXPECT_TRUE(motor.chamadas.empty());

    servico.TimerTimer();
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"04/03/2024", "05/03/2024", "06/03/2024", "07/03/2024",
                                                       "08/03/2024", "09/03/2024", "10/03/2024"}));
    TicarAte(Em(10, 3, 8, 7));
    EXPECT_EQ(motor.chamadas.size(), 7u);
    EXPECT_TRUE(erros.empty());
}

TEST_F(ServicoTest, RunAt2359EndingAfterMidnightLeavesTheNextDayToItsOwnMinute) {
    Configurar("23:59", "09/03/2024");
    motor.durante = [this] { relogio.Avancar(2 * kMinuto); };  // each run ends two minutes later
    IniciarEm(Em(10, 3, 23, 58, 50));
    TicarAte(Em(11, 3, 0, 10));
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"10/03/2024"}));
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "10/03/2024");

    relogio.Definir(Em(11, 3, 23, 58, 50));
    TicarAte(Em(12, 3, 0, 10));
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"10/03/2024", "11/03/2024"}));
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "11/03/2024");
    EXPECT_TRUE(erros.empty());
}

TEST_F(ServicoTest, CatchUpRunningPastMidnightKeepsItsDaysAndTakesTheTimeAgainForEachRun) {
    Configurar("23:59", "07/03/2024");
    motor.durante = [this] { relogio.Avancar(60 * kMinuto); };  // each run takes an hour
    IniciarEm(Em(10, 3, 23, 59));
    servico.TimerTimer();

    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"08/03/2024", "09/03/2024", "10/03/2024"}));
    ASSERT_EQ(motor.chamadas.size(), 3u);
    EXPECT_EQ(DateTimeToStr(motor.chamadas[0].dataIni), "10/03/2024 23:59:00");
    EXPECT_EQ(DateTimeToStr(motor.chamadas[1].dataIni), "11/03/2024 00:59:00");
    EXPECT_EQ(DateTimeToStr(motor.chamadas[2].dataFim), "11/03/2024 01:59:00");
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "10/03/2024");
}

TEST_F(ServicoTest, FailedDayIsRetriedFromThatDayAtTheNextTick) {
    Configurar("08:05", "07/03/2024");
    motor.falhas["09/03/2024"] = 1;
    IniciarEm(Em(10, 3, 8, 5));

    try {
        servico.TimerTimer();
        FAIL() << "the failed run must reach the caller";
    } catch (const EDatabaseError& erro) {
        EXPECT_EQ(erro.Message(),
                  "Houve um problema ao gerar os arquivos QUELTA.\rconexão perdida\rEDatabaseError");
    }
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"08/03/2024", "09/03/2024"}));
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "08/03/2024");

    relogio.Avancar(kTique);
    TicarAte(Em(10, 3, 8, 7));
    EXPECT_EQ(motor.Datas(),
              (std::vector<std::string>{"08/03/2024", "09/03/2024", "09/03/2024", "10/03/2024"}));
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "10/03/2024");
    EXPECT_TRUE(erros.empty());
}

// The run's message already ends with its class name, often twice (the file's layer and the run's each
// append it): the service's error ends with it once.
TEST_F(ServicoTest, FailedAttemptEndsWithTheClassNameOnce) {
    struct Caso {
        std::function<void()> falhar;
        const char* mensagem;
    } casos[] = {
        {[] {
             throw EDatabaseError(
                 "Houve um problema ao gerar os arquivos QUELTA.\rHouve um problema ao gerar o "
                 "arquivo de vendas.\rsem conexão\rEDatabaseError\rEDatabaseError");
         },
         "Houve um problema ao gerar os arquivos QUELTA.\rHouve um problema ao gerar o arquivo de "
         "vendas.\rsem conexão\rEDatabaseError"},
        {[] { throw Exception("Houve um problema ao gerar os arquivos QUELTA.\rbad_alloc\rException"); },
         "Houve um problema ao gerar os arquivos QUELTA.\rbad_alloc\rException"},
        {[] { throw std::runtime_error("falhou"); }, "falhou\rException"},
        {[] { throw EInOutError("disco cheio"); }, "disco cheio\rEInOutError"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensagem);
        Configurar("08:05", "09/03/2024");
        motor.durante = caso.falhar;
        IniciarEm(Em(10, 3, 8, 5));
        try {
            servico.TimerTimer();
            FAIL() << "the tick must raise";
        } catch (const Exception& erro) {
            EXPECT_EQ(erro.Message(), caso.mensagem);
        }
    }
}

TEST_F(ServicoTest, HourIsComparedAsTimeOfDay) {
    // clang-format off
    struct Caso { const char* hora; bool gera; } casos[] = {
        {"8:5", true}, {"08:05", true}, {"8:05:00", true}, {" 08:05 ", true},
        {"08:06", false}, {"08:05:30", false}, {"20:05", false}, {"08:04", false},
    };
    // clang-format on
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.hora);
        motor.chamadas.clear();
        Configurar(caso.hora, "09/03/2024");
        IniciarEm(Em(10, 3, 8, 5));
        TicarAte(Em(10, 3, 8, 6) - kTique / 2);  // the ticks of 08:05 only
        EXPECT_EQ(motor.chamadas.size(), caso.gera ? 1u : 0u);
        EXPECT_TRUE(erros.empty());
    }
}

TEST_F(ServicoTest, IncompleteSettingsNeverGenerateAndSayNothing) {
    Configurar("08:05", "");
    motor.arquivo.Configurado = false;
    motor.leituras = 0;
    IniciarEm(Em(10, 3, 8, 4, 30));
    TicarAte(Em(10, 3, 8, 7));
    EXPECT_TRUE(motor.chamadas.empty());
    EXPECT_TRUE(erros.empty());
    EXPECT_EQ(motor.leituras, 1 + 600);
}

TEST_F(ServicoTest, StartWithoutOutputFolderFailsWithInOutError) {
    TConfig semPasta = ConfiguracaoCompleta("08:05", "09/03/2024", "");
    for (const TConfig& arquivo : {semPasta, TConfig{}}) {  // TConfig{}: no settings file at all
        motor.arquivo = arquivo;
        try {
            servico.ServiceStart();
            FAIL() << "the start must fail";
        } catch (const EInOutError& erro) {
            EXPECT_STREQ(erro.what(), "Unable to create directory");
        }
        EXPECT_FALSE(servico.Timer.Enabled);
    }
}

TEST_F(ServicoTest, StartCreatesTheOutputFolderOrLeavesAnImpossibleOneToTheRun) {
    Configurar("08:05", "09/03/2024");
    motor.arquivo.CaminhoArquivos = pasta.ComBarra() + "a/b/c/";
    IniciarEm(Em(10, 3, 7, 0));
    EXPECT_TRUE(std::filesystem::is_directory(pasta / "a/b/c"));

    TGeradorArquivosQueltaServico outro(motor, relogio);
    motor.arquivo.CaminhoArquivos = pasta.Escrever("arquivo", "x").string() + "/saida/";
    EXPECT_NO_THROW(outro.ServiceStart());
    EXPECT_TRUE(outro.Timer.Enabled);
}

TEST_F(ServicoTest, InvalidHourRaisesAtEveryTickWithoutReadingTheSettings) {
    for (const char* hora : {"", "25:00", "08:60", "8h05", "08:05:00:00", "abc"}) {
        SCOPED_TRACE(hora);
        Configurar(hora, "09/03/2024");
        IniciarEm(Em(10, 3, 8, 5));
        motor.leituras = 0;
        for (TDateTime agora : {Em(10, 3, 8, 5), Em(10, 3, 12, 0)}) {
            relogio.Definir(agora);
            try {
                servico.TimerTimer();
                FAIL() << "the tick must raise";
            } catch (const EConvertError& erro) {
                EXPECT_EQ(erro.Message(), "'" + std::string(hora) + "' is not a valid time");
            }
        }
        EXPECT_EQ(motor.leituras, 0);
        EXPECT_TRUE(motor.chamadas.empty());
    }
}

TEST_F(ServicoTest, InvalidStoredDateFailsTheCatchUpWithItsClassName) {
    for (const char* gravada : {"", "32/03/2024"}) {
        SCOPED_TRACE(gravada);
        Configurar("08:05", gravada);
        IniciarEm(Em(10, 3, 8, 5));
        try {
            servico.TimerTimer();
            FAIL() << "the tick must raise";
        } catch (const EConvertError& erro) {
            EXPECT_EQ(erro.Message(), "'" + std::string(gravada) + "' is not a valid date\rEConvertError");
        }
        EXPECT_TRUE(motor.chamadas.empty());
    }
}

TEST_F(ServicoTest, NewHourTakesEffectAfterTheOldMinuteHasReadIt) {
    Configurar("08:05", "09/03/2024");
    IniciarEm(Em(10, 3, 7, 0));
    motor.arquivo.HoraGeracao = "09:00";  // saved by the window while the service runs

    relogio.Definir(Em(10, 3, 8, 59, 30));
    TicarAte(Em(10, 3, 9, 1));
    EXPECT_TRUE(motor.chamadas.empty());

    relogio.Definir(Em(11, 3, 8, 4, 30));
    TicarAte(Em(11, 3, 8, 6));
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"10/03/2024", "11/03/2024"}));
    EXPECT_EQ(servico.ConfigAtual().HoraGeracao, "09:00");

    relogio.Definir(Em(12, 3, 8, 59, 30));
    TicarAte(Em(12, 3, 9, 1));
    EXPECT_EQ(motor.Datas().back(), "12/03/2024");
    EXPECT_TRUE(erros.empty());
}

}  // namespace
