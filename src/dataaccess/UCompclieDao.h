// TCompclieDao: looks up the complement row of a customer.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UCompclie.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The lookup statement is prepared
// on the first call and re-run with the new code on later ones.
class TCompclieDao {
  public:
    explicit TCompclieDao(fb::TSQLConnection& conexao);
    ~TCompclieDao();

    std::string getSQL() const;
    // The Compclie row of customer `codCliente`, or nothing when there is none. Bairronfe, Estadonfe,
    // Codcidadenfe and Cepnfe stay empty where the table lacks them; any other missing column raises
    // EDatabaseError "Field '<name>' not found", as does a database error.
    std::unique_ptr<TCompclie> BuscarCompclie(const std::string& codCliente);

  private:
    fb::TSQLConnection& conexao_;
    std::unique_ptr<fb::TSQLQuery> query_;
};
