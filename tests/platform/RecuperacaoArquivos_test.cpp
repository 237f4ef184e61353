#include "platform/RecuperacaoArquivos.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/ConjuntoArquivos.h"
#include "platform/Excecoes.h"
#include "support/PastaTemporaria.h"
#include "support/SistemaComFalha.h"

namespace {

std::set<std::string> Nomes(const PastaTemporaria& pasta) {
    std::set<std::string> nomes;
    for (const auto& [nome, conteudo] : pasta.Conteudo()) nomes.insert(nome);
    return nomes;
}

// Temporaries of dead processes and old ones go; those of a live process, recent ones and other files stay.
TEST(RemoverTemporariosAbandonados, SoOsDeProcessosMortosOuDeMaisDeUmDia) {
    PastaTemporaria pasta;
    const std::string vivo = std::to_string(getpid());
    pasta.Escrever(".QLT_CADPROD_20240305.txt.999999999-0.tmp", "morto");
    pasta.Escrever(".QLT_NFS_20240305.txt.999999998-3-12345.tmp", "morto, do gravador de um arquivo");
    pasta.Escrever(".QLT_PDVS_20240305.txt." + vivo + "-1.tmp", "deste processo");
    const auto antigo = pasta.Escrever(".QLT_CADSITE_20240305.txt." + vivo + "-2.tmp", "antigo");
    std::filesystem::last_write_time(antigo,
                                     std::filesystem::file_time_type::clock::now() - std::chrono::hours(25));
    pasta.Escrever("QLT_CADPROD_20240305.txt", "arquivo");
    pasta.Escrever(".ConfigQuelta.ini.999999999-0-1.tmp", "outro");
    // Digits that no process id can be: not ours, left alone.
    pasta.Escrever(".QLT_CLIENTES_20240305.txt.12345678901234567890-0.tmp", "estranho");
    pasta.Escrever(".QLT_PUBLICACAO.12345678901234567890-0.lst", "estranho");

    EXPECT_EQ(RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_"), 3);
    EXPECT_EQ(Nomes(pasta), (std::set<std::string>{".QLT_PDVS_20240305.txt." + vivo + "-1.tmp",
                                                   "QLT_CADPROD_20240305.txt",
                                                   ".ConfigQuelta.ini.999999999-0-1.tmp",
                                                   ".QLT_CLIENTES_20240305.txt.12345678901234567890-0.tmp",
                                                   ".QLT_PUBLICACAO.12345678901234567890-0.lst"}));
    EXPECT_EQ(RemoverTemporariosAbandonados(pasta / "nao-existe", "QLT_"), 0);
}

// A publication list of a dead process whose rename fails stays, and so do the temporaries it names, even
// though their process is gone; a later sweep that can rename finishes it.
TEST(RemoverTemporariosAbandonados, ListaQueNaoTerminouGuardaSeusTemporarios) {
    PastaTemporaria pasta;
    pasta.Escrever("QLT_1.txt", "velho");
    const std::string temporario1 = ".QLT_1.txt.999999997-0.tmp", temporario2 = ".QLT_2.txt.999999997-1.tmp";
    pasta.Escrever(temporario1, "novo 1");
    pasta.Escrever(temporario2, "novo 2");
    const std::string lista = ".QLT_PUBLICACAO.999999997-0.lst";
    pasta.Escrever(lista, (pasta / temporario1).string() + '\0' + (pasta / "QLT_1.txt").string() + '\0' +
                              (pasta / temporario2).string() + '\0' + (pasta / "QLT_2.txt").string() + '\0' +
                              "FIM" + '\0');
    pasta.Escrever(".QLT_3.txt.999999997-2.tmp", "morto, fora da lista");
    std::filesystem::create_directory(pasta / "QLT_2.txt");  // the second rename fails

    EXPECT_EQ(RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_"), 1);
    EXPECT_EQ(Nomes(pasta), (std::set<std::string>{"QLT_1.txt", "QLT_2.txt", temporario2, lista}));
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_1.txt"), "novo 1");

    std::filesystem::remove(pasta / "QLT_2.txt");
    EXPECT_EQ(RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_"), 0);
    EXPECT_EQ(Nomes(pasta), (std::set<std::string>{"QLT_1.txt", "QLT_2.txt"}));
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_2.txt"), "novo 2");
}

// A publication list cut short (the system stopped before it reached the disk, so no rename was made) is
// not finished: the list and its temporaries go, and the targets keep their previous content.
TEST(RemoverTemporariosAbandonados, ListaIncompletaNaoPublicaNada) {
    PastaTemporaria pasta;
    pasta.Escrever("QLT_1.txt", "velho 1");
    pasta.Escrever("QLT_2.txt", "velho 2");
    const std::string temporario1 = ".QLT_1.txt.999999997-0.tmp", temporario2 = ".QLT_2.txt.999999997-1.tmp";
    pasta.Escrever(temporario1, "novo 1");
    pasta.Escrever(temporario2, "novo 2");
    const std::string inteira = (pasta / temporario1).string() + '\0' + (pasta / "QLT_1.txt").string() + '\0' +
                                (pasta / temporario2).string() + '\0' + (pasta / "QLT_2.txt").string() + '\0' +
                                "FIM" + '\0';
    for (const std::size_t tamanho : {inteira.size() - 4, inteira.size() - 5, inteira.size() / 2}) {
        SCOPED_TRACE(tamanho);
        pasta.Escrever(".QLT_PUBLICACAO.999999997-0.lst", inteira.substr(0, tamanho));
        pasta.Escrever(temporario1, "novo 1");
        pasta.Escrever(temporario2, "novo 2");
        RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_");
        EXPECT_EQ(Nomes(pasta), (std::set<std::string>{"QLT_1.txt", "QLT_2.txt"}));
        EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_1.txt"), "velho 1");
        EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_2.txt"), "velho 2");
    }
}

const std::string kTemporario1 = ".QLT_1.txt.999999997-0.tmp", kTemporario2 = ".QLT_2.txt.999999997-1.tmp";
const std::string kLista = ".QLT_PUBLICACAO.999999997-0.lst";

// A set of two files of a dead process, interrupted once its publication list was on the disk and before its
// renames: the previous targets, both temporaries and the list.
void Interromper(const PastaTemporaria& pasta) {
    pasta.Escrever("QLT_1.txt", "velho 1");
    pasta.Escrever("QLT_2.txt", "velho 2");
    pasta.Escrever(kTemporario1, "novo 1");
    pasta.Escrever(kTemporario2, "novo 2");
    pasta.Escrever(kLista,
                   ConteudoListaPublicacao({{(pasta / kTemporario1).string(), (pasta / "QLT_1.txt").string()},
                                            {(pasta / kTemporario2).string(), (pasta / "QLT_2.txt").string()}}));
}

// The next sweep that can do it all finishes the set.
void ConferirTerminado(const PastaTemporaria& pasta) {
    RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_");
    EXPECT_EQ(Nomes(pasta), (std::set<std::string>{"QLT_1.txt", "QLT_2.txt"}));
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_1.txt"), "novo 1");
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_2.txt"), "novo 2");
}

// A rename that fails under the sweep keeps the list and the temporary not yet renamed, and leaves the target
// as it was.
TEST(RemoverTemporariosAbandonados, RenomearQueFalhaGuardaAListaParaAProximaVarredura) {
    class FalhaAoRenomearOSegundo : public SistemaComFalha {
    public:
        FalhaAoRenomearOSegundo() : SistemaComFalha(0) {}
        void Renomear(const std::string& de, const std::string& para) override {
            if (para.ends_with("QLT_2.txt")) throw EInOutError("Permission denied");
            SistemaComFalha::Renomear(de, para);
        }
    } sistema;
    PastaTemporaria pasta;
    Interromper(pasta);
    RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_", sistema);
    EXPECT_EQ(Nomes(pasta), (std::set<std::string>{"QLT_1.txt", "QLT_2.txt", kTemporario2, kLista}));
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_1.txt"), "novo 1");
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_2.txt"), "velho 2");
    ConferirTerminado(pasta);
}

// Whatever operation of the sweep fails (the listing, reading the list, either rename, the folder's flush),
// the list stays and nothing is lost: each target is new, or its temporary is still there. Also when a rename
// keeps failing for real (the target is a folder until it goes), so that the sweep reads the list again to
// know which temporaries to keep.
TEST(RemoverTemporariosAbandonados, FalhaEmQualquerOperacaoDeixaAListaParaAProximaVarredura) {
    const auto Preparar = [](const PastaTemporaria& pasta, bool alvoPasta) {
        Interromper(pasta);
        if (!alvoPasta) return;
        std::filesystem::remove(pasta / "QLT_2.txt");
        std::filesystem::create_directory(pasta / "QLT_2.txt");
    };
    for (const bool alvoPasta : {false, true}) {
        SistemaComFalha contagem(0);
        {
            PastaTemporaria pasta;
            Preparar(pasta, alvoPasta);
            RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_", contagem);
        }
        ASSERT_GE(contagem.chamadas, 5);
        for (int n = 1; n <= contagem.chamadas; ++n) {
            SCOPED_TRACE((alvoPasta ? "a target that is a folder, failing call " : "failing call ") +
                         std::to_string(n));
            PastaTemporaria pasta;
            Preparar(pasta, alvoPasta);
            SistemaComFalha sistema(n);
            RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_", sistema);
            ASSERT_GE(sistema.chamadas, n) << "the failing call was not reached";
            const std::set<std::string> nomes = Nomes(pasta);
            EXPECT_TRUE(nomes.contains(kLista));
            const struct {
                std::string alvo, temporario, novo;
            } alvos[] = {{"QLT_1.txt", kTemporario1, "novo 1"}, {"QLT_2.txt", kTemporario2, "novo 2"}};
            for (const auto& [alvo, temporario, novo] : alvos)
                EXPECT_TRUE(PastaTemporaria::Ler(pasta / alvo) == novo || nomes.contains(temporario)) << alvo;
            if (alvoPasta) std::filesystem::remove(pasta / "QLT_2.txt");
            ConferirTerminado(pasta);
        }
    }
}

// A list that removes a target as well: whatever operation of the sweep fails, the list stays and the target
// to remove is still there as long as the file before it is not in place; the next sweep that can do it all
// renames the one and removes the other, leaving nothing hidden behind.
TEST(RemoverTemporariosAbandonados, RemocaoDaListaFeitaDepoisDasRenomeacoes) {
    const auto Preparar = [](const PastaTemporaria& pasta) {
        pasta.Escrever("QLT_1.txt", "velho 1");
        pasta.Escrever("QLT_2.txt", "velho 2");
        pasta.Escrever(kTemporario1, "novo 1");
        pasta.Escrever(kLista, ConteudoListaPublicacao({{(pasta / kTemporario1).string(),
                                                        (pasta / "QLT_1.txt").string()},
                                                       {"", (pasta / "QLT_2.txt").string()}}));
    };
    SistemaComFalha contagem(0);
    {
        PastaTemporaria pasta;
        Preparar(pasta);
        RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_", contagem);
        EXPECT_EQ(pasta.Conteudo(), (std::map<std::string, std::string>{{"QLT_1.txt", "novo 1"}}));
    }
    for (int n = 1; n <= contagem.chamadas; ++n) {
        SCOPED_TRACE("failing call " + std::to_string(n));
        PastaTemporaria pasta;
        Preparar(pasta);
        SistemaComFalha sistema(n);
        RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_", sistema);
        EXPECT_TRUE(Nomes(pasta).contains(kLista));
        if (PastaTemporaria::Ler(pasta / "QLT_1.txt") != "novo 1") {
            EXPECT_EQ(PastaTemporaria::Ler(pasta / "QLT_2.txt"), "velho 2");
        }
        RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_");
        EXPECT_EQ(pasta.Conteudo(), (std::map<std::string, std::string>{{"QLT_1.txt", "novo 1"}}));
    }
}

// The names a set writes and the sweep takes come from the caller's prefix: a set named "XYZ_" interrupted
// after its first rename leaves ".XYZ_PUBLICACAO.<process id>-<number>.lst", which a sweep for "QLT_" leaves
// alone with the temporary it names, and which the sweep for "XYZ_" finishes, leaving the "QLT_" temporary
// of a dead process alone.
TEST(RemoverTemporariosAbandonados, NomesDoPrefixoDado) {
    const auto Gravar = [](const PastaTemporaria& pasta, ISistemaArquivos& sistema) {
        TConjuntoArquivos conjunto("XYZ_", sistema);
        for (const char* nome : {"XYZ_1.txt", "XYZ_2.txt"}) {
            conjunto.Iniciar((pasta / nome).string());
            conjunto.Escrever(std::string("novo ") + nome[4]);
        }
        conjunto.Confirmar();
    };
    SistemaComFalha contagem(0);
    {
        PastaTemporaria pasta;
        Gravar(pasta, contagem);
    }
    PastaTemporaria pasta;
    const std::string outro = ".QLT_1.txt.999999997-0.tmp";
    pasta.Escrever(outro, "de outro prefixo");
    SistemaComFalha sistema(contagem.chamadas - 1);  // the second rename: two renames and the flush are last
    EXPECT_THROW(Gravar(pasta, sistema), EInOutError);
    ASSERT_EQ(PastaTemporaria::Ler(pasta / "XYZ_1.txt"), "novo 1");
    std::vector<std::string> listas;
    for (const std::string& nome : Nomes(pasta))
        if (nome.ends_with(".lst")) listas.push_back(nome);
    ASSERT_EQ(listas.size(), 1u);
    EXPECT_TRUE(std::regex_match(listas[0], std::regex(R"(\.XYZ_PUBLICACAO\.)" + std::to_string(getpid()) +
                                                           R"(-[0-9]+\.lst)")))
        << listas[0];

    const std::set<std::string> interrompido = Nomes(pasta);
    EXPECT_EQ(interrompido.size(), 4u);  // the first target, the second's temporary, the list, the other one
    EXPECT_EQ(RemoverTemporariosAbandonados(pasta.Caminho(), "QLT_"), 1);
    EXPECT_EQ(Nomes(pasta), [&] {
        std::set<std::string> semOutro = interrompido;
        semOutro.erase(outro);
        return semOutro;
    }());
    pasta.Escrever(outro, "de outro prefixo");
    EXPECT_EQ(RemoverTemporariosAbandonados(pasta.Caminho(), "XYZ_"), 0);
    EXPECT_EQ(Nomes(pasta), (std::set<std::string>{"XYZ_1.txt", "XYZ_2.txt", outro}));
    EXPECT_EQ(PastaTemporaria::Ler(pasta / "XYZ_2.txt"), "novo 2");
}

}  // namespace
