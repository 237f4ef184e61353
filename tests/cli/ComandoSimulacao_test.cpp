// The command line's runs in process against a fixture database: the record each leaves in the history, a
// history that cannot be written, and --simular.
#include "cli/ComandoSimulacao.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ExecucaoCli.h"
#include "engine/HistoricoExecucoes.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"
#include "support/BancoTeste.h"
#include "support/ClienteFirebird.h"
#include "support/PastaTemporaria.h"
#include "support/SqliteTeste.h"

namespace {

// Two branches, one active ('S') and one not ('N'). The filiais export counts 2 lines, so both are
// written.
const char* const kFiliais =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('01', 'MATRIZ', '11.111.111/0001-11', 'MATRIZ LTDA', 'S');"
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc, Razaosocial, Filialativa)"
    " VALUES ('02', 'LOJA', '22.222.222/0001-22', 'LOJA LTDA', 'N');";

struct Saida {
    int codigo;
    std::string saida;
    std::string erros;
};

// Each run gets its own config folder (pasta_) and output folder (saida_). Generated files land
// apart from the config and history, so each folder's content can be checked on its own.
class ExecucaoCliBanco : public ::testing::Test {
protected:
    void SetUp() override {
        QUELTA_EXIGIR_BANCO();
        QUELTA_EXIGIR_SQLITE();
        banco_ = std::make_unique<BancoTeste>();  // only once a database can be had
        banco_->Executar(kFiliais);
        // Caminho.Dir holds the test database path followed by CR LF.
        pasta_.Escrever("Caminho.Dir", banco_->Caminho() + "\r\n");
        // CAMINHOARQUIVOS points at saida_ with its trailing separator, so generated files are
        // written there.
        pasta_.Escrever("ConfigQuelta.ini",
                        "[CONFIGURACOES]\r\nHORAGERACAO=07:00\r\nCODEMPRESA=01\r\n"
                        "CNPJFILIAL=11.111.111/0001-11\r\nCODEMPRESACOMPRA=02\r\nCODFORNECEDOR=001\r\n"
                        "DATAULTMAGERACAOAUTOMATICA=01/03/2024\r\nCAMINHOARQUIVOS=" +
                            saida_.ComBarra() + "\r\n");
    }

    // Every run gets the fixture's config folder as --pasta in front of the test's own options.
    Saida Executar(std::vector<std::string> argumentos) {
        argumentos.insert(argumentos.begin(), {"--pasta", pasta_.Texto()});
        std::ostringstream saida, erros;
        const int codigo = ExecutarLinhaDeComando(argumentos, saida, erros, false);
        return {codigo, saida.str(), erros.str()};
    }

    std::unique_ptr<BancoTeste> banco_;
    PastaTemporaria pasta_;
    PastaTemporaria saida_;
};

// A run of the command line is recorded under its own name, as a manual run with its day and its kinds.
TEST_F(ExecucaoCliBanco, ExecucaoRegistradaComONomeDoPrograma) {
    // The day is given unpadded ("5/3/2024"); the history stores it as "05/03/2024".
    const Saida r = Executar({"--data", "5/3/2024", "--inicio", "01/03/2024", "--fim", "04/03/2024",
                              "--arquivos", "filiais,clientes"});
    ASSERT_EQ(r.codigo, 0) << r.erros;
    EXPECT_EQ(r.erros, "");

    const std::vector<TExecucaoHistorico> historico = THistoricoExecucoes(pasta_.Caminho()).Ultimas(5);
    ASSERT_EQ(historico.size(), 1u);
    EXPECT_EQ(historico[0].Programa, "GeradorArquivosQuelta_Cli");
    EXPECT_TRUE(historico[0].Manual);
    EXPECT_EQ(historico[0].Resultado, TExecucaoHistorico::TResultado::Sucesso);
    EXPECT_EQ(historico[0].PeriodoInicio, EncodeDate(2024, 3, 1));
    EXPECT_EQ(historico[0].PeriodoFim, EncodeDate(2024, 3, 4));
    EXPECT_EQ(historico[0].DataArquivos, "05/03/2024");
    ASSERT_EQ(historico[0].Arquivos.size(), 2u);
    EXPECT_EQ(historico[0].Arquivos[0].Tipo, "filiais");
    EXPECT_EQ(historico[0].Arquivos[0].Linhas, 2);
    EXPECT_EQ(historico[0].Arquivos[1].Tipo, "clientes");
    // No client rows are inserted, so clientes is recorded as SemDados while filiais has 2 lines.
    EXPECT_EQ(historico[0].Arquivos[1].Situacao, TArquivoHistorico::TSituacao::SemDados);
}

// A history that cannot be opened leaves the export done and its outcome unchanged; the reason goes to standard
// error.
TEST_F(ExecucaoCliBanco, HistoricoIndisponivelAvisadoNaSaidaDeErros) {
    // A folder under the history file's name makes opening it fail, while the export itself still
    // runs.
    std::filesystem::create_directory(pasta_ / THistoricoExecucoes::kNomeArquivo);
    const Saida r = Executar({"--data", "5/3/2024", "--arquivos", "filiais"});
    EXPECT_EQ(r.codigo, 0);
    // The history failure appears only on standard error; standard output lists just the file
    // written.
    EXPECT_EQ(r.saida, "Gerado: " + saida_.ComBarra() + "QLT_CADSITE_20240305.txt (2 linhas)\n");
    EXPECT_TRUE(r.erros.starts_with("O histórico de execuções não foi gravado: Não foi possível abrir o banco de "
                                    "dados '" +
                                    TextoDeCaminho(pasta_ / THistoricoExecucoes::kNomeArquivo) + "': "))
        << r.erros;
    EXPECT_TRUE(std::filesystem::exists(saida_ / "QLT_CADSITE_20240305.txt"));
}

// --simular writes nothing (no file, no date, no history: both folders as they were) and tells per kind the
// lines the real run then writes.
TEST_F(ExecucaoCliBanco, SimularNaoGravaNadaEMostraAsMesmasContagens) {
    // A stale file with the name the run produces: overwriting it would change saida_, which the
    // simulation must not do.
    saida_.Escrever("QLT_CADSITE_20240305.txt", "antigo");
    const auto antesPasta = pasta_.Conteudo();
    const auto antesSaida = saida_.Conteudo();

    // The simulation runs with --automatico as the real run below does, so the same run is being
    // counted.
    const Saida simulada = Executar({"--simular", "--automatico", "--data", "5/3/2024", "--arquivos", "filiais,clientes"});
    ASSERT_EQ(simulada.codigo, 0) << simulada.erros;
    EXPECT_EQ(simulada.erros, "");
    EXPECT_EQ(simulada.saida, "Seria gerado: " + saida_.ComBarra() +
                                  "QLT_CADSITE_20240305.txt (2 linhas)\n"
                                  "Sem dados: clientes (nenhum arquivo seria gerado)\n"
                                  "Simulação: nenhum arquivo, data ou histórico foi gravado.\n");
    // Both folders must match byte for byte: the config, the history and the stale output file.
    EXPECT_EQ(pasta_.Conteudo(), antesPasta);
    EXPECT_EQ(saida_.Conteudo(), antesSaida);

    // The same options without --simular. It must report the same files and counts, overwrite the
    // stale file and leave exactly one history record, which shows the simulation added none.
    const Saida real = Executar({"--automatico", "--data", "5/3/2024", "--arquivos", "filiais,clientes"});
    ASSERT_EQ(real.codigo, 0) << real.erros;
    EXPECT_EQ(real.saida, "Gerado: " + saida_.ComBarra() +
                              "QLT_CADSITE_20240305.txt (2 linhas)\n"
                              "Sem dados: clientes (nenhum arquivo gerado)\n");
    EXPECT_NE(saida_.Conteudo(), antesSaida);
    EXPECT_EQ(THistoricoExecucoes(pasta_.Caminho()).Ultimas(5).size(), 1u);
}

}  // namespace
