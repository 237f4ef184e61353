// TCriptografia: turns the scrambled credentials of the ERP's connection files back into clear text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The key text of Decodificar's rolling key.
inline constexpr std::string_view ChaveCriptografia = "WODRIK";

class TCriptografia {
  public:
    // Decodes a value scrambled two digit characters ("0"-"9", "A"-"Z"; any other character counts as 0) per
    // byte. An odd trailing character yields nothing; the result ends before the first byte 0, so an empty or
    // one-character text gives "". Never raises.
    std::string Decodificar(std::string_view texto) const;

    // Decodes a password written as `quantidade` groups of three decimal digits, each the code of one
    // character, the last group giving the first character. Characters after the last group are ignored; a
    // group that is not a decimal number (or missing) raises EConvertError.
    std::string DecodificarCodigos(std::string_view texto, uint16_t quantidade) const;
};
