#include "db_rt/ZYMQIXDbDateTimeEdit.h"

#include <cmath>
#include <exception>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXNumConv.h"
#include "rt/ZYMQIXSettings.h"

namespace zymqix {

using namespace vcl;
using detail::TZYMValueRule;

namespace {

/// A bound control that shows its field without editing it.
bool BrowsesField(const TFieldDataLink& Link) { return Link.GetActive() && Link.GetField() && !Link.GetEditing(); }

/// Shows the value again after a display option changed, which is no edit. A
/// control that browses its field shows what the field holds, in the new look:
/// that is also what entering edit state shows, whereas a held value read back
/// through an earlier format (seconds or a time of day dropped, a year
/// expanded, a day renumbered) would be replaced under the user's first
/// keystroke, and the keystroke with it. Otherwise (no field, or a record
/// being edited) the value held is shown again.
template <class TEdit>
void ShowAgain(TEdit& Edit, TFieldDataLink& Link) {
  if (BrowsesField(Link)) {
    Link.Reset();
    return;
  }
  TZYMValueRule::Refresh(Edit);
}

/// Whole-number text as a Word, for reading while the user types: a number
/// past 65535 gives 65535; a negative number, or text that is no number, 0.
Word WordOfText(const std::string& S) {
  Int64 V = 0;
  try {
    if (!TryStr2Int64(S, V)) return 0;
  } catch (const EConvertError&) {
    // Past the 64-bit range.
    return Trim(S).starts_with('-') ? 0 : 0xFFFF;
  }
  if (V < 0) return 0;
  return V > 0xFFFF ? Word{0xFFFF} : static_cast<Word>(V);
}

/// A field's integer as one of Low .. High, or nothing when it lies outside.
bool IntegerIn(Integer Value, Integer Low, Integer High) { return Value >= Low && Value <= High; }

TDateTime DayOf(TDateTime Value) { return static_cast<TDateTime>(Int(Value)); }

/// The time of day of a date-time: the fraction of its day, without the sign
/// that dates before 1899-12-30 give it.
TDateTime TimeOfDay(TDateTime Value) { return static_cast<TDateTime>(std::fabs(Frac(Value))); }

const std::string& NameAt(const std::string (&Names)[12], Word Month) {
  static const std::string None;
  return Month >= 1 && Month <= 12 ? Names[Month - 1] : None;
}

const std::string& DayNameAt(const std::string (&Names)[7], int DOW) {
  static const std::string None;
  return DOW >= 1 && DOW <= 7 ? Names[DOW - 1] : None;
}

TCharSet Digits() { return TCharSet::Range('0', '9'); }

TZYMValueDesc IntegerValue() { return {&TZYMDbBaseEdit::IsIntegerField, rsIntOnly}; }

/// The bounds of a month, a day or a year, shown as numbers.
TZYMBoundsCheck WordBounds(Word Value, Word Lower, Word Upper) {
  return {ZYMBoundsErrorKind(Value, Lower, Upper), Int2EStr(Lower), Int2EStr(Upper)};
}

}  // namespace

// ---------------------------------------------------------------- registration

VCL_REGISTER_CLASS(TZYMDbMonthEdit, TZYMDbBaseEdit) {
  using T = TZYMDbMonthEdit;
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("MonthFormat", &T::GetMonthFormat, &T::SetMonthFormat);
}

VCL_REGISTER_CLASS(TZYMDbDOWEdit, TZYMDbBaseEdit) {
  using T = TZYMDbDOWEdit;
  b.Property("ISO8601", &T::GetISO8601, &T::SetISO8601).Default(T::DefaultISO8601);
  b.Property("DOWFormat", &T::GetDOWFormat, &T::SetDOWFormat);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
}

VCL_REGISTER_CLASS(TZYMDbYearEdit, TZYMDbBaseEdit) {
  using T = TZYMDbYearEdit;
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("BoundLowerYear", &T::GetBoundLowerYear, &T::SetBoundLowerYear);
  b.Property("BoundUpperYear", &T::GetBoundUpperYear, &T::SetBoundUpperYear);
  b.Property("YearCutoff", &T::GetYearCutoff, &T::SetYearCutoff);
  b.Property("YearDigitType", &T::GetYearDigitType, &T::SetYearDigitType);
}

// FormatType comes before Format: a stored custom format is read while the
// custom format type is already set, and so is taken.
VCL_REGISTER_CLASS(TZYMDbDateEdit, TZYMDbYearEdit) {
  using T = TZYMDbDateEdit;
  b.Property("FormatType", &T::GetFormatType, &T::SetFormatType).Default(T::DefaultFormatType);
  b.Property("BlankWhenFileTimeIsZero", &T::GetBlankWhenFileTimeIsZero, &T::SetBlankWhenFileTimeIsZero)
      .Default(T::DefaultBlankWhenFileTimeIsZero);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower).Type("TDate");
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper).Type("TDate");
  b.Property("BoundsYearEnable", &T::GetBoundsYearEnable, &T::SetBoundsYearEnable)
      .Default(T::DefaultBoundsYearEnable);
  b.Property("Format", &T::GetFormat, &T::SetFormat).Stored(&T::StoreFormat);
  b.Property("IgnoreConvertError", &T::GetIgnoreConvertError, &T::SetIgnoreConvertError)
      .Default(T::DefaultIgnoreConvertError);
  b.Event("OnConvertError", &T::GetOnConvertError, &T::SetOnConvertError);
}

VCL_REGISTER_CLASS(TZYMDbTimeEdit, TZYMDbBaseEdit) {
  using T = TZYMDbTimeEdit;
  b.Property("FormatType", &T::GetFormatType, &T::SetFormatType).Default(T::DefaultFormatType);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower).Type("TTime");
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper).Type("TTime");
  b.Property("Format", &T::GetFormat, &T::SetFormat).Stored(&T::StoreFormat);
  b.Property("IgnoreConvertError", &T::GetIgnoreConvertError, &T::SetIgnoreConvertError)
      .Default(T::DefaultIgnoreConvertError);
  b.Property("NumericOnly", &T::GetNumericOnly, &T::SetNumericOnly).Default(T::DefaultNumericOnly);
  b.Event("OnConvertError", &T::GetOnConvertError, &T::SetOnConvertError);
}

// ---------------------------------------------------------------- TZYMDbMonthEdit

TZYMDbMonthEdit::TZYMDbMonthEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  SetWidth(DefaultWidth);
  FAllowedChars = TCharSet::Range(32, 255);
  FMonth = OptThisMonth();
  FBoundLower = FBoundUpper = FMonth;
  DisplayText();
}

// The names follow the month held at every moment, so leaving null (which
// shows the text at once) already shows the name of a month just stored.
std::string TZYMDbMonthEdit::GetMonthShort() const { return NameAt(FormatSettings.ShortMonthNames, FMonth); }
std::string TZYMDbMonthEdit::GetMonthLong() const { return NameAt(FormatSettings.LongMonthNames, FMonth); }

void TZYMDbMonthEdit::SetMonth(Word Value) {
  if (Value > 12) return;
  TZYMValueRule::Set(*this, FMonth, Value);
}

void TZYMDbMonthEdit::SetMonthShort(const std::string& Value) { SetMonth(MonthName2Month(Value)); }
void TZYMDbMonthEdit::SetMonthLong(const std::string& Value) { SetMonth(MonthName2Month(Value)); }
void TZYMDbMonthEdit::Today() { SetMonth(OptThisMonth()); }

void TZYMDbMonthEdit::SetMonthFormat(TZYMMonthFormatType Value) {
  if (Value == FMonthFormat) return;
  FMonthFormat = Value;
  ShowAgain(*this, *FDataLink);
}

void TZYMDbMonthEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  ShowAgain(*this, *FDataLink);
}

TZYMValueDesc TZYMDbMonthEdit::ValueDesc() const { return IntegerValue(); }

void TZYMDbMonthEdit::ReadValue(const TField* Field) {
  if (!Field) {
    FMonth = 0;
  } else if (Integer V = Field->GetAsInteger(); IntegerIn(V, 0, 12)) {
    SetMonth(static_cast<Word>(V));
  }
}

void TZYMDbMonthEdit::UpdateData() { GetField()->SetAsInteger(FMonth); }

void TZYMDbMonthEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  const Word N = WordOfText(S);
  const Word Month = N > 12 ? Word{12} : N == 0 ? static_cast<Word>(MonthName2Month(S)) : N;
  TZYMValueRule::Set(*this, FMonth, Month, false);
}

void TZYMDbMonthEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  std::string S;
  switch (FMonthFormat) {
    case mftShortName: S = GetMonthShort(); break;
    case mftLongName: S = GetMonthLong(); break;
    default: {
      TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
      S = Int2EStr(FMonth);
    }
  }
  ShowText(S);
}

std::optional<TZYMBoundsCheck> TZYMDbMonthEdit::CheckBounds() const {
  return WordBounds(FMonth, FBoundLower, FBoundUpper);
}

// ---------------------------------------------------------------- TZYMDbDOWEdit

TZYMDbDOWEdit::TZYMDbDOWEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  SetWidth(DefaultWidth);
  FAllowedChars = TCharSet::Range(32, 255);
  FDOW = static_cast<Byte>(DayOfWeek(vcl::Date()));
  FBoundLower = FBoundUpper = FDOW;
  DisplayText();
}

int TZYMDbDOWEdit::SundayFirstDOW() const { return FISO8601 ? ISODOW2DOW(FDOW) : FDOW; }

// As the month names: they follow the day and the numbering at every moment.
std::string TZYMDbDOWEdit::GetDOWShort() const { return DayNameAt(FormatSettings.ShortDayNames, SundayFirstDOW()); }
std::string TZYMDbDOWEdit::GetDOWLong() const { return DayNameAt(FormatSettings.LongDayNames, SundayFirstDOW()); }

void TZYMDbDOWEdit::SetDOW(Byte Value) {
  if (Value > 7) return;
  TZYMValueRule::Set(*this, FDOW, Value);
}

void TZYMDbDOWEdit::SetDOWShort(const std::string& Value) {
  const int D = DayName2DOW(Value);
  SetDOW(static_cast<Byte>(FISO8601 ? DOW2ISODOW(D) : D));
}

void TZYMDbDOWEdit::SetDOWLong(const std::string& Value) { SetDOWShort(Value); }

void TZYMDbDOWEdit::Today() { SetDOW(static_cast<Byte>(FISO8601 ? ThisISODOW() : ThisDOW())); }

void TZYMDbDOWEdit::SetISO8601(bool Value) {
  if (Value == FISO8601) return;
  FISO8601 = Value;
  // No edit of the field: a browsed field's number is shown in the new
  // numbering. A day held by the control itself is read again from the text
  // under the new numbering (a number keeps its number, a name its day).
  if (BrowsesField(*FDataLink)) {
    FDataLink->Reset();
    return;
  }
  // On a record being edited a name that keeps its day gets another number,
  // which is the field's new value; elsewhere there is nothing to write.
  TZYMSettingGuard Refreshing(Binding().RefreshingFlag(), Binding().Refreshing() || !FDataLink->GetEditing());
  Convert2Value();
  DisplayText();
}

void TZYMDbDOWEdit::SetDOWFormat(TZYMDOWFormatType Value) {
  if (Value == FDOWFormat) return;
  FDOWFormat = Value;
  ShowAgain(*this, *FDataLink);
}

void TZYMDbDOWEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  ShowAgain(*this, *FDataLink);
}

TZYMValueDesc TZYMDbDOWEdit::ValueDesc() const { return IntegerValue(); }

void TZYMDbDOWEdit::ReadValue(const TField* Field) {
  if (!Field) {
    FDOW = 0;
  } else if (Integer V = Field->GetAsInteger(); IntegerIn(V, 0, 7)) {
    SetDOW(static_cast<Byte>(V));
  }
}

void TZYMDbDOWEdit::UpdateData() { GetField()->SetAsInteger(FDOW); }

void TZYMDbDOWEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  const Word N = WordOfText(S);
  Byte Day = 7;
  if (N == 0) {
    const int D = DayName2DOW(S);
    Day = static_cast<Byte>(FISO8601 ? DOW2ISODOW(D) : D);
  } else if (N <= 7) {
    // A number is a day of the current numbering, not translated.
    Day = static_cast<Byte>(N);
  }
  TZYMValueRule::Set(*this, FDOW, Day, false);
}

void TZYMDbDOWEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  std::string S;
  switch (FDOWFormat) {
    case dftShortName: S = GetDOWShort(); break;
    case dftLongName: S = GetDOWLong(); break;
    default: {
      TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
      S = Int2EStr(FDOW);
    }
  }
  ShowText(S);
}

std::optional<TZYMBoundsCheck> TZYMDbDOWEdit::CheckBounds() const {
  return WordBounds(FDOW, FBoundLower, FBoundUpper);
}

// ---------------------------------------------------------------- TZYMDbYearEdit

TZYMDbYearEdit::TZYMDbYearEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  SetWidth(DefaultWidth);
  FAllowedChars = Digits();
  FYearValue = OptThisYear();
  FBoundLowerYear = FBoundUpperYear = FYearValue;
  FYearCutoff = ZYM2DigitCutOff;
  FYearDigitType = ZYM2DigitYr;
  DisplayText();
}

void TZYMDbYearEdit::SetYearValue(Word Value) {
  // Compared as given: a two-digit year is an edit even where it expands to the year held.
  if (Value == FYearValue && !FIsNull) return;
  TZYMValueRule::Store(*this, [&] { FYearValue = ExpandedYear(Value); });
}

void TZYMDbYearEdit::Today() { SetYearValue(OptThisYear()); }

bool TZYMDbYearEdit::IsLeapYear() const { return zymqix::IsLeapYear(GetYearValue()); }

void TZYMDbYearEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  ShowAgain(*this, *FDataLink);
}

void TZYMDbYearEdit::SetYearCutoff(Word Value) {
  if (Value == FYearCutoff) return;
  FYearCutoff = Value;
  YearRuleChanged();
}

void TZYMDbYearEdit::SetYearDigitType(TZYM2DigitYr Value) {
  if (Value == FYearDigitType) return;
  FYearDigitType = Value;
  YearRuleChanged();
}

// A year below 100 expands under the new rule; that is a new look of the
// field's year, which the field gets only when the user edits it. A browsed
// field is read again, and so expanded as it is read; otherwise the shown text
// (what the user is typing, or the year held) is taken again under the rule.
void TZYMDbYearEdit::YearRuleChanged() {
  if (!BrowsesField(*FDataLink)) {
    auto Refreshing = Binding().RefreshScope();
    Convert2Value();
  }
  ShowAgain(*this, *FDataLink);
}

TZYMValueDesc TZYMDbYearEdit::ValueDesc() const { return IntegerValue(); }

void TZYMDbYearEdit::ReadValue(const TField* Field) {
  Word Year = 0;
  if (Field) {
    // Pinned rather than cut to its low bits.
    const Integer V = Field->GetAsInteger();
    Year = V < 0 ? Word{0} : V > 0xFFFF ? Word{0xFFFF} : static_cast<Word>(V);
  }
  // A control that shows null shows no year, so its zero is not expanded.
  FYearValue = FIsNull ? Year : ExpandedYear(Year);
}

void TZYMDbYearEdit::UpdateData() { GetField()->SetAsInteger(FYearValue); }

void TZYMDbYearEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  // Leaving the control with a number no Word holds is an error; while typing
  // it only reads as the largest year.
  TZYMValueRule::Set(*this, FYearValue, ExpandedYear(ExitConverting() ? Str2Word(S) : WordOfText(S)), false);
}

Word TZYMDbYearEdit::ExpandedYear(Word Year) const {
  if (Year >= 100) return Year;
  switch (FYearDigitType) {
    case dyCutOff: return Adjust2DigitYr(Year, dyCutOff, FYearCutoff);
    case dyNotFuture: return static_cast<Word>(Year + 2000 > OptThisYear() ? Year + 1900 : Year + 2000);
    case dyAsIs: break;
  }
  return Year;
}

void TZYMDbYearEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  std::string S;
  {
    TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
    S = Int2EStr(FYearValue);
  }
  ShowText(S);
}

std::optional<TZYMBoundsCheck> TZYMDbYearEdit::CheckBounds() const {
  return WordBounds(FYearValue, FBoundLowerYear, FBoundUpperYear);
}

// ---------------------------------------------------------------- TZYMDbDateEdit

TZYMDbDateEdit::TZYMDbDateEdit(TComponent* AOwner) : TZYMDbYearEdit(AOwner) {
  SetWidth(DefaultWidth);
  FAllowedChars = Digits() + TCharSet{'-', '/', FormatSettings.DateSeparator};
  FDateValue = vcl::Date();
  Decode();
  FFormat = FormatSettings.ShortDateFormat;
  FBoundLower = FBoundUpper = FDateValue;
  DisplayText();
}

void TZYMDbDateEdit::Decode() { OptDecodeDateW(FDateValue, FYearValue, FMonthValue, FDayValue); }

void TZYMDbDateEdit::SetDateValue(TDateTime Value) {
  if (!TZYMValueRule::Set(*this, FDateValue, Value, false)) return;
  // Decoded here too: a text that does not change (a custom "yyyy" hides the
  // month and day) is not read back, and would leave the parts stale.
  Decode();
  DisplayText();
}

void TZYMDbDateEdit::SetDTValue(TDateTime Value) { SetDateValue(DayOf(Value)); }
void TZYMDbDateEdit::SetFloat(Extended Value) { SetDTValue(static_cast<TDateTime>(Value)); }

void TZYMDbDateEdit::SetYearValue(Word Value) {
  if (Value == FYearValue && !FIsNull) return;
  SetDateValue(OptEncodeDateW(Value, FMonthValue, FDayValue));
}

void TZYMDbDateEdit::SetMonthValue(Word Value) {
  if (Value == FMonthValue && !FIsNull) return;
  SetDateValue(OptEncodeDateW(FYearValue, Value, FDayValue));
}

void TZYMDbDateEdit::SetDayValue(Word Value) {
  if (Value == FDayValue && !FIsNull) return;
  SetDateValue(OptEncodeDateW(FYearValue, FMonthValue, Value));
}

FILETIME TZYMDbDateEdit::GetFileTime() const { return DateTime2FileTime(FDateValue); }

void TZYMDbDateEdit::SetFileTime(const FILETIME& Value) {
  const TDateTime D = DayOf(FileTime2DateTime(Value));
  // File times reach far past the last day a date can name; holding one would
  // show an empty text and write a date no field can take.
  if (!ZYMValidDateTime(D)) throw EConvertError(rsDateTimeRange);
  if (D == FDateValue && !FIsNull) return;
  SetDateValue(D);
}

int TZYMDbDateEdit::GetDOW() const { return DayOfWeek(FDateValue); }
int TZYMDbDateEdit::GetISO_DOW() const { return ISODayOfWeek(FDateValue); }
std::string TZYMDbDateEdit::GetShortMonth() const { return NameAt(FormatSettings.ShortMonthNames, FMonthValue); }
std::string TZYMDbDateEdit::GetLongMonth() const { return NameAt(FormatSettings.LongMonthNames, FMonthValue); }
std::string TZYMDbDateEdit::GetShortDOW() const { return DayNameAt(FormatSettings.ShortDayNames, GetDOW()); }
std::string TZYMDbDateEdit::GetLongDOW() const { return DayNameAt(FormatSettings.LongDayNames, GetDOW()); }

void TZYMDbDateEdit::Today() { SetDateValue(OptDate()); }

void TZYMDbDateEdit::TakeArithmetic(TDateTime Value) {
  // A shown date that moves is an edit: edit state first, since entering it
  // re-reads the record, which would otherwise put the field's date back. A
  // null edit stays null and asks for nothing.
  if (!FIsNull && Value != FDateValue && !GetReadOnly() && !Binding().Refreshing()) FDataLink->Edit();
  FDateValue = Value;
  Decode();
  DisplayText();
}

void TZYMDbDateEdit::AddDays(int Count) { TakeArithmetic(zymqix::AddDays(FDateValue, Count)); }
void TZYMDbDateEdit::SubtractDays(int Count) { TakeArithmetic(zymqix::SubtractDays(FDateValue, Count)); }
void TZYMDbDateEdit::AddWeeks(int Count) { TakeArithmetic(zymqix::AddWeeks(FDateValue, Count)); }
void TZYMDbDateEdit::SubtractWeeks(int Count) { TakeArithmetic(zymqix::SubtractWeeks(FDateValue, Count)); }
void TZYMDbDateEdit::AddMonths(int Count) { TakeArithmetic(zymqix::AddMonths(FDateValue, Count)); }
void TZYMDbDateEdit::SubtractMonths(int Count) { TakeArithmetic(zymqix::SubtractMonths(FDateValue, Count)); }
void TZYMDbDateEdit::AddQuarters(int Count) { TakeArithmetic(zymqix::AddQuarters(FDateValue, Count)); }
void TZYMDbDateEdit::SubtractQuarters(int Count) { TakeArithmetic(zymqix::SubtractQuarters(FDateValue, Count)); }
void TZYMDbDateEdit::AddSemesters(int Count) { TakeArithmetic(zymqix::AddSemesters(FDateValue, Count)); }
void TZYMDbDateEdit::SubtractSemesters(int Count) { TakeArithmetic(zymqix::SubtractSemesters(FDateValue, Count)); }
void TZYMDbDateEdit::AddYears(int Count) { TakeArithmetic(AddYrs(FDateValue, Count)); }
void TZYMDbDateEdit::SubtractYears(int Count) { TakeArithmetic(SubtractYrs(FDateValue, Count)); }

void TZYMDbDateEdit::SetFormatType(TZYMDateFormatType Value) {
  if (Value == FFormatType) return;
  FFormatType = Value;
  if (Value == dfShort) FFormat = FormatSettings.ShortDateFormat;
  else if (Value == dfLong) FFormat = FormatSettings.LongDateFormat;
  ShowAgain(*this, *FDataLink);
}

std::string TZYMDbDateEdit::GetFormat() const {
  switch (FFormatType) {
    case dfShort: return FormatSettings.ShortDateFormat;
    case dfLong: return FormatSettings.LongDateFormat;
    case dfCustom: break;
  }
  return FFormat;
}

void TZYMDbDateEdit::SetFormat(const std::string& Value) {
  const std::string& Format = Value.empty() ? FormatSettings.ShortDateFormat : Value;
  if (Format == FFormat) return;
  if (FFormatType == dfCustom) {
    FFormat = Format;
    ShowAgain(*this, *FDataLink);
    return;
  }
  if (IsDesigning()) WarningMsg(rsCustomFormat);
}

void TZYMDbDateEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  if (Value) FBlankWhenFileTimeIsZero = false;
  FBlankWhenZero = Value;
  ShowAgain(*this, *FDataLink);
}

void TZYMDbDateEdit::SetBlankWhenFileTimeIsZero(bool Value) {
  if (Value == FBlankWhenFileTimeIsZero) return;
  if (Value) FBlankWhenZero = false;
  FBlankWhenFileTimeIsZero = Value;
  ShowAgain(*this, *FDataLink);
}

void TZYMDbDateEdit::SetBoundsValidation(bool Value) {
  if (Value == GetBoundsEnabled()) return;
  TZYMDbBaseEdit::SetBoundsValidation(Value);
  if (Value) TZYMDbBaseEdit::SetYearValidation(false);
}

void TZYMDbDateEdit::SetYearValidation(bool Value) {
  if (Value == GetYearValidation()) return;
  TZYMDbBaseEdit::SetYearValidation(Value);
  if (Value) TZYMDbBaseEdit::SetBoundsValidation(false);
}

void TZYMDbDateEdit::YearRuleChanged() { ShowAgain(*this, *FDataLink); }

TZYMValueDesc TZYMDbDateEdit::ValueDesc() const { return {&TZYMDbBaseEdit::IsDateField, rsDateOnly}; }

void TZYMDbDateEdit::ReadValue(const TField* Field) {
  FDateValue = Field ? Field->GetAsDateTime() : 0;
  Decode();
}

// The text is read back also when it is the text shown before (which StrValue
// does not do): the value held is then always the date the text names, so
// leaving the control without typing reads the same date and writes nothing,
// where a time of day kept from the field would differ from it and be written
// away.
void TZYMDbDateEdit::RecordShown() { Convert2Value(); }

void TZYMDbDateEdit::UpdateData() { GetField()->SetAsDateTime(FDateValue); }

void TZYMDbDateEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  if (S.empty()) {
    if (FBlankWhenFileTimeIsZero) {
      FDateValue = ZYMFileTimeOrigin;
      Decode();
      return;
    }
    if (FBlankWhenZero) {
      FDateValue = 0;
      Decode();
      return;
    }
  }
  TDateTime Value = FDateValue;
  try {
    // Parsing follows the edit's two-digit year rule, and refuses a text that
    // names no date only while the control is being left.
    TZYMSettingGuard Rule(ZYM2DigitYr, FYearDigitType);
    TZYMSettingGuard CutOff(ZYM2DigitCutOff, FYearCutoff);
    TZYMSettingGuard Raise(ZYMRaiseDateError, ExitConverting());
    if (FFormatType == dfShort) Value = Str2Date(S);
    else if (FFormatType == dfCustom && !GetReadOnly()) Value = StrFormat2Date(S, FFormat);
  } catch (const std::exception&) {
    TakeFocusBack();
    throw;
  }
  TZYMValueRule::Set(*this, FDateValue, Value, false);
  Decode();
}

void TZYMDbDateEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbYearEdit::DisplayText();
    return;
  }
  if (FBlankWhenFileTimeIsZero && FDateValue <= ZYMFileTimeOrigin) {
    ShowText(std::string());
    return;
  }
  std::string S;
  try {
    TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
    TZYMSettingGuard Raise(ZYMRaiseDateError, false);
    switch (FFormatType) {
      case dfShort: S = Date2Str(FDateValue); break;
      case dfLong: S = Date2FormatStr(FDateValue, FormatSettings.LongDateFormat); break;
      case dfCustom: S = Date2FormatStr(FDateValue, FFormat); break;
    }
  } catch (const std::exception&) {
    TakeFocusBack();
    throw;
  }
  ShowText(S);
}

std::optional<TZYMBoundsCheck> TZYMDbDateEdit::CheckBounds() const {
  if (GetYearValidation()) return TZYMDbYearEdit::CheckBounds();
  // The edit shows a day: a time of day the value may carry does not put it
  // past a bound that names the same day.
  return TZYMBoundsCheck{ZYMBoundsErrorKind(DayOf(FDateValue), DayOf(FBoundLower), DayOf(FBoundUpper)),
                         Date2Str(FBoundLower), Date2Str(FBoundUpper)};
}

// ---------------------------------------------------------------- TZYMDbTimeEdit

TZYMDbTimeEdit::TZYMDbTimeEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  SetWidth(DefaultWidth);
  FAllowedChars = Digits() + TCharSet{'.', ':', FormatSettings.TimeSeparator};
  FTimeValue = vcl::Time();
  Decode();
  FFormat = FormatSettings.ShortTimeFormat;
  FBoundLower = FBoundUpper = FTimeValue;
  DisplayText();
}

void TZYMDbTimeEdit::Decode() { ZYMDecodeTime(FTimeValue, FHour, FMinute, FSecond, FMillisecond); }

void TZYMDbTimeEdit::SetTimeValue(TDateTime Value) {
  if (!TZYMValueRule::Set(*this, FTimeValue, Value, false)) return;
  // Decoded here too, as the date edit does: a text that does not change is
  // not read back.
  Decode();
  DisplayText();
}

void TZYMDbTimeEdit::SetDTValue(TDateTime Value) { SetTimeValue(TimeOfDay(Value)); }
void TZYMDbTimeEdit::SetFloat(Extended Value) { SetDTValue(static_cast<TDateTime>(Value)); }

void TZYMDbTimeEdit::SetHourValue(Word Value) {
  if (Value == FHour && !FIsNull) return;
  SetTimeValue(ZYMEncodeTime(Value, FMinute, FSecond, FMillisecond));
}

void TZYMDbTimeEdit::SetMinuteValue(Word Value) {
  if (Value == FMinute && !FIsNull) return;
  SetTimeValue(ZYMEncodeTime(FHour, Value, FSecond, FMillisecond));
}

void TZYMDbTimeEdit::SetSecondValue(Word Value) {
  if (Value == FSecond && !FIsNull) return;
  SetTimeValue(ZYMEncodeTime(FHour, FMinute, Value, FMillisecond));
}

void TZYMDbTimeEdit::SetMillisecondValue(Word Value) {
  if (Value == FMillisecond && !FIsNull) return;
  SetTimeValue(ZYMEncodeTime(FHour, FMinute, FSecond, Value));
}

void TZYMDbTimeEdit::Now() { SetTimeValue(vcl::Time()); }

void TZYMDbTimeEdit::TakeArithmetic(TDateTime Value) {
  // Exactly 1.0 (midnight at the end of the day) is kept as it is.
  if (Value < 0) Value = static_cast<TDateTime>(Frac(Value) + 1);
  else if (Value > 1) Value = static_cast<TDateTime>(Frac(Value));
  // As the date edit's arithmetic: edit state before a shown time moves.
  if (!FIsNull && Value != FTimeValue && !GetReadOnly() && !Binding().Refreshing()) FDataLink->Edit();
  FTimeValue = Value;
  Decode();
  DisplayText();
}

void TZYMDbTimeEdit::AddHours(Extended Amount) { TakeArithmetic(AddHrs(FTimeValue, Amount)); }
void TZYMDbTimeEdit::SubtractHours(Extended Amount) { TakeArithmetic(SubtractHrs(FTimeValue, Amount)); }
void TZYMDbTimeEdit::AddMinutes(Extended Amount) { TakeArithmetic(AddMins(FTimeValue, Amount)); }
void TZYMDbTimeEdit::SubtractMinutes(Extended Amount) { TakeArithmetic(SubtractMins(FTimeValue, Amount)); }
void TZYMDbTimeEdit::AddSeconds(Extended Amount) { TakeArithmetic(AddSecs(FTimeValue, Amount)); }
void TZYMDbTimeEdit::SubtractSeconds(Extended Amount) { TakeArithmetic(SubtractSecs(FTimeValue, Amount)); }

void TZYMDbTimeEdit::SetFormatType(TZYMTimeFormatType Value) {
  if (Value == FFormatType) return;
  FFormatType = Value;
  if (Value == tfShort) FFormat = FormatSettings.ShortTimeFormat;
  else if (Value == tfLong) FFormat = FormatSettings.LongTimeFormat;
  ShowAgain(*this, *FDataLink);
}

std::string TZYMDbTimeEdit::GetFormat() const {
  switch (FFormatType) {
    case tfShort: return FormatSettings.ShortTimeFormat;
    case tfLong: return FormatSettings.LongTimeFormat;
    case tfCustom: break;
  }
  return FFormat;
}

void TZYMDbTimeEdit::SetFormat(const std::string& Value) {
  const std::string& Format = Value.empty() ? FormatSettings.ShortTimeFormat : Value;
  if (Format == FFormat) return;
  if (FFormatType == tfCustom) {
    FFormat = Format;
    ShowAgain(*this, *FDataLink);
    return;
  }
  if (IsDesigning()) WarningMsg(rsCustomFormat);
}

void TZYMDbTimeEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  ShowAgain(*this, *FDataLink);
}

void TZYMDbTimeEdit::SetNumericOnly(bool Value) {
  if (Value == FNumericOnly) return;
  // A stored value is taken while the form loads, whatever ReadOnly was read before it.
  if (GetReadOnly() && !IsLoading()) return;
  FNumericOnly = Value;
  if (Value)
    FAllowedChars = Digits() + TCharSet{':', FormatSettings.TimeSeparator, FormatSettings.DecimalSeparator};
  else
    FAllowedChars = TCharSet::Range(32, 255);
}

TZYMValueDesc TZYMDbTimeEdit::ValueDesc() const { return {&TZYMDbBaseEdit::IsTimeField, rsTimeOnly}; }

void TZYMDbTimeEdit::ReadValue(const TField* Field) {
  FTimeValue = Field ? Field->GetAsDateTime() : 0;
  Decode();
}

void TZYMDbTimeEdit::RecordShown() { Convert2Value(); }

void TZYMDbTimeEdit::UpdateData() {
  TField* F = GetField();
  // The edit holds a time of day only: written bare into a date-time field it
  // would move the record to 1899-12-30. The field keeps its day (the one a
  // date edit on the same field may just have written); a null field has none.
  // The time is taken as a fraction of the day, as the arithmetic wraps it, so
  // the end-of-day midnight is the start of the same day.
  if (F->GetDataType() == ftDateTime && !F->IsNull()) {
    F->SetAsDateTime(ComposeDateTime(F->GetAsDateTime(), FTimeValue));
    return;
  }
  F->SetAsDateTime(FTimeValue);
}

void TZYMDbTimeEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  if (S.empty() && FBlankWhenZero) {
    FTimeValue = 0;
    Decode();
    return;
  }
  TDateTime Value = 0;
  try {
    TZYMSettingGuard Raise(ZYMRaiseDateError, ExitConverting());
    Value = Str2Time(S);
  } catch (const std::exception&) {
    TakeFocusBack();
    throw;
  }
  TZYMValueRule::Set(*this, FTimeValue, Value, false);
  Decode();
}

void TZYMDbTimeEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  std::string S;
  try {
    TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
    S = Time2FormatStr(FTimeValue, GetFormat());
  } catch (const std::exception&) {
    TakeFocusBack();
    throw;
  }
  ShowText(S);
}

std::optional<TZYMBoundsCheck> TZYMDbTimeEdit::CheckBounds() const {
  return TZYMBoundsCheck{ZYMBoundsErrorKind(FTimeValue, FBoundLower, FBoundUpper), Time2Str(FBoundLower),
                         Time2Str(FBoundUpper)};
}

}  // namespace zymqix
