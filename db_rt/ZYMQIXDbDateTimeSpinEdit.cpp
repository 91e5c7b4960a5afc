#include "db_rt/ZYMQIXDbDateTimeSpinEdit.h"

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
  b.Property("Year", &T::PeekYear, &T::SetYear);
}

TZYMDBYearSpinEdit::TZYMDBYearSpinEdit(TComponent* AOwner)
    : TZYMDBBaseSpinEdit(AOwner), FYearCutoff(ZYM2DigitCutOff), FYearDigitType(ZYM2DigitYr) {
  SetMax(DefaultYearMax);
  SetMin(DefaultYearMin);
  SetValue(ThisYear());
}

Integer TZYMDBYearSpinEdit::AdjustYear(Integer Y) const {
  if (Y < 0 || Y >= 100) return Y;
  return Adjust2DigitYr(static_cast<Word>(Y), FYearDigitType, FYearCutoff);
}

void TZYMDBYearSpinEdit::SetYear(Integer Value) {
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
  const Int64 Raw = Edit()->GetInt64Value();
  if (Raw >= 0 && Raw < 100) WriteValue(AdjustYear(static_cast<Integer>(Raw)));
  TZYMDBBaseSpinEdit::ExitStep();
}

}  // namespace zymqix
