/*
 * Builds each class's table with an index of upper-cased names sorted once, so Buscar finds a name
 * by binary search whatever its letter case.
 */
#include "platform/Persistente.h"

#include <algorithm>

#include "platform/Texto.h"

TabelaPropriedades::TabelaPropriedades(std::vector<Propriedade> propriedades)
    : propriedades_(std::move(propriedades)) {
    indice_.reserve(propriedades_.size());
    for (std::size_t i = 0; i < propriedades_.size(); ++i) indice_.emplace_back(UpperCase(propriedades_[i].Nome()), i);
    std::sort(indice_.begin(), indice_.end());
}

const Propriedade* TabelaPropriedades::Buscar(std::string_view nome) const {
    const std::string chave = UpperCase(nome);
    const auto it = std::lower_bound(indice_.begin(), indice_.end(), chave,
                                     [](const auto& item, const std::string& k) { return item.first < k; });
    // lower_bound gives only the first entry not below the key, so equality is checked: "preco"
    // against PRAZO and QUANT lands on QUANT and gives nullptr.
    if (it == indice_.end() || it->first != chave) return nullptr;
    return &propriedades_[it->second];
}
