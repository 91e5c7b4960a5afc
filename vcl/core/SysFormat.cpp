// Text formatting and parsing of floats, currency, dates and times.
//
// Every number is first turned into its decimal digits (TDecimal) and all
// rounding happens on those digits, half away from zero, so the results agree
// with what a user reads and never depend on the C library's locale: the
// separators and names come from FormatSettings alone.
#include "vcl/core/SysUtils.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>

#include "vcl/core/DateFormatScan.h"
#include "vcl/core/Host.h"

namespace vcl {

namespace {

/// Value = 0.D1D2D3... * 10^Exp; Digits carries no trailing zeros and is empty for zero.
struct TDecimal {
  // Only Expand and FromCurrency set this, and StripTrailingZeros clears it when no digits remain,
  // so a zero never carries a sign and never prints as "-0".
  bool Negative = false;
  // Significant digits with no leading zero: 123.45 is held as "12345" with Exp 3, and 0.05 as "5"
  // with Exp -1.
  std::string Digits;
  int Exp = 0;
  bool IsZero() const { return Digits.empty(); }
};

// Trailing zeros add nothing in the 0.D1D2... form. When every digit goes, Exp and the sign are
// reset, so all zeros compare alike and IsZero is the only test needed.
void StripTrailingZeros(TDecimal& D) {
  while (!D.Digits.empty() && D.Digits.back() == '0') D.Digits.pop_back();
  if (D.Digits.empty()) {
    D.Exp = 0;
    D.Negative = false;
  }
}

// Forty significant digits show any long double exactly enough to tell a true
// half-way case from one that only looks like it at 18 digits.
TDecimal Expand(Extended V) {
  // A zero, either sign, returns the empty value at once, so the printing below only ever sees a
  // non-zero magnitude.
  TDecimal R;
  if (V == 0) return R;
  R.Negative = std::signbit(V);
  char Buf[96];
  // "%.39Le" prints one digit before the radix and 39 after, forty significant digits in all; the
  // sign is taken from signbit, so only the magnitude is printed.
  std::snprintf(Buf, sizeof Buf, "%.39Le", std::fabs(V));
  // "d.ddd...e[+-]xx"; the radix character is whatever the C locale says, so skip any non-digit.
  const char* P = Buf;
  for (; *P && *P != 'e'; ++P)
    if (*P >= '0' && *P <= '9') R.Digits += *P;
  // printf's form is d.ddd × 10^e, which equals 0.dddd × 10^(e+1). For 123.45 the text ends
  // "e+02", so Exp becomes 3.
  R.Exp = (*P == 'e' ? std::atoi(P + 1) : 0) + 1;
  StripTrailingZeros(R);
  return R;
}

/// Keeps the first N digits, rounding half away from zero.
void RoundAt(TDecimal& D, int N) {
  // When N reaches past the last digit there is nothing to drop, and the value stays exact.
  if (N >= static_cast<int>(D.Digits.size())) return;
  // A negative N means the rounding point lies at least two places before the first digit, so the
  // value is under a tenth of a unit and rounds to zero. Example: 0.00006 kept to three decimals
  // gives N = -4 + 3 = -1.
  if (N < 0) {
    D.Digits.clear();
    StripTrailingZeros(D);
    return;
  }
  // Half away from zero: only the first dropped digit is looked at, and any digit of five or more
  // rounds up. The sign is kept apart, so negatives round the same way.
  bool Up = D.Digits[static_cast<size_t>(N)] >= '5';
  D.Digits.resize(static_cast<size_t>(N));
  // The carry turns trailing 9s into 0s. Example: 999.6 kept to no decimals has N = 3; "999"
  // becomes "000", the carry runs off the front, and "1" with Exp 4 (1000) is the result.
  if (Up) {
    int I = N - 1;
    while (I >= 0 && D.Digits[static_cast<size_t>(I)] == '9') D.Digits[static_cast<size_t>(I--)] = '0';
    if (I < 0) {
      // An all-nines carry, or N == 0 with a round-up, needs a new leading digit. Raising Exp
      // keeps the value: 0.6 with N = 0 becomes "1" with Exp 1, which is 1.
      D.Digits.insert(D.Digits.begin(), '1');
      ++D.Exp;
    } else {
      ++D.Digits[static_cast<size_t>(I)];
    }
  }
  StripTrailingZeros(D);
}

TDecimal FromCurrency(Currency C) {
  TDecimal R;
  if (C.Raw == 0) return R;
  R.Negative = C.Raw < 0;
  // The magnitude is taken in unsigned arithmetic, so the most negative raw value also gives a
  // valid digit string.
  uint64_t U = R.Negative ? 0 - static_cast<uint64_t>(C.Raw) : static_cast<uint64_t>(C.Raw);
  R.Digits = std::to_string(U);
  // The raw value counts ten-thousandths. Raw 123450 gives "123450" with Exp 2, which is 12.345
  // once the zeros are stripped.
  R.Exp = static_cast<int>(R.Digits.size()) - 4;
  StripTrailingZeros(R);
  return R;
}

/// The digits before the decimal point ("" when the value is below one).
std::string IntPart(const TDecimal& D) {
  if (D.Exp <= 0) return "";
  std::string R = D.Digits.substr(0, std::min(D.Digits.size(), static_cast<size_t>(D.Exp)));
  // Digits that fall short of the point are padded with zeros: "12" with Exp 4 gives "1200".
  R.resize(static_cast<size_t>(D.Exp), '0');
  return R;
}

/// Exactly Count digits after the decimal point.
std::string FracDigits(const TDecimal& D, int Count) {
  std::string R;
  for (int I = 0; I < Count; ++I) {
    int Idx = D.Exp + I;
    R += (Idx >= 0 && Idx < static_cast<int>(D.Digits.size())) ? D.Digits[static_cast<size_t>(Idx)] : '0';
  }
  return R;
}

std::string GroupThousands(const std::string& Int) {
  char Sep = FormatSettings.ThousandSeparator;
  // Without a separator, or with three digits or fewer, there is nothing to group.
  if (Sep == '\0' || Int.size() <= 3) return Int;
  std::string R;
  for (size_t I = 0; I < Int.size(); ++I) {
    // A separator goes before each digit that has a multiple of three digits after it: "1234567"
    // becomes "1,234,567".
    if (I > 0 && (Int.size() - I) % 3 == 0) R += Sep;
    R += Int[I];
  }
  return R;
}

std::string PadNumber(int64_t V, int Width) {
  std::string S = std::to_string(V);
  // Zeros go on the left up to Width; a longer number is left as it is.
  if (static_cast<int>(S.size()) < Width) S.insert(0, static_cast<size_t>(Width) - S.size(), '0');
  return S;
}

std::string ExponentText(int E, bool AlwaysSign, int MinDigits) {
  std::string R;
  if (E < 0) R = "-";
  else if (AlwaysSign) R = "+";
  // The sign is '-' for negative exponents, '+' only when AlwaysSign asks for it, and nothing
  // otherwise. MinDigits is a minimum number of digits, not a maximum.
  return R + PadNumber(std::abs(E), MinDigits);
}

std::string FormatGeneral(const TDecimal& D, int Precision, int ExpDigits) {
  if (D.IsZero()) return "0";
  std::string R = D.Negative ? "-" : "";
  // Exponent form is used when the integer part has more digits than Precision, or when the value
  // is below 0.0001 (Exp < -3). Example: 0.00001234 is "1234" with Exp -4, which gives "1.234E-5".
  if (D.Exp > Precision || D.Exp < -3) {
    R += D.Digits[0];
    if (D.Digits.size() > 1) R += FormatSettings.DecimalSeparator + D.Digits.substr(1);
    // The exponent is Exp - 1 because the mantissa shows one digit before the point. ExpDigits is
    // clamped to 0..4 as a minimum width.
    return R + "E" + ExponentText(D.Exp - 1, false, std::clamp(ExpDigits, 0, 4));
  }
  std::string Int = IntPart(D);
  R += Int.empty() ? "0" : Int;
  // Every digit past the point is shown, so no trailing zeros appear: 123.45 has 5 - 3 = 2
  // decimals.
  int FracCount = static_cast<int>(D.Digits.size()) - D.Exp;
  if (FracCount > 0) R += FormatSettings.DecimalSeparator + FracDigits(D, FracCount);
  return R;
}

std::string ApplyCurrencyLayout(const std::string& Num, bool Negative) {
  const std::string& C = FormatSettings.CurrencyString;
  if (!Negative) {
    // The four positive layouts are symbol before or after, without or with a space. The modulo
    // keeps any out-of-range setting inside the switch.
    switch (FormatSettings.CurrencyFormat % 4) {
      case 0: return C + Num;
      case 1: return Num + C;
      case 2: return C + " " + Num;
      default: return Num + " " + C;
    }
  }
  // Num carries no sign here. The sixteen negative layouts place '-' or parentheses around it and
  // the symbol, and the modulo maps any larger setting onto one of them.
  switch (FormatSettings.NegCurrFormat % 16) {
    case 0: return "(" + C + Num + ")";
    case 1: return "-" + C + Num;
    case 2: return C + "-" + Num;
    case 3: return C + Num + "-";
    case 4: return "(" + Num + C + ")";
    case 5: return "-" + Num + C;
    case 6: return Num + "-" + C;
    case 7: return Num + C + "-";
    case 8: return "-" + Num + " " + C;
    case 9: return "-" + C + " " + Num;
    case 10: return Num + " " + C + "-";
    case 11: return C + " " + Num + "-";
    case 12: return C + " -" + Num;
    case 13: return Num + "- " + C;
    case 14: return "(" + C + " " + Num + ")";
    default: return "(" + Num + " " + C + ")";
  }
}

/// D is already rounded to Precision significant digits.
std::string FormatDecimal(TDecimal D, TFloatFormat Format, int Precision, int Digits) {
  switch (Format) {
    case TFloatFormat::ffGeneral:
      return FormatGeneral(D, Precision, Digits);
    case TFloatFormat::ffExponent: {
      std::string M = D.Digits;
      // The mantissa is padded to exactly Precision digits. Example: 1.5 with Precision 4 and
      // Digits 2 gives "1.500E+00", and zero gives "0.000E+00".
      M.resize(static_cast<size_t>(Precision), '0');
      std::string R = D.Negative ? "-" : "";
      R += M[0];
      if (M.size() > 1) R += FormatSettings.DecimalSeparator + M.substr(1);
      return R + "E" + ExponentText(D.IsZero() ? 0 : D.Exp - 1, true, std::clamp(Digits, 0, 4));
    }
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
      // Digits is the number of decimals wanted; it is limited to 0..18 here, while ffGeneral and
      // ffExponent read it as the minimum number of exponent digits.
      Digits = std::clamp(Digits, 0, 18);
      // An integer part longer than Precision cannot be shown in fixed form without made-up
      // digits, so the general form is used instead.
      if (D.Exp > Precision) return FormatGeneral(D, Precision, 0);
      // D.Exp + Digits is the index of the first digit after the wanted decimals. Example: 2.345
      // (Exp 1) with Digits 2 rounds at index 3, giving "235" and so "2.35". This is the second
      // rounding after the caller's rounding to Precision.
      RoundAt(D, D.Exp + Digits);
      std::string Int = IntPart(D);
      if (Int.empty()) Int.push_back('0');
      if (Format != TFloatFormat::ffFixed) Int = GroupThousands(Int);
      std::string Num = Int;
      if (Digits > 0) Num += FormatSettings.DecimalSeparator + FracDigits(D, Digits);
      if (Format == TFloatFormat::ffCurrency) return ApplyCurrencyLayout(Num, D.Negative);
      // A negative value that rounds to zero has lost its sign in StripTrailingZeros, so -0.001
      // with two decimals prints "0.00".
      return D.Negative ? "-" + Num : Num;
    }
  }
  return "";
}

std::string NonFinite(Extended V) {
  if (std::isnan(V)) return "NAN";
  return V > 0 ? "INF" : "-INF";
}

// ---- FormatFloat ----

/// Splits a FormatFloat pattern at the ';' that stand outside quotes.
std::vector<std::string> SplitSections(const std::string& Format) {
  // The result starts with one empty section, so an empty pattern still gives one element and
  // callers may always index [0].
  std::vector<std::string> R(1);
  char Quote = 0;
  for (char C : Format) {
    if (Quote) {
      // Inside quotes only the matching quote ends the run, so a ';' there stays as text. The
      // quote characters themselves are kept in the section.
      if (C == Quote) Quote = 0;
    } else if (C == '"' || C == '\'') {
      Quote = C;
    } else if (C == ';') {
      R.emplace_back();
      continue;
    }
    R.back() += C;
  }
  return R;
}

struct TSectionLayout {
  int IntSlots = 0;   // '0' and '#' before the decimal point
  // Example: in "#,##0" the first '0' is the last of four slots, so MinInt is 1.
  int MinInt = 0;     // from the first '0' before the point
  int DecSlots = 0;   // '0' and '#' after the point
  // Example: "0.0##" has DecSlots 3 and MinDec 1, so at least one decimal is always shown.
  int MinDec = 0;     // up to the last '0' after the point
  bool Thousands = false;
  bool Scientific = false;
  // The number of '0's written after "E+" or "E-", at most four; RenderSection uses it as the
  // minimum width of the exponent.
  int ExpDigits = 0;
};

bool IsExponentAt(const std::string& S, size_t I) {
  // 'E' counts as an exponent only when a sign follows; a bare 'E' is literal text.
  return (S[I] == 'E' || S[I] == 'e') && I + 1 < S.size() && (S[I + 1] == '+' || S[I + 1] == '-');
}

TSectionLayout AnalyseSection(const std::string& S) {
  TSectionLayout L;
  bool AfterPoint = false;
  int FirstZero = -1;
  for (size_t I = 0; I < S.size(); ++I) {
    char C = S[I];
    if (C == '"' || C == '\'') {
      size_t End = S.find(C, I + 1);
      // Quoted text is skipped whole. An unterminated quote runs to the end of the section.
      I = End == std::string::npos ? S.size() : End;
    } else if (C == '0' || C == '#') {
      if (AfterPoint) {
        ++L.DecSlots;
        if (C == '0') L.MinDec = L.DecSlots;
      } else {
        // FirstZero is the integer slot index of the first '0'; every slot from there to the point
        // must show a digit.
        if (C == '0' && FirstZero < 0) FirstZero = L.IntSlots;
        ++L.IntSlots;
      }
    } else if (C == '.') {
      AfterPoint = true;
    } else if (C == ',') {
      L.Thousands = true;
    } else if (!L.Scientific && IsExponentAt(S, I)) {
      L.Scientific = true;
      // Skips the 'E' and its sign, then counts the zeros that follow.
      I += 2;
      while (I < S.size() && S[I] == '0') {
        ++L.ExpDigits;
        ++I;
      }
      --I;
      L.ExpDigits = std::min(L.ExpDigits, 4);
      // Whatever placeholders follow the exponent are plain text.
      AfterPoint = true;
    }
  }
  L.MinInt = FirstZero < 0 ? 0 : L.IntSlots - FirstZero;
  return L;
}

struct TRendered {
  std::string Text;
  bool Zero = false;
};

/// Formats |V| by one section; the caller adds the sign.
TRendered RenderSection(const std::string& S, Extended V) {
  TSectionLayout L = AnalyseSection(S);
  TDecimal D = Expand(std::fabs(V));
  std::string IntStr, FracStr;
  int Exponent = 0;
  if (L.Scientific) {
    // In exponent form every placeholder is a significant digit: "0.00E+00" keeps three, clamped
    // to 1..18.
    int Sig = std::clamp(L.IntSlots + L.DecSlots, 1, 18);
    RoundAt(D, Sig);
    std::string M = D.Digits;
    M.resize(static_cast<size_t>(Sig), '0');
    int IntCount = std::min(L.IntSlots, Sig);
    if (D.IsZero()) {
      IntStr = std::string(static_cast<size_t>(L.MinInt), '0');
    } else {
      IntStr = M.substr(0, static_cast<size_t>(IntCount));
      // The exponent is set so that IntCount digits stand before the point. Example: 12345 with
      // "0.00E+00" rounds to "123" with Exp 5; IntCount is 1, so the exponent is 4 and the text is
      // "1.23E+04".
      Exponent = D.Exp - IntCount;
    }
    // The mantissa digits after the integer ones fill the decimal slots, padded with zeros to
    // DecSlots.
    FracStr = M.substr(static_cast<size_t>(IntCount));
    FracStr.resize(static_cast<size_t>(L.DecSlots), '0');
  } else {
    // Fifteen significant digits are what a double carries; beyond that the
    // digits are noise of the binary representation.
    RoundAt(D, 15);
    // More than 18 integer digits are shown in the general form, and the pattern is ignored.
    if (D.Exp > 18) return {FormatGeneral(D, 15, 0), false};
    // Rounds at the last decimal slot, the same way as the fixed formats.
    RoundAt(D, D.Exp + L.DecSlots);
    IntStr = IntPart(D);
    // The integer part is padded with zeros to MinInt. A value below one has an empty IntPart, so
    // "#.##" shows no leading zero.
    if (static_cast<int>(IntStr.size()) < L.MinInt) IntStr.insert(0, static_cast<size_t>(L.MinInt) - IntStr.size(), '0');
    FracStr = FracDigits(D, L.DecSlots);
  }
  while (static_cast<int>(FracStr.size()) > L.MinDec && FracStr.back() == '0') FracStr.pop_back();

  TRendered R;
  // The value is tested after rounding, so FormatFloat can tell a value that rounded to zero from
  // one that did not.
  R.Zero = D.IsZero();
  const int IntLen = static_cast<int>(IntStr.size());
  auto EmitIntDigit = [&](int Index) {
    R.Text += IntStr[static_cast<size_t>(Index)];
    int Pos = IntLen - 1 - Index;  // 0 = units
    // Grouping follows the digit's place value, not the slot it came from, so overflow digits
    // emitted by the first slot are grouped too.
    if (L.Thousands && Pos > 0 && Pos % 3 == 0 && FormatSettings.ThousandSeparator != '\0')
      R.Text += FormatSettings.ThousandSeparator;
  };
  bool AfterPoint = false, IntDone = false;
  int IntSlot = 0, DecSlot = 0;
  // A pattern with no integer placeholders still shows the integer digits, at the point or the
  // exponent, whichever comes first; IntDone makes sure this happens only once.
  auto FlushInt = [&] {
    // A pattern without integer placeholders still shows the integer digits.
    if (!IntDone && L.IntSlots == 0)
      for (int I = 0; I < IntLen; ++I) EmitIntDigit(I);
    IntDone = true;
  };
  for (size_t I = 0; I < S.size(); ++I) {
    char C = S[I];
    if (C == '"' || C == '\'') {
      size_t End = S.find(C, I + 1);
      if (End == std::string::npos) End = S.size();
      R.Text += S.substr(I + 1, End - I - 1);
      I = End;
    } else if ((C == '0' || C == '#') && !AfterPoint) {
      // Slots are numbered from the right, so the last integer slot stands for the units digit.
      int Pos = L.IntSlots - 1 - IntSlot;  // digit position this slot stands for
      if (IntSlot == 0) {
        // The leftmost slot also emits every digit that has no slot of its own. Example: 12345
        // with "##0" gives "123" here, then "4" and "5" from the later slots. A '#' slot beyond
        // the number's length emits nothing.
        for (int Idx = 0; Idx <= IntLen - 1 - Pos; ++Idx) EmitIntDigit(Idx);
      } else if (Pos < IntLen) {
        EmitIntDigit(IntLen - 1 - Pos);
      }
      ++IntSlot;
      if (IntSlot == L.IntSlots) IntDone = true;
    } else if ((C == '0' || C == '#') && AfterPoint) {
      // Decimal slots past the trimmed FracStr emit nothing, which is how '#' decimals vanish.
      if (DecSlot < static_cast<int>(FracStr.size())) R.Text += FracStr[static_cast<size_t>(DecSlot)];
      ++DecSlot;
    } else if (C == '.' && !AfterPoint) {
      FlushInt();
      AfterPoint = true;
      // The decimal separator appears only when some decimals remain after trimming, so "0.##"
      // formats 2 as "2".
      if (!FracStr.empty()) R.Text += FormatSettings.DecimalSeparator;
    } else if (C == '.' || C == ',') {
      // A second point and every comma are markers, not text.
    } else if (L.Scientific && IsExponentAt(S, I)) {
      FlushInt();
      AfterPoint = true;
      R.Text += C;
      // "E+" always shows a sign on the exponent; "E-" shows only the minus.
      R.Text += ExponentText(Exponent, S[I + 1] == '+', L.ExpDigits);
      I += 2;
      while (I < S.size() && S[I] == '0') ++I;
      --I;
      // Only the first exponent marker counts.
      L.Scientific = false;
    } else {
      R.Text += C;
    }
  }
  return R;
}

// ---- FormatDateTime ----

struct TDateParts {
  Word Year = 0, Month = 0, Day = 0, Hour = 0, Min = 0, Sec = 0, MSec = 0;
  // A 1-based index into the day-name tables, read as DayOfWeek - 1.
  int DayOfWeek = 1;
};

bool StartsWithNoCase(const std::string& S, size_t I, const char* Prefix) {
  size_t N = std::strlen(Prefix);
  if (I + N > S.size()) return false;
  for (size_t K = 0; K < N; ++K)
    if (std::toupper(static_cast<unsigned char>(S[I + K])) != std::toupper(static_cast<unsigned char>(Prefix[K])))
      return false;
  return true;
}

/// True when an am/pm marker follows the hour before another hour does; a
/// lone "a" that is no marker ends the search too.
bool UsesTwelveHourClock(TDateFormatScanner Ahead) {
  TDateFormatToken T;
  while (Ahead.Next(T)) {
    switch (T.Kind) {
      case TDateFormatTokenKind::AmPm:
        return true;
      case TDateFormatTokenKind::Field:
        if (T.Field == TDateField::Hour) return false;
        break;
      case TDateFormatTokenKind::Literal:
        // A literal that starts with 'a' or 'A' is a fragment that failed to parse as a marker, so
        // the search stops there.
        if (T.Text[0] == 'a' || T.Text[0] == 'A') return false;
        break;
      default:
        break;
    }
  }
  return false;
}

void AppendAmPm(std::string& R, const TDateFormatToken& T, bool Afternoon) {
  switch (T.Marker) {
    case TAmPmMarker::AmPm:
      // Takes "am" or "pm" from the marker as the pattern wrote it (Text[0..1] or Text[3..4]), so
      // its upper or lower case carries into the output.
      R += T.Text.substr(Afternoon ? 3 : 0, 2);
      break;
    case TAmPmMarker::AP:
      // Takes the single letter before or after the '/'.
      R += T.Text[Afternoon ? 2 : 0];
      break;
    case TAmPmMarker::Locale:
      R += Afternoon ? FormatSettings.TimePMString : FormatSettings.TimeAMString;
      break;
  }
}

void AppendDateTime(std::string& R, const std::string& F, const TDateParts& P, int Level) {
  // Formats that expand to other formats (c, ddddd, t ...) nest at most twice,
  // so a settings string that names itself cannot recurse for ever.
  auto Nested = [&](const std::string& Sub) {
    // Levels 0, 1 and 2 are expanded; deeper references produce nothing.
    if (Level < 2) AppendDateTime(R, Sub, P, Level + 1);
  };
  TDateFormatScanner Scanner(F);
  TDateFormatToken T;
  while (Scanner.Next(T)) {
    const std::size_t Count = T.Width;
    switch (T.Kind) {
      case TDateFormatTokenKind::Literal:
      case TDateFormatTokenKind::Quoted:
        R += T.Text;
        continue;
      case TDateFormatTokenKind::DateSeparator:
        if (FormatSettings.DateSeparator != '\0') R += FormatSettings.DateSeparator;
        continue;
      case TDateFormatTokenKind::TimeSeparator:
        if (FormatSettings.TimeSeparator != '\0') R += FormatSettings.TimeSeparator;
        continue;
      case TDateFormatTokenKind::AmPm:
        AppendAmPm(R, T, P.Hour >= 12);
        continue;
      case TDateFormatTokenKind::Field:
        break;
    }
    switch (T.Field) {
      case TDateField::Year:
        // Widths up to 2 give the year modulo 100 in two digits (2024 gives "24"); wider widths
        // give four digits.
        R += Count <= 2 ? PadNumber(P.Year % 100, 2) : PadNumber(P.Year, 4);
        break;
      case TDateField::Month:
        if (Count == 1) R += std::to_string(P.Month);
        else if (Count == 2) R += PadNumber(P.Month, 2);
        else if (P.Month >= 1 && P.Month <= 12)
          R += Count == 3 ? FormatSettings.ShortMonthNames[P.Month - 1] : FormatSettings.LongMonthNames[P.Month - 1];
        break;
      case TDateField::Day:
        if (Count == 1) R += std::to_string(P.Day);
        else if (Count == 2) R += PadNumber(P.Day, 2);
        else if (Count == 3) R += FormatSettings.ShortDayNames[P.DayOfWeek - 1];
        else if (Count == 4) R += FormatSettings.LongDayNames[P.DayOfWeek - 1];
        else if (Count == 5) Nested(FormatSettings.ShortDateFormat);
        else Nested(FormatSettings.LongDateFormat);
        break;
      case TDateField::Hour: {
        int H = P.Hour;
        // A 12-hour display maps 0 to 12 and 13..23 to 1..11; 12 stays 12.
        if (UsesTwelveHourClock(Scanner)) {
          if (H == 0) H = 12;
          else if (H > 12) H -= 12;
        }
        R += PadNumber(H, Count >= 2 ? 2 : 1);
        break;
      }
      case TDateField::Minute:
        R += PadNumber(P.Min, Count >= 2 ? 2 : 1);
        break;
      case TDateField::Second:
        R += PadNumber(P.Sec, Count >= 2 ? 2 : 1);
        break;
      case TDateField::MSec:
        // The field width, capped at three, sets the minimum digits: 7 ms gives "7" at width 1 and
        // "007" at width 3.
        R += PadNumber(P.MSec, static_cast<int>(std::min<size_t>(Count, 3)));
        break;
      case TDateField::Time:
        // Width 1 expands the short time format, any other width the long one.
        Nested(Count == 1 ? FormatSettings.ShortTimeFormat : FormatSettings.LongTimeFormat);
        break;
      case TDateField::DateTime:
        Nested(FormatSettings.ShortDateFormat);
        // Midnight shows as the date alone.
        if (P.Hour || P.Min || P.Sec || P.MSec) {
          R += ' ';
          Nested(FormatSettings.LongTimeFormat);
        }
        break;
    }
  }
}

// ---- parsing ----

struct TScanner {
  // Only a reference is held, so the string must outlive the scanner.
  const std::string& S;
  size_t Pos = 0;

  void SkipBlanks() {
    while (Pos < S.size() && static_cast<unsigned char>(S[Pos]) <= ' ') ++Pos;
  }
  bool AtEnd() {
    SkipBlanks();
    return Pos == S.size();
  }
  /// Up to four digits; Len receives how many were typed.
  bool Number(int& Value, int& Len) {
    SkipBlanks();
    Value = 0;
    Len = 0;
    while (Pos < S.size() && Len < 4 && S[Pos] >= '0' && S[Pos] <= '9') {
      Value = Value * 10 + (S[Pos++] - '0');
      ++Len;
    }
    // Fails when a fifth digit follows, so "12345" is rejected rather than split into 1234 and 5.
    return Len > 0 && !(Pos < S.size() && S[Pos] >= '0' && S[Pos] <= '9');
  }
  bool Char(char C) {
    size_t Start = Pos;
    SkipBlanks();
    // A space separator matches any run of blanks that was skipped.
    if (C == ' ' && Pos > Start) return true;
    if (Pos < S.size() && S[Pos] == C) {
      ++Pos;
      return true;
    }
    // On a mismatch the position is restored, so a failed optional step consumes nothing.
    Pos = Start;
    return false;
  }
  bool Text(const std::string& T) {
    size_t Start = Pos;
    SkipBlanks();
    // An empty text never matches, so an empty locale marker cannot match every input.
    if (!T.empty() && StartsWithNoCase(S, Pos, T.c_str())) {
      Pos += T.size();
      return true;
    }
    Pos = Start;
    return false;
  }
};

enum class TDateOrder { MDY, DMY, YMD };

TDateOrder DateOrder(const std::string& Format) {
  // The first of the three decides.
  std::string Order = DateFieldOrder(Format);
  // When DateFieldOrder returns nothing, month-day-year is assumed.
  if (Order.empty()) return TDateOrder::MDY;
  switch (Order[0]) {
    case 'y': return TDateOrder::YMD;
    case 'd': return TDateOrder::DMY;
    default: return TDateOrder::MDY;
  }
}

int CurrentYear() {
  Word Y, M, D;
  // The current year comes from the host clock, so results depend on when the text is parsed.
  DecodeDate(Host().Now(), Y, M, D);
  return Y;
}

int ExpandTwoDigitYear(int Y) {
  int Window = FormatSettings.TwoDigitYearCenturyWindow;
  int Pivot = CurrentYear() - Window;
  // Pivot is the oldest year the window allows; two-digit years land in its century, then move up
  // one century if they fall before it. Example: window 50 in 2024 gives pivot 1974, so 30 becomes
  // 2030 and 80 becomes 1980. A window of 0 only adds the current century.
  Y += Pivot / 100 * 100;
  if (Window > 0 && Y < Pivot) Y += 100;
  return Y;
}

bool ScanDate(TScanner& Sc, TDateTime& Date) {
  const char Sep = FormatSettings.DateSeparator;
  int N1, L1, N2, L2, N3 = 0, L3 = 0;
  // A date needs at least two numbers with the date separator between them.
  if (!Sc.Number(N1, L1) || !Sc.Char(Sep) || !Sc.Number(N2, L2)) return false;
  int Y, M, D, YLen;
  TDateOrder Order = DateOrder(FormatSettings.ShortDateFormat);
  if (Sc.Char(Sep)) {
    if (!Sc.Number(N3, L3)) return false;
    // A first number of three or more digits can only be a year.
    if (Order == TDateOrder::YMD || L1 > 2) {
      Y = N1, YLen = L1, M = N2, D = N3;
    } else if (Order == TDateOrder::MDY) {
      M = N1, D = N2, Y = N3, YLen = L3;
    } else {
      D = N1, M = N2, Y = N3, YLen = L3;
    }
    // Only years typed with one or two digits are expanded; "0030" stays year 30.
    if (YLen <= 2) Y = ExpandTwoDigitYear(Y);
  } else {
    // Two numbers are a day and a month in the current year, ordered by the short format.
    Y = CurrentYear();
    if (Order == TDateOrder::DMY) D = N1, M = N2;
    else M = N1, D = N2;
  }
  // The upper day limit depends on the month, so it is left to TryEncodeDate.
  if (Y < 1 || Y > 9999 || M < 1 || M > 12 || D < 1) return false;
  return TryEncodeDate(static_cast<Word>(Y), static_cast<Word>(M), static_cast<Word>(D), Date);
}

/// -1 when no marker is there, 0 for AM, 12 for PM.
int ScanAmPm(TScanner& Sc) {
  // The locale markers are tried before the English ones, and AM before PM.
  if (Sc.Text(FormatSettings.TimeAMString) || Sc.Text("AM")) return 0;
  if (Sc.Text(FormatSettings.TimePMString) || Sc.Text("PM")) return 12;
  return -1;
}

bool ScanTime(TScanner& Sc, TDateTime& Time) {
  // The marker may come before the hour ("PM 3:00") or after the time, which is checked below.
  int BaseHour = ScanAmPm(Sc);
  int H, N = 0, S = 0, Ms = 0, L;
  if (!Sc.Number(H, L)) return false;
  if (Sc.Char(FormatSettings.TimeSeparator)) {
    if (!Sc.Number(N, L)) return false;
    if (Sc.Char(FormatSettings.TimeSeparator)) {
      if (!Sc.Number(S, L)) return false;
      // The digits after the decimal separator are read as a whole number of milliseconds, up to
      // four digits.
      if (Sc.Char(FormatSettings.DecimalSeparator) && !Sc.Number(Ms, L)) return false;
    }
  }
  if (BaseHour < 0) BaseHour = ScanAmPm(Sc);
  if (BaseHour >= 0) {
    // With a marker the hour must be 1..12. 12 AM becomes 0 and 12 PM becomes 12, while 3 PM
    // becomes 15.
    if (H == 0 || H > 12) return false;
    if (H == 12) H = 0;
    H += BaseHour;
  }
  // Range checks for minutes, seconds and milliseconds are left to TryEncodeTime.
  return TryEncodeTime(static_cast<Word>(H), static_cast<Word>(N), static_cast<Word>(S), static_cast<Word>(Ms), Time);
}

/// Checks the float syntax (blanks, sign, digits with the locale's decimal
/// separator, exponent) and converts without the C locale's radix character.
bool ParseFloat(const std::string& Text, Extended& Value) {
  std::string T = Trim(Text);
  size_t I = 0;
  bool Neg = false;
  if (I < T.size() && (T[I] == '+' || T[I] == '-')) Neg = T[I++] == '-';
  std::string Mantissa;
  int Scale = 0;
  bool Any = false;
  while (I < T.size() && T[I] >= '0' && T[I] <= '9') Mantissa += T[I++], Any = true;
  if (I < T.size() && T[I] == FormatSettings.DecimalSeparator) {
    ++I;
    while (I < T.size() && T[I] >= '0' && T[I] <= '9') Mantissa += T[I++], --Scale, Any = true;
  }
  // At least one mantissa digit is required, so ".", "" and "e5" fail.
  if (!Any) return false;
  long Exp = 0;
  if (I < T.size() && (T[I] == 'e' || T[I] == 'E')) {
    ++I;
    bool ENeg = false;
    if (I < T.size() && (T[I] == '+' || T[I] == '-')) ENeg = T[I++] == '-';
    // An 'e' must be followed by at least one digit.
    if (I >= T.size() || T[I] < '0' || T[I] > '9') return false;
    while (I < T.size() && T[I] >= '0' && T[I] <= '9') {
      // Exponent digits past 100000 are read but no longer added, which keeps Exp within long and
      // leaves the result to over- or underflow in strtold.
      if (Exp < 100000) Exp = Exp * 10 + (T[I] - '0');
      ++I;
    }
    if (ENeg) Exp = -Exp;
  }
  if (I != T.size()) return false;
  // The number is rebuilt with no radix character at all, so strtold's locale has nothing to
  // misread: "125e2" for the example above.
  std::string C = (Neg ? "-" : "") + Mantissa + "e" + std::to_string(Exp + Scale);
  errno = 0;
  char* End = nullptr;
  Extended V = std::strtold(C.c_str(), &End);
  // Overflow to infinity is rejected; underflow is accepted as returned.
  if (std::isinf(V) || std::isnan(V)) return false;
  Value = V;
  return true;
}

/// Exact decimal to currency, rounding half away from zero at the fourth decimal.
bool ParseCurrency(const std::string& Text, Currency& Value) {
  Extended Check;
  // ParseFloat has already checked the syntax, so the loop below can take its digits without
  // further checks.
  if (!ParseFloat(Text, Check)) return false;
  // Re-read the digits exactly: the binary float would lose cents on large amounts.
  std::string T = Trim(Text);
  bool Neg = !T.empty() && T[0] == '-';
  TDecimal D;
  int PointPos = -1, Exp = 0;
  size_t I = (!T.empty() && (T[0] == '+' || T[0] == '-')) ? 1 : 0;
  for (; I < T.size(); ++I) {
    char C = T[I];
    if (C >= '0' && C <= '9') D.Digits += C;
    else if (C == FormatSettings.DecimalSeparator) PointPos = static_cast<int>(D.Digits.size());
    else break;
  }
  // The loop stops only at the 'e' or 'E' of a valid number, so the exponent is read from the
  // character after it and clamped like ParseFloat's.
  if (I < T.size()) Exp = static_cast<int>(std::clamp(std::strtol(T.c_str() + I + 1, nullptr, 10), -100000L, 100000L));
  size_t Lead = D.Digits.find_first_not_of('0');
  int IntDigits = (PointPos < 0 ? static_cast<int>(D.Digits.size()) : PointPos);
  if (Lead == std::string::npos) {
    Value = Currency{};
    return true;
  }
  // Exp counts the integer digits after removing leading zeros, plus the exponent. Example:
  // "0012.345" has PointPos 4 and Lead 2, so Exp is 2 and the digits are "12345".
  D.Exp = IntDigits - static_cast<int>(Lead) + Exp;
  D.Digits.erase(0, Lead);
  StripTrailingZeros(D);
  // Rounds at the fourth decimal, which is the precision of Currency.
  RoundAt(D, D.Exp + 4);
  if (D.IsZero()) {
    Value = Currency{};
    return true;
  }
  // More than 15 integer digits cannot fit in the raw range, which is checked exactly below.
  if (D.Exp > 15) return false;
  std::string Raw = D.Digits;
  // Scales by 10^4: 12.345 becomes "123450".
  Raw.resize(static_cast<size_t>(D.Exp + 4), '0');
  if (Raw.size() > 19) return false;
  uint64_t U = std::stoull(Raw);
  // The negative limit is one larger, matching the two's-complement range of int64.
  const uint64_t Limit = Neg ? uint64_t{1} << 63 : (uint64_t{1} << 63) - 1;
  if (U > Limit) return false;
  Value = Currency::FromRaw(Neg ? static_cast<int64_t>(0 - U) : static_cast<int64_t>(U));
  return true;
}

// ---- locale ----

/// Turns a C library strftime pattern into this framework's date/time pattern.
std::string FromStrftime(const std::string& F, bool& HasAmPm) {
  std::string R;
  for (size_t I = 0; I < F.size(); ++I) {
    if (F[I] != '%' || I + 1 >= F.size()) {
      char C = F[I];
      // Letters outside conversions are quoted so the date formatter does not read them as fields.
      if (std::isalpha(static_cast<unsigned char>(C))) R += '"' + std::string(1, C) + '"';
      else R += C;
      continue;
    }
    char C = F[++I];
    // The modifier is dropped and the conversion letter that follows is used.
    if (C == 'E' || C == 'O') {  // alternative-representation modifiers
      if (I + 1 >= F.size()) break;
      C = F[++I];
    }
    switch (C) {
      case 'd': R += "dd"; break;
      case 'e': R += "d"; break;
      case 'm': R += "mm"; break;
      case 'y': R += "yy"; break;
      case 'Y': R += "yyyy"; break;
      case 'b': case 'h': R += "mmm"; break;
      case 'B': R += "mmmm"; break;
      case 'a': R += "ddd"; break;
      case 'A': R += "dddd"; break;
      case 'H': R += "hh"; break;
      case 'k': R += "h"; break;
      case 'I': R += "hh"; break;
      case 'l': R += "h"; break;
      case 'M': R += "nn"; break;
      case 'S': R += "ss"; break;
      case 'p': case 'P': R += "ampm"; HasAmPm = true; break;
      // Compound conversions are expanded through their parts.
      case 'D': R += FromStrftime("%m/%d/%y", HasAmPm); break;
      case 'F': R += FromStrftime("%Y-%m-%d", HasAmPm); break;
      case 'T': R += FromStrftime("%H:%M:%S", HasAmPm); break;
      case 'R': R += FromStrftime("%H:%M", HasAmPm); break;
      // The locale's own 12-hour pattern is expanded in place.
      case 'r': R += FromStrftime(nl_langinfo(T_FMT_AMPM), HasAmPm); break;
      case '%': R += '%'; break;
      default: break;  // time zone, week numbers and the like have no equivalent
    }
  }
  return R;
}

/// The first separator between two fields of a converted pattern, written as '/' or ':'.
char TakeSeparator(std::string& Pattern, const char* Fields, char Placeholder) {
  // Example: "dd.mm.yyyy" gives '.', and the pattern becomes "dd/mm/yyyy".
  char Sep = '\0';
  bool SeenField = false;
  std::string R;
  char Quote = 0;
  for (char C : Pattern) {
    if (Quote) {
      if (C == Quote) Quote = 0;
      R += C;
      continue;
    }
    if (C == '"') {
      Quote = C;
      R += C;
      continue;
    }
    // Field letters are matched without regard to case.
    if (std::strchr(Fields, std::tolower(static_cast<unsigned char>(C)))) {
      SeenField = true;
      R += C;
    } else if (SeenField && !std::isalpha(static_cast<unsigned char>(C)) && C != ' ' && C != ',' &&
               (Sep == '\0' || C == Sep)) {
      Sep = C;
      R += Placeholder;
    } else {
      R += C;
    }
  }
  // The pattern is rewritten only when a separator was found.
  if (Sep != '\0') Pattern = R;
  return Sep;
}

char SingleByte(const char* S, char Fallback) {
  if (!S || !*S) return Fallback;
  // Only a single ASCII byte is used as it is.
  if (S[1] == '\0' && static_cast<unsigned char>(S[0]) < 0x80) return S[0];
  // A multi-byte separator (a no-break space, say) is shown as a plain space.
  return ' ';
}

Byte NegativeLayout(bool Precedes, bool Space, int SignPosn) {
  static const Byte Table[2][2][5] = {
      // sign position:  ( )  before  after  before-symbol  after-symbol
      {{4, 5, 7, 6, 7}, {15, 8, 10, 13, 10}},  // symbol after the amount: no space, space
      {{0, 1, 3, 1, 2}, {14, 9, 11, 9, 12}},   // symbol before the amount
  };
  // Example: symbol before the amount, no space and the sign before both (position 1) select
  // layout 1, "-" + symbol + amount.
  return Table[Precedes][Space][std::clamp(SignPosn, 0, 4)];
}

}  // namespace

// ---- floats ----

std::string FloatToStr(Extended Value) { return FloatToStrF(Value, TFloatFormat::ffGeneral, 15, 0); }

std::string FloatToStrF(Extended Value, TFloatFormat Format, int Precision, int Digits) {
  if (!std::isfinite(Value)) return NonFinite(Value);
  // Precision is limited to 1..18 significant digits.
  Precision = std::clamp(Precision, 1, 18);
  TDecimal D = Expand(Value);
  // Rounding is done once here; FormatDecimal may round again at the requested decimals.
  RoundAt(D, Precision);
  return FormatDecimal(D, Format, Precision, Digits);
}

std::string FormatFloat(const std::string& Format, Extended Value) {
  if (!std::isfinite(Value)) return NonFinite(Value);
  std::vector<std::string> Sections = SplitSections(Format);
  // An empty pattern falls back to FloatToStr.
  if (Sections[0].empty() && Sections.size() == 1) return FloatToStr(Value);
  auto Section = [&](size_t I) -> const std::string* {
    // An empty section counts as absent, so ";;" falls back to the first section.
    return I < Sections.size() && !Sections[I].empty() ? &Sections[I] : nullptr;
  };
  const std::string* Chosen = &Sections[0];
  bool OwnNegative = false;
  // A negative section formats the magnitude and adds no sign of its own.
  if (Value < 0 && Section(1)) {
    Chosen = Section(1);
    OwnNegative = true;
  } else if (Value == 0 && Section(2)) {
    Chosen = Section(2);
  }
  TRendered R = RenderSection(*Chosen, Value);
  // A value that rounds to zero shows as zero: by the zero section when there is one, and never with a sign.
  if (R.Zero && Value != 0) {
    // Example: -0.004 with "0.00" rounds to zero and shows "0.00", with no minus.
    return RenderSection(Section(2) ? *Section(2) : Sections[0], 0).Text;
  }
  return (Value < 0 && !OwnNegative) ? "-" + R.Text : R.Text;
}

Extended StrToFloat(const std::string& S) {
  Extended V = 0;
  if (!ParseFloat(S, V)) throw EConvertError("'" + S + "' is not a valid floating point value");
  return V;
}

Extended StrToFloatDef(const std::string& S, Extended Default) {
  Extended V = 0;
  return ParseFloat(S, V) ? V : Default;
}

bool TryStrToFloat(const std::string& S, Extended& Value) { return ParseFloat(S, Value); }

// ---- currency ----

std::string CurrToStr(Currency Value) { return CurrToStrF(Value, TFloatFormat::ffGeneral, 0); }

std::string CurrToStrF(Currency Value, TFloatFormat Format, int Digits) {
  // Nineteen digits hold every amount, so nothing is rounded but the decimals asked for.
  return FormatDecimal(FromCurrency(Value), Format, 19, Digits);
}

Currency StrToCurr(const std::string& S) {
  Currency V;
  if (!ParseCurrency(S, V)) throw EConvertError("'" + S + "' is not a valid floating point value");
  return V;
}

// ---- dates and times ----

std::string FormatDateTime(const std::string& Format, TDateTime DateTime) {
  TDateParts P;
  DecodeDate(DateTime, P.Year, P.Month, P.Day);
  DecodeTime(DateTime, P.Hour, P.Min, P.Sec, P.MSec);
  // Filled in for the ddd and dddd fields.
  P.DayOfWeek = DayOfWeek(DateTime);
  std::string R;
  // An empty format is treated as "c".
  AppendDateTime(R, Format.empty() ? std::string("c") : Format, P, 0);
  return R;
}

std::string DateToStr(TDateTime Date) { return FormatDateTime("ddddd", Date); }
std::string TimeToStr(TDateTime Time) { return FormatDateTime("tt", Time); }
std::string DateTimeToStr(TDateTime DateTime) { return FormatDateTime("c", DateTime); }

bool TryStrToDate(const std::string& S, TDateTime& Value) {
  TScanner Sc{S};
  TDateTime D = 0;
  // AtEnd allows trailing blanks but no other text.
  if (!ScanDate(Sc, D) || !Sc.AtEnd()) return false;
  Value = D;
  return true;
}

bool TryStrToTime(const std::string& S, TDateTime& Value) {
  TScanner Sc{S};
  TDateTime T = 0;
  if (!ScanTime(Sc, T) || !Sc.AtEnd()) return false;
  Value = T;
  return true;
}

TDateTime StrToDate(const std::string& S) {
  TDateTime V = 0;
  if (!TryStrToDate(S, V)) throw EConvertError("'" + S + "' is not a valid date");
  return V;
}

TDateTime StrToTime(const std::string& S) {
  TDateTime V = 0;
  if (!TryStrToTime(S, V)) throw EConvertError("'" + S + "' is not a valid time");
  return V;
}

TDateTime StrToDateTime(const std::string& S) {
  TScanner Sc{S};
  TDateTime D = 0, T = 0;
  bool Ok;
  if (ScanDate(Sc, D)) {
    // The date must be followed by the end of the text or by a time.
    Ok = Sc.AtEnd() || ScanTime(Sc, T);
  } else {
    // A time alone is a time on day zero.
    Sc.Pos = 0;
    D = 0;
    Ok = ScanTime(Sc, T);
  }
  if (!Ok || !Sc.AtEnd()) throw EConvertError("'" + S + "' is not a valid date and time");
  return ComposeDateTime(D, T);
}

// ---- locale ----

void LoadFormatSettingsFromLocale() {
  // Read through a private locale object so the process-wide C locale, which
  // strtod and printf obey, stays as it was.
  locale_t Loc = newlocale(LC_ALL_MASK, "", static_cast<locale_t>(0));
  // With no usable locale the current settings are left unchanged.
  if (Loc == static_cast<locale_t>(0)) return;  // the environment names a locale that is not installed
  // uselocale changes only the calling thread, and localeconv and nl_langinfo below read that
  // thread's locale.
  locale_t Old = uselocale(Loc);
  TFormatSettings& F = FormatSettings;
  const lconv* Conv = localeconv();

  F.DecimalSeparator = SingleByte(Conv->decimal_point, F.DecimalSeparator);
  F.ThousandSeparator = SingleByte(Conv->thousands_sep, F.ThousandSeparator);
  // The two separators are kept distinct so parsing can tell them apart.
  if (F.ThousandSeparator == F.DecimalSeparator) F.ThousandSeparator = F.DecimalSeparator == ',' ? '.' : ',';
  F.ListSeparator = F.DecimalSeparator == ',' ? ';' : ',';
  if (Conv->currency_symbol && *Conv->currency_symbol) F.CurrencyString = Conv->currency_symbol;
  // CHAR_MAX means the locale leaves the value unspecified, so the current setting stays.
  if (Conv->frac_digits != CHAR_MAX) F.CurrencyDecimals = static_cast<Byte>(Conv->frac_digits);
  if (Conv->p_cs_precedes != CHAR_MAX && Conv->p_sep_by_space != CHAR_MAX)
    F.CurrencyFormat = static_cast<Byte>((Conv->p_cs_precedes ? 0 : 1) + (Conv->p_sep_by_space ? 2 : 0));
  if (Conv->n_cs_precedes != CHAR_MAX && Conv->n_sep_by_space != CHAR_MAX && Conv->n_sign_posn != CHAR_MAX)
    F.NegCurrFormat = NegativeLayout(Conv->n_cs_precedes != 0, Conv->n_sep_by_space != 0, Conv->n_sign_posn);

  for (int I = 0; I < 12; ++I) {
    F.ShortMonthNames[I] = nl_langinfo(static_cast<nl_item>(ABMON_1 + I));
    F.LongMonthNames[I] = nl_langinfo(static_cast<nl_item>(MON_1 + I));
  }
  for (int I = 0; I < 7; ++I) {
    F.ShortDayNames[I] = nl_langinfo(static_cast<nl_item>(ABDAY_1 + I));
    F.LongDayNames[I] = nl_langinfo(static_cast<nl_item>(DAY_1 + I));
  }
  // 24-hour locales leave the markers empty; keep the English ones for "ampm".
  if (*nl_langinfo(AM_STR)) F.TimeAMString = nl_langinfo(AM_STR);
  if (*nl_langinfo(PM_STR)) F.TimePMString = nl_langinfo(PM_STR);

  bool AmPm = false;
  std::string DateFmt = FromStrftime(nl_langinfo(D_FMT), AmPm);
  char DateSep = TakeSeparator(DateFmt, "dmy", '/');
  if (!DateFmt.empty()) {
    F.ShortDateFormat = DateFmt;
    if (DateSep != '\0') F.DateSeparator = DateSep;
  }
  std::string TimeFmt = FromStrftime(nl_langinfo(T_FMT), AmPm);
  char TimeSep = TakeSeparator(TimeFmt, "hns", ':');
  if (!TimeFmt.empty()) {
    F.LongTimeFormat = TimeFmt;
    if (TimeSep != '\0') F.TimeSeparator = TimeSep;
    // The short form is the long one without its seconds.
    std::string Short = TimeFmt;
    // ":ss" can be found only because TakeSeparator has already rewritten the locale's separator
    // as ':'.
    size_t P = Short.find(":ss");
    if (P != std::string::npos) Short.erase(P, 3);
    F.ShortTimeFormat = Short;
  }
  // The thread's previous locale is restored before this one is freed.
  uselocale(Old);
  freelocale(Loc);
}

}  // namespace vcl
