// TGeradorArquivosQueltaServico: the service module. At start it reads the settings and creates the output
// folder; its 100 ms timer checks for the configured minute and then catches up, one automatic export run per
// day, every day since the last automatic generation, oldest first.
#pragma once

#include <optional>
#include <string>

#include "engine/UConfig.h"
#include "platform/Relogio.h"
#include "service/MotorExportacao.h"

class TGeradorArquivosQueltaServico {
  public:
    // Registration with the system's service manager.
    static constexpr const char* Name = "GeradorArquivosQueltaServico";
    static constexpr const char* DisplayName = "Gerador Arquivos Quelta";
    static constexpr int WaitHint = 1000;  // ms

    // The module's timer: the program's loop calls TimerTimer every Interval ms while Enabled.
    struct TTimer {
        bool Enabled = false;
        int Interval = 100;  // ms
    };

    // `motor` and `relogio` must outlive the module.
    explicit TGeradorArquivosQueltaServico(IMotorExportacao& motor, const IRelogio& relogio = RelogioAtual());

    // Reads the settings, creates the output folder with its missing parents and enables the timer. An empty
    // CaminhoArquivos (also a missing settings file) raises EInOutError "Unable to create directory" and the
    // timer stays disabled; a non-empty folder that cannot be created is not reported here. Errors of the
    // settings reader pass through.
    void ServiceStart();

    // One timer tick: when the clock's hour and minute are HoraGeracao of the settings (compared as times of
    // day, so "8:5" is 08:05), runs the catch-up; otherwise does no input or output at all. A HoraGeracao
    // that is not a time raises EConvertError at every tick. A failed catch-up raises its error with CR + the
    // error's class name after the message; the days after the failed one are not generated in that tick. A
    // run cancelled by the service's stop raises ECancelado as it is.
    void TimerTimer();

    // When the timer will next generate, by the settings read last: today at HoraGeracao while that minute has
    // not begun, else tomorrow at it. Nothing when HoraGeracao is not a time.
    std::optional<TDateTime> ProximaGeracao() const;

    TTimer Timer;
    const TConfig& ConfigAtual() const { return Config; }

  private:
    // Reads the settings again; when Configurado, one automatic run for each day from the day after
    // DataUltimaGeracaoAutomatica up to today, oldest first (none when that date is today or later). A failed
    // run ends the catch-up; the run records each day it generates, so the next attempt starts at the failed
    // day.
    void GerarAutomatico();

    IMotorExportacao& motor_;
    const IRelogio& relogio_;
    TConfig Config;
};
