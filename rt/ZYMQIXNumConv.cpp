/*
 * Converts between text and numbers under the shared format settings (decimal and thousands
 * separators) and the package's switches for blank zeros, a plus sign and IP errors. Floats are
 * formatted by turning the value into decimal digit strings (TDecimalText: whole part, fraction
 * and a sign flag). Those strings are then rounded half away from zero, trimmed, grouped and
 * signed, so no binary rounding happens after the digits are fixed. Parsing goes the other way:
 * the text is checked and cleaned by hand, then handed to from_chars, with overflow and underflow
 * told apart. Small helpers cover hex, dotted IP addresses, padding, positions counted from 1 and
 * integer powers.
 */
#include "rt/ZYMQIXNumConv.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

namespace {

// Every byte up to the space counts as blank, control characters included; bytes above 127 do not,
// since the test is on the unsigned value.
bool IsBlank(char C) { return static_cast<unsigned char>(C) <= ' '; }
bool IsDigit(char C) { return C >= '0' && C <= '9'; }

std::string Quoted(const std::string& S) { return "'" + S + "'"; }

// Never returns, which lets callers such as TryStr2Int64 end a switch case with it.
[[noreturn]] void RaiseOutOfRange(const std::string& S) {
  throw vcl::EConvertError(Quoted(S) + rsValueOutOfRange);
}

// Trimmed view of S as [First, Last).
void TrimBounds(const std::string& S, size_t& First, size_t& Last) {
  First = 0;
  Last = S.size();
  while (First < Last && IsBlank(S[First])) ++First;
  while (Last > First && IsBlank(S[Last - 1])) --Last;
}

// 24 bytes hold the 20 digits of the largest 64-bit value.
std::string Digits(uint64_t V) {
  char Buf[24];
  auto R = std::to_chars(Buf, Buf + sizeof Buf, V);
  return std::string(Buf, R.ptr);
}

// Writes the sign the settings ask for in front of a formatted magnitude.
std::string Signed(bool Negative, bool Zero, std::string Body) {
  // A zero never gets a minus, so a negative value rounded to zero reads as 0 rather than -0; the
  // plus sign from ZYMNumPosSign skips zero as well.
  if (Negative && !Zero) return "-" + Body;
  if (!Zero && ZYMNumPosSign) return "+" + Body;
  return Body;
}

enum class TFixedStyle { Plain, Thousands };

// Declared ahead because FormatFixed falls back to it for large magnitudes.
std::string FormatScientific(vcl::Extended Value, int Decimals, bool TrimZeros);

std::string FormatSpecial(vcl::Extended Value) {
  // NaN carries no sign here; infinities keep theirs.
  if (std::isnan(Value)) return "NAN";
  return Value < 0 ? "-INF" : "INF";
}

std::string FormatFixed(vcl::Extended Value, int Decimals, TFixedStyle Style, bool TrimZeros) {
  if (!std::isfinite(Value)) return FormatSpecial(Value);
  // From 1e18 on the value goes to scientific form with the same decimals, e.g. 2e18 with 2
  // decimals gives 2.00E+18.
  if (std::fabs(Value) >= 1e18L) return FormatScientific(Value, Decimals, TrimZeros);
  if (Decimals < 0) Decimals = 0;
  detail::TDecimalText D = detail::ToDecimal(Value);
  detail::RoundDecimal(D, Decimals);
  // Zero is judged after rounding, so 0.004 with 2 decimals counts as zero: blank under
  // ZYMBlankWhenZero, else 0.00 with no minus.
  bool Zero = D.IsZero();
  if (Zero && ZYMBlankWhenZero) return "";
  // Trimming turns 1.50 into 1.5 and 2.00 into 2; an emptied fraction also drops the separator
  // below.
  if (TrimZeros) detail::TrimFraction(D);
  std::string Body = Style == TFixedStyle::Thousands ? detail::GroupThousands(D.Whole) : D.Whole;
  if (!D.Fraction.empty()) {
    Body += vcl::FormatSettings.DecimalSeparator;
    Body += D.Fraction;
  }
  return Signed(D.Negative, Zero, std::move(Body));
}

std::string FormatScientific(vcl::Extended Value, int Decimals, bool TrimZeros) {
  if (!std::isfinite(Value)) return FormatSpecial(Value);
  if (Decimals < 0) Decimals = 0;
  detail::TDecimalText D = detail::ToDecimal(Value);
  // Significant digits and the power of ten of the first one.
  std::string Sig;
  int Exp = 0;
  // A whole part other than 0 holds the first significant digit: 123.45 gives Sig 12345 and Exp 2.
  if (D.Whole != "0") {
    Sig = D.Whole + D.Fraction;
    Exp = static_cast<int>(D.Whole.size()) - 1;
  } else {
    // Below 1 the exponent counts the fraction's leading zeros: 0.00312 has Lead 2, Sig 312 and
    // Exp -3.
    size_t Lead = D.Fraction.find_first_not_of('0');
    if (Lead != std::string::npos) {
      Sig = D.Fraction.substr(Lead);
      Exp = -static_cast<int>(Lead) - 1;
    }
  }
  bool Zero = Sig.empty();
  if (Zero) {
    if (ZYMBlankWhenZero) return "";
    Sig.assign(1, '0');  // assign(const char*) trips a false GCC 12 -Wrestrict
  }
  // Round the significant digits to 1 + Decimals, half away from zero.
  detail::TDecimalText M;
  // The significant digits are laid out as d.ddd, so rounding the fraction keeps Decimals places
  // after the first digit.
  M.Whole = Sig.substr(0, 1);
  M.Fraction = Sig.substr(1);
  detail::RoundDecimal(M, Decimals);
  // 9.996 rounded to 2 decimals gives Whole 10 and Fraction 00; the extra whole digit moves into
  // the fraction and the last fraction digit is dropped, giving 1.00 with Exp one higher.
  if (M.Whole.size() > 1) {  // 9.99.. rounded up to 10.0..
    M.Fraction = M.Whole.substr(1) + M.Fraction;
    M.Fraction.pop_back();
    M.Whole = M.Whole.substr(0, 1);
    ++Exp;
  }
  // A zero prints with exponent 00, e.g. 0.00E+00.
  if (Zero) Exp = 0;
  if (TrimZeros) detail::TrimFraction(M);
  std::string Body = M.Whole;
  if (!M.Fraction.empty()) {
    Body += vcl::FormatSettings.DecimalSeparator;
    Body += M.Fraction;
  }
  Body += 'E';
  Body += Exp < 0 ? '-' : '+';
  std::string E = Digits(static_cast<uint64_t>(Exp < 0 ? -Exp : Exp));
  // The exponent has at least two digits: 5 prints as 05 and 123 as 123.
  if (E.size() < 2) E.insert(0, 2 - E.size(), '0');
  Body += E;
  return Signed(D.Negative, Zero, std::move(Body));
}

// Reads [sign] decimal digits (thousands separators allowed among them) into a
// magnitude; false when anything else is present or the magnitude passes Limit.
enum class TIntParse { Ok, Malformed, Overflow };

// Blanks may sit between the sign and the digits. A thousands separator is taken anywhere after
// the first digit, so with a comma separator 1,,2 reads as 12.
TIntParse ParseInteger(const std::string& S, bool& Negative, uint64_t& Magnitude) {
  size_t I, Last;
  TrimBounds(S, I, Last);
  Negative = false;
  Magnitude = 0;
  if (I < Last && (S[I] == '+' || S[I] == '-')) {
    Negative = S[I] == '-';
    ++I;
    while (I < Last && IsBlank(S[I])) ++I;
  }
  const char Sep = vcl::FormatSettings.ThousandSeparator;
  bool Any = false, Overflow = false;
  for (; I < Last; ++I) {
    char C = S[I];
    if (IsDigit(C)) {
      Any = true;
      uint64_t Next;
      // Past 2^64 - 1 the magnitude stops growing, but scanning goes on, so later junk still
      // reports Malformed rather than Overflow.
      if (__builtin_mul_overflow(Magnitude, 10u, &Next) ||
          __builtin_add_overflow(Next, static_cast<uint64_t>(C - '0'), &Next))
        Overflow = true;
      else
        Magnitude = Next;
      continue;
    }
    // A separator before any digit, as in ',5', is malformed.
    if (C == Sep && Any) continue;
    return TIntParse::Malformed;
  }
  // A bare sign or blank text has no digit.
  if (!Any) return TIntParse::Malformed;
  return Overflow ? TIntParse::Overflow : TIntParse::Ok;
}

bool IsLatin1Letter(unsigned char C) {
  // ASCII letters plus the Latin-1 bytes from 0xC0 up, except the multiplication and division
  // signs (0xD7, 0xF7).
  return (C >= 'A' && C <= 'Z') || (C >= 'a' && C <= 'z') || (C >= 0xC0 && C != 0xD7 && C != 0xF7);
}

}  // namespace

// ---- detail ----

namespace detail {

bool TDecimalText::IsZero() const {
  // Empty or all-zero digits are zero whatever the sign flag says.
  return Whole.find_first_not_of('0') == std::string::npos && Fraction.find_first_not_of('0') == std::string::npos;
}

/// True when V's exact value is a decimal of at most 19 significant digits
/// (an integer below 2^64, or Mantissa / 2^k whose Mantissa * 5^k is below 10^19).
static bool IsShortDecimal(double V) {
  int Exp = 0;
  // frexp gives M in [0.5, 1), so M * 2^53 is the double's 53-bit integer mantissa exactly.
  const double M = std::frexp(std::fabs(V), &Exp);
  uint64_t Mant = static_cast<uint64_t>(std::ldexp(M, 53));
  if (Mant == 0) return true;
  int E = Exp - 53;  // V = Mant * 2^E
  // Stripping trailing zero bits leaves an odd mantissa, e.g. 0.75 = 3 * 2^-2.
  const int Zeros = __builtin_ctzll(Mant);
  Mant >>= Zeros;
  E += Zeros;
  // For E >= 0 the value is an integer; it qualifies when Mant's bit length plus E is at most 64,
  // i.e. the value is below 2^64.
  if (E >= 0) return E + (64 - __builtin_clzll(Mant)) <= 64;
  const int K = -E;
  if (K > 27) return false;  // Mant * 5^K (odd, so no trailing zero) has more than 19 digits
  unsigned __int128 P = Mant;
  // Mant / 2^K equals Mant * 5^K / 10^K, so the decimal's digits are those of Mant * 5^K: 0.75
  // gives 3 * 25 = 75, two digits. Below 2^53 times 5^27 the product fits in 128 bits.
  for (int I = 0; I < K; ++I) P *= 5;
  return P < static_cast<unsigned __int128>(10'000'000'000'000'000'000ULL);
}

TDecimalText ToDecimal(vcl::Extended X) {
  TDecimalText D;
  // Zero and non-finite values leave D at its defaults; the formatters handle non-finite values
  // before calling.
  if (X == 0 || !std::isfinite(X)) return D;
  D.Negative = X < 0;
  char Buf[64];
  std::to_chars_result R;
  const double AsDouble = static_cast<double>(X);
  // Writes |V| in shortest round-trip scientific form and answers how many significant digits that
  // took.
  auto Write = [&](auto V) {
    R = std::to_chars(Buf, Buf + sizeof Buf, std::fabs(V), std::chars_format::scientific);
    int Digits = 0;
    for (const char* Q = Buf; Q < R.ptr && *Q != 'e'; ++Q) Digits += IsDigit(*Q);
    return Digits;
  };
  // A long double that no double equals is written at long double precision. Otherwise the shorter
  // double text is used, so 0.1 stored as a double reads as 0.1 rather than a long binary
  // expansion.
  if (static_cast<vcl::Extended>(AsDouble) != X) {
    Write(X);
  } else if (Write(AsDouble) > 15 && IsShortDecimal(AsDouble)) {
    // The double is exactly a decimal of at most 19 digits, which its own
    // shortest text (16 or 17 digits) does not show in full; the long double
    // text does, exactly.
    Write(X);
  }
  // "d[.ddd]e[+-]xx"
  std::string Sig;
  const char* P = Buf;
  for (; P < R.ptr && *P != 'e'; ++P)
    if (IsDigit(*P)) Sig += *P;
  int Exp = 0;
  // Reads the exponent after 'e', stepping over a '+', which from_chars does not accept for
  // integers.
  if (P < R.ptr) std::from_chars(P + 1 + (P[1] == '+'), R.ptr, Exp);
  // Value = 0.Sig * 10^(Exp + 1).
  int Point = Exp + 1;
  if (Point <= 0) {
    // D.Whole is "0" already.
    D.Fraction.assign(static_cast<size_t>(-Point), '0');
    D.Fraction += Sig;
  } else if (static_cast<size_t>(Point) >= Sig.size()) {
    // A point past the digits pads zeros: 1.2e5 gives 120000.
    D.Whole = Sig + std::string(static_cast<size_t>(Point) - Sig.size(), '0');
  } else {
    D.Whole = Sig.substr(0, static_cast<size_t>(Point));
    D.Fraction = Sig.substr(static_cast<size_t>(Point));
  }
  return D;
}

// The value is Magnitude / 10^Scale: 12345 with Scale 2 gives 123.45, and 5 with Scale 3 is padded
// to 0005, giving 0.005. A negative Scale appends zeros.
TDecimalText ToDecimal(uint64_t Magnitude, bool Negative, int Scale) {
  TDecimalText D;
  D.Negative = Negative && Magnitude != 0;
  std::string All = Digits(Magnitude);
  if (Scale <= 0) {
    D.Whole = Magnitude == 0 ? "0" : All + std::string(static_cast<size_t>(-Scale), '0');
    return D;
  }
  if (All.size() <= static_cast<size_t>(Scale)) All.insert(0, static_cast<size_t>(Scale) + 1 - All.size(), '0');
  D.Whole = All.substr(0, All.size() - static_cast<size_t>(Scale));
  D.Fraction = All.substr(All.size() - static_cast<size_t>(Scale));
  return D;
}

// Cuts the fraction to exactly Decimals digits, rounding half away from zero by the first dropped
// digit alone (the digits are a magnitude): 2.345 gives 2.35, and 9.995 carries through to 10.00.
void RoundDecimal(TDecimalText& D, int Decimals) {
  if (Decimals < 0) Decimals = 0;
  size_t N = static_cast<size_t>(Decimals);
  // A short fraction is padded: 1.5 to 3 decimals gives 1.500.
  if (D.Fraction.size() <= N) {
    D.Fraction.append(N - D.Fraction.size(), '0');
    return;
  }
  bool Up = D.Fraction[N] >= '5';
  D.Fraction.resize(N);
  if (!Up) return;
  // Carry through the fraction, then the whole part.
  for (size_t I = N; I-- > 0;) {
    if (D.Fraction[I] != '9') {
      ++D.Fraction[I];
      return;
    }
    D.Fraction[I] = '0';
  }
  for (size_t I = D.Whole.size(); I-- > 0;) {
    if (D.Whole[I] != '9') {
      ++D.Whole[I];
      return;
    }
    D.Whole[I] = '0';
  }
  // Every digit was 9, so the carry adds a new leading 1.
  D.Whole.insert(D.Whole.begin(), '1');
}

void TrimFraction(TDecimalText& D) {
  size_t N = D.Fraction.find_last_not_of('0');
  // An all-zero fraction becomes empty.
  D.Fraction.resize(N == std::string::npos ? 0 : N + 1);
}

std::string GroupThousands(const std::string& Whole) {
  const char Sep = vcl::FormatSettings.ThousandSeparator;
  // A '\0' separator turns grouping off.
  if (Whole.size() <= 3 || Sep == '\0') return Whole;
  std::string R;
  R.reserve(Whole.size() + Whole.size() / 3);
  // The first group takes the remainder: 1234567 gives 1, 234, 567.
  size_t Lead = Whole.size() % 3;
  if (Lead == 0) Lead = 3;
  R.append(Whole, 0, Lead);
  for (size_t I = Lead; I < Whole.size(); I += 3) {
    R += Sep;
    R.append(Whole, I, 3);
  }
  return R;
}

// Rounds D to Scale decimals and reads all its digits as one integer, the value times 10^Scale:
// 12.345 with Scale 2 gives 1235. Answers false when that integer does not fit Limit.
bool ScaledInteger(TDecimalText D, int Scale, uint64_t Limit, int64_t& Result) {
  RoundDecimal(D, Scale);
  std::string All = D.Whole + D.Fraction;
  size_t Lead = All.find_first_not_of('0');
  All.erase(0, Lead == std::string::npos ? All.size() : Lead);
  if (All.size() > 20) return false;  // more digits than any 64-bit value has
  uint64_t M = 0;
  for (char C : All) {
    if (__builtin_mul_overflow(M, 10u, &M) || __builtin_add_overflow(M, static_cast<uint64_t>(C - '0'), &M))
      return false;
  }
  // Two's complement: the negative side holds one more value (-2^63 for a Limit of 2^63 - 1).
  if (M > Limit + (D.Negative ? 1u : 0u)) return false;
  // Unsigned 0 - M wraps to M's two's complement, so -2^63 converts without a signed overflow.
  Result = D.Negative ? static_cast<int64_t>(0 - M) : static_cast<int64_t>(M);
  return true;
}

void RefuseUnlessBlank(const std::string& S, const char* Invalid) {
  // Blank text returns quietly; anything else raises with the text quoted and Invalid appended.
  if (!vcl::Trim(S).empty()) throw vcl::EConvertError("'" + S + "'" + Invalid);
}

// Takes digits with at most one decimal separator, and thousands separators only before the
// decimal one and after a digit. '.5' is accepted with Whole 0, but a bare separator has no digit
// and fails.
bool ParseUnsignedDecimal(const std::string& S, TDecimalText& D) {
  const char Dec = vcl::FormatSettings.DecimalSeparator;
  const char Sep = vcl::FormatSettings.ThousandSeparator;
  D.Whole.clear();
  D.Fraction.clear();
  bool InFraction = false, Any = false;
  for (char C : S) {
    if (IsDigit(C)) {
      Any = true;
      (InFraction ? D.Fraction : D.Whole) += C;
    } else if (C == Dec && !InFraction) {
      InFraction = true;
    } else if (C == Sep && !InFraction && Any) {
      continue;
    } else {
      return false;
    }
  }
  if (!Any) return false;
  size_t Lead = D.Whole.find_first_not_of('0');
  // Leading zeros go, so Whole is "0" or starts with a nonzero digit, which the magnitude test in
  // TryStr2Float relies on.
  D.Whole = Lead == std::string::npos ? "0" : D.Whole.substr(Lead);
  return true;
}

}  // namespace detail

// ---- text to numbers ----

bool TryStr2Float(const std::string& S, vcl::Extended& Value) {
  Value = 0;
  size_t I, Last;
  TrimBounds(S, I, Last);
  // One trailing percent sign is dropped without scaling, so '12 %' reads as 12.
  if (I < Last && S[Last - 1] == '%') {
    --Last;
    while (Last > I && IsBlank(S[Last - 1])) --Last;
  }
  // Blank text or a lone % is no number.
  if (I == Last) return false;
  bool Negative = false;
  if (S[I] == '+' || S[I] == '-') {
    Negative = S[I] == '-';
    ++I;
    while (I < Last && IsBlank(S[I])) ++I;
  }
  // Split off the exponent; an unfinished one ("E", "E-") is ignored.
  size_t E = I;
  while (E < Last && S[E] != 'E' && S[E] != 'e') ++E;
  detail::TDecimalText D;
  if (!detail::ParseUnsignedDecimal(S.substr(I, E - I), D)) return false;
  long Exp = 0;
  if (E < Last) {
    size_t P = E + 1;
    bool ExpNeg = false;
    if (P < Last && (S[P] == '+' || S[P] == '-')) {
      ExpNeg = S[P] == '-';
      ++P;
    }
    if (P < Last) {
      for (; P < Last; ++P) {
        if (!IsDigit(S[P])) return false;
        // Digits beyond 100000 stop changing the exponent, already far out of range, so a long run
        // of digits cannot overflow it.
        if (Exp < 100000) Exp = Exp * 10 + (S[P] - '0');
      }
      if (ExpNeg) Exp = -Exp;
    }
  }
  // Rebuilds the number in the '.' and 'e' form from_chars reads: with a comma decimal and a '.'
  // separator, '1.234,5' becomes '1234.5e0'.
  std::string Clean = D.Whole;
  if (!D.Fraction.empty()) {
    Clean += '.';
    Clean += D.Fraction;
  }
  Clean += 'e';
  Clean += std::to_string(Exp);
  vcl::Extended V = 0;
  auto R = std::from_chars(Clean.data(), Clean.data() + Clean.size(), V);
  if (R.ec == std::errc::result_out_of_range) {
    // from_chars reports underflow and overflow alike: tell them apart by the
    // power of ten of the first significant digit.
    long Magnitude;
    // Magnitude is the power of ten just above the first significant digit. 5e-5000 gives 1 - 5000
    // = -4999, which underflows to 0; 5e5000 gives 5001, which raises.
    if (D.Whole != "0") {
      Magnitude = static_cast<long>(D.Whole.size()) + Exp;
    } else {
      size_t Lead = D.Fraction.find_first_not_of('0');
      if (Lead == std::string::npos) return true;  // a zero mantissa
      Magnitude = -static_cast<long>(Lead) + Exp;
    }
    if (Magnitude < 0) {
      Value = 0;
      return true;
    }
    // Overflow raises rather than answering false.
    RaiseOutOfRange(S);
  }
  if (R.ec != std::errc()) return false;
  // The sign is applied last, since the mantissa was parsed unsigned.
  Value = Negative ? -V : V;
  return true;
}

vcl::Extended Str2Float(const std::string& S) {
  vcl::Extended V;
  // Unparsable text gives 0; out-of-range text still raises.
  return TryStr2Float(S, V) ? V : 0;
}

bool TryStr2Int64(const std::string& S, vcl::Int64& Value) {
  Value = 0;
  bool Negative;
  uint64_t M;
  switch (ParseInteger(S, Negative, M)) {
    case TIntParse::Malformed:
      return false;
    case TIntParse::Overflow:
      RaiseOutOfRange(S);
    case TIntParse::Ok:
      break;
  }
  constexpr uint64_t MaxPos = static_cast<uint64_t>(std::numeric_limits<int64_t>::max());
  // A negative value may reach magnitude 2^63, one beyond int64's positive maximum.
  if (M > MaxPos + (Negative ? 1 : 0)) RaiseOutOfRange(S);
  Value = Negative ? static_cast<int64_t>(0 - M) : static_cast<int64_t>(M);
  return true;
}

vcl::Int64 Str2Int64(const std::string& S) {
  vcl::Int64 V;
  return TryStr2Int64(S, V) ? V : 0;
}

vcl::Word Str2Word(const std::string& S) {
  vcl::Int64 V = Str2Int64(S);
  // Malformed text has already become 0; values outside 0..65535 raise.
  if (V < 0 || V > 0xFFFF) RaiseOutOfRange(S);
  return static_cast<vcl::Word>(V);
}

vcl::LongWord IPStr2LWord(const std::string& S) {
  size_t I, Last;
  TrimBounds(S, I, Last);
  if (I == Last) return 0;
  uint32_t Result = 0;
  int Parts = 0;
  bool Ok = true;
  while (Ok) {
    size_t Start = I;
    unsigned Part = 0;
    while (I < Last && IsDigit(S[I]) && I - Start < 3) Part = Part * 10 + static_cast<unsigned>(S[I++] - '0');
    if (I == Start || Part > 255) {
      Ok = false;
      break;
    }
    Result = (Result << 8) | Part;
    ++Parts;
    if (I == Last) break;
    // A fifth part or any non-dot separator fails; a trailing dot leaves an empty part, which
    // fails above.
    if (S[I] != '.' || Parts == 4) {
      Ok = false;
      break;
    }
    ++I;
  }
  if (Ok && Parts == 4) return Result;
  if (ZYMRaiseIPError) throw vcl::EConvertError(Quoted(S) + rsInvalidIPAddress);
  return 0;
}

std::string LWord2IPStr(vcl::LongWord Value) {
  if (Value == 0 && ZYMBlankWhenZero) return "";
  std::string R;
  R.reserve(15);
  // The top byte comes first, matching IPStr2LWord.
  for (int Shift = 24; Shift >= 0; Shift -= 8) {
    R += Digits((Value >> Shift) & 0xFF);
    if (Shift) R += '.';
  }
  return R;
}

vcl::LongWord Hex2LWord(const std::string& S) {
  size_t I, Last;
  TrimBounds(S, I, Last);
  // '0x' counts as a prefix only with at least one character after it; any non-hex character gives
  // 0.
  if (I < Last && S[I] == '$')
    ++I;
  else if (Last - I > 2 && S[I] == '0' && (S[I + 1] == 'x' || S[I + 1] == 'X'))
    I += 2;
  if (I == Last) return 0;
  uint64_t V = 0;
  for (; I < Last; ++I) {
    char C = S[I];
    unsigned D;
    if (IsDigit(C))
      D = static_cast<unsigned>(C - '0');
    else if (C >= 'A' && C <= 'F')
      D = static_cast<unsigned>(C - 'A' + 10);
    else if (C >= 'a' && C <= 'f')
      D = static_cast<unsigned>(C - 'a' + 10);
    else
      return 0;
    V = V * 16 + D;
    // Checked after every digit, so V stays below 2^36 and cannot wrap.
    if (V > 0xFFFFFFFFu) RaiseOutOfRange(S);
  }
  return static_cast<vcl::LongWord>(V);
}

std::string Int2EHex(uint64_t Value) { return Int2ZHex(Value, 0); }

// Uppercase hex padded with zeros to Digits: 255 with 4 gives 00FF.
std::string Int2ZHex(uint64_t Value, int Digits) {
  if (Value == 0 && ZYMBlankWhenZero) return "";
  char Buf[24];
  auto R = std::to_chars(Buf, Buf + sizeof Buf, Value, 16);
  std::string H(Buf, R.ptr);
  for (char& C : H)
    if (C >= 'a' && C <= 'f') C = static_cast<char>(C - 32);
  return PadChLeftStr(H, '0', Digits);
}

// ---- numbers to text ----

std::string Int2EStr(vcl::Int64 Value) {
  if (Value == 0 && ZYMBlankWhenZero) return "";
  // Negating in unsigned handles the smallest int64, whose magnitude no int64 holds.
  uint64_t M = Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
  return Signed(Value < 0, Value == 0, Digits(M));
}

std::string Int2CEStr(vcl::Int64 Value) {
  if (Value == 0 && ZYMBlankWhenZero) return "";
  uint64_t M = Value < 0 ? 0 - static_cast<uint64_t>(Value) : static_cast<uint64_t>(Value);
  return Signed(Value < 0, Value == 0, detail::GroupThousands(Digits(M)));
}

// The four fixed forms differ only in thousands grouping (the C forms) and trimming trailing zeros
// (the 2 forms).
std::string Float2EStr(vcl::Extended Value, int Decimals) {
  return FormatFixed(Value, Decimals, TFixedStyle::Plain, false);
}

std::string Float2CEStr(vcl::Extended Value, int Decimals) {
  return FormatFixed(Value, Decimals, TFixedStyle::Thousands, false);
}

std::string Float2EStr2(vcl::Extended Value, int Decimals) {
  return FormatFixed(Value, Decimals, TFixedStyle::Plain, true);
}

std::string Float2CEStr2(vcl::Extended Value, int Decimals) {
  return FormatFixed(Value, Decimals, TFixedStyle::Thousands, true);
}

std::string SciFloat2EStr(vcl::Extended Value, int Decimals) { return FormatScientific(Value, Decimals, false); }

std::string SciFloat2EStr2(vcl::Extended Value, int Decimals) { return FormatScientific(Value, Decimals, true); }

// ---- strings ----

std::string RightAfterStr(const std::string& S, int Pos) {
  // Pos counts from 1: ('abcd', 1) gives 'bcd'.
  if (Pos < 1) return S;
  if (static_cast<size_t>(Pos) >= S.size()) return "";
  return S.substr(static_cast<size_t>(Pos));
}

std::string PadChLeftStr(const std::string& S, char Ch, int Len) {
  if (Len <= 0 || S.size() >= static_cast<size_t>(Len)) return S;
  return std::string(static_cast<size_t>(Len) - S.size(), Ch) + S;
}

// Positions count from 1 and 0 means not found: 'a' in 'banana' from 3 gives 4.
int ZYMPosCh(char Ch, const std::string& S, int StartPos) {
  if (StartPos < 1) StartPos = 1;
  if (static_cast<size_t>(StartPos) > S.size()) return 0;
  size_t P = S.find(Ch, static_cast<size_t>(StartPos) - 1);
  return P == std::string::npos ? 0 : static_cast<int>(P) + 1;
}

// Lowers everything, then raises the first letter of each word. A digit or apostrophe does not
// start a new word, so don't becomes Don't and 3rd stays 3rd.
std::string ZYMProperStr(const std::string& S) {
  std::string R = vcl::AnsiLowerCase(S);
  bool WordStart = true;
  for (char& C : R) {
    unsigned char U = static_cast<unsigned char>(C);
    if (IsLatin1Letter(U)) {
      if (WordStart) C = vcl::AnsiUpperCase(std::string(1, C))[0];
      WordStart = false;
    } else {
      WordStart = !(IsDigit(C) || C == '\'');
    }
  }
  return R;
}

// ---- arithmetic ----

bool FloatIsZero(vcl::Extended X, vcl::Extended Epsilon) { return std::fabs(X) <= Epsilon; }

bool FloatIsPositive(vcl::Extended X) { return X > 0; }

// 0 to a negative power raises division by zero. A negative base needs a whole exponent, so
// (-8)^(1/3) raises. Infinity from finite inputs raises as overflow.
vcl::Extended XtoY(vcl::Extended X, vcl::Extended Y) {
  if (std::isnan(X) || std::isnan(Y)) throw vcl::EMathError(rsNotANumber);
  if (Y == 0) return 1;
  if (X == 0) {
    if (Y < 0) throw vcl::EZeroDivide(rsDivByZero);
    return 0;
  }
  if (X < 0 && std::trunc(Y) != Y) throw vcl::EMathError(rsNoRealPower);
  vcl::Extended R = std::pow(X, Y);
  if (std::isinf(R) && std::isfinite(X) && std::isfinite(Y)) throw vcl::EOverflow(rsFloatOverflow);
  return R;
}

// Squares and multiplies: exponent 13 (binary 1101) multiplies in B, B^4 and B^8.
vcl::Extended ZYMIntPower(vcl::Extended Base, int Exponent) {
  if (Exponent == 0) return 1;
  if (Base == 0 && Exponent < 0) throw vcl::EZeroDivide(rsDivByZero);
  // Unsigned so that the smallest int can be negated.
  unsigned N = Exponent < 0 ? 0u - static_cast<unsigned>(Exponent) : static_cast<unsigned>(Exponent);
  vcl::Extended R = 1, B = Base;
  while (N) {
    if (N & 1) R *= B;
    N >>= 1;
    // Skips the final squaring, which the result would not use and which could overflow.
    if (N) B *= B;
  }
  return Exponent < 0 ? 1 / R : R;
}

// NaN compares neither way and gives 0.
int ZYMSign(vcl::Extended X) {
  if (X > 0) return 1;
  if (X < 0) return -1;
  return 0;
}

}  // namespace zymqix
