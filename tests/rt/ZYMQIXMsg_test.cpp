/*
 * Checks the runtime's message helpers and resource texts. ErrorMsg and WarningMsg must reach the
 * host's message log with the right caption and icon flags, and EInvalidFieldType must carry its
 * text as a vcl::Exception. Every resource string must be present and unique, and must be usable
 * as a report label or as part of a sentence. Each message test opens a THostScope so that the
 * host records what was shown.
 */
#include "rt/ZYMQIXMsg.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "rt/ZYMQIXConsts.h"
#include "vcl/core/Host.h"

using namespace zymqix;

namespace {

TEST(Messages, ErrorAndWarningGoToTheHostWithTheirIcons) {
  // The scope gives a host whose Messages() list starts empty, so the two calls below become
  // entries 0 and 1, in call order.
  vcl::THostScope Scope;
  ErrorMsg("bad");
  WarningMsg("careful");
  const auto& M = vcl::Host().Messages();
  ASSERT_EQ(M.size(), 2u);
  EXPECT_EQ(M[0].Text, "bad");
  EXPECT_EQ(M[0].Caption, "Error");
  EXPECT_EQ(M[0].Flags, vcl::MB_OK | vcl::MB_ICONERROR);
  EXPECT_EQ(M[1].Text, "careful");
  EXPECT_EQ(M[1].Caption, "Warning");
  EXPECT_EQ(M[1].Flags, vcl::MB_OK | vcl::MB_ICONWARNING);
}

TEST(Messages, InvalidFieldTypeCarriesItsText) {
  try {
    throw EInvalidFieldType("Only Integer type Fields permitted");
  } catch (const vcl::Exception& E) {
    EXPECT_EQ(E.Message(), "Only Integer type Fields permitted");
  }
}

// A text copied onto the wrong name would make two reports or messages read the same.
TEST(ResourceStrings, EveryTextIsPresentAndDistinct) {
  const char* const All[] = {
      rsUnaccept, rsLowerBound, rsUpperBound, rsCannot, rsDecimalPlaces, rsCurrencyFormat1, rsCurrencyFormat2,
      rsCurrencyFormat3, rsCustomFormat, rsNA, rsAtLeastOne, rsAtLeastTwo, rsAtLeastThree, rsAtLeastFour,
      rsStdDev, rsVectorIsEmpty, rsVectorNotPos, rsDSNoOfValues, rsDSMaximum, rsDSMinimum, rsDSRange, rsDSSum,
      rsDSSumSQ, rsDSMean, rsDSMode, rsDSNoMode, rsDSMedian, rsDSVariance, rsDSStdDev, rsDSNEVariance,
      rsDSNEStdDev, rsDSKurtosis, rsDSNEKurtosis, rsDSSDKurtosis, rsDSSkew, rsDSNESkew, rsDSSDSkew, rsDSQtr1,
      rsDSQtr3, rsDSIQR, rsDSConfidence, rsDSSignificance, rsDSConfidenceIntervalM, rsDSConfidenceIntervalV,
      rsNullHypothesis, rsAlternateHypothesis, rsTestStatistic, rsPValue, rsRejectionRegion, rsRejected,
      rsRejectReason, rsNotRejected, rsNotRejectReason, rsDSMeanX, rsDSStdDevX, rsDSMeanY, rsDSStdDevY,
      rsDSCovar, rsDSRegressionLine, rsDSSSE, rsDSCoeffDet, rsDSCoeffCor,
      rsInvalidIPAddress, rsCurrencyRange, rsDivByZero, rsFractionOverflow, rsValueOutOfRange, rsNotANumber, rsNoRealPower, rsFloatOverflow};
  std::set<std::string> Seen;
  for (const char* S : All) {
    ASSERT_NE(S, nullptr);
    EXPECT_FALSE(std::string(S).empty());
    // insert reports false for a text already in the set, so the failure names the second of two
    // equal strings.
    EXPECT_TRUE(Seen.insert(S).second) << "duplicate text: " << S;
  }
}

// A report line is "label TAB value": a label must not bring its own tab or line break.
TEST(ResourceStrings, ReportLabelsHoldNoTabsOrLineBreaks) {
  for (const char* S : {rsDSMean, rsDSNoMode, rsDSNEKurtosis, rsRejectReason, rsDSCoeffCor, rsVectorIsEmpty})
    EXPECT_EQ(std::string(S).find_first_of("\t\r\n"), std::string::npos) << S;
}

TEST(ResourceStrings, MessagesJoinedWithAValueReadAsOneSentence) {
  // The number goes between two texts that already hold the spaces around it. rsCannot ends with a
  // space and rsDecimalPlaces begins with one, so "2" needs none of its own.
  EXPECT_EQ(std::string(rsCannot) + "2" + rsDecimalPlaces, "Cannot show more than 2 decimal places.");
  EXPECT_EQ(std::string(rsLowerBound) + "10", "The value is below the lowest accepted value: 10");
}

}  // namespace
