/*
 * Tests the conversions between numbers and text. FloatToStr writes a double with at most 15
 * significant digits, in plain or exponent form, and FormatarFixo rounds to a fixed number of
 * decimals. StrToFloat, TryStrToFloat, StrToInt and TryStrToInt parse strictly, throwing
 * EConvertError with a message that quotes the text. The decimal separator is either passed in or
 * read from FormatoAtual(), which LerFormatoRegional fills from the Windows regional settings or,
 * elsewhere, from the environment's locale. Tests that change FormatoAtual(), the locale or the
 * environment restore them when they finish.
 */
#include "platform/Numeros.h"

#include <gtest/gtest.h>
#include <locale.h>
#ifdef _WIN32
#include <windows.h>
#endif

#include <cmath>
#include <cstdlib>
#include <limits>
#include <random>

#include "platform/Excecoes.h"

namespace {

TEST(FloatToStr, GeneralDecimalText) {
    struct Caso {
        double valor;
        const char* texto;
    };
    // Rounding to 15 significant digits hides binary noise. 0.1 + 0.2 is stored as
    // 0.30000000000000004 and prints 0.3, and 1.005 * 100 is stored just below 100.5 yet prints
    // 100.5. Negative zero prints without a sign.
    const Caso casos[] = {
        {2500, "2500"},
        {1990, "1990"},
        {2.5, "2.5"},
        {-5000, "-5000"},
        {0.0025 * 1000, "2.5"},
        {0.1 + 0.2, "0.3"},
        {19.9 * 100, "1990"},
        {1.005 * 100, "100.5"},
        {0.1, "0.1"},
        {1.0 / 3, "0.333333333333333"},
        {2.0 / 3, "0.666666666666667"},
        {-123.456, "-123.456"},
        {0, "0"},
        {-0.0, "0"},
        // Exponent form below 1E-5 in magnitude and with more than 15 integer digits.
        {1E-6, "1E-6"},
        {-2.5E-7, "-2.5E-7"},
        {0.00001, "0.00001"},
        {0.000015, "0.000015"},
        {9.87654321E-6, "9.87654321E-6"},
        {1E16, "1E16"},
        {1.5E20, "1.5E20"},
        {1E15, "1E15"},
        {999999999999999, "999999999999999"},
        {-999999999999999, "-999999999999999"},
        {123456789012345678.0, "1.23456789012346E17"},
        // Rounding to 15 digits can carry into a new integer digit.
        {999999999999999.9, "1E15"},
        {0.99999999999999999, "1"},
        // Halves at the 16th digit go up (away from zero), not to even.
        {1234567890123445.0, "1.23456789012345E15"},
        {-1234567890123445.0, "-1.23456789012345E15"},
        {1E-300, "1E-300"},
        {std::numeric_limits<double>::max(), "1.79769313486232E308"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::nan(""), "NAN"},
    };
    // Passing '.' keeps these cases independent of FormatoAtual().
    for (const Caso& c : casos) EXPECT_EQ(FloatToStr(c.valor, '.'), c.texto) << c.texto;
}

TEST(FloatToStr, UsesTheGivenOrRegionalSeparator) {
    EXPECT_EQ(FloatToStr(2.5, ','), "2,5");
    EXPECT_EQ(FloatToStr(-0.001, ','), "-0,001");
    EXPECT_EQ(FloatToStr(1.5E20, ','), "1,5E20");
    EXPECT_EQ(FloatToStr(1990, ','), "1990");
    // The one-argument FloatToStr reads FormatoAtual().separadorDecimal. The test sets it to ','
    // and restores it afterwards.
    const char anterior = FormatoAtual().separadorDecimal;
    FormatoAtual().separadorDecimal = ',';
    EXPECT_EQ(FloatToStr(12.75), "12,75");
    FormatoAtual().separadorDecimal = anterior;
}

TEST(FloatToStr, FifteenDigitTextsReadBackAndPrintTheSame) {
    // A fixed seed makes the 20000 cases the same on every run.
    std::mt19937_64 gerador(20240229);
    // The mantissa has at most 15 digits, so every text fits what FloatToStr can print exactly.
    std::uniform_int_distribution<int64_t> mantissa(1, 999'999'999'999'999);
    std::uniform_int_distribution<int> expoente(-25, 25);
    for (int i = 0; i < 20000; ++i) {
        std::string texto = std::to_string(mantissa(gerador)) + "E" + std::to_string(expoente(gerador));
        const double valor = StrToFloat(texto, '.');
        const std::string impresso = FloatToStr(valor, '.');
        // The printed text must parse back to the same double, and printing it again must give the
        // same text. ASSERT stops at the first failing case.
        ASSERT_EQ(StrToFloat(impresso, '.'), valor) << texto << " -> " << impresso;
        ASSERT_EQ(FloatToStr(StrToFloat(impresso, '.'), '.'), impresso);
    }
}

TEST(FormatarFixo, RoundsHalvesAwayFromZeroOnTheDecimalDigits) {
    struct Caso {
        double valor;
        int casas;
        const char* texto;
    };
    // Halves are judged on the value rounded to 15 significant digits, not on its exact binary
    // form. 1.005 and 2.675 are stored slightly below the half, yet they still round up. -0.001 at
    // two places prints 0.00 with no minus sign.
    const Caso casos[] = {
        {12.345, 2, "12.35"},
        {1.005, 2, "1.01"},
        {2.675, 2, "2.68"},
        {-1.5, 0, "-2"},
        {0.5, 0, "1"},
        {2.5, 0, "3"},
        {-2.5, 0, "-3"},
        {0.125, 2, "0.13"},
        {-12.345, 2, "-12.35"},
        {9.995, 2, "10.00"},
        {99.5, 0, "100"},
        {0.005, 2, "0.01"},
        {0.0049, 2, "0.00"},
        {0.004, 2, "0.00"},
        {-0.001, 2, "0.00"},
        {0.5, 2, "0.50"},
        {0, 2, "0.00"},
        {-0.0, 0, "0"},
        {1E-10, 3, "0.000"},
        {100, 0, "100"},
        {1234567.891, 2, "1234567.89"},
        {1E20, 2, "100000000000000000000.00"},
        {0.9999, 3, "1.000"},
        {7, -1, "7"},
        // Binary noise of a calculation beyond 15 digits does not decide the rounding.
        {0.145 * 3, 2, "0.44"},
        {1.115 * 3, 2, "3.35"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(FormatarFixo(c.valor, c.casas, '.'), c.texto) << c.valor << " " << c.casas;
    }
    // The separator changes only the character printed for the point.
    EXPECT_EQ(FormatarFixo(-12.345, 2, ','), "-12,35");
}

TEST(StrToFloat, AcceptedForms) {
    struct Caso {
        const char* texto;
        char separador;
        double valor;
    };
    // Accepted forms include outer blanks, a sign, a missing integer or fraction part, an exponent
    // with 'E' or 'e', and leading zeros.
    const Caso casos[] = {
        {"1.5", '.', 1.5}, {" 1.5\t", '.', 1.5},   {"-2", '.', -2},    {"+3.25", '.', 3.25},
        {".5", '.', 0.5},  {"5.", '.', 5},         {"1E3", '.', 1000}, {"1e-2", '.', 0.01},
        {"1,5", ',', 1.5}, {"-1,5E+2", ',', -150}, {"0", '.', 0},      {"007", '.', 7},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        EXPECT_EQ(StrToFloat(c.texto, c.separador), c.valor);
    }
}

TEST(StrToFloat, RejectedFormsNameTheText) {
    // Rejected forms include hexadecimal, inf and nan, 1e400 (beyond the range of double), the
    // wrong separator, thousands grouping, inner blanks, and a lone '.' or '-'.
    const char* casos[] = {"",     " ",   "1,5", "1.5.2", "abc", "1e", "--1",  "1 5",
                           "0x10", "inf", "nan", "1e400", ".",   "-",  "1.5x", "1,000.5"};
    for (const char* texto : casos) {
        SCOPED_TRACE(texto);
        // The Try form returns false and leaves the output at its earlier 42.
        double valor = 42;
        EXPECT_FALSE(TryStrToFloat(texto, valor, '.'));
        EXPECT_EQ(valor, 42);
        try {
            StrToFloat(texto, '.');
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(texto) + "' is not a valid floating point value");
        }
    }
    // With ',' as the separator, '.' is not accepted as a decimal point.
    EXPECT_THROW(StrToFloat("1.5", ','), EConvertError);
}

TEST(StrToInt, AcceptedAndRejected) {
    EXPECT_EQ(StrToInt(" 42 "), 42);
    EXPECT_EQ(StrToInt("-7"), -7);
    EXPECT_EQ(StrToInt("+7"), 7);
    // The full int64_t range is accepted; one past the maximum is refused.
    EXPECT_EQ(StrToInt("9223372036854775807"), std::numeric_limits<int64_t>::max());
    EXPECT_EQ(StrToInt("-9223372036854775808"), std::numeric_limits<int64_t>::min());
    for (const char* texto : {"9223372036854775808", "1.0", "", "+-1", "-+1", "12a", "1 2", "+", "0x1F"}) {
        SCOPED_TRACE(texto);
        int64_t valor = 5;
        EXPECT_FALSE(TryStrToInt(texto, valor));
        EXPECT_EQ(valor, 5);
        try {
            StrToInt(texto);
            ADD_FAILURE() << "no error";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(texto) + "' is not a valid integer value");
        }
    }
    // The minimum is written as -max - 1 because 9223372036854775808 does not fit as a positive
    // int64_t literal.
    EXPECT_EQ(IntToStr(-9223372036854775807 - 1), "-9223372036854775808");
}

#ifdef _WIN32
// Windows takes the separator from the user's regional settings.
TEST(FormatoRegionalWindows, SeparatorOfTheUsersRegionalSettings) {
    wchar_t anterior[8] = {};
    // The test changes the real user setting, so it saves the current separator first and puts it
    // back at the end.
    ASSERT_GT(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, anterior, 8), 0);
    const char antes = FormatoAtual().separadorDecimal;
    // A single ASCII character is used as it is; a two-character separator or a non-ASCII one
    // gives '.'.
    const std::pair<const wchar_t*, char> casos[] = {{L",", ','}, {L".", '.'}, {L"::", '.'}, {L"\u066B", '.'}};
    for (const auto& [regional, esperado] : casos) {
        ASSERT_TRUE(SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, regional));
        // Setting '?' shows that LerFormatoRegional really sets the value, rather than leaving the
        // one from the previous case.
        FormatoAtual().separadorDecimal = '?';
        LerFormatoRegional();
        EXPECT_EQ(FormatoAtual().separadorDecimal, esperado);
    }
    SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, anterior);
    FormatoAtual().separadorDecimal = antes;
}
#else
// Sets an environment variable for the life of the object.
class Ambiente {
  public:
    // Records whether the variable existed and what it held, so the destructor can restore it or
    // remove it.
    Ambiente(const char* nome, const char* valor) : nome_(nome) {
        if (const char* antes = std::getenv(nome)) anterior_ = antes, tinha_ = true;
        setenv(nome, valor, 1);
    }
    ~Ambiente() {
        if (tinha_) {
            setenv(nome_.c_str(), anterior_.c_str(), 1);
        } else {
            unsetenv(nome_.c_str());
        }
    }

  private:
    std::string nome_, anterior_;
    bool tinha_ = false;
};

// A locale with "," as decimal separator: the one the build compiled into LOCPATH
// (QUELTA_TEST_LOCALE_VIRGULA), otherwise the first one the machine has; "" when it does not load or there is
// none.
std::string LocaleComVirgula() {
#ifdef QUELTA_TEST_LOCALE_VIRGULA
    const char* const nomes[] = {QUELTA_TEST_LOCALE_VIRGULA};
#else
    const char* const nomes[] = {"pt_BR.UTF-8", "pt_BR.utf8", "de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8",
                                 "fr_FR.utf8",  "pt_BR",      "de_DE",       "fr_FR"};
#endif
    for (const char* nome : nomes) {
        // The locale is only loaded to test that it exists, with LC_NUMERIC only and without
        // touching the global locale. The handle is freed at once and only the name is kept.
        if (locale_t l = newlocale(LC_NUMERIC_MASK, nome, static_cast<locale_t>(0))) {
            freelocale(l);
            return nome;
        }
    }
    // An empty name tells SetUp that no comma locale was found.
    return "";
}

class FormatoRegional : public ::testing::Test {
  protected:
    void TearDown() override {
        // Restores the separator saved when the fixture was built, and puts LC_NUMERIC back to "C"
        // because a test calls setlocale.
        FormatoAtual().separadorDecimal = anterior_;
        setlocale(LC_NUMERIC, "C");
    }
    // Captured when the fixture is built, before the test body changes the separator.
    char anterior_ = FormatoAtual().separadorDecimal;
};

TEST_F(FormatoRegional, CLocaleGivesAPoint) {
    Ambiente todos("LC_ALL", "C");
    // ',' is set first so the check shows that LerFormatoRegional replaced it.
    FormatoAtual().separadorDecimal = ',';
    LerFormatoRegional();
    EXPECT_EQ(FormatoAtual().separadorDecimal, '.');
}

TEST_F(FormatoRegional, UnknownLocaleGivesAPoint) {
    // A locale that does not load falls back to '.'.
    Ambiente todos("LC_ALL", "xx_NOWHERE.UTF-8");
    FormatoAtual().separadorDecimal = ',';
    LerFormatoRegional();
    EXPECT_EQ(FormatoAtual().separadorDecimal, '.');
}

// Needs a locale with a decimal comma. When the build compiled one, it must load or the test fails; without
// one from the build the test is skipped on a machine that has none.
class FormatoRegionalComVirgula : public FormatoRegional {
  protected:
    void SetUp() override {
        // If no comma locale is found, SetUp fails or skips, so the test body always runs with a
        // non-empty name.
        nome = LocaleComVirgula();
        if (!nome.empty()) return;
#ifdef QUELTA_TEST_LOCALE_VIRGULA
        const char* locpath = std::getenv("LOCPATH");
        FAIL() << "the build compiled " QUELTA_TEST_LOCALE_VIRGULA " but it does not load (LOCPATH="
               << (locpath ? locpath : "not set") << ")";
#else
        GTEST_SKIP() << "no locale with a decimal comma installed";
#endif
    }
    std::string nome;
};

TEST_F(FormatoRegionalComVirgula, CommaLocaleIsReadWithoutChangingTheGlobalLocale) {
    // LC_ALL takes priority over the other locale variables, so setting it alone chooses the
    // locale.
    Ambiente todos("LC_ALL", nome.c_str());
    LerFormatoRegional();
    EXPECT_EQ(FormatoAtual().separadorDecimal, ',');
    // Reading the regional separator leaves the C library's global LC_NUMERIC at "C".
    EXPECT_STREQ(setlocale(LC_NUMERIC, nullptr), "C");
    EXPECT_EQ(FloatToStr(2.5), "2,5");
}

TEST_F(FormatoRegionalComVirgula, ConversionsIgnoreTheGlobalLocale) {
    // Some libraries (a GUI toolkit) switch the C library to the environment's locale.
    ASSERT_NE(setlocale(LC_NUMERIC, nome.c_str()), nullptr);
    // With the global locale switched to a comma locale, conversions given '.' still use '.',
    // showing they do not depend on setlocale.
    EXPECT_EQ(FloatToStr(2.5, '.'), "2.5");
    EXPECT_EQ(FormatarFixo(2.5, 2, '.'), "2.50");
    EXPECT_EQ(StrToFloat("2.5", '.'), 2.5);
    EXPECT_THROW(StrToFloat("2,5", '.'), EConvertError);
}
#endif

}  // namespace
