/*
 * Tests TCancelamento: actions registered with AoCancelar run once at the first Cancelar, a
 * removed registration never runs, Verificar raises ECancelado only after the cancel, and Esperar
 * ends early when another thread cancels.
 */
#include "platform/Cancelamento.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Excecoes.h"

namespace {

TEST(TCancelamento, AcoesExecutamUmaVezERegistroRemovidoNaoExecuta) {
    TCancelamento token;
    int primeira = 0, segunda = 0, removida = 0;
    const auto r1 = token.AoCancelar([&] { ++primeira; });
    auto r2 = token.AoCancelar([&] { ++removida; });
    const auto r3 = token.AoCancelar([&] { ++segunda; });
    r2.Remover();
    EXPECT_FALSE(token.Cancelado());
    EXPECT_NO_THROW(token.Verificar());

    token.Cancelar();
    // A second Cancelar must not rerun the actions; the counts below stay at 1.
    token.Cancelar();
    EXPECT_TRUE(token.Cancelado());
    EXPECT_THROW(token.Verificar(), ECancelado);
    EXPECT_EQ(primeira, 1);
    EXPECT_EQ(segunda, 1);
    EXPECT_EQ(removida, 0);

    // Registered after the cancel: runs at once, so a late worker is not missed.
    int tardia = 0;
    const auto r4 = token.AoCancelar([&] { ++tardia; });
    EXPECT_EQ(tardia, 1);
}

TEST(TCancelamento, EsperaTerminaQuandoOutraThreadCancela) {
    TCancelamento token;
    // Without a cancel, Esperar returns false once its 10 ms pass.
    EXPECT_FALSE(token.Esperar(10));
    const auto inicio = std::chrono::steady_clock::now();
    std::thread outra([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        token.Cancelar();
    });
    EXPECT_TRUE(token.Esperar(60'000));
    outra.join();
    // A bound far below the 60-second timeout shows the wait ended through the cancel; it leaves
    // room for slow machines.
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(30));
}

}  // namespace
