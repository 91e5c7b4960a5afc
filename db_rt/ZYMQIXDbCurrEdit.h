// The data-aware money edits: TZYMDbCurrEdit over a 32-bit integer field that
// holds the base package's count of cents, and TZYMDbCurrencyEdit over a
// currency or float field, on their common base TZYMDbBaseCurrEdit.
//
// Each edit keeps its amount twice: a float amount in field units, which the
// text, the scale and the bounds work with, and a copy in the field's own money
// type, which is written to the field and compared with the bounds. Every
// setter and the re-read of the field keep the two in step.
//
// The text shows the amount divided by Scale, through the base package's money
// formatting: with no symbol (FormatType cftNoSymbol), the locale's symbol and
// layouts (cftSystem), or the control's own CurrencyStr, CurrencyFormat and
// NegativeFormat (cftCustom). The process-wide settings the formatting reads
// are switched only for the length of each call.
//
// Without FullAccuracy the amount is what the text shows: a field value with
// more decimals than DecimalPlaces is rounded as soon as it is shown, and an
// edit of the record writes the rounded amount back. With FullAccuracy the
// unrounded amount is kept until the user types a different amount. Showing a
// record, or showing it again after a display option changed, asks for no edit
// state and marks nothing modified.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbEdit.h"
#include "rt/ZYMQIXCurrency.h"
#include "rt/ZYMQIXSettings.h"

namespace zymqix {

class TZYMDbBaseCurrEdit : public TZYMDbBaseEdit {
public:
  VCL_CLASS(TZYMDbBaseCurrEdit)
  static constexpr bool DefaultBlankWhenZero = false;
  static constexpr TZYMCurrencyFormatType DefaultFormatType = cftNoSymbol;
  static constexpr bool DefaultShowThousandSeparators = false;
  static constexpr bool DefaultFullAccuracy = false;
  static constexpr vcl::Byte DefaultDecimalPlaces = 2;
  /// Scale after construction (always streamed, so no streaming default).
  static constexpr vcl::Extended InitialScale = 1.0L;
  /// Decimal places the base and the 32-bit edit can show.
  static constexpr vcl::Byte CentsMaxDecimalPlaces = 2;

  explicit TZYMDbBaseCurrEdit(vcl::TComponent* AOwner);

  // ---- the amount ----
  /// The amount in field units (not divided by Scale).
  vcl::Extended GetFloatValue() const { return FFloatValue; }
  /// Sets the amount and shows it; leaves null. The same amount on a control
  /// that shows a value does nothing.
  virtual void SetFloatValue(vcl::Extended Value);
  /// The amount as the text shows it: divided by Scale.
  vcl::Extended GetScaledFloat() const;
  /// Value is multiplied by Scale and handed to SetFloatValue.
  void SetScaledFloat(vcl::Extended Value);
  /// The whole part of the amount rounded to GetMaxDecimalPlaces() decimals,
  /// with the amount's sign (2.996 gives 3 and 2.994 gives 2 at two decimals).
  /// Converts the text first. Raises EConvertError beyond the 64-bit range.
  vcl::Int64 GetAsInt64();
  void SetAsInt64(vcl::Int64 Value);

  // ---- presentation ----
  vcl::Extended GetScale() const { return FScale; }
  /// The text shows the amount divided by Scale. A negative scale is taken as
  /// its absolute value; zero (and a value that is not finite) is ignored.
  void SetScale(vcl::Extended Value);
  TZYMCurrencyFormatType GetFormatType() const { return FFormatType; }
  /// A new format type takes the locale's symbol and layouts again, so the
  /// custom ones are lost when the type leaves cftCustom.
  void SetFormatType(TZYMCurrencyFormatType Value);
  const std::string& GetCurrencyStr() const { return FCurrencyStr; }
  /// Taken (trimmed) only while FormatType is cftCustom; otherwise dropped,
  /// with a warning at design time. The same holds for the two layouts.
  void SetCurrencyStr(const std::string& Value);
  TCurrencyFormatType GetCurrencyFormat() const { return FCurrencyFormat; }
  void SetCurrencyFormat(TCurrencyFormatType Value);
  TNegativeFormatType GetNegativeFormat() const { return FNegativeFormat; }
  void SetNegativeFormat(TNegativeFormatType Value);
  /// The symbol and the two layouts are streamed only while FormatType is cftCustom.
  bool IsCustomFormatStored() const { return FFormatType == cftCustom; }
  vcl::Byte GetDecimalPlaces() const { return FDecimalPlaces; }
  /// A value above GetMaxDecimalPlaces() is refused with an error message and
  /// the old value stays.
  void SetDecimalPlaces(vcl::Byte Value);
  vcl::Byte GetMaxDecimalPlaces() const { return FMaxDecimalPlaces; }
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  bool GetShowThousandSeparators() const { return FShowThousandSeparators; }
  void SetShowThousandSeparators(bool Value);
  bool GetFullAccuracy() const { return FFullAccuracy; }
  /// Switching it off takes the amount from the text at once.
  void SetFullAccuracy(bool Value);

  // ---- bounds, in field units, both inclusive ----
  vcl::Extended GetBoundLower() const { return FBoundLower; }
  virtual void SetBoundLower(vcl::Extended Value);
  vcl::Extended GetBoundUpper() const { return FBoundUpper; }
  virtual void SetBoundUpper(vcl::Extended Value);

protected:
  friend struct detail::TZYMValueRule;

  /// Holds the process-wide settings the money formatting reads at this
  /// control's values for the length of a scope (see the .cpp).
  class TFormatScope;

  /// As SetFloatValue, without showing the amount (the text already stands for it).
  virtual void SetFloatValue2(vcl::Extended Value);
  /// The quiet form of SetScaledFloat: hands Value × Scale to SetFloatValue2.
  void SetScaledFloat2(vcl::Extended Value);
  /// True when the amount is kept as a float that may lie beyond the Currency
  /// range (its Currency copy then pinned to the range's end). False here.
  virtual bool AmountMayExceedCurrency() const { return false; }

  /// Text to amount, on every change and on leaving. While typing, text that
  /// stands for no amount (or for one the field type cannot hold) leaves the
  /// last amount; on leaving it raises EConvertError. A blank text is zero.
  void Convert2Value() override;
  /// Shows the scaled amount in the control's money format, and the font in
  /// ColorFontNeg or ColorFontPos by the amount's sign.
  void DisplayText() override;
  /// The text of a bound in a bounds message: the bound formatted as the
  /// control formats its amounts (a zero bound shows, whatever BlankWhenZero says).
  template <class TMoney>
  std::string BoundText(TMoney Bound) const;
  /// ErrorMsg when Value exceeds the maximum; answers whether Value may be taken.
  bool CheckDecimalPlaces(vcl::Byte Value) const;

  // In the order of the data model.
  bool FBlankWhenZero = DefaultBlankWhenZero;
  vcl::Extended FBoundLower = 0;
  vcl::Extended FBoundUpper = 0;
  TCurrencyFormatType FCurrencyFormat = cfSymNum;
  std::string FCurrencyStr;
  vcl::Byte FDecimalPlaces = DefaultDecimalPlaces;
  vcl::Extended FFloatValue = 0;
  TZYMCurrencyFormatType FFormatType = DefaultFormatType;
  vcl::Byte FMaxDecimalPlaces = CentsMaxDecimalPlaces;
  TNegativeFormatType FNegativeFormat = nfParenSymNum;
  bool FShowThousandSeparators = DefaultShowThousandSeparators;
  bool FFullAccuracy = DefaultFullAccuracy;
  vcl::Extended FScale = InitialScale;
};

/// The body the two money edits share, over the type of their money copy
/// (TZYMCurrency cents or vcl::Currency). The copy is what the field is written
/// from and what the bounds compare; every setter and the reading of the field
/// keep it in step with the float amount. The copy is converted first, so an
/// amount or a bound it cannot hold raises EConvertError before anything changes.
template <class TMoney>
class TZYMDbMoneyEdit : public TZYMDbBaseCurrEdit {
public:
  /// Raises EConvertError, changing nothing, for an amount the copy cannot hold.
  void SetFloatValue(vcl::Extended Value) override;
  TMoney GetCurrencyValue() const { return FCurrValue; }
  void SetCurrencyValue(TMoney Value);
  /// The amount divided by Scale, as a copy.
  TMoney GetScaledCurrency() const;
  void SetScaledCurrency(TMoney Value);
  /// The bounds as the bounds check compares them.
  TMoney GetCurrencyBoundLower() const { return FCurrLower; }
  TMoney GetCurrencyBoundUpper() const { return FCurrUpper; }
  /// Raise EConvertError, changing nothing, for a bound the copy cannot hold.
  void SetBoundLower(vcl::Extended Value) override;
  void SetBoundUpper(vcl::Extended Value) override;

protected:
  friend struct detail::TZYMValueRule;

  explicit TZYMDbMoneyEdit(vcl::TComponent* AOwner) : TZYMDbBaseCurrEdit(AOwner) {}

  /// The copy an amount the edit takes is kept as; here the strict conversion (MoneyOf).
  virtual TMoney AmountCopy(vcl::Extended Amount) const { return MoneyOf(Amount); }
  /// Amount in the copy's type; raises EConvertError beyond its range.
  static TMoney MoneyOf(vcl::Extended Amount);
  /// The copy read from the field (zero for a null one) and the amount it stands for.
  void TakeCopy(TMoney Copy);

  void SetFloatValue2(vcl::Extended Value) override;
  std::optional<TZYMBoundsCheck> CheckBounds() const override;

  TMoney FCurrLower{};
  TMoney FCurrUpper{};
  TMoney FCurrValue{};

private:
  /// The amount and its copy under the value rule; Redisplay False is the quiet path.
  void StoreAmount(vcl::Extended Value, TMoney Copy, bool Redisplay);
  /// A bound and its copy; the same bound changes nothing.
  void SetBound(vcl::Extended Value, vcl::Extended& Bound, TMoney& Copy);
};

extern template class TZYMDbMoneyEdit<TZYMCurrency>;
extern template class TZYMDbMoneyEdit<vcl::Currency>;

/// A money edit over a 32-bit integer field holding the base package's count of
/// cents (TZYMCurrency). At most two decimal places.
class TZYMDbCurrEdit : public TZYMDbMoneyEdit<TZYMCurrency> {
public:
  VCL_CLASS(TZYMDbCurrEdit)
  explicit TZYMDbCurrEdit(vcl::TComponent* AOwner);

protected:
  /// 32-bit integer fields ("Only 32-bit Integer type Fields permitted"); the
  /// copy is read before the null state.
  TZYMValueDesc ValueDesc() const override;
  void ReadValue(const vcl::TField* Field) override;
  void UpdateData() override;
};

/// A money edit over a currency or float field. It keeps a Currency copy
/// (ten-thousandths) and writes it with Field.AsCurrency, or, with UseFloat,
/// writes the float amount itself with Field.AsFloat. At most four decimal
/// places, nineteen with UseFloat.
class TZYMDbCurrencyEdit : public TZYMDbMoneyEdit<vcl::Currency> {
public:
  VCL_CLASS(TZYMDbCurrencyEdit)
  static constexpr bool DefaultUseFloat = false;
  static constexpr vcl::Byte CurrencyMaxDecimalPlaces = 4;
  static constexpr vcl::Byte FloatMaxDecimalPlaces = 19;

  explicit TZYMDbCurrencyEdit(vcl::TComponent* AOwner);

  bool GetUseFloat() const { return FUseFloat; }
  /// True reads and writes the field as a float and allows nineteen decimal
  /// places; DecimalPlaces is not reduced when it is switched off.
  void SetUseFloat(bool Value);

protected:
  friend struct detail::TZYMValueRule;

  /// Currency and float fields; the copy is read before the null state.
  TZYMValueDesc ValueDesc() const override;
  /// With UseFloat the float is the amount and the copy is pinned to the
  /// Currency range; otherwise the copy is read.
  void ReadValue(const vcl::TField* Field) override;
  void UpdateData() override;
  /// With UseFloat the float is the amount, so its copy is pinned to the
  /// Currency range instead of refusing it.
  vcl::Currency AmountCopy(vcl::Extended Amount) const override;
  /// With UseFloat.
  bool AmountMayExceedCurrency() const override { return FUseFloat; }

private:
  bool FUseFloat = DefaultUseFloat;
};

}  // namespace zymqix
