/*
 * Checks the two schedule functions of AgendaGeracao. HoraDoDia turns a text time into a fraction
 * of a day, or throws EConvertError with a fixed message. ProximaGeracaoAutomatica picks the next
 * automatic run from a configured hour and the current instant, and returns no value when the hour
 * cannot be read.
 */
#include "engine/AgendaGeracao.h"

#include <gtest/gtest.h>

#include "platform/Excecoes.h"

namespace {

TEST(AgendaGeracao, HoraDoDiaReadsHoursMinutesAndSeconds) {
    struct Caso {
        const char* texto;
        int hora, minuto, segundo;
    };
    // Each expected value is the fraction of a day: "08:00" gives 8 * 3600 / 86400 = 0.3333…, and
    // blanks around the hour or the minute are accepted.
    const Caso casos[] = {
        {"08:00", 8, 0, 0}, {"8:5", 8, 5, 0}, {" 23 : 59 ", 23, 59, 0}, {"00:00:30", 0, 0, 30}};
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(HoraDoDia(caso.texto).valor,
                         (caso.hora * 3600.0 + caso.minuto * 60.0 + caso.segundo) / 86'400)
            << caso.texto;
    // These are rejected: an empty or blank text, hour 24, minute or second 60, a lone number, a
    // three-digit hour, a letter separator and trailing text.
    for (const char* invalida :
         {"", "  :  ", "24:00", "08:60", "8", "08:00:60", "008:00", "08h00", "08:00x"}) {
        try {
            HoraDoDia(invalida);
            ADD_FAILURE() << invalida;
        } catch (const EConvertError& erro) {
            EXPECT_EQ(erro.Message(), "'" + std::string(invalida) + "' is not a valid time");
        }
    }
}

// Today at the hour while its minute has not begun, tomorrow from the minute's first instant on.
TEST(AgendaGeracao, ProximaGeracaoAutomatica) {
    struct Caso {
        const char* hora;
        TDateTime agora;
        TDateTime esperada;
    };
    // At 07:59:59.999 the run is still today. At exactly 08:00:00 or later in that minute it moves
    // to tomorrow, and "0:0" on 31 December rolls over to the next year.
    const Caso casos[] = {
        {"08:00", EncodeDateTime(2024, 5, 15, 7, 59, 59, 999), EncodeDateTime(2024, 5, 15, 8, 0, 0)},
        {"08:00", EncodeDateTime(2024, 5, 15, 8, 0, 0), EncodeDateTime(2024, 5, 16, 8, 0, 0)},
        {"08:00", EncodeDateTime(2024, 5, 15, 8, 0, 30), EncodeDateTime(2024, 5, 16, 8, 0, 0)},
        {"0:0", EncodeDateTime(2024, 12, 31, 0, 0, 0), EncodeDateTime(2025, 1, 1, 0, 0, 0)},
        {"23:59", EncodeDateTime(2024, 2, 28, 12, 0, 0), EncodeDateTime(2024, 2, 28, 23, 59, 0)},
    };
    for (const auto& caso : casos) {
        const auto proxima = ProximaGeracaoAutomatica(caso.hora, caso.agora);
        ASSERT_TRUE(proxima.has_value()) << caso.hora;
        EXPECT_EQ(DateTimeToStr(*proxima), DateTimeToStr(caso.esperada))
            << caso.hora << " " << DateTimeToStr(caso.agora);
    }
    // An empty or unreadable hour gives no date, so no automatic run is scheduled.
    EXPECT_FALSE(ProximaGeracaoAutomatica("", EncodeDateTime(2024, 5, 15, 7, 0, 0)).has_value());
    EXPECT_FALSE(ProximaGeracaoAutomatica("25:00", EncodeDateTime(2024, 5, 15, 7, 0, 0)).has_value());
}

}  // namespace
