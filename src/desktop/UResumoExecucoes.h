// Texts for the operator about export runs: what a run of "&Gerar" wrote, and the lines of the history page.
// Pure: they take the run's records and return UTF-8 text.
#pragma once

#include <string>
#include <vector>

#include "engine/HistoricoExecucoes.h"
#include "engine/UContextoExecucao.h"

// The message after a run of "&Gerar" that succeeded, from the context's Arquivos.
struct TResumoGeracao {
    bool gerouArquivo = false;  // at least one file written
    std::string texto;
};
// "Arquivos gerados com sucesso." and under it one line per selected kind, in the run's order: the file
// written with its detail lines, or that the kind had no data in the period (and, when so, that its earlier
// file of the day was removed). When no file was written at all: "Nenhum arquivo gerado: não há dados no
// período para os tipos marcados.", under it only the kinds whose earlier file was removed. Lines are
// separated by CR.
TResumoGeracao ResumoGeracao(const std::vector<TArquivoExportado>& arquivos);

// One run as the history page lists it.
struct TLinhaHistorico {
    std::string inicio;     // dd/mm/yyyy hh:nn
    std::string programa;   // "Janela", "Serviço", "Linha de comando", else the recorded name
    std::string periodo;    // "dd/mm/yyyy a dd/mm/yyyy", one date when both are the same day
    std::string resultado;  // "Sucesso", "Falha: <error>", "Cancelada", "Em andamento ou não terminou"
    // One per kind: file and lines, no data (and its earlier file removed), or the kind's error.
    std::vector<std::string> detalhes;
};
TLinhaHistorico LinhaHistorico(const TExecucaoHistorico& execucao);
