/*
 * Checks the routines that format and parse money in two forms: TZYMCurrency, whole cents in 32
 * bits, and vcl::Currency, whose raw value counts ten-thousandths in 64 bits. Formatting takes its
 * layout from ZYMCurrencyFormatType and ZYMNegativeFormatType and its symbol and separators from
 * vcl::FormatSettings. For that reason the fixture resets both before and after every test: tests
 * that assign settings directly rely on that reset, and the others use TZYMSettingGuard for a
 * scoped change. Parsing tests check that every layout reads back to the amount it shows, and that
 * malformed or out-of-range text raises vcl::EConvertError.
 */
#include "rt/ZYMQIXCurrency.h"

#include <gtest/gtest.h>

#include <limits>

#include "rt/ZYMQIXSettings.h"
#include "vcl/core/SysUtils.h"

using namespace zymqix;
using vcl::Currency;

namespace {

constexpr int32_t I32Max = std::numeric_limits<int32_t>::max();
constexpr int32_t I32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t I64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t I64Min = std::numeric_limits<int64_t>::min();

struct CurrencyTest : ::testing::Test {
  void SetUp() override { Restore(); }
  void TearDown() override { Restore(); }
  // Resetting in TearDown as well keeps settings assigned without a guard from reaching the next
  // test.
  static void Restore() {
    vcl::ResetFormatSettings();
    ResetZYMSettings();
  }
};

TEST_F(CurrencyTest, CentsFormatWithExactHalfAwayRounding) {
  struct Case {
    TZYMCurrency Cents;
    int Decimals;
    const char* Expected;
  };
  // Rounding is half away from zero on the exact cent value. 145 cents at one decimal is 1.45,
  // giving "$1.5", and -5 cents is -0.05, giving "($0.1)". -4 cents is -0.04, which rounds to 0.0
  // and shows as a positive "$0.0" without brackets.
  const Case Cases[] = {
      {123456, 2, "$1234.56"},  {-123456, 2, "($1234.56)"},          {0, 2, "$0.00"},
      {5, 2, "$0.05"},          {150, 0, "$2"},                       {-150, 0, "($2)"},
      {149, 0, "$1"},           {145, 1, "$1.5"},                     {-5, 1, "($0.1)"},
      {-4, 1, "$0.0"},          {I32Max, 2, "$21474836.47"},         {I32Min, 2, "($21474836.48)"},
      {I32Max, 0, "$21474836"}, {150, ZYMAutoDecimals, "$1.50"},     {7, 4, "$0.0700"},
  };
  // Streaming the cents after the check names the failing case.
  for (const Case& C : Cases) EXPECT_EQ(Currency2EStr(C.Cents, C.Decimals), C.Expected) << C.Cents;
  // Currency2CEStr inserts thousands separators, which Currency2EStr leaves out.
  EXPECT_EQ(Currency2CEStr(TZYMCurrency{123456789}, 2), "$1,234,567.89");
  EXPECT_EQ(Currency2CEStr(I32Min, 2), "($21,474,836.48)");
}

TEST_F(CurrencyTest, CurrencyFormatsFromItsTenThousandths) {
  struct Case {
    int64_t Raw;
    int Decimals;
    const char* Expected;
  };
  // Raw values are ten-thousandths: 12350 is 1.2350, which rounds half away to "$1.24", and I64Max
  // with no decimals is 922337203685477.5807, giving 922337203685478. ZYMAutoDecimals shows two to
  // four decimals, dropping trailing zeros only past the second: 12345 gives 1.2345, 12300 gives
  // 1.23.
  const Case Cases[] = {
      {12345, 2, "$1.23"},
      {12350, 2, "$1.24"},
      {-12350, 2, "($1.24)"},
      {12345, 4, "$1.2345"},
      {5, 3, "$0.001"},
      {-5, 3, "($0.001)"},
      {4, 3, "$0.000"},
      {I64Max, 4, "$922337203685477.5807"},
      {I64Min, 4, "($922337203685477.5808)"},
      {I64Max, 0, "$922337203685478"},
      {12345, ZYMAutoDecimals, "$1.2345"},
      {10000, ZYMAutoDecimals, "$1.00"},
      {12300, ZYMAutoDecimals, "$1.23"},
      {12345, 6, "$1.234500"},
  };
  for (const Case& C : Cases) EXPECT_EQ(Currency2EStr(Currency::FromRaw(C.Raw), C.Decimals), C.Expected) << C.Raw;
  EXPECT_EQ(Currency2CEStr(Currency::FromRaw(I64Max), 4), "$922,337,203,685,477.5807");
}

TEST_F(CurrencyTest, FloatAmountsFormatOnTheirDecimalValue) {
  // The double 2.675 lies just below 2.675, yet it formats as "$2.68": rounding follows the
  // decimal value, not the binary expansion.
  EXPECT_EQ(Currency2EStr(2.675, 2), "$2.68");
  EXPECT_EQ(Currency2EStr(2.675L, 2), "$2.68");
  EXPECT_EQ(Currency2EStr(-1.005L, 2), "($1.01)");
  EXPECT_EQ(Currency2CEStr(1234.5L, 2), "$1,234.50");
  // Nineteen decimals pad the decimal 0.1 with zeros instead of showing binary digits.
  EXPECT_EQ(Currency2EStr(0.1L, 19), "$0.1000000000000000000");
  // -0.004 rounds to zero and so loses its sign and brackets.
  EXPECT_EQ(Currency2EStr(-0.004L, 2), "$0.00");
  // Without a decimals argument, two places are shown.
  EXPECT_EQ(Currency2EStr(1.5L), "$1.50");
}

TEST_F(CurrencyTest, PositiveLayouts) {
  // Positive layouts by ordinal: the symbol goes before or after the number, with or without a
  // space.
  const char* Expected[] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  for (int I = 0; I < 4; ++I) {
    TZYMSettingGuard G(ZYMCurrencyFormatType, static_cast<TCurrencyFormatType>(I));
    EXPECT_EQ(Currency2EStr(TZYMCurrency{150}, 2), Expected[I]) << I;
  }
}

TEST_F(CurrencyTest, TheSixteenNegativeLayouts) {
  // The sixteen negative layouts by ordinal: brackets or a minus sign before, between or after the
  // symbol and number, with or without a space.
  const char* Expected[] = {"($1.50)", "-$1.50", "$-1.50", "$1.50-", "(1.50$)", "-1.50$", "1.50-$", "1.50$-",
                            "-1.50 $", "-$ 1.50", "1.50 $-", "$ 1.50-", "$ -1.50", "1.50- $", "($ 1.50)",
                            "(1.50 $)"};
  for (int I = 0; I < 16; ++I) {
    TZYMSettingGuard G(ZYMNegativeFormatType, static_cast<TNegativeFormatType>(I));
    EXPECT_EQ(Currency2EStr(TZYMCurrency{-150}, 2), Expected[I]) << I;
    // Every layout reads back to the amount it shows.
    EXPECT_EQ(Str2ZYMCurrency(Expected[I]), -150) << Expected[I];
  }
}

TEST_F(CurrencyTest, WithoutTheSymbolAPlainNumber) {
  ZYMUseCurrencySymbol = false;
  ZYMNegativeFormatType = nfParenNumSpaceSym;
  EXPECT_EQ(Currency2EStr(TZYMCurrency{123456}, 2), "1234.56");
  // Without the symbol, the bracket layout set above is not used, and the negative amount shows a
  // plain leading minus.
  EXPECT_EQ(Currency2CEStr(TZYMCurrency{-123456}, 2), "-1,234.56");
  // Raw -5 is -0.0005.
  EXPECT_EQ(Currency2EStr(Currency::FromRaw(-5), 4), "-0.0005");
}

TEST_F(CurrencyTest, BlankWhenZeroAndNoPlusSign) {
  ZYMBlankWhenZero = true;
  ZYMNumPosSign = true;
  EXPECT_EQ(Currency2EStr(TZYMCurrency{0}, 2), "");
  // Zero after rounding counts as zero: 0.001 at two decimals and raw 49 (0.0049) both blank,
  // while 1 cent is shown, without a plus sign.
  EXPECT_EQ(Currency2EStr(0.001L, 2), "");
  EXPECT_EQ(Currency2CEStr(Currency::FromRaw(49), 2), "");
  EXPECT_EQ(Currency2EStr(TZYMCurrency{1}, 2), "$0.01");
}

TEST_F(CurrencyTest, SymbolLayoutsAndSeparatorsComeFromTheLocale) {
  // The locale values 3 and 8 map to cfNumSpaceSym and nfMinusNumSpaceSym below.
  vcl::FormatSettings.CurrencyString = "kr";
  vcl::FormatSettings.CurrencyFormat = 3;
  vcl::FormatSettings.NegCurrFormat = 8;
  vcl::FormatSettings.DecimalSeparator = ',';
  vcl::FormatSettings.ThousandSeparator = '.';
  std::string Sym;
  TCurrencyFormatType Pos;
  TNegativeFormatType Neg;
  GetCurrencySettings(Sym, Pos, Neg);
  EXPECT_EQ(Sym, "kr");
  EXPECT_EQ(Pos, cfNumSpaceSym);
  EXPECT_EQ(Neg, nfMinusNumSpaceSym);
  // What a control with the locale's settings does: take the layouts for the call.
  TZYMSettingGuard P(ZYMCurrencyFormatType, Pos);
  TZYMSettingGuard N(ZYMNegativeFormatType, Neg);
  // With ',' for decimals and '.' for thousands, 123456 cents become "1.234,56 kr".
  EXPECT_EQ(Currency2CEStr(TZYMCurrency{123456}, 2), "1.234,56 kr");
  EXPECT_EQ(Currency2CEStr(TZYMCurrency{-123456}, 2), "-1.234,56 kr");
  // The symbol is matched without regard to case.
  EXPECT_EQ(Str2ZYMCurrency("-1.234,56 KR"), -123456);
}

TEST_F(CurrencyTest, GetCurrencySettingsNeverPassesAnOutOfRangeLayout) {
  vcl::FormatSettings.CurrencyFormat = 9;
  vcl::FormatSettings.NegCurrFormat = 40;
  std::string Sym;
  TCurrencyFormatType Pos = cfNumSym;
  TNegativeFormatType Neg = nfMinusSymNum;
  // The out-of-range locale values 9 and 40 overwrite the passed layouts with cfSymNum and
  // nfParenSymNum instead of leaving them as they were.
  GetCurrencySettings(Sym, Pos, Neg);
  EXPECT_EQ(Pos, cfSymNum);
  EXPECT_EQ(Neg, nfParenSymNum);
}

TEST_F(CurrencyTest, ParsingReadsSymbolsSignsAndBracketsAndRoundsExactly) {
  struct Case {
    const char* Text;
    bool Parsable;
    int64_t Raw;
  };
  // Raw is the expected count of ten-thousandths, or 0 for unparsable text. Rounding at the fifth
  // decimal is exact and half away from zero: "1.23455" gives 12346, "-1.23455" gives -12346,
  // "1.23454999" gives 12345 and "0.00005" gives 1. Refused are a sign inside brackets, two signs,
  // a sign or symbol between digits, and a second decimal point.
  const Case Cases[] = {
      {"$1,234.56", true, 12345600},
      {"1234.56", true, 12345600},
      {"($1.50)", true, -15000},
      {"-$1.50", true, -15000},
      {"$-1.50", true, -15000},
      {"1.50-", true, -15000},
      {" $ 1.50 ", true, 15000},
      {"+1.50", true, 15000},
      {"1.23456", true, 12346},
      {"1.23455", true, 12346},
      {"-1.23455", true, -12346},
      {"1.23454999", true, 12345},
      {"0.00005", true, 1},
      {"922337203685477.5807", true, I64Max},
      {"", false, 0},
      {"$", false, 0},
      {"abc", false, 0},
      {"(-1)", false, 0},
      {"1.2.3", false, 0},
      {"--1", false, 0},
      {"1-2", false, 0},
      {"1$2", false, 0},
      {"1 $ 2.50", false, 0},
      {"1.50 $", true, 15000},
      {"(1.50 $)", true, -15000},
  };
  for (const Case& C : Cases) {
    // V starts at -1, so the check on Raw shows that a failed parse writes 0.
    Currency V = Currency::FromRaw(-1);
    EXPECT_EQ(TryStr2Currency(C.Text, V), C.Parsable) << C.Text;
    EXPECT_EQ(V.Raw, C.Raw) << C.Text;
    // Str2Currency returns 0 for empty text instead of raising, unlike the other unparsable cases.
    if (C.Parsable || std::string(C.Text).empty())
      EXPECT_EQ(Str2Currency(C.Text).Raw, C.Raw) << C.Text;
    else
      EXPECT_THROW(Str2Currency(C.Text), vcl::EConvertError) << C.Text;
  }
  // One ten-thousandth above I64Max is out of range and raises rather than wrapping.
  EXPECT_THROW(Str2Currency("922337203685477.5808"), vcl::EConvertError);
  EXPECT_THROW(Str2Currency("-99999999999999999999999"), vcl::EConvertError);
}

TEST_F(CurrencyTest, ParsingUsesTheCurrentSymbolWithoutRegardToCase) {
  TZYMSettingGuard G(vcl::FormatSettings.CurrencyString, std::string("EUR"));
  // "eur 5" is 5.0000, raw 50000; a trailing minus after the symbol makes it negative.
  EXPECT_EQ(Str2Currency("eur 5").Raw, 50000);
  EXPECT_EQ(Str2Currency("5 EUR-").Raw, -50000);
  EXPECT_THROW(Str2Currency("$5"), vcl::EConvertError);  // another symbol is not a number
  vcl::Currency C;
  EXPECT_FALSE(TryStr2Currency("$5", C));
}

TEST_F(CurrencyTest, CentsParsingKeepsTo32Bits) {
  // Cents round half away on the decimal text: "1.005" gives 101 and "-0.005" gives -1. A lone
  // space reads as 0, while "junk" raises.
  EXPECT_EQ(Str2ZYMCurrency("$21,474,836.47"), I32Max);
  EXPECT_EQ(Str2ZYMCurrency("1.005"), 101);
  EXPECT_EQ(Str2ZYMCurrency("-0.005"), -1);
  EXPECT_EQ(Str2ZYMCurrency("0.004"), 0);
  EXPECT_THROW(Str2ZYMCurrency("junk"), vcl::EConvertError);
  EXPECT_EQ(Str2ZYMCurrency(" "), 0);
  TZYMCurrency V = 5;
  // On failure TryStr2ZYMCurrency returns false and sets V to 0.
  EXPECT_FALSE(TryStr2ZYMCurrency("junk", V));
  EXPECT_EQ(V, 0);
  // 21474836.48 is one cent above I32Max, so it raises.
  EXPECT_THROW(Str2ZYMCurrency("21474836.48"), vcl::EConvertError);
  // The most negative value of each type is an amount like any other.
  EXPECT_EQ(Str2ZYMCurrency("-21474836.48"), std::numeric_limits<int32_t>::min());
  EXPECT_THROW(Str2ZYMCurrency("-21474836.49"), vcl::EConvertError);
  EXPECT_EQ(Str2Currency("-922337203685477.5808").Raw, std::numeric_limits<int64_t>::min());
  EXPECT_THROW(Str2Currency("-922337203685477.5809"), vcl::EConvertError);
  EXPECT_EQ(Float2ZYMCurrency(-21474836.48L), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Currency2EStr(TZYMCurrency{std::numeric_limits<int32_t>::min()}, 2), "($21474836.48)");
}

TEST_F(CurrencyTest, FloatConversionsRoundToTheTypeAndCheckItsRange) {
  EXPECT_EQ(Currency2Float(TZYMCurrency{150}), 1.5L);
  EXPECT_EQ(Currency2Float(TZYMCurrency{-1}), -0.01L);
  EXPECT_EQ(Currency2Float(Currency::FromRaw(12345)), 1.2345L);
  // 2.675 gives 268 and 1.005 gives 101 even though both doubles lie just below the half cent,
  // matching rounding on the decimal value.
  EXPECT_EQ(Float2ZYMCurrency(2.675), 268);
  EXPECT_EQ(Float2ZYMCurrency(1.005), 101);
  EXPECT_EQ(Float2ZYMCurrency(-1.005), -101);
  EXPECT_EQ(Float2ZYMCurrency(0.0049), 0);
  EXPECT_EQ(Float2ZYMCurrency(21474836.47L), I32Max);
  // One cent past the 32-bit range raises EConvertError, as does NaN.
  EXPECT_THROW(Float2ZYMCurrency(21474836.48L), vcl::EConvertError);
  EXPECT_THROW(Float2ZYMCurrency(std::numeric_limits<vcl::Extended>::quiet_NaN()), vcl::EConvertError);
  EXPECT_EQ(Float2Currency(1.23455L).Raw, 12346);
  EXPECT_EQ(Float2Currency(-1.23455).Raw, -12346);
  // 1e15 exceeds the largest Currency value, 922337203685477.5807.
  EXPECT_THROW(Float2Currency(1e15L), vcl::EConvertError);
  EXPECT_THROW(Float2Currency(std::numeric_limits<vcl::Extended>::infinity()), vcl::EConvertError);
  // Converting cents to long double and back returns the same cents for each case, I32Max
  // included.
  for (TZYMCurrency C : {0, 1, -1, 150, 199999, -2147483647, I32Max})
    EXPECT_EQ(Float2ZYMCurrency(Currency2Float(C)), C) << C;
  // Large amounts that are exactly doubles keep the digits their shortest double text drops.
  for (int64_t Raw : {int64_t{5629499534213122500}, int64_t{9007199254740997500}, int64_t{1407374883553281250},
                      int64_t{87960930222080625}, I64Max, -I64Max})
    EXPECT_EQ(Float2Currency(Currency2Float(Currency::FromRaw(Raw))).Raw, Raw) << Raw;
  // 562949953421312.25 is exact as a double, and both of its cents survive.
  EXPECT_EQ(Currency2EStr(static_cast<double>(562949953421312.25L), 2), "$562949953421312.25");
  EXPECT_EQ(Currency2EStr(static_cast<double>(8796093022208.0625L), 4), "$8796093022208.0625");
  // A typed decimal that is no short binary value rounds as typed.
  EXPECT_EQ(Currency2EStr(1099511627776.005, 2), "$1099511627776.01");
  // 1099511627776.005 gives raw ...0050, the typed decimal to four places.
  EXPECT_EQ(Float2Currency(1099511627776.005).Raw, 10995116277760050);
}

TEST_F(CurrencyTest, FormattedAmountsReadBack) {
  // Each amount is formatted with separators and four decimals in all sixteen negative layouts,
  // and Str2Currency must return the same raw value.
  for (int64_t Raw : {int64_t{0}, int64_t{1}, int64_t{-12345}, int64_t{99999999}, I64Max, I64Min + 1}) {
    for (int Neg = 0; Neg < 16; ++Neg) {
      TZYMSettingGuard G(ZYMNegativeFormatType, static_cast<TNegativeFormatType>(Neg));
      std::string S = Currency2CEStr(Currency::FromRaw(Raw), 4);
      EXPECT_EQ(Str2Currency(S).Raw, Raw) << S;
    }
  }
}

}  // namespace
