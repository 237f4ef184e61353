// The service's event log on Linux: error entries in syslog under the service's name, which the journal
// keeps. Outside systemd's journal (a terminal, a test) each entry is also written to the standard error
// output.
#pragma once

#include <string>

#include "service/RegistroEventos.h"

// The message as the journal can show it: the CR that separates its parts (alone or before a LF) becomes a
// line feed; every other byte stays. (An entry holding a CR shows as "[blob data]" in journalctl.)
std::string TextoParaJournal(const std::string& mensagem);

class TRegistroSyslog : public IRegistroEventos {
  public:
    TRegistroSyslog();
    ~TRegistroSyslog() override;
    TRegistroSyslog(const TRegistroSyslog&) = delete;
    TRegistroSyslog& operator=(const TRegistroSyslog&) = delete;

    void Erro(const std::string& mensagem) noexcept override;
};
