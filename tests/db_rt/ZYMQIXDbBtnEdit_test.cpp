// The button edit: OnBtnClick from the button and from Alt+Down with the
// focus back in the inner edit, read-only, a handler that sets the text, one
// that raises, one that frees the edit or its form, the button's picture,
// layout and streaming.
#include "db_rt/ZYMQIXDbBtnEdit.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "db_rt/Package.h"
#include "rt/ZYMQIXPanels.h"
#include "tests/db_rt/DbEditFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;
using test::TDbEditFixture;

// Builds on the shared data-edit fixture. Btn makes a button edit named Btn1 bound to a field,
// Name by default, and ClickButton presses its only button the way a mouse would.
class TBtnEditTest : public TDbEditFixture {
protected:
  TZYMDbBtnEdit* Btn(const std::string& FieldName = "Name") { return MakeEdit<TZYMDbBtnEdit>(FieldName, "Btn1"); }
  static void ClickButton(TZYMDbBtnEdit* E) { SimulateClick(E->Button(0)); }
};

TEST_F(TBtnEditTest, TheButtonCallsOnBtnClickThenGivesTheFocusToTheInnerEdit) {
  auto* E = Btn();
  std::vector<TObject*> Senders;
  // Starts true, so the check below also fails if the handler never ran.
  bool FocusedDuring = true;
  E->SetOnBtnClick([&](TObject* S) {
    Senders.push_back(S);
    FocusedDuring = E->Edit()->Focused();
  });
  // The focus starts on another control so that its move into the inner edit after the click can
  // be seen.
  Before->SetFocus();
  ClickButton(E);
  EXPECT_FALSE(FocusedDuring) << "the handler runs before the focus moves";
  EXPECT_TRUE(E->Edit()->Focused());

  Key(E->Edit(), VK_DOWN, {ssAlt});
  // The sender tells the two routes apart: Button(0) for a click, the inner edit for Alt+Down, in
  // the order they happened.
  EXPECT_EQ(Senders, (std::vector<TObject*>{E->Button(0), E->Edit()}));
  Key(E->Edit(), VK_DOWN);
  EXPECT_EQ(Senders.size(), 2u) << "Down alone is no click";
  EXPECT_EQ(DataSet->GetState(), dsBrowse) << "the button edit asks for no edit state";
}

TEST_F(TBtnEditTest, WithoutAHandlerAClickOnlyMovesTheFocus) {
  auto* E = Btn();
  Before->SetFocus();
  ClickButton(E);
  EXPECT_TRUE(E->Edit()->Focused());
  // Without a handler the record's text is left exactly as loaded.
  EXPECT_EQ(E->GetText(), "Bolt");
  EXPECT_EQ(DataSet->GetState(), dsBrowse);
}

TEST_F(TBtnEditTest, AHandlerThatSetsTheTextHasItWrittenTrimmedOnLeaving) {
  auto* E = Btn();
  // Trailing spaces go in on purpose; when the focus leaves, the text is written to the field with
  // them stripped.
  E->SetOnBtnClick([E](TObject*) { E->SetText("Nut   "); });
  TabIn(E->Edit());
  ClickButton(E);
  TabOut(E->Edit());
  EXPECT_EQ(Field("Name")->GetAsString(), "Nut");
}

TEST_F(TBtnEditTest, AReadOnlyEditCallsNothingAndKeepsItsButtonOff) {
  auto* E = Btn();
  int Clicks = 0;
  E->SetOnBtnClick([&](TObject*) { ++Clicks; });
  E->SetReadOnly(true);
  EXPECT_FALSE(E->Button(0)->GetEnabled());
  // Turning Enabled off and on again must not bring the button back while the edit is still
  // read-only, so the button follows both flags.
  E->SetEnabled(false);
  E->SetEnabled(true);
  EXPECT_FALSE(E->Button(0)->GetEnabled());
  // Only the button is off; the composite itself stays enabled.
  EXPECT_TRUE(E->GetEnabled());
  TabIn(E->Edit());
  Key(E->Edit(), VK_DOWN, {ssAlt});
  // A direct BtnClick call is refused as well, not only the key and mouse routes.
  E->BtnClick(E->Button(0));
  EXPECT_EQ(Clicks, 0);
  E->SetReadOnly(false);
  EXPECT_TRUE(E->Button(0)->GetEnabled());
}

TEST_F(TBtnEditTest, AHandlerThatRaisesLeavesTheFocusWhereItWas) {
  auto* E = Btn();
  E->SetOnBtnClick([](TObject*) { throw std::runtime_error("no"); });
  Before->SetFocus();
  EXPECT_THROW(ClickButton(E), std::runtime_error);
  // The exception leaves the click before the focus would move, so the control that had it keeps
  // it.
  EXPECT_TRUE(Before->Focused());
}

// The handler frees the button edit, or the form holding it, from the
// button's release or from Alt+Down in the inner edit; nothing touches the
// freed controls afterwards (the sanitizers would see it).
TEST_F(TBtnEditTest, AHandlerThatFreesTheEditOrItsFormEndsTheClick) {
  struct Case {
    const char* Name;
    bool FreesForm;
    bool ByKey;
  };
  const Case Cases[] = {
      {"click frees the edit", false, false},
      {"click frees the form", true, false},
      {"Alt+Down frees the edit", false, true},
      {"Alt+Down frees the form", true, true},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // An earlier case may have reset Form, so SetUp builds a fresh form and dataset before the
    // next edit is made.
    if (!Form) SetUp();
    auto* E = Btn();
    int Ran = 0;
    // E is captured by value because the handler may delete it. Ran proves the handler ran exactly
    // once even though it freed its own caller.
    E->SetOnBtnClick([this, E, &Ran, FreesForm = C.FreesForm](TObject*) {
      if (FreesForm) Form.reset();
      else delete E;
      ++Ran;
    });
    TabIn(E->Edit());
    // Any key release that reaches the edit after Alt+Down has freed it fails the test.
    E->SetOnKeyUp([](TObject*, Word&, TShiftState) { ADD_FAILURE() << "a key released on a freed edit"; });
    if (C.ByKey) Key(E->Edit(), VK_DOWN, {ssAlt});
    else ClickButton(E);
    EXPECT_EQ(Ran, 1);
    // When the edit alone is freed, it must also have left the form's component list.
    if (C.FreesForm) EXPECT_FALSE(Form);
    else EXPECT_EQ(Form->FindComponent("Btn1"), nullptr);
  }
}

// ---- the button, layout, streaming ----

TEST_F(TBtnEditTest, TheButtonsPictureAndFlatLookAreTheButtonsOwn) {
  auto* E = Btn();
  // A new edit has no picture, a flat button and one glyph; the setters below forward to
  // Button(0).
  EXPECT_TRUE(E->GetGlyph()->Empty());
  EXPECT_TRUE(E->GetFlatBtn());
  EXPECT_EQ(E->GetNumGlyphs(), 1);
  TBitmap Arrow;
  LoadDownBtn(&Arrow);
  E->SetGlyph(&Arrow);
  E->SetNumGlyphs(2);
  E->SetFlatBtn(false);
  // The button's glyph has the arrow bitmap's width, showing that the bitmap reached the button.
  EXPECT_EQ(E->Button(0)->GetGlyph()->GetWidth(), SpinGlyphWidth);
  EXPECT_EQ(E->Button(0)->GetNumGlyphs(), 2);
  EXPECT_FALSE(E->Button(0)->GetFlat());
}

TEST_F(TBtnEditTest, TheLayoutFollowsTheWidth) {
  auto* E = Btn();
  // The default width is 92, and the inner edit gets the width less the 21-pixel button: 92 - 21 =
  // 71.
  EXPECT_EQ(E->GetWidth(), 92);
  EXPECT_EQ(E->Edit()->GetWidth(), 71);
  EXPECT_EQ(E->Edit()->GetAlignment(), taLeftJustify);
  E->SetWidth(200);
  // At 200 wide the inner edit is 200 - 21 = 179, and the button starts where the edit ends.
  EXPECT_EQ(E->Edit()->GetWidth(), 179);
  EXPECT_EQ(E->Button(0)->GetLeft(), 179);
  EXPECT_EQ(E->Button(0)->GetWidth(), 21);
  EXPECT_EQ(E->Button(0)->GetHeight(), E->Edit()->GetHeight());
}

TEST_F(TBtnEditTest, AFontChangeTakesTheInnerEditsHeight) {
  auto* E = Btn();
  E->GetFont()->SetSize(E->GetFont()->GetSize() + 4);
  // The default height is 21; a larger font must make the inner edit taller, and the frame and
  // button follow it.
  EXPECT_GT(E->Edit()->GetHeight(), 21) << "the edit grew with its font";
  EXPECT_EQ(E->GetHeight(), E->Edit()->GetHeight());
  EXPECT_EQ(E->Button(0)->GetHeight(), E->Edit()->GetHeight());
}

TEST_F(TBtnEditTest, TheStringEditsOptionsAndViewsAreForwarded) {
  auto* E = Btn();
  E->SetTrimLeading(true);
  E->SetProperAdjust(true);
  E->SetTrimTrailing(false);
  EXPECT_TRUE(E->Edit()->GetTrimLeading());
  EXPECT_TRUE(E->Edit()->GetProperAdjust());
  EXPECT_FALSE(E->Edit()->GetTrimTrailing());
  E->Edit()->SetText("  big bolt ");
  // The upper, lower and trimmed views are taken from the inner edit's text with both ends
  // trimmed, while GetText keeps the spaces.
  EXPECT_EQ(E->UpperText(), "BIG BOLT");
  EXPECT_EQ(E->LowerText(), "big bolt");
  EXPECT_EQ(E->TrimmedText(), "big bolt");
  EXPECT_EQ(E->GetText(), "  big bolt ") << "the plain text";
}

TEST_F(TBtnEditTest, AFormRoundTripKeepsTheSettings) {
  auto Saved = std::make_unique<TForm>(nullptr);
  Saved->SetName("Saved");
  auto* E = new TZYMDbBtnEdit(Saved.get());
  E->SetName("Btn1");
  E->SetParent(Saved.get());
  E->SetWidth(87);
  E->SetTrimLeading(true);
  E->SetTrimTrailing(false);
  E->SetFlatBtn(false);
  E->SetNumGlyphs(2);
  E->SetMaxLength(12);
  E->SetFlatEdit(true);
  E->SetReadOnly(true);
  const std::string Text = WriteComponentText(Saved.get());
  EXPECT_EQ(Text.find("Version"), std::string::npos) << Text;
  // Registration comes before reading so that the class names in the saved text resolve.
  RegisterDbRtClasses();
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* R = dynamic_cast<TZYMDbBtnEdit*>(Copy->FindComponent("Btn1"));
  ASSERT_NE(R, nullptr) << Text;
  EXPECT_EQ(R->GetWidth(), 87);
  // The inner edit's width is recomputed from the streamed width: 87 - 21 = 66.
  EXPECT_EQ(R->Edit()->GetWidth(), 66);
  EXPECT_TRUE(R->GetTrimLeading());
  EXPECT_FALSE(R->GetTrimTrailing());
  EXPECT_FALSE(R->GetFlatBtn());
  EXPECT_EQ(R->GetNumGlyphs(), 2);
  EXPECT_EQ(R->GetMaxLength(), 12);
  EXPECT_TRUE(R->GetFlatEdit());
  EXPECT_TRUE(R->GetReadOnly());
  // ReadOnly set while reading must switch the button off, just as the setter does.
  EXPECT_FALSE(R->Button(0)->GetEnabled());
}

}  // namespace
}  // namespace zymqix
