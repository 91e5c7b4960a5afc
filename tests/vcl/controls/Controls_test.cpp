/*
 * Tests the TControl and TWinControl message and layout machinery on a fixture form: dispatch
 * through Perform and WindowProc, font and colour inheritance, enabled and mouse-enter notices,
 * mouse, popup and action routing, constraints, coordinate mapping, ownership, streaming hooks,
 * published properties, alignment and anchors, handle creation, and handlers that free their own
 * control. TProbe is a windowed control that logs what its handlers see into a TRecorder, so a
 * test can read which notices arrived and how often. A parameterised suite builds its own form to
 * check when a windowed control is given a handle.
 */
#include "vcl/controls/Controls.h"

#include <gtest/gtest.h>

#include "FormFixture.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Menus.h"
#include "vcl/controls/StdCtrls.h"

using namespace vcl;
using vcltest::TRecorder;

namespace {

// A message number only TProbe answers, used to show that Perform goes through an overridden
// Dispatch.
constexpr Cardinal CM_PRIVATE = WM_USER + 7;

// Records the messages its handlers see; can swallow CM_FONTCHANGED and answer a private message.
class TProbe : public TWinControl {
public:
  using TWinControl::TWinControl;
  TRecorder Rec;
  bool SwallowFont = false;

  // Answers CM_PRIVATE before the base dispatch, so no handler or default sees it; every other
  // message goes on as usual.
  void Dispatch(TMessage& M) override {
    if (M.Msg == CM_PRIVATE) {
      M.Result = 42;
      return;
    }
    TWinControl::Dispatch(M);
  }
  void DefaultHandler(TMessage& M) override {
    // Logs only WM_USER, the message the test sends to show it falling through to the default
    // handler.
    if (M.Msg == WM_USER) Rec.Add("default");
    TWinControl::DefaultHandler(M);
  }

protected:
  void CMFontChanged(TMessage& M) override {
    Rec.Add("font");
    // Skipping the base handler stops the notice that carries the change on to children.
    if (!SwallowFont) TWinControl::CMFontChanged(M);
  }
  void CMEnabledChanged(TMessage& M) override {
    Rec.Add("enabled");
    TWinControl::CMEnabledChanged(M);
  }
  void CMMouseEnter(TMessage& M) override {
    // A nonzero LParam marks the notice a parent gets about a child; a zero LParam marks the
    // control's own entry.
    Rec.Add(M.LParam ? "child-enter" : "enter");
    TWinControl::CMMouseEnter(M);
  }
  // Answers without calling the base, so Perform returns 1234.
  void CMGetDataLink(TMessage& M) override { M.Result = 1234; }
};

class ControlsTest : public vcltest::TFormFixture {};

}  // namespace

TEST_F(ControlsTest, PerformReachesVirtualHandlersAndTheDefault) {
  auto* P = Add<TProbe>("P");
  EXPECT_EQ(P->Perform(CM_GETDATALINK, 0, 0), 1234);
  EXPECT_EQ(P->Perform(CM_PRIVATE, 0, 0), 42);
  P->Perform(WM_USER, 0, 0);
  EXPECT_EQ(P->Rec.Log, (std::vector<std::string>{"default"}));
  TEdit E(nullptr);
  // A TEdit with no override of the handler returns 0.
  EXPECT_EQ(E.Perform(CM_GETDATALINK, 0, 0), 0) << "no data link unless a control answers";
}

TEST_F(ControlsTest, WindowProcCanBeSubclassedAndChained) {
  auto* E = Add<TEdit>("E");
  // Keeps the original procedure so the replacement can chain to it; the chained call is what
  // still lets the edit take the typed text, which GetText checks.
  TWndMethod Old = E->GetWindowProc();
  int Seen = 0;
  E->SetWindowProc([&](TMessage& M) {
    if (M.Msg == WM_CHAR) ++Seen;
    Old(M);
  });
  E->SetFocus();
  SimulateType(E, "ab");
  EXPECT_EQ(Seen, 2);
  EXPECT_EQ(E->GetText(), "ab");
  // Cleared before the locals the lambda captures by reference go out of scope.
  E->SetWindowProc(nullptr);
}

TEST_F(ControlsTest, FontChangesNotifyTheControlAndChildrenThatFollowIt) {
  auto* Panel = Add<TProbe>("Panel");
  // Owned by the form but parented by Panel; ownership and parentage are set separately.
  auto* Child = new TProbe(Form.get());
  Child->SetParent(Panel);
  auto* Own = new TProbe(Form.get());
  Own->SetParent(Panel);
  // Setting its own colour turns ParentFont off, so Own keeps the default height when the panel's
  // font changes.
  Own->GetFont()->SetColor(clGreen);
  EXPECT_FALSE(Own->GetParentFont());
  // Clears the notices from placement so only the height change is counted.
  Child->Rec.Clear();
  Panel->GetFont()->SetHeight(-20);
  EXPECT_EQ(Panel->Rec.Count("font"), 1);
  EXPECT_EQ(Child->GetFont()->GetHeight(), -20);
  EXPECT_TRUE(Child->GetParentFont()) << "taking the parent's font keeps ParentFont";
  EXPECT_EQ(Child->Rec.Count("font"), 1);
  EXPECT_EQ(Own->GetFont()->GetHeight(), TFont::DefaultHeight);
  Panel->GetFont()->SetHeight(-20);  // unchanged: no notification
  EXPECT_EQ(Panel->Rec.Count("font"), 1);
}

TEST_F(ControlsTest, SwallowedFontChangeStopsThePropagation) {
  auto* Panel = Add<TProbe>("Panel");
  auto* Child = new TProbe(Form.get());
  Child->SetParent(Panel);
  Panel->SwallowFont = true;
  // Because the panel swallows CM_FONTCHANGED, the child keeps the default colour.
  Panel->GetFont()->SetColor(clRed);
  EXPECT_EQ(Child->GetFont()->GetColor(), TFont::DefaultColor);
}

TEST_F(ControlsTest, ParentColorFollowsUntilTheControlSetsItsOwn) {
  auto* Panel = Add<TPanel>("Panel");
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Panel);
  EXPECT_EQ(Label->GetColor(), clBtnFace);
  Panel->SetColor(clRed);
  EXPECT_EQ(Label->GetColor(), clRed);
  // An explicit colour clears ParentColor, so the label ignores the panel until ParentColor is set
  // again, which copies the panel's current colour.
  Label->SetColor(clBlue);
  EXPECT_FALSE(Label->GetParentColor());
  Panel->SetColor(clGreen);
  EXPECT_EQ(Label->GetColor(), clBlue);
  Label->SetParentColor(true);
  EXPECT_EQ(Label->GetColor(), clGreen);
}

TEST_F(ControlsTest, EnabledChangeSendsOneMessagePerRealChange) {
  auto* P = Add<TProbe>("P");
  // Setting true on an enabled control and repeating false send nothing; the first false and the
  // direct Perform account for the two logged notices.
  P->SetEnabled(true);
  P->SetEnabled(false);
  P->SetEnabled(false);
  P->Perform(CM_ENABLEDCHANGED, 0, 0);
  EXPECT_EQ(P->Rec.Count("enabled"), 2);
  // The window style follows Enabled.
  EXPECT_TRUE(GetWindowLong(P->GetHandle(), GWL_STYLE) & WS_DISABLED);
}

TEST_F(ControlsTest, MouseEnterReachesTheControlThenItsParentNamesTheChild) {
  auto* Panel = Add<TProbe>("Panel");
  auto* Child = new TProbe(Form.get());
  Child->SetParent(Panel);
  SimulateMouseEnter(Child);
  EXPECT_EQ(Child->Rec.Log, (std::vector<std::string>{"enter"}));
  EXPECT_EQ(Panel->Rec.Log, (std::vector<std::string>{"child-enter"}));
}

TEST_F(ControlsTest, ClickDoubleClickAndMouseEvents) {
  auto* P = Add<TPanel>("P");
  TRecorder Rec;
  P->SetOnClick([&](TObject*) { Rec.Add("click"); });
  P->SetOnDblClick([&](TObject*) { Rec.Add("dbl"); });
  P->SetOnMouseDown([&](TObject*, TMouseButton, TShiftState S, int X, int Y) {
    Rec.Add(std::string("down") + (S.Contains(ssDouble) ? "2" : "") + " " + std::to_string(X) + "," + std::to_string(Y));
  });
  P->SetOnMouseUp([&](TObject*, TMouseButton, TShiftState, int, int) { Rec.Add("up"); });
  // The order is down, click, up: the click fires before OnMouseUp.
  SimulateClick(P, 3, 4);
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"down 3,4", "click", "up"}));
  Rec.Clear();
  SimulateDblClick(P, 1, 1);
  // The second press of a double click carries ssDouble and fires no second click; OnDblClick
  // comes before that press.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"down 1,1", "click", "up", "dbl", "down2 1,1", "up"}));
}

TEST_F(ControlsTest, RightClickOpensThePopupMenu) {
  auto* P = Add<TPanel>("P");
  P->SetBounds(10, 20, 100, 50);
  auto* Menu = new TPopupMenu(Form.get());
  P->SetPopupMenu(Menu);
  SimulateMouseDown(P, mbRight, 5, 6);
  SimulateMouseUp(P, mbRight, 5, 6);
  ASSERT_EQ(Menu->Popups().size(), 1u);
  // The popup point is in screen terms: the panel's 10,20 plus the click's 5,6 gives 15,26.
  EXPECT_EQ(Menu->Popups()[0], Point(15, 26));
  delete Menu;
  // Freeing the menu clears the panel's reference to it.
  EXPECT_EQ(P->GetPopupMenu(), nullptr);
}

TEST_F(ControlsTest, ActionsReachControlsThatTheyHandle) {
  class TTargetAction : public TBasicAction {
  public:
    using TBasicAction::TBasicAction;
    TObject* Executed = nullptr;
    // Only edits are handled, so the panel refuses and the edit runs ExecuteTarget with itself as
    // target.
    bool HandlesTarget(TObject* T) override { return dynamic_cast<TEdit*>(T) != nullptr; }
    void ExecuteTarget(TObject* T) override { Executed = T; }
  };
  auto* E = Add<TEdit>("E");
  auto* P = Add<TPanel>("P");
  TTargetAction A(nullptr);
  EXPECT_FALSE(P->ExecuteAction(&A));
  EXPECT_TRUE(E->ExecuteAction(&A));
  EXPECT_EQ(A.Executed, E);
  // UpdateAction succeeds by the same HandlesTarget rule.
  EXPECT_TRUE(E->UpdateAction(&A));
}

TEST_F(ControlsTest, ConstraintsAndCanResizeLimitTheSize) {
  auto* P = Add<TPanel>("P");
  P->GetConstraints()->SetMaxWidth(100);
  P->GetConstraints()->SetMinHeight(10);
  // The requested 300x2 is clamped to MaxWidth 100 and MinHeight 10.
  P->SetBounds(0, 0, 300, 2);
  EXPECT_EQ(P->GetWidth(), 100);
  EXPECT_EQ(P->GetHeight(), 10);
  // Setting Resize to false vetoes every later size change, so the width stays 100.
  P->SetOnCanResize([](TObject*, int&, int&, bool& Resize) { Resize = false; });
  P->SetWidth(50);
  EXPECT_EQ(P->GetWidth(), 100);
}

TEST_F(ControlsTest, ClientToScreenAddsEveryParentsOrigin) {
  Form->SetBounds(100, 200, 400, 300);
  auto* Panel = Add<TPanel>("Panel");
  Panel->SetBounds(10, 20, 200, 100);
  auto* Label = new TLabel(Form.get());
  Label->SetParent(Panel);
  Label->SetLeft(3);
  Label->SetTop(4);
  // Form at 100,200, panel at 10,20, label at 3,4 and point 1,1: 100 + 10 + 3 + 1 = 114 and 200 +
  // 20 + 4 + 1 = 225, so the form adds no border offset here.
  EXPECT_EQ(Label->ClientToScreen(Point(1, 1)), Point(114, 225));
  EXPECT_EQ(Label->ScreenToClient(Point(114, 225)), Point(1, 1));
}

TEST_F(ControlsTest, ParentDeletesItsChildControls) {
  auto* Panel = new TPanel(nullptr);
  Panel->SetParent(Form.get());
  auto* Loose = new TEdit(nullptr);  // no owner: the parent still takes it along
  Loose->SetParent(Panel);
  // The count reflects parentage, not ownership.
  EXPECT_EQ(Panel->GetControlCount(), 1);
  delete Panel;  // ASan reports a leak or double free otherwise
  EXPECT_EQ(Form->GetControlCount(), 0);
}

TEST_F(ControlsTest, StreamingHooksNestControlsUnderTheirParents) {
  auto* Panel = Add<TPanel>("Panel");
  auto* Inner = Add<TEdit>("Inner", Panel);
  auto* Outer = Add<TEdit>("Outer");
  auto* Menu = new TPopupMenu(Form.get());
  Menu->SetName("Menu");
  auto Names = [&](TComponent* C) {
    std::vector<std::string> N;
    // With the form as root, GetChildren lists the form's parented controls and its non-visual
    // components in creation order; Inner appears only under Panel.
    C->GetChildren([&](TComponent* Child) { N.push_back(Child->GetName()); }, Form.get());
    return N;
  };
  EXPECT_EQ(Names(Form.get()), (std::vector<std::string>{"Panel", "Outer", "Menu"}));
  EXPECT_EQ(Names(Panel), (std::vector<std::string>{"Inner"}));
  EXPECT_TRUE(Inner->HasParent());
  // A popup menu is not a control, so it has no parent.
  EXPECT_FALSE(Menu->HasParent());
  EXPECT_EQ(Inner->GetParentComponent(), Panel);
  // On a control, SetParentComponent sets its Parent.
  Outer->SetParentComponent(Panel);
  EXPECT_EQ(Outer->GetParent(), Panel);
}

TEST_F(ControlsTest, PublishedPropertiesAreRegistered) {
  auto* E = Add<TEdit>("E");
  // Set by name through the registered published properties.
  SetOrdProp(E, "Left", 12);
  SetOrdProp(E, "Width", 80);
  SetStrProp(E, "Text", "abc");
  SetOrdProp(E, "MaxLength", 5);
  EXPECT_EQ(E->GetLeft(), 12);
  EXPECT_EQ(E->GetWidth(), 80);
  EXPECT_EQ(E->GetText(), "abc");
  EXPECT_EQ(E->GetMaxLength(), 5);
  const TPropInfo* Font = GetPropInfo(E, "Font");
  ASSERT_NE(Font, nullptr);
  EXPECT_TRUE(Font->OwnedObject);
  EXPECT_FALSE(Font->IsStored(E)) << "a font taken from the parent is not written";
  E->GetFont()->SetColor(clRed);
  EXPECT_TRUE(Font->IsStored(E));
  EXPECT_EQ(GetPropInfo(E, "TabStop")->IsDefault(E), true);
  // The font's own properties are registered too, so Color reads back by name.
  EXPECT_EQ(GetOrdProp(E->GetFont(), "Color"), clRed);
  EXPECT_NE(FindClass("TEdit"), nullptr);
  EXPECT_NE(FindClass("TComboBox"), nullptr);
  EXPECT_NE(FindClass("TPanel"), nullptr);
  EXPECT_NE(FindClass("TLabel"), nullptr);
  EXPECT_NE(FindClass("TSpeedButton"), nullptr);
  EXPECT_NE(FindClass("TForm"), nullptr);
}

TEST_F(ControlsTest, InvalidateIsCountedPerControl) {
  auto* A = Add<TEdit>("A");
  auto* B = Add<TEdit>("B");
  // Counts start at zero so paints from placement are not counted.
  A->ResetInvalidateCount();
  B->ResetInvalidateCount();
  A->Invalidate();
  A->Invalidate();
  EXPECT_EQ(A->GetInvalidateCount(), 2);
  EXPECT_EQ(B->GetInvalidateCount(), 0);
}

TEST_F(ControlsTest, AlignedChildrenShareTheClientArea) {
  Form->SetBounds(0, 0, 300, 200);
  auto* Top = Add<TPanel>("Top");
  Top->SetHeight(30);
  Top->SetAlign(alTop);
  auto* Left = Add<TPanel>("Left");
  Left->SetWidth(50);
  Left->SetAlign(alLeft);
  auto* Client = Add<TPanel>("Client");
  Client->SetAlign(alClient);
  // Top takes the full width at the top, Left fills the height below it, and Client gets the rest.
  EXPECT_EQ(Top->GetBoundsRect(), Rect(0, 0, 300, 30));
  EXPECT_EQ(Left->GetBoundsRect(), Rect(0, 30, 50, 200));
  EXPECT_EQ(Client->GetBoundsRect(), Rect(50, 30, 300, 200));
  Form->SetWidth(400);
  // Resizing the form realigns the children.
  EXPECT_EQ(Client->GetBoundsRect(), Rect(50, 30, 400, 200));
  Top->Hide();
  // A hidden aligned control gives back its space, so Client moves up to 0.
  EXPECT_EQ(Client->GetBoundsRect(), Rect(50, 0, 400, 200));
}

TEST_F(ControlsTest, AnchorsKeepTheDistanceToTheRightEdge) {
  Form->SetBounds(0, 0, 300, 200);
  auto* Stuck = Add<TEdit>("Stuck");
  Stuck->SetBounds(200, 10, 80, 21);
  Stuck->SetAnchors({akTop, akRight});
  auto* Stretch = Add<TEdit>("Stretch");
  Stretch->SetBounds(10, 40, 100, 21);
  Stretch->SetAnchors({akLeft, akTop, akRight});
  Form->SetWidth(350);
  // Anchored right only, Stuck keeps its 300 - 280 = 20 px gap, so at width 350 it moves to 250;
  // anchored on both sides, Stretch grows by 50 to 150 and keeps its left.
  EXPECT_EQ(Stuck->GetLeft(), 250);
  EXPECT_EQ(Stretch->GetWidth(), 150);
  EXPECT_EQ(Stretch->GetLeft(), 10);
}

TEST_F(ControlsTest, PanelAlignsInsideItsBevel) {
  auto* P = Add<TPanel>("P");
  P->SetBounds(0, 0, 100, 50);
  P->SetBevelOuter(bvRaised);
  P->SetBorderWidth(2);
  auto* C = new TEdit(Form.get());
  C->SetParent(P);
  C->SetAlign(alClient);
  // A raised outer bevel of 1 plus a border width of 2 insets the client by 3 on each side, so
  // 100x50 becomes 3,3 to 97,47.
  EXPECT_EQ(C->GetBoundsRect(), Rect(3, 3, 97, 47));
}

// ---- a window when placed on a form on screen ----

namespace {

// One row: whether the form is shown, whether each control is visible, and whether each should
// hold a window handle after placement.
struct TPlacement {
  const char* Name;
  bool FormShown;
  bool PanelVisible;
  bool PanelGetsWindow;
  bool InnerVisible;
  bool InnerGetsWindow;
};

// Names the parameter in gtest output.
void PrintTo(const TPlacement& P, std::ostream* Os) { *Os << P.Name; }

class ControlPlacement : public ::testing::TestWithParam<TPlacement> {
protected:
  // Its own host scope, since this suite has no fixture form.
  THostScope Scope;
};

}  // namespace

TEST_P(ControlPlacement, AWindowedControlGetsItsWindowWhenPlacedOnAShowingForm) {
  const TPlacement& P = GetParam();
  TForm Form(nullptr);
  if (P.FormShown) Form.Show();
  auto* Panel = new TPanel(&Form);
  Panel->SetVisible(P.PanelVisible);
  auto* Inner = new TEdit(&Form);
  Inner->SetVisible(P.InnerVisible);
  Inner->SetParent(Panel);  // put together before the panel is placed
  Panel->SetParent(&Form);
  // A handle appears only for a visible control placed under a shown parent: a hidden child of a
  // shown panel gets none, and nothing is created on a form not yet shown.
  EXPECT_EQ(Panel->HandleAllocated(), P.PanelGetsWindow);
  EXPECT_EQ(Inner->HandleAllocated(), P.InnerGetsWindow);
  Form.Hide();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ControlPlacement,
    ::testing::Values(TPlacement{"OnAShownForm", true, true, true, true, true},
                      TPlacement{"HiddenChildOnAShownForm", true, true, true, false, false},
                      TPlacement{"HiddenOnAShownForm", true, false, false, true, false},
                      TPlacement{"OnAFormNotShown", false, true, false, true, false}),
    [](const ::testing::TestParamInfo<TPlacement>& I) { return std::string(I.param.Name); });

TEST_F(ControlsTest, FocusAndRecreationActAtOnceOnAControlJustPlacedOnAShownForm) {
  auto* Edit = Add<TEdit>("Edit1");
  Edit->SetFocus();
  // Focus lands on the edit's own window at once, with no message pump run in between.
  EXPECT_EQ(GetFocus(), Edit->GetHandle()) << "the focused window is the edit's";
  Edit->RecreateWnd();
  // Recreation destroys and rebuilds the window, giving one recreate and two creations counting
  // the first.
  EXPECT_EQ(Edit->GetRecreateCount(), 1);
  EXPECT_EQ(Edit->GetWindowCreateCount(), 2);
}

// ---- a handler that frees its own control ----

// A click, double click or key handler may free the control that raised it,
// or its form: the rest of the input is then dropped, nothing touches the
// freed control (the sanitizers would see it), and the handler's own
// captures outlive the control.
TEST_F(ControlsTest, AHandlerMayFreeItsControlOrFormAndTheRestOfTheInputIsDropped) {
  enum class TWhat { Control, Form };
  struct Case {
    const char* Name;
    TWhat Frees;
    void (*Input)(TEdit*);
    void (*Hook)(TEdit*, TNotifyEvent);
    int MouseUps;  // releases before the handler ran
  };
  // Each hook adapter installs the shared TNotifyEvent; the key-down adapter wraps it to fit the
  // key event's signature.
  const auto OnClick = [](TEdit* E, TNotifyEvent H) { E->SetOnClick(std::move(H)); };
  const auto OnDblClick = [](TEdit* E, TNotifyEvent H) { E->SetOnDblClick(std::move(H)); };
  const auto OnKeyDown = [](TEdit* E, TNotifyEvent H) {
    E->SetOnKeyDown([H](TObject* S, Word&, TShiftState) { H(S); });
  };
  const Case Cases[] = {
      {"click frees the control", TWhat::Control, [](TEdit* E) { SimulateClick(E); }, OnClick, 0},
      {"click frees the form", TWhat::Form, [](TEdit* E) { SimulateClick(E); }, OnClick, 0},
      {"double click frees the control", TWhat::Control, [](TEdit* E) { SimulateDblClick(E); }, OnDblClick, 1},
      {"key frees the control", TWhat::Control, [](TEdit* E) { SimulateKey(E, 'A'); }, OnKeyDown, 0},
      {"key frees the form", TWhat::Form, [](TEdit* E) { SimulateKey(E, 'A'); }, OnKeyDown, 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A previous row that freed the form leaves Form empty, so a fresh shown form is made.
    if (!Form) {
      Form = std::make_unique<TForm>(nullptr);
      Form->Show();
    }
    auto* E = Add<TEdit>("Victim");
    E->SetFocus();
    TRecorder Rec;
    // Captured by value, so the handler reads its own copy after the control is gone.
    std::string Said = "freed";
    E->SetOnMouseUp([&Rec](TObject*, TMouseButton, TShiftState, int, int) { Rec.Add("mouseup"); });
    E->SetOnKeyPress([&Rec](TObject*, char&) { Rec.Add("char"); });
    C.Hook(E, [this, E, &Rec, Said, What = C.Frees](TObject*) {
      if (What == TWhat::Form) Form.reset();
      else delete E;
      Rec.Add(Said);  // a capture of the handler, read after the control is gone
    });
    C.Input(E);
    EXPECT_EQ(Rec.Count("freed"), 1);
    // A double click has one release before OnDblClick runs; in the other rows the first handler
    // frees the control, so no OnMouseUp follows.
    EXPECT_EQ(Rec.Count("mouseup"), C.MouseUps);
    // The key-down handler frees the control before any character arrives, so OnKeyPress never
    // fires.
    EXPECT_EQ(Rec.Count("char"), 0);
    // Freeing only the control removes it from its owner, so the form can no longer find it by
    // name.
    if (C.Frees == TWhat::Form) EXPECT_FALSE(Form);
    else EXPECT_EQ(Form->FindComponent("Victim"), nullptr);
  }
}
