#include "desktop/UGeracaoManual.h"

#include <QCoreApplication>
#include <QTest>
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ApoioDesktop.h"
#include "platform/Excecoes.h"

namespace {

std::unique_ptr<TContextoExecucao> NovoContexto() {
    // The fake runs never connect.
    return std::make_unique<TContextoExecucao>(TConfig{},
                                               [] { return std::unique_ptr<fb::TSQLConnection>(); });
}

// One reported end, with whether the controller still counted the run as working when it reported.
struct Relato {
    const TContextoExecucao* contexto;
    bool gerado;
    std::string erro;  // the message of what the run raised, "" when it returned
    bool gerandoAoRelatar;
};

std::string Mensagem(const std::exception_ptr& erro) {
    if (!erro) return "";
    try {
        std::rethrow_exception(erro);
    } catch (const Exception& e) {
        return e.Message();
    } catch (...) {
        return "?";
    }
}

}  // namespace

// How a case ends its run: by the event loop, by Aguardar, or by Cancelar.
enum class Fim { LacoDeEventos, Aguardar, Cancelar };
Q_DECLARE_METATYPE(Fim)

class TesteGeracaoManual : public QObject {
    Q_OBJECT

    std::vector<Relato> relatos_;
    std::unique_ptr<TGeracaoManual> geracao_;

    // A controller whose run is `gerar` and whose reports go to relatos_.
    void Criar(TGeracaoManual::Gerador gerar) {
        relatos_.clear();
        geracao_ =
            std::make_unique<TGeracaoManual>(std::move(gerar), [this](const TGeracaoManual::TFim& fim) {
                relatos_.push_back({&fim.contexto, fim.gerado, Mensagem(fim.erro), geracao_->Gerando()});
            });
    }

private slots:
    void cleanup() { geracao_.reset(); }

    // The run gets the context given, as a manual run of the period without a file date; a second start
    // while it works is refused and does not reach the run; the end is reported once, after the run left
    // the controller; then a new run may start.
    void umaExecucaoPorVez() {
        Liberacao liberacao;
        std::atomic<int> chamadas = 0;
        std::atomic<bool> manual = false, semDataArquivo = false;
        std::atomic<double> dataIni = 0, dataFim = 0;
        Criar([&](TContextoExecucao& contexto, bool ehManual, TDateTime ini, TDateTime fim,
                  const std::string& dataTexto) {
            ++chamadas;
            manual = ehManual;
            semDataArquivo = dataTexto.empty();
            dataIni = ini.valor;
            dataFim = fim.valor;
            liberacao.Aguardar(contexto.Cancelamento);
            return true;
        });
        auto contexto = NovoContexto();
        const TContextoExecucao* primeiro = contexto.get();
        QVERIFY(geracao_->Iniciar(std::move(contexto), EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 3)));
        QVERIFY(geracao_->Gerando());
        QVERIFY(!geracao_->Iniciar(NovoContexto(), EncodeDate(2024, 6, 1), EncodeDate(2024, 6, 1)));
        QVERIFY(geracao_->Gerando());

        liberacao.Liberar();
        QTRY_COMPARE(relatos_.size(), std::size_t(1));
        QCOMPARE(relatos_[0].contexto, primeiro);
        QVERIFY(relatos_[0].gerado);
        QCOMPARE(relatos_[0].erro, std::string());
        QVERIFY(!relatos_[0].gerandoAoRelatar);
        QVERIFY(!geracao_->Gerando());
        QCOMPARE(chamadas.load(), 1);
        QVERIFY(manual.load());
        QVERIFY(semDataArquivo.load());
        QCOMPARE(dataIni.load(), EncodeDate(2024, 5, 1).valor);
        QCOMPARE(dataFim.load(), EncodeDate(2024, 5, 3).valor);

        QVERIFY(geracao_->Iniciar(NovoContexto(), EncodeDate(2024, 6, 1), EncodeDate(2024, 6, 1)));
        QTRY_COMPARE(relatos_.size(), std::size_t(2));
        QCOMPARE(chamadas.load(), 2);
    }

    // However the run ends, its end is reported exactly once with what the run returned or raised, and the
    // controller is free again; the run's own report queued behind an early one is dropped.
    void fimRelatadoUmaVez_data() {
        QTest::addColumn<Fim>("fim");
        QTest::addColumn<bool>("falhar");
        QTest::addColumn<bool>("gerado");
        QTest::addColumn<QString>("erro");
        QTest::newRow("laco de eventos") << Fim::LacoDeEventos << false << true << "";
        QTest::newRow("laco de eventos, falha") << Fim::LacoDeEventos << true << false << "sem espaco";
        QTest::newRow("aguardar") << Fim::Aguardar << false << true << "";
        QTest::newRow("aguardar, falha") << Fim::Aguardar << true << false << "sem espaco";
        QTest::newRow("cancelar") << Fim::Cancelar << false << false << "A geração foi cancelada.";
    }
    void fimRelatadoUmaVez() {
        QFETCH(Fim, fim);
        QFETCH(bool, falhar);
        QFETCH(bool, gerado);
        QFETCH(QString, erro);
        Liberacao liberacao;
        Criar([&](TContextoExecucao& contexto, bool, TDateTime, TDateTime, const std::string&) {
            liberacao.Aguardar(contexto.Cancelamento);
            if (falhar) throw EInOutError("sem espaco");
            return true;
        });
        QVERIFY(geracao_->Iniciar(NovoContexto(), EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 1)));
        switch (fim) {
            case Fim::LacoDeEventos:
                liberacao.Liberar();
                QTRY_COMPARE(relatos_.size(), std::size_t(1));
                break;
            case Fim::Aguardar:
                liberacao.Liberar();
                geracao_->Aguardar();
                QCOMPARE(relatos_.size(), std::size_t(1));
                break;
            case Fim::Cancelar:
                geracao_->Cancelar();
                QCOMPARE(relatos_.size(), std::size_t(1));
                break;
        }
        QCOMPARE(relatos_[0].gerado, gerado);
        QCOMPARE(QString::fromStdString(relatos_[0].erro), erro);
        QVERIFY(!geracao_->Gerando());
        QTest::qWait(50);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(relatos_.size(), std::size_t(1));
        // Nothing left to wait for or cancel.
        geracao_->Aguardar();
        geracao_->Cancelar();
        QCOMPARE(relatos_.size(), std::size_t(1));
    }

    // The report a run queued before Aguardar took its end does not end the run started after it.
    void relatoAtrasadoNaoEncerraAProxima() {
        Liberacao primeira, segunda;
        Liberacao* liberacao = &primeira;  // the hold of the run started next
        Criar([&](TContextoExecucao& contexto, bool, TDateTime, TDateTime, const std::string&) {
            liberacao->Aguardar(contexto.Cancelamento);
            return true;
        });
        primeira.Liberar();
        QVERIFY(geracao_->Iniciar(NovoContexto(), EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 1)));
        geracao_->Aguardar();
        QCOMPARE(relatos_.size(), std::size_t(1));
        liberacao = &segunda;
        QVERIFY(geracao_->Iniciar(NovoContexto(), EncodeDate(2024, 5, 2), EncodeDate(2024, 5, 2)));
        QCoreApplication::sendPostedEvents();  // the first run's queued report
        QVERIFY(geracao_->Gerando());
        QCOMPARE(relatos_.size(), std::size_t(1));
        segunda.Liberar();
        QTRY_COMPARE(relatos_.size(), std::size_t(2));
        QVERIFY(!geracao_->Gerando());
    }

    // Destroying the controller cancels a run still working and waits for it, without a report.
    void destruirCancelaSemRelatar() {
        Liberacao nunca;
        std::atomic<bool> cancelada = false;
        Criar([&](TContextoExecucao& contexto, bool, TDateTime, TDateTime, const std::string&) {
            try {
                nunca.Aguardar(contexto.Cancelamento);
            } catch (const ECancelado&) {
                cancelada = true;
                throw;
            }
            return true;
        });
        QVERIFY(geracao_->Iniciar(NovoContexto(), EncodeDate(2024, 5, 1), EncodeDate(2024, 5, 1)));
        geracao_.reset();
        QVERIFY(cancelada.load());
        QCoreApplication::sendPostedEvents();
        QVERIFY(relatos_.empty());
    }
};

QTEST_GUILESS_MAIN(TesteGeracaoManual)
#include "UGeracaoManual_test.moc"
