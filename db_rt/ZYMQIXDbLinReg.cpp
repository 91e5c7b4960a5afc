#include "db_rt/ZYMQIXDbLinReg.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMoments.h"

namespace zymqix {

namespace {

/// What a first pass over held values learns: their mean about the first
/// value (the origin of the second pass) and whether they are all equal.
struct TFirstPass {
  TZYMMoments<1> Moments;
  Extended Lo = 0, Hi = 0;

  void Add(Extended V, bool First) {
    if (First) Lo = Hi = V;
    if (V < Lo) Lo = V;
    if (V > Hi) Hi = V;
    Moments.Add(V);
  }
  bool AllEqual() const { return Lo == Hi; }
};

}  // namespace

void TZYMDbLinReg::ConvertItems() {
  vcl::TDataSet* DataSet = RequireOpenDataSet(GetDataSource());
  // Both names are checked before the walk, so a missing one is reported even
  // when the dataset is empty.
  const std::pair<const char*, const std::string&> Names[] = {{"DataFieldX", FDataFieldX}, {"DataFieldY", FDataFieldY}};
  const vcl::TField* Fields[2] = {};
  for (size_t I = 0; I < 2; ++I) {
    const auto& [Property, Name] = Names[I];
    if (Name.empty()) vcl::DatabaseError(std::string(Property) + ": " + rsNoDataField);
    Fields[I] = DataSet->FieldByName(Name);  // raises the dataset's own "not found"
  }
  const vcl::TField* FieldX = Fields[0];
  const vcl::TField* FieldY = Fields[1];
  auto N = static_cast<size_t>(std::max(DataSet->GetRecordCount(), 0));
  // Gathered aside so that a failure leaves the held pairs whole.
  TZYMFloatVector X(N), Y(N);
  const bool SkipNulls = GetSkipNulls();
  size_t Kept = 0;
  int Skipped = 0;
  CopyRecords(DataSet, [&](size_t) {
    // Pairwise: a pair is whole or left out, so X and Y stay aligned.
    if (SkipNulls && (FieldX->IsNull() || FieldY->IsNull())) {
      ++Skipped;
      return;
    }
    X[Kept] = ReadExtended(FieldX);
    Y[Kept] = ReadExtended(FieldY);
    ++Kept;
  });
  X.resize(Kept);
  Y.resize(Kept);
  FX.swap(X);
  FY.swap(Y);
  SetNullsSkipped(Skipped);
}

void TZYMDbLinReg::ClearResults() {
  FIntercept = FSlope = FSSE = FCoeffDet = FCoeffCor = 0;
  FMeanX = FStdDevX = FMeanY = FStdDevY = FCovariance = 0;
}

void TZYMDbLinReg::Compute() {
  FCorrelationFailure.clear();
  size_t Count = FX.size();
  if (Count <= 1) {
    ClearResults();
    return;
  }
  // Three passes over the pairs, each about values of the data: the first
  // finds the means about the first pair (and whether X or Y has no spread),
  // the second sums deviations from those means and moves the sums onto the
  // pairs' own means, so data far from zero keep their digits; the third sums
  // the residuals.
  TFirstPass PassX, PassY;
  for (size_t I = 0; I < Count; ++I) {
    PassX.Add(FX[I], I == 0);
    PassY.Add(FY[I], I == 0);
  }
  if (PassX.AllEqual()) throw vcl::EMathError(rsXValuesEqual);
  TZYMCoMoments Moments(PassX.Moments.Mean(), PassY.Moments.Mean());
  for (size_t I = 0; I < Count; ++I) Moments.Add(FX[I], FY[I]);
  Extended N1 = static_cast<Extended>(Count - 1);
  Extended SSx = Moments.X().CentralSum<2>();
  Extended SPxy = Moments.CentralProduct();
  FMeanX = Moments.X().Mean();
  FMeanY = Moments.Y().Mean();
  FStdDevX = std::sqrt(Moments.X().Variance(TZYMMomentsOf::Sample));
  FStdDevY = std::sqrt(Moments.Y().Variance(TZYMMomentsOf::Sample));
  FCovariance = SPxy / N1;
  FSlope = SPxy / SSx;
  FIntercept = FMeanY - FSlope * FMeanX;
  // The residuals from the centred pairs: y - (a + b x) would subtract numbers
  // of the size of an intercept far from zero. Deviations from the first
  // pass's means leave each residual off by one common amount, which the
  // residuals' own mean takes away.
  TZYMMoments<1, 2> Residuals;
  Extended OX = Moments.X().Origin(), OY = Moments.Y().Origin();
  for (size_t I = 0; I < Count; ++I) Residuals.Add((FY[I] - OY) - FSlope * (FX[I] - OX));
  FSSE = Residuals.CentralSum<2>();
  if (PassY.AllEqual()) {
    // A level line fits exactly, but Y has no spread to correlate with.
    FCorrelationFailure = rsYValuesEqual;
    FCoeffCor = FCoeffDet = 0;
    return;
  }
  FCoeffCor = FCovariance / (FStdDevX * FStdDevY);
  FCoeffDet = FCoeffCor * FCoeffCor;
}

Extended TZYMDbLinReg::GetCoeffDet() const {
  if (!FCorrelationFailure.empty()) throw vcl::EMathError(FCorrelationFailure);
  return FCoeffDet;
}

Extended TZYMDbLinReg::GetCoeffCor() const {
  if (!FCorrelationFailure.empty()) throw vcl::EMathError(FCorrelationFailure);
  return FCoeffCor;
}

vcl::TStringList* TZYMDbLinReg::AnalysisDetails() {
  SettleBeforeReport();
  auto* List = new vcl::TStringList;
  if (!ReportCount(List, FX.size())) return List;
  if (!GetFailure().empty()) {
    List->Add(GetFailure());
    return List;
  }
  AddLine(List, rsDSMeanX, Real(FMeanX));
  AddLine(List, rsDSStdDevX, Real(FStdDevX));
  AddLine(List, rsDSMeanY, Real(FMeanY));
  AddLine(List, rsDSStdDevY, Real(FStdDevY));
  AddLine(List, rsDSCovar, Real(FCovariance));
  AddLine(List, rsDSRegressionLine, "Y = " + Real(FIntercept) + " + " + Real(FSlope) + " * X");
  AddLine(List, rsDSSSE, Real(FSSE));
  bool Correlated = FCorrelationFailure.empty();
  AddLine(List, rsDSCoeffDet, Correlated ? Real(FCoeffDet) : FCorrelationFailure);
  AddLine(List, rsDSCoeffCor, Correlated ? Real(FCoeffCor) : FCorrelationFailure);
  return List;
}

VCL_REGISTER_CLASS(TZYMDbLinReg, vcl::TComponent) {
  using C = TZYMDbLinReg;
  b.Property("DataFieldX", &C::GetDataFieldX, &C::SetDataFieldX).Default(std::string());
  b.Property("DataFieldY", &C::GetDataFieldY, &C::SetDataFieldY).Default(std::string());
  b.Property("DataSource", &C::GetDataSource, &C::SetDataSource).Default(static_cast<vcl::TDataSource*>(nullptr));
  b.Property("DecimalPlaces", &C::GetDecimalPlaces, &C::SetDecimalPlaces).Default(ZYMDefaultStatsDecimals);
  b.Property("Version", &C::GetVersion, &C::SetVersion).Stored(false);
}

}  // namespace zymqix
