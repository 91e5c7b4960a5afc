#include "rt/ZYMQIXMoments.h"

#include <cmath>
#include <limits>

#include "rt/ZYMQIXConsts.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

namespace {

void RequireCount(int64_t N, int64_t Minimum, const char* Message) {
  if (N < Minimum) throw vcl::EMathError(Message);
}

Extended NonNegative(Extended V) { return V < 0 ? 0 : V; }

}  // namespace

bool HasSpread(Extended StdDev, Extended Mean) {
  // Four units in the last place of an extended mean: a deviation computed
  // about a mean that is itself rounded stays below it, while doubles that
  // differ do so by at least a unit in a double's last place (2048 of these),
  // so their deviation stays above it unless millions of equal values bury a
  // single different one.
  constexpr Extended Noise = 4 * std::numeric_limits<Extended>::epsilon();
  return StdDev != 0 && !(std::fabs(StdDev) <= Noise * std::fabs(Mean));
}

void RequireSpread(Extended StdDev, Extended Mean) {
  if (!HasSpread(StdDev, Mean)) throw vcl::EMathError(rsStdDev);
}

namespace detail {

Extended Variance(TZYMMomentsOf Of, int64_t N, Extended S2, bool SquaresLost) {
  bool Population = Of == TZYMMomentsOf::Population;
  if (Population)
    RequireCount(N, 1, rsAtLeastOne);
  else
    RequireCount(N, 2, rsAtLeastTwo);
  Extended V = NonNegative(S2 / static_cast<Extended>(Population ? N : N - 1));
  if (V == 0 && SquaresLost) throw vcl::EMathError(rsVarianceUnderflow);
  return V;
}

Extended Kurtosis(TZYMMomentsOf Of, int64_t Count, Extended S4, Extended StdDev, Extended Mean) {
  RequireSpread(StdDev, Mean);
  RequireCount(Count, 4, rsAtLeastFour);
  Extended N = static_cast<Extended>(Count);
  Extended V = StdDev * StdDev;
  if (Of == TZYMMomentsOf::Population) return S4 / (N * V * V) - 3;
  return N * (N + 1) * S4 / ((N - 1) * (N - 2) * (N - 3) * V * V) - 3 * (N - 1) * (N - 1) / ((N - 2) * (N - 3));
}

Extended Skew(TZYMMomentsOf Of, int64_t Count, Extended S3, Extended StdDev, Extended Mean) {
  RequireSpread(StdDev, Mean);
  RequireCount(Count, 3, rsAtLeastThree);
  Extended N = static_cast<Extended>(Count);
  if (Of == TZYMMomentsOf::Population) return S3 / (N * StdDev * StdDev * StdDev);
  return N * S3 / ((N - 1) * (N - 2) * StdDev * StdDev * StdDev);
}

}  // namespace detail

}  // namespace zymqix
