// TProgressoJanela: the window's progress display for an export run that works on another thread: the gauge
// and the first panel of the status bar. Every call may come from the run's thread; the display is updated on
// the window's thread through a queued call, and calls that come faster than the window takes them are merged
// into the latest state.
#pragma once

#include <memory>
#include <string>

#include "engine/Progresso.h"

class QLabel;
class QProgressBar;

class TProgressoJanela : public IProgresso {
public:
    // Made on the window's thread; `barra` and `painel` must outlive the run (updates queued for widgets
    // already gone are dropped).
    TProgressoJanela(QProgressBar* barra, QLabel* painel);

    // The gauge restarts at 0 of `maximo` rows; 0 leaves it empty.
    void DefinirMaximo(int maximo) override;
    void Avancar() override;
    void MostrarTexto(const std::string& texto) override;  // UTF-8
    // Nothing to do: the window's thread repaints by itself while the run works.
    void Processar() override {}
    // The run has ended: updates still queued are dropped, so the window's own last state of the gauge
    // stays. Called on the window's thread.
    void Desligar();

private:
    struct Estado;
    void Publicar();
    std::shared_ptr<Estado> estado_;
};
