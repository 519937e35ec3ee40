#include "largesection/large_section_run.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <optional>

#include "drawing/large_section_sheet.h"
#include "drawing/page_finishing.h"
#include "drawing/parallel_dxf.h"
#include "drawing/profile_paper.h"
#include "drawing/profile_sheets.h"
#include "drawing/section_sheet.h"
#include "drawing/sheet_view.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/station_value.h"
#include "largesection/large_section_drawing.h"
#include "largesection/large_section_names.h"
#include "largesection/large_table_bounds.h"
#include "largesection/largesection_state.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "platform/replace_question.h"

namespace velmora {
namespace {

const QString kParamTitle = QStringLiteral("绘制大横断图参数提示");
const QString kProgress = QStringLiteral("hdjd");
constexpr int kPointBound = 500;
// A section longer than this many pages cannot be numbered on its pages (16-bit page numbers). A
// section on a sheet of its own (断面独幅) is held to the same length: its sheet is stretched to the
// section, and a distance typed a thousand times too long drew a grid of millions of columns without
// end. Fuzz builds draw at most a few pages, so that every execution stays quick.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr double kPageBound = 40;
#else
constexpr double kPageBound = 32767;
#endif
// The pages of one drawing, as the profiles bound their sheets: a horizontal scale typed 1 instead of
// 1000 would otherwise draw gigabytes of pages, numbered past the 16-bit page numbers.
#ifdef FUZZING_BUILD_MODE_UNSAFE_FOR_PRODUCTION
constexpr double kDrawingPageBound = 50;
#else
constexpr double kDrawingPageBound = 10000;
#endif
// Distances and elevations beyond this many metres are not survey data.
constexpr double kValueBound = 1e9;

// The value of a number within the bound, read whole ("1e400" is none, not 0); nothing for any
// other text. Read once: the reader goes through every point of the input twice.
std::optional<double> ValueOf(QStringView token) {
  const std::optional<double> v = StrictNumber(token);
  if (!v || std::abs(*v) > kValueBound) return std::nullopt;
  return v;
}

// The value of the number part of a coded token ("76.3hy" -> 76.3), as ValueOf reads it.
std::optional<double> CodedValueOf(const QString& token) {
  qsizetype end = token.size();
  while (end > 0 && !token[end - 1].isDigit() && token[end - 1] != QLatin1Char('.')) --end;
  if (end == 0) return std::nullopt;
  return ValueOf(QStringView(token).left(end));
}

// The keywords whose two values the data table shows as the true and the false elevation.
bool KeepsTrailerTexts(const QString& keyword) {
  return keyword == u"QJG" || keyword == u"QZG" || keyword == u"QWG" || keyword == u"QJJGC" || keyword == u"RTZ";
}

int TrailerValueCount(const QString& keyword) {
  if (keyword == u"QZG" || keyword == u"RTZ") return 2;
  return StandardTrailerKeywords().value(keyword, 0);
}

// The drawing's file and the pieces drawn into it: made before the run's drawer, which writes to
// pieces_.front().
struct LargeSectionFile {
  explicit LargeSectionFile(const Parallelism& parallelism) : pieces_(file_, parallelism) {}
  DxfWriter file_;
  ParallelDxf pieces_;
};

// The run: reading, checks, questions, page layout and everything carried from section to section,
// in input order on the calling thread. Its own drawer draws the lines between sections in order;
// each section is drawn by a drawer of its own on a worker (drawSection).
class LargeSectionRun : private LargeSectionFile, private LargeSectionDrawer {
 public:
  LargeSectionRun(LargeSectionState state, Ui& ui, const Parallelism& parallelism);
  ~LargeSectionRun();
  bool run();
  bool stopped() const { return stopped_; }

 private:
  bool refuse(const QString& text);
  bool endWithMessage(const QString& text, Icon icon);
  bool checkInputs();
  void setUp();
  bool drawAfterSetUp();
  LargeSectionRead readRecord(bool drawingPass);
  // A record the reader refuses, named by its station; one the file ends inside names where it ends.
  bool dataFault(const QString& what, bool fileEnded = false);
  bool stationsInOrder();
  bool countPages();
  void writeHead();
  bool drawSections();
  void prepareSection();
  bool collectPointCodes();
  void insertBreakPoints();
  void fixBaseElevation();
  bool layOutSection();
  bool drawSection(PageFinish last);
  // The code of a distance's text (`point`: its place in the section, for the question about a code
  // of no meaning; Ignore leaves the number alone in `text`).
  bool lookUpPointCode(QString& text, QString& code, int point);
  void endOfInput();
  bool endBlock(const QString& lastDrawn);
  struct PageRun {
    int pages = 1;
    float lastLength = 0;  // page position of the last point
  };
  PageRun pageRun() const;
  bool rebase();  // false, after its message, when the centre lies off the points
  // How high above the page origin the highest point of the section held reaches (`highest`: that
  // point's elevation, when asked for).
  double reliefNeeded(double* highest = nullptr) const;
  // False when the user stops the run at the question about a section taller than its page, or
  // whose data table runs past its page's bottom (asked once, for the first such section, before
  // anything is written).
  bool reliefFits();  // the height and the data table: one question names both
  bool outsideAccepted_ = false;
  std::vector<QString> outside_;  // sections drawn cut at their page's top or bottom, after that question

  Ui& ui_;
  TextReader in_;
  bool progressShown_ = false;
  bool stopped_ = false;  // the user pressed the progress window's stop button

  // Run values.
  bool counted_ = false;     // sections counted in file order
  bool kForm_ = false;       // stations written with a leading K
  float baseLength_ = 0;     // page length as the dialog gave it
  double startValue_ = 0;
  double endValue_ = 0;
  QString endText_;
  float nextSheetX_ = 0;  // 断面独幅: x of the next sheet in its row
  // The sheets the drawing takes (whatever count was typed) and, 断面独幅, the widest of them: the
  // view holds them all.
  long long sheetsDrawn_ = 1;
  // 断面独幅: the sections the count took, one sheet each (kept to the 16-bit range of the dialogs'
  // counter it is left in).
  int16_t ownSheetsCounted_ = 0;
  double widestSheet_ = 0;
  std::vector<QString> emptySections_;  // sections in range with no points, not drawn
  int parameterCount_ = 0;

  // Reader.
  double stationValue_ = 0;
  long long endSections_ = 0;  // sections at the end station, counted before the drawing
  QString stationAsRead_;
  int countRead_ = 0;
  int centreRead_ = 0;
  bool negative_ = false;
};

}  // namespace

RunEnd DrawLargeCrossSections(LargeSectionState state, Ui& ui, const Parallelism& parallelism) {
  LargeSectionRun run(state, ui, parallelism);
  if (run.run()) return RunEnd::Written;
  return run.stopped() ? RunEnd::Stopped : RunEnd::NotWritten;
}

RunEnd DrawLargeCrossSections(const LargeDrawingJob& job, LargeSectionState state, Ui& ui, const Parallelism& parallelism) {
  DrawingRunRecords records = RecordsOfJob(job, state);
  DrawingRunView view(records, state);
  return DrawLargeCrossSections(LargeSectionState(view), ui, parallelism);
}

LargeSectionRun::LargeSectionRun(LargeSectionState state, Ui& ui, const Parallelism& parallelism)
    : LargeSectionFile(parallelism), LargeSectionDrawer(LargeSectionValues{}, state, pieces_.front()), ui_(ui) {}

LargeSectionRun::~LargeSectionRun() {
  pieces_.stop();  // no piece is drawn once the run's members start to go
  if (progressShown_) ui_.progressClose(kProgress);
}

bool LargeSectionRun::refuse(const QString& text) {
  ui_.message(text, Buttons::Ok, Icon::Critical, kParamTitle);
  return false;
}

// A run that ends without a drawing (nothing in range, or stopped) closes its progress window before
// its one message.
bool LargeSectionRun::endWithMessage(const QString& text, Icon icon) {
  if (progressShown_) {
    ui_.progressClose(kProgress);
    progressShown_ = false;
  }
  ui_.message(text, Buttons::Ok, icon, kParamTitle);
  return false;
}

bool LargeSectionRun::run() {
  if (!checkInputs()) return false;
  setUp();
  const bool drawn = drawAfterSetUp();
  // The drawing dialogs' OK reminder counter is left at the run's sheet count, 0 without 断面独幅:
  // the next OK press in a drawing dialog is a reminder again unless sheets of their own were counted.
  s_.run.SharedCounter = ownSheetsCounted_;
  return drawn;
}

bool LargeSectionRun::drawAfterSetUp() {
  if (!in_.open(s_.job.SourceFileName)) {
    return refuse(QStringLiteral("无法打开数据文件：%1").arg(s_.job.SourceFileName));
  }
  if (!file_.open(s_.job.DxfFileName)) {
    in_.close();
    return refuse(QStringLiteral("无法创建图形文件：%1").arg(s_.job.DxfFileName));
  }
  // Stations stepping back would leave sections of the range behind the end, or before the start:
  // refused naming the two before anything is drawn. The look reads the whole file (seconds for ten
  // thousand sections), so it runs in the progress window, whose 停 止 ends it as it ends the count.
  if (!stationsInOrder()) return false;
  if (!countPages()) return false;
  writeHead();
  if (!in_.open(s_.job.SourceFileName)) {
    return refuse(QStringLiteral("无法打开数据文件：%1").arg(s_.job.SourceFileName));
  }
  return drawSections();
}

// Everything the run cannot draw with is refused before a file is touched.
bool LargeSectionRun::checkInputs() {
  const JobParameters& job = s_.job;
  const DrawingOptions& o = s_.drawing;
  if (!o.CheckOptionFlag && o.PreviewScaleH <= 0) return refuse(QStringLiteral("横向比例必须大于0。"));
  if (o.PreviewScaleV <= 0) return refuse(QStringLiteral("竖向比例必须大于0。"));
  if (!(o.SheetDrawLength >= 1)) return refuse(QStringLiteral("页长(mm)必须不小于1。"));
  if (o.PageColumns < 1) return refuse(QStringLiteral("图形列数必须不小于1。"));
  // The page boxes as every drawing bounds them, and a base at or below the
  // lowest point: below it the ground line ran through the data table.
  if (const QString why = PageBoxesRefusal(o.PageNumber, o.PageCountMode == PageTotal::Typed
                                                                  ? std::optional<double>(o.TotalPages)
                                                                  : std::nullopt);
      !why.isEmpty()) {
    return refuse(why);
  }
  if (!(o.ProfileOptionValue >= 0 && o.ProfileOptionValue <= 32767)) {
    return refuse(QStringLiteral("基点超高必须是0到32767之间的数，请重新输入！"));
  }
  if (s_.profileRows.ProfileRowCount > 10) {
    return refuse(QStringLiteral("大横断绘图选项的绘制项数为%1，最多只能绘制10项。").arg(s_.profileRows.ProfileRowCount));
  }
  static const QStringList kPapers = {QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"),
                                      QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("zdy")};
  if (!kPapers.contains(o.PaperName)) return refuse(QStringLiteral("图纸型号“%1”无法识别。").arg(o.PaperName));
  if (o.PaperName != u"zdy" && o.SheetOrientation != u"h" && o.SheetOrientation != u"z") {
    return refuse(QStringLiteral("打印方向“%1”无法识别。").arg(o.SheetOrientation));
  }
  {
    // The options window bounds its table by the paper chosen when it saved; another paper chosen
    // since (or a file written by hand) may not hold it.
    const ProfileRowTable& t = s_.profileRows;
    bool sketchRow = false;
    for (int i = 1; i <= t.ProfileRowCount; ++i) sketchRow = sketchRow || t.ProfileRowCodes[static_cast<size_t>(i)] == u"PMLT";
    const auto number = [](double v) { return PlainNumberLeadingZero(v); };
    if (const std::optional<LargeTableRefusal> r = LargeTableBoxesRefusal(
            LargeSheetRoomOf(o), t.ProfileRowCount, sketchRow, number(t.ProfileRowHeight), t.ProfileRowHeight,
            number(t.ProfileRowOption), t.ProfileRowOption, number(o.SketchStripWidth), o.SketchStripWidth)) {
      QString text = r->text;
      text.replace(QStringLiteral("，未保存。"), QStringLiteral("。请在大横断绘图选项中改正后再绘图。"));
      return refuse(QStringLiteral("大横断绘图选项的") + text);
    }
  }
  if (!o.ProfileFlag) {
    // The inner frame ends 50 mm left of the drawable width and the table runs 25 mm past the page,
    // so a longer page would be drawn across the frame (a sheet of its own is sized to its section).
    float w = o.PaperWidth;
    float h = o.PaperHeight;
    ProfilePaperSize(o.PaperName, o.SheetOrientation, w, h);
    const float room = w - 75;
    if (o.SheetDrawLength > room) {
      const QString paper = o.PaperName == u"zdy" ? QStringLiteral("自定义") : o.PaperName;
      return refuse(QStringLiteral("页长 %1 mm 超出了图框：%2 图纸的图框内最多能画页长 %3 mm 的断面"
                                   "（表格两端各伸出 25 mm）。请减小页长，或选用更大的图纸。")
                        .arg(PlainNumberLeadingZero(o.SheetDrawLength, Precision::Single), paper,
                             PlainNumberLeadingZero(room, Precision::Single)));
    }
  }
  if (SameFile(job.SourceFileName, job.DxfFileName)) {
    return refuse(QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"));
  }
  return true;
}

void LargeSectionRun::setUp() {
  JobParameters& job = s_.job;
  DrawingOptions& o = s_.drawing;
  counted_ = job.StationKindFlag == StationFormKind::Numbered;
  kForm_ = job.StationKindFlag == StationFormKind::StandardK;
  fill_ = o.CheckOptionFlag;
  ownSheet_ = o.ProfileFlag;
  titleBlock_ = o.TitleBlockFlag;
  gridStyle_ = o.VerticalLineStyle == VerticalLineKind::Grid;
  shuxian_ = o.VerticalLineStyle == VerticalLineKind::Lines;
  parameterCount_ = std::max(0, static_cast<int>(RoundHalfEvenToInt16(job.ParameterCount)));

  scaleV_ = o.PreviewScaleV;
  // A filled section takes its own scale; until the first one it is 1:1000.
  scaleH_ = fill_ ? 1000 : o.PreviewScaleH;
  if (fill_) o.PreviewScaleH = scaleH_;
  kx_ = 1000.0 / scaleH_;
  hsText_ = NumberText(scaleH_);
  vsText_ = NumberText(scaleV_);
  o.HeightLimit = 1000.0f / static_cast<float>(scaleV_);
  s_.run.CurrentLayerName = QStringLiteral("0");

  // The range as the window's job function read it from the boxes (LargeDrawingStationReading).
  startValue_ = job.StartStationValue;
  endValue_ = job.EndStationValue;
  endText_ = job.EndStationText.trimmed();
  if (endValue_ - startValue_ > 100) {
    ui_.progressOpen(kProgress, FloorToInt32(endValue_ - startValue_));
    ui_.progressUpdate(kProgress, 100);
    progressShown_ = true;
  }

  ProfilePaperSize(o.PaperName, o.SheetOrientation, o.PaperWidth, o.PaperHeight);
  W_ = o.PaperWidth;
  paperH_ = o.PaperHeight;
  baseLength_ = o.SheetDrawLength;
  L_ = baseLength_;
  computeRowGeometry();

  // The name down the frame's margin, one character per element.
  const QString name = SheetFileName(job.SourceFileName);
  FileNameChars.assign(1, QString());
  for (qsizetype i = 0; i < name.size() && i < 1000; ++i) FileNameChars.push_back(name.mid(i, 1));
}

bool LargeSectionRun::dataFault(const QString& what, bool fileEnded) {
  const QString text = QStringLiteral("桩号 %1 的断面记录%2，无法绘制大横断图。").arg(ShortExcerpt(stationAsRead_), what);
  ui_.message(fileEnded ? WithFileEnd(text, s_.job.SourceFileName) : text, Buttons::Ok, Icon::Critical, kParamTitle);
  return false;
}

// One record, token by token. The drawing pass also splits the station's code off and looks it up.
LargeSectionRead LargeSectionRun::readRecord(bool drawingPass) {
  CurrentSection& cur = s_.current;
  QString tok;
  // A value past the reader's bound ended the reading, not the file.
  const auto overlong = [&] {
    ui_.message(ReadStopMessage(s_.job.SourceFileName, in_), Buttons::Ok, Icon::Critical, kParamTitle);
  };
  do {
    if (in_.readToken(tok)) continue;
    if (!in_.stopped()) return LargeSectionRead::End;
    overlong();
    return LargeSectionRead::Stop;
  } while (tok.isEmpty());
  stationAsRead_ = tok;
  cur.CurrentStationText = tok;
  if (counted_) {
    stationValue_ += 1;
  } else {
    QStringView v(tok);
    if (kForm_ && (v.startsWith(u'K') || v.startsWith(u'k'))) v = v.mid(1);
    if (const auto value = StationValueSigned(v)) {
      // "0+1O0" or a chain equation "0+200=0+150" has no value: it stops the run naming it, never
      // placing the section at 0+000 and drawing the ground line back to it.
      if (!StationMetresFitText(*value)) {
        ui_.message(StationTooLargeMessage(tok, s_.job.SourceFileName), Buttons::Ok, Icon::Critical, kParamTitle);
        return LargeSectionRead::Stop;
      }
      stationValue_ = *value;
    }
  }
  cur.CurrentStationValue = stationValue_;
  if (drawingPass && !counted_) {
    int length = 0;
    QString cls;
    QString station = tok;
    SplitFeatureSuffix(station, length, cls, cur.TokenSuffixFlag, s_.drawing.AddedPointsFlag, ui_);
    cur.CurrentStationText = station;
    cur.TokenClass = cls;
    QString name;
    FeatureNameForCode(cls, cur.SectionPointTotal, name);
    if (cur.SectionPointTotal == CodeUndefined) {
      const Answer a = ui_.message(ShortExcerpt(tok) + QStringLiteral(" --- ") + cls + QLatin1Char('\r') +
                                       QStringLiteral("字符没有定义，无法正常使用："),
                                   Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("桩号后字符是否合理判断"));
      if (a != Answer::Ignore) return LargeSectionRead::Stop;
      s_.check.ProcessedCount += 1;
    }
  }

  const auto next = [&](QString& out) {
    if (in_.readToken(out)) return true;
    if (in_.stopped()) {
      overlong();
      return false;
    }
    dataFault(QStringLiteral("不完整，文件已结束"), true);
    return false;
  };
  if (!next(tok)) return LargeSectionRead::Stop;
  cur.TokenText = tok;
  // The count field as the cross-section drawing classes it: a number read whole, a marker ("P" or a
  // number and "P": an added point; "PP": a structure), or a fault named with the field as written
  // (the code splitter read an empty field or a word as a code of five characters, "1e400" as 1).
  const CountField kind = ClassifyCountField(tok);
  if (IsBlankField(tok)) {
    dataFault(QStringLiteral("的总点数为空"));
    return LargeSectionRead::Stop;
  }
  if (kind == CountField::AddedPoint || kind == CountField::Structure) {
    cur.TokenClass = kind == CountField::AddedPoint ? QStringLiteral("P") : QStringLiteral("PP");
    cur.PointCount = 0;
    return LargeSectionRead::Marker;
  }
  if (kind != CountField::Ordinary) {
    ui_.message(ShortExcerpt(cur.CurrentStationText) + QLatin1Char('\r') + ShortExcerpt(tok) +
                    QStringLiteral("的总点数位置只有p与pp可以输入，返回修改数据："),
                Buttons::Ok, Icon::Critical, QStringLiteral("数据结束符错误提示"));
    return LargeSectionRead::Stop;
  }
  cur.TokenClass = QStringLiteral("shuzi");
  const std::optional<double> read = StrictNumber(tok);
  // A count of 0 is a section without points (the vertical result file writes one as its header line
  // alone): it is read whole and left out of the drawing.
  if (!read || *read != std::floor(*read) || *read < 0) {
    dataFault(QStringLiteral("的总点数“%1”不是整数").arg(ShortExcerpt(tok)));
    return LargeSectionRead::Stop;
  }
  const double count = *read;
  cur.PointCount = std::clamp(TruncateToInt32(count), -1000000000, 1000000000);
  if (count > kPointBound) {
    // The count as written: "1e300" is named so, not as the value's text.
    ui_.message(cur.CurrentStationText + QStringLiteral(" 断面总点数已达 ") + ShortExcerpt(tok) +
                    QStringLiteral("，请检查数据文件。"),
                Buttons::Ok, Icon::Question, kParamTitle);
    return LargeSectionRead::Stop;
  }
  countRead_ = static_cast<int>(count);
  if (!next(tok)) return LargeSectionRead::Stop;
  const std::optional<double> centre = ValueOf(tok);
  if (!centre) {
    dataFault(QStringLiteral("的中桩序号“%1”不是数字").arg(tok));
    return LargeSectionRead::Stop;
  }
  centreRead_ = RoundHalfEvenToInt16(*centre);
  negative_ = false;
  LargeSectionPoints.assign(1, LargeSectionPoint{});
  LargeSectionPoints.reserve(static_cast<size_t>(countRead_) + 1);
  for (int k = 1; k <= countRead_; ++k) {
    LargeSectionPoint p;
    if (!next(p.text)) return LargeSectionRead::Stop;
    const std::optional<double> distance = CodedValueOf(p.text);
    if (distance) p.fileDistance = *distance;
    if (!distance) {
      dataFault(QStringLiteral("的距离“%1”不是数字").arg(p.text));
      return LargeSectionRead::Stop;
    }
    p.distance = p.fileDistance;
    if (p.distance < 0) negative_ = true;
    if (!next(tok)) return LargeSectionRead::Stop;
    const std::optional<double> elevation = ValueOf(tok);
    if (!elevation) {
      dataFault(QStringLiteral("的高程“%1”不是数字").arg(tok));
      return LargeSectionRead::Stop;
    }
    p.elevation = *elevation;
    LargeSectionPoints.push_back(std::move(p));
  }
  cur.CentreIndex = centreRead_;

  int values = parameterCount_;
  if (s_.job.FileFilterCode == SectionLayout::Ccl) {
    if (!next(tok)) return LargeSectionRead::Stop;
    s_.job.MethodCode = tok.toUpper();
    values = TrailerValueCount(s_.job.MethodCode);
  } else {
    s_.job.MethodCode = QStringLiteral("ZDY");
  }
  trailer_.clear();
  for (int k = 0; k < values; ++k) {
    if (!next(tok)) return LargeSectionRead::Stop;
    trailer_.push_back(tok);
  }
  // The data table draws the levelling values (H and i) and the false and true heights as numbers:
  // each is one, or the section is refused naming it (it was drawn at its leading digits, or 0).
  if (s_.job.MethodCode == u"SZY" || s_.job.MethodCode == u"QJG") {
    for (int k = 0; k < 2 && k < trailer_.size(); ++k) {
      if (!StrictNumber(trailer_[k])) {
        dataFault(IsBlankField(trailer_[k])
                      ? QStringLiteral("的 %1 第 %2 个参数为空").arg(s_.job.MethodCode).arg(k + 1)
                      : QStringLiteral("的 %1 参数“%2”不是数字").arg(s_.job.MethodCode, ShortExcerpt(trailer_[k])));
        return LargeSectionRead::Stop;
      }
    }
  }
  if (KeepsTrailerTexts(s_.job.MethodCode)) {
    // The first value (QJG: the true elevation) goes into MethodKeywordB, as every reader keeps it.
    cur.MethodKeywordB = trailer_.value(0);
    cur.MethodKeywordA = trailer_.value(1);
  }
  return countRead_ == 0 ? LargeSectionRead::Empty : LargeSectionRead::Section;
}

// The pages of the section held (re-based, break points inserted) at the run's scale, and the page
// position of its last point: the same page rule as the drawing's walk (walkPoints), so that the
// count is what is drawn.
LargeSectionRun::PageRun LargeSectionRun::pageRun() const {
  PageRun r;
  const int n = static_cast<int>(LargeSectionPoints.size()) - 1;
  double pageStart = LargeSectionPoints[1].distance;
  int i = 1;
  while (i <= n) {
    const double d = LargeSectionPoints[static_cast<size_t>(i)].distance;
    const float x = static_cast<float>((d - pageStart) * kx_);
    r.lastLength = pagePosition(x);
    if (endsPage(x, r.lastLength, i)) {
      ++r.pages;
      pageStart = d;
      continue;
    }
    ++i;
  }
  return r;
}

// Where a point x mm from the page-run start lies on its page.
float LargeSectionDrawer::pagePosition(float x) const {
  if (fill_) return x;
  const int32_t wholeL = std::max(1, RoundHalfEvenToInt32(L_));
  float p = static_cast<float>(RoundHalfEvenToInt32(x) % wholeL);
  if (x > 0 && x < 0.6f) p = x;
  if (p == 0 && x > 0) p = L_;
  return p;
}

// A point that reaches the page's end opens the next page, unless it is the section's last point:
// a section ending on the boundary ends on its full page (it opened a page for that point alone).
bool LargeSectionDrawer::endsPage(float x, float p, int i) const {
  return x > 0 && p == L_ && i < static_cast<int>(LargeSectionPoints.size()) - 1;
}

// The last title block stands 170 mm from the page's right edge; it needs a page of its own when
// the table (which reaches 25 mm past the last point, 20 mm from the origin) would run under it.
bool LargeSectionDrawer::lastBlockNeedsPage(float drawnLength) const {
  return fill_ || drawnLength + 25 > W_ - 170;
}

bool LargeSectionRun::stationsInOrder() {
  TextReader look;
  if (!look.open(s_.job.SourceFileName)) return true;  // the run's own reading names the file
  const auto going = [this](double value, const QString& station) {
    if (!progressShown_) return true;
    const int maximum = FloorToInt32(endValue_ - startValue_);
    ui_.progressHeading(kProgress, QStringLiteral("统计图页桩号"));
    ui_.progressUpdate(kProgress, std::clamp(FloorToInt32(value - startValue_), 0, maximum), station);
    return !ui_.progressStopped(kProgress);
  };
  const std::optional<QString> refusal =
      StationStepsBackIn(look, s_.job.FileFilterCode, s_,
                         startValue_, kPointBound, {}, parameterCount_, going);
  if (!refusal || !refusal->isEmpty()) in_.close();
  if (!refusal) {
    stopped_ = true;
    return endWithMessage(RunStoppedMessage(), Icon::Information);
  }
  return refusal->isEmpty() || endWithMessage(*refusal, Icon::Critical);
}

bool LargeSectionRun::countPages() {
  DrawingOptions& o = s_.drawing;
  const bool counting = o.PageCountMode == PageTotal::Counted;
  double pages = 0;
  long long sections = 0;  // sections the drawing will draw
  bool wideSection = false;  // a section counted so far needs more than its page's width
  endSections_ = 0;
  float endLength = 0;  // the drawn length of the last section at the end station
  stationValue_ = 0;
  const auto countSheet = [this] {
    if (ownSheet_) ownSheetsCounted_ = static_cast<int16_t>(std::min(32767, ownSheetsCounted_ + 1));
  };
  for (;;) {
    const LargeSectionRead r = readRecord(false);
    if (r == LargeSectionRead::Stop) return false;
    // The count reads the whole range before a page is drawn (20 s for 10,500 sections): it runs in
    // the progress window, whose 停 止 ends it as it ends the drawing.
    if (progressShown_ && r != LargeSectionRead::End) {
      const int maximum = FloorToInt32(endValue_ - startValue_);
      ui_.progressHeading(kProgress, QStringLiteral("统计图页桩号"));
      ui_.progressUpdate(kProgress, std::clamp(FloorToInt32(stationValue_ - startValue_), 0, maximum),
                         s_.current.CurrentStationText);
      if (ui_.progressStopped(kProgress)) {
        in_.close();
        stopped_ = true;
        return endWithMessage(RunStoppedMessage(), Icon::Information);
      }
    }
    if (r != LargeSectionRead::End && stationValue_ < startValue_ && r != LargeSectionRead::Marker) continue;
    // The input's end, a section past the end station, an empty end section and a marker at or past
    // the end station are drawn as the end of the input: the title block on a page after the last
    // section.
    // After the end station's sections (a station measured twice has two) the next record ends the
    // input as well; the last title block then goes where the last of them leaves room.
    if (r == LargeSectionRead::End || stationValue_ > endValue_ ||
        (r == LargeSectionRead::Empty && stationValue_ == endValue_) ||
        (r == LargeSectionRead::Marker && stationValue_ >= endValue_) ||
        (endSections_ > 0 && stationValue_ != endValue_)) {
      if (endSections_ > 0) {
        if (titleBlock_ && !ownSheet_ && lastBlockNeedsPage(endLength)) pages += 1;
      } else if (!ownSheet_ && titleBlock_) {
        pages += 1;
      }
      break;
    }
    if (r == LargeSectionRead::Marker) continue;
    if (r == LargeSectionRead::Empty) continue;
    if (!rebase()) return false;
    ++sections;
    if (!reliefFits()) return false;
    const double len = kx_ * LargeSectionPoints.back().distance;
    if (!fill_ && len / baseLength_ >= kPageBound) {
      dataFault(QStringLiteral("需要的图页超过%1页").arg(kPageBound));
      return false;
    }
    PageRun run;
    if (!fill_ && !ownSheet_) {
      L_ = baseLength_;
      insertBreakPoints();
      run = pageRun();
    }
    pages += run.pages;
    countSheet();
    // As prepareSection sizes a sheet of its own (a filled section keeps to the page length).
    const double sheetWidth = [&] {
      const double d = LargeSectionPoints.back().distance;
      return !fill_ && FloorToInt32(kx_ * (d + 5)) > W_ - 50 ? kx_ * d + 100 : W_;
    }();
    // A section wider than its page is where the horizontal scale or the page length may be at fault.
    wideSection = wideSection || run.pages > 1 || (ownSheet_ && sheetWidth > W_);
    if ((ownSheet_ ? static_cast<double>(sections) : pages) > kDrawingPageBound) {
      // The remedy named is the one that helps: a shorter station range, and the scale only where a
      // section is wider than its page (10,500 narrow sections were blamed on the scale).
      QString text = QStringLiteral("大横断图到桩号 %1 为止的 %2 个断面需要的图页超过%3页，不能绘图。请缩小桩号范围")
                         .arg(ShortExcerpt(stationAsRead_))
                         .arg(sections)
                         .arg(kDrawingPageBound);
      text += wideSection ? QStringLiteral("，或检查横向比例（1:%1）与每页长度：断面宽于图页。").arg(TrimBlanks(hsText_))
                          : QStringLiteral("。");
      return endWithMessage(text, Icon::Critical);
    }
    if (ownSheet_) widestSheet_ = std::max(widestSheet_, sheetWidth + (titleBlock_ ? 120 : 0));
    if (stationValue_ == endValue_) {
      ++endSections_;
      endLength = run.lastLength;
    }
  }
  in_.close();
  // No section with points in the range (an empty file, a range beside the file's stations or
  // reversed, only empty sections): a drawing of an empty page would report work not done.
  if (sections == 0) {
    return endWithMessage(NothingToDoMessage(s_.job.SourceFileName, s_.job.StartStationText.trimmed(), endText_),
                          Icon::Exclamation);
  }
  // A counted total is the last page's number, the pages counting from the first's.
  if (counting || ownSheet_) {
    const double count = ownSheet_ ? static_cast<double>(sections) : pages;
    const std::optional<int16_t> total = CountedPageTotal(o.PageNumber, count);
    if (!total) return endWithMessage(PageNumbersPastBoundMessage(o.PageNumber, count), Icon::Critical);
    o.TotalPages = *total;
  }
  // A typed total below the last page's number would number the pages "3/2", "4/2".
  const double lastPage = o.PageNumber + (ownSheet_ ? static_cast<double>(sections) : pages) - 1;
  if (!counting && !ownSheet_ && lastPage > o.TotalPages) {
    return endWithMessage(PageTotalTooSmallMessage(o.TotalPages, static_cast<int>(lastPage)), Icon::Exclamation);
  }
  sheetsDrawn_ = ownSheet_ ? ownSheetsCounted_ : static_cast<long long>(std::min(pages, 1e9));
  return true;
}

void LargeSectionRun::writeHead() {
  DrawingOptions& o = s_.drawing;
  DrawingRunState& run = s_.run;
  // Each sheet's outer frame reaches from 70 mm left of its origin to W - 40, and 10 mm below and
  // above it; sheets of their own stand side by side, the widest sets the step.
  const double w = ownSheet_ ? std::max<double>(widestSheet_, o.PaperWidth) : o.PaperWidth;
  const double h = o.PaperHeight;
  ViewAllSheets(run, sheetsDrawn_, o.PageColumns, SheetGrid{w + 50, h + 40, -70, w - 40, -10, h + 10});
  dxf_.WriteDxfHeader();
  dxf_.WriteDxfTablesWithView(run);
  dxf_.BeginDxfEntities();
  column_ = 1;
  row_ = 1;
}

bool LargeSectionRun::drawSections() {
  CurrentSection& cur = s_.current;
  stationValue_ = 0;
  long long endDrawn = 0;  // sections at the end station drawn: the last of them ends the drawing
  QString lastDrawn;
  for (;;) {
    tableDrawn_ = false;
    negative_ = false;
    const LargeSectionRead r = readRecord(true);
    if (r == LargeSectionRead::Stop) return false;
    if (r == LargeSectionRead::Marker) {
      if (stationValue_ < endValue_) continue;
      // A marker at or past the end station ends the drawing as the end of the input does.
      cur.CurrentStationText = lastDrawn;
      endOfInput();
      return endBlock(lastDrawn);
    }
    if (r != LargeSectionRead::End && stationValue_ < startValue_) continue;
    if (r == LargeSectionRead::Empty && stationValue_ <= endValue_) emptySections_.push_back(cur.CurrentStationText);
    // The drawing stops at the first section past the end station, as the count does; the end
    // message names the last section drawn.
    if (r == LargeSectionRead::End || stationValue_ > endValue_ ||
        (r == LargeSectionRead::Empty && stationValue_ == endValue_)) {
      if (r != LargeSectionRead::End) cur.CurrentStationText = lastDrawn;
      endOfInput();
      return endBlock(lastDrawn);
    }
    if (r == LargeSectionRead::Empty) continue;
    if (!rebase()) return false;
    prepareSection();
    if (!fill_ && kx_ * LargeSectionPoints.back().distance / L_ >= kPageBound) {
      return dataFault(QStringLiteral("需要的图页超过%1页").arg(kPageBound));
    }
    if (progressShown_) {
      const int maximum = FloorToInt32(endValue_ - startValue_);
      ui_.progressUpdate(kProgress, std::clamp(FloorToInt32(stationValue_ - startValue_), 0, maximum),
                         cur.CurrentStationText);
      ui_.progressHeading(kProgress, QStringLiteral("大横断桩号"));
      ui_.progressStatus(kProgress, QStringLiteral("正在绘制大横断面 : ") + cur.CurrentStationText +
                                        QStringLiteral("......"));
    }
    if (!collectPointCodes()) return false;
    // The counting pass asked about a section taller than its page; one drawn on is cut at the top,
    // low enough that a point's number and the centre's triangle (2 mm) stay inside the frame.
    reliefTop_ = std::numeric_limits<double>::infinity();
    const bool tall = reliefNeeded() > paperH_;
    if (tall) reliefTop_ = paperH_ - kPointMarkRoom;
    const TableRows table = tableRows();
    if (tall || table.inFrame < table.points) outside_.push_back(cur.CurrentStationText);
    insertBreakPoints();
    fixBaseElevation();
    // The end station is compared by value in both passes (0+100.0 is the end station 0+100, and a
    // station with a code is its station).
    const bool last = stationValue_ == endValue_ && ++endDrawn == endSections_;
    totalLength_ += LargeSectionPoints.back().distance;
    if (!drawSection(last ? PageFinish::EndStation : PageFinish::SectionEnd)) return false;
    lastDrawn = cur.CurrentStationText;
    pageFinished();  // the section's last page
    if (last) {
      PlaceLastTitleBlock();
      return endBlock(lastDrawn);
    }
    nextPagePosition();
    // 停 止 in the progress window: the run ends between sections and the drawing is not kept.
    if (progressShown_ && ui_.progressStopped(kProgress)) {
      stopped_ = true;
      return endWithMessage(RunStoppedMessage(), Icon::Information);
    }
  }
}

// A section stands on its base elevation (its lowest point, whole metres, less the option value) at
// the base line; its highest point must stay below the page's top.
double LargeSectionRun::reliefNeeded(double* highest) const {
  double low = LargeSectionPoints[1].elevation, high = low;
  for (size_t i = 2; i < LargeSectionPoints.size(); ++i) {
    low = std::min(low, LargeSectionPoints[i].elevation);
    high = std::max(high, LargeSectionPoints[i].elevation);
  }
  const double base = RoundHalfEvenToInt32(FloorToInt32(low) - static_cast<double>(s_.drawing.ProfileOptionValue));
  if (highest) *highest = high;
  return baseLine_ + (high - base) * s_.drawing.HeightLimit;
}

bool LargeSectionRun::reliefFits() {
  if (outsideAccepted_) return true;
  double high = 0;
  const double needed = reliefNeeded(&high);
  const TableRows t = tableRows();
  const bool tall = needed > paperH_;
  const bool longTable = t.inFrame < t.points;
  if (!tall && !longTable) return true;
  // One question names every reason the section does not fit its page: a section both too tall and
  // with a table longer than its room was asked about its height alone, and its table was then cut
  // without a word of it.
  QString text = tall ? ReliefTooTallQuestion(s_.current.CurrentStationText, high, needed, paperH_, vsText_,
                                              ReliefOf::CrossSection)
                      : LargeTableTooLongQuestion(s_.current.CurrentStationText, t.points, t.points * t.pitch,
                                                  t.top - t.bottom, t.inFrame);
  if (tall && longTable) {
    const QString table = LargeTableTooLongQuestion(s_.current.CurrentStationText, t.points, t.points * t.pitch,
                                                    t.top - t.bottom, t.inFrame);
    // The table's reason, from "的数据表" to its first sentence's end, after the height's own.
    const qsizetype from = table.indexOf(QStringLiteral("数据表"));
    const qsizetype to = table.indexOf(QStringLiteral("。"));
    const qsizetype stop = text.indexOf(QStringLiteral("。"));
    text = text.left(stop) + QStringLiteral("；其") + table.mid(from, to - from) +
           QStringLiteral("（列不下的点在绘制项目栏之上截去）") + text.mid(stop);
  }
  if (AskWithSafeAnswer(ui_, text, Buttons::OkCancel, Icon::Exclamation, kParamTitle) != Answer::Ok) return false;
  outsideAccepted_ = true;
  return true;
}

// Sorting and re-basing (both passes); false, after its message, when the centre lies off the points.
bool LargeSectionRun::rebase() {
  const int n = countRead_;
  if (negative_) {
    for (int i = 1; i < n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (LargeSectionPoints[static_cast<size_t>(i)].distance > LargeSectionPoints[static_cast<size_t>(j)].distance) {
          std::swap(LargeSectionPoints[static_cast<size_t>(i)], LargeSectionPoints[static_cast<size_t>(j)]);
        }
      }
    }
    centreRead_ = SectionCentreIndex(centreRead_, n, [&](int i) { return LargeSectionPoints[static_cast<size_t>(i) + 1].distance; });
    const double first = LargeSectionPoints[1].distance;
    for (int i = 1; i <= n; ++i) LargeSectionPoints[static_cast<size_t>(i)].distance = std::abs(LargeSectionPoints[static_cast<size_t>(i)].distance - first);
  }
  measured_.assign(1, LargeSectionMeasured{});
  for (int i = 1; i <= n; ++i) {
    const LargeSectionPoint& p = LargeSectionPoints[static_cast<size_t>(i)];
    measured_.push_back({p.text, p.fileDistance, p.elevation, QString()});
  }
  s_.current.CentreIndex = centreRead_;
  if (!CentreIndexFits(centreRead_, n)) {
    return dataFault(QStringLiteral("的中桩序号%1不在 1 到 %2 之间").arg(centreRead_).arg(n));
  }
  centre_ = centreRead_;
  measuredCentre_ = centreRead_;
  return true;
}

// The scale of a filled page, the width of a sheet of its own.
void LargeSectionRun::prepareSection() {
  DrawingOptions& o = s_.drawing;
  const double d = LargeSectionPoints.back().distance;
  L_ = baseLength_;
  if (fill_) {
    int32_t h = 0;
    float length = baseLength_;
    if (std::fmod(d, 100.0) == 0) {
      h = FloorToInt32(1000 * d / baseLength_);
      length = baseLength_ + 10;  // a whole hundred metres gets 10 mm of room, on this section only
    } else {
      h = FloorToInt32(1000 * (d + 5) / baseLength_);
    }
    // A section of no length keeps the scale the page had.
    if (h > 0) {
      scaleH_ = h;
      L_ = length;
    }
    o.PreviewScaleH = scaleH_;
    kx_ = 1000.0 / scaleH_;
    hsText_ = NumberText(scaleH_);
  }
  if (ownSheet_) {
    if (FloorToInt32(kx_ * (d + 5)) > W_ - 50) {
      o.PaperWidth = static_cast<float>(kx_ * d + 100);
    } else {
      o.PaperWidth = W_;
    }
    if (titleBlock_) o.PaperWidth += 120;
    L_ = o.PaperWidth;
    // Sheets of their own differ in width: each stands 50 mm right of the one before it in its row
    // (column times the current width put a narrow sheet over a wider one before it).
    sheetX_ = column_ == 1 ? 0.0f : nextSheetX_;
    nextSheetX_ = sheetX_ + o.PaperWidth + 50.0f;
  }
  o.SheetDrawLength = L_;
}

bool LargeSectionRun::lookUpPointCode(QString& text, QString& code, int point) {
  CurrentSection& cur = s_.current;
  QString t = text;
  int length = 0;
  bool flag = false;
  SplitFeatureSuffix(t, length, cur.TokenClass, flag, s_.drawing.AddedPointsFlag, ui_);
  QString name;
  FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, name);
  code = cur.TokenClass;
  if (cur.SectionPointTotal != CodeUndefined) return true;
  // Asked naming the section, the point and the token. Ignore keeps a word the vocabulary lacks as
  // its code, and a stray byte's number alone.
  const Answer a = ui_.message(UndefinedCodeText(text, cur.TokenClass, cur.CurrentStationText, point),
                               Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("距离后字符是否合理判断"));
  if (a != Answer::Ignore) return false;
  s_.check.ProcessedCount += 1;
  if (IsStrayCode(cur.TokenClass)) {
    text = t;
    cur.TokenClass = code = QStringLiteral("shuzi");
  }
  return true;
}

bool LargeSectionRun::collectPointCodes() {
  for (size_t i = 1; i < measured_.size(); ++i) {
    QString code;
    if (!lookUpPointCode(measured_[i].text, code, static_cast<int>(i))) return false;
    // The drawing's walk looks the point up again: it finds what Ignore kept.
    if (i < LargeSectionPoints.size()) LargeSectionPoints[i].text = measured_[i].text;
    if (code != u"shuzi") measured_[i].code = code;
  }
  return true;
}

// A point at every page boundary the section crosses, so that the ground line is cut there.
void LargeSectionRun::insertBreakPoints() {
  const double last = LargeSectionPoints.back().distance;
  if (!(kx_ * last > L_)) return;
  const int pages = FloorToInt32(kx_ * last / L_);
  size_t i = 1;
  for (int m = 1; m <= pages; ++m) {
    const double b = m * static_cast<double>(L_);
    while (i < LargeSectionPoints.size() && kx_ * LargeSectionPoints[i].distance < b) ++i;
    if (i >= LargeSectionPoints.size()) break;
    if (kx_ * LargeSectionPoints[i].distance == b || i == 1) continue;
    const LargeSectionPoint& a = LargeSectionPoints[i - 1];
    const LargeSectionPoint& c = LargeSectionPoints[i];
    const double d1 = std::abs(b - kx_ * a.distance);
    const double d2 = std::abs(kx_ * c.distance - b);
    const double d = std::abs(kx_ * c.distance - kx_ * a.distance);
    const double dz = std::abs(c.elevation - a.elevation);
    double z = a.elevation < c.elevation ? a.elevation + dz * d1 / d : c.elevation + dz * d2 / d;
    z = std::floor(z * 100) / 100;
    LargeSectionPoint p;
    p.distance = b / kx_;
    p.elevation = z;
    p.text = NumberText(p.distance);
    p.breakMark = true;
    LargeSectionPoints.insert(LargeSectionPoints.begin() + static_cast<std::ptrdiff_t>(i), std::move(p));
    if (centre_ >= static_cast<int>(i)) ++centre_;
  }
  s_.current.PointCount = static_cast<int>(LargeSectionPoints.size()) - 1;
}

void LargeSectionRun::fixBaseElevation() {
  double low = LargeSectionPoints[1].elevation;
  for (size_t i = 2; i < LargeSectionPoints.size(); ++i) low = std::min(low, LargeSectionPoints[i].elevation);
  BaseElevation = RoundHalfEvenToInt32(FloorToInt32(low) - static_cast<double>(s_.drawing.ProfileOptionValue));
  s_.job.EndStationValue = LargeSectionPoints.back().distance;
  s_.job.StartStationValue = LargeSectionPoints[1].distance;
}

void LargeSectionDrawer::setPageOrigin() {
  const DrawingOptions& o = s_.drawing;
  s_.run.PageOriginX = ownSheet_ ? sheetX_ : static_cast<float>(column_ - 1) * (o.PaperWidth + 50.0f);
  s_.run.PageOriginY = static_cast<float>(1 - row_) * (o.PaperHeight + 40.0f) + 0.0f;
}

void LargeSectionDrawer::nextPagePosition() {
  ++column_;
  if (column_ > s_.drawing.PageColumns) {
    column_ = 1;
    ++row_;
  }
}

// What drawing the section leaves for the pages and sections after it, without drawing it: the page
// walk, with the questions about the points' codes asked in the order the drawing meets them (a point
// that fills its page is asked about again on the next). The codes are kept for the drawing.
bool LargeSectionRun::layOutSection() {
  pointCodes_.clear();
  bool first = true;
  return walkPoints(
      [&](const Visit& v) {
        QString code;
        if (!lookUpPointCode(LargeSectionPoints[static_cast<size_t>(v.i)].text, code, v.i)) return false;
        pointCodes_.push_back(s_.current.TokenClass);
        // The data table, drawn at the first point, looks up the names of its remarks.
        if (first && tableHasRemarks()) {
          QString name;
          for (size_t r = 1; r < measured_.size(); ++r) {
            const QString& c = measured_[r].code;
            if (!c.isEmpty() && c != u"V") FeatureNameForCode(c, s_.current.SectionPointTotal, name);
          }
        }
        first = false;
        if (sketchRow_ != 0) followSlope(v.i, s_.current.TokenClass);
        return true;
      },
      [this] { pageFinished(); });
}

// The section is drawn on a worker with the values and records as they stand now, before its
// layout moves them on to the next section; the worker is handed the codes the layout looked up.
bool LargeSectionRun::drawSection(PageFinish last) {
  // The section's points go to the drawing whole, after the layout: they are read anew for the next.
  std::vector<LargeSectionPoint> points = std::move(LargeSectionPoints);
  std::vector<LargeSectionMeasured> measured = std::move(measured_);
  pointCodes_.clear();
  auto values = std::make_shared<LargeSectionValues>(static_cast<const LargeSectionValues&>(*this));
  auto records = std::make_shared<DrawingRecordCopy>(s_);
  LargeSectionPoints = std::move(points);
  measured_ = std::move(measured);
  if (!layOutSection()) return false;
  values->LargeSectionPoints = std::move(LargeSectionPoints);
  values->measured_ = std::move(measured_);
  values->pointCodes_ = std::move(pointCodes_);
  pieces_.defer([values, records, last](DxfWriter& dxf) {
    LargeSectionDrawer(*values, records->state(), dxf).drawSection(last);
  });
  return true;
}

void LargeSectionDrawer::drawSection(PageFinish last) {
  pointNumber_ = 0;
  size_t visit = 0;
  walkPoints(
      [&](const Visit& v) {
        s_.current.TokenClass = pointCodes_[visit++];
        drawPoint(v);
        return true;
      },
      [this] { FinishLargeSectionPage(PageFinish::PageFull); });
  FinishLargeSectionPage(last);
}

void LargeSectionDrawer::drawPoint(const Visit& v) {
  const int i = v.i;
  const LargeSectionPoint& pt = LargeSectionPoints[static_cast<size_t>(i)];
  const float L = L_;
  const float heightLimit = s_.drawing.HeightLimit;
  const float q = fill_ ? v.prevX
                        : static_cast<float>(RoundHalfEvenToInt32(v.prevX) % std::max(1, RoundHalfEvenToInt32(L)));
  const float originX = static_cast<float>(s_.run.PageOriginX.number());
  const float sheetX = originX + v.p + 20;
  const double y = baseLine_ + (pt.elevation - BaseElevation) * heightLimit;
  const double prevY = baseLine_ + (v.prevZ - BaseElevation) * heightLimit;
  // A segment reaching above the top of a section cut there runs along it.
  std::vector<std::pair<double, double>> cut;
  if (y > reliefTop_ || prevY > reliefTop_) {
    cut = CutAtTop({{originX + q + 20, prevY}, {sheetX, y}}, reliefTop_);
  }
  if (gridStyle_) {
    // The grid reaches the point but never past the page: a point beyond the section's last
    // distance (or before its first) lies off a filled page, and its column count would run to
    // billions of crosses or overflow.
    const int columns = v.p < L ? FloorToInt32(v.p / 10) + 1 : FloorToInt32(v.p / 10);
    workInteger_ = std::clamp(columns, 0, FloorToInt32(L / 10) + 1);
  }
  for (int r = 1; r <= rows_; ++r) {
    if (s_.profileRows.ProfileRowCodes[static_cast<size_t>(r)] != u"1") continue;
    if (cut.empty()) {
      dxf_.WriteDxfLine(QString::number(r), originX + q + 20, s_.run.PageOriginY + prevY, sheetX,
                        s_.run.PageOriginY + y);
      continue;
    }
    for (size_t k = 1; k < cut.size(); ++k) {
      dxf_.WriteDxfLine(QString::number(r), DxfValue::single(cut[k - 1].first), s_.run.PageOriginY + cut[k - 1].second,
                        DxfValue::single(cut[k].first), s_.run.PageOriginY + cut[k].second);
    }
  }
  // A point's mark and number reach 4 mm over it: on a point nearer the frame's top they stand
  // under it, inside the frame (they crossed it, on a section cut at the top too).
  const double markY = std::min({y, reliefTop_, paperH_ - kPointMarkRoom});
  drawCoordinateLabels(i, sheetX, markY);
  drawRowValues(i, sheetX);
  MarkLargeSectionPoint(i, sheetX, markY);
}

void LargeSectionDrawer::drawCoordinateLabels(int i, float sheetX, double y) {
  if (!s_.drawing.GsOptionFlag) return;
  const QString& keyword = s_.job.MethodCode;
  const int last = static_cast<int>(LargeSectionPoints.size()) - 1;
  double labelShift = 2;
  double valueShift = 3.5;
  QString n;
  QString e;
  if (keyword == u"DHD" && i == 1) {
    n = trailer_.value(0), e = trailer_.value(1);
  } else if (keyword == u"DHD" && i == last) {
    n = trailer_.value(2), e = trailer_.value(3);
    labelShift = 0.5, valueShift = 2;
  } else if (keyword == u"RTK" && i == centre_) {
    n = trailer_.value(0), e = trailer_.value(1);
  } else {
    return;
  }
  const QString layer = QStringLiteral("beizhu");
  const QString hz = QStringLiteral("Hztxt");
  const QString zdz = QStringLiteral("ZDZ");
  const DxfValue X = sheetX;
  const DxfValue Y = s_.run.PageOriginY + y;
  dxf_.WriteDxfText80(layer, X + labelShift, Y + 14, 1.8, QStringLiteral("N="), hz, 0, 0);
  dxf_.WriteDxfText(layer, X + valueShift, Y + 14, 1.8, n, zdz, 0, 0);
  dxf_.WriteDxfText80(layer, X + labelShift, Y + 11, 1.8, QStringLiteral("E="), hz, 0, 0);
  dxf_.WriteDxfText(layer, X + valueShift, Y + 11, 1.8, e, zdz, 0, 0);
  dxf_.WriteDxfLine(layer, X, Y, X + 1, Y + 10);
  dxf_.WriteDxfLine(layer, X + 1, Y + 10, X + 20, Y + 10);
}

// The input ended before the end station: the last title block on the page after the last section,
// and the total length.
void LargeSectionRun::endOfInput() {
  if (titleBlock_ && !ownSheet_) {
    if (column_ > s_.drawing.PageColumns) {
      column_ = 1;
      ++row_;
    }
    setPageOrigin();
    drawFrame();
    drawPageTitleBlock();
  }
  drawTotalLength();
}

bool LargeSectionRun::endBlock(const QString& lastDrawn) {
  pieces_.finish();
  if (!file_.EndDxfFile()) {
    return refuse(WriteFailedText(s_.job.DxfFileName, QStringLiteral("图形文件无法写入：%1").arg(s_.job.DxfFileName)));
  }
  in_.close();
  if (progressShown_) {
    ui_.progressClose(kProgress);
    progressShown_ = false;
  }
  QString note = EmptySectionNote(emptySections_);
  if (const QString cut = SectionsOutsideSlotNote(outside_); !cut.isEmpty()) {
    note += (note.isEmpty() ? QString() : QStringLiteral("\r")) + cut;
  }
  ui_.message(QStringLiteral("存盘文件名 :") + QLatin1Char('\r') + s_.job.DxfFileName + QLatin1Char('\r') +
                  QStringLiteral("终点桩号 ：") + ShortExcerpt(lastDrawn) + QLatin1Char('\r') +
                  (note.isEmpty() ? QString() : note + QLatin1Char('\r')) + QStringLiteral("按确定键返回主菜单..."),
              Buttons::Ok, Icon::Information, QStringLiteral("绘制大横断绘图"));
  return true;
}

QString LargeTableTooLongQuestion(const QString& station, int points, double needed, double room, int shown) {
  return QStringLiteral("断面 %1 的数据表（%2 个点）需要高 %3 mm，而底部绘制项目栏之上只有 %4 mm 高，只能列出前 %5 个点。\r"
                        "可选用更大的图纸或减少绘制项数。按“确定”仍然绘制（列不下的点在绘制项目栏之上截去），按“取消”停止。")
      .arg(station)
      .arg(points)
      .arg(QString::number(std::ceil(needed), 'f', 0), QString::number(std::floor(std::max(room, 0.0)), 'f', 0))
      .arg(shown);
}

}  // namespace velmora
