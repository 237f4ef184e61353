// TAgendaTentativas: when the service tries a failed automatic generation again. Trying again at every tick
// would hammer an unreachable database hundreds of times a minute and bury the log, while waiting for the
// next day would leave the files a day late for a passing fault; so the attempts back off: the first retry 5
// minutes after the failed attempt ended, then 15, 30, and every 60 minutes from then on, until one succeeds.
// The pause holds across the scheduled minute and across midnight. The caller gives the time.
#pragma once

#include <optional>

#include "platform/DataHora.h"

class TAgendaTentativas {
  public:
    // The moment of the retry that waits; nothing when no attempt failed since the last success.
    std::optional<TDateTime> Proxima() const { return proxima_; }
    // A retry waits and its moment has come by `agora`.
    bool Devida(TDateTime agora) const { return proxima_ && agora >= *proxima_; }

    // An attempt failed and ended at `fim`: the next one waits for the pause that follows this failure.
    void Falhou(TDateTime fim);
    // An attempt succeeded: nothing waits, and a later failure pauses from the first pause again.
    void Sucedeu();
    // The pause ends: an attempt is due at `agora`, and its failure pauses from the first pause again.
    void Retomar(TDateTime agora);

  private:
    std::optional<TDateTime> proxima_;
    int falhas_ = 0;  // failed attempts since the last success or Retomar
};
