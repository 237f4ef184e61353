/*
 * Sends the programs' standard output and error through TSaidaInteira buffers, so that the system
 * gets whole lines, and gets the console ready for them. SaidaPadrao and SaidaErro each keep a
 * function-local static Saida, whose stream writes into its TSaidaInteira. The buffer gathers text
 * in pendente_. Conferir decides when a piece goes to the platform's Escrever, cut after a line
 * break or at a UTF-8 character boundary. Escrever loops until the piece is written; if the system
 * call fails or writes nothing, the rest of the piece is dropped.
 */
#include "platform/Console.h"

#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <windows.h>

#include <cstdio>

#include "platform/TextoSistema.h"
#else
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// A UTF-8 continuation byte has the bit pattern 10xxxxxx: 0xA3 & 0xC0 gives 0x80, while an ASCII
// byte or a lead byte such as 0xC3 gives something else.
bool Continuacao(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length of the start of `texto` that ends at a character boundary: an incomplete UTF-8 sequence at its
// end is left out.
std::size_t SemSequenciaCortada(std::string_view texto) {
    // Example: text ending in a lead byte 0xC3 alone stops the loop at once, tamanho is 2, only 1
    // byte is there, so the result drops that byte. Text ending in a lead byte 0xE2 and two
    // continuation bytes gives tamanho 3 with 3 bytes present, so the whole text is kept.
    std::size_t inicio = texto.size();
    // Back over up to three continuation bytes to the byte that starts the last sequence.
    while (inicio > 0 && texto.size() - inicio < 3 && Continuacao(texto[inicio - 1])) --inicio;
    // Reached on empty text, or on text of at most three bytes that are all continuation bytes:
    // there is no lead byte to cut before, so nothing is left out.
    if (inicio == 0) return texto.size();
    const auto primeiro = static_cast<unsigned char>(texto[inicio - 1]);
    // A byte below 0xC0 here (ASCII, or the byte before three continuation bytes) counts as a
    // sequence of 1, so nothing is cut.
    const std::size_t tamanho = primeiro >= 0xF0 ? 4 : primeiro >= 0xE0 ? 3 : primeiro >= 0xC0 ? 2 : 1;
    return texto.size() - (inicio - 1) < tamanho ? inicio - 1 : texto.size();
}

#ifdef _WIN32

// GetConsoleMode succeeds only on a console. The console gets UTF-16 through WriteConsoleW, so
// what it shows does not depend on its code page.
void Escrever(DWORD qual, std::string_view texto) {
    HANDLE destino = GetStdHandle(qual);
    if (destino == nullptr || destino == INVALID_HANDLE_VALUE || texto.empty()) return;
    DWORD modo = 0;
    if (GetConsoleMode(destino, &modo)) {
        const std::wstring largo = Largo(texto);
        // WriteConsoleW may take fewer characters than offered, so the loop resumes at `feito`. A
        // call that fails or writes none ends it instead of spinning.
        for (std::size_t feito = 0; feito < largo.size();) {
            DWORD escritos = 0;
            if (!WriteConsoleW(destino, largo.data() + feito, static_cast<DWORD>(largo.size() - feito),
                               &escritos, nullptr) ||
                escritos == 0)
                return;
            feito += escritos;
        }
        return;
    }
    // Files and pipes get the UTF-8 bytes unchanged.
    for (std::size_t feito = 0; feito < texto.size();) {
        DWORD escritos = 0;
        if (!WriteFile(destino, texto.data() + feito, static_cast<DWORD>(texto.size() - feito), &escritos,
                       nullptr) ||
            escritos == 0)
            return;
        feito += escritos;
    }
}

#else

void Escrever(int descritor, std::string_view texto) {
    for (std::size_t feito = 0; feito < texto.size();) {
        // write(2) may write part of the piece or be interrupted. EINTR retries the same offset;
        // any other failure or a zero count drops the rest.
        const ssize_t escritos = write(descritor, texto.data() + feito, texto.size() - feito);
        if (escritos < 0 && errno == EINTR) continue;
        if (escritos <= 0) return;
        feito += static_cast<std::size_t>(escritos);
    }
}

#endif

// A stream and its buffer, flushed when the process ends.
struct Saida {
    // buffer is declared before fluxo, so it is built first and the stream's pointer to it is
    // valid. At destruction, flush runs, then fluxo goes, then buffer, whose destructor hands on
    // any text still held.
    explicit Saida(TSaidaInteira::Escrita escrever) : buffer(std::move(escrever)), fluxo(&buffer) {}
    ~Saida() { fluxo.flush(); }
    TSaidaInteira buffer;
    std::ostream fluxo;
};

}  // namespace

bool PrepararConsole() {
#ifdef _WIN32
    // The programs print through SaidaPadrao and SaidaErro; anything else writing through the C runtime still
    // keeps its line ends.
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    HANDLE erros = GetStdHandle(STD_ERROR_HANDLE);
    DWORD modo = 0;
    // false when standard error is no console (redirected to a file or pipe, or absent).
    if (erros == INVALID_HANDLE_VALUE || erros == nullptr || !GetConsoleMode(erros, &modo)) return false;
    // The flags are ORed into the current mode, so the console's other settings stay.
    return SetConsoleMode(erros, modo | ENABLE_PROCESSED_OUTPUT | ENABLE_VIRTUAL_TERMINAL_PROCESSING) != 0;
#else
    return isatty(STDERR_FILENO) != 0;
#endif
}

TSaidaInteira::TSaidaInteira(Escrita escrever, std::size_t limite)
    : escrever_(std::move(escrever)), limite_(limite > 0 ? limite : 1) {}

TSaidaInteira::~TSaidaInteira() { Entregar(pendente_.size()); }

TSaidaInteira::int_type TSaidaInteira::overflow(int_type c) {
    // An eof from a flush request adds nothing; not_eof reports success.
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    pendente_ += traits_type::to_char_type(c);
    Conferir();
    return c;
}

std::streamsize TSaidaInteira::xsputn(const char* s, std::streamsize n) {
    pendente_.append(s, static_cast<std::size_t>(n));
    Conferir();
    return n;
}

// Called by flush and through the tie from SaidaErro: hands on everything held, even without a
// line end.
int TSaidaInteira::sync() {
    Entregar(pendente_.size());
    return 0;
}

void TSaidaInteira::Conferir() {
    // Example with limite 16 and pendente "abc\n" followed by 18 letters: the first window ends
    // its line at index 3, so "abc\n" goes; 18 bytes remain, more than 16; the next window has no
    // break and is all ASCII, so 16 bytes go; the last 2 wait.
    while (pendente_.size() > limite_) {
        const std::string_view ate(pendente_.data(), limite_);
        const std::size_t quebra = ate.rfind('\n');
        std::size_t corte = quebra != std::string_view::npos ? quebra + 1 : SemSequenciaCortada(ate);
        // A limit shorter than the first character: that character whole.
        if (corte == 0)
            for (corte = limite_; corte < pendente_.size() && Continuacao(pendente_[corte]);) ++corte;
        Entregar(corte);
    }
    // After the loop at most limite_ bytes remain. A trailing line break hands them all on;
    // otherwise they wait for more text, a flush or the buffer's end.
    if (!pendente_.empty() && pendente_.back() == '\n') Entregar(pendente_.size());
}

void TSaidaInteira::Entregar(std::size_t tamanho) {
    if (tamanho == 0) return;
    // The piece is taken off the front before escrever_ runs.
    const std::string parte = pendente_.substr(0, tamanho);
    pendente_.erase(0, tamanho);
    escrever_(parte);
}

std::ostream& SaidaPadrao() {
#ifdef _WIN32
    static Saida saida([](std::string_view texto) { Escrever(STD_OUTPUT_HANDLE, texto); });
#else
    static Saida saida([](std::string_view texto) { Escrever(STDOUT_FILENO, texto); });
#endif
    return saida.fluxo;
}

std::ostream& SaidaErro() {
    std::ostream& antes = SaidaPadrao();  // made first, so it is destroyed after this one
#ifdef _WIN32
    static Saida saida([](std::string_view texto) { Escrever(STD_ERROR_HANDLE, texto); });
#else
    static Saida saida([](std::string_view texto) { Escrever(STDERR_FILENO, texto); });
#endif
    // Before each write on the error stream, the tied output stream is flushed, so its partial
    // line reaches the system first.
    saida.fluxo.tie(&antes);
    return saida.fluxo;
}
