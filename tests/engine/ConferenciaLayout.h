// Checks what a file builder produced against the layout table: a builder change that breaks the layout, or a
// layout rule that disagrees with a builder, fails the test that produced the file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/MotorTeste.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/ValidadorArquivo.h"
#include "platform/Numeros.h"

// The faults of the file as "linha: campo", numbers read with the current regional separator.
inline std::vector<std::string> FalhasDeLayout(const std::string& nomeArquivo, const std::string& conteudo) {
    std::vector<std::string> falhas;
    const TResultadoValidacao resultado =
        ValidarArquivo(nomeArquivo, conteudo, FormatoAtual().separadorDecimal);
    for (const TFalhaArquivo& falha : resultado.Falhas)
        falhas.push_back(std::to_string(falha.Linha) + ": " + falha.Campo);
    return falhas;
}

// The file as the run writes it from the builder's lines: every item followed by CR LF, then "E".
inline std::string ConteudoDoArquivo(const TLinhas& linhas) {
    std::string conteudo;
    for (const std::string& linha : *linhas) conteudo += linha + "\r\n";
    return conteudo + "E";
}

// Expects the file named `nomeArquivo` to hold exactly the faults `esperadas` ("linha: campo"; none for a
// file that follows its layout). Prints every fault in full when they differ.
inline void ConferirLayout(const std::string& nomeArquivo, const std::string& conteudo,
                           const std::vector<std::string>& esperadas = {}) {
    const std::vector<std::string> falhas = FalhasDeLayout(nomeArquivo, conteudo);
    if (falhas == esperadas) return;
    std::string texto = "\n expected:";
    for (const std::string& esperada : esperadas) texto += "\n  " + esperada;
    texto += "\n found:";
    for (const TFalhaArquivo& falha :
         ValidarArquivo(nomeArquivo, conteudo, FormatoAtual().separadorDecimal).Falhas)
        texto += "\n  " + std::to_string(falha.Linha) + ": " + falha.Campo + ": " + falha.Descricao;
    ADD_FAILURE() << nomeArquivo << " against its layout:" << texto;
}

// The same for a builder's lines, as the file of `prefixo` for `dia` (yyyymmdd); nothing to check when the
// builder returned no lines.
inline void ConferirLayout(const std::string& prefixo, const std::string& dia, const TLinhas& linhas,
                           const std::vector<std::string>& esperadas = {}) {
    if (linhas) ConferirLayout(prefixo + dia + ".txt", ConteudoDoArquivo(linhas), esperadas);
}
