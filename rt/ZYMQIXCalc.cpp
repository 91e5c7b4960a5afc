/*
 * Holds the pocket calculator, the window around it, the two pop-up calls and the button glyphs.
 * TZYMCalculator keeps all its state in fields. Press sends each key to a handler that edits the
 * typed entry (FEntry, while FTyping) or commits a value through ShowResult, which rounds it with
 * Rounded. The window builds one button per key from KeyGrid and turns clicks and keystrokes into
 * the calculator's keys, rewriting the display caption after each. ShowCalc hands a started window
 * to Host().ShowCalculatorPopup, then takes the user's own answer from the window before the
 * host's.
 */
#include "rt/ZYMQIXCalc.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

#include "vcl/core/Host.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMCalcForm, TForm) {}

// ================================================================ calculator

namespace {

// A long double power of ten, e.g. Pow10(2) = 100, the scale Rounded uses at two places.
Extended Pow10(int N) { return std::pow(10.0L, static_cast<Extended>(N)); }

}  // namespace

// SetDecimals must come first: Start rounds Value with FDecimals, so in the other order a start
// value would be rounded at the default two places.
TZYMCalculator::TZYMCalculator(Extended Start, Byte Decimals) {
  SetDecimals(Decimals);
  this->Start(Start);
}

// Resets the calculation only; FDecimals, FMemory and FHasMemory are not touched.
void TZYMCalculator::Start(Extended Value) {
  FAcc = 0;
  FResult = std::isfinite(Value) ? Rounded(Value) : 0;
  FEntry.clear();
  FTyping = false;
  FEntered = false;
  FOp = FLastOp = TOp::None;
  FLastOperand = 0;
  FError = false;
}

// A larger request is clamped, e.g. 25 becomes 18.
void TZYMCalculator::SetDecimals(Byte Value) { FDecimals = std::min(Value, MaxDecimals); }

// At two places 10/3 scales to 333.33, rounds to 333 and comes back as 3.33.
Extended TZYMCalculator::Rounded(Extended Value) const {
  const Extended Scale = Pow10(FDecimals);
  const Extended Scaled = Value * Scale;
  // Beyond the scale's reach the value has no digits left to round away.
  if (!std::isfinite(Scaled) || std::fabs(Scaled) >= 1e19L) return Value;
  // std::round takes halves away from zero, and -0.004 at two places gives -0, which compares
  // equal to 0 and is replaced below.
  const Extended R = std::round(Scaled) / Scale;
  return R == 0 ? 0 : R;  // no "-0"
}

Extended TZYMCalculator::Shown() const {
  // FResult is already rounded, by Start or ShowResult.
  if (!FTyping) return FResult;
  // The entry holds only digits, one "-" in front and one "."; strtold reads it
  // without the locale's separator.
  return FEntry.empty() ? 0 : std::strtold(FEntry.c_str(), nullptr);
}

Extended TZYMCalculator::GetValue() const { return FError ? 0 : Rounded(Shown()); }

// While typing, the entry shows exactly as typed, so a trailing point ("3.") or "-0" stays
// visible.
std::string TZYMCalculator::GetDisplay() const {
  if (FError) return ErrorText;
  std::string S;
  if (FTyping) {
    S = FEntry.empty() ? "0" : FEntry;
  } else {
    const Extended V = Rounded(FResult);
    char Buf[128];
    // From 1E18 up the value is shown with 18 significant digits in %g form; below it, fixed with
    // FDecimals places, e.g. 38 at two places is "38.00".
    if (std::fabs(V) >= 1e18L) std::snprintf(Buf, sizeof Buf, "%.*Lg", MaxEntryDigits, V);
    else std::snprintf(Buf, sizeof Buf, "%.*Lf", static_cast<int>(FDecimals), V);
    S = Buf;
  }
  // The entry always holds '.', so "3.33" shows as "3,33" in a comma-decimal locale.
  std::replace(S.begin(), S.end(), '.', FormatSettings.DecimalSeparator);
  return S;
}

// A non-finite value only raises the error flag; FResult and the entry keep what they held.
void TZYMCalculator::ShowResult(Extended Value) {
  if (!std::isfinite(Value)) {
    FError = true;
    return;
  }
  FResult = Rounded(Value);
  FTyping = false;
  FEntry.clear();
}

// FAcc is always the left operand; Operator or a repeated "=" sets it first.
void TZYMCalculator::Apply(TOp Op, Extended Operand) {
  switch (Op) {
    case TOp::Add: ShowResult(FAcc + Operand); break;
    case TOp::Subtract: ShowResult(FAcc - Operand); break;
    case TOp::Multiply: ShowResult(FAcc * Operand); break;
    // A zero divisor sets the error without dividing, so no infinity is ever computed.
    case TOp::Divide:
      if (Operand == 0) FError = true;
      else ShowResult(FAcc / Operand);
      break;
    case TOp::None: break;
  }
}

bool TZYMCalculator::Press(TZYMCalcKey Key) {
  if (FError && Key != TZYMCalcKey::Clear && Key != TZYMCalcKey::ClearEntry) return false;
  switch (Key) {
    case TZYMCalcKey::Point: return Point();
    case TZYMCalcKey::Add: Operator(TOp::Add); return true;
    case TZYMCalcKey::Subtract: Operator(TOp::Subtract); return true;
    case TZYMCalcKey::Multiply: Operator(TOp::Multiply); return true;
    case TZYMCalcKey::Divide: Operator(TOp::Divide); return true;
    case TZYMCalcKey::Equals: Equals(); return true;
    case TZYMCalcKey::Percent: Percent(); return true;
    case TZYMCalcKey::Sign: Sign(); return true;
    case TZYMCalcKey::Clear: {
      const Extended Memory = FMemory;
      const bool HasMemory = FHasMemory;
      Start(0);
      FMemory = Memory;
      FHasMemory = HasMemory;
      return true;
    }
    // In the error state CE acts as C and clears the whole calculation. Otherwise the emptied
    // entry counts as an operand of 0, so "5+CE=" gives 5.
    case TZYMCalcKey::ClearEntry:
      if (FError) {
        Press(TZYMCalcKey::Clear);
        return true;
      }
      FEntry.clear();
      FTyping = true;
      FEntered = true;
      return true;
    case TZYMCalcKey::Backspace: return Backspace();
    case TZYMCalcKey::MemClear:
      FMemory = 0;
      FHasMemory = false;
      return true;
    // Recalls 0 when nothing was stored, and counts as an operand for a pending operator.
    case TZYMCalcKey::MemRecall:
      ShowResult(FMemory);
      FEntered = true;
      return true;
    case TZYMCalcKey::MemStore:
    case TZYMCalcKey::MemAdd:
    case TZYMCalcKey::MemSubtract: {
      const Extended V = Rounded(Shown());
      const Extended M = Key == TZYMCalcKey::MemStore ? V : Key == TZYMCalcKey::MemAdd ? FMemory + V : FMemory - V;
      // A memory that overflowed would recall as infinity: refuse the key instead.
      if (!std::isfinite(M)) return false;
      FMemory = M;
      FHasMemory = true;
      // The shown value is now an operand, as on a pocket calculator.
      if (FTyping) ShowResult(V);
      return true;
    }
    // D0 to D9 are the first ten ordinals and every other key is handled above, so this yields 0
    // to 9.
    default: return Digit(static_cast<int>(Key) - static_cast<int>(TZYMCalcKey::D0));
  }
}

bool TZYMCalculator::Digit(int D) {
  // The first digit after a shown result starts a fresh entry instead of appending to the old one.
  if (!FTyping) {
    FEntry.clear();
    FTyping = true;
  }
  const size_t PointAt = FEntry.find('.');
  // At two places "3.33" has two digits after the point (4 - 1 - 1), so a third is refused.
  if (PointAt != std::string::npos && static_cast<int>(FEntry.size() - PointAt - 1) >= FDecimals) return false;
  // Only digits count toward the limit; "-" and "." do not.
  const auto Digits = std::count_if(FEntry.begin(), FEntry.end(), [](char C) { return C >= '0' && C <= '9'; });
  if (Digits >= MaxEntryDigits) return false;
  // A leading zero is replaced, not kept in front.
  if (FEntry == "0") FEntry.clear();
  else if (FEntry == "-0") FEntry = "-";
  FEntry += static_cast<char>('0' + D);
  FEntered = true;
  return true;
}

bool TZYMCalculator::Point() {
  // With no decimal places a point could never be followed by a digit, so it is refused.
  if (FDecimals == 0) return false;
  if (!FTyping) {
    FEntry.clear();
    FTyping = true;
  }
  if (FEntry.find('.') != std::string::npos) return false;
  // "" becomes "0." and "-" becomes "-0.", so the entry always reads as a number.
  if (FEntry.empty() || FEntry == "-") FEntry += '0';
  FEntry += '.';
  FEntered = true;
  return true;
}

// With a pending operator and a new operand, that operation runs first ("12+7*" shows 19 and keeps
// 19 in FAcc). With none pending, the shown value becomes the result. With one pending and no new
// operand, nothing is computed. After an error FOp is left as it was.
void TZYMCalculator::Operator(TOp Op) {
  if (FOp != TOp::None && FEntered) {
    Apply(FOp, Rounded(Shown()));
    if (FError) return;
  } else if (FOp == TOp::None) {
    ShowResult(Rounded(Shown()));
  }
  // Two operators in a row: the second replaces the first.
  FAcc = FResult;
  FOp = Op;
  FEntered = false;
  FTyping = false;
}

// "5+3==" gives 8: FLastOp Add and FLastOperand 3 are kept. The second "=" takes 8 into FAcc and
// adds 3 again, giving 11.
void TZYMCalculator::Equals() {
  if (FOp != TOp::None) {
    // "5*=" squares: the missing operand is the shown value.
    const Extended Operand = Rounded(Shown());
    FLastOp = FOp;
    FLastOperand = Operand;
    FOp = TOp::None;
    Apply(FLastOp, Operand);
  } else if (FLastOp != TOp::None) {
    FAcc = Rounded(Shown());
    Apply(FLastOp, FLastOperand);
  } else {
    // No operation yet: "=" only commits the typed entry as a rounded result.
    ShowResult(Rounded(Shown()));
  }
  FEntered = false;
}

// FOp is left pending, so in "200+10%=" the % shows 20 as the operand and "=" adds it to 200.
void TZYMCalculator::Percent() {
  const Extended X = Rounded(Shown());
  ShowResult(FOp == TOp::Add || FOp == TOp::Subtract ? FAcc * X / 100 : X / 100);
  FEntered = true;
}

// An empty entry becomes "-0", so the next digit replaces the zero ("-0" then 5 is "-5").
void TZYMCalculator::Sign() {
  if (FTyping) {
    if (!FEntry.empty() && FEntry[0] == '-') FEntry.erase(0, 1);
    else FEntry.insert(0, FEntry.empty() ? "-0" : "-");
    FEntered = true;
    return;
  }
  // Negating 0 gives -0, which Rounded turns back into 0.
  ShowResult(-FResult);
  FEntered = true;
}

// Deleting the 5 of "-5" leaves "-", which is cleared so the display shows 0.
bool TZYMCalculator::Backspace() {
  if (!FTyping || FEntry.empty()) return false;
  FEntry.pop_back();
  if (FEntry == "-") FEntry.clear();
  return true;
}

// Both '.' and the locale's separator press Point; a digit character maps to D0 to D9 by ordinal.
bool TZYMCalculator::PressChar(char Ch) {
  if (Ch >= '0' && Ch <= '9') return Press(static_cast<TZYMCalcKey>(Ch - '0'));
  if (Ch == '.' || Ch == FormatSettings.DecimalSeparator) return Press(TZYMCalcKey::Point);
  switch (Ch) {
    case '+': return Press(TZYMCalcKey::Add);
    case '-': return Press(TZYMCalcKey::Subtract);
    case '*': return Press(TZYMCalcKey::Multiply);
    case '/': return Press(TZYMCalcKey::Divide);
    case '=': return Press(TZYMCalcKey::Equals);
    case '%': return Press(TZYMCalcKey::Percent);
    case 'c':
    case 'C': return Press(TZYMCalcKey::Clear);
    default: return false;
  }
}

bool TZYMCalculator::PressChars(const std::string& Keys) {
  bool All = true;
  // PressChar comes before && All so that each character is still pressed after a refusal; the
  // other order would stop at the first one.
  for (char Ch : Keys) All = PressChar(Ch) && All;
  return All;
}

// ================================================================ window

namespace {

struct TKeyCap {
  TZYMCalcKey Key;
  const char* Caption;
};

// Five columns of keys under the display, as the window lays them out.
constexpr TKeyCap KeyGrid[][5] = {
    {{TZYMCalcKey::MemClear, "MC"}, {TZYMCalcKey::MemRecall, "MR"}, {TZYMCalcKey::MemStore, "MS"},
     {TZYMCalcKey::MemAdd, "M+"}, {TZYMCalcKey::MemSubtract, "M-"}},
    {{TZYMCalcKey::Backspace, "<-"}, {TZYMCalcKey::ClearEntry, "CE"}, {TZYMCalcKey::Clear, "C"},
     {TZYMCalcKey::Sign, "+/-"}, {TZYMCalcKey::Percent, "%"}},
    {{TZYMCalcKey::D7, "7"}, {TZYMCalcKey::D8, "8"}, {TZYMCalcKey::D9, "9"}, {TZYMCalcKey::Divide, "/"},
     {TZYMCalcKey::Equals, "="}},
    {{TZYMCalcKey::D4, "4"}, {TZYMCalcKey::D5, "5"}, {TZYMCalcKey::D6, "6"}, {TZYMCalcKey::Multiply, "*"},
     {TZYMCalcKey::Subtract, "-"}},
    {{TZYMCalcKey::D1, "1"}, {TZYMCalcKey::D2, "2"}, {TZYMCalcKey::D3, "3"}, {TZYMCalcKey::D0, "0"},
     {TZYMCalcKey::Add, "+"}},
};
// Keys are 36 by 30 pixels with a 2-pixel gap, so column n starts at 4 + 38n, e.g. the fifth at
// 156.
constexpr int Margin = 4, KeyW = 36, KeyH = 30, DisplayH = 26;

}  // namespace

// Every control is created with the form as its owner. FKeys maps keys to buttons for KeyButton,
// and each click lambda captures its key by value.
TZYMCalcForm::TZYMCalcForm(TComponent* AOwner) : TForm(AOwner) {
  SetBorderStyle(bsDialog);
  SetBounds(0, 0, FormWidth, FormHeight);
  FDisplay = new TPanel(this);
  FDisplay->SetParent(this);
  FDisplay->SetBounds(Margin, Margin, FormWidth - 2 * Margin, DisplayH);
  FDisplay->SetAlignment(taRightJustify);
  int Top = Margin + DisplayH + Margin;
  for (const auto& Row : KeyGrid) {
    int Left = Margin;
    for (const TKeyCap& K : Row) {
      auto* B = new TSpeedButton(this);
      B->SetParent(this);
      B->SetBounds(Left, Top, KeyW, KeyH);
      B->SetCaption(K.Caption);
      B->SetOnClick([this, Key = K.Key](TObject*) { Press(Key); });
      FKeys.emplace_back(K.Key, B);
      Left += KeyW + 2;
    }
    Top += KeyH + 2;
  }
  // The point sits beside the OK and Cancel buttons on the last row.
  auto* PointBtn = new TSpeedButton(this);
  PointBtn->SetParent(this);
  PointBtn->SetBounds(Margin, Top, KeyW, KeyH);
  // The caption takes the locale's separator once, at construction.
  PointBtn->SetCaption(std::string(1, FormatSettings.DecimalSeparator));
  PointBtn->SetOnClick([this](TObject*) { Press(TZYMCalcKey::Point); });
  FKeys.emplace_back(TZYMCalcKey::Point, PointBtn);
  FOk = new TSpeedButton(this);
  FOk->SetParent(this);
  // OK spans columns two and three (42 to 115); Cancel starts at 118 and spans the last two.
  FOk->SetBounds(Margin + KeyW + 2, Top, 2 * KeyW + 2, KeyH);
  FOk->SetCaption("OK");
  FOk->SetOnClick([this](TObject*) { Accept(); });
  FCancel = new TSpeedButton(this);
  FCancel->SetParent(this);
  FCancel->SetBounds(Margin + 3 * (KeyW + 2), Top, 2 * KeyW + 2, KeyH);
  FCancel->SetCaption("Cancel");
  FCancel->SetOnClick([this](TObject*) { Cancel(); });
  // Shows the calculator's starting display: 0 at the default two places is "0.00".
  Refresh();
}

// Decimals are set before Start for the same reason as in the constructor. Resetting FResult keeps
// a reused window from reporting an earlier answer.
void TZYMCalcForm::Start(Extended Value, Byte Decimals) {
  FCalc.SetDecimals(Decimals);
  FCalc.Start(Value);
  FResult = TResult::None;
  Refresh();
}

TSpeedButton* TZYMCalcForm::KeyButton(TZYMCalcKey Key) const {
  for (const auto& [K, B] : FKeys)
    if (K == Key) return B;
  return nullptr;
}

std::string TZYMCalcForm::GetDisplayText() const { return FDisplay->GetCaption(); }

void TZYMCalcForm::Refresh() { FDisplay->SetCaption(FCalc.GetDisplay()); }

// The display is refreshed even when the key was refused.
void TZYMCalcForm::Press(TZYMCalcKey Key) {
  if (!FCalc.Press(Key)) MessageBeep(MB_OK);
  Refresh();
}

bool TZYMCalcForm::Accept() {
  // "5+3" then OK accepts 8. If that "=" divides by zero, the window stays open showing "Error".
  if (FCalc.GetPending()) FCalc.Press(TZYMCalcKey::Equals);
  Refresh();
  if (FCalc.GetError()) {
    MessageBeep(MB_OK);
    return false;
  }
  Close(TResult::Accepted);
  return true;
}

void TZYMCalcForm::Cancel() { Close(TResult::Cancelled); }

// The window is only hidden, not freed; ShowCalc reads GetResult afterwards.
void TZYMCalcForm::Close(TResult Result) {
  FResult = Result;
  Hide();
}

void TZYMCalcForm::KeyDown(Word& Key, TShiftState Shift) {
  TForm::KeyDown(Key, Shift);
  // A key the base class already took (set to 0) is not handled again.
  if (Key == 0) return;
  if (Shift.Contains(ssCtrl)) {
    switch (Key) {
      case 'L': Press(TZYMCalcKey::MemClear); break;
      case 'R': Press(TZYMCalcKey::MemRecall); break;
      case 'M': Press(TZYMCalcKey::MemStore); break;
      case 'P': Press(TZYMCalcKey::MemAdd); break;
      case 'Q': Press(TZYMCalcKey::MemSubtract); break;
      default: return;
    }
    // Zeroing Key marks a mapped key as taken; an unmapped key returns unchanged so its character
    // can reach KeyPress.
    Key = 0;
    return;
  }
  switch (Key) {
    case VK_RETURN: Accept(); break;
    case VK_ESCAPE: Cancel(); break;
    case VK_DELETE: Press(TZYMCalcKey::ClearEntry); break;
    case VK_BACK: Press(TZYMCalcKey::Backspace); break;
    case VK_F9: Press(TZYMCalcKey::Sign); break;
    default: return;
  }
  Key = 0;
}

void TZYMCalcForm::KeyPress(char& Key) {
  TForm::KeyPress(Key);
  // Control characters (Enter, Escape, Backspace, Ctrl+letters) were keys, taken by KeyDown.
  if (static_cast<unsigned char>(Key) < ' ') return;
  if (!FCalc.PressChar(Key)) MessageBeep(MB_OK);
  Refresh();
}

void TZYMCalcForm::WMGetDlgCode(TMessage& Message) {
  // Enter and Escape are the calculator's own keys, not the dialog's.
  Message.Result = DLGC_WANTALLKEYS | DLGC_WANTCHARS | DLGC_WANTARROWS;
}

// ================================================================ pop-up calls

namespace {

bool ShowCalc(const std::string& Title, Extended& Value, Byte Decimals, bool Centered, int X, int Y) {
  auto Form = std::make_unique<TZYMCalcForm>(nullptr);
  Form->SetCaption(Title);
  Form->Start(Value, Decimals);
  if (Centered) {
    // On a 1024-pixel-wide screen X is (1024 - 202) / 2 = 411; a screen narrower than the window
    // gives 0.
    X = std::max(0, (Screen()->GetWidth() - TZYMCalcForm::FormWidth) / 2);
    Y = std::max(0, (Screen()->GetHeight() - TZYMCalcForm::FormHeight) / 2);
  }
  Form->SetBounds(X, Y, TZYMCalcForm::FormWidth, TZYMCalcForm::FormHeight);
  // The request carries the calculator's clamped decimals, e.g. 18 when 25 were asked for, not the
  // Decimals argument.
  TCalculatorRequest Request{Title, Value, Form->Calculator().GetDecimals(), Centered, X, Y, Form.get()};
  bool HostAccepted = false;
  {
    // However the host ends, the window is gone from the screen before it is freed.
    struct THide {
      TZYMCalcForm* F;
      // Runs when the block ends, even if ShowCalculatorPopup throws.
      ~THide() { F->Hide(); }
    } Hide{Form.get()};
    HostAccepted = Host().ShowCalculatorPopup(Request);
  }
  // The user's own answer in the window wins over what the host says.
  switch (Form->GetResult()) {
    case TZYMCalcForm::TResult::Accepted: Value = Form->Calculator().GetValue(); return true;
    case TZYMCalcForm::TResult::Cancelled: return false;
    case TZYMCalcForm::TResult::None: break;
  }
  // With no answer from the user, the host's value is taken only when it accepted and the value is
  // finite.
  if (!HostAccepted || !std::isfinite(Request.Value)) return false;
  Value = Request.Value;
  return true;
}

}  // namespace

bool DisplayCalc(const std::string& Title, Extended& Value, Byte Decimals) {
  // The 0, 0 position is replaced by the centred one in ShowCalc.
  return ShowCalc(Title, Value, Decimals, true, 0, 0);
}

bool DisplayCalcPos(const std::string& Title, Extended& Value, int X, int Y, Byte Decimals) {
  return ShowCalc(Title, Value, Decimals, false, X, Y);
}

// ================================================================ glyphs

namespace {

/// A square glyph on a white ground that the button leaves out (its
/// bottom-left pixel names the transparent colour).
void StartGlyph(TBitmap* Glyph) {
  Glyph->SetSize(CalcGlyphSize, CalcGlyphSize);
  TCanvas* C = Glyph->GetCanvas();
  C->GetBrush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, CalcGlyphSize, CalcGlyphSize));
}

void FinishGlyph(TBitmap* Glyph) {
  // Set after drawing so that the bottom-left pixel, and with it the transparent colour, is white.
  Glyph->GetCanvas()->SetPixel(0, CalcGlyphSize - 1, clWhite);
  Glyph->SetTransparent(true);
  Glyph->Changed();
}

// Fills the whole rectangle between both corners, inclusive, so it also draws thick bars. It draws
// nothing when X1 < X0 or Y1 < Y0.
void Line(TCanvas* C, int X0, int Y0, int X1, int Y1, TColor Color) {
  for (int Y = Y0; Y <= Y1; ++Y)
    for (int X = X0; X <= X1; ++X) C->SetPixel(X, Y, Color);
}

}  // namespace

void LoadCalc1Btn(TBitmap* Glyph) {
  StartGlyph(Glyph);
  TCanvas* C = Glyph->GetCanvas();
  // With a 13-pixel glyph, Last is 11: the case spans columns 1 to 11 and rows 0 to 12.
  const int Last = CalcGlyphSize - 2;
  // The case, its display, and three rows of three keys.
  Line(C, 1, 0, Last, 0, clBlack);
  Line(C, 1, Last + 1, Last, Last + 1, clBlack);
  Line(C, 1, 0, 1, Last + 1, clBlack);
  Line(C, Last, 0, Last, Last + 1, clBlack);
  // A navy display two rows tall (rows 2 and 3), from column 3 to 9.
  Line(C, 3, 2, Last - 2, 3, clNavy);
  for (int Row = 0; Row < 3; ++Row)
    for (int Col = 0; Col < 3; ++Col) Line(C, 3 + 3 * Col, 5 + 2 * Row, 4 + 3 * Col, 5 + 2 * Row, clBlack);
  FinishGlyph(Glyph);
}

void LoadCalc2Btn(TBitmap* Glyph) {
  StartGlyph(Glyph);
  TCanvas* C = Glyph->GetCanvas();
  // A plus over a minus beside an equals sign.
  Line(C, 1, 3, 5, 3, clBlack);
  Line(C, 3, 1, 3, 5, clBlack);
  Line(C, 1, 9, 5, 9, clBlack);
  Line(C, 7, 5, 11, 5, clBlack);
  Line(C, 7, 8, 11, 8, clBlack);
  FinishGlyph(Glyph);
}

}  // namespace zymqix
