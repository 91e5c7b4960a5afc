/*
 * Computes descriptive statistics of one field's held values and formats them as a text report.
 * Compute derives every result field from the values plus a sorted copy, or zeroes them all when
 * there are none. DescStats settles pending work and then writes one line per result, putting
 * fixed messages in place of values that the count or spread cannot support. SetPopulation
 * recomputes when the flag changes, and the registration lists the published properties.
 */
#include "db_rt/ZYMQIXDbDescStats.h"

#include <cmath>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMoments.h"

namespace zymqix {

void TZYMDBDescStats::SetPopulation(bool Value) {
  // An unchanged value returns early, so assigning the same flag never recomputes.
  if (Value == FPopulation) return;
  FPopulation = Value;
  UpdateStats();
}

void TZYMDBDescStats::ClearResults() {
  FMaximum = FMinimum = FSum = FSumSq = FMean = FMedian = FMode = 0;
  FHasMode = false;
  FVariance = FStdDev = FKurtosis = FSkew = FQuartile1 = FQuartile3 = FIQR = 0;
}

void TZYMDBDescStats::Compute() {
  const TZYMFloatVector& Values = GetValues();
  size_t Count = Values.size();
  if (Count == 0) {
    ClearResults();
    FSorted.clear();
    return;
  }
  // The sorted copy feeds the median, mode, extremes and quartiles; the sums and moments read the
  // unsorted values.
  FSorted = Vector2FloatVector(Values);
  QSortVector(FSorted);
  FSum = SumVector(Values);
  FSumSq = SumSqVector(Values);
  // The second pass is about a mean found about the first value, and its sums
  // are moved onto the values' own mean: the digits of data far from zero are
  // kept in every moment, and equal values deviate by exactly 0.
  TZYMMoments<1, 2, 3, 4> Moments(MeanOf(Values));
  Moments.AddAll(Values);
  FMean = Moments.Mean();
  TZYMMomentsOf Of = FPopulation ? TZYMMomentsOf::Population : TZYMMomentsOf::Sample;
  // A sample of one has no variance to report; its results read 0.
  FVariance = FPopulation || Count > 1 ? Moments.Variance(Of) : 0;
  FStdDev = std::sqrt(FVariance);
  FMedian = zymqix::GetMedian(FSorted);
  FHasMode = zymqix::GetMode(FSorted, FMode);
  // A missing mode reads 0, whatever GetMode left in FMode.
  if (!FHasMode) FMode = 0;
  FMinimum = FSorted.front();
  FMaximum = FSorted.back();
  bool Spread = HasSpread(FStdDev, FMean);
  // Kurtosis needs more than three values and skew more than two, and both need spread; otherwise
  // they read 0, matching the messages DescStats writes in their place.
  FKurtosis = Count > 3 && Spread ? Moments.CentralKurtosis(Of) : 0;
  FSkew = Count > 2 && Spread ? Moments.CentralSkew(Of) : 0;
  GetQuartiles(FSorted, FQuartile1, FQuartile3);
  FIQR = FQuartile3 - FQuartile1;
}

vcl::TStringList* TZYMDBDescStats::DescStats() {
  SettleBeforeReport();
  auto* List = new vcl::TStringList;
  size_t Count = GetValues().size();
  // When ReportCount answers false, the list is returned with no result lines added.
  if (!ReportCount(List, Count)) return List;
  AddLine(List, rsDSMaximum, Real(FMaximum));
  AddLine(List, rsDSMinimum, Real(FMinimum));
  AddLine(List, rsDSRange, Real(FMaximum - FMinimum));
  AddLine(List, rsDSSum, Real(FSum));
  AddLine(List, rsDSSumSQ, Real(FSumSq));
  AddLine(List, rsDSMean, Real(FMean));
  if (FHasMode)
    AddLine(List, rsDSMode, Real(FMode));
  else
    List->Add(rsDSNoMode);
  AddLine(List, rsDSMedian, Real(FMedian));
  // This is the same condition Compute uses for variance, so a number is shown exactly when one
  // was computed.
  if (FPopulation || Count != 1) {
    AddLine(List, rsDSVariance, Real(FVariance));
    AddLine(List, rsDSStdDev, Real(FStdDev));
  } else {
    List->Add(rsDSNEVariance);
    List->Add(rsDSNEStdDev);
  }
  // The count is checked before spread: three equal values get the too-few-values kurtosis
  // message, not the no-spread one.
  if (Count < 4)
    List->Add(rsDSNEKurtosis);
  else if (!HasSpread(FStdDev, FMean))
    List->Add(rsDSSDKurtosis);
  else
    AddLine(List, rsDSKurtosis, Real(FKurtosis));
  if (Count < 3)
    List->Add(rsDSNESkew);
  else if (!HasSpread(FStdDev, FMean))
    List->Add(rsDSSDSkew);
  else
    AddLine(List, rsDSSkew, Real(FSkew));
  AddLine(List, rsDSQtr1, Real(FQuartile1));
  AddLine(List, rsDSQtr3, Real(FQuartile3));
  AddLine(List, rsDSIQR, Real(FIQR));
  return List;
}

VCL_REGISTER_CLASS(TZYMDBDescStats, vcl::TComponent) {
  using C = TZYMDBDescStats;
  b.Property("DataField", &C::GetDataField, &C::SetDataField).Default(std::string());
  b.Property("DataSource", &C::GetDataSource, &C::SetDataSource).Default(static_cast<vcl::TDataSource*>(nullptr));
  b.Property("DecimalPlaces", &C::GetDecimalPlaces, &C::SetDecimalPlaces).Default(ZYMDefaultStatsDecimals);
  // No declared default: Population is always written.
  b.Property("Population", &C::GetPopulation, &C::SetPopulation);
  b.Property("Version", &C::GetVersion, &C::SetVersion).Stored(false);
}

}  // namespace zymqix
