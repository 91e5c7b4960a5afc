/*
 * Works with TDateTime values: calendar checks and conversions, adding spans of days, months and
 * times, FILETIME conversion, and parsing and formatting dates and times as text. Arithmetic runs
 * on a forward time line (ToLine/FromLine), so that values before the base day, whose time of day
 * adds to the day away from zero, still add correctly. Results are checked against ZYMMinDate and
 * ZYMMaxDate and raise EConvertError outside them. Free-form text goes through SplitDate and then
 * ParseDate or ParseTime, while StrFormat2Date lets TFormatParser walk a format's tokens over the
 * text. Parse failures raise or give 0, as ZYMRaiseDateError says, and FormatSettings is read at
 * each call.
 */
#include "rt/ZYMQIXDateTime.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <vector>

#include "rt/ZYMQIXConsts.h"
#include "vcl/core/DateFormatScan.h"
#include "vcl/core/Host.h"

namespace zymqix {

using vcl::EConvertError;
using vcl::Extended;
using vcl::FormatSettings;
using vcl::TDateTime;
using vcl::Word;

namespace {

// Milliseconds and 100-nanosecond FILETIME ticks in one day; a millisecond is 10000 ticks.
constexpr long double MsPerDay = 86400000.0L;
constexpr long double TicksPerDay = 864000000000.0L;  // 100-ns ticks
constexpr uint64_t TicksPerMs = 10000;

[[noreturn]] void RaiseOutOfRange() { throw EConvertError(rsDateTimeRange); }

void CheckValid(TDateTime Value) {
  if (!ZYMValidDateTime(Value)) RaiseOutOfRange();
}

// The time line: days since 1899-12-30 counted forwards, so that before that
// day the time of day adds to the day instead of counting backwards.
long double ToLine(TDateTime Value) {
  // Example: -1.25 is day -1 at 06:00. Day = -1, so the result is -1 + (-1 + 1.25) = -0.75, and
  // adding 0.5 moves it to -0.25, which is later on the line.
  if (Value >= 0) return Value;
  long double Day = std::trunc(static_cast<long double>(Value));
  return Day + (Day - Value);
}

TDateTime FromLine(long double Line) {
  // Inverse of ToLine: floor finds the day even below zero, and a negative day gets its time
  // subtracted again, so FromLine(-0.75) is -1 - 0.25 = -1.25.
  long double Day = std::floor(Line);
  long double Time = Line - Day;
  return static_cast<TDateTime>(Day >= 0 ? Day + Time : Day - Time);
}

// The fraction's magnitude, since a negative value stores its time of day as a distance away from
// zero.
long double TimeOfDay(TDateTime Value) { return std::fabs(Value - std::trunc(Value)); }

TDateTime Checked(TDateTime Result) {
  CheckValid(Result);
  return Result;
}

/// Adds a span of days along the time line.
TDateTime AddSpan(TDateTime Value, long double Days) {
  CheckValid(Value);
  if (!std::isfinite(Days)) RaiseOutOfRange();
  return Checked(FromLine(ToLine(Value) + Days));
}

/// Hours, minutes and seconds: as AddSpan, except that a bare time of day going
/// below zero keeps the plain sum, which time-of-day callers wrap into one day.
TDateTime AddTimeSpan(TDateTime Value, long double Days) {
  CheckValid(Value);
  if (!std::isfinite(Days)) RaiseOutOfRange();
  // Example: 06:00 (0.25) minus eight hours stays -0.0833 here, where the time line would give
  // -1.9167, day -1 at 22:00.
  if (Value >= 0 && Value < 1) {
    long double Plain = Value + Days;
    if (Plain < 0) return Checked(static_cast<TDateTime>(Plain));
  }
  return Checked(FromLine(ToLine(Value) + Days));
}

TDateTime AddWholeMonths(TDateTime Value, long double Months) {
  CheckValid(Value);
  if (!std::isfinite(Months)) RaiseOutOfRange();
  long double Whole = std::trunc(Months);
  long double Part = Months - Whole;
  Word Y, M, D;
  OptDecodeDateW(Value, Y, M, D);
  // Months counted from year 0. A Total below 12 means year 0, and 120000 or more means year
  // 10000; both are outside the calendar.
  long double Total = static_cast<long double>(Y) * 12 + (M - 1) + Whole;
  if (Total < 12 || Total >= 12 * 10000.0L) RaiseOutOfRange();
  auto NewTotal = static_cast<int64_t>(Total);
  Word NY = static_cast<Word>(NewTotal / 12), NM = static_cast<Word>(NewTotal % 12 + 1);
  TDateTime Day = 0;
  // The day is clamped to the new month: day 31 of January plus one month in a leap year gives day
  // 29 of February.
  vcl::TryEncodeDate(NY, NM, std::min(D, vcl::DaysInAMonth(NY, NM)), Day);
  TDateTime Result = vcl::ComposeDateTime(Day, TimeOfDay(Value));
  // A fractional month is added as that share of the target month's length: January 31 plus 1.5
  // months in a leap year gives February 29 plus 0.5 × 29 = 14.5 days. Whole truncates toward
  // zero, so -1.5 goes back one month and then half a month more.
  if (Part != 0) Result = AddSpan(Result, Part * vcl::DaysInAMonth(NY, NM));
  return Result;
}

bool IsDigit(char C) { return C >= '0' && C <= '9'; }
bool IsLetter(char C) {
  auto U = static_cast<unsigned char>(C);
  // Bytes from 0xC0 up count as letters, so Latin-1 accented names stay one word.
  return std::isalpha(U) || U >= 0xC0;
}

// Returns a 1-based index, trying long names before short ones; blank text or no match gives 0.
int NameIndex(const std::string& Text, const std::string* Long, const std::string* Short, int Count) {
  std::string T = vcl::Trim(Text);
  if (T.empty()) return 0;
  for (int I = 0; I < Count; ++I)
    if (vcl::AnsiCompareText(T, Long[I]) == 0) return I + 1;
  for (int I = 0; I < Count; ++I)
    if (vcl::AnsiCompareText(T, Short[I]) == 0) return I + 1;
  return 0;
}

// ---- the parsers' shared parts ----

[[noreturn]] void RaiseBadDate(const std::string& S) { throw EConvertError("'" + S + "'" + rsInvalidDate); }
[[noreturn]] void RaiseBadTime(const std::string& S) { throw EConvertError("'" + S + "'" + rsInvalidTime); }

// With ZYMRaiseDateError off, failures are silent: a bad date or time gives 0 and a bad value
// formats as "".
TDateTime BadDate(const std::string& S) {
  if (ZYMRaiseDateError) RaiseBadDate(S);
  return 0;
}

TDateTime BadTime(const std::string& S) {
  if (ZYMRaiseDateError) RaiseBadTime(S);
  return 0;
}

std::string BadValue() {
  if (ZYMRaiseDateError) RaiseOutOfRange();
  return "";
}

/// Year of a parsed year field of Digits digits.
Word ExpandYear(unsigned Value, size_t Digits) {
  // Only one or two typed digits are expanded: "24" goes through Adjust2DigitYr, while "0024"
  // stays year 24.
  if (Digits > 2) return static_cast<Word>(Value);
  return Adjust2DigitYr(static_cast<Word>(Value), ZYM2DigitYr, ZYM2DigitCutOff);
}

/// Order of day, month and year in ShortDateFormat: a string of 'd', 'm', 'y'.
std::string DateOrder() {
  std::string Order = vcl::DateFieldOrder(FormatSettings.ShortDateFormat);
  // A format whose fields do not yield exactly three letters falls back to month, day, year.
  return Order.size() == 3 ? Order : "mdy";
}

struct TDatePart {
  std::string Text;
  bool Numeric = false;
};

bool IsDateSeparator(char C) {
  return C == '/' || C == '-' || C == ' ' || C == ',' || C == FormatSettings.DateSeparator;
}

/// Splits a date into its fields; empty when a character fits nowhere or two
/// fields touch without a separator.
std::vector<TDatePart> SplitDate(const std::string& S) {
  std::vector<TDatePart> Fields;
  size_t I = 0;
  // Set after each field and cleared by a separator, so "12May2024" fails where "12 May 2024"
  // splits into three fields. A run of separators counts as one.
  bool NeedSeparator = false;
  while (I < S.size()) {
    if (IsDateSeparator(S[I])) {
      NeedSeparator = false;
      ++I;
      continue;
    }
    if (NeedSeparator) return {};
    TDatePart F;
    if (IsDigit(S[I])) {
      F.Numeric = true;
      while (I < S.size() && IsDigit(S[I])) F.Text += S[I++];
    } else if (IsLetter(S[I])) {
      while (I < S.size() && IsLetter(S[I])) F.Text += S[I++];
    } else {
      return {};
    }
    Fields.push_back(F);
    NeedSeparator = true;
  }
  return Fields;
}

std::optional<unsigned> Number(const TDatePart& F, size_t MaxDigits) {
  // MaxDigits keeps stoul in range and limits day and month to two digits and the year to four; a
  // word field is never a number.
  if (!F.Numeric || F.Text.empty() || F.Text.size() > MaxDigits) return std::nullopt;
  return static_cast<unsigned>(std::stoul(F.Text));
}

std::optional<TDateTime> ParseDate(const std::string& S) {
  std::vector<TDatePart> Fields = SplitDate(S);
  if (Fields.size() < 2 || Fields.size() > 3) return std::nullopt;
  std::string Order = DateOrder();
  // A leading field of three or more digits is taken as a year whatever the locale, so "1234-5-6"
  // reads as year 1234, month 5, day 6.
  if (Fields.size() == 3 && Fields[0].Numeric && Fields[0].Text.size() >= 3) Order = "ymd";
  // With two fields the year is dropped from the order and Year keeps the current year: under
  // "mdy", "5/12" is month 5, day 12.
  if (Fields.size() == 2) Order.erase(Order.find('y'), 1);
  std::optional<unsigned> Day, Month;
  Word Year = OptThisYear();
  for (size_t I = 0; I < Fields.size(); ++I) {
    const TDatePart& F = Fields[I];
    switch (Order[I]) {
      case 'd':
        Day = Number(F, 2);
        if (!Day) return std::nullopt;
        break;
      case 'm':
        if (F.Numeric) {
          Month = Number(F, 2);
        } else if (Word M = MonthName2Month(F.Text); M != 0) {
          Month = M;
        }
        if (!Month) return std::nullopt;
        break;
      default: {
        std::optional<unsigned> Y = Number(F, 4);
        if (!Y) return std::nullopt;
        Year = ExpandYear(*Y, F.Text.size());
      }
    }
  }
  TDateTime Result = 0;
  if (*Day > 31 || *Month > 12 || !vcl::TryEncodeDate(Year, static_cast<Word>(*Month), static_cast<Word>(*Day), Result))
    return std::nullopt;
  return Result;
}

/// Twelve-hour marker at the end of S: 0 none, 1 AM, 2 PM. Removes it from S.
int TakeAmPm(std::string& S) {
  size_t I = S.size();
  while (I > 0 && IsLetter(S[I - 1])) --I;
  // No trailing letters means no marker. Trailing letters that are not a marker return -1, so "10
  // xyz" fails rather than reading as 10:00.
  if (I == S.size()) return 0;
  std::string Marker = S.substr(I);
  int Kind = 0;
  if (vcl::AnsiCompareText(Marker, FormatSettings.TimeAMString) == 0 || vcl::SameText(Marker, "am") ||
      vcl::SameText(Marker, "a"))
    Kind = 1;
  else if (vcl::AnsiCompareText(Marker, FormatSettings.TimePMString) == 0 || vcl::SameText(Marker, "pm") ||
           vcl::SameText(Marker, "p"))
    Kind = 2;
  else
    return -1;
  // Example: "9:30 pm" leaves "9:30" in S and returns 2.
  S = vcl::TrimRight(S.substr(0, I));
  return Kind;
}

/// Hour of a twelve-hour clock (AmPm 1 or 2) or of a 24-hour one (0); -1 if invalid.
int Hour24(unsigned Hour, int AmPm) {
  if (AmPm == 0) return Hour < 24 ? static_cast<int>(Hour) : -1;
  if (Hour < 1 || Hour > 12) return -1;
  // 12 AM gives 0, 12 PM gives 12 and 1 PM gives 13; hour 0 with a marker is refused.
  return static_cast<int>(Hour % 12) + (AmPm == 2 ? 12 : 0);
}

std::optional<TDateTime> ParseTime(std::string S) {
  int AmPm = TakeAmPm(S);
  if (AmPm < 0 || S.empty()) return std::nullopt;
  unsigned H = 0, M = 0, Sec = 0, Ms = 0;
  bool AllDigits = true;
  for (char C : S) AllDigits = AllDigits && IsDigit(C);
  if (AllDigits) {
    if (S.size() > 6) return std::nullopt;
    // Examples: "7" is 07:00, "930" becomes "0930" and reads as 09:30, and "143005" is 14:30:05.
    std::string Padded = S.size() % 2 ? "0" + S : S;  // h, hmm and hmmss have an odd length
    H = static_cast<unsigned>(std::stoul(Padded.substr(0, 2)));
    if (Padded.size() >= 4) M = static_cast<unsigned>(std::stoul(Padded.substr(2, 2)));
    if (Padded.size() == 6) Sec = static_cast<unsigned>(std::stoul(Padded.substr(4, 2)));
  } else {
    auto IsTimeSep = [](char C) { return C == ':' || C == '.' || C == FormatSettings.TimeSeparator; };
    unsigned Parts[3] = {0, 0, 0};
    size_t I = 0;
    int Count = 0;
    while (true) {
      size_t Start = I;
      while (I < S.size() && IsDigit(S[I])) ++I;
      // Each part has one or two digits. Parts holds three entries, and after the third only the
      // end or a fraction may follow.
      if (I == Start || I - Start > 2) return std::nullopt;
      Parts[Count++] = static_cast<unsigned>(std::stoul(S.substr(Start, I - Start)));
      if (I == S.size()) break;
      if (Count == 3) {
        // The fraction of a second.
        if (S[I] != '.' && S[I] != FormatSettings.DecimalSeparator) return std::nullopt;
        size_t F = ++I;
        while (I < S.size() && IsDigit(S[I])) ++I;
        if (I == F || I != S.size()) return std::nullopt;
        // The fraction is padded or cut to three digits: ".5" gives 500 ms and ".12345" gives 123.
        std::string Digits = (S.substr(F, I - F) + "00").substr(0, 3);
        Ms = static_cast<unsigned>(std::stoul(Digits));
        break;
      }
      if (!IsTimeSep(S[I])) return std::nullopt;
      ++I;
    }
    H = Parts[0];
    M = Parts[1];
    Sec = Parts[2];
  }
  int Hour = Hour24(H, AmPm);
  TDateTime Result = 0;
  if (Hour < 0 || !vcl::TryEncodeTime(static_cast<Word>(Hour), static_cast<Word>(M), static_cast<Word>(Sec), static_cast<Word>(Ms), Result))
    return std::nullopt;
  return Result;
}

// ---- parsing by a format ----

class TFormatParser {
public:
  // Keeps a reference to Text, so the parser must not outlive it. P and the fields are never
  // reset, so Run belongs to one parse.
  TFormatParser(const std::string& Text, std::string Format) : S(Text), F(std::move(Format)) {}

  std::optional<TDateTime> Run() {
    if (!Walk(F, 0)) return std::nullopt;
    SkipBlanks();
    // Blanks after the last field are allowed; anything else left over fails the parse.
    if (P != S.size()) return std::nullopt;
    // Fields the format lacks default to the current year, month 1, day 1 and 00:00:00.000. A
    // time-only format thus yields that time on the first day of this year.
    Word Y = Year ? *Year : OptThisYear();
    unsigned Mo = Month.value_or(1), D = Day.value_or(1);
    TDateTime Date = 0, Time = 0;
    if (Mo > 12 || D > 31 || !vcl::TryEncodeDate(Y, static_cast<Word>(Mo), static_cast<Word>(D), Date))
      return std::nullopt;
    int H = Hour24(Hour, AmPm);
    if (H < 0 || Minute > 59 || Second > 59 || MSec > 999 ||
        !vcl::TryEncodeTime(static_cast<Word>(H), static_cast<Word>(Minute), static_cast<Word>(Second),
                            static_cast<Word>(MSec), Time))
      return std::nullopt;
    return vcl::ComposeDateTime(Date, Time);
  }

private:
  const std::string& S;
  std::string F;
  size_t P = 0;
  std::optional<Word> Year;
  std::optional<unsigned> Month, Day;
  unsigned Hour = 0, Minute = 0, Second = 0, MSec = 0;
  int AmPm = 0;
  bool AfterHour = false;

  // Any byte that is neither digit nor letter, blanks and punctuation alike.
  static bool IsSeparator(char C) { return !IsDigit(C) && !IsLetter(C); }
  void SkipBlanks() {
    while (P < S.size() && S[P] == ' ') ++P;
  }
  void SkipSeparators() {
    while (P < S.size() && IsSeparator(S[P])) ++P;
  }

  std::optional<unsigned> Digits(size_t Max, size_t* Count = nullptr) {
    size_t Start = P;
    while (P < S.size() && P - Start < Max && IsDigit(S[P])) ++P;
    if (P == Start) return std::nullopt;
    if (Count) *Count = P - Start;
    return static_cast<unsigned>(std::stoul(S.substr(Start, P - Start)));
  }

  std::string Letters() {
    SkipBlanks();
    size_t Start = P;
    while (P < S.size() && IsLetter(S[P])) ++P;
    return S.substr(Start, P - Start);
  }

  bool Literal(const std::string& Text) {
    bool Plain = true;
    // A literal made only of separators matches any run of separators, so "/" in the format also
    // accepts "-", "." or nothing at all. Any other literal must match its trimmed text, without
    // case.
    for (char C : Text) Plain = Plain && IsSeparator(C);
    if (Plain) {
      SkipSeparators();
      return true;
    }
    SkipBlanks();
    std::string T = vcl::Trim(Text);
    if (vcl::AnsiCompareText(S.substr(P, T.size()), T) != 0) return false;
    P += T.size();
    return true;
  }

  bool Marker() {
    std::string W = Letters();
    if (vcl::SameText(W, "am") || vcl::SameText(W, "a") || vcl::AnsiCompareText(W, FormatSettings.TimeAMString) == 0)
      AmPm = 1;
    else if (vcl::SameText(W, "pm") || vcl::SameText(W, "p") ||
             vcl::AnsiCompareText(W, FormatSettings.TimePMString) == 0)
      AmPm = 2;
    else
      return false;
    return true;
  }

  bool Walk(const std::string& Fmt, int Depth) {
    if (Depth > 3) return false;  // "c" inside ShortDateFormat and the like
    // A format nested in this one carries on from the hour before it, so each
    // walk starts its scanner from the reader's own record of it.
    vcl::TDateFormatScanner Scanner(Fmt, vcl::TMinuteAfterHour::SeparatorsBetween, AfterHour);
    vcl::TDateFormatToken T;
    while (Scanner.Next(T)) {
      SkipBlanks();
      if (!Read(T, Scanner, Depth)) return false;
      AfterHour = Scanner.HourOpen();
    }
    return true;
  }

  bool Read(const vcl::TDateFormatToken& T, const vcl::TDateFormatScanner& Scanner, int Depth) {
    using vcl::TDateField;
    using vcl::TDateFormatTokenKind;
    switch (T.Kind) {
      case TDateFormatTokenKind::Literal:
      case TDateFormatTokenKind::Quoted:
      case TDateFormatTokenKind::DateSeparator:
      case TDateFormatTokenKind::TimeSeparator:
        return Literal(std::string(T.Text));
      case TDateFormatTokenKind::AmPm:
        return Marker();
      case TDateFormatTokenKind::Field:
        break;
    }
    const size_t N = T.Width;
    switch (T.Field) {
      case TDateField::DateTime:
        // The "c" field: the short date, then blanks, then the long time, each walked one level
        // deeper.
        return Walk(FormatSettings.ShortDateFormat, Depth + 1) && Literal(" ") &&
               Walk(FormatSettings.LongTimeFormat, Depth + 1);
      case TDateField::Day:
        if (N <= 2) {
          Day = Digits(2);
          return Day.has_value();
        }
        // A weekday name must be valid but is not stored, so it has no say in the date.
        if (N <= 4) return DayName2DOW(Letters()) != 0;
        // Width five stands for the whole short date format and six or more for the long one.
        return Walk(N == 5 ? FormatSettings.ShortDateFormat : FormatSettings.LongDateFormat, Depth + 1);
      case TDateField::Month: {
        if (N <= 2) {
          Month = Digits(2);
          return Month.has_value();
        }
        Word V = MonthName2Month(Letters());
        // An unknown name stores 0, but the false return ends the parse before Run reads it.
        Month = V;
        return V != 0;
      }
      case TDateField::Year: {
        // "yy" right before another number ("yymmdd") has two digits; else up to four.
        vcl::TDateFormatToken Following;
        // Example: "yymmdd" over "240315": yy is followed by the mm field, so it takes "24". With
        // up to four digits it would swallow "2403".
        bool Packed = N <= 2 && Scanner.Peek(Following) && Following.Kind == TDateFormatTokenKind::Field &&
                      Following.Field != TDateField::Time && Following.Field != TDateField::DateTime;
        size_t Count = 0;
        auto V = Digits(Packed ? 2 : 4, &Count);
        if (V) Year = ExpandYear(*V, Count);
        return V.has_value();
      }
      case TDateField::Hour:
        return Number(Hour);
      case TDateField::Minute:
        return Number(Minute);
      case TDateField::Second:
        return Number(Second);
      case TDateField::MSec: {
        size_t Count = 0;
        auto V = Digits(3, &Count);
        // "z" may be followed by fewer than three digits: ".5" is 500 ms.
        if (V) MSec = *V * (Count == 1 ? 100 : Count == 2 ? 10 : 1);
        return V.has_value();
      }
      case TDateField::Time:
        return Walk(N == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat, Depth + 1);
    }
    return false;
  }

  /// Two digits into Target; a missing number leaves 0 there.
  bool Number(unsigned& Target) {
    auto V = Digits(2);
    Target = V.value_or(0);
    return V.has_value();
  }
};

bool TimeIsZero(TDateTime Value) {
  // Rounded to whole milliseconds, so a fraction below half a millisecond counts as midnight.
  return std::llround(TimeOfDay(Value) * MsPerDay) == 0;
}

}  // namespace

// ---- the calendar ----

bool ZYMValidDateTime(TDateTime Value) {
  // NaN and infinities fail. The bounds are open and lie one day beyond ZYMMinDate and ZYMMaxDate,
  // so a time of day on ZYMMaxDate passes.
  return std::isfinite(Value) && Value > ZYMMinDate - 1 && Value < ZYMMaxDate + 1;
}

void OptDecodeDateW(TDateTime Value, Word& Year, Word& Month, Word& Day) {
  // Invalid values decode to all zeros instead of raising.
  if (!ZYMValidDateTime(Value)) {
    Year = Month = Day = 0;
    return;
  }
  vcl::DecodeDate(Value, Year, Month, Day);
}

TDateTime OptEncodeDateW(Word Year, Word Month, Word Day) {
  if (Year < 1 || Year > 9999 || Month < 1 || Month > 12 || Day < 1 || Day > 31)
    throw EConvertError(rsDateEncode);
  // The day is clamped to the month: year 2023, month 2, day 31 gives day 28.
  return vcl::EncodeDate(Year, Month, std::min(Day, vcl::DaysInAMonth(Year, Month)));
}

void ZYMDecodeTime(TDateTime Value, Word& Hour, Word& Minute, Word& Second, Word& MilliSecond) {
  if (!std::isfinite(Value)) {
    Hour = Minute = Second = MilliSecond = 0;
    return;
  }
  vcl::DecodeTime(Value, Hour, Minute, Second, MilliSecond);
}

TDateTime ZYMEncodeTime(Word Hour, Word Minute, Word Second, Word MilliSecond) {
  return vcl::EncodeTime(Hour, Minute, Second, MilliSecond);
}

bool IsLeapYear(Word Year) { return vcl::IsLeapYear(Year); }

int DayOfWeek(TDateTime Value) { return ZYMValidDateTime(Value) ? vcl::DayOfWeek(Value) : 0; }

// An invalid value gives DayOfWeek 0, which DOW2ISODOW passes on as 0.
int ISODayOfWeek(TDateTime Value) { return DOW2ISODOW(DayOfWeek(Value)); }

int ISODOW2DOW(int ISODOW) {
  if (ISODOW < 1 || ISODOW > 7) return 0;
  // ISO counts Monday 1 to Sunday 7, and this form counts Sunday 1 to Saturday 7: ISO 7 gives 7 %
  // 7 + 1 = 1 and ISO 1 gives 2. Anything outside 1 to 7 gives 0.
  return ISODOW % 7 + 1;
}

int DOW2ISODOW(int DOW) {
  if (DOW < 1 || DOW > 7) return 0;
  return DOW == 1 ? 7 : DOW - 1;
}

TDateTime OptDate() { return vcl::Date(); }
int ThisDOW() { return DayOfWeek(vcl::Date()); }
int ThisISODOW() { return ISODayOfWeek(vcl::Date()); }

Word OptThisMonth() {
  Word Y, M, D;
  OptDecodeDateW(vcl::Date(), Y, M, D);
  return M;
}

Word OptThisYear() {
  Word Y, M, D;
  OptDecodeDateW(vcl::Date(), Y, M, D);
  return Y;
}

Word ThisYear() { return OptThisYear(); }

Word MonthName2Month(const std::string& Name) {
  return static_cast<Word>(NameIndex(Name, FormatSettings.LongMonthNames, FormatSettings.ShortMonthNames, 12));
}

int DayName2DOW(const std::string& Name) {
  return NameIndex(Name, FormatSettings.LongDayNames, FormatSettings.ShortDayNames, 7);
}

Word Adjust2DigitYr(Word Year, TZYM2DigitYr Rule, Word CutOff) {
  if (Year >= 100) return Year;
  int Y = Year;
  if (Rule == dyCutOff) {
    // dyCutOff with CutOff 1950: 30 gives 2030 because 1930 falls below the cut-off, and 60 gives
    // 1960.
    Y = Year + 1900 < CutOff ? Year + 2000 : Year + 1900;
  } else if (Rule == dyNotFuture) {
    int Now = ThisYear();
    // dyNotFuture puts the typed year in the current century and moves it back a century when that
    // lies ahead. With a current year of 2061, 62 gives 1962 and 61 gives 2061. Any other rule
    // keeps the year as typed.
    Y = Now - Now % 100 + Year;
    if (Y > Now) Y -= 100;
  }
  // A clock near the ends of the calendar leaves the year as typed.
  return Y >= 1 && Y <= 9999 ? static_cast<Word>(Y) : Year;
}

// ---- arithmetic ----

TDateTime AddDays(TDateTime Value, Extended Days) { return AddSpan(Value, Days); }
TDateTime SubtractDays(TDateTime Value, Extended Days) { return AddSpan(Value, -Days); }
TDateTime AddWeeks(TDateTime Value, Extended Weeks) { return AddSpan(Value, Weeks * 7); }
TDateTime SubtractWeeks(TDateTime Value, Extended Weeks) { return AddSpan(Value, -Weeks * 7); }
// Months, quarters, semesters and years all go through AddWholeMonths, so each clamps the day to
// the target month's length.
TDateTime AddMonths(TDateTime Value, Extended Months) { return AddWholeMonths(Value, Months); }
TDateTime SubtractMonths(TDateTime Value, Extended Months) { return AddWholeMonths(Value, -Months); }
TDateTime AddQuarters(TDateTime Value, Extended Quarters) { return AddWholeMonths(Value, Quarters * 3); }
TDateTime SubtractQuarters(TDateTime Value, Extended Quarters) { return AddWholeMonths(Value, -Quarters * 3); }
TDateTime AddSemesters(TDateTime Value, Extended Semesters) { return AddWholeMonths(Value, Semesters * 6); }
TDateTime SubtractSemesters(TDateTime Value, Extended Semesters) { return AddWholeMonths(Value, -Semesters * 6); }
TDateTime AddYrs(TDateTime Value, Extended Years) { return AddWholeMonths(Value, Years * 12); }
TDateTime SubtractYrs(TDateTime Value, Extended Years) { return AddWholeMonths(Value, -Years * 12); }
// Hours, minutes and seconds become fractions of a day for AddTimeSpan, so a bare time of day can
// go below zero rather than into the previous day.
TDateTime AddHrs(TDateTime Value, Extended Hours) { return AddTimeSpan(Value, Hours / 24); }
TDateTime SubtractHrs(TDateTime Value, Extended Hours) { return AddTimeSpan(Value, -Hours / 24); }
TDateTime AddMins(TDateTime Value, Extended Minutes) { return AddTimeSpan(Value, Minutes / 1440); }
TDateTime SubtractMins(TDateTime Value, Extended Minutes) { return AddTimeSpan(Value, -Minutes / 1440); }
TDateTime AddSecs(TDateTime Value, Extended Seconds) { return AddTimeSpan(Value, Seconds / 86400); }
TDateTime SubtractSecs(TDateTime Value, Extended Seconds) { return AddTimeSpan(Value, -Seconds / 86400); }

// ---- file times ----

uint64_t FileTime2Ticks(const FILETIME& Value) {
  return (static_cast<uint64_t>(Value.dwHighDateTime) << 32) | Value.dwLowDateTime;
}

FILETIME Ticks2FileTime(uint64_t Ticks) {
  // FILETIME holds the low half first.
  return FILETIME{static_cast<vcl::Cardinal>(Ticks & 0xFFFFFFFFu), static_cast<vcl::Cardinal>(Ticks >> 32)};
}

FILETIME DateTime2FileTime(TDateTime Value) {
  CheckValid(Value);
  long double Days = ToLine(Value) - ZYMFileTimeOrigin;
  // Moments at or before ZYMFileTimeOrigin give the zero FILETIME.
  if (Days <= 0) return FILETIME{};
  // A double holds about a microsecond near today; whole milliseconds (the
  // resolution of the time of day everywhere else) keep file times exact.
  auto Ms = static_cast<uint64_t>(std::llround(Days * MsPerDay));
  // Example: one day past the origin is 86,400,000 ms, which times 10,000 gives 864,000,000,000
  // ticks.
  return Ticks2FileTime(Ms * TicksPerMs);
}

TDateTime FileTime2DateTime(const FILETIME& Value) {
  // Ticks are read as days past ZYMFileTimeOrigin along the time line, the inverse of
  // DateTime2FileTime.
  long double Days = static_cast<long double>(FileTime2Ticks(Value)) / TicksPerDay;
  return FromLine(Days + ZYMFileTimeOrigin);
}

// ---- text ----

TDateTime Str2Date(const std::string& S) {
  std::optional<TDateTime> D = ParseDate(vcl::Trim(S));
  // The error quotes the text as given, before trimming.
  return D ? *D : BadDate(S);
}

TDateTime StrFormat2Date(const std::string& S, const std::string& Format) {
  // An empty format means the locale's short date format.
  TFormatParser Parser(S, Format.empty() ? FormatSettings.ShortDateFormat : Format);
  std::optional<TDateTime> D = Parser.Run();
  return D ? *D : BadDate(S);
}

std::string Date2Str(TDateTime Value) { return Date2FormatStr(Value, FormatSettings.ShortDateFormat); }

std::string Date2FormatStr(TDateTime Value, const std::string& Format) {
  if (!ZYMValidDateTime(Value)) return BadValue();
  // Only the whole-day part is tested, so with ZYMBlankWhenZero a bare time of day, whose day part
  // is 0, formats as "".
  if (ZYMBlankWhenZero && std::trunc(Value) == 0) return "";
  return vcl::FormatDateTime(Format.empty() ? FormatSettings.ShortDateFormat : Format, Value);
}

TDateTime Str2Time(const std::string& S) {
  std::optional<TDateTime> T = ParseTime(vcl::Trim(S));
  return T ? *T : BadTime(S);
}

std::string Time2Str(TDateTime Value) { return Time2FormatStr(Value, FormatSettings.LongTimeFormat); }

std::string Time2FormatStr(TDateTime Value, const std::string& Format) {
  if (!ZYMValidDateTime(Value)) return BadValue();
  // The date part is ignored here: with ZYMBlankWhenZero, any value at midnight formats as "".
  if (ZYMBlankWhenZero && TimeIsZero(Value)) return "";
  return vcl::FormatDateTime(Format.empty() ? FormatSettings.LongTimeFormat : Format, Value);
}

}  // namespace zymqix
