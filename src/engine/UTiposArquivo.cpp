#include "engine/UTiposArquivo.h"

#include "platform/Texto.h"

namespace {

// The branches of the stock file: the sale branches when there are any, else the main branch.
std::string FiliaisEstoque(const TConfig& config) {
    return Trim(config.FiliaisDeVenda).empty() ? TextoSql(config.CodEmpresa)
                                               : TFuncoesQuelta::MontarListaSql(config.FiliaisDeVenda);
}

const std::array<TTipoArquivo, 6> kTipos{{
    {"QLT_CADPROD_", &TConfig::GerarProdutos, "produtos", "Cadastro de Produtos",
     [](TFuncoesQuelta& motor, TDateTime, TDateTime, TSaidaLinhas& saida) {
         return motor.GerarArquivoProdutos(saida);
     }},
    {"QLT_CADSITE_", &TConfig::GerarFiliais, "filiais", "Cadastro de Lojas",
     [](TFuncoesQuelta& motor, TDateTime, TDateTime, TSaidaLinhas& saida) {
         return motor.GerarArquivoFiliais(saida);
     }},
    {"QLT_POSESTQ_", &TConfig::GerarPosicaoEstoque, "estoque", "Posição de Estoques",
     [](TFuncoesQuelta& motor, TDateTime dataIni, TDateTime dataFim, TSaidaLinhas& saida) {
         return motor.GerarArquivoPosicaoEstoque(FiliaisEstoque(motor.Config), motor.Config.CodFornecedor,
                                                 motor.Config.CodGrupos, dataIni, dataFim, saida);
     }},
    {"QLT_SELLOUT_", &TConfig::GerarVendas, "vendas", "Vendas",
     [](TFuncoesQuelta& motor, TDateTime dataIni, TDateTime dataFim, TSaidaLinhas& saida) {
         return motor.GerarArquivoVendas(dataIni, dataFim, saida);
     }},
    {"QLT_PDVS_", &TConfig::GerarClientes, "clientes", "Cadastro de Clientes",
     [](TFuncoesQuelta& motor, TDateTime, TDateTime, TSaidaLinhas& saida) {
         return motor.GerarArquivoClientes(motor.Config.CodFornecedor, motor.Config.CodGrupos, saida);
     }},
    {"QLT_NFS_", &TConfig::GerarNotasRecebidas, "notas", "Notas Fiscais Recebidas",
     [](TFuncoesQuelta& motor, TDateTime dataIni, TDateTime dataFim, TSaidaLinhas& saida) {
         return motor.GerarArquivoNotasRecebidas(dataIni, dataFim, saida);
     }},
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
