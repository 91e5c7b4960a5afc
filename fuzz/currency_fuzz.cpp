// The money parsers on arbitrary text, under every currency layout. A parser
// reads an amount, or (the Try forms) answers false, or raises
// vcl::EConvertError; nothing else. An amount that parses is written in the
// chosen layout and read back exactly: Str2Currency reads every layout, and
// four decimals (or the automatic ones) hold every Currency, two every count
// of cents.
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "rt/ZYMQIXCurrency.h"
#include "rt/ZYMQIXSettings.h"
#include "vcl/core/SysUtils.h"

using namespace zymqix;

namespace {

std::string Show(vcl::Currency C) { return std::to_string(C.Raw) + " ten-thousandths"; }

void CheckCurrency(const std::string& S, int Decimals) {
  vcl::Currency V;
  bool Ok;
  try {
    Ok = TryStr2Currency(S, V);
  } catch (const vcl::EConvertError&) {
    return;  // out of range
  }
  if (!Ok) {
    FUZZ_CHECK(V.Raw == 0, "refused text must give 0: '" + S + "'");
    return;
  }
  for (const std::string& Text : {Currency2EStr(V, Decimals), Currency2CEStr(V, Decimals)}) {
    vcl::Currency Back;
    FUZZ_CHECK(Text.empty() ? V.Raw == 0 : TryStr2Currency(Text, Back) && Back == V,
               "'" + Text + "' must read back as " + Show(V) + ", from '" + S + "'");
  }
}

void CheckCents(const std::string& S, int Decimals) {
  TZYMCurrency V;
  bool Ok;
  try {
    Ok = TryStr2ZYMCurrency(S, V);
  } catch (const vcl::EConvertError&) {
    return;
  }
  if (!Ok) return;
  for (const std::string& Text : {Currency2EStr(V, Decimals), Currency2CEStr(V, Decimals)}) {
    TZYMCurrency Back = 0;
    FUZZ_CHECK((Text.empty() || TryStr2ZYMCurrency(Text, Back)) && Back == V,
               "'" + Text + "' must read back as " + std::to_string(V) + " cents, from '" + S + "'");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  fuzz::TInput In(Data, Size);
  ResetZYMSettings();
  vcl::ResetFormatSettings();
  const uint8_t Options = In.Byte();
  if (Options & 1) {
    vcl::FormatSettings.DecimalSeparator = ',';
    vcl::FormatSettings.ThousandSeparator = '.';
  }
  static const char* const Symbols[] = {"$", "EUR", "kr", "Fr."};
  vcl::FormatSettings.CurrencyString = Symbols[(Options >> 1) & 3];
  ZYMUseCurrencySymbol = !(Options & 8);
  ZYMBlankWhenZero = Options & 16;
  ZYMCurrencyFormatType = static_cast<TCurrencyFormatType>(In.Pick(4));
  ZYMNegativeFormatType = static_cast<TNegativeFormatType>(In.Pick(16));
  const bool Auto = In.Bit();
  const std::string S = In.Rest();
  CheckCurrency(S, Auto ? ZYMAutoDecimals : 4);
  CheckCents(S, Auto ? ZYMAutoDecimals : 2);
  return 0;
}
