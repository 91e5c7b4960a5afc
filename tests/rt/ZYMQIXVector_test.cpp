/*
 * Tests the zymqix statistics helpers on TZYMFloatVector, a vector of Extended: copying, sorting
 * with NaNs, plain and compensated sums, paired sums, order statistics and moments. Failures are
 * expected as vcl::EMathError carrying the exact message constant from ZYMQIXConsts, and
 * ExpectMathError checks that message. The mode and quartile tests pass vectors that are already
 * sorted. FarFromZero builds a sample with a large mean and a small spread, so the variance test
 * can show that the small spread keeps its digits.
 */
#include "rt/ZYMQIXVector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "rt/ZYMQIXConsts.h"
#include "vcl/core/SysUtils.h"

using zymqix::Extended;
using zymqix::TZYMFloatVector;

namespace {

// Asserts that Fn raises EMathError with exactly Message.
template <class F>
void ExpectMathError(F Fn, const std::string& Message) {
  // If Fn returns normally the test fails; any exception other than EMathError propagates and also
  // fails it.
  try {
    Fn();
    ADD_FAILURE() << "no EMathError, expected: " << Message;
  } catch (const vcl::EMathError& E) {
    EXPECT_EQ(E.Message(), Message);
  }
}

// 10000000.2 and 500 pairs of 10000000.1 / 10000000.3: mean 10000000.2, sample SD 0.1.
TZYMFloatVector FarFromZero() {
  // Starts with the middle value alone; the loop adds 1000 values symmetric about it, 1001 in all.
  TZYMFloatVector V{10000000.2L};
  // Squared deviations sum to 1000 * 0.1^2 = 10, and dividing by n - 1 = 1000 gives variance 0.01
  // and SD 0.1.
  for (int I = 0; I < 500; ++I) {
    V.push_back(10000000.1L);
    V.push_back(10000000.3L);
  }
  return V;
}

}  // namespace

TEST(VectorCopy, CopiesValuesInOrderFromBothVectorKinds) {
  TZYMFloatVector V{3, 1, 2};
  TZYMFloatVector C = zymqix::Vector2FloatVector(V);
  EXPECT_EQ(C, V);
  C[0] = 9;
  EXPECT_EQ(V[0], 3);  // a new vector, not a view
  // Double input is widened to Extended; 0.5 and -2 are exact in both types, so equality holds.
  EXPECT_EQ(zymqix::Vector2FloatVector(std::vector<double>{0.5, -2}), (TZYMFloatVector{0.5L, -2}));
}

TEST(VectorSort, SortsAscendingWithNaNsLast) {
  Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
  // Holds a duplicated 3 and two NaNs; only the first five slots can be compared by value, because
  // a NaN never equals itself.
  TZYMFloatVector V{5, NaN, -1, 3, NaN, 3, 0};
  zymqix::QSortVector(V);
  ASSERT_EQ(V.size(), 7u);
  EXPECT_EQ((TZYMFloatVector{V.begin(), V.begin() + 5}), (TZYMFloatVector{-1, 0, 3, 3, 5}));
  EXPECT_TRUE(std::isnan(V[5]) && std::isnan(V[6]));
}

// The sort's contract, whatever path a vector takes through it: numbers ascend
// by value, every NaN follows them, and each value comes out with its own bits
// (a zero keeps its sign, an extended that is no double keeps its digits).
TEST(VectorSort, OrdersNumbersAndPutsNaNsLast) {
  const Extended NaN = std::numeric_limits<Extended>::quiet_NaN();
  const Extended Inf = std::numeric_limits<Extended>::infinity();
  const Extended Tiny = std::numeric_limits<Extended>::epsilon();  // 1 + Tiny is no double
  // A vector long enough that the sort partitions instead of only inserting.
  TZYMFloatVector Long, LongSorted;
  // Because 37 and 101 share no factor, (I * 37) % 101 visits the residues in scrambled order;
  // with 200 > 101 values repeat, giving numbers in -50..50 with duplicates.
  for (int I = 0; I < 200; ++I) Long.push_back(static_cast<Extended>((I * 37) % 101) - 50);
  LongSorted = Long;
  // std::sort is safe to use as the reference here because this vector holds no NaN.
  std::sort(LongSorted.begin(), LongSorted.end());
  TZYMFloatVector LongWithNaNs = Long, LongWithNaNsSorted = LongSorted;
  // NaNs land at indexes 0, 40, 80, 120 and 160 of the growing vector, while the reference appends
  // all five at the end.
  for (int I = 0; I < 5; ++I) {
    LongWithNaNs.insert(LongWithNaNs.begin() + I * 40, NaN);
    LongWithNaNsSorted.push_back(NaN);
  }
  struct Case {
    const char* Name;
    TZYMFloatVector V, Sorted;
  };
  // Signed zeros are listed as plain 0 because the value check cannot see the sign; the sign is
  // counted separately below. The rows beyond a double's range use magnitudes a double cannot
  // hold.
  const Case Cases[] = {
      {"empty", {}, {}},
      {"one value", {2.5}, {2.5}},
      {"duplicates", {3, 1, 3, 2, 1, 3}, {1, 1, 2, 3, 3, 3}},
      {"infinities", {1, Inf, -Inf, -1, Inf}, {-Inf, -1, 1, Inf, Inf}},
      {"signed zeros", {0.0L, -1, -0.0L, 1, -0.0L}, {-1, 0, 0, 0, 1}},
      {"NaNs only", {NaN, NaN}, {NaN, NaN}},
      {"NaNs, infinities and zeros", {NaN, Inf, -0.0L, NaN, -Inf, 0.0L}, {-Inf, 0, 0, Inf, NaN, NaN}},
      {"extended beyond a double", {1 + 2 * Tiny, 1, 1 + Tiny, 1}, {1, 1, 1 + Tiny, 1 + 2 * Tiny}},
      {"extended beyond a double with a NaN", {1 + Tiny, NaN, 1}, {1, 1 + Tiny, NaN}},
      {"beyond a double's range", {1e4000L, 1, -1e4000L, 1e-4000L}, {-1e4000L, 1e-4000L, 1, 1e4000L}},
      {"long", Long, LongSorted},
      {"long with NaNs", LongWithNaNs, LongWithNaNsSorted},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TZYMFloatVector V = C.V;
    zymqix::QSortVector(V);
    ASSERT_EQ(V.size(), C.Sorted.size());
    for (size_t I = 0; I < V.size(); ++I) {
      // NaN slots are matched with isnan, since NaN compares unequal to everything.
      if (std::isnan(C.Sorted[I]))
        EXPECT_TRUE(std::isnan(V[I])) << "at " << I;
      else
        EXPECT_EQ(V[I], C.Sorted[I]) << "at " << I;
    }
    // EXPECT_EQ treats -0 and 0 as equal, so counting negative zeros before and after checks that
    // each zero kept its sign bit.
    auto NegativeZeros = [](const TZYMFloatVector& W) {
      return std::count_if(W.begin(), W.end(), [](Extended X) { return X == 0 && std::signbit(X); });
    };
    EXPECT_EQ(NegativeZeros(V), NegativeZeros(C.V));
  }
}

TEST(VectorSums, SumsOfSimpleVectors) {
  // SumSqDiffAbout2 is the sum of (x - 2)^2: for {5} it is 9; for {1, 2, 3, 4} it is 1 + 0 + 1 + 4
  // = 6; for {-1.5, 1.5} it is 12.25 + 0.25 = 12.5. An empty vector gives 0 for all three.
  struct Case {
    TZYMFloatVector V;
    Extended Sum, SumSq, SumSqDiffAbout2;
  } Cases[] = {
      {{}, 0, 0, 0},
      {{5}, 5, 25, 9},
      {{1, 2, 3, 4}, 10, 30, 6},
      {{-1.5L, 1.5L}, 0, 4.5L, 12.5L},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(zymqix::SumVector(C.V), C.Sum);
    EXPECT_EQ(zymqix::SumSqVector(C.V), C.SumSq);
    EXPECT_EQ(zymqix::SumSqDiffVector(C.V, 2), C.SumSqDiffAbout2);
  }
}

TEST(VectorSums, CompensatedSumKeepsSmallTermsNextToLargeOnes) {
  // Each 1 is lost when added to 2^64 in plain extended arithmetic.
  Extended Big = std::ldexp(1.0L, 64);
  TZYMFloatVector V{Big};
  for (int I = 0; I < 1000; ++I) V.push_back(1);
  V.push_back(-Big);
  // The result is exactly 1000 only if the low parts lost against Big are carried along and come
  // back once -Big cancels Big.
  EXPECT_EQ(zymqix::SumVector(V), 1000);
}

TEST(VectorSums, DotProductSSEAndCentredCrossProduct) {
  TZYMFloatVector X{0, 1, 2}, Y{5, 3, 1};
  // 0*5 + 1*3 + 2*1 = 5.
  EXPECT_EQ(zymqix::DotProdVectors(X, Y), 5);
  // The intercept comes first and the slope second: 5 - 2x gives 5, 3, 1 exactly, and intercept 4
  // leaves residuals 1, 1, 1, so SSE 3.
  EXPECT_EQ(zymqix::GetSSE(X, Y, 5, -2), 0);       // the exact line
  EXPECT_EQ(zymqix::GetSSE(X, Y, 4, -2), 3);       // every residual 1
  // Sum of (x - 1)(y - 3): (-1)(2) + 0*0 + (1)(-2) = -4.
  EXPECT_EQ(zymqix::SumProdDiffVectors(X, Y, 1, 3), -4);
}

TEST(VectorSums, VectorsOfDifferentLengthAreRefused) {
  TZYMFloatVector X{1, 2}, Y{1};
  // Each paired function checks the lengths first and throws rather than reading past the shorter
  // vector.
  EXPECT_THROW(zymqix::DotProdVectors(X, Y), vcl::EMathError);
  EXPECT_THROW(zymqix::GetSSE(X, Y, 0, 1), vcl::EMathError);
  EXPECT_THROW(zymqix::SumProdDiffVectors(X, Y, 0, 0), vcl::EMathError);
}

TEST(VectorOrderStatistics, Median) {
  EXPECT_EQ(zymqix::GetMedian({7}), 7);
  EXPECT_EQ(zymqix::GetMedian({1, 2, 9}), 2);
  // With an even count the two middle values are averaged: (2 + 4) / 2 = 3.
  EXPECT_EQ(zymqix::GetMedian({1, 2, 4, 9}), 3);
  ExpectMathError([] { zymqix::GetMedian({}); }, zymqix::rsAtLeastOne);
}

TEST(VectorOrderStatistics, ModeNeedsOneValueMoreFrequentThanAllOthers) {
  // A mode needs a run of at least two that is strictly longer than every other run: {1, 1, 2, 2,
  // 3, 3, 3} has mode 3 because the later run beats the early tie, while {1, 1, 1, 2, 2, 2, 3}
  // ends in a tie and has none.
  struct Case {
    TZYMFloatVector Sorted;
    bool HasMode;
    Extended Mode;
  } Cases[] = {
      {{}, false, 0},
      {{4}, false, 0},                       // no value repeats
      {{1, 2, 3}, false, 0},
      {{2, 4, 4, 4, 5, 5, 7, 9}, true, 4},
      {{1, 1, 2, 2}, false, 0},              // a tie for most frequent
      {{1, 1, 2, 2, 3, 3, 3}, true, 3},      // an early tie beaten later
      {{1, 1, 1, 2, 2, 2, 3}, false, 0},
      {{6, 6, 6, 6}, true, 6},
      {{0.1L, 0.1L, 0.1L + 1e-18L}, true, 0.1L},  // values compare exactly
  };
  for (const auto& C : Cases) {
    // -99 is a sentinel that must survive whenever no mode exists.
    Extended Mode = -99;
    EXPECT_EQ(zymqix::GetMode(C.Sorted, Mode), C.HasMode) << ::testing::PrintToString(C.Sorted);
    EXPECT_EQ(Mode, C.HasMode ? C.Mode : -99) << "Mode is written only when one exists";
  }
}

TEST(VectorOrderStatistics, QuartilesInterpolateBetweenOrderStatistics) {
  // Expected values interpolate at zero-based position (n - 1) * p: for 11 values, Q1 sits at 2.5,
  // between 15 and 36, giving 25.5, and Q3 sits at 7.5, between 42 and 43, giving 42.5; for {1,
  // 2}, position 0.25 gives 1.25.
  struct Case {
    TZYMFloatVector Sorted;
    Extended Q1, Q3;
  } Cases[] = {
      {{5}, 5, 5},
      {{1, 2}, 1.25L, 1.75L},
      {{1, 2, 3, 4}, 1.75L, 3.25L},
      {{1, 2, 3, 4, 5}, 2, 4},
      {{2, 4, 4, 4, 5, 5, 7, 9}, 4, 5.5L},
      {{6, 7, 15, 36, 39, 40, 41, 42, 43, 47, 49}, 25.5L, 42.5L},
  };
  for (const auto& C : Cases) {
    Extended Q1 = 0, Q3 = 0;
    zymqix::GetQuartiles(C.Sorted, Q1, Q3);
    EXPECT_EQ(Q1, C.Q1) << ::testing::PrintToString(C.Sorted);
    EXPECT_EQ(Q3, C.Q3) << ::testing::PrintToString(C.Sorted);
  }
  Extended Q1 = 0, Q3 = 0;
  ExpectMathError([&] { zymqix::GetQuartiles({}, Q1, Q3); }, zymqix::rsAtLeastOne);
}

TEST(VectorMoments, SampleVarianceAndMean) {
  Extended Variance = 0, Mean = 0;
  // Mean 5; squared deviations 9 + 1 + 1 + 1 + 0 + 0 + 4 + 16 = 32, over n - 1 = 7.
  zymqix::SampleVarianceAndMean({2, 4, 4, 4, 5, 5, 7, 9}, Variance, Mean);
  EXPECT_EQ(Mean, 5);
  EXPECT_NEAR(Variance, 32.0L / 7, 1e-17L);
  // Mean 2.5; squared deviations 2.25 + 0.25 + 0.25 + 2.25 = 5, over 3.
  EXPECT_NEAR(zymqix::SampleVariance({1, 2, 3, 4}), 5.0L / 3, 1e-17L);
}

TEST(VectorMoments, SampleVarianceKeepsItsDigitsFarFromZero) {
  Extended Variance = 0, Mean = 0;
  zymqix::SampleVarianceAndMean(FarFromZero(), Variance, Mean);
  EXPECT_NEAR(Mean, 10000000.2L, 1e-9L);
  EXPECT_NEAR(std::sqrt(Variance), 0.1L, 1e-11L);
}

TEST(VectorMoments, TooFewValuesLeaveTheOutParametersAlone) {
  // The out parameters must keep 7 and 8, because the count is checked before anything is written.
  Extended Variance = 7, Mean = 8;
  ExpectMathError([&] { zymqix::SampleVarianceAndMean({5}, Variance, Mean); }, zymqix::rsAtLeastTwo);
  EXPECT_EQ(Variance, 7);
  EXPECT_EQ(Mean, 8);
  ExpectMathError([] { zymqix::SampleVariance({}); }, zymqix::rsAtLeastTwo);
}

TEST(VectorMoments, SkewAndKurtosisOfAKnownSample) {
  // 2, 4, 4, 4, 5, 5, 7, 9: central sums of cubes 42 and of fourth powers 356.
  TZYMFloatVector V{2, 4, 4, 4, 5, 5, 7, 9};
  // S is the sample SD for the sample forms; the population forms take the population SD, sqrt(32
  // / 8) = 2.
  Extended S = std::sqrt(32.0L / 7);
  // Population skew is (42 / 8) / 2^3 = 0.65625, and population kurtosis is (356 / 8) / 2^4 - 3 =
  // -0.21875, an excess kurtosis.
  EXPECT_NEAR(zymqix::GetPopulationSkew(V, 5, 2), 0.65625L, 1e-17L);
  EXPECT_NEAR(zymqix::GetPopulationKurtosis(V, 5, 2), -0.21875L, 1e-17L);
  // The spreadsheet SKEW and KURT of the same values.
  EXPECT_NEAR(zymqix::GetSampleSkew(V, 5, S), 0.8184875533567997L, 1e-15L);
  EXPECT_NEAR(zymqix::GetSampleKurtosis(V, 5, S), 0.940625L, 1e-15L);
}

TEST(VectorMoments, ShapeMeasuresRefuseZeroDeviationBeforeCounting) {
  // An empty vector would also fail the count check, but a zero deviation is reported first.
  ExpectMathError([] { zymqix::GetSampleKurtosis({}, 0, 0); }, zymqix::rsStdDev);
  ExpectMathError([] { zymqix::GetPopulationSkew({1}, 1, 0); }, zymqix::rsStdDev);
}

TEST(VectorMoments, ShapeMeasuresNeedFourOrThreeValues) {
  TZYMFloatVector Three{1, 2, 3};
  ExpectMathError([&] { zymqix::GetSampleKurtosis(Three, 2, 1); }, zymqix::rsAtLeastFour);
  ExpectMathError([&] { zymqix::GetPopulationKurtosis(Three, 2, 1); }, zymqix::rsAtLeastFour);
  ExpectMathError([] { zymqix::GetSampleSkew({1, 2}, 1.5L, 1); }, zymqix::rsAtLeastThree);
  ExpectMathError([] { zymqix::GetPopulationSkew({1, 2}, 1.5L, 1); }, zymqix::rsAtLeastThree);
  // {1, 2, 3} is symmetric about 2, so its cubed deviations cancel to exactly 0.
  EXPECT_EQ(zymqix::GetPopulationSkew(Three, 2, 1), 0);
}
