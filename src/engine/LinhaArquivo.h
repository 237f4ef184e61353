// The lines of an export file, written and read in one place. The builders write every header and detail line
// through TEscritaLinhas, which follows the file's layout (LayoutArquivos); the run, the validator and the
// comparer read lines with CamposDaLinha and LinhaDeDetalhe.
//
// A line is its fields joined by ";", nothing quoted or escaped, so a value read from the ERP that holds ";"
// would put every later field of its line in the wrong column, and one that holds a line break would split
// its line in two. The writer puts "," in place of a ";" inside a value and a blank in place of a CR, LF or
// TAB, and counts the values it changed, which the run reports.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct TLayoutArquivo;

inline constexpr char kSeparadorCampos = ';';
// Every line but the last ends with CR LF; the last one is "E", with no line end after it.
inline constexpr std::string_view kFimDeLinha = "\r\n";
inline constexpr std::string_view kLinhaFinal = "E";

// The fields of `linha`: its text split at every ";" (one empty field for an empty line).
std::vector<std::string_view> CamposDaLinha(std::string_view linha);

// Whether line `numero` (1-based, without its line end) of an export file is a detail line: any line after the
// header that is neither empty nor the final "E".
bool LinhaDeDetalhe(std::size_t numero, std::string_view linha);

// "", or how many values of a file the writer changed, for the operator: "2 valores com \";\" ou quebra de
// linha ajustados".
std::string TextoValoresAjustados(int quantidade);
// A written file's detail lines and changed values, for the operator: "120 linhas", "1 linha; 2 valores com
// \";\" ou quebra de linha ajustados".
std::string TextoLinhasDoArquivo(int linhasDetalhe, int valoresAjustados);

class TEscritaLinhas {
public:
    explicit TEscritaLinhas(const TLayoutArquivo& layout) : layout_(&layout) {}

    const TLayoutArquivo& Layout() const { return *layout_; }

    // The header of a file with the short form: "H;" + cnpj + ";" + dia (yyyymmdd).
    std::string Cabecalho(std::string_view cnpj, std::string_view dia);
    // The header of a dated file: "H;" + cnpj + ";" + inicio + ";" + fim (yyyymmdd).
    std::string Cabecalho(std::string_view cnpj, std::string_view inicio, std::string_view fim);
    // A detail line: "V" and `valores`, the values of the layout's other fields in its order, each cut to its
    // field's maximum size. Raises std::logic_error when the number of values or a constant field's value is
    // not the layout's: a builder that disagrees with its layout writes nothing.
    std::string Detalhe(std::initializer_list<std::string_view> valores);

    // The values changed so far (";", CR, LF or TAB replaced).
    int ValoresAjustados() const { return ajustados_; }

private:
    void Acrescentar(std::string& linha, std::string_view valor);

    const TLayoutArquivo* layout_;
    int ajustados_ = 0;
};
