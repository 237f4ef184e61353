/*
 * Looks up the Produtodetalhe row of one product with a single parameterised query that the object
 * keeps for its lifetime, and fills a new TProdutodetalhe from it column by column through
 * LerColunas.
 */
#include "dataaccess/UProdutodetalheDao.h"

#include "dataaccess/UGenericDAO.h"

TProdutodetalheDao::TProdutodetalheDao(fb::TSQLConnection& conexao) : conexao_(conexao) {}

TProdutodetalheDao::~TProdutodetalheDao() = default;

std::string TProdutodetalheDao::getSQL() const {
    return " Select * From Produtodetalhe   Where CODPROD = :CODPROD    ";
}

std::unique_ptr<TProdutodetalhe> TProdutodetalheDao::BuscarProdutodetalhe(const std::string& codProd) {
    // The query is created and given its statement only once; later calls reuse it and only rebind
    // CODPROD.
    if (!query_) {
        query_ = std::make_unique<fb::TSQLQuery>(conexao_);
        query_->SetSQL(getSQL());
    }
    FecharAoSair fechar(*query_);
    query_->SetParamString("CODPROD", codProd);
    query_->Open();
    // No matching row gives nullptr, never an empty record.
    if (query_->IsEmpty()) return nullptr;
    auto detalhe = std::make_unique<TProdutodetalhe>();
    LerColunas(*detalhe, *query_);
    return detalhe;
}
