#include "service/RegistroSemRepeticao.h"

#include <gtest/gtest.h>

#include "service/MotorFalso.h"
#include "support/RelogioFixo.h"

namespace {

// An error that repeats at every tick is logged once, then once an hour with its count; a new error ends the
// repetition with the count and is logged at once.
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
                                 "O erro anterior se repetiu mais 1 vez: outro erro",
                                 "'25:99' is not a valid time",
                             }));
}

// The same failure of every retry, each naming its own run, is one repeated error: logged once, then counted;
// the count's line shows the latest run.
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
                                 "sem conexão",
                             }));
}

}  // namespace
