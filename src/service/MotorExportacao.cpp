/*
 * Runs the real engine. Settings are read from `pasta_`. Each run gets a fresh context and
 * connection, tied to the service's stop for as long as the run lasts. History warnings go to the
 * repeat filter, and errors get the run's record number in front.
 */
#include "service/MotorExportacao.h"

#include "common/UConexao.h"
#include "engine/UFuncoesQuelta.h"
#include "platform/TextoSistema.h"

void TMotorQuelta::LerConfiguracao(TConfig& config) { TFuncoesQuelta::LerConfiguracao(config, pasta_); }

bool TMotorQuelta::GerarArquivos(const TConfig& config, bool manual, TDateTime dataIni, TDateTime dataFim,
                                 const std::string& dataTexto) {
    const std::unique_ptr<TContextoExecucao> proprio =
        TFuncoesQuelta::ContextoDoPrograma(config, "GeradorArquivosQuelta_Servico", pasta_,
                                           TConexao(CaminhoDeTexto(pasta_)).Fabrica());
    TContextoExecucao& contexto = *proprio;
    contexto.EsperaTrava = std::chrono::milliseconds(-1);  // waits for a manual run to end (or for the stop)
    contexto.Progresso = progresso_;
    // Declared after `proprio`, so it is destroyed first: the stop callback that touches
    // `contexto` is removed before the context is freed.
    const TCancelamento::TRegistro ligacao =
        parada_.AoCancelar([&contexto] { contexto.Cancelamento.Cancelar(); });
    const auto avisar = [&] {
        // Called on every exit path, including cancellation, so a history that could not be
        // written is always reported.
        if (!contexto.AvisoHistorico.empty() && avisos_) avisos_->Erro(contexto.AvisoHistorico);
    };
    try {
        const bool gerado = TFuncoesQuelta::GerarArquivos(contexto, manual, dataIni, dataFim, dataTexto);
        avisar();
        return gerado;
    } catch (const ECancelado&) {
        avisar();
        throw;
    } catch (Exception& erro) {
        avisar();
        // A zero id gets no prefix; id 123 turns "falha" into "Execução 123: falha".
        if (contexto.IdHistorico != 0)
            erro.SetMessage(MensagemDaExecucao(contexto.IdHistorico, erro.Message()));
        throw;
    }
}

std::string MensagemDaExecucao(std::int64_t idHistorico, const std::string& mensagem) {
    return "Execução " + std::to_string(idHistorico) + ": " + mensagem;
}
