/*
 * Tests the panel controls on the shown form of TFormFixture. A panel subclass sizes an owned edit
 * inside its Resize override and counts its calls, so the first test can tell a size change from a
 * move. Other tests check that deleting such a panel takes its focused inner edit with it and
 * leaves the form with no active control. The last two check a plain panel's default colour, bevel
 * and tab stop, its caption painting, and the pixels of a raised bevel.
 */
#include "vcl/controls/ExtCtrls.h"

#include <gtest/gtest.h>

#include "FormFixture.h"
#include "vcl/controls/StdCtrls.h"

using namespace vcl;

namespace {

// A panel that lays out one child to fill its client width, the way a composite does.
class TFramePanel : public TCustomPanel {
public:
  explicit TFramePanel(TComponent* AOwner) : TCustomPanel(AOwner) {
    Inner = new TEdit(this);
    Inner->SetParent(this);
  }
  TEdit* Inner = nullptr;
  int Resizes = 0;

protected:
  void Resize() override {
    ++Resizes;
    // The inner edit is kept 21 pixels narrower than the client area, so a client width of 200
    // gives it 179, as the first test checks.
    Inner->SetWidth(GetClientWidth() - 21);
    TCustomPanel::Resize();
  }
};

class PanelTest : public vcltest::TFormFixture {};

}  // namespace

TEST_F(PanelTest, ResizeRunsOnEverySizeChangeAndFiresOnResize) {
  auto* P = Add<TFramePanel>("P");
  int Events = 0;
  P->SetOnResize([&](TObject* S) {
    EXPECT_EQ(S, P);
    ++Events;
  });
  // Zeroed here so that only the size changes made below are counted.
  P->Resizes = 0;
  P->SetBounds(0, 0, 200, 21);
  EXPECT_EQ(P->Inner->GetWidth(), 179);
  P->SetLeft(5);  // a move is not a size change
  P->SetWidth(200);
  // SetBounds changed the size once; the move and the width set to its current 200 did not, so
  // there is one Resize and one OnResize.
  EXPECT_EQ(P->Resizes, 1);
  EXPECT_EQ(Events, 1);
  P->SetHeight(30);
  EXPECT_EQ(Events, 2);
}

TEST_F(PanelTest, OwnedChildrenGoWithThePanelAndTheFocusLeavesCleanly) {
  auto* P = Add<TFramePanel>("P");
  P->Inner->SetFocus();
  EXPECT_TRUE(P->Inner->Focused());
  delete P;  // ASan reports any use of the freed inner edit
  // The deleted panel took its owned edit with it, and that edit had the focus, so the form is
  // left with no active control.
  EXPECT_EQ(Form->GetActiveControl(), nullptr);
}

TEST_F(PanelTest, DefaultsAndCaptionPainting) {
  auto* P = Add<TPanel>("P");
  EXPECT_EQ(P->GetColor(), clBtnFace);
  EXPECT_EQ(P->GetBevelOuter(), bvRaised);
  EXPECT_FALSE(P->GetTabStop());
  P->SetCaption(" ");
  P->SetBevelOuter(bvNone);
  EXPECT_EQ(P->GetCaption(), " ");
  P->SetCaption("Total");
  Application()->ProcessMessages();
  const auto& Log = P->GetCanvas()->TextLog();
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.back().Text, "Total");
}

TEST_F(PanelTest, RaisedBevelPaintsLightAboveAndShadowBelow) {
  auto* P = Add<TPanel>("P");
  P->SetBounds(0, 0, 40, 20);
  Application()->ProcessMessages();
  HDC DC = GetWindowDC(P->GetHandle());
  // Window DC coordinates: row 0 is the top bevel edge and row 19 the bottom edge of the 20-high
  // panel, while (5,5) lies inside the face.
  EXPECT_EQ(GetPixel(DC, 5, 0), static_cast<COLORREF>(ColorToRGB(clBtnHighlight)));
  EXPECT_EQ(GetPixel(DC, 5, 19), static_cast<COLORREF>(ColorToRGB(clBtnShadow)));
  EXPECT_EQ(GetPixel(DC, 5, 5), static_cast<COLORREF>(ColorToRGB(clBtnFace)));
  ReleaseDC(P->GetHandle(), DC);
}
