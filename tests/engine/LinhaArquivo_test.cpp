/*
 * Tests the line writer and the line helpers of the export files. TEscritaLinhas builds header and
 * detail lines for a kind's layout. Inside each value it turns the separator ";" into "," and each
 * CR, LF or tab into a space, and it counts each changed value once, in a single counter shared by
 * every line it writes. A detail line that disagrees with the layout throws std::logic_error. The
 * tests also check how CamposDaLinha splits a line, which lines LinhaDeDetalhe treats as detail,
 * and the summary text of TextoLinhasDoArquivo.
 */
#include "engine/LinhaArquivo.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/LayoutArquivos.h"

namespace {

// A store line (layout of "filiais": V, CNPJ, name, state, city, district, CEP, status) with `nome` as the
// name, and the values the writer changed for it.
std::pair<std::string, int> LinhaComNome(const std::string& nome) {
    // The writer puts "V" before the seven values, giving the eight fields the layout of "filiais"
    // expects.
    TEscritaLinhas escrita(LayoutDoTipo("filiais"));
    std::string linha = escrita.Detalhe({"11.111.111/0001-11", nome, "SP", "CIDADE", "BAIRRO", "01234567", "A"});
    return {linha, escrita.ValoresAjustados()};
}

TEST(TEscritaLinhas, SeparadorEQuebrasDentroDeUmValorSaoTrocadosEContados) {
    struct Caso {
        std::string nome, escrito;
        int ajustados;
    };
    // Each character is replaced by exactly one character, so CR LF becomes two spaces; a value
    // with nothing to replace, empty included, counts zero.
    const Caso casos[] = {
        {"\xC1GUA MINERAL; SEM G\xC1S", "\xC1GUA MINERAL, SEM G\xC1S", 1},
        {"RUA OITO;;SALA 8", "RUA OITO,,SALA 8", 1},  // one value, however many replacements
        {"LINHA\r\nQUEBRADA", "LINHA  QUEBRADA", 1},
        {"A\nB\rC\tD", "A B C D", 1},
        {";", ",", 1},
        {"SEM NADA A TROCAR", "SEM NADA A TROCAR", 0},
        {"", "", 0},
    };
    for (const Caso& caso : casos) {
        const auto [linha, ajustados] = LinhaComNome(caso.nome);
        EXPECT_EQ(linha, "V;11.111.111/0001-11;" + caso.escrito + ";SP;CIDADE;BAIRRO;01234567;A") << caso.nome;
        EXPECT_EQ(ajustados, caso.ajustados) << caso.nome;
        // Splitting the written line must give back the layout's field count, which shows no ";"
        // was left inside a value.
        EXPECT_EQ(CamposDaLinha(linha).size(), LayoutDoTipo("filiais").Campos.size()) << caso.nome;
    }
}

TEST(TEscritaLinhas, ContaOsValoresDeTodasAsLinhasECabecalhos) {
    TEscritaLinhas escrita(LayoutDoTipo("notas"));
    // Header values are adjusted too: "11;22" becomes "11,22" and counts once. With "N\tF;1" in
    // the detail line, the final count is 2.
    EXPECT_EQ(escrita.Cabecalho("11;22", "20240301", "20240305"), "H;11,22;20240301;20240305");
    EXPECT_EQ(escrita.Detalhe({"12.345.678/0001-90", "N\tF;1", "E", "100", "1000", "20240301", "20240301"}),
              "V;12.345.678/0001-90;N F,1;E;100;1000;20240301;20240301");
    EXPECT_EQ(escrita.Cabecalho("11.111.111/0001-11", "20240305"), "H;11.111.111/0001-11;20240305");
    EXPECT_EQ(escrita.ValoresAjustados(), 2);
}

// A field with a maximum size keeps its first bytes; what is cut away is not counted as changed.
TEST(TEscritaLinhas, CortaNoTamanhoDoCampo) {
    TEscritaLinhas escrita(LayoutDoTipo("produtos"));
    // The expected field is 59 'D' plus "X", 60 bytes, so the ";" after it is cut off before it
    // could be replaced and nothing is counted.
    const std::string descricao = std::string(59, 'D') + "X;Y";
    const std::string linha = escrita.Detalhe({"12.345.678/0001-90", "FORNECEDOR", "A1", descricao, "01", "GRUPO",
                                               "", "", "", "", "E", "A1", "UN", "UN", "1000", "A", "20240305"});
    // Index 4 because field 0 is the "V" marker.
    EXPECT_EQ(CamposDaLinha(linha)[4], std::string(59, 'D') + "X");
    EXPECT_EQ(escrita.ValoresAjustados(), 0);
}

TEST(TEscritaLinhas, LinhaQueDiscordaDoLayoutNaoEEscrita) {
    TEscritaLinhas escrita(LayoutDoTipo("filiais"));
    // A field missing, and a constant field ("situação": A or I) with another value.
    EXPECT_THROW(escrita.Detalhe({"11.111.111/0001-11", "NOME", "SP", "CIDADE", "BAIRRO", "A"}), std::logic_error);
    EXPECT_THROW(escrita.Detalhe({"11.111.111/0001-11", "NOME", "SP", "CIDADE", "BAIRRO", "01234567", "X"}),
                 std::logic_error);
}

TEST(LinhaArquivo, CamposELinhasDeDetalhe) {
    // Empty fields are kept, a trailing ";" yields a final empty field, and an empty line yields
    // one empty field rather than none.
    EXPECT_EQ(CamposDaLinha("V;a;;b;"), (std::vector<std::string_view>{"V", "a", "", "b", ""}));
    EXPECT_EQ(CamposDaLinha(""), (std::vector<std::string_view>{""}));

    struct Caso {
        std::size_t numero;
        const char* linha;
        bool detalhe;
    };
    const Caso casos[] = {
        {1, "H;1;20240305", false}, {2, "V;1", true}, {2, "", false},
        {3, "E", false},            {3, "E;", true},  {2, "X;sem V", true},
    };
    for (const Caso& caso : casos) EXPECT_EQ(LinhaDeDetalhe(caso.numero, caso.linha), caso.detalhe) << caso.linha;
}

TEST(LinhaArquivo, TextoDasLinhasEDosValoresAjustados) {
    // The count of adjusted values appears only when it is non-zero, and both parts switch between
    // singular and plural.
    EXPECT_EQ(TextoLinhasDoArquivo(1, 0), "1 linha");
    EXPECT_EQ(TextoLinhasDoArquivo(120, 0), "120 linhas");
    EXPECT_EQ(TextoLinhasDoArquivo(120, 1), "120 linhas; 1 valor com \";\" ou quebra de linha ajustado");
    EXPECT_EQ(TextoLinhasDoArquivo(2, 3), "2 linhas; 3 valores com \";\" ou quebra de linha ajustados");
}

}  // namespace
