// The calendar spin edits through simulated clicks, keys and focus moves
// against the in-memory dataset: steps with bounds and wrap, typing then
// stepping, two-digit years, null, read-only, layout and streaming.
#include "db_rt/ZYMQIXDbDateTimeSpinEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db_rt/Package.h"
#include "rt/ZYMQIXSettings.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

// Each test starts with one record whose Yr, Mon and Dow are 2000, 10 and 7, with the form,
// dataset and the Before control taken from TDbEditFixture.
class TDateTimeSpinEditTest : public TDbEditFixture {
protected:
  void SetUp() override {
    TDbEditFixture::SetUp();
    // The clock is fixed before any edit exists because an unbound year edit starts at the current
    // year and every Today() call reads it; the expected 2023, March and Wednesday values below
    // depend on this.
    Host().FixNow(45000.5);  // 15 March 2023, a Wednesday
  }
  /// Yr, Mon, Dow: integers.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Yr", ftInteger);
    Defs.Add("Mon", ftInteger);
    Defs.Add("Dow", ftInteger);
  }
  /// One record: 2000, 10, 7.
  void FillRecords() override { DataSet->AppendRecord({int64_t{2000}, int64_t{10}, int64_t{7}}); }

  // Reads what the record stores, which is how the tests prove that a step or a focus change
  // reached the field and not just the edit.
  int64_t Int(const std::string& Name) { return Field(Name)->GetAsLargeInt(); }
  // Edit, Clear, Post leaves a committed null in the record before the edit is created, so the
  // edit starts from that null.
  void ClearField(const std::string& Name) {
    DataSet->Edit();
    Field(Name)->Clear();
    DataSet->Post();
  }
  /// Puts Start into the edit, focuses it, and presses Key.
  template <class S, class Setter>
  void StepWithKey(S* Spin, Setter Set, int Start, Word K, TShiftState Shift) {
    // The start value is set before focusing so the key steps from Start and not from whatever the
    // previous case left behind.
    Set(Start);
    TabIn(Spin->InnerEdit());
    Key(Spin->InnerEdit(), K, Shift);
  }
};

// ---------------------------------------------------------------- year

TEST_F(TDateTimeSpinEditTest, YearStepsStopAtTheEndsAndWrapOnlyFromExactlyAnEnd) {
  struct Case {
    const char* Name;
    int Start;
    bool Wrap;
    Word Key;
    TShiftState Shift;
    int Expected;
  };
  // Worked cases: the page step is 10 (2000 to 1990); from 2095 with wrap on, page up stops at
  // 2100 instead of wrapping, because only a step taken from exactly Max or Min wraps. Ctrl with
  // PageUp or PageDown jumps straight to Max 2100 or Min 1900.
  const Case Cases[] = {
      {"up", 2000, false, VK_UP, {}, 2001},
      {"down", 2000, false, VK_DOWN, {}, 1999},
      {"up at max", 2100, false, VK_UP, {}, 2100},
      {"up at max wraps", 2100, true, VK_UP, {}, 1900},
      {"down at min wraps", 1900, true, VK_DOWN, {}, 2100},
      {"page up lands on max", 2095, true, VK_PRIOR, {}, 2100},
      {"page down", 2000, false, VK_NEXT, {}, 1990},
      {"ctrl page up", 2000, false, VK_PRIOR, {ssCtrl}, 2100},
      {"ctrl page down", 2000, false, VK_NEXT, {ssCtrl}, 1900},
  };
  auto* S = MakeEdit<TZYMDBYearSpinEdit>("Yr", "Year1");
  // All cases share one edit; each sets Wrap and its own start value, so a case does not depend on
  // the one before it.
  for (const Case& C : Cases) {
    S->SetWrap(C.Wrap);
    StepWithKey(S, [S](int V) { S->SetValue(V); }, C.Start, C.Key, C.Shift);
    EXPECT_EQ(S->GetYear(), C.Expected) << C.Name;
    // Moving focus to another control is the only write step here; no Post is called before the
    // field is read.
    Before->SetFocus();
    EXPECT_EQ(Int("Yr"), C.Expected) << C.Name << ": leaving writes the field";
  }
}

// Button(1) steps down and Button(0) steps up. A single down click takes 2000 to 1999 and puts the
// dataset into edit state. Holding up for 400 ms at a 100 ms interval gives one step on the press
// plus four repeats, taking 1999 to 2004 and firing OnUpClick five times.
TEST_F(TDateTimeSpinEditTest, YearButtonsStepRepeatWhileHeld) {
  auto* S = MakeEdit<TZYMDBYearSpinEdit>("Yr", "Year1");
  S->SetInterval(100);
  S->SetOnUpClick(Events.Notify("up"));
  SimulateClick(S->Button(1));
  EXPECT_EQ(S->GetYear(), 1999);
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  SimulateMouseDown(S->Button(0));
  SimulateTimePasses(400);
  SimulateMouseUp(S->Button(0));
  EXPECT_EQ(S->GetYear(), 2004);
  EXPECT_EQ(Events.Count("up"), 5);
}

TEST_F(TDateTimeSpinEditTest, ATypedTwoDigitYearIsExpandedOnLeavingThenBroughtIntoRange) {
  struct Case {
    TZYM2DigitYr Rule;
    int Max;
    const char* Typed;
    int Expected;
  };
  // Cutoff 1950: "49" becomes 2049, "50" becomes 1950 and "5" becomes 2005. With Max 2000, 2049 is
  // clamped to 2000. Under dyAsIs, 49 stays 49 and is raised to Min 1900. Under dyNotFuture, with
  // the clock in 2023, 23 becomes 2023 and 24 becomes 1924.
  const Case Cases[] = {
      {dyCutOff, 2100, "49", 2049}, {dyCutOff, 2100, "50", 1950}, {dyCutOff, 2100, "5", 2005},
      {dyCutOff, 2000, "49", 2000}, {dyAsIs, 2100, "49", 1900},   {dyNotFuture, 2100, "23", 2023},
      {dyNotFuture, 2100, "24", 1924},
  };
  auto* S = MakeEdit<TZYMDBYearSpinEdit>("Yr", "Year1");
  S->SetYearCutoff(1950);
  for (const Case& C : Cases) {
    S->SetYearDigitType(C.Rule);
    S->SetMax(C.Max);
    TabIn(S->Edit());
    S->Edit()->SelectAll();
    Type(S->Edit(), C.Typed);
    TabOut(S->Edit());
    EXPECT_EQ(S->Edit()->GetInt64Value(), C.Expected) << C.Typed;
    // Max goes back to 2100 so the 2000 limit from one case does not clamp the next case.
    S->SetMax(2100);
  }
  S->SetYearDigitType(dyCutOff);
  // AdjustYear expands only short years: 49 becomes 2049, while 1949 comes back unchanged.
  EXPECT_EQ(S->AdjustYear(49), 2049);
  EXPECT_EQ(S->AdjustYear(1949), 1949);
}

TEST_F(TDateTimeSpinEditTest, ANegativeYearIsTakenAsItIs) {
  auto* S = MakeEdit<TZYMDBYearSpinEdit>("Yr", "Year1");
  // Min is lowered first; with the default Min of 1900, -5 would be raised to 1900.
  S->SetMin(-100);
  EXPECT_EQ(S->AdjustYear(-5), -5);
  TabIn(S->Edit());
  S->Edit()->SelectAll();
  Type(S->Edit(), "-5");
  TabOut(S->Edit());
  EXPECT_EQ(S->GetYear(), -5) << "not 65531, nor Max";
  S->SetYear(-7);
  EXPECT_EQ(S->GetYear(), -7);
  // Up from -7 gives -6, and Post stores it, so stepping works below zero as well.
  Key(S->Edit(), VK_UP);
  DataSet->Post();
  EXPECT_EQ(Int("Yr"), -6);
}

TEST_F(TDateTimeSpinEditTest, YearStartsAtThisYearWithTheSettingsOfTheMoment) {
  // These globals are read when the edit is built, so they must be set before MakeEdit. The empty
  // field name leaves the edit unbound.
  ZYM2DigitCutOff = 1930;
  ZYM2DigitYr = dyNotFuture;
  auto* S = MakeEdit<TZYMDBYearSpinEdit>("", "Loose");
  EXPECT_EQ(S->GetYear(), 2023);
  EXPECT_EQ(S->GetMin(), 1900);
  EXPECT_EQ(S->GetMax(), 2100);
  EXPECT_EQ(S->GetYearCutoff(), 1930);
  EXPECT_EQ(S->GetYearDigitType(), dyNotFuture);
  S->SetYear(1999);
  S->Today();
  EXPECT_EQ(S->GetYear(), 2023);
  // Under dyNotFuture with the clock in 2023, 5 expands to 2005.
  S->SetYear(5);
  EXPECT_EQ(S->GetYear(), 2005) << "SetYear expands a two-digit year";
  EXPECT_EQ(S->GetWidth(), 87);
  EXPECT_EQ(S->Edit()->GetWidth(), 71);
  EXPECT_EQ(S->Edit()->GetAlignment(), taRightJustify);
}

TEST_F(TDateTimeSpinEditTest, YearNullFieldStaysNullAndReadOnlyDatasetRefusesTheStep) {
  // After leaving, the null field must stay null. With the dataset read-only, the click throws
  // before OnUpClick fires and the field stays null. Once writable, a click steps from Min 1900 to
  // 1901.
  ClearField("Yr");
  auto* S = MakeEdit<TZYMDBYearSpinEdit>("Yr", "Year1");
  S->SetYearDigitType(dyAsIs);
  TabIn(S->Edit());
  TabOut(S->Edit());
  EXPECT_TRUE(Field("Yr")->IsNull()) << "leaving does not turn null into Min";
  S->SetOnUpClick(Events.Notify("up"));
  DataSet->SetReadOnly(true);
  EXPECT_ANY_THROW(SimulateClick(S->Button(0)));
  EXPECT_EQ(Events.Count("up"), 0);
  EXPECT_TRUE(Field("Yr")->IsNull());
  DataSet->SetReadOnly(false);
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetYear(), 1901) << "a null steps from Min";
}

TEST_F(TDateTimeSpinEditTest, YearFormRoundTripKeepsRangeRuleAndYear) {
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* S = new TZYMDBYearSpinEdit(Saved.get());
  S->SetName("Year1");
  S->SetParent(Saved.get());
  S->SetMin(0);
  S->SetMax(99);
  S->SetYearDigitType(dyAsIs);
  S->SetYear(42);
  const std::string Text = WriteComponentText(Saved.get());
  // YearDigitType must be written before Year so that reading sets the rule first; 42 is then read
  // under dyAsIs and is not expanded.
  ASSERT_LT(Text.find("YearDigitType = "), Text.find("Year = ")) << Text;
  // Registration must come before ReadComponentText so the reader can create the year edit class
  // by its name.
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDBYearSpinEdit*>(Copy->FindComponent("Year1"));
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMin(), 0) << "a Min of 0 is stored: the year's default is 1900";
  EXPECT_EQ(R->GetMax(), 99);
  EXPECT_EQ(R->GetYearDigitType(), dyAsIs);
  EXPECT_EQ(R->GetYear(), 42) << "read under its own rule, not expanded";
}

// ---------------------------------------------------------------- month and day of week

struct TCycleCase {
  const char* Name;
  int Start, Step;
  bool Wrap;
  Word Key;
  TShiftState Shift;
  int Expected;
};

// ExpectSteps runs each case on one edit. It sets Step and Wrap, steps from the case's start,
// checks the edit, then moves focus to Before and posts before checking the stored field.
class TCycleSpinEditTest : public TDateTimeSpinEditTest {
protected:
  /// Each case from its start, by key, in spin edit S bound to FieldName;
  /// Get and Set are the class's value accessors.
  template <class S, class Get, class Set>
  void ExpectSteps(S* Spin, Get GetV, Set SetV, const std::string& FieldName, const std::vector<TCycleCase>& Cases) {
    for (const TCycleCase& C : Cases) {
      Spin->SetStep(C.Step);
      Spin->SetWrap(C.Wrap);
      StepWithKey(Spin, [&](int V) { SetV(V); }, C.Start, C.Key, C.Shift);
      EXPECT_EQ(GetV(), C.Expected) << C.Name;
      Before->SetFocus();
      // Post commits the record, so each following case starts from a stored value.
      DataSet->Post();
      EXPECT_EQ(Int(FieldName), C.Expected) << C.Name << ": the field";
    }
  }
};

TEST_F(TCycleSpinEditTest, MonthStepsRoundTwelveMonths) {
  auto* S = MakeEdit<TZYMDBMonthSpinEdit>("Mon", "Month1");
  EXPECT_TRUE(S->GetWrap());
  // Months wrap by default with a page step of 3. A step of 5 from October would reach 15, which
  // stops at December. A step of 5 taken from December wraps to January, because only a step from
  // exactly the end wraps. Page up goes 5 to 8, and 11 stops at 12. Ctrl with PageUp or PageDown
  // jumps to 12 or 1, and Ctrl with Up does nothing.
  EXPECT_EQ(S->GetPageStep(), 3);
  ExpectSteps(S, [S] { return S->GetMonth(); }, [S](int V) { S->SetMonth(static_cast<Word>(V)); }, "Mon",
              {
                  {"up", 3, 1, true, VK_UP, {}, 4},
                  {"up at December wraps", 12, 1, true, VK_UP, {}, 1},
                  {"up at December stays", 12, 1, false, VK_UP, {}, 12},
                  {"down at January wraps", 1, 1, true, VK_DOWN, {}, 12},
                  {"step 5 from October lands on December", 10, 5, true, VK_UP, {}, 12},
                  {"step 5 from December wraps", 12, 5, true, VK_UP, {}, 1},
                  {"page up", 5, 1, true, VK_PRIOR, {}, 8},
                  {"page up lands on December", 11, 1, true, VK_PRIOR, {}, 12},
                  {"page down at January wraps", 1, 1, true, VK_NEXT, {}, 12},
                  {"ctrl page up", 4, 1, true, VK_PRIOR, {ssCtrl}, 12},
                  {"ctrl page down", 4, 1, true, VK_NEXT, {ssCtrl}, 1},
                  {"ctrl up does nothing", 4, 1, true, VK_UP, {ssCtrl}, 4},
              });
}

TEST_F(TCycleSpinEditTest, DayOfWeekStepsRoundSevenDays) {
  auto* S = MakeEdit<TZYMDBDOWSpinEdit>("Dow", "Dow1");
  // The days run 1 to 7 and page down goes 6 to 3, the same page step of 3 as months.
  ExpectSteps(S, [S] { return S->GetDOW(); }, [S](int V) { S->SetDOW(static_cast<Word>(V)); }, "Dow",
              {
                  {"up", 3, 1, true, VK_UP, {}, 4},
                  {"up at 7 wraps", 7, 1, true, VK_UP, {}, 1},
                  {"up at 7 stays", 7, 1, false, VK_UP, {}, 7},
                  {"down at 1 wraps", 1, 1, true, VK_DOWN, {}, 7},
                  {"down at 1 stays", 1, 1, false, VK_DOWN, {}, 1},
                  {"page down", 6, 1, true, VK_NEXT, {}, 3},
                  {"page up lands on 7", 5, 1, true, VK_PRIOR, {}, 7},
                  {"ctrl page down", 5, 1, true, VK_NEXT, {ssCtrl}, 1},
              });
}

TEST_F(TCycleSpinEditTest, AStepAtTheEndStillRaisesOnChange) {
  auto* S = MakeEdit<TZYMDBDOWSpinEdit>("Dow", "Dow1");
  // With Wrap off, up from the record's 7 stays at 7, yet OnChange still fires with the spin edit
  // as Sender.
  S->SetWrap(false);
  S->SetOnChange([this, S](TObject* Sender) {
    EXPECT_EQ(Sender, S);
    Events.Add("change");
  });
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetDOW(), 7);
  EXPECT_GE(Events.Count("change"), 1);
}

TEST_F(TCycleSpinEditTest, ButtonsRepeatWhileHeldAndWrap) {
  auto* S = MakeEdit<TZYMDBMonthSpinEdit>("Mon", "Month1");
  // At a 50 ms interval, 150 ms held gives the press (October to November) and three repeats
  // (December, January, February), so there are four up events. The down click then goes from
  // February to January.
  S->SetInterval(50);
  S->SetOnUpClick(Events.Notify("up"));
  SimulateMouseDown(S->Button(0));
  SimulateTimePasses(150);  // October, then three repeats
  SimulateMouseUp(S->Button(0));
  EXPECT_EQ(S->GetMonth(), 2);
  EXPECT_EQ(Events.Count("up"), 4);
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  SimulateClick(S->Button(1));
  EXPECT_EQ(S->GetMonth(), 1);
}

TEST_F(TCycleSpinEditTest, NoMonthStepsFromJanuaryAndANullFieldStaysNullOnLeaving) {
  // A null month is stepped as if it were January: up gives 2. Cleared again, down wraps from
  // January to 12 because months wrap by default.
  ClearField("Mon");
  auto* S = MakeEdit<TZYMDBMonthSpinEdit>("Mon", "Month1");
  TabIn(S->Edit());
  TabOut(S->Edit());
  EXPECT_TRUE(Field("Mon")->IsNull()) << "leaving does not turn null into January";
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetMonth(), 2) << "no month reads as January first";
  ClearField("Mon");
  SimulateClick(S->Button(1));
  EXPECT_EQ(S->GetMonth(), 12) << "from January, down wraps";
}

TEST_F(TCycleSpinEditTest, TypingThenSteppingStepsFromTheTypedValue) {
  auto* S = MakeEdit<TZYMDBMonthSpinEdit>("Mon", "Month1");
  TabIn(S->Edit());
  S->Edit()->SelectAll();
  // The typed "3" is not yet written when Up is pressed; the step uses the text, giving 4. After
  // leaving, the edit shows the short name, not the digit.
  Type(S->Edit(), "3");
  Key(S->Edit(), VK_UP);
  EXPECT_EQ(S->GetMonth(), 4);
  TabOut(S->Edit());
  DataSet->Post();
  EXPECT_EQ(Int("Mon"), 4);
  EXPECT_EQ(S->Edit()->GetText(), S->GetMonthShort()) << "shown by its short name";
}

TEST_F(TCycleSpinEditTest, ReadOnlyChangesNothingAndAReadOnlyDatasetRefusesTheStep) {
  auto* M = MakeEdit<TZYMDBMonthSpinEdit>("Mon", "Month1");
  auto* D = MakeEdit<TZYMDBDOWSpinEdit>("Dow", "Dow1");
  M->SetOnUpClick(Events.Notify("up"));
  D->SetOnDownClick(Events.Notify("down"));
  // A read-only control silently ignores both the click and PageUp; Mon stays 10 and OnUpClick
  // does not fire. A read-only dataset makes D's down click throw, Dow stays 7, and no event is
  // logged for either edit.
  M->SetReadOnly(true);
  SimulateClick(M->Button(0));
  TabIn(M->Edit());
  Key(M->Edit(), VK_PRIOR);
  EXPECT_EQ(Int("Mon"), 10);
  DataSet->SetReadOnly(true);
  EXPECT_ANY_THROW(SimulateClick(D->Button(1)));
  EXPECT_EQ(Int("Dow"), 7);
  EXPECT_EQ(Events.Joined(), "");
}

TEST_F(TCycleSpinEditTest, LayoutFollowsTheSizeTable) {
  auto* M = MakeEdit<TZYMDBMonthSpinEdit>("Mon", "Month1");
  auto* D = MakeEdit<TZYMDBDOWSpinEdit>("Dow", "Dow1");
  for (TZYMDbCycleSpinEdit* S : {static_cast<TZYMDbCycleSpinEdit*>(M), static_cast<TZYMDbCycleSpinEdit*>(D)}) {
    // The default width is 97 and the inner edit is 81 wide, leaving 16 for the buttons, which
    // start at x = 81. After resizing to 120 by 24, the inner edit is 104 (120 - 16) and each
    // button is 12 high (24 / 2).
    EXPECT_EQ(S->GetWidth(), 97);
    EXPECT_EQ(S->GetHeight(), 21);
    EXPECT_EQ(S->InnerEdit()->GetWidth(), 81);
    EXPECT_EQ(S->InnerEdit()->GetAlignment(), taRightJustify);
    EXPECT_EQ(S->Button(0)->GetLeft(), 81);
    EXPECT_EQ(S->Button(1)->GetTop(), 11);
    S->SetBounds(0, 0, 120, 24);
    EXPECT_EQ(S->InnerEdit()->GetWidth(), 104);
    EXPECT_EQ(S->Button(0)->GetHeight(), 12);
  }
  EXPECT_EQ(M->GetMonthFormat(), mftShortName);
  EXPECT_EQ(D->GetDOWFormat(), dftShortName);
}

TEST_F(TCycleSpinEditTest, AFormRoundTripKeepsTheSettings) {
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* M = new TZYMDBMonthSpinEdit(Saved.get());
  M->SetName("Month1");
  M->SetParent(Saved.get());
  // Every setting is changed from its default so it is written out. D's Wrap is not set, and the
  // copy still reads as true. Interval 120 reappears as the down button's repeat interval.
  M->SetMonthFormat(mftLongName);
  M->SetWrap(false);
  M->SetStep(2);
  M->SetPageStep(6);
  auto* D = new TZYMDBDOWSpinEdit(Saved.get());
  D->SetName("Dow1");
  D->SetParent(Saved.get());
  D->SetDOWFormat(dftNumber);
  D->SetISO8601(true);
  D->SetInterval(120);
  const std::string Text = WriteComponentText(Saved.get());
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* RM = dynamic_cast<TZYMDBMonthSpinEdit*>(Copy->FindComponent("Month1"));
  auto* RD = dynamic_cast<TZYMDBDOWSpinEdit*>(Copy->FindComponent("Dow1"));
  ASSERT_NE(RM, nullptr);
  ASSERT_NE(RD, nullptr);
  EXPECT_EQ(RM->GetMonthFormat(), mftLongName);
  EXPECT_FALSE(RM->GetWrap());
  EXPECT_EQ(RM->GetStep(), 2);
  EXPECT_EQ(RM->GetPageStep(), 6);
  EXPECT_EQ(RD->GetDOWFormat(), dftNumber);
  EXPECT_TRUE(RD->GetISO8601());
  EXPECT_TRUE(RD->GetWrap());
  EXPECT_EQ(RD->Button(1)->GetRepeatInterval(), 120u);
}

TEST_F(TCycleSpinEditTest, NamesAndTodayAreTheInnerEdits) {
  auto* M = MakeEdit<TZYMDBMonthSpinEdit>("Mon", "Month1");
  auto* D = MakeEdit<TZYMDBDOWSpinEdit>("Dow", "Dow1");
  // Today gives March (3). Setting a month or day from its own long name gives back the same
  // number. Month 13 is clamped to 12. Wednesday is 4 when counted from Sunday and 3 under ISO
  // 8601, which counts from Monday. Setting ColorFontNeg is ignored.
  M->Today();
  EXPECT_EQ(M->GetMonth(), 3);
  EXPECT_EQ(M->GetMonthLong(), M->Edit()->GetMonthLong());
  M->SetMonthLong(M->GetMonthLong());
  EXPECT_EQ(M->GetMonth(), 3);
  M->SetMonth(13);
  EXPECT_EQ(M->GetMonth(), 12) << "brought into 1..12";
  D->Today();
  EXPECT_EQ(D->GetDOW(), 4) << "a Wednesday, numbered from Sunday";
  D->SetISO8601(true);
  EXPECT_EQ(D->GetDOW(), 3) << "the same Wednesday, numbered from Monday";
  D->SetDOWLong(D->GetDOWLong());
  EXPECT_EQ(D->GetDOW(), 3);
  const TColor Before = M->GetColorFontNeg();
  M->SetColorFontNeg(clRed);
  EXPECT_EQ(M->GetColorFontNeg(), Before) << "no sign to colour";
}

}  // namespace
}  // namespace zymqix
