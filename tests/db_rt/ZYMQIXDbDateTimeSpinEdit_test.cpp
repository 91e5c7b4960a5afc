// The calendar spin edits through simulated clicks, keys and focus moves
// against the in-memory dataset: steps with bounds and wrap, typing then
// stepping, two-digit years, null, read-only, layout and streaming.
#include "db_rt/ZYMQIXDbDateTimeSpinEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "db_rt/Package.h"
#include "rt/ZYMQIXSettings.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

class TDateTimeSpinEditTest : public TDbEditFixture {
protected:
  void SetUp() override {
    TDbEditFixture::SetUp();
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

  int64_t Int(const std::string& Name) { return Field(Name)->GetAsLargeInt(); }
  void ClearField(const std::string& Name) {
    DataSet->Edit();
    Field(Name)->Clear();
    DataSet->Post();
  }
  /// Puts Start into the edit, focuses it, and presses Key.
  template <class S, class Setter>
  void StepWithKey(S* Spin, Setter Set, int Start, Word K, TShiftState Shift) {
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
  for (const Case& C : Cases) {
    S->SetWrap(C.Wrap);
    StepWithKey(S, [S](int V) { S->SetValue(V); }, C.Start, C.Key, C.Shift);
    EXPECT_EQ(S->GetYear(), C.Expected) << C.Name;
    Before->SetFocus();
    EXPECT_EQ(Int("Yr"), C.Expected) << C.Name << ": leaving writes the field";
  }
}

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
    S->SetMax(2100);
  }
  S->SetYearDigitType(dyCutOff);
  EXPECT_EQ(S->AdjustYear(49), 2049);
  EXPECT_EQ(S->AdjustYear(1949), 1949);
}

TEST_F(TDateTimeSpinEditTest, ANegativeYearIsTakenAsItIs) {
  auto* S = MakeEdit<TZYMDBYearSpinEdit>("Yr", "Year1");
  S->SetMin(-100);
  EXPECT_EQ(S->AdjustYear(-5), -5);
  TabIn(S->Edit());
  S->Edit()->SelectAll();
  Type(S->Edit(), "-5");
  TabOut(S->Edit());
  EXPECT_EQ(S->GetYear(), -5) << "not 65531, nor Max";
  S->SetYear(-7);
  EXPECT_EQ(S->GetYear(), -7);
  Key(S->Edit(), VK_UP);
  DataSet->Post();
  EXPECT_EQ(Int("Yr"), -6);
}

TEST_F(TDateTimeSpinEditTest, YearStartsAtThisYearWithTheSettingsOfTheMoment) {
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
  S->SetYear(5);
  EXPECT_EQ(S->GetYear(), 2005) << "SetYear expands a two-digit year";
  EXPECT_EQ(S->GetWidth(), 87);
  EXPECT_EQ(S->Edit()->GetWidth(), 71);
  EXPECT_EQ(S->Edit()->GetAlignment(), taRightJustify);
}

TEST_F(TDateTimeSpinEditTest, YearNullFieldStaysNullAndReadOnlyDatasetRefusesTheStep) {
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
  ASSERT_LT(Text.find("YearDigitType = "), Text.find("Year = ")) << Text;
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDBYearSpinEdit*>(Copy->FindComponent("Year1"));
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMin(), 0) << "a Min of 0 is stored: the year's default is 1900";
  EXPECT_EQ(R->GetMax(), 99);
  EXPECT_EQ(R->GetYearDigitType(), dyAsIs);
  EXPECT_EQ(R->GetYear(), 42) << "read under its own rule, not expanded";
}

}  // namespace
}  // namespace zymqix
