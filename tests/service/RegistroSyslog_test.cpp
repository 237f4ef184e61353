/*
 * Checks that TextoParaJournal replaces each CR, or CR LF pair, with one LF, a trailing CR
 * included, and leaves every other byte, valid UTF-8 or not, and the empty string unchanged.
 */
#include "service/RegistroSyslog.h"

#include <gtest/gtest.h>

namespace {

TEST(TextoParaJournal, CrSeparatorsBecomeLineFeedsAndNothingElseChanges) {
    struct Caso {
        std::string mensagem;
        std::string esperado;
    };
    const Caso casos[] = {
        {"Houve um problema ao gerar os arquivos QUELTA.\rfalhou\rEDatabaseError",
         "Houve um problema ao gerar os arquivos QUELTA.\nfalhou\nEDatabaseError"},
        {"linha\r\noutra", "linha\noutra"},
        {"fim\r", "fim\n"},
        {"sem separador; bytes \xC3\xA7 e \xE7 ficam", "sem separador; bytes \xC3\xA7 e \xE7 ficam"},
        {"", ""},
    };
    for (const Caso& caso : casos) EXPECT_EQ(TextoParaJournal(caso.mensagem), caso.esperado);
}

}  // namespace
