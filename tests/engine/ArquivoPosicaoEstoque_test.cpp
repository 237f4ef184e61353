#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UFuncoesQuelta.h"
#include "platform/Numeros.h"
#include "support/BancoTeste.h"
#include "engine/LinhasArquivo.h"
#include "support/SeparadorDecimal.h"

namespace {

const char* const kPrefixo = "QLT_POSESTQ_";

const char* const kCadastros =
    "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('001', 'FORNECEDOR 1', '44.444.444/0001-44');"
    "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('002', 'FORNECEDOR 2', '55.555.555/0001-55');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P1', 'REF1', '10', '001');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P2', '', '10', '001');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P3', 'REF3', '20', '001');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P4', 'REF4', '10', '001');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P5', 'REF5', '10', '002');"
    "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec) VALUES ('P6', 'REF6', '10', "
    "'001');";

std::string Compprod(const std::string& empresa, const std::string& produto) {
    return "INSERT INTO Compprod (Codprod, Codempresa, Codgrade, Estoque) VALUES ('" + produto + "', '" +
           empresa + "', '', 999);";
}

std::string Movimento(const std::string& empresa, const std::string& produto, const std::string& dia,
                      int sequencia, const std::string& tipo, const std::string& estoqueAnterior,
                      const std::string& quantidade, const std::string& documento = "") {
    return "INSERT INTO Mvgeral (Codempresa, Codprod, Codgrade, Dt_Movimento, Sequencia, Tipomov, Estoqant,"
           " Quantidade, Documento) VALUES ('" +
           empresa + "', '" + produto + "', '', '" + dia + "', " + std::to_string(sequencia) + ", '" + tipo +
           "', " + estoqueAnterior + ", " + quantidade + ", '" + documento + "');";
}

// P1: three movements on its last day (the highest sequence inserted before a lower one) and one after the
// period end. P2: a movement with two lots. P3: movements only after the period end. P4: an exit larger than
// the stock. P5: another supplier. P6: carried only by branch 02, its last movement on the period's end day
// (10/03) and one more on the day after.
std::string Cenario() {
    return kCadastros + Compprod("01", "P1") + Compprod("01", "P2") + Compprod("01", "P3") +
           Compprod("01", "P4") + Compprod("01", "P5") + Compprod("02", "P6") +
           Movimento("01", "P1", "2024-03-01", 1, "01", "0", "10") +
           Movimento("01", "P1", "2024-03-05", 3, "51", "10", "4") +
           Movimento("01", "P1", "2024-03-05", 7, "01", "6", "2") +
           Movimento("01", "P1", "2024-03-05", 5, "51", "12", "1") +
           Movimento("01", "P1", "2024-03-20", 9, "51", "8", "8") +
           Movimento("01", "P2", "2024-03-08", 2, "01", "1", "1", "DOC9") +
           "INSERT INTO Mvlotes (Codempresa, Documento, Codprod, Codlote, Dt_Validade)"
           " VALUES ('01', 'DOC9', 'P2', 'LA', '2025-12-31');"
           "INSERT INTO Mvlotes (Codempresa, Documento, Codprod, Codlote, Dt_Validade)"
           " VALUES ('01', 'DOC9', 'P2', 'LB', '2026-06-30');" +
           Movimento("01", "P3", "2024-03-15", 6, "01", "0", "3") +
           Movimento("01", "P4", "2024-03-02", 4, "51", "2", "5") +
           Movimento("01", "P5", "2024-03-03", 8, "01", "0", "1") +
           Movimento("02", "P6", "2024-03-09", 10, "01", "0", "4") +
           Movimento("02", "P6", "2024-03-10", 11, "01", "4", "1") +
           Movimento("02", "P6", "2024-03-11", 12, "51", "5", "5");
}

const TDateTime kFim = EncodeDate(2024, 3, 10);

// The stock of the main branch 01 (or of the sale branches) for the suppliers and groups, up to kFim.
struct Estoque : MotorTeste {
    Estoque(BancoTeste& banco, const std::string& fornecedores = "001", const std::string& filiaisDeVenda = "",
            const std::string& grupos = "")
        : MotorTeste(banco.Conexao(), Configuracao(fornecedores, filiaisDeVenda, grupos), EncodeDate(2024, 3, 1),
                     kFim) {}

    static TConfig Configuracao(const std::string& fornecedores, const std::string& filiaisDeVenda,
                                const std::string& grupos) {
        TConfig config;
        config.CodEmpresa = "01";
        config.CnpjFilial = "11.111.111/0001-11";
        config.CodFornecedor = fornecedores;
        config.FiliaisDeVenda = filiaisDeVenda;
        config.CodGrupos = grupos;
        return config;
    }

    std::string Arquivo() { return Juntar(kPrefixo, Gerar("estoque")); }
};

// One product with one movement: the type decides, as text against "50", whether it took stock out.
TEST(GerarArquivoPosicaoEstoque, TipoDoMovimentoComparadoComoTextoDecideEntradaOuSaida) {
    const SeparadorDecimal separador(',');
    struct Caso {
        const char* tipo;
        const char* estoqueAnterior;
        const char* quantidade;
        const char* esperado;
    };
    const Caso casos[] = {
        {"01", "10", "5", "15000"}, {"51", "10", "5", "5000"},        {"50", "10", "5", "15000"},
        {"6", "10", "5", "5000"},   {"100", "10", "5", "15000"},      {"51", "2", "5", "0"},
        {"5", "10", "5", "15000"},  {"01", "0.0005", "0.001", "1,5"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(std::string("Tipomov ") + caso.tipo + ", " + caso.estoqueAnterior + " e " +
                     caso.quantidade);
        BancoTeste banco;
        banco.Executar(
            kCadastros + Compprod("01", "P1") +
            Movimento("01", "P1", "2024-03-05", 1, caso.tipo, caso.estoqueAnterior, caso.quantidade));
        EXPECT_EQ(Estoque(banco).Arquivo(),
                  "H;11.111.111/0001-11;20240305;20240305\r\n"
                  "V;11.111.111/0001-11;44.444.444/0001-44;REF1;;;" +
                      std::string(caso.esperado) + ";H;20240305");
    }
}

TEST(GerarArquivoPosicaoEstoque, UltimoMovimentoAteDataFimDeCadaProdutoDasFiliais) {
    const std::string p1 = "V;11.111.111/0001-11;44.444.444/0001-44;REF1;;;8000;H;20240305\r\n";
    const std::string p2 = "V;11.111.111/0001-11;44.444.444/0001-44;P2;LA;31/12/2025;2000;H;20240308\r\n";
    const std::string p4 = "V;11.111.111/0001-11;44.444.444/0001-44;REF4;;;0;H;20240302";
    const std::string p6 = "V;11.111.111/0001-11;44.444.444/0001-44;REF6;;;5000;H;20240310";
    struct Caso {
        const char* nome;
        std::string filiais, fornecedores, grupos;
        std::string esperado;
    };
    const Caso casos[] = {
        {"filial principal", "", "001", "", "H;11.111.111/0001-11;20240302;20240308\r\n" + p1 + p2 + p4},
        {"filiais de venda", "01,02", "001", "",
         "H;11.111.111/0001-11;20240302;20240310\r\n" + p1 + p2 + p4 + "\r\n" + p6},
        {"outro fornecedor", "", "002", "",
         "H;11.111.111/0001-11;20240303;20240303\r\n"
         "V;11.111.111/0001-11;55.555.555/0001-55;REF5;;;1000;H;20240303"},
        // P3 is the only product of group 20 and moves only after DataFim: header of an empty range and an
        // empty detail block.
        {"grupo sem movimento ate DataFim", "", "001", "20",
         "H;11.111.111/0001-11;29991231;18991230\r\n"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        BancoTeste banco;
        banco.Executar(Cenario());
        EXPECT_EQ(Estoque(banco, caso.fornecedores, caso.filiais, caso.grupos).Arquivo(), caso.esperado);
    }
}

// Two statements for the whole file (the list and the movements), whatever the number of products, branches
// and grades.
TEST(GerarArquivoPosicaoEstoque, DoisStatementsParaOArquivoInteiro) {
    BancoTeste banco;
    banco.Executar(Cenario());
    Estoque estoque(banco);
    const auto antes = banco.Conexao().StatementsPreparados();

    ASSERT_NE(estoque.Gerar("estoque"), nullptr);
    EXPECT_EQ(banco.Conexao().StatementsPreparados() - antes, 2u);
}

// Product codes reach the statements as values: a quote inside one neither breaks them nor changes them.
TEST(GerarArquivoPosicaoEstoque, CodigoComAspasSimplesEhSoUmValor) {
    BancoTeste banco;
    banco.Executar(std::string(kCadastros) +
                   "INSERT INTO Produto (Codprod, Referencia, Codgrupo, Principalfornec)"
                   " VALUES ('P''7', '', '10', '001');" +
                   Compprod("01", "P''7") + Movimento("01", "P''7", "2024-03-04", 1, "01", "1", "2"));
    EXPECT_EQ(Estoque(banco).Arquivo(),
              "H;11.111.111/0001-11;20240304;20240304\r\n"
              "V;11.111.111/0001-11;44.444.444/0001-44;P'7;;;3000;H;20240304");
}

TEST(GerarArquivoPosicaoEstoque, SemProdutoNaoHaArquivo) {
    BancoTeste banco;
    banco.Executar(Cenario());
    EXPECT_EQ(Estoque(banco, "003").Gerar("estoque"), nullptr);
}

// An ERP whose sequence column is text: the highest sequence of the day is read and matched as text.
TEST(GerarArquivoPosicaoEstoqueSequenciaTexto, SequenciaDeTextoEscolheOMovimentoPeloTexto) {
    BancoTeste banco;
    banco.Executar(
        "ALTER TABLE Mvgeral ALTER COLUMN Sequencia TYPE VARCHAR(12);" + std::string(kCadastros) +
        Compprod("01", "P1") +
        "INSERT INTO Mvgeral (Codempresa, Codprod, Codgrade, Dt_Movimento, Sequencia, Tipomov, Estoqant,"
        " Quantidade) VALUES ('01', 'P1', '', '2024-03-05', 'A7', '01', 10, 5);"
        "INSERT INTO Mvgeral (Codempresa, Codprod, Codgrade, Dt_Movimento, Sequencia, Tipomov, Estoqant,"
        " Quantidade) VALUES ('01', 'P1', '', '2024-03-05', 'A10', '51', 10, 5);");
    EXPECT_EQ(Estoque(banco).Arquivo(),
              "H;11.111.111/0001-11;20240305;20240305\r\n"
              "V;11.111.111/0001-11;44.444.444/0001-44;REF1;;;15000;H;20240305");
}

}  // namespace
