// The complex-number edit: a borderless panel that reads "(re, im)", with two
// float edits between the captions "(", "," and ")". Each edit binds its own
// field (DataFieldReal, DataFieldImaginary) through its own data link and
// writes it as a float edit alone does; the panel holds the number as a
// complex value and does complex arithmetic on it.
//
// The held value follows the edits. Whenever an edit shows another record or
// its text changes other than by the panel's own hand, the value is marked
// stale, and the next operation that uses it reads both edits first: an
// operation after scrolling works on the record shown, never on the one
// before. Values the panel puts into the edits keep their full precision in
// the held value, whatever the edits round to.
//
// With ComplexDisplay ctPolar the edits show the modulus and the amplitude of
// the number their two fields hold, without writing anything; the fields keep
// the real and the imaginary part. A modulus or amplitude the user enters is
// turned back into the two parts (Polar2Complex) and both fields are written.
//
// Null belongs to the edits: the panel shows null when both edits do, and
// SetNull compares with that, so a null entered in either edit or left by
// typing is never missed.
#pragma once

#include <string>

#include "rt/ZYMQIXComplex.h"
#include "rt/ZYMQIXEvents.h"
#include "rt/ZYMQIXPanels.h"
#include "vcl/controls/StdCtrls.h"
#include "vcl/data/DB.h"

namespace zymqix {

class TZYMDbFloatEdit;

namespace detail {
class TZYMComplexPartEdit;
}  // namespace detail

class TZYMDbComplexEdit : public TZYMCustomPanel {
public:
  VCL_CLASS(TZYMDbComplexEdit)
  static constexpr int DefaultWidth = 121;
  static constexpr int DefaultHeight = 21;
  static constexpr bool DefaultFullAccuracy = false;
  static constexpr bool DefaultFlat = false;
  static constexpr vcl::TAlignment DefaultAlignment = vcl::taRightJustify;
  static constexpr bool DefaultAllowKbdNull = true;
  static constexpr bool DefaultBlankWhenZero = false;
  static constexpr bool DefaultBlankWhenNull = false;
  static constexpr TZYMComplexType DefaultComplexDisplay = ctRectangular;
  static constexpr vcl::Byte DefaultDecimalPlaces = 4;
  static constexpr bool DefaultReadOnly = false;
  static constexpr bool DefaultShowBrackets = true;
  static constexpr bool DefaultTabStop = true;
  /// The font height of the three captions.
  static constexpr int CaptionFontHeight = -21;

  explicit TZYMDbComplexEdit(vcl::TComponent* AOwner);
  ~TZYMDbComplexEdit() override;

  // ---- the value (each operation reads the edits first when they changed) ----
  TZYMComplex GetComplex() const;
  /// Nothing when Z equals the value and neither edit is null; else the
  /// value becomes Z and the edits show it (and write their fields).
  void SetComplex(const TZYMComplex& Z);
  vcl::Extended GetRealPortion() const;
  void SetRealPortion(vcl::Extended Value);
  vcl::Extended GetImaginaryPortion() const;
  void SetImaginaryPortion(vcl::Extended Value);
  /// The modulus; writing keeps the amplitude.
  vcl::Extended GetAbsValue() const;
  void SetAbsValue(vcl::Extended Value);
  /// The amplitude in radians; writing keeps the modulus.
  vcl::Extended GetAmplitude() const;
  void SetAmplitude(vcl::Extended Value);

  // Arithmetic on the value, shown in the edits; the null state is not asked.
  void Add(const TZYMComplex& Z);
  void Subtract(const TZYMComplex& Z);
  void Multiply(const TZYMComplex& Z);
  /// Z zero raises EZeroDivide and changes nothing.
  void Divide(const TZYMComplex& Z);
  void Conjugate();

  /// "3.0000 + 4.0000i", "(3.0000, 4.0000)" and "(5.0000, 0.9273)", with DecimalPlaces digits.
  std::string XYStr() const;
  std::string PairStr() const;
  std::string PolarPairStr() const;

  // ---- null ----
  /// True while both edits show null.
  bool GetNull() const;
  /// Sets both edits' null state, unless each shows that state already.
  void SetNull(bool Value);

  // ---- binding (the edits'; DataSource is read from the real-part edit) ----
  vcl::TDataSource* GetDataSource() const;
  void SetDataSource(vcl::TDataSource* Value);
  std::string GetRealDataField() const;
  /// The real-part edit's DataField (a field other than a float raises EInvalidFieldType).
  virtual void SetRealDataField(const std::string& Value);
  std::string GetImaginaryDataField() const;
  virtual void SetImaginaryDataField(const std::string& Value);
  vcl::TField* GetRealField() const;
  vcl::TField* GetImaginaryField() const;
  virtual bool ExecuteActionReal(vcl::TBasicAction* Action);
  virtual bool UpdateActionReal(vcl::TBasicAction* Action);
  virtual bool ExecuteActionImaginary(vcl::TBasicAction* Action);
  virtual bool UpdateActionImaginary(vcl::TBasicAction* Action);

  // ---- stored here and written to both edits ----
  bool GetFlat() const { return FFlat; }
  void SetFlat(bool Value);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool Value);
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value);
  vcl::TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(vcl::TAlignment Value);
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  bool GetBlankWhenNull() const { return FBlankWhenNull; }
  void SetBlankWhenNull(bool Value);
  vcl::Byte GetDecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimals(vcl::Byte Value);
  void SetDecimalPlaces(vcl::Byte Value) { SetDecimals(Value); }
  bool GetAllowKbdNull() const { return FAllowKbdNull; }
  void SetAllowKbdNull(bool Value);
  const std::string& GetNullStr() const { return FNullStr; }
  void SetNullStr(const std::string& Value);
  /// Stream NullStr only when it is not ZYMNullStr and no blank is shown.
  bool IsNullStrStored() const;
  /// Rectangular: the edits show the real and imaginary part. Polar: the
  /// modulus and the amplitude, shown without writing the fields.
  TZYMComplexType GetComplexDisplay() const { return FComplexDisplay; }
  void SetComplexDisplay(TZYMComplexType Value);
  bool GetShowBrackets() const { return FShowBrackets; }
  /// Shows or hides "(" and ")" and lays the edits out again.
  void SetShowBrackets(bool Value);

  // ---- read from the real-part edit, written to both ----
  bool GetFullAccuracy() const;
  void SetFullAccuracy(bool Value);
  bool GetColor_Defaults() const override;
  void SetColor_Defaults(bool Value) override;
  vcl::TColor GetColorBorderFocus() const;
  void SetColorBorderFocus(vcl::TColor Value);
  vcl::TColor GetColorBorderUnfocus() const;
  void SetColorBorderUnfocus(vcl::TColor Value);
  vcl::TColor GetColorDisabled() const;
  void SetColorDisabled(vcl::TColor Value);
  vcl::TColor GetColorFocus() const;
  void SetColorFocus(vcl::TColor Value);
  vcl::TColor GetColorRO() const;
  void SetColorRO(vcl::TColor Value);
  vcl::TColor GetColorRW() const;
  void SetColorRW(vcl::TColor Value);
  bool GetEnabled() const override;
  /// Both edits and the three captions, then CM_ENABLEDCHANGED to the panel.
  void SetEnabled(bool Value) override;
  /// True only when both edits answer True.
  bool UseRightToLeftAlignment() const override;

  // ---- events ----
  /// Either edit's text changed; Part 0 for the real-part edit, 1 for the other.
  TZYMChangeEvent GetOnChange() const { return FOnChange; }
  void SetOnChange(TZYMChangeEvent Value) { FOnChange = std::move(Value); }
  /// Fired (Sender the panel) after Ctrl+N in either edit.
  vcl::TNotifyEvent GetOnNull() const { return FOnNull; }
  void SetOnNull(vcl::TNotifyEvent Value) { FOnNull = std::move(Value); }
  // Read from the real-part edit; written to both edits and the three captions.
  vcl::TNotifyEvent GetOnClick() const;
  void SetOnClick(vcl::TNotifyEvent Value);
  vcl::TNotifyEvent GetOnDblClick() const;
  void SetOnDblClick(vcl::TNotifyEvent Value);
  vcl::TMouseEvent GetOnMouseDown() const;
  void SetOnMouseDown(vcl::TMouseEvent Value);
  vcl::TMouseMoveEvent GetOnMouseMove() const;
  void SetOnMouseMove(vcl::TMouseMoveEvent Value);
  vcl::TMouseEvent GetOnMouseUp() const;
  void SetOnMouseUp(vcl::TMouseEvent Value);
  // Read from the real-part edit; written to both edits.
  vcl::TKeyEvent GetOnKeyDown() const;
  void SetOnKeyDown(vcl::TKeyEvent Value);
  vcl::TKeyPressEvent GetOnKeyPress() const;
  void SetOnKeyPress(vcl::TKeyPressEvent Value);
  vcl::TKeyEvent GetOnKeyUp() const;
  void SetOnKeyUp(vcl::TKeyEvent Value);

  // ---- the children ----
  /// The real-part (Part 0) or imaginary-part (Part 1) edit; nullptr once freed.
  TZYMDbFloatEdit* PartEdit(int Part) const;
  /// "(" (0), "," (1) or ")" (2).
  vcl::TLabel* Caption(int Index) const { return FCaptions[Index]; }

protected:
  /// The edits' values into the held value: the parts, or in polar display
  /// the number of that modulus and amplitude. Runs as either edit is left.
  void ElementExit(vcl::TObject* Sender);
  /// OnChange with the part of the edit that changed.
  void DoChange(vcl::TObject* Sender);
  /// Puts the held value into the edits as ComplexDisplay shows it.
  void UpdateEditFields();

  void Resize() override;
  void Loaded() override;

private:
  friend class detail::TZYMComplexPartEdit;
  /// Whether the edits take the value as an edit (edit state, their fields
  /// written later) or only show it.
  enum class TPutMode { Store, Show };

  /// Reads the edits into the held value when they changed since it was last taken.
  void Sync() const;
  void PutValue(TPutMode Mode);
  /// An operation's result: stored and shown; the null state is left to the edits.
  void TakeResult(const TZYMComplex& Z);
  bool AnyNull() const;
  bool Polar() const { return FComplexDisplay == ctPolar; }

  // Hooks of the part edits.
  /// The number the two fields hold (a missing or null field reads 0).
  TZYMComplex FieldsValue() const;
  /// Part (0 modulus, 1 amplitude) of FieldsValue.
  vcl::Extended PolarPartOfFields(int Part) const;
  /// The polar display's write: the held value into both fields, the field of
  /// the edit that writes (Part) first, so that the other edit re-reads a
  /// record whose two parts are both new.
  void WritePolarFields(int Part);
  /// An edit showed a record (or a field changed under it).
  void PartShown(int Part);

  /// Stores a changed option and writes it to both edits.
  template <class V, class S>
  void StoreAndForward(V& Stored, const V& Value, S Setter);
  /// Writes Value through Setter to both edits (and the captions).
  template <class S, class V>
  void ToEdits(S Setter, const V& Value) const;
  template <class S, class V>
  void ToEditsAndCaptions(S Setter, const V& Value) const;
  template <class F>
  void EachEdit(F&& Fn) const;
  template <class F>
  void EachCaption(F&& Fn) const;

  detail::TZYMComplexPartEdit* FEdits[2] = {nullptr, nullptr};
  vcl::TLabel* FCaptions[3] = {nullptr, nullptr, nullptr};
  mutable TZYMComplex FValue;
  /// The edits changed since FValue was last taken from them.
  mutable bool FStale = false;
  /// Set while the panel itself puts values into the edits or writes fields:
  /// what the edits then report is the panel's own doing.
  bool FPanelWriting = false;

  bool FAllowKbdNull = DefaultAllowKbdNull;
  vcl::TAlignment FAlignment = DefaultAlignment;
  bool FBlankWhenZero = DefaultBlankWhenZero;
  bool FBlankWhenNull = DefaultBlankWhenNull;
  vcl::Byte FDecimalPlaces = DefaultDecimalPlaces;
  TZYMComplexType FComplexDisplay = DefaultComplexDisplay;
  std::string FNullStr;
  bool FShowBrackets = DefaultShowBrackets;
  bool FReadOnly = DefaultReadOnly;
  bool FTabStop = DefaultTabStop;
  bool FFlat = DefaultFlat;
  TZYMChangeEvent FOnChange;
  vcl::TNotifyEvent FOnNull;
};

}  // namespace zymqix
