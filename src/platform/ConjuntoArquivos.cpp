#include "platform/ConjuntoArquivos.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <system_error>
#include <utility>

#include "platform/ArquivoAtomico.h"
#include "platform/Excecoes.h"
#include "platform/Processo.h"
#include "platform/TextoSistema.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

#ifdef _WIN32

[[noreturn]] void FalharSistema(DWORD codigo) { throw EInOutError(MensagemDoSistema(codigo)); }

bool ProcessoVivo(int id) {
    HANDLE processo = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (processo == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD codigo = 0;
    const bool vivo = GetExitCodeProcess(processo, &codigo) && codigo == STILL_ACTIVE;
    CloseHandle(processo);
    return vivo;
}

class SistemaReal : public ISistemaArquivos {
public:
    Arquivo Criar(const std::string& nome) override {
        HANDLE h = CreateFileW(Largo(nome).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) FalharSistema(GetLastError());
        return reinterpret_cast<Arquivo>(h);
    }
    void Escrever(Arquivo arquivo, std::string_view dados) override {
        while (!dados.empty()) {
            DWORD escritos = 0;
            const DWORD parte = static_cast<DWORD>(std::min<std::size_t>(dados.size(), 1u << 30));
            if (!WriteFile(reinterpret_cast<HANDLE>(arquivo), dados.data(), parte, &escritos, nullptr))
                FalharSistema(GetLastError());
            dados.remove_prefix(escritos);
        }
    }
    void Sincronizar(Arquivo arquivo) override {
        if (!FlushFileBuffers(reinterpret_cast<HANDLE>(arquivo))) FalharSistema(GetLastError());
    }
    void Fechar(Arquivo arquivo) noexcept override { CloseHandle(reinterpret_cast<HANDLE>(arquivo)); }
    // As the single files are replaced: the target keeps its security settings, and a reader holding it is
    // waited for a few seconds.
    void Renomear(const std::string& de, const std::string& para) override {
        if (const DWORD erro = SubstituirArquivo(Largo(de), Largo(para))) FalharSistema(erro);
    }
    void Remover(const std::string& nome) noexcept override { DeleteFileW(Largo(nome).c_str()); }
    // A folder cannot be flushed on Windows: a move is made with MOVEFILE_WRITE_THROUGH, and a replace is
    // journalled by the file system.
    void SincronizarPasta(const std::string&) override {}
};
#else
[[noreturn]] void FalharSistema(int codigo) { throw EInOutError(std::generic_category().message(codigo)); }

bool ProcessoVivo(int id) { return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM; }

class SistemaReal : public ISistemaArquivos {
public:
    Arquivo Criar(const std::string& nome) override {
        const int fd = open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) FalharSistema(errno);
        return fd;
    }
    void Escrever(Arquivo arquivo, std::string_view dados) override {
        while (!dados.empty()) {
            const ssize_t escritos = write(static_cast<int>(arquivo), dados.data(), dados.size());
            if (escritos < 0) {
                if (errno == EINTR) continue;
                FalharSistema(errno);
            }
            dados.remove_prefix(static_cast<std::size_t>(escritos));
        }
    }
    void Sincronizar(Arquivo arquivo) override {
        if (fsync(static_cast<int>(arquivo)) != 0) FalharSistema(errno);
    }
    void Fechar(Arquivo arquivo) noexcept override { close(static_cast<int>(arquivo)); }
    void Renomear(const std::string& de, const std::string& para) override {
        if (rename(de.c_str(), para.c_str()) != 0) FalharSistema(errno);
    }
    void Remover(const std::string& nome) noexcept override { unlink(nome.c_str()); }
    void SincronizarPasta(const std::string& pasta) override {
        const int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) FalharSistema(errno);
        const int resultado = fsync(fd);
        const int erro = errno;
        close(fd);
        if (resultado != 0) FalharSistema(erro);
    }
};
#endif

std::string NomeTemporario(const std::string& destino) {
    static std::atomic<unsigned> contador{0};
    const std::filesystem::path caminho = CaminhoDeTexto(destino);
    const std::string nome = "." + TextoDeCaminho(caminho.filename()) + "." + std::to_string(IdProcesso()) + "-" +
                             std::to_string(contador++) + ".tmp";
    return TextoDeCaminho(caminho.parent_path() / CaminhoDeTexto(nome));
}

// The last item of a whole publication list.
constexpr const char* kFimLista = "FIM";

// The publication list of a set whose targets are in the folder of `destino`.
std::string NomeListaPublicacao(const std::string& destino) {
    static std::atomic<unsigned> contador{0};
    const std::filesystem::path pasta = CaminhoDeTexto(destino).parent_path();
    const std::string nome =
        ".QLT_PUBLICACAO." + std::to_string(IdProcesso()) + "-" + std::to_string(contador++) + ".lst";
    return TextoDeCaminho(pasta / CaminhoDeTexto(nome));
}

// The process id of a temporary's or a list's name (its digits); none for digits that no id can be.
std::optional<int> IdDoNome(const std::string& digitos) {
    int id = 0;
    const auto [fim, erro] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), id);
    if (erro != std::errc() || fim != digitos.data() + digitos.size()) return std::nullopt;
    return id;
}

// How much TConjuntoArquivos::Escrever gathers before writing it to the file.
constexpr std::size_t kTamanhoPendente = 1 << 20;

std::string PastaDe(const std::string& destino) {
    const std::filesystem::path pasta = CaminhoDeTexto(destino).parent_path();
    return pasta.empty() ? "." : TextoDeCaminho(pasta);
}

}  // namespace

ISistemaArquivos& SistemaArquivosReal() {
    static SistemaReal sistema;
    return sistema;
}

TConjuntoArquivos::TConjuntoArquivos(ISistemaArquivos& sistema) : sistema_(sistema) {}

TConjuntoArquivos::~TConjuntoArquivos() {
    Fechar();
    if (publicado_) return;  // what is left belongs to the publication list, for the next run to finish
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
        pendente_.clear();  // the file is incomplete either way: the set has failed
        throw;
    }
    pendente_.clear();
}

void TConjuntoArquivos::Falhar(const std::string& destino, const std::exception& erro) {
    throw EInOutError("Não foi possível gravar o arquivo '" + destino + "': " + erro.what());
}

void TConjuntoArquivos::Iniciar(const std::string& destino) {
    if (aberto_ != -1) Terminar();
    const std::string temporario = NomeTemporario(destino);
    auto sha = std::make_unique<TSha256>();
    try {
        aberto_ = sistema_.Criar(temporario);
    } catch (const std::exception& erro) {
        Falhar(destino, erro);
    }
    itens_.push_back({destino, temporario, std::move(sha), {}, false});
}

void TConjuntoArquivos::Escrever(std::string_view dados) {
    try {
        if (dados.size() >= kTamanhoPendente) {
            Descarregar();
            sistema_.Escrever(aberto_, dados);
        } else {
            if (pendente_.size() + dados.size() > kTamanhoPendente) Descarregar();
            if (pendente_.capacity() < kTamanhoPendente) pendente_.reserve(kTamanhoPendente);
            pendente_.append(dados);
        }
        itens_.back().sha->Acrescentar(dados);
        itens_.back().resumo.Bytes += static_cast<std::int64_t>(dados.size());
    } catch (const std::exception& erro) {
        Falhar(itens_.back().destino, erro);
    }
}

void TConjuntoArquivos::Terminar() {
    if (aberto_ == -1) return;
    try {
        Descarregar();
        sistema_.Sincronizar(aberto_);
    } catch (const std::exception& erro) {
        Fechar();
        Falhar(itens_.back().destino, erro);
    }
    Fechar();
    Item& item = itens_.back();
    item.resumo.Sha256 = item.sha->Hex();
    item.sha.reset();
    item.terminado = true;
}

TConjuntoArquivos::TResumo TConjuntoArquivos::Resumo(const std::string& destino) const {
    for (auto item = itens_.rbegin(); item != itens_.rend(); ++item)
        if (item->destino == destino && item->terminado) return item->resumo;
    throw EInOutError("Não foi possível gravar o arquivo '" + destino +
                      "': arquivo não concluído neste conjunto");
}

void TConjuntoArquivos::Confirmar() {
    Terminar();
    // A target that a file cannot replace fails the set before anything is renamed.
    for (std::size_t i = confirmados_; i < itens_.size(); ++i) {
        std::error_code erro;
        if (std::filesystem::is_directory(CaminhoDeTexto(itens_[i].destino), erro))
            throw EInOutError("Não foi possível gravar o arquivo '" + itens_[i].destino +
                              "': " + std::make_error_code(std::errc::is_a_directory).message());
    }
    // More than one rename: the list of the renames goes to the disk first (see the header).
    std::string lista;
    if (itens_.size() - confirmados_ > 1) {
        lista = NomeListaPublicacao(itens_[confirmados_].destino);
        std::string conteudo;
        for (std::size_t i = confirmados_; i < itens_.size(); ++i)
            conteudo += itens_[i].temporario + '\0' + itens_[i].destino + '\0';
        conteudo += std::string(kFimLista) + '\0';
        ISistemaArquivos::Arquivo arquivo = -1;
        try {
            arquivo = sistema_.Criar(lista);
            sistema_.Escrever(arquivo, conteudo);
            sistema_.Sincronizar(arquivo);
            sistema_.Fechar(arquivo);
            arquivo = -1;
            sistema_.SincronizarPasta(PastaDe(lista));
        } catch (const std::exception& erro) {
            if (arquivo != -1) sistema_.Fechar(arquivo);
            sistema_.Remover(lista);
            throw EInOutError("Não foi possível gravar na pasta '" + PastaDe(lista) + "': " + erro.what());
        }
        publicado_ = true;
    }
    std::vector<std::string> pastas;
    for (; confirmados_ < itens_.size(); ++confirmados_) {
        const Item& item = itens_[confirmados_];
        try {
            sistema_.Renomear(item.temporario, item.destino);
        } catch (const std::exception& erro) {
            Falhar(item.destino, erro);
        }
        const std::string pasta = PastaDe(item.destino);
        if (std::find(pastas.begin(), pastas.end(), pasta) == pastas.end()) pastas.push_back(pasta);
    }
    for (const std::string& pasta : pastas) {
        try {
            sistema_.SincronizarPasta(pasta);
        } catch (const std::exception& erro) {
            if (!lista.empty()) sistema_.Remover(lista);
            throw EInOutError("Não foi possível gravar na pasta '" + pasta + "': " + erro.what());
        }
    }
    if (!lista.empty()) sistema_.Remover(lista);
}

namespace {

// The pairs (temporary, target) of the publication list `lista`, as Confirmar wrote them; nothing for a list
// cut short (without its end mark: the system stopped before the list reached the disk, so no rename was
// made and the set was not committed).
std::optional<std::vector<std::pair<std::string, std::string>>> LerListaPublicacao(
    const std::filesystem::path& lista) {
    std::string conteudo;
    {
        // Closed before the list is removed (Windows cannot remove an open file).
        std::ifstream entrada(lista, std::ios::binary);
        conteudo.assign(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>());
    }
    std::vector<std::string> partes;
    for (std::size_t inicio = 0; inicio < conteudo.size();) {
        const std::size_t zero = conteudo.find('\0', inicio);
        if (zero == std::string::npos) break;
        partes.push_back(conteudo.substr(inicio, zero - inicio));
        inicio = zero + 1;
    }
    if (partes.empty() || partes.back() != kFimLista || partes.size() % 2 != 1) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> pares;
    for (std::size_t i = 0; i + 1 < partes.size(); i += 2) pares.emplace_back(partes[i], partes[i + 1]);
    return pares;
}

// Finishes the publication list `lista` (see RemoverTemporariosAbandonados). Only pairs that this writer
// could have made are taken: both in the list's folder, the temporary named after its target. A rename or a
// flush that fails keeps the list, and so its temporaries, for the next run. A list cut short is only
// removed: its temporaries then go as any other of a dead process, and the targets stay as they were.
void ConcluirPublicacao(const std::filesystem::path& lista) {
    const std::filesystem::path pasta = lista.parent_path();
    ISistemaArquivos& sistema = SistemaArquivosReal();
    const auto pares = LerListaPublicacao(lista);
    bool renomeou = false;
    for (const auto& [de, para] : pares.value_or(std::vector<std::pair<std::string, std::string>>{})) {
        const std::filesystem::path temporario = CaminhoDeTexto(de);
        const std::filesystem::path destino = CaminhoDeTexto(para);
        const std::string nomeDestino = TextoDeCaminho(destino.filename());
        if (temporario.parent_path() != pasta || destino.parent_path() != pasta ||
            !TextoDeCaminho(temporario.filename()).starts_with("." + nomeDestino + ".") ||
            !nomeDestino.starts_with("QLT_"))
            continue;
        std::error_code erro;
        if (!std::filesystem::is_regular_file(temporario, erro)) continue;
        try {
            sistema.Renomear(de, para);
            renomeou = true;
        } catch (const std::exception&) {
            return;
        }
    }
    try {
        if (renomeou) sistema.SincronizarPasta(TextoDeCaminho(pasta));
    } catch (const std::exception&) {
        return;
    }
    std::error_code erro;
    std::filesystem::remove(lista, erro);
}

}  // namespace

int RemoverTemporariosAbandonados(const std::filesystem::path& pasta) {
    // "." + name + "." + process id + "-" + counter + ".tmp", as NomeTemporario writes them (the atomic
    // single-file writer adds one more "-" part).
    static const std::regex padrao(R"(^\.QLT_.+\.([0-9]+)(-[0-9]+)+\.tmp$)");
    static const std::regex padraoLista(R"(^\.QLT_PUBLICACAO\.([0-9]+)-[0-9]+\.lst$)");
    std::error_code erro;
    std::vector<std::filesystem::path> caminhos;
    std::filesystem::directory_iterator entrada(pasta, erro);
    for (; !erro && entrada != std::filesystem::directory_iterator(); entrada.increment(erro))
        caminhos.push_back(entrada->path());
    if (erro) return 0;

    std::vector<std::filesystem::path> listas;
    for (const std::filesystem::path& caminho : caminhos) {
        std::smatch partes;
        const std::string nome = TextoDeCaminho(caminho.filename());
        if (!std::regex_match(nome, partes, padraoLista)) continue;
        const std::optional<int> id = IdDoNome(partes[1].str());
        if (!id) continue;  // not one of ours
        listas.push_back(caminho);
        if (*id == IdProcesso() || !ProcessoVivo(*id)) ConcluirPublicacao(caminho);
    }
    // A list still on the disk (its process is alive, or a rename failed) keeps the temporaries it names: a
    // later run puts them in place.
    std::set<std::string> daLista;
    for (const std::filesystem::path& lista : listas) {
        if (!std::filesystem::exists(lista, erro)) continue;
        if (const auto pares = LerListaPublicacao(lista))
            for (const auto& par : *pares) daLista.insert(TextoDeCaminho(CaminhoDeTexto(par.first).filename()));
    }

    const auto limite = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    int removidos = 0;
    for (const std::filesystem::path& caminho : caminhos) {
        std::smatch partes;
        const std::string nome = TextoDeCaminho(caminho.filename());
        if (!std::regex_match(nome, partes, padrao) || daLista.contains(nome)) continue;
        const std::optional<int> id = IdDoNome(partes[1].str());
        if (!id || !std::filesystem::is_regular_file(caminho, erro)) continue;
        const auto modificado = std::filesystem::last_write_time(caminho, erro);
        const bool antigo = !erro && modificado < limite;
        if ((*id != IdProcesso() && !ProcessoVivo(*id)) || antigo) {
            if (std::filesystem::remove(caminho, erro)) ++removidos;
        }
    }
    return removidos;
}
