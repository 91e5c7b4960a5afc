// TZYMDBDescStats: descriptive statistics of one numeric field of a dataset.
//
// The life cycle is every statistics component's (TZYMStatsComponent): results
// change when RefreshStats runs, or are recomputed from the held values when
// Population changes or EndUpdate runs. DescStats returns the report as a new
// string list that the caller owns.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbStatsCommon.h"
#include "rt/ZYMQIXVector.h"
#include "vcl/core/Classes.h"

namespace zymqix {

class TZYMDBDescStats : public TZYMFieldStatsComponent {
public:
  VCL_CLASS(TZYMDBDescStats)
  explicit TZYMDBDescStats(vcl::TComponent* AOwner) : TZYMFieldStatsComponent(AOwner) {}

  // ---- published, between the base's DecimalPlaces and Version
  /// True: the values are a whole population (divisor n, population kurtosis and
  /// skew); false: a sample (divisor n - 1). Changing it recomputes.
  bool GetPopulation() const { return FPopulation; }
  void SetPopulation(bool Value);

  /// The report; the caller owns the list. Ends an update lock first.
  vcl::TStringList* DescStats();

  // ---- results of the last computation (0 before any)
  const TZYMFloatVector& GetSortedValues() const { return FSorted; }
  Extended GetMaximum() const { return FMaximum; }
  Extended GetMinimum() const { return FMinimum; }
  Extended GetSum() const { return FSum; }
  Extended GetSumSq() const { return FSumSq; }
  Extended GetMean() const { return FMean; }
  Extended GetMedian() const { return FMedian; }
  bool GetHasMode() const { return FHasMode; }
  Extended GetMode() const { return FMode; }
  Extended GetVariance() const { return FVariance; }
  Extended GetStdDev() const { return FStdDev; }
  Extended GetKurtosis() const { return FKurtosis; }
  Extended GetSkew() const { return FSkew; }
  Extended GetQuartile1() const { return FQuartile1; }
  Extended GetQuartile3() const { return FQuartile3; }
  Extended GetIQR() const { return FIQR; }

protected:
  void Compute() override;
  void ClearResults() override;

private:
  TZYMFloatVector FSorted;
  bool FPopulation = false;
  Extended FMaximum = 0, FMinimum = 0, FSum = 0, FSumSq = 0, FMean = 0, FMedian = 0, FMode = 0;
  bool FHasMode = false;
  Extended FVariance = 0, FStdDev = 0, FKurtosis = 0, FSkew = 0, FQuartile1 = 0, FQuartile3 = 0, FIQR = 0;
};

}  // namespace zymqix
