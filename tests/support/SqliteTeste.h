// For tests that need SQLite (the run history): skips the test, visibly, where the library cannot be loaded
// (a Windows without winsqlite3.dll or sqlite3.dll, as wine is).
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/Sqlite.h"

#define QUELTA_EXIGIR_SQLITE()                                          \
    do {                                                                \
        std::string motivoSemSqlite_;                                   \
        if (!SqliteDisponivel(&motivoSemSqlite_))                       \
            GTEST_SKIP() << "sem SQLite: " << motivoSemSqlite_;         \
    } while (0)
