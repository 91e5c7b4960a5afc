// The one accumulator behind the mean, the variance, the skew and the kurtosis,
// whether the values come from a vector in memory or from a walk over a
// dataset's records (which are read once, in order, so the accumulator takes
// one pass).
//
// It sums powers of the deviations from an origin: the caller's mean for the
// shape measures (they are defined about a given mean), else the first value
// added. Either origin lies inside the data, so the deviations stay small
// beside data that lie far from zero (copies of one value deviate by exactly
// 0), and neither the mean nor the variance loses the digits that sums about
// zero would lose. The variance and the central sums move the sums from the
// origin onto the values' own mean at the end, so their origin need not be
// the mean; a second pass about a mean found in a first (MeanOf) makes that
// move a correction of rounding size for the higher powers too. The sums are plain
// extended-precision additions: 11 bits beyond a double's leave room for
// millions of terms, and a walk that spends its time reading records pays for
// nothing more.
#pragma once

#include <cmath>
#include <cstdint>

#include "vcl/core/System.h"

namespace zymqix {

using vcl::Extended;

/// Whether StdDev is a spread of data whose mean is Mean: not 0 and not below
/// a few units in the last place of the mean's magnitude, the noise a
/// deviation computed from equal values can carry. Relative to the data, so
/// that values of any scale, 1e-300 as well as 1e300, keep a real spread.
bool HasSpread(Extended StdDev, Extended Mean);
/// Raises EMathError (rsStdDev) for a StdDev that is no spread (HasSpread):
/// the shape measures divide by its powers. A dataset walk calls it before
/// reading, so that it fails before its cursor moves.
void RequireSpread(Extended StdDev, Extended Mean);

/// Whether the values are a sample of a population (divisor n - 1 and the
/// sample forms of the shape measures) or the whole population (divisor n).
enum class TZYMMomentsOf { Sample, Population };

namespace detail {
// The formulas, once for every TZYMMoments. N is the count, S2 the sum of squared
// deviations from the mean, S3 and S4 the sums of cubed and fourth-power
// deviations from it, Mean the mean they were taken about. Each raises
// EMathError when N is below its minimum; Variance raises rsVarianceUnderflow
// when S2 is 0 though the values differ (SquaresLost).
Extended Variance(TZYMMomentsOf Of, int64_t N, Extended S2, bool SquaresLost);
Extended Kurtosis(TZYMMomentsOf Of, int64_t N, Extended S4, Extended StdDev, Extended Mean);
Extended Skew(TZYMMomentsOf Of, int64_t N, Extended S3, Extended StdDev, Extended Mean);
}  // namespace detail

/// Sums of (x - origin)^P for each P of Powers (1 to 4), gathered one value at a
/// time; only the powers named are computed.
template <int... Powers>
class TZYMMoments {
  static_assert(sizeof...(Powers) > 0 && ((Powers >= 1 && Powers <= 4) && ...), "powers 1 to 4");
  static constexpr bool Has(int P) { return ((P == Powers) || ...); }

public:
  /// Deviations are taken from the first value added.
  TZYMMoments() = default;
  /// Deviations are taken from Origin.
  explicit TZYMMoments(Extended Origin) : FOrigin(Origin), FHaveOrigin(true) {}

  /// Answers X's deviation from the origin, for a caller that sums products
  /// of deviations (TZYMCoMoments).
  Extended Add(Extended X) {
    if (!FHaveOrigin) {
      FOrigin = X;
      FHaveOrigin = true;
    }
    ++FCount;
    Extended D = X - FOrigin;
    Extended D2 = D * D;
    // A square can underflow to 0 only for deviations below about 1e-2466;
    // noting it keeps the variance of such values from reading as 0.
    if constexpr (Has(2))
      if (D2 == 0 && D != 0) FSquaresLost = true;
    ((FSums[Powers] += Term<Powers>(D, D2)), ...);
    return D;
  }

  template <class Range>
  TZYMMoments& AddAll(const Range& Values) {
    for (Extended X : Values) Add(X);
    return *this;
  }

  int64_t Count() const { return FCount; }
  /// The caller's origin, or the first value added (0 before any).
  Extended Origin() const { return FOrigin; }
  /// Sum of (x - origin)^P.
  template <int P>
  Extended Sum() const
    requires(Has(P))
  {
    return FSums[P];
  }
  /// The origin plus the mean deviation; NaN before any value.
  Extended Mean() const
    requires(Has(1))
  {
    return FOrigin + FSums[1] / static_cast<Extended>(FCount);
  }

  /// Sum of (x - mean)^P about the values' own mean (0 before any value): the
  /// sums about the origin moved by the offset c = S1/n of the mean from it,
  ///   P = 2: S2 - c S1,   P = 3: S3 - 3c S2 + 2c^2 S1,
  ///   P = 4: S4 - 4c S3 + 6c^2 S2 - 3c^3 S1.
  /// With the origin at a mean found first the offset is a rounding error, so
  /// the terms after the first are corrections far below it.
  template <int P>
  Extended CentralSum() const
    requires(P >= 2 && P <= 4 && Has(1) && Has(2) && (P < 3 || Has(3)) && (P < 4 || Has(4)))
  {
    if (FCount == 0) return 0;
    const Extended* S = FSums;
    Extended C = S[1] / static_cast<Extended>(FCount);
    // An even power cannot sum below 0, where rounding could take nearly
    // equal values; a NaN from values that are not finite stays one.
    auto NotBelowZero = [](Extended V) { return V < 0 ? 0 : V; };
    if constexpr (P == 2) return NotBelowZero(S[2] - C * S[1]);
    if constexpr (P == 3) return S[3] - 3 * C * S[2] + 2 * C * C * S[1];
    if constexpr (P == 4) return NotBelowZero(S[4] - 4 * C * S[3] + 6 * C * C * S[2] - 3 * C * C * C * S[1]);
  }

  /// Divisor n - 1 for a sample, which needs two values (else EMathError
  /// rsAtLeastTwo); n for a population, which needs one (rsAtLeastOne).
  /// Rounding can take the variance of nearly constant data below 0: it is 0 then.
  /// Values that differ by less than about 1e-2466, whose squared deviations
  /// fall below the extended range, raise rsVarianceUnderflow rather than give 0.
  Extended Variance(TZYMMomentsOf Of) const
    requires(Has(1) && Has(2))
  {
    return detail::Variance(Of, FCount, CentralSum<2>(), FSquaresLost);
  }

  // The shape measures take the origin as the mean and StdDev as given; they
  // raise EMathError for a StdDev that is no spread about the origin (rsStdDev,
  // HasSpread) and then for fewer than four values (kurtosis, rsAtLeastFour)
  // or three (skew, rsAtLeastThree).

  /// Excess kurtosis. Sample: n(n+1) S4 / ((n-1)(n-2)(n-3) s^4) - 3 (n-1)^2 / ((n-2)(n-3));
  /// population: S4 / (n s^4) - 3.
  Extended Kurtosis(TZYMMomentsOf Of, Extended StdDev) const
    requires(Has(4))
  {
    return detail::Kurtosis(Of, FCount, FSums[4], StdDev, FOrigin);
  }
  /// Sample: n S3 / ((n-1)(n-2) s^3); population: S3 / (n s^3).
  Extended Skew(TZYMMomentsOf Of, Extended StdDev) const
    requires(Has(3))
  {
    return detail::Skew(Of, FCount, FSums[3], StdDev, FOrigin);
  }

  // The shape measures about the values' own mean (CentralSum), with the
  // standard deviation of the same form (Variance), for a caller that has the
  // values rather than a mean and a deviation of its own. They raise as above.

  Extended CentralKurtosis(TZYMMomentsOf Of) const
    requires(Has(1) && Has(2) && Has(3) && Has(4))
  {
    return detail::Kurtosis(Of, FCount, CentralSum<4>(), StdDevOf(Of), Mean());
  }
  Extended CentralSkew(TZYMMomentsOf Of) const
    requires(Has(1) && Has(2) && Has(3))
  {
    return detail::Skew(Of, FCount, CentralSum<3>(), StdDevOf(Of), Mean());
  }

private:
  template <int P>
  static Extended Term(Extended D, Extended D2) {
    if constexpr (P == 1) return D;
    if constexpr (P == 2) return D2;
    if constexpr (P == 3) return D2 * D;
    if constexpr (P == 4) return D2 * D2;
  }

  /// The deviation a shape measure divides by; 0 where there are too few
  /// values for a variance, which the measure then refuses before counting.
  Extended StdDevOf(TZYMMomentsOf Of) const {
    int64_t Minimum = Of == TZYMMomentsOf::Sample ? 2 : 1;
    return FCount < Minimum ? 0 : std::sqrt(Variance(Of));
  }

  Extended FOrigin = 0;
  bool FHaveOrigin = false;
  bool FSquaresLost = false;  ///< a non-zero deviation whose square underflowed
  int64_t FCount = 0;
  Extended FSums[5] = {};  ///< by power; [0] unused
};

/// The mean of values held in memory, taken about the first of them (so equal
/// values give that value exactly): the origin of a second pass that sums
/// about the mean.
template <class Range>
Extended MeanOf(const Range& Values) {
  return TZYMMoments<1>().AddAll(Values).Mean();
}

/// Pairs (x, y): the moments of each and the sum of the products of their
/// deviations, for a line through them and their correlation.
class TZYMCoMoments {
public:
  /// Deviations are taken from (OriginX, OriginY); means found in a first pass
  /// (MeanOf) keep them small.
  TZYMCoMoments(Extended OriginX, Extended OriginY) : FX(OriginX), FY(OriginY) {}

  void Add(Extended X, Extended Y) { FSxy += FX.Add(X) * FY.Add(Y); }

  const TZYMMoments<1, 2>& X() const { return FX; }
  const TZYMMoments<1, 2>& Y() const { return FY; }
  /// Sum of (x - mean x)(y - mean y) about the pairs' own means: Sxy - cx Sy,
  /// cx the offset of the mean of x from its origin (as CentralSum<2>).
  Extended CentralProduct() const {
    if (FX.Count() == 0) return 0;
    return FSxy - FX.Sum<1>() / static_cast<Extended>(FX.Count()) * FY.Sum<1>();
  }

private:
  TZYMMoments<1, 2> FX, FY;
  Extended FSxy = 0;
};

}  // namespace zymqix

