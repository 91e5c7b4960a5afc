/*
 * Registers the float calculator edit and implements the shared calculator frame. CalcClick checks
 * read-only state and runs OnCalcClick either before or after the focus and edit state, depending
 * on FHandlerAfterEdit. It then opens the calculator with the button held, and WriteAnswer writes
 * any finite result through the subclass's SetValue. Last, it runs the inner edit's change.
 */
#include "db_rt/ZYMQIXDbCalcEdit.h"

#include <cmath>

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMDbCalcFrame, TZYMDbBtnFrame) {}

VCL_REGISTER_CLASS(TZYMDBCalcEdit, TZYMDbCalcFrame) {
  using T = TZYMDBCalcEdit;
  PublishCalcProperties(b);
  b.Property("DecimalPlaces", &T::GetDecimalPlaces, &T::SetDecimalPlaces)
      .Default(TZYMDbBaseNumericEdit::DefaultDecimalPlaces);
  b.Property("ShowThousandSeparators", &T::GetShowThousandSeparators, &T::SetShowThousandSeparators)
      .Default(false);
  b.Property("ZeroPad", &T::GetZeroPad, &T::SetZeroPad).Default(false);
  b.Property("FullAccuracy", &T::GetFullAccuracy, &T::SetFullAccuracy).Default(TZYMDbPosFloatEdit::DefaultFullAccuracy);
}

// ================================================================ frame

TZYMDbCalcFrame::TZYMDbCalcFrame(TComponent* AOwner, bool HandlerAfterEdit)
    : TZYMDbBtnFrame(AOwner, TShape::OneButton), FHandlerAfterEdit(HandlerAfterEdit) {}

void TZYMDbCalcFrame::InitCalc() { LoadCalc1Btn(FBtn->GetGlyph()); }

void TZYMDbCalcFrame::SetCalcGlyphType(TZYMCalcGlyphType Value) {
  if (Value == FCalcGlyphType) return;
  FCalcGlyphType = Value;
  // Before the button exists, only the type is stored.
  if (!FBtn) return;
  if (Value == cgtCalc1) LoadCalc1Btn(FBtn->GetGlyph());
  else if (Value == cgtCalc2) LoadCalc2Btn(FBtn->GetGlyph());
}

void TZYMDbCalcFrame::FocusInnerEdit() {
  if (InnerEdit() && InnerEdit()->CanFocus()) InnerEdit()->SetFocus();
}

void TZYMDbCalcFrame::WriteAnswer(Extended Value) {
  // A NaN or infinite answer leaves the edit's value as it was.
  if (std::isfinite(Value)) SetValue(Value);
}

void TZYMDbCalcFrame::CalcClick(TObject* Sender) {
  if (GetReadOnly() || !InnerEdit()) return;
  // A result for a read-only field could never be posted: the record would be stuck.
  if (const TField* F = GetField(); F && F->GetReadOnly()) return;
  if (!FHandlerAfterEdit && FOnCalcClick) FOnCalcClick(Sender);
  FocusInnerEdit();
  EditDataSet();
  if (FHandlerAfterEdit && FOnCalcClick) FOnCalcClick(Sender);
  Extended V = GetValue();
  {
    // Declared first, so it runs last: the money edit takes the focus back
    // after the button is given back, on every path out.
    struct TRefocus {
      TZYMDbCalcFrame* F;
      bool On;
      ~TRefocus() {
        if (On) F->FocusInnerEdit();
      }
    } Refocus{this, FHandlerAfterEdit};
    TBtnHold Hold(*this);
    if (FOnPopupCalc) {
      FOnPopupCalc(Sender, V);
      // OnPopupCalc cannot decline, so whatever finite value it leaves in V is written. The
      // dialogs write only when they return true.
      WriteAnswer(V);
    } else if (FCalcCenter) {
      if (DisplayCalc(FCalcTitle, V, GetDecimalPlaces())) WriteAnswer(V);
    } else {
      const TPoint P = PopupPos(CalcWidth, CalcHeight);
      if (DisplayCalcPos(FCalcTitle, V, P.X, P.Y, GetDecimalPlaces())) WriteAnswer(V);
    }
  }
  RunEditChange();
}

// ================================================================ float

TZYMDBCalcEdit::TZYMDBCalcEdit(TComponent* AOwner) : TZYMDbCalcFrame(AOwner, false) {
  // false passes to the frame, so OnCalcClick runs before focus and edit state.
  AutoInitialize<TZYMDbFloatEdit>(DefaultWidth, EditWidth, taRightJustify);
  // This comes after AutoInitialize, because the header gives InitCalc as the step after the inner
  // edit is made.
  InitCalc();
}

}  // namespace zymqix
