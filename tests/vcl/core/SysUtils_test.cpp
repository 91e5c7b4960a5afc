/*
 * Checks the framework's formatting and parsing of dates, times, floats and currency against exact
 * expected text, and also the locale loader and the case-insensitive text compare. Each fixture
 * test starts from reset English format settings and a host clock pinned to 1 June 2025 10:00, so
 * defaults such as the current year are predictable. Table-driven suites feed format strings and
 * values through the formatters one row per test. Other tests change the global FormatSettings
 * partway through; TearDown resets them. Locale tests set environment variables through a scoped
 * guard that puts back the old value when it is destroyed.
 */
#include "vcl/core/SysUtils.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale.h>
#include <optional>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "vcl/core/Host.h"

using namespace vcl;

namespace {

// Every test starts and ends with the fixed English settings and a fixed clock.
class SysUtilsTest : public ::testing::Test {
protected:
  void SetUp() override {
    ResetFormatSettings();
    // Pinning the clock makes 2025 the default year for StrToDate and puts the two-digit-year
    // window at 1975..2074, which the parsing tests rely on.
    Host().FixNow(EncodeDate(2025, 6, 1) + EncodeTime(10, 0, 0, 0));
  }
  // Resetting again here keeps changes a test made, for example through UseGermanSettings, from
  // reaching the next test.
  void TearDown() override { ResetFormatSettings(); }
  // As a member it is constructed before SetUp runs and destroyed after TearDown, so it covers the
  // FixNow call and the whole test body.
  THostScope HostScope;
};

// Switches to German-style settings, as a user of a comma-decimal locale has them.
void UseGermanSettings() {
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ThousandSeparator = '.';
  FormatSettings.DateSeparator = '.';
  FormatSettings.ShortDateFormat = "dd/mm/yyyy";
  FormatSettings.CurrencyString = "EUR";
  // In the layout tables of CurrencyLayoutsFollowTheSettings, positive format 3 gives "1.50 $" and
  // negative format 8 gives "-1,234.50 $", with the symbol after the amount and a space.
  FormatSettings.CurrencyFormat = 3;
  FormatSettings.NegCurrFormat = 8;
}

// Saturday 3 February 2024, 14:05:09.045.
const TDateTime Sample = EncodeDate(2024, 2, 3) + EncodeTime(14, 5, 9, 45);

}  // namespace

// ---- FormatDateTime ----

struct DateCase {
  const char* Format;
  TDateTime Value;
  const char* Expected;
};

class FormatDateTimeTable : public SysUtilsTest, public ::testing::WithParamInterface<DateCase> {};

TEST_P(FormatDateTimeTable, FormatsEachSpecifier) {
  const DateCase& C = GetParam();
  // The format string is printed on failure so the failing row can be identified.
  EXPECT_EQ(FormatDateTime(C.Format, C.Value), C.Expected) << "format \"" << C.Format << "\"";
}

// Worth noting: "c" on a value with no time fraction prints only the date, and an empty format
// behaves like "c". For -1.25 the day part -1 is 1899-12-29, and the 0.25 fraction (6 hours)
// counts forward from that midnight, giving 06:00 rather than 18:00.
INSTANTIATE_TEST_SUITE_P(
    Specifiers, FormatDateTimeTable,
    ::testing::Values(
        DateCase{"d", Sample, "3"}, DateCase{"dd", Sample, "03"}, DateCase{"ddd", Sample, "Sat"},
        DateCase{"dddd", Sample, "Saturday"}, DateCase{"ddddd", Sample, "2/3/2024"},
        DateCase{"dddddd", Sample, "Saturday, February 3, 2024"}, DateCase{"m", Sample, "2"},
        DateCase{"mm", Sample, "02"}, DateCase{"mmm", Sample, "Feb"}, DateCase{"mmmm", Sample, "February"},
        DateCase{"y", Sample, "24"}, DateCase{"yy", Sample, "24"}, DateCase{"yyyy", Sample, "2024"},
        DateCase{"h", Sample, "14"}, DateCase{"hh", EncodeTime(7, 0, 0, 0), "07"},
        DateCase{"h", EncodeTime(7, 0, 0, 0), "7"}, DateCase{"n", Sample, "5"}, DateCase{"nn", Sample, "05"},
        DateCase{"s", Sample, "9"}, DateCase{"ss", Sample, "09"}, DateCase{"z", Sample, "45"},
        DateCase{"zzz", Sample, "045"}, DateCase{"t", Sample, "14:05"}, DateCase{"tt", Sample, "14:05:09"},
        DateCase{"c", Sample, "2/3/2024 14:05:09"}, DateCase{"", Sample, "2/3/2024 14:05:09"},
        DateCase{"c", EncodeDate(2024, 2, 3), "2/3/2024"},
        // m right after an hour means minutes, also across separators
        DateCase{"h:m", Sample, "14:5"}, DateCase{"hh:mm:ss", Sample, "14:05:09"},
        DateCase{"hh mmm", Sample, "14 Feb"}, DateCase{"mm/dd hh", Sample, "02/03 14"},
        // twelve-hour clock
        DateCase{"h:nn am/pm", Sample, "2:05 pm"}, DateCase{"hh:nn AM/PM", Sample, "02:05 PM"},
        DateCase{"h a/p", Sample, "2 p"}, DateCase{"h A/P", EncodeTime(9, 0, 0, 0), "9 A"},
        DateCase{"h ampm", Sample, "2 PM"}, DateCase{"h am/pm", EncodeTime(0, 30, 0, 0), "12 am"},
        DateCase{"h am/pm", EncodeTime(12, 0, 0, 0), "12 pm"}, DateCase{"hh ampm", EncodeTime(0, 0, 0, 0), "12 AM"},
        // literals and separators
        DateCase{"yyyy-mm-dd", Sample, "2024-02-03"}, DateCase{"'Day' d", Sample, "Day 3"},
        DateCase{"\"at\" hh", Sample, "at 14"}, DateCase{"dd/mm/yy", Sample, "03/02/24"},
        DateCase{"hh:nn", Sample, "14:05"}, DateCase{"'h:m' d", Sample, "h:m 3"},
        // before 1899-12-30 the time is a positive fraction subtracted from the day
        DateCase{"yyyy-mm-dd hh:nn", -1.25, "1899-12-29 06:00"},
        DateCase{"dddd", -1.25, "Friday"}, DateCase{"yyyy-mm-dd", 0, "1899-12-30"}));

TEST_F(SysUtilsTest, DateTimeSeparatorsAndNamesComeFromTheSettings) {
  UseGermanSettings();
  FormatSettings.TimeSeparator = '.';
  FormatSettings.LongMonthNames[1] = "Februar";
  // The '/' and ':' in a format are not literals; they become DateSeparator and TimeSeparator, so
  // "dd/mm/yyyy hh:nn" prints with dots.
  EXPECT_EQ(FormatDateTime("dd/mm/yyyy hh:nn", Sample), "03.02.2024 14.05");
  // LongMonthNames is zero-based, so index 1 is February.
  EXPECT_EQ(FormatDateTime("d. mmmm", Sample), "3. Februar");
  EXPECT_EQ(DateToStr(Sample), "03.02.2024");
}

TEST_F(SysUtilsTest, SelfReferringSettingsDoNotRecurseForEver) {
  // "c" expands to ShortDateFormat, which here is "c" again. The test demands only that this
  // terminates without throwing, not any particular text.
  FormatSettings.ShortDateFormat = "c";
  EXPECT_NO_THROW(FormatDateTime("c", Sample));
}

TEST_F(SysUtilsTest, DateAndTimeToStrUseTheSettings) {
  EXPECT_EQ(DateToStr(Sample), "2/3/2024");
  EXPECT_EQ(TimeToStr(Sample), "14:05:09");
  EXPECT_EQ(DateTimeToStr(Sample), "2/3/2024 14:05:09");
  // A value with a zero time fraction prints without the time part.
  EXPECT_EQ(DateTimeToStr(EncodeDate(2024, 2, 3)), "2/3/2024");
}

// ---- date and time parsing ----

TEST_F(SysUtilsTest, StrToDateFollowsTheShortDateOrder) {
  EXPECT_EQ(StrToDate("2/3/2024"), EncodeDate(2024, 2, 3));
  EXPECT_EQ(StrToDate(" 02/03/2024 "), EncodeDate(2024, 2, 3));
  // With no year given, the year comes from the fixed clock, which is 2025.
  EXPECT_EQ(StrToDate("2/3"), EncodeDate(2025, 2, 3)) << "the year defaults to the current one";
  EXPECT_EQ(StrToDate("2024/2/3"), EncodeDate(2024, 2, 3)) << "a four-digit first number is the year";
  FormatSettings.ShortDateFormat = "d/m/yyyy";
  EXPECT_EQ(StrToDate("2/3/2024"), EncodeDate(2024, 3, 2));
  FormatSettings.ShortDateFormat = "yyyy/mm/dd";
  // A year-first format still maps the two-digit "24" through the century window to 2024.
  EXPECT_EQ(StrToDate("24/2/3"), EncodeDate(2024, 2, 3));
}

TEST_F(SysUtilsTest, TwoDigitYearsFollowTheCenturyWindow) {
  // Now is 2025, the window 50 years: two-digit years fall into 1975..2074.
  EXPECT_EQ(StrToDate("1/1/75"), EncodeDate(1975, 1, 1));
  EXPECT_EQ(StrToDate("1/1/74"), EncodeDate(2074, 1, 1));
  EXPECT_EQ(StrToDate("1/1/24"), EncodeDate(2024, 1, 1));
  EXPECT_EQ(StrToDate("1/1/0024"), EncodeDate(24, 1, 1)) << "four typed digits are taken as they are";
  FormatSettings.TwoDigitYearCenturyWindow = 0;
  // With a window of zero, two-digit years fall in the current century, so 99 becomes 2099 even
  // though it is in the future.
  EXPECT_EQ(StrToDate("1/1/99"), EncodeDate(2099, 1, 1));
}

TEST_F(SysUtilsTest, BadDatesRaiseWithTheFrameworkMessage) {
  // Rejected inputs: 30 February, month 13, the wrong separator, a missing year, a trailing time,
  // year zero, a five-digit year and trailing junk.
  for (const char* Bad : {"", "abc", "2/30/2024", "13/1/2024", "2-3-2024", "2/3/", "2/3/2024 10:00", "1/1/0000",
                          "2/3/20245", "2/3/2024x"}) {
    // The sentinel 42 shows that a failed parse does not write to the out parameter.
    TDateTime D = 42;
    EXPECT_FALSE(TryStrToDate(Bad, D)) << Bad;
    EXPECT_EQ(D, 42) << "a failed parse leaves the value alone";
  }
  try {
    StrToDate("2/30/2024");
    FAIL();
  } catch (const EConvertError& E) {
    // The message quotes the input text as it was given.
    EXPECT_STREQ(E.what(), "'2/30/2024' is not a valid date");
  }
}

TEST_F(SysUtilsTest, StrToTimeReadsHoursMinutesSecondsAndMarkers) {
  EXPECT_EQ(StrToTime("14:05"), EncodeTime(14, 5, 0, 0));
  EXPECT_EQ(StrToTime("14:05:09"), EncodeTime(14, 5, 9, 0));
  EXPECT_EQ(StrToTime("14:05:09.045"), EncodeTime(14, 5, 9, 45));
  EXPECT_EQ(StrToTime("2:05:09 PM"), EncodeTime(14, 5, 9, 0));
  // "12 am" is midnight, so the result is exactly zero.
  EXPECT_EQ(StrToTime("12:00 am"), 0.0);
  EXPECT_EQ(StrToTime("12:30 PM"), EncodeTime(12, 30, 0, 0));
  // The AM/PM marker may also come before the time.
  EXPECT_EQ(StrToTime("PM 1:15"), EncodeTime(13, 15, 0, 0));
  // "13:00 PM" and "0:30 AM" fail because an hour used with a marker must be in 1..12. "14:" fails
  // on the empty minutes.
  for (const char* Bad : {"", "abc", "25:00", "14:60", "14:", "13:00 PM", "0:30 AM", "14:05 x"}) {
    TDateTime T = 42;
    EXPECT_FALSE(TryStrToTime(Bad, T)) << Bad;
  }
  // The inner handler checks the message and then rethrows, so EXPECT_THROW still sees the
  // exception type.
  EXPECT_THROW(
      {
        try {
          StrToTime("abc");
        } catch (const EConvertError& E) {
          EXPECT_STREQ(E.what(), "'abc' is not a valid time");
          throw;
        }
      },
      EConvertError);
}

TEST_F(SysUtilsTest, StrToDateTimeAcceptsDateTimeOrEither) {
  EXPECT_DOUBLE_EQ(StrToDateTime("2/3/2024 14:05:09"), EncodeDate(2024, 2, 3) + EncodeTime(14, 5, 9, 0));
  EXPECT_EQ(StrToDateTime("2/3/2024"), EncodeDate(2024, 2, 3));
  EXPECT_DOUBLE_EQ(StrToDateTime("14:05"), EncodeTime(14, 5, 0, 0));
  // The inverse of the -1.25 formatting case: the 06:00 time is taken as running forward from the
  // day -1.
  EXPECT_DOUBLE_EQ(StrToDateTime("12/29/1899 06:00"), -1.25) << "the time is subtracted before 1899-12-30";
  try {
    StrToDateTime("2/3/2024 noon");
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "'2/3/2024 noon' is not a valid date and time");
  }
}

TEST_F(SysUtilsTest, DateTimeTextRoundTrips) {
  // Sample has its 45 ms removed because DateTimeToStr prints whole seconds. The 1850 value checks
  // dates before day zero, and 0.75 is a time only (18:00).
  for (TDateTime V : {Sample - EncodeTime(0, 0, 0, 45), EncodeDate(1850, 7, 14) - EncodeTime(8, 30, 0, 0),
                      EncodeDate(2000, 2, 29), 0.75}) {
    EXPECT_NEAR(StrToDateTime(DateTimeToStr(V)), V, 1e-9) << DateTimeToStr(V);
  }
}

// ---- floats ----

struct FloatCase {
  Extended Value;
  TFloatFormat Format;
  // Precision is the number of significant digits. Digits is the minimum exponent width for
  // ffGeneral and ffExponent, and the number of decimals for ffFixed, ffNumber and ffCurrency.
  int Precision, Digits;
  const char* Expected;
};

class FloatToStrFTable : public SysUtilsTest, public ::testing::WithParamInterface<FloatCase> {};

TEST_P(FloatToStrFTable, Formats) {
  const FloatCase& C = GetParam();
  EXPECT_EQ(FloatToStrF(C.Value, C.Format, C.Precision, C.Digits), C.Expected);
}

using enum TFloatFormat;
// For example, 12345 in general format with precision 3 cannot be shown in 3 integer digits, so it
// switches to exponent form "1.23E04". 0.125 rounds half away from zero to "0.13". -0.001 rounds
// to zero and loses its sign. 1e20 has more digits than precision 15 allows, so even ffFixed falls
// back to "1E20".
INSTANTIATE_TEST_SUITE_P(
    Formats, FloatToStrFTable,
    ::testing::Values(
        FloatCase{123.456L, ffGeneral, 4, 0, "123.5"}, FloatCase{12345, ffGeneral, 3, 2, "1.23E04"},
        FloatCase{0.0001L, ffGeneral, 15, 0, "0.0001"}, FloatCase{0.00001L, ffGeneral, 15, 0, "1E-5"},
        FloatCase{1234.5678L, ffExponent, 4, 2, "1.235E+03"}, FloatCase{0.00012L, ffExponent, 3, 0, "1.20E-4"},
        FloatCase{0, ffExponent, 4, 2, "0.000E+00"}, FloatCase{-5, ffExponent, 2, 3, "-5.0E+000"},
        FloatCase{1234.5678L, ffFixed, 15, 2, "1234.57"}, FloatCase{0.125L, ffFixed, 15, 2, "0.13"},
        FloatCase{-0.125L, ffFixed, 15, 2, "-0.13"}, FloatCase{0.001L, ffFixed, 15, 2, "0.00"},
        FloatCase{-0.001L, ffFixed, 15, 2, "0.00"}, FloatCase{9.999L, ffFixed, 15, 2, "10.00"},
        FloatCase{1.23456789L, ffFixed, 4, 6, "1.235000"}, FloatCase{1e20L, ffFixed, 15, 2, "1E20"},
        FloatCase{1234567.891L, ffNumber, 15, 2, "1,234,567.89"}, FloatCase{-1234.5L, ffNumber, 15, 0, "-1,235"},
        FloatCase{999.5L, ffNumber, 15, 0, "1,000"}, FloatCase{1234.5L, ffCurrency, 15, 2, "$1,234.50"},
        FloatCase{-0.5L, ffCurrency, 15, 2, "($0.50)"}));

TEST_F(SysUtilsTest, FloatToStrIsGeneralWithFifteenDigits) {
  EXPECT_EQ(FloatToStr(0), "0");
  EXPECT_EQ(FloatToStr(0.1), "0.1");
  EXPECT_EQ(FloatToStr(-2.5), "-2.5");
  EXPECT_EQ(FloatToStr(100), "100");
  // 1/3 shows exactly 15 significant digits, the precision FloatToStr uses.
  EXPECT_EQ(FloatToStr(1.0 / 3), "0.333333333333333");
  EXPECT_EQ(FloatToStr(1e20), "1E20");
  EXPECT_EQ(FloatToStr(1.5e-5), "1.5E-5");
  EXPECT_EQ(FloatToStr(123456789012345678.0), "1.23456789012346E17");
  EXPECT_EQ(FloatToStr(std::numeric_limits<double>::infinity()), "INF");
}

TEST_F(SysUtilsTest, CurrencyLayoutsFollowTheSettings) {
  const char* Positive[4] = {"$1.50", "1.50$", "$ 1.50", "1.50 $"};
  for (int F = 0; F < 4; ++F) {
    FormatSettings.CurrencyFormat = static_cast<Byte>(F);
    EXPECT_EQ(FloatToStrF(1.5, ffCurrency, 15, 2), Positive[F]) << F;
  }
  const char* Negative[16] = {"($1,234.50)",  "-$1,234.50",   "$-1,234.50",   "$1,234.50-",
                              "(1,234.50$)",  "-1,234.50$",   "1,234.50-$",   "1,234.50$-",
                              "-1,234.50 $",  "-$ 1,234.50",  "1,234.50 $-",  "$ 1,234.50-",
                              "$ -1,234.50",  "1,234.50- $",  "($ 1,234.50)", "(1,234.50 $)"};
  for (int F = 0; F < 16; ++F) {
    FormatSettings.NegCurrFormat = static_cast<Byte>(F);
    EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), Negative[F]) << F;
    // Currency raw values are in ten-thousandths, so raw -12345000 is -1234.5000. It must lay out
    // exactly like the float -1234.5.
    EXPECT_EQ(CurrToStrF(Currency::FromRaw(-12345000), ffCurrency, 2), Negative[F]) << F;
  }
}

struct PatternCase {
  const char* Format;
  Extended Value;
  const char* Expected;
};

class FormatFloatTable : public SysUtilsTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(FormatFloatTable, Formats) {
  const PatternCase& C = GetParam();
  EXPECT_EQ(FormatFloat(C.Format, C.Value), C.Expected) << "format \"" << C.Format << "\"";
}

// Points to note: "#" drops an unneeded leading zero, so 0.5 becomes ".5". Integer digits grow
// beyond the pattern, so "00.00" on 123.456 gives "123.46". The ';' sections are
// positive;negative;zero. A value that rounds to zero takes the zero section, or prints unsigned
// when there is none, so -0.2 under "0;(0)" gives "0". An empty negative section falls back to the
// positive one with a minus sign. A literal dash splits the digits, so 12345 under "000-00" gives
// "123-45".
INSTANTIATE_TEST_SUITE_P(
    Patterns, FormatFloatTable,
    ::testing::Values(
        PatternCase{"0.00", 3.14159L, "3.14"}, PatternCase{"0", 2.5L, "3"}, PatternCase{"0", -2.5L, "-3"},
        PatternCase{"#,##0.00", 1234567.891L, "1,234,567.89"}, PatternCase{"#,##0.00", 0.5L, "0.50"},
        PatternCase{"#,##0", -1234567, "-1,234,567"}, PatternCase{"#.##", 0.5L, ".5"},
        PatternCase{"0.##", 5, "5"}, PatternCase{"0.0#", 5.25L, "5.25"}, PatternCase{"000", 7, "007"},
        PatternCase{"00.00", 123.456L, "123.46"}, PatternCase{".00", 12.5L, "12.50"},
        PatternCase{"0.00", 1.005, "1.01"}, PatternCase{"0", 1e25L, "1E25"},
        PatternCase{"0.00E+00", 1234.5L, "1.23E+03"}, PatternCase{"0.00E-00", 0.0012345L, "1.23E-03"},
        PatternCase{"0.0E-0", 1234.5L, "1.2E3"}, PatternCase{"00.0e+0", 1234.5L, "12.3e+2"},
        PatternCase{"0.00E+00", 0, "0.00E+00"}, PatternCase{"0;(0)", -5, "(5)"}, PatternCase{"0;(0)", 5, "5"},
        PatternCase{"0.00;(0.00);\"zero\"", 0, "zero"}, PatternCase{"0.00;;\"zero\"", -0.001L, "zero"},
        PatternCase{"0.00;;\"zero\"", -2, "-2.00"}, PatternCase{"0.0", -0.01L, "0.0"},
        PatternCase{"0;(0)", -0.2L, "0"}, PatternCase{"\"$\"#,##0", 1234, "$1,234"},
        PatternCase{"0 'pcs'", 3, "3 pcs"}, PatternCase{"'a;b' 0", 3, "a;b 3"}, PatternCase{"", 1.5L, "1.5"},
        PatternCase{"000-00", 12345, "123-45"}));

TEST_F(SysUtilsTest, NumberFormatsFollowTheSettings) {
  UseGermanSettings();
  EXPECT_EQ(FloatToStr(1.5), "1,5");
  EXPECT_EQ(FloatToStrF(1234.5, ffNumber, 15, 2), "1.234,50");
  EXPECT_EQ(FloatToStrF(1234.5, ffCurrency, 15, 2), "1.234,50 EUR");
  EXPECT_EQ(FloatToStrF(-1234.5, ffCurrency, 15, 2), "-1.234,50 EUR");
  EXPECT_EQ(FormatFloat("#,##0.00", 1234.5), "1.234,50");
  // Raw 15000 is 1.5, and it follows the comma decimal separator.
  EXPECT_EQ(CurrToStr(Currency::FromRaw(15000)), "1,5");
}

// ---- float parsing ----

TEST_F(SysUtilsTest, StrToFloatReadsTheFrameworkSyntax) {
  struct {
    const char* Text;
    Extended Value;
  } Cases[] = {{"1.5", 1.5L}, {"  1.5  ", 1.5L}, {"-2.5e3", -2500}, {"+.5", 0.5L}, {"1.", 1},
               {"1E+2", 100}, {"1e-2", 0.01L}, {"0", 0}, {"007", 7}, {"123456789012345678", 123456789012345678.0L}};
  for (const auto& C : Cases) EXPECT_EQ(StrToFloat(C.Text), C.Value) << C.Text;
}

TEST_F(SysUtilsTest, StrToFloatRefusesBadText) {
  // "1,5" fails because the English decimal separator is '.'. "1e99999" fails on overflow. "INF"
  // is refused even though FloatToStr can produce it.
  for (const char* Bad : {"", " ", "abc", "1,5", "1.5.2", "e5", "1e", "1e+", "--1", "1 000", ".", "-", "1e99999",
                          "INF", "0x10", "1.5x"}) {
    Extended V = 42;
    EXPECT_FALSE(TryStrToFloat(Bad, V)) << Bad;
    EXPECT_EQ(V, 42);
    // On failure StrToFloatDef returns the given default.
    EXPECT_EQ(StrToFloatDef(Bad, -1), -1) << Bad;
  }
  try {
    StrToFloat("abc");
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_STREQ(E.what(), "'abc' is not a valid floating point value");
  }
}

TEST_F(SysUtilsTest, StrToFloatUsesTheLocaleDecimalSeparator) {
  UseGermanSettings();
  EXPECT_EQ(StrToFloat("1,5"), 1.5L);
  // Once the decimal separator is ',' the point is no longer accepted.
  EXPECT_THROW(StrToFloat("1.5"), EConvertError);
}

TEST_F(SysUtilsTest, FloatTextRoundTripsAtFifteenDigits) {
  for (double V : {0.1, 1.0 / 3, -123456.789, 6.02214076e23, 1.5e-10}) {
    // The relative tolerance of 1e-14 fits the 15 significant digits that FloatToStr keeps.
    EXPECT_NEAR(static_cast<double>(StrToFloat(FloatToStr(V))), V, std::fabs(V) * 1e-14) << FloatToStr(V);
  }
}

// ---- currency ----

TEST_F(SysUtilsTest, CurrToStrShowsTheExactAmount) {
  // Raw units are ten-thousandths: 12345 prints as "1.2345", and trailing fractional zeros are
  // dropped.
  EXPECT_EQ(CurrToStr(Currency::FromRaw(12345)), "1.2345");
  EXPECT_EQ(CurrToStr(Currency::FromInt(100)), "100");
  EXPECT_EQ(CurrToStr(Currency::FromRaw(-15000)), "-1.5");
  EXPECT_EQ(CurrToStr(Currency{}), "0");
  // The int64 extremes print exactly, with no float rounding.
  EXPECT_EQ(CurrToStr(Currency::FromRaw(std::numeric_limits<int64_t>::max())), "922337203685477.5807");
  EXPECT_EQ(CurrToStr(Currency::FromRaw(std::numeric_limits<int64_t>::min())), "-922337203685477.5808");
  // Raw 12350 is 1.2350, which rounds half up to "1.24".
  EXPECT_EQ(CurrToStrF(Currency::FromRaw(12350), ffFixed, 2), "1.24");
  EXPECT_EQ(CurrToStrF(Currency::FromRaw(12345678900000), ffNumber, 2), "1,234,567,890.00");
  EXPECT_EQ(CurrToStrF(Currency::FromRaw(12345), ffCurrency, 2), "$1.23");
}

TEST_F(SysUtilsTest, StrToCurrIsExactAndRoundsAtTheFourthDecimal) {
  // 1.23456 is 12345.6 ten-thousandths and rounds to 12346. -0.00005 is -0.5 and rounds away from
  // zero to -1. 0.00004 is 0.4 and rounds to 0.
  EXPECT_EQ(StrToCurr("1.23456").Raw, 12346);
  EXPECT_EQ(StrToCurr("-0.00005").Raw, -1);
  EXPECT_EQ(StrToCurr("0.00004").Raw, 0);
  EXPECT_EQ(StrToCurr("1e3").Raw, 10000000);
  EXPECT_EQ(StrToCurr("922337203685477.5807").Raw, std::numeric_limits<int64_t>::max());
  EXPECT_EQ(StrToCurr("-922337203685477.5808").Raw, std::numeric_limits<int64_t>::min());
  // One unit past the int64 maximum throws instead of wrapping. 1e20 also overflows.
  EXPECT_THROW(StrToCurr("922337203685477.5808"), EConvertError);
  EXPECT_THROW(StrToCurr("1e20"), EConvertError);
  try {
    StrToCurr("12 EUR");
    FAIL();
  } catch (const EConvertError& E) {
    // Bad currency text reports the floating-point message.
    EXPECT_STREQ(E.what(), "'12 EUR' is not a valid floating point value");
  }
}

// ---- locale ----

namespace {
// Sets an environment variable for the duration of a test.
class TEnvVar {
public:
  // The guard records whether the variable existed, so the destructor can unset it rather than
  // leave it set to an empty value.
  TEnvVar(const char* Name, const std::string& Value) : FName(Name) {
    const char* Old = std::getenv(Name);
    FHad = Old != nullptr;
    if (Old) FOld = Old;
    setenv(Name, Value.c_str(), 1);
  }
  ~TEnvVar() {
    if (FHad) setenv(FName.c_str(), FOld.c_str(), 1);
    else unsetenv(FName.c_str());
  }

private:
  std::string FName, FOld;
  bool FHad = false;
};

bool LocaleInstalled(const char* Name) {
  // newlocale returns a zero handle when the locale cannot be loaded. On success the probe handle
  // is freed at once.
  locale_t L = newlocale(LC_ALL_MASK, Name, static_cast<locale_t>(0));
  if (L == static_cast<locale_t>(0)) return false;
  freelocale(L);
  return true;
}

// Machines without the German locale get one compiled into the scratch folder
// when localedef and the locale sources are there; the answer is the LOCPATH to
// use ("" for the system's folders), or nothing.
std::optional<std::string> GermanLocalePath() {
  // An empty string means the locale is found in the system's own folders, so no LOCPATH is
  // needed.
  if (LocaleInstalled("de_DE.UTF-8")) return std::string();
  const char* Tmp = std::getenv("ZYMQIX_TEST_TMP");
  if (!Tmp) return std::nullopt;
  std::string Dir = std::string(Tmp) + "/locales";
  // The compiled locale is reused when its LC_TIME file already exists. localedef's output and
  // exit status are ignored; the LocaleInstalled check below decides.
  std::string Cmd = "test -f '" + Dir + "/de_DE.UTF-8/LC_TIME' || { mkdir -p '" + Dir +
                    "' && localedef -i de_DE -f UTF-8 '" + Dir + "/de_DE.UTF-8' >/dev/null 2>&1; }";
  // -1 means the shell itself could not be run.
  if (std::system(Cmd.c_str()) == -1) return std::nullopt;
  // glibc remembers a failed look-up, so LOCPATH is set only once the files exist.
  TEnvVar Path("LOCPATH", Dir);
  if (!LocaleInstalled("de_DE.UTF-8")) return std::nullopt;
  return Dir;
}
}  // namespace

TEST_F(SysUtilsTest, LoadsTheCLocale) {
  TEnvVar Env("LC_ALL", "C");
  // These values are set on purpose beforehand, to show that the loader overwrites the fields the
  // C locale defines.
  FormatSettings.DecimalSeparator = ',';
  FormatSettings.ShortDateFormat = "yyyy";
  LoadFormatSettingsFromLocale();
  EXPECT_EQ(FormatSettings.DecimalSeparator, '.');
  EXPECT_EQ(FormatSettings.ThousandSeparator, ',') << "the C locale names none; the default stays";
  EXPECT_EQ(FormatSettings.ShortDateFormat, "mm/dd/yy");
  EXPECT_EQ(FormatSettings.DateSeparator, '/');
  EXPECT_EQ(FormatSettings.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(FormatSettings.ShortTimeFormat, "hh:nn");
  EXPECT_EQ(FormatSettings.LongMonthNames[0], "January");
  EXPECT_EQ(FormatSettings.ShortDayNames[0], "Sun");
  EXPECT_EQ(FormatSettings.TimeAMString, "AM");
  EXPECT_EQ(FormatSettings.CurrencyString, "$") << "the C locale names no currency; the default stays";
}

TEST_F(SysUtilsTest, LoadingLeavesTheProcessLocaleAlone) {
  TEnvVar Env("LC_ALL", "C.UTF-8");
  // Querying with nullptr reads the current locale without changing it.
  std::string Before = std::setlocale(LC_ALL, nullptr);
  LoadFormatSettingsFromLocale();
  EXPECT_EQ(std::setlocale(LC_ALL, nullptr), Before);
}

TEST_F(SysUtilsTest, AnUnknownLocaleKeepsTheSettings) {
  TEnvVar Env("LC_ALL", "xx_NOWHERE.UTF-8");
  // If the locale cannot be loaded, the loader must leave every setting as it was.
  FormatSettings.DecimalSeparator = ',';
  LoadFormatSettingsFromLocale();
  EXPECT_EQ(FormatSettings.DecimalSeparator, ',');
}

TEST_F(SysUtilsTest, LoadsAGermanLocaleWhenInstalled) {
#if defined(__SANITIZE_ADDRESS__)
  // glibc's newlocale keeps its copy of LOCPATH for ever; that leak is not ours.
  __lsan::ScopedDisabler NoLeakCheck;
#endif
  std::optional<std::string> Path = GermanLocalePath();
  if (!Path) GTEST_SKIP() << "de_DE.UTF-8 is neither installed nor buildable here";
  std::optional<TEnvVar> LocPath;
  // The optional creates the LOCPATH guard only when a compiled folder is used. Declared before
  // Env, it is destroyed after it.
  if (!Path->empty()) LocPath.emplace("LOCPATH", *Path);
  TEnvVar Env("LC_ALL", "de_DE.UTF-8");
  LoadFormatSettingsFromLocale();
  EXPECT_EQ(FormatSettings.DecimalSeparator, ',');
  EXPECT_EQ(FormatSettings.ThousandSeparator, '.');
  EXPECT_EQ(FormatSettings.DateSeparator, '.');
  EXPECT_EQ(FormatSettings.ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(FormatSettings.CurrencyFormat, 3);
  EXPECT_EQ(FormatSettings.NegCurrFormat, 8);
  EXPECT_EQ(FormatSettings.CurrencyString, "\u20ac");
  // Index 2 is March, which shows that non-ASCII month names come through as UTF-8.
  EXPECT_EQ(FormatSettings.LongMonthNames[2], "M\u00e4rz");
  EXPECT_EQ(FormatSettings.LongTimeFormat, "hh:nn:ss");
  EXPECT_EQ(DateToStr(Sample), "03.02.2024");
  EXPECT_EQ(StrToFloat("1,5"), 1.5L);
}

// The case-insensitive compare folds ASCII letters only and answers the
// difference of the first folded characters that differ, else of the lengths.
TEST(CompareText, FoldsAsciiLettersAndAnswersTheFirstDifference) {
  struct TCase {
    std::string A, B;
    int Result;
  };
  // Letters fold to upper case, so "a" becomes 'A' (65), below '[' (91), and the result is 91 - 65
  // = 26. "ab" against "ABCD" matches for two characters and answers the length difference, -2.
  const std::vector<TCase> Cases = {
      {"abc", "ABC", 0},
      {"abc", "ABD", 'C' - 'D'},
      {"a", "B", 'A' - 'B'},
      {"[", "a", '[' - 'A'},  // '[' lies between the cases: folding decides the order
      {"_", "z", '_' - 'Z'},
      {"ab", "ABCD", -2},
      {"\xE9", "\xC9", 0xE9 - 0xC9},  // a Latin-1 letter is not folded
      {"", "", 0},
  };
  for (const TCase& C : Cases) {
    EXPECT_EQ(CompareText(C.A, C.B), C.Result) << C.A << " / " << C.B;
    // Swapping the arguments must negate the result exactly.
    EXPECT_EQ(CompareText(C.B, C.A), -C.Result) << C.B << " / " << C.A;
    EXPECT_EQ(SameText(C.A, C.B), C.Result == 0) << C.A << " / " << C.B;
  }
}
