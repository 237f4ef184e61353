// The service's event log on Linux: error entries in syslog under the service's name, which the journal
// keeps. Outside systemd's journal (a terminal, a test) each entry is also written to the standard error
// output.
#pragma once

#include "service/RegistroEventos.h"

class TRegistroSyslog : public IRegistroEventos {
  public:
    TRegistroSyslog();
    ~TRegistroSyslog() override;
    TRegistroSyslog(const TRegistroSyslog&) = delete;
    TRegistroSyslog& operator=(const TRegistroSyslog&) = delete;

    void Erro(const std::string& mensagem) noexcept override;
};
