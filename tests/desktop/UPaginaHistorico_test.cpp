/*
 * Tests TPaginaHistorico: DefinirFontes hands it a function returning the latest runs for a
 * requested count plus a service controller, and each Atualizar call, given the configured hour,
 * reads both, fills lstHistorico with one row per run and its files as child lines, and sets the
 * next-run and service labels. A fixed clock makes the next automatic run predictable; a missing,
 * failing or empty source leaves the table empty with a notice. The last test builds the source
 * from a settings folder through HistoricoDaPasta.
 */
#include "desktop/UPaginaHistorico.h"

#include <QLabel>
#include <QTest>
#include <QTreeWidget>
#include <filesystem>
#include <functional>
#include <vector>

#include "ApoioDesktop.h"
#include "engine/HistoricoExecucoes.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Excecoes.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"

using FonteHistorico = std::function<std::vector<TExecucaoHistorico>(int)>;

class TestePaginaHistorico : public QObject {
    Q_OBJECT

    TServicoFalso servico_;

    // Reads the four visible columns of top-level row i: start, program, period and result.
    static QStringList Linha(const QTreeWidget* lista, int i) {
        QStringList colunas;
        for (int c = 0; c < 4; ++c) colunas << lista->topLevelItem(i)->text(c);
        return colunas;
    }
    // Collects the first-column text of each child of row i, one per file recorded for that run.
    static QStringList Detalhes(const QTreeWidget* lista, int i) {
        QStringList textos;
        for (int f = 0; f < lista->topLevelItem(i)->childCount(); ++f)
            textos << lista->topLevelItem(i)->child(f)->text(0);
        return textos;
    }

private slots:
    // The runs as the source gives them (newest first), each with its files under it; the last 50 are asked
    // for, and no notice shows.
    void execucoesListadas() {
        // Fixes the clock at 15/05/2024 10:30 for the page's date computations.
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        std::vector<int> pedidos;
        // Records each requested count, so the test can tell when and how often the page reads its
        // source.
        const FonteHistorico fonte = [&](int quantidade) {
            pedidos.push_back(quantidade);
            // Resultado is left at its default, which the row reads as "Em andamento ou não
            // terminou".
            TExecucaoHistorico andamento;
            andamento.Inicio = EncodeDateTime(2024, 5, 15, 10, 0, 0);
            // Program names map to the second column: the command-line program shows as "Linha de
            // comando", the service as "Serviço", the desktop one as "Janela".
            andamento.Programa = "GeradorArquivosQuelta_Cli";
            andamento.PeriodoInicio = andamento.PeriodoFim = EncodeDate(2024, 5, 15);
            TExecucaoHistorico falha;
            falha.Inicio = EncodeDateTime(2024, 5, 15, 8, 0, 0);
            falha.Programa = "GeradorArquivosQuelta_Servico";
            falha.PeriodoInicio = EncodeDate(2024, 5, 14);
            falha.PeriodoFim = EncodeDate(2024, 5, 15);
            falha.Resultado = TExecucaoHistorico::TResultado::Falha;
            // The expected row shows each \r of this error turned into a space.
            falha.Erro = "Houve um problema ao gerar os arquivos QUELTA.\rdisco cheio\rEInOutError";
            // Each file becomes a child line labelled by its kind: the line count (7) for the
            // generated one, the no-data phrase, and "erro:" followed by the recorded message.
            falha.Arquivos = {
                {"produtos", "/s/QLT_CADPROD_20240515.txt", TArquivoHistorico::TSituacao::Gerado, 7},
                {"vendas", "/s/QLT_SELLOUT_20240515.txt", TArquivoHistorico::TSituacao::SemDados},
                {"estoque", "/s/QLT_POSESTQ_20240515.txt", TArquivoHistorico::TSituacao::Erro, 0, 0, "",
                 "disco cheio"}};
            TExecucaoHistorico sucesso;
            sucesso.Inicio = EncodeDateTime(2024, 5, 14, 17, 5, 0);
            sucesso.Programa = "GeradorArquivosQuelta_Desktop";
            // Equal start and end dates show as a single date; differing ones as "start a end", as
            // in the failed run.
            sucesso.PeriodoInicio = sucesso.PeriodoFim = EncodeDate(2024, 5, 1);
            sucesso.Resultado = TExecucaoHistorico::TResultado::Sucesso;
            // Copied before Arquivos is set, so the cancelled run has no files and no child lines.
            TExecucaoHistorico cancelada = sucesso;
            sucesso.Arquivos = {{"vendas", "/s/QLT_SELLOUT_20240501.txt", TArquivoHistorico::TSituacao::SemDados}};
            // AnteriorRemovido turns the no-data line into the file name followed by "arquivo
            // anterior do dia removido".
            sucesso.Arquivos[0].AnteriorRemovido = true;
            cancelada.Inicio = EncodeDateTime(2024, 5, 14, 17, 0, 0);
            cancelada.Resultado = TExecucaoHistorico::TResultado::Cancelada;
            return std::vector<TExecucaoHistorico>{andamento, falha, sucesso, cancelada};
        };
        TPaginaHistorico pagina;
        pagina.DefinirFontes(fonte, servico_);
        QVERIFY(pedidos.empty());  // read when asked, not when made
        pagina.Atualizar("08:00");
        QCOMPARE(pedidos, std::vector<int>{50});
        const QTreeWidget* lista = pagina.lstHistorico;
        QCOMPARE(lista->topLevelItemCount(), 4);
        QCOMPARE(Linha(lista, 0), (QStringList{"15/05/2024 10:00", "Linha de comando", "15/05/2024",
                                               "Em andamento ou não terminou"}));
        QCOMPARE(Linha(lista, 1),
                 (QStringList{"15/05/2024 08:00", "Serviço", "14/05/2024 a 15/05/2024",
                              "Falha: Houve um problema ao gerar os arquivos QUELTA. disco cheio "
                              "EInOutError"}));
        QCOMPARE(Detalhes(lista, 1),
                 (QStringList{"Cadastro de Produtos: QLT_CADPROD_20240515.txt (7 linhas)",
                              "Vendas: sem dados no período", "Posição de Estoques: erro: disco cheio"}));
        QCOMPARE(Linha(lista, 2), (QStringList{"14/05/2024 17:05", "Janela", "01/05/2024", "Sucesso"}));
        QCOMPARE(Linha(lista, 3)[3], QString("Cancelada"));
        QCOMPARE(Detalhes(lista, 2),
                 QStringList{"Vendas: QLT_SELLOUT_20240501.txt (sem dados: arquivo anterior do dia removido)"});
        QVERIFY(Detalhes(lista, 3).isEmpty());
        // Visibility is checked relative to the page, since the page itself is never shown.
        QVERIFY(!pagina.lblHistoricoAviso->isVisibleTo(&pagina));

        // A new reading replaces the rows.
        pagina.Atualizar("08:00");
        QCOMPARE(pedidos.size(), std::size_t(2));
        // Four rows rather than eight after the second request.
        QCOMPARE(lista->topLevelItemCount(), 4);
    }

    // The next automatic run comes from the hour given and the clock; the service's state from its
    // controller at the moment of the reading.
    void proximaGeracaoEServico_data() {
        QTest::addColumn<QString>("hora");
        QTest::addColumn<bool>("instalado");
        QTest::addColumn<bool>("emExecucao");
        QTest::addColumn<QString>("proxima");
        QTest::addColumn<QString>("situacao");
        // At 10:30 the hour 08:00 has passed, so the next run is tomorrow at 08:00; 11:15 is still
        // ahead, so it falls today.
        QTest::newRow("hora passada, em execucao")
            << "08:00" << true << true << "Próxima geração automática: 16/05/2024 08:00"
            << "Serviço: em execução";
        QTest::newRow("hora por vir, parado")
            << "11:15" << true << false << "Próxima geração automática: 15/05/2024 11:15"
            << "Serviço: instalado, parado";
        // An empty hour gives "hora não configurada"; when the service is not installed its
        // running flag does not change the label.
        QTest::newRow("sem hora, nao instalado")
            << "" << false << true << "Próxima geração automática: hora não configurada"
            << "Serviço: não instalado";
    }
    void proximaGeracaoEServico() {
        QFETCH(QString, hora);
        QFETCH(bool, instalado);
        QFETCH(bool, emExecucao);
        QFETCH(QString, proxima);
        QFETCH(QString, situacao);
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 10, 30, 0));
        TServicoFalso servico;
        servico.instalado = instalado;
        servico.emExecucao = emExecucao;
        TPaginaHistorico pagina;
        // A default-constructed source means no history; only the two labels are checked here.
        pagina.DefinirFontes({}, servico);
        pagina.Atualizar(hora.toStdString());
        QCOMPARE(pagina.lblProximaGeracao->text(), proxima);
        QCOMPARE(pagina.lblServico->text(), situacao);
    }

    // No runs to list (no source, a failing one, an empty one): the table is empty and the notice says why;
    // the next run still shows.
    void historicoIndisponivel_data() {
        QTest::addColumn<FonteHistorico>("historico");
        QTest::addColumn<QString>("aviso");
        // A default-constructed source yields the "not available" notice; one that throws yields
        // the exception's message after a prefix; one returning nothing yields "Nenhuma execução
        // registrada.".
        QTest::newRow("sem historico") << FonteHistorico() << "O histórico de execuções não está disponível.";
        QTest::newRow("falha ao ler") << FonteHistorico([](int) -> std::vector<TExecucaoHistorico> {
            throw EInOutError("HistoricoQuelta.db: sem permissão");
        }) << "Histórico de execuções indisponível: HistoricoQuelta.db: sem permissão";
        QTest::newRow("vazio") << FonteHistorico([](int) { return std::vector<TExecucaoHistorico>{}; })
                               << "Nenhuma execução registrada.";
    }
    void historicoIndisponivel() {
        QFETCH(FonteHistorico, historico);
        QFETCH(QString, aviso);
        // At 07:00 the 08:00 run is still ahead today, so the next-run label is filled even
        // without any history.
        RelogioFixo relogio(EncodeDateTime(2024, 5, 15, 7, 0, 0));
        TPaginaHistorico pagina;
        pagina.DefinirFontes(historico, servico_);
        pagina.Atualizar("08:00");
        QCOMPARE(pagina.lstHistorico->topLevelItemCount(), 0);
        QVERIFY(pagina.lblHistoricoAviso->isVisibleTo(&pagina));
        QCOMPARE(pagina.lblHistoricoAviso->text(), aviso);
        QCOMPARE(pagina.lblProximaGeracao->text(), QString("Próxima geração automática: 15/05/2024 08:00"));
    }

    // The program's history beside the settings: reading it does not create it; a history there is listed.
    void historicoDaConfiguracao_data() {
        QTest::addColumn<bool>("existe");
        QTest::addColumn<int>("linhas");
        QTest::addColumn<QString>("aviso");
        QTest::newRow("sem arquivo") << false << 0 << "Nenhuma execução registrada.";
        QTest::newRow("com uma execucao") << true << 1 << "";
    }
    void historicoDaConfiguracao() {
        QFETCH(bool, existe);
        QFETCH(int, linhas);
        QFETCH(QString, aviso);
        PastaTemporaria configuracao;
        // The file the history would live in, checked at the end to show that reading it never
        // creates it.
        const std::filesystem::path arquivo = configuracao.Caminho() / THistoricoExecucoes::kNomeArquivo;
        if (existe) {
            TExecucaoHistorico execucao;
            execucao.Inicio = EncodeDateTime(2024, 5, 14, 17, 5, 0);
            execucao.Programa = "GeradorArquivosQuelta_Servico";
            // Recording one run start through THistoricoExecucoes creates the file and gives the
            // single expected row.
            THistoricoExecucoes(configuracao.Caminho()).Iniciar(execucao);
        }
        TPaginaHistorico pagina;
        // HistoricoDaPasta builds the source from the settings folder's path as text.
        pagina.DefinirFontes(TPaginaHistorico::HistoricoDaPasta(configuracao.Texto()), servico_);
        pagina.Atualizar("08:00");
        QCOMPARE(pagina.lstHistorico->topLevelItemCount(), linhas);
        QCOMPARE(pagina.lblHistoricoAviso->text(), aviso);
        QCOMPARE(std::filesystem::exists(arquivo), existe);
    }
};

QTEST_MAIN(TestePaginaHistorico)
#include "UPaginaHistorico_test.moc"
