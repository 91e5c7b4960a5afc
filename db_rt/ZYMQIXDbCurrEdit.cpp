#include "db_rt/ZYMQIXDbCurrEdit.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <type_traits>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"
#include "rt/ZYMQIXNumConv.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

using namespace vcl;
using detail::TZYMValueRule;

namespace {

/// Money text to an amount. Str2Currency decides what the text says (symbol,
/// sign, brackets, separators, range) but keeps only four decimals; digits
/// after the fourth are read again from the text, so that an amount typed
/// with more decimals is neither cut nor rounded twice on its way to the field.
/// A blank text is zero. False for text that stands for no amount. An amount
/// beyond the Currency range raises EConvertError unless BeyondCurrency, when
/// it is read as a float (an edit that writes floats).
bool TryMoneyText2Amount(const std::string& S, Extended& Amount, bool BeyondCurrency) {
  Amount = 0;
  if (Trim(S).empty()) return true;
  Currency C;
  bool InRange = true;
  try {
    if (!TryStr2Currency(S, C)) return false;
  } catch (const EConvertError&) {
    if (!BeyondCurrency) throw;
    InRange = false;
  }
  std::string T = S;
  const std::string Symbol = Trim(FormatSettings.CurrencyString);
  if (!Symbol.empty()) {
    // Removed as the parse removes it, so that no sign or digit inside a symbol is read.
    size_t P = AnsiUpperCase(T).find(AnsiUpperCase(Symbol));
    if (P != std::string::npos) T.erase(P, Symbol.size());
  }
  std::string Digits;
  bool Negative = false;
  for (char Ch : T) {
    if ((Ch >= '0' && Ch <= '9') || Ch == FormatSettings.DecimalSeparator) Digits += Ch;
    else if (Ch == '-' || Ch == '(') Negative = true;
  }
  const size_t Point = Digits.find(FormatSettings.DecimalSeparator);
  if (InRange && (Point == std::string::npos || Digits.size() - Point - 1 <= 4)) {
    Amount = Currency2Float(C);
    return true;
  }
  Amount = Str2Float(Digits);
  if (Negative) Amount = -Amount;
  return true;
}

/// The Currency nearest to an amount read from a float field: the amount
/// itself is what the edit writes back, so a value beyond the Currency range
/// only pins its copy to the range's end instead of refusing the record.
Currency SaturatedCurrency(Extended Amount) {
  try {
    return Float2Currency(Amount);
  } catch (const EConvertError&) {
    return Currency::FromRaw(Amount < 0 ? std::numeric_limits<int64_t>::min() + 1
                                        : std::numeric_limits<int64_t>::max());
  }
}

}  // namespace

VCL_REGISTER_CLASS(TZYMDbBaseCurrEdit, TZYMDbBaseEdit) {
  using T = TZYMDbBaseCurrEdit;
  b.Property("Scale", &T::GetScale, &T::SetScale);
  b.Property("FormatType", &T::GetFormatType, &T::SetFormatType).Default(T::DefaultFormatType);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg)
      .Default(T::DefaultColorFontNeg)
      .Type("TColor");
  b.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos)
      .Default(T::DefaultColorFontPos)
      .Type("TColor");
  b.Property("CurrencyFormat", &T::GetCurrencyFormat, &T::SetCurrencyFormat).Stored(&T::IsCustomFormatStored);
  b.Property("CurrencyStr", &T::GetCurrencyStr, &T::SetCurrencyStr).Stored(&T::IsCustomFormatStored);
  b.Property("NegativeFormat", &T::GetNegativeFormat, &T::SetNegativeFormat).Stored(&T::IsCustomFormatStored);
  b.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(T::DefaultShowThousandSeparators);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(T::DefaultFullAccuracy);
}

VCL_REGISTER_CLASS(TZYMDbCurrEdit, TZYMDbBaseCurrEdit) {
  using T = TZYMDbCurrEdit;
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(T::DefaultDecimalPlaces);
}

VCL_REGISTER_CLASS(TZYMDbCurrencyEdit, TZYMDbBaseCurrEdit) {
  using T = TZYMDbCurrencyEdit;
  // UseFloat comes first: it raises the limit that a streamed DecimalPlaces above four needs.
  b.Property("UseFloat", &T::GetUseFloat, &T::SetUseFloat).Default(T::DefaultUseFloat);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(T::DefaultDecimalPlaces);
}

// ---------------------------------------------------------------- format scope

/// The base package formats money from process-wide settings; a control with
/// its own format puts its values there for one call and the old ones back on
/// every path out. The symbol switch is always held; the symbol text and the
/// two layouts only for the custom format type, the only one that changes them.
class TZYMDbBaseCurrEdit::TFormatScope {
public:
  TFormatScope(const TZYMDbBaseCurrEdit& E, bool BlankWhenZero)
      : FBlank(ZYMBlankWhenZero, BlankWhenZero), FSymbol(ZYMUseCurrencySymbol, E.FFormatType != cftNoSymbol) {
    if (E.FFormatType != cftCustom) return;
    FString.emplace(FormatSettings.CurrencyString, E.FCurrencyStr);
    FPositive.emplace(ZYMCurrencyFormatType, E.FCurrencyFormat);
    FNegative.emplace(ZYMNegativeFormatType, E.FNegativeFormat);
  }

private:
  TZYMSettingGuard<bool> FBlank;
  TZYMSettingGuard<bool> FSymbol;
  std::optional<TZYMSettingGuard<std::string>> FString;
  std::optional<TZYMSettingGuard<TCurrencyFormatType>> FPositive;
  std::optional<TZYMSettingGuard<TNegativeFormatType>> FNegative;
};

// ---------------------------------------------------------------- TZYMDbBaseCurrEdit

TZYMDbBaseCurrEdit::TZYMDbBaseCurrEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  GetCurrencySettings(FCurrencyStr, FCurrencyFormat, FNegativeFormat);
}

// ---- the amount ----

void TZYMDbBaseCurrEdit::SetFloatValue(Extended Value) {
  if (Value == FFloatValue && !FIsNull) return;
  SetFloatValue2(Value);
  DisplayText();
}

void TZYMDbBaseCurrEdit::SetFloatValue2(Extended Value) { TZYMValueRule::Set(*this, FFloatValue, Value, false); }

Extended TZYMDbBaseCurrEdit::GetScaledFloat() const { return FloatIsZero(FScale) ? 0 : FFloatValue / FScale; }

void TZYMDbBaseCurrEdit::SetScaledFloat(Extended Value) {
  const Extended Amount = Value * FScale;
  if (Amount != FFloatValue || FIsNull) SetFloatValue(Amount);
}

void TZYMDbBaseCurrEdit::SetScaledFloat2(Extended Value) {
  const Extended Amount = Value * FScale;
  if (Amount != FFloatValue || FIsNull) SetFloatValue2(Amount);
}

Int64 TZYMDbBaseCurrEdit::GetAsInt64() {
  Convert2Value();
  // Exactly Trunc(|amount| + 0.5 / 10^max) with the amount's sign, worked on
  // the decimal value so that the result agrees with what the text shows.
  if (!std::isfinite(FFloatValue)) throw EConvertError(rsNotANumber);
  detail::TDecimalText D = detail::ToDecimal(FFloatValue);
  detail::RoundDecimal(D, FMaxDecimalPlaces);
  D.Fraction.clear();
  int64_t Result = 0;
  if (!detail::ScaledInteger(D, 0, static_cast<uint64_t>(std::numeric_limits<int64_t>::max()), Result))
    throw EConvertError("'" + Float2EStr(FFloatValue, 0) + "'" + rsValueOutOfRange);
  return Result;
}

void TZYMDbBaseCurrEdit::SetAsInt64(Int64 Value) { SetFloatValue(static_cast<Extended>(Value)); }

// ---- text ----

void TZYMDbBaseCurrEdit::Convert2Value() {
  if (FIsNull) return;
  try {
    const std::string S = GetStrValue();
    Extended X = 0;
    bool Parsed;
    {
      std::optional<TZYMSettingGuard<std::string>> Symbol;
      if (FFormatType == cftCustom) Symbol.emplace(FormatSettings.CurrencyString, FCurrencyStr);
      Parsed = TryMoneyText2Amount(S, X, AmountMayExceedCurrency());
    }
    if (!Parsed) throw EConvertError("'" + S + "'" + rsNotAnAmount);
    // With FullAccuracy the amount changes only when the text stands for
    // another amount at the precision shown, so that an amount read from the
    // field keeps its further decimals while the user leaves it alone.
    if (!FFullAccuracy ||
        Currency2EStr(X, FDecimalPlaces) != Currency2EStr(GetScaledFloat(), FDecimalPlaces))
      SetScaledFloat2(X);
  } catch (const EConvertError&) {
    // Half-typed text ("-", "1e") is normal while typing; only leaving the
    // control insists on an amount the field can hold.
    if (Leaving()) throw;
  }
  // The text stands for the field's new value, also when the amount did not
  // change; outside edit state nothing was typed, so there is nothing to write.
  if (!GetReadOnly() && !Binding().Refreshing() && FDataLink->GetEditing()) FDataLink->Modified();
}

void TZYMDbBaseCurrEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  std::string Text;
  {
    TFormatScope Scope(*this, FBlankWhenZero);
    const Extended X = GetScaledFloat();
    Text = FShowThousandSeparators ? Currency2CEStr(X, FDecimalPlaces) : Currency2EStr(X, FDecimalPlaces);
  }
  ShowText(Text);
  const TColor FontColor = FFloatValue < 0 ? GetColorFontNeg() : GetColorFontPos();
  if (GetFont()->GetColor() != FontColor) {
    GetFont()->SetColor(FontColor);
    Invalidate();
  }
}

template <class TMoney>
std::string TZYMDbBaseCurrEdit::BoundText(TMoney Bound) const {
  TFormatScope Scope(*this, false);
  return Currency2EStr(Bound, FDecimalPlaces);
}

// ---- presentation setters ----

void TZYMDbBaseCurrEdit::SetScale(Extended Value) {
  Value = std::fabs(Value);
  if (!std::isfinite(Value) || FloatIsZero(Value) || Value == FScale) return;
  FScale = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseCurrEdit::SetFullAccuracy(bool Value) {
  if (Value == FFullAccuracy) return;
  FFullAccuracy = Value;
  if (!Value) {
    // The amount becomes the one shown; on a record being edited that is the
    // field's new value, elsewhere only the control's.
    TZYMSettingGuard Refreshing(Binding().RefreshingFlag(), Binding().Refreshing() || !FDataLink->GetEditing());
    Convert2Value();
  }
}

void TZYMDbBaseCurrEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseCurrEdit::SetShowThousandSeparators(bool Value) {
  if (Value == FShowThousandSeparators) return;
  FShowThousandSeparators = Value;
  TZYMValueRule::Refresh(*this);
}

bool TZYMDbBaseCurrEdit::CheckDecimalPlaces(Byte Value) const {
  if (Value <= FMaxDecimalPlaces) return true;
  ErrorMsg(rsCannot + Int2EStr(FMaxDecimalPlaces) + rsDecimalPlaces);
  return false;
}

void TZYMDbBaseCurrEdit::SetDecimalPlaces(Byte Value) {
  if (Value == FDecimalPlaces || !CheckDecimalPlaces(Value)) return;
  FDecimalPlaces = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseCurrEdit::SetFormatType(TZYMCurrencyFormatType Value) {
  if (Value == FFormatType) return;
  FFormatType = Value;
  GetCurrencySettings(FCurrencyStr, FCurrencyFormat, FNegativeFormat);
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseCurrEdit::SetCurrencyStr(const std::string& Value) {
  const std::string Symbol = Trim(Value);
  if (Symbol == FCurrencyStr) return;
  if (FFormatType != cftCustom) {
    if (IsDesigning()) WarningMsg(rsCurrencyFormat1);
    return;
  }
  FCurrencyStr = Symbol;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseCurrEdit::SetCurrencyFormat(TCurrencyFormatType Value) {
  if (Value == FCurrencyFormat) return;
  if (FFormatType != cftCustom) {
    if (IsDesigning()) WarningMsg(rsCurrencyFormat2);
    return;
  }
  FCurrencyFormat = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseCurrEdit::SetNegativeFormat(TNegativeFormatType Value) {
  if (Value == FNegativeFormat) return;
  if (FFormatType != cftCustom) {
    if (IsDesigning()) WarningMsg(rsCurrencyFormat3);
    return;
  }
  FNegativeFormat = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbBaseCurrEdit::SetBoundLower(Extended Value) { FBoundLower = Value; }
void TZYMDbBaseCurrEdit::SetBoundUpper(Extended Value) { FBoundUpper = Value; }

// ---------------------------------------------------------------- TZYMDbMoneyEdit

template <class TMoney>
TMoney TZYMDbMoneyEdit<TMoney>::MoneyOf(Extended Amount) {
  if constexpr (std::is_same_v<TMoney, TZYMCurrency>) return Float2ZYMCurrency(Amount);
  else return Float2Currency(Amount);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::StoreAmount(Extended Value, TMoney Copy, bool Redisplay) {
  TZYMValueRule::Store(
      *this,
      [&] {
        FFloatValue = Value;
        FCurrValue = Copy;
      },
      Redisplay);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::SetFloatValue(Extended Value) {
  if (Value == FFloatValue && !FIsNull) return;
  StoreAmount(Value, AmountCopy(Value), true);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::SetFloatValue2(Extended Value) {
  if (Value == FFloatValue && !FIsNull) return;
  StoreAmount(Value, AmountCopy(Value), false);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::SetCurrencyValue(TMoney Value) {
  if (Value == FCurrValue && !FIsNull) return;
  StoreAmount(Currency2Float(Value), Value, true);
}

template <class TMoney>
TMoney TZYMDbMoneyEdit<TMoney>::GetScaledCurrency() const {
  return FloatIsZero(FScale) ? TMoney{} : MoneyOf(FFloatValue / FScale);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::SetScaledCurrency(TMoney Value) {
  const Extended Amount = Currency2Float(Value) * FScale;
  if (Amount != FFloatValue || FIsNull) SetFloatValue(Amount);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::SetBound(Extended Value, Extended& Bound, TMoney& Copy) {
  if (Value == Bound) return;
  const TMoney Converted = MoneyOf(Value);
  Bound = Value;
  Copy = Converted;
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::SetBoundLower(Extended Value) {
  SetBound(Value, FBoundLower, FCurrLower);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::SetBoundUpper(Extended Value) {
  SetBound(Value, FBoundUpper, FCurrUpper);
}

template <class TMoney>
void TZYMDbMoneyEdit<TMoney>::TakeCopy(TMoney Copy) {
  FCurrValue = Copy;
  FFloatValue = Currency2Float(Copy);
}

template <class TMoney>
std::optional<TZYMBoundsCheck> TZYMDbMoneyEdit<TMoney>::CheckBounds() const {
  return TZYMBoundsCheck{ZYMBoundsErrorKind(FCurrValue, FCurrLower, FCurrUpper), BoundText(FCurrLower),
                         BoundText(FCurrUpper)};
}

template class TZYMDbMoneyEdit<TZYMCurrency>;
template class TZYMDbMoneyEdit<Currency>;

// ---------------------------------------------------------------- TZYMDbCurrEdit

TZYMDbCurrEdit::TZYMDbCurrEdit(TComponent* AOwner) : TZYMDbMoneyEdit(AOwner) { DisplayText(); }

TZYMValueDesc TZYMDbCurrEdit::ValueDesc() const {
  return {&TZYMDbBaseEdit::IsZYMCurrencyField, rs32IntOnly, TZYMReadOrder::ValueFirst};
}

void TZYMDbCurrEdit::ReadValue(const TField* Field) { TakeCopy(Field ? Field->GetAsInteger() : 0); }

void TZYMDbCurrEdit::UpdateData() { GetField()->SetAsInteger(FCurrValue); }

// ---------------------------------------------------------------- TZYMDbCurrencyEdit

TZYMDbCurrencyEdit::TZYMDbCurrencyEdit(TComponent* AOwner) : TZYMDbMoneyEdit(AOwner) {
  FMaxDecimalPlaces = CurrencyMaxDecimalPlaces;
  DisplayText();
}

TZYMValueDesc TZYMDbCurrencyEdit::ValueDesc() const {
  return {&TZYMDbBaseEdit::IsCurrencyField, rsCurrencyOnly, TZYMReadOrder::ValueFirst};
}

Currency TZYMDbCurrencyEdit::AmountCopy(Extended Amount) const {
  return FUseFloat ? SaturatedCurrency(Amount) : MoneyOf(Amount);
}

void TZYMDbCurrencyEdit::SetUseFloat(bool Value) {
  if (Value == FUseFloat) return;
  FUseFloat = Value;
  FMaxDecimalPlaces = Value ? FloatMaxDecimalPlaces : CurrencyMaxDecimalPlaces;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbCurrencyEdit::ReadValue(const TField* Field) {
  if (!FUseFloat) {
    TakeCopy(Field ? Field->GetAsCurrency() : Currency{});
    return;
  }
  FFloatValue = Field ? Field->GetAsFloat() : 0;
  FCurrValue = SaturatedCurrency(FFloatValue);
}

void TZYMDbCurrencyEdit::UpdateData() {
  if (FUseFloat) GetField()->SetAsFloat(static_cast<double>(FFloatValue));
  else GetField()->SetAsCurrency(FCurrValue);
}

}  // namespace zymqix
