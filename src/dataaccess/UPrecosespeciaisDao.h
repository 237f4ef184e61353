// TPrecosespeciaisDao: lists special prices, by a caller's condition or those of one product in force on a
// date.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UPrecosespeciais.h"
#include "platform/DataHora.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The statement of
// ListarPrecosespeciaisVigentes is prepared on its first call and re-run with new values on later ones.
class TPrecosespeciaisDao {
  public:
    explicit TPrecosespeciaisDao(fb::TSQLConnection& conexao);
    ~TPrecosespeciaisDao();

    std::string getSQL() const;
    // The rows of the base statement followed, when `condicao` is not blank, by `condicao` as a line of its
    // own (the caller writes its own Where or Order By), in result order; nothing when no row matches. A
    // database error raises EDatabaseError.
    std::unique_ptr<TColPrecosespeciais> ListarPrecosespeciais(const std::string& condicao);
    // The special prices of product `codProd` in force on `data` (Datainicial <= data <= Datafinal, the date
    // taken at midnight), in result order; nothing when there are none. A database error raises
    // EDatabaseError.
    std::unique_ptr<TColPrecosespeciais> ListarPrecosespeciaisVigentes(const std::string& codProd,
                                                                       TDateTime data);

  private:
    fb::TSQLConnection& conexao_;
    std::unique_ptr<fb::TSQLQuery> queryVigentes_;
};
