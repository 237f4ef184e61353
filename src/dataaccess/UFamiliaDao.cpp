/*
 * Lists product families with a fresh query per call, reading each row through LerColunas.
 */
#include "dataaccess/UFamiliaDao.h"

#include "dataaccess/UGenericDAO.h"
#include "platform/Texto.h"

TFamiliaDao::TFamiliaDao(fb::TSQLConnection& conexao) : conexao_(conexao) {}

std::string TFamiliaDao::getSQL() const { return " Select * From Familia "; }

std::unique_ptr<TColFamilia> TFamiliaDao::ListarFamilias(const std::string& condicao) {
    fb::TSQLQuery query(conexao_);
    query.SetSQL(getSQL());
    // Blankness is tested on the trimmed text, but the untrimmed condition is what gets added.
    if (!Trim(condicao).empty()) query.AddSQL(condicao);
    query.Open();
    // An empty result gives a null pointer rather than an empty list.
    if (query.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColFamilia>();
    for (; !query.Eof(); query.Next()) {
        auto familia = std::make_unique<TFamilia>();
        LerColunas(*familia, query);
        lista->Add(std::move(familia));
    }
    return lista;
}
