#include "resultcheck/result_check.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "resultcheck/preview_canvas.h"
#include "resultcheck/resultcheck_state.h"
#include "resultcheck/section_preview.h"

namespace velmora {
namespace {

constexpr int kPointBound = 500;      // points of one section
constexpr int kRoadPointBound = 300;  // points of one road section
constexpr int kRoadBlankBound = 50;   // blanks of one road pair line

const QString kCrLf = QStringLiteral("\r\n");
const QString kCheckTitle = QStringLiteral("横断面数据检查");
const QString kRoadTitle = QStringLiteral("检查交通格式横断面数据提示");

// The standard file's trailers as the check steps over them: the standard keywords and QZG.
const TrailerKeywords& CheckTrailerKeywords() {
  static const TrailerKeywords table = [] {
    TrailerKeywords t = StandardTrailerKeywords();
    t.insert(QStringLiteral("QZG"), 2);
    return t;
  }();
  return table;
}

QString CutLeadingK(const QString& text) {
  return text.startsWith(QLatin1Char('k'), Qt::CaseInsensitive) ? text.mid(1) : text;
}

// A point's distance (less the code the splitter cuts off it) or elevation read whole, as a single
// holds it: "10O.5", "76.3x" (no code of the vocabulary: the letter sits inside), "1e400" and "1e308"
// give nullopt.
std::optional<double> PointNumber(QStringView token, bool distance) {
  const std::optional<double> v = distance ? CodedFieldNumber(token) : StrictNumber(token);
  if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return v;
}

QString CutShortMessage(const QString& station, const QString& fileName) {
  return WithFileEnd(StopText(SectionCutShortText(station), QStringLiteral("检查停止。")), fileName);
}

// A section cut short by the reader's bound, not by the file's end (a line of a megabyte in a layout
// whose records run over several lines, the vertical file's): the line is named, not a short section.
QString CutShortMessage(TextReader* in, const QString& fileName, const QString& station) {
  return in && in->stopped() ? ReadStopMessage(fileName, *in) : CutShortMessage(station, fileName);
}

}  // namespace

namespace {

// The reading follows where the layout keeps its centre; a layout whose reading takes a reader entry
// it lacks is not checked. The road reader is the check's own: it reads the one layout of points on
// each side the check names, line by line, and tells the road file's faults in its own words.
std::optional<ResultReading> ReadingOf(const SectionLayoutInfo& info) {
  const bool records = info.readers && info.readers->records;
  switch (info.centre) {
    case CentreRule::Stored:
      if (!records) return std::nullopt;
      return info.keeps.trailer ? ResultReading::Standard : ResultReading::Design;
    case CentreRule::Offsets:
      return records ? std::optional(ResultReading::CentreRelative) : std::nullopt;
    case CentreRule::Header:
      return info.readers && info.readers->reclamation ? std::optional(ResultReading::Reclamation) : std::nullopt;
    case CentreRule::Sides: return ResultReading::Road;
    case CentreRule::FirstPoint: return std::nullopt;
  }
  return std::nullopt;
}

// The order look of the layouts the drawings do not read (defined with the road reader).
// `parameterCount` is the number of values closing a general record.
QString OwnReadingStepsBack(ResultReading reading, const LayoutReaders* readers, const QString& file, double start,
                            int parameterCount);

}  // namespace

std::optional<ResultReading> ResultReadingOf(const QString& code) {
  const LayoutUse* use = FindLayout(LayoutTool::ResultCheck, code);
  return use ? ResultReadingOf(use->layout) : std::nullopt;
}

std::optional<ResultReading> ResultReadingOf(SectionLayout layout) { return ReadingOf(LayoutInfo(layout)); }

// One section record as the step holds it: distances and elevations as doubles, 1-based through the
// accessors' callers (index 0 is point 1), the point tokens and the codes in reading order.
struct ResultCheckRun::Section {
  std::vector<double> d;
  std::vector<double> e;
  QStringList tokens;
  QStringList codes;  // "" for a point without code; stays in reading order when points are sorted
  int k = 1;          // CentreIndex
  bool negative = false;
  int n() const { return static_cast<int>(d.size()); }
};

ResultCheckRun::ResultCheckRun(ResultCheckState state, Ui& ui, ResultCheckView& view)
    : state_(state), ui_(ui), view_(view) {}

ResultCheckRun::~ResultCheckRun() = default;

bool ResultCheckRun::isOpen() const { return in_ && in_->isOpen(); }

void ResultCheckRun::close() { in_.reset(); }

void ResultCheckRun::stopAll() {
  close();
  view_.runClosed();
}

QString ResultCheckRun::previousStation() const {
  const int index = counter_ - 1;
  return index >= 1 && index < stations_.size() ? stations_[index] : QString();
}

bool ResultCheckRun::atStart() const { return value_ >= startValue_; }

void ResultCheckRun::log(const QString& text) { view_.appendLog(text); }

void ResultCheckRun::StartResultCheck(const ResultCheckJob& job) {
  close();
  options_ = job;
  const std::optional<ResultReading> reading = ResultReadingOf(options_.ResultLayoutCode);
  readers_ = LayoutInfo(options_.ResultLayoutCode).readers;
  counter_ = 0;
  stations_ = QStringList{QString()};
  lastRead_.clear();
  previousRead_.clear();
  errors_ = 0;
  checked_ = 0;
  ignored_ = 0;
  // Both ends are values: the end "1+100" is reached at "K1+100" as at "1+100", and "0-100" is 100 m
  // before the origin as in a file.
  startValue_ = options_.StartStationValue;
  endValue_ = options_.EndStationValue;
  // Back one section: what was shown before the new start stays counted, the rest is shown again.
  if (!options_.goingBack) shown_.clear();
  shown_.erase(shown_.lower_bound(startValue_), shown_.end());
  earlierErrors_ = 0;
  for (const auto& [value, errors] : shown_) earlierErrors_ += errors;
  earlierChecked_ = static_cast<int>(shown_.size());
  state_.check.SectionCounter = 0;
  value_ = 0;
  state_.current.CurrentStationValue = 0;
  // The job function refused a layout the check cannot read.
  if (!reading) {
    view_.runClosed();
    return;
  }
  reading_ = *reading;
  // A reversed range holds no section: said before any section is read (a section past the end
  // was checked and its error shown first).
  if (options_.standardStations && startValue_ > endValue_) {
    const QString text = NothingToDoMessage(options_.DataFileName, options_.StartStationText, options_.EndStationText);
    ui_.message(text, Buttons::Ok, Icon::Exclamation, QStringLiteral("检查结束！"));
    view_.runClosed();
    view_.setStatus(text);
    return;
  }
  in_ = std::make_unique<TextReader>();
  if (!in_->open(NativePath(options_.DataFileName))) {
    in_.reset();
    ui_.message(QStringLiteral("无法打开数据文件：%1").arg(options_.DataFileName), Buttons::Ok, Icon::Critical,
                kCheckTitle);
    view_.runClosed();
    return;
  }
  // Stations stepping back would show sections of the range out of order, or leave them behind the
  // end: refused naming the two before the first section is shown (a step back restarts a check
  // that has looked already).
  if (options_.standardStations && !options_.goingBack) {
    QString refusal = SectionFileStepsBack(options_.DataFileName, options_.ResultLayoutCode, state_, startValue_, kPointBound,
                                           std::max(0, options_.parameterCount), QStringLiteral("不能检查"));
    if (refusal.isEmpty()) refusal = OwnReadingStepsBack(reading_, readers_, options_.DataFileName, startValue_,
                                                         std::max(0, options_.parameterCount));
    if (!refusal.isEmpty()) {
      in_.reset();
      ui_.message(refusal, Buttons::Ok, Icon::Critical, kCheckTitle);
      view_.runClosed();
      view_.setStatus(refusal);
      return;
    }
  }
  CheckSectionResultFile();
}

void ResultCheckRun::next() {
  if (!isOpen()) return;
  // The next record past the end value ends the check (by value alone: "K1+100" in the file is the
  // end "1+100"), so that a station measured twice at the end is checked twice.
  view_.canvas().resetSurface(kPreviewBoxWidth);
  CheckSectionResultFile();
}

void ResultCheckRun::ShowCheckSummary() {
  // A line or a value past the reader's bound ended the reading, not the file: no summary of a
  // file read in part.
  if (in_ && in_->stopped()) {
    fatal(ReadStopMessage(options_.DataFileName, *in_), kCheckTitle);
    return;
  }
  // A run that checked no section (an empty file, blank lines, a range beside the file's stations or
  // reversed) found no error only because it read nothing.
  if (checked_ + earlierChecked_ == 0) {
    const QString text = NothingToDoMessage(options_.DataFileName, options_.StartStationText, options_.EndStationText);
    ui_.message(text, Buttons::Ok, Icon::Exclamation, QStringLiteral("检查结束！"));
    close();
    view_.showIdle(options_.standardStations ? QStringLiteral("0+000") : QStringLiteral("1"));
    view_.setStatus(text);
    return;
  }
  const int errors = errorCount();
  QString text = errors == 0 ? QStringLiteral("无错误,继续下一步")
                             : QStringLiteral("数据共存在错误") + NumberText(errors) + QStringLiteral("处");
  // An Ignore is no error of the summary, but what was let through is named, never a bare "无错误".
  if (ignored_ > 0) text += QStringLiteral("（已忽略 %1 处）").arg(ignored_);
  ui_.message(text, Buttons::Ok, Icon::Information, QStringLiteral("检查结束！"));
  close();
  view_.showIdle(options_.standardStations ? QStringLiteral("0+000") : QStringLiteral("1"));
  view_.setStatus(station_ + QStringLiteral(" 断面检查结束！"));
}

void ResultCheckRun::CheckSectionResultFile() {
  view_.clearLog();
  for (;;) {
    if (!isOpen()) return;
    if (in_->atEnd()) {
      ShowCheckSummary();
      return;
    }
    Section s;
    Outcome outcome = Outcome::Stop;
    switch (reading_) {
      case ResultReading::Standard: outcome = readCcl(s); break;
      case ResultReading::Design: outcome = readDesign(s, false); break;
      case ResultReading::CentreRelative: outcome = readDesign(s, true); break;
      case ResultReading::Reclamation: outcome = readReclamation(s); break;
      case ResultReading::Road: outcome = readRoad(s); break;
    }
    CurrentSection& cur = state_.current;
    cur.CurrentStationText = station_;
    cur.CurrentStationValue = value_;
    state_.check.SectionCounter = counter_;
    if (outcome == Outcome::Stop) return;
    if (outcome == Outcome::NextRecord) continue;
    // The preview step: sections before the start are passed over.
    if (value_ < startValue_) continue;
    if (checked_ == 0 && value_ > endValue_) return ShowCheckSummary();  // none in the range
    ++checked_;
    shown_.try_emplace(value_, 0);
    preview(s);
    return;
  }
}

// A record the reader could not read: named after the record before it, where the file may have lost
// step.
QString ResultCheckRun::readStop(ReadFault fault, const QString& readerError, const QString& station) {
  return ReadStopText(fault, readerError, station, previousRead_, QStringLiteral("检查停止。"), options_.DataFileName);
}

// An error of the section being checked, kept with it for a start one section back.
void ResultCheckRun::countError() {
  ++errors_;
  ++shown_[value_];
}

void ResultCheckRun::countSection(const QString& station) {
  ++counter_;
  stations_.append(station);
}

// ---- Message boxes ----

bool ResultCheckRun::dataErrorBox(const QString& text, const QString& title, bool countOnIgnore) {
  switch (ui_.message(text, Buttons::AbortRetryIgnore, Icon::Critical, title)) {
    case Answer::Ignore:
      if (countOnIgnore) countError();
      return true;
    case Answer::Retry:
      stopAll();
      return false;
    default:
      stopAll();
      view_.unload();
      return false;
  }
}

void ResultCheckRun::fatal(const QString& text, const QString& title) {
  ui_.message(text, Buttons::Ok, Icon::Critical, title);
  stopAll();
}

bool ResultCheckRun::stationForm(const QString& station) {
  if (station.contains(QLatin1Char('-')) || station.contains(QLatin1Char('+'))) return true;
  return dataErrorBox(ShortExcerpt(station) + QStringLiteral("出现在桩号位置是否正确，请检查文件") + options_.DataFileName, kCheckTitle,
                      false);
}

// Splits the station's code off (the station may become shorter) and looks it up.
// A station whose number part is no number ("1+2O0") or is beyond 1e15 m cannot be placed in the
// range: it is named and the check stops, never compared as NaN and left out in silence.
bool ResultCheckRun::stationValued() {
  if (StationMetresFitText(value_)) return true;
  fatal(StationTooLargeMessage(station_, options_.DataFileName), kCheckTitle);
  return false;
}

bool ResultCheckRun::stationCode(QString& station) {
  stationToken_ = station;
  CurrentSection& cur = state_.current;
  int length = 0;
  SplitFeatureSuffix(station, length, cur.TokenClass, cur.TokenSuffixFlag, state_.drawing.AddedPointsFlag, ui_);
  FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
  if (cur.SectionPointTotal != CodeUndefined) return true;
  // Named by its subject after the colon, as the computations name it.
  const Answer a = ui_.message(UndefinedCodeText(stationToken_, cur.TokenClass, station, 0), Buttons::AbortRetryIgnore,
                               Icon::None, QStringLiteral("桩号后字符是否合理判断"));
  if (a == Answer::Ignore) {
    ++ignored_;
    return true;
  }
  stopAll();
  return false;
}

bool ResultCheckRun::pointCodes(Section& s) {
  CurrentSection& cur = state_.current;
  s.codes.clear();
  for (int h = 0; h < s.tokens.size(); ++h) {
    const QString& token = s.tokens[h];
    QString part = token;
    int length = 0;
    SplitFeatureSuffix(part, length, cur.TokenClass, cur.TokenSuffixFlag, state_.drawing.AddedPointsFlag, ui_);
    FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
    if (cur.SectionPointTotal == CodeUndefined) {
      // The box names the section and the point that carries the code after its colon.
      const Answer a = ui_.message(UndefinedCodeText(token, cur.TokenClass, station_, h + 1), Buttons::AbortRetryIgnore,
                                   Icon::None, QStringLiteral("桩号后字符是否合理判断"));
      if (a != Answer::Ignore) {
        stopAll();
        return false;
      }
      ++ignored_;
    }
    s.codes.append(cur.TokenClass == QLatin1String("shuzi") ? QString() : cur.TokenClass);
  }
  return true;
}

// A point's distance token: logged, tested for a station in its place and against the limit.
// A negative distance marks the section as centre-relative; with `signedCentre` (layouts that store
// no K) it also moves the centre index one point right. `ccl`: the standard reader's wording of the
// "+" box.
bool ResultCheckRun::distance(Section& s, int h, const QString& token, bool signedCentre, bool ccl) {
  const std::optional<double> read = PointNumber(token, true);
  const double d = read.value_or(0);
  s.d.push_back(d);
  s.tokens.append(token);
  if (!atStart()) return true;
  log(NumberText(h) + QStringLiteral(" ， ") + token + QStringLiteral(" ，"));
  if (token.contains(QLatin1Char('+'))) {
    fatal(stationInDistanceText(h, token, ccl), kCheckTitle);
    return false;
  }
  if (!read) return pointNotNumber(h, QStringLiteral("距离"), token);
  if (d < 0) {
    if (signedCentre) ++s.k;
    s.negative = true;
  }
  if (d > options_.distanceLimit) {
    return dataErrorBox(QStringLiteral("间距超限 : ") + PlainNumber(options_.distanceLimit, Precision::Single) +
                            QStringLiteral(" : ") + token,
                        kCheckTitle, true);
  }
  return true;
}

QString ResultCheckRun::stationInPointPlace(const RecordTokens& tk, bool ccl, const QString& readerText) const {
  // The reader keeps a point's label, then its elevation, before it reads it: the last kept token
  // is the field it refused.
  const bool distance = tk.labels.size() > tk.elevations.size();
  const QString token = distance ? tk.labels.value(tk.labels.size() - 1) : tk.elevations.value(tk.elevations.size() - 1);
  if (!token.contains(QLatin1Char('+'))) return readerText;
  if (!distance) return QStringLiteral("高程位置出现桩号,数据读取紊乱：") + options_.DataFileName;
  return stationInDistanceText(static_cast<int>(tk.labels.size()), token, ccl);
}

// A station met where point h's distance belongs. In a standard file that is most often a record cut
// short with the next one after it: the section named is the one being read, as every other reader
// of the layout names it, and the station met is quoted after it.
QString ResultCheckRun::stationInDistanceText(int h, const QString& token, bool ccl) const {
  return ccl ? QStringLiteral("断面 %1 的第 %2 点间距位置出现桩号：").arg(ShortExcerpt(station_)).arg(h) + token +
                   QStringLiteral("\r数据读取紊乱，请检查数据文件！")
             : QStringLiteral("间距位置出现桩号,数据读取紊乱：") + options_.DataFileName;
}

bool ResultCheckRun::pointNotNumber(int h, const QString& field, const QString& token) {
  // An empty field is named as empty, not as a number missing after a colon.
  fatal(StopText(IsBlankField(token) ? QStringLiteral("断面 %1 的第 %2 点%3为空").arg(ShortExcerpt(station_)).arg(h).arg(field)
                                     : QStringLiteral("断面 %1 的第 %2 点%3不是数字：%4").arg(ShortExcerpt(station_)).arg(h).arg(field, ShortExcerpt(token)),
                 QStringLiteral("检查停止。")),
        kCheckTitle);
  return false;
}

bool ResultCheckRun::elevation(Section& s, int h, const QString& token) {
  const std::optional<double> read = PointNumber(token, false);
  const double e = read.value_or(0);
  s.e.push_back(e);
  if (!atStart()) return true;
  log(token + kCrLf);
  if (token.contains(QLatin1Char('+'))) {
    fatal(QStringLiteral("高程位置出现桩号,数据读取紊乱：") + options_.DataFileName, kCheckTitle);
    return false;
  }
  if (!read) return pointNotNumber(h, QStringLiteral("高程"), token);
  if (e < options_.ElevationLimitMin || e > options_.ElevationLimitMax) {
    return dataErrorBox(QStringLiteral("高程超限 : ") + IntegerDigits(options_.ElevationLimitMax) +
                            QStringLiteral(" --- ") + IntegerDigits(options_.ElevationLimitMin) +
                            QStringLiteral(" : ") + PlainNumber(e),
                        kCheckTitle, true);
  }
  return true;
}

bool ResultCheckRun::endOfRange() {
  if (value_ <= endValue_) return false;
  ShowCheckSummary();
  return true;
}

bool ResultCheckRun::duplicates(const Section& s) {
  for (int i = 0; i + 1 < s.n(); ++i) {
    for (int j = i + 1; j < s.n(); ++j) {
      if (s.d[j] != s.d[i]) continue;
      countError();
      if (!dataErrorBox(ShortExcerpt(station_) + QStringLiteral(" 距离输入重复") + NumberText(s.d[i]), QStringLiteral("数据提示"),
                        false)) {
        return false;
      }
    }
  }
  return true;
}

void ResultCheckRun::requiredCodes(const Section& s) {
  bool ditch = false, leftGround = false, rightGround = false, leftDike = false, rightDike = false,
       leftToe = false, rightToe = false;
  for (const QString& c : s.codes) {
    if (c == QLatin1String("M") || c == QLatin1String("MM")) ditch = true;
    if (c == QLatin1String("ZDM")) leftGround = true;
    if (c == QLatin1String("YDM")) rightGround = true;
    if (c == QLatin1String("ZDX")) leftDike = true;
    if (c == QLatin1String("YDX")) rightDike = true;
    if (c == QLatin1String("ZPJ")) leftToe = true;
    if (c == QLatin1String("YPJ")) rightToe = true;
  }
  const struct {
    bool required, found;
    const char16_t* line;
  } rows[] = {
      {options_.reqLeftSlopeToe, leftToe, u"缺少左坡脚字符 zpj"},
      {options_.reqRightSlopeToe, rightToe, u"缺少坡脚顶字符 ypj"},
      {options_.reqLeftDikeTop, leftDike, u"缺少左堤顶字符 zdx"},
      {options_.reqRightDikeTop, rightDike, u"缺少右堤顶字符 ydx"},
      {options_.reqLeftGround, leftGround, u"缺少左地面字符 zdm"},
      {options_.reqRightGround, rightGround, u"缺少右地面字符 ydm"},
      {options_.reqDitchBottom, ditch, u"缺少沟底字符 m 或 mm"},
  };
  QString text = station_;
  bool missing = false;
  for (const auto& r : rows) {
    if (r.required && !r.found) {
      text += QLatin1Char('\r') + QString::fromUtf16(r.line);
      missing = true;
    }
  }
  if (missing) ui_.message(text, Buttons::Ok, Icon::Critical, QStringLiteral("横断面数据检查！"));
}

// The exchange sort by distance (tokens move with their points, codes stay in reading order), then
// every distance as its absolute difference from the first.
void ResultCheckRun::sortAndRebase(Section& s, int storedCentre) {
  const int n = s.n();
  const bool tokens = s.tokens.size() == n;
  for (int i = 0; i + 1 < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (s.d[i] > s.d[j]) {
        std::swap(s.d[i], s.d[j]);
        std::swap(s.e[i], s.e[j]);
        if (tokens) s.tokens.swapItemsAt(i, j);
      }
    }
  }
  if (storedCentre > 0) s.k = SectionCentreIndexOf(storedCentre, s.d);
  const double first = n > 0 ? s.d[0] : 0;
  for (double& d : s.d) d = std::fabs(d - first);
}

// The centre after the rule lies off the points: the check cannot place the section.
bool ResultCheckRun::centreFits(const Section& s) {
  if (CentreIndexFits(s.k, s.n())) return true;
  fatal(StopText(CentreOutsideMessage(station_, s.k, s.n()), QStringLiteral("检查停止。")), kCheckTitle);
  return false;
}

// ---- Standard section file ----

ResultCheckRun::Outcome ResultCheckRun::readCcl(Section& s) {
  SectionRecordReader reader = readers_->records(in_.get(), {.keywords = &CheckTrailerKeywords(), .pointBound = kPointBound});
  reader.setKeepTokens(true);
  reader.setReportEmptyStations(true);
  SectionRecord record;
  const ReadStatus status = reader.read(record);
  if (status == ReadStatus::End) return Outcome::NextRecord;  // the loop finds the end and sums up
  // An empty line between sections or after the last is passed over, as every reader of the layout
  // passes it (it was shown as "数据有空行！" before a summary of no error).
  if (status == ReadStatus::EmptyStation) return Outcome::NextRecord;
  const RecordTokens& tk = reader.tokens();
  previousRead_ = std::exchange(lastRead_, record.station);
  station_ = record.station;
  view_.setStatus(QStringLiteral("正在检查断面：") + station_);
  if (options_.standardStations) {
    if (!stationForm(station_)) return Outcome::Stop;
    station_ = CutLeadingK(station_);
    if (!stationCode(station_)) return Outcome::Stop;
    view_.setCurrentStation(station_);
    value_ = StationValueFull(station_);
    if (!stationValued()) return Outcome::Stop;
    if (atStart()) log(QStringLiteral("       ") + station_ + kCrLf);
  } else {
    value_ += 1;
    if (atStart()) {
      log(QStringLiteral("       ") + station_ + kCrLf);
      view_.setCurrentStation(PlainNumber(value_));
    }
  }
  // The first record past the end ends the check unread: no section outside the range is counted.
  if (endOfRange()) return Outcome::Stop;

  // The count, or a marker: the splitter's notice is the check's own. A record the reader could not
  // read (no count, a count "B") is named by its own message below, not by the splitter's notice
  // about a code of five characters with nothing to name.
  // A marker record ("0+025, PP", as the computation writes it) is passed over without a word.
  if (status == ReadStatus::Record && record.isMarker()) return Outcome::NextRecord;
  if (status != ReadStatus::Error) {
    CurrentSection& cur = state_.current;
    QString part = tk.count;
    int length = 0;
    SplitFeatureSuffix(part, length, cur.TokenClass, cur.TokenSuffixFlag, state_.drawing.AddedPointsFlag, ui_);
  }
  if (status == ReadStatus::Record && record.isMarker()) return Outcome::NextRecord;
  if (status == ReadStatus::Error) {
    // A count that is a text is asked for as a marker; an empty one is named as empty by the reader.
    if (reader.fault() == ReadFault::CountNotNumber && !IsBlankField(tk.count)) {
      fatal(ShortExcerpt(station_) + QStringLiteral("\r") + ShortExcerpt(tk.count) + QStringLiteral("的总点数位置只有p与pp可以输入，返回修改数据："),
            QStringLiteral("数据结束符错误提示"));
    } else {
      fatal((reader.fault() == ReadFault::CutShort || reader.fault() == ReadFault::Overlong)
                ? CutShortMessage(in_.get(), options_.DataFileName, station_)
                : stationInPointPlace(tk, true, readStop(reader.fault(), reader.error(), record.station)),
            kCheckTitle);
    }
    return Outcome::Stop;
  }
  const int n = record.pointCount();
  state_.current.PointCount = n;
  countSection(station_);
  if (atStart()) log(QStringLiteral("  总点数=") + tk.count + QStringLiteral("，"));
  s.k = record.centreIndex;
  if (atStart()) log(QStringLiteral("中心点=") + tk.centre + kCrLf);
  for (int h = 1; h <= n; ++h) {
    if (!distance(s, h, tk.labels[h - 1], false, true)) return Outcome::Stop;
    if (!elevation(s, h, tk.elevations[h - 1])) return Outcome::Stop;
  }
  if (atStart()) log(QStringLiteral(" ") + kCrLf + tk.keyword + kCrLf);
  const QStringList& values = record.trailer.values;
  if (values.size() >= 2) {
    state_.current.MethodKeywordB = values[values.size() - 2];
    state_.current.MethodKeywordA = values[values.size() - 1];
  }
  if (atStart()) {
    for (const QString& v : values) log(v + kCrLf);
  }
  if (!s.negative && atStart()) {
    view_.clearLog();
    log(QStringLiteral("       ") + station_ + kCrLf);
    log(QStringLiteral("  总点数=") + NumberText(n) + QStringLiteral("，") + QStringLiteral("中心点=") +
        NumberText(s.k) + kCrLf);
    const int k = std::clamp(s.k, 1, n) - 1;
    for (int i = 0; i < n; ++i) {
      log(s.tokens[i] + QStringLiteral(" ， ") + FormatMask(s.d[i] - s.d[k], u"####0.00") + QStringLiteral(" ， ") +
          NumberText(s.e[i]) + kCrLf);
    }
  }
  if (!atStart()) return Outcome::NextRecord;
  if (!pointCodes(s)) return Outcome::Stop;
  if (s.negative) sortAndRebase(s, record.centreIndex);
  if (!centreFits(s)) return Outcome::Stop;
  if (!duplicates(s)) return Outcome::Stop;
  requiredCodes(s);
  return Outcome::Preview;
}

// ---- Design, general and vertical files; centre-relative files ----

ResultCheckRun::Outcome ResultCheckRun::readDesign(Section& s, bool centreRelative) {
  SectionRecordReader reader = readers_->records(
      in_.get(), {.parameterCount = centreRelative ? 0 : std::max(0, options_.parameterCount), .pointBound = kPointBound});
  reader.setKeepTokens(true);
  SectionRecord record;
  const ReadStatus status = reader.read(record);
  if (status == ReadStatus::End) return Outcome::NextRecord;
  const RecordTokens& tk = reader.tokens();
  previousRead_ = std::exchange(lastRead_, record.station);
  station_ = record.station;
  view_.setStatus(QStringLiteral("正在检查断面：") + station_);
  countSection(station_);
  if (options_.standardStations) {
    if (!stationForm(station_)) return Outcome::Stop;
    if (!stationCode(station_)) return Outcome::Stop;
    view_.setCurrentStation(station_);
    if (const auto v = StationValueSigned(station_)) value_ = *v;
    if (!stationValued()) return Outcome::Stop;
  } else {
    stationToken_ = station_;
    value_ += 1;
    if (!centreRelative) view_.setCurrentStation(NumberText(value_));
  }
  // The first record past the end ends the check unread: no section outside the range is counted.
  if (endOfRange()) return Outcome::Stop;
  if (status == ReadStatus::Error) {
    fatal((reader.fault() == ReadFault::CutShort || reader.fault() == ReadFault::Overlong)
              ? CutShortMessage(in_.get(), options_.DataFileName, station_)
              : stationInPointPlace(tk, false, readStop(reader.fault(), reader.error(), record.station)),
          kCheckTitle);
    return Outcome::Stop;
  }
  if (record.isMarker()) return Outcome::NextRecord;
  const int n = record.pointCount();
  state_.current.PointCount = n;
  if (atStart()) {
    log(QStringLiteral("       ") + station_ + kCrLf);
    log(QStringLiteral("  总点数=") + tk.count + QStringLiteral("，"));
    log(QStringLiteral("中心点=") + tk.centre + kCrLf);
  }
  s.k = record.centreIndex;
  for (int h = 1; h <= n; ++h) {
    if (!distance(s, h, tk.labels[h - 1], false, false)) return Outcome::Stop;
    if (!elevation(s, h, tk.elevations[h - 1])) return Outcome::Stop;
  }
  if (atStart()) {
    for (const QString& p : record.parameters) log(p + kCrLf);
  }
  if (centreRelative) log(QStringLiteral(" ") + kCrLf);
  if (!atStart()) return Outcome::NextRecord;
  // A label's text after its number is a code of the vocabulary, or asked about naming the section,
  // the point and the label as the standard file's codes are (a stray byte was read as no code).
  if (!pointCodes(s)) return Outcome::Stop;
  if (!duplicates(s)) return Outcome::Stop;
  s.k = SectionCentreIndexOf(s.k, s.d);
  if (!centreFits(s)) return Outcome::Stop;
  if (centreRelative) {
    const double first = s.d.empty() ? 0 : s.d[0];
    for (double& d : s.d) d -= first;
  }
  return Outcome::Preview;
}

// ---- Reclamation files ----

ResultCheckRun::Outcome ResultCheckRun::readReclamation(Section& s) {
  using Result = ReclamationSectionReader::Result;
  ReclamationSectionReader reader = readers_->reclamation(*in_, kPointBound);
  ReclamationSection rs;
  const Result result = reader.next(rs);
  if (result == Result::End) return Outcome::NextRecord;
  station_ = TrimBlanks(rs.stationToken);
  previousRead_ = std::exchange(lastRead_, station_);
  view_.setStatus(QStringLiteral("正在检查断面：") + station_);
  if (options_.standardStations) {
    if (!stationCode(station_)) return Outcome::Stop;
    view_.setCurrentStation(station_);
    station_ = CutLeadingK(station_);
    value_ = StationValueFull(station_);
    if (!stationValued()) return Outcome::Stop;
    if (atStart()) log(QStringLiteral("       ") + station_ + kCrLf);
  } else {
    value_ += 1;
    if (atStart()) {
      log(QStringLiteral("  ") + station_ + QStringLiteral(" ，"));
      view_.setCurrentStation(PlainNumber(value_));
    }
  }
  // The first record past the end ends the check unread: no section outside the range is counted.
  if (endOfRange()) return Outcome::Stop;
  if (result != Result::Section) {
    fatal(result == Result::CutShort
              ? CutShortMessage(in_.get(), options_.DataFileName, station_)
              : readStop(ReadFault::CountOutOfRange,
                         IsBlankField(rs.countToken)
                             ? QStringLiteral("断面 %1 的总点数为空。").arg(ShortExcerpt(station_))
                             : QStringLiteral("断面 %1 的总点数 %2 不是 1 到 %3 之间的整数。")
                                   .arg(ShortExcerpt(station_), ShortExcerpt(TrimBlanks(rs.countToken)))
                                   .arg(kPointBound),
                         station_),
          kCheckTitle);
    return Outcome::Stop;
  }
  // The header's centre elevation is read whole, as the points' elevations are.
  if (!PointNumber(rs.centreElevation, false)) {
    fatal(StopText(IsBlankField(rs.centreElevation)
                       ? QStringLiteral("断面 %1 的中桩高程为空").arg(station_)
                       : QStringLiteral("断面 %1 的中桩高程不是数字：%2").arg(station_, ShortExcerpt(TrimBlanks(rs.centreElevation))),
                   QStringLiteral("检查停止。")),
          kCheckTitle);
    return Outcome::Stop;
  }
  state_.current.MethodKeywordB = rs.centreElevation;
  if (atStart()) log(rs.centreElevation + QStringLiteral(" ，"));
  const int n = static_cast<int>(rs.points.size());
  state_.current.PointCount = n;
  countSection(station_);
  if (atStart()) log(QStringLiteral("  总点数=") + rs.countToken + QStringLiteral("，"));
  for (int h = 1; h <= n; ++h) {
    const ReclamationPoint& p = rs.points[static_cast<size_t>(h - 1)];
    if (!distance(s, h, p.distanceToken, true, false)) return Outcome::Stop;
    if (!elevation(s, h, p.elevationToken)) return Outcome::Stop;
  }
  if (!atStart()) return Outcome::NextRecord;
  if (!pointCodes(s)) return Outcome::Stop;
  // The layout stores no K: the one rule with K = 1 on the sorted points (every distance negative:
  // the rightmost point), as every other reader of the layout takes it.
  sortAndRebase(s, 1);
  if (!duplicates(s)) return Outcome::Stop;
  requiredCodes(s);
  for (int i = 0; i < s.codes.size(); ++i) {
    if (TrimBlanks(s.codes[i]).toUpper() == QLatin1String("DX") && i + 1 != s.k) {
      ui_.message(ShortExcerpt(station_) + QStringLiteral("中心点序与中线字符标定位置不一致：") + NumberText(s.k) +
                      QStringLiteral("--") + NumberText(i + 1),
                  Buttons::Ok, Icon::Critical, kCheckTitle);
    }
  }
  return Outcome::Preview;
}

// ---- Road files ----

namespace {

// A line of a road file that opens a section: its first field begins with "K" as the layout writes
// it ("K0+100"), or is a station with another prefix or none ("ZK0+100", "东线0+100", "0+100"). A
// point line's first field is a distance (or a typo for one: "abc", named as no number).
bool IsRoadStationLine(QStringView line) {
  const QStringView first = line.left(line.indexOf(QLatin1Char(' ')));
  if (first.isEmpty()) return false;
  const QChar c = first.front();
  if (c == QLatin1Char('K') || c == QLatin1Char('k')) return true;
  const qsizetype plus = first.indexOf(QLatin1Char('+'), 1);
  return plus > 0 && first[plus - 1].isDigit();
}

// The stations of a road file, by its station lines alone: three lines a section, the first of them
// "station centre-elevation" (valued as the check values it) or a line of the section before's
// station, then a line each side. A station line without its blank, or a side line missing or
// holding a station, ends the look (the check refuses the file there).
QString RoadStationsStepBack(const QString& file, double start) {
  TextReader in;
  if (!in.open(NativePath(file))) return QString();
  StationOrderLook order(start, file, QStringLiteral("不能检查"));
  QString line;
  while (in.readLine(line)) {
    if (IsRoadStationLine(line)) {
      const qsizetype blank = line.indexOf(QLatin1Char(' '));
      if (blank < 0) return QString();
      const QString station = TrimBlanks(QStringView(line).left(blank));
      const double value = StationValueFull(station);
      if (!std::isnan(value)) {
        if (QString refusal = order.next(value, station); !refusal.isEmpty()) return refusal;
      }
    }
    for (int side = 0; side < 2; ++side) {
      if (!in.readLine(line) || IsRoadStationLine(line)) return QString();
    }
  }
  return QString();
}

// The stations of a file of records the drawings do not read (the vertical file), through its record
// reader; a record the reader refuses ends the look (the check refuses it there).
QString RecordStationsStepBack(const LayoutReaders& readers, const QString& file, double start, int parameterCount) {
  TextReader in;
  if (!in.open(NativePath(file))) return QString();
  StationOrderLook order(start, file, QStringLiteral("不能检查"));
  SectionRecordReader reader = readers.records(&in, {.parameterCount = parameterCount, .pointBound = kPointBound});
  SectionRecord record;
  while (reader.read(record) == ReadStatus::Record) {
    if (record.isMarker()) continue;
    const std::optional<double> v = StationValueSigned(record.station);
    if (!v) continue;
    if (!StationMetresFitText(*v)) return QString();
    if (QString refusal = order.next(*v, TrimBlanks(record.station)); !refusal.isEmpty()) return refusal;
  }
  return QString();
}

QString OwnReadingStepsBack(ResultReading reading, const LayoutReaders* readers, const QString& file, double start,
                            int parameterCount) {
  if (reading == ResultReading::Road) return RoadStationsStepBack(file, start);
  // The records as the check reads them: a centre-relative record closes with no values.
  const bool records = reading == ResultReading::Design || reading == ResultReading::CentreRelative;
  if (records && readers && readers->records && !readers->drawing) {
    return RecordStationsStepBack(*readers, file, start, reading == ResultReading::Design ? parameterCount : 0);
  }
  return QString();
}

}  // namespace

ResultCheckRun::Outcome ResultCheckRun::readRoad(Section& s) {
  QString line;
  // The file is not at its end (the loop looked): a line that cannot be read is one past the
  // reader's bound, named as the lines of a section are. Empty lines between sections or after the
  // last are passed over: after the last the loop finds the end and sums up.
  do {
    if (!in_->readLine(line)) {
      if (in_->atEnd() && !in_->stopped()) return Outcome::NextRecord;
      fatal(CutShortMessage(in_.get(), options_.DataFileName, station_), kRoadTitle);
      return Outcome::Stop;
    }
  } while (TrimBlanks(line).isEmpty());
  // A fault of the file's last line is a line cut short: where the file ends is named too.
  const auto onLine = [this](const QString& text) { return in_->atEnd() ? WithFileEnd(text, options_.DataFileName) : text; };
  QString centre;
  if (IsRoadStationLine(line)) {
    const qsizetype blank = line.indexOf(QLatin1Char(' '));
    if (blank < 0) {
      fatal(onLine(QStringLiteral("第一个空格不存在。") + ShortExcerpt(line)), kRoadTitle);
      return Outcome::Stop;
    }
    station_ = TrimBlanks(QStringView(line).left(blank));
    view_.setStatus(QStringLiteral("正在检查断面：") + station_);
    if (line.indexOf(QLatin1Char(' '), blank + 1) >= 0) {
      fatal(QStringLiteral("第二个空格存在，数据格式易产生混乱。") + ShortExcerpt(line), kRoadTitle);
      return Outcome::Stop;
    }
    centre = TrimBlanksLeft(QStringView(line).mid(blank + 1));
    // Road stations are valued like the others ("K" cut, "+" joined), so that the range selects them.
    value_ = options_.standardStations ? StationValueFull(station_) : value_ + 1;
    if (endOfRange()) return Outcome::Stop;
    if (atStart()) {
      log(QStringLiteral("       ") + station_ + kCrLf);
      view_.setCurrentStation(NumberText(value_));
    }
    countSection(station_);
  }
  if (station_.isEmpty()) {
    fatal(QStringLiteral("无桩号，可能桩号格式没有K字符开头,当前数据为：") + ShortExcerpt(line), kRoadTitle);
    return Outcome::Stop;
  }
  for (int side = 0; side < 2; ++side) {
    if (!in_->readLine(line)) {
      fatal(CutShortMessage(in_.get(), options_.DataFileName, station_), kRoadTitle);
      return Outcome::Stop;
    }
    if (IsRoadStationLine(line)) {
      fatal((side == 0 ? QStringLiteral("读第一行数据，出现桩号。") : QStringLiteral("读第二行数据，出现桩号。")) + ShortExcerpt(line),
            kRoadTitle);
      return Outcome::Stop;
    }
    // The line's fields, one blank between two (blanks at its end left out): distance and elevation
    // in turn. An empty field (two blanks together), or a distance the line ends after, is named as
    // empty rather than passed over.
    QStringView rest = QStringView(line);
    while (rest.endsWith(QLatin1Char(' '))) rest.chop(1);
    const QList<QStringView> fields = rest.isEmpty() ? QList<QStringView>() : rest.split(QLatin1Char(' '));
    if (fields.size() - 1 > kRoadBlankBound) {
      fatal(QStringLiteral("断面 %1 的一行数据中空格超过 %2 个，检查停止。").arg(ShortExcerpt(station_)).arg(kRoadBlankBound),
            kRoadTitle);
      return Outcome::Stop;
    }
    for (qsizetype v = 0; v < fields.size(); v += 2) {
      const QStringView dText = fields[v];
      const QStringView eText = v + 1 < fields.size() ? fields[v + 1] : QStringView();
      const std::optional<double> dRead = PointNumber(dText, false), eRead = PointNumber(eText, false);
      if (!dRead || !eRead) {
        const QStringView token = dRead ? eText : dText;
        const QString what = dRead ? QStringLiteral("高程") : QStringLiteral("距离");
        fatal(onLine(StopText(IsBlankField(token) ? QStringLiteral("断面 %1 的%2为空").arg(ShortExcerpt(station_), what)
                                                  : QStringLiteral("断面 %1 的%2不是数字：%3")
                                                        .arg(ShortExcerpt(station_), what, ShortExcerpt(token)),
                              QStringLiteral("检查停止。"))),
              kRoadTitle);
        return Outcome::Stop;
      }
      const double d = *dRead, e = *eRead;
      if (s.n() + 1 >= kRoadPointBound) {
        fatal(QStringLiteral("断面 %1 的测点超过 %2 个，检查停止。").arg(ShortExcerpt(station_)).arg(kRoadPointBound), kRoadTitle);
        return Outcome::Stop;
      }
      s.d.push_back(d);
      s.e.push_back(e);
      log(NumberText(d) + NumberText(e) + kCrLf);
      if (d < 0) ++s.k;
    }
  }
  const std::optional<double> centreElevation = PointNumber(centre, false);
  if (!centreElevation) {
    fatal(StopText(IsBlankField(centre) ? QStringLiteral("断面 %1 的中桩高程为空").arg(ShortExcerpt(station_))
                                        : QStringLiteral("断面 %1 的中桩高程不是数字：%2").arg(ShortExcerpt(station_), ShortExcerpt(centre)),
                   QStringLiteral("检查停止。")),
          kRoadTitle);
    return Outcome::Stop;
  }
  s.d.push_back(0);
  s.e.push_back(*centreElevation);
  state_.current.PointCount = s.n();
  sortAndRebase(s);
  for (int i = 0; i < s.n(); ++i) {
    if (s.d[i] > options_.distanceLimit &&
        !dataErrorBox(QStringLiteral("间距超限 : ") + PlainNumber(options_.distanceLimit, Precision::Single) +
                          QStringLiteral(" : ") + NumberText(s.d[i]),
                      kRoadTitle, true)) {
      return Outcome::Stop;
    }
    if ((s.e[i] < options_.ElevationLimitMin || s.e[i] > options_.ElevationLimitMax) &&
        !dataErrorBox(QStringLiteral("高程超限 : ") + NumberText(options_.ElevationLimitMax) + QStringLiteral(" --- ") +
                          NumberText(options_.ElevationLimitMin) + QStringLiteral(" : ") + NumberText(s.e[i]),
                      kCheckTitle, true)) {
      return Outcome::Stop;
    }
  }
  return Outcome::Preview;
}

// ---- Preview ----

void ResultCheckRun::preview(const Section& s) {
  CurrentSection& cur = state_.current;
  cur.PointCount = s.n();
  cur.CentreIndex = s.k;
  SectionPointArrays& arrays = state_.points;
  for (int i = 0; i < s.n() && i + 1 < SectionPointArrays::kSize; ++i) {
    arrays.PointDistances[static_cast<size_t>(i + 1)] = static_cast<float>(s.d[static_cast<size_t>(i)]);
    arrays.PointElevations[static_cast<size_t>(i + 1)] = static_cast<float>(s.e[static_cast<size_t>(i)]);
  }
  PreviewInput input;
  input.distances = s.d;
  input.elevations = s.e;
  input.centreIndex = s.k;
  input.station = station_;
  input.autoScale = options_.autoScale;
  input.scaleV = options_.scaleV;
  input.scaleH = options_.scaleH;
  input.pointNumbers = reading_ != ResultReading::Reclamation;
  const PreviewPlan plan = PlanSectionPreview(input);
  CheckRunState& check = state_.check;
  check.HeightLimit = plan.heightLimit;
  check.OffsetLimit = plan.offsetLimit;
  if (options_.autoScale) {
    options_.scaleV = plan.scaleV;
    options_.scaleH = plan.scaleH;
    check.PreviewScaleV = plan.scaleV;
    check.PreviewScaleH = plan.scaleH;
    view_.setScales(plan.scaleV, plan.scaleH);
  }
  DrawSectionPreview(plan, view_.canvas());
  if (!plan.drawn()) ui_.message(plan.message, Buttons::Ok, plan.messageIcon, plan.messageTitle);
}

}  // namespace velmora
