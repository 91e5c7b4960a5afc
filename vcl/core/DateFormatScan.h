// The tokens of a date and time format ("dd/mm/yyyy hh:nn am/pm"), scanned
// the same way whether a value is shown by the format (FormatDateTime) or
// text is read by it. What a token means for a value (which width is a name,
// what a nested format expands to) stays with the caller.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vcl {

enum class TDateFormatTokenKind : unsigned char {
  Literal,        ///< one character that stands for itself
  Quoted,         ///< text between ' or " quotes, without them; an unclosed quote runs to the end
  Field,          ///< a field letter repeated Width times, in any case
  AmPm,           ///< am/pm, a/p or ampm, in any case
  DateSeparator,  ///< '/'
  TimeSeparator,  ///< ':'
};

enum class TDateField : unsigned char {
  Year,      ///< y
  Month,     ///< m, unless it is a minute (below)
  Day,       ///< d
  Hour,      ///< h
  Minute,    ///< n, or an m or mm that follows an hour (see TMinuteAfterHour)
  Second,    ///< s
  MSec,      ///< z
  Time,      ///< t
  DateTime,  ///< c; "cc" is two tokens of width 1
};

enum class TAmPmMarker : unsigned char {
  AmPm,    ///< "am/pm": shows the written am or pm
  AP,      ///< "a/p": shows the written a or p
  Locale,  ///< "ampm": shows TimeAMString or TimePMString
};

/// What may stand between an hour and an m or mm for that m to mean minutes.
/// Showing and reading have always drawn this line in different places;
/// each keeps its own, so the caller names its rule.
enum class TMinuteAfterHour : unsigned char {
  /// Anything but an ASCII letter, so an am/pm marker in between makes the m a
  /// month again while digits do not: the rule for showing a value.
  NoLetterBetween,
  /// Separators, quoted text and am/pm markers; a digit or any other letter
  /// (bytes from 0xC0 count as letters) makes the m a month: the rule for reading text.
  SeparatorsBetween,
};

struct TDateFormatToken {
  TDateFormatTokenKind Kind = TDateFormatTokenKind::Literal;
  TDateField Field = TDateField::Year;       ///< for Field only
  TAmPmMarker Marker = TAmPmMarker::AmPm;    ///< for AmPm only
  std::size_t Width = 0;                     ///< for Field: how many letters were written
  std::string_view Text;                     ///< as written; for Quoted, the text inside the quotes
};

/// Walks a format from left to right. The format must outlive the scanner and
/// its tokens, which point into it. Copies scan on independently, for looking ahead.
class TDateFormatScanner {
public:
  /// HourOpen: whether an hour already stands before the format, for a format
  /// nested in another one.
  explicit TDateFormatScanner(std::string_view Format,
                              TMinuteAfterHour Rule = TMinuteAfterHour::NoLetterBetween, bool HourOpen = false)
      : FFormat(Format), FRule(Rule), FHourOpen(HourOpen) {}

  /// False at the end of the format.
  bool Next(TDateFormatToken& Token);
  /// The token Next would give, without moving on.
  bool Peek(TDateFormatToken& Token) const;
  /// Whether an m or mm scanned now would be a minute.
  bool HourOpen() const { return FHourOpen; }

private:
  void NoteHour(const TDateFormatToken& Token);

  std::string_view FFormat;
  std::size_t FPos = 0;
  TMinuteAfterHour FRule;
  bool FHourOpen;
};

/// The letters d, m and y in the order they first stand outside quotes, each
/// once, taken as written: the m of an "am/pm" or of an "h:mm" counts as a month
/// here, which is how the order of a short date format has always been read.
std::string DateFieldOrder(std::string_view Format);

}  // namespace vcl
