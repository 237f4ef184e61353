/*
 * Checks the received-invoice file (QLT_NFS_) on a test database holding nine invoices of one item
 * each. An invoice is listed when it is from the purchasing branch, from a chosen supplier and in
 * the period; a blank purchasing code falls back to the main branch. An automatic run looks back
 * 30 days. Each line holds the value in cents and the quantity in thousandths, and the type is "E"
 * only for the operation marked "N", "R" for every other. A branch code longer than its column
 * must fail with a message naming the setting.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/UFuncoesQuelta.h"
#include "platform/Numeros.h"
#include "support/BancoTeste.h"
#include "engine/LinhasArquivo.h"
#include "support/SeparadorDecimal.h"

namespace {

const char* const kPrefixo = "QLT_NFS_";

// Operations of a purchase ("N"), a purchase return ("S") and two without a mark (Null, blank).
const char* const kCadastros =
    "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('001', 'FORNECEDOR 1', '44.444.444/0001-44');"
    "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('002', 'FORNECEDOR 2', '55.555.555/0001-55');"
    "INSERT INTO Fornece (Codfornec, Nome, Cgccpf) VALUES ('003', 'FORNECEDOR 3', '66.666.666/0001-66');"
    "INSERT INTO Cdoperc (Codoper, Devcmp) VALUES ('1102', 'N');"
    "INSERT INTO Cdoperc (Codoper, Devcmp) VALUES ('5202', 'S');"
    "INSERT INTO Cdoperc (Codoper, Devcmp) VALUES ('1949', NULL);"
    "INSERT INTO Cdoperc (Codoper, Devcmp) VALUES ('1950', '');";

// An invoice with one item. The number column is CHAR, so every number comes back padded with blanks.
std::string Nota(const std::string& empresa, const std::string& numero, const std::string& fornecedor,
                 const std::string& oper, const std::string& entrada, const std::string& quantidade,
                 const std::string& preco, const std::string& desconto) {
    // Branch, number and supplier link the header row to its item row.
    const std::string chave = "'" + empresa + "', '" + numero + "', '" + fornecedor + "'";
    return "INSERT INTO Nfentrc (Codempresa, Numeronf, Codfornec, Codoper, Dt_Emissao, Dt_Entrada) VALUES (" +
           chave + ", '" + oper + "', '2024-01-15', '" + entrada + "');" +
           "INSERT INTO Nfentri (Codempresa, Numeronf, Codfornec, Unidadeent, Quantidade, Preconf, Descvlr)"
           " VALUES (" +
           chave + ", 'UN', " + quantidade + ", " + preco + ", " + desconto + ");";
}

// Each invoice differs in one respect, given by its note, so each case shows which rule lets it in
// or keeps it out.
std::string Cenario() {
    return kCadastros +
           Nota("02", "123", "001", "1102", "2024-03-05", "3", "10.00", "0.50") +  // discount per unit
           Nota("02", "124", "002", "5202", "2024-03-02", "1", "1.006", "0") +     // rounded up to cents
           Nota("02", "125", "001", "1949", "2024-03-09", "1.0005", "2", "0") +    // fraction of a thousandth
           Nota("02", "126", "001", "1950", "2024-03-04", "2", "5", "0") +
           Nota("01", "127", "001", "1102", "2024-03-04", "1", "7", "0") +  // main branch
           Nota("02", "128", "003", "1102", "2024-03-05", "1", "1", "0") +  // supplier not chosen
           Nota("02", "129", "001", "1102", "2024-03-11", "1", "1", "0") +  // after DataFim
           Nota("02", "130", "001", "1102", "2024-02-09", "1", "1", "0") +  // 30 days before
           Nota("02", "131", "001", "1102", "2024-02-08", "1", "1", "0");   // 31 days before
}

TConfig Configuracao(const std::string& codEmpresaCompra) {
    TConfig config;
    config.CodEmpresa = "01";
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodEmpresaCompra = codEmpresaCompra;
    config.CnpjFilialCompra = "22.222.222/0001-22";
    config.CodFornecedor = "001,002";
    return config;
}

TEST(GerarArquivoNotasRecebidas, ItensDasNotasDaFilialDeCompraNoPeriodo) {
    // The decimal comma shows in quantities with a fraction of a thousandth, as in "1000,5".
    const SeparadorDecimal separador(',');
    // The value is (10.00 − 0.50) × 3 = 28.50, written as 2850 cents, and the quantity is 3 × 1000
    // = 3000.
    const std::string n123 = "V;44.444.444/0001-44;123;E;2850;3000;20240305;20240305\r\n";
    // 1.006 rounds up to 101 cents, and operation 5202 is marked "S", so the type is "R".
    const std::string n124 = "V;55.555.555/0001-55;124;R;101;1000;20240302;20240302\r\n";
    // 1.0005 × 1000 gives 1000,5. The price 2 × 1.0005 = 2.001 gives 200 cents, and a Null mark is
    // "R".
    const std::string n125 = "V;44.444.444/0001-44;125;R;200;1000,5;20240309;20240309\r\n";
    // The entry date is written in both date columns, and a blank mark is also "R".
    const std::string n126 = "V;44.444.444/0001-44;126;R;1000;2000;20240304;20240304";
    const std::string n127 = "V;44.444.444/0001-44;127;E;700;1000;20240304;20240304";
    const std::string n130 = "V;44.444.444/0001-44;130;E;100;1000;20240209;20240209";
    const TDateTime agora = EncodeDateTime(2024, 3, 10, 10, 0, 0);
    struct Caso {
        const char* nome;
        std::string codEmpresaCompra;
        bool manual;
        TDateTime dataIni, dataFim;
        std::string esperado;
    };
    const Caso casos[] = {
        // The header names the main branch, not the purchasing one.
        {"filial de compra definida", "02", true, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 10),
         "H;11.111.111/0001-11;20240302;20240309\r\n" + n123 + n124 + n125 + n126},
        {"filial de compra em branco", "  ", true, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 10),
         "H;11.111.111/0001-11;20240304;20240304\r\n" + n127},
        {"filial de compra vazia", "", true, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 10),
         "H;11.111.111/0001-11;20240304;20240304\r\n" + n127},
        {"automatico: os 30 dias ate DataIni", "02", false, agora, agora,
         "H;11.111.111/0001-11;20240209;20240309\r\n" + n123 + n124 + n125 + n126 + "\r\n" + n130},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        BancoTeste banco;
        banco.Executar(Cenario());
        MotorTeste teste(banco.Conexao(), Configuracao(caso.codEmpresaCompra), caso.dataIni, caso.dataFim,
                         caso.manual);

        EXPECT_EQ(Juntar(kPrefixo, teste.Gerar("notas")), caso.esperado);
    }
}

TEST(GerarArquivoNotasRecebidas, SemNotaNoPeriodoNaoHaArquivo) {
    BancoTeste banco;
    banco.Executar(Cenario());
    // April holds no invoice, so the builder returns null and no file is made.
    MotorTeste teste(banco.Conexao(), Configuracao("02"), EncodeDate(2024, 4, 1), EncodeDate(2024, 4, 30));

    EXPECT_EQ(teste.Gerar("notas"), nullptr);
}

}  // namespace

namespace {

// A branch code longer than the database's column fails with a message naming the setting it came from,
// not the database's bare truncation error.
TEST(GerarArquivoNotasRecebidas, CodigoDeFilialMaiorQueAColunaNomeiaAConfiguracao) {
    // A four-character purchasing code is reported under CODEMPRESACOMPRA. When it is empty, the
    // four-character CodEmpresa is used and reported under CODEMPRESA.
    const std::pair<std::string, std::string> casos[] = {{"0002", "CODEMPRESACOMPRA"}, {"", "CODEMPRESA"}};
    for (const auto& [compra, chave] : casos) {
        SCOPED_TRACE(chave);
        // The database holds no invoice, yet the length check still fails the run.
        BancoTeste banco;
        TConfig config = Configuracao(compra);
        config.CodEmpresa = "0001";
        MotorTeste teste(banco.Conexao(), config, EncodeDate(2024, 3, 1), EncodeDate(2024, 3, 31));
        try {
            teste.Gerar("notas");
            ADD_FAILURE() << "no error raised";
        } catch (const EConvertError& erro) {
            EXPECT_TRUE(erro.Message().starts_with("Houve um problema ao gerar o arquivo de notas recebidas.\r"
                                                   "O código de filial da configuração " +
                                                   chave + " não cabe no banco de dados."))
                << erro.Message();
            // The message gives both lengths: 4 characters against a column of 2.
            EXPECT_NE(erro.Message().find("tem 4 caracteres, mais que os 2"), std::string::npos) << erro.Message();
        }
    }
}

}  // namespace
