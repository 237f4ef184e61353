// Messages to systemd for a Type=notify service (Linux): sd_notify of libsystemd, loaded at run time so that
// the program also runs where the library is absent; then nothing is sent. Outside systemd (no NOTIFY_SOCKET
// in the environment) sd_notify itself sends nothing.
#pragma once

#include <cstdint>
#include <string>

class TNotificacaoSystemd {
  public:
    // Loads `biblioteca`; a library that cannot be loaded, or lacks the functions, leaves the object inert.
    explicit TNotificacaoSystemd(const char* biblioteca = "libsystemd.so.0");
    ~TNotificacaoSystemd();
    TNotificacaoSystemd(const TNotificacaoSystemd&) = delete;
    TNotificacaoSystemd& operator=(const TNotificacaoSystemd&) = delete;

    bool Carregada() const { return notificar_ != nullptr; }

    // Sends `variaveis`, one "NOME=valor" a line ("READY=1\nSTATUS=..."). True when it was sent; false without
    // the library, outside systemd, or on an error (which the service does not stop for).
    bool Enviar(const std::string& variaveis) const noexcept;

    // The watchdog period systemd set for this process (WatchdogSec=), in microseconds; 0 when there is none
    // or the library is absent.
    uint64_t PeriodoVigiaUs() const noexcept;

  private:
    void* biblioteca_ = nullptr;
    int (*notificar_)(int, const char*) = nullptr;
    int (*vigiaAtiva_)(int, uint64_t*) = nullptr;
};
