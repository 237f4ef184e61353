// The record every export run leaves in the history of runs, written by the engine's run itself.
#include "engine/RegistroHistorico.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/MotorTeste.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UTiposArquivo.h"
#include "platform/Excecoes.h"
#include "platform/Sha256.h"
#include "platform/TextoSistema.h"
#include "platform/TravaExecucao.h"
#include "support/BancoTeste.h"
#include "support/ErpMinimo.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"
#include "support/SqliteTeste.h"

namespace {

using R = TExecucaoHistorico::TResultado;
using S = TArquivoHistorico::TSituacao;

const std::string kIni = "[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n";

class RegistroHistorico : public ::testing::Test {
protected:
    void SetUp() override {
        QUELTA_EXIGIR_SQLITE();
        banco_.Executar(kErpMinimo);
        config_.Escrever("ConfigQuelta.ini", kIni);
    }

    TConfig Configuracao(std::initializer_list<bool TConfig::*> tipos) const {
        TConfig config;
        config.HoraGeracao = "07:00";
        config.CodEmpresa = "01";
        config.CnpjFilial = "11.111.111/0001-11";
        config.CodFornecedor = "001";
        config.CaminhoArquivos = saida_.ComBarra();
        config.IdTransacao = "NOTA";
        for (bool TConfig::*tipo : tipos) config.*tipo = true;
        return config;
    }

    std::unique_ptr<TContextoExecucao> Contexto(const TConfig& config,
                                                const std::string& programa = "GeradorArquivosQuelta_Cli") {
        auto contexto = ContextoDeTeste(config, banco_.Conexao(), config_.Texto());
        contexto->Programa = programa;
        contexto->EsperaTrava = std::chrono::milliseconds(0);
        return contexto;
    }

    // The run's error message, or "" when it succeeded.
    static std::string Gerar(TContextoExecucao& contexto, bool manual = true) {
        try {
            TFuncoesQuelta::GerarArquivos(contexto, manual, EncodeDate(2024, 2, 4), EncodeDate(2024, 3, 4),
                                          "05/03/2024");
            return "";
        } catch (const std::exception& erro) {
            return erro.what();
        }
    }

    std::vector<TExecucaoHistorico> Historico() const { return THistoricoExecucoes(config_.Caminho()).Ultimas(50); }

    std::string Arquivo(const char* prefixo) const {
        return TextoDeCaminho(saida_ / (std::string(prefixo) + "20240305.txt"));
    }

    BancoTeste banco_;
    PastaTemporaria config_;
    PastaTemporaria saida_;
    RelogioFixo relogio_{EncodeDateTime(2024, 3, 10, 7, 0, 0, 250)};
};

// A run of each program leaves one complete record naming the program, whether it was manual, the period it
// read (an automatic run's reaches 30 days back) and its day, and per kind the file with its detail lines,
// bytes and the SHA-256 of the file as it lies on the disk, or that the kind had no data. The context keeps
// the record's number.
TEST_F(RegistroHistorico, CadaProgramaRegistraSuaExecucaoComOsArquivos) {
    struct Origem {
        const char* programa;
        bool manual;
        TDateTime inicioLido;
    };
    const Origem origens[] = {{"GeradorArquivosQuelta_Desktop", true, EncodeDate(2024, 2, 4)},
                              {"GeradorArquivosQuelta_Servico", false, EncodeDate(2024, 1, 5)},
                              {"GeradorArquivosQuelta_Cli", true, EncodeDate(2024, 2, 4)}};
    std::vector<std::int64_t> ids;
    for (const Origem& origem : origens) {
        const auto contexto = Contexto(
            Configuracao({&TConfig::GerarProdutos, &TConfig::GerarFiliais, &TConfig::GerarNotasRecebidas}),
            origem.programa);
        ASSERT_EQ(Gerar(*contexto, origem.manual), "");
        EXPECT_EQ(contexto->AvisoHistorico, "");
        EXPECT_GT(contexto->IdHistorico, 0);
        ids.push_back(contexto->IdHistorico);
    }

    const std::vector<TExecucaoHistorico> historico = Historico();
    ASSERT_EQ(historico.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        const TExecucaoHistorico& execucao = historico[2 - i];  // newest first
        SCOPED_TRACE(origens[i].programa);
        EXPECT_EQ(execucao.Id, ids[i]);
        EXPECT_EQ(execucao.Programa, origens[i].programa);
        EXPECT_EQ(execucao.Manual, origens[i].manual);
        EXPECT_EQ(execucao.Resultado, R::Sucesso);
        EXPECT_EQ(execucao.Inicio, relogio_.Agora());
        EXPECT_EQ(execucao.Fim, relogio_.Agora());
        EXPECT_EQ(execucao.PeriodoInicio, origens[i].inicioLido);
        EXPECT_EQ(execucao.PeriodoFim, EncodeDate(2024, 3, 4));
        EXPECT_EQ(execucao.DataArquivos, "05/03/2024");
        EXPECT_EQ(execucao.Erro, "");
        ASSERT_EQ(execucao.Arquivos.size(), 3u);
        const std::map<std::string, const char*> gerados{{"produtos", "QLT_CADPROD_"}, {"filiais", "QLT_CADSITE_"}};
        for (const TArquivoHistorico& arquivo : execucao.Arquivos) {
            if (arquivo.Tipo == "notas") {
                EXPECT_EQ(arquivo.Situacao, S::SemDados);
                EXPECT_EQ(arquivo.Arquivo, Arquivo("QLT_NFS_"));
                EXPECT_EQ(arquivo.Linhas, 0);
                EXPECT_EQ(arquivo.Sha256, "");
                continue;
            }
            ASSERT_TRUE(gerados.contains(arquivo.Tipo)) << arquivo.Tipo;
            const char* prefixo = gerados.at(arquivo.Tipo);
            const std::string conteudo = PastaTemporaria::Ler(Arquivo(prefixo));
            int linhas = 0;  // the detail lines of the file
            for (std::size_t p = conteudo.find("\nV;"); p != std::string::npos; p = conteudo.find("\nV;", p + 1))
                ++linhas;
            EXPECT_GE(linhas, 1);
            EXPECT_EQ(arquivo.Situacao, S::Gerado);
            EXPECT_EQ(arquivo.Arquivo, Arquivo(prefixo));
            EXPECT_EQ(arquivo.Linhas, linhas) << arquivo.Tipo;
            EXPECT_EQ(arquivo.Bytes, static_cast<std::int64_t>(conteudo.size())) << arquivo.Tipo;
            EXPECT_EQ(arquivo.Sha256, TSha256::De(conteudo)) << arquivo.Tipo;
        }
        EXPECT_EQ(execucao.Arquivos[0].Tipo, "produtos");
        EXPECT_EQ(execucao.Arquivos[1].Tipo, "filiais");
    }
}

// A run that fails records the failure with the message the program shows and its cause without the layers'
// sentences, and notes it on the kind that was being built (the kinds before it were built, but none was put in place); a file that cannot be put in place
// takes the error on its own kind.
TEST_F(RegistroHistorico, FalhaFicaNoTipoQueAProvocou) {
    banco_.Executar("DROP TABLE Pedidoi;");
    const auto contexto =
        Contexto(Configuracao({&TConfig::GerarProdutos, &TConfig::GerarFiliais, &TConfig::GerarClientes}));
    const std::string erro = Gerar(*contexto);
    ASSERT_TRUE(erro.starts_with("Houve um problema ao gerar os arquivos QUELTA.\rHouve um problema ao gerar o "
                                 "arquivo de clientes."))
        << erro;

    std::vector<TExecucaoHistorico> historico = Historico();
    ASSERT_EQ(historico.size(), 1u);
    EXPECT_EQ(historico[0].Id, contexto->IdHistorico);
    EXPECT_EQ(historico[0].Resultado, R::Falha);
    EXPECT_EQ(historico[0].Erro, erro);
    EXPECT_TRUE(historico[0].Causa.starts_with("Não foi possível retornar os registros da tabela CLIENTE. "))
        << historico[0].Causa;
    EXPECT_EQ(historico[0].Causa.find("Houve um problema"), std::string::npos) << historico[0].Causa;
    EXPECT_FALSE(historico[0].Causa.ends_with("Exception")) << historico[0].Causa;
    ASSERT_EQ(historico[0].Arquivos.size(), 3u);
    EXPECT_EQ(historico[0].Arquivos[0].Situacao, S::Gerado);
    EXPECT_EQ(historico[0].Arquivos[1].Situacao, S::Gerado);
    EXPECT_EQ(historico[0].Arquivos[2].Tipo, "clientes");
    EXPECT_EQ(historico[0].Arquivos[2].Situacao, S::Erro);
    EXPECT_EQ(historico[0].Arquivos[2].Erro, erro);

    std::filesystem::create_directory(saida_ / "QLT_CADSITE_20240305.txt");  // cannot be replaced by a file
    const auto seguinte = Contexto(Configuracao({&TConfig::GerarProdutos, &TConfig::GerarFiliais}));
    const std::string naoPosto = Gerar(*seguinte);
    ASSERT_NE(naoPosto.find("QLT_CADSITE_20240305.txt"), std::string::npos) << naoPosto;
    historico = Historico();
    ASSERT_EQ(historico[0].Arquivos.size(), 2u);
    EXPECT_EQ(historico[0].Arquivos[0].Situacao, S::Gerado);
    EXPECT_EQ(historico[0].Arquivos[1].Situacao, S::Erro);
    EXPECT_EQ(historico[0].Arquivos[1].Erro, naoPosto);
}

// A run refused because another holds the lock is recorded as a failure (the record is opened before the
// lock); a cancelled run as cancelled.
TEST_F(RegistroHistorico, RecusadaPelaTravaECancelada) {
    {
        const auto trava = TTravaExecucao::Adquirir(TTravaExecucao::ArquivoDaPasta(config_.Caminho()), "outro",
                                                    std::chrono::milliseconds(0));
        const auto recusada = Contexto(Configuracao({&TConfig::GerarFiliais}));
        const std::string erro = Gerar(*recusada);
        ASSERT_NE(erro.find("Outra geração dos arquivos está em andamento"), std::string::npos) << erro;
    }
    const auto cancelada = Contexto(Configuracao({&TConfig::GerarFiliais}));
    cancelada->Cancelamento.Cancelar();
    EXPECT_EQ(Gerar(*cancelada), "A geração foi cancelada.");

    const std::vector<TExecucaoHistorico> historico = Historico();
    ASSERT_EQ(historico.size(), 2u);
    EXPECT_EQ(historico[1].Resultado, R::Falha);
    EXPECT_NE(historico[1].Erro.find("Outra geração dos arquivos está em andamento (outro)"), std::string::npos);
    EXPECT_TRUE(historico[1].Arquivos.empty());
    EXPECT_EQ(historico[0].Resultado, R::Cancelada);
    EXPECT_EQ(historico[0].Erro, "");
    EXPECT_TRUE(historico[0].Arquivos.empty());
}

// An automatic run compares its files with the earlier automatic runs: far fewer lines and no data where each
// earlier run had data are noted in its record and on the context's files, and the run still succeeds; a
// manual run of the same data is not compared.
TEST_F(RegistroHistorico, AutomaticaComArquivosQueParecemErradosAvisa) {
    {
        THistoricoExecucoes historico(config_.Caminho());
        for (int dia = 0; dia < 5; ++dia) {
            TExecucaoHistorico anterior;
            anterior.Inicio = EncodeDateTime(2024, 3, 5 + dia, 7, 0, 0);
            anterior.Manual = false;
            anterior.Programa = "GeradorArquivosQuelta_Servico";
            anterior.Id = historico.Iniciar(anterior);
            anterior.Resultado = R::Sucesso;
            for (const auto& [tipo, linhas] : {std::pair{"produtos", 2}, {"filiais", 10}, {"notas", 3}}) {
                TArquivoHistorico arquivo;
                arquivo.Tipo = tipo;
                arquivo.Situacao = S::Gerado;
                arquivo.Linhas = linhas;
                anterior.Arquivos.push_back(arquivo);
            }
            historico.Concluir(anterior);
        }
    }
    const auto Avisos = [](const auto& arquivos) {
        std::vector<std::string> avisos;
        for (const auto& arquivo : arquivos) avisos.push_back(arquivo.Aviso);
        return avisos;
    };
    const std::vector<std::string> esperados{
        "", "poucas linhas: 1, mediana de 10 das últimas 5 execuções automáticas",
        "sem dados, e cada uma das últimas 5 execuções automáticas teve dados (mediana de 3 linhas)"};
    const auto config = Configuracao({&TConfig::GerarProdutos, &TConfig::GerarFiliais, &TConfig::GerarNotasRecebidas});

    const auto automatica = Contexto(config, "GeradorArquivosQuelta_Servico");
    ASSERT_EQ(Gerar(*automatica, false), "");
    EXPECT_EQ(Avisos(automatica->Arquivos), esperados);
    EXPECT_EQ(Avisos(Historico()[0].Arquivos), esperados);
    EXPECT_EQ(Historico()[0].Resultado, R::Sucesso);

    const auto manual = Contexto(config);
    ASSERT_EQ(Gerar(*manual, true), "");
    EXPECT_EQ(Avisos(manual->Arquivos), std::vector<std::string>(3));
    EXPECT_EQ(Avisos(Historico()[0].Arquivos), std::vector<std::string>(3));
}

// The history is secondary: where it cannot be opened the run still exports and the context says why; the
// context can point it to another folder or switch it off.
TEST_F(RegistroHistorico, HistoricoIndisponivelNaoImpedeAExportacao) {
    const std::filesystem::path naoPasta = config_.Escrever("nao-e-pasta", "x");
    const auto contexto = Contexto(Configuracao({&TConfig::GerarFiliais}));
    contexto->PastaHistorico = TextoDeCaminho(naoPasta);
    ASSERT_EQ(Gerar(*contexto), "");
    EXPECT_TRUE(std::filesystem::exists(Arquivo("QLT_CADSITE_")));
    EXPECT_EQ(contexto->IdHistorico, 0);
    EXPECT_TRUE(contexto->AvisoHistorico.starts_with(
        "O histórico de execuções não foi gravado: Não foi possível abrir o banco de dados '" +
        TextoDeCaminho(naoPasta / THistoricoExecucoes::kNomeArquivo) + "': "))
        << contexto->AvisoHistorico;

    PastaTemporaria outra;
    const auto outraPasta = Contexto(Configuracao({&TConfig::GerarFiliais}));
    outraPasta->PastaHistorico = outra.Texto();
    ASSERT_EQ(Gerar(*outraPasta), "");
    EXPECT_EQ(THistoricoExecucoes(outra.Caminho()).Ultimas(5).size(), 1u);

    const auto desligado = Contexto(Configuracao({&TConfig::GerarFiliais}));
    desligado->RegistrarHistorico = false;
    ASSERT_EQ(Gerar(*desligado), "");
    EXPECT_EQ(desligado->IdHistorico, 0);
    EXPECT_FALSE(std::filesystem::exists(config_ / THistoricoExecucoes::kNomeArquivo));
}

// A simulated automatic run reads everything and writes nothing: the settings and output folders stay as they
// were (an old file, an abandoned temporary of a dead process, the settings' date), no history is created, and
// the counts are those the real run then writes.
TEST_F(RegistroHistorico, SimulacaoNaoGravaNadaEContaComoAExecucao) {
    saida_.Escrever("QLT_CADPROD_20240305.txt", "antigo");
    saida_.Escrever(".QLT_CADSITE_20240305.txt.999999999-0.tmp", "abandonado");
    const auto antesConfig = config_.Conteudo();
    const auto antesSaida = saida_.Conteudo();
    const TConfig config = Configuracao({&TConfig::GerarProdutos, &TConfig::GerarFiliais,
                                         &TConfig::GerarClientes, &TConfig::GerarNotasRecebidas});

    const auto simulacao = Contexto(config);
    simulacao->Simular = true;
    ASSERT_EQ(Gerar(*simulacao, false), "");
    EXPECT_EQ(config_.Conteudo(), antesConfig);
    EXPECT_EQ(saida_.Conteudo(), antesSaida);
    EXPECT_EQ(simulacao->IdHistorico, 0);

    const auto real = Contexto(config);
    ASSERT_EQ(Gerar(*real, false), "");
    ASSERT_EQ(simulacao->Arquivos.size(), 4u);
    ASSERT_EQ(real->Arquivos.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(simulacao->Arquivos[i].Arquivo, real->Arquivos[i].Arquivo);
        EXPECT_EQ(simulacao->Arquivos[i].Gerado, real->Arquivos[i].Gerado) << real->Arquivos[i].Arquivo;
        EXPECT_EQ(simulacao->Arquivos[i].LinhasDetalhe, real->Arquivos[i].LinhasDetalhe) << real->Arquivos[i].Arquivo;
    }
    EXPECT_TRUE(real->Arquivos[0].Gerado);
    EXPECT_FALSE(real->Arquivos[3].Gerado);
    EXPECT_NE(saida_.Conteudo(), antesSaida);  // the real run did write
    EXPECT_EQ(Historico().size(), 1u);
}

}  // namespace
