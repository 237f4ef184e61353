/*
 * Runs the customer file end to end on a test database and compares the written file with whole
 * expected files. A customer is listed only through an invoiced order of a product from the chosen
 * suppliers (and groups), and only if it has a CNPJ/CPF. The expected lines show the field rules:
 * ";" becomes ",", blanks are trimmed, and defaults fill missing values. A failing listing must
 * raise one message that joins the texts of each layer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UFuncoesQuelta.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"
#include "engine/LinhasArquivo.h"

namespace {

// Products P1 (supplier 001, group 01), P2 (001, group 02), P3 (002, group 01). Customers:
//   1 listed: every field filled, address with blanks around it, seller 007;
//   2 listed through P2: blank address, unknown city, no seller, Null date, blank CEP, status "s";
//   3 an invoiced order of P1 but no CNPJ/CPF: never listed;
//   4 invoiced orders of the other supplier only: not listed;
//   5 an order of P1 that is not invoiced: not listed;
//   6 listed: city without name, seller without row, CEP with a leading blank, Null status.
const char* const kDados =
    "INSERT INTO Filiais (Codempresa, Nomeempresa, Cgc) VALUES ('01', 'MATRIZ CENTRAL', '11');"
    "INSERT INTO Cidades (Codcidade, Cidade, Estado) VALUES ('100', 'S\xC3O PAULO', 'SP');"
    "INSERT INTO Cidades (Codcidade, Cidade, Estado) VALUES ('200', '', 'RJ');"
    "INSERT INTO Vendend (Codvendedor, Nome) VALUES ('007', 'JO\xC3O');"
    "INSERT INTO Produto (Codprod, Principalfornec, Codgrupo, Descricao) VALUES ('P1', '001', '01', 'UM');"
    "INSERT INTO Produto (Codprod, Principalfornec, Codgrupo, Descricao) VALUES ('P2', '001', '02', 'DOIS');"
    "INSERT INTO Produto (Codprod, Principalfornec, Codgrupo, Descricao) VALUES ('P3', '002', '01', 'TRES');"
    "INSERT INTO CLIENTE (Codcliente, Cgccpf, Nome, Nomefantasia, Estado, Codcidade, Bairro, Endereco,"
    " Codvendend1, Dt_cadastro, Cep, Email, Ativo) VALUES ('1', '11.111.111/0001-11', 'CLIENTE; UM',"
    " 'FANTASIA', 'SP', '100', 'CENTRO', '  RUA A, 10  ', '007', '2022-01-02 13:14:15', '01234-567',"
    " 'um@cliente.com', 'S');"
    "INSERT INTO CLIENTE (Codcliente, Cgccpf, Nome, Estado, Codcidade, Endereco, Cep, Ativo)"
    " VALUES ('2', '123.456.789-00', 'CLIENTE DOIS', 'RJ', '999', '   ', '   ', 's');"
    "INSERT INTO CLIENTE (Codcliente, Cgccpf, Nome, Ativo) VALUES ('3', '', 'SEM DOCUMENTO', 'S');"
    "INSERT INTO CLIENTE (Codcliente, Cgccpf, Nome, Ativo) VALUES ('4', '44', 'OUTRO FORNECEDOR', 'S');"
    "INSERT INTO CLIENTE (Codcliente, Cgccpf, Nome, Ativo) VALUES ('5', '55', 'NAO FATURADO', 'S');"
    "INSERT INTO CLIENTE (Codcliente, Cgccpf, Nome, Estado, Codcidade, Endereco, Codvendend1, Dt_cadastro,"
    " Cep) VALUES ('6', '66', 'JOS\xC9', 'RJ', '200', 'RUA B', '008', '2023-12-31', ' 01234-567');"
    "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Faturado)"
    " VALUES ('01', '55', '1', '1', 'S');"
    "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod) VALUES ('01', '55', '1', "
    "'1', 'P1');"
    "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Faturado)"
    " VALUES ('02', '51', '2', '2', 'S');"
    "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod) VALUES ('02', '51', '2', "
    "'2', 'P2');"
    "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Faturado)"
    " VALUES ('01', '55', '3', '3', 'S');"
    "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod) VALUES ('01', '55', '3', "
    "'3', 'P1');"
    "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Faturado)"
    " VALUES ('01', '55', '4', '4', 'S');"
    "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod) VALUES ('01', '55', '4', "
    "'4', 'P3');"
    "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Faturado)"
    " VALUES ('01', '55', '5', '5', 'N');"
    "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod) VALUES ('01', '55', '5', "
    "'5', 'P1');"
    "INSERT INTO Pedidoc (Codempresa, Tipopedido, Codpedido, Codcliente, Faturado)"
    " VALUES ('03', '56', '6', '6', 'S');"
    "INSERT INTO Pedidoi (Codempresa, Tipopedido, Codpedido, Codcliente, Codprod) VALUES ('03', '56', '6', "
    "'6', 'P1');";

// The ";" in the name is written as ",". The address loses its outer blanks, the seller is
// "code-name" and the date is yyyymmdd.
const std::string kCliente1 =
    "V;11.111.111/0001-11;CLIENTE, UM;FANTASIA;BRA;;SP;S\xC3O PAULO;CENTRO;RUA A, 10;;;007-JO\xC3O;20220102;"
    "01234-567;um@cliente.com;A";
// The blank address becomes "NÃO INFORMADO" and the unknown city "NI". With no seller, the column
// holds the name of branch 01 from the configuration. A Null date gives 18991230, the blank CEP
// gives 00000000, and status "s" is inactive.
const std::string kCliente2 =
    "V;123.456.789-00;CLIENTE DOIS;;BRA;;RJ;NI;;N\xC3O INFORMADO;;;MATRIZ CENTRAL;18991230;00000000;;I";
// A city with an empty name gives "NI" and a seller code with no row gives "008-". The leading
// blank of the CEP is kept, and a Null status is inactive.
const std::string kCliente6 = "V;66;JOS\xC9;;BRA;;RJ;NI;;RUA B;;;008-;20231231; 01234-567;;I";

// Points the run at its own temporary folder and turns on the customer file.
TConfig Configuracao(const PastaTemporaria& pasta, const std::string& fornecedores,
                     const std::string& grupos) {
    TConfig config;
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodEmpresa = "01";
    config.CodFornecedor = fornecedores;
    config.CodGrupos = grupos;
    config.CaminhoArquivos = pasta.ComBarra();
    config.GerarClientes = true;
    return config;
}

// The file of a manual run for 05/03/2024; "" when none was written. `falhas`: the layout faults it holds.
std::string Gerar(BancoTeste& banco, const TConfig& config, const std::vector<std::string>& falhas = {}) {
    // The prefix QLT_PDVS_ is the name the customer file is written under.
    return GerarEmRun(banco, config, "QLT_PDVS_", falhas);
}

// Wraps the detail lines into the full expected file for the run date 05/03/2024.
std::string Arquivo(const std::vector<std::string>& linhas) { return ArquivoDe05032024(linhas); }

// Supplier 001 with no group filter lists customers 1, 2 and 6; customers 3, 4 and 5 fall out for
// the reasons given above.
TEST(ArquivoClientes, ArquivoInteiroComRegrasDeSelecaoEDeCampo) {
    BancoTeste banco;
    banco.Executar(kDados);
    PastaTemporaria pasta;

    EXPECT_EQ(Gerar(banco, Configuracao(pasta, "001", "")),
              Arquivo({kCliente1, kCliente2, kCliente6}));
}

TEST(ArquivoClientes, GruposEFornecedoresLimitamOsClientes) {
    BancoTeste banco;
    banco.Executar(kDados);
    struct Caso {
        const char* fornecedores;
        const char* grupos;
        std::vector<std::string> esperado;
    };
    // Group 01 keeps P1 only, so customers 1 and 6 remain. "02,09" keeps P2, and 09 matches no
    // product. Supplier 002 reaches P3, so only customer 4 is listed, active and with an empty
    // state.
    const Caso casos[] = {
        {"001", "01", {kCliente1, kCliente6}},
        {"001", "02,09", {kCliente2}},
        {"002",
         "",
         {"V;44;OUTRO FORNECEDOR;;BRA;;;NI;;N\xC3O INFORMADO;;;MATRIZ CENTRAL;18991230;00000000;;A"}},
    };
    for (const Caso& caso : casos) {
        PastaTemporaria pasta;
        EXPECT_EQ(Gerar(banco, Configuracao(pasta, caso.fornecedores, caso.grupos)), Arquivo(caso.esperado))
            << caso.fornecedores << "|" << caso.grupos;
    }

    // Group 09 matches no product, so no customer is listed, no file is written and the folder
    // stays empty.
    PastaTemporaria vazia;
    EXPECT_EQ(Gerar(banco, Configuracao(vazia, "001", "09")), "");
    EXPECT_TRUE(std::filesystem::is_empty(vazia.Caminho()));
}

TEST(ArquivoClientes, ErroDaListagemChegaComOsTextosDasCamadas) {
    BancoTeste banco;
    // Dropping Pedidoi makes the customer query fail inside the listing.
    banco.Executar(std::string(kDados) + "DROP TABLE Pedidoi;");
    TConfig config;
    config.CodEmpresa = "01";
    config.CodFornecedor = "001";
    MotorTeste teste(banco.Conexao(), config);
    try {
        teste.Gerar("clientes");
        FAIL() << "no error raised";
    } catch (const Exception& erro) {
        const std::string& mensagem = erro.Message();
        // The builder's own text comes first, then the listing's text, each ending in "\r".
        EXPECT_TRUE(
            mensagem.starts_with("Houve um problema ao gerar o arquivo de clientes.\r"
                                 "N\xC3\xA3o foi poss\xC3\xADvel retornar os registros da tabela CLIENTE. "))
            << mensagem;
        // The message ends with the class name of the error that was raised.
        EXPECT_TRUE(mensagem.ends_with(std::string("\r") + erro.ClassName())) << mensagem;
    }
}

}  // namespace
