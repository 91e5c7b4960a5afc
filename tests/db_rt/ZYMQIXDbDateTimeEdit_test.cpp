// The calendar edits: month, day of week, year, date and time of day. The host
// clock is fixed at Tuesday 2024-05-14 14:30:27.250 for every test.
#include "db_rt/ZYMQIXDbDateTimeEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0, Word S = 0, Word Z = 0) {
  return EncodeDate(Y, M, D) + EncodeTime(H, N, S, Z);
}
TDateTime Clock(Word H, Word N, Word S = 0, Word Z = 0) { return EncodeTime(H, N, S, Z); }
/// A date-time as readable text, so that failures show what was held.
std::string Show(TDateTime V) { return FormatDateTime("yyyy-mm-dd hh:nn:ss.zzz", V); }

class TDateTimeEditTest : public TDbEditFixture {
protected:
  // Fixing the clock before the base set-up means that anything this set-up builds already sees
  // the fixed moment.
  void SetUp() override {
    Host().FixNow(At(2024, 5, 14, 14, 30, 27, 250));
    TDbEditFixture::SetUp();
  }

  /// Mon, Dow, Yr: integer; Day: date; Stamp: date-time; Moment: time; Name: string.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Mon", ftInteger);
    Defs.Add("Dow", ftInteger);
    Defs.Add("Yr", ftInteger);
    Defs.Add("Day", ftDate);
    Defs.Add("Stamp", ftDateTime);
    Defs.Add("Moment", ftTime);
    Defs.Add("Name", ftString, 20);
  }
  /// 1: values; 2: all null; 3: values out of range (month 15, day 9).
  void FillRecords() override {
    // The first record's date-time has 18:45 and its time has 09:15:30: a time of day and seconds
    // that the default date and time texts do not show, which several tests expect to survive.
    DataSet->AppendRecord({int64_t{3}, int64_t{6}, int64_t{1999}, At(2024, 3, 10), At(2024, 3, 10, 18, 45),
                           Clock(9, 15, 30), std::string("A")});
    DataSet->AppendRecord({Variant{}, Variant{}, Variant{}, Variant{}, Variant{}, Variant{}, std::string("B")});
    // The third record's 15 and 9 lie outside 1..12 and 1..7, while its year and dates are valid.
    DataSet->AppendRecord({int64_t{15}, int64_t{9}, int64_t{2024}, At(2024, 3, 10), At(2024, 3, 10, 6),
                           Clock(9, 15, 30), std::string("C")});
    DataSet->First();
  }

  /// Tab in, select everything and type Text (an empty text clears the edit).
  void Enter(TWinControl* E, const std::string& Text) {
    TabIn(E);
    // Selecting everything first makes the typed text replace the whole content, and a backspace
    // on that selection empties the edit.
    static_cast<TCustomEdit*>(E)->SelectAll();
    if (Text.empty()) Key(E, VK_BACK);
    else Type(E, Text);
  }
  /// Enter the text, then leave the control.
  void EnterAndLeave(TWinControl* E, const std::string& Text) {
    Enter(E, Text);
    TabOut(E);
  }
  // Gives an empty string when no message has been shown, so a case that expects no message
  // compares with "".
  std::string LastMessage() const { return Host().Messages().empty() ? "" : Host().Messages().back().Text; }
};

// ---------------------------------------------------------------- construction

TEST_F(TDateTimeEditTest, ConstructionStartsFromTheHostClock) {
  // Each edit built without an owner or a field takes its value and both of its bounds from the
  // fixed clock: month 5, Tuesday, year 2024.
  TZYMDbMonthEdit Month(nullptr);
  EXPECT_EQ(Month.GetWidth(), 46);
  EXPECT_EQ(Month.GetMonth(), 5);
  EXPECT_EQ(Month.GetMonthShort(), "May");
  EXPECT_EQ(Month.GetMonthLong(), "May");
  EXPECT_EQ(Month.GetText(), "5");
  EXPECT_EQ(Month.GetBoundLower(), 5);
  EXPECT_EQ(Month.GetBoundUpper(), 5);
  EXPECT_EQ(Month.GetMonthFormat(), mftNumber);

  TZYMDbDOWEdit Dow(nullptr);
  EXPECT_EQ(Dow.GetWidth(), 46);
  EXPECT_EQ(Dow.GetDOW(), 3) << "Tuesday, counted from Sunday";
  EXPECT_EQ(Dow.GetDOWLong(), "Tuesday");
  EXPECT_FALSE(Dow.GetISO8601());
  EXPECT_EQ(Dow.GetBoundLower(), 3);
  EXPECT_EQ(Dow.GetBoundUpper(), 3);

  // The global two-digit settings are changed before the year edit is built, so the test can tell
  // values the edit copied from built-in defaults.
  ZYM2DigitCutOff = 1930;
  ZYM2DigitYr = dyNotFuture;
  TZYMDbYearEdit Year(nullptr);
  EXPECT_EQ(Year.GetWidth(), 46);
  EXPECT_EQ(Year.GetYearValue(), 2024);
  EXPECT_EQ(Year.GetText(), "2024");
  EXPECT_EQ(Year.GetYearCutoff(), 1930) << "the settings of the moment";
  EXPECT_EQ(Year.GetYearDigitType(), dyNotFuture);
  EXPECT_EQ(Year.GetBoundLowerYear(), 2024);
  EXPECT_EQ(Year.GetBoundUpperYear(), 2024);
  EXPECT_TRUE(Year.IsLeapYear());

  TZYMDbDateEdit Date(nullptr);
  EXPECT_EQ(Date.GetWidth(), 100);
  EXPECT_EQ(Show(Date.GetDateValue()), "2024-05-14 00:00:00.000");
  // The short format m/d/yyyy gives 5/14/2024; GetDOW counts from Sunday (3) and GetISO_DOW counts
  // from Monday (2).
  EXPECT_EQ(Date.GetText(), "5/14/2024");
  EXPECT_EQ(Date.GetYearValue(), 2024);
  EXPECT_EQ(Date.GetMonthValue(), 5);
  EXPECT_EQ(Date.GetDayValue(), 14);
  EXPECT_EQ(Date.GetFormatType(), dfShort);
  EXPECT_EQ(Date.GetFormat(), "m/d/yyyy");
  EXPECT_EQ(Date.GetBoundLower(), Date.GetDateValue());
  EXPECT_EQ(Date.GetBoundUpper(), Date.GetDateValue());
  EXPECT_EQ(Date.GetDOW(), 3);
  EXPECT_EQ(Date.GetISO_DOW(), 2);
  EXPECT_EQ(Date.GetLongDOW(), "Tuesday");
  EXPECT_EQ(Date.GetShortMonth(), "May");

  TZYMDbTimeEdit Time(nullptr);
  EXPECT_EQ(Time.GetWidth(), 70);
  // The default format hh:nn drops the seconds, so 14:30:27.250 is held as 14:30:00, while the
  // lower bound keeps the full clock value.
  EXPECT_EQ(Time.GetText(), "14:30");
  EXPECT_EQ(Show(Time.GetTimeValue()), "1899-12-30 14:30:00.000") << "the text shown was read back";
  EXPECT_EQ(Time.GetHourValue(), 14);
  EXPECT_EQ(Time.GetMinuteValue(), 30);
  EXPECT_EQ(Time.GetSecondValue(), 0);
  EXPECT_EQ(Show(Time.GetBoundLower()), "1899-12-30 14:30:27.250");
  EXPECT_TRUE(Time.GetNumericOnly());
  EXPECT_EQ(Time.GetFormat(), "hh:nn");
}

TEST_F(TDateTimeEditTest, AcceptedCharactersFollowEachKindOfEdit) {
  // The separators are changed so that the date edit must accept '.' and the time edit must accept
  // 'h' from the format settings; a refused key is detected by a beep.
  FormatSettings.DateSeparator = '.';
  FormatSettings.TimeSeparator = 'h';
  struct TCase {
    TZYMDbBaseEdit* Edit;
    std::string Accepted, Refused;
  };
  auto* Year = MakeEdit<TZYMDbYearEdit>("", "Year1");
  auto* Date = MakeEdit<TZYMDbDateEdit>("", "Date1");
  auto* Time = MakeEdit<TZYMDbTimeEdit>("", "Time1");
  auto* Month = MakeEdit<TZYMDbMonthEdit>("", "Month1");
  // The month edit refuses none of the characters tried, letters and an accented one included, so
  // its refused set is empty.
  const TCase Cases[] = {{Year, "0123456789", "-/.a "},
                         {Date, "0123456789-/.", ":a "},
                         {Time, "0123456789.:h", "-/a "},
                         {Month, "09 aZ-/.:\xE9", ""}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Edit->GetName());
    TabIn(C.Edit);
    for (char Ch : C.Accepted) {
      const int Beeps = Host().BeepCount();
      SimulateKeyPress(C.Edit, Ch);
      EXPECT_EQ(Host().BeepCount(), Beeps) << "refused '" << Ch << "'";
    }
    for (char Ch : C.Refused) {
      const int Beeps = Host().BeepCount();
      SimulateKeyPress(C.Edit, Ch);
      EXPECT_EQ(Host().BeepCount(), Beeps + 1) << "accepted '" << Ch << "'";
    }
  }
}

// ---------------------------------------------------------------- month edit

TEST_F(TDateTimeEditTest, MonthTextFormsGiveTheirMonth) {
  struct TCase {
    const char* Typed;
    Word Month;
    const char* Shown;
  };
  // Numbers above 12 are capped at 12, text that names no month and negative numbers give 0, and
  // short or long names match without regard to case; " sep " gives 9 despite its spaces.
  const TCase Cases[] = {{"7", 7, "7"},        {"13", 12, "12"},     {"99999", 12, "12"}, {"0", 0, "0"},
                         {"", 0, "0"},         {"mar", 3, "3"},      {"December", 12, "12"},
                         {"word", 0, "0"},     {"-3", 0, "0"},       {" sep ", 9, "9"}};
  auto* E = MakeEdit<TZYMDbMonthEdit>("Mon");
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Typed);
    EXPECT_NO_THROW(EnterAndLeave(E, C.Typed));
    EXPECT_EQ(E->GetMonth(), C.Month);
    EXPECT_EQ(E->GetText(), C.Shown);
  }
  // After all the cases the field still receives the last number typed when the record is posted.
  EnterAndLeave(E, "4");
  DataSet->Post();
  EXPECT_EQ(Field("Mon")->GetAsInteger(), 4);
}

TEST_F(TDateTimeEditTest, MonthIsShownAsNumberOrName) {
  TZYMDbMonthEdit E(nullptr);
  // The text follows the format, and GetMonth reads the month back from the name shown.
  E.SetMonth(2);
  E.SetMonthFormat(mftShortName);
  EXPECT_EQ(E.GetText(), "Feb");
  E.SetMonthFormat(mftLongName);
  EXPECT_EQ(E.GetText(), "February");
  EXPECT_EQ(E.GetMonth(), 2) << "the name shown reads back as its month";
  E.SetMonthShort("oct");
  EXPECT_EQ(E.GetMonth(), 10);
  EXPECT_EQ(E.GetText(), "October");
  E.SetMonth(13);
  EXPECT_EQ(E.GetMonth(), 10) << "a month above 12 is ignored";

  // Month 0 has no name, so both name formats show empty text and only the number format shows 0.
  E.SetMonth(0);
  EXPECT_EQ(E.GetMonthShort(), "");
  EXPECT_EQ(E.GetMonthLong(), "");
  EXPECT_EQ(E.GetText(), "") << "no month has no name";
  E.SetMonthFormat(mftShortName);
  EXPECT_EQ(E.GetText(), "") << "nor a short one";
  E.SetMonthFormat(mftNumber);
  EXPECT_EQ(E.GetText(), "0");
  // BlankWhenZero hides the 0 that the number format would show.
  E.SetBlankWhenZero(true);
  EXPECT_EQ(E.GetText(), "");
  EXPECT_FALSE(ZYMBlankWhenZero) << "the setting is the edit's only while it formats";
  // Today goes back to the fixed clock's month 5 and replaces the blank text.
  E.Today();
  EXPECT_EQ(E.GetText(), "5");
}

TEST_F(TDateTimeEditTest, MonthFollowsTheFieldAndKeepsItsMonthForValuesNoMonthHas) {
  auto* E = MakeEdit<TZYMDbMonthEdit>("Mon");
  E->SetMonthFormat(mftLongName);
  EXPECT_EQ(E->GetMonth(), 3);
  EXPECT_EQ(E->GetText(), "March");
  // The last record's 15 is no month: the edit is not null and keeps the month it showed before,
  // March.
  DataSet->Last();  // month 15
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetMonth(), 3);
  EXPECT_EQ(E->GetText(), "March");
  // A null field shows "(null)", with month 0 and no name.
  DataSet->Prior();  // null
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  EXPECT_EQ(E->GetMonth(), 0);
  EXPECT_EQ(E->GetMonthLong(), "");
}

TEST_F(TDateTimeEditTest, ValueSetterLeavesNullAndMarksTheLinkModified) {
  // The second record has every field null.
  DataSet->Next();  // all null
  auto* E = MakeEdit<TZYMDbMonthEdit>("Mon");
  E->SetMonthFormat(mftShortName);
  ASSERT_TRUE(E->GetIsNull());
  DataSet->Edit();
  // Setting a value on a null edit clears null and marks the link, so the post writes 7.
  E->SetMonth(7);
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "Jul");
  EXPECT_EQ(E->GetMonth(), 7);
  DataSet->Post();
  EXPECT_EQ(Field("Mon")->GetAsInteger(), 7) << "the post wrote the marked value";

  DataSet->Edit();
  // After SetNull, setting the month already held must still clear null; a setter that skipped
  // equal values would leave the edit null.
  E->SetNull(true);
  E->SetMonth(7);
  EXPECT_FALSE(E->GetIsNull()) << "the month held already is taken while null";
  EXPECT_EQ(E->GetText(), "Jul");
  DataSet->Post();
  EXPECT_EQ(Field("Mon")->GetAsInteger(), 7);

  // While read-only, the text still changes but the link is not marked, so the post keeps 7.
  E->SetReadOnly(true);
  DataSet->Edit();
  E->SetMonth(8);
  EXPECT_EQ(E->GetText(), "Aug");
  DataSet->Post();
  EXPECT_EQ(Field("Mon")->GetAsInteger(), 7) << "a read-only edit marks nothing";
}

// ---------------------------------------------------------------- day-of-week edit

TEST_F(TDateTimeEditTest, DayOfWeekTextFormsInBothNumberings) {
  struct TCase {
    bool ISO;
    const char* Typed;
    Byte Day;
    const char* Long;
  };
  // A number above 7 is capped at 7, which names Saturday from Sunday and Sunday from Monday; a
  // name gives its number in the current numbering, 6 or 5 for Friday.
  const TCase Cases[] = {{false, "9", 7, "Saturday"}, {true, "9", 7, "Sunday"},   {false, "Friday", 6, "Friday"},
                         {true, "Friday", 5, "Friday"}, {true, "sun", 7, "Sunday"}, {false, "2", 2, "Monday"},
                         {true, "2", 2, "Tuesday"},     {false, "x", 0, ""},        {true, "0", 0, ""}};
  auto* E = MakeEdit<TZYMDbDOWEdit>("Dow");
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Typed) + (C.ISO ? " ISO" : ""));
    E->SetISO8601(C.ISO);
    EnterAndLeave(E, C.Typed);
    EXPECT_EQ(E->GetDOW(), C.Day);
    EXPECT_EQ(E->GetDOWLong(), C.Long);
  }
}

TEST_F(TDateTimeEditTest, SwitchingISO8601KeepsANumberButRenumbersAName) {
  TZYMDbDOWEdit E(nullptr);
  // Under the number format, switching the numbering keeps the number, so 2 now names Tuesday
  // instead of Monday.
  E.SetDOW(2);
  E.SetISO8601(true);
  EXPECT_EQ(E.GetDOW(), 2) << "the number shown stays";
  EXPECT_EQ(E.GetDOWShort(), "Tue") << "and now names Tuesday";
  EXPECT_EQ(E.GetText(), "2");

  E.SetISO8601(false);
  // Under a name format the named day is kept and its number changes: Friday goes from 6 to 5.
  E.SetDOWFormat(dftLongName);
  E.SetDOWShort("Fri");
  EXPECT_EQ(E.GetDOW(), 6);
  E.SetISO8601(true);
  EXPECT_EQ(E.GetDOW(), 5) << "the day named stays";
  EXPECT_EQ(E.GetText(), "Friday");
  E.SetDOWLong("Sunday");
  EXPECT_EQ(E.GetDOW(), 7);
  // Today gives the fixed Tuesday as 2 under ISO numbering and as 3 otherwise.
  E.Today();
  EXPECT_EQ(E.GetDOW(), 2) << "Tuesday in ISO numbering";
  E.SetISO8601(false);
  E.Today();
  EXPECT_EQ(E.GetDOW(), 3);
}

// A browsed field holds its number; switching the numbering shows that number
// as the day it now names and writes nothing, and typing starts from that text.
TEST_F(TDateTimeEditTest, SwitchingISO8601OnABrowsedFieldShowsTheFieldsNumberAnew) {
  auto* E = MakeEdit<TZYMDbDOWEdit>("Dow");
  E->SetDOWFormat(dftLongName);
  // The first record holds 6, which is Friday counted from Sunday.
  EXPECT_EQ(E->GetText(), "Friday");
  // Under ISO the field's 6 now reads as Saturday; the field keeps 6 and the dataset stays in
  // browse state.
  E->SetISO8601(true);
  EXPECT_EQ(E->GetDOW(), 6);
  EXPECT_EQ(E->GetText(), "Saturday");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // Typing Sunday under ISO numbering puts the record into edit and writes 7.
  EnterAndLeave(E, "Sunday");
  EXPECT_EQ(E->GetText(), "Sunday");
  DataSet->Post();
  EXPECT_EQ(Field("Dow")->GetAsInteger(), 7);
}

TEST_F(TDateTimeEditTest, SwitchingISO8601WhileEditingKeepsTheNamedDayInTheField) {
  auto* E = MakeEdit<TZYMDbDOWEdit>("Dow");
  E->SetDOWFormat(dftLongName);
  EXPECT_EQ(E->GetText(), "Friday");
  // In edit state the switch keeps the named day, Friday, and the field gets its number counted
  // from Monday.
  DataSet->Edit();
  E->SetISO8601(true);
  EXPECT_EQ(E->GetDOW(), 5);
  EXPECT_EQ(E->GetText(), "Friday");
  DataSet->Post();
  EXPECT_EQ(Field("Dow")->GetAsInteger(), 5) << "Friday counted from Monday";
}

TEST_F(TDateTimeEditTest, DayOfWeekFollowsTheField) {
  auto* E = MakeEdit<TZYMDbDOWEdit>("Dow");
  EXPECT_EQ(E->GetDOW(), 6);
  EXPECT_EQ(E->GetDOWShort(), "Fri");
  // The last record's 9 is no weekday, so the edit keeps the 6 it showed, as the month edit does.
  DataSet->Last();  // day 9
  EXPECT_EQ(E->GetDOW(), 6);
  DataSet->Prior();
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetDOW(), 0);
  EXPECT_EQ(E->GetDOWShort(), "");
}

// ---------------------------------------------------------------- year edit

TEST_F(TDateTimeEditTest, TwoDigitYearsAreExpandedByTheEditsRule) {
  struct TCase {
    TZYM2DigitYr Rule;
    Word Cutoff;
    const char* Typed;
    Word Year;
  };
  // Under dyCutOff a year of one or two digits goes into the hundred years that start at the
  // cutoff: with 1950, 49 gives 2049 and 50 gives 1950, while 100 stays as typed. dyAsIs never
  // expands. dyNotFuture keeps the year at or before the fixed 2024, so 24 gives 2024 and 25 gives
  // 1925.
  const TCase Cases[] = {
      {dyCutOff, 1950, "49", 2049},    {dyCutOff, 1950, "50", 1950},   {dyCutOff, 1950, "0", 2000},
      {dyCutOff, 1950, "5", 2005},     {dyCutOff, 1980, "79", 2079},   {dyCutOff, 1980, "80", 1980},
      {dyCutOff, 1950, "100", 100},    {dyAsIs, 1950, "49", 49},       {dyAsIs, 1950, "0", 0},
      {dyNotFuture, 1950, "24", 2024}, {dyNotFuture, 1950, "25", 1925}, {dyNotFuture, 1950, "0", 2000},
  };
  auto* E = MakeEdit<TZYMDbYearEdit>("Yr");
  for (const TCase& C : Cases) {
    SCOPED_TRACE(std::string(C.Typed) + " cutoff " + std::to_string(C.Cutoff) + " rule " +
                 std::to_string(static_cast<int>(C.Rule)));
    E->SetYearDigitType(C.Rule);
    // The rule and the cutoff are both set before each entry; they apply when the text is read on
    // leaving.
    E->SetYearCutoff(C.Cutoff);
    EnterAndLeave(E, C.Typed);
    EXPECT_EQ(E->GetYearValue(), C.Year);
    EXPECT_EQ(E->GetText(), std::to_string(C.Year));
  }
  // The last case left dyNotFuture with cutoff 1950, so 31 becomes 1931 because 2031 would be in
  // the future.
  EnterAndLeave(E, "31");
  DataSet->Post();
  EXPECT_EQ(Field("Yr")->GetAsInteger(), 1931) << "the expanded year is written";
}

TEST_F(TDateTimeEditTest, YearZeroShowsBlankOnlyWhenLeftAsIs) {
  TZYMDbYearEdit E(nullptr);
  E.SetBlankWhenZero(true);
  // Under dyAsIs year 0 is kept as it is, and BlankWhenZero hides it.
  E.SetYearDigitType(dyAsIs);
  E.SetYearValue(0);
  EXPECT_EQ(E.GetText(), "");
  EXPECT_EQ(E.GetYearValue(), 0);
  E.SetYearDigitType(dyCutOff);
  EXPECT_EQ(E.GetText(), "2000") << "changing the rule redisplays and expands";
  EXPECT_EQ(E.GetYearValue(), 2000);
}

TEST_F(TDateTimeEditTest, YearTooLargeForAWordIsRefusedOnlyOnLeaving) {
  auto* E = MakeEdit<TZYMDbYearEdit>("Yr");
  // 70000 does not fit a Word; while typing, the value is capped at 65535 and nothing is raised.
  Enter(E, "70000");
  EXPECT_EQ(E->GetYearValue(), 65535) << "typing never raises";
  // Leaving throws EConvertError and the focus stays, so the user has to correct the text.
  EXPECT_THROW(TabOut(E), EConvertError);
  EXPECT_EQ(Focus(), E);

  std::string Reported;
  // With an OnConvertError handler, leaving raises nothing and the handler receives the raw text.
  E->SetOnConvertError([&Reported](TObject*, std::string Text) { Reported = Text; });
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(Reported, "70000");
}

TEST_F(TDateTimeEditTest, YearFollowsTheField) {
  auto* E = MakeEdit<TZYMDbYearEdit>("Yr");
  // The edit shows the first record's 1999, then "(null)" with year 0, then 2024.
  EXPECT_EQ(E->GetText(), "1999");
  DataSet->Next();
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  EXPECT_EQ(E->GetYearValue(), 0);
  DataSet->Next();
  EXPECT_EQ(E->GetYearValue(), 2024);
}

// ---------------------------------------------------------------- date edit: text and formats

TEST_F(TDateTimeEditTest, DateTypedIsParsedWithTheEditsTwoDigitRuleAndWritten) {
  auto* E = MakeEdit<TZYMDbDateEdit>("Day");
  // The edit's own cutoff of 2000 puts 60 into 2000..2099 when the date text is parsed.
  E->SetYearCutoff(2000);
  EnterAndLeave(E, "1/2/60");
  EXPECT_EQ(Show(E->GetDateValue()), "2060-01-02 00:00:00.000") << "the global cutoff would give 1960";
  EXPECT_EQ(E->GetText(), "1/2/2060");
  EXPECT_EQ(ZYM2DigitCutOff, 1950) << "the global rule is restored";
  // Under dyNotFuture with the fixed 2024, 25 falls back to 1925; '-' is accepted as the
  // separator.
  E->SetYearDigitType(dyNotFuture);
  EnterAndLeave(E, "3-4-25");
  EXPECT_EQ(E->GetYearValue(), 1925);
  EXPECT_EQ(E->GetMonthValue(), 3);
  EXPECT_EQ(E->GetDayValue(), 4);
  EXPECT_EQ(ZYM2DigitYr, dyCutOff) << "the global rule would give 2025";
  DataSet->Post();
  EXPECT_EQ(Show(Field("Day")->GetAsDateTime()), "1925-03-04 00:00:00.000");
}

TEST_F(TDateTimeEditTest, DateAndYearEditsExpandTwoDigitYearsAlikeForAnyCutoff) {
  auto* Date = MakeEdit<TZYMDbDateEdit>("Day", "DateEdit");
  auto* Year = MakeEdit<TZYMDbYearEdit>("Yr", "YearEdit");
  // The cutoffs and digit pairs vary on both sides of each other, checking that both edits expand
  // two-digit years with one and the same rule.
  for (Word Cutoff : {1850, 1950, 2030}) {
    for (const char* Digits : {"29", "35", "60"}) {
      SCOPED_TRACE(std::to_string(Cutoff) + " " + Digits);
      Date->SetYearCutoff(Cutoff);
      Year->SetYearCutoff(Cutoff);
      EnterAndLeave(Date, std::string("1/2/") + Digits);
      EnterAndLeave(Year, Digits);
      EXPECT_EQ(Date->GetYearValue(), Year->GetYearValue());
    }
  }
}

TEST_F(TDateTimeEditTest, InvalidDateRaisesOnlyOnLeavingAndReachesOnConvertError) {
  auto* E = MakeEdit<TZYMDbDateEdit>("Day");
  // Month 13 and day 45 cannot be a date, but typing does not parse it, so nothing is raised until
  // the edit is left.
  EXPECT_NO_THROW(Enter(E, "13/45/2024"));
  EXPECT_FALSE(ZYMRaiseDateError);
  try {
    TabOut(E);
    FAIL() << "leaving with an invalid date should raise";
  } catch (const EConvertError&) {
  }
  EXPECT_EQ(Focus(), E) << "the edit keeps the focus";
  EXPECT_FALSE(ZYMRaiseDateError) << "the settings are restored after a failure";
  EXPECT_EQ(ZYM2DigitYr, dyCutOff);
  EXPECT_EQ(Show(Field("Day")->GetAsDateTime()), "2024-03-10 00:00:00.000") << "the record is not updated";

  std::string Reported;
  // With a handler, the error reaches it with the raw text instead of being raised, and the edit
  // gets the focus back.
  E->SetOnConvertError([&Reported](TObject*, std::string Text) { Reported = Text; });
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(Reported, "13/45/2024");
  EXPECT_EQ(Focus(), E) << "the handler's edit gets the focus back";
  EXPECT_FALSE(ZYMRaiseDateError);
}

TEST_F(TDateTimeEditTest, PostWhileTheEditHasTheFocusStopsOnAnInvalidDate) {
  auto* E = MakeEdit<TZYMDbDateEdit>("Day");
  Enter(E, "13/45/2024");
  // A post while the edit has the focus reads its text first, so an invalid date throws and the
  // record stays in edit.
  EXPECT_THROW(DataSet->Post(), EConvertError);
  EXPECT_EQ(DataSet->GetState(), dsEdit) << "the record stays in edit state";
  EXPECT_EQ(Show(Field("Day")->GetAsDateTime()), "2024-03-10 00:00:00.000");
  EXPECT_FALSE(ZYMRaiseDateError);
  E->SelectAll();
  Type(E, "4/5/2025");
  DataSet->Post();
  EXPECT_EQ(Show(Field("Day")->GetAsDateTime()), "2025-04-05 00:00:00.000");

  // With OnConvertError the handler hears the text and the post stops quietly.
  std::string Reported;
  // With a handler, February 30 is reported to it and the post stops with EAbort, leaving the
  // field at 2025-04-05.
  E->SetOnConvertError([&Reported](TObject*, std::string Text) { Reported = Text; });
  Enter(E, "2/30/2025");
  EXPECT_THROW(DataSet->Post(), EAbort);
  EXPECT_EQ(Reported, "2/30/2025");
  EXPECT_EQ(Show(Field("Day")->GetAsDateTime()), "2025-04-05 00:00:00.000");
}

TEST_F(TDateTimeEditTest, LongFormatTextIsNeverParsed) {
  auto* E = MakeEdit<TZYMDbDateEdit>("Day");
  // Text in the long format is for display only: typed text is ignored on leaving, and the held
  // date is shown again.
  E->SetFormatType(dfLong);
  EXPECT_EQ(E->GetText(), "Sunday, March 10, 2024");
  EXPECT_EQ(E->GetFormat(), FormatSettings.LongDateFormat);
  Enter(E, "1/2/2020");
  EXPECT_EQ(Show(E->GetDateValue()), "2024-03-10 00:00:00.000");
  EXPECT_NO_THROW(TabOut(E)) << "no parse, no error";
  EXPECT_EQ(E->GetText(), "Sunday, March 10, 2024") << "the long form of the held date comes back";
}

TEST_F(TDateTimeEditTest, CustomFormatIsParsedUnlessReadOnly) {
  TZYMDbDateEdit E(nullptr);
  E.SetFormatType(dfCustom);
  EXPECT_EQ(E.GetFormat(), "m/d/yyyy") << "the custom format starts as the short format";
  E.SetFormat("dd.mm.yyyy");
  EXPECT_EQ(E.GetText(), "14.05.2024");
  // SetStrValue parses the text with the custom format; once the edit is read-only, neither the
  // value nor the text changes.
  E.SetStrValue("01.02.2023");
  EXPECT_EQ(Show(E.GetDateValue()), "2023-02-01 00:00:00.000");
  E.SetReadOnly(true);
  E.SetStrValue("03.04.2021");
  EXPECT_EQ(Show(E.GetDateValue()), "2023-02-01 00:00:00.000") << "a read-only edit does not parse it";
  EXPECT_EQ(E.GetText(), "01.02.2023");
  // Switching to the short format shows the held date again as m/d/yyyy, here 2/1/2023.
  E.SetFormatType(dfShort);
  EXPECT_EQ(E.GetText(), "2/1/2023") << "the short format is parsed even when read-only";
}

TEST_F(TDateTimeEditTest, FormatIsTakenOnlyUnderTheCustomFormatType) {
  TZYMDbDateEdit E(nullptr);
  // Outside dfCustom SetFormat is refused: quietly at run time and with a warning while designing.
  E.SetFormat("yyyy");
  EXPECT_EQ(E.GetFormat(), "m/d/yyyy");
  EXPECT_TRUE(Host().Messages().empty()) << "at run time it is ignored quietly";
  E.SetDesigning(true);
  E.SetFormat("yyyy");
  ASSERT_EQ(Host().Messages().size(), 1u);
  EXPECT_EQ(Host().Messages()[0].Text, rsCustomFormat);
  EXPECT_EQ(Host().Messages()[0].Caption, ZYMWarningCaption);
  E.SetFormat("m/d/yyyy");
  EXPECT_EQ(Host().Messages().size(), 1u) << "the format already held is no change";
  E.SetDesigning(false);

  E.SetFormatType(dfLong);
  E.SetFormatType(dfCustom);
  EXPECT_EQ(E.GetFormat(), FormatSettings.LongDateFormat) << "switching overwrote the custom format";
  E.SetFormat("");
  EXPECT_EQ(E.GetFormat(), "m/d/yyyy") << "an empty format means the short format";
  // StoreFormat is true under dfCustom and false under dfShort, so only a custom format is
  // streamed.
  EXPECT_TRUE(E.StoreFormat());
  E.SetFormatType(dfShort);
  EXPECT_FALSE(E.StoreFormat());
}

TEST_F(TDateTimeEditTest, DateTimeFieldLosesItsTimeOfDayOnceTheTextIsReadBack) {
  // On a date-time field the edit shows 3/10/2024 and holds that text read back, so the edit loses
  // 18:45 while the field keeps it.
  auto* E = MakeEdit<TZYMDbDateEdit>("Stamp");
  EXPECT_EQ(E->GetText(), "3/10/2024");
  EXPECT_EQ(Show(E->GetDateValue()), "2024-03-10 00:00:00.000");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_EQ(Show(Field("Stamp")->GetAsDateTime()), "2024-03-10 18:45:00.000") << "browsing wrote nothing";
  // Typing a date writes midnight of that day.
  EnterAndLeave(E, "3/11/2024");
  DataSet->Post();
  EXPECT_EQ(Show(Field("Stamp")->GetAsDateTime()), "2024-03-11 00:00:00.000");

  // The long format is not read back: the value stays as the field gave it.
  auto* L = MakeEdit<TZYMDbDateEdit>("Stamp", "Long1");
  L->SetFormatType(dfLong);
  // On the last record the long edit keeps 06:00, while the short edit holds midnight read back
  // from its text.
  DataSet->Last();
  EXPECT_EQ(Show(L->GetDateValue()), "2024-03-10 06:00:00.000");
  EXPECT_EQ(Show(E->GetDateValue()), "2024-03-10 00:00:00.000");
  // A custom format is read back like the short one.
  auto* C = MakeEdit<TZYMDbDateEdit>("Stamp", "Custom1");
  C->SetFormatType(dfCustom);
  C->SetFormat("yyyy-mm-dd");
  // Moving between records reloads the custom edit, which then shows the last record in
  // yyyy-mm-dd.
  DataSet->First();
  DataSet->Last();
  EXPECT_EQ(C->GetText(), "2024-03-10");
  EXPECT_EQ(Show(C->GetDateValue()), "2024-03-10 00:00:00.000");
}

// Passing through a date or a time edit without typing writes nothing, also
// while the record is being edited: the fields keep the time of day and the
// seconds that the texts do not show.
TEST_F(TDateTimeEditTest, PassingThroughWithoutTypingKeepsWhatTheTextDoesNotShow) {
  auto* D = MakeEdit<TZYMDbDateEdit>("Stamp", "Date1");
  auto* T = MakeEdit<TZYMDbTimeEdit>("Moment", "Time1");
  DataSet->Last();  // the first record's day and time texts, at 06:00 and 09:15:30
  EXPECT_EQ(Show(D->GetDateValue()), "2024-03-10 00:00:00.000") << "read back although the text did not change";
  // The hh:nn time text drops the record's 30 seconds.
  EXPECT_EQ(T->GetSecondValue(), 0);
  DataSet->Edit();
  // Tabbing in and out without typing must write neither the read-back midnight nor the time
  // without seconds, so 06:00 and 09:15:30 stay in the fields.
  for (TWinControl* E : std::initializer_list<TWinControl*>{D, T}) {
    SCOPED_TRACE(E->GetName());
    TabIn(E);
    EXPECT_NO_THROW(TabOut(E));
  }
  DataSet->Post();
  EXPECT_EQ(Show(Field("Stamp")->GetAsDateTime()), "2024-03-10 06:00:00.000");
  EXPECT_EQ(Show(Field("Moment")->GetAsDateTime()), "1899-12-30 09:15:30.000");
}

TEST_F(TDateTimeEditTest, DateFollowsTheFieldThroughNull) {
  auto* E = MakeEdit<TZYMDbDateEdit>("Day");
  // BlankWhenNull gives empty text and a date value of 0 on the null record.
  E->SetBlankWhenNull(true);
  DataSet->Next();
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "");
  EXPECT_EQ(E->GetDateValue(), 0);
  DataSet->Next();
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "3/10/2024");
  EXPECT_EQ(E->GetDayValue(), 10);
}

// ---------------------------------------------------------------- date edit: values

TEST_F(TDateTimeEditTest, SetDTValueKeepsTheDayInTheDateEditAndTheTimeInTheTimeEdit) {
  TZYMDbDateEdit D(nullptr);
  TZYMDbTimeEdit T(nullptr);
  T.SetFormatType(tfLong);
  const TDateTime SixPm = At(2024, 2, 29, 18);
  // SetDTValue keeps the whole day in the date edit and the fraction in the time edit: 18:00 is
  // 0.75 of a day.
  D.SetDTValue(SixPm);
  T.SetDTValue(SixPm);
  EXPECT_EQ(D.GetDateValue(), EncodeDate(2024, 2, 29));
  EXPECT_DOUBLE_EQ(T.GetTimeValue(), 0.75);
  EXPECT_EQ(T.GetText(), "18:00:00");
  // SetFloat moves one day on from 2/29/2024, giving March 1.
  D.SetFloat(SixPm + 1);
  EXPECT_EQ(D.GetDayValue(), 1);
  EXPECT_EQ(D.GetMonthValue(), 3);

  // Before 1899-12-30 the time of day is the fraction without its sign.
  const TDateTime OldSixPm = -1.75;  // 1899-12-29 18:00
  // -1.75 splits into day -1, which is 12/29/1899, and a fraction of 0.75, which is 18:00.
  D.SetDTValue(OldSixPm);
  T.SetDTValue(OldSixPm);
  EXPECT_EQ(D.GetDateValue(), -1);
  EXPECT_EQ(D.GetText(), "12/29/1899");
  EXPECT_DOUBLE_EQ(T.GetTimeValue(), 0.75);
}

TEST_F(TDateTimeEditTest, DateSetValueKeepsTheTimeUntilTheTextIsReadBack) {
  TZYMDbDateEdit E(nullptr);
  E.SetFormatType(dfLong);
  // The long format keeps the 12:00 of the value set; the part setters then rebuild the date at
  // midnight.
  E.SetDateValue(At(2024, 1, 31, 12));
  EXPECT_EQ(Show(E.GetDateValue()), "2024-01-31 12:00:00.000");
  EXPECT_EQ(E.GetText(), "Wednesday, January 31, 2024");

  // Month 2 brings day 31 down to 29 in leap 2024; year 2023 then brings it down to 28.
  E.SetMonthValue(2);
  EXPECT_EQ(Show(E.GetDateValue()), "2024-02-29 00:00:00.000") << "the day is kept within the month";
  E.SetYearValue(2023);
  EXPECT_EQ(Show(E.GetDateValue()), "2023-02-28 00:00:00.000");
  E.SetDayValue(1);
  EXPECT_EQ(E.GetText(), "Wednesday, February 1, 2023");
  // Month 13 throws and leaves February in place.
  EXPECT_THROW(E.SetMonthValue(13), EConvertError);
  EXPECT_EQ(E.GetMonthValue(), 2) << "an impossible date changes nothing";
  E.Today();
  EXPECT_EQ(Show(E.GetDateValue()), "2024-05-14 00:00:00.000");
}

TEST_F(TDateTimeEditTest, DateArithmeticMovesTheDateWithoutLeavingNull) {
  TZYMDbDateEdit E(nullptr);
  // Each step works on the previous result, starting from 1/31/2024. Month and year steps clamp
  // the day (1/31 plus a month is 2/29), quarters are three months, semesters six and weeks seven
  // days; a negative count moves backwards, as AddDays(-14) does.
  E.SetDateValue(EncodeDate(2024, 1, 31));
  struct TStep {
    void (TZYMDbDateEdit::*Op)(int);
    int Count;
    const char* Shown;
  };
  const TStep Steps[] = {
      {&TZYMDbDateEdit::AddMonths, 1, "2/29/2024"},     {&TZYMDbDateEdit::AddYears, 1, "2/28/2025"},
      {&TZYMDbDateEdit::SubtractDays, 28, "1/31/2025"}, {&TZYMDbDateEdit::AddWeeks, 2, "2/14/2025"},
      {&TZYMDbDateEdit::AddQuarters, 1, "5/14/2025"},   {&TZYMDbDateEdit::SubtractSemesters, 1, "11/14/2024"},
      {&TZYMDbDateEdit::SubtractYears, 2, "11/14/2022"}, {&TZYMDbDateEdit::AddDays, -14, "10/31/2022"},
      {&TZYMDbDateEdit::SubtractMonths, 8, "2/28/2022"}, {&TZYMDbDateEdit::SubtractQuarters, 4, "2/28/2021"},
      {&TZYMDbDateEdit::AddSemesters, 2, "2/28/2022"},  {&TZYMDbDateEdit::SubtractWeeks, 1, "2/21/2022"},
  };
  for (const TStep& S : Steps) {
    (E.*S.Op)(S.Count);
    EXPECT_EQ(E.GetText(), S.Shown);
  }
  EXPECT_EQ(E.GetMonthValue(), 2);
  EXPECT_EQ(E.GetDayValue(), 21);

  E.SetDateValue(EncodeDate(9999, 12, 1));
  // A month past 12/9999 cannot be encoded, so it throws and the date is left as it was.
  EXPECT_THROW(E.AddMonths(1), EConvertError);
  EXPECT_EQ(E.GetText(), "12/1/9999");

  E.SetNull(true);
  // Arithmetic on a null edit moves the held date but still shows "(null)".
  E.AddDays(1);
  EXPECT_TRUE(E.GetIsNull());
  EXPECT_EQ(E.GetText(), "(null)");
  EXPECT_EQ(E.GetDayValue(), 2) << "the held date moved all the same";
}

TEST_F(TDateTimeEditTest, FileTimesGiveAndTakeTheDay) {
  TZYMDbDateEdit E(nullptr);
  E.SetDateValue(EncodeDate(2024, 3, 1));
  const FILETIME FT = E.GetFileTime();
  EXPECT_EQ(FT, DateTime2FileTime(EncodeDate(2024, 3, 1)));
  E.SetDateValue(EncodeDate(2000, 1, 1));
  // Setting a file time keeps the day and drops its 17:05.
  E.SetFileTime(DateTime2FileTime(At(2024, 3, 1, 17, 5)));
  EXPECT_EQ(Show(E.GetDateValue()), "2024-03-01 00:00:00.000") << "the time of day is dropped";

  // A FILETIME far past year 9999 throws, and the date stays 3/1/2024.
  EXPECT_THROW(E.SetFileTime(FILETIME{0xFFFFFFFF, 0x7FFFFFFF}), EConvertError) << "past the year 9999";
  EXPECT_EQ(E.GetText(), "3/1/2024");
}

TEST_F(TDateTimeEditTest, BlankWhenFileTimeIsZeroHidesDatesUpTo1601) {
  TZYMDbDateEdit E(nullptr);
  // Under this rule, dates after the zero file time at 1601-01-01 show normally, while earlier
  // ones blank and read back as 1601-01-01.
  E.SetBlankWhenFileTimeIsZero(true);
  E.SetDateValue(EncodeDate(1601, 1, 2));
  EXPECT_EQ(E.GetText(), "1/2/1601");
  E.SetDateValue(EncodeDate(1500, 6, 1));
  EXPECT_EQ(E.GetText(), "");
  EXPECT_EQ(Show(E.GetDateValue()), "1601-01-01 00:00:00.000") << "the emptied text reads back as the origin";
  EXPECT_EQ(E.GetYearValue(), 1601);
  EXPECT_EQ(E.GetMonthValue(), 1);
  EXPECT_EQ(E.GetDayValue(), 1);
  EXPECT_EQ(E.GetFileTime(), FILETIME{}) << "which is the zero file time";

  // BlankWhenZero turns the file-time rule off, so 1/1/1601 shows again and only date 0 blanks;
  // turning the file-time rule on clears BlankWhenZero in turn.
  E.SetBlankWhenZero(true);
  EXPECT_FALSE(E.GetBlankWhenFileTimeIsZero()) << "the two blank rules exclude each other";
  EXPECT_EQ(E.GetText(), "1/1/1601");
  E.SetDateValue(0);
  EXPECT_EQ(E.GetText(), "");
  E.SetBlankWhenFileTimeIsZero(true);
  EXPECT_FALSE(E.GetBlankWhenZero());
}

TEST_F(TDateTimeEditTest, EmptiedDateIsWrittenAsTheBlankRulesDate) {
  auto* E = MakeEdit<TZYMDbDateEdit>("Day");
  // An emptied text is written as the blank date of the rule in force: 1601-01-01 under the
  // file-time rule and date 0 under BlankWhenZero.
  E->SetBlankWhenFileTimeIsZero(true);
  EnterAndLeave(E, "");
  EXPECT_EQ(E->GetText(), "");
  EXPECT_EQ(E->GetYearValue(), 1601);
  DataSet->Post();
  EXPECT_EQ(Show(Field("Day")->GetAsDateTime()), "1601-01-01 00:00:00.000");

  E->SetBlankWhenZero(true);
  EnterAndLeave(E, "");
  EXPECT_EQ(E->GetText(), "");
  DataSet->Post();
  EXPECT_EQ(Field("Day")->GetAsDateTime(), 0);
}

// ---------------------------------------------------------------- bounds

TEST_F(TDateTimeEditTest, BoundsEnabledAndBoundsYearEnableExcludeEachOther) {
  TZYMDbDateEdit E(nullptr);
  // Turning on one bounds mode turns the other off; GetYearValidation reports whether the year
  // mode is on.
  E.SetBoundsEnabled(true);
  E.SetBoundsYearEnable(true);
  EXPECT_FALSE(E.GetBoundsEnabled());
  EXPECT_TRUE(E.GetYearValidation());
  E.SetBoundsEnabled(true);
  EXPECT_FALSE(E.GetBoundsYearEnable());
  E.SetBoundsEnabled(false);
  EXPECT_FALSE(E.GetBoundsYearEnable()) << "turning one off leaves the other as it is";
}

TEST_F(TDateTimeEditTest, YearBoundsCompareOnlyTheYear) {
  auto* E = MakeEdit<TZYMDbDateEdit>("Day");
  E->SetBoundLower(EncodeDate(2024, 6, 1));  // the date bounds would refuse every date typed below
  E->SetBoundUpper(EncodeDate(2024, 6, 1));
  E->SetBoundLowerYear(2020);
  E->SetBoundUpperYear(2025);
  E->SetBoundsYearEnable(true);
  // With year bounds 2020..2025, 2021 passes, while 2019 and 2026 show a message naming the year
  // bound and take the focus back; the value is still written on post.
  EnterAndLeave(E, "1/1/2021");
  EXPECT_TRUE(Host().Messages().empty());
  EnterAndLeave(E, "1/1/2019");
  EXPECT_EQ(LastMessage(), std::string(rsLowerBound) + "2020");
  EXPECT_EQ(Focus(), E);
  EnterAndLeave(E, "12/31/2026");
  EXPECT_EQ(LastMessage(), std::string(rsUpperBound) + "2025");
  DataSet->Post();
  EXPECT_EQ(Show(Field("Day")->GetAsDateTime()), "2026-12-31 00:00:00.000") << "the message does not block";
}

TEST_F(TDateTimeEditTest, BoundsMessagesNameTheBoundInEachEditsForm) {
  auto* Month = MakeEdit<TZYMDbMonthEdit>("Mon", "Month1");
  // Each message ends with the bound in its edit's own text: a month or day number, a year, a
  // short date, or a time with seconds. Sunday is 1 from Sunday and so below 2, and "11" is
  // expanded before it is checked.
  Month->SetBoundLower(4);
  Month->SetBoundUpper(9);
  auto* Dow = MakeEdit<TZYMDbDOWEdit>("Dow", "Dow1");
  Dow->SetBoundLower(2);
  Dow->SetBoundUpper(6);
  auto* Year = MakeEdit<TZYMDbYearEdit>("Yr", "Year1");
  Year->SetBoundLowerYear(1990);
  Year->SetBoundUpperYear(2010);
  auto* Date = MakeEdit<TZYMDbDateEdit>("Day", "Date1");
  Date->SetBoundLower(EncodeDate(2024, 1, 1));
  Date->SetBoundUpper(EncodeDate(2024, 12, 31));
  auto* Time = MakeEdit<TZYMDbTimeEdit>("Moment", "Time1");
  Time->SetBoundLower(Clock(8, 0));
  Time->SetBoundUpper(Clock(17, 30));
  struct TCase {
    TZYMDbBaseEdit* Edit;
    const char* Typed;
    std::string Message;
  };
  const TCase Cases[] = {
      {Month, "3", std::string(rsLowerBound) + "4"},
      {Month, "4", ""},
      {Month, "Dec", std::string(rsUpperBound) + "9"},
      {Dow, "Sunday", std::string(rsLowerBound) + "2"},
      {Dow, "7", std::string(rsUpperBound) + "6"},
      {Year, "1989", std::string(rsLowerBound) + "1990"},
      {Year, "2010", ""},
      {Year, "11", std::string(rsUpperBound) + "2010"},
      {Date, "12/31/2023", std::string(rsLowerBound) + "1/1/2024"},
      {Date, "12/31/2024", ""},
      {Date, "1/1/2025", std::string(rsUpperBound) + "12/31/2024"},
      {Time, "7:59", std::string(rsLowerBound) + "08:00:00"},
      {Time, "17:30", ""},
      {Time, "17:31", std::string(rsUpperBound) + "17:30:00"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Edit->GetName() + " " + C.Typed);
    Host().ClearMessages();
    // Bounds are on only for the case's own edit, and only for as long as it is entered and left.
    C.Edit->SetBoundsEnabled(true);
    EnterAndLeave(C.Edit, C.Typed);
    EXPECT_EQ(LastMessage(), C.Message);
    if (!C.Message.empty()) {
      EXPECT_EQ(Focus(), C.Edit) << "the focus comes back";
    }
    // The next case's Tabs pass this edit without checking it again.
    C.Edit->SetBoundsEnabled(false);
    Before->SetFocus();
  }
}

TEST_F(TDateTimeEditTest, DateBoundsCompareTheDayNotTheTimeOfDay) {
  TZYMDbDateEdit E(nullptr);
  E.SetFormatType(dfLong);  // keeps the time of day the value is given
  E.SetBoundsEnabled(true);
  Byte Kind = 0;
  // The handler records the kind of bounds error; 0 means that none was reported.
  E.SetOnBoundsError([&Kind](TObject*, std::string, Byte K) { Kind = K; });
  E.SetDateValue(At(2024, 5, 14, 15));
  // CM_EXIT runs the checks made on leaving without any focus change.
  E.Perform(CM_EXIT, 0, 0);
  EXPECT_EQ(Kind, 0) << "today 15:00 is within bounds that are today";
}

// ---------------------------------------------------------------- time edit

TEST_F(TDateTimeEditTest, TimeArithmeticWrapsAcrossMidnight) {
  struct TCase {
    TDateTime Start;
    void (TZYMDbTimeEdit::*Op)(Extended);
    Extended Amount;
    const char* Shown;
  };
  // Results wrap into one day: 23:30 plus 1 h is 00:30, and 06:00 plus 50 h is 08:00. 1.0 and 2.5
  // move as their time of day; 2.5 is 12:00, and minus 73 h (3 days and 1 h) or 97 h it gives
  // 11:00.
  const TCase Cases[] = {
      {Clock(23, 30), &TZYMDbTimeEdit::AddHours, 1, "00:30:00"},
      {Clock(23, 0), &TZYMDbTimeEdit::AddHours, 2, "01:00:00"},
      {Clock(1, 0), &TZYMDbTimeEdit::SubtractHours, 2, "23:00:00"},
      {Clock(0, 10), &TZYMDbTimeEdit::SubtractMinutes, 20, "23:50:00"},
      {Clock(23, 59, 50), &TZYMDbTimeEdit::AddSeconds, 15, "00:00:05"},
      {Clock(0, 0, 5), &TZYMDbTimeEdit::SubtractSeconds, 10, "23:59:55"},
      {Clock(12, 0), &TZYMDbTimeEdit::AddMinutes, 90, "13:30:00"},
      {Clock(6, 0), &TZYMDbTimeEdit::AddHours, 50, "08:00:00"},
      {Clock(6, 0), &TZYMDbTimeEdit::SubtractHours, 1.5L, "04:30:00"},
      // A held end of the day (1.0) or a value beyond one day moves as a time of day.
      {1.0, &TZYMDbTimeEdit::SubtractHours, 25, "23:00:00"},
      {1.0, &TZYMDbTimeEdit::AddHours, 1, "01:00:00"},
      {2.5, &TZYMDbTimeEdit::SubtractHours, 73, "11:00:00"},
      {2.5, &TZYMDbTimeEdit::SubtractHours, 97, "11:00:00"},
      {1.0, &TZYMDbTimeEdit::SubtractHours, 49, "23:00:00"},
  };
  TZYMDbTimeEdit E(nullptr);
  E.SetFormatType(tfLong);
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Shown);
    E.SetTimeValue(C.Start);
    (E.*C.Op)(C.Amount);
    EXPECT_EQ(E.GetText(), C.Shown);
    // After wrapping, the held value must lie within 0..1.
    EXPECT_GE(E.GetTimeValue(), 0);
    EXPECT_LE(E.GetTimeValue(), 1);
  }
}

TEST_F(TDateTimeEditTest, TimePartsEncodeTheTimeAgain) {
  TZYMDbTimeEdit E(nullptr);
  E.SetFormatType(tfCustom);
  // The zzz part shows the milliseconds, so every time part can be checked in the text.
  E.SetFormat("hh:nn:ss.zzz");
  E.SetTimeValue(Clock(10, 20, 30, 400));
  EXPECT_EQ(E.GetText(), "10:20:30.400");
  E.SetHourValue(22);
  E.SetMinuteValue(5);
  E.SetSecondValue(6);
  E.SetMillisecondValue(7);
  EXPECT_EQ(E.GetText(), "22:05:06.007");
  EXPECT_EQ(E.GetMillisecondValue(), 7);
  // Hour 24 throws, and the hour stays 22.
  EXPECT_THROW(E.SetHourValue(24), EConvertError);
  EXPECT_EQ(E.GetHourValue(), 22);
  // Now takes the fixed clock including its milliseconds.
  E.Now();
  EXPECT_EQ(E.GetText(), "14:30:27.250");
}

TEST_F(TDateTimeEditTest, TimeTypedIsReadWhateverTheFormatAndWritten) {
  auto* E = MakeEdit<TZYMDbTimeEdit>("Moment");
  // The default hh:nn text drops the 30 seconds held in the field.
  EXPECT_EQ(E->GetText(), "09:15");
  EXPECT_EQ(E->GetSecondValue(), 0) << "a time shown without seconds loses them";
  E->SetFormatType(tfCustom);
  E->SetFormat("hh.nn");
  EXPECT_EQ(E->GetText(), "09.15");
  EXPECT_EQ(E->GetMinuteValue(), 15);
  E->SetFormatType(tfLong);
  EXPECT_EQ(E->GetText(), "09:15:30") << "a browsed field is shown again in the new format, seconds and all";
  // "1830" without a separator is read as 18:30.
  EnterAndLeave(E, "1830");
  EXPECT_EQ(E->GetText(), "18:30:00");
  DataSet->Post();
  EXPECT_EQ(Show(Field("Moment")->GetAsDateTime()), "1899-12-30 18:30:00.000");

  // 25:99 is no time: it throws on leaving, the global error flag stays false, and the focus
  // stays.
  Enter(E, "25:99");
  try {
    TabOut(E);
    FAIL() << "an impossible time raises on leaving";
  } catch (const EConvertError&) {
  }
  EXPECT_FALSE(ZYMRaiseDateError);
  EXPECT_EQ(Focus(), E);
}

TEST_F(TDateTimeEditTest, TimeEditOnADateTimeFieldHoldsOnlyTheTimeItShows) {
  // On a date-time field the time edit holds only the time of day, 18:45.
  auto* E = MakeEdit<TZYMDbTimeEdit>("Stamp");
  EXPECT_EQ(E->GetText(), "18:45");
  EXPECT_EQ(Show(E->GetTimeValue()), "1899-12-30 18:45:00.000");
  EXPECT_EQ(E->GetHourValue(), 18);
}

// The time edit holds a time of day only; written to a date-time field it
// replaces the field's time of day and keeps its day, which a date edit on the
// same field may just have written. A null field gets the time alone.
TEST_F(TDateTimeEditTest, TimeEditOnADateTimeFieldKeepsTheFieldsDay) {
  auto* T = MakeEdit<TZYMDbTimeEdit>("Stamp", "Time1");
  auto* D = MakeEdit<TZYMDbDateEdit>("Stamp", "Date1");
  struct TCase {
    const char* Name;
    Variant Start;
    std::function<void()> Act;
    const char* Expected;
  };
  // Each case sets the field to its start value and then acts; the field expected keeps its day
  // and takes the edit's time, e.g. six hours on from 18:45 gives 00:45 on the same 2024-03-10.
  const TCase Cases[] = {
      {"passing through while editing", At(2024, 3, 10, 18, 45),
       [&] {
         DataSet->Edit();
         TabIn(T);
         TabOut(T);
       },
       "2024-03-10 18:45:00.000"},
      {"retyping the time shown", At(2024, 3, 10, 18, 45), [&] { EnterAndLeave(T, "18:45"); },
       "2024-03-10 18:45:00.000"},
      {"typing a new time", At(2024, 3, 10, 18, 45), [&] { EnterAndLeave(T, "9:05"); }, "2024-03-10 09:05:00.000"},
      {"setting the hour", At(2024, 3, 10, 18, 45), [&] { T->SetHourValue(7); }, "2024-03-10 07:45:00.000"},
      {"moving past midnight", At(2024, 3, 10, 18, 45), [&] { T->AddHours(6); }, "2024-03-10 00:45:00.000"},
      {"a day before 1899-12-30", ComposeDateTime(EncodeDate(1850, 6, 15), Clock(6, 0)),
       [&] { EnterAndLeave(T, "18:00"); }, "1850-06-15 18:00:00.000"},
      {"the day a date edit wrote", At(2024, 3, 10, 18, 45),
       [&] {
         EnterAndLeave(D, "3/11/2024");
         EnterAndLeave(T, "6:30");
       },
       "2024-03-11 06:30:00.000"},
      {"a null field", Variant{}, [&] { EnterAndLeave(T, "7:30"); }, "1899-12-30 07:30:00.000"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // The start value is written and posted through the field, so each case begins from a clean
    // record.
    DataSet->Edit();
    Field("Stamp")->SetAsVariant(C.Start);
    DataSet->Post();
    C.Act();
    DataSet->Post();
    EXPECT_EQ(Show(Field("Stamp")->GetAsDateTime()), C.Expected);
    // substr(11) drops the "yyyy-mm-dd " part of the text and keeps the time of day.
    EXPECT_EQ(Show(T->GetTimeValue()), "1899-12-30 " + std::string(C.Expected).substr(11))
        << "the edit holds the time of day alone";
  }
}

TEST_F(TDateTimeEditTest, MidnightBlanksAndAnEmptiedTextIsMidnight) {
  TZYMDbTimeEdit E(nullptr);
  // BlankWhenZero hides midnight, and an emptied text reads back as 0.
  E.SetBlankWhenZero(true);
  E.SetTimeValue(0);
  EXPECT_EQ(E.GetText(), "");
  E.SetStrValue("7:00");
  EXPECT_EQ(E.GetHourValue(), 7);
  E.SetStrValue("");
  EXPECT_EQ(E.GetTimeValue(), 0);
  EXPECT_FALSE(ZYMBlankWhenZero);
}

TEST_F(TDateTimeEditTest, NumericOnlyCannotChangeWhileReadOnly) {
  // The decimal separator becomes ',' before the edit is built; the accepted set still holds '.'
  // until NumericOnly rebuilds it.
  FormatSettings.DecimalSeparator = ',';
  auto* E = MakeEdit<TZYMDbTimeEdit>("Moment");
  auto Accepts = [&](char Ch) {
    const int Beeps = Host().BeepCount();
    SimulateKeyPress(E, Ch);
    return Host().BeepCount() == Beeps;
  };
  TabIn(E);
  EXPECT_TRUE(Accepts('.')) << "the constructor's set has the point";
  EXPECT_FALSE(Accepts('a'));

  // While read-only, NumericOnly cannot be turned off, so 'a' is still refused.
  E->SetReadOnly(true);
  E->SetNumericOnly(false);
  EXPECT_TRUE(E->GetNumericOnly());
  EXPECT_FALSE(Accepts('a'));
  E->SetReadOnly(false);
  E->SetNumericOnly(false);
  EXPECT_FALSE(E->GetNumericOnly());
  EXPECT_TRUE(Accepts('a'));
  // Turning NumericOnly back on rebuilds the set from the current separators: ',' and ':' are
  // accepted and '.' is refused.
  E->SetNumericOnly(true);
  EXPECT_FALSE(Accepts('.')) << "the point is neither the time nor the decimal separator now";
  EXPECT_TRUE(Accepts(','));
  EXPECT_TRUE(Accepts(':'));
  EXPECT_TRUE(Accepts('7'));
}

// ---------------------------------------------------------------- browsing and edit state

// Showing a record, showing it again in another look, and passing through a
// control without typing are no edit: the dataset stays in browse state, and a
// date-time field keeps the time of day that the date edit does not show.
TEST_F(TDateTimeEditTest, ShowingRecordsAndTabbingThroughDoNotEditTheDataset) {
  auto* Month = MakeEdit<TZYMDbMonthEdit>("Mon", "Month1");
  auto* Dow = MakeEdit<TZYMDbDOWEdit>("Dow", "Dow1");
  auto* Year = MakeEdit<TZYMDbYearEdit>("Yr", "Year1");
  auto* Short = MakeEdit<TZYMDbDateEdit>("Stamp", "Short1");
  auto* Long = MakeEdit<TZYMDbDateEdit>("Stamp", "Long1");
  auto* Custom = MakeEdit<TZYMDbDateEdit>("Stamp", "Custom1");
  auto* Time = MakeEdit<TZYMDbTimeEdit>("Stamp", "Time1");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);

  // Display options only show the value again.
  Month->SetMonthFormat(mftLongName);
  // Every display option here only shows the value again; none of them may put the dataset into
  // edit.
  Month->SetBlankWhenZero(true);
  Dow->SetDOWFormat(dftLongName);
  Dow->SetISO8601(true);
  Year->SetYearDigitType(dyNotFuture);
  Year->SetYearCutoff(1990);
  Year->SetBlankWhenZero(true);
  Long->SetFormatType(dfLong);
  Custom->SetFormatType(dfCustom);
  Custom->SetFormat("yyyy-mm-dd");
  Short->SetBlankWhenFileTimeIsZero(true);
  Time->SetFormatType(tfLong);
  Time->SetBlankWhenZero(true);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_EQ(Custom->GetText(), "2024-03-10");
  EXPECT_EQ(Time->GetText(), "18:45:00");

  // Tabbing through each edit without typing must leave the dataset in browse state.
  for (TWinControl* E : std::initializer_list<TWinControl*>{Month, Dow, Year, Short, Long, Custom, Time}) {
    SCOPED_TRACE(E->GetName());
    TabIn(E);
    EXPECT_NO_THROW(TabOut(E));
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
  }
  // Moving onto the null record and the out-of-range record must not edit either.
  for (int Step = 0; Step < 2; ++Step) {
    DataSet->Next();
    EXPECT_EQ(DataSet->GetState(), dsBrowse);
  }
  DataSet->First();
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_EQ(Show(Field("Stamp")->GetAsDateTime()), "2024-03-10 18:45:00.000");
  EXPECT_EQ(Field("Dow")->GetAsInteger(), 6) << "renumbering the shown day writes nothing";

  // An empty dataset gets no record from being shown.
  DataSet->Close();
  // After reopening with no records, showing the empty dataset must not append a record.
  DataSet->GetFieldDefs()->Clear();
  DefineFields(*DataSet->GetFieldDefs());
  DataSet->Open();
  EXPECT_EQ(DataSet->GetRecordCount(), 0);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

// Entering edit state re-reads the record; a value set, or moved by
// arithmetic, while browsing must survive that re-read and reach the field.
TEST_F(TDateTimeEditTest, ValueSetWhileBrowsingSurvivesEnteringEditState) {
  struct TCase {
    const char* Name;
    const char* FieldName;
    std::function<TZYMDbBaseEdit*()> Make;
    std::function<void(TZYMDbBaseEdit*)> Set;
    const char* Shown;
    std::function<std::string()> Stored;
    const char* Expected;
  };
  // Int and Stamp build readers of a field's current value, so each check reads the field after
  // the post.
  auto Int = [this](const char* F) { return [this, F] { return std::to_string(Field(F)->GetAsInteger()); }; };
  auto Stamp = [this](const char* F) { return [this, F] { return Show(Field(F)->GetAsDateTime()); }; };
  // Each case sets a value while browsing: setting it puts the dataset into edit, and it must
  // survive the re-read. For example, AddHours(16) from 09:15 wraps to 01:15, and SetDTValue on a
  // date field keeps only the day.
  const TCase Cases[] = {
      {"SetMonth", "Mon", [this] { return MakeEdit<TZYMDbMonthEdit>("Mon"); },
       [](auto* E) { static_cast<TZYMDbMonthEdit*>(E)->SetMonth(11); }, "11", Int("Mon"), "11"},
      {"SetMonthLong", "Mon", [this] { return MakeEdit<TZYMDbMonthEdit>("Mon"); },
       [](auto* E) { static_cast<TZYMDbMonthEdit*>(E)->SetMonthLong("July"); }, "7", Int("Mon"), "7"},
      {"SetDOW", "Dow", [this] { return MakeEdit<TZYMDbDOWEdit>("Dow"); },
       [](auto* E) { static_cast<TZYMDbDOWEdit*>(E)->SetDOW(2); }, "2", Int("Dow"), "2"},
      {"SetYearValue", "Yr", [this] { return MakeEdit<TZYMDbYearEdit>("Yr"); },
       [](auto* E) { static_cast<TZYMDbYearEdit*>(E)->SetYearValue(1987); }, "1987", Int("Yr"), "1987"},
      {"year Today", "Yr", [this] { return MakeEdit<TZYMDbYearEdit>("Yr"); },
       [](auto* E) { static_cast<TZYMDbYearEdit*>(E)->Today(); }, "2024", Int("Yr"), "2024"},
      {"SetDateValue long", "Stamp",
       [this] {
         auto* E = MakeEdit<TZYMDbDateEdit>("Stamp");
         E->SetFormatType(dfLong);
         return E;
       },
       [](auto* E) { static_cast<TZYMDbDateEdit*>(E)->SetDateValue(At(2023, 7, 4, 6)); }, "Tuesday, July 4, 2023",
       Stamp("Stamp"), "2023-07-04 06:00:00.000"},
      {"SetDTValue", "Day", [this] { return MakeEdit<TZYMDbDateEdit>("Day"); },
       [](auto* E) { static_cast<TZYMDbDateEdit*>(E)->SetDTValue(At(2023, 7, 4, 18)); }, "7/4/2023", Stamp("Day"),
       "2023-07-04 00:00:00.000"},
      {"SetMonthValue", "Day", [this] { return MakeEdit<TZYMDbDateEdit>("Day"); },
       [](auto* E) { static_cast<TZYMDbDateEdit*>(E)->SetMonthValue(8); }, "8/10/2024", Stamp("Day"),
       "2024-08-10 00:00:00.000"},
      {"AddDays long", "Day",
       [this] {
         auto* E = MakeEdit<TZYMDbDateEdit>("Day");
         E->SetFormatType(dfLong);
         return E;
       },
       [](auto* E) { static_cast<TZYMDbDateEdit*>(E)->AddDays(3); }, "Wednesday, March 13, 2024", Stamp("Day"),
       "2024-03-13 00:00:00.000"},
      {"AddMonths", "Day", [this] { return MakeEdit<TZYMDbDateEdit>("Day"); },
       [](auto* E) { static_cast<TZYMDbDateEdit*>(E)->AddMonths(1); }, "4/10/2024", Stamp("Day"),
       "2024-04-10 00:00:00.000"},
      {"SetTimeValue", "Moment", [this] { return MakeEdit<TZYMDbTimeEdit>("Moment"); },
       [](auto* E) { static_cast<TZYMDbTimeEdit*>(E)->SetTimeValue(Clock(7, 5)); }, "07:05", Stamp("Moment"),
       "1899-12-30 07:05:00.000"},
      {"SetHourValue", "Moment", [this] { return MakeEdit<TZYMDbTimeEdit>("Moment"); },
       [](auto* E) { static_cast<TZYMDbTimeEdit*>(E)->SetHourValue(20); }, "20:15", Stamp("Moment"),
       "1899-12-30 20:15:00.000"},
      {"AddHours", "Moment", [this] { return MakeEdit<TZYMDbTimeEdit>("Moment"); },
       [](auto* E) { static_cast<TZYMDbTimeEdit*>(E)->AddHours(16); }, "01:15", Stamp("Moment"),
       "1899-12-30 01:15:00.000"},
      {"time StrValue", "Moment", [this] { return MakeEdit<TZYMDbTimeEdit>("Moment"); },
       [](auto* E) { E->SetStrValue("6:40"); }, "06:40", Stamp("Moment"), "1899-12-30 06:40:00.000"},
  };
  // Each case saves the original value, then deletes its edit and restores the field, so the next
  // case starts from the first record as it was filled.
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    const Variant Original = Field(C.FieldName)->GetAsVariant();
    TZYMDbBaseEdit* E = C.Make();
    ASSERT_EQ(DataSet->GetState(), dsBrowse);
    C.Set(E);
    EXPECT_EQ(DataSet->GetState(), dsEdit);
    EXPECT_EQ(E->GetText(), C.Shown);
    DataSet->Post();
    EXPECT_EQ(C.Stored(), C.Expected);
    EXPECT_EQ(E->GetText(), C.Shown) << "the posted record shows the same";
    delete E;
    DataSet->Edit();
    Field(C.FieldName)->SetAsVariant(Original);
    DataSet->Post();
  }
}

// ---------------------------------------------------------------- field types

TEST_F(TDateTimeEditTest, EachEditRefusesFieldsOfOtherTypes) {
  struct TCase {
    TZYMDbBaseEdit* Edit;
    const char* Refused;
    const char* Accepted;
    const char* Message;
  };
  auto* Month = MakeEdit<TZYMDbMonthEdit>("", "Month1");
  auto* Dow = MakeEdit<TZYMDbDOWEdit>("", "Dow1");
  auto* Year = MakeEdit<TZYMDbYearEdit>("", "Year1");
  auto* Date = MakeEdit<TZYMDbDateEdit>("", "Date1");
  auto* Time = MakeEdit<TZYMDbTimeEdit>("", "Time1");
  // Each edit is bound to an accepted field and then to a refused one: the date edit takes date
  // and date-time fields, and the time edit takes date-time and time fields.
  const TCase Cases[] = {
      {Month, "Day", "Mon", rsIntOnly},      {Dow, "Name", "Dow", rsIntOnly},
      {Year, "Stamp", "Yr", rsIntOnly},      {Date, "Moment", "Stamp", rsDateOnly},
      {Date, "Yr", "Day", rsDateOnly},       {Time, "Day", "Stamp", rsTimeOnly},
      {Time, "Name", "Moment", rsTimeOnly},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Edit->GetName() + " " + C.Refused);
    C.Edit->SetDataSource(Source);
    C.Edit->SetDataField(C.Accepted);
    try {
      C.Edit->SetDataField(C.Refused);
      FAIL() << "the field should be refused";
    } catch (const EInvalidFieldType& X) {
      EXPECT_EQ(X.Message(), C.Message);
    }
    EXPECT_EQ(C.Edit->GetDataField(), C.Accepted) << "the field name stays as it was";
  }
}

TEST_F(TDateTimeEditTest, WrongFieldNamedWhileClosedIsRefusedWhenTheDatasetOpens) {
  // While the dataset is closed the wrong field name is stored; opening checks the type and throws
  // with rsDateOnly.
  DataSet->Close();
  auto* E = MakeEdit<TZYMDbDateEdit>("Mon");
  EXPECT_EQ(E->GetDataField(), "Mon");
  try {
    DataSet->Open();
    FAIL() << "opening should raise";
  } catch (const EInvalidFieldType& X) {
    EXPECT_EQ(X.Message(), rsDateOnly);
  }
}

// ---------------------------------------------------------------- streaming

TEST_F(TDateTimeEditTest, CustomFormatDateEditSurvivesAFormRoundTrip) {
  auto Owner = std::make_unique<TForm>(nullptr);
  Owner->SetName("Dates");
  auto* Due = new TZYMDbDateEdit(Owner.get());
  Due->SetName("Due");
  Due->SetParent(Owner.get());
  Due->SetFormatType(dfCustom);
  Due->SetFormat("dd.mm.yyyy");
  Due->SetBoundsYearEnable(true);
  Due->SetBoundLowerYear(2000);
  auto* Plain = new TZYMDbDateEdit(Owner.get());
  Plain->SetName("Plain");
  Plain->SetParent(Owner.get());
  auto* Alarm = new TZYMDbTimeEdit(Owner.get());
  Alarm->SetName("Alarm");
  Alarm->SetParent(Owner.get());
  Alarm->SetFormatType(tfCustom);
  Alarm->SetFormat("h:nn AM/PM");
  Alarm->SetNumericOnly(false);

  const std::string Text = WriteComponentText(Owner.get());
  const size_t DueAt = Text.find("object Due: TZYMDbDateEdit");
  const size_t PlainAt = Text.find("object Plain: TZYMDbDateEdit");
  ASSERT_NE(DueAt, std::string::npos) << Text;
  ASSERT_NE(PlainAt, std::string::npos) << Text;
  const std::string DueText = Text.substr(DueAt, PlainAt - DueAt);
  const size_t TypeAt = DueText.find("FormatType = dfCustom");
  const size_t FormatAt = DueText.find("Format = 'dd.mm.yyyy'");
  ASSERT_NE(TypeAt, std::string::npos) << DueText;
  ASSERT_NE(FormatAt, std::string::npos) << DueText;
  // FormatType has to be read before Format, because SetFormat is taken only under dfCustom.
  EXPECT_LT(TypeAt, FormatAt) << "the format type is read first";
  const std::string PlainText = Text.substr(PlainAt, Text.find("object Alarm") - PlainAt);
  EXPECT_EQ(PlainText.find("Format"), std::string::npos) << "no custom format is stored: " << PlainText;
  EXPECT_NE(PlainText.find("BoundLower = "), std::string::npos) << "bounds have no default and are always stored";

  Owner.reset();
  // A new clock day shows that a loaded edit starts from the new today while its stored bound
  // stays as it was.
  Host().FixNow(At(2025, 1, 2, 9));
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* Due2 = dynamic_cast<TZYMDbDateEdit*>(Copy->FindComponent("Due"));
  auto* Alarm2 = dynamic_cast<TZYMDbTimeEdit*>(Copy->FindComponent("Alarm"));
  ASSERT_NE(Due2, nullptr);
  ASSERT_NE(Alarm2, nullptr);
  EXPECT_EQ(Due2->GetFormatType(), dfCustom);
  EXPECT_EQ(Due2->GetFormat(), "dd.mm.yyyy");
  EXPECT_EQ(Due2->GetText(), "02.01.2025") << "a new edit starts today, shown in the stored format";
  EXPECT_TRUE(Due2->GetBoundsYearEnable());
  EXPECT_EQ(Due2->GetBoundLowerYear(), 2000);
  EXPECT_EQ(Due2->GetBoundLower(), EncodeDate(2024, 5, 14)) << "the stored bound, not the new day";
  EXPECT_EQ(Alarm2->GetFormat(), "h:nn AM/PM");
  EXPECT_FALSE(Alarm2->GetNumericOnly());
  // The loaded time edit starts from the clock's 09:00, shown in its h:nn AM/PM format.
  EXPECT_EQ(Alarm2->GetText(), "9:00 AM");
  EXPECT_NE(WriteComponentText(Copy.get()).find("Format = 'h:nn AM/PM'"), std::string::npos);
}

TEST_F(TDateTimeEditTest, NumericOnlyStoredOffIsTakenOnAReadOnlyTimeEdit) {
  // ReadOnly comes before NumericOnly in the text; loading must still take NumericOnly = False
  // even though a read-only edit refuses that change at run time.
  const std::string Text =
      "object Times: TForm\n"
      "  object Alarm: TZYMDbTimeEdit\n"
      "    ReadOnly = True\n"
      "    NumericOnly = False\n"
      "  end\n"
      "end\n";
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* Alarm = dynamic_cast<TZYMDbTimeEdit*>(Copy->FindComponent("Alarm"));
  ASSERT_NE(Alarm, nullptr);
  EXPECT_TRUE(Alarm->GetReadOnly());
  EXPECT_FALSE(Alarm->GetNumericOnly());
}

TEST_F(TDateTimeEditTest, WithoutAFieldTheNameOrNothingIsShownNotAZeroValue) {
  std::vector<TZYMDbBaseEdit*> Edits = {
      MakeEdit<TZYMDbMonthEdit>("Mon", "MonthEdit"), MakeEdit<TZYMDbDOWEdit>("Dow", "DowEdit"),
      MakeEdit<TZYMDbYearEdit>("Yr", "YearEdit"), MakeEdit<TZYMDbDateEdit>("Day", "DateEdit"),
      MakeEdit<TZYMDbTimeEdit>("Moment", "TimeEdit")};
  // The fixture's shared check runs over all five kinds of edit.
  ExpectNothingOrNameWithoutField(Edits);
}

}  // namespace
}  // namespace zymqix
