#include "platform/FirebirdCliente.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"

namespace {

// The message of loading the client with QUELTA_BIBLIOTECA_FIREBIRD set to `biblioteca`, printed on stderr
// by a fresh process (the library loads once per process); the process ends with 3 when it failed as a
// connection error.
void CarregarENoticiar(const std::string& biblioteca) {
    DefinirVariavelAmbiente("QUELTA_BIBLIOTECA_FIREBIRD", biblioteca);
    try {
        fb::Master();
    } catch (const EDatabaseError& erro) {
        std::fprintf(stderr, "%s\n", erro.Message().c_str());
        std::exit(3);
    }
    std::exit(5);
}

// The client library is loaded at the first connection, so a machine without it gets an error naming it
// instead of a program that cannot start.
TEST(FirebirdBiblioteca, MissingClientLibraryIsAConnectionError) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
#ifdef _WIN32
    EXPECT_EXIT(CarregarENoticiar("C:\\naoexiste\\fbclient.dll"), ::testing::ExitedWithCode(3),
                "Biblioteca cliente do Firebird não encontrada. Tentativas:\r"
                "C:\\\\naoexiste\\\\fbclient.dll: .+");
#else
    EXPECT_EXIT(CarregarENoticiar("libnaoexiste.so.9"), ::testing::ExitedWithCode(3),
                "Biblioteca cliente do Firebird não encontrada \\(libnaoexiste.so.9\\): .+");
#endif
}

#ifdef _WIN32
// A 32-bit gds32.dll (an old client) in a 64-bit program: the error says so instead of "not found".
TEST(FirebirdBiblioteca, ClientOfTheWrongArchitectureIsNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CarregarENoticiar(QUELTA_CLIENTE_32BITS), ::testing::ExitedWithCode(3),
                "gds32.dll: é uma biblioteca de 32 bits; este programa é de 64 bits");
}

// Without QUELTA_BIBLIOTECA_FIREBIRD the search goes through the program's folder, the FIREBIRD variable's
// folder and the system's search path, and the error lists each place tried.
TEST(FirebirdBiblioteca, SearchListsEveryPlaceTried) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            DefinirVariavelAmbiente("FIREBIRD", std::string("C:\\Firebird São Paulo"));
            CarregarENoticiar("");
        },
        ::testing::ExitedWithCode(3),
        "Tentativas:\r.*fbclient\\.dll: .*\r.*gds32\\.dll: .*\rC:\\\\Firebird São Paulo\\\\fbclient\\.dll: "
        ".*\rC:\\\\Firebird São Paulo\\\\bin\\\\fbclient\\.dll: .*\rfbclient\\.dll: .*\rgds32\\.dll: ");
}
#endif

}  // namespace
