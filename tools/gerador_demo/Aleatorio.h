// Seeded random source of the data generator: the same seed and stream give the same values on every
// platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

// std::mt19937 and std::seed_seq are fully specified by the standard, unlike the std distributions, so every
// value drawn here comes from the engine's raw output through the routines below. Each generation phase takes
// its own stream, so that a change in one phase leaves the rows of the others as they were.
class TAleatorio {
public:
    TAleatorio(uint32_t semente, uint32_t fluxo);

    uint32_t Bruto() { return motor_(); }
    // Whole number in [minimo, maximo] (both included), uniform; maximo - minimo must fit in 32 bits.
    int64_t Inteiro(int64_t minimo, int64_t maximo);
    // Index in [0, n), n > 0.
    std::size_t Indice(std::size_t n) {
        return static_cast<std::size_t>(Inteiro(0, static_cast<int64_t>(n) - 1));
    }
    // Real in [0, 1) with 53 random bits.
    double Real();
    double Entre(double minimo, double maximo) { return minimo + (maximo - minimo) * Real(); }
    bool Chance(double probabilidade) { return Real() < probabilidade; }

    template <class T>
    const T& Escolher(const std::vector<T>& itens) {
        return itens[Indice(itens.size())];
    }

private:
    std::mt19937 motor_;
};

// Weighted choice: the running sums of the weights, built once, then a binary search per draw.
class TPesos {
public:
    void Adicionar(double peso);
    std::size_t Tamanho() const { return acumulados_.size(); }
    double Total() const { return acumulados_.empty() ? 0.0 : acumulados_.back(); }
    // Index drawn with probability proportional to its weight; the list must not be empty.
    std::size_t Sortear(TAleatorio& aleatorio) const;

private:
    std::vector<double> acumulados_;
};
