// Checks one export file, its name and its bytes, against the layouts of LayoutArquivos: the name's prefix
// and day, bytes defined in Windows-1252, CR LF line ends, the header of its kind, the number and form of the
// fields of every detail line, and the final "E" with nothing after it. Any input is taken: a file that is
// not an export file at all gives faults, never an error.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LayoutArquivos.h"

struct TFalhaArquivo {
    std::size_t Linha;      // 1-based; 0 for the file's name
    std::string Campo;      // the field's name, or what else the fault concerns ("fim de linha")
    std::string Descricao;  // what is wrong, in Portuguese (UTF-8); values from the file shown escaped
};

struct TResultadoValidacao {
    const TLayoutArquivo* Layout = nullptr;  // the kind the name gives; nullptr when its prefix is unknown
    std::vector<TFalhaArquivo> Falhas;       // by line number, at most the validator's limit
    std::size_t FalhasOmitidas = 0;          // faults past the limit, counted but not kept
    std::size_t LinhasDetalhe = 0;           // lines between the header and the "E" that are not empty
    bool Valido() const { return Falhas.empty() && FalhasOmitidas == 0; }
};

// Takes a file in pieces of any size (so a file of hundreds of megabytes needs no more memory than its
// longest line, and a line longer than kMaximoLinha is reported instead of kept).
class TValidadorArquivo {
public:
    static constexpr std::size_t kLimiteFalhas = 1000;
    static constexpr std::size_t kMaximoLinha = 1 << 20;

    // `nomeArquivo` is the file's name (UTF-8 text, as paths are inside the programs), with or without its
    // folder. Numbers are expected with
    // `separadorDecimal`, as the builders write them on a computer with that regional setting.
    TValidadorArquivo(std::string_view nomeArquivo, char separadorDecimal,
                      std::size_t limiteFalhas = kLimiteFalhas);

    void Acrescentar(std::string_view bytes);
    // The faults of the whole file; call once, after the last piece.
    TResultadoValidacao Terminar();

private:
    enum class FimLinha { Nenhum, CrLf, Cr, Lf };

    void ConferirNome(std::string_view nomeArquivo);
    void FecharLinha(FimLinha fim);
    void AnalisarLinha(std::size_t numero, std::string_view linha, bool comFim);
    void AnalisarCabecalho(std::string_view linha);
    void AnalisarDetalhe(std::size_t numero, std::string_view linha);
    void ConferirCampo(std::size_t numero, const TCampoLayout& campo, std::string_view valor);
    void ConferirPeriodo();
    std::string NomeDoCampo(std::size_t numero, std::size_t indice) const;
    void Falha(std::size_t linha, std::string campo, std::string descricao);

    char separador_;
    std::size_t limite_;
    TResultadoValidacao resultado_;
    std::string diaDoNome_;  // yyyymmdd of the name, when valid

    std::string linha_;  // the line being read, without its end
    std::size_t numero_ = 1;
    std::size_t campo_ = 0;   // index of the field being read
    std::size_t coluna_ = 1;  // of the next byte
    bool cortada_ = false;    // the line passed kMaximoLinha
    bool crPendente_ = false;

    std::string cnpjCabecalho_;
    std::string inicioCabecalho_, fimCabecalho_;  // dated header, when valid dates
    std::string menorData_, maiorData_;           // of the period field of the detail lines
    std::size_t linhaVazia_ = 0;                  // an empty line 2 waiting to see whether the "E" follows
    std::size_t linhaE_ = 0;                      // the final "E", once read
    bool eComFim_ = false;                        // ... followed by a line end
    bool parado_ = false;                         // data after the "E" was reported: nothing more is read
};

// The whole file in one piece.
TResultadoValidacao ValidarArquivo(std::string_view nomeArquivo, std::string_view conteudo,
                                   char separadorDecimal);

// Reads the file at `caminho` (UTF-8 text, converted to the system's path) in pieces. Raises EInOutError when
// the file cannot be opened or read.
TResultadoValidacao ValidarArquivoEmDisco(const std::string& caminho, char separadorDecimal);

// A value from a file for a message: Windows-1252 shown as UTF-8, control and undefined bytes as \xNN, cut
// after 60 characters with "...".
std::string MostrarValor(std::string_view valor);

// A file's name (UTF-8) for a message: its characters as they are, control bytes and bytes that are not part
// of a UTF-8 character as \xNN, a backslash doubled, cut after 60 characters with "...".
std::string MostrarNome(std::string_view nome);

// The byte has no character in Windows-1252 (0x81, 0x8D, 0x8F, 0x90, 0x9D).
constexpr bool ByteIndefinidoWin1252(unsigned char byte) {
    return byte == 0x81 || byte == 0x8D || byte == 0x8F || byte == 0x90 || byte == 0x9D;
}
