/*
 * Checks a data-aware statistics component that copies one field's values out of a dataset when
 * RefreshStats is called, computes count, extremes, sums, moments, mode, median and quartiles from
 * those held values, and formats them as sixteen tab-separated report lines. Bound wires a
 * component to the X column of a TStatsData dataset and refreshes it, so most tests start from
 * computed results. The tests cover worked examples for both divisors, degenerate inputs,
 * precision at extreme scales, when results are recomputed, the update lock, error cases, and the
 * published properties.
 */
#include "db_rt/ZYMQIXDbDescStats.h"

#include <gtest/gtest.h>

#include <memory>

#include "StatsTestData.h"
#include "rt/ZYMQIXConsts.h"

using stats_test::AgreeingDigits;
using stats_test::TStatsData;
using zymqix::TZYMDBDescStats;

namespace {

// The returned list is put into a unique_ptr so it is deleted once its lines are copied out.
std::vector<std::string> Lines(vcl::TStringList* List) {
  std::unique_ptr<vcl::TStringList> Owned(List);
  return Owned->ToVector();
}

// Every value line is its label, a tab, then the value; message lines such as rsDSNoMode have no
// tab.
std::string L(const char* Label, const std::string& Value) { return std::string(Label) + "\t" + Value; }

/// A component bound to field X of the data, refreshed.
std::unique_ptr<TZYMDBDescStats> Bound(TStatsData& D, bool Population = false) {
  auto C = std::make_unique<TZYMDBDescStats>(nullptr);
  C->SetDataSource(D.Source);
  C->SetDataField("X");
  // Population is set before the refresh so the first results already use the chosen divisor.
  C->SetPopulation(Population);
  C->RefreshStats();
  return C;
}

}  // namespace

// ---- results and report lines

TEST(DescStatsReport, WorkedExampleAsAPopulation) {
  // Worked example: sum 40, sum of squares 4 + 48 + 50 + 49 + 81 = 232, mean 5, population
  // variance 232/8 - 25 = 4, standard deviation 2, mode 4 (it appears three times), median (4 +
  // 5)/2 = 4.5, quartiles 4 and 5.5, so the IQR is 1.5.
  TStatsData D({2, 4, 4, 4, 5, 5, 7, 9});
  auto C = Bound(D, true);
  EXPECT_EQ(C->GetSum(), 40);
  EXPECT_EQ(C->GetSumSq(), 232);
  EXPECT_EQ(C->GetMean(), 5);
  EXPECT_EQ(C->GetVariance(), 4);
  EXPECT_EQ(C->GetStdDev(), 2);
  EXPECT_EQ(Lines(C->DescStats()),
            (std::vector<std::string>{
                L(zymqix::rsDSNoOfValues, "8"), L(zymqix::rsDSMaximum, "9.0000"), L(zymqix::rsDSMinimum, "2.0000"),
                L(zymqix::rsDSRange, "7.0000"), L(zymqix::rsDSSum, "40.0000"), L(zymqix::rsDSSumSQ, "232.0000"),
                L(zymqix::rsDSMean, "5.0000"), L(zymqix::rsDSMode, "4.0000"), L(zymqix::rsDSMedian, "4.5000"),
                L(zymqix::rsDSVariance, "4.0000"), L(zymqix::rsDSStdDev, "2.0000"),
                L(zymqix::rsDSKurtosis, "-0.2188"), L(zymqix::rsDSSkew, "0.6563"), L(zymqix::rsDSQtr1, "4.0000"),
                L(zymqix::rsDSQtr3, "5.5000"), L(zymqix::rsDSIQR, "1.5000")}));
}

TEST(DescStatsReport, WorkedExampleAsASample) {
  TStatsData D({2, 4, 4, 4, 5, 5, 7, 9});
  auto C = Bound(D);
  // The sample divisor is n - 1 = 7, giving 32/7, shown as 4.5714.
  EXPECT_NEAR(C->GetVariance(), 32.0L / 7, 1e-17L);
  auto R = Lines(C->DescStats());
  ASSERT_EQ(R.size(), 16u);
  EXPECT_EQ(R[9], L(zymqix::rsDSVariance, "4.5714"));
  EXPECT_EQ(R[11], L(zymqix::rsDSKurtosis, "0.9406"));
  EXPECT_EQ(R[12], L(zymqix::rsDSSkew, "0.8185"));
}

TEST(DescStatsReport, NoValues) {
  // With no values, the report is the single line rsVectorIsEmpty and every result reads 0. A
  // component that was never refreshed gives the same report.
  TStatsData D(std::vector<std::optional<double>>{});
  auto C = Bound(D);
  EXPECT_EQ(Lines(C->DescStats()), std::vector<std::string>{zymqix::rsVectorIsEmpty});
  EXPECT_EQ(C->GetMean(), 0);
  EXPECT_EQ(C->GetMaximum(), 0);
  EXPECT_FALSE(C->GetHasMode());
  TZYMDBDescStats Fresh(nullptr);
  EXPECT_EQ(Lines(Fresh.DescStats()), std::vector<std::string>{zymqix::rsVectorIsEmpty});
}

TEST(DescStatsReport, RefreshingAnEmptiedDatasetClearsEveryResult) {
  TStatsData D({2, 4, 4, 4, 5, 5, 7, 9});
  auto C = Bound(D);
  ASSERT_NE(C->GetMean(), 0);
  // Refreshing after all records are removed resets every result to 0, instead of keeping the
  // previous figures.
  D.Empty();
  C->RefreshStats();
  EXPECT_EQ(C->GetNoOfValues(), 0);
  for (zymqix::Extended V : {C->GetMaximum(), C->GetMinimum(), C->GetSum(), C->GetSumSq(), C->GetMean(), C->GetMedian(),
                     C->GetMode(), C->GetVariance(), C->GetStdDev(), C->GetKurtosis(), C->GetSkew(), C->GetIQR()})
    EXPECT_EQ(V, 0);
  EXPECT_FALSE(C->GetHasMode());
  EXPECT_EQ(Lines(C->DescStats()), std::vector<std::string>{zymqix::rsVectorIsEmpty});
}

TEST(DescStatsReport, OneValueAsASampleOrAPopulation) {
  // One value has a sample variance of 0, but the report shows messages in place of variance,
  // standard deviation, kurtosis and skew. As a population, variance and standard deviation are
  // printed as 0.0000, while kurtosis and skew still get messages. The sum of squares is 3.5² =
  // 12.25.
  TStatsData D({3.5});
  auto Sample = Bound(D, false);
  EXPECT_EQ(Sample->GetVariance(), 0);
  EXPECT_EQ(Lines(Sample->DescStats()),
            (std::vector<std::string>{L(zymqix::rsDSNoOfValues, "1"), L(zymqix::rsDSMaximum, "3.5000"),
                                      L(zymqix::rsDSMinimum, "3.5000"), L(zymqix::rsDSRange, "0.0000"),
                                      L(zymqix::rsDSSum, "3.5000"), L(zymqix::rsDSSumSQ, "12.2500"),
                                      L(zymqix::rsDSMean, "3.5000"), zymqix::rsDSNoMode,
                                      L(zymqix::rsDSMedian, "3.5000"), zymqix::rsDSNEVariance, zymqix::rsDSNEStdDev,
                                      zymqix::rsDSNEKurtosis, zymqix::rsDSNESkew, L(zymqix::rsDSQtr1, "3.5000"),
                                      L(zymqix::rsDSQtr3, "3.5000"), L(zymqix::rsDSIQR, "0.0000")}));
  auto Population = Bound(D, true);
  auto R = Lines(Population->DescStats());
  ASSERT_EQ(R.size(), 16u);
  EXPECT_EQ(R[9], L(zymqix::rsDSVariance, "0.0000"));
  EXPECT_EQ(R[10], L(zymqix::rsDSStdDev, "0.0000"));
  EXPECT_EQ(R[11], zymqix::rsDSNEKurtosis);
  EXPECT_EQ(R[12], zymqix::rsDSNESkew);
}

TEST(DescStatsReport, EqualValuesHaveNoShapeMeasures) {
  // Equal values have a mode, and their zero standard deviation replaces kurtosis and skew with
  // the rsDSSD messages; kurtosis reads 0.
  TStatsData D({6, 6, 6, 6});
  auto C = Bound(D);
  auto R = Lines(C->DescStats());
  EXPECT_EQ(R[7], L(zymqix::rsDSMode, "6.0000"));
  EXPECT_EQ(R[11], zymqix::rsDSSDKurtosis);
  EXPECT_EQ(R[12], zymqix::rsDSSDSkew);
  EXPECT_EQ(C->GetKurtosis(), 0);
}

TEST(DescStatsReport, ThreeValuesHaveASkewButNoKurtosis) {
  // Three values are enough for a skew but not for a kurtosis.
  TStatsData D({1, 2, 6});
  auto R = Lines(Bound(D)->DescStats());
  EXPECT_EQ(R[11], zymqix::rsDSNEKurtosis);
  EXPECT_EQ(R[12].rfind(std::string(zymqix::rsDSSkew) + "\t", 0), 0u) << R[12];
}

TEST(DescStatsReport, DecimalPlacesZeroLeavesTheCountAlone) {
  TStatsData D({1000, 2001.6, 3000});
  auto C = Bound(D);
  // With 0 decimal places the count is printed as an integer. The mean 6001.6/3 = 2000.53 is
  // rounded to 2001.
  C->SetDecimalPlaces(0);
  auto R = Lines(C->DescStats());
  EXPECT_EQ(R[0], L(zymqix::rsDSNoOfValues, "3"));
  EXPECT_EQ(R[1], L(zymqix::rsDSMaximum, "3000"));
  EXPECT_EQ(R[6], L(zymqix::rsDSMean, "2001"));
}

// ---- accuracy

TEST(DescStatsAccuracy, FarFromZeroEveryMomentKeepsItsDigits) {
  // A second pass about a mean rounded at 1e15 left the variance 9.8 correct digits.
  TStatsData D = stats_test::FarFromZeroColumn(stats_test::FarOffsetsY);
  // Both divisors are checked against reference moments, each needing at least 16 to 18 agreeing
  // digits.
  for (bool Population : {false, true}) {
    const auto& E = Population ? stats_test::FarYPopulation : stats_test::FarYSample;
    auto C = Bound(D, Population);
    EXPECT_GE(AgreeingDigits(C->GetMean(), E.Mean), 18) << Population;
    EXPECT_GE(AgreeingDigits(C->GetVariance(), E.Variance), 17) << Population;
    EXPECT_GE(AgreeingDigits(C->GetSkew(), E.Skew), 16) << Population;
    EXPECT_GE(AgreeingDigits(C->GetKurtosis(), E.Kurtosis), 16) << Population;
  }
}

TEST(DescStatsAccuracy, TinySpreadsHaveShapeMeasuresAtEveryScale) {
  // A fixed tolerance of 1e-16 reported these as "The standard deviation is zero."
  for (const auto& T : stats_test::TinySpreads()) {
    TStatsData D(T.Values);
    auto C = Bound(D);
    EXPECT_GE(AgreeingDigits(C->GetMean(), T.Sample.Mean), 17) << T.Name;
    EXPECT_GE(AgreeingDigits(C->GetVariance(), T.Sample.Variance), 17) << T.Name;
    EXPECT_GE(AgreeingDigits(C->GetSkew(), T.Sample.Skew), 16) << T.Name;
    EXPECT_GE(AgreeingDigits(C->GetKurtosis(), T.Sample.Kurtosis), 16) << T.Name;
    auto R = Lines(C->DescStats());
    ASSERT_EQ(R.size(), 16u) << T.Name;
    EXPECT_EQ(R[11].rfind(std::string(zymqix::rsDSKurtosis) + "\t", 0), 0u) << R[11];
    EXPECT_EQ(R[12].rfind(std::string(zymqix::rsDSSkew) + "\t", 0), 0u) << R[12];
  }
}

TEST(DescStatsAccuracy, EqualValuesFarFromZeroOrTinyHaveNoSpread) {
  // Copies of one value deviate from their mean by exactly 0 at any scale.
  for (double V : {1000000000.1, 1e-300, 0.1}) {
    // Five copies of V must have a mean of exactly V, a variance of 0, and the zero-spread
    // messages.
    TStatsData D(std::vector<std::optional<double>>(5, V));
    auto C = Bound(D);
    EXPECT_EQ(C->GetMean(), V);
    EXPECT_EQ(C->GetVariance(), 0);
    auto R = Lines(C->DescStats());
    EXPECT_EQ(R[11], zymqix::rsDSSDKurtosis) << V;
    EXPECT_EQ(R[12], zymqix::rsDSSDSkew) << V;
  }
}

// ---- life cycle

TEST(DescStatsLifeCycle, PopulationRecomputesFromTheHeldValuesOnlyOnAChange) {
  // The first record changes from 2 to 10, giving {10,4,4,4,5,5,7,9}. ConvertItems copies these
  // values but computes nothing, and setting Population to its current value does not recompute.
  // Changing Population does recompute, even with the dataset closed: the sum is 48, the mean 6,
  // the sum of squares 328, the population variance 328/8 - 36 = 5 and the sample variance 40/7.
  TStatsData D({2, 4, 4, 4, 5, 5, 7, 9});
  auto C = Bound(D);
  // New values copied but not computed: writing the same Population computes nothing.
  D.DataSet->First();
  D.DataSet->Edit();
  D.DataSet->FieldByName("X")->SetAsFloat(10);
  D.DataSet->Post();
  C->ConvertItems();
  C->SetPopulation(false);
  EXPECT_NEAR(C->GetVariance(), 32.0L / 7, 1e-17L) << "still the results of the old values";
  D.DataSet->Close();  // the values are held; the dataset is not read again
  C->SetPopulation(true);
  EXPECT_EQ(C->GetMean(), 6) << "computed from the held new values";
  EXPECT_EQ(C->GetVariance(), 5);
  C->SetPopulation(false);
  EXPECT_NEAR(C->GetVariance(), 40.0L / 7, 1e-17L);
}

TEST(DescStatsLifeCycle, UpdateLockIsOneFlagAndTheReportEndsIt) {
  TStatsData D({2, 4, 4, 4, 5, 5, 7, 9});
  auto C = Bound(D);
  // Two BeginUpdate calls are undone by a single end: DescStats ends the lock and recomputes,
  // giving population variance 4, after which setting Population recomputes at once. An explicit
  // EndUpdate also recomputes.
  C->BeginUpdate();
  C->BeginUpdate();
  C->SetPopulation(true);
  EXPECT_TRUE(C->GetPopulation());
  EXPECT_NEAR(C->GetVariance(), 32.0L / 7, 1e-17L);  // locked: not recomputed
  auto R = Lines(C->DescStats());                    // ends the lock first
  EXPECT_EQ(R[9], L(zymqix::rsDSVariance, "4.0000"));
  C->SetPopulation(false);  // no lock left despite two BeginUpdate calls
  EXPECT_NEAR(C->GetVariance(), 32.0L / 7, 1e-17L);
  C->BeginUpdate();
  C->SetPopulation(true);
  C->EndUpdate();
  EXPECT_EQ(C->GetVariance(), 4);
}

TEST(DescStatsLifeCycle, DoesNotFollowTheDataset) {
  TStatsData D({1, 2, 3});
  auto C = Bound(D);
  // The appended 100 is ignored until RefreshStats is called; the component reads the dataset only
  // then.
  D.DataSet->Append();
  D.DataSet->FieldByName("X")->SetAsFloat(100);
  D.DataSet->Post();
  EXPECT_EQ(C->GetNoOfValues(), 3);
  EXPECT_EQ(C->GetMaximum(), 3);
  C->RefreshStats();
  EXPECT_EQ(C->GetNoOfValues(), 4);
  EXPECT_EQ(C->GetMaximum(), 100);
}

TEST(DescStatsLifeCycle, ConvertItemsReadsRecordCountRecordsAndLeavesTheCursorAfterThem) {
  TStatsData D({1, std::nullopt, 3});
  auto C = Bound(D);
  // A null record is read as 0. The walk leaves the cursor at Eof and leaves no bookmarks behind.
  EXPECT_EQ(C->GetValues(), (zymqix::TZYMFloatVector{1, 0, 3}));  // null reads as 0
  EXPECT_TRUE(D.DataSet->Eof());
  EXPECT_EQ(D.DataSet->GetBookmarkCount(), 0);
}

TEST(DescStatsLifeCycle, RemovingTheDataSourceDropsItButKeepsTheValues) {
  TStatsData D({1, 2, 3});
  auto C = Bound(D);
  // Deleting the source clears the component's link to it, while the held values and results stay.
  delete D.Source;
  D.Source = nullptr;
  EXPECT_EQ(C->GetDataSource(), nullptr);
  EXPECT_EQ(C->GetNoOfValues(), 3);
  EXPECT_EQ(C->GetMean(), 2);
}

TEST(DescStatsLifeCycle, FieldIsTheLinksResolvedField) {
  TStatsData D({1});
  TZYMDBDescStats C(nullptr);
  // GetField returns null until both the source and the field name are set, and then returns the
  // dataset's own field object.
  EXPECT_EQ(C.GetField(), nullptr);
  C.SetDataSource(D.Source);
  C.SetDataField("X");
  EXPECT_EQ(C.GetField(), D.DataSet->FieldByName("X"));
  EXPECT_EQ(C.GetDataField(), "X");
}

// ---- failures

TEST(DescStatsFailures, UnusableSourcesRaiseEDatabaseError) {
  TZYMDBDescStats C(nullptr);
  // The checks run in this order: no data source, then no field name (rsNoDataField), then a
  // closed dataset (rsDataSetClosed). All three raise EDatabaseError.
  EXPECT_THROW(C.RefreshStats(), vcl::EDatabaseError);  // no data source
  TStatsData D({1, 2});
  C.SetDataSource(D.Source);
  try {
    C.RefreshStats();
    FAIL() << "no field named";
  } catch (const vcl::EDatabaseError& E) {
    EXPECT_EQ(E.Message(), zymqix::rsNoDataField);
  }
  C.SetDataField("X");
  D.DataSet->Close();
  try {
    C.RefreshStats();
    FAIL() << "closed dataset";
  } catch (const vcl::EDatabaseError& E) {
    EXPECT_EQ(E.Message(), zymqix::rsDataSetClosed);
  }
}

TEST(DescStatsFailures, AFailingRecordLeavesValuesAndResultsAsTheyWere) {
  // The string column converts "1" to "3"; the appended "oops" makes the refresh throw
  // EConvertError. The old values and results remain, and a population recompute gives mean 2 and
  // variance 2/3.
  TStatsData D({{"X", vcl::ftString}}, {{"1"}, {"2"}, {"3"}});
  auto C = Bound(D);
  ASSERT_EQ(C->GetMean(), 2);
  D.DataSet->Append();
  D.DataSet->FieldByName("X")->SetAsString("oops");
  D.DataSet->Post();
  EXPECT_THROW(C->RefreshStats(), vcl::EConvertError);
  EXPECT_EQ(C->GetValues(), (zymqix::TZYMFloatVector{1, 2, 3}));
  C->SetPopulation(true);  // recomputes from the held values, which are whole
  EXPECT_EQ(C->GetMean(), 2);
  EXPECT_NEAR(C->GetVariance(), 2.0L / 3, 1e-17L);
}

TEST(DescStatsFailures, DatasetEndingBeforeItsRecordCountRaises) {
  // A scroll handler that deletes the last record shortens the dataset under
  // the walk, after the count was taken.
  TStatsData D({1, 2, 3, 4});
  TZYMDBDescStats C(nullptr);
  C.SetDataSource(D.Source);
  C.SetDataField("X");
  bool Deleted = false;
  // On reaching record 2, the handler deletes the last record once and returns to record 2, so
  // only three records are left after four were counted. The error message starts with
  // rsFewerRecords and no values are kept.
  D.DataSet->SetAfterScroll([&](vcl::TDataSet* DS) {
    if (Deleted || DS->GetRecNo() != 2) return;
    Deleted = true;
    DS->Last();
    DS->Delete();
    DS->SetRecNo(2);
  });
  try {
    C.RefreshStats();
    FAIL() << "no error";
  } catch (const vcl::EDatabaseError& E) {
    EXPECT_EQ(E.Message().rfind(zymqix::rsFewerRecords, 0), 0u) << E.Message();
  }
  EXPECT_EQ(C.GetNoOfValues(), 0);
}

// ---- published properties

TEST(DescStatsProperties, PublishedInOrderWithTheirDefaults) {
  const vcl::TClassInfo& Info = TZYMDBDescStats::StaticClassInfo();
  std::vector<std::string> Names;
  for (const vcl::TPropInfo* P : Info.Properties()) Names.push_back(P->Name);
  // The last five published properties come in alphabetical order. DecimalPlaces defaults to 4,
  // and DataField is at its default when empty. Population has no default, so it is always
  // written. Version is never stored, and setting it leaves its value unchanged.
  EXPECT_EQ(std::vector<std::string>(Names.end() - 5, Names.end()),
            (std::vector<std::string>{"DataField", "DataSource", "DecimalPlaces", "Population", "Version"}));
  TZYMDBDescStats C(nullptr);
  EXPECT_EQ(C.GetDecimalPlaces(), 4);
  EXPECT_TRUE(Info.FindProperty("DecimalPlaces")->IsDefault(&C));
  EXPECT_TRUE(Info.FindProperty("DataField")->IsDefault(&C));
  EXPECT_FALSE(Info.FindProperty("Population")->Default.has_value());  // always written
  const vcl::TPropInfo* Version = Info.FindProperty("Version");
  EXPECT_FALSE(Version->IsStored(&C));
  vcl::SetStrProp(&C, "Version", "9.9");
  EXPECT_EQ(vcl::GetStrProp(&C, "Version"), "2.0.0");
}
