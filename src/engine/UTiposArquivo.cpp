/*
 * Holds the table of the six export kinds and answers lookups in it: by the one-word name, with
 * letter case and surrounding blanks of the searched text ignored, or by the exact file prefix.
 */
#include "engine/UTiposArquivo.h"

#include "platform/Texto.h"

namespace {

// Row order is the order a run builds and writes the files. Each row ties a file prefix, the
// settings flag that selects the kind, its name, its window caption and its builder.
const std::array<TTipoArquivo, 6> kTipos{{
    {"QLT_CADPROD_", &TConfig::GerarProdutos, "produtos", "Cadastro de Produtos", &TFuncoesQuelta::GerarArquivoProdutos},
    {"QLT_CADSITE_", &TConfig::GerarFiliais, "filiais", "Cadastro de Lojas", &TFuncoesQuelta::GerarArquivoFiliais},
    {"QLT_POSESTQ_", &TConfig::GerarPosicaoEstoque, "estoque", "Posição de Estoques",
     &TFuncoesQuelta::GerarArquivoPosicaoEstoque},
    {"QLT_SELLOUT_", &TConfig::GerarVendas, "vendas", "Vendas", &TFuncoesQuelta::GerarArquivoVendas},
    {"QLT_PDVS_", &TConfig::GerarClientes, "clientes", "Cadastro de Clientes", &TFuncoesQuelta::GerarArquivoClientes},
    {"QLT_NFS_", &TConfig::GerarNotasRecebidas, "notas", "Notas Fiscais Recebidas",
     &TFuncoesQuelta::GerarArquivoNotasRecebidas},
}};

}  // namespace

const std::array<TTipoArquivo, 6>& TiposArquivo() { return kTipos; }

const TTipoArquivo* TipoArquivoPorNome(std::string_view nome) {
    for (const TTipoArquivo& tipo : kTipos)
        if (SameText(tipo.Nome, Trim(nome))) return &tipo;
    return nullptr;
}

const TTipoArquivo* TipoArquivoPorPrefixo(std::string_view prefixo) {
    for (const TTipoArquivo& tipo : kTipos)
        if (prefixo == tipo.Prefixo) return &tipo;
    return nullptr;
}
