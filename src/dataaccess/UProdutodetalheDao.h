// TProdutodetalheDao: looks up the detail row of a product.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UProdutodetalhe.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The lookup statement is prepared
// on the first call and re-run with the new code on later ones.
class TProdutodetalheDao {
  public:
    explicit TProdutodetalheDao(fb::TSQLConnection& conexao);
    ~TProdutodetalheDao();

    std::string getSQL() const;
    // The Produtodetalhe row of product `codProd`, every field from the column of the same name; nothing when
    // there is no such row. A missing column or a database error raises EDatabaseError.
    std::unique_ptr<TProdutodetalhe> BuscarProdutodetalhe(const std::string& codProd);

  private:
    fb::TSQLConnection& conexao_;
    std::unique_ptr<fb::TSQLQuery> query_;
};
