// --validar through the whole command line, in process: correct files of every kind pass, and each broken
// file below gives its one fault as "arquivo:linha: campo: o que está errado" and exit code 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/ExecucaoCli.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"
#include "support/ClienteFirebird.h"
#include "support/PastaTemporaria.h"
#include "support/SeparadorDecimal.h"

namespace {

// Correct files, as the builders write them under a decimal comma.
const std::string kFiliais =
    "H;11.111.111/0001-11;20240305\r\n"
    "V;11.111.111/0001-11;MATRIZ LTDA;SP;S\xC3O PAULO;CENTRO;01234567;A\r\n"
    "V;22.222.222/0001-22;LOJA;RJ;;INGA;24210000;I\r\n"
    "E";
// Two detail lines dated 20240305 and 20240306, matching the header's start and end dates. The
// first line's last field ends in a space.
const std::string kVendas =
    "H;11.111.111/0001-11;20240305;20240306\r\n"
    "V;11.111.111/0001-11;44.444.444/0001-44;REF1;L1;20251231;2500;1990;BRL;123;20240305;V;;1;123.456.789-00;"
    "JO\xC3O;01001-000;;V1-ANA;CPF DO VENDEDOR;111.111.111-11 \r\n"
    "V;11.111.111/0001-11;;P2;;;1,5;-550;BRL;101;20240306;DV;;2;00000000000;MERCADO;00000000;;V1-ANA;"
    "CPF DO VENDEDOR;111.111.111-11\r\n"
    "E";
// Exactly 60 characters, the maximum; one broken case appends one more.
const std::string kDescricao60(60, 'D');
const std::string kProdutos =
    "H;11.111.111/0001-11;20240305\r\n"
    "V;12.345.678/0001-90;FORNECEDOR UM;A2;" +
    kDescricao60 +
    ";NI;NI;;;;;E;A2;UN;UN;1000;I;18991230\r\n"
    "V;NI;NI;A4;BALA;01;BEBIDAS;F1;FAM\xCDLIA;;;E;REF;CX;UN;2,5;A;20240229\r\n"
    "E";
// Lot expiry here is written dd/mm/aaaa, unlike aaaammdd in the sell-out file. The header dates
// match the smallest and largest of the last fields.
const std::string kEstoque =
    "H;11.111.111/0001-11;20240302;20240305\r\n"
    "V;11.111.111/0001-11;44.444.444/0001-44;REF1;LA;31/12/2025;8000;H;20240305\r\n"
    "V;11.111.111/0001-11;;P'7;;;0;H;20240302\r\n"
    "E";
// The form of a stock file without detail lines: start date 29991231, end date 18991230, one empty
// line, then "E".
const std::string kEstoqueVazio = "H;11.111.111/0001-11;29991231;18991230\r\n\r\nE";
const std::string kClientes =
    "H;11.111.111/0001-11;20240305\r\n"
    "V;123.456.789-00;CLIENTE DOIS;;BRA;;RJ;NI;;N\xC3O INFORMADO;;;MATRIZ CENTRAL;18991230;00000000;;I\r\n"
    "V;66;JOS\xC9;;BRA;;RJ;NI;;RUA B;;;008-;20231231; 01234-567;;I\r\n"
    "E";
const std::string kNotas =
    "H;11.111.111/0001-11;20240302;20240305\r\n"
    "V;44.444.444/0001-44;123;E;2850;3000;20240305;20240305\r\n"
    "V;55.555.555/0001-55;124;R;101;1000,5;20240302;20240302\r\n"
    "E";

// Runs the command line on `argumentos`; returns its exit code and fills `saida` and `erros`.
int Executar(const std::vector<std::string>& argumentos, std::string& saida, std::string& erros) {
    std::ostringstream out, err;
    const int codigo = ExecutarLinhaDeComando(argumentos, out, err, false);
    saida = out.str();
    erros = err.str();
    return codigo;
}

// `base` with the first `de` replaced by `para` (the whole file when `de` is empty).
std::string Trocar(const std::string& base, const std::string& de, const std::string& para) {
    // An empty `de` replaces the whole file, which is how the empty and header-only cases are
    // built.
    if (de.empty()) return para;
    const std::size_t onde = base.find(de);
    // EXPECT rather than ASSERT: a pattern not found fails the test, but the case still runs on
    // the unchanged base.
    EXPECT_NE(onde, std::string::npos) << de;
    return onde == std::string::npos ? base : base.substr(0, onde) + para + base.substr(onde + de.size());
}

TEST(ComandoValidar, ArquivosCorretosDeCadaTipoPassam) {
    // The constants are written for a comma separator, and this object stays alive for the whole
    // test.
    const SeparadorDecimal virgula(',');
    PastaTemporaria pasta;
    // One file of each kind, plus a second stock file with no detail lines.
    const std::pair<std::string, const std::string*> arquivos[] = {
        {"QLT_CADPROD_20240305.txt", &kProdutos}, {"QLT_CADSITE_20240305.txt", &kFiliais},
        {"QLT_POSESTQ_20240305.txt", &kEstoque},  {"QLT_POSESTQ_20240306.txt", &kEstoqueVazio},
        {"QLT_SELLOUT_20240305.txt", &kVendas},   {"QLT_PDVS_20240305.txt", &kClientes},
        {"QLT_NFS_20240305.txt", &kNotas},
    };
    std::vector<std::string> argumentos = {"--validar"};
    std::string esperado;
    for (const auto& [nome, conteudo] : arquivos) {
        const std::string caminho = TextoDeCaminho(pasta.Escrever(nome, *conteudo));
        argumentos.push_back(caminho);
        const bool vazio = conteudo == &kEstoqueVazio;
        // Lines are expected in the order the files are passed; only the empty stock file reports
        // 0.
        esperado += caminho + (vazio ? ": OK (0 linhas de detalhe)\n" : ": OK (2 linhas de detalhe)\n");
    }
    std::string saida, erros;
    EXPECT_EQ(Executar(argumentos, saida, erros), kSaidaSucesso) << saida << erros;
    EXPECT_EQ(saida, esperado);
    EXPECT_EQ(erros, "");
}

TEST(ComandoValidar, CadaArquivoQuebradoDaSuaFalha) {
    const SeparadorDecimal virgula(',');
    struct Caso {
        const char* nome;  // of the file
        const std::string* base;
        std::string de, para;  // the change that breaks it
        std::string falha;     // what follows the path
    };
    // In the first six cases `de` and `para` are both "H", so the content stays correct and only
    // the file name breaks it. A name of 20240230 is not a real day, and the day in a correct name
    // must equal the header date.
    const std::string site = "QLT_CADSITE_20240305.txt", vendas = "QLT_SELLOUT_20240305.txt";
    // clang-format off
    const Caso casos[] = {
        {"QLT_CADLOJA_20240305.txt", &kFiliais, "H", "H",
         ": nome do arquivo: \"QLT_CADLOJA_20240305.txt\" não começa com o prefixo de um dos tipos (QLT_CADPROD_, "
         "QLT_CADSITE_, QLT_POSESTQ_, QLT_SELLOUT_, QLT_PDVS_, QLT_NFS_); as linhas de detalhe não foram conferidas"},
        {"QLT_CADSITE_20240230.txt", &kFiliais, "H", "H",
         ": nome do arquivo: depois do prefixo vem \"20240230\", que não é um dia aaaammdd válido"},
        {"QLT_CADSITE_20240305.csv", &kFiliais, "H", "H",
         ": nome do arquivo: \"QLT_CADSITE_20240305.csv\" não termina em aaaammdd.txt"},
        {"Exportação_20240305.txt", &kFiliais, "H", "H",
         ": nome do arquivo: \"Exportação_20240305.txt\" não começa com o prefixo de um dos tipos (QLT_CADPROD_, "
         "QLT_CADSITE_, QLT_POSESTQ_, QLT_SELLOUT_, QLT_PDVS_, QLT_NFS_); as linhas de detalhe não foram conferidas"},
        {"QLT_CADSITE_20240305 cópia.txt", &kFiliais, "H", "H",
         ": nome do arquivo: \"QLT_CADSITE_20240305 cópia.txt\" não termina em aaaammdd.txt"},
        {"QLT_CADSITE_20240306.txt", &kFiliais, "H", "H",
         ":1: data do arquivo: \"20240305\" difere do dia do nome do arquivo, 20240306"},
        {site.c_str(), &kFiliais, "S\xC3O", "S\x81O",
         ":2: cidade: byte 0x81 não definido em Windows-1252 (coluna 38)"},
        {site.c_str(), &kFiliais, "A\r\nV;22", "A\nV;22", ":2: fim de linha: LF sem CR antes; as linhas terminam em CR LF"},
        {site.c_str(), &kFiliais, "A\r\nV;22", "A\rV;22", ":2: fim de linha: CR sem LF depois; as linhas terminam em CR LF"},
        {site.c_str(), &kFiliais, ";20240305\r\n", "\r\n",
         ":1: cabeçalho: o cabeçalho tem 2 campos; a forma é H;CNPJ;aaaammdd"},
        {site.c_str(), &kFiliais, "H;", "X;",
         ":1: tipo de linha: a primeira linha deve ser o cabeçalho \"H;...\"; começa com \"X\""},
        {site.c_str(), &kFiliais, "01234567;A", "01234567",
         ":2: situação: campo ausente: a linha tem 7 campos, o layout tem 8"},
        {site.c_str(), &kFiliais, "MATRIZ LTDA", "MATRIZ; LTDA",
         ":2: campo 9: campo a mais: a linha tem 9 campos, o layout tem 8 (um \";\" dentro de algum valor?)"},
        {site.c_str(), &kFiliais, "0001-22", "0001-2X",
         ":3: CNPJ da filial: \"22.222.222/0001-2X\" não é um CNPJ/CPF (algarismos, \".\", \"/\", \"-\" e espaços)"},
        {site.c_str(), &kFiliais, ";I\r\n", ";X\r\n", ":3: situação: \"X\"; o valor deve ser \"A\" ou \"I\""},
        {site.c_str(), &kFiliais, "V;22", "W;22",
         ":3: tipo de linha: uma linha de detalhe começa com \"V;\"; esta começa com \"W\""},
        {site.c_str(), &kFiliais, "A\r\nV;22", "A\r\n\r\nV;22", ":3: linha: linha vazia"},
        {site.c_str(), &kFiliais, "\r\nE", "\r\n", ":4: fim do arquivo: falta o \"E\" final"},
        {site.c_str(), &kFiliais, "\r\nE", "\r\nE\r\n", ":4: fim do arquivo: o \"E\" final não leva fim de linha depois de si"},
        {site.c_str(), &kFiliais, "\r\nE", "\r\nE\r\nV;33", ":5: fim do arquivo: há dados depois do \"E\" final"},
        {site.c_str(), &kFiliais, "", "", ":1: arquivo: o arquivo está vazio"},
        {site.c_str(), &kFiliais, "", "H;11.111.111/0001-11;20240305\r\nE",
         ":2: linhas de detalhe: o arquivo não tem linhas de detalhe (sem dados não se grava arquivo)"},
        {vendas.c_str(), &kVendas, "20251231", "20251331",
         ":2: validade do lote: \"20251331\" não é uma data aaaammdd válida"},
        {vendas.c_str(), &kVendas, ";1,5;", ";1.5;",
         ":3: quantidade: \"1.5\" usa o separador decimal \".\"; o separador das configurações regionais é \",\""},
        {vendas.c_str(), &kVendas, ";2500;", ";2500,0;",
         ":2: quantidade: \"2500,0\" não está na forma em que os números são gravados (seria \"2500\")"},
        {vendas.c_str(), &kVendas, ";1990;", ";19x0;", ":2: valor: \"19x0\" não é um número"},
        {vendas.c_str(), &kVendas, ";123;", ";0123;", ":2: identificador da transação: \"0123\" não é um número inteiro"},
        {vendas.c_str(), &kVendas, "BRL;123", "USD;123", ":2: moeda: \"USD\"; o valor deve ser \"BRL\""},
        {vendas.c_str(), &kVendas, ";REF1;", ";;", ":2: código do produto: vazio; o campo é obrigatório"},
        {vendas.c_str(), &kVendas, ";DV;;", ";DV;X;", ":3: campo 13 (vazio): deve ficar vazio; tem \"X\""},
        {vendas.c_str(), &kVendas, ";20240305;20240306", ";20240304;20240306",
         ":1: data inicial: \"20240304\"; a menor data da venda das linhas é 20240305"},
        {vendas.c_str(), &kVendas, ";20240305;20240306", ";20240305;20240307",
         ":1: data final: \"20240307\"; a maior data da venda das linhas é 20240306"},
        {"QLT_CADPROD_20240305.txt", &kProdutos, kDescricao60, kDescricao60 + "X",
         ":2: descrição: tem 61 caracteres; o máximo é 60"},
        {"QLT_POSESTQ_20240305.txt", &kEstoque, "31/12/2025", "2025-12-31",
         ":2: validade do lote: \"2025-12-31\" não é uma data dd/mm/aaaa válida"},
        {"QLT_POSESTQ_20240305.txt", &kEstoque, "V;11.111.111/0001-11;;", "V;99.999.999/0001-99;;",
         ":3: CNPJ do distribuidor: \"99.999.999/0001-99\" difere do CNPJ do cabeçalho, \"11.111.111/0001-11\""},
        {"QLT_POSESTQ_20240305.txt", &kEstoqueVazio, "\r\n\r\n", "\r\n",
         ":2: linha vazia: falta a linha vazia que fica entre o cabeçalho e o \"E\" quando não há linhas de detalhe"},
        {"QLT_POSESTQ_20240305.txt", &kEstoqueVazio, "29991231", "20240305",
         ":1: data inicial: \"20240305\"; um arquivo sem linhas de detalhe leva 29991231"},
        {"QLT_NFS_20240305.txt", &kNotas, "3000;20240305;20240305", "3000;20240305;20240306",
         ":2: data de entrada (repetida): \"20240306\" difere do campo data de entrada, \"20240305\""},
    };
    // clang-format on
    for (const Caso& caso : casos) {
        // Each failure is labelled with the message that case expects.
        SCOPED_TRACE(caso.falha);
        // A fresh folder per case, so cases that reuse a file name never meet an earlier file.
        PastaTemporaria pasta;
        const std::string caminho =
            TextoDeCaminho(pasta.Escrever(caso.nome, Trocar(*caso.base, caso.de, caso.para)));
        std::string saida, erros;
        EXPECT_EQ(Executar({"--validar", caminho}, saida, erros), kSaidaFalha);
        const std::vector<std::string> linhas = Dividir(saida, '\n');
        ASSERT_EQ(linhas.size(), 3u) << saida;  // the fault, the file's summary, and the last line end
        EXPECT_EQ(linhas[0], caminho + caso.falha);
        // Only the start of the summary is checked: exactly one fault for this file.
        EXPECT_TRUE(linhas[1].starts_with(caminho + ": 1 falha (")) << linhas[1];
    }
}

TEST(ComandoValidar, ArquivoIlegivelEUsoInvalido) {
    PastaTemporaria pasta;
    const std::string caminho = TextoDeCaminho(pasta.Escrever("QLT_CADSITE_20240305.txt", kFiliais));
    // Never written, so it cannot be opened.
    const std::string faltando = TextoDeCaminho(pasta / "QLT_NFS_20240305.txt");
    std::string saida, erros;

    // One file passes, the other cannot be read: exit 1, the passing one still reported.
    EXPECT_EQ(Executar({"--validar", faltando, caminho}, saida, erros), kSaidaFalha);
    // A file that cannot be read does not stop the others: the passing one is still reported on
    // standard output.
    EXPECT_EQ(saida, caminho + ": OK (2 linhas de detalhe)\n");
    EXPECT_EQ(erros, "Não foi possível abrir o arquivo " + faltando + ".\n");

    // A usage error (the options themselves are tested with LerOpcoes): exit 2 and the usage.
    EXPECT_EQ(Executar({"--validar", caminho, "--pasta", "x"}, saida, erros), kSaidaUso);
    // On a usage error no file is checked at all.
    EXPECT_EQ(saida, "");
    EXPECT_NE(erros.find("Uso: GeradorArquivosQuelta_Cli"), std::string::npos) << erros;
}

#ifdef GERADOR_BANCO_DEMO
// The six files of a run on a generated demo database pass, and the sell-out file compares equal to a copy
// with its detail lines in the opposite order.
TEST(ComandoValidarBanco, ArquivosGeradosPassamECompararIgnoraAOrdem) {
    QUELTA_EXIGIR_BANCO();
    const SeparadorDecimal virgula(',');
    PastaTemporaria pasta;
    // Runs the demo generator as a shell command with its output discarded. Both paths are
    // single-quoted so spaces in the temporary folder survive.
    const std::string comando =
        std::string(GERADOR_BANCO_DEMO) + " --banco '" + (pasta / "erp.fdb").string() +
        "' --escala pequena --hoje 15/11/2026 --pasta-config '" + pasta.Texto() + "' >/dev/null";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    // The files are later listed from this folder, so it must exist before the run.
    std::filesystem::create_directories(pasta / "saida");
    std::string saida, erros;
    ASSERT_EQ(Executar({"--pasta", pasta.Texto(), "--inicio", "16/10/2026", "--fim", "15/11/2026", "--data",
                        "15/11/2026"},
                       saida, erros),
              kSaidaSucesso)
        << erros;
    // Keeps the run's "Gerado:" lines, since `saida` is reused by the next call.
    const std::string gerados = saida;

    std::vector<std::string> argumentos = {"--validar"};
    for (const auto& arquivo : std::filesystem::directory_iterator(pasta / "saida"))
        argumentos.push_back(TextoDeCaminho(arquivo.path()));
    // The option plus six generated files.
    ASSERT_EQ(argumentos.size(), 7u);
    EXPECT_EQ(Executar(argumentos, saida, erros), kSaidaSucesso) << saida << erros;
    // All files pass, so there is one OK line per file and nothing else.
    EXPECT_EQ(std::count(saida.begin(), saida.end(), '\n'), 6) << saida;
    // The run counted each file's detail lines as the validator counts them in the file.
    for (std::size_t i = 1; i < argumentos.size(); ++i) {
        const std::string& arquivo = argumentos[i];
        const std::size_t dita = gerados.find("Gerado: " + arquivo + " (");
        const std::size_t contada = saida.find(arquivo + ": OK (");
        ASSERT_NE(dita, std::string::npos) << gerados;
        ASSERT_NE(contada, std::string::npos) << saida;
        // "Gerado: " plus " (" is 10 characters and ": OK (" is 6, so each substring starts at the
        // count. std::stoi stops at the first non-digit and reads just the number.
        EXPECT_EQ(std::stoi(gerados.substr(dita + arquivo.size() + 10)),
                  std::stoi(saida.substr(contada + arquivo.size() + 6)))
            << arquivo;
    }

    const std::string vendas = PastaTemporaria::Ler(pasta / "saida" / "QLT_SELLOUT_20261115.txt");
    // Splitting on LF gives the header first, "E" last (it has no line end), and the detail lines
    // between, each still ending in CR.
    std::vector<std::string> linhas = Dividir(vendas, '\n');
    // More than three pieces means at least two detail lines, so there is something to reverse.
    ASSERT_GT(linhas.size(), 3u);
    // Only the detail lines are reversed; the header stays first and "E" last. Each line keeps its
    // CR, so joining with LF restores the CR LF ends.
    std::reverse(linhas.begin() + 1, linhas.end() - 1);
    std::string invertido;
    for (std::string& linha : linhas) invertido += (invertido.empty() ? "" : "\n") + linha;
    // Stops here if all detail lines are equal, since the copy would then not differ in order.
    ASSERT_NE(invertido, vendas);
    // Another folder lets the copy keep the same name, which gives it the same kind as the
    // original.
    PastaTemporaria outra;
    const std::string copia = TextoDeCaminho(outra.Escrever("QLT_SELLOUT_20261115.txt", invertido));
    EXPECT_EQ(Executar({"--comparar", TextoDeCaminho(pasta / "saida" / "QLT_SELLOUT_20261115.txt"), copia},
                       saida, erros),
              kSaidaSucesso)
        << saida << erros;
}
#endif

}  // namespace
