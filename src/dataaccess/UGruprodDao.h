// TGruprodDao: lists the ERP's product groups.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UGruprod.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object).
class TGruprodDao {
public:
    explicit TGruprodDao(fb::TSQLConnection& conexao);

    std::string getSQL() const;

    // The groups, in result order; `condicao`, unless blank, is added to the statement unchanged (the caller
    // writes its own Where or Order By). Nothing when no row matches. DescontoMaximoGrupo stays 0 where the
    // database lacks that column; any other missing column or a database error raises unchanged.
    std::unique_ptr<TColGruprod> ListarGruprod(const std::string& condicao);

private:
    fb::TSQLConnection& conexao_;
};
