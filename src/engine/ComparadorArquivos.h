// Compares two export files as multisets of detail lines, as a distributor does who runs two generators side
// by side: the order of the lines does not count, how often each line occurs does. Blanks at the end of a
// line do not count either: the last detail line of a dated file loses them (its block is trimmed), so which
// line lost them depends on the order. The headers and the final "E" are compared too. Both files are read
// twice, line by line; in between only a 128-bit hash of every detail line is kept (16 bytes a line), so
// files of hundreds of megabytes compare in bounded memory and in O(n log n).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class TComparadorArquivos {
public:
    struct TLado {
        std::string Caminho;
        std::string Cabecalho;          // the first line, without its line end
        bool TerminaComE = false;       // the last line is "E" with nothing after it
        std::size_t LinhasDetalhe = 0;  // the lines after the header but empty ones and the final "E"
        std::size_t Somente = 0;        // detail lines this file holds more often than the other
    };

    // Reads both files (paths as UTF-8 text). Raises EInOutError when one cannot be opened or read.
    TComparadorArquivos(const std::string& caminhoA, const std::string& caminhoB);

    const TLado& A() const { return a_; }
    const TLado& B() const { return b_; }
    bool CabecalhosIguais() const { return a_.Cabecalho == b_.Cabecalho; }
    bool Iguais() const {
        return CabecalhosIguais() && a_.TerminaComE == b_.TerminaComE && a_.Somente == 0 && b_.Somente == 0;
    }

    // Reads the files again and calls `aoEncontrar` for every detail line that its file holds more often than
    // the other, in the file's order with its line number: first A's (lado 0), then B's (lado 1). A line that
    // A holds three times and B once is reported for A's first two occurrences.
    using TAoEncontrar = std::function<void(int lado, std::size_t linha, std::string_view texto)>;
    void Diferencas(const TAoEncontrar& aoEncontrar) const;

private:
    using TChave = std::pair<uint64_t, uint64_t>;
    TLado a_, b_;
    // Hash of a line and its occurrences in excess, sorted by hash.
    using TSobras = std::vector<std::pair<TChave, std::size_t>>;
    TSobras sobraA_, sobraB_;
};
