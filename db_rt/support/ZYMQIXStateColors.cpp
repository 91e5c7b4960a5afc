/*
 * Paints a windowed control's background to match its state and can replace its 3D edge with a
 * drawn flat border. UpdateColors ranks the states as disabled, then read-only, then focused, else
 * read-write, and asks the host callbacks for read-only and focus. With Flat on, every repaint
 * goes through FlattenControl, which chooses the plain or the hot look and draws frames straight
 * into the window DC. Colour setters store the value, clear FColorDefaults and repaint, and
 * FUpdateLock holds all painting back until EndUpdate.
 */
#include "db_rt/support/ZYMQIXStateColors.h"

#include <algorithm>
#include <initializer_list>
#include <optional>
#include <utility>

#include "vcl/gdi/Graphics.h"
#include "vcl/gdi/Windows.h"

namespace zymqix {

using namespace vcl;

namespace {

/// Brushes and a window DC given back on every path out of the flat-border drawing.
class TFlatPaintResources {
public:
  // Brushes are created in the order of Colors, so Brush(Index) follows that order; the DC covers
  // the whole window, non-client area included.
  TFlatPaintResources(HWND Wnd, std::initializer_list<TColor> Colors) : FWnd(Wnd) {
    for (TColor C : Colors) FBrushes[FCount++] = CreateSolidBrush(static_cast<COLORREF>(ColorToRGB(C)));
    FDC = GetWindowDC(Wnd);
  }
  // Releases only a DC it got and deletes only the brushes it created, so an early return in the
  // caller leaks nothing.
  ~TFlatPaintResources() {
    if (FDC) ReleaseDC(FWnd, FDC);
    for (int I = 0; I < FCount; ++I) DeleteObject(FBrushes[I]);
  }
  TFlatPaintResources(const TFlatPaintResources&) = delete;
  TFlatPaintResources& operator=(const TFlatPaintResources&) = delete;
  HDC DC() const { return FDC; }
  HBRUSH Brush(int Index) const { return FBrushes[Index]; }

private:
  HWND FWnd;
  HDC FDC = nullptr;
  HBRUSH FBrushes[5] = {};
  int FCount = 0;
};

}  // namespace

TZYMStateColors::TZYMStateColors(TWinControl& Control, TZYMStateColorsHost Host)
    : FControl(Control), FHost(std::move(Host)) {}

void TZYMStateColors::LoadGlobals() {
  FColorRO = ZYMROColor;
  FColorRW = ZYMRWColor;
  FColorFocus = ZYMFocusColor;
  FColorBorderFocus = ZYMBorderFocusColor;
  FColorBorderUnfocus = ZYMBorderNonFocusColor;
  FColorDisabled = ZYMDisabledColor;
}

void TZYMStateColors::EndUpdate() {
  FUpdateLock = false;
  UpdateColors();
}

// Turning defaults off keeps the current colours; only turning them on reloads, through the host's
// step when one is set.
void TZYMStateColors::SetColorDefaults(bool Value) {
  if (Value == FColorDefaults) return;
  FColorDefaults = Value;
  if (!Value) return;
  if (FHost.ToDefaults) FHost.ToDefaults();
  else LoadGlobals();
  UpdateColors();
}

// Any change clears the defaults flag, even one that sets a colour back to its default value.
void TZYMStateColors::SetStateColor(TColor& Stored, TColor Value) {
  if (Value == Stored) return;
  Stored = Value;
  FColorDefaults = false;
  UpdateColors();
}

void TZYMStateColors::SetColorDisabled(TColor Value) {
  if (Value == FColorDisabled) return;
  FColorDisabled = Value;
  FColorDefaults = false;
  // An enabled control does not show the disabled colour, so there is nothing to repaint.
  if (FControl.GetEnabled()) return;
  // Enabling and disabling again rebuilds the disabled appearance in the new colour.
  FControl.SetEnabled(true);
  FControl.SetEnabled(false);
}

// For example, a control that is both disabled and read-only gets FColorDisabled, because disabled
// is tested first.
void TZYMStateColors::UpdateColors() {
  if (FUpdateLock) return;
  if (FFlat) {
    FlattenControl();
  } else if (!FControl.GetEnabled()) {
    FControl.SetColor(FColorDisabled);
  } else if (FHost.ReadOnly()) {
    FControl.SetColor(FColorRO);
  } else {
    FControl.SetColor(FHost.Focused() ? FColorFocus : FColorRW);
  }
  FControl.Invalidate();
}

void TZYMStateColors::FlattenControl() {
  if (FUpdateLock) return;
  const bool ReadOnly = FHost.ReadOnly();
  TColor PlainFill = FColorRW, HotFill = FColorFocus;
  if (!FControl.GetEnabled()) {
    PlainFill = HotFill = FColorDisabled;
  } else if (ReadOnly) {
    PlainFill = HotFill = FColorRO;
  }
  // Designing always gives the plain look; otherwise focus or the mouse being over the control
  // gives the hot one.
  const bool Plain = FControl.IsDesigning() || !(FHost.Focused() || FMouseInControl);
  FControl.SetColor(Plain ? PlainFill : (ReadOnly ? FColorRO : FColorFocus));
  // Without a window there is nothing to draw on yet; its first non-client
  // paint draws the border.
  if (!FControl.HandleAllocated()) return;
  HWND Wnd = FControl.GetHandle();
  // Brush indices: 0 focus border, 1 unfocus border, 2 plain fill, 3 hot fill, 4 button face.
  TFlatPaintResources Res(Wnd, {FColorBorderFocus, FColorBorderUnfocus, PlainFill, HotFill, clBtnFace});
  if (!Res.DC()) return;
  TRect R;
  GetWindowRect(Wnd, &R);
  // The screen rectangle is moved to the origin to match window-DC coordinates; (100,50)-(300,72)
  // becomes (0,0)-(200,22).
  OffsetRect(&R, -R.Left, -R.Top);
  const std::optional<TZYMDropButton> Button =
      FDropButton ? std::optional<TZYMDropButton>(FDropButton()) : std::nullopt;
  if (Button && Button->Shown) {
    // The button's own 3D edge gives way to three plain frames of its face colour.
    TRect D = Rect(R.Right - (Button->Width + 2), R.Top + 2, R.Right - 2, R.Bottom - 2);
    for (int I = 0; I < 3; ++I) {
      FrameRect(Res.DC(), &D, Res.Brush(4));
      InflateRect(&D, -1, -1);
    }
  }
  HBRUSH Border = Res.Brush(Plain ? 1 : 0);
  HBRUSH Fill = Res.Brush(Plain ? 2 : 3);
  FrameRect(Res.DC(), &R, Border);
  InflateRect(&R, -1, -1);
  // A two-pixel border adds a second ring of the same brush inside the first.
  if (FFlatBorder == 2) {
    FrameRect(Res.DC(), &R, Border);
    InflateRect(&R, -1, -1);
  }
  FrameRect(Res.DC(), &R, Fill);
  // The separator is drawn whenever a drop-button callback exists, even when the button is not
  // shown.
  if (!Button) return;
  // The line between the text and the button, in the border's colour.
  InflateRect(&R, 2, 2);
  // With a two-pixel border, 200 pixels wide and a 17-pixel button, the right edge moves to 181,
  // the button's left side.
  R.Right -= Button->Width + 2;
  FrameRect(Res.DC(), &R, Border);
}

// Turning Flat off recreates the window so the system redraws its normal edge.
void TZYMStateColors::SetFlat(bool Value) {
  if (Value == FFlat) return;
  FFlat = Value;
  if (FFlat) FlattenControl();
  else FControl.RecreateWnd();
}

void TZYMStateColors::SetFlatBorder(int Value) {
  // For example, 0 becomes 1 and 5 becomes 2.
  Value = std::clamp(Value, 1, 2);
  if (Value == FFlatBorder) return;
  FFlatBorder = Value;
  if (FFlat) FlattenControl();
}

void TZYMStateColors::NCPainted() {
  if (FFlat) FlattenControl();
}

void TZYMStateColors::MouseEntered() {
  FMouseInControl = true;
  if (FFlat) FlattenControl();
}

void TZYMStateColors::MouseLeft() {
  FMouseInControl = false;
  if (FFlat) FlattenControl();
}

// Disabling sets the colour directly; enabling goes through the full state choice, which includes
// the flat border.
void TZYMStateColors::EnabledChanged() {
  if (FControl.GetEnabled()) UpdateColors();
  else FControl.SetColor(FColorDisabled);
}

}  // namespace zymqix
