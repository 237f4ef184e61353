/*
 * Builds the supplier entity with empty texts and a zero commission, and maps its thirty columns
 * to fields for the generic readers.
 */
#include "dataaccess/UFornecedor.h"

TFornecedor::TFornecedor() : TFornecedor(Vazio{}) {}

// Comissao is the only number and needs the explicit zero; every other field is a string that
// starts empty.
TFornecedor::TFornecedor(Vazio) : Comissao(0) {}

// Gives the same values as the default constructor, as a unique_ptr the generic DAO's Classe can
// use.
std::unique_ptr<TFornecedor> TFornecedor::CriarVazio() { return std::make_unique<TFornecedor>(Vazio{}); }

const TabelaPropriedades& TFornecedor::Propriedades() const {
    // Built on the first call and shared by all instances; every field is listed, so LerColunas
    // requires each of these columns and reads them in this order.
    static const TabelaPropriedades tabela({
        {"Codfornec", &TFornecedor::Codfornec},
        {"Nome", &TFornecedor::Nome},
        {"Nomefantasia", &TFornecedor::Nomefantasia},
        {"Bairro", &TFornecedor::Bairro},
        {"Cep", &TFornecedor::Cep},
        {"Campolivre1", &TFornecedor::Campolivre1},
        {"Campolivre2", &TFornecedor::Campolivre2},
        {"Cgccpf", &TFornecedor::Cgccpf},
        {"Codcidade", &TFornecedor::Codcidade},
        {"Codtipo", &TFornecedor::Codtipo},
        {"Contacx", &TFornecedor::Contacx},
        {"Contato", &TFornecedor::Contato},
        {"Ctctbred", &TFornecedor::Ctctbred},
        {"Endereco", &TFornecedor::Endereco},
        {"Estado", &TFornecedor::Estado},
        {"Fax", &TFornecedor::Fax},
        {"Fone", &TFornecedor::Fone},
        {"Inscest", &TFornecedor::Inscest},
        {"Observacao", &TFornecedor::Observacao},
        {"Pessoa_fj", &TFornecedor::Pessoa_fj},
        {"Homepage", &TFornecedor::Homepage},
        {"Email", &TFornecedor::Email},
        {"Ativo", &TFornecedor::Ativo},
        {"Codcliente", &TFornecedor::Codcliente},
        {"Celular", &TFornecedor::Celular},
        {"Inscmunicipal", &TFornecedor::Inscmunicipal},
        {"Tipofornece", &TFornecedor::Tipofornece},
        {"Comissao", &TFornecedor::Comissao},
        {"Complemento", &TFornecedor::Complemento},
        {"Numero", &TFornecedor::Numero},
    });
    return tabela;
}
