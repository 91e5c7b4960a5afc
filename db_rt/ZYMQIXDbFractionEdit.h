// The fraction edit: a number entered and shown as a mixed fraction ("1 1/2")
// or as a decimal number, bound to a float field or, with DataFieldExpr, to a
// string field that holds the fraction's text.
//
// The edit keeps three views of one value in step: the float value, the
// fraction record and the fraction's text (the expression). Typed text without
// a decimal separator is a fraction; text with one is a decimal number, turned
// into the nearest simple fraction at DecimalsFract decimals.
//
// While the user types, text on its way to a fraction ("1/", "1 1", a lone
// "-") is read leniently: a trailing "/" is ignored, a lone sign reads as 0,
// and anything else unreadable leaves the value as it was. Leaving the control
// reads the text strictly, so text that stands for no number is reported then
// and never reaches the field as 0.
//
// A field value the views cannot hold (a string field holding text that is no
// fraction, a float beyond the 64-bit whole part of a fraction) is shown as it
// is while browsing; leaving the control reports it. Values set by a program
// follow the typed edits' value rule: edit state first, then the value.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbEdit.h"
#include "rt/ZYMQIXFraction.h"

namespace zymqix {

class TZYMDbFractEdit : public TZYMDbBaseEdit {
public:
  VCL_CLASS(TZYMDbFractEdit)
  static constexpr bool DefaultDataFieldExpr = false;
  static constexpr bool DefaultFullAccuracy = true;
  static constexpr bool DefaultBlankWhenZero = false;
  static constexpr TZYMFractionDisplay DefaultFractionDisplay = fdFraction;
  static constexpr vcl::Byte DefaultDecimalPlaces = 4;
  static constexpr vcl::Byte DefaultDecimalsFract = 9;

  explicit TZYMDbFractEdit(vcl::TComponent* AOwner);

  // ---- the value, in its three views (reading converts the text first) ----
  vcl::Extended GetFloatValue();
  /// A value no fraction can hold (not a number, a whole part beyond 64 bits)
  /// raises and changes nothing.
  void SetFloatValue(vcl::Extended Value);
  std::string GetExpression();
  /// Text that is no fraction raises vcl::EConvertError and changes nothing;
  /// the expression is kept in the form the fraction writes itself.
  void SetExpression(const std::string& Value);
  TZYMMixedFraction GetFraction();
  /// The same value in other terms (2/4 for 1/2) changes nothing unless null.
  void SetFraction(const TZYMMixedFraction& Value);

  // Arithmetic on the value; failures (division by zero, overflow) raise and change nothing.
  void Add(const TZYMMixedFraction& F);
  void Subtract(const TZYMMixedFraction& F);
  void Multiply(const TZYMMixedFraction& F);
  void Divide(const TZYMMixedFraction& F);
  void Invert();
  void Reduce();

  // ---- binding ----
  /// True: the field is a string field holding the expression. On an open
  /// dataset a field of the other kind raises EInvalidFieldType (the setting is
  /// kept, so that naming a field of the right kind next completes the switch);
  /// otherwise the record is shown again.
  bool GetDataFieldExpr() const { return FDataFieldExpr; }
  void SetDataFieldExpr(bool Value);

  // ---- display options: a changed value is shown, the field is not edited ----
  /// Keeps the unrounded value while the text is the one the value shows;
  /// switching it off reads the text.
  bool GetFullAccuracy() const { return FFullAccuracy; }
  void SetFullAccuracy(bool Value);
  bool GetBlankWhenZero() const { return FBlankWhenZero; }
  void SetBlankWhenZero(bool Value);
  TZYMFractionDisplay GetFractionDisplay() const { return FFractionDisplay; }
  void SetFractionDisplay(TZYMFractionDisplay Value);
  /// Digits of the decimal display and of the bounds message.
  vcl::Byte GetDecimalPlaces() const { return FDecimalPlaces; }
  void SetDecimalPlaces(vcl::Byte Value);
  /// Decimals a decimal number is matched to when it becomes a fraction; a
  /// change builds the fraction again from the float value.
  vcl::Byte GetDecimalsFract() const { return FDecimalsFract; }
  void SetDecimalsFract(vcl::Byte Value);

  // ---- bounds (checked on leaving under BoundsEnabled, both inclusive) ----
  vcl::Extended GetBoundLower() const { return FBoundLower; }
  void SetBoundLower(vcl::Extended Value) { FBoundLower = Value; }
  vcl::Extended GetBoundUpper() const { return FBoundUpper; }
  void SetBoundUpper(vcl::Extended Value) { FBoundUpper = Value; }

protected:
  /// Float fields, or string fields under DataFieldExpr.
  TZYMValueDesc ValueDesc() const override;
  void ReadValue(const vcl::TField* Field) override;
  void UpdateData() override;
  void Convert2Value() override;
  void DisplayText() override;
  std::optional<TZYMBoundsCheck> CheckBounds() const override;

private:
  friend struct detail::TZYMValueRule;

  /// The three views of one value, and whether they hold one: False for a
  /// field value no fraction holds, kept as Text until it is replaced.
  struct TViews {
    vcl::Extended Float = 0;
    TZYMMixedFraction Fraction;
    std::string Expression = "0";
    bool Valid = true;
  };
  /// The views of a float (raises for a value no fraction holds).
  TViews FromFloat(vcl::Extended Value) const;
  /// The views of a fraction.
  static TViews FromFraction(const TZYMMixedFraction& F);
  /// The text the value shows as, under the display options.
  std::string ShownText() const;
  /// Stores the views under the value rule; the same value on a control that
  /// is not null stores nothing (and marks nothing).
  void Take(const TViews& Views, bool Redisplay);
  /// The views read from the typed text; nothing while typing when the text
  /// does not read, an exception when leaving.
  std::optional<TViews> ReadText(const std::string& S) const;

  bool FBlankWhenZero = DefaultBlankWhenZero;
  vcl::Extended FBoundLower = 0;
  vcl::Extended FBoundUpper = 0;
  vcl::Byte FDecimalPlaces = DefaultDecimalPlaces;
  vcl::Byte FDecimalsFract = DefaultDecimalsFract;
  TViews FViews;
  bool FFullAccuracy = DefaultFullAccuracy;
  TZYMFractionDisplay FFractionDisplay = DefaultFractionDisplay;
  bool FDataFieldExpr = DefaultDataFieldExpr;
};

}  // namespace zymqix
