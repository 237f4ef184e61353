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
    banco.Executar(
        "DROP TABLE Gruprod;"
        "CREATE VIEW Gruprod (Codgrupo, Descricao) AS SELECT CAST('01' AS VARCHAR(3)), B.RDB$FIELD_NAME"
        " FROM RDB$FIELDS A, RDB$FIELDS B, RDB$FIELDS C, RDB$FIELDS D;");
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

}  // namespace
