// The typed base's binding of a described value (see ZYMQIXValueEdit.h): the
// field-type guard, the showing of a record and the bounds check, written once
// for every typed edit.
#include "db_rt/support/ZYMQIXValueEdit.h"

#include "db_rt/ZYMQIXDbEdit.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMsg.h"

namespace zymqix {

using namespace vcl;

void TZYMDbBaseEdit::SetDataField(const std::string& Value) {
  const TZYMValueDesc Desc = ValueDesc();
  if (!Desc) {
    TZYMDbCustomEdit::SetDataField(Value);
    return;
  }
  SetCheckedDataField(Value, Desc.Accepts, Desc.WrongTypeMessage);
}

void TZYMDbBaseEdit::ActiveChange() {
  const TZYMValueDesc Desc = ValueDesc();
  if (!Desc) {
    TZYMDbCustomEdit::ActiveChange();
    return;
  }
  CheckActiveFieldType(Desc.Accepts, Desc.WrongTypeMessage);
}

void TZYMDbBaseEdit::DataChange() {
  const TZYMValueDesc Desc = ValueDesc();
  if (!Desc) {
    TZYMDbCustomEdit::DataChange();
    return;
  }
  TField* F = GetField();
  if (!F) {
    ShowWithoutField();
    return;
  }
  // The field is asked again at each step: leaving null shows the text, and a
  // handler of that change may already have written the field.
  if (Desc.Order == TZYMReadOrder::ValueFirst) ReadValue(F->IsNull() ? nullptr : F);
  SetNull(F->IsNull());
  if (Desc.Order == TZYMReadOrder::NullFirst) ReadValue(F->IsNull() ? nullptr : F);
  DisplayText();
  RecordShown();
}

void TZYMDbBaseEdit::DoBoundsValidation() {
  if (!FBoundsEnabled && !FYearValidation) return;
  const std::optional<TZYMBoundsCheck> Check = CheckBounds();
  if (!Check) {
    if (FOnBoundsError) FOnBoundsError(this, GetStrValue(), FBoundsErrorKind);
    else ErrorMsg(rsUnaccept);
    return;
  }
  FBoundsErrorKind = Check->Kind;
  ReportBoundsError(BoundsErrorText(Check->LowerText, Check->UpperText));
}

}  // namespace zymqix
