/*
 * Unit tests of LerOpcoes, which turns the argument list into a TOpcoesCli or throws EUsoInvalido
 * with a message, and of TextoUso. The cases cover defaults, both value forms (separate and
 * "=value"), how --arquivos is parsed, the refused option combinations, the --validar and
 * --comparar file lists, and the optional --historico count. Erro returns the message, or an empty
 * string when the arguments are accepted.
 */
#include "cli/OpcoesCli.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

// Only EUsoInvalido is caught; any other exception escapes and fails the test.
std::string Erro(const std::vector<std::string>& argumentos) {
    try {
        LerOpcoes(argumentos);
        return "";
    } catch (const EUsoInvalido& erro) {
        return erro.Message();
    }
}

// The six kinds selected when --arquivos is absent.
const std::set<std::string> kTodos{"produtos", "filiais", "estoque", "vendas", "clientes", "notas"};

TEST(LerOpcoes, SemArgumentosGeraTudoNoModoManual) {
    const TOpcoesCli opcoes = LerOpcoes({});
    EXPECT_FALSE(opcoes.Ajuda);
    EXPECT_FALSE(opcoes.Automatico);
    EXPECT_EQ(opcoes.Pasta, "");
    EXPECT_FALSE(opcoes.Inicio || opcoes.Fim || opcoes.Data);
    EXPECT_EQ(opcoes.Tipos, kTodos);
}

TEST(LerOpcoes, ValoresSeparadosOuComIgual) {
    const TOpcoesCli opcoes = LerOpcoes(
        {"--pasta", "/etc/quelta", "--inicio=01/03/2024", "--fim", "05/03/2024", "--data", "06/03/2024"});
    EXPECT_EQ(opcoes.Pasta, "/etc/quelta");
    EXPECT_EQ(opcoes.Inicio, "01/03/2024");
    EXPECT_EQ(opcoes.Fim, "05/03/2024");
    EXPECT_EQ(opcoes.Data, "06/03/2024");

    EXPECT_TRUE(LerOpcoes({"--testar-conexao", "--pasta", "/p"}).TestarConexao);
    EXPECT_FALSE(opcoes.TestarConexao);

    const TOpcoesCli automatico = LerOpcoes({"--automatico", "-h"});
    EXPECT_TRUE(automatico.Automatico);
    EXPECT_TRUE(automatico.Ajuda);
}

TEST(LerOpcoes, ArquivosEscolhemOsTipos) {
    // Entries are trimmed and lowercased before lookup and gathered in a set, so " NOTAS" becomes
    // notas and the repeated filiais counts once.
    const TOpcoesCli opcoes = LerOpcoes({"--arquivos", "filiais, NOTAS,filiais"});
    EXPECT_EQ(opcoes.Tipos, (std::set<std::string>{"filiais", "notas"}));

    const TOpcoesCli todos = LerOpcoes({"--arquivos=produtos,filiais,estoque,vendas,clientes,notas"});
    EXPECT_EQ(todos.Tipos, kTodos);
}

TEST(LerOpcoes, UsoInvalido) {
    // An empty entry between commas is reported as '' while an empty list has its own message;
    // --historico counts must lie from 1 to 100000, and a sign or a leading zero is refused even
    // for 0100000.
    const std::pair<std::vector<std::string>, std::string> casos[] = {
        {{"--xyz"}, "Opção desconhecida: --xyz"},
        {{"01/03/2024"}, "Opção desconhecida: 01/03/2024"},
        {{"--inicio"}, "Falta o valor da opção --inicio."},
        {{"--pasta", "/p", "--data"}, "Falta o valor da opção --data."},
        {{"--arquivos", "produtos,pedidos"}, "Tipo de arquivo desconhecido: 'pedidos'."},
        {{"--arquivos", "produtos,,notas"}, "Tipo de arquivo desconhecido: ''."},
        {{"--arquivos", ""}, "Informe ao menos um tipo de arquivo em --arquivos."},
        {{"--automatico=sim"}, "A opção --automatico não recebe valor."},
        {{"--automatico", "--fim", "05/03/2024"}, "--inicio e --fim não se aplicam ao modo --automatico."},
        {{"--pasta="}, "A opção --pasta precisa de uma pasta."},
        {{"--validar"}, "Informe ao menos um arquivo em --validar."},
        {{"--validar", "--pasta", "/p"}, "Informe ao menos um arquivo em --validar."},
        {{"--validar", "a.txt", "--inicio", "01/03/2024"},
         "--validar e --comparar não se combinam entre si nem com as opções da geração."},
        {{"--arquivos", "notas", "--comparar", "a.txt", "b.txt"},
         "--validar e --comparar não se combinam entre si nem com as opções da geração."},
        {{"--validar", "a.txt", "--comparar", "a.txt", "b.txt"},
         "--validar e --comparar não se combinam entre si nem com as opções da geração."},
        {{"--comparar", "a.txt"}, "A opção --comparar precisa de dois arquivos."},
        {{"--comparar=a.txt", "b.txt"}, "A opção --comparar não recebe valor."},
        {{"--testar-conexao=sim"}, "A opção --testar-conexao não recebe valor."},
        {{"--testar-conexao", "--data", "01/03/2024"}, "--testar-conexao só se combina com --pasta."},
        {{"--arquivos", "filiais", "--testar-conexao"}, "--testar-conexao só se combina com --pasta."},
        {{"--testar-conexao", "--historico"}, "--testar-conexao só se combina com --pasta."},
        {{"--historico", "--validar", "a.txt"},
         "--validar e --comparar não se combinam entre si nem com as opções da geração."},
        {{"--simular=1"}, "A opção --simular não recebe valor."},
        {{"--historico", "0"}, "Quantidade inválida em --historico: '0' (de 1 a 100000)."},
        {{"--historico=abc"}, "Quantidade inválida em --historico: 'abc' (de 1 a 100000)."},
        {{"--historico=100001"}, "Quantidade inválida em --historico: '100001' (de 1 a 100000)."},
        {{"--historico", "--simular"},
         "--historico só se combina com --pasta: ele mostra o histórico e não gera arquivos."},
        {{"--arquivos", "filiais", "--historico"},
         "--historico só se combina com --pasta: ele mostra o histórico e não gera arquivos."},
        {{"--historico", "5", "--data", "01/03/2024"},
         "--historico só se combina com --pasta: ele mostra o histórico e não gera arquivos."},
        // --arquivos is a generation option even when it lists every kind.
        {{"--historico", "--arquivos", "produtos,clientes,filiais,vendas,estoque,notas"},
         "--historico só se combina com --pasta: ele mostra o histórico e não gera arquivos."},
        {{"--testar-conexao", "--arquivos", "produtos,clientes,filiais,vendas,estoque,notas"},
         "--testar-conexao só se combina com --pasta."},
        {{"--historico=0100000"}, "Quantidade inválida em --historico: '0100000' (de 1 a 100000)."},
        {{"--historico=-5"}, "Quantidade inválida em --historico: '-5' (de 1 a 100000)."},
        {{"--historico="}, "Quantidade inválida em --historico: '' (de 1 a 100000)."},
    };
    // The first argument labels a failure; cases that share it are told apart by the expected
    // message in the diff.
    for (const auto& [argumentos, mensagem] : casos) EXPECT_EQ(Erro(argumentos), mensagem) << argumentos[0];
}

TEST(LerOpcoes, ValidarEComparar) {
    // --validar collects following arguments until the next option, so "b c.txt" with its space is
    // one file and -h still sets Ajuda.
    const TOpcoesCli validar = LerOpcoes({"--validar", "a.txt", "b c.txt", "-h"});
    EXPECT_EQ(validar.Validar, (std::vector<std::string>{"a.txt", "b c.txt"}));
    EXPECT_TRUE(validar.Ajuda);
    // With "=", the value becomes the first file and later arguments still join the list.
    EXPECT_EQ(LerOpcoes({"--validar=a.txt", "b.txt"}).Validar, (std::vector<std::string>{"a.txt", "b.txt"}));

    const TOpcoesCli comparar = LerOpcoes({"--comparar", "a.txt", "b.txt"});
    EXPECT_EQ(comparar.Comparar, (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_TRUE(comparar.Validar.empty());
}

// --historico takes an optional count (the next argument when it is a number, or "=N"); 20 without one.
TEST(LerOpcoes, HistoricoComQuantidadeOpcionalESimular) {
    // The count is taken from the next argument only when it is a number: "--pasta" after
    // --historico stays an option, and the default 20 applies.
    const std::pair<std::vector<std::string>, int> casos[] = {
        {{"--historico"}, 20},
        {{"--historico", "5"}, 5},
        {{"--historico=7", "--pasta", "/p"}, 7},
        {{"--historico", "--pasta", "/p"}, 20},
        {{"--pasta", "/p", "--historico", "100000"}, 100000},
    };
    for (const auto& [argumentos, quantidade] : casos) {
        const TOpcoesCli opcoes = LerOpcoes(argumentos);
        ASSERT_TRUE(opcoes.Historico) << argumentos[0];
        EXPECT_EQ(*opcoes.Historico, quantidade) << argumentos.size();
    }
    EXPECT_FALSE(LerOpcoes({}).Historico);
    EXPECT_FALSE(LerOpcoes({}).Simular);
    // --simular combines with generation options, unlike --historico and --testar-conexao.
    const TOpcoesCli simular = LerOpcoes({"--simular", "--automatico", "--arquivos", "filiais"});
    EXPECT_TRUE(simular.Simular);
    EXPECT_TRUE(simular.Automatico);
}

TEST(LerOpcoes, UsoEmPortugues) {
    // Checks only that the usage text starts with the program name and mentions each of the twelve
    // options.
    const std::string uso = TextoUso();
    EXPECT_TRUE(uso.starts_with("Uso: GeradorArquivosQuelta_Cli")) << uso;
    for (const char* opcao :
         {"--pasta", "--inicio", "--fim", "--data", "--arquivos", "--automatico", "--help", "--validar",
          "--comparar", "--testar-conexao", "--simular", "--historico"})
        EXPECT_NE(uso.find(opcao), std::string::npos) << opcao;
}

}  // namespace
