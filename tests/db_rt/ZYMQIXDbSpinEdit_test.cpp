// The integer spin edit, and through it the composite frame: buttons (click,
// hold with the host clock advanced), keys, bounds and wrap, typing then
// stepping, null, a read-only dataset, layout, forwarding, streaming, and one
// round trip through SQLite.
#include "db_rt/ZYMQIXDbSpinEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "db_rt/Package.h"
#include "rt/ZYMQIXSettings.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"
#include "vcl/data/SQLiteDataSet.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

// Fixture for the integer spin edit over one record with an integer, a large-integer and a string
// field; the base fixture supplies Form, DataSet, Source, the Before control and the input
// simulators used below.
class TSpinEditTest : public TDbEditFixture {
protected:
  void SetUp() override {
    TDbEditFixture::SetUp();
    // The host clock is fixed before each test, so a held button repeats only as far as
    // SimulateTimePasses moves it.
    Host().FixNow(45000.5);
  }
  /// Qty: integer; Big: largeint; Name: string.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Qty", ftInteger);
    Defs.Add("Big", ftLargeint);
    Defs.Add("Name", ftString, 20);
  }
  /// One record: 50, 4294967346, "x".
  void FillRecords() override { DataSet->AppendRecord({int64_t{50}, int64_t{4294967346}, std::string("x")}); }

  // Builds a spin edit named Spin1 bound to FieldName through the fixture: Qty by default, or Big
  // for the wide-value test.
  TZYMDBIntSpinEdit* Spin(const std::string& FieldName = "Qty") {
    return MakeEdit<TZYMDBIntSpinEdit>(FieldName, "Spin1");
  }
  // Button(0) steps up and Button(1) steps down; every button test below relies on this order.
  static TSpeedButton* Up(TZYMDbBtnFrame* S) { return S->Button(0); }
  static TSpeedButton* Down(TZYMDbBtnFrame* S) { return S->Button(1); }
  // Reads the field itself rather than the spin edit, so a check sees only what has been written
  // to the record.
  int64_t Qty() { return Field("Qty")->GetAsLargeInt(); }
  void Post() { DataSet->Post(); }
};

// Every step, from a start value, with its result, for both wraps.
TEST_F(TSpinEditTest, StepsStopAtTheEndsAndWrapOnlyFromExactlyAnEnd) {
  // One row of the table below. Step, Wrap and the start value are set in that order, then one key
  // with its shift state is sent to the focused edit.
  struct Case {
    const char* Name;
    int Start, Step;
    bool Wrap;
    Word Key;
    TShiftState Shift;
    int Expected;
  };
  // The range is the default 0 to 100 and the page step is 10. Wrap acts only when the value
  // starts exactly at an end: 98 + 7 = 105 is clamped to 100, while 100 + 1 with Wrap goes to 0.
  // Likewise 95 + 10 lands on 100. Ctrl with PgUp or PgDn jumps to Max or Min, and Ctrl with Up
  // leaves the value alone.
  const Case Cases[] = {
      {"up at max", 100, 1, false, VK_UP, {}, 100},
      {"up at max wraps", 100, 1, true, VK_UP, {}, 0},
      {"down at min", 0, 1, false, VK_DOWN, {}, 0},
      {"down at min wraps", 0, 1, true, VK_DOWN, {}, 100},
      {"overshoot lands on max", 98, 7, true, VK_UP, {}, 100},
      {"overshoot lands on min", 3, 7, true, VK_DOWN, {}, 0},
      {"page up", 50, 1, false, VK_PRIOR, {}, 60},
      {"page up lands on max", 95, 1, true, VK_PRIOR, {}, 100},
      {"page up at max wraps", 100, 1, true, VK_PRIOR, {}, 0},
      {"page down", 50, 1, false, VK_NEXT, {}, 40},
      {"page down at min wraps", 0, 1, true, VK_NEXT, {}, 100},
      {"ctrl page up", 5, 1, false, VK_PRIOR, {ssCtrl}, 100},
      {"ctrl page down", 95, 1, false, VK_NEXT, {ssCtrl}, 0},
      {"ctrl up does nothing", 50, 1, false, VK_UP, {ssCtrl}, 50},
  };
  auto* S = Spin();
  for (const Case& C : Cases) {
    S->SetStep(C.Step);
    S->SetWrap(C.Wrap);
    S->SetValue(C.Start);
    // Each case enters the edit afresh, because the previous case ended by moving the focus to
    // Before.
    TabIn(S->Edit());
    Key(S->Edit(), C.Key, C.Shift);
    EXPECT_EQ(S->GetValue(), C.Expected) << C.Name;
    // Moving the focus away leaves the edit, and leaving is what writes the shown value into Qty.
    Before->SetFocus();
    EXPECT_EQ(Qty(), C.Expected) << C.Name << ": leaving writes the field";
  }
}

TEST_F(TSpinEditTest, ButtonsStepRepeatWhileHeldAndRaiseTheirEvents) {
  auto* S = Spin();
  // At 200 ms between repeats, holding Down for 1000 ms gives five repeats on top of the step made
  // by the press itself.
  S->SetInterval(200);
  S->SetOnUpClick(Events.Notify("up"));
  S->SetOnDownClick(Events.Notify("down"));
  S->SetOnChange([this, S](TObject* Sender) {
    EXPECT_EQ(Sender, S);
    Events.Add("change");
  });
  // One click steps 50 to 51, moves the focus into the edit and puts the dataset into edit state;
  // OnChange only has to fire at least once.
  SimulateClick(Up(S));
  EXPECT_EQ(S->GetValue(), 51);
  EXPECT_TRUE(S->Edit()->Focused()) << "a click takes the focus to the edit";
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(Events.Count("up"), 1);
  EXPECT_GE(Events.Count("change"), 1);
  SimulateMouseDown(Down(S));
  SimulateTimePasses(1000);  // five repeats
  SimulateMouseUp(Down(S));  // and the release
  // Six steps of 1 (the press plus five repeats) take 51 to 45, and OnDownClick is raised for each
  // of the six.
  EXPECT_EQ(S->GetValue(), 45);
  EXPECT_EQ(Events.Count("down"), 6);
}

TEST_F(TSpinEditTest, IntervalReachesBothButtonsAndZeroGetsTheMinimum) {
  auto* S = Spin();
  // The default interval is 400 ms with auto-repeat on; a new interval reaches both buttons.
  EXPECT_EQ(S->GetInterval(), 400u);
  EXPECT_EQ(Up(S)->GetRepeatInterval(), 400u);
  EXPECT_TRUE(Up(S)->GetAutoRepeat());
  S->SetInterval(150);
  EXPECT_EQ(Up(S)->GetRepeatInterval(), 150u);
  EXPECT_EQ(Down(S)->GetRepeatInterval(), 150u);
  // An interval of 0 is replaced on the buttons by TSpeedButton::MinRepeatInterval.
  S->SetInterval(0);
  EXPECT_EQ(Down(S)->GetRepeatInterval(), TSpeedButton::MinRepeatInterval);
}

TEST_F(TSpinEditTest, TypingThenSteppingStepsFromTheTypedValue) {
  auto* S = Spin();
  TabIn(S->Edit());
  S->Edit()->SelectAll();
  // The typed text is not yet in the field, but Up steps from it: "70" becomes "71", and leaving
  // then writes 71.
  Type(S->Edit(), "70");
  Key(S->Edit(), VK_UP);
  EXPECT_EQ(S->Edit()->GetText(), "71");
  TabOut(S->Edit());
  EXPECT_EQ(Qty(), 71);
  // A typed value out of range is brought in on leaving.
  TabIn(S->Edit());
  S->Edit()->SelectAll();
  // 150 is above Max 100, so leaving clamps the text to "100"; Post then commits it.
  Type(S->Edit(), "150");
  TabOut(S->Edit());
  EXPECT_EQ(S->Edit()->GetText(), "100");
  Post();
  EXPECT_EQ(Qty(), 100);
}

TEST_F(TSpinEditTest, BoundsDragEachOtherAndBringTheValueIn) {
  auto* S = Spin();
  // Max -5 is below Min 0, so Min follows it down and the held 50 is clamped to -5.
  S->SetMax(-5);
  EXPECT_EQ(S->GetMin(), -5);
  EXPECT_EQ(S->GetValue(), -5);
  // Min 10 is above Max -5, so Max follows it up and the value is clamped to 10.
  S->SetMin(10);
  EXPECT_EQ(S->GetMax(), 10);
  EXPECT_EQ(S->GetValue(), 10);
}

TEST_F(TSpinEditTest, AWideFieldValueIsClampedNotCutAndStepsNeverOverflow) {
  // Big holds 4294967346, which is 2^32 + 50. Cut to 32 bits it would read as 50; clamped, it
  // reads as Max 100.
  auto* S = Spin("Big");
  EXPECT_EQ(S->PeekValue(), 100) << "4294967346 is above Max, not 50";
  // Full 32-bit range with a step as large as the top value: Up from the top and Down from the
  // bottom, without Wrap, must stay at the end instead of overflowing.
  S->SetMin(-2147483647 - 1);
  S->SetMax(2147483647);
  S->SetValue(2147483647);
  S->SetStep(2147483647);
  S->SetWrap(false);
  SimulateClick(Up(S));
  EXPECT_EQ(S->GetValue(), 2147483647);
  S->SetValue(-2147483647 - 1);
  SimulateClick(Down(S));
  EXPECT_EQ(S->GetValue(), -2147483647 - 1);
}

TEST_F(TSpinEditTest, ReadingThePublishedValueWritesNothing) {
  auto* S = Spin();
  S->SetMax(40);  // the held 50 is brought to 40: that is a write
  // Cancel discards that write, so the field is back at 50 while PeekValue still reports the
  // clamped 40.
  DataSet->Cancel();
  EXPECT_EQ(Qty(), 50);
  EXPECT_EQ(S->PeekValue(), 40);
  (void)WriteComponentText(Form.get());
  // Streaming the form has just read Value; it must not have put the record into edit state or
  // changed the field.
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "streaming reads Value without editing the record";
  EXPECT_EQ(Qty(), 50);
}

TEST_F(TSpinEditTest, ANullFieldStaysNullOnLeavingAndStepsFromTheBottom) {
  // Clear and Post make Qty null before the spin edit is bound.
  DataSet->Edit();
  Field("Qty")->Clear();
  Post();
  auto* S = Spin();
  // Min 5 governs stepping but not the null: entering and leaving must keep the field null.
  S->SetMin(5);
  EXPECT_TRUE(S->GetNull());
  TabIn(S->Edit());
  TabOut(S->Edit());
  EXPECT_TRUE(Field("Qty")->IsNull()) << "leaving does not turn null into Min";
  // Up from null starts at Min, so the first step gives 5 + 1 = 6 and ends the null state.
  SimulateClick(Up(S));
  EXPECT_EQ(S->GetValue(), 6);
  EXPECT_FALSE(S->GetNull());
}

TEST_F(TSpinEditTest, ReadOnlyChangesNothingAndCallsNoHandler) {
  auto* S = Spin();
  S->SetOnUpClick(Events.Notify("up"));
  S->SetOnKeyDown([this](TObject*, Word&, TShiftState) { Events.Add("keydown"); });
  S->SetOnKeyPress([this](TObject*, char&) { Events.Add("keypress"); });
  // Read-only leaves the buttons enabled, yet the click, the arrow and page keys and the typing
  // must all leave Qty at 50.
  S->SetReadOnly(true);
  EXPECT_TRUE(Up(S)->GetEnabled()) << "spin buttons stay enabled";
  SimulateClick(Up(S));
  TabIn(S->Edit());
  Key(S->Edit(), VK_UP);
  Key(S->Edit(), VK_PRIOR);
  Type(S->Edit(), "1");
  EXPECT_EQ(Qty(), 50);
  // OnUpClick and OnKeyDown are not raised, while OnKeyPress still sees the typed "1" exactly
  // once.
  EXPECT_EQ(Events.Count("up"), 0);
  EXPECT_EQ(Events.Count("keydown"), 0);
  EXPECT_EQ(Events.Count("keypress"), 1);
}

TEST_F(TSpinEditTest, AReadOnlyDatasetRefusesAButtonStepBeforeTheHandler) {
  auto* S = Spin();
  S->SetOnUpClick(Events.Notify("up"));
  // With the dataset read-only, the click throws, and OnUpClick is not raised before it does.
  DataSet->SetReadOnly(true);
  EXPECT_ANY_THROW(SimulateClick(Up(S)));
  EXPECT_EQ(Events.Count("up"), 0);
  EXPECT_EQ(Qty(), 50);
}

TEST_F(TSpinEditTest, AnUnboundSpinEditStepsItsOwnValue) {
  // An empty field name leaves the spin edit unbound: the click steps 7 to 8 and PgUp adds 10,
  // giving 18.
  auto* S = MakeEdit<TZYMDBIntSpinEdit>("", "Loose");
  S->SetValue(7);
  SimulateClick(Up(S));
  Key(S->Edit(), VK_PRIOR);
  EXPECT_EQ(S->GetValue(), 18);
}

TEST_F(TSpinEditTest, LayoutFollowsTheSizeTable) {
  struct Case {
    int Width, Height, EditWidth, UpHeight, DownHeight;
  };
  auto* S = Spin();
  // The default 87 by 21 gives an edit 71 wide, which leaves 16 pixels for the buttons.
  EXPECT_EQ(S->GetWidth(), 87);
  EXPECT_EQ(S->GetHeight(), 21);
  EXPECT_EQ(S->Edit()->GetWidth(), 71);
  EXPECT_EQ(S->Edit()->GetAlignment(), taRightJustify);
  // The up button takes the odd pixel: height 21 gives 11 and 10, 20 gives 10 and 10, and 1 gives
  // 1 and 0. The down button starts where the up button ends, and both sit right of the edit.
  for (Case C : {Case{87, 21, 71, 11, 10}, Case{87, 20, 71, 10, 10}, Case{120, 1, 104, 1, 0}}) {
    S->SetBounds(S->GetLeft(), S->GetTop(), C.Width, C.Height);
    EXPECT_EQ(S->Edit()->GetWidth(), C.EditWidth);
    EXPECT_EQ(S->Edit()->GetHeight(), C.Height);
    EXPECT_EQ(Up(S)->GetHeight(), C.UpHeight) << C.Height;
    EXPECT_EQ(Down(S)->GetHeight(), C.DownHeight) << C.Height;
    EXPECT_EQ(Down(S)->GetTop(), C.UpHeight);
    EXPECT_EQ(Up(S)->GetLeft(), C.EditWidth);
    EXPECT_EQ(Up(S)->GetWidth(), 16);
  }
}

TEST_F(TSpinEditTest, ArrowsAsTabIsHeldOffInsideAndRestoredExactlyOnce) {
  // ZYMArrowsAsTab is a global setting. Entering a spin edit with Arrows on saves it and clears
  // it, so that Up reaches the spin logic.
  ZYMArrowsAsTab = true;
  auto* S = Spin();
  TabIn(S->Edit());
  EXPECT_FALSE(ZYMArrowsAsTab);
  Key(S->Edit(), VK_UP);
  EXPECT_EQ(S->GetValue(), 51) << "Up reaches the spin logic";
  // Leaving restores the value saved on entry, whatever Arrows has been switched to in the
  // meantime.
  S->SetArrows(false);  // switched while focused
  TabOut(S->Edit());
  EXPECT_TRUE(ZYMArrowsAsTab) << "restored as saved, though Arrows is off now";
  // Switched on while focused: nothing was saved, so nothing is invented.
  ZYMArrowsAsTab = false;
  TabIn(S->Edit());
  ZYMArrowsAsTab = true;
  S->SetArrows(true);
  TabOut(S->Edit());
  EXPECT_TRUE(ZYMArrowsAsTab);
  // Freed while focused: the saved setting comes back.
  TabIn(S->Edit());
  EXPECT_FALSE(ZYMArrowsAsTab);
  delete S;
  EXPECT_TRUE(ZYMArrowsAsTab);
}

TEST_F(TSpinEditTest, EditorDisabledDiscardsPrintableKeysWithoutLeavingNull) {
  auto* S = Spin();
  // With the editor disabled, printable keys still reach OnKeyPress, whose Sender is the inner
  // TZYMDbIntEdit, but they do not change the text.
  S->SetEditorEnabled(false);
  S->SetOnKeyPress([this](TObject* Sender, char& Key) {
    EXPECT_NE(dynamic_cast<TZYMDbIntEdit*>(Sender), nullptr);
    Events.Add(std::string(1, Key));
  });
  TabIn(S->Edit());
  Type(S->Edit(), "7");
  EXPECT_EQ(S->Edit()->GetText(), "50");
  EXPECT_EQ(Events.Joined(), "7");
  // With the caret at the end of "50", Backspace removes the 0, because control keys are not
  // discarded.
  S->Edit()->SetSelStart(2);
  S->Edit()->SetSelLength(0);
  Key(S->Edit(), VK_BACK);
  EXPECT_EQ(S->Edit()->GetText(), "5") << "control keys still edit";
  // After SetNull, a discarded printable key must leave both the spin edit and its inner edit
  // null.
  S->SetNull(true);
  Type(S->Edit(), "7");
  EXPECT_TRUE(S->GetNull()) << "a discarded key leaves null alone";
  EXPECT_TRUE(S->Edit()->GetIsNull());
}

TEST_F(TSpinEditTest, SetNullComparesWithTheInnerEditsOwnState) {
  auto* S = Spin();
  // The inner edit is made non-null behind the spin edit's back; the second SetNull(true) must
  // still act rather than be skipped as unchanged, and it must reach the field.
  S->SetNull(true);
  S->Edit()->SetNull(false);  // changed on the edit directly
  S->SetNull(true);
  EXPECT_TRUE(S->Edit()->GetIsNull());
  EXPECT_TRUE(Field("Qty")->IsNull());
}

TEST_F(TSpinEditTest, PropertiesAndEventsAreForwarded) {
  auto* S = Spin();
  // Each setter on the spin edit is checked on the inner edit or on a button, where it takes
  // effect.
  S->SetNullStr("--");
  EXPECT_EQ(S->Edit()->GetNullStr(), "--");
  S->SetAlignment(taLeftJustify);
  EXPECT_EQ(S->Edit()->GetAlignment(), taLeftJustify);
  S->SetFlatEdit(true);
  EXPECT_TRUE(S->Edit()->GetFlat());
  S->SetFlatSpinBtns(true);
  EXPECT_TRUE(Down(S)->GetFlat());
  S->SetColorFocus(clYellow);
  EXPECT_EQ(S->Edit()->GetColorFocus(), clYellow);
  S->SetColorFontNeg(clRed);
  EXPECT_EQ(S->Edit()->GetColorFontNeg(), clRed);
  S->SetTabStop(false);
  EXPECT_FALSE(S->Edit()->GetTabStop());
  S->SetMaxLength(3);
  EXPECT_EQ(S->Edit()->GetMaxLength(), 3);
  // Text goes through the edit: "33" becomes Value 33, and SelectAll selects both characters.
  S->SetText("33");
  EXPECT_EQ(S->GetValue(), 33);
  EXPECT_EQ(S->GetText(), "33");
  S->SelectAll();
  EXPECT_EQ(S->GetSelLength(), 2);
  // A click on the inner edit raises the spin edit's OnClick.
  S->SetOnClick(Events.Notify("click"));
  SimulateClick(S->Edit());
  EXPECT_EQ(Events.Count("click"), 1);
  // Disabling the spin edit disables the inner edit and the buttons as well.
  S->SetEnabled(false);
  EXPECT_FALSE(S->GetEnabled());
  EXPECT_FALSE(S->Edit()->GetEnabled());
  EXPECT_FALSE(Down(S)->GetEnabled());
  EXPECT_EQ(S->GetField(), Field("Qty"));
}

TEST_F(TSpinEditTest, AFormRoundTripKeepsTheSettingsAndLoadsTheValueInItsRange) {
  // A separate unbound form, so that only the spin settings travel through the text.
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* S = new TZYMDBIntSpinEdit(Saved.get());
  S->SetName("Spin1");
  S->SetParent(Saved.get());
  S->SetMin(-20);
  S->SetMax(-10);
  // A value inside -20 to -10, a range that excludes the default 0 to 100.
  S->SetValue(-12);
  S->SetStep(3);
  S->SetWrap(true);
  S->SetInterval(250);
  S->SetAlignment(taLeftJustify);
  const std::string Text = WriteComponentText(Saved.get());
  ASSERT_NE(Text.find("Value = -12"), std::string::npos) << Text;
  // Min and Max must be written before Value; otherwise, on reading, -12 would be clamped into the
  // default range before the bounds arrive.
  ASSERT_LT(Text.find("Min = "), Text.find("Value = ")) << "the bounds come before the value\n" << Text;
  // Registration lets ReadComponentText create the classes named in the text.
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDBIntSpinEdit*>(Copy->FindComponent("Spin1"));
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMin(), -20);
  EXPECT_EQ(R->GetMax(), -10);
  EXPECT_EQ(R->GetStep(), 3);
  EXPECT_TRUE(R->GetWrap());
  EXPECT_EQ(R->GetInterval(), 250u);
  // The interval read back reaches the down button as well.
  EXPECT_EQ(R->Button(1)->GetRepeatInterval(), 250u);
  EXPECT_EQ(R->GetAlignment(), taLeftJustify);
  EXPECT_EQ(R->GetValue(), -12);
}

TEST_F(TSpinEditTest, StepsReachASQLiteTable) {
  const std::string File = ScratchFile(".db");
  // Source is pointed at the SQLite table before the spin edit is made, so the spin edit binds to
  // the table's Qty.
  auto* Db = new TSQLiteDataSet(Form.get());
  Db->SetDatabaseName(File);
  Db->SetCreateIfMissing(true);
  Db->ExecSQL("CREATE TABLE Stock (Id INTEGER PRIMARY KEY, Qty INTEGER)");
  Db->ExecSQL("INSERT INTO Stock VALUES (1, 98)");
  Db->SetTableName("Stock");
  Db->Open();
  Source->SetDataSet(Db);
  auto* S = Spin();
  S->SetWrap(true);
  SimulateClick(Up(S));
  SimulateClick(Up(S));
  SimulateClick(Up(S));  // 99, 100, then wraps to 0
  // PgUp then adds 10 to the wrapped 0.
  Key(S->Edit(), VK_PRIOR);
  // Leaving writes 10 and Post commits it; closing and reopening reads it back from the file.
  Before->SetFocus();
  Db->Post();
  Db->Close();
  Db->Open();
  EXPECT_EQ(Db->FieldByName("Qty")->GetAsInteger(), 10);
}

// ---------------------------------------------------------------- float

class TFloatSpinEditTest : public TDbEditFixture {
protected:
  // The same fixed clock as the integer fixture.
  void SetUp() override {
    TDbEditFixture::SetUp();
    Host().FixNow(45000.5);
  }
  /// Price: float; Name: string.
  void DefineFields(TFieldDefs& Defs) override {
    Defs.Add("Price", ftFloat);
    Defs.Add("Name", ftString, 20);
  }
  /// One record: 50, "x".
  void FillRecords() override { DataSet->AppendRecord({50.0, std::string("x")}); }

  // A float spin edit bound to Price and named Spin1.
  TZYMDBFloatSpinEdit* Spin() { return MakeEdit<TZYMDBFloatSpinEdit>("Price", "Spin1"); }
  double Price() { return Field("Price")->GetAsFloat(); }
};

TEST_F(TFloatSpinEditTest, StepsStopAtTheEndsAndWrapOnlyFromExactlyAnEnd) {
  struct Case {
    const char* Name;
    double Start, Step;
    bool Wrap;
    Word Key;
    TShiftState Shift;
    double Expected;
  };
  // The same default range of 0 to 100 and page step of 10, with fractional steps. 99.8 + 0.5 =
  // 100.3 lands on 100 rather than wrapping, 0.2 - 0.5 lands on 0, and 95.5 + 10 lands on 100.
  const Case Cases[] = {
      {"up", 50, 0.5, false, VK_UP, {}, 50.5},
      {"down", 50, 0.25, false, VK_DOWN, {}, 49.75},
      {"overshoot lands on max", 99.8, 0.5, true, VK_UP, {}, 100},
      {"up at max wraps", 100, 0.5, true, VK_UP, {}, 0},
      {"up at max stays", 100, 0.5, false, VK_UP, {}, 100},
      {"overshoot lands on min", 0.2, 0.5, true, VK_DOWN, {}, 0},
      {"down at min wraps", 0, 0.5, true, VK_DOWN, {}, 100},
      {"down at min stays", 0, 0.5, false, VK_DOWN, {}, 0},
      {"page up", 50, 1, false, VK_PRIOR, {}, 60},
      {"page up lands on max", 95.5, 1, true, VK_PRIOR, {}, 100},
      {"page up at max wraps", 100, 1, true, VK_PRIOR, {}, 0},
      {"page down", 50, 1, false, VK_NEXT, {}, 40},
      {"page down at min wraps", 0, 1, true, VK_NEXT, {}, 100},
      {"ctrl page up", 5, 1, false, VK_PRIOR, {ssCtrl}, 100},
      {"ctrl page down", 95, 1, false, VK_NEXT, {ssCtrl}, 0},
      {"ctrl down does nothing", 50, 1, false, VK_DOWN, {ssCtrl}, 50},
  };
  auto* S = Spin();
  for (const Case& C : Cases) {
    S->SetStep(C.Step);
    S->SetWrap(C.Wrap);
    S->SetValue(C.Start);
    TabIn(S->Edit());
    Key(S->Edit(), C.Key, C.Shift);
    // Value is compared as Extended and the field as a double; both must match exactly.
    EXPECT_EQ(S->GetValue(), Extended{C.Expected}) << C.Name;
    Before->SetFocus();
    EXPECT_EQ(Price(), C.Expected) << C.Name << ": leaving writes the field";
  }
}

TEST_F(TFloatSpinEditTest, ButtonsStepRepeatWhileHeldAndPutTheDatasetInEditState) {
  auto* S = Spin();
  S->SetStep(0.5);
  S->SetInterval(100);
  S->SetOnUpClick(Events.Notify("up"));
  S->SetOnDownClick(Events.Notify("down"));
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetValue(), 50.5L);
  EXPECT_TRUE(S->Edit()->Focused());
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  // Pressing Down steps once and 300 ms gives three repeats: 50.5 - 4 × 0.5 = 48.5, after one up
  // event and four down events in that order.
  SimulateMouseDown(S->Button(1));
  SimulateTimePasses(300);  // three repeats
  SimulateMouseUp(S->Button(1));
  EXPECT_EQ(S->GetValue(), 48.5L);
  EXPECT_EQ(Events.Joined(), "up,down,down,down,down");
  Before->SetFocus();
  DataSet->Post();
  EXPECT_EQ(Price(), 48.5);
}

TEST_F(TFloatSpinEditTest, TypingThenSteppingStepsFromTheTypedValue) {
  auto* S = Spin();
  S->SetStep(0.25);
  TabIn(S->Edit());
  S->Edit()->SelectAll();
  // "2.5" plus Step 0.25 gives 2.75 before anything is written to the field.
  Type(S->Edit(), "2.5");
  Key(S->Edit(), VK_UP);
  EXPECT_EQ(S->GetValue(), 2.75L);
  TabOut(S->Edit());
  EXPECT_EQ(Price(), 2.75);
  // A typed value out of range is brought in on leaving.
  TabIn(S->Edit());
  S->Edit()->SelectAll();
  // -3 is below Min 0, so leaving clamps it to 0.
  Type(S->Edit(), "-3");
  TabOut(S->Edit());
  EXPECT_EQ(S->GetValue(), 0.0L);
  DataSet->Post();
  EXPECT_EQ(Price(), 0.0);
}

TEST_F(TFloatSpinEditTest, AValueShownAsABoundIsAtThatBound) {
  // Max computed as 0.1 + 0.2 is a hair above 0.3, yet shows as 0.3000.
  auto* S = Spin();
  S->SetWrap(true);
  S->SetMax(0.1 + 0.2);
  S->SetValue(0.3);
  // Up from a value that shows as Max wraps at once to Min 0.
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetValue(), 0.0L) << "at Max as shown, Up wraps at once";
  S->SetMax(1);
  // With Min at 0.1 + 0.2 and Max at 1, Down from 0.3 wraps to 1.
  S->SetMin(0.1 + 0.2);
  S->SetValue(0.3);
  SimulateClick(S->Button(1));
  EXPECT_EQ(S->GetValue(), 1.0L) << "at Min as shown, Down wraps at once";
  // A step that lands on a bound as shown lands on the bound itself.
  S->SetWrap(false);
  S->SetMin(0);
  S->SetMax(0.3);
  // 0.2 + 0.1 differs from 0.3 in binary floating point, yet the step must return 0.3 itself.
  S->SetStep(0.1);
  S->SetValue(0.2);
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetValue(), 0.3L);
  // Fewer places shown: 0.29 shows as Max at one place.
  S->SetDecimalPlaces(1);
  S->SetValue(0.29);
  S->SetWrap(true);
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetValue(), 0.0L);
}

TEST_F(TFloatSpinEditTest, AFieldValueShownAsTheBoundIsNotRewritten) {
  DataSet->Edit();
  // The field holds 0.1 + 0.2, a hair above 0.3.
  Field("Price")->SetAsFloat(0.1 + 0.2);
  DataSet->Post();
  auto* S = Spin();
  // Max 0.3 leaves that value alone because it already shows as Max, so neither the bound nor
  // entering and leaving writes to the record.
  S->SetMax(0.3);
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "no write for a value that already shows as Max";
  TabIn(S->Edit());
  TabOut(S->Edit());
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_EQ(Price(), 0.1 + 0.2);
}

TEST_F(TFloatSpinEditTest, ANullFieldStaysNullOnLeavingAndStepsFromTheBottom) {
  DataSet->Edit();
  Field("Price")->Clear();
  DataSet->Post();
  auto* S = Spin();
  // A null Price with Min 5: the first Up gives 5 + 1 = 6.
  S->SetMin(5);
  EXPECT_TRUE(S->GetNull());
  TabIn(S->Edit());
  TabOut(S->Edit());
  EXPECT_TRUE(Field("Price")->IsNull()) << "leaving does not turn null into Min";
  SimulateClick(S->Button(0));
  EXPECT_EQ(S->GetValue(), 6.0L);
  EXPECT_FALSE(S->GetNull());
}

TEST_F(TFloatSpinEditTest, ReadOnlyChangesNothingAndAReadOnlyDatasetRefusesTheStep) {
  auto* S = Spin();
  S->SetOnUpClick(Events.Notify("up"));
  // Read-only blocks the click and both keys without raising OnUpClick.
  S->SetReadOnly(true);
  SimulateClick(S->Button(0));
  TabIn(S->Edit());
  Key(S->Edit(), VK_UP);
  Key(S->Edit(), VK_NEXT);
  EXPECT_EQ(Price(), 50.0);
  EXPECT_EQ(Events.Count("up"), 0);
  S->SetReadOnly(false);
  // With the control writable but the dataset read-only, the click throws and OnUpClick is still
  // not raised.
  DataSet->SetReadOnly(true);
  EXPECT_ANY_THROW(SimulateClick(S->Button(0)));
  EXPECT_EQ(Events.Count("up"), 0);
  EXPECT_EQ(Price(), 50.0);
}

TEST_F(TFloatSpinEditTest, LayoutAndForwardedOptions) {
  auto* S = Spin();
  // Defaults: 87 by 21, an edit 71 wide, an up button 11 high at left 71, a range of 0 to 100, a
  // page step of 10 and four decimal places.
  EXPECT_EQ(S->GetWidth(), 87);
  EXPECT_EQ(S->GetHeight(), 21);
  EXPECT_EQ(S->Edit()->GetWidth(), 71);
  EXPECT_EQ(S->Edit()->GetAlignment(), taRightJustify);
  EXPECT_EQ(S->Button(0)->GetLeft(), 71);
  EXPECT_EQ(S->Button(0)->GetHeight(), 11);
  EXPECT_EQ(S->Button(1)->GetTop(), 11);
  EXPECT_EQ(S->GetMin(), 0.0L);
  EXPECT_EQ(S->GetMax(), 100.0L);
  EXPECT_EQ(S->GetPageStep(), 10.0L);
  EXPECT_EQ(S->GetDecimalPlaces(), 4);
  EXPECT_EQ(S->GetText(), "50.0000");
  S->SetDecimalPlaces(1);
  S->SetShowThousandSeparators(true);
  S->SetValue(12.25);
  // Max is raised first so that 1234.5 is not clamped to 100; one place with separators then shows
  // it as "1,234.5".
  S->SetMax(5000);
  S->SetValue(1234.5);
  EXPECT_EQ(S->Edit()->GetText(), "1,234.5");
  S->SetColorFontNeg(clRed);
  EXPECT_EQ(S->Edit()->GetColorFontNeg(), clRed);
  S->SetFullAccuracy(true);
  EXPECT_TRUE(S->Edit()->GetFullAccuracy());
  // 130 by 30 gives an edit 114 wide and buttons 15 high each.
  S->SetBounds(0, 0, 130, 30);
  EXPECT_EQ(S->Edit()->GetWidth(), 114);
  EXPECT_EQ(S->Button(1)->GetHeight(), 15);
}

TEST_F(TFloatSpinEditTest, AFormRoundTripKeepsTheRangeAndSteps) {
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  // Plain keeps the default bounds, while Spin1 gets non-default settings of every kind.
  auto* Plain = new TZYMDBFloatSpinEdit(Saved.get());
  Plain->SetName("Plain");
  Plain->SetParent(Saved.get());
  auto* S = new TZYMDBFloatSpinEdit(Saved.get());
  S->SetName("Spin1");
  S->SetParent(Saved.get());
  S->SetMin(-2.5);
  S->SetMax(7.25);
  S->SetStep(0.125);
  S->SetPageStep(2.5);
  S->SetWrap(true);
  S->SetDecimalPlaces(2);
  S->SetInterval(250);
  const std::string Text = WriteComponentText(Saved.get());
  const size_t PlainAt = Text.find("object Plain");
  ASSERT_NE(PlainAt, std::string::npos) << Text;
  // The text is searched for Min and Max from Plain's object header onward, although both still
  // hold their defaults.
  EXPECT_NE(Text.find("Min = ", PlainAt), std::string::npos) << "the bounds are always stored\n" << Text;
  EXPECT_NE(Text.find("Max = ", PlainAt), std::string::npos) << Text;
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDBFloatSpinEdit*>(Copy->FindComponent("Spin1"));
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetMin(), -2.5L);
  EXPECT_EQ(R->GetMax(), 7.25L);
  EXPECT_EQ(R->GetStep(), 0.125L);
  EXPECT_EQ(R->GetPageStep(), 2.5L);
  EXPECT_TRUE(R->GetWrap());
  EXPECT_EQ(R->GetDecimalPlaces(), 2);
  EXPECT_EQ(R->Button(0)->GetRepeatInterval(), 250u);
  auto* P = dynamic_cast<TZYMDBFloatSpinEdit*>(Copy->FindComponent("Plain"));
  ASSERT_NE(P, nullptr);
  // Plain reads back the defaults 0 and 100.
  EXPECT_EQ(P->GetMin(), 0.0L);
  EXPECT_EQ(P->GetMax(), 100.0L);
}

TEST_F(TFloatSpinEditTest, BoundsDragEachOtherAndBringTheValueIn) {
  auto* S = Spin();
  // -5.5 is below Min 0, so it drags Min and the value 50 down; 10.25 then drags Max and the value
  // up, and Post stores 10.25.
  S->SetMax(-5.5);
  EXPECT_EQ(S->GetMin(), -5.5L);
  EXPECT_EQ(S->GetValue(), -5.5L);
  S->SetMin(10.25);
  EXPECT_EQ(S->GetMax(), 10.25L);
  EXPECT_EQ(S->GetValue(), 10.25L);
  DataSet->Post();
  EXPECT_EQ(Price(), 10.25);
}

}  // namespace
}  // namespace zymqix
