// TFiliais: one company or branch of the ERP (table Filiais), with its city and state; TColFiliais, a list of
// them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataaccess/UCidades.h"
#include "dataaccess/UEstados.h"
#include "platform/DataHora.h"
#include "platform/Persistente.h"

// The property table holds every column property; the city and the state are attached objects, owned by the
// branch. A branch whose city or state code matches no row has no object there: read that as a city with an
// empty name and a state without rates.
class TFiliais : public TPersistent {
public:
    struct Vazio {};
    TFiliais();                // empty texts, zero numbers and dates, an empty city and an empty state
    explicit TFiliais(Vazio);  // the raw instance: empty texts, zero numbers and dates, no city, no state
    static std::unique_ptr<TFiliais> CriarVazio();
    const TabelaPropriedades& Propriedades() const override;

    std::string Codempresa;
    std::string Nomeempresa;
    std::string Cgc;  // the CNPJ as stored
    std::string Inscest;
    std::string Endereco;
    std::string Bairro;
    std::unique_ptr<TCidades> Cidade;
    std::string Estado;
    std::string Cep;
    std::string Codcidade;
    std::string Razaosocial;
    std::string Telefone;
    std::string Mascaractb;
    TDateTime Abertoinicio;
    TDateTime Abertofim;
    TDateTime Lancinicio;
    TDateTime Lancfim;
    std::string Numeroap;
    std::string Demonstraresucxa;
    std::string Seriefiliais;
    TDateTime Abertoinifisc;
    TDateTime Abertofimfisc;
    std::string Email;
    std::string Seriesintegra;
    std::string Usaripi;
    std::string Especienf;
    std::string Seriesintegrad;
    std::string Registrojunta;
    int32_t Ordemlivroent;
    int32_t Ordemlivrosaida;
    int32_t Ordemlivroregicms;
    int32_t Ordemdiario;
    int32_t Ordemrazao;
    std::string Contador;
    std::string Crc;
    std::string Inscmunicipal;
    int32_t Ordemlivroentserv;
    std::string Observacaonf;
    std::string Dadosadicnf;
    std::string Filialativa;  // "S" for an active branch
    std::string Nire;
    std::string Socioprincipal;
    std::string Cpfprincipal;
    std::string Nomecontadorprincipal;
    std::string Crcprincipal;
    std::string Geraarqecf;
    std::string Caminhotxtecf;
    std::string Numero;
    std::string Complemento;
    std::string Codcnae;
    std::string Logofilial;
    std::string Seriefiliaisservico;
    std::string Cfopnotaseried;
    std::string Sigla;
    int32_t Codcaps;
    std::string Fax;
    std::string Cpfcontador;
    std::string Cnpjcontador;
    std::string Cepcontador;
    std::string Enderecocontador;
    std::string Numendcontador;
    std::string Complendcontador;
    std::string Bairrocontador;
    std::string Fonecontador;
    std::string Faxcontador;
    std::string Emailcontador;
    std::string Codcidadecontador;
    std::string Cod_filial_java;
    int32_t Contaredutesouraria;
    std::string Regimetributario;
    int32_t Formaapuracaolpresumido;
    TDateTime Version;
    int32_t Idfilialjava;
    std::string CadEspInss_Cei;
    std::unique_ptr<TEstados> UF;
    int32_t GeraRetencaoISS;
    std::string CST_Padrao_SN;
    std::string CSOSN_Padrao_SN;
    int32_t UtilizacorvaneCheckout;
    int32_t CodVertical;
    int32_t INDEXIGIBILIDADEISS;  // not read from the database: always 0
    int32_t INDINCENTIVOFISCAL;   // not read from the database: always 0
};

// The branches of one listing, in query order; the list owns them.
class TColFiliais {
public:
    int Count() const { return static_cast<int>(itens_.size()); }
    TFiliais& Items(int indice) const { return *itens_.at(indice); }
    void Add(std::unique_ptr<TFiliais> filial) { itens_.push_back(std::move(filial)); }
    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

private:
    std::vector<std::unique_ptr<TFiliais>> itens_;
};
