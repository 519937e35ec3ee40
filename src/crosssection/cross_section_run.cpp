#include "crosssection/cross_section_run.h"

#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "crosssection/crosssection_state.h"
#include "drawing/comparison.h"
#include "drawing/drawing_names.h"
#include "drawing/dxf_writer.h"
#include "drawing/page_finishing.h"
#include "drawing/paging_precount.h"
#include "drawing/section_sheet.h"
#include "drawing/sheet_layout.h"
#include "drawing/sheet_view.h"
#include "drawing/title_block.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/replacing_file.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "platform/replace_question.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");
const QString kProgress = QStringLiteral("hdjd");
// The most points of a section the drawing holds.
constexpr int kPointBound = 300;
// Below this many millimetres under the last slot the title block goes onto a page of its own.
constexpr float kTitleBlockRoom = 60;

enum class PageState { Empty, SectionBegun, Finished };

// The section files of the six layouts, read with the drawing readers: from SourceFileName, or from
// `readFrom` where the file is staged beside that name (the workbook run's converted file).
class ConventionalSource : public CrossSectionSource {
 public:
  explicit ConventionalSource(QString readFrom = QString()) : readFrom_(std::move(readFrom)) {}

  QString refusal(ConstCrossSectionState state) const override {
    // The window hands this run only the layouts it reads (the others have runs of their own).
    if (HasDrawingReader(state.job.SourceLayoutCode)) return QString();
    return QStringLiteral("数据格式“%1”不能用于常规横断图的绘制。").arg(DrawingLayoutWord(state.job.SourceLayoutCode));
  }

  // A scan that could not count leaves x at 0 (one page): the run reports the fault itself. A scan
  // stopped by its message (a refusal, or a question answered 中止 or 重试) ends the run: the
  // drawing would only meet the same fault again.
  bool countPages(CrossSectionState state, Ui& ui, float& x) override {
    PreCountQuestions counted(ui);
    const bool set = CountSectionsForPaging(path(state), state, counted, state.job.StartStationValue,
                                            state.job.EndStationValue, kPointBound, x);
    return set || counted.shown() == 0;
  }

  QString orderRefusal(ConstCrossSectionState state) const override {
    TextReader in;
    if (!in.open(path(state))) return QString();
    return StationStepsBackIn(in, state.job.SourceLayoutCode, state,
                              state.job.StartStationValue, kPointBound, {}, state.job.SheetParameterCount);
  }

  void start(TextReader& in, Ui& ui, CrossSectionState state) override {
    state_.emplace(state);
    ui_ = &ui;
    layout_ = state.job.SourceLayoutCode;
    reader_.emplace(in, ui, state, SectionReaderUse::DrawingRun, kPointBound);
  }

  SectionRead next(DrawingSection& section) override {
    const JobParameters& job = state_->job;
    for (;;) {
      const SectionRead r = reader_->read(layout_, section);
      if (r == SectionRead::End || r == SectionRead::Stop) return r;
      const double value = state_->current.CurrentStationValue;
      if (r == SectionRead::Marker) {
        if (value <= job.EndStationValue) continue;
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
  const QString& path(ConstCrossSectionState state) const {
    return readFrom_.isEmpty() ? state.job.SourceFileName : readFrom_;
  }

  QString readFrom_;
  std::optional<CrossSectionState> state_;
  Ui* ui_ = nullptr;
  DrawingLayout layout_ = DrawingLayout::Ccl;
  std::optional<DrawingSectionReader> reader_;
};

// What drawing a section leaves in the shared records (the data table's method word, feature lookup
// and last text, the sketch strip's symbol counts): a run ends with them as the last section left
// them.
struct DrawingTraces {
  QString methodCode;
  int sectionPointTotal = 0;
  QString featureCodeValue;
  DxfValue textAnchorX;
  DxfValue textAnchorY;
  int zeroCodeIndex = 0;
  int drawWorkA = 0;
  int drawWorkB = 0;

  void take(const JobParameters& job, const CurrentSection& cur, const DrawingRunState& run) {
    methodCode = job.MethodCode;
    sectionPointTotal = cur.SectionPointTotal;
    featureCodeValue = cur.FeatureCodeValue;
    textAnchorX = run.TextAnchorX;
    textAnchorY = run.TextAnchorY;
    zeroCodeIndex = run.ZeroCodeIndex;
    drawWorkA = run.DrawWorkA;
    drawWorkB = run.DrawWorkB;
  }
};

// A section to draw, with the records it is drawn from as they stood when it was read, and whether
// its page is finished after it.
struct SectionPart {
  JobParameters job;
  CurrentSection current;
  DrawingOptions drawing;
  DrawingRunState run;
  DrawingSection section;
  bool compare = false;
  ComparisonSection compared;
  float yb = 0;
  bool firstInRun = false;
  bool finishPage = false;
};

struct DrawnPart {
  QByteArray bytes;
  DrawingTraces traces;
};

// A worker's own copies of the records the run does not change while it draws, and its writer into
// memory (made on the worker's thread).
struct PartWorker {
  SectionPointArrays points;
  ExcelSession excel;
  CheckRunState check;
  TitleBlockFields titleBlock;
  ProfileRowTable profileRows;
  DxfRecorder recorder;
  std::optional<DxfWriter> dxf;
};

// Sections go to the workers in batches: large enough that handing them over costs little beside
// drawing them (every hand-over may wake a thread), small enough that every worker gets several
// batches of a small drawing. `expected` is the number of sections the page count found (0: not
// counted).
size_t SectionsPerBatch(double expected, unsigned workers) {
  constexpr size_t kMost = 8;
  if (!(expected > 0)) return kMost;
  const double perWorker = expected / (8.0 * workers);
  return perWorker >= kMost ? kMost : std::max<size_t>(1, static_cast<size_t>(perWorker));
}

// The workers that draw the sections (the parallelism's, when it names them). Several draw each
// section into memory and a sink thread splices the pieces into the drawing in order; one draws
// straight into the drawing while the run's thread reads on. Left to the run, a drawing of fewer than
// kPoolSections sections (or of sections not counted) gets one: the pieces' fresh memory (every
// worker's lines, the pieces waiting for the sink, a thread more; a first touch of a page is costly
// on a virtual machine) cost a 300-section drawing more than a second worker gained it.
constexpr double kPoolSections = 2000;

unsigned PartWorkers(const Parallelism& parallelism, double expected) {
  if (parallelism.workers > 0) return parallelism.workers;
  return expected >= kPoolSections ? parallelism.workerCount() : 1;
}

// Whether the file holds any token at all (blank lines and blanks are no data).
bool HoldsData(const QString& fileName) {
  TextReader in;
  if (!in.open(NativePath(fileName))) return false;
  QString token;
  while (in.readToken(token)) {
    if (!token.isEmpty()) return true;
  }
  return false;
}

class CrossSectionRun {
 public:
  CrossSectionRun(CrossSectionState state, Ui& ui, const CrossSectionRunForm& form)
      : state_(state), ui_(ui), questions_(ui), form_(form), source_(*form.source), comparison_(ui, state) {
    comparison_.setMatchStations(form.matchComparisonStations);
    texts_.singleScaleLabel = form.singleScaleLabel;
  }
  ~CrossSectionRun() {
    if (progressShown_) ui_.progressClose(kProgress);
  }

  void run();
  // The drawing was written; a run that wrote none has said so to the window (`ended`).
  bool drawn() const { return drawn_; }
  bool told() const { return told_; }

 private:
  using Parallel = OrderedRun<SectionPart, DrawnPart>;
  // The file the sections are read from: SourceFileName, or the staged file a drawing committed with
  // the caller's outputs reads.
  const QString& sourcePath() const {
    return form_.committedWith ? form_.committedWith->readFrom : state_.job.SourceFileName;
  }
  // The drawing written whole or not at all: into a file of its own, put in place when it ends, or
  // into the caller's staged drawing, which the caller's commit puts in place.
  bool openDrawing(const QString& path) {
    if (!form_.committedWith) return dxf_.open(path);
    if (!form_.committedWith->drawing.open(path)) return false;
    dxf_.open(form_.committedWith->drawing);
    return true;
  }
  bool refuse(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kTitle);
    return false;
  }
  // A run that ends without a drawing (nothing in range, or stopped) closes its progress window
  // before its one message, and tells the window.
  void endWithMessage(const QString& text, Icon icon) {
    if (progressShown_) {
      ui_.progressClose(kProgress);
      progressShown_ = false;
    }
    ui_.message(text, Buttons::Ok, icon, kTitle);
    if (form_.ended) form_.ended(text);
    told_ = true;
  }
  bool checkInputs();
  void startValues();
  void setOrigin();
  void nextPagePosition();
  void finishPage();
  bool slotAccepted(const DrawingSection& section);
  void drawSection(SectionPart& part, PartWorker& w, DxfWriter& dxf);
  void drawPart(SectionPart& part, DrawnPart& out, unsigned worker);
  void drawInOrder(SectionPart& part);
  void hand(Parallel* parts, DrawingSection& section, float yb, bool firstInRun);
  void endOfDrawing();
  void applyTraces();
  void updateProgress(double value);
  void closingMessage();

  CrossSectionState state_;
  Ui& ui_;
  // The questions of the page pre-count, answered once (the drawing's reader asks through it).
  PreCountQuestions questions_;
  const CrossSectionRunForm& form_;
  CrossSectionSource& source_;
  DxfWriter dxf_;
  SheetLayout layout_;
  TextReader in_;
  bool compare_ = false;
  ComparisonReader comparison_;
  ComparisonSection compared_;
  CrossSectionPageTexts texts_;
  bool progressShown_ = false;
  bool drawn_ = false;
  bool told_ = false;
  int progressMaximum_ = 0;
  int column_ = 1;
  int row_ = 1;
  PageState page_ = PageState::Empty;
  float freeHeight_ = 0;
  // The drawing of the sections: the workers' records and writers, the section handed over last
  // (its page is finished after it when the page is full), and what the last section drawn left.
  std::vector<std::unique_ptr<PartWorker>> workers_;
  SectionPart* pending_ = nullptr;
  // A drawing in order draws each section on the run's own thread, straight into the drawing, as a
  // pool of one worker would: the section waits here until the next one says whether its page ends.
  SectionPart inOrderPart_;
  bool anyDrawn_ = false;
  DrawingTraces traces_;
  DrawingTraces handedTraces_;
  QString lastDrawn_;  // the station of the last section drawn, for the closing message
  // The user chose to draw sections beyond their slots; the stations of those drawn so.
  bool outsideAccepted_ = false;
  std::vector<QString> outside_;
  // The first page's number and the pages finished since: the last page's number, which the page
  // number itself cannot tell once it stops at 32767.
  long long firstPage_ = 1;
  long long pagesFinished_ = 0;
};

// A section whose points lie beyond the band, or whose scales reach above its slot, cannot be drawn
// inside its slot: the user is asked once, before the first such section, whether to draw on (those
// sections are then cut at the band's edges or at the slot's top, and named at the end).
bool CrossSectionRun::slotAccepted(const DrawingSection& section) {
  const SectionNeeds needs =
      SectionDrawer(dxf_, state_, layout_, form_.drawing).needs(section, compare_ ? &compared_ : nullptr);
  if (SectionFitsSlot(needs, layout_)) return true;
  if (!outsideAccepted_) {
    const QString text = SectionOutsideSlotQuestion(state_.current.CurrentStationText, needs, layout_,
                                                    texts_.horizontalScaleText, texts_.verticalScaleText);
    if (AskWithSafeAnswer(ui_, text, Buttons::OkCancel, Icon::Exclamation, kTitle) != Answer::Ok) {
      if (form_.ended) form_.ended(RunStoppedMessage());
      return false;
    }
    outsideAccepted_ = true;
  }
  outside_.push_back(state_.current.CurrentStationText);
  return true;
}

// Everything that can refuse the run is checked before a field is changed or a file is created.
bool CrossSectionRun::checkInputs() {
  const JobParameters& job = state_.job;
  const DrawingOptions& o = state_.drawing;
  if (const QString why = source_.refusal(state_); !why.isEmpty()) return refuse(why);
  if (const QString why = SheetLayoutRefusal(o); !why.isEmpty()) return refuse(why);
  if (const QString why = PageBoxesRefusal(o); !why.isEmpty()) return refuse(why);
  const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positive(o.HorizontalScale) || !positive(o.VerticalScale)) {
    return refuse(QStringLiteral("横向比例和竖向比例必须大于0，请重新输入！"));
  }
  if (!std::isfinite(o.SketchStripWidth) || !std::isfinite(o.CentreOffsetMm)) {
    return refuse(QStringLiteral("略图宽和偏移必须是数字，请重新输入！"));
  }
  compare_ = o.CompareFileFlag;
  if (TrimBlanks(job.DxfFileName).isEmpty()) return refuse(QStringLiteral("图形文件名没有输入，请重新选择！"));
  if (SameFile(job.DxfFileName, job.SourceFileName) || (compare_ && SameFile(job.DxfFileName, job.SecondFileName))) {
    return refuse(QStringLiteral("图形文件名与数据文件名相同，请重新选择图形文件名！"));
  }
  if (compare_ && !comparison_.open()) return false;
  if (!in_.open(NativePath(sourcePath()))) {
    return refuse(QStringLiteral("数据文件无法打开，请检查文件：") + job.SourceFileName);
  }
  if (!CanReplaceDrawing(job.DxfFileName) || !openDrawing(NativePath(job.DxfFileName))) {
    return refuse(WriteFailedText(
        job.DxfFileName, QStringLiteral("图形文件无法写入（可能已被其他程序打开），请关闭它或另选文件名：") + job.DxfFileName));
  }
  return true;
}

// The range is the job's values (StartStationValue, EndStationValue), read from the boxes by the
// window's job function; standard stations' texts lose a leading k for the drawing's words.
void CrossSectionRun::startValues() {
  JobParameters& job = state_.job;
  if (job.StationKindFlag == StationFormKind::Standard) {
    job.StartStationText = WithoutLeadingK(job.StartStationText);
    job.EndStationText = WithoutLeadingK(job.EndStationText);
  }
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
  ++pagesFinished_;
  page_ = PageState::Finished;
}

// The section joins the queue with the records it is drawn from; it is committed when the next
// section comes (or the reading ends), once it is known whether its page is finished after it.
void CrossSectionRun::hand(Parallel* parts, DrawingSection& section, float yb, bool firstInRun) {
  if (pending_) parts ? parts->commit() : drawInOrder(*pending_);
  SectionPart& part = parts ? parts->slot() : inOrderPart_;
  part.job = state_.job;
  part.current = state_.current;
  part.drawing = state_.drawing;
  part.run = state_.run;
  // Nothing drawn reads the distance fields' texts: they stay with the reader, shared with no part,
  // so that it decodes the next section's texts in their room.
  std::vector<QString> texts = std::exchange(section.distanceTexts, {});
  part.section = section;
  section.distanceTexts = std::move(texts);
  part.compare = compare_;
  if (compare_) part.compared = compared_;
  part.yb = yb;
  part.firstInRun = firstInRun;
  part.finishPage = false;
  pending_ = &part;
  anyDrawn_ = true;
  handedTraces_.take(state_.job, state_.current, state_.run);
}

void CrossSectionRun::drawSection(SectionPart& part, PartWorker& w, DxfWriter& dxf) {
  // The part's own records, the worker's copies for the rest.
  DrawingRunView records(part.job, part.current, w.points, w.excel, w.check, part.drawing, part.run, w.titleBlock,
                         w.profileRows);
  const CrossSectionState state(records);
  SectionDrawer(dxf, state, layout_, form_.drawing)
      .draw(part.section, part.yb, part.firstInRun, part.compare ? &part.compared : nullptr);
  if (part.finishPage) FinishCrossSectionPage(dxf, part.drawing, part.run, w.titleBlock, layout_, texts_);
}

void CrossSectionRun::drawPart(SectionPart& part, DrawnPart& out, unsigned worker) {
  PartWorker& w = *workers_[worker];
  if (!w.dxf) w.dxf.emplace(w.recorder, 256 * 1024);
  drawSection(part, w, *w.dxf);
  w.dxf->handOver();
  w.recorder.take(out.bytes);
  out.traces.take(part.job, part.current, part.run);
}

void CrossSectionRun::drawInOrder(SectionPart& part) {
  drawSection(part, *workers_.front(), dxf_);
  traces_.take(part.job, part.current, part.run);
}

// The records end as the last section drawn left them, unless the reading changed a field after it.
void CrossSectionRun::applyTraces() {
  if (!anyDrawn_) return;
  JobParameters& job = state_.job;
  CurrentSection& cur = state_.current;
  DrawingRunState& run = state_.run;
  if (job.MethodCode == handedTraces_.methodCode) job.MethodCode = traces_.methodCode;
  if (cur.SectionPointTotal == handedTraces_.sectionPointTotal) cur.SectionPointTotal = traces_.sectionPointTotal;
  if (cur.FeatureCodeValue == handedTraces_.featureCodeValue) cur.FeatureCodeValue = traces_.featureCodeValue;
  run.TextAnchorX = traces_.textAnchorX;
  run.TextAnchorY = traces_.textAnchorY;
  run.ZeroCodeIndex = traces_.zeroCodeIndex;
  run.DrawWorkA = traces_.drawWorkA;
  run.DrawWorkB = traces_.drawWorkB;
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
  cur.TokenSuffixFlag = false;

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
  // Stations stepping back would leave sections of the range behind the end, or before the start:
  // refused naming the two before anything is drawn.
  if (const QString refusal = source_.orderRefusal(state_); !refusal.isEmpty()) {
    endWithMessage(refusal, Icon::Critical);
    return;
  }

  const double span = job.EndStationValue - job.StartStationValue;
  if (span > 100) {
    progressMaximum_ = FloorToInt32(span);
    ui_.progressOpen(kProgress, progressMaximum_);
    progressShown_ = true;
    ui_.progressHeading(kProgress, QStringLiteral("横断桩号"));
    ui_.progressUpdate(kProgress, std::min(100, progressMaximum_));
  }

  double expected = 0;  // sections, when counted
  if (o.PageCountMode == PageTotal::Counted) {
    float x = 0;
    cur.CurrentStationValue = 0;
    if (!source_.countPages(state_, questions_, x)) return;
    questions_.replay();  // what the pre-count asked is not asked again
    cur.CurrentStationValue = 0;
    expected = static_cast<double>(x) * o.SectionsPerSheet;
    const double pages = std::ceil(static_cast<double>(x));
    if (pages > kMaxSectionPages) {
      endWithMessage(TooManySectionPagesMessage(pages, std::llround(expected)), Icon::Critical);
      return;
    }
    // The sections' pages must fit the grid: found out here, before anything is drawn.
    if (!PagesFitGrid(pages, o.PageRows, o.PageColumns)) {
      endWithMessage(PageGridFullMessage(static_cast<long long>(pages), o.PageRows, o.PageColumns), Icon::Exclamation);
      return;
    }
    const int16_t counted = CrossSectionPageTotal(x, o.TitleBlockFlag);
    const std::optional<int16_t> total = CountedPageTotal(o.PageNumber, counted);
    if (!total) {
      endWithMessage(PageNumbersPastBoundMessage(o.PageNumber, counted), Icon::Critical);
      return;
    }
    o.TotalPages = *total;
  }
  texts_.nameCharacters = SourceNameCharacters(job.SourceFileName, form_.nameLosesBak);

  const float W = o.PaperWidth, H = o.PaperHeight;
  // Every sheet in view, in the short head of the BEGIN drawing too (without a view table a reader
  // opens it wherever it likes): sheets stand W + 20 apart across and H + 20 down, each from its
  // origin to (W, H). The total is the last page's number: the pages count from the first's.
  const long long sheets = static_cast<long long>(o.TotalPages) - o.PageNumber + 1;
  ViewAllSheets(run, sheets, o.PageColumns, SheetGrid{W + 20.0, H + 20.0, 0, W, 0, H});
  if (form_.shortDxfHead) {
    dxf_.WriteDxfHeaderShort();
  } else {
    dxf_.WriteDxfHeader();
  }
  dxf_.WriteDxfTablesWithView(run);
  dxf_.BeginDxfEntities();

  source_.start(in_, questions_, state_);
  // The sections are drawn on the workers while the next are read (in order: each as it is read); a
  // run that stops drops the sections not yet drawn, and its drawing is not kept.
  const Parallelism& parallelism = form_.parallelism;
  const bool inOrder = parallelism.inOrder;
  const unsigned threads = inOrder ? 1 : PartWorkers(parallelism, expected);
  // One worker draws straight into the drawing: its sections come in order.
  const bool straight = !inOrder && threads == 1;
  for (unsigned i = 0; i < threads; ++i) {
    workers_.push_back(std::make_unique<PartWorker>());
    PartWorker& w = *workers_.back();
    w.points = state_.points;
    w.excel = state_.excel;
    w.check = state_.check;
    w.titleBlock = state_.titleBlock;
    w.profileRows = state_.profileRows;
  }
  std::optional<Parallel> parts;
  const Parallelism shape{threads, parallelism.batchOr(SectionsPerBatch(expected, threads)),
                          parallelism.inFlightOr(2 * size_t{threads} + 2)};
  if (straight) {
    parts.emplace([this](SectionPart& part, DrawnPart&) { drawInOrder(part); }, [](DrawnPart&) {}, shape);
  } else if (!inOrder) {
    parts.emplace([this](SectionPart& part, DrawnPart& out, unsigned worker) { drawPart(part, out, worker); },
                  [this](DrawnPart& out) {
                    dxf_.WriteDxfBytes(out.bytes.constData(), out.bytes.size());
                    traces_ = out.traces;
                  },
                  shape);
  }
  const auto stopParts = qScopeGuard([&] {
    if (!parts) return;
    parts->stop();
    parts.reset();
  });
  DrawingSection section;
  firstPage_ = o.PageNumber;
  const int firstPage = o.PageNumber;
  const bool typedTotal = o.PageCountMode == PageTotal::Typed;
  const long long perSheet = static_cast<long long>(o.SectionsPerSheet);
  long long drawn = 0;
  bool finishAtEnd = false;  // the last section, at the end station, filled its sheet
  // The sheet the section just handed filled is finished after it.
  const auto finishSheet = [&] {
    pending_->finishPage = true;
    AdvancePageNumber(o);
    ++pagesFinished_;
    page_ = PageState::Finished;
    nextPagePosition();
  };
  for (bool any = false;; any = true) {
    const SectionRead r = source_.next(section);
    // A file without a section gives no drawing (an empty one would be reported as formed).
    if (r == SectionRead::End && !any) {
      // The source passes over the sections before the start: a file with data names the range.
      if (!HoldsData(sourcePath())) {
        endWithMessage(NothingToDoMessage(job.SourceFileName), Icon::Critical);
      } else {
        endWithMessage(NothingToDoMessage(job.SourceFileName, TrimBlanks(job.StartStationText),
                                          TrimBlanks(job.EndStationText)),
                       Icon::Exclamation);
      }
      return;
    }
    if (r == SectionRead::End) break;
    if (r != SectionRead::Section) return;
    const double value = cur.CurrentStationValue;
    if (!CheckDistances(ui_, cur.CurrentStationText, section, !form_.repeatsAnswered)) return;
    if (value > job.EndStationValue) break;  // read and checked, but not drawn
    if (finishAtEnd) {
      finishSheet();
      finishAtEnd = false;
    }
    // The comparison section is read for the sections drawn only: a second file that ends with the
    // range, or differs past it, must not cost the drawing.
    if (compare_ && !comparison_.read(section.rawStation, compared_)) return;

    if (page_ == PageState::Finished && row_ > o.PageRows) {
      ui_.message(PageGridFullMessage(static_cast<long long>(o.PageNumber) - firstPage + 1, o.PageRows, o.PageColumns,
                                      true),
                  Buttons::Ok, Icon::Exclamation, kTitle);
      return;
    }
    // A typed total is a bound: a section past its last page is not drawn on for minutes first.
    // Counted from the first page, not read from the page number, which stops at 32767: the last
    // pages were all numbered "32767/32767".
    if (page_ == PageState::Finished && typedTotal && firstPage_ + pagesFinished_ > o.TotalPages) {
      endWithMessage(PageTotalTooSmallMessage(o.TotalPages, static_cast<int>(firstPage_ + pagesFinished_)), Icon::Exclamation);
      return;
    }
    if (!slotAccepted(section)) return;
    run.TotalSectionLength += section.lastDistance();
    updateProgress(value);
    const long long k = drawn % perSheet;
    const float yb = H - 5 - static_cast<float>((k + 1) * layout_.SlotHeight);
    page_ = PageState::SectionBegun;
    freeHeight_ = yb;
    hand(parts ? &*parts : nullptr, section, yb, drawn == 0);
    drawn += 1;
    lastDrawn_ = cur.CurrentStationText;
    // A section at the end station is not the last while the same station follows (measured twice):
    // the first record past the end ends the drawing, and the sheet a section at the end filled is
    // finished here only when another section of the end station comes.
    if (value == job.EndStationValue) {
      finishAtEnd = k == perSheet - 1;
    } else if (k == perSheet - 1) {
      finishSheet();
    }
    // 停 止 in the progress window: the run ends between sections and the drawing is not kept.
    if (progressShown_ && ui_.progressStopped(kProgress)) {
      endWithMessage(RunStoppedMessage(), Icon::Information);
      return;
    }
  }
  // No section in the range (a range beside the file's stations or reversed): a drawing of an empty
  // page would report work not done.
  if (drawn == 0) {
    endWithMessage(NothingToDoMessage(job.SourceFileName, TrimBlanks(job.StartStationText),
                                      TrimBlanks(job.EndStationText)),
                   Icon::Exclamation);
    return;
  }
  if (pending_) parts ? parts->commit() : drawInOrder(*pending_);
  pending_ = nullptr;
  if (parts) parts->finish();
  parts.reset();
  applyTraces();
  endOfDrawing();
}

void CrossSectionRun::endOfDrawing() {
  const JobParameters& job = state_.job;
  const DrawingOptions& o = state_.drawing;
  DrawingRunState& run = state_.run;
  const bool titleBlock = o.TitleBlockFlag;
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
        if (tb.TitleBlockStyle == 2 || tb.TitleBlockStyle == 3) run.SheetTitleText = TrimBlanks(tb.TbDrawingTitle);
        draw(dxf_, tb, run, QString(), QStringLiteral("ZDZ"), QStringLiteral("Hztxt"), run.PageOriginX,
             DxfValue(o.PaperWidth) - 130, 10, run.PageOriginY, texts_.verticalScaleText, texts_.horizontalScaleText);
      }
    }
  }
  // A typed total below the last page's number would number the pages "3/2", "4/2".
  if (o.PageCountMode == PageTotal::Typed && firstPage_ + pagesFinished_ - 1 > o.TotalPages) {
    endWithMessage(PageTotalTooSmallMessage(o.TotalPages, static_cast<int>(firstPage_ + pagesFinished_ - 1)),
                   Icon::Exclamation);
    return;
  }
  const QString note = QStringLiteral("beizhu");
  dxf_.WriteDxfText80(note, run.PageOriginX + 150, run.PageOriginY + 11, 2, QStringLiteral("横断总长度(Km)："),
                      QStringLiteral("Hztxt"), 0, 0);
  dxf_.WriteDxfNumberText2(note, run.PageOriginX + 166, run.PageOriginY + 11, 2,
                           std::floor(run.TotalSectionLength) / 1000, QStringLiteral("ZDZ"), 0, 0);
  if (!dxf_.EndDxfFile()) {
    refuse(WriteFailedText(job.DxfFileName, QStringLiteral("图形文件写入失败，请检查磁盘空间与权限：") + job.DxfFileName));
    return;
  }
  in_.close();
  if (progressShown_) {
    ui_.progressClose(kProgress);
    progressShown_ = false;
  }
  if (form_.committedWith && !form_.committedWith->commit()) return;
  drawn_ = true;
  closingMessage();
}

void CrossSectionRun::closingMessage() {
  const JobParameters& job = state_.job;
  const QString& station = lastDrawn_;
  const bool standard = job.StationKindFlag == StationFormKind::Standard;
  const QString last = standard ? QStringLiteral("终点桩号 : ") : QStringLiteral("终点断面 : ");
  const QString outside = SectionsOutsideSlotNote(outside_);
  const QString note = outside.isEmpty() ? QString() : QLatin1Char('\r') + outside;
  if (!form_.beginClosingMessage) {
    ui_.message(QStringLiteral("横断 *.dxf 已形成，文件名：") + QLatin1Char('\r') + job.DxfFileName + QLatin1Char('\r') +
                    last + ShortExcerpt(station) + note,
                Buttons::Ok, Icon::Information, kTitle);
  } else if (standard || job.StationKindFlag == StationFormKind::Numbered || !note.isEmpty()) {
    ui_.message(QStringLiteral("  横断 *.dxf 已形成，文件名：") + job.DxfFileName + QLatin1Char('\r') + last + ShortExcerpt(station) + note,
                Buttons::Ok, Icon::Information, kTitle);
  }
}

}  // namespace

int16_t CrossSectionPageTotal(float x, bool titleBlock) {
  const double whole = std::floor(x);
  double total = whole + 1;  // with a title block: x + 1 when x is whole, Int(x) + 1 otherwise
  if (!titleBlock) total = x < 1 ? 1 : (whole == x ? whole : whole + 1);
  return static_cast<int16_t>(std::clamp(TruncateToInt32(total), 1, 32767));
}

bool DrawCrossSectionsWith(CrossSectionState state, Ui& ui, const CrossSectionRunForm& form) {
  if (!form.source) return false;
  CrossSectionRun run(state, ui, form);
  run.run();
  // A run refused on a message (a check, a section that cannot be drawn) tells the window too, with
  // no text of its own: the message said why, and the status line must not show a drawing as made.
  if (!run.drawn() && !run.told() && form.ended) form.ended(QString());
  return run.drawn();
}

bool DrawCrossSectionsDxf(CrossSectionState state, Ui& ui, const std::function<void(const QString&)>& ended,
                          const Parallelism& parallelism) {
  ConventionalSource source;
  CrossSectionRunForm form;
  form.source = &source;
  form.ended = ended;
  form.parallelism = parallelism;
  return DrawCrossSectionsWith(state, ui, form);
}

bool DrawCrossSectionsDxf(const CrossSectionDrawingJob& job, CrossSectionState state, Ui& ui,
                          const std::function<void(const QString&)>& ended, const Parallelism& parallelism) {
  DrawingRunRecords records = RecordsOfJob(job, state);
  DrawingRunView view(records, state);
  state.titleBlock.TbDate = job.SurveyDate;
  return DrawCrossSectionsDxf(CrossSectionState(view), ui, ended, parallelism);
}

bool DrawAnsweredCrossSectionsDxf(CrossSectionState state, Ui& ui, const std::function<void(const QString&)>& ended,
                                  const DrawingCommittedWith& with) {
  ConventionalSource source(with.readFrom);
  CrossSectionRunForm form;
  form.source = &source;
  form.repeatsAnswered = true;
  form.ended = ended;
  form.committedWith = &with;
  return DrawCrossSectionsWith(state, ui, form);
}

}  // namespace velmora
