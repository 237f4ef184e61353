// Helpers of the engine tests. Every file they return has been checked against its layout (ConferenciaLayout).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/ConferenciaLayout.h"
#include "engine/MotorTeste.h"
#include "engine/UFuncoesQuelta.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

// The lines a file operation returned for the kind `prefixo`, as the file would hold them before its final
// "E": items joined by CR LF; "<sem dados>" when the operation returned nothing.
inline std::string Juntar(const std::string& prefixo, const TLinhas& linhas) {
    ConferirLayout(prefixo, "20240305", linhas);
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

// Runs a manual export for 05/03/2024 on the test database (settings folder of its own) and returns the file
// with `prefixo`; "" when the run wrote none. The file must hold the layout faults `esperadas` ("linha:
// campo") and no other.
inline std::string GerarEmRun(BancoTeste& banco, const TConfig& config, const std::string& prefixo,
                              const std::vector<std::string>& esperadas = {}) {
    const PastaTemporaria configuracao;
    const auto contexto = ContextoDeTeste(config, banco.Conexao(), configuracao.Texto());
    TFuncoesQuelta::GerarArquivos(*contexto, true, TDateTime(), TDateTime(), "05/03/2024");
    const std::string nome = prefixo + "20240305.txt";
    const std::string conteudo = PastaTemporaria::Ler(std::filesystem::path(config.CaminhoArquivos) / nome);
    if (!conteudo.empty()) ConferirLayout(nome, conteudo, esperadas);
    return conteudo;
}
