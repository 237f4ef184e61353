/*
 * Fills the history page from the sources DefinirFontes gave. It writes a caption with the next
 * automatic run, worked out from the saved hour and the clock, and a caption with the service's
 * state. Below them is a tree of the latest runs, each with its details as children. A failing or
 * empty history becomes a notice above the tree instead of leaving as an error.
 */
#include "desktop/UPaginaHistorico.h"

#include <QHeaderView>
#include <exception>

#include "desktop/UControleServico.h"
#include "desktop/UResumoExecucoes.h"
#include "engine/AgendaGeracao.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/DataHora.h"
#include "platform/Excecoes.h"
#include "platform/Relogio.h"

namespace {

QString Q(const std::string& texto) { return QString::fromStdString(texto); }

}  // namespace

TPaginaHistorico::Fonte TPaginaHistorico::HistoricoDaPasta(std::string pasta) {
    // The settings folder is resolved again at each reading, from the folder captured here.
    return [pasta = std::move(pasta)](int quantidade) {
        return THistoricoExecucoes::LerUltimas(TFuncoesQuelta::PastaDaConfiguracao(pasta), quantidade);
    };
}

TPaginaHistorico::TPaginaHistorico(QWidget* pai) : QWidget(pai) {
    setupUi(this);
    // Every column is sized to its contents.
    lstHistorico->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TPaginaHistorico::DefinirFontes(Fonte fonte, IControleServico& servico) {
    fonte_ = std::move(fonte);
    servico_ = &servico;
}

void TPaginaHistorico::Atualizar(const std::string& horaGeracao) {
    constexpr int kQuantidade = 50;
    // An empty optional means the saved hour is not a time.
    const auto proxima = ProximaGeracaoAutomatica(horaGeracao, RelogioAtual().Agora());
    lblProximaGeracao->setText(
        Q("Próxima geração automática: " +
          (proxima ? FormatDateTime("dd/mm/yyyy hh:nn", *proxima) : std::string("hora não configurada"))));
    const bool instalado = servico_->ServicoInstalado("", kNomeServico);
    // Running is asked only of an installed service. This gives three states: not installed,
    // running, stopped.
    const bool emExecucao = instalado && servico_->ServicoEmExecucao("", kNomeServico);
    lblServico->setText(!instalado   ? QStringLiteral("Serviço: não instalado")
                        : emExecucao ? QStringLiteral("Serviço: em execução")
                                     : QStringLiteral("Serviço: instalado, parado"));

    // Cleared first, so a failing read leaves the tree empty rather than stale.
    lstHistorico->clear();
    std::string aviso;
    if (!fonte_) {
        aviso = "O histórico de execuções não está disponível.";
    } else
        try {
            for (const TExecucaoHistorico& execucao : fonte_(kQuantidade)) {
                const TLinhaHistorico linha = LinhaHistorico(execucao);
                auto* item = new QTreeWidgetItem(
                    lstHistorico, {Q(linha.inicio), Q(linha.programa), Q(linha.periodo), Q(linha.resultado)});
                // The result column may be cut short; its tooltip keeps the whole text.
                item->setToolTip(3, Q(linha.resultado));
                for (const std::string& detalhe : linha.detalhes) {
                    auto* filho = new QTreeWidgetItem(item, {Q(detalhe)});
                    // Detail lines span all columns.
                    filho->setFirstColumnSpanned(true);
                }
            }
            // Reached only when the source raised nothing but gave no run.
            if (lstHistorico->topLevelItemCount() == 0) aviso = "Nenhuma execução registrada.";
        } catch (const Exception& erro) {
            // The project's Exception gives its Message(); any other std::exception gives what().
            aviso = "Histórico de execuções indisponível: " + erro.Message();
        } catch (const std::exception& erro) {
            aviso = "Histórico de execuções indisponível: " + std::string(erro.what());
        }
    lblHistoricoAviso->setText(Q(aviso));
    // The notice is hidden when there is nothing to say.
    lblHistoricoAviso->setVisible(!aviso.empty());
}
