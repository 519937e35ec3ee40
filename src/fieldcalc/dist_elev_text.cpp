#include "fieldcalc/dist_elev_text.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "fieldcalc/section_reader.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/ordered_run.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace velmora {

namespace {

qsizetype FindComma(QStringView line, qsizetype from) { return line.indexOf(QLatin1Char(','), from); }
qsizetype FindComma(std::string_view line, qsizetype from) {
  const size_t at = line.find(',', static_cast<size_t>(from));
  return at == std::string_view::npos ? -1 : static_cast<qsizetype>(at);
}
QStringView Cut(QStringView line, qsizetype from, qsizetype size) { return line.mid(from, size); }
std::string_view Cut(std::string_view line, qsizetype from, qsizetype size) {
  return line.substr(static_cast<size_t>(from), size < 0 ? std::string_view::npos : static_cast<size_t>(size));
}
QStringView TrimView(QStringView text) {
  qsizetype b = 0, e = text.size();
  while (b < e && text[b] == QLatin1Char(' ')) ++b;
  while (e > b && text[e - 1] == QLatin1Char(' ')) --e;
  return text.mid(b, e - b);
}
std::string_view TrimView(std::string_view text) { return TrimBlanks(text); }

// The fields of a horizontal line, as views into it (a QStringView or the line's GBK bytes: a comma
// or a blank is never the second byte of a GBK character). `fields` and `pairs` are reused.
template <class View>
struct HorizontalFields {
  bool hasComma = false;
  View station;
  std::vector<View> fields;
  std::vector<std::pair<View, View>> pairs;
  bool missingElevation = false;
  View lastDistance;
};

template <class View>
void SplitHorizontal(View line, HorizontalFields<View>& h) {
  h.hasComma = false;
  h.station = {};
  h.fields.clear();
  h.pairs.clear();
  h.missingElevation = false;
  h.lastDistance = {};
  const qsizetype first = FindComma(line, 0);
  if (first < 0) return;
  h.hasComma = true;
  h.station = TrimView(Cut(line, 0, first));

  for (qsizetype from = first + 1;;) {
    const qsizetype comma = FindComma(line, from);
    h.fields.push_back(Cut(line, from, comma < 0 ? -1 : comma - from));
    if (comma < 0) break;
    from = comma + 1;
  }
  size_t n = h.fields.size();
  size_t filled = n;
  while (filled > 0 && TrimView(h.fields[filled - 1]).empty()) --filled;
  if (filled >= 2) n = filled;  // empty fields after a complete pair end the line
  for (size_t i = 0; i + 1 < n; i += 2) h.pairs.emplace_back(TrimView(h.fields[i]), TrimView(h.fields[i + 1]));
  if (n % 2 == 1) {
    h.missingElevation = true;
    h.lastDistance = TrimView(h.fields[n - 1]);
  }
}

QString Decode(std::string_view bytes) { return DecodeGbk(bytes.data(), static_cast<qsizetype>(bytes.size())); }

bool IsDigitByte(char c) { return c >= '0' && c <= '9'; }

// Whether a field holds a "+": a loop over its few bytes, cheaper than a call to search them.
bool HasPlus(std::string_view field) {
  bool plus = false;
  for (const char c : field) plus |= c == '+';
  return plus;
}

}  // namespace

HorizontalLine SplitHorizontalLine(QStringView line) {
  HorizontalFields<QStringView> f;
  SplitHorizontal(line, f);
  HorizontalLine h;
  h.hasComma = f.hasComma;
  h.station = f.station.toString();
  h.pairs.reserve(f.pairs.size());
  for (const auto& [d, e] : f.pairs) h.pairs.push_back({d.toString(), e.toString()});
  h.missingElevation = f.missingElevation;
  h.lastDistance = f.lastDistance.toString();
  return h;
}

QString HorizontalLinesStepBack(TextReader& in, double start, int pointBound, const QString& file,
                                const QString& cannot) {
  StationOrderLook order(start, file, cannot);
  HorizontalFields<std::string_view> h;
  QString station;
  std::string_view line;
  while (in.readLine(line)) {
    if (TrimBlanks(line).empty()) continue;  // an empty line is passed over
    SplitHorizontal(line, h);
    if (!h.hasComma || h.missingElevation || h.pairs.size() > static_cast<size_t>(pointBound)) return QString();
    for (const auto& [d, e] : h.pairs) {
      if (HasPlus(d) || HasPlus(e)) return QString();
    }
    DecodeGbkInto(h.station, station);
    const std::optional<double> value = StationValueSigned(station);
    if (!value) continue;  // neither sign: the value before it is kept
    if (!StationMetresFitText(*value)) return QString();
    if (QString refusal = order.next(*value, station); !refusal.isEmpty()) return refusal;
  }
  return QString();
}

QString HorizontalLinesStepBack(const QString& file, double start, int pointBound, const QString& cannot) {
  TextReader in;
  if (!in.open(NativePath(file))) return QString();
  return HorizontalLinesStepBack(in, start, pointBound, file, cannot);
}

namespace {

constexpr QChar kCr = u'\r';

// What became of a section.
enum class Outcome { Written, Skipped, Stop };

// The station the second file prints for the station as read: cgh trims it, NKL drops a first "K".
QStringView SecondStation(QStringView token, SecondFormat format) {
  if (format == SecondFormat::Cgh) token = TrimView(token);
  if (format == SecondFormat::Nkl && token.startsWith(QLatin1Char('K'), Qt::CaseInsensitive)) token = token.mid(1);
  return token;
}

// The distances of a section as written: sorted (cumulative) or summed from the centre k
// (intervals), then from the first point; the centre found among them.
int SettleDistances(std::vector<SectionPoint>& points, bool cumulative, int k) {
  if (cumulative) {
    ExchangeSortByDistance(points);
  } else {
    AccumulateIntervals(points, k);
  }
  RebaseOnFirstPoint(points);
  return CentreIndexOf(points, k);
}

// A section as the reading loop cut it, worked ahead of the checks where its bytes allow.
struct CutSection {
  // Horizontal: the line's bytes, and its fields as views into them (split by the worker).
  std::string line;
  bool lastLine = false;  // the file's data ends with this line
  qint64 lineNo = 0;      // its line in the file, counted from 1 (empty lines included)
  HorizontalFields<std::string_view> fields;
  // Vertical pairs and BEGIN: the section as the reader gives it, and whether more may follow.
  VerticalSection vertical;
  bool more = true;
  QString lastStation;  // its last station line, copied for the worker (who touches no text the reader shares)

  // Set by the worker when every point reads as the checks would take it without a word (a plain
  // number or a known ASCII code; an elevation ending in a digit or "P"), there are at most 500,
  // one lies at 0 and (cumulative) no two share a distance: the section's points then need only
  // their effect on the fields the splitter and the lookup fill, and the records are formatted.
  bool whole = false;
  int negatives = 0;
  int pointCount = 0;
  bool oneCharacterCode = false;  // a point's code of one character (the added-section flag)
  int centre = 0;
  QByteArray ccl, second, profile;
};

// A section's records as the files take them.
struct FormattedSection {
  QByteArray ccl, second, profile;
};

// What a worker keeps from section to section.
struct SectionWorker {
  AsciiCodeLookups codes;
  SectionRecord record;
};

// Formats a section whose points are settled: its .ccl record and its lines of the second file.
struct SectionFormat {
  CclStyle style;
  const SecondFormatWriter* second = nullptr;
  SecondFormat secondFormat = SecondFormat::Cgh;

  void format(const SectionRecord& record, QByteArray& ccl, QByteArray& lines, QByteArray& profile) const {
    ccl.resize(0);
    lines.resize(0);
    profile.resize(0);
    AppendCclRecord(ccl, record, style);
    if (!second) return;
    const QString station = SecondStation(record.station, secondFormat).toString();
    second->appendSection(lines, station, record);
    second->appendProfile(profile, station, record);
  }
};

class TextLayoutRun {
 public:
  TextLayoutRun(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog,
                const Parallelism& parallelism)
      : job_(job), cur_(state.current), ui_(ui), dialog_(dialog), batchSections_(parallelism.batchOr(256)),
        workers_(parallelism.workerCount()) {}
  ~TextLayoutRun() {
    ahead_.reset();  // the workers stop before anything they read goes
    AsciiCodeLookups::Own(cur_.TokenClass);  // they may view a code of the lookups, which go now
    AsciiCodeLookups::Own(cur_.FeatureCodeValue);
  }

  void run();

 private:
  bool prepare();
  // Starts cutting the sections (cut(section), false at the end of the file) on a thread of their
  // own, and working them, ahead of the checks.
  void startAhead(WorkAheadRun<CutSection>::Cut cut);
  // The worker's part of a section: split, read, checked as far as it needs nobody else, formatted.
  void work(CutSection& c, SectionWorker& w) const;
  void readHorizontal();
  bool horizontalSection(CutSection& c);
  void readVertical();
  void checkVertical();

  // Station checks; false when the answer ended the run.
  bool fullStationCheck(const QString& token, bool newSection);
  bool shortStationCheck(const QString& line);
  bool takeStationUnchecked(const QString& line);
  bool askMissingSign(const QString& token);
  // False, the run stopped naming it, for a station whose number part is no number ("0+1O0") or is
  // too large to write: it would place the section nowhere and the run would call itself done.
  bool takeValue(bool newSection);

  // Checks one point (its distance and elevation bytes) and keeps it; false when the run has ended.
  bool point(std::string_view d, std::string_view e);
  // The points of a section the worker took whole: what the checks of its points leave in the
  // fields of CurrentSection, which is that of its last point (and the added-section flag).
  void takeWhole(const CutSection& c, std::string_view lastDistance);
  // A distance that is a plain number leaves the fields the splitter and the lookup would give it
  // (the distance text, "shuzi", CodeIsNumber, no name) pending; they are written before anything
  // else looks at them or changes them: after the section's points, or when the run ends.
  void flushNumber();
  // The section read: its points in points_, or taken whole by the worker (`whole`).
  Outcome process(CutSection* whole);

  bool ignored(Answer a) const { return a == Answer::Ignore; }
  // The keyword and values that close each record of the .ccl.
  MethodTrailer trailer() const {
    return {cumulative_ ? QStringLiteral("QWG") : QStringLiteral("QJJGC"), {QStringLiteral("0"), QStringLiteral("0")}};
  }
  // Writes the section: the records the worker formatted, else points_ settled and formatted here.
  void write(CutSection* whole);
  // Closes every file. Only a run that ends well keeps its outputs (all put in place together; false
  // when one could not be stored whole); any other end leaves the earlier files as they were.
  bool closeAll(bool keep = false) {
    flushNumber();
    if (ahead_) ahead_->stop();  // nothing reads the raw file any more
    in_.close();
    if (writers_) {
      writers_->finish();  // every section handed over is in its files first
      cur_.CentreIndex = lastCentre_;
    }
    if (keep) return out_.commit();
    out_.discard();
    return true;
  }
  bool stop() {
    closeAll();
    return false;
  }
  Outcome stopped() {
    closeAll();
    return Outcome::Stop;
  }
  void fatal(const QString& text, const QString& title) {
    closeAll();
    ui_.message(text, Buttons::Ok, Icon::Critical, title);
  }
  void outOfData();
  // The run ends after the end station's sections: the end message.
  void endOfRange();
  // After the end's sections a section of another station (or of none) ends the run unread: true
  // after the end message.
  bool endedBefore(const QString& station);

  const DistanceElevationJob& job_;
  CurrentSection& cur_;
  Ui& ui_;
  ZhuanhuanPort& dialog_;
  const size_t batchSections_;
  const unsigned workers_;

  // The input form's reader entry where the form names a layout with one (the vertical pairs, BEGIN);
  // null: the horizontal lines, which this run cuts itself.
  decltype(LayoutReaders::vertical) vertical_ = nullptr;
  bool begin_ = false;  // the BEGIN file (its own end text)
  bool standard_ = true;
  bool cumulative_ = true;
  SecondFormat format_ = SecondFormat::Cgh;
  double start_ = 0;
  double end_ = 0;
  RangeEnd rangeEnd_{0};   // the end rule on end_; a station past the end before it is asked about
  double v_ = 0;           // station value (ordinal with non-standard stations)
  int errors_ = 0;         // ignored errors since the last summary
  int negatives_ = 0;      // negative distances of the section (L - 1)
  QString stationToken_;   // the station as read, code included: the station field of the records
  QString stationRead_;    // a horizontal line's station field, decoded
  std::string_view lastElevation_;  // the last elevation read (valid while its section is handled)
  std::string_view lastNumber_;     // the pending plain-number distance
  QString codedNumber_;             // a coded distance cut to its number
  AsciiCodeLookups codes_;          // the ASCII codes met, each looked up once
  bool numberPending_ = false;
  std::vector<SectionPoint> points_;
  TextReader in_;
  SectionOutputs out_;
  std::unique_ptr<SecondFormatWriter> formatting_;  // never opened: formats only
  SectionFormat formatter_;
  SectionRecord record_;  // a section formatted here
  std::unique_ptr<OrderedLanes<FormattedSection>> writers_;
  int lastCentre_ = 0;  // the centre of the last section written
  // Sections are cut on a thread of their own a few batches ahead of the checks; the workers read
  // their points and format their records meanwhile. Everything done in input order stays on this
  // thread.
  std::vector<SectionWorker> workerState_;
  std::unique_ptr<WorkAheadRun<CutSection>> ahead_;
};

void TextLayoutRun::startAhead(WorkAheadRun<CutSection>::Cut cut) {
  workerState_.resize(workers_);
  for (SectionWorker& w : workerState_) w.record.trailer = trailer();
  ahead_ = std::make_unique<WorkAheadRun<CutSection>>(
      std::move(cut), [this](CutSection& c, unsigned worker) { work(c, workerState_[worker]); },
      Parallelism{workers_, batchSections_, static_cast<size_t>(workers_) + 4});
}

void TextLayoutRun::work(CutSection& c, SectionWorker& w) const {
  c.whole = false;
  size_t n = 0;
  if (!vertical_) {
    SplitHorizontal(std::string_view(c.line), c.fields);
    if (!c.fields.hasComma) return;
    n = c.fields.pairs.size();
  } else {
    if (c.vertical.stations.isEmpty()) return;
    n = c.vertical.pointTotal();
  }
  if (n > static_cast<size_t>(kDistanceElevationMaxPoints)) return;
  // The station the checks take (the last station line), in the worker's own storage: no count of a
  // text the reading loop holds changes here.
  if (!vertical_) {
    DecodeGbkInto(c.fields.station.data(), static_cast<qsizetype>(c.fields.station.size()), w.record.station);
  } else {
    CopyText(c.lastStation, w.record.station);
  }

  std::vector<SectionPoint>& points = w.record.points;
  points.resize(n);
  int negatives = 0;
  bool oneCharacterCode = false;
  for (size_t i = 0; i < n; ++i) {
    std::string_view d, e;
    if (!vertical_) {
      std::tie(d, e) = c.fields.pairs[i];
    } else {
      const PointBytes p = c.vertical.pointBytes(i);
      d = p.distance;
      e = p.elevation;
    }
    if (HasPlus(d) || HasPlus(e)) return;
    SectionPoint& p = points[i];
    // A field that is no number is left to the checks in order, which name it.
    const std::optional<float> distance = PointFieldSingle(d, true);
    const std::optional<float> elevation = PointFieldSingle(e, false);
    if (!distance || !elevation) return;
    p.distance = *distance;
    if (p.distance < 0) ++negatives;
    if (!d.empty() && IsDigitByte(d.back())) {
      p.code.resize(0);
    } else {
      const int codeLength = AsciiBytes(d) ? AsciiCodeLength(d) : -1;
      if (codeLength <= 0) return;
      const AsciiCodeLookups::Code& code = w.codes.findSuffix(d, codeLength);
      if (code.result == CodeUndefined) return;
      oneCharacterCode |= codeLength == 1;
      CopyText(code.cls, p.code);
    }
    p.elevation = *elevation;
  }
  if (std::none_of(points.begin(), points.end(), [](const SectionPoint& p) { return p.distance == 0.0f; })) return;
  if (cumulative_) {
    for (size_t i = 0; i + 1 < n; ++i) {
      for (size_t j = i + 1; j < n; ++j) {
        if (points[j].distance == points[i].distance) return;
      }
    }
  }
  c.negatives = negatives;
  c.pointCount = static_cast<int>(n);
  c.oneCharacterCode = oneCharacterCode;
  w.record.centreIndex = SettleDistances(points, cumulative_, 1 + negatives);
  c.centre = w.record.centreIndex;
  formatter_.format(w.record, c.ccl, c.second, c.profile);
  c.whole = true;
}

void TextLayoutRun::write(CutSection* whole) {
  if (!writers_) {
    // Each file is written on a thread of its own, in the order the sections are handed over.
    writers_ = std::make_unique<OrderedLanes<FormattedSection>>(std::vector<OrderedLanes<FormattedSection>::Consume>{
        [this](const FormattedSection& f) {
          out_.writeCclBytes(f.ccl);
        },
        [this](const FormattedSection& f) {
          if (out_.second()) out_.second()->writeFormatted(f.second, f.profile);
        }},
        Parallelism{0, batchSections_, 8});
  }
  // The bytes go over by exchange with those of an item the writers are through with.
  FormattedSection& f = writers_->slot();
  if (whole) {
    lastCentre_ = whole->centre;
    f.ccl.swap(whole->ccl);
    f.second.swap(whole->second);
    f.profile.swap(whole->profile);
  } else {
    record_.station = stationToken_;
    record_.points.swap(points_);
    record_.centreIndex = SettleDistances(record_.points, cumulative_, 1 + negatives_);
    lastCentre_ = record_.centreIndex;
    formatter_.format(record_, f.ccl, f.second, f.profile);
  }
  writers_->commit();
}

bool TextLayoutRun::prepare() {
  if (const LayoutUse* use = FindLayout(LayoutTool::FieldSource, DistanceElevationFormCode(job_.MethodCode))) {
    const LayoutReaders* readers = LayoutInfo(use->layout).readers;
    vertical_ = readers ? readers->vertical : nullptr;
    begin_ = vertical_ && use->layout == SectionLayout::Begin;
  }
  standard_ = job_.StationKindCode == StationKind::Standard;
  cumulative_ = job_.DistanceModeCode == DistanceMode::Cumulative;

  start_ = job_.StartStationValue;
  end_ = job_.EndStationValue;
  rangeEnd_ = RangeEnd(end_);
  // Stations stepping back would leave sections of the range behind the end, or write them out of
  // order: the file is refused naming the two before any output is made (numbered sections count up).
  if (vertical_ && standard_) {
    TextReader look;
    if (look.open(NativePath(job_.InputFileName))) {
      BeginSectionReader reader = vertical_(look, job_.InputFileName, kDistanceElevationMaxPoints, {});
      if (const QString refusal = VerticalStationsStepBack(reader, start_, job_.InputFileName, QStringLiteral("不能计算"));
          !refusal.isEmpty()) {
        ui_.message(refusal, Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
        return false;
      }
    }
  } else if (standard_) {
    if (const QString refusal = HorizontalLinesStepBack(job_.InputFileName, start_, kDistanceElevationMaxPoints,
                                                        QStringLiteral("不能计算"));
        !refusal.isEmpty()) {
      ui_.message(refusal, Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
      return false;
    }
  }

  if (!TakeOfferedSecondFormat(ui_, job_.OutputFormatCode)) return false;
  format_ = job_.OutputFormatCode;
  SecondFormatOptions options;
  switch (format_) {
    case SecondFormat::Cgh:
      options.distanceMask = QStringLiteral("####0.00");
      options.counts = CountForm::Digits;
      break;
    case SecondFormat::Hsy:
    case SecondFormat::Tyxhd:
    case SecondFormat::Cgl:
      options.distanceMask = QStringLiteral("####0.00");
      break;
    case SecondFormat::Nkl:
      options.nklCountBlank = false;
      break;
    default:
      break;
  }
  auto second = std::make_unique<SecondFormatWriter>(format_, options);
  const SecondFormatNames names{job_.outputs.second, job_.outputs.profile};

  formatter_.style.counts = CountForm::Digits;
  formatter_.style.labels = LabelForm::Compact;
  formatter_.style.trailer = TrailerForm::AsRead;
  // The workers format with a writer of their own: the one the files are written through goes when
  // the files close, while a worker may still be at a section cut ahead.
  formatting_ = std::make_unique<SecondFormatWriter>(format_, options);
  formatter_.second = formatting_.get();
  formatter_.secondFormat = format_;
  record_.trailer = trailer();
  return OpenRunFiles(in_, out_, job_, std::move(second), names, ui_);
}

void TextLayoutRun::run() {
  if (!prepare()) return;
  if (!vertical_) {
    readHorizontal();
  } else {
    readVertical();
  }
}

// The file ends before the end station: the sections up to its end are the run's result.
void TextLayoutRun::outOfData() {
  // A value or a line past the reader's bound ended the reading, not the file.
  if (in_.stopped()) return fatal(ReadStopMessage(job_.InputFileName, in_), ZhuanhuanTitle());
  // The end's sections were the last of the file: the run ended at its end station.
  if (rangeEnd_.reached()) return endOfRange();
  if (!closeAll(true)) {
    ui_.message(out_.failedMessage(job_.SaveFileName), Buttons::Ok, Icon::Critical, ZhuanhuanTitle());
    return;
  }
  if (ShowNothingWritten(out_, job_, ui_)) return;
  const QString& station = cur_.CurrentStationText;
  const QString text = begin_
                           ? QStringLiteral("当前读取终点桩号为 ：") + ShortExcerpt(station) + kCr + kCr +
                                 QStringLiteral("输入的终点桩号为 ：") + job_.EndStationText
                           : QStringLiteral("当前已计算数据桩号为 ：") + ShortExcerpt(station) + kCr + QStringLiteral("输入终点桩号 ：") +
                                 job_.EndStationText;
  ui_.message(text, Buttons::Ok, Icon::Question, QStringLiteral(" 横断数据计算提示"));
  if (vertical_) dialog_.clearRawFileBox();
}

void TextLayoutRun::endOfRange() {
  ShowRunEnd(ui_, closeAll(true), job_,
             QStringLiteral("距距、高程模式数据计算结束，存盘文件名") + job_.SaveFileName + kCr +
                 QStringLiteral("终点桩号") + job_.EndStationText,
             QStringLiteral("距离\\高程模式横断数据计算提示"), out_);
}

bool TextLayoutRun::endedBefore(const QString& station) {
  if (!rangeEnd_.pastEndSections(standard_ ? StationValueSigned(station).value_or(std::numeric_limits<double>::quiet_NaN()) : v_ + 1)) return false;
  endOfRange();
  return true;
}

bool TextLayoutRun::askMissingSign(const QString& token) {
  if (token.contains(QLatin1Char('-')) || token.contains(QLatin1Char('+'))) return true;
  const QString text = !vertical_ ? QStringLiteral("桩号位置无桩号，是否正确，请检查数据。")
                                  : QStringLiteral("桩号位置无桩号，是否正确，请检查数据");
  return ignored(ui_.message(ShortExcerpt(token) + text, Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据提示")));
}

bool TextLayoutRun::takeValue(bool newSection) {
  if (!standard_) {
    if (newSection) v_ += 1;  // sections are counted in file order, written or not
  } else if (const std::optional<double> v = StationValueSigned(cur_.CurrentStationText)) {
    if (!StationMetresFitText(*v)) {
      fatal(StationTooLargeMessage(stationToken_, job_.InputFileName), QStringLiteral("数据转换自检错误提示"));
      return false;
    }
    v_ = *v;  // a station with neither sign keeps the value of the section before it
  }
  cur_.CurrentStationValue = v_;
  return true;
}

// The station is copied into storage the run keeps (an assignment would share a text the cutting
// thread made, and count it on both threads; or would make the next decoding need storage anew).
bool TextLayoutRun::fullStationCheck(const QString& token, bool newSection) {
  CopyText(token, stationToken_);
  CopyText(token, cur_.CurrentStationText);
  if (standard_) {
    if (!askMissingSign(token)) return stop();
    int length = 0;
    SplitFeatureSuffix(cur_.CurrentStationText, length, cur_.TokenClass, cur_.TokenSuffixFlag, true, ui_);
    if (!LookUpFieldBookCode(cur_, token, ui_)) return stop();
    if (cur_.SectionPointTotal == CodeUndefined) ++errors_;
  }
  return takeValue(newSection);
}

bool TextLayoutRun::shortStationCheck(const QString& line) {
  CopyText(line, stationToken_);
  CopyText(line, cur_.CurrentStationText);
  if (standard_) {
    if (!askMissingSign(line)) return stop();
    // A code after the station is cut off without being looked up: one character after a digit, two
    // otherwise; what is left must end in a digit.
    const auto digitAtEnd = [](const QString& text) {
      int digit = 0;
      IsDigitText(text.right(1), digit);
      return digit == 1;
    };
    QString text = line;
    if (!digitAtEnd(text)) {
      text.chop(text.size() >= 2 && digitAtEnd(text.left(text.size() - 1)) ? 1 : 2);
      if (!digitAtEnd(text)) {
        const Answer a = ui_.message(text + QStringLiteral("位置字符非法输入") + text.right(1).toUpper(),
                                     Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据计算提示"));
        if (!ignored(a)) return stop();
        ++errors_;
      }
    }
    cur_.CurrentStationText = text;
  }
  return takeValue(true);
}

bool TextLayoutRun::takeStationUnchecked(const QString& line) {
  CopyText(line, stationToken_);
  CopyText(line, cur_.CurrentStationText);
  return takeValue(true);
}

void TextLayoutRun::flushNumber() {
  if (!numberPending_) return;
  numberPending_ = false;
  DecodeGbkInto(lastNumber_.data(), static_cast<qsizetype>(lastNumber_.size()), cur_.StationWorkText);
  cur_.TokenClass = QStringLiteral("shuzi");
  cur_.SectionPointTotal = CodeIsNumber;
  cur_.FeatureCodeValue.clear();
}

// The texts are looked at as bytes and decoded only for a code or a message: "+" lies below 0x40
// and a last byte that is a digit is a whole character, so those tests read the same on bytes.
bool TextLayoutRun::point(std::string_view d, std::string_view e) {
  const QString& station = cur_.CurrentStationText;
  if (HasPlus(d)) {
    flushNumber();
    cur_.StationWorkText = Decode(d);
    fatal(QStringLiteral("间距位置出现桩号") + ShortExcerpt(cur_.StationWorkText) + QStringLiteral("， 数据读取紊乱。") + kCr +
              QStringLiteral("检查数据文件 :") + job_.InputFileName,
          QStringLiteral("数据转换自检错误提示"));
    return false;
  }
  // Both fields are read whole before anything else of the point is looked at: a field that is no
  // number stops the run naming the section and the field as written, never its leading digits. A
  // station in the elevation's place keeps its own message below.
  const int pointNumber = static_cast<int>(points_.size()) + 1;
  const std::optional<float> distance = PointFieldSingle(d, true);
  if (!distance) {
    flushNumber();
    fatal(PointFieldRefusal(station, pointNumber, QStringLiteral("距离"), Decode(d)), QStringLiteral("数据计算提示"));
    return false;
  }
  const std::optional<float> height = PointFieldSingle(e, false);
  if (!height && !HasPlus(e)) {
    flushNumber();
    fatal(PointFieldRefusal(station, pointNumber, QStringLiteral("高程"), Decode(e)), QStringLiteral("数据计算提示"));
    return false;
  }
  const float x = *distance;
  if (x < 0) ++negatives_;
  QString code;
  if (!d.empty() && IsDigitByte(d.back())) {
    // A number without a code, as most distances are.
    lastNumber_ = d;
    numberPending_ = true;
  } else {
    numberPending_ = false;  // every field is written again here
    // Both texts keep their buffers from point to point: the number is copied into its own storage
    // (sharing would make cutting its code allocate afresh for every point).
    DecodeGbkInto(d.data(), static_cast<qsizetype>(d.size()), cur_.StationWorkText);
    const bool ascii = std::all_of(d.begin(), d.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    const int codeLength = ascii ? AsciiCodeLength(d) : -1;
    const QString title = QStringLiteral("距离后字符是否合理判断");
    if (codeLength > 0) {
      // An ASCII code, as the splitter cuts it: its class is its upper-cased characters, a
      // one-character code clears the added-section flag, and the lookup is made once a run.
      const AsciiCodeLookups::Code& c = codes_.findSuffix(d, codeLength);
      cur_.TokenClass = c.cls;
      if (codeLength == 1) cur_.TokenSuffixFlag = false;
      if (c.result == CodeUndefined) {
        if (!LookUpFieldBookCode(cur_, cur_.StationWorkText, ui_, pointNumber, title)) return stop();
      } else {
        cur_.SectionPointTotal = c.result;
        cur_.FeatureCodeValue = c.name;
      }
      if (cur_.SectionPointTotal == CodeUndefined) {
        ++errors_;  // Ignore keeps the number alone: an undefined code is no code of the point
      } else {
        // The point's own copy: the writing threads read it, and a text shared with the lookups
        // would have its count changed beside them at every point.
        code = QString(c.cls.constData(), c.cls.size());
      }
    } else {
      codedNumber_.resize(0);
      codedNumber_.append(cur_.StationWorkText);
      int length = 0;
      SplitFeatureSuffix(codedNumber_, length, cur_.TokenClass, cur_.TokenSuffixFlag, true, ui_);
      if (!LookUpFieldBookCode(cur_, cur_.StationWorkText, ui_, pointNumber, title)) return stop();
      if (cur_.SectionPointTotal == CodeUndefined) {
        ++errors_;
      } else if (cur_.TokenClass != QLatin1String("shuzi")) {
        code = cur_.TokenClass;
      }
    }
  }

  if (HasPlus(e)) {
    fatal(QStringLiteral("高程位置出现桩号 ") + ShortExcerpt(Decode(e)) + QStringLiteral("， 数据读取紊乱 。") + kCr +
              QStringLiteral("检查数据文件 :") + job_.InputFileName,
          QStringLiteral("数据转换自检错误提示"));
    return false;
  }
  // The elevation is a number, or one with the "p" that closes a section (read above).
  lastElevation_ = e;
  points_.push_back({x, *height, std::move(code)});
  return true;
}

void TextLayoutRun::takeWhole(const CutSection& c, std::string_view lastDistance) {
  negatives_ = c.negatives;
  if (c.oneCharacterCode) cur_.TokenSuffixFlag = false;
  if (c.pointCount == 0) return;
  if (IsDigitByte(lastDistance.back())) {
    lastNumber_ = lastDistance;
    numberPending_ = true;
    return;
  }
  numberPending_ = false;
  DecodeGbkInto(lastDistance.data(), static_cast<qsizetype>(lastDistance.size()), cur_.StationWorkText);
  const AsciiCodeLookups::Code& code = codes_.findSuffix(lastDistance, AsciiCodeLength(lastDistance));
  cur_.TokenClass = code.cls;
  cur_.SectionPointTotal = code.result;
  cur_.FeatureCodeValue = code.name;
}

Outcome TextLayoutRun::process(CutSection* whole) {
  const QString& station = cur_.CurrentStationText;
  if (v_ < start_) return Outcome::Skipped;
  if (v_ > end_) {
    ++errors_;
    AskBeyondEndStation(ui_, station, job_.EndStationText);  // every answer ends the run
    return stopped();
  }
  const auto back = [&] {
    closeAll();
    dialog_.returnToEndStation();
    return Outcome::Stop;
  };

  // A section the worker took whole has a point at 0 and no repeated distance. The last elevation as
  // read is decoded only for the question.
  if (!whole) {
    const bool zero =
        std::any_of(points_.begin(), points_.end(), [](const SectionPoint& p) { return p.distance == 0.0f; });
    CheckAnswer a = zero ? CheckAnswer::Go : CheckZeroPoint(ui_, station, points_, Decode(lastElevation_), errors_);
    if (a == CheckAnswer::Go && cumulative_) {
      a = CheckRepeatedDistances(ui_, station, points_, errors_, RepeatCount::AskedAndIgnored);
    }
    if (a == CheckAnswer::Abort) return stopped();
    if (a == CheckAnswer::Retry) return back();
  }

  if (errors_ != 0) {
    if (AskErrorSummary(ui_, station, errors_) != Answer::Ignore) return stopped();
    errors_ = 0;
  }
  cur_.PointCount = whole ? whole->pointCount : static_cast<int>(points_.size());

  // With NKL the station number the second file prints (without a first "K") stands for the
  // section in the comparison with the end station.
  if (format_ == SecondFormat::Nkl) {
    if (const std::optional<double> v = StationValueReduced(SecondStation(stationToken_, format_).toString())) v_ = *v;
  }
  write(whole);

  if (v_ > end_) {
    fatal(QStringLiteral("终点桩号输入有问题") + kCr + QStringLiteral("数据当前桩号 ：") + ShortExcerpt(station) + kCr +
              QStringLiteral("检查终点桩号 ：") + job_.EndStationText,
          QStringLiteral(" 横断数据计算错误提示"));
    return Outcome::Stop;
  }
  // The end's section is not the run's last while the same station follows.
  rangeEnd_.take(v_);
  return Outcome::Written;
}

void TextLayoutRun::readHorizontal() {
  qint64 lineNo = 0;  // the line read last, counted where the file is read
  startAhead([this, lineNo](CutSection& c) mutable {
    std::string_view line;
    // An empty line (between sections, after the last) is passed over, as the check passes it.
    do {
      if (!in_.readLine(line)) return false;
      ++lineNo;
    } while (TrimBlanks(line).empty());
    c.lineNo = lineNo;
    c.line.assign(line);
    c.lastLine = in_.atEnd();
    return true;
  });
  for (;;) {
    const std::span<CutSection> batch = ahead_->take();
    if (batch.empty()) {
      outOfData();
      return;
    }
    for (CutSection& c : batch) {
      if (!horizontalSection(c)) return;
    }
  }
}

bool TextLayoutRun::horizontalSection(CutSection& c) {
  const HorizontalFields<std::string_view>& h = c.fields;
  if (!h.hasComma) {
    fatal(WithFileLine(QStringLiteral("第一个逗号不存在。") + ShortExcerpt(Decode(c.line)), job_.InputFileName, c.lineNo),
          QStringLiteral("距离、高程数据模式计算（无截止符）"));
    return false;
  }
  // Decoded again here: the worker's text stays the worker's (a count changed on both threads would
  // cost more than the decoding).
  DecodeGbkInto(h.station.data(), static_cast<qsizetype>(h.station.size()), stationRead_);
  if (endedBefore(stationRead_)) return false;
  if (!fullStationCheck(stationRead_, true)) return false;
  if (static_cast<int>(h.pairs.size()) > kDistanceElevationMaxPoints) {
    closeAll();
    ShowTooManyPoints(ui_, cur_.CurrentStationText);
    return false;
  }
  negatives_ = 0;
  points_.clear();
  // The worker formatted the section under the station the checks take (stationToken_).
  const bool whole = c.whole;
  if (whole) {
    takeWhole(c, h.pairs.empty() ? std::string_view() : h.pairs.back().first);
  } else {
    for (const auto& [d, e] : h.pairs) {
      if (!point(d, e)) return false;
    }
  }
  flushNumber();
  if (h.missingElevation) {
    // On the file's last line the file was cut inside the section: named as every cut section is,
    // with the line the file ends on.
    const QString lastDistance = ShortExcerpt(Decode(h.lastDistance));
    fatal(c.lastLine && !h.lastDistance.empty()
              ? CutSectionMessage(cur_.CurrentStationText, QStringLiteral("间距 %1 之后没有高程").arg(lastDistance),
                                  job_.InputFileName)
              : QStringLiteral("桩号 ") + ShortExcerpt(cur_.CurrentStationText) + QStringLiteral(" 的间距 ") + lastDistance +
                    QStringLiteral(" 之后没有高程，数据不完整。") + kCr + QStringLiteral("检查数据文件 :") + job_.InputFileName,
          QStringLiteral("数据转换自检错误提示"));
    return false;
  }
  return process(whole ? &c : nullptr) != Outcome::Stop;
}

void TextLayoutRun::readVertical() {
  BeginSectionReader reader = vertical_(in_, job_.InputFileName, kDistanceElevationMaxPoints, {});
  // Reading stops after the section that ends the file (or stops at a header).
  startAhead([&reader, more = true](CutSection& c) mutable {
    if (!more) return false;
    more = c.more = reader.nextBytes(c.vertical);
    if (!c.vertical.stations.isEmpty()) CopyText(c.vertical.stations.constLast(), c.lastStation);
    return true;
  });
  checkVertical();
  ahead_->stop();  // the reader goes now
}

void TextLayoutRun::checkVertical() {
  Outcome previous = Outcome::Skipped;
  bool haveStation = false;
  for (;;) {
    const std::span<CutSection> batch = ahead_->take();
    if (batch.empty()) {  // not reached: the section that ends the file ends the run
      closeAll();
      return;
    }
    for (CutSection& c : batch) {
      const VerticalSection& s = c.vertical;
      // The section is named by its last station line.
      if (c.more && !s.stations.isEmpty() && endedBefore(s.stations.constLast())) return;
      // The file ends on a line without a comma that no point follows: a station without points or
      // a point without its elevation, refused by name (it was taken for a station and asked about).
      if (!c.more && s.pointTotal() == 0 && s.pointsBeyondBound == 0 && !s.stations.isEmpty() && !in_.stopped()) {
        const QString previous = s.stations.size() > 1 ? s.stations[s.stations.size() - 2]
                                 : haveStation         ? cur_.CurrentStationText
                                                       : QString();
        fatal(VerticalEndMessage(s.stations.constLast(), previous,
                                 QStringLiteral("计算停止，没有写入任何文件。"), job_.InputFileName),
              QStringLiteral("数据转换自检错误提示"));
        return;
      }
      for (qsizetype i = 0; i < s.stations.size(); ++i) {
        const QString& line = s.stations[i];
        bool ok = true;
        if (i == 0 && s.carried) {
          // The station that closed the section before: checked briefly after a written section, taken
          // as it stands after a skipped one.
          if (previous == Outcome::Written) {
            ok = shortStationCheck(line);
          } else {
            ok = takeStationUnchecked(line);
          }
        } else {
          ok = fullStationCheck(line, i == 0);  // a later station line replaces the one before
        }
        if (!ok) return;
        haveStation = true;
      }
      if (!s.tooLargeStation.isEmpty()) {
        fatal(StationTooLargeMessage(s.tooLargeStation) + kCr + QStringLiteral("检查数据文件 :") + job_.InputFileName,
              QStringLiteral("数据转换自检错误提示"));
        return;
      }
      // An elevation written with a decimal comma ("0dx,82,45") would be written as 82.00.
      if (!s.decimalCommaLine.isEmpty()) {
        fatal(DecimalCommaMessage(s.station(), s.decimalCommaLine, QStringLiteral("计算停止，没有写入任何文件。"), job_.InputFileName),
              QStringLiteral("数据转换自检错误提示"));
        return;
      }
      if (!c.more) {
        outOfData();
        return;
      }
      if (!haveStation) {
        fatal(QStringLiteral("数据开始处没有桩号行，数据读取紊乱。") + kCr + QStringLiteral("检查数据文件 :") +
                  job_.InputFileName,
              QStringLiteral("数据转换自检错误提示"));
        return;
      }
      if (s.pointsBeyondBound > 0) {
        closeAll();
        ShowTooManyPoints(ui_, cur_.CurrentStationText);
        return;
      }
      negatives_ = 0;
      points_.clear();
      // The worker formatted the section under its last station line, the one the checks take.
      const bool whole = c.whole;
      if (whole) {
        takeWhole(c, s.pointTotal() == 0 ? std::string_view() : s.pointBytes(s.pointTotal() - 1).distance);
      } else {
        for (size_t i = 0; i < s.pointTotal(); ++i) {
          const PointBytes p = s.pointBytes(i);
          if (!point(p.distance, p.elevation)) return;
        }
      }
      flushNumber();
      previous = process(whole ? &c : nullptr);
      if (previous == Outcome::Stop) return;
    }
  }
}

}  // namespace

void ConvertDistElevText(const DistanceElevationJob& job, FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog,
                         const Parallelism& parallelism) {
  TextLayoutRun(job, state, ui, dialog, parallelism).run();
}

}  // namespace velmora
