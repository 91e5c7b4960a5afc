// The state colours and the flat border of a windowed control.
//
// Contract:
// - The control's background tells its state: ColorDisabled while disabled,
//   else ColorRO while read-only, else ColorFocus while focused, else ColorRW.
// - With Flat on, the control draws its own one- or two-pixel border into the
//   window's non-client area: ColorBorderUnfocus and the plain fill in the
//   plain look (designing, or neither focused nor under the mouse), else
//   ColorBorderFocus and the hot fill. DCs and brushes are given back on every
//   path.
// - Every colour setter stores a changed value, turns ColorDefaults off and
//   repaints; ColorDefaults turned on takes the colours from the base
//   package's globals as they are now (through the control's own defaults
//   step, which may add colours of its own).
// - Between BeginUpdate and EndUpdate nothing is painted; EndUpdate paints once.
//   The lock is a flag, not a counter.
// - Read-only and focus are the control's own notions (a data-aware control
//   keeps read-only in its data link); the control answers them through
//   TZYMStateColorsHost.
// - A control with a drop button at its right edge (a combo box) says so
//   (SetDropButton): the flat border then frames the button in clBtnFace and
//   draws a border line between the text and the button.
#pragma once

#include <functional>
#include <utility>

#include "rt/ZYMQIXSettings.h"
#include "vcl/controls/Controls.h"

namespace zymqix {

/// The drop button of a control that has one.
struct TZYMDropButton {
  int Width = 0;       ///< in pixels, without the two-pixel margin
  bool Shown = false;  ///< False for a style without a button (the line is still drawn)
};

/// What the colours ask of the control they paint.
struct TZYMStateColorsHost {
  std::function<bool()> ReadOnly;
  std::function<bool()> Focused;
  /// The control's colour-defaults step (SetColors2Defaults).
  std::function<void()> ToDefaults;
};

class TZYMStateColors {
public:
  static constexpr bool DefaultFlat = false;
  static constexpr int DefaultFlatBorder = 2;
  static constexpr bool DefaultColorDefaults = true;
  static constexpr vcl::TColor DefaultColorBorderFocus = vcl::clWindowFrame;
  static constexpr vcl::TColor DefaultColorBorderUnfocus = vcl::clWindow;
  static constexpr vcl::TColor DefaultColorDisabled = vcl::clBtnFace;
  static constexpr vcl::TColor DefaultColorFocus = vcl::clWindow;
  static constexpr vcl::TColor DefaultColorRO = defaults::ROColor;
  static constexpr vcl::TColor DefaultColorRW = vcl::clWindow;

  TZYMStateColors(vcl::TWinControl& Control, TZYMStateColorsHost Host);
  TZYMStateColors(const TZYMStateColors&) = delete;
  TZYMStateColors& operator=(const TZYMStateColors&) = delete;

  /// For a control with a drop button: where it is, asked at every flat paint.
  void SetDropButton(std::function<TZYMDropButton()> DropButton) { FDropButton = std::move(DropButton); }

  /// The six state colours from the base package's globals, written directly
  /// (no repaint, ColorDefaults untouched).
  void LoadGlobals();

  void BeginUpdate() { FUpdateLock = true; }
  void EndUpdate();
  bool Locked() const { return FUpdateLock; }

  /// Sets Color from the state, or draws the flat border when Flat; then invalidates.
  void UpdateColors();
  /// Draws the flat border and sets Color for the plain or the hot look.
  void FlattenControl();

  bool GetFlat() const { return FFlat; }
  /// True draws at once; False recreates the window to bring the normal edge back.
  void SetFlat(bool Value);
  int GetFlatBorder() const { return FFlatBorder; }
  /// 1 or 2 pixels; other values are clamped to that range.
  void SetFlatBorder(int Value);
  bool GetColorDefaults() const { return FColorDefaults; }
  void SetColorDefaults(bool Value);
  /// For colours kept outside this piece (a control's font colours): their setters turn the defaults off too.
  void ClearColorDefaults() { FColorDefaults = false; }

  vcl::TColor GetColorBorderFocus() const { return FColorBorderFocus; }
  void SetColorBorderFocus(vcl::TColor Value) { SetStateColor(FColorBorderFocus, Value); }
  vcl::TColor GetColorBorderUnfocus() const { return FColorBorderUnfocus; }
  void SetColorBorderUnfocus(vcl::TColor Value) { SetStateColor(FColorBorderUnfocus, Value); }
  vcl::TColor GetColorDisabled() const { return FColorDisabled; }
  /// A disabled control is enabled and disabled again so that it repaints in the new colour.
  void SetColorDisabled(vcl::TColor Value);
  vcl::TColor GetColorFocus() const { return FColorFocus; }
  void SetColorFocus(vcl::TColor Value) { SetStateColor(FColorFocus, Value); }
  vcl::TColor GetColorRO() const { return FColorRO; }
  void SetColorRO(vcl::TColor Value) { SetStateColor(FColorRO, Value); }
  vcl::TColor GetColorRW() const { return FColorRW; }
  void SetColorRW(vcl::TColor Value) { SetStateColor(FColorRW, Value); }

  bool GetMouseInControl() const { return FMouseInControl; }

  // The control's message handlers call these after the inherited handling.
  void NCPainted();
  void MouseEntered();
  void MouseLeft();
  /// Notes where the mouse is without drawing (the hot look shows at the next paint).
  void SetMouseInControl(bool Value) { FMouseInControl = Value; }
  void EnabledChanged();

private:
  void SetStateColor(vcl::TColor& Stored, vcl::TColor Value);

  vcl::TWinControl& FControl;
  TZYMStateColorsHost FHost;
  std::function<TZYMDropButton()> FDropButton;
  bool FFlat = DefaultFlat;
  int FFlatBorder = DefaultFlatBorder;
  bool FColorDefaults = DefaultColorDefaults;
  vcl::TColor FColorBorderFocus = DefaultColorBorderFocus;
  vcl::TColor FColorBorderUnfocus = DefaultColorBorderUnfocus;
  vcl::TColor FColorDisabled = DefaultColorDisabled;
  vcl::TColor FColorFocus = DefaultColorFocus;
  vcl::TColor FColorRO = DefaultColorRO;
  vcl::TColor FColorRW = DefaultColorRW;
  bool FUpdateLock = false;
  bool FMouseInControl = false;
};

}  // namespace zymqix
