// The fiscal and regulatory details (Produtodetalhe) of one product.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/DataHora.h"
#include "platform/Persistente.h"

// One Produtodetalhe row; each field carries the column of the same name. A new one is all empty texts and
// zero numbers.
class TProdutodetalhe : public TPersistent {
  public:
    struct Vazio {};
    TProdutodetalhe() = default;        // every field empty or zero
    explicit TProdutodetalhe(Vazio) {}  // the raw instance: the same, as no field has another initial value
    static std::unique_ptr<TProdutodetalhe> CriarVazio() {
        return std::make_unique<TProdutodetalhe>(Vazio{});
    }

    std::string Codprod;
    std::string Controlereceituario;
    std::string Codigoatividade;
    std::string Codigolistaservico;
    int32_t Codpromocao{};
    std::string Espelhomercserv;
    std::string Importadoportoseguro;
    double Aliqpis{};
    std::string Pis_cst;
    int32_t Pis_st{};
    double Aliqcofins{};
    std::string Cofins_cst;
    int32_t Cofins_st{};
    std::string Codcsosn;
    double Precomaxvenda{};
    int32_t Pontobonus{};
    std::string Reduzbcicmsfrete;
    std::string Pisent_cst;
    std::string Cofinsent_cst;
    int32_t Pisent_st{};
    int32_t Cofinsent_st{};
    double Aliqpisent{};
    double Aliqcofinsent{};
    std::string Tributacao;
    std::string Codcfps;
    std::string Codigonbs;
    std::string Codcidade_usonfse;
    double Percbaseredst{};
    double Percbaseredst1{};
    double Percbaseredst2{};
    double Percbaseredst3{};
    double Percbaseredst4{};
    int32_t incidempdobem{};
    int32_t TributacaoMonofasica{};

    const TabelaPropriedades& Propriedades() const override;
};
