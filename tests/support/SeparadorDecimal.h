// Sets the regional decimal separator for one test and puts the previous one back when the guard goes.
#pragma once

#include "platform/Numeros.h"

class SeparadorDecimal {
public:
    explicit SeparadorDecimal(char separador) : anterior_(FormatoAtual().separadorDecimal) {
        FormatoAtual().separadorDecimal = separador;
    }
    ~SeparadorDecimal() { FormatoAtual().separadorDecimal = anterior_; }
    SeparadorDecimal(const SeparadorDecimal&) = delete;
    SeparadorDecimal& operator=(const SeparadorDecimal&) = delete;

private:
    char anterior_;
};
