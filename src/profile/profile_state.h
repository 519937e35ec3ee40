#pragma once
// The view of the shared records for profile: the profile drawings use the records of the drawing
// base, and no others.
#include "drawing/drawing_state.h"

namespace velmora {

using ProfileState = DrawingState;
using ConstProfileState = ConstDrawingState;

}  // namespace velmora
