#include "desktop/UCampoMascara.h"

#include <QLineEdit>

std::string TextoMascara(const QLineEdit* campo) {
    if (campo->inputMask().isEmpty()) return campo->text().toStdString();
    // The blank character is the one after the mask's last ";" ("00/00/0000;_").
    const QString mascara = campo->inputMask();
    const int separador = mascara.lastIndexOf(QChar(';'));
    const QChar branco =
        separador >= 0 && separador + 1 < mascara.size() ? mascara.at(separador + 1) : QChar(' ');
    QString texto = campo->displayText();
    texto.replace(branco, QChar(' '));
    return texto.toStdString();
}

// The field's own state: a field inside a disabled group still counts as enabled.
bool TCampoDataMascara::Habilitado() const { return !campo_->testAttribute(Qt::WA_ForceDisabled); }

void TCampoDataMascara::DefinirTexto(const std::string& texto) {
    campo_->setText(QString::fromStdString(texto));
}
