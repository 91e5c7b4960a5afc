/*
 * The file registers and implements the year, month and day-of-week spin edits. The year edit
 * expands a year of 0..99 through AdjustYear when SetYear is called, when the two-digit rule
 * changes and on leaving the edit. The cycle base keeps a fixed Top (12 or 7) and brings the inner
 * edit's value into 1..Top with ReadInRange and WriteInRange. Move steps from that in-range value
 * by Step or PageStep, wrapping when Wrap is on. The month and day-of-week classes supply only
 * Held and Put over their inner edits and publish the same stepping properties.
 */
#include "db_rt/ZYMQIXDbDateTimeSpinEdit.h"

#include <algorithm>

#include "rt/ZYMQIXDateTime.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDBYearSpinEdit, TZYMDBBaseSpinEdit) {
  using T = TZYMDBYearSpinEdit;
  // In the base's places (before any value), with the year's defaults.
  b.Property("Min", &T::GetMin, &T::SetMin).Default(T::DefaultYearMin);
  b.Property("Max", &T::GetMax, &T::SetMax).Default(T::DefaultYearMax);
  // The rule before the year, so that a loaded year is expanded by its own rule.
  b.Property("YearCutoff", &T::GetYearCutoff, &T::SetYearCutoff);
  b.Property("YearDigitType", &T::GetYearDigitType, &T::SetYearDigitType);
  // Year is read through PeekYear, so storing the property writes nothing back to the control.
  b.Property("Year", &T::PeekYear, &T::SetYear);
}

VCL_REGISTER_CLASS(TZYMDbCycleSpinEdit, TZYMDbSpinFrame) {}

/// What the month and day-of-week spin edits publish in common.
template <class T>
void PublishCycleProperties(TClassBuilder<T>& b) {
  PublishSpinProperties(b, T::DefaultWidth);
  b.Property("Step", &T::GetStep, &T::SetStep).Default(T::DefaultStep);
  b.Property("PageStep", &T::GetPageStep, &T::SetPageStep).Default(T::DefaultPageStep);
  b.Property("Wrap", &T::GetWrap, &T::SetWrap).Default(true);
}

VCL_REGISTER_CLASS(TZYMDBMonthSpinEdit, TZYMDbCycleSpinEdit) {
  using T = TZYMDBMonthSpinEdit;
  PublishCycleProperties(b);
  b.Property("MonthFormat", &T::GetMonthFormat, &T::SetMonthFormat).Default(mftShortName);
}

VCL_REGISTER_CLASS(TZYMDBDOWSpinEdit, TZYMDbCycleSpinEdit) {
  using T = TZYMDBDOWSpinEdit;
  PublishCycleProperties(b);
  b.Property("DOWFormat", &T::GetDOWFormat, &T::SetDOWFormat).Default(dftShortName);
  b.Property("ISO8601", &T::GetISO8601, &T::SetISO8601).Default(TZYMDbDOWEdit::DefaultISO8601);
}

TZYMDBYearSpinEdit::TZYMDBYearSpinEdit(TComponent* AOwner)
    : TZYMDBBaseSpinEdit(AOwner), FYearCutoff(ZYM2DigitCutOff), FYearDigitType(ZYM2DigitYr) {
  SetMax(DefaultYearMax);
  SetMin(DefaultYearMin);
  // The current year is already four digits, so AdjustYear leaves it unchanged.
  SetValue(ThisYear());
}

Integer TZYMDBYearSpinEdit::AdjustYear(Integer Y) const {
  // For example, 5 or 99 is expanded by the rule, while 150 or -3 is returned unchanged.
  if (Y < 0 || Y >= 100) return Y;
  return Adjust2DigitYr(static_cast<Word>(Y), FYearDigitType, FYearCutoff);
}

void TZYMDBYearSpinEdit::SetYear(Integer Value) {
  // The test is against the held year before expansion. With 2024 held, SetYear(24) still goes on
  // to expand and set it.
  if (Value == GetValue()) return;
  SetValue(AdjustYear(Value));
}

void TZYMDBYearSpinEdit::Today() { SetYear(ThisYear()); }

void TZYMDBYearSpinEdit::SetYearCutoff(Word Value) {
  if (Value == FYearCutoff) return;
  FYearCutoff = Value;
  ApplyYearRule();
}

void TZYMDBYearSpinEdit::SetYearDigitType(TZYM2DigitYr Value) {
  if (Value == FYearDigitType) return;
  FYearDigitType = Value;
  ApplyYearRule();
}

void TZYMDBYearSpinEdit::ApplyYearRule() {
  // A null control has no year to expand.
  if (!Edit()->GetIsNull()) SetValue(AdjustYear(GetValue()));
}

void TZYMDBYearSpinEdit::ExitStep() {
  if (Edit()->GetIsNull()) return;
  // Reading as Int64 keeps a typed number beyond Integer from being narrowed before the 0..99
  // test. The base ExitStep then applies Min and Max to the result.
  const Int64 Raw = Edit()->GetInt64Value();
  if (Raw >= 0 && Raw < 100) WriteValue(AdjustYear(static_cast<Integer>(Raw)));
  TZYMDBBaseSpinEdit::ExitStep();
}

// ================================================================ month, day of week

TZYMDbCycleSpinEdit::TZYMDbCycleSpinEdit(TComponent* AOwner, int Top) : TZYMDbSpinFrame(AOwner, true), FTop(Top) {
  // Wrap on matches the published default of true.
  SetWrap(true);
}

int TZYMDbCycleSpinEdit::ReadInRange() {
  // With Top 12, a held 0 reads as 1 and 15 reads as 12, and each is written back.
  const int V = std::clamp(Held(), 1, FTop);
  if (V != Held()) Put(V);
  return V;
}

void TZYMDbCycleSpinEdit::WriteInRange(int Value) {
  const int V = std::clamp(Value, 1, FTop);
  if (V != Held()) Put(V);
}

void TZYMDbCycleSpinEdit::Move(TMove How) {
  const auto Same = [](Int64 A, Int64 B) { return A == B; };
  const Int64 V = ReadInRange();
  // The step starts from an in-range value, and its target is clamped again before it is written.
  WriteInRange(static_cast<int>(MoveTarget<Int64>(How, V, FStep, FPageStep, 1, FTop, GetWrap(), Same)));
}

void TZYMDbCycleSpinEdit::ExitStep() {
  // A null control is left null instead of being read as 1.
  if (!InnerEdit()->GetIsNull()) ReadInRange();
}

TZYMDBMonthSpinEdit::TZYMDBMonthSpinEdit(TComponent* AOwner) : TZYMDbCycleSpinEdit(AOwner, 12) {
  AutoInitialize<TZYMDbMonthEdit>(DefaultWidth, EditWidth, taRightJustify);
  HookFocus();
  SetMonthFormat(mftShortName);
}

TZYMDBDOWSpinEdit::TZYMDBDOWSpinEdit(TComponent* AOwner) : TZYMDbCycleSpinEdit(AOwner, 7) {
  AutoInitialize<TZYMDbDOWEdit>(DefaultWidth, EditWidth, taRightJustify);
  HookFocus();
  SetDOWFormat(dftShortName);
}

}  // namespace zymqix
