#pragma once
// The initial view and the frame of every drawing of the alignment and land-occupation tools.
#include <QString>

#include <functional>
#include <span>
#include <vector>
#include "alignment/alignment_state.h"

namespace velmora {

struct DrawingRunState;
class DxfWriter;
class Ui;

// Fits the view to the points (x easting, y northing) with no margin; the east edge is pushed to
// at least 1000 m east of the last point, where the drawn tables stand. At least one point.
void SetAlignmentView(DrawingRunState& run, std::span<const double> east, std::span<const double> north);

// Sets the view, opens DxfFileName (whole or nothing), writes header and tables, lets `draw` write
// the entities and ends the file. A drawing that cannot be created or stored is named in a message
// (stop icon, `errorTitle`) and false is returned.
bool WriteAlignmentDrawing(AlignmentState state, Ui& ui, const QString& errorTitle, std::span<const double> east,
                           std::span<const double> north, const std::function<void(DxfWriter&)>& draw);

// The same for points with fields E and N.
template <typename Point>
bool WriteAlignmentDrawing(AlignmentState state, Ui& ui, const QString& errorTitle, const std::vector<Point>& points,
                           const std::function<void(DxfWriter&)>& draw) {
  std::vector<double> east, north;
  east.reserve(points.size());
  north.reserve(points.size());
  for (const Point& p : points) {
    east.push_back(p.E);
    north.push_back(p.N);
  }
  return WriteAlignmentDrawing(state, ui, errorTitle, east, north, draw);
}

}  // namespace velmora
