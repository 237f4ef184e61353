/*
 * Finds the folder that holds the running executable. On Windows it asks for the module's file
 * name with a buffer that grows until the name fits; elsewhere it follows the /proc/self/exe link.
 */
#include "platform/PastaPrograma.h"

#include <string>
#include <system_error>

#include "platform/Excecoes.h"

#ifdef _WIN32
#include <windows.h>
#endif

std::filesystem::path PastaDoExecutavel() {
#ifdef _WIN32
    std::wstring caminho(MAX_PATH, L'\0');
    for (;;) {
        const DWORD tamanho = GetModuleFileNameW(nullptr, caminho.data(), static_cast<DWORD>(caminho.size()));
        if (tamanho == 0) throw EInOutError("Não foi possível obter o caminho do programa.");
        // A result equal to the buffer size means the name may have been cut, so the buffer
        // doubles and the call repeats: 260, then 520, then 1040.
        if (tamanho < caminho.size()) {
            caminho.resize(tamanho);
            break;
        }
        caminho.resize(caminho.size() * 2);
    }
    return std::filesystem::path(caminho).parent_path();
#else
    std::error_code erro;
    // The error_code form turns a failure into EInOutError carrying the system's reason.
    const auto executavel = std::filesystem::read_symlink("/proc/self/exe", erro);
    if (erro) throw EInOutError("Não foi possível obter o caminho do programa: " + erro.message());
    return executavel.parent_path();
#endif
}
