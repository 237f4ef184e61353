// Helpers of the engine tests. The lines a file operation returned, as the file would hold them before its final "E": items joined by
// CR LF; "<sem dados>" when the operation returned nothing.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/UFuncoesQuelta.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

inline std::string Juntar(const TLinhas& linhas) {
    if (!linhas) return "<sem dados>";
    std::string texto;
    for (size_t i = 0; i < linhas->size(); ++i) texto += (i > 0 ? "\r\n" : "") + (*linhas)[i];
    return texto;
}

// A short-header file (header and lines of the tests' main branch, CNPJ 11.111.111/0001-11, for 05/03/2024)
// as the run writes it.
inline std::string ArquivoDe05032024(const std::vector<std::string>& linhas) {
    std::string conteudo = "H;11.111.111/0001-11;20240305\r\n";
    for (const std::string& linha : linhas) conteudo += linha + "\r\n";
    return conteudo + "E";
}

// Runs a manual export for 05/03/2024 on the test database and returns the file with `prefixo`; "" when the
// run wrote none.
inline std::string GerarEmRun(BancoTeste& banco, const TConfig& config, const std::string& prefixo) {
    TFuncoesQuelta::GerarArquivos(config, true, TDateTime(), TDateTime(), "05/03/2024", nullptr,
                                  &banco.Conexao(), nullptr);
    return PastaTemporaria::Ler(std::filesystem::path(config.CaminhoArquivos) / (prefixo + "20240305.txt"));
}
