// Internal to the connection files' search and the alias registry: a file that cannot be read raises
// EInOutError naming it and the system's reason, where a stream would read it as empty.
#pragma once

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"

[[noreturn]] inline void FalharLeitura(const std::filesystem::path& arquivo, int erro) {
    throw EInOutError("Não foi possível ler o arquivo '" + TextoDeCaminho(arquivo) +
                      "': " + std::generic_category().message(erro));
}

// Raises EInOutError naming the file and the system's reason unless `arquivo` can be opened for reading.
inline void ExigirLegivel(const std::filesystem::path& arquivo) {
    std::error_code erro;
    if (std::filesystem::is_directory(arquivo, erro)) FalharLeitura(arquivo, EISDIR);
    errno = 0;
    if (!std::ifstream(arquivo, std::ios::binary)) FalharLeitura(arquivo, errno != 0 ? errno : EIO);
}
