#include "service/RegistroSemRepeticao.h"

#include <gtest/gtest.h>

#include "service/MotorFalso.h"
#include "support/RelogioFixo.h"

namespace {

// An error that repeats at every tick is logged once, then once an hour with its count; a new error is logged
// at once, after the count of the one before; the earlier error coming back within its hour is only counted.
TEST(TRegistroSemRepeticao, ErroRepetidoUmaVezEDepoisDeHoraEmHora) {
    RegistroFalso destino;
    RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 8, 0, 0));
    TRegistroSemRepeticao registro(destino, relogio);
    const double tique = 0.1 / 86'400;  // the service's 100 ms
    for (int i = 0; i < 36'000; ++i) {   // one hour of ticks
        registro.Erro("'25:99' is not a valid time");
        relogio.Avancar(tique);
    }
    registro.Erro("'25:99' is not a valid time");
    registro.Erro("'25:99' is not a valid time");
    registro.Erro("outro erro");
    registro.Erro("outro erro");
    registro.Erro("'25:99' is not a valid time");

    EXPECT_EQ(destino.erros, (std::vector<std::string>{
                                 "'25:99' is not a valid time",
                                 "'25:99' is not a valid time\r(repetido 36000 vezes na última hora)",
                                 "O erro anterior se repetiu mais 1 vez: '25:99' is not a valid time",
                                 "outro erro",
                             }));
}

// The same failure of every retry, each naming its own run, is one repeated error: logged once, then counted
// (also without a run in front); the count's line shows the latest run.
TEST(TRegistroSemRepeticao, MesmoErroDeExecucoesDiferentesERepeticao) {
    RegistroFalso destino;
    RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 8, 0, 0));
    TRegistroSemRepeticao registro(destino, relogio);
    registro.Erro("Execução 7: sem conexão");
    registro.Erro("Execução 8: sem conexão");
    registro.Erro("Execução 9: sem conexão");
    registro.Erro("Execução 10: disco cheio");
    registro.Erro("Execução: sem conexão");
    registro.Erro("sem conexão");

    EXPECT_EQ(destino.erros, (std::vector<std::string>{
                                 "Execução 7: sem conexão",
                                 "O erro anterior se repetiu mais 2 vezes: Execução 9: sem conexão",
                                 "Execução 10: disco cheio",
                                 "Execução: sem conexão",
                             }));
}

// The history's warning and the run's error come in turn at every retry: each is held back on its own, logged
// once and then once an hour with its count; a new error first gives the count of each.
TEST(TRegistroSemRepeticao, DoisErrosAlternadosRetidosCadaUm) {
    RegistroFalso destino;
    RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 8, 0, 0));
    TRegistroSemRepeticao registro(destino, relogio);
    const double tique = 0.1 / 86'400;
    for (int i = 0; i < 36'000; ++i) {
        registro.Erro("Execução " + std::to_string(i) + ": histórico não gravado");
        registro.Erro("Execução " + std::to_string(i) + ": sem conexão");
        relogio.Avancar(tique);
    }
    for (int i = 36'000; i < 36'002; ++i) {
        registro.Erro("Execução " + std::to_string(i) + ": histórico não gravado");
        registro.Erro("Execução " + std::to_string(i) + ": sem conexão");
    }
    registro.Erro("disco cheio");
    registro.Erro("Execução 36002: sem conexão");

    EXPECT_EQ(destino.erros,
              (std::vector<std::string>{
                  "Execução 0: histórico não gravado",
                  "Execução 0: sem conexão",
                  "Execução 36000: histórico não gravado\r(repetido 36000 vezes na última hora)",
                  "Execução 36000: sem conexão\r(repetido 36000 vezes na última hora)",
                  "O erro anterior se repetiu mais 1 vez: Execução 36001: histórico não gravado",
                  "O erro anterior se repetiu mais 1 vez: Execução 36001: sem conexão",
                  "disco cheio",
              }));
}

// An error that did not come again for over an hour is forgotten, and logged as new when it comes back;
// one still held is counted.
TEST(TRegistroSemRepeticao, ErroEsquecidoDepoisDeUmaHoraSemVoltar) {
    RegistroFalso destino;
    RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 8, 0, 0));
    TRegistroSemRepeticao registro(destino, relogio);
    registro.Erro("sem conexão");
    registro.Erro("disco cheio");
    relogio.Avancar(2.0 / 24);
    registro.Erro("outro erro");
    registro.Erro("disco cheio");
    registro.Erro("outro erro");

    EXPECT_EQ(destino.erros,
              (std::vector<std::string>{"sem conexão", "disco cheio", "outro erro", "disco cheio"}));
}

}  // namespace
