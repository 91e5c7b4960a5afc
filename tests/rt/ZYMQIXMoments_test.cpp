#include "rt/ZYMQIXMoments.h"

#include <gtest/gtest.h>

#include <functional>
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
