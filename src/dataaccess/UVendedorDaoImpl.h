// TVendedorDaoImpl: lists the ERP's sellers, as light records or generically as full sellers.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UGenericDAO.h"
#include "dataaccess/UVendedor.h"
#include "platform/Firebird.h"

// The generic listing (Listar) reads table VENDEND into TVendedor objects. The connection is not owned and
// must outlive the object.
class TVendedorDaoImpl : public TGenericDAO {
public:
    explicit TVendedorDaoImpl(fb::TSQLConnection& conexao);

    std::string getSQL() const;

    // The sellers matching `condicao` (one holding the word WHERE, in any letter case, is added unchanged;
    // another non-empty one gets " WHERE " in front), in the database's order; nothing when no row matches.
    // Any failure is raised again with its class unchanged and the message
    // "Houve um problema na montagem dos vendedores do DAV/Pré-Venda.\r<message>\r<class name>".
    std::unique_ptr<TColVendendSimples> ListarVendedores(const std::string& condicao);
};
