// TZYMDbLinReg: the least-squares line Y = a + b*X through two numeric fields
// of a dataset, read record by record as pairs, with a text report.
//
// The life cycle of every statistics component (TZYMStatsComponent), on pairs;
// AnalysisDetails returns a new string list owned by the caller. The two
// field names are plain strings of the component, looked up on every record;
// the data link only holds the data source.
//
// The sums of squares and products are taken about the means, and the
// residuals from the centred pairs, so data far from zero keep their digits in
// the line and in its sum of squared errors. UpdateStats raises vcl::EMathError, after
// setting every result to 0, when all X values are equal (no line); the report
// then shows the count and the message. When only the Y values are all equal
// the level line is fitted, but the correlation and the coefficient of
// determination are undefined: their getters raise vcl::EMathError and the
// report shows the reason in place of their values. AnalysisDetails first runs
// a computation the lock held back or one that failed, and shows a failure
// rather than raising it.
#pragma once

#include <string>

#include "db_rt/ZYMQIXDbStatsCommon.h"
#include "rt/ZYMQIXVector.h"
#include "vcl/core/Classes.h"

namespace zymqix {

class TZYMDbLinReg : public TZYMStatsComponent {
public:
  VCL_CLASS(TZYMDbLinReg)
  explicit TZYMDbLinReg(vcl::TComponent* AOwner) : TZYMStatsComponent(AOwner) {}

  // ---- published, before the base's DataSource
  /// Name of the X field; only stored, neither checked nor recomputed on.
  std::string GetDataFieldX() const { return FDataFieldX; }
  virtual void SetDataFieldX(const std::string& Value) { FDataFieldX = Value; }
  std::string GetDataFieldY() const { return FDataFieldY; }
  virtual void SetDataFieldY(const std::string& Value) { FDataFieldY = Value; }

  // ---- public
  int GetNoOfValues() const { return static_cast<int>(FX.size()); }
  /// Replaces the pairs with the two fields of every record (RecordCount records
  /// from the first). Raises EDatabaseError for a missing or closed dataset, an
  /// empty field name or one that ends early, and passes on the dataset's errors
  /// (an unknown field name, checked before the walk); on any failure the pairs
  /// stay as they were, matching the results computed from them. With
  /// SkipNulls a record where either field is null is left out.
  void ConvertItems() override;
  vcl::TStringList* AnalysisDetails();

  // ---- results of the last computation
  const TZYMFloatVector& GetXValues() const { return FX; }
  const TZYMFloatVector& GetYValues() const { return FY; }
  Extended GetIntercept() const { return FIntercept; }
  Extended GetSlope() const { return FSlope; }
  Extended GetSSE() const { return FSSE; }
  /// Raise vcl::EMathError (rsYValuesEqual) when all Y values are equal.
  Extended GetCoeffDet() const;
  Extended GetCoeffCor() const;
  Extended GetMeanX() const { return FMeanX; }
  Extended GetStdDevX() const { return FStdDevX; }
  Extended GetMeanY() const { return FMeanY; }
  Extended GetStdDevY() const { return FStdDevY; }
  Extended GetCovariance() const { return FCovariance; }
  /// Why the correlation is undefined though the line was fitted, or "".
  const std::string& GetCorrelationFailure() const { return FCorrelationFailure; }

protected:
  void Compute() override;
  void ClearResults() override;

private:
  std::string FDataFieldX, FDataFieldY;
  TZYMFloatVector FX, FY;
  Extended FIntercept = 0, FSlope = 0, FSSE = 0, FCoeffDet = 0, FCoeffCor = 0;
  Extended FMeanX = 0, FStdDevX = 0, FMeanY = 0, FStdDevY = 0, FCovariance = 0;
  std::string FCorrelationFailure;
};

}  // namespace zymqix
