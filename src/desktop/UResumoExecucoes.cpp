/*
 * Builds the texts the window shows about export runs. ResumoGeracao turns a manual run's files
 * into one message whose lines are separated by CR. LinhaHistorico turns one recorded run into the
 * columns and detail lines of the history list. Both describe a file through Gerado and SemDados,
 * with captions from Rotulo, so a file reads the same in the message and in the history.
 */
#include "desktop/UResumoExecucoes.h"

#include <filesystem>

#include "engine/LinhaArquivo.h"
#include "engine/UTiposArquivo.h"
#include "platform/Numeros.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

// The kind's caption ("Cadastro de Produtos"), found by its file prefix or its name; the key itself when no
// kind has it.
std::string Rotulo(const std::string& prefixo, const std::string& nome) {
    // The prefix is tried first. ResumoGeracao passes only a prefix and LinhaHistorico only a
    // name, so each caller relies on one of the two lookups.
    if (const TTipoArquivo* tipo = TipoArquivoPorPrefixo(prefixo)) return tipo->Rotulo;
    if (const TTipoArquivo* tipo = TipoArquivoPorNome(nome)) return tipo->Rotulo;
    return prefixo.empty() ? nome : prefixo;
}

std::string NomeArquivo(const std::string& caminho) {
    // Only the file's name is shown; its folder is dropped.
    return TextoDeCaminho(CaminhoDeTexto(caminho).filename());
}

std::string Gerado(const std::string& rotulo, const std::string& arquivo, int linhas, int ajustados) {
    return rotulo + ": " + NomeArquivo(arquivo) + " (" + TextoLinhasDoArquivo(linhas, ajustados) + ")";
}

std::string SemDados(const std::string& rotulo, const std::string& arquivo, bool anteriorRemovido) {
    if (anteriorRemovido) return rotulo + ": " + NomeArquivo(arquivo) + " (" + kTextoAnteriorRemovido + ")";
    // Without a removed earlier file, no name is shown, since no file was written.
    return rotulo + ": sem dados no período";
}

// An error message on one line (the messages break lines with CR).
std::string UmaLinha(const std::string& texto) {
    // CRLF is replaced first so that the pair becomes one blank instead of two: "a\r\nb" gives "a
    // b".
    return Trim(
        StringReplaceAll(StringReplaceAll(StringReplaceAll(texto, "\r\n", " "), "\r", " "), "\n", " "));
}

// The program as the operator knows it, with a capital initial for the list's column.
std::string NomePrograma(const std::string& programa) {
    std::string nome = DescricaoDoPrograma(programa);
    // Only a first character in a..z is raised; anything else, such as an accented letter, is left
    // as it is.
    if (!nome.empty() && nome[0] >= 'a' && nome[0] <= 'z') nome[0] = static_cast<char>(nome[0] - 'a' + 'A');
    return nome;
}

}  // namespace

TResumoGeracao ResumoGeracao(const std::vector<TArquivoExportado>& arquivos) {
    TResumoGeracao resumo;
    std::string linhas, removidos;
    for (const TArquivoExportado& arquivo : arquivos) {
        const std::string rotulo = Rotulo(arquivo.Prefixo, "");
        // Becomes true once any file was generated; it picks which of the two headings the message
        // gets.
        resumo.gerouArquivo = resumo.gerouArquivo || arquivo.Gerado;
        const std::string linha =
            arquivo.Gerado ? Gerado(rotulo, arquivo.Arquivo, arquivo.LinhasDetalhe, arquivo.ValoresAjustados)
                           : SemDados(rotulo, arquivo.Arquivo, arquivo.AnteriorRemovido);
        // Every line starts with a CR, so together with the heading's own CR a blank line
        // separates the heading from the list.
        linhas += "\r" + linha;
        // Files whose earlier version was removed are also collected apart; when nothing was
        // generated, only they follow the heading.
        if (arquivo.AnteriorRemovido) removidos += "\r" + linha;
    }
    resumo.texto = resumo.gerouArquivo
                       ? "Arquivos gerados com sucesso.\r" + linhas
                       : "Nenhum arquivo gerado: não há dados no período para os tipos marcados." +
                             (removidos.empty() ? "" : "\r" + removidos);
    return resumo;
}

TLinhaHistorico LinhaHistorico(const TExecucaoHistorico& execucao) {
    using TResultado = TExecucaoHistorico::TResultado;
    using TSituacao = TArquivoHistorico::TSituacao;
    TLinhaHistorico linha;
    linha.inicio = FormatDateTime("dd/mm/yyyy hh:nn", execucao.Inicio);
    linha.programa = NomePrograma(execucao.Programa);
    const std::string ini = DateToStr(execucao.PeriodoInicio), fim = DateToStr(execucao.PeriodoFim);
    // A single-day period shows one date; otherwise the start and end dates are joined by " a ".
    linha.periodo = ini == fim ? ini : ini + " a " + fim;
    switch (execucao.Resultado) {
        case TResultado::Sucesso:
            linha.resultado = "Sucesso";
            break;
        case TResultado::Falha:
            linha.resultado = "Falha: " + UmaLinha(execucao.Erro);
            break;
        case TResultado::Cancelada:
            linha.resultado = "Cancelada";
            break;
        case TResultado::EmAndamento:
            // A run recorded as started but without an end shows this text, since it may still be
            // running or may have stopped.
            linha.resultado = "Em andamento ou não terminou";
            break;
    }
    for (const TArquivoHistorico& arquivo : execucao.Arquivos) {
        const std::string rotulo = Rotulo("", arquivo.Tipo);
        switch (arquivo.Situacao) {
            case TSituacao::Gerado:
                linha.detalhes.push_back(Gerado(rotulo, arquivo.Arquivo, arquivo.Linhas, arquivo.Ajustados));
                break;
            case TSituacao::SemDados:
                linha.detalhes.push_back(SemDados(rotulo, arquivo.Arquivo, arquivo.AnteriorRemovido));
                break;
            case TSituacao::Erro:
                // The file's own error text, flattened to one line.
                linha.detalhes.push_back(rotulo + ": erro: " + UmaLinha(arquivo.Erro));
                break;
        }
    }
    return linha;
}
