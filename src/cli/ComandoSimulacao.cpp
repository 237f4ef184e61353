#include "cli/ComandoSimulacao.h"

#include "engine/UTiposArquivo.h"

void ImprimirSimulacao(const std::vector<TArquivoExportado>& arquivos, std::ostream& saida) {
    for (const TArquivoExportado& arquivo : arquivos) {
        if (arquivo.Gerado) {
            saida << "Seria gerado: " << arquivo.Arquivo << " (" << arquivo.LinhasDetalhe
                  << (arquivo.LinhasDetalhe == 1 ? " linha)\n" : " linhas)\n");
            continue;
        }
        std::string nome = arquivo.Prefixo;
        for (const TTipoArquivo& tipo : TiposArquivo())
            if (arquivo.Prefixo == tipo.Prefixo) nome = tipo.Nome;
        saida << "Sem dados: " << nome << " (nenhum arquivo seria gerado)\n";
    }
    saida << "Simulação: nenhum arquivo, data ou histórico foi gravado.\n";
}
