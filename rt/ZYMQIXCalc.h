// The base package's pop-up calculator: the calculator itself (a pocket
// calculator's keys and state, no window), the window that shows it and turns
// keys and clicks into its keys, the two pop-up calls through the host, and the
// glyphs of a calculator button.
//
// The calculator works as a pocket calculator does: each operator first
// finishes the one before it, so "12+7*2=" is (12+7)*2 = 38; there is no
// precedence of * over +. Percent takes the entry as a percentage of the
// running total under + and - ("200+10%=" is 220) and as a hundredth of
// itself otherwise ("50*10%=" is 5). "=" repeated repeats the last operation.
// Every number the calculator works with is the one it shows: a result is
// rounded to Decimals places before it is shown or used again (so at two
// places "10/3*3=" is 9.99, as the user saw 3.33), and no more than Decimals
// places can be typed. A division by zero or a result too large
// to hold puts the calculator in its error state: it shows "Error", answers
// no value, and takes only C or CE until cleared.
#pragma once

#include <functional>
#include <string>

#include "vcl/controls/Buttons.h"
#include "vcl/controls/ExtCtrls.h"
#include "vcl/controls/Forms.h"
#include "vcl/core/TypInfo.h"

namespace zymqix {

enum class TZYMCalcKey {
  D0, D1, D2, D3, D4, D5, D6, D7, D8, D9,
  Point,
  Add, Subtract, Multiply, Divide,
  Equals, Percent, Sign,
  Clear,       ///< C: everything but the memory
  ClearEntry,  ///< CE: the entry only (and the error state)
  Backspace,
  MemClear, MemRecall, MemStore, MemAdd, MemSubtract,
};

class TZYMCalculator {
public:
  /// Most decimal places the calculator works with; more asked for are this many.
  static constexpr vcl::Byte MaxDecimals = 18;
  /// Most digits an entry takes.
  static constexpr int MaxEntryDigits = 18;
  static constexpr const char* ErrorText = "Error";

  explicit TZYMCalculator(vcl::Extended Start = 0, vcl::Byte Decimals = 2);

  /// Starts over from Value (the memory is kept); a value that is not a
  /// number, or is infinite, starts from 0.
  void Start(vcl::Extended Value);
  vcl::Byte GetDecimals() const { return FDecimals; }
  void SetDecimals(vcl::Byte Value);

  /// Answers False for a key refused (a digit beyond the entry's room, any key
  /// but C and CE in the error state), which changes nothing.
  bool Press(TZYMCalcKey Key);
  /// The printable keys: digits, the decimal separator (and "."), + - * / = %,
  /// and C. Answers False for a character refused or without a key.
  bool PressChar(char Ch);
  /// Each character through PressChar; answers False when any was refused.
  bool PressChars(const std::string& Keys);

  /// What the display shows: the entry as typed, or the value at Decimals places.
  std::string GetDisplay() const;
  /// The shown value at Decimals places; 0 in the error state.
  vcl::Extended GetValue() const;
  bool GetError() const { return FError; }
  vcl::Extended GetMemory() const { return FMemory; }
  bool GetHasMemory() const { return FHasMemory; }
  /// True while an operation waits for its second operand.
  bool GetPending() const { return FOp != TOp::None; }

private:
  enum class TOp { None, Add, Subtract, Multiply, Divide };

  /// The number on the display, unrounded.
  vcl::Extended Shown() const;
  /// Shows a computed value as the new entry, or enters the error state.
  void ShowResult(vcl::Extended Value);
  /// A computed operation, or the error state for a division by zero.
  void Apply(TOp Op, vcl::Extended Operand);
  vcl::Extended Rounded(vcl::Extended Value) const;
  bool Digit(int D);
  bool Point();
  void Operator(TOp Op);
  void Equals();
  void Percent();
  void Sign();
  bool Backspace();

  vcl::Byte FDecimals = 2;
  vcl::Extended FAcc = 0;     ///< the running total an operator waits with
  vcl::Extended FResult = 0;  ///< the shown value when no entry is being typed
  std::string FEntry;         ///< digits typed, with "." for the point; empty when none
  bool FTyping = false;       ///< the display is FEntry
  bool FEntered = false;      ///< an operand was given since the last operator
  TOp FOp = TOp::None;
  TOp FLastOp = TOp::None;    ///< for "=" repeated
  vcl::Extended FLastOperand = 0;
  bool FError = false;
  vcl::Extended FMemory = 0;
  bool FHasMemory = false;
};

/// The calculator's window: a display over a grid of key buttons and OK and
/// Cancel, 202 by 272 pixels. It answers the keyboard while it has the focus:
/// the printable keys of TZYMCalculator::PressChar, Enter (= then accept),
/// Escape (cancel), Delete (CE), Backspace, F9 (change sign), and with Ctrl
/// L, R, M, P, Q (memory clear, recall, store, add, subtract). A refused key
/// beeps. Accepting in the error state is refused. Accepting or cancelling
/// hides the window; GetResult says which it was.
class TZYMCalcForm : public vcl::TForm {
public:
  VCL_CLASS(TZYMCalcForm)
  static constexpr int FormWidth = 202;
  static constexpr int FormHeight = 272;
  enum class TResult { None, Accepted, Cancelled };

  explicit TZYMCalcForm(vcl::TComponent* AOwner);

  TZYMCalculator& Calculator() { return FCalc; }
  /// Starts the calculator from Value at Decimals places and forgets any earlier answer.
  void Start(vcl::Extended Value, vcl::Byte Decimals);
  /// The key's button, for a user's click (nullptr for a key without one).
  vcl::TSpeedButton* KeyButton(TZYMCalcKey Key) const;
  vcl::TSpeedButton* OkButton() const { return FOk; }
  vcl::TSpeedButton* CancelButton() const { return FCancel; }
  /// The display's text.
  std::string GetDisplayText() const;

  /// A pending operation finished, then the window closes accepted; refused
  /// (with a beep) in the error state.
  bool Accept();
  void Cancel();
  TResult GetResult() const { return FResult; }

protected:
  void KeyDown(vcl::Word& Key, vcl::TShiftState Shift) override;
  void KeyPress(char& Key) override;
  void WMGetDlgCode(vcl::TMessage& Message) override;

private:
  void Press(TZYMCalcKey Key);
  void Refresh();
  void Close(TResult Result);

  TZYMCalculator FCalc;
  vcl::TPanel* FDisplay = nullptr;
  std::vector<std::pair<TZYMCalcKey, vcl::TSpeedButton*>> FKeys;
  vcl::TSpeedButton* FOk = nullptr;
  vcl::TSpeedButton* FCancel = nullptr;
  TResult FResult = TResult::None;
};

/// Shows the calculator centred, titled Title, starting from Value and working
/// with Decimals places. Answers True and leaves the result in Value when the
/// user accepts; False (Value untouched) otherwise. A result that is not a
/// finite number is never handed back.
bool DisplayCalc(const std::string& Title, vcl::Extended& Value, vcl::Byte Decimals);
/// The same with the calculator's top-left corner at screen position X, Y.
bool DisplayCalcPos(const std::string& Title, vcl::Extended& Value, int X, int Y, vcl::Byte Decimals);

/// The glyph of a calculator button: a small calculator.
void LoadCalc1Btn(vcl::TBitmap* Glyph);
/// The second glyph: the signs + - = in a square.
void LoadCalc2Btn(vcl::TBitmap* Glyph);
inline constexpr int CalcGlyphSize = 13;

/// Which glyph a calculator button shows.
enum TZYMCalcGlyphType : vcl::Byte { cgtCalc1, cgtCalc2 };

/// Replaces the pop-up calculator: Value arrives as the control holds it, and
/// what the handler leaves in it is written back.
using TZYMCalcEvent = std::function<void(vcl::TObject* Sender, vcl::Extended& Value)>;

}  // namespace zymqix

VCL_ENUM_NAMES(zymqix::TZYMCalcGlyphType, "cgtCalc1", "cgtCalc2");
