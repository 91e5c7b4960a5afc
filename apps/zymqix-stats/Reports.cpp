#include "Reports.h"

#include <functional>
#include <memory>
#include <optional>

#include "db_rt/ZYMQIXDbDescStats.h"
#include "db_rt/ZYMQIXDbHypAnal.h"
#include "db_rt/ZYMQIXDbLinReg.h"
#include "db_rt/ZYMQIXDbStats.h"
#include "rt/ZYMQIXNumConv.h"

namespace zymqix_stats {

namespace {

std::vector<std::string> Take(vcl::TStringList* List) {
  std::unique_ptr<vcl::TStringList> Owned(List);
  return Owned->ToVector();
}

int Records(const TReportInput& In) { return In.Source->GetDataSet()->GetRecordCount(); }

/// Binds the component (its own settings already made), copies and computes
/// through RefreshStats with progress, then reports.
template <class C, class R>
std::vector<std::string> RunComponent(const TReportInput& In, const char* What, C& Component, R Report) {
  Component.SetDecimalPlaces(static_cast<vcl::Byte>(In.Options->Decimals));
  Component.SetDataSource(In.Source);
  WithProgress(*In.Progress, What, Records(In), [&] { Component.RefreshStats(); });
  return Take((Component.*Report)());
}

}  // namespace

std::vector<std::string> DescReport(const TReportInput& In) {
  zymqix::TZYMDBDescStats C(nullptr);
  C.SetPopulation(In.Options->Population);
  C.SetDataField(In.Field);
  return RunComponent(In, "desc", C, &zymqix::TZYMDBDescStats::DescStats);
}

std::vector<std::string> TTestReport(const TReportInput& In) {
  zymqix::TZYMDBHypMean C(nullptr);
  C.SetMeanPop(In.Options->Mu);
  C.SetConfidence(In.Options->Confidence);
  C.SetAltHypType(In.Options->Alt);
  C.SetDataField(In.Field);
  return RunComponent(In, "ttest", C, &zymqix::TZYMDBHypMean::AnalysisDetails);
}

std::vector<std::string> VarTestReport(const TReportInput& In) {
  zymqix::TZYMDBHypVar C(nullptr);
  C.SetVarPop(In.Options->Var);
  C.SetConfidence(In.Options->Confidence);
  C.SetAltHypType(In.Options->Alt);
  C.SetDataField(In.Field);
  return RunComponent(In, "vartest", C, &zymqix::TZYMDBHypVar::AnalysisDetails);
}

std::vector<std::string> LinRegReport(const TReportInput& In) {
  zymqix::TZYMDbLinReg C(nullptr);
  C.SetDataFieldX(In.Field);
  C.SetDataFieldY(In.YField);
  return RunComponent(In, "linreg", C, &zymqix::TZYMDbLinReg::AnalysisDetails);
}

std::vector<std::string> AggregatesReport(const TReportInput& In) {
  using namespace zymqix;
  vcl::TDataSource* S = In.Source;
  const std::string& F = In.Field;
  int Total = Records(In);
  std::vector<std::string> Lines;
  std::string LastFailure;
  auto Text = [&](double V) {
    return In.Options->DecimalsGiven ? Float2EStr(V, In.Options->Decimals) : vcl::FloatToStr(V);
  };
  // Runs one function; answers its result, or nullopt after writing its message.
  auto Run = [&](const std::string& Name, const std::function<double()>& Fn) -> std::optional<double> {
    try {
      double V = WithProgress(*In.Progress, Name, Total, Fn);
      Lines.push_back(Name + "\t" + Text(V));
      return V;
    } catch (const vcl::EConvertError&) {
      throw;  // a value that is no number is bad input, not a result of one function
    } catch (const vcl::Exception& E) {
      LastFailure = E.Message();
      Lines.push_back(Name + "\t" + LastFailure);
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
    TPair P;
    double A = 0, M = 0;
    try {
      WithProgress(*In.Progress, Name, Total, [&] { Fn(S, F, A, M, true); });
      P.First = A;
      P.Mean = M;
      Lines.push_back(Name + "." + FirstName + "\t" + Text(A));
      Lines.push_back(Name + ".Mean\t" + Text(M));
    } catch (const vcl::EConvertError&) {
      throw;
    } catch (const vcl::Exception& E) {
      P.Failure = E.Message();
      Lines.push_back(Name + "." + FirstName + "\t" + P.Failure);
      Lines.push_back(Name + ".Mean\t" + P.Failure);
    }
    return P;
  };
  // A shape measure about the mean and deviation of a pair; when that pair
  // failed, its reason stands for the measure too.
  auto RunShape = [&](const std::string& Name, const TPair& P,
                      double (*Fn)(vcl::TDataSource*, const std::string&, double, double, bool)) {
    if (!P.First) {
      Lines.push_back(Name + "\t" + P.Failure);
      return;
    }
    Run(Name, [&] { return Fn(S, F, *P.Mean, *P.First, true); });
  };

  std::optional<double> Mean = Run("ZYMMean", [&] { return ZYMMean(S, F, true); });
  std::string MeanFailure = LastFailure;
  Run("GeometricMean", [&] { return GeometricMean(S, F, true); });
  Run("HarmonicMean", [&] { return HarmonicMean(S, F, true); });
  Run("RootMeanSquare", [&] { return RootMeanSquare(S, F, true); });
  if (Mean)
    Run("MeanDeviation", [&] { return MeanDeviation(S, F, *Mean, true); });
  else
    Lines.push_back("MeanDeviation\t" + MeanFailure);
  Run("SampleVariance", [&] { return zymqix::SampleVariance(S, F, true); });
  Run("PopulationVariance", [&] { return PopulationVariance(S, F, true); });
  Run("SampleStdDev", [&] { return SampleStdDev(S, F, true); });
  Run("PopulationStdDev", [&] { return PopulationStdDev(S, F, true); });
  RunPair("SampleVarianceAndMean", "Variance", zymqix::SampleVarianceAndMean);
  RunPair("PopulationVarianceAndMean", "Variance", PopulationVarianceAndMean);
  TPair Sample = RunPair("SampleStdDevAndMean", "StdDev", SampleStdDevAndMean);
  TPair Population = RunPair("PopulationStdDevAndMean", "StdDev", PopulationStdDevAndMean);
  RunShape("GetSampleKurtosis", Sample, zymqix::GetSampleKurtosis);
  RunShape("GetSampleSkew", Sample, zymqix::GetSampleSkew);
  RunShape("GetPopulationKurtosis", Population, zymqix::GetPopulationKurtosis);
  RunShape("GetPopulationSkew", Population, zymqix::GetPopulationSkew);
  return Lines;
}

}  // namespace zymqix_stats
