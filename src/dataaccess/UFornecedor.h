// TFornecedor: one supplier of the ERP (table Fornece); TColFornecedor, a list of them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/Persistente.h"

class TFornecedor : public TPersistent {
public:
    struct Vazio {};
    TFornecedor();                // empty texts, zero commission
    explicit TFornecedor(Vazio);  // the raw instance: empty texts, zero commission
    static std::unique_ptr<TFornecedor> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string Codfornec;
    std::string Nome;
    std::string Nomefantasia;
    std::string Bairro;
    std::string Cep;
    std::string Campolivre1;
    std::string Campolivre2;
    std::string Cgccpf;  // the supplier's CNPJ or CPF as stored
    std::string Codcidade;
    std::string Codtipo;
    std::string Contacx;
    std::string Contato;
    std::string Ctctbred;
    std::string Endereco;
    std::string Estado;
    std::string Fax;
    std::string Fone;
    std::string Inscest;
    std::string Observacao;
    std::string Pessoa_fj;
    std::string Homepage;
    std::string Email;
    std::string Ativo;
    std::string Codcliente;
    std::string Celular;
    std::string Inscmunicipal;
    std::string Tipofornece;
    double Comissao;
    std::string Complemento;
    std::string Numero;
};

// The suppliers of one listing, in query order; the list owns them.
class TColFornecedor {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    TFornecedor& Items(int indice) const { return *itens_.at(indice); }
    void Add(std::unique_ptr<TFornecedor> fornecedor) { itens_.push_back(std::move(fornecedor)); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<std::unique_ptr<TFornecedor>> itens_;
};
