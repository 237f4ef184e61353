/*
 * Looks up one branch price row through one parameterized query held by the object, created and
 * given its text on the first lookup and reused with new codes afterwards.
 */
#include "dataaccess/UPrecofilialDaoImpl.h"

#include "dataaccess/UGenericDAO.h"

TPrecofilialDaoImpl::TPrecofilialDaoImpl(fb::TSQLConnection& conexao) : conexao_(conexao) {}

TPrecofilialDaoImpl::~TPrecofilialDaoImpl() = default;

std::string TPrecofilialDaoImpl::getSQL() const {
    return " Select * From Precofilial         Where CODEMPRESA = :CODEMPRESA     And CODPROD    = :CODPROD  "
           "  ";
}

std::unique_ptr<TPrecofilial> TPrecofilialDaoImpl::BuscarPrecofilial(const std::string& codEmpresa,
                                                                     const std::string& codProd) {
    if (!query_) {
        query_ = std::make_unique<fb::TSQLQuery>(conexao_);
        query_->SetSQL(getSQL());
    }
    // Set up before Open so its destructor runs on every exit, including the null return and a
    // raised error.
    FecharAoSair fechar(*query_);
    query_->SetParamString("CODEMPRESA", codEmpresa);
    query_->SetParamString("CODPROD", codProd);
    query_->Open();
    if (query_->IsEmpty()) return nullptr;
    auto precofilial = std::make_unique<TPrecofilial>();
    LerColunas(*precofilial, *query_);
    return precofilial;
}
