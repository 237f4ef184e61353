// The points-of-sale file (QLT_PDVS_): every customer with a CNPJ or CPF who has invoiced orders of the
// chosen suppliers' products (and groups), over the whole order history of all branches.
#include "dataaccess/UGenericDAO.h"
#include "engine/LayoutArquivos.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UdmQuelta.h"
#include "platform/Texto.h"

namespace {

// "NÃO INFORMADO" in the files' code page.
const char* const kEnderecoNaoInformado = "N\xC3O INFORMADO";

// One statement: the customers with a CNPJ or CPF who have invoiced orders of the chosen suppliers' products
// (and groups), with the name of the customer's city (looked up by its code as text, an empty code included).
// The buyers are found once, in the derived table, and then joined by code: the same customers as a
// per-customer "in (select ...)", without running that select once per customer.
std::string SqlClientes(const TConfig& config) {
    std::string compradores =
        "Select Distinct Pedidoi.Codcliente"
        " From Pedidoi"
        " Inner Join Pedidoc On Pedidoi.Codempresa = Pedidoc.Codempresa"
        " And Pedidoi.Tipopedido = Pedidoc.Tipopedido"
        " And Pedidoi.Codpedido  = Pedidoc.Codpedido"
        " And Pedidoi.Codcliente = Pedidoc.Codcliente"
        " Inner Join Produto On Pedidoi.Codprod = Produto.Codprod"
        " Where Pedidoc.Faturado = \"S\""
        " And " +
        TFuncoesQuelta::CondicaoEmLista("Produto.Principalfornec", config.CodFornecedor);
    if (!Trim(config.CodGrupos).empty())
        compradores += " And " + TFuncoesQuelta::CondicaoEmLista("Produto.Codgrupo", config.CodGrupos);
    return "Select Cliente.Cgccpf, Cliente.Nome, Cliente.Nomefantasia, Cliente.Estado, Cliente.Bairro,"
           " Cliente.Endereco, Cliente.Codvendend1, Cliente.Dt_cadastro, Cliente.Cep, Cliente.Email,"
           " Cliente.Ativo, Cidades.Cidade As NomeCidade"
           " From (" +
           compradores +
           ") Compradores"
           " Inner Join CLIENTE On Cliente.Codcliente = Compradores.Codcliente"
           " Left Join Cidades On Cidades.Codcidade = Coalesce(Cliente.Codcidade, '')"
           " Where Coalesce(Cliente.Cgccpf,\"\") <> \"\""
           " Order By Cliente.CodCliente";
}

struct TClienteArquivo {
    std::string Cgccpf, Nome, Nomefantasia, Estado, Bairro, Endereco, Codvendend1, Cep, Email, Ativo, Cidade;
    TDateTime Dt_cadastro;
};

TClienteArquivo LerCliente(const fb::TSQLQuery& query) {
    const auto campo = [&](const char* nome) { return query.FieldByName(nome).AsString(); };
    TClienteArquivo c;
    c.Cgccpf = campo("Cgccpf");
    c.Nome = campo("Nome");
    c.Nomefantasia = campo("Nomefantasia");
    c.Estado = campo("Estado");
    c.Bairro = campo("Bairro");
    c.Endereco = campo("Endereco");
    c.Codvendend1 = campo("Codvendend1");
    c.Cep = campo("Cep");
    c.Email = campo("Email");
    c.Ativo = campo("Ativo");
    c.Cidade = campo("NomeCidade");
    c.Dt_cadastro = query.FieldByName("Dt_cadastro").AsDateTime();
    return c;
}

std::string LinhaCliente(const TClienteArquivo& c, const TDmQuelta& dm, const std::string& nomeFilial,
                         TEscritaLinhas& escrita) {
    const std::string cidade = !c.Cidade.empty() ? c.Cidade : "NI";
    const std::string endereco = Trim(c.Endereco).empty() ? kEnderecoNaoInformado : Trim(c.Endereco);

    std::string vendedor = nomeFilial;
    if (!Trim(c.Codvendend1).empty()) {
        const TLinhaVendedor* linha = dm.cdsVendedor.Localizar(c.Codvendend1);
        vendedor = c.Codvendend1 + "-" + (linha != nullptr ? linha->Nomevendedor : std::string());
    }

    return escrita.Detalhe({c.Cgccpf, c.Nome, c.Nomefantasia, "BRA", "", c.Estado, cidade, c.Bairro, endereco, "", "",
                            vendedor, TFuncoesQuelta::FormatarData(DateToStr(c.Dt_cadastro)),
                            Trim(c.Cep).empty() ? std::string("00000000") : c.Cep, c.Email,
                            c.Ativo == "S" ? "A" : "I"});
}

}  // namespace

bool TFuncoesQuelta::GerarArquivoClientes(TSaidaLinhas& saida) {
    return ComContexto("Houve um problema ao gerar o arquivo de clientes.\r", [&] {
        ProgressoInicio("Criando lista de clientes. Aguarde...");
        std::vector<TClienteArquivo> clientes;
        try {
            fb::TSQLQuery query(Banco());
            query.SetSQL(SqlClientes(Config));
            for (query.Open(); !query.Eof(); query.Next()) clientes.push_back(LerCliente(query));
        } catch (const ECancelado&) {
            throw;
        } catch (const Exception& erro) {
            // Reported as the customer data-access object reports a failed listing.
            throw TGenericDAO::ErroListagem("CLIENTE", erro);
        }
        if (clientes.empty()) return false;

        saida.Linha(saida.Escrita().Cabecalho(Config.CnpjFilial, DataArquivo));
        ProgressoDados(static_cast<int>(clientes.size()), "Gerando arquivo de clientes.");
        const std::string nomeFilial = BuscarNomeFilial(Config.CodEmpresa);
        const TDmQuelta& dm = TabelasConsulta();
        for (const TClienteArquivo& cliente : clientes) {
            saida.Linha(LinhaCliente(cliente, dm, nomeFilial, saida.Escrita()));
            ProgressoLinha();
        }
        return true;
    });
}
