/*
 * Tests GravarArquivoAtomico inside a temporary folder. Each test writes, or fails to write, a
 * target and then checks three things: the target's bytes, the folder's listing and, on failure,
 * the EInOutError message. Conteudo lists a folder by file name, so any temporary left behind
 * shows up as an extra name, and MensagemDe turns a write into its error text. On POSIX the tests
 * also watch the folder with inotify, set permissions and cap file size with setrlimit; on Windows
 * a test holds the target open with a read handle.
 */
#include "platform/ArquivoAtomico.h"

#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#else
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#endif

#include <filesystem>
#include <set>

#include "platform/Excecoes.h"
#include "platform/TextoSistema.h"
#include "support/PastaTemporaria.h"

namespace {

// Only file names are kept, not full paths, so expected sets are plain literals and any leftover
// temporary appears as an extra entry.
std::set<std::string> Conteudo(const std::filesystem::path& pasta) {
    std::set<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta)) {
        nomes.insert(TextoDeCaminho(entrada.path().filename()));
    }
    return nomes;
}

// Returns "no error" on success, so a test expecting a failure just sees unequal strings; only
// EInOutError is caught, so any other exception escapes and fails the test.
std::string MensagemDe(const std::string& caminho, std::string_view conteudo) {
    try {
        GravarArquivoAtomico(caminho, conteudo);
    } catch (const EInOutError& e) {
        return e.Message();
    }
    return "no error";
}

TEST(ArquivoAtomico, WritesAndReplacesTheBytesLeavingNothingElse) {
    PastaTemporaria pasta;
    const std::string alvo = TextoDeCaminho(pasta / "QLT_SELLOUT_20240305.txt");
    // The length 13 is given so the embedded 0 byte is kept; building from the literal alone would
    // stop at the 0.
    const std::string bytes("H;1\r\nV;\xC3\0;x\r\nE", 13);
    GravarArquivoAtomico(alvo, bytes);
    EXPECT_EQ(PastaTemporaria::Ler(alvo), bytes);

    GravarArquivoAtomico(alvo, "novo");
    EXPECT_EQ(PastaTemporaria::Ler(alvo), "novo");
    // An empty content still replaces the file, which must stay present with zero bytes.
    GravarArquivoAtomico(alvo, "");
    EXPECT_EQ(PastaTemporaria::Ler(alvo), "");
    EXPECT_EQ(Conteudo(pasta.Caminho()), std::set<std::string>{"QLT_SELLOUT_20240305.txt"});
}

#ifndef _WIN32
TEST(ArquivoAtomico, KeepsThePermissionsOfTheReplacedFile) {
    PastaTemporaria pasta;
    const auto alvo = pasta.Escrever("ConfigQuelta.ini", "velho");
    // 0640 is set on the old file so a replacement created with default permissions would show up
    // in the comparison below.
    ASSERT_EQ(chmod(alvo.c_str(), 0640), 0);
    GravarArquivoAtomico(alvo.string(), "novo");
    struct stat info {};
    ASSERT_EQ(stat(alvo.c_str(), &info), 0);
    // Masking with 07777 compares only the permission and special bits, leaving out the file-type
    // bits of st_mode.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(ArquivoAtomico, TheTemporaryFileIsHiddenAndNotAnExportFile) {
    PastaTemporaria pasta;
    // IN_NONBLOCK makes the read below return at once with the events queued during the write
    // instead of waiting for more.
    const int notificacoes = inotify_init1(IN_NONBLOCK);
    ASSERT_GE(notificacoes, 0);
    ASSERT_GE(inotify_add_watch(notificacoes, pasta.Caminho().c_str(), IN_CREATE | IN_MOVED_TO), 0);
    GravarArquivoAtomico((pasta / "QLT_CADPROD_20240305.txt").string(), "E");

    // Aligned so each event header cast from the buffer is properly aligned.
    alignas(inotify_event) char buffer[4096];
    const ssize_t lidos = read(notificacoes, buffer, sizeof buffer);
    close(notificacoes);
    ASSERT_GT(lidos, 0);
    std::vector<std::string> criados, movidos;
    // Each event is a fixed header followed by len bytes of name, so the next event starts after
    // both.
    for (char* p = buffer; p < buffer + lidos;) {
        const auto* evento = reinterpret_cast<const inotify_event*>(p);
        (evento->mask & IN_CREATE ? criados : movidos).emplace_back(evento->name);
        p += sizeof(inotify_event) + evento->len;
    }
    ASSERT_EQ(criados.size(), 1u);
    // The one created file is hidden (leading dot) and lacks the export prefix, and the target
    // only ever appears by rename.
    EXPECT_EQ(criados[0].front(), '.');
    EXPECT_NE(criados[0].rfind("QLT_", 0), 0u);
    EXPECT_EQ(movidos, std::vector<std::string>{"QLT_CADPROD_20240305.txt"});
}
#endif

TEST(ArquivoAtomico, MissingFolderRaisesWithTheFileAndTheReason) {
    PastaTemporaria pasta;
    const std::string alvo = TextoDeCaminho(pasta / "nao-existe" / "a.txt");
#ifdef _WIN32
    EXPECT_EQ(MensagemDe(alvo, "x"),
              "Não foi possível gravar o arquivo '" + alvo + "': " + MensagemDoSistema(ERROR_PATH_NOT_FOUND));
#else
    EXPECT_EQ(MensagemDe(alvo, "x"),
              "Não foi possível gravar o arquivo '" + alvo + "': No such file or directory");
#endif
    // Nothing at all is created, not even the missing subfolder.
    EXPECT_TRUE(Conteudo(pasta.Caminho()).empty());

    // A "folder" that is a regular file: refused whoever runs the test (root included), with the system's
    // text.
    pasta.Escrever("arquivo", "x");
    const std::string sobArquivo = TextoDeCaminho(pasta / "arquivo" / "QLT_CADSITE_20240305.txt");
#ifdef _WIN32
    EXPECT_EQ(
        MensagemDe(sobArquivo, "x").rfind("Não foi possível gravar o arquivo '" + sobArquivo + "': ", 0), 0u);
#else
    EXPECT_EQ(MensagemDe(sobArquivo, "x"),
              "Não foi possível gravar o arquivo '" + sobArquivo + "': Not a directory");
#endif
    // The regular file standing in for the folder keeps its content.
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "arquivo"), "x");
}

TEST(ArquivoAtomico, TargetThatIsAFolderRaisesAndLeavesNoTemporary) {
    PastaTemporaria pasta;
    std::filesystem::create_directory(pasta / "pasta");
    pasta.Escrever("pasta/dentro.txt", "x");
    const std::string alvo = TextoDeCaminho(pasta / "pasta");
    // Only the prefix is checked because the reason text differs between platforms.
    EXPECT_EQ(MensagemDe(alvo, "x").rfind("Não foi possível gravar o arquivo '" + alvo + "': ", 0), 0u);
    // Only the folder itself remains beside it, so no temporary was left, and the file inside it
    // is untouched.
    EXPECT_EQ(Conteudo(pasta.Caminho()), std::set<std::string>{"pasta"});
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "pasta" / "dentro.txt"), "x");
}

#ifndef _WIN32
// Limits the size of files the process may write, as a full disk would.
class LimiteDeArquivo {
  public:
    // SIGXFSZ is ignored so exceeding the limit makes the write fail with an error instead of
    // ending the process; the old handler is kept for the destructor.
    explicit LimiteDeArquivo(rlim_t bytes) {
        anteriorSinal_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &anterior_);
        rlimit limite = anterior_;
        limite.rlim_cur = bytes;
        // Only the soft limit is lowered; ok_ stays false if setrlimit fails, and the test asserts
        // on it.
        ok_ = setrlimit(RLIMIT_FSIZE, &limite) == 0;
    }
    // Restores the limit and the signal handler so later tests write normally.
    ~LimiteDeArquivo() {
        setrlimit(RLIMIT_FSIZE, &anterior_);
        std::signal(SIGXFSZ, anteriorSinal_);
    }
    bool Ok() const { return ok_; }

  private:
    rlimit anterior_{};
    void (*anteriorSinal_)(int) = nullptr;
    bool ok_ = false;
};

TEST(ArquivoAtomico, FailedWriteKeepsTheOldContent) {
    PastaTemporaria pasta;
    const auto alvo = pasta.Escrever("ConfigQuelta.ini", "[CONFIGURACOES]\nCODEMPRESA=01\n");
    std::string mensagem;
    {
        // 5000 bytes against a 1000-byte limit forces the write to fail partway; the scope ends
        // before the checks so the limit no longer applies.
        LimiteDeArquivo limite(1000);
        ASSERT_TRUE(limite.Ok());
        mensagem = MensagemDe(alvo.string(), std::string(5000, 'x'));
    }
    EXPECT_EQ(mensagem, "Não foi possível gravar o arquivo '" + alvo.string() + "': File too large");
    EXPECT_EQ(PastaTemporaria::Ler(alvo), "[CONFIGURACOES]\nCODEMPRESA=01\n");
    EXPECT_EQ(Conteudo(pasta.Caminho()), std::set<std::string>{"ConfigQuelta.ini"});
}
#endif

// A folder and a file whose names hold accents are written where their UTF-8 names say.
TEST(ArquivoAtomico, NamesWithAccents) {
    PastaTemporaria pasta;
    std::filesystem::create_directory(pasta / "Exportação");
    // Built as a UTF-8 string rather than a path so the call goes through the function's own
    // text-to-path conversion; CaminhoDeTexto converts back for reading.
    const std::string alvo = pasta.ComBarra() + "Exportação" + static_cast<char>(std::filesystem::path::preferred_separator) + "Posição.txt";
    GravarArquivoAtomico(alvo, "E");
    EXPECT_EQ(Conteudo(pasta.Caminho()), std::set<std::string>{"Exportação"});
    EXPECT_EQ(Conteudo(pasta / "Exportação"), std::set<std::string>{"Posição.txt"});
    EXPECT_EQ(PastaTemporaria::Ler(CaminhoDeTexto(alvo)), "E");
}

#ifdef _WIN32
// A reader that holds the target open (the collecting program, an antivirus) is waited for a few seconds: kept
// past that time, the old file stays and the error names the file and the reason; let go within it, the file
// is replaced.
TEST(ArquivoAtomico, ReaderHoldingTheTargetIsWaitedFor) {
    PastaTemporaria pasta("Exportação");
    const auto alvo = pasta.Escrever("QLT_PDVS_20240305.txt", "antigo");
    const auto Abrir = [&] {
        return CreateFileW(alvo.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    };

    // The handle is held for the whole call, past any wait, so this write must fail.
    HANDLE leitor = Abrir();
    ASSERT_NE(leitor, INVALID_HANDLE_VALUE);
    const std::string mensagem = MensagemDe(TextoDeCaminho(alvo), "novo");
    CloseHandle(leitor);
    const std::string inicio = "Não foi possível gravar o arquivo '" + TextoDeCaminho(alvo) + "': ";
    EXPECT_EQ(mensagem.rfind(inicio, 0), 0u) << mensagem;
    EXPECT_GT(mensagem.size(), inicio.size()) << "no reason given";
    EXPECT_EQ(PastaTemporaria::Ler(alvo), "antigo");
    EXPECT_EQ(Conteudo(pasta.Caminho()), std::set<std::string>{"QLT_PDVS_20240305.txt"}) << "leftovers";

    leitor = Abrir();
    ASSERT_NE(leitor, INVALID_HANDLE_VALUE);
    // Released after 700 ms, inside the wait, so the second write succeeds.
    std::thread soltar([leitor] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        CloseHandle(leitor);
    });
    EXPECT_NO_THROW(GravarArquivoAtomico(TextoDeCaminho(alvo), "novo"));
    soltar.join();
    EXPECT_EQ(PastaTemporaria::Ler(alvo), "novo");
    EXPECT_EQ(Conteudo(pasta.Caminho()), std::set<std::string>{"QLT_PDVS_20240305.txt"});
}

#endif

}  // namespace
