/*
 * Fits a drawing's opening view to its grid of sheets and leaves the centre and height in the run
 * record.
 */
#include "drawing/sheet_view.h"

#include <algorithm>

namespace velmora {

void ViewAllSheets(DrawingRunState& run, long long sheets, int columns, const SheetGrid& grid) {
  const long long n = std::clamp<long long>(sheets, 1, 1LL << 40);
  const long long c = std::max(columns, 1);
  const long long across = std::min(n, c);
  const long long down = (n + c - 1) / c;
  const double x0 = grid.left;
  const double x1 = static_cast<double>(across - 1) * grid.pitchX + grid.right;
  const double y0 = -static_cast<double>(down - 1) * grid.pitchY + grid.bottom;
  const double y1 = grid.top;
  // The greater of grid height and width over 1.5 wins: 300 wide and 100 high needs 200, stored as
  // 210.
  const double height = std::max(y1 - y0, (x1 - x0) / kViewAspect) * 1.05;
  run.ViewCenterX = DxfValue::single(static_cast<float>((x0 + x1) / 2));
  run.ViewCenterY = DxfValue::single(static_cast<float>((y0 + y1) / 2));
  run.ViewHeight = DxfValue::single(static_cast<float>(height));
}

}  // namespace velmora
