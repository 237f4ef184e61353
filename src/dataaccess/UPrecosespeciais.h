// A time-limited special price of a product (Precosespeciais) and the list of them that a listing returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataHora.h"
#include "platform/Persistente.h"

// One Precosespeciais row; each field carries the column of the same name. A new one is all empty texts, zero
// numbers and zero dates.
class TPrecosespeciais : public TPersistent {
  public:
    struct Vazio {};
    TPrecosespeciais() = default;        // every field empty or zero
    explicit TPrecosespeciais(Vazio) {}  // the raw instance: the same, as no field has another initial value
    static std::unique_ptr<TPrecosespeciais> CriarVazio() {
        return std::make_unique<TPrecosespeciais>(Vazio{});
    }

    std::string Codprod;
    std::string Codcliente_status;
    TDateTime Datainicial;
    TDateTime Datafinal;
    double Preco{};
    double Menorpreco{};
    std::string Codgrade;

    const TabelaPropriedades& Propriedades() const override;
};

// The special prices of one listing, in result order. The list owns them.
class TColPrecosespeciais {
  public:
    int Count() const { return static_cast<int>(itens_.size()); }
    // The i-th special price, 0-based; an index outside 0..Count()-1 raises std::out_of_range.
    TPrecosespeciais& Items(int indice) const { return *itens_.at(static_cast<std::size_t>(indice)); }
    void Add(std::unique_ptr<TPrecosespeciais> item) { itens_.push_back(std::move(item)); }

    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

  private:
    std::vector<std::unique_ptr<TPrecosespeciais>> itens_;
};
