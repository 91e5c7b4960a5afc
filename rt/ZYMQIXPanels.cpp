#include "rt/ZYMQIXPanels.h"

namespace zymqix {

VCL_REGISTER_CLASS(TZYMCustomPanel, vcl::TCustomPanel) {
  using T = TZYMCustomPanel;
  b.Property("Version", &T::GetVersion, &T::SetVersion).Stored(false);
}

VCL_REGISTER_CLASS(TZYMCustomBtnPanel, TZYMCustomPanel) {}

VCL_REGISTER_CLASS(TZYMSpeedBtn, vcl::TSpeedButton) {
  using T = TZYMSpeedBtn;
  b.Property("AutoRepeat", &T::GetAutoRepeat, &T::SetAutoRepeat).Default(false);
  b.Property("RepeatInterval", &T::GetRepeatInterval, &T::SetRepeatInterval)
      .Default(vcl::TSpeedButton::DefaultRepeatInterval);
}

TZYMCustomPanel::TZYMCustomPanel(vcl::TComponent* AOwner) : vcl::TCustomPanel(AOwner) {}

void TZYMCustomPanel::SetColor_Defaults(bool Value) {
  FColorDefaults = Value;
  if (Value) SetColor(vcl::TCustomPanel::DefaultColor);
}

void TZYMCustomPanel::CMFontChanged(vcl::TMessage& Message) {
  vcl::TCustomPanel::CMFontChanged(Message);
  DoFontChange();
}

namespace {

/// A triangle of SpinGlyphHeight rows, its widest row at Base: row I from the
/// point holds 2I+1 pixels. The ground is the bottom-left pixel's colour
/// where it is not painted over, which the button leaves out.
void DrawArrow(vcl::TBitmap* Glyph, bool Up) {
  Glyph->SetSize(SpinGlyphWidth, SpinGlyphHeight);
  vcl::TCanvas* C = Glyph->GetCanvas();
  C->GetBrush()->SetColor(vcl::clWhite);
  C->FillRect(vcl::Rect(0, 0, SpinGlyphWidth, SpinGlyphHeight));
  const int Mid = SpinGlyphWidth / 2;
  for (int Row = 0; Row < SpinGlyphHeight; ++Row) {
    const int Y = Up ? Row : SpinGlyphHeight - 1 - Row;
    for (int X = Mid - Row; X <= Mid + Row; ++X) C->SetPixel(X, Y, vcl::clBlack);
  }
  // The bottom-left pixel names the transparent colour: keep it the ground's.
  C->SetPixel(0, SpinGlyphHeight - 1, vcl::clWhite);
  Glyph->SetTransparent(true);
  Glyph->Changed();
}

}  // namespace

void LoadUpBtn(vcl::TBitmap* Glyph) { DrawArrow(Glyph, true); }
void LoadDownBtn(vcl::TBitmap* Glyph) { DrawArrow(Glyph, false); }

}  // namespace zymqix
