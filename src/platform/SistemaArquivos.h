// The file operations under the file set's writer and under the recovery of interrupted sets, behind an
// interface so that tests can make the n-th one fail (as a full disk, a removed folder or a lost rename
// would). Names are UTF-8 text (see TextoSistema.h). Each operation that can fail raises EInOutError with the
// system's reason; those marked noexcept report a failure in what they return.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ISistemaArquivos {
public:
    using Arquivo = intptr_t;
    virtual ~ISistemaArquivos() = default;
    // Creates `nome`, which must not exist, for writing.
    virtual Arquivo Criar(const std::string& nome) = 0;
    virtual void Escrever(Arquivo arquivo, std::string_view dados) = 0;
    // Flushes what was written to the disk.
    virtual void Sincronizar(Arquivo arquivo) = 0;
    virtual void Fechar(Arquivo arquivo) noexcept = 0;
    // Renames `de` over `para`, replacing it.
    virtual void Renomear(const std::string& de, const std::string& para) = 0;
    // Removes the file `nome`; false when there was none or it could not be removed.
    virtual bool Remover(const std::string& nome) noexcept = 0;
    // Flushes the folder's entries (the renames) to the disk.
    virtual void SincronizarPasta(const std::string& pasta) = 0;

    // The names of the entries of `pasta` (not of the folders below it), in no particular order.
    virtual std::vector<std::string> Listar(const std::string& pasta) = 0;
    // The whole content of the file `nome`, as bytes.
    virtual std::string Ler(const std::string& nome) = 0;
    // Whether `nome` is a regular file; false when that cannot be told.
    virtual bool ArquivoRegular(const std::string& nome) noexcept = 0;
    // When `nome` was last written; nothing when that cannot be told.
    virtual std::optional<std::filesystem::file_time_type> Modificado(const std::string& nome) noexcept = 0;
};

ISistemaArquivos& SistemaArquivosReal();
