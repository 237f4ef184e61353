// TFamilia: one product family of the ERP (table Familia); TColFamilia, a list of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Persistente.h"

class TFamilia : public TPersistent {
public:
    struct Vazio {};
    TFamilia();                // empty texts, zero number
    explicit TFamilia(Vazio);  // the raw instance: empty texts, zero number
    static std::unique_ptr<TFamilia> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string Codigo;
    std::string Descricao;
    double Receitasobrigatorias;
};

// The families of one listing, in query order; the list owns them.
class TColFamilia {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    TFamilia& Items(int indice) const { return *itens_.at(indice); }
    void Add(std::unique_ptr<TFamilia> familia) { itens_.push_back(std::move(familia)); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<std::unique_ptr<TFamilia>> itens_;
};
