#include "service/MotorExportacao.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/HistoricoExecucoes.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/TextoSistema.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"
#include "support/RelogioFixo.h"
#include "support/SqliteTeste.h"
#include "service/AplicacaoServico.h"
#include "service/MotorFalso.h"
#include "service/svcQuelta.h"

namespace {

// Settings that export the branches of company "01" to `saida`.
TConfig SoFiliais(const PastaTemporaria& saida) {
    TConfig config;
    config.CodEmpresa = "01";
    config.CnpjFilial = "11";
    config.CaminhoArquivos = saida.ComBarra();
    config.GerarFiliais = true;
    return config;
}

// The service's stop cancels the export run in progress through the database client: the run ends at once,
// writing no file and recording no date.
TEST(TMotorQuelta, ParadaDoServicoCancelaAExecucaoEmAndamento) {
    BancoTeste banco;
    banco.Executar(kGruposDemorados);
    // The connection the service finds: the three variables name the database.
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::string(banco.Caminho().c_str()));
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::string("SYSDBA"));
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::string(kSenhaBancos));
    PastaTemporaria configuracao, saida;
    const std::string ini = "[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n";
    configuracao.Escrever("ConfigQuelta.ini", ini);

    const TConfig config = SoFiliais(saida);
    TCancelamento parada;
    TMotorQuelta motor(configuracao.Texto(), parada);
    std::chrono::steady_clock::time_point pedido;
    std::thread servico([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        pedido = std::chrono::steady_clock::now();
        parada.Cancelar();
    });
    EXPECT_THROW(motor.GerarArquivos(config, false, Now(), Now(), "05/03/2024"), ECancelado);
    const auto fim = std::chrono::steady_clock::now();
    servico.join();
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
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::string(kSenhaBancos));
    PastaTemporaria configuracao, saida;
    configuracao.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\n");

    const TConfig config = SoFiliais(saida);
    TCancelamento parada;
    TMotorQuelta motor(configuracao.Texto(), parada, &andamento);
    const bool gerado = motor.GerarArquivos(config, true, Now(), Now(), "05/03/2024");
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::nullopt);

    EXPECT_TRUE(gerado);
    EXPECT_EQ(andamento.textos, (std::vector<std::string>{"Criando lista de filiais. Aguarde...",
                                                           "Gerando arquivo de filiais.", ""}));
    EXPECT_TRUE(std::filesystem::exists(saida / "QLT_CADSITE_20240305.txt"));
}

// The service at its minute, on its fake clock, with the real engine, its log wired as the service's: the
// catch-up's runs are recorded as the service's automatic runs, one per day; a run that fails is logged
// naming its record and its retry, and a history that cannot be written is logged while the runs go on; a
// failing run retried with the history still unwritable logs its failure at each attempt and the history
// once.
TEST(TMotorQuelta, ExecucoesDoServicoRegistradasENomeadasNoRegistro) {
    QUELTA_EXIGIR_SQLITE();
    BancoTeste banco;
    banco.Executar("INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('01', 'LOJA', '11');");
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::string(banco.Caminho().c_str()));
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::string("SYSDBA"));
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::string(kSenhaBancos));
    PastaTemporaria configuracao, saida;
    const auto Ini = [&](const std::string& data) {
        configuracao.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\n"
                                                  "CNPJFILIAL=11\r\nCODFORNECEDOR=001\r\nIDTRANSACAO=NOTA\r\n"
                                                  "CAMINHOARQUIVOS=" + saida.ComBarra() +
                                                      "\r\nDATAULTMAGERACAOAUTOMATICA=" + data + "\r\n");
    };
    Ini("03/03/2024");
    RelogioFixo relogio(EncodeDateTime(2024, 3, 5, 7, 0, 0));
    RegistroFalso registro;
    TRegistroSemRepeticao erros(registro, relogio);
    TCancelamento parada;
    TMotorQuelta motor(configuracao.Texto(), parada, nullptr, &registro, relogio);
    TGeradorArquivosQueltaServico modulo(motor, relogio);
    TAplicacaoServico aplicacao(modulo, erros);
    ASSERT_TRUE(aplicacao.Iniciar());

    aplicacao.Tique();  // catches up 04/03 and 05/03
    EXPECT_EQ(registro.erros, std::vector<std::string>{});
    std::vector<TExecucaoHistorico> historico = THistoricoExecucoes(configuracao.Caminho()).Ultimas(10);
    ASSERT_EQ(historico.size(), 2u);
    for (const TExecucaoHistorico& execucao : historico) {
        EXPECT_EQ(execucao.Programa, "GeradorArquivosQuelta_Servico");
        EXPECT_FALSE(execucao.Manual);
        EXPECT_EQ(execucao.Resultado, TExecucaoHistorico::TResultado::Sucesso);
        EXPECT_EQ(execucao.Inicio, relogio.Agora());
    }
    EXPECT_EQ(historico[1].DataArquivos, "04/03/2024");
    EXPECT_EQ(historico[0].DataArquivos, "05/03/2024");

    Ini("04/03/2024");
    std::filesystem::remove(saida / "QLT_CADSITE_20240305.txt");
    std::filesystem::create_directory(saida / "QLT_CADSITE_20240305.txt");  // cannot be replaced by a file
    ASSERT_TRUE(aplicacao.Iniciar());  // started again after the hour with 05/03 missing: tries at once
    aplicacao.Tique();
    historico = THistoricoExecucoes(configuracao.Caminho()).Ultimas(10);
    ASSERT_EQ(historico.size(), 3u);
    EXPECT_EQ(historico[0].Resultado, TExecucaoHistorico::TResultado::Falha);
    ASSERT_EQ(registro.erros.size(), 1u);
    const std::string esperado = "Execução " + std::to_string(historico[0].Id) +
                                 ": Houve um problema ao gerar os arquivos QUELTA.\r";
    EXPECT_TRUE(registro.erros[0].starts_with(esperado)) << registro.erros[0];
    EXPECT_TRUE(registro.erros[0].ends_with("\rNova tentativa em 05/03/2024 07:05.")) << registro.erros[0];

    std::filesystem::remove(configuracao / THistoricoExecucoes::kNomeArquivo);
    std::filesystem::create_directory(configuracao / THistoricoExecucoes::kNomeArquivo);
    for (int tentativa = 0; tentativa < 3; ++tentativa) {  // at 07:05, 07:20 and 07:50
        relogio.Definir(*modulo.ProximaTentativa());
        aplicacao.Tique();
    }
    ASSERT_EQ(registro.erros.size(), 5u);
    EXPECT_TRUE(registro.erros[1].starts_with("O histórico de execuções não foi gravado: "))
        << registro.erros[1];
    EXPECT_TRUE(registro.erros[4].ends_with("\rNova tentativa em 05/03/2024 08:50.")) << registro.erros[4];

    std::filesystem::remove(saida / "QLT_CADSITE_20240305.txt");
    ASSERT_TRUE(aplicacao.Iniciar());  // a restart ends the pause
    aplicacao.Tique();
    DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::nullopt);
    DefinirVariavelAmbiente("SENHABANCOCORVANE", std::nullopt);

    EXPECT_EQ(registro.erros.size(), 5u);
    EXPECT_NE(PastaTemporaria::Ler(configuracao / "ConfigQuelta.ini").find("DATAULTMAGERACAOAUTOMATICA=05/03/2024"),
              std::string::npos);
}

// The connection the service finds while it lives: the three variables name `banco`.
struct BancoDoServico {
    explicit BancoDoServico(const BancoTeste& banco) {
        DefinirVariavelAmbiente("CAMINHOBANCOCORVANE", std::string(banco.Caminho().c_str()));
        DefinirVariavelAmbiente("USUARIOBANCOCORVANE", std::string("SYSDBA"));
        DefinirVariavelAmbiente("SENHABANCOCORVANE", std::string(kSenhaBancos));
    }
    ~BancoDoServico() {
        for (const char* nome : {"CAMINHOBANCOCORVANE", "USUARIOBANCOCORVANE", "SENHABANCOCORVANE"})
            DefinirVariavelAmbiente(nome, std::nullopt);
    }
};

// A successful automatic run whose file looks wrong next to the earlier automatic runs logs one warning naming
// its record and the file, and still succeeds; a manual run logs none.
TEST(TMotorQuelta, ArquivoQuePareceErradoViraAvisoNoRegistro) {
    QUELTA_EXIGIR_SQLITE();
    BancoTeste banco;
    banco.Executar("INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('01', 'LOJA', '11');");
    const BancoDoServico ambiente(banco);
    PastaTemporaria configuracao, saida;
    configuracao.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\n");
    {
        THistoricoExecucoes historico(configuracao.Caminho());
        for (int dia = 1; dia <= 5; ++dia) {
            TExecucaoHistorico anterior;
            anterior.Inicio = TDateTime(Now().valor - 6 + dia);
            anterior.Manual = false;
            anterior.Id = historico.Iniciar(anterior);
            anterior.Resultado = TExecucaoHistorico::TResultado::Sucesso;
            anterior.Arquivos.resize(1);
            anterior.Arquivos[0].Tipo = "filiais";
            anterior.Arquivos[0].Situacao = TArquivoHistorico::TSituacao::Gerado;
            anterior.Arquivos[0].Linhas = 40;
            historico.Concluir(anterior);
        }
    }
    const TConfig config = SoFiliais(saida);
    RegistroFalso registro;
    TCancelamento parada;
    TMotorQuelta motor(configuracao.Texto(), parada, nullptr, &registro);
    const bool manual = motor.GerarArquivos(config, true, Now(), Now(), "06/03/2024");
    const bool automatica = motor.GerarArquivos(config, false, Now(), Now(), "06/03/2024");

    EXPECT_TRUE(manual);
    EXPECT_TRUE(automatica);
    EXPECT_EQ(registro.erros, std::vector<std::string>{});
    const std::int64_t id = THistoricoExecucoes(configuracao.Caminho()).Ultimas(1).at(0).Id;
    EXPECT_EQ(registro.avisos,
              std::vector<std::string>{"Execução " + std::to_string(id) + ": o arquivo " +
                                       TextoDeCaminho(saida / "QLT_CADSITE_20240306.txt") +
                                       " parece errado: poucas linhas: 1, mediana de 40 das últimas 5 execuções "
                                       "automáticas"});
}

}  // namespace
