// Numbers as text the way the export files and settings need them: the general decimal text with the
// regional decimal separator, and locale-independent conversions back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The regional number settings, read once at program start (LC_NUMERIC); "." until then.
struct FormatoNumeros {
    char separadorDecimal = '.';
};
FormatoNumeros& FormatoAtual();
// Reads the decimal separator of the environment's LC_NUMERIC (LC_ALL, LC_NUMERIC, LANG) into FormatoAtual():
// "." when the environment names no usable locale or a separator of more than one byte. The C library's
// global locale is not changed, so no other conversion changes behaviour.
void LerFormatoRegional();

// General decimal text: at most 15 significant digits, no thousands separator, no decimal part when whole,
// the given separator otherwise; exponent form ("1E-6", "1.5E20", "-2.5E-7") below 1E-5 in magnitude or with
// more than 15 integer digits; -0 gives "0"; not finite: "NAN", "INF", "-INF". Uses FormatoAtual() when no
// separator is given. Never depends on the C library's locale.
std::string FloatToStr(double valor);
std::string FloatToStr(double valor, char separadorDecimal);

// Text with a fixed number of decimals (none and no separator when `casas` <= 0), halves rounded away from
// zero, no thousands separator, at least one integer digit, no sign when the result is all zeros (what the
// picture
// "########0.00" gives). The rounding is done on the value's decimal digits (at most 15 significant, as
// FloatToStr takes them), not on its binary value: 1.005 with 2 places gives "1.01". Not finite: "NAN",
// "INF",
// "-INF".
std::string FormatarFixo(double valor, int casas, char separadorDecimal);

// Plain integer text.
std::string IntToStr(int64_t valor);

// Text to number with the given separator (FormatoAtual() when none): surrounding blanks allowed, an optional
// sign, digits, one decimal separator, an optional exponent. Anything else raises EConvertError
// "'<texto>' is not a valid floating point value" / "'<texto>' is not a valid integer value". A number beyond
// the type's range (1E400, an integer past 64 bits) is not valid either.
double StrToFloat(std::string_view texto);
double StrToFloat(std::string_view texto, char separadorDecimal);
bool TryStrToFloat(std::string_view texto, double& valor, char separadorDecimal);
int64_t StrToInt(std::string_view texto);
bool TryStrToInt(std::string_view texto, int64_t& valor);
