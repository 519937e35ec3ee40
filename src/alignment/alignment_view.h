#pragma once
// The initial view and the frame of every drawing of the alignment and land-occupation tools.
#include <QString>

#include <functional>
#include <thread>
#include <span>
#include <vector>
#include "alignment/alignment_state.h"
#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"

namespace velmora {

class Ui;

// Fits the view to the points (x easting, y northing) with no margin; the east edge is pushed to
// at least 1000 m east of the last point, where the drawn tables stand. At least one point.
void SetAlignmentView(DrawingRunState& run, std::span<const double> east, std::span<const double> north);

// Sets the view, opens DxfFileName (whole or nothing), writes header and tables, lets `draw` write
// the entities and ends the file. A drawing that cannot be created or stored is named in a message
// (stop icon, `errorTitle`) and false is returned.
bool WriteAlignmentDrawing(AlignmentState state, Ui& ui, const QString& errorTitle, std::span<const double> east,
                           std::span<const double> north, const std::function<void(DxfWriter&)>& draw);

// A drawing of the same frame drawn into memory on a thread of its own, started as soon as the run
// knows what to draw, while the run writes and stores its table and point file; store() then puts
// it in place. The drawing's own time is hidden behind the writing and syncing of the other files.
// `draw` runs on the drawing's thread: what it reads must stay unchanged until store() or the
// destructor (which waits for the thread and stores nothing).
class AlignmentDrawing {
 public:
  template <typename Point>
  AlignmentDrawing(const DrawingRunState& run, const std::vector<Point>& points, std::function<void(DxfWriter&)> draw)
      : draw_(std::move(draw)) {
    east_.reserve(points.size());
    north_.reserve(points.size());
    for (const Point& p : points) {
      east_.push_back(p.E);
      north_.push_back(p.N);
    }
    start(run);
  }
  ~AlignmentDrawing();
  AlignmentDrawing(const AlignmentDrawing&) = delete;
  AlignmentDrawing& operator=(const AlignmentDrawing&) = delete;

  // Sets the view of the run, waits for the drawing and stores it at DxfFileName, as
  // WriteAlignmentDrawing does (with its messages); false when it could not be created or stored.
  bool store(AlignmentState state, Ui& ui, const QString& errorTitle);

 private:
  void start(const DrawingRunState& run);
  void wait();

  std::function<void(DxfWriter&)> draw_;
  std::vector<double> east_, north_;
  DrawingRunState run_;  // the view the drawing is drawn with
  DxfRecorder lines_;
  std::thread thread_;
};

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
