/*
 * Exercises TInstanciaUnica, whose Adquirir grants a mark file named after the title inside a
 * given folder to one holder at a time. The cases cover a second instance in the same process,
 * another folder, a mark with an old file time, and a separate process whose mark is taken over
 * once it is killed without cleanup.
 */
#include "desktop/UInstanciaUnica.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

#include <QTest>

#include "support/PastaTemporaria.h"

namespace {

const QString kTitulo = QStringLiteral("Gerador Arquivos Quelta");

}  // namespace

class TesteInstanciaUnica : public QObject {
    Q_OBJECT

private slots:
    void segundaNoMesmoProcesso() {
        PastaTemporaria pasta;
        const QString caminho = QString::fromStdString(pasta.Caminho().string());
        {
            // The three instances live until this block closes; depois below can only acquire once
            // all of them are destroyed.
            TInstanciaUnica primeira(caminho, kTitulo);
            QVERIFY(primeira.Adquirir());
            QVERIFY(primeira.Arquivo().endsWith("/Gerador Arquivos Quelta.lock"));
            TInstanciaUnica segunda(caminho, kTitulo);
            QVERIFY(!segunda.Adquirir());
            PastaTemporaria outraPasta;
            // A different folder gives a different mark file, so the same title is granted there.
            TInstanciaUnica emOutraPasta(QString::fromStdString(outraPasta.Caminho().string()), kTitulo);
            QVERIFY(emOutraPasta.Adquirir());
        }
        TInstanciaUnica depois(caminho, kTitulo);
        QVERIFY(depois.Adquirir());
    }

    // A program left running keeps its mark however old the mark is.
    void marcaAntigaDeProgramaVivo() {
        PastaTemporaria pasta;
        const QString caminho = QString::fromStdString(pasta.Caminho().string());
        TInstanciaUnica primeira(caminho, kTitulo);
        QVERIFY(primeira.Adquirir());
        const std::string arquivo = primeira.Arquivo().toStdString();
        struct utimbuf antigo {};
        // Sets both access and modification times to 259200 seconds (three days) before now.
        antigo.actime = antigo.modtime = time(nullptr) - 3 * 24 * 3600;
        QCOMPARE(utime(arquivo.c_str(), &antigo), 0);
        TInstanciaUnica segunda(caminho, kTitulo);
        QVERIFY(!segunda.Adquirir());
    }

    // Another process holds the mark while it runs; killed without cleaning up, its mark is taken over.
    void outroProcesso() {
        PastaTemporaria pasta;
        const QString caminho = QString::fromStdString(pasta.Caminho().string());
        int canal[2];
        QCOMPARE(pipe(canal), 0);
        const pid_t filho = fork();
        QVERIFY(filho >= 0);
        // The child reports through the pipe whether it got the mark, then sleeps in pause() until
        // it is killed; _exit skips the test framework's exit handlers.
        if (filho == 0) {
            TInstanciaUnica instancia(caminho, kTitulo);
            const char ok = instancia.Adquirir() ? '1' : '0';
            if (write(canal[1], &ok, 1) != 1) _exit(2);
            pause();
            _exit(0);
        }
        char ok = 0;
        // Blocks until the child has reported, so the check below runs only while the child holds
        // the mark.
        QCOMPARE(read(canal[0], &ok, 1), ssize_t(1));
        QCOMPARE(ok, '1');
        {
            TInstanciaUnica enquantoVive(caminho, kTitulo);
            QVERIFY(!enquantoVive.Adquirir());
        }
        // SIGKILL gives the child no chance to release the mark; waitpid reaps it so the process
        // is gone before the takeover.
        kill(filho, SIGKILL);
        waitpid(filho, nullptr, 0);
        close(canal[0]);
        close(canal[1]);
        TInstanciaUnica depois(caminho, kTitulo);
        QVERIFY(depois.Adquirir());
    }
};

QTEST_GUILESS_MAIN(TesteInstanciaUnica)
#include "UInstanciaUnica_test.moc"
