/*
 * Turns the dialog's raw texts into a checked job and passes that job to the worker of its mode.
 * MakeAlignmentJob tests the boxes first, then translates the layout and mode words, then derives
 * the output names, and the first failed test comes back as a refusal in place of a job.
 * RunAlignmentWorker reads only the finished job, so the file names it uses are the ones compared
 * with the input here.
 */
#include "alignment/alignment_run.h"

#include <optional>

#include "alignment/alignment_input.h"
#include "alignment/boundary_point_table.h"
#include "alignment/circular_curves.h"
#include "alignment/turning_point_table.h"
#include "fieldcalc/output_naming.h"
#include "platform/choice_table.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("根据坐标反算折角、里程！");

// Read in both directions, word to mode and mode to word. Settings files hold these words, so a
// changed spelling would no longer match a saved choice.
constexpr ChoiceWord<AlignmentMode> kModeWords[] = {{AlignmentMode::TurningPointTable, "zhixian_csv"},
                                                    {AlignmentMode::BoundaryPointTable, "jiezhidian_csv"},
                                                    {AlignmentMode::BoundaryLine, "line"},
                                                    {AlignmentMode::CurveElementTable, "quxian_csv"},
                                                    {AlignmentMode::TurningPointsCurvesStations, "zxhexianTJZH"}};

// The output box without the ending of a table or text file.
QString BaseName(const QString& name) {
  QString base = name;
  // Case is ignored and one ending at most is removed: "Road.CSV" gives "Road", "a.csv.txt" gives
  // "a.csv", and "plan.v2" stays whole.
  const QString four = name.right(4).toLower();
  if (four == u".txt" || four == u".csv" || four == u".dat" || four == u".xls") {
    base.chop(4);
  } else if (name.right(5).toLower() == u".xlsx") {
    base.chop(5);
  }
  return TrimBlanks(base);
}

// One interval box as a whole number from 0 to 32767 (blank: 0). A value beyond that range is refused
// naming its box (the field would otherwise be clamped silently, or a negative one run to nothing and
// be reported as done).
std::optional<BoxRefusal> ReadInterval(const QString& text, const QString& name, const char* box, int16_t& out) {
  const std::optional<double> typed = BoxValue(text);
  bool ok = typed.has_value();
  // The flag is passed on only when the text was a number; otherwise converting the substitute 0
  // could set it back to true and hide the bad text.
  out = RoundHalfEvenToInt16(typed.value_or(0), ok ? &ok : nullptr);
  // The sign is tested after rounding, so -0.4 counts as 0 and passes while -1 is refused.
  if (ok && out >= 0) return std::nullopt;
  return BoxRefusal{name + (typed ? QStringLiteral("间距必须是0到32767之间的数，请重新输入！")
                                  : QStringLiteral("间距不是数字：") + ShortExcerpt(text)),
                    kTitle, Icon::Critical, QString::fromLatin1(box)};
}

}  // namespace

QLatin1String AlignmentModeWord(AlignmentMode mode) { return WordIn(kModeWords, mode); }
std::optional<AlignmentMode> AlignmentModeOf(const QString& word) { return ChoiceIn(kModeWords, word); }

QStringList AlignmentJob::outputs() const {
  // Every mode the run knows derives its names; another keeps the name as typed.
  if (!OutputFormatCode) return {SaveFileName};
  QStringList names = {SaveFileName, DxfFileName};
  if (WritesAlignmentPointFile(*OutputFormatCode)) names << AuxFileName;
  return names;
}

Made<AlignmentIntervals> MakeAlignmentIntervals(const AlignmentBoxes& boxes) {
  AlignmentIntervals intervals;
  if (auto refused = ReadInterval(boxes.StraightIntervalText, QStringLiteral("直线段"), "Text1", intervals.straight)) {
    return *refused;
  }
  if (auto refused = ReadInterval(boxes.ArcIntervalText, QStringLiteral("圆弧段"), "Text2", intervals.arc)) return *refused;
  return intervals;
}

Made<AlignmentJob> MakeAlignmentJob(const AlignmentBoxes& boxes) {
  if (boxes.SourceFileName.isEmpty()) {
    return BoxRefusal{QStringLiteral("没有选择原始数据文件!"), {}, Icon::None, QStringLiteral("txtText1")};
  }
  // Trimmed for the test, so a name of blanks alone is refused too.
  if (TrimBlanks(boxes.SaveFileName).isEmpty()) {
    return BoxRefusal{QStringLiteral("保存文件名没有输入"), {}, Icon::None, QStringLiteral("txtText2")};
  }
  const Made<AlignmentIntervals> intervals = MakeAlignmentIntervals(boxes);
  if (!intervals) return intervals.refusal();
  AlignmentJob job;
  job.StartStationText = TrimBlanks(boxes.StartStationText);
  job.MethodCode = AlignmentLayoutOf(boxes.MethodCode);
  // An unknown layout does not stop the job here; the word travels with it so that the later
  // refusal can quote it.
  if (!job.MethodCode) job.UnknownMethodWord = boxes.MethodCode;
  job.OutputFormatCode = AlignmentModeOf(boxes.OutputFormatCode);
  job.SourceFileName = boxes.SourceFileName;
  job.SaveFileName = boxes.SaveFileName;
  job.StraightStationInterval = intervals.job().straight;
  job.ArcStationInterval = intervals.job().arc;
  // Without a known mode no names are derived, and the comparison with the input below is skipped.
  if (!job.OutputFormatCode) return job;
  const QString base = BaseName(job.SaveFileName);
  job.SaveFileName = base + QStringLiteral(".csv");
  job.DxfFileName = base + QStringLiteral(".dxf");
  if (WritesAlignmentPointFile(*job.OutputFormatCode)) job.AuxFileName = base + QStringLiteral("(解算后).dat");
  // The derived names must be compared, not the typed one: with input "a.csv" and "a.txt" typed,
  // the clash appears only once the table is named "a.csv".
  for (const QString& out : job.outputs()) {
    if (OutputIsInput(out, job.SourceFileName)) return BoxRefusal{OutputIsInputMessage(), kTitle, Icon::Critical, {}};
  }
  return job;
}

void RunAlignmentWorker(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port,
                        const Parallelism& parallelism) {
  // Must come before the switch, which dereferences the optional.
  if (!job.OutputFormatCode) return;
  switch (*job.OutputFormatCode) {
    case AlignmentMode::TurningPointTable: TurningPointTable(job, state, ui, port, parallelism); break;
    // Both modes share one worker, which looks at the mode again to decide whether to write the
    // point rows and draw the table.
    case AlignmentMode::BoundaryPointTable:
    case AlignmentMode::BoundaryLine: BoundaryPointTable(job, state, ui, port); break;
    case AlignmentMode::CurveElementTable: CurveElementTable(job, state, ui, port); break;
    case AlignmentMode::TurningPointsCurvesStations: TurningPointsCurvesStations(job, state, ui, port, parallelism); break;
  }
}

}  // namespace velmora
