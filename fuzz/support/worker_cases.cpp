/*
 * Builds randomised runs of the program's workers: each case pairs a small sample input with a
 * function that fills a window's boxes at random, has the window's job function make a job of them
 * and, unless that is refused, runs the worker. The random choices come from one generator shared
 * by the cases, so what a case draws depends on what ran before it. RandomUi answers the message
 * boxes, and a ForcedRange, while one is alive, replaces the drawn stations. The checks that
 * advance step by step are pressed on in a loop that aborts the process when they stop advancing.
 * Workbook inputs are made from text by WorkbookOfText and run from a copy in the output folder.
 */
#include "support/worker_cases.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "alignment/alignment_port.h"
#include "alignment/boundary_point_table.h"
#include "alignment/circular_curves.h"
#include "alignment/land_occupation.h"
#include "alignment/turning_point_table.h"
#include "crosssection/begin_run.h"
#include "crosssection/cross_section_run.h"
#include "crosssection/excel_drawing.h"
#include "drawing/choice_words.h"
#include "fieldcalc/excel_sections.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/height_diff.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "largesection/gs_run.h"
#include "largesection/large_section_report.h"
#include "largesection/large_section_run.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "platform/workbook.h"
#include "platform/workbook_writer.h"
#include "profile/profile_from_sections.h"
#include "profile/single_profile.h"
#include "rawcheck/canvas_record.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/levelling_check.h"
#include "resultcheck/preview_canvas.h"
#include "resultcheck/result_check.h"
#include "app/app_state.h"
#include "shell/row_files.h"
#include "support/tool_table_parts.h"

namespace velmora::fuzz {

// Answers a message box with a random one of its buttons while the count is at most 200. From the
// 201st message on it gives the answer that declines or leaves, so that a worker which asks again
// after Retry or Yes comes to an end.
Answer RandomUi::message(const QString& text, Buttons buttons, Icon, const QString& title) {
  if (qEnvironmentVariableIsSet("VELMORA_ROBUSTNESS_VERBOSE")) qInfo("%s | %s", qPrintable(title), qPrintable(text));
  const bool tired = ++count_ > 200;
  auto pick = [&](std::initializer_list<Answer> a, Answer out) {
    if (tired) return out;
    // The distribution includes its upper bound, hence size() - 1. How it maps generator output to
    // answers is left to the standard library, so one seed may give other answers under another
    // library.
    return *(a.begin() + std::uniform_int_distribution<size_t>(0, a.size() - 1)(rng_));
  };
  switch (buttons) {
    case Buttons::Ok: return Answer::Ok;
    case Buttons::OkCancel: return pick({Answer::Ok, Answer::Cancel}, Answer::Cancel);
    case Buttons::YesNo: return pick({Answer::Yes, Answer::No}, Answer::No);
    case Buttons::YesNoCancel: return pick({Answer::Yes, Answer::No, Answer::Cancel}, Answer::Cancel);
    case Buttons::RetryCancel: return pick({Answer::Retry, Answer::Cancel}, Answer::Cancel);
    // Abort is the way out here, since Retry and Ignore both ask the worker to carry on.
    case Buttons::AbortRetryIgnore: return pick({Answer::Abort, Answer::Retry, Answer::Ignore}, Answer::Abort);
  }
  // Reached only by a Buttons value that none of the cases names.
  return Answer::Ok;
}

// Samples are written with bare \n, which becomes the \r\n of a Windows text file; a \r\n already
// in the text would turn into \r\r\n.
QByteArray Gbk(const char* text) {
  QString t = QString::fromUtf8(text);
  t.replace(QLatin1String("\n"), QLatin1String("\r\n"));
  return EncodeGbk(t);
}

// Each line becomes a row and each comma-separated field a cell of that row. The bytes come from
// saving the workbook to a temporary file and reading it back; a failure on the way aborts the
// process, so a caller does not get a broken workbook as its input.
QByteArray WorkbookOfText(const QByteArray& text, bool xls) {
  // Possessive: a long run of digits followed by a letter is told in one pass, not by trying every split.
  static const QRegularExpression plainDecimal(QStringLiteral("^[-+]?(?:\\d++(?:\\.\\d*+)?|\\.\\d++)$"));
  WorkbookWriter w(xls ? WorkbookWriter::Format::Xls : WorkbookWriter::Format::Xlsx);
  QString sheet = DecodeGbk(text);
  sheet.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  const QStringList lines = sheet.split(QLatin1Char('\n'));
  for (int r = 0; r < lines.size(); ++r) {
    const QStringList cells = lines[r].split(QLatin1Char(','));
    for (int c = 0; c < cells.size(); ++c) {
      const QString cell = cells[c].trimmed();
      // A blank field leaves its cell unset but still counts as a column: 0+150,,80 fills columns
      // 1 and 3. The empty line after a final newline sets nothing for the same reason.
      if (cell.isEmpty()) continue;
      // A field goes in as a number only when the whole of it is a plain decimal: -20.5 and .5 do,
      // while 0+100, 80.60p and 1e5 go in as text. The writer is given rows and columns counted
      // from 1.
      const bool set = plainDecimal.match(cell).hasMatch() ? w.setCell(r + 1, c + 1, cell) : w.setTextCell(r + 1, c + 1, cell);
      if (!set) qFatal("the sheet's text does not fit a worksheet");
    }
  }
  // The folder is deleted when `dir` is destroyed. The file below is declared later and so closed
  // earlier, which Windows needs before the file can be removed.
  QTemporaryDir dir;
  const QString path = dir.filePath(xls ? QStringLiteral("sheet.xls") : QStringLiteral("sheet.xlsx"));
  if (!w.save(path)) qFatal("cannot save the workbook of a sheet's text");
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read the workbook of a sheet's text");
  return f.readAll();
}

namespace {
// Keeps the caller's pointers, not copies, so the four texts must outlive the ForcedRange; string
// literals do. The first pair serves standard stations, the second sections chosen by ordinal.
struct RangeTexts {
  const char* start;
  const char* end;
  const char* firstOrdinal;
  const char* lastOrdinal;
};
// Null means that no range is in force. One pointer serves the whole process, so only one
// ForcedRange may be alive at a time.
const RangeTexts* gForcedRange = nullptr;
}  // namespace

ForcedRange::ForcedRange(const char* start, const char* end, const char* firstOrdinal, const char* lastOrdinal) {
  gForcedRange = new RangeTexts{start, end, firstOrdinal, lastOrdinal};
}

// Setting the pointer back to null makes apply leave the texts alone again; without it apply would
// read freed memory.
ForcedRange::~ForcedRange() {
  delete gForcedRange;
  gForcedRange = nullptr;
}

bool ForcedRange::active() { return gForcedRange != nullptr; }

// Without a range in force both texts stay as they are, so callers draw their own range first and
// then call this unconditionally. Because those draws are made either way, forcing a range does
// not shift the random choices of the boxes filled after it.
void ForcedRange::apply(QString& start, QString& end, bool standard) {
  if (!gForcedRange) return;
  start = QString::fromLatin1(standard ? gForcedRange->start : gForcedRange->firstOrdinal);
  end = QString::fromLatin1(standard ? gForcedRange->end : gForcedRange->lastOrdinal);
}

namespace {

// Takes the window's place for the alignment workers, which need a port to call; the request to
// clear the input box has no effect.
class NoAlignmentDialog : public AlignmentPort {
 public:
  void clearInputBox() override {}
};

// The alignment window's boxes (fansuanangle) for the mode `mode`, the layout and the boxes drawn.
AlignmentBoxes AlignmentWindowBoxes(const QString& input, const QString& outDir, const char* mode, std::mt19937& rng) {
  AlignmentBoxes b;
  b.SourceFileName = input;
  b.SaveFileName = outDir + QStringLiteral("/out.csv");
  // In this and the similar picks below, the number after % must equal the number of entries: a
  // larger one reads past the array, a smaller one leaves the last entries undrawn. The array is a
  // temporary, but the literals its pointers name last for the whole run.
  b.MethodCode = QString::fromLatin1((const char*[]){"DAT", "DNE", "DEN", "DNEH", "zdy"}[rng() % 5]);
  b.OutputFormatCode = QString::fromLatin1(mode);
  b.StartStationText = QString::fromLatin1((const char*[]){"0+000", "K1-050", "abc", "99999+1"}[rng() % 4]);
  // Zero and a negative interval are among the choices here and for the arcs, so the job function
  // meets them as well as usual values.
  b.StraightIntervalText = QString::fromLatin1((const char*[]){"0", "1", "20", "100", "-7"}[rng() % 5]);
  b.ArcIntervalText = QString::fromLatin1((const char*[]){"0", "1", "10", "-3"}[rng() % 4]);
  return b;
}

// The window's OK: the job function, then the worker of the job's mode.
void RunAlignmentWindow(AppState& s, Ui& ui, const AlignmentBoxes& boxes) {
  const Made<AlignmentJob> made = MakeAlignmentJob(boxes);
  // On a refusal shownTo has already told the user through `ui`, so there is nothing more to do;
  // the job is taken only after it returned true.
  if (!made.shownTo(ui)) return;
  NoAlignmentDialog dialog;
  RunAlignmentWorker(made.job(), s, ui, dialog);
}

// Takes the dialog's place for the distance/elevation worker. The calls do nothing, so a run shows
// itself through the Ui, the state and the files it writes.
class NoDialog : public ZhuanhuanPort {
 public:
  void returnToEndStation() override {}
  void showDialog() override {}
  void clearRawFileBox() override {}
  void setStatusText(const QString&) override {}
};

// The distance/elevation window's boxes at random choices for the input form `form`: a quarter of
// the runs with numbered sections.
DistanceElevationBoxes FieldBoxes(DistanceElevationForm form, const QString& input, const QString& outDir,
                                  std::mt19937& rng) {
  DistanceElevationBoxes b;
  b.InputFileName = input;
  b.SaveFileName = outDir + QStringLiteral("/out.ccl");
  b.MethodCode = form;
  const bool standard = rng() % 4 != 0;
  b.StationKindCode = standard ? StationKind::Standard : StationKind::Numbered;
  b.StartStationText = standard ? QStringLiteral("0+000") : QStringLiteral("1");
  b.EndStationText = standard ? QStringLiteral("10+000") : QStringLiteral("50");
  ForcedRange::apply(b.StartStationText, b.EndStationText, standard);
  b.DistanceModeCode = rng() % 2 ? DistanceMode::Cumulative : DistanceMode::Intervals;
  // The formats come from the layout registry, so a format registered later is drawn without a
  // change here. The list must not be empty, or the modulus below divides by zero, and each listed
  // code must be one SecondFormatForCode knows, since its answer is dereferenced untested.
  const std::vector<const LayoutUse*> formats = LayoutUsesOf(LayoutTool::SecondFormat);
  b.OutputFormatCode = *SecondFormatForCode(LayoutCode(*formats[rng() % formats.size()]));
  return b;
}

// The window's OK on such boxes: the job, then the worker of its form.
void RunFieldBoxes(AppState& s, Ui& ui, const DistanceElevationBoxes& boxes) {
  const Made<DistanceElevationJob> made = MakeDistanceElevationJob(boxes);
  if (!made.shownTo(ui)) return;
  NoDialog dialog;
  RunDistanceElevationWorker(made.job(), s, ui, dialog);
}

// The levelling window's boxes at the same random choices, and a random reading unit.
LevelSectionsBoxes LevellingBoxes(const QString& input, const QString& outDir, std::mt19937& rng) {
  // The form passed here is only a filler: FieldBoxes stores it as MethodCode, which is not
  // carried over. The stations, their kind, the distance mode, the output format and the output
  // name are.
  const DistanceElevationBoxes field = FieldBoxes(DistanceElevationForm::Qwg, input, outDir, rng);
  return {.RawFileName = input,
          .SaveFileName = field.SaveFileName,
          .StartStationText = field.StartStationText,
          .EndStationText = field.EndStationText,
          .StationKindCode = field.StationKindCode,
          .DistanceModeCode = field.DistanceModeCode,
          .ReadingUnitCode = (const ReadingUnit[]){ReadingUnit::Metre, ReadingUnit::Centimetre, ReadingUnit::Millimetre}[rng() % 3],
          .OutputFormatCode = field.OutputFormatCode};
}

// Writes its choices straight into the shared state, where RandomDrawingBoxes returns boxes. The
// large-section case calls it first and then copies part of the state into that window's boxes.
void DrawJob(AppState& s, const QString& input, const QString& outDir, const char* layout, std::mt19937& rng) {
  JobParameters& job = s.job;
  job.SourceFileName = input;
  job.DxfFileName = outDir + QStringLiteral("/out.dxf");
  // The result is dereferenced untested, so `layout` must be a word the registry holds for
  // LayoutTool::Drawing.
  job.SourceLayoutCode = FindLayout(LayoutTool::Drawing, QString::fromLatin1(layout))->layout;
  job.StationKindFlag = rng() % 4 ? StationFormKind::Standard : StationFormKind::Numbered;
  job.StartStationText = QStringLiteral("0+000");
  job.EndStationText = QStringLiteral("10+000");
  ForcedRange::apply(job.StartStationText, job.EndStationText, job.StationKindFlag != StationFormKind::Numbered);
  job.ArrangementFlag = false;
  DrawingOptions& o = s.drawing;
  o.PaperName = (const char*[]){"A1", "A2", "A3", "A4"}[rng() % 4];
  o.SheetOrientation = rng() % 2 ? QStringLiteral("h") : QStringLiteral("z");
  o.PageRows = 2;
  o.PageColumns = 2;
  o.PageNumber = 1;
  o.PageCountMode = PageTotal::Counted;
  o.HorizontalScale = (const int[]){100, 200, 500}[rng() % 3];
  o.VerticalScale = (const int[]){50, 100, 200}[rng() % 3];
  o.SectionsPerSheet = 1 + static_cast<int>(rng() % 3);
  o.SketchStripWidth = 20;
  o.DrawingStyleNumber = 1;
  // Yields a word, not a bool, because several options below are set through functions that
  // translate the window's words.
  const auto yn = [&] { return rng() % 2 ? QStringLiteral("y") : QStringLiteral("n"); };
  for (bool* flag : {&o.PrintDataFlag, &o.SketchStripFlag, &o.CoordinateLabelFlag}) *flag = yn() == u"y";
  o.VerticalLineStyle = VerticalLineOfWord(yn());
  o.OuterFrameFlag = yn() == u"y";
  o.TitleBlockFlag = yn() == u"y";
  // One word each, read by the section windows' words and, for the profiles, by zdcad's.
  const QString flow = yn(), basis = yn(), side = yn();
  // One draw of `flow` sets both this and GroundPointSide, and one draw of `basis` both
  // LeftRightBasis and ProfileFlowRelation, so the members of each pair cannot vary apart. `side`
  // is a draw of its own.
  o.FlowRelationCode = FlowRelationOfWord(flow);
  o.GroundPointSide = SideBasisOfWord(flow);
  o.LeftRightBasis = LeftRightBasisOfWord(basis);
  o.ProfileFlowRelation = ProfileFlowRelationOfWord(basis);
  o.SideBasisCode = SideBasisOfWord(side);
  o.AddedPointsFlag = yn() == u"y";
  o.CompareFileFlag = false;
  s.titleBlock.TitleBlockStyle = static_cast<int16_t>(rng() % 4);
}

// The cross-section window's boxes (hdcad) with the choices DrawJob draws at random, typed as the user
// types them (the title block's style drawn at random too); DrawThroughWindow makes the job by the
// window's job function and draws it with `worker`.
CrossSectionDrawingBoxes RandomDrawingBoxes(AppState& s, const QString& input, const QString& outDir, const char* layout,
                                            std::mt19937& rng, const QString& parameterCount) {
  CrossSectionDrawingBoxes b;
  b.SourceFileText = input;
  b.DxfFileText = outDir + QStringLiteral("/out.dxf");
  // As in DrawJob, a layout word the registry does not hold for drawings would be a null
  // dereference here.
  b.SourceLayoutCode = FindLayout(LayoutTool::Drawing, QString::fromLatin1(layout))->layout;
  b.StationKindFlag = rng() % 4 ? QStringLiteral("y") : QStringLiteral("n");
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("10+000");
  ForcedRange::apply(b.StartStationText, b.EndStationText, b.StationKindFlag != u"n");
  SheetBoxes& sheet = b.sheet;
  sheet.PaperName = (const char*[]){"A1", "A2", "A3", "A4"}[rng() % 4];
  // An even draw is portrait, in step with DrawJob, where an even draw gives the orientation z
  // that the large-section case reads as portrait.
  sheet.portrait = rng() % 2 == 0;
  sheet.PageRowsText = QStringLiteral("2");
  sheet.PageColumnsText = QStringLiteral("2");
  sheet.PageNumberText = QStringLiteral("1");
  sheet.HorizontalScaleText = (const char*[]){"100", "200", "500"}[rng() % 3];
  sheet.VerticalScaleText = (const char*[]){"50", "100", "200"}[rng() % 3];
  sheet.SectionsPerSheetText = QString::number(1 + static_cast<int>(rng() % 3));
  sheet.SketchStripWidthText = QStringLiteral("20");
  sheet.BaseRaiseText = QStringLiteral("1");
  sheet.CentreOffsetText = QStringLiteral("0");
  // Must agree with the extra fields the sample carries after its pairs: draw_general ends its
  // lines with a,b and passes 2, draw_gs_general ends them with a single field and passes 1. The
  // cases of the other layouts pass an empty text.
  sheet.ParameterCountText = parameterCount;
  const auto yes = [&] { return rng() % 2 == 1; };
  const auto code = [&] { return rng() % 2 ? QStringLiteral("y") : QStringLiteral("n"); };
  sheet.printData = yes();
  b.sketchStrip = yes();
  b.coordinateLabels = yes();
  b.verticalLines = yes();
  b.outerFrame = yes();
  b.titleBlock = yes();
  b.FlowRelationCode = FlowRelationOfWord(code());
  b.LeftRightBasis = LeftRightBasisOfWord(code());
  b.SideBasisCode = SideBasisOfWord(code());
  b.addedPoints = yes();
  b.SurveyDateText = QStringLiteral("2014.05");
  // The one choice that goes into the shared state and not into the returned boxes, so the boxes
  // must be drawn before the worker runs on `s`.
  s.titleBlock.TitleBlockStyle = static_cast<int16_t>(rng() % 4);
  return b;
}

// The worker is a parameter so that the conventional, the BEGIN and the workbook drawing share one
// path through the window. The boxes are drawn before anything else, which also puts the title
// block's style into the `s` the worker receives; a refused job leaves the worker uncalled.
void DrawThroughWindow(AppState& s, Ui& ui, const QString& input, const QString& outDir, const char* layout,
                       std::mt19937& rng, const QString& parameterCount,
                       const std::function<void(const CrossSectionDrawingJob&, AppState&, Ui&)>& worker) {
  const Made<CrossSectionDrawingJob> made =
      MakeCrossSectionDrawingJob(RandomDrawingBoxes(s, input, outDir, layout, rng, parameterCount));
  if (made.shownTo(ui)) worker(made.job(), s, ui);
}

// The GS window's boxes (gzhdcad) with the same choices, the title-block scope and the comparison
// (the input itself, a standard file) as given.
void DrawGsThroughWindow(AppState& s, Ui& ui, const QString& input, const QString& outDir, const char* layout,
                         std::mt19937& rng, const QString& parameterCount, const char* scope, bool compare) {
  GsDrawingBoxes b;
  // Assigns only the base part that the GS window shares with the cross-section window; the GS
  // window's own fields keep their defaults until they are set below.
  static_cast<SectionDrawingBoxes&>(b) = RandomDrawingBoxes(s, input, outDir, layout, rng, parameterCount);
  // The QByteArray makes this a comparison of characters; two bare char pointers would be compared
  // by address.
  b.standardFile = QByteArray(layout) != "zdy";
  b.TitleBlockScope = TitleBlockScopeOfWord(QString::fromLatin1(scope));
  b.compare = compare;
  b.comparison = {input, true, 0, false};
  const Made<GsDrawingJob> made = MakeGsDrawingJob(b);
  if (made.shownTo(ui)) DrawGsCrossSections(made.job(), s, ui);
}

// zdcad's boxes as a user may leave them, and the row file's rows and paper in the shared records.
ProfileDrawingBoxes ProfileBoxes(AppState& s, const QString& input, const QString& outDir, const char* layout,
                                 std::mt19937& rng) {
  ProfileDrawingBoxes b;
  b.SourceFileText = input;
  b.DxfFileText = outDir + QStringLiteral("/out.dxf");
  b.SourceLayoutCodeP = QString::fromLatin1(layout);
  // rng() % 3 is non-zero two times in three, so the full range from 0+000 is the usual start and
  // 0+050 the rarer one. The end is drawn separately, so about one run in nine covers just 0+050
  // to 0+100.
  b.StartStationText = rng() % 3 ? QStringLiteral("0+000") : QStringLiteral("0+050");
  b.EndStationText = rng() % 3 ? QStringLiteral("10+000") : QStringLiteral("0+100");
  ForcedRange::apply(b.StartStationText, b.EndStationText, true);
  // Loaded before the count and the flags are set, so that the drawn values stand over what the
  // row file gives.
  LoadRowTable(DefaultRowFile(RowFile::Profile), s.profileRows);
  s.profileRows.ProfileRowCount = static_cast<int16_t>(1 + rng() % 4);
  // Rows are numbered from 1 to MaxRows inclusive and entry 0 is left alone, so the array needs
  // MaxRows + 1 entries.
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) s.profileRows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
  DrawingOptions& o = s.drawing;
  o.PaperName = (const char*[]){"A1", "A2", "A3", "A4"}[rng() % 4];
  o.SheetOrientation = rng() % 2 ? QStringLiteral("h") : QStringLiteral("z");
  o.PaperWidth = 42;
  o.PaperHeight = 29.7f;
  o.SheetDrawLength = (const float[]){50, 100, 300}[rng() % 3];
  o.TotalPages = 3;
  SheetBoxes& sheet = b.sheet;
  sheet.PageRowsText = QStringLiteral("50");
  sheet.PageColumnsText = QStringLiteral("2");
  sheet.PageNumberText = QStringLiteral("1");
  sheet.typedTotal = rng() % 2 == 0;
  if (sheet.typedTotal) sheet.TotalPagesText = QStringLiteral("3");
  // Matches profile_general, whose sample lines carry two fields after their pairs.
  sheet.ParameterCountText = QStringLiteral("2");
  sheet.BaseRaiseText = QStringLiteral("0");
  b.BaseElevationText = QStringLiteral("80");
  // One draw for each flag, in the order listed. Adding or moving an entry changes which draw each
  // later choice gets, and with it the run that a given seed produces.
  for (bool* flag : {&b.gridLines, &b.outerFrame, &b.titleBlock, &b.singleSheet, &b.reportTable, &b.baseAuto,
                     &b.addedPoints}) {
    *flag = rng() % 2 != 0;
  }
  b.FlowRelationCode = QString::fromLatin1((const char*[]){"z", "y", "n"}[rng() % 3]);
  b.LeftRightBasis = QString::fromLatin1((const char*[]){"s", "n", "b"}[rng() % 3]);
  b.ProfileRowKind = QString::fromLatin1((const char*[]){"q", "f", "n"}[rng() % 3]);
  sheet.HorizontalScaleText = QString::number((const int[]){500, 1000, 2000}[rng() % 3]);
  sheet.VerticalScaleText = QString::number((const int[]){50, 100, 200}[rng() % 3]);
  s.titleBlock.TitleBlockStyle = static_cast<int16_t>(rng() % 4);
  return b;
}

// dyzdcad's boxes as a user may leave them for the drawer of `style`, and the row file's rows (up to
// three series rows, sometimes with a gap in their codes) in the shared records.
SingleProfileBoxes SingleBoxes(AppState& s, const QString& input, const QString& outDir, SingleProfileStyle style,
                               std::mt19937& rng) {
  SingleProfileBoxes b;
  b.SourceFileText = input;
  b.DxfFileText = outDir + QStringLiteral("/out.dxf");
  // Two boxes tell three styles apart: Reclamation sets the file box, Grid the vertical-line box,
  // and Lines is what remains when neither is set. Reclamation therefore carries the same line
  // style as Lines.
  b.reclamationFile = style == SingleProfileStyle::Reclamation;
  b.VerticalLineStyle = style == SingleProfileStyle::Grid ? VerticalLineKind::Grid : VerticalLineKind::Lines;
  b.StartStationText = rng() % 3 ? QStringLiteral("0+000") : QStringLiteral("0+050");
  b.EndStationText = rng() % 3 ? QStringLiteral("10+000") : QStringLiteral("0+100");
  ForcedRange::apply(b.StartStationText, b.EndStationText, true);
  SheetBoxes& sheet = b.sheet;
  sheet.PaperName = QString::fromLatin1((const char*[]){"A1", "A2", "A3", "A4"}[rng() % 4]);
  sheet.portrait = rng() % 2 == 0;
  sheet.PaperWidthText = QStringLiteral("42");
  sheet.PaperHeightText = QStringLiteral("29.7");
  b.SheetLengthText = QString::number((const int[]){50, 100, 300}[rng() % 3]);
  sheet.PageRowsText = QStringLiteral("50");
  sheet.PageColumnsText = QStringLiteral("2");
  sheet.PageNumberText = QStringLiteral("1");
  sheet.typedTotal = rng() % 2 == 0;
  if (sheet.typedTotal) sheet.TotalPagesText = QStringLiteral("3");
  sheet.BaseRaiseText = QStringLiteral("0");
  for (bool* flag : {&b.outerFrame, &b.titleBlock, &b.singleSheet}) *flag = rng() % 2 != 0;
  sheet.HorizontalScaleText = QString::number((const int[]){500, 1000, 2000}[rng() % 3]);
  sheet.VerticalScaleText = QString::number((const int[]){50, 100, 200}[rng() % 3]);
  s.titleBlock.TitleBlockStyle = static_cast<int16_t>(rng() % 4);
  LoadRowTable(DefaultRowFile(RowFile::SingleProfile), s.profileRows);
  // Gives 0 to 3 series. The loop below starts at 2, so 0 and 1 add no row, and 3 adds two rows
  // after those the file gave.
  const int series = static_cast<int>(rng() % 4);
  int k = s.profileRows.ProfileRowCount;
  for (int i = 2; i <= series; ++i) {
    ++k;
    s.profileRows.ProfileRowNames[static_cast<size_t>(k)] = QStringLiteral("高程") + QString::number(i);
    // One time in five the code skips a number. If series 2 takes code 3 in this way and series 3
    // keeps its own, two rows end up with the same code 3.
    s.profileRows.ProfileRowCodes[static_cast<size_t>(k)] = QString::number(rng() % 5 ? i : i + 1);
  }
  s.profileRows.ProfileRowCount = static_cast<int16_t>(k);
  // Comes after the rows are added, although it sets the flags up to MaxRows and not just up to
  // the new count, so the added rows are covered too.
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) s.profileRows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
  b.standardStations = rng() % 3 != 0;
  // One time in three the stations are plain numbers, sometimes with a small k. Otherwise, one
  // time in four, the start is written with a capital K.
  if (!b.standardStations) {
    b.StartStationText = rng() % 3 ? QStringLiteral("0") : QStringLiteral("k50");
    b.EndStationText = rng() % 3 ? QStringLiteral("10000") : QStringLiteral("100");
  } else if (rng() % 4 == 0) {
    b.StartStationText = QStringLiteral("K0+000");
  }
  // Applied a second time because the branches above may have replaced the forced texts, and
  // because the kind of station is known only now: plain numbers need the ordinal pair, not the
  // standard one.
  ForcedRange::apply(b.StartStationText, b.EndStationText, b.standardStations);
  // Replaces the 0 set earlier with a draw from 0 to 4.
  sheet.BaseRaiseText = QString::number(rng() % 5);
  return b;
}




// Presses the next button while the run lasts. Every press reads at least one byte (or row) of the
// input or ends the run, so a run that outlasts `presses` has stopped advancing.
template <typename Running, typename Next>
void PressNext(Running running, Next next, qint64 presses) {
  // The run is asked before each press, so one that closes itself at its start is not pressed at
  // all. The test allows presses + 1 presses: with a limit of 100, i runs from 0 to 100, and a run
  // still going at i = 101 aborts.
  for (qint64 i = 0; running(); ++i) {
    if (i > presses) qFatal("the check run no longer advances after %lld presses of its next button", i);
    next();
  }
}

// A file that does not exist counts as 0 bytes, so the callers' extra 100 presses are then the
// whole allowance.
qint64 InputSize(const QString& path) { return QFileInfo(path).size(); }

// The range boxes of a check window as a user types them: standard stations three times in four, a
// "K", a station before the origin, a reversed range and a first section 0 among them (or the range
// in force).
struct CheckRange {
  StationKind kind;
  QString start, end;
};
CheckRange DrawCheckRange(std::mt19937& rng) {
  const bool standard = rng() % 4 != 0;
  CheckRange r{standard ? StationKind::Standard : StationKind::Numbered, {}, {}};
  // Start and end are drawn independently, so 0+050 can meet -5+000, and 3 can meet 2. Just the
  // branch of the chosen kind is evaluated, which makes one draw for each text whichever kind it
  // is.
  r.start = standard ? (const char*[]){"0+000", "0+050", "K0+000", "1-050"}[rng() % 4] : (const char*[]){"1", "0", "3"}[rng() % 3];
  r.end = standard ? (const char*[]){"10+000", "0+100", "-5+000"}[rng() % 3] : (const char*[]){"50", "2"}[rng() % 2];
  ForcedRange::apply(r.start, r.end, standard);
  return r;
}

// A check of the distance/elevation window on the layouts given, its boxes and options drawn as its
// settings file and a user give them, made by its job function and pressed through to its end.
void RunElevationCheck(AppState& s, Ui& ui, const QString& input, std::initializer_list<const char*> layouts,
                       qint64 presses, std::mt19937& rng) {
  // Starts from the window's defaults, so that the boxes not drawn below still hold usable values.
  ElevationCheckBoxes b = ElevationCheckDefaults();
  b.press = (const ElevationCheckPress[]){ElevationCheckPress::Confirm, ElevationCheckPress::Previous,
                                         ElevationCheckPress::Redraw}[rng() % 3];
  b.DataFileName = input;
  const CheckRange range = DrawCheckRange(rng);
  b.StationKindCode = range.kind;
  b.StartStationText = range.start;
  b.EndStationText = range.end;
  b.DistanceModeCode = rng() % 2 ? DistanceMode::Cumulative : DistanceMode::Intervals;
  b.ScaleHText = (const char*[]){"1000", "200", "5000"}[rng() % 3];
  b.ScaleVText = (const char*[]){"200", "100", "1000"}[rng() % 3];
  // An initializer_list has no index operator, hence the iterator arithmetic. The list must not be
  // empty, as the modulus would divide by zero.
  b.MethodCode = QString::fromLatin1(*(layouts.begin() + rng() % layouts.size()));
  b.WaterDepthMode = (const char*[]){"zhijieJS", "AutoFindSMG", "nothink"}[rng() % 3];
  for (bool& required : b.required) required = rng() % 4 == 0;
  // This option is read from the shared state and not from the boxes, so it has to be set before
  // the run starts.
  s.check.CheckOptionFlag = rng() % 2 != 0;
  const Made<ElevationCheckJob> made = MakeElevationCheckJob(b);
  if (!made.shownTo(ui)) return;
  // The window and the canvas are handed to the run by reference and are declared before it, so
  // they are destroyed after it.
  QuietCheckWindow window;
  CanvasRecord canvas(9740, 4330);
  ElevationCheck run(s, ui, window, canvas);
  run.start(made.job());
  PressNext([&] { return run.running(); },
            [&] {
              // One press is this pair, in this order. The caller gives the limit because it
              // depends on the input: bytes for a text file, rows for a workbook.
              run.steppingForward();
              run.step();
            },
            presses);
}

// A workbook input as the user's file: a copy named by its signature, so that whatever a run
// writes beside a workbook lands in the output folder; written only when it changes, so that a run
// again over the same workbook writes nothing of its own. Aborts when the run wrote to the copy.
template <typename Run>
void RunOnWorkbookCopy(const QString& input, const QString& outDir, Run run) {
  QFile in(input);
  const QByteArray bytes = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
  // PK is the signature of a ZIP archive, which an .xlsx file is. Anything else counts as .xls,
  // including an unreadable or empty input and an .xlsx whose first bytes were changed.
  const QString book = outDir + (bytes.startsWith("PK") ? QStringLiteral("/book.xlsx") : QStringLiteral("/book.xls"));
  QFile copy(book);
  // The first run finds no copy, so the open fails and the copy is written. A later run over the
  // same bytes skips the block and leaves the file as it is.
  if (!copy.open(QIODevice::ReadOnly) || copy.readAll() != bytes) {
    // Windows does not delete a file that is still open, so the handle is closed before the
    // removal.
    copy.close();
    QFile::remove(book);
    QFile out(book);
    // The file object lives only inside this block, so the copy is flushed and closed before the
    // run opens it.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size()) qFatal("cannot write the workbook copy");
  }
  run(book);
  // Opened afresh, so that the comparison sees what is on disk after the run. A copy the run
  // deleted or cut short aborts just as an altered one does.
  QFile again(book);
  if (!again.open(QIODevice::ReadOnly) || again.readAll() != bytes) qFatal("the run wrote to its workbook");
}

// A small workbook of three sections (station, then distance/elevation pairs), made once.
QByteArray SectionWorkbook() {
  // Made once because each build saves and reads back a temporary workbook. It is an .xlsx, so
  // RunOnWorkbookCopy names it .xls only after its signature has been changed.
  static const QByteArray bytes =
      WorkbookOfText(Gbk("0+000,-5,80.10,0,81.00,5.5,80.60\n0+050,0,80,4,81,9,80.5\nK0+100,-3,80.2,0,81.2,3,80.7\n"), false);
  return bytes;
}

// The result check of zjhdmsj on one reader, pressed through to its end.
void RunResultCheck(AppState& s, Ui& ui, const QString& input, std::initializer_list<const char*> layouts,
                    std::mt19937& rng) {
  // The window's boxes as a user leaves them, through its job function.
  ResultCheckBoxes b;
  b.DataFileName = input;
  b.ResultLayoutCode = QString::fromLatin1(*(layouts.begin() + rng() % layouts.size()));
  b.standardStations = rng() % 4 != 0;
  // Start and end follow the kind drawn above. The end x is not a station at all, so the job
  // function meets a text it cannot read as one.
  b.StartStationText = b.standardStations ? (const char*[]){"0+000", "0+050", "K0+000"}[rng() % 3] : "1";
  b.EndStationText = b.standardStations ? (const char*[]){"50+000", "0+100", "x"}[rng() % 3] : "50";
  ForcedRange::apply(b.StartStationText, b.EndStationText, b.standardStations);
  b.ParameterCountText = QString::number(rng() % 4);
  b.DistanceLimitText = QString::fromLatin1((const char*[]){"5000", "50", "0"}[rng() % 3]);
  b.ElevationMaxText = QStringLiteral("300");
  b.ElevationMinText = QStringLiteral("30");
  b.autoScale = rng() % 3 != 0;
  // Drawn whether or not automatic scaling is on. A scale of 0 is among the choices of both boxes,
  // so the job function meets it with and without autoScale.
  b.ScaleVText = QString::fromLatin1((const char*[]){"100", "0", "1"}[rng() % 3]);
  b.ScaleHText = QString::fromLatin1((const char*[]){"500", "0", "1"}[rng() % 3]);
  for (bool& flag : b.required) flag = rng() % 5 == 0;
  const Made<ResultCheckJob> made = MakeResultCheckJob(b);
  if (!made.shownTo(ui)) return;
  // The limits belong to the shared state, so they are set before the run starts. They are drawn
  // after the refusal test, so a refused job uses up no draws for them and leaves the state's
  // limits as they were.
  s.check.HeightLimit = (const float[]){1, 0.5f, 0}[rng() % 3];
  s.check.OffsetLimit = (const float[]){1, 0.5f, 0}[rng() % 3];
  QuietResultCheckView view;
  ResultCheckRun run(s, ui, view);
  run.StartResultCheck(made.job());
  // A press reads input, so the file's size in bytes bounds the presses. The extra 100 leaves room
  // for presses that end the run, and for an empty file.
  PressNext([&] { return run.isOpen(); }, [&] { run.next(); }, InputSize(input) + 100);
}

}  // namespace

// Building the list draws nothing; the draws happen when a case runs. The functions keep `rng` by
// reference, so the generator must outlive the returned vector, and they keep the layout words as
// bare pointers, so those must be literals.
std::vector<Case> Cases(std::mt19937& rng) {
  const auto profile = [&rng](const char* layout) {
    return [&rng, layout](AppState& s, Ui& ui, const QString& in, const QString& out) {
      // ProfileBoxes also fills the row table and the paper in `s`, so it has to finish before the
      // drawing reads them; nesting the calls ensures that.
      const Made<ProfileDrawingJob> made = MakeProfileDrawingJob(ProfileBoxes(s, in, out, layout, rng));
      if (made.shownTo(ui)) DrawProfileFromSections(made.job(), s, ui, ProfileRunPort{});
    };
  };
  const auto single = [&rng](SingleProfileStyle style) {
    return [&rng, style](AppState& s, Ui& ui, const QString& in, const QString& out) {
      // As with the profiles, the boxes function fills the row table in `s` before the drawing
      // starts.
      const Made<SingleProfileJob> made = MakeSingleProfileJob(SingleBoxes(s, in, out, style, rng));
      if (made.shownTo(ui)) DrawSingleProfile(made.job(), s, ui);
    };
  };
  const auto field = [&rng](const char* method) {
    return [&rng, method](AppState& s, Ui& ui, const QString& in, const QString& out) {
      // The method word is looked up when the case runs and the result is dereferenced untested,
      // so it must name a registered input form.
      RunFieldBoxes(s, ui, FieldBoxes(FindInputForm(QString::fromLatin1(method))->form, in, out, rng));
    };
  };
  const auto conventional = [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) { DrawCrossSectionsDxf(job, s, ui); };
  const auto draw = [&rng, conventional](const char* layout) {
    return [&rng, layout, conventional](AppState& s, Ui& ui, const QString& in, const QString& out) {
      DrawThroughWindow(s, ui, in, out, layout, rng, QString(), conventional);
    };
  };
  // Shared by the drawing, large-section, GS, result-check and report cases, so an edit here
  // changes all of them. The first number of a section must match its pairs: 0+000 says 5 and has
  // five, up to 88,87.27. The fields after the pairs, the lone P and the letters on some distances
  // give the readers their less regular input.
  const QByteArray ccl = Gbk(
      "0+000, 5 , 3 ,0,87.60,26,87.73,52dx,88.88,65,86.63,88,87.27,SZY, 88.88, 1.35\n0+050, P\n"
      "0+100,4,2,0.0,80.50,10.0,81.00,22.5m,80.25,30.0,80.00,RTK,0,0\n"
      "0+150,3,2,0,81.0,5sw,80.2,10,81.1,DHD,1,2,3,4\n0+200,3,1,0,80,1,81,2,80,SJJGC,80,1.2\n");
  return {
      {"levelling", Gbk("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n0+050,12P\n"
                        "0+100,88.00,1.20,0dx,1.20,-5.5zdm,1.8,7hy,0.9p\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The boxes are made first and the job from them, so a refusal by the window's rules ends
         // the case without a computation.
         const Made<LevelSectionsJob> made = MakeLevelSectionsJob(LevellingBoxes(in, out, rng));
         if (made.shownTo(ui)) ComputeLevelSections(made.job(), s, ui);
       }},
      {"height_diff", Gbk("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n0+050,12P\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         const LevelSectionsBoxes level = LevellingBoxes(in, out, rng);
         // Borrows the stations and the unit from the levelling boxes; the station kind, the
         // distance mode and the output format are left behind because these boxes get no value
         // for them.
         HeightDiffBoxes boxes{.RawFileName = in,
                               .SaveFileName = out + QStringLiteral("/out.txt"),
                               .StartStationText = level.StartStationText,
                               .EndStationText = level.EndStationText,
                               .ReadingUnitCode = level.ReadingUnitCode};
         // Its window takes standard stations only.
         if (ForcedRange::active()) ForcedRange::apply(boxes.StartStationText, boxes.EndStationText, true);
         const Made<HeightDiffJob> made = MakeHeightDiffJob(boxes);
         if (made.shownTo(ui)) ConvertHeightDiffToElevation(made.job(), s, ui);
       }},
      {"qwg", Gbk("0+100,-20.5,80.10,0,81.00,15.2,80.60p\n0+150,-3dx,80,0,81,4.5,80.5p\n0+200,pp\n"),
       field("QWG")},
      {"qjg", Gbk("0+100,81.00,100.00,-20.5,99.10,0,100.00,15.2,99.60p\n0+150,p\n"), field("QJG")},
      {"horizontal", Gbk("0+100,-30.5zdm,81.20,-12.3,81.95,0dx,82.45,12.3,82.10,30.5ydm,81.30\n"
                         "0+150,-5,80,0,81,5,80\n"),
       field("waixian")},
      {"vertical", Gbk("0+100\n-30.5zdm,81.20\n0dx,82.45\n12.3,82.10\n0+150\n-5,80\n0,81\n"), field("waixian_sx")},
      {"begin", Gbk("BEGIN,0+100:0001\n-30.5zdm,81.20\n0dx,82.45\n12.3,82.10,\nBEGIN,150:0002\n-5,80\n0,81\nEND\n"),
       field("BEGIN")},
      {"nky", Gbk("01250, 194.33,  3 \n  -51.29, 195.55\n  0.0, 194.33\n  5.16, 194.37\n"
                  "01300, 190.00,  2 \n  -1, 191\n  0, 190\n"),
       field("nky")},
      {"nkyhd", Gbk("00000,62.454,3\n-5,62.30,\n0,62.13,\n3,61.00,\n00050,60,2\n0,60,\n1,61,\n"), field("nkyhd")},
      {"draw_ccl", ccl, draw("ccl")},
      {"draw_cgh", Gbk("0+000, 3 , 2 ,0.0,81.32,25.32,82.65,40.32,81.45\n0+050,2,1,0,80,5,81\n"), draw("cgh")},
      {"draw_hsy", Gbk("0+000, 3 , 2 ,-25.32,81.32,0.0,82.65,15.0,81.45\n0+050, 2 , 1 ,0,80,5,81\n"), draw("hsy")},
      {"draw_general", Gbk("0+000,3,2,0,81.32,25.32,82.65,40.32,81.45,a,b\n0+050,2,1,0,80,5,81,c,d\n"),
       [&rng, conventional](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The parameter count M of the general file: 2.
         DrawThroughWindow(s, ui, in, out, "zdy", rng, QStringLiteral("2"), conventional);
       }},
      {"draw_nky", Gbk("01250, 194.33,  3 \n  -51.29, 195.55\n  0.0, 194.33\n  5.16, 194.37\n"), draw("nky")},
      {"draw_nkyhd", Gbk("00000,62.454,3\n-5,62.30,\n0,62.13,\n3,61.00,\n"), draw("nkyhd")},
      {"profile_ccl", Gbk("0+000gq, 5 , 3 ,0d,87.60,26,87.73,52dx,88.88,65,86.63,88,87.27,SZY, 88.88, 1.35\n"
                          "0+050, 88.2+桥p\n0+060,涵洞pp\n0+100zq,4,1,-10.0h,80.50,0.0,81.00,22.5m,80.25,30.0,80.00,RTK,0,0\n"
                          "0+150,3,2,0,81.0,5s,80.2,10,81.1,DHD,1,2,3,4\n0+200,3,1,0,80,1,81,2,80,SJJGC_GL,80,1.2\n"),
       profile("ccl")},
      {"profile_general", Gbk("0+000,3,2,0,81.32,25.32,82.65,40.32,81.45,a,b\n0+050,2,1,0,80,5,81,c,d\n"),
       profile("tongyongtxt")},
      {"profile_hd", Gbk("00000,62.454,3\n-5,62.30,d\n0,62.13,\n3,61.00,zdx\n00050,60,2\n0,60,\n1,61,\n"),
       profile("nkyhd")},
      {"single_grid", Gbk("K0+000,101.2,100.5\n0+050dj,101.8,100.6,0+080,地类界p\n0+100,102.34,100.7,3\n"
                          "0+100.5,0p\n1250,99,98\n0+150,pp\n0+200,100.9,100.9\n"),
       single(SingleProfileStyle::Grid)},
      {"single_lines", Gbk("0+000,98.9,1\nK0+050,102.34,2\n0+100,99.5\n0+150,0p\n0+200,100\n0+,3\n"),
       single(SingleProfileStyle::Lines)},
      {"single_nky", Gbk("渠道纵断\n00000,0,61.2,\n00050,0,60.90,dj\n00100,x,61.5,\n0+150,0,62,p\n"),
       single(SingleProfileStyle::Reclamation)},
      {"draw_large", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The window's boxes (dhdcad) with the choices drawn at random, made into its job.
         DrawJob(s, in, out, "ccl", rng);
         // DrawJob has just filled s.job and s.drawing; the boxes take the output name, the start
         // station, the paper and several options from there and draw the rest anew.
         LargeDrawingBoxes b;
         b.SourceFileText = in;
         b.DxfFileText = s.job.DxfFileName;
         // One time in four the filter says txt although the sample is a ccl file, so the run also
         // meets a layout and a filter that differ.
         b.FileFilterCode = rng() % 4 ? QStringLiteral("ccl") : QStringLiteral("txt");
         SheetBoxes& sheet = b.sheet;
         sheet.ParameterCountText = QString::number(rng() % 3);
         // Drawn afresh, apart from the kind DrawJob drew. Only n counts as numbered below; both y
         // and the station text get the standard end 0+150.
         b.StationKindFlag = QString::fromLatin1((const char*[]){"y", "n", "K0+000"}[rng() % 3]);
         b.StartStationText = s.job.StartStationText;
         b.EndStationText = b.StationKindFlag == u"n" ? QStringLiteral("4") : QStringLiteral("0+150");
         // DrawJob applied the range by its own kind, so it is applied again by the kind drawn
         // here; otherwise a standard start could meet an ordinal end.
         ForcedRange::apply(b.StartStationText, b.EndStationText, b.StationKindFlag != u"n");
         const DrawingOptions& o = s.drawing;
         sheet.PaperName = o.PaperName;
         sheet.portrait = o.SheetOrientation == u"z";
         sheet.PageRowsText = sheet.PageColumnsText = QStringLiteral("2");
         sheet.PageNumberText = QStringLiteral("1");
         sheet.HorizontalScaleText = QString::number((const int[]){500, 2000, 10000}[rng() % 3]);
         sheet.VerticalScaleText = QString::number((const int[]){50, 100, 250}[rng() % 3]);
         b.PageLengthText = QString::number((const int[]){1, 100, 300}[rng() % 3]);
         sheet.typedTotal = rng() % 2 == 0;
         sheet.TotalPagesText = QStringLiteral("3");
         sheet.BaseRaiseText = QStringLiteral("0");
         b.fill = rng() % 3 == 0;
         if (b.fill) sheet.HorizontalScaleText.clear();  // the window empties the box
         // Not combined with `fill`: the && stops there, and no draw is made either. The box is
         // thus set in two runs out of nine, 2/3 times 1/3.
         b.ownSheet = !b.fill && rng() % 3 == 0;
         b.VerticalLineStyle = rng() % 2 ? VerticalLineKind::Grid : VerticalLineKind::Lines;
         b.titleBlock = o.TitleBlockFlag;
         b.outerFrame = o.OuterFrameFlag;
         b.FlowRelationCode = o.FlowRelationCode;
         b.LeftRightBasis = o.LeftRightBasis;
         // Called before the flags are drawn, so that the flags of the loop below are the ones the
         // drawing sees.
         LargeDrawingTable(s);
         // Each of the rows 1 to 5 is left out one time in four, independently, so a run may have
         // few rows or none.
         for (int i = 1; i <= 5; ++i) s.profileRows.ProfileRowFlags[i] = static_cast<int16_t>(rng() % 4 ? 1 : 0);
         const Made<LargeDrawingJob> made = MakeLargeDrawingJob(b);
         if (made.shownTo(ui)) DrawLargeCrossSections(made.job(), s, ui);
       }},
      {"alignment_polyline", Gbk("JD0,,100.5,200.25,1\nJD1,r300,150,260,2\n\nJD2,,80,300,3\nJD3,,90,310,4\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         RunAlignmentWindow(s, ui, AlignmentWindowBoxes(in, out, "zhixian_csv", rng));
       }},
      {"alignment_boundary", Gbk("J1,100,200\nJ2,150,260\nJ3,80,300\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The mode word is drawn while the arguments are evaluated, before the function makes its
         // own draws for the boxes.
         RunAlignmentWindow(s, ui, AlignmentWindowBoxes(in, out, rng() % 2 ? "line" : "jiezhidian_csv", rng));
       }},
      {"alignment_curves", Gbk("JD0,,100.5,200.25,1\nJD1,r300,150,260,2\nJD2,R50,80,300,3\nJD3,r,90,310,4\n"
                               "JD4,,120,330,5\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         AlignmentBoxes b = AlignmentWindowBoxes(in, out, rng() % 2 ? "zxhexianTJZH" : "quxian_csv", rng);
         // Three times in four the drawn method gives way to DAT. With the one in five that
         // already drew it, DAT comes up in 3/4 + 1/4 x 1/5 = 80 percent of the runs, and the
         // other methods share the rest.
         if (rng() % 4) b.MethodCode = QStringLiteral("DAT");
         RunAlignmentWindow(s, ui, b);
       }},
      {"land_occupation", Gbk(" 0+000.00,A,0.00,0.00,12.30,10,20\n 0+100.00,ZYD,70.71,70.71,0.00,10,20\n"
                              " 0+125.00,zd,90.40,86.01,0.00,10,20\n 0+178.54,YZD,141.42,100.00,0.00,10,20\n"
                              " 0+237.12,C,200.00,100.00,12.80,10,20\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The window (TUzdline): its job function, then the run.
         LandOccupationBoxes b;
         b.SourceFileName = in;
         b.SaveFileName = out + QStringLiteral("/x.csv");
         // The sample lines have one form, seven fields each, whichever layout is drawn, so one
         // run in four reads them under the other layout word.
         b.LandInputLayoutCode = rng() % 4 ? QStringLiteral("hanS1S2") : QStringLiteral("hanS1");
         b.DistanceModeCode = QString::fromLatin1((const char*[]){"xiangduiquankuan", "bankuan", "jueduiquankuan", "x"}[rng() % 4]);
         b.OutputFormatCode = QString::fromLatin1(
             (const char*[]){"twoDXtwo", "zuoDXtwo", "youDXtwo", "twoDXone", "zuoDXone", "youDXone", "zdy"}[rng() % 7]);
         const Made<LandOccupationJob> made = MakeLandOccupationJob(b);
         if (!made.shownTo(ui)) return;
         // Created only once the job is accepted; it must live until the call below returns, since
         // the worker gets it by reference.
         NoAlignmentDialog dialog;
         LandOccupationLines(made.job(), s, ui, dialog);
       }},
      {"draw_begin", Gbk("BEGIN,0+100:0001\n-30.5zdm,81.20\n0dx,82.45\n12.3,82.10\nBEGIN,0+150\n-5,80\n0,81\nEND\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The BEGIN file needs its own drawer, so this case passes one in place of the
         // conventional one that the `draw` cases use. The inner `s` and `ui` are the same
         // objects, handed on by DrawThroughWindow.
         DrawThroughWindow(s, ui, in, out, "begin", rng, QString(),
                           [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) { DrawBeginSectionsDxf(job, s, ui); });
       }},
      {"draw_gs_ccl", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The GS sheet: the input is also its own comparison file, read in step.
         const char* scope = (const char*[]){"all", "single", "n"}[rng() % 3];
         // Drawn in a statement of its own, like the scope above. C++ leaves the order in which
         // arguments are evaluated open, so two draws inside the call could swap between compilers
         // and change what a seed gives.
         const bool compare = rng() % 2 == 1;
         DrawGsThroughWindow(s, ui, in, out, "ccl", rng, QString(), scope, compare);
       }},
      {"draw_gs_general", Gbk("0+000,3,2,0,81.32,25.32,82.65,40.32,81.45,a\n0+050,2,1,0,80,5,81,c\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // The scope is fixed and no comparison is made: the comparison would be the input read as
         // a standard file, and this sample is a general one.
         DrawGsThroughWindow(s, ui, in, out, "zdy", rng, QStringLiteral("1"), "single", false);
       }},
      // The raw-data checks of form2 and zj_zhpic, pressed through section by section.
      {"check_levelling", Gbk("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n0+050,88.5,140,0,140,-5zdm,150,5,145p\n"
                              "0+100,88.00,120,0dx,120,-5.5zdm,180,7ydm,90p\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         // The window's boxes as a user leaves them, through its job function.
         LevellingCheckBoxes b = LevellingCheckRowBoxes({in, {}, {}, {}});
         // The kind, the start and the end are taken over together, because the texts fit only the
         // kind they were drawn with.
         const CheckRange range = DrawCheckRange(rng);
         b.StationKindCode = range.kind;
         b.StartStationText = range.start;
         b.EndStationText = range.end;
         b.DistanceModeCode = rng() % 2 ? DistanceMode::Cumulative : DistanceMode::Intervals;
         b.ReadingUnitCode = (const ReadingUnit[]){ReadingUnit::Metre, ReadingUnit::Centimetre, ReadingUnit::Millimetre}[rng() % 3];
         b.ScaleHText = QString::fromLatin1((const char*[]){"1000", "200", "5000"}[rng() % 3]);
         b.ScaleVText = QString::fromLatin1((const char*[]){"200", "100", "1000"}[rng() % 3]);
         b.InstrumentReadingLowerLimitText = QStringLiteral("1");
         b.virtualStake = rng() % 3 == 0;
         // Each requirement is switched on one time in four, independently of the others.
         for (bool& code : b.required) code = rng() % 4 == 0;
         const Made<LevellingCheckJob> made = MakeLevellingCheckJob(b);
         if (!made.shownTo(ui)) return;
         QuietCheckWindow window;
         CanvasRecord canvas(8250, 4200);
         LevellingCheck run(s, ui, window, canvas);
         // The run has to be started before the loop, which presses only while running() is true.
         run.StartLevellingCheck(made.job());
         PressNext([&] { return run.running(); },
                   [&] {
                     // A redraw comes before about one press in eight and does not count against
                     // the limit. It checks that redrawing between two sections leaves the run
                     // able to go on.
                     if (rng() % 8 == 0) run.redraw();
                     run.CheckLevellingSections();
                   },
                   InputSize(in) + 100);
       }},
      {"check_qwg", Gbk("0+100,-20.5,80.10,0,81.00,15.2,80.60p\n0+150,-3zdm,80,0dx,81,4.5,80.5p\n0+200,0,81,5,80p\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         // One sample serves two layouts, and the run draws which of them reads it. The limit is
         // the file's size in bytes plus 100, as in the other text cases.
         RunElevationCheck(s, ui, in, {"QWG", "QYG"}, InputSize(in) + 100, rng);
       }},
      {"check_horizontal", Gbk("0+100,-30.5zdm,81.20,-12.3,81.95,0dx,82.45,12.3,82.10,30.5ydm,81.30\n"
                               "0+150,-5,80,0,81,5,80\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         RunElevationCheck(s, ui, in, {"waixian"}, InputSize(in) + 100, rng);
       }},
      {"check_vertical", Gbk("0+100\n-30.5zdm,81.20\n0dx,82.45\n12.3,82.10\n0+150\n-5,80\n0,81\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         RunElevationCheck(s, ui, in, {"waixian_sx"}, InputSize(in) + 100, rng);
       }},
      {"check_begin", Gbk("BEGIN,0+100:0001\n-30.5zdm,81.20,\n0dx,82.45,\n12.3,82.10,\nBEGIN,0+150:0002\n-5,80,\n0,81,\nEND\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         // The sample ends its point lines with a comma, and both BEGIN layouts read the same
         // text.
         RunElevationCheck(s, ui, in, {"begin", "begindouhao"}, InputSize(in) + 100, rng);
       }},
      {"check_nky", Gbk("00000,194.33,4\n-51.29,195.55\n-1.59,194.40\n0.00,194.33\n0.72,194.30\n\n120.5, 87.30,2\n0,87.3\n5,87.5\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         RunElevationCheck(s, ui, in, {"nky", "nkyhd"}, InputSize(in) + 100, rng);
       }},
      {"check_point_code", Gbk("0+000\nb1,-21.56,118.70,\nb2,-17.69,118.64,\nb3,0.00,118.57,dx\nb4,13.03,118.48,\n\n"
                               "0+100\nb15,-30,117.34,\nb16,-15,117.38,m\nb14,0.00,117.49,dx\nb17,3.09,117.87,\nRTK,0,0\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         RunElevationCheck(s, ui, in, {"RTK_JG"}, InputSize(in) + 100, rng);
       }},
      {"check_excel", SectionWorkbook(),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         RunOnWorkbookCopy(in, out, [&](const QString& book) {
           // The limit is the worksheet's row limit here, because a workbook's size in bytes says
           // nothing about its rows: an .xlsx is compressed. The form is drawn without a look at
           // the file, so the 2003 reader can also meet an .xlsx.
           RunElevationCheck(s, ui, book, {"Excel2003", "Excel2007"}, kExcelMaxRows + 100, rng);
         });
       }},
      // The result check of zjhdmsj, one reader each.
      {"result_ccl", ccl,
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) { RunResultCheck(s, ui, in, {"ccl"}, rng); }},
      {"result_design", Gbk("K0+100,2,1,0,95,5,96,7,8\n0+200,3,2,0,95,5zdm,96,8,95.5,7,8\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) {
         // Three layouts read one sample, so a run may take the fields after the pairs under any
         // of them.
         RunResultCheck(s, ui, in, {"cgh", "zdy", "shd"}, rng);
       }},
      {"result_hsy", Gbk("0+000,4,3,-51,95.55,-19,94.39,0.0,94.33,0.2,94.10\n0+050,2,1,0,95,5,96\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) { RunResultCheck(s, ui, in, {"hsy"}, rng); }},
      {"result_nky", Gbk("0+000,194.33,6\n-51.29,195.55\n-1.59,194.40\n0.00dx,194.33\n0.72,194.30\n5.16,194.20\n"
                         "50.92,195.00\n\n0+050,90,2\n0dx,90\n5,91\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) { RunResultCheck(s, ui, in, {"nky"}, rng); }},
      {"result_cgl", Gbk("K0+100 194.33\n-5.2 194.10 -1.5 194.30\n2.0 194.25 6.4 194.00\nK0+150 190\n-1 191\n2 189\n"),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString&) { RunResultCheck(s, ui, in, {"cgl"}, rng); }},
      // The large-section data report (dhdxx).
      {"large_report", ccl,
       [&rng](AppState&, Ui& ui, const QString& in, const QString& out) {
         // The report window's boxes (dhdxx), typed as the user types them.
         LargeSectionReportBoxes b;
         b.SourceFileText = in;
         b.ReportFileText = out + QStringLiteral("/input(数据报告).csv");
         // One time in four the sections are numbered, and the range is then 1 to 3, which ends
         // inside the five sections of the shared sample.
         b.standardStations = rng() % 4 != 0;
         b.StartStationText = b.standardStations ? QStringLiteral("0+000") : QStringLiteral("1");
         b.EndStationText = b.standardStations ? (rng() % 2 ? QStringLiteral("10+000") : QStringLiteral("0+100"))
                                               : QStringLiteral("3");
         ForcedRange::apply(b.StartStationText, b.EndStationText, b.standardStations);
         b.standardFile = rng() % 3 != 0;
         b.ParameterCountText = QString::number(rng() % 4);
         // Column 0 is on in each run and takes no draw, so the report has at least one column;
         // each of the others is on two times in three.
         for (size_t c = 0; c < b.columns.size(); ++c) b.columns[c] = c == 0 || rng() % 3 != 0;
         const Made<LargeSectionReportJob> made = MakeLargeSectionReportJob(b);
         // This writer takes no AppState, which is why the case leaves that parameter unnamed.
         if (made.shownTo(ui)) WriteLargeSectionReport(made.job(), ui);
       }},
      // The Excel section forms of the dialog zhuanhuan, and the cross-sections drawn from a workbook.
      {"excel_sections", SectionWorkbook(),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         RunOnWorkbookCopy(in, out, [&](const QString& book) {
           // The form follows the extension that RunOnWorkbookCopy chose from the signature, so
           // the reader fits the kind of file. The unchanged sample goes to Excel2007; bytes
           // without the signature go to Excel2003.
           const DistanceElevationForm form = book.endsWith(QLatin1String(".xlsx")) ? DistanceElevationForm::Excel2007
                                                                                     : DistanceElevationForm::Excel2003;
           RunFieldBoxes(s, ui, FieldBoxes(form, book, out, rng));
         });
       }},
      {"excel_drawing", SectionWorkbook(),
       [&rng](AppState& s, Ui& ui, const QString& in, const QString& out) {
         // Run from the copy because this drawing writes intermediate files beside its workbook;
         // they land in the output folder and not next to the input.
         RunOnWorkbookCopy(in, out, [&](const QString& book) {
           DrawThroughWindow(s, ui, book, out, "tyxhd", rng, QString(),
                             [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) {
                               // The last argument receives a text from the drawing; nothing here
                               // shows it, so an empty function takes it.
                               DrawFromExcelWorkbook(job, s, ui, [](const QString&) {});
                             });
         });
       }},
  };
}

}  // namespace velmora::fuzz
