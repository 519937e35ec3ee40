#pragma once
// The decimal rounding of the numeric-coefficient engines, fast enough for a step-by-step formula
// that rounds every one of its fifty values of a point.
namespace velmora {

// Exactly RoundHalfAwayFromZero(value, decimals) at double precision (numtext.h): the value's
// 15-digit text rounded half away from zero. Most values are decided by one product with the power
// of ten; those near a half-way point, and very large ones, go the general way.
double RoundDecimals(double value, int decimals);

}  // namespace velmora
