// TFornecedorDaoImpl: lists the ERP's suppliers.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UFornecedor.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object).
class TFornecedorDaoImpl {
public:
    explicit TFornecedorDaoImpl(fb::TSQLConnection& conexao);

    std::string getSQL() const;

    // The suppliers, in the database's order; `condicao`, unless blank, is added to the statement as a
    // further line unchanged, so it must carry its own Where. Nothing when no row matches. Database errors
    // and missing columns are raised unchanged.
    std::unique_ptr<TColFornecedor> ListarFornecedores(const std::string& condicao);

private:
    fb::TSQLConnection& conexao_;
};
