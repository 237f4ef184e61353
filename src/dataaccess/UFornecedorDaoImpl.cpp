/*
 * Lists suppliers with a fresh query per call, reading each row through LerColunas into a
 * TFornecedor.
 */
#include "dataaccess/UFornecedorDaoImpl.h"

#include "dataaccess/UGenericDAO.h"
#include "platform/Texto.h"

TFornecedorDaoImpl::TFornecedorDaoImpl(fb::TSQLConnection& conexao) : conexao_(conexao) {}

std::string TFornecedorDaoImpl::getSQL() const {
    // Names exactly the thirty columns in TFornecedor's property table, so every required column
    // is present when LerColunas reads a row.
    return "Select Fornece.Codfornec, Fornece.Nome, Fornece.Nomefantasia, Fornece.Bairro, Fornece.Cep,\n"
           "       Fornece.Campolivre1, Fornece.Campolivre2, Fornece.Cgccpf, Fornece.Codcidade, "
           "Fornece.Codtipo,\n"
           "       Fornece.Contacx, Fornece.Contato, Fornece.Ctctbred, Fornece.Endereco, Fornece.Estado,\n"
           "       Fornece.Fax, Fornece.Fone, Fornece.Inscest, Fornece.Observacao, Fornece.Pessoa_fj,\n"
           "       Fornece.Homepage, Fornece.Email, Fornece.Ativo, Fornece.Codcliente, Fornece.Celular,\n"
           "       Fornece.Inscmunicipal, Fornece.Tipofornece, Fornece.Comissao, Fornece.Complemento,\n"
           "       Fornece.Numero\n"
           "  From Fornece";
}

std::unique_ptr<TColFornecedor> TFornecedorDaoImpl::ListarFornecedores(const std::string& condicao) {
    fb::TSQLQuery query(conexao_);
    query.SetSQL(getSQL());
    // Tested trimmed but added as given, as the next line of the statement after From Fornece.
    if (!Trim(condicao).empty()) query.AddSQL(condicao);
    query.Open();
    // No row gives a null pointer, never an empty list.
    if (query.IsEmpty()) return nullptr;
    auto lista = std::make_unique<TColFornecedor>();
    // Each row becomes one supplier, in result order.
    for (; !query.Eof(); query.Next()) {
        auto fornecedor = std::make_unique<TFornecedor>();
        LerColunas(*fornecedor, query);
        lista->Add(std::move(fornecedor));
    }
    return lista;
}
