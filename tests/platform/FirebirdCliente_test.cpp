#include "platform/FirebirdCliente.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "platform/Excecoes.h"
#include "platform/PastaPrograma.h"
#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"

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

// Loads the client as the programs do (nothing named by QUELTA_BIBLIOTECA_FIREBIRD) in a fresh process and
// prints which one loaded; the process ends with 4 when one did.
[[maybe_unused]] void CarregarEDescrever() {
    DefinirVariavelAmbiente("QUELTA_BIBLIOTECA_FIREBIRD", std::nullopt);
    try {
        std::fprintf(stderr, "%s\n", fb::DescricaoCliente().c_str());
    } catch (const EDatabaseError& erro) {
        std::fprintf(stderr, "%s\n", erro.Message().c_str());
        std::exit(3);
    }
    std::exit(4);
}

// `texto` as a pattern that matches only itself.
[[maybe_unused]] std::string EscaparRegex(const std::string& texto) {
    std::string padrao;
    for (const char c : texto) {
        if (std::strchr(".*+?^$\\()[]{}|", c) != nullptr) padrao += '\\';
        padrao += c;
    }
    return padrao;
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

// A damaged client is named as such, and a header that points outside the file (here at 0xFFFFFFFC, which
// wraps a 32-bit sum) is no reason to crash.
TEST(FirebirdBiblioteca, DamagedClientIsNamedWithoutACrash) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct Caso {
        const char* nome;
        std::string bytes;
    };
    std::string foraDoArquivo(0x40, '\0');
    foraDoArquivo[0] = 'M';
    foraDoArquivo[1] = 'Z';
    foraDoArquivo.replace(0x3C, 4, "\xFC\xFF\xFF\xFF", 4);
    const Caso casos[] = {{"cabecalho fora do arquivo", foraDoArquivo}, {"texto", "não é uma DLL"}};
    const PastaTemporaria pasta;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const auto arquivo = pasta.Escrever("fbclient.dll", caso.bytes);
        EXPECT_EXIT(CarregarENoticiar(TextoDeCaminho(arquivo)), ::testing::ExitedWithCode(3),
                    "fbclient\\.dll: encontrado, mas não é uma biblioteca do Windows válida");
    }
}

// A client that is there but needs a DLL that is not is not reported as missing: the message says it was found
// and names the dependency the loader could not find.
TEST(FirebirdBiblioteca, MissingDependencyIsNamed) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CarregarENoticiar(QUELTA_CLIENTE_SEM_DEPENDENCIA), ::testing::ExitedWithCode(3),
                "fbclient\\.dll: encontrado, mas uma biblioteca de que ele depende não pôde ser carregada "
                "\\(libquelta_dll_dependencia\\.dll não foi encontrada\\)");
}

// Without QUELTA_BIBLIOTECA_FIREBIRD the search goes through the FIREBIRD variable's folder, the installation
// the registry names (none here), the program's folder, where the package puts a client of its own, and the
// system's search path. A client of the variable's folder comes first; one that does not load there is passed
// over for the program's own.
TEST(FirebirdBiblioteca, SearchPrefersTheNamedInstallationAndFallsBackOnTheProgramsClient) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path proprio = PastaDoExecutavel() / "fbclient.dll";
    ASSERT_TRUE(std::filesystem::exists(proprio)) << "the build puts fbclient.dll beside the test programs";
    // Folders of fixed names: a death test's child runs the test again from its start and must find the same.
    const PastaTemporaria pasta;
    const auto base = pasta.Caminho().parent_path() / "quelta-teste-busca-cliente";
    const auto instalada = base / CaminhoDeTexto("Firebird São Paulo");
    const auto danificada = base / "Firebird danificado";
    std::filesystem::create_directories(instalada);
    std::filesystem::create_directories(danificada);
    std::filesystem::copy_file(proprio, instalada / "fbclient.dll", std::filesystem::copy_options::overwrite_existing);
    std::ofstream(danificada / "fbclient.dll", std::ios::binary) << "não é uma DLL";
    struct Caso {
        std::filesystem::path firebird;
        std::filesystem::path esperado;
    };
    for (const Caso& caso : {Caso{instalada, instalada / "fbclient.dll"}, Caso{danificada, proprio}}) {
        SCOPED_TRACE(TextoDeCaminho(caso.esperado));
        EXPECT_EXIT(
            {
                DefinirVariavelAmbiente("FIREBIRD", TextoDeCaminho(caso.firebird));
                CarregarEDescrever();
            },
            ::testing::ExitedWithCode(4), "^" + EscaparRegex(TextoDeCaminho(caso.esperado)) + " \\(WI-V");
    }
    std::error_code erro;
    std::filesystem::remove_all(base, erro);
}
#endif

}  // namespace
