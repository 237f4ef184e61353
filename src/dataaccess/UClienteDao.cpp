/*
 * Lists customers through the generic Listar over CLIENTE, then attaches to each customer its
 * complement row, three cities and three states. Each of these is one lookup per code, through
 * DAOs created on first need and kept for the customers after it. A null listing gives null;
 * otherwise the listing order is kept.
 */
#include "dataaccess/UClienteDao.h"

TClienteDao::TClienteDao(fb::TSQLConnection& conexao) : TGenericDAO(conexao) {
    Entidade = "CLIENTE";
    Classe = ClasseDe<TCliente>();
}

TClienteDao::~TClienteDao() = default;

std::unique_ptr<TColCliente> TClienteDao::ListarClientes(const std::string& condicao) {
    std::unique_ptr<TListaObjetos> objetos = Listar(condicao);
    if (!objetos) return nullptr;
    auto clientes = std::make_unique<TColCliente>();
    for (std::unique_ptr<TPersistent>& objeto : *objetos)  // Classe makes TCliente, nothing else
        clientes->Add(std::unique_ptr<TCliente>(static_cast<TCliente*>(objeto.release())));
    // Relations are loaded only once every row has moved into the list; each customer costs seven
    // lookups, plus up to four more for the fallbacks below.
    for (const std::unique_ptr<TCliente>& cliente : *clientes) CarregarRelacionados(*cliente);
    return clientes;
}

void TClienteDao::CarregarRelacionados(TCliente& cliente) {
    // Created on the first customer, so a listing with no rows opens no extra statement.
    if (!compclieDao_) compclieDao_ = std::make_unique<TCompclieDao>(Conexao);
    cliente.Compclie = compclieDao_->BuscarCompclie(cliente.Codcliente);

    if (!cidadesDao_) cidadesDao_ = std::make_unique<TCidadesDao>(Conexao);
    cliente.Cidade = cidadesDao_->BuscarCidade(cliente.Codcidade);
    cliente.Cidadeent = cidadesDao_->BuscarCidade(cliente.Codcidadeent);
    cliente.Cidadecob = cidadesDao_->BuscarCidade(cliente.Codcidadecob);

    if (!estadosDao_) estadosDao_ = std::make_unique<TEstadosDao>(Conexao);
    cliente.UF = estadosDao_->BuscarEstado(cliente.Estado);
    cliente.UFent = estadosDao_->BuscarEstado(cliente.Estadoent);
    cliente.UFcob = estadosDao_->BuscarEstado(cliente.Estadocob);

    // Only when the delivery or billing lookup found nothing and the main one found something is
    // the main code looked up again, so the customer gets its own copy rather than sharing the
    // main object.
    if (!cliente.UFent && cliente.UF) cliente.UFent = estadosDao_->BuscarEstado(cliente.Estado);
    if (!cliente.UFcob && cliente.UF) cliente.UFcob = estadosDao_->BuscarEstado(cliente.Estado);
    if (!cliente.Cidadeent && cliente.Cidade)
        cliente.Cidadeent = cidadesDao_->BuscarCidade(cliente.Codcidade);
    if (!cliente.Cidadecob && cliente.Cidade)
        cliente.Cidadecob = cidadesDao_->BuscarCidade(cliente.Codcidade);
}
