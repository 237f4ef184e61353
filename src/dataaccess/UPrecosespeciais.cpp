/*
 * Pairs each Precosespeciais column name with the TPrecosespeciais member of the same name, in a
 * table built on the first call and shared by every instance.
 */
#include "dataaccess/UPrecosespeciais.h"

const TabelaPropriedades& TPrecosespeciais::Propriedades() const {
    static const TabelaPropriedades tabela({
        {"Codprod", &TPrecosespeciais::Codprod},
        {"Codcliente_status", &TPrecosespeciais::Codcliente_status},
        {"Datainicial", &TPrecosespeciais::Datainicial},
        {"Datafinal", &TPrecosespeciais::Datafinal},
        {"Preco", &TPrecosespeciais::Preco},
        {"Menorpreco", &TPrecosespeciais::Menorpreco},
        {"Codgrade", &TPrecosespeciais::Codgrade},
    });
    return tabela;
}
