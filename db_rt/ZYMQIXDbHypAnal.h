// Hypothesis tests on one numeric field of a dataset, taken as a sample:
// TZYMDBHypMean tests the mean with Student's t, TZYMDBHypVar the variance with
// the chi-square statistic. Both follow the life cycle of every statistics
// component (TZYMStatsComponent) and return their report from AnalysisDetails
// as a new string list owned by the caller.
//
// AltHypType, MeanPop, VarPop and Confidence are plain stored values: the
// results follow at the next UpdateStats (directly, through EndUpdate or
// through RefreshStats). UpdateStats raises vcl::EMathError, after setting
// every result to 0, when the test cannot be computed: a Confidence not
// strictly between 0 and 100, values that are all equal (mean test: no
// standard deviation to divide by), or a VarPop that is not above 0 (variance
// test). The report then shows the count and that message instead of a
// verdict. AnalysisDetails itself never raises for it: it first runs a
// computation the lock held back or one that failed (settings changed since
// may mend it), and reports the current reason.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbStatsCommon.h"
#include "rt/ZYMQIXAltHypType.h"
#include "rt/ZYMQIXDistrib.h"
#include "rt/ZYMQIXVector.h"
#include "vcl/core/Classes.h"

namespace zymqix {

inline constexpr TZYMAltHypType ZYMDefaultAltHypType = TZYMAltHypType::ahtNotEqual;
inline constexpr Extended ZYMDefaultConfidence = 95;
inline constexpr Extended ZYMDefaultMeanPop = 0;
inline constexpr Extended ZYMDefaultVarPop = 1;

/// What the two tests share: the alternative hypothesis, the confidence level,
/// the results every test gives, and the shape of the report.
class TZYMDBHypTest : public TZYMFieldStatsComponent {
public:
  TZYMAltHypType GetAltHypType() const { return FAltHypType; }
  void SetAltHypType(TZYMAltHypType Value) { FAltHypType = Value; }
  /// Confidence level in percent (default 95; written when not 0).
  Extended GetConfidence() const { return FConfidence; }
  void SetConfidence(Extended Value) { FConfidence = Value; }
  bool StoreConfidence() const { return FConfidence != 0; }

  vcl::TStringList* AnalysisDetails();

  // ---- results of the last computation
  Extended GetTestStatistic() const { return FOutcome.Statistic; }
  Extended GetPValue() const { return FOutcome.PValue; }
  /// The confidence interval of the tested parameter.
  Extended GetLowerBound() const { return FOutcome.Lower; }
  Extended GetUpperBound() const { return FOutcome.Upper; }
  bool GetRejected() const { return FOutcome.Rejected; }

protected:
  using TZYMFieldStatsComponent::TZYMFieldStatsComponent;

  struct TOutcome {
    Extended Statistic = 0, PValue = 0, Lower = 0, Upper = 0;
    bool Rejected = false;
  };
  /// The test on two or more held values at significance level Alpha; raises
  /// EMathError when the values or the settings admit no test.
  virtual TOutcome Test(Extended Alpha, Cardinal DF) = 0;
  /// The estimate lines of the report, before the levels.
  virtual void ReportEstimates(vcl::TStringList* List) const = 0;
  /// The tested parameter as the report names it.
  struct TParameter {
    const char* Symbol;
    Extended Hypothesised;
    const char* IntervalLabel;  ///< of its confidence interval
  };
  virtual TParameter Parameter() const = 0;
  /// The rejection region's text.
  virtual std::string Region() const = 0;

  void Compute() override;
  void ClearResults() override { FOutcome = {}; }

private:
  TZYMAltHypType FAltHypType = ZYMDefaultAltHypType;
  Extended FConfidence = ZYMDefaultConfidence;
  TOutcome FOutcome;
};

/// Student's t test of the mean against MeanPop.
class TZYMDBHypMean : public TZYMDBHypTest {
public:
  VCL_CLASS(TZYMDBHypMean)
  explicit TZYMDBHypMean(vcl::TComponent* AOwner) : TZYMDBHypTest(AOwner) {}

  // ---- published, between the base's AltHypType and Confidence
  /// The hypothesised population mean (default 0; written when not 0).
  Extended GetMeanPop() const { return FMeanPop; }
  void SetMeanPop(Extended Value) { FMeanPop = Value; }
  bool StoreMeanPop() const { return FMeanPop != 0; }

  // ---- results of the last computation
  Extended GetMean() const { return FMean; }
  Extended GetStdDev() const { return FStdDev; }
  Extended GetCriticalValue() const { return FCritical; }

protected:
  TOutcome Test(Extended Alpha, Cardinal DF) override;
  void ClearResults() override;
  void ReportEstimates(vcl::TStringList* List) const override;
  TParameter Parameter() const override;
  std::string Region() const override;

private:
  Extended FMeanPop = ZYMDefaultMeanPop;
  Extended FMean = 0, FStdDev = 0, FCritical = 0;
};

/// Chi-square test of the variance against VarPop.
class TZYMDBHypVar : public TZYMDBHypTest {
public:
  VCL_CLASS(TZYMDBHypVar)
  explicit TZYMDBHypVar(vcl::TComponent* AOwner) : TZYMDBHypTest(AOwner) {}

  // ---- published, between the base's AltHypType and Confidence
  /// The hypothesised population variance (default 1; written when not 0).
  Extended GetVarPop() const { return FVarPop; }
  void SetVarPop(Extended Value) { FVarPop = Value; }
  bool StoreVarPop() const { return FVarPop != 0; }

  // ---- results of the last computation
  Extended GetVariance() const { return FVariance; }
  Extended GetCriticalValue1() const { return FCritical1; }
  Extended GetCriticalValue2() const { return FCritical2; }

protected:
  TOutcome Test(Extended Alpha, Cardinal DF) override;
  void ClearResults() override;
  void ReportEstimates(vcl::TStringList* List) const override;
  TParameter Parameter() const override;
  std::string Region() const override;

private:
  Extended FVarPop = ZYMDefaultVarPop;
  Extended FVariance = 0, FCritical1 = 0, FCritical2 = 0;
};

}  // namespace zymqix
