// The command-line program killed (SIGKILL) at random moments of runs against a generated demo database: the
// export folder always holds either the whole previous set of a day or the whole new one, never a mix, and
// the settings file stays whole. The moments come from a seed printed with the test, so a failure can be
// repeated with QUELTA_SEMENTE_QUEDA.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/UConfig.h"
#include "engine/HistoricoExecucoes.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UTiposArquivo.h"
#include "platform/RecuperacaoArquivos.h"
#include "support/PastaTemporaria.h"

namespace {

// The files that differ between the two sets below (their periods differ).
const std::vector<std::string> kDatados = {"QLT_POSESTQ_20261115.txt", "QLT_SELLOUT_20261115.txt"};

// A manual run for the 15/11 files: the 30 days up to 15/11, or the 10/11 to 12/11 period.
pid_t Iniciar(const std::string& pasta, bool trintaDias) {
    const char* inicio = trintaDias ? "16/10/2026" : "10/11/2026";
    const char* fim = trintaDias ? "15/11/2026" : "12/11/2026";
    const pid_t filho = fork();
    if (filho == 0) {
        const int nulo = open("/dev/null", O_WRONLY);
        dup2(nulo, STDOUT_FILENO);
        dup2(nulo, STDERR_FILENO);
        setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // see ExecutarProcesso
        execl(QUELTA_CLI_PROGRAMA, QUELTA_CLI_PROGRAMA, "--pasta", pasta.c_str(), "--inicio", inicio, "--fim", fim,
              "--data", "15/11/2026", static_cast<char*>(nullptr));
        _exit(127);
    }
    return filho;
}

int Esperar(pid_t filho) {
    int estado = 0;
    waitpid(filho, &estado, 0);
    return WIFEXITED(estado) ? WEXITSTATUS(estado) : -1;
}

std::vector<std::string> Conteudos(const PastaTemporaria& pasta) {
    std::vector<std::string> conteudos;
    for (const std::string& nome : kDatados) conteudos.push_back(PastaTemporaria::Ler(pasta / "saida" / nome));
    return conteudos;
}

TEST(Queda, MortoANoMeioDeixaOConjuntoAnteriorOuONovoInteiro) {
    PastaTemporaria pasta;
    const std::string comando = std::string(GERADOR_BANCO_DEMO) + " --banco '" + (pasta / "erp.fdb").string() +
                                "' --escala pequena --hoje 15/11/2026 --pasta-config '" +
                                pasta.Caminho().string() + "' >/dev/null";
    ASSERT_EQ(std::system(comando.c_str()), 0);
    const std::string ini = PastaTemporaria::Ler(pasta / "ConfigQuelta.ini");

    // Two sets of the same day that differ in their dated files (their periods differ).
    // A run's length is the shorter of the two (the first one also warms the caches).
    auto inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(Esperar(Iniciar(pasta.Caminho().string(), true)), 0);
    auto duracao = std::chrono::steady_clock::now() - inicio;
    const std::vector<std::string> trinta = Conteudos(pasta);
    inicio = std::chrono::steady_clock::now();
    ASSERT_EQ(Esperar(Iniciar(pasta.Caminho().string(), false)), 0);
    duracao = std::min(duracao, std::chrono::steady_clock::now() - inicio);
    const std::vector<std::string> dez = Conteudos(pasta);
    for (std::size_t i = 0; i < kDatados.size(); ++i) ASSERT_TRUE(trinta[i] != dez[i]) << kDatados[i];

    const char* dada = std::getenv("QUELTA_SEMENTE_QUEDA");
    const unsigned semente = dada != nullptr ? static_cast<unsigned>(std::strtoul(dada, nullptr, 10))
                                             : std::random_device{}();
    std::cout << "QUELTA_SEMENTE_QUEDA=" << semente << std::endl;
    std::mt19937 aleatorio(semente);
    const auto total = std::chrono::duration_cast<std::chrono::microseconds>(duracao);
    // Most of a run is attaching and reading; the kills aim at its second half, where the files are written.
    std::uniform_int_distribution<long long> momento(total.count() / 2, total.count() * 11 / 10);
    int mortos = 0;  // runs the kill ended (the others had ended on their own)
    for (int vez = 0; vez < 20; ++vez) {
        const bool periodoTrinta = vez % 2 == 0;
        const pid_t filho = Iniciar(pasta.Caminho().string(), periodoTrinta);
        const auto espera = std::chrono::microseconds(momento(aleatorio));
        std::this_thread::sleep_for(espera);
        kill(filho, SIGKILL);
        if (Esperar(filho) == -1) ++mortos;
        SCOPED_TRACE("kill " + std::to_string(vez) + " after " + std::to_string(espera.count()) + " us");

        // A kill between two renames leaves a mix, with the publication list that the next run's sweep
        // finishes first. A list is always the killed run's own: one left by an earlier kill (even without a
        // mix, by a kill before the first rename) was finished here already.
        std::vector<std::string> depois = Conteudos(pasta);
        bool lista = false;
        for (const auto& entrada : std::filesystem::directory_iterator(pasta / "saida"))
            lista = lista || entrada.path().extension() == ".lst";
        EXPECT_TRUE(lista || depois == trinta || depois == dez) << "a mix of two sets without a publication list";
        if (lista) {
            RemoverTemporariosAbandonados(pasta / "saida", kPrefixoArquivos);
            depois = Conteudos(pasta);
            EXPECT_TRUE(depois == (periodoTrinta ? trinta : dez)) << "the finished publication is not the killed run's set";
        }
        EXPECT_TRUE(depois == trinta || depois == dez) << "a mix of two sets, or a damaged file";
        EXPECT_EQ(PastaTemporaria::Ler(pasta / "ConfigQuelta.ini"), ini);
    }
    // The next run sweeps what the killed ones left and writes its set.
    ASSERT_EQ(Esperar(Iniciar(pasta.Caminho().string(), true)), 0);
    EXPECT_EQ(Conteudos(pasta), trinta);
    for (const auto& entrada : std::filesystem::directory_iterator(pasta / "saida"))
        EXPECT_EQ(entrada.path().extension(), ".txt") << entrada.path();

    // The history of all these runs reads whole: every run that was not killed left its record, and a killed
    // one left its record without an end (unless the kill came between its end and its exit, or before it
    // opened its record: the moments depend on the machine's load).
    const std::vector<TExecucaoHistorico> historico = THistoricoExecucoes(pasta.Caminho()).Ultimas(100);
    ASSERT_GE(historico.size(), 3u + 20u - static_cast<unsigned>(mortos));
    ASSERT_LE(historico.size(), 23u);
    EXPECT_EQ(historico.front().Resultado, TExecucaoHistorico::TResultado::Sucesso);
    int semFim = 0;
    for (const TExecucaoHistorico& execucao : historico) {
        if (execucao.Resultado == TExecucaoHistorico::TResultado::EmAndamento)
            ++semFim;
        else
            EXPECT_EQ(execucao.Resultado, TExecucaoHistorico::TResultado::Sucesso) << execucao.Id;
    }
    EXPECT_LE(semFim, mortos);
    if (mortos >= 5) EXPECT_GT(semFim, 0) << mortos << " runs killed";
}

}  // namespace
