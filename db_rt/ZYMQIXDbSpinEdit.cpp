#include "db_rt/ZYMQIXDbSpinEdit.h"

#include <algorithm>

#include "rt/ZYMQIXSettings.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbSpinFrame, TZYMDbBtnFrame) {}

VCL_REGISTER_CLASS(TZYMDBBaseSpinEdit, TZYMDbSpinFrame) {
  using T = TZYMDBBaseSpinEdit;
  PublishFrameProperties(b, T::DefaultWidth, taRightJustify);
  b.Property("Arrows", &T::GetArrows, &T::SetArrows).Default(true);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  b.Property("FlatEdit", &T::GetFlatEdit, &T::SetFlatEdit).Default(false);
  b.Property("FlatSpinBtns", &T::GetFlatSpinBtns, &T::SetFlatSpinBtns).Default(false);
  b.Property("Interval", &T::GetInterval, &T::SetInterval).Default(T::DefaultInterval);
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(0);
  // The bounds before any value, so that a value read from a form lands in its own range.
  b.Property("Min", &T::GetMin, &T::SetMin).Default(T::DefaultMin);
  b.Property("Max", &T::GetMax, &T::SetMax).Default(T::DefaultMax);
  b.Property("Step", &T::GetStep, &T::SetStep).Default(T::DefaultStep);
  b.Property("PageStep", &T::GetPageStep, &T::SetPageStep).Default(T::DefaultPageStep);
  b.Property("Wrap", &T::GetWrap, &T::SetWrap).Default(false);
  b.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(false);
  b.Event("OnUpClick", &T::GetOnUpClick, &T::SetOnUpClick);
  b.Event("OnDownClick", &T::GetOnDownClick, &T::SetOnDownClick);
}

VCL_REGISTER_CLASS(TZYMDBIntSpinEdit, TZYMDBBaseSpinEdit) {
  using T = TZYMDBIntSpinEdit;
  b.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg)
      .Default(TZYMDbBaseEdit::DefaultColorFontNeg)
      .Type("TColor");
  b.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos)
      .Default(TZYMDbBaseEdit::DefaultColorFontPos)
      .Type("TColor");
  b.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(false);
  b.Property("Value", &T::PeekValue, &T::SetValue);
}

// ================================================================ spin frame

TZYMDbSpinFrame::TZYMDbSpinFrame(TComponent* AOwner, bool RunsChangeAfterStep)
    : TZYMDbBtnFrame(AOwner, TShape::Spin), FRunsChangeAfterStep(RunsChangeAfterStep) {}

TZYMDbSpinFrame::~TZYMDbSpinFrame() {
  // A composite freed while its edit has the focus never sees the exit.
  RestoreArrowsAsTab();
}

TSpeedButton* TZYMDbSpinFrame::MakeButton(int Index) {
  TSpeedButton* B = TZYMDbBtnFrame::MakeButton(Index);
  B->SetRepeatInterval(FInterval);
  if (Index == 0) {
    B->SetOnClick([this](TObject* Sender) { UpClick(Sender); });
    LoadUpBtn(B->GetGlyph());
  } else {
    B->SetOnClick([this](TObject* Sender) { DownClick(Sender); });
    LoadDownBtn(B->GetGlyph());
  }
  return B;
}

void TZYMDbSpinFrame::HookFocus() {
  InnerEdit()->SetOnEnter([this](TObject*) { EditEnter(); });
  InnerEdit()->SetOnExit([this](TObject*) { EditExit(); });
}

void TZYMDbSpinFrame::SetInterval(Cardinal Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  if (FBtn) FBtn->SetRepeatInterval(Value);
  if (FDownBtn) FDownBtn->SetRepeatInterval(Value);
}

void TZYMDbSpinFrame::EditEnter() {
  if (!FArrows) return;
  if (!FSavedArrowsAsTab) FSavedArrowsAsTab = ZYMArrowsAsTab;
  ZYMArrowsAsTab = false;
}

void TZYMDbSpinFrame::EditExit() {
  ExitStep();
  RestoreArrowsAsTab();
}

void TZYMDbSpinFrame::RestoreArrowsAsTab() {
  if (!FSavedArrowsAsTab) return;
  ZYMArrowsAsTab = *FSavedArrowsAsTab;
  FSavedArrowsAsTab.reset();
}

void TZYMDbSpinFrame::UpClick(TObject* Sender) { Click(Sender, FOnUpClick, TMove::Up); }
void TZYMDbSpinFrame::DownClick(TObject* Sender) { Click(Sender, FOnDownClick, TMove::Down); }

void TZYMDbSpinFrame::Click(TObject* Sender, const TNotifyEvent& Handler, TMove How) {
  if (GetReadOnly() || !InnerEdit()) return;
  if (CanFocus()) SetFocus();
  if (InnerEdit()->CanFocus()) InnerEdit()->SetFocus();
  if (TDataSource* S = GetDataSource(); S && S->GetDataSet() && GetField()) S->GetDataSet()->Edit();
  if (Handler) Handler(Sender);
  Move(How);
  if (FRunsChangeAfterStep) RunEditChange();
}

void TZYMDbSpinFrame::ClassKeyDown(Word& Key, TShiftState Shift) {
  const bool Ctrl = Shift.Contains(ssCtrl);
  if (Key == VK_PRIOR) Move(Ctrl ? TMove::ToTop : TMove::PageUp);
  else if (Key == VK_NEXT) Move(Ctrl ? TMove::ToBottom : TMove::PageDown);
  else if (Key == VK_UP && !Ctrl && FBtn) FBtn->Click();
  else if (Key == VK_DOWN && !Ctrl && FDownBtn) FDownBtn->Click();
}

// ================================================================ integer

TZYMDBBaseSpinEdit::TZYMDBBaseSpinEdit(TComponent* AOwner) : TZYMDbSpinFrame(AOwner, true) {
  AutoInitialize<TZYMDbIntEdit>(DefaultWidth, EditWidth, taRightJustify);
  HookFocus();
}

Int64 TZYMDBBaseSpinEdit::Clamped() const {
  return std::clamp<Int64>(Edit()->GetInt64Value(), FMin, FMax);
}

void TZYMDBBaseSpinEdit::WriteValue(Int64 V) {
  if (V != Edit()->GetInt64Value()) Edit()->SetInt64Value(V);
}

Integer TZYMDBBaseSpinEdit::PeekValue() const { return static_cast<Integer>(Clamped()); }

Integer TZYMDBBaseSpinEdit::GetValue() {
  const Int64 V = Clamped();
  WriteValue(V);
  return static_cast<Integer>(V);
}

void TZYMDBBaseSpinEdit::SetValue(Integer Value) { WriteValue(std::clamp<Int64>(Value, FMin, FMax)); }

void TZYMDBBaseSpinEdit::SetMax(Integer Value) {
  if (Value == FMax) return;
  FMax = Value;
  if (Edit()->GetInt64Value() > Value && !Edit()->GetIsNull()) WriteValue(Value);
  if (Value < FMin) SetMin(Value);
}

void TZYMDBBaseSpinEdit::SetMin(Integer Value) {
  if (Value == FMin) return;
  FMin = Value;
  if (Edit()->GetInt64Value() < Value && !Edit()->GetIsNull()) WriteValue(Value);
  if (Value > FMax) SetMax(Value);
}

void TZYMDBBaseSpinEdit::Move(TMove How) {
  const Int64 V = GetValue();
  const auto Same = [](Int64 A, Int64 B) { return A == B; };
  Int64 Target = V;
  switch (How) {
    case TMove::Up: Target = SpinTarget<Int64>(V, FStep, FMin, FMax, GetWrap(), Same); break;
    case TMove::Down: Target = SpinTarget<Int64>(V, -Int64{FStep}, FMin, FMax, GetWrap(), Same); break;
    case TMove::PageUp: Target = SpinTarget<Int64>(V, FPageStep, FMin, FMax, GetWrap(), Same); break;
    case TMove::PageDown: Target = SpinTarget<Int64>(V, -Int64{FPageStep}, FMin, FMax, GetWrap(), Same); break;
    case TMove::ToTop: Target = FMax; break;
    case TMove::ToBottom: Target = FMin; break;
  }
  WriteValue(Target);
}

void TZYMDBBaseSpinEdit::ExitStep() {
  // Null stays null: leaving an empty control is no request for Min.
  if (!Edit()->GetIsNull()) GetValue();
}

void TZYMDBBaseSpinEdit::Loaded() {
  TZYMDbSpinFrame::Loaded();
  if (!Edit()->GetIsNull()) GetValue();
}

}  // namespace zymqix
