// TCidades: one municipality of the ERP (table Cidades).
#pragma once

#include <memory>
#include <string>

#include "platform/Persistente.h"

class TCidades : public TPersistent {
public:
    struct Vazio {};
    TCidades();                // every field empty
    explicit TCidades(Vazio);  // the raw instance: every field empty
    static std::unique_ptr<TCidades> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string Codcidade;
    std::string Cidade;  // the city's name
    std::string Estado;
    std::string Codmunicipio;  // the official municipality code
    std::string Codsiafi;
};
