#include "geodesy/decimal_rounding.h"

#include <cmath>
#include <cstdint>

#include "platform/numtext.h"

namespace velmora {

namespace {

constexpr int kMaxDecimals = 15;
constexpr double kExact10[kMaxDecimals + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr double kTwo52 = 4503599627370496.0;

}  // namespace

double RoundDecimals(double value, int decimals) {
  if (decimals < 0 || decimals > kMaxDecimals) return RoundHalfAwayFromZero(value, decimals);
  // y = |value| * 10^d, within 2^-53 * y of the exact product X. Below 2^52 its integer part q and
  // fraction f are exact. The 15-digit text lies within X * 10^-14 / 2 of X (in units of the d-th
  // decimal), so when y is farther than y * 10^-14 from the half-way point q + 1/2 (twice both
  // errors together, room for the rounding of this test itself), the text, X and y all round to the
  // same integer: q, or q + 1 when f is above one half. Nearer to the half-way point, and for NaN,
  // infinities and values too large, the text decides.
  const double y = std::fabs(value) * kExact10[decimals];
  if (!(y < kTwo52)) return RoundHalfAwayFromZero(value, decimals);
  const auto q = static_cast<uint64_t>(y);
  const double f = y - static_cast<double>(q);
  if (!(std::fabs(f - 0.5) > y * 1e-14)) return RoundHalfAwayFromZero(value, decimals);
  const uint64_t rounded = q + (f > 0.5 ? 1 : 0);
  if (rounded == 0) return 0.0;
  // rounded < 2^53 and 10^d are exact: one correctly rounded division reads the text's value.
  const double r = static_cast<double>(rounded) / kExact10[decimals];
  return std::signbit(value) ? -r : r;
}

}  // namespace velmora
