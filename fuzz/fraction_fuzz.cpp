// The fraction parser on arbitrary text: it reads a fraction, answers false,
// or raises vcl::EOverflow (a number beyond 64 bits); Str2MixedFraction raises
// vcl::EConvertError instead of answering false. A fraction that parses keeps
// the invariants, and Fraction2Str writes what the parser reads back as the
// same value.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "rt/ZYMQIXFraction.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/core/SysUtils.h"

using namespace zymqix;

namespace {

std::string Show(const TZYMMixedFraction& F) {
  return std::string(F.Negative ? "-" : "+") + std::to_string(F.Whole) + " " + std::to_string(F.Numerator) + "/" +
         std::to_string(F.Denominator);
}

bool IsBlank(const std::string& S) {
  for (char C : S)
    if (static_cast<unsigned char>(C) > ' ') return false;
  return true;
}

void CheckInvariants(const TZYMMixedFraction& F, const std::string& S) {
  FUZZ_CHECK(F.Whole >= 0 && F.Numerator >= 0 && F.Numerator < F.Denominator,
             Show(F) + " breaks the invariants, from '" + S + "'");
  FUZZ_CHECK(!(F.Negative && ZeroFraction(F)), "a negative zero from '" + S + "'");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TInput In(Data, Size);
  ResetZYMSettings();
  vcl::ResetFormatSettings();
  if (In.Bit()) {
    vcl::FormatSettings.DecimalSeparator = ',';
    vcl::FormatSettings.ThousandSeparator = '.';
  }
  const std::string S = In.Rest();
  TZYMMixedFraction F;
  bool Ok;
  try {
    Ok = TryStr2MixedFraction(S, F);
  } catch (const vcl::EOverflow&) {
    return 0;
  }
  try {
    const TZYMMixedFraction G = Str2MixedFraction(S);
    if (Ok)
      FUZZ_CHECK(SameFraction(F, G), "Str2MixedFraction must agree with the Try form: '" + S + "'");
    else
      FUZZ_CHECK(IsBlank(S) && ZeroFraction(G), "only blank text reads as 0 after the Try form refused it: '" + S + "'");
  } catch (const vcl::EConvertError&) {
    FUZZ_CHECK(!Ok, "Str2MixedFraction refused what the Try form read: '" + S + "'");
  }
  if (!Ok) return 0;
  CheckInvariants(F, S);
  const std::string Text = Fraction2Str(F);
  TZYMMixedFraction Back;
  FUZZ_CHECK(TryStr2MixedFraction(Text, Back), "'" + Text + "' must parse, from '" + S + "'");
  CheckInvariants(Back, Text);
  FUZZ_CHECK(SameFraction(F, Back), "'" + Text + "' must read back as " + Show(F) + ", from '" + S + "'");
  FUZZ_CHECK(Fraction2Str(Back) == Text, "'" + Text + "' must write as itself");
  return 0;
}
