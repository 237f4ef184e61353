/*
 * Lists special prices by a caller's condition through a one-off query, or those of one product in
 * force on a date through a query kept on the object; both hand the open query to LerLista, which
 * builds the owned list.
 */
#include "dataaccess/UPrecosespeciaisDao.h"

#include "dataaccess/UGenericDAO.h"
#include "platform/Texto.h"

namespace {

// Every row of an open query, in result order, or nothing when it has none.
std::unique_ptr<TColPrecosespeciais> LerLista(fb::TSQLQuery& query) {
    // No rows gives null rather than an empty list, so callers must test for null.
    if (query.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColPrecosespeciais>();
    for (; !query.Eof(); query.Next()) {
        auto preco = std::make_unique<TPrecosespeciais>();
        LerColunas(*preco, query);
        lista->Add(std::move(preco));
    }
    return lista;
}

}  // namespace

TPrecosespeciaisDao::TPrecosespeciaisDao(fb::TSQLConnection& conexao) : conexao_(conexao) {}

TPrecosespeciaisDao::~TPrecosespeciaisDao() = default;

std::string TPrecosespeciaisDao::getSQL() const {
    return "Select Precosespeciais.Codprod, Precosespeciais.Codcliente_status, Precosespeciais.Datainicial,\n"
           "       Precosespeciais.Datafinal, Precosespeciais.Preco, Precosespeciais.Menorpreco,\n"
           "       Precosespeciais.Codgrade\n"
           "  From Precosespeciais";
}

std::unique_ptr<TColPrecosespeciais> TPrecosespeciaisDao::ListarPrecosespeciais(const std::string& condicao) {
    fb::TSQLQuery query(conexao_);
    query.SetSQL(getSQL());
    if (!Trim(condicao).empty()) query.AddSQL(condicao);
    query.Open();
    return LerLista(query);
}

std::unique_ptr<TColPrecosespeciais> TPrecosespeciaisDao::ListarPrecosespeciaisVigentes(
    const std::string& codProd, TDateTime data) {
    if (!queryVigentes_) {
        queryVigentes_ = std::make_unique<fb::TSQLQuery>(conexao_);
        queryVigentes_->SetSQL(getSQL());
        // The where clause is added once, when the query is first made, so later calls only change
        // the parameters.
        queryVigentes_->AddSQL(" Where Codprod      = :CODPROD");
        // Both bounds are inclusive, sharing :DATA: a price running from the 1st to the 10th
        // matches on the 10th.
        queryVigentes_->AddSQL("   And Datainicial <= :DATA");
        queryVigentes_->AddSQL("   And Datafinal   >= :DATA");
    }
    FecharAoSair fechar(*queryVigentes_);
    queryVigentes_->SetParamString("CODPROD", codProd);
    queryVigentes_->SetParamDate("DATA", data);
    queryVigentes_->Open();
    return LerLista(*queryVigentes_);
}
