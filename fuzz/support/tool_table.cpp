#include "support/tool_table.h"
#include "support/tool_table_parts.h"

#include <QFile>
#include <QFileInfo>

#include <utility>

#include "app/app_state.h"
#include "crosssection/cross_section_controls.h"
#include "crosssection/cross_section_run.h"
#include "fieldcalc/distance_elevation_run.h"
#include "largesection/gs_controls.h"
#include "largesection/gs_run.h"
#include "largesection/large_section_controls.h"
#include "largesection/large_section_report.h"
#include "largesection/large_section_run.h"
#include "largesection/report_controls.h"
#include "profile/profile_controls.h"
#include "profile/profile_from_sections.h"
#include "shell/row_files.h"
#include "fieldcalc/height_diff.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/section_layouts.h"
#include "platform/replace_question.h"
#include "platform/text_util.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "rawcheck/canvas_record.h"
#include "rawcheck/check_ports.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/levelling_check.h"
#include "rawcheck/rawcheck_controls.h"
#include "support/transform_runs.h"
#include "support/worker_cases.h"
#include "resultcheck/result_check.h"
#include "resultcheck/result_check_controls.h"
#include "transform/chainage_renumber.h"
#include "transform/transform_controls.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"
#include "transform/merge_sections.h"
#include "transform/raw_swap.h"
#include "transform/result_swap.h"

namespace velmora::fuzz {

// The range a row's window holds unless the job names one.
void TakeRange(JobParameters& job, const ToolJob& t, const char* start, const char* end) {
  job.StartStationText = t.start.isEmpty() ? QString::fromUtf8(start) : t.start;
  job.EndStationText = t.end.isEmpty() ? QString::fromUtf8(end) : t.end;
}

namespace {

class QuietZhuanhuan : public ZhuanhuanPort {
 public:
  void returnToEndStation() override {}
  void showDialog() override {}
  void clearRawFileBox() override {}
  void setStatusText(const QString&) override {}
};

// The range box texts of a row's window: the row's own unless the job names one.
QString StartText(const ToolJob& t) { return t.start.isEmpty() ? QStringLiteral("0+000") : t.start; }
QString EndText(const ToolJob& t) { return t.end.isEmpty() ? QStringLiteral("10+000") : t.end; }

// zhuanhuan's boxes as the rows leave them: the input form `method` (its code word), the result
// "out.ccl", standard stations, distances from the centre ("ljj"), the second format cgh beside the
// .ccl.
DistanceElevationBoxes ZhuanhuanBoxes(const char* method, const ToolJob& t) {
  DistanceElevationBoxes b{.InputFileName = t.input,
          .SaveFileName = t.outDir + QStringLiteral("/out.ccl"),
          .StartStationText = StartText(t),
          .EndStationText = EndText(t),
          .MethodCode = FindInputForm(QString::fromLatin1(method))->form,
          .OutputFormatCode = SecondFormat::Cgh,
          .StationKindCode = StationKind::Standard,
          .DistanceModeCode = DistanceMode::Cumulative};
  TypeInto(t, b);
  return b;
}

// The distance/elevation window's question before it starts the run, after its job is made.
auto ZhuanhuanAsks(const char* method) {
  return [method](AppState&, Ui& ui, const ToolJob& t) {
    const Made<DistanceElevationJob> made = MakeDistanceElevationJob(ZhuanhuanBoxes(method, t));
    if (!made.shownTo(ui)) return false;
    return AskAboutDistanceElevationOutputs(ui, made.job().outputs, made.job().InputFileName, ZhuanhuanTitle()) ==
           OutputsAnswer::Go;
  };
}

auto Zhuanhuan(const char* method) {
  return [method](AppState& s, Ui& ui, const ToolJob& t) {
    const Made<DistanceElevationJob> made = MakeDistanceElevationJob(ZhuanhuanBoxes(method, t));
    if (!made.shownTo(ui)) return;
    QuietZhuanhuan dialog;
    RunDistanceElevationWorker(made.job(), s, ui, dialog);
  };
}

}  // namespace

void PressThrough(const std::function<bool()>& running, const std::function<void()>& next, int presses) {
  for (int i = 0; running(); ++i) {
    if (i > presses) qFatal("the check run no longer advances after %d presses of its next button", i);
    next();
  }
}

// The distance/elevation window's boxes (zj_zhpic) as the rows' user leaves them for a file of
// `method`: standard stations over the row's range, the limits and scales of its settings file, no
// water depth taken, no code required.
ElevationCheckBoxes ElevationCheckRowBoxes(const ToolJob& t, const char* method) {
  const BoxControls<ElevationCheckBoxes>& c = ElevationCheckControls();
  ElevationCheckBoxes b = ElevationCheckDefaults();
  TypeText(c, b, "Text14", t.input);
  if (!t.start.isEmpty()) TypeText(c, b, "Text4", t.start);
  if (!t.end.isEmpty()) TypeText(c, b, "Text5", t.end);
  for (const ElevationCheckLayoutOption& l : ElevationCheckLayoutOptions()) {
    if (qstrcmp(l.code, method) == 0) Choose(c, b, l.option);
  }
  if (b.MethodCode != QLatin1String(method)) qFatal("the check window has no layout %s", method);
  return b;
}

std::function<void(AppState&, Ui&, const ToolJob&)> ElevationCheckOf(const char* method) {
  return [method](AppState& s, Ui& ui, const ToolJob& t) {
    ElevationCheckBoxes boxes = ElevationCheckRowBoxes(t, method);
    TypeInto(t, boxes);
    const Made<ElevationCheckJob> made = MakeElevationCheckJob(boxes);
    if (!made.shownTo(ui)) return;
    QuietCheckWindow window;
    CanvasRecord canvas(9740, 4330);
    ElevationCheck run(s, ui, window, canvas);
    run.start(made.job());
    PressThrough([&] { return run.running(); },
                 [&] {
                   run.steppingForward();
                   run.step();
                 },
                 200);
  };
}

std::vector<BoxDomain> ElevationCheckBoxDomains() { return DeclaredBoxDomains(ElevationCheckBoundedBoxes()); }

namespace {

}  // namespace

LevellingCheckBoxes LevellingCheckRowBoxes(const ToolJob& t) {
  const BoxControls<LevellingCheckBoxes>& c = LevellingCheckControls();
  LevellingCheckBoxes b = LevellingCheckDefaults();
  TypeText(c, b, "Text16", t.input);
  if (!t.start.isEmpty()) TypeText(c, b, "Text10", t.start);
  if (!t.end.isEmpty()) TypeText(c, b, "Text11", t.end);
  TypeText(c, b, "Text13", QStringLiteral("0"));
  Tick(c, b, "Check3", false);  // no ditch bottom required
  return b;
}

namespace {

// The window's OK on its boxes (the values typed into its declared boxes put in), then the next
// button pressed until the run closes.
void LevellingCheckRun(AppState& s, Ui& ui, const ToolJob& t) {
  LevellingCheckBoxes boxes = LevellingCheckRowBoxes(t);
  if (t.typedBoxes) {
    std::any typed = &boxes;
    t.typedBoxes(typed);
  }
  const Made<LevellingCheckJob> made = MakeLevellingCheckJob(boxes);
  if (!made.shownTo(ui)) return;
  QuietCheckWindow window;
  CanvasRecord canvas(8250, 4200);
  LevellingCheck run(s, ui, window, canvas);
  run.StartLevellingCheck(made.job());
  PressThrough([&] { return run.running(); }, [&] { run.CheckLevellingSections(); }, 200);
}

// The levelling check window's declared boxes: its two scales.
std::vector<BoxDomain> LevellingCheckBoxDomains() {
  std::vector<BoxDomain> domains;
  const std::pair<const char16_t*, QString LevellingCheckBoxes::*> boxes[] = {
      {u"横向比例", &LevellingCheckBoxes::ScaleHText}, {u"竖向比例", &LevellingCheckBoxes::ScaleVText}};
  for (const auto& [label, text] : boxes) {
    const BoxBounds bounds = LevellingCheckScaleBounds(QString::fromUtf16(label));
    domains.push_back({bounds.label, bounds.lowest, bounds.highest, bounds.whole, {},
                       [text = text](std::any& b, const QString& typed) { std::any_cast<LevellingCheckBoxes*>(b)->*text = typed; }});
  }
  return domains;
}

class QuietTransformPorts : public FormatConversionPort, public ShiftPort {
 public:
  void clearSourceBox() override {}
  void showZhuanhuan() override {}
  void clearFileBoxes() override {}
};

// A transformation's row run through its window's job function.
ToolRow OfTransformWindow(const char* window, ToolRow row) {
  row.window = window;
  return row;
}

// The renumbering window at its start reset, as the rows leave it.
RenumberBoxes ResetBoxes() {
  RenumberBoxes b;
  b.mode = RenumberMode::Reset;
  return b;
}

// A range box as the row's window is given it: the job's text, or the row's own.
QString TypedRange(const QString& typed, const char* own) { return typed.isEmpty() ? QString::fromUtf8(own) : typed; }

// The conversion window's boxes for a row: the .ccl converted to the design layout, the output typed
// "out.txt" (the window names it out.cgh).
ConversionBoxes ConversionRowBoxes(const ToolJob& t) {
  const BoxControls<ConversionBoxes>& c = ConversionControls();
  ConversionBoxes b;
  TypeText(c, b, "Text3", t.input);
  TypeText(c, b, "Text4", t.outDir + QStringLiteral("/out.txt"));
  Choose(c, b, "Option1");
  TypeText(c, b, "Text1", TypedRange(t.start, "0+000"));
  TypeText(c, b, "Text2", TypedRange(t.end, "10+000"));
  TypeText(c, b, "Text5", QString());
  Choose(c, b, "Option3");  // ccl
  Choose(c, b, "Option6");  // cgh
  TypeInto(t, b);
  return b;
}

// The append window's status bar, where it tells what it added: shown to the row's user as a message.
class AppendWindowStatus : public AppendPort {
 public:
  explicit AppendWindowStatus(Ui& ui) : ui_(ui) {}
  void clearSourceBox() override {}
  void setStatus(const QString& text) override { ui_.message(text); }

 private:
  Ui& ui_;
};

class QuietRenumberWindow : public RenumberPort {
 public:
  void clearInputBox() override {}
  void clearOutputBox() override {}
  void setStatus(const QString&) override {}
};

}  // namespace

// A second file: a copy of the input beside it (the windows refuse one file named twice), so that
// both files hold the same sections, faults and stations.
QString SecondFileBeside(const QString& input) {
  const QString second = QFileInfo(input).absolutePath() + QStringLiteral("/second.ccl");
  QFile::remove(second);
  QFile::copy(input, second);
  return second;
}

// The drawing windows' question before their run, about the files of `names` in the output folder
// (是 keeps them, 否 replaces them).
std::function<bool(AppState&, Ui&, const ToolJob&)> DrawingWindowAsks(std::initializer_list<const char*> names) {
  QStringList files;
  for (const char* n : names) files << QString::fromUtf8(n);
  return [files](AppState&, Ui& ui, const ToolJob& t) {
    QStringList paths;
    for (const QString& f : files) paths << t.outDir + QLatin1Char('/') + f;
    return KeepExistingDrawing(ui, paths, QStringLiteral("绘制横断图提示"), [](const QString&) {});
  };
}

// The drawing windows' job on a section file: standard stations, A3 across, the data table, the
// plan-sketch strip, frames and title blocks on, the drawing in the output folder.
void DrawingJob(AppState& s, const ToolJob& t, const char* layout) {
  JobParameters& job = s.job;
  job.SourceFileName = t.input;
  job.DxfFileName = t.outDir + QStringLiteral("/out.dxf");
  job.SourceLayoutCode = FindLayout(LayoutTool::Drawing, QString::fromLatin1(layout))->layout;
  job.StationKindFlag = StationFormKind::Standard;
  TakeRange(job, t, "0+000", "10+000");
  job.ArrangementFlag = false;
  DrawingOptions& o = s.drawing;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PageRows = 2;
  o.PageColumns = 2;
  o.PageNumber = 1;
  o.PageCountMode = PageTotal::Counted;
  o.HorizontalScale = 200;
  o.VerticalScale = 100;
  o.SectionsPerSheet = 2;
  o.SketchStripWidth = 20;
  o.DrawingStyleNumber = 1;
  for (bool* flag : {&o.PrintDataFlag, &o.SketchStripFlag, &o.OuterFrameFlag, &o.TitleBlockFlag, &o.AddedPointsFlag}) {
    *flag = true;
  }
  o.VerticalLineStyle = VerticalLineKind::Grid;
  o.CoordinateLabelFlag = false;
  o.CompareFileFlag = false;
  o.FlowRelationCode = FlowRelationKind::NotJudged;
  o.LeftRightBasis = LeftRightBasisKind::NotJudged;
  o.SideBasisCode = SideBasisKind::NotJudged;
  // zdcad's "n" of both, which a single profile takes from the records.
  o.ProfileFlowRelation = FlowRelationKind::AgainstFlow;
  o.GroundPointSide = SideBasisKind::NotJudged;
  s.titleBlock.TitleBlockStyle = 1;
  if (t.typed) t.typed(s);
}

// What the two cross-section windows (hdcad, gzhdcad) name alike, as the rows' user types it: the files,
// standard stations over the row's range, A3 across, 2 x 2 pages of two sections at 1:200 by 1:100, the
// strip 20 mm wide, the survey date; the paper of the list is the window's record (PaperName).
template <class Boxes>
Boxes TypedSectionDrawing(const BoxControls<Boxes>& c, const ToolJob& t) {
  Boxes b;
  b.sheet.PaperName = QStringLiteral("A3");
  TypeText(c, b, "Text16", t.input);
  TypeText(c, b, "Text17", t.outDir + QStringLiteral("/out.dxf"));
  Choose(c, b, "Option11");
  TypeText(c, b, "Text1", t.start.isEmpty() ? QStringLiteral("0+000") : t.start);
  TypeText(c, b, "Text2", t.end.isEmpty() ? QStringLiteral("10+000") : t.end);
  for (const auto& [name, text] : {std::pair{"Text3", "2"}, {"Text6", "2"}, {"Text4", "100"}, {"Text7", "200"},
                                   {"Text5", "2"}, {"Text8", "0"}, {"Text10", "1"}, {"Text14", "20"}, {"Text18", "1"},
                                   {"Text19", "42"}, {"Text20", "29.7"}, {"Text15", "2014.05"}}) {
    TypeText(c, b, name, QString::fromLatin1(text));
  }
  Choose(c, b, "Option10");
  return b;
}

// The option of the drawing window's list of layouts that names `layout` (its drawing word).
const char* CrossSectionLayoutOption(const char* layout) {
  const std::vector<const LayoutChoice*> sources = LayoutChoicesOf(LayoutTool::Drawing);
  const SectionLayout wanted = FindLayout(LayoutTool::Drawing, QString::fromLatin1(layout))->layout;
  for (size_t i = 0; i < sources.size(); ++i) {
    if (FindLayout(LayoutTool::Drawing, QString::fromLatin1(sources[i]->code))->layout == wanted) {
      return kCrossSectionLayoutOptions[i];
    }
  }
  return kCrossSectionLayoutOptions[0];
}

// Typed into the window's controls by name, through its declaration (CrossSectionControls); the paper
// of the list is the window's record (PaperName), not a control.
CrossSectionDrawingBoxes CrossSectionWindowBoxes(const ToolJob& t, const char* layout) {
  const BoxControls<CrossSectionDrawingBoxes>& c = CrossSectionControls();
  CrossSectionDrawingBoxes b = TypedSectionDrawing(c, t);
  Choose(c, b, CrossSectionLayoutOption(layout));
  for (const auto& [name, on] : {std::pair{"Check5", true}, {"Check1", true}, {"Check10", false}, {"Check3", true},
                                 {"Check2", true}, {"Check8", true}, {"Check6", true}, {"Check9", false},
                                 {"Check4", false}, {"Check11", false}}) {
    Tick(c, b, name, on);
  }
  for (const char* option : {"Option5", "Option6", "Option17"}) Choose(c, b, option);
  return b;
}

void RunCrossSectionWindow(AppState& s, Ui& ui, const ToolJob& t, CrossSectionDrawingBoxes boxes,
                           const CrossSectionWorker& worker) {
  TypeInto(t, boxes);
  s.titleBlock.TitleBlockStyle = 1;
  const Made<CrossSectionDrawingJob> made = MakeCrossSectionDrawingJob(boxes);
  if (!made.shownTo(ui)) return;
  worker(made.job(), s, ui);
}

// Typed into the window's controls by name, through its declaration (GsDrawingControls), as the
// cross-section window's are; the paper of the list is the window's record (PaperName).
GsDrawingBoxes GsWindowBoxes(const ToolJob& t, const char* layout) {
  const BoxControls<GsDrawingBoxes>& c = GsDrawingControls();
  GsDrawingBoxes b = TypedSectionDrawing(c, t);
  Tick(c, b, "Check4", QByteArray(layout) != "zdy");
  for (const auto& [name, on] : {std::pair{"Check5", true}, {"Check1", true}, {"Check3", true}, {"Check2", true},
                                 {"Check7", false}, {"Check6", true}, {"Check8", false}}) {
    Tick(c, b, name, on);
  }
  for (const char* option : {"Option6", "Option5", "Option8", "Option15"}) Choose(c, b, option);
  return b;
}

void RunGsWindow(AppState& s, Ui& ui, const ToolJob& t, GsDrawingBoxes boxes) {
  TypeInto(t, boxes);
  s.titleBlock.TitleBlockStyle = 1;
  const Made<GsDrawingJob> made = MakeGsDrawingJob(boxes);
  if (!made.shownTo(ui)) return;
  DrawGsCrossSections(made.job(), s, ui);
}

// The large drawing's records (dhdcad) on a .ccl: 1:1000 by 1:100, pages of 300 mm, the table's five
// rows.
void LargeDrawingRecords(AppState& s, const ToolJob& t) {
  DrawingJob(s, t, "ccl");
  s.job.FileFilterCode = SectionLayout::Ccl;
  s.job.ParameterCount = 0;
  DrawingOptions& o = s.drawing;
  o.PreviewScaleH = 1000;
  o.PreviewScaleV = 100;
  o.SheetDrawLength = 300;
  o.PageCountMode = PageTotal::Counted;
  o.TotalPages = 3;
  o.CheckOptionFlag = false;
  o.ProfileFlag = false;
  o.GsOptionFlag = true;
  LargeDrawingTable(s);
  if (t.typed) t.typed(s);
}

// What the large drawing reads beside its window's boxes: the strip's height and the table's five rows
// (dhdxxzdy's settings).
void LargeDrawingTable(AppState& s) {
  s.drawing.SketchStripWidth = 39;
  ProfileRowTable& rows = s.profileRows;
  rows.ProfileRowCount = 5;
  rows.ProfileRowHeight = 13;
  rows.ProfileRowOption = 2;
  const char* codes[] = {"ZH", "JJ", "LJJ", "PMLT", "1"};
  for (int i = 1; i <= 5; ++i) {
    rows.ProfileRowCodes[static_cast<size_t>(i)] = QString::fromLatin1(codes[i - 1]);
    rows.ProfileRowNames[static_cast<size_t>(i)] = rows.ProfileRowCodes[static_cast<size_t>(i)];
    rows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
  }
}

// Typed into the window's controls by name, through its declaration (LargeDrawingControls); the paper
// of the list is the window's record (PaperName), not a control.
LargeDrawingBoxes LargeWindowBoxes(const ToolJob& t) {
  const BoxControls<LargeDrawingBoxes>& c = LargeDrawingControls();
  LargeDrawingBoxes b;
  b.sheet.PaperName = QStringLiteral("A3");
  TypeText(c, b, "Text15", t.input);
  TypeText(c, b, "Text16", t.outDir + QStringLiteral("/out.dxf"));
  Choose(c, b, "Option11");
  TypeText(c, b, "Text2", t.start.isEmpty() ? QStringLiteral("0+000") : t.start);
  TypeText(c, b, "Text3", t.end.isEmpty() ? QStringLiteral("10+000") : t.end);
  Choose(c, b, "Option7");
  for (const auto& [name, text] : {std::pair{"Text4", "2"}, {"Text5", "2"}, {"Text7", "1"}, {"Text8", "1000"},
                                   {"Text9", "100"}, {"Text12", "0"}, {"Text11", "0"}, {"Text1", "42"},
                                   {"Text14", "29.7"}, {"Text10", "300"}}) {
    TypeText(c, b, name, QString::fromLatin1(text));
  }
  Choose(c, b, "Option10");
  for (const auto& [name, on] : {std::pair{"Check2", true}, {"Check4", true}, {"Check6", true}, {"Check7", false},
                                 {"Check3", true}, {"Check8", false}}) {
    Tick(c, b, name, on);
  }
  for (const char* option : {"Option15", "Option5", "Option6"}) Choose(c, b, option);
  return b;
}

void RunLargeWindow(AppState& s, Ui& ui, const ToolJob& t, LargeDrawingBoxes boxes) {
  if (t.typedBoxes) {
    std::any typed = &boxes;
    t.typedBoxes(typed);
  }
  s.titleBlock.TitleBlockStyle = 1;
  LargeDrawingTable(s);
  const Made<LargeDrawingJob> made = MakeLargeDrawingJob(boxes);
  if (!made.shownTo(ui)) return;
  DrawLargeCrossSections(made.job(), s, ui);
}

namespace {

void LargeDrawingRun(AppState& s, Ui& ui, const ToolJob& t) { RunLargeWindow(s, ui, t, LargeWindowBoxes(t)); }

// The report window's boxes (dhdxx) as the rows' user leaves them: standard stations over the row's
// range, a standard file, every column; its job made by the window's job function, then the report.
void LargeReportRun(AppState&, Ui& ui, const ToolJob& t) {
  const BoxControls<LargeSectionReportBoxes>& c = LargeSectionReportControls();
  LargeSectionReportBoxes b;
  TypeText(c, b, "Text1", t.input);
  TypeText(c, b, "Text2", t.outDir + QStringLiteral("/out(数据报告).csv"));
  Choose(c, b, "Option1");  // standard stations
  TypeText(c, b, "Text4", t.start.isEmpty() ? QStringLiteral("0+000") : t.start);
  TypeText(c, b, "Text5", t.end.isEmpty() ? QStringLiteral("10+000") : t.end);
  TypeText(c, b, "Text3", QStringLiteral("0"));
  Tick(c, b, "Check9", true);  // 标准数据格式（*.ccl）
  for (const char* column : {"Check1", "Check2", "Check3", "Check4", "Check5", "Check6", "Check7", "Check8"}) Tick(c, b, column, true);
  TypeInto(t, b);
  const Made<LargeSectionReportJob> made = MakeLargeSectionReportJob(b);
  if (made.shownTo(ui)) WriteLargeSectionReport(made.job(), ui);
}

// The GS drawing (gzhdcad) of a .ccl, no comparison file.
void GsDrawingRun(AppState& s, Ui& ui, const ToolJob& t) { RunGsWindow(s, ui, t, GsWindowBoxes(t, "ccl")); }

}  // namespace

// The GS window's job: the drawing windows' job, a title block on every sheet, the comparison file
// (when one is asked for) in the .ccl layout.
void GsRecords(AppState& s, const ToolJob& t, const char* layout) {
  DrawingJob(s, t, layout);
  s.drawing.TitleBlockScope = TitleBlockScopeKind::EveryPage;
  s.drawing.CompareCclFlag = true;
  s.job.MergeSideCode = false;
  if (t.typed) t.typed(s);
}

// The profile drawn from sections (zdcad) of a .ccl.
void ProfileRun(AppState& s, Ui& ui, const ToolJob& t) { RunProfileWindow(s, ui, t, ProfileWindowBoxes(t, "ccl")); }

// The profile run's records filled as the profile windows' jobs put them (ProfileWindowBoxes' values),
// on a file of `layout`: for the tests that drive the run through its records (the station sets).
void ProfileRecords(AppState& s, const ToolJob& t, const char* layout) {
  ProfileRowsAndPaper(s);
  const Made<ProfileDrawingJob> made = MakeProfileDrawingJob(ProfileWindowBoxes(t, layout));
  const ProfileRunRecords r = RecordsOfJob(made.job(), s);
  s.job = r.job;
  s.current = r.current;
  s.drawing = r.drawing;
  s.check = r.check;
  if (t.typed) t.typed(s);
}

// The row file as the table options window (zdxxzdy) leaves it: the default rows, four drawn, A3
// across, sheets of 300 mm; the title block of style 1.
void ProfileRowsAndPaper(AppState& s) {
  LoadRowTable(DefaultRowFile(RowFile::Profile), s.profileRows);
  s.profileRows.ProfileRowCount = 4;
  for (int i = 1; i <= ProfileRowTable::MaxRows; ++i) s.profileRows.ProfileRowFlags[static_cast<size_t>(i)] = 1;
  DrawingOptions& o = s.drawing;
  o.PaperName = QStringLiteral("A3");
  o.SheetOrientation = QStringLiteral("h");
  o.PaperWidth = 42;
  o.PaperHeight = 29.7f;
  o.SheetDrawLength = 300;
  o.TotalPages = 3;
  s.titleBlock.TitleBlockStyle = 1;
}

// zdcad's boxes as the rows' user leaves them for a file of `layout`: two sheets a row at 1:1000 by
// 1:100, the base found by the run, a single sheet, the profile table file beside the drawing; a
// general file's parameter count 2.
ProfileDrawingBoxes ProfileWindowBoxes(const ToolJob& t, const char* layout) {
  const BoxControls<ProfileDrawingBoxes>& c = ProfileDrawingControls();
  ProfileDrawingBoxes b;
  b.SourceLayoutCodeP = QString::fromLatin1(layout);  // the layout list's choice, kept by the window
  TypeText(c, b, "Text17", t.input);
  TypeText(c, b, "Text16", t.outDir + QStringLiteral("/out.dxf"));
  TypeText(c, b, "Text1", TypedRange(t.start, "0+000"));
  TypeText(c, b, "Text2", TypedRange(t.end, "10+000"));
  for (const auto& [name, text] : {std::pair{"Text3", "50"}, {"Text4", "2"}, {"Text5", "100"}, {"Text6", "1000"},
                                   {"Text10", "1"}, {"Text12", "2"}, {"Text8", "0"}, {"Text7", "70"}}) {
    TypeText(c, b, name, QString::fromLatin1(text));
  }
  for (const char* option : {"Option4", "Option9", "Option2"}) Choose(c, b, option);
  for (const auto& [name, on] : {std::pair{"Check1", true}, {"Check2", true}, {"Check5", true}, {"Check11", true},
                                 {"Check3", true}, {"Check8", true}, {"Check6", true}, {"Check7", true}}) {
    Tick(c, b, name, on);
  }
  return b;
}

void RunProfileWindow(AppState& s, Ui& ui, const ToolJob& t, ProfileDrawingBoxes boxes) {
  if (t.typedBoxes) {
    std::any typed = &boxes;
    t.typedBoxes(typed);
  }
  ProfileRowsAndPaper(s);
  const Made<ProfileDrawingJob> made = MakeProfileDrawingJob(boxes);
  if (!made.shownTo(ui)) return;
  DrawProfileFromSections(made.job(), s, ui, ProfileRunPort{});
}

// The result check window's boxes (zjhdmsj) as the rows' user leaves them for a file of `layout`:
// standard stations over the row's range, the limits of its settings file, `parameters` values after
// the points of a design record, the scales chosen by the automatic scale.
namespace {
ResultCheckBoxes ResultCheckRowBoxes(const ToolJob& t, const char* layout, int parameters) {
  const BoxControls<ResultCheckBoxes>& c = ResultCheckControls();
  ResultCheckBoxes b;
  TypeText(c, b, "Text14", t.input);
  bool offered = false;
  for (const ResultCheckLayoutOption& l : ResultCheckLayoutOptions()) {
    if (qstrcmp(l.code, layout) == 0) {
      Choose(c, b, l.option);
      offered = true;
    }
  }
  // A layout the window offers no option for (cgl): its job names it as the check's other callers may.
  if (!offered) b.ResultLayoutCode = QString::fromLatin1(layout);
  TypeText(c, b, "Text7", QString::number(parameters));
  Choose(c, b, "Option1");  // standard stations
  TypeText(c, b, "Text4", TypedRange(t.start, "0+000"));
  TypeText(c, b, "Text5", TypedRange(t.end, "10+000"));
  TypeText(c, b, "Text6", QStringLiteral("500"));
  TypeText(c, b, "Text8", QStringLiteral("2000"));
  TypeText(c, b, "Text9", QStringLiteral("30"));
  TypeText(c, b, "Text2", QStringLiteral("200"));
  TypeText(c, b, "Text3", QStringLiteral("1000"));
  Tick(c, b, "Check8", true);  // 比例自调
  return b;
}
}  // namespace

// The result check of zjhdmsj on the layout `layout`: the window's OK on its boxes, then pressed
// through to its summary ("无错误,继续下一步"); a field that is no number stops the check before any
// summary.
std::function<void(AppState&, Ui&, const ToolJob&)> ResultCheckOf(const char* layout, int parameters) {
  return [layout, parameters](AppState& s, Ui& ui, const ToolJob& t) {
    ResultCheckBoxes boxes = ResultCheckRowBoxes(t, layout, parameters);
    if (t.typedBoxes) {
      std::any typed = &boxes;
      t.typedBoxes(typed);
    }
    const Made<ResultCheckJob> made = MakeResultCheckJob(boxes);
    if (!made.shownTo(ui)) return;
    QuietResultCheckView window;
    ResultCheckRun run(s, ui, window);
    run.StartResultCheck(made.job());
    PressThrough([&] { return run.isOpen(); }, [&] { run.next(); }, 200);
  };
}

std::vector<BoxDomain> ResultCheckBoxDomains() {
  const auto typed = [](QString ResultCheckBoxes::*text) {
    return [text](std::any& boxes, const QString& typed) { std::any_cast<ResultCheckBoxes*>(boxes)->*text = typed; };
  };
  std::vector<BoxDomain> domains;
  const std::pair<BoxBounds, QString ResultCheckBoxes::*> boxes[] = {
      {ResultCheckScaleBounds(QStringLiteral("竖向比例")), &ResultCheckBoxes::ScaleVText},
      {ResultCheckScaleBounds(QStringLiteral("横向比例")), &ResultCheckBoxes::ScaleHText},
      {ResultCheckParameterCountBounds(), &ResultCheckBoxes::ParameterCountText},
  };
  for (const auto& [bounds, text] : boxes) {
    domains.push_back(
        {bounds.label, bounds.lowest, bounds.highest, bounds.whole, {}, typed(text), {}, false, bounds.mayBeEmpty});
  }
  return domains;
}

// The standard section file's seed. A label (the distance of each pair, fields 4, 6, 8...) is a
// number that may be followed by a code of the vocabulary ("0hz"). The QWG trailer's two values are
// texts: their writer fixes them ("0", "0") and every tool carries them over as read, never reads them
// as numbers (a levelling trailer's values are numbers, but this seed carries QWG).
QByteArray CclSeed() { return Gbk("0+100,3,2,0hz,80.10,5,81.00,10hy,80.60,QWG,0,0\n0+150,2,1,0,80,4.5,80.5,QWG,0,0\n"); }

// A row of the standard section file: the layout's one seed and range, its field exceptions (the
// labels may carry a code, the QWG trailer's values are texts), the tool's own run, outputs and
// success words. Rows of one layout share their seed, so the properties give them one verdict.
ToolRow CclRow(const char* name, std::function<void(AppState&, Ui&, const ToolJob&)> run, QStringList outputs,
               QString success, std::function<bool(AppState&, Ui&, const ToolJob&)> ask) {
  return {.name = name,
          .layout = "ccl",
          .seed = CclSeed(),
          .inputName = "in.ccl",
          .run = std::move(run),
          .ask = std::move(ask),
          .outputs = std::move(outputs),
          .success = std::move(success),
          .start = QStringLiteral("0+000"),
          .end = QStringLiteral("10+000"),
          .emptyStart = QStringLiteral("1+000"),
          .emptyEnd = QStringLiteral("2+000"),
          .cutEnd = QStringLiteral("0+120"),
          .notNumbers = {{1, 11}, {1, 12}, {2, 9}, {2, 10}},
          .mayCarryCode = EveryOtherField(4)};
}

// A row of the distance/elevation window for its input form `method` (also the row's layout): the
// window's job and question, the .ccl and .cgh it writes, the range and an empty range and an end
// between the seed's two sections.
ToolRow ZhuanhuanRow(const char* name, const char* method, QByteArray seed, const char* inputName, const char* success,
                     std::function<bool(const FieldPlace&)> mayCarryCode) {
  return InStandardRange({.name = name,
                          .window = "zhuanhuan",
                          .modes = {method},
                          .layout = method,
                          .seed = std::move(seed),
                          .inputName = inputName,
                          .run = Zhuanhuan(method),
                          .ask = ZhuanhuanAsks(method),
                          .outputs = {QStringLiteral("out.ccl"), QStringLiteral("out.cgh")},
                          .success = QString::fromUtf8(success),
                          .mayCarryCode = std::move(mayCarryCode),
                          .endSuccess = QStringLiteral("数据计算结束")},
                         "0+120");
}

ToolRow InStandardRange(ToolRow row, const char* cutEnd) {
  row.start = QStringLiteral("0+000");
  row.end = QStringLiteral("10+000");
  row.emptyStart = QStringLiteral("1+000");
  row.emptyEnd = QStringLiteral("2+000");
  row.cutEnd = QString::fromLatin1(cutEnd);
  return row;
}

bool FirstField(const FieldPlace& p) { return p.field == 1; }
bool PointLineFirstField(const FieldPlace& p) { return p.line != 1 && p.line != 5 && p.field == 1; }

ToolRow ReclamationRange(ToolRow row, const char* emptyStart, const char* emptyEnd, const char* cutEnd) {
  row.emptyStart = QString::fromLatin1(emptyStart);
  row.emptyEnd = QString::fromLatin1(emptyEnd);
  row.cutEnd = QString::fromLatin1(cutEnd);
  row.stations = {{1, 1}, {5, 1}};
  return row;
}

QByteArray QygSeed() { return Gbk("0+100,81.00,-20.5,80.10,0,81.00,15.2,80.60p\n0+150,81,-3zdm,80,0dx,81,4.5,80.5p\n"); }

QByteArray DistanceElevationSeed(std::string_view form) {
  // The vertical pairs: a station line, then "distance,elevation" a line.
  if (form == "waixian_sx") return Gbk("0+100\n-30.5zdm,81.20\n0dx,82.45\n12.3,82.10\n0+150\n-5,80\n0,81\n");
  // The BEGIN file: headers "BEGIN,station:serial", the point lines as the vertical pairs (a comma
  // after the elevation allowed), "END".
  if (form == "BEGIN") {
    return Gbk("BEGIN,0+100:0001\n-30.5zdm,81.20\n0dx,82.45\n12.3,82.10,\nBEGIN,0+150:0002\n-5,80\n0,81\nEND\n");
  }
  // The reclamation files: a header "station, centre elevation, count" with the station in metres
  // ("01250" is 1+250), then the points; .hd point lines close with a comma (a code may follow).
  // The count is a number field too: "2x" or "" is no count.
  if (form == "nky") {
    return Gbk("01250, 194.33,  3 \n  -51.29, 195.55\n  0.0, 194.33\n  5.16, 194.37\n01300, 190.00,  2 \n  -1, 191\n  0, 190\n");
  }
  if (form == "nkyhd") return Gbk("00000,62.454,3\n-5,62.30,\n0,62.13,\n3,61.00,\n00050,60,2\n0,60,\n1,61,\n");
  qFatal("no seed of the distance/elevation form %.*s", static_cast<int>(form.size()), form.data());
}

const char* const kCheckWritesNothing = "a check: it writes no file";
const char* const kVerticalSections = "0+100: -30.5 81.20 ZDM; 0 82.45 DX; 12.3 82.10\n0+150: -5 80; 0 81";
const char* const kNkySections = "01250: -51.29 195.55; 0 194.33; 5.16 194.37\n01300: -1 191; 0 190";
const char* const kNkyhdSections = "00000: -5 62.30; 0 62.13; 3 61.00\n00050: 0 60; 1 61";
ReadBackOutput ProfileTableOut() { return {.file = "out(纵断成果表).csv", .layout = "profile_table", .prefix = false}; }

// The reclamation layouts' stations are metres ("01250"): no prefixed or fractional station is put in
// place of the first.
ToolRow ReclamationReadsBack(ToolRow row, std::vector<ReadBackOutput> outputs) {
  const bool hd = QByteArray(row.layout) == "nkyhd";
  row = ReadsBack(std::move(row), hd ? kNkyhdSections : kNkySections, std::move(outputs));
  row.readBackStations.clear();
  return row;
}

ToolRow NkyRange(ToolRow row) { return ReclamationRange(std::move(row), "5+000", "6+000", "1+280"); }
ToolRow NkyhdRange(ToolRow row) { return ReclamationRange(std::move(row), "1+000", "2+000", "0+020"); }


ToolRow ReadsBack(ToolRow row, const char* of, std::vector<ReadBackOutput> outputs) {
  row.readBackOf = QString::fromUtf8(of);
  row.readBack = std::move(outputs);
  return row;
}

ToolRow NothingToReadBack(ToolRow row, const char* why) {
  row.readBackNone = why;
  return row;
}

// The labels' codes are kept (upper-cased, as every reader takes them).
const char* const kCclSections = "0+100: -5 80.10 HZ; 0 81.00; 5 80.60 HY\n0+150: 0 80; 4.5 80.5";
ReadBackOutput CclOut(const char* file) { return {.file = file, .layout = "ccl"}; }
ReadBackOutput CghOut(const char* file) { return {.file = file, .layout = "cgh", .codes = false}; }
ReadBackOutput DxfOut(bool prefix, const char* layout, const char* file) {
  return {.file = file, .layout = layout, .prefix = prefix};
}

ToolRow WithBoxes(ToolRow row, std::vector<BoxDomain> boxes) {
  row.boxes = std::move(boxes);
  return row;
}

ToolRow OfWindow(const char* window, ToolRow row) {
  row.window = window;
  return row;
}

ToolRow InModes(std::vector<const char*> modes, ToolRow row) {
  row.modes = std::move(modes);
  return row;
}

// A row whose drawings are on framed sheets.
ToolRow Sheets(ToolRow row) {
  row.drawsSheets = true;
  return row;
}

// The levelling seed's sections: elevations of the centre plus the backsight less each reading.
const char* const kLevelledSections = "0+000: -26 87.73; 0 88.88; 13 89.63\n0+050: -5 88.40 ZDM; 0 88.50; 5 88.45";

QByteArray LevellingSeed() {
  return Gbk("0+000,88.88,1.35,0,1.35,-26,2.50,13,0.60p\n0+050,88.5,1.40,0,1.40,-5zdm,1.50,5,1.45p\n");
}

namespace {


// The raw swap (yszy) in the mode `form` on the book `seed` of `layout`: the mode's option pressed, the
// swapped book written as out.txt. Its read-back is the QWG mode's (the pairs mirrored alike); the
// other modes copy their head fields as read.
ToolRow RawSwapRow(const char* name, const char* layout, QByteArray seed, RawForm form,
                   std::function<bool(const FieldPlace&)> mayCarryCode, const char* cutEnd) {
  // The mode's word and its options (RawSwapWindowModes).
  const auto [mode, formOptions] = [form]() -> std::pair<const char*, std::vector<const char*>> {
    switch (form) {
      case RawForm::Szy: return {"levelling", {"Option1"}};
      case RawForm::Qwg: return {"qwg", {"Option2", "Option5"}};
      case RawForm::Qyg: return {"qyg", {"Option2", "Option3"}};
      case RawForm::Qjg: return {"qjg", {"Option2", "Option4"}};
    }
    return {"", {}};
  }();
  const std::vector<const char*> options = formOptions;  // a copy: a lambda captures no structured binding here
  return {.name = name,
          .window = "yszy",
          .modes = {mode},
          .layout = layout,
          .seed = std::move(seed),
          .inputName = "raw.txt",
          .run =
              [options](AppState& s, Ui& ui, const ToolJob& t) {
                const BoxControls<RawSwapBoxes>& c = RawSwapControls();
                RawSwapBoxes b;
                TypeText(c, b, "Text1", t.input);
                TypeText(c, b, "Text2", t.outDir + QStringLiteral("/out.txt"));
                TypeText(c, b, "Text3", TypedRange(t.start, "0+000"));
                TypeText(c, b, "Text4", TypedRange(t.end, "10+000"));
                for (const char* option : options) Choose(c, b, option);
                TypeInto(t, b);
                RunRawSwap(b, s, ui);
              },
          .outputs = {QStringLiteral("out.txt")},
          .success = QStringLiteral("转换数据终点桩号"),
          .start = QStringLiteral("0+000"),
          .end = QStringLiteral("10+000"),
          .emptyStart = QStringLiteral("1+000"),
          .emptyEnd = QStringLiteral("2+000"),
          .cutEnd = QString::fromLatin1(cutEnd),
          // A distance may carry a code of the vocabulary, as the computation reads it.
          .mayCarryCode = std::move(mayCarryCode),
          .readBackNone = "the mirrored pairs are read back on the QWG mode's row; the head fields are copied as read",
          .boxes = DeclaredBoxDomains(RawSwapBoundedBoxes())};
}

std::vector<ToolRow> CoreRows() {
  const QByteArray qwg = Gbk("0+100,-20.5,80.10,0,81.00,15.2,80.60p\n0+150,-3zdm,80,0dx,81,4.5,80.5p\n");
  const QByteArray levelling = LevellingSeed();
  const QByteArray qjg = Gbk("0+100,81.00,100.00,-20.5,99.10,0,100.00,15.2,99.60p\n0+150,p\n");
  return {
      // zhuanhuan, the distance/elevation computation.
      // The QWG form codes its first distance only: the letters after the others are dropped.
      ReadsBack(WithBoxes(ZhuanhuanRow("zhuanhuan_qwg", "QWG", qwg, "raw.txt", "已无数据可读，完成当前数据桩号", EveryOtherField(2)),
                          DeclaredBoxDomains(DistanceElevationBoundedBoxes({}))),
                "0+100: -20.5 80.10; 0 81.00; 15.2 80.60\n0+150: -3 80 ZDM; 0 81; 4.5 80.5", {CclOut(), CghOut()}),
      ReadsBack(ZhuanhuanRow("zhuanhuan_horizontal", "waixian",
                             Gbk("0+100,-30.5zdm,81.20,0dx,82.45,12.3,82.10,20,81.90\n0+150,-5,80,0,81,5,80\n"), "raw.txt",
                             "当前已计算数据桩号为", EveryOtherField(2)),
                "0+100: -30.5 81.20 ZDM; 0 82.45 DX; 12.3 82.10; 20 81.90\n0+150: -5 80; 0 81; 5 80", {CclOut(), CghOut()}),
      // The true and assumed heights: station, H, F, then the pairs; the second section a marker.
      // The elevations true: the assumed ones less F plus H. The marker record (0+150) is no measured
      // section.
      ReadsBack(ZhuanhuanRow("zhuanhuan_qjg", "QJG", qjg,
                             "raw.txt", "已无数据可读，完成当前数据桩号", EveryOtherField(4)),
                "0+100: -20.5 80.10; 0 81.00; 15.2 80.60", {CclOut(), CghOut()}),
      ReadsBack(ZhuanhuanRow("zhuanhuan_vertical", "waixian_sx", DistanceElevationSeed("waixian_sx"), "raw.hdm",
                             "当前已计算数据桩号为", FirstField),
                kVerticalSections, {CclOut(), CghOut()}),
      ReadsBack(ZhuanhuanRow("zhuanhuan_begin", "BEGIN", DistanceElevationSeed("BEGIN"), "raw.hdm", "当前读取终点桩号为",
                             FirstField),
                kVerticalSections, {CclOut(), CghOut()}),
      ReclamationReadsBack(ReclamationRange(ZhuanhuanRow("zhuanhuan_nky", "nky", DistanceElevationSeed("nky"), "raw.hdm",
                                                         "已无数据可读，完成当前数据桩号", PointLineFirstField),
                                            "5+000", "6+000", "1+280"),
                           {CclOut(), CghOut()}),
      ReclamationReadsBack(ReclamationRange(ZhuanhuanRow("zhuanhuan_nkyhd", "nkyhd", DistanceElevationSeed("nkyhd"), "raw.hd",
                                                         "已无数据可读，完成当前数据桩号", PointLineFirstField),
                                            "1+000", "2+000", "0+020"),
                           {CclOut(), CghOut()}),
      // The raw checks: form2 (levelling) and zj_zhpic (distance/elevation layouts).
      {.name = "form2",
       .window = "form2",
       .layout = "levelling",
       .seed = levelling,
       .inputName = "raw.txt",
       .run = LevellingCheckRun,
       .success = QStringLiteral("继续下一步"),
       .start = QStringLiteral("0+000"),
       .end = QStringLiteral("10+000"),
       .emptyStart = QStringLiteral("1+000"),
       .emptyEnd = QStringLiteral("2+000"),
       .cutEnd = QStringLiteral("0+020"),
       .mayCarryCode = EveryOtherField(4),
       .readBackNone = kCheckWritesNothing,
       .boxes = LevellingCheckBoxDomains()},
      {.name = "zj_zhpic_qwg",
       .window = "zj_zhpic",
       .modes = {"QWG"},
       .layout = "QWG",
       .seed = qwg,
       .inputName = "raw.txt",
       .run = ElevationCheckOf("QWG"),
       .success = QStringLiteral("无错误"),
       .start = QStringLiteral("0+000"),
       .end = QStringLiteral("10+000"),
       .emptyStart = QStringLiteral("1+000"),
       .emptyEnd = QStringLiteral("2+000"),
       .cutEnd = QStringLiteral("0+120"),
       .mayCarryCode = EveryOtherField(2),
       .readBackNone = kCheckWritesNothing,
       .boxes = ElevationCheckBoxDomains()},
      // The horizontal form's second reader, on the seed of zhuanhuan_horizontal.
      {.name = "zj_zhpic_horizontal",
       .window = "zj_zhpic",
       .modes = {"waixian"},
       .layout = "waixian",
       .seed = Gbk("0+100,-30.5zdm,81.20,0dx,82.45,12.3,82.10,20,81.90\n0+150,-5,80,0,81,5,80\n"),
       .inputName = "raw.txt",
       .run = ElevationCheckOf("waixian"),
       .success = QStringLiteral("无错误"),
       .start = QStringLiteral("0+000"),
       .end = QStringLiteral("10+000"),
       .emptyStart = QStringLiteral("1+000"),
       .emptyEnd = QStringLiteral("2+000"),
       .cutEnd = QStringLiteral("0+120"),
       .mayCarryCode = EveryOtherField(2),
       .readBackNone = kCheckWritesNothing,
       .boxes = ElevationCheckBoxDomains()},
      // The raw swap (yszy) in each of its four modes, each on the seed of its layout's computation and
      // check, so that one book gets one verdict from all of them.
      // Mirrored: the distances' signs turned, the codes kept.
      [&] {
        ToolRow row = RawSwapRow("yszy_raw_swap", "QWG", qwg, RawForm::Qwg, EveryOtherField(2), "0+120");
        row.readBack = {{.file = "out.txt", .layout = "qwg"}};
        row.readBackOf = QStringLiteral("0+100: 20.5 80.10; 0 81.00; -15.2 80.60\n0+150: 3 80 ZDM; 0 81 DX; -4.5 80.5");
        return row;
      }(),
      RawSwapRow("yszy_raw_swap_levelling", "levelling", levelling, RawForm::Szy, EveryOtherField(4), "0+020"),
      RawSwapRow("yszy_raw_swap_qyg", "QYG", QygSeed(), RawForm::Qyg, EveryOtherField(3), "0+120"),
      RawSwapRow("yszy_raw_swap_qjg", "QJG", qjg, RawForm::Qjg, EveryOtherField(4), "0+120"),
      // Mirrored, the left and right bank codes exchanged ("y").
      ReadsBack(OfTransformWindow("zh", WithBoxes(CclRow("zh_result_swap",
             [](AppState& s, Ui& ui, const ToolJob& t) {
               const BoxControls<ResultSwapBoxes>& c = ResultSwapControls();
               ResultSwapBoxes b;
               TypeText(c, b, "Text5", t.input);
               TypeText(c, b, "Text4", t.outDir + QStringLiteral("/out.txt"));
               TypeText(c, b, "Text2", TypedRange(t.start, "0+000"));
               TypeText(c, b, "Text3", TypedRange(t.end, "10+000"));
               Choose(c, b, "Option3");  // 标准数据(*.ccl)
               Choose(c, b, "Option1");  // standard stations
               Tick(c, b, "Check1", true);  // the left and right codes exchanged
               TypeInto(t, b);
               RunResultSwap(b, s, ui);
             },
             {QStringLiteral("out.txt")}, QStringLiteral("左右转换数据终点桩号")),
                                                DeclaredBoxDomains(ResultSwapBoundedBoxes({})))),
                "0+100: -5 80.60 HZ; 0 81.00; 5 80.10 HY\n0+150: -4.5 80.5; 0 80", {CclOut("out.txt")}),
      InModes({"source_ccl", "target_cgh"},
      ReadsBack(OfTransformWindow("ssygs", WithBoxes(CclRow("ssygs_conversion",
             [](AppState& s, Ui& ui, const ToolJob& t) {
               if (const Made<ConversionJob> made = MakeConversionJob(ConversionRowBoxes(t)); made.shownTo(ui)) {
                 QuietTransformPorts ports;
                 ConvertSectionResultFormat(made.job(), s, ui, ports);
               }
             },
             {QStringLiteral("out.cgh")}, QStringLiteral("计算数据终点桩号"),
             // The conversion window asks about the output its job names; the run asks only about
             // the files of one a station.
             [](AppState&, Ui& ui, const ToolJob& t) {
               const Made<ConversionJob> made = MakeConversionJob(ConversionRowBoxes(t));
               return !made || MayReplaceConversionOutput(ui, made.job());
             }),
                                                   DeclaredBoxDomains(ConversionBoundedBoxes({})))),
                kCclSections, {CghOut("out.cgh")})),
      ReadsBack(OfTransformWindow("hdgczj", WithBoxes(CclRow("gczj_elevation_shift",
             [](AppState& s, Ui& ui, const ToolJob& t) {
               ElevationShiftBoxes b;
               b.InputFileName = t.input;
               b.SaveFileName = t.outDir + QStringLiteral("/out.ccl");
               b.StartStationText = TypedRange(t.start, "0+000");
               b.EndStationText = TypedRange(t.end, "10+000");
               b.FileFilterCode = QStringLiteral("*.ccl");
               b.ElevationShiftText = QStringLiteral("1");
               b.ParameterCountText = QStringLiteral("0");
               QuietTransformPorts ports;
               TypeInto(t, b);
               RunElevationShift(b, s, ui, ports);
             },
             {QStringLiteral("out.ccl"), QStringLiteral("out.cgh")}, QStringLiteral("断面高程增减结束")),
                                                    DeclaredBoxDomains(ElevationShiftBoundedBoxes({})))),
                "0+100: -5 81.10 HZ; 0 82.00; 5 81.60 HY\n0+150: 0 81; 4.5 81.5", {CclOut(), CghOut()}),
      // hbhdm, two standard section files merged (mode 1: the second file's centre stake left out).
      // The file merged with a copy of itself: every point of both, the second file's centre left out.
      [] {
        ToolRow row = ReadsBack(OfTransformWindow("hbhdm", WithBoxes(CclRow("hbhdm_merge",
             [](AppState& s, Ui& ui, const ToolJob& t) {
               const BoxControls<MergeBoxes>& c = MergeControls();
               MergeBoxes b;
               TypeText(c, b, "Text6", t.input);
               TypeText(c, b, "Text7", SecondFileBeside(t.input));
               TypeText(c, b, "Text8", t.outDir + QStringLiteral("/merged.ccl"));
               TypeText(c, b, "Text1", TypedRange(t.start, "0+000"));
               TypeText(c, b, "Text2", TypedRange(t.end, "10+000"));
               for (const char* count : {"Text3", "Text4", "Text5"}) TypeText(c, b, count, QStringLiteral("0"));
               Tick(c, b, "Check1", true);   // 标准数据成果
               Tick(c, b, "Check2", false);  // no .cgh copy
               Tick(c, b, "Check3", true);   // standard stations
               Choose(c, b, "Option1");      // about the same centre stake
               TypeInto(t, b);
               RunMerge(b, s, ui);
             },
             {QStringLiteral("merged.ccl")}, QStringLiteral("横断数据合并已完成")),
                                                   DeclaredBoxDomains(MergeBoundedBoxes({})))),
                "0+100: -5 80.10 HZ; -5 80.10 HZ; 0 81.00; 5 80.60 HY; 5 80.60 HY\n0+150: 0 80; 4.5 80.5; 4.5 80.5",
                {CclOut("merged.ccl")});
        // The file is merged with a copy of itself: its sections pair alike by station and by order.
        row.unseenControls = {{"Check3", "the file is merged with a copy of itself: by order or by station, its sections pair alike"},
                              {"Option2", "两个零点 reads the distance between the centre stakes after each record of the second "
                                          "file: the standard records hold none, and the merge stops naming it"}};
        return row;
      }(),
      // xlzhfp, the start reset of the chainage renumbering (0+000 becomes 1+000).
      // Every station 1000 m on.
      [] {
        ToolRow row = ReadsBack(OfTransformWindow("xlzhfp", WithBoxes(CclRow("xlzhfp_renumber",
             [](AppState& s, Ui& ui, const ToolJob& t) {
               const BoxControls<RenumberBoxes>& c = RenumberControls();
               RenumberBoxes b;
               TypeText(c, b, "Text1", t.input);
               TypeText(c, b, "Text4", t.outDir + QStringLiteral("/out.ccl"));
               TypeText(c, b, "Text2", TypedRange(t.start, "0+000"));
               TypeText(c, b, "Text3", TypedRange(t.end, "10+000"));
               TypeText(c, b, "Text5", QStringLiteral("1+000"));
               Choose(c, b, "Option2");  // the start reset
               QuietRenumberWindow window;
               TypeInto(t, b);
               RunRenumbering(b, s, ui, window);
             },
             {QStringLiteral("out.ccl")}, QStringLiteral("线路桩号重新排序计算结束")),
                                                    DeclaredBoxDomains(RenumberBoundedBoxes(ResetBoxes())))),
                                "1+100: -5 80.10 HZ; 0 81.00; 5 80.60 HY\n1+150: 0 80; 4.5 80.5", {CclOut()});
        row.readBackStationShift = 1000;
        return row;
      }(),
      // duoduanmianhb, one standard section file appended to a new output, its lines copied: the
      // output reads back as the input.
      [] {
        ToolRow row = ReadsBack(OfTransformWindow("duoduanmianhb", CclRow("duoduanmianhb_append",
             [](AppState&, Ui& ui, const ToolJob& t) {
               const BoxControls<AppendBoxes>& c = AppendControls();
               AppendBoxes b;
               TypeText(c, b, "Text1", t.input);
               TypeText(c, b, "Text2", t.outDir + QStringLiteral("/all.txt"));
               Choose(c, b, "Option5");  // *.ccl: the lines copied
               TypeInto(t, b);
               AppendSeries series;
               AppendWindowStatus status(ui);
               RunAppend(b, series, ui, status);
             },
             {QStringLiteral("all.txt")}, QStringLiteral("刚选择的"))),
                                kCclSections, {CclOut("all.txt")});
        // No range: every line of the file is added.
        row.start = row.end = row.emptyStart = row.emptyEnd = row.cutEnd = QString();
        row.appendsToOutputs = true;
        row.readsNoFields = "the append copies the lines as read: it reads no number field, so a faulty one is added as it stands";
        row.unseenControls = {{"Option4", "文件名代替begin heads the lines with the file's name and tells so in words of its "
                                          "own: another form of the append than this row's"}};
        return row;
      }(),
      // zjhdmsj, the result check of a standard section file.
      WithBoxes(NothingToReadBack(OfWindow("zjhdmsj", InModes({"ccl"}, CclRow("zjhdmsj_result_check", ResultCheckOf("ccl"), {},
                                                             QStringLiteral("无错误")))),
                                  kCheckWritesNothing),
                ResultCheckBoxDomains()),
      // The drawings and the profile of a .ccl: cross-sections (hdcad), the large drawing (dhdcad), the
      // GS drawing (gzhdcad) and the profile from sections (zdcad).
      InModes({"ccl"},
      ReadsBack(WithBoxes(Sheets(OfWindow("hdcad", CclRow("hdcad_ccl",
                                        [](AppState& s, Ui& ui, const ToolJob& t) {
                                          RunCrossSectionWindow(s, ui, t, CrossSectionWindowBoxes(t, "ccl"),
                                                                [](const CrossSectionDrawingJob& job, AppState& s, Ui& ui) {
                                                                  DrawCrossSectionsDxf(job, s, ui);
                                                                });
                                        },
                                        {QStringLiteral("out.dxf")}, QStringLiteral("横断 *.dxf 已形成"),
                                        DrawingWindowAsks({"out.dxf"})))),
                          SheetBoxDomains(CrossSectionWindowBoxes({}, "ccl"))),
                kCclSections, {DxfOut()})),
      ReadsBack(WithBoxes(Sheets(OfWindow("dhdcad", CclRow("dhdcad_ccl", LargeDrawingRun, {QStringLiteral("out.dxf")},
                                        QStringLiteral("按确定键返回主菜单"), DrawingWindowAsks({"out.dxf"})))),
                          SheetBoxDomains(LargeWindowBoxes({}), LargeDrawingBoundedBoxes)),
                kCclSections, {DxfOut(true, "dxf_elevations")}),
      ReadsBack(WithBoxes(Sheets(OfWindow("gzhdcad", CclRow("gzhdcad_ccl", GsDrawingRun, {QStringLiteral("out.dxf")},
                                        QStringLiteral("横断面 *.dxf 格式文件已形成"), DrawingWindowAsks({"out.dxf"})))),
                          SheetBoxDomains(GsWindowBoxes({}, "ccl"), GsBoundedBoxes)),
                kCclSections, {DxfOut(true)}),
      // The large-section report (dhdxx): every column ticked; read back as a table of a line a
      // station, its fields elevations of the section or empty.
      ReadsBack(OfWindow("dhdxx", CclRow("dhdxx_ccl", LargeReportRun, {QStringLiteral("out(数据报告).csv")},
                                         QStringLiteral("按确定键返回主菜单"), {})),
                kCclSections, {{.file = "out(数据报告).csv", .layout = "profile_table"}}),
      InModes({"source_ccl", "report_table"},
      ReadsBack(WithBoxes(Sheets(OfWindow("zdcad", CclRow("zdcad_ccl", ProfileRun,
                                        {QStringLiteral("out.dxf"), QStringLiteral("out(纵断成果表).csv")},
                                        QStringLiteral("保存的文件名"),
                                        DrawingWindowAsks({"out.dxf", "out(纵断成果表).csv"})))),
                          ProfileBoxDomains<ProfileDrawingBoxes>()),
                kCclSections, {DxfOut(false, "dxf"), ProfileTableOut()})),
  };
}

}  // namespace

std::function<bool(const FieldPlace&)> EveryOtherField(int from) {
  return [from](const FieldPlace& p) { return p.field >= from && (p.field - from) % 2 == 0; };
}

// The controls of the drawings that their rows' small seeds (two or three sections of a few points, on
// one sheet) cannot show, each with why.
void SeedsCannotShow(ToolRow& row) {
  const QByteArray window(row.window ? row.window : "");
  const char* oneSheet = "the seed's sections fill one sheet: the grid places the sheets of more pages";
  const char* noAdded = "the seed marks no added point (加测点) to draw or leave out";
  if (window == "hdcad" || window == "gzhdcad") {
    row.unseenControls.insert(row.unseenControls.end(), {{"Text3", oneSheet}, {"Check6", noAdded}});
    // The general file's records close with two values: another count misreads them (its faults are
    // the box property's).
    if (QByteArray(row.layout) == "zdy") row.unseenControls.push_back({"Text12", "the seed's records close with two values"});
  }
  if (window == "gzhdcad") {
    row.unseenControls.insert(row.unseenControls.end(),
                              {{"Text6", oneSheet},
                               {"Text10", "每页绘图签 numbers the pages only in the sheet title of the title-block styles 2 "
                                          "and 3; the row draws style 1"}});
  }
  if (window == "zdcad") {
    const char* onePage = "the seed's profile fills one sheet: the grid and 图形独幅 place the sheets of more pages";
    row.unseenControls.insert(row.unseenControls.end(),
                              {{"Text3", onePage}, {"Text4", onePage}, {"Check8", onePage}, {"Check5", noAdded}});
    if (QByteArray(row.layout) == "zdy") row.unseenControls.push_back({"Text12", "the seed's records close with two values"});
  }
  if (window == "dyzdcad") {
    const char* onePage = "the seed's profile, 100 m at 1:1000, fills one sheet of either length: the grid and the "
                          "length place the sheets of longer ones";
    const char* atStations = "the single profile runs from a station of its file to another: the row's end between "
                             "two is refused";
    row.unseenControls.insert(row.unseenControls.end(), {{"Text3", onePage}, {"Text4", onePage}, {"Text9", onePage},
                                                         {"Text1", atStations}, {"Text2", atStations}});
  }
  if (window == "dhdcad") {
    row.unseenControls.insert(row.unseenControls.end(),
                              {{"Text4", oneSheet},
                               {"Text10", "the seed's sections, 40 m at 1:1000, fit a page of either length: the length "
                                          "splits longer sections"},
                               {"Option9", "纵向 leaves 192 mm of the row's A3 to a page, less than its pages of 300 mm: "
                                           "OK refuses it"}});
  }
}

const std::vector<ToolRow>& ToolTable() {
  static const std::vector<ToolRow> rows = [] {
    std::vector<ToolRow> all = CoreRows();
    for (std::vector<ToolRow> family : {CheckAndRtkRows(), CoordinateRows(), DrawingRows(), WorkbookRows(), ConversionWindowRows(), FieldCheckRows()}) {
      for (ToolRow& row : family) all.push_back(std::move(row));
    }
    for (ToolRow& row : all) SeedsCannotShow(row);
    return all;
  }();
  return rows;
}

}  // namespace velmora::fuzz
