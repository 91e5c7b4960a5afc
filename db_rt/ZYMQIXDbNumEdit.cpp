#include "db_rt/ZYMQIXDbNumEdit.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <limits>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXNumConv.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/core/Host.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

using namespace vcl;
using detail::TZYMValueRule;

namespace {

/// A scale as the scaled edits keep it: positive, and 1 for zero or a value
/// that is not a finite number (either would make every shown value 0 or NAN).
Extended NormalizedScale(Extended Value) {
  Value = std::fabs(Value);
  return !std::isfinite(Value) || FloatIsZero(Value) ? 1.0L : Value;
}

/// Number text as the edits read it. Blank text, or a sign or a "%" alone (what
/// the sign keys or a deletion leave of a selected text), is 0. Other text that is no number
/// reads as 0 while the user types, but raises EConvertError when the control
/// is left or its value written, so that it never reaches the field as a
/// silent 0 ("1.5," or ",5" typed into a float edit).
template <class T>
T ReadNumber(const std::string& S, bool Leaving, bool (*Try)(const std::string&, T&), const char* Invalid) {
  T Value{};
  if (Try(S, Value) || !Leaving) return Value;
  std::string Bare = Trim(S);
  if (!Bare.empty() && Bare.back() == '%') Bare = Trim(Bare.substr(0, Bare.size() - 1));
  if (Bare.empty() || Bare == "+" || Bare == "-") return Value;
  throw EConvertError("'" + S + "'" + Invalid);
}
Extended ReadFloat(const std::string& S, bool Leaving) { return ReadNumber<Extended>(S, Leaving, TryStr2Float, rsInvalidFloat); }
Int64 ReadInt(const std::string& S, bool Leaving) { return ReadNumber<Int64>(S, Leaving, TryStr2Int64, rsInvalidInteger); }

/// Value x 10^Places on its decimal value, not its binary one: the field's
/// 0.145 (a double just below it) becomes exactly the nearest value to 14.5, so
/// that it rounds as the 14.5 it stands for rather than as 14.4999...
Extended DecimalShift(Extended Value, int Places) {
  if (Value == 0 || !std::isfinite(Value)) return Value;
  const detail::TDecimalText D = detail::ToDecimal(Value);
  const std::string Text = D.Whole + "." + (D.Fraction.empty() ? "0" : D.Fraction) + "e" + std::to_string(Places);
  Extended Result = 0;
  const auto R = std::from_chars(Text.data(), Text.data() + Text.size(), Result);
  if (R.ec != std::errc()) return Value * std::pow(10.0L, Places);  // beyond the range: as the product gives it
  return D.Negative ? -Result : Result;
}

/// Value / Scale, 0 for a zero scale.
Extended Unscaled(Extended Value, Extended Scale) { return FloatIsZero(Scale) ? 0 : Value / Scale; }

/// The four fixed-point forms of the float and percent edits.
std::string FixedText(Extended Value, int Decimals, bool Thousands, bool Trim) {
  if (Thousands) return Trim ? Float2CEStr2(Value, Decimals) : Float2CEStr(Value, Decimals);
  return Trim ? Float2EStr2(Value, Decimals) : Float2EStr(Value, Decimals);
}

/// A bound as shown in a bounds message or a bound property. A zero bound is
/// never blanked, whatever ZYMBlankWhenZero says: "at least " followed by
/// nothing tells the user nothing.
template <class F>
std::string BoundText(F Format) {
  TZYMSettingGuard NoBlank(ZYMBlankWhenZero, false);
  return Format();
}

/// Negation and absolute value that stay in range: the most negative 64-bit
/// value has no positive counterpart and becomes the largest one.
Int64 NegatedInt(Int64 Value) { return Value == std::numeric_limits<Int64>::min() ? std::numeric_limits<Int64>::max() : -Value; }
Int64 AbsInt(Int64 Value) { return Value < 0 ? NegatedInt(Value) : Value; }

/// The font colour of the value's sign, repainted only on a change.
void ShowSignColour(TControl& Control, TColor Colour) {
  if (Control.GetFont()->GetColor() == Colour) return;
  Control.GetFont()->SetColor(Colour);
  Control.Invalidate();
}

/// An unsigned 32-bit value held by an integer field: the bit pattern of a
/// 32-bit field, or the plain number of a 64-bit one. A 64-bit value beyond
/// both is pinned to the nearer end (as the year edit pins a year), since
/// showing a record must not fail and its low 32 bits would show another value.
LongWord ReadLongWord(const TField& Field) {
  const Int64 V = std::clamp<Int64>(Field.GetAsLargeInt(), std::numeric_limits<Integer>::min(),
                                    std::numeric_limits<LongWord>::max());
  return static_cast<LongWord>(V);
}
void WriteLongWord(TField& Field, LongWord Value) {
  if (Field.GetDataType() == ftLargeint) Field.SetAsLargeInt(Value);
  else Field.SetAsInteger(static_cast<Integer>(Value));
}

TCharSet Digits() { return TCharSet::Range('0', '9'); }

TZYMValueDesc IntegerValue() { return {&TZYMDbBaseEdit::IsIntegerField, rsIntOnly}; }
TZYMValueDesc FloatValue() { return {&TZYMDbBaseEdit::IsFloatField, rsFloatOnly}; }

/// The float edits' bounds: compared in field units, shown with the edit's decimals.
TZYMBoundsCheck FloatBounds(Extended Value, Extended Lower, Extended Upper, Byte Decimals) {
  return {ZYMBoundsErrorKind(Value, Lower, Upper), BoundText([&] { return Float2EStr(Lower, Decimals); }),
          BoundText([&] { return Float2EStr(Upper, Decimals); })};
}

}  // namespace

// ---------------------------------------------------------------- published properties

VCL_REGISTER_CLASS(TZYMDbBaseNumericEdit, TZYMDbBaseEdit) {
  using T = TZYMDbBaseNumericEdit;
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg)
      .Default(T::DefaultColorFontNeg)
      .Type("TColor");
  b.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos)
      .Default(T::DefaultColorFontPos)
      .Type("TColor");
  b.Property("ShowPosSign", &T::GetShowPosSign, &T::SetShowPosSign).Default(T::DefaultShowPosSign);
  b.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(T::DefaultShowThousandSeparators);
  b.Property("UseSignToggling", &T::GetUseSignToggling, &T::SetUseSignToggling).Default(T::DefaultUseSignToggling);
  b.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(T::DefaultZeroPad);
}

VCL_REGISTER_CLASS(TZYMDbPosEdit, TZYMDbBaseNumericEdit) {
  using T = TZYMDbPosEdit;
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower).Default(T::DefaultBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper).Default(T::DefaultBoundUpper);
}

VCL_REGISTER_CLASS(TZYMDbIntEdit, TZYMDbPosEdit) {}

VCL_REGISTER_CLASS(TZYMDbPosFloatEdit, TZYMDbBaseNumericEdit) {
  using T = TZYMDbPosFloatEdit;
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(T::DefaultDecimalPlaces);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(T::DefaultFullAccuracy);
  b.Property("TrimTrailingZeroes", &T::GetTrimTrailingZeroes, &T::SetTrimTrailingZeroes)
      .Default(T::DefaultTrimTrailingZeroes);
  b.Property("Scale", &T::GetScale, &T::SetScale);
}

VCL_REGISTER_CLASS(TZYMDbFloatEdit, TZYMDbPosFloatEdit) {}

VCL_REGISTER_CLASS(TZYMDbPercentEdit, TZYMDbBaseNumericEdit) {
  using T = TZYMDbPercentEdit;
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(T::DefaultPercentDecimalPlaces);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(T::DefaultFullAccuracy);
  b.Property("TrimTrailingZeroes", &T::GetTrimTrailingZeroes, &T::SetTrimTrailingZeroes)
      .Default(T::DefaultTrimTrailingZeroes);
  b.Property("Scaled", &T::GetScaled, &T::SetScaled).Default(T::DefaultScaled);
  b.Property("ShowPercent", &T::GetShowPercent, &T::SetShowPercent).Default(T::DefaultShowPercent);
}

VCL_REGISTER_CLASS(TZYMDbSciFloatEdit, TZYMDbBaseEdit) {
  using T = TZYMDbSciFloatEdit;
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg)
      .Default(T::DefaultColorFontNeg)
      .Type("TColor");
  b.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos)
      .Default(T::DefaultColorFontPos)
      .Type("TColor");
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(T::DefaultDecimalPlaces);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(T::DefaultFullAccuracy);
  b.Property("TrimTrailingZeroes", &T::GetTrimTrailingZeroes, &T::SetTrimTrailingZeroes)
      .Default(T::DefaultTrimTrailingZeroes);
  b.Property("Scale", &T::GetScale, &T::SetScale);
}

VCL_REGISTER_CLASS(TZYMDbIPEdit, TZYMDbBaseEdit) {
  using T = TZYMDbIPEdit;
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("IgnoreConvertError", &T::GetIgnoreConvertError, &T::SetIgnoreConvertError)
      .Default(T::DefaultIgnoreConvertError);
  b.Event("OnConvertError", &T::GetOnConvertError, &T::SetOnConvertError);
}

VCL_REGISTER_CLASS(TZYMDbHexEdit, TZYMDbBaseEdit) {
  using T = TZYMDbHexEdit;
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(T::DefaultZeroPad);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("AsLongWord", &T::GetAsLongWord, &T::SetAsLongWord).Default(T::DefaultAsLongWord);
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(T::DefaultMaxLength);
}

// ================================================================ TZYMDbBaseNumericEdit

TZYMDbBaseNumericEdit::TZYMDbBaseNumericEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {}

// ---- values ----

void TZYMDbBaseNumericEdit::SetIntValue(Integer Value) { SetInt64Value(Value); }

void TZYMDbBaseNumericEdit::SetLWordValue(LongWord Value) { SetInt64Value(static_cast<Int64>(Value)); }

void TZYMDbBaseNumericEdit::SetInt64Value(Int64 Value) { TZYMValueRule::Set(*this, FIntValue, Value); }

Extended TZYMDbBaseNumericEdit::GetFloatValue() { return FFloatValue; }

void TZYMDbBaseNumericEdit::SetFloatValue(Extended Value) { TZYMValueRule::Set(*this, FFloatValue, Value); }

// ---- display options ----

void TZYMDbBaseNumericEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseNumericEdit::SetShowPosSign(bool Value) {
  if (Value == FShowPosSign) return;
  FShowPosSign = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseNumericEdit::SetShowThousandSeparators(bool Value) {
  if (Value == FShowThousandSeparators) return;
  FShowThousandSeparators = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseNumericEdit::SetZeroPad(bool Value) {
  if (Value == FZeroPad) return;
  FZeroPad = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseNumericEdit::SetDecimalPlaces(Byte Value) {
  if (Value == FDecimalPlaces) return;
  FDecimalPlaces = Value;
  TZYMValueRule::Refresh(*this);
}

// ---- text ----

std::string TZYMDbBaseNumericEdit::ShownText() const {
  TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
  TZYMSettingGuard Sign(ZYMNumPosSign, FShowPosSign);
  std::string Text = FormatValue();
  const int Width = GetMaxLength();
  if (!FZeroPad || Width <= 0) return Text;
  // The sign stays in front of the zeros. Only a sign the text really shows is
  // moved: a negative value that rounds to zero at the shown precision has none.
  if (!Text.empty() && (Text[0] == '-' || Text[0] == '+'))
    return Text[0] + PadChLeftStr(RightAfterStr(Text, 1), '0', Width - 1);
  return PadChLeftStr(Text, '0', Width);
}

void TZYMDbBaseNumericEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  {
    TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
    TZYMSettingGuard Sign(ZYMNumPosSign, FShowPosSign);
    ShowText(ShownText());
  }
  ShowSignColour(*this, ValueIsNegative() ? GetColorFontNeg() : GetColorFontPos());
}

// ---- keys ----

void TZYMDbBaseNumericEdit::MakeValuesPositive() {
  FIntValue = AbsInt(FIntValue);
  FFloatValue = std::fabs(FFloatValue);
}

void TZYMDbBaseNumericEdit::NegateValues(bool Toggle) {
  if (Toggle) {
    FIntValue = NegatedInt(FIntValue);
    FFloatValue = -FFloatValue;
    return;
  }
  if (FIntValue > 0) FIntValue = -FIntValue;
  if (FFloatValue > 0) FFloatValue = -FFloatValue;
}

void TZYMDbBaseNumericEdit::KeyPress(char& Key) {
  if (FNumPadDecimalPending) {
    Key = FormatSettings.DecimalSeparator;
    FNumPadDecimalPending = false;
  }
  if ((Key == '+' || Key == '-' || Key == FormatSettings.DecimalSeparator) && FAllowedChars.Contains(Key))
    ValueKeyPress(Key);
  TZYMDbBaseEdit::KeyPress(Key);
}

void TZYMDbBaseNumericEdit::ValueKeyPress(char& Key) {
  // These keys rebuild the text themselves instead of leaving the edit to the
  // window, so they first ask for edit state as any editing key does, and do
  // nothing where the window refuses edits (a read-only control, a field or
  // dataset that cannot be modified): the shown value must not change where
  // the field's cannot.
  if (!GetReadOnly()) FDataLink->Edit();
  if (GetEditReadOnly()) {
    Key = '\0';
    return;
  }
  // The selection goes first; a null control starts from an empty text.
  if (FIsNull) {
    SetNull(false);
    Clear();
  } else {
    ClearSelection();
  }
  const std::string S = GetStrValue();
  const char Decimal = FormatSettings.DecimalSeparator;
  if (Key == Decimal) {
    if (ZYMPosCh(Decimal, S, 1) > 0) {
      Key = '\0';
      MessageBeep(0);
    }
    return;
  }
  const bool Plus = Key == '+';
  // The text is read under the sign display it was shown with: read after the
  // toggle, an unchanged text would no longer match the value's own (FullAccuracy).
  if (!S.empty()) Convert2Value();
  if (Plus && FUseSignToggling) FShowPosSign = !FShowPosSign;
  if (!S.empty()) {
    if (Plus) MakeValuesPositive();
    else NegateValues(FUseSignToggling);
    Key = '\0';
    DisplayText();
  } else if (Plus && !FShowPosSign) {
    Key = '\0';  // a lone "+" is typed only when plus signs are shown
  }
  SetModified(true);
}

// ================================================================ TZYMDbPosEdit and TZYMDbIntEdit

TZYMDbPosEdit::TZYMDbPosEdit(TComponent* AOwner) : TZYMDbBaseNumericEdit(AOwner) {
  FAllowedChars = Digits() + TCharSet{'+', FormatSettings.ThousandSeparator};
  DisplayText();
}

TZYMDbIntEdit::TZYMDbIntEdit(TComponent* AOwner) : TZYMDbPosEdit(AOwner) {
  FAllowedChars.Include('-');
  DisplayText();
}

TZYMValueDesc TZYMDbPosEdit::ValueDesc() const { return IntegerValue(); }

std::string TZYMDbPosEdit::FormatValue() const {
  return FShowThousandSeparators ? Int2CEStr(FIntValue) : Int2EStr(FIntValue);
}

void TZYMDbPosEdit::Convert2Value() {
  if (FIsNull) return;
  TZYMValueRule::Set(*this, FIntValue, ReadInt(GetStrValue(), Leaving()), false);
}

void TZYMDbPosEdit::ReadValue(const TField* Field) { FIntValue = Field ? Field->GetAsLargeInt() : 0; }

void TZYMDbPosEdit::UpdateData() { GetField()->SetAsLargeInt(FIntValue); }

std::optional<TZYMBoundsCheck> TZYMDbPosEdit::CheckBounds() const {
  return TZYMBoundsCheck{ZYMBoundsErrorKind<Int64>(FIntValue, FBoundLower, FBoundUpper),
                         BoundText([&] { return Int2EStr(FBoundLower); }),
                         BoundText([&] { return Int2EStr(FBoundUpper); })};
}

// ================================================================ TZYMDbPosFloatEdit and TZYMDbFloatEdit

TZYMDbPosFloatEdit::TZYMDbPosFloatEdit(TComponent* AOwner) : TZYMDbBaseNumericEdit(AOwner) {
  FAllowedChars = Digits() + TCharSet{'+', FormatSettings.ThousandSeparator, FormatSettings.DecimalSeparator};
  DisplayText();
}

TZYMDbFloatEdit::TZYMDbFloatEdit(TComponent* AOwner) : TZYMDbPosFloatEdit(AOwner) {
  FAllowedChars.Include('-');
  DisplayText();
}

TZYMValueDesc TZYMDbPosFloatEdit::ValueDesc() const { return FloatValue(); }

Extended TZYMDbPosFloatEdit::GetScaledFloat() const { return Unscaled(FFloatValue, FScale); }

void TZYMDbPosFloatEdit::SetScaledFloat(Extended Value) { TZYMValueRule::Set(*this, FFloatValue, Value * FScale); }

void TZYMDbPosFloatEdit::SetScale(Extended Value) {
  Value = NormalizedScale(Value);
  if (Value == FScale) return;
  FScale = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbPosFloatEdit::SetFullAccuracy(bool Value) {
  if (Value == FFullAccuracy) return;
  FFullAccuracy = Value;
  if (!Value) Convert2Value();
}

void TZYMDbPosFloatEdit::SetTrimTrailingZeroes(bool Value) {
  if (Value == FTrimTrailingZeroes) return;
  FTrimTrailingZeroes = Value;
  TZYMValueRule::Refresh(*this);
}

std::string TZYMDbPosFloatEdit::FormatValue() const {
  return FixedText(GetScaledFloat(), FDecimalPlaces, FShowThousandSeparators, FTrimTrailingZeroes);
}

void TZYMDbPosFloatEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  // Full accuracy: a text that is exactly what the value shows stands for the
  // value itself, digits beyond the shown ones included.
  if (FFullAccuracy && S == ShownText()) return;
  TZYMValueRule::Set(*this, FFloatValue, ReadFloat(S, Leaving()) * FScale, false);
}

void TZYMDbPosFloatEdit::ReadValue(const TField* Field) { FFloatValue = Field ? Field->GetAsFloat() : 0; }

void TZYMDbPosFloatEdit::UpdateData() { GetField()->SetAsFloat(static_cast<double>(FFloatValue)); }

std::optional<TZYMBoundsCheck> TZYMDbPosFloatEdit::CheckBounds() const {
  return FloatBounds(FFloatValue, FBoundLower, FBoundUpper, FDecimalPlaces);
}

// ================================================================ TZYMDbPercentEdit

TZYMDbPercentEdit::TZYMDbPercentEdit(TComponent* AOwner) : TZYMDbBaseNumericEdit(AOwner) {
  FAllowedChars =
      Digits() + TCharSet{'%', '+', '-', FormatSettings.ThousandSeparator, FormatSettings.DecimalSeparator};
  FDecimalPlaces = DefaultPercentDecimalPlaces;
  DisplayText();
}

TZYMValueDesc TZYMDbPercentEdit::ValueDesc() const { return FloatValue(); }

Extended TZYMDbPercentEdit::GetPercentValue() {
  Convert2Value();
  return FFloatValue;
}

void TZYMDbPercentEdit::SetPercentValue(Extended Value) { TZYMValueRule::Set(*this, FFloatValue, Value); }

Extended TZYMDbPercentEdit::GetFloatValue() {
  Convert2Value();
  return FScaled ? DecimalShift(FFloatValue, -2) : FFloatValue;
}

void TZYMDbPercentEdit::SetFloatValue(Extended Value) { SetPercentValue(FScaled ? DecimalShift(Value, 2) : Value); }

void TZYMDbPercentEdit::SetScaled(bool Value) {
  if (Value == FScaled) return;
  FScaled = Value;
  FFloatValue = DecimalShift(FFloatValue, Value ? 2 : -2);
  TZYMValueRule::Refresh(*this);
}

void TZYMDbPercentEdit::SetFullAccuracy(bool Value) {
  if (Value == FFullAccuracy) return;
  FFullAccuracy = Value;
  if (!Value) Convert2Value();
}

void TZYMDbPercentEdit::SetShowPercent(bool Value) {
  if (Value == FShowPercent) return;
  FShowPercent = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbPercentEdit::SetTrimTrailingZeroes(bool Value) {
  if (Value == FTrimTrailingZeroes) return;
  FTrimTrailingZeroes = Value;
  TZYMValueRule::Refresh(*this);
}

std::string TZYMDbPercentEdit::FormatValue() const {
  std::string Text = FixedText(FFloatValue, FDecimalPlaces, FShowThousandSeparators, FTrimTrailingZeroes);
  // A zero blanked by BlankWhenZero stays blank: a lone "%" is no value.
  if (FShowPercent && !Text.empty()) Text += '%';
  return Text;
}

void TZYMDbPercentEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  if (FFullAccuracy && S == ShownText()) return;
  TZYMValueRule::Set(*this, FFloatValue, ReadFloat(S, Leaving()), false);
}

void TZYMDbPercentEdit::ReadValue(const TField* Field) {
  const Extended V = Field ? Field->GetAsFloat() : 0;
  FFloatValue = FScaled ? DecimalShift(V, 2) : V;
}

void TZYMDbPercentEdit::UpdateData() {
  GetField()->SetAsFloat(static_cast<double>(FScaled ? DecimalShift(FFloatValue, -2) : FFloatValue));
}

std::optional<TZYMBoundsCheck> TZYMDbPercentEdit::CheckBounds() const {
  return FloatBounds(FFloatValue, FBoundLower, FBoundUpper, FDecimalPlaces);
}

// ================================================================ TZYMDbSciFloatEdit

TZYMDbSciFloatEdit::TZYMDbSciFloatEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  FAllowedChars = Digits() + TCharSet{'+', '-', 'E', 'e', FormatSettings.ThousandSeparator,
                                      FormatSettings.DecimalSeparator};
  DisplayText();
}

TZYMValueDesc TZYMDbSciFloatEdit::ValueDesc() const { return FloatValue(); }

void TZYMDbSciFloatEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbSciFloatEdit::SetDecimalPlaces(Byte Value) {
  if (Value == FDecimalPlaces) return;
  FDecimalPlaces = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbSciFloatEdit::SetFullAccuracy(bool Value) {
  if (Value == FFullAccuracy) return;
  FFullAccuracy = Value;
  if (!Value) Convert2Value();
}

void TZYMDbSciFloatEdit::SetScale(Extended Value) {
  Value = NormalizedScale(Value);
  if (Value == FScale) return;
  FScale = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbSciFloatEdit::SetTrimTrailingZeroes(bool Value) {
  if (Value == FTrimTrailingZeroes) return;
  FTrimTrailingZeroes = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbSciFloatEdit::SetFloatValue(Extended Value) { TZYMValueRule::Set(*this, FValue, Value); }

Extended TZYMDbSciFloatEdit::GetScaledFloat() const { return Unscaled(FValue, FScale); }

void TZYMDbSciFloatEdit::SetScaledFloat(Extended Value) { TZYMValueRule::Set(*this, FValue, Value * FScale); }

std::string TZYMDbSciFloatEdit::ShownText() const {
  TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
  return FTrimTrailingZeroes ? SciFloat2EStr2(GetScaledFloat(), FDecimalPlaces)
                             : SciFloat2EStr(GetScaledFloat(), FDecimalPlaces);
}

void TZYMDbSciFloatEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  {
    TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
    ShowText(ShownText());
  }
  ShowSignColour(*this, FValue < 0 ? GetColorFontNeg() : GetColorFontPos());
}

void TZYMDbSciFloatEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  if (FFullAccuracy && S == ShownText()) return;
  TZYMValueRule::Set(*this, FValue, ReadFloat(S, Leaving()) * FScale, false);
}

void TZYMDbSciFloatEdit::ReadValue(const TField* Field) { FValue = Field ? Field->GetAsFloat() : 0; }

void TZYMDbSciFloatEdit::UpdateData() { GetField()->SetAsFloat(static_cast<double>(FValue)); }

std::optional<TZYMBoundsCheck> TZYMDbSciFloatEdit::CheckBounds() const {
  return FloatBounds(FValue, FBoundLower, FBoundUpper, FDecimalPlaces);
}

// ================================================================ TZYMDbIPEdit

TZYMDbIPEdit::TZYMDbIPEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  FAllowedChars = Digits() + TCharSet{'.'};
  DisplayText();
}

TZYMValueDesc TZYMDbIPEdit::ValueDesc() const { return IntegerValue(); }

void TZYMDbIPEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  TZYMValueRule::Refresh(*this);
}

std::string TZYMDbIPEdit::GetBoundLower() const {
  return BoundText([&] { return LWord2IPStr(FBoundLower); });
}
void TZYMDbIPEdit::SetBoundLower(const std::string& Value) { FBoundLower = IPStr2LWord(Value); }
std::string TZYMDbIPEdit::GetBoundUpper() const {
  return BoundText([&] { return LWord2IPStr(FBoundUpper); });
}
void TZYMDbIPEdit::SetBoundUpper(const std::string& Value) { FBoundUpper = IPStr2LWord(Value); }

LongWord TZYMDbIPEdit::GetAsLongWord() const {
  // Reading brings the value in line with the text first.
  const_cast<TZYMDbIPEdit*>(this)->Convert2Value();
  return FValue;
}

void TZYMDbIPEdit::SetAsLongWord(LongWord Value) { TZYMValueRule::Set(*this, FValue, Value); }

void TZYMDbIPEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
  ShowText(LWord2IPStr(FValue));
}

void TZYMDbIPEdit::Convert2Value() {
  if (FIsNull) return;
  LongWord V = 0;
  try {
    // A half-typed address is normal while typing; only leaving refuses it.
    TZYMSettingGuard Raise(ZYMRaiseIPError, ExitConverting());
    V = IPStr2LWord(GetStrValue());
  } catch (const std::exception&) {
    TakeFocusBack();
    throw;
  }
  TZYMValueRule::Set(*this, FValue, V, false);
}

void TZYMDbIPEdit::ReadValue(const TField* Field) { FValue = Field ? ReadLongWord(*Field) : 0; }

void TZYMDbIPEdit::UpdateData() { WriteLongWord(*GetField(), FValue); }

std::optional<TZYMBoundsCheck> TZYMDbIPEdit::CheckBounds() const {
  return TZYMBoundsCheck{ZYMBoundsErrorKind(FValue, FBoundLower, FBoundUpper), GetBoundLower(), GetBoundUpper()};
}

// ================================================================ TZYMDbHexEdit

TZYMDbHexEdit::TZYMDbHexEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  FAllowedChars = Digits() + TCharSet::Range('A', 'F') + TCharSet::Range('a', 'f');
  SetMaxLength(DefaultMaxLength);
  DisplayText();
}

TZYMValueDesc TZYMDbHexEdit::ValueDesc() const { return IntegerValue(); }

void TZYMDbHexEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbHexEdit::SetZeroPad(bool Value) {
  if (Value == FZeroPad) return;
  FZeroPad = Value;
  TZYMValueRule::Refresh(*this);
}

std::string TZYMDbHexEdit::GetBoundLower() const {
  return BoundText([&] { return Int2ZHex(FBoundLower, 8); });
}
void TZYMDbHexEdit::SetBoundLower(const std::string& Value) { FBoundLower = Hex2LWord(Value); }
std::string TZYMDbHexEdit::GetBoundUpper() const {
  return BoundText([&] { return Int2ZHex(FBoundUpper, 8); });
}
void TZYMDbHexEdit::SetBoundUpper(const std::string& Value) { FBoundUpper = Hex2LWord(Value); }

LongWord TZYMDbHexEdit::GetAsLongWord() const {
  const_cast<TZYMDbHexEdit*>(this)->Convert2Value();
  return FValue;
}

void TZYMDbHexEdit::SetAsLongWord(LongWord Value) { TZYMValueRule::Set(*this, FValue, Value); }

void TZYMDbHexEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
  const int Digits = GetMaxLength();
  ShowText(FZeroPad && Digits > 0 ? Int2ZHex(FValue, Digits) : Int2EHex(FValue));
}

void TZYMDbHexEdit::Convert2Value() {
  if (FIsNull) return;
  TZYMValueRule::Set(*this, FValue, Hex2LWord(GetStrValue()), false);
}

void TZYMDbHexEdit::ReadValue(const TField* Field) { FValue = Field ? ReadLongWord(*Field) : 0; }

void TZYMDbHexEdit::UpdateData() { WriteLongWord(*GetField(), FValue); }

std::optional<TZYMBoundsCheck> TZYMDbHexEdit::CheckBounds() const {
  return TZYMBoundsCheck{ZYMBoundsErrorKind(FValue, FBoundLower, FBoundUpper), GetBoundLower(), GetBoundUpper()};
}

}  // namespace zymqix
