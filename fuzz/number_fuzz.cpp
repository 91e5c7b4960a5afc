// The number, IP and hex parsers on arbitrary text. Each parser either reads
// a value, refuses the text (0 or false) or raises vcl::EConvertError; any
// other outcome is a fault. A value that parses goes through its formatter and
// back: integers, addresses and hex values exactly; a float's fixed-point
// text reads back to a value that shows as the same text, with or without
// thousands separators (the display an edit keeps).
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "rt/ZYMQIXNumConv.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/core/SysUtils.h"

using namespace zymqix;

namespace {

/// Reads a formatter's text back; blank text (ZYMBlankWhenZero) stands for 0.
bool ReadBack(const std::string& Text, vcl::Extended& V) {
  if (Text.empty()) {
    V = 0;
    return true;
  }
  return TryStr2Float(Text, V);
}

/// Digits of a fixed-point text from its first non-zero digit to its last.
int SignificantDigits(const std::string& Text) {
  const size_t First = Text.find_first_of("123456789");
  if (First == std::string::npos) return 0;
  const size_t Last = Text.find_last_of("123456789");
  int N = 0;
  for (size_t I = First; I <= Last; ++I) N += Text[I] >= '0' && Text[I] <= '9';
  return N;
}

void CheckFloat(const std::string& S, int Decimals) {
  vcl::Extended V;
  bool Ok;
  try {
    Ok = TryStr2Float(S, V);
  } catch (const vcl::EConvertError&) {
    return;  // too large for the type
  }
  if (!Ok) {
    FUZZ_CHECK(V == 0, "refused text must give 0: '" + S + "'");
    return;
  }
  FUZZ_CHECK(std::isfinite(V), "a parsed float must be finite: '" + S + "'");
  if (std::fabs(V) >= 1e18L) return;  // shown in scientific form, checked below
  const std::string Text = Float2EStr(V, Decimals);
  vcl::Extended Back;
  FUZZ_CHECK(ReadBack(Text, Back), "'" + Text + "' from '" + S + "' must parse");
  // Only a text of at most 15 significant digits is sure to show as itself:
  // read back, it may be a double, which shows as its shortest text. And the
  // scientific form starts at 1E18 by the value before rounding, so a value
  // just below it shows in fixed form as a text that reads as 1E18.
  if (SignificantDigits(Text) <= 15 && std::fabs(Back) < 1e18L)
    FUZZ_CHECK(Float2EStr(Back, Decimals) == Text, "'" + Text + "' must show as itself, from '" + S + "'");
  vcl::Extended Grouped;
  const std::string CText = Float2CEStr(V, Decimals);
  FUZZ_CHECK(ReadBack(CText, Grouped) && Grouped == Back,
             "grouped '" + CText + "' must read as '" + Text + "'");
  const std::string Sci = SciFloat2EStr(V, Decimals);
  vcl::Extended SciBack;
  FUZZ_CHECK(ReadBack(Sci, SciBack), "'" + Sci + "' must parse");
  FUZZ_CHECK(SciFloat2EStr(SciBack, Decimals) == Sci, "'" + Sci + "' must show as itself");
}

void CheckInt(const std::string& S) {
  vcl::Int64 V;
  bool Ok;
  try {
    Ok = TryStr2Int64(S, V);
  } catch (const vcl::EConvertError&) {
    return;
  }
  if (!Ok) {
    FUZZ_CHECK(V == 0, "refused text must give 0: '" + S + "'");
    return;
  }
  for (const std::string& Text : {Int2EStr(V), Int2CEStr(V)}) {
    vcl::Int64 Back = 0;
    FUZZ_CHECK((Text.empty() || TryStr2Int64(Text, Back)) && Back == V, "'" + Text + "' must read back, from '" + S + "'");
  }
  try {
    const vcl::Word W = Str2Word(S);
    FUZZ_CHECK(W == V, "Str2Word must agree with Str2Int64: '" + S + "'");
  } catch (const vcl::EConvertError&) {
    FUZZ_CHECK(V < 0 || V > 0xFFFF, "Str2Word refused a word: '" + S + "'");
  }
}

void CheckIP(const std::string& S) {
  vcl::LongWord V;
  try {
    V = IPStr2LWord(S);
  } catch (const vcl::EConvertError&) {
    FUZZ_CHECK(ZYMRaiseIPError, "only ZYMRaiseIPError may raise: '" + S + "'");
    return;
  }
  const std::string Text = LWord2IPStr(V);
  FUZZ_CHECK(IPStr2LWord(Text) == V, "'" + Text + "' must read back, from '" + S + "'");
}

void CheckHex(const std::string& S) {
  vcl::LongWord V;
  try {
    V = Hex2LWord(S);
  } catch (const vcl::EConvertError&) {
    return;
  }
  for (const std::string& Text : {Int2EHex(V), Int2ZHex(V, 8), "$" + Int2EHex(V), "0x" + Int2ZHex(V, 3)})
    FUZZ_CHECK(Hex2LWord(Text) == V, "'" + Text + "' must read back, from '" + S + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TInput In(Data, Size);
  ResetZYMSettings();
  vcl::ResetFormatSettings();
  const uint8_t Options = In.Byte();
  if (Options & 1) {  // a comma-decimal locale
    vcl::FormatSettings.DecimalSeparator = ',';
    vcl::FormatSettings.ThousandSeparator = '.';
  }
  ZYMBlankWhenZero = Options & 2;
  ZYMNumPosSign = Options & 4;
  ZYMRaiseIPError = Options & 8;
  const int Decimals = static_cast<int>(In.Pick(20)) - 1;
  const std::string S = In.Rest();
  CheckFloat(S, Decimals);
  CheckInt(S);
  CheckIP(S);
  CheckHex(S);
  return 0;
}
