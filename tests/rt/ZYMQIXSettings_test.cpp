/*
 * Checks the runtime settings globals: their defaults after ResetZYMSettings, how the currency
 * layouts are taken from the locale, and TZYMSettingGuard. The guard sets a global for a scope and
 * restores the earlier value on exit, on an exception and when guards are nested. The fixture
 * resets the settings around each test and the locale afterwards.
 */
#include "rt/ZYMQIXSettings.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "vcl/core/Colors.h"
#include "vcl/core/SysUtils.h"

using namespace zymqix;

namespace {

struct SettingsTest : ::testing::Test {
  void SetUp() override { ResetZYMSettings(); }
  void TearDown() override {
    vcl::ResetFormatSettings();
    ResetZYMSettings();
  }
};

TEST_F(SettingsTest, DefaultsAreTheDocumentedOnes) {
  EXPECT_EQ(ZYMNullStr, "(null)");
  EXPECT_FALSE(ZYMEnterAsTab);
  EXPECT_FALSE(ZYMESCAsUndo);
  EXPECT_FALSE(ZYMArrowsAsTab);
  EXPECT_FALSE(ZYMNoTabStopOnReadOnly);
  EXPECT_FALSE(ZYMBlankWhenZero);
  EXPECT_FALSE(ZYMNumPosSign);
  EXPECT_FALSE(ZYMRaiseDateError);
  EXPECT_FALSE(ZYMRaiseIPError);
  EXPECT_EQ(ZYM2DigitYr, dyCutOff);
  EXPECT_EQ(ZYM2DigitCutOff, 1950);
  EXPECT_TRUE(ZYMUseCurrencySymbol);
  EXPECT_EQ(ZYMCurrencyFormatType, cfSymNum);
  EXPECT_EQ(ZYMNegativeFormatType, nfParenSymNum);
  EXPECT_EQ(ZYMROColor, 0x00CCBDB5);
  EXPECT_EQ(ZYMRWColor, vcl::clWindow);
  EXPECT_EQ(ZYMFocusColor, vcl::clWindow);
  EXPECT_EQ(ZYMBorderFocusColor, vcl::clWindowFrame);
  EXPECT_EQ(ZYMBorderNonFocusColor, vcl::clWindow);
  EXPECT_EQ(ZYMDisabledColor, vcl::clBtnFace);
  EXPECT_EQ(ZYMPosFontColor, vcl::clWindowText);
  EXPECT_EQ(ZYMNegFontColor, vcl::clWindowText);
  EXPECT_EQ(ZYMCBHighColor, vcl::clRed);
  EXPECT_EQ(ZYMCBHighFontColor, vcl::clHighlightText);
  EXPECT_EQ(ZYMCBListColor, vcl::clAqua);
  EXPECT_EQ(ZYMCBListFontColor, vcl::clWindowText);
}

TEST_F(SettingsTest, ResetTakesTheCurrencyLayoutsFromTheLocale) {
  // Locale ordinals 3 and 8 must map to cfNumSpaceSym and nfMinusNumSpaceSym, and the reset also
  // clears unrelated flags such as ZYMBlankWhenZero.
  vcl::FormatSettings.CurrencyFormat = 3;
  vcl::FormatSettings.NegCurrFormat = 8;
  ZYMBlankWhenZero = true;
  ResetZYMSettings();
  EXPECT_EQ(ZYMCurrencyFormatType, cfNumSpaceSym);
  EXPECT_EQ(ZYMNegativeFormatType, nfMinusNumSpaceSym);
  EXPECT_FALSE(ZYMBlankWhenZero);
}

TEST_F(SettingsTest, TakingTheCurrencyLayoutsFromTheLocaleChangesNothingElse) {
  ZYMBlankWhenZero = true;
  vcl::FormatSettings.CurrencyFormat = 1;
  vcl::FormatSettings.NegCurrFormat = 5;
  // Unlike a full reset, this copies only the two layouts, taking the locale ordinals as enum
  // values directly.
  TakeCurrencyLayoutsFromLocale();
  EXPECT_EQ(ZYMCurrencyFormatType, static_cast<TCurrencyFormatType>(1));
  EXPECT_EQ(ZYMNegativeFormatType, static_cast<TNegativeFormatType>(5));
  EXPECT_TRUE(ZYMBlankWhenZero);
  vcl::FormatSettings.NegCurrFormat = 200;  // no such layout: the first one
  TakeCurrencyLayoutsFromLocale();
  EXPECT_EQ(ZYMNegativeFormatType, static_cast<TNegativeFormatType>(0));
}

TEST_F(SettingsTest, GuardSetsForTheScopeAndRestoresAfterwards) {
  {
    TZYMSettingGuard G(ZYMBlankWhenZero, true);
    EXPECT_TRUE(ZYMBlankWhenZero);
    // Saved() returns the value held before the guard took effect, here the default false.
    EXPECT_FALSE(G.Saved());
  }
  EXPECT_FALSE(ZYMBlankWhenZero);
}

TEST_F(SettingsTest, GuardRestoresWhenTheGuardedCodeThrows) {
  ZYMNullStr = "<none>";
  ZYMNegativeFormatType = nfMinusSymNum;
  // The throw unwinds guards over three settings of different types. All three earlier values must
  // return, including the locale's "$" currency string.
  auto Guarded = [] {
    TZYMSettingGuard A(ZYMNullStr, std::string("x"));
    TZYMSettingGuard B(ZYMNegativeFormatType, nfParenNumSpaceSym);
    TZYMSettingGuard C(vcl::FormatSettings.CurrencyString, "EUR");
    EXPECT_EQ(ZYMNullStr, "x");
    throw vcl::EConvertError("boom");
  };
  EXPECT_THROW(Guarded(), vcl::EConvertError);
  EXPECT_EQ(ZYMNullStr, "<none>");
  EXPECT_EQ(ZYMNegativeFormatType, nfMinusSymNum);
  EXPECT_EQ(vcl::FormatSettings.CurrencyString, "$");
}

TEST_F(SettingsTest, NestedGuardsOnOneSettingUnwindInOrder) {
  ZYM2DigitCutOff = 1930;
  {
    // The value is given in the setting's own Word type. The inner guard restores 1960 first, and
    // only then does the outer one restore 1930.
    TZYMSettingGuard Outer(ZYM2DigitCutOff, vcl::Word{1960});
    {
      TZYMSettingGuard Inner(ZYM2DigitCutOff, vcl::Word{1990});
      EXPECT_EQ(ZYM2DigitCutOff, 1990);
    }
    EXPECT_EQ(ZYM2DigitCutOff, 1960);
  }
  EXPECT_EQ(ZYM2DigitCutOff, 1930);
}

TEST_F(SettingsTest, SaveOnlyGuardRestoresAChangeMadeLater) {
  {
    // The one-argument guard records the current value without changing it, so a later assignment
    // in the scope is still undone.
    TZYMSettingGuard G(ZYMArrowsAsTab);
    ZYMArrowsAsTab = true;
  }
  EXPECT_FALSE(ZYMArrowsAsTab);
}

TEST(SettingsEnums, NamesFollowTheOrdinals) {
  // Locale ordinals are converted straight into these enums, so the count of names and the
  // position of each are pinned here.
  EXPECT_EQ(vcl::TEnumInfo<TNegativeFormatType>::Names().size(), 16u);
  EXPECT_EQ(vcl::TEnumInfo<TNegativeFormatType>::Names()[15], "nfParenNumSpaceSym");
  EXPECT_EQ(static_cast<int>(nfParenNumSpaceSym), 15);
  EXPECT_EQ(vcl::TEnumInfo<TCurrencyFormatType>::Names().size(), 4u);
  EXPECT_EQ(static_cast<int>(cftCustom), 2);
  EXPECT_EQ(static_cast<int>(dyNotFuture), 2);
}

}  // namespace
