// The layouts of the six export files in one table, line by line and field by field. The builders write their
// lines through it (TEscritaLinhas: the fields in order, the cut of a field with a maximum size, the header),
// and the validator (ValidadorArquivo) checks a file against it.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/UTiposArquivo.h"

// How a field's text is written.
enum class TFormaCampo {
    Constante,   // one of TCampoLayout::Valores exactly
    Cnpj,        // a CNPJ or CPF with the punctuation the ERP stores: digits, ".", "/", "-", blanks
    Data,        // yyyymmdd, a day of the calendar (the zero date 18991230 included)
    DataBarras,  // dd/mm/yyyy, a day of the calendar (the stock file's lot validity)
    Numero,      // general decimal form (FloatToStr): the regional decimal separator, at most 15 digits
    Inteiro,     // a plain integer (IntToStr)
    Codigo,      // a code or number as the ERP stores it; any bytes
    Texto,       // free text as stored; any bytes
};

struct TCampoLayout {
    const char* Nome;  // Portuguese, for messages: "CNPJ do fornecedor"
    TFormaCampo Forma;
    bool PodeVazio;
    // In bytes (= characters of the files' code page); 0 = no limit. The writer keeps a longer value's first
    // bytes.
    std::size_t TamanhoMaximo = 0;
    // Constante: the values the field takes. Other forms: values written in place of the form ("NI").
    std::vector<std::string> Valores = {};
};

enum class TFormaCabecalho {
    Curta,  // "H;" + CNPJ + ";" + the file's day (the day in its name)
    Datada  // "H;" + CNPJ + ";" + earliest + ";" + latest date of the detail lines
};

struct TLayoutArquivo {
    const TTipoArquivo* Tipo;  // prefix and name of the kind
    TFormaCabecalho Cabecalho;
    // Every field of a detail line in order, the first being the line kind "V".
    std::vector<TCampoLayout> Campos;
    // Datada: the field (1-based) whose earliest and latest date the header carries.
    std::size_t CampoDoPeriodo = 0;
    // A field (1-based) that always repeats another one: {field, field it repeats}; {0, 0} for none.
    std::size_t CampoRepetido = 0, CampoOriginal = 0;
    // A field (1-based) that always holds the header's CNPJ; 0 for none.
    std::size_t CampoCnpjDoCabecalho = 0;
    // Whether the builder can write the file with a header and no detail line (then, in a dated file, an
    // empty line stands between the header and the "E", and the header carries 29991231;18991230).
    bool PodeSemDetalhe = false;
};

// The six layouts, in the order of TiposArquivo().
const std::array<TLayoutArquivo, 6>& LayoutsArquivo();

// The layout of the kind `tipo`, or of the kind named `nome` (TTipoArquivo::Nome); std::out_of_range when
// there is none.
const TLayoutArquivo& LayoutDoTipo(const TTipoArquivo& tipo);
const TLayoutArquivo& LayoutDoTipo(std::string_view nome);

// The layout whose prefix begins `nomeArquivo` (a file name without folder); nullptr when none does.
const TLayoutArquivo* LayoutPorNomeArquivo(std::string_view nomeArquivo);

// What the header of a dated file without detail lines carries, in this order.
inline constexpr const char* kInicioPeriodoVazio = "29991231";
inline constexpr const char* kFimPeriodoVazio = "18991230";
