/*
 * Implements the speed button: a windowless control that paints its own edges, glyph and caption,
 * and clicks from its own mouse handling. Buttons with the same nonzero GroupIndex on one parent
 * keep each other exclusive by sending CM_BUTTONPRESSED to their siblings. A held auto-repeat
 * button sits in a process-wide list with a due time in host-clock milliseconds, and NextDueRepeat
 * picks which one's WM_TIMER falls due next. MouseDown starts the hold and the repeat, each
 * WMTimer clicks and reschedules, and MouseUp or disabling ends both. Paint picks the image from
 * the glyph strip by state and places glyph and text by Layout, Margin and Spacing.
 */
#include "vcl/controls/Buttons.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "vcl/controls/Menus.h"
#include "vcl/core/Host.h"

namespace vcl {

// The defaults given here match the member initialisers in the header.
VCL_REGISTER_CLASS(TSpeedButton, TGraphicControl) {
  b.Property("AllowAllUp", &TSpeedButton::GetAllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
  b.Property("Anchors", &TSpeedButton::GetAnchors, &TSpeedButton::SetAnchors).Default(TAnchors{akLeft, akTop});
  b.Property("GroupIndex", &TSpeedButton::GetGroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  b.Property("Down", &TSpeedButton::GetDown, &TSpeedButton::SetDown).Default(false);
  b.Property("Caption", &TSpeedButton::GetCaption, &TSpeedButton::SetCaption).Default(std::string());
  b.Property("Enabled", &TSpeedButton::GetEnabled, &TSpeedButton::SetEnabled).Default(true);
  b.Property("Flat", &TSpeedButton::GetFlat, &TSpeedButton::SetFlat).Default(false);
  b.Property("Font", &TSpeedButton::GetFont, &TSpeedButton::SetFont).Stored(&TControl::IsFontStored);
  b.Property("Glyph", &TSpeedButton::GetGlyph, &TSpeedButton::SetGlyph);
  b.Property("Layout", &TSpeedButton::GetLayout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  b.Property("Margin", &TSpeedButton::GetMargin, &TSpeedButton::SetMargin).Default(-1);
  b.Property("NumGlyphs", &TSpeedButton::GetNumGlyphs, &TSpeedButton::SetNumGlyphs).Default(1);
  b.Property("ParentFont", &TSpeedButton::GetParentFont, &TSpeedButton::SetParentFont).Default(true);
  b.Property("ParentShowHint", &TSpeedButton::GetParentShowHint, &TSpeedButton::SetParentShowHint).Default(true);
  b.Property("PopupMenu", &TSpeedButton::GetPopupMenu, &TSpeedButton::SetPopupMenu);
  b.Property("ShowHint", &TSpeedButton::GetShowHint, &TSpeedButton::SetShowHint).Stored(&TControl::IsShowHintStored);
  b.Property("Spacing", &TSpeedButton::GetSpacing, &TSpeedButton::SetSpacing).Default(4);
  b.Property("Transparent", &TSpeedButton::GetTransparent, &TSpeedButton::SetTransparent).Default(true);
  b.Property("Visible", &TSpeedButton::GetVisible, &TSpeedButton::SetVisible).Default(true);
  b.Event("OnClick", &TSpeedButton::GetOnClick, &TSpeedButton::SetOnClick);
  b.Event("OnDblClick", &TSpeedButton::GetOnDblClick, &TSpeedButton::SetOnDblClick);
  b.Event("OnMouseDown", &TSpeedButton::GetOnMouseDown, &TSpeedButton::SetOnMouseDown);
  b.Event("OnMouseMove", &TSpeedButton::GetOnMouseMove, &TSpeedButton::SetOnMouseMove);
  b.Event("OnMouseUp", &TSpeedButton::GetOnMouseUp, &TSpeedButton::SetOnMouseUp);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(std::make_unique<TBitmap>()) {
  // Without csClickEvents the base left-button handlers never click; MouseUp below calls Click
  // itself, so each click comes from one place.
  SetControlStyle(TControlStyle{csCaptureMouse, csDoubleClicks});
  // A new button is DefaultSize (23) wide and 22 high.
  SetBounds(0, 0, DefaultSize, 22);
  // The handler captures this; the destructor clears it before the bitmap is destroyed.
  FGlyph->SetOnChange([this](TObject*) { GlyphChanged(); });
}

TSpeedButton::~TSpeedButton() {
  // Leaving the repeat list first means NextDueRepeat never hands out a pointer to a destroyed
  // button.
  StopRepeat();
  FGlyph->SetOnChange(nullptr);
}

namespace {
// The held auto-repeat buttons, in the order they were pressed: the running
// repeat timers a headless host delivers (SimulateTimePasses).
std::vector<TSpeedButton*>& RepeatTimers() {
  // A function-local static, built on first use; a button is in it exactly while FRepeatDueMs
  // holds a value.
  static std::vector<TSpeedButton*> Timers;
  return Timers;
}
// Host().Now() counts days, so for example 0.5 days becomes 43,200,000 ms.
constexpr double MsPerDay = 86400000.0;
}  // namespace

// Rounded to the nearest millisecond.
Int64 HostClockMs() { return static_cast<Int64>(std::llround(Host().Now() * MsPerDay)); }

TSpeedButton* TSpeedButton::NextDueRepeat(Int64 UntilMs) {
  TSpeedButton* Next = nullptr;
  // Only listed buttons are read, and each has a due time, so the dereference always has a value.
  // The strict comparison keeps the earlier-pressed button on a tie. For example, with due times
  // 150 and 120, an UntilMs of 130 gives the 120 button and an UntilMs of 100 gives nullptr.
  for (TSpeedButton* B : RepeatTimers())
    if (*B->FRepeatDueMs <= UntilMs && (!Next || *B->FRepeatDueMs < *Next->FRepeatDueMs)) Next = B;
  return Next;
}

void TSpeedButton::StartRepeat() {
  // Only a button not yet repeating is added, so a second call reschedules without adding a
  // duplicate entry.
  if (!FRepeatDueMs) RepeatTimers().push_back(this);
  // Due one interval from now, e.g. clock 1000 ms and interval 100 gives 1100.
  FRepeatDueMs = HostClockMs() + FRepeatInterval;
}

void TSpeedButton::StopRepeat() {
  // A button that is not repeating is not in the list, so there is nothing to remove.
  if (!FRepeatDueMs) return;
  FRepeatDueMs.reset();
  auto& Timers = RepeatTimers();
  Timers.erase(std::remove(Timers.begin(), Timers.end(), this), Timers.end());
}

void TSpeedButton::GlyphChanged() {
  // A strip of square images says how many glyphs it holds.
  int W = FGlyph->GetWidth(), H = FGlyph->GetHeight();
  // A 64x16 strip gives 4 glyphs and 48x16 gives 3. An 80x16 strip (5 images) or a 20x16 one (not
  // square images) leaves NumGlyphs as it was.
  if (H > 0 && W % H == 0 && W / H >= 1 && W / H <= 4) FNumGlyphs = W / H;
  Invalidate();
}

void TSpeedButton::SetAllowAllUp(bool Value) {
  if (FAllowAllUp == Value) return;
  FAllowAllUp = Value;
  // The broadcast lets the other group members copy the new AllowAllUp.
  UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value) {
  if (FGroupIndex == Value) return;
  FGroupIndex = Value;
  // Joining a group broadcasts, so any sibling of that group that is down is released if this
  // button is down.
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool Value) {
  // An ungrouped button can never be down.
  if (FGroupIndex == 0) Value = false;
  if (Value == FDown) return;
  // A down button refuses to go up without AllowAllUp: grouped, down and AllowAllUp false,
  // SetDown(false) changes nothing.
  if (FDown && !FAllowAllUp) return;
  FDown = Value;
  // Down is shown as bsExclusive, the fourth glyph.
  FState = Value ? bsExclusive : bsUp;
  Invalidate();
  // Only going down broadcasts, which releases the group's other down button.
  if (Value) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  // No group or no parent: there are no siblings to tell.
  if (FGroupIndex == 0 || !GetParent()) return;
  // WParam carries the group and LParam the sending button, read back in CMButtonPressed.
  TMessage M{CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
  // Iterates a copy, so a handler that changes the parent's child list does not disturb the loop.
  // Controls that are not speed buttons get the message too; the base handler passes it to
  // DefaultHandler.
  for (TControl* C : std::vector<TControl*>(GetParent()->Controls()))
    if (C != this) C->Perform(M.Msg, M.WParam, M.LParam);
}

void TSpeedButton::CMButtonPressed(TMessage& M) {
  // The cast leaves out senders that are not speed buttons.
  auto* Sender = dynamic_cast<TSpeedButton*>(reinterpret_cast<TControl*>(M.LParam));
  if (!Sender || Sender == this || static_cast<int>(M.WParam) != FGroupIndex) return;
  // Only a down receiver releases, and only when the sender is down.
  if (Sender->FDown && FDown) {
    FDown = false;
    FState = bsUp;
    Invalidate();
  }
  // Each group member copies the sender's AllowAllUp, so the whole group agrees on it.
  FAllowAllUp = Sender->FAllowAllUp;
}

void TSpeedButton::SetFlat(bool Value) {
  if (FFlat == Value) return;
  FFlat = Value;
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(TNumGlyphs Value) {
  // Clipped into 1..4: 0 becomes 1 and 7 becomes 4.
  Value = std::clamp(Value, 1, 4);
  if (FNumGlyphs == Value) return;
  FNumGlyphs = Value;
  Invalidate();
}

void TSpeedButton::SetLayout(TButtonLayout Value) {
  if (FLayout == Value) return;
  FLayout = Value;
  Invalidate();
}

void TSpeedButton::SetMargin(int Value) {
  // -1 means centred in Paint; anything lower is treated the same way.
  if (Value < -1) Value = -1;
  if (FMargin == Value) return;
  FMargin = Value;
  Invalidate();
}

void TSpeedButton::SetSpacing(int Value) {
  if (FSpacing == Value) return;
  FSpacing = Value;
  Invalidate();
}

void TSpeedButton::SetTransparent(bool Value) {
  if (FTransparent == Value) return;
  FTransparent = Value;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  // The base fires OnMouseDown before the button reacts.
  TGraphicControl::MouseDown(Button, Shift, X, Y);
  // Right and middle presses, and presses on a disabled button, change nothing.
  if (Button != mbLeft || !GetEnabled()) return;
  // A button that is already down keeps its bsExclusive look. WMTimer requires bsDown, so such a
  // button does not auto-repeat.
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  // Marks the press so that MouseUp and WMTimer act on it; disabling or a failing repeat click
  // clears it.
  FDragging = true;
  if (FAutoRepeat) StartRepeat();
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  TGraphicControl::MouseUp(Button, Shift, X, Y);
  // Any left release stops the repeat, even one whose press this button did not see.
  if (Button == mbLeft) StopRepeat();
  if (!FDragging || Button != mbLeft) return;
  FDragging = false;
  // The click counts only when the release falls inside the client area: on a 23x22 button, a
  // release at (30, 5) gives no click.
  bool DoClick = GetClientRect().Contains(Point(X, Y));
  if (FGroupIndex == 0) {
    FState = bsUp;
    Invalidate();
  } else if (DoClick) {
    // SetDown may refuse (down without AllowAllUp), so FDown is read again just below.
    SetDown(!FDown);
    // MouseDown set bsDown on a button that was up, so a button that ends down gets its down look
    // back here.
    if (FDown) FState = bsExclusive;
  } else {
    // Released outside: the look goes back to match Down without toggling it.
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
  }
  // Runs after the state is settled, so the handler sees the new Down.
  if (DoClick) Click();
}

void TSpeedButton::WMLButtonDblClk(TMessage& M) {
  TGraphicControl::WMLButtonDblClk(M);
  // Only a button that stays down knows a double click; any other takes it as a second press.
  if (FDown) DblClick();
}

void TSpeedButton::WMTimer(TMessage& M) {
  // Repeats only while the left button is held, the button shows bsDown and it is enabled.
  if (M.WParam == RepeatTimerID && FAutoRepeat && FDragging && FState == bsDown && GetEnabled()) {
    // Adding to the due time, not to the current time, keeps a fixed schedule: a tick due at 1100
    // sets the next one at 1200 whenever it is delivered.
    if (FRepeatDueMs) *FRepeatDueMs += FRepeatInterval;
    try {
      Click();
    } catch (...) {
      // The hold ends here: no further tick and no click on release repeats the failure.
      StopRepeat();
      // With FDragging cleared, the later MouseUp returns early and gives no extra click.
      FDragging = false;
      FState = FDown ? bsExclusive : bsUp;
      Invalidate();
      throw;
    }
    // A repeat tick is used up here and does not reach the base handler.
    return;
  }
  // Other timers, and repeat ticks that no longer qualify, go to the base class.
  TGraphicControl::WMTimer(M);
}

void TSpeedButton::CMEnabledChanged(TMessage& M) {
  // Disabling in the middle of a hold cancels the repeat and the drag, so the release later gives
  // no click.
  if (!GetEnabled()) {
    StopRepeat();
    FDragging = false;
    FMouseInControl = false;
  }
  TGraphicControl::CMEnabledChanged(M);
}

void TSpeedButton::CMMouseEnter(TMessage& M) {
  TGraphicControl::CMMouseEnter(M);
  // LParam 0 means the message is about this button, not a child forwarded upward by the base
  // handler.
  if (M.LParam == 0 && GetEnabled() && !FMouseInControl) {
    FMouseInControl = true;
    // Only a flat button changes its look under the mouse.
    if (FFlat) Invalidate();
  }
}

void TSpeedButton::CMMouseLeave(TMessage& M) {
  TGraphicControl::CMMouseLeave(M);
  if (M.LParam == 0 && FMouseInControl) {
    FMouseInControl = false;
    if (FFlat) Invalidate();
  }
}

void TSpeedButton::CMTextChanged(TMessage& M) {
  TGraphicControl::CMTextChanged(M);
  Invalidate();
}

void TSpeedButton::Paint() {
  TCanvas* C = GetCanvas();
  TRect R = GetClientRect();
  // Both the held look and the down look draw sunken edges and shift the content.
  bool Pressed = FState == bsDown || FState == bsExclusive;
  // A flat, transparent button leaves the parent's background showing.
  if (!(FFlat && FTransparent)) {
    C->GetBrush()->SetColor(clBtnFace);
    C->FillRect(R);
  }
  // Edges: raised when up, sunken when pressed; a flat button shows them only under the mouse or pressed.
  if (!FFlat || FMouseInControl || Pressed) {
    TColor Light = Pressed ? clBtnShadow : clBtnHighlight, Dark = Pressed ? clBtnHighlight : clBtnShadow;
    C->GetPen()->SetColor(Light);
    // Right and Bottom are exclusive, so the far edges are drawn one pixel inside them.
    C->MoveTo(R.Left, R.Bottom - 1);
    C->LineTo(R.Left, R.Top);
    C->LineTo(R.Right - 1, R.Top);
    C->GetPen()->SetColor(Dark);
    C->LineTo(R.Right - 1, R.Bottom - 1);
    C->LineTo(R.Left, R.Bottom - 1);
  }
  // The glyph image for the state, centred when there is no caption.
  int Images = FNumGlyphs;
  // Each image is the strip width divided by NumGlyphs: a 64x16 strip of 4 gives GW 16.
  int GW = FGlyph->Empty() ? 0 : FGlyph->GetWidth() / Images, GH = FGlyph->GetHeight();
  int Index = 0;
  // The disabled (1), pressed (2) and down (3) images are used only when the strip has them;
  // otherwise image 0 is shown.
  if (!GetEnabled() && Images > 1) Index = 1;
  else if (FState == bsDown && Images > 2) Index = 2;
  else if (FState == bsExclusive && Images > 3) Index = 3;
  std::string Caption = GetCaption();
  // TH is measured even for an empty caption; the glyph-top and glyph-bottom layouts use it.
  int TW = Caption.empty() ? 0 : C->TextWidth(Caption), TH = C->TextHeight(Caption);
  // Spacing is added only when there is both a glyph and a caption.
  int Gap = GW > 0 && TW > 0 ? FSpacing : 0;
  // Pressed content moves one pixel down and to the right.
  int Offset = Pressed ? 1 : 0;
  // The centred positions stay in force on the axis the chosen layout does not set.
  int GX = (R.Right - GW) / 2, GY = (R.Bottom - GH) / 2;
  int TX = (R.Right - TW) / 2, TY = (R.Bottom - TH) / 2;
  switch (FLayout) {
    // Margin -1 centres glyph, gap and text together. On an 80-wide button with GW 16, Spacing 4
    // and a 30-wide caption: GX = (80-16-4-30)/2 = 15 and TX = 15+16+4 = 35. With no caption on a
    // 23-wide button, GX = 3.
    case blGlyphLeft: GX = FMargin >= 0 ? FMargin : (R.Right - GW - Gap - TW) / 2; TX = GX + GW + Gap; break;
    case blGlyphRight: TX = FMargin >= 0 ? FMargin : (R.Right - GW - Gap - TW) / 2; GX = TX + TW + Gap; break;
    case blGlyphTop: GY = FMargin >= 0 ? FMargin : (R.Bottom - GH - Gap - TH) / 2; TY = GY + GH + Gap; break;
    case blGlyphBottom: TY = FMargin >= 0 ? FMargin : (R.Bottom - GH - Gap - TH) / 2; GY = TY + TH + Gap; break;
  }
  if (GW > 0) {
    // The key colour comes from the bottom-left pixel of the whole strip, which is in image 0, and
    // it applies to every image.
    COLORREF Key = FGlyph->Pixel(0, GH - 1);
    for (int Y = 0; Y < GH; ++Y)
      for (int X = 0; X < GW; ++X) {
        // Image Index starts at column Index * GW of the strip.
        COLORREF P = FGlyph->Pixel(Index * GW + X, Y);
        if (P != Key) C->SetPixel(GX + X + Offset, GY + Y + Offset, static_cast<TColor>(P));
      }
  }
  if (TW > 0) {
    // A clear brush stops the text from painting a background over the glyph area.
    C->GetBrush()->SetStyle(bsClear);
    // A disabled button draws its caption in the grey text colour.
    if (!GetEnabled()) C->GetFont()->SetColor(clGrayText);
    C->TextOut(TX + Offset, TY + Offset, Caption);
  }
}

}  // namespace vcl
