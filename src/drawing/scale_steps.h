#pragma once
// How many ticks and labels a scale or grid loop may draw, whatever a faulty elevation, distance or
// scale asks for. A real section spans far fewer steps than the bound; the bound only keeps a
// damaged file from drawing without end.
//
// Fuzz builds draw at most a few hundred: the loops and the clamp are the same code, but a fuzzer
// that wrote 100,000 ticks for every hostile elevation would run a handful of inputs a second.
#include <algorithm>

#include "platform/numtext.h"

namespace velmora {

#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
inline constexpr int kMaxScaleSteps = 300;
#else
inline constexpr int kMaxScaleSteps = 100000;
#endif

// A count of steps (truncated toward zero), clamped to -1..kMaxScaleSteps; NaN is 0.
inline int ScaleStepCount(double n) { return std::clamp(TruncateToInt32(n), -1, kMaxScaleSteps); }
// The same for a count floored first.
inline int ScaleStepCountFloor(double n) { return std::clamp(FloorToInt32(n), -1, kMaxScaleSteps); }

}  // namespace velmora
