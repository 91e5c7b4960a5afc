// The seams through which the headless framework meets the world: beeps,
// message boxes, the clock, the clipboard, the screen, URLs and popups.
// Tests install their own behaviour by assigning the hooks, and go back to the
// defaults one seam at a time (ResetBeeps, ResetClock, ...) or all at once
// (Reset, or THostScope).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "vcl/core/System.h"

namespace vcl {

// Message box flags and answers (Windows values).
constexpr unsigned MB_OK = 0x0, MB_OKCANCEL = 0x1, MB_YESNO = 0x4, MB_ICONERROR = 0x10,
                   MB_ICONWARNING = 0x30, MB_ICONINFORMATION = 0x40;
constexpr int IDOK = 1, IDCANCEL = 2, IDYES = 6, IDNO = 7;

/// A calendar pop-up while it is shown, as the host (the user's side) sees it:
/// its title and place, the month grid with the cursor on a day, and the keys
/// and clicks that move the cursor or close the pop-up.
class TCalendarPopupView {
public:
  virtual ~TCalendarPopupView() = default;
  virtual std::string Title() const = 0;
  /// False when the pop-up opens centred; X and Y then mean nothing.
  virtual bool Positioned() const = 0;
  /// The top-left corner in screen pixels.
  virtual int X() const = 0;
  virtual int Y() const = 0;
  /// The day under the cursor.
  virtual TDateTime Date() const = 0;
  /// The day shown in row 0 .. 5, column 0 .. 6 of the month grid (column 0
  /// is the first day of the week).
  virtual TDateTime CellDate(int Row, int Col) const = 0;
  /// A key pressed, with Ctrl held or not (virtual-key codes): IDOK for Enter,
  /// IDCANCEL for Escape, 0 for a key that leaves the pop-up open.
  virtual int KeyDown(Word Key, bool Ctrl = false) = 0;
  /// A click on a day of the grid chooses it: IDOK.
  virtual int ClickCell(int Row, int Col) = 0;
  /// The cursor to the day of Day, as a user typing a date into the pop-up
  /// (a pop-up already closed stays as it was).
  virtual void SetDate(TDateTime Day) = 0;
};

struct THostMessage {
  std::string Text;
  std::string Caption;
  unsigned Flags = 0;
};

class TObject;

/// What a calculator pop-up is asked to show, and where its answer goes.
struct TCalculatorRequest {
  std::string Title;
  /// In: the value the calculator starts from. Out: the result, when accepted.
  Extended Value = 0;
  /// Decimal places the calculator works with.
  Byte Decimals = 0;
  /// True: centred on the screen, X and Y unused. False: top-left corner at X, Y.
  bool Centered = true;
  int X = 0;
  int Y = 0;
  /// The calculator window the caller made for the host to show, when it made
  /// one; a host with no window of its own to show answers through Value.
  TObject* Window = nullptr;
};

class THost {
public:
  THost();
  /// Every seam back to its default (each Reset* below).
  void Reset();
  /// No beeps counted.
  void ResetBeeps();
  /// No messages recorded, no OnMessageBox, no queued answer, echoed to stderr.
  void ResetMessages();
  /// The system clock again.
  void ResetClock() { UnfixNow(); }
  /// An empty clipboard.
  void ResetClipboard() { ClearClipboard(); }
  /// 1024 by 768 pixels.
  void ResetScreen();
  /// No OnOpenURL, no URLs recorded.
  void ResetURLs();
  /// Both pop-ups answer Cancel; no queued answer.
  void ResetPopups();

  // Beeps: counted, never audible.
  void MessageBeep(unsigned Type);
  int BeepCount() const { return FBeepCount; }
  unsigned LastBeepType() const { return FLastBeep; }

  // Message boxes: recorded; the answer comes from the queued one, else from
  // OnMessageBox when set, else IDOK.
  int MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags);
  /// The next message box answers Answer (it is still recorded); later ones
  /// are answered as before.
  void AnswerNextMessageBox(int Answer) { FNextMessageBoxAnswer = Answer; }
  const std::vector<THostMessage>& Messages() const { return FMessages; }
  void ClearMessages() { FMessages.clear(); }
  std::function<int(const THostMessage&)> OnMessageBox;
  bool EchoMessagesToStderr = true;

  // Clock: the fixed value when set, else the system's local time.
  TDateTime Now() const;
  void FixNow(TDateTime Value) { FFixedNow = Value; }
  void UnfixNow() { FFixedNow.reset(); }

  // Clipboard (text only).
  std::string GetClipboardText() const { return FClipboard; }
  void SetClipboardText(const std::string& Text) { FClipboard = Text; FClipboardHasText = true; }
  bool ClipboardHasText() const { return FClipboardHasText; }
  void ClearClipboard() { FClipboard.clear(); FClipboardHasText = false; }

  // Screen size in pixels.
  int ScreenWidth = 1024;
  int ScreenHeight = 768;

  // URL opening: OnOpenURL when set, else xdg-open. Returns True when handed over.
  bool OpenURL(const std::string& Url);
  std::function<bool(const std::string&)> OnOpenURL;
  const std::vector<std::string>& OpenedURLs() const { return FOpenedURLs; }

  // Popups: answer True and a value for OK; the defaults answer Cancel. A
  // control shows one through Show*Popup, which takes the queued answer when
  // there is one and the installed behaviour otherwise.
  using TCalculatorPopup = std::function<bool(TCalculatorRequest& Request)>;
  /// Plays the user on a calendar pop-up: moves its cursor and answers True to
  /// take the day under it (typically `return Popup.KeyDown(VK_RETURN) == IDOK;`).
  using TCalendarPopup = std::function<bool(TCalendarPopupView& Popup)>;
  TCalculatorPopup CalculatorPopup;
  TCalendarPopup CalendarPopup;
  bool ShowCalculatorPopup(TCalculatorRequest& Request);
  bool ShowCalendarPopup(TCalendarPopupView& Popup);
  /// The next calculator pop-up is answered by Answer; later ones by CalculatorPopup again.
  void AnswerNextCalculatorPopup(TCalculatorPopup Answer) { FNextCalculator = std::move(Answer); }
  /// The next calendar pop-up is answered by Answer; later ones by CalendarPopup again.
  void AnswerNextCalendarPopup(TCalendarPopup Answer) { FNextCalendar = std::move(Answer); }

private:
  int FBeepCount = 0;
  unsigned FLastBeep = 0;
  std::vector<THostMessage> FMessages;
  std::optional<TDateTime> FFixedNow;
  std::string FClipboard;
  bool FClipboardHasText = false;
  std::vector<std::string> FOpenedURLs;
  std::optional<int> FNextMessageBoxAnswer;
  TCalculatorPopup FNextCalculator;
  TCalendarPopup FNextCalendar;
};

THost& Host();

/// Resets the host on entry and on exit of a scope (for tests).
class THostScope {
public:
  THostScope() { Host().Reset(); Host().EchoMessagesToStderr = false; }
  ~THostScope() { Host().Reset(); }
  THostScope(const THostScope&) = delete;
  THostScope& operator=(const THostScope&) = delete;
};

void MessageBeep(unsigned Type);

}  // namespace vcl
