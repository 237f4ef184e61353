// Entities publish their columns as properties named after the table columns. Each entity class keeps one table
// of its properties (name, kind, member), so that a column can be copied into the property of the same name and
// a property read by name, without regard to letter case.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/DataHora.h"
#include "platform/Variant.h"

enum class TipoPropriedade { String, Integer, Int64, Double, DateTime, Boolean };

// Base of every entity: Propriedades() is the table of its class.
class TabelaPropriedades;
class TPersistent {
public:
    virtual ~TPersistent() = default;
    virtual const TabelaPropriedades& Propriedades() const = 0;
};

// One published property: its name as declared, its kind, and how to read and write it on an object.
// Built from a data member: {"Codprod", &TProduto::Codprod}.
class Propriedade {
public:
    template <class T, class M>
    Propriedade(std::string nome, M T::*membro)
        : nome_(std::move(nome)),
          tipo_(TipoDe<M>()),
          ler_([membro](const TPersistent& objeto) { return Variant(static_cast<const T&>(objeto).*membro); }),
          escrever_([membro](TPersistent& objeto, const Variant& valor) {
              static_cast<T&>(objeto).*membro = Converter<M>(valor);
          }) {
        static_assert(std::is_base_of_v<TPersistent, T>);
    }

    const std::string& Nome() const { return nome_; }
    TipoPropriedade Tipo() const { return tipo_; }
    Variant Ler(const TPersistent& objeto) const { return ler_(objeto); }
    // Converts the value to the property's kind and stores it; a value that does not convert raises
    // EConvertError and leaves the property as it was.
    void Escrever(TPersistent& objeto, const Variant& valor) const { escrever_(objeto, valor); }

private:
    template <class M>
    static constexpr TipoPropriedade TipoDe() {
        if constexpr (std::is_same_v<M, std::string>) return TipoPropriedade::String;
        else if constexpr (std::is_same_v<M, int32_t>) return TipoPropriedade::Integer;
        else if constexpr (std::is_same_v<M, int64_t>) return TipoPropriedade::Int64;
        else if constexpr (std::is_same_v<M, double>) return TipoPropriedade::Double;
        else if constexpr (std::is_same_v<M, TDateTime>) return TipoPropriedade::DateTime;
        else if constexpr (std::is_same_v<M, bool>) return TipoPropriedade::Boolean;
        else static_assert(sizeof(M) == 0, "property of an unsupported kind");
    }

    template <class M>
    static M Converter(const Variant& valor) {
        if constexpr (std::is_same_v<M, std::string>) return valor.AsString();
        else if constexpr (std::is_same_v<M, int32_t>) return valor.AsInteger();
        else if constexpr (std::is_same_v<M, int64_t>) return valor.AsInt64();
        else if constexpr (std::is_same_v<M, double>) return valor.AsDouble();
        else if constexpr (std::is_same_v<M, TDateTime>) return valor.AsDateTime();
        else return valor.AsBoolean();
    }

    std::string nome_;
    TipoPropriedade tipo_;
    std::function<Variant(const TPersistent&)> ler_;
    std::function<void(TPersistent&, const Variant&)> escrever_;
};

// The properties of one entity class, in declaration order, found by name without regard to letter case.
class TabelaPropriedades {
public:
    TabelaPropriedades(std::vector<Propriedade> propriedades);
    const std::vector<Propriedade>& Todas() const { return propriedades_; }
    const Propriedade* Buscar(std::string_view nome) const;  // nullptr when the class has no such property

private:
    std::vector<Propriedade> propriedades_;
    std::vector<std::pair<std::string, std::size_t>> indice_;  // upper-case name -> position, sorted
};
