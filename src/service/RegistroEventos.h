// Where the service's errors go: the system log (syslog on Linux, the event log on Windows), a recording fake
// in tests. There is no log file.
#pragma once

#include <string>

class IRegistroEventos {
  public:
    virtual ~IRegistroEventos() = default;
    // Record `mensagem` unchanged as an error, warning or information entry. Must not raise.
    virtual void Erro(const std::string& mensagem) noexcept = 0;
    virtual void Aviso(const std::string& mensagem) noexcept = 0;
    virtual void Informacao(const std::string& mensagem) noexcept = 0;
};
