/*
 * Turns the raw 32-bit output of a seeded std::mt19937 into ranged integers, 53-bit reals and
 * weighted choices using plain integer and double arithmetic, so one seed and stream give the same
 * sequence.
 */
#include "Aleatorio.h"

#include <algorithm>
#include <stdexcept>

TAleatorio::TAleatorio(uint32_t semente, uint32_t fluxo) {
    std::seed_seq sementes{semente, fluxo, 0x51A7u};
    motor_.seed(sementes);
}

int64_t TAleatorio::Inteiro(int64_t minimo, int64_t maximo) {
    if (maximo < minimo) throw std::invalid_argument("TAleatorio::Inteiro: intervalo vazio");
    const uint64_t faixa = static_cast<uint64_t>(maximo - minimo) + 1;
    if (faixa > (uint64_t{1} << 32))
        throw std::invalid_argument("TAleatorio::Inteiro: intervalo largo demais");
    if (faixa == (uint64_t{1} << 32)) return minimo + static_cast<int64_t>(motor_());
    // Rejects the top values that would make the low results more likely than the others.
    const uint64_t limite = ((uint64_t{1} << 32) / faixa) * faixa;
    uint64_t valor;
    do {
        valor = motor_();
    } while (valor >= limite);
    return minimo + static_cast<int64_t>(valor % faixa);
}

double TAleatorio::Real() {
    const uint64_t alto = motor_() >> 5;   // 27 bits
    const uint64_t baixo = motor_() >> 6;  // 26 bits
    // 27 + 26 bits make a 53-bit integer, which division by 2^53 maps into [0, 1).
    return static_cast<double>((alto << 26) | baixo) * (1.0 / 9007199254740992.0);
}

void TPesos::Adicionar(double peso) { acumulados_.push_back(Total() + peso); }

std::size_t TPesos::Sortear(TAleatorio& aleatorio) const {
    const double alvo = aleatorio.Real() * Total();
    // Weights 1 and 3 give sums 1 and 4; a target of 2.5 first finds 4 above it, index 1. min
    // keeps the index inside the list.
    const auto it = std::upper_bound(acumulados_.begin(), acumulados_.end(), alvo);
    return std::min<std::size_t>(static_cast<std::size_t>(it - acumulados_.begin()), acumulados_.size() - 1);
}
