// Whether this machine can load a Firebird client library (none exists for the Windows build here). The test
// programs that need a database skip all their tests, visibly, without one (MainBanco.cpp).
#pragma once

#include <string>

// Empty when the client loads; otherwise the reason it does not.
std::string MotivoSemClienteFirebird();

// For a file that holds tests with and without a database: the first statement of each test (or of its
// fixture's SetUp) that needs one. Skips the test, visibly, without a client library. Such tests belong to a
// suite whose name ends in "Banco", which gives them the ctest label "banco" (tests/CMakeLists.txt).
#define QUELTA_EXIGIR_BANCO()                                                     \
    do {                                                                          \
        const std::string motivoSemCliente_ = MotivoSemClienteFirebird();         \
        if (!motivoSemCliente_.empty())                                           \
            GTEST_SKIP() << "sem cliente do Firebird: " << motivoSemCliente_;     \
    } while (0)
