#pragma once
// The initial view and the frame of every drawing of the alignment and land-occupation tools.
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <utility>
#include <vector>
#include "alignment/alignment_state.h"
#include "drawing/drawing_records.h"

namespace velmora {

class DxfWriter;
class StagedOutput;
class Ui;

// Fits the view to the points (x easting, y northing) with no margin; the east edge is pushed to
// at least 1000 m east of the last point, where the drawn tables stand. At least one point.
void SetAlignmentView(DrawingRunState& run, std::span<const double> east, std::span<const double> north);

// A drawing drawn in two steps: drawn and synced (in its temporary file) while the run's text files
// are still being written and synced, and put in place together with them (CommitAll) only after
// every one is stored, so that drawing and syncing overlap and no output replaces an earlier file
// while another can still fail.
class AlignmentDrawing {
 public:
  AlignmentDrawing();
  ~AlignmentDrawing();  // a drawing not ended is given up: no file left behind
  AlignmentDrawing(const AlignmentDrawing&) = delete;
  AlignmentDrawing& operator=(const AlignmentDrawing&) = delete;

  // Opens `name` (whole or nothing) before the run writes anything, so that a drawing that cannot be
  // made is refused before any output: named in a message (stop icon, `errorTitle`), false returned.
  bool open(const QString& name, Ui& ui, const QString& errorTitle);
  // Sets the view, writes header and tables into the opened file, lets `draw` write the entities,
  // ends the file and syncs it; a drawing that cannot be written is not kept (end() says so).
  void draw(AlignmentState state, std::span<const double> east, std::span<const double> north,
            const std::function<void(DxfWriter&)>& draw);
  // The same for points with fields E and N.
  template <typename Point>
  void draw(AlignmentState state, const std::vector<Point>& points, const std::function<void(DxfWriter&)>& draw) {
    std::vector<double> east, north;
    east.reserve(points.size());
    north.reserve(points.size());
    for (const Point& p : points) {
      east.push_back(p.E);
      north.push_back(p.N);
    }
    this->draw(state, east, north, draw);
  }
  // Puts the run's other outputs (`before`, in their order) and the drawing in place together
  // (CommitAll). A drawing that could not be written keeps every earlier file; a file that could not
  // be stored or put in place is named in a message (stop icon, `errorTitle`) with the files that
  // already hold the new run, and false is returned.
  bool end(Ui& ui, const QString& errorTitle, std::vector<StagedOutput*> before = {});

 private:
  class File;  // the temporary file, synced when drawn and renamed at end()

  std::unique_ptr<File> file_;
  bool opened_ = false;
  bool written_ = false;
  QString name_;
  // The run's records take the view only when the drawing is put in place.
  DrawingRunState* run_ = nullptr;
  DrawingRunState view_;
};

// Work done beside the caller's: the point file of a run, the largest of its outputs, is formatted,
// written and synced on a thread of its own while the run writes its table and draws. Where no
// thread can be started the work is done at once, on the caller's thread.
// An exception of the work (memory that ran out) is thrown again by join() on the caller's thread.
class Beside {
 public:
  explicit Beside(const std::function<void()>& work);
  ~Beside() {
    if (thread_.joinable()) thread_.join();
  }
  Beside(const Beside&) = delete;
  Beside& operator=(const Beside&) = delete;
  void join() {
    if (thread_.joinable()) thread_.join();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

 private:
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace velmora
