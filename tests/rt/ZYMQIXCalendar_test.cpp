// The calendar: the month grid (layout by first day of the week, the cursor's
// moves by keys across month ends, leap days and years, the ends of the
// calendar), the pop-up as the host plays it (accept, cancel, a click, the
// time of day kept, no date opening on today), the component, and its glyph.
#include "rt/ZYMQIXCalendar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "rt/ZYMQIXDateTime.h"
#include "rt/ZYMQIXPackage.h"
#include "vcl/core/Streaming.h"
#include "vcl/gdi/WinDefs.h"

namespace zymqix {
namespace {

using namespace vcl;

// Builds a date value from year, month and day with EncodeDate.
TDateTime D(Word Y, Word M, Word Day) { return EncodeDate(Y, M, Day); }

class TCalendarTest : public ::testing::Test {
protected:
  // Now is fixed at 18:00 on March 15, 2024 (0.75 of a day), so today-keys and pop-ups without a
  // date land on a known day.
  void SetUp() override { Host().FixNow(D(2024, 3, 15) + 0.75); }
  THostScope HostScope;
};

// ---- the grid ----

TEST_F(TCalendarTest, TheFirstRowIsTheWeekOfTheFirstDayOfTheMonthFromTheStartOfTheWeek) {
  // February 2024 begins on a Thursday.
  struct Case {
    TZYMStartOfWeek Start;
    TDateTime FirstCell;
    int CursorRow, CursorCol;  // of February 29
  };
  // Counted from each first cell, February 29 is day 32 for Sunday (row 4, column 4), 31 for
  // Monday (4, 3), 28 for Thursday (4, 0) and 34 for Friday (4, 6).
  const Case Cases[] = {
      {swSunday, D(2024, 1, 28), 4, 4},
      {swMonday, D(2024, 1, 29), 4, 3},
      {swThursday, D(2024, 2, 1), 4, 0},
      {swFriday, D(2024, 1, 26), 4, 6},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Start));
    TZYMCalendarGrid G(D(2024, 2, 29), C.Start);
    EXPECT_EQ(G.CellDate(0, 0), C.FirstCell);
    // Six rows of seven days make 42 cells, so the last cell is the first plus 41.
    EXPECT_EQ(G.CellDate(5, 6), C.FirstCell + 41);
    // Columns use DayOfWeek's numbering, one above the start-of-week value, and row 3 checks that
    // a mid-grid cell agrees.
    EXPECT_EQ(G.ColumnDOW(0), static_cast<int>(C.Start) + 1);
    EXPECT_EQ(DayOfWeek(G.CellDate(3, 0)), G.ColumnDOW(0));
    EXPECT_EQ(G.CursorRow(), C.CursorRow);
    EXPECT_EQ(G.CursorCol(), C.CursorCol);
    EXPECT_EQ(G.CellDate(G.CursorRow(), G.CursorCol()), D(2024, 2, 29));
  }
}

TEST_F(TCalendarTest, OnlyTheDaysOfTheCursorsMonthAreInTheMonth) {
  TZYMCalendarGrid G(D(2024, 2, 10));
  int InMonth = 0;
  for (int R = 0; R < TZYMCalendarGrid::Rows; ++R)
    for (int C = 0; C < TZYMCalendarGrid::Cols; ++C) InMonth += G.InMonth(R, C);
  // February 2024 has 29 days, and the January and March cells around them are not counted.
  EXPECT_EQ(InMonth, 29);
  EXPECT_FALSE(G.InMonth(0, 0)) << "January 28";
  EXPECT_TRUE(G.InMonth(0, 4)) << "February 1";
}

// Each case: a start day, the keys pressed in order, and where the cursor lands.
TEST_F(TCalendarTest, KeysMoveTheCursorByDayWeekMonthAndYearAcrossMonthEndsLeapDaysAndYears) {
  struct TKey {
    Word Key;
    bool Ctrl = false;
  };
  struct Case {
    const char* Name;
    TDateTime Start;
    std::vector<TKey> Keys;
    TDateTime Expected;
  };
  // Month moves keep the day but cut it to the month's end: January 31 plus a month gives February
  // 29 in 2024 and February 28 in 2023. 2096 plus four years reaches 2100, a century year and no
  // leap year, so February 29 becomes the 28th. Moves that would leave year 1 or 9999 stop at the
  // calendar's end.
  const Case Cases[] = {
      {"right over a month end", D(2024, 1, 31), {{VK_RIGHT}}, D(2024, 2, 1)},
      {"right into the leap day", D(2024, 2, 28), {{VK_RIGHT}}, D(2024, 2, 29)},
      {"right past February of a common year", D(2023, 2, 28), {{VK_RIGHT}}, D(2023, 3, 1)},
      {"right into the new year", D(2024, 12, 31), {{VK_RIGHT}}, D(2025, 1, 1)},
      {"left into the old year", D(2025, 1, 1), {{VK_LEFT}}, D(2024, 12, 31)},
      {"down a week over a month end", D(2024, 2, 26), {{VK_DOWN}}, D(2024, 3, 4)},
      {"up a week into the old year", D(2025, 1, 3), {{VK_UP}}, D(2024, 12, 27)},
      {"next month keeps the day", D(2024, 1, 15), {{VK_NEXT}}, D(2024, 2, 15)},
      {"next month from the 31st ends on the leap day", D(2024, 1, 31), {{VK_NEXT}}, D(2024, 2, 29)},
      {"next month from the 31st of a common year", D(2023, 1, 31), {{VK_NEXT}}, D(2023, 2, 28)},
      {"next month into the new year", D(2024, 12, 31), {{VK_NEXT}}, D(2025, 1, 31)},
      {"previous month from March 31", D(2024, 3, 31), {{VK_PRIOR}}, D(2024, 2, 29)},
      {"previous month into the old year", D(2025, 1, 10), {{VK_PRIOR}}, D(2024, 12, 10)},
      {"next year from the leap day", D(2024, 2, 29), {{VK_NEXT, true}}, D(2025, 2, 28)},
      {"previous year from the leap day", D(2024, 2, 29), {{VK_PRIOR, true}}, D(2023, 2, 28)},
      {"four years on from the leap day", D(2024, 2, 29), {{VK_NEXT, true}, {VK_NEXT, true}, {VK_NEXT, true}, {VK_NEXT, true}},
       D(2028, 2, 28)},
      {"a century year is no leap year", D(2096, 2, 29), {{VK_NEXT, true}, {VK_NEXT, true}, {VK_NEXT, true}, {VK_NEXT, true}},
       D(2100, 2, 28)},
      {"end of a leap February", D(2024, 2, 3), {{VK_END}}, D(2024, 2, 29)},
      {"end of a common February", D(2023, 2, 3), {{VK_END}}, D(2023, 2, 28)},
      {"home", D(2024, 2, 17), {{VK_HOME}}, D(2024, 2, 1)},
      {"ctrl home is today", D(2001, 7, 4), {{VK_HOME, true}}, D(2024, 3, 15)},
      {"a key of no move", D(2024, 2, 17), {{'X'}}, D(2024, 2, 17)},
      {"right stops at the last day", D(9999, 12, 31), {{VK_RIGHT}}, D(9999, 12, 31)},
      {"next year stops in the last year", D(9999, 6, 30), {{VK_NEXT, true}}, D(9999, 12, 30)},
      {"left stops at the first day", D(1, 1, 1), {{VK_LEFT}}, D(1, 1, 1)},
      {"previous month stops in the first month", D(1, 1, 20), {{VK_PRIOR}}, D(1, 1, 20)},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TZYMCalendarGrid G(C.Start);
    for (const TKey& K : C.Keys) G.KeyDown(K.Key, K.Ctrl);
    // On failure the message prints the date the grid holds.
    EXPECT_EQ(G.GetDate(), C.Expected) << DateToStr(G.GetDate());
    Word Y, M, Day;
    // Year, Month and Day must agree with decoding the expected date.
    DecodeDate(C.Expected, Y, M, Day);
    EXPECT_EQ(G.Year(), Y);
    EXPECT_EQ(G.Month(), M);
    EXPECT_EQ(G.Day(), Day);
  }
}

TEST_F(TCalendarTest, TheGridHoldsWholeDaysWithinTheCalendar) {
  // The half day is dropped, and dates far outside the calendar clamp to its first or last day.
  TZYMCalendarGrid G(D(2024, 2, 10) + 0.5);
  EXPECT_EQ(G.GetDate(), D(2024, 2, 10));
  G.SetDate(1e9);
  EXPECT_EQ(G.GetDate(), D(9999, 12, 31));
  G.SetDate(-1e9);
  EXPECT_EQ(G.GetDate(), D(1, 1, 1));
}

// ---- the pop-up ----

TEST_F(TCalendarTest, TheHostSeesTitlePlaceAndGridAndTakesTheDayUnderTheCursorWithEnter) {
  std::string Title;
  bool Positioned = false;
  int X = 0, Y = 0;
  TDateTime Cell = 0;
  // PageDown moves January 31 to February 29, Right moves it to March 1, and Enter closes the
  // pop-up with IDOK.
  Host().AnswerNextCalendarPopup([&](TCalendarPopupView& P) {
    Title = P.Title();
    Positioned = P.Positioned();
    X = P.X();
    Y = P.Y();
    Cell = P.CellDate(0, 0);
    P.KeyDown(VK_NEXT);
    P.KeyDown(VK_RIGHT);
    return P.KeyDown(VK_RETURN) == IDOK;
  });
  TDateTime Date = D(2024, 1, 31) + 0.25;
  ASSERT_TRUE(DisplayCalendarPos("Pick", Date, 30, 40));
  EXPECT_EQ(Title, "Pick");
  EXPECT_TRUE(Positioned);
  EXPECT_EQ(X, 30);
  EXPECT_EQ(Y, 40);
  // January 1, 2024 is a Monday, so a grid that starts its weeks on Sunday begins the day before.
  EXPECT_EQ(Cell, D(2023, 12, 31)) << "January 2024, weeks from Sunday";
  EXPECT_DOUBLE_EQ(Date, D(2024, 3, 1) + 0.25) << "the day chosen, at the time of day it had";
}

TEST_F(TCalendarTest, EscapeOrTheDefaultHostCancelsAndLeavesTheDate) {
  Host().AnswerNextCalendarPopup([](TCalendarPopupView& P) {
    P.KeyDown(VK_RIGHT);
    const int Closed = P.KeyDown(VK_ESCAPE);
    // After Escape, Enter returns the same closing value and chooses nothing.
    EXPECT_EQ(P.KeyDown(VK_RETURN), Closed) << "a closed pop-up takes no more keys";
    return Closed == IDOK;
  });
  TDateTime Date = D(2024, 5, 5);
  EXPECT_FALSE(DisplayCalendar("t", Date));
  EXPECT_EQ(Date, D(2024, 5, 5));
  // The answer served only the first pop-up, so this call meets the host's default.
  EXPECT_FALSE(DisplayCalendar("t", Date)) << "the host's default";
  EXPECT_EQ(Date, D(2024, 5, 5));
}

TEST_F(TCalendarTest, AClickOnADayChoosesIt) {
  // The grid starts on January 28, and cell (5, 6) is 41 days later: March 9.
  Host().AnswerNextCalendarPopup([](TCalendarPopupView& P) { return P.ClickCell(5, 6) == IDOK; });
  TDateTime Date = D(2024, 2, 10);
  ASSERT_TRUE(DisplayCalendar("t", Date));
  EXPECT_EQ(Date, D(2024, 3, 9)) << "the last cell of February 2024's grid";
}

TEST_F(TCalendarTest, NoDateOpensOnToday) {
  // Both 0 and a value past ZYMMaxDate open on the fixed today. The handler accepts without a key,
  // taking the shown day.
  for (TDateTime Start : {0.0, ZYMMaxDate + 10}) {
    TDateTime Seen = -1;
    Host().AnswerNextCalendarPopup([&](TCalendarPopupView& P) {
      Seen = P.Date();
      return true;
    });
    TDateTime Date = Start;
    ASSERT_TRUE(DisplayCalendar("t", Date));
    EXPECT_EQ(Seen, D(2024, 3, 15));
    EXPECT_EQ(Date, D(2024, 3, 15)) << "no time of day from a date that was none";
  }
}

// ---- the component ----

TEST_F(TCalendarTest, TheComponentOpensOnItsDateWithItsTitleAndTakesTheDayChosen) {
  TZYMCalendar Cal(nullptr);
  EXPECT_EQ(Cal.GetTitle(), "Choose Date");
  Cal.SetTitle("When?");
  Cal.SetDate(D(2024, 2, 29));
  Cal.SetStartOfWeek(swMonday);
  std::vector<std::string> Seen;
  Host().CalendarPopup = [&](TCalendarPopupView& P) {
    Seen.push_back(P.Title() + (P.Positioned() ? " at " + std::to_string(P.X()) + "," + std::to_string(P.Y()) : ""));
    EXPECT_EQ(DayOfWeek(P.CellDate(0, 0)), 2) << "weeks from Monday";
    // Ctrl+PageDown returns 0, leaving the pop-up open, and Enter then accepts. Each run adds a
    // year: February 29, 2024 becomes February 28, 2025, then 2026.
    return P.KeyDown(VK_NEXT, true) == 0 && P.KeyDown(VK_RETURN) == IDOK;
  };
  ASSERT_TRUE(Cal.Execute());
  EXPECT_EQ(Cal.GetDate(), D(2025, 2, 28));
  ASSERT_TRUE(Cal.ExecutePos(5, 6));
  EXPECT_EQ(Cal.GetDate(), D(2026, 2, 28));
  EXPECT_EQ(Seen, (std::vector<std::string>{"When?", "When? at 5,6"}));

  // With the handler removed, the next Execute is cancelled.
  Host().ResetPopups();
  EXPECT_FALSE(Cal.Execute());
  EXPECT_EQ(Cal.GetDate(), D(2026, 2, 28)) << "cancelled";
}

TEST_F(TCalendarTest, TheComponentStreamsItsDateTitleAndStartOfWeek) {
  // Registers the run-time classes so the reader can rebuild TZYMCalendar from its class name.
  RegisterRtClasses();
  TComponent Root(nullptr);
  Root.SetName("Root");
  auto* Cal = new TZYMCalendar(&Root);
  Cal->SetName("Cal1");
  Cal->SetDate(D(2024, 2, 29));
  Cal->SetTitle("Due");
  Cal->SetStartOfWeek(swMonday);
  const std::string Text = WriteComponentText(&Root);
  // Back owns the rebuilt root and frees it with the calendar it holds.
  std::unique_ptr<TComponent> Back(ReadComponentText(Text, nullptr));
  auto* Read = dynamic_cast<TZYMCalendar*>(Back->FindComponent("Cal1"));
  ASSERT_NE(Read, nullptr) << Text;
  EXPECT_EQ(Read->GetDate(), D(2024, 2, 29));
  EXPECT_EQ(Read->GetTitle(), "Due");
  EXPECT_EQ(Read->GetStartOfWeek(), swMonday);

  TZYMCalendar Plain(nullptr);
  Plain.SetName("Plain");
  // A calendar left at its defaults writes no Title line.
  EXPECT_EQ(WriteComponentText(&Plain).find("Title"), std::string::npos) << "defaults are not written";
}

TEST_F(TCalendarTest, TheButtonGlyphIsASmallPageOnATransparentGround) {
  TBitmap Glyph;
  LoadCalendarBtn(&Glyph);
  EXPECT_EQ(Glyph.GetWidth(), CalendarGlyphWidth);
  EXPECT_EQ(Glyph.GetHeight(), CalendarGlyphHeight);
  EXPECT_TRUE(Glyph.GetTransparent());
  // The bottom-left pixel is white, the colour treated as transparent.
  EXPECT_EQ(Glyph.Pixel(0, CalendarGlyphHeight - 1), static_cast<COLORREF>(clWhite))
      << "the ground names the transparent colour";
  EXPECT_EQ(Glyph.Pixel(1, 1), static_cast<COLORREF>(clBlack)) << "the page's frame";
  EXPECT_EQ(Glyph.Pixel(3, 4), static_cast<COLORREF>(clBlack)) << "a day";
  EXPECT_EQ(Glyph.Pixel(4, 4), static_cast<COLORREF>(clWhite));
}

}  // namespace
}  // namespace zymqix
