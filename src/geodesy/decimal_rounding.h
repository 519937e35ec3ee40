#pragma once
// The decimal rounding of the numeric-coefficient engines, fast enough for a step-by-step formula
// that rounds every one of its fifty values of a point.
#include <cmath>
#include <cstdint>

namespace velmora {

namespace decimal_rounding {
constexpr int kMaxDecimals = 15;
constexpr double kExact10[kMaxDecimals + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr double kTwo52 = 4503599627370496.0;
// The values the quick road of RoundDecimals cannot decide.
double RoundDecimalsAside(double value, int decimals);
}  // namespace decimal_rounding

// Exactly RoundHalfAwayFromZero(value, decimals) at double precision (numtext.h): the value's
// 15-digit text rounded half away from zero. Most values are decided by one product with the power
// of ten; those near a half-way point, and very large ones, go the general way.
//
// y = |value| * 10^d, within 2^-53 * y of the exact product X. The 15-digit text lies within
// X * 10^-14 / 2 of X (in units of the d-th decimal), so when y is farther than y * 10^-14 from the
// half-way point between two integers (twice both errors together, room for the rounding of this
// test itself), the text, X and y all round to the same integer: the one nearest y. Nearer to the
// half-way point, and for NaN, infinities and values of 2^52 units or more (2^51 for
// RoundDecimals), the text decides.
//
// The engines round fifty-odd values a point, each on the one before: this is their chain, so it
// stays inline and in floating point. Below 2^52, y + 2^52 is rounded to an integer (units of 1 at
// that magnitude), which gives the integer nearest y without a round trip through an integer
// register; y less that integer is exact (the two are within a factor of two).
//
// QuickUnits is that decision: true when the magnitude's rounding to `decimals` (0 to 15) is decided
// by the product, `units` then the rounded magnitude in units of the last decimal (an integer below
// 2^52).
[[gnu::always_inline]] inline bool QuickUnits(double magnitude, int decimals, double& units) {
  using namespace decimal_rounding;
  const double y = magnitude * kExact10[decimals];
  if (!(y < kTwo52)) return false;
  units = (y + kTwo52) - kTwo52;
  // |y - units| is the distance to the integer below or above; its distance to one half that to
  // the half-way point.
  return std::fabs(std::fabs(y - units) - 0.5) > y * 1e-14;
}

// RoundDecimals' quick road works on the signed value and tests nothing but the decision, some
// fifteen instructions (fifty-odd roundings a point):
// - Below 2^51 in magnitude, y + 1.5 * 2^52 lies in [2^52, 2^53), where the doubles are the
//   integers, so adding and taking back that constant gives the integer nearest y with its sign (ties
//   to even on both sides, as rounding is symmetric). |y - units| is then the magnitude's, at most
//   one half, so 0.5 - |y - units| is QuickUnits' |(|y - units|) - 0.5|, the distance to the
//   half-way point, bit for bit (a negation rounds alike). A negative count's quotient is the
//   negative of the magnitude's, and a count of 0 gives +0 whatever the sign (C - C is +0), as the magnitude's
//   rounding with the sign put back does.
// - From 2^51 up the test fails by itself: both steps of units are within 2^-53 of their magnitudes,
//   so |y - units| <= (2|y| + C) * 2^-53 <= 5|y| * 2^-53 (C <= 3|y|), and 0.5 - |y - units| is below
//   0.5 and above -|y| * 10^-15, while the margin below exceeds 11. NaN and infinities (y - units is
//   NaN) fail as well.
// - Its margin is half QuickUnits': the text lies within half a unit of its 15th digit of X, at most
//   X * 10^-14 / 2 units, and y within |y| * 2^-53 of X, together below |y| * 5.12 * 10^-15. When
//   0.5 - |y - units| exceeds |y| * 5.2 * 10^-15, the text, X and y round alike. Fewer values go
//   aside: of those near 10^4 at 9 decimals (three a point), a tenth instead of a fifth.
[[gnu::always_inline]] inline double RoundDecimals(double value, int decimals) {
  using namespace decimal_rounding;
  if (decimals < 0 || decimals > kMaxDecimals) [[unlikely]] {
    return RoundDecimalsAside(value, decimals);
  }
  constexpr double kShift = kTwo52 + kTwo52 / 2;
  const double y = value * kExact10[decimals];
  const double units = (y + kShift) - kShift;
  if (0.5 - std::fabs(y - units) > std::fabs(y) * 5.2e-15) [[likely]] {
    // units < 2^51 and 10^d are exact: one correctly rounded division reads the text's value.
    return units / kExact10[decimals];
  }
  return RoundDecimalsAside(value, decimals);
}

// The 15-digit text of a magnitude from 1 below 10^15 as digits * 10^-places: the exact value
// rounded to the nearest integer in units of its 15th significant digit (digits may reach 10^15
// when it rounds up to the next power of ten). Decided exactly; false for an exact tie of the 15th
// digit, whose rounding is left to the general text, and for magnitudes outside the range.
bool FifteenDigits(double magnitude, uint64_t& digits, int& places);

}  // namespace velmora
