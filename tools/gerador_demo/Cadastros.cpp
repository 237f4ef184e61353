// States, cities, branches, operation codes, groups, families, suppliers and sellers.
#include <cmath>

#include "Documentos.h"
#include "Geracao.h"
#include "Nomes.h"

namespace {

// Writes one Estados row per entry of Ufs(). The UF's ICMS rate goes into both Aliqicm and
// AliqICMSST, the base is a fixed 100, MVA is 35 for SP and 40 elsewhere, and only SP is flagged
// for the convention.
void GerarEstadosECidades(const TContexto& c) {
    auto& estados = c.carga.Tabela(
        "Estados", {"Estado", "Aliqicm", "AliqICMSST", "BaseICMSST", "MVA", "UsaConvenioIcms5291"});
    for (const auto& uf : Ufs())
        estados.Texto(uf.sigla)
            .Real(uf.aliqIcms)
            .Real(uf.aliqIcms)
            .Real(100)
            .Real(uf.sigla == "SP" ? 35 : 40)
            .Inteiro(uf.sigla == "SP" ? 1 : 0)
            .Gravar();

    // Each city's code also fills Codmunicipio, and Codsiafi takes four characters from position 2
    // of it, e.g. "1234567" gives "3456"; codes need at least three characters.
    auto& cidades = c.carga.Tabela("Cidades", {"Codcidade", "Cidade", "Estado", "Codmunicipio", "Codsiafi"});
    for (const auto& cidade : CidadesBase())
        cidades.Texto(cidade.codigo)
            .Texto(cidade.nome)
            .Texto(cidade.uf)
            .Texto(cidade.codigo)
            .Texto(cidade.codigo.substr(2, 4))
            .Gravar();
    // One extra city with an empty name and a Null Codsiafi, always in SP; customers that draw
    // kCodigoCidadeSemNome are given SP to match it.
    cidades.Texto(kCodigoCidadeSemNome).Texto("").Texto("SP").Texto("").Nulo().Gravar();
}

// Writes escala.filiais branches coded "01", "02", and so on. Each one is stored in base.filiais,
// and afterwards the purchasing branch and the sales branches are chosen.
void GerarFiliais(const TContexto& c, TBaseGerada& base) {
    TAleatorio a = c.Fluxo(1);
    const int total = c.escala.filiais;
    // A single eight-digit root drawn once and passed to FormatarCnpj with each branch number i+1,
    // so every branch's CGC comes from the same root.
    const auto raiz = static_cast<uint32_t>(a.Inteiro(10000000, 99999999));
    auto& filiais =
        c.carga.Tabela("Filiais", {"Codempresa",   "Nomeempresa",      "Cgc",          "Inscest",
                                   "Endereco",     "Bairro",           "Estado",       "Cep",
                                   "Codcidade",    "Razaosocial",      "Telefone",     "Email",
                                   "Filialativa",  "Numero",           "Complemento",  "Sigla",
                                   "Seriefiliais", "Regimetributario", "Idfilialjava", "Observacaonf"});
    for (int i = 0; i < total; ++i) {
        const std::string codigo = ComZeros(i + 1, 2);
        // The last branch of a large network stands in a city the city table lacks.
        const bool semCidade = total > 3 && i == total - 1;
        // The city-less branch takes its UF from city index 19, which requires CidadesBase to hold
        // at least 20 cities when there are more than three branches; the other branches cycle
        // through the cities by i modulo their count.
        const TCidadeBase& cidade = CidadesBase()[semCidade ? 19 : i % CidadesBase().size()];
        const TUf& uf = UfPorSigla(cidade.uf);
        // Branch 0 is suffixed "MATRIZ", branch 1 is "CD" plus its city in capitals, and the rest
        // carry only the capitalised city.
        std::string nome = W("TRÊS PINHEIROS - ");
        if (i == 0)
            nome += "MATRIZ";
        else if (i == 1)
            nome += "CD " + MaiusculasWin1252(cidade.nome);
        else
            nome += MaiusculasWin1252(cidade.nome);
        std::string cep = CepAleatorio(a, uf.cepMin, uf.cepMax);
        if (i == 1) cep = SoDigitos(cep);  // stored without the dash
        // Only with more than three branches, the second-to-last is inactive "N" and the
        // third-to-last is lowercase "s". For example, with 6 branches: index 5 has no city, index
        // 4 is "N" and index 3 is "s".
        std::string ativa = "S";
        if (total > 3 && i == total - 2) ativa = "N";
        if (total > 3 && i == total - 3) ativa = "s";

        // The sales weight is 3.0 for the head office, 0.3 for branch 1 and 1.0 otherwise; the
        // fourth value is 0.85, 0.95 or the scale's fracaoProdutosFilial in the same order.
        TFilialGerada f{codigo, FormatarCnpj(raiz, i + 1), i == 0 ? 3.0 : (i == 1 ? 0.3 : 1.0),
                        i == 0 ? 0.85 : (i == 1 ? 0.95 : c.escala.fracaoProdutosFilial)};
        // Anything other than exactly "S", including lowercase "s", drops the sales weight to 0.3.
        if (ativa != "S") f.pesoVendas = 0.3;
        filiais.Texto(codigo)
            .Texto(nome)
            .Texto(f.cgc)
            .Texto(ComZeros(a.Inteiro(100000000, 999999999), 12))
            .Texto(EnderecoAleatorio(a))
            .Texto(i == 1 ? W("Distrito Industrial") : a.Escolher(Bairros()))
            .Texto(uf.sigla)
            .Texto(cep)
            .Texto(semCidade ? kCodigoCidadeInexistente : cidade.codigo)
            .Texto(W("Distribuidora Três Pinheiros Comércio de Alimentos Ltda"))
            .Texto(TelefoneAleatorio(a, uf.ddd, false))
            .Texto("filial" + codigo + "@trespinheiros.com.br")
            .Texto(ativa)
            .Texto(std::to_string(a.Inteiro(10, 4999)))
            .Texto(i == 1 ? W("Galpão 3") : "")
            .Texto(i == 0 ? "MTZ" : (i == 1 ? "CD" : "F" + codigo))
            .Texto("1")
            .Texto("3")
            .Inteiro(i + 1)
            .Texto(W("Mercadorias conferidas na entrega. Dúvidas: (11) 4000-1234."))
            .Gravar();
        base.filiais.push_back(f);
    }
    // The purchasing branch is index 1, the "CD" branch, whenever there are at least two branches;
    // with a single branch it is index 0.
    base.filialCompra = total > 1 ? 1 : 0;
    // Sales branches are all branches except the purchasing one, unless there is only one branch,
    // which then does both. For example, 4 branches give filialCompra 1 and sales branches "01",
    // "03", "04".
    for (int i = 0; i < total; ++i)
        if (i != base.filialCompra || total == 1) base.filiaisDeVenda.push_back(base.filiais[i].codigo);
}

// Writes one Cdoperc row per entry of the fixed list; the list holds 13 codes.
void GerarOperacoes(const TContexto& c) {
    auto& operacoes = c.carga.Tabela("Cdoperc", {"Codoper", "Mapavenda", "Devvenda", "Devcmp"});
    struct Operacao {
        const char *codigo, *mapa, *devvenda, *devcmp;  // nullptr: Null
    };
    // The last two entries differ from each other only in Devcmp: "" is written as empty text and
    // nullptr as Null. The purchase generator picks both codes so both forms occur.
    static const Operacao lista[] = {
        {"5102", "S", "N", "N"}, {"5405", "S", "N", "N"},     {"6102", "S", "N", "N"},  // sales
        {"5910", "N", "N", "N"}, {"5152", "N", "N", "N"},                               // bonus, transfer
        {"1202", "N", "S", "N"}, {"2202", "N", "S", "N"},                               // sales returns
        {"1102", "N", "N", "N"}, {"1403", "N", "N", "N"},     {"2102", "N", "N", "N"},  // purchases
        {"5202", "N", "N", "S"},                                                        // purchase return
        {"1910", "N", "N", ""},  {"1949", "N", "N", nullptr},                           // other entries
    };
    for (const auto& o : lista) {
        operacoes.Texto(o.codigo).Texto(o.mapa).Texto(o.devvenda);
        if (o.devcmp)
            operacoes.Texto(o.devcmp);
        else
            operacoes.Nulo();
        operacoes.Gravar();
    }
}

// Groups are coded "01" onward and named from Categorias()[i], so Categorias must have at least
// escala.grupos entries. Each group gets random stock-day limits, three random markups, a zero
// fourth markup and a maximum discount in steps of 2.5 from 0 to 10.
void GerarGruposEFamilias(const TContexto& c, TBaseGerada& base) {
    TAleatorio a = c.Fluxo(2);
    auto& grupos =
        c.carga.Tabela("Gruprod", {"Codgrupo", "Descricao", "Diasestminimo", "Diasestmaximo", "Markuppreco1",
                                   "Markuppreco2", "Markuppreco3", "Markuppreco4", "DescontoMaximoGrupo"});
    for (int i = 0; i < c.escala.grupos; ++i) {
        const std::string codigo = ComZeros(i + 1, 2);
        grupos.Texto(codigo)
            .Texto(MaiusculasWin1252(Categorias()[i].nome))
            .Inteiro(a.Inteiro(5, 15))
            .Inteiro(a.Inteiro(30, 90))
            .Real(a.Inteiro(20, 60))
            .Real(a.Inteiro(10, 30))
            .Real(a.Inteiro(5, 15))
            .Real(0)
            .Real(a.Inteiro(0, 4) * 2.5)
            .Gravar();
        base.grupos.push_back(codigo);
    }
    // A group left without a description, as old registers have.
    grupos.Texto("99").Texto("").Nulo().Nulo().Nulo().Nulo().Nulo().Nulo().Nulo().Gravar();
    // Group "99" is appended after the normal groups, so base.grupos ends up with escala.grupos +
    // 1 entries.
    base.grupos.push_back("99");
    // The configured groups are the first gruposConfigurados normal ones, capped at escala.grupos
    // so "99" can never be configured.
    for (int i = 0; i < c.escala.gruposConfigurados && i < c.escala.grupos; ++i)
        base.gruposConfigurados.push_back(base.grupos[i]);

    auto& familias = c.carga.Tabela("Familia", {"Codigo", "Descricao", "Receitasobrigatorias"});
    const auto& linhas = LinhasDeProduto();
    // Family descriptions cycle through LinhasDeProduto and get a round number from the second
    // pass on. For example, with 10 lines, i=12 gives linhas[2] + " 2" and i=25 gives linhas[5] +
    // " 3".
    for (int i = 0; i < c.escala.familias; ++i) {
        const std::string codigo = ComZeros(i + 1, 3);
        std::string descricao = linhas[i % linhas.size()];
        if (i >= static_cast<int>(linhas.size())) descricao += " " + std::to_string(i / linhas.size() + 1);
        if (i == c.escala.familias - 1) descricao.clear();  // a family without a description
        familias.Texto(codigo).Texto(descricao).Real(0).Gravar();
        base.familias.push_back(codigo);
    }
}

// The first min(5, total) suppliers become the configured ones. Every supplier gets a brand, a
// main and a secondary group index, and a document, then is written to Fornece and kept in
// base.fornecedores.
void GerarFornecedores(const TContexto& c, TBaseGerada& base) {
    TAleatorio a = c.Fluxo(3);
    static const char* const qualificadores[] = {"do Norte", "do Sul",  "Paulista", "Mineira",  "Nordeste",
                                                 "Brasil",   "Premium", "Real",     "Imperial", "Central"};
    auto& fornecedores =
        c.carga.Tabela("Fornece", {"Codfornec", "Nome", "Nomefantasia", "Bairro", "Cep", "Cgccpf",
                                   "Codcidade", "Endereco", "Estado", "Fone", "Email", "Pessoa_fj", "Ativo",
                                   "Inscest", "Contato", "Numero", "Tipofornece"});
    const int total = c.escala.fornecedores;
    const int configurados = std::min(5, total);
    const int gruposNormais = c.escala.grupos;
    const int gruposConfig = static_cast<int>(base.gruposConfigurados.size());
    for (int i = 0; i < total; ++i) {
        TFornecedorGerado f;
        f.codigo = ComZeros(i + 1, 3);
        const auto& marcas = Marcas();
        f.marca = marcas[i % marcas.size()];
        // Once the brands run out, a qualifier is appended by pass. For example, with 20 brands,
        // i=25 gives (25/20 − 1) = 0, "do Norte", and i=45 gives 1, "do Sul".
        if (i >= static_cast<int>(marcas.size()))
            f.marca += W(" ") + W(qualificadores[(i / marcas.size() - 1) % std::size(qualificadores)]);
        // The configured suppliers sell mostly in the configured groups, and a little outside them.
        f.grupoPrincipal = i < configurados && gruposConfig > 0 ? i % gruposConfig : a.Indice(gruposNormais);
        f.grupoSecundario = a.Indice(gruposNormais);

        std::string pessoa = "J";
        std::string nome = f.marca + " " + a.Escolher(TiposDeIndustria()) + " ";
        nome += a.Escolher(SufixosDeEmpresa());
        // The last two suppliers become special cases only if they are not among the configured
        // ones. With total 5 all are configured, so neither case occurs.
        if (i >= configurados && i == total - 2) {  // a farmer who sells as a person
            pessoa = "F";
            f.cgccpf = CpfAleatorio(a);
            nome = W("Sítio ") + f.marca + " - " + NomePessoaAleatorio(a);
        } else if (i >= configurados && i == total - 1) {  // registered without a CNPJ
            f.cgccpf = "";
        } else {
            f.cgccpf = CnpjAleatorio(a);
        }
        const TCidadeBase& cidade = a.Escolher(CidadesBase());
        const TUf& uf = UfPorSigla(cidade.uf);
        fornecedores.Texto(f.codigo)
            .Texto(nome)
            .Texto(f.marca)
            .Texto(a.Escolher(Bairros()))
            .Texto(CepAleatorio(a, uf.cepMin, uf.cepMax))
            .Texto(f.cgccpf)
            .Texto(cidade.codigo)
            .Texto(EnderecoAleatorio(a))
            .Texto(uf.sigla)
            .Texto(TelefoneAleatorio(a, uf.ddd, false))
            .Texto("comercial@fornecedor" + f.codigo + ".com.br")
            .Texto(pessoa)
            .Texto(a.Chance(0.95) ? "S" : "N")
            .Texto(ComZeros(a.Inteiro(100000000, 999999999), 12))
            .Texto(NomePessoaAleatorio(a))
            .Texto(std::to_string(a.Inteiro(1, 3000)))
            .Texto("REVENDA")
            .Gravar();
        base.fornecedores.push_back(std::move(f));
    }
    // Configured suppliers are recorded as indices 0 to configurados−1 into base.fornecedores.
    for (int i = 0; i < configurados; ++i) base.fornecedoresConfigurados.push_back(i);
}

// Seller i belongs to branch i modulo the branch count and lives in the city that branch was given
// by index. base.filiais must not be empty, because of the modulo.
void GerarVendedores(const TContexto& c, TBaseGerada& base) {
    TAleatorio a = c.Fluxo(4);
    auto& vendedores = c.carga.Tabela(
        "Vendend", {"Codvendedor", "Nome", "Endereco", "Bairro", "Codcidade", "Estado", "Cep", "Telefone",
                    "Comissao", "Email", "Ativo", "Cgccpf", "CodEmpresa", "Tipovendedor", "Codsupervisor"});
    for (int i = 0; i < c.escala.vendedores; ++i) {
        const std::string codigo = ComZeros(i + 1, 3);
        const TFilialGerada& filial = base.filiais[i % base.filiais.size()];
        const TCidadeBase& cidade = CidadesBase()[(i % base.filiais.size()) % CidadesBase().size()];
        const TUf& uf = UfPorSigla(cidade.uf);
        vendedores.Texto(codigo)
            .Texto(MaiusculasWin1252(NomePessoaAleatorio(a)))
            .Texto(EnderecoAleatorio(a))
            .Texto(a.Escolher(Bairros()))
            .Texto(cidade.codigo)
            .Texto(uf.sigla)
            .Texto(CepAleatorio(a, uf.cepMin, uf.cepMax))
            .Texto(TelefoneAleatorio(a, uf.ddd, true))
            .Real(a.Inteiro(2, 10) * 0.5)
            .Texto("vendedor" + codigo + "@trespinheiros.com.br")
            .Texto(a.Chance(0.9) ? "S" : "N")
            .Texto(i == 2 ? "" : CpfAleatorio(a))
            .Texto(filial.codigo)
            .Texto(a.Chance(0.7) ? "I" : "E")
            .Texto(ComZeros(1 + (i / 10) * 10, 3))
            .Gravar();
        base.vendedores.push_back(codigo);
    }
}

}  // namespace

// Rounds to two decimals with std::round, which rounds halves away from zero, e.g. 3.14159 becomes
// 314.159, then 314, then 3.14.
double Centavos(double valor) { return std::round(valor * 100.0) / 100.0; }

// The order matters. Sellers index base.filiais, and suppliers read base.gruposConfigurados, so
// branches and groups must be generated first.
void GerarCadastros(const TContexto& contexto, TBaseGerada& base) {
    GerarEstadosECidades(contexto);
    GerarFiliais(contexto, base);
    GerarOperacoes(contexto);
    GerarGruposEFamilias(contexto, base);
    GerarFornecedores(contexto, base);
    GerarVendedores(contexto, base);
}
