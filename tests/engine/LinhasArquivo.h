// The lines a file operation returned, as the file would hold them before its final "E": items joined by
// CR LF; "<sem dados>" when the operation returned nothing.
#pragma once

#include <string>

#include "engine/UFuncoesQuelta.h"

inline std::string Juntar(const TLinhas& linhas) {
    if (!linhas) return "<sem dados>";
    std::string texto;
    for (size_t i = 0; i < linhas->size(); ++i) texto += (i > 0 ? "\r\n" : "") + (*linhas)[i];
    return texto;
}
