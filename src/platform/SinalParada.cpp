/*
 * Routes stop requests to the one token that CancelarNaParada registers. On Windows this is a
 * console control handler; on Linux it is a detached thread waiting with sigwait on the blocked
 * SIGINT and SIGTERM.
 */
#include "platform/SinalParada.h"

#include <cstdlib>
#include <thread>

#ifdef _WIN32
#include <windows.h>
#else
#include <pthread.h>
#include <signal.h>
#include <unistd.h>
#endif

namespace {

TCancelamento* gToken = nullptr;

#ifdef _WIN32
BOOL WINAPI AoControle(DWORD evento) {
    switch (evento) {
        case CTRL_C_EVENT:
        case CTRL_BREAK_EVENT:
        case CTRL_CLOSE_EVENT:
        case CTRL_SHUTDOWN_EVENT:
            // A token already cancelled means this is a repeated request, so the process ends at
            // once.
            if (gToken->Cancelado()) ExitProcess(130);
            gToken->Cancelar();
            return TRUE;
        default:
            return FALSE;
    }
}
#endif

}  // namespace

void CancelarNaParada(TCancelamento& token) {
    gToken = &token;
#ifdef _WIN32
    SetConsoleCtrlHandler(AoControle, TRUE);
#else
    sigset_t parada;
    sigemptyset(&parada);
    sigaddset(&parada, SIGINT);
    sigaddset(&parada, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &parada, nullptr);
    std::thread([parada] {
        for (int vezes = 0;; ++vezes) {
            int sinal = 0;
            if (sigwait(&parada, &sinal) != 0) continue;
            // vezes counts the requests already taken, so only the first reaches Cancelar; _exit
            // skips destructors and atexit handlers.
            if (vezes > 0) _exit(130);
            gToken->Cancelar();
        }
    }).detach();
#endif
}
