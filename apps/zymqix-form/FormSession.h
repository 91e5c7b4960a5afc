// A saved form running for a person: reading the form and opening its
// dataset, the keys a terminal delivers turned into the platform's key
// messages to the focused control, the record commands no control takes, and
// the screen (title, form, statistics, status line) as a grid of cells.
// Nothing here knows the terminal; the ncurses front end feeds keys in and
// copies the grid out, and answers questions through the seams it is given.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "CellScreen.h"
#include "vcl/controls/Forms.h"
#include "vcl/core/Host.h"
#include "vcl/data/DB.h"

namespace zymqix {
class TZYMDBDescStats;
}

namespace zymqix::form {

/// Bad input: a form or database the program cannot run. The text is the one line shown.
class EFormError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// One key as the terminal delivered it: a virtual key with its modifiers, or
/// a printable character, or pasted text.
struct TKeyInput {
  vcl::Word Key = 0;
  vcl::TShiftState Shift;
  /// A printable character (Key 0): typed as the keyboard would produce it.
  char Ch = 0;
  std::string Paste;
};

/// What the session asks of its front end.
struct TSessionSeams {
  /// A question (yes/no, or yes/no/cancel): the answer IDYES, IDNO or IDCANCEL.
  std::function<int(const vcl::THostMessage&)> Ask;
  /// A value typed into a prompt (the calculator and calendar pop-ups); nullopt on Escape.
  std::function<std::optional<std::string>(const std::string& Label, const std::string& Initial)> Prompt;
};

constexpr unsigned MB_YESNOCANCEL = 0x3;

class TFormSession {
public:
  /// Reads FormFile, creates its components, points its SQLite datasets at
  /// DbOverride when given (else at their DatabaseName, relative to the form's
  /// folder), opens them and shows the form. Raises EFormError.
  TFormSession(const std::string& FormFile, const std::string& DbOverride, TSessionSeams Seams);
  ~TFormSession();
  TFormSession(const TFormSession&) = delete;
  TFormSession& operator=(const TFormSession&) = delete;

  /// Delivers a key; answers False once the user has quit.
  bool HandleKey(const TKeyInput& Input);

  /// The screen size the form needs, in cells.
  int NeededCols() const;
  int NeededRows() const;
  /// The whole screen: title, form, statistics lines, status line.
  void Render(TCellGrid& Grid) const;

  const std::string& Status() const { return FStatus; }
  /// Beeps since the last call (the front end makes them audible).
  int TakeBeeps();

  vcl::TCustomForm* Form() const { return FForm.get(); }
  vcl::TDataSet* DataSet() const { return FDataSet; }

private:
  void Open(const std::string& FormFile, const std::string& DbOverride);
  void InstallHostSeams();
  void Guarded(const std::function<void()>& Action);
  bool RecordCommand(const TKeyInput& Input, bool& Quit);
  bool ConfirmQuit();
  void RefreshStats();
  std::string TitleText() const;

  TSessionSeams FSeams;
  std::unique_ptr<vcl::TCustomForm> FForm;
  vcl::TDataSet* FDataSet = nullptr;
  std::vector<TZYMDBDescStats*> FStats;
  std::vector<std::string> FStatsLines;
  std::string FStatus;
  int FBeepsSeen = 0;
  int FBeepsPending = 0;
};

}  // namespace zymqix::form
