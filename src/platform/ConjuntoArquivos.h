// TConjuntoArquivos: several files written so that they appear together or not at all, and files of earlier
// sets that go away with them. Each file is written under a temporary name beside its target (hidden: "." +
// its name + "." + the process id + a unique ending + ".tmp") and flushed to the disk; only when all are
// complete are they renamed over their targets, then the files to remove are removed, and then the folders
// are flushed. A failure (or the object's end) before the renames removes every temporary and leaves the
// previous files untouched, those to remove included.
//
// Several steps cannot be one. Before the first one, the set writes and flushes a publication list beside its
// files (see NomeListaPublicacao and ConteudoListaPublicacao in RecuperacaoArquivos.h: each temporary and its
// target, then each target to remove); once the list is on the disk the set is committed: a failure or a kill
// between two steps leaves the list and the temporaries not yet renamed, and the next run's
// RemoverTemporariosAbandonados, given the set's prefix, finishes those steps first, so the folder holds the
// whole new set. Until then (from the kill to the next run) the first files of the set are new and the others
// as they were; a file to remove is never gone while a file of the set is not yet in place.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Sha256.h"
#include "platform/SistemaArquivos.h"

class TConjuntoArquivos {
public:
    // `prefixo` starts the name of the set's publication list. The sweep given the same prefix finishes an
    // interrupted set whose targets' names start with it (see RemoverTemporariosAbandonados).
    explicit TConjuntoArquivos(std::string prefixo, ISistemaArquivos& sistema = SistemaArquivosReal());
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
    // Removes the file `destino`, when there is one, together with the set: Confirmar removes it after it
    // has put every file in place (see the header). `destino` is not a file of the set; a folder there stays.
    void Apagar(const std::string& destino);
    // Puts every file of the set in place, in the order they were started, removes the files given to Apagar,
    // then flushes their folders. A failure here removes the temporaries not yet renamed and raises.
    void Confirmar();
    // Whether Confirmar removed `destino` (given to Apagar, it was a file).
    bool Apagado(const std::string& destino) const;

    // What was written for `destino` (the last file of the set with that target): its size and the SHA-256 of
    // its bytes, taken as they were written. Known once the file is finished (Terminar, the next Iniciar or
    // Confirmar); raises EInOutError before that or for a target not in the set.
    struct TResumo {
        std::int64_t Bytes = 0;
        std::string Sha256;  // 64 lowercase hex digits
    };
    TResumo Resumo(const std::string& destino) const;

    // Errors name the target: EInOutError "Não foi possível gravar o arquivo '<destino>': <reason>" ("remover"
    // for a file given to Apagar).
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
    // Raises EInOutError naming `destino` (in its text and as its Arquivo), what could not be done to it
    // ("gravar", "remover") and the cause.
    [[noreturn]] static void Falhar(const std::string& destino, std::string_view causa,
                                    std::string_view acao = "gravar");

    std::string prefixo_;
    ISistemaArquivos& sistema_;
    std::vector<Item> itens_;
    std::vector<std::string> apagar_;    // given to Apagar, for the next Confirmar
    std::vector<std::string> apagados_;  // removed by Confirmar
    ISistemaArquivos::Arquivo aberto_ = -1;
    std::string pendente_;  // written by Escrever, not yet passed to the open file
    std::size_t confirmados_ = 0;
    bool publicado_ = false;  // the publication list is on the disk: the temporaries now belong to it
};
