/*
 * Parses the HoraGeracao text into a fraction of a day and derives the next daily run from it.
 * ProximaGeracaoAutomatica catches the parser's EConvertError and returns nullopt, so a bad
 * setting gives no schedule rather than an error.
 */
#include "engine/AgendaGeracao.h"

#include <cctype>

#include "platform/Excecoes.h"

TDateTime HoraDoDia(const std::string& texto) {
    std::size_t pos = 0;
    auto brancos = [&] {
        while (pos < texto.size() && static_cast<unsigned char>(texto[pos]) <= ' ') ++pos;
    };
    auto numero = [&](int& valor) {
        brancos();
        int digitos = 0;
        valor = 0;
        // Reading stops at three digits, which is enough for the count check to reject a field
        // that is too long.
        while (pos < texto.size() && std::isdigit(static_cast<unsigned char>(texto[pos])) && digitos < 3) {
            valor = valor * 10 + (texto[pos++] - '0');
            ++digitos;
        }
        return digitos >= 1 && digitos <= 2;
    };
    auto separador = [&] {
        brancos();
        if (pos < texto.size() && texto[pos] == ':') {
            ++pos;
            return true;
        }
        return false;
    };

    int hora = 0, minuto = 0, segundo = 0;
    bool valida = numero(hora) && separador() && numero(minuto);
    // Seconds are optional, but a second colon must be followed by them.
    if (valida && separador()) valida = numero(segundo);
    brancos();
    valida = valida && pos == texto.size() && hora < 24 && minuto < 60 && segundo < 60;
    if (!valida) throw EConvertError("'" + texto + "' is not a valid time");
    // For example, "6:30" gives 23400 / 86400 ≈ 0.2708.
    return TDateTime((hora * 3600.0 + minuto * 60.0 + segundo) / 86'400);
}

std::optional<TDateTime> ProximaGeracaoAutomatica(const std::string& horaGeracao, TDateTime agora) {
    TDateTime hora;
    try {
        hora = HoraDoDia(horaGeracao);
    } catch (const EConvertError&) {
        return std::nullopt;
    }
    const TDateTime hoje = DateOf(agora) + hora.valor;
    // The comparison is strict: at exactly 08:00 with the hour set to 08:00, the next run is
    // tomorrow at 08:00.
    return agora < hoje ? hoje : hoje + 1.0;
}
