// The value description of the typed edits: what a TZYMDbBaseEdit descendant
// that keeps a value of its own states once, so that the typed base binds that
// value to a field with one implementation (ZYMQIXValueEdit.cpp) instead of
// each edit repeating it.
//
// Contract, by the typed base's hooks (ZYMQIXDbEdit.h):
// - ValueDesc(): the field types the edit accepts (one of the base's Is...Field
//   predicates) and the message a field of another type is refused with, when
//   the field is named over an active link and when the link becomes active;
//   and the order in which showing a record takes the value and the null state
//   (TZYMReadOrder). An empty description keeps the edit core's binding.
// - ReadValue(Field): the field's value into the edit's value; a null field
//   comes as nullptr and reads as the type's zero. Runs while a record is
//   shown, so a value stored there asks the link for nothing.
// - UpdateData(): the value into the field (only with a value shown).
// - RecordShown(): a step after a record has been shown; nothing by default.
// - CheckBounds(): the value compared with its two inclusive bounds and the
//   bounds as the bounds message shows them; run on leaving while bounds are
//   checked. No answer (the base's) reports the code as it stands.
#pragma once

#include <optional>
#include <string>

#include "vcl/core/System.h"

namespace zymqix {

class TZYMDbBaseEdit;

/// Whether showing a record stores the field's value before or after the null
/// state. Leaving null shows the value held at that moment, so the two differ
/// in what the text passes through: the previous value (NullFirst) or none.
enum class TZYMReadOrder { NullFirst, ValueFirst };

struct TZYMValueDesc {
  using TAccepts = bool (TZYMDbBaseEdit::*)(const std::string& FieldName) const;

  TAccepts Accepts = nullptr;
  /// The message of EInvalidFieldType for a field that Accepts refuses.
  const char* WrongTypeMessage = nullptr;
  TZYMReadOrder Order = TZYMReadOrder::NullFirst;

  /// False for the empty description of an edit that describes no value.
  explicit operator bool() const { return Accepts != nullptr; }
};

/// A value against its bounds, as the bounds message reports it.
struct TZYMBoundsCheck {
  /// 0 within the bounds, 1 below the lower one, 2 above the upper one.
  vcl::Byte Kind = 0;
  std::string LowerText;
  std::string UpperText;
};

/// 1 when Value is below Lower, else 2 when it is not at or below Upper (a
/// value that is not a number too), else 0.
template <class T>
constexpr vcl::Byte ZYMBoundsErrorKind(const T& Value, const T& Lower, const T& Upper) {
  return Value < Lower ? 1 : !(Value <= Upper) ? 2 : 0;
}

}  // namespace zymqix
