// Linux only: nothing on Windows runs these programs.
#ifndef _WIN32

#include "platform/ProcessoExterno.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/Excecoes.h"

// The process's own environment, passed to the child unchanged.
extern char** environ;

namespace {

// Every start failure goes through here, so the message always names the whole command line and
// the system's reason.
[[noreturn]] void FalhaAoIniciar(const std::vector<std::string>& comando, int erro) {
    throw Exception("Não foi possível executar \"" + LinhaDeComando(comando) + "\": " + std::strerror(erro));
}

}  // namespace

// Joins the parts with single blanks and no quoting: {"systemctl", "restart", "a b"} gives
// "systemctl restart a b".
std::string LinhaDeComando(const std::vector<std::string>& comando) {
    std::string texto;
    for (const std::string& parte : comando) texto += (texto.empty() ? "" : " ") + parte;
    return texto;
}

int ExecutarProcesso(const std::vector<std::string>& comando, std::string* saida) {
    // posix_spawnp takes non-const char* arguments, so a copy of the strings gives writable
    // buffers; the list must end with a null pointer.
    std::vector<std::string> partes = comando;
    std::vector<char*> argv;
    for (std::string& parte : partes) argv.push_back(parte.data());
    argv.push_back(nullptr);

    int tubo[2] = {-1, -1};
    // O_CLOEXEC keeps both pipe ends out of the child; only the copy made onto its standard output
    // remains there.
    if (saida != nullptr && pipe2(tubo, O_CLOEXEC) != 0) FalhaAoIniciar(comando, errno);
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    if (saida != nullptr) posix_spawn_file_actions_adddup2(&acoes, tubo[1], 1);
    pid_t processo = 0;
    const int erro = posix_spawnp(&processo, argv[0], &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    // The parent closes its write end at once, or read would never see end of file after the child
    // exits.
    if (saida != nullptr) close(tubo[1]);
    if (erro != 0) {
        if (saida != nullptr) close(tubo[0]);
        FalhaAoIniciar(comando, erro);
    }

    if (saida != nullptr) {
        saida->clear();
        char bloco[4096];
        for (;;) {
            const ssize_t lidos = read(tubo[0], bloco, sizeof bloco);
            if (lidos > 0) {
                saida->append(bloco, static_cast<std::size_t>(lidos));
            } else if (lidos == 0 || errno != EINTR) {
                break;
            }
        }
        close(tubo[0]);
    }
    int estado = 0;
    // The child is always reaped, retrying after signal interruptions, so its exit status can be
    // returned.
    while (waitpid(processo, &estado, 0) < 0) {
        if (errno != EINTR) FalhaAoIniciar(comando, errno);
    }
    // A child ended by SIGTERM (15) gives 143.
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : 128 + WTERMSIG(estado);
}

#endif
