#include "fieldcalc/dist_elev_text.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/record_pipeline.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/zhuanhuan_port.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"
#include "shell/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"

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

namespace {

constexpr QChar kCr = u'\r';

enum class Layout { Horizontal, Vertical, Begin };
// What became of a section.
enum class Outcome { Written, Skipped, Stop };

// A section on its way to the files: the record and the station the second file prints.
struct SectionOutput {
  SectionRecord record;
  QString secondStation;
};

class TextLayoutRun {
 public:
  TextLayoutRun(FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog)
      : job_(state.job), cur_(state.current), ui_(ui), dialog_(dialog) {}
  ~TextLayoutRun() {
    AsciiCodeLookups::Own(cur_.TokenClass);  // they may view a code of the lookups, which go now
    AsciiCodeLookups::Own(cur_.FeatureCodeValue);
  }

  void run();

 private:
  bool prepare();
  void readHorizontal();
  void readVertical();

  // Station checks; false when the answer ended the run.
  bool fullStationCheck(const QString& token, bool newSection);
  bool shortStationCheck(const QString& line);
  void takeStationUnchecked(const QString& line);
  bool askMissingSign(const QString& token);
  void takeValue(bool newSection);

  // Checks one point (its distance and elevation bytes) and keeps it; false when the run has ended.
  bool point(std::string_view d, std::string_view e);
  // A distance that is a plain number leaves the fields the splitter and the lookup would give it
  // (the distance text, "shuzi", CodeIsNumber, no name) pending; they are written before anything
  // else looks at them or changes them: after the section's points, or when the run ends.
  void flushNumber();
  Outcome process();

  bool ignored(Answer a) const { return a == Answer::Ignore; }
  // Hands the section read (points_, with the centre k of its distances) to the writing threads.
  void write(QStringView secondStation, int k);
  // Closes every file; false when an output could not be written whole.
  bool closeAll() {
    flushNumber();
    in_.close();
    if (writers_) {
      writers_->finish();  // every section handed over is in its files first
      cur_.CentreIndex = lastCentre_;
    }
    return out_.close();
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

  JobParameters& job_;
  CurrentSection& cur_;
  Ui& ui_;
  ZhuanhuanPort& dialog_;

  Layout layout_ = Layout::Horizontal;
  bool standard_ = true;
  bool cumulative_ = true;
  SecondFormat format_ = SecondFormat::Cgh;
  double start_ = 0;
  double end_ = 0;
  double v_ = 0;           // station value (ordinal with non-standard stations)
  int errors_ = 0;         // ignored errors since the last summary
  int negatives_ = 0;      // negative distances of the section (L - 1)
  QString stationToken_;   // the station as read, code included: the station field of the records
  std::string_view lastElevation_;  // the last elevation read (valid while its section is handled)
  std::string_view lastNumber_;     // the pending plain-number distance
  QString codedNumber_;             // a coded distance cut to its number
  AsciiCodeLookups codes_;          // the ASCII codes met, each looked up once
  bool numberPending_ = false;
  std::vector<SectionPoint> points_;
  HorizontalFields<std::string_view> horizontal_;
  TextReader in_;
  SectionOutputs out_;
  // The .ccl and the second file are formatted and written each on a thread of its own, in the
  // order the sections are handed over, while the next sections are read and checked.
  std::unique_ptr<RecordPipeline<SectionOutput>> writers_;
  int lastCentre_ = 0;  // the centre of the last section written (the .ccl thread's, read after finish())
};

// The distances of a section as written: sorted (cumulative) or summed from the centre k
// (intervals), then from the first point; the centre found among them. A pure step, so each writing
// thread takes it on its own copy of the points.
int SettleDistances(std::vector<SectionPoint>& points, bool cumulative, int k) {
  if (cumulative) {
    ExchangeSortByDistance(points);
  } else {
    AccumulateIntervals(points, k);
  }
  RebaseOnFirstPoint(points);
  return CentreIndexOf(points, k);
}

// A copy into storage `to` keeps: an assignment would share the text, and its count would change on
// one thread while another reads beside it.
void CopyInto(QStringView from, QString& to) {
  if (from.isEmpty() && to.isEmpty()) return;
  CopyText(from, to);
}

// The record a writing thread formats: the section's points settled in its own storage.
void SettleCopy(const SectionOutput& s, bool cumulative, SectionRecord& record) {
  CopyInto(s.record.station, record.station);
  record.points.resize(s.record.points.size());
  for (size_t i = 0; i < s.record.points.size(); ++i) {
    record.points[i].distance = s.record.points[i].distance;
    record.points[i].elevation = s.record.points[i].elevation;
    CopyInto(s.record.points[i].code, record.points[i].code);
  }
  record.centreIndex = SettleDistances(record.points, cumulative, s.record.centreIndex);
}

void TextLayoutRun::write(QStringView secondStation, int k) {
  if (!writers_) {
    CclStyle style;
    style.counts = CountForm::Digits;
    style.labels = LabelForm::Compact;
    style.trailer = TrailerForm::AsRead;
    SectionRecord record;
    record.trailer.keyword = cumulative_ ? QStringLiteral("QWG") : QStringLiteral("QJJGC");
    record.trailer.values = {QStringLiteral("0"), QStringLiteral("0")};
    const bool cumulative = cumulative_;
    writers_ = std::make_unique<RecordPipeline<SectionOutput>>(std::vector<RecordPipeline<SectionOutput>::Consume>{
        [this, style, record, cumulative](const SectionOutput& s) mutable {
          SettleCopy(s, cumulative, record);
          lastCentre_ = record.centreIndex;
          out_.writeCcl(record, style);
        },
        [this, record, cumulative](const SectionOutput& s) mutable {
          SettleCopy(s, cumulative, record);
          out_.writeSecond(s.secondStation, record);
        }}, 256, 16);
  }
  // The section as read goes over whole (its points' storage is exchanged for that of an item the
  // writers are through with); the centre k stands in the centre's place.
  SectionOutput& s = writers_->slot();
  CopyInto(stationToken_, s.record.station);
  s.record.centreIndex = k;
  s.record.points.swap(points_);
  CopyInto(secondStation, s.secondStation);
  writers_->commit();
}

bool TextLayoutRun::prepare() {
  const QString& method = job_.MethodCode;
  layout_ = method == QLatin1String("waixian_sx") ? Layout::Vertical
            : method == QLatin1String("BEGIN")    ? Layout::Begin
                                                  : Layout::Horizontal;
  standard_ = IsStandardStationKind(job_.StationKindCode);
  cumulative_ = job_.DistanceModeCode != QLatin1String("jj");

  if (!TakeStationRange(job_, ui_)) return false;
  start_ = job_.StartStationValue;
  end_ = job_.EndStationValue;

  const std::optional<SecondFormat> format = TakeOfferedSecondFormat(ui_, job_.OutputFormatCode);
  if (!format) return false;
  format_ = *format;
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
    case SecondFormat::Nky:
      options.nkySuffix = QStringLiteral("(NK).HDM");
      break;
    case SecondFormat::Nkl:
      options.nklCountBlank = false;
      break;
    default:
      break;
  }
  auto second = std::make_unique<SecondFormatWriter>(format_, options);
  QStringList cut = ResultNameExtensions();
  cut << QStringLiteral(".hdm");
  const SecondFormatNames names = second->names(job_.SaveFileName, cut);
  job_.SecondOutputFileName = names.second;

  // The raw file is opened first, and no output may name it.
  return OpenRunFiles(in_, out_, job_, std::move(second), names, ui_);
}

void TextLayoutRun::run() {
  if (!prepare()) return;
  if (layout_ == Layout::Horizontal) {
    readHorizontal();
  } else {
    readVertical();
  }
}

void TextLayoutRun::outOfData() {
  closeAll();
  const QString& station = cur_.CurrentStationText;
  const QString text = layout_ == Layout::Begin
                           ? QStringLiteral("当前读取终点桩号为 ：") + station + kCr + kCr +
                                 QStringLiteral("输入的终点桩号为 ：") + job_.EndStationText
                           : QStringLiteral("当前已计算数据桩号为 ：") + station + kCr + QStringLiteral("输入终点桩号 ：") +
                                 job_.EndStationText;
  ui_.message(text, Buttons::Ok, Icon::Question, QStringLiteral(" 横断数据计算提示"));
  if (layout_ != Layout::Horizontal) dialog_.clearRawFileBox();
}

bool TextLayoutRun::askMissingSign(const QString& token) {
  if (token.contains(QLatin1Char('-')) || token.contains(QLatin1Char('+'))) return true;
  const QString text = layout_ == Layout::Horizontal ? QStringLiteral("桩号位置无桩号，是否正确，请检查数据。")
                                                     : QStringLiteral("桩号位置无桩号，是否正确，请检查数据");
  return ignored(ui_.message(token + text, Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据提示")));
}

void TextLayoutRun::takeValue(bool newSection) {
  if (!standard_) {
    if (newSection) v_ += 1;  // sections are counted in file order, written or not
  } else if (const std::optional<double> v = StationValueSigned(cur_.CurrentStationText)) {
    v_ = *v;  // a station with neither sign keeps the value of the section before it
  }
  cur_.CurrentStationValue = v_;
}

bool TextLayoutRun::fullStationCheck(const QString& token, bool newSection) {
  stationToken_ = token;
  cur_.CurrentStationText = token;
  if (standard_) {
    if (!askMissingSign(token)) return stop();
    int length = 0;
    SplitFeatureSuffix(cur_.CurrentStationText, length, cur_.TokenClass, cur_.TokenSuffixFlag, QString(), ui_);
    if (!LookUpFieldBookCode(cur_, token, ui_)) return stop();
    if (cur_.SectionPointTotal == CodeUndefined) ++errors_;
  }
  takeValue(newSection);
  return true;
}

bool TextLayoutRun::shortStationCheck(const QString& line) {
  stationToken_ = line;
  cur_.CurrentStationText = line;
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
  takeValue(true);
  return true;
}

void TextLayoutRun::takeStationUnchecked(const QString& line) {
  stationToken_ = line;
  cur_.CurrentStationText = line;
  takeValue(true);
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
    fatal(QStringLiteral("间距位置出现桩号") + cur_.StationWorkText + QStringLiteral("， 数据读取紊乱。") + kCr +
              QStringLiteral("检查数据文件 :") + job_.InputFileName,
          QStringLiteral("数据转换自检错误提示"));
    return false;
  }
  const float x = static_cast<float>(LeadingNumber(d));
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
      // one-character code sets the added-section flag "n", and the lookup is made once a run.
      const AsciiCodeLookups::Code& c = codes_.findSuffix(d, codeLength);
      cur_.TokenClass = c.cls;
      if (codeLength == 1) cur_.TokenSuffixFlag = QStringLiteral("n");
      if (c.result == CodeUndefined) {
        if (!LookUpFieldBookCode(cur_, cur_.StationWorkText, ui_, title)) return stop();
      } else {
        cur_.SectionPointTotal = c.result;
        cur_.FeatureCodeValue = c.name;
      }
      if (cur_.SectionPointTotal == CodeUndefined) ++errors_;
      // The point's own copy: the writing threads read it, and a text shared with the lookups would
      // have its count changed beside them at every point.
      code = QString(c.cls.constData(), c.cls.size());
    } else {
      codedNumber_.resize(0);
      codedNumber_.append(cur_.StationWorkText);
      int length = 0;
      SplitFeatureSuffix(codedNumber_, length, cur_.TokenClass, cur_.TokenSuffixFlag, QString(), ui_);
      if (!LookUpFieldBookCode(cur_, cur_.StationWorkText, ui_, title)) return stop();
      if (cur_.SectionPointTotal == CodeUndefined) ++errors_;
      if (cur_.TokenClass != QLatin1String("shuzi")) code = cur_.TokenClass;
    }
  }

  if (HasPlus(e)) {
    fatal(QStringLiteral("高程位置出现桩号 ") + Decode(e) + QStringLiteral("， 数据读取紊乱 。") + kCr +
              QStringLiteral("检查数据文件 :") + job_.InputFileName,
          QStringLiteral("数据转换自检错误提示"));
    return false;
  }
  const float elevation = static_cast<float>(LeadingNumber(e));
  lastElevation_ = e;
  if (e.empty() || !IsDigitByte(e.back())) {
    // The last character must be a digit or "p"/"P" ("P" may be a GBK second byte: decoded).
    const QString text = Decode(e);
    const QChar last = text.isEmpty() ? QChar() : text.back();
    if (last != u'P' && last != u'p') {
      flushNumber();
      const Answer a = ui_.message(station + QStringLiteral("高程字符非法定义") + text, Buttons::AbortRetryIgnore,
                                   Icon::None, QStringLiteral("数据提示"));
      if (!ignored(a)) return stop();
      ++errors_;
    }
  }
  points_.push_back({x, elevation, std::move(code)});
  return true;
}

Outcome TextLayoutRun::process() {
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

  // The last elevation as read is decoded only for the question.
  const bool zero = std::any_of(points_.begin(), points_.end(), [](const SectionPoint& p) { return p.distance == 0.0f; });
  CheckAnswer a = zero ? CheckAnswer::Go : CheckZeroPoint(ui_, station, points_, Decode(lastElevation_), errors_);
  if (a == CheckAnswer::Go && cumulative_) {
    a = CheckRepeatedDistances(ui_, station, points_, errors_, RepeatCount::AskedAndIgnored);
  }
  if (a == CheckAnswer::Abort) return stopped();
  if (a == CheckAnswer::Retry) return back();

  if (errors_ != 0) {
    if (AskErrorSummary(ui_, station, errors_) != Answer::Ignore) return stopped();
    errors_ = 0;
  }
  cur_.PointCount = static_cast<int>(points_.size());

  // The second file prints the station as read; cgh trims it, NKL drops a first "K", and that
  // station number then stands for the section in the comparison with the end station.
  QStringView secondStation = stationToken_;
  if (format_ == SecondFormat::Cgh) secondStation = TrimView(secondStation);
  QString withoutK;
  if (format_ == SecondFormat::Nkl) {
    if (secondStation.startsWith(QLatin1Char('K'), Qt::CaseInsensitive)) secondStation = secondStation.mid(1);
    withoutK = secondStation.toString();
    if (const std::optional<double> v = StationValueReduced(withoutK)) v_ = *v;
  }
  write(secondStation, 1 + negatives_);

  if (v_ < end_) return Outcome::Written;
  if (v_ > end_) {
    fatal(QStringLiteral("终点桩号输入有问题") + kCr + QStringLiteral("数据当前桩号 ：") + station + kCr +
              QStringLiteral("检查终点桩号 ：") + job_.EndStationText,
          QStringLiteral(" 横断数据计算错误提示"));
    return Outcome::Stop;
  }
  ShowRunEnd(ui_, closeAll(), job_,
             QStringLiteral("距距、高程模式数据计算结束，存盘文件名") + job_.SaveFileName + kCr +
                 QStringLiteral("终点桩号") + job_.EndStationText,
             QStringLiteral("距离\\高程模式横断数据计算提示"));
  return Outcome::Stop;
}

void TextLayoutRun::readHorizontal() {
  TextReader& in = in_;
  HorizontalFields<std::string_view>& h = horizontal_;
  std::string_view line;
  for (;;) {
    if (!in.readLine(line)) {
      outOfData();
      return;
    }
    SplitHorizontal(line, h);
    if (!h.hasComma) {
      fatal(QStringLiteral("第一个逗号不存在。") + Decode(line), QStringLiteral("距离、高程数据模式计算（无截止符）"));
      return;
    }
    if (!fullStationCheck(Decode(h.station), true)) return;
    if (static_cast<int>(h.pairs.size()) > kDistanceElevationMaxPoints) {
      closeAll();
      ShowTooManyPoints(ui_, cur_.CurrentStationText);
      return;
    }
    negatives_ = 0;
    points_.clear();
    for (const auto& [d, e] : h.pairs) {
      if (!point(d, e)) return;
    }
    flushNumber();
    if (h.missingElevation) {
      fatal(QStringLiteral("桩号 ") + cur_.CurrentStationText + QStringLiteral(" 的间距 ") + Decode(h.lastDistance) +
                QStringLiteral(" 之后没有高程，数据不完整。") + kCr + QStringLiteral("检查数据文件 :") + job_.InputFileName,
            QStringLiteral("数据转换自检错误提示"));
      return;
    }
    if (process() == Outcome::Stop) return;
  }
}

void TextLayoutRun::readVertical() {
  const VerticalLayout layout = layout_ == Layout::Begin ? VerticalLayout::Begin : VerticalLayout::Pairs;
  BeginSectionReader reader(in_, layout, job_.InputFileName, kDistanceElevationMaxPoints);
  VerticalSection s;
  Outcome previous = Outcome::Skipped;
  bool haveStation = false;
  for (;;) {
    const bool more = reader.nextBytes(s);
    for (qsizetype i = 0; i < s.stations.size(); ++i) {
      const QString& line = s.stations[i];
      bool ok = true;
      if (i == 0 && s.carried) {
        // The station that closed the section before: checked briefly after a written section, taken
        // as it stands after a skipped one.
        if (previous == Outcome::Written) {
          ok = shortStationCheck(line);
        } else {
          takeStationUnchecked(line);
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
    if (!more) {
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
    for (size_t i = 0; i < s.pointTotal(); ++i) {
      const PointBytes p = s.pointBytes(i);
      if (!point(p.distance, p.elevation)) return;
    }
    flushNumber();
    previous = process();
    if (previous == Outcome::Stop) return;
  }
}

}  // namespace

void ConvertDistElevText(FieldCalcState state, Ui& ui, ZhuanhuanPort& dialog) { TextLayoutRun(state, ui, dialog).run(); }

}  // namespace velmora
