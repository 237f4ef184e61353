/*
 * Checks the branch file (QLT_CADSITE_) on a test database. It covers which branches are chosen:
 * the main one, the purchasing one and the listed sales branches, written in code order. It checks
 * how fields are written and that the run counts the values it had to change. It also checks the
 * exact sequence of progress calls when there are data, when there are none and on an error. Lines
 * are checked against the layout before they are compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/HistoricoExecucoes.h"
#include "engine/UFuncoesQuelta.h"
#include "support/BancoTeste.h"
#include "engine/ConferenciaLayout.h"
#include "support/PastaTemporaria.h"

namespace {

// Six branches: 01 the main one (with ";" in its name, a city with an accent, a CEP with a dash), 02 inactive
// with a city code that matches no city and a line break and a TAB in its district, 03 active in lower case, 04 never selected, 05 with a Null status
// and a CEP without dash, 06 with an empty status.
const char* const kFiliais =
    "INSERT INTO Cidades (Codcidade, Cidade, Estado) VALUES ('100', 'S\xC3O PAULO', 'SP');"
    "INSERT INTO Cidades (Codcidade, Cidade, Estado) VALUES ('200', 'NITEROI', 'RJ');"
    "INSERT INTO Filiais (Codempresa, Cgc, Razaosocial, Estado, Codcidade, Bairro, Cep, Filialativa)"
    " VALUES ('01', '11.111.111/0001-11', 'MATRIZ; COM\xC9RCIO LTDA', 'SP', '100', 'CENTRO', '01234-567', "
    "'S');"
    "INSERT INTO Filiais (Codempresa, Cgc, Razaosocial, Estado, Codcidade, Bairro, Cep, Filialativa)"
    " VALUES ('02', '22.222.222/0001-22', 'COMPRAS LTDA', 'RJ', '999', 'IN\r\nG\tA', '24210-000', 'N');"
    "INSERT INTO Filiais (Codempresa, Cgc, Razaosocial, Estado, Codcidade, Bairro, Cep, Filialativa)"
    " VALUES ('03', '33.333.333/0001-33', 'LOJA 3', 'RJ', '200', 'ICARAI', '24220-001', 's');"
    "INSERT INTO Filiais (Codempresa, Cgc, Razaosocial, Estado, Filialativa)"
    " VALUES ('04', '44.444.444/0001-44', 'LOJA 4', 'SP', 'S');"
    "INSERT INTO Filiais (Codempresa, Cgc, Razaosocial, Estado, Codcidade, Cep)"
    " VALUES ('05', '55.555.555/0001-55', 'LOJA 5', 'SP', '100', '01000000');"
    "INSERT INTO Filiais (Codempresa, Cgc, Razaosocial, Estado, Codcidade, Cep, Filialativa)"
    " VALUES ('06', '66.666.666/0001-66', 'LOJA 6', 'SP', '100', '', '');";

// The ";" in the name becomes "," and the dash leaves the CEP.
const char* const kLinha01 =
    "V;11.111.111/0001-11;MATRIZ, COM\xC9RCIO LTDA;SP;S\xC3O PAULO;CENTRO;01234567;A";
// City code 999 matches nothing and leaves the city empty. The line break becomes two blanks and
// the TAB one blank, and status "N" is inactive.
const char* const kLinha02 = "V;22.222.222/0001-22;COMPRAS LTDA;RJ;;IN  G A;24210000;I";
// Lower-case "s" is written as inactive: only "S" gives "A".
const char* const kLinha03 = "V;33.333.333/0001-33;LOJA 3;RJ;NITEROI;ICARAI;24220001;I";
// A Null status is inactive, the missing district is empty, and a CEP already without a dash
// passes as is.
const char* const kLinha05 = "V;55.555.555/0001-55;LOJA 5;SP;S\xC3O PAULO;;01000000;I";
// An empty CEP stays empty instead of being filled with zeros.
const char* const kLinha06 = "V;66.666.666/0001-66;LOJA 6;SP;S\xC3O PAULO;;;I";
// The header line holds the main branch's CNPJ and the run date.
const char* const kCabecalho = "H;11.111.111/0001-11;20240305";

// Records every call of the progress protocol.
class ProgressoGravado : public IProgresso {
public:
    std::vector<std::string> chamadas;
    void DefinirMaximo(int maximo) override { chamadas.push_back("max " + std::to_string(maximo)); }
    void Avancar() override { chamadas.push_back("avancar"); }
    void MostrarTexto(const std::string& texto) override { chamadas.push_back("texto " + texto); }
    void Processar() override { chamadas.push_back("processar"); }
};

// Only the branch codes and the main CNPJ are set, so the selection depends on these three
// settings alone.
TConfig Configuracao(const std::string& codEmpresa, const std::string& codEmpresaCompra,
                     const std::string& filiaisDeVenda) {
    TConfig config;
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodEmpresa = codEmpresa;
    config.CodEmpresaCompra = codEmpresaCompra;
    config.FiliaisDeVenda = filiaisDeVenda;
    return config;
}

// The builder's lines, checked against the layout (branch 01's name holds a ";", written as ",").
std::vector<std::string> Linhas(const TLinhas& linhas) {
    if (!linhas) return {"<nada>"};
    // The layout check runs before the lines are returned, so a bad field fails here and not in
    // the comparison.
    ConferirLayout("QLT_CADSITE_", "20240305", linhas);
    return *linhas;
}

TEST(ArquivoFiliais, SelecionaMatrizCompraEFiliaisDeVendaEmOrdemDeCodigo) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    struct Caso {
        const char* codEmpresa;
        const char* codEmpresaCompra;
        const char* filiaisDeVenda;
        std::vector<std::string> esperado;
    };
    // Branch 01 is always listed, and a purchasing code equal to it adds nothing. Listed codes are
    // written in code order, so "06,05" gives 05 before 06, and branch 04 is never chosen.
    const Caso casos[] = {
        {"01", "01", "", {kCabecalho, kLinha01}},
        {" 01 ", "01", "", {kCabecalho, kLinha01}},  // codes compared and quoted trimmed
        {"01", "", "", {kCabecalho, kLinha01}},
        {"01", "02", "", {kCabecalho, kLinha01, kLinha02}},
        {"01", "02", "01,03", {kCabecalho, kLinha01, kLinha02, kLinha03}},
        {"01", "", "05", {kCabecalho, kLinha01, kLinha05}},  // blank purchasing code matches nothing
        {"01", "01", "06,05", {kCabecalho, kLinha01, kLinha05, kLinha06}},
        {"09", "", "", {"<nada>"}},  // no branch matches: no file
    };
    for (const Caso& caso : casos) {
        MotorTeste teste(banco.Conexao(), Configuracao(caso.codEmpresa, caso.codEmpresaCompra, caso.filiaisDeVenda));
        EXPECT_EQ(Linhas(teste.Gerar("filiais")), caso.esperado)
            << caso.codEmpresa << "|" << caso.codEmpresaCompra << "|" << caso.filiaisDeVenda;
    }
}

TEST(ArquivoFiliais, UmaAspaNoCodigoNaoQuebraOComando) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    // "0'1" matches no branch, but the command still runs, and branch 01 comes in through the
    // purchasing code.
    MotorTeste teste(banco.Conexao(), Configuracao("0'1", "01", ""));
    EXPECT_EQ(Linhas(teste.Gerar("filiais")), (std::vector<std::string>{kCabecalho, kLinha01}));
}

// The ";" of branch 01's name and the line break and TAB of branch 02's district are replaced, and the run
// counts the two values it changed, in its summary and in the history.
TEST(ArquivoFiliais, ArquivoInteiroGravadoPelaExecucaoComOsValoresAjustadosContados) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    PastaTemporaria pasta;
    TConfig config;
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodEmpresa = "01";
    config.CodEmpresaCompra = "02";
    config.CaminhoArquivos = pasta.ComBarra();
    config.GerarFiliais = true;
    const auto contexto = ContextoDeTeste(config, banco.Conexao(), pasta.Texto());

    // This is a manual run with the date text "05/03/2024", which names the file 20240305.
    ASSERT_TRUE(TFuncoesQuelta::GerarArquivos(*contexto, true, TDateTime(), TDateTime(), "05/03/2024"));

    const std::string arquivo = PastaTemporaria::Ler(pasta / "QLT_CADSITE_20240305.txt");
    // The lines are joined by "\r\n" and end with the "E" trailer line, with no break after it.
    EXPECT_EQ(arquivo, std::string(kCabecalho) + "\r\n" + kLinha01 + "\r\n" + kLinha02 + "\r\nE");
    ConferirLayout("QLT_CADSITE_20240305.txt", arquivo);
    ASSERT_EQ(contexto->Arquivos.size(), 1u);
    // Only the two branch lines count, not the header or the trailer.
    EXPECT_EQ(contexto->Arquivos[0].LinhasDetalhe, 2);
    // Two values were changed: branch 01's name and branch 02's district.
    EXPECT_EQ(contexto->Arquivos[0].ValoresAjustados, 2);
    // The same count is saved in the run history read back from the folder.
    const auto historico = THistoricoExecucoes::LerUltimas(pasta.Caminho(), 1);
    ASSERT_EQ(historico.size(), 1u);
    ASSERT_EQ(historico[0].Arquivos.size(), 1u);
    EXPECT_EQ(historico[0].Arquivos[0].Ajustados, 2);
}

TEST(ArquivoFiliais, ProtocoloDeProgressoComDadosSemDadosEComErro) {
    BancoTeste banco;
    banco.Executar(kFiliais);
    // Every outcome ends the same way: maximum 0, an empty text and a redraw, which clear the
    // display.
    const std::vector<std::string> fim = {"max 0", "texto ", "processar"};

    ProgressoGravado comDados;
    MotorTeste teste(banco.Conexao(), Configuracao("01", "02", ""));
    teste.contexto.Progresso = &comDados;
    ASSERT_TRUE(teste.Gerar("filiais"));
    // The start text comes first, then the maximum and the generating text, then one advance and
    // redraw for each of the two branches.
    std::vector<std::string> esperado = {"texto Criando lista de filiais. Aguarde...",
                                         "processar",
                                         "max 2",
                                         "texto Gerando arquivo de filiais.",
                                         "processar",
                                         "avancar",
                                         "processar",
                                         "avancar",
                                         "processar"};
    esperado.insert(esperado.end(), fim.begin(), fim.end());
    EXPECT_EQ(comDados.chamadas, esperado);

    ProgressoGravado semDados;
    MotorTeste semFilial(banco.Conexao(), Configuracao("09", "", ""));
    semFilial.contexto.Progresso = &semDados;
    ASSERT_FALSE(semFilial.Gerar("filiais"));
    // With no branch found, the start text is followed directly by the clearing calls.
    esperado = {"texto Criando lista de filiais. Aguarde...", "processar"};
    esperado.insert(esperado.end(), fim.begin(), fim.end());
    EXPECT_EQ(semDados.chamadas, esperado);

    BancoTeste quebrado;
    quebrado.Executar("DROP TABLE Filiais;");
    ProgressoGravado comErro;
    MotorTeste semTabela(quebrado.Conexao(), Configuracao("01", "", ""), {}, {}, true, false);
    semTabela.contexto.Progresso = &comErro;
    try {
        semTabela.Gerar("filiais");
        FAIL() << "no error raised";
    } catch (const EDatabaseError& erro) {
        const std::string mensagem = erro.Message();
        // The error keeps the builder's context text in front and the class name at the end.
        EXPECT_TRUE(mensagem.starts_with("Houve um problema ao gerar o arquivo de filiais.\r")) << mensagem;
        EXPECT_TRUE(mensagem.ends_with("\rEDatabaseError")) << mensagem;
    }
    EXPECT_EQ(comErro.chamadas, esperado);  // the display is cleared on the way out
}

}  // namespace
