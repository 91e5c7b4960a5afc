// The state colours and the flat border on a control that is not an edit.
#include "db_rt/support/ZYMQIXStateColors.h"

#include <gtest/gtest.h>

#include "DbEditFixture.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/gdi/Windows.h"

namespace zymqix::test {
namespace {

using namespace vcl;

/// A panel that paints its state as a field-bound control does; read-only and
/// focus are its own flags here.
class TColouredPanel : public TCustomPanel {
public:
  explicit TColouredPanel(TComponent* AOwner)
      : TCustomPanel(AOwner), Colors(*this, {[this] { return IsReadOnly; }, [this] { return HasFocus; }, nullptr}) {}

  TZYMStateColors Colors;
  bool IsReadOnly = false;
  bool HasFocus = false;
};

class TStateColorsTest : public TDbEditFixture {
protected:
  // Each colour is distinct, so a single colour read back names the state that chose it.
  static constexpr TColor RO = 0x0000C0, RW = 0x00C000, Focus = 0xC00000, Disabled = 0x808000,
                          BorderFocus = 0x000040, BorderUnfocus = 0x004000;

  TColouredPanel* MakePanel() {
    auto* P = new TColouredPanel(Form.get());
    P->SetParent(Form.get());
    return P;
  }
  TColouredPanel* MakeColoured() {
    auto* P = MakePanel();
    P->Colors.SetColorRO(RO);
    P->Colors.SetColorRW(RW);
    P->Colors.SetColorFocus(Focus);
    P->Colors.SetColorDisabled(Disabled);
    P->Colors.SetColorBorderFocus(BorderFocus);
    P->Colors.SetColorBorderUnfocus(BorderUnfocus);
    return P;
  }
  // Reads through the window DC, so border pixels at the outer edge can be reached. The DC is
  // released to keep the live-DC count checked later balanced.
  static COLORREF Pixel(TWinControl* C, int X, int Y) {
    HWND W = C->GetHandle();
    HDC DC = GetWindowDC(W);
    COLORREF Result = GetPixel(DC, X, Y);
    ReleaseDC(W, DC);
    return Result;
  }
};

TEST_F(TStateColorsTest, APanelTakesTheColourOfItsState) {
  struct TCase {
    const char* Name;
    bool Enabled, ReadOnly, Focused;
    TColor Expected;
  };
  // The rows set the order of precedence: disabled wins even over read-only and focused, and
  // read-only wins over focused.
  const TCase Cases[] = {
      {"disabled", false, true, true, Disabled},
      {"read-only", true, true, true, RO},
      {"focused", true, false, true, Focus},
      {"editable", true, false, false, RW},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto* P = MakeColoured();
    P->SetEnabled(C.Enabled);
    P->IsReadOnly = C.ReadOnly;
    P->HasFocus = C.Focused;
    P->Colors.UpdateColors();
    EXPECT_EQ(P->GetColor(), C.Expected);
    delete P;
  }
}

// With a border of 2, pixels (0,0) and (1,1) take the border colour and (2,2) takes the fill.
// Mouse enter swaps in the focus colours and mouse leave restores the others. Live DC and brush
// counts must end where they began.
TEST_F(TStateColorsTest, AFlatPanelDrawsItsBorderAndGivesBackWhatItTook) {
  const TGdiCounters Start = GdiCounters();
  auto* P = MakeColoured();
  P->Colors.SetFlatBorder(2);
  P->Colors.SetFlat(true);
  Paint();
  P->Colors.FlattenControl();
  EXPECT_EQ(P->GetColor(), RW) << "plain look";
  EXPECT_EQ(Pixel(P, 0, 0), static_cast<COLORREF>(ColorToRGB(BorderUnfocus)));
  EXPECT_EQ(Pixel(P, 1, 1), static_cast<COLORREF>(ColorToRGB(BorderUnfocus)));
  EXPECT_EQ(Pixel(P, 2, 2), static_cast<COLORREF>(ColorToRGB(RW)));
  P->Colors.MouseEntered();
  EXPECT_EQ(P->GetColor(), Focus) << "hot look under the mouse";
  EXPECT_EQ(Pixel(P, 0, 0), static_cast<COLORREF>(ColorToRGB(BorderFocus)));
  P->Colors.MouseLeft();
  EXPECT_EQ(Pixel(P, 0, 0), static_cast<COLORREF>(ColorToRGB(BorderUnfocus)));
  delete P;
  EXPECT_EQ(GdiCounters().LiveDCs(), Start.LiveDCs());
  EXPECT_EQ(GdiCounters().LiveBrushes(), Start.LiveBrushes());
}

// LoadGlobals turns defaults on and writing any colour turns them off. Turning them on again reads
// the globals as they are at that moment.
TEST_F(TStateColorsTest, AColourWrittenTurnsTheDefaultsOffAndTurningThemOnReadsTheGlobalsNow) {
  auto* P = MakePanel();
  P->Colors.LoadGlobals();
  EXPECT_TRUE(P->Colors.GetColorDefaults());
  P->Colors.SetColorRW(RW);
  EXPECT_FALSE(P->Colors.GetColorDefaults());
  ZYMRWColor = 0x123456;
  ZYMROColor = 0x654321;
  P->Colors.SetColorDefaults(true);
  EXPECT_EQ(P->Colors.GetColorRW(), 0x123456);
  EXPECT_EQ(P->Colors.GetColorRO(), 0x654321);
  EXPECT_EQ(P->GetColor(), 0x123456) << "repainted in the new colour";
}

// Two BeginUpdate calls hold back the repaint, yet a single EndUpdate applies the new colour.
TEST_F(TStateColorsTest, NothingIsPaintedUntilTheUpdateEnds) {
  auto* P = MakeColoured();
  P->Colors.UpdateColors();
  P->Colors.BeginUpdate();
  P->Colors.BeginUpdate();
  P->Colors.SetColorRW(0x111111);
  EXPECT_EQ(P->GetColor(), RW);
  P->Colors.EndUpdate();
  EXPECT_EQ(P->GetColor(), 0x111111) << "one EndUpdate ends any number of BeginUpdate calls";
}

}  // namespace
}  // namespace zymqix::test
