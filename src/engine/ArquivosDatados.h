// What the three dated files (stock, sell-out, received invoices) share: the period start, the yyyymmdd text
// of a date column, the ";"-joined detail line, and the line list of a header over the earliest and latest
// date written followed by the whole detail block as one item.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/UFuncoesQuelta.h"
#include "platform/DataHora.h"
#include "platform/Firebird.h"
#include "platform/Texto.h"

// Start of the sales and invoice period: `dataIni` for a manual run, 30 days before it for an automatic one.
TDateTime InicioPeriodo(bool manual, TDateTime dataIni);

// The date column as yyyymmdd, without its time of day; a Null date is the zero date, 18991230.
std::string DataCampo(const fb::TField& campo);

// The fields joined by ";", nothing quoted or escaped.
std::string MontarLinha(std::initializer_list<std::string_view> campos);

// The detail lines of a dated file and the range of their dates.
class TBlocoDatado {
  public:
    // The range starts as given: the first row's date twice, or an empty range (31/12/2999, 30/12/1899) that
    // a file without lines then shows as it is.
    TBlocoDatado(TDateTime menor, TDateTime maior) : menor_(menor), maior_(maior) {}

    // Appends the line with CR LF after it and widens the range with `data`.
    void Adicionar(std::string_view linha, TDateTime data);

    // The header "H;" + cnpj + ";" + earliest + ";" + latest (yyyymmdd), then the detail block with blanks
    // and control characters trimmed from its two ends (an empty item when no line was added).
    TLinhas Linhas(const std::string& cnpjFilial) const;
    // The same two items put into `saida`; the block is moved there, and this object is left empty.
    void Enviar(const std::string& cnpjFilial, ISaidaLinhas& saida);

  private:
    std::string Cabecalho(const std::string& cnpjFilial) const;

    std::string bloco_;
    TDateTime menor_;
    TDateTime maior_;
};
