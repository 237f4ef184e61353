// Fuzzes the credential decoders of the ERP's connection files (TCriptografia). Every input is given to both:
// to Decodificar as it is, and to DecodificarCodigos with its first byte as the number of groups and the rest
// as the text. The input's bytes are also taken as a clear password, scrambled both ways and decoded back.
// Reads past the end of the text show up under the fuzzer's address sanitizer, which gets the input in a
// buffer of exactly its size.
//
// Decodificar never raises; it gives at most one byte per pair of characters and no byte 0; each byte depends
// only on the pairs before it, so a prefix of whole pairs decodes to a prefix of the result; and it undoes
// the ERP's scrambling. DecodificarCodigos raises only EConvertError; otherwise it gives one character per
// group, ignores what follows the last group, and undoes the ERP's writing of codes.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "ApoioFuzz.h"
#include "common/UCriptografiaUtil.h"
#include "platform/Excecoes.h"

namespace {

using fuzz::Confirmar;

constexpr std::string_view kAlfabeto = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

// The ERP's scrambling: for each byte, the digit pair (low part first) that gives it under the rolling key.
// With s at most 18, s plus a four-bit part stays inside the 36 digits.
std::string Codificar(std::string_view claro) {
    std::string resultado;
    uint16_t chave = 0;
    std::size_t par = 1;
    for (const char c : claro) {
        const auto byte = static_cast<uint8_t>(c);
        const auto x = static_cast<uint8_t>(byte ^ (chave & 0xFF));
        const int s = (chave >> 8) % 19;
        resultado += kAlfabeto[s + (x & 0x0F)];
        resultado += kAlfabeto[s + (x >> 4)];
        chave ^= byte;
        chave = static_cast<uint16_t>(
            (static_cast<uint8_t>(ChaveCriptografia[par++ % ChaveCriptografia.size()]) + chave) * 17u %
            17185);
    }
    return resultado;
}

// The ERP's writing of a password as codes: three decimal digits per character, the last character first.
std::string CodificarCodigos(std::string_view claro) {
    std::string resultado;
    for (auto c = claro.rbegin(); c != claro.rend(); ++c) {
        const auto codigo = static_cast<uint8_t>(*c);
        resultado += static_cast<char>('0' + codigo / 100);
        resultado += static_cast<char>('0' + codigo / 10 % 10);
        resultado += static_cast<char>('0' + codigo % 10);
    }
    return resultado;
}

std::string Decodificar(std::string_view texto) {
    try {
        return TCriptografia().Decodificar(texto);
    } catch (...) {
        Confirmar(false, "Decodificar never raises", texto);
        throw;
    }
}

std::optional<std::string> DecodificarCodigos(std::string_view texto, uint16_t quantidade) {
    try {
        return TCriptografia().DecodificarCodigos(texto, quantidade);
    } catch (const EConvertError&) {
        return std::nullopt;
    } catch (...) {
        Confirmar(false, "DecodificarCodigos raises only EConvertError", texto);
        throw;
    }
}

void VerificarDecodificar(std::string_view texto) {
    const std::string claro = Decodificar(texto);
    Confirmar(claro.size() <= texto.size() / 2, "at most one byte per pair", texto);
    Confirmar(claro.find('\0') == std::string::npos, "no byte 0 in the result", texto);
    const std::size_t pares = claro.size() / 2;
    Confirmar(Decodificar(texto.substr(0, 2 * pares)) == claro.substr(0, pares), "a prefix decodes alone",
              texto);

    // The input as a password: the result ends before its first byte 0.
    const std::string_view senha = texto.substr(0, texto.find('\0'));
    const std::string codificada = Codificar(texto);
    Confirmar(Decodificar(codificada) == senha, "undoes the scrambling", codificada);
}

void VerificarDecodificarCodigos(std::string_view entrada) {
    if (entrada.empty()) return;
    const auto quantidade = static_cast<uint8_t>(entrada[0]);
    const std::string_view texto = entrada.substr(1);
    if (const auto claro = DecodificarCodigos(texto, quantidade)) {
        Confirmar(claro->size() == quantidade, "one character per group", texto);
        Confirmar(quantidade == 0 || texto.size() > 3u * (quantidade - 1), "every group is present", texto);
        if (texto.size() >= 3u * quantidade) {
            const std::string maior = std::string(texto) + "9x";
            Confirmar(DecodificarCodigos(maior, quantidade) == claro, "what follows the groups is ignored",
                      maior);
        }
    }

    const std::string codigos = CodificarCodigos(entrada);
    Confirmar(entrada.size() > 0xFFFF ||
                  DecodificarCodigos(codigos, static_cast<uint16_t>(entrada.size())) == std::string(entrada),
              "undoes the codes", codigos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
    VerificarDecodificar(entrada);
    VerificarDecodificarCodigos(entrada);
    return 0;
}
