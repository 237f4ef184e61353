/*
 * Builds the state entity with zeroed rates and maps its columns to fields for the generic
 * readers.
 */
#include "dataaccess/UEstados.h"

TEstados::TEstados() : TEstados(Vazio{}) {}

// The numbers have no default member initializer and need these explicit zeros; Estado starts
// empty.
TEstados::TEstados(Vazio) : Aliqicm(0), AliqICMSST(0), BaseICMSST(0), MVA(0), UsaConvenioIcms5291(0) {}

std::unique_ptr<TEstados> TEstados::CriarVazio() { return std::make_unique<TEstados>(Vazio{}); }

const TabelaPropriedades& TEstados::Propriedades() const {
    // Built once and shared by all instances.
    static const TabelaPropriedades tabela({
        {"Estado", &TEstados::Estado},
        {"Aliqicm", &TEstados::Aliqicm},
        {"AliqICMSST", &TEstados::AliqICMSST},
        {"BaseICMSST", &TEstados::BaseICMSST},
        {"MVA", &TEstados::MVA},
        {"UsaConvenioIcms5291", &TEstados::UsaConvenioIcms5291},
    });
    return tabela;
}
