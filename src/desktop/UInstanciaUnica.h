// TInstanciaUnica: the mark that one desktop program is running, a lock file named after the application
// title in a folder all instances share (the temporary folder).
#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

class TInstanciaUnica {
public:
    TInstanciaUnica(const QString& pasta, const QString& titulo);  // takes nothing yet
    // Takes the mark; false when a running process holds it. A mark left by a process that no longer runs is
    // taken over. Held until the object goes.
    bool Adquirir();
    QString Arquivo() const { return arquivo_; }

private:
    QString arquivo_;
    std::unique_ptr<QLockFile> trava_;
};
