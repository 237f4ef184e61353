/*
 * Checks the TFuncoes helpers against fixed cases: rounding and truncation under both decimal
 * separators, text padding, Iif, completion of partly typed dd/mm/yyyy dates, period validation
 * over two date fields, and reading and writing properties by name. Tests that depend on today's
 * date pin the clock with a RelogioFixo, which holds only for the test's scope. Period validation
 * goes through CampoData, a small in-memory ICampoData, so a test can read back the text the
 * validator wrote into each field. Property access uses TEntidade, whose table binds one member of
 * each supported type.
 */
#include "common/funcoes.h"

#include <gtest/gtest.h>

#include "platform/Excecoes.h"
#include "platform/Numeros.h"
#include "support/RelogioFixo.h"

namespace {

// Runs the body once with "." and once with "," as the regional decimal separator.
class ComSeparador : public ::testing::TestWithParam<char> {
  protected:
    // Saves whatever separator the process had before overwriting it, so TearDown restores that
    // value rather than a fixed default; the format is shared, and a changed separator would
    // otherwise carry into later tests.
    void SetUp() override {
        anterior_ = FormatoAtual().separadorDecimal;
        FormatoAtual().separadorDecimal = GetParam();
    }
    void TearDown() override { FormatoAtual().separadorDecimal = anterior_; }

  private:
    // The '.' is only a starting value: SetUp always overwrites it before TearDown reads it.
    char anterior_ = '.';
};

// Halves round away from zero for both signs, so -12.5 to no places gives -13. The case 12.345 to
// two places must give 12.35 even though the double is stored slightly below 12.345. Both runs
// must agree whatever the regional separator.
TEST_P(ComSeparador, Arredondar) {
    // clang-format off
    struct Caso {
        int casas;
        double valor, esperado;
    } casos[] = {
        {2, 12.345, 12.35},
        {2, -12.345, -12.35},
        {0, 12.5, 13},
        {0, -12.5, -13},
        {0, 12.4, 12},
        {3, 7.0, 7.0},
        {1, 0.04, 0},
    };
    // clang-format on
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(TFuncoes::Arredondar(caso.casas, caso.valor), caso.esperado) << caso.valor;
}

// Truncation cuts toward zero, so -1.999 gives -1.99. The exponent-form cases show small and large
// values are cut by magnitude: 1.25e-6 keeps 1e-6 at six places but drops to 0 at two.
TEST_P(ComSeparador, Truncar) {
    // clang-format off
    struct Caso {
        int casas;
        double valor, esperado;
    } casos[] = {
        {2, 1.999, 1.99},
        {2, -1.999, -1.99},
        {0, 45678.999988, 45678},  // a date-time to its date
        {3, 2.5, 2.5},
        {2, 7, 7},
        {2, 1.5e20, 1.5e20},       // the exponent form keeps its magnitude
        {6, 1.25e-6, 1e-6},
        {2, 1.25e-6, 0},
    };
    // clang-format on
    for (const auto& caso : casos)
        EXPECT_DOUBLE_EQ(TFuncoes::Truncar(caso.casas, caso.valor), caso.esperado) << caso.valor;
}

// Every TEST_P in ComSeparador runs twice, once with each separator.
INSTANTIATE_TEST_SUITE_P(Separadores, ComSeparador, ::testing::Values('.', ','));

// Both padders keep the rightmost characters when the text is wider than the width ("12345" at 3
// gives "345"), and pad shorter text on the left. ZerosEsquerda trims blanks before padding (" 5 "
// gives "05"), while Direita takes the last two characters as they are ("5 ").
TEST(TFuncoesTest, PreenchimentoDeTexto) {
    struct Caso {
        std::string entrada;
        int largura;
        std::string zeros, direita;
    } casos[] = {
        {"7", 3, "007", "  7"}, {"12345", 3, "345", "345"}, {"", 2, "00", "  "}, {" 5 ", 2, "05", "5 "},
        {"12", 2, "12", "12"},  {"abc", 0, "abc", "abc"},  // no width: the whole text
    };
    for (const auto& caso : casos) {
        EXPECT_EQ(TFuncoes::ZerosEsquerda(caso.entrada, caso.largura), caso.zeros) << caso.entrada;
        EXPECT_EQ(TFuncoes::Direita(caso.entrada, caso.largura), caso.direita) << caso.entrada;
    }
    EXPECT_EQ(TFuncoes::Espacos(3), "   ");
    EXPECT_EQ(TFuncoes::Espacos(0), "");
    // A negative count yields an empty string rather than failing.
    EXPECT_EQ(TFuncoes::Espacos(-2), "");
}

TEST(TFuncoesTest, IifDevolveOValorEscolhido) {
    EXPECT_EQ(TFuncoes::Iif(true, Variant("a"), Variant(int32_t{2})), Variant("a"));
    EXPECT_EQ(TFuncoes::Iif(false, Variant("a"), Variant(int32_t{2})), Variant(int32_t{2}));
}

// The fixed clock makes today 7 Nov 1998, which supplies any missing month and year. The pivot
// decides the century of a two-digit year: under pivot 50, 49 becomes 2049 and 99 becomes 1999;
// under pivot 2000 every two-digit year lands in the 2000s.
TEST(TFuncoesTest, CompletarData) {
    const RelogioFixo relogio(EncodeDateTime(1998, 11, 7, 15, 30, 0));
    struct Caso {
        std::string entrada;
        int pivo;
        std::string esperado;
    } casos[] = {
        {"  /  /    ", 2000, "  /  /    "},  // empty mask: unchanged
        {"__/__/____", 2000, "  /  /    "},
        {"5/", 2000, "05/11/1998"},  // day typed as "5/": current month and year
        {"5 /  /    ", 2000, "05/11/1998"},
        {"05/  /    ", 2000, "05/11/1998"},
        {"05/03/    ", 2000, "05/03/1998"},  // day and month: current year
        {"05/03/24  ", 2000, "05/03/2024"},
        {"05/03/99  ", 2000, "05/03/2099"},  // pivot 2000: every two-digit year is 20yy
        {"05/03/99  ", 50, "05/03/1999"},
        {"05/03/49  ", 50, "05/03/2049"},
        {"05/03/4   ", 50, "05/03/2004"},
        {"05/03/024 ", 2000, "05/03/1024"},  // three digits: the current year's first digit in front
        {"05/03/2024", 2000, "05/03/2024"},
        {"05/03/ 2 4", 2000, "05/03/2024"},  // blanks inside the year are dropped
    };
    for (const auto& caso : casos)
        EXPECT_EQ(TFuncoes::CompletarData(caso.entrada, caso.pivo), caso.esperado)
            << '"' << caso.entrada << '"';
}

// The catch order matters: an EConvertError is caught first and fails the test, so the malformed
// year must surface as a plain Exception. Its message is the fixed text, a carriage return, and
// the date with the underscore dropped. A letter in a short year instead surfaces as
// EConvertError.
TEST(TFuncoesTest, CompletarDataRecusaAnoMalFormado) {
    try {
        TFuncoes::CompletarData("05/03/2_24", 2000);
        FAIL() << "no exception";
    } catch (const EConvertError&) {
        FAIL() << "not a conversion error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Período inválido.\r05/03/224");
    }
    EXPECT_THROW(TFuncoes::CompletarData("05/03/x4  ", 2000), EConvertError);
}

// The validator reads Habilitado and Texto and writes the completed date back through
// DefinirTexto, so a test can inspect the rewritten text afterwards.
class CampoData : public ICampoData {
  public:
    CampoData(std::string texto, bool habilitado = true)
        : texto_(std::move(texto)), habilitado_(habilitado) {}
    bool Habilitado() const override { return habilitado_; }
    std::string Texto() const override { return texto_; }
    void DefinirTexto(const std::string& texto) override { texto_ = texto; }

  private:
    std::string texto_;
    bool habilitado_;
};

// "" when the period passes, else the message raised.
std::string Validar(CampoData& ini, CampoData& fim, const std::string& campo, bool validarOrdem = true) {
    try {
        // The 2000 acts as the pivot year, as the later test's 98 completing to 2098 shows. When
        // no exception is thrown, the call must also return true.
        EXPECT_TRUE(TFuncoes::ValidarPeriodo(ini, fim, "Data Inicial", "Data Final", campo, validarOrdem,
                                             2000, true));
        return "";
    } catch (const EConvertError& e) {
        return "EConvertError: " + e.Message();
    } catch (const Exception& e) {
        return e.Message();
    }
}

// The campo argument picks which field is being validated and which message is raised. With
// ordering off, validating Ini lets a start after the end pass, but validating Fim still reports
// it. An empty end is reported only when validating Fim.
TEST(TFuncoesTest, ValidarPeriodo) {
    const std::string vazio = "  /  /    ";
    struct Caso {
        std::string ini, fim, campo;
        bool ordem;
        std::string mensagem;
    } casos[] = {
        {"01/02/2024", "01/01/2024", "Ini", true, "Data inicial não pode ser maior que data final."},
        {"01/02/2024", "01/01/2024", "Ini", false, ""},
        {"01/02/2024", "01/01/2024", "Fim", false, "Data final não pode ser menor que data inicial."},
        {"01/02/2024", "01/02/2024", "Ini", true, ""},  // equal dates pass
        {"01/02/2024", "01/02/2024", "Fim", true, ""},
        {"32/01/2024", "01/01/2024", "Ini", true, "Data inicial inválida."},
        {vazio, "01/01/2024", "Ini", true, "Data inicial não pode ficar em branco."},
        {"32/01/2024", vazio, "Fim", true, ""},  // start not a date: nothing more is checked
        {"01/02/2024", vazio, "Ini", true, ""},  // end empty: the start passes alone
        {"01/02/2024", "31/02/2024", "Fim", true, "Data final inválida."},
        {"01/02/2024", vazio, "Fim", true, "Data final não pode ficar em branco."},
        {"01/02/2024", "05/03/2_24", "Fim", true, "Período inválido.\r05/03/224"},  // passes through
    };
    for (const auto& caso : casos) {
        CampoData ini(caso.ini), fim(caso.fim);
        EXPECT_EQ(Validar(ini, fim, caso.campo, caso.ordem), caso.mensagem)
            << caso.ini << " - " << caso.fim << " " << caso.campo;
    }
}

// Both fields are completed in place before they are compared. The start takes today's month and
// year, 05/11/1998, and the end's 98 becomes 2098 under pivot 2000, so the period passes.
TEST(TFuncoesTest, ValidarPeriodoCompletaOsDoisCampos) {
    const RelogioFixo relogio(EncodeDateTime(1998, 11, 7, 0, 0, 0));
    CampoData ini("5 /  /    "), fim("20/11/98  ");
    EXPECT_EQ(Validar(ini, fim, "Ini"), "");
    EXPECT_EQ(ini.Texto(), "05/11/1998");
    EXPECT_EQ(fim.Texto(), "20/11/2098");

    // The disabled start passes even though its text is no date.
    CampoData desabilitado("xx", false), outro("01/01/2024");
    EXPECT_EQ(Validar(desabilitado, outro, "Ini"), "");
    EXPECT_EQ(desabilitado.Texto(), "xx");  // a disabled field is left alone
}

// An entity with one property of every kind.
class TEntidade : public TPersistent {
  public:
    std::string Nome;
    int32_t Codigo = 0;
    int64_t Grande = 0;
    double Valor = 0;
    TDateTime Data;
    bool Ativo = false;

    // A function-local static, so the table is built once on first use and shared by every
    // TEntidade; each entry binds a property name to a member pointer.
    const TabelaPropriedades& Propriedades() const override {
        static const TabelaPropriedades tabela({
            {"Nome", &TEntidade::Nome},
            {"Codigo", &TEntidade::Codigo},
            {"Grande", &TEntidade::Grande},
            {"Valor", &TEntidade::Valor},
            {"Data", &TEntidade::Data},
            {"Ativo", &TEntidade::Ativo},
        });
        return tabela;
    }
};

// Names are matched regardless of case, and each value is converted to the member's type: an int64
// Variant into int32 Codigo, an int32 into int64 Grande, and the text "12.5" into the double
// Valor.
TEST(TFuncoesTest, SetPropriedade) {
    TEntidade entidade;
    TFuncoes::SetPropriedade(&entidade, "NOME", Variant("Loja 1"));
    TFuncoes::SetPropriedade(&entidade, "codigo", Variant(int64_t{42}));
    TFuncoes::SetPropriedade(&entidade, "Grande", Variant(int32_t{7}));
    TFuncoes::SetPropriedade(&entidade, "Valor", Variant("12.5"));
    TFuncoes::SetPropriedade(&entidade, "Data", Variant(EncodeDate(2024, 3, 5)));
    TFuncoes::SetPropriedade(&entidade, "Ativo", Variant(true));
    EXPECT_EQ(entidade.Nome, "Loja 1");
    EXPECT_EQ(entidade.Codigo, 42);
    EXPECT_EQ(entidade.Grande, 7);
    EXPECT_DOUBLE_EQ(entidade.Valor, 12.5);
    EXPECT_EQ(entidade.Data, EncodeDate(2024, 3, 5));
    EXPECT_TRUE(entidade.Ativo);

    // A value the property cannot take is swallowed; the property keeps its value.
    TFuncoes::SetPropriedade(&entidade, "Codigo", Variant("doze"));
    EXPECT_EQ(entidade.Codigo, 42);
    // A missing property or object does nothing.
    TFuncoes::SetPropriedade(&entidade, "Inexistente", Variant("x"));
    TFuncoes::SetPropriedade(nullptr, "Nome", Variant("x"));
    EXPECT_EQ(entidade.Nome, "Loja 1");
}

// Each value comes back as a Variant of the member's own type, so 9000000000, beyond int32 range,
// returns intact as int64. An unknown name or a null object gives a null Variant.
TEST(TFuncoesTest, GetPropriedade) {
    TEntidade entidade;
    entidade.Nome = "Loja";
    entidade.Codigo = 3;
    entidade.Grande = 9000000000;
    entidade.Valor = 1.5;
    entidade.Data = EncodeDate(2024, 3, 5);
    entidade.Ativo = true;
    EXPECT_EQ(TFuncoes::GetPropriedade(&entidade, "nome"), Variant("Loja"));
    EXPECT_EQ(TFuncoes::GetPropriedade(&entidade, "CODIGO"), Variant(int32_t{3}));
    EXPECT_EQ(TFuncoes::GetPropriedade(&entidade, "Grande"), Variant(int64_t{9000000000}));
    EXPECT_EQ(TFuncoes::GetPropriedade(&entidade, "Valor"), Variant(1.5));
    EXPECT_EQ(TFuncoes::GetPropriedade(&entidade, "Data"), Variant(EncodeDate(2024, 3, 5)));
    EXPECT_EQ(TFuncoes::GetPropriedade(&entidade, "Ativo"), Variant(true));
    EXPECT_TRUE(TFuncoes::GetPropriedade(&entidade, "Inexistente").IsNull());
    EXPECT_TRUE(TFuncoes::GetPropriedade(nullptr, "Nome").IsNull());
}

}  // namespace
