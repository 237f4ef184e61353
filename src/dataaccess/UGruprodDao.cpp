/*
 * Lists product groups: each call opens a fresh query on the held connection, reads each row into
 * a new group and keeps the groups in result order.
 */
#include "dataaccess/UGruprodDao.h"

#include "dataaccess/UGenericDAO.h"
#include "platform/Texto.h"

TGruprodDao::TGruprodDao(fb::TSQLConnection& conexao) : conexao_(conexao) {}

std::string TGruprodDao::getSQL() const { return " Select * From Gruprod "; }

std::unique_ptr<TColGruprod> TGruprodDao::ListarGruprod(const std::string& condicao) {
    fb::TSQLQuery query(conexao_);
    query.SetSQL(getSQL());
    if (!Trim(condicao).empty()) query.AddSQL(condicao);
    query.Open();
    // No rows gives null, not an empty list.
    if (query.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColGruprod>();
    for (; !query.Eof(); query.Next()) {
        auto grupo = std::make_unique<TGruprod>();
        LerColunas(*grupo, query, {"DescontoMaximoGrupo"});
        lista->Add(std::move(grupo));
    }
    return lista;
}
