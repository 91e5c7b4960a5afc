/*
 * Tests the rt panel and button classes on a form that each fixture creates and shows. Font
 * changes must reach the DoFontChange hook, and the colour-defaults switch must restore the panel
 * colour while the version text stays fixed. A speed button must repeat its click while held and
 * stream those settings, and the spin-arrow glyphs must have the expected shapes.
 */
#include "rt/ZYMQIXPanels.h"

#include <gtest/gtest.h>

#include <memory>

#include "vcl/controls/Forms.h"
#include "vcl/controls/Simulate.h"
#include "vcl/core/Host.h"
#include "vcl/core/Streaming.h"

using namespace vcl;
using namespace zymqix;

namespace {

class TFontWatchPanel : public TZYMCustomPanel {
public:
  using TZYMCustomPanel::TZYMCustomPanel;
  // Counts DoFontChange calls so the test can see both the panel's own font changes and those
  // taken from the parent.
  int FontChanges = 0;

protected:
  void DoFontChange() override { ++FontChanges; }
};

class PanelsTest : public ::testing::Test {
protected:
  void SetUp() override {
    Form = std::make_unique<TForm>(nullptr);
    Form->Show();
  }
  THostScope HostScope;
  std::unique_ptr<TForm> Form;
};

}  // namespace

TEST_F(PanelsTest, FontChangesReachDoFontChangeWhetherOwnOrFromTheParent) {
  auto* P = new TFontWatchPanel(Form.get());
  P->SetParent(Form.get());
  // The count is reset after parenting so that only the SetSize call below is counted.
  P->FontChanges = 0;
  P->GetFont()->SetSize(14);
  EXPECT_EQ(P->FontChanges, 1);
  P->SetParentFont(true);
  const int Before = P->FontChanges;
  // With ParentFont on, the form's change must reach the panel's hook, and the panel's size must
  // follow the form's.
  Form->GetFont()->SetSize(20);
  EXPECT_GT(P->FontChanges, Before) << "a font taken from the parent is a change too";
  EXPECT_EQ(P->GetFont()->GetSize(), 20);
}

TEST_F(PanelsTest, ColourDefaultsPutTheColourBackAndVersionIsFixed) {
  auto* P = new TZYMCustomPanel(Form.get());
  EXPECT_TRUE(P->GetColor_Defaults());
  P->SetColor_Defaults(false);
  P->SetColor(clRed);
  EXPECT_EQ(P->GetColor(), clRed);
  P->SetColor_Defaults(true);
  EXPECT_EQ(P->GetColor(), TCustomPanel::DefaultColor);
  P->SetVersion("9");
  EXPECT_EQ(P->GetVersion(), "2.0.0");
}

TEST_F(PanelsTest, SpeedBtnRepeatsWhileHeldAndStreamsItsRepeatSettings) {
  // The host clock is fixed so that only SimulateTimePasses drives the repeat. Holding for 1000 ms
  // at a 400 ms interval must give three clicks in all.
  Host().FixNow(45000.25);
  auto* B = new TZYMSpeedBtn(Form.get());
  B->SetName("Up");
  B->SetParent(Form.get());
  int Clicks = 0;
  B->SetOnClick([&](TObject*) { ++Clicks; });
  B->SetAutoRepeat(true);
  B->SetRepeatInterval(400);
  SimulateMouseDown(B);
  SimulateTimePasses(1000);
  SimulateMouseUp(B);
  EXPECT_EQ(Clicks, 3);

  const std::string Text = WriteComponentText(Form.get());
  EXPECT_NE(Text.find("AutoRepeat = True"), std::string::npos) << Text;
  EXPECT_NE(Text.find("RepeatInterval = 400"), std::string::npos) << Text;
}

TEST_F(PanelsTest, ArrowGlyphsPointTheirWay) {
  TBitmap Up, Down;
  LoadUpBtn(&Up);
  LoadDownBtn(&Down);
  ASSERT_EQ(Up.GetWidth(), SpinGlyphWidth);
  ASSERT_EQ(Up.GetHeight(), SpinGlyphHeight);
  // Mid is the centre column, where the arrow's one-pixel tip sits. Its left neighbour must be
  // ground.
  const int Mid = SpinGlyphWidth / 2;
  // The point is one pixel; the base row is the widest.
  EXPECT_EQ(Up.Pixel(Mid, 0), static_cast<COLORREF>(clBlack));
  EXPECT_EQ(Up.Pixel(Mid - 1, 0), static_cast<COLORREF>(clWhite));
  EXPECT_EQ(Up.Pixel(1, SpinGlyphHeight - 1), static_cast<COLORREF>(clBlack));
  EXPECT_EQ(Down.Pixel(Mid, SpinGlyphHeight - 1), static_cast<COLORREF>(clBlack));
  EXPECT_EQ(Down.Pixel(Mid - 1, SpinGlyphHeight - 1), static_cast<COLORREF>(clWhite));
  EXPECT_EQ(Down.Pixel(1, 0), static_cast<COLORREF>(clBlack));
  EXPECT_EQ(Up.Pixel(0, SpinGlyphHeight - 1), static_cast<COLORREF>(clWhite)) << "the ground marks transparency";
}
