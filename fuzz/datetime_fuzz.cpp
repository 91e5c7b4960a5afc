// The date and time parsers on arbitrary text and formats. With
// ZYMRaiseDateError set a parser gives a valid date-time or raises
// vcl::EConvertError; without it, bad text gives 0 and nothing raises. A date
// that parses is written with a four-digit year (the short format, and ISO
// order, which Str2Date reads whatever the locale's order) and read back as
// the same day; a time is written to the millisecond and read back as the
// same time.
#include <cmath>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "rt/ZYMQIXDateTime.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/core/Host.h"
#include "vcl/core/SysUtils.h"

using namespace zymqix;

namespace {

std::string Show(double V) {
  char Buf[40];
  std::snprintf(Buf, sizeof Buf, "%.17g", V);
  return Buf;
}

/// Runs Parse under ZYMRaiseDateError: a valid value, or EConvertError. Then
/// the same without it: the same value, or 0 where it raised.
template <class F>
bool Parse(F Fn, const std::string& What, double& Value) {
  bool Raised = false;
  {
    TZYMSettingGuard G(ZYMRaiseDateError, true);
    try {
      Value = Fn();
      FUZZ_CHECK(ZYMValidDateTime(Value), What + " gave no valid date-time: " + Show(Value));
    } catch (const vcl::EConvertError&) {
      Raised = true;
    }
  }
  TZYMSettingGuard G(ZYMRaiseDateError, false);
  const double Quiet = Fn();
  FUZZ_CHECK(Raised ? Quiet == 0 : Quiet == Value, What + " changed without ZYMRaiseDateError: " + Show(Quiet));
  return !Raised;
}

void CheckDate(double V, const std::string& From) {
  const double Day = std::trunc(V);
  for (const char* Format : {"", "yyyy-mm-dd"}) {
    const std::string Text = Date2FormatStr(V, Format);
    double Back = 0;
    FUZZ_CHECK(Parse([&] { return Str2Date(Text); }, "Str2Date('" + Text + "')", Back),
               "'" + Text + "' must parse, from " + From);
    FUZZ_CHECK(Back == Day, "'" + Text + "' must read back as day " + Show(Day) + ", from " + From);
  }
}

void CheckTime(double V, const std::string& From) {
  const std::string Text = Time2FormatStr(V, "hh:nn:ss.zzz");
  double Back = 0;
  FUZZ_CHECK(Parse([&] { return Str2Time(Text); }, "Str2Time('" + Text + "')", Back),
             "'" + Text + "' must parse, from " + From);
  FUZZ_CHECK(Time2FormatStr(Back, "hh:nn:ss.zzz") == Text, "'" + Text + "' must read back as itself, from " + From);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  static vcl::THostScope HostScope;
  vcl::Host().FixNow(45000.5);  // the current year matters to yearless and two-digit dates
  fuzz::TInput In(Data, Size);
  ResetZYMSettings();
  vcl::ResetFormatSettings();
  static const char* const ShortFormats[] = {"m/d/yyyy", "dd/mm/yyyy", "yyyy/mm/dd", "d/mmm/yyyy"};
  vcl::FormatSettings.ShortDateFormat = ShortFormats[In.Pick(4)];
  vcl::FormatSettings.DateSeparator = "/.-"[In.Pick(3)];
  ZYM2DigitYr = static_cast<TZYM2DigitYr>(In.Pick(3));
  ZYM2DigitCutOff = static_cast<vcl::Word>(1900 + In.Pick(150));
  const unsigned Kind = In.Pick(3);
  std::string S = In.Rest();
  double V = 0;
  if (Kind == 0) {
    if (Parse([&] { return Str2Date(S); }, "Str2Date", V)) CheckDate(V, "'" + S + "'");
  } else if (Kind == 1) {
    if (Parse([&] { return Str2Time(S); }, "Str2Time", V)) CheckTime(V, "'" + S + "'");
  } else {
    // A format, a NUL, then the text it reads.
    const size_t Nul = S.find('\0');
    const std::string Format = Nul == std::string::npos ? std::string() : S.substr(0, Nul);
    const std::string Text = Nul == std::string::npos ? S : S.substr(Nul + 1);
    if (Parse([&] { return StrFormat2Date(Text, Format); }, "StrFormat2Date", V)) {
      const std::string From = "'" + Text + "' in format '" + Format + "'";
      CheckDate(V, From);
      CheckTime(V, From);
    }
  }
  return 0;
}
