#include "cli/OpcoesCli.h"

#include "engine/UTiposArquivo.h"
#include "platform/Texto.h"

namespace {

void SelecionarArquivos(TOpcoesCli& opcoes, const std::string& lista) {
    // Clearing first makes a repeated --arquivos replace the earlier choice rather than add to it;
    // a name repeated within one list collapses in the set.
    opcoes.Tipos.clear();
    const std::vector<std::string> tipos = Dividir(lista, ',');
    if (tipos.empty()) throw EUsoInvalido("Informe ao menos um tipo de arquivo em --arquivos.");
    for (const std::string& item : tipos) {
        const TTipoArquivo* tipo = TipoArquivoPorNome(item);
        if (tipo == nullptr) throw EUsoInvalido("Tipo de arquivo desconhecido: '" + item + "'.");
        opcoes.Tipos.insert(tipo->Nome);
    }
}

bool SoDigitos(const std::string& texto) {
    // Empty text is not a number, and signs or spaces fail too: "12" passes, while "+12", "1 2"
    // and "" do not.
    return !texto.empty() && texto.find_first_not_of("0123456789") == std::string::npos;
}

// A count of runs for --historico: 1 to 100000.
int QuantidadeHistorico(const std::string& texto) {
    // The six-digit limit keeps std::stoi from overflowing; longer or non-digit text becomes 0 and
    // fails the range check. E.g. "000050" gives 50, "1000000" (seven digits) gives 0 and raises,
    // and "100001" raises on the upper bound.
    const int quantidade = SoDigitos(texto) && texto.size() <= 6 ? std::stoi(texto) : 0;
    if (quantidade < 1 || quantidade > 100'000)
        throw EUsoInvalido("Quantidade inválida em --historico: '" + texto + "' (de 1 a 100000).");
    return quantidade;
}

}  // namespace

// Every kind listed by TiposArquivo, by name; it is the member initializer of Tipos, so a fresh
// TOpcoesCli selects all kinds.
std::set<std::string> TOpcoesCli::TodosOsTipos() {
    std::set<std::string> nomes;
    for (const TTipoArquivo& tipo : TiposArquivo()) nomes.insert(tipo.Nome);
    return nomes;
}

TOpcoesCli LerOpcoes(const std::vector<std::string>& argumentos) {
    TOpcoesCli opcoes;
    bool arquivos = false;  // --arquivos was given (even with all six kinds)
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        std::string nome = argumentos[i];
        std::optional<std::string> valorJunto;
        // Only arguments starting with "--" are split, and only at their first "=":
        // "--pasta=C:\x=y" gives the name "--pasta" and the value "C:\x=y", while "-h=1" stays
        // whole and ends up as an unknown option.
        if (const auto igual = nome.find('='); nome.starts_with("--") && igual != std::string::npos) {
            valorJunto = nome.substr(igual + 1);
            nome.erase(igual);
        }
        // Takes the "=" value when there is one, otherwise consumes the next argument whatever it
        // looks like, so "--pasta --simular" sets Pasta to "--simular". At the end of the list it
        // raises.
        const auto valor = [&]() -> std::string {
            if (valorJunto) return *valorJunto;
            if (i + 1 >= argumentos.size()) throw EUsoInvalido("Falta o valor da opção " + nome + ".");
            return argumentos[++i];
        };
        // For flags: an "=" value such as "--simular=1" is an error instead of being ignored.
        const auto semValor = [&]() {
            if (valorJunto) throw EUsoInvalido("A opção " + nome + " não recebe valor.");
        };

        if (nome == "--help" || nome == "-h") {
            semValor();
            opcoes.Ajuda = true;
        } else if (nome == "--validar") {
            // Files accumulate across repeated --validar. After an "=" value the loop still
            // gathers the following arguments, and a file whose name begins with "-" can only be
            // given through "=".
            if (valorJunto) opcoes.Validar.push_back(*valorJunto);
            while (i + 1 < argumentos.size() && !argumentos[i + 1].starts_with("-"))
                opcoes.Validar.push_back(argumentos[++i]);
            // Runs after the gathering, so "--validar --pasta x" fails here when no earlier
            // --validar gave files, instead of taking "--pasta" as a file.
            if (opcoes.Validar.empty()) throw EUsoInvalido("Informe ao menos um arquivo em --validar.");
        } else if (nome == "--comparar") {
            semValor();
            // Needs two arguments after the option and takes them as they are, even when they
            // begin with "-". A repeated --comparar replaces the pair.
            if (i + 2 >= argumentos.size()) throw EUsoInvalido("A opção --comparar precisa de dois arquivos.");
            opcoes.Comparar = {argumentos[i + 1], argumentos[i + 2]};
            i += 2;
        } else if (nome == "--automatico") {
            semValor();
            opcoes.Automatico = true;
        } else if (nome == "--testar-conexao") {
            semValor();
            opcoes.TestarConexao = true;
        } else if (nome == "--historico") {
            // The count is optional: taken from "=N" or from the next argument when it is a number.
            if (valorJunto)
                opcoes.Historico = QuantidadeHistorico(*valorJunto);
            else if (i + 1 < argumentos.size() && SoDigitos(argumentos[i + 1]))
                opcoes.Historico = QuantidadeHistorico(argumentos[++i]);
            else
                opcoes.Historico = 20;
        } else if (nome == "--simular") {
            semValor();
            opcoes.Simular = true;
        } else if (nome == "--pasta") {
            opcoes.Pasta = valor();
            // Refuses "--pasta=" or an empty next argument, since an empty Pasta stands for the
            // executable's folder.
            if (opcoes.Pasta.empty()) throw EUsoInvalido("A opção --pasta precisa de uma pasta.");
        } else if (nome == "--inicio") {
            // Only presence is tested later, so any value here, even an empty one, counts as a
            // generation option in the checks below.
            opcoes.Inicio = valor();
        } else if (nome == "--fim") {
            opcoes.Fim = valor();
        } else if (nome == "--data") {
            opcoes.Data = valor();
        } else if (nome == "--arquivos") {
            SelecionarArquivos(opcoes, valor());
            arquivos = true;
        } else {
            throw EUsoInvalido("Opção desconhecida: " + argumentos[i]);
        }
    }
    // The options that only a generation takes (--pasta is shared with --historico and --testar-conexao).
    const bool geracao =
        opcoes.Automatico || opcoes.Simular || opcoes.Inicio || opcoes.Fim || opcoes.Data || arquivos;
    // The checks run after every argument is read, so option order does not matter, and --help
    // does not skip them. E.g. "--validar a.txt --pasta x" and "--validar a --comparar b c" both
    // raise here.
    if ((!opcoes.Validar.empty() || !opcoes.Comparar.empty()) &&
        (geracao || !opcoes.Pasta.empty() || opcoes.TestarConexao || opcoes.Historico ||
         (!opcoes.Validar.empty() && !opcoes.Comparar.empty())))
        throw EUsoInvalido("--validar e --comparar não se combinam entre si nem com as opções da geração.");
    // Only --inicio and --fim conflict with --automatico; --data is still accepted alongside it.
    if (opcoes.Automatico && (opcoes.Inicio || opcoes.Fim))
        throw EUsoInvalido("--inicio e --fim não se aplicam ao modo --automatico.");
    // Historico is an optional, so any --historico, even without N, counts here, while
    // "--testar-conexao --pasta p" passes.
    if (opcoes.TestarConexao && (geracao || opcoes.Historico))
        throw EUsoInvalido("--testar-conexao só se combina com --pasta.");
    // Pasta is left out of geracao, so --pasta may go with --historico.
    if (opcoes.Historico && geracao)
        throw EUsoInvalido("--historico só se combina com --pasta: ele mostra o histórico e não gera arquivos.");
    return opcoes;
}

// The forms listed mirror the combinations that LerOpcoes accepts, and the option names must match
// the strings compared there.
std::string TextoUso() {
    return "Uso: GeradorArquivosQuelta_Cli [--pasta PASTA] [--inicio dd/mm/aaaa] [--fim dd/mm/aaaa]\n"
           "                                 [--data dd/mm/aaaa] [--arquivos LISTA] [--automatico]\n"
           "                                 [--simular]\n"
           "       GeradorArquivosQuelta_Cli [--pasta PASTA] --historico [N]\n"
           "       GeradorArquivosQuelta_Cli --testar-conexao [--pasta PASTA]\n"
           "       GeradorArquivosQuelta_Cli --validar ARQUIVO...\n"
           "       GeradorArquivosQuelta_Cli --comparar ARQUIVO_A ARQUIVO_B\n"
           "\n"
           "Gera os arquivos da Quelta com as configurações de ConfigQuelta.ini.\n"
           "\n"
           "  --pasta PASTA       pasta de ConfigQuelta.ini e dos arquivos de conexão do ERP\n"
           "                      (padrão: a pasta do programa)\n"
           "  --inicio DATA       data inicial do período (padrão: hoje); como na janela, o que faltar\n"
           "                      é completado: 1/12/2026, 1/2/26, 5/3 (mês e ano atuais)\n"
           "  --fim DATA          data final do período (padrão: hoje)\n"
           "  --data DATA         data que dá nome aos arquivos (padrão: hoje)\n"
           "  --arquivos LISTA    tipos separados por vírgula: produtos, filiais, estoque, vendas,\n"
           "                      clientes, notas (padrão: todos)\n"
           "  --automatico        geração automática, como a do serviço: vendas e notas dos últimos\n"
           "                      30 dias e a data gravada em ConfigQuelta.ini como última geração\n"
           "  --testar-conexao    mostra onde os dados de conexão foram procurados e encontrados e\n"
           "                      testa a conexão com o banco de dados (a senha não é mostrada)\n"
           "  --simular           faz a geração inteira sem gravar nada: mostra, por tipo, quantas\n"
           "                      linhas cada arquivo teria (nenhum arquivo, data ou histórico gravado)\n"
           "  --historico [N]     mostra as últimas N execuções (padrão: 20), de todos os programas,\n"
           "                      registradas em HistoricoQuelta.db ao lado de ConfigQuelta.ini\n"
           "  -h, --help          mostra esta ajuda\n"
           "\n"
           "  --validar ARQUIVO...\n"
           "                      confere arquivos gerados com o layout do seu tipo (nome, bytes de\n"
           "                      Windows-1252, fins de linha CR LF, cabeçalho, campos de cada linha, \"E\"\n"
           "                      final; números com o separador decimal das configurações regionais) e\n"
           "                      mostra cada falha como arquivo:linha: campo: o que está errado\n"
           "  --comparar A B      compara dois arquivos do mesmo tipo como conjuntos de linhas, sem\n"
           "                      importar a ordem, e mostra as linhas que só um deles tem\n"
           "\n"
           "Saída: 0 quando os arquivos foram gerados (--testar-conexao: a conexão foi estabelecida;\n"
           "--validar: todos conferem; --comparar: têm as mesmas linhas), 1 quando a geração falhou\n"
           "(--testar-conexao: a conexão falhou; --validar: algum tem falhas; --comparar: diferem), 2 para\n"
           "uso inválido: opção desconhecida, data inválida, pasta que não existe, arquivos de tipos\n"
           "diferentes em --comparar.\n";
}
