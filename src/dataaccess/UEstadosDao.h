// TEstadosDao: looks up one federal state with its tax rates.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UEstados.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The lookup statement is prepared
// on the first call and re-run with the new code on later ones.
class TEstadosDao {
public:
    explicit TEstadosDao(fb::TSQLConnection& conexao);
    ~TEstadosDao();

    std::string getSQL() const;
    // The state whose code is `estado` (passed as text), or nothing when there is none. UsaConvenioIcms5291
    // stays 0 when the database lacks that column; any other missing column or a database error raises.
    std::unique_ptr<TEstados> BuscarEstado(const std::string& estado);

private:
    fb::TSQLConnection& conexao_;
    std::unique_ptr<fb::TSQLQuery> query_;
};
