#include "db_rt/ZYMQIXDbStats.h"

#include <cfloat>
#include <cmath>
#include <cstdint>

#include "db_rt/ZYMQIXDbStatsCommon.h"
#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMoments.h"
#include "rt/ZYMQIXNumConv.h"
#include "vcl/data/DB.h"

namespace zymqix {

using vcl::Extended;

bool ZYMStatsSkipNulls = false;

namespace {

[[noreturn]] void Fail(const char* Message) { throw vcl::EMathError(Message); }

void RequireCount(int64_t N, int64_t Minimum, const char* Message) {
  if (N < Minimum) Fail(Message);
}

/// Gives the cursor back to the bookmarked record and frees the bookmark.
void Restore(vcl::TDataSet* DataSet, const vcl::TBookmark& Bookmark) {
  try {
    DataSet->GotoBookmark(Bookmark);
  } catch (...) {
    DataSet->FreeBookmark(Bookmark);
    throw;
  }
  DataSet->FreeBookmark(Bookmark);
}

/// The record walk shared by every function: one pass with FindFirst/FindNext,
/// the field looked up by name once there is a record, the position restored on every
/// path when KeepPosition is set. Visit receives each value and may raise; the
/// walk's own error, not a failure to restore, is the one the caller sees.
template <class F>
int64_t Walk(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition, F Visit) {
  vcl::TDataSet* DataSet = RequireOpenDataSet(DataSource);
  const bool SkipNulls = ZYMStatsSkipNulls;  // one rule for the whole walk
  vcl::TBookmark Bookmark{};
  if (KeepPosition) Bookmark = DataSet->GetBookmark();
  int64_t N = 0;
  try {
    if (DataSet->FindFirst()) {
      const vcl::TField* Field = DataSet->FieldByName(FieldName);
      do {
        if (SkipNulls && Field->IsNull()) continue;
        ++N;
        Visit(ReadExtended(Field));
      } while (DataSet->FindNext());
    }
  } catch (...) {
    if (KeepPosition) {
      try {
        Restore(DataSet, Bookmark);
      } catch (...) {
      }
    }
    throw;
  }
  if (KeepPosition) Restore(DataSet, Bookmark);
  return N;
}

/// The walk feeding the accumulator the base package's vector routines use, so
/// that a walk and a vector over the same values agree.
template <int... Powers>
TZYMMoments<Powers...> WalkMoments(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition,
                                   TZYMMoments<Powers...> Moments) {
  Walk(DataSource, FieldName, KeepPosition, [&](Extended X) { Moments.Add(X); });
  return Moments;
}

/// The variance and, in Mean, the mean; Mean is written only on success.
Extended VarianceOf(TZYMMomentsOf Of, vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition,
                    Extended& Mean) {
  auto M = WalkMoments(DataSource, FieldName, KeepPosition, TZYMMoments<1, 2>());
  Extended Variance = M.Variance(Of);
  Mean = M.Mean();
  return Variance;
}

/// The shape measures are about the caller's Mean: the accumulator's origin.
template <int Power>
TZYMMoments<Power> WalkAbout(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition,
                             double Mean, double StdDev) {
  RequireSpread(StdDev, Mean);
  return WalkMoments(DataSource, FieldName, KeepPosition, TZYMMoments<Power>(Mean));
}

}  // namespace

double ZYMMean(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  auto M = WalkMoments(DataSource, FieldName, KeepPosition, TZYMMoments<1>());
  RequireCount(M.Count(), 1, rsAtLeastOne);
  return ToDoubleResult(M.Mean());
}

double GeometricMean(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  // The running product is kept as a fraction in [0.5, 1) and a binary exponent
  // apart, so that no length of series can overflow or underflow it.
  Extended P = 1;
  int64_t E = 0;
  int64_t N = Walk(DataSource, FieldName, KeepPosition, [&](Extended X) {
    if (!FloatIsPositive(X)) Fail(rsVectorNotPos);
    int Exp = 0;
    P = std::frexp(P * X, &Exp);
    E += Exp;
  });
  RequireCount(N, 1, rsAtLeastOne);
  if (!std::isfinite(P)) return ToDoubleResult(P);
  // (P * 2^E)^(1/n) = P^(1/n) * 2^(r/n) * 2^q, where E = q*n + r and 0 <= r < n.
  int64_t Q = E / N;
  int64_t R = E % N;
  if (R < 0) {
    R += N;
    --Q;
  }
  Extended Inv = 1 / static_cast<Extended>(N);
  Extended Root = XtoY(P, Inv) * XtoY(2, static_cast<Extended>(R) * Inv);
  return ToDoubleResult(std::ldexp(Root, static_cast<int>(Q)));
}

double HarmonicMean(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  // The reciprocal of the mean reciprocal, that mean taken as every mean is.
  TZYMMoments<1> R;
  int64_t N = Walk(DataSource, FieldName, KeepPosition, [&](Extended X) {
    if (!FloatIsPositive(X)) Fail(rsVectorNotPos);
    R.Add(1 / X);
  });
  RequireCount(N, 1, rsAtLeastOne);
  return ToDoubleResult(1 / R.Mean());
}

double RootMeanSquare(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  // The mean square is the squared mean plus the population variance: both
  // come from deviations, where a sum of squares about zero would round away
  // the last digits of data far from zero.
  auto M = WalkMoments(DataSource, FieldName, KeepPosition, TZYMMoments<1, 2>());
  RequireCount(M.Count(), 1, rsAtLeastOne);
  Extended Mean = M.Mean();
  return ToDoubleResult(std::sqrt(Mean * Mean + M.Variance(TZYMMomentsOf::Population)));
}

double MeanDeviation(vcl::TDataSource* DataSource, const std::string& FieldName, double Mean, bool KeepPosition) {
  Extended A = 0;
  int64_t N = Walk(DataSource, FieldName, KeepPosition, [&](Extended X) { A += std::fabs(X - Mean); });
  RequireCount(N, 1, rsAtLeastOne);
  return ToDoubleResult(A / static_cast<Extended>(N));
}

double SampleVariance(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  Extended Mean = 0;
  return ToDoubleResult(VarianceOf(TZYMMomentsOf::Sample, DataSource, FieldName, KeepPosition, Mean));
}

double PopulationVariance(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  Extended Mean = 0;
  return ToDoubleResult(VarianceOf(TZYMMomentsOf::Population, DataSource, FieldName, KeepPosition, Mean));
}

double SampleStdDev(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  Extended Mean = 0;
  return ToDoubleResult(std::sqrt(VarianceOf(TZYMMomentsOf::Sample, DataSource, FieldName, KeepPosition, Mean)));
}

double PopulationStdDev(vcl::TDataSource* DataSource, const std::string& FieldName, bool KeepPosition) {
  Extended Mean = 0;
  return ToDoubleResult(std::sqrt(VarianceOf(TZYMMomentsOf::Population, DataSource, FieldName, KeepPosition, Mean)));
}

// The out-parameters are assigned only after both results have passed the
// range check, so a failure leaves the caller's values as they were.

void SampleVarianceAndMean(vcl::TDataSource* DataSource, const std::string& FieldName, double& Variance,
                           double& Mean, bool KeepPosition) {
  Extended M = 0;
  double V = ToDoubleResult(VarianceOf(TZYMMomentsOf::Sample, DataSource, FieldName, KeepPosition, M));
  double Mn = ToDoubleResult(M);
  Variance = V;
  Mean = Mn;
}

void PopulationVarianceAndMean(vcl::TDataSource* DataSource, const std::string& FieldName, double& Variance,
                               double& Mean, bool KeepPosition) {
  Extended M = 0;
  double V = ToDoubleResult(VarianceOf(TZYMMomentsOf::Population, DataSource, FieldName, KeepPosition, M));
  double Mn = ToDoubleResult(M);
  Variance = V;
  Mean = Mn;
}

void SampleStdDevAndMean(vcl::TDataSource* DataSource, const std::string& FieldName, double& StdDev,
                         double& Mean, bool KeepPosition) {
  Extended M = 0;
  double S = ToDoubleResult(std::sqrt(VarianceOf(TZYMMomentsOf::Sample, DataSource, FieldName, KeepPosition, M)));
  double Mn = ToDoubleResult(M);
  StdDev = S;
  Mean = Mn;
}

void PopulationStdDevAndMean(vcl::TDataSource* DataSource, const std::string& FieldName, double& StdDev,
                             double& Mean, bool KeepPosition) {
  Extended M = 0;
  double S = ToDoubleResult(std::sqrt(VarianceOf(TZYMMomentsOf::Population, DataSource, FieldName, KeepPosition, M)));
  double Mn = ToDoubleResult(M);
  StdDev = S;
  Mean = Mn;
}

double GetSampleKurtosis(vcl::TDataSource* DataSource, const std::string& FieldName, double Mean, double StdDev,
                         bool KeepPosition) {
  return ToDoubleResult(WalkAbout<4>(DataSource, FieldName, KeepPosition, Mean, StdDev).Kurtosis(TZYMMomentsOf::Sample, StdDev));
}

double GetSampleSkew(vcl::TDataSource* DataSource, const std::string& FieldName, double Mean, double StdDev,
                     bool KeepPosition) {
  return ToDoubleResult(WalkAbout<3>(DataSource, FieldName, KeepPosition, Mean, StdDev).Skew(TZYMMomentsOf::Sample, StdDev));
}

double GetPopulationKurtosis(vcl::TDataSource* DataSource, const std::string& FieldName, double Mean,
                             double StdDev, bool KeepPosition) {
  return ToDoubleResult(WalkAbout<4>(DataSource, FieldName, KeepPosition, Mean, StdDev).Kurtosis(TZYMMomentsOf::Population, StdDev));
}

double GetPopulationSkew(vcl::TDataSource* DataSource, const std::string& FieldName, double Mean, double StdDev,
                         bool KeepPosition) {
  return ToDoubleResult(WalkAbout<3>(DataSource, FieldName, KeepPosition, Mean, StdDev).Skew(TZYMMomentsOf::Population, StdDev));
}

}  // namespace zymqix
