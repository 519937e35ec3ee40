#include "geodesy/decimal_rounding.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "geodesy/integer_power.h"
#include "platform/numtext.h"

namespace velmora {

using decimal_rounding::kExact10;
using decimal_rounding::kMaxDecimals;

namespace {

// FifteenDigits, inline in the roundings aside (three or four a projection's point).
[[gnu::always_inline]] inline bool FifteenDigitsOf(double magnitude, uint64_t& digits, int& places) {
  if (!(magnitude >= 1 && magnitude < 1e15)) return false;
  // The count of whole digits from the binary exponent: 2^e <= magnitude < 2^(e+1) has
  // floor(e * log10(2)) + 1 or one more (1233 / 4096 is log10(2) to within 10^-5, exact enough for e
  // below 50), then one comparison.
  const int e = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) - 1023);
  int whole = ((e * 1233) >> 12) + 1;
  if (magnitude >= kExact10[whole]) ++whole;  // at most 15
  places = kMaxDecimals - whole;
  // z in [1e14, 1e15) has few fraction bits; the exact product less z is the error of the product,
  // one fused instruction where the processor has it (integer_power.h).
  const integer_power::Pair product = integer_power::TwoProduct(magnitude, kExact10[places]);
  const double z = product.hi, error = product.lo;
  // z < 10^15: converted as a signed integer, one instruction.
  const auto q = static_cast<uint64_t>(static_cast<int64_t>(z));
  // The exact product less q is beyondHalf + 1/2 + error (beyondHalf is exact: z - q is, and so is
  // its difference from one half); it lies above one half exactly when beyondHalf > -error.
  const double beyondHalf = (z - static_cast<double>(static_cast<int64_t>(q))) - 0.5;
  if (beyondHalf == -error) return false;
  digits = q + (beyondHalf > -error ? 1 : 0);
  return true;
}

}  // namespace

bool FifteenDigits(double magnitude, uint64_t& digits, int& places) { return FifteenDigitsOf(magnitude, digits, places); }

namespace {

// The rounding of a value of at least 1 from its 15-digit text as an integer (FifteenDigits). A value
// of k integer digits asked for at least 15 - k decimals keeps its text as it is: such values are
// common (a radius of curvature near 6.4e6 rounded to 9 decimals) and the quick road cannot decide
// them, as at 15 digits the text's own rounding is as coarse as the one asked for. Asked for fewer,
// the text's digits are rounded half away from zero as integers (16,000.1234567890 to 9 decimals):
// the quick road leaves those near a half-way point, and values of ten thousand and more at 9
// decimals, to the general rounding, which builds the text.
bool FifteenDigitValue(double value, double magnitude, int decimals, double& result) {
  // Static: a table local to the call was copied to the stack at every call (sixteen stores).
  static constexpr uint64_t kTen[16] = {1,         10,         100,         1000,         10000,         100000,
                                        1000000,   10000000,   100000000,   1000000000,   10000000000,   100000000000,
                                        1000000000000, 10000000000000, 100000000000000, 1000000000000000};
  uint64_t digits = 0;
  int places = 0;
  if (!FifteenDigitsOf(magnitude, digits, places)) return false;
  if (decimals < places) {
    // A unit of the asked decimal in the text's units: a power of ten, so its half is exact.
    const uint64_t unit = kTen[places - decimals];
    digits = digits / unit + (digits % unit >= unit / 2 ? 1 : 0);
    places = decimals;
  }
  // digits <= 10^15 and 10^places are exact: one correctly rounded division reads the text's value.
  // Signed: below 2^63 the conversion is one instruction.
  const double r = static_cast<double>(static_cast<int64_t>(digits)) / kExact10[places];
  result = std::signbit(value) ? -r : r;
  return true;
}

}  // namespace

namespace decimal_rounding {

// Values of at least 1 take FifteenDigitValue; the rest (and an exact tie of the 15th digit), the
// text.
double RoundDecimalsAside(double value, int decimals) {
  double text = 0;
  if (decimals >= 0 && decimals <= kMaxDecimals && FifteenDigitValue(value, std::fabs(value), decimals, text)) {
    return text;
  }
  return RoundHalfAwayFromZero(value, decimals);
}

}  // namespace decimal_rounding

}  // namespace velmora
