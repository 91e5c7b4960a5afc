/*
 * Tests focus movement between controls on a form, and then the screen and application objects.
 * Logging subclasses of an edit and of a plain windowed control record CM_ENTER and CM_EXIT into a
 * shared TRecorder. FocusTest adds such edits to the fixture's shown form, wired to its recorder,
 * so each test can compare the exact order of enter and exit messages caused by SetFocus, tab
 * keys, WM_NEXTDLGCTL, clicks, disabling and destruction. The last tests open their own host scope
 * to check the screen size, the screen's list of forms and active form, and how the application
 * reports exceptions.
 */
#include "vcl/controls/Forms.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "FormFixture.h"
#include "vcl/controls/StdCtrls.h"

using namespace vcl;
using vcltest::TRecorder;

namespace {

// Logs its focus messages; its CM_EXIT can be made to fail.
class TLoggingEdit : public TEdit {
public:
  using TEdit::TEdit;
  // The shared recorder; left null, the edit logs nothing.
  TRecorder* Rec = nullptr;
  // Makes CM_EXIT throw after logging, so the base exit handler does not run.
  bool FailExit = false;
  bool RefocusOnExit = false;

protected:
  void CMEnter(TMessage& M) override {
    if (Rec) Rec->Add("enter:" + GetName());
    TEdit::CMEnter(M);
  }
  void CMExit(TMessage& M) override {
    if (Rec) Rec->Add("exit:" + GetName());
    if (FailExit) throw EDatabaseError("value refused");
    // Calls SetFocus on itself from inside its own exit. The tests show that the focus then stays
    // here and the move to the other control is abandoned.
    if (RefocusOnExit) SetFocus();
    TEdit::CMExit(M);
  }
};

// A container with no editing of its own, used to see a parent's enter and exit around those of
// its children.
class TLoggingPanel : public TWinControl {
public:
  using TWinControl::TWinControl;
  TRecorder* Rec = nullptr;

protected:
  void CMEnter(TMessage& M) override {
    if (Rec) Rec->Add("enter:" + GetName());
    TWinControl::CMEnter(M);
  }
  void CMExit(TMessage& M) override {
    if (Rec) Rec->Add("exit:" + GetName());
    TWinControl::CMExit(M);
  }
};

class FocusTest : public vcltest::TFormFixture {
protected:
  // Adds a logging edit to the form, or to Parent, wired to this fixture's recorder.
  TLoggingEdit* Edit(const std::string& Name, TWinControl* Parent = nullptr) {
    auto* E = Add<TLoggingEdit>(Name, Parent);
    E->Rec = &Rec;
    return E;
  }
  TRecorder Rec;
};

}  // namespace

TEST_F(FocusTest, SetFocusSendsExitBeforeEnter) {
  auto* A = Edit("A");
  auto* B = Edit("B");
  A->SetFocus();
  // Cleared after A takes the focus, so only the move to B is compared.
  Rec.Clear();
  B->SetFocus();
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:A", "enter:B"}));
  EXPECT_TRUE(B->Focused());
  EXPECT_FALSE(A->Focused());
  EXPECT_EQ(Form->GetActiveControl(), B);
  // The form, the screen and the host's window focus must all agree on B.
  EXPECT_EQ(Screen()->GetActiveControl(), B);
  EXPECT_EQ(GetFocus(), B->GetHandle());
}

TEST_F(FocusTest, SetFocusOnTheFocusedControlSendsNothing) {
  auto* A = Edit("A");
  A->SetFocus();
  Rec.Clear();
  A->SetFocus();
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(FocusTest, OnExitAndOnEnterFireInOrder) {
  auto* A = Add<TEdit>("A");
  auto* B = Add<TEdit>("B");
  A->SetOnExit([&](TObject* S) { Rec.Add("OnExit:" + static_cast<TComponent*>(S)->GetName()); });
  B->SetOnEnter([&](TObject* S) { Rec.Add("OnEnter:" + static_cast<TComponent*>(S)->GetName()); });
  A->SetFocus();
  B->SetFocus();
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"OnExit:A", "OnEnter:B"}));
}

TEST_F(FocusTest, TheEnteredControlIsActiveWhileItsOnEnterRuns) {
  auto* A = Add<TEdit>("A");
  auto* B = Add<TEdit>("B");
  TWinControl* SeenActive = nullptr;
  B->SetOnEnter([&](TObject*) { SeenActive = Form->GetActiveControl(); });
  A->SetFocus();
  B->SetFocus();
  EXPECT_EQ(SeenActive, B);
}

TEST_F(FocusTest, ExceptionInExitKeepsTheFocus) {
  auto* A = Edit("A");
  auto* B = Edit("B");
  A->SetFocus();
  A->FailExit = true;
  Rec.Clear();
  // The exception from A's exit escapes SetFocus to the caller, and B gets no enter.
  EXPECT_THROW(B->SetFocus(), EDatabaseError);
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:A"}));
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Form->GetActiveControl(), A);
  // Tab fails the same way; once the exit succeeds the focus moves.
  EXPECT_THROW(SimulateKey(A, VK_TAB), EDatabaseError);
  EXPECT_TRUE(A->Focused());
  A->FailExit = false;
  SimulateKey(A, VK_TAB);
  EXPECT_TRUE(B->Focused());
}

// A control that reports a problem while being left takes the focus back: its
// exit still runs to the end, but the move to the other control stops there.
TEST_F(FocusTest, ControlTakingTheFocusBackInItsExitKeepsIt) {
  auto* A = Edit("A");
  auto* B = Edit("B");
  A->SetFocus();
  A->RefocusOnExit = true;
  Rec.Clear();
  B->SetFocus();
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:A"}));
  EXPECT_TRUE(A->Focused());
  EXPECT_EQ(Form->GetActiveControl(), A);
  SimulateKey(A, VK_TAB);
  EXPECT_TRUE(A->Focused());
  A->RefocusOnExit = false;
  SimulateKey(A, VK_TAB);
  EXPECT_TRUE(B->Focused());
}

TEST_F(FocusTest, CannotFocusDisabledOrInvisibleControls) {
  auto* A = Edit("A");
  A->SetEnabled(false);
  try {
    A->SetFocus();
    FAIL() << "SetFocus on a disabled control must raise";
  } catch (const EInvalidOperation& E) {
    EXPECT_STREQ(E.what(), "Cannot focus a disabled or invisible window");
  }
  A->SetEnabled(true);
  A->SetVisible(false);
  EXPECT_THROW(A->SetFocus(), EInvalidOperation);
  auto* Panel = Add<TLoggingPanel>("P");
  auto* Inner = Edit("Inner", Panel);
  // Disabling the parent makes a child that is itself enabled unfocusable.
  Panel->SetEnabled(false);
  EXPECT_FALSE(Inner->CanFocus());
  EXPECT_THROW(Inner->SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, ControlWithoutFormCannotTakeFocus) {
  // An edit with no parent belongs to no form, so it cannot take the focus.
  TEdit Loose(nullptr);
  EXPECT_FALSE(Loose.CanFocus());
  EXPECT_THROW(Loose.SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, HiddenFormRefusesFocus) {
  auto* A = Edit("A");
  Form->Hide();
  EXPECT_THROW(A->SetFocus(), EInvalidOperation);
}

TEST_F(FocusTest, NestedControlsEnterOutsideInAndExitInsideOut) {
  auto* Panel = Add<TLoggingPanel>("P");
  Panel->Rec = &Rec;
  auto* Inner = Edit("Inner", Panel);
  auto* Outer = Edit("Outer");
  Outer->SetFocus();
  Rec.Clear();
  Inner->SetFocus();
  // Entering runs from the outer container to the inner control, and leaving runs from the inner
  // control outward.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:Outer", "enter:P", "enter:Inner"}));
  Rec.Clear();
  Outer->SetFocus();
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:Inner", "exit:P", "enter:Outer"}));
}

TEST_F(FocusTest, ContainerMayPassTheFocusToAChildWhileEntered) {
  // A composite whose own enter puts the focus on its inner edit.
  class TComposite : public TLoggingPanel {
  public:
    using TLoggingPanel::TLoggingPanel;
    TWinControl* InnerEdit = nullptr;

  protected:
    void DoEnter() override {
      // Moves the focus from inside the container's own enter. The log shows the inner edit
      // entered after C, and the form's active control ends as the inner edit, not C.
      InnerEdit->SetFocus();
      TLoggingPanel::DoEnter();
    }
  };
  auto* C = Add<TComposite>("C");
  C->Rec = &Rec;
  C->InnerEdit = Edit("Inner", C);
  auto* Outer = Edit("Outer");
  Outer->SetFocus();
  Rec.Clear();
  C->SetFocus();
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:Outer", "enter:C", "enter:Inner"}));
  EXPECT_TRUE(C->InnerEdit->Focused());
  EXPECT_EQ(Form->GetActiveControl(), C->InnerEdit);
}

TEST_F(FocusTest, NextDlgCtlMovesToNextAndPreviousTabStop) {
  auto* A = Edit("A");
  auto* B = Edit("B");
  auto* C = Edit("C");
  auto* NoStop = Edit("NoStop");
  NoStop->SetTabStop(false);
  // Tab order 1 places it after A, which stays at 0. With no tab stop it is skipped by both
  // forward and backward moves.
  NoStop->SetTabOrder(1);  // between A and B
  C->SetEnabled(false);
  A->SetFocus();
  SendMessage(Form->GetHandle(), WM_NEXTDLGCTL, 0, 0);
  EXPECT_TRUE(B->Focused());
  SendMessage(Form->GetHandle(), WM_NEXTDLGCTL, 0, 0);  // C is disabled: wraps to A
  EXPECT_TRUE(A->Focused());
  // A wParam of 1 with an lParam of 0 asks for the previous control. Going back from A wraps to C,
  // which is disabled, so the focus goes to B.
  Form->Perform(WM_NEXTDLGCTL, 1, 0);  // previous from A wraps to B
  EXPECT_TRUE(B->Focused());
  // A nonzero lParam makes wParam the handle of the window to focus, and this works even for a
  // control with no tab stop.
  Form->Perform(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(NoStop->GetHandle()), 1);  // a named window
  EXPECT_TRUE(NoStop->Focused());
}

TEST_F(FocusTest, TabOrderDecidesTabSequence) {
  auto* A = Edit("A");
  auto* B = Edit("B");
  auto* C = Edit("C");
  EXPECT_EQ(A->GetTabOrder(), 0);
  EXPECT_EQ(C->GetTabOrder(), 2);
  // C moves to 0 and the others shift up by one, so A becomes 1 and B becomes 2.
  C->SetTabOrder(0);
  EXPECT_EQ(A->GetTabOrder(), 1);
  C->SetFocus();
  SimulateKey(C, VK_TAB);
  EXPECT_TRUE(A->Focused());
  SimulateKey(A, VK_TAB);
  EXPECT_TRUE(B->Focused());
  SimulateKey(B, VK_TAB, {ssShift});
  EXPECT_TRUE(A->Focused());
}

TEST_F(FocusTest, TabNeverReachesTheControlsKeyDown) {
  auto* A = Edit("A");
  Edit("B");
  int Downs = 0;
  A->SetOnKeyDown([&](TObject*, Word&, TShiftState) { ++Downs; });
  A->SetFocus();
  SimulateKey(A, VK_TAB);
  // The form uses Tab for navigation, so A's OnKeyDown handler never runs.
  EXPECT_EQ(Downs, 0);
}

TEST_F(FocusTest, DisablingTheFocusedControlTakesTheFocusAway) {
  auto* A = Edit("A");
  A->SetFocus();
  Rec.Clear();
  A->SetEnabled(false);
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:A"}));
  EXPECT_EQ(Form->GetActiveControl(), nullptr);
  EXPECT_FALSE(A->Focused());
}

TEST_F(FocusTest, DestroyingTheFocusedControlSendsNoExitAndClearsTheForm) {
  auto* A = Edit("A");
  A->SetFocus();
  Rec.Clear();
  delete A;
  // A destroyed control gets no exit, and the next focus sends only an enter for B.
  EXPECT_TRUE(Rec.Log.empty());
  EXPECT_EQ(Form->GetActiveControl(), nullptr);
  auto* B = Edit("B");
  B->SetFocus();
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"enter:B"}));
}

TEST_F(FocusTest, DestroyedControlLeavesTheTabOrder) {
  auto* A = Edit("A");
  auto* B = Edit("B");
  auto* C = Edit("C");
  delete B;
  EXPECT_EQ(Form->GetControlCount(), 2);
  // C's order closes the gap left by B, going from 2 to 1.
  EXPECT_EQ(C->GetTabOrder(), 1);
  A->SetFocus();
  SimulateKey(A, VK_TAB);
  EXPECT_TRUE(C->Focused());
}

TEST_F(FocusTest, ActiveControlSetBeforeShowTakesTheFocusOnShow) {
  Form->Hide();
  auto* A = Edit("A");
  Edit("B");
  Form->SetActiveControl(A);
  // Naming an active control while the form is hidden sends no enter; Show then gives it the
  // focus.
  EXPECT_TRUE(Rec.Log.empty());
  Form->Show();
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"enter:A"}));
  EXPECT_TRUE(A->Focused());
}

TEST_F(FocusTest, ClickingAnEditFocusesIt) {
  auto* A = Edit("A");
  auto* B = Edit("B");
  A->SetFocus();
  Rec.Clear();
  int Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  SimulateClick(B);
  EXPECT_TRUE(B->Focused());
  EXPECT_EQ(Clicks, 1);
  // A click moves the focus with the same exit and enter pair as SetFocus, and OnClick runs once.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"exit:A", "enter:B"}));
}

TEST(Screen, SizeComesFromTheHost) {
  // A fresh host scope supplies the screen size that both the screen object and GetSystemMetrics
  // report.
  THostScope Scope;
  Host().ScreenWidth = 1600;
  Host().ScreenHeight = 900;
  EXPECT_EQ(Screen()->GetWidth(), 1600);
  EXPECT_EQ(Screen()->GetHeight(), 900);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1600);
}

TEST(Screen, KnowsItsFormsAndTheActiveOne) {
  THostScope Scope;
  // Other forms may already exist, so the counts are taken relative to this one.
  int Before = Screen()->GetFormCount();
  {
    TForm A(nullptr), B(nullptr);
    EXPECT_EQ(Screen()->GetFormCount(), Before + 2);
    A.Show();
    B.Show();
    // The form shown last is active, and hiding it makes the other shown form active.
    EXPECT_EQ(Screen()->GetActiveForm(), &B);
    B.Hide();
    EXPECT_EQ(Screen()->GetActiveForm(), &A);
  }
  // Destroying the forms removes them from the screen's list and leaves no active form.
  EXPECT_EQ(Screen()->GetFormCount(), Before);
  EXPECT_EQ(Screen()->GetActiveForm(), nullptr);
}

TEST(ApplicationTest, HandleExceptionShowsTheMessageUnlessAbort) {
  THostScope Scope;
  Application()->HandleException(EConvertError("bad value"));
  Application()->HandleException(EAbort("quiet"));
  // EAbort is silent, so only the convert error reaches the host's message list.
  ASSERT_EQ(Host().Messages().size(), 1u);
  EXPECT_EQ(Host().Messages()[0].Text, "bad value");
}
