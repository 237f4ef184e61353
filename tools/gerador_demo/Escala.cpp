/*
 * Maps a scale name to its fixed sizes, in TEscala's field order; the match is exact, so "Pequena"
 * gives nothing.
 */
#include "Escala.h"

std::optional<TEscala> EscalaPorNome(std::string_view nome) {
    if (nome == "pequena")
        return TEscala{"pequena", 3, 20, 10, 12, 8, 200, 300, 5'000, 10'000, 1'000, 0.8, 4};
    if (nome == "grande")
        return TEscala{"grande", 20,        400,       40,      150, 120, 50'000,
                       30'000,   2'000'000, 5'000'000, 200'000, 0.4, 8};
    return std::nullopt;
}
