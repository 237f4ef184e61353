/*
 * Checks VerificarOk, which runs the form's checks in a fixed order and returns the first refusal,
 * with a message, the page to show and the field to focus, or nothing when every check passes. The
 * TEntradas double answers from plain fields and logs each branch validation it is asked, so the
 * tests can see that no check after the first failure runs. Each case also breaks later checks to
 * prove they are never reached.
 */
#include "desktop/UVerificacaoOk.h"

#include <QTest>

namespace {

// Entries whose two branch validations record that they were asked.
class TEntradas : public IEntradasOk {
public:
    // Defaults let every check pass; each case turns off only what it needs.
    std::string caminho = "/srv/quelta/", filial = "01";
    bool vendaValida = true, compraValida = true, fornecedor = true;
    // Names of the validations called, in call order.
    QStringList perguntas;

    std::string TextoCaminho() const override { return caminho; }
    std::string TextoFilial() const override { return filial; }
    bool ValidarFilialVenda() override {
        perguntas << "venda";
        return vendaValida;
    }
    bool ValidarFilialCompra() override {
        perguntas << "compra";
        return compraValida;
    }
    bool FornecedorSelecionado() const override { return fornecedor; }
};

}  // namespace

class TesteVerificacaoOk : public QObject {
    Q_OBJECT

private slots:
    // Cases go from the earliest check to the latest: path, main branch text, sale branch,
    // purchase branch, supplier. An empty expected message means VerificarOk itself gives no text
    // for that refusal.
    void ordem_data() {
        QTest::addColumn<int>("caso");
        QTest::addColumn<QString>("mensagem");
        QTest::addColumn<int>("pagina");
        QTest::addColumn<int>("campo");
        QTest::addColumn<QStringList>("perguntas");
        // The field enum becomes an int so it fits a data column.
        const auto campo = [](TCampoOk c) { return static_cast<int>(c); };
        QTest::newRow("tudo errado, pasta vazia")
            << 0 << "Informe a pasta onde os arquivos da QUELTA serão gravados." << 0
            << campo(TCampoOk::Caminho) << QStringList{};
        QTest::newRow("pasta em branco") << 1 << "Informe a pasta onde os arquivos da QUELTA serão gravados."
                                         << 0 << campo(TCampoOk::Caminho) << QStringList{};
        QTest::newRow("filial vazia") << 2 << "Informe a filial principal para gerar os arquivos da QUELTA."
                                      << 0 << campo(TCampoOk::Filial) << QStringList{};
        QTest::newRow("filial desconhecida")
            << 3 << "" << 0 << campo(TCampoOk::Filial) << QStringList{"venda"};
        QTest::newRow("compra desconhecida")
            << 4 << "" << 0 << campo(TCampoOk::FilialCompra) << QStringList{"venda", "compra"};
        // The supplier refusal is the only one sent to page 1; the others stay on page 0.
        QTest::newRow("sem fornecedor") << 5 << "Informe um ou mais fornecedores da QUELTA." << 1
                                        << campo(TCampoOk::Fornecedores) << QStringList{"venda", "compra"};
    }
    void ordem() {
        QFETCH(int, caso);
        QFETCH(QString, mensagem);
        QFETCH(int, pagina);
        QFETCH(int, campo);
        QFETCH(QStringList, perguntas);
        TEntradas entradas;
        switch (caso) {
            case 0:
                entradas.caminho = "";
                entradas.filial = "";
                entradas.vendaValida = entradas.compraValida = entradas.fornecedor = false;
                break;
            case 1:
                // Tabs and spaces both count as blank.
                entradas.caminho = "  \t ";
                break;
            case 2:
                entradas.filial = "   ";
                entradas.fornecedor = false;
                break;
            case 3:
                // Purchase is also invalid here, but only "venda" may be logged: the sale failure
                // stops the checks.
                entradas.vendaValida = false;
                entradas.compraValida = false;
                break;
            case 4:
                entradas.compraValida = false;
                entradas.fornecedor = false;
                break;
            case 5:
                entradas.fornecedor = false;
                break;
        }
        const auto recusa = VerificarOk(entradas);
        QVERIFY(recusa.has_value());
        QCOMPARE(QString::fromStdString(recusa->mensagem), mensagem);
        QCOMPARE(recusa->pagina, pagina);
        QCOMPARE(static_cast<int>(recusa->campo), campo);
        QCOMPARE(entradas.perguntas, perguntas);
    }

    // With every check passing, each validation is still asked once, sale before purchase.
    void tudoCerto() {
        TEntradas entradas;
        QVERIFY(!VerificarOk(entradas).has_value());
        QCOMPARE(entradas.perguntas, (QStringList{"venda", "compra"}));
    }
};

QTEST_APPLESS_MAIN(TesteVerificacaoOk)
#include "UVerificacaoOk_test.moc"
