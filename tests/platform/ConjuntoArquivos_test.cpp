#include "platform/ConjuntoArquivos.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#ifdef _WIN32
#include <windows.h>

#include <chrono>
#include <thread>
#endif

#include "platform/Excecoes.h"
#include "platform/RecuperacaoArquivos.h"
#include "platform/Sha256.h"
#include "support/PastaTemporaria.h"
#include "support/SistemaComFalha.h"

namespace {


std::set<std::string> Nomes(const PastaTemporaria& pasta) {
    std::set<std::string> nomes;
    for (const auto& entrada : std::filesystem::directory_iterator(pasta.Caminho()))
        nomes.insert(entrada.path().filename().string());
    return nomes;
}

void GravarSeis(const PastaTemporaria& pasta, ISistemaArquivos& sistema) {
    TConjuntoArquivos conjunto("QLT_", sistema);
    for (int i = 1; i <= 6; ++i) {
        conjunto.Iniciar((pasta / ("QLT_" + std::to_string(i) + ".txt")).string());
        conjunto.Escrever("novo ");
        conjunto.Escrever(std::to_string(i));
    }
    conjunto.Confirmar();
}

// Whatever operation fails before the publication list is on the disk, every previous file stays as it was
// and no temporary is left; a failure after it (while renaming or flushing the folder) is reported, and the
// next sweep finishes the renames: the folder then holds exactly the six new files.
TEST(TConjuntoArquivos, FalhaEmQualquerOperacaoDeixaOsArquivosAnterioresOuOsSeisNovos) {
    SistemaComFalha contagem(0);
    {
        PastaTemporaria pasta;
        GravarSeis(pasta, contagem);
    }
    const int total = contagem.chamadas;
    ASSERT_GT(total, 6 * 3);
    for (int n = 1; n <= total; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        PastaTemporaria pasta;
        for (int i = 1; i <= 6; ++i) pasta.Escrever("QLT_" + std::to_string(i) + ".txt", "velho");
        SistemaComFalha sistema(n);
        bool falhou = false;
        try {
            GravarSeis(pasta, sistema);
        } catch (const EInOutError& erro) {
            falhou = true;
            // The file (or, for the folder's flush, the folder), then the system's own text.
            const std::string& mensagem = erro.Message();
            EXPECT_TRUE(
                mensagem.starts_with("Não foi possível gravar o arquivo '" + (pasta / "QLT_").string()) ||
                mensagem ==
                    "Não foi possível gravar na pasta '" + pasta.Texto() + "': No space left on device")
                << mensagem;
            EXPECT_TRUE(mensagem.ends_with(".txt': No space left on device") ||
                        mensagem.starts_with("Não foi possível gravar na pasta"))
                << mensagem;
            // A file's error names it as a field too.
            if (mensagem.starts_with("Não foi possível gravar o arquivo '"))
                EXPECT_EQ("Não foi possível gravar o arquivo '" + erro.Arquivo() + "': No space left on device",
                          mensagem);
            else
                EXPECT_EQ(erro.Arquivo(), "");
        }
        EXPECT_TRUE(falhou);
        std::set<std::string> esperados;
        for (int i = 1; i <= 6; ++i) esperados.insert("QLT_" + std::to_string(i) + ".txt");
        const bool depoisDaLista = n > total - 7;  // six renames and the folder's flush
        if (!depoisDaLista) EXPECT_EQ(Nomes(pasta), esperados);
        RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_");
        EXPECT_EQ(Nomes(pasta), esperados);
        int novos = 0;
        for (int i = 1; i <= 6; ++i) {
            const std::string conteudo = PastaTemporaria::Ler(pasta / ("QLT_" + std::to_string(i) + ".txt"));
            if (conteudo == "novo " + std::to_string(i)) ++novos;
            else EXPECT_EQ(conteudo, "velho");
        }
        EXPECT_EQ(novos, depoisDaLista ? 6 : 0);
    }
}

// The files a reader of the folder sees (the hidden temporaries and lists left out), with their content.
std::map<std::string, std::string> Visiveis(const PastaTemporaria& pasta) {
    std::map<std::string, std::string> visiveis = pasta.Conteudo();
    std::erase_if(visiveis, [](const auto& item) { return item.first.starts_with("."); });
    return visiveis;
}

// A set of three files that also removes a fourth, over four previous files: whatever operation fails, and
// wherever the process stops (every later operation failing, nothing removed any more), the fourth is gone
// only once the three new files are in place, and after the next sweep the folder holds either the four
// previous files or the three new ones alone, never a mix. A failure before the publication list is on the
// disk leaves the previous files; one after it is finished by the sweep. A file to remove that is not there
// needs no step.
TEST(TConjuntoArquivos, ArquivoApagadoSaiComOConjuntoENuncaAntesDele) {
    const std::map<std::string, std::string> velhos{
        {"QLT_1.txt", "velho 1"}, {"QLT_2.txt", "velho 2"}, {"QLT_3.txt", "velho 3"}, {"QLT_4.txt", "velho 4"}};
    const std::map<std::string, std::string> novos{
        {"QLT_1.txt", "novo 1"}, {"QLT_2.txt", "novo 2"}, {"QLT_3.txt", "novo 3"}};
    const auto Preparar = [&](const PastaTemporaria& pasta) {
        for (const auto& [nome, conteudo] : velhos) pasta.Escrever(nome, conteudo);
    };
    const auto Gravar = [](const PastaTemporaria& pasta, ISistemaArquivos& sistema) {
        TConjuntoArquivos conjunto("QLT_", sistema);
        for (int i = 1; i <= 3; ++i) {
            conjunto.Iniciar((pasta / ("QLT_" + std::to_string(i) + ".txt")).string());
            conjunto.Escrever("novo " + std::to_string(i));
        }
        conjunto.Apagar((pasta / "QLT_4.txt").string());
        conjunto.Apagar((pasta / "QLT_5.txt").string());  // not there
        conjunto.Confirmar();
        return std::make_pair(conjunto.Apagado((pasta / "QLT_4.txt").string()),
                              conjunto.Apagado((pasta / "QLT_5.txt").string()));
    };
    SistemaComFalha contagem(0);
    {
        PastaTemporaria pasta;
        Preparar(pasta);
        EXPECT_EQ(Gravar(pasta, contagem), std::make_pair(true, false));
        EXPECT_EQ(pasta.Conteudo(), novos);
    }
    const int total = contagem.chamadas;
    for (const bool parar : {false, true}) {
        for (int n = 1; n <= total; ++n) {
            SCOPED_TRACE((parar ? "stopping at call " : "failing call ") + std::to_string(n));
            PastaTemporaria pasta;
            Preparar(pasta);
            SistemaComFalha sistema(n, parar);
            try {
                Gravar(pasta, sistema);
                ADD_FAILURE() << "no error raised";
            } catch (const EInOutError& erro) {
                if (erro.Arquivo() == (pasta / "QLT_4.txt").string()) {
                    EXPECT_EQ(erro.Message(), "Não foi possível remover o arquivo '" + erro.Arquivo() +
                                                  "': No space left on device");
                }
            }
            if (!Visiveis(pasta).contains("QLT_4.txt")) {
                EXPECT_EQ(Visiveis(pasta), novos);
            }
            RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_");
            const std::map<std::string, std::string> depois = Visiveis(pasta);
            EXPECT_TRUE(depois == velhos || depois == novos) << ::testing::PrintToString(depois);
            if (parar) continue;
            // Once the list is on the disk: three renames, the removal and the folder's flush.
            EXPECT_EQ(depois, n > total - 5 ? novos : velhos);
            EXPECT_EQ(pasta.Conteudo(), depois) << "leftovers";
        }
    }
}

// Each file's size and SHA-256 are those of the bytes that reach the disk, written in any number of pieces; a
// file not finished has no summary yet.
TEST(TConjuntoArquivos, ResumoDeCadaArquivoEODoArquivoGravado) {
    PastaTemporaria pasta;
    const std::string primeiro = (pasta / "QLT_A.txt").string(), segundo = (pasta / "QLT_B.txt").string();
    TConjuntoArquivos conjunto("QLT_");
    conjunto.Iniciar(primeiro);
    for (int i = 0; i < 1000; ++i) conjunto.Escrever("linha " + std::to_string(i) + "\r\n");
    EXPECT_THROW(conjunto.Resumo(primeiro), EInOutError);
    try {
        conjunto.Resumo(segundo);
        ADD_FAILURE() << "no error raised";
    } catch (const EInOutError& erro) {
        EXPECT_EQ(erro.Message(), "Não foi possível gravar o arquivo '" + segundo +
                                      "': arquivo não concluído neste conjunto");
    }
    conjunto.Iniciar(segundo);
    conjunto.Escrever("E");
    conjunto.Confirmar();

    for (const std::string& arquivo : {primeiro, segundo}) {
        const std::string conteudo = PastaTemporaria::Ler(arquivo);
        const TConjuntoArquivos::TResumo resumo = conjunto.Resumo(arquivo);
        EXPECT_EQ(resumo.Bytes, static_cast<std::int64_t>(conteudo.size())) << arquivo;
        EXPECT_EQ(resumo.Sha256, TSha256::De(conteudo)) << arquivo;
    }
    EXPECT_EQ(conjunto.Resumo(segundo).Sha256, "a9f51566bd6705f7ea6ad54bb9deb449f795582d6529a0e22207b8981233ec58");
}

// Keeps where and how much each write that reaches the file operations took.
class SistemaQueGuardaEscritas : public SistemaComFalha {
public:
    SistemaQueGuardaEscritas() : SistemaComFalha(0) {}
    std::vector<std::pair<const char*, std::size_t>> escritas;
    void Escrever(Arquivo a, std::string_view dados) override {
        escritas.emplace_back(dados.data(), dados.size());
        SistemaComFalha::Escrever(a, dados);
    }
};

// Lines written in two pieces each reach the file together, up to a megabyte per write; a piece of a megabyte
// or more is written as it is (not copied), after what was gathered before it. The file holds every byte in
// the order written.
TEST(TConjuntoArquivos, PedacosPequenosVaoJuntosEUmGrandeVaiDireto) {
    PastaTemporaria pasta;
    const std::string destino = (pasta / "QLT_A.txt").string();
    SistemaQueGuardaEscritas sistema;
    TConjuntoArquivos conjunto("QLT_", sistema);
    conjunto.Iniciar(destino);
    std::string esperado;
    const auto Escrever = [&](std::string_view dados) {
        conjunto.Escrever(dados);
        esperado += dados;
    };
    for (int i = 0; i < 100000; ++i) {  // about 1.3 MB
        Escrever("linha " + std::to_string(i));
        Escrever("\r\n");
    }
    Escrever("antes");
    const std::string grande(3 << 20, 'g');
    Escrever(grande);
    Escrever("depois");
    conjunto.Confirmar();

    // Compared by their digests: a diff of megabytes would not be readable.
    const std::string conteudo = PastaTemporaria::Ler(destino);
    EXPECT_EQ(conteudo.size(), esperado.size());
    EXPECT_EQ(TSha256::De(conteudo), TSha256::De(esperado));
    ASSERT_EQ(sistema.escritas.size(), 4u);
    EXPECT_EQ(sistema.escritas[2], std::make_pair(grande.data(), grande.size()));
    for (std::size_t i : {0u, 1u, 3u}) EXPECT_LE(sistema.escritas[i].second, std::size_t{1} << 20) << i;
    EXPECT_EQ(conjunto.Resumo(destino).Sha256, TSha256::De(esperado));
}

TEST(TConjuntoArquivos, AlvoQueEPastaFalhaAntesDeRenomearQualquerUm) {
    PastaTemporaria pasta;
    pasta.Escrever("QLT_1.txt", "velho");
    std::filesystem::create_directory(pasta / "QLT_2.txt");
    TConjuntoArquivos conjunto("QLT_");
    conjunto.Iniciar((pasta / "QLT_1.txt").string());
    conjunto.Escrever("novo");
    conjunto.Iniciar((pasta / "QLT_2.txt").string());
    try {
        conjunto.Confirmar();
        ADD_FAILURE() << "no error raised";
    } catch (const EInOutError& erro) {
        EXPECT_EQ(erro.Arquivo(), (pasta / "QLT_2.txt").string());
    }
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_1.txt"), "velho");
}

#ifdef _WIN32
// A reader holding one of the targets (the collecting program, an antivirus) is waited for a few seconds
// while the set is put in place.
TEST(TConjuntoArquivos, LeitorQueSeguraUmAlvoEEsperado) {
    PastaTemporaria pasta;
    const auto alvo = pasta.Escrever("QLT_3.txt", "antigo");
    HANDLE leitor = CreateFileW(alvo.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(leitor, INVALID_HANDLE_VALUE);
    std::thread soltar([leitor] {
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        CloseHandle(leitor);
    });
    EXPECT_NO_THROW(GravarSeis(pasta, SistemaArquivosReal()));
    soltar.join();
    EXPECT_EQ(PastaTemporaria::Ler(alvo), "novo 3");
    EXPECT_EQ(Nomes(pasta).size(), 6u) << "leftovers";
}
#endif

}  // namespace
