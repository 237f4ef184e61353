// The error every file operation raises through ComContexto: its own text in front of the database's message
// and CR + the class name after it, the error kind kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/UFuncoesQuelta.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

TFuncoesQuelta Motor(BancoTeste& banco) {
    TFuncoesQuelta motor;
    motor.Config.CodEmpresa = "01";
    motor.Config.CnpjFilial = "11.111.111/0001-11";
    motor.Config.CodFornecedor = "001";
    motor.Conexao = &banco.Conexao();
    motor.Manual = true;
    return motor;
}

// Each operation on a database without one of the tables its statement reads: the database refuses the
// statement, naming the table.
TEST(ComContexto, ErroDoBancoChegaComOTextoDoArquivoEAClasse) {
    const TDateTime inicio = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31);
    struct Caso {
        const char* arquivo;  // as the operation's own text names the file
        const char* tabela;   // dropped; the database's message names it in upper case
        std::function<TLinhas(TFuncoesQuelta&)> gerar;
        const char* classe;
    };
    const Caso casos[] = {
        {"produtos", "PRODUTO", [](TFuncoesQuelta& m) { return m.GerarArquivoProdutos(); }, "EDatabaseError"},
        {"filiais", "FILIAIS", [](TFuncoesQuelta& m) { return m.GerarArquivoFiliais(); }, "EDatabaseError"},
        {"posição de estoque", "COMPPROD",
         [&](TFuncoesQuelta& m) { return m.GerarArquivoPosicaoEstoque("'01'", "001", "", inicio, fim); },
         "EDatabaseError"},
        {"vendas", "NFSAIDC", [&](TFuncoesQuelta& m) { return m.GerarArquivoVendas(inicio, fim); },
         "EDatabaseError"},
        // The customer list goes through its data-access object, which raises a plain Exception.
        {"clientes", "PEDIDOI", [](TFuncoesQuelta& m) { return m.GerarArquivoClientes("001", ""); },
         "Exception"},
        {"notas recebidas", "NFENTRI",
         [&](TFuncoesQuelta& m) { return m.GerarArquivoNotasRecebidas(inicio, fim); }, "EDatabaseError"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        BancoTeste banco;
        banco.Executar(std::string("DROP TABLE ") + caso.tabela + ";");
        TFuncoesQuelta motor = Motor(banco);
        try {
            caso.gerar(motor);
            ADD_FAILURE() << "no error raised";
        } catch (const Exception& erro) {
            const std::string& mensagem = erro.Message();
            const std::string texto =
                std::string("Houve um problema ao gerar o arquivo de ") + caso.arquivo + ".\r";
            EXPECT_TRUE(mensagem.starts_with(texto)) << mensagem;
            EXPECT_NE(mensagem.find(std::string("Table unknown\n-") + caso.tabela + "\n", texto.size()),
                      std::string::npos)
                << mensagem;
            EXPECT_TRUE(mensagem.ends_with(std::string("\r") + caso.classe)) << mensagem;
            EXPECT_EQ(erro.ClassName(), std::string(caso.classe));
        }
    }
}

}  // namespace
