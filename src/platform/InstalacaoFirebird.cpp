/*
 * Looks up the default instance folder of an installed Firebird server in the Windows registry and
 * returns it without trailing separators; other platforms always get nothing.
 */
#include "platform/InstalacaoFirebird.h"

#ifdef _WIN32
#include <windows.h>

#include <string>
#endif

std::optional<std::filesystem::path> PastaFirebirdInstalada() {
#ifdef _WIN32
    wchar_t pasta[MAX_PATH * 2] = {};
    // Size in bytes, as RegGetValueW expects; any failure, a value too long included, gives
    // nothing.
    DWORD tamanho = sizeof pasta;
    const LSTATUS r = RegGetValueW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Firebird Project\\Firebird Server\\Instances",
                                   L"DefaultInstance", RRF_RT_REG_SZ, nullptr, pasta, &tamanho);
    if (r != ERROR_SUCCESS) return std::nullopt;
    std::wstring texto(pasta);
    while (!texto.empty() && (texto.back() == L'\\' || texto.back() == L'/')) texto.pop_back();
    if (texto.empty()) return std::nullopt;
    return std::filesystem::path(texto);
#else
    return std::nullopt;
#endif
}
