/*
 * Validates each file given to --validar, one at a time. Each file's faults and summary line go to
 * `saida`, and a file that cannot be read goes to `erros`. The overall exit code is success only
 * if every file passed.
 */
#include "cli/ComandoValidar.h"

#include "cli/ExecucaoCli.h"
#include "engine/ValidadorArquivo.h"
#include "platform/Excecoes.h"
#include "platform/Numeros.h"

namespace {

std::string Quantas(std::size_t n, const char* singular, const char* plural) {
    // Only exactly 1 takes the singular; 0 takes the plural ("0 falhas").
    return std::to_string(n) + " " + (n == 1 ? singular : plural);
}

// Prints the faults of one file and its summary line; true when it passed.
bool Relatar(const std::string& arquivo, const TResultadoValidacao& resultado, std::ostream& saida) {
    for (const TFalhaArquivo& falha : resultado.Falhas) {
        saida << arquivo;
        if (falha.Linha > 0) saida << ":" << falha.Linha;
        saida << ": " << falha.Campo << ": " << falha.Descricao << "\n";
    }
    const std::string detalhe = Quantas(resultado.LinhasDetalhe, "linha de detalhe", "linhas de detalhe");
    if (resultado.Valido()) {
        saida << arquivo << ": OK (" << detalhe << ")\n";
        return true;
    }
    // The count covers the faults shown plus the ones left out, so the total stays right when the
    // list is cut short.
    const std::size_t total = resultado.Falhas.size() + resultado.FalhasOmitidas;
    saida << arquivo << ": " << Quantas(total, "falha", "falhas");
    if (resultado.FalhasOmitidas > 0) saida << ", " << resultado.FalhasOmitidas << " não mostradas";
    saida << " (" << detalhe << ")\n";
    return false;
}

}  // namespace

int ExecutarValidacao(const std::vector<std::string>& arquivos, std::ostream& saida, std::ostream& erros) {
    bool todos = true;
    for (const std::string& arquivo : arquivos) {
        try {
            todos =
                Relatar(arquivo, ValidarArquivoEmDisco(arquivo, FormatoAtual().separadorDecimal), saida) &&
                todos;
        } catch (const Exception& erro) {
            // An unreadable file counts as a failure, and the loop goes on to the next file.
            erros << erro.Message() << "\n";
            todos = false;
        }
    }
    return todos ? kSaidaSucesso : kSaidaFalha;
}
