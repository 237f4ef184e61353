#include "platform/Numeros.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <langinfo.h>
#include <locale.h>
#endif

#include <charconv>
#include <cmath>
#include <cstring>
#include <system_error>

#include "platform/Excecoes.h"

namespace {

constexpr int kDigitosSignificativos = 15;

// A positive finite number as significant digits d1 d2 ... (no trailing zeros) and the decimal exponent of
// d1: the value is d1.d2d3... x 10^expoente.
struct Decimal {
    std::string digitos;
    int expoente = 0;
};

Decimal LerCientifico(const char* inicio, const char* fim) {
    // "d.ddde+XX" or "de-XX"
    Decimal d;
    const char* e = static_cast<const char*>(std::memchr(inicio, 'e', static_cast<size_t>(fim - inicio)));
    for (const char* p = inicio; p < e; ++p) {
        if (*p != '.') d.digitos += *p;
    }
    std::from_chars(e + 1 + (e[1] == '+'), fim, d.expoente);
    return d;
}

void TirarZerosFinais(Decimal& d) {
    while (d.digitos.size() > 1 && d.digitos.back() == '0') d.digitos.pop_back();
}

// Rounds the digits to `quantos` digits, halves up (away from zero); a carry out of the first digit adds one
// to the exponent.
void ArredondarDigitos(Decimal& d, size_t quantos) {
    if (d.digitos.size() <= quantos) return;
    const bool sobe = d.digitos[quantos] >= '5';
    d.digitos.resize(quantos);
    if (!sobe) return;
    size_t i = quantos;
    while (i > 0 && d.digitos[i - 1] == '9') d.digitos[--i] = '0';
    if (i == 0) {
        d.digitos.insert(d.digitos.begin(), '1');
        d.digitos.pop_back();
        ++d.expoente;
    } else {
        ++d.digitos[i - 1];
    }
}

// The value (positive, finite, not zero) rounded to 15 significant digits. The shortest text that reads back
// as the same double is taken when it has no more digits than that (rounding the exact binary value gives the
// same digits then); otherwise 18 correctly rounded digits are rounded half up to 15, as the
// extended-precision formatting of the ERP platform did.
Decimal Digitos15(double valor) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific);
    Decimal d = LerCientifico(buf, r.ptr);
    if (d.digitos.size() > kDigitosSignificativos) {
        r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::scientific, 17);
        d = LerCientifico(buf, r.ptr);
        ArredondarDigitos(d, kDigitosSignificativos);
    }
    TirarZerosFinais(d);
    return d;
}

std::string NaoFinito(double valor) {
    if (std::isnan(valor)) return "NAN";
    return valor < 0 ? "-INF" : "INF";
}

bool Branco(char c) { return static_cast<unsigned char>(c) <= ' '; }

std::string_view SemBrancos(std::string_view texto) {
    while (!texto.empty() && Branco(texto.front())) texto.remove_prefix(1);
    while (!texto.empty() && Branco(texto.back())) texto.remove_suffix(1);
    return texto;
}

bool Digito(char c) { return c >= '0' && c <= '9'; }

}  // namespace

FormatoNumeros& FormatoAtual() {
    static FormatoNumeros formato;
    return formato;
}

#ifdef _WIN32
void LerFormatoRegional() {
    wchar_t separador[8] = {};
    const int tamanho = GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separador, 8);
    // A separator of more than one character, or one outside ASCII, cannot be written into the files as one
    // byte: keep ".".
    FormatoAtual().separadorDecimal = tamanho == 2 && separador[0] < 0x80 ? static_cast<char>(separador[0]) : '.';
}
#else
void LerFormatoRegional() {
    // A locale object of its own: the C library's global locale (and with it printf and strtod) stays as it
    // is.
    locale_t local = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (local == static_cast<locale_t>(0)) {
        FormatoAtual().separadorDecimal = '.';
        return;
    }
    const char* radix = nl_langinfo_l(RADIXCHAR, local);
    // A separator of more than one byte (a multi-byte character) cannot be written into the files: keep ".".
    FormatoAtual().separadorDecimal =
        radix != nullptr && radix[0] != '\0' && radix[1] == '\0' ? radix[0] : '.';
    freelocale(local);
}
#endif

std::string FloatToStr(double valor) { return FloatToStr(valor, FormatoAtual().separadorDecimal); }

std::string FloatToStr(double valor, char separadorDecimal) {
    if (!std::isfinite(valor)) return NaoFinito(valor);
    if (valor == 0) return "0";
    const Decimal d = Digitos15(std::fabs(valor));
    const int e = d.expoente;
    const int n = static_cast<int>(d.digitos.size());
    std::string saida = valor < 0 ? "-" : "";
    if (e < -5 || e > 14) {
        saida += d.digitos[0];
        if (n > 1) {
            saida += separadorDecimal;
            saida.append(d.digitos, 1);
        }
        saida += 'E';
        if (e < 0) saida += '-';
        saida += std::to_string(std::abs(e));
    } else if (e >= 0) {
        if (n <= e + 1) {
            saida += d.digitos;
            saida.append(static_cast<size_t>(e + 1 - n), '0');
        } else {
            saida.append(d.digitos, 0, static_cast<size_t>(e + 1));
            saida += separadorDecimal;
            saida.append(d.digitos, static_cast<size_t>(e + 1));
        }
    } else {
        saida += '0';
        saida += separadorDecimal;
        saida.append(static_cast<size_t>(-e - 1), '0');
        saida += d.digitos;
    }
    return saida;
}

std::string FormatarFixo(double valor, int casas, char separadorDecimal) {
    if (!std::isfinite(valor)) return NaoFinito(valor);
    if (casas < 0) casas = 0;
    // The value times 10^casas, rounded half away from zero, as a digit string.
    std::string inteiro = "0";
    if (valor != 0) {
        Decimal d = Digitos15(std::fabs(valor));
        const long mantidos = static_cast<long>(d.expoente) + casas + 1;  // digits of weight >= 10^-casas
        if (mantidos == 0) {
            inteiro = d.digitos[0] >= '5' ? "1" : "0";
        } else if (mantidos > 0) {
            if (d.digitos.size() < static_cast<size_t>(mantidos)) {
                d.digitos.append(static_cast<size_t>(mantidos) - d.digitos.size(), '0');
            }
            const int antes = d.expoente;
            ArredondarDigitos(d, static_cast<size_t>(mantidos));
            inteiro = d.digitos;
            if (d.expoente != antes) inteiro += '0';  // the carry added a digit in front
        }
    }
    if (inteiro.size() < static_cast<size_t>(casas) + 1) {
        inteiro.insert(0, static_cast<size_t>(casas) + 1 - inteiro.size(), '0');
    }
    const bool zero = inteiro.find_first_not_of('0') == std::string::npos;
    std::string saida = valor < 0 && !zero ? "-" : "";
    const size_t digitosInteiros = inteiro.size() - static_cast<size_t>(casas);
    saida.append(inteiro, 0, digitosInteiros);
    if (casas > 0) {
        saida += separadorDecimal;
        saida.append(inteiro, digitosInteiros);
    }
    return saida;
}

std::string IntToStr(int64_t valor) { return std::to_string(valor); }

bool TryStrToFloat(std::string_view texto, double& valor, char separadorDecimal) {
    const std::string_view t = SemBrancos(texto);
    size_t i = 0;
    std::string numero;  // rebuilt in the form from_chars reads: -ddd.ddde-dd
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
        if (t[i] == '-') numero += '-';
        ++i;
    }
    size_t digitos = 0;
    for (; i < t.size() && Digito(t[i]); ++i, ++digitos) numero += t[i];
    if (i < t.size() && t[i] == separadorDecimal) {
        numero += '.';
        for (++i; i < t.size() && Digito(t[i]); ++i, ++digitos) numero += t[i];
    }
    if (digitos == 0) return false;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        numero += 'e';
        ++i;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
            if (t[i] == '-') numero += '-';
            ++i;
        }
        size_t digitosExpoente = 0;
        for (; i < t.size() && Digito(t[i]); ++i, ++digitosExpoente) numero += t[i];
        if (digitosExpoente == 0) return false;
    }
    if (i != t.size()) return false;
    double lido = 0;
    const auto r = std::from_chars(numero.data(), numero.data() + numero.size(), lido);
    if (r.ec != std::errc() || r.ptr != numero.data() + numero.size()) return false;
    valor = lido;
    return true;
}

double StrToFloat(std::string_view texto) { return StrToFloat(texto, FormatoAtual().separadorDecimal); }

double StrToFloat(std::string_view texto, char separadorDecimal) {
    double valor;
    if (!TryStrToFloat(texto, valor, separadorDecimal)) {
        throw EConvertError("'" + std::string(texto) + "' is not a valid floating point value");
    }
    return valor;
}

bool TryStrToInt(std::string_view texto, int64_t& valor) {
    std::string_view t = SemBrancos(texto);
    if (t.size() > 1 && t[0] == '+' && t[1] != '-') t.remove_prefix(1);
    if (t.empty()) return false;
    int64_t lido = 0;
    const auto r = std::from_chars(t.data(), t.data() + t.size(), lido);
    if (r.ec != std::errc() || r.ptr != t.data() + t.size()) return false;
    valor = lido;
    return true;
}

int64_t StrToInt(std::string_view texto) {
    int64_t valor;
    if (!TryStrToInt(texto, valor)) {
        throw EConvertError("'" + std::string(texto) + "' is not a valid integer value");
    }
    return valor;
}
