/*
 * Prints the report of a simulated run: one line per exported kind, then a closing line saying
 * nothing was written.
 */
#include "cli/ComandoSimulacao.h"

#include "engine/LinhaArquivo.h"
#include "engine/UTiposArquivo.h"

void ImprimirSimulacao(const std::vector<TArquivoExportado>& arquivos, std::ostream& saida) {
    for (const TArquivoExportado& arquivo : arquivos) {
        if (arquivo.Gerado) {
            saida << "Seria gerado: " << arquivo.Arquivo << " ("
                  << TextoLinhasDoArquivo(arquivo.LinhasDetalhe, arquivo.ValoresAjustados) << ")\n";
            continue;
        }
        // For a prefix that matches no kind, the prefix itself is used as the name.
        const TTipoArquivo* tipo = TipoArquivoPorPrefixo(arquivo.Prefixo);
        saida << "Sem dados: " << (tipo != nullptr ? tipo->Nome : arquivo.Prefixo)
              << " (nenhum arquivo seria gerado)\n";
    }
    saida << "Simulação: nenhum arquivo, data ou histórico foi gravado.\n";
}
