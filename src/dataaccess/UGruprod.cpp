/*
 * Builds product-group records whose texts start empty and numbers zero, and pairs each column
 * name with the member of the same name in one shared property table.
 */
#include "dataaccess/UGruprod.h"

// Delegates to the Vazio constructor, so a new group and the raw instance start identical.
TGruprod::TGruprod() : TGruprod(Vazio{}) {}

TGruprod::TGruprod(Vazio)
    : Diasestminimo(0),
      Diasestmaximo(0),
      Markuppreco1(0),
      Markuppreco2(0),
      Markuppreco3(0),
      Markuppreco4(0),
      DescontoMaximoGrupo(0) {}

std::unique_ptr<TGruprod> TGruprod::CriarVazio() { return std::make_unique<TGruprod>(Vazio{}); }

const TabelaPropriedades& TGruprod::Propriedades() const {
    // Built once, on the first call.
    static const TabelaPropriedades tabela({
        {"Codgrupo", &TGruprod::Codgrupo},
        {"Descricao", &TGruprod::Descricao},
        {"Diasestminimo", &TGruprod::Diasestminimo},
        {"Diasestmaximo", &TGruprod::Diasestmaximo},
        {"Markuppreco1", &TGruprod::Markuppreco1},
        {"Markuppreco2", &TGruprod::Markuppreco2},
        {"Markuppreco3", &TGruprod::Markuppreco3},
        {"Markuppreco4", &TGruprod::Markuppreco4},
        {"DescontoMaximoGrupo", &TGruprod::DescontoMaximoGrupo},
    });
    return tabela;
}
