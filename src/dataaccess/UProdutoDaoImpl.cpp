/*
 * Lists products: each call runs a fresh query over Produto with its default CSOSN row joined in,
 * then fills each product from a short column set or from every column plus its related rows.
 * Those rows come from three lookup objects made on first need and kept on this object, so their
 * statements are reused across products and calls.
 */
#include "dataaccess/UProdutoDaoImpl.h"

#include "dataaccess/UGenericDAO.h"
#include "dataaccess/USessao.h"

TProdutoDaoImpl::TProdutoDaoImpl(fb::TSQLConnection& conexao, TSessao& sessao)
    : conexao_(conexao), sessao_(sessao) {}

TProdutoDaoImpl::~TProdutoDaoImpl() = default;

std::string TProdutoDaoImpl::getSQL() const {
    // The left join keeps products with no default CSOSN row (padrao = 1); their csosn column is
    // then null.
    return " Select Produto.*, csosn_prod.codcsosn as csosn, Null as CodGradePesquisa From Produto"
           " left join csosn_prod on csosn_prod.codprod = produto.codprod and csosn_prod.padrao = 1 ";
}

std::unique_ptr<TColProduto> TProdutoDaoImpl::ListarProdutos(const std::string& filtro,
                                                             const std::string& codFilial,
                                                             bool carregarDetalhes, bool resumo) {
    fb::TSQLQuery query(conexao_);
    // The filter follows " where " directly, so it is a bare condition that must not begin with
    // Where.
    query.SetSQL(filtro.empty() ? getSQL() : getSQL() + " where " + filtro);
    query.Open();
    if (query.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColProduto>();
    for (; !query.Eof(); query.Next()) {
        auto produto = std::make_unique<TProduto>();
        if (resumo)
            LerResumo(*produto, query);
        else
            LerCompleto(*produto, query, codFilial, carregarDetalhes);
        lista->Add(std::move(produto));
    }
    return lista;
}

void TProdutoDaoImpl::LerResumo(TProduto& produto, const fb::TSQLQuery& query) const {
    produto.Codprod = query.FieldByName("Codprod").AsString();
    produto.Ativo = query.FieldByName("Ativo").AsString();
    produto.Referencia = query.FieldByName("Referencia").AsString();
    produto.Reffabricante = query.FieldByName("Reffabricante").AsString();
    produto.Descricao = query.FieldByName("Descricao").AsString();
    produto.Descricao2 = query.FieldByName("Descricao2").AsString();
    produto.Descricao3 = query.FieldByName("Descricao3").AsString();
    produto.Codgrupo = query.FieldByName("Codgrupo").AsString();
    produto.Codsubgrupo = query.FieldByName("Codsubgrupo").AsString();
    produto.Tipoprod = query.FieldByName("Tipoprod").AsString();
    produto.Codclasfis = query.FieldByName("Codclasfis").AsString();
    produto.Unidadeent = query.FieldByName("Unidadeent").AsString();
    produto.Unidadesaida = query.FieldByName("Unidadesaida").AsString();
    produto.Preco = query.FieldByName("Preco").AsFloat();
    produto.Controlelote = query.FieldByName("Controlelote").AsString();
    produto.Grade = query.FieldByName("Grade").AsInteger();
    produto.Controleserie = query.FieldByName("Controleserie").AsString();
    // Read unconditionally here, while LerCompleto treats this column as optional.
    produto.EscalaRelevante = query.FieldByName("EscalaRelevante").AsInteger();
    // Must follow the reads of Controleserie, Controlelote and Grade, which it depends on.
    produto.TipoEstoque = ObterTipoEstoque(produto);
}

void TProdutoDaoImpl::LerCompleto(TProduto& produto, const fb::TSQLQuery& query, const std::string& codFilial,
                                  bool carregarDetalhes) {
    // Every property from its column, these five only where the database has them.
    LerColunas(produto, query,
               {"EscalaRelevante", "Conversaoetiquetadeprecos", "Unidadeaposconverter",
                "IdImpostoProdutoJava", "CodigoEXTIPI"});
    produto.Csosn = query.FieldByName("CSOSN").AsString();
    // After LerColunas, so the control fields it checks are already filled.
    produto.TipoEstoque = ObterTipoEstoque(produto);

    if (!codFilial.empty()) {
        if (!precofilialDao_) precofilialDao_ = std::make_unique<TPrecofilialDaoImpl>(conexao_);
        // Replaces the product's initial branch price with the found row, or with null when the
        // branch has none.
        produto.Precofilial = precofilialDao_->BuscarPrecofilial(codFilial, produto.Codprod);
    }
    if (carregarDetalhes) {
        if (!produtodetalheDao_) produtodetalheDao_ = std::make_unique<TProdutodetalheDao>(conexao_);
        produto.Produtodetalhe = produtodetalheDao_->BuscarProdutodetalhe(produto.Codprod);
    }
    // A full read always fetches the special prices, one query per product.
    if (!precosespeciaisDao_) precosespeciaisDao_ = std::make_unique<TPrecosespeciaisDao>(conexao_);
    produto.Precosespeciais = precosespeciaisDao_->ListarPrecosespeciaisVigentes(
        produto.Codprod, sessao_.getDataSessao());
}

TTipoEstoque TProdutoDaoImpl::ObterTipoEstoque(const TProduto& produto) {
    // Order decides ties: Controleserie "S", Controlelote "S" and Grade 2 gives Serie. The match
    // is exact, so "s" counts as no; a Grade of 0 or 4 gives Simples.
    if (produto.Controleserie == "S") return TTipoEstoque::Serie;
    if (produto.Controlelote == "S") return TTipoEstoque::Lote;
    switch (produto.Grade) {
        case 1:
            return TTipoEstoque::Grade1;
        case 2:
            return TTipoEstoque::Grade2;
        case 3:
            return TTipoEstoque::Grade3;
        default:
            return TTipoEstoque::Simples;
    }
}
