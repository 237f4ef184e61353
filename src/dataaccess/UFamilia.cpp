/*
 * Builds the product family entity and maps its three columns to fields for the generic readers.
 */
#include "dataaccess/UFamilia.h"

TFamilia::TFamilia() : TFamilia(Vazio{}) {}

// Only the number needs an explicit zero; the texts start empty.
TFamilia::TFamilia(Vazio) : Receitasobrigatorias(0) {}

std::unique_ptr<TFamilia> TFamilia::CriarVazio() { return std::make_unique<TFamilia>(Vazio{}); }

const TabelaPropriedades& TFamilia::Propriedades() const {
    static const TabelaPropriedades tabela({
        {"Codigo", &TFamilia::Codigo},
        {"Descricao", &TFamilia::Descricao},
        {"Receitasobrigatorias", &TFamilia::Receitasobrigatorias},
    });
    return tabela;
}
