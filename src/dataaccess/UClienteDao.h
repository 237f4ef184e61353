// TClienteDao: lists customers with their complement row, cities and states attached.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UCidadesDao.h"
#include "dataaccess/UCliente.h"
#include "dataaccess/UCompclieDao.h"
#include "dataaccess/UEstadosDao.h"
#include "dataaccess/UGenericDAO.h"
#include "platform/Firebird.h"

// Lists CLIENTE through the generic base. The complement, city and state lookups are made on first use and
// kept for the object's life, so each of their statements is prepared once; they run on the same connection.
class TClienteDao : public TGenericDAO {
  public:
    explicit TClienteDao(fb::TSQLConnection& conexao);
    ~TClienteDao() override;

    // The customers matching `condicao` (as Listar takes it), in result order, each with its seven attached
    // objects; nothing when no row matches. A failure of the listing raises Exception "Não foi possível
    // retornar os registros da tabela CLIENTE. <cause>"; a failure while attaching (a lookup's statement, a
    // missing mandatory Compclie column) is raised unchanged.
    std::unique_ptr<TColCliente> ListarClientes(const std::string& condicao);

  private:
    // Attaches the Compclie row, the main, delivery and billing cities and states. A delivery or billing city
    // (state) that does not resolve becomes a second instance of the main one, when that resolved.
    void CarregarRelacionados(TCliente& cliente);

    std::unique_ptr<TCompclieDao> compclieDao_;
    std::unique_ptr<TCidadesDao> cidadesDao_;
    std::unique_ptr<TEstadosDao> estadosDao_;
};
