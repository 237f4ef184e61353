/*
 * Implements byte-level text helpers: trimming of bytes up to space, ASCII-only case mapping and
 * comparison, replacing, splitting, joining lines, and conversion between WIN1252 and UTF-8. Both
 * conversions share kWin1252 for the bytes 0x80-0x9F, while 0xA0-0xFF map to the code points of
 * the same value. LerUtf8 decodes one character at a time, and its U+FFFD result serves both
 * Utf8ParaWin1252 and Utf8Valido. Malformed or unmappable input is replaced, never rejected; only
 * Utf8Valido reports it.
 */
#include "platform/Texto.h"

#include <cstdint>

namespace {

// The byte is compared as unsigned, so 0x80-0xFF never count as blank, while tab, CR, LF and every
// other control byte do.
bool Branco(char c) { return static_cast<unsigned char>(c) <= ' '; }

char Maiuscula(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Characters of the bytes 0x80 to 0x9F; 0 where WIN1252 has none. The bytes 0xA0 to 0xFF are U+00A0 to
// U+00FF.
constexpr char16_t kWin1252[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,       // 88-8F
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,  // 98-9F
};

// Encodes in at most three bytes, which suffices because the callers pass code points below
// 0x10000 (a byte or a kWin1252 entry). Example: 0xE9 gives 0xC0|3 = 0xC3, then 0x80|0x29 = 0xA9.
void AnexarUtf8(std::string& saida, char32_t c) {
    if (c < 0x80) {
        saida += static_cast<char>(c);
    } else if (c < 0x800) {
        saida += static_cast<char>(0xC0 | (c >> 6));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        saida += static_cast<char>(0xE0 | (c >> 12));
        saida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        saida += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Reads one UTF-8 character at `i` and moves past it. A malformed sequence (bad lead or continuation byte,
// overlong form, surrogate, beyond U+10FFFF, cut short) yields U+FFFD and moves one byte on.
char32_t LerUtf8(std::string_view texto, size_t& i) {
    const auto byte = [&](size_t k) { return static_cast<unsigned char>(texto[k]); };
    const unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    size_t tamanho;
    char32_t c;
    char32_t minimo;
    // The lead byte gives the length and its payload bits, and minimo is the smallest value that
    // length may encode; C0 80 decodes to 0 and is rejected as overlong.
    if ((b0 & 0xE0) == 0xC0) {
        tamanho = 2, c = b0 & 0x1F, minimo = 0x80;
    } else if ((b0 & 0xF0) == 0xE0) {
        tamanho = 3, c = b0 & 0x0F, minimo = 0x800;
    } else if ((b0 & 0xF8) == 0xF0) {
        tamanho = 4, c = b0 & 0x07, minimo = 0x10000;
    } else {
        ++i;
        return 0xFFFD;
    }
    // A sequence running past the end of the text counts as cut short.
    if (i + tamanho > texto.size()) {
        ++i;
        return 0xFFFD;
    }
    for (size_t k = 1; k < tamanho; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        c = (c << 6) | (byte(i + k) & 0x3F);
    }
    // ED A0 80 decodes to 0xD800, a surrogate, and F4 90 80 80 to 0x110000; both are rejected.
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += tamanho;
    return c;
}

char ParaWin1252(char32_t c) {
    // ASCII and 0xA0-0xFF map to the byte of the same value. Anything else is looked up among the
    // 32 table slots, with empty slots skipped, and '?' is returned when no slot matches.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (int k = 0; k < 32; ++k) {
        if (kWin1252[k] != 0 && kWin1252[k] == c) return static_cast<char>(0x80 + k);
    }
    return '?';
}

}  // namespace

std::string Trim(std::string_view texto) { return TrimLeft(TrimRight(texto)); }

std::string TrimLeft(std::string_view texto) {
    size_t i = 0;
    while (i < texto.size() && Branco(texto[i])) ++i;
    return std::string(texto.substr(i));
}

std::string TrimRight(std::string_view texto) {
    size_t n = texto.size();
    while (n > 0 && Branco(texto[n - 1])) --n;
    return std::string(texto.substr(0, n));
}

// The end is trimmed first, so the start is scanned only within what is left; a text made only of
// blanks reaches n = 0 and ends up empty.
void TrimNoLugar(std::string& texto) {
    size_t n = texto.size();
    while (n > 0 && Branco(texto[n - 1])) --n;
    texto.resize(n);
    size_t i = 0;
    while (i < n && Branco(texto[i])) ++i;
    texto.erase(0, i);
}

std::string UpperCase(std::string_view texto) {
    std::string saida(texto);
    for (char& c : saida) c = Maiuscula(c);
    return saida;
}

std::string Win1252Maiusculas(std::string_view texto) {
    std::string saida(texto);
    for (char& c : saida) {
        const auto b = static_cast<unsigned char>(c);
        // Lower-case letters 0xE0-0xFE sit 0x20 above their capitals, except 0xF7, which stays as
        // it is.
        if ((b >= 'a' && b <= 'z') || (b >= 0xE0 && b <= 0xFE && b != 0xF7))
            c = static_cast<char>(b - 0x20);
        else if (b == 0x9A || b == 0x9C || b == 0x9E)  // š œ ž
            c = static_cast<char>(b - 0x10);
        else if (b == 0xFF)  // ÿ
            c = static_cast<char>(0x9F);
    }
    return saida;
}

std::string LowerCase(std::string_view texto) {
    std::string saida(texto);
    for (char& c : saida) c = Minuscula(c);
    return saida;
}

bool SameText(std::string_view a, std::string_view b) {
    // Texts of different lengths differ at once. Otherwise the bytes are compared after ASCII
    // upper-casing, so accented letters must match exactly.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (Maiuscula(a[i]) != Maiuscula(b[i])) return false;
    }
    return true;
}

std::string StringReplaceAll(std::string_view texto, std::string_view de, std::string_view para) {
    // An empty pattern would be found at every position without the search advancing, hence the
    // early return.
    if (de.empty()) return std::string(texto);
    std::string saida;
    size_t inicio = 0;
    // The search resumes after the end of each match, so in "aaa" with de "aa" only the first pair
    // is replaced, giving para followed by "a".
    for (size_t achado; (achado = texto.find(de, inicio)) != std::string_view::npos;
         inicio = achado + de.size()) {
        saida.append(texto, inicio, achado - inicio);
        saida.append(para);
    }
    saida.append(texto, inicio);
    return saida;
}

std::vector<std::string> Dividir(std::string_view texto, char separador) {
    std::vector<std::string> partes;
    if (texto.empty()) return partes;
    size_t inicio = 0;
    for (size_t achado; (achado = texto.find(separador, inicio)) != std::string_view::npos;
         inicio = achado + 1) {
        partes.emplace_back(texto.substr(inicio, achado - inicio));
    }
    partes.emplace_back(texto.substr(inicio));
    return partes;
}

std::string JuntarLinhas(std::string_view texto, std::string_view separador) {
    std::string junto;
    junto.reserve(texto.size());
    std::size_t inicio = 0;
    // CR LF is not taken as one break: the CR ends the line, and the LF then gives an empty
    // stretch that the fim > inicio test drops.
    while (inicio < texto.size()) {
        std::size_t fim = texto.find_first_of("\r\n", inicio);
        if (fim == std::string_view::npos) fim = texto.size();
        if (fim > inicio) {
            if (!junto.empty()) junto += separador;
            junto += texto.substr(inicio, fim - inicio);
        }
        // When no break is left, fim equals the size and fim + 1 goes past it, which ends the
        // loop.
        inicio = fim + 1;
    }
    return junto;
}

// Example: O'Brien becomes 'O''Brien'.
std::string TextoSql(std::string_view valor) { return "'" + StringReplaceAll(valor, "'", "''") + "'"; }

std::string Win1252ParaUtf8(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    for (const char byte : texto) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x80) {
            saida += byte;
        } else if (b >= 0xA0) {
            AnexarUtf8(saida, b);
        } else if (const char16_t c = kWin1252[b - 0x80]; c != 0) {
            AnexarUtf8(saida, c);
        } else {
            saida += '?';
        }
    }
    return saida;
}

std::string Utf8ParaWin1252(std::string_view texto) {
    std::string saida;
    saida.reserve(texto.size());
    // LerUtf8 alone advances i, by one to four bytes, so the loop always progresses; a malformed
    // sequence costs one byte and goes through ParaWin1252 as U+FFFD.
    for (size_t i = 0; i < texto.size();) saida += ParaWin1252(LerUtf8(texto, i));
    return saida;
}

bool Utf8Valido(std::string_view texto) {
    for (size_t i = 0; i < texto.size();) {
        const size_t inicio = i;
        // LerUtf8 gives U+FFFD for a malformed sequence, and for a well-formed one of its own three bytes.
        if (LerUtf8(texto, i) == 0xFFFD && texto.substr(inicio, 3) != "\xEF\xBF\xBD") return false;
    }
    return true;
}
