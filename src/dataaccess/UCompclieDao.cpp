/*
 * Looks up one customer's Compclie row through a statement kept prepared and closed after each
 * call.
 */
#include "dataaccess/UCompclieDao.h"

#include "dataaccess/UGenericDAO.h"

TCompclieDao::TCompclieDao(fb::TSQLConnection& conexao) : conexao_(conexao) {}

TCompclieDao::~TCompclieDao() = default;

std::string TCompclieDao::getSQL() const {
    return " Select * From Compclie            Where CODCLIENTE = :CODCLIENTE ";
}

std::unique_ptr<TCompclie> TCompclieDao::BuscarCompclie(const std::string& codCliente) {
    // Prepared only on the first call; later calls just rebind the code.
    if (!query_) {
        query_ = std::make_unique<fb::TSQLQuery>(conexao_);
        query_->SetSQL(getSQL());
    }
    // Closes on every way out, a raise included, so the next Open starts fresh.
    FecharAoSair fechar(*query_);
    query_->SetParamString("CODCLIENTE", codCliente);
    query_->Open();
    if (query_->IsEmpty()) return nullptr;
    auto compclie = std::make_unique<TCompclie>();
    LerColunas(*compclie, *query_, {"Bairronfe", "Estadonfe", "Codcidadenfe", "Cepnfe"});
    return compclie;
}
