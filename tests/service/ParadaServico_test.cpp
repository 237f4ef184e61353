#include "service/ParadaServico.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/DataHora.h"
#include "service/AplicacaoServico.h"
#include "service/MotorFalso.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"

namespace {

using namespace std::chrono_literals;

// An export that blocks until the service's stop cancels it, then takes a while to wind down (as a statement
// cancelled through the database client does) and ends as a cancelled run ends.
class MotorBloqueado : public IMotorExportacao {
  public:
    MotorBloqueado(TCancelamento& parada, TConfig config) : parada_(parada), config_(std::move(config)) {}
    std::atomic<bool> gerando{false};
    std::atomic<int> execucoes{0};

    void LerConfiguracao(TConfig& config) override { config = config_; }
    bool GerarArquivos(const TConfig&, bool, TDateTime, TDateTime, const std::string&) override {
        ++execucoes;
        gerando = true;
        while (!parada_.Esperar(60'000)) {
        }
        std::this_thread::sleep_for(1200ms);
        throw ECancelado();
    }

  private:
    TCancelamento& parada_;
    TConfig config_;
};

class Checkpoints {
  public:
    void operator()(unsigned checkpoint) {
        const std::lock_guard<std::mutex> guarda(trava_);
        lista_.push_back(checkpoint);
    }
    std::vector<unsigned> Lista() {
        const std::lock_guard<std::mutex> guarda(trava_);
        return lista_;
    }

  private:
    std::mutex trava_;
    std::vector<unsigned> lista_;
};

bool Aguardar(const std::atomic<bool>& condicao, std::chrono::seconds limite) {
    const auto fim = std::chrono::steady_clock::now() + limite;
    while (!condicao && std::chrono::steady_clock::now() < fim) std::this_thread::sleep_for(10ms);
    return condicao;
}

// A stop asked while an automatic export runs: the export is cancelled, the manager hears "stop pending" with
// an advancing checkpoint until the run has wound down, and the service loop ends within seconds.
TEST(TParadaServico, PararDuranteUmaExportacaoCancelaEAvisaAteTerminar) {
    PastaTemporaria saida;
    TCancelamento parada;
    MotorBloqueado motor(parada, ConfiguracaoCompleta("08:05", "09/03/2024", saida.ComBarra()));
    RelogioFixo relogio{EncodeDateTime(2024, 3, 10, 8, 5, 0)};
    TGeradorArquivosQueltaServico modulo(motor, relogio);
    RegistroFalso registro;
    TAplicacaoServico aplicacao(modulo, registro);
    Checkpoints checkpoints;
    TParadaServico pedido(parada, std::ref(checkpoints), 100);

    ASSERT_TRUE(aplicacao.Iniciar());
    std::atomic<bool> terminou{false};
    std::thread servico([&] {
        aplicacao.Executar([&](int ms) { return parada.Esperar(ms); });
        pedido.Concluir();
        terminou = true;
    });
    ASSERT_TRUE(Aguardar(motor.gerando, 30s)) << "the export never started";

    pedido.Pedir();
    pedido.Pedir();  // a second stop control changes nothing
    const bool parou = Aguardar(terminou, 20s);
    if (!parou) parada.Cancelar();
    servico.join();
    ASSERT_TRUE(parou) << "the service did not stop";

    const std::vector<unsigned> lista = checkpoints.Lista();
    ASSERT_GE(lista.size(), 3u) << "no progress reported while the run wound down";
    for (size_t i = 0; i < lista.size(); ++i) EXPECT_EQ(lista[i], i + 1);
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(checkpoints.Lista().size(), lista.size()) << "checkpoints after the stop was complete";
    EXPECT_EQ(motor.execucoes, 1);
    EXPECT_TRUE(registro.erros.empty()) << registro.erros.front();
}

TEST(TParadaServico, SemPedidoNadaEAvisadoNemCancelado) {
    TCancelamento parada;
    Checkpoints checkpoints;
    {
        TParadaServico pedido(parada, std::ref(checkpoints), 10);
        std::this_thread::sleep_for(50ms);
        pedido.Concluir();
    }
    EXPECT_TRUE(checkpoints.Lista().empty());
    EXPECT_FALSE(parada.Cancelado());
}

}  // namespace
