#include "rt/ZYMQIXCalendar.h"

#include <algorithm>
#include <cmath>

#include "rt/ZYMQIXDateTime.h"
#include "vcl/gdi/WinDefs.h"

namespace zymqix {

using namespace vcl;

VCL_REGISTER_CLASS(TZYMCalendar, TComponent) {
  using T = TZYMCalendar;
  b.Property("Date", &T::GetDate, &T::SetDate).Default(0.0).Type("TDateTime");
  b.Property("StartOfWeek", &T::GetStartOfWeek, &T::SetStartOfWeek).Default(T::DefaultStartOfWeek);
  b.Property("Title", &T::GetTitle, &T::SetTitle).Default(std::string(T::DefaultTitle));
}

namespace {

/// The whole day of a date-time (toward zero, as the day of a date before
/// 1899-12-30 is) and the time of day, without its sign.
TDateTime WholeDay(TDateTime Value) { return std::trunc(Value); }
TDateTime TimeOfDay(TDateTime Value) { return std::fabs(Value - std::trunc(Value)); }

/// The day with the given time of day, by the same convention.
TDateTime OnDay(TDateTime Day, TDateTime Time) { return Day < 0 ? Day - Time : Day + Time; }

/// Where a pop-up given Value opens: its day, or today for no date.
TDateTime OpeningDay(TDateTime Value) {
  if (Value == 0 || !ZYMValidDateTime(Value)) return OptDate();
  return WholeDay(Value);
}

/// The pop-up as the host sees it: a grid, its title and place, and whether
/// it was closed with Enter or Escape.
class TGridPopup final : public TCalendarPopupView {
public:
  TGridPopup(const std::string& Title, TDateTime Date, TZYMStartOfWeek Start, bool Positioned, int X, int Y)
      : FTitle(Title), FGrid(OpeningDay(Date), Start), FPositioned(Positioned), FX(X), FY(Y) {}

  std::string Title() const override { return FTitle; }
  bool Positioned() const override { return FPositioned; }
  int X() const override { return FX; }
  int Y() const override { return FY; }
  TDateTime Date() const override { return FGrid.GetDate(); }
  TDateTime CellDate(int Row, int Col) const override { return FGrid.CellDate(Row, Col); }

  int KeyDown(Word Key, bool Ctrl) override {
    // A closed pop-up takes no more keys; it keeps answering how it was closed.
    if (FClosed) return FClosed;
    if (Key == VK_RETURN) return FClosed = IDOK;
    if (Key == VK_ESCAPE) return FClosed = IDCANCEL;
    FGrid.KeyDown(Key, Ctrl);
    return 0;
  }
  void SetDate(TDateTime Day) override {
    if (!FClosed) FGrid.SetDate(Day);
  }
  int ClickCell(int Row, int Col) override {
    if (FClosed) return FClosed;
    FGrid.SetDate(FGrid.CellDate(Row, Col));
    return FClosed = IDOK;
  }

private:
  std::string FTitle;
  TZYMCalendarGrid FGrid;
  bool FPositioned;
  int FX, FY;
  int FClosed = 0;
};

/// Shows a pop-up on Date through the host; taken, Date becomes the day under
/// the cursor with Date's own time of day.
bool ShowPopup(const std::string& Title, TDateTime& Date, TZYMStartOfWeek Start, bool Positioned, int X, int Y) {
  TGridPopup Popup(Title, Date, Start, Positioned, X, Y);
  if (!Host().ShowCalendarPopup(Popup)) return false;
  const TDateTime Time = ZYMValidDateTime(Date) ? TimeOfDay(Date) : 0;
  Date = OnDay(Popup.Date(), Time);
  return true;
}

}  // namespace

// ================================================================ grid

TZYMCalendarGrid::TZYMCalendarGrid(TDateTime Date, TZYMStartOfWeek StartOfWeek) : FStartOfWeek(StartOfWeek) {
  SetDate(Date);
}

void TZYMCalendarGrid::SetDate(TDateTime Value) {
  if (std::isnan(Value)) Value = OptDate();
  FDate = std::clamp(WholeDay(Value), ZYMMinDate, ZYMMaxDate);
  DecodeDate(FDate, FYear, FMonth, FDay);
}

TDateTime TZYMCalendarGrid::FirstCell() const {
  const TDateTime First = EncodeDate(FYear, FMonth, 1);
  const int Offset = (DayOfWeek(First) - 1 - static_cast<int>(FStartOfWeek) + 7) % 7;
  return First - Offset;
}

TDateTime TZYMCalendarGrid::CellDate(int Row, int Col) const { return FirstCell() + Row * Cols + Col; }

bool TZYMCalendarGrid::InMonth(int Row, int Col) const {
  const TDateTime D = CellDate(Row, Col);
  if (!ZYMValidDateTime(D)) return false;
  Word Y, M, Dd;
  DecodeDate(D, Y, M, Dd);
  return Y == FYear && M == FMonth;
}

int TZYMCalendarGrid::CursorRow() const { return static_cast<int>(FDate - FirstCell()) / Cols; }
int TZYMCalendarGrid::CursorCol() const { return static_cast<int>(FDate - FirstCell()) % Cols; }

int TZYMCalendarGrid::ColumnDOW(int Col) const { return (static_cast<int>(FStartOfWeek) + Col) % 7 + 1; }

void TZYMCalendarGrid::MoveDays(int Count) { SetDate(FDate + Count); }

void TZYMCalendarGrid::MoveMonths(int Count) {
  // Months counted from January of year 1, kept within the calendar's months.
  const long long First = 12, Last = 9999LL * 12 + 11;
  const long long Target = std::clamp(static_cast<long long>(FYear) * 12 + (FMonth - 1) + Count, First, Last);
  const Word Y = static_cast<Word>(Target / 12), M = static_cast<Word>(Target % 12 + 1);
  SetDate(EncodeDate(Y, M, std::min(FDay, DaysInAMonth(Y, M))));
}

void TZYMCalendarGrid::MonthStart() { SetDate(EncodeDate(FYear, FMonth, 1)); }
void TZYMCalendarGrid::MonthEnd() { SetDate(EncodeDate(FYear, FMonth, DaysInAMonth(FYear, FMonth))); }
void TZYMCalendarGrid::GoToday() { SetDate(OptDate()); }

bool TZYMCalendarGrid::KeyDown(Word Key, bool Ctrl) {
  switch (Key) {
    case VK_LEFT: MoveDays(-1); return true;
    case VK_RIGHT: MoveDays(1); return true;
    case VK_UP: MoveDays(-Cols); return true;
    case VK_DOWN: MoveDays(Cols); return true;
    case VK_PRIOR: Ctrl ? MoveYears(-1) : MoveMonths(-1); return true;
    case VK_NEXT: Ctrl ? MoveYears(1) : MoveMonths(1); return true;
    case VK_HOME: Ctrl ? GoToday() : MonthStart(); return true;
    case VK_END: MonthEnd(); return true;
    default: return false;
  }
}

// ================================================================ component

TZYMCalendar::TZYMCalendar(TComponent* AOwner) : TComponent(AOwner) {}

bool TZYMCalendar::Execute() { return Show(false, 0, 0); }
bool TZYMCalendar::ExecutePos(int X, int Y) { return Show(true, X, Y); }

bool TZYMCalendar::Show(bool Positioned, int X, int Y) {
  TDateTime D = FDate;
  if (!ShowPopup(FTitle, D, FStartOfWeek, Positioned, X, Y)) return false;
  FDate = D;
  return true;
}

// ================================================================ dialog

bool DisplayCalendar(const std::string& Title, TDateTime& Date) {
  return ShowPopup(Title, Date, swSunday, false, 0, 0);
}

bool DisplayCalendarPos(const std::string& Title, TDateTime& Date, int X, int Y) {
  return ShowPopup(Title, Date, swSunday, true, X, Y);
}

// ================================================================ glyph

void LoadCalendarBtn(TBitmap* Glyph) {
  constexpr int W = CalendarGlyphWidth, H = CalendarGlyphHeight;
  Glyph->SetSize(W, H);
  TCanvas* C = Glyph->GetCanvas();
  C->GetBrush()->SetColor(clWhite);
  C->FillRect(Rect(0, 0, W, H));
  // The page: a frame one pixel in from the edges, so the bottom-left corner
  // stays ground and names the transparent colour.
  for (int X = 1; X < W - 1; ++X) {
    C->SetPixel(X, 1, clBlack);
    C->SetPixel(X, 2, clNavy);
    C->SetPixel(X, H - 2, clBlack);
  }
  for (int Y = 1; Y < H - 1; ++Y) {
    C->SetPixel(1, Y, clBlack);
    C->SetPixel(W - 2, Y, clBlack);
  }
  // Days: a dot every other pixel, three rows of four.
  for (int Row = 0; Row < 3; ++Row)
    for (int Col = 0; Col < 4; ++Col) C->SetPixel(3 + Col * 2, 4 + Row * 2, clBlack);
  Glyph->SetTransparent(true);
  Glyph->Changed();
}

}  // namespace zymqix
