/*
 * Lists branches from Filiais, building each through MontarFilial, which reads the row's columns
 * and then looks up its city and state with lookup objects made with the DAO on the same
 * connection; BuscarCgc runs a one-off query.
 */
#include "dataaccess/UFiliaisDao.h"

#include "dataaccess/UGenericDAO.h"

TFiliaisDao::TFiliaisDao(fb::TSQLConnection& conexao)
    : conexao_(conexao), cidades_(conexao), estados_(conexao) {}

TFiliaisDao::~TFiliaisDao() = default;

std::string TFiliaisDao::getSQL() const { return "Select * From Filiais "; }

std::unique_ptr<TColFiliais> TFiliaisDao::ListarFiliais(const std::string& condicao,
                                                        const std::string& ordenacao) {
    fb::TSQLQuery query(conexao_);
    query.SetSQL(getSQL());
    if (!condicao.empty()) query.AddSQL(" Where " + condicao);
    // Example: ordenacao "NOMEEMPRESA DESC" gives " Order By NOMEEMPRESA DESC"; an empty one
    // orders by company code.
    query.AddSQL(ordenacao.empty() ? " ORDER BY FILIAIS.CODEMPRESA " : " Order By " + ordenacao);
    query.Open();
    if (query.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColFiliais>();
    for (; !query.Eof(); query.Next())
        if (auto filial = MontarFilial(query)) lista->Add(std::move(filial));
    return lista;
}

std::unique_ptr<TFiliais> TFiliaisDao::MontarFilial(const fb::TSQLQuery& query) {
    if (query.IsEmpty()) return nullptr;
    auto filial = std::make_unique<TFiliais>();
    LerColunas(
        *filial, query,
        {"CodVertical", "GeraRetencaoISS", "CST_Padrao_SN", "CSOSN_Padrao_SN", "UtilizacorvaneCheckout"},
        {"INDEXIGIBILIDADEISS", "INDINCENTIVOFISCAL"});
    // Both lookups replace the constructor's empty city and state; a state code with no row leaves
    // UF empty.
    filial->Cidade = cidades_.BuscarCidade(query.FieldByName("CodCidade").AsString());
    filial->UF = estados_.BuscarEstado(query.FieldByName("Estado").AsString());
    return filial;
}

std::string TFiliaisDao::BuscarCgc(const std::string& codEmpresa) {
    fb::TSQLQuery query(conexao_);
    query.SetSQL(
        "SELECT FILIAIS.CGC\n"
        "  FROM FILIAIS\n"
        // Cast: a code longer than the column finds no branch instead of raising a truncation error.
        " WHERE FILIAIS.CODEMPRESA = CAST(:CODEMPRESA AS VARCHAR(32765))");
    query.SetParamString("CODEMPRESA", codEmpresa);
    query.Open();
    // Also empty when the stored CGC is empty.
    if (query.IsEmpty()) return "";
    return query.FieldByName("CGC").AsString();
}
