// TVendedor: one seller of the ERP (table Vendend); TVendedorSimples, the light seller record of the seller
// listing, and TColVendendSimples, a list of those.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/DataHora.h"
#include "platform/Persistente.h"

// The full seller, the entity class of the generic seller listing.
class TVendedor : public TPersistent {
public:
    struct Vazio {};
    TVendedor();                // empty texts, zero numbers and dates
    explicit TVendedor(Vazio);  // the raw instance: empty texts, zero numbers and dates
    static std::unique_ptr<TVendedor> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string Codvendedor;
    std::string Nome;
    std::string Endereco;
    std::string Bairro;
    std::string Codcidade;
    std::string Estado;
    std::string Cep;
    std::string Telefone;
    double Comissao;
    std::string Email;
    std::string Codpraca;
    std::string Ativo;
    std::string Codrota;
    std::string Codrota2;
    std::string Codrota3;
    std::string Codrota4;
    std::string Codrota5;
    std::string Codrota6;
    std::string Codrota7;
    std::string Codrota8;
    std::string Codrota9;
    std::string Codrota10;
    std::string Tipovendedor;
    TDateTime Dataultimavisita;
    std::string Horaini;
    std::string Horafim;
    std::string Cgccpf;
    std::string Inscest;
    std::string Rg;
    std::string Mudaprecopdv;
    TDateTime Ultimavisitamarcada;
    std::string Senhatransf;
    std::string Codsupervisor;
    std::string CodEmpresa;
    std::string Codfornec;
    int32_t Precovendedor;
    std::string Codbarrasvend;
    std::string Senhafarmpop;
    TDateTime Version;
    std::string Cod_vendedor_java;
    std::string Codfid;
    double Valordescontomanga;
};

class TVendedorSimples : public TPersistent {
public:
    struct Vazio {};
    TVendedorSimples();                // empty texts, zero numbers
    explicit TVendedorSimples(Vazio);  // the raw instance: empty texts, zero numbers
    static std::unique_ptr<TVendedorSimples> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string CodVendedor;
    std::string CodEmpresa;
    std::string Nome;
    double Comissao;
    std::string Ativo;
    double Valordescontomanga;
};

// The sellers of one listing, in query order; the list owns them.
class TColVendendSimples {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    TVendedorSimples& Items(int indice) const { return *itens_.at(indice); }
    void Add(std::unique_ptr<TVendedorSimples> vendedor) { itens_.push_back(std::move(vendedor)); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<std::unique_ptr<TVendedorSimples>> itens_;
};
