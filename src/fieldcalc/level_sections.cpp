#include "fieldcalc/level_sections.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/ordered_parallel.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"

namespace velmora {

double ReadingUnitDivisor(const QString& unit) {
  if (unit == QLatin1String("cm")) return 100.0;
  if (unit == QLatin1String("mm")) return 1000.0;
  return 1.0;
}

bool HasStationPlus(const QString& text) { return text.contains(QLatin1Char('+')); }

QString StationBoundMessage(bool isStart, const QString& text) {
  return (isStart ? QStringLiteral("起点桩号") : QStringLiteral("终点桩号")) +
         QStringLiteral("应为标准桩号（公里+米，如 0+000），请重新输入：") + text;
}

QString CutShortMessage(const QString& lastCompleteStation, const QString& fieldBook) {
  const QString where = lastCompleteStation.isEmpty()
                            ? QStringLiteral("原始数据的第一个断面记录不完整，文件已结束。")
                            : QStringLiteral("桩号 ") + ShortExcerpt(lastCompleteStation) +
                                  QStringLiteral(" 之后的断面记录不完整，文件已结束。");
  return where + QLatin1Char('\r') + QStringLiteral("计算停止，没有写入任何文件。") + QLatin1Char('\r') +
         QStringLiteral("请检查文件") + fieldBook;
}

QString TooManyPointsMessage(const QString& station, const QString& fieldBook) {
  return QStringLiteral("桩号 ") + ShortExcerpt(station) + QStringLiteral(" 的断面点数超过 ") +
         IntegerDigits(kFieldBookPointBound) + QStringLiteral(" 个，计算停止，没有写入任何文件。") +
         QLatin1Char('\r') + QStringLiteral("请检查文件") + fieldBook;
}

QString WriteFailedMessage(const QString& fileName) {
  return QStringLiteral("数据存盘文件写入失败，请检查磁盘空间与权限：") + fileName;
}

QString ComputeErrorTitle() { return QStringLiteral("数据计算错误提示"); }

bool LeadsWithOneOrMore(std::string_view bytes) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  const size_t n = bytes.size();
  while (i < n && bytes[i] == ' ') ++i;
  if (i < n && (bytes[i] == '+' || bytes[i] == '-')) ++i;
  if (i >= n || bytes[i] < '1' || bytes[i] > '9') return false;
  const size_t first = i;
  while (i < n && digit(bytes[i])) ++i;
  if (i - first > 15) return false;
  if (i < n && bytes[i] == '.') {
    ++i;
    while (i < n && digit(bytes[i])) ++i;
  }
  return i == n || (bytes[i] != 'e' && bytes[i] != 'E');
}

bool LookUpFieldBookCode(CurrentSection& cur, const QString& asRead, Ui& ui, const QString& title) {
  FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
  if (cur.SectionPointTotal != CodeUndefined) return true;
  const Answer a = ui.message(ShortExcerpt(asRead) + QStringLiteral(" --- ") + cur.TokenClass + QLatin1Char('\r') +
                                  QStringLiteral("字符没有定义，无法正常使用："),
                              Buttons::AbortRetryIgnore, Icon::None,
                              title.isEmpty() ? QStringLiteral("桩号后字符是否合理判断") : title);
  return a == Answer::Ignore;
}

namespace {
// The class SplitFeatureSuffix leaves for a token without a digit among its last five characters
// (after its message): those five characters, where every code it cuts is at most four long.
bool IsFiveLetterFault(const QString& cls) { return cls.size() == 5 && cls != QLatin1String("shuzi"); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
}  // namespace

int AsciiCodeLength(std::string_view t) {
  const size_t n = t.size();
  if (n == 0) return -1;
  // The k-th character from the end; the first one for a shorter token, as the text splitter reads.
  const auto digit = [&](size_t k) { return IsAsciiDigit(t[k <= n ? n - k : 0]); };
  if (digit(1)) return 0;
  if (digit(2)) return 1;
  if (digit(3)) return 2;
  if (n >= 2 && AsciiUpper(t[n - 2]) == 'P' && AsciiUpper(t[n - 1]) == 'P') return 2;
  if (digit(4)) return 3;
  if (digit(5)) return 4;
  return -1;
}

uint64_t AsciiCodeLookups::Key(std::string_view bytes) {
  uint64_t key = bytes.size();
  for (size_t i = 0; i < bytes.size() && i < 7; ++i) key = key << 8 | static_cast<unsigned char>(bytes[i]);
  return key;
}

const AsciiCodeLookups::Code& AsciiCodeLookups::find(std::string_view upper) {
  // Codes are short: the key alone tells them apart, without a call to compare bytes.
  const uint64_t key = Key(upper);
  for (const Code& k : codes_) {
    if (k.key == key && (upper.size() < 8 || k.bytes == upper)) return k;
  }
  Code k;
  k.bytes.assign(upper);
  k.key = key;
  k.cls = QString::fromLatin1(upper.data(), static_cast<qsizetype>(upper.size()));
  FeatureNameForCode(k.cls, k.result, k.name);
  // The kept texts are on the heap (moving a Code keeps them where they are); empty ones view nothing.
  k.clsKept = k.cls;
  k.cls = QString::fromRawData(k.clsKept.constData(), k.clsKept.size());
  if (!k.name.isEmpty()) {
    k.nameKept = QString(k.name.constData(), k.name.size());
    k.name = QString::fromRawData(k.nameKept.constData(), k.nameKept.size());
  }
  codes_.push_back(std::move(k));
  return codes_.back();
}

void AsciiCodeLookups::Own(QString& text) {
  if (!text.isEmpty()) text = QString(text.constData(), text.size());
}

const AsciiCodeLookups::Code& AsciiCodeLookups::findSuffix(std::string_view token, int length) {
  char upper[4];
  const char* from = token.data() + token.size() - static_cast<size_t>(length);
  for (int i = 0; i < length; ++i) upper[i] = AsciiUpper(from[i]);
  return find(std::string_view(upper, static_cast<size_t>(length)));
}

namespace {

constexpr QChar kCr = u'\r';

// The splitter's added-section flag serves the drawing drivers only; this computation never reads it.
const QString& LabelFlagUnused() {
  static const QString flag = QStringLiteral("y");
  return flag;
}

bool EndsWithP(const QString& token) {
  return !token.isEmpty() && (token.back() == u'p' || token.back() == u'P');
}

// The same on a token's bytes: "p" and "P" can be the second byte of a GBK character, so a token
// that holds any is decoded first.
bool EndsWithP(std::string_view token) {
  if (token.empty()) return false;
  for (const char c : token) {
    if (static_cast<unsigned char>(c) >= 0x80) return EndsWithP(DecodeGbk(token.data(), static_cast<qsizetype>(token.size())));
  }
  return token.back() == 'p' || token.back() == 'P';
}

// A field-book number read strictly, as the single-precision metres the computation keeps it in.
enum class FieldNumber { Sound, NotANumber, OutOfRange };
FieldNumber ReadFieldNumber(std::string_view token, double divisor, float* value = nullptr) {
  const std::optional<double> v = StrictNumber(token);
  if (!v) return FieldNumber::NotANumber;
  const double metres = *v / divisor;
  // 1e308 is a number, but no single holds it: every result computed from it would be infinite.
  // Beyond 1e30 m a value is out of range: sums of up to the bound of points of such values still stay
  // finite in a single.
  if (!(std::fabs(metres) <= 1e30)) return FieldNumber::OutOfRange;
  if (value) *value = static_cast<float>(metres);
  return FieldNumber::Sound;
}
// A reading without the "p" that closes the section.
std::string_view WithoutClosingP(std::string_view token) {
  if (!token.empty() && (token.back() == 'p' || token.back() == 'P')) token.remove_suffix(1);
  return token;
}
// "<station> 桩号数据“<token>”不是数值，返回修改数据。" or, for a number no result can be computed
// from, "…”超出计算范围，计算结果不是有限数值，返回修改数据。"
QString FieldNumberMessage(const QString& station, std::string_view token, FieldNumber what) {
  return station + QStringLiteral(" 桩号数据“") +
         ShortExcerpt(DecodeGbk(token.data(), static_cast<qsizetype>(token.size()))) +
         (what == FieldNumber::OutOfRange ? QStringLiteral("”超出计算范围，计算结果不是有限数值，返回修改数据。")
                                          : QStringLiteral("”不是数值，返回修改数据。"));
}

// A standard station's value: the number of the text before the first "+" joined to the text after
// it. A station with "-" and no "+" lies before the origin: the same with its "-", negated.
double StandardSectionValue(QStringView station) {
  if (const auto v = StationValueReduced(station)) return *v;
  return StationValueSigned(station).value_or(0);
}


// The bytes of a token that ASCII alone makes up (its text is the same characters), and whether it
// holds a "+".
struct AsciiScan {
  bool ascii = true;
  bool plus = false;
};
AsciiScan ScanAscii(std::string_view token) {
  AsciiScan s;
  for (const char c : token) {
    if (static_cast<unsigned char>(c) >= 0x80) s.ascii = false;
    if (c == '+') s.plus = true;
  }
  return s;
}

// A record on its way to the workers: what the reading loop settled (station, marker, the
// centre-stake elevation and backsight reading, the points' codes) and the bytes of its distance
// numbers and readings, which a worker reads, sorts and formats.
struct LevelInput {
  struct Point {
    size_t numberBegin = 0;  // the distance's number in bytes, from here
    size_t numberEnd = 0;    // up to here
    size_t readingBegin = 0;  // the reading, from here
    size_t readingEnd = 0;    // up to here
    bool known = false;     // the distance was read on the calling thread (a token decoded as text)
    float distance = 0;
    // The point's code class; empty for a plain number. Copied, never shared: a string shared
    // between the reading thread and the workers costs a cache miss on every count of it.
    QString code;
  };
  // A record cut on bytes alone (cutRecord): bytes holds it whole, as the book has it, and a worker
  // reads all of it. Otherwise the reading loop has read it, and bytes holds only its numbers.
  bool whole = false;
  bool filler = false;  // no record: it fills a batch so that the batch is handed over (drain)
  qint64 offset = 0;  // where a whole record starts in the book
  // The first whole record after records the reading loop handed over: the records counted before
  // it (the writing thread counts on from there). -1 for the others.
  int countFrom = -1;

  RecordKind kind = RecordKind::Measured;
  QString stationAsRead;  // the .ccl record's station
  QString station;        // the station the second format names the section by
  QString markerToken;
  float h = 0;
  float instrument = 0;
  int n = 0;
  std::string bytes;
  std::vector<Point> points;  // n of them are this record's; the rest keep their storage
};

// What a worker makes of a record: the bytes of its .ccl record, and for a measured section those of
// the second format and its profile line.
struct LevelOutput {
  SectionRecord record;  // the worker's scratch
  QByteArray ccl;
  QByteArray second;
  QByteArray profile;
  bool measured = false;
  int centreIndex = 1;

  // For a whole record, what the in-order part needs of it (Carried). irregular: the record asks a
  // question, fails or needs a rule the worker does not take on; the reading loop reads it again.
  bool whole = false;
  bool filler = false;
  bool irregular = false;
  qint64 offset = 0;
  int countFrom = -1;
  double value = 0;       // the station's value (standard stations)
  bool zero = false;      // a distance is 0
  bool suffixN = false;   // a one-character code after a digit
  int n = 0;
  std::string station;    // as read
  std::string centre;     // the centre-stake elevation as read
  std::string lastToken;  // the last distance as read, and the length of its code
  int lastCodeLength = 0;
};

// What the records read on workers leave behind for the reading loop, kept by the writing thread in
// the order of the book: the state the reading loop would have after the last of them, and where
// to go on.
struct Carried {
  bool seen = false;  // a whole record came to the writing thread since the last settle
  bool any = false;   // and one was taken
  std::string station, centre, lastToken;
  int lastCodeLength = 0;
  int n = 0;
  double value = 0;
  bool suffixN = false;
  int recordCount = 0;
  bool finished = false;  // the end station was written
  qint64 readAgainAt = -1;  // the first record the reading loop must read itself
};

class LevelRun {
 public:
  LevelRun(FieldCalcState state, Ui& ui, size_t batchRecords)
      : job_(state.job), cur_(state.current), ui_(ui), batchRecords_(std::max<size_t>(batchRecords, 1)) {}
  ~LevelRun() { closeAll(); }

  void run();

 private:
  // Where the run goes after a stretch of whole records.
  enum class Road { Loop, Done, Failed };
  // What cutRecord found at the reading place.
  enum class Cut { Record, Irregular, EndOfBook };

  bool prepare();
  // A new pipeline for the records to come; the writing thread's Carried starts from the reading
  // loop's state.
  void startPipeline();
  // Hands the slot over to the workers.
  void handOver() {
    out_->commit();
    ++committed_;
  }
  // Waits until the writing thread has taken every record handed over, so that the reading loop may
  // read on in the same pipeline. False when it stopped at one: the pipeline is then finished.
  bool drain();
  // Cuts whole records on bytes and hands them to the workers, until one needs the reading loop
  // (Loop: the book is read on from that record), the run ends (Done) or a failure ended it.
  Road readWholeRecords();
  // The next record's bytes into in (Record), when its bytes alone show that a worker can read it:
  // ASCII without quotes, a station (a standard one ending in a digit), a centre-stake elevation
  // ending in a digit, no "+" after the station, and its closing reading within the bound of points.
  // Consumes nothing otherwise.
  Cut cutRecord(LevelInput& in);
  // The worker's reading of a whole record (out.irregular where the reading loop must read it).
  void readWhole(LevelInput& in, LevelOutput& out, AsciiCodeLookups& codes) const;
  // The writing thread's in-order part of a whole record: start filter, zero point, end tests and
  // the state carried on. True when the record is written.
  bool takeWhole(LevelOutput& o);
  bool readAgain(const LevelOutput& o);
  // After a pipeline's finish: the reading loop's state as the whole records taken left it.
  void settle();
  bool readRecord(bool& endOfBook);
  bool computeAndWrite();
  // The worker's part of a measured record: its numbers read, arranged and formatted.
  void compute(const LevelInput& in, LevelOutput& out) const;
  // The writing thread's output of a record.
  void write(const LevelOutput& o);
  bool endTests(bool& finished);
  void finish();
  // Closes every file. Only a run that ends well keeps its outputs (all put in place together; false
  // when one could not be stored whole); any other end leaves the earlier files as they were.
  bool closeAll(bool keep = false);

  // Reads a token inside a record as its bytes (the view lasts until the next read); at the end of
  // the file the run ends with a message.
  bool next(std::string_view& token);
  // Splits token in place and looks its class up; asks about an undefined code. False: end the run.
  bool splitAndLookUp(QString& token);
  // Reads the distance of point n (and its code) into the record's input. False: end the run.
  bool readDistance(int n);
  // The same for an ASCII token on its bytes: the splitter's rules and the lookup, the texts made
  // only where a message or the end of the run needs them. False with handled unset: the text
  // road decides.
  bool readAsciiDistance(LevelInput::Point& point, std::string_view token, bool& handled);
  // The last token recorded for the messages: a text, or the bytes of an ASCII distance token.
  const QString& lastRecorded();
  void setLastRecorded(const QString& text) {
    CopyText(text, lastRecorded_);
    lastRecordedPending_ = false;
  }
  // The distance token as the text road leaves it in CurrentSection (the number part after the
  // split): the first workLength_ bytes of lastRecordedBytes_ until the run ends.
  void settleWorkText();
  // A "+" where a number belongs: the reader has lost step with the records.
  bool refuseStation(const QString& token, const QString& what);
  bool refuseStation(std::string_view token, const QString& what);
  // True, after the message naming the station and the token (files closed), when a number field is
  // no number or out of range (ReadFieldNumber).
  bool refuseNumber(std::string_view token, double divisor);
  bool refuseNumber(const QString& token);
  void error(const QString& text) { ui_.message(text, Buttons::Ok, Icon::Critical, ComputeErrorTitle()); }

  JobParameters& job_;
  CurrentSection& cur_;
  Ui& ui_;
  size_t batchRecords_;

  bool standard_ = true;
  bool intervals_ = false;
  double divisor_ = 1;
  double start_ = 0;
  double end_ = 0;
  SecondFormat format_ = SecondFormat::Cgh;

  TextReader in_;
  TextWriter ccl_;
  std::unique_ptr<SecondFormatWriter> second_;
  // The records are read, arranged and formatted on worker threads while the book is read, and
  // written in order on one more.
  std::unique_ptr<OrderedParallel<LevelInput, LevelOutput>> out_;
  LevelInput* in_slot_ = nullptr;  // the record being read
  int lastCentre_ = 0;             // the writing thread's: the centre of the last section written
  bool wroteAny_ = false;          // the writing thread's: a record was written
  bool nothing_ = false;           // the run kept no file, as it wrote no record
  bool closed_ = false;
  size_t committed_ = 0;           // items handed over to the pipeline
  std::atomic<size_t> sunk_{0};    // items the writing thread is through with
  std::atomic<bool> draining_{false};
  std::mutex sunkMutex_;
  std::condition_variable sunkChanged_;
  bool seekable_ = false;          // whole records need the book read again from a record's start
  size_t stretch_ = 1;             // records the reading loop reads before the bytes are tried again
  Carried carried_;                // the writing thread's until a pipeline's finish
  std::vector<AsciiCodeLookups> workerCodes_;  // each worker's own lookups

  // The current record.
  QString stationAsRead_;
  QString centreAsRead_;
  double value_ = 0;
  RecordKind kind_ = RecordKind::Measured;
  float h_ = 0;
  float InstrumentHeightLimit = 0;
  int n_ = 0;
  bool zero_ = false;  // a distance of the record is 0
  AsciiCodeLookups codes_;  // the ASCII codes met, each looked up once
  QString asRead_;  // a token decoded for a message

  QString lastRecorded_;
  std::string lastRecordedBytes_;
  bool lastRecordedPending_ = false;
  size_t workLength_ = 0;
  bool workPending_ = false;
  QString lastComplete_;
  int recordCount_ = 0;
  int zeroMissing_ = 0;
};

void LevelRun::run() {
  if (!prepare()) return;
  for (;;) {
    // Whole records go to the workers as long as their bytes allow; a record that needs the reading
    // loop (a question, a failure, a rule only it knows) is read by it, and so is a stretch of
    // records after it, before the bytes are tried again.
    if (seekable_) {
      const Road road = readWholeRecords();
      if (road == Road::Failed) return;
      if (road == Road::Done) break;
    }
    if (!out_) startPipeline();
    for (size_t left = seekable_ ? stretch_ : SIZE_MAX; left > 0; --left) {
      bool endOfBook = false;
      if (!readRecord(endOfBook)) return;
      if (endOfBook) {
        finish();
        return;
      }
      CopyText(cur_.CurrentStationText, lastComplete_);
      if (kind_ == RecordKind::Measured) {
        // Start filter: a record before the start is dropped, and so are the end tests.
        if (value_ < start_) continue;
        if (!computeAndWrite()) return;
      } else {
        // Marker records pass the start filter and go to the .ccl file only.
        LevelInput& in = *in_slot_;
        in.kind = kind_;
        CopyText(stationAsRead_, in.stationAsRead);
        CopyText(centreAsRead_, in.markerToken);
        in.n = 0;
        handOver();
      }
      bool finished = false;
      if (!endTests(finished)) return;
      if (finished) {
        finish();
        return;
      }
    }
  }
  finish();
}

void LevelRun::startPipeline() {
  committed_ = 0;
  sunk_ = 0;
  carried_.seen = false;
  carried_.any = false;
  carried_.suffixN = false;
  carried_.finished = false;
  carried_.readAgainAt = -1;
  carried_.recordCount = recordCount_;
  out_ = std::make_unique<OrderedParallel<LevelInput, LevelOutput>>(
      [this](LevelInput& in, LevelOutput& out, unsigned worker) {
        out.filler = in.filler;
        if (in.filler) return;
        out.whole = in.whole;
        out.countFrom = in.countFrom;
        if (in.whole) {
          readWhole(in, out, workerCodes_[worker]);
          if (out.irregular) return;
        }
        compute(in, out);
      },
      [this](LevelOutput& o) {
        if (!o.filler && (!o.whole || takeWhole(o))) {
          write(o);
          if (carried_.finished) out_->stop();
        }
        sunk_.fetch_add(1);
        if (draining_.load()) {
          std::lock_guard lock(sunkMutex_);  // the drain either sees the count or waits for this
          sunkChanged_.notify_one();
        }
      },
      static_cast<unsigned>(workerCodes_.size()), batchRecords_);
}

void LevelRun::write(const LevelOutput& o) {
  ccl_.writeBytes(o.ccl);
  wroteAny_ = true;
  if (!o.measured) return;
  second_->writeFormatted(o.second, o.profile);
  lastCentre_ = o.centreIndex;
}

bool LevelRun::drain() {
  // A batch is handed over once full: fillers complete the last one.
  while (committed_ % batchRecords_ != 0) {
    out_->slot().filler = true;
    handOver();
  }
  draining_ = true;
  {
    std::unique_lock lock(sunkMutex_);
    while (sunk_.load() != committed_ && !out_->stopped()) sunkChanged_.wait_for(lock, std::chrono::milliseconds(1));
  }
  draining_ = false;
  if (!out_->stopped()) return true;
  out_->finish();
  out_.reset();
  return false;
}

LevelRun::Road LevelRun::readWholeRecords() {
  if (!out_) startPipeline();
  size_t taken = 0;
  for (;;) {
    LevelInput& in = out_->slot();
    const Cut cut = cutRecord(in);
    if (cut == Cut::Record) {
      in.filler = false;
      in.countFrom = taken == 0 ? recordCount_ : -1;
      ++taken;
      handOver();
      if (!out_->stopped()) continue;
    }
    // Nothing handed over on this road: the reading loop goes on in the same pipeline, as a book
    // whose every record needs it (GBK stations, say) would otherwise start one per stretch.
    if (cut == Cut::Irregular && taken == 0) return Road::Loop;
    drain();
    settle();
    if (carried_.finished) return Road::Done;
    // Every switch back to the reading loop waits for the records in flight (and starts the threads
    // anew where the writing thread stopped at one): where such records come often, the loop reads
    // longer stretches, as long as the whole records between them are too few to be worth that wait.
    stretch_ = taken >= 16 * batchRecords_ ? batchRecords_ : std::min<size_t>(2 * stretch_, 1 << 16);
    if (carried_.readAgainAt >= 0) {
      if (!in_.seek(carried_.readAgainAt)) {
        closeAll();
        error(CannotOpenMessage(job_.RawFileName));
        return Road::Failed;
      }
      return Road::Loop;
    }
    return cut == Cut::EndOfBook ? Road::Done : Road::Loop;
  }
}

// 200 points of long numbers and codes are far below it.
constexpr size_t kLongestWholeRecord = 64 * 1024;

LevelRun::Cut LevelRun::cutRecord(LevelInput& in) {
  std::string_view b = in_.buffered();
  if (b.empty()) {
    if (!in_.readMore()) return Cut::EndOfBook;
    b = in_.buffered();
  }
  // Tokens as readToken cuts them: blanks around a token dropped, a comma or a line end after each.
  // Token 0 is the station, 1 the centre, 2 the backsight reading, then distances (odd) and
  // readings (even) up to the reading that ends in "p".
  int token = 0;
  char last = 0;  // the token's last byte other than a blank; 0 while it has none
  for (size_t i = 0;; ++i) {
    if (i == b.size()) {
      // The book ends inside the record; or the record is longer than any a worker needs to take
      // (the reading loop holds one token at a time, not a whole record).
      if (i >= kLongestWholeRecord || !in_.readMore()) return Cut::Irregular;
      b = in_.buffered();
    }
    const char c = b[i];
    if (c > ',' && c < 0x7f) {  // most bytes: digits, letters, "." and "-"
      last = c;
      continue;
    }
    if (c == ' ') continue;
    if (c == '+' && token == 0) {
      last = c;
      continue;
    }
    if (c != ',' && c != '\r' && c != '\n') return Cut::Irregular;  // "+", quotes, GBK, control bytes
    if (c == '\r') {
      if (i + 1 == b.size() && in_.readMore()) b = in_.buffered();
      if (i + 1 < b.size() && b[i + 1] == '\n') ++i;
    }
    // A standard station with a code is split and looked up by the reading loop alone.
    if (token == 0 && (last == 0 || (standard_ && !IsAsciiDigit(last)))) return Cut::Irregular;
    if (token == 1 && !IsAsciiDigit(last)) return Cut::Irregular;  // a marker, or a fault
    if (token >= 4 && token % 2 == 0 && (last == 'p' || last == 'P')) {
      in.whole = true;
      in.offset = in_.offset();
      in.bytes.assign(b.data(), i + 1);
      in_.skip(i + 1);
      return Cut::Record;
    }
    if (++token > 2 * kFieldBookPointBound + 2) return Cut::Irregular;  // one point too many
    last = 0;
  }
}

bool LevelRun::prepare() {
  standard_ = job_.StationKindFlag != QLatin1String("n");
  intervals_ = job_.DistanceModeCode == QLatin1String("jj");
  divisor_ = ReadingUnitDivisor(job_.ReadingUnitCode);

  if (standard_) {
    for (const bool isStart : {true, false}) {
      const QString& text = isStart ? job_.StartStationText : job_.EndStationText;
      if (!HasStationPlus(text)) {
        error(StationBoundMessage(isStart, text));
        return false;
      }
    }
    start_ = *StationValueReduced(job_.StartStationText);
    end_ = *StationValueReduced(job_.EndStationText);
    for (const bool isStart : {true, false}) {
      if (!StationMetresFitText(isStart ? start_ : end_)) {
        error(StationBoundMessage(isStart, isStart ? job_.StartStationText : job_.EndStationText));
        return false;
      }
    }
  } else {
    start_ = LeadingNumber(job_.StartStationText);
    end_ = LeadingNumber(job_.EndStationText);
  }

  const auto format = SecondFormatForCode(job_.OutputFormatCode);
  if (!format) {
    error(QStringLiteral("没有选择数据保存形式，请选择后重新计算！"));
    return false;
  }
  format_ = *format;
  second_ = std::make_unique<SecondFormatWriter>(format_);
  const SecondFormatNames names = second_->names(job_.SaveFileName);
  job_.SecondOutputFileName = names.second;

  // Nothing is created before the field book is open, and no output may name the field book.
  if (!in_.open(NativePath(job_.RawFileName))) {
    error(CannotOpenMessage(job_.RawFileName));
    return false;
  }
  for (const QString& out : {job_.SaveFileName, names.profile, names.second}) {
    if (OutputIsInput(out, job_.RawFileName)) {
      ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, QStringLiteral("数据计算"));
      return false;
    }
  }
  if (!ccl_.open(NativePath(job_.SaveFileName), TextWriter::Mode::WholeOrNothing)) {
    error(CannotCreateMessage(job_.SaveFileName));
    return false;
  }
  SecondFormatNames native{NativePath(names.second), names.profile.isEmpty() ? QString() : NativePath(names.profile)};
  if (!second_->open(native)) {
    error(CannotCreateMessage(second_->failedName() == native.profile ? names.profile : names.second));
    return false;
  }
  seekable_ = in_.seek(0);
  stretch_ = batchRecords_;
  workerCodes_.resize(ParallelWorkerCount());
  return true;
}

bool LevelRun::next(std::string_view& token) {
  if (in_.readToken(token)) return true;
  closeAll();
  error(CutShortMessage(lastComplete_, job_.RawFileName));
  return false;
}

bool LevelRun::splitAndLookUp(QString& token) {
  const QChar last = token.isEmpty() ? QChar() : token.constData()[token.size() - 1];  // no detach
  if (last >= u'0' && last <= u'9') {
    // A number without a code, as most tokens are: what the splitter and the lookup give for it.
    cur_.TokenClass = QStringLiteral("shuzi");
    cur_.SectionPointTotal = CodeIsNumber;
    cur_.FeatureCodeValue.clear();
    return true;
  }
  const QString asRead = token;
  int length = 0;
  SplitFeatureSuffix(token, length, cur_.TokenClass, cur_.TokenSuffixFlag, LabelFlagUnused(), ui_);
  // A code of five characters or more has had the splitter's message: the run ends with it, as
  // for the same token in the elevation position, not with a second question about the code.
  if (IsFiveLetterFault(cur_.TokenClass)) return false;
  return LookUpFieldBookCode(cur_, asRead, ui_);
}

bool LevelRun::refuseStation(const QString& token, const QString& what) {
  if (!token.contains(QLatin1Char('+'))) return false;
  error(ShortExcerpt(lastRecorded()) + what + ShortExcerpt(token));
  return true;
}

bool LevelRun::refuseStation(std::string_view token, const QString& what) {
  if (token.find('+') == std::string_view::npos) return false;
  return refuseStation(DecodeGbk(token.data(), static_cast<qsizetype>(token.size())), what);
}

bool LevelRun::refuseNumber(std::string_view token, double divisor) {
  const FieldNumber what = ReadFieldNumber(token, divisor);
  if (what == FieldNumber::Sound) return false;
  // The token views the reader's buffer, which closing the files frees: the message is made first.
  const QString message = FieldNumberMessage(cur_.CurrentStationText, token, what);
  closeAll();
  error(message);
  return true;
}

bool LevelRun::refuseNumber(const QString& token) {
  const QByteArray bytes = EncodeGbk(token);
  return refuseNumber(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), 1);
}

const QString& LevelRun::lastRecorded() {
  if (lastRecordedPending_) {
    lastRecorded_ = QString::fromLatin1(lastRecordedBytes_.data(), static_cast<qsizetype>(lastRecordedBytes_.size()));
    lastRecordedPending_ = false;
  }
  return lastRecorded_;
}

void LevelRun::settleWorkText() {
  if (!workPending_) return;
  cur_.StationWorkText = QString::fromLatin1(lastRecordedBytes_.data(), static_cast<qsizetype>(workLength_));
  workPending_ = false;
}

bool LevelRun::readAsciiDistance(LevelInput::Point& point, std::string_view token, bool& handled) {
  handled = false;
  const int codeLength = AsciiCodeLength(token);
  if (codeLength < 0) return false;
  handled = true;
  const std::string_view number = token.substr(0, token.size() - static_cast<size_t>(codeLength));
  if (refuseNumber(number, 1)) return false;
  workLength_ = number.size();
  workPending_ = true;
  if (codeLength == 0) {
    // A number without a code, as most tokens are: what the splitter and the lookup give for it.
    cur_.TokenClass = QStringLiteral("shuzi");
    cur_.SectionPointTotal = CodeIsNumber;
    cur_.FeatureCodeValue.clear();
  } else {
    const AsciiCodeLookups::Code& code = codes_.findSuffix(token, codeLength);
    cur_.TokenClass = code.cls;
    // A one-character code after a digit sets the added-section flag; the computation's label flag
    // makes it "n".
    if (codeLength == 1) cur_.TokenSuffixFlag = QStringLiteral("n");
    if (code.result == CodeUndefined) {
      asRead_ = QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size()));
      if (!LookUpFieldBookCode(cur_, asRead_, ui_)) return false;
    } else {
      cur_.SectionPointTotal = code.result;
      cur_.FeatureCodeValue = code.name;
    }
    CopyText(code.cls, point.code);
  }
  // The number is read on a worker; only whether the section has its zero point is asked here, and
  // a number of 1 or more (most distances) has no need to be read for that.
  std::string& bytes = in_slot_->bytes;
  point.numberBegin = bytes.size();
  bytes.append(number);
  point.numberEnd = bytes.size();
  point.known = false;
  if (!zero_ && !LeadsWithOneOrMore(number)) {
    zero_ = static_cast<float>(RoundHalfAwayFromZero(LeadingNumber(number), 2)) == 0.0f;
  }
  return true;
}

bool LevelRun::readDistance(int n) {
  std::string_view token;
  if (!next(token)) return false;
  LevelInput& in = *in_slot_;
  // A slot's first records grow its points: by whole sections' worth rather than point by point,
  // each step moving the codes read before.
  if (in.points.size() < static_cast<size_t>(n)) in.points.resize(std::max<size_t>({static_cast<size_t>(n), 2 * in.points.size(), 16}));
  LevelInput::Point& point = in.points[static_cast<size_t>(n - 1)];
  // An empty code is left as it is: emptying a code that never held one would go to the library for nothing.
  if (!point.code.isEmpty()) point.code.resize(0);
  const AsciiScan scan = ScanAscii(token);
  if (scan.ascii && !scan.plus) {
    // Recorded for the messages once the token's own check is through, as the text road does.
    workPending_ = false;  // this token's number part takes its place
    lastRecordedBytes_.assign(token);
    lastRecordedPending_ = true;
    bool handled = false;
    const bool read = readAsciiDistance(point, token, handled);
    if (handled) return read;
    // Not handled (no digit among its last five characters): the text road splits it and stops
    // with the splitter's message.
  }
  workPending_ = false;
  DecodeGbkInto(token.data(), static_cast<qsizetype>(token.size()), cur_.StationWorkText);
  if (refuseStation(cur_.StationWorkText, QStringLiteral("间距位置出现桩号,返回修改数据："))) return false;
  // A copy into lastRecorded_'s own storage: sharing would make the next token's decoding
  // allocate afresh, once for every point of the book.
  lastRecorded_.resize(0);
  lastRecorded_.append(cur_.StationWorkText);
  lastRecordedPending_ = false;
  if (!splitAndLookUp(cur_.StationWorkText)) return false;
  if (cur_.TokenClass != QLatin1String("shuzi")) CopyText(cur_.TokenClass, point.code);
  if (refuseNumber(cur_.StationWorkText)) return false;
  point.distance = static_cast<float>(RoundHalfAwayFromZero(LeadingNumber(cur_.StationWorkText), 2));
  point.known = true;
  point.numberEnd = in.bytes.size();
  if (point.distance == 0.0f) zero_ = true;
  return true;
}

bool LevelRun::readRecord(bool& endOfBook) {
  n_ = 1;
  zero_ = false;
  kind_ = RecordKind::Measured;
  // The slot stays this record's until it is committed; a record dropped leaves it to the next.
  in_slot_ = &out_->slot();
  in_slot_->whole = false;
  in_slot_->filler = false;
  in_slot_->bytes.clear();
  in_slot_->bytes.reserve(256);  // a section's numbers at once on the slot's first record

  if (!in_.readToken(stationAsRead_)) {
    endOfBook = true;  // the end of the field book between two records
    return true;
  }
  if (stationAsRead_.isEmpty()) {
    // An empty line ends the book here: the records before it are saved, as the message says.
    if (!closeAll(true)) {
      error(WriteFailedMessage(job_.SaveFileName));
      return false;
    }
    ui_.message(ShortExcerpt(lastRecorded()) + QStringLiteral("桩号后数据为空行，计算结束并存盘。") + kCr +
                    QStringLiteral("如数据存在问题，请返回修改原始数据重新计算。"),
                Buttons::Ok, Icon::Question, QStringLiteral("横断数据计算提示!"));
    return false;
  }
  CopyText(stationAsRead_, cur_.CurrentStationText);
  if (standard_) {
    if (!stationAsRead_.contains(QLatin1Char('+')) && !stationAsRead_.contains(QLatin1Char('-'))) {
      const Answer a = ui_.message(QStringLiteral("    ") + ShortExcerpt(lastRecorded()) + QStringLiteral("桩号位置后无桩号，") +
                                       kCr + QStringLiteral("检查终点桩号 ： ") + job_.EndStationText +
                                       QStringLiteral("。") + kCr + QStringLiteral("请检查文件") + job_.RawFileName,
                                   Buttons::AbortRetryIgnore, Icon::Critical, ComputeErrorTitle());
      // Ignore takes the records before this line as the run's result (the end station may simply
      // have been typed past the last section), and the message asks the user to check them.
      if (a == Answer::Ignore) {
        if (!closeAll(true)) {
          error(WriteFailedMessage(job_.SaveFileName));
          return false;
        }
        error(QStringLiteral("运行结束，请检查数据计算结果是否正确。"));
      }
      return false;
    }
    setLastRecorded(stationAsRead_);
    if (!splitAndLookUp(cur_.CurrentStationText)) return false;
    value_ = StandardSectionValue(cur_.CurrentStationText);
    if (!StationMetresFitText(value_)) {
      closeAll();
      error(StationTooLargeMessage(stationAsRead_, job_.RawFileName));
      return false;
    }
    setLastRecorded(cur_.CurrentStationText);
  } else {
    value_ = ++recordCount_;
  }
  cur_.CurrentStationValue = value_;

  // Centre-stake elevation, or the marker that ends the record here.
  std::string_view centre;
  if (!next(centre)) return false;
  const AsciiScan centreScan = ScanAscii(centre);
  if (centreScan.ascii && !centreScan.plus && !centre.empty() && IsAsciiDigit(centre.back())) {
    // A plain number, as nearly every centre is: the splitter gives "shuzi" and keeps it whole.
    cur_.TokenText = QLatin1StringView(centre.data(), static_cast<qsizetype>(centre.size()));
    CopyText(cur_.TokenText, centreAsRead_);
    if (refuseNumber(centre, 1)) return false;
    h_ = static_cast<float>(LeadingNumber(centre));
    cur_.TokenClass = QStringLiteral("shuzi");
  } else {
    DecodeGbkInto(centre.data(), static_cast<qsizetype>(centre.size()), cur_.TokenText);
    CopyText(cur_.TokenText, centreAsRead_);
    if (cur_.TokenText.contains(QLatin1Char('+'))) {
      error(ShortExcerpt(lastRecorded()) + QStringLiteral("高程位置出现 + 号,返回修改数据：") + ShortExcerpt(cur_.TokenText));
      return false;
    }
    h_ = static_cast<float>(LeadingNumber(cur_.TokenText));
    int length = 0;
    SplitFeatureSuffixP(cur_.TokenText, length, cur_.TokenClass, cur_.TokenSuffixFlag, LabelFlagUnused(), ui_);
    if (cur_.TokenClass == QLatin1String("P") || cur_.TokenClass == QLatin1String("PP")) {
      kind_ = cur_.TokenClass == QLatin1String("P") ? RecordKind::AddedPoint : RecordKind::Structure;
      return true;
    }
    if (cur_.TokenClass != QLatin1String("shuzi")) {
      ui_.message(ShortExcerpt(cur_.CurrentStationText) + kCr + ShortExcerpt(centreAsRead_) +
                      QStringLiteral("的高程位置只有p与pp可以输入，返回修改数据："),
                  Buttons::Ok, Icon::Critical, QStringLiteral("数据结束符错误提示"));
      return false;
    }
    if (refuseNumber(cur_.TokenText)) return false;
  }

  // Backsight reading on the centre stake.
  std::string_view reading;
  if (!next(reading)) return false;
  if (refuseStation(reading, QStringLiteral("仪器高位置出现桩号,返回修改数据："))) return false;
  if (refuseNumber(reading, divisor_)) return false;
  InstrumentHeightLimit = static_cast<float>(LeadingNumber(reading) / divisor_);

  // Pairs of distance and reading, up to the reading that ends in "p".
  for (int n = 1;; ++n) {
    if (n > kFieldBookPointBound) {
      closeAll();
      error(TooManyPointsMessage(cur_.CurrentStationText, job_.RawFileName));
      return false;
    }
    cur_.PointCount = n;
    if (!readDistance(n)) return false;

    if (!next(reading)) return false;
    const AsciiScan scan = ScanAscii(reading);
    if (scan.plus && refuseStation(reading, QStringLiteral("高差位置出现桩号,返回修改数据："))) return false;
    if (refuseNumber(WithoutClosingP(reading), divisor_)) return false;
    LevelInput::Point& point = in_slot_->points[static_cast<size_t>(n - 1)];
    point.readingBegin = in_slot_->bytes.size();
    in_slot_->bytes.append(reading);
    point.readingEnd = in_slot_->bytes.size();
    // Without other bytes the last one tells; a "p" may be the second byte of a GBK character.
    const bool last = scan.ascii ? !reading.empty() && (reading.back() == 'p' || reading.back() == 'P')
                                 : EndsWithP(reading);
    if (last) {
      n_ = n;
      return true;
    }
  }
}

bool LevelRun::computeAndWrite() {
  if (!zero_) {
    ++zeroMissing_;
    const Answer a = ui_.message(ShortExcerpt(cur_.CurrentStationText) + QStringLiteral("没有 0 点数据尚存错误") +
                                     NumberText(zeroMissing_) + QStringLiteral("处"),
                                 Buttons::AbortRetryIgnore, Icon::Information, QStringLiteral("数据计算提示"));
    if (a != Answer::Ignore) return false;
  }
  LevelInput& in = *in_slot_;
  in.kind = RecordKind::Measured;
  CopyText(stationAsRead_, in.stationAsRead);
  CopyText(cur_.CurrentStationText, in.station);
  in.h = h_;
  in.instrument = InstrumentHeightLimit;
  in.n = n_;
  cur_.PointCount = n_;
  handOver();
  return true;
}

// The tokens of a record cutRecord passed, as readToken gives them: blanks around a token dropped,
// a comma or a line end (CR LF as one) after each.
class RecordTokens {
 public:
  explicit RecordTokens(std::string_view bytes) : s_(bytes) {}
  // The next token and its place in the record; false past the last.
  bool next(std::string_view& token, size_t& begin) {
    const size_t n = s_.size();
    if (p_ >= n) return false;
    while (p_ < n && s_[p_] == ' ') ++p_;
    begin = p_;
    while (p_ < n && s_[p_] != ',' && s_[p_] != '\r' && s_[p_] != '\n') ++p_;
    size_t stop = p_;
    while (stop > begin && s_[stop - 1] == ' ') --stop;
    token = s_.substr(begin, stop - begin);
    if (p_ < n) p_ += s_[p_] == '\r' && p_ + 1 < n && s_[p_ + 1] == '\n' ? 2 : 1;
    return true;
  }

 private:
  std::string_view s_;
  size_t p_ = 0;
};

void AssignLatin1(std::string_view bytes, QString& to) {
  to.resize(0);
  to.append(QLatin1StringView(bytes.data(), static_cast<qsizetype>(bytes.size())));
}

void LevelRun::readWhole(LevelInput& in, LevelOutput& out, AsciiCodeLookups& codes) const {
  // Left set wherever the record needs the reading loop: its rules for such a record are the
  // reading loop's alone (a station or a code to split and look up, an undefined code to ask about).
  out.irregular = true;
  out.offset = in.offset;
  out.suffixN = false;
  RecordTokens tokens(in.bytes);
  std::string_view station, centre, reading;
  size_t at = 0;
  if (!tokens.next(station, at) || !tokens.next(centre, at) || !tokens.next(reading, at)) return;
  if (standard_) {
    if (station.find('+') == std::string_view::npos && station.find('-') == std::string_view::npos) return;
    if (!IsAsciiDigit(station.back())) return;
  }
  AssignLatin1(station, in.stationAsRead);
  if (standard_) {
    out.value = StandardSectionValue(in.stationAsRead);
    if (!StationMetresFitText(out.value)) return;  // the reading loop names it
  }
  CopyText(in.stationAsRead, in.station);
  in.kind = RecordKind::Measured;
  // A number field that is no number is the reading loop's to name.
  if (ReadFieldNumber(centre, 1) != FieldNumber::Sound || ReadFieldNumber(reading, divisor_) != FieldNumber::Sound) return;
  in.h = static_cast<float>(LeadingNumber(centre));
  in.instrument = static_cast<float>(LeadingNumber(reading) / divisor_);
  for (int n = 1;; ++n) {
    std::string_view distance;
    size_t distanceAt = 0;
    if (n > kFieldBookPointBound || !tokens.next(distance, distanceAt) || !tokens.next(reading, at)) return;
    const int codeLength = AsciiCodeLength(distance);
    if (codeLength < 0) return;
    if (in.points.size() < static_cast<size_t>(n)) in.points.resize(std::max<size_t>({static_cast<size_t>(n), 2 * in.points.size(), 16}));
    LevelInput::Point& point = in.points[static_cast<size_t>(n - 1)];
    if (codeLength == 0) {
      if (!point.code.isEmpty()) point.code.resize(0);
    } else {
      const AsciiCodeLookups::Code& code = codes.findSuffix(distance, codeLength);
      if (code.result == CodeUndefined) return;
      CopyText(code.cls, point.code);
      if (codeLength == 1) out.suffixN = true;
    }
    if (ReadFieldNumber(distance.substr(0, distance.size() - static_cast<size_t>(codeLength)), 1) != FieldNumber::Sound ||
        ReadFieldNumber(WithoutClosingP(reading), divisor_) != FieldNumber::Sound) {
      return;
    }
    point.known = false;
    point.numberBegin = distanceAt;
    point.numberEnd = distanceAt + distance.size() - static_cast<size_t>(codeLength);
    point.readingBegin = at;
    point.readingEnd = at + reading.size();
    if (!reading.empty() && (reading.back() == 'p' || reading.back() == 'P')) {
      in.n = n;
      out.n = n;
      out.lastToken.assign(distance);
      out.lastCodeLength = codeLength;
      break;
    }
  }
  out.station.assign(station);
  out.centre.assign(centre);
  out.irregular = false;
}

bool LevelRun::takeWhole(LevelOutput& o) {
  Carried& c = carried_;
  c.seen = true;
  if (o.countFrom >= 0) c.recordCount = o.countFrom;
  if (o.irregular) return readAgain(o);
  const double value = standard_ ? o.value : c.recordCount + 1;
  const bool kept = !(value < start_);  // the start filter drops the record, and its end tests
  bool finished = false;
  if (kept) {
    if (!o.zero) return readAgain(o);  // the question about a section without its zero point
    finished = QLatin1StringView(o.station.data(), static_cast<qsizetype>(o.station.size())) == job_.EndStationText;
    if (!finished && value > end_) return readAgain(o);  // the message that ends the run
  }
  c.any = true;
  ++c.recordCount;
  // Swapped rather than copied: the output keeps the storage for its next record.
  c.station.swap(o.station);
  c.centre.swap(o.centre);
  c.lastToken.swap(o.lastToken);
  c.lastCodeLength = o.lastCodeLength;
  c.n = o.n;
  c.value = value;
  c.suffixN = c.suffixN || o.suffixN;
  c.finished = finished;
  return kept;
}

bool LevelRun::readAgain(const LevelOutput& o) {
  carried_.readAgainAt = o.offset;
  out_->stop();
  return false;
}

void LevelRun::settle() {
  Carried& c = carried_;
  if (!c.seen) return;
  c.seen = false;
  recordCount_ = c.recordCount;
  if (!c.any) return;
  c.any = false;
  // As readRecord leaves them after the last record taken: its station, centre and points, and
  // its last distance recorded for the messages and split as the reading loop splits it.
  AssignLatin1(c.station, cur_.CurrentStationText);
  CopyText(cur_.CurrentStationText, lastComplete_);
  AssignLatin1(c.centre, cur_.TokenText);
  lastRecordedBytes_ = c.lastToken;
  lastRecordedPending_ = true;
  workLength_ = c.lastToken.size() - static_cast<size_t>(c.lastCodeLength);
  workPending_ = true;
  if (c.lastCodeLength == 0) {
    cur_.TokenClass = QStringLiteral("shuzi");
    cur_.SectionPointTotal = CodeIsNumber;
    cur_.FeatureCodeValue.clear();
  } else {
    const AsciiCodeLookups::Code& code = codes_.findSuffix(c.lastToken, c.lastCodeLength);
    cur_.TokenClass = code.cls;
    cur_.SectionPointTotal = code.result;
    cur_.FeatureCodeValue = code.name;
  }
  if (c.suffixN) cur_.TokenSuffixFlag = QStringLiteral("n");
  c.suffixN = false;
  cur_.PointCount = c.n;
  cur_.CurrentStationValue = c.value;
  value_ = c.value;
}

void LevelRun::compute(const LevelInput& in, LevelOutput& out) const {
  SectionRecord& record = out.record;
  out.ccl.resize(0);
  CopyText(in.stationAsRead, record.station);
  out.measured = in.kind == RecordKind::Measured;
  if (!out.measured) {
    record.kind = in.kind;
    CopyText(in.markerToken, record.markerToken);
    record.points.clear();
    AppendCclRecord(out.ccl, record);
    return;
  }

  // The points as read: distances rounded to centimetres, readings in metres; k counts the points
  // left of the centre (negative distances) from 1.
  const int n = in.n;
  std::array<float, kFieldBookPointBound + 2> distance{};
  std::array<float, kFieldBookPointBound + 2> reading{};
  std::array<int, kFieldBookPointBound + 2> code{};  // the point whose code stands at each place
  int k = 1;
  const std::string_view bytes(in.bytes);
  out.zero = false;
  for (int i = 1; i <= n; ++i) {
    const LevelInput::Point& p = in.points[static_cast<size_t>(i - 1)];
    distance[i] = p.known ? p.distance
                          : static_cast<float>(RoundHalfAwayFromZero(
                                LeadingNumber(bytes.substr(p.numberBegin, p.numberEnd - p.numberBegin)), 2));
    if (distance[i] == 0.0f) out.zero = true;
    if (distance[i] < 0) ++k;
    reading[i] = static_cast<float>(
        LeadingNumber(bytes.substr(p.readingBegin, p.readingEnd - p.readingBegin)) / divisor_);
    code[i] = i - 1;
  }

  if (!intervals_) {
    // Exchange sort, exactly so: equal distances keep the order this gives them.
    for (int i = 1; i < n; ++i) {
      for (int j = i + 1; j <= n; ++j) {
        if (distance[i] > distance[j]) {
          std::swap(distance[i], distance[j]);
          std::swap(reading[i], reading[j]);
          std::swap(code[i], code[j]);
        }
      }
    }
  } else {
    // Intervals: left of the centre each point adds its right-hand neighbour's position, right of it
    // its left-hand neighbour's. A section with no point at or right of the centre has its rightmost
    // left point measured from the centre itself.
    for (int i = k - 1; i >= 1; --i) distance[i] = distance[i] + (i + 1 <= n ? distance[i + 1] : 0.0f);
    for (int i = k + 1; i <= n; ++i) distance[i] = distance[i] + distance[i - 1];
  }

  record.kind = RecordKind::Measured;
  record.markerToken.clear();
  record.points.resize(static_cast<size_t>(n));
  const float d1 = distance[1];
  for (int i = 1; i <= n; ++i) {
    SectionPoint& p = record.points[static_cast<size_t>(i - 1)];
    const float offset = distance[i] - d1;
    p.distance = static_cast<float>(
        RoundHalfAwayFromZero(offset < 0 ? -offset : offset, 2, Precision::Single));
    p.elevation = in.instrument + in.h - reading[i];
    CopyText(in.points[static_cast<size_t>(code[i])].code, p.code);
  }
  for (int i = 1; i <= n; ++i) {
    if (record.points[static_cast<size_t>(i - 1)].code == QLatin1String("DX")) {
      k = i;
      break;
    }
  }
  // Without a centre stake at or right of the last point (all distances negative) the centre is the
  // last point: a centre index beyond the points would make the record unreadable.
  if (k > n) k = n;
  record.centreIndex = k;

  record.trailer.keyword = intervals_ ? QStringLiteral("SJJGC") : QStringLiteral("SZY");
  // The values as their texts, written into the strings the slot's last record left.
  if (record.trailer.values.size() != 2) record.trailer.values = {QString(), QString()};
  for (int v = 0; v < 2; ++v) {
    char text[kNumberTextChars];
    const char* end = PlainNumberChars(v == 0 ? in.h : in.instrument, Precision::Single, text);
    record.trailer.values[v] = QLatin1StringView(text, end - text);
  }
  AppendCclRecord(out.ccl, record);
  out.second.resize(0);
  out.profile.resize(0);
  second_->appendSection(out.second, in.station, record);
  second_->appendProfile(out.profile, in.station, record);
  out.centreIndex = k;
}

bool LevelRun::endTests(bool& finished) {
  if (cur_.CurrentStationText == job_.EndStationText) {
    finished = true;
    return true;
  }
  if (value_ > end_) {
    // The records up to the first one past the end station are the run's result, as the message says.
    if (!closeAll(true)) {
      error(WriteFailedMessage(job_.SaveFileName));
      return false;
    }
    ui_.message(QStringLiteral("存盘结束，输入的终点桩号大于现有成果桩号。") + kCr +
                    QStringLiteral("读取的数据桩号为 ：") + ShortExcerpt(cur_.CurrentStationText) + kCr +
                    QStringLiteral("输入的终点桩号为 ：") + job_.EndStationText,
                Buttons::Ok, Icon::None, QStringLiteral(" 横断数据计算提示！"));
    return false;
  }
  return true;
}

bool LevelRun::closeAll(bool keep) {
  settleWorkText();
  AsciiCodeLookups::Own(cur_.TokenClass);
  AsciiCodeLookups::Own(cur_.FeatureCodeValue);
  if (closed_) return true;
  closed_ = true;
  in_.close();
  if (out_) out_->finish();  // every record handed over is written before the files close
  if (lastCentre_ > 0) cur_.CentreIndex = lastCentre_;
  if (!keep) {
    ccl_.discard();
    if (second_) second_->discard();
    return true;
  }
  // A run that wrote no record keeps no file either; finish() says so.
  nothing_ = !wroteAny_;
  if (nothing_) {
    ccl_.discard();
    if (second_) second_->discard();
    return true;
  }
  const std::array<TextWriter*, 2> second = second_ ? second_->files() : std::array<TextWriter*, 2>{};
  const bool ok = CommitAll({&ccl_, second[0], second[1]});
  if (second_) second_->discard();  // closes what is left of it
  return ok;
}

void LevelRun::finish() {
  if (!closeAll(true)) {
    error(WriteFailedMessage(job_.SaveFileName));
    return;
  }
  if (nothing_) {
    ui_.message(NothingToDoMessage(job_.RawFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, ComputeErrorTitle());
    return;
  }
  ui_.message(QStringLiteral("计算数据终点桩号 : ") + ShortExcerpt(cur_.CurrentStationText) + kCr +
              QStringLiteral("数据存盘文件名 ： ") + job_.SaveFileName + kCr + QStringLiteral("按确定键继续 ..."));
}

}  // namespace

void ComputeLevelSections(FieldCalcState state, Ui& ui, size_t batchRecords) {
  LevelRun(state, ui, batchRecords).run();
}

}  // namespace velmora
