#include "cli/ComandoHistorico.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/LinhaArquivo.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

constexpr std::size_t kErroMaximo = 80;  // characters of an error in the table

// Characters of UTF-8 text (bytes that do not continue a character).
std::size_t Largura(const std::string& texto) {
    return static_cast<std::size_t>(
        std::count_if(texto.begin(), texto.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// The first `maximo` characters of UTF-8 text, "…" marking a cut.
std::string Encurtar(const std::string& texto, std::size_t maximo) {
    if (Largura(texto) <= maximo) return texto;
    std::size_t caracteres = 0, fim = 0;
    for (; fim < texto.size(); ++fim) {
        if ((static_cast<unsigned char>(texto[fim]) & 0xC0) != 0x80 && caracteres++ == maximo - 1) break;
    }
    return texto.substr(0, fim) + "…";
}

std::string NomeResultado(TExecucaoHistorico::TResultado resultado) {
    switch (resultado) {
        case TExecucaoHistorico::TResultado::Sucesso: return "sucesso";
        case TExecucaoHistorico::TResultado::Falha: return "falha";
        case TExecucaoHistorico::TResultado::Cancelada: return "cancelada";
        case TExecucaoHistorico::TResultado::EmAndamento: break;
    }
    return "sem fim registrado";
}

std::string Arquivos(const TExecucaoHistorico& execucao) {
    std::string texto;
    for (const TArquivoHistorico& arquivo : execucao.Arquivos) {
        if (!texto.empty()) texto += ", ";
        texto += arquivo.Tipo + " ";
        switch (arquivo.Situacao) {
            case TArquivoHistorico::TSituacao::Gerado:
                texto += std::to_string(arquivo.Linhas);
                if (arquivo.Ajustados != 0) texto += " (" + TextoValoresAjustados(arquivo.Ajustados) + ")";
                break;
            case TArquivoHistorico::TSituacao::SemDados:
                texto += arquivo.AnteriorRemovido ? kTextoAnteriorRemovido : "sem dados";
                break;
            case TArquivoHistorico::TSituacao::Erro: texto += "erro"; break;
        }
    }
    return texto.empty() ? "-" : texto;
}

// The lines of a message (broken at CR LF, CR or LF), trimmed, without the empty ones.
std::vector<std::string> LinhasNaoVazias(const std::string& texto) {
    std::vector<std::string> linhas;
    const std::string quebras = StringReplaceAll(StringReplaceAll(texto, "\r\n", "\n"), "\r", "\n");
    for (const std::string& linha : Dividir(quebras, '\n'))
        if (!Trim(linha).empty()) linhas.push_back(Trim(linha));
    return linhas;
}

// The line of the message that says what went wrong, for a record that has no cause (written by a version that
// kept only the message). The leading lines that only say where it happened (the run's "Houve um problema ao
// gerar os arquivos ..." and a kind's "Houve um problema ao gerar o arquivo de ...") and the class names at the
// end are left out; an error made of such lines alone shows its first.
std::string ErroSemCausa(const std::string& erro) {
    const std::vector<std::string> linhas = LinhasNaoVazias(erro);
    for (const std::string& linha : linhas)
        if (!linha.starts_with("Houve um problema ao gerar ")) return Encurtar(linha, kErroMaximo);
    return Encurtar(linhas.empty() ? Trim(erro) : linhas.front(), kErroMaximo);
}

// What went wrong in a failed run: the first line of its cause.
std::string ErroCurto(const TExecucaoHistorico& execucao) {
    if (execucao.Causa.empty()) return ErroSemCausa(execucao.Erro);
    const std::vector<std::string> linhas = LinhasNaoVazias(execucao.Causa);
    return linhas.empty() ? "" : Encurtar(linhas.front(), kErroMaximo);
}

std::string Periodo(const TExecucaoHistorico& execucao) {
    return DateToStr(execucao.PeriodoInicio) + " a " + DateToStr(execucao.PeriodoFim);
}

}  // namespace

std::string TabelaHistorico(const std::vector<TExecucaoHistorico>& execucoes) {
    std::vector<std::vector<std::string>> linhas{
        {"Nº", "Início", "Programa", "Modo", "Período", "Dia dos arquivos", "Resultado", "Arquivos (linhas)", "Erro"}};
    for (const TExecucaoHistorico& execucao : execucoes)
        linhas.push_back({std::to_string(execucao.Id), FormatDateTime("dd/mm/yyyy hh:nn:ss", execucao.Inicio),
                          DescricaoDoPrograma(execucao.Programa), execucao.Manual ? "manual" : "automático",
                          Periodo(execucao), execucao.DataArquivos, NomeResultado(execucao.Resultado),
                          Arquivos(execucao), execucao.Erro.empty() ? "" : ErroCurto(execucao)});
    const std::size_t colunas = linhas.front().size();
    std::vector<std::size_t> larguras(colunas, 0);
    for (const auto& linha : linhas)
        for (std::size_t c = 0; c < colunas; ++c) larguras[c] = std::max(larguras[c], Largura(linha[c]));
    std::string tabela;
    for (const auto& linha : linhas) {
        std::string texto;
        for (std::size_t c = 0; c < colunas; ++c) {
            texto += linha[c];
            if (c + 1 < colunas) texto += std::string(larguras[c] - Largura(linha[c]) + 2, ' ');
        }
        while (!texto.empty() && texto.back() == ' ') texto.pop_back();
        tabela += texto + "\n";
    }
    return tabela;
}

int MostrarHistorico(const std::string& pasta, int quantidade, std::ostream& saida, std::ostream& erros) {
    const std::filesystem::path pastaHistorico = TFuncoesQuelta::PastaDaConfiguracao(pasta);
    const std::filesystem::path arquivo = pastaHistorico / THistoricoExecucoes::kNomeArquivo;
    try {
        const std::vector<TExecucaoHistorico> execucoes = THistoricoExecucoes::LerUltimas(pastaHistorico, quantidade);
        if (execucoes.empty()) {
            saida << "Nenhuma execução registrada ainda (" << TextoDeCaminho(arquivo) << ").\n";
            return 0;
        }
        saida << TabelaHistorico(execucoes);
        return 0;
    } catch (const std::exception& erro) {
        erros << erro.what() << "\n";
        return 1;
    }
}
