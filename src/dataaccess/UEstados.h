// TEstados: one federal state of the ERP with its tax rates (table Estados).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Persistente.h"

class TEstados : public TPersistent {
public:
    struct Vazio {};
    TEstados();                // empty code, zero rates
    explicit TEstados(Vazio);  // the raw instance: empty code, zero rates
    static std::unique_ptr<TEstados> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string Estado;  // the two-letter state code
    double Aliqicm;
    double AliqICMSST;
    double BaseICMSST;
    double MVA;
    int32_t UsaConvenioIcms5291;  // 0 where the database lacks the column
};
