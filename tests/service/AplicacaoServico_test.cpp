#include "service/AplicacaoServico.h"

#include <gtest/gtest.h>

#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "service/MotorFalso.h"
#include "service/RegistroSemRepeticao.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"

namespace {

class AplicacaoTest : public ::testing::Test {
  protected:
    PastaTemporaria pasta;
    RelogioFixo relogio{EncodeDateTime(2024, 3, 10, 8, 5, 0)};
    MotorFalso motor;
    RegistroFalso registro;
    TGeradorArquivosQueltaServico servico{motor, relogio};
    TAplicacaoServico aplicacao{servico, registro};

    // A wait that lets `tiques` ticks happen, then asks for the stop; records the intervals it was asked for.
    std::vector<int> intervalos;
    TAplicacaoServico::Esperar PararApos(int tiques) {
        intervalos.clear();
        return [this, tiques](int ms) {
            intervalos.push_back(ms);
            relogio.Avancar(ms / 86'400'000.0);
            return static_cast<int>(intervalos.size()) > tiques;
        };
    }
};

TEST_F(AplicacaoTest, FailedStartIsLoggedAndNothingTicks) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "08/03/2024", "");
    EXPECT_FALSE(aplicacao.Iniciar());
    EXPECT_EQ(registro.erros, (std::vector<std::string>{"Unable to create directory"}));

    motor.leituras = 0;
    aplicacao.Executar(PararApos(3));
    EXPECT_EQ(motor.leituras, 0);
    EXPECT_TRUE(motor.chamadas.empty());
}

TEST_F(AplicacaoTest, EveryTickWithAnInvalidHourIsLoggedAndTheTicksGoOn) {
    motor.arquivo = ConfiguracaoCompleta("25:00", "08/03/2024", pasta.ComBarra());
    ASSERT_TRUE(aplicacao.Iniciar());
    aplicacao.Executar(PararApos(5));
    EXPECT_EQ(intervalos, (std::vector<int>(6, 100)));
    EXPECT_EQ(registro.erros, (std::vector<std::string>(5, "'25:00' is not a valid time")));
}

TEST_F(AplicacaoTest, FailedRunLeavesOneLogEntryWithItsRetryAndTheRetryCompletesTheDay) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "08/03/2024", pasta.ComBarra());
    motor.falhas["09/03/2024"] = 1;
    ASSERT_TRUE(aplicacao.Iniciar());
    aplicacao.Executar(PararApos(3'010));  // to 08:10:01
    EXPECT_EQ(registro.erros,
              (std::vector<std::string>{"Houve um problema ao gerar os arquivos QUELTA.\rconexão perdida\r"
                                        "EDatabaseError\rNova tentativa em 10/03/2024 08:10."}));
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"09/03/2024", "09/03/2024", "10/03/2024"}));
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "10/03/2024");
}

// Through the filter of repeated errors, as the programs log: the same failure at every attempt is still one
// line per attempt, each with the moment of the next.
TEST_F(AplicacaoTest, EveryAttemptOfAFailingEngineIsOneLogLine) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "09/03/2024", pasta.ComBarra());
    motor.falhas["10/03/2024"] = 1'000;
    TRegistroSemRepeticao semRepeticao(registro, relogio);
    TAplicacaoServico filtrada(servico, semRepeticao);
    ASSERT_TRUE(filtrada.Iniciar());
    filtrada.Executar(PararApos(3 * 36'000));  // to 11:05
    const std::string erro =
        "Houve um problema ao gerar os arquivos QUELTA.\rconexão perdida\rEDatabaseError";
    EXPECT_EQ(registro.erros, (std::vector<std::string>{
                                  erro + "\rNova tentativa em 10/03/2024 08:10.",
                                  erro + "\rNova tentativa em 10/03/2024 08:25.",
                                  erro + "\rNova tentativa em 10/03/2024 08:55.",
                                  erro + "\rNova tentativa em 10/03/2024 09:55.",
                                  erro + "\rNova tentativa em 10/03/2024 10:55.",
                                  erro + "\rNova tentativa em 10/03/2024 11:55.",
                              }));
    EXPECT_EQ(motor.chamadas.size(), registro.erros.size());
}

// Settings that leave the service idle are said once, at the first tick, and again after each change of the
// file while they stay incomplete; complete ones say nothing.
TEST_F(AplicacaoTest, IncompleteSettingsAreWarnedAtStartAndAfterEachChange) {
    const auto Arquivo = [&](const std::string& codEmpresa, const std::string& cnpj) {
        motor.arquivo = ConfiguracaoCompleta("07:00", "09/03/2024", pasta.ComBarra());
        motor.arquivo.CodEmpresa = codEmpresa;
        motor.arquivo.CnpjFilial = cnpj;
        motor.arquivo.Configurado = ChavesFaltantes(motor.arquivo).empty();
    };
    const std::string falta = "Faça a configuração dos arquivos da Quelta. Falta";
    Arquivo("", "");
    ASSERT_TRUE(aplicacao.Iniciar());
    aplicacao.Executar(PararApos(1'200));  // two minutes
    EXPECT_EQ(registro.avisos,
              (std::vector<std::string>{falta + "m em ConfigQuelta.ini: CODEMPRESA, CNPJFILIAL."}));

    Arquivo("01", "");
    aplicacao.Executar(PararApos(1'200));
    Arquivo("01", "11.111.111/0001-11");
    aplicacao.Executar(PararApos(1'200));
    EXPECT_EQ(registro.avisos, (std::vector<std::string>{
                                   falta + "m em ConfigQuelta.ini: CODEMPRESA, CNPJFILIAL.",
                                   falta + " em ConfigQuelta.ini: CNPJFILIAL.",
                               }));
    EXPECT_TRUE(registro.erros.empty());
}

// A run that the service's stop cancelled is no failure: nothing is logged, and the day stays to be made.
TEST_F(AplicacaoTest, RunCancelledByTheStopIsNotLogged) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "09/03/2024", pasta.ComBarra());
    motor.durante = [] { throw ECancelado(); };
    ASSERT_TRUE(aplicacao.Iniciar());
    aplicacao.Tique();
    EXPECT_EQ(motor.Datas(), (std::vector<std::string>{"10/03/2024"}));
    EXPECT_TRUE(registro.erros.empty());
    EXPECT_EQ(motor.arquivo.DataUltimaGeracaoAutomatica, "09/03/2024");
}

TEST_F(AplicacaoTest, StopBeforeTheFirstIntervalEndsWithoutATick) {
    motor.arquivo = ConfiguracaoCompleta("08:05", "08/03/2024", pasta.ComBarra());
    ASSERT_TRUE(aplicacao.Iniciar());
    aplicacao.Executar(PararApos(0));
    EXPECT_TRUE(motor.chamadas.empty());
    EXPECT_TRUE(registro.erros.empty());
}

}  // namespace

// The client library is named once as information; a client that does not load is a warning (the service goes
// on waiting), not an error that would stop it.
TEST(ClienteFirebirdServico, NamedAsInformationOrWarnedAbout) {
    RegistroFalso registro;
    RegistrarClienteFirebird(registro, [] { return std::string("C:\\Quelta\\fbclient.dll (WI-V3.0.11)"); });
    RegistrarClienteFirebird(registro, []() -> std::string { throw EDatabaseError("Biblioteca ausente."); });
    EXPECT_EQ(registro.informacoes,
              std::vector<std::string>{"Biblioteca cliente do Firebird: C:\\Quelta\\fbclient.dll (WI-V3.0.11)"});
    EXPECT_EQ(registro.avisos, std::vector<std::string>{"Biblioteca ausente."});
    EXPECT_TRUE(registro.erros.empty());
}
