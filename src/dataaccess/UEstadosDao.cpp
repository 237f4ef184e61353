/*
 * Looks up one state by code through a statement prepared on first use, then rebound and closed on
 * each call.
 */
#include "dataaccess/UEstadosDao.h"

#include "dataaccess/UGenericDAO.h"

TEstadosDao::TEstadosDao(fb::TSQLConnection& conexao) : conexao_(conexao) {}

TEstadosDao::~TEstadosDao() = default;

std::string TEstadosDao::getSQL() const {
    return "Select *\n"
           "  From Estados\n"
           " Where ESTADO = :ESTADO";
}

std::unique_ptr<TEstados> TEstadosDao::BuscarEstado(const std::string& estado) {
    if (!query_) {
        query_ = std::make_unique<fb::TSQLQuery>(conexao_);
        query_->SetSQL(getSQL());
    }
    // Closes the query on every exit, including the empty result and a raise.
    FecharAoSair fechar(*query_);
    query_->SetParamString("ESTADO", estado);
    query_->Open();
    // No row gives nothing, not an empty state.
    if (query_->IsEmpty()) return nullptr;
    auto resultado = std::make_unique<TEstados>();
    LerColunas(*resultado, *query_, {"UsaConvenioIcms5291"});
    return resultado;
}
