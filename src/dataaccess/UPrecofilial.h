// The price row (Precofilial) of one product in one branch.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DataHora.h"
#include "platform/Persistente.h"

// One Precofilial row; each field carries the column of the same name. A new one is all empty texts, zero
// numbers and zero dates.
class TPrecofilial : public TPersistent {
  public:
    struct Vazio {};
    TPrecofilial() = default;        // every field empty or zero
    explicit TPrecofilial(Vazio) {}  // the raw instance: the same, as no field has another initial value
    static std::unique_ptr<TPrecofilial> CriarVazio() { return std::make_unique<TPrecofilial>(Vazio{}); }

    std::string Codempresa;
    std::string Codprod;
    double Preco{};
    double Preco2{};
    double Preco3{};
    double Preco4{};
    std::string Descricaopreco;
    std::string Descricaopreco2;
    std::string Descricaopreco3;
    std::string Descricaopreco4;
    double Lucro{};
    double Lucro2{};
    double Lucro3{};
    double Lucro4{};
    TDateTime Datainipromo;
    TDateTime Datafimpromo;
    double Precopromo{};
    double Preco_anterior{};
    TDateTime Data_ult_reajuste;
    int32_t Codpromocao{};
    double PercentDesctoPromocao{};
    double Markuppreco1{};
    double Markuppreco2{};
    double Markuppreco3{};
    double Markuppreco4{};

    const TabelaPropriedades& Propriedades() const override;
};
