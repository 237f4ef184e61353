// GeradorBancoDemo: creates an ERP database with generated data of the chosen scale, and optionally the
// settings and connection files that point the export programs at it. Exit codes in kUsoGeradorBancoDemo.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "Configuracao.h"
#include "GeradorBanco.h"
#include "Opcoes.h"
#include "platform/Excecoes.h"
#include "platform/Relogio.h"

namespace {

// Exit codes. kLinhaDeComando means the options could not be read; kBancoExiste means the database
// path exists or could not be checked; kFalha covers failures with the folder, the generation or
// the configuration files.
enum CodigoSaida { kSucesso = 0, kLinhaDeComando = 1, kBancoExiste = 2, kFalha = 3 };

// The rate guards against zero seconds, so a run too fast to measure prints 0. For example, 120000
// rows in 4.0 s prints 30000 rows per second.
void ImprimirResumo(const TOpcoes& opcoes, const TResultadoGeracao& resultado, double segundos) {
    std::printf("\n%-16s %12s\n", "Tabela", "Linhas");
    for (const auto& c : resultado.contagens)
        std::printf("%-16s %12lld\n", c.tabela.c_str(), static_cast<long long>(c.linhas));
    std::printf("%-16s %12lld\n", "Total", static_cast<long long>(resultado.totalLinhas));
    std::printf("\nBanco %s criado na escala %s em %.1f s (%.0f linhas por segundo).\n", opcoes.banco.c_str(),
                opcoes.escala.nome.c_str(), segundos, segundos > 0 ? resultado.totalLinhas / segundos : 0.0);
}

int Executar(const TOpcoes& opcoes) {
    namespace fs = std::filesystem;
    std::error_code erro;
    // If existence cannot be determined, `erro` is set and the path is treated as taken, so an
    // unreadable path is never overwritten.
    if (fs::exists(opcoes.banco, erro) || erro) {
        std::cerr << "O arquivo do banco já existe e não será substituído: " << opcoes.banco << "\n";
        return kBancoExiste;
    }
    if (opcoes.pastaConfig) {  // before the long part, so that a folder that cannot be made stops it at once
        fs::create_directories(*opcoes.pastaConfig, erro);
        if (erro) {
            std::cerr << "Não foi possível criar a pasta " << *opcoes.pastaConfig << ": " << erro.message()
                      << "\n";
            return kFalha;
        }
    }

    // The same date feeds both the generated data and the configuration files, so a fixed `hoje`
    // option makes runs with the same seed comparable.
    const TDateTime hoje = opcoes.hoje ? *opcoes.hoje : DateOf(Date());
    std::cout << "Criando " << opcoes.banco << " (escala " << opcoes.escala.nome << ", semente "
              << opcoes.semente << ", hoje " << DateToStr(hoje) << ")" << std::endl;
    const auto inicio = std::chrono::steady_clock::now();
    TResultadoGeracao resultado;
    try {
        // Progress goes to std::cout. Any std::exception aborts with kFalha before the summary is
        // printed.
        resultado = GerarBanco({opcoes.banco, opcoes.escala, opcoes.semente, hoje}, std::cout);
    } catch (const std::exception& e) {
        std::cerr << "\nFalha ao gerar o banco: " << e.what() << "\n";
        return kFalha;
    }
    // steady_clock times only the generation step, and wall-clock changes do not affect it.
    const double segundos = std::chrono::duration<double>(std::chrono::steady_clock::now() - inicio).count();
    ImprimirResumo(opcoes, resultado, segundos);

    // This runs only after a successful generation. A failure here leaves the new database on disk
    // but still returns kFalha.
    if (opcoes.pastaConfig) {
        try {
            EscreverConfiguracao(*opcoes.pastaConfig, opcoes.banco, resultado.configuracao, hoje);
        } catch (const std::exception& e) {
            std::cerr << "O banco foi criado, mas os arquivos de configuração não: " << e.what() << "\n";
            return kFalha;
        }
        std::cout << "ConfigQuelta.ini e Caminho.Dir gravados em " << *opcoes.pastaConfig << "\n";
    }
    return kSucesso;
}

}  // namespace

int main(int argc, char** argv) {
    TOpcoes opcoes;
    try {
        // argv[0] is skipped. Only platform Exception is treated as a usage error.
        opcoes = LerOpcoes(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const Exception& e) {
        std::cerr << e.Message() << "\n\n" << kUsoGeradorBancoDemo;
        return kLinhaDeComando;
    }
    // Help returns before anything touches the disk.
    if (opcoes.ajuda) {
        std::cout << kUsoGeradorBancoDemo;
        return kSucesso;
    }
    return Executar(opcoes);
}
