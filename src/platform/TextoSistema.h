// Text at the edge of the operating system. Inside the programs text is UTF-8 (messages, paths, arguments);
// on Windows every system call takes and gives wide (UTF-16) text, converted here and nowhere else. The
// settings and connection files are written Windows-1252 on Windows (what the older system wrote there) and
// UTF-8 on Linux, and read by what their bytes are: a UTF-8 file is read as UTF-8 whether or not it starts
// with a byte-order mark (editors such as Notepad save it without one), anything else as Windows-1252.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A path from UTF-8 text, and back. On Linux the bytes pass unchanged.
std::filesystem::path CaminhoDeTexto(std::string_view texto);
std::string TextoDeCaminho(const std::filesystem::path& caminho);

// The value of an environment variable as UTF-8; nothing when it is not set.
std::optional<std::string> VariavelAmbiente(const char* nome);
// Sets (or, with nothing, removes) an environment variable of the process.
void DefinirVariavelAmbiente(const char* nome, const std::optional<std::string>& valor);

// The program's arguments after its own name, as UTF-8. Windows reads them from the wide command line (argv
// holds them in the ANSI code page, where a character outside it is lost); Linux takes argv as it is.
std::vector<std::string> ArgumentosDoPrograma(int argc, char** argv);

// The content of a settings or connection file as UTF-8 text, the same on both systems: after a leading UTF-8
// byte-order mark (dropped; `comMarca` tells whether there was one) the bytes as they are; without a mark the
// bytes as they are when they are well-formed UTF-8 (plain ASCII included), else the whole content read as
// Windows-1252. A Windows-1252 file whose accented letters happen to form UTF-8 sequences ("Ã§") reads as
// UTF-8 ("ç"); real text almost never does.
std::string TextoDeArquivoConfiguracao(std::string_view bytes, bool* comMarca = nullptr);
// The bytes to write for `texto` (UTF-8), which TextoDeArquivoConfiguracao reads back as `texto`: with
// `comMarca` the mark and UTF-8. Otherwise Windows writes Windows-1252 and Linux UTF-8, each without a mark,
// unless those bytes would read back as another text (a character Windows-1252 lacks, Windows-1252 bytes that
// form UTF-8, a text that is not well-formed UTF-8): then the mark and the text's own bytes.
std::string BytesDeArquivoConfiguracao(std::string_view texto, bool comMarca);

#ifdef _WIN32
// UTF-8 to UTF-16 and back with the system's converters; malformed input becomes U+FFFD.
std::wstring Largo(std::string_view texto);
std::string Utf8(std::wstring_view texto);
// The system's text for an error code (GetLastError), in UTF-8 without the final line break.
std::string MensagemDoSistema(unsigned long codigo);
#endif
