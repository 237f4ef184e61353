/*
 * Starts a file as a detached process in the file's own folder: through cmd.exe in a new console
 * on Windows, and through /bin/sh elsewhere.
 */
#include "desktop/UExecutorArquivo.h"

#include <QFileInfo>
#include <QProcess>

#ifdef _WIN32
#include <windows.h>
#endif

void TExecutorProcesso::Executar(const std::string& arquivo) {
    const QString caminho = QString::fromStdString(arquivo);
    QProcess processo;
    processo.setWorkingDirectory(QFileInfo(caminho).absolutePath());
#ifdef _WIN32
    processo.setProgram(QStringLiteral("cmd.exe"));
    processo.setArguments({QStringLiteral("/c"), caminho});
    // CREATE_NEW_CONSOLE gives the started file a console window of its own.
    processo.setCreateProcessArgumentsModifier(
        [](QProcess::CreateProcessArguments* argumentos) { argumentos->flags |= CREATE_NEW_CONSOLE; });
#else
    processo.setProgram(QStringLiteral("/bin/sh"));
    processo.setArguments({caminho});
#endif
    // Detached, so the local QProcess can go at return. Whether the start succeeded is not
    // checked.
    processo.startDetached();
}
