// The command line of GeradorBancoDemo and its usage text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Escala.h"
#include "platform/DataHora.h"

struct TOpcoes {
    bool ajuda = false;
    std::string banco;
    TEscala escala{};
    uint32_t semente = 1;
    std::optional<TDateTime> hoje;  // none: the system's date
    std::optional<std::string> pastaConfig;
};

// Reads "--banco ARQUIVO --escala pequena|grande [--semente N] [--hoje dd/mm/aaaa] [--pasta-config PASTA]"
// (each value also as "--opcao=valor"), or "--ajuda"/"-h" alone. Raises EConvertError with a Portuguese
// message for an unknown or repeated option, a missing value or option, or a value that is not of its form.
TOpcoes LerOpcoes(const std::vector<std::string>& argumentos);

extern const char* const kUsoGeradorBancoDemo;
