/*
 * Tests THost, the object Host() returns, whose seams stand in for beeps, message boxes, the
 * clock, the clipboard, screen size, opening URLs and the calculator and calendar pop-ups. Seams()
 * pairs each seam's reset member with a check that the seam is back at its default. The
 * parameterised test moves every seam off its default and expects one reset to restore exactly one
 * seam. Further tests check Reset, and that a queued answer serves only the next pop-up or message
 * box before the installed or default behaviour returns. Each test holds a THostScope for its
 * whole run.
 */
#include "vcl/core/Host.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace vcl;

namespace {

/// A pop-up that only holds a date: what the host's answer sees and changes.
class TFakeCalendar final : public TCalendarPopupView {
public:
  // Only the date ever changes. KeyDown adds one day and returns 0, ClickCell returns IDOK, and
  // CellDate ignores its cell.
  explicit TFakeCalendar(TDateTime D) : FDate(D) {}
  std::string Title() const override { return "t"; }
  bool Positioned() const override { return false; }
  int X() const override { return 0; }
  int Y() const override { return 0; }
  TDateTime Date() const override { return FDate; }
  TDateTime CellDate(int, int) const override { return FDate; }
  // The comma expression increments FDate and then returns 0, the value the queued calendar answer
  // compares against.
  int KeyDown(Word, bool) override { return ++FDate, 0; }
  int ClickCell(int, int) override { return IDOK; }
  void SetDate(TDateTime Day) override { FDate = Day; }

private:
  TDateTime FDate;
};

// Every seam of the host, each with the question "is it back at its default?".
struct TSeam {
  const char* Name;
  // Called as (H.*Reset)() on the host under test.
  void (THost::*Reset)();
  // A plain function pointer, so every lambda in Seams must capture nothing.
  bool (*AtDefault)(THost&);
};

const std::vector<TSeam>& Seams() {
  // Built once as a function-local static and shared by the instantiation and by every check loop.
  // Names must be unique, because the test finds the reset seam by comparing names.
  static const std::vector<TSeam> All = {
      {"beeps", &THost::ResetBeeps, [](THost& H) { return H.BeepCount() == 0 && H.LastBeepType() == 0; }},
      {"messages", &THost::ResetMessages, [](THost& H) { return H.Messages().empty() && !H.OnMessageBox; }},
      {"clock", &THost::ResetClock, [](THost& H) { return H.Now() > 40000.0; }},  // not the fixed 1.5
      {"clipboard", &THost::ResetClipboard, [](THost& H) { return !H.ClipboardHasText(); }},
      {"screen", &THost::ResetScreen, [](THost& H) { return H.ScreenWidth == 1024 && H.ScreenHeight == 768; }},
      {"urls", &THost::ResetURLs, [](THost& H) { return H.OpenedURLs().empty() && !H.OnOpenURL; }},
      {"popups", &THost::ResetPopups,
       [](THost& H) {
         TCalculatorRequest C;
         TFakeCalendar D(0);
         // At the default both show calls must return false; the request and fake calendar are
         // only something to pass.
         return !H.ShowCalculatorPopup(C) && !H.ShowCalendarPopup(D);
       }},
  };
  return All;
}

// Sets every seam so its AtDefault check fails. A beep and a message are recorded, a message
// handler is installed, the clock is fixed at 1.5, text is copied, the screen is 800 by 600, a URL
// is opened and its handler installed, and both pop-up handlers are installed.
void MoveEverySeamOffItsDefault(THost& H) {
  H.MessageBeep(MB_ICONERROR);
  H.MessageBox("text", "caption", MB_OK);
  H.OnMessageBox = [](const THostMessage&) { return IDNO; };
  H.FixNow(1.5);
  H.SetClipboardText("copied");
  H.ScreenWidth = 800;
  H.ScreenHeight = 600;
  H.OnOpenURL = [](const std::string&) { return true; };
  H.OpenURL("https://example.org");
  H.CalculatorPopup = [](TCalculatorRequest& R) { R.Value = 2; return true; };
  H.CalendarPopup = [](TCalendarPopupView&) { return true; };
}

class SeamReset : public ::testing::TestWithParam<TSeam> {
protected:
  // Constructed before each test body and destroyed after it.
  THostScope Scope;
};

}  // namespace

// For each seam S, AtDefault must be true exactly when S is the one just reset; a failure names
// the seam it concerns.
TEST_P(SeamReset, ResetsItsOwnSeamAndNoOther) {
  THost& H = Host();
  MoveEverySeamOffItsDefault(H);
  (H.*GetParam().Reset)();
  for (const TSeam& S : Seams())
    EXPECT_EQ(S.AtDefault(H), std::string(S.Name) == GetParam().Name) << S.Name;
}

// The seam name becomes the test-name suffix, so it must be a valid gtest name of letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Seams, SeamReset, ::testing::ValuesIn(Seams()),
                         [](const ::testing::TestParamInfo<TSeam>& I) { return std::string(I.param.Name); });

TEST(HostReset, ResetPutsEverySeamBack) {
  THostScope Scope;
  MoveEverySeamOffItsDefault(Host());
  Host().Reset();
  for (const TSeam& S : Seams()) EXPECT_TRUE(S.AtDefault(Host())) << S.Name;
}

TEST(HostPopups, AQueuedAnswerAnswersTheNextPopupOnlyThenTheInstalledOneAgain) {
  THostScope Scope;
  Host().CalculatorPopup = [](TCalculatorRequest& R) { R.Value = 1; return true; };
  // The queued answer reads the request: with X at 40 and Decimals at 2 it sets Value to 42. The
  // installed handler, which sets 1, answers the call after it.
  Host().AnswerNextCalculatorPopup([](TCalculatorRequest& R) { R.Value = R.X + R.Decimals; return true; });
  TCalculatorRequest Request{"Sum", 0, 2, false, 40, 0, nullptr};
  EXPECT_TRUE(Host().ShowCalculatorPopup(Request));
  EXPECT_EQ(Request.Value, 42) << "the answer sees what was asked";
  EXPECT_TRUE(Host().ShowCalculatorPopup(Request));
  EXPECT_EQ(Request.Value, 1) << "the installed behaviour again";

  // KeyDown on the fake moves 40000 to 40001 and returns 0, so the answer returns true. No
  // calendar handler is installed in this test, so once the queued answer is used the next show
  // returns false.
  Host().AnswerNextCalendarPopup([](TCalendarPopupView& P) { return P.KeyDown(0) == 0; });
  TFakeCalendar Popup(40000);
  EXPECT_TRUE(Host().ShowCalendarPopup(Popup));
  EXPECT_EQ(Popup.Date(), 40001) << "the answer played on the pop-up shown";
  EXPECT_FALSE(Host().ShowCalendarPopup(Popup)) << "the default cancels";
  EXPECT_EQ(Popup.Date(), 40001);
}

TEST(HostPopups, ResettingThePopupsDropsAQueuedAnswer) {
  THostScope Scope;
  Host().AnswerNextCalculatorPopup([](TCalculatorRequest&) { return true; });
  // ResetPopups also discards the queued answer, so the show falls back to the default and returns
  // false.
  Host().ResetPopups();
  TCalculatorRequest Request;
  EXPECT_FALSE(Host().ShowCalculatorPopup(Request));
}

TEST(HostMessages, AQueuedAnswerAnswersTheNextMessageBoxOnlyAndItIsStillRecorded) {
  THostScope Scope;
  Host().OnMessageBox = [](const THostMessage&) { return IDNO; };
  // IDYES answers only the first box; the second falls back to OnMessageBox's IDNO. Both calls are
  // recorded in call order.
  Host().AnswerNextMessageBox(IDYES);
  EXPECT_EQ(Host().MessageBox("first", "c", MB_YESNO), IDYES);
  EXPECT_EQ(Host().MessageBox("second", "c", MB_YESNO), IDNO);
  ASSERT_EQ(Host().Messages().size(), 2u);
  EXPECT_EQ(Host().Messages()[0].Text, "first");
}
