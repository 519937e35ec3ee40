#pragma once
// The one-step run: a whole CASS coordinate file, split into sections at its header points, through
// the section engine into the target and category files, then the summary.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <optional>
#include "platform/ordered_run.h"
#include "platform/window_job.h"
#include "rtksections/rtk_writers.h"
#include "rtksections/rtksections_state.h"

namespace velmora {

class RtkOneStepPort;
class Ui;

// The one-step window's boxes as the user left them.
struct RtkOneStepBoxes {
  QString InputFileName;       // Text1
  QString SaveFileName;        // Text2
  QString OffsetLimitText;     // Text3
  QString offsetName;          // its caption (点偏离限角值（°）)
  QString StartStationText;    // Text4: the profile's start (target zd)
  QString DepthToleranceText;  // Text5
  QString depthName;           // its caption
  std::optional<RtkTarget> target;  // 改算目标 chosen; none: nothing chosen
  bool vertical = false;       // Option15: the .ccl's points one a line (shu), else in a row (heng)
  std::optional<RtkDirection> direction;  // 改算模式 chosen; none: nothing chosen
  bool offsetCorrection = false;  // Check1: 点位偏移进行改正
  bool headerMode = false;        // Check2: sections opened by header lines "n"
  bool headerIsCentre = false;    // Check3: 题头n代表零中桩
  QString category;               // the category code of Combo1; empty or "n": none
  QString WaterDepthMode;         // the water option's word (WaterDepthOf); empty: none chosen
};

// A one-step run: the coordinate file, the typed output name, the target and its options, the
// category, the water-depth handling and the undefined-code report beside the input.
struct RtkOneStepJob {
  QString DataFileName;
  QString SourceFileName;     // the output name as typed (trimmed); FormRtkOneStepNames forms the files
  RtkTarget SourceLayoutCode = RtkTarget::Ccl;  // the target (改算目标)
  QString StartStationText;   // target zd: the profile's start station
  RtkArrangementForm RtkArrangement = RtkArrangementForm::Heng;
  const LayoutUse* RtkCategoryCode = nullptr;  // the category's row of the layout registry; null: none
  RtkDirection direction = RtkDirection::Mid;
  bool RtkOffsetCorrection = false;
  double RtkOffsetLimit = 0;  // degrees
  bool headerMode = true;
  bool headerIsCentre = false;
  WaterDepthHandling WaterDepthMode = WaterDepthHandling::Ignored;
  double DepthTolerance = 10;
  QString RtkNameText;        // the undefined-code report
};

// The window's OK on its boxes: the input named, the limit boxes numbers, a target, a mode (mode mid
// with header lines), the water handling chosen, a category that fits the target, an output named
// that is not the input, a zd start that is a station. The refusal of each names its box.
Made<RtkOneStepJob> MakeRtkOneStepJob(const RtkOneStepBoxes& boxes);

// The files of a run, formed from its job (target, category, typed output name).
struct RtkOneStepNames {
  QString main;       // the final main output
  QString CategoryFileName;  // file 3, or the workbook; empty when none
  QString companion;  // file 6; empty when none
  QString large;      // file 8 (category dhd); empty when none
  bool workbook = false;
};
RtkOneStepNames FormRtkOneStepNames(const RtkOneStepJob& job);

// Why a run must not start, checked before any file is created: an empty output name, an output
// (main, category, companion, large-section, workbook or report) that names the input, or a zd start
// that is no station ("0+100", or "0-050" before the origin). Empty when the run may start.
QString RtkOneStepRefusal(const RtkOneStepJob& job);

// True when a typed output name names no file: empty, blanks, or a folder alone ("D:\\rtk\\").
bool RtkOutputNameMissing(const QString& typed);

// The one-step run's outputs that exist already (main, category or workbook, companion,
// large-section file, report).
QStringList RtkOneStepReplacedFiles(const RtkOneStepJob& job);
// The window's one question before the run, naming every file the run would replace: true when none
// exists or the user answers 是 (否 keeps every file and the run is not started).
bool MayReplaceRtkOneStepOutputs(const RtkOneStepJob& job, Ui& ui);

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

// How a run ended and what it counted: the sections worked, the warnings let pass, the lines of the
// undefined-code report and the points left out (mode mid), as its summary names them.
struct RtkOneStepResult {
  RtkOneStepEnd end = RtkOneStepEnd::Refused;
  int ProcessedCount = 0;
  int16_t RtkWarningCount = 0;
  float UndefinedCodeCount = 0;
  QStringList RtkLeftOutPoints;
  QString CurrentStationText;  // the last section taken: its station and value
  double CurrentStationValue = 0;
};

// The run of `job`, in records of its own (the engine's view of them made from the job); it reads
// and changes no shared record.
RtkOneStepResult RunRtkOneStep(const RtkOneStepJob& job, Ui& ui, RtkOneStepPort& port,
                               const Parallelism& parallelism = {});

// The summary text of a finished run and the title it is shown under (by the run's header mode), from
// the run's records.
QString RtkOneStepSummaryText(ConstRtkSectionsState state);
QString RtkOneStepSummaryTitle(ConstRtkSectionsState state);

}  // namespace velmora
