/*
 * Drives controls as keyboard and mouse input would, by sending the matching window messages. A
 * keystroke holds its modifiers and key in the shared key state through scope objects. It delivers
 * WM_KEYDOWN unless the parent form takes it as a dialog key, adds the WM_CHAR from KeyToChar and
 * offers an Alt accelerator as CM_DIALOGCHAR. The release goes to whichever control holds the
 * focus by then. Typing maps each character back to a key with CharToKey, and sends a bare WM_CHAR
 * when no key types it. Mouse helpers aim at a client point, the centre by default;
 * SimulateTimePasses steps the host clock through each due speed-button repeat.
 */
#include "vcl/controls/Simulate.h"

#include <cctype>
#include <cstring>
#include <utility>

#include "vcl/controls/Buttons.h"
#include "vcl/controls/Forms.h"
#include "vcl/core/Host.h"

namespace vcl {

namespace {

/// Holds the modifier keys of Shift down in the shared keyboard state for one call.
class TModifierScope {
public:
  // Only modifiers not already down are taken and later released, so nested calls leave an outer
  // call's keys held.
  explicit TModifierScope(TShiftState Shift) {
    Hold(VK_SHIFT, Shift.Contains(ssShift));
    Hold(VK_CONTROL, Shift.Contains(ssCtrl));
    Hold(VK_MENU, Shift.Contains(ssAlt));
  }
  ~TModifierScope() {
    for (int I = FCount - 1; I >= 0; --I) SetKeyDown(FKeys[I], false);
  }
  TModifierScope(const TModifierScope&) = delete;
  TModifierScope& operator=(const TModifierScope&) = delete;

private:
  void Hold(int Key, bool Down) {
    if (!Down || GetKeyState(Key) < 0) return;  // already held by an outer call
    SetKeyDown(Key, true);
    FKeys[FCount++] = Key;
  }
  // Three slots are enough for Shift, Ctrl and Alt.
  int FKeys[3] = {};
  int FCount = 0;
};

/// Holds one key down for the length of a keystroke, also when a handler raises.
class TKeyScope {
public:
  explicit TKeyScope(Word Key) : FKey(Key) { SetKeyDown(Key, true); }
  ~TKeyScope() { SetKeyDown(FKey, false); }
  TKeyScope(const TKeyScope&) = delete;
  TKeyScope& operator=(const TKeyScope&) = delete;

private:
  Word FKey;
};

// Every ancestor must be enabled; a null control gets false because the loop never runs.
bool AcceptsInput(const TControl* Ctl) {
  for (const TControl* C = Ctl; C; C = C->GetParent())
    if (!C->GetEnabled()) return false;
  return Ctl != nullptr;
}

/// The keyboard's lParam for a key message: repeat count 1, Alt in bit 29.
LPARAM KeyData(TShiftState Shift, bool Up) {
  uint32_t D = 1;
  if (Shift.Contains(ssAlt)) D |= 1u << 29;
  // A release also sets bits 30 and 31, the previous-state and transition flags of the window
  // system's key-up messages.
  if (Up) D |= 3u << 30;
  return static_cast<LPARAM>(D);
}

/// Delivers WM_KEYDOWN unless the form took the key as a dialog key. Answers
/// whether the control received it (and so whether the key is translated).
bool DeliverKeyDown(TWinControl* Ctl, Word Key, TShiftState Shift) {
  if (!AcceptsInput(Ctl)) return false;
  LRESULT Mask = 0;
  switch (Key) {
    case VK_TAB: Mask = DLGC_WANTTAB; break;
    case VK_LEFT: case VK_UP: case VK_RIGHT: case VK_DOWN: Mask = DLGC_WANTARROWS; break;
    case VK_RETURN: case VK_EXECUTE: case VK_ESCAPE: case VK_CANCEL: Mask = DLGC_WANTALLKEYS; break;
    default: break;
  }
  // A special key goes to the form only when the control wants it neither through
  // CM_WANTSPECIALKEY nor through its WM_GETDLGCODE bits. For example, Tab on a control without
  // DLGC_WANTTAB reaches the form's CM_DIALOGKEY, which moves the focus and answers non-zero, so
  // the control never sees WM_KEYDOWN and gets no character.
  if (Mask != 0 && Ctl->Perform(CM_WANTSPECIALKEY, Key, 0) == 0 && (Ctl->Perform(WM_GETDLGCODE, 0, 0) & Mask) == 0) {
    TCustomForm* F = GetParentForm(Ctl);
    if (F && F->Perform(CM_DIALOGKEY, Key, KeyData(Shift, false)) != 0) return false;
  }
  Ctl->Perform(Shift.Contains(ssAlt) ? WM_SYSKEYDOWN : WM_KEYDOWN, Key, KeyData(Shift, false));
  return true;
}

/// Where the next keystroke goes: the focused control of Ctl's form when
/// Ctl had the focus at the start (FollowFocus), else Ctl itself.
TWinControl* KeyTarget(TWinControl* Ctl, bool FollowFocus) {
  if (!FollowFocus) return Ctl;
  TCustomForm* F = GetParentForm(Ctl);
  // The focus is followed only while the form is the active one.
  if (F && F->GetActive() && F->GetFocusedControl()) return F->GetFocusedControl();
  return Ctl;
}

bool HasFocus(TWinControl* Ctl) { return Ctl->Focused(); }

void KeyStroke(TWinControl* Ctl, Word Key, TShiftState Shift) {
  TModifierScope Mods(Shift);
  // Sampled before the key is delivered, because the key handlers may move the focus.
  bool FollowFocus = HasFocus(Ctl);
  {
    TKeyScope Down(Key);
    // A key handler may free the control (or its form): a window that is
    // gone takes no character and no release.
    TFreeWatch Watch(Ctl);
    bool Delivered = DeliverKeyDown(Ctl, Key, Shift);
    // Returning here still runs both scope destructors, so the key and the modifiers are released.
    if (Watch.Freed()) return;
    if (Delivered) {
      // Checked again because a key-down handler may have disabled the control.
      if (char Ch = KeyToChar(Key, Shift); Ch != '\0' && AcceptsInput(Ctl))
        Ctl->Perform(WM_CHAR, static_cast<unsigned char>(Ch), KeyData(Shift, false));
      if (Shift.Contains(ssAlt) && !Shift.Contains(ssCtrl)) {
        // Alt and a character: the form offers it to its controls as an accelerator.
        char Ch = KeyToChar(Key, Shift - TShiftState{ssAlt});
        if (TCustomForm* F = GetParentForm(Ctl); F && Ch > ' ')
          F->Perform(CM_DIALOGCHAR, static_cast<unsigned char>(Ch), KeyData(Shift, false));
      }
    }
  }
  // Sent after the key scope ends, so the release sees the key up but the modifiers still held;
  // after Tab it reaches the newly focused control.
  TWinControl* UpTarget = KeyTarget(Ctl, FollowFocus);
  if (AcceptsInput(UpTarget))
    UpTarget->Perform(Shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, Key, KeyData(Shift, true));
}

struct TOemKey {
  Word Key;
  char Plain;
  char Shifted;
};
const TOemKey OemKeys[] = {
    {VK_OEM_1, ';', ':'},  {VK_OEM_PLUS, '=', '+'},  {VK_OEM_COMMA, ',', '<'}, {VK_OEM_MINUS, '-', '_'},
    {VK_OEM_PERIOD, '.', '>'}, {VK_OEM_2, '/', '?'}, {VK_OEM_3, '`', '~'},     {VK_OEM_4, '[', '{'},
    {VK_OEM_5, '\\', '|'}, {VK_OEM_6, ']', '}'},     {VK_OEM_7, '\'', '"'},
};
// Indexed by digit: Shift+2 types the character at index 2.
const char ShiftedDigits[] = ")!@#$%^&*(";

/// The key (and Shift) that types Ch on a US keyboard; False when no key does.
bool CharToKey(char Ch, Word& Key, TShiftState& Shift) {
  auto U = static_cast<unsigned char>(Ch);
  Shift = {};
  if (U >= 'a' && U <= 'z') { Key = static_cast<Word>(U - 'a' + 'A'); return true; }
  if (U >= 'A' && U <= 'Z') { Key = U; Shift = {ssShift}; return true; }
  if (U >= '0' && U <= '9') { Key = U; return true; }
  // std::strchr matches the terminating NUL when Ch is 0, so 0 is excluded.
  if (const char* P = std::strchr(ShiftedDigits, Ch); P && U != 0) {
    Key = static_cast<Word>('0' + (P - ShiftedDigits));
    Shift = {ssShift};
    return true;
  }
  switch (U) {
    case ' ': Key = VK_SPACE; return true;
    case '\b': Key = VK_BACK; return true;
    case '\t': Key = VK_TAB; return true;
    case '\r': case '\n': Key = VK_RETURN; return true;
    case 27: Key = VK_ESCAPE; return true;
    default: break;
  }
  for (const TOemKey& K : OemKeys) {
    if (K.Plain == Ch) { Key = K.Key; return true; }
    if (K.Shifted == Ch) { Key = K.Key; Shift = {ssShift}; return true; }
  }
  // The remaining control characters become Ctrl+letter, e.g. 3 gives Ctrl+C; 8, 9, 10, 13 and 27
  // were taken above.
  if (U >= 1 && U <= 26) {
    Key = static_cast<Word>('A' + U - 1);
    Shift = {ssCtrl};
    return true;
  }
  return false;
}

TPoint Where(const TControl* Ctl, int X, int Y) {
  TRect R = Ctl->GetClientRect();
  // A negative coordinate means the centre: with a 100-pixel-wide client area, X of -1 gives 50.
  return Point(X < 0 ? R.Right / 2 : X, Y < 0 ? R.Bottom / 2 : Y);
}

WPARAM MouseKeys(TShiftState Shift, WPARAM Buttons) {
  WPARAM K = Buttons;
  // Mouse flags carry Shift and Ctrl only; Alt has no bit here.
  if (Shift.Contains(ssShift)) K |= MK_SHIFT;
  if (Shift.Contains(ssCtrl)) K |= MK_CONTROL;
  return K;
}

Cardinal DownMsg(TMouseButton B) { return B == mbLeft ? WM_LBUTTONDOWN : B == mbRight ? WM_RBUTTONDOWN : WM_MBUTTONDOWN; }
Cardinal UpMsg(TMouseButton B) { return B == mbLeft ? WM_LBUTTONUP : B == mbRight ? WM_RBUTTONUP : WM_MBUTTONUP; }
WPARAM ButtonFlag(TMouseButton B) { return B == mbLeft ? MK_LBUTTON : B == mbRight ? MK_RBUTTON : MK_MBUTTON; }

}  // namespace

char KeyToChar(Word Key, TShiftState Shift) {
  bool Sh = Shift.Contains(ssShift), Ctrl = Shift.Contains(ssCtrl), Alt = Shift.Contains(ssAlt);
  // Checked first, so Alt wins over Ctrl and Shift.
  if (Alt) return '\0';  // Alt combinations produce system characters, not WM_CHAR
  if (Ctrl) {
    if (Key >= 'A' && Key <= 'Z') return static_cast<char>(Key - 'A' + 1);
    if (Key == VK_SPACE) return ' ';
    // Ctrl+Backspace yields 127, and Ctrl+Return '\n' where plain Return yields '\r'.
    if (Key == VK_BACK) return 127;
    if (Key == VK_RETURN) return '\n';
    return '\0';
  }
  if (Key >= 'A' && Key <= 'Z') return static_cast<char>(Sh ? Key : Key - 'A' + 'a');
  if (Key >= '0' && Key <= '9') return Sh ? ShiftedDigits[Key - '0'] : static_cast<char>(Key);
  // Keypad digits ignore Shift.
  if (Key >= VK_NUMPAD0 && Key <= VK_NUMPAD9) return static_cast<char>('0' + Key - VK_NUMPAD0);
  switch (Key) {
    case VK_SPACE: return ' ';
    case VK_BACK: return '\b';
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return '*';
    case VK_ADD: return '+';
    case VK_SUBTRACT: return '-';
    case VK_DECIMAL: return '.';
    case VK_DIVIDE: return '/';
    default: break;
  }
  for (const TOemKey& K : OemKeys)
    if (K.Key == Key) return Sh ? K.Shifted : K.Plain;
  return '\0';
}

// The down half only: no WM_CHAR is sent, and the key is released when the call returns.
void SimulateKeyDown(TWinControl* Ctl, Word Key, TShiftState Shift) {
  TModifierScope Mods(Shift);
  TKeyScope Down(Key);
  DeliverKeyDown(Ctl, Key, Shift);
}

// Only the modifiers are held; the key's own state is left as it is.
void SimulateKeyUp(TWinControl* Ctl, Word Key, TShiftState Shift) {
  TModifierScope Mods(Shift);
  if (AcceptsInput(Ctl)) Ctl->Perform(Shift.Contains(ssAlt) ? WM_SYSKEYUP : WM_KEYUP, Key, KeyData(Shift, true));
}

void SimulateKeyPress(TWinControl* Ctl, char Ch) {
  // lParam 1 is a repeat count of one; no key message comes with the character.
  if (AcceptsInput(Ctl)) Ctl->Perform(WM_CHAR, static_cast<unsigned char>(Ch), 1);
}

void SimulateKey(TWinControl* Ctl, Word Key, TShiftState Shift) { KeyStroke(Ctl, Key, Shift); }

void SimulateType(TWinControl* Ctl, const std::string& Text) {
  // Decided once before typing; each character then finds its target again, so text after a typed
  // Tab goes to the newly focused control.
  bool FollowFocus = Ctl && HasFocus(Ctl);
  for (char Ch : Text) {
    TWinControl* Target = KeyTarget(Ctl, FollowFocus);
    Word Key = 0;
    TShiftState Shift;
    if (CharToKey(Ch, Key, Shift)) KeyStroke(Target, Key, Shift);
    else SimulateKeyPress(Target, Ch);
  }
}

void SimulateSelectItem(TCustomComboBox* Combo, int Index) {
  if (!AcceptsInput(Combo)) return;
  // The list is opened first, so the choice is made from a dropped-down list.
  if (!Combo->GetDroppedDown()) Combo->Perform(CB_SHOWDROPDOWN, 1, 0);
  Combo->SelectByUser(Index);
}

void SimulateMouseEnter(TControl* Ctl) {
  // Enter and leave are sent whether or not the control is enabled.
  if (Ctl) Ctl->Perform(CM_MOUSEENTER, 0, 0);
}

void SimulateMouseLeave(TControl* Ctl) {
  if (Ctl) Ctl->Perform(CM_MOUSELEAVE, 0, 0);
}

void SimulateMouseDown(TControl* Ctl, TMouseButton Button, int X, int Y, TShiftState Shift) {
  if (!AcceptsInput(Ctl)) return;
  TPoint P = Where(Ctl, X, Y);
  // The press carries its button's flag; the release carries none, since that button is no longer
  // down.
  Ctl->Perform(DownMsg(Button), MouseKeys(Shift, ButtonFlag(Button)), MakeLParam(P.X, P.Y));
}

void SimulateMouseUp(TControl* Ctl, TMouseButton Button, int X, int Y, TShiftState Shift) {
  if (!AcceptsInput(Ctl)) return;
  TPoint P = Where(Ctl, X, Y);
  Ctl->Perform(UpMsg(Button), MouseKeys(Shift, 0), MakeLParam(P.X, P.Y));
}

void SimulateMouseMove(TControl* Ctl, int X, int Y, TShiftState Shift) {
  if (!AcceptsInput(Ctl)) return;
  Ctl->Perform(WM_MOUSEMOVE, MouseKeys(Shift, 0), MakeLParam(X, Y));
}

void SimulateClick(TControl* Ctl, int X, int Y, TShiftState Shift) {
  // The modifiers stay held across both halves of the click.
  TModifierScope Mods(Shift);
  SimulateMouseDown(Ctl, mbLeft, X, Y, Shift);
  SimulateMouseUp(Ctl, mbLeft, X, Y, Shift);
}

void SimulateDblClick(TControl* Ctl, int X, int Y) {
  if (!AcceptsInput(Ctl)) return;
  TPoint P = Where(Ctl, X, Y);
  LPARAM Pos = MakeLParam(P.X, P.Y);
  // A handler of either click may free the control: a window that is gone takes no more.
  TFreeWatch Watch(Ctl);
  // Down, up, double-click and up: the order in which the window system reports a double click.
  for (auto [Msg, Keys] : {std::pair<Cardinal, WPARAM>{WM_LBUTTONDOWN, MK_LBUTTON}, {WM_LBUTTONUP, 0},
                           {WM_LBUTTONDBLCLK, MK_LBUTTON}, {WM_LBUTTONUP, 0}}) {
    if (Watch.Freed()) return;
    Ctl->Perform(Msg, Keys, Pos);
  }
}

void SimulateMouseHold(TControl* Ctl, int Intervals, int X, int Y) {
  if (!AcceptsInput(Ctl)) return;
  TPoint P = Where(Ctl, X, Y);
  LPARAM Pos = MakeLParam(P.X, P.Y);
  Ctl->Perform(WM_LBUTTONDOWN, MK_LBUTTON, Pos);
  // Each interval is one repeat-timer tick between press and release.
  for (int I = 0; I < Intervals; ++I) Ctl->Perform(WM_TIMER, RepeatTimerID, 0);
  Ctl->Perform(WM_LBUTTONUP, 0, Pos);
}

void SimulateTimePasses(Cardinal Milliseconds) {
  constexpr double MsPerDay = 86400000.0;
  const Int64 Until = HostClockMs() + Milliseconds;
  // Takes the earliest repeat due by Until, with the clock set to its due time first; e.g. 500 ms
  // from clock 1000 runs a repeat due at 1200 at 1200. The loop ends when no repeat is due by
  // Until.
  while (TSpeedButton* B = TSpeedButton::NextDueRepeat(Until)) {
    // The milliseconds are divided by those of a day before FixNow receives them.
    Host().FixNow(static_cast<double>(B->RepeatDueMs()) / MsPerDay);
    B->Perform(WM_TIMER, RepeatTimerID, 0);
  }
  // Finally the clock rests at Until, 1500 in the example, whether or not any repeats ran.
  Host().FixNow(static_cast<double>(Until) / MsPerDay);
}

}  // namespace vcl
