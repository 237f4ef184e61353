/*
 * Keeps one export run in memory (execucao_) and writes it to THistoricoExecucoes. The constructor
 * opens the history, drops old runs and stores the start record. Construindo, SemDados, Gerado and
 * AnteriorRemovido fill in the entry of each kind. Sucesso, Cancelada and Falha end the run
 * through Concluir. construindo_ marks whether the last entry is still open. Any history error
 * becomes one warning in contexto_.AvisoHistorico and resets historico_; the run goes on, and
 * nothing more is written.
 */
#include "engine/RegistroHistorico.h"

#include "engine/ArquivosDatados.h"
#include "engine/AvisoArquivos.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/TextoSistema.h"

TRegistroHistorico::TRegistroHistorico(TContextoExecucao& contexto, bool manual, TDateTime dataIni,
                                       TDateTime dataFim, const std::string& dataArquivos)
    : contexto_(contexto) {
    // The run's clock comes from the context; the same clock gives Fim in Concluir.
    execucao_.Inicio = contexto_.Relogio->Agora();
    execucao_.Programa = contexto_.Programa;
    execucao_.Manual = manual;
    // The period the run reads: an automatic run's dated files reach back 30 days before dataIni.
    execucao_.PeriodoInicio = DateOf(InicioPeriodo(manual, dataIni));
    execucao_.PeriodoFim = DateOf(dataFim);
    execucao_.DataArquivos = dataArquivos;
    // Opening, pruning or inserting can fail. Each failure goes to Avisar, so the constructor
    // never throws and the run continues without a history.
    try {
        // A PastaHistorico set in the context takes the place of the configuration's folder.
        const std::filesystem::path pasta =
            !contexto_.PastaHistorico.empty()
                ? CaminhoDeTexto(contexto_.PastaHistorico)
                : TFuncoesQuelta::PastaDaConfiguracao(contexto_.PastaConfiguracao);
        historico_ = std::make_unique<THistoricoExecucoes>(pasta);
        // Runs older than two years are dropped before this run is inserted, using its start as
        // the current time.
        historico_->RemoverAntigas(execucao_.Inicio);
        execucao_.Id = historico_->Iniciar(execucao_);
        // Published so the service's log lines can name this record.
        contexto_.IdHistorico = execucao_.Id;
    } catch (const std::exception& erro) {
        Avisar(erro);
    }
}

TRegistroHistorico::~TRegistroHistorico() = default;

void TRegistroHistorico::Avisar(const std::exception& erro) {
    // Only the first failure is reported; a later one keeps the earlier message. Resetting
    // historico_ makes every later Concluir do nothing.
    if (contexto_.AvisoHistorico.empty())
        contexto_.AvisoHistorico = std::string("O histórico de execuções não foi gravado: ") + erro.what();
    historico_.reset();
}

void TRegistroHistorico::DefinirDataArquivos(const std::string& dataArquivos) {
    // Changes only the record in memory.
    execucao_.DataArquivos = dataArquivos;
}

void TRegistroHistorico::Construindo(const std::string& tipo, const std::string& arquivo) {
    // A new entry starts as SemDados with no counts; construindo_ marks it as the open one for the
    // next outcome call.
    TArquivoHistorico item;
    item.Tipo = tipo;
    item.Arquivo = arquivo;
    execucao_.Arquivos.push_back(std::move(item));
    construindo_ = true;
}

void TRegistroHistorico::SemDados() {
    // Without an open entry the call does nothing, so a second call cannot touch an entry that is
    // already closed.
    if (!construindo_) return;
    execucao_.Arquivos.back().Situacao = TArquivoHistorico::TSituacao::SemDados;
    construindo_ = false;
}

void TRegistroHistorico::Gerado(int linhas, std::int64_t bytes, const std::string& sha256, int ajustados) {
    if (!construindo_) return;
    TArquivoHistorico& item = execucao_.Arquivos.back();
    item.Situacao = TArquivoHistorico::TSituacao::Gerado;
    item.Linhas = linhas;
    item.Bytes = bytes;
    item.Sha256 = sha256;
    item.Ajustados = ajustados;
    construindo_ = false;
}

void TRegistroHistorico::AnteriorRemovido(const std::string& arquivo) {
    // Matches by file name and marks only entries left SemDados; an entry that was Gerado or Erro
    // for the same file is skipped.
    for (TArquivoHistorico& item : execucao_.Arquivos)
        if (item.Arquivo == arquivo && item.Situacao == TArquivoHistorico::TSituacao::SemDados)
            item.AnteriorRemovido = true;
}

void TRegistroHistorico::Sucesso() {
    // Only automatic runs with an open history compare their files with earlier automatic runs, at
    // most limites.Execucoes of them. Each entry's warning is then copied onto the exported file
    // of the same name.
    if (historico_ && !execucao_.Manual) {
        try {
            const TLimitesAviso limites;
            ConferirArquivos(execucao_, historico_->AutomaticasAnteriores(execucao_.Id, limites.Execucoes), limites);
            for (TArquivoExportado& feito : contexto_.Arquivos)
                for (const TArquivoHistorico& item : execucao_.Arquivos)
                    if (item.Arquivo == feito.Arquivo) feito.Aviso = item.Aviso;
        } catch (const std::exception&) {
            // Without the earlier runs there is nothing to compare with; the run's record is still completed
            // (a history that cannot be written is reported by Concluir).
        }
    }
    Concluir(TExecucaoHistorico::TResultado::Sucesso, "", "");
}

void TRegistroHistorico::Cancelada() {
    // The kind being built when the cancel came was not built: it is left out.
    if (construindo_) execucao_.Arquivos.pop_back();
    construindo_ = false;
    Concluir(TExecucaoHistorico::TResultado::Cancelada, "", "");
}

void TRegistroHistorico::Falha(const std::exception& falha) {
    const std::string erro = falha.what();
    // A non-null result gives the file the error names and its cause without context.
    const auto* excecao = dynamic_cast<const Exception*>(&falha);
    TArquivoHistorico* culpado = nullptr;
    // An open entry is blamed first. Otherwise the blamed entry is the one whose file the
    // exception names; if several match, the last one wins.
    if (construindo_) {
        culpado = &execucao_.Arquivos.back();
    } else if (excecao != nullptr && !excecao->Arquivo().empty()) {
        for (TArquivoHistorico& item : execucao_.Arquivos)
            if (item.Arquivo == excecao->Arquivo()) culpado = &item;
    }
    if (culpado != nullptr) {
        // The blamed entry loses any counts and hash it had, so an Erro entry never carries Gerado
        // data.
        culpado->Situacao = TArquivoHistorico::TSituacao::Erro;
        culpado->Linhas = 0;
        culpado->Bytes = 0;
        culpado->Sha256.clear();
        culpado->Ajustados = 0;
        culpado->Erro = erro;
    }
    construindo_ = false;
    // When the error is not an Exception, the cause is its whole message.
    Concluir(TExecucaoHistorico::TResultado::Falha, erro, excecao != nullptr ? excecao->Causa() : erro);
}

void TRegistroHistorico::Concluir(TExecucaoHistorico::TResultado resultado, const std::string& erro,
                                  const std::string& causa) {
    // Does nothing after a history error, or when the history never opened.
    if (!historico_) return;
    try {
        execucao_.Fim = contexto_.Relogio->Agora();
        execucao_.Resultado = resultado;
        execucao_.Erro = erro;
        execucao_.Causa = causa;
        // A write that fails here is reported through Avisar; the run's outcome itself stays as it
        // was.
        historico_->Concluir(execucao_);
    } catch (const std::exception& falha) {
        Avisar(falha);
    }
}
