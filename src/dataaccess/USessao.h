// TSessao: the process-wide session, which supplies the reference date of the run (the day special prices are
// in force).
#pragma once

#include "platform/DataHora.h"

class TSessao {
public:
    // The process's single session, created on the first call and never destroyed.
    static TSessao& getInstancia();

    // A session whose date is not yet fixed. Programs use getInstancia(); tests make their own.
    TSessao() = default;
    TSessao(const TSessao&) = delete;
    TSessao& operator=(const TSessao&) = delete;

    // The date (without time of day) of the clock in force at this session's first call; later calls return
    // that same date even after midnight has passed.
    TDateTime getDataSessao();

    TDateTime DataSessao;  // the zero date until the first getDataSessao
};
