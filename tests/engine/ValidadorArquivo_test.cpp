// The validator's reading: a file given in pieces of any size gives the faults of the whole, faults past the
// limit are counted, a line too long to keep is reported and its bytes still checked. The faults of each rule
// are shown through the command line (tests/cli/ComandoValidar_test.cpp), and the builders' files are checked
// by their own tests (ConferenciaLayout.h).
#include "engine/ValidadorArquivo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Textos(const TResultadoValidacao& resultado) {
    std::vector<std::string> textos;
    for (const TFalhaArquivo& falha : resultado.Falhas)
        textos.push_back(std::to_string(falha.Linha) + ": " + falha.Campo + ": " + falha.Descricao);
    return textos;
}

// Line ends of every kind (CR LF split between pieces, lone CR and LF, a CR at the very end), an undefined
// byte, a wrong field and a missing "E".
const std::string kQuebrado =
    "H;11.111.111/0001-11;20240305\r\n"
    "V;11.111.111/0001-11;MATRIZ;SP;S\x8FO PAULO;CENTRO;01234567;A\r"
    "V;22.222.222/0001-22;LOJA;RJ;;INGA;24210000;X\n"
    "\r\n"
    "V;33.333.333/0001-33;LOJA 3;RJ;;ICARAI;24220001;I\r";

TEST(ValidadorArquivo, PedacosDeQualquerTamanhoDaoAsFalhasDoArquivoInteiro) {
    const std::vector<std::string> inteiro =
        Textos(ValidarArquivo("QLT_CADSITE_20240305.txt", kQuebrado, ','));
    EXPECT_EQ(inteiro, (std::vector<std::string>{
                           "2: cidade: byte 0x8F não definido em Windows-1252 (coluna 33)",
                           "2: fim de linha: CR sem LF depois; as linhas terminam em CR LF",
                           "3: fim de linha: LF sem CR antes; as linhas terminam em CR LF",
                           "3: situação: \"X\"; o valor deve ser \"A\" ou \"I\"",
                           "4: linha: linha vazia",
                           "5: fim de linha: CR sem LF depois; as linhas terminam em CR LF",
                           "6: fim do arquivo: falta o \"E\" final",
                       }));

    for (std::size_t tamanho = 1; tamanho <= 7; ++tamanho) {
        SCOPED_TRACE("pieces of " + std::to_string(tamanho));
        TValidadorArquivo validador("QLT_CADSITE_20240305.txt", ',');
        for (std::size_t i = 0; i < kQuebrado.size(); i += tamanho)
            validador.Acrescentar(kQuebrado.substr(i, tamanho));
        EXPECT_EQ(Textos(validador.Terminar()), inteiro);
    }
    // A CR LF split between two pieces is one line end.
    TValidadorArquivo partido("QLT_CADSITE_20240305.txt", ',');
    partido.Acrescentar("H;11.111.111/0001-11;20240305\r");
    partido.Acrescentar("\nV;11.111.111/0001-11;MATRIZ;SP;;CENTRO;01234567;A\r");
    partido.Acrescentar("\nE");
    EXPECT_TRUE(partido.Terminar().Valido());
}

TEST(ValidadorArquivo, FalhasAlemDoLimiteSaoContadas) {
    std::string conteudo = "H;11.111.111/0001-11;20240305\r\n";
    for (int i = 0; i < 5; ++i) conteudo += "V;11;LOJA;SP;;;;X\r\n";
    conteudo += "E";
    TValidadorArquivo validador("QLT_CADSITE_20240305.txt", ',', 2);
    validador.Acrescentar(conteudo);
    const TResultadoValidacao resultado = validador.Terminar();
    EXPECT_EQ(Textos(resultado),
              (std::vector<std::string>{"2: situação: \"X\"; o valor deve ser \"A\" ou \"I\"",
                                        "3: situação: \"X\"; o valor deve ser \"A\" ou \"I\""}));
    EXPECT_EQ(resultado.FalhasOmitidas, 3u);
    EXPECT_EQ(resultado.LinhasDetalhe, 5u);
    EXPECT_FALSE(resultado.Valido());
}

TEST(ValidadorArquivo, LinhaLongaDemaisEhRelatadaESeusBytesConferidos) {
    std::string longa = "V;11;" + std::string(TValidadorArquivo::kMaximoLinha, 'A') + "\x9D;SP;;;;A";
    const std::string conteudo = "H;11;20240305\r\n" + longa + "\r\nV;22;LOJA;RJ;;;;I\r\nE";
    EXPECT_EQ(Textos(ValidarArquivo("QLT_CADSITE_20240305.txt", conteudo, ',')),
              (std::vector<std::string>{
                  "2: razão social: byte 0x9D não definido em Windows-1252 (coluna " +
                      std::to_string(TValidadorArquivo::kMaximoLinha + 6) + ")",
                  "2: linha: linha com mais de " + std::to_string(TValidadorArquivo::kMaximoLinha) +
                      " bytes; não foi conferida",
              }));
}

TEST(ValidadorArquivo, ValoresDasMensagensSaoMostradosComEscapes) {
    EXPECT_EQ(MostrarValor("JO\xC3O\t\x81\\"), "JO\xC3\x83O\\x09\\x81\\\\");
    EXPECT_EQ(MostrarValor(std::string(61, 'x')), std::string(60, 'x') + "...");
}

// The file's name is UTF-8 text, shown as such (not as Windows-1252 bytes); what is not UTF-8 in it is
// escaped.
TEST(ValidadorArquivo, NomeDoArquivoMostradoComoUtf8) {
    const std::pair<std::string, std::string> casos[] = {
        {"Exportação €𝄞.txt", "Exportação €𝄞.txt"},
        {"Exporta\xE7\xE3o", "Exporta\\xE7\\xE3o"},  // Windows-1252 bytes in a Linux name
        {"2024030\xC3", "2024030\\xC3"},             // a character cut in two
        {"a\tb\\c", "a\\x09b\\\\c"},
        {std::string(59, 'x') + "çé", std::string(59, 'x') + "ç..."},
    };
    for (const auto& [nome, mostrado] : casos) EXPECT_EQ(MostrarNome(nome), mostrado) << nome;

    const TResultadoValidacao resultado = ValidarArquivo("/tmp/Exportação/QLT_CADSITE_Março.txt", "", ',');
    ASSERT_FALSE(resultado.Falhas.empty());
    EXPECT_EQ(resultado.Falhas[0].Descricao,
              "depois do prefixo vem \"Março.t\", que não é um dia aaaammdd válido");
}

}  // namespace
