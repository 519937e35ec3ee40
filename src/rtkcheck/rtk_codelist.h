#pragma once
// The code-list conversion (RTK second step): a point-distance-height-code list, as the RTK tools
// write it or as the surveyor edited it, into the standard section file and one category format,
// through the writers of the one-step run in their conversion form.
#include <QString>

#include <initializer_list>
#include "rtkcheck/rtkcheck_state.h"
#include "platform/ordered_run.h"
#include "platform/window_job.h"
#include "rtksections/rtk_writers.h"

namespace velmora {

class Ui;

// What the run does to its dialog `gswqz`.
class RtkConversionPort {
 public:
  virtual ~RtkConversionPort() = default;
  virtual void setStatusText(const QString& text) = 0;
  virtual void clearInputBox() = 0;   // Text1
  virtual void clearOutputBox() = 0;  // Text2
  virtual void unloadWindow() = 0;
};

// The category file and companion of a run, formed from the standard section file's name.
struct RtkConversionNames {
  QString category;   // file 3, or the workbook
  QString companion;  // file 6; empty when none
  bool workbook = false;
};
RtkConversionNames FormRtkConversionNames(const QString& standardFile, const LayoutUse* category);

enum class RtkConversionEnd {
  Summary,    // every section written, the summary shown
  Stopped,    // a comma error, a 501st point or a file without sections: the dialog stays
  Aborted,    // a question answered Cancel: the dialog was closed
  Failed      // a file could not be opened, created, written or saved
};

// The base of a chosen name: a known extension cut (then trimmed), then "(点距高代)" cut (then
// trimmed).
QString RtkListBaseOf(const QString& name, std::initializer_list<const char*> extensions);

// How a run keeps its outputs: 单一 (danyi) writes them anew, 固定 (guding) appends to them.
enum class RtkListSaving { Single, Appending };

// The window's boxes as the user left them.
struct RtkConversionBoxes {
  QString InputFileName;       // Text1: the point-distance-height-code list
  QString SaveFileName;        // Text2: the standard section file
  QString DepthToleranceText;  // Text3: 加减高度差值（m）
  RtkListSaving saving = RtkListSaving::Single;  // Option1 (固定) or Option2 (单一)
  QString category;            // the category code of Combo1
  QString WaterDepthMode;      // the water option's word ("AutoFindSMG", "zhijieJS", "bukaolvDeep"), or as loaded
};

// A conversion: the list, the standard section file (with its ".ccl"), the undefined-code report
// beside the list, the category and the water-depth handling.
struct RtkConversionJob {
  QString DataFileName;
  QString SourceFileName;
  QString RtkNameText;
  const LayoutUse* category = nullptr;  // the category's row of the layout registry; null: none
  RtkListSaving saving = RtkListSaving::Single;
  WaterDepthHandling WaterDepthMode = WaterDepthHandling::Ignored;  // only Direct and FromSurface take a depth
  double DepthTolerance = 10;
};

// The window's OK on its boxes: the list named, the depth difference a number, an output named that
// is not the list and no output of the run (category file, companion, report) that names the list.
Made<RtkConversionJob> MakeRtkConversionJob(const RtkConversionBoxes& boxes);

// The one question before a run (its window's OK): a run on these outputs killed between its renames
// is told first; then the outputs the run would replace that exist are named in one question (when
// appending, the outputs are appended to, and only the report is replaced). True when the run may go
// on.
bool MayReplaceRtkConversionOutputs(const RtkConversionJob& job, Ui& ui);

RtkConversionEnd WritePointDistanceCodeFormats(const RtkConversionJob& job, RtkCheckState state, Ui& ui,
                                                RtkConversionPort& port, const Parallelism& parallelism = {});

// The summary of a finished run.
QString RtkConversionSummaryText(int sections, int warnings);

}  // namespace velmora
