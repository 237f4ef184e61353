// TConjuntoArquivos: several files written so that they appear together or not at all. Each file is written
// under a temporary name beside its target (hidden: "." + its name + "." + the process id + a unique ending +
// ".tmp") and flushed to the disk; only when all are complete are they renamed over their targets, and then
// the folders are flushed. A failure (or the object's end) before the renames removes every temporary and
// leaves the previous files untouched.
//
// Several renames cannot be one step. Before the first one, the set writes and flushes a publication list
// beside its files (".QLT_PUBLICACAO." + process id + a unique ending + ".lst": each temporary and its
// target); once the list is on the disk the set is committed: a failure or a kill between two renames leaves
// the list and the temporaries not yet renamed, and the next run's RemoverTemporariosAbandonados finishes
// those renames first, so the folder holds the whole new set. Until then (from the kill to the next run) the
// first files of the set are new and the others as they were.
#pragma once

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sha256.h"

// The file operations under the writer, behind an interface so that tests can make the n-th one fail (as a
// full disk, a removed folder or a lost rename would). Each raises EInOutError with the system's reason.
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
    virtual void Remover(const std::string& nome) noexcept = 0;
    // Flushes the folder's entries (the renames) to the disk.
    virtual void SincronizarPasta(const std::string& pasta) = 0;
};

ISistemaArquivos& SistemaArquivosReal();

class TConjuntoArquivos {
public:
    explicit TConjuntoArquivos(ISistemaArquivos& sistema = SistemaArquivosReal());
    // Removes every temporary of the set that was not put in place.
    ~TConjuntoArquivos();
    TConjuntoArquivos(const TConjuntoArquivos&) = delete;
    TConjuntoArquivos& operator=(const TConjuntoArquivos&) = delete;

    // Starts the next file of the set, to be put in place as `destino` (ends the one before, if open).
    void Iniciar(const std::string& destino);
    // Appends to the file started last. Small pieces gather in memory and go to the file about a megabyte at
    // a time; a piece of that size or more goes straight to the file (after what was gathered before it).
    void Escrever(std::string_view dados);
    // Flushes and closes the file started last.
    void Terminar();
    // Puts every file of the set in place, in the order they were started, then flushes their folders. A
    // failure here removes the temporaries not yet renamed and raises.
    void Confirmar();

    // What was written for `destino` (the last file of the set with that target): its size and the SHA-256 of
    // its bytes, taken as they were written. Known once the file is finished (Terminar, the next Iniciar or
    // Confirmar); raises EInOutError before that or for a target not in the set.
    struct TResumo {
        std::int64_t Bytes = 0;
        std::string Sha256;  // 64 lowercase hex digits
    };
    TResumo Resumo(const std::string& destino) const;

    // Errors name the target: EInOutError "Não foi possível gravar o arquivo '<destino>': <reason>".
private:
    struct Item {
        std::string destino;
        std::string temporario;
        std::unique_ptr<TSha256> sha;  // while the file is being written
        TResumo resumo;
        bool terminado = false;
    };
    void Fechar() noexcept;
    void Descarregar();  // writes what Escrever gathered to the open file
    [[noreturn]] void Falhar(const std::string& destino, const std::exception& erro);

    ISistemaArquivos& sistema_;
    std::vector<Item> itens_;
    ISistemaArquivos::Arquivo aberto_ = -1;
    std::string pendente_;  // written by Escrever, not yet passed to the open file
    std::size_t confirmados_ = 0;
    bool publicado_ = false;  // the publication list is on the disk: the temporaries now belong to it
};

// First finishes in `pasta` the publications that a failure or a kill interrupted (a publication list of a
// process that is gone, or of this one: every temporary it names that still exists is renamed over its target,
// the folder flushed, the list removed). Then removes the temporaries of export files ("QLT_" names) of runs
// that ended without putting them in place: those whose process is gone (its id is in the name) and those
// older than a day, except those that a publication list still on the disk names (a rename of it failed, or
// its process is alive): they wait for a later run to put them in place. Returns how many were removed; a
// folder that cannot be listed removes nothing.
int RemoverTemporariosAbandonados(const std::filesystem::path& pasta);
