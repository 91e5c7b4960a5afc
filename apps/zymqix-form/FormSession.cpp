/*
 * Runs a saved form for one person at a terminal. The constructor routes the shared Host()'s
 * message boxes and calculator and calendar pop-ups to the front end's seams, and Open reads the
 * form text, points SQLite datasets at a file, opens every dataset and shows the form. HandleKey
 * offers each key to RecordCommand first and otherwise simulates it on the focused control, both
 * under Guarded so exceptions become shown messages. FStatus is cleared at each key and gathers
 * that key's messages. RefreshStats rebuilds the statistics lines outside edits, and Render fills
 * exactly the rows NeededRows counts.
 */
#include "FormSession.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "db_rt/Package.h"
#include "db_rt/ZYMQIXDbDescStats.h"
#include "vcl/controls/Simulate.h"
#include "vcl/core/Streaming.h"
#include "vcl/core/SysUtils.h"
#include "vcl/data/SQLiteDataSet.h"

namespace zymqix::form {

using namespace vcl;

namespace {

bool Editing(const TDataSet* D) {
  return D && (D->GetState() == TDataSetState::dsEdit || D->GetState() == TDataSetState::dsInsert);
}

std::string ReadFile(const std::string& Path) {
  std::ifstream In(Path, std::ios::binary);
  if (!In) throw EFormError("cannot read form file " + Path);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

// %.6Lg keeps six significant digits and expects a long double: 0.075 prints as 0.075, 1234567 as
// 1.23457e+06.
std::string Number(Extended V) {
  char Buf[64];
  std::snprintf(Buf, sizeof Buf, "%.6Lg", V);
  return Buf;
}

}  // namespace

// A throwing constructor gets no destructor call, so a failed Open is undone here in the
// destructor's order (form released, then the shared host reset, dropping the callbacks that
// capture this) before the error propagates.
TFormSession::TFormSession(const std::string& FormFile, const std::string& DbOverride, TSessionSeams Seams)
    : FSeams(std::move(Seams)) {
  RegisterDbRtClasses();
  InstallHostSeams();
  try {
    Open(FormFile, DbOverride);
  } catch (...) {
    FForm.reset();
    Host().Reset();
    throw;
  }
}

TFormSession::~TFormSession() {
  FForm.reset();
  Host().Reset();
}

// Reset first clears whatever an earlier session installed; the callbacks below capture this,
// which is why both the constructor's failure path and the destructor reset the host again.
void TFormSession::InstallHostSeams() {
  Host().Reset();
  // The terminal is the screen: a message echoed to stderr would scribble over it.
  Host().EchoMessagesToStderr = false;
  Host().OnMessageBox = [this](const THostMessage& M) {
    // The low four bits select the button set: questions go to Ask when it is given; plain
    // notices, and questions with no Ask, are appended to FStatus and answered IDOK, so messages A
    // then B show as A | B.
    if ((M.Flags & 0xF) != MB_OK && FSeams.Ask) return FSeams.Ask(M);
    FStatus += (FStatus.empty() ? "" : " | ") + M.Text;
    return IDOK;
  };
  Host().CalculatorPopup = [this](TCalculatorRequest& Request) {
    // Without a Prompt, or on Escape, the pop-up is declined and Request.Value stays as it was;
    // text that does not parse is declined too, with the reason put in the status line.
    if (!FSeams.Prompt) return false;
    const auto Text = FSeams.Prompt(Request.Title.empty() ? "Calculator" : Request.Title, FloatToStr(Request.Value));
    if (!Text) return false;
    Extended R = 0;
    if (!TryStrToFloat(*Text, R)) {
      FStatus = "Not a number: " + *Text;
      return false;
    }
    Request.Value = R;
    return true;
  };
  Host().CalendarPopup = [this](TCalendarPopupView& Popup) {
    if (!FSeams.Prompt) return false;
    const auto Text = FSeams.Prompt(Popup.Title().empty() ? "Date" : Popup.Title(), DateToStr(Popup.Date()));
    if (!Text) return false;
    TDateTime R = 0;
    if (!TryStrToDate(*Text, R)) {
      FStatus = "Not a date: " + *Text;
      return false;
    }
    Popup.SetDate(R);
    return true;
  };
  // Baseline for HandleKey's beep count, taken after Reset so beeps from before the session are
  // not reported.
  FBeepsSeen = Host().BeepCount();
}

void TFormSession::Open(const std::string& FormFile, const std::string& DbOverride) {
  const std::string Text = ReadFile(FormFile);
  TComponent* Root = nullptr;
  try {
    // Parse errors are rethrown with the form file's name in front, as the one line the front end
    // shows.
    Root = ReadComponentText(Text, nullptr);
  } catch (const std::exception& E) {
    throw EFormError(FormFile + ": " + E.what());
  }
  // A root that is not a form makes dynamic_cast give null; FForm then holds nothing, so Root is
  // deleted here by hand.
  FForm.reset(dynamic_cast<TCustomForm*>(Root));
  if (!FForm) {
    delete Root;
    throw EFormError(FormFile + ": the outermost object is not a form");
  }
  const std::filesystem::path FormDir = std::filesystem::path(FormFile).parent_path();
  for (TComponent* C : FForm->Components()) {
    auto* D = dynamic_cast<TDataSet*>(C);
    if (!D) continue;
    // The first dataset in component order becomes the one the record commands, the title and the
    // statistics use.
    if (!FDataSet) FDataSet = D;
    if (auto* S = dynamic_cast<TSQLiteDataSet*>(D)) {
      S->Close();
      std::string File = DbOverride;
      // A relative name is taken from the form's folder: form forms/a.form with DatabaseName
      // data/x.db opens forms/data/x.db. An override applies to every SQLite dataset alike.
      if (File.empty()) {
        if (S->GetDatabaseName().empty())
          throw EFormError(FormFile + ": dataset " + S->GetName() + " names no database file (give one with --db)");
        std::filesystem::path P(S->GetDatabaseName());
        File = (P.is_relative() ? FormDir / P : P).string();
      }
      if (!std::filesystem::is_regular_file(File)) throw EFormError("database file not found: " + File);
      S->SetDatabaseName(File);
      try {
        S->Open();
      } catch (const std::exception& E) {
        const std::string What = S->IsQuery() ? "the query" : "table " + S->GetTableName();
        throw EFormError("cannot open " + What + " in " + File + ": " + E.what());
      }
      continue;
    }
    try {
      D->Open();
    } catch (const std::exception& E) {
      throw EFormError("cannot open dataset " + D->GetName() + ": " + E.what());
    }
  }
  if (!FDataSet) throw EFormError(FormFile + ": the form has no dataset");
  for (TComponent* C : FForm->Components())
    if (auto* S = dynamic_cast<TZYMDBDescStats*>(C)) FStats.push_back(S);
  FForm->Show();
  if (!FForm->GetActiveControl()) FForm->SelectFirst();
  Application()->ProcessMessages();
  RefreshStats();
  FStatus.clear();
}

void TFormSession::Guarded(const std::function<void()>& Action) {
  try {
    Action();
  } catch (const std::exception& E) {
    // As the framework's message loop does: the user sees the message, the form carries on.
    Application()->HandleException(E);
  }
}

bool TFormSession::HandleKey(const TKeyInput& In) {
  FStatus.clear();
  const bool WasEditing = Editing(FDataSet);
  bool Quit = false;
  if (!RecordCommand(In, Quit)) {
    TWinControl* Target = FForm->GetActiveControl() ? FForm->GetActiveControl() : FForm.get();
    Guarded([&] {
      // Pasted text goes through the clipboard and Ctrl+V so the control's own paste handling
      // applies; a paste wins over a character, and a character over a key.
      if (!In.Paste.empty()) {
        Host().SetClipboardText(In.Paste);
        SimulateKey(Target, 'V', {ssCtrl});
      } else if (In.Ch != 0) {
        SimulateType(Target, std::string(1, In.Ch));
      } else if (In.Key != 0) {
        SimulateKey(Target, In.Key, In.Shift);
      }
    });
    // A control that posted or cancelled the record changed what the statistics see.
    if (WasEditing && !Editing(FDataSet)) RefreshStats();
  }
  Application()->ProcessMessages();
  const int Beeps = Host().BeepCount();
  // Beeps are counted by difference: seen 3, now 5 adds 2 to the pending count, while the status
  // line gets a single (beep) however many there were.
  if (Beeps != FBeepsSeen) {
    FBeepsPending += Beeps - FBeepsSeen;
    FBeepsSeen = Beeps;
    FStatus += (FStatus.empty() ? "" : " ") + std::string("(beep)");
  }
  return !Quit;
}

int TFormSession::TakeBeeps() {
  const int N = FBeepsPending;
  FBeepsPending = 0;
  return N;
}

bool TFormSession::RecordCommand(const TKeyInput& In, bool& Quit) {
  if (In.Key == 0) return false;
  // Alt and Ctrl each require the other to be absent, so Ctrl+Alt combinations fall through to the
  // focused control.
  const bool Alt = In.Shift.Contains(ssAlt) && !In.Shift.Contains(ssCtrl);
  const bool Ctrl = In.Shift.Contains(ssCtrl) && !In.Shift.Contains(ssAlt);
  TDataSet* D = FDataSet;
  std::function<void()> Action;
  if (Alt && In.Key == VK_PRIOR) Action = [D] { D->Prior(); };
  else if (Alt && In.Key == VK_NEXT) Action = [D] { D->Next(); };
  else if (Alt && In.Key == VK_HOME) Action = [D] { D->First(); };
  else if (Alt && In.Key == VK_END) Action = [D] { D->Last(); };
  else if (Ctrl && In.Key == 'S') Action = [this, D] {
    if (!Editing(D)) {
      FStatus = "Nothing to post";
      return;
    }
    D->Post();
    FStatus = "Posted";
  };
  else if (Ctrl && In.Key == 'R') Action = [this, D] {
    if (!Editing(D)) {
      FStatus = "Nothing to cancel";
      return;
    }
    D->Cancel();
    FStatus = "Changes cancelled";
  };
  else if (Ctrl && In.Key == 'O') Action = [this, D] {
    D->Insert();
    FStatus = "New record";
  };
  else if (Ctrl && In.Key == 'D') Action = [this, D] {
    if (D->IsEmpty()) {
      FStatus = "No record to delete";
      return;
    }
    // With no Ask seam the record is deleted without a question; any answer other than IDYES keeps
    // it.
    if (FSeams.Ask && FSeams.Ask({"Delete this record?", "Delete", MB_YESNO | MB_ICONWARNING}) != IDYES) {
      FStatus = "Not deleted";
      return;
    }
    D->Delete();
    FStatus = "Deleted";
  };
  else if (Ctrl && In.Key == 'Q') Action = [this, &Quit] { Quit = ConfirmQuit(); };
  if (!Action) return false;
  Guarded(Action);
  RefreshStats();
  return true;
}

bool TFormSession::ConfirmQuit() {
  if (!Editing(FDataSet)) return true;
  // With no Ask seam the answer is IDCANCEL, so unsaved edits keep the form open.
  const int Answer = FSeams.Ask ? FSeams.Ask({"Post the changes before quitting?", "Quit",
                                              MB_YESNOCANCEL | MB_ICONWARNING})
                                : IDCANCEL;
  if (Answer == IDYES) {
    FDataSet->Post();  // a refused post raises: the form stays, with the message shown
    return true;
  }
  if (Answer == IDNO) {
    FDataSet->Cancel();
    return true;
  }
  FStatus = "Quit cancelled";
  return false;
}

void TFormSession::RefreshStats() {
  // While a record is being edited the lines keep describing the stored records.
  if (FStats.empty() || Editing(FDataSet)) return;
  FStatsLines.clear();
  // The statistics walk the records and leave the cursor after the last one;
  // the person at the form stays on the record they were looking at.
  const bool Walk = FDataSet->GetActive() && !FDataSet->IsEmpty();
  TBookmark Mark = Walk ? FDataSet->GetBookmark() : nullptr;
  // Controls are disabled so the form does not follow the cursor while the statistics move it.
  if (Walk) FDataSet->DisableControls();
  struct TRestore {
    TDataSet* D;
    TBookmark M;
    // Runs whenever the function is left, including by an exception outside the per-statistic
    // catch. A failed GotoBookmark is swallowed so the bookmark is still freed and the controls
    // are enabled again.
    ~TRestore() {
      if (!M) return;
      try {
        D->GotoBookmark(M);
      } catch (...) {
      }
      D->FreeBookmark(M);
      D->EnableControls();
    }
  } Restore{FDataSet, Mark};
  for (TZYMDBDescStats* S : FStats) {
    std::string Line = S->GetName() + " (" + S->GetDataField() + "): ";
    try {
      S->RefreshStats();
      if (S->GetNoOfValues() == 0) {
        Line += "no values";
      } else {
        Line += "n " + std::to_string(S->GetNoOfValues()) + "  mean " + Number(S->GetMean()) + "  sd " +
                Number(S->GetStdDev()) + "  min " + Number(S->GetMinimum()) + "  max " + Number(S->GetMaximum());
      }
    } catch (const std::exception& E) {
      // A failing statistic shows its error as its own line, and the others are still computed.
      Line += E.what();
    }
    FStatsLines.push_back(Line);
  }
}

// For example, caption Orders on table orders, at record 2 of 5 while being edited, gives: Orders
// - orders  record 2 of 5  [editing].
std::string TFormSession::TitleText() const {
  std::string T = FForm->GetCaption();
  if (auto* S = dynamic_cast<TSQLiteDataSet*>(FDataSet); S && !S->IsQuery()) T += " - " + S->GetTableName();
  if (FDataSet->IsEmpty() && FDataSet->GetState() != TDataSetState::dsInsert) {
    T += "  (no records)";
  } else if (FDataSet->GetState() == TDataSetState::dsInsert) {
    T += "  new record";
  } else {
    T += "  record " + std::to_string(FDataSet->GetRecNo()) + " of " + std::to_string(FDataSet->GetRecordCount());
  }
  if (FDataSet->GetState() == TDataSetState::dsEdit) T += "  [editing]";
  return T;
}

int TFormSession::NeededCols() const { return FormCols(FForm.get()); }
// Form rows, plus the title and status lines, plus one line per statistic: a client area 160
// pixels high gives 10 rows, and with two statistics 14.
int TFormSession::NeededRows() const { return FormRows(FForm.get()) + 2 + static_cast<int>(FStatsLines.size()); }

void TFormSession::Render(TCellGrid& G) const {
  TCell Bar;
  Bar.Fg = TTermColor::Black;
  Bar.Bg = TTermColor::Cyan;
  G.Fill(0, 0, G.Cols(), Bar);
  G.Put(0, 0, TitleText(), Bar);
  G.CursorCol = G.CursorRow = -1;
  RenderForm(FForm.get(), G, 0, 1);
  TCell Plain;
  int Row = 1 + FormRows(FForm.get());
  for (const std::string& L : FStatsLines) {
    G.Fill(0, Row, G.Cols(), Plain);
    G.Put(0, Row++, L, Plain);
  }
  const int Last = G.Rows() - 1;
  G.Fill(0, Last, G.Cols(), Bar);
  G.Put(0, Last, FStatus.empty() ? "Tab next field  Alt+PgUp/PgDn record  Ctrl+S post  Ctrl+Q quit" : FStatus, Bar);
}

}  // namespace zymqix::form
