/*
 * Checks that PrepararAplicacao switches the running application's Qt standard button texts to
 * Portuguese, comparing a button box built before the call with one built after it.
 */
#include "desktop/UInicioPrograma.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTest>

class TesteInicioPrograma : public QObject {
    Q_OBJECT

private slots:
    // Qt's standard buttons read in Portuguese once the start-up routine has run.
    void traducoesDoQt() {
        QDialogButtonBox antes(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        QCOMPARE(antes.button(QDialogButtonBox::Cancel)->text(), QString("Cancel"));
        QVERIFY(PrepararAplicacao(*qApp));
        QDialogButtonBox depois(QDialogButtonBox::Cancel | QDialogButtonBox::Yes);
        QCOMPARE(depois.button(QDialogButtonBox::Cancel)->text(), QString("Cancelar"));
        // The Yes button's text may carry an ampersand marking its shortcut, so it is removed
        // before comparing.
        QCOMPARE(depois.button(QDialogButtonBox::Yes)->text().remove('&'), QString("Sim"));
    }
};

QTEST_MAIN(TesteInicioPrograma)
#include "UInicioPrograma_test.moc"
