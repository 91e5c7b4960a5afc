// The field-bound edit core: binding, null, keys, commit on leaving,
// read-only, colours and the flat border, driven as a user drives them.
#include "db_rt/ZYMQIXDbEdit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/db_rt/DbEditFixture.h"
#include "vcl/data/SQLiteDataSet.h"
#include "vcl/core/Streaming.h"
#include "vcl/gdi/Windows.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

/// The string edit with its protected state in reach of the tests.
class TProbeEdit : public TZYMQIXDbEdit {
public:
  using TZYMQIXDbEdit::TZYMQIXDbEdit;
  // Replaces the accepted character set. An empty set is used to refuse typed characters.
  void SetAllowed(const TCharSet& Chars) { FAllowedChars = Chars; }
  // Set by the keypad decimal key when NumPadDecimal is on.
  bool NumPadDecimalPending() const { return FNumPadDecimalPending; }
  // The window's own read-only state, which follows the dataset state apart from the control's
  // ReadOnly setting.
  bool WindowReadOnly() const { return GetEditReadOnly(); }
  uint32_t WindowStyle() { return static_cast<uint32_t>(GetWindowLong(GetHandle(), GWL_STYLE)); }
};

class TDbEditCoreTest : public TDbEditFixture {
protected:
  TProbeEdit* Make(const std::string& FieldName = "Name") { return MakeEdit<TProbeEdit>(FieldName); }
  void SetFieldNull(const std::string& Name) {
    DataSet->Edit();
    Field(Name)->Clear();
    DataSet->Post();
  }
};

// ---------------------------------------------------------------- the typical edit

TEST_F(TDbEditCoreTest, TypicalEditShowsEntersEditStateCommitsOnExitAndPosts) {
  ZYMFocusColor = clYellow;  // tells the focus colour apart from the editable one
  auto* E = Make();
  E->SetOnEnter(Events.Notify("enter"));
  E->SetOnExit(Events.Notify("exit"));
  E->SetOnChange(Events.Notify("change"));

  // While the record is browsed, the window itself is read-only and uses the plain window colour.
  EXPECT_EQ(E->GetText(), "Bolt");
  EXPECT_TRUE(E->WindowReadOnly());
  EXPECT_EQ(E->GetColor(), clWindow);

  TabIn(E);
  EXPECT_TRUE(E->GetFocused());
  EXPECT_FALSE(E->GetModified());
  EXPECT_EQ(E->GetColor(), clYellow);
  // Tabbing in selects the whole text, all four characters of "Bolt", without editing the record.
  EXPECT_EQ(E->GetSelLength(), 4);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);

  // The first character asks for edit state and makes the window writable. The field is not
  // written until the control is left.
  Type(E, "N");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_FALSE(E->WindowReadOnly());
  EXPECT_EQ(E->GetText(), "N");
  Type(E, "ut");
  EXPECT_EQ(E->GetText(), "Nut");
  EXPECT_EQ(Field("Name")->GetAsString(), "Bolt");

  // Leaving commits the text to the field. The dataset stays in edit state until Post.
  TabOut(E);
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_FALSE(E->GetFocused());
  EXPECT_EQ(E->GetColor(), clWindow);
  EXPECT_NE(Focus(), E);

  DataSet->Post();
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
  // After Post the dataset is browsed again, so the window returns to read-only.
  EXPECT_TRUE(E->WindowReadOnly());
  // OnChange fires once for each character typed, so three times between enter and exit.
  EXPECT_EQ(Events.Joined(), "enter,change,change,change,exit");
}

TEST_F(TDbEditCoreTest, FocusedModifiableControlReadsEditTextOthersDisplayText) {
  auto* Price = static_cast<TNumericField*>(Field("Price"));
  Price->SetDisplayFormat("0.00 EUR");
  Price->SetEditFormat("0.00");
  auto* E = Make("Price");
  // While the control is not editable, it shows the field's display text.
  EXPECT_EQ(E->GetText(), "2.50 EUR");
  TabIn(E);
  // Gaining focus alone does not re-read the field, so the display text remains.
  EXPECT_EQ(E->GetText(), "2.50 EUR") << "gaining the focus does not re-read the field";
  // Edit state re-reads the field, and the focused, modifiable control then takes the edit text.
  DataSet->Edit();
  EXPECT_EQ(E->GetText(), "2.50");
  // A read-only control is not modifiable, so after Cancel it shows the display text again.
  E->SetReadOnly(true);
  DataSet->Cancel();
  EXPECT_EQ(E->GetText(), "2.50 EUR");
}

TEST_F(TDbEditCoreTest, ScrollingShowsEachRecord) {
  DataSet->AppendRecord({std::string("Nut"), std::string("N1")});
  DataSet->First();
  auto* E = Make();
  EXPECT_EQ(E->GetText(), "Bolt");
  DataSet->Next();
  EXPECT_EQ(E->GetText(), "Nut");
  // Closing the dataset empties the text.
  DataSet->Close();
  EXPECT_EQ(E->GetText(), "");
}

// ---------------------------------------------------------------- null

TEST_F(TDbEditCoreTest, CtrlNByFieldAndSetting) {
  struct TCase {
    const char* Name;
    const char* FieldName;
    std::function<void(TDbEditCoreTest&, TProbeEdit*)> Prepare;
    bool ExpectNull;
    bool ExpectFieldNull;
    bool ExpectModified;
    TDataSetState ExpectState;
    int ExpectOnNull;
    const char* ExpectText;
    char ExpectKeyAfter = '\0';  ///< what OnKeyPress sees: 0 when the key was swallowed
  };
  const TCase Cases[] = {
      {"nullable field", "Name", nullptr, true, true, true, dsEdit, 1, "(null)"},
      {"required field", "Code", nullptr, false, false, false, dsBrowse, 1, "B1"},
      {"field already null, flag cleared", "Day",
       [](TDbEditCoreTest&, TProbeEdit* E) {
         E->SetNull(false);
         E->SetModified(false);
       },
       true, true, true, dsBrowse, 1, "(null)"},
      {"typed text, then null", "Name", [](TDbEditCoreTest&, TProbeEdit* E) { vcl::SimulateType(E, "x"); }, true, true,
       true, dsEdit, 1, "(null)"},
      {"keyboard null off", "Name", [](TDbEditCoreTest&, TProbeEdit* E) { E->SetAllowKbdNull(false); }, false,
       false, false, dsBrowse, 0, "Bolt", '\x0E'},
      // A read-only control clears nothing, even with the record already being edited.
      {"read-only control", "Name",
       [this](TDbEditCoreTest&, TProbeEdit* E) {
         E->SetReadOnly(true);
         DataSet->Edit();
       },
       false, false, false, dsEdit, 1, "Bolt"},
      // ... but a null field is shown as null all the same (nothing is written).
      {"read-only control, field already null", "Day",
       [](TDbEditCoreTest&, TProbeEdit* E) {
         E->SetNull(false);
         E->SetReadOnly(true);
         E->SetModified(false);
       },
       true, true, false, dsBrowse, 1, "(null)"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Cancels the edit state a previous case may have left behind.
    if (DataSet->GetState() != dsBrowse) DataSet->Cancel();
    auto* E = Make(C.FieldName);
    Events.Clear();
    E->SetOnNull(Events.Notify("null"));
    char KeySeen = 'x';
    // Records the key as OnKeyPress sees it. 'x' stays unless the handler runs, and 0 means the
    // control swallowed the key.
    E->SetOnKeyPress([&KeySeen](TObject*, char& Key) { KeySeen = Key; });
    TabIn(E);
    // Prepare runs after tabbing in, so the case's settings apply to a focused control.
    if (C.Prepare) C.Prepare(*this, E);
    CtrlKey(E, 'N');
    EXPECT_EQ(KeySeen, C.ExpectKeyAfter);
    EXPECT_EQ(E->GetIsNull(), C.ExpectNull);
    EXPECT_EQ(Field(C.FieldName)->IsNull(), C.ExpectFieldNull);
    EXPECT_EQ(E->GetModified(), C.ExpectModified);
    EXPECT_EQ(DataSet->GetState(), C.ExpectState);
    EXPECT_EQ(Events.Count("null"), C.ExpectOnNull);
    EXPECT_EQ(E->GetText(), C.ExpectText);
    Before->SetFocus();
    delete E;
  }
}

TEST_F(TDbEditCoreTest, NullShowsNullTextOrBlank) {
  // Nulls the field and posts it, so the control is built on a null field.
  SetFieldNull("Name");
  auto* E = Make();
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  E->SetNullStr("<none>");
  // A new null text is shown at once.
  EXPECT_EQ(E->GetText(), "<none>");
  E->SetBlankWhenNull(true);
  EXPECT_EQ(E->GetText(), "");
  E->SetBlankWhenNull(false);
  // Turning the blank off brings the null text back.
  EXPECT_EQ(E->GetText(), "<none>");
}

TEST_F(TDbEditCoreTest, NullTextTakesTheGlobalAtCreation) {
  ZYMNullStr = "n/a";
  SetFieldNull("Name");
  auto* E = Make();
  // The global is restored at once. The control keeps the text it copied when it was made.
  ZYMNullStr = "(null)";
  EXPECT_EQ(E->GetNullStr(), "n/a");
  EXPECT_EQ(E->GetText(), "n/a");
}

TEST_F(TDbEditCoreTest, TypingIntoNullControlReplacesTheNullText) {
  SetFieldNull("Name");
  auto* E = Make();
  TabIn(E);
  // The first accepted character replaces the selected null text and leaves null.
  Type(E, "x");
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "x");
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  TabOut(E);
  EXPECT_EQ(Field("Name")->GetAsString(), "x");
}

TEST_F(TDbEditCoreTest, RefusedCharacterLeavesControlNull) {
  SetFieldNull("Name");
  auto* E = Make();
  E->SetAllowed(TCharSet::Range('0', '9'));
  TabIn(E);
  // A character outside the accepted set beeps. The control stays null, and the dataset stays
  // browsed.
  Type(E, "a");
  EXPECT_EQ(Host().BeepCount(), 1);
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // An accepted character replaces the null text as usual.
  Type(E, "7");
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "7");
}

TEST_F(TDbEditCoreTest, PasteClearsNullWithoutRedisplay) {
  SetFieldNull("Name");
  auto* E = Make();
  TabIn(E);
  Host().SetClipboardText("Washer");
  // Pasting clears null and marks the control modified. The pasted text replaces the selected null
  // text instead of being added to it.
  CtrlKey(E, 'V');
  EXPECT_FALSE(E->GetIsNull());
  EXPECT_TRUE(E->GetModified());
  EXPECT_EQ(E->GetText(), "Washer") << "the selected null text was replaced";
  TabOut(E);
  EXPECT_EQ(Field("Name")->GetAsString(), "Washer");
}

// A control that shows null after the user took back what they typed must
// not write that text (or the null text) to the field.
TEST_F(TDbEditCoreTest, NullShownOnExitIsWrittenAsNull) {
  SetFieldNull("Name");
  auto* E = Make();
  TabIn(E);
  Type(E, "abc");
  // Ctrl+N after typing shows null. On leaving, null is written, not "abc" and not the null text.
  CtrlKey(E, 'N');
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  TabOut(E);
  EXPECT_TRUE(Field("Name")->IsNull());
  DataSet->Post();
  EXPECT_TRUE(Field("Name")->IsNull());
}

TEST_F(TDbEditCoreTest, NullShownOnExitClearsAFieldThatStillHoldsAValue) {
  auto* E = Make();
  TabIn(E);
  Type(E, "abc");
  // Clearing fails (the dataset refuses for a moment): the control shows null all the same.
  Field("Name")->SetOnValidate([](TField* F) {
    if (F->IsNull()) throw EDatabaseError("not now");
  });
  CtrlKey(E, 'N');
  EXPECT_TRUE(E->GetIsNull());
  // The control shows null, but the field still holds Bolt.
  EXPECT_EQ(Field("Name")->GetAsString(), "Bolt");
  // Once the validator is removed, the commit on leaving can clear the field.
  Field("Name")->SetOnValidate(nullptr);
  TabOut(E);
  EXPECT_TRUE(Field("Name")->IsNull());
}

TEST_F(TDbEditCoreTest, CtrlNOnABrowsedRecordShowsNullEvenWhenClearingFails) {
  auto* E = Make();
  Field("Name")->SetOnValidate([](TField* F) {
    if (F->IsNull()) throw EDatabaseError("not now");
  });
  TabIn(E);  // nothing typed: entering edit state re-reads the record
  CtrlKey(E, 'N');
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  // The control is marked modified, so the commit on leaving writes the null.
  EXPECT_TRUE(E->GetModified());
  EXPECT_EQ(Field("Name")->GetAsString(), "Bolt");
  Field("Name")->SetOnValidate(nullptr);
  TabOut(E);
  EXPECT_TRUE(Field("Name")->IsNull()) << "the commit on leaving clears it";
}

TEST_F(TDbEditCoreTest, SetNullOnUnboundControlChangesOnlyTheShownState) {
  auto* E = Make("");
  // Without a field, the state shown changes but nothing is written.
  E->SetNull(true);
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(E->GetText(), "(null)");
  TabIn(E);
  Events.Clear();
  E->SetOnNull(Events.Notify("null"));
  E->SetNull(false);
  Type(E, "q");
  // Ctrl+N on an unbound control still fires OnNull once.
  CtrlKey(E, 'N');
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(Events.Count("null"), 1);
  // Leaving an unbound control commits nothing and does not throw.
  EXPECT_NO_THROW(TabOut(E));
}

// ---------------------------------------------------------------- accepted characters

TEST_F(TDbEditCoreTest, EmptyAcceptedSetRefusesEveryKeyButEnterEscapeAndCtrlN) {
  ZYMEnterAsTab = true;
  ZYMESCAsUndo = true;
  auto* E = Make();
  E->SetAllowed(TCharSet{});
  TabIn(E);
  // End is a key-down with no character, so it does not beep.
  Key(E, VK_END);
  Type(E, "a");
  Key(E, VK_BACK);
  // 'a' and Backspace each beep, which makes two beeps. The text and the browse state are
  // unchanged.
  EXPECT_EQ(Host().BeepCount(), 2);
  EXPECT_EQ(E->GetText(), "Bolt");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);

  // Escape, Ctrl+N and Enter pass an empty set, and none of them adds a beep.
  Key(E, VK_ESCAPE);
  EXPECT_EQ(Host().BeepCount(), 2);
  CtrlKey(E, 'N');
  EXPECT_TRUE(E->GetIsNull());
  EXPECT_EQ(Host().BeepCount(), 2);
  Key(E, VK_RETURN);
  // With EnterAsTab, Enter moves focus to the previous control, the only other one on the form.
  EXPECT_EQ(Focus(), Before);
  EXPECT_EQ(Host().BeepCount(), 2);
}

TEST_F(TDbEditCoreTest, ControlCharactersPassASetWithoutThem) {
  auto* E = Make();
  E->SetAllowed(TCharSet::Range('a', 'z'));
  TabIn(E);
  Key(E, VK_END);
  // Backspace is a control character, so it passes a letters-only set.
  Key(E, VK_BACK);
  EXPECT_EQ(E->GetText(), "Bol");
  // 'T' is outside 'a'..'z', so it is refused with the one beep counted below.
  Type(E, "T");
  EXPECT_EQ(E->GetText(), "Bol");
  Type(E, "t");
  EXPECT_EQ(E->GetText(), "Bolt");
  EXPECT_EQ(Host().BeepCount(), 1);
}

// ---------------------------------------------------------------- keyboard conventions

TEST_F(TDbEditCoreTest, EscapeUndoesTheLastEditWhenEscapeAsUndo) {
  ZYMESCAsUndo = true;
  auto* E = Make();
  TabIn(E);
  Type(E, "abc");
  Key(E, VK_HOME);
  Type(E, "X");
  EXPECT_EQ(E->GetText(), "Xabc");
  // With ESCAsUndo, Escape runs the window's undo. Only the insertion of "X" is taken back, and
  // the record stays in edit state.
  Key(E, VK_ESCAPE);
  EXPECT_EQ(E->GetText(), "abc") << "the window's undo, not a re-read of the field";
  EXPECT_EQ(DataSet->GetState(), dsEdit);
}

TEST_F(TDbEditCoreTest, EscapeAsUndoOnAnUntouchedControlLeavesTheRecordBrowsed) {
  ZYMESCAsUndo = true;
  auto* E = Make();
  TabIn(E);
  // Escape on an untouched control changes nothing, marks nothing modified and asks for no edit
  // state.
  Key(E, VK_ESCAPE);
  EXPECT_EQ(E->GetText(), "Bolt");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_FALSE(E->GetModified());
}

TEST_F(TDbEditCoreTest, EscapeRereadsTheFieldOtherwise) {
  auto* E = Make();
  E->SetOnKeyPress([this](TObject*, char& Key) { Events.Add(std::string("key:") + std::to_string(int(Key))); });
  TabIn(E);
  Type(E, "abc");
  Events.Clear();
  // Without ESCAsUndo, Escape re-reads the field and selects it. The Escape character (27) still
  // reaches OnKeyPress.
  Key(E, VK_ESCAPE);
  EXPECT_EQ(E->GetText(), "Bolt");
  EXPECT_EQ(E->GetSelStart(), 0);
  EXPECT_EQ(E->GetSelLength(), 4);
  EXPECT_EQ(Events.Joined(), "key:27");
  // The text is back to the field's value, so leaving writes "Bolt" again.
  TabOut(E);
  EXPECT_EQ(Field("Name")->GetAsString(), "Bolt");
}

TEST_F(TDbEditCoreTest, EnterAsTabMovesToTheNextControl) {
  auto* E = Make();
  auto* After = new TEdit(Form.get());
  After->SetParent(Form.get());
  TabIn(E);
  // Without the setting, Enter neither moves focus nor changes the text.
  Key(E, VK_RETURN);
  EXPECT_EQ(Focus(), E) << "Enter stays in the control by default";
  EXPECT_EQ(E->GetText(), "Bolt");
  ZYMEnterAsTab = true;
  Type(E, "Nut");
  // With the setting, Enter commits the typed text and moves focus to the next control.
  Key(E, VK_RETURN);
  EXPECT_EQ(Focus(), After);
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
}

TEST_F(TDbEditCoreTest, ArrowsAsTabMoveBetweenControls) {
  auto* E = Make();
  auto* After = new TEdit(Form.get());
  After->SetParent(Form.get());
  TabIn(E);
  Key(E, VK_END);
  // Without ArrowsAsTab, Up moves the caret inside the text instead of changing focus.
  Key(E, VK_UP);
  EXPECT_EQ(Focus(), E) << "without the setting Up moves the caret";
  EXPECT_EQ(E->GetSelStart(), 3);

  ZYMArrowsAsTab = true;
  // With the setting, Down moves focus to the next control and Up moves it to the previous one.
  Key(E, VK_DOWN);
  EXPECT_EQ(Focus(), After);
  TabIn(E);
  Key(E, VK_UP);
  EXPECT_EQ(Focus(), Before);
  TabIn(E);
  // With Shift held, Down is treated as an ordinary key.
  Key(E, VK_DOWN, {ssShift});
  EXPECT_EQ(Focus(), E) << "a modifier takes the key out of the convention";
}

TEST_F(TDbEditCoreTest, FocusKeysOutsideAFormDoNothing) {
  ZYMEnterAsTab = true;
  ZYMArrowsAsTab = true;
  // A control with no owner and no form has nowhere to send focus. The focus keys must then leave
  // it unchanged without throwing.
  TProbeEdit Loose(nullptr);
  Loose.SetText("abc");
  EXPECT_NO_THROW(SimulateKeyPress(&Loose, '\r'));
  EXPECT_NO_THROW(SimulateKeyDown(&Loose, VK_DOWN));
  EXPECT_NO_THROW(SimulateKeyDown(&Loose, VK_UP));
  EXPECT_EQ(Loose.GetText(), "abc");
}

TEST_F(TDbEditCoreTest, KeypadDecimalIsMarkedForTheNumericEdits) {
  auto* E = Make();
  TabIn(E);
  // Without NumPadDecimal, the keypad decimal key is not marked.
  Key(E, VK_DECIMAL);
  EXPECT_FALSE(E->NumPadDecimalPending());
  E->SetNumPadDecimal(true);
  // With Ctrl held, the key is not marked either. Only the plain keypad decimal sets the flag.
  Key(E, VK_DECIMAL, {ssCtrl});
  EXPECT_FALSE(E->NumPadDecimalPending());
  Key(E, VK_DECIMAL);
  EXPECT_TRUE(E->NumPadDecimalPending());
}

// ---------------------------------------------------------------- read-only

TEST_F(TDbEditCoreTest, ReadOnlyControlSwallowsEditingKeysAndClipboardMessages) {
  auto* E = Make();
  E->SetReadOnly(true);
  TabIn(E);
  Host().SetClipboardText("clip");
  // Delete, Shift+Insert, Ctrl+V, Ctrl+X, typing and Backspace are all swallowed. The text, the
  // clipboard and the browse state stay unchanged.
  Key(E, VK_DELETE);
  Key(E, VK_INSERT, {ssShift});
  CtrlKey(E, 'V');
  CtrlKey(E, 'X');
  Type(E, "z");
  Key(E, VK_BACK);
  EXPECT_EQ(E->GetText(), "Bolt");
  EXPECT_EQ(Host().GetClipboardText(), "clip");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  // Copying reads the text without changing anything, so Ctrl+C still works.
  CtrlKey(E, 'C');
  EXPECT_EQ(Host().GetClipboardText(), "Bolt") << "copying still works";
}

TEST_F(TDbEditCoreTest, DeleteAndShiftInsertAskForEditStateOnAWritableControl) {
  auto* E = Make();
  TabIn(E);
  // On a writable control, Delete first asks for edit state and then clears the text selected when
  // tabbing in.
  Key(E, VK_DELETE);
  EXPECT_EQ(DataSet->GetState(), dsEdit);
  EXPECT_EQ(E->GetText(), "");
  DataSet->Cancel();
  Host().SetClipboardText("clip");
  E->SelectAll();
  // Shift+Insert pastes, after asking for edit state in the same way.
  Key(E, VK_INSERT, {ssShift});
  EXPECT_EQ(E->GetText(), "clip");
  TabOut(E);
  EXPECT_EQ(Field("Name")->GetAsString(), "clip");
}

TEST_F(TDbEditCoreTest, ReadOnlyIsKeptInTheLinkAndFollowsTheTabStopSetting) {
  auto* E = Make();
  // ReadOnly is kept in the data link, and GetReadOnly reads it from there.
  E->SetReadOnly(true);
  EXPECT_TRUE(E->GetReadOnly());
  EXPECT_TRUE(E->GetTabStop()) << "without the setting the tab stop stays";
  E->SetReadOnly(false);

  ZYMNoTabStopOnReadOnly = true;
  // With ZYMNoTabStopOnReadOnly, turning read-only on clears the tab stop, and turning it off
  // restores it.
  E->SetReadOnly(true);
  EXPECT_FALSE(E->GetTabStop());
  E->SetTabStop(true);
  // Writing the current ReadOnly value changes nothing, so the tab stop set by hand stays.
  E->SetReadOnly(true);
  EXPECT_TRUE(E->GetTabStop()) << "writing the current value does nothing";
  E->SetTabStop(false);
  E->SetReadOnly(false);
  EXPECT_TRUE(E->GetTabStop());
}

TEST_F(TDbEditCoreTest, ReadOnlyThroughThePlainEditIsTheControlsOwn) {
  auto* E = Make();
  TCustomEdit* Plain = E;
  // Browsing, the window itself stays read-only until edit state; the control is not.
  EXPECT_FALSE(Plain->GetReadOnly());
  // Setting it through TCustomEdit lands in the link as well.
  Plain->SetReadOnly(true);
  EXPECT_TRUE(E->GetReadOnly()) << "kept in the link";
  DataSet->Edit();
  TabIn(E);
  // Even in edit state, the read-only control's window takes no keys.
  Type(E, "x");
  EXPECT_EQ(E->GetText(), "Bolt") << "the window took no key";
}

TEST_F(TDbEditCoreTest, ReadOnlyControlTypesNothingAndCommitsNothing) {
  auto* E = Make();
  E->SetReadOnly(true);
  DataSet->Edit();
  TabIn(E);
  Type(E, "zz");
  TabOut(E);
  EXPECT_EQ(Field("Name")->GetAsString(), "Bolt");
  // A read-only control is painted in ColorRO.
  EXPECT_EQ(E->GetColor(), E->GetColorRO());
}

// ---------------------------------------------------------------- commit on exit

TEST_F(TDbEditCoreTest, SecondCommitFailureKeepsTheFocusAndPropagates) {
  int Calls = 0;
  // The validator refuses every write and counts the attempts.
  Field("Name")->SetOnValidate([&Calls](TField*) {
    ++Calls;
    throw EDatabaseError("Name refused");
  });
  auto* E = Make();
  E->SetOnExit(Events.Notify("exit"));
  TabIn(E);
  Type(E, "Nut");
  try {
    TabOut(E);
    FAIL() << "leaving should raise";
  } catch (const EDatabaseError& X) {
    EXPECT_EQ(X.Message(), "Name refused");
  }
  // Leaving tries the commit twice. After the second failure the exception propagates.
  EXPECT_EQ(Calls, 2);
  EXPECT_EQ(Focus(), E);
  EXPECT_TRUE(E->GetFocused());
  // Focus goes back to the control with its three typed characters selected, and OnExit does not
  // fire.
  EXPECT_EQ(E->GetSelLength(), 3);
  EXPECT_EQ(Events.Count("exit"), 0);
  EXPECT_EQ(Field("Name")->GetAsString(), "Bolt");
}

TEST_F(TDbEditCoreTest, CommitSucceedsOnTheRetry) {
  int Calls = 0;
  Field("Name")->SetOnValidate([&Calls](TField*) {
    // Only the first attempt fails, so the retry on leaving succeeds and the exit completes.
    if (++Calls == 1) throw EDatabaseError("busy");
  });
  auto* E = Make();
  E->SetOnExit(Events.Notify("exit"));
  TabIn(E);
  Type(E, "Nut");
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(Calls, 2);
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
  EXPECT_EQ(Events.Count("exit"), 1);
  EXPECT_NE(Focus(), E);
}

TEST_F(TDbEditCoreTest, CommitRetryKeepsATextTheProgramWroteWhileBrowsing) {
  auto* E = Make();
  TabIn(E);
  // Setting the text from code does not ask for edit state. The commit's retry must keep this text
  // instead of re-reading the field.
  E->SetText("Nut");  // no edit state asked for: the first commit fails
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
  EXPECT_NO_THROW(TabOut(E));
  EXPECT_EQ(E->GetText(), "Nut");
  DataSet->Post();
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
}

TEST_F(TDbEditCoreTest, UnmodifiedControlWritesNothingOnExit) {
  int Calls = 0;
  // The validator would count any write, and leaving an untouched control makes none.
  Field("Name")->SetOnValidate([&Calls](TField*) { ++Calls; });
  auto* E = Make();
  TabIn(E);
  TabOut(E);
  EXPECT_EQ(Calls, 0);
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TDbEditCoreTest, PostWritesThePendingTextOfTheFocusedControl) {
  auto* E = Make();
  TabIn(E);
  Type(E, "Nut");
  // Post writes the pending text of the focused control before the control is left, and the shown
  // text stays.
  DataSet->Post();
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
  EXPECT_EQ(E->GetText(), "Nut");
}

// ---------------------------------------------------------------- binding

TEST_F(TDbEditCoreTest, MaxLengthOfTheFieldSizeIsCleared) {
  auto* E = MakeEdit<TProbeEdit>("");
  // A limit equal to the field size is cleared to 0 in each of these cases: the link becoming
  // active, the link becoming inactive, a new field name, and Loaded.
  E->SetMaxLength(20);
  E->SetDataField("Name");
  E->SetDataSource(Source);
  EXPECT_EQ(E->GetMaxLength(), 0) << "cleared when the link became active";

  E->SetMaxLength(20);
  DataSet->Close();
  EXPECT_EQ(E->GetMaxLength(), 0) << "cleared when the link became inactive";

  DataSet->Open();
  E->SetMaxLength(20);
  E->SetDataField("Code");
  EXPECT_EQ(E->GetMaxLength(), 0) << "cleared on a change of field name";

  E->SetMaxLength(10);
  E->Loaded();
  EXPECT_EQ(E->GetMaxLength(), 0) << "cleared after loading (Code is 10 long)";

  // A limit that differs from the field's size survives reopening the dataset.
  E->SetMaxLength(15);
  E->Loaded();
  DataSet->Close();
  DataSet->Open();
  EXPECT_EQ(E->GetMaxLength(), 15) << "another length stays";

  // Qty is not a string field, so its limit is never cleared.
  E->SetDataField("Qty");
  E->SetMaxLength(4);
  DataSet->Close();
  DataSet->Open();
  EXPECT_EQ(E->GetMaxLength(), 4) << "only string fields";
}

TEST_F(TDbEditCoreTest, RemovingTheDataSourceUnbinds) {
  auto* E = Make();
  ASSERT_EQ(E->GetDataSource(), Source);
  // Deleting the data source notifies the control, which unbinds both the source and the field.
  delete Source;
  Source = nullptr;
  EXPECT_EQ(E->GetDataSource(), nullptr);
  EXPECT_EQ(E->GetField(), nullptr);
}

TEST_F(TDbEditCoreTest, FieldAndDataLinkMessage) {
  auto* E = Make();
  EXPECT_EQ(E->GetField(), Field("Name"));
  // The CM_GETDATALINK message returns the control's data link, which is tied to the bound field
  // and to this control.
  auto* Link = reinterpret_cast<TFieldDataLink*>(E->Perform(CM_GETDATALINK, 0, 0));
  ASSERT_NE(Link, nullptr);
  EXPECT_EQ(Link->GetField(), Field("Name"));
  EXPECT_EQ(Link->GetControl(), E);
}

TEST_F(TDbEditCoreTest, DesignTimeControlWithoutFieldShowsItsName) {
  auto* E = Make("");
  E->SetDesigning(true);
  // While designing, a control without a field shows its name, which the fixture gives as "Edit1".
  E->Loaded();
  EXPECT_EQ(E->GetText(), "Edit1");
  E->SetDesigning(false);
  E->SetDataField("Name");
  E->SetDataSource(Source);
  // At run time, removing the source leaves the control empty.
  E->SetDataSource(nullptr);
  EXPECT_EQ(E->GetText(), "") << "at run time a control without a field is empty";
}

TEST_F(TDbEditCoreTest, UnhandledActionsGoToTheDataLink) {
  struct TSourceAction : TBasicAction {
    using TBasicAction::TBasicAction;
    // Handles only targets that are data sources. A call can succeed only if the control forwards
    // the action to its link.
    bool HandlesTarget(TObject* Target) override { return dynamic_cast<TDataSource*>(Target) != nullptr; }
    void ExecuteTarget(TObject* Target) override { Executed = Target; }
    void UpdateTarget(TObject* Target) override { Updated = Target; }
    TObject* Executed = nullptr;
    TObject* Updated = nullptr;
  };
  auto* E = Make();
  TSourceAction Action(nullptr);
  // The control handles neither action itself. The data link passes them to the data source, which
  // is recorded as the target.
  EXPECT_TRUE(E->ExecuteAction(&Action));
  EXPECT_TRUE(E->UpdateAction(&Action));
  EXPECT_EQ(Action.Executed, Source);
  EXPECT_EQ(Action.Updated, Source);
  TBasicAction Plain(nullptr);
  // A plain action accepts no target, so ExecuteAction reports it unhandled.
  EXPECT_FALSE(E->ExecuteAction(&Plain));
}

TEST_F(TDbEditCoreTest, RightToLeftOnlyInAMiddleEastLocale) {
  auto* E = Make();
  E->SetBiDiMode(bdRightToLeft);
  // Right-to-left alignment applies only when BiDiMode asks for it and the locale is Middle
  // Eastern.
  EXPECT_FALSE(E->UseRightToLeftAlignment());
  SysLocale.MiddleEast = true;
  EXPECT_TRUE(E->UseRightToLeftAlignment());
  E->SetBiDiMode(bdLeftToRight);
  EXPECT_FALSE(E->UseRightToLeftAlignment());
}

TEST_F(TDbEditCoreTest, FarEastLocaleMakesTheWindowWritableOnEnter) {
  auto* E = Make();
  SysLocale.FarEast = true;
  // In a Far East locale, entering makes the window writable. The record stays browsed.
  TabIn(E);
  EXPECT_FALSE(E->WindowReadOnly());
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TDbEditCoreTest, VersionIsFixed) {
  auto* E = Make();
  EXPECT_EQ(E->GetVersion(), "2.0.0");
  // Version cannot be written: setting it through the property system leaves the fixed value.
  SetStrProp(E, "Version", "9.9");
  EXPECT_EQ(GetStrProp(E, "Version"), "2.0.0");
}

// ---------------------------------------------------------------- window style

TEST_F(TDbEditCoreTest, WindowIsMultiLineWithAlignmentAndReadOnlyStyles) {
  auto* E = Make();
  // The window is always multi-line. While the record is browsed it is read-only, with no
  // alignment flag.
  EXPECT_EQ(E->WindowStyle() & (ES_MULTILINE | ES_RIGHT | ES_CENTER | ES_READONLY), ES_MULTILINE | ES_READONLY)
      << "browsing: the window is read-only";
  E->SetAlignment(taRightJustify);
  // Changing the alignment recreates the window once. Writing the same value again does not
  // recreate it.
  EXPECT_EQ(E->GetRecreateCount(), 1);
  EXPECT_EQ(E->WindowStyle() & (ES_RIGHT | ES_CENTER), ES_RIGHT);
  E->SetAlignment(taRightJustify);
  EXPECT_EQ(E->GetRecreateCount(), 1);
  E->SetAlignment(taCenter);
  EXPECT_EQ(E->WindowStyle() & (ES_RIGHT | ES_CENTER), ES_CENTER);
  TabIn(E);
  Type(E, "x");
  // Typing puts the dataset into edit state, which drops the read-only style.
  EXPECT_EQ(E->WindowStyle() & ES_READONLY, 0u);
  E->SetReadOnly(true);
  E->SetAlignment(taLeftJustify);
  // Turning ReadOnly on restores the read-only style, and it stays after the window is recreated.
  EXPECT_EQ(E->WindowStyle() & (ES_MULTILINE | ES_RIGHT | ES_CENTER | ES_READONLY), ES_MULTILINE | ES_READONLY);
}

// ---------------------------------------------------------------- colours and flat border

class TDbEditColourTest : public TDbEditCoreTest {
protected:
  // Six distinct colours, so every pixel compared tells which one was drawn.
  static constexpr TColor RO = 0x0000C0, RW = 0x00C000, Focus = 0xC00000, Disabled = 0x808000,
                          BorderFocus = 0x000040, BorderUnfocus = 0x004000;

  TProbeEdit* MakeColoured() {
    auto* E = Make();
    E->SetColorRO(RO);
    E->SetColorRW(RW);
    E->SetColorFocus(Focus);
    E->SetColorDisabled(Disabled);
    E->SetColorBorderFocus(BorderFocus);
    E->SetColorBorderUnfocus(BorderUnfocus);
    return E;
  }
  // Reads through the window DC, which covers the non-client area, so (0,0) is the outer border.
  // Releasing the DC keeps the live-DC count checked after the loop unchanged.
  static COLORREF Pixel(TWinControl* C, int X, int Y) {
    HWND W = C->GetHandle();
    HDC DC = GetWindowDC(W);
    COLORREF P = GetPixel(DC, X, Y);
    ReleaseDC(W, DC);
    return P;
  }
  // Resolves system colours to RGB so that they can be compared with GetPixel.
  static COLORREF RGBOf(TColor C) { return static_cast<COLORREF>(ColorToRGB(C)); }
};

TEST_F(TDbEditColourTest, StateColoursPlainAndFlat) {
  enum class TState { Disabled, ReadOnly, Focused, Editable };
  struct TLook {
    TColor Color, Border, Inner;
  };
  struct TCase {
    const char* Name;
    TState State;
    TColor NotFlat;
    bool HasPlainLook;
    TLook Plain, Hot;
  };
  const TCase Cases[] = {
      {"disabled", TState::Disabled, Disabled, true, {Disabled, BorderUnfocus, Disabled}, {Focus, BorderFocus, Disabled}},
      {"read-only", TState::ReadOnly, RO, true, {RO, BorderUnfocus, RO}, {RO, BorderFocus, RO}},
      {"focused", TState::Focused, Focus, false, {}, {Focus, BorderFocus, Focus}},
      {"editable", TState::Editable, RW, true, {RW, BorderUnfocus, RW}, {Focus, BorderFocus, Focus}},
  };
  const TGdiCounters Start = GdiCounters();
  for (const TCase& C : Cases) {
    for (int Width : {1, 2}) {
      SCOPED_TRACE(std::string(C.Name) + ", border " + std::to_string(Width));
      auto* E = MakeColoured();
      E->SetFlatBorder(Width);
      switch (C.State) {
        case TState::Disabled: E->SetEnabled(false); break;
        case TState::ReadOnly: E->SetReadOnly(true); break;
        case TState::Focused: TabIn(E); break;
        case TState::Editable: break;
      }
      Paint();
      // Before Flat is set, the background colour alone shows the state.
      EXPECT_EQ(E->GetColor(), C.NotFlat);

      E->SetFlat(true);
      Paint();
      // The inner frame of a two-pixel border lies in the client area, which
      // the next client paint covers with Color.
      auto Check = [&](const TLook& L, bool AfterClientPaint = false) {
        EXPECT_EQ(E->GetColor(), L.Color);
        // The border is drawn from the corner inward, one pixel per unit of width. The pixel at
        // (Width, Width) is the first inside it.
        for (int I = 0; I < Width; ++I) EXPECT_EQ(Pixel(E, I, I), RGBOf(L.Border)) << "border pixel " << I;
        const TColor Inner = AfterClientPaint && Width == 2 ? L.Color : L.Inner;
        EXPECT_EQ(Pixel(E, Width, Width), RGBOf(Inner)) << "inner frame";
        EXPECT_EQ(Pixel(E, E->GetWidth() - 1, E->GetHeight() - 1), RGBOf(L.Border)) << "far corner";
      };
      if (C.HasPlainLook) {
        SCOPED_TRACE("plain look");
        Check(C.Plain, true);
        // Moving the mouse over the control switches a flat control to its hot look.
        SimulateMouseEnter(E);
      }
      {
        SCOPED_TRACE("hot look");
        Check(C.Hot);
        // A non-client repaint requested directly must draw the same hot border.
        E->Perform(WM_NCPAINT, 1, 0);
        Check(C.Hot);
        Paint();  // a later repaint draws the same border over the edge
        Check(C.Hot, true);
      }
      Before->SetFocus();
      delete E;
    }
  }
  // After every case, the live DC and brush counts are back at their starting values, and no GDI
  // call failed.
  EXPECT_EQ(GdiCounters().LiveDCs(), Start.LiveDCs());
  EXPECT_EQ(GdiCounters().LiveBrushes(), Start.LiveBrushes());
  EXPECT_EQ(GdiCounters().FailedCalls, Start.FailedCalls);
}

TEST_F(TDbEditColourTest, MouseOverAFlatEditLightsItUp) {
  auto* E = MakeColoured();
  E->SetOnMouseEnter(Events.Notify("mouse-enter"));
  E->SetOnMouseExit(Events.Notify("mouse-exit"));
  E->SetFlat(true);
  Paint();
  // The mouse entering a flat edit lights it with the focus colour and border. Leaving restores
  // the editable colour and the unfocused border.
  SimulateMouseEnter(E);
  EXPECT_EQ(E->GetColor(), Focus);
  EXPECT_EQ(Pixel(E, 0, 0), RGBOf(BorderFocus));
  SimulateMouseLeave(E);
  EXPECT_EQ(E->GetColor(), RW);
  EXPECT_EQ(Pixel(E, 0, 0), RGBOf(BorderUnfocus));
  EXPECT_EQ(Events.Joined(), "mouse-enter,mouse-exit");
}

TEST_F(TDbEditColourTest, MouseEventsFireWithoutFlatToo) {
  auto* E = MakeColoured();
  E->SetOnMouseEnter(Events.Notify("mouse-enter"));
  E->SetOnMouseExit(Events.Notify("mouse-exit"));
  SimulateMouseEnter(E);
  // Without Flat, the mouse events still fire, but the colour stays the editable one.
  EXPECT_EQ(E->GetColor(), RW);
  SimulateMouseLeave(E);
  EXPECT_EQ(Events.Joined(), "mouse-enter,mouse-exit");
}

TEST_F(TDbEditColourTest, DesignTimeFlatBorderAlwaysShowsThePlainLook) {
  auto* E = MakeColoured();
  E->SetFlat(true);
  E->SetDesigning(true);
  Paint();
  // While designing, a flat control ignores the mouse and keeps the plain look.
  SimulateMouseEnter(E);
  EXPECT_EQ(E->GetColor(), RW);
  EXPECT_EQ(Pixel(E, 0, 0), RGBOf(BorderUnfocus));
}

TEST_F(TDbEditColourTest, TurningFlatOffRecreatesTheWindowWithItsEdge) {
  auto* E = MakeColoured();
  Paint();
  const COLORREF Edge = Pixel(E, 0, 0);
  EXPECT_NE(Edge, RGBOf(BorderUnfocus));
  E->SetFlat(true);
  // Setting Flat draws the flat border at once, without waiting for a paint.
  EXPECT_EQ(Pixel(E, 0, 0), RGBOf(BorderUnfocus)) << "drawn at once";
  const int Recreated = E->GetRecreateCount();
  // Turning Flat off recreates the window, which brings back the system edge read before.
  E->SetFlat(false);
  EXPECT_EQ(E->GetRecreateCount(), Recreated + 1);
  Paint();
  EXPECT_EQ(Pixel(E, 0, 0), Edge);
  EXPECT_EQ(E->GetColor(), RW);
}

TEST_F(TDbEditColourTest, FlatBorderIsClampedToOneOrTwo) {
  // Values below 1 read as 1 and values above 2 read as 2.
  const std::pair<int, int> Cases[] = {{-3, 1}, {0, 1}, {1, 1}, {2, 2}, {3, 2}, {5, 2}};
  auto* E = Make();
  for (auto [Written, Read] : Cases) {
    E->SetFlatBorder(Written);
    EXPECT_EQ(E->GetFlatBorder(), Read) << "written " << Written;
  }
}

TEST_F(TDbEditColourTest, FlatBorderWidthChangeRedrawsAtOnce) {
  auto* E = MakeColoured();
  E->SetFlat(true);
  Paint();
  // With the default two-pixel border, the pixel at (1,1) is still border.
  EXPECT_EQ(Pixel(E, 1, 1), RGBOf(BorderUnfocus));
  E->SetFlatBorder(1);
  // Narrowing to one pixel redraws at once, so (1,1) now shows the editable colour.
  EXPECT_EQ(Pixel(E, 1, 1), RGBOf(RW));
}

TEST_F(TDbEditColourTest, ColorDisabledRepaintsADisabledControlAtOnce) {
  auto* E = MakeColoured();
  E->SetEnabled(false);
  EXPECT_EQ(E->GetColor(), Disabled);
  // A new disabled colour is applied straight away to a control that is already disabled.
  E->SetColorDisabled(clMaroon);
  EXPECT_EQ(E->GetColor(), clMaroon);
  EXPECT_FALSE(E->GetEnabled());
  E->SetEnabled(true);
  EXPECT_EQ(E->GetColor(), RW);
}

TEST_F(TDbEditColourTest, ColourDefaultsFollowTheGlobalsUntilAColourIsWritten) {
  ZYMROColor = clRed;
  auto* E = Make();
  EXPECT_TRUE(E->GetColor_Defaults());
  EXPECT_EQ(E->GetColorRO(), clRed);
  ZYMROColor = clLime;
  // The defaults are copied at creation, so later changes to the globals do not reach the control.
  EXPECT_EQ(E->GetColorRO(), clRed) << "copied when the control was made";

  const std::function<void(TProbeEdit*)> Writers[] = {
      [](TProbeEdit* X) { X->SetColorRO(clNavy); },         [](TProbeEdit* X) { X->SetColorRW(clNavy); },
      [](TProbeEdit* X) { X->SetColorFocus(clNavy); },      [](TProbeEdit* X) { X->SetColorDisabled(clNavy); },
      [](TProbeEdit* X) { X->SetColorBorderFocus(clNavy); }, [](TProbeEdit* X) { X->SetColorBorderUnfocus(clNavy); },
  };
  for (const auto& Write : Writers) {
    // Each colour writer is checked on its own. Writing any one colour switches the defaults off.
    E->SetColor_Defaults(true);
    Write(E);
    EXPECT_FALSE(E->GetColor_Defaults());
  }

  ZYMRWColor = clYellow;
  ZYMFocusColor = clAqua;
  ZYMDisabledColor = clGray;
  ZYMBorderFocusColor = clBlack;
  ZYMBorderNonFocusColor = clWhite;
  // Switching the defaults back on copies every current global, ZYMROColor included. The
  // background takes the editable colour.
  E->SetColor_Defaults(true);
  EXPECT_EQ(E->GetColorRO(), clLime);
  EXPECT_EQ(E->GetColorRW(), clYellow);
  EXPECT_EQ(E->GetColorFocus(), clAqua);
  EXPECT_EQ(E->GetColorDisabled(), clGray);
  EXPECT_EQ(E->GetColorBorderFocus(), clBlack);
  EXPECT_EQ(E->GetColorBorderUnfocus(), clWhite);
  EXPECT_EQ(E->GetColor(), clYellow);
}

TEST_F(TDbEditColourTest, OneEndUpdateEndsAnyNumberOfBeginUpdates) {
  auto* E = MakeColoured();
  E->SetFlat(true);
  Paint();
  // Two BeginUpdate calls hold back both the colour change and the hot look. A single EndUpdate
  // releases them.
  E->BeginUpdate();
  E->BeginUpdate();
  E->SetColorRW(clYellow);
  SimulateMouseEnter(E);
  EXPECT_EQ(E->GetColor(), RW);
  EXPECT_EQ(Pixel(E, 0, 0), RGBOf(BorderUnfocus));
  E->EndUpdate();
  EXPECT_EQ(E->GetColor(), Focus);
  EXPECT_EQ(Pixel(E, 0, 0), RGBOf(BorderFocus));
  SimulateMouseLeave(E);
  // The ColorRW written during the update is in use after the mouse leaves.
  EXPECT_EQ(E->GetColor(), clYellow);
}

// ---------------------------------------------------------------- end to end on a database file

TEST_F(TDbEditCoreTest, EditedValueIsInTheDatabaseFileAfterReopening) {
  const std::string Path = ScratchFile(".db");
  // Each call makes a new dataset on the same file, so the file can be reopened after the first
  // dataset is deleted.
  auto OpenParts = [&] {
    auto* DS = new TSQLiteDataSet(Form.get());
    DS->SetDatabaseName(Path);
    DS->SetCreateIfMissing(true);
    return DS;
  };
  {
    auto* Setup = OpenParts();
    // name is a VARCHAR(20), which gives the column a size, and note may be null.
    Setup->ExecSQL("CREATE TABLE parts (id INTEGER PRIMARY KEY, name VARCHAR(20) NOT NULL, note TEXT)");
    Setup->ExecSQL("INSERT INTO parts (name, note) VALUES ('Bolt', 'M6')");
    delete Setup;
  }
  auto* Parts = OpenParts();
  Parts->SetTableName("parts");
  Parts->Open();
  Source->SetDataSet(Parts);
  auto* Name = MakeEdit<TZYMQIXDbEdit>("name", "NameEdit");
  // A limit of 20 equals the column size, so rebinding clears it to 0.
  Name->SetMaxLength(20);
  Name->SetDataSource(nullptr);
  Name->SetDataSource(Source);
  auto* Note = MakeEdit<TZYMQIXDbEdit>("note", "NoteEdit");
  EXPECT_EQ(Name->GetText(), "Bolt");
  EXPECT_EQ(Name->GetMaxLength(), 0) << "the column's size limits the text";

  TabIn(Name);
  // Replaces "Bolt" with text that ends in a space. The file afterwards holds "Hex bolt" without
  // the space.
  Type(Name, "Hex bolt ");
  TabOut(Name);
  // TabOut moves focus on to the note edit, the next control.
  EXPECT_EQ(Focus(), Note);
  // Ctrl+N on the note edit must store NULL in the file, not the null text.
  CtrlKey(Note, 'N');
  TabOut(Note);
  Parts->Post();
  // The first dataset is deleted before reopening, so the values read come from the file.
  delete Parts;

  auto* Reopened = OpenParts();
  Reopened->SetTableName("parts");
  Reopened->Open();
  ASSERT_EQ(Reopened->GetRecordCount(), 1);
  EXPECT_EQ(Reopened->FieldByName("name")->GetAsString(), "Hex bolt");
  EXPECT_TRUE(Reopened->FieldByName("note")->IsNull());
}

// ---------------------------------------------------------------- streaming

TEST_F(TDbEditCoreTest, FormWithEditsStreamsAndLoadsBack) {
  auto* Styled = Make();
  Styled->SetNullStr("<none>");
  Styled->SetFlat(true);
  Styled->SetFlatBorder(1);
  Styled->SetColorRO(clRed);
  Styled->SetAlignment(taRightJustify);
  Styled->SetAllowKbdNull(false);
  Styled->SetTrimLeading(true);
  Styled->SetReadOnly(true);
  auto* Plain = MakeEdit<TZYMQIXDbEdit>("Code", "Edit2");
  auto* Blank = MakeEdit<TZYMQIXDbEdit>("Qty", "Edit3");
  Blank->SetNullStr("<none>");
  Blank->SetBlankWhenNull(true);
  ASSERT_TRUE(Plain->GetColor_Defaults());
  // The dataset is closed, so the form's text holds only the controls' properties.
  DataSet->Close();  // the in-memory records do not travel with the form

  const std::string Text = WriteComponentText(Form.get());
  // Cuts out the text from one control's "object" line to its "end".
  auto Section = [&Text](const std::string& Name) {
    size_t A = Text.find("object " + Name + ":");
    EXPECT_NE(A, std::string::npos) << Name;
    return Text.substr(A, Text.find("end", A) - A);
  };
  const std::string S1 = Section("Edit1"), S2 = Section("Edit2"), S3 = Section("Edit3");
  for (const char* Line : {"NullStr = '<none>'", "Flat = True", "FlatBorder = 1", "ColorRO = clRed",
                           "Alignment = taRightJustify", "AllowKbdNull = False", "TrimLeading = True",
                           "ReadOnly = True", "DataField = 'Name'", "DataSource = Source1"})
    EXPECT_NE(S1.find(Line), std::string::npos) << Line << "\n" << S1;
  for (const std::string* S : {&S1, &S2, &S3}) {
    // Color_Defaults and Version are never written. ColorRW is omitted because it was not changed
    // from its default.
    EXPECT_EQ(S->find("Color_Defaults"), std::string::npos) << *S;
    EXPECT_EQ(S->find("Version"), std::string::npos) << *S;
    EXPECT_EQ(S->find("ColorRW"), std::string::npos) << *S;
  }
  // A null text equal to the global is not stored.
  EXPECT_EQ(S2.find("NullStr"), std::string::npos) << "the global null text is not stored";
  // A null text is not stored while BlankWhenNull hides it.
  EXPECT_EQ(S3.find("NullStr"), std::string::npos) << "no null text is stored while a blank is shown";

  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R1 = dynamic_cast<TZYMQIXDbEdit*>(Copy->FindComponent("Edit1"));
  auto* R2 = dynamic_cast<TZYMQIXDbEdit*>(Copy->FindComponent("Edit2"));
  ASSERT_NE(R1, nullptr);
  ASSERT_NE(R2, nullptr);
  EXPECT_EQ(R1->GetNullStr(), "<none>");
  EXPECT_TRUE(R1->GetFlat());
  EXPECT_EQ(R1->GetFlatBorder(), 1);
  EXPECT_EQ(R1->GetColorRO(), clRed);
  // Reading back a stored colour turns Color_Defaults off, as writing one does.
  EXPECT_FALSE(R1->GetColor_Defaults()) << "a stored colour turns the defaults off";
  EXPECT_EQ(R1->GetAlignment(), taRightJustify);
  EXPECT_FALSE(R1->GetAllowKbdNull());
  EXPECT_TRUE(R1->GetTrimLeading());
  EXPECT_TRUE(R1->GetReadOnly());
  EXPECT_EQ(R1->GetDataField(), "Name");
  EXPECT_EQ(R1->GetDataSource(), Copy->FindComponent("Source1"));
  EXPECT_EQ(R1->GetVersion(), "2.0.0");
  EXPECT_TRUE(R2->GetColor_Defaults());
  EXPECT_EQ(R2->GetNullStr(), ZYMNullStr);
  // Writing the copy out produces the same text, so the edits stream and load without losing
  // anything.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

TEST_F(TDbEditCoreTest, LoadedEditBindsToADataSourceOfItsOwner) {
  const std::string Text =
      "object Form2: TForm\n"
      "  object Edit1: TZYMQIXDbEdit\n"
      "    MaxLength = 20\n"
      "    DataField = 'Name'\n"
      "    DataSource = Source1\n"
      "  end\n"
      "end\n";
  // Read with the fixture's form as owner, so "Source1" resolves to the fixture's data source.
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, Form.get()));
  auto* R = dynamic_cast<TZYMQIXDbEdit*>(Copy->FindComponent("Edit1"));
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetDataSource(), Source);
  EXPECT_EQ(R->GetText(), "Bolt");
  // The MaxLength of 20 read from the text is cleared after loading, because Name is 20 long.
  EXPECT_EQ(R->GetMaxLength(), 0) << "the field's size limits the text";
  // Loading has finished, so the control is no longer in the loading state.
  EXPECT_FALSE(R->IsLoading());
}

}  // namespace
}  // namespace zymqix
