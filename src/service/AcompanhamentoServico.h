// TAcompanhamentoServico: what the service tells its service manager while it runs, in sd_notify's terms:
// that it is ready, a one-line status ("próxima geração: 11/03/2024 08:05", "gerando 10/03/2024…", the last
// error), that it is stopping, and the watchdog's keep-alive. Where the texts go is the caller's (systemd's
// notify socket in the program, nothing on Windows).
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/DataHora.h"
#include "platform/Relogio.h"

class TAcompanhamentoServico {
  public:
    // Sends one message: lines "NOME=valor". Must not raise.
    using Enviar = std::function<void(const std::string& variaveis)>;

    // `periodoVigia`: the watchdog's period in days (0: no watchdog, Vigiar sends nothing). `relogio` must
    // outlive the object.
    TAcompanhamentoServico(Enviar enviar, const IRelogio& relogio, double periodoVigia);

    // "READY=1" with the status for the next generation (see Aguardando), and the first keep-alive.
    void Pronto(std::optional<TDateTime> proxima);
    // Between runs: "próxima geração: dd/mm/aaaa hh:mm", or "nova tentativa: dd/mm/aaaa hh:mm" when `proxima`
    // is the retry of a failed generation (or that there is none, for an hour that is not a time), followed
    // by " — último erro: ..." while the last error stands.
    void Aguardando(std::optional<TDateTime> proxima, bool novaTentativa = false);
    // A run for the generation day `data` (dd/mm/aaaa) begins: "gerando dd/mm/aaaa…".
    void Gerando(const std::string& data);
    // A run ended well: the last error no longer stands (shown from the next status on).
    void Gerado();
    // A start or a tick failed with `erro` (its lines joined by " / "): a failed start is the status at
    // once ("falha ao iniciar: ..."), a tick's error shows from the next Aguardando on.
    void Falhou(const std::string& erro);
    // "STOPPING=1".
    void Parando();
    // "WATCHDOG=1" when a quarter of the period has passed since the last one by the clock (or the clock went
    // back); nothing otherwise, so it can be called as often as the work advances.
    void Vigiar();

  private:
    void EnviarEstado(const std::string& prefixo);
    std::string Estado() const;

    Enviar enviar_;
    const IRelogio& relogio_;
    double periodoVigia_;
    std::optional<TDateTime> ultimaVigia_;
    std::optional<TDateTime> proxima_;
    bool novaTentativa_ = false;  // proxima_ is a retry
    std::string gerando_;  // the day of the run in progress, "" between runs
    std::string erro_;     // the last error, "" when none stands
    std::string enviado_;  // the last status sent, so an unchanged one is not sent again
    bool pronto_ = false;  // Pronto was called
};
