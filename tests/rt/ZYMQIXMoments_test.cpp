#include "rt/ZYMQIXMoments.h"

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "rt/ZYMQIXConsts.h"
#include "vcl/core/SysUtils.h"

using zymqix::Extended;
using zymqix::TZYMMoments;
using zymqix::TZYMMomentsOf;

namespace {

std::string MathErrorOf(const std::function<void()>& Fn) {
  try {
    Fn();
  } catch (const vcl::EMathError& E) {
    return E.Message();
  }
  return "(no EMathError)";
}

}  // namespace

TEST(Moments, VarianceAboutTheFirstValueKeepsEveryDigitFarFromZero) {
  // 1e15 + 1 .. 1e15 + 5: squares about zero need 100 bits and would lose the
  // spread; deviations from the first value are 0 .. 4, exact.
  const Extended Base = 1e15L;
  TZYMMoments<1, 2> M;
  for (int K = 1; K <= 5; ++K) M.Add(Base + K);
  EXPECT_EQ(M.Count(), 5);
  EXPECT_EQ(M.Mean(), Base + 3);
  EXPECT_EQ(M.Variance(TZYMMomentsOf::Sample), 2.5L);
  EXPECT_EQ(M.Variance(TZYMMomentsOf::Population), 2);
}

TEST(Moments, ShapeMeasuresAreTakenAboutTheGivenOrigin) {
  // 2, 4, 4, 4, 5, 5, 7, 9 about 5: sums of cubes 42 and of fourth powers 356.
  const std::vector<Extended> V{2, 4, 4, 4, 5, 5, 7, 9};
  TZYMMoments<3, 4> AboutMean(5);
  AboutMean.AddAll(V);
  EXPECT_EQ(AboutMean.Skew(TZYMMomentsOf::Population, 2), 42.0L / (8 * 8));
  EXPECT_EQ(AboutMean.Kurtosis(TZYMMomentsOf::Population, 2), 356.0L / (8 * 16) - 3);
  // About another origin the sums, and so the measures, differ: the origin is
  // the caller's mean, not one the accumulator picks.
  TZYMMoments<3> AboutFour(4);
  AboutFour.AddAll(V);
  EXPECT_NE(AboutFour.Skew(TZYMMomentsOf::Population, 2), AboutMean.Skew(TZYMMomentsOf::Population, 2));
}

TEST(Moments, TooFewValuesOrNoSpreadRaiseTheBasePackageMessages) {
  auto Of = [](std::vector<Extended> V) {
    TZYMMoments<1, 2, 3, 4> M;
    M.AddAll(V);
    return M;
  };
  struct Case {
    const char* What;
    std::function<void()> Fn;
    const char* Message;
  } Cases[] = {
      {"sample variance of one", [&] { Of({1}).Variance(TZYMMomentsOf::Sample); }, zymqix::rsAtLeastTwo},
      {"population variance of none", [&] { Of({}).Variance(TZYMMomentsOf::Population); }, zymqix::rsAtLeastOne},
      {"kurtosis of three", [&] { Of({1, 2, 3}).Kurtosis(TZYMMomentsOf::Population, 1); }, zymqix::rsAtLeastFour},
      {"skew of two", [&] { Of({1, 2}).Skew(TZYMMomentsOf::Sample, 1); }, zymqix::rsAtLeastThree},
      // The deviation is refused before the count is looked at.
      {"skew of none without spread", [&] { Of({}).Skew(TZYMMomentsOf::Sample, 0); }, zymqix::rsStdDev},
      {"kurtosis of four without spread", [&] { Of({1, 2, 3, 4}).Kurtosis(TZYMMomentsOf::Sample, 0); },
       zymqix::rsStdDev},
  };
  for (const auto& C : Cases) EXPECT_EQ(MathErrorOf(C.Fn), C.Message) << C.What;
  EXPECT_EQ(Of({1}).Variance(TZYMMomentsOf::Population), 0);
}

TEST(Moments, CentralSumsDoNotDependOnTheOrigin) {
  // 2, 4, 4, 4, 5, 5, 7, 9 about their mean 5: squares 32, cubes 42, fourth
  // powers 356. Every origin below is a short binary fraction, so each sum is exact.
  const std::vector<Extended> V{2, 4, 4, 4, 5, 5, 7, 9};
  for (Extended Origin : {5.0L, 2.0L, 4.75L, -1000.5L}) {
    TZYMMoments<1, 2, 3, 4> M(Origin);
    M.AddAll(V);
    EXPECT_EQ(M.CentralSum<2>(), 32) << Origin;
    EXPECT_EQ(M.CentralSum<3>(), 42) << Origin;
    EXPECT_EQ(M.CentralSum<4>(), 356) << Origin;
    EXPECT_EQ(M.CentralSkew(TZYMMomentsOf::Population), 42.0L / (8 * 8)) << Origin;
    EXPECT_EQ(M.CentralKurtosis(TZYMMomentsOf::Population), 356.0L / (8 * 16) - 3) << Origin;
  }
  // The first value as the origin, as a walk takes it.
  TZYMMoments<1, 2, 3> First;
  First.AddAll(V);
  EXPECT_EQ(First.Origin(), 2);
  EXPECT_EQ(First.Sum<1>(), 24);
  EXPECT_EQ(First.CentralSum<3>(), 42);
}

TEST(Moments, CentralProductOfPairsDoesNotDependOnTheOrigins) {
  // x 1..4, y 2, 4, 5, 4 about their means 2.5 and 3.75: sum of products 3.5.
  const Extended X[] = {1, 2, 3, 4}, Y[] = {2, 4, 5, 4};
  for (auto [OX, OY] : {std::pair{2.5L, 3.75L}, std::pair{0.0L, 0.0L}, std::pair{1.0L, 2.0L}}) {
    zymqix::TZYMCoMoments M(OX, OY);
    for (int I = 0; I < 4; ++I) M.Add(X[I], Y[I]);
    EXPECT_EQ(M.CentralProduct(), 3.5L) << OX;
    EXPECT_EQ(M.X().CentralSum<2>(), 5) << OX;
    EXPECT_EQ(M.Y().Mean(), 3.75L) << OX;
  }
  EXPECT_EQ(zymqix::MeanOf(std::vector<Extended>{1e15L + 1, 1e15L + 2}), 1e15L + 1.5L);
}

TEST(Moments, SpreadIsJudgedAgainstTheMeansMagnitude) {
  struct Case {
    Extended StdDev, Mean;
    bool Spread;
  } Cases[] = {
      {0, 0, false},        {0, 5, false},
      {1e-16L, 2e-16L, true},  // a fixed tolerance of 1e-16 called this 0
      {1e-300L, 3e-300L, true}, {1e-320L, 0, true},
      {1e-20L, 1, false},   // below four units in the last place of 1
      {1e-18L, 1, true},
      {1e-3L, 1e15L, true},  // 16 units in the last place of 1e15
      {1e-5L, 1e15L, false},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(zymqix::HasSpread(C.StdDev, C.Mean), C.Spread) << static_cast<double>(C.StdDev) << " about "
                                                             << static_cast<double>(C.Mean);
  EXPECT_EQ(MathErrorOf([] { zymqix::RequireSpread(1e-20L, 1); }), zymqix::rsStdDev);
  // The shape measures judge the given deviation against their origin, the given mean.
  TZYMMoments<3> AboutTiny(2e-16L);
  AboutTiny.AddAll(std::vector<Extended>{1e-16L, 2e-16L, 3e-16L});
  EXPECT_NEAR(AboutTiny.Skew(TZYMMomentsOf::Population, 1e-16L), 0, 1e-15);
}

TEST(Moments, AVarianceLostToUnderflowIsReportedNotZero) {
  // Deviations of 1e-2500 square below the smallest extended value.
  TZYMMoments<1, 2> Differing;
  Differing.AddAll(std::vector<Extended>{1e-2500L, 2e-2500L, 3e-2500L});
  EXPECT_EQ(MathErrorOf([&] { Differing.Variance(TZYMMomentsOf::Sample); }), zymqix::rsVarianceUnderflow);
  // Equal values have no spread to lose: their variance is 0.
  TZYMMoments<1, 2> Equal;
  Equal.AddAll(std::vector<Extended>{1e-2500L, 1e-2500L, 1e-2500L});
  EXPECT_EQ(Equal.Variance(TZYMMomentsOf::Sample), 0);
}
