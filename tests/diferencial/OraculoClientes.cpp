// Oracle of the differential test: the file builder as it was when it read row by row.
// The points-of-sale file (QLT_PDVS_): every customer with a CNPJ or CPF who has invoiced orders of the
// chosen suppliers' products (and groups), over the whole order history of all branches.
#include "dataaccess/UClienteDao.h"
#include "diferencial/LinhasOraculo.h"
#include "diferencial/Oraculo.h"
#include "engine/UdmQuelta.h"
#include "platform/Texto.h"

namespace {

// "NÃO INFORMADO" in the files' code page.
const char* const kEnderecoNaoInformado = "N\xC3O INFORMADO";

// Customers with a non-empty CNPJ/CPF who appear on an item of an invoiced order whose product's
// main supplier is in the list.
std::string CondicaoClientes(const std::string& codFornecedor, const std::string& codGrupos,
                             const TConfig& config) {
    std::string condicao =
        "Where Coalesce(Cliente.Cgccpf,\"\") <> \"\""
        " And Cliente.Codcliente In"
        " (Select Distinct Pedidoi.Codcliente"
        " From Pedidoi"
        " Inner Join Pedidoc On Pedidoi.Codempresa = Pedidoc.Codempresa"
        " And Pedidoi.Tipopedido = Pedidoc.Tipopedido"
        " And Pedidoi.Codpedido  = Pedidoc.Codpedido"
        " And Pedidoi.Codcliente = Pedidoc.Codcliente"
        " Inner Join Produto On Pedidoi.Codprod = Produto.Codprod"
        " Where Pedidoc.Faturado = \"S\""
        " And Produto.Principalfornec in (" +
        TFuncoesQuelta::MontarListaSql(codFornecedor) + ")";
    // Whether the group filter is added depends on the configured CodGrupos, while the list comes
    // from the codGrupos argument; the test passes the configured value as that argument.
    if (!Trim(config.CodGrupos).empty())
        condicao += " And Produto.Codgrupo in (" + TFuncoesQuelta::MontarListaSql(codGrupos) + ")";
    // Closes the subquery and orders by customer code, which fixes the line order.
    return condicao + " ) Order By Cliente.CodCliente";
}

std::string LinhaCliente(const TCliente& c, const TDmQuelta& dm, const std::string& nomeFilial) {
    // A missing city, or one with an empty name, becomes "NI".
    const std::string cidade = c.Cidade && !c.Cidade->Cidade.empty() ? c.Cidade->Cidade : "NI";
    const std::string endereco = Trim(c.Endereco).empty() ? kEnderecoNaoInformado : Trim(c.Endereco);

    // Without a first seller code, the seller field is the main branch's name.
    std::string vendedor = nomeFilial;
    if (!Trim(c.Codvendend1).empty()) {
        const TLinhaVendedor* linha = dm.cdsVendedor.Localizar(c.Codvendend1);
        // An unknown seller code still appears, followed by a dash and an empty name.
        vendedor = c.Codvendend1 + "-" + (linha != nullptr ? linha->Nomevendedor : std::string());
    }

    // Blank fields get fixed values: a CEP of eight zeros, and status A only when Ativo is exactly
    // "S", otherwise I.
    return "V;" + c.Cgccpf + ";" + c.Nome + ";" + c.Nomefantasia + ";BRA;;" + c.Estado + ";" + cidade + ";" +
           c.Bairro + ";" + endereco + ";;;" + vendedor + ";" +
           TFuncoesQuelta::FormatarData(DateToStr(c.Dt_cadastro)) + ";" +
           (Trim(c.Cep).empty() ? std::string("00000000") : c.Cep) + ";" + c.Email + ";" +
           (c.Ativo == "S" ? "A" : "I");
}

}  // namespace

// Runs inside ComContexto with the failure message; returns null when ListarClientes gives null,
// otherwise a header plus one line per customer.
TLinhas OraculoClientes(TFuncoesQuelta& m, const std::string& codFornecedor, const std::string& codGrupos) {
    return m.ComContexto("Houve um problema ao gerar o arquivo de clientes.\r", [&]() -> TLinhas {
        m.ProgressoInicio("Criando lista de clientes. Aguarde...");
        TClienteDao dao(m.Banco());
        const auto clientes = dao.ListarClientes(CondicaoClientes(codFornecedor, codGrupos, m.Config));
        if (!clientes) return nullptr;

        auto linhas = std::make_unique<std::vector<std::string>>();
        linhas->push_back(CabecalhoOraculo(m));
        m.ProgressoDados(clientes->Count(), "Gerando arquivo de clientes.");
        // The fallback seller name is looked up once, before the loop.
        const std::string nomeFilial = m.BuscarNomeFilial(m.Config.CodEmpresa);
        const TDmQuelta& dm = m.TabelasConsulta();
        for (const auto& cliente : *clientes) {
            linhas->push_back(LinhaCliente(*cliente, dm, nomeFilial));
            m.ProgressoLinha();
        }
        return linhas;
    });
}
