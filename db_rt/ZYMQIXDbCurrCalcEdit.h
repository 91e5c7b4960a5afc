// The money calculator edits: TZYMDbCurrCalcEdit over the base package's
// count of cents (a TZYMDbCurrEdit inside) and TZYMDbCurrencyCalcEdit over a
// currency or float field (a TZYMDbCurrencyEdit inside). The calculator
// works with the edit's DecimalPlaces (2 unless changed), so an amount keeps
// its cents; the money formatting options are the inner edit's.
#pragma once

#include "db_rt/ZYMQIXDbCalcEdit.h"
#include "db_rt/ZYMQIXDbCurrEdit.h"

namespace zymqix {

/// What the two share: the inner edit's amount, places and formatting.
template <class E>
class TZYMDbMoneyCalcFrame : public TZYMDbCalcFrame {
public:
  vcl::Byte GetDecimalPlaces() const override { return Edit()->GetDecimalPlaces(); }
  void SetDecimalPlaces(vcl::Byte Value) override { Edit()->SetDecimalPlaces(Value); }
  /// The amount in field units as the inner edit holds it.
  vcl::Extended GetValue() override { return Edit()->GetFloatValue(); }
  void SetValue(vcl::Extended Value) override { Edit()->SetFloatValue(Value); }

  bool GetShowThousandSeparators() const { return Edit()->GetShowThousandSeparators(); }
  void SetShowThousandSeparators(bool Value) { Edit()->SetShowThousandSeparators(Value); }
  TZYMCurrencyFormatType GetFormatType() const { return Edit()->GetFormatType(); }
  void SetFormatType(TZYMCurrencyFormatType Value) { Edit()->SetFormatType(Value); }
  TCurrencyFormatType GetCurrencyFormat() const { return Edit()->GetCurrencyFormat(); }
  void SetCurrencyFormat(TCurrencyFormatType Value) { Edit()->SetCurrencyFormat(Value); }
  TNegativeFormatType GetNegativeFormat() const { return Edit()->GetNegativeFormat(); }
  void SetNegativeFormat(TNegativeFormatType Value) { Edit()->SetNegativeFormat(Value); }
  const std::string& GetCurrencyStr() const { return Edit()->GetCurrencyStr(); }
  void SetCurrencyStr(const std::string& Value) { Edit()->SetCurrencyStr(Value); }
  /// The symbol and the two layouts are streamed only while FormatType is cftCustom.
  bool IsCustomFormatStored() const { return Edit()->IsCustomFormatStored(); }

  E* Edit() const { return static_cast<E*>(InnerEdit()); }

protected:
  TZYMDbMoneyCalcFrame(vcl::TComponent* AOwner, bool HandlerAfterEdit) : TZYMDbCalcFrame(AOwner, HandlerAfterEdit) {
    this->template AutoInitialize<E>(DefaultWidth, EditWidth, vcl::taRightJustify);
    InitCalc();
  }
  void ForwardBlankWhenZero(bool Value) override { Edit()->SetBlankWhenZero(Value); }
};

/// The money formatting every money calculator edit publishes; FormatType
/// first, since it decides whether the three after it are taken.
template <class T>
void PublishMoneyCalcProperties(vcl::TClassBuilder<T>& b) {
  PublishCalcProperties(b);
  b.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(false);
  b.Property("FormatType", &T::GetFormatType, &T::SetFormatType).Default(TZYMDbBaseCurrEdit::DefaultFormatType);
  b.Property("CurrencyFormat", &T::GetCurrencyFormat, &T::SetCurrencyFormat).Stored(&T::IsCustomFormatStored);
  b.Property("NegativeFormat", &T::GetNegativeFormat, &T::SetNegativeFormat).Stored(&T::IsCustomFormatStored);
  b.Property("CurrencyStr", &T::GetCurrencyStr, &T::SetCurrencyStr).Stored(&T::IsCustomFormatStored);
}

/// Over a 32-bit integer field holding cents.
class TZYMDbCurrCalcEdit : public TZYMDbMoneyCalcFrame<TZYMDbCurrEdit> {
public:
  VCL_CLASS(TZYMDbCurrCalcEdit)
  explicit TZYMDbCurrCalcEdit(vcl::TComponent* AOwner);

  /// The amount as the inner edit's count of cents.
  vcl::Integer GetCurrency() const { return Edit()->GetCurrencyValue(); }
  void SetCurrency(vcl::Integer Value) { Edit()->SetCurrencyValue(Value); }
};

/// Over a currency or float field. OnCalcClick runs once the focus is in the
/// inner edit and the dataset in edit state, and the focus is given back to
/// the inner edit when the calculator closes.
class TZYMDbCurrencyCalcEdit : public TZYMDbMoneyCalcFrame<TZYMDbCurrencyEdit> {
public:
  VCL_CLASS(TZYMDbCurrencyCalcEdit)
  explicit TZYMDbCurrencyCalcEdit(vcl::TComponent* AOwner);

  /// The amount as a Currency (ten-thousandths).
  vcl::Currency GetCurrency() const { return Edit()->GetCurrencyValue(); }
  void SetCurrency(vcl::Currency Value) { Edit()->SetCurrencyValue(Value); }
  bool GetFullAccuracy() const { return Edit()->GetFullAccuracy(); }
  void SetFullAccuracy(bool Value) { Edit()->SetFullAccuracy(Value); }
  bool GetUseFloat() const { return Edit()->GetUseFloat(); }
  void SetUseFloat(bool Value) { Edit()->SetUseFloat(Value); }
};

extern template class TZYMDbMoneyCalcFrame<TZYMDbCurrEdit>;
extern template class TZYMDbMoneyCalcFrame<TZYMDbCurrencyEdit>;

}  // namespace zymqix
