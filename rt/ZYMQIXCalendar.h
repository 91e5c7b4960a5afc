// The base package's calendar: a month grid whose cursor the user moves with
// the keys, the calendar component a form holds, and the ready-made calendar
// dialog. Whatever opens a calendar, the host shows it (vcl::Host()'s calendar
// pop-up): the host sees the grid, plays the user on it, and answers whether
// the day under the cursor was taken.
//
// Days are whole: the grid holds no time of day. A date handed to a pop-up
// keeps its time of day on whichever day the user takes, so a date-time comes
// back with the same hour. A pop-up given 0 (no date yet) or no valid date
// opens on today (host clock).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "vcl/core/Classes.h"
#include "vcl/core/Host.h"
#include "vcl/core/TypInfo.h"
#include "vcl/gdi/Graphics.h"

namespace zymqix {

/// The day a week starts on, the first column of the grid.
enum class TZYMStartOfWeek : uint8_t { swSunday, swMonday, swTuesday, swWednesday, swThursday, swFriday, swSaturday };
using enum TZYMStartOfWeek;

/// Replaces a calendar pop-up: the handler sets Date to the day chosen.
using TZYMCalendarEvent = std::function<void(vcl::TObject* Sender, vcl::TDateTime& Date)>;

/// A month as a grid of 6 weeks by 7 days around a cursor day. The first row
/// is the week holding the month's first day; the days before it and after the
/// month's last day belong to the neighbouring months. The cursor stays within
/// 0001-01-01 .. 9999-12-31: a move past either end stops there.
class TZYMCalendarGrid {
public:
  static constexpr int Rows = 6, Cols = 7;

  explicit TZYMCalendarGrid(vcl::TDateTime Date, TZYMStartOfWeek StartOfWeek = swSunday);

  /// The cursor day (whole).
  vcl::TDateTime GetDate() const { return FDate; }
  /// The day of Value; a value outside the calendar is brought to its nearer end.
  void SetDate(vcl::TDateTime Value);
  vcl::Word Year() const { return FYear; }
  vcl::Word Month() const { return FMonth; }
  vcl::Word Day() const { return FDay; }
  TZYMStartOfWeek GetStartOfWeek() const { return FStartOfWeek; }
  void SetStartOfWeek(TZYMStartOfWeek Value) { FStartOfWeek = Value; }

  /// The day in Row, Col (either may lie outside the grid; the days run on).
  vcl::TDateTime CellDate(int Row, int Col) const;
  /// Whether the day in Row, Col lies in the cursor's month.
  bool InMonth(int Row, int Col) const;
  /// The cursor's row and column.
  int CursorRow() const;
  int CursorCol() const;
  /// 1 = Sunday .. 7, the day of the week of column Col.
  int ColumnDOW(int Col) const;

  // Moves of the cursor. A move by months or years keeps the day of the month,
  // or takes the month's last day when it has fewer (January 31 plus a month is
  // the last day of February; February 29 plus a year is February 28).
  void MoveDays(int Count);
  void MoveMonths(int Count);
  void MoveYears(int Count) { MoveMonths(Count * 12); }
  void MonthStart();
  void MonthEnd();
  /// Today from the host clock.
  void GoToday();

  /// The keys of the grid: Left and Right a day, Up and Down a week, Page Up
  /// and Page Down a month (with Ctrl a year), Home and End the month's first
  /// and last day (Ctrl+Home today). Answers whether Key is one of them.
  bool KeyDown(vcl::Word Key, bool Ctrl);

private:
  /// The first day of the grid: the week start on or before the month's first day.
  vcl::TDateTime FirstCell() const;

  vcl::TDateTime FDate = 0;
  vcl::Word FYear = 0, FMonth = 0, FDay = 0;
  TZYMStartOfWeek FStartOfWeek = swSunday;
};

/// The calendar component: a form holds one, sets its Date and Title and calls
/// Execute (centred) or ExecutePos (at a place on the screen). Both answer
/// True, with Date set to the day chosen, when the user took one; cancelled,
/// Date is left as it was.
class TZYMCalendar : public vcl::TComponent {
public:
  VCL_CLASS(TZYMCalendar)
  static constexpr const char* DefaultTitle = "Choose Date";
  static constexpr TZYMStartOfWeek DefaultStartOfWeek = swSunday;

  explicit TZYMCalendar(vcl::TComponent* AOwner);

  /// The day the calendar opens on and, after a pop-up that was accepted, the
  /// day chosen (with the time of day it had). 0 opens on today.
  vcl::TDateTime GetDate() const { return FDate; }
  void SetDate(vcl::TDateTime Value) { FDate = Value; }
  const std::string& GetTitle() const { return FTitle; }
  void SetTitle(const std::string& Value) { FTitle = Value; }
  TZYMStartOfWeek GetStartOfWeek() const { return FStartOfWeek; }
  void SetStartOfWeek(TZYMStartOfWeek Value) { FStartOfWeek = Value; }

  bool Execute();
  /// X, Y: the pop-up's top-left corner in screen pixels.
  bool ExecutePos(int X, int Y);

private:
  bool Show(bool Positioned, int X, int Y);

  vcl::TDateTime FDate = 0;
  std::string FTitle = DefaultTitle;
  TZYMStartOfWeek FStartOfWeek = DefaultStartOfWeek;
};

/// The ready-made calendar dialog, centred: True with Date set to the day
/// chosen; cancelled, False and Date unchanged.
bool DisplayCalendar(const std::string& Title, vcl::TDateTime& Date);
/// The same with its top-left corner at X, Y in screen pixels.
bool DisplayCalendarPos(const std::string& Title, vcl::TDateTime& Date, int X, int Y);

/// The size of the calendar pop-up in pixels, which a control that places one
/// below itself keeps on the screen.
inline constexpr int CalendarPopupWidth = 202;
inline constexpr int CalendarPopupHeight = 272;

/// Fills Glyph with the calendar button's picture: a small page of a month
/// (a dark frame, a header bar, dots for days) on a transparent ground.
void LoadCalendarBtn(vcl::TBitmap* Glyph);
inline constexpr int CalendarGlyphWidth = 12;
inline constexpr int CalendarGlyphHeight = 12;

}  // namespace zymqix

VCL_ENUM_NAMES(zymqix::TZYMStartOfWeek, "swSunday", "swMonday", "swTuesday", "swWednesday", "swThursday",
               "swFriday", "swSaturday");
