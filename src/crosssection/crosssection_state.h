#pragma once
// The view of the shared records for crosssection: the cross-section drawings use the records of the
// drawing base, and no others.
#include "drawing/drawing_state.h"

namespace velmora {

using CrossSectionState = DrawingState;
using ConstCrossSectionState = ConstDrawingState;

}  // namespace velmora
