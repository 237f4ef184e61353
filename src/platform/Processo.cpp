/*
 * Gives the system's id of the current process, cast to int on both platforms.
 */
#include "platform/Processo.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

int IdProcesso() {
#ifdef _WIN32
    return static_cast<int>(GetCurrentProcessId());
#else
    return static_cast<int>(getpid());
#endif
}
