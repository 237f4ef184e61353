// The checks "&Ok" makes before saving the settings, in their order; the first that fails ends the click.
#pragma once

#include <optional>
#include <string>

// What the checks read from the settings area. The two branch validations show their own warning when they
// fail (and may rewrite the branch field); they are asked only when every earlier check passed.
class IEntradasOk {
public:
    virtual ~IEntradasOk() = default;
    virtual std::string TextoCaminho() const = 0;
    virtual std::string TextoFilial() const = 0;
    virtual bool ValidarFilialVenda() = 0;
    virtual bool ValidarFilialCompra() = 0;
    virtual bool FornecedorSelecionado() const = 0;
};

enum class TCampoOk { Caminho, Filial, FilialCompra, Fornecedores };

// A failed check: the information message to show (empty when the check showed its own warning), the page of
// the settings to show (0 "Arquivos", 1 "Fornecedores") and the field to focus.
struct TRecusaOk {
    std::string mensagem;
    int pagina = 0;
    TCampoOk campo = TCampoOk::Caminho;
};

// Folder not blank, main branch not blank, main branch known, purchase branch known, a supplier ticked:
// the first that fails, or nothing when all pass.
std::optional<TRecusaOk> VerificarOk(IEntradasOk& entradas);
