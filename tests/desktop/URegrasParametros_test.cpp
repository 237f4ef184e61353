/*
 * Checks the rules behind the parameters form. MontarParametros turns a form entry plus the
 * supplier and group tables into the values to save. TiposDePedidoMarcados lists the order types,
 * DataUltimaGeracaoAoGravar picks the last-generation date and TextoParaHora parses an hour. Fixed
 * builders give one baseline entry, supplier and group tables whose codes differ only by leading
 * zeros, and a fixed current instant, so each slot changes only the field it probes and compares
 * the exact strings that would be saved.
 */
#include "desktop/URegrasParametros.h"

#include <QTest>

#include "platform/Excecoes.h"

namespace {

// Codes of different lengths ("000123" and "12") check that a ticked code is matched as written,
// not padded or read as a number; each row's CNPJ is what cnpjFornecedor must echo for that code.
TTabelaMemoria Fornecedores() {
    TTabelaMemoria tabela;
    tabela.DefinirCampos({"CODFORNEC", "NOME", "CGCCPF"});
    tabela.Adicionar({"000123", "ALFA", "11.111.111/0001-11"});
    tabela.Adicionar({"12", "BETA", "22.222.222/0001-22"});
    tabela.Adicionar({"000456", "GAMA", "33.333.333/0001-33"});
    return tabela;
}

// "001" and "01" are equal as numbers, so the group tests rely on them staying two distinct codes.
TTabelaMemoria Grupos() {
    TTabelaMemoria tabela;
    tabela.DefinirCampos({"CODGRUPO", "DESCRICAO"});
    tabela.Adicionar({"001", "BEBIDAS"});
    tabela.Adicionar({"01", "FRIOS"});
    return tabela;
}

// Baseline entry with one known supplier, a valid hour and main branch "01"; each test copies it
// and changes only what it checks.
TEntradaParametros Entrada() {
    TEntradaParametros entrada;
    entrada.caminho = "/srv/quelta/";
    entrada.fornecedoresMarcados = {"000123"};
    entrada.hora = "08:00";
    entrada.filial = "01";
    return entrada;
}

// Fixed current instant passed to MontarParametros, so the date it derives never depends on the
// clock.
const TDateTime kAgora = EncodeDateTime(2024, 3, 10, 9, 0, 0);

}  // namespace

class TesteRegrasParametros : public QObject {
    Q_OBJECT

private slots:
    // Codes come from the ticked items as they are: a two-character supplier code and a two-character group
    // code are saved like any other; unknown codes are skipped; list order is kept.
    void listasNaOrdemDosItens() {
        TEntradaParametros entrada = Entrada();
        // The unknown "999999" is dropped, so two codes reach both supplier lists, in ticked
        // order, and the CNPJs follow the same order.
        entrada.fornecedoresMarcados = {"000456", "12", "999999"};
        entrada.gruposMarcados = {"01", "001", "777"};
        entrada.filiaisMarcadas = {"03", "01"};
        const auto valores = MontarParametros(entrada, Fornecedores(), Grupos(), kAgora);
        QVERIFY(valores.has_value());
        QCOMPARE(valores->codFornecedor, std::string("000456,12"));
        QCOMPARE(valores->cnpjFornecedor, std::string("33.333.333/0001-33,22.222.222/0001-22"));
        QCOMPARE(valores->codGrupos, std::string("01,001"));
        QCOMPARE(valores->filiaisDeVenda, std::string("03,01"));
        QCOMPARE(valores->caminhoArquivos, std::string("/srv/quelta/"));
        QCOMPARE(valores->horaGeracao, std::string("08:00"));
    }

    // No known supplier: nothing to save, and the supplier check comes before the hour is read.
    void semFornecedorNadaGrava() {
        TEntradaParametros entrada = Entrada();
        // This hour would make TextoParaHora throw; getting an empty optional instead proves the
        // supplier check runs first.
        entrada.hora = "  :  ";
        // An empty selection and a selection of only unknown codes both count as no supplier.
        for (const auto& marcados : {std::vector<std::string>{}, std::vector<std::string>{"999999", "1"}}) {
            entrada.fornecedoresMarcados = marcados;
            QVERIFY(!MontarParametros(entrada, Fornecedores(), Grupos(), kAgora).has_value());
        }
    }

    void padroes() {
        TEntradaParametros entrada = Entrada();
        // A one-digit main branch comes out as "01", and a blank purchasing branch as an empty
        // string.
        entrada.filial = "1";
        entrada.filialCompra = "  ";
        auto valores = MontarParametros(entrada, Fornecedores(), Grupos(), kAgora);
        QVERIFY(valores.has_value());
        QCOMPARE(valores->codEmpresa, std::string("01"));
        QCOMPARE(valores->codEmpresaCompra, std::string());
        QCOMPARE(valores->filiaisDeVenda, std::string("01"));  // no branch marked: the main one
        QCOMPARE(valores->tiposDePedido, std::string("55"));
        QCOMPARE(valores->codGrupos, std::string());
        QCOMPARE(valores->idTransacao, std::string("PEDIDO"));

        // A three-character purchasing code keeps its last two characters: "123" gives "23".
        entrada.filialCompra = "123";
        entrada.numeroNota = true;
        valores = MontarParametros(entrada, Fornecedores(), Grupos(), kAgora);
        QCOMPARE(valores->codEmpresaCompra, std::string("23"));
        QCOMPARE(valores->idTransacao, std::string("NOTA"));
    }

    // pdv maps to 55, nfe to 51 and ecf to 56, joined by commas in that fixed order whatever the
    // mix; with no flag set, 55 is used alone.
    void tiposDePedido_data() {
        QTest::addColumn<bool>("pdv");
        QTest::addColumn<bool>("nfe");
        QTest::addColumn<bool>("ecf");
        QTest::addColumn<QString>("esperado");
        QTest::newRow("nenhum") << false << false << false << "55";
        QTest::newRow("todos") << true << true << true << "55,51,56";
        QTest::newRow("nota e ecf") << false << true << true << "51,56";
        QTest::newRow("so ecf") << false << false << true << "56";
        QTest::newRow("pdv e ecf") << true << false << true << "55,56";
    }
    void tiposDePedido() {
        QFETCH(bool, pdv);
        QFETCH(bool, nfe);
        QFETCH(bool, ecf);
        QFETCH(QString, esperado);
        QCOMPARE(QString::fromStdString(TiposDePedidoMarcados(pdv, nfe, ecf)), esperado);
    }

    // In these rows, before the hour the result is the previous day whatever is stored; at or
    // after it, an empty store gives today and a stored older date is kept. At 00:00 on the 1st
    // with hour 23:59 the previous day is the last day of the previous month.
    void dataUltimaGeracao_data() {
        QTest::addColumn<QString>("armazenada");
        QTest::addColumn<QString>("hora");
        QTest::addColumn<double>("agora");
        QTest::addColumn<QString>("esperada");
        // Returns the raw value of the TDateTime because the data column holds a double.
        const auto em = [](int dia, int h, int m, int s = 0) {
            return EncodeDateTime(2024, 3, dia, h, m, s).valor;
        };
        QTest::newRow("vazia, antes da hora") << ""
                                              << "08:00" << em(10, 7, 0) << "09/03/2024";
        QTest::newRow("vazia, na hora") << ""
                                        << "08:00" << em(10, 8, 0) << "10/03/2024";
        QTest::newRow("vazia, depois da hora") << ""
                                               << "08:00" << em(10, 9, 0) << "10/03/2024";
        QTest::newRow("hoje, antes da hora") << "10/03/2024"
                                             << "08:00" << em(10, 7, 0) << "09/03/2024";
        QTest::newRow("um segundo antes") << "07/03/2024"
                                          << "08:00" << em(10, 7, 59, 59) << "09/03/2024";
        QTest::newRow("atrasada, depois da hora") << "07/03/2024"
                                                  << "08:00" << em(10, 9, 0) << "07/03/2024";
        // A leading space in place of the zero still reads as 8:30, and 8:29 is before it.
        QTest::newRow("hora sem zero") << ""
                                       << " 8:30" << em(10, 8, 29) << "09/03/2024";
        QTest::newRow("virada de mes") << ""
                                       << "23:59" << em(1, 0, 0) << "29/02/2024";
    }
    void dataUltimaGeracao() {
        QFETCH(QString, armazenada);
        QFETCH(QString, hora);
        QFETCH(double, agora);
        QFETCH(QString, esperada);
        const std::string data =
            DataUltimaGeracaoAoGravar(armazenada.toStdString(), hora.toStdString(), TDateTime(agora));
        QCOMPARE(QString::fromStdString(data), esperada);
    }

    // Each string is its own row name: empty, blank, hour 24, minute 60, no colon, a letter, four
    // parts, a three-digit hour and second 60.
    void horaInvalida_data() {
        QTest::addColumn<QString>("hora");
        for (const char* hora :
             {"", "  :  ", "24:00", "08:60", "8", "a8:00", "08:00:00:00", "123:00", "08:00:60"})
            QTest::newRow(hora) << hora;
    }
    void horaInvalida() {
        QFETCH(QString, hora);
        try {
            TextoParaHora(hora.toStdString());
            QFAIL("no error");
        } catch (const EConvertError& erro) {
            // The message quotes the input exactly as given, spaces included.
            QCOMPARE(QString::fromStdString(erro.Message()), "'" + hora + "' is not a valid time");
        }
        // With a known supplier the bad hour reaches the parser, so MontarParametros lets the same
        // error out instead of returning empty.
        TEntradaParametros entrada = Entrada();
        entrada.hora = hora.toStdString();
        QVERIFY_THROWS_EXCEPTION(EConvertError, MontarParametros(entrada, Fornecedores(), Grupos(), kAgora));
    }

    // Hours are fractions of a day: "08:05" is 485 of 1440 minutes. Spaces around either part and
    // a missing leading zero are accepted, and seconds are optional.
    void horaValida() {
        QCOMPARE(TextoParaHora("08:05").valor, (8 * 60 + 5) / 1440.0);
        QCOMPARE(TextoParaHora(" 8:05").valor, (8 * 60 + 5) / 1440.0);
        QCOMPARE(TextoParaHora("8 :5").valor, (8 * 60 + 5) / 1440.0);
        QCOMPARE(TextoParaHora("23:59:59").valor, (23 * 3600 + 59 * 60 + 59) / 86400.0);
        QCOMPARE(TextoParaHora("00:00").valor, 0.0);
    }
};

// No application object is created; these rules use no widgets.
QTEST_APPLESS_MAIN(TesteRegrasParametros)
#include "URegrasParametros_test.moc"
