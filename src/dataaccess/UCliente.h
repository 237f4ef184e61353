// A customer (CLIENTE) with its complement row, cities and states attached, and the list of customers that a
// listing returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataaccess/UCidades.h"
#include "dataaccess/UCompclie.h"
#include "dataaccess/UEstados.h"
#include "platform/DataHora.h"
#include "platform/Persistente.h"

// One CLIENTE row: each property carries the column of the same name. The seven attached objects are not
// properties (a by-name fill never touches them); the customer owns every one that is set, each a separate
// instance even when two describe the same city or state.
class TCliente : public TPersistent {
  public:
    struct Vazio {};
    TCliente() = default;        // empty texts, zero numbers and dates, nothing attached
    explicit TCliente(Vazio) {}  // the raw instance: the same, as a customer has no other initial value
    static std::unique_ptr<TCliente> CriarVazio() { return std::make_unique<TCliente>(Vazio{}); }

    std::string Codcliente;
    std::string Nome;
    std::string Nomefantasia;
    std::string Endereco;
    std::string Bairro;
    std::string Codcidade;
    std::string Estado;
    std::string Cep;
    std::string Cgccpf;
    std::string Inscest;

    std::string Pessoa_fj;
    std::string Contato;
    std::string Fone;
    std::string Fax;
    std::string Codclascli;
    std::string Codsegmento;
    std::string Enderecocob;
    std::string Bairrocob;
    std::string Codcidadecob;
    std::string Estadocob;

    std::string Cepcob;
    std::string Ctctbred;
    std::string Nomesocio;
    std::string Codtranspt;
    std::string Codvendend1;
    std::string Enderecoent;
    std::string Bairroent;
    std::string Codcidadeent;
    std::string Estadoent;
    std::string Cepent;

    TDateTime Dt_cadastro;
    TDateTime Dt_primvenda;
    TDateTime Dt_ultvenda;
    std::string Codprazo;
    std::string Email;
    std::string Campolivre1;
    std::string Campolivre2;
    std::string Campolivre3;
    std::string Campolivre4;
    std::string Homepage;

    std::string Clibloqueado;
    std::string Ativo;
    TDateTime Dt_valcad;
    double Limitecredito{};
    TDateTime Dt_nascimento;
    std::string Observacao;
    std::string Codfornec;
    TDateTime Data_ult_alteracao;
    std::string Campolivre5;
    std::string Campolivre6;

    std::string Campolivre7;
    std::string Campolivre8;
    std::string Campolivre9;
    std::string Campolivre10;
    std::string Codrota;
    std::string Tipocliente;
    std::string Celular;
    int32_t Codopcel{};
    std::string Maladiretaeletr;
    std::string Prefixcelular;

    std::string Prazopgtoliberado;
    std::string Formapgtoliberado;
    std::string Codtvenda;
    std::string Retempisconfis;
    std::string Codrepresentante;
    int32_t Tipovenda{};
    int32_t Seqrota{};
    int32_t Carenciadebitopdv{};
    std::string Gruposproduto;
    int32_t Codficha{};

    double Outrasdespesasnf{};
    std::string Optantesimples;
    std::string Protestarcliente;
    int32_t Tipocontrato{};
    int32_t Diavenccontrato{};
    TDateTime Databasecontrato;
    double Qtdsalariominimo{};
    double Valorcontrato{};
    double AliqIRRF{};
    std::string Codempresacli;

    TDateTime Datacancelacontrato;
    std::string Motivocancelacontrato;
    int32_t Exigenf{};
    std::string Senhainstalacao;
    std::string Codmotivocanccontrato;
    std::string Inscmunicipal;
    int32_t Prazoprotesto{};
    std::string Retemiss;
    int32_t Contribuintest{};
    int32_t Codclienteecom{};

    std::string Codpais;
    std::string Placa;
    std::string Km;
    TDateTime Version;
    std::string Revendagrotoxico;
    std::string Enderecopr;
    std::string Bairropr;
    std::string Codcidadepr;
    std::string Estadopr;
    std::string Ceppr;

    std::string Nomeprop;
    std::string Codcidadeprop;
    std::string Estadoprop;
    int64_t IdClienteJava{};
    int32_t ContribuinteICMS{};
    std::string Numero;
    std::string Complemento;
    std::string Numerocob;
    std::string Complementocob;
    std::string Numeroent;

    std::string Complementoent;
    int32_t Sincronizado{};
    int32_t GravadoPeloECF{};
    std::string InscricaoSUFRAMA;
    int32_t Negativado{};
    TDateTime DataNegativacao;
    TDateTime DataBaixaNegativacao;
    std::string TPOPadraoPrevenda;

    std::unique_ptr<TCompclie> Compclie;  // the Compclie row of Codcliente, or none
    std::unique_ptr<TCidades> Cidade;     // the city of Codcidade, or none
    std::unique_ptr<TCidades> Cidadeent;  // the city of Codcidadeent, else a copy of the main city, or none
    std::unique_ptr<TCidades> Cidadecob;  // the city of Codcidadecob, else a copy of the main city, or none
    std::unique_ptr<TEstados> UF;         // the state of Estado, or none
    std::unique_ptr<TEstados> UFent;      // the state of Estadoent, else a copy of the main state, or none
    std::unique_ptr<TEstados> UFcob;      // the state of Estadocob, else a copy of the main state, or none

    const TabelaPropriedades& Propriedades() const override;
};

// The customers of one listing, in result order. The list owns them.
class TColCliente {
  public:
    int Count() const { return static_cast<int>(itens_.size()); }
    // The i-th customer, 0-based; an index outside 0..Count()-1 raises std::out_of_range.
    TCliente& Items(int indice) const { return *itens_.at(static_cast<std::size_t>(indice)); }
    void Add(std::unique_ptr<TCliente> item) { itens_.push_back(std::move(item)); }

    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

  private:
    std::vector<std::unique_ptr<TCliente>> itens_;
};
