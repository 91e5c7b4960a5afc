#include "rt/ZYMQIXVector.h"

#include <algorithm>
#include <cmath>

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXMoments.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

namespace {

/// Neumaier's compensated sum: the running error of each addition is carried
/// apart and added back at the end.
class TCompensatedSum {
public:
  void Add(Extended X) {
    Extended T = FSum + X;
    if (std::fabs(FSum) >= std::fabs(X))
      FComp += (FSum - T) + X;
    else
      FComp += (X - T) + FSum;
    FSum = T;
  }
  Extended Value() const { return FSum + FComp; }

private:
  Extended FSum = 0;
  Extended FComp = 0;
};

[[noreturn]] void Fail(const char* Message) { throw vcl::EMathError(Message); }

void CheckSameLength(const TZYMFloatVector& X, const TZYMFloatVector& Y) {
  if (X.size() != Y.size())
    throw vcl::EMathError(rsVectorLengths + ("(" + std::to_string(X.size()) + " and " + std::to_string(Y.size()) +
                                             " values)."));
}

template <class F>
Extended SumOf(const TZYMFloatVector& V, F Term) {
  TCompensatedSum S;
  for (Extended X : V) S.Add(Term(X));
  return S.Value();
}

/// The p-quantile of a sorted, non-empty vector (linear interpolation, position (n-1)p).
Extended Quantile(const TZYMFloatVector& S, Extended P) {
  Extended H = static_cast<Extended>(S.size() - 1) * P;
  size_t Lo = static_cast<size_t>(std::floor(H));
  if (Lo + 1 >= S.size()) return S.back();
  return S[Lo] + (H - static_cast<Extended>(Lo)) * (S[Lo + 1] - S[Lo]);
}

}  // namespace

TZYMFloatVector Vector2FloatVector(const TZYMFloatVector& V) { return V; }

TZYMFloatVector Vector2FloatVector(const std::vector<double>& V) { return TZYMFloatVector(V.begin(), V.end()); }

void QSortVector(TZYMFloatVector& V) {
  // One pass tells whether a NaN is present and whether every value is exactly
  // a double. Without a NaN, `<` is already a strict order and gives the same
  // answer as the NaN-aware comparison for every pair, so the sort makes the
  // same moves and even equal-comparing values (-0.0 and 0.0) end where they
  // did; sorting the values as doubles, when they are doubles, compares and
  // moves half the bytes with the same answers.
  bool HasNaN = false;
  bool AllDoubles = true;
  for (Extended X : V) {
    if (std::isnan(X)) {
      HasNaN = true;
      break;
    }
    AllDoubles = AllDoubles && static_cast<Extended>(static_cast<double>(X)) == X;
  }
  if (HasNaN) {
    // A NaN compares false with everything, which would break the ordering the
    // sort relies on; treating every NaN as above every number keeps it strict.
    // Setting the NaNs aside first would let zeros of either sign, and the NaNs
    // among themselves, come out in another order than they always have.
    std::sort(V.begin(), V.end(), [](Extended A, Extended B) {
      if (std::isnan(A)) return false;
      if (std::isnan(B)) return true;
      return A < B;
    });
  } else if (AllDoubles) {
    std::vector<double> D(V.begin(), V.end());
    std::sort(D.begin(), D.end());
    std::copy(D.begin(), D.end(), V.begin());
  } else {
    std::sort(V.begin(), V.end());
  }
}

Extended SumVector(const TZYMFloatVector& V) {
  return SumOf(V, [](Extended X) { return X; });
}

Extended SumSqVector(const TZYMFloatVector& V) {
  return SumOf(V, [](Extended X) { return X * X; });
}

Extended SumSqDiffVector(const TZYMFloatVector& V, Extended M) {
  return SumOf(V, [M](Extended X) { return (X - M) * (X - M); });
}

Extended SumProdDiffVectors(const TZYMFloatVector& X, const TZYMFloatVector& Y, Extended MX, Extended MY) {
  CheckSameLength(X, Y);
  TCompensatedSum S;
  for (size_t I = 0; I < X.size(); ++I) S.Add((X[I] - MX) * (Y[I] - MY));
  return S.Value();
}

Extended DotProdVectors(const TZYMFloatVector& X, const TZYMFloatVector& Y) {
  CheckSameLength(X, Y);
  TCompensatedSum S;
  for (size_t I = 0; I < X.size(); ++I) S.Add(X[I] * Y[I]);
  return S.Value();
}

Extended GetSSE(const TZYMFloatVector& X, const TZYMFloatVector& Y, Extended A, Extended B) {
  CheckSameLength(X, Y);
  TCompensatedSum S;
  for (size_t I = 0; I < X.size(); ++I) {
    Extended E = Y[I] - (A + B * X[I]);
    S.Add(E * E);
  }
  return S.Value();
}

Extended GetMedian(const TZYMFloatVector& Sorted) {
  if (Sorted.empty()) Fail(rsAtLeastOne);
  size_t N = Sorted.size();
  if (N % 2 == 1) return Sorted[N / 2];
  return (Sorted[N / 2 - 1] + Sorted[N / 2]) / 2;
}

bool GetMode(const TZYMFloatVector& Sorted, Extended& Mode) {
  size_t BestCount = 1;
  bool Tied = false;
  Extended Best = 0;
  for (size_t I = 0; I < Sorted.size();) {
    size_t J = I + 1;
    while (J < Sorted.size() && Sorted[J] == Sorted[I]) ++J;
    size_t Count = J - I;
    if (Count > BestCount) {
      BestCount = Count;
      Best = Sorted[I];
      Tied = false;
    } else if (Count == BestCount && BestCount > 1) {
      Tied = true;
    }
    I = J;
  }
  if (BestCount < 2 || Tied) return false;
  Mode = Best;
  return true;
}

void GetQuartiles(const TZYMFloatVector& Sorted, Extended& Q1, Extended& Q3) {
  if (Sorted.empty()) Fail(rsAtLeastOne);
  Q1 = Quantile(Sorted, 0.25L);
  Q3 = Quantile(Sorted, 0.75L);
}

void SampleVarianceAndMean(const TZYMFloatVector& V, Extended& Variance, Extended& Mean) {
  TZYMMoments<1, 2> M;
  M.AddAll(V);
  Variance = M.Variance(TZYMMomentsOf::Sample);
  Mean = M.Mean();
}

Extended SampleVariance(const TZYMFloatVector& V) {
  return TZYMMoments<1, 2>().AddAll(V).Variance(TZYMMomentsOf::Sample);
}

Extended GetSampleKurtosis(const TZYMFloatVector& V, Extended Mean, Extended StdDev) {
  return TZYMMoments<4>(Mean).AddAll(V).Kurtosis(TZYMMomentsOf::Sample, StdDev);
}

Extended GetPopulationKurtosis(const TZYMFloatVector& V, Extended Mean, Extended StdDev) {
  return TZYMMoments<4>(Mean).AddAll(V).Kurtosis(TZYMMomentsOf::Population, StdDev);
}

Extended GetSampleSkew(const TZYMFloatVector& V, Extended Mean, Extended StdDev) {
  return TZYMMoments<3>(Mean).AddAll(V).Skew(TZYMMomentsOf::Sample, StdDev);
}

Extended GetPopulationSkew(const TZYMFloatVector& V, Extended Mean, Extended StdDev) {
  return TZYMMoments<3>(Mean).AddAll(V).Skew(TZYMMomentsOf::Population, StdDev);
}

}  // namespace zymqix
