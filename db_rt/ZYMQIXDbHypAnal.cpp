/*
 * Hypothesis tests on the values of one field. Compute checks the sample size and the confidence,
 * then calls the subclass's Test with alpha and n - 1 degrees of freedom and keeps the returned
 * outcome. AnalysisDetails builds the report from that outcome and from the subclass's
 * ReportEstimates, Parameter and Region, so a Compute must come before it. TZYMDBHypMean compares
 * the sample mean with MeanPop by Student's t; TZYMDBHypVar compares the sample variance with
 * VarPop by chi-square. Each Test stores the estimates and critical values its report shows, and
 * ClearResults resets them.
 */
#include "db_rt/ZYMQIXDbHypAnal.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "rt/ZYMQIXConsts.h"

namespace zymqix {

namespace {

/// The operator text of the alternative hypothesis ("" for an unknown kind).
const char* AltOperator(TZYMAltHypType T) {
  switch (T) {
    case TZYMAltHypType::ahtLess: return "< ";
    case TZYMAltHypType::ahtGreater: return "> ";
    case TZYMAltHypType::ahtNotEqual: return "<> ";
  }
  // An unknown kind yields empty text, so the alternative line reads like "X 5".
  return "";
}

}  // namespace

// ---------------------------------------------------------------- TZYMDBHypTest

void TZYMDBHypTest::Compute() {
  size_t Count = GetValues().size();
  // Zero or one value runs no test; results are cleared instead.
  if (Count <= 1) {
    ClearResults();
    return;
  }
  // The negated test also rejects NaN; a confidence of 95 with 10 values gives alpha 0.05 and 9
  // degrees of freedom.
  if (!(FConfidence > 0 && FConfidence < 100)) throw vcl::EMathError(rsConfidenceRange + vcl::FloatToStr(FConfidence));
  FOutcome = Test(1 - FConfidence / 100, static_cast<Cardinal>(Count - 1));
}

vcl::TStringList* TZYMDBHypTest::AnalysisDetails() {
  SettleBeforeReport();
  auto List = std::make_unique<vcl::TStringList>();
  size_t Count = GetValues().size();
  if (!ReportCount(List.get(), Count)) return List.release();
  // One value has no spread; a failed test shows its reason instead of a verdict.
  if (Count == 1 || !GetFailure().empty()) {
    List->Add(Count == 1 ? rsDSNEStdDev : GetFailure());
    return List.release();
  }
  ReportEstimates(List.get());
  AddLine(List.get(), rsDSConfidence, Real(FConfidence) + "%");
  // Significance is shown as the complement of the confidence, so 95 shows 5%.
  AddLine(List.get(), rsDSSignificance, Real(100 - FConfidence) + "%");
  TParameter P = Parameter();
  std::string Value = Real(P.Hypothesised);
  AddLine(List.get(), P.IntervalLabel, "[" + Real(FOutcome.Lower) + ", " + Real(FOutcome.Upper) + "]");
  AddLine(List.get(), rsNullHypothesis, std::string(P.Symbol) + " = " + Value);
  // With MeanPop 5 and ahtGreater the two hypothesis lines read "X = 5" and "X > 5".
  AddLine(List.get(), rsAlternateHypothesis, std::string(P.Symbol) + " " + AltOperator(FAltHypType) + Value);
  AddLine(List.get(), rsTestStatistic, Real(FOutcome.Statistic));
  AddLine(List.get(), rsPValue, Real(FOutcome.PValue));
  AddLine(List.get(), rsRejectionRegion, Region());
  List->Add(FOutcome.Rejected ? rsRejected : rsNotRejected);
  List->Add(FOutcome.Rejected ? rsRejectReason : rsNotRejectReason);
  return List.release();
}

// ---------------------------------------------------------------- TZYMDBHypMean

void TZYMDBHypMean::ClearResults() {
  TZYMDBHypTest::ClearResults();
  FMean = FStdDev = FCritical = 0;
}

TZYMDBHypTest::TOutcome TZYMDBHypMean::Test(Extended Alpha, Cardinal DF) {
  const TZYMFloatVector& Values = GetValues();
  // Equal values have no spread to divide by; asking the data rather than a
  // tolerance keeps data of any scale testable.
  auto [Lo, Hi] = std::minmax_element(Values.begin(), Values.end());
  // Compute calls Test only with two or more values, so both iterators point at elements.
  if (*Lo == *Hi) throw vcl::EMathError(rsStdDev);
  Extended Variance = 0, Mean = 0;
  SampleVarianceAndMean(Values, Variance, Mean);
  Extended S = std::sqrt(Variance);
  // T1 is the one-tailed critical value, T2 the two-tailed one; for alpha 0.05 and 9 degrees of
  // freedom they are about 1.833 and 2.262.
  Extended T1 = InvStudentTGreater(Alpha, DF);
  Extended T2 = InvStudentTGreater(Alpha / 2, DF);
  Extended StdErr = S / std::sqrt(static_cast<Extended>(Values.size()));
  FMean = Mean;
  FStdDev = S;
  TOutcome R;
  R.Statistic = (Mean - FMeanPop) / StdErr;
  // The confidence interval is always two-sided, whatever the alternative.
  R.Lower = Mean - T2 * StdErr;
  R.Upper = Mean + T2 * StdErr;
  // Each tail is read as the lower tail of its mirror image (t is symmetric,
  // so 1 - F(x) = F(-x)): subtracting F(x) from 1 would leave 0 for every
  // p-value below the last digit of an extended value, about 1e-19.
  switch (GetAltHypType()) {
    case TZYMAltHypType::ahtLess:
      R.Rejected = R.Statistic < -T1;
      R.PValue = StudentTLess(R.Statistic, DF);
      FCritical = -T1;
      return R;
    case TZYMAltHypType::ahtGreater:
      R.Rejected = R.Statistic > T1;
      R.PValue = StudentTLess(-R.Statistic, DF);
      FCritical = T1;
      return R;
    case TZYMAltHypType::ahtNotEqual:
      R.Rejected = std::fabs(R.Statistic) > T2;
      // The two-sided p-value doubles the lower tail at -|t|, so t = 2 and t = -2 give the same p.
      R.PValue = 2 * StudentTLess(-std::fabs(R.Statistic), DF);
      FCritical = T2;
      return R;
  }
  // A value stored from outside the named kinds gives no verdict.
  FCritical = 0;
  return R;
}

void TZYMDBHypMean::ReportEstimates(vcl::TStringList* List) const {
  AddLine(List, rsDSMean, Real(FMean));
  AddLine(List, rsDSStdDev, Real(FStdDev));
}

TZYMDBHypTest::TParameter TZYMDBHypMean::Parameter() const { return {"X", FMeanPop, rsDSConfidenceIntervalM}; }

std::string TZYMDBHypMean::Region() const {
  switch (GetAltHypType()) {
    case TZYMAltHypType::ahtLess: return "t < " + Real(FCritical);
    case TZYMAltHypType::ahtGreater: return "t > " + Real(FCritical);
    // An unknown kind shows only the critical value, which Test left at 0.
    case TZYMAltHypType::ahtNotEqual: return "abs (t) > " + Real(FCritical);
  }
  return Real(FCritical);
}

VCL_REGISTER_CLASS(TZYMDBHypMean, vcl::TComponent) {
  using C = TZYMDBHypMean;
  b.Property("DataField", &C::GetDataField, &C::SetDataField).Default(std::string());
  b.Property("DataSource", &C::GetDataSource, &C::SetDataSource).Default(static_cast<vcl::TDataSource*>(nullptr));
  b.Property("DecimalPlaces", &C::GetDecimalPlaces, &C::SetDecimalPlaces).Default(ZYMDefaultStatsDecimals);
  b.Property("AltHypType", &C::GetAltHypType, &C::SetAltHypType).Default(ZYMDefaultAltHypType);
  // MeanPop and Confidence declare no default: they are written whenever not 0.
  b.Property("MeanPop", &C::GetMeanPop, &C::SetMeanPop).Stored(&C::StoreMeanPop);
  b.Property("Confidence", &C::GetConfidence, &C::SetConfidence).Stored(&C::StoreConfidence);
  // Version is never written to the stream.
  b.Property("Version", &C::GetVersion, &C::SetVersion).Stored(false);
}

// ---------------------------------------------------------------- TZYMDBHypVar

void TZYMDBHypVar::ClearResults() {
  TZYMDBHypTest::ClearResults();
  FVariance = FCritical1 = FCritical2 = 0;
}

TZYMDBHypTest::TOutcome TZYMDBHypVar::Test(Extended Alpha, Cardinal DF) {
  // VarPop must be positive; the negated form also rejects NaN.
  if (!(FVarPop > 0)) throw vcl::EMathError(rsVarPopNotPos + vcl::FloatToStr(FVarPop));
  Extended Nu = static_cast<Extended>(DF);
  Extended S2 = SampleVariance(GetValues());
  // These are upper-tail quantiles: CA is the right critical value at alpha, CB the left one, and
  // CC above CD bound the two-sided region, which makes Lower below Upper.
  Extended CA = InvChiSquareGreater(Alpha, DF);
  Extended CB = InvChiSquareGreater(1 - Alpha, DF);
  Extended CC = InvChiSquareGreater(Alpha / 2, DF);
  Extended CD = InvChiSquareGreater(1 - Alpha / 2, DF);
  FVariance = S2;
  TOutcome R;
  // The statistic is (n - 1) times the sample variance over VarPop.
  R.Statistic = Nu * S2 / FVarPop;
  R.Lower = Nu * S2 / CC;
  R.Upper = Nu * S2 / CD;
  // G is the probability of exceeding the statistic, so the lower tail is 1 - G.
  Extended G = ChiSquareGreater(R.Statistic, DF);
  // Only the two-sided case uses a second critical value.
  FCritical2 = 0;
  switch (GetAltHypType()) {
    case TZYMAltHypType::ahtLess:
      R.Rejected = R.Statistic < CB;
      R.PValue = 1 - G;
      FCritical1 = CB;
      return R;
    case TZYMAltHypType::ahtGreater:
      R.Rejected = R.Statistic > CA;
      R.PValue = G;
      FCritical1 = CA;
      return R;
    case TZYMAltHypType::ahtNotEqual:
      R.Rejected = R.Statistic > CC || R.Statistic < CD;
      // The smaller tail is doubled: G = 0.02 gives 0.04, and G = 0.99 gives 0.02.
      R.PValue = G < 0.5L ? 2 * G : 2 * (1 - G);
      FCritical1 = CC;
      FCritical2 = CD;
      return R;
  }
  // A value stored from outside the named kinds gives no verdict.
  FCritical1 = 0;
  return R;
}

void TZYMDBHypVar::ReportEstimates(vcl::TStringList* List) const { AddLine(List, rsDSVariance, Real(FVariance)); }

TZYMDBHypTest::TParameter TZYMDBHypVar::Parameter() const { return {"S^2", FVarPop, rsDSConfidenceIntervalV}; }

std::string TZYMDBHypVar::Region() const {
  switch (GetAltHypType()) {
    case TZYMAltHypType::ahtLess: return "Chi^2 < " + Real(FCritical1);
    case TZYMAltHypType::ahtGreater: return "Chi^2 > " + Real(FCritical1);
    case TZYMAltHypType::ahtNotEqual: return "Chi^2 > " + Real(FCritical1) + " and Chi^2 < " + Real(FCritical2);
  }
  // An unknown kind shows no region.
  return "";
}

VCL_REGISTER_CLASS(TZYMDBHypVar, vcl::TComponent) {
  using C = TZYMDBHypVar;
  b.Property("DataField", &C::GetDataField, &C::SetDataField).Default(std::string());
  b.Property("DataSource", &C::GetDataSource, &C::SetDataSource).Default(static_cast<vcl::TDataSource*>(nullptr));
  b.Property("DecimalPlaces", &C::GetDecimalPlaces, &C::SetDecimalPlaces).Default(ZYMDefaultStatsDecimals);
  b.Property("AltHypType", &C::GetAltHypType, &C::SetAltHypType).Default(ZYMDefaultAltHypType);
  // VarPop and Confidence declare no default: they are written whenever not 0.
  b.Property("VarPop", &C::GetVarPop, &C::SetVarPop).Stored(&C::StoreVarPop);
  b.Property("Confidence", &C::GetConfidence, &C::SetConfidence).Stored(&C::StoreConfidence);
  b.Property("Version", &C::GetVersion, &C::SetVersion).Stored(false);
}

}  // namespace zymqix
