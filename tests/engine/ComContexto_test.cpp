// The error every file operation raises through ComContexto: its own text in front of the database's message
// and CR + the class name after it, the error kind kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/MotorTeste.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Excecoes.h"
#include "support/BancoTeste.h"

namespace {

TConfig Configuracao() {
    TConfig config;
    config.CodEmpresa = "01";
    config.CnpjFilial = "11.111.111/0001-11";
    config.CodFornecedor = "001";
    return config;
}

// Each operation on a database without one of the tables its statement reads: the database refuses the
// statement, naming the table.
TEST(ComContexto, ErroDoBancoChegaComOTextoDoArquivoEAClasse) {
    const TDateTime inicio = EncodeDate(2024, 3, 1), fim = EncodeDate(2024, 3, 31);
    struct Caso {
        const char* tipo;     // TTipoArquivo::Nome
        const char* arquivo;  // as the operation's own text names the file
        const char* tabela;   // dropped; the database's message names it in upper case
        const char* classe;
    };
    const Caso casos[] = {
        {"produtos", "produtos", "PRODUTO", "EDatabaseError"},
        {"filiais", "filiais", "FILIAIS", "EDatabaseError"},
        {"estoque", "posição de estoque", "COMPPROD", "EDatabaseError"},
        {"vendas", "vendas", "NFSAIDC", "EDatabaseError"},
        // The customer list goes through its data-access object, which raises a plain Exception.
        {"clientes", "clientes", "PEDIDOI", "Exception"},
        {"notas", "notas recebidas", "NFENTRI", "EDatabaseError"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.arquivo);
        BancoTeste banco;
        banco.Executar(std::string("DROP TABLE ") + caso.tabela + ";");
        MotorTeste teste(banco.Conexao(), Configuracao(), inicio, fim, true, false);
        try {
            teste.Gerar(caso.tipo);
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
