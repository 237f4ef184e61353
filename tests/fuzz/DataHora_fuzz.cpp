// Fuzzes the reading of typed dates and date-times (StrToDate, TryStrToDate, StrToDateTime). The input is the
// text, optionally followed by a 0 byte and two control bytes choosing today (ApoioFuzz.h), which a year of
// one or two digits and a date without year depend on.
//
// StrToDate and TryStrToDate agree: the same date, or EConvertError "'<text>' is not a valid date" and false.
// An accepted date is a whole day from 01/01/0001 to 31/12/9999 whose text "dd/mm/yyyy" reads back as it and
// whose parts encode back to it. StrToDateTime accepts every date StrToDate accepts, as the same value; a
// date-time it accepts reads back from DateTimeToStr as the same value.
#include <cmath>
#include <cstdint>
#include <string>

#include "ApoioFuzz.h"
#include "platform/DataHora.h"
#include "platform/Excecoes.h"

namespace {

using fuzz::Confirmar;

bool TextoDeData(const std::string& texto) {
    if (texto.size() != 10 || texto[2] != '/' || texto[5] != '/') return false;
    for (const size_t i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (texto[i] < '0' || texto[i] > '9') return false;
    return true;
}

bool LerDataHora(std::string_view texto, TDateTime& valor) {
    try {
        valor = StrToDateTime(texto);
        return true;
    } catch (const EConvertError&) {
        return false;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const fuzz::Partes partes = fuzz::Separar(dados, tamanho);
    const fuzz::RelogioFuzz relogio(partes.controle);
    const std::string_view texto = partes.texto;

    TDateTime tentada;
    const bool aceita = TryStrToDate(texto, tentada);
    try {
        const TDateTime data = StrToDate(texto);
        Confirmar(aceita && data == tentada, "StrToDate and TryStrToDate agree", texto);
    } catch (const EConvertError& erro) {
        Confirmar(!aceita, "StrToDate and TryStrToDate agree", texto);
        Confirmar(erro.Message() == "'" + std::string(texto) + "' is not a valid date",
                  "the refusal's message", erro.Message());
    }

    if (aceita) {
        Confirmar(std::trunc(tentada.valor) == tentada.valor, "a date has no time of day", texto);
        Confirmar(tentada >= EncodeDate(1, 1, 1) && tentada <= EncodeDate(9999, 12, 31), "a date in range",
                  texto);
        const std::string inteira = DateToStr(tentada);
        Confirmar(TextoDeData(inteira), "DateToStr writes dd/mm/yyyy", inteira);
        TDateTime relida;
        Confirmar(TryStrToDate(inteira, relida) && relida == tentada, "the full date reads back", inteira);
        const PartesData p = DecodeDateTime(tentada);
        Confirmar(EncodeDate(p.ano, p.mes, p.dia) == tentada, "the parts encode back", inteira);
    }

    TDateTime comHora;
    const bool aceitaComHora = LerDataHora(texto, comHora);
    if (aceita) Confirmar(aceitaComHora && comHora == tentada, "StrToDateTime takes a plain date", texto);
    if (aceitaComHora) {
        const std::string escrita = DateTimeToStr(comHora);
        TDateTime relida;
        Confirmar(LerDataHora(escrita, relida) && relida == comHora, "the date-time reads back", escrita);
    }
    return 0;
}
