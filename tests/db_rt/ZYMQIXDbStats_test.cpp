/*
 * Tests the aggregate functions that walk one dataset field. They cover the formulas on small
 * known data, null handling under the global ZYMStatsSkipNulls switch, and accuracy far from zero
 * and with tiny spreads. They also check the fewest records each function accepts and its message,
 * where the cursor ends, that bookmarks are freed, and the errors for unusable sources.
 * AllAggregates gives every single-result function one signature, so the count, null and position
 * tests can loop over them all. ErrorOf and ErrorOfType turn a thrown exception into its message
 * for text comparison.
 */
#include "db_rt/ZYMQIXDbStats.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <memory>

#include "StatsTestData.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXSettings.h"
#include "rt/ZYMQIXVector.h"

using stats_test::AgreeingDigits;
using stats_test::TStatsData;

namespace {

using TAggregate = std::function<double(vcl::TDataSource*, const std::string&, bool)>;

// MinCount is the fewest records the function accepts; with fewer it must fail with CountMessage.
struct TNamedAggregate {
  const char* Name;
  TAggregate Fn;
  int MinCount;
  const char* CountMessage;
};

// Every function in the form (source, field, keep position) -> one result; the
// two-result functions report their first result, the shape measures run with
// mean 2.5 and deviation 1.
std::vector<TNamedAggregate> AllAggregates() {
  using namespace zymqix;
  // Functions already in the (source, field, keep position) form are listed directly; the rest are
  // wrapped in lambdas.
  return {
      {"ZYMMean", ZYMMean, 1, rsAtLeastOne},
      {"GeometricMean", GeometricMean, 1, rsAtLeastOne},
      {"HarmonicMean", HarmonicMean, 1, rsAtLeastOne},
      {"RootMeanSquare", RootMeanSquare, 1, rsAtLeastOne},
      {"MeanDeviation", [](auto S, auto& F, bool K) { return MeanDeviation(S, F, 2.5, K); }, 1, rsAtLeastOne},
      {"SampleVariance", [](auto S, auto& F, bool K) { return SampleVariance(S, F, K); }, 2, rsAtLeastTwo},
      {"PopulationVariance", PopulationVariance, 1, rsAtLeastOne},
      {"SampleStdDev", SampleStdDev, 2, rsAtLeastTwo},
      {"PopulationStdDev", PopulationStdDev, 1, rsAtLeastOne},
      {"SampleVarianceAndMean",
       [](auto S, auto& F, bool K) {
         double V = 0, M = 0;
         SampleVarianceAndMean(S, F, V, M, K);
         return V;
       },
       2, rsAtLeastTwo},
      {"PopulationVarianceAndMean",
       [](auto S, auto& F, bool K) {
         double V = 0, M = 0;
         PopulationVarianceAndMean(S, F, V, M, K);
         return V;
       },
       1, rsAtLeastOne},
      {"SampleStdDevAndMean",
       [](auto S, auto& F, bool K) {
         double V = 0, M = 0;
         SampleStdDevAndMean(S, F, V, M, K);
         return V;
       },
       2, rsAtLeastTwo},
      {"PopulationStdDevAndMean",
       [](auto S, auto& F, bool K) {
         double V = 0, M = 0;
         PopulationStdDevAndMean(S, F, V, M, K);
         return V;
       },
       1, rsAtLeastOne},
      {"GetSampleKurtosis", [](auto S, auto& F, bool K) { return GetSampleKurtosis(S, F, 2.5, 1, K); }, 4,
       rsAtLeastFour},
      {"GetSampleSkew", [](auto S, auto& F, bool K) { return GetSampleSkew(S, F, 2.5, 1, K); }, 3, rsAtLeastThree},
      {"GetPopulationKurtosis", [](auto S, auto& F, bool K) { return GetPopulationKurtosis(S, F, 2.5, 1, K); }, 4,
       rsAtLeastFour},
      {"GetPopulationSkew", [](auto S, auto& F, bool K) { return GetPopulationSkew(S, F, 2.5, 1, K); }, 3,
       rsAtLeastThree},
  };
}

// Runs Fn and returns the message of a thrown vcl::Exception, or "(no error)" when nothing is
// thrown; any other exception passes through.
template <class F>
std::string ErrorOf(F Fn) {
  try {
    Fn();
  } catch (const vcl::Exception& E) {
    return E.Message();
  }
  return "(no error)";
}

// Like ErrorOf, but only E counts: any other std::exception gives a "wrong exception type" text,
// so the message check fails and shows what was thrown.
template <class E, class F>
std::string ErrorOfType(F Fn) {
  try {
    Fn();
  } catch (const E& Ex) {
    return Ex.Message();
  } catch (const std::exception& Ex) {
    return std::string("wrong exception type: ") + Ex.what();
  }
  return "(no error)";
}

}  // namespace

// ---- formulas

TEST(AggregateFormulas, OneToFour) {
  // For 1 to 4: mean 2.5; squared deviations sum to 5 (sample 5/3, population 1.25); harmonic mean
  // 4 / (25/12) = 48/25; mean square 30/4 = 7.5; mean absolute deviation 1; geometric mean
  // 24^(1/4).
  TStatsData D({1, 2, 3, 4});
  auto* S = D.Source;
  EXPECT_DOUBLE_EQ(zymqix::ZYMMean(S, "X", true), 2.5);
  EXPECT_DOUBLE_EQ(zymqix::SampleVariance(S, "X", true), 5.0 / 3);
  EXPECT_DOUBLE_EQ(zymqix::PopulationVariance(S, "X", true), 1.25);
  EXPECT_DOUBLE_EQ(zymqix::SampleStdDev(S, "X", true), std::sqrt(5.0 / 3));
  EXPECT_DOUBLE_EQ(zymqix::PopulationStdDev(S, "X", true), std::sqrt(1.25));
  EXPECT_DOUBLE_EQ(zymqix::HarmonicMean(S, "X", true), 48.0 / 25);
  EXPECT_DOUBLE_EQ(zymqix::RootMeanSquare(S, "X", true), std::sqrt(7.5));
  EXPECT_DOUBLE_EQ(zymqix::MeanDeviation(S, "X", 2.5, true), 1);
  EXPECT_DOUBLE_EQ(zymqix::GeometricMean(S, "X", true), std::pow(24.0, 0.25));
  double V = 0, M = 0;
  zymqix::PopulationStdDevAndMean(S, "X", V, M, true);
  EXPECT_DOUBLE_EQ(V, std::sqrt(1.25));
  EXPECT_DOUBLE_EQ(M, 2.5);
  zymqix::SampleVarianceAndMean(S, "X", V, M, true);
  EXPECT_DOUBLE_EQ(V, 5.0 / 3);
  EXPECT_DOUBLE_EQ(M, 2.5);
}

// One record: every mean is the value itself and the population variance is 0, but the sample
// variance needs two records.
TEST(AggregateFormulas, SingleRecordOfFive) {
  TStatsData D({5});
  for (auto Fn : {zymqix::ZYMMean, zymqix::GeometricMean, zymqix::HarmonicMean, zymqix::RootMeanSquare})
    EXPECT_DOUBLE_EQ(Fn(D.Source, "X", false), 5);
  EXPECT_EQ(zymqix::PopulationVariance(D.Source, "X", false), 0);
  EXPECT_EQ(ErrorOf([&] { zymqix::SampleVariance(D.Source, "X", false); }), zymqix::rsAtLeastTwo);
}

TEST(AggregateFormulas, ShapeMeasuresUseTheGivenMeanAndDeviation) {
  // 2, 4, 4, 4, 5, 5, 7, 9 about mean 5: sums of cubes 42 and fourth powers 356.
  TStatsData D({2, 4, 4, 4, 5, 5, 7, 9});
  // Squared deviations about 5 sum to 32, so the sample deviation is sqrt(32/7). Population skew
  // is 42/8/2^3 = 0.65625 and kurtosis is 356/8/2^4 - 3 = -0.21875.
  double S = std::sqrt(32.0 / 7);
  EXPECT_DOUBLE_EQ(zymqix::GetPopulationSkew(D.Source, "X", 5, 2, true), 0.65625);
  EXPECT_DOUBLE_EQ(zymqix::GetPopulationKurtosis(D.Source, "X", 5, 2, true), -0.21875);
  EXPECT_NEAR(zymqix::GetSampleSkew(D.Source, "X", 5, S, true), 0.8184875533567997, 1e-14);
  EXPECT_NEAR(zymqix::GetSampleKurtosis(D.Source, "X", 5, S, true), 0.940625, 1e-14);
  // Not checked against the data: another mean gives another result.
  EXPECT_NE(zymqix::GetPopulationSkew(D.Source, "X", 4, 2, true), 0.65625);
}

TEST(AggregateFormulas, NullFieldCountsWithTheValueAsFloatGives) {
  // Without skipping, the null reads as 0: the values 4, 0, 2 give mean 2 and population variance
  // (4 + 4 + 0)/3.
  TStatsData D({4, std::nullopt, 2});
  EXPECT_DOUBLE_EQ(zymqix::ZYMMean(D.Source, "X", true), 2);
  EXPECT_DOUBLE_EQ(zymqix::PopulationVariance(D.Source, "X", true), 8.0 / 3);
}

TEST(AggregateNulls, SkippingLeavesNullRecordsOutOfEveryFunction) {
  // Nulls first, between and last: every function gives what it gives on the
  // values alone (the geometric and harmonic means would refuse a 0).
  TStatsData WithNulls({std::nullopt, 4, std::nullopt, 2, 6, 8, std::nullopt});
  TStatsData Values({4, 2, 6, 8});
  // The guard turns ZYMStatsSkipNulls on while it lives; every function must give the same result
  // with and without the null records.
  zymqix::TZYMSettingGuard Skip(zymqix::ZYMStatsSkipNulls, true);
  for (const auto& A : AllAggregates())
    EXPECT_EQ(A.Fn(WithNulls.Source, "X", true), A.Fn(Values.Source, "X", true)) << A.Name;
}

TEST(AggregateNulls, SkippedNullsDoNotCountTowardTheMinimum) {
  TStatsData D({std::nullopt, 5, std::nullopt});
  zymqix::TZYMSettingGuard Skip(zymqix::ZYMStatsSkipNulls, true);
  // One value is left after skipping, so the mean works but the sample variance needs two;
  // all-null data leaves none.
  EXPECT_EQ(zymqix::ZYMMean(D.Source, "X", true), 5);
  EXPECT_EQ(ErrorOf([&] { zymqix::SampleVariance(D.Source, "X", true); }), zymqix::rsAtLeastTwo);
  TStatsData AllNull({std::nullopt, std::nullopt});
  EXPECT_EQ(ErrorOf([&] { zymqix::ZYMMean(AllNull.Source, "X", true); }), zymqix::rsAtLeastOne);
}

TEST(AggregateNulls, SkippingIsOffByDefault) {
  // Skipping is off by default, so the null reads as 0 and the geometric mean refuses it as not
  // positive.
  EXPECT_FALSE(zymqix::ZYMStatsSkipNulls);
  TStatsData D({4, std::nullopt, 2});
  EXPECT_DOUBLE_EQ(zymqix::ZYMMean(D.Source, "X", true), 2);
  EXPECT_EQ(ErrorOf([&] { zymqix::GeometricMean(D.Source, "X", true); }), zymqix::rsVectorNotPos);
}

TEST(AggregateFormulas, ExactDecimalFieldsAreReadWhole) {
  // A BCD field holds 10000000.1 exactly. Read through a Double it would carry
  // an error of about 1e-9, which the deviation of a 0.1 spread shows in its
  // tenth digit; read into extended precision the error is about 5e-13.
  TStatsData D({{"X", vcl::ftBCD}}, {{"10000000.2"}, {"10000000.1"}, {"10000000.3"}});
  EXPECT_NEAR(zymqix::SampleStdDev(D.Source, "X", true), 0.1, 1e-11);
  TStatsData AsDoubles({10000000.2, 10000000.1, 10000000.3});
  EXPECT_GT(std::fabs(zymqix::SampleStdDev(AsDoubles.Source, "X", true) - 0.1), 1e-10);
  // The mean of the three exact decimals is also right to double precision.
  EXPECT_DOUBLE_EQ(zymqix::ZYMMean(D.Source, "X", true), 10000000.2);
}

// ---- accuracy mends

TEST(AggregateAccuracy, VarianceFarFromZeroKeepsItsDigits) {
  // Sums of squares about zero would cancel every digit of a 0.1 spread at 1e7.
  std::vector<std::optional<double>> Values{10000000.2};
  // One 10000000.2 and 500 pairs of .1 and .3. The mean is 10000000.2 and the squared deviations
  // sum to 1000 × 0.01 = 10. The sample variance is then 10/1000 and the population variance
  // 10/1001.
  for (int I = 0; I < 500; ++I) {
    Values.push_back(10000000.1);
    Values.push_back(10000000.3);
  }
  TStatsData D(Values);
  double V = 0, M = 0;
  zymqix::SampleStdDevAndMean(D.Source, "X", V, M, true);
  // The doubles nearest these decimals have a deviation of about 0.1000000006.
  EXPECT_NEAR(V, 0.1, 1e-9);
  EXPECT_NEAR(M, 10000000.2, 1e-8);
  EXPECT_NEAR(zymqix::PopulationVariance(D.Source, "X", true), 0.01 * 1000 / 1001, 1e-9);
}

TEST(AggregateAccuracy, AWalkAndAVectorOfTheSameValuesAgreeToTheBit) {
  // Both feed one accumulator, so the dataset's answer is the vector's rounded to a Double.
  std::vector<std::optional<double>> Values;
  zymqix::TZYMFloatVector V;
  for (int I = 0; I < 97; ++I) {
    double X = 123456.789 + (I % 13) * 0.0137 - (I % 5) * 1.1;
    Values.push_back(X);
    V.push_back(X);
  }
  TStatsData D(Values);
  zymqix::Extended Variance = 0, Mean = 0;
  // The vector overload returns Extended; the dataset result must equal it cast to double.
  zymqix::SampleVarianceAndMean(V, Variance, Mean);
  double WalkVariance = 0, WalkMean = 0;
  zymqix::SampleVarianceAndMean(D.Source, "X", WalkVariance, WalkMean, true);
  EXPECT_EQ(WalkVariance, static_cast<double>(Variance));
  EXPECT_EQ(WalkMean, static_cast<double>(Mean));
  double M = WalkMean, S = std::sqrt(WalkVariance);
  EXPECT_EQ(zymqix::GetSampleSkew(D.Source, "X", M, S, true), static_cast<double>(zymqix::GetSampleSkew(V, M, S)));
  EXPECT_EQ(zymqix::GetPopulationKurtosis(D.Source, "X", M, S, true),
            static_cast<double>(zymqix::GetPopulationKurtosis(V, M, S)));
}

TEST(AggregateAccuracy, ConstantDataGiveZeroNotANaN) {
  // Identical values must give exactly 0 for the variance and both deviations.
  TStatsData D({123456789.1, 123456789.1, 123456789.1, 123456789.1});
  EXPECT_EQ(zymqix::SampleVariance(D.Source, "X", true), 0);
  EXPECT_EQ(zymqix::SampleStdDev(D.Source, "X", true), 0);
  EXPECT_EQ(zymqix::PopulationStdDev(D.Source, "X", true), 0);
}

namespace {

/// Count copies of the decimal Text in column X, loaded as CSV text (a fifth
/// of the time of appending the records one by one).
std::unique_ptr<TStatsData> Copies(const std::string& Text, int Count) {
  // An empty TStatsData is closed and reloaded from CSV text with the header X and Count lines of
  // Text.
  auto D = std::make_unique<TStatsData>(std::vector<std::optional<double>>{});
  std::string Csv = "X\n";
  Csv.reserve(Csv.size() + (Text.size() + 1) * static_cast<size_t>(Count));
  for (int I = 0; I < Count; ++I) Csv += Text + "\n";
  D->DataSet->Close();
  D->DataSet->LoadFromCSVText(Csv);
  return D;
}

}  // namespace

TEST(AggregateAccuracy, CopiesOfOneValueHaveThatMeanAndNoDeviation) {
  // 1000000000.1 is stored as the double 1000000000.10000002384185791015625:
  // every mean of copies of it is that double exactly, and every deviation 0.
  // Sums about zero gave a million copies a mean of 1000000000.09999 and a mean
  // deviation of 8.2E-6, and missed the harmonic mean and the root mean square
  // of 100,000 copies already.
  const double V = 1000000000.1;
  // A million copies: the mean must be the stored double exactly and the mean deviation about it
  // 0; the other three means use 100,000 copies.
  auto Million = Copies("1000000000.1", 1000000);
  ASSERT_EQ(Million->DataSet->GetRecordCount(), 1000000);
  double Mean = zymqix::ZYMMean(Million->Source, "X", false);
  EXPECT_EQ(Mean, V);
  EXPECT_EQ(zymqix::MeanDeviation(Million->Source, "X", Mean, false), 0);
  auto Many = Copies("1000000000.1", 100000);
  const std::pair<const char*, double (*)(vcl::TDataSource*, const std::string&, bool)> Means[] = {
      {"GeometricMean", zymqix::GeometricMean},
      {"HarmonicMean", zymqix::HarmonicMean},
      {"RootMeanSquare", zymqix::RootMeanSquare}};
  for (const auto& [Name, Fn] : Means) EXPECT_EQ(Fn(Many->Source, "X", false), V) << Name;
}

TEST(AggregateAccuracy, FarFromZeroEveryMomentKeepsItsDigits) {
  // FarFromZeroColumn and FarYSample supply the data and their expected sample statistics;
  // AgreeingDigits measures how many leading digits match.
  TStatsData D = stats_test::FarFromZeroColumn(stats_test::FarOffsetsY);
  const auto& E = stats_test::FarYSample;
  double S = 0, M = 0;
  zymqix::SampleStdDevAndMean(D.Source, "X", S, M, true);
  // The digits a Double can hold (the mean needs 18 of them, so 16 is its limit).
  EXPECT_GE(AgreeingDigits(zymqix::ZYMMean(D.Source, "X", true), E.Mean), 15.5);
  EXPECT_GE(AgreeingDigits(M, E.Mean), 15.5);
  EXPECT_GE(AgreeingDigits(zymqix::SampleVariance(D.Source, "X", true), E.Variance), 15);
  // sqrt(mean^2 + variance) lies 1e-28 of itself above the mean.
  EXPECT_GE(AgreeingDigits(zymqix::RootMeanSquare(D.Source, "X", true), E.Mean), 15.5);
}

TEST(AggregateAccuracy, TinySpreadsAreSpreadsAtEveryScale) {
  // A fixed tolerance of 1e-16 took these deviations for 0.
  for (const auto& T : stats_test::TinySpreads()) {
    // For each case, the deviation and mean must agree to 15 digits and the skew and kurtosis to
    // 14.
    TStatsData D(T.Values);
    double S = 0, M = 0;
    zymqix::SampleStdDevAndMean(D.Source, "X", S, M, true);
    EXPECT_GE(AgreeingDigits(S, T.StdDev), 15) << T.Name;
    EXPECT_GE(AgreeingDigits(M, T.Sample.Mean), 15) << T.Name;
    EXPECT_GE(AgreeingDigits(zymqix::GetSampleSkew(D.Source, "X", M, S, true), T.Sample.Skew), 14) << T.Name;
    EXPECT_GE(AgreeingDigits(zymqix::GetSampleKurtosis(D.Source, "X", M, S, true), T.Sample.Kurtosis), 14)
        << T.Name;
  }
}

TEST(AggregateAccuracy, AVarianceTooSmallForADoubleIsReportedNotZero) {
  auto Tiny = stats_test::TinySpreads();
  TStatsData Near16(Tiny[0].Values), Near300(Tiny[1].Values);
  // The first case's variance still fits a double and must keep its digits.
  EXPECT_GE(AgreeingDigits(zymqix::SampleVariance(Near16.Source, "X", true), Tiny[0].Sample.Variance), 15);
  // 4.7E-600 lies below the smallest Double.
  std::string Message = ErrorOfType<vcl::EMathError>([&] { zymqix::SampleVariance(Near300.Source, "X", true); });
  // rfind at position 0 checks that the message starts with rsResultUnderflow.
  EXPECT_EQ(Message.rfind(zymqix::rsResultUnderflow, 0), 0u) << Message;
  double V = 1, M = 1;
  EXPECT_THROW(zymqix::SampleVarianceAndMean(Near300.Source, "X", V, M, true), vcl::EMathError);
  // The failing call leaves V and M as they were.
  EXPECT_EQ(V, 1);
  EXPECT_EQ(M, 1);
}

TEST(AggregateAccuracy, GeometricMeanOfLongSeriesOfHugeOrTinyValues) {
  // The plain running product would pass the extended range after 17 factors
  // of 1e300, and fall below it after 330 factors of 1e-15.
  std::vector<std::optional<double>> Huge(40, 1e300), Tiny(400, 1e-15);
  Huge.push_back(1e280);
  // 40 factors of 1e300 and one of 1e280 give 10^(12280/41), about 10^299.5; 400 factors of 1e-15
  // give 1e-15; 0.5 and 8 give sqrt(4) = 2.
  EXPECT_NEAR(zymqix::GeometricMean(TStatsData(Huge).Source, "X", true), std::pow(10.0, (40 * 300.0 + 280) / 41),
              1e286);
  EXPECT_NEAR(zymqix::GeometricMean(TStatsData(Tiny).Source, "X", true) / 1e-15, 1, 1e-14);
  EXPECT_NEAR(zymqix::GeometricMean(TStatsData({0.5, 8}).Source, "X", true), 2, 1e-15);
}

TEST(AggregateAccuracy, ResultBeyondADoubleRaisesEMathError) {
  // Mean 0 and squared deviations summing to 2e600 give a sample variance beyond a double. The
  // deviation, sqrt(2) × 1e300, still fits. No bookmark may be left behind.
  TStatsData D({-1e300, 1e300});
  std::string Message = ErrorOfType<vcl::EMathError>([&] { zymqix::SampleVariance(D.Source, "X", true); });
  EXPECT_EQ(Message.rfind(zymqix::rsResultRange, 0), 0u) << Message;
  EXPECT_DOUBLE_EQ(zymqix::SampleStdDev(D.Source, "X", true), std::sqrt(2.0) * 1e300);
  EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0);
}

// ---- count failures

TEST(AggregateCounts, EachFunctionFailsBelowItsMinimumWithItsMessage) {
  // For each N below MinCount, the values 1.5, 2.5, ... must fail with the function's message and
  // free the bookmark; MinCount values must succeed. Positive values keep the geometric and
  // harmonic means from failing for another reason.
  for (const auto& A : AllAggregates()) {
    for (int N = 0; N < A.MinCount; ++N) {
      std::vector<std::optional<double>> Values;
      for (int I = 0; I < N; ++I) Values.push_back(1.5 + I);
      TStatsData D(Values);
      EXPECT_EQ(ErrorOfType<vcl::EMathError>([&] { A.Fn(D.Source, "X", true); }), A.CountMessage)
          << A.Name << " with " << N << " records";
      EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0) << A.Name;
    }
    std::vector<std::optional<double>> Enough;
    for (int I = 0; I < A.MinCount; ++I) Enough.push_back(1.5 + I);
    TStatsData D(Enough);
    EXPECT_NO_THROW(A.Fn(D.Source, "X", true)) << A.Name << " with " << A.MinCount << " records";
  }
}

TEST(AggregateCounts, OutParametersKeepTheirValuesOnFailure) {
  // One record fails the count and ±1e300 fails the range; the out parameters keep -1 and -2
  // throughout.
  TStatsData D({5});
  double V = -1, M = -2;
  EXPECT_THROW(zymqix::SampleVarianceAndMean(D.Source, "X", V, M, true), vcl::EMathError);
  EXPECT_THROW(zymqix::SampleStdDevAndMean(D.Source, "X", V, M, true), vcl::EMathError);
  EXPECT_EQ(V, -1);
  EXPECT_EQ(M, -2);
  TStatsData Huge({-1e300, 1e300});
  EXPECT_THROW(zymqix::PopulationVarianceAndMean(Huge.Source, "X", V, M, true), vcl::EMathError);
  EXPECT_EQ(V, -1);
  EXPECT_EQ(M, -2);
}

TEST(AggregateCounts, PopulationKurtosisOfThreeRecordsFails) {
  // Population kurtosis needs four records, so three fail.
  TStatsData D({1, 2, 3});
  EXPECT_EQ(ErrorOf([&] { zymqix::GetPopulationKurtosis(D.Source, "X", 2, 1, true); }), zymqix::rsAtLeastFour);
}

// ---- position handling

TEST(AggregatePosition, KeepPositionReturnsToTheRecordAndFreesTheBookmark) {
  // With keep position, every function returns to record 3 and frees its bookmark.
  for (const auto& A : AllAggregates()) {
    TStatsData D({1, 2, 3, 4, 5});
    D.DataSet->SetRecNo(3);
    A.Fn(D.Source, "X", true);
    EXPECT_EQ(D.DataSet->GetRecNo(), 3) << A.Name;
    EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0) << A.Name;
  }
}

TEST(AggregatePosition, WithoutKeepPositionTheCursorStaysWhereTheWalkEnded) {
  // Without keep position, the cursor is left on record 5, the last one walked.
  for (const auto& A : AllAggregates()) {
    TStatsData D({1, 2, 3, 4, 5});
    D.DataSet->SetRecNo(2);
    A.Fn(D.Source, "X", false);
    EXPECT_EQ(D.DataSet->GetRecNo(), 5) << A.Name;
  }
}

TEST(AggregatePosition, NonPositiveValueStopsTheWalkAndRestoresThePosition) {
  // The 0 on record 2 is not positive. With keep position the cursor returns to record 3; without
  // it, the cursor stops on record 2.
  TStatsData D({2, 0, 8});
  D.DataSet->SetRecNo(3);
  EXPECT_EQ(ErrorOf([&] { zymqix::GeometricMean(D.Source, "X", true); }), zymqix::rsVectorNotPos);
  EXPECT_EQ(D.DataSet->GetRecNo(), 3);
  EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0);
  // Without a bookmark the cursor shows where the walk stopped: the third record was not reached.
  EXPECT_EQ(ErrorOf([&] { zymqix::HarmonicMean(D.Source, "X", false); }), zymqix::rsVectorNotPos);
  EXPECT_EQ(D.DataSet->GetRecNo(), 2);
  TStatsData Negative({3, -1});
  EXPECT_EQ(ErrorOf([&] { zymqix::HarmonicMean(Negative.Source, "X", true); }), zymqix::rsVectorNotPos);
}

TEST(AggregateFormulas, TinyPositiveValuesAreStillPositive) {
  // Data in small units: 1e-17 is above zero, so both means take it.
  TStatsData D({1e-17, 4e-17});
  EXPECT_NEAR(zymqix::GeometricMean(D.Source, "X", true), 2e-17, 1e-30);
  EXPECT_NEAR(zymqix::HarmonicMean(D.Source, "X", true), 1.6e-17, 1e-30);
}

TEST(AggregatePosition, ZeroStdDevFailsBeforeTheCursorMoves) {
  TStatsData D({1, 2, 3, 4, 5});
  // A zero deviation fails with rsStdDev and leaves the cursor on record 2, even with keep
  // position off.
  D.DataSet->SetRecNo(2);
  using TShapeFn = double (*)(vcl::TDataSource*, const std::string&, double, double, bool);
  for (TShapeFn Fn : std::initializer_list<TShapeFn>{zymqix::GetSampleKurtosis, zymqix::GetSampleSkew,
                                                     zymqix::GetPopulationKurtosis, zymqix::GetPopulationSkew}) {
    EXPECT_EQ(ErrorOf([&] { Fn(D.Source, "X", 3, 0, false); }), zymqix::rsStdDev);
    EXPECT_EQ(D.DataSet->GetRecNo(), 2);
  }
  // Checked before anything else, so even a missing source reports the deviation.
  EXPECT_EQ(ErrorOf([&] { zymqix::GetSampleSkew(nullptr, "X", 3, 0, false); }), zymqix::rsStdDev);
}

TEST(AggregatePosition, DatasetErrorsPassUnchangedAfterThePositionIsRestored) {
  TStatsData D({1, 2, 3});
  D.DataSet->SetRecNo(2);
  // The expected message is the dataset's own error for the unknown field.
  std::string Expected = ErrorOf([&] { D.DataSet->FieldByName("Nope"); });
  EXPECT_EQ(ErrorOfType<vcl::EDatabaseError>([&] { zymqix::ZYMMean(D.Source, "Nope", true); }), Expected);
  EXPECT_EQ(D.DataSet->GetRecNo(), 2);
  EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0);
}

TEST(AggregatePosition, EmptyDatasetReturnsToNoBookmarkAndFailsWithTheCount) {
  // With no records, the count check fails and no bookmark is left.
  TStatsData D(std::vector<std::optional<double>>{});
  EXPECT_EQ(ErrorOf([&] { zymqix::ZYMMean(D.Source, "X", true); }), zymqix::rsAtLeastOne);
  EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0);
}

TEST(AggregatePosition, NonNumericValuesRaiseTheFieldsConversionError) {
  // "abc" on record 2 cannot be converted: the field's EConvertError passes through and the cursor
  // goes back to record 3.
  TStatsData D({{"X", vcl::ftString}}, {{"1.5"}, {"abc"}, {"2"}});
  D.DataSet->SetRecNo(3);
  EXPECT_THROW(zymqix::ZYMMean(D.Source, "X", true), vcl::EConvertError);
  EXPECT_EQ(D.DataSet->GetRecNo(), 3);
  EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0);
}

// ---- unusable sources

TEST(AggregateSources, MissingSourceDatasetOrClosedDatasetRaiseEDatabaseError) {
  TStatsData D({1, 2});
  // A null source, a source without a dataset and a closed dataset each fail with their own
  // message.
  vcl::TDataSource Empty(nullptr);
  EXPECT_EQ(ErrorOfType<vcl::EDatabaseError>([] { zymqix::ZYMMean(nullptr, "X", true); }), zymqix::rsNoDataSource);
  EXPECT_EQ(ErrorOfType<vcl::EDatabaseError>([&] { zymqix::ZYMMean(&Empty, "X", true); }), zymqix::rsNoDataSet);
  D.DataSet->Close();
  EXPECT_EQ(ErrorOfType<vcl::EDatabaseError>([&] { zymqix::SampleVariance(D.Source, "X", true); }),
            zymqix::rsDataSetClosed);
}
