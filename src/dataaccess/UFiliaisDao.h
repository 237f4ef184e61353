// TFiliaisDao: lists the ERP's companies and branches with their city and state, and looks up a branch's
// CNPJ.
#pragma once

#include <memory>
#include <string>

#include "dataaccess/UCidadesDao.h"
#include "dataaccess/UEstadosDao.h"
#include "dataaccess/UFiliais.h"
#include "platform/Firebird.h"

// Holds the connection given to it (not owned; it must outlive the object). The city and state lookups of a
// listing are prepared once and re-run for every branch.
class TFiliaisDao {
public:
    explicit TFiliaisDao(fb::TSQLConnection& conexao);
    ~TFiliaisDao();

    std::string getSQL() const;

    // The branches matching `condicao` (pasted after " Where " unchanged; the caller quotes its values) in
    // the order `ordenacao` (pasted after " Order By "; by FILIAIS.CODEMPRESA when empty); nothing when no
    // row matches. A missing required column or a database error raises, and nothing is returned.
    std::unique_ptr<TColFiliais> ListarFiliais(const std::string& condicao, const std::string& ordenacao);

    // The branch on the current row of `query` (an open query on Filiais), with its city looked up by
    // CodCidade and its state by Estado (no object where the code matches no row); nothing when the query has
    // no rows. The optional columns CodVertical, GeraRetencaoISS, CST_Padrao_SN, CSOSN_Padrao_SN and
    // UtilizaCorvaneCheckout leave 0 or empty where the database lacks them; any other missing column raises.
    std::unique_ptr<TFiliais> MontarFilial(const fb::TSQLQuery& query);

    // The CGC (CNPJ) of the branch `codEmpresa` as stored, or an empty string when there is no such branch.
    std::string BuscarCgc(const std::string& codEmpresa);

private:
    fb::TSQLConnection& conexao_;
    TCidadesDao cidades_;
    TEstadosDao estados_;
};
