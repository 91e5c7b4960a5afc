// The one accumulator behind the variance, the skew and the kurtosis, whether
// the values come from a vector in memory or from a walk over a dataset's
// records (which are read once, in order, so the accumulator takes one pass).
//
// It sums powers of the deviations from an origin: the caller's mean for the
// shape measures (they are defined about a given mean), else the first value
// added. Either origin lies inside the data, so the deviations stay small
// beside data that lie far from zero, and the variance keeps the digits that
// sums of squares about zero would lose when two large, nearly equal sums are
// subtracted; the variance itself does not depend on the origin. The sums are
// plain extended-precision additions: 11 bits beyond a double's leave room for
// millions of terms, and a walk that spends its time reading records pays for
// nothing more.
#pragma once

#include <cstdint>

#include "vcl/core/System.h"

namespace zymqix {

using vcl::Extended;

/// Raises EMathError (rsStdDev) for a StdDev that FloatIsZero accepts: the
/// shape measures divide by its powers. A dataset walk calls it before reading,
/// so that it fails before its cursor moves.
void RequireSpread(Extended StdDev);

/// Whether the values are a sample of a population (divisor n - 1 and the
/// sample forms of the shape measures) or the whole population (divisor n).
enum class TZYMMomentsOf { Sample, Population };

namespace detail {
// The formulas, once for every TZYMMoments. N is the count, S2 the sum of squared
// deviations from the mean, S3 and S4 the sums of cubed and fourth-power
// deviations from it. Each raises EMathError when N is below its minimum.
Extended Variance(TZYMMomentsOf Of, int64_t N, Extended S2);
Extended Kurtosis(TZYMMomentsOf Of, int64_t N, Extended S4, Extended StdDev);
Extended Skew(TZYMMomentsOf Of, int64_t N, Extended S3, Extended StdDev);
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

  void Add(Extended X) {
    if (!FHaveOrigin) {
      FOrigin = X;
      FHaveOrigin = true;
    }
    ++FCount;
    Extended D = X - FOrigin;
    Extended D2 = D * D;
    ((FSums[Powers] += Term<Powers>(D, D2)), ...);
  }

  template <class Range>
  TZYMMoments& AddAll(const Range& Values) {
    for (Extended X : Values) Add(X);
    return *this;
  }

  int64_t Count() const { return FCount; }
  /// The origin plus the mean deviation; NaN before any value.
  Extended Mean() const
    requires(Has(1))
  {
    return FOrigin + FSums[1] / static_cast<Extended>(FCount);
  }

  /// Divisor n - 1 for a sample, which needs two values (else EMathError
  /// rsAtLeastTwo); n for a population, which needs one (rsAtLeastOne).
  /// Rounding can take the variance of nearly constant data below 0: it is 0 then.
  Extended Variance(TZYMMomentsOf Of) const
    requires(Has(1) && Has(2))
  {
    return detail::Variance(Of, FCount, SumSqAboutMean());
  }

  // The shape measures take the origin as the mean and StdDev as given; they
  // raise EMathError for a zero StdDev (rsStdDev) and then for fewer than four
  // values (kurtosis, rsAtLeastFour) or three (skew, rsAtLeastThree).

  /// Excess kurtosis. Sample: n(n+1) S4 / ((n-1)(n-2)(n-3) s^4) - 3 (n-1)^2 / ((n-2)(n-3));
  /// population: S4 / (n s^4) - 3.
  Extended Kurtosis(TZYMMomentsOf Of, Extended StdDev) const
    requires(Has(4))
  {
    return detail::Kurtosis(Of, FCount, FSums[4], StdDev);
  }
  /// Sample: n S3 / ((n-1)(n-2) s^3); population: S3 / (n s^3).
  Extended Skew(TZYMMomentsOf Of, Extended StdDev) const
    requires(Has(3))
  {
    return detail::Skew(Of, FCount, FSums[3], StdDev);
  }

private:
  template <int P>
  static Extended Term(Extended D, Extended D2) {
    if constexpr (P == 1) return D;
    if constexpr (P == 2) return D2;
    if constexpr (P == 3) return D2 * D;
    if constexpr (P == 4) return D2 * D2;
  }

  /// S2 - S1^2/n: the squares about the origin moved to the mean.
  Extended SumSqAboutMean() const {
    if (FCount == 0) return 0;
    return FSums[2] - FSums[1] * FSums[1] / static_cast<Extended>(FCount);
  }

  Extended FOrigin = 0;
  bool FHaveOrigin = false;
  int64_t FCount = 0;
  Extended FSums[5] = {};  ///< by power; [0] unused
};

}  // namespace zymqix
