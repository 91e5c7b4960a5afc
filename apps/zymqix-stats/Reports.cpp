/*
 * Builds each report's text lines and typed items from one data source. Four reports set up a
 * library component, run it through RunComponent with progress, then read its getters into items.
 * The aggregates report calls each aggregate function itself and writes both the lines and the
 * items. Every report starts its items with AddCounts. If there are too few values, or the
 * component reports a failure, the report stops after the counts. Undefined statistics become
 * items with no value, so each key still appears.
 */
#include "Reports.h"

#include <functional>
#include <memory>
#include <optional>

#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbHypAnal.h"
#include "db_rt/ZYMQIXDbLinReg.h"
#include "db_rt/ZYMQIXDbStats.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXNumConv.h"
#include "rt/ZYMQIXSettings.h"

namespace zymqix_stats {

namespace {

// The component hands back a list it allocated; the unique_ptr deletes it once the strings are
// copied, so callers never free it.
std::vector<std::string> Take(vcl::TStringList* List) {
  std::unique_ptr<vcl::TStringList> Owned(List);
  return Owned->ToVector();
}

// Serves both as the progress total and, in the aggregates report, as the base from which left-out
// records are subtracted.
int Records(const TReportInput& In) { return In.Source->GetDataSet()->GetRecordCount(); }

bool Skipping(const TReportInput& In) { return In.Options->Missing == TMissing::Skip; }

/// Binds the component (its own settings already made), copies and computes
/// through RefreshStats with progress, then takes its report.
template <class C, class R>
void RunComponent(const TReportInput& In, const char* What, C& Component, R Report, TReportOut& Out) {
  Component.SetDecimalPlaces(static_cast<vcl::Byte>(In.Options->Decimals));
  Component.SetSkipNulls(Skipping(In));
  Component.SetDataSource(In.Source);
  // RefreshStats is the walk over the records; Begin and End bracket it even when it throws.
  WithProgress(*In.Progress, What, Records(In), [&] { Component.RefreshStats(); });
  // Report is a pointer to a member function of the component, so one template serves DescStats
  // and AnalysisDetails alike.
  Out.Lines = Take((Component.*Report)());
  // Read after RefreshStats, so the count belongs to this walk; AddCounts depends on it being set.
  Out.LeftOut = Component.GetNullsSkipped();
}

/// Whether the report gave Label a value (not a line saying why there is none).
bool HasValueLine(const TReportOut& Out, const char* Label) {
  // The tab is part of the prefix, so a message line that starts with the label but has no tab
  // does not count as a value. For example, "Label\t2.5" matches and "Label undefined" does not.
  std::string Prefix = std::string(Label) + "\t";
  for (const std::string& L : Out.Lines)
    if (L.rfind(Prefix, 0) == 0) return true;
  return false;
}

// Items hold double, so a long double result is narrowed here.
void Add(TReportOut& Out, const std::string& Key, long double V) { Out.Items.push_back({Key, static_cast<double>(V)}); }
void AddCount(TReportOut& Out, const std::string& Key, int64_t V) { Out.Items.push_back({Key, V}); }
// The key is pushed either way; an undefined value leaves it empty, so tsv and json keep the same
// keys from run to run.
void AddIf(TReportOut& Out, const std::string& Key, bool Defined, long double V) {
  if (Defined) Add(Out, Key, V);
  else Out.Items.push_back({Key, std::monostate{}});
}

const char* AlternativeName(zymqix::TZYMAltHypType A) {
  switch (A) {
    case zymqix::TZYMAltHypType::ahtLess: return "less";
    case zymqix::TZYMAltHypType::ahtGreater: return "greater";
    case zymqix::TZYMAltHypType::ahtNotEqual: return "not equal";
  }
  // Reached only for a value outside the three listed alternatives.
  return "";
}

/// The p-value line with a value too small for the decimals in scientific
/// notation, so that it never reads as 0.
void ShowSmallPValue(TReportOut& Out, long double P, int Decimals) {
  // Only the value text after the tab is replaced; the label keeps the library's wording.
  std::string Prefix = std::string(zymqix::rsPValue) + "\t";
  for (std::string& L : Out.Lines)
    if (L.rfind(Prefix, 0) == 0) L = Prefix + PValueText(P, Decimals);
}

/// The start of every report's values: how many went in, how many were left out.
void AddCounts(TReportOut& Out, int Values) {
  // Must run after LeftOut is set, by RunComponent or by AggregatesReport, because it copies that
  // field.
  AddCount(Out, "values", Values);
  AddCount(Out, "left_out", Out.LeftOut);
}

/// A component that could not compute shows why, in place of its values.
bool AddFailure(TReportOut& Out, const std::string& Failure) {
  // An empty text means the component computed normally. Returning true lets the caller stop
  // before reading getters that have no meaning.
  if (Failure.empty()) return false;
  Out.Items.push_back({"failure", Failure});
  return true;
}

}  // namespace

void DescReport(const TReportInput& In, TReportOut& Out) {
  zymqix::TZYMDBDescStats C(nullptr);
  C.SetPopulation(In.Options->Population);
  C.SetDataField(In.Field);
  RunComponent(In, "desc", C, &zymqix::TZYMDBDescStats::DescStats, Out);
  AddCounts(Out, C.GetNoOfValues());
  // The short-circuit checks for a failure only when there are values; with none, the items are
  // just the two counts.
  if (C.GetNoOfValues() == 0 || AddFailure(Out, C.GetFailure())) return;
  Out.Items.push_back({"population", C.GetPopulation()});
  Add(Out, "maximum", C.GetMaximum());
  Add(Out, "minimum", C.GetMinimum());
  Add(Out, "range", C.GetMaximum() - C.GetMinimum());
  Add(Out, "sum", C.GetSum());
  Add(Out, "sum_of_squares", C.GetSumSq());
  Add(Out, "mean", C.GetMean());
  AddIf(Out, "mode", C.GetHasMode(), C.GetMode());
  Add(Out, "median", C.GetMedian());
  // The four moments follow the component's own text: when it wrote a message instead of a value
  // for that label, the item is empty.
  AddIf(Out, "variance", HasValueLine(Out, zymqix::rsDSVariance), C.GetVariance());
  AddIf(Out, "std_dev", HasValueLine(Out, zymqix::rsDSStdDev), C.GetStdDev());
  AddIf(Out, "kurtosis", HasValueLine(Out, zymqix::rsDSKurtosis), C.GetKurtosis());
  AddIf(Out, "skewness", HasValueLine(Out, zymqix::rsDSSkew), C.GetSkew());
  Add(Out, "first_quartile", C.GetQuartile1());
  Add(Out, "third_quartile", C.GetQuartile3());
  Add(Out, "interquartile_range", C.GetIQR());
}

/// What both tests report the same way.
template <class C>
void AddTestOutcome(TReportOut& Out, const C& Test, int Decimals) {
  ShowSmallPValue(Out, Test.GetPValue(), Decimals);
  Add(Out, "confidence_percent", Test.GetConfidence());
  // With confidence 95 this gives 5.
  Add(Out, "significance_percent", 100 - Test.GetConfidence());
  Add(Out, "confidence_interval_lower", Test.GetLowerBound());
  Add(Out, "confidence_interval_upper", Test.GetUpperBound());
}

void TTestReport(const TReportInput& In, TReportOut& Out) {
  zymqix::TZYMDBHypMean C(nullptr);
  C.SetMeanPop(In.Options->Mu);
  C.SetConfidence(In.Options->Confidence);
  C.SetAltHypType(In.Options->Alt);
  C.SetDataField(In.Field);
  RunComponent(In, "ttest", C, &zymqix::TZYMDBHypMean::AnalysisDetails, Out);
  AddCounts(Out, C.GetNoOfValues());
  // Both tests need at least two values; with fewer, only the counts are reported.
  if (C.GetNoOfValues() < 2 || AddFailure(Out, C.GetFailure())) return;
  Add(Out, "mean", C.GetMean());
  Add(Out, "std_dev", C.GetStdDev());
  // Rewrites the p-value line in place, so it must come after RunComponent has filled Lines.
  AddTestOutcome(Out, C, In.Options->Decimals);
  Add(Out, "null_hypothesis_mean", C.GetMeanPop());
  Out.Items.push_back({"alternative", std::string(AlternativeName(C.GetAltHypType()))});
  Add(Out, "test_statistic", C.GetTestStatistic());
  Add(Out, "p_value", C.GetPValue());
  Add(Out, "critical_value", C.GetCriticalValue());
  Out.Items.push_back({"rejected", C.GetRejected()});
}

void VarTestReport(const TReportInput& In, TReportOut& Out) {
  zymqix::TZYMDBHypVar C(nullptr);
  C.SetVarPop(In.Options->Var);
  C.SetConfidence(In.Options->Confidence);
  C.SetAltHypType(In.Options->Alt);
  C.SetDataField(In.Field);
  RunComponent(In, "vartest", C, &zymqix::TZYMDBHypVar::AnalysisDetails, Out);
  AddCounts(Out, C.GetNoOfValues());
  if (C.GetNoOfValues() < 2 || AddFailure(Out, C.GetFailure())) return;
  Add(Out, "variance", C.GetVariance());
  AddTestOutcome(Out, C, In.Options->Decimals);
  Add(Out, "null_hypothesis_variance", C.GetVarPop());
  Out.Items.push_back({"alternative", std::string(AlternativeName(C.GetAltHypType()))});
  Add(Out, "test_statistic", C.GetTestStatistic());
  Add(Out, "p_value", C.GetPValue());
  Add(Out, "critical_value_1", C.GetCriticalValue1());
  // A two-sided test has two critical values; a one-sided test leaves the second item empty.
  AddIf(Out, "critical_value_2", C.GetAltHypType() == zymqix::TZYMAltHypType::ahtNotEqual, C.GetCriticalValue2());
  Out.Items.push_back({"rejected", C.GetRejected()});
}

void LinRegReport(const TReportInput& In, TReportOut& Out) {
  zymqix::TZYMDbLinReg C(nullptr);
  C.SetDataFieldX(In.Field);
  C.SetDataFieldY(In.YField);
  RunComponent(In, "linreg", C, &zymqix::TZYMDbLinReg::AnalysisDetails, Out);
  AddCounts(Out, C.GetNoOfValues());
  if (C.GetNoOfValues() == 0 || AddFailure(Out, C.GetFailure())) return;
  Add(Out, "mean_x", C.GetMeanX());
  Add(Out, "std_dev_x", C.GetStdDevX());
  Add(Out, "mean_y", C.GetMeanY());
  Add(Out, "std_dev_y", C.GetStdDevY());
  Add(Out, "covariance", C.GetCovariance());
  Add(Out, "intercept", C.GetIntercept());
  Add(Out, "slope", C.GetSlope());
  Add(Out, "sum_of_squared_errors", C.GetSSE());
  // An empty correlation failure means the coefficients were computed. Otherwise their getters are
  // never called, and AddIf drops the 0 placeholder.
  bool Correlated = C.GetCorrelationFailure().empty();
  AddIf(Out, "coefficient_of_determination", Correlated, Correlated ? C.GetCoeffDet() : 0);
  AddIf(Out, "correlation_coefficient", Correlated, Correlated ? C.GetCoeffCor() : 0);
  if (!Correlated) Out.Items.push_back({"correlation_failure", C.GetCorrelationFailure()});
}

void AggregatesReport(const TReportInput& In, TReportOut& Out) {
  using namespace zymqix;
  // The aggregate functions take no per-call skip setting, so the library setting is set from
  // --missing through a guard held until the report returns.
  TZYMSettingGuard Skip(ZYMStatsSkipNulls, Skipping(In));
  // The functions give no count of skipped records, so the nulls counted beforehand stand in. With
  // 100 records, 3 of them null, and skip, the report shows 97 values and 3 left out; without
  // skip, left_out is 0.
  Out.LeftOut = Skipping(In) ? In.Missing : 0;
  AddCounts(Out, Records(In) - Out.LeftOut);
  vcl::TDataSource* S = In.Source;
  const std::string& F = In.Field;
  int Total = Records(In);
  std::vector<std::string>& Lines = Out.Lines;
  std::string LastFailure;
  auto Text = [&](double V) {
    // With --decimals given, values have that many decimals; otherwise they use the library's
    // default float text.
    return In.Options->DecimalsGiven ? Float2EStr(V, In.Options->Decimals) : vcl::FloatToStr(V);
  };
  auto Value = [&](const std::string& Name, double V) {
    Lines.push_back(Name + "\t" + Text(V));
    Out.Items.push_back({Name, V});
  };
  auto Failed = [&](const std::string& Name, const std::string& Why) {
    Lines.push_back(Name + "\t" + Why);
    Out.Items.push_back({Name, std::monostate{}});
    // The line carries the message; the item under the function's name is empty, and a separate
    // ".failure" item holds the message.
    Out.Items.push_back({Name + ".failure", Why});
  };
  // Runs one function; answers its result, or nullopt after writing its message.
  auto Run = [&](const std::string& Name, const std::function<double()>& Fn) -> std::optional<double> {
    try {
      double V = WithProgress(*In.Progress, Name, Total, Fn);
      Value(Name, V);
      return V;
    } catch (const vcl::EConvertError&) {
      throw;  // a value that is no number is bad input, not a result of one function
    } catch (const vcl::Exception& E) {
      // Kept in a variable so that a later function depending on this one can show the same
      // reason.
      LastFailure = E.Message();
      Failed(Name, LastFailure);
      return std::nullopt;
    }
  };
  // A two-result function: one line per result, or the message on each.
  struct TPair {
    std::optional<double> First, Mean;
    std::string Failure;
  };
  auto RunPair = [&](const std::string& Name, const char* FirstName,
                     void (*Fn)(vcl::TDataSource*, const std::string&, double&, double&, bool)) {
    // First and Mean stay empty on failure; RunShape tests First to decide whether to run.
    TPair P;
    double A = 0, M = 0;
    try {
      WithProgress(*In.Progress, Name, Total, [&] { Fn(S, F, A, M, true); });
      P.First = A;
      P.Mean = M;
      // Each result gets its own line and item, for example "SampleStdDevAndMean.StdDev" and
      // "SampleStdDevAndMean.Mean".
      Value(Name + "." + FirstName, A);
      Value(Name + ".Mean", M);
    } catch (const vcl::EConvertError&) {
      throw;
    } catch (const vcl::Exception& E) {
      P.Failure = E.Message();
      Failed(Name + "." + FirstName, P.Failure);
      Failed(Name + ".Mean", P.Failure);
    }
    return P;
  };
  // A shape measure about the mean and deviation of a pair; when that pair
  // failed, its reason stands for the measure too.
  auto RunShape = [&](const std::string& Name, const TPair& P,
                      double (*Fn)(vcl::TDataSource*, const std::string&, double, double, bool)) {
    // The pair failed, so the shape measure has no inputs; it takes the pair's reason instead of
    // running.
    if (!P.First) {
      Failed(Name, P.Failure);
      return;
    }
    // The mean is passed before the deviation, matching the argument order of the shape functions.
    Run(Name, [&] { return Fn(S, F, *P.Mean, *P.First, true); });
  };

  std::optional<double> Mean = Run("ZYMMean", [&] { return ZYMMean(S, F, true); });
  // Copied at once, because every later Run that fails overwrites LastFailure.
  std::string MeanFailure = LastFailure;
  Run("GeometricMean", [&] { return GeometricMean(S, F, true); });
  Run("HarmonicMean", [&] { return HarmonicMean(S, F, true); });
  Run("RootMeanSquare", [&] { return RootMeanSquare(S, F, true); });
  // MeanDeviation needs the computed mean, so it runs only if ZYMMean succeeded; otherwise it
  // repeats ZYMMean's message.
  if (Mean)
    Run("MeanDeviation", [&] { return MeanDeviation(S, F, *Mean, true); });
  else
    Failed("MeanDeviation", MeanFailure);
  Run("SampleVariance", [&] { return zymqix::SampleVariance(S, F, true); });
  Run("PopulationVariance", [&] { return PopulationVariance(S, F, true); });
  Run("SampleStdDev", [&] { return SampleStdDev(S, F, true); });
  Run("PopulationStdDev", [&] { return PopulationStdDev(S, F, true); });
  RunPair("SampleVarianceAndMean", "Variance", zymqix::SampleVarianceAndMean);
  RunPair("PopulationVarianceAndMean", "Variance", PopulationVarianceAndMean);
  // Only the two StdDev pairs are kept. Their mean and deviation feed the kurtosis and skew
  // measures: sample measures from the sample pair, population measures from the population pair.
  TPair Sample = RunPair("SampleStdDevAndMean", "StdDev", SampleStdDevAndMean);
  TPair Population = RunPair("PopulationStdDevAndMean", "StdDev", PopulationStdDevAndMean);
  RunShape("GetSampleKurtosis", Sample, zymqix::GetSampleKurtosis);
  RunShape("GetSampleSkew", Sample, zymqix::GetSampleSkew);
  RunShape("GetPopulationKurtosis", Population, zymqix::GetPopulationKurtosis);
  RunShape("GetPopulationSkew", Population, zymqix::GetPopulationSkew);
}

}  // namespace zymqix_stats
