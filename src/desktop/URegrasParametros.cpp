/*
 * Turns the settings area's entries into TParametrosGravacao. MontarParametros looks up each
 * ticked code in its table and joins the codes with commas. It also derives the branch codes and
 * the order types. The stored date comes from DataUltimaGeracaoAoGravar, which parses the hour
 * through TextoParaHora. The helpers in the anonymous namespace serve these functions.
 */
#include "desktop/URegrasParametros.h"

#include <cmath>

#include "common/funcoes.h"
#include "platform/Excecoes.h"
#include "platform/Texto.h"

namespace {

bool SoDigitos(const std::string& texto) {
    // Only one or two digits are accepted, so a part like "123" or an empty part (the blank mask)
    // makes the whole time invalid.
    if (texto.empty() || texto.size() > 2) return false;
    for (char c : texto)
        if (c < '0' || c > '9') return false;
    return true;
}

// Rounded to whole milliseconds, so that comparing two fractions of a day is not thrown off by
// floating-point residue.
long long Milissegundos(double fracaoDoDia) { return std::llround(fracaoDoDia * 86400000.0); }

std::string Juntar(const std::vector<std::string>& partes) {
    std::string texto;
    // No comma goes before the first part; an empty vector gives an empty text.
    for (std::size_t i = 0; i < partes.size(); ++i) texto += (i == 0 ? "" : ",") + partes[i];
    return texto;
}

}  // namespace

TDateTime TextoParaHora(std::string_view texto) {
    const auto partes = Dividir(texto, ':');
    int valores[3] = {0, 0, 0};
    // The number of parts decides the form: "8:30" gives two parts with the seconds left at 0,
    // "8:30:15" gives three, and one or four parts fail.
    bool valido = partes.size() == 2 || partes.size() == 3;
    for (std::size_t i = 0; valido && i < partes.size(); ++i) {
        const std::string parte = Trim(partes[i]);
        valido = SoDigitos(parte);
        if (valido) valores[i] = std::stoi(parte);
    }
    // Hours must be 0..23 and minutes and seconds 0..59, so "24:00" fails.
    valido = valido && valores[0] < 24 && valores[1] < 60 && valores[2] < 60;
    if (!valido) throw EConvertError("'" + std::string(texto) + "' is not a valid time");
    // Example: "08:30" gives (8*3600 + 30*60)/86400 = 30600/86400, about 0.354 of a day.
    return TDateTime((valores[0] * 3600.0 + valores[1] * 60.0 + valores[2]) / 86400.0);
}

std::string DataUltimaGeracaoAoGravar(std::string_view armazenada, std::string_view hora, TDateTime agora) {
    const TDateTime horaGeracao = TextoParaHora(hora);
    const TDateTime hoje = DateOf(agora);
    // Compares the time elapsed since midnight with the generation hour. Example: at 07:00 with
    // hora "08:00", 25200000 < 28800000, so yesterday's date is stored.
    const bool antesDaHora = Milissegundos(agora.valor - hoje.valor) < Milissegundos(horaGeracao.valor);
    if (antesDaHora) return DateToStr(hoje - 1);
    // With the hour reached and no stored date, today becomes the stored date.
    if (Trim(armazenada).empty()) return DateToStr(hoje);
    return std::string(armazenada);
}

std::string TiposDePedidoMarcados(bool pdv, bool nfe, bool ecf) {
    std::vector<std::string> tipos;
    if (pdv) tipos.push_back("55");
    if (nfe) tipos.push_back("51");
    if (ecf) tipos.push_back("56");
    // Example: pdv and ecf checked give "55,56".
    return tipos.empty() ? "55" : Juntar(tipos);
}

std::string CodigoFilial(std::string_view texto) {
    if (Trim(texto).empty()) return {};
    return TFuncoes::ZerosEsquerda(texto, 2);
}

std::optional<TParametrosGravacao> MontarParametros(const TEntradaParametros& entrada,
                                                    const TTabelaMemoria& fornecedores,
                                                    const TTabelaMemoria& grupos, TDateTime agora) {
    std::vector<std::string> codigos, cnpjs, codigosGrupos;
    for (const auto& codigo : entrada.fornecedoresMarcados) {
        // The stored code comes from the table's row, not from the entry. Its CGCCPF is pushed at
        // the same time, so the two lists stay parallel, position by position.
        const int linha = fornecedores.Localizar("CODFORNEC", codigo);
        if (linha < 0) continue;
        codigos.push_back(fornecedores.Valor(linha, "CODFORNEC"));
        cnpjs.push_back(fornecedores.Valor(linha, "CGCCPF"));
    }
    for (const auto& codigo : entrada.gruposMarcados) {
        const int linha = grupos.Localizar("CODGRUPO", codigo);
        if (linha >= 0) codigosGrupos.push_back(grupos.Valor(linha, "CODGRUPO"));
    }
    // Groups may all be missing; only the supplier list must not be empty, and the check comes
    // after both lookups.
    if (codigos.empty()) return std::nullopt;

    TParametrosGravacao valores;
    valores.caminhoArquivos = entrada.caminho;
    valores.codFornecedor = Juntar(codigos);
    valores.cnpjFornecedor = Juntar(cnpjs);
    valores.horaGeracao = entrada.hora;
    // The hour is parsed only here, so an invalid hour raises only when at least one supplier was
    // found.
    valores.dataUltimaGeracao = DataUltimaGeracaoAoGravar(entrada.dataUltimaGeracao, entrada.hora, agora);
    valores.codEmpresa = CodigoFilial(entrada.filial);
    valores.codEmpresaCompra = CodigoFilial(entrada.filialCompra);
    const std::string filiais = Juntar(entrada.filiaisMarcadas);
    // With no branch marked in the grid, the sale branches fall back to the single sale-branch
    // code, which may itself be empty.
    valores.filiaisDeVenda = Trim(filiais).empty() ? valores.codEmpresa : filiais;
    valores.tiposDePedido = TiposDePedidoMarcados(entrada.pdv, entrada.nfe, entrada.ecf);
    valores.codGrupos = Juntar(codigosGrupos);
    // "NOTA" when the second item of the group is chosen, "PEDIDO" otherwise.
    valores.idTransacao = entrada.numeroNota ? "NOTA" : "PEDIDO";
    return valores;
}
