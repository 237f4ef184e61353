/*
 * Calls Vigiar on each step and text, on every 64th row and on every 16th Processar.
 */
#include "service/ProgressoVigia.h"

void TProgressoVigia::DefinirMaximo(int) { acompanhamento_.Vigiar(); }

void TProgressoVigia::Avancar() {
    if (++linhas_ % 64 == 0) acompanhamento_.Vigiar();
}

void TProgressoVigia::MostrarTexto(const std::string&) { acompanhamento_.Vigiar(); }

void TProgressoVigia::Processar() {
    if (++processados_ % 16 == 0) acompanhamento_.Vigiar();
}
