/*
 * Tests the selection-list helpers: ConstaDaLista, which treats a comma-separated saved list as
 * whole entries, and MontarItensSelecao, which turns a table's rows into checkable items carrying
 * a code, a text and a tick state.
 */
#include "desktop/UListasSelecao.h"

#include <QTest>

class TesteListasSelecao : public QObject {
    Q_OBJECT

private slots:
    void constaDaLista_data() {
        QTest::addColumn<QString>("codigo");
        QTest::addColumn<QString>("lista");
        QTest::addColumn<bool>("consta");
        QTest::newRow("entrada inteira") << "0012"
                                         << "0012,12" << true;
        QTest::newRow("prefixo de outra") << "001"
                                          << "0012,12" << false;
        QTest::newRow("sufixo de outra") << "12"
                                         << "0012" << false;
        // "2,1" appears inside "02,10" as text but spans two entries, so it must not count.
        QTest::newRow("atravessando a virgula") << "2,1"
                                                << "02,10" << false;
        QTest::newRow("ultima entrada") << "12"
                                        << "0012,12" << true;
        // An empty list holds no entries, so no code is found.
        QTest::newRow("lista vazia") << "01"
                                     << "" << false;
        QTest::newRow("lista de uma") << "01"
                                      << "01" << true;
    }
    void constaDaLista() {
        QFETCH(QString, codigo);
        QFETCH(QString, lista);
        QFETCH(bool, consta);
        QCOMPARE(ConstaDaLista(codigo.toStdString(), lista.toStdString()), consta);
    }

    // Items in table order, the description in upper case over the whole WIN1252 text ("é" becomes "É"), the
    // code as the database holds it and kept apart from the text, ticked only by a whole saved entry.
    void itens() {
        TTabelaMemoria tabela;
        tabela.DefinirCampos({"CODFORNEC", "NOME", "CGCCPF"});
        tabela.Adicionar({"001", "Zeta", "1"});
        tabela.Adicionar({"0012", "Caf\xE9 gama", "2"});
        tabela.Adicionar({"12b", "beta", "3"});
        // Field names are passed in lower case against upper-case definitions and still resolve;
        // saved "0012,12b" leaves "001" unticked because it is only a prefix of "0012".
        const auto itens = MontarItensSelecao(tabela, "codfornec", "nome", "0012,12b");
        QCOMPARE(itens.size(), std::size_t(3));
        QCOMPARE(itens[0].texto, std::string("001 - ZETA"));
        QCOMPARE(itens[1].texto, std::string("0012 - CAF\xC9 GAMA"));
        QCOMPARE(itens[2].texto, std::string("12b - BETA"));
        QCOMPARE(itens[2].codigo, std::string("12b"));
        QCOMPARE(itens[0].marcado, false);
        QCOMPARE(itens[1].marcado, true);
        QCOMPARE(itens[2].marcado, true);
    }

    void tabelaVaziaNaoDaItens() {
        TTabelaMemoria tabela;
        tabela.DefinirCampos({"CODGRUPO", "DESCRICAO"});
        // A table with fields but no rows gives no items whatever the saved list holds.
        QVERIFY(MontarItensSelecao(tabela, "CODGRUPO", "DESCRICAO", "001").empty());
    }
};

QTEST_APPLESS_MAIN(TesteListasSelecao)
#include "UListasSelecao_test.moc"
