#include "platform/TextoSistema.h"

#include <cstdlib>

#include "platform/Texto.h"

#ifdef _WIN32
#include <windows.h>
#include <shellapi.h>
#endif

namespace {

constexpr std::string_view kMarcaUtf8 = "\xEF\xBB\xBF";

}  // namespace

#ifdef _WIN32

std::wstring Largo(std::string_view texto) {
    if (texto.empty()) return {};
    const int tamanho = MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0);
    std::wstring largo(static_cast<size_t>(tamanho), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), largo.data(), tamanho);
    return largo;
}

std::string Utf8(std::wstring_view texto) {
    if (texto.empty()) return {};
    const int tamanho = WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), nullptr, 0,
                                            nullptr, nullptr);
    std::string estreito(static_cast<size_t>(tamanho), '\0');
    WideCharToMultiByte(CP_UTF8, 0, texto.data(), static_cast<int>(texto.size()), estreito.data(), tamanho,
                        nullptr, nullptr);
    return estreito;
}

std::string MensagemDoSistema(unsigned long codigo) {
    wchar_t* texto = nullptr;
    const DWORD tamanho = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        codigo, 0, reinterpret_cast<wchar_t*>(&texto), 0, nullptr);
    std::string mensagem = tamanho > 0 ? TrimRight(Utf8(std::wstring_view(texto, tamanho)))
                                       : "erro " + std::to_string(codigo);
    LocalFree(texto);
    return mensagem;
}

std::filesystem::path CaminhoDeTexto(std::string_view texto) { return std::filesystem::path(Largo(texto)); }

std::string TextoDeCaminho(const std::filesystem::path& caminho) { return Utf8(caminho.native()); }

std::optional<std::string> VariavelAmbiente(const char* nome) {
    const std::wstring largo = Largo(nome);
    const DWORD tamanho = GetEnvironmentVariableW(largo.c_str(), nullptr, 0);
    if (tamanho == 0) {
        if (GetLastError() == ERROR_ENVVAR_NOT_FOUND) return std::nullopt;
        return std::string();
    }
    std::wstring valor(tamanho, L'\0');
    const DWORD lidos = GetEnvironmentVariableW(largo.c_str(), valor.data(), tamanho);
    valor.resize(lidos);
    return Utf8(valor);
}

void DefinirVariavelAmbiente(const char* nome, const std::optional<std::string>& valor) {
    // Both the process's block (read by GetEnvironmentVariableW and inherited by children) and the C
    // runtime's copy (read by getenv in code not written here).
    const std::wstring largo = Largo(nome);
    SetEnvironmentVariableW(largo.c_str(), valor ? Largo(*valor).c_str() : nullptr);
    _wputenv_s(largo.c_str(), valor ? Largo(*valor).c_str() : L"");
}

std::vector<std::string> ArgumentosDoPrograma(int, char**) {
    int quantos = 0;
    wchar_t** largos = CommandLineToArgvW(GetCommandLineW(), &quantos);
    std::vector<std::string> argumentos;
    for (int i = 1; largos != nullptr && i < quantos; ++i) argumentos.push_back(Utf8(largos[i]));
    LocalFree(largos);
    return argumentos;
}

#else

std::filesystem::path CaminhoDeTexto(std::string_view texto) { return std::filesystem::path(texto); }

std::string TextoDeCaminho(const std::filesystem::path& caminho) { return caminho.string(); }

std::optional<std::string> VariavelAmbiente(const char* nome) {
    const char* valor = std::getenv(nome);
    if (valor == nullptr) return std::nullopt;
    return std::string(valor);
}

void DefinirVariavelAmbiente(const char* nome, const std::optional<std::string>& valor) {
    if (valor) {
        setenv(nome, valor->c_str(), 1);
    } else {
        unsetenv(nome);
    }
}

std::vector<std::string> ArgumentosDoPrograma(int argc, char** argv) {
    return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

#endif

std::string TextoDeArquivoConfiguracao(std::string_view bytes, bool* comMarca) {
    const bool marca = bytes.starts_with(kMarcaUtf8);
    if (comMarca != nullptr) *comMarca = marca;
    if (marca) return std::string(bytes.substr(kMarcaUtf8.size()));
    // Windows-1252 text with accents is almost never well-formed UTF-8 (an accented letter would have to be
    // followed by one to three of the symbols 0x80-0xBF), so the bytes tell which of the two a file is.
    if (Utf8Valido(bytes)) return std::string(bytes);
    return Win1252ParaUtf8(bytes);
}

std::string BytesDeArquivoConfiguracao(std::string_view texto, bool comMarca) {
    if (!comMarca) {
#ifdef _WIN32
        std::string bytes = Utf8ParaWin1252(texto);
#else
        std::string bytes(texto);
#endif
        // Written without a mark only when reading gives the same text back: not when Windows-1252 lacks a
        // character, when its bytes would pass for UTF-8 ("Ã§" is the bytes of "ç"), or when the text is
        // not well-formed UTF-8 itself.
        if (TextoDeArquivoConfiguracao(bytes) == texto) return bytes;
    }
    return std::string(kMarcaUtf8) + std::string(texto);
}
