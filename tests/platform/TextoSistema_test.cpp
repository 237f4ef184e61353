#include "platform/TextoSistema.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const std::string kMarca = "\xEF\xBB\xBF";

// A settings file reads by what its bytes are, the same on both systems: UTF-8 with or without a mark
// (Notepad saves it without one), Windows-1252 otherwise.
TEST(TextoSistema, ArquivoDeConfiguracaoLidoPeloQueSeusBytesSao) {
    struct Caso {
        const char* nome;
        std::string bytes;
        std::string texto;
        bool marca;
    } casos[] = {
        {"vazio", "", "", false},
        {"só ASCII", "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\n", "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\n",
         false},
        {"UTF-8 sem marca", "CAMINHOARQUIVOS=C:\\Exportação\\\r\n", "CAMINHOARQUIVOS=C:\\Exportação\\\r\n",
         false},
        {"UTF-8 sem marca, fora do Windows-1252", "CODGRUPOS=Ω\r\n", "CODGRUPOS=Ω\r\n", false},
        {"UTF-8 com marca", kMarca + "C:\\Exportação\\", "C:\\Exportação\\", true},
        {"Windows-1252", "CAMINHOARQUIVOS=C:\\Exporta\xE7\xE3o\\\r\n", "CAMINHOARQUIVOS=C:\\Exportação\\\r\n",
         false},
        {"Windows-1252 com símbolos",
         "\x80 \x93"
         "a\x94 N\xBA",
         "€ “a” Nº", false},
        // One byte that is not UTF-8 makes the whole file Windows-1252.
        {"UTF-8 com um byte Windows-1252", "São\r\nJos\xE9", "SÃ£o\r\nJosé", false},
        {"sequência cortada no fim", "Exporta\xC3", "ExportaÃ", false},
        {"forma longa demais", "\xC0\xAF", "À¯", false},
        {"surrogate", "\xED\xA0\x80", "í\xC2\xA0€", false},
        // Windows-1252 whose bytes happen to form UTF-8 reads as UTF-8.
        {"Windows-1252 que é UTF-8", "\xC3\xA7", "ç", false},
        // After a mark the bytes are taken as they are.
        {"marca e bytes Windows-1252", kMarca + "\xE7", "\xE7", true},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        bool marca = !caso.marca;
        EXPECT_EQ(TextoDeArquivoConfiguracao(caso.bytes, &marca), caso.texto);
        EXPECT_EQ(marca, caso.marca);
    }
}

// Writing gives bytes that read back as the same text: the system's form without a mark (Windows-1252 on
// Windows, UTF-8 on Linux) when that reads back the same, the mark and UTF-8 otherwise.
TEST(TextoSistema, ArquivoDeConfiguracaoGravadoLeSeDeVolta) {
    struct Caso {
        const char* nome;
        std::string texto;
        std::string bytesWindows, bytesLinux;  // the bytes written without a mark asked for
    } casos[] = {
        {"ASCII", "HORAGERACAO=07:00\r\n", "HORAGERACAO=07:00\r\n", "HORAGERACAO=07:00\r\n"},
        {"acentos", "C:\\Exportação\\", "C:\\Exporta\xE7\xE3o\\", "C:\\Exportação\\"},
        {"fora do Windows-1252", "Ω", kMarca + "Ω", "Ω"},
        {"Windows-1252 que seria lido como UTF-8", "Ã§", kMarca + "Ã§", "Ã§"},
        {"texto que não é UTF-8", "\xC3\x80\xFF", kMarca + "\xC3\x80\xFF", kMarca + "\xC3\x80\xFF"},
        {"começa com a marca", kMarca + "x", kMarca + kMarca + "x", kMarca + kMarca + "x"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
#ifdef _WIN32
        const std::string& esperado = caso.bytesWindows;
#else
        const std::string& esperado = caso.bytesLinux;
#endif
        const std::string bytes = BytesDeArquivoConfiguracao(caso.texto, false);
        EXPECT_EQ(bytes, esperado);
        EXPECT_EQ(TextoDeArquivoConfiguracao(bytes), caso.texto);
        const std::string comMarca = BytesDeArquivoConfiguracao(caso.texto, true);
        EXPECT_EQ(comMarca, kMarca + caso.texto);
        EXPECT_EQ(TextoDeArquivoConfiguracao(comMarca), caso.texto);
    }
}

}  // namespace
