// The calendar spin edits: a year stepped within Min..Max like the integer
// spin edit, with one- and two-digit years expanded on leaving.
#pragma once

#include "db_rt/ZYMQIXDbDateTimeEdit.h"
#include "db_rt/ZYMQIXDbSpinEdit.h"
#include "rt/ZYMQIXSettings.h"

namespace zymqix {

/// The year spin edit: the integer spin edit within 1900..2100 by default. A
/// year typed with one or two digits is expanded by YearDigitType and
/// YearCutoff on leaving; any other year, a negative one included, is taken
/// as it is.
class TZYMDBYearSpinEdit : public TZYMDBBaseSpinEdit {
public:
  VCL_CLASS(TZYMDBYearSpinEdit)
  static constexpr vcl::Integer DefaultYearMin = 1900, DefaultYearMax = 2100;

  /// Starts at the current year; the two-digit rule and its cutoff are the
  /// base package's settings of the moment.
  explicit TZYMDBYearSpinEdit(vcl::TComponent* AOwner);

  /// The year brought into range (Value).
  vcl::Integer GetYear() { return GetValue(); }
  /// The published Year: Value without writing anything.
  vcl::Integer PeekYear() const { return PeekValue(); }
  /// A year other than the one held, expanded and brought into range.
  void SetYear(vcl::Integer Value);
  /// The current year.
  void Today();

  vcl::Word GetYearCutoff() const { return FYearCutoff; }
  /// A changed rule is applied to the year held at once.
  void SetYearCutoff(vcl::Word Value);
  TZYM2DigitYr GetYearDigitType() const { return FYearDigitType; }
  void SetYearDigitType(TZYM2DigitYr Value);

  /// Y expanded by the two-digit rule when it is 0 .. 99; else Y.
  vcl::Integer AdjustYear(vcl::Integer Y) const;

protected:
  /// The raw year expanded first, then brought into range.
  void ExitStep() override;

private:
  void ApplyYearRule();

  vcl::Word FYearCutoff;
  TZYM2DigitYr FYearDigitType;
};

}  // namespace zymqix
