/*
 * Checks how Variant converts a value of one kind to text, integers, doubles, booleans and dates,
 * and how failed conversions report themselves. Text-to-number and number-to-text conversions read
 * the shared decimal separator in FormatoAtual, so tests set it first and the fixture restores it
 * afterwards. A failed conversion must throw EConvertError.
 */
#include "platform/Variant.h"

#include <gtest/gtest.h>

#include <limits>

#include "platform/Excecoes.h"
#include "platform/Numeros.h"

namespace {

class VariantTest : public ::testing::Test {
  protected:
    // Restores the separator saved when the fixture was built, so a test that changes it cannot
    // leak into the next.
    void TearDown() override { FormatoAtual().separadorDecimal = anterior_; }
    char anterior_ = FormatoAtual().separadorDecimal;
};

// Calls the given conversion through a member pointer; if it returns, the test fails. Only
// EConvertError is caught here, so any other exception still fails the test.
void EsperarErro(const Variant& v, int32_t (Variant::*conversao)() const, const std::string& mensagem) {
    try {
        (v.*conversao)();
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), mensagem);
    }
}

TEST_F(VariantTest, KindsAndText) {
    FormatoAtual().separadorDecimal = '.';
    EXPECT_EQ(Variant().Tipo(), TipoVariant::Null);
    EXPECT_EQ(Variant("x").Tipo(), TipoVariant::String);
    EXPECT_EQ(Variant(int64_t{1}).Tipo(), TipoVariant::Int64);
    EXPECT_EQ(Variant().AsString(), "");
    EXPECT_EQ(Variant(true).AsString(), "True");
    EXPECT_EQ(Variant(false).AsString(), "False");
    EXPECT_EQ(Variant(-12).AsString(), "-12");
    // 9007199254740993 is 2^53 + 1, which a double cannot hold, so this text shows that Int64
    // values are not formatted through a double.
    EXPECT_EQ(Variant(int64_t{9007199254740993}).AsString(), "9007199254740993");
    // 19.9 * 100 is not exactly 1990 as a double, so the expected text must round that error away.
    EXPECT_EQ(Variant(19.9 * 100).AsString(), "1990");
    EXPECT_EQ(Variant(1E-6).AsString(), "1E-6");
    EXPECT_EQ(Variant(std::string(" a ")).AsString(), " a ");
    EXPECT_EQ(Variant(EncodeDate(2024, 3, 5)).AsString(), "05/03/2024");
    EXPECT_EQ(Variant(EncodeDateTime(2024, 3, 5, 8, 9, 10)).AsString(), "05/03/2024 08:09:10");
}

TEST_F(VariantTest, NumbersUseTheRegionalSeparator) {
    FormatoAtual().separadorDecimal = ',';
    EXPECT_EQ(Variant(2.5).AsString(), "2,5");
    EXPECT_EQ(Variant("2,5").AsDouble(), 2.5);
    EXPECT_THROW(Variant("2.5").AsDouble(), EConvertError);
    FormatoAtual().separadorDecimal = '.';
    EXPECT_EQ(Variant(" 2.5 ").AsDouble(), 2.5);
}

// Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Values off the half go to the
// nearest integer, as 2.4999 and 2.5001 show.
TEST_F(VariantTest, IntegersRoundHalfToEven) {
    struct Caso {
        Variant valor;
        int32_t inteiro;
    };
    const Caso casos[] = {
        {2.5, 2},
        {3.5, 4},
        {-2.5, -2},
        {-3.5, -4},
        {2.4999, 2},
        {2.5001, 3},
        {"2.5", 2},
        {"7", 7},
        {" -8 ", -8},
        {true, 1},
        {false, 0},
        {int64_t{2147483647}, 2147483647},
        {TDateTime(45351.75), 45352},
    };
    FormatoAtual().separadorDecimal = '.';
    for (const Caso& c : casos) {
        // Labels a failing case with its own text, since the table loop gives no other clue.
        SCOPED_TRACE(c.valor.AsString());
        EXPECT_EQ(c.valor.AsInteger(), c.inteiro);
        EXPECT_EQ(c.valor.AsInt64(), c.inteiro);
    }
}

TEST_F(VariantTest, ConversionsThatFailNameBothKinds) {
    EsperarErro(Variant("abc"), &Variant::AsInteger,
                "Could not convert variant of type (String) into type (Integer)");
    EsperarErro(Variant(), &Variant::AsInteger,
                "Could not convert variant of type (Null) into type (Integer)");
    // 2147483648 is one past the int32 maximum.
    EsperarErro(Variant(int64_t{2147483648}), &Variant::AsInteger,
                "Could not convert variant of type (Int64) into type (Integer)");
    // -2147483648.6 rounds to -2147483649, outside int32, while -2147483648.4 on the next check
    // rounds to the minimum. So the range check applies after rounding.
    EsperarErro(Variant(-2147483648.6), &Variant::AsInteger,
                "Could not convert variant of type (Double) into type (Integer)");
    EXPECT_EQ(Variant(-2147483648.4).AsInteger(), std::numeric_limits<int32_t>::min());
    EXPECT_THROW(Variant(1E19).AsInt64(), EConvertError);
    EXPECT_THROW(Variant(std::numeric_limits<double>::quiet_NaN()).AsInt64(), EConvertError);
    EXPECT_THROW(Variant().AsDouble(), EConvertError);
    EXPECT_THROW(Variant("").AsDouble(), EConvertError);
    EXPECT_THROW(Variant().AsBoolean(), EConvertError);
    EXPECT_THROW(Variant("sim").AsBoolean(), EConvertError);
    EXPECT_THROW(Variant().AsDateTime(), EConvertError);
    EXPECT_THROW(Variant(true).AsDateTime(), EConvertError);
    try {
        // The text is shaped like a date but names a day February lacks, and the message names
        // Date as the target.
        Variant("31/02/2024").AsDateTime();
        ADD_FAILURE() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "Could not convert variant of type (String) into type (Date)");
    }
}

TEST_F(VariantTest, BooleansAndDates) {
    FormatoAtual().separadorDecimal = '.';
    EXPECT_TRUE(Variant(" true ").AsBoolean());
    EXPECT_FALSE(Variant("FALSE").AsBoolean());
    // Numeric text counts as true when it is nonzero, like the numbers on the lines below.
    EXPECT_TRUE(Variant("-1").AsBoolean());
    EXPECT_FALSE(Variant(0.0).AsBoolean());
    EXPECT_TRUE(Variant(int64_t{3}).AsBoolean());
    EXPECT_EQ(Variant(true).AsDouble(), 1.0);
    EXPECT_EQ(Variant("05/03/2024 10:07").AsDateTime(), EncodeDateTime(2024, 3, 5, 10, 7, 0));
    EXPECT_EQ(Variant(45351.5).AsDateTime(), TDateTime(45351.5));
    // An integer is read as a day serial; 45351 is 29/02/2024, and the last line converts that
    // date back.
    EXPECT_EQ(Variant(45351).AsDateTime(), EncodeDate(2024, 2, 29));
    EXPECT_EQ(Variant(EncodeDate(2024, 2, 29)).AsDouble(), 45351.0);
}

TEST_F(VariantTest, EqualityNeedsTheSameKindAndValue) {
    EXPECT_EQ(Variant("a"), Variant(std::string("a")));
    EXPECT_EQ(Variant(), Variant());
    // Equal numbers of different kinds are unequal, and an empty string is not Null.
    EXPECT_FALSE(Variant(1) == Variant(int64_t{1}));
    EXPECT_FALSE(Variant(1) == Variant(2));
    EXPECT_FALSE(Variant("") == Variant());
}

}  // namespace
