/*
 * Tests for TIniFile, which reads the INI file when it is constructed, answers ReadString,
 * SectionExists, ValueExists and ReadSection from that loaded text, and holds WriteString changes
 * in memory until UpdateFile writes them to disk. Section and key names match regardless of case,
 * and when a key repeats the first one wins. Lines before the first heading, and lines starting
 * with ';' or '#', are not keys. Writing changes only the lines it must and keeps comments, blank
 * lines, line ends, a missing final line end and a byte-order mark. Names or values that would not
 * read back the same are refused.
 */
#include "platform/IniFile.h"
#include "platform/TextoSistema.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#endif

#include <filesystem>

#include "platform/Excecoes.h"
#include "support/PastaTemporaria.h"

namespace {

using Lista = std::vector<std::string>;

// Google Test builds a new fixture for every test, so pasta is a fresh temporary folder and
// teste.ini never carries over from one test to another.
class IniFileTest : public ::testing::Test {
  protected:
    // Writes `conteudo` as the test's file and opens it.
    TIniFile Abrir(const std::string& conteudo) {
        // The content is on disk before the TIniFile is built, so the constructor reads it.
        return TIniFile(pasta.Escrever("teste.ini", conteudo).string());
    }
    // Reads teste.ini back from disk after UpdateFile, so a test can compare the exact output,
    // line ends included.
    std::string Arquivo() const { return PastaTemporaria::Ler(pasta / "teste.ini"); }

    PastaTemporaria pasta;
};

TEST_F(IniFileTest, ReadingRules) {
    // Values lose the blanks around them unless they are quoted, and a matching pair of double or
    // single quotes is removed.
    const TIniFile ini = Abrir(
        "solta=antes de qualquer secao\n"
        "; comentario=1\n"
        "[Configuracoes]\n"
        "  HoraGeracao  =  08:30  \n"
        "# CODEMPRESA=99\n"
        "CODEMPRESA=01\n"
        "codempresa=02\n"
        "ASPAS=\"  com brancos  \"\n"
        "SIMPLES='x'\n"
        "MEIA=\"x\n"
        "VAZIA=\n"
        "IGUAIS=a=b\n"
        "sem sinal de igual\n"
        "=sem nome\n"
        "PONTOEVIRGULA=a;b ; c\n"
        "[ outra ]\n"
        "CODEMPRESA=03\n");
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "horageracao", "-"), "08:30");
    // CODEMPRESA=01 comes before codempresa=02, and they differ only in case, so the lookup finds
    // the first one, 01.
    EXPECT_EQ(ini.ReadString("configuracoes", "CODEMPRESA", "-"), "01");
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "ASPAS", "-"), "  com brancos  ");
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "SIMPLES", "-"), "x");
    // An opening quote with no closing quote is kept as part of the value.
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "MEIA", "-"), "\"x");
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "VAZIA", "-"), "");
    // Only the first '=' separates the name from the value.
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "IGUAIS", "-"), "a=b");
    // A ';' inside a value does not start a comment.
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "PONTOEVIRGULA", "-"), "a;b ; c");
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "comentario", "-"), "-");
    // The key 'solta' appears before any heading, so it belongs to no section and is not found.
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "solta", "-"), "-");
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "FALTA", "padrao"), "padrao");
    // The heading '[ outra ]' is trimmed, so it matches OUTRA.
    EXPECT_EQ(ini.ReadString("OUTRA", "codempresa", "-"), "03");
    EXPECT_EQ(ini.ReadString("NENHUMA", "CODEMPRESA", "-"), "-");

    EXPECT_TRUE(ini.SectionExists("Outra"));
    EXPECT_FALSE(ini.SectionExists("NENHUMA"));
    EXPECT_TRUE(ini.ValueExists("CONFIGURACOES", "VAZIA"));
    EXPECT_FALSE(ini.ValueExists("CONFIGURACOES", "FALTA"));
    EXPECT_FALSE(ini.ValueExists("OUTRA", "HORAGERACAO"));
    // Names come in file order with their original spelling. The repeated codempresa is not
    // listed, and neither is the line without '=' or the line with an empty name.
    EXPECT_EQ(ini.ReadSection("configuracoes"), (Lista{"HoraGeracao", "CODEMPRESA", "ASPAS", "SIMPLES",
                                                       "MEIA", "VAZIA", "IGUAIS", "PONTOEVIRGULA"}));
    EXPECT_EQ(ini.ReadSection("NENHUMA"), Lista{});
}

TEST_F(IniFileTest, WindowsLineEndsAreRead) {
    // The CR of a CR LF line end is not part of the value, so Usuario reads as empty.
    const TIniFile ini = Abrir("[CONEXAO]\r\nCaminho=servidor:/dados/erp.fdb\r\nUsuario=\r\n");
    EXPECT_EQ(ini.ReadString("Conexao", "Caminho", "-"), "servidor:/dados/erp.fdb");
    EXPECT_EQ(ini.ReadString("Conexao", "Usuario", "-"), "");
}

TEST_F(IniFileTest, MissingFileReadsDefaultsAndIsCreatedOnWrite) {
    // Building over a file that does not exist raises no error; the file reads as empty.
    TIniFile ini((pasta / "ConfigQuelta.ini").string());
    EXPECT_FALSE(ini.SectionExists("CONFIGURACOES"));
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "CODEMPRESA", "x"), "x");
    ini.WriteString("CONFIGURACOES", "HORAGERACAO", "08:30");
    ini.WriteString("CONFIGURACOES", "CODEMPRESA", "01");
    // WriteString only changes memory. The file appears only when UpdateFile runs.
    EXPECT_FALSE(std::filesystem::exists(pasta / "ConfigQuelta.ini"));
    ini.UpdateFile();
    // A new file gets the system's line ends.
#ifdef _WIN32
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "ConfigQuelta.ini"),
              "[CONFIGURACOES]\r\nHORAGERACAO=08:30\r\nCODEMPRESA=01\r\n");
#else
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "ConfigQuelta.ini"),
              "[CONFIGURACOES]\nHORAGERACAO=08:30\nCODEMPRESA=01\n");
#endif
}

TEST_F(IniFileTest, WritingKeepsEverythingElse) {
    TIniFile ini = Abrir(
        "; gerado pelo sistema\n"
        "[CONFIGURACOES]\n"
        "  codempresa = 01 ; velho\n"
        "CAMINHOARQUIVOS=/saida/\n"
        "\n"
        "; outra secao\n"
        "[OUTRA]\n"
        "CODEMPRESA=09\n");
    // The name is matched regardless of case, so the indented 'codempresa' line is rewritten in
    // place. It keeps its indent and spelling but loses the blanks around '=' and the trailing ';
    // velho'.
    ini.WriteString("Configuracoes", "CODEMPRESA", "02");
    // A new key in an existing section goes after that section's last key, ahead of the blank line
    // and comment before the next heading.
    ini.WriteString("CONFIGURACOES", "IDTRANSACAO", "NOTA");
    // A section that does not exist is added at the end of the file.
    ini.WriteString("NOVA", "A", "1");
    ini.UpdateFile();
    EXPECT_EQ(Arquivo(),
              "; gerado pelo sistema\n"
              "[CONFIGURACOES]\n"
              "  codempresa=02\n"
              "CAMINHOARQUIVOS=/saida/\n"
              "IDTRANSACAO=NOTA\n"
              "\n"
              "; outra secao\n"
              "[OUTRA]\n"
              "CODEMPRESA=09\n"
              "[NOVA]\n"
              "A=1\n");
    // A second TIniFile reads the rewritten line back as 02.
    EXPECT_EQ(TIniFile((pasta / "teste.ini").string()).ReadString("CONFIGURACOES", "CODEMPRESA", "-"), "02");
}

TEST_F(IniFileTest, WritingKeepsWindowsLineEndsAndAMissingLastLineEnd) {
    // The file has CR LF line ends and no line end after 'Y=2'.
    TIniFile ini = Abrir("[A]\r\nX=1\r\n[B]\r\nY=2");
    ini.WriteString("A", "X", "3");
    ini.WriteString("B", "Z", "4");
    ini.WriteString("C", "W", "5");
    ini.UpdateFile();
    // Added lines take CR LF, and 'Y=2' gets a line end before Z is appended.
    EXPECT_EQ(Arquivo(), "[A]\r\nX=3\r\n[B]\r\nY=2\r\nZ=4\r\n[C]\r\nW=5\r\n");

    TIniFile semFim = Abrir("[A]\nX=1");
    semFim.WriteString("A", "Y", "2");
    semFim.UpdateFile();
    // With LF ends and no final line end, the added line is joined with LF and the file still ends
    // without one.
    EXPECT_EQ(Arquivo(), "[A]\nX=1\nY=2");
}

TEST_F(IniFileTest, KeyOfAnEmptySectionGoesRightAfterItsHeading) {
    TIniFile ini = Abrir("[A]\n; nada aqui\n[B]\nX=1\n");
    ini.WriteString("A", "K", "v");
    ini.UpdateFile();
    // A section with no keys takes the new key right after its heading, ahead of its comment.
    EXPECT_EQ(Arquivo(), "[A]\nK=v\n; nada aqui\n[B]\nX=1\n");
}

TEST_F(IniFileTest, EveryValueReadsBackAsWritten) {
    const std::string longo(5000, 'x');
    // These values cover being empty, having outer blanks, quotes that would otherwise be
    // stripped, a lone quote, '=' and ';', a 5000-character value and a raw three-byte string.
    // Each must survive a write and a fresh read.
    const Lista valores = {"",
                           " com brancos ",
                           "\"entre aspas\"",
                           "'simples'",
                           "\"",
                           "a=b;c",
                           longo,
                           std::string("\xC3\x80\xFF", 3)};
    TIniFile ini((pasta / "teste.ini").string());
    for (size_t i = 0; i < valores.size(); ++i) ini.WriteString("S", "K" + std::to_string(i), valores[i]);
    ini.UpdateFile();
    const TIniFile lido((pasta / "teste.ini").string());
    for (size_t i = 0; i < valores.size(); ++i) {
        EXPECT_EQ(lido.ReadString("S", "K" + std::to_string(i), "-"), valores[i]) << i;
    }
}

TEST_F(IniFileTest, NamesAndValuesThatWouldNotReadBackAreRefused) {
    TIniFile ini = Abrir("[S]\nK=1\n");
    // Each pair would change how the file parses: an empty name, ']' in a section, '=' or a
    // leading '[' or ';' in a key, or a line break in either.
    const std::pair<std::string, std::string> nomes[] = {{"S", ""},    {"", "K"},   {"S]", "K"},
                                                         {"S", "K=2"}, {"S", "[K"}, {"S", ";K"},
                                                         {"S\n", "K"}, {"S", "K\r"}};
    for (const auto& [secao, chave] : nomes) {
        EXPECT_THROW(ini.WriteString(secao, chave, "v"), EInOutError) << secao << "/" << chave;
    }
    try {
        // A value with a line break could add a section of its own. The error message includes the
        // file's full path.
        ini.WriteString("S", "K", "2\n[OUTRA]\nX=injetado");
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_NE(e.Message().find(pasta.ComBarra() + "teste.ini"), std::string::npos) << e.Message();
    }
    EXPECT_THROW(ini.WriteString("S", "K", "a\rb"), EInOutError);
    // A refused write leaves memory as it was: there is no OUTRA section and K is still 1.
    EXPECT_FALSE(ini.SectionExists("OUTRA"));
    EXPECT_EQ(ini.ReadString("S", "K", "-"), "1");
    EXPECT_EQ(ini.ReadSection("S"), Lista{"K"});
}

TEST_F(IniFileTest, FileErrorsNameTheFile) {
    // A folder named like the file makes reading fail in the constructor, and the message gives
    // the path and the system's reason.
    std::filesystem::create_directory(pasta / "pasta.ini");
    const std::string pastaIni = (pasta / "pasta.ini").string();
    try {
        TIniFile ini(pastaIni);
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
        EXPECT_EQ(e.Message(), "Não foi possível ler o arquivo '" + pastaIni + "': Is a directory");
    }

    const std::string semPasta = (pasta / "falta" / "ConfigQuelta.ini").string();
    // The parent folder is missing, yet construction and WriteString succeed because the disk is
    // not touched until UpdateFile, which then throws.
    TIniFile ini(semPasta);
    ini.WriteString("S", "K", "v");
    try {
        ini.UpdateFile();
        ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
#ifdef _WIN32
        EXPECT_EQ(e.Message(), "Não foi possível gravar o arquivo '" + semPasta +
                                   "': " + MensagemDoSistema(ERROR_PATH_NOT_FOUND));
#else
        EXPECT_EQ(e.Message(),
                  "Não foi possível gravar o arquivo '" + semPasta + "': No such file or directory");
#endif
    }
}

// A file saved with a UTF-8 byte-order mark (as some editors do) reads as if it had none, and writing it back
// keeps the mark and every other byte.
TEST_F(IniFileTest, ByteOrderMarkIsSkippedAndKept) {
    const auto arquivo = pasta.Escrever("ConfigQuelta.ini",
                                        "\xEF\xBB\xBF[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exportação\\\r\n");
    TIniFile ini(TextoDeCaminho(arquivo));
    EXPECT_TRUE(ini.SectionExists("CONFIGURACOES"));
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "CAMINHOARQUIVOS", "-"), "C:\\Exportação\\");
    ini.WriteString("CONFIGURACOES", "HORAGERACAO", "08:30");
    ini.UpdateFile();
    // The mark and the CR LF line ends stay exactly as they were read.
    EXPECT_EQ(PastaTemporaria::Ler(arquivo),
              "\xEF\xBB\xBF[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exportação\\\r\nHORAGERACAO=08:30\r\n");
}

// A file saved as UTF-8 without a mark (Notepad's default) reads as UTF-8 on both systems; written back it
// takes the system's form, Windows-1252 on Windows as the window has always written it.
TEST_F(IniFileTest, Utf8SemMarcaLidoComoUtf8) {
    const auto arquivo =
        pasta.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exportação\\\r\n");
    TIniFile ini(TextoDeCaminho(arquivo));
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "CAMINHOARQUIVOS", "-"), "C:\\Exportação\\");
    ini.WriteString("CONFIGURACOES", "HORAGERACAO", "08:30");
    ini.UpdateFile();
#ifdef _WIN32
    // On Windows the existing line is re-encoded along with the new one, so the whole file takes
    // the system's form.
    const std::string esperado =
        "[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exporta\xE7\xE3o\\\r\nHORAGERACAO=08:30\r\n";
#else
    const std::string esperado =
        "[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exportação\\\r\nHORAGERACAO=08:30\r\n";
#endif
    EXPECT_EQ(PastaTemporaria::Ler(arquivo), esperado);
    // Either form reads back as the same UTF-8 text.
    EXPECT_EQ(TIniFile(TextoDeCaminho(arquivo)).ReadString("CONFIGURACOES", "CAMINHOARQUIVOS", "-"),
              "C:\\Exportação\\");
}

#ifdef _WIN32
// Windows keeps the older system's files: Windows-1252 bytes, read as text and written back the same way. A
// value that Windows-1252 cannot hold turns the file into UTF-8 with a mark instead of losing it.
TEST_F(IniFileTest, WindowsFilesAreWindows1252) {
    const auto arquivo = pasta.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exporta\xE7\xE3o\\\r\n");
    TIniFile ini(TextoDeCaminho(arquivo));
    EXPECT_EQ(ini.ReadString("CONFIGURACOES", "CAMINHOARQUIVOS", "-"), "C:\\Exportação\\");
    ini.WriteString("CONFIGURACOES", "CODGRUPOS", "São Paulo");
    ini.UpdateFile();
    EXPECT_EQ(PastaTemporaria::Ler(arquivo),
              "[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exporta\xE7\xE3o\\\r\nCODGRUPOS=S\xE3o Paulo\r\n");

    // Ω has no Windows-1252 form, so the whole file is rewritten as UTF-8 with a mark, the earlier
    // line included.
    ini.WriteString("CONFIGURACOES", "CODGRUPOS", "Ω");
    ini.UpdateFile();
    EXPECT_EQ(PastaTemporaria::Ler(arquivo),
              "\xEF\xBB\xBF[CONFIGURACOES]\r\nCAMINHOARQUIVOS=C:\\Exportação\\\r\nCODGRUPOS=Ω\r\n");
    EXPECT_EQ(TIniFile(TextoDeCaminho(arquivo)).ReadString("CONFIGURACOES", "CODGRUPOS", "-"), "Ω");
}
#endif

}  // namespace
