#include "desktop/UProcedimentosGrid.h"

#include <QImage>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

#include "desktop/UConjuntoDados.h"
#include "desktop/UImagens.h"

namespace {

TTabelaMemoria Filiais(const std::string& marcas) {
    TTabelaMemoria tabela;
    tabela.DefinirCampos({"MARCADOR", "CODEMPRESA", "EMPRESA"});
    for (std::size_t i = 0; i < marcas.size(); ++i)
        tabela.Adicionar({std::string(1, marcas[i]), "0" + std::to_string(i + 1), "LOJA"});
    return tabela;
}

std::string Marcas(const TTabelaMemoria& tabela) {
    std::string marcas;
    for (int i = 0; i < tabela.Quantidade(); ++i) marcas += tabela.Valor(i, "MARCADOR");
    return marcas;
}

}  // namespace

class TesteProcedimentosGrid : public QObject {
    Q_OBJECT

private slots:
    // "Todas": -1 unchanged, 0 unchecked, 1 checked.
    void marcarRegistro_data() {
        QTest::addColumn<QString>("antes");
        QTest::addColumn<int>("linha");
        QTest::addColumn<QString>("depois");
        QTest::addColumn<int>("todas");
        QTest::newRow("a ultima desmarcada completa") << "SNS" << 1 << "SSS" << 1;
        QTest::newRow("marcar sem completar") << "NNS" << 0 << "SNS" << -1;
        QTest::newRow("desmarcar deixa as outras") << "SSS" << 2 << "SSN" << 0;
        QTest::newRow("unica linha") << "N" << 0 << "S" << 1;
        QTest::newRow("linha fora") << "NS" << 2 << "NS" << -1;
        QTest::newRow("tabela vazia") << "" << 0 << "" << -1;
    }
    void marcarRegistro() {
        QFETCH(QString, antes);
        QFETCH(int, linha);
        QFETCH(QString, depois);
        QFETCH(int, todas);
        TTabelaMemoria tabela = Filiais(antes.toStdString());
        const auto estado = MarcarRegistro(tabela, linha);
        QCOMPARE(QString::fromStdString(Marcas(tabela)), depois);
        QCOMPARE(estado.has_value() ? int(*estado) : -1, todas);
    }

    void marcarTodos() {
        TTabelaMemoria tabela = Filiais("SNN");
        MarcarTodos(tabela, true);
        QCOMPARE(Marcas(tabela), std::string("SSS"));
        MarcarTodos(tabela, false);
        QCOMPARE(Marcas(tabela), std::string("NNN"));
    }

    // Only the datasets the owner holds directly: a frame's own datasets keep their connection.
    void atribuirConexaoSoAosProprios() {
        fb::TSQLConnection conexao, outra;
        QObject janela;
        auto* primeiro = new TConjuntoDados("qryFornece", &janela);
        auto* segundo = new TConjuntoDados("sdsFiliais", &janela);
        auto* frame = new QObject(&janela);
        auto* doFrame = new TConjuntoDados("qryFiliais", frame);
        doFrame->DefinirConexao(&outra);
        AtribuirConexao(&janela, &conexao);
        QCOMPARE(primeiro->Conexao(), &conexao);
        QCOMPARE(segundo->Conexao(), &conexao);
        QCOMPARE(doFrame->Conexao(), &outra);
    }

    // The marker column shows the box images (a tick for "S"), not the letters; the selected row is sky blue,
    // the others white, or read-only grey when the grid is disabled.
    void desenharMarcador() {
        QStandardItemModel modelo(1, 2);
        modelo.setData(modelo.index(0, 0), "S");
        modelo.setData(modelo.index(0, 1), "01-LOJA");
        const std::vector<QPixmap> imagens = {CaixaDesmarcada(), CaixaMarcada()};
        const auto pintar = [&](const QString& marcador, bool selecionada, int coluna,
                                bool habilitada = true) {
            modelo.setData(modelo.index(0, 0), marcador);
            QImage imagem(40, 20, QImage::Format_ARGB32);
            imagem.fill(Qt::red);
            QPainter pintor(&imagem);
            QStyleOptionViewItem opcao;
            opcao.rect = QRect(0, 0, 40, 20);
            opcao.palette.setColor(QPalette::Disabled, QPalette::Base, QColor(0xF0, 0xF0, 0xF0));
            if (habilitada) opcao.state |= QStyle::State_Enabled;
            if (selecionada) opcao.state |= QStyle::State_Selected;
            DesenharMarcador(&pintor, opcao, modelo.index(0, coluna), imagens, 0);
            return imagem;
        };
        const QImage marcada = pintar("S", false, 0);
        const QImage desmarcada = pintar("N", false, 0);
        // The whole cell is painted; the tick of the marked box (at 7,11 of the image, drawn one pixel right
        // of and below the corner) is what tells the two apart.
        for (const QImage* imagem : {&marcada, &desmarcada})
            for (int x = 0; x < 40; ++x)
                for (int y = 0; y < 20; ++y) QVERIFY(imagem->pixelColor(x, y) != QColor(Qt::red));
        QVERIFY(marcada.pixelColor(8, 12) != desmarcada.pixelColor(8, 12));
        QCOMPARE(desmarcada.pixelColor(8, 12), QColor(Qt::white));
        QCOMPARE(marcada.pixelColor(30, 10), QColor(Qt::white));
        QCOMPARE(pintar("S", true, 0).pixelColor(30, 10), CorLinhaSelecionada());
        // A disabled grid (view mode) is drawn on its palette's read-only background, its text still black.
        QCOMPARE(pintar("N", false, 0, false).pixelColor(30, 10), QColor(0xF0, 0xF0, 0xF0));
        QCOMPARE(pintar("S", true, 0, false).pixelColor(30, 10), CorLinhaSelecionada());
        QCOMPARE(CorLinhaSelecionada(), QColor(0xA6, 0xCA, 0xF0));
        // Other columns draw their text on the same background.
        const QImage texto = pintar("S", true, 1);
        QCOMPARE(texto.pixelColor(39, 0), CorLinhaSelecionada());
        bool escrito = false;
        for (int x = 0; x < 40 && !escrito; ++x)
            for (int y = 0; y < 20 && !escrito; ++y)
                escrito = texto.pixelColor(x, y) != CorLinhaSelecionada();
        QVERIFY(escrito);
    }
};

QTEST_MAIN(TesteProcedimentosGrid)
#include "UProcedimentosGrid_test.moc"
