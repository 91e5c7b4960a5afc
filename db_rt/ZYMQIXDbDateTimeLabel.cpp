/*
 * The label keeps one date-time value, its split parts and a caption built from them. DataChange
 * reads the bound field into FValue, SplitDateTime fills the parts, and DisplayText writes the
 * caption. Each setter that changes the format type, the format, the bias or BlankWhenZero
 * rebuilds the caption through DisplayText. FormattedText chooses among the stored format text,
 * the custom text followed by an RFC 822 difference, and the RFC 822 routines, which take FBias.
 * Bias and UseLocal share FBias: setting a bias turns UseLocal off, and turning UseLocal on
 * reloads the local bias.
 */
#include "db_rt/ZYMQIXDbDateTimeLabel.h"

#include <cmath>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXTimeZone.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbDateTimeLabel, TZYMCustomDBLabel) {
  using T = TZYMDbDateTimeLabel;
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  // The type before the format: a stored custom format is kept only under a custom type.
  b.Property("FormatType", &T::GetFormatType, &T::SetFormatType).Default(T::DefaultFormatType);
  b.Property("Format", &T::GetFormat, &T::SetFormat).Stored(&T::StoreFormat);
  // BIAS is stored only while UseLocal is off, so a label that follows the local zone takes the
  // bias its constructor reads on the loading machine.
  b.Property("BIAS", &T::GetBias, &T::SetBias).Stored(&T::StoreTZInfo);
  b.Property("UseLocal", &T::GetUseLocal, &T::SetUseLocal).Default(T::DefaultUseLocal);
  PublishDbLabelProperties(b);
}

namespace {

/// The locale's date and time formats that a format type 2..5 joins; "" for any other type.
std::string ComposedFormat(TZYMDateTimeFormatType Type) {
  const TFormatSettings& S = FormatSettings;
  switch (Type) {
    case dtfShortDateShortTime: return S.ShortDateFormat + " " + S.ShortTimeFormat;
    case dtfLongDateShortTime: return S.LongDateFormat + " " + S.ShortTimeFormat;
    case dtfShortDateLongTime: return S.ShortDateFormat + " " + S.LongTimeFormat;
    case dtfLongDateLongTime: return S.LongDateFormat + " " + S.LongTimeFormat;
    default: return std::string();
  }
}

// Each composed text contains its joining space, so it is never empty, and this is true just for
// the four composed types.
bool IsComposedType(TZYMDateTimeFormatType Type) { return !ComposedFormat(Type).empty(); }
bool IsCustomType(TZYMDateTimeFormatType Type) { return Type == dtfCustom || Type == dtfCustomRFC822Diff; }

/// Entry Index (0-based) of Names, or "" when Index is outside it, as it is
/// for the month or day of a value outside the calendar.
template <size_t N>
std::string NameAt(const std::string (&Names)[N], int Index) {
  // A value outside the calendar splits to month 0, so the callers pass index -1 and get "".
  return Index >= 0 && Index < static_cast<int>(N) ? Names[Index] : std::string();
}

}  // namespace

TZYMDbDateTimeLabel::TZYMDbDateTimeLabel(TComponent* AOwner)
    : TZYMCustomDBLabel(AOwner), FFormat(ComposedFormat(DefaultFormatType)), FBias(GetLocalTZBias()) {
  SplitDateTime();
  DisplayText();
}

void TZYMDbDateTimeLabel::SetBlankWhenZero(bool Value) {
  if (FBlankWhenZero == Value) return;
  FBlankWhenZero = Value;
  DisplayText();
}

void TZYMDbDateTimeLabel::SetFormatType(TZYMDateTimeFormatType Value) {
  if (FFormatType == Value) return;
  FFormatType = Value;
  // A custom or RFC 822 type keeps the previous FFormat, so switching to a custom type starts from
  // the last composed text.
  if (IsComposedType(Value)) FFormat = ComposedFormat(Value);
  DisplayText();
}

std::string TZYMDbDateTimeLabel::GetFormat() const {
  if (IsComposedType(FFormatType)) return ComposedFormat(FFormatType);
  if (IsCustomType(FFormatType)) return FFormat;
  return rsNA;
}

void TZYMDbDateTimeLabel::SetFormat(const std::string& Value) {
  // The equality test comes before the type check, so a value equal to FFormat is accepted quietly
  // under any type.
  if (Value == FFormat) return;
  if (IsCustomType(FFormatType)) {
    FFormat = Value;
    DisplayText();
  } else if (IsDesigning()) {
    WarningMsg(rsCustomFormat);
  }
}

bool TZYMDbDateTimeLabel::StoreFormat() const { return IsCustomType(FFormatType); }

void TZYMDbDateTimeLabel::SetBias(Integer Value) {
  if (FBias == Value) return;
  FBias = Value;
  // With UseLocal off, StoreTZInfo makes the bias part of the stored properties.
  FUseLocal = false;
  DisplayText();
}

void TZYMDbDateTimeLabel::SetUseLocal(bool Value) {
  if (FUseLocal == Value) return;
  FUseLocal = Value;
  // The local bias is read once, here, and kept in FBias.
  if (Value) FBias = GetLocalTZBias();
  DisplayText();
}

void TZYMDbDateTimeLabel::SplitDateTime() {
  OptDecodeDateW(FValue, FYear, FMonth, FDay);
  ZYMDecodeTime(FValue, FHour, FMinute, FSecond, FMilliSecond);
}

void TZYMDbDateTimeLabel::MakeDateTime() {
  // The date part plus the time fraction of the day; the parts are not checked here.
  FValue = OptEncodeDateW(FYear, FMonth, FDay) + ZYMEncodeTime(FHour, FMinute, FSecond, FMilliSecond);
}

std::string TZYMDbDateTimeLabel::GetShortMonth() const {
  return NameAt(FormatSettings.ShortMonthNames, static_cast<int>(FMonth) - 1);
}
std::string TZYMDbDateTimeLabel::GetLongMonth() const {
  return NameAt(FormatSettings.LongMonthNames, static_cast<int>(FMonth) - 1);
}
// GetDOW counts from 1 for Sunday, so the minus one indexes the day names. A 0 outside the
// calendar gives -1 and so "".
std::string TZYMDbDateTimeLabel::GetShortDOW() const { return NameAt(FormatSettings.ShortDayNames, GetDOW() - 1); }
std::string TZYMDbDateTimeLabel::GetLongDOW() const { return NameAt(FormatSettings.LongDayNames, GetDOW() - 1); }

bool TZYMDbDateTimeLabel::IsDateTimeField(const std::string& FieldName) const {
  return Binding().FieldTypeIn(FieldName, {ftDate, ftTime, ftDateTime});
}

void TZYMDbDateTimeLabel::SetDataField(const std::string& Value) {
  // A field that is not a date, time or date-time field is refused with the rsDateTimeOnly
  // message.
  Binding().SetCheckedDataField(
      Value, [this](const std::string& Name) { return IsDateTimeField(Name); }, rsDateTimeOnly);
}

void TZYMDbDateTimeLabel::ActiveChange() {
  Binding().CheckActiveFieldType([this](const std::string& Name) { return IsDateTimeField(Name); }, rsDateTimeOnly);
}

void TZYMDbDateTimeLabel::DataChange() {
  TField* F = GetField();
  // Without a field, the value and its parts keep what they last held.
  if (!F) {
    ShowUnbound();
    return;
  }
  FValue = F->GetAsDateTime();
  SplitDateTime();
  DisplayText();
}

std::string TZYMDbDateTimeLabel::FormattedText() const {
  switch (FFormatType) {
    case dtfCustomRFC822Diff: return FormatDateTime(FFormat, FValue) + " " + GetRFC822Difference();
    case dtfRFC822: return RFC822DateTime2Str(FValue, FBias);
    case dtfRFC822Long: return RFC822DateTime2LongStr(FValue, FBias);
    case dtfLocalRFC822: return LocalRFC822DateTime2Str(FValue, FBias);
    case dtfLocalRFC822Long: return LocalRFC822DateTime2LongStr(FValue, FBias);
    default: return FormatDateTime(FFormat, FValue);
  }
}

void TZYMDbDateTimeLabel::DisplayText() {
  constexpr double OneSecond = 1.0 / 86400.0;
  // Any value less than one second from zero counts as zero. For example, 0.00001 of a day is
  // 0.864 s, so the caption blanks.
  if (FBlankWhenZero && std::fabs(FValue) < OneSecond) {
    SetCaption(std::string());
    return;
  }
  // A value the RFC 822 routines cannot write (outside the calendar, or a
  // bias beyond a day) shows nothing rather than failing the record's display.
  try {
    SetCaption(FormattedText());
  } catch (const EConvertError&) {
    SetCaption(std::string());
  }
}

}  // namespace zymqix
