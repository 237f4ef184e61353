/*
 * Implements ISistemaArquivos over the real disk. SistemaRealComum holds the reading operations,
 * built on std::filesystem and streams, with each name turned into a path by CaminhoDeTexto.
 * SistemaReal adds the writing operations: the compiler picks one variant for Windows handles and
 * one for POSIX descriptors. On each system Arquivo carries the native handle (a HANDLE cast to an
 * integer, or the descriptor itself), so Escrever, Sincronizar and Fechar must get a value that
 * Criar of this object returned. Failures become EInOutError through FalharSistema, with the
 * system's text for the code, and SistemaArquivosReal hands out one shared instance.
 */
#include "platform/SistemaArquivos.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"

#ifdef _WIN32
#include <windows.h>

#include "platform/ArquivoAtomico.h"
#else
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// What reads a folder or a file: the same calls on both systems.
class SistemaRealComum : public ISistemaArquivos {
public:
    std::vector<std::string> Listar(const std::string& pasta) override {
        std::error_code erro;
        std::vector<std::string> nomes;
        // The error_code forms of the constructor and of increment keep failures from throwing
        // inside the loop. The loop stops at the first error and the error is raised after it, so
        // a partial list is never returned.
        std::filesystem::directory_iterator entrada(CaminhoDeTexto(pasta), erro);
        for (; !erro && entrada != std::filesystem::directory_iterator(); entrada.increment(erro))
            nomes.push_back(TextoDeCaminho(entrada->path().filename()));
        if (erro) throw EInOutError(erro.message());
        return nomes;
    }
    std::string Ler(const std::string& nome) override {
        // errno is cleared so that a code left by an earlier call is not reported. When the stream
        // fails without setting errno, EIO's text is used.
        errno = 0;
        std::ifstream entrada(CaminhoDeTexto(nome), std::ios::binary);
        if (!entrada) throw EInOutError(std::generic_category().message(errno != 0 ? errno : EIO));
        // Reads every byte through the stream buffer in binary mode, so line endings are not
        // translated. Reaching the end is normal; badbit marks a failed read.
        std::string conteudo(std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>{});
        if (entrada.bad()) throw EInOutError(std::generic_category().message(EIO));
        return conteudo;
    }
    bool ArquivoRegular(const std::string& nome) noexcept override {
        std::error_code erro;
        // Any error, such as a missing name or no permission, lands in the error_code and comes
        // back as false.
        return std::filesystem::is_regular_file(CaminhoDeTexto(nome), erro);
    }
    std::optional<std::filesystem::file_time_type> Modificado(const std::string& nome) noexcept override {
        std::error_code erro;
        const auto modificado = std::filesystem::last_write_time(CaminhoDeTexto(nome), erro);
        if (erro) return std::nullopt;
        return modificado;
    }
};

#ifdef _WIN32

// Turns a Win32 error code into EInOutError carrying the system's message from MensagemDoSistema.
[[noreturn]] void FalharSistema(DWORD codigo) { throw EInOutError(MensagemDoSistema(codigo)); }

class SistemaReal : public SistemaRealComum {
public:
    Arquivo Criar(const std::string& nome) override {
        // CREATE_NEW fails when the name already exists. Share mode 0 keeps every other open out
        // until the handle is closed.
        HANDLE h = CreateFileW(Largo(nome).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                               nullptr);
        if (h == INVALID_HANDLE_VALUE) FalharSistema(GetLastError());
        return reinterpret_cast<Arquivo>(h);
    }
    void Escrever(Arquivo arquivo, std::string_view dados) override {
        while (!dados.empty()) {
            DWORD escritos = 0;
            // WriteFile takes a DWORD count, so each call gets at most 1 << 30 bytes; a 3 GiB view
            // takes three calls. After a partial write only the bytes reported as written are
            // dropped, and the rest is retried.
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
        // SubstituirArquivo returns 0 on success, else the Win32 error code.
        if (const DWORD erro = SubstituirArquivo(Largo(de), Largo(para))) FalharSistema(erro);
    }
    bool Remover(const std::string& nome) noexcept override { return DeleteFileW(Largo(nome).c_str()) != 0; }
    // A folder cannot be flushed on Windows: a move is made with MOVEFILE_WRITE_THROUGH, and a replace is
    // journalled by the file system.
    void SincronizarPasta(const std::string&) override {}
};
#else
[[noreturn]] void FalharSistema(int codigo) { throw EInOutError(std::generic_category().message(codigo)); }

class SistemaReal : public SistemaRealComum {
public:
    Arquivo Criar(const std::string& nome) override {
        // O_EXCL with O_CREAT fails with EEXIST when the name exists. The process umask further
        // narrows the 0666, and O_CLOEXEC keeps the descriptor out of child processes.
        const int fd = open(nome.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) FalharSistema(errno);
        return fd;
    }
    void Escrever(Arquivo arquivo, std::string_view dados) override {
        while (!dados.empty()) {
            // write may store fewer bytes than asked, so the loop drops what was written and sends
            // the rest. After a signal interruption (EINTR) it sends the same data again.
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
        // POSIX rename replaces an existing target in one step, within one file system.
        if (rename(de.c_str(), para.c_str()) != 0) FalharSistema(errno);
    }
    bool Remover(const std::string& nome) noexcept override { return unlink(nome.c_str()) == 0; }
    void SincronizarPasta(const std::string& pasta) override {
        // The folder is opened read-only with O_DIRECTORY to get a descriptor that fsync accepts,
        // so the entries changed by renames reach the disk.
        const int fd = open(pasta.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) FalharSistema(errno);
        const int resultado = fsync(fd);
        // errno is saved before close, which may change it, so the error reported is fsync's.
        const int erro = errno;
        close(fd);
        if (resultado != 0) FalharSistema(erro);
    }
};
#endif

}  // namespace

ISistemaArquivos& SistemaArquivosReal() {
    // A function-local static is built once, on the first call and thread-safely, and lives until
    // the program ends.
    static SistemaReal sistema;
    return sistema;
}
