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

bool FifteenDigits(double magnitude, uint64_t& digits, int& places) {
  if (!(magnitude >= 1 && magnitude < 1e15)) return false;
  int whole = 1;
  while (magnitude >= kExact10[whole]) ++whole;  // at most 15
  places = kMaxDecimals - whole;
  const double z = magnitude * kExact10[places];                   // [1e14, 1e15): few fraction bits
  const double error = std::fma(magnitude, kExact10[places], -z);  // the exact product less z
  const auto q = static_cast<uint64_t>(z);
  // The exact product less q is beyondHalf + 1/2 + error (beyondHalf is exact: z - q is, and so is
  // its difference from one half); it lies above one half exactly when beyondHalf > -error.
  const double beyondHalf = (z - static_cast<double>(q)) - 0.5;
  if (beyondHalf == -error) return false;
  digits = q + (beyondHalf > -error ? 1 : 0);
  return true;
}

namespace {

// A value of k integer digits asked for at least 15 - k decimals: its 15-digit text has no more
// decimals than that, so the rounding leaves the text as it is, and the result is the text's value.
// Such values are common (a radius of curvature near 6.4e6 rounded to 9 decimals) and the quick
// road cannot decide them: at 15 digits the text's own rounding is as coarse as the one asked for.
bool FifteenDigitValue(double value, double magnitude, int decimals, double& result) {
  uint64_t digits = 0;
  int places = 0;
  if (!FifteenDigits(magnitude, digits, places) || decimals < places) return false;
  // digits <= 10^15 and 10^places are exact: one correctly rounded division reads the text's value.
  const double r = static_cast<double>(digits) / kExact10[places];
  result = std::signbit(value) ? -r : r;
  return true;
}

}  // namespace

double RoundDecimals(double value, int decimals) {
  if (decimals < 0 || decimals > kMaxDecimals) return RoundHalfAwayFromZero(value, decimals);
  // y = |value| * 10^d, within 2^-53 * y of the exact product X. Below 2^52 its integer part q and
  // fraction f are exact. The 15-digit text lies within X * 10^-14 / 2 of X (in units of the d-th
  // decimal), so when y is farther than y * 10^-14 from the half-way point q + 1/2 (twice both
  // errors together, room for the rounding of this test itself), the text, X and y all round to the
  // same integer: q, or q + 1 when f is above one half. Nearer to the half-way point, and for NaN,
  // infinities and values too large, the text decides.
  // Values with fifteen digits or more before the asked decimals' end take FifteenDigitValue.
  const double magnitude = std::fabs(value);
  const double y = magnitude * kExact10[decimals];
  double text = 0;
  if (!(y < kTwo52)) {
    return FifteenDigitValue(value, magnitude, decimals, text) ? text : RoundHalfAwayFromZero(value, decimals);
  }
  const auto q = static_cast<uint64_t>(y);
  const double f = y - static_cast<double>(q);
  if (!(std::fabs(f - 0.5) > y * 1e-14)) {
    return FifteenDigitValue(value, magnitude, decimals, text) ? text : RoundHalfAwayFromZero(value, decimals);
  }
  const uint64_t rounded = q + (f > 0.5 ? 1 : 0);
  if (rounded == 0) return 0.0;
  // rounded < 2^53 and 10^d are exact: one correctly rounded division reads the text's value.
  const double r = static_cast<double>(rounded) / kExact10[decimals];
  return std::signbit(value) ? -r : r;
}

}  // namespace velmora
