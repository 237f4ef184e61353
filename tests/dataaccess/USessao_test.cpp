/*
 * Checks that TSessao fixes its date, without the time of day, on the first getDataSessao call and
 * keeps it after the clock moves past midnight.
 */
#include "dataaccess/USessao.h"

#include <gtest/gtest.h>

#include "support/RelogioFixo.h"

namespace {

TEST(TSessao, DataDaSessaoFicaNoDiaDaPrimeiraChamada) {
    RelogioFixo relogio(EncodeDateTime(2024, 3, 10, 23, 59, 0));
    TSessao sessao;
    EXPECT_EQ(sessao.DataSessao, TDateTime());

    EXPECT_EQ(sessao.getDataSessao(), EncodeDate(2024, 3, 10));  // without the time of day
    relogio.Avancar(1);
    EXPECT_EQ(sessao.getDataSessao(), EncodeDate(2024, 3, 10));
    EXPECT_EQ(sessao.DataSessao, EncodeDate(2024, 3, 10));
}

}  // namespace
