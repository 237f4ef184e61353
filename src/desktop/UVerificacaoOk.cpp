/*
 * Runs the "&Ok" checks in their fixed order and returns the first refusal, or nullopt when all
 * pass. Any later checks, including the validations with side effects, are never reached.
 */
#include "desktop/UVerificacaoOk.h"

#include "platform/Texto.h"

std::optional<TRecusaOk> VerificarOk(IEntradasOk& entradas) {
    if (Trim(entradas.TextoCaminho()).empty())
        return TRecusaOk{"Informe a pasta onde os arquivos da QUELTA serão gravados.", 0, TCampoOk::Caminho};
    if (Trim(entradas.TextoFilial()).empty())
        return TRecusaOk{"Informe a filial principal para gerar os arquivos da QUELTA.", 0, TCampoOk::Filial};
    // The message is empty because the validation has already shown its own warning.
    if (!entradas.ValidarFilialVenda()) return TRecusaOk{"", 0, TCampoOk::Filial};
    if (!entradas.ValidarFilialCompra()) return TRecusaOk{"", 0, TCampoOk::FilialCompra};
    if (!entradas.FornecedorSelecionado())
        return TRecusaOk{"Informe um ou mais fornecedores da QUELTA.", 1, TCampoOk::Fornecedores};
    return std::nullopt;
}
