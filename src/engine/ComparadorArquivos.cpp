/*
 * Compares two export files in stages. Each file is read once and the 128-bit hashes of its detail
 * lines are sorted. The sorted lists are merged into surplus counts per hash. Only when
 * differences are asked for are the files read again, to find the lines whose hash still has a
 * surplus left.
 */
#include "engine/ComparadorArquivos.h"

#include <algorithm>
#include <fstream>
#include <vector>

#include "engine/LinhaArquivo.h"
#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"

namespace {

using TChave = std::pair<uint64_t, uint64_t>;

// Two independent 64-bit hashes of the line without the blanks and control characters at its end: FNV-1a and
// the standard library's.
TChave Chave(std::string_view linha) {
    while (!linha.empty() && static_cast<unsigned char>(linha.back()) <= 32) linha.remove_suffix(1);
    // These are the 64-bit offset basis and prime of FNV-1a.
    uint64_t fnv = 14695981039346656037ull;
    for (const char c : linha) {
        fnv ^= static_cast<unsigned char>(c);
        fnv *= 1099511628211ull;
    }
    return {fnv, std::hash<std::string_view>{}(linha)};
}

// Calls `linha(numero, texto, final)` for every line of the file (split at LF, a CR before the LF dropped);
// `final` tells the last line when no line end follows it.
template <class F>
void PercorrerLinhas(const std::string& caminho, F&& linha) {
    std::ifstream entrada(CaminhoDeTexto(caminho), std::ios::binary);
    if (!entrada) throw EInOutError("Não foi possível abrir o arquivo " + caminho + ".");
    std::string texto;
    std::size_t numero = 0;
    while (std::getline(entrada, texto)) {
        // getline sets eof only when it reached the end without an LF, so a file ending in LF
        // never reports a final line.
        const bool final = entrada.eof();  // no LF ended it
        if (!final && !texto.empty() && texto.back() == '\r') texto.pop_back();
        linha(++numero, std::string_view(texto), final);
        if (final) break;
    }
    if (entrada.bad()) throw EInOutError("Não foi possível ler o arquivo " + caminho + ".");
}

std::vector<TChave> Ler(TComparadorArquivos::TLado& lado) {
    std::vector<TChave> chaves;
    PercorrerLinhas(lado.Caminho, [&](std::size_t numero, std::string_view texto, bool final) {
        if (numero == 1) lado.Cabecalho = texto;
        // A file whose "E" is followed by a line end therefore does not count as ending with "E".
        if (final) lado.TerminaComE = numero > 1 && texto == kLinhaFinal;
        if (LinhaDeDetalhe(numero, texto)) chaves.push_back(Chave(texto));
    });
    lado.LinhasDetalhe = chaves.size();
    std::sort(chaves.begin(), chaves.end());
    return chaves;
}

}  // namespace

TComparadorArquivos::TComparadorArquivos(const std::string& caminhoA, const std::string& caminhoB) {
    a_.Caminho = caminhoA;
    b_.Caminho = caminhoB;
    const std::vector<TChave> a = Ler(a_);
    const std::vector<TChave> b = Ler(b_);
    // Both sorted: walk them together, counting each hash on both sides.
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        // Takes the smaller head of the two lists, or the other list's head once one list is used
        // up.
        const TChave chave = j == b.size() || (i < a.size() && a[i] < b[j]) ? a[i] : b[j];
        std::size_t emA = 0, emB = 0;
        for (; i < a.size() && a[i] == chave; ++i) ++emA;
        for (; j < b.size() && b[j] == chave; ++j) ++emB;
        // For example, a hash found three times in A and once in B leaves (hash, 2) in sobraA_ and
        // nothing in sobraB_.
        if (emA > emB) sobraA_.emplace_back(chave, emA - emB);
        if (emB > emA) sobraB_.emplace_back(chave, emB - emA);
    }
    for (const auto& [chave, sobra] : sobraA_) a_.Somente += sobra;
    for (const auto& [chave, sobra] : sobraB_) b_.Somente += sobra;
}

void TComparadorArquivos::Diferencas(const TAoEncontrar& aoEncontrar) const {
    // The surplus list is taken by value, so counting down the reported occurrences leaves the
    // object unchanged and Diferencas can run again.
    const auto percorrer = [&](const TLado& lado, TSobras sobra, int qual) {
        if (sobra.empty()) return;
        PercorrerLinhas(lado.Caminho, [&](std::size_t numero, std::string_view texto, bool) {
            if (!LinhaDeDetalhe(numero, texto)) return;
            const TChave chave = Chave(texto);
            const auto it =
                std::lower_bound(sobra.begin(), sobra.end(), chave,
                                 [](const auto& item, const TChave& c) { return item.first < c; });
            // Lines of a hash whose surplus is used up are skipped, so only its first occurrences
            // in file order are reported.
            if (it == sobra.end() || it->first != chave || it->second == 0) return;
            aoEncontrar(qual, numero, texto);
            --it->second;
        });
    };
    percorrer(a_, sobraA_, 0);
    percorrer(b_, sobraB_, 1);
}
