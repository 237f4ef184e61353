#include "cli/OpcoesCli.h"

#include "engine/UTiposArquivo.h"
#include "platform/Texto.h"

namespace {

void SelecionarArquivos(TOpcoesCli& opcoes, const std::string& lista) {
    opcoes.Tipos.clear();
    const std::vector<std::string> tipos = Dividir(lista, ',');
    if (tipos.empty()) throw EUsoInvalido("Informe ao menos um tipo de arquivo em --arquivos.");
    for (const std::string& item : tipos) {
        const TTipoArquivo* tipo = TipoArquivoPorNome(item);
        if (tipo == nullptr) throw EUsoInvalido("Tipo de arquivo desconhecido: '" + item + "'.");
        opcoes.Tipos.insert(tipo->Nome);
    }
}

}  // namespace

std::set<std::string> TOpcoesCli::TodosOsTipos() {
    std::set<std::string> nomes;
    for (const TTipoArquivo& tipo : TiposArquivo()) nomes.insert(tipo.Nome);
    return nomes;
}

TOpcoesCli LerOpcoes(const std::vector<std::string>& argumentos) {
    TOpcoesCli opcoes;
    for (std::size_t i = 0; i < argumentos.size(); ++i) {
        std::string nome = argumentos[i];
        std::optional<std::string> valorJunto;
        if (const auto igual = nome.find('='); nome.starts_with("--") && igual != std::string::npos) {
            valorJunto = nome.substr(igual + 1);
            nome.erase(igual);
        }
        const auto valor = [&]() -> std::string {
            if (valorJunto) return *valorJunto;
            if (i + 1 >= argumentos.size()) throw EUsoInvalido("Falta o valor da opção " + nome + ".");
            return argumentos[++i];
        };
        const auto semValor = [&]() {
            if (valorJunto) throw EUsoInvalido("A opção " + nome + " não recebe valor.");
        };

        if (nome == "--help" || nome == "-h") {
            semValor();
            opcoes.Ajuda = true;
        } else if (nome == "--automatico") {
            semValor();
            opcoes.Automatico = true;
        } else if (nome == "--testar-conexao") {
            semValor();
            opcoes.TestarConexao = true;
        } else if (nome == "--pasta") {
            opcoes.Pasta = valor();
            if (opcoes.Pasta.empty()) throw EUsoInvalido("A opção --pasta precisa de uma pasta.");
        } else if (nome == "--inicio") {
            opcoes.Inicio = valor();
        } else if (nome == "--fim") {
            opcoes.Fim = valor();
        } else if (nome == "--data") {
            opcoes.Data = valor();
        } else if (nome == "--arquivos") {
            SelecionarArquivos(opcoes, valor());
        } else {
            throw EUsoInvalido("Opção desconhecida: " + argumentos[i]);
        }
    }
    if (opcoes.Automatico && (opcoes.Inicio || opcoes.Fim))
        throw EUsoInvalido("--inicio e --fim não se aplicam ao modo --automatico.");
    if (opcoes.TestarConexao && (opcoes.Inicio || opcoes.Fim || opcoes.Data || opcoes.Automatico ||
                                 opcoes.Tipos != TOpcoesCli::TodosOsTipos()))
        throw EUsoInvalido("--testar-conexao só se combina com --pasta.");
    return opcoes;
}

std::string TextoUso() {
    return "Uso: GeradorArquivosQuelta_Cli [--pasta PASTA] [--inicio dd/mm/aaaa] [--fim dd/mm/aaaa]\n"
           "                                 [--data dd/mm/aaaa] [--arquivos LISTA] [--automatico]\n"
           "       GeradorArquivosQuelta_Cli --testar-conexao [--pasta PASTA]\n"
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
           "  -h, --help          mostra esta ajuda\n"
           "\n"
           "Saída: 0 quando os arquivos foram gerados (ou a conexão foi estabelecida), 1 quando a geração\n"
           "(ou a conexão) falhou, 2 para uso inválido: opção desconhecida, data inválida ou pasta que\n"
           "não existe.\n";
}
