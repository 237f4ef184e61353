// The console of the programs: standard output and error, and how a message reaches them.
//
// A console draws what each write call gives it. The C runtime of Windows writes an unbuffered stream
// (standard error, and standard output on a console) a byte or two per call, and a console then shows each
// half of a UTF-8 sequence as an unknown character. So the programs print through TSaidaInteira, which hands
// the system whole lines in one call.
#pragma once

#include <cstddef>
#include <functional>
#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

// Prepares standard output and error for the program's text: on Windows both in binary mode (a line ends as
// the program writes it, "\n" is not turned into CR LF) and the console's virtual-terminal processing on.
// Returns whether standard error is a terminal that shows the progress bar's escape codes: false when it is
// redirected, or on a Windows console that cannot process them.
bool PrepararConsole();

// A stream buffer that keeps what is written until it ends a line, or until the stream is flushed, and then
// hands all of it to `escrever` in one call; what is left goes when the buffer is destroyed. A message
// printed in pieces ("Falha: " << motivo << "\n") is one call. Text that grows past `limite` without ending a
// line is handed on up to its last line break, or else up to its last whole UTF-8 sequence, so no call splits
// one. Abstract over the call so that tests can record them.
class TSaidaInteira : public std::streambuf {
public:
    using Escrita = std::function<void(std::string_view)>;
    static constexpr std::size_t kLimite = 16 * 1024;

    explicit TSaidaInteira(Escrita escrever, std::size_t limite = kLimite);
    ~TSaidaInteira() override;
    TSaidaInteira(const TSaidaInteira&) = delete;
    TSaidaInteira& operator=(const TSaidaInteira&) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* s, std::streamsize n) override;
    int sync() override;

private:
    void Entregar(std::size_t tamanho);
    void Conferir();

    Escrita escrever_;
    std::size_t limite_;
    std::string pendente_;
};

// The process's standard output and standard error, each through a TSaidaInteira; error is tied to output
// (what the program printed on output comes first). On Windows a console gets each piece as UTF-16 in one
// WriteConsoleW call, whatever its code page; a file or a pipe gets the UTF-8 bytes in one WriteFile. On
// Linux one write(2). Nothing is written when the stream has no handle.
std::ostream& SaidaPadrao();
std::ostream& SaidaErro();
