/*
 * Tests the typed-date helpers. TextoNoCampoData places typed text into the dd/mm/aaaa field mask
 * as keystrokes would, or returns nullopt when the text cannot fit. LerDataDigitada completes
 * short dates from a fixed clock and throws Exception whose message names the label and the typed
 * text. A local Erro wrapper turns that throw into its message, so each case table checks either
 * the parsed date or the exact wording.
 */
#include "cli/DataDigitada.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Excecoes.h"
#include "support/RelogioFixo.h"

namespace {

// Typed text as the window's date field shows it.
TEST(TextoNoCampoData, OTextoCaiNaMascaraComoAoDigitar) {
    // Each pair is typed text and the expected ten-character mask, with blanks for unfilled
    // positions; for "1/2/26" the early slashes leave day and month as "1 " and "2 ", and "26" is
    // followed by two blanks.
    const std::pair<std::string, std::optional<std::string>> casos[] = {
        {"31/12/2026", "31/12/2026"},
        {"1/12/2026", "1 /12/2026"},  // "/" early: the rest of the day stays blank
        {"1/2/26", "1 /2 /26  "},
        {"01022026", "01/02/2026"},  // the field steps over its separators
        {"5/", "5 /  /    "},
        {"", "  /  /    "},
        {"  /  /    ", "  /  /    "},
        {"__/03/2026", "  /03/2026"},
        {"1//2026", "1 /  /2026"},
        {"01/02/20261", std::nullopt},  // more than the field holds
        {"01/02/2026/", std::nullopt},
        {"xx/03/2026", std::nullopt},
        {"2026-02-01", std::nullopt},
    };
    for (const auto& [digitado, campo] : casos) EXPECT_EQ(TextoNoCampoData(digitado), campo) << digitado;
}

// Returns an empty string when parsing succeeds, so one comparison asserts both success and the
// exact failure message.
std::string Erro(const std::string& digitado, const std::string& rotulo) {
    try {
        LerDataDigitada(digitado, rotulo);
        return "";
    } catch (const Exception& erro) {
        return erro.Message();
    }
}

TEST(LerDataDigitada, DatasCurtasCompletadasComoNaJanela) {
    // The fixed clock at 15/07/2026 decides completion: "5" becomes 05/07/2026, "5/3" becomes
    // 05/03/2026, and the two-digit year 99 becomes 2099, not 1999.
    const RelogioFixo relogio(EncodeDateTime(2026, 7, 15, 9, 0, 0));
    const std::pair<std::string, std::string> casos[] = {
        {"1/12/2026", "01/12/2026"}, {"1/2/26", "01/02/2026"}, {"01/02/99", "01/02/2099"},
        {"5/3", "05/03/2026"},       {"5", "05/07/2026"},      {"29/02/2028", "29/02/2028"},
        {"05/03/024", "05/03/2024"},
    };
    for (const auto& [digitado, data] : casos) {
        EXPECT_EQ(Erro(digitado, "Data inicial"), "") << digitado;
        EXPECT_EQ(DateToStr(LerDataDigitada(digitado, "Data inicial")), data) << digitado;
    }
}

TEST(LerDataDigitada, MensagemNomeiaOTextoEAFormaEsperada) {
    const RelogioFixo relogio(EncodeDateTime(2026, 7, 15, 9, 0, 0));
    const std::pair<std::string, std::string> casos[] = {
        {"31/02/2026", "Data inicial inválida: '31/02/2026' (use dd/mm/aaaa)."},
        {"2026-02-01", "Data inicial inválida: '2026-02-01' (use dd/mm/aaaa)."},
        {"01/13/2026", "Data inicial inválida: '01/13/2026' (use dd/mm/aaaa)."},
        {"01/02/2_26",
         "Data inicial inválida: '01/02/2_26' (use dd/mm/aaaa)."},  // the window's "Período inválido"
        {"01/02/20261", "Data inicial inválida: '01/02/20261' (use dd/mm/aaaa)."},
        {"", "Data inicial não pode ficar em branco (use dd/mm/aaaa)."},
        {"  /  /    ", "Data inicial não pode ficar em branco (use dd/mm/aaaa)."},
    };
    for (const auto& [digitado, mensagem] : casos) EXPECT_EQ(Erro(digitado, "Data inicial"), mensagem);
}

}  // namespace
