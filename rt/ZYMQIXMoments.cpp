#include "rt/ZYMQIXMoments.h"

#include "rt/ZYMQIXConsts.h"
#include "rt/ZYMQIXNumConv.h"
#include "vcl/core/SysUtils.h"

namespace zymqix {

namespace {

void RequireCount(int64_t N, int64_t Minimum, const char* Message) {
  if (N < Minimum) throw vcl::EMathError(Message);
}

Extended NonNegative(Extended V) { return V < 0 ? 0 : V; }

}  // namespace

void RequireSpread(Extended StdDev) {
  if (FloatIsZero(StdDev)) throw vcl::EMathError(rsStdDev);
}

namespace detail {

Extended Variance(TZYMMomentsOf Of, int64_t N, Extended S2) {
  if (Of == TZYMMomentsOf::Population) {
    RequireCount(N, 1, rsAtLeastOne);
    return NonNegative(S2 / static_cast<Extended>(N));
  }
  RequireCount(N, 2, rsAtLeastTwo);
  return NonNegative(S2 / static_cast<Extended>(N - 1));
}

Extended Kurtosis(TZYMMomentsOf Of, int64_t Count, Extended S4, Extended StdDev) {
  RequireSpread(StdDev);
  RequireCount(Count, 4, rsAtLeastFour);
  Extended N = static_cast<Extended>(Count);
  Extended V = StdDev * StdDev;
  if (Of == TZYMMomentsOf::Population) return S4 / (N * V * V) - 3;
  return N * (N + 1) * S4 / ((N - 1) * (N - 2) * (N - 3) * V * V) - 3 * (N - 1) * (N - 1) / ((N - 2) * (N - 3));
}

Extended Skew(TZYMMomentsOf Of, int64_t Count, Extended S3, Extended StdDev) {
  RequireSpread(StdDev);
  RequireCount(Count, 3, rsAtLeastThree);
  Extended N = static_cast<Extended>(Count);
  if (Of == TZYMMomentsOf::Population) return S3 / (N * StdDev * StdDev * StdDev);
  return N * S3 / ((N - 1) * (N - 2) * StdDev * StdDev * StdDev);
}

}  // namespace detail

}  // namespace zymqix
