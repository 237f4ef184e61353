/*
 * Converts a Variant into each target kind: every As* method switches on Tipo(), reads the
 * matching alternative with std::get, and falls through to NaoConverte for kinds it cannot
 * convert. NaoConverte raises EConvertError naming both kinds. Integer targets from fractions go
 * through ArredondarPar, and AsInteger reuses AsInt64 and then narrows the result. Text is parsed
 * with the decimal separator that FormatoAtual() gives at each call.
 */
#include "platform/Variant.h"

#include <cmath>
#include <limits>

#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// Names the kinds as the conversion message shows them; DateTime appears as "Date".
const char* NomeTipo(TipoVariant tipo) {
    switch (tipo) {
        case TipoVariant::Null:
            return "Null";
        case TipoVariant::Boolean:
            return "Boolean";
        case TipoVariant::Integer:
            return "Integer";
        case TipoVariant::Int64:
            return "Int64";
        case TipoVariant::Double:
            return "Double";
        case TipoVariant::String:
            return "String";
        case TipoVariant::DateTime:
            return "Date";
    }
    return "Unknown";
}

// Marked noreturn so each As* method can end in this call with no return after its switch.
[[noreturn]] void NaoConverte(TipoVariant de, TipoVariant para) {
    throw EConvertError(std::string("Could not convert variant of type (") + NomeTipo(de) + ") into type (" +
                        NomeTipo(para) + ")");
}

// Rounds half to even; false when the result does not fit in [minimo, maximo].
bool ArredondarPar(double valor, double minimo, double maximo, int64_t& resultado) {
    // NaN and infinities never convert.
    if (!std::isfinite(valor)) return false;
    double inteiro = std::round(valor);  // half away from zero
    // A value exactly halfway that round pushed to an odd number goes one step back toward zero.
    // For example, 2.5 rounds to 3, which is odd, so it becomes 2; -2.5 rounds to -3 and becomes
    // -2; 3.5 rounds to 4 and stays.
    if (std::fabs(valor - std::trunc(valor)) == 0.5 && std::fmod(inteiro, 2.0) != 0) {
        inteiro -= std::copysign(1.0, valor);
    }
    // The range is checked on the rounded double before the cast, so the cast only sees values
    // inside int64_t.
    if (inteiro < minimo || inteiro > maximo) return false;
    resultado = static_cast<int64_t>(inteiro);
    return true;
}

}  // namespace

// Null gives an empty string here; every other As* method raises for Null.
std::string Variant::AsString() const {
    switch (Tipo()) {
        case TipoVariant::Null:
            return "";
        case TipoVariant::Boolean:
            return std::get<bool>(valor_) ? "True" : "False";
        case TipoVariant::Integer:
            return IntToStr(std::get<int32_t>(valor_));
        case TipoVariant::Int64:
            return IntToStr(std::get<int64_t>(valor_));
        case TipoVariant::Double:
            return FloatToStr(std::get<double>(valor_));
        case TipoVariant::String:
            return std::get<std::string>(valor_);
        case TipoVariant::DateTime:
            return DateTimeToStr(std::get<TDateTime>(valor_));
    }
    return "";
}

int64_t Variant::AsInt64() const {
    // 2^63 is the first double above the range; -2^63 itself fits.
    constexpr double kLimite = 9223372036854775808.0;
    int64_t resultado = 0;
    switch (Tipo()) {
        case TipoVariant::Boolean:
            return std::get<bool>(valor_) ? 1 : 0;
        case TipoVariant::Integer:
            return std::get<int32_t>(valor_);
        case TipoVariant::Int64:
            return std::get<int64_t>(valor_);
        case TipoVariant::Double:
            // The upper bound is the largest double below 2^63, so every rounded value up to it
            // fits, while 2^63 itself fails.
            if (ArredondarPar(std::get<double>(valor_), -kLimite, std::nextafter(kLimite, 0.0), resultado)) {
                return resultado;
            }
            break;
        case TipoVariant::DateTime:
            if (ArredondarPar(std::get<TDateTime>(valor_).valor, -kLimite, std::nextafter(kLimite, 0.0),
                              resultado)) {
                return resultado;
            }
            break;
        case TipoVariant::String: {
            const std::string& texto = std::get<std::string>(valor_);
            // Integer text is taken as it is, which keeps digits a double could not hold. Only
            // other text is read as a number and rounded, so with a comma separator "2,5" gives 2.
            if (TryStrToInt(texto, resultado)) return resultado;
            double numero;
            if (TryStrToFloat(texto, numero, FormatoAtual().separadorDecimal) &&
                ArredondarPar(numero, -kLimite, std::nextafter(kLimite, 0.0), resultado)) {
                return resultado;
            }
            break;
        }
        case TipoVariant::Null:
            break;
    }
    // Null, and every value whose conversion failed above, ends here.
    NaoConverte(Tipo(), TipoVariant::Int64);
}

int32_t Variant::AsInteger() const {
    int64_t valor;
    try {
        valor = AsInt64();
    } catch (const EConvertError&) {
        // A failure inside AsInt64 is raised again naming Integer, so the message matches the
        // method that was called.
        NaoConverte(Tipo(), TipoVariant::Integer);
    }
    // Values that fit in int64_t but not in int32_t, such as 3000000000, fail here.
    if (valor < std::numeric_limits<int32_t>::min() || valor > std::numeric_limits<int32_t>::max()) {
        NaoConverte(Tipo(), TipoVariant::Integer);
    }
    return static_cast<int32_t>(valor);
}

double Variant::AsDouble() const {
    switch (Tipo()) {
        case TipoVariant::Boolean:
            return std::get<bool>(valor_) ? 1.0 : 0.0;
        case TipoVariant::Integer:
            return std::get<int32_t>(valor_);
        case TipoVariant::Int64:
            return static_cast<double>(std::get<int64_t>(valor_));
        case TipoVariant::Double:
            return std::get<double>(valor_);
        case TipoVariant::DateTime:
            return std::get<TDateTime>(valor_).valor;
        case TipoVariant::String: {
            double numero;
            if (TryStrToFloat(std::get<std::string>(valor_), numero, FormatoAtual().separadorDecimal))
                return numero;
            break;
        }
        case TipoVariant::Null:
            break;
    }
    NaoConverte(Tipo(), TipoVariant::Double);
}

bool Variant::AsBoolean() const {
    switch (Tipo()) {
        case TipoVariant::Boolean:
            return std::get<bool>(valor_);
        case TipoVariant::Integer:
            return std::get<int32_t>(valor_) != 0;
        case TipoVariant::Int64:
            return std::get<int64_t>(valor_) != 0;
        case TipoVariant::Double:
            return std::get<double>(valor_) != 0;
        case TipoVariant::DateTime:
            return std::get<TDateTime>(valor_).valor != 0;
        case TipoVariant::String: {
            // Surrounding spaces are dropped and "True"/"False" match in any case. Any other
            // number converts, nonzero meaning true: " 0,0 " with a comma separator gives false.
            const std::string texto = Trim(std::get<std::string>(valor_));
            if (SameText(texto, "True")) return true;
            if (SameText(texto, "False")) return false;
            double numero;
            if (TryStrToFloat(texto, numero, FormatoAtual().separadorDecimal)) return numero != 0;
            break;
        }
        case TipoVariant::Null:
            break;
    }
    NaoConverte(Tipo(), TipoVariant::Boolean);
}

TDateTime Variant::AsDateTime() const {
    switch (Tipo()) {
        case TipoVariant::DateTime:
            return std::get<TDateTime>(valor_);
        case TipoVariant::Integer:
            return TDateTime(std::get<int32_t>(valor_));
        case TipoVariant::Int64:
            return TDateTime(static_cast<double>(std::get<int64_t>(valor_)));
        case TipoVariant::Double:
            return TDateTime(std::get<double>(valor_));
        case TipoVariant::String: {
            try {
                // Text that StrToDateTime rejects ends in the same error as the other failures,
                // naming String and Date.
                return StrToDateTime(std::get<std::string>(valor_));
            } catch (const EConvertError&) {
            }
            break;
        }
        case TipoVariant::Null:
        // Booleans and Null have no date.
        case TipoVariant::Boolean:
            break;
    }
    NaoConverte(Tipo(), TipoVariant::DateTime);
}
