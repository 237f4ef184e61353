/*
 * Keeps a maximum, a position and a step text, and redraws one terminal line only when the
 * composed text differs from the last line drawn.
 */
#include "cli/ProgressoTerminal.h"

ProgressoTerminal::~ProgressoTerminal() {
    if (!desenhada_.empty()) saida_ << "\r\033[K" << std::flush;
}

void ProgressoTerminal::DefinirMaximo(int maximo) {
    maximo_ = maximo;
    posicao_ = 0;
}

void ProgressoTerminal::Avancar() {
    if (posicao_ < maximo_) ++posicao_;
}

void ProgressoTerminal::MostrarTexto(const std::string& texto) { texto_ = texto; }

std::string ProgressoTerminal::Linha() const {
    if (maximo_ <= 0) return texto_;
    // E.g. width 30 at position 7 of 20: 7*30/20 = 10 '#' and 20 '-', then 35%. long long keeps
    // the products from overflowing.
    const int cheios = static_cast<int>(static_cast<long long>(posicao_) * largura_ / maximo_);
    return texto_ + " [" + std::string(cheios, '#') + std::string(largura_ - cheios, '-') + "] " +
           std::to_string(posicao_ * 100LL / maximo_) + "%";
}

void ProgressoTerminal::Processar() {
    const std::string linha = Linha();
    if (linha == desenhada_) return;
    saida_ << "\r\033[K" << linha << std::flush;
    desenhada_ = linha;
}
