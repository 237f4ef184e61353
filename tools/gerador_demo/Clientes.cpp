// Customers and their complement rows, with the gaps real registers have: no address, no city, no seller,
// no CPF/CNPJ, no CEP.
#include "Documentos.h"
#include "Geracao.h"
#include "Nomes.h"

namespace {

// A customer's city choice: the code to write, whether to write Null instead, and the UF used for
// the state, CEP range and phone area code.
struct TDadosCidade {
    std::string codigo;  // "" with Null when `nulo`
    bool nulo = false;
    const TUf* uf;
};

// The band is drawn before the city. Bands: 3% a nonexistent code in the city's UF, 2% the
// nameless SP city, 3% empty text, 2% Null, and 90% the drawn city's own code.
TDadosCidade EscolherCidade(TAleatorio& a) {
    const double sorteio = a.Real();
    const TCidadeBase& cidade = a.Escolher(CidadesBase());
    const TUf* uf = &UfPorSigla(cidade.uf);
    if (sorteio < 0.03) return {kCodigoCidadeInexistente, false, uf};
    if (sorteio < 0.05) return {kCodigoCidadeSemNome, false, &UfPorSigla("SP")};
    if (sorteio < 0.08) return {"", false, uf};
    if (sorteio < 0.10) return {"", true, uf};
    return {cidade.codigo, false, uf};
}

// Writes Null when `nulo` is set, otherwise the text, which may be empty.
void GravarTextoOuNulo(TInsercao& insercao, const std::string& texto, bool nulo) {
    if (nulo)
        insercao.Nulo();
    else
        insercao.Texto(texto);
}

}  // namespace

void GerarClientes(const TContexto& c, TBaseGerada& base) {
    TAleatorio a = c.Fluxo(6);
    auto& clientes = c.carga.Tabela(
        "CLIENTE", {"Codcliente",      "Nome",          "Nomefantasia",  "Endereco",    "Numero",
                    "Complemento",     "Bairro",        "Codcidade",     "Estado",      "Cep",
                    "Cgccpf",          "Inscest",       "Pessoa_fj",     "Contato",     "Fone",
                    "Celular",         "Email",         "Codvendend1",   "Dt_cadastro", "Ativo",
                    "Clibloqueado",    "Limitecredito", "Codempresacli", "Tipocliente", "Codpais",
                    "ContribuinteICMS"});
    auto& complementos =
        c.carga.Tabela("Compclie", {"Codcliente", "Refcomerciais", "Refbancarias", "Usuario", "Data_lib",
                                    "Endereconfe", "Numeronfe", "Complementonfe", "Importadoportoseguro",
                                    "Bairronfe", "Estadonfe", "Codcidadenfe", "Cepnfe"});

    for (int i = 0; i < c.escala.clientes; ++i) {
        // The seller index stays −1 unless a real seller row is chosen below.
        TClienteGerado cliente{ComZeros(i + 1, 6), -1};
        const double sorteioPessoa = a.Real();
        // 65% companies "J", 33% persons "F", 2% an empty type; a customer with an empty type gets
        // company or person data by a coin flip.
        const std::string pessoa = sorteioPessoa < 0.65 ? "J" : (sorteioPessoa < 0.98 ? "F" : "");
        const bool juridica = pessoa == "J" || (pessoa.empty() && a.Chance(0.5));

        std::string nome, fantasia, documento;
        if (juridica) {
            const std::string tipo = a.Escolher(TiposDeComercio());
            fantasia = tipo + " " + a.Escolher(NomesDeComercio());
            nome = MaiusculasWin1252(fantasia + " " + a.Escolher(SufixosDeEmpresa()));
            documento = CnpjAleatorio(a);
        } else {
            nome = MaiusculasWin1252(NomePessoaAleatorio(a));
            fantasia = a.Chance(0.5) ? nome : "";
            documento = CpfAleatorio(a);
        }
        // Document gaps: 4% empty, 1% Null, and 10% with only its digits kept.
        const double sorteioDocumento = a.Real();
        bool documentoNulo = false;
        if (sorteioDocumento < 0.04)
            documento.clear();
        else if (sorteioDocumento < 0.05)
            documentoNulo = true;
        else if (sorteioDocumento < 0.15)
            documento = SoDigitos(documento);

        std::string endereco = EnderecoAleatorio(a);
        // Address gaps: 4% empty, 2% three blanks, 4% padded with spaces on both sides.
        const double sorteioEndereco = a.Real();
        if (sorteioEndereco < 0.04)
            endereco.clear();
        else if (sorteioEndereco < 0.06)
            endereco = "   ";
        else if (sorteioEndereco < 0.10)
            endereco = "  " + endereco + " ";

        const TDadosCidade cidade = EscolherCidade(a);
        // The CEP comes from the UF returned with the city, so the nameless-city case always gets
        // an SP CEP. Then: 4% empty, 1% blanks, 1% Null, 2% a leading space, 5% digits only.
        std::string cep = CepAleatorio(a, cidade.uf->cepMin, cidade.uf->cepMax);
        const double sorteioCep = a.Real();
        bool cepNulo = false;
        if (sorteioCep < 0.04)
            cep.clear();
        else if (sorteioCep < 0.05)
            cep = "   ";
        else if (sorteioCep < 0.06)
            cepNulo = true;
        else if (sorteioCep < 0.08)
            cep = " " + cep;
        else if (sorteioCep < 0.13)
            cep = SoDigitos(cep);

        std::string vendedor;
        bool vendedorNulo = false;
        // Seller field: 4% empty, 2% Null, 2% blanks, 2% "999", and the remaining 90% a real
        // seller.
        const double sorteioVendedor = a.Real();
        if (sorteioVendedor < 0.04) {
            vendedor.clear();
        } else if (sorteioVendedor < 0.06) {
            vendedorNulo = true;
        } else if (sorteioVendedor < 0.08) {
            vendedor = "   ";
        } else if (sorteioVendedor < 0.10) {
            vendedor = "999";  // a seller code without a seller row
        } else {
            cliente.vendedor = static_cast<int>(a.Indice(base.vendedores.size()));
            vendedor = base.vendedores[cliente.vendedor];
        }

        const double sorteioAtivo = a.Real();
        // 88% "S", 7% "N", 2% "s", 3% empty; the top 1% of that empty band is written as Null
        // further down.
        const char* ativo = sorteioAtivo < 0.88   ? "S"
                            : sorteioAtivo < 0.95 ? "N"
                            : sorteioAtivo < 0.97 ? "s"
                                                  : "";

        clientes.Texto(cliente.codigo)
            .Texto(nome)
            .Texto(fantasia)
            .Texto(endereco)
            .Texto(endereco.find_first_not_of(' ') == std::string::npos ? ""
                                                                        : std::to_string(a.Inteiro(1, 3999)))
            .Texto(a.Chance(0.15) ? W("Sala 2") : "")
            .Texto(a.Escolher(Bairros()));
        GravarTextoOuNulo(clientes, cidade.codigo, cidade.nulo);
        clientes.Texto(cidade.uf->sigla);
        GravarTextoOuNulo(clientes, cep, cepNulo);
        GravarTextoOuNulo(clientes, documento, documentoNulo);
        clientes.Texto(juridica ? ComZeros(a.Inteiro(100000000, 999999999), 12) : "ISENTO")
            .Texto(pessoa)
            .Texto(NomePessoaAleatorio(a))
            .Texto(TelefoneAleatorio(a, cidade.uf->ddd, false))
            .Texto(TelefoneAleatorio(a, cidade.uf->ddd, true))
            .Texto(a.Chance(0.7) ? "contato" + cliente.codigo + "@cliente.com.br" : "");
        GravarTextoOuNulo(clientes, vendedor, vendedorNulo);
        if (a.Chance(0.03)) {
            clientes.Nulo();
        } else {
            // Registered 1 to 2900 days before today. 30% also get a time between 08:00 and 18:00
            // as a day fraction, e.g. 600 minutes / 1440 = 0.4167, i.e. 10:00.
            const double dia = c.hoje.valor - static_cast<double>(a.Inteiro(1, 2900));
            const double hora =
                a.Chance(0.3) ? static_cast<double>(a.Inteiro(8 * 60, 18 * 60)) / 1440.0 : 0.0;
            clientes.Data(TDateTime(dia + hora));
        }
        if (sorteioAtivo >= 0.99)
            clientes.Nulo();
        else
            clientes.Texto(ativo);
        clientes.Texto(a.Chance(0.97) ? "N" : "S")
            .Real(a.Inteiro(1, 50) * 500.0)
            .Texto(base.filiais[a.Indice(base.filiais.size())].codigo)
            .Texto(juridica ? "VAREJO" : "CONSUMIDOR")
            .Texto("1058")
            .Inteiro(juridica ? 1 : 9)
            .Gravar();

        // Only about 70% of customers get a complement row; the NFe city and UF copy the
        // customer's, written as text even when the customer's city is Null.
        if (a.Chance(0.7)) {
            complementos.Texto(cliente.codigo);
            if (a.Chance(0.25))
                complementos.Texto(
                    W("Compra há mais de cinco anos com fornecedores da região; pagamento em dia."));
            else
                complementos.Nulo();
            if (a.Chance(0.15))
                complementos.Texto(W("Banco do Brasil, agência 1234-5, conta corrente desde 2015."));
            else
                complementos.Nulo();
            const std::string enderecoNfe = EnderecoAleatorio(a);
            complementos.Texto(a.Chance(0.5) ? "ADMIN" : "VENDAS")
                .Data(c.hoje - static_cast<double>(a.Inteiro(1, 900)))
                .Texto(enderecoNfe)
                .Texto(std::to_string(a.Inteiro(1, 3999)))
                .Texto("")
                .Texto("N")
                .Texto(a.Escolher(Bairros()))
                .Texto(cidade.uf->sigla)
                .Texto(cidade.codigo)
                .Texto(CepAleatorio(a, cidade.uf->cepMin, cidade.uf->cepMax))
                .Gravar();
        }

        // The popularity weight is 1 + 40u⁴, from 1 to 41 and skewed low (u=0.5 gives 3.5). It is
        // multiplied by 0.3 unless the status starts with 'S'; empty and Null statuses read '\0'
        // and get 0.3.
        const double uPop = a.Real();
        base.pesosClientes.Adicionar((1.0 + 40.0 * uPop * uPop * uPop * uPop) *
                                     (ativo[0] == 'S' ? 1.0 : 0.3));
        base.clientes.push_back(std::move(cliente));
    }
}
