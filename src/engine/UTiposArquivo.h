// The six kinds of export file in one table, in the order a run builds and writes them. The engine runs the
// builders from it; the command line, the settings reader and the window take their names, flags and captions
// from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/UConfig.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/DataHora.h"

// The start of every export file's name, which each kind's Prefixo begins with. The run's file set names its
// publication list with it, and the sweep of interrupted runs takes only the names that start with it.
inline constexpr const char* kPrefixoArquivos = "QLT_";

struct TTipoArquivo {
    const char* Prefixo;         // of the file name: "QLT_CADPROD_" ...
    bool TConfig::*Selecionado;  // the settings flag that selects the kind for a run
    const char* Nome;            // one word: "produtos" ... (command line, messages)
    const char* Rotulo;          // the window's caption: "Cadastro de Produtos" ...
    // The file operation that builds the kind's lines (see TFuncoesQuelta).
    bool (TFuncoesQuelta::*Gerar)(TSaidaLinhas& saida);
};

const std::array<TTipoArquivo, 6>& TiposArquivo();

// The kind named `nome` (as in TTipoArquivo::Nome, letter case ignored); nullptr when none is.
const TTipoArquivo* TipoArquivoPorNome(std::string_view nome);
// The kind whose file prefix is `prefixo` ("QLT_CADPROD_" ...); nullptr when none is.
const TTipoArquivo* TipoArquivoPorPrefixo(std::string_view prefixo);
