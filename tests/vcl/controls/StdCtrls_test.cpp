/*
 * Tests the standard controls: the edit, combo box, label, check box, radio button and group box.
 * Subclasses override the clipboard and undo handlers, KeyPress, Change, Click and DrawItem,
 * either to log into a TRecorder or to swallow the message, so the tests can see which path input
 * takes. EditTest and ComboTest each build one such control on the fixture's form in SetUp. Put
 * resets an edit's text and selection and then clears the log, so each test checks only what its
 * own keys cause. Input comes from the Simulate helpers, and the host supplies the clipboard and
 * the current time.
 */
#include "vcl/controls/StdCtrls.h"

#include <gtest/gtest.h>

#include "FormFixture.h"

using namespace vcl;
using vcltest::TRecorder;

namespace {

// An edit whose clipboard handlers can swallow the message or pass it on,
// and whose KeyPress runs before the window sees the character.
class TInterceptEdit : public TEdit {
public:
  using TEdit::TEdit;
  // Each swallow flag makes its handler log the message but skip the base handler, so the text and
  // the clipboard stay as they were.
  bool SwallowPaste = false, SwallowCut = false, SwallowUndo = false;
  // Turns lower-case ASCII letters to upper case before the base KeyPress runs, so both OnKeyPress
  // and the window see the new key.
  bool UpperCaseKeys = false;
  TRecorder* Rec = nullptr;

protected:
  void WMPaste(TMessage& M) override {
    if (Rec) Rec->Add("paste");
    if (!SwallowPaste) TEdit::WMPaste(M);
  }
  void WMCut(TMessage& M) override {
    if (Rec) Rec->Add("cut");
    if (!SwallowCut) TEdit::WMCut(M);
  }
  void WMCopy(TMessage& M) override {
    if (Rec) Rec->Add("copy");
    TEdit::WMCopy(M);
  }
  void WMUndo(TMessage& M) override {
    if (Rec) Rec->Add("undo");
    if (!SwallowUndo) TEdit::WMUndo(M);
  }
  void KeyPress(char& Key) override {
    // For example, 'q' - 'a' + 'A' gives 'Q'.
    if (UpperCaseKeys && Key >= 'a' && Key <= 'z') Key = static_cast<char>(Key - 'a' + 'A');
    TEdit::KeyPress(Key);
  }
  void Change() override {
    // Logs the text as it stands when the change notification comes, so the log shows whether the
    // update came first.
    if (Rec) Rec->Add("change:" + GetText());
    TEdit::Change();
  }
};

class EditTest : public vcltest::TFormFixture {
protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Edit = Add<TInterceptEdit>("Edit1");
    Edit->Rec = &Rec;
    // Focused in SetUp so that the simulated keys reach the edit.
    Edit->SetFocus();
  }
  /// Text, then the selection as [start, length).
  void Put(const std::string& Text, int SelStart, int SelLength = 0) {
    Edit->SetText(Text);
    Edit->SetSelStart(SelStart);
    Edit->SetSelLength(SelLength);
    // Cleared after the setters, so any change they logged does not count in the test.
    Rec.Clear();
  }
  TInterceptEdit* Edit = nullptr;
  TRecorder Rec;
};

}  // namespace

// ---- typing ----

TEST_F(EditTest, TypedCharactersReplaceTheSelection) {
  // The selection [1,4) covers "ell". Typing 'a' replaces it, giving "hao" with the caret just
  // after the a, at 2.
  Put("hello", 1, 3);
  SimulateType(Edit, "a");
  EXPECT_EQ(Edit->GetText(), "hao");
  EXPECT_EQ(Edit->GetSelStart(), 2);
  EXPECT_EQ(Edit->GetSelLength(), 0);
  // The new characters are inserted at 2: "ha" + "Z9 " + "o".
  SimulateType(Edit, "Z9 ");
  EXPECT_EQ(Edit->GetText(), "haZ9 o");
  EXPECT_TRUE(Edit->GetModified());
}

TEST_F(EditTest, TabbingInSelectsAllSoTypingReplacesTheText) {
  auto* Other = Add<TEdit>("Edit2");
  Edit->SetText("old");
  Other->SetFocus();
  // Shift+Tab from Edit2, which was added after Edit1, goes back to Edit1. Entering by tab selects
  // all three characters, so the typing replaces them.
  SimulateKey(Other, VK_TAB, {ssShift});
  ASSERT_TRUE(Edit->Focused());
  EXPECT_EQ(Edit->GetSelLength(), 3);
  SimulateType(Edit, "new");
  EXPECT_EQ(Edit->GetText(), "new");
}

// One key case: the starting text and selection, the key with its shift state, and the text and
// selection expected afterwards.
struct TKeyCase {
  const char* Name;
  const char* Text;
  int SelStart, SelLength;
  Word Key;
  TShiftState Shift;
  const char* Expected;
  int ExpectedSelStart, ExpectedSelLength;
};

class EditKeyTest : public EditTest, public ::testing::WithParamInterface<TKeyCase> {};

TEST_P(EditKeyTest, KeyEditsTextAndMovesCaret) {
  const TKeyCase& C = GetParam();
  Put(C.Text, C.SelStart, C.SelLength);
  SimulateKey(Edit, C.Key, C.Shift);
  EXPECT_EQ(Edit->GetText(), C.Expected);
  EXPECT_EQ(Edit->GetSelStart(), C.ExpectedSelStart);
  EXPECT_EQ(Edit->GetSelLength(), C.ExpectedSelLength);
}

// Each case's Name becomes its test name. For example, Shift+Left from caret 3 selects start 2
// with length 1, while a plain Left or Right with a selection only collapses it to its start or
// end.
INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeyTest,
    ::testing::Values(
        TKeyCase{"BackspaceDeletesBeforeCaret", "abcd", 2, 0, VK_BACK, {}, "acd", 1, 0},
        TKeyCase{"BackspaceAtStartDoesNothing", "abcd", 0, 0, VK_BACK, {}, "abcd", 0, 0},
        TKeyCase{"BackspaceDeletesSelection", "abcd", 1, 2, VK_BACK, {}, "ad", 1, 0},
        TKeyCase{"DeleteDeletesAfterCaret", "abcd", 2, 0, VK_DELETE, {}, "abd", 2, 0},
        TKeyCase{"DeleteAtEndDoesNothing", "abcd", 4, 0, VK_DELETE, {}, "abcd", 4, 0},
        TKeyCase{"DeleteDeletesSelection", "abcd", 0, 3, VK_DELETE, {}, "d", 0, 0},
        TKeyCase{"HomeCollapsesToStart", "abcd", 2, 1, VK_HOME, {}, "abcd", 0, 0},
        TKeyCase{"EndCollapsesToEnd", "abcd", 1, 0, VK_END, {}, "abcd", 4, 0},
        TKeyCase{"LeftMovesCaret", "abcd", 2, 0, VK_LEFT, {}, "abcd", 1, 0},
        TKeyCase{"LeftCollapsesSelectionToItsStart", "abcd", 1, 2, VK_LEFT, {}, "abcd", 1, 0},
        TKeyCase{"RightCollapsesSelectionToItsEnd", "abcd", 1, 2, VK_RIGHT, {}, "abcd", 3, 0},
        TKeyCase{"ShiftRightExtendsSelection", "abcd", 1, 0, VK_RIGHT, {ssShift}, "abcd", 1, 1},
        TKeyCase{"ShiftLeftExtendsBackwards", "abcd", 3, 0, VK_LEFT, {ssShift}, "abcd", 2, 1},
        TKeyCase{"ShiftHomeSelectsToStart", "abcd", 3, 0, VK_HOME, {ssShift}, "abcd", 0, 3},
        TKeyCase{"ShiftEndSelectsToEnd", "abcd", 1, 0, VK_END, {ssShift}, "abcd", 1, 3},
        TKeyCase{"EnterInsertsNothing", "abcd", 2, 0, VK_RETURN, {}, "abcd", 2, 0},
        TKeyCase{"EscapeInsertsNothing", "abcd", 2, 0, VK_ESCAPE, {}, "abcd", 2, 0}),
    [](const ::testing::TestParamInfo<TKeyCase>& I) { return std::string(I.param.Name); });

TEST_F(EditTest, ShiftArrowsExtendFromTheCaretEnd) {
  // From caret 2, two Shift+Right select "cd", and Shift+Left then shrinks the moving end back to
  // "c". The anchor stays at 2, so the typed X replaces only c.
  Put("abcdef", 2, 0);
  SimulateKey(Edit, VK_RIGHT, {ssShift});
  SimulateKey(Edit, VK_RIGHT, {ssShift});
  SimulateKey(Edit, VK_LEFT, {ssShift});
  EXPECT_EQ(Edit->GetSelText(), "c");
  SimulateType(Edit, "X");
  EXPECT_EQ(Edit->GetText(), "abXdef");
}

// ---- clipboard ----

TEST_F(EditTest, PasteKeysSendWmPasteToTheControlItself) {
  Host().SetClipboardText("XY");
  // Ctrl+V and Shift+Insert must each send exactly one WM_PASTE, which inserts "XY" at 1 to give
  // "aXYb". Put clears the log on each pass.
  for (auto [Key, Shift] : {std::pair<Word, TShiftState>{'V', {ssCtrl}}, {VK_INSERT, {ssShift}}}) {
    Put("ab", 1);
    SimulateKey(Edit, Key, Shift);
    EXPECT_EQ(Edit->GetText(), "aXYb");
    EXPECT_EQ(Rec.Count("paste"), 1);
  }
}

TEST_F(EditTest, SwallowedPasteLeavesTextAlone) {
  Host().SetClipboardText("XY");
  Edit->SwallowPaste = true;
  Put("ab", 1);
  SimulateKey(Edit, 'V', {ssCtrl});
  SimulateKey(Edit, VK_INSERT, {ssShift});
  Edit->PasteFromClipboard();
  // Both keys and the PasteFromClipboard call reach the WMPaste override, three in all, and none
  // of them changes the text.
  EXPECT_EQ(Rec.Count("paste"), 3);
  EXPECT_EQ(Edit->GetText(), "ab");
}

TEST_F(EditTest, PasteTakesOnlyTheFirstLine) {
  // Only the text before the first line break is inserted.
  Host().SetClipboardText("one\r\ntwo");
  Put("", 0);
  SimulateKey(Edit, 'V', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "one");
}

TEST_F(EditTest, CutKeysMoveSelectionToClipboardThroughWmCut) {
  // Ctrl+X and Shift+Delete both go through WMCut: "bc" at [1,3) leaves "ad" behind and goes to
  // the clipboard.
  for (auto [Key, Shift] : {std::pair<Word, TShiftState>{'X', {ssCtrl}}, {VK_DELETE, {ssShift}}}) {
    Host().ClearClipboard();
    Put("abcd", 1, 2);
    SimulateKey(Edit, Key, Shift);
    EXPECT_EQ(Edit->GetText(), "ad");
    EXPECT_EQ(Host().GetClipboardText(), "bc");
    EXPECT_EQ(Rec.Count("cut"), 1);
  }
}

TEST_F(EditTest, SwallowedCutKeepsTextAndClipboard) {
  Edit->SwallowCut = true;
  Host().SetClipboardText("keep");
  Put("abcd", 1, 2);
  SimulateKey(Edit, 'X', {ssCtrl});
  SimulateKey(Edit, VK_DELETE, {ssShift});
  // Both keys reach the override, but neither the text nor the clipboard's "keep" changes.
  EXPECT_EQ(Rec.Count("cut"), 2);
  EXPECT_EQ(Edit->GetText(), "abcd");
  EXPECT_EQ(Host().GetClipboardText(), "keep");
}

TEST_F(EditTest, CopyKeysCopyWithoutChangingText) {
  // Ctrl+C and Ctrl+Insert both copy the selection [2,4), "cd", without editing the text.
  for (auto [Key, Shift] : {std::pair<Word, TShiftState>{'C', {ssCtrl}}, {VK_INSERT, {ssCtrl}}}) {
    Host().ClearClipboard();
    Put("abcd", 2, 2);
    SimulateKey(Edit, Key, Shift);
    EXPECT_EQ(Host().GetClipboardText(), "cd");
    EXPECT_EQ(Edit->GetText(), "abcd");
    EXPECT_EQ(Rec.Count("copy"), 1);
  }
}

// ---- undo ----

TEST_F(EditTest, CtrlZUndoesTypingAsOneStepAndAgainRedoes) {
  Put("x", 1);
  // The three typed characters form one undo step, so one Ctrl+Z returns "x" and a second Ctrl+Z
  // puts them back.
  SimulateType(Edit, "abc");
  SimulateKey(Edit, 'Z', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "x");
  EXPECT_EQ(Rec.Count("undo"), 1);
  SimulateKey(Edit, 'Z', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "xabc");
}

TEST_F(EditTest, UndoRestoresTextBeforeADeletion) {
  Put("abcd", 1, 2);
  SimulateKey(Edit, VK_DELETE);
  ASSERT_EQ(Edit->GetText(), "ad");
  Edit->Undo();
  EXPECT_EQ(Edit->GetText(), "abcd");
}

TEST_F(EditTest, SettingTextEmptiesTheUndoRecord) {
  Put("ab", 2);
  SimulateType(Edit, "c");
  // SetText from code drops the undo record, so the later Ctrl+Z leaves "new".
  Edit->SetText("new");
  EXPECT_FALSE(Edit->CanUndo());
  SimulateKey(Edit, 'Z', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "new");
}

TEST_F(EditTest, SwallowedUndoChangesNothing) {
  Edit->SwallowUndo = true;
  Put("", 0);
  SimulateType(Edit, "ab");
  // The swallowed WM_UNDO never reaches the base handler, so the typing stays.
  SimulateKey(Edit, 'Z', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "ab");
}

// ---- limits and read-only ----

TEST_F(EditTest, MaxLengthLimitsTypingAndPasteButNotPrograms) {
  // MaxLength limits what the user types or pastes to 3 characters, so "abcdef" stops at "abc".
  Edit->SetMaxLength(3);
  Put("", 0);
  SimulateType(Edit, "abcdef");
  EXPECT_EQ(Edit->GetText(), "abc");
  Put("ab", 1);
  Host().SetClipboardText("XYZ");
  // "ab" already holds 2 of the 3 characters, so only the "X" of "XYZ" fits, giving "aXb".
  SimulateKey(Edit, 'V', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "aXb");
  Put("abc", 1, 1);  // typing over a selection has room for its replacement
  SimulateType(Edit, "Q");
  EXPECT_EQ(Edit->GetText(), "aQc");
  // A program's SetText is not cut down to MaxLength.
  Edit->SetText("longer than three");
  EXPECT_EQ(Edit->GetText(), "longer than three");
}

TEST_F(EditTest, ReadOnlyWindowRefusesEveryEdit) {
  Host().SetClipboardText("XY");
  Put("abcd", 1, 2);
  // Read-only is set after Put, so the selection "bc" is still in place for the copy below.
  Edit->SetReadOnly(true);
  SimulateType(Edit, "z");
  SimulateKey(Edit, VK_BACK);
  SimulateKey(Edit, VK_DELETE);
  SimulateKey(Edit, 'V', {ssCtrl});
  SimulateKey(Edit, 'X', {ssCtrl});
  SimulateKey(Edit, VK_INSERT, {ssShift});
  SimulateKey(Edit, VK_DELETE, {ssShift});
  SimulateKey(Edit, 'Z', {ssCtrl});
  EXPECT_EQ(Edit->GetText(), "abcd");
  EXPECT_EQ(Host().GetClipboardText(), "XY");
  EXPECT_EQ(Rec.Count("change:abcd"), 0);
  // No change notification at all is allowed, whatever text it would carry.
  for (const auto& L : Rec.Log) EXPECT_EQ(L.rfind("change", 0), std::string::npos) << L;
  // Copying and moving the caret still work, and a program may still set the text.
  SimulateKey(Edit, 'C', {ssCtrl});
  EXPECT_EQ(Host().GetClipboardText(), "bc");
  Edit->SetText("set");
  EXPECT_EQ(Edit->GetText(), "set");
  Edit->SetReadOnly(false);
  // The result shows that SetText left the caret at 0, so the typed ! comes first.
  SimulateType(Edit, "!");
  EXPECT_EQ(Edit->GetText(), "!set");
}

TEST_F(EditTest, ReadOnlyIsAWindowStyle) {
  Edit->SetReadOnly(true);
  EXPECT_TRUE(GetWindowLong(Edit->GetHandle(), GWL_STYLE) & ES_READONLY);
  Edit->SetReadOnly(false);
  EXPECT_FALSE(GetWindowLong(Edit->GetHandle(), GWL_STYLE) & ES_READONLY);
}

TEST_F(EditTest, OEMConvertIsAWindowStyleThatLeavesTheTextAlone) {
  // The window is made first, so the count starts from a real window and changing OEMConvert
  // recreates it exactly once.
  Edit->HandleNeeded();
  const int Made = Edit->GetWindowCreateCount();
  Edit->SetOEMConvert(true);
  EXPECT_EQ(Edit->GetWindowCreateCount(), Made + 1);
  EXPECT_TRUE(GetWindowLong(Edit->GetHandle(), GWL_STYLE) & ES_OEMCONVERT);
  Edit->SetFocus();
  SimulateType(Edit, "Ab");
  // The style does not alter the text: both the typed characters and the directly pressed one come
  // back as given.
  SimulateKeyPress(Edit, '\xE9');
  EXPECT_EQ(Edit->GetText(), "Ab\xE9");
  Edit->SetOEMConvert(false);
  EXPECT_FALSE(GetWindowLong(Edit->GetHandle(), GWL_STYLE) & ES_OEMCONVERT);
}

// ---- change notification ----

TEST_F(EditTest, ChangeFiresOncePerRealChangeAndNeverForANoOp) {
  int Changes = 0;
  Edit->SetOnChange([&](TObject* Sender) {
    EXPECT_EQ(Sender, Edit);
    ++Changes;
  });
  Put("abc", 0);
  Changes = 0;
  // Setting the same text again, Backspace at 0, Left, and a paste from an empty clipboard change
  // nothing, so none of them notifies.
  Edit->SetText("abc");
  SimulateKey(Edit, VK_BACK);      // at the start: nothing to delete
  SimulateKey(Edit, VK_LEFT);
  Host().ClearClipboard();
  SimulateKey(Edit, 'V', {ssCtrl});  // empty clipboard
  EXPECT_EQ(Changes, 0);
  SimulateType(Edit, "x");
  EXPECT_EQ(Changes, 1);
  Edit->SetSelStart(0);
  Edit->SetSelLength(4);
  Host().SetClipboardText("q");
  SimulateKey(Edit, 'V', {ssCtrl});  // replacing the selection is one change
  EXPECT_EQ(Changes, 2);
  Edit->SetText("new");
  EXPECT_EQ(Changes, 3);
  // Clearing text that is already empty is a no-op, so two Clears give one change.
  Edit->Clear();
  Edit->Clear();
  EXPECT_EQ(Changes, 4);
}

TEST_F(EditTest, ChangeSeesTheNewText) {
  Put("ab", 2);
  SimulateType(Edit, "c");
  // Change runs after the update, so it logs "abc", not "ab".
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"change:abc"}));
}

TEST_F(EditTest, ChangeFromTheUserSeesModifiedAndOneFromTheProgramDoesNot) {
  std::vector<bool> Seen;
  Edit->SetOnChange([&](TObject*) { Seen.push_back(Edit->GetModified()); });
  Put("ab", 2);
  SimulateType(Edit, "c");
  SimulateKey(Edit, VK_BACK);
  Edit->SetText("xyz");
  // Put's SetText gives the first false. The typing and the Backspace see true, and the last
  // SetText resets Modified before OnChange runs.
  EXPECT_EQ(Seen, (std::vector<bool>{false, true, true, false}));
}

// ---- key handlers before the window ----

TEST_F(EditTest, OnKeyPressCanChangeOrSwallowTheKey) {
  Edit->SetOnKeyPress([](TObject*, char& Key) {
    if (Key == 'a') Key = 'b';
    // Setting the key to '\0' swallows it: of "axc", the a arrives as b, the x arrives as nothing,
    // and the c arrives unchanged.
    if (Key == 'x') Key = '\0';
  });
  Put("", 0);
  SimulateType(Edit, "axc");
  EXPECT_EQ(Edit->GetText(), "bc");
}

TEST_F(EditTest, KeyPressOverrideRunsBeforeTheWindow) {
  Edit->UpperCaseKeys = true;
  char Seen = 0;
  Edit->SetOnKeyPress([&](TObject*, char& Key) { Seen = Key; });
  Put("", 0);
  SimulateType(Edit, "q");
  // OnKeyPress runs inside the base KeyPress, after the override has already made the key upper
  // case.
  EXPECT_EQ(Seen, 'Q');
  EXPECT_EQ(Edit->GetText(), "Q");
}

TEST_F(EditTest, OnKeyDownCanSwallowAKeyBeforeTheWindow) {
  Edit->SetOnKeyDown([](TObject*, Word& Key, TShiftState) {
    // Zeroing Key in OnKeyDown keeps the window from acting on Delete.
    if (Key == VK_DELETE) Key = 0;
  });
  Put("abc", 0);
  SimulateKey(Edit, VK_DELETE);
  EXPECT_EQ(Edit->GetText(), "abc");
}

TEST_F(EditTest, KeyDownSeesTheShiftStateAndKeyUpFollows) {
  std::vector<std::string> Seen;
  Edit->SetOnKeyDown([&](TObject*, Word& Key, TShiftState S) {
    Seen.push_back("down " + std::to_string(Key) + (S.Contains(ssCtrl) ? " ctrl" : ""));
  });
  Edit->SetOnKeyUp([&](TObject*, Word& Key, TShiftState) { Seen.push_back("up " + std::to_string(Key)); });
  SimulateKey(Edit, 'N', {ssCtrl});
  // 'N' is key code 78, and the up event for the same key follows the down event.
  EXPECT_EQ(Seen, (std::vector<std::string>{"down 78 ctrl", "up 78"}));
  EXPECT_GE(GetKeyState(VK_CONTROL), 0) << "modifiers are released after the keystroke";
}

TEST_F(EditTest, CtrlLetterArrivesAsAControlCharacter) {
  char Seen = 0;
  Edit->SetOnKeyPress([&](TObject*, char& Key) { Seen = Key; });
  SimulateKey(Edit, 'N', {ssCtrl});
  // Ctrl with a letter gives its position in the alphabet: 'N' - 'A' + 1 = 14.
  EXPECT_EQ(Seen, 14);
}

TEST_F(EditTest, DisabledEditGetsNoKeys) {
  Put("abc", 3);
  // A disabled edit gets no keys, so the typed x is lost.
  Edit->SetEnabled(false);
  SimulateType(Edit, "x");
  EXPECT_EQ(Edit->GetText(), "abc");
}

// ---- window ----

TEST_F(EditTest, RecreatingTheWindowKeepsTextSelectionAndState) {
  Put("hello", 1, 3);
  Edit->SetReadOnly(true);
  Edit->SetModified(true);
  HWND Before = Edit->GetHandle();
  int Created = Edit->GetWindowCreateCount();
  Edit->SetCharCase(ecUpperCase);  // a style change recreates the window
  EXPECT_EQ(Edit->GetRecreateCount(), 1);
  EXPECT_EQ(Edit->GetWindowCreateCount(), Created + 1);
  EXPECT_FALSE(IsWindow(Before));
  // Upper-casing is applied to the existing text when the window is made again.
  EXPECT_EQ(Edit->GetText(), "HELLO");
  EXPECT_EQ(Edit->GetSelStart(), 1);
  EXPECT_EQ(Edit->GetSelLength(), 3);
  EXPECT_TRUE(Edit->GetModified());
  EXPECT_TRUE(Edit->GetReadOnly());
  EXPECT_TRUE(GetWindowLong(Edit->GetHandle(), GWL_STYLE) & ES_UPPERCASE);
  EXPECT_TRUE(Edit->Focused());
  Edit->SetReadOnly(false);
  Edit->Undo();
  // The recreation left nothing in the undo record, so Undo keeps "HELLO".
  EXPECT_EQ(Edit->GetText(), "HELLO") << "the case change is no edit to undo";
}

// Before any window exists, RecreateWnd does nothing and counts no recreation. GetHandle then
// makes the window, only once, and the text set earlier is carried into it.
TEST(EditWindow, WindowIsMadeOnlyWhenAskedFor) {
  vcl::THostScope Scope;
  TEdit E(nullptr);
  E.SetText("abc");
  EXPECT_FALSE(E.HandleAllocated());
  E.RecreateWnd();
  EXPECT_EQ(E.GetRecreateCount(), 0);
  EXPECT_NE(E.GetHandle(), nullptr);
  EXPECT_EQ(E.GetWindowCreateCount(), 1);
  EXPECT_EQ(E.GetText(), "abc");
}

TEST(EditWindow, SelTextBufCopiesAtMostTheBufferSize) {
  TEdit E(nullptr);
  E.SetText("abcdef");
  E.SetSelStart(1);
  E.SetSelLength(4);
  char Buf[3];
  // A buffer of 3 holds two characters and the terminator, so of the selected "bcde" only "bc" is
  // copied and 2 is returned.
  EXPECT_EQ(E.GetSelTextBuf(Buf, sizeof Buf), 2);
  EXPECT_STREQ(Buf, "bc");
  // Replaces the selection [1,5) with "Z", giving "a" + "Z" + "f".
  E.SetSelTextBuf("Z");
  EXPECT_EQ(E.GetText(), "aZf");
}

// ---- combo box ----

namespace {

class TDrawingCombo : public TComboBox {
public:
  using TComboBox::TComboBox;
  TRecorder* Rec = nullptr;

protected:
  void Change() override {
    if (Rec) Rec->Add("change:" + std::to_string(GetItemIndex()) + ":" + GetText());
    TComboBox::Change();
  }
  void Click() override {
    if (Rec) Rec->Add("click");
    TComboBox::Click();
  }
  // Sets the canvas colours before the base DrawItem, so the selected item is drawn in them and
  // the others keep what the canvas had.
  void DrawItem(int Index, const TRect& R, TOwnerDrawState State) override {
    // Selected items in red on yellow, the others keep the canvas colours.
    if (State.Contains(odSelected)) {
      GetCanvas()->GetBrush()->SetColor(clYellow);
      GetCanvas()->GetFont()->SetColor(clRed);
    }
    TComboBox::DrawItem(Index, R, State);
  }
};

class ComboTest : public vcltest::TFormFixture {
protected:
  void SetUp() override {
    TFormFixture::SetUp();
    Combo = Add<TDrawingCombo>("Combo1");
    Combo->Rec = &Rec;
    // Four items, one of them lower-case, for the case-insensitive search and sort tests.
    for (const char* S : {"Apple", "Banana", "Cherry", "blueberry"}) Combo->GetItems()->Add(S);
  }
  TDrawingCombo* Combo = nullptr;
  TRecorder Rec;
};

}  // namespace

TEST_F(ComboTest, ItemIndexFromCodeSelectsWithoutNotifying) {
  Combo->SetStyle(csDropDownList);
  Combo->SetItemIndex(2);
  EXPECT_EQ(Combo->GetText(), "Cherry");
  // An index past the end clears both the selection, to -1, and the text. Setting the index from
  // code notifies nothing.
  Combo->SetItemIndex(7);
  EXPECT_EQ(Combo->GetItemIndex(), -1);
  EXPECT_EQ(Combo->GetText(), "");
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(ComboTest, ArrowKeysSelectAndNotifyClickThenChange) {
  Combo->SetStyle(csDropDownList);
  Combo->SetFocus();
  SimulateKey(Combo, VK_DOWN);
  EXPECT_EQ(Combo->GetItemIndex(), 0);
  SimulateKey(Combo, VK_DOWN);
  SimulateKey(Combo, VK_END);
  SimulateKey(Combo, VK_DOWN);  // already on the last item: nothing
  SimulateKey(Combo, VK_HOME);
  // Each key move logs a click and then a change carrying the new index and text. The Down pressed
  // on the last item logged nothing.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"click", "change:0:Apple", "click", "change:1:Banana", "click",
                                                "change:3:blueberry", "click", "change:0:Apple"}));
}

TEST_F(ComboTest, TypedLetterJumpsToNextItemStartingWithIt) {
  Combo->SetStyle(csDropDownList);
  Combo->SetFocus();
  // The clock never moves in this test. A repeated letter steps to the next item starting with it,
  // ignoring case, and a letter that matches nothing leaves the selection.
  SimulateType(Combo, "b");
  EXPECT_EQ(Combo->GetText(), "Banana");
  SimulateType(Combo, "B");
  EXPECT_EQ(Combo->GetText(), "blueberry");
  SimulateType(Combo, "b");
  EXPECT_EQ(Combo->GetText(), "Banana") << "the search wraps around";
  SimulateType(Combo, "z");
  EXPECT_EQ(Combo->GetText(), "Banana");
}

TEST_F(ComboTest, TypingQuicklyBuildsAPrefixThatFindsTheItem) {
  Combo->SetStyle(csDropDownList);
  for (const char* S : {"Bluebell", "Blackcurrant"}) Combo->GetItems()->Add(S);
  // Apple, Banana, Cherry, blueberry, Bluebell, Blackcurrant
  Host().FixNow(45000.0);
  Combo->SetFocus();
  struct TStep {
    const char* Typed;
    // A 1500 ms pause starts a new prefix, while the 200 ms one does not.
    unsigned PauseMs;  // before the characters
    const char* Shown;
  };
  const TStep Steps[] = {
      {"bluebe", 0, "blueberry"},
      {"l", 0, "Bluebell"},            // "bluebel": blueberry no longer starts with it
      {"x", 0, "Bluebell"},            // no item starts with "bluebelx": nothing moves
      {"bla", 1500, "Blackcurrant"},   // a pause starts a new prefix
      {"c", 1500, "Cherry"},
      {"BB", 1500, "Bluebell"},        // the same letter again steps on through the b items
      {"b", 0, "Blackcurrant"},
      {"C", 200, "Blackcurrant"},      // within the pause: no item starts with "bbbc"
  };
  // Each step may advance the host clock, then types its characters and checks the item shown.
  for (const TStep& Step : Steps) {
    SCOPED_TRACE(Step.Typed);
    if (Step.PauseMs) SimulateTimePasses(Step.PauseMs);
    SimulateType(Combo, Step.Typed);
    EXPECT_EQ(Combo->GetText(), Step.Shown);
  }
}

TEST_F(ComboTest, TheSearchPrefixStartsAgainWhenTheFocusComes) {
  Combo->SetStyle(csDropDownList);
  Host().FixNow(45000.0);
  Combo->SetFocus();
  SimulateType(Combo, "ch");
  EXPECT_EQ(Combo->GetText(), "Cherry");
  auto* Other = Add<TEdit>("Other");
  Other->SetFocus();
  // Regaining the focus starts a new prefix, so "a" finds Apple.
  Combo->SetFocus();
  SimulateType(Combo, "a");
  EXPECT_EQ(Combo->GetText(), "Apple") << "not the prefix cha";
}

TEST_F(ComboTest, TheSelectionFieldIsPaintedAgainWhenTheFocusComesAndGoes) {
  Combo->SetStyle(csOwnerDrawFixed);
  Combo->SetItemIndex(1);
  auto* Other = Add<TEdit>("Other");
  Application()->ProcessMessages();
  std::vector<bool> Focused;
  Combo->SetOnDrawItem([&](TWinControl*, int, TRect, TOwnerDrawState State) {
    Focused.push_back(State.Contains(odFocused));
  });
  Combo->SetFocus();
  Application()->ProcessMessages();
  Other->SetFocus();
  Application()->ProcessMessages();
  // The selection field is drawn once as focused when the combo gets the focus, and once as
  // unfocused when it loses it.
  EXPECT_EQ(Focused, (std::vector<bool>{true, false}));
}

TEST_F(ComboTest, KeyDownHandlerCanKeepArrowsFromTheList) {
  Combo->SetStyle(csDropDownList);
  Combo->SetItemIndex(1);
  Combo->SetOnKeyDown([](TObject*, Word& Key, TShiftState) {
    // The zeroed arrows neither move the selection nor log a click or a change.
    if (Key == VK_UP || Key == VK_DOWN) Key = 0;
  });
  Combo->SetFocus();
  SimulateKey(Combo, VK_DOWN);
  EXPECT_EQ(Combo->GetItemIndex(), 1);
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(ComboTest, EditFieldTypingChangesTextAndArrowsPickItems) {
  Combo->SetFocus();
  Combo->SetText("");
  SimulateType(Combo, "Ki");
  EXPECT_EQ(Combo->GetText(), "Ki");
  // Each character typed in the edit field notifies once with index -1, since no item is selected.
  EXPECT_EQ(Rec.Count("change:-1:K"), 1);
  EXPECT_EQ(Rec.Count("change:-1:Ki"), 1);
  SimulateKey(Combo, VK_DOWN);
  EXPECT_EQ(Combo->GetText(), "Apple");
  EXPECT_EQ(Combo->GetItemIndex(), 0);
  Rec.Clear();
  Combo->SetText("typed");  // a program's text: no change notification
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(ComboTest, ListOnlyTextSelectsAMatchingItemOnly) {
  Combo->SetStyle(csDropDownList);
  // In the list-only style, text selects the item it matches, ignoring case. Unmatched text keeps
  // the old selection, and empty text clears it.
  Combo->SetText("cherry");
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  Combo->SetText("nothing like it");
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  Combo->SetText("");
  EXPECT_EQ(Combo->GetItemIndex(), -1);
}

TEST_F(ComboTest, DropDownFiresOnDropDownAndAltDownToggles) {
  int Drops = 0, Ups = 0;
  Combo->SetOnDropDown([&](TObject*) { ++Drops; });
  Combo->SetOnCloseUp([&](TObject*) { ++Ups; });
  Combo->SetFocus();
  // Alt+Down opens the list and F4 closes it, giving one OnDropDown and one OnCloseUp.
  SimulateKey(Combo, VK_DOWN, {ssAlt});
  EXPECT_TRUE(Combo->GetDroppedDown());
  SimulateKey(Combo, VK_F4);
  EXPECT_FALSE(Combo->GetDroppedDown());
  EXPECT_EQ(Drops, 1);
  EXPECT_EQ(Ups, 1);
}

TEST_F(ComboTest, PickingFromTheListSelectsAndCloses) {
  Combo->SetStyle(csDropDownList);
  Combo->SetFocus();
  SimulateSelectItem(Combo, 2);
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  EXPECT_FALSE(Combo->GetDroppedDown());
  // Picking an item sets the index, closes the list, and logs a click followed by one change.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"click", "change:2:Cherry"}));
  Rec.Clear();
  SimulateSelectItem(Combo, 2);  // the same item again: no change
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(ComboTest, OwnerDrawnListDrawsEveryItemThroughDrawItem) {
  Combo->SetStyle(csOwnerDrawFixed);
  Combo->SetItemIndex(1);
  Combo->SetFocus();
  Combo->GetCanvas()->ClearTextLog();
  SimulateKey(Combo, VK_F4);
  const auto& Log = Combo->GetCanvas()->TextLog();
  // Dropping the list draws each of the four items once through DrawItem. Only the selected Banana
  // gets the override's colours.
  ASSERT_EQ(Log.size(), 4u);
  EXPECT_EQ(Log[0].Text, "Apple");
  EXPECT_EQ(Log[0].BrushColor, clWindow) << "unselected items start in the control's colours";
  EXPECT_EQ(Log[0].FontColor, clWindowText);
  EXPECT_EQ(Log[1].Text, "Banana");
  EXPECT_EQ(Log[1].BrushColor, clYellow);
  EXPECT_EQ(Log[1].FontColor, clRed);
  // The list surface's pixel one row inside item 1's rectangle shows the yellow brush.
  EXPECT_EQ(Combo->ListSurface().Pixel(1, Combo->ItemRect(1).Top + 1), static_cast<COLORREF>(ColorToRGB(clYellow)));
}

TEST_F(ComboTest, OwnerDrawnSelectionFieldIsDrawnWhenPainted) {
  Combo->SetStyle(csOwnerDrawVariable);
  Combo->SetItemIndex(3);
  std::vector<TOwnerDrawState> States;
  Combo->SetOnDrawItem([&](TWinControl*, int Index, TRect, TOwnerDrawState State) {
    EXPECT_EQ(Index, 3);
    States.push_back(State);
  });
  Combo->SetFocus();
  Application()->ProcessMessages();
  ASSERT_EQ(States.size(), 1u);
  // Painting the field draws only the selected item, flagged as the combo's edit field and as
  // focused.
  EXPECT_TRUE(States[0].Contains(odComboBoxEdit));
  EXPECT_TRUE(States[0].Contains(odFocused));
}

TEST_F(ComboTest, VariableItemsAreMeasured) {
  Combo->SetStyle(csOwnerDrawVariable);
  Combo->SetOnMeasureItem([](TWinControl*, int Index, int& Height) { Height = 10 + Index; });
  Combo->SetDroppedDown(true);
  // Item heights are 10, 11 and 12, so item 2 starts at 10 + 11 = 21 and ends at 21 + 12 = 33.
  EXPECT_EQ(Combo->ItemRect(2), Rect(0, 21, Combo->GetWidth(), 33));
}

TEST_F(ComboTest, SelectionFollowsItsItemWhenTheListChanges) {
  Combo->SetItemIndex(1);
  Combo->GetItems()->Insert(0, "Zero");
  // Inserting before the selected item moves the index from 1 to 2, and deleting before it moves
  // it back. Deleting the selected item clears the index, and so does Clear.
  EXPECT_EQ(Combo->GetItemIndex(), 2);
  Combo->GetItems()->Delete(0);
  EXPECT_EQ(Combo->GetItemIndex(), 1);
  Combo->GetItems()->Delete(1);
  EXPECT_EQ(Combo->GetItemIndex(), -1);
  Combo->SetItemIndex(0);
  Combo->GetItems()->Clear();
  EXPECT_EQ(Combo->GetItemIndex(), -1);
}

TEST_F(ComboTest, SortedListFilesItemsCaseInsensitively) {
  Combo->SetItemIndex(3);  // "blueberry"
  // Sorting keeps the selection on "blueberry", which moves from index 3 to 2.
  Combo->SetSorted(true);
  EXPECT_EQ(Combo->GetItems()->GetCommaText(), "Apple,Banana,blueberry,Cherry");
  EXPECT_EQ(Combo->GetItems()->Get(Combo->GetItemIndex()), "blueberry");
  Combo->GetItems()->Add("apricot");
  Combo->GetItems()->Add("Apple");
  // Sorted insertion ignores case: "apricot" goes after "Apple", and the duplicate Apple is kept.
  EXPECT_EQ(Combo->GetItems()->GetCommaText(), "Apple,Apple,apricot,Banana,blueberry,Cherry");
}

TEST_F(ComboTest, HeightFollowsTheStyle) {
  Combo->SetHeight(50);
  // In this style the height stays 21 whatever is set. With owner-draw fixed items, an item height
  // of 15 keeps 21 and 20 gives 26, while csSimple takes the height it is given.
  EXPECT_EQ(Combo->GetHeight(), 21);
  Combo->SetStyle(csOwnerDrawFixed);
  Combo->SetItemHeight(15);
  EXPECT_EQ(Combo->GetHeight(), 21);
  Combo->SetItemHeight(20);
  EXPECT_EQ(Combo->GetHeight(), 26);
  Combo->SetStyle(csSimple);
  Combo->SetHeight(80);
  EXPECT_EQ(Combo->GetHeight(), 80);
}

// ---- label ----

TEST(LabelTest, AutoSizeFollowsCaptionAndFont) {
  THostScope Scope;
  TForm F(nullptr);
  auto* L = new TLabel(&F);
  L->SetParent(&F);
  L->SetCaption("&Name");
  // The & marks the accelerator and is not shown, so the width is four average characters.
  EXPECT_EQ(L->DisplayCaption(), "Name");
  int CharW = L->GetFont()->AverageCharWidth();
  EXPECT_EQ(L->GetWidth(), 4 * CharW);
  L->GetFont()->SetHeight(-20);
  EXPECT_EQ(L->GetWidth(), 4 * L->GetFont()->AverageCharWidth());
  EXPECT_EQ(L->GetHeight(), L->GetFont()->LineHeight());
  L->SetAutoSize(false);
  L->SetCaption("A much longer caption");
  // With AutoSize off, the width stays at the last automatic size.
  EXPECT_EQ(L->GetWidth(), 4 * L->GetFont()->AverageCharWidth());
}

TEST(LabelTest, AcceleratorFocusesTheFocusControl) {
  THostScope Scope;
  TForm F(nullptr);
  F.Show();
  auto* E1 = new TEdit(&F);
  E1->SetParent(&F);
  auto* E2 = new TEdit(&F);
  E2->SetParent(&F);
  auto* L = new TLabel(&F);
  L->SetParent(&F);
  L->SetCaption("&Second");
  L->SetFocusControl(E2);
  E1->SetFocus();
  // Alt+S matches the accelerator in "&Second" and focuses its FocusControl, E2.
  SimulateKey(E1, 'S', {ssAlt});
  EXPECT_TRUE(E2->Focused());
  delete E2;
  // Deleting the focus control clears the label's reference to it.
  EXPECT_EQ(L->GetFocusControl(), nullptr);
}

TEST(LabelTest, PaintsCaptionByAlignment) {
  THostScope Scope;
  TForm F(nullptr);
  F.Show();
  auto* L = new TLabel(&F);
  L->SetParent(&F);
  L->SetAutoSize(false);
  L->SetBounds(10, 10, 100, 20);
  L->SetCaption("ab");
  L->SetAlignment(taRightJustify);
  Application()->ProcessMessages();
  const auto& Log = L->GetCanvas()->TextLog();
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back().Text, "ab");
  // Right-justified in the 100-wide label, the two characters start at 100 minus their width.
  EXPECT_EQ(Log.back().X, 100 - 2 * L->GetFont()->AverageCharWidth());
}

TEST(LabelTest, ClickAndDoubleClick) {
  THostScope Scope;
  TForm F(nullptr);
  F.Show();
  auto* L = new TLabel(&F);
  L->SetParent(&F);
  L->SetCaption("link");
  int Clicks = 0, Dbl = 0;
  L->SetOnClick([&](TObject*) { ++Clicks; });
  L->SetOnDblClick([&](TObject*) { ++Dbl; });
  SimulateClick(L);
  EXPECT_EQ(Clicks, 1);
  SimulateDblClick(L);
  // A double click also counts as one more click.
  EXPECT_EQ(Clicks, 2);
  EXPECT_EQ(Dbl, 1);
}

// ---- check box, radio button, group box ----

namespace {
class ButtonTest : public vcltest::TFormFixture {};
}  // namespace

TEST_F(ButtonTest, CheckBoxToggledByClickAndSpaceSendsBmSetCheckThenClick) {
  auto* Box = Add<TCheckBox>("Box");
  Box->HandleNeeded();
  std::vector<LRESULT> ChecksSeenByClick;
  // OnClick reads BM_GETCHECK, so the log shows that the window held the new check before the
  // click fired.
  Box->SetOnClick([&](TObject*) { ChecksSeenByClick.push_back(Box->Perform(BM_GETCHECK, 0, 0)); });
  SimulateClick(Box);
  EXPECT_EQ(Box->GetState(), cbChecked);
  EXPECT_TRUE(Box->Focused());
  SimulateKey(Box, VK_SPACE);
  EXPECT_EQ(Box->GetState(), cbUnchecked);
  EXPECT_EQ(ChecksSeenByClick, (std::vector<LRESULT>{BST_CHECKED, BST_UNCHECKED}));
}

TEST_F(ButtonTest, CheckBoxCyclesThroughGrayedOnlyWhenAllowed) {
  auto* Box = Add<TCheckBox>("Box");
  std::vector<TCheckBoxState> Seen;
  for (int I = 0; I < 3; ++I) {
    SimulateClick(Box);
    Seen.push_back(Box->GetState());
  }
  // Without AllowGrayed a click toggles between checked and unchecked. With it, clicks from
  // checked go unchecked, then grayed, then checked.
  EXPECT_EQ(Seen, (std::vector<TCheckBoxState>{cbChecked, cbUnchecked, cbChecked}));
  Box->SetAllowGrayed(true);
  Seen.clear();
  for (int I = 0; I < 3; ++I) {
    SimulateClick(Box);
    Seen.push_back(Box->GetState());
  }
  EXPECT_EQ(Seen, (std::vector<TCheckBoxState>{cbUnchecked, cbGrayed, cbChecked}));
}

TEST_F(ButtonTest, SettingTheSameStateClicksNothing) {
  auto* Box = Add<TCheckBox>("Box");
  int Clicks = 0;
  Box->SetOnClick([&](TObject*) { ++Clicks; });
  Box->SetChecked(true);
  Box->SetChecked(true);
  Box->SetState(cbChecked);
  // Only the first SetChecked changes the state and clicks; setting an equal state does nothing.
  EXPECT_EQ(Clicks, 1);
  Box->HandleNeeded();
  // The window made after the state was set takes that state.
  EXPECT_EQ(Box->Perform(BM_GETCHECK, 0, 0), static_cast<LRESULT>(BST_CHECKED)) << "a new window takes the state";
}

TEST_F(ButtonTest, CheckingARadioButtonUnchecksItsSiblings) {
  auto* Group = Add<TGroupBox>("Group");
  auto* A = Add<TRadioButton>("A", Group);
  auto* B = Add<TRadioButton>("B", Group);
  auto* Elsewhere = Add<TRadioButton>("Elsewhere");
  Elsewhere->SetChecked(true);
  A->SetChecked(true);
  SimulateClick(B);
  EXPECT_TRUE(B->GetChecked());
  EXPECT_FALSE(A->GetChecked());
  // Checking B in Group unchecks its sibling A but not Elsewhere, whose parent is the form. B, now
  // checked, has the tab stop and A does not.
  EXPECT_TRUE(Elsewhere->GetChecked()) << "another parent is another group";
  EXPECT_TRUE(B->GetTabStop());
  EXPECT_FALSE(A->GetTabStop());
}
