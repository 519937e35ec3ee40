#include "crosssection/cross_section_run.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <optional>

#include "crosssection/comparison.h"
#include "crosssection/page_finishing.h"
#include "crosssection/paging_precount.h"
#include "crosssection/section_readers.h"
#include "crosssection/section_sheet.h"
#include "drawing/dxf_writer.h"
#include "drawing/sheet_layout.h"
#include "drawing/title_block.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "crosssection/crosssection_state.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");
const QString kProgress = QStringLiteral("hdjd");
// The most points of a section the drawing holds.
constexpr int kPointBound = 300;
// Below this many millimetres under the last slot the title block goes onto a page of its own.
constexpr float kTitleBlockRoom = 60;

// A station text of standard mode (after its leading k is cut): the "+" form, the "-" form, or a
// plain number; the value as StationValueSignedOrNumber takes it.
bool IsStationOrNumber(const QString& text) {
  QString joined = text;
  const qsizetype PlusSignText = text.indexOf(QLatin1Char('+'));
  const qsizetype MinusSignText = text.indexOf(QLatin1Char('-'));
  if (MinusSignText >= 0) {
    joined.remove(MinusSignText, 1);
  } else if (PlusSignText >= 0) {
    joined.remove(PlusSignText, 1);
  }
  return IsNumberText(joined);
}

enum class PageState { Empty, SectionBegun, Finished };

// The section files of the six layouts, read with the drawing readers.
class ConventionalSource : public CrossSectionSource {
 public:
  QString refusal(ConstCrossSectionState state) const override {
    if (DrawingLayoutFromCode(state.job.SourceLayoutCode)) return QString();
    return QStringLiteral("数据格式“%1”不能用于常规横断图的绘制。").arg(state.job.SourceLayoutCode);
  }

  // A scan that could not count leaves x at 0 (one page): the run reports the fault itself.
  bool countPages(CrossSectionState state, Ui& ui, float& x) override {
    CountSectionsForPaging(state, ui, state.job.StartStationValue, state.job.EndStationValue, kPointBound, x);
    return true;
  }

  void start(TextReader& in, Ui& ui, CrossSectionState state) override {
    state_.emplace(state);
    ui_ = &ui;
    layout_ = *DrawingLayoutFromCode(state.job.SourceLayoutCode);
    reader_.emplace(in, ui, state, SectionReaderUse::DrawingRun, kPointBound);
  }

  SectionRead next(DrawingSection& section) override {
    const JobParameters& job = state_->job;
    for (;;) {
      const SectionRead r = reader_->read(layout_, section);
      if (r == SectionRead::End || r == SectionRead::Stop) return r;
      const double value = state_->current.CurrentStationValue;
      if (r == SectionRead::Marker) {
        if (value < job.EndStationValue) continue;
        return SectionRead::End;
      }
      if (value < job.StartStationValue || IsSkippedAddedSection(*state_)) continue;
      CurrentSection& cur = state_->current;
      PrepareDistances(layout_, section, cur.CentreIndex);
      const int n = static_cast<int>(section.points.size());
      if (!CentreIndexFits(cur.CentreIndex, n)) {
        ui_->message(CentreOutsideMessage(cur.CurrentStationText, cur.CentreIndex, n), Buttons::Ok, Icon::Critical,
                     kTitle);
        return SectionRead::Stop;
      }
      return SectionRead::Section;
    }
  }

 private:
  std::optional<CrossSectionState> state_;
  Ui* ui_ = nullptr;
  DrawingLayout layout_ = DrawingLayout::Ccl;
  std::optional<DrawingSectionReader> reader_;
};

class CrossSectionRun {
 public:
  CrossSectionRun(CrossSectionState state, Ui& ui, const CrossSectionRunForm& form)
      : state_(state), ui_(ui), form_(form), source_(*form.source), drawer_(dxf_, state, layout_, form.drawing),
        comparison_(ui, state) {
    comparison_.setMatchStations(form.matchComparisonStations);
    texts_.singleScaleLabel = form.singleScaleLabel;
  }
  ~CrossSectionRun() {
    if (progressShown_) ui_.progressClose(kProgress);
  }

  void run();

 private:
  bool refuse(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kTitle);
    return false;
  }
  bool checkInputs();
  void startValues();
  void setOrigin();
  void nextPagePosition();
  void finishPage();
  void updateProgress(double value);
  void endOfDrawing();
  void closingMessage();

  CrossSectionState state_;
  Ui& ui_;
  const CrossSectionRunForm& form_;
  CrossSectionSource& source_;
  DxfWriter dxf_;
  SheetLayout layout_;
  SectionDrawer drawer_;
  TextReader in_;
  bool compare_ = false;
  ComparisonReader comparison_;
  ComparisonSection compared_;
  CrossSectionPageTexts texts_;
  bool progressShown_ = false;
  int progressMaximum_ = 0;
  int column_ = 1;
  int row_ = 1;
  PageState page_ = PageState::Empty;
  float freeHeight_ = 0;
};

// Everything that can refuse the run is checked before a field is changed or a file is created.
bool CrossSectionRun::checkInputs() {
  const JobParameters& job = state_.job;
  const DrawingOptions& o = state_.drawing;
  if (const QString why = source_.refusal(state_); !why.isEmpty()) return refuse(why);
  if (const QString why = SheetLayoutRefusal(o); !why.isEmpty()) return refuse(why);
  const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positive(o.HorizontalScale) || !positive(o.VerticalScale)) {
    return refuse(QStringLiteral("横向比例和竖向比例必须大于0，请重新输入！"));
  }
  if (!std::isfinite(o.SketchStripWidth) || !std::isfinite(o.CentreOffsetMm)) {
    return refuse(QStringLiteral("略图宽和偏移必须是数字，请重新输入！"));
  }
  if (const QString why = CrossSectionRangeRefusal(job); !why.isEmpty()) return refuse(why);
  compare_ = o.CompareFileFlag == QLatin1String("y");
  if (TrimBlanks(job.DxfFileName).isEmpty()) return refuse(QStringLiteral("图形文件名没有输入，请重新选择！"));
  if (SameFile(job.DxfFileName, job.SourceFileName) || (compare_ && SameFile(job.DxfFileName, job.SecondFileName))) {
    return refuse(QStringLiteral("图形文件名与数据文件名相同，请重新选择图形文件名！"));
  }
  if (compare_ && !comparison_.open()) return false;
  if (!in_.open(NativePath(job.SourceFileName))) {
    return refuse(QStringLiteral("数据文件无法打开，请检查文件：") + job.SourceFileName);
  }
  if (!CanReplaceDrawing(job.DxfFileName) || !dxf_.open(NativePath(job.DxfFileName))) {
    return refuse(QStringLiteral("图形文件无法写入（可能已被其他程序打开），请关闭它或另选文件名：") + job.DxfFileName);
  }
  return true;
}

// Station range: standard stations lose a leading k (the texts too).
void CrossSectionRun::startValues() {
  JobParameters& job = state_.job;
  const CrossSectionRange range = CrossSectionStationRange(job);
  if (job.StationKindFlag == QLatin1String("y")) {
    job.StartStationText = WithoutLeadingK(job.StartStationText);
    job.EndStationText = WithoutLeadingK(job.EndStationText);
  }
  job.StartStationValue = range.start;
  job.EndStationValue = range.end;
}

void CrossSectionRun::setOrigin() {
  const DrawingOptions& o = state_.drawing;
  state_.run.PageOriginX = static_cast<float>(column_ - 1) * (o.PaperWidth + 20);
  state_.run.PageOriginY = static_cast<float>(-(row_ - 1)) * (o.PaperHeight + 20);
}

// Column, then row. The row limit is tested where a section needs the page, not here.
void CrossSectionRun::nextPagePosition() {
  column_ += 1;
  if (column_ > state_.drawing.PageColumns) {
    column_ = 1;
    row_ += 1;
  }
  setOrigin();
}

void CrossSectionRun::finishPage() {
  FinishCrossSectionPage(dxf_, state_.drawing, state_.run, state_.titleBlock, layout_, texts_);
  page_ = PageState::Finished;
}

void CrossSectionRun::updateProgress(double value) {
  if (!progressShown_) return;
  const double position = std::clamp(value - state_.job.StartStationValue, 0.0, double(progressMaximum_));
  ui_.progressUpdate(kProgress, RoundHalfEvenToInt32(position), state_.current.CurrentStationText);
}

void CrossSectionRun::run() {
  if (!checkInputs()) return;
  JobParameters& job = state_.job;
  DrawingOptions& o = state_.drawing;
  CurrentSection& cur = state_.current;
  DrawingRunState& run = state_.run;

  // Run state.
  cur.CurrentStationText = job.StartStationText;
  cur.CurrentStationValue = 0;
  job.MethodCode = QStringLiteral("n");
  run.FrameArgA = 0;
  run.FrameArgB = 0;
  run.TotalSectionLength = 0;
  cur.TokenSuffixFlag = QStringLiteral("n");

  // Scales: kept as texts for the page notes and the title block, then converted so that d metres
  // are d / HorizontalScale mm and h metres 10 h / VerticalScale mm.
  if (form_.scaleTextsWithBlank) {
    texts_.verticalScaleText = NumberText(o.VerticalScale);
    texts_.horizontalScaleText = NumberText(o.HorizontalScale);
  } else {
    texts_.verticalScaleText = PlainNumberLeadingZero(o.VerticalScale);
    texts_.horizontalScaleText = PlainNumberLeadingZero(o.HorizontalScale);
  }
  o.VerticalScale = o.VerticalScale / 100;
  o.HorizontalScale = o.HorizontalScale / 1000;
  texts_.flowRelationText = FlowRelationText(o.FlowRelationCode);
  ComputeSheetLayout(o, layout_);
  setOrigin();
  startValues();

  const double span = job.EndStationValue - job.StartStationValue;
  if (span > 100) {
    progressMaximum_ = FloorToInt32(span);
    ui_.progressOpen(kProgress, progressMaximum_);
    progressShown_ = true;
    ui_.progressHeading(kProgress, QStringLiteral("横断桩号"));
    ui_.progressUpdate(kProgress, std::min(100, progressMaximum_));
  }

  o.TitleBlockFlag = o.TitleBlockFlag.toLower();
  if (o.PageCountMode == QLatin1String("moren")) {
    float x = 0;
    cur.CurrentStationValue = 0;
    if (!source_.countPages(state_, ui_, x)) return;
    cur.CurrentStationValue = 0;
    o.TotalPages = CrossSectionPageTotal(x, o.TitleBlockFlag);
  }
  texts_.nameCharacters = SourceNameCharacters(job.SourceFileName, form_.nameLosesBak);

  const float W = o.PaperWidth, H = o.PaperHeight;
  if (form_.shortDxfHead) {
    dxf_.WriteDxfHeaderShort();
    dxf_.WriteDxfTables();
  } else {
    // Page counts and sheet sizes are singles and whole numbers of at most 16 bits: the view is
    // computed in single precision, so a custom sheet size with a fraction keeps its 7 digits.
    const float pageRows = std::floor(static_cast<float>(o.TotalPages) / static_cast<float>(o.PageColumns));
    run.ViewCenterX = (W + 50) * o.PageColumns / 2;
    run.ViewCenterY = -(pageRows - 1) * (H + 40) / 2;
    run.ViewHeight = (pageRows + 1) * (H + 40);
    dxf_.WriteDxfHeader();
    dxf_.WriteDxfTablesWithView(run);
  }
  dxf_.BeginDxfEntities();

  source_.start(in_, ui_, state_);
  DrawingSection section;
  const long long perSheet = static_cast<long long>(o.SectionsPerSheet);
  long long drawn = 0;
  for (bool any = false;; any = true) {
    const SectionRead r = source_.next(section);
    // A file without a section gives no drawing (an empty one would be reported as formed).
    if (r == SectionRead::End && !any) {
      refuse(QStringLiteral("文件中没有数据：") + job.SourceFileName);
      return;
    }
    if (r == SectionRead::End) break;
    if (r != SectionRead::Section) return;
    const double value = cur.CurrentStationValue;
    if (!CheckDistances(ui_, cur.CurrentStationText, section, !form_.repeatsAnswered)) return;
    if (value > job.EndStationValue) break;  // read and checked, but not drawn
    // The comparison section is read for the sections drawn only: a second file that ends with the
    // range, or differs past it, must not cost the drawing.
    if (compare_ && !comparison_.read(section.rawStation, compared_)) return;

    if (page_ == PageState::Finished && row_ > o.PageRows) {
      ui_.message(QStringLiteral("cad 行数超限,重新选择行数、列数"));
      return;
    }
    run.TotalSectionLength += section.lastDistance();
    updateProgress(value);
    const long long k = drawn % perSheet;
    const float yb = H - 5 - static_cast<float>((k + 1) * layout_.SlotHeight);
    page_ = PageState::SectionBegun;
    freeHeight_ = yb;
    drawer_.draw(section, yb, drawn == 0, compare_ ? &compared_ : nullptr);
    drawn += 1;
    if (value == job.EndStationValue) break;
    if (k == perSheet - 1) {
      finishPage();
      nextPagePosition();
    }
  }
  endOfDrawing();
}

void CrossSectionRun::endOfDrawing() {
  const JobParameters& job = state_.job;
  const DrawingOptions& o = state_.drawing;
  DrawingRunState& run = state_.run;
  const bool titleBlock = o.TitleBlockFlag == QLatin1String("y");
  // A page filled exactly has been finished already: without a title block nothing more is drawn on
  // it; with one, the next page position takes the title block.
  if (page_ != PageState::Finished || titleBlock) {
    if (page_ == PageState::Finished) freeHeight_ = o.PaperHeight;
    finishPage();
    if (titleBlock) {
      if (freeHeight_ < kTitleBlockRoom) {
        nextPagePosition();
        finishPage();
      }
      const TitleBlockFields& tb = state_.titleBlock;
      if (const TitleBlockDrawer draw = TitleBlockForStyle(tb.TitleBlockStyle)) {
        if (tb.TitleBlockStyle == 2 || tb.TitleBlockStyle == 3) run.TextStyleName() = TrimBlanks(tb.TbDrawingTitle);
        draw(dxf_, tb, run, QString(), QStringLiteral("ZDZ"), QStringLiteral("Hztxt"), run.PageOriginX,
             DxfValue(o.PaperWidth) - 130, 10, run.PageOriginY, texts_.verticalScaleText, texts_.horizontalScaleText);
      }
    }
  }
  const QString note = QStringLiteral("beizhu");
  dxf_.WriteDxfText80(note, run.PageOriginX + 150, run.PageOriginY + 11, 2, QStringLiteral("横断总长度(Km)："),
                      QStringLiteral("Hztxt"), 0, 0);
  dxf_.WriteDxfNumberText2(note, run.PageOriginX + 166, run.PageOriginY + 11, 2,
                           std::floor(run.TotalSectionLength) / 1000, QStringLiteral("ZDZ"), 0, 0);
  if (!dxf_.EndDxfFile()) {
    refuse(QStringLiteral("图形文件写入失败，请检查磁盘空间与权限：") + job.DxfFileName);
    return;
  }
  in_.close();
  if (progressShown_) {
    ui_.progressClose(kProgress);
    progressShown_ = false;
  }
  closingMessage();
}

void CrossSectionRun::closingMessage() {
  const JobParameters& job = state_.job;
  const QString& station = state_.current.CurrentStationText;
  const bool standard = job.StationKindFlag == QLatin1String("y");
  const QString last = standard ? QStringLiteral("终点桩号 : ") : QStringLiteral("终点断面 : ");
  if (!form_.beginClosingMessage) {
    ui_.message(QStringLiteral("横断 *.dxf 已形成，文件名：") + QLatin1Char('\r') + job.DxfFileName + QLatin1Char('\r') +
                    last + station,
                Buttons::Ok, Icon::Information, kTitle);
  } else if (standard || job.StationKindFlag == QLatin1String("n")) {
    ui_.message(QStringLiteral("  横断 *.dxf 已形成，文件名：") + job.DxfFileName + QLatin1Char('\r') + last + station,
                Buttons::Ok, Icon::Information, kTitle);
  }
}

}  // namespace

// Finding out at the end that the drawing cannot be replaced would waste the run and leave the user
// without a drawing.
bool CanReplaceDrawing(const QString& path) {
  const QString native = NativePath(path);
  if (!QFileInfo::exists(native)) return true;
  QFile f(native);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return false;
  f.close();
  return true;
}

int16_t CrossSectionPageTotal(float x, const QString& titleBlockFlag) {
  const double whole = std::floor(x);
  double total = whole + 1;  // with a title block: x + 1 when x is whole, Int(x) + 1 otherwise
  if (titleBlockFlag != QLatin1String("y")) total = x < 1 ? 1 : (whole == x ? whole : whole + 1);
  return static_cast<int16_t>(std::clamp(TruncateToInt32(total), 1, 32767));
}

QString CrossSectionRangeRefusal(const JobParameters& job) {
  if (job.StationKindFlag != QLatin1String("y")) return QString();
  for (const QString& text : {job.StartStationText, job.EndStationText}) {
    if (!IsStationOrNumber(WithoutLeadingK(text))) {
      return QStringLiteral("桩号“%1”既不是桩号也不是数字，请重新输入起终点桩号！").arg(text);
    }
  }
  return QString();
}

CrossSectionRange CrossSectionStationRange(const JobParameters& job) {
  if (job.StationKindFlag == QLatin1String("y")) {
    return {StationValueSignedOrNumber(WithoutLeadingK(job.StartStationText)),
            StationValueSignedOrNumber(WithoutLeadingK(job.EndStationText))};
  }
  return {LeadingNumber(job.StartStationText), LeadingNumber(job.EndStationText)};
}

void DrawCrossSectionsWith(CrossSectionState state, Ui& ui, const CrossSectionRunForm& form) {
  if (!form.source) return;
  CrossSectionRun run(state, ui, form);
  run.run();
}

void DrawCrossSectionsDxf(CrossSectionState state, Ui& ui) {
  ConventionalSource source;
  CrossSectionRunForm form;
  form.source = &source;
  DrawCrossSectionsWith(state, ui, form);
}

void DrawAnsweredCrossSectionsDxf(CrossSectionState state, Ui& ui) {
  ConventionalSource source;
  CrossSectionRunForm form;
  form.source = &source;
  form.repeatsAnswered = true;
  DrawCrossSectionsWith(state, ui, form);
}

}  // namespace velmora
