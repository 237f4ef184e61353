// Masked edit fields read the way the window's rules expect: every position of the mask kept, a position not
// yet typed as a blank ("  /  /    " for an empty date, "  :  " for an empty hour).
#pragma once

#include <string>

#include "common/funcoes.h"

class QLineEdit;

// The field's text with its literals, blank positions as spaces (UTF-8); a field without a mask: its text.
std::string TextoMascara(const QLineEdit* campo);

// A date field as ValidarPeriodo sees it.
class TCampoDataMascara : public ICampoData {
public:
    explicit TCampoDataMascara(QLineEdit* campo) : campo_(campo) {}
    bool Habilitado() const override;  // the field itself, not its group
    std::string Texto() const override { return TextoMascara(campo_); }
    void DefinirTexto(const std::string& texto) override;

private:
    QLineEdit* campo_;
};
