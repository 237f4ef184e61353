/*
 * Pins down the date and time arithmetic. A TDateTime holds days since 30/12/1899 in its integer
 * part and the time of day in its fraction. EncodeDate and DecodeDateTime convert to and from
 * calendar parts over years 1 to 9999, and the text functions format and parse dd/mm/yyyy.
 * ParaDataBanco and DeDataBanco convert to a database form of whole days from 17/11/1858 plus
 * ten-thousandths of a second. The StrToDate tests run against a RelogioFixo, so a year that is
 * left out or written with two digits follows a known "now".
 */
#include "platform/DataHora.h"

#include <gtest/gtest.h>

#include "platform/Excecoes.h"
#include "support/RelogioFixo.h"

namespace {

TEST(DataHora, DayNumbersOfKnownDates) {
    struct Caso {
        int ano, mes, dia;
        double valor;
    };
    // Day 0 is 30/12/1899, and 1/1/0001 and 31/12/9999 are the ends of the range; 1/1/1900 is day
    // 2 because 31/12/1899 lies between.
    const Caso casos[] = {
        {1899, 12, 30, 0},      {1900, 1, 1, 2},    {2000, 3, 1, 36586},     {2024, 2, 29, 45351},
        {1858, 11, 17, -15018}, {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::to_string(c.dia) + "/" + std::to_string(c.mes) + "/" + std::to_string(c.ano));
        EXPECT_EQ(EncodeDate(c.ano, c.mes, c.dia).valor, c.valor);
        const PartesData p = DecodeDateTime(TDateTime(c.valor));
        EXPECT_EQ(p.ano, c.ano);
        EXPECT_EQ(p.mes, c.mes);
        EXPECT_EQ(p.dia, c.dia);
    }
}

TEST(DataHora, EveryDayDecodesAndEncodesBack) {
    // Steps of 97 days cross the whole range in about 37,650 round trips, each of which must give
    // back the same day number.
    for (int dia = -693593; dia <= 2958465; dia += 97) {
        const PartesData p = DecodeDateTime(TDateTime(dia));
        ASSERT_EQ(EncodeDate(p.ano, p.mes, p.dia).valor, dia) << dia;
    }
}

TEST(DataHora, InvalidPartsRaise) {
    EXPECT_THROW(EncodeDate(2023, 2, 29), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 4, 31), EConvertError);
    EXPECT_THROW(EncodeDate(2024, 13, 1), EConvertError);
    EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
    // 1900 is divisible by 100 and not by 400, so it is no leap year; 2000 is divisible by 400, so
    // it is one.
    EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
    EXPECT_NO_THROW(EncodeDate(2000, 2, 29));
    EXPECT_THROW(EncodeDateTime(2024, 1, 1, 24, 0, 0), EConvertError);
    EXPECT_THROW(EncodeDateTime(2024, 1, 1, 0, 60, 0), EConvertError);
    EXPECT_THROW(EncodeDateTime(2024, 1, 1, 0, 0, 0, 1000), EConvertError);
    // Day 1e12 lies far past 31/12/9999, so decoding must raise.
    EXPECT_THROW(DecodeDateTime(TDateTime(1e12)), EConvertError);
}

TEST(DataHora, DatesBeforeTheZeroDateKeepTheTimeAsTheFractionMagnitude) {
    // Before day 0 the time is kept as the size of the fraction: 29/12/1899 is day -1 and 06:00 is
    // 0.25, giving -1.25, and DateOf drops the 0.25 to leave -1.0.
    const TDateTime antes = EncodeDateTime(1899, 12, 29, 6, 0, 0);
    EXPECT_EQ(antes.valor, -1.25);
    EXPECT_EQ(DateOf(antes).valor, -1.0);
    EXPECT_EQ(DateTimeToStr(antes), "29/12/1899 06:00:00");
    // -0.5 has day part 0, which is 30/12/1899, and a time of 0.5, which is noon.
    EXPECT_EQ(DateTimeToStr(TDateTime(-0.5)), "30/12/1899 12:00:00");
    EXPECT_EQ(DateOf(EncodeDateTime(2024, 5, 6, 23, 59, 59, 999)), EncodeDate(2024, 5, 6));
}

TEST(DataHora, Texts) {
    const TDateTime momento = EncodeDateTime(2024, 3, 5, 7, 8, 9, 45);
    EXPECT_EQ(DateToStr(momento), "05/03/2024");
    EXPECT_EQ(DateTimeToStr(momento), "05/03/2024 07:08:09");
    EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 3, 5)), "05/03/2024");
    // Any time other than midnight, even below a second, shows the time part.
    EXPECT_EQ(DateTimeToStr(EncodeDateTime(2024, 3, 5, 0, 0, 0, 500)), "05/03/2024 00:00:00");
    EXPECT_EQ(DateToStr(TDateTime(0)), "30/12/1899");
    EXPECT_EQ(DateToStr(EncodeDate(987, 1, 2)), "02/01/0987");
    EXPECT_EQ(TimeToStrHHNN(momento), "07:08");
    EXPECT_EQ(FormatDateTime("yyyymmdd", momento), "20240305");
    // Field letters are read regardless of case, so DD and MM work as dd and mm; zzz is the
    // milliseconds in three digits.
    EXPECT_EQ(FormatDateTime("DD.MM.YY hh:nn:ss.zzz", momento), "05.03.24 07:08:09.045");
    // Text in double or single quotes is copied without its quotes and its letters are not read as
    // fields; x is not a field letter and stays as it is.
    EXPECT_EQ(FormatDateTime("\"dia\" dd 'mm' x", momento), "dia 05 mm x");
}

TEST(DataHora, TimeRoundsToTheMillisecondAndCarriesIntoTheNextDay) {
    // 1 - 1e-10 days is less than half a millisecond before midnight, so it rounds up to day 1
    // with no time, and the time part is not shown.
    EXPECT_EQ(DateTimeToStr(TDateTime(1.0 - 1e-10)), "31/12/1899");
    // 0.4 ms past noon rounds down, leaving 12:00:00.000.
    const PartesData p = DecodeDateTime(TDateTime(45351.0 + 0.5 + 0.4 / 86400000));
    EXPECT_EQ(p.hora, 12);
    EXPECT_EQ(p.milissegundo, 0);
}

class StrToDateTest : public ::testing::Test {
  protected:
    // The clock is fixed at 15/06/2025, so a date with no year takes 2025 and a two-digit year
    // lands in 1975..2074, starting fifty years before the clock's year.
    RelogioFixo relogio{EncodeDateTime(2025, 6, 15, 10, 30, 0)};
};

TEST_F(StrToDateTest, AcceptedForms) {
    struct Caso {
        const char* texto;
        int ano, mes, dia;
    };
    const Caso casos[] = {
        {"05/03/2024", 2024, 3, 5},  {"5/3/2024", 2024, 3, 5},     {"  05/03/2024\t", 2024, 3, 5},
        {"5 /03/ 2024", 2024, 3, 5}, {"05/03", 2025, 3, 5},        {"29/02/2024", 2024, 2, 29},
        {"05/03/24", 2024, 3, 5},    {"05/03/74", 2074, 3, 5},     {"05/03/75", 1975, 3, 5},
        {"05/03/0024", 24, 3, 5},    {"31/12/9999", 9999, 12, 31}, {"01/01/0001", 1, 1, 1},
        {"05/03/4", 2004, 3, 5},     {"05/03/024", 24, 3, 5},  // one digit takes a century, three do not
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(StrToDate(c.texto), EncodeDate(c.ano, c.mes, c.dia));
        EXPECT_EQ(StrToDateTime(c.texto), EncodeDate(c.ano, c.mes, c.dia));
        TDateTime data;
        EXPECT_TRUE(TryStrToDate(c.texto, data));
        EXPECT_EQ(data, EncodeDate(c.ano, c.mes, c.dia));
    }
}

TEST_F(StrToDateTest, RejectedFormsNameTheText) {
    const char* casos[] = {"",           "  /  /    ",  "31/02/2024",  "29/02/2023",       "05/03/",
                           "05-03-2024", "005/03/2024", "05/03/20245", "5/3/2024x",        "05/13/2024",
                           "00/03/2024", "05/03/0000",  "a5/03/2024",  "05/03/2024 10:00", "/03/2024"};
    for (const char* texto : casos) {
        SCOPED_TRACE(texto);
        // The output starts at 123 so each case can check that a failed parse leaves it unchanged.
        TDateTime data(123.0);
        EXPECT_FALSE(TryStrToDate(texto, data));
        EXPECT_EQ(data.valor, 123.0);
        try {
            StrToDate(texto);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(texto) + "' is not a valid date");
        }
    }
}

TEST_F(StrToDateTest, DateAndTime) {
    EXPECT_EQ(StrToDateTime("05/03/2024 10:07"), EncodeDateTime(2024, 3, 5, 10, 7, 0));
    EXPECT_EQ(StrToDateTime(" 5/3/2024  7:08:09 "), EncodeDateTime(2024, 3, 5, 7, 8, 9));
    EXPECT_EQ(StrToDateTime("29/12/1899 06:00"), TDateTime(-1.25));
    for (const char* texto : {"05/03/2024 24:00", "05/03/2024 10", "05/03/2024 10:60",
                              "05/03/2024 10:00:", "05/03/2024 10:00 x", "10:00"}) {
        SCOPED_TRACE(texto);
        try {
            StrToDateTime(texto);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(texto) + "' is not a valid date and time");
        }
    }
}

TEST_F(StrToDateTest, TwoDigitYearsFollowTheClock) {
    // With the clock at 2090 the window moves to 2040..2139: 40 becomes 2040 and 39 becomes 2139.
    relogio.Definir(EncodeDate(2090, 1, 1));
    EXPECT_EQ(StrToDate("01/01/40"), EncodeDate(2040, 1, 1));
    EXPECT_EQ(StrToDate("01/01/39"), EncodeDate(2139, 1, 1));
    EXPECT_EQ(StrToDate("01/01"), EncodeDate(2090, 1, 1));
}

TEST(DataHora, DatabaseDates) {
    // Day 0 of the database form is 17/11/1858, which is 15018 days before TDateTime's day 0.
    EXPECT_EQ(DeDataBanco(0), EncodeDate(1858, 11, 17));
    EXPECT_EQ(DeDataBanco(15018), TDateTime(0));
    // 432,000,000 fractions is 12 h: 43,200 seconds times 10,000 units per second.
    EXPECT_EQ(DeDataBanco(15018 + 45351, 432'000'000), EncodeDateTime(2024, 2, 29, 12, 0, 0));
    EXPECT_EQ(DeDataBanco(0, 216'000'000), EncodeDateTime(1858, 11, 17, 6, 0, 0));

    struct Caso {
        TDateTime data;
        int32_t dias;
        uint32_t fracoes;
    };
    // 23:59:59.999 is 86,399.999 s, which times 10,000 gives 863,999,990; 13:14:15.160 gives
    // 476,551,600 in the same way; 1.0 - 1e-12 rounds to the next midnight, day 15019 with
    // fraction 0.
    const Caso casos[] = {
        {EncodeDate(1858, 11, 17), 0, 0},
        {EncodeDateTime(2024, 2, 29, 23, 59, 59, 999), 15018 + 45351, 863'999'990},
        {EncodeDateTime(1858, 11, 17, 6, 0, 0), 0, 216'000'000},
        {EncodeDateTime(1500, 7, 1, 13, 14, 15, 160),
         static_cast<int32_t>(EncodeDate(1500, 7, 1).valor) + 15018, 476'551'600},
        {TDateTime(1.0 - 1e-12), 15019, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(DateTimeToStr(c.data));
        // The outputs start at values that no case expects, so a call that left them untouched
        // would fail.
        int32_t dias = -1;
        uint32_t fracoes = 1;
        ParaDataBanco(c.data, dias, fracoes);
        EXPECT_EQ(dias, c.dias);
        EXPECT_EQ(fracoes, c.fracoes);
        const TDateTime volta = DeDataBanco(dias, fracoes);
        // The round trip is compared within 1e-9 days because fractions hold only ten-thousandths
        // of a second.
        EXPECT_NEAR(volta.valor, c.data.valor, 1e-9);
    }
}

}  // namespace
