/*
 * Compiles the money calculator frame once for each inner edit type, matching the header's extern
 * declarations. It registers each class's streamed properties, with property order mattering where
 * one setter limits another. The constructors differ only in the HandlerAfterEdit flag they pass
 * to the frame.
 */
#include "db_rt/ZYMQIXDbCurrCalcEdit.h"

namespace zymqix {

using namespace vcl;

template class TZYMDbMoneyCalcFrame<TZYMDbCurrEdit>;
template class TZYMDbMoneyCalcFrame<TZYMDbCurrencyEdit>;

VCL_REGISTER_CLASS(TZYMDbCurrCalcEdit, TZYMDbCalcFrame) {
  using T = TZYMDbCurrCalcEdit;
  PublishMoneyCalcProperties(b);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces)
      .Default(TZYMDbBaseCurrEdit::DefaultDecimalPlaces);
}

VCL_REGISTER_CLASS(TZYMDbCurrencyCalcEdit, TZYMDbCalcFrame) {
  using T = TZYMDbCurrencyCalcEdit;
  PublishMoneyCalcProperties(b);
  // UseFloat before DecimalPlaces: it raises the limit a streamed value above four needs.
  b.Property("UseFloat", &T::GetUseFloat, &T::SetUseFloat).Default(TZYMDbCurrencyEdit::DefaultUseFloat);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces)
      .Default(TZYMDbBaseCurrEdit::DefaultDecimalPlaces);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(TZYMDbBaseCurrEdit::DefaultFullAccuracy);
}

// HandlerAfterEdit is false here; the currency edit passes true so that OnCalcClick waits for the
// inner edit's focus and edit state.
TZYMDbCurrCalcEdit::TZYMDbCurrCalcEdit(TComponent* AOwner) : TZYMDbMoneyCalcFrame(AOwner, false) {}

TZYMDbCurrencyCalcEdit::TZYMDbCurrencyCalcEdit(TComponent* AOwner) : TZYMDbMoneyCalcFrame(AOwner, true) {}

}  // namespace zymqix
