/*
 * Splits a date and time format into tokens one at a time. Next classifies the character at FPos
 * as quoted text, an am/pm marker, a run of one field letter, a separator or a literal. NoteHour
 * then updates FHourOpen, which decides whether a later m or mm is a minute. The scanner holds
 * only a view, a position and that flag, so Peek scans a copy and DateFieldOrder drives a fresh
 * scanner.
 */
#include "vcl/core/DateFormatScan.h"

#include <cctype>

namespace vcl {

namespace {

// The cast to unsigned char keeps bytes from 0x80 upward out of the negative range that toupper
// does not accept.
char Upper(char C) { return static_cast<char>(std::toupper(static_cast<unsigned char>(C))); }

bool IsAsciiLetter(char C) {
  char U = Upper(C);
  return U >= 'A' && U <= 'Z';
}

// The length check comes first, so a prefix that would run past the end fails without reading
// beyond the format.
bool StartsWithNoCase(std::string_view S, std::size_t I, std::string_view Prefix) {
  if (I + Prefix.size() > S.size()) return false;
  for (std::size_t K = 0; K < Prefix.size(); ++K)
    if (Upper(S[I + K]) != Upper(Prefix[K])) return false;
  return true;
}

// Any other character is not a field letter and falls through to a separator or Literal token.
bool FieldOf(char C, TDateField& Field) {
  switch (Upper(C)) {
    case 'Y': Field = TDateField::Year; return true;
    case 'M': Field = TDateField::Month; return true;
    case 'D': Field = TDateField::Day; return true;
    case 'H': Field = TDateField::Hour; return true;
    case 'N': Field = TDateField::Minute; return true;
    case 'S': Field = TDateField::Second; return true;
    case 'Z': Field = TDateField::MSec; return true;
    case 'T': Field = TDateField::Time; return true;
    case 'C': Field = TDateField::DateTime; return true;
    default: return false;
  }
}

struct TMarkerSpelling {
  std::string_view Text;
  TAmPmMarker Marker;
};
constexpr TMarkerSpelling MarkerSpellings[] = {
    {"am/pm", TAmPmMarker::AmPm}, {"a/p", TAmPmMarker::AP}, {"ampm", TAmPmMarker::Locale}};

// Returns the first spelling that starts at I, or nullptr when none does.
const TMarkerSpelling* MarkerAt(std::string_view S, std::size_t I) {
  for (const TMarkerSpelling& M : MarkerSpellings)
    if (StartsWithNoCase(S, I, M.Text)) return &M;
  return nullptr;
}

}  // namespace

bool TDateFormatScanner::Next(TDateFormatToken& Token) {
  if (FPos >= FFormat.size()) return false;
  Token = TDateFormatToken{};
  const std::size_t Start = FPos;
  const char C = FFormat[Start];
  std::size_t Length = 1;
  // For "'x'y", the token's Text is "x" and FPos moves to 3. For "'abc", which has no closing
  // quote, Text is "abc" and FPos stops at the end.
  if (C == '"' || C == '\'') {
    std::size_t Close = FFormat.find(C, Start + 1);
    std::size_t End = Close == std::string_view::npos ? FFormat.size() : Close;
    Token.Kind = TDateFormatTokenKind::Quoted;
    Token.Text = FFormat.substr(Start + 1, End - Start - 1);
    FPos = Close == std::string_view::npos ? End : End + 1;
    NoteHour(Token);
    return true;
  }
  // A marker is consumed whole, so the m of "am/pm" never starts a field token.
  if (const TMarkerSpelling* M = MarkerAt(FFormat, Start)) {
    Token.Kind = TDateFormatTokenKind::AmPm;
    Token.Marker = M->Marker;
    Length = M->Text.size();
  } else if (FieldOf(C, Token.Field)) {
    Token.Kind = TDateFormatTokenKind::Field;
    // "cc" stays two date-and-times; every other field letter runs on.
    if (Token.Field != TDateField::DateTime)
      while (Start + Length < FFormat.size() && Upper(FFormat[Start + Length]) == Upper(C)) ++Length;
    Token.Width = Length;
    // Only m and mm can become minutes; mmm and longer stay months. In "hh:mm", the ':' keeps the
    // hour open, so mm is a Minute.
    if (Token.Field == TDateField::Month && Length <= 2 && FHourOpen) Token.Field = TDateField::Minute;
  } else if (C == '/') {
    Token.Kind = TDateFormatTokenKind::DateSeparator;
  } else if (C == ':') {
    Token.Kind = TDateFormatTokenKind::TimeSeparator;
  }
  // An unrecognised character becomes a Literal token of length 1.
  Token.Text = FFormat.substr(Start, Length);
  FPos = Start + Length;
  NoteHour(Token);
  return true;
}

// Scanning a copy leaves this scanner's FPos and FHourOpen untouched.
bool TDateFormatScanner::Peek(TDateFormatToken& Token) const {
  TDateFormatScanner Ahead = *this;
  return Ahead.Next(Token);
}

// NoteHour runs after an m has been turned into a minute, so the minute itself closes the hour
// under both rules. In "hh:mm:mm", the second mm is therefore a month.
void TDateFormatScanner::NoteHour(const TDateFormatToken& Token) {
  if (Token.Kind == TDateFormatTokenKind::Field && Token.Field == TDateField::Hour) {
    FHourOpen = true;
    return;
  }
  bool Ends = false;
  if (FRule == TMinuteAfterHour::NoLetterBetween) {
    // The Kind test short-circuits before Text[0], so empty quoted text is never indexed. Under
    // this rule "h am/pm mm" closes the hour at "am/pm", while under the reading rule the marker
    // leaves the hour open.
    Ends = Token.Kind != TDateFormatTokenKind::Quoted && IsAsciiLetter(Token.Text[0]);
  } else if (Token.Kind == TDateFormatTokenKind::Field) {
    Ends = true;
  } else if (Token.Kind == TDateFormatTokenKind::Literal) {
    auto U = static_cast<unsigned char>(Token.Text[0]);
    Ends = (U >= '0' && U <= '9') || std::isalpha(U) || U >= 0xC0;
  }
  if (Ends) FHourOpen = false;
}

// Letters are lowercased before comparison, so "MM/dd/yyyy" gives "mdy".
std::string DateFieldOrder(std::string_view Format) {
  std::string Order;
  TDateFormatScanner Scanner(Format);
  TDateFormatToken T;
  while (Scanner.Next(T)) {
    if (T.Kind == TDateFormatTokenKind::Quoted) continue;
    for (char C : T.Text) {
      char L = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
      if ((L == 'd' || L == 'm' || L == 'y') && Order.find(L) == std::string::npos) Order += L;
    }
  }
  return Order;
}

}  // namespace vcl
