/*
 * Installs, on the application, the first of two Qt translation files that loads from Qt's
 * translations folder. Each one is made a child of the application.
 */
#include "desktop/UInicioPrograma.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

bool PrepararAplicacao(QCoreApplication& aplicacao) {
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* nome : {"qtbase_pt_BR", "qt_pt_BR"}) {
        auto* traducao = new QTranslator(&aplicacao);
        if (traducao->load(QString::fromLatin1(nome), pasta) && QCoreApplication::installTranslator(traducao))
            return true;
        // A file that did not load, or was not installed, is deleted at once; the loop then tries
        // the next name.
        delete traducao;
    }
    return false;
}
