/*
 * Builds a set of files, each written into its own temporary through ISistemaArquivos while a
 * SHA-256 and a byte count are kept for it. Confirmar then renames them onto their destinations
 * and removes the files marked with Apagar. Calls go Iniciar, Escrever as often as needed, and
 * then Terminar, or the next Iniciar, or Confirmar. Resumo only answers for a finished file. With
 * more than one step, a list of the steps is synced to disk before any rename. Once that list
 * exists, the destructor leaves the unconfirmed temporaries in place.
 */
#include "platform/ConjuntoArquivos.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>

#include "platform/Excecoes.h"
#include "platform/RecuperacaoArquivos.h"
#include "platform/TextoSistema.h"

namespace {

// How much TConjuntoArquivos::Escrever gathers before writing it to the file.
constexpr std::size_t kTamanhoPendente = 1 << 20;

// A bare name has an empty parent, so "a.txt" gives ".".
std::string PastaDe(const std::string& destino) {
    const std::filesystem::path pasta = CaminhoDeTexto(destino).parent_path();
    return pasta.empty() ? "." : TextoDeCaminho(pasta);
}

// Adds the folder of `destino` to `pastas`, once.
void AcrescentarPasta(std::vector<std::string>& pastas, const std::string& destino) {
    const std::string pasta = PastaDe(destino);
    if (std::find(pastas.begin(), pastas.end(), pasta) == pastas.end()) pastas.push_back(pasta);
}

}  // namespace

TConjuntoArquivos::TConjuntoArquivos(std::string prefixo, ISistemaArquivos& sistema)
    : prefixo_(std::move(prefixo)), sistema_(sistema) {}

TConjuntoArquivos::~TConjuntoArquivos() {
    Fechar();
    if (publicado_) return;  // what is left belongs to the publication list, for the next run to finish
    // Items before confirmados_ were already renamed. Each later item has a temporary file,
    // because an item is only added after Criar succeeds.
    for (std::size_t i = confirmados_; i < itens_.size(); ++i) sistema_.Remover(itens_[i].temporario);
}

void TConjuntoArquivos::Fechar() noexcept {
    pendente_.clear();
    if (aberto_ == -1) return;
    sistema_.Fechar(aberto_);
    aberto_ = -1;
}

void TConjuntoArquivos::Descarregar() {
    if (pendente_.empty()) return;
    try {
        sistema_.Escrever(aberto_, pendente_);
    } catch (...) {
        // pendente_ is emptied whether or not the write succeeds.
        pendente_.clear();  // the file is incomplete either way: the set has failed
        throw;
    }
    pendente_.clear();
}

void TConjuntoArquivos::Falhar(const std::string& destino, std::string_view causa, std::string_view acao) {
    EInOutError falha("Não foi possível " + std::string(acao) + " o arquivo '" + destino + "': " +
                      std::string(causa));
    falha.DefinirArquivo(destino);
    throw falha;
}

void TConjuntoArquivos::Iniciar(const std::string& destino) {
    // Starting a new file finishes the open one first: its pending bytes are written and synced
    // and its hash is completed.
    if (aberto_ != -1) Terminar();
    const std::string temporario = NomeTemporario(destino);
    auto sha = std::make_unique<TSha256>();
    try {
        aberto_ = sistema_.Criar(temporario);
    } catch (const std::exception& erro) {
        Falhar(destino, erro.what());
    }
    itens_.push_back({destino, temporario, std::move(sha), {}, false});
}

void TConjuntoArquivos::Escrever(std::string_view dados) {
    try {
        // A piece of 1 MiB or more skips the buffer, but only after the pending bytes are written,
        // which keeps the order. For example, 300 KiB pending plus 900 KiB arriving is more than 1
        // MiB, so the 300 KiB are written and the 900 KiB are buffered.
        if (dados.size() >= kTamanhoPendente) {
            Descarregar();
            sistema_.Escrever(aberto_, dados);
        } else {
            if (pendente_.size() + dados.size() > kTamanhoPendente) Descarregar();
            if (pendente_.capacity() < kTamanhoPendente) pendente_.reserve(kTamanhoPendente);
            pendente_.append(dados);
        }
        // Hash and count are updated only once the bytes are written or buffered. This needs an
        // earlier Iniciar, because itens_.back() is used.
        itens_.back().sha->Acrescentar(dados);
        itens_.back().resumo.Bytes += static_cast<std::int64_t>(dados.size());
    } catch (const std::exception& erro) {
        Falhar(itens_.back().destino, erro.what());
    }
}

void TConjuntoArquivos::Terminar() {
    if (aberto_ == -1) return;
    try {
        Descarregar();
        sistema_.Sincronizar(aberto_);
    } catch (const std::exception& erro) {
        // The failed item stays unfinished, so Resumo never returns it.
        Fechar();
        Falhar(itens_.back().destino, erro.what());
    }
    Fechar();
    Item& item = itens_.back();
    item.resumo.Sha256 = item.sha->Hex();
    item.sha.reset();
    item.terminado = true;
}

TConjuntoArquivos::TResumo TConjuntoArquivos::Resumo(const std::string& destino) const {
    // The search runs from the end, so a destination started twice gives its latest finished file.
    for (auto item = itens_.rbegin(); item != itens_.rend(); ++item)
        if (item->destino == destino && item->terminado) return item->resumo;
    // Falhar always throws, so no value is returned here.
    Falhar(destino, "arquivo não concluído neste conjunto");
}

// Only recorded: nothing is removed until Confirmar, and then only when the destination is a
// regular file.
void TConjuntoArquivos::Apagar(const std::string& destino) { apagar_.push_back(destino); }

bool TConjuntoArquivos::Apagado(const std::string& destino) const {
    return std::find(apagados_.begin(), apagados_.end(), destino) != apagados_.end();
}

void TConjuntoArquivos::Confirmar() {
    Terminar();
    // A target that a file cannot replace fails the set before anything is renamed.
    for (std::size_t i = confirmados_; i < itens_.size(); ++i) {
        std::error_code erro;
        // The error_code form gives false for a missing path instead of throwing.
        if (std::filesystem::is_directory(CaminhoDeTexto(itens_[i].destino), erro))
            Falhar(itens_[i].destino, std::make_error_code(std::errc::is_a_directory).message());
    }
    // Only a file that is there needs a step.
    std::vector<std::string> apagar;
    // std::exchange empties apagar_, so a later Confirmar does not repeat these removals.
    for (const std::string& destino : std::exchange(apagar_, {}))
        if (sistema_.ArquivoRegular(destino)) apagar.push_back(destino);
    // More than one step: the list of the steps goes to the disk first (see the header).
    std::string lista;
    // Two new files and one removal make 3 steps, so a list is written. A single rename or removal
    // is done without one.
    if (itens_.size() - confirmados_ + apagar.size() > 1) {
        // The list is named after the first pending file, or after the first removal when no file
        // is pending.
        lista = NomeListaPublicacao(confirmados_ < itens_.size() ? itens_[confirmados_].destino : apagar[0],
                                    prefixo_);
        std::vector<std::pair<std::string, std::string>> pares;
        for (std::size_t i = confirmados_; i < itens_.size(); ++i)
            pares.emplace_back(itens_[i].temporario, itens_[i].destino);
        // An empty temporary marks a removal in the list.
        for (const std::string& destino : apagar) pares.emplace_back("", destino);
        const std::string conteudo = ConteudoListaPublicacao(pares);
        ISistemaArquivos::Arquivo arquivo = -1;
        try {
            arquivo = sistema_.Criar(lista);
            sistema_.Escrever(arquivo, conteudo);
            sistema_.Sincronizar(arquivo);
            sistema_.Fechar(arquivo);
            arquivo = -1;
            // The folder is synced so the list's entry is on disk before any rename.
            sistema_.SincronizarPasta(PastaDe(lista));
        } catch (const std::exception& erro) {
            if (arquivo != -1) sistema_.Fechar(arquivo);
            sistema_.Remover(lista);
            // No rename has happened yet and publicado_ is still false, so the destructor removes
            // the temporaries.
            throw EInOutError("Não foi possível gravar na pasta '" + PastaDe(lista) + "': " + erro.what());
        }
        // From here the destructor leaves the temporaries that are not yet confirmed for the list.
        publicado_ = true;
    }
    std::vector<std::string> pastas;
    // confirmados_ advances with each rename, so after a failure part way through, the renamed
    // files are not removed by the destructor.
    for (; confirmados_ < itens_.size(); ++confirmados_) {
        const Item& item = itens_[confirmados_];
        try {
            sistema_.Renomear(item.temporario, item.destino);
        } catch (const std::exception& erro) {
            Falhar(item.destino, erro.what());
        }
        AcrescentarPasta(pastas, item.destino);
    }
    for (const std::string& destino : apagar) {
        try {
            RetirarArquivo(sistema_, destino);
        } catch (const std::exception& erro) {
            Falhar(destino, erro.what(), "remover");
        }
        // Recorded only after a removal succeeds; this is what Apagado reports.
        apagados_.push_back(destino);
        AcrescentarPasta(pastas, destino);
    }
    // Each folder is synced once, after all renames and removals in it.
    for (const std::string& pasta : pastas) {
        try {
            sistema_.SincronizarPasta(pasta);
        } catch (const std::exception& erro) {
            if (!lista.empty()) sistema_.Remover(lista);
            throw EInOutError("Não foi possível gravar na pasta '" + pasta + "': " + erro.what());
        }
    }
    // The list goes only after every rename, removal and folder sync has succeeded.
    if (!lista.empty()) sistema_.Remover(lista);
}
