// The calendar edits: month, day of the week, year, date and time of day, each
// following one field of a dataset.
//
// Every edit holds its typed value in fields of its own and keeps it in step
// with the text: DisplayText turns the value into text, Convert2Value the text
// into the value (on every change, and once more on leaving the control). The
// month, day-of-week and year edits exchange their value with an integer
// field; the date edit with a date or date-time field, the time edit with a
// time or date-time field.
//
// Formatting and parsing go through the base package's routines, with the
// process-wide settings they read (blank when zero, date errors, the two-digit
// year rule) set to the edit's own for the length of one call and restored on
// every path out of it. While the user types, a text that names no date or
// time reads as zero; only the conversion run on leaving the control raises.
//
// Text and value meet through StrValue: a text that differs from the one shown
// is read back at once, and a record's text is read back even when it is the
// one shown before, so the held value is always what the text names. A date
// edit showing a date-time field therefore holds the day without its time of
// day, and a time edit the time without the seconds its format does not show;
// the field keeps them until the user edits the control.
//
// The value setters follow the value rule of the typed edits
// (detail::TZYMValueRule): edit state is asked for before the value is
// stored, since entering it re-reads the record. Showing the field, or showing
// the value again after a display option changed, is no edit: the dataset is
// not asked for edit state and the link is not marked modified. A bound
// control that is browsing shows its field again in the new look (what
// entering edit state will show, so the first keystroke does not find a text
// changed under it). A conversion marks the link modified only when the value
// it reads differs from the one held, so passing through a control without
// typing writes nothing.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbEdit.h"
#include "rt/ZYMQIXDateTime.h"

namespace zymqix {

/// A month 1 .. 12 (0: no month) shown as a number or a month name.
class TZYMDbMonthEdit : public TZYMDbBaseEdit {
public:
  VCL_CLASS(TZYMDbMonthEdit)
  static constexpr int DefaultWidth = 46;
  static constexpr bool DefaultBlankWhenZero = false;

  /// Starts at the current month, which is also both bounds.
  explicit TZYMDbMonthEdit(vcl::TComponent* AOwner);

  // ---- value ----
  vcl::Word GetMonth() const { return FMonth; }
  /// A month of 0 .. 12 is taken (a larger one is ignored): the edit leaves
  /// null, the link is marked modified and the month shown. The month held
  /// already changes nothing unless the edit shows null.
  void SetMonth(vcl::Word Value);
  /// The locale's names of the month held; empty for no month.
  std::string GetMonthShort() const;
  std::string GetMonthLong() const;
  /// The month that a long or short name (in any case) names; other text gives no month.
  void SetMonthShort(const std::string& Value);
  void SetMonthLong(const std::string& Value);
  /// The current month.
  void Today();

  // ---- display ----
  TZYMMonthFormatType GetMonthFormat() const { return FMonthFormat; }
  void SetMonthFormat(TZYMMonthFormatType Value);
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  /// Month 0 shows as an empty text.
  virtual void SetBlankWhenZero(bool Value);

  // ---- bounds (checked on leaving while BoundsEnabled) ----
  vcl::Word GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(vcl::Word Value) { FBoundLower = Value; }
  vcl::Word GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(vcl::Word Value) { FBoundUpper = Value; }

protected:
  /// Integer fields ("Only Integer type Fields permitted").
  TZYMValueDesc ValueDesc() const override;
  /// Null field: month 0. Otherwise the field's value when it is a month of
  /// 0 .. 12; any other value leaves the month as it was.
  void ReadValue(const vcl::TField* Field) override;
  void UpdateData() override;
  /// A number above 12 reads as 12; 0, a negative number or text reads as the
  /// month that text names (0 for none).
  void Convert2Value() override;
  void DisplayText() override;
  std::optional<TZYMBoundsCheck> CheckBounds() const override;

private:
  friend struct detail::TZYMValueRule;

  vcl::Word FMonth = 0;
  bool FBlankWhenZero = DefaultBlankWhenZero;
  vcl::Word FBoundLower = 0;
  vcl::Word FBoundUpper = 0;
  TZYMMonthFormatType FMonthFormat = mftNumber;
};

/// A day of the week 1 .. 7 (0: no day) shown as a number or a day name.
/// Numbered from Sunday, or from Monday with ISO8601.
class TZYMDbDOWEdit : public TZYMDbBaseEdit {
public:
  VCL_CLASS(TZYMDbDOWEdit)
  static constexpr int DefaultWidth = 46;
  static constexpr bool DefaultISO8601 = false;
  static constexpr bool DefaultBlankWhenZero = false;

  /// Starts at today's day (numbered from Sunday), which is also both bounds.
  explicit TZYMDbDOWEdit(vcl::TComponent* AOwner);

  // ---- value ----
  vcl::Byte GetDOW() const { return FDOW; }
  /// A day of 0 .. 7 in the current numbering (a larger one is ignored), taken
  /// as the month edit takes a month.
  void SetDOW(vcl::Byte Value);
  /// The locale's names of the day held (in the current numbering); empty for no day.
  std::string GetDOWShort() const;
  std::string GetDOWLong() const;
  /// The day that a long or short day name (in any case) names, in the current numbering.
  void SetDOWShort(const std::string& Value);
  void SetDOWLong(const std::string& Value);
  /// Today's day of the week.
  void Today();

  // ---- numbering and display ----
  bool GetISO8601() const { return FISO8601; }
  /// Reads the shown text again under the new numbering: a number keeps its
  /// number (and so names another day), a day name keeps its day (and so gets
  /// another number).
  void SetISO8601(bool Value);
  TZYMDOWFormatType GetDOWFormat() const { return FDOWFormat; }
  void SetDOWFormat(TZYMDOWFormatType Value);
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  /// Day 0 shows as an empty text.
  virtual void SetBlankWhenZero(bool Value);

  // ---- bounds ----
  vcl::Word GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(vcl::Word Value) { FBoundLower = Value; }
  vcl::Word GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(vcl::Word Value) { FBoundUpper = Value; }

protected:
  /// Integer fields.
  TZYMValueDesc ValueDesc() const override;
  /// As the month edit's: a value no day can be leaves the day as it was.
  void ReadValue(const vcl::TField* Field) override;
  void UpdateData() override;
  /// A number above 7 reads as 7, another number as that day in the current
  /// numbering; 0, a negative number or text as the day its name names (0 for none).
  void Convert2Value() override;
  void DisplayText() override;
  std::optional<TZYMBoundsCheck> CheckBounds() const override;

private:
  friend struct detail::TZYMValueRule;
  /// The day held, numbered from Sunday whatever ISO8601 says (0 for none).
  int SundayFirstDOW() const;

  vcl::Byte FDOW = 0;
  bool FISO8601 = DefaultISO8601;
  TZYMDOWFormatType FDOWFormat = dftNumber;
  bool FBlankWhenZero = DefaultBlankWhenZero;
  vcl::Word FBoundLower = 0;
  vcl::Word FBoundUpper = 0;
};

/// A year, with one- and two-digit years expanded by the edit's rule when taken.
class TZYMDbYearEdit : public TZYMDbBaseEdit {
public:
  VCL_CLASS(TZYMDbYearEdit)
  static constexpr int DefaultWidth = 46;
  static constexpr bool DefaultBlankWhenZero = false;

  /// Starts at the current year, which is also both bounds; the two-digit
  /// rule and its cutoff are the base package's settings of the moment.
  explicit TZYMDbYearEdit(vcl::TComponent* AOwner);

  // ---- value ----
  virtual vcl::Word GetYearValue() const { return FYearValue; }
  /// Taken as the month edit takes a month; any year is accepted.
  virtual void SetYearValue(vcl::Word Value);
  /// The current year (the date edit: today).
  virtual void Today();
  bool IsLeapYear() const;

  // ---- display ----
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  /// Zero shows as an empty text (for the year edit only under dyAsIs, since
  /// the other rules expand 0 to a full year).
  virtual void SetBlankWhenZero(bool Value);
  /// The cutoff of dyCutOff, a full year such as 1950: a year below 100 that
  /// gives a year before it in the 1900s is taken in the 2000s.
  vcl::Word GetYearCutoff() const { return FYearCutoff; }
  void SetYearCutoff(vcl::Word Value);
  TZYM2DigitYr GetYearDigitType() const { return FYearDigitType; }
  void SetYearDigitType(TZYM2DigitYr Value);

  // ---- bounds ----
  vcl::Word GetBoundLowerYear() const { return FBoundLowerYear; }
  void SetBoundLowerYear(vcl::Word Value) { FBoundLowerYear = Value; }
  vcl::Word GetBoundUpperYear() const { return FBoundUpperYear; }
  void SetBoundUpperYear(vcl::Word Value) { FBoundUpperYear = Value; }

protected:
  // A year below 100 is expanded by the edit's rule where a year is taken
  // (set, read from the field, converted from the text, or held when the rule
  // changes), so the year held is always the one shown.

  /// Integer fields (the date edit: date fields).
  TZYMValueDesc ValueDesc() const override;
  /// A value no year can be is brought to the nearest one a Word holds.
  void ReadValue(const vcl::TField* Field) override;
  void UpdateData() override;
  /// Whole-number text; while typing a number past 65535 reads as 65535, on
  /// leaving it raises vcl::EConvertError.
  void Convert2Value() override;
  void DisplayText() override;
  std::optional<TZYMBoundsCheck> CheckBounds() const override;

  /// The year below 100 expanded by YearDigitType and YearCutoff.
  vcl::Word ExpandedYear(vcl::Word Year) const;
  /// After YearCutoff or YearDigitType changed: the year held is taken under
  /// the new rule and shown again.
  virtual void YearRuleChanged();

  friend struct detail::TZYMValueRule;

  vcl::Word FYearValue = 0;
  bool FBlankWhenZero = DefaultBlankWhenZero;
  vcl::Word FBoundLowerYear = 0;
  vcl::Word FBoundUpperYear = 0;
  vcl::Word FYearCutoff = defaults::TwoDigitCutOff;
  TZYM2DigitYr FYearDigitType = defaults::TwoDigitYr;
};

/// A date, shown in the locale's short or long format or a custom one, and
/// decoded into year, month and day.
class TZYMDbDateEdit : public TZYMDbYearEdit {
public:
  VCL_CLASS(TZYMDbDateEdit)
  static constexpr int DefaultWidth = 100;
  static constexpr TZYMDateFormatType DefaultFormatType = dfShort;
  static constexpr bool DefaultBlankWhenFileTimeIsZero = false;
  static constexpr bool DefaultBoundsYearEnable = false;

  /// Starts at today, which is also both date bounds; the custom format starts
  /// as the locale's ShortDateFormat.
  explicit TZYMDbDateEdit(vcl::TComponent* AOwner);

  // ---- value ----
  vcl::TDateTime GetDateValue() const { return FDateValue; }
  /// Taken whole (a time of day too) as the month edit takes a month, and decoded.
  void SetDateValue(vcl::TDateTime Value);
  vcl::TDateTime GetDTValue() const { return FDateValue; }
  /// The day of Value (its whole-day part).
  void SetDTValue(vcl::TDateTime Value);
  vcl::Extended GetFloat() const { return FDateValue; }
  void SetFloat(vcl::Extended Value);

  // One part of the date; setting it encodes the date again (without a time
  // of day). A day past the end of the month is that month's last day; any
  // other impossible date raises vcl::EConvertError and changes nothing.
  vcl::Word GetYearValue() const override { return FYearValue; }
  void SetYearValue(vcl::Word Value) override;
  vcl::Word GetMonthValue() const { return FMonthValue; }
  void SetMonthValue(vcl::Word Value);
  vcl::Word GetDayValue() const { return FDayValue; }
  void SetDayValue(vcl::Word Value);

  /// The date as a Windows file time (zero before 1601-01-01).
  FILETIME GetFileTime() const;
  /// The day of a file time. One past 9999-12-31 raises vcl::EConvertError.
  void SetFileTime(const FILETIME& Value);

  /// 1 = Sunday .. 7; 0 when the date is outside the calendar.
  int GetDOW() const;
  /// 1 = Monday .. 7; 0 when the date is outside the calendar.
  int GetISO_DOW() const;
  /// The locale's month and day names of the date; empty outside the calendar.
  std::string GetShortMonth() const;
  std::string GetLongMonth() const;
  std::string GetShortDOW() const;
  std::string GetLongDOW() const;

  /// Today, without a time of day.
  void Today() override;

  // Calendar arithmetic on the held date, shown at once. Neither leaves null
  // nor marks the link modified by itself (a changed text does); a date that
  // moves on a control that is not null asks for edit state first. A date
  // outside 0001 .. 9999 raises vcl::EConvertError and changes nothing.
  void AddDays(int Count);
  void SubtractDays(int Count);
  void AddWeeks(int Count);
  void SubtractWeeks(int Count);
  void AddMonths(int Count);
  void SubtractMonths(int Count);
  void AddQuarters(int Count);
  void SubtractQuarters(int Count);
  void AddSemesters(int Count);
  void SubtractSemesters(int Count);
  void AddYears(int Count);
  void SubtractYears(int Count);

  // ---- display ----
  TZYMDateFormatType GetFormatType() const { return FFormatType; }
  /// dfShort and dfLong replace the custom format with the locale's format of
  /// that length; dfCustom keeps it.
  void SetFormatType(TZYMDateFormatType Value);
  /// The format the date is shown in.
  std::string GetFormat() const;
  /// The custom format ("" means ShortDateFormat). Taken only under dfCustom;
  /// otherwise a warning at design time, and ignored.
  void SetFormat(const std::string& Value);
  /// Format is streamed only under dfCustom (after FormatType, so that it is taken on loading).
  bool StoreFormat() const { return FFormatType == dfCustom; }
  /// Also turns BlankWhenFileTimeIsZero off when turned on.
  void SetBlankWhenZero(bool Value) override;
  bool GetBlankWhenFileTimeIsZero() const { return FBlankWhenFileTimeIsZero; }
  /// Dates on or before 1601-01-01 show as an empty text, and an emptied text
  /// holds 1601-01-01. Also turns BlankWhenZero off when turned on.
  void SetBlankWhenFileTimeIsZero(bool Value);

  // ---- bounds ----
  vcl::TDateTime GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(vcl::TDateTime Value) { FBoundLower = Value; }
  vcl::TDateTime GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(vcl::TDateTime Value) { FBoundUpper = Value; }
  /// Checks the year against BoundLowerYear and BoundUpperYear on leaving,
  /// instead of the day against the date bounds. Excludes BoundsEnabled.
  bool GetBoundsYearEnable() const { return GetYearValidation(); }
  void SetBoundsYearEnable(bool Value) { SetYearValidation(Value); }
  /// Turning it on turns BoundsEnabled off.
  void SetYearValidation(bool Value);

protected:
  /// Turning it on turns BoundsYearEnable off.
  void SetBoundsValidation(bool Value) override;
  /// Date and date-time fields ("Only Date type Fields permitted").
  TZYMValueDesc ValueDesc() const override;
  void ReadValue(const vcl::TField* Field) override;
  /// The shown text is read back (Convert2Value).
  void RecordShown() override;
  void UpdateData() override;
  /// Parses the text by the format type (dfLong texts, and custom texts of a
  /// read-only edit, are not parsed) with the edit's two-digit year rule.
  void Convert2Value() override;
  void DisplayText() override;
  /// The year against the year bounds under BoundsYearEnable, else the day
  /// (the whole-day part of the date) against the date bounds.
  std::optional<TZYMBoundsCheck> CheckBounds() const override;
  /// The year is decoded from the date, which the rule reads only when parsing: shown again.
  void YearRuleChanged() override;

private:
  friend struct detail::TZYMValueRule;
  void Decode();
  /// Takes the result of calendar arithmetic.
  void TakeArithmetic(vcl::TDateTime Value);

  vcl::TDateTime FDateValue = 0;
  vcl::Word FMonthValue = 0;
  vcl::Word FDayValue = 0;
  bool FBlankWhenFileTimeIsZero = DefaultBlankWhenFileTimeIsZero;
  vcl::TDateTime FBoundLower = 0;
  vcl::TDateTime FBoundUpper = 0;
  TZYMDateFormatType FFormatType = DefaultFormatType;
  std::string FFormat;
};

/// A time of day (a fraction of a day), shown in the locale's short or long
/// format or a custom one, and decoded into hour, minute, second and millisecond.
class TZYMDbTimeEdit : public TZYMDbBaseEdit {
public:
  VCL_CLASS(TZYMDbTimeEdit)
  static constexpr int DefaultWidth = 70;
  static constexpr TZYMTimeFormatType DefaultFormatType = tfShort;
  static constexpr bool DefaultBlankWhenZero = false;
  static constexpr bool DefaultNumericOnly = true;

  /// Starts at the current time of day, which is also both bounds; the custom
  /// format starts as the locale's ShortTimeFormat.
  explicit TZYMDbTimeEdit(vcl::TComponent* AOwner);

  // ---- value ----
  vcl::TDateTime GetTimeValue() const { return FTimeValue; }
  /// Taken as it is, as the month edit takes a month, and decoded.
  void SetTimeValue(vcl::TDateTime Value);
  vcl::TDateTime GetDTValue() const { return FTimeValue; }
  /// The time of day of Value (the fraction of its day).
  void SetDTValue(vcl::TDateTime Value);
  vcl::Extended GetFloat() const { return FTimeValue; }
  void SetFloat(vcl::Extended Value);

  // One part of the time; setting it encodes the time again. A part out of
  // range raises vcl::EConvertError and changes nothing.
  vcl::Word GetHourValue() const { return FHour; }
  void SetHourValue(vcl::Word Value);
  vcl::Word GetMinuteValue() const { return FMinute; }
  void SetMinuteValue(vcl::Word Value);
  vcl::Word GetSecondValue() const { return FSecond; }
  void SetSecondValue(vcl::Word Value);
  vcl::Word GetMillisecondValue() const { return FMillisecond; }
  void SetMillisecondValue(vcl::Word Value);

  /// The current time of day.
  void Now();

  // Time arithmetic, wrapped into one day (23:30 plus one hour is 00:30) and
  // shown at once; as the date edit's, neither leaves null nor marks the link
  // modified by itself, and a time that moves asks for edit state first.
  void AddHours(vcl::Extended Amount);
  void SubtractHours(vcl::Extended Amount);
  void AddMinutes(vcl::Extended Amount);
  void SubtractMinutes(vcl::Extended Amount);
  void AddSeconds(vcl::Extended Amount);
  void SubtractSeconds(vcl::Extended Amount);

  // ---- display ----
  TZYMTimeFormatType GetFormatType() const { return FFormatType; }
  /// tfShort and tfLong replace the custom format with the locale's format of
  /// that length; tfCustom keeps it.
  void SetFormatType(TZYMTimeFormatType Value);
  std::string GetFormat() const;
  /// The custom format ("" means ShortTimeFormat). Taken only under tfCustom;
  /// otherwise a warning at design time, and ignored.
  void SetFormat(const std::string& Value);
  bool StoreFormat() const { return FFormatType == tfCustom; }
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  /// Midnight shows as an empty text, and an emptied text holds midnight.
  void SetBlankWhenZero(bool Value);
  bool GetNumericOnly() const { return FNumericOnly; }
  /// On: only digits, ":" and the locale's time and decimal separators can be
  /// typed; off: any character. Cannot be changed while read-only (except
  /// while the form is being loaded).
  void SetNumericOnly(bool Value);

  // ---- bounds ----
  vcl::TDateTime GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(vcl::TDateTime Value) { FBoundLower = Value; }
  vcl::TDateTime GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(vcl::TDateTime Value) { FBoundUpper = Value; }

protected:
  /// Time and date-time fields ("Only Time type Fields permitted").
  TZYMValueDesc ValueDesc() const override;
  void ReadValue(const vcl::TField* Field) override;
  /// The shown text is read back, as the date edit's.
  void RecordShown() override;
  /// Writes the time; a date-time field that holds a value keeps its day.
  void UpdateData() override;
  /// Parses any time text, whatever the format type.
  void Convert2Value() override;
  void DisplayText() override;
  std::optional<TZYMBoundsCheck> CheckBounds() const override;

private:
  friend struct detail::TZYMValueRule;
  void Decode();
  /// Takes the result of time arithmetic, brought back into one day.
  void TakeArithmetic(vcl::TDateTime Value);
  void SetPart(vcl::Word& Part, vcl::Word Value);

  vcl::TDateTime FTimeValue = 0;
  vcl::Word FHour = 0;
  vcl::Word FMinute = 0;
  vcl::Word FSecond = 0;
  vcl::Word FMillisecond = 0;
  TZYMTimeFormatType FFormatType = DefaultFormatType;
  std::string FFormat;
  bool FBlankWhenZero = DefaultBlankWhenZero;
  vcl::TDateTime FBoundLower = 0;
  vcl::TDateTime FBoundUpper = 0;
  bool FNumericOnly = DefaultNumericOnly;
};

}  // namespace zymqix
