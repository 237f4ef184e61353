#include "service/MotorExportacao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/UFuncoesQuelta.h"
#include "platform/TextoSistema.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace {

// The service's stop cancels the export run in progress through the database client: the run ends at once,
// writing no file and recording no date.
TEST(TMotorQuelta, ParadaDoServicoCancelaAExecucaoEmAndamento) {
    BancoTeste banco;
    banco.Executar(kGruposDemorados);
    // The connection the service finds: the three variables name the database.
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::string(banco.Caminho().c_str()));
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::string("SYSDBA"));
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::string("masterkey"));
    PastaTemporaria configuracao, saida;
    const std::string ini = "[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n";
    configuracao.Escrever("ConfigQuelta.ini", ini);
    TFuncoesQuelta::DefinirPastaConfiguracao(configuracao.Caminho().string());

    TConfig config;
    config.CodEmpresa = "01";
    config.CnpjFilial = "11";
    config.CaminhoArquivos = saida.ComBarra();
    config.GerarFiliais = true;
    TCancelamento parada;
    TMotorQuelta motor(parada);
    std::chrono::steady_clock::time_point pedido;
    std::thread servico([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        pedido = std::chrono::steady_clock::now();
        parada.Cancelar();
    });
    EXPECT_THROW(motor.GerarArquivos(config, false, Now(), Now(), "05/03/2024"), ECancelado);
    const auto fim = std::chrono::steady_clock::now();
    servico.join();
    TFuncoesQuelta::DefinirPastaConfiguracao("");
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::nullopt);

    EXPECT_LT(fim - pedido, std::chrono::seconds(5));
    EXPECT_TRUE(std::filesystem::is_empty(saida.Caminho()));
    EXPECT_EQ(PastaTemporaria::Ler(configuracao / "ConfigQuelta.ini"), ini);
}

// The service's sink (one that wants no totals) sees the run's steps: that is what feeds the watchdog.
TEST(TMotorQuelta, AExecucaoInformaSeuAndamentoAoProgressoDoServico) {
    struct Andamento : IProgresso {
        std::vector<std::string> textos;
        int maximos = 0;
        void DefinirMaximo(int) override { ++maximos; }
        void Avancar() override {}
        void MostrarTexto(const std::string& texto) override { textos.push_back(texto); }
        void Processar() override {}
        bool QuerTotais() const override { return false; }
    } andamento;
    BancoTeste banco;
    banco.Executar("INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('01', 'LOJA', '11');");
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::string(banco.Caminho().c_str()));
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::string("SYSDBA"));
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::string("masterkey"));
    PastaTemporaria configuracao, saida;
    configuracao.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\n");
    TFuncoesQuelta::DefinirPastaConfiguracao(configuracao.Caminho().string());

    TConfig config;
    config.CodEmpresa = "01";
    config.CnpjFilial = "11";
    config.CaminhoArquivos = saida.ComBarra();
    config.GerarFiliais = true;
    TCancelamento parada;
    TMotorQuelta motor(parada, &andamento);
    const bool gerado = motor.GerarArquivos(config, true, Now(), Now(), "05/03/2024");
    TFuncoesQuelta::DefinirPastaConfiguracao("");
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::nullopt);

    EXPECT_TRUE(gerado);
    EXPECT_EQ(andamento.textos, (std::vector<std::string>{"Criando lista de filiais. Aguarde...",
                                                           "Gerando arquivo de filiais.", ""}));
    EXPECT_TRUE(std::filesystem::exists(saida / "QLT_CADSITE_20240305.txt"));
}

}  // namespace
