// TSessao: a run's session, which supplies the run's reference date (the day special prices are in force).
// Each run's context holds its own.
#pragma once

#include "platform/DataHora.h"

class TSessao {
public:
    // A session whose date is not yet fixed.
    TSessao() = default;
    TSessao(const TSessao&) = delete;
    TSessao& operator=(const TSessao&) = delete;

    // The date (without time of day) of the clock in force at this session's first call; later calls return
    // that same date even after midnight has passed.
    TDateTime getDataSessao();

    TDateTime DataSessao;  // the zero date until the first getDataSessao
};
