// Forms of the framework's own controls written and read back as text.
#include "vcl/core/Streaming.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/controls/StdCtrls.h"

#include "../core/ReadErrorCase.h"

using namespace vcl;

namespace {

// Looks up a component owned by Root by name and casts it to T. A missing or wrongly typed
// component records a failure naming it but still returns null, so callers follow with ASSERT_TRUE
// before using the result.
template <class T>
T* Find(TComponent* Root, const char* Name) {
  auto* C = dynamic_cast<T*>(Root->FindComponent(Name));
  EXPECT_NE(C, nullptr) << Name;
  return C;
}

class StreamingTest : public ::testing::Test {};

}  // namespace

TEST_F(StreamingTest, AFormOfTheFrameworksControlsRoundTrips) {
  std::string Text;
  {
    // The form lives only in this block, so the text is read back after the original and all its
    // owned controls are gone, and the copy cannot share anything with them.
    TForm Form(nullptr);
    Form.SetName("Form1");
    Form.SetCaption("Entry");
    auto* Panel = new TPanel(&Form);
    Panel->SetName("Panel1");
    Panel->SetParent(&Form);
    auto* Label = new TLabel(&Form);
    Label->SetName("Label1");
    Label->SetParent(Panel);
    Label->SetCaption("Name:");
    auto* Edit = new TEdit(&Form);
    Edit->SetName("Edit1");
    Edit->SetParent(Panel);
    Edit->SetText("abc");
    Edit->SetMaxLength(10);
    Edit->SetPasswordChar('*');
    Edit->GetFont()->SetName("Arial");
    Form.SetActiveControl(Edit);
    Text = WriteComponentText(&Form);
  }
  // Each nesting level adds two spaces of indent, so Edit1 inside Panel1 inside Form1 is indented
  // four and its properties six. The active control is written on the form as a name.
  EXPECT_NE(Text.find("    object Edit1: TEdit\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("      PasswordChar = '*'\n"), std::string::npos) << Text;
  EXPECT_NE(Text.find("  ActiveControl = Edit1\n"), std::string::npos) << Text;

  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  // Writing the copy again must give the very same text, so a read neither loses nor adds
  // anything.
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
  auto* Form = dynamic_cast<TForm*>(Copy.get());
  ASSERT_NE(Form, nullptr);
  auto* Panel = Find<TPanel>(Form, "Panel1");
  auto* Edit = Find<TEdit>(Form, "Edit1");
  ASSERT_TRUE(Panel && Edit);
  EXPECT_EQ(Panel->GetParent(), Form);
  EXPECT_EQ(Edit->GetParent(), Panel);
  // The ActiveControl line names Edit1, and it must resolve to the Edit1 read from the same text.
  EXPECT_EQ(Form->GetActiveControl(), Edit);
  EXPECT_EQ(Edit->GetText(), "abc");
  EXPECT_EQ(Edit->GetPasswordChar(), '*');
  EXPECT_EQ(Edit->GetFont()->GetName(), "Arial");
}

TEST_F(StreamingTest, ShowHintIsStoredOnlyByAControlThatDoesNotTakeItsParents) {
  std::string Text;
  {
    TForm Form(nullptr);
    Form.SetName("Form1");
    // Edits parented after this take the form's True through ParentShowHint.
    Form.SetShowHint(true);
    auto* Follows = new TEdit(&Form);
    Follows->SetName("Follows");
    Follows->SetParent(&Form);  // takes the form's True
    auto* Own = new TEdit(&Form);
    Own->SetName("Own");
    Own->SetParent(&Form);
    Own->SetShowHint(false);  // its own, no longer the parent's
    Text = WriteComponentText(&Form);
  }
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* Form = dynamic_cast<TForm*>(Copy.get());
  ASSERT_NE(Form, nullptr);
  auto* Follows = Find<TEdit>(Form, "Follows");
  auto* Own = Find<TEdit>(Form, "Own");
  ASSERT_TRUE(Follows && Own);
  // Follows has no ShowHint line of its own, yet it reads back as following the form and showing
  // hints. Own's explicit False both turns ParentShowHint off and survives the round trip.
  EXPECT_TRUE(Follows->GetParentShowHint()) << Text;
  EXPECT_TRUE(Follows->GetShowHint());
  EXPECT_FALSE(Own->GetParentShowHint());
  EXPECT_FALSE(Own->GetShowHint()) << Text;
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
}

TEST_F(StreamingTest, TabOrderOwnFontAndComboSelectionSurviveARoundTrip) {
  std::string Text;
  {
    TForm Form(nullptr);
    Form.SetName("Form1");
    Form.GetFont()->SetColor(clRed);
    Form.GetFont()->SetName("Courier");
    std::vector<TEdit*> Edits;
    for (const char* Name : {"E1", "E2", "E3"}) {
      auto* E = new TEdit(&Form);
      E->SetName(Name);
      E->SetParent(&Form);
      Edits.push_back(E);
    }
    // Moving E3 to 0 and then E2 to 1 pushes E1, created first at 0, to 2.
    Edits[2]->SetTabOrder(0);
    Edits[1]->SetTabOrder(1);  // E3, E2, E1
    // A font of its own that happens to equal a fresh font's values.
    Edits[0]->SetParentFont(false);
    // These values equal a fresh font's, so the text must still record that E1 has its own font,
    // or E1 would read back following the form's red Courier.
    Edits[0]->GetFont()->SetColor(clWindowText);
    Edits[0]->GetFont()->SetName(TFont::DefaultName);
    auto* Combo = new TComboBox(&Form);
    Combo->SetName("Combo");
    Combo->SetParent(&Form);
    Combo->GetItems()->Add("one");
    Combo->GetItems()->Add("two");
    // The index is written, and the copy must show the text of the item it selects.
    Combo->SetItemIndex(1);
    Text = WriteComponentText(&Form);
  }
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* Form = dynamic_cast<TForm*>(Copy.get());
  ASSERT_NE(Form, nullptr);
  auto* E1 = Find<TEdit>(Form, "E1");
  auto* E2 = Find<TEdit>(Form, "E2");
  auto* E3 = Find<TEdit>(Form, "E3");
  auto* Combo = Find<TComboBox>(Form, "Combo");
  ASSERT_TRUE(E1 && E2 && E3 && Combo);
  EXPECT_EQ(E3->GetTabOrder(), 0) << Text;
  EXPECT_EQ(E2->GetTabOrder(), 1);
  EXPECT_EQ(E1->GetTabOrder(), 2);
  EXPECT_FALSE(E1->GetParentFont());
  EXPECT_EQ(E1->GetFont()->GetColor(), clWindowText) << "not the form's red";
  EXPECT_EQ(E1->GetFont()->GetName(), TFont::DefaultName);
  EXPECT_EQ(E2->GetFont()->GetColor(), clRed) << "a control taking its parent's font";
  EXPECT_EQ(Combo->GetItemIndex(), 1) << Text;
  EXPECT_EQ(Combo->GetText(), "two");
  EXPECT_EQ(WriteComponentText(Copy.get()), Text);
  // Loaded is run again after a move made at run time, and E1 must keep order 0 rather than regain
  // the 2 that was read.
  E1->SetTabOrder(0);  // moved at run time: the order read is not applied again
  Form->Loaded();
  EXPECT_EQ(E1->GetTabOrder(), 0);
}

TEST_F(StreamingTest, AFormReadAsVisibleFocusesItsActiveControl) {
  std::string Text;
  {
    TForm Form(nullptr);
    Form.SetName("Shown");
    auto* First = new TEdit(&Form);
    First->SetName("First");
    First->SetParent(&Form);
    auto* Second = new TEdit(&Form);
    Second->SetName("Second");
    Second->SetParent(&Form);
    Form.SetActiveControl(Second);
    // Shown at write time so that the text records Visible = True, and hidden again before the
    // block ends.
    Form.Show();
    Text = WriteComponentText(&Form);
    Form.Hide();
  }
  ASSERT_NE(Text.find("  Visible = True\n"), std::string::npos) << Text;
  // Reading a text with Visible = True shows the copy, and the focus goes to the active control
  // the text names. The copy is hidden before it is destroyed.
  std::unique_ptr<TComponent> Copy(ReadComponentText(Text, nullptr));
  auto* Form = dynamic_cast<TForm*>(Copy.get());
  ASSERT_NE(Form, nullptr);
  auto* Second = Find<TEdit>(Form, "Second");
  ASSERT_NE(Second, nullptr);
  EXPECT_EQ(Form->GetActiveControl(), Second);
  EXPECT_TRUE(Second->Focused()) << "the active control read from the text has the focus";
  Form->Hide();
}

// ---- errors ----

using vcltest::BadText;

// Each BadText case is passed to ExpectReadError, which checks the exact message of the read
// error.
class ReadErrors : public StreamingTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(ReadErrors, RaiseNamingTheLineAndLeaveNothingBehind) { vcltest::ExpectReadError(GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadErrors,
    ::testing::Values(BadText{"LongChar", "object Form1: TEdit\n  PasswordChar = 'ab'\nend\n",
                              "Line 2: Error reading Form1.PasswordChar: Invalid property value"}),
    vcltest::BadTextName);
