/*
 * Tests TNotificacaoSystemd against a SocketNotificacao in the same process: messages sent with
 * Enviar must arrive there in order, nothing is sent without the library or the socket, and the
 * watchdog period comes from WATCHDOG_USEC only when WATCHDOG_PID names this process.
 */
#include "service/NotificacaoSystemd.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "service/SocketNotificacao.h"

namespace {

TEST(TNotificacaoSystemd, SendsThroughTheSocketNamedInNotifySocket) {
    SocketNotificacao systemd;
    const TNotificacaoSystemd notificacao;
    ASSERT_TRUE(notificacao.Carregada()) << "libsystemd.so.0 is installed by scripts/install-deps.sh";
    // The newline-joined message must arrive as one entry, not split at its newline.
    EXPECT_TRUE(notificacao.Enviar("READY=1\nSTATUS=próxima geração: 11/03/2024 08:05"));
    EXPECT_TRUE(notificacao.Enviar("WATCHDOG=1"));
    EXPECT_EQ(systemd.Recebidas(),
              (std::vector<std::string>{"READY=1\nSTATUS=próxima geração: 11/03/2024 08:05", "WATCHDOG=1"}));
}

// Outside systemd, and where the library is missing, the service runs on and sends nothing.
TEST(TNotificacaoSystemd, WithoutTheSocketOrTheLibraryNothingIsSent) {
    {
        SocketNotificacao systemd;
        const TNotificacaoSystemd semBiblioteca("libquelta-nao-existe.so.0");
        EXPECT_FALSE(semBiblioteca.Carregada());
        EXPECT_FALSE(semBiblioteca.Enviar("READY=1"));
        EXPECT_EQ(semBiblioteca.PeriodoVigiaUs(), 0u);
        EXPECT_TRUE(systemd.Recebidas().empty());
    }
    // Built after the block's SocketNotificacao has gone out of scope, so even with the library
    // loaded Enviar reports false.
    const TNotificacaoSystemd foraDoSystemd;
    EXPECT_FALSE(foraDoSystemd.Enviar("READY=1"));
}

TEST(TNotificacaoSystemd, WatchdogPeriodComesFromTheEnvironmentSystemdSets) {
    const TNotificacaoSystemd notificacao;
    ASSERT_TRUE(notificacao.Carregada());
    unsetenv("WATCHDOG_USEC");
    unsetenv("WATCHDOG_PID");
    EXPECT_EQ(notificacao.PeriodoVigiaUs(), 0u);

    setenv("WATCHDOG_USEC", "600000000", 1);
    setenv("WATCHDOG_PID", std::to_string(getpid()).c_str(), 1);
    EXPECT_EQ(notificacao.PeriodoVigiaUs(), 600000000u);
    // Any PID other than this process's, here one above it, makes the period 0 even though
    // WATCHDOG_USEC is still set; both variables are removed at the end.
    setenv("WATCHDOG_PID", std::to_string(getpid() + 1).c_str(), 1);  // meant for another process
    EXPECT_EQ(notificacao.PeriodoVigiaUs(), 0u);
    unsetenv("WATCHDOG_USEC");
    unsetenv("WATCHDOG_PID");
}

}  // namespace
