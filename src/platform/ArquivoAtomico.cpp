#include "platform/ArquivoAtomico.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <system_error>

#include "platform/Excecoes.h"
#include "platform/Processo.h"

#ifdef _WIN32
#include <windows.h>
#include <thread>

#include "platform/TextoSistema.h"
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

[[noreturn]] void Falhar(const std::string& caminho, int erro) {
    throw EInOutError("Não foi possível gravar o arquivo '" + caminho +
                      "': " + std::generic_category().message(erro));
}

#ifndef _WIN32
std::string Pasta(const std::string& caminho) {
    const size_t barra = caminho.find_last_of('/');
    if (barra == std::string::npos) return ".";
    return barra == 0 ? "/" : caminho.substr(0, barra);
}
#endif

std::string NomeTemporario(const std::string& caminho, unsigned tentativa) {
    static std::atomic<unsigned> contador{0};
#ifdef _WIN32
    const size_t barra = caminho.find_last_of("/\\");
#else
    const size_t barra = caminho.find_last_of('/');
#endif
    const std::string pasta = barra == std::string::npos ? "" : caminho.substr(0, barra + 1);
    const std::string nome = barra == std::string::npos ? caminho : caminho.substr(barra + 1);
    const auto relogio =
        static_cast<unsigned long long>(std::chrono::steady_clock::now().time_since_epoch().count());
    return pasta + "." + nome + "." + std::to_string(IdProcesso()) + "-" + std::to_string(contador++) + "-" +
           std::to_string((relogio ^ (tentativa * 2654435761ULL)) % 1000000) + ".tmp";
}

#ifdef _WIN32

[[noreturn]] void FalharWindows(const std::string& caminho, DWORD erro) {
    throw EInOutError("Não foi possível gravar o arquivo '" + caminho + "': " + MensagemDoSistema(erro));
}

// How long a target held open by a reader (an antivirus, an editor, the collecting program) is waited for.
constexpr auto kEsperaOcupado = std::chrono::seconds(5);

// Errors of a target that someone holds open, or that a replace left half done: worth trying again.
bool Ocupado(DWORD erro) {
    switch (erro) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
        case ERROR_ACCESS_DENIED:
        case ERROR_UNABLE_TO_REMOVE_REPLACED:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
        case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
            return true;
        default:
            return false;
    }
}

}  // namespace

unsigned long SubstituirArquivo(const std::wstring& temporario, const std::wstring& alvo) {
    const auto limite = std::chrono::steady_clock::now() + kEsperaOcupado;
    for (;;) {
        const DWORD atributos = GetFileAttributesW(alvo.c_str());
        if (atributos != INVALID_FILE_ATTRIBUTES && (atributos & FILE_ATTRIBUTE_DIRECTORY) != 0)
            return ERROR_DIRECTORY;  // "The directory name is invalid": a folder is no file to replace
        // After ERROR_UNABLE_TO_MOVE_REPLACEMENT the old target is gone and the next round moves.
        const bool existe = atributos != INVALID_FILE_ATTRIBUTES;
        // A reader holding the target without sharing its deletion is waited for before ReplaceFileW is tried:
        // a failed replace may leave a backup file of its own in the folder (wine does).
        if (existe) {
            HANDLE alvoAberto = CreateFileW(alvo.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                            nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
            if (alvoAberto == INVALID_HANDLE_VALUE) {
                const DWORD erro = GetLastError();
                if (erro != ERROR_FILE_NOT_FOUND) {
                    if (!Ocupado(erro) || std::chrono::steady_clock::now() >= limite) return erro;
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
                    continue;
                }
            } else {
                CloseHandle(alvoAberto);
            }
        }
        const BOOL feito =
            existe ? ReplaceFileW(alvo.c_str(), temporario.c_str(), nullptr,
                                  REPLACEFILE_IGNORE_MERGE_ERRORS | REPLACEFILE_IGNORE_ACL_ERRORS, nullptr, nullptr)
                   : MoveFileExW(temporario.c_str(), alvo.c_str(), MOVEFILE_WRITE_THROUGH);
        if (feito) return 0;
        const DWORD erro = GetLastError();
        const bool criadoNoMeioTempo = !existe && erro == ERROR_ALREADY_EXISTS;
        if (!criadoNoMeioTempo && (!Ocupado(erro) || std::chrono::steady_clock::now() >= limite)) return erro;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
}

void GravarArquivoAtomico(const std::string& caminho, std::string_view conteudo) {
    const std::wstring alvo = Largo(caminho);
    std::wstring nome;
    HANDLE arquivo = INVALID_HANDLE_VALUE;
    for (unsigned tentativa = 0; tentativa < 100 && arquivo == INVALID_HANDLE_VALUE; ++tentativa) {
        nome = Largo(NomeTemporario(caminho, tentativa));
        arquivo = CreateFileW(nome.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (arquivo == INVALID_HANDLE_VALUE && GetLastError() != ERROR_FILE_EXISTS)
            FalharWindows(caminho, GetLastError());
    }
    if (arquivo == INVALID_HANDLE_VALUE) FalharWindows(caminho, GetLastError());
    bool ok = true;
    while (ok && !conteudo.empty()) {
        DWORD escritos = 0;
        const DWORD parte = static_cast<DWORD>(std::min<size_t>(conteudo.size(), 1u << 30));
        ok = WriteFile(arquivo, conteudo.data(), parte, &escritos, nullptr) != 0;
        conteudo.remove_prefix(escritos);
    }
    ok = ok && FlushFileBuffers(arquivo) != 0;
    DWORD erro = ok ? 0 : GetLastError();
    CloseHandle(arquivo);
    if (ok) erro = SubstituirArquivo(nome, alvo);
    if (erro == 0) return;
    DeleteFileW(nome.c_str());
    FalharWindows(caminho, erro);
}

#else

// Owns the temporary file until it has been renamed: closes and removes it on every way out.
class Temporario {
  public:
    ~Temporario() {
        if (fd_ >= 0) close(fd_);
        if (!nome_.empty()) unlink(nome_.c_str());
    }
    bool Criar(const std::string& caminho, int& erro) {
        for (unsigned tentativa = 0; tentativa < 100; ++tentativa) {
            std::string nome = NomeTemporario(caminho, tentativa);
            fd_ = open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            if (fd_ >= 0) {
                nome_ = std::move(nome);
                return true;
            }
            if (errno != EEXIST) break;
        }
        erro = errno;
        return false;
    }
    int Fd() const { return fd_; }
    const std::string& Nome() const { return nome_; }
    int Fechar() {
        const int r = close(fd_);
        fd_ = -1;
        return r;
    }
    void Soltar() { nome_.clear(); }  // renamed: nothing left to remove

  private:
    int fd_ = -1;
    std::string nome_;
};

bool EscreverTudo(int fd, std::string_view conteudo) {
    while (!conteudo.empty()) {
        const ssize_t escritos = write(fd, conteudo.data(), conteudo.size());
        if (escritos < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        conteudo.remove_prefix(static_cast<size_t>(escritos));
    }
    return true;
}

}  // namespace

void GravarArquivoAtomico(const std::string& caminho, std::string_view conteudo) {
    Temporario temporario;
    int erro = 0;
    if (!temporario.Criar(caminho, erro)) Falhar(caminho, erro);

    struct stat antigo {};
    if (stat(caminho.c_str(), &antigo) == 0 && S_ISREG(antigo.st_mode)) {
        if (fchmod(temporario.Fd(), antigo.st_mode & 07777) != 0) Falhar(caminho, errno);
    }
    if (!EscreverTudo(temporario.Fd(), conteudo)) Falhar(caminho, errno);
    if (fsync(temporario.Fd()) != 0) Falhar(caminho, errno);
    if (temporario.Fechar() != 0) Falhar(caminho, errno);
    if (rename(temporario.Nome().c_str(), caminho.c_str()) != 0) Falhar(caminho, errno);
    temporario.Soltar();

    // Makes the rename itself durable. The new content is in place already, so a failure here is not
    // reported.
    const int pasta = open(Pasta(caminho).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (pasta >= 0) {
        fsync(pasta);
        close(pasta);
    }
}

#endif
