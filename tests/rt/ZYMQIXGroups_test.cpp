#include "rt/ZYMQIXGroups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "rt/ZYMQIXCheckBox.h"
#include "rt/ZYMQIXSettings.h"
#include "tests/vcl/controls/FormFixture.h"
#include "vcl/core/Streaming.h"

namespace zymqix {
namespace {

using namespace vcl;

class TGroupsTest : public vcltest::TFormFixture {
protected:
  // Settings are reset after every test because one test sets the global ZYMEnterAsTab, and later
  // tests must see the defaults.
  void TearDown() override {
    vcltest::TFormFixture::TearDown();
    ResetZYMSettings();
  }
  // Adds a check group with Boxes items named B0, B1 and so on.
  TZYMCheckGroup* Checks(int Boxes) {
    auto* G = Add<TZYMCheckGroup>("Checks");
    G->SetBounds(0, 0, 300, 700);
    for (int I = 0; I < Boxes; ++I) G->GetItems()->Add("B" + std::to_string(I));
    return G;
  }
  /// Key K on button I of G.
  static void Key(TZYMCustomButtonGroup* G, int I, Word K) { SimulateKey(G->GetButton(I), K); }
  TZYMRadioGroup* Radio() {
    auto* G = Add<TZYMRadioGroup>("Radio");
    G->GetItems()->SetCommaText("One,Two,Three");
    return G;
  }
};

TEST_F(TGroupsTest, CheckGroupValueIsOneBitPerBox) {
  auto* G = Checks(32);
  struct Case {
    int Box;
    int32_t Value;
  };
  // Box 31 is the sign bit, so its value is INT32_MIN. Resetting with SetValue(0) before each case
  // proves that exactly one box is checked. SetValue(-1) sets all 32 bits and so checks every box.
  for (const Case& C : {Case{0, 1}, Case{1, 2}, Case{2, 4}, Case{30, 1 << 30}, Case{31, INT32_MIN}}) {
    G->SetValue(0);
    G->SetChecked(C.Box, true);
    EXPECT_EQ(G->GetValue(), C.Value) << "box " << C.Box;
    for (int I = 0; I < 32; ++I) EXPECT_EQ(G->GetChecked(I), I == C.Box) << "box " << C.Box << ", " << I;
  }
  G->SetValue(-1);
  for (int I = 0; I < 32; ++I) EXPECT_TRUE(G->GetChecked(I)) << I;
}

// Inserting at index 0 takes 31 boxes to 32, which is allowed. Any further Add, Insert or SetItems
// must throw EZYMGroupItems. A refused list must leave the 32 items unchanged and must not leave
// the list in update mode. A 32-item list is then accepted.
TEST_F(TGroupsTest, CheckGroupRefusesMoreBoxesThanTheValueHasBitsAndKeepsItsItems) {
  auto* G = Checks(31);
  G->GetItems()->Insert(0, "first");  // the 32nd fits
  EXPECT_EQ(G->ButtonCount(), 32);
  EXPECT_THROW(G->GetItems()->Add("33rd"), EZYMGroupItems);
  EXPECT_THROW(G->GetItems()->Insert(5, "33rd"), EZYMGroupItems);
  TStringList Many;
  for (int I = 0; I < 33; ++I) Many.Add("N" + std::to_string(I));
  EXPECT_THROW(G->SetItems(&Many), EZYMGroupItems);
  EXPECT_EQ(G->GetItems()->Count(), 32);
  EXPECT_EQ(G->GetItems()->Get(0), "first") << "a refused list changes nothing";
  EXPECT_FALSE(G->GetItems()->Updating());
  Many.Delete(0);
  G->SetItems(&Many);
  EXPECT_EQ(G->ButtonCount(), 32);
}

TEST_F(TGroupsTest, CheckGroupKeepsBitsOfBoxesItDoesNotHave) {
  auto* G = Checks(2);
  // 0x104 sets bit 2 and bit 8, and the group has only boxes 0 and 1. Clicking box 0 adds bit 0,
  // giving 0x105, so the bits that have no box survive.
  G->SetValue(0x104);
  SimulateClick(G->GetButton(0));
  EXPECT_EQ(G->GetValue(), 0x105);
  EXPECT_EQ(G->GetItemIndex(), 0) << "the clicked box has the focus";
}

// While Null, Value reads 0 and every box shows grayed. Clicking box 2 ends Null and leaves Value
// = 4 (bit 2 alone), not the earlier 6.
TEST_F(TGroupsTest, NullShowsGrayedReadsZeroAndEndsWithAToggle) {
  auto* G = Checks(3);
  G->SetValue(6);
  G->SetNull(true);
  EXPECT_EQ(G->GetValue(), 0);
  EXPECT_EQ(dynamic_cast<TCustomCheckBox*>(G->GetButton(1))->GetState(), cbGrayed);
  SimulateClick(G->GetButton(2));
  EXPECT_FALSE(G->GetNull());
  EXPECT_EQ(G->GetValue(), 4);
}

// ReadOnly blocks clicks from the user only. Setting ItemIndex from code still works.
TEST_F(TGroupsTest, ReadOnlyGroupsRefuseTheUser) {
  auto* C = Checks(2);
  auto* R = Radio();
  R->SetItemIndex(0);
  C->SetReadOnly(true);
  R->SetReadOnly(true);
  SimulateClick(C->GetButton(1));
  SimulateClick(R->GetButton(2));
  EXPECT_EQ(C->GetValue(), 0);
  EXPECT_EQ(R->GetItemIndex(), 0);
  R->SetItemIndex(1);
  EXPECT_EQ(R->GetItemIndex(), 1) << "code still selects";
}

// Events fire once per pick: click 1, arrow right to 2, left to 1, left to 0. The repeated click
// on an already selected button counts neither as a click nor as a change. With button 1 disabled,
// Down from 0 skips to 2.
TEST_F(TGroupsTest, RadioGroupPicksByClickSpaceAndArrowsAndClicksOncePerPick) {
  auto* R = Radio();
  int Clicks = 0, Changes = 0;
  R->SetOnClick([&](TObject*) { ++Clicks; });
  R->SetOnChange([&](TObject*) { ++Changes; });
  SimulateClick(R->GetButton(1));
  EXPECT_EQ(R->GetItemIndex(), 1);
  SimulateClick(R->GetButton(1));
  Key(R, 1, VK_RIGHT);
  EXPECT_EQ(R->GetItemIndex(), 2);
  Key(R, 2, VK_LEFT);
  Key(R, 1, VK_LEFT);
  EXPECT_EQ(R->GetItemIndex(), 0);
  EXPECT_EQ(Clicks, 4) << "picking the selected button again is no click";
  EXPECT_EQ(Changes, 4);
  R->GetButton(1)->SetEnabled(false);
  Key(R, 0, VK_DOWN);
  EXPECT_EQ(R->GetItemIndex(), 2) << "a disabled button is passed over";
}

// Tab focuses the selected button, or the first one when nothing is selected, and never changes
// ItemIndex.
TEST_F(TGroupsTest, RadioGroupTabReachesTheSelectedOrFirstButton) {
  auto* Before = Add<TZYMCheckBox>("Before");
  auto* R = Radio();
  Before->SetFocus();
  SimulateKey(Before, VK_TAB);
  EXPECT_TRUE(R->GetButton(0)->Focused());
  EXPECT_EQ(R->GetItemIndex(), -1) << "reaching a button by Tab picks nothing";
  R->SetItemIndex(2);
  Before->SetFocus();
  SimulateKey(Before, VK_TAB);
  EXPECT_TRUE(R->GetButton(2)->Focused());
}

// The first Backspace logs nothing because AllowGrayed is off. The second logs click and change.
// While read-only, the click and Space log nothing. SetState from code logs click and change
// again, for four entries in total.
TEST_F(TGroupsTest, CheckBoxReadOnlyBackspaceAndChangeEvent) {
  auto* B = Add<TZYMCheckBox>("Box");
  std::vector<std::string> Log;
  B->SetOnClick([&](TObject*) { Log.push_back("click"); });
  B->SetOnChange([&](TObject*) { Log.push_back("change"); });
  B->SetFocus();
  SimulateKey(B, VK_BACK);
  EXPECT_EQ(B->GetState(), cbUnchecked) << "grayed only when allowed";
  B->SetAllowGrayed(true);
  SimulateKey(B, VK_BACK);
  EXPECT_EQ(B->GetState(), cbGrayed);
  EXPECT_FALSE(B->GetChecked());
  B->SetReadOnly(true);
  SimulateClick(B);
  SimulateKey(B, VK_SPACE);
  EXPECT_EQ(B->GetState(), cbGrayed);
  B->SetState(cbChecked);
  EXPECT_EQ(Log, (std::vector<std::string>{"click", "change", "click", "change"}));
}

// With the global ZYMEnterAsTab set, Return on a group button moves the focus on to the next
// control.
TEST_F(TGroupsTest, EnterMovesOnFromAButtonWhenEnterIsTab) {
  auto* R = Radio();
  auto* After = Add<TZYMCheckBox>("After");
  R->SetItemIndex(0);
  R->GetButton(0)->SetFocus();
  ZYMEnterAsTab = true;
  SimulateKey(R->GetButton(0), VK_RETURN);
  EXPECT_TRUE(After->Focused());
}

// Version is left out of the streamed text even when it has been set explicitly, as on the check
// box.
TEST_F(TGroupsTest, VersionIsNeverStored) {
  Radio();
  Checks(1);
  Add<TZYMCheckBox>("Box")->SetVersion("9");
  Add<TZYMRadioBtn>("Btn");
  Add<TZYMGroupBox>("Box2");
  EXPECT_EQ(WriteComponentText(Form.get()).find("Version"), std::string::npos);
}

}  // namespace
}  // namespace zymqix
