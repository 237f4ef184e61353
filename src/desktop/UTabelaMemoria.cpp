/*
 * Keeps a selection list's rows in memory as text, with columns addressed by name. Each accessor
 * first turns a field name into a column index, matching names without regard to case, then checks
 * the row, and raises EDatabaseError when either is missing. Adicionar keeps every row exactly as
 * wide as the field list, so a resolved index is always valid in any row.
 */
#include "desktop/UTabelaMemoria.h"

#include <algorithm>

#include "platform/Excecoes.h"
#include "platform/Texto.h"

// The rows are dropped because their widths and positions belong to the old field list.
void TTabelaMemoria::DefinirCampos(std::vector<std::string> nomes) {
    campos_ = std::move(nomes);
    linhas_.clear();
}

int TTabelaMemoria::IndiceCampo(std::string_view nome) const {
    for (std::size_t i = 0; i < campos_.size(); ++i)
        if (SameText(campos_[i], nome)) return static_cast<int>(i);
    return -1;
}

int TTabelaMemoria::ExigirCampo(std::string_view nome) const {
    const int indice = IndiceCampo(nome);
    if (indice < 0) throw EDatabaseError("Field '" + std::string(nome) + "' not found");
    return indice;
}

void TTabelaMemoria::ExigirLinha(int linha) const {
    if (linha < 0 || linha >= Quantidade())
        throw EDatabaseError("Row " + std::to_string(linha) + " out of range");
}

void TTabelaMemoria::Adicionar(std::vector<std::string> valores) {
    // Pads with empty strings or cuts the extras, so fields {A,B,C} and values {x} give {x,"",""}.
    valores.resize(campos_.size());
    linhas_.push_back(std::move(valores));
}

void TTabelaMemoria::Esvaziar() { linhas_.clear(); }

const std::string& TTabelaMemoria::Valor(int linha, std::string_view campo) const {
    // The field is checked before the row, so an unknown field is reported even when the row is
    // also out of range.
    const int indice = ExigirCampo(campo);
    ExigirLinha(linha);
    return linhas_[linha][indice];
}

void TTabelaMemoria::DefinirValor(int linha, std::string_view campo, std::string valor) {
    const int indice = ExigirCampo(campo);
    ExigirLinha(linha);
    linhas_[linha][indice] = std::move(valor);
}

int TTabelaMemoria::Localizar(std::string_view campo, std::string_view valor) const {
    const int indice = ExigirCampo(campo);
    // This is a linear scan that returns the lowest matching row. Values are compared exactly,
    // unlike field names.
    for (int i = 0; i < Quantidade(); ++i)
        if (linhas_[i][indice] == valor) return i;
    return -1;
}

void TTabelaMemoria::Ordenar(std::string_view campo) {
    // The field is resolved before sorting, so a bad name throws before any row moves.
    const int indice = ExigirCampo(campo);
    std::stable_sort(linhas_.begin(), linhas_.end(),
                     [indice](const auto& a, const auto& b) { return a[indice] < b[indice]; });
}
