/*
 * Checks how the statistics components treat null fields through their SkipNulls property. A
 * one-field component either reads each null as 0 or leaves it out and counts it in NullsSkipped.
 * The regression component leaves out every pair with a null on either side. TNullablePairs builds
 * an X/Y dataset that holds nulls. BoundTo sets SkipNulls, the source and field X, then calls
 * RefreshStats, so each component is read right after one refresh.
 */
#include "db_rt/ZYMQIXDbStatsCommon.h"

#include <gtest/gtest.h>

#include <memory>

#include "StatsTestData.h"
#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbHypAnal.h"
#include "db_rt/ZYMQIXDbLinReg.h"

using stats_test::TStatsData;

namespace {

/// X and Y columns; a nullopt is a null field.
struct TNullablePairs : TStatsData {
  // Starts from an empty pair set and appends each row, with an empty Variant for each nullopt,
  // then moves back to the first record for the component to read.
  explicit TNullablePairs(const std::vector<std::pair<std::optional<double>, std::optional<double>>>& Rows)
      : TStatsData(stats_test::TPairs({})) {
    for (const auto& [X, Y] : Rows)
      DataSet->AppendRecord({X ? vcl::Variant{*X} : vcl::Variant{}, Y ? vcl::Variant{*Y} : vcl::Variant{}});
    DataSet->First();
  }
};

// SkipNulls, the source and the field are all set before RefreshStats, because that refresh is
// what copies the values out of the dataset.
template <class C>
std::unique_ptr<C> BoundTo(TStatsData& D, bool SkipNulls) {
  auto Component = std::make_unique<C>(nullptr);
  Component->SetSkipNulls(SkipNulls);
  Component->SetDataSource(D.Source);
  Component->SetDataField("X");
  Component->RefreshStats();
  return Component;
}

}  // namespace

TEST(StatsNulls, OneFieldComponentsCountNullsAsZeroUnlessTheyAreSkipped) {
  // Counted, the nulls read as 0 and give 0, 1, 0, 3; skipped, only 1 and 3 remain, their mean is
  // 2 and two nulls are counted.
  TStatsData D({std::nullopt, 1, std::nullopt, 3});
  auto Counted = BoundTo<zymqix::TZYMDBDescStats>(D, false);
  EXPECT_EQ(Counted->GetValues(), (zymqix::TZYMFloatVector{0, 1, 0, 3}));
  EXPECT_EQ(Counted->GetNullsSkipped(), 0);
  EXPECT_FALSE(Counted->GetSkipNulls());

  auto Skipped = BoundTo<zymqix::TZYMDBDescStats>(D, true);
  EXPECT_EQ(Skipped->GetValues(), (zymqix::TZYMFloatVector{1, 3}));
  EXPECT_EQ(Skipped->GetNullsSkipped(), 2);
  EXPECT_EQ(Skipped->GetMean(), 2);

  auto Test = BoundTo<zymqix::TZYMDBHypMean>(D, true);
  EXPECT_EQ(Test->GetNoOfValues(), 2);
  EXPECT_EQ(Test->GetNullsSkipped(), 2);
}

TEST(StatsNulls, AFailedCopyKeepsTheCountOfTheHeldValues) {
  TStatsData D({std::nullopt, 1, 3});
  auto C = BoundTo<zymqix::TZYMDBDescStats>(D, true);
  ASSERT_EQ(C->GetNullsSkipped(), 1);
  // Closing the dataset makes the next refresh throw; the two values and the skip count from the
  // last good refresh must still be held.
  D.DataSet->Close();
  EXPECT_THROW(C->RefreshStats(), vcl::EDatabaseError);
  EXPECT_EQ(C->GetNoOfValues(), 2);
  EXPECT_EQ(C->GetNullsSkipped(), 1);
}

TEST(StatsNulls, RegressionLeavesOutEveryPairWithANullOnEitherSide) {
  // Y missing once and X missing once: the fit is the one through the three
  // whole pairs, which lie on Y = 1 + 2X.
  TNullablePairs D({{1, 3}, {2, std::nullopt}, {std::nullopt, 9}, {3, 7}, {5, 11}});
  zymqix::TZYMDbLinReg C(nullptr);
  C.SetSkipNulls(true);
  C.SetDataSource(D.Source);
  C.SetDataFieldX("X");
  C.SetDataFieldY("Y");
  C.RefreshStats();
  // The pairs (1,3), (3,7) and (5,11) remain, and they give slope 2 and intercept 1.
  EXPECT_EQ(C.GetXValues(), (zymqix::TZYMFloatVector{1, 3, 5}));
  EXPECT_EQ(C.GetYValues(), (zymqix::TZYMFloatVector{3, 7, 11}));
  EXPECT_EQ(C.GetNullsSkipped(), 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(C.GetSlope()), 2);
  EXPECT_DOUBLE_EQ(static_cast<double>(C.GetIntercept()), 1);

  // With skipping off, all five pairs are kept and none is counted as skipped.
  C.SetSkipNulls(false);
  C.RefreshStats();
  EXPECT_EQ(C.GetNoOfValues(), 5);
  EXPECT_EQ(C.GetNullsSkipped(), 0);
}
