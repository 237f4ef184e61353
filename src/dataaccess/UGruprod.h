// TGruprod: one product group of the ERP (table Gruprod); TColGruprod, a list of them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Persistente.h"

class TGruprod : public TPersistent {
public:
    struct Vazio {};
    TGruprod();                // empty texts, zero numbers
    explicit TGruprod(Vazio);  // the raw instance: empty texts, zero numbers
    static std::unique_ptr<TGruprod> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string Codgrupo;
    std::string Descricao;
    int32_t Diasestminimo;
    int32_t Diasestmaximo;
    double Markuppreco1;
    double Markuppreco2;
    double Markuppreco3;
    double Markuppreco4;
    double DescontoMaximoGrupo;  // 0 where the database lacks the column
};

// The groups of one listing, in query order; the list owns them.
class TColGruprod {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    TGruprod& Items(int indice) const { return *itens_.at(indice); }
    void Add(std::unique_ptr<TGruprod> grupo) { itens_.push_back(std::move(grupo)); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<std::unique_ptr<TGruprod>> itens_;
};
