#include "platform/RecuperacaoArquivos.h"

#include <atomic>
#include <charconv>
#include <chrono>
#include <exception>
#include <optional>
#include <regex>
#include <set>

#include "platform/Processo.h"
#include "platform/TextoSistema.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#include <signal.h>
#endif

namespace {

#ifdef _WIN32
bool ProcessoVivo(int id) {
    HANDLE processo = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(id));
    if (processo == nullptr) return GetLastError() == ERROR_ACCESS_DENIED;
    DWORD codigo = 0;
    const bool vivo = GetExitCodeProcess(processo, &codigo) && codigo == STILL_ACTIVE;
    CloseHandle(processo);
    return vivo;
}
#else
bool ProcessoVivo(int id) { return kill(static_cast<pid_t>(id), 0) == 0 || errno == EPERM; }
#endif

// What follows "." and the prefix in a publication list's name.
constexpr const char* kMarcaLista = "PUBLICACAO.";
// The last item of a whole publication list.
constexpr const char* kFimLista = "FIM";

using Pares = std::vector<std::pair<std::string, std::string>>;

// The process id of a temporary's or a list's name (its digits); none for digits that no id can be.
std::optional<int> IdDoNome(const std::string& digitos) {
    int id = 0;
    const auto [fim, erro] = std::from_chars(digitos.data(), digitos.data() + digitos.size(), id);
    if (erro != std::errc() || fim != digitos.data() + digitos.size()) return std::nullopt;
    return id;
}

// The pairs (temporary, target) of the publication list `lista`, as Confirmar wrote them; nothing for a list
// cut short (without its end mark: the system stopped before the list reached the disk, so no rename was
// made and the set was not committed). Raises when the list cannot be read.
std::optional<Pares> LerListaPublicacao(ISistemaArquivos& sistema, const std::filesystem::path& lista) {
    const std::string conteudo = sistema.Ler(TextoDeCaminho(lista));
    std::vector<std::string> partes;
    for (std::size_t inicio = 0; inicio < conteudo.size();) {
        const std::size_t zero = conteudo.find('\0', inicio);
        if (zero == std::string::npos) break;
        partes.push_back(conteudo.substr(inicio, zero - inicio));
        inicio = zero + 1;
    }
    if (partes.empty() || partes.back() != kFimLista || partes.size() % 2 != 1) return std::nullopt;
    Pares pares;
    for (std::size_t i = 0; i + 1 < partes.size(); i += 2) pares.emplace_back(partes[i], partes[i + 1]);
    return pares;
}

// Finishes the publication list `lista` (see RemoverTemporariosAbandonados). Only pairs that this writer
// could have made are taken: both in the list's folder, the target named with `prefixo`, the temporary named
// after its target (a removal has none). A list that cannot be read, a rename, a removal or a flush that fails
// keeps the list, and so its temporaries, for the next run. A list cut short is only removed: its temporaries then go as any other of a
// dead process, and the targets stay as they were.
void ConcluirPublicacao(const std::filesystem::path& lista, std::string_view prefixo,
                        ISistemaArquivos& sistema) {
    const std::filesystem::path pasta = lista.parent_path();
    std::optional<Pares> pares;
    try {
        pares = LerListaPublicacao(sistema, lista);
    } catch (const std::exception&) {
        return;
    }
    bool renomeou = false;
    for (const auto& [de, para] : pares.value_or(Pares{})) {
        const std::filesystem::path temporario = CaminhoDeTexto(de);
        const std::filesystem::path destino = CaminhoDeTexto(para);
        const std::string nomeDestino = TextoDeCaminho(destino.filename());
        const bool remocao = de.empty();
        if (destino.parent_path() != pasta || !nomeDestino.starts_with(prefixo) ||
            (!remocao && (temporario.parent_path() != pasta ||
                          !TextoDeCaminho(temporario.filename()).starts_with("." + nomeDestino + "."))))
            continue;
        // Done already (or by an earlier sweep): the temporary was renamed, the target removed.
        if (!sistema.ArquivoRegular(remocao ? para : de)) continue;
        try {
            if (remocao)
                RetirarArquivo(sistema, para);
            else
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
    sistema.Remover(TextoDeCaminho(lista));
}

}  // namespace

std::string NomeTemporario(const std::string& destino) {
    static std::atomic<unsigned> contador{0};
    const std::filesystem::path caminho = CaminhoDeTexto(destino);
    std::string nome = ".";
    nome += TextoDeCaminho(caminho.filename()) + "." + std::to_string(IdProcesso()) + "-" +
            std::to_string(contador++) + ".tmp";
    return TextoDeCaminho(caminho.parent_path() / CaminhoDeTexto(nome));
}

void RetirarArquivo(ISistemaArquivos& sistema, const std::string& destino) {
    const std::string temporario = NomeTemporario(destino);
    sistema.Renomear(destino, temporario);
    sistema.Remover(temporario);
}

std::string NomeListaPublicacao(const std::string& destino, std::string_view prefixo) {
    static std::atomic<unsigned> contador{0};
    const std::filesystem::path pasta = CaminhoDeTexto(destino).parent_path();
    std::string nome = ".";
    nome += prefixo;
    nome += kMarcaLista + std::to_string(IdProcesso()) + "-" + std::to_string(contador++) + ".lst";
    return TextoDeCaminho(pasta / CaminhoDeTexto(nome));
}

std::string ConteudoListaPublicacao(const Pares& pares) {
    std::string conteudo;
    for (const auto& [temporario, destino] : pares) conteudo += temporario + '\0' + destino + '\0';
    return conteudo + kFimLista + '\0';
}

int RemoverTemporariosAbandonados(const std::filesystem::path& pasta, std::string_view prefixo,
                                  ISistemaArquivos& sistema) {
    // After "." and the prefix: name + "." + process id + "-" + counter + ".tmp", as the set names its
    // temporaries (the atomic single-file writer adds one more "-" part); a list's number after its mark.
    static const std::regex padrao(R"(^.+\.([0-9]+)(-[0-9]+)+\.tmp$)");
    static const std::regex padraoLista(R"(^([0-9]+)-[0-9]+\.lst$)");
    const std::string inicio = std::string(".").append(prefixo);
    const std::string inicioLista = inicio + kMarcaLista;
    std::vector<std::string> nomes;
    try {
        nomes = sistema.Listar(TextoDeCaminho(pasta));
    } catch (const std::exception&) {
        return 0;
    }

    std::vector<std::pair<std::filesystem::path, int>> listas;  // with their process ids
    for (const std::string& nome : nomes) {
        if (!nome.starts_with(inicioLista)) continue;
        const std::string numero = nome.substr(inicioLista.size());
        std::smatch partes;
        if (!std::regex_match(numero, partes, padraoLista)) continue;
        const std::optional<int> id = IdDoNome(partes[1].str());
        if (!id) continue;  // not one of ours
        const std::filesystem::path lista = pasta / CaminhoDeTexto(nome);
        listas.emplace_back(lista, *id);
        if (*id == IdProcesso() || !ProcessoVivo(*id)) ConcluirPublicacao(lista, prefixo, sistema);
    }
    // A list still on the disk (its process is alive, or it could not be read, or a rename failed) keeps the
    // temporaries it names: a later run puts them in place. One that cannot be read now keeps every temporary
    // of its process.
    std::set<std::string> daLista;
    std::set<int> deListaIlegivel;
    for (const auto& [lista, id] : listas) {
        if (!sistema.ArquivoRegular(TextoDeCaminho(lista))) continue;
        try {
            if (const auto pares = LerListaPublicacao(sistema, lista))
                for (const auto& par : *pares)
                    if (!par.first.empty()) daLista.insert(TextoDeCaminho(CaminhoDeTexto(par.first).filename()));
        } catch (const std::exception&) {
            deListaIlegivel.insert(id);
        }
    }

    const auto limite = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    int removidos = 0;
    for (const std::string& nome : nomes) {
        if (!nome.starts_with(inicio) || daLista.contains(nome)) continue;
        const std::string resto = nome.substr(inicio.size());
        std::smatch partes;
        if (!std::regex_match(resto, partes, padrao)) continue;
        const std::optional<int> id = IdDoNome(partes[1].str());
        const std::string caminho = TextoDeCaminho(pasta / CaminhoDeTexto(nome));
        if (!id || deListaIlegivel.contains(*id) || !sistema.ArquivoRegular(caminho)) continue;
        const auto modificado = sistema.Modificado(caminho);
        const bool antigo = modificado && *modificado < limite;
        if ((*id != IdProcesso() && !ProcessoVivo(*id)) || antigo) {
            if (sistema.Remover(caminho)) ++removidos;
        }
    }
    return removidos;
}
