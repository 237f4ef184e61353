// Brazilian document numbers and codes as the ERP keeps them: CNPJ and CPF with valid check digits and their
// usual masks, postal codes (CEP), telephone numbers.
#pragma once

#include <cstdint>
#include <string>

class TAleatorio;

// "12.345.678/0001-95": the 8-digit root, the branch number (1 for the head office) and the check digits.
std::string FormatarCnpj(uint32_t raiz, int filial);
// "123.456.789-09" from a 9-digit base.
std::string FormatarCpf(uint32_t base);
std::string CnpjAleatorio(TAleatorio& aleatorio);
std::string CpfAleatorio(TAleatorio& aleatorio);
// The masks removed: digits only.
std::string SoDigitos(const std::string& texto);
// "01310-100" for a number between cepMin and cepMax (5-digit prefixes, both included).
std::string CepAleatorio(TAleatorio& aleatorio, int prefixoMin, int prefixoMax);
// "(11) 3456-7890" or, for a mobile, "(11) 98765-4321".
std::string TelefoneAleatorio(TAleatorio& aleatorio, int ddd, bool celular);
// Zero-padded decimal text of `numero` with at least `digitos` digits.
std::string ComZeros(int64_t numero, int digitos);
