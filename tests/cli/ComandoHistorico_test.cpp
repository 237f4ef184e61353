/*
 * Tests how past runs are shown. TabelaHistorico turns a list of TExecucaoHistorico records into a
 * text table aligned by characters, with a shortened error column. The --historico command reads
 * the records that THistoricoExecucoes keeps in the --pasta folder, prints the newest first, and
 * lists file warnings after the table. Records come from Execucao, which fixes the period and the
 * day and makes the start second equal to the id. The database tests write each run with Iniciar
 * and then Concluir, and close the history by ending its scope before the command line reads it.
 */
#include "cli/ComandoHistorico.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "cli/ExecucaoCli.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"
#include "support/SqliteTeste.h"

namespace {

using R = TExecucaoHistorico::TResultado;
using S = TArquivoHistorico::TSituacao;

// One in-process run of the command line: its exit code and what it wrote to each stream.
struct Saida {
    int codigo;
    std::string saida;
    std::string erros;
};

Saida Executar(const std::vector<std::string>& argumentos) {
    std::ostringstream saida, erros;
    const int codigo = ExecutarLinhaDeComando(argumentos, saida, erros, false);
    return {codigo, saida.str(), erros.str()};
}

// The start time's seconds equal `id`, so run 12 shows 07:00:12 and rows stay distinguishable.
// Every record shares the period 01/03 to 05/03/2024 and the day "05/03/2024".
TExecucaoHistorico Execucao(std::int64_t id, const std::string& programa, bool manual, R resultado) {
    TExecucaoHistorico execucao;
    execucao.Id = id;
    execucao.Inicio = EncodeDateTime(2024, 3, 5, 7, 0, static_cast<int>(id));
    execucao.Programa = programa;
    execucao.Manual = manual;
    execucao.PeriodoInicio = EncodeDate(2024, 3, 1);
    execucao.PeriodoFim = EncodeDate(2024, 3, 5);
    execucao.DataArquivos = "05/03/2024";
    execucao.Resultado = resultado;
    return execucao;
}

// Columns line up by characters (the accented headings and values count as one each), the files show their
// detail lines and the values changed, and an error shows the first line of its cause; a long one ends in "…".
TEST(TabelaHistorico, ColunasAlinhadasEErrosEncurtados) {
    TExecucaoHistorico sucesso = Execucao(12, "GeradorArquivosQuelta_Cli", true, R::Sucesso);
    // The 2 in the first entry shows up as "(2 valores com ";" ou quebra de linha ajustados)"
    // after the line count of 1234.
    sucesso.Arquivos = {{"produtos", "/s/a", S::Gerado, 1234, 10, "x", "", 2},
                        {"filiais", "/s/b", S::SemDados, 0, 0, "", ""}};
    TExecucaoHistorico falha = Execucao(9, "GeradorArquivosQuelta_Servico", false, R::Falha);
    // Erro keeps its lines apart with CR. Because Causa is also set, the table shows the first
    // line of Causa rather than anything picked out of Erro.
    falha.Erro = "Houve um problema ao gerar os arquivos QUELTA.\rHouve um problema ao gerar o arquivo de "
                 "clientes.\rTabela Pedidoi não existe no banco de dados do ERP, verifique a instalação do "
                 "sistema\rEDatabaseError";
    // Only this first line may appear; the second line of the cause never reaches the table.
    falha.Causa = "Tabela Pedidoi não existe no banco de dados do ERP, verifique a instalação do sistema\n"
                  "Segunda linha da causa";
    falha.Arquivos = {{"clientes", "/s/c", S::Erro, 0, 0, "", falha.Erro}};
    // A run still in progress shows "sem fim registrado" and "-" for its files.
    const TExecucaoHistorico andamento = Execucao(8, "GeradorArquivosQuelta_Desktop", true, R::EmAndamento);

    // Each column is as wide as its widest value plus two spaces. The longest files text is 81
    // characters, so "Arquivos (linhas)" (17) gets 66 spaces and "clientes erro" (13) gets 70,
    // both reaching 83. The error keeps 79 characters plus "…". The last row ends at its "-" with
    // no padding.
    EXPECT_EQ(
        TabelaHistorico({sucesso, falha, andamento}),
        "Nº  Início               Programa          Modo        Período                  Dia dos arquivos  "
        "Resultado           Arquivos (linhas)" + std::string(66, ' ') + "Erro\n"
        "12  05/03/2024 07:00:12  linha de comando  manual      01/03/2024 a 05/03/2024  05/03/2024        "
        "sucesso             produtos 1234 (2 valores com \";\" ou quebra de linha ajustados), filiais sem dados\n"
        "9   05/03/2024 07:00:09  serviço           automático  01/03/2024 a 05/03/2024  05/03/2024        "
        "falha               clientes erro" + std::string(70, ' ') +
        "Tabela Pedidoi não existe no banco de dados do ERP, verifique a instalação do s…\n"
        "8   05/03/2024 07:00:08  janela            manual      01/03/2024 a 05/03/2024  05/03/2024        "
        "sem fim registrado  -\n");

    // A cause of 103 characters (the accented letter counts as one) is cut to 79 plus "…", 80 in
    // all.
    falha.Causa = std::string(100, 'x') + "ção";
    const std::string tabela = TabelaHistorico({falha});
    EXPECT_TRUE(tabela.ends_with("  " + std::string(79, 'x') + "…\n")) << tabela;
}

// A record without a cause (kept only the message): every leading line that only says where the error
// happened is passed over, whatever the line breaks; an error with nothing else shows its first such line.
TEST(TabelaHistorico, ErroSemCausaSemAsLinhasDeOnde) {
    // Each case gives a stored message and the text the error column must show.
    const struct {
        std::string erro;
        std::string mostrado;
    } casos[] = {
        {"Houve um problema ao gerar os arquivos QUELTA.\r\nHouve um problema ao gerar o arquivo de "
         "vendas.\r\n"
         "Conexão recusada\r\nEDatabaseError",
         "Conexão recusada"},
        {"Houve um problema ao gerar os arquivos QUELTA.\n\n  Houve um problema ao gerar o arquivo de "
         "produtos.\n"
         "  Sem espaço em disco  \nException",
         "Sem espaço em disco"},
        {"Houve um problema ao gerar o arquivo de filiais.\rTempo esgotado", "Tempo esgotado"},
        {"Houve um problema ao gerar os arquivos QUELTA.", "Houve um problema ao gerar os arquivos QUELTA."},
        {"Houve um problema ao gerar os arquivos QUELTA.\rHouve um problema ao gerar o arquivo de "
         "clientes.\r",
         "Houve um problema ao gerar os arquivos QUELTA."},
        {"Falha ao abrir o banco", "Falha ao abrir o banco"},
    };
    // Without a Causa the error column is worked out from Erro alone. Leading lines about where
    // the error happened are passed over, whatever mix of CR, LF or blank lines separates them.
    // The first remaining line is trimmed and shown.
    for (const auto& caso : casos) {
        TExecucaoHistorico falha = Execucao(9, "GeradorArquivosQuelta_Servico", false, R::Falha);
        falha.Erro = caso.erro;
        const std::string tabela = TabelaHistorico({falha});
        EXPECT_TRUE(tabela.ends_with("  " + caso.mostrado + "\n")) << caso.erro << "\n" << tabela;
    }
}

// --historico reads the history of the --pasta folder: the last N runs (20 when not given), newest first.
TEST(MostrarHistorico, AsUltimasNDaPastaDaMaisNova) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    {
        // The inner scope closes the history before the command line opens the same file.
        THistoricoExecucoes historico(pasta.Caminho());
        for (int i = 1; i <= 25; ++i) {
            TExecucaoHistorico execucao = Execucao(0, "GeradorArquivosQuelta_Cli", true, R::Sucesso);
            // DataArquivos is set to the loop count only so that the 25 records differ. The Id
            // comes from Iniciar, and the rows below show it runs 1 to 25.
            execucao.DataArquivos = std::to_string(i);
            execucao.Id = historico.Iniciar(execucao);
            historico.Concluir(execucao);
        }
    }
    const auto Linhas = [](const std::string& texto) { return Dividir(texto, '\n'); };

    const Saida tres = Executar({"--pasta", pasta.Texto(), "--historico", "3"});
    EXPECT_EQ(tres.codigo, 0);
    EXPECT_EQ(tres.erros, "");
    const std::vector<std::string> linhas = Linhas(tres.saida);
    ASSERT_EQ(linhas.size(), 5u) << tres.saida;  // heading, three runs, the empty piece after the last break
    EXPECT_TRUE(linhas[0].starts_with("Nº  Início"));
    EXPECT_TRUE(linhas[1].starts_with("25  ")) << linhas[1];
    EXPECT_TRUE(linhas[2].starts_with("24  ")) << linhas[2];
    EXPECT_TRUE(linhas[3].starts_with("23  ")) << linhas[3];

    // The option order does not matter. With no count, 20 runs are shown: the heading, 20 rows and
    // the empty piece make 22, and index 20 holds run 25 − 19 = 6, padded to the column width.
    const Saida padrao = Executar({"--historico", "--pasta", pasta.Texto()});
    EXPECT_EQ(padrao.codigo, 0);
    EXPECT_EQ(Linhas(padrao.saida).size(), 22u);
    EXPECT_TRUE(Linhas(padrao.saida)[20].starts_with("6   ")) << padrao.saida;
}

// A file flagged as looking wrong is marked on its run's line and its warning follows the table, one line per
// file, newest run first; a history without warnings ends with the table.
TEST(MostrarHistorico, AvisosDosArquivosDepoisDaTabela) {
    QUELTA_EXIGIR_SQLITE();
    PastaTemporaria pasta;
    // Files of (kind, detail lines or -1 without data, warning).
    using Arquivo = std::tuple<std::string, int, std::string>;
    // Records one finished run. A line count of −1 marks a file SemDados and stores 0 lines.
    const auto Registrar = [&](THistoricoExecucoes& historico, const std::vector<Arquivo>& arquivos) {
        TExecucaoHistorico execucao = Execucao(0, "GeradorArquivosQuelta_Servico", false, R::Sucesso);
        execucao.Id = historico.Iniciar(execucao);
        for (const auto& [tipo, linhas, aviso] : arquivos) {
            TArquivoHistorico arquivo;
            arquivo.Tipo = tipo;
            arquivo.Situacao = linhas < 0 ? S::SemDados : S::Gerado;
            arquivo.Linhas = std::max(linhas, 0);
            arquivo.Aviso = aviso;
            execucao.Arquivos.push_back(arquivo);
        }
        historico.Concluir(execucao);
    };
    {
        THistoricoExecucoes historico(pasta.Caminho());
        Registrar(historico, {{"vendas", 480, ""}, {"notas", 3, ""}});
    }
    // With no warning anywhere, the output ends right after the last table row.
    EXPECT_TRUE(Executar({"--pasta", pasta.Texto(), "--historico"}).saida.ends_with("vendas 480, notas 3\n"));
    {
        THistoricoExecucoes historico(pasta.Caminho());
        Registrar(historico, {{"vendas", 12, "poucas linhas: 12, mediana de 480"}, {"notas", 3, ""}});
        Registrar(historico, {{"notas", -1, "sem dados, e cada uma teve dados"}});
    }
    // Three runs now, shown as 3, 2, 1. There are 8 pieces: heading, three rows, a blank line, two
    // warnings and the empty piece after the final break.
    const Saida saida = Executar({"--pasta", pasta.Texto(), "--historico"});
    EXPECT_EQ(saida.codigo, 0);
    const std::vector<std::string> linhas = Dividir(saida.saida, '\n');
    ASSERT_EQ(linhas.size(), 8u) << saida.saida;
    // A file without data that has a warning shows "sem dados (aviso)".
    EXPECT_TRUE(linhas[1].ends_with("  notas sem dados (aviso)")) << linhas[1];
    EXPECT_TRUE(linhas[2].ends_with("  vendas 12 (aviso), notas 3")) << linhas[2];
    EXPECT_TRUE(linhas[3].ends_with("  vendas 480, notas 3")) << linhas[3];
    EXPECT_EQ(linhas[4], "");
    EXPECT_EQ(linhas[5], "Aviso da execução 3, notas: sem dados, e cada uma teve dados");
    EXPECT_EQ(linhas[6], "Aviso da execução 2, vendas: poucas linhas: 12, mediana de 480");
}

// No history yet: one sentence and success, and nothing is created; a history that cannot be read: its reason
// and failure.
TEST(MostrarHistorico, SemHistoricoOuIlegivel) {
    // Nothing in this part writes a history, so it comes before the SQLite requirement.
    PastaTemporaria pasta;
    const std::string arquivo = TextoDeCaminho(pasta / THistoricoExecucoes::kNomeArquivo);
    const Saida vazio = Executar({"--pasta", pasta.Texto(), "--historico"});
    EXPECT_EQ(vazio.codigo, 0);
    EXPECT_EQ(vazio.saida, "Nenhuma execução registrada ainda (" + arquivo + ").\n");
    // Reading an absent history must not leave a file behind.
    EXPECT_TRUE(std::filesystem::is_empty(pasta.Caminho()));

    QUELTA_EXIGIR_SQLITE();
    // A folder under the history file's name makes the database unopenable. The result is exit
    // code 1, nothing on standard output, and the reason on standard error.
    std::filesystem::create_directory(pasta / THistoricoExecucoes::kNomeArquivo);
    const Saida ilegivel = Executar({"--pasta", pasta.Texto(), "--historico"});
    EXPECT_EQ(ilegivel.codigo, 1);
    EXPECT_EQ(ilegivel.saida, "");
    EXPECT_TRUE(ilegivel.erros.starts_with("Não foi possível abrir o banco de dados '" + arquivo + "': "))
        << ilegivel.erros;
}

}  // namespace
