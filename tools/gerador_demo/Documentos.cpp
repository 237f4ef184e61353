/*
 * Builds Brazilian identifiers and contact texts. CNPJ and CPF numbers get two mod-11 check digits
 * from DigitoVerificador before the mask is applied. The random variants draw their numbers from a
 * TAleatorio and hand them to the same formatters. ComZeros pads each field to its fixed width.
 */
#include "Documentos.h"

#include <cctype>

#include "Aleatorio.h"

namespace {

// Multiplies each digit by its weight, adds them up and takes the sum modulo 11: a remainder below
// 2 gives 0, any other gives 11 minus the remainder, so a sum of 25 leaves 3 and gives 8. pesos
// needs at least one weight per digit.
int DigitoVerificador(const std::string& digitos, const int* pesos) {
    int soma = 0;
    for (std::size_t i = 0; i < digitos.size(); ++i) soma += (digitos[i] - '0') * pesos[i];
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

std::string ComZeros(int64_t numero, int digitos) {
    std::string texto = std::to_string(numero);
    // Pads on the left only: ComZeros(42, 5) is "00042", while 123456 with 4 digits stays
    // "123456".
    if (static_cast<int>(texto.size()) < digitos) texto.insert(0, digitos - texto.size(), '0');
    return texto;
}

std::string FormatarCnpj(uint32_t raiz, int filial) {
    static const int pesos1[] = {5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {6, 5, 4, 3, 2, 9, 8, 7, 6, 5, 4, 3, 2};
    // The modulos keep the last 8 and 4 digits. The 12 digits take the 12 first weights, then the
    // 13 digits, with the first check digit appended, take the 13 second weights.
    std::string d = ComZeros(raiz % 100000000, 8) + ComZeros(filial % 10000, 4);
    d += static_cast<char>('0' + DigitoVerificador(d, pesos1));
    d += static_cast<char>('0' + DigitoVerificador(d, pesos2));
    return d.substr(0, 2) + "." + d.substr(2, 3) + "." + d.substr(5, 3) + "/" + d.substr(8, 4) + "-" +
           d.substr(12, 2);
}

std::string FormatarCpf(uint32_t base) {
    static const int pesos1[] = {10, 9, 8, 7, 6, 5, 4, 3, 2};
    static const int pesos2[] = {11, 10, 9, 8, 7, 6, 5, 4, 3, 2};
    std::string d = ComZeros(base % 1000000000, 9);
    d += static_cast<char>('0' + DigitoVerificador(d, pesos1));
    d += static_cast<char>('0' + DigitoVerificador(d, pesos2));
    return d.substr(0, 3) + "." + d.substr(3, 3) + "." + d.substr(6, 3) + "-" + d.substr(9, 2);
}

std::string CnpjAleatorio(TAleatorio& aleatorio) {
    const auto raiz = static_cast<uint32_t>(aleatorio.Inteiro(1000000, 99999999));
    // With chance 0.85 the branch is 1, the head office; otherwise it is drawn from 2 to 12.
    return FormatarCnpj(raiz, aleatorio.Chance(0.85) ? 1 : static_cast<int>(aleatorio.Inteiro(2, 12)));
}

std::string CpfAleatorio(TAleatorio& aleatorio) {
    return FormatarCpf(static_cast<uint32_t>(aleatorio.Inteiro(10000000, 999999999)));
}

std::string SoDigitos(const std::string& texto) {
    std::string digitos;
    for (const char c : texto)
        if (std::isdigit(static_cast<unsigned char>(c))) digitos += c;
    return digitos;
}

std::string CepAleatorio(TAleatorio& aleatorio, int prefixoMin, int prefixoMax) {
    // One draw per statement: the operands of + are evaluated in no fixed order.
    const std::string prefixo = ComZeros(aleatorio.Inteiro(prefixoMin, prefixoMax), 5);
    return prefixo + "-" + ComZeros(aleatorio.Inteiro(0, 999), 3);
}

std::string TelefoneAleatorio(TAleatorio& aleatorio, int ddd, bool celular) {
    const std::string prefixo = celular ? "9" + ComZeros(aleatorio.Inteiro(6000, 9999), 4)
                                        : ComZeros(aleatorio.Inteiro(2000, 5999), 4);
    const std::string sufixo = ComZeros(aleatorio.Inteiro(0, 9999), 4);
    return "(" + std::to_string(ddd) + ") " + prefixo + "-" + sufixo;
}
