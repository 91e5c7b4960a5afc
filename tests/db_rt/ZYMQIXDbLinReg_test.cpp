/*
 * Tests TZYMDbLinReg, which reads paired X and Y fields through a data source and holds means,
 * sample standard deviations, covariance, the least-squares line, the error sum of squares and the
 * correlation. It also returns them as a report of label, tab, value lines. The component is bound
 * with field names, RefreshStats walks the dataset, and the getters and AnalysisDetails read the
 * stored results. The tests cover exact fits, accuracy far from zero, what RefreshStats keeps when
 * a field is unknown or the update lock is held, the equal-X and equal-Y guards, missing names or
 * source, and the published properties.
 */
#include "db_rt/ZYMQIXDbLinReg.h"

#include <gtest/gtest.h>

#include <memory>

#include "StatsTestData.h"
#include "rt/ZYMQIXConsts.h"

using stats_test::AgreeingDigits;
using stats_test::TStatsData;
using zymqix::TZYMDbLinReg;

namespace {

std::vector<std::string> Lines(vcl::TStringList* List) {
  // AnalysisDetails hands back a new list that the caller owns; the unique_ptr frees it once its
  // lines are copied out.
  std::unique_ptr<vcl::TStringList> Owned(List);
  return Owned->ToVector();
}

// A report line is the label, a tab, then the value; in these tests the values carry four
// decimals.
std::string L(const char* Label, const std::string& Value) { return std::string(Label) + "\t" + Value; }

std::unique_ptr<TZYMDbLinReg> Bound(TStatsData& D) {
  // With no owner the unique_ptr is the only owner; RefreshStats runs once here so the getters
  // already hold results.
  auto C = std::make_unique<TZYMDbLinReg>(nullptr);
  C->SetDataSource(D.Source);
  C->SetDataFieldX("X");
  C->SetDataFieldY("Y");
  C->RefreshStats();
  return C;
}

}  // namespace

TEST(LinRegReport, ExactLineThroughThreePairs) {
  // Worked: x 1,2,3 and y 2,4,6 give means 2 and 4, squared deviations 2 and 8 over n-1=2
  // (standard deviations 1 and 2), covariance 4/2=2, slope 2/1=2, intercept 4-2*2=0 and r=1.
  TStatsData D(std::vector<std::pair<double, double>>{{1, 2}, {2, 4}, {3, 6}});
  auto C = Bound(D);
  EXPECT_EQ(C->GetMeanX(), 2);
  EXPECT_EQ(C->GetMeanY(), 4);
  EXPECT_EQ(C->GetStdDevX(), 1);
  EXPECT_EQ(C->GetStdDevY(), 2);
  EXPECT_EQ(C->GetCovariance(), 2);
  EXPECT_EQ(C->GetSlope(), 2);
  EXPECT_EQ(C->GetIntercept(), 0);
  EXPECT_EQ(C->GetCoeffCor(), 1);
  EXPECT_EQ(C->GetCoeffDet(), 1);
  EXPECT_EQ(C->GetSSE(), 0);
  EXPECT_EQ(Lines(C->AnalysisDetails()),
            (std::vector<std::string>{L(zymqix::rsDSNoOfValues, "3"), L(zymqix::rsDSMeanX, "2.0000"),
                                      L(zymqix::rsDSStdDevX, "1.0000"), L(zymqix::rsDSMeanY, "4.0000"),
                                      L(zymqix::rsDSStdDevY, "2.0000"), L(zymqix::rsDSCovar, "2.0000"),
                                      L(zymqix::rsDSRegressionLine, "Y = 0.0000 + 2.0000 * X"),
                                      L(zymqix::rsDSSSE, "0.0000"), L(zymqix::rsDSCoeffDet, "1.0000"),
                                      L(zymqix::rsDSCoeffCor, "1.0000")}));
}

TEST(LinRegReport, NegativeSlopeKeepsItsOwnSignAfterThePlus) {
  TStatsData D(std::vector<std::pair<double, double>>{{0, 5}, {1, 3}, {2, 1}});
  auto C = Bound(D);
  EXPECT_EQ(C->GetSlope(), -2);
  EXPECT_EQ(C->GetIntercept(), 5);
  EXPECT_EQ(C->GetCoeffCor(), -1);
  // Means 1 and 3 give slope -2 and intercept 3-(-2)*1=5; the report prints "+ -2.0000" and does
  // not fold the sign into the operator.
  EXPECT_EQ(Lines(C->AnalysisDetails())[6], L(zymqix::rsDSRegressionLine, "Y = 5.0000 + -2.0000 * X"));
}

TEST(LinRegReport, ScatteredPairs) {
  // x 1..5, y 2, 4, 5, 4, 5: b = 0.6, a = 2.2, SSE = 2.4, r^2 = 0.6.
  TStatsData D(std::vector<std::pair<double, double>>{{1, 2}, {2, 4}, {3, 5}, {4, 4}, {5, 5}});
  auto C = Bound(D);
  EXPECT_NEAR(C->GetSlope(), 0.6L, 1e-18L);
  EXPECT_NEAR(C->GetIntercept(), 2.2L, 1e-18L);
  EXPECT_NEAR(C->GetSSE(), 2.4L, 1e-17L);
  EXPECT_NEAR(C->GetCoeffDet(), 0.6L, 1e-18L);
  // The covariance is sum of dx*dy over n-1: dx -2..2 against dy -2,0,1,0,1 gives 4+2=6, and
  // 6/4=1.5.
  EXPECT_NEAR(C->GetCovariance(), 1.5L, 1e-18L);
}

TEST(LinRegReport, NoPairsOrOnePair) {
  TZYMDbLinReg Fresh(nullptr);
  // A component that was never refreshed reports only the empty-vector message.
  EXPECT_EQ(Lines(Fresh.AnalysisDetails()), std::vector<std::string>{zymqix::rsVectorIsEmpty});
  TStatsData D(std::vector<std::pair<double, double>>{{3, 7}});
  // A single pair counts as one value but leaves every statistic at 0, and the report prints the
  // zero values, not the empty message.
  auto C = Bound(D);
  EXPECT_EQ(C->GetSlope(), 0);
  EXPECT_EQ(C->GetMeanX(), 0);
  EXPECT_EQ(Lines(C->AnalysisDetails()),
            (std::vector<std::string>{L(zymqix::rsDSNoOfValues, "1"), L(zymqix::rsDSMeanX, "0.0000"),
                                      L(zymqix::rsDSStdDevX, "0.0000"), L(zymqix::rsDSMeanY, "0.0000"),
                                      L(zymqix::rsDSStdDevY, "0.0000"), L(zymqix::rsDSCovar, "0.0000"),
                                      L(zymqix::rsDSRegressionLine, "Y = 0.0000 + 0.0000 * X"),
                                      L(zymqix::rsDSSSE, "0.0000"), L(zymqix::rsDSCoeffDet, "0.0000"),
                                      L(zymqix::rsDSCoeffCor, "0.0000")}));
}

TEST(LinRegReport, RefreshingAnEmptiedDatasetClearsEveryResult) {
  TStatsData D(std::vector<std::pair<double, double>>{{1, 2}, {2, 4}, {3, 7}});
  auto C = Bound(D);
  ASSERT_NE(C->GetSlope(), 0);
  D.Empty();
  // Refreshing after the rows are gone resets every result to 0 rather than keeping the earlier
  // fit.
  C->RefreshStats();
  for (zymqix::Extended V : {C->GetMeanX(), C->GetStdDevX(), C->GetMeanY(), C->GetStdDevY(), C->GetCovariance(),
                     C->GetSlope(), C->GetIntercept(), C->GetSSE(), C->GetCoeffDet(), C->GetCoeffCor()})
    EXPECT_EQ(V, 0);
  EXPECT_EQ(Lines(C->AnalysisDetails()), std::vector<std::string>{zymqix::rsVectorIsEmpty});
}

TEST(LinRegAccuracy, DataFarFromZeroKeepTheirLine) {
  // y = 3 + 0.5 (x - 1e8) + noise; sums about zero would lose the slope entirely.
  std::vector<std::pair<double, double>> Pairs;
  const double E[] = {0.01, -0.02, 0.015, -0.005, 0.0};
  for (int I = 0; I < 5; ++I) Pairs.push_back({1e8 + I * 0.1, 3 + 0.05 * I + E[I]});
  TStatsData D(Pairs);
  auto C = Bound(D);
  // With x' = x - 1e8 = 0, 0.1, .., 0.4: sum (x' - 0.2)^2 = 0.1 and sum (x' - 0.2) e = -0.0005,
  // so the slope is 0.5 - 0.0005 / 0.1 = 0.495 (to the spacing of doubles near 1e8).
  EXPECT_NEAR(C->GetSlope(), 0.495, 1e-6);
  EXPECT_NEAR(C->GetMeanX(), 1e8 + 0.2, 1e-7);
  EXPECT_GT(C->GetCoeffDet(), 0.9);
}

TEST(LinRegAccuracy, FarFromZeroTheLineAndItsErrorSumKeepTheirDigits) {
  // X = 1e15 + FarOffsetsX, Y = 1e15 + FarOffsetsY. Sums about rounded means
  // left the slope 11.3 correct digits, and residuals taken as y - (a + b x)
  // with a near -1e15 the error sum 4.8.
  // Exact values from rational arithmetic (see StatsTestData.h).
  TStatsData D = stats_test::FarFromZeroPairs();
  auto C = Bound(D);
  const std::pair<const char*, std::pair<long double, long double>> Results[] = {
      {"slope", {C->GetSlope(), 2.0953765510463163929726852041443139L}},
      {"intercept", {C->GetIntercept(), -1095376551046317.5399484008354150457L}},
      {"SSE", {C->GetSSE(), 59.843400630656456038330807977394652L}},
      {"mean of X", {C->GetMeanX(), 1000000000000012.55L}},
      {"covariance", {C->GetCovariance(), 134.65L}},
      {"R-squared", {C->GetCoeffDet(), 0.98895990247656484009218053371384921L}},
  };
  // Each statistic must agree with its exact value to at least 16 digits; the name is streamed so
  // a failure shows which one fell short.
  for (const auto& [Name, Pair] : Results) EXPECT_GE(AgreeingDigits(Pair.first, Pair.second), 16) << Name;
}

TEST(LinRegLifeCycle, FieldNamesAreOnlyStoredAndAnUnknownOneFailsBeforeTheWalk) {
  TStatsData D(std::vector<std::pair<double, double>>{{1, 2}, {2, 4}, {3, 6}});
  auto C = Bound(D);
  // Setting the name neither checks nor recomputes, so the old fit is still readable.
  C->SetDataFieldX("Missing");  // nothing checked or recomputed here
  EXPECT_EQ(C->GetDataFieldX(), "Missing");
  EXPECT_EQ(C->GetSlope(), 2);
  D.DataSet->SetRecNo(2);
  // The unknown name is found before the walk starts, so the results, the count and the cursor
  // position are all left as they were.
  EXPECT_THROW(C->RefreshStats(), vcl::EDatabaseError);
  EXPECT_EQ(C->GetSlope(), 2);  // the previous results remain
  EXPECT_EQ(C->GetNoOfValues(), 3);
  EXPECT_EQ(D.DataSet->GetRecNo(), 2);  // the cursor did not move
}

TEST(LinRegLifeCycle, UpdateLockAndReport) {
  TStatsData D(std::vector<std::pair<double, double>>{{1, 2}, {2, 4}, {3, 6}});
  TZYMDbLinReg C(nullptr);
  C.SetDataSource(D.Source);
  C.SetDataFieldX("X");
  C.SetDataFieldY("Y");
  C.BeginUpdate();
  // Under BeginUpdate the pairs are copied (count 3) but no results are computed, so GetSlope
  // reads 0.
  C.RefreshStats();  // copies, but the lock keeps the results at 0
  EXPECT_EQ(C.GetNoOfValues(), 3);
  EXPECT_EQ(C.GetSlope(), 0);
  auto R = Lines(C.AnalysisDetails());
  // The report still shows slope 2.0000, so it works the line out from the copied pairs even while
  // GetSlope reads 0 under the lock.
  EXPECT_EQ(R[6], L(zymqix::rsDSRegressionLine, "Y = 0.0000 + 2.0000 * X"));
}

TEST(LinRegGuards, EqualXValuesRaiseAndTheReportSaysWhy) {
  struct Case {
    std::vector<std::pair<double, double>> Pairs;
    const char* Message;
  } Cases[] = {
      {{{2, 1}, {2, 5}, {2, 3}}, zymqix::rsXValuesEqual},
      {{{2, 1}, {2, 1}}, zymqix::rsXValuesEqual},
  };
  for (const auto& K : Cases) {
    TStatsData D(K.Pairs);
    TZYMDbLinReg C(nullptr);
    C.SetDataSource(D.Source);
    C.SetDataFieldX("X");
    C.SetDataFieldY("Y");
    try {
      C.RefreshStats();
      // Reaching this line means RefreshStats did not raise.
      ADD_FAILURE() << K.Message;
    } catch (const vcl::EMathError& E) {
      EXPECT_EQ(E.Message(), K.Message);
    }
    // After the guard the slope stays 0 and GetFailure keeps the message; the report is the count
    // line followed by the bare message, with no label.
    EXPECT_EQ(C.GetSlope(), 0);
    EXPECT_EQ(C.GetFailure(), K.Message);
    EXPECT_EQ(Lines(C.AnalysisDetails()),
              (std::vector<std::string>{L(zymqix::rsDSNoOfValues, std::to_string(K.Pairs.size())), K.Message}));
  }
}

TEST(LinRegGuards, EqualYValuesGiveTheLevelLineButNoCorrelation) {
  // Constant Y still fits the level line y=4, so no exception is raised, but correlation has no
  // spread to divide by.
  TStatsData D(std::vector<std::pair<double, double>>{{1, 4}, {2, 4}, {3, 4}});
  auto C = Bound(D);  // no error: the line is fitted
  EXPECT_EQ(C->GetFailure(), "");
  EXPECT_EQ(C->GetCorrelationFailure(), zymqix::rsYValuesEqual);
  EXPECT_EQ(C->GetSlope(), 0);
  EXPECT_EQ(C->GetIntercept(), 4);
  EXPECT_EQ(C->GetStdDevY(), 0);
  EXPECT_EQ(C->GetSSE(), 0);
  // Both correlation getters raise instead of returning a value, and the report puts the message
  // where their values would go.
  EXPECT_THROW(C->GetCoeffCor(), vcl::EMathError);
  EXPECT_THROW(C->GetCoeffDet(), vcl::EMathError);
  EXPECT_EQ(Lines(C->AnalysisDetails()),
            (std::vector<std::string>{L(zymqix::rsDSNoOfValues, "3"), L(zymqix::rsDSMeanX, "2.0000"),
                                      L(zymqix::rsDSStdDevX, "1.0000"), L(zymqix::rsDSMeanY, "4.0000"),
                                      L(zymqix::rsDSStdDevY, "0.0000"), L(zymqix::rsDSCovar, "0.0000"),
                                      L(zymqix::rsDSRegressionLine, "Y = 4.0000 + 0.0000 * X"),
                                      L(zymqix::rsDSSSE, "0.0000"), L(zymqix::rsDSCoeffDet, zymqix::rsYValuesEqual),
                                      L(zymqix::rsDSCoeffCor, zymqix::rsYValuesEqual)}));
  // Data with a spread again: the correlation is back.
  D.DataSet->First();
  D.DataSet->Edit();
  // Worked: y 2,4,4 against x 1,2,3 give covariance 2/2=1, variances 1 and (16/9+4/9+4/9)/2=4/3,
  // so r=1/sqrt(4/3), about 0.866.
  D.DataSet->FieldByName("Y")->SetAsFloat(2);
  D.DataSet->Post();
  C->RefreshStats();
  EXPECT_EQ(C->GetCorrelationFailure(), "");
  EXPECT_NEAR(C->GetCoeffCor(), 0.866025403784438647L, 1e-15L);
}

TEST(LinRegGuards, EmptyOrUnknownFieldNamesFailEvenOnAnEmptyDataset) {
  // The dataset has no rows, so these failures come from the name checks and not from reading
  // values.
  TStatsData D(std::vector<std::pair<double, double>>{});
  struct Case {
    const char* X;
    const char* Y;
    const char* Message;
  } Cases[] = {
      {"", "Y", "DataFieldX: No data field is assigned."},
      {"X", "", "DataFieldY: No data field is assigned."},
      {"X", "Nope", nullptr},  // the dataset's own "not found"
  };
  for (const auto& K : Cases) {
    TZYMDbLinReg C(nullptr);
    C.SetDataSource(D.Source);
    C.SetDataFieldX(K.X);
    C.SetDataFieldY(K.Y);
    try {
      C.RefreshStats();
      ADD_FAILURE() << K.X << "/" << K.Y;
    } catch (const vcl::EDatabaseError& E) {
      if (K.Message) EXPECT_EQ(E.Message(), K.Message);
      else EXPECT_NE(E.Message().find("Nope"), std::string::npos) << E.Message();
    }
  }
}

TEST(LinRegGuards, ReportEndingTheLockShowsAFailureInsteadOfRaising) {
  TStatsData D(std::vector<std::pair<double, double>>{{2, 1}, {2, 5}});
  TZYMDbLinReg C(nullptr);
  C.SetDataSource(D.Source);
  C.SetDataFieldX("X");
  C.SetDataFieldY("Y");
  C.BeginUpdate();
  // Equal X values do not raise here while the lock is held.
  C.RefreshStats();
  std::vector<std::string> R;
  // Building the report meets the equal X values and returns the count plus the message, with no
  // exception.
  ASSERT_NO_THROW(R = Lines(C.AnalysisDetails()));
  EXPECT_EQ(R, (std::vector<std::string>{L(zymqix::rsDSNoOfValues, "2"), zymqix::rsXValuesEqual}));
}

TEST(LinRegGuards, MissingDataSourceRaisesEDatabaseError) {
  TZYMDbLinReg C(nullptr);
  try {
    // With no data source RefreshStats raises EDatabaseError before anything is read.
    C.RefreshStats();
    FAIL();
  } catch (const vcl::EDatabaseError& E) {
    EXPECT_EQ(E.Message(), zymqix::rsNoDataSource);
  }
}

TEST(LinRegProperties, PublishedWithDefaults) {
  const vcl::TClassInfo& Info = TZYMDbLinReg::StaticClassInfo();
  std::vector<std::string> Names;
  for (const vcl::TPropInfo* P : Info.Properties()) Names.push_back(P->Name);
  // Only the last five published names are compared, in the order in which the class info lists
  // them.
  EXPECT_EQ(std::vector<std::string>(Names.end() - 5, Names.end()),
            (std::vector<std::string>{"DataFieldX", "DataFieldY", "DataSource", "DecimalPlaces", "Version"}));
  TZYMDbLinReg C(nullptr);
  EXPECT_TRUE(Info.FindProperty("DecimalPlaces")->IsDefault(&C));
  EXPECT_TRUE(Info.FindProperty("DataFieldX")->IsDefault(&C));
  // Setting through RTTI has to reach the same setter as SetDataFieldY.
  vcl::SetStrProp(&C, "DataFieldY", "Y");
  EXPECT_EQ(C.GetDataFieldY(), "Y");
  // No property named Field is published.
  EXPECT_EQ(Info.FindProperty("Field"), nullptr);
}
