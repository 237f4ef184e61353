/*
 * Runs a program as a child process. Its standard input comes from the null device, and its
 * standard output and error go to two files in a fresh temporary folder. Both files are read once
 * the child has ended or has been killed at the time limit. On Windows the command line is quoted
 * argument by argument, the environment block is rebuilt with the requested changes, and the child
 * may get a token that denies the Administrators group. On POSIX the child starts through
 * posix_spawn with a filtered copy of environ. The code stays -1 on timeout, and on POSIX also
 * when a signal ends the child.
 */
#include "support/ProcessoTeste.h"

#include <stdexcept>
#include <thread>

#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"

#ifdef _WIN32
#include <windows.h>

#include <map>
#else
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

extern char** environ;
#endif

namespace {

#ifdef _WIN32

// One argument quoted as the C runtime's parser (CommandLineToArgvW) reads it back.
std::wstring Argumento(const std::wstring& texto) {
    // Text without spaces, tabs or quotes passes unchanged. Empty text still gets quotes, so it
    // counts as an argument.
    if (!texto.empty() && texto.find_first_of(L" \t\"") == std::wstring::npos) return texto;
    std::wstring saida = L"\"";
    size_t barras = 0;
    for (wchar_t c : texto) {
        if (c == L'\\') {
            ++barras;
            continue;
        }
        // Pending backslashes are doubled plus one before a quote, escaping it, and kept as they
        // are before any other character. For example, a\"b becomes "a\\\"b".
        saida.append(c == L'"' ? barras * 2 + 1 : barras, L'\\');
        barras = 0;
        saida += c;
    }
    saida.append(barras * 2, L'\\');
    return saida + L"\"";
}

std::wstring BlocoAmbiente(const std::vector<std::string>& mudancas) {
    std::map<std::wstring, std::wstring> variaveis;  // by upper-case name
    wchar_t* atual = GetEnvironmentStringsW();
    for (const wchar_t* v = atual; *v != L'\0'; v += wcslen(v) + 1) {
        const std::wstring variavel = v;
        // Searching from index 1 keeps names that begin with '=' whole, as Windows lists some
        // entries that way.
        const size_t igual = variavel.find(L'=', 1);
        std::wstring nome = variavel.substr(0, igual);
        // Windows treats variable names without regard to case, so upper-case keys let a change
        // replace an entry written in any case.
        for (auto& c : nome) c = towupper(c);
        variaveis[nome] = variavel;
    }
    FreeEnvironmentStringsW(atual);
    for (const std::string& mudanca : mudancas) {
        const std::wstring variavel = Largo(mudanca);
        const size_t igual = variavel.find(L'=');
        std::wstring nome = variavel.substr(0, igual);
        for (auto& c : nome) c = towupper(c);
        // An entry whose '=' is its last character, such as "NOME=", removes the variable. Any
        // other entry adds or replaces it.
        if (igual + 1 == variavel.size()) {
            variaveis.erase(nome);
        } else {
            variaveis[nome] = variavel;
        }
    }
    std::wstring bloco;
    // The map yields the entries ordered by upper-case name. Each entry ends with a NUL, and the
    // block ends with one more.
    for (const auto& [nome, variavel] : variaveis) bloco += variavel + L'\0';
    return bloco + L'\0';
}

HANDLE Herdavel(const std::filesystem::path& arquivo, DWORD acesso, DWORD disposicao) {
    // The handle is inheritable, because CreateProcess is called with bInheritHandles TRUE to hand
    // it to the child as a standard handle.
    SECURITY_ATTRIBUTES atributos{sizeof atributos, nullptr, TRUE};
    HANDLE h = CreateFileW(arquivo.c_str(), acesso, FILE_SHARE_READ | FILE_SHARE_WRITE, &atributos, disposicao,
                           FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) throw std::runtime_error("cannot open " + TextoDeCaminho(arquivo));
    return h;
}

// A copy of this process's token with the Administrators group for deny only.
HANDLE TokenSemAdministrador() {
    HANDLE proprio = nullptr;
    OpenProcessToken(GetCurrentProcess(), TOKEN_ALL_ACCESS, &proprio);
    SID_IDENTIFIER_AUTHORITY nt = SECURITY_NT_AUTHORITY;
    PSID administradores = nullptr;
    AllocateAndInitializeSid(&nt, 2, SECURITY_BUILTIN_DOMAIN_RID, DOMAIN_ALIAS_RID_ADMINS, 0, 0, 0, 0, 0, 0,
                             &administradores);
    SID_AND_ATTRIBUTES negado{administradores, 0};
    HANDLE restrito = nullptr;
    // The single SID, Administrators, goes in the deny-only list. It can then match deny entries
    // but never grants access.
    const BOOL ok = CreateRestrictedToken(proprio, 0, 1, &negado, 0, nullptr, 0, nullptr, &restrito);
    FreeSid(administradores);
    CloseHandle(proprio);
    if (!ok) throw std::runtime_error("CreateRestrictedToken failed");
    return restrito;
}

#endif

}  // namespace

ResultadoProcesso ExecutarProcesso(const std::string& programa, const std::vector<std::string>& argumentos,
                                   const OpcoesProcesso& opcoes) {
    // The capture folder and both files are removed when the function returns, after they have
    // been read.
    PastaTemporaria capturas;
    const auto saida = capturas / "saida";
    const auto erros = capturas / "erros";
    ResultadoProcesso resultado;
#ifdef _WIN32
    // The program is the first token of the command line. CreateProcess gets no application name,
    // so it takes the program from there; it may also write into the buffer, hence linha.data().
    std::wstring linha = Argumento(Largo(programa));
    for (const std::string& argumento : argumentos) linha += L" " + Argumento(Largo(argumento));
    std::wstring ambiente = BlocoAmbiente(opcoes.ambiente);

    STARTUPINFOW inicio{};
    inicio.cb = sizeof inicio;
    inicio.dwFlags = STARTF_USESTDHANDLES;
    inicio.hStdInput = Herdavel(L"NUL", GENERIC_READ, OPEN_EXISTING);
    inicio.hStdOutput = Herdavel(saida, GENERIC_WRITE, CREATE_ALWAYS);
    inicio.hStdError = Herdavel(erros, GENERIC_WRITE, CREATE_ALWAYS);
    PROCESS_INFORMATION processo{};
    // CREATE_UNICODE_ENVIRONMENT is needed because the block holds wide characters.
    const DWORD flags = CREATE_UNICODE_ENVIRONMENT | CREATE_NO_WINDOW;
    BOOL criado;
    if (opcoes.semAdministrador) {
        HANDLE token = TokenSemAdministrador();
        criado = CreateProcessAsUserW(token, nullptr, linha.data(), nullptr, nullptr, TRUE, flags, ambiente.data(),
                                      nullptr, &inicio, &processo);
        CloseHandle(token);
    } else {
        criado = CreateProcessW(nullptr, linha.data(), nullptr, nullptr, TRUE, flags, ambiente.data(), nullptr,
                                &inicio, &processo);
    }
    // The error is read before the CloseHandle calls below, which may overwrite it.
    const DWORD erroCriacao = GetLastError();
    // These are the parent's copies. The child has its own inherited handles, and the files are
    // read only after it has ended.
    CloseHandle(inicio.hStdInput);
    CloseHandle(inicio.hStdOutput);
    CloseHandle(inicio.hStdError);
    if (!criado) throw std::runtime_error("cannot start " + programa + ": " + MensagemDoSistema(erroCriacao));
    // A limit of 120 s becomes a wait of 120000 ms.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(opcoes.limite).count();
    if (WaitForSingleObject(processo.hProcess, static_cast<DWORD>(ms)) == WAIT_OBJECT_0) {
        DWORD codigo = 0;
        GetExitCodeProcess(processo.hProcess, &codigo);
        resultado.codigo = static_cast<int>(codigo);
    } else {
        TerminateProcess(processo.hProcess, 1);
        // Waiting until termination completes releases the child's output files before they are
        // read; codigo stays -1.
        WaitForSingleObject(processo.hProcess, INFINITE);
    }
    CloseHandle(processo.hThread);
    CloseHandle(processo.hProcess);
#else
    std::vector<std::string> variaveis;
    for (char** v = environ; *v != nullptr; ++v) {
        const std::string variavel = *v;
        // Keeping the '=' in the prefix makes "PATH=" match only a change to PATH, never one such
        // as "PATHEXT=...".
        const std::string nome = variavel.substr(0, variavel.find('=') + 1);
        bool trocada = false;
        for (const auto& nova : opcoes.ambiente) trocada = trocada || nova.rfind(nome, 0) == 0;
        // In the sanitizer build the leak check at a program's exit sometimes cannot stop the embedded
        // database engine's threads and fails by itself; the programs' memory errors are still reported, and
        // the test programs keep their own leak check.
        if (!trocada && nome == "ASAN_OPTIONS=") variaveis.push_back(variavel + ":detect_leaks=0");
        else if (!trocada) variaveis.push_back(variavel);
    }
    for (const auto& nova : opcoes.ambiente)
        if (nova.back() != '=') variaveis.push_back(nova);
    std::vector<std::string> partes{programa};
    partes.insert(partes.end(), argumentos.begin(), argumentos.end());
    std::vector<char*> argv, envp;
    // argv and envp point into partes and variaveis, which must stay unchanged until posix_spawn
    // returns.
    for (auto& parte : partes) argv.push_back(parte.data());
    for (auto& variavel : variaveis) envp.push_back(variavel.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);

    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    // These actions run in the child before the program starts. They set descriptor 0 to /dev/null
    // and truncate the capture files as descriptors 1 and 2.
    posix_spawn_file_actions_addopen(&acoes, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 1, saida.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&acoes, 2, erros.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    // posix_spawn does not search PATH, so programa must be a path to the file.
    const int erro = posix_spawn(&pid, argv[0], &acoes, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&acoes);
    if (erro != 0) throw std::runtime_error("cannot start " + programa + ": " + std::strerror(erro));
    const auto fim = std::chrono::steady_clock::now() + opcoes.limite;
    int estado = 0;
    // Polls every 10 ms with WNOHANG until the child is reaped or the deadline passes.
    while (waitpid(pid, &estado, WNOHANG) != pid) {
        if (std::chrono::steady_clock::now() >= fim) {
            kill(pid, SIGKILL);
            waitpid(pid, &estado, 0);
            // The -1 marks the timeout, so the code stays -1 even though waitpid has filled
            // estado.
            estado = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (estado != -1 && WIFEXITED(estado)) resultado.codigo = WEXITSTATUS(estado);
#endif
    // Both files are read only after the child has ended, while the capture folder still exists.
    resultado.saida = PastaTemporaria::Ler(saida);
    resultado.erros = PastaTemporaria::Ler(erros);
    return resultado;
}
