// Fuzzes the command line's option parsing (LerOpcoes). The input is the argument list with a 0 byte after
// each argument but the last (an empty input is no argument at all).
//
// LerOpcoes either returns options or raises EUsoInvalido with a message; nothing else escapes. Options it
// returns name at least one known file kind and never --automatico together with a period, nor --validar or
// --comparar with anything else, nor --testar-conexao with anything but --pasta (and --help); written back
// as a command line, in either spelling ("--nome=valor" or "--nome" "valor"), they read back as the same
// options.
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "ApoioFuzz.h"
#include "cli/OpcoesCli.h"

namespace {

using fuzz::Confirmar;

std::vector<std::string> Argumentos(std::string_view entrada) {
    std::vector<std::string> argumentos;
    if (entrada.empty()) return argumentos;
    for (size_t inicio = 0;;) {
        const size_t zero = entrada.find('\0', inicio);
        argumentos.emplace_back(entrada.substr(inicio, zero - inicio));
        if (zero == std::string_view::npos) return argumentos;
        inicio = zero + 1;
    }
}

std::string Juntos(const std::vector<std::string>& argumentos) {
    std::string texto;
    for (const std::string& argumento : argumentos) texto += argumento + '\0';
    return texto;
}

std::optional<TOpcoesCli> Ler(const std::vector<std::string>& argumentos) {
    try {
        return LerOpcoes(argumentos);
    } catch (const EUsoInvalido& erro) {
        Confirmar(!erro.Message().empty(), "a refusal says why", Juntos(argumentos));
        return std::nullopt;
    } catch (...) {
        Confirmar(false, "LerOpcoes raises only EUsoInvalido", Juntos(argumentos));
        throw;
    }
}

// The options as a command line, each value joined to its option by "=" or as the next argument.
std::vector<std::string> Escrever(const TOpcoesCli& opcoes, bool juntos) {
    std::vector<std::string> argumentos;
    const auto opcao = [&](const std::string& nome, const std::string& valor) {
        if (juntos) {
            argumentos.push_back(nome + "=" + valor);
        } else {
            argumentos.push_back(nome);
            argumentos.push_back(valor);
        }
    };
    if (opcoes.Ajuda) argumentos.emplace_back("--help");
    if (!opcoes.Validar.empty()) {
        // The files after the first never begin with "-" (one that does ends the list); the first may, when it
        // was joined to the option.
        const std::string& primeiro = opcoes.Validar[0];
        if (juntos || primeiro.starts_with("-"))
            argumentos.push_back("--validar=" + primeiro);
        else
            argumentos.insert(argumentos.end(), {"--validar", primeiro});
        argumentos.insert(argumentos.end(), opcoes.Validar.begin() + 1, opcoes.Validar.end());
        return argumentos;
    }
    if (!opcoes.Comparar.empty()) {
        argumentos.push_back("--comparar");
        argumentos.insert(argumentos.end(), opcoes.Comparar.begin(), opcoes.Comparar.end());
        return argumentos;
    }
    if (opcoes.Automatico) argumentos.emplace_back("--automatico");
    if (opcoes.TestarConexao) argumentos.emplace_back("--testar-conexao");
    if (opcoes.Simular) argumentos.emplace_back("--simular");
    if (opcoes.Historico) opcao("--historico", std::to_string(*opcoes.Historico));
    if (!opcoes.Pasta.empty()) opcao("--pasta", opcoes.Pasta);
    if (opcoes.Inicio) opcao("--inicio", *opcoes.Inicio);
    if (opcoes.Fim) opcao("--fim", *opcoes.Fim);
    if (opcoes.Data) opcao("--data", *opcoes.Data);
    // All six kinds are the default, and --historico and --testar-conexao take no --arquivos at all.
    if (opcoes.Tipos != TOpcoesCli::TodosOsTipos()) {
        std::string tipos;
        for (const std::string& tipo : opcoes.Tipos) tipos += (tipos.empty() ? "" : ",") + tipo;
        opcao("--arquivos", tipos);
    }
    return argumentos;
}

bool Iguais(const TOpcoesCli& a, const TOpcoesCli& b) {
    return a.Ajuda == b.Ajuda && a.Pasta == b.Pasta && a.Inicio == b.Inicio && a.Fim == b.Fim &&
           a.Data == b.Data && a.Automatico == b.Automatico && a.Tipos == b.Tipos && a.Validar == b.Validar &&
           a.Comparar == b.Comparar && a.TestarConexao == b.TestarConexao &&
           a.Historico == b.Historico && a.Simular == b.Simular;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dados, size_t tamanho) {
    const std::string_view entrada(reinterpret_cast<const char*>(dados), tamanho);
    const std::optional<TOpcoesCli> opcoes = Ler(Argumentos(entrada));
    if (!opcoes) return 0;

    const std::set<std::string> todos = TOpcoesCli::TodosOsTipos();
    Confirmar(!opcoes->Tipos.empty(), "at least one file kind", entrada);
    for (const std::string& tipo : opcoes->Tipos) Confirmar(todos.contains(tipo), "a known file kind", tipo);
    Confirmar(!(opcoes->Automatico && (opcoes->Inicio || opcoes->Fim)), "--automatico takes no period",
              entrada);
    Confirmar(opcoes->Comparar.empty() || opcoes->Comparar.size() == 2, "--comparar takes two files", entrada);
    Confirmar((opcoes->Validar.empty() && opcoes->Comparar.empty()) ||
                  (opcoes->Validar.empty() != opcoes->Comparar.empty() && opcoes->Pasta.empty() &&
                   !opcoes->Inicio && !opcoes->Fim && !opcoes->Data && !opcoes->Automatico &&
                   opcoes->Tipos == todos),
              "--validar and --comparar stand alone", entrada);
    Confirmar(!opcoes->TestarConexao ||
                  (!opcoes->Inicio && !opcoes->Fim && !opcoes->Data && !opcoes->Automatico && opcoes->Tipos == todos),
              "--testar-conexao goes only with --pasta", entrada);

    for (const bool juntos : {true, false}) {
        const std::vector<std::string> escrita = Escrever(*opcoes, juntos);
        const std::optional<TOpcoesCli> relidas = Ler(escrita);
        Confirmar(relidas && Iguais(*relidas, *opcoes), "the options read back", Juntos(escrita));
    }
    return 0;
}
