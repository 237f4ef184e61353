/*
 * Takes an exclusive, non-blocking lock on a lock file, retrying every 100 ms until it is taken,
 * the wait runs out or the run is cancelled. Abrir, Travar, Gravar and Fechar come in a Windows
 * form and a POSIX form, each keeping a handle or descriptor in an intptr_t, so Adquirir and the
 * destructor are shared. Adquirir opens (creating) the file, loops on Travar, then writes the
 * holder's description. The destructor empties it and closes the file, which releases the lock. A
 * run that gives up reads that description to name the holder in its message.
 */
#include "platform/TravaExecucao.h"

#include <cerrno>
#include <fstream>
#include <system_error>
#include <thread>

#include "platform/Excecoes.h"
#include "platform/Processo.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace {

// The pause between attempts: with `espera` of 1 s, about ten attempts are made before giving up.
constexpr auto kIntervalo = std::chrono::milliseconds(100);

[[noreturn]] void FalharAbertura(const std::filesystem::path& arquivo, const std::string& motivo) {
    throw EInOutError("Não foi possível abrir o arquivo de controle das gerações '" + TextoDeCaminho(arquivo) + "': " +
                      motivo);
}

#ifdef _WIN32
// The lock covers one byte far past the description, so that the description stays readable.
constexpr DWORD kPosicaoTrava = 0x7FFFFFFF;

intptr_t Abrir(const std::filesystem::path& arquivo) {
    // Read and write sharing lets a waiting process open the same file to lock it and read the
    // description; OPEN_ALWAYS creates the file when it is missing.
    HANDLE h = CreateFileW(arquivo.wstring().c_str(), GENERIC_READ | GENERIC_WRITE,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        FalharAbertura(arquivo, MensagemDoSistema(GetLastError()));
    return reinterpret_cast<intptr_t>(h);
}

// True when the lock was taken, false when another holds it; any other failure raises, naming `arquivo`.
bool Travar(intptr_t aberto, const std::filesystem::path& arquivo) {
    OVERLAPPED posicao{};
    posicao.Offset = kPosicaoTrava;
    // LOCKFILE_FAIL_IMMEDIATELY returns at once instead of blocking, so the waiting, its deadline
    // and its cancellation stay in Adquirir's loop.
    if (LockFileEx(reinterpret_cast<HANDLE>(aberto), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                   1, 0, &posicao))
        return true;
    const DWORD erro = GetLastError();
    // ERROR_LOCK_VIOLATION is what a failed immediate lock reports when another handle holds the
    // byte.
    if (erro == ERROR_LOCK_VIOLATION) return false;
    FalharAbertura(arquivo, MensagemDoSistema(erro));
}

void Gravar(intptr_t arquivo, const std::string& texto) {
    HANDLE h = reinterpret_cast<HANDLE>(arquivo);
    // Writes from the start, and SetEndOfFile then cuts off whatever a longer earlier description
    // left; the results of these calls are not checked.
    SetFilePointer(h, 0, nullptr, FILE_BEGIN);
    DWORD escritos = 0;
    WriteFile(h, texto.data(), static_cast<DWORD>(texto.size()), &escritos, nullptr);
    SetEndOfFile(h);
}

void Fechar(intptr_t arquivo) { CloseHandle(reinterpret_cast<HANDLE>(arquivo)); }
#else
intptr_t Abrir(const std::filesystem::path& arquivo) {
    // O_CLOEXEC keeps a started child process from inheriting the descriptor, which would keep the
    // flock held after this process ends; 0666 is reduced by the umask.
    const int fd = open(arquivo.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) FalharAbertura(arquivo, std::generic_category().message(errno));
    return fd;
}

// True when the lock was taken, false when another holds it; any other failure raises, naming `arquivo`.
bool Travar(intptr_t aberto, const std::filesystem::path& arquivo) {
    for (;;) {
        // The flock belongs to this open descriptor and goes when it is closed or the process
        // ends.
        if (flock(static_cast<int>(aberto), LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EWOULDBLOCK) return false;
        // A signal interrupting the call just retries it; any other error closes nothing here,
        // since the caller's lambda does that.
        if (errno != EINTR) FalharAbertura(arquivo, std::generic_category().message(errno));
    }
}

void Gravar(intptr_t arquivo, const std::string& texto) {
    const int fd = static_cast<int>(arquivo);
    // Truncating first means a shorter description leaves no tail of an older one.
    if (ftruncate(fd, 0) == 0 && pwrite(fd, texto.data(), texto.size(), 0) < 0) {
        // The description only helps a waiting run's message: the lock holds without it.
    }
}

void Fechar(intptr_t arquivo) { close(static_cast<int>(arquivo)); }
#endif

std::string LerDescricao(const std::filesystem::path& arquivo) {
    // At most 256 bytes are read; a file that cannot be opened gives a gcount of 0 and so an empty
    // description.
    std::ifstream entrada(arquivo, std::ios::binary);
    char buffer[256] = {};
    entrada.read(buffer, sizeof buffer);
    return Trim(std::string(buffer, static_cast<std::size_t>(entrada.gcount())));
}

}  // namespace

std::filesystem::path TTravaExecucao::ArquivoDaPasta(const std::filesystem::path& pastaConfiguracao) {
    return pastaConfiguracao / "GeradorArquivosQuelta.lock";
}

std::unique_ptr<TTravaExecucao> TTravaExecucao::Adquirir(const std::filesystem::path& arquivo,
                                                         const std::string& descricao,
                                                         std::chrono::milliseconds espera,
                                                         const TCancelamento* cancelamento,
                                                         const std::function<void()>& aoEsperar) {
    const intptr_t aberto = Abrir(arquivo);
    // Computed even for a negative `espera`, where the check below ignores it.
    const auto limite = std::chrono::steady_clock::now() + espera;
    // Closes the file before a lock error leaves Adquirir, so the handle is not left open.
    const auto TravarOuFechar = [&] {
        try {
            return Travar(aberto, arquivo);
        } catch (...) {
            Fechar(aberto);
            throw;
        }
    };
    while (!TravarOuFechar()) {
        // Cancellation is only looked at after a failed attempt, so a free lock is taken even when
        // cancelled; with `espera` 0 there is one attempt, then the timeout.
        const bool cancelado = cancelamento != nullptr && cancelamento->Cancelado();
        if (cancelado || (espera.count() >= 0 && std::chrono::steady_clock::now() >= limite)) {
            Fechar(aberto);
            if (cancelado) throw ECancelado();
            // Read after closing our own handle; the holder's file stays readable to this separate
            // open.
            const std::string dono = LerDescricao(arquivo);
            throw EInOutError("Outra geração dos arquivos está em andamento" +
                              (dono.empty() ? std::string() : " (" + dono + ")") + ".");
        }
        // Called about every 100 ms, before each pause.
        if (aoEsperar) aoEsperar();
        if (cancelamento != nullptr)
            cancelamento->Esperar(static_cast<int>(kIntervalo.count()));
        else
            std::this_thread::sleep_for(kIntervalo);
    }
    // Written only once the lock is held, so a waiting run never overwrites the holder's
    // description.
    Gravar(aberto, descricao);
    // The constructor is private, so the object is created with new here.
    return std::unique_ptr<TTravaExecucao>(new TTravaExecucao(aberto));
}

TTravaExecucao::~TTravaExecucao() {
    // Emptied before closing, so a run that finds the lock free later names no finished holder.
    Gravar(arquivo_, "");
    Fechar(arquivo_);
}

// For example, "Servico" in process 4321 gives "Servico (processo 4321)".
std::string DescricaoDoProcesso(const std::string& programa) {
    return programa + " (processo " + std::to_string(IdProcesso()) + ")";
}
