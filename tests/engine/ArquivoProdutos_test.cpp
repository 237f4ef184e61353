/*
 * Checks the product registry export from start to finish. Dados fills a test database, and
 * Configuracao points a run at a temporary folder with product generation switched on. Gerar
 * returns the text of the file that the run wrote, and the test compares it with the lines built
 * by Arquivo. Each kA constant is one product's expected detail line, so a change to one field
 * rule shows up in several tests. Each test sets the decimal separator through SeparadorDecimal,
 * because fractional factors are printed with it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UFuncoesQuelta.h"
#include "engine/UdmQuelta.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"
#include "support/BancoTeste.h"
#include "support/PastaTemporaria.h"
#include "support/SeparadorDecimal.h"
#include "engine/LinhasArquivo.h"

namespace {

// The description is longer than 60 characters, so kA2 checks that the description field keeps
// only the first 60.
const std::string kDescricao75 =
    "DESCRICAO DE SETENTA E CINCO CARACTERES, CORTADA NOS PRIMEIROS SESSENTA:123";

// Suppliers 001 (with CNPJ), 002 (without CNPJ) and 003 (not chosen); 004 is chosen but has no supplier row.
// Products of 001 sort by description (A1 before A2); the factors 12, 0, 2.5, 0.0025 and -1.
std::string Dados() {
    return "INSERT INTO Fornece (Codfornec, Cgccpf, Nome) VALUES ('001', '12.345.678/0001-90', 'FORNECEDOR "
           "UM');"
           "INSERT INTO Fornece (Codfornec, Nome) VALUES ('002', 'FORNECEDOR DOIS');"
           "INSERT INTO Fornece (Codfornec, Cgccpf, Nome) VALUES ('003', '33', 'FORNECEDOR TR\xCAS');"
           "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('01', 'BEBIDAS');"
           "INSERT INTO Gruprod (Codgrupo, Descricao) VALUES ('02', '');"
           "INSERT INTO Familia (Codigo, Descricao) VALUES ('F1', 'FAM\xCDLIA UM');"
           "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Codgrupo, Codfamilia, Referencia,"
           " Unidadesaida, Fatorconversao, Ativo, Dt_cadastro) VALUES ('A1', '001', 'CAF\xC9; TORRADO', "
           "'01', 'F1',"
           " 'REF-1', 'CX', 12, 'S', '2023-04-05 10:11:12');"
           "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Fatorconversao, Ativo) VALUES"
           " ('A2', '001', '" +
           kDescricao75 +
           "', 0, 'N');"
           "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Codgrupo, Codfamilia, Referencia,"
           " Unidadesaida, Fatorconversao, Ativo, Dt_cadastro) VALUES ('A3', '002', 'A\xC7UCAR', '02', 'F9', "
           "'  ',"
           " '  ', 2.5, 's', '2024-01-31');"
           "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Codgrupo, Codfamilia, Unidadesaida,"
           " Fatorconversao, Dt_cadastro) VALUES ('A4', '002', 'BALA', '  ', '  ', '', 0.0025, '2024-02-29');"
           "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Codgrupo, Fatorconversao, Ativo)"
           " VALUES ('A5', '003', 'OUTRO FORNECEDOR', '01', 1, 'S');"
           "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Codgrupo, Fatorconversao, Ativo)"
           " VALUES ('A6', '004', 'SEM CADASTRO', '09', -1, 'S');";
}

// A2 has no group, so both group fields print NI. With no reference, the product code is repeated,
// and with no exit unit, UN is used. Factor 0 prints as 1000, like factor 1. Ativo 'N' gives I,
// and a missing registration date gives 18991230.
const std::string kA2 = "V;12.345.678/0001-90;FORNECEDOR UM;A2;" + kDescricao75.substr(0, 60) +
                        ";NI;NI;;;;;E;A2;UN;UN;1000;I;18991230";
// The semicolon inside A1's description becomes a comma, so it cannot split the field. Factor 12
// prints as 12000, Ativo 'S' prints as A, and the date and time are cut to yyyymmdd.
const std::string kA1 =
    "V;12.345.678/0001-90;FORNECEDOR UM;A1;CAF\xC9, TORRADO;01;BEBIDAS;F1;FAM\xCDLIA "
    "UM;;;E;REF-1;CX;UN;12000;A;"
    "20230405";
// A supplier without a CNPJ and a group with an empty description both give NI. Family F9 has no
// row, so its name is empty. The blank reference falls back to A3, but the blank unit is kept as
// it is. Lowercase 's' still gives I.
const std::string kA3 = "V;NI;FORNECEDOR DOIS;A3;A\xC7UCAR;02;NI;F9;;;;E;A3;  ;UN;2500;I;20240131";
// The blank group gives NI and the blank family gives empty fields. Factor 0.0025 times 1000 gives
// 2.5, written with the point that the test sets.
const std::string kA4 = "V;NI;FORNECEDOR DOIS;A4;BALA;NI;NI;;;;;E;A4;UN;UN;2.5;I;20240229";
// Supplier 004 and group 09 have no rows, so both names print NI while the group code stays.
// Factor -1 also prints as 1000.
const std::string kA6 = "V;NI;NI;A6;SEM CADASTRO;09;NI;;;;;E;A6;UN;UN;1000;A;18991230";

// CaminhoArquivos takes the folder with its trailing separator, and GerarProdutos must be true for
// the run to write the file there.
TConfig Configuracao(const PastaTemporaria& pasta, const std::string& fornecedores,
                     const std::string& grupos) {
    TConfig config;
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodEmpresa = "01";
    config.CodFornecedor = fornecedores;
    config.CodGrupos = grupos;
    config.CaminhoArquivos = pasta.ComBarra();
    config.GerarProdutos = true;
    return config;
}

// The file of a manual run for 05/03/2024; "" when none was written. `falhas`: the layout faults it holds.
std::string Gerar(BancoTeste& banco, const TConfig& config, const std::vector<std::string>& falhas = {}) {
    return GerarEmRun(banco, config, "QLT_CADPROD_", falhas);
}

std::string Arquivo(const std::vector<std::string>& linhas) { return ArquivoDe05032024(linhas); }

TEST(ArquivoProdutos, ArquivoInteiroComTodasAsRegrasDeCampo) {
    BancoTeste banco;
    banco.Executar(Dados());
    PastaTemporaria pasta;
    const SeparadorDecimal ponto('.');

    // Supplier 003 is not chosen, so A5 is missing. A6 is kept even though 004 has no supplier
    // row.
    EXPECT_EQ(Gerar(banco, Configuracao(pasta, "001,002,004", "")), Arquivo({kA1, kA2, kA3, kA4, kA6}));
}

TEST(ArquivoProdutos, FatorFracionarioUsaOSeparadorRegional) {
    BancoTeste banco;
    banco.Executar(Dados());
    PastaTemporaria pasta;
    const SeparadorDecimal virgula(',');

    EXPECT_EQ(Gerar(banco, Configuracao(pasta, "002", "")),
              Arquivo({kA3, "V;NI;FORNECEDOR DOIS;A4;BALA;NI;NI;;;;;E;A4;UN;UN;2,5;I;20240229"}));

    // The run writes with its context's separator, whatever the process's becomes meanwhile.
    MotorTeste teste(banco.Conexao(), Configuracao(pasta, "002", ""));
    const SeparadorDecimal ponto('.');
    const TLinhas linhas = teste.Gerar("produtos");
    ASSERT_TRUE(linhas);
    EXPECT_EQ(linhas->back(), "V;NI;FORNECEDOR DOIS;A4;BALA;NI;NI;;;;;E;A4;UN;UN;2,5;I;20240229");
}

TEST(ArquivoProdutos, GruposLimitamOsProdutosENadaGeraNenhumArquivo) {
    BancoTeste banco;
    banco.Executar(Dados());
    PastaTemporaria pasta;
    const SeparadorDecimal ponto('.');

    // Groups 01 and 02 drop A2, which has no group, and A4, whose group is blank.
    EXPECT_EQ(Gerar(banco, Configuracao(pasta, "001,002", "01,02")), Arquivo({kA1, kA3}));

    PastaTemporaria vazia;
    // Supplier 009 has no products, so the run returns an empty text and leaves the folder empty.
    EXPECT_EQ(Gerar(banco, Configuracao(vazia, "009", "")), "");
    EXPECT_TRUE(std::filesystem::is_empty(vazia.Caminho()));
}

TEST(ArquivoProdutos, CodigoDeFornecedorComAspasDuplas) {
    BancoTeste banco;
    banco.Executar(
        "INSERT INTO Fornece (Codfornec, Cgccpf, Nome) VALUES ('A\"B', '9', 'ASPAS');"
        "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Ativo) VALUES ('Q1', 'A\"B', 'COM ASPAS', "
        "'S');"
        "INSERT INTO Produto (Codprod, Principalfornec, Descricao, Ativo) VALUES ('Q2', 'A', 'SEM ASPAS', "
        "'S');");
    PastaTemporaria pasta;

    // Q2 belongs to supplier 'A', the part of the code before the quote. Its absence shows that
    // the whole code was matched.
    EXPECT_EQ(Gerar(banco, Configuracao(pasta, "A\"B", "")),
              Arquivo({"V;9;ASPAS;Q1;COM ASPAS;NI;NI;;;;;E;Q1;UN;UN;1000;A;18991230"}));
}

}  // namespace
