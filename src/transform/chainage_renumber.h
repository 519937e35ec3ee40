#pragma once
// The chainage renumbering of section files that hold one section per line, the station first:
// "fanpai" (the range written in reverse, new = end - old), "guiling0" (new = old - start + new
// start), "small" (all lines sorted by station) and "f_zhfanpai" (all lines in reverse order, any
// stations). Lines are copied with their tails unchanged; a renumbered station is written anew from
// its new value (StationTextOf: millimetres kept, the old station's prefix and code kept).
//
// Its job (RenumberJob) is made from the boxes of the dialog xlzhfp by MakeRenumberJob.
#include <QString>

#include <optional>

#include "platform/box_bounds.h"
#include "platform/window_job.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

class RenumberPort {
 public:
  virtual ~RenumberPort() = default;
  virtual void clearInputBox() = 0;   // Text1
  virtual void clearOutputBox() = 0;  // Text4
  virtual void setStatus(const QString& text) = 0;
};

// The proposed output name of the dialog: the input less a known extension, the function's suffix,
// the extension lower-cased; empty when the extension is not one of the section layouts.
QString RenumberOutputName(const QString& input, const QString& suffix);

// The dialog's functions (its options, in their order).
enum class RenumberMode {
  Reversal,  // "fanpai": the range written in reverse, new = end - old
  Reset,     // "guiling0": new = old - start + new start
  Sort,      // "small": all lines sorted by station
  Order,     // "f_zhfanpai": all lines in reverse order, any stations
};

// The dialog's boxes as the user left them.
struct RenumberBoxes {
  QString InputFileName;     // Text1
  QString SaveFileName;      // Text4
  QString StartStationText;  // Text2
  QString EndStationText;    // Text3
  QString LastStationText;   // Text5: the new start ("原起点改为")
  std::optional<RenumberMode> mode;  // the chosen option; none chosen
};

struct RenumberJob {
  QString InputFileName;
  QString SaveFileName;  // with ".txt" added to an unknown ending, the sort's ".ccl"
  RenumberMode mode = RenumberMode::Reversal;
  QString StartStationText;  // as typed, trimmed (the messages name them)
  QString EndStationText;
  // The range and the new start as values (the reversal and the reset).
  double StartStationValue = 0;
  double EndStationValue = 0;
  double LastStationValue = 0;
};

// Refuses, in the dialog's order and words: no input, no output, the output naming the input, no
// function, a range box (and the reset's new start) that is no station with "+", and the sort's
// output (named ".ccl") naming the input.
// The window's boxes with their domains at its function: the stations the reversal and the reset read
// (起点桩号, 终点桩号, and the reset's 原起点改为).
std::vector<BoundedBox<RenumberBoxes>> RenumberBoundedBoxes(const RenumberBoxes& boxes);
Made<RenumberJob> MakeRenumberJob(const RenumberBoxes& boxes);

// `state` gives the splitter's state the stations' codes are split with.
void RenumberLineChainage(const RenumberJob& job, TransformState state, Ui& ui, RenumberPort& port);

}  // namespace velmora
