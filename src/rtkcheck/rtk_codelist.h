#pragma once
// The code-list conversion (RTK second step): a point-distance-height-code list, as the RTK tools
// write it or as the surveyor edited it, into the standard section file and one category format,
// through the writers of the one-step run in their conversion form.
#include <QString>
#include "rtkcheck/rtkcheck_state.h"
#include "platform/ordered_run.h"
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
RtkConversionNames FormRtkConversionNames(const QString& standardFile, const QString& category);

enum class RtkConversionEnd {
  Summary,    // every section written, the summary shown
  Stopped,    // a comma error, a 501st point or a file without sections: the dialog stays
  Aborted,    // a question answered Cancel: the dialog was closed
  Failed      // a file could not be opened, created, written or saved
};

// The one question before a run (its window's OK), on the names the window formed (the standard
// file with its ".ccl"): a run on these outputs killed between its renames is told first; then the
// outputs the run would replace that exist are named in one question (with guding the outputs are
// appended to, and only the report is replaced). True when the run may go on.
bool MayReplaceRtkConversionOutputs(ConstRtkCheckState state, Ui& ui);

RtkConversionEnd WritePointDistanceCodeFormats(RtkCheckState state, Ui& ui, RtkConversionPort& port,
                                                const Parallelism& parallelism = {});

// The summary of a finished run.
QString RtkConversionSummaryText(int sections, int warnings);

}  // namespace velmora
