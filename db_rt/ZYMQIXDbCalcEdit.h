// The calculator edits: a number edit with a button (or Alt+Down) that opens
// the base package's pop-up calculator on the edit's value and writes the
// accepted result back through the edit, and so into the field.
//
// TZYMDbCalcFrame is what the three share: the calculator's title, place and
// glyph, the two events, and CalcClick. TZYMDBCalcEdit is the float one; the
// money ones are in ZYMQIXDbCurrCalcEdit.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbBtnFrame.h"
#include "db_rt/ZYMQIXDbNumEdit.h"
#include "rt/ZYMQIXCalc.h"

namespace zymqix {

class TZYMDbCalcFrame : public TZYMDbBtnFrame {
public:
  VCL_CLASS(TZYMDbCalcFrame)
  static constexpr int DefaultWidth = 92;
  static constexpr int EditWidth = 71;
  static constexpr const char* DefaultCalcTitle = "Calculator";
  static constexpr TZYMCalcGlyphType DefaultCalcGlyphType = cgtCalc1;
  /// The calculator's size as the placement under the control assumes it.
  static constexpr int CalcWidth = 202;
  static constexpr int CalcHeight = 272;

  const std::string& GetCalcTitle() const { return FCalcTitle; }
  void SetCalcTitle(const std::string& Value) { FCalcTitle = Value; }
  /// True: the calculator opens centred; False: under the control.
  bool GetCalcCenter() const { return FCalcCenter; }
  void SetCalcCenter(bool Value) { FCalcCenter = Value; }
  TZYMCalcGlyphType GetCalcGlyphType() const { return FCalcGlyphType; }
  /// A changed type loads its glyph into the button; a type without a glyph is only stored.
  void SetCalcGlyphType(TZYMCalcGlyphType Value);
  /// The button's Flat.
  bool GetFlatCalcBtn() const { return GetFlatBtn(); }
  void SetFlatCalcBtn(bool Value) { SetFlatBtn(Value); }
  /// The inner edit's Flat.
  bool GetFlat() const { return GetFlatEdit(); }
  void SetFlat(bool Value) { SetFlatEdit(Value); }

  /// The inner edit's decimal places, also handed to the calculator.
  virtual vcl::Byte GetDecimalPlaces() const = 0;
  virtual void SetDecimalPlaces(vcl::Byte Value) = 0;
  /// The value the calculator starts from and the one it writes back, through the inner edit.
  virtual vcl::Extended GetValue() = 0;
  virtual void SetValue(vcl::Extended Value) = 0;

  vcl::TNotifyEvent GetOnCalcClick() const { return FOnCalcClick; }
  void SetOnCalcClick(vcl::TNotifyEvent Value) { FOnCalcClick = std::move(Value); }
  /// When assigned, it replaces the calculator.
  TZYMCalcEvent GetOnPopupCalc() const { return FOnPopupCalc; }
  void SetOnPopupCalc(TZYMCalcEvent Value) { FOnPopupCalc = std::move(Value); }

  /// The button's click and Alt+Down (Sender the inner edit): nothing while
  /// the control or its field is read-only; else OnCalcClick, the focus in the inner edit and edit state
  /// (where bound), in the class's order; then, with the button disabled, the
  /// calculator (or OnPopupCalc) on the value, the accepted result written
  /// back; the button given back only to an enabled, writable control; then
  /// the inner edit's Change whether or not a value was written (skipped when
  /// the calculator raised).
  void CalcClick(vcl::TObject* Sender);

protected:
  /// HandlerAfterEdit: OnCalcClick runs after the focus and edit state
  /// (which then finds both done) instead of before them.
  TZYMDbCalcFrame(vcl::TComponent* AOwner, bool HandlerAfterEdit);
  /// What the constructors share after the inner edit is made: the button's glyph.
  void InitCalc();

  void ClassBtnClick(vcl::TObject* Sender) override { CalcClick(Sender); }

private:
  void FocusInnerEdit();
  /// Writes an answer the calculator or the handler left; one that is not a
  /// finite number is never written.
  void WriteAnswer(vcl::Extended Value);

  bool FHandlerAfterEdit;
  std::string FCalcTitle = DefaultCalcTitle;
  bool FCalcCenter = false;
  TZYMCalcGlyphType FCalcGlyphType = DefaultCalcGlyphType;
  vcl::TNotifyEvent FOnCalcClick;
  TZYMCalcEvent FOnPopupCalc;
};

/// What every calculator edit publishes: the frame's set, and the calculator's.
template <class T>
void PublishCalcProperties(vcl::TClassBuilder<T>& b) {
  PublishFrameProperties(b, T::DefaultWidth, vcl::taRightJustify);
  b.Property("BlankWhenZero", &T::GetBlankWhenZero, &T::SetBlankWhenZero).Default(false);
  b.Property("Flat", &T::GetFlat, &T::SetFlat).Default(false);
  b.Property("ColorFontNeg", &T::GetColorFontNeg, &T::SetColorFontNeg)
      .Default(TZYMDbBaseEdit::DefaultColorFontNeg)
      .Type("TColor");
  b.Property("ColorFontPos", &T::GetColorFontPos, &T::SetColorFontPos)
      .Default(TZYMDbBaseEdit::DefaultColorFontPos)
      .Type("TColor");
  b.Property("MaxLength", &T::GetMaxLength, &T::SetMaxLength).Default(0);
  b.Property("CalcTitle", &T::GetCalcTitle, &T::SetCalcTitle);
  b.Property("CalcCenter", &T::GetCalcCenter, &T::SetCalcCenter).Default(false);
  b.Property("CalcGlyphType", &T::GetCalcGlyphType, &T::SetCalcGlyphType).Default(T::DefaultCalcGlyphType);
  b.Property("FlatCalcBtn", &T::GetFlatCalcBtn, &T::SetFlatCalcBtn).Default(true);
  b.Event("OnCalcClick", &T::GetOnCalcClick, &T::SetOnCalcClick);
  b.Event("OnPopupCalc", &T::GetOnPopupCalc, &T::SetOnPopupCalc);
}

/// The float calculator edit: a TZYMDbFloatEdit (4 decimal places).
class TZYMDBCalcEdit : public TZYMDbCalcFrame {
public:
  VCL_CLASS(TZYMDBCalcEdit)
  explicit TZYMDBCalcEdit(vcl::TComponent* AOwner);

  vcl::Byte GetDecimalPlaces() const override { return Edit()->GetDecimalPlaces(); }
  void SetDecimalPlaces(vcl::Byte Value) override { Edit()->SetDecimalPlaces(Value); }
  vcl::Extended GetValue() override { return Edit()->GetFloatValue(); }
  void SetValue(vcl::Extended Value) override { Edit()->SetFloatValue(Value); }

  bool GetShowThousandSeparators() const { return Edit()->GetShowThousandSeparators(); }
  void SetShowThousandSeparators(bool Value) { Edit()->SetShowThousandSeparators(Value); }
  bool GetZeroPad() const { return Edit()->GetZeroPad(); }
  void SetZeroPad(bool Value) { Edit()->SetZeroPad(Value); }
  bool GetFullAccuracy() const { return Edit()->GetFullAccuracy(); }
  void SetFullAccuracy(bool Value) { Edit()->SetFullAccuracy(Value); }

  TZYMDbFloatEdit* Edit() const { return static_cast<TZYMDbFloatEdit*>(InnerEdit()); }

protected:
  void ForwardBlankWhenZero(bool Value) override { Edit()->SetBlankWhenZero(Value); }
};

}  // namespace zymqix
