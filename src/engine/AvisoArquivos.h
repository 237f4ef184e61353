// AvisoArquivos: a file that looks wrong next to its kind's earlier daily files. A supplier code changed in the
// ERP or a branch renamed leaves a successful run with files that are complete but nearly empty; comparing
// each file's detail lines with what the same kind had in the recent successful automatic runs catches it.
// Pure functions over history records: the run notes the warnings in its record and its summary, and the
// programs show them; nothing here changes a run's result.
#pragma once

#include <string>
#include <vector>

#include "engine/HistoricoExecucoes.h"

struct TLimitesAviso {
    int Execucoes = 14;   // the earlier successful automatic runs looked at, newest first
    int Minimo = 5;       // fewer of them that built the kind: not enough history, no warning
    double Fracao = 0.5;  // a file with fewer detail lines than this part of their median is flagged
};

// The warning for `arquivo` of an automatic run, "" for none. `anteriores` are earlier runs, newest first: of
// them only the first limites.Execucoes successful automatic ones count, and of those the ones that built
// arquivo.Tipo (with a file or without data). Flagged: a file with fewer detail lines than limites.Fracao of
// their median, or no data where each of them had a file with lines. A kind that failed is not looked at.
std::string AvisoDoArquivo(const TArquivoHistorico& arquivo, const std::vector<TExecucaoHistorico>& anteriores,
                           const TLimitesAviso& limites = {});

// Sets TArquivoHistorico::Aviso on every file of `execucao` with AvisoDoArquivo; a manual run (its period is
// the operator's, not comparable with the daily one) gets none.
void ConferirArquivos(TExecucaoHistorico& execucao, const std::vector<TExecucaoHistorico>& anteriores,
                      const TLimitesAviso& limites = {});
