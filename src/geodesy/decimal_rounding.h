#pragma once
// The decimal rounding of the numeric-coefficient engines, fast enough for a step-by-step formula
// that rounds every one of its fifty values of a point.
#include <cstdint>

namespace velmora {

// Exactly RoundHalfAwayFromZero(value, decimals) at double precision (numtext.h): the value's
// 15-digit text rounded half away from zero. Most values are decided by one product with the power
// of ten; those near a half-way point, and very large ones, go the general way.
double RoundDecimals(double value, int decimals);

// The 15-digit text of a magnitude from 1 below 10^15 as digits * 10^-places: the exact value
// rounded to the nearest integer in units of its 15th significant digit (digits may reach 10^15
// when it rounds up to the next power of ten). Decided exactly; false for an exact tie of the 15th
// digit, whose rounding is left to the general text, and for magnitudes outside the range.
bool FifteenDigits(double magnitude, uint64_t& digits, int& places);

}  // namespace velmora
