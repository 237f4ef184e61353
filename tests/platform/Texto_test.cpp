/*
 * Checks the byte-string helpers of platform/Texto: trimming, case changes and comparison limited
 * to ASCII letters, replacement, splitting, joining lines, and conversion between WIN1252 and
 * UTF-8 both ways. Each test sets literal inputs against expected outputs, often in case tables
 * run in a loop. The WIN1252 tests chain Utf8ParaWin1252, the operation under test and
 * Win1252ParaUtf8, so their expectations can be written as readable UTF-8. The five WIN1252 bytes
 * that have no character are handled on their own, because they turn into '?' and cannot
 * round-trip.
 */
#include "platform/Texto.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {

using Lista = std::vector<std::string>;

// Bytes at or below the space, NUL and \x01 to \x1f included, are cut from the ends only; the CRLF
// between "V;1" and "V;2" stays because it is inside the text.
TEST(Texto, TrimRemovesCodesUpToBlankOnly) {
    // The second case is built with an explicit length of 4 so that its trailing NUL is part of
    // the string; a plain literal would end before it.
    const std::pair<std::string, std::string> casos[] = {
        {"  a b \t\r\n", "a b"},
        {std::string("\x01x\x1f\0", 4), "x"},
        {" \t ", ""},
        {"", ""},
        {"V;1\r\nV;2\r\n", "V;1\r\nV;2"},
        // Bytes above 127 (a WIN1252 no-break space, accented letters) are text, not blanks.
        {"\xA0\xC3O\xA0", "\xA0\xC3O\xA0"},
    };
    // Each case goes through both the copying Trim and the in-place TrimNoLugar, so the two must
    // give the same result.
    for (const auto& [texto, esperado] : casos) {
        EXPECT_EQ(Trim(texto), esperado);
        std::string noLugar = texto;
        TrimNoLugar(noLugar);
        EXPECT_EQ(noLugar, esperado);
    }
    EXPECT_EQ(TrimLeft("  a  "), "a  ");
    EXPECT_EQ(TrimRight("  a  "), "  a");
}

TEST(Texto, CaseChangesOnlyTheLettersAToZ) {
    // Only a to z change: the WIN1252 byte \xe3 keeps its case under UpperCase, and \xC3 and \xC7
    // keep theirs under LowerCase.
    EXPECT_EQ(UpperCase("n\xe3o informado 12;z"), "N\xe3O INFORMADO 12;Z");
    EXPECT_EQ(LowerCase("N\xC3O INFORMADO \xC7"), "n\xC3o informado \xC7");
    EXPECT_TRUE(SameText("Configuracoes", "CONFIGURACOES"));
    // Two WIN1252 letters differing only in case compare unequal, and a length difference alone
    // makes SameText false.
    EXPECT_FALSE(SameText("\xe3", "\xC3"));
    EXPECT_FALSE(SameText("abc", "abcd"));
    EXPECT_TRUE(SameText("", ""));
}

// Every byte against its capital, by way of the characters' Unicode upper case where WIN1252 has it.
TEST(Texto, Win1252MaiusculasCoversTheWholeCodePage) {
    struct Caso {
        const char* utf8;
        const char* esperado;
    };
    const Caso casos[] = {
        {"comércio", "COMÉRCIO"}, {"ação", "AÇÃO"},   {"põe", "PÕE"}, {"âêô", "ÂÊÔ"},
        {"àèìòù", "ÀÈÌÒÙ"},       {"äëïöü", "ÄËÏÖÜ"}, {"ñ", "Ñ"},     {"åæøðþý", "ÅÆØÐÞÝ"},
        {"šžœ", "ŠŽŒ"},           {"ÿ", "Ÿ"},         {"ß", "ß"},     {"µ÷", "µ÷"},
        {"ÉÇ AZ 09", "ÉÇ AZ 09"}, {"ªº€", "ªº€"},     {"", ""},
    };
    // Bytes with no single WIN1252 capital (ß, µ, ÷, ª, º, €) come back unchanged, while ÿ gains
    // its capital Ÿ, which lies in the 0x80 to 0x9F range.
    for (const auto& caso : casos)
        EXPECT_EQ(Win1252ParaUtf8(Win1252Maiusculas(Utf8ParaWin1252(caso.utf8))), caso.esperado) << caso.utf8;
    // The five bytes without a character, and the capitals themselves, stay.
    EXPECT_EQ(Win1252Maiusculas("\x81\x8D\x8F\x90\x9D\x8A\x8C\x8E\x9F\xC0\xDE"),
              "\x81\x8D\x8F\x90\x9D\x8A\x8C\x8E\x9F\xC0\xDE");
}

TEST(Texto, StringReplaceAll) {
    // Matches are taken left to right and the inserted text is not searched again: "aaa" with "aa"
    // gives "ba", and doubling quotes does not loop; an empty pattern leaves the text untouched.
    EXPECT_EQ(StringReplaceAll("aaa", "aa", "b"), "ba");
    EXPECT_EQ(StringReplaceAll("a'b''c", "'", "''"), "a''b''''c");
    EXPECT_EQ(StringReplaceAll("abc", "", "x"), "abc");
    EXPECT_EQ(StringReplaceAll("abc", "abc", ""), "");
    EXPECT_EQ(StringReplaceAll("", "a", "b"), "");
}

TEST(Texto, Dividir) {
    // n separators give n+1 pieces, empty ones included ("," gives two empty pieces), except that
    // an empty input gives an empty list rather than one empty piece.
    EXPECT_EQ(Dividir("1,22,333", ','), (Lista{"1", "22", "333"}));
    EXPECT_EQ(Dividir("a,,b", ','), (Lista{"a", "", "b"}));
    EXPECT_EQ(Dividir("a,", ','), (Lista{"a", ""}));
    EXPECT_EQ(Dividir(",", ','), (Lista{"", ""}));
    EXPECT_EQ(Dividir("abc", ','), (Lista{"abc"}));
    EXPECT_EQ(Dividir("", ','), Lista{});
}

// Every kind of line break separates, a break at either end or a run of breaks adds no empty piece.
TEST(Texto, JuntarLinhas) {
    // CRLF, LF and CR all break lines; a run such as "\n\r" or "\r\n\r\n" counts as one separator,
    // and spaces around each piece are kept.
    const struct {
        std::string texto;
        std::string junto;
    } casos[] = {
        {"a\r\nb\nc\rd", "a / b / c / d"},
        {"abc\r\n", "abc"},
        {"abc\r", "abc"},
        {"\nabc", "abc"},
        {"a\r\n\r\nb\n\n\rc", "a / b / c"},
        {"a\n\rb", "a / b"},
        {"  a \r b  ", "  a  /  b  "},
        {"\r\n", ""},
        {"", ""},
        {"sem quebra", "sem quebra"},
    };
    for (const auto& caso : casos) EXPECT_EQ(JuntarLinhas(caso.texto, " / "), caso.junto) << caso.texto;
    // With an empty separator the breaks are simply removed.
    EXPECT_EQ(JuntarLinhas("a\rb", ""), "ab");
}

TEST(Texto, Win1252ToUtf8AndBack) {
    EXPECT_EQ(Utf8ParaWin1252("NÃO INFORMADO"), "N\xC3O INFORMADO");
    EXPECT_EQ(Win1252ParaUtf8("N\xC3O INFORMADO"), "NÃO INFORMADO");
    // Bytes 0x80 to 0x9F map to typographic characters such as € and ™, not to control codes, and
    // \xA0 becomes U+00A0.
    EXPECT_EQ(Win1252ParaUtf8("\x80\x82\x8A\x99\x9F\xA0\xE7\xFF"), "€‚Š™Ÿ\u00A0çÿ");
    EXPECT_EQ(
        Utf8ParaWin1252("€‚ƒ„…†‡ˆ‰Š‹ŒŽ‘’“”•–—˜™š›œžŸ"),
        "\x80\x82\x83\x84\x85\x86\x87\x88\x89\x8A\x8B\x8C\x8E\x91\x92\x93\x94\x95\x96\x97\x98\x99\x9A\x9B"
        "\x9C\x9E\x9F");
    // The five bytes without a character.
    EXPECT_EQ(Win1252ParaUtf8("a\x81\x8D\x8F\x90\x9D"
                              "b"),
              "a?????b");
}

TEST(Texto, EveryWin1252CharacterComesBack) {
    // Every byte except the five without a character must survive WIN1252 to UTF-8 and back;
    // ASSERT stops at the first failure and reports the byte's number.
    for (int b = 0; b < 256; ++b) {
        if (b == 0x81 || b == 0x8D || b == 0x8F || b == 0x90 || b == 0x9D) continue;
        const std::string byte(1, static_cast<char>(b));
        ASSERT_EQ(Utf8ParaWin1252(Win1252ParaUtf8(byte)), byte) << b;
    }
}

TEST(Texto, Utf8WithoutAWin1252CharacterBecomesQuestionMarks) {
    struct Caso {
        std::string utf8, win1252;
    };
    // A well-formed code point outside WIN1252 gives one '?', even the four-byte emoji, whereas
    // malformed input gives one '?' per bad byte: two for the overlong form, three for the
    // surrogate, four past U+10FFFF; a following ASCII byte is kept.
    const Caso casos[] = {
        {"a日b", "a?b"},               // outside WIN1252
        {"😀", "?"},                    // four bytes
        {"\xC2\x81", "?"},             // U+0081, a control WIN1252 lacks
        {"\xC3", "?"},                 // cut short
        {"\xC3(", "?("},               // bad continuation
        {"\xC0\xAF", "??"},            // overlong "/"
        {"\xED\xA0\x80", "???"},       // surrogate
        {"\xF4\x90\x80\x80", "????"},  // beyond U+10FFFF
        {"\xFF"
         "a",
         "?a"},
    };
    for (const Caso& c : casos) EXPECT_EQ(Utf8ParaWin1252(c.utf8), c.win1252) << c.utf8;
}

}  // namespace
