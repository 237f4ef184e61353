// TProgressoJanela: the window's progress display for an export run, the gauge and the first panel of the
// status bar, repainted by processing the pending window messages.
#pragma once

#include "engine/Progresso.h"

class QLabel;
class QProgressBar;

class TProgressoJanela : public IProgresso {
public:
    TProgressoJanela(QProgressBar* barra, QLabel* painel) : barra_(barra), painel_(painel) {}

    // The gauge restarts at 0 of `maximo` rows; 0 leaves it empty.
    void DefinirMaximo(int maximo) override;
    void Avancar() override;
    void MostrarTexto(const std::string& texto) override;  // UTF-8
    void Processar() override;

private:
    QProgressBar* barra_;
    QLabel* painel_;
};
