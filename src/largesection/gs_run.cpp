#include "largesection/gs_run.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "drawing/page_finishing.h"
#include "drawing/comparison.h"
#include "drawing/drawing_names.h"
#include "drawing/dxf_writer.h"
#include "drawing/paging_precount.h"
#include "drawing/parallel_dxf.h"
#include "drawing/section_sheet.h"
#include "drawing/sheet_layout.h"
#include "drawing/sheet_view.h"
#include "drawing/symbol_library.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/station_value.h"
#include "largesection/gs_pages.h"
#include "largesection/gs_section.h"
#include "largesection/large_section_names.h"
#include "largesection/largesection_state.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "platform/replace_question.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");
const QString kProgress = QStringLiteral("hdjd");

// A value as the token reader gives it back.
void AppendToken(QString& out, const QString& token) {
  if (token.contains(QLatin1Char(',')) || token.startsWith(QLatin1Char('"'))) {
    out += QLatin1Char('"') + token + QLatin1Char('"');
  } else {
    out += token;
  }
}

// Follows the section file record by record, through the layout's record reader (as its other tools
// read it), and notes the ordinals (from 1) of the sections with no points in `changed`; with `text`,
// copies the file there value by value, such a record as "station,P". False when the file cannot be
// followed record by record.
bool ScanEmptySections(const QString& path, bool keywordTrailer, float parameterCount, std::vector<long long>& changed,
                       QString* text, qint64* overlongLine = nullptr) {
  TextReader in;
  if (!in.open(NativePath(path))) return false;
  // A value past the reader's bound, wherever it stands, is no end of the file: the line is told.
  struct Overlong {
    TextReader& in;
    qint64* line;
    ~Overlong() {
      if (line && in.overlong()) *line = in.overlongLine();
    }
  } overlong{in, overlongLine};
  const int parameters =
      std::isfinite(parameterCount) && parameterCount > 0 ? static_cast<int>(std::min(std::floor(static_cast<double>(parameterCount)), 32767.0)) : 0;
  const SectionLayout layout = keywordTrailer ? SectionLayout::Ccl : SectionLayout::General;
  SectionRecordReader reader =
      LayoutInfo(layout).readers->records(&in, RecordReading{nullptr, parameters, kGsPointBound});
  reader.setAcceptEmptySections(true);
  reader.setKeepTokens(true);
  long long ordinal = 0;
  SectionRecord r;
  QString record;
  const auto add = [&](const QString& token) {
    if (!record.isEmpty()) record += QLatin1Char(',');
    AppendToken(record, token);
  };
  for (;;) {
    const ReadStatus status = reader.read(r);
    if (status == ReadStatus::End) return !in.overlong();
    if (status != ReadStatus::Record) return false;
    ++ordinal;
    const bool empty = !r.isMarker() && r.points.empty();
    if (empty) changed.push_back(ordinal);
    if (!text) continue;
    record.clear();
    add(r.station);
    if (r.isMarker()) {
      add(r.markerToken);
    } else if (empty) {
      add(QStringLiteral("P"));
    } else {
      const RecordTokens& t = reader.tokens();
      add(t.count);
      add(t.centre);
      for (qsizetype i = 0; i < t.labels.size() && i < t.elevations.size(); ++i) {
        add(t.labels[i]);
        add(t.elevations[i]);
      }
      if (keywordTrailer) {
        add(t.keyword);
        for (const QString& v : r.trailer.values) add(v);
      } else {
        for (const QString& v : r.parameters) add(v);
      }
    }
    *text += record + QStringLiteral("\r\n");
  }
}

// A section with no points (point count 0; the vertical result file writes one as its header line
// alone) has nothing to draw, and the section readers refuse it. Such records are handed to them as
// added-point records ("station,P"), which every reader passes over and which keep their place among
// numbered sections; everything else is copied value by value. `changed` receives the ordinals
// (from 1) of those records. Nothing when the file has no such record or cannot be followed record
// by record (then it is read as it stands, and its readers name what they find). The file is only
// looked through first: the copy is made when it holds such a record.
std::optional<QByteArray> WithoutEmptySections(const QString& path, bool keywordTrailer, float parameterCount,
                                               std::vector<long long>& changed, qint64& overlongLine) {
  overlongLine = 0;
  if (!ScanEmptySections(path, keywordTrailer, parameterCount, changed, nullptr, &overlongLine) || changed.empty()) {
    return std::nullopt;
  }
  changed.clear();
  QString text;
  if (!ScanEmptySections(path, keywordTrailer, parameterCount, changed, &text)) return std::nullopt;
  return EncodeGbk(text);
}

class GsRun {
 public:
  GsRun(LargeSectionState state, Ui& ui, const Parallelism& parallelism)
      : state_(state), ui_(ui), questions_(ui), pieces_(file_, parallelism, 4), drawer_(pieces_.front(), state, layout_),
        pages_(pieces_.front(), state, layout_, texts_),
        comparison_(ui, state) {
    comparison_.setWarnOnMismatch(true);
    comparison_.setPointBound(kGsPointBound);
  }
  ~GsRun() {
    pieces_.stop();  // no piece is drawn once the run's members start to go
    if (progressShown_) ui_.progressClose(kProgress);
  }

  bool run();
  bool stopped() const { return stopped_; }

 private:
  bool refuse(const QString& text) {
    ui_.message(text, Buttons::Ok, Icon::Critical, kTitle);
    return false;
  }
  // A run that ends without a drawing (nothing in range, or stopped) closes its progress window
  // before its one message.
  bool endWithMessage(const QString& text, Icon icon) {
    if (progressShown_) {
      ui_.progressClose(kProgress);
      progressShown_ = false;
    }
    ui_.message(text, Buttons::Ok, icon, kTitle);
    return false;
  }
  bool checkInputs();
  bool openSource(TextReader& in) const;
  void restoreK(const DrawingSection& section);
  bool slotAccepted(const DrawingSection& section);
  void setUp();
  void stationRange();
  bool countPages();
  void setView();
  bool sectionLoop();
  void drawSection(const DrawingSection& section, long long drawn);
  bool endOfDrawing();
  void updateProgress(double value);

  LargeSectionState state_;
  Ui& ui_;
  // The page count's questions, answered once (the drawing's reader asks through it too).
  PreCountQuestions questions_;
  DxfWriter file_;
  // The sections are drawn on workers; the pages, in order, through pieces_.front().
  ParallelDxf pieces_;
  DxfWriter& dxf_ = pieces_.front();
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
  DrawingLayout layoutCode_ = DrawingLayout::Ccl;
  std::optional<QByteArray> filtered_;        // the source with its empty sections as markers
  std::vector<long long> emptyRecords_;       // their ordinals
  std::vector<QString> emptySections_;        // those in range, for the closing message
  // The user chose to draw sections beyond their slots; the stations of those drawn so.
  bool outsideAccepted_ = false;
  std::vector<QString> outside_;
  int firstPage_ = 1;     // the page number the drawing starts at (当前页数)
  long long drawn_ = 0;  // sections drawn
  QString lastDrawn_;    // the station of the last one, for the closing message
  bool stopped_ = false;  // the user pressed the progress window's stop button
};

// Everything that can refuse the run is checked before the drawing is created.
bool GsRun::checkInputs() {
  const JobParameters& job = state_.job;
  const DrawingOptions& o = state_.drawing;
  // The GS drawing reads the standard and the general section file (its window chooses no other).
  const DrawingLayout layout = job.SourceLayoutCode;
  if (layout != DrawingLayout::Ccl && layout != DrawingLayout::General) {
    return refuse(QStringLiteral("数据格式“%1”不能用于横断图（GS）的绘制。").arg(DrawingLayoutWord(layout)));
  }
  const auto positive = [](double v) { return std::isfinite(v) && v > 0; };
  if (!positive(o.HorizontalScale) || !positive(o.VerticalScale)) {
    return refuse(QStringLiteral("横向比例和竖向比例必须大于0，请重新输入！"));
  }
  if (const QString why = SheetLayoutRefusal(o); !why.isEmpty()) return refuse(why);
  if (const QString why = PageBoxesRefusal(o); !why.isEmpty()) return refuse(why);
  if (!std::isfinite(o.SketchStripWidth) || !std::isfinite(o.CentreOffsetMm)) {
    return refuse(QStringLiteral("略图宽和偏移必须是数字，请重新输入！"));
  }
  compare_ = o.CompareFileFlag;
  if (TrimBlanks(job.DxfFileName).isEmpty()) return refuse(QStringLiteral("图形文件名没有输入，请重新选择！"));
  if (SameFile(job.DxfFileName, job.SourceFileName) || (compare_ && SameFile(job.DxfFileName, job.SecondFileName))) {
    return refuse(QStringLiteral("图形文件名与数据文件名相同，请重新选择图形文件名！"));
  }
  if (!in_.open(NativePath(job.SourceFileName))) {
    return refuse(QStringLiteral("数据文件无法打开，请检查文件：") + job.SourceFileName);
  }
  layoutCode_ = layout;
  qint64 overlongLine = 0;
  filtered_ = WithoutEmptySections(job.SourceFileName, layoutCode_ == DrawingLayout::Ccl,
                                   state_.job.SheetParameterCount, emptyRecords_, overlongLine);
  // A value past the readers' bound is refused where it began, before anything is drawn: the look
  // for empty sections once took it for the end of the file and drew the sections before it as all.
  if (overlongLine != 0) return refuse(OverlongLineMessage(job.SourceFileName, overlongLine));
  if (filtered_) in_.openBytes(*filtered_);
  if (compare_ && !comparison_.open()) return false;
  if (!CanReplaceDrawing(job.DxfFileName)) {
    return refuse(QStringLiteral("图形文件无法写入（可能已被其他程序打开），请关闭它或另选文件名：") + job.DxfFileName);
  }
  return true;
}

// The range is the job's values, read from the boxes by the window's job function (numbered
// sections to the nearest whole number).
void GsRun::stationRange() {
  start_ = state_.job.StartStationValue;
  end_ = state_.job.EndStationValue;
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
  texts_.drawingNoCounts = tb.DrawingNoAutoFlag;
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

bool GsRun::openSource(TextReader& in) const {
  if (!filtered_) return in.open(NativePath(state_.job.SourceFileName));
  in.openBytes(*filtered_);
  return true;
}

// The sections the drawing will hold, read as the drawing reads them: from the start station to the
// end station or the end of the file, the first section past the end station not included (the
// drawing stops there without drawing it).
bool GsRun::countPages() {
  DrawingOptions& o = state_.drawing;
  if (o.PageCountMode == PageTotal::Typed) return true;
  TextReader in;
  if (!openSource(in)) return refuse(QStringLiteral("数据文件无法打开，请检查文件：") + state_.job.SourceFileName);
  state_.current.CurrentStationValue = 0;
  // The first section past the end is not drawn, so it is not counted either.
  const std::optional<long long> sections =
      CountSectionsInRange(in, layoutCode_, state_, questions_, start_, end_, kGsPointBound, GsReadingRules());
  if (!sections) return false;
  questions_.replay();
  const long long count = *sections;
  const double perPage = o.SectionsPerSheet;
  const float x = static_cast<float>(static_cast<double>(count) / perPage);
  const double pages = std::ceil(static_cast<double>(count) / perPage);
  if (pages > kMaxSectionPages) return endWithMessage(TooManySectionPagesMessage(pages, count), Icon::Critical);
  // The sections' pages must fit the grid: found out here, before anything is drawn.
  if (!PagesFitGrid(pages, o.PageRows, o.PageColumns)) {
    return endWithMessage(PageGridFullMessage(static_cast<long long>(pages), o.PageRows, o.PageColumns),
                          Icon::Exclamation);
  }
  // The end title block takes a page of its own under a last section low on its page (and when no
  // section is drawn at all).
  const bool titlePage = GsSlotBottom(o, layout_, count - 1) < kGsTitleBlockRoom;
  const int16_t counted = GsPageTotal(x, o.TitleBlockFlag, titlePage);
  const std::optional<int16_t> total = CountedPageTotal(o.PageNumber, counted);
  if (!total) return endWithMessage(PageNumbersPastBoundMessage(o.PageNumber, counted), Icon::Critical);
  o.TotalPages = *total;
  return true;
}

// Every page in view: pages stand W + 40 apart across and H + 40 down, each frame from its origin to
// (W, H).
void GsRun::setView() {
  const DrawingOptions& o = state_.drawing;
  const double W = o.PaperWidth, H = o.PaperHeight;
  // The total is the last page's number: the pages count from the first's.
  const long long sheets = std::max<long long>(static_cast<long long>(o.TotalPages) - o.PageNumber + 1, 1);
  ViewAllSheets(state_.run, sheets, o.PageColumns, SheetGrid{W + 40, H + 40, 0, W, 0, H});
}

void GsRun::updateProgress(double value) {
  if (!progressShown_) return;
  const double position = std::clamp(value - start_, 0.0, double(progressMaximum_));
  ui_.progressUpdate(kProgress, RoundHalfEvenToInt32(position), state_.current.CurrentStationText);
}

bool GsRun::run() {
  if (!checkInputs()) return false;
  firstPage_ = state_.drawing.PageNumber;
  setUp();
  // Stations stepping back would leave sections of the range behind the end, or before the start:
  // refused naming the two before anything is drawn.
  {
    TextReader in;
    if (openSource(in)) {
      const QString refusal =
          StationStepsBackIn(in, layoutCode_, state_, start_, kGsPointBound, GsReadingRules(), state_.job.SheetParameterCount);
      if (!refusal.isEmpty()) return endWithMessage(refusal, Icon::Critical);
    }
  }
  if (!countPages()) return false;
  state_.current.CurrentStationValue = 0;
  const JobParameters& job = state_.job;
  if (!file_.open(NativePath(job.DxfFileName))) {
    return refuse(QStringLiteral("图形文件无法写入（可能已被其他程序打开），请关闭它或另选文件名：") + job.DxfFileName);
  }
  texts_.nameCharacters = GsNameCharacters(job.SourceFileName);
  setView();
  dxf_.WriteDxfHeader();
  dxf_.WriteDxfTablesWithView(state_.run);
  dxf_.BeginDxfEntities();
  if (!sectionLoop()) return false;
  // No section in the range (an empty file, a range beside the file's stations or reversed, only
  // empty sections): a drawing of empty pages would report work not done.
  if (drawn_ == 0) {
    return endWithMessage(NothingToDoMessage(job.SourceFileName, TrimBlanks(job.StartStationText),
                                             TrimBlanks(job.EndStationText)),
                          Icon::Exclamation);
  }
  return endOfDrawing();
}

// The readers cut a leading K off the station; the sheet and the messages show it as the file has it.
void GsRun::restoreK(const DrawingSection& section) {
  QString& station = state_.current.CurrentStationText;
  if (state_.job.StationKindFlag == StationFormKind::Standard && WithoutLeadingK(section.rawStation) != section.rawStation &&
      !station.startsWith(section.rawStation.front())) {
    station.prepend(section.rawStation.front());
  }
}

// A section whose ruler and label reach above its slot is drawn over the section above it, one
// wider than the band is cut at the band's edges: the user is asked once, before the first such
// section is drawn, whether to go on; the end message names the sections drawn so.
bool GsRun::slotAccepted(const DrawingSection& section) {
  const SectionNeeds needs = drawer_.needs(section, compare_ ? &compared_ : nullptr);
  if (SectionFitsSlot(needs, layout_)) return true;
  if (!outsideAccepted_) {
    const QString text = SectionOutsideSlotQuestion(state_.current.CurrentStationText, needs, layout_,
                                                    texts_.horizontalScaleText, texts_.verticalScaleText);
    if (AskWithSafeAnswer(ui_, text, Buttons::OkCancel, Icon::Exclamation, kTitle) != Answer::Ok) return false;
    outsideAccepted_ = true;
  }
  outside_.push_back(state_.current.CurrentStationText);
  return true;
}

bool GsRun::sectionLoop() {
  // Records of "ccl" end with a keyword and its values, of "zdy" with the parameter count's values.
  const DrawingLayout layout = layoutCode_;
  DrawingSectionReader reader(in_, questions_, state_, SectionReaderUse::DrawingRun, kGsPointBound, GsReadingRules());
  DrawingSection section;
  CurrentSection& cur = state_.current;
  DrawingRunState& run = state_.run;
  const long long perPage = static_cast<long long>(state_.drawing.SectionsPerSheet);
  long long& drawn = drawn_;
  long long ordinal = 0;
  size_t nextEmpty = 0;
  bool advanceAtEnd = false;  // the last section, at the end station, filled its page
  for (;;) {
    const SectionRead r = reader.read(layout, section);
    if (r == SectionRead::End) return true;
    if (r == SectionRead::Stop) return false;
    ++ordinal;
    restoreK(section);
    const double value = cur.CurrentStationValue;
    if (r == SectionRead::Marker) {
      if (nextEmpty < emptyRecords_.size() && emptyRecords_[nextEmpty] == ordinal) {
        ++nextEmpty;
        if (value >= start_ && value <= end_) emptySections_.push_back(cur.CurrentStationText);
      }
      if (value > end_) return true;
      continue;
    }
    if (value < start_) continue;
    // The total length sums the sections in range, the added sections passed over included, as
    // singles. A section measured from the centre stake reaches from its first point (the last
    // distance alone counted only its right part).
    if (value <= end_) {
      const double first = section.points.front().distance;
      const double length = section.points.back().distance - (first < 0 ? first : 0.0);
      run.TotalSectionLength = static_cast<float>(run.TotalSectionLength) + length;
    }
    if (IsSkippedAddedSection(state_)) continue;
    // The GS questions print the distances in their shortest form ("距离输入重复5", "10--5").
    if (!CheckDistances(ui_, cur.CurrentStationText, section, true, DistanceNumbers::Shortest)) return false;
    if (value > end_) return true;  // read and checked, but not drawn
    if (advanceAtEnd) {
      pages_.AdvanceGsPage();
      advanceAtEnd = false;
    }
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
    if (!slotAccepted(section)) return false;
    // A typed total is a bound: a section past its last page is not drawn on for minutes first.
    // Counted from the first page: the page number stops at 32767, and the pages past it repeated
    // "32767/32767".
    const long long nextPage = firstPage_ + pages_.pagesFinished();
    if (pages_.pageEnded() && state_.drawing.PageCountMode == PageTotal::Typed &&
        nextPage > state_.drawing.TotalPages) {
      return endWithMessage(PageTotalTooSmallMessage(state_.drawing.TotalPages, static_cast<int>(nextPage)),
                            Icon::Exclamation);
    }
    if (!pages_.pageForSection(ui_, kTitle, firstPage_)) return false;
    updateProgress(value);
    drawSection(section, drawn);
    drawn += 1;
    lastDrawn_ = cur.CurrentStationText;
    // A section at the end station is not the last while the same station follows (measured twice):
    // the first record past the end ends the drawing, and the page a section at the end filled is
    // left for the next only when another section of the end station comes.
    const bool pageFull = (drawn - 1) % perPage == perPage - 1;
    if (value == end_) {
      advanceAtEnd = pageFull;
    } else if (pageFull) {
      pages_.AdvanceGsPage();
    }
    // 停 止 in the progress window: the run ends between sections and the drawing is not kept.
    if (progressShown_ && ui_.progressStopped(kProgress)) {
      stopped_ = true;
      return endWithMessage(RunStoppedMessage(), Icon::Information);
    }
  }
}

// The section is drawn on a worker with the state as it stands now; what drawing it leaves in the
// state for later sections is set here as the drawer sets it (the data table puts the layout's word
// in MethodCode, the strip its symbol counts).
void GsRun::drawSection(const DrawingSection& section, long long drawn) {
  const DrawingOptions& o = state_.drawing;
  std::optional<ComparisonSection> comparison;
  if (compare_) comparison = compared_;
  pieces_.defer([records = std::make_shared<DrawingRecordCopy>(state_), section, drawn, comparison,
                 layout = layout_](DxfWriter& dxf) mutable {
    GsSectionDrawer(dxf, records->state(), layout).DrawGsSection(section, drawn, comparison ? &*comparison : nullptr);
  });
  lastSlotBottom_ = GsSlotBottom(o, layout_, drawn);
  if (o.PrintDataFlag && layoutCode_ == DrawingLayout::General) state_.job.MethodCode = QStringLiteral("zdy");
  if (o.SketchStripFlag) SetSymbolStripCounts(state_.run, o.SketchStripWidth);
}

bool GsRun::endOfDrawing() {
  const JobParameters& job = state_.job;
  pages_.FinishGsDrawing(lastSlotBottom_);
  pieces_.finish();
  // A typed total below the last page's number would title the pages "（3/2）", "（4/2）": the
  // drawing is not kept.
  const DrawingOptions& o = state_.drawing;
  const long long lastPage = firstPage_ + pages_.pagesFinished() - 1;
  if (o.PageCountMode == PageTotal::Typed && lastPage > o.TotalPages) {
    return endWithMessage(PageTotalTooSmallMessage(o.TotalPages, static_cast<int>(lastPage)), Icon::Exclamation);
  }
  if (!file_.EndDxfFile()) {
    return refuse(WriteFailedText(job.DxfFileName, QStringLiteral("图形文件写入失败，请检查磁盘空间与权限：") + job.DxfFileName));
  }
  in_.close();
  if (progressShown_) {
    ui_.progressClose(kProgress);
    progressShown_ = false;
  }
  const QString last = job.StationKindFlag == StationFormKind::Standard ? QStringLiteral("终点桩号 : ") : QStringLiteral("终点断面 : ");
  QString note = EmptySectionNote(emptySections_);
  if (const QString outside = SectionsOutsideSlotNote(outside_); !outside.isEmpty()) {
    note += (note.isEmpty() ? QString() : QStringLiteral("\r")) + outside;
  }
  // The last section drawn, not the first one past the end station nor an empty one passed over.
  const QString& station = lastDrawn_.isEmpty() ? state_.current.CurrentStationText : lastDrawn_;
  ui_.message(QStringLiteral("横断面 *.dxf 格式文件已形成，文件名：") + job.DxfFileName + QLatin1Char('\r') + last +
                  ShortExcerpt(station) + (note.isEmpty() ? QString() : QLatin1Char('\r') + note),
              Buttons::Ok, Icon::Information, kTitle);
  return true;
}

}  // namespace

int16_t GsPageTotal(float x, bool titleBlock, bool titleBlockPage) {
  // The first page is finished even when no section is drawn on it.
  const double whole = std::floor(x);
  double total = whole == x ? whole : whole + 1;
  if (total < 1) total = 1;
  if (titleBlock && titleBlockPage) total += 1;
  return static_cast<int16_t>(std::clamp(total, 0.0, 32767.0));
}

RunEnd DrawGsCrossSections(LargeSectionState state, Ui& ui, const Parallelism& parallelism) {
  GsRun run(state, ui, parallelism);
  if (run.run()) return RunEnd::Written;
  return run.stopped() ? RunEnd::Stopped : RunEnd::NotWritten;
}

RunEnd DrawGsCrossSections(const GsDrawingJob& job, LargeSectionState state, Ui& ui, const Parallelism& parallelism) {
  DrawingRunRecords records = RecordsOfJob(job, state);
  DrawingRunView view(records, state);
  state.titleBlock.TbDate = job.SurveyDate;
  return DrawGsCrossSections(LargeSectionState(view), ui, parallelism);
}

}  // namespace velmora
