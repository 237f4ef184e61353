// What the fuzz targets share: the check that ends the run when a property breaks, the clock an input sets,
// and the split of an input into its text and a few trailing control bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/DataHora.h"
#include "platform/Relogio.h"

namespace fuzz {

// A broken property aborts, so that libFuzzer keeps the input as a finding and the corpus replay fails. The
// text involved is printed with its bytes escaped.
inline void Confirmar(bool condicao, const char* propriedade, std::string_view texto = {}) {
    if (condicao) return;
    std::fprintf(stderr, "property broken: %s\n  text: \"", propriedade);
    for (const char c : texto) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127 && c != '"' && c != '\\')
            std::fputc(c, stderr);
        else
            std::fprintf(stderr, "\\x%02X", b);
    }
    std::fputs("\"\n", stderr);
    std::abort();
}

// The input's text and, after its last 0 byte, the control bytes. Without a 0 byte the whole input is text
// and there are no control bytes.
struct Partes {
    std::string_view texto;
    std::string_view controle;
};

inline Partes Separar(const uint8_t* dados, size_t tamanho) {
    const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
    const size_t zero = entrada.rfind('\0');
    if (zero == std::string_view::npos) return {entrada, {}};
    return {entrada.substr(0, zero), entrada.substr(zero + 1)};
}

// The byte at `indice` of the control bytes, or `padrao` when they are shorter.
inline uint8_t Byte(std::string_view controle, size_t indice, uint8_t padrao) {
    return indice < controle.size() ? static_cast<uint8_t>(controle[indice]) : padrao;
}

// "Today" for routines that complete or interpret dates: a fixed moment, installed as the clock in force
// while the object lives.
class RelogioFuzz : public IRelogio {
public:
    // At 15:30 of the day the first two control bytes count after 01/01/1900 (up to 2079); with fewer
    // control bytes, 15/06/2024.
    explicit RelogioFuzz(std::string_view controle)
        : agora_(controle.size() < 2
                     ? EncodeDateTime(2024, 6, 15, 15, 30, 0)
                     : EncodeDateTime(1900, 1, 1, 15, 30, 0) +
                           (static_cast<uint8_t>(controle[0]) | static_cast<uint8_t>(controle[1]) << 8)),
          troca_(*this) {}
    TDateTime Agora() const override { return agora_; }

private:
    TDateTime agora_;
    TrocaRelogio troca_;
};

}  // namespace fuzz
