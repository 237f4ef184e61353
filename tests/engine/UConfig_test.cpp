/*
 * Tests how TFuncoesQuelta reads and saves the settings file ConfigQuelta.ini. ConfiguracaoTest
 * gives each test a fresh temporary folder: Escrever writes the file there, Ler reads it into a
 * new TConfig, and Gravar saves fixed values with the company codes and date the test chooses.
 * ConfiguracaoBanco adds a database with two stores, so that saving can look up their CNPJs. The
 * reading tests cover where the file lies, a missing file, every key, the text encodings and which
 * keys make the settings complete. The saving tests cover the CNPJ lookup, the defaults for blank
 * inputs, the keeping of unrelated content, and failures that must leave the file as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/UFuncoesQuelta.h"
#include "platform/PastaPrograma.h"
#include "platform/Texto.h"
#include "support/BancoTeste.h"
#include "support/ClienteFirebird.h"
#include "support/PastaTemporaria.h"

namespace {

// The settings in a fresh folder for each test.
class ConfiguracaoTest : public ::testing::Test {
protected:
    // Replaces the whole file each time, so a loop can reuse one folder.
    void Escrever(const std::string& conteudo) { pasta_.Escrever("ConfigQuelta.ini", conteudo); }
    std::string Conteudo() const { return PastaTemporaria::Ler(pasta_ / "ConfigQuelta.ini"); }
    // Starts from a default TConfig, so any field the file does not set shows the reader's
    // default, not a value left from another read.
    TConfig Ler() const {
        TConfig config;
        TFuncoesQuelta::LerConfiguracao(config, pasta_.Texto());
        return config;
    }
    // Saves the settings in `pasta` (the test's folder when empty).
    bool Gravar(BancoTeste& banco, const std::string& codEmpresa, const std::string& codEmpresaCompra,
                const std::string& data, std::string pasta = "") const {
        // Only the company codes, the date and the folder vary; every other value is fixed, so the
        // tests can compare the read-back against these exact strings.
        return TFuncoesQuelta::GravarConfiguracao(banco.Conexao(), "/saida/", "001,002", "1,2", "07:30",
                                                  codEmpresa, codEmpresaCompra, data, "01,03", "55,51", "01",
                                                  "NOTA", pasta.empty() ? pasta_.Texto() : pasta);
    }

    PastaTemporaria pasta_;
};

// The saving, which looks the CNPJs up in a fixture database.
class ConfiguracaoBanco : public ConfiguracaoTest {
protected:
    void SetUp() override {
        QUELTA_EXIGIR_BANCO();
        ConfiguracaoTest::SetUp();
    }
};

// Store 01 is the main branch and 02 the purchase branch; saving takes their CNPJs from the Cgc
// column.
const char* const kFiliais =
    "INSERT INTO Filiais (Codempresa, Cgc) VALUES ('01', '11.111.111/0001-11');"
    "INSERT INTO Filiais (Codempresa, Cgc) VALUES ('02', '22.222.222/0001-22');";

TEST_F(ConfiguracaoTest, ArquivoNaPastaDadaOuNaDoExecutavel) {
    // Given a folder, the file lies in it; given "", it lies in the executable's folder.
    EXPECT_EQ(TFuncoesQuelta::ArquivoConfiguracao(pasta_.Texto()), (pasta_ / "ConfigQuelta.ini").string());
    EXPECT_EQ(TFuncoesQuelta::ArquivoConfiguracao(""), (PastaDoExecutavel() / "ConfigQuelta.ini").string());
}

TEST_F(ConfiguracaoTest, SemArquivoSoDesmarcaConfigurado) {
    TConfig fresco;
    TFuncoesQuelta::LerConfiguracao(fresco, pasta_.Texto());
    EXPECT_FALSE(fresco.Configurado);
    EXPECT_EQ(fresco.CodEmpresa, "");
    EXPECT_FALSE(fresco.GerarProdutos);
    EXPECT_FALSE(fresco.GerarNotasRecebidas);

    TConfig preenchido;
    preenchido.CodEmpresa = "05";
    preenchido.Configurado = true;
    preenchido.GerarVendas = true;
    TFuncoesQuelta::LerConfiguracao(preenchido, pasta_.Texto());
    // With no file, reading only clears Configurado; every other field keeps whatever the caller
    // had set.
    EXPECT_FALSE(preenchido.Configurado);
    EXPECT_EQ(preenchido.CodEmpresa, "05");
    EXPECT_TRUE(preenchido.GerarVendas);
}

TEST_F(ConfiguracaoTest, LeCadaChaveNoSeuCampo) {
    const std::string longo(3000, '7');  // longer than a profile-string buffer: read whole
    Escrever(
        "[CONFIGURACOES]\r\n"
        "HORAGERACAO=07:30\r\nCODEMPRESA=01\r\nCNPJFILIAL=11.111.111/0001-11\r\nCODEMPRESACOMPRA=02\r\n"
        "CNPJFILIALCOMPRA=22\r\nCODFORNECEDOR=001," +
        longo +
        "\r\nCNPJFORNECEDOR=9,8\r\nCAMINHOARQUIVOS=/saida/\r\nFILIAISDEVENDA=01,03\r\n"
        "TIPOSDEPEDIDO=55,51\r\nCODGRUPOS=01\r\nIDTRANSACAO=PEDIDO\r\nDATAULTMAGERACAOAUTOMATICA=04/03/"
        "2024\r\n");

    const TConfig config = Ler();

    // True because the four required keys are all filled.
    EXPECT_TRUE(config.Configurado);
    EXPECT_EQ(config.HoraGeracao, "07:30");
    EXPECT_EQ(config.CodEmpresa, "01");
    EXPECT_EQ(config.CnpjFilial, "11.111.111/0001-11");
    EXPECT_EQ(config.CodEmpresaCompra, "02");
    EXPECT_EQ(config.CnpjFilialCompra, "22");
    // The whole 3004-character value comes back: "001," followed by 3000 sevens.
    EXPECT_EQ(config.CodFornecedor, "001," + longo);
    EXPECT_EQ(config.CnpjFornecedor, "9,8");
    EXPECT_EQ(config.CaminhoArquivos, "/saida/");
    EXPECT_EQ(config.FiliaisDeVenda, "01,03");
    EXPECT_EQ(config.TiposDePedido, "55,51");
    EXPECT_EQ(config.CodGrupos, "01");
    EXPECT_EQ(config.IdTransacao, "PEDIDO");
    EXPECT_EQ(config.DataUltimaGeracaoAutomatica, "04/03/2024");
}

// A file written by an existing installation (Windows-1252 on Windows, UTF-8 on Linux), copied from the other
// system, or saved by an editor as UTF-8 with or without a byte-order mark (Notepad's default has none): the
// accented output folder reads back as the same text on both systems.
TEST_F(ConfiguracaoTest, PastaComAcentosNaCodificacaoDoSistemaEComMarcaUtf8) {
    const std::string pasta = "C:\\Exportação\\São João\\";
    const std::string corpo = "[CONFIGURACOES]\r\nHORAGERACAO=07:30\r\nCODEMPRESA=01\r\nCNPJFILIAL=11\r\n"
                              "CAMINHOARQUIVOS=" + pasta + "\r\n";
    // Ensures the conversion really changed bytes, so the loop tests a different encoding.
    const std::string win1252 = Utf8ParaWin1252(corpo);
    ASSERT_NE(win1252, corpo);
    // Windows-1252, plain UTF-8, and UTF-8 with the byte-order mark in front.
    for (const std::string& arquivo : {win1252, corpo, "\xEF\xBB\xBF" + corpo}) {
        Escrever(arquivo);
        const TConfig config = Ler();
        EXPECT_TRUE(config.Configurado) << arquivo;
        EXPECT_EQ(config.CaminhoArquivos, pasta);
        EXPECT_EQ(config.HoraGeracao, "07:30");
    }
}

// The settings are complete with the four keys filled; the message for incomplete ones names what is missing.
TEST_F(ConfiguracaoTest, ConfiguradoExigeAsQuatroChavesPreenchidas) {
    struct Caso {
        const char* nome;
        const char* corpo;
        bool configurado;
        const char* faltam;  // what MensagemConfiguracaoIncompleta adds to its first sentence
    };
    // A value of only spaces counts as missing. One gap is reported with "Falta" and several with
    // "Faltam", always in the order HORAGERACAO, CODEMPRESA, CNPJFILIAL, CAMINHOARQUIVOS.
    const Caso casos[] = {
        {"so as quatro", "HORAGERACAO=07:30\nCODEMPRESA=01\nCNPJFILIAL=11\nCAMINHOARQUIVOS=/s/\n", true, ""},
        {"hora vazia", "HORAGERACAO=\nCODEMPRESA=01\nCNPJFILIAL=11\nCAMINHOARQUIVOS=/s/\n", false,
         " Falta em ConfigQuelta.ini: HORAGERACAO."},
        {"sem pasta", "HORAGERACAO=07:30\nCODEMPRESA=01\nCNPJFILIAL=11\n", false,
         " Falta em ConfigQuelta.ini: CAMINHOARQUIVOS."},
        {"cnpj em branco", "HORAGERACAO=07:30\nCODEMPRESA=01\nCNPJFILIAL=   \nCAMINHOARQUIVOS=/s/\n", false,
         " Falta em ConfigQuelta.ini: CNPJFILIAL."},
        {"sem empresa", "HORAGERACAO=07:30\nCNPJFILIAL=11\nCAMINHOARQUIVOS=/s/\n", false,
         " Falta em ConfigQuelta.ini: CODEMPRESA."},
        {"exemplo do pacote", "HORAGERACAO=07:00\nCODEMPRESA=\nCNPJFILIAL=\nCAMINHOARQUIVOS=C:\\Q\\\n", false,
         " Faltam em ConfigQuelta.ini: CODEMPRESA, CNPJFILIAL."},
        {"secao vazia", "", false,
         " Faltam em ConfigQuelta.ini: HORAGERACAO, CODEMPRESA, CNPJFILIAL, CAMINHOARQUIVOS."},
    };
    for (const Caso& caso : casos) {
        // The section header and the keys end in a bare LF here, which the reader accepts as well.
        Escrever(std::string("[CONFIGURACOES]\n") + caso.corpo);
        const TConfig config = Ler();
        EXPECT_EQ(config.Configurado, caso.configurado) << caso.nome;
        EXPECT_EQ(MensagemConfiguracaoIncompleta(config),
                  std::string("Faça a configuração dos arquivos da Quelta.") + caso.faltam)
            << caso.nome;
        // The six selection flags are set whatever the file holds; absent lists read empty.
        EXPECT_TRUE(config.GerarProdutos && config.GerarFiliais && config.GerarPosicaoEstoque &&
                    config.GerarVendas && config.GerarClientes && config.GerarNotasRecebidas)
            << caso.nome;
        EXPECT_EQ(config.CodFornecedor, "") << caso.nome;
        EXPECT_EQ(config.FiliaisDeVenda, "") << caso.nome;
    }
}

TEST_F(ConfiguracaoBanco, GravarCriaOArquivoComOsCnpjsDoCadastro) {
    BancoTeste banco;
    banco.Executar(kFiliais);

    // Gravar returns true when the file was written.
    EXPECT_TRUE(Gravar(banco, "01", "02", "04/03/2024"));

    const TConfig config = Ler();
    EXPECT_TRUE(config.Configurado);
    EXPECT_EQ(config.HoraGeracao, "07:30");
    EXPECT_EQ(config.CodEmpresa, "01");
    // The CNPJs come from the Cgc column for codes 01 and 02, not from any input.
    EXPECT_EQ(config.CnpjFilial, "11.111.111/0001-11");
    EXPECT_EQ(config.CodEmpresaCompra, "02");
    EXPECT_EQ(config.CnpjFilialCompra, "22.222.222/0001-22");
    EXPECT_EQ(config.CodFornecedor, "001,002");
    EXPECT_EQ(config.CnpjFornecedor, "1,2");
    EXPECT_EQ(config.CaminhoArquivos, "/saida/");
    EXPECT_EQ(config.FiliaisDeVenda, "01,03");
    EXPECT_EQ(config.TiposDePedido, "55,51");
    EXPECT_EQ(config.CodGrupos, "01");
    EXPECT_EQ(config.IdTransacao, "NOTA");
    EXPECT_EQ(config.DataUltimaGeracaoAutomatica, "04/03/2024");
}

TEST_F(ConfiguracaoBanco, CompraEmBrancoUsaAMatrizEDataEmBrancoMantemAGravada) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    // The existing file holds a date and purchase code 02, so the next save shows what blank
    // inputs do to them.
    Escrever("[CONFIGURACOES]\r\nDATAULTMAGERACAOAUTOMATICA=01/03/2024\r\nCODEMPRESACOMPRA=02\r\n");

    // A blank purchase code saves the main code 01 and its CNPJ, replacing 02; an empty date keeps
    // 01/03/2024.
    ASSERT_TRUE(Gravar(banco, "01", "  ", ""));

    const TConfig config = Ler();
    EXPECT_EQ(config.CodEmpresaCompra, "01");
    EXPECT_EQ(config.CnpjFilialCompra, "11.111.111/0001-11");
    EXPECT_EQ(config.DataUltimaGeracaoAutomatica, "01/03/2024");
}

TEST_F(ConfiguracaoBanco, FilialDesconhecidaGravaCnpjVazioENaoFicaConfigurado) {
    BancoTeste banco;
    banco.Executar(kFiliais);

    // Code 09 has no store, and a blank purchase code takes 09 too. Saving still succeeds but
    // writes empty CNPJs, so CNPJFILIAL is missing and the settings are incomplete.
    ASSERT_TRUE(Gravar(banco, "09", "", ""));

    const TConfig config = Ler();
    EXPECT_EQ(config.CnpjFilial, "");
    EXPECT_EQ(config.CnpjFilialCompra, "");
    EXPECT_FALSE(config.Configurado);
}

TEST_F(ConfiguracaoBanco, GravarMantemOutrasSecoesChavesEComentarios) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    Escrever(
        "; configuracao do gerador\r\n"
        "[OUTRA]\r\nCHAVE=valor\r\n"
        "[CONFIGURACOES]\r\nEXTRA=fica\r\nCODEMPRESA=02\r\n");

    // The rewrite keeps the leading comment, the other section and the unknown key EXTRA, and
    // replaces CODEMPRESA in place instead of adding a second entry.
    ASSERT_TRUE(Gravar(banco, "01", "", "05/03/2024"));

    const std::string conteudo = Conteudo();
    EXPECT_TRUE(conteudo.starts_with("; configuracao do gerador\r\n[OUTRA]\r\nCHAVE=valor\r\n")) << conteudo;
    EXPECT_NE(conteudo.find("EXTRA=fica\r\n"), std::string::npos) << conteudo;
    EXPECT_NE(conteudo.find("CODEMPRESA=01\r\n"), std::string::npos) << conteudo;
    EXPECT_EQ(conteudo.find("CODEMPRESA=02"), std::string::npos) << conteudo;
}

TEST_F(ConfiguracaoBanco, FalhaAoGravarDeixaOArquivoInteiro) {
    const std::string antes = "[CONFIGURACOES]\r\nHORAGERACAO=06:00\r\nCODEMPRESA=02\r\n";
    Escrever(antes);

    BancoTeste semCgc;  // the CNPJ lookups cannot run
    // Without the Cgc column the CNPJ lookup fails; the error's message ends with CR and the class
    // name.
    semCgc.Executar("ALTER TABLE Filiais DROP Cgc;");
    try {
        Gravar(semCgc, "01", "02", "05/03/2024");
        FAIL() << "no error raised";
    } catch (const Exception& erro) {
        EXPECT_TRUE(erro.Message().ends_with(std::string("\r") + erro.ClassName())) << erro.Message();
    }
    // The failed save leaves the file exactly as it was.
    EXPECT_EQ(Conteudo(), antes);

    BancoTeste banco;
    banco.Executar(kFiliais);
    try {
        // A folder that does not exist makes the write itself fail, with an EInOutError that names
        // the file.
        Gravar(banco, "01", "02", "05/03/2024", (pasta_ / "nao-existe").string());
        FAIL() << "no error raised";
    } catch (const EInOutError& erro) {
        EXPECT_NE(erro.Message().find("ConfigQuelta.ini"), std::string::npos) << erro.Message();
        EXPECT_TRUE(erro.Message().ends_with("\rEInOutError")) << erro.Message();
    }
}

}  // namespace
