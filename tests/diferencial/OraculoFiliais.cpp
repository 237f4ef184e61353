// Oracle of the differential test: the file builder as it was when it read row by row.
// The store file (QLT_CADSITE_): the main, purchasing and sale branches of the settings.
#include "dataaccess/UFiliaisDao.h"
#include "diferencial/LinhasOraculo.h"
#include "diferencial/Oraculo.h"
#include "platform/Texto.h"

namespace {

// `valor` trimmed, as an SQL constant in single quotes.
std::string Q(const std::string& valor) { return TextoSql(Trim(valor)); }

std::string CondicaoFiliais(const TConfig& config) {
    std::string condicao;
    const std::string compra = Trim(config.CodEmpresaCompra);
    if (!compra.empty() && compra != Trim(config.CodEmpresa))
        condicao = " Codempresa in (" + Q(config.CodEmpresa) + "," + Q(config.CodEmpresaCompra) + ")";
    else
        condicao = " Codempresa = " + Q(config.CodEmpresa);
    // The purchasing code enters this list even when blank: an empty constant matches no branch.
    const std::string vendas = Trim(config.FiliaisDeVenda);
    if (!vendas.empty())
        condicao = " Codempresa in (" + Q(config.CodEmpresa) + "," + Q(config.CodEmpresaCompra) + "," +
                   TFuncoesQuelta::MontarListaSql(vendas) + ")";
    return condicao;
}

std::string LinhaFilial(const TFiliais& filial) {
    return "V;" + filial.Cgc + ";" + filial.Razaosocial + ";" + filial.Estado + ";" +
           (filial.Cidade ? filial.Cidade->Cidade : std::string()) + ";" + filial.Bairro + ";" +
           StringReplaceAll(filial.Cep, "-", "") + ";" + (filial.Filialativa == "S" ? "A" : "I");
}

}  // namespace

TLinhas OraculoFiliais(TFuncoesQuelta& m) {
    return m.ComContexto("Houve um problema ao gerar o arquivo de filiais.\r", [&]() -> TLinhas {
        m.ProgressoInicio("Criando lista de filiais. Aguarde...");
        TFiliaisDao dao(m.Banco());
        const auto filiais = dao.ListarFiliais(CondicaoFiliais(m.Config), "");
        if (!filiais) return nullptr;

        auto linhas = std::make_unique<std::vector<std::string>>();
        linhas->push_back(CabecalhoOraculo(m));
        m.ProgressoDados(filiais->Count(), "Gerando arquivo de filiais.");
        for (const auto& filial : *filiais) {
            linhas->push_back(LinhaFilial(*filial));
            m.ProgressoLinha();
        }
        return linhas;
    });
}
