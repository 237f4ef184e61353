/*
 * Loads libsystemd with dlopen and keeps two function pointers. Unless both resolve, the library
 * is released and every call sends nothing, returning false or 0.
 */
#include "service/NotificacaoSystemd.h"

#include <dlfcn.h>

TNotificacaoSystemd::TNotificacaoSystemd(const char* biblioteca) {
    biblioteca_ = dlopen(biblioteca, RTLD_NOW | RTLD_LOCAL);
    if (biblioteca_ == nullptr) return;
    notificar_ = reinterpret_cast<int (*)(int, const char*)>(dlsym(biblioteca_, "sd_notify"));
    vigiaAtiva_ = reinterpret_cast<int (*)(int, uint64_t*)>(dlsym(biblioteca_, "sd_watchdog_enabled"));
    // All or nothing, so Carregada, which checks only `notificar_`, also means `vigiaAtiva_`
    // exists.
    if (notificar_ == nullptr || vigiaAtiva_ == nullptr) {
        notificar_ = nullptr;
        vigiaAtiva_ = nullptr;
        dlclose(biblioteca_);
        biblioteca_ = nullptr;
    }
}

TNotificacaoSystemd::~TNotificacaoSystemd() {
    if (biblioteca_ != nullptr) dlclose(biblioteca_);
}

bool TNotificacaoSystemd::Enviar(const std::string& variaveis) const noexcept {
    return notificar_ != nullptr && notificar_(0, variaveis.c_str()) > 0;
}

uint64_t TNotificacaoSystemd::PeriodoVigiaUs() const noexcept {
    uint64_t periodo = 0;
    // Zero (no watchdog) and negative results (errors) both give period 0.
    if (vigiaAtiva_ == nullptr || vigiaAtiva_(0, &periodo) <= 0) return 0;
    return periodo;
}
