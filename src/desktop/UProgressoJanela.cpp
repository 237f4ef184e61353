/*
 * Keeps the gauge's latest state in one shared Estado guarded by a mutex. Each setter changes that
 * state under the lock and then calls Publicar, which keeps at most one update queued on the
 * gauge's thread. The queued lambda copies the state under the lock and applies it to the widgets
 * outside it. After Desligar, every lambda still queued returns without touching the widgets.
 */
#include "desktop/UProgressoJanela.h"

#include <QLabel>
#include <QMetaObject>
#include <QPointer>
#include <QProgressBar>
#include <algorithm>
#include <mutex>

struct TProgressoJanela::Estado {
    std::mutex trava;
    int maximo = 0;
    int valor = 0;
    std::string texto;
    bool pendente = false;  // an update is queued and has not run yet
    // Set by Desligar; from then on a queued lambda only clears pendente.
    bool desligado = false;
    QProgressBar* barra;
    // The QPointer becomes null once the label is destroyed, and the lambda checks it before
    // setText.
    QPointer<QLabel> painel;
};

TProgressoJanela::TProgressoJanela(QProgressBar* barra, QLabel* painel) : estado_(std::make_shared<Estado>()) {
    estado_->barra = barra;
    estado_->painel = painel;
}

void TProgressoJanela::DefinirMaximo(int maximo) {
    {
        const std::lock_guard<std::mutex> guarda(estado_->trava);
        estado_->maximo = maximo;
        estado_->valor = 0;
    }
    Publicar();
}

void TProgressoJanela::Avancar() {
    {
        const std::lock_guard<std::mutex> guarda(estado_->trava);
        // The value is clamped to the maximum, which counts as at least 1. With maximo 0 the value
        // stops at 1, which fills the bar's 0..1 range; with maximo 3 a fourth call keeps 3.
        estado_->valor = std::min(estado_->valor + 1, std::max(estado_->maximo, 1));
    }
    Publicar();
}

void TProgressoJanela::MostrarTexto(const std::string& texto) {
    {
        const std::lock_guard<std::mutex> guarda(estado_->trava);
        estado_->texto = texto;
    }
    Publicar();
}

void TProgressoJanela::Desligar() {
    const std::lock_guard<std::mutex> guarda(estado_->trava);
    estado_->desligado = true;
}

void TProgressoJanela::Publicar() {
    {
        const std::lock_guard<std::mutex> guarda(estado_->trava);
        // The update already queued reads the newest values when it runs, so no second one is
        // needed: ten Avancar calls before the window's thread gets to it give one update that
        // shows the tenth value.
        if (estado_->pendente) return;
        estado_->pendente = true;
    }
    // Queued on the gauge's thread (the window's); dropped by Qt if the gauge is gone by then.
    QMetaObject::invokeMethod(
        estado_->barra,
        [estado = estado_] {
            int maximo = 0, valor = 0;
            std::string texto;
            {
                const std::lock_guard<std::mutex> guarda(estado->trava);
                // Cleared before the Desligar check, so that any call made after this point queues
                // a fresh update.
                estado->pendente = false;
                if (estado->desligado) return;
                maximo = estado->maximo;
                valor = estado->valor;
                texto = estado->texto;
            }
            // A range of 0..0 would make the bar a busy indicator; an empty gauge is 0 of 1.
            estado->barra->setRange(0, std::max(maximo, 1));
            estado->barra->setValue(valor);
            if (estado->painel) estado->painel->setText(QString::fromStdString(texto));
        },
        Qt::QueuedConnection);
}
