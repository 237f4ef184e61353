/*
 * Serves the current time through a process-wide pointer that starts at the system clock.
 * TrocaRelogio points it at another clock and restores the previous one on destruction. Now and
 * Date read through that pointer.
 */
#include "platform/Relogio.h"

#include <chrono>
#include <ctime>

namespace {

class RelogioSistema : public IRelogio {
public:
    TDateTime Agora() const override {
        const auto agora = std::chrono::system_clock::now();
        const std::time_t segundos = std::chrono::system_clock::to_time_t(agora);
        std::tm local{};
#ifdef _WIN32
        localtime_s(&local, &segundos);
#else
        localtime_r(&segundos, &local);
#endif
        // to_time_t drops the fraction of a second, so the milliseconds come from the epoch count:
        // 1700000000123 ms gives 123.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(agora.time_since_epoch()).count() % 1000;
        return EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                              local.tm_sec, static_cast<int>(ms));
    }
};

const RelogioSistema relogioSistema;
const IRelogio* relogioAtual = &relogioSistema;

}  // namespace

const IRelogio& RelogioAtual() { return *relogioAtual; }

// Each guard remembers the clock it replaced, so nested guards undo in reverse order of creation.
TrocaRelogio::TrocaRelogio(const IRelogio& relogio) : anterior_(relogioAtual) { relogioAtual = &relogio; }
TrocaRelogio::~TrocaRelogio() { relogioAtual = anterior_; }

TDateTime Now() { return RelogioAtual().Agora(); }
TDateTime Date() { return DateOf(Now()); }
