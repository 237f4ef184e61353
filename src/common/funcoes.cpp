/*
 * Shared helpers for the programs: rounding and truncation through decimal text in the regional
 * separator, padding, completion of partly typed dd/mm/yyyy dates, period checks over two date
 * fields, and property access by name through each object's property table. ValidarPeriodo runs
 * CompletarData on both fields before parsing them; the anonymous helpers build its 1-based
 * substrings and the operator's messages.
 */
#include "common/funcoes.h"

#include <algorithm>
#include <exception>

#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "platform/Relogio.h"
#include "platform/Texto.h"

namespace {

// Characters `pos` (1-based) to `pos + quantidade - 1` of the text, as far as it goes.
std::string Copiar(std::string_view texto, std::size_t pos, std::size_t quantidade) {
    // Position 0 or a position past the end gives "", so the date code below treats missing parts
    // as blank.
    if (pos < 1 || pos > texto.size()) return {};
    return std::string(texto.substr(pos - 1, quantidade));
}

bool EmBranco(std::string_view texto) { return Trim(texto).empty(); }

std::string Pad2(std::string_view texto) { return TFuncoes::ZerosEsquerda(texto, 2); }

// The general decimal text of a number written without exponent ("1.5E20" -> "150000000000000000000",
// "1E-6" -> "0.000001"), so that cutting decimals keeps the magnitude.
std::string SemExpoente(const std::string& texto, char separador) {
    const auto e = texto.find('E');
    if (e == std::string::npos) return texto;
    std::string mantissa = texto.substr(0, e);
    const int expoente = static_cast<int>(StrToInt(texto.substr(e + 1)));
    std::string sinal;
    if (!mantissa.empty() && mantissa[0] == '-') {
        sinal = "-";
        mantissa.erase(0, 1);
    }
    const auto p = mantissa.find(separador);
    std::string digitos = mantissa;
    int inteiros = static_cast<int>(mantissa.size());
    if (p != std::string::npos) {
        digitos.erase(p, 1);
        inteiros = static_cast<int>(p);
    }
    inteiros += expoente;
    // Example "1E-6": digits "1", whole digits 1 - 6 = -5, so five zeros follow the separator and
    // the result is "0.000001".
    if (inteiros <= 0) return sinal + "0" + separador + std::string(-inteiros, '0') + digitos;
    if (inteiros >= static_cast<int>(digitos.size()))
        return sinal + digitos + std::string(inteiros - digitos.size(), '0');
    return sinal + digitos.substr(0, inteiros) + separador + digitos.substr(inteiros);
}

// "Data Inicial" -> "Data inicial": first letter upper case, the rest lower case (A to Z only).
std::string Capitalizar(std::string_view texto) {
    std::string resultado = LowerCase(texto);
    if (!resultado.empty()) resultado = UpperCase(resultado.substr(0, 1)) + resultado.substr(1);
    return resultado;
}

const std::string kMascaraVazia = "  /  /    ";

[[noreturn]] void RecusarCampo(const ICampoData& campo, std::string_view rotulo) {
    // The empty mask means nothing was typed, giving for "Data Inicial" "Data inicial não pode
    // ficar em branco."; any other unparseable text is "inválida".
    if (campo.Texto() != kMascaraVazia) throw Exception(Capitalizar(rotulo) + " inválida.");
    throw Exception(Capitalizar(rotulo) + " não pode ficar em branco.");
}

}  // namespace

// The caller evaluates both values whatever the condition.
Variant TFuncoes::Iif(bool condicao, const Variant& seVerdadeiro, const Variant& seFalso) {
    return condicao ? seVerdadeiro : seFalso;
}

double TFuncoes::Arredondar(int casas, double valor) {
    // Formats with casas decimals (a negative count is taken as 0) and parses the text back with
    // the same separator, so the rounding rule is the formatter's.
    const char separador = FormatoAtual().separadorDecimal;
    return StrToFloat(FormatarFixo(valor, std::max(casas, 0), separador), separador);
}

double TFuncoes::Truncar(int casas, double valor) {
    const char separador = FormatoAtual().separadorDecimal;
    std::string texto = FloatToStr(valor, separador);
    try {
        texto = SemExpoente(texto, separador);
    } catch (const EConvertError&) {
        return 0;  // not a number ("NAN", "INF")
    }
    // Example casas 2, 3.14159: "3.14159" is cut to "3.14"; -2.789 with casas 1 gives -2.7, so the
    // cut goes toward zero.
    const auto p = texto.find(separador);
    if (p != std::string::npos) {
        // With no decimals the separator goes too, so the whole part converts on its own.
        texto = casas > 0 ? texto.substr(0, p + 1 + casas) : texto.substr(0, p);
    }
    double resultado = 0;
    if (!TryStrToFloat(texto, resultado, separador)) return 0;
    return resultado;
}

std::string TFuncoes::Espacos(int quantidade) { return std::string(std::max(quantidade, 0), ' '); }

std::string TFuncoes::Direita(std::string_view texto, int largura) {
    // Keeps the last largura characters and pads on the left: ("abc",5) gives "  abc",
    // ("abcdef",3) gives "def". A largura of 0 or less returns the text whole, because Espacos
    // gives nothing for a negative count.
    std::string_view fim = texto;
    if (largura > 0 && texto.size() > static_cast<std::size_t>(largura))
        fim = texto.substr(texto.size() - largura);
    return Espacos(largura - static_cast<int>(fim.size())) + std::string(fim);
}

std::string TFuncoes::ZerosEsquerda(std::string_view texto, int largura) {
    // Trims first, then keeps the rightmost characters or pads with zeros: (" 7",2) gives "07",
    // ("12345",3) gives "345".
    std::string resultado = Trim(texto);
    if (static_cast<int>(resultado.size()) > largura) resultado = Direita(resultado, largura);
    if (static_cast<int>(resultado.size()) < largura) resultado.insert(0, largura - resultado.size(), '0');
    return resultado;
}

std::string TFuncoes::CompletarData(std::string_view entrada, int anoPivo) {
    std::string texto = StringReplaceAll(entrada, "_", " ");
    const PartesData hoje = DecodeDateTime(Now());
    const std::string anoAtual = ZerosEsquerda(IntToStr(hoje.ano), 4);

    const std::string ano = Copiar(Trim(texto), 7, 4);
    if (EmBranco(ano)) {
        // With no day typed, the text comes back as it is, with underscores turned to spaces.
        if (EmBranco(Copiar(texto, 1, 2))) return texto;
        if (!EmBranco(Copiar(texto, 4, 2))) {
            texto = Pad2(Copiar(texto, 1, 2)) + "/" + Pad2(Copiar(texto, 4, 2)) + "/" + anoAtual;
        } else {
            // A one-digit day typed before the slash, as in "5/", is padded to "05". When the
            // month is missing as well, the current month fills it.
            const std::string dia = Copiar(texto, 2, 1) != "/" ? Copiar(texto, 1, 2) : Copiar(texto, 1, 1);
            texto = Pad2(dia) + "/" + Pad2(IntToStr(hoje.mes)) + "/" + anoAtual;
        }
    }
    // A three-digit year gets the current year's first digit put in front of it, so "024" becomes
    // that digit followed by "024".
    if (ano.size() == 3) texto = Copiar(texto, 1, 6) + anoAtual.substr(0, 1) + ano;

    int64_t q = 0;
    if (const std::string seculo = Trim(Copiar(texto, 7, 2)); !seculo.empty()) q = StrToInt(seculo);
    // q is the year's first two digits or, when those are zero or blank, its last two; it only
    // decides the century of a two-digit year.
    if (q == 0) {
        if (const std::string resto = Trim(Copiar(texto, 9, 2)); !resto.empty()) q = StrToInt(resto);
    }

    texto = Copiar(texto, 1, 6) + StringReplaceAll(Copiar(texto, 7, 4), " ", "");

    const std::string finalDoAno = Copiar(Trim(texto), 9, 2);
    if (!EmBranco(finalDoAno)) {
        // Example "10/03/20 4": removing the spaces gives "10/03/204", which has a single digit
        // from the ninth place on, so the date is refused.
        if (finalDoAno.size() == 1) throw Exception("Período inválido.\r" + texto);
        return texto;
    }
    if (Copiar(Trim(texto), 7, 2).empty()) return texto;
    // Example with anoPivo 50: "10/03/24" gives q 24, which is below 50, so the result is
    // "10/03/2024"; "10/03/75" gives "10/03/1975".
    return Copiar(texto, 1, 6) + (q < anoPivo ? "20" : "19") + Pad2(Copiar(texto, 7, 2));
}

bool TFuncoes::ValidarPeriodo(ICampoData& dataIni, ICampoData& dataFim, std::string_view rotuloIni,
                              std::string_view rotuloFim, std::string_view campo, bool validarOrdem,
                              int anoPivo, bool /*ultimo*/) {
    if (!dataIni.Habilitado() || !dataFim.Habilitado()) return true;

    TDateTime inicio, fim;
    try {
        // Both fields get their completed text written back before either is parsed, so the
        // operator sees the filled-in date even when the check then fails.
        dataIni.DefinirTexto(CompletarData(dataIni.Texto(), anoPivo));
        dataFim.DefinirTexto(CompletarData(dataFim.Texto(), anoPivo));
        inicio = StrToDate(dataIni.Texto());
    } catch (const EConvertError&) {
        // An unparseable date fails only the check for its own field; a check made for the other
        // field lets it pass.
        if (campo != "Ini") return true;
        RecusarCampo(dataIni, rotuloIni);
    }
    try {
        fim = StrToDate(dataFim.Texto());
    } catch (const EConvertError&) {
        if (campo != "Fim") return true;
        RecusarCampo(dataFim, rotuloFim);
    }

    // Equal dates pass. The start field checks the order only when validarOrdem is set, while the
    // end field always checks it, e.g. "Data inicial não pode ser maior que data final."
    if (campo == "Ini" && validarOrdem && fim < inicio)
        throw Exception(Capitalizar(rotuloIni) +
                        LowerCase(" não pode ser maior que " + std::string(rotuloFim)) + ".");
    if (campo == "Fim" && fim < inicio)
        throw Exception(Capitalizar(rotuloFim) +
                        LowerCase(" não pode ser menor que " + std::string(rotuloIni)) + ".");
    return true;
}

void TFuncoes::SetPropriedade(TPersistent* objeto, std::string_view nome, const Variant& valor) {
    if (objeto == nullptr) return;
    const Propriedade* propriedade = objeto->Propriedades().Buscar(nome);
    if (propriedade == nullptr) return;
    try {
        propriedade->Escrever(*objeto, valor);
    } catch (const std::exception&) {
        // A value the property cannot take leaves it as it was.
    }
}

Variant TFuncoes::GetPropriedade(const TPersistent* objeto, std::string_view nome) {
    if (objeto == nullptr) return {};
    const Propriedade* propriedade = objeto->Propriedades().Buscar(nome);
    if (propriedade == nullptr) return {};
    return propriedade->Ler(*objeto);
}

void InicializarFormatosProcesso() { LerFormatoRegional(); }
