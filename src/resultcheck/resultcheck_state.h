#pragma once
// The view of the shared records for resultcheck: the result check uses the records of the file
// transformations, and no others.
#include "transform/transform_state.h"

namespace velmora {

using ResultCheckState = TransformState;
using ConstResultCheckState = ConstTransformState;

}  // namespace velmora
