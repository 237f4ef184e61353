// TPrecofilialDaoImpl: looks up the price row of a product in a branch.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UPrecofilial.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The lookup statement is prepared
// on the first call and re-run with the new codes on later ones.
class TPrecofilialDaoImpl {
  public:
    explicit TPrecofilialDaoImpl(fb::TSQLConnection& conexao);
    ~TPrecofilialDaoImpl();

    std::string getSQL() const;
    // The Precofilial row of branch `codEmpresa` and product `codProd`, every field from the column of the
    // same name; nothing when there is no such row. A missing column or a database error raises
    // EDatabaseError.
    std::unique_ptr<TPrecofilial> BuscarPrecofilial(const std::string& codEmpresa,
                                                    const std::string& codProd);

  private:
    fb::TSQLConnection& conexao_;
    std::unique_ptr<fb::TSQLQuery> query_;
};
