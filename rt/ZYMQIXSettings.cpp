/*
 * Defines the package's process-wide settings with their starting values, and the routines that
 * put them back. ResetZYMSettings repeats every initialiser below, so a new setting needs its
 * default written in both places. The two currency layouts alone follow vcl::FormatSettings.
 * TakeCurrencyLayoutsFromLocale copies them from it, and LoadZYMLocaleSettings reloads the locale
 * first and then copies them.
 */
#include "rt/ZYMQIXSettings.h"

#include "vcl/core/Colors.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

std::string ZYMNullStr = defaults::NullStr;
bool ZYMEnterAsTab = false;
bool ZYMESCAsUndo = false;
bool ZYMArrowsAsTab = false;
bool ZYMNoTabStopOnReadOnly = false;

bool ZYMBlankWhenZero = false;
bool ZYMNumPosSign = false;
bool ZYMRaiseDateError = false;
bool ZYMRaiseIPError = false;
TZYM2DigitYr ZYM2DigitYr = defaults::TwoDigitYr;
vcl::Word ZYM2DigitCutOff = defaults::TwoDigitCutOff;

bool ZYMUseCurrencySymbol = true;
// The locale's defaults are fixed English ones ("$1" and "($1)"), layout 0 of each.
TCurrencyFormatType ZYMCurrencyFormatType = cfSymNum;
TNegativeFormatType ZYMNegativeFormatType = nfParenSymNum;

vcl::TColor ZYMROColor = defaults::ROColor;
vcl::TColor ZYMRWColor = vcl::clWindow;
vcl::TColor ZYMFocusColor = vcl::clWindow;
vcl::TColor ZYMBorderFocusColor = vcl::clWindowFrame;
vcl::TColor ZYMBorderNonFocusColor = vcl::clWindow;
vcl::TColor ZYMDisabledColor = vcl::clBtnFace;
vcl::TColor ZYMPosFontColor = vcl::clWindowText;
vcl::TColor ZYMNegFontColor = vcl::clWindowText;
vcl::TColor ZYMCBHighColor = vcl::clRed;
vcl::TColor ZYMCBHighFontColor = vcl::clHighlightText;
vcl::TColor ZYMCBListColor = vcl::clAqua;
vcl::TColor ZYMCBListFontColor = vcl::clWindowText;

void TakeCurrencyLayoutsFromLocale() {
  // A positive layout above 3 or a negative one above 15 has no enum member, so it falls back to
  // layout 0; a CurrencyFormat of 5 gives cfSymNum. In-range values map by number onto the enum
  // order.
  const vcl::Byte Pos = vcl::FormatSettings.CurrencyFormat, Neg = vcl::FormatSettings.NegCurrFormat;
  ZYMCurrencyFormatType = static_cast<TCurrencyFormatType>(Pos > 3 ? 0 : Pos);
  ZYMNegativeFormatType = static_cast<TNegativeFormatType>(Neg > 15 ? 0 : Neg);
}

void LoadZYMLocaleSettings() {
  // The locale must be reloaded first, because the layouts are read from FormatSettings; in the
  // other order they would come from the previous locale.
  vcl::LoadFormatSettingsFromLocale();
  TakeCurrencyLayoutsFromLocale();
}

void ResetZYMSettings() {
  ZYMNullStr = defaults::NullStr;
  ZYMEnterAsTab = false;
  ZYMESCAsUndo = false;
  ZYMArrowsAsTab = false;
  ZYMNoTabStopOnReadOnly = false;
  ZYMBlankWhenZero = false;
  ZYMNumPosSign = false;
  ZYMRaiseDateError = false;
  ZYMRaiseIPError = false;
  ZYM2DigitYr = defaults::TwoDigitYr;
  ZYM2DigitCutOff = defaults::TwoDigitCutOff;
  ZYMUseCurrencySymbol = true;
  // Unlike the other settings, the currency layouts get no fixed default: they follow
  // FormatSettings as it stands at the call.
  TakeCurrencyLayoutsFromLocale();
  ZYMROColor = defaults::ROColor;
  ZYMRWColor = vcl::clWindow;
  ZYMFocusColor = vcl::clWindow;
  ZYMBorderFocusColor = vcl::clWindowFrame;
  ZYMBorderNonFocusColor = vcl::clWindow;
  ZYMDisabledColor = vcl::clBtnFace;
  ZYMPosFontColor = vcl::clWindowText;
  ZYMNegFontColor = vcl::clWindowText;
  ZYMCBHighColor = vcl::clRed;
  ZYMCBHighFontColor = vcl::clHighlightText;
  ZYMCBListColor = vcl::clAqua;
  ZYMCBListFontColor = vcl::clWindowText;
}

}  // namespace zymqix
