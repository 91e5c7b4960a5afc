/*
 * Checks how TDateFormatScanner splits a date and time format into tokens. Describe drains a
 * scanner with Next and turns each token into one short word, so a whole format compares as a
 * single string. The table runs every format under both TMinuteAfterHour rules. It expects the
 * Shown string under NoLetterBetween and the Read string under SeparatorsBetween. Separate tests
 * cover the flag that starts a scan as if an hour came just before, Peek's look-ahead, and
 * DateFieldOrder.
 */
#include "vcl/core/DateFormatScan.h"

#include <gtest/gtest.h>

#include <string>

using namespace vcl;

namespace {

// Minute maps to n, not m, so an m read as a minute is told apart from a month in the expected
// strings. The final return runs only for a value outside the listed enumerators.
char FieldLetter(TDateField F) {
  switch (F) {
    case TDateField::Year: return 'y';
    case TDateField::Month: return 'm';
    case TDateField::Day: return 'd';
    case TDateField::Hour: return 'h';
    case TDateField::Minute: return 'n';
    case TDateField::Second: return 's';
    case TDateField::MSec: return 'z';
    case TDateField::Time: return 't';
    case TDateField::DateTime: return 'c';
  }
  return '?';
}

// Names the marker kind only; Describe appends the spelling as written, so AM/PM and am/pm share a
// kind but differ in text.
const char* MarkerName(TAmPmMarker M) {
  switch (M) {
    case TAmPmMarker::AmPm: return "am/pm";
    case TAmPmMarker::AP: return "a/p";
    case TAmPmMarker::Locale: return "ampm";
  }
  return "?";
}

/// One word per token: a field as its letter and width ("m2"; "n" for minutes
/// however written), a marker as its kind and spelling ("a/p{A/P}"), quoted text
/// in double quotes, the separators bare and any other character in angle brackets.
std::string Describe(const std::string& Format, TMinuteAfterHour Rule, bool HourOpen = false) {
  // Each call gets a fresh scanner, with the rule and hour flag passed straight through. The loop
  // ends when Next returns false, so an empty format gives an empty string.
  TDateFormatScanner Scanner(Format, Rule, HourOpen);
  TDateFormatToken T;
  std::string R;
  while (Scanner.Next(T)) {
    // Words are joined by one space, so a space in the format itself shows as the literal < >; for
    // example, "d dd" gives "d1 < > d2".
    if (!R.empty()) R += ' ';
    switch (T.Kind) {
      case TDateFormatTokenKind::Field:
        // The width is appended in decimal: "dddd" gives d4 and "zzz" gives z3.
        R += FieldLetter(T.Field) + std::to_string(T.Width);
        break;
      case TDateFormatTokenKind::AmPm:
        // A marker needs its full spelling. "am" and "a/" yield a literal a, and in "aa/pm" the
        // a/p starting at the second a is taken, which leaves m as a month.
        R += std::string(MarkerName(T.Marker)) + "{" + std::string(T.Text) + "}";
        break;
      case TDateFormatTokenKind::Quoted:
        // Quoted text shows without its quote marks. Either quote kind opens it and the other kind
        // may appear inside. Two quotes in a row give an empty token, and an unclosed quote runs
        // to the end of the format, so "h 'm" yields no field after the hour.
        R += "\"" + std::string(T.Text) + "\"";
        break;
      // Only characters the scanner treats as separators print bare: the table expects / and :
      // bare but - as the literal <->.
      case TDateFormatTokenKind::DateSeparator:
      case TDateFormatTokenKind::TimeSeparator:
        R += std::string(T.Text);
        break;
      case TDateFormatTokenKind::Literal:
        R += "<" + std::string(T.Text) + ">";
        break;
    }
  }
  return R;
}

// One table row holds a format and the Describe output expected under each rule; most rows expect
// the same string twice.
struct ScanCase {
  const char* Format;
  const char* Shown;  ///< tokens under the rule for showing a value
  const char* Read;   ///< tokens under the rule for reading text
};

class DateFormatScanTable : public ::testing::TestWithParam<ScanCase> {};

}  // namespace

TEST_P(DateFormatScanTable, YieldsTheTokensOfEachRule) {
  const ScanCase& C = GetParam();
  EXPECT_EQ(Describe(C.Format, TMinuteAfterHour::NoLetterBetween), C.Shown) << "format \"" << C.Format << "\"";
  EXPECT_EQ(Describe(C.Format, TMinuteAfterHour::SeparatorsBetween), C.Read) << "format \"" << C.Format << "\"";
}

// Letters group in any case: "DdMMyY" gives d2 m2 y2, while c never widens, so "cc" gives c1 c1.
// An m of one or two letters after an hour is a minute. That stops once a minute is taken ("h:nn
// m" ends in m1) or a letter stands between ("h x m"), but quoted text does not stop it. The rules
// part on what else may stand between: a marker is allowed only under SeparatorsBetween, while a
// digit or a byte from 0xC0 is allowed only under NoLetterBetween.
INSTANTIATE_TEST_SUITE_P(
    Formats, DateFormatScanTable,
    ::testing::Values(
        // widths, in any case
        ScanCase{"d dd ddd dddd ddddd dddddd", "d1 < > d2 < > d3 < > d4 < > d5 < > d6",
                 "d1 < > d2 < > d3 < > d4 < > d5 < > d6"},
        ScanCase{"m mm mmm mmmm yy yyyy", "m1 < > m2 < > m3 < > m4 < > y2 < > y4",
                 "m1 < > m2 < > m3 < > m4 < > y2 < > y4"},
        ScanCase{"DdMMyY", "d2 m2 y2", "d2 m2 y2"},
        ScanCase{"h hh n nn s ss z zzz zzzz", "h1 < > h2 < > n1 < > n2 < > s1 < > s2 < > z1 < > z3 < > z4",
                 "h1 < > h2 < > n1 < > n2 < > s1 < > s2 < > z1 < > z3 < > z4"},
        ScanCase{"t tt c cc C", "t1 < > t2 < > c1 < > c1 c1 < > c1", "t1 < > t2 < > c1 < > c1 c1 < > c1"},
        ScanCase{"yyyy-mm-dd", "y4 <-> m2 <-> d2", "y4 <-> m2 <-> d2"},
        ScanCase{"dd/mm hh:nn", "d2 / m2 < > h2 : n2", "d2 / m2 < > h2 : n2"},
        // an m after an hour is a minute while it is one or two letters long
        ScanCase{"h:m", "h1 : n1", "h1 : n1"},
        ScanCase{"hmm", "h1 n2", "h1 n2"},
        ScanCase{"hh mmm", "h2 < > m3", "h2 < > m3"},
        ScanCase{"mm/dd hh", "m2 / d2 < > h2", "m2 / d2 < > h2"},
        ScanCase{"h:nn m", "h1 : n2 < > m1", "h1 : n2 < > m1"},
        ScanCase{"h:mm:ss m", "h1 : n2 : s2 < > m1", "h1 : n2 : s2 < > m1"},
        ScanCase{"h 'x' m", "h1 < > \"x\" < > n1", "h1 < > \"x\" < > n1"},
        ScanCase{"h x m", "h1 < > <x> < > m1", "h1 < > <x> < > m1"},
        // where the two rules part: a marker, a digit or a byte from 0xC0 in between
        ScanCase{"h am/pm m", "h1 < > am/pm{am/pm} < > m1", "h1 < > am/pm{am/pm} < > n1"},
        ScanCase{"h 1 m", "h1 < > <1> < > n1", "h1 < > <1> < > m1"},
        ScanCase{"h\xC3\xA9m", "h1 <\xC3> <\xA9> n1", "h1 <\xC3> <\xA9> m1"},
        // markers in any case; near misses are letters
        ScanCase{"am/pm AM/PM a/p A/P ampm AmPm",
                 "am/pm{am/pm} < > am/pm{AM/PM} < > a/p{a/p} < > a/p{A/P} < > ampm{ampm} < > ampm{AmPm}",
                 "am/pm{am/pm} < > am/pm{AM/PM} < > a/p{a/p} < > a/p{A/P} < > ampm{ampm} < > ampm{AmPm}"},
        ScanCase{"am", "<a> m1", "<a> m1"},
        ScanCase{"a/", "<a> /", "<a> /"},
        ScanCase{"aa/pm", "<a> a/p{a/p} m1", "<a> a/p{a/p} m1"},
        // quotes: either kind, the other kind inside, empty, left open
        ScanCase{"'Day' d", "\"Day\" < > d1", "\"Day\" < > d1"},
        ScanCase{"\"it's\" h", "\"it's\" < > h1", "\"it's\" < > h1"},
        ScanCase{"d''m", "d1 \"\" m1", "d1 \"\" m1"},
        ScanCase{"d 'open", "d1 < > \"open\"", "d1 < > \"open\""},
        ScanCase{"h 'm", "h1 < > \"m\"", "h1 < > \"m\""},
        ScanCase{"", "", ""}));

// With the hour flag set, a leading m is a minute though no h appears in the text; without the
// flag the same m is a month.
TEST(DateFormatScanTest, ANestedFormatCarriesOnFromTheHourBeforeIt) {
  EXPECT_EQ(Describe("m:ss", TMinuteAfterHour::SeparatorsBetween, true), "n1 : s2");
  EXPECT_EQ(Describe("m:ss", TMinuteAfterHour::SeparatorsBetween, false), "m1 : s2");
}

TEST(DateFormatScanTest, PeekGivesTheNextTokenWithoutMovingOn) {
  TDateFormatScanner Scanner("yymm");
  TDateFormatToken First, Ahead, Second;
  // After the year token, Peek returns the month and leaves it for the following Next. Once the
  // text is used up, Peek and Next both return false.
  ASSERT_TRUE(Scanner.Next(First));
  ASSERT_TRUE(Scanner.Peek(Ahead));
  ASSERT_TRUE(Scanner.Next(Second));
  EXPECT_EQ(Ahead.Field, TDateField::Month);
  EXPECT_EQ(Second.Field, TDateField::Month);
  EXPECT_EQ(Second.Width, 2u);
  EXPECT_FALSE(Scanner.Peek(Ahead));
  EXPECT_FALSE(Scanner.Next(Second));
}

// Each expected order lists d, m and y once, at first appearance, so "dddd, mmmm d, yyyy" gives
// dmy. Quoted text is skipped, and an unclosed quote runs to the end. Unlike the scanner, an m
// inside am/pm or after an hour still counts as a month ("am/pm d" and "h:mm d" give md). a/p adds
// nothing, and c adds no field.
TEST(DateFormatScanTest, DateFieldOrderTakesTheLettersOutsideQuotesAsWritten) {
  struct Case {
    const char* Format;
    const char* Order;
  };
  const Case Cases[] = {
      {"m/d/yyyy", "mdy"}, {"dd.MM.yyyy", "dmy"}, {"yyyy-mm-dd", "ymd"}, {"dddd, mmmm d, yyyy", "dmy"},
      {"'day' d/m", "dm"}, {"\"my\" yy", "y"}, {"d 'open m", "d"}, {"am/pm d", "md"}, {"a/p d", "d"},
      {"h:mm d", "md"}, {"c", ""}, {"", ""},
  };
  for (const Case& C : Cases) EXPECT_EQ(DateFieldOrder(C.Format), C.Order) << "format \"" << C.Format << "\"";
}
