// TCidadesDao: looks up one municipality.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UCidades.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The lookup statement is prepared
// on the first call and re-run with the new code on later ones.
class TCidadesDao {
public:
    explicit TCidadesDao(fb::TSQLConnection& conexao);
    ~TCidadesDao();

    std::string getSQL() const;
    // The city whose code is `codigo` (passed as text), or nothing when there is none. A database error
    // raises.
    std::unique_ptr<TCidades> BuscarCidade(const std::string& codigo);

private:
    fb::TSQLConnection& conexao_;
    std::unique_ptr<fb::TSQLQuery> query_;
};
