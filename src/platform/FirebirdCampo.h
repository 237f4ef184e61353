// The fields of a query's result (see Firebird.h): one column of the current row, decoded from the client's
// row buffer into text, numbers, dates or a Variant.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "platform/DataHora.h"
#include "platform/Variant.h"

namespace fb {

enum class TipoCampo { Texto, Inteiro, Int64, Decimal, Data, DataHora, Hora, Booleano, Blob, Desconhecido };

class TSQLQuery;

// One column of a query's result, read from the current row. A Null reads as empty text, 0 or the zero date.
class TField {
public:
    const std::string& FieldName() const { return nome_; }
    TipoCampo Tipo() const { return tipo_; }
    bool IsNull() const;

    // Text of the value: text as stored (CHAR keeps its trailing blanks), numbers in the general decimal
    // form, dates as dd/mm/yyyy (timestamps with the time when there is one).
    std::string AsString() const;
    double AsFloat() const;
    int32_t AsInteger() const;
    int64_t AsLargeInt() const;
    TDateTime AsDateTime() const;
    // The value with its own kind (text, integer, 64-bit integer, double, date-time), or Null.
    Variant AsVariant() const;

private:
    friend class TSQLQuery;
    TField(const TSQLQuery& query, std::string nome, TipoCampo tipo, unsigned indice)
        : query_(&query), nome_(std::move(nome)), tipo_(tipo), indice_(indice) {}

    const TSQLQuery* query_;
    std::string nome_;
    TipoCampo tipo_;
    unsigned indice_;
};

}  // namespace fb
