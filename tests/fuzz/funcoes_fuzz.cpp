// Fuzzes the completion of a typed date (TFuncoes::CompletarData), which takes what the operator typed into a
// date field of the window or after --inicio / --fim of the command line. The input is the typed text,
// optionally followed by a 0 byte and control bytes: two choose today (ApoioFuzz.h), the third the century
// pivot (0-100, else 2000, the pivot the programs use).
//
// Any text: the completion returns, or raises EConvertError or Exception "Período inválido.\r...". A result
// that StrToDate accepts names a date whose full text DateToStr gives, reads back as the same date, and is
// left alone by the completion.
//
// A text typed into the mask "__/__/____" from the left of each part (day given; the year only with the
// month): the completion never raises, and the result is accepted exactly when the date the operator means
// exists, and then is that date. The date meant: a missing month or year is today's; a year of one or two
// digits yy is 20yy below the pivot and 19yy from it on; three digits take today's first year digit in front.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ApoioFuzz.h"
#include "common/funcoes.h"
#include "platform/DataHora.h"
#include "platform/Excecoes.h"

namespace {

using fuzz::Confirmar;

bool Digito(char c) { return c >= '0' && c <= '9'; }
bool BrancoMascara(char c) { return c == ' ' || c == '_'; }

// The digits of a mask part typed from its left ("5_" -> "5"); nullopt when the part is not digits then
// blanks.
std::optional<std::string> Digitado(std::string_view parte) {
    size_t n = 0;
    while (n < parte.size() && Digito(parte[n])) ++n;
    for (size_t i = n; i < parte.size(); ++i)
        if (!BrancoMascara(parte[i])) return std::nullopt;
    return std::string(parte.substr(0, n));
}

struct Data {
    int ano, mes, dia;
};

// The date the operator means by a mask text typed from the left; nullopt for texts outside that shape (day
// missing, year without month, not the mask).
std::optional<Data> DataPretendida(std::string_view texto, int anoPivo, const PartesData& hoje) {
    if (texto.size() != 10 || texto[2] != '/' || texto[5] != '/') return std::nullopt;
    const auto dia = Digitado(texto.substr(0, 2));
    const auto mes = Digitado(texto.substr(3, 2));
    const auto ano = Digitado(texto.substr(6, 4));
    if (!dia || !mes || !ano || dia->empty() || (mes->empty() && !ano->empty())) return std::nullopt;

    Data data{hoje.ano, mes->empty() ? hoje.mes : std::stoi(*mes), std::stoi(*dia)};
    if (ano->size() == 4) {
        data.ano = std::stoi(*ano);
    } else if (ano->size() == 3) {
        data.ano = hoje.ano / 1000 * 1000 + std::stoi(*ano);
    } else if (!ano->empty()) {
        const int yy = std::stoi(*ano);
        data.ano = (yy < anoPivo ? 2000 : 1900) + yy;
    }
    return data;
}

std::optional<TDateTime> Codificada(const Data& data) {
    try {
        return EncodeDate(data.ano, data.mes, data.dia);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const fuzz::Partes partes = fuzz::Separar(dados, tamanho);
    const fuzz::RelogioFuzz relogio(partes.controle);
    const uint8_t pivo = fuzz::Byte(partes.controle, 2, 255);
    const int anoPivo = pivo <= 100 ? pivo : 2000;
    const std::string_view texto = partes.texto;

    std::optional<std::string> completada;
    try {
        completada = TFuncoes::CompletarData(texto, anoPivo);
    } catch (const EConvertError&) {
    } catch (const Exception& erro) {
        Confirmar(erro.Message().starts_with("Período inválido.\r"), "only a malformed year raises Exception",
                  texto);
    } catch (...) {
        Confirmar(false, "the completion raises only the system's exceptions", texto);
    }

    const std::optional<Data> pretendida = DataPretendida(texto, anoPivo, DecodeDateTime(Now()));
    if (pretendida) Confirmar(completada.has_value(), "a date typed into the mask completes", texto);
    if (!completada) return 0;

    TDateTime data;
    const bool aceita = TryStrToDate(*completada, data);
    if (pretendida) {
        const std::optional<TDateTime> esperada = Codificada(*pretendida);
        Confirmar(aceita == esperada.has_value(), "accepted exactly when the date meant exists", *completada);
        if (aceita) Confirmar(data == *esperada, "completes to the date meant", *completada);
    }
    if (aceita) {
        const std::string inteira = DateToStr(data);
        TDateTime relida;
        Confirmar(TryStrToDate(inteira, relida) && relida == data, "the full date reads back", inteira);
        Confirmar(TFuncoes::CompletarData(inteira, anoPivo) == inteira, "a full date is left alone", inteira);
    }
    return 0;
}
