// Oracle of the differential test: the file builder as it was when it read row by row.
// The product file (QLT_CADPROD_): the products of the chosen suppliers (and groups), active or not.
#include "dataaccess/UProdutoDaoImpl.h"
#include "diferencial/LinhasOraculo.h"
#include "diferencial/Oraculo.h"
#include "engine/UdmQuelta.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// Descriptions are cut to their first 60 bytes, and a shorter one passes whole.
constexpr std::size_t kTamanhoDescricao = 60;

// Only an empty value gets the fallback; a value of blanks is kept as it is.
std::string SeVazio(const std::string& valor, const char* padrao) { return valor.empty() ? padrao : valor; }

std::string FiltroProdutos(const TConfig& config) {
    // The supplier list is always in the filter, the group list only when CodGrupos is not blank,
    // and the order by supplier and description always comes last.
    std::string filtro =
        " Principalfornec in (" + TFuncoesQuelta::MontarListaSql(config.CodFornecedor) + ") ";
    if (!Trim(config.CodGrupos).empty())
        filtro += " And Codgrupo in (" + TFuncoesQuelta::MontarListaSql(config.CodGrupos) + ")";
    return filtro + " Order By Principalfornec, Descricao";
}

std::string LinhaProduto(const TProduto& p, const TDmQuelta& dm) {
    // Both stay "NI" when the product has no main supplier or the supplier is not found. A found
    // supplier with an empty field also gives "NI" for that field.
    std::string cnpjFornecedor = "NI", nomeFornecedor = "NI";
    if (!p.Principalfornec.empty()) {
        if (const TLinhaFornecedor* fornecedor = dm.cdsFornecedor.Localizar(p.Principalfornec)) {
            cnpjFornecedor = SeVazio(fornecedor->Cpfcnpj, "NI");
            nomeFornecedor = SeVazio(fornecedor->Descfornece, "NI");
        }
    }

    // A found group with an empty name, or a group code with no row, keeps the name "NI".
    std::string grupo = "NI", nomeGrupo = "NI";
    if (!Trim(p.Codgrupo).empty()) {
        grupo = p.Codgrupo;
        if (const TLinhaGrupo* linha = dm.cdsGrupos.Localizar(p.Codgrupo))
            nomeGrupo = SeVazio(linha->Descgrupo, "NI");
    }

    // Unlike the group, a missing family leaves both fields empty rather than "NI".
    std::string familia, nomeFamilia;
    if (!Trim(p.Codfamilia).empty()) {
        familia = p.Codfamilia;
        if (const TLinhaFamilia* linha = dm.cdsFamilia.Localizar(p.Codfamilia))
            nomeFamilia = linha->Descricao;
    }

    // A blank reference falls back to the product code.
    const std::string referencia = Trim(p.Referencia).empty() ? p.Codprod : p.Referencia;
    // The factor is written in thousandths, so 2.5 gives "2500", and zero or a negative factor
    // gives "1000".
    const std::string fator = p.Fatorconversao > 0 ? FloatToStr(p.Fatorconversao * 1000) : "1000";

    // Only Ativo equal to "S" gives "A"; "s", blank and anything else give "I".
    return "V;" + cnpjFornecedor + ";" + nomeFornecedor + ";" + p.Codprod + ";" +
           p.Descricao.substr(0, kTamanhoDescricao) + ";" + grupo + ";" + nomeGrupo + ";" + familia + ";" +
           nomeFamilia + ";;;E;" + referencia + ";" + SeVazio(p.Unidadesaida, "UN") + ";UN;" + fator + ";" +
           (p.Ativo == "S" ? "A" : "I") + ";" + TFuncoesQuelta::FormatarData(DateToStr(p.Dt_cadastro));
}

}  // namespace

TLinhas OraculoProdutos(TFuncoesQuelta& m) {
    return m.ComContexto("Houve um problema ao gerar o arquivo de produtos.\r", [&]() -> TLinhas {
        auto linhas = std::make_unique<std::vector<std::string>>();
        m.ProgressoInicio("Criando lista de produtos. Aguarde...");
        TProdutoDaoImpl dao(m.Banco(), m.SessaoDaExecucao());
        const auto produtos = dao.ListarProdutos(FiltroProdutos(m.Config), "", false, false);
        // A null listing means no file.
        if (!produtos) return nullptr;

        // The header comes first, then one line per product in the order the filter asked for.
        linhas->push_back(CabecalhoOraculo(m));
        m.ProgressoDados(produtos->Count(), "Gerando arquivo de produtos.");
        const TDmQuelta& dm = m.TabelasConsulta();
        for (const auto& produto : *produtos) {
            linhas->push_back(LinhaProduto(*produto, dm));
            m.ProgressoLinha();
        }
        return linhas;
    });
}
