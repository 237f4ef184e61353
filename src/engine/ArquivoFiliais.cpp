// The store file (QLT_CADSITE_): the main, purchasing and sale branches of the settings.
#include "engine/LayoutArquivos.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Texto.h"

namespace {

// `valor` trimmed, as an SQL constant in single quotes.
std::string Q(const std::string& valor) { return TextoSql(Trim(valor)); }

std::string CondicaoFiliais(const TConfig& config) {
    std::string condicao;
    const std::string compra = Trim(config.CodEmpresaCompra);
    if (!compra.empty() && compra != Trim(config.CodEmpresa))
        condicao = " Filiais.Codempresa in (" + Q(config.CodEmpresa) + "," + Q(config.CodEmpresaCompra) + ")";
    else
        condicao = " Filiais.Codempresa = " + Q(config.CodEmpresa);
    // The purchasing code enters this list even when blank: an empty constant matches no branch.
    const std::string vendas = Trim(config.FiliaisDeVenda);
    if (!vendas.empty())
        condicao = " (Filiais.Codempresa in (" + Q(config.CodEmpresa) + "," + Q(config.CodEmpresaCompra) + ") Or " +
                   TFuncoesQuelta::CondicaoEmLista("Filiais.Codempresa", vendas) + ")";
    return condicao;
}

// One statement: the branches with the name of their city (a branch's city is looked up by its code as text,
// an empty code included).
std::string SqlFiliais(const TConfig& config) {
    return "Select Filiais.Cgc, Filiais.Razaosocial, Filiais.Estado, Filiais.Bairro, Filiais.Cep,"
           " Filiais.Filialativa, Cidades.Cidade From Filiais"
           " Left Join Cidades On Cidades.Codcidade = Coalesce(Filiais.Codcidade, '')"
           " Where" +
           CondicaoFiliais(config) + " Order By Filiais.Codempresa";
}

std::string LinhaFilial(const fb::TSQLQuery& filial, TEscritaLinhas& escrita) {
    const auto campo = [&](const char* nome) { return filial.FieldByName(nome).AsString(); };
    return escrita.Detalhe({campo("Cgc"), campo("Razaosocial"), campo("Estado"), campo("Cidade"), campo("Bairro"),
                            StringReplaceAll(campo("Cep"), "-", ""), campo("Filialativa") == "S" ? "A" : "I"});
}

}  // namespace

bool TFuncoesQuelta::GerarArquivoFiliais(TSaidaLinhas& saida) {
    return ComContexto("Houve um problema ao gerar o arquivo de filiais.\r", [&] {
        ProgressoInicio("Criando lista de filiais. Aguarde...");
        fb::TSQLQuery query(Banco());
        query.SetSQL(SqlFiliais(Config));
        query.Open();
        std::vector<std::string> detalhes;
        for (; !query.Eof(); query.Next()) detalhes.push_back(LinhaFilial(query, saida.Escrita()));
        if (detalhes.empty()) return false;

        saida.Linha(saida.Escrita().Cabecalho(Config.CnpjFilial, DataArquivo));
        ProgressoDados(static_cast<int>(detalhes.size()), "Gerando arquivo de filiais.");
        for (std::string& linha : detalhes) {
            saida.Linha(std::move(linha));
            ProgressoLinha();
        }
        return true;
    });
}
