// The options of the command-line generator: parsing argv into TOpcoesCli and the usage text.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/Excecoes.h"

struct TOpcoesCli {
    bool Ajuda = false;
    std::string Pasta;                  // "" = the executable's folder
    std::optional<std::string> Inicio;  // as typed; missing = today
    std::optional<std::string> Fim;
    std::optional<std::string> Data;  // the day that names the files; missing = today
    bool Automatico = false;
    bool TestarConexao = false;  // --testar-conexao: tests the database connection instead of generating
    // --historico [N]: show the last N runs of the history (20 when N is not given) instead of running.
    std::optional<int> Historico;
    // --simular: run the export in its snapshot and tell what it would write, writing nothing.
    bool Simular = false;
    // The names (TTipoArquivo::Nome) of the kinds to generate: all six unless --arquivos names some.
    std::set<std::string> Tipos = TodosOsTipos();
    // Instead of generating: the files to check against their layouts (--validar), or the two files to compare
    // (--comparar).
    std::vector<std::string> Validar;
    std::vector<std::string> Comparar;

    static std::set<std::string> TodosOsTipos();
};

// A command line the program cannot take: unknown option, missing value, unknown file kind, options that
// exclude each other.
class EUsoInvalido : public Exception {
public:
    using Exception::Exception;
    const char* ClassName() const noexcept override { return "EUsoInvalido"; }
};

// Options as "--nome valor" or "--nome=valor"; "--help" / "-h" sets Ajuda (the rest is still checked).
// "--validar" takes the arguments after it up to the next one that begins with "-"; "--comparar" the next two.
// Neither combines with the generation's options nor with the other.
// Raises EUsoInvalido with a message in Portuguese.
TOpcoesCli LerOpcoes(const std::vector<std::string>& argumentos);

// The usage text in Portuguese, ending with a line break.
std::string TextoUso();
