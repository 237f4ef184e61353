// What the three dated files (stock, sell-out, received invoices) share: the period start, the yyyymmdd text
// of a date column, and the line list of a header over the earliest and latest date written followed by the
// whole detail block as one item.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include "engine/UFuncoesQuelta.h"
#include "platform/DataHora.h"
#include "platform/Firebird.h"

// Start of the sales and invoice period: `dataIni` for a manual run, 30 days before it for an automatic one.
TDateTime InicioPeriodo(bool manual, TDateTime dataIni);

// The date column as yyyymmdd, without its time of day; a Null date is the zero date, 18991230.
std::string DataCampo(const fb::TField& campo);

// The detail lines of a dated file, written by the output's writer, and the range of their dates.
class TBlocoDatado {
public:
    explicit TBlocoDatado(TSaidaLinhas& saida) : saida_(saida) {}

    // Appends the detail line of `valores` (see TEscritaLinhas::Detalhe) with CR LF after it and widens the
    // range with `data`.
    void Adicionar(std::initializer_list<std::string_view> valores, TDateTime data);

    // Puts into the output the header over the earliest and latest date of the lines (29991231 and 18991230
    // when there is none), then the detail block as one item, with blanks and control characters trimmed
    // from its two ends (an empty item when no line was added). The block is moved there.
    void Enviar(const std::string& cnpjFilial);

private:
    TSaidaLinhas& saida_;
    std::string bloco_;
    std::optional<TDateTime> menor_, maior_;
};
