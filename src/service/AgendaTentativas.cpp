/*
 * Keeps the retry moment and the count of failures that picks the pause.
 */
#include "service/AgendaTentativas.h"

#include <algorithm>
#include <iterator>

namespace {
constexpr int kPausasMinutos[] = {5, 15, 30, 60};  // the last one repeats
}

void TAgendaTentativas::Falhou(TDateTime fim) {
    // The third failure (falhas_ 2) waits 30/1440 of a day; from the fourth on, the pause stays at
    // 60 minutes.
    const int indice = std::min<int>(falhas_, static_cast<int>(std::size(kPausasMinutos)) - 1);
    proxima_ = fim + kPausasMinutos[indice] / 1440.0;
    ++falhas_;
}

void TAgendaTentativas::Sucedeu() {
    proxima_.reset();
    falhas_ = 0;
}

void TAgendaTentativas::Retomar(TDateTime agora) {
    proxima_ = agora;
    falhas_ = 0;
}
