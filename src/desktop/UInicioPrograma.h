// The start-up routine of the desktop program, apart from the window so that tests run it too.
#pragma once

class QCoreApplication;

// Installs Qt's own Brazilian Portuguese translations (qtbase_pt_BR, else qt_pt_BR, from Qt's translations
// folder) on `aplicacao`, so that Qt's dialogs and standard buttons speak Portuguese. True when one was
// loaded; without them Qt's texts stay in English.
bool PrepararAplicacao(QCoreApplication& aplicacao);
