#include "engine/UFuncoesQuelta.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/HistoricoExecucoes.h"
#include "engine/MotorTeste.h"
#include "engine/UTiposArquivo.h"
#include "engine/UdmQuelta.h"
#include "platform/RecuperacaoArquivos.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"
#include "support/ErpMinimo.h"
#include "support/PastaTemporaria.h"
#include "support/SistemaComFalha.h"
#include "support/SqliteTeste.h"
#include "support/RelogioFixo.h"

namespace {

const char* const kTextoRun = "Houve um problema ao gerar os arquivos QUELTA.\r";

const std::string kProdutos =
    "H;11.111.111/0001-11;20240305\r\nV;99;FORNECEDOR;A1;PRODUTO;NI;NI;;;;;E;A1;UN;UN;1000;A;20240102\r\nE";
const std::string kFiliais = "H;11.111.111/0001-11;20240305\r\nV;11.111.111/0001-11;MATRIZ LTDA;;;;;A\r\nE";

TConfig Configuracao(const PastaTemporaria& saida) {
    TConfig config;
    config.HoraGeracao = "07:00";
    config.CodEmpresa = "01";
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodFornecedor = "001";
    config.CaminhoArquivos = saida.ComBarra();
    config.IdTransacao = "NOTA";
    return config;
}

std::set<std::string> Nomes(const std::filesystem::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta))
        nomes.insert(entrada.path().filename().string());
    return nomes;
}

// Runs `acao` when a step text appears.
class ProgressoComAcao : public IProgresso {
public:
    ProgressoComAcao(std::string texto, std::function<void()> acao) : texto_(std::move(texto)), acao_(acao) {}
    void DefinirMaximo(int) override {}
    void Avancar() override {}
    void MostrarTexto(const std::string& texto) override {
        if (texto == texto_) acao_();
    }
    void Processar() override {}

private:
    std::string texto_;
    std::function<void()> acao_;
};

// Settings folder of one test.
class ComPastaDeConfiguracao : public ::testing::Test {
protected:
    std::string Ini() const { return PastaTemporaria::Ler(config_ / "ConfigQuelta.ini"); }
    std::string DataGravada() const {
        TConfig config;
        TFuncoesQuelta::LerConfiguracao(config, config_.Texto());
        return config.DataUltimaGeracaoAutomatica;
    }
    // A run of `config` in the test's settings folder, over today.
    bool Gerar(BancoTeste& banco, const TConfig& config, bool manual, const std::string& dataTexto,
               IProgresso* progresso = nullptr, std::vector<TArquivoExportado>* resumo = nullptr) const {
        const TDateTime agora = Now();
        const auto contexto = Contexto(banco, config);
        contexto->Progresso = progresso;
        const bool gerado = TFuncoesQuelta::GerarArquivos(*contexto, manual, agora, agora, dataTexto);
        if (resumo != nullptr) *resumo = std::move(contexto->Arquivos);
        return gerado;
    }
    std::unique_ptr<TContextoExecucao> Contexto(BancoTeste& banco, const TConfig& config) const {
        return ContextoDeTeste(config, banco.Conexao(), config_.Texto());
    }

    PastaTemporaria config_;
    PastaTemporaria saida_;
    RelogioFixo relogio_{EncodeDateTime(2024, 3, 10, 7, 0, 0)};
};

// Past the database's 1,500 members per IN list, the codes are split into several lists joined by Or; up to
// there the condition is the single list it has always been. A whole run with 2,000 supplier codes then works.
TEST_F(ComPastaDeConfiguracao, ListasComMaisDe1500CodigosSaoDivididas) {
    EXPECT_EQ(TFuncoesQuelta::CondicaoEmLista("P.C", "01,02"), "P.C in (\"01\",\"02\")");
    EXPECT_EQ(TFuncoesQuelta::CondicaoEmLista("P.C", ""), "P.C in ()");
    std::string codigos;
    for (int i = 1; i <= 3001; ++i) codigos += (i > 1 ? "," : "") + std::to_string(i);
    const std::string condicao = TFuncoesQuelta::CondicaoEmLista("P.C", codigos);
    EXPECT_TRUE(condicao.starts_with("(P.C in (\"1\",\"2\",")) << condicao.substr(0, 40);
    EXPECT_NE(condicao.find("\"1500\") Or P.C in (\"1501\","), std::string::npos);
    EXPECT_NE(condicao.find("\"3000\") Or P.C in (\"3001\"))"), std::string::npos);
    EXPECT_TRUE(condicao.ends_with("P.C in (\"3001\"))"));

    BancoTeste banco;
    banco.Executar(kErpMinimo);
    TConfig config = Configuracao(saida_);
    config.CodFornecedor = codigos.substr(0, codigos.find(",2000,")) + ",001";
    config.GerarProdutos = config.GerarPosicaoEstoque = config.GerarVendas = config.GerarClientes = true;
    ASSERT_TRUE(Gerar(banco, config, true, "05/03/2024"));
    EXPECT_EQ(PastaTemporaria::Ler(saida_ / "QLT_CADPROD_20240305.txt"), kProdutos);
}

TEST_F(ComPastaDeConfiguracao, PastaDosArquivosComSeparadorEDentroDaPastaDeConfiguracao) {
    const std::string config = config_.Texto();
    // The system's separator ends the folder; an absolute folder is one with the system's root.
    const std::string b(1, static_cast<char>(std::filesystem::path::preferred_separator));
#ifdef _WIN32
    const std::string raiz = "C:\\";
#else
    const std::string raiz = "/";
#endif
    const std::pair<std::string, std::string> casos[] = {
        {raiz + "srv" + b + "saida" + b, raiz + "srv" + b + "saida" + b},
        {raiz + "srv" + b + "saida", raiz + "srv" + b + "saida" + b},
        {"saida", config + b + "saida" + b},
        {"saida" + b, config + b + "saida" + b},
        {"", config + b},
    };
    for (const auto& [caminho, esperada] : casos)
        EXPECT_EQ(TFuncoesQuelta::PastaDosArquivos(caminho, config), esperada) << caminho;
    EXPECT_EQ(TFuncoesQuelta::PastaDosArquivos("x", raiz + "outra"), raiz + "outra" + b + "x" + b);

    // A folder stored without the separator gets the files inside it, not beside it.
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    TConfig semBarra = Configuracao(saida_);
    semBarra.CaminhoArquivos = saida_.Caminho().string();
    semBarra.GerarFiliais = true;
    ASSERT_TRUE(Gerar(banco, semBarra, true, "05/03/2024"));
    EXPECT_EQ(PastaTemporaria::Ler(saida_ / "QLT_CADSITE_20240305.txt"), kFiliais);
}


// Whichever file operation of an automatic run fails, the run fails, records no date, and leaves either all
// its files (a failure after they are in place) or all the previous ones, with no temporary behind.
TEST_F(ComPastaDeConfiguracao, FalhaEmQualquerEscritaDeixaTodosOuNenhumENaoGravaAData) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = config.GerarFiliais = config.GerarClientes = true;
    const std::set<std::string> nomes{"QLT_CADPROD_20240305.txt", "QLT_CADSITE_20240305.txt",
                                      "QLT_PDVS_20240305.txt"};
    const auto Executar = [&](ISistemaArquivos& sistema) {
        const auto contexto = Contexto(banco, config);
        contexto->SistemaArquivos = &sistema;
        return TFuncoesQuelta::GerarArquivos(*contexto, false, Now(), Now(), "05/03/2024");
    };
    SistemaComFalha contagem(0);
    ASSERT_TRUE(Executar(contagem));
    for (int n = 1; n <= contagem.chamadas; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        for (const std::string& nome : nomes) saida_.Escrever(nome, "antigo");
        config_.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
        SistemaComFalha sistema(n);
        // The set's own message, whether the file was being built or put in place.
        try {
            Executar(sistema);
            ADD_FAILURE() << "no error raised";
        } catch (const EInOutError& erro) {
            EXPECT_EQ(erro.Message().rfind(std::string(kTextoRun) + "Não foi possível gravar ", 0), 0u)
                << erro.Message();
            EXPECT_EQ(erro.Message().find("\rEInOutError"), erro.Message().size() - 12) << erro.Message();
        }
        // A failure once the publication list is on the disk (the 3 renames and the folder's flush) is
        // finished by the next run's sweep; one before it leaves the previous files and nothing else.
        const bool publicado = n > contagem.chamadas - 4;
        if (!publicado) EXPECT_EQ(Nomes(saida_.Caminho()), nomes);
        RemoverTemporariosAbandonados(saida_.Caminho(), kPrefixoArquivos);
        EXPECT_EQ(Nomes(saida_.Caminho()), nomes);
        int novos = 0;
        for (const std::string& nome : nomes) novos += PastaTemporaria::Ler(saida_ / nome) != "antigo" ? 1 : 0;
        EXPECT_EQ(novos, publicado ? 3 : 0);
        EXPECT_EQ(DataGravada(), "01/03/2024");
    }
}

TEST(TFuncoesQuelta, FormatarDataEMontarListaSql) {
    EXPECT_EQ(TFuncoesQuelta::FormatarData("31/01/2024"), "20240131");
    EXPECT_EQ(TFuncoesQuelta::FormatarData("05/03/2024 10:11:12"), "20240305");
    EXPECT_EQ(TFuncoesQuelta::FormatarData("30/12/1899"), "18991230");
    EXPECT_EQ(TFuncoesQuelta::FormatarData(""), "");

    const std::pair<const char*, const char*> listas[] = {
        {"", ""},
        {"   ", ""},
        {"01", "\"01\""},
        {"01,02", "\"01\",\"02\""},
        {"0 1, 2", "\"0 1\",\" 2\""},
        {"A\"B,C", "\"A\"\"B\",\"C\""},  // a double quote inside a code is doubled
        {"\") or (1=1", "\"\"\") or (1=1\""},
    };
    for (const auto& [codigos, esperado] : listas)
        EXPECT_EQ(TFuncoesQuelta::MontarListaSql(codigos), esperado);

}

TEST(TFuncoesQuelta, ContarRegistrosEBuscarNomeFilial) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    MotorTeste teste(banco.Conexao(), TConfig());
    TFuncoesQuelta& motor = teste.motor;

    EXPECT_EQ(motor.ContarRegistros(nullptr), 0);
    fb::TSQLQuery vazia(banco.Conexao());
    vazia.SetSQL("Select Codempresa From Filiais Where Codempresa = '09'");
    vazia.Open();
    EXPECT_EQ(motor.ContarRegistros(&vazia), 0);
    fb::TSQLQuery filiais(banco.Conexao());
    filiais.SetSQL("Select Codempresa From Filiais Order By Codempresa");
    filiais.Open();
    filiais.Next();
    EXPECT_EQ(motor.ContarRegistros(&filiais), 2);
    filiais.First();
    EXPECT_EQ(filiais.FieldByName("Codempresa").AsString(), "01");

    EXPECT_EQ(motor.BuscarNomeFilial("02"), "LOJA");
    EXPECT_EQ(motor.BuscarNomeFilial("09"), "");
    EXPECT_EQ(motor.BuscarNomeFilial("0'1"), "");
    EXPECT_EQ(motor.BuscarNomeFilial("01' or '1'='1"), "");  // a parameter, never part of the statement

    BancoTeste semNome;
    semNome.Executar("ALTER TABLE Filiais DROP Nomeempresa;");
    MotorTeste semColuna(semNome.Conexao(), TConfig());
    try {
        semColuna.motor.BuscarNomeFilial("01");
        FAIL() << "no error raised";
    } catch (const EDatabaseError& erro) {
        EXPECT_TRUE(erro.Message().ends_with("\rEDatabaseError")) << erro.Message();
    }
}

TEST_F(ComPastaDeConfiguracao, SemTipoMarcadoNaoGeraArquivoEAutomaticaGravaAData) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    const TConfig config = Configuracao(saida_);

    EXPECT_TRUE(Gerar(banco, config, true, ""));
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));
    EXPECT_FALSE(std::filesystem::exists(config_ / "ConfigQuelta.ini"));  // a manual run never writes it

    EXPECT_TRUE(Gerar(banco, config, false, "08/03/2024"));
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));
    EXPECT_EQ(DataGravada(), "08/03/2024");
}

TEST_F(ComPastaDeConfiguracao, DataDoTextoNomeiaOsArquivos) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = config.GerarFiliais = config.GerarClientes = true;
    config.CodFornecedor = "009";  // no product, no customer: those two kinds are skipped

    std::vector<TArquivoExportado> resumo;
    ASSERT_TRUE(Gerar(banco, config, true, "05/03/2024", nullptr, &resumo));

    EXPECT_EQ(Nomes(saida_.Caminho()), (std::set<std::string>{"QLT_CADSITE_20240305.txt"}));
    EXPECT_EQ(PastaTemporaria::Ler(saida_ / "QLT_CADSITE_20240305.txt"), kFiliais);
    ASSERT_EQ(resumo.size(), 3u);
    EXPECT_EQ(resumo[0].Prefixo, "QLT_CADPROD_");
    EXPECT_FALSE(resumo[0].Gerado);
    EXPECT_EQ(resumo[1].Arquivo, saida_.ComBarra() + "QLT_CADSITE_20240305.txt");
    EXPECT_TRUE(resumo[1].Gerado);
    EXPECT_EQ(resumo[1].LinhasDetalhe, 1);
    EXPECT_EQ(resumo[2].Prefixo, "QLT_PDVS_");
    EXPECT_FALSE(resumo[2].Gerado);

    // Without a date text the run takes today.
    PastaTemporaria hoje;
    config.CaminhoArquivos = hoje.ComBarra();
    ASSERT_TRUE(Gerar(banco, config, true, ""));
    EXPECT_EQ(PastaTemporaria::Ler(hoje / "QLT_CADSITE_20240310.txt").substr(0, 30),
              "H;11.111.111/0001-11;20240310\r");
}

// A line break inside a field becomes blanks: the record stays one line, counted once, its value as changed.
TEST_F(ComPastaDeConfiguracao, QuebraDeLinhaNumCampoViraEspacosNumaLinhaDeDetalhe) {
    BancoTeste banco;
    banco.Executar(std::string(kErpMinimo) +
                   "UPDATE Filiais SET Razaosocial = 'MATRIZ' || ascii_char(13) || ascii_char(10) || 'LTDA'"
                   " WHERE Codempresa = '01';");
    TConfig config = Configuracao(saida_);
    config.GerarFiliais = true;

    std::vector<TArquivoExportado> resumo;
    ASSERT_TRUE(Gerar(banco, config, true, "05/03/2024", nullptr, &resumo));
    EXPECT_EQ(PastaTemporaria::Ler(saida_ / "QLT_CADSITE_20240305.txt"),
              "H;11.111.111/0001-11;20240305\r\nV;11.111.111/0001-11;MATRIZ  LTDA;;;;;A\r\nE");
    ASSERT_EQ(resumo.size(), 1u);
    EXPECT_EQ(resumo[0].LinhasDetalhe, 1);
    EXPECT_EQ(resumo[0].ValoresAjustados, 1);
}

TEST_F(ComPastaDeConfiguracao, ErroNumTipoPosteriorNaoDeixaArquivoNemData) {
    BancoTeste banco;
    banco.Executar(std::string(kErpMinimo) + "DROP TABLE Pedidoi;");
    config_.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\n");
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = config.GerarFiliais = config.GerarClientes = true;

    try {
        Gerar(banco, config, false, "05/03/2024");
        FAIL() << "no error raised";
    } catch (const Exception& erro) {
        const std::string& mensagem = erro.Message();
        EXPECT_TRUE(mensagem.starts_with(std::string(kTextoRun) +
                                         "Houve um problema ao gerar o arquivo de clientes.\r"))
            << mensagem;
        EXPECT_TRUE(mensagem.ends_with("\rException\rException")) << mensagem;
    }
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));
    EXPECT_EQ(DataGravada(), "01/03/2024");
    EXPECT_FALSE(banco.Conexao().EmSnapshot());
}

// A file of the set that cannot be put in place fails the whole set: no file of the run appears.
TEST_F(ComPastaDeConfiguracao, FalhaAoGravarOSegundoArquivoNaoDeixaNenhumDoConjunto) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = config.GerarFiliais = config.GerarClientes = true;
    std::filesystem::create_directory(saida_ / "QLT_CADSITE_20240305.txt");  // cannot be replaced by a file

    try {
        Gerar(banco, config, true, "05/03/2024");
        FAIL() << "no error raised";
    } catch (const EInOutError& erro) {
        EXPECT_TRUE(erro.Message().starts_with(kTextoRun)) << erro.Message();
        EXPECT_NE(erro.Message().find("QLT_CADSITE_20240305.txt"), std::string::npos) << erro.Message();
        EXPECT_TRUE(erro.Message().ends_with("\rEInOutError")) << erro.Message();
    }
    EXPECT_EQ(Nomes(saida_.Caminho()), (std::set<std::string>{"QLT_CADSITE_20240305.txt"}));
    EXPECT_FALSE(banco.Conexao().EmSnapshot());
}

TEST_F(ComPastaDeConfiguracao, ArquivoAntigoESubstituidoETipoSemDadosORemove) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    const auto EscreverAntigos = [&] {
        saida_.Escrever("QLT_CADPROD_20240305.txt",
                        "antigo, bem mais longo que o novo arquivo de produtos gerado aqui");
        saida_.Escrever("QLT_PDVS_20240305.txt", "antigo");
    };
    EscreverAntigos();
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = config.GerarClientes = true;
    config.CodGrupos = "01";  // A1 has no group: no product; the customer bought A1: no customer

    ASSERT_TRUE(Gerar(banco, config, true, "05/03/2024"));
    EXPECT_TRUE(std::filesystem::is_empty(saida_.Caminho()));

    EscreverAntigos();
    config.CodGrupos = "";
    ASSERT_TRUE(Gerar(banco, config, true, "05/03/2024"));
    EXPECT_EQ(PastaTemporaria::Ler(saida_ / "QLT_CADPROD_20240305.txt"), kProdutos);
    EXPECT_EQ(Nomes(saida_.Caminho()),
              (std::set<std::string>{"QLT_CADPROD_20240305.txt", "QLT_PDVS_20240305.txt"}));
}

// Two runs for the 13/12 files: of 01/12 to 13/12, then of 13/12 alone, a day without sales.
// The second run's sell-out kind has no data, so the first run's sell-out file of that day goes with the
// second run's set, and the run and its record say so; the products' file, not asked for, stays as it was.
// A third run finds nothing to remove and claims no removal.
TEST_F(ComPastaDeConfiguracao, TipoSemDadosRemoveOArquivoAnteriorDoDia) {
    QUELTA_EXIGIR_SQLITE();
    BancoTeste banco;
    banco.Executar(std::string(kErpMinimo) + kVendaErpMinimo);
    const std::string produtos = "QLT_CADPROD_20261213.txt", filiais = "QLT_CADSITE_20261213.txt",
                      vendas = "QLT_SELLOUT_20261213.txt";
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = config.GerarFiliais = config.GerarVendas = true;
    const auto Executar = [&](TDateTime inicio) {
        const auto contexto = Contexto(banco, config);
        EXPECT_TRUE(TFuncoesQuelta::GerarArquivos(*contexto, true, inicio, EncodeDate(2026, 12, 13), "13/12/2026"));
        EXPECT_EQ(contexto->AvisoHistorico, "");
        return contexto->Arquivos;
    };
    ASSERT_TRUE(Executar(EncodeDate(2026, 12, 1)).at(2).Gerado);
    ASSERT_EQ(Nomes(saida_.Caminho()), (std::set<std::string>{produtos, filiais, vendas}));
    const std::string produtosAntes = PastaTemporaria::Ler(saida_ / produtos);

    config.GerarProdutos = false;
    for (const bool haviaAnterior : {true, false}) {
        SCOPED_TRACE(haviaAnterior ? "second run" : "third run");
        const std::vector<TArquivoExportado> arquivos = Executar(EncodeDate(2026, 12, 13));
        EXPECT_EQ(Nomes(saida_.Caminho()), (std::set<std::string>{produtos, filiais}));
        EXPECT_EQ(PastaTemporaria::Ler(saida_ / produtos), produtosAntes);
        ASSERT_EQ(arquivos.size(), 2u);
        EXPECT_TRUE(arquivos[0].Gerado);
        EXPECT_FALSE(arquivos[0].AnteriorRemovido);
        EXPECT_EQ(arquivos[1].Arquivo, saida_.ComBarra() + vendas);
        EXPECT_FALSE(arquivos[1].Gerado);
        EXPECT_EQ(arquivos[1].AnteriorRemovido, haviaAnterior);

        const std::vector<TExecucaoHistorico> ultima = THistoricoExecucoes::LerUltimas(config_.Caminho(), 1);
        ASSERT_EQ(ultima.size(), 1u);
        ASSERT_EQ(ultima[0].Arquivos.size(), 2u);
        EXPECT_FALSE(ultima[0].Arquivos[0].AnteriorRemovido);
        EXPECT_EQ(ultima[0].Arquivos[1].Tipo, "vendas");
        EXPECT_EQ(ultima[0].Arquivos[1].Situacao, TArquivoHistorico::TSituacao::SemDados);
        EXPECT_EQ(ultima[0].Arquivos[1].AnteriorRemovido, haviaAnterior);
    }
}

TEST_F(ComPastaDeConfiguracao, AutomaticaGravaODiaDaGeracaoSalvoSeAGravadaForPosterior) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    struct Caso {
        const char* gravada;
        const char* dataTexto;
        const char* esperada;
    };
    const Caso casos[] = {
        {"01/03/2024", "08/03/2024", "08/03/2024"},  // catching up 08/03 on 10/03 records 08/03
        {"09/03/2024", "08/03/2024", "09/03/2024"},  // a later stored day stays
        {"08/03/2024", "08/03/2024", "08/03/2024"}, {"", "08/03/2024", "08/03/2024"},
        {"01/03/2024", "", "10/03/2024"},  // no date text: today
    };
    for (const Caso& caso : casos) {
        config_.Escrever("ConfigQuelta.ini", std::string("[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=") +
                                                 caso.gravada + "\r\n");
        ASSERT_TRUE(Gerar(banco, Configuracao(saida_), false, caso.dataTexto));
        EXPECT_EQ(DataGravada(), caso.esperada) << caso.gravada << " " << caso.dataTexto;
    }

    // The rest of the settings are the run's copy, with the CNPJs from the branch table.
    TConfig lida;
    TFuncoesQuelta::LerConfiguracao(lida, config_.Texto());
    EXPECT_TRUE(lida.Configurado);
    EXPECT_EQ(lida.HoraGeracao, "07:00");
    EXPECT_EQ(lida.CnpjFilialCompra, "11.111.111/0001-11");
    EXPECT_EQ(lida.CaminhoArquivos, saida_.ComBarra());

    // A manual run leaves the file as it is.
    const std::string antes = Ini();
    ASSERT_TRUE(Gerar(banco, Configuracao(saida_), true, "09/03/2024"));
    EXPECT_EQ(Ini(), antes);
}

TEST_F(ComPastaDeConfiguracao, LeTudoNumUnicoSnapshot) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = config.GerarFiliais = true;
    config.CodEmpresaCompra = "03";
    // Branch 03 is added after the run has started and before the store list is read: the run must not see
    // it.
    ProgressoComAcao progresso("Criando lista de filiais. Aguarde...", [&] {
        banco.Executar(
            "INSERT INTO Filiais (Codempresa, Cgc, Razaosocial, Filialativa) VALUES ('03', '33', 'NOVA', "
            "'S');");
    });

    ASSERT_TRUE(Gerar(banco, config, true, "05/03/2024", &progresso));

    EXPECT_EQ(PastaTemporaria::Ler(saida_ / "QLT_CADSITE_20240305.txt"), kFiliais);
    EXPECT_FALSE(banco.Conexao().EmSnapshot());
    // The next run starts a new snapshot and sees it.
    ASSERT_TRUE(Gerar(banco, config, true, "05/03/2024"));
    EXPECT_NE(PastaTemporaria::Ler(saida_ / "QLT_CADSITE_20240305.txt").find("V;33;NOVA;"),
              std::string::npos);
}

TEST_F(ComPastaDeConfiguracao, TabelasDeConsultaRecarregadasACadaExecucao) {
    BancoTeste banco;
    banco.Executar(kErpMinimo);
    TConfig config = Configuracao(saida_);
    config.GerarProdutos = true;

    const auto contexto = Contexto(banco, config);
    ASSERT_TRUE(TFuncoesQuelta::GerarArquivos(*contexto, true, Now(), Now(), "05/03/2024"));
    EXPECT_EQ(contexto->Consultas.cdsFornecedor.RecordCount(), 1);

    banco.Executar("UPDATE Fornece SET Nome = 'NOME NOVO' WHERE Codfornec = '001';");
    ASSERT_TRUE(TFuncoesQuelta::GerarArquivos(*contexto, true, Now(), Now(), "05/03/2024"));

    EXPECT_EQ(contexto->Consultas.cdsFornecedor.RecordCount(), 1);
    EXPECT_EQ(contexto->Consultas.cdsFornecedor.Localizar("001")->Descfornece, "NOME NOVO");
    EXPECT_NE(PastaTemporaria::Ler(saida_ / "QLT_CADPROD_20240305.txt").find("V;99;NOME NOVO;A1;"),
              std::string::npos);
}

}  // namespace
