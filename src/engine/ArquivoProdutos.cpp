// The product file (QLT_CADPROD_): the products of the chosen suppliers (and groups), active or not.
#include "dataaccess/UProdutoDaoImpl.h"
#include "engine/ArquivosDatados.h"
#include "engine/LayoutArquivos.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UdmQuelta.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"

namespace {

// Falls back to `padrao` only for an empty value; a value made only of blanks is kept as it is.
std::string SeVazio(const std::string& valor, const char* padrao) { return valor.empty() ? padrao : valor; }

// One statement for the whole file, of the shape of the product data-access object's statement: products of
// one supplier with the same description come in the order the database's sort leaves them, which depends on
// the statement's columns, so it keeps them all; only the columns the line needs are read. The names come from
// the lookup tables of the run.
std::string SqlProdutos(fb::TSQLConnection& conexao, TSessao& sessao, const TConfig& config) {
    // The supplier list is always applied, and the group list narrows it only when it holds more
    // than blanks, so an empty CodGrupos means every group of those suppliers.
    std::string filtro = " " + TFuncoesQuelta::CondicaoEmLista("Principalfornec", config.CodFornecedor) + " ";
    if (!Trim(config.CodGrupos).empty())
        filtro += " And " + TFuncoesQuelta::CondicaoEmLista("Codgrupo", config.CodGrupos);
    // The data-access object's base statement gets the filter and the sort appended, so lines come
    // grouped by supplier and, within one supplier, by description.
    return TProdutoDaoImpl(conexao, sessao).getSQL() + " where " + filtro + " Order By Principalfornec, Descricao";
}

// The columns of a product row that LinhaProduto needs, copied out of the query so that all rows
// are counted before any line is written.
struct TProdutoArquivo {
    std::string Codprod, Principalfornec, Descricao, Codgrupo, Codfamilia, Referencia, Unidadesaida, Ativo;
    // Starts at 0, and LinhaProduto writes "1000" for any value that is not above zero.
    double Fatorconversao = 0;
    TDateTime Dt_cadastro;
};

TProdutoArquivo LerProduto(const fb::TSQLQuery& query) {
    TProdutoArquivo p;
    p.Codprod = query.FieldByName("Codprod").AsString();
    p.Principalfornec = query.FieldByName("Principalfornec").AsString();
    p.Descricao = query.FieldByName("Descricao").AsString();
    p.Codgrupo = query.FieldByName("Codgrupo").AsString();
    p.Codfamilia = query.FieldByName("Codfamilia").AsString();
    p.Referencia = query.FieldByName("Referencia").AsString();
    p.Unidadesaida = query.FieldByName("Unidadesaida").AsString();
    p.Ativo = query.FieldByName("Ativo").AsString();
    p.Fatorconversao = query.FieldByName("Fatorconversao").AsFloat();
    p.Dt_cadastro = query.FieldByName("Dt_cadastro").AsDateTime();
    return p;
}

std::string LinhaProduto(const TProdutoArquivo& p, const TFuncoesQuelta& motor, TEscritaLinhas& escrita) {
    const TDmQuelta& dm = motor.TabelasConsulta();
    // "NI" stays when the product has no supplier code, when the code is not in the lookup table,
    // or when the table's field is empty.
    std::string cnpjFornecedor = "NI", nomeFornecedor = "NI";
    if (!p.Principalfornec.empty()) {
        if (const TLinhaFornecedor* fornecedor = dm.cdsFornecedor.Localizar(p.Principalfornec)) {
            cnpjFornecedor = SeVazio(fornecedor->Cpfcnpj, "NI");
            nomeFornecedor = SeVazio(fornecedor->Descfornece, "NI");
        }
    }

    std::string grupo = "NI", nomeGrupo = "NI";
    // A code of blanks counts as no group and gives "NI" for both fields; a code that is not found
    // keeps the code with the name "NI".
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

    const std::string referencia = Trim(p.Referencia).empty() ? p.Codprod : p.Referencia;
    // The factor goes out scaled by 1000: 2.5 becomes Numero(2500), while zero or a negative
    // factor becomes the fixed "1000", a factor of 1.
    const std::string fator = p.Fatorconversao > 0 ? motor.Numero(p.Fatorconversao * 1000) : "1000";

    // Fields follow the layout's order. The product's unit defaults to "UN" and the second unit is
    // always "UN". Ativo "S" becomes "A", and anything else, empty included, becomes "I".
    return escrita.Detalhe({cnpjFornecedor, nomeFornecedor, p.Codprod, p.Descricao, grupo, nomeGrupo, familia,
                            nomeFamilia, "", "", "E", referencia, SeVazio(p.Unidadesaida, "UN"), "UN", fator,
                            p.Ativo == "S" ? "A" : "I", TFuncoesQuelta::FormatarData(DateToStr(p.Dt_cadastro))});
}

}  // namespace

bool TFuncoesQuelta::GerarArquivoProdutos(TSaidaLinhas& saida) {
    return ComContexto("Houve um problema ao gerar o arquivo de produtos.\r", [&] {
        ProgressoInicio("Criando lista de produtos. Aguarde...");
        fb::TSQLQuery query(Banco());
        query.SetSQL(SqlProdutos(Banco(), SessaoDaExecucao(), Config));
        query.Open();
        std::vector<TProdutoArquivo> produtos;
        // Every row is read before writing, so the count for the progress display is known.
        for (; !query.Eof(); query.Next()) produtos.push_back(LerProduto(query));
        // With no product the method returns false and writes nothing, not even the header.
        if (produtos.empty()) return false;

        saida.Linha(saida.Escrita().Cabecalho(Config.CnpjFilial, DataArquivo));
        ProgressoDados(static_cast<int>(produtos.size()), "Gerando arquivo de produtos.");
        for (const TProdutoArquivo& produto : produtos) {
            saida.Linha(LinhaProduto(produto, *this, saida.Escrita()));
            ProgressoLinha();
        }
        return true;
    });
}
