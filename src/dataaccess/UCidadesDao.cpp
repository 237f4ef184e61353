/*
 * Looks up one municipality by code with a single parameterized statement on the held connection.
 * A row found is copied into a new TCidades; when no row is found, the result is null.
 */
#include "dataaccess/UCidadesDao.h"

#include "dataaccess/UGenericDAO.h"

TCidadesDao::TCidadesDao(fb::TSQLConnection& conexao) : conexao_(conexao) {}

TCidadesDao::~TCidadesDao() = default;

std::string TCidadesDao::getSQL() const {
    return "Select Cidades.Codcidade, Cidades.Cidade, Cidades.Estado, Cidades.Codmunicipio, "
           "Cidades.Codsiafi\n"
           "  From Cidades\n"
           " Where CODCIDADE = :CODCIDADE";
}

std::unique_ptr<TCidades> TCidadesDao::BuscarCidade(const std::string& codigo) {
    // The statement is created on the first lookup only, so building the object runs no query.
    if (!query_) {
        query_ = std::make_unique<fb::TSQLQuery>(conexao_);
        query_->SetSQL(getSQL());
    }
    FecharAoSair fechar(*query_);
    query_->SetParamString("CODCIDADE", codigo);
    query_->Open();
    if (query_->IsEmpty()) return nullptr;
    auto resultado = std::make_unique<TCidades>();
    LerColunas(*resultado, *query_);
    return resultado;
}
