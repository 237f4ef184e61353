// TPaginaHistorico: the window's page "Histórico": the latest runs of every program, newest first, each with
// its files under it; the next automatic run by the saved hour; whether the service is installed and running.
// The controls come from the Designer form UPaginaHistorico.ui; the window's form places the page as a
// promoted widget, so the page is made with its parent alone and learns its sources with DefinirFontes.
#pragma once

#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "engine/HistoricoExecucoes.h"
#include "ui_UPaginaHistorico.h"  // generated from UPaginaHistorico.ui

class IControleServico;


class TPaginaHistorico : public QWidget, public Ui::TPaginaHistorico {
public:
    // The latest `quantidade` runs, newest first; raises on failure.
    using Fonte = std::function<std::vector<TExecucaoHistorico>(int quantidade)>;

    // The history beside ConfigQuelta.ini in the settings folder `pasta` (see TFuncoesQuelta::
    // PastaDaConfiguracao): no runs while there is no history file, which viewing does not create.
    static Fonte HistoricoDaPasta(std::string pasta);

    explicit TPaginaHistorico(QWidget* pai = nullptr);

    // What Atualizar reads: the runs from `fonte` (empty: the program keeps no history, and the page says
    // so) and the service's state from `servico`, which must outlive the page's readings.
    void DefinirFontes(Fonte fonte, IControleServico& servico);
    // Reads again: up to 50 runs, the next automatic run by `horaGeracao` (the saved "hh:nn"; not a time:
    // "hora não configurada") and the clock, the service's state. A failing history, or one without runs,
    // leaves the table empty and shows why above it.
    void Atualizar(const std::string& horaGeracao);

private:
    Fonte fonte_;
    IControleServico* servico_ = nullptr;
};
