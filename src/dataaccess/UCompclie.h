// The complement row (Compclie) of one customer.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DataHora.h"
#include "platform/Persistente.h"

// One Compclie row; each field carries the column of the same name. A new one has empty texts and a zero
// date.
class TCompclie : public TPersistent {
  public:
    struct Vazio {};
    TCompclie() = default;        // every field empty or zero
    explicit TCompclie(Vazio) {}  // the raw instance: the same, as no field has another initial value
    static std::unique_ptr<TCompclie> CriarVazio() { return std::make_unique<TCompclie>(Vazio{}); }

    std::string Codcliente;
    std::string Refcomerciais;
    std::string Refbancarias;
    std::string Usuario;
    TDateTime Data_lib;
    std::string Endereconfe;
    std::string Numeronfe;
    std::string Complementonfe;
    std::string Importadoportoseguro;
    std::string Bairronfe;
    std::string Estadonfe;
    std::string Codcidadenfe;
    std::string Cepnfe;

    const TabelaPropriedades& Propriedades() const override;
};
