/*
 * Keeps the service's state in fields that the notifications update, and builds the status line
 * from them in Estado. A failed start takes precedence over a run in progress, and a run over the
 * next generation. EnviarEstado passes the line to the caller's Enviar.
 */
#include "service/AcompanhamentoServico.h"

#include <utility>

#include "platform/Texto.h"

TAcompanhamentoServico::TAcompanhamentoServico(Enviar enviar, const IRelogio& relogio, double periodoVigia)
    : enviar_(std::move(enviar)), relogio_(relogio), periodoVigia_(periodoVigia) {}

std::string TAcompanhamentoServico::Estado() const {
    if (!pronto_) return "falha ao iniciar: " + erro_;
    if (!gerando_.empty()) return "gerando " + gerando_ + "…";
    std::string estado = proxima_ ? (novaTentativa_ ? "nova tentativa: " : "próxima geração: ") +
                                        FormatDateTime("dd/mm/yyyy hh:nn", *proxima_)
                                  : std::string("sem próxima geração: a hora de geração não é válida");
    if (!erro_.empty()) estado += " — último erro: " + erro_;
    return estado;
}

void TAcompanhamentoServico::EnviarEstado(const std::string& prefixo) {
    const std::string estado = Estado();
    // Only plain status updates are skipped when unchanged; the READY message always goes out.
    if (prefixo.empty() && estado == enviado_) return;
    enviado_ = estado;
    enviar_(prefixo + "STATUS=" + estado);
}

void TAcompanhamentoServico::Pronto(std::optional<TDateTime> proxima) {
    proxima_ = proxima;
    pronto_ = true;
    EnviarEstado("READY=1\n");
    Vigiar();
}

void TAcompanhamentoServico::Aguardando(std::optional<TDateTime> proxima, bool novaTentativa) {
    proxima_ = proxima;
    novaTentativa_ = novaTentativa;
    gerando_.clear();
    EnviarEstado("");
}

void TAcompanhamentoServico::Gerando(const std::string& data) {
    gerando_ = data;
    EnviarEstado("");
}

void TAcompanhamentoServico::Gerado() {
    gerando_.clear();
    erro_.clear();
}

void TAcompanhamentoServico::Falhou(const std::string& erro) {
    gerando_.clear();
    erro_ = JuntarLinhas(erro, " / ");  // the notify protocol separates its variables with line feeds
    // After a successful start the error waits in erro_ for the next Aguardando; Gerado sends
    // nothing either.
    if (!pronto_) EnviarEstado("");
}

void TAcompanhamentoServico::Parando() { enviar_("STOPPING=1"); }

void TAcompanhamentoServico::Vigiar() {
    if (periodoVigia_ <= 0) return;
    const TDateTime agora = relogio_.Agora();
    // The period is in days, so a one-minute period (1/1440) gives a keep-alive at most every 15
    // seconds. A clock that went back sends one at once.
    if (ultimaVigia_ && agora >= *ultimaVigia_ && agora.valor - ultimaVigia_->valor < periodoVigia_ / 4) return;
    ultimaVigia_ = agora;
    enviar_("WATCHDOG=1");
}
