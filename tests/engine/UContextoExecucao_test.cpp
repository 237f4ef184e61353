#include "engine/UContextoExecucao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "engine/UFuncoesQuelta.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"

namespace {

const char* const kDados =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('01', 'MATRIZ', '11.111.111/0001-11', 'MATRIZ LTDA', 'S');"
    "INSERT INTO Fornece (Codfornec, Cgccpf, Nome) VALUES ('001', '99', 'FORNECEDOR');"
    "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Fatorconversao, Ativo, Dt_cadastro)"
    " VALUES ('A1', '001', 'PRODUTO', 1, 'S', '2024-01-02');";

TConfig Configuracao(const PastaTemporaria& saida) {
    TConfig config;
    config.HoraGeracao = "07:00";
    config.CodEmpresa = "01";
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodFornecedor = "001";
    config.CaminhoArquivos = saida.ComBarra();
    config.GerarProdutos = config.GerarFiliais = true;
    return config;
}

bool Vazia(const PastaTemporaria& pasta) { return std::filesystem::is_empty(pasta.Caminho()); }

// Cancelled from another thread while the database works on a statement, an automatic run ends at once,
// with ECancelado as it is: no file, no date recorded, its own connection closed.
TEST(TContextoExecucao, CancelarDeOutraThreadNoMeioDeUmStatement) {
    BancoTeste banco;
    banco.Executar(kDados);
    // The group list, read first by every run, becomes a statement that takes minutes.
    banco.Executar(kGruposDemorados);
    PastaTemporaria configuracao, saida;
    const std::string ini = "[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n";
    configuracao.Escrever("ConfigQuelta.ini", ini);

    fb::TSQLConnection* propria = nullptr;
    TContextoExecucao contexto(Configuracao(saida), [&] {
        auto conexao = banco.NovaConexao();
        propria = conexao.get();
        return conexao;
    });
    contexto.PastaConfiguracao = configuracao.Caminho().string();

    std::chrono::steady_clock::time_point cancelado;
    std::thread outra([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        cancelado = std::chrono::steady_clock::now();
        contexto.Cancelamento.Cancelar();
    });
    try {
        TFuncoesQuelta::GerarArquivos(contexto, false, Now(), Now(), "05/03/2024");
        ADD_FAILURE() << "expected the run to be cancelled";
    } catch (const ECancelado& erro) {
        EXPECT_EQ(erro.Message(), "A geração foi cancelada.");
    } catch (const std::exception& erro) {
        ADD_FAILURE() << "expected a cancel: " << erro.what();
    }
    const auto fim = std::chrono::steady_clock::now();
    outra.join();

    EXPECT_NE(propria, nullptr);
    EXPECT_LT(fim - cancelado, std::chrono::seconds(5));
    EXPECT_TRUE(Vazia(saida));
    EXPECT_EQ(PastaTemporaria::Ler(configuracao / "ConfigQuelta.ini"), ini);
    EXPECT_TRUE(contexto.Arquivos.empty());
}

// A statement that keeps the database silent past TEMPOLIMITEBANCO ends the run with a message saying the
// server did not answer (an error, not a cancel: the service logs it), writing nothing and recording nothing;
// an invalid limit is a settings error.
TEST(TContextoExecucao, BancoSemRespostaAlemDoLimiteEncerraAExecucao) {
    BancoTeste banco;
    banco.Executar(kDados);
    banco.Executar(kGruposDemorados);
    PastaTemporaria configuracao, saida;
    TConfig config = Configuracao(saida);
    config.TempoLimiteBanco = "1";
    TContextoExecucao contexto(config, [&] { return banco.NovaConexao(); });
    contexto.PastaConfiguracao = configuracao.Caminho().string();
    const auto inicio = std::chrono::steady_clock::now();
    try {
        TFuncoesQuelta::GerarArquivos(contexto, false, Now(), Now(), "05/03/2024");
        ADD_FAILURE() << "no error raised";
    } catch (const ECancelado&) {
        ADD_FAILURE() << "reported as a cancel";
    } catch (const EDatabaseError& erro) {
        EXPECT_EQ(erro.Message(),
                  "Houve um problema ao gerar os arquivos QUELTA.\rO servidor do banco de dados não respondeu em 1 "
                  "segundos (TEMPOLIMITEBANCO); a geração foi interrompida.\rEDatabaseError");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(20));
    EXPECT_TRUE(Vazia(saida));
    EXPECT_FALSE(std::filesystem::exists(configuracao / "ConfigQuelta.ini"));

    TConfig invalida = Configuracao(saida);
    invalida.TempoLimiteBanco = "10 min";
    TContextoExecucao outro(invalida, [&] { return banco.NovaConexao(); });
    outro.PastaConfiguracao = configuracao.Caminho().string();
    try {
        TFuncoesQuelta::GerarArquivos(outro, true, Now(), Now(), "05/03/2024");
        ADD_FAILURE() << "no error raised";
    } catch (const EConvertError& erro) {
        EXPECT_NE(erro.Message().find("TEMPOLIMITEBANCO inválido na configuração: '10 min'"), std::string::npos)
            << erro.Message();
    }
}

// A service catch-up (days 02 to 04, one run after the other, waiting for the lock as the service does) with
// an automatic command-line run for day 05 beside it: every run succeeds and the settings end at the latest
// day, whichever order the lock gave them.
TEST(TContextoExecucao, RecuperacaoDoServicoComUmaExecucaoAoLado) {
    BancoTeste banco;
    banco.Executar(kDados);
    PastaTemporaria configuracao, saida;
    configuracao.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
    const auto Executar = [&](const std::string& dia, std::chrono::milliseconds espera) {
        TConfig config = Configuracao(saida);
        config.GerarProdutos = false;
        TContextoExecucao contexto(config, [&] { return banco.NovaConexao(); });
        contexto.PastaConfiguracao = configuracao.Caminho().string();
        contexto.EsperaTrava = espera;
        return TFuncoesQuelta::GerarArquivos(contexto, false, Now(), Now(), dia);
    };
    bool servico = true, linhaDeComando = false;
    std::thread recuperacao([&] {
        for (const char* dia : {"02/03/2024", "03/03/2024", "04/03/2024"})
            servico = Executar(dia, std::chrono::milliseconds(-1)) && servico;
    });
    linhaDeComando = Executar("05/03/2024", std::chrono::seconds(30));
    recuperacao.join();
    EXPECT_TRUE(servico);
    EXPECT_TRUE(linhaDeComando);
    EXPECT_NE(PastaTemporaria::Ler(configuracao / "ConfigQuelta.ini").find("DATAULTMAGERACAOAUTOMATICA=05/03/2024"),
              std::string::npos);
    for (const char* dia : {"20240302", "20240303", "20240304", "20240305"})
        EXPECT_TRUE(std::filesystem::exists(saida / (std::string("QLT_CADSITE_") + dia + ".txt"))) << dia;
}

// Holds a run at a step until the test lets it go.
class Parada : public IProgresso {
public:
    explicit Parada(std::string texto) : texto_(std::move(texto)) {}
    void DefinirMaximo(int) override {}
    void Avancar() override {}
    void Processar() override {}
    void MostrarTexto(const std::string& texto) override {
        if (texto != texto_) return;
        std::unique_lock<std::mutex> guarda(trava_);
        chegou_ = true;
        sinal_.notify_all();
        sinal_.wait(guarda, [this] { return liberada_; });
    }
    void AguardarChegada() {
        std::unique_lock<std::mutex> guarda(trava_);
        sinal_.wait(guarda, [this] { return chegou_; });
    }
    void Liberar() {
        const std::lock_guard<std::mutex> guarda(trava_);
        liberada_ = true;
        sinal_.notify_all();
    }

private:
    std::string texto_;
    std::mutex trava_;
    std::condition_variable sinal_;
    bool chegou_ = false;
    bool liberada_ = false;
};

// Two runs at once on two threads (of two settings folders): each has its own connection (its own snapshot) and its own lookup
// tables, so the first keeps the supplier name it read although the second, started after a change, reads
// the new one.
TEST(TContextoExecucao, DuasExecucoesSimultaneasNaoCompartilhamConexaoNemConsultas) {
    BancoTeste banco;
    banco.Executar(kDados);
    PastaTemporaria saidaA, saidaB;
    TConfig configA = Configuracao(saidaA), configB = Configuracao(saidaB);
    configA.GerarFiliais = configB.GerarFiliais = false;
    TContextoExecucao a(configA, [&] { return banco.NovaConexao(); });
    TContextoExecucao b(configB, [&] { return banco.NovaConexao(); });
    PastaTemporaria pastaA, pastaB;  // one run at a time per settings folder: these two have one each
    a.PastaConfiguracao = pastaA.Caminho().string();
    b.PastaConfiguracao = pastaB.Caminho().string();
    Parada paradaA("Criando lista de produtos. Aguarde...");
    a.Progresso = &paradaA;

    std::thread threadA([&] { TFuncoesQuelta::GerarArquivos(a, true, Now(), Now(), "05/03/2024"); });
    paradaA.AguardarChegada();  // A has read its lookups and holds its snapshot
    banco.Executar("UPDATE Fornece SET Nome = 'NOME NOVO' WHERE Codfornec = '001';");
    std::thread threadB([&] { TFuncoesQuelta::GerarArquivos(b, true, Now(), Now(), "05/03/2024"); });
    threadB.join();
    paradaA.Liberar();
    threadA.join();

    EXPECT_NE(&a.Consultas, &b.Consultas);
    EXPECT_EQ(a.Consultas.cdsFornecedor.Localizar("001")->Descfornece, "FORNECEDOR");
    EXPECT_EQ(b.Consultas.cdsFornecedor.Localizar("001")->Descfornece, "NOME NOVO");
    const std::string linhaA = "V;99;FORNECEDOR;A1;PRODUTO;NI;NI;;;;;E;A1;UN;UN;1000;A;20240102";
    const std::string linhaB = "V;99;NOME NOVO;A1;PRODUTO;NI;NI;;;;;E;A1;UN;UN;1000;A;20240102";
    EXPECT_EQ(PastaTemporaria::Ler(saidaA / "QLT_CADPROD_20240305.txt"),
              "H;11.111.111/0001-11;20240305\r\n" + linhaA + "\r\nE");
    EXPECT_EQ(PastaTemporaria::Ler(saidaB / "QLT_CADPROD_20240305.txt"),
              "H;11.111.111/0001-11;20240305\r\n" + linhaB + "\r\nE");
    ASSERT_EQ(a.Arquivos.size(), 1u);
    EXPECT_EQ(a.Arquivos[0].LinhasDetalhe, 1);
}

}  // namespace
