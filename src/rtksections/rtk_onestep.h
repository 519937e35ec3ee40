#pragma once
// The one-step run: a whole CASS coordinate file, split into sections at its header points, through
// the section engine into the target and category files, then the summary.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include "platform/ordered_run.h"
#include "rtksections/rtk_writers.h"
#include "rtksections/rtksections_state.h"

namespace velmora {

class RtkOneStepPort;
class Ui;

// The files of a run, formed from the shared fields (target, category, typed output name).
struct RtkOneStepNames {
  QString main;       // the final main output (SourceFileName)
  QString category;   // file 3, or the workbook (CategoryFileName); empty when none
  QString companion;  // file 6; empty when none
  QString large;      // file 8 (category dhd); empty when none
  bool workbook = false;
};
RtkOneStepNames FormRtkOneStepNames(ConstRtkSectionsState state);

// Why OK must not start a run, checked before any file is created: an empty output name, an output
// (main, category, companion, large-section, workbook or report) that names the input, or a zd start
// station without "+". Empty when the run may start.
QString RtkOneStepRefusal(ConstRtkSectionsState state);

// True when a typed output name names no file: empty, blanks, or a folder alone ("D:\\rtk\\").
bool RtkOutputNameMissing(const QString& typed);

// The one-step run's outputs that exist already (main, category or workbook, companion,
// large-section file, report).
QStringList RtkOneStepReplacedFiles(ConstRtkSectionsState state);
// The window's one question before the run, naming every file the run would replace: true when none
// exists or the user answers 是 (否 keeps every file and the run is not started).
bool MayReplaceRtkOneStepOutputs(ConstRtkSectionsState state, Ui& ui);

// The base of a file name for the names formed from it: a known extension (four characters) cut, or
// else whatever extension the file name has; the folder kept. Empty only for an empty name.
QString RtkBaseOf(const QString& name, std::initializer_list<const char*> extensions);
// The undefined-code report name for an input: its base (see RtkBaseOf) + "(非定义代码).txt", beside it.
QString RtkReportName(const QString& input);

enum class RtkOneStepEnd {
  Summary,        // every section written, the summary shown
  FixErrors,      // a section stopped the run (the engine's message, or a 301st point)
  MissingHeader,  // header mode without any header line
  LineFormat,     // a line that is not in the CASS layout: the window was unloaded
  Refused,        // refused before any file was created
  Failed          // a file could not be opened, written or saved (named in a message)
};

RtkOneStepEnd RunRtkOneStep(RtkSectionsState state, Ui& ui, RtkOneStepPort& port, const Parallelism& parallelism = {});

// The summary text of a finished run and the title it is shown under (empty: no box).
QString RtkOneStepSummaryText(ConstRtkSectionsState state);
QString RtkOneStepSummaryTitle(ConstRtkSectionsState state);

}  // namespace velmora
