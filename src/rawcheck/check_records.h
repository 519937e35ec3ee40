#pragma once
// State of a raw-data check run. The RTK tools share some of its cells: the preview scale, the
// fit-to-view option, required-code cells and the station names of the section on show.
#include <QString>

#include <cstdint>

namespace velmora {

struct CheckRunState {
  // The scale denominators (1:N) of a preview or profile drawing, horizontal and vertical.
  int32_t PreviewScaleH = 0;
  int32_t PreviewScaleV = 0;
  QString CheckOptionFlag;      // "y": the plot fits its scale to the section
  // Required-code cells ("y"/"n"): a section must hold a point with that code.
  QString ReqDitchBottom;       // cell 0: ditch bottom (m or mm)
  QString ReqRightSlopeToe;     // cell 6: right slope toe
  QString ReqLeftEnd;           // hz
  QString ReqRightEnd;          // hy
  QString ReqCentreStake;       // dx
  QString PreviousSectionName;  // station text of the section last drawn or finished
  QString SectionNameText;      // station text of the section on show; one-step run: last code read
  // The program-wide counter of the run in progress: the check runs' error count, the one-step
  // run's section ordinal, the code-list conversion's warnings, the merge's sections; the
  // large-section dialog's paper warning and its run's ignored data errors; the GS dialog's reminder.
  int32_t ProcessedCount = 0;
};

}  // namespace velmora
