// TRegistroSemRepeticao: keeps a repeated error from flooding the system log. The service retries at every
// tick, so a setting that stays wrong (an invalid hour, a bad stored date) would log the same error ten times
// a second for ever and bury everything else. Each error is held back on its own, so two that come in turn
// (the history's warning and the run's error of every retry) are held back alike: an error is logged the
// first time; the same error again is only counted, and logged again (saying how many times it repeated) once
// an hour while it lasts. A new error is logged at once, after a line with the count of each one held back
// that repeated since it was last logged. Errors that differ only in the run they name ("Execução 123: " in
// front) are the same error; the latest one is what is logged.
#pragma once

#include <string>
#include <vector>

#include "platform/Relogio.h"
#include "service/RegistroEventos.h"

class TRegistroSemRepeticao : public IRegistroEventos {
  public:
    // `destino` and `relogio` must outlive this object.
    explicit TRegistroSemRepeticao(IRegistroEventos& destino, const IRelogio& relogio = RelogioAtual());

    void Erro(const std::string& mensagem) noexcept override;

  private:
    struct TRetido {
        std::string chave;     // what makes it the same error
        std::string ultima;    // its latest message
        TDateTime registrada;  // when it was last logged
        long repeticoes = 0;   // times it came again since then
    };

    void EncerrarRepeticoes() noexcept;

    IRegistroEventos& destino_;
    const IRelogio& relogio_;
    std::vector<TRetido> retidos_;  // in the order they were first logged
};
