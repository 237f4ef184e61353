#include "desktop/UProgressoJanela.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <algorithm>

void TProgressoJanela::DefinirMaximo(int maximo) {
    // A range of 0..0 would make the bar a busy indicator; an empty gauge is 0 of 1.
    barra_->setRange(0, std::max(maximo, 1));
    barra_->setValue(0);
}

void TProgressoJanela::Avancar() { barra_->setValue(std::min(barra_->value() + 1, barra_->maximum())); }

void TProgressoJanela::MostrarTexto(const std::string& texto) {
    painel_->setText(QString::fromStdString(texto));
}

void TProgressoJanela::Processar() { QCoreApplication::processEvents(); }
