#include "platform/TravaExecucao.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

#include "platform/Excecoes.h"
#include "support/PastaTemporaria.h"

namespace {

// A second taker waits, names the holder when its time is up, stops waiting when cancelled, and gets the
// lock once the holder lets it go.
TEST(TTravaExecucao, UmDonoPorVez) {
    PastaTemporaria pasta;
    const auto arquivo = TTravaExecucao::ArquivoDaPasta(pasta.Caminho());
    auto dono = TTravaExecucao::Adquirir(arquivo, "primeiro (processo 1)", std::chrono::milliseconds(0));
    try {
        TTravaExecucao::Adquirir(arquivo, "segundo", std::chrono::milliseconds(200));
        ADD_FAILURE() << "the lock was taken twice";
    } catch (const EInOutError& erro) {
        EXPECT_EQ(erro.Message(), "Outra geração dos arquivos está em andamento (primeiro (processo 1)).");
    }
    TCancelamento parada;
    std::thread outra([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        parada.Cancelar();
    });
    EXPECT_THROW(TTravaExecucao::Adquirir(arquivo, "terceiro", std::chrono::milliseconds(-1), &parada),
                 ECancelado);
    outra.join();

    std::thread libera([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        dono.reset();
    });
    EXPECT_NE(TTravaExecucao::Adquirir(arquivo, "quarto", std::chrono::milliseconds(-1)), nullptr);
    libera.join();
    EXPECT_THROW(TTravaExecucao::Adquirir(pasta / "nao-existe" / "trava", "x", std::chrono::milliseconds(0)),
                 EInOutError);
}

// A taker that has to wait is called back at every turn of its wait (so a watched service can give signs of
// life); one that gets the lock at once is not.
TEST(TTravaExecucao, AvisaEnquantoEspera) {
    PastaTemporaria pasta;
    const auto arquivo = TTravaExecucao::ArquivoDaPasta(pasta.Caminho());
    int chamadas = 0;
    auto dono = TTravaExecucao::Adquirir(arquivo, "primeiro", std::chrono::milliseconds(0), nullptr,
                                         [&] { ++chamadas; });
    EXPECT_EQ(chamadas, 0);
    std::thread libera([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(450));
        dono.reset();
    });
    TCancelamento parada;
    EXPECT_NE(TTravaExecucao::Adquirir(arquivo, "segundo", std::chrono::milliseconds(-1), &parada,
                                       [&] { ++chamadas; }),
              nullptr);
    libera.join();
    // About every 100 ms while it waited: at least once, and no busy loop (a loaded machine may skip turns).
    EXPECT_GE(chamadas, 1);
    EXPECT_LE(chamadas, 20);
}

// A holder names itself by the system's id of its process.
TEST(TTravaExecucao, DescricaoNomeiaOProcesso) {
    EXPECT_EQ(DescricaoDoProcesso("GeradorArquivosQuelta"),
              "GeradorArquivosQuelta (processo " + std::to_string(getpid()) + ")");
}

}  // namespace
