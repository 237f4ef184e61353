/*
 * Pairs each Precofilial column name with the TPrecofilial member of the same name; all 25 data
 * fields of the class appear.
 */
#include "dataaccess/UPrecofilial.h"

const TabelaPropriedades& TPrecofilial::Propriedades() const {
    // A function-local static, built once on the first call from any instance and shared by all of
    // them afterwards; a field added to the class has no column pairing until an entry is added
    // here.
    static const TabelaPropriedades tabela({
        {"Codempresa", &TPrecofilial::Codempresa},
        {"Codprod", &TPrecofilial::Codprod},
        {"Preco", &TPrecofilial::Preco},
        {"Preco2", &TPrecofilial::Preco2},
        {"Preco3", &TPrecofilial::Preco3},
        {"Preco4", &TPrecofilial::Preco4},
        {"Descricaopreco", &TPrecofilial::Descricaopreco},
        {"Descricaopreco2", &TPrecofilial::Descricaopreco2},
        {"Descricaopreco3", &TPrecofilial::Descricaopreco3},
        {"Descricaopreco4", &TPrecofilial::Descricaopreco4},
        {"Lucro", &TPrecofilial::Lucro},
        {"Lucro2", &TPrecofilial::Lucro2},
        {"Lucro3", &TPrecofilial::Lucro3},
        {"Lucro4", &TPrecofilial::Lucro4},
        {"Datainipromo", &TPrecofilial::Datainipromo},
        {"Datafimpromo", &TPrecofilial::Datafimpromo},
        {"Precopromo", &TPrecofilial::Precopromo},
        {"Preco_anterior", &TPrecofilial::Preco_anterior},
        {"Data_ult_reajuste", &TPrecofilial::Data_ult_reajuste},
        {"Codpromocao", &TPrecofilial::Codpromocao},
        {"PercentDesctoPromocao", &TPrecofilial::PercentDesctoPromocao},
        {"Markuppreco1", &TPrecofilial::Markuppreco1},
        {"Markuppreco2", &TPrecofilial::Markuppreco2},
        {"Markuppreco3", &TPrecofilial::Markuppreco3},
        {"Markuppreco4", &TPrecofilial::Markuppreco4},
    });
    // The reference stays valid for the program's life, as the table is static.
    return tabela;
}
