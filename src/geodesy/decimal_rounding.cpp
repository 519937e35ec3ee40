#include "geodesy/decimal_rounding.h"

#include <bit>
#include <cstdint>

#include "platform/numtext.h"

namespace velmora {

namespace {

using U128 = unsigned __int128;

constexpr int kMaxDecimals = 15;
constexpr uint64_t kPow5[kMaxDecimals + 1] = {1ull,          5ull,           25ull,          125ull,
                                              625ull,        3125ull,        15625ull,       78125ull,
                                              390625ull,     1953125ull,     9765625ull,     48828125ull,
                                              244140625ull,  1220703125ull,  6103515625ull,  30517578125ull};
constexpr double kExact10[kMaxDecimals + 1] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
// A unit of the 15th significant digit is at most 10^-14 of the value.
constexpr uint64_t kGrid = 100000000000000ull;  // 10^14
// x * 10^decimals = num / 2^sh with num < 2^88; from sh = 80 on the products below could overflow.
constexpr int kMaxShift = 79;

}  // namespace

double RoundDecimals(double value, int decimals) {
  if (decimals < 0 || decimals > kMaxDecimals) return RoundHalfAwayFromZero(value, decimals);
  const auto bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7ff);
  if (biased == 0 || biased == 0x7ff) return RoundHalfAwayFromZero(value, decimals);  // zero, subnormal, inf, NaN
  const bool negative = (bits >> 63) != 0;
  const uint64_t m = (bits & ((uint64_t{1} << 52) - 1)) | (uint64_t{1} << 52);
  const int sh = -(biased - 1075 + decimals);
  if (sh <= 0 || sh > kMaxShift) return RoundHalfAwayFromZero(value, decimals);
  const U128 num = static_cast<U128>(m) * kPow5[decimals];
  const U128 whole = num >> sh;
  // With x * 10^decimals below 10^14 the 15-digit text has a digit below the rounding place, and it
  // lies within half a unit of that digit, at most (q0 + 1) * 10^-14 / 2, of x. When x is farther
  // than that from the half-way point, the text and x round alike.
  if (whole >= kGrid) return RoundHalfAwayFromZero(value, decimals);
  const uint64_t q0 = static_cast<uint64_t>(whole);
  const U128 unit = U128{1} << sh;
  const U128 twice = (num & (unit - 1)) << 1;
  const U128 off = twice >= unit ? twice - unit : unit - twice;  // |x * 10^d - q0 - 1/2| * 2^(sh + 1)
  if (off * kGrid <= static_cast<U128>(q0 + 1) << sh) return RoundHalfAwayFromZero(value, decimals);
  const uint64_t rounded = q0 + (twice > unit ? 1 : 0);
  if (rounded == 0) return 0.0;
  // rounded < 2^53 and 10^d are exact: one correctly rounded division reads the text's value.
  const double r = static_cast<double>(rounded) / kExact10[decimals];
  return negative ? -r : r;
}

}  // namespace velmora
