#include "largesection/gs_run.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "crosssection/comparison.h"
#include "crosssection/cross_section_run.h"
#include "crosssection/paging_precount.h"
#include "crosssection/section_readers.h"
#include "drawing/dxf_writer.h"
#include "drawing/sheet_layout.h"
#include "fieldcalc/section_centre.h"
#include "largesection/gs_pages.h"
#include "largesection/gs_section.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "shell/app_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");
const QString kProgress = QStringLiteral("hdjd");

bool Is(const QString& value, const char* word) { return value == QLatin1String(word); }

class GsRun {
 public:
  GsRun(AppState& state, Ui& ui)
      : state_(state), ui_(ui), drawer_(dxf_, state, layout_), pages_(dxf_, state, layout_, texts_),
        comparison_(ui, state) {
    comparison_.setWarnOnMismatch(true);
    comparison_.setPointBound(kGsPointBound);
  }
  ~GsRun() {
    if (progressShown_) ui_.progressClose(kProgress);
  }

  bool run();

 private:
  bool refuse(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kTitle);
    return false;
  }
  bool checkInputs();
  void setUp();
  void stationRange();
  bool countPages();
  void setView();
  bool sectionLoop();
  bool endOfDrawing();
  void updateProgress(double value);

  AppState& state_;
  Ui& ui_;
  DxfWriter dxf_;
  SheetLayout layout_;
  GsPageTexts texts_;
  GsSectionDrawer drawer_;
  GsPages pages_;
  TextReader in_;
  bool compare_ = false;
  ComparisonReader comparison_;
  ComparisonSection compared_;
  double start_ = 0;
  double end_ = 0;
  bool progressShown_ = false;
  int progressMaximum_ = 0;
  float lastSlotBottom_ = 0;
};

// Everything that can refuse the run is checked before the drawing is created.
bool GsRun::checkInputs() {
  const JobParameters& job = state_.job;
  const DrawingOptions& o = state_.drawing;
  if (!Is(job.SourceLayoutCode, "ccl") && !Is(job.SourceLayoutCode, "zdy")) {
    return refuse(QStringLiteral("数据格式“%1”不能用于横断图（GS）的绘制。").arg(job.SourceLayoutCode));
  }
  const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positive(o.HorizontalScale) || !positive(o.VerticalScale)) {
    return refuse(QStringLiteral("横向比例和竖向比例必须大于0，请重新输入！"));
  }
  if (const QString why = SheetLayoutRefusal(o); !why.isEmpty()) return refuse(why);
  if (!std::isfinite(o.SketchStripWidth) || !std::isfinite(o.CentreOffsetMm)) {
    return refuse(QStringLiteral("略图宽和偏移必须是数字，请重新输入！"));
  }
  compare_ = Is(o.CompareFileFlag, "y");
  if (TrimBlanks(job.DxfFileName).isEmpty()) return refuse(QStringLiteral("图形文件名没有输入，请重新选择！"));
  if (SameFile(job.DxfFileName, job.SourceFileName) || (compare_ && SameFile(job.DxfFileName, job.SecondFileName))) {
    return refuse(QStringLiteral("图形文件名与数据文件名相同，请重新选择图形文件名！"));
  }
  if (!in_.open(NativePath(job.SourceFileName))) {
    return refuse(QStringLiteral("数据文件无法打开，请检查文件：") + job.SourceFileName);
  }
  if (compare_ && !comparison_.open()) return false;
  if (!CanReplaceDrawing(job.DxfFileName)) {
    return refuse(QStringLiteral("图形文件无法写入（可能已被其他程序打开），请关闭它或另选文件名：") + job.DxfFileName);
  }
  return true;
}

// Standard stations: a leading k cut, the "+" or "-" form (decimals kept) or a plain number;
// numbered sections: the number of each text to the nearest whole number.
void GsRun::stationRange() {
  JobParameters& job = state_.job;
  if (Is(job.StationKindFlag, "y")) {
    const CrossSectionRange range = CrossSectionStationRange(job);
    start_ = range.start;
    end_ = range.end;
  } else {
    start_ = RoundHalfEvenToInt32(LeadingNumber(job.StartStationText));
    end_ = RoundHalfEvenToInt32(LeadingNumber(job.EndStationText));
  }
  job.StartStationValue = start_;
  job.EndStationValue = end_;
}

void GsRun::setUp() {
  JobParameters& job = state_.job;
  DrawingOptions& o = state_.drawing;
  CurrentSection& cur = state_.current;
  DrawingRunState& run = state_.run;
  const TitleBlockFields& tb = state_.titleBlock;

  run.FrameArgA = 0;
  run.FrameArgB = 0;
  run.TotalSectionLength = 0;
  cur.CurrentStationText.clear();
  cur.PointCount = 0;
  cur.CentreIndex = 0;

  // Scales: kept as typed for the title blocks, then converted so that d metres are d / HS mm and
  // h metres 10 h / VS mm.
  texts_.verticalScaleText = PlainNumberLeadingZero(o.VerticalScale);
  texts_.horizontalScaleText = PlainNumberLeadingZero(o.HorizontalScale);
  o.VerticalScale = o.VerticalScale / 100;
  o.HorizontalScale = o.HorizontalScale / 1000;
  job.MethodCode.clear();

  run.ViewCenterX = 2000;
  run.ViewCenterY = -2000;
  run.ViewHeight = 5000;
  cur.CurrentStationValue = 0;
  texts_.flowRelationText = GsFlowRelationText(o.FlowRelationCode);
  ComputeSheetLayout(o, layout_);
  pages_.start();
  texts_.drawingNoCounts = TrimBlanks(tb.DrawingNoAutoFlag) == QLatin1String("y");
  if (texts_.drawingNoCounts) SplitDrawingNumber(tb.TbDrawingNo, texts_.drawingNoPrefix, texts_.drawingNoCounter);
  stationRange();

  const double span = end_ - start_;
  if (span > 100) {
    progressMaximum_ = FloorToInt32(std::min(span, 2147483647.0));
    ui_.progressOpen(kProgress, progressMaximum_);
    progressShown_ = true;
    ui_.progressHeading(kProgress, QStringLiteral("横断桩号"));
    ui_.progressUpdate(kProgress, std::min(100, progressMaximum_));
  }
}

bool GsRun::countPages() {
  DrawingOptions& o = state_.drawing;
  if (!Is(o.PageCountMode, "moren")) return true;
  float x = 0;
  state_.current.CurrentStationValue = 0;
  if (!CountSectionsForPaging(state_, ui_, start_, end_, kGsPointBound, x, GsReadingRules())) return false;
  o.TotalPages = GsPageTotal(x, o.TitleBlockFlag, o.TotalPages);
  return true;
}

// Page counts and sheet sizes are singles and 16-bit whole numbers: the view is computed in single
// precision, as the conventional drawing computes it.
void GsRun::setView() {
  const DrawingOptions& o = state_.drawing;
  DrawingRunState& run = state_.run;
  const float W = o.PaperWidth, H = o.PaperHeight;
  const float pageRows = std::floor(static_cast<float>(o.TotalPages) / static_cast<float>(o.PageColumns));
  run.ViewCenterX = (W + 50) * o.PageColumns / 2;
  run.ViewCenterY = -(pageRows - 1) * (H + 40) / 2;
  run.ViewHeight = (pageRows + 1) * (H + 40);
}

void GsRun::updateProgress(double value) {
  if (!progressShown_) return;
  const double position = std::clamp(value - start_, 0.0, double(progressMaximum_));
  ui_.progressUpdate(kProgress, RoundHalfEvenToInt32(position), state_.current.CurrentStationText);
}

bool GsRun::run() {
  if (!checkInputs()) return false;
  setUp();
  if (!countPages()) return false;
  state_.current.CurrentStationValue = 0;
  const JobParameters& job = state_.job;
  if (!dxf_.open(NativePath(job.DxfFileName))) {
    return refuse(QStringLiteral("图形文件无法写入（可能已被其他程序打开），请关闭它或另选文件名：") + job.DxfFileName);
  }
  texts_.nameCharacters = GsNameCharacters(job.SourceFileName);
  setView();
  dxf_.WriteDxfHeader();
  dxf_.WriteDxfTablesWithView(state_.run);
  dxf_.BeginDxfEntities();
  if (!sectionLoop()) return false;
  return endOfDrawing();
}

bool GsRun::sectionLoop() {
  // Records of "ccl" end with a keyword and its values, of "zdy" with the parameter count's values.
  const DrawingLayout layout = Is(state_.job.SourceLayoutCode, "ccl") ? DrawingLayout::Ccl : DrawingLayout::General;
  DrawingSectionReader reader(in_, ui_, state_, SectionReaderUse::DrawingRun, kGsPointBound, GsReadingRules());
  DrawingSection section;
  CurrentSection& cur = state_.current;
  DrawingRunState& run = state_.run;
  const long long perPage = static_cast<long long>(state_.drawing.SectionsPerSheet);
  long long drawn = 0;
  for (;;) {
    const SectionRead r = reader.read(layout, section);
    if (r == SectionRead::End) return true;
    if (r == SectionRead::Stop) return false;
    const double value = cur.CurrentStationValue;
    if (r == SectionRead::Marker) {
      if (value >= end_) return true;
      continue;
    }
    if (value < start_) continue;
    // The total length sums the sections in range, the added sections passed over included, as
    // singles.
    if (value <= end_) {
      run.TotalSectionLength = static_cast<float>(run.TotalSectionLength) + section.points.back().distance;
    }
    if (IsSkippedAddedSection(state_)) continue;
    if (!CheckDistances(ui_, cur.CurrentStationText, section)) return false;
    if (value > end_) return true;  // read and checked, but not drawn
    // GS sections are drawn from the centre as read: the centre rule on the distances as they stand.
    const int n = static_cast<int>(section.points.size());
    cur.CentreIndex =
        SectionCentreIndex(cur.CentreIndex, n, [&](int i) { return section.points[static_cast<size_t>(i)].distance; });
    if (!CentreIndexFits(cur.CentreIndex, n)) {
      return refuse(CentreOutsideMessage(cur.CurrentStationText, cur.CentreIndex, n));
    }
    // The comparison section is read for the sections drawn only, so a second file that ends with
    // the range does not cost the drawing.
    if (compare_ && !comparison_.read(section.rawStation, compared_)) return false;
    if (!pages_.pageForSection(ui_)) return false;
    updateProgress(value);
    lastSlotBottom_ = drawer_.draw(section, drawn, compare_ ? &compared_ : nullptr);
    drawn += 1;
    if (value == end_) return true;
    if ((drawn - 1) % perPage == perPage - 1) pages_.AdvanceGsPage();
  }
}

bool GsRun::endOfDrawing() {
  const JobParameters& job = state_.job;
  pages_.FinishGsDrawing(lastSlotBottom_);
  if (!dxf_.EndDxfFile()) {
    return refuse(QStringLiteral("图形文件写入失败，请检查磁盘空间与权限：") + job.DxfFileName);
  }
  in_.close();
  if (progressShown_) {
    ui_.progressClose(kProgress);
    progressShown_ = false;
  }
  const QString last = Is(job.StationKindFlag, "y") ? QStringLiteral("终点桩号 : ") : QStringLiteral("终点断面 : ");
  ui_.message(QStringLiteral("横断面 *.dxf 格式文件已形成，文件名：") + job.DxfFileName + QLatin1Char('\r') + last +
                  state_.current.CurrentStationText,
              Buttons::Ok, Icon::Information, kTitle);
  return true;
}

}  // namespace

int16_t GsPageTotal(float x, const QString& titleBlockFlag, int16_t current) {
  const double whole = std::floor(x);
  double total = 0;
  if (titleBlockFlag == QLatin1String("n") || titleBlockFlag == QLatin1String("N")) {
    total = whole == x ? whole : (x < 1 ? 1 : whole + 1);
    if (total < 1) total = 1;
  } else if (titleBlockFlag == QLatin1String("y") || titleBlockFlag == QLatin1String("Y")) {
    total = whole == x ? whole : whole + 1;
  } else {
    return current;
  }
  return static_cast<int16_t>(std::clamp(total, 0.0, 32767.0));
}

bool DrawGsCrossSections(AppState& state, Ui& ui) {
  GsRun run(state, ui);
  return run.run();
}

}  // namespace velmora
