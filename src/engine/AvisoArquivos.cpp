/*
 * Computes the warnings of one run from earlier history. It collects a kind's line counts from
 * recent successful automatic runs, takes their median, and flags a file far below it, or a file
 * without data where none of those runs lacked data.
 */
#include "engine/AvisoArquivos.h"

#include <algorithm>
#include <cmath>

namespace {

// The detail lines of `tipo` in the first limites.Execucoes successful automatic runs of `anteriores` that built
// it (0 for a run without data).
std::vector<int> LinhasAnteriores(const std::string& tipo, const std::vector<TExecucaoHistorico>& anteriores,
                                  const TLimitesAviso& limites) {
    std::vector<int> linhas;
    int vistas = 0;
    for (const TExecucaoHistorico& execucao : anteriores) {
        if (execucao.Manual || execucao.Resultado != TExecucaoHistorico::TResultado::Sucesso) continue;
        // Runs that did not build the kind still use up the window: with Execucoes 14, only the 14
        // newest successful automatic runs are looked at.
        if (vistas++ == limites.Execucoes) break;
        for (const TArquivoHistorico& arquivo : execucao.Arquivos)
            if (arquivo.Tipo == tipo && arquivo.Situacao != TArquivoHistorico::TSituacao::Erro)
                linhas.push_back(arquivo.Situacao == TArquivoHistorico::TSituacao::Gerado ? arquivo.Linhas : 0);
    }
    return linhas;
}

double Mediana(std::vector<int> valores) {
    std::sort(valores.begin(), valores.end());
    const std::size_t meio = valores.size() / 2;
    // For example, counts {30, 0, 10, 20} sort to {0, 10, 20, 30} and give (10 + 20) / 2 = 15.
    return valores.size() % 2 == 1 ? valores[meio] : (valores[meio - 1] + valores[meio]) / 2.0;
}

std::string Execucoes(std::size_t quantidade) {
    return "das últimas " + std::to_string(quantidade) + " execuções automáticas";
}

}  // namespace

std::string AvisoDoArquivo(const TArquivoHistorico& arquivo, const std::vector<TExecucaoHistorico>& anteriores,
                           const TLimitesAviso& limites) {
    if (arquivo.Situacao == TArquivoHistorico::TSituacao::Erro) return "";
    const std::vector<int> linhas = LinhasAnteriores(arquivo.Tipo, anteriores, limites);
    // With fewer than Minimo earlier builds of the kind there is too little history for a warning.
    if (linhas.empty() || static_cast<int>(linhas.size()) < limites.Minimo) return "";
    const double mediana = Mediana(linhas);
    const std::string mediaTexto = std::to_string(std::llround(mediana));
    if (arquivo.Situacao == TArquivoHistorico::TSituacao::SemDados) {
        // Any earlier run without data makes an empty file ordinary for this kind.
        if (std::any_of(linhas.begin(), linhas.end(), [](int n) { return n == 0; })) return "";
        return "sem dados, e cada uma " + Execucoes(linhas.size()) + " teve dados (mediana de " + mediaTexto +
               " linhas)";
    }
    // For example, with a median of 15 and Fracao 0.5, a file of 7 lines or fewer is flagged and
    // one of 8 is not; a median of 0 flags nothing.
    if (arquivo.Linhas >= limites.Fracao * mediana) return "";
    return "poucas linhas: " + std::to_string(arquivo.Linhas) + ", mediana de " + mediaTexto + " " +
           Execucoes(linhas.size());
}

void ConferirArquivos(TExecucaoHistorico& execucao, const std::vector<TExecucaoHistorico>& anteriores,
                      const TLimitesAviso& limites) {
    for (TArquivoHistorico& arquivo : execucao.Arquivos)
        arquivo.Aviso = execucao.Manual ? "" : AvisoDoArquivo(arquivo, anteriores, limites);
}
