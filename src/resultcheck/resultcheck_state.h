#pragma once
// The view of the shared records for resultcheck: the result check uses the records of the drawing
// base, as the file transformations do, and no others.
#include "drawing/drawing_state.h"

namespace velmora {

using ResultCheckState = DrawingState;
using ConstResultCheckState = ConstDrawingState;

}  // namespace velmora
