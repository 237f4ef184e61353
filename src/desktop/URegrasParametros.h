// How the settings area's entries become the values the window saves: the code lists, the order types, the
// transaction identifier, the branch codes and the date of the last automatic generation.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "desktop/UTabelaMemoria.h"
#include "platform/DataHora.h"

// What the controls hold when "&Ok" saves.
struct TEntradaParametros {
    std::string caminho;                            // edtCaminho, as typed
    std::vector<std::string> fornecedoresMarcados;  // codes of the ticked suppliers, in list order
    std::vector<std::string> gruposMarcados;        // codes of the ticked groups, in list order
    std::vector<std::string> filiaisMarcadas;       // CODEMPRESA of the marked grid rows, in grid order
    std::string hora;                               // edtHora
    std::string filial;                             // edtFilial
    std::string filialCompra;                       // edtFilialCompra
    bool pdv = false, nfe = false, ecf = false;     // chkPdv ("55"), chkNfe ("51"), chkEcf ("56")
    bool numeroNota = false;                        // second item of rgpIdTransacao
    std::string dataUltimaGeracao;                  // as the settings were last loaded
};

// The values handed to GravarConfiguracao, in its argument order.
struct TParametrosGravacao {
    std::string caminhoArquivos, codFornecedor, cnpjFornecedor, horaGeracao, codEmpresa, codEmpresaCompra,
        dataUltimaGeracao, filiaisDeVenda, tiposDePedido, codGrupos, idTransacao;
};

// A time of day from "h:n" or "h:n:s" (one or two digits each, blanks around them allowed). Anything else,
// the empty mask "  :  " included, raises EConvertError "'<texto>' is not a valid time".
TDateTime TextoParaHora(std::string_view texto);

// The date of the last automatic generation to store, "dd/mm/yyyy", when saving at `agora` with the hour
// `hora`: with no stored date, today once the hour has come and yesterday before it; with a stored date,
// yesterday before the hour and the stored date unchanged from the hour on. An invalid hour raises
// EConvertError.
std::string DataUltimaGeracaoAoGravar(std::string_view armazenada, std::string_view hora, TDateTime agora);

// "55", "51", "56" for the checked order types, in this order, comma-separated; "55" when none is checked.
std::string TiposDePedidoMarcados(bool pdv, bool nfe, bool ecf);

// A branch field's code: trimmed and zero-padded to two characters (a longer text keeps its last two);
// empty when blank.
std::string CodigoFilial(std::string_view texto);

// The values to save. Each ticked supplier is located in `fornecedores` (fields CODFORNEC, CGCCPF) and each
// ticked group in `grupos` (CODGRUPO); a code not found there is skipped. Nothing when no supplier is left
// (the caller warns "Informe um ou mais fornecedores."). An invalid hour raises EConvertError.
std::optional<TParametrosGravacao> MontarParametros(const TEntradaParametros& entrada,
                                                    const TTabelaMemoria& fornecedores,
                                                    const TTabelaMemoria& grupos, TDateTime agora);
