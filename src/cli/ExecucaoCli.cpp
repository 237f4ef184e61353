/*
 * Runs the command-line program. ExecutarLinhaDeComando parses the options and sends them to
 * validation, comparison, the connection test, the history, or a generation run. ExecutarGeracao
 * first reads the period and the day that names the files the way the window's date fields would.
 * It then reads the folder's settings and copies the chosen kinds into them. It runs one export in
 * a context of its own, tied to the caller's cancellation, and reports each kind. Any history
 * warning is printed last.
 */
#include "cli/ExecucaoCli.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

#include "cli/ComandoComparar.h"
#include "cli/ComandoValidar.h"
#include "cli/DataDigitada.h"
#include "cli/ComandoHistorico.h"
#include "cli/ComandoSimulacao.h"
#include "cli/ProgressoTerminal.h"
#include "cli/TesteConexaoCli.h"
#include "common/UConexao.h"
#include "common/funcoes.h"
#include "engine/LinhaArquivo.h"
#include "engine/UFuncoesQuelta.h"
#include "engine/UTiposArquivo.h"
#include "platform/Relogio.h"
#include "platform/Texto.h"
#include "platform/TextoSistema.h"

namespace {

// A date field of the window, standing for a typed option.
class CampoData : public ICampoData {
public:
    // The field always reports itself enabled and keeps its text, so TFuncoes::ValidarPeriodo can
    // read it and set it like a window field.
    explicit CampoData(std::string texto) : texto_(std::move(texto)) {}
    bool Habilitado() const override { return true; }
    std::string Texto() const override { return texto_; }
    void DefinirTexto(const std::string& texto) override { texto_ = texto; }

private:
    std::string texto_;
};

struct Periodo {
    TDateTime inicio;
    TDateTime fim;
};

// The period as the window takes it: each date read as its field reads it (start first), then their order.
Periodo ValidarPeriodo(const TOpcoesCli& opcoes) {
    // A date that was not given defaults to today's text and goes through the same reading as a
    // typed date.
    const std::string hoje = DateToStr(Date());
    const TDateTime inicio = LerDataDigitada(opcoes.Inicio.value_or(hoje), "Data inicial");
    const TDateTime fim = LerDataDigitada(opcoes.Fim.value_or(hoje), "Data final");
    // The fields receive the already completed dates, reformatted, not the text the user typed.
    CampoData campoInicio(DateToStr(inicio));
    CampoData campoFim(DateToStr(fim));
    TFuncoes::ValidarPeriodo(campoInicio, campoFim, "Data Inicial", "Data Final", "Ini", true, 2000, true);
    return {inicio, fim};
}

// The day that names the files, as dd/mm/yyyy.
std::string DataArquivos(const TOpcoesCli& opcoes) {
    // Without --data, the files are named after today.
    if (!opcoes.Data) return DateToStr(Date());
    return DateToStr(LerDataDigitada(*opcoes.Data, "Data dos arquivos"));
}

// The message for a --pasta that names no folder; nothing when it names one (or is not given).
std::optional<std::string> PastaInvalida(const std::string& pasta) {
    // An empty folder means --pasta was not given, so there is nothing to refuse.
    if (pasta.empty()) return std::nullopt;
    std::error_code erro;
    const std::filesystem::path caminho = CaminhoDeTexto(pasta);
    // The error_code overloads keep an unreadable path from throwing. If neither check succeeds,
    // the folder is reported as not existing.
    if (std::filesystem::is_directory(caminho, erro)) return std::nullopt;
    if (std::filesystem::exists(caminho, erro)) return "'" + pasta + "' não é uma pasta.";
    return "A pasta '" + pasta + "' não existe.";
}

std::string NomeDoTipo(const std::string& prefixo) {
    const TTipoArquivo* tipo = TipoArquivoPorPrefixo(prefixo);
    return tipo != nullptr ? tipo->Nome : prefixo;
}

std::string ComQuebras(const std::string& mensagem) {
    return StringReplaceAll(StringReplaceAll(mensagem, "\r\n", "\n"), "\r", "\n");
}

}  // namespace

int ExecutarGeracao(const TOpcoesCli& opcoes, std::ostream& saida, std::ostream& erros,
                    IProgresso* progresso, TCancelamento* parada) {
    const TConexao busca(CaminhoDeTexto(opcoes.Pasta));

    Periodo periodo;
    std::string dataTexto;
    try {
        if (opcoes.Automatico) {
            // Automatic mode ignores any typed dates: both ends of the period are the current
            // moment.
            periodo.inicio = periodo.fim = Now();
        } else {
            periodo = ValidarPeriodo(opcoes);
        }
        dataTexto = DataArquivos(opcoes);
    } catch (const Exception& erro) {
        // Date problems surface here as usage errors, before any setting is read.
        erros << ComQuebras(erro.Message()) << "\n";
        return kSaidaUso;
    }

    // A history that could not be written does not change the outcome; the operator is told on standard error,
    // after the run's own messages.
    std::string avisoHistorico;
    // Passes the exit code through, printing any history warning after the run's own messages.
    const auto Avisar = [&](int codigo) {
        if (!avisoHistorico.empty()) erros << ComQuebras(avisoHistorico) << "\n";
        return codigo;
    };
    try {
        TConfig config;
        TFuncoesQuelta::LerConfiguracao(config, opcoes.Pasta);
        if (!config.Configurado) {
            erros << MensagemConfiguracaoIncompleta(config) << "\n";
            return kSaidaFalha;
        }
        // Every kind's selection flag is overwritten from the options, so a kind the settings had
        // selected but the options do not name is left out.
        for (const TTipoArquivo& tipo : TiposArquivo()) config.*tipo.Selecionado = opcoes.Tipos.contains(tipo.Nome);

        const std::unique_ptr<TContextoExecucao> proprio =
            TFuncoesQuelta::ContextoDoPrograma(config, "GeradorArquivosQuelta_Cli", opcoes.Pasta, busca.Fabrica());
        TContextoExecucao& contexto = *proprio;
        contexto.Progresso = progresso;
        TCancelamento::TRegistro ligacao;
        // `ligacao` is declared after `proprio`, so it is destroyed before the context that its
        // callback refers to.
        if (parada != nullptr) ligacao = parada->AoCancelar([&contexto] { contexto.Cancelamento.Cancelar(); });
        contexto.Simular = opcoes.Simular;
        try {
            TFuncoesQuelta::GerarArquivos(contexto, !opcoes.Automatico, periodo.inicio, periodo.fim, dataTexto);
        } catch (const std::exception&) {
            // The warning is captured before rethrowing, so the outer handler can still print it
            // through Avisar.
            avisoHistorico = contexto.AvisoHistorico;
            throw;
        }
        avisoHistorico = contexto.AvisoHistorico;
        if (opcoes.Simular) {
            ImprimirSimulacao(contexto.Arquivos, saida);
            return Avisar(kSaidaSucesso);
        }
        // Each kind shows one of three outcomes: a generated file, a previous file that was
        // removed, or no data.
        for (const TArquivoExportado& arquivo : contexto.Arquivos) {
            if (arquivo.Gerado)
                saida << "Gerado: " << arquivo.Arquivo << " ("
                      << TextoLinhasDoArquivo(arquivo.LinhasDetalhe, arquivo.ValoresAjustados) << ")\n";
            else if (arquivo.AnteriorRemovido)
                saida << "Removido: " << arquivo.Arquivo << " (" << kTextoAnteriorRemovido << ")\n";
            else
                saida << "Sem dados: " << NomeDoTipo(arquivo.Prefixo) << " (nenhum arquivo gerado)\n";
        }
        return Avisar(kSaidaSucesso);
    } catch (const std::exception& erro) {
        // ComQuebras turns CR and CR LF into line breaks, so multi-line messages print as separate
        // lines.
        erros << ComQuebras(erro.what()) << "\n";
        return Avisar(kSaidaFalha);
    }
}

int ExecutarLinhaDeComando(const std::vector<std::string>& argumentos, std::ostream& saida,
                           std::ostream& erros, bool terminal, TCancelamento* parada) {
    TOpcoesCli opcoes;
    try {
        opcoes = LerOpcoes(argumentos);
    } catch (const EUsoInvalido& erro) {
        // A usage error prints its message, a blank line, and then the usage text.
        erros << erro.Message() << "\n\n" << TextoUso();
        return kSaidaUso;
    }
    if (opcoes.Ajuda) {
        saida << TextoUso();
        return kSaidaSucesso;
    }
    // --validar and --comparar are checked before the folder, so they still work with an invalid
    // --pasta; the connection test, history and generation all need a real folder.
    if (!opcoes.Validar.empty()) return ExecutarValidacao(opcoes.Validar, saida, erros);
    if (!opcoes.Comparar.empty()) return ExecutarComparacao(opcoes.Comparar[0], opcoes.Comparar[1], saida, erros);
    if (const auto mensagem = PastaInvalida(opcoes.Pasta)) {
        erros << *mensagem << "\n";
        return kSaidaUso;
    }
    if (opcoes.TestarConexao) return ExecutarTesteConexao(opcoes, saida);
    if (opcoes.Historico)
        return MostrarHistorico(opcoes.Pasta, *opcoes.Historico, saida, erros) == 0 ? kSaidaSucesso : kSaidaFalha;
    std::unique_ptr<ProgressoTerminal> barra;
    // The progress bar exists only on a terminal; otherwise ExecutarGeracao receives a null sink.
    if (terminal) barra = std::make_unique<ProgressoTerminal>(erros);
    return ExecutarGeracao(opcoes, saida, erros, barra.get(), parada);
}
