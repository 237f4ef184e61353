/*
 * Is the seller DAO. The constructor registers table VENDEND and class TVendedor with the generic
 * base. ListarVendedores runs its own six-column select, with an optional condition, into a
 * TColVendendSimples of light records.
 */
#include "dataaccess/UVendedorDaoImpl.h"

#include "platform/Excecoes.h"

TVendedorDaoImpl::TVendedorDaoImpl(fb::TSQLConnection& conexao) : TGenericDAO(conexao) {
    Entidade = "VENDEND";
    Classe = ClasseDe<TVendedor>();
}

std::string TVendedorDaoImpl::getSQL() const {
    return "Select Vendend.Codvendedor,\n"
           "       Vendend.Nome,\n"
           "       Vendend.Codempresa,\n"
           "       Vendend.Comissao,\n"
           "       Vendend.Ativo,\n"
           "       Vendend.Valordescontomanga\n"
           "  From Vendend";
}

std::unique_ptr<TColVendendSimples> TVendedorDaoImpl::ListarVendedores(const std::string& condicao) {
    try {
        // A fresh query on each call, so nothing is kept between listings.
        fb::TSQLQuery query(Conexao);
        query.SetSQL(getSQL());
        AcrescentarCondicao(query, condicao);
        query.Open();
        // No matching row yields nullptr rather than an empty list.
        if (query.IsEmpty()) return nullptr;
        auto lista = std::make_unique<TColVendendSimples>();
        for (; !query.Eof(); query.Next()) {
            auto vendedor = std::make_unique<TVendedorSimples>();
            LerColunas(*vendedor, query);
            lista->Add(std::move(vendedor));
        }
        return lista;
    } catch (Exception& e) {
        AcrescentarContexto(e, "Houve um problema na montagem dos vendedores do DAV/Pré-Venda.\r");
        throw;
    }
}
