// --comparar through the whole command line, in process: the lines only in each file, whatever their order.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "cli/ExecucaoCli.h"
#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"

namespace {

// Header shared by the default files; it already carries its CR LF, since Arquivo adds line ends
// only after detail lines.
const std::string kCabecalho = "H;11.111.111/0001-11;20240301;20240306\r\n";
// Holds one non-ASCII byte in its name field, so the report of this line shows other bytes than
// the constant; the expected text in the second test spells the line out instead of reusing kL1.
const std::string kL1 =
    "V;11;44;REF1;;;1000;1000;BRL;1;20240301;V;;1;123;JO\xC3O;01001-000;;V1-ANA;CPF DO VENDEDOR;1";
const std::string kL2 =
    "V;11;44;REF2;;;1000;1000;BRL;2;20240302;V;;1;123;ANA;01001-000;;V1-ANA;CPF DO VENDEDOR;1";
const std::string kL3 =
    "V;11;44;REF3;;;1000;1000;BRL;3;20240306;V;;1;123;BAR;01001-000;;V1-ANA;CPF DO VENDEDOR;1";

// Builds a whole file: the header, each line followed by CR LF, then `fim` with no line end after
// it. Passing "" as `fim` gives a file without the final "E", which the second test uses.
std::string Arquivo(const std::vector<std::string>& linhas, const std::string& cabecalho = kCabecalho,
                    const std::string& fim = "E") {
    std::string conteudo = cabecalho;
    for (const std::string& linha : linhas) conteudo += linha + "\r\n";
    return conteudo + fim;
}

// Two temporary folders let both files carry the same name. The paths and the captured streams of
// the last call are kept, so expected messages can be built from them.
class ComandoComparar : public ::testing::Test {
protected:
    // Writes the two files as A/QLT_SELLOUT_... and B/QLT_SELLOUT_... and compares them.
    int Comparar(const std::string& a, const std::string& b,
                 const std::string& nomeB = "QLT_SELLOUT_20240306.txt") {
        // A's name is fixed; `nomeB` lets a test give B another type prefix.
        caminhoA_ = TextoDeCaminho(pastaA_.Escrever("QLT_SELLOUT_20240306.txt", a));
        caminhoB_ = TextoDeCaminho(pastaB_.Escrever(nomeB, b));
        std::ostringstream out, err;
        const int codigo = ExecutarLinhaDeComando({"--comparar", caminhoA_, caminhoB_}, out, err, false);
        saida_ = out.str();
        erros_ = err.str();
        return codigo;
    }

    PastaTemporaria pastaA_, pastaB_;
    std::string caminhoA_, caminhoB_, saida_, erros_;
};

// Both sides hold kL2 twice, so lines are matched with their repeats. Two copies on each side pair
// off and leave nothing over.
TEST_F(ComandoComparar, MesmasLinhasEmOutraOrdemSaoIguais) {
    // The last detail line lost the blank that ends its last field (its block is trimmed): it still counts
    // as the same line.
    EXPECT_EQ(Comparar(Arquivo({kL1 + " ", kL2, kL3, kL2}), Arquivo({kL2, kL3, kL2, kL1})), kSaidaSucesso)
        << saida_;
    // Even when nothing differs, a summary line with both counts comes before the verdict.
    EXPECT_EQ(saida_, "Resumo: " + caminhoA_ + " com 4 linhas de detalhe, " + caminhoB_ +
                          " com 4 linhas; 0 linhas somente em " + caminhoA_ + ", 0 linhas somente em " +
                          caminhoB_ + ".\nOs arquivos têm as mesmas linhas.\n");
    EXPECT_EQ(erros_, "");
}

TEST_F(ComandoComparar, LinhasDeCadaLadoCabecalhoEFinal) {
    // A holds kL2 twice and B once; kL1 only in A; kL3 changed in B; B's header differs and it lacks the "E".
    const std::string outra =
        "V;11;44;REF3;;;1000;1000;BRL;3;20240306;V;;1;123;BAR;01001-000;;V1-ANA;CPF DO VENDEDOR;9";
    // B's header differs only in its start date. Passing "" as `fim` leaves out B's "E".
    EXPECT_EQ(Comparar(Arquivo({kL1, kL2, kL3, kL2}),
                       Arquivo({kL2, outra}, "H;11.111.111/0001-11;20240302;20240306\r\n", "")),
              kSaidaFalha);
    // The report order is: headers, lines only in A, lines only in B, the missing "E", then the
    // summary. The word agrees with the count ("3 linhas", "1 linha").
    EXPECT_EQ(saida_,
              "Os cabeçalhos diferem:\n"
              "  " +
                  caminhoA_ +
                  ": H;11.111.111/0001-11;20240301;20240306\n"
                  "  " +
                  caminhoB_ +
                  ": H;11.111.111/0001-11;20240302;20240306\n"
                  "Somente em " +
                  caminhoA_ +
                  " (3 linhas):\n"
                  "  " +
                  caminhoA_ + ":2: " +
                  "V;11;44;REF1;;;1000;1000;BRL;1;20240301;V;;1;123;JO\xC3\x83O;"
                  "01001-000;;V1-ANA;CPF DO VENDEDOR;1\n"
                  "  " +
                  caminhoA_ + ":3: " + kL2 +
                  "\n"
                  "  " +
                  caminhoA_ + ":4: " + kL3 +
                  "\n"
                  "Somente em " +
                  caminhoB_ +
                  " (1 linha):\n"
                  "  " +
                  caminhoB_ + ":3: " + outra + "\n" + caminhoB_ + " não termina com o \"E\" final, como " +
                  caminhoA_ +
                  ".\n"
                  "Resumo: " +
                  caminhoA_ + " com 4 linhas de detalhe, " + caminhoB_ +
                  " com 2 linhas; 3 linhas "
                  "somente em " +
                  caminhoA_ + ", 1 linha somente em " + caminhoB_ + ".\n");

    // Only the headers differ: still different.
    EXPECT_EQ(Comparar(Arquivo({kL1}), Arquivo({kL1}, "H;22.222.222/0001-22;20240301;20240306\r\n")),
              kSaidaFalha);
    // A file pair whose detail lines all match still fails on the header alone, and that
    // difference opens the report.
    EXPECT_TRUE(saida_.starts_with("Os cabeçalhos diferem:\n")) << saida_;
}

TEST_F(ComandoComparar, TiposDiferentesOuArquivoFaltandoSaoErros) {
    // Files of different kinds are a usage error (kSaidaUso), not a difference. The message names
    // each prefix, and nothing goes to standard output.
    EXPECT_EQ(Comparar(Arquivo({kL1}), Arquivo({kL1}), "QLT_NFS_20240306.txt"), kSaidaUso);
    EXPECT_EQ(erros_, "Os arquivos são de tipos diferentes: " + caminhoA_ + " é de vendas (QLT_SELLOUT_), " +
                          caminhoB_ + " é de notas (QLT_NFS_). Só se comparam arquivos do mesmo tipo.\n");
    EXPECT_EQ(saida_, "");

    // This path is built but never written, so opening it fails.
    const std::string faltando = TextoDeCaminho(pastaB_ / "QLT_SELLOUT_20240307.txt");
    std::ostringstream out, err;
    // Reuses caminhoA_ from the call above; pastaA_ lives as long as the fixture, so that file
    // still exists.
    EXPECT_EQ(ExecutarLinhaDeComando({"--comparar", caminhoA_, faltando}, out, err, false), kSaidaFalha);
    EXPECT_EQ(err.str(), "Não foi possível abrir o arquivo " + faltando + ".\n");
}

}  // namespace
