// The calendar spin edits: a year stepped within Min..Max like the integer
// spin edit, with one- and two-digit years expanded on leaving; a month and a
// day of the week stepped round their fixed ranges (1..12, 1..7), wrapping by
// default.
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

/// A spin edit over the fixed range 1..Top of a calendar edit (no Min or
/// Max). A held 0 (no value) reads as 1 and a value beyond Top as Top, each
/// written back; a null control stays null on leaving.
class TZYMDbCycleSpinEdit : public TZYMDbSpinFrame {
public:
  VCL_CLASS(TZYMDbCycleSpinEdit)
  static constexpr int DefaultWidth = 97;
  static constexpr int EditWidth = 81;
  static constexpr vcl::Integer DefaultStep = 1, DefaultPageStep = 3;

  vcl::Integer GetStep() const { return FStep; }
  void SetStep(vcl::Integer Value) { FStep = Value; }
  vcl::Integer GetPageStep() const { return FPageStep; }
  void SetPageStep(vcl::Integer Value) { FPageStep = Value; }

protected:
  TZYMDbCycleSpinEdit(vcl::TComponent* AOwner, int Top);

  /// The inner edit's value (0 for none) and its setter.
  virtual int Held() const = 0;
  virtual void Put(int Value) = 0;
  /// The held value brought into 1..Top, written back when it was outside.
  int ReadInRange();
  /// Value brought into 1..Top, written when it differs from the held one.
  void WriteInRange(int Value);

  void Move(TMove How) override;
  void ExitStep() override;
  /// A month or a day has no sign to colour.
  TZYMDbBaseEdit* SignedEdit() const override { return nullptr; }

private:
  int FTop;
  vcl::Integer FPageStep = DefaultPageStep;
  vcl::Integer FStep = DefaultStep;
};

/// The month spin edit: a TZYMDbMonthEdit stepped round 1..12.
class TZYMDBMonthSpinEdit : public TZYMDbCycleSpinEdit {
public:
  VCL_CLASS(TZYMDBMonthSpinEdit)
  explicit TZYMDBMonthSpinEdit(vcl::TComponent* AOwner);

  vcl::Word GetMonth() { return static_cast<vcl::Word>(ReadInRange()); }
  void SetMonth(vcl::Word Value) { WriteInRange(Value); }
  std::string GetMonthShort() const { return Edit()->GetMonthShort(); }
  void SetMonthShort(const std::string& Value) { Edit()->SetMonthShort(Value); }
  std::string GetMonthLong() const { return Edit()->GetMonthLong(); }
  void SetMonthLong(const std::string& Value) { Edit()->SetMonthLong(Value); }
  TZYMMonthFormatType GetMonthFormat() const { return Edit()->GetMonthFormat(); }
  void SetMonthFormat(TZYMMonthFormatType Value) { Edit()->SetMonthFormat(Value); }
  void Today() { Edit()->Today(); }

  TZYMDbMonthEdit* Edit() const { return static_cast<TZYMDbMonthEdit*>(InnerEdit()); }

protected:
  int Held() const override { return Edit()->GetMonth(); }
  void Put(int Value) override { Edit()->SetMonth(static_cast<vcl::Word>(Value)); }
  void ForwardBlankWhenZero(bool Value) override { Edit()->SetBlankWhenZero(Value); }
};

/// The day-of-week spin edit: a TZYMDbDOWEdit stepped round 1..7, numbered
/// as the inner edit's ISO8601 says.
class TZYMDBDOWSpinEdit : public TZYMDbCycleSpinEdit {
public:
  VCL_CLASS(TZYMDBDOWSpinEdit)
  explicit TZYMDBDOWSpinEdit(vcl::TComponent* AOwner);

  vcl::Word GetDOW() { return static_cast<vcl::Word>(ReadInRange()); }
  void SetDOW(vcl::Word Value) { WriteInRange(Value); }
  std::string GetDOWShort() const { return Edit()->GetDOWShort(); }
  void SetDOWShort(const std::string& Value) { Edit()->SetDOWShort(Value); }
  std::string GetDOWLong() const { return Edit()->GetDOWLong(); }
  void SetDOWLong(const std::string& Value) { Edit()->SetDOWLong(Value); }
  TZYMDOWFormatType GetDOWFormat() const { return Edit()->GetDOWFormat(); }
  void SetDOWFormat(TZYMDOWFormatType Value) { Edit()->SetDOWFormat(Value); }
  bool GetISO8601() const { return Edit()->GetISO8601(); }
  void SetISO8601(bool Value) { Edit()->SetISO8601(Value); }
  void Today() { Edit()->Today(); }

  TZYMDbDOWEdit* Edit() const { return static_cast<TZYMDbDOWEdit*>(InnerEdit()); }

protected:
  int Held() const override { return Edit()->GetDOW(); }
  void Put(int Value) override { Edit()->SetDOW(static_cast<vcl::Byte>(Value)); }
  void ForwardBlankWhenZero(bool Value) override { Edit()->SetBlankWhenZero(Value); }
};

}  // namespace zymqix
