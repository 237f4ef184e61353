/*
 * Builds municipalities with every field empty, and maps each of the five column names to its
 * field for by-name access through a table built once and shared by all instances.
 */
#include "dataaccess/UCidades.h"

TCidades::TCidades() : TCidades(Vazio{}) {}

TCidades::TCidades(Vazio) {}

std::unique_ptr<TCidades> TCidades::CriarVazio() { return std::make_unique<TCidades>(Vazio{}); }

const TabelaPropriedades& TCidades::Propriedades() const {
    static const TabelaPropriedades tabela({
        {"Codcidade", &TCidades::Codcidade},
        {"Cidade", &TCidades::Cidade},
        {"Estado", &TCidades::Estado},
        {"Codmunicipio", &TCidades::Codmunicipio},
        {"Codsiafi", &TCidades::Codsiafi},
    });
    return tabela;
}
