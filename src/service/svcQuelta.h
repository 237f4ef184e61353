// TGeradorArquivosQueltaServico: the service module. At start it reads the settings and creates the output
// folder; its 100 ms timer attempts the catch-up (one automatic export run per day, every day since the last
// automatic generation, oldest first) once when the configured minute comes, and after a failed attempt again
// after a pause that grows (TAgendaTentativas) until one succeeds.
#pragma once

#include <optional>
#include <string>

#include "engine/UConfig.h"
#include "platform/Relogio.h"
#include "service/AgendaTentativas.h"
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
    // settings reader pass through. A start ends any pause: when the settings are complete, today's hour has
    // come and today's generation is not recorded (the service was down at the hour, or is restarted after a
    // failure), the first tick attempts the catch-up.
    void ServiceStart();

    // One timer tick. It attempts the catch-up when a retry is due; otherwise, while no retry waits, at the
    // first tick of the minute HoraGeracao of the settings (compared as times of day, so "8:5" is 08:05) on a
    // day without an attempt since its hour. A failed attempt schedules the retry (ProximaTentativa), then
    // raises its error with CR + the error's class name after the message, once whatever the layers below had
    // appended; the days after the failed one are not generated in that attempt. A run cancelled by the
    // service's stop raises ECancelado as it is. A HoraGeracao that is not a time raises EConvertError at
    // every tick without a due retry. Once a minute the tick reads the settings file again: a change counts
    // in VersaoConfiguracao and ends a pause (the next tick attempts); there is no other input or output.
    void TimerTimer();

    // When the timer will next attempt: the retry while one waits, else today at HoraGeracao while that
    // minute has not begun, else tomorrow at it. Nothing when HoraGeracao is not a time and no retry waits.
    std::optional<TDateTime> ProximaGeracao() const;
    // The retry that waits after a failed attempt; nothing when none does.
    std::optional<TDateTime> ProximaTentativa() const { return tentativas_.Proxima(); }

    TTimer Timer;
    // The settings the catch-up uses: read at start and at every attempt.
    const TConfig& ConfigAtual() const { return Config; }
    // The settings file as last read (at start, after every attempt and once a minute), and how many reads
    // found it different from the read before, the start's read counting as the first: whoever reports on the
    // settings tells a new content from one already reported.
    const TConfig& ConfigArquivo() const { return arquivo_; }
    unsigned VersaoConfiguracao() const { return versao_; }

  private:
    // Reads the settings again; when Configurado, one automatic run for each day from the day after
    // DataUltimaGeracaoAutomatica up to today, oldest first (none when that date is today or later). A failed
    // run ends the catch-up; the run records each day it generates, so the next attempt starts at the failed
    // day.
    void GerarAutomatico();
    // One attempt at `agora`: the catch-up, and the schedule's and the file's state after it.
    void Tentar(TDateTime agora);
    // Reads the settings file into arquivo_; true when it differs from the read before. A file that cannot be
    // read changes nothing: the next attempt reports its error.
    bool ReleuConfiguracaoMudada(TDateTime agora);

    IMotorExportacao& motor_;
    const IRelogio& relogio_;
    TConfig Config;
    TAgendaTentativas tentativas_;
    TDateTime diaTentado_;  // the last day with an attempt at or after its hour
    TConfig arquivo_;
    unsigned versao_ = 0;
    TDateTime lidoEm_;  // when arquivo_ was read
};
