/*
 * Turns the program's argument list into a TOpcoes and refuses bad input by throwing EConvertError
 * through Recusar. LerOpcoes walks the arguments once: it splits "--name=value", checks the name
 * against the known set and against repeats, and takes the value inline or from the next argument.
 * The values of --semente and --hoje go to their own parsers. A help flag relaxes only the final
 * checks: unknown or repeated options still raise, but --banco and --escala are no longer
 * required.
 */
#include "Opcoes.h"

#include <cctype>
#include <set>

#include "platform/Excecoes.h"

// The option names listed here are the ones the conhecidas set in LerOpcoes accepts.
const char* const kUsoGeradorBancoDemo =
    "Uso: GeradorBancoDemo --banco ARQUIVO --escala pequena|grande [--semente N] [--hoje dd/mm/aaaa]\n"
    "                      [--pasta-config PASTA]\n"
    "\n"
    "Cria um banco de dados do ERP (Firebird, dialeto 1, WIN1252) e o preenche com dados gerados.\n"
    "\n"
    "  --banco ARQUIVO       arquivo do banco a criar; um arquivo que já existe não é substituído\n"
    "  --escala pequena      demonstração: 3 filiais, 200 produtos, 300 clientes, cerca de 5.000 itens de\n"
    "                        pedido e 10.000 movimentos de estoque (poucos segundos)\n"
    "  --escala grande       medição de desempenho: 20 filiais, 50.000 produtos, 30.000 clientes, cerca de\n"
    "                        2.000.000 itens de pedido e 5.000.000 movimentos de estoque (alguns minutos)\n"
    "  --semente N           semente dos dados gerados (0 a 4294967295; padrão 1): a mesma semente, a mesma\n"
    "                        escala e o mesmo dia dão sempre os mesmos dados\n"
    "  --hoje dd/mm/aaaa     dia tomado como hoje (padrão: a data do sistema); pedidos, notas e movimentos\n"
    "                        cobrem os dois anos até esse dia\n"
    "  --pasta-config PASTA  grava na pasta o ConfigQuelta.ini e o Caminho.Dir que apontam os programas de\n"
    "                        exportação para o banco criado, e a subpasta saida para os arquivos gerados\n"
    "  --ajuda               mostra este texto\n"
    "\n"
    "Códigos de saída: 0 banco criado; 1 linha de comando inválida; 2 o arquivo do banco já existe;\n"
    "3 falha ao criar o banco ou os arquivos de configuração.\n";

namespace {

[[noreturn]] void Recusar(const std::string& mensagem) { throw EConvertError(mensagem); }

bool SoDigitos(const std::string& texto) {
    // An empty text counts as not numeric, so "" is never taken as zero.
    if (texto.empty()) return false;
    for (const char c : texto)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

uint32_t LerSemente(const std::string& texto) {
    // The length test comes before stoull, so a long digit run is refused instead of overflowing
    // the conversion. "00000000001" is refused by its 11 digits even though it means 1.
    // "4294967296" has 10 digits, passes the length test and is refused by the value test.
    if (!SoDigitos(texto) || texto.size() > 10 || std::stoull(texto) > 4294967295ull)
        Recusar("Semente inválida: '" + texto + "' (use um número de 0 a 4294967295).");
    return static_cast<uint32_t>(std::stoull(texto));
}

TDateTime LerHoje(const std::string& texto) {
    // Splits on every '/', so "a/b/c/d" gives four parts and "a//b" gives an empty middle part,
    // and both fail the shape test.
    const auto partes = [&] {
        std::vector<std::string> p(1);
        for (const char c : texto) {
            if (c == '/')
                p.emplace_back();
            else
                p.back() += c;
        }
        return p;
    }();
    TDateTime data;
    // Day and month take one or two digits and the year exactly four. A two-digit year is refused
    // here before TryStrToDate sees the text.
    const bool forma = partes.size() == 3 && SoDigitos(partes[0]) && partes[0].size() <= 2 &&
                       SoDigitos(partes[1]) && partes[1].size() <= 2 && SoDigitos(partes[2]) &&
                       partes[2].size() == 4;
    if (!forma || !TryStrToDate(texto, data))
        Recusar("Data inválida em --hoje: '" + texto + "' (use dd/mm/aaaa).");
    return DateOf(data);
}

}  // namespace

TOpcoes LerOpcoes(const std::vector<std::string>& argumentos) {
    TOpcoes opcoes;
    std::set<std::string> vistas;
    bool temEscala = false;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        std::string nome = argumentos[i];
        std::optional<std::string> valor;
        // Only arguments that begin with "--" are split at their first '='. The text after the '='
        // may itself hold more '=' signs.
        if (const auto igual = nome.find('='); nome.rfind("--", 0) == 0 && igual != std::string::npos) {
            valor = nome.substr(igual + 1);
            nome.erase(igual);
        }
        // Help flags skip the repeat check, so they may appear any number of times.
        if (nome == "--ajuda" || nome == "-h" || nome == "--help") {
            opcoes.ajuda = true;
            continue;
        }
        static const std::set<std::string> conhecidas = {"--banco", "--escala", "--semente", "--hoje",
                                                         "--pasta-config"};
        if (!conhecidas.count(nome)) Recusar("Opção desconhecida: '" + argumentos[i] + "'.");
        if (!vistas.insert(nome).second) Recusar("Opção repetida: " + nome + ".");
        if (!valor) {
            // The next argument is taken as the value whatever it looks like, so "--banco
            // --escala" stores "--escala" as the file name.
            if (i + 1 >= argumentos.size()) Recusar("Falta o valor de " + nome + ".");
            valor = argumentos[++i];
        }
        // Catches "--banco=" as well as an empty next argument.
        if (valor->empty()) Recusar("Valor vazio em " + nome + ".");

        if (nome == "--banco") {
            opcoes.banco = *valor;
        } else if (nome == "--escala") {
            const auto escala = EscalaPorNome(*valor);
            if (!escala) Recusar("Escala desconhecida: '" + *valor + "' (use pequena ou grande).");
            opcoes.escala = *escala;
            temEscala = true;
        } else if (nome == "--semente") {
            opcoes.semente = LerSemente(*valor);
        } else if (nome == "--hoje") {
            opcoes.hoje = LerHoje(*valor);
        } else {
            // Only --pasta-config reaches this branch, since unknown names were refused above.
            opcoes.pastaConfig = *valor;
        }
    }
    // Reached only after every argument has been checked, so an unknown option anywhere still
    // raises even with --ajuda.
    if (opcoes.ajuda) return opcoes;
    if (opcoes.banco.empty()) Recusar("Falta a opção --banco.");
    if (!temEscala) Recusar("Falta a opção --escala.");
    return opcoes;
}
