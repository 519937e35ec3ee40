#pragma once
// The view of the shared records for largesection: the large-section and GS drawings use the records
// of the drawing base, as the cross-section drawings do, and no others.
#include "drawing/drawing_state.h"

namespace velmora {

using LargeSectionState = DrawingState;
using ConstLargeSectionState = ConstDrawingState;

}  // namespace velmora
