/*
 * Maps each Compclie column name to the TCompclie field holding it, for the readers that fill one
 * from a row.
 */
#include "dataaccess/UCompclie.h"

const TabelaPropriedades& TCompclie::Propriedades() const {
    // Built on the first call and shared by all instances; LerColunas reads the columns in this
    // order.
    static const TabelaPropriedades tabela({
        {"Codcliente", &TCompclie::Codcliente},
        {"Refcomerciais", &TCompclie::Refcomerciais},
        {"Refbancarias", &TCompclie::Refbancarias},
        {"Usuario", &TCompclie::Usuario},
        {"Data_lib", &TCompclie::Data_lib},
        {"Endereconfe", &TCompclie::Endereconfe},
        {"Numeronfe", &TCompclie::Numeronfe},
        {"Complementonfe", &TCompclie::Complementonfe},
        {"Importadoportoseguro", &TCompclie::Importadoportoseguro},
        {"Bairronfe", &TCompclie::Bairronfe},
        {"Estadonfe", &TCompclie::Estadonfe},
        {"Codcidadenfe", &TCompclie::Codcidadenfe},
        {"Cepnfe", &TCompclie::Cepnfe},
    });
    return tabela;
}
