// TFamiliaDao: lists the ERP's product families.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UFamilia.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object).
class TFamiliaDao {
public:
    explicit TFamiliaDao(fb::TSQLConnection& conexao);

    std::string getSQL() const;

    // The families, in result order; `condicao`, unless blank, is added to the statement unchanged (the
    // caller writes its own Where or Order By). Nothing when no row matches. A missing column or a database
    // error raises unchanged.
    std::unique_ptr<TColFamilia> ListarFamilias(const std::string& condicao);

private:
    fb::TSQLConnection& conexao_;
};
