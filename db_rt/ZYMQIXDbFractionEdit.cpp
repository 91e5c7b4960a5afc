#include "db_rt/ZYMQIXDbFractionEdit.h"

#include <exception>
#include <optional>

#include "db_rt/ZYMQIX_RS_DB.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXNumConv.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

using namespace vcl;
using detail::TZYMValueRule;

namespace {

bool HasDecimalSeparator(const std::string& S) { return ZYMPosCh(FormatSettings.DecimalSeparator, S) > 0; }

/// A bound as the bounds message shows it: never blanked, whatever
/// ZYMBlankWhenZero says ("at least " followed by nothing tells nothing).
std::string BoundText(Extended Bound, int Decimals) {
  TZYMSettingGuard NoBlank(ZYMBlankWhenZero, false);
  return Float2EStr(Bound, Decimals);
}

}  // namespace

VCL_REGISTER_CLASS(TZYMDbFractEdit, TZYMDbBaseEdit) {
  using T = TZYMDbFractEdit;
  b.Property("DataFieldExpr", &T::GetDataFieldExpr, &T::SetDataFieldExpr).Default(T::DefaultDataFieldExpr);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(T::DefaultFullAccuracy);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(T::DefaultBlankWhenZero);
  b.Property("FractionDisplay", &T::GetFractionDisplay, &T::SetFractionDisplay)
      .Default(T::DefaultFractionDisplay);
  b.Property("BoundLower", &T::GetBoundLower, &T::SetBoundLower);
  b.Property("BoundUpper", &T::GetBoundUpper, &T::SetBoundUpper);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces).Default(T::DefaultDecimalPlaces);
  b.Property("DecimalsFract", &T::GetDecimalsFract, &T::SetDecimalsFract).Default(T::DefaultDecimalsFract);
  b.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg)
      .Default(T::DefaultColorFontNeg)
      .Type("TColor");
  b.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos)
      .Default(T::DefaultColorFontPos)
      .Type("TColor");
}

TZYMDbFractEdit::TZYMDbFractEdit(TComponent* AOwner) : TZYMDbBaseEdit(AOwner) {
  FAllowedChars = TCharSet::Range('0', '9') + TCharSet{' ', '+', '-', '/', FormatSettings.ThousandSeparator,
                                                       FormatSettings.DecimalSeparator};
  DisplayText();
}

// ---- the views ----

TZYMDbFractEdit::TViews TZYMDbFractEdit::FromFloat(Extended Value) const {
  const TZYMMixedFraction F = Float2MixedFraction(Value, FDecimalsFract);
  return {Value, F, Fraction2Str(F), true};
}

TZYMDbFractEdit::TViews TZYMDbFractEdit::FromFraction(const TZYMMixedFraction& F) {
  return {Fraction2Float(F), F, Fraction2Str(F), true};
}

namespace {

/// The text a user types: a decimal number when it holds the decimal separator,
/// else a fraction; blank text or a lone sign is 0. False for text that stands
/// for no number (Invalid then names the kind); a number beyond what a fraction
/// holds raises.
template <class TViews, class FromFloat, class FromFraction>
bool TryReadText(const std::string& S, TViews& V, const char*& Invalid, FromFloat&& OfFloat,
                 FromFraction&& OfFraction) {
  const std::string T = Trim(S);
  if (T.empty() || T == "+" || T == "-") {
    V = OfFraction(TZYMMixedFraction{});
    return true;
  }
  if (HasDecimalSeparator(T)) {
    Invalid = rsInvalidFloat;
    Extended X = 0;
    if (!TryStr2Float(T, X)) return false;
    V = OfFloat(X);
    return true;
  }
  Invalid = rsInvalidFraction;
  TZYMMixedFraction F;
  if (!TryStr2MixedFraction(T, F)) return false;
  V = OfFraction(F);
  return true;
}

}  // namespace

std::optional<TZYMDbFractEdit::TViews> TZYMDbFractEdit::ReadText(const std::string& S) const {
  TViews V;
  const char* Invalid = rsInvalidFraction;
  auto OfFloat = [this](Extended X) { return FromFloat(X); };
  if (Leaving()) {
    if (!TryReadText(S, V, Invalid, OfFloat, FromFraction)) throw EConvertError("'" + S + "'" + Invalid);
    return V;
  }
  // Typing: text on its way to a value ("1/", "1 1", a number still too long)
  // leaves the value as it was; a trailing "/" is ignored.
  try {
    if (TryReadText(S, V, Invalid, OfFloat, FromFraction)) return V;
    std::string T = TrimRight(S);
    if (!T.empty() && T.back() == '/' && TryReadText(T.substr(0, T.size() - 1), V, Invalid, OfFloat, FromFraction))
      return V;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

std::string TZYMDbFractEdit::ShownText() const {
  if (!FViews.Valid) return FViews.Expression.empty() ? Float2EStr(FViews.Float, FDecimalPlaces) : FViews.Expression;
  TZYMSettingGuard Blank(ZYMBlankWhenZero, FBlankWhenZero);
  if (FBlankWhenZero && ZeroFraction(FViews.Fraction)) return std::string();
  if (FFractionDisplay == fdDecimal) return Float2EStr(FViews.Float, FDecimalPlaces);
  return FViews.Expression;
}

void TZYMDbFractEdit::Take(const TViews& Views, bool Redisplay) {
  if (!FIsNull && Views.Valid == FViews.Valid && Views.Float == FViews.Float &&
      Views.Expression == FViews.Expression)
    return;
  TZYMValueRule::Store(*this, [&] { FViews = Views; }, Redisplay);
}

// ---- text and value ----

void TZYMDbFractEdit::Convert2Value() {
  if (FIsNull) return;
  const std::string S = GetStrValue();
  // Full accuracy: the text the value shows stands for the value itself, digits
  // beyond the shown ones included (so passing through the control writes
  // nothing). A value no fraction holds is read again, so that leaving reports it.
  if (FFullAccuracy && FViews.Valid &&
      (S == ShownText() || (HasDecimalSeparator(S) && S == Float2EStr(FViews.Float, FDecimalPlaces))))
    return;
  if (std::optional<TViews> V = ReadText(S)) Take(*V, false);
}

void TZYMDbFractEdit::DisplayText() {
  if (FIsNull) {
    TZYMDbBaseEdit::DisplayText();
    return;
  }
  ShowText(ShownText());
  const bool Negative = FViews.Valid ? NegativeFraction(FViews.Fraction) : FViews.Float < 0;
  const TColor Colour = Negative ? GetColorFontNeg() : GetColorFontPos();
  if (GetFont()->GetColor() == Colour) return;
  GetFont()->SetColor(Colour);
  Invalidate();
}

// ---- binding ----

TZYMValueDesc TZYMDbFractEdit::ValueDesc() const {
  if (FDataFieldExpr) return {&TZYMDbBaseEdit::IsStringField, rsStringOnly};
  return {&TZYMDbBaseEdit::IsFloatField, rsFloatOnly};
}

void TZYMDbFractEdit::ReadValue(const TField* Field) {
  if (!Field) {
    FViews = TViews{0, {}, std::string(), true};
    return;
  }
  // A value the views cannot hold is shown as it is: showing a record must not
  // fail, and leaving the control reports it (the conversion reads it again).
  if (FDataFieldExpr) {
    const std::string S = Field->GetAsString();
    TViews V;
    const char* Invalid = nullptr;
    bool Read = false;
    try {
      Read = TryReadText(S, V, Invalid, [this](Extended X) { return FromFloat(X); }, FromFraction);
    } catch (const std::exception&) {
    }
    FViews = Read ? V : TViews{0, {}, S, false};
    return;
  }
  const Extended X = Field->GetAsFloat();
  try {
    FViews = FromFloat(X);
  } catch (const std::exception&) {
    FViews = TViews{X, {}, std::string(), false};
  }
}

void TZYMDbFractEdit::UpdateData() {
  if (FDataFieldExpr) GetField()->SetAsString(FViews.Valid ? FViews.Expression : ShownText());
  else GetField()->SetAsFloat(static_cast<double>(FViews.Float));
}

void TZYMDbFractEdit::SetDataFieldExpr(bool Value) {
  if (Value == FDataFieldExpr) return;
  FDataFieldExpr = Value;
  // A field of the other kind is a binding error, reported as such before the
  // record is read in a way the field cannot answer.
  const TZYMValueDesc Desc = ValueDesc();
  CheckActiveFieldType(Desc.Accepts, Desc.WrongTypeMessage);
  auto Refreshing = Binding().RefreshScope();
  DataChange();
}

std::optional<TZYMBoundsCheck> TZYMDbFractEdit::CheckBounds() const {
  return TZYMBoundsCheck{ZYMBoundsErrorKind(FViews.Float, FBoundLower, FBoundUpper),
                         BoundText(FBoundLower, FDecimalPlaces), BoundText(FBoundUpper, FDecimalPlaces)};
}

// ---- values ----

Extended TZYMDbFractEdit::GetFloatValue() {
  Convert2Value();
  return FViews.Float;
}

void TZYMDbFractEdit::SetFloatValue(Extended Value) { Take(FromFloat(Value), true); }

std::string TZYMDbFractEdit::GetExpression() {
  Convert2Value();
  return FViews.Valid ? FViews.Expression : ShownText();
}

void TZYMDbFractEdit::SetExpression(const std::string& Value) {
  Take(FromFraction(Str2MixedFraction(Value)), true);
}

TZYMMixedFraction TZYMDbFractEdit::GetFraction() {
  Convert2Value();
  if (!FViews.Valid) {
    // The value shown is no fraction: the error is the one leaving the control reports.
    const std::string S = ShownText();
    const char* Invalid = rsInvalidFraction;
    TViews V;
    if (!TryReadText(S, V, Invalid, [this](Extended X) { return FromFloat(X); }, FromFraction))
      throw EConvertError("'" + S + "'" + Invalid);
  }
  return FViews.Fraction;
}

void TZYMDbFractEdit::SetFraction(const TZYMMixedFraction& Value) {
  // A record made by hand is brought into shape (or refused) before anything changes.
  const TViews V = FromFraction(Str2MixedFraction(Fraction2Str(Value)));
  if (!FIsNull && FViews.Valid && SameFraction(V.Fraction, FViews.Fraction)) return;
  TZYMValueRule::Store(*this, [&] { FViews = V; });
}

void TZYMDbFractEdit::Add(const TZYMMixedFraction& F) { SetFraction(FractionAdd(GetFraction(), F)); }
void TZYMDbFractEdit::Subtract(const TZYMMixedFraction& F) { SetFraction(FractionSubtract(GetFraction(), F)); }
void TZYMDbFractEdit::Multiply(const TZYMMixedFraction& F) { SetFraction(FractionMultiply(GetFraction(), F)); }
void TZYMDbFractEdit::Divide(const TZYMMixedFraction& F) { SetFraction(FractionDivide(GetFraction(), F)); }
void TZYMDbFractEdit::Invert() { SetFraction(FractionInvert(GetFraction())); }
void TZYMDbFractEdit::Reduce() { SetFraction(FractionReduce(GetFraction())); }

// ---- display options ----

void TZYMDbFractEdit::SetFullAccuracy(bool Value) {
  if (Value == FFullAccuracy) return;
  FFullAccuracy = Value;
  if (Value) return;
  auto Refreshing = Binding().RefreshScope();
  Convert2Value();
}

void TZYMDbFractEdit::SetBlankWhenZero(bool Value) {
  if (Value == FBlankWhenZero) return;
  FBlankWhenZero = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbFractEdit::SetFractionDisplay(TZYMFractionDisplay Value) {
  if (Value == FFractionDisplay) return;
  FFractionDisplay = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbFractEdit::SetDecimalPlaces(Byte Value) {
  if (Value == FDecimalPlaces) return;
  FDecimalPlaces = Value;
  TZYMValueRule::Refresh(*this);
}

void TZYMDbFractEdit::SetDecimalsFract(Byte Value) {
  if (Value == FDecimalsFract) return;
  FDecimalsFract = Value;
  // A text not yet converted is converted at the old precision first; the
  // fraction then follows the float at the new one.
  Convert2Value();
  if (FViews.Valid) {
    try {
      FViews = FromFloat(FViews.Float);
    } catch (const std::exception&) {
      // Out of reach at the new precision: the value is shown as a decimal number.
      FViews = TViews{FViews.Float, {}, std::string(), false};
    }
  }
  TZYMValueRule::Refresh(*this);
}

}  // namespace zymqix
