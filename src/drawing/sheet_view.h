#pragma once
// The view a drawing opens with: every sheet of its grid of sheets in view.
#include "drawing/drawing_records.h"

namespace velmora {

// A viewer fits the view's height to its window and shows as much across as the window's shape
// allows; the view is made for a window this many times as wide as high (a little narrower than the
// usual screen, less the viewer's own bars), so that no sheet is left out on a common screen.
constexpr double kViewAspect = 1.5;

// Sheets laid out `columns` to a row: sheet n (from 0) has its origin at (c · pitchX, −r · pitchY),
// c = n mod columns, r = n div columns; every sheet reaches from its origin `left` to `right`
// across and `bottom` to `top` up (its outermost frame).
struct SheetGrid {
  double pitchX = 0, pitchY = 0;
  double left = 0, right = 0, bottom = 0, top = 0;
};

// ViewCenterX, ViewCenterY and ViewHeight for `sheets` sheets (at least one is shown) with 5 %
// room around them, in single precision as the drawings write their view.
void ViewAllSheets(DrawingRunState& run, long long sheets, int columns, const SheetGrid& grid);

}  // namespace velmora
