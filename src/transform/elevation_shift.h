#pragma once
// The elevation shift: a correction added to every elevation of the sections of a result file in a
// station range (one typed value, mode "shuru", or a value closing each record, mode "auto"); a .ccl
// input also gives a design-file companion (.cgh) with the sections re-based and without codes.
//
// Its job (ElevationShiftJob) is made from the boxes of the dialog hdgczj by MakeElevationShiftJob.
#include <QString>

#include "fieldcalc/section_layouts.h"
#include "platform/box_bounds.h"
#include "platform/ordered_run.h"
#include "platform/window_job.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// What the worker may do to its dialog: empty the input and output boxes after a normal end.
class ShiftPort {
 public:
  virtual ~ShiftPort() = default;
  virtual void clearFileBoxes() = 0;
};

// The companion name: the output name less ".bak", ".txt", ".ccl", ".csv" or ".cgh", with ".cgh".
QString ShiftCompanionName(const QString& outputName);

// The dialog's boxes as the user left them. The layout is its word ("*.ccl", "*.cgh", "*.txt", "*.zdy":
// a word of the registry's rows for the shift, LayoutTool::ElevationShift, or the placeholder),
// as `hdmshujujs.dat` keeps it.
struct ElevationShiftBoxes {
  QString InputFileName;      // Text4
  QString SaveFileName;       // Text5
  bool standardStations = true;  // Option7, else numbered sections (Option8)
  QString StartStationText;   // Text1, or with numbered sections Text7
  QString EndStationText;     // Text2, or Text8
  QString FileFilterCode = QStringLiteral("*.ccl");
  bool automatic = false;     // Option1: the correction closes each record, else typed (Option2)
  QString ElevationShiftText;  // Text6
  QString ParameterCountText;  // Text3
};

struct ElevationShiftJob {
  QString InputFileName;
  QString SaveFileName;
  bool standardStations = true;
  QString StartStationText;  // as typed, named when nothing lies in the range
  QString EndStationText;
  // Both ends by value: a station as the section readers value theirs, or a section number.
  double StartStationValue = 0;
  double EndStationValue = 0;
  SectionLayout layout = SectionLayout::Ccl;
  bool automatic = false;
  double ElevationShiftValue = 0;  // the typed correction
  int ParameterCount = 0;          // the values closing each record (0 for a .ccl)
};

// Refuses, in the dialog's order and words: no input, no end, a typed correction that is no number,
// a correction typed for the automatic shift, the placeholder layout, no output, the output naming the
// input, a parameter count that is no number, one given for a .ccl, or one outside 0 to 10, a range box
// that is no station (no number, with numbered sections).
// The window's boxes with their domains at its choices: the range boxes with standard stations, and
// 参数个数 for a layout other than the .ccl (which takes none).
std::vector<BoundedBox<ElevationShiftBoxes>> ElevationShiftBoundedBoxes(const ElevationShiftBoxes& boxes);
Made<ElevationShiftJob> MakeElevationShiftJob(const ElevationShiftBoxes& boxes);

// `state` gives the vocabulary and the splitter's state the codes are split with.
void ShiftSectionElevations(const ElevationShiftJob& job, TransformState state, Ui& ui, ShiftPort& port,
                            const Parallelism& parallelism = {});

}  // namespace velmora
