// For tests of loaders that read every column of a row: gives each property of an entity a value of its own
// kind that differs from its neighbours', writes those values into a row, and compares what was loaded.
// A property read from a column of another name or as another kind shows up as a mismatch.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "platform/DataHora.h"
#include "platform/Persistente.h"
#include "platform/Texto.h"
#include "platform/Variant.h"

namespace valores_distintos {

// Names left out (keys, columns that drive lookups), compared without regard to letter case.
using Nomes = std::set<std::string>;

inline bool Fora(const Nomes& excluidos, const std::string& nome) {
    return excluidos.count(UpperCase(nome)) > 0;
}

// The value of the i-th property: one letter for texts (so that CHAR(1) columns take it), i + 1 for integers,
// i + 1.25 for floating point, a date and time that moves with i.
inline Variant Valor(const Propriedade& propriedade, int i) {
    switch (propriedade.Tipo()) {
        case TipoPropriedade::String:
            return std::string(1, static_cast<char>('A' + i % 26));
        case TipoPropriedade::Integer:
            return static_cast<int32_t>(i + 1);
        case TipoPropriedade::Int64:
            return static_cast<int64_t>(i + 1);
        case TipoPropriedade::Double:
            return i + 1.25;
        case TipoPropriedade::DateTime:
            return EncodeDateTime(2020 + i % 5, 1 + i % 12, 1 + i % 28, 10, i % 60, 15);
        case TipoPropriedade::Boolean:
            return i % 2 == 1;
    }
    return Variant();
}

inline std::string Literal(const Variant& valor) {
    char texto[64];
    switch (valor.Tipo()) {
        case TipoVariant::String:
            return "'" + valor.AsString() + "'";
        case TipoVariant::Double:
            std::snprintf(texto, sizeof texto, "%.2f", valor.AsDouble());
            return texto;
        case TipoVariant::DateTime:
            return "'" + FormatDateTime("yyyy-mm-dd hh:nn:ss", valor.AsDateTime()) + "'";
        case TipoVariant::Boolean:
            return valor.AsBoolean() ? "1" : "0";
        default:
            return valor.AsString();
    }
}

// "Col = value, ..." for every property of `tabela` outside `excluidos`, for an UPDATE of the entity's table.
inline std::string Atribuicoes(const TabelaPropriedades& tabela, const Nomes& excluidos) {
    std::string sql;
    int i = 0;
    for (const Propriedade& propriedade : tabela.Todas()) {
        const int indice = i++;
        if (Fora(excluidos, propriedade.Nome())) continue;
        if (!sql.empty()) sql += ", ";
        sql += propriedade.Nome() + " = " + Literal(Valor(propriedade, indice));
    }
    return sql;
}

// Expects every property of `objeto` outside `excluidos` to hold the value Atribuicoes wrote for it.
inline void Conferir(const TPersistent& objeto, const Nomes& excluidos) {
    int i = 0;
    for (const Propriedade& propriedade : objeto.Propriedades().Todas()) {
        const int indice = i++;
        if (Fora(excluidos, propriedade.Nome())) continue;
        EXPECT_EQ(propriedade.Ler(objeto).AsString(), Valor(propriedade, indice).AsString())
            << propriedade.Nome();
    }
}

}  // namespace valores_distintos
