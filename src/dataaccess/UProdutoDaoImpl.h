// TProdutoDaoImpl: lists products with their branch price, detail and special prices in force.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UPrecofilialDaoImpl.h"
#include "dataaccess/UPrecosespeciaisDao.h"
#include "dataaccess/UProduto.h"
#include "dataaccess/UProdutodetalheDao.h"
#include "dataaccess/USessao.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The per-product lookups (branch
// price, detail, special prices) go through lookup objects made on first use and kept for the object's life,
// so each of their statements is prepared once.
class TProdutoDaoImpl {
  public:
    // Special prices are those in force on `sessao`'s date (see TSessao::getDataSessao).
    TProdutoDaoImpl(fb::TSQLConnection& conexao, TSessao& sessao);
    ~TProdutoDaoImpl();

    std::string getSQL() const;

    // The products of the base statement, followed by " where " and `filtro` when it is not empty (the filter
    // may end with its own Order By), in result order; nothing when no row matches.
    // With `resumo`, only the identifying columns, units, Preco, the control columns and EscalaRelevante are
    // read, and TipoEstoque. Without it, every column (EscalaRelevante, Conversaoetiquetadeprecos,
    // Unidadeaposconverter, IdImpostoProdutoJava and CodigoEXTIPI only where the result has them),
    // TipoEstoque, Csosn, the Precofilial row of branch `codFilial` when that is not empty (none when the
    // branch has no row), the Produtodetalhe row when `carregarDetalhes` (none when there is no row), and the
    // special prices in force on the session date (none when there are none). A missing mandatory column or a
    // database error raises EDatabaseError, unchanged.
    std::unique_ptr<TColProduto> ListarProdutos(const std::string& filtro, const std::string& codFilial,
                                                bool carregarDetalhes, bool resumo);

    // Serie when Controleserie is exactly "S", else Lote when Controlelote is exactly "S", else Grade1,
    // Grade2 or Grade3 for Grade 1, 2 or 3, else Simples.
    static TTipoEstoque ObterTipoEstoque(const TProduto& produto);

  private:
    void LerResumo(TProduto& produto, const fb::TSQLQuery& query) const;
    void LerCompleto(TProduto& produto, const fb::TSQLQuery& query, const std::string& codFilial,
                     bool carregarDetalhes);

    fb::TSQLConnection& conexao_;
    TSessao& sessao_;
    std::unique_ptr<TPrecofilialDaoImpl> precofilialDao_;
    std::unique_ptr<TProdutodetalheDao> produtodetalheDao_;
    std::unique_ptr<TPrecosespeciaisDao> precosespeciaisDao_;
};
