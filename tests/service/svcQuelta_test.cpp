#include "service/svcQuelta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include "common/funcoes.h"
#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"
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

TEST_F(ServicoTest, StoredDateTodayOrLaterRunsNothingAndReadsAboutOnceAMinute) {
    for (const char* gravada : {"10/03/2024", "11/03/2024", "01/01/2030"}) {
        SCOPED_TRACE(gravada);
        Configurar("08:05", gravada);
        motor.leituras = 0;
        IniciarEm(Em(10, 3, 8, 3));
        TicarAte(Em(10, 3, 8, 8));
        EXPECT_TRUE(motor.chamadas.empty());
        EXPECT_TRUE(erros.empty());
        // The start, the attempt of 08:05 and the read after it, and at most one a minute besides.
        EXPECT_GE(motor.leituras, 1 + 2 + 3);
        EXPECT_LE(motor.leituras, 1 + 2 + 5);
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

TEST_F(ServicoTest, FailedDayIsRetriedFromThatDayFiveMinutesLater) {
    Configurar("08:05", "07/03/2024");
    motor.falhas["09/03/2024"] = 1;
    IniciarEm(Em(10, 3, 8, 4, 30));
    TicarAte(Em(10, 3, 8, 5));

    try {
        servico.TimerTimer();
        FAIL() << "the failed run must reach the caller";
    } catch (const EDatabaseError& erro) {
        EXPECT_EQ(erro.Message(),
                  "Houve um problema ao gerar os arquivos QUELTA.\rconexão perdida\rEDatabaseError");
    }
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"08/03/2024", "09/03/2024"}));
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "08/03/2024");
    ASSERT_TRUE(servico.ProximaTentativa());
    EXPECT_EQ(FormatDateTime("hh:nn:ss", *servico.ProximaTentativa()), "08:10:00");
    EXPECT_EQ(servico.ProximaGeracao(), servico.ProximaTentativa());

    relogio.Avancar(kTique);
    TicarAte(Em(10, 3, 8, 10));
    EXPECT_EQ(motor.chamadas.size(), 2u);
    TicarAte(Em(10, 3, 8, 11));
    EXPECT_EQ(motor.Datas(),
              (std::vector<std::string>{"08/03/2024", "09/03/2024", "09/03/2024", "10/03/2024"}));
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "10/03/2024");
    EXPECT_FALSE(servico.ProximaTentativa());
    EXPECT_EQ(DateTimeToStr(*servico.ProximaGeracao()), "11/03/2024 08:05:00");
    EXPECT_TRUE(erros.empty());
}

// Attempts over a day and more with an engine that always fails (an unreachable database): one at the hour,
// then after 5, 15 and 30 minutes and every hour after that, through midnight and the next day's hour, each
// attempt one run (one history record) and one error; the first success ends the pauses.
TEST_F(ServicoTest, FailingEngineIsTriedAtTheHourThenAfterGrowingPausesUntilASuccess) {
    Configurar("08:05", "09/03/2024");
    motor.falhas["10/03/2024"] = 1'000;
    IniciarEm(Em(10, 3, 7, 0));
    TicarAte(Em(11, 3, 9, 0));

    std::vector<std::string> esperadas{"10 08:05", "10 08:10", "10 08:25", "10 08:55"};
    for (int hora = 9; hora <= 23; ++hora)
        esperadas.push_back("10 " + TFuncoes::ZerosEsquerda(IntToStr(hora), 2) + ":55");
    for (int hora = 0; hora <= 8; ++hora) esperadas.push_back("11 0" + IntToStr(hora) + ":55");
    std::vector<std::string> tentativas;
    for (const auto& chamada : motor.chamadas) {
        tentativas.push_back(FormatDateTime("dd hh:nn", chamada.dataIni));
        EXPECT_EQ(chamada.dataTexto, "10/03/2024");  // each catch-up stops at the failing day
    }
    EXPECT_EQ(tentativas, esperadas);
    EXPECT_EQ(erros.size(), esperadas.size());
    EXPECT_EQ(DateTimeToStr(*servico.ProximaTentativa()), "11/03/2024 09:55:00");

    motor.falhas.clear();  // the database answers again
    TicarAte(Em(12, 3, 8, 6));
    ASSERT_EQ(motor.chamadas.size(), esperadas.size() + 3);
    const auto ultima = [&](std::size_t n) { return motor.chamadas[motor.chamadas.size() - n]; };
    EXPECT_EQ(FormatDateTime("dd hh:nn", ultima(3).dataIni) + " " + ultima(3).dataTexto,
              "11 09:55 10/03/2024");
    EXPECT_EQ(FormatDateTime("dd hh:nn", ultima(2).dataIni) + " " + ultima(2).dataTexto,
              "11 09:55 11/03/2024");
    EXPECT_EQ(FormatDateTime("dd hh:nn", ultima(1).dataIni) + " " + ultima(1).dataTexto,
              "12 08:05 12/03/2024");
    EXPECT_EQ(erros.size(), esperadas.size());
}

// A pause ends when the settings file changes (edited, or a generation recorded by a manual run of the
// automatic mode) or the service is started again: the next tick attempts, and the pauses start over. The
// service's own runs recording their days change nothing.
TEST_F(ServicoTest, PauseEndsWhenTheSettingsChangeOrTheServiceStartsAgain) {
    struct Caso {
        const char* nome;
        std::function<void()> mudar;     // at 08:06:30, in the pause after the failure of 08:05
        std::vector<std::string> datas;  // of all the runs up to 08:09
    };
    const std::vector<Caso> casos = {
        {"outra empresa",
         [&] { motor.arquivo.CodEmpresa = "02"; },
         {"09/03/2024", "10/03/2024", "10/03/2024"}},
        {"geracao manual",
         [&] { motor.arquivo.DataUltimaGeracaoAutomatica = "10/03/2024"; },
         {"09/03/2024", "10/03/2024"}},
        {"reinicio", [&] { servico.ServiceStart(); }, {"09/03/2024", "10/03/2024", "10/03/2024"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        motor.chamadas.clear();
        Configurar("08:05", "08/03/2024");
        motor.falhas["10/03/2024"] = 2;  // the first attempt and the one after the pause fail
        IniciarEm(Em(10, 3, 8, 4, 30));
        TicarAte(Em(10, 3, 8, 6, 30));
        ASSERT_EQ(motor.Datas(), (std::vector<std::string>{"09/03/2024", "10/03/2024"}));
        caso.mudar();
        TicarAte(Em(10, 3, 8, 9));  // a change is seen within a minute; the pause would have lasted to 08:10
        EXPECT_EQ(motor.Datas(), caso.datas);
        if (caso.datas.size() == 2) {
            EXPECT_FALSE(servico.ProximaTentativa());  // nothing left to do today
        } else {
            ASSERT_TRUE(servico.ProximaTentativa());  // failed again: the first pause, 5 minutes
            EXPECT_EQ(FormatDateTime("hh:nn", *servico.ProximaTentativa()),
                      FormatDateTime("hh:nn", motor.chamadas.back().dataIni + 5 * kMinuto));
        }
        motor.falhas.clear();
        erros.clear();
    }
}

// A service started after the day's hour while the day's generation is missing (it was down at the hour, or
// is started again after a failure) attempts at its first tick; otherwise it waits for the hour.
TEST_F(ServicoTest, StartAfterTheHourWithTheDayMissingAttemptsAtOnce) {
    struct Caso {
        TDateTime inicio;
        const char* gravada;
        bool configurado;
        bool tenta;
    } casos[] = {
        // clang-format off
        {Em(10, 3, 12, 0), "09/03/2024", true, true},
        {Em(10, 3, 8, 5, 30), "09/03/2024", true, true},
        {Em(10, 3, 12, 0), "10/03/2024", true, false},
        {Em(10, 3, 8, 4, 59), "09/03/2024", true, false},
        {Em(10, 3, 12, 0), "09/03/2024", false, false},
        // clang-format on
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(DateTimeToStr(caso.inicio) + " " + caso.gravada);
        motor.chamadas.clear();
        Configurar("08:05", caso.gravada);
        motor.arquivo.Configurado = caso.configurado;
        IniciarEm(caso.inicio);
        servico.TimerTimer();
        EXPECT_EQ(motor.Datas(),
                  caso.tenta ? std::vector<std::string>{"10/03/2024"} : std::vector<std::string>{});
    }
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
        IniciarEm(Em(10, 3, 7, 0));
        relogio.Definir(Em(10, 3, 8, 5));
        TicarAte(Em(10, 3, 8, 6) - kTique / 2);  // the ticks of 08:05 only
        EXPECT_EQ(motor.chamadas.size(), caso.gera ? 1u : 0u);
        EXPECT_TRUE(erros.empty());
    }
}

TEST_F(ServicoTest, IncompleteSettingsNeverGenerateNorFail) {
    Configurar("08:05", "");
    motor.arquivo.Configurado = false;
    IniciarEm(Em(10, 3, 8, 4, 30));
    TicarAte(Em(10, 3, 8, 7));
    EXPECT_TRUE(motor.chamadas.empty());
    EXPECT_TRUE(erros.empty());
    EXPECT_FALSE(servico.ProximaTentativa());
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
