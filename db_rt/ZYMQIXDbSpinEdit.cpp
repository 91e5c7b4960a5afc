/*
 * Registers the published properties of the spin frame and its integer and float spin edits, and
 * implements their stepping. The frame makes the two repeating buttons and sends their clicks and
 * the paging keys to the class's Move. While its inner edit has the focus under Arrows, it keeps
 * the global ZYMArrowsAsTab cleared, and it restores it on exit or destruction. GetValue writes a
 * clamped value back into the edit, while PeekValue only reads. The float edit compares values
 * with its bounds as they are shown.
 */
#include "db_rt/ZYMQIXDbSpinEdit.h"

#include <algorithm>

#include "rt/ZYMQIXSettings.h"

namespace zymqix {

using namespace vcl;

// Registered with no properties of its own; its descendants publish theirs.
VCL_REGISTER_CLASS(TZYMDbSpinFrame, TZYMDbBtnFrame) {}


VCL_REGISTER_CLASS(TZYMDBBaseSpinEdit, TZYMDbSpinFrame) {
  using T = TZYMDBBaseSpinEdit;
  PublishSpinProperties(b, T::DefaultWidth);
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(0);
  // The bounds before any value, so that a value read from a form lands in its own range.
  b.Property("Min", &T::GetMin, &T::SetMin).Default(T::DefaultMin);
  b.Property("Max", &T::GetMax, &T::SetMax).Default(T::DefaultMax);
  b.Property("Step", &T::GetStep, &T::SetStep).Default(T::DefaultStep);
  b.Property("PageStep", &T::GetPageStep, &T::SetPageStep).Default(T::DefaultPageStep);
  b.Property("Wrap", &T::GetWrap, &T::SetWrap).Default(false);
  b.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(false);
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
  // Reading goes through PeekValue, so streaming or the designer reading Value never writes into
  // the edit or its field; writing goes through SetValue, which clamps.
  b.Property("Value", &T::PeekValue, &T::SetValue);
}

// Derives from the frame directly, not from the integer base, so it publishes the common spin list
// itself.
VCL_REGISTER_CLASS(TZYMDBFloatSpinEdit, TZYMDbSpinFrame) {
  using T = TZYMDBFloatSpinEdit;
  PublishSpinProperties(b, T::DefaultWidth);
  b.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg)
      .Default(TZYMDbBaseEdit::DefaultColorFontNeg)
      .Type("TColor");
  b.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos)
      .Default(TZYMDbBaseEdit::DefaultColorFontPos)
      .Type("TColor");
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(0);
  // Always stored, and before anything that brings a value into them.
  b.Property("Min", &T::GetMin, &T::SetMin);
  b.Property("Max", &T::GetMax, &T::SetMax);
  b.Property("Step", &T::GetStep, &T::SetStep).Default(T::DefaultStep);
  b.Property("PageStep", &T::GetPageStep, &T::SetPageStep).Default(T::DefaultPageStep);
  b.Property("Wrap", &T::GetWrap, &T::SetWrap).Default(false);
  b.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(false);
  b.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(false);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces)
      .Default(TZYMDbBaseNumericEdit::DefaultDecimalPlaces);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(TZYMDbPosFloatEdit::DefaultFullAccuracy);
}

// ================================================================ spin frame

TZYMDbSpinFrame::TZYMDbSpinFrame(TComponent* AOwner, bool RunsChangeAfterStep)
    : TZYMDbBtnFrame(AOwner, TShape::Spin), FRunsChangeAfterStep(RunsChangeAfterStep) {}

TZYMDbSpinFrame::~TZYMDbSpinFrame() {
  // A composite freed while its edit has the focus never sees the exit.
  RestoreArrowsAsTab();
}

// Index 0 makes the up button and any other index the down button; each takes FInterval, so
// buttons made after SetInterval still repeat at the current interval.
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

// Buttons not made yet are skipped here and pick up FInterval in MakeButton.
void TZYMDbSpinFrame::SetInterval(Cardinal Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  if (FBtn) FBtn->SetRepeatInterval(Value);
  if (FDownBtn) FDownBtn->SetRepeatInterval(Value);
}

void TZYMDbSpinFrame::EditEnter() {
  if (!FArrows) return;
  // Saves only when nothing is held, so a second enter without an exit cannot save the already
  // cleared false and later restore false.
  if (!FSavedArrowsAsTab) FSavedArrowsAsTab = ZYMArrowsAsTab;
  ZYMArrowsAsTab = false;
}

void TZYMDbSpinFrame::EditExit() {
  ExitStep();
  RestoreArrowsAsTab();
}

void TZYMDbSpinFrame::RestoreArrowsAsTab() {
  // With nothing saved, for instance under Arrows false, the global is left alone; the reset makes
  // a later call, such as the destructor's after an exit, do nothing.
  if (!FSavedArrowsAsTab) return;
  ZYMArrowsAsTab = *FSavedArrowsAsTab;
  FSavedArrowsAsTab.reset();
}

void TZYMDbSpinFrame::UpClick(TObject* Sender) { ButtonClicked(Sender, FOnUpClick, TMove::Up); }
void TZYMDbSpinFrame::DownClick(TObject* Sender) { ButtonClicked(Sender, FOnDownClick, TMove::Down); }

void TZYMDbSpinFrame::ButtonClicked(TObject* Sender, const TNotifyEvent& Handler, TMove How) {
  // Order matters: focus first, then edit state when the control is bound to a field, the user
  // handler, the step, and last Change, which only the integer edit runs (its constructor passes
  // true).
  if (GetReadOnly() || !InnerEdit()) return;
  if (CanFocus()) SetFocus();
  if (InnerEdit()->CanFocus()) InnerEdit()->SetFocus();
  if (TDataSource* S = GetDataSource(); S && S->GetDataSet() && GetField()) S->GetDataSet()->Edit();
  if (Handler) Handler(Sender);
  Move(How);
  if (FRunsChangeAfterStep) RunEditChange();
}

// Page keys move directly; with Ctrl they go to the ends. Up and Down click the buttons, so they
// pass the same read-only check and raise the same events; Ctrl with Up or Down does nothing here.
void TZYMDbSpinFrame::ClassKeyDown(Word& Key, TShiftState Shift) {
  const bool Ctrl = Shift.Contains(ssCtrl);
  if (Key == VK_PRIOR) Move(Ctrl ? TMove::ToTop : TMove::PageUp);
  else if (Key == VK_NEXT) Move(Ctrl ? TMove::ToBottom : TMove::PageDown);
  else if (Key == VK_UP && !Ctrl && FBtn) FBtn->Click();
  else if (Key == VK_DOWN && !Ctrl && FDownBtn) FDownBtn->Click();
}

// ================================================================ integer

TZYMDBBaseSpinEdit::TZYMDBBaseSpinEdit(TComponent* AOwner) : TZYMDbSpinFrame(AOwner, true) {
  // AutoInitialize must come before HookFocus, which hooks events on the inner edit it creates.
  AutoInitialize<TZYMDbIntEdit>(DefaultWidth, EditWidth, taRightJustify);
  HookFocus();
}

Int64 TZYMDBBaseSpinEdit::Clamped() const {
  // Clamping in 64 bits: a held 5000000000 with Max 100 becomes 100 rather than a truncated 32-bit
  // value.
  return std::clamp<Int64>(Edit()->GetInt64Value(), FMin, FMax);
}

void TZYMDBBaseSpinEdit::WriteValue(Int64 V) {
  // An equal value is not written, so no write reaches the edit or its field.
  if (V != Edit()->GetInt64Value()) Edit()->SetInt64Value(V);
}

// Clamped keeps the value within the 32-bit bounds, so the cast cannot go out of Integer range.
Integer TZYMDBBaseSpinEdit::PeekValue() const { return static_cast<Integer>(Clamped()); }

Integer TZYMDBBaseSpinEdit::GetValue() {
  const Int64 V = Clamped();
  WriteValue(V);
  return static_cast<Integer>(V);
}

void TZYMDBBaseSpinEdit::SetValue(Integer Value) { WriteValue(std::clamp<Int64>(Value, FMin, FMax)); }

// Example: Min 0, Max 100, SetMax(-5) stores -5, writes a non-null value down to -5, then
// SetMin(-5); there -5 > -5 is false, so the recursion stops.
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

// GetValue clamps and writes back first. Example: range 0..100, Step 5: from 99 the target is 100;
// from 100 with Wrap it is 0; without Wrap it stays 100.
void TZYMDBBaseSpinEdit::Move(TMove How) {
  const auto Same = [](Int64 A, Int64 B) { return A == B; };
  WriteValue(MoveTarget<Int64>(How, GetValue(), FStep, FPageStep, FMin, FMax, GetWrap(), Same));
}

void TZYMDBBaseSpinEdit::ExitStep() {
  // Null stays null: leaving an empty control is no request for Min.
  if (!Edit()->GetIsNull()) GetValue();
}

// After streaming, Min and Max are known, so a non-null value is brought into them now.
void TZYMDBBaseSpinEdit::Loaded() {
  TZYMDbSpinFrame::Loaded();
  if (!Edit()->GetIsNull()) GetValue();
}

// ================================================================ float

TZYMDBFloatSpinEdit::TZYMDBFloatSpinEdit(TComponent* AOwner) : TZYMDbSpinFrame(AOwner, false) {
  AutoInitialize<TZYMDbFloatEdit>(DefaultWidth, EditWidth, taRightJustify);
  HookFocus();
}

bool TZYMDBFloatSpinEdit::SameShown(Extended A, Extended B) const {
  // Example: DecimalPlaces 2 and Scale 1 give Unit 100, so 0.30000000000000004 and 0.3 both round
  // to 30 and count as equal.
  const Extended Unit = std::pow(10.0L, Edit()->GetDecimalPlaces()) / Edit()->GetScale();
  return std::round(A * Unit) == std::round(B * Unit);
}

Extended TZYMDBFloatSpinEdit::Clamped() const {
  const Extended V = Edit()->GetFloatValue();
  // A value beyond a bound only by less than the shown precision is returned unchanged.
  if (V < FMin && !SameShown(V, FMin)) return FMin;
  if (V > FMax && !SameShown(V, FMax)) return FMax;
  return V;
}

void TZYMDBFloatSpinEdit::WriteValue(Extended V) {
  if (V != Edit()->GetFloatValue()) Edit()->SetFloatValue(V);
}

Extended TZYMDBFloatSpinEdit::GetValue() {
  const Extended V = Clamped();
  WriteValue(V);
  return V;
}

// A plain clamp, without SameShown; Min and Max are only taken exactly when Value lies beyond
// them.
void TZYMDBFloatSpinEdit::SetValue(Extended Value) { WriteValue(std::clamp(Value, FMin, FMax)); }

void TZYMDBFloatSpinEdit::SetMax(Extended Value) {
  if (Value == FMax) return;
  FMax = Value;
  // A value that shows as the new bound is left as it is: no write, no edit state.
  if (!Edit()->GetIsNull()) WriteValue(Clamped());
  if (Value < FMin) SetMin(Value);
}

void TZYMDBFloatSpinEdit::SetMin(Extended Value) {
  if (Value == FMin) return;
  FMin = Value;
  if (!Edit()->GetIsNull()) WriteValue(Clamped());
  if (Value > FMax) SetMax(Value);
}

// Example: Max 0.3, DecimalPlaces 2, Step 0.2; from 0.1 the sum shows as 0.30 and is snapped below
// to exactly 0.3.
void TZYMDBFloatSpinEdit::Move(TMove How) {
  const auto Same = [this](Extended A, Extended B) { return SameShown(A, B); };
  Extended Target = MoveTarget<Extended>(How, GetValue(), FStep, FPageStep, FMin, FMax, GetWrap(), Same);
  // A step that lands on an end as shown lands on the end itself.
  if (SameShown(Target, FMax)) Target = FMax;
  else if (SameShown(Target, FMin)) Target = FMin;
  WriteValue(Target);
}

// There is no Loaded override here; a held value is brought into range on leaving or on stepping.
void TZYMDBFloatSpinEdit::ExitStep() {
  if (!Edit()->GetIsNull()) GetValue();
}

}  // namespace zymqix
