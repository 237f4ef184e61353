// A product of the register (Produto) with its branch price, detail and special prices, and the list of
// products that a listing returns.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dataaccess/UPrecofilial.h"
#include "dataaccess/UPrecosespeciais.h"
#include "dataaccess/UProdutodetalhe.h"
#include "platform/DataHora.h"
#include "platform/Persistente.h"

// How a product's stock is controlled; stored in one byte.
enum class TTipoEstoque : uint8_t {
    Lote = 0,     // by lot
    Serie = 1,    // by serial number
    Simples = 2,  // plain
    Grade1 = 3,   // variant grid, kind 1
    Grade2 = 4,   // variant grid, kind 2
    Grade3 = 5,   // variant grid, kind 3
};

// One Produto row: each property carries the column of the same name. The product owns its branch price,
// detail and special prices.
class TProduto : public TPersistent {
  public:
    struct Vazio {};
    // A new product: empty texts, zero numbers and dates, EscalaRelevante 1, TipoEstoque Simples, an empty
    // branch price, an empty detail and no special prices.
    TProduto();
    // The raw instance: every value cleared (EscalaRelevante 0, TipoEstoque Lote), no branch price, detail or
    // special prices.
    explicit TProduto(Vazio);
    static std::unique_ptr<TProduto> CriarVazio();

    std::string Codprod;
    std::string Ativo;
    std::string Referencia;
    std::string Reffabricante;
    std::string Descricao;
    std::string Descricao2;
    std::string Descricao3;
    std::string Codgrupo;
    std::string Codsubgrupo;
    std::string Tipoprod;

    double Estminimo{};
    int32_t Diasestminimo{};
    double Estmaximo{};
    int32_t Diasestmaximo{};
    std::string Codclasfis;
    double Aliqipi{};
    double Aliqiss{};
    double Aliqicmsreg00{};
    double Baseicmsreg00{};
    std::string Codtribut00;

    std::string Mensagem00;
    int32_t MotivoDesoneracao00{};
    double Aliqicmsreg01{};
    double Baseicmsreg01{};
    std::string Codtribut01;
    std::string Mensagem01;
    int32_t MotivoDesoneracao01{};
    double Aliqicmsreg02{};
    double Baseicmsreg02{};
    std::string Codtribut02;

    std::string Mensagem02;
    int32_t MotivoDesoneracao02{};
    double Aliqicmsreg03{};
    double Baseicmsreg03{};
    std::string Codtribut03;
    std::string Mensagem03;
    int32_t MotivoDesoneracao03{};
    std::string Substrib;
    double Lucrosubstrib{};
    double Comissao{};

    std::string Embalagem;
    std::string Codlocal;
    std::string Codfabric;
    double Peso{};
    std::string Unidadeent;
    std::string Unidadesaida;
    double Fatorconversao{};
    std::string Multdivide;
    double Pr_ult_ent1{};
    TDateTime Data_ult_ent1;

    double Quant_ult_ent1{};
    std::string Fornec_ult_ent1;
    double Pr_ult_ent2{};
    TDateTime Data_ult_ent2;
    double Quant_ult_ent2{};
    std::string Fornec_ult_ent2;
    double Pr_ult_ent3{};
    TDateTime Data_ult_ent3;
    double Quant_ult_ent3{};
    std::string Fornec_ult_ent3;

    double Dvv{};
    double Lucro{};
    double Sugestao{};
    double Preco{};
    std::string Prodbloqueado;
    std::string Campolivre1;
    std::string Campolivre2;
    std::string Campolivre3;
    std::string Campolivre4;
    std::string Principalfornec;

    std::string Nota_ult_ent1;
    std::string Nota_ult_ent2;
    std::string Nota_ult_ent3;
    std::string Controleserie;
    std::string Codprodbaixa;
    double Fatorconvbaixa{};
    std::string Multdivbaixa;
    std::string Codfrete;
    TDateTime Dt_cadastro;
    std::string Descricaopreco;

    double Preco2{};
    std::string Descricaopreco2;
    double Preco3{};
    std::string Descricaopreco3;
    double Lucro2{};
    double Lucro3{};
    std::string Itemportaria790;
    std::string Enviado;
    double Precodolar{};
    TDateTime Data_ult_alteracao;

    double Percperda{};
    double Precopromo{};
    TDateTime Datainipromo;
    TDateTime Datafimpromo;
    std::string Substribsaida;
    double Percbasesubstribsaida{};
    double Percicmssubstribsaida{};
    std::string Temsubitens;
    std::string Codsegmentosubtribsaida;
    double Aliqicmsdiversos{};

    double Baseicmsdiversos{};
    std::string Codtributdiversos;
    std::string Mensagemdiversos;
    int32_t MotivoDesoneracaoDiversos{};
    std::string Tipodiversos;
    std::string Contacxa;
    double Percicmmargemlucro{};
    double Aliqinternaicmlucro{};
    std::string Segmentoicmlucro;
    std::string Segmentoicmdiversos;

    double Aliqicmsdiversos2{};
    double Baseicmsdiversos2{};
    std::string Codtributdiversos2;
    std::string Mensagemdiversos2;
    int32_t MotivoDesoneracaoDiversos2{};
    std::string Controlelote;
    int32_t Grade{};
    std::string Aceitaprecozero;
    double Vlrcobraroper{};
    double Comissaovlr{};

    int32_t Garantia{};
    double Aliqicmspdv{};
    double Custodolar{};
    double Lucro4{};
    std::string Descricaopreco4;
    double Preco4{};
    std::string Prodbalanca;
    std::string Substribsaidar1;
    double Percbasesubstribsaidar1{};
    double Percicmssubstribsaidar1{};

    std::string Substribsaidar2;
    double Percbasesubstribsaidar2{};
    double Percicmssubstribsaidar2{};
    std::string Substribsaidar3;
    double Percbasesubstribsaidar3{};
    double Percicmssubstribsaidar3{};
    int32_t Tipomedicamento{};
    double Descpercpadrao{};
    double Lucroprevisto{};
    double Redutor{};

    double Descontomaximo{};
    std::string Itemportariaforauf;
    TDateTime Data_ult_reajuste;
    double Preco_anterior{};
    std::string Observacao;
    std::string Codvolume;
    std::string Fracionado;
    std::string Codgeneroitem;
    double Custooperc{};
    double Perc_iva{};

    double Valoripi{};
    std::string Tipoentrega;
    double Liminiloteentrega{};
    double Limfimloteentrega{};
    std::string Consideracomissao;
    double Multiplo{};
    std::string Unidademultiplo;
    std::string Substribsaidar4;
    double Percbasesubstribsaidar4{};
    double Percicmssubstribsaidar4{};

    std::string Tipolista;
    double CodRegistroAnvisa{};
    std::string Codprodproducao;
    std::string Farmaciapopular;
    std::string Cfopdentrouf;
    std::string Cfopforauf;
    std::string Codprodpai;
    std::string Codfamilia;
    std::string Codtipoproduto;
    std::string Codprodanp;

    TDateTime Version;
    std::string Agrotoxico;
    std::string Codigomapa;
    std::string Codigoembalagem;
    int32_t Etqprecobase{};
    int32_t Etqparcelamento{};
    double Etqtxmes{};
    std::string Etqinftxmes;
    std::string Etqinfprecobase;
    std::string Etqinfprecoaprazo;

    std::string Etqinftxdia;
    double Percivasubstribsaida{};
    double Percivasubstribsaida1{};
    double Percivasubstribsaida2{};
    double Percivasubstribsaida3{};
    double Percivasubstribsaida4{};
    int32_t Idprodutojava{};
    std::string Tiposinc;
    int32_t Importaprodecom{};
    int32_t Idprodutoecom{};

    std::string IAT;
    std::string CodNatReceita;
    int32_t IdNatReceita{};
    std::string CodCEST;
    std::string CodEnqIpi;
    int32_t TipoEqpReducaoBaseDifal{};
    std::string CodSelfColor;
    std::string CodShotColor;
    double Markuppreco1{};
    double Markuppreco2{};

    double Markuppreco3{};
    double Markuppreco4{};
    int32_t EscalaRelevante;  // 1 in a new product
    double PercGasNaturalInternacional{};
    double Conversaoetiquetadeprecos{};
    std::string Unidadeaposconverter;
    double PercGLPDerivado{};
    double PercGasNatural{};
    int32_t IdImpostoProdutoJava{};
    std::string CodigoEXTIPI;

    TTipoEstoque TipoEstoque;                              // Simples in a new product
    std::unique_ptr<TPrecofilial> Precofilial;             // the prices in one branch, or none
    std::unique_ptr<TProdutodetalhe> Produtodetalhe;       // the detail row, or none
    std::string Csosn;                                     // the default CSOSN code (csosn_prod)
    std::unique_ptr<TColPrecosespeciais> Precosespeciais;  // the special prices in force, or none

    const TabelaPropriedades& Propriedades() const override;
};

// The products of one listing, in result order. The list owns them.
class TColProduto {
  public:
    int Count() const { return static_cast<int>(itens_.size()); }
    // The i-th product, 0-based; an index outside 0..Count()-1 raises std::out_of_range.
    TProduto& Items(int indice) const { return *itens_.at(static_cast<std::size_t>(indice)); }
    void Add(std::unique_ptr<TProduto> item) { itens_.push_back(std::move(item)); }

    auto begin() const { return itens_.begin(); }
    auto end() const { return itens_.end(); }

  private:
    std::vector<std::unique_ptr<TProduto>> itens_;
};
