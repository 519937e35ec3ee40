#pragma once
// The view of the shared records for transform: the file transformations use the records of the
// drawing base, and no others.
#include "drawing/drawing_state.h"

namespace velmora {

using TransformState = DrawingState;
using ConstTransformState = ConstDrawingState;

}  // namespace velmora
