/*
 * Implements the host seams declared in the header. Reset runs each per-seam reset in turn.
 * MessageBox and the two popup showers use up a one-shot queued answer before they fall back to
 * the installed hook or the default. Now returns either the fixed value or the local wall-clock
 * time as a fractional day count. OpenURL records every URL before it hands it on. Host() returns
 * the one process-wide instance, and the free MessageBeep forwards to it.
 */
#include "vcl/core/Host.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <utility>

namespace vcl {

// Calling Reset gives the popup hooks their Cancel defaults; without it they would be empty
// std::function objects.
THost::THost() { Reset(); }

void THost::Reset() {
  ResetBeeps();
  ResetMessages();
  ResetClock();
  ResetClipboard();
  ResetScreen();
  ResetURLs();
  ResetPopups();
}

void THost::ResetBeeps() {
  FBeepCount = 0;
  FLastBeep = 0;
}

void THost::ResetMessages() {
  FMessages.clear();
  OnMessageBox = nullptr;
  EchoMessagesToStderr = true;
  FNextMessageBoxAnswer.reset();
}

void THost::ResetScreen() {
  ScreenWidth = 1024;
  ScreenHeight = 768;
}

void THost::ResetURLs() {
  OnOpenURL = nullptr;
  FOpenedURLs.clear();
}

void THost::ResetPopups() {
  CalculatorPopup = [](TCalculatorRequest&) { return false; };
  CalendarPopup = [](TCalendarPopupView&) { return false; };
  FNextCalculator = nullptr;
  FNextCalendar = nullptr;
}

void THost::MessageBeep(unsigned Type) {
  ++FBeepCount;
  FLastBeep = Type;
}

int THost::MessageBox(const std::string& Text, const std::string& Caption, unsigned Flags) {
  THostMessage M{Text, Caption, Flags};
  FMessages.push_back(M);
  if (EchoMessagesToStderr) std::fprintf(stderr, "%s: %s\n", Caption.c_str(), Text.c_str());
  // std::exchange reads the queued answer and clears it in one step, so it answers exactly one
  // box. That box has already been recorded and echoed.
  if (auto Answer = std::exchange(FNextMessageBoxAnswer, std::nullopt)) return *Answer;
  if (OnMessageBox) return OnMessageBox(M);
  return IDOK;
}

bool THost::ShowCalculatorPopup(TCalculatorRequest& Request) {
  // The queued answer is taken and cleared even when it returns false, so the next popup goes back
  // to CalculatorPopup.
  TCalculatorPopup Answer = std::exchange(FNextCalculator, nullptr);
  return Answer ? Answer(Request) : CalculatorPopup(Request);
}

bool THost::ShowCalendarPopup(TCalendarPopupView& Popup) {
  TCalendarPopup Answer = std::exchange(FNextCalendar, nullptr);
  return Answer ? Answer(Popup) : CalendarPopup(Popup);
}

TDateTime THost::Now() const {
  // A fixed value skips the system clock entirely, including the millisecond part.
  if (FFixedNow) return *FFixedNow;
  auto Tp = std::chrono::system_clock::now();
  std::time_t T = std::chrono::system_clock::to_time_t(Tp);
  std::tm Local{};
  localtime_r(&T, &Local);
  // time_t keeps whole seconds only, so the milliseconds come from the epoch count; for example,
  // 1500 ms past a second gives 500.
  auto Ms = std::chrono::duration_cast<std::chrono::milliseconds>(Tp.time_since_epoch()).count() % 1000;
  // Seconds since the epoch in local time, then days since 1899-12-30 (25569 days before 1970-01-01).
  double LocalSecs = static_cast<double>(T) + static_cast<double>(Local.tm_gmtoff) + Ms / 1000.0;
  // Dividing by 86400 turns seconds into days; for example, LocalSecs of 43200 gives 25569.5, half
  // a day past the base date.
  return 25569.0 + LocalSecs / 86400.0;
}

bool THost::OpenURL(const std::string& Url) {
  FOpenedURLs.push_back(Url);
  if (OnOpenURL) return OnOpenURL(Url);
  pid_t Pid = fork();
  // fork failed, so nothing was handed over.
  if (Pid < 0) return false;
  if (Pid == 0) {
    // The URL goes as one argument vector entry; no shell sees it.
    execlp("xdg-open", "xdg-open", Url.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit skips the parent's atexit handlers and static
    // destructors in the child.
    _exit(127);
  }
  int Status = 0;
  // Waits for xdg-open to finish; the result is true only for a normal exit with status 0, so a
  // failed exec (127) gives false.
  waitpid(Pid, &Status, 0);
  return WIFEXITED(Status) && WEXITSTATUS(Status) == 0;
}

THost& Host() {
  // A function-local static, built on first use; its constructor's Reset sets the defaults.
  static THost Instance;
  return Instance;
}

void MessageBeep(unsigned Type) { Host().MessageBeep(Type); }

}  // namespace vcl
