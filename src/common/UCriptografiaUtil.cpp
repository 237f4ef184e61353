/*
 * Reverses two scramblings of stored credentials. Decodificar reads two alphabet digits per byte
 * and unmixes each byte with a rolling key, so pairs must be decoded in order from the first.
 * DecodificarCodigos reads three-digit decimal codes, taking the last group first.
 */
#include "common/UCriptografiaUtil.h"

#include "platform/Numeros.h"

namespace {

constexpr std::string_view kAlfabeto = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

uint8_t ValorDigito(char c) {
    const auto posicao = kAlfabeto.find(c);
    return posicao == std::string_view::npos ? 0 : static_cast<uint8_t>(posicao);
}

// One byte from its two digit characters: the first carries the low part, the second the high part.
uint8_t DecodificarPar(std::string_view par, uint16_t chave) {
    // An odd trailing character lands here as a one-character pair and yields byte 0, which the
    // cut after the loop then removes.
    if (par.size() < 2) return 0;
    const uint8_t s = static_cast<uint8_t>((chave >> 8) % 19);
    const uint8_t baixo = static_cast<uint8_t>(ValorDigito(par[0]) - s);
    const uint8_t alto = static_cast<uint8_t>(static_cast<uint8_t>(ValorDigito(par[1]) - s) * 16);
    return static_cast<uint8_t>(static_cast<uint8_t>(baixo + alto) ^ (chave & 0xFF));
}

uint16_t AvancarChave(uint16_t chave, std::size_t par) {
    const uint32_t t =
        (static_cast<uint8_t>(ChaveCriptografia[par % ChaveCriptografia.size()]) + chave) * 17u;
    return static_cast<uint16_t>(t % 17185);
}

}  // namespace

std::string TCriptografia::Decodificar(std::string_view texto) const {
    std::string resultado;
    uint16_t chave = 0;
    for (std::size_t inicio = 0, par = 1; inicio < texto.size(); inicio += 2, ++par) {
        const uint8_t b = DecodificarPar(texto.substr(inicio, 2), chave);
        resultado.push_back(static_cast<char>(b));
        // Each decoded byte, together with the key character at position par modulo the key
        // length, makes the key for the next pair, so one wrong pair corrupts every byte after it.
        chave ^= b;
        chave = AvancarChave(chave, par);
    }
    const auto zero = resultado.find('\0');
    if (zero != std::string::npos) resultado.erase(zero);
    return resultado;
}

std::string TCriptografia::DecodificarCodigos(std::string_view texto, uint16_t quantidade) const {
    std::string resultado;
    // Example: quantidade 2 and "065066" read "066" first and then "065", giving "BA"; quantidade
    // 0 runs no group and gives "".
    for (std::size_t i = quantidade; i >= 1; --i) {
        const std::size_t inicio = 3 * i - 3;
        const std::string_view grupo = inicio < texto.size() ? texto.substr(inicio, 3) : std::string_view{};
        resultado.push_back(static_cast<char>(static_cast<uint8_t>(StrToInt(grupo))));
    }
    return resultado;
}
