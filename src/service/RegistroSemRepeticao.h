// TRegistroSemRepeticao: keeps a repeated error from flooding the system log. The service retries at every
// tick, so a setting that stays wrong (an invalid hour, a bad stored date) would log the same error ten times
// a second for ever and bury everything else. An error is logged the first time; the same error again is
// only counted, and logged again (saying how many times it repeated) once an hour while it lasts; a
// different error is logged at once, after a line with the count of the one it replaces. Errors that differ
// only in the run they name ("Execução 123: " in front) are the same error; the latest one is what is logged.
#pragma once

#include <string>

#include "platform/Relogio.h"
#include "service/RegistroEventos.h"

class TRegistroSemRepeticao : public IRegistroEventos {
  public:
    // `destino` and `relogio` must outlive this object.
    explicit TRegistroSemRepeticao(IRegistroEventos& destino, const IRelogio& relogio = RelogioAtual());

    void Erro(const std::string& mensagem) noexcept override;
    // Warnings and information pass through as they come.
    void Aviso(const std::string& mensagem) noexcept override { destino_.Aviso(mensagem); }
    void Informacao(const std::string& mensagem) noexcept override { destino_.Informacao(mensagem); }

  private:
    void EncerrarRepeticao() noexcept;

    IRegistroEventos& destino_;
    const IRelogio& relogio_;
    std::string ultima_;
    TDateTime registrada_;  // when `ultima_` was last logged
    long repeticoes_ = 0;   // times it came again since then
};
