/*
 * Wraps the module's start and timer handlers so that only a failed start keeps the service from
 * running. Executar loops through wait, keep-alive and Tique on the calling thread. Each Tique
 * runs the handler, logs what it raised, warns about a new incomplete configuration, and then
 * sends the status.
 */
#include "service/AplicacaoServico.h"

#include <exception>
#include <string>

#include "engine/UConfig.h"
#include "platform/DataHora.h"
#include "platform/Excecoes.h"

TAplicacaoServico::TAplicacaoServico(TGeradorArquivosQueltaServico& modulo, IRegistroEventos& registro,
                                     TAcompanhamentoServico* acompanhamento)
    : modulo_(modulo), registro_(registro), acompanhamento_(acompanhamento) {}

bool TAplicacaoServico::Iniciar() {
    try {
        modulo_.ServiceStart();
    } catch (const std::exception& erro) {
        registro_.Erro(erro.what());
        if (acompanhamento_ != nullptr) acompanhamento_->Falhou(erro.what());
        return false;
    }
    if (acompanhamento_ != nullptr) acompanhamento_->Pronto(modulo_.ProximaGeracao());
    return true;
}

void RegistrarClienteFirebird(IRegistroEventos& registro, const std::function<std::string()>& descrever) {
    try {
        // descrever may raise when no client library loads; that becomes a warning and the start
        // goes on.
        registro.Informacao("Biblioteca cliente do Firebird: " + descrever());
    } catch (const std::exception& erro) {
        registro.Aviso(erro.what());
    }
}

void TAplicacaoServico::Tique() {
    if (!modulo_.Timer.Enabled) return;
    try {
        modulo_.TimerTimer();
    } catch (const ECancelado&) {
        // The service is stopping: the run it ended is not a failure to report.
        return;
    } catch (const std::exception& erro) {
        // The retry moment is read after the handler ran, and it is added to the log line only,
        // not to the status.
        std::string linha = erro.what();
        if (const auto tentativa = modulo_.ProximaTentativa())
            linha += "\rNova tentativa em " + FormatDateTime("dd/mm/yyyy hh:nn", *tentativa) + ".";
        registro_.Erro(linha);
        if (acompanhamento_ != nullptr) acompanhamento_->Falhou(erro.what());
    }
    // Comparing versions warns once per reading of the settings rather than on every tick. A
    // cancelled run returns before this point, so it gets neither the warning nor a status.
    if (modulo_.VersaoConfiguracao() != versaoAvisada_) {
        versaoAvisada_ = modulo_.VersaoConfiguracao();
        if (!modulo_.ConfigArquivo().Configurado)
            registro_.Aviso(MensagemConfiguracaoIncompleta(modulo_.ConfigArquivo()));
    }
    if (acompanhamento_ != nullptr)
        acompanhamento_->Aguardando(modulo_.ProximaGeracao(), modulo_.ProximaTentativa().has_value());
}

void TAplicacaoServico::Executar(const Esperar& esperar) {
    while (!esperar(modulo_.Timer.Interval)) {
        if (acompanhamento_ != nullptr) acompanhamento_->Vigiar();
        Tique();
    }
    if (acompanhamento_ != nullptr) acompanhamento_->Parando();
}
