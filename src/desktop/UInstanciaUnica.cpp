#include "desktop/UInstanciaUnica.h"

#include <QDir>

TInstanciaUnica::TInstanciaUnica(const QString& pasta, const QString& titulo)
    : arquivo_(QDir(pasta).filePath(titulo + QStringLiteral(".lock"))) {}

bool TInstanciaUnica::Adquirir() {
    if (trava_ && trava_->isLocked()) return true;
    trava_ = std::make_unique<QLockFile>(arquivo_);
    // Only a dead holder makes the mark stale: a program left running for days keeps it.
    trava_->setStaleLockTime(0);
    return trava_->tryLock(0);
}
