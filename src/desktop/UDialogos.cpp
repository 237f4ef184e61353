/*
 * Shows the window's dialogs with Qt. Message boxes carry the application's name as their title,
 * and every dialog is parented to the window, so each is modal to it.
 */
#include "desktop/UDialogos.h"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>

void TDialogosQt::Mensagem(TIcone icone, const std::string& texto) {
    QString mensagem = QString::fromUtf8(texto.data(), static_cast<qsizetype>(texto.size()));
    // CR LF is replaced first, so a Windows line end gives one break, not two; "a\r\nb\rc" gives
    // three lines.
    mensagem.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QChar('\r'), QChar('\n'));
    // Indexed by the TIcone value, so this array keeps the enum's order: Informacao, Aviso, Erro.
    const QMessageBox::Icon icones[] = {QMessageBox::Information, QMessageBox::Warning,
                                        QMessageBox::Critical};
    QMessageBox caixa(icones[static_cast<int>(icone)], QApplication::applicationName(), mensagem,
                      QMessageBox::Ok, janela_);
    caixa.exec();
}

bool TDialogosQt::Perguntar(const std::string& texto) {
    return QMessageBox::question(janela_, QApplication::applicationName(), QString::fromUtf8(texto.c_str()),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> TDialogosQt::EscolherPasta(const std::string& inicial) {
    // The chooser opens at `inicial`.
    const QString pasta =
        QFileDialog::getExistingDirectory(janela_, QString(), QString::fromStdString(inicial));
    // A cancelled chooser gives an empty string, which becomes nothing.
    if (pasta.isEmpty()) return std::nullopt;
    return pasta.toStdString();
}
