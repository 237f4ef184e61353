// A value of one of the kinds a database field or an entity property holds, or Null, with the conversions
// between kinds that assigning a field to a property needs.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

#include "platform/DataHora.h"

enum class TipoVariant { Null, Boolean, Integer, Int64, Double, String, DateTime };

class Variant {
public:
    Variant() = default;  // Null
    Variant(bool v) : valor_(v) {}
    Variant(int32_t v) : valor_(v) {}
    Variant(int64_t v) : valor_(v) {}
    Variant(double v) : valor_(v) {}
    Variant(std::string v) : valor_(std::move(v)) {}
    Variant(const char* v) : valor_(std::string(v)) {}
    Variant(TDateTime v) : valor_(v) {}

    TipoVariant Tipo() const { return static_cast<TipoVariant>(valor_.index()); }
    bool IsNull() const { return Tipo() == TipoVariant::Null; }

    // Conversions; a value that cannot be converted (text that is not a number, Null to anything but text, a
    // number out of the target's range) raises EConvertError "Could not convert variant of type (String) into
    // type (Integer)". Numbers become text in the general decimal form (FloatToStr), dates as
    // dd/mm/yyyy[ hh:nn:ss], Booleans as "True"/"False", Null as "". Text becomes a number with the regional
    // decimal separator of FormatoAtual(), a date through StrToDateTime, a Boolean from "True"/"False" (any
    // case) or a number. A fractional number (also one in text) to an integer rounds half to even; a Boolean
    // is 1 or 0 as a number; a date is its day count.
    std::string AsString() const;
    int32_t AsInteger() const;
    int64_t AsInt64() const;
    double AsDouble() const;
    bool AsBoolean() const;
    TDateTime AsDateTime() const;

    friend bool operator==(const Variant& a, const Variant& b) { return a.valor_ == b.valor_; }

private:
    std::variant<std::monostate, bool, int32_t, int64_t, double, std::string, TDateTime> valor_;
};
