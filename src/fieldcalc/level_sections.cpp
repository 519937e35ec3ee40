#include "fieldcalc/level_sections.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/height_diff.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/fieldcalc_state.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_reader.h"
#include "fieldcalc/section_records.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "platform/byte_append.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/numtext_field.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ordered_run.h"
#include "platform/ui_port.h"

namespace velmora {

namespace {
QString CodeQuestionTitle() { return QStringLiteral("桩号后字符是否合理判断"); }
}  // namespace

bool LookUpFieldBookCode(CurrentSection& cur, const QString& asRead, Ui& ui, int point, const QString& title) {
  FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
  if (cur.SectionPointTotal != CodeUndefined) return true;
  const Answer a = ui.message(UndefinedCodeText(asRead, cur.TokenClass, cur.CurrentStationText, point), Buttons::AbortRetryIgnore, Icon::None,
                              title.isEmpty() ? CodeQuestionTitle() : title);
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
  // Upper-cased and keyed in one pass (Key's number: at most four bytes here); a code seen before
  // is found by its key alone.
  char upper[4];
  const char* from = token.data() + token.size() - static_cast<size_t>(length);
  uint64_t key = static_cast<uint64_t>(length);
  for (int i = 0; i < length; ++i) {
    upper[i] = AsciiUpper(from[i]);
    key = key << 8 | static_cast<unsigned char>(upper[i]);
  }
  for (const Code& k : codes_) {
    if (k.key == key) return k;
  }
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
// that holds any is decoded first. Out of line: the cutter asks this of every reading, and only the
// last of a record ends in "p".
[[gnu::noinline]] bool EndsWithPDecoded(std::string_view token) {
  for (const char c : token) {
    if (static_cast<unsigned char>(c) >= 0x80) return EndsWithP(DecodeGbk(token.data(), static_cast<qsizetype>(token.size())));
  }
  return true;
}
[[gnu::always_inline]] inline bool EndsWithP(std::string_view token) {
  // A last byte other than "p" or "P" decodes to no "p" whatever stands before it.
  if (token.empty() || (token.back() != 'p' && token.back() != 'P')) return false;
  return EndsWithPDecoded(token);
}

// A field-book number read strictly; `number` takes it as read (the value the token's leading
// number gives), which the computation divides into metres and keeps as a single, and
// `centimetres` whether its text is its own rounding at two decimals (ReadsWholeCentimetres; a
// field of the usual form says so by its decimals and length, without a second look at its bytes).
enum class FieldNumber { Sound, NotANumber, OutOfRange };
[[gnu::always_inline]] inline FieldNumber ReadFieldNumber(std::string_view token, double divisor, double* number = nullptr,
                            bool* centimetres = nullptr) {
  int decimals = -1;
  double v = 0;
  if (!StrictNumberInline(token, v, &decimals)) return FieldNumber::NotANumber;
  const double metres = v / divisor;
  // 1e308 is a number, but no single holds it: every result computed from it would be infinite.
  // Beyond 1e30 m a value is out of range: sums of up to the bound of points of such values still stay
  // finite in a single.
  if (!(std::fabs(metres) <= 1e30)) return FieldNumber::OutOfRange;
  if (number) *number = v;
  if (centimetres) *centimetres = decimals >= 0 ? decimals <= 2 && token.size() <= 15 : ReadsWholeCentimetres(token);
  return FieldNumber::Sound;
}
// A reading without the "p" that closes the section.
std::string_view WithoutClosingP(std::string_view token) {
  if (!token.empty() && (token.back() == 'p' || token.back() == 'P')) token.remove_suffix(1);
  return token;
}
// "<station> 桩号数据“<token>”不是数值，返回修改数据。" or, for a number no result can be computed
// from, "…”超出计算范围，计算结果不是有限数值，返回修改数据。"; an empty field (a reading of only its
// closing "p" among them) is named as empty: "<station> 桩号数据“”为空，返回修改数据。"
QString FieldNumberMessage(const QString& station, std::string_view token, FieldNumber what) {
  if (IsBlankField(token)) return station + QStringLiteral(" 桩号数据“”为空，返回修改数据。");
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
// The same for a station read from `bytes` (its text `station`, the code cut off). A station of
// ASCII that starts and ends with a digit and holds a "+" (nearly every one) has no prefix or code:
// its value is that of its bytes joined around the first "+", read strictly, when that reads as a
// number; everything else takes the text's road.
double StandardSectionValue(std::string_view bytes, QStringView station) {
  char joined[64];
  const size_t n = bytes.size();
  if (n != 0 && n <= sizeof joined && IsAsciiDigit(bytes.front()) && IsAsciiDigit(bytes.back())) {
    size_t k = 0;
    bool plus = false;
    bool ascii = true;
    for (const char c : bytes) {
      ascii = ascii && static_cast<unsigned char>(c) < 0x80;
      if (c == '+' && !plus) {
        plus = true;
        continue;
      }
      joined[k++] = c;
    }
    double v = 0;
    if (ascii && plus && StrictNumberInline(std::string_view(joined, k), v)) return v;
  }
  return StandardSectionValue(station);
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
// Whether bytes are all ASCII without a "+" (ScanAscii's answer for nearly every record after its
// station), eight bytes at a time: a byte from 0x80 sets its top bit, and a "+" is a zero byte of
// the word xor "+" (the borrow test below is exact about whether there is one).
bool AsciiWithoutPlus(std::string_view bytes) {
  constexpr uint64_t kOnes = 0x0101010101010101u;
  constexpr uint64_t kTops = kOnes * 0x80;
  const char* p = bytes.data();
  size_t n = bytes.size();
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t w = 0;
    std::memcpy(&w, p, 8);
    const uint64_t plus = w ^ (kOnes * '+');
    if (((w | ((plus - kOnes) & ~plus)) & kTops) != 0) return false;
  }
  for (; n != 0; ++p, --n) {
    if (static_cast<unsigned char>(*p) >= 0x80 || *p == '+') return false;
  }
  return true;
}
// `to` takes a text the lookups keep (AsciiCodeLookups: a view, which counts nothing), unless it
// views that text already: most records hold the codes the record before them held.
[[gnu::always_inline]] inline void TakeView(QString& to, const QString& view) {
  // The characters' pointer assigned here (the library's assignment is a call that does the same).
  if (to.constData() != view.constData() || to.size() != view.size()) to.data_ptr() = view.data_ptr();
}
// Whether a text is such a view (or null): it has no storage of its own to be filled in.
bool IsView(const QString& text) { return !text.data_ptr().isMutable(); }

// What reading a record leaves in CurrentSection, with the fields it set (`set`): the others keep
// what the records before it left. The in-order thread moves the fields set into CurrentSection.
struct ReadState {
  enum : unsigned {
    kStation = 1u << 0,      // station: CurrentStationText
    kValue = 1u << 1,        // value: CurrentStationValue (counted stations are numbered in order)
    kCentre = 1u << 2,       // centre: TokenText
    kClass = 1u << 3,        // cls: TokenClass
    kLookUp = 1u << 4,       // total and name: SectionPointTotal, FeatureCodeValue
    kFlag = 1u << 5,         // flag: TokenSuffixFlag
    kPoints = 1u << 6,       // points: PointCount
    kWork = 1u << 7,         // StationWorkText: the first workChars characters of token workToken
    kLastToken = 1u << 8,    // the last token recorded for the messages: token lastToken
    kLastStation = 1u << 9,  // ... or the station (standard stations, code cut off)
  };
  unsigned set = 0;
  QString station;
  double value = 0;
  QString centre;
  QString cls;
  int total = 0;
  QString name;
  QString flag;
  int points = 0;
  size_t workToken = 0;
  qsizetype workChars = 0;
  size_t lastToken = 0;
};

// A message the reading of a record meets, for the in-order thread to show in its place.
struct Finding {
  enum class Kind {
    Message,       // text, buttons, icon and title as they stand (after the last token, lastFirst)
    EmptyStation,  // an empty line where a station belongs: the book ends, the records before it kept
    NoStation,     // a standard station without "+" or "-": Ignore keeps the records before it
    CutShort,      // the book ends inside the record
  };
  // What follows a Message: the reading goes on, goes on when answered Ignore, or the run ends here
  // (an empty text ends it without a message of its own).
  enum class After { GoOn, GoOnIfIgnore, Stop };
  Kind kind = Kind::Message;
  After after = After::Stop;
  QString text;
  QString title;
  Buttons buttons = Buttons::Ok;
  Icon icon = Icon::None;
  bool lastFirst = false;   // the text follows the last token recorded before this record
  bool closeFirst = false;  // the files are let go (nothing kept) before the message
  ReadState state;          // what the reading had left when it met this (for a run that ends here)
};

// A record of the field book from the cutting thread, through a worker, to the in-order thread.
struct LevelRecord {
  struct Point {
    // The numbers as the checks read them (the leading number of the token, its code or closing
    // "p" left out), so that working the record out reads no token a second time.
    double number = 0;   // the distance's
    double reading = 0;  // the reading's
    bool known = false;       // the distance was read as a text (distance holds it)
    bool centimetres = false;  // number's text has at most two decimals (ReadsWholeCentimetres)
    float distance = 0;
    // The point's code class; empty for a plain number. A code of the lookups is viewed (TakeView:
    // their texts count nothing); any other is copied, never shared: a string shared between
    // threads costs a cache miss on every count of it.
    QString code;
  };

  // Cut: the record's bytes as the book has them, and where in them each token lies as
  // TextReader::readToken gives it (blanks around it and quotes left out). Fewer tokens than the
  // record needs: the book ends inside it.
  struct Span {
    size_t begin = 0;
    size_t end = 0;
  };
  std::string bytes;
  std::vector<Span> tokens;
  std::string_view token(size_t k) const {
    return std::string_view(bytes).substr(tokens[k].begin, tokens[k].end - tokens[k].begin);
  }

  // Read: the state it leaves, the messages in their order; the last one ends the run where
  // `stopped`.
  ReadState state;
  std::vector<Finding> findings;
  bool stopped = false;
  RecordKind kind = RecordKind::Measured;
  QString markerToken;    // a marker record's second token, as read
  QString text;           // a distance token read as a text
  float h = 0;
  float InstrumentHeightLimit = 0;  // I, the backsight reading in metres
  int n = 0;
  std::vector<Point> points;  // n of them are this record's; the rest keep their storage

  // Worked out (where the record is read whole and not dropped by the start of the run): the bytes
  // of its .ccl record, and for a measured section those of the second format and its profile line.
  bool formatted = false;
  bool zero = false;  // a distance rounds to 0
  int centreIndex = 1;
  SectionRecord record;  // the worker's scratch; its station is decoded there as read
  // The single values whose texts record.trailer.values hold (bit for bit), where kept.
  std::array<uint32_t, 2> trailerBits{};
  std::array<bool, 2> trailerKept{};
  QByteArray ccl;
  QByteArray second;
  QByteArray profile;
};

// What a worker needs of the job; fixed for the run before the first record is cut.
struct LevelRules {
  bool standard = true;
  bool intervals = false;
  // The height-difference tool's run (RewriteLevelBookAsElevations): every record is written back
  // as read with the elevation of each point in place of its reading, in the book's order.
  bool elevations = false;
  double divisor = 1;
  double start = 0;
  QString fieldBook;
  const SecondFormatWriter* second = nullptr;
};

// The splitter shows its message (a code of five characters) through a Ui: on a worker it is kept
// with the record's other findings, in its place, and answered OK as the splitter's only button.
class FindingsUi final : public Ui {
 public:
  explicit FindingsUi(std::vector<Finding>& to) : to_(to) {}
  Answer message(const QString& text, Buttons buttons, Icon icon, const QString& title) override {
    Finding& f = to_.emplace_back();
    f.after = Finding::After::GoOn;
    f.text = text;
    f.title = title;
    f.buttons = buttons;
    f.icon = icon;
    return Answer::Ok;
  }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}

 private:
  std::vector<Finding>& to_;
};

bool IsMarkerToken(std::string_view token);

// The one reading of a record, on a worker: token by token as the book has them, with the checks
// of each. Every check that would ask or refuse leaves a finding instead; a finding that ends the
// run ends the reading too (false), as the user's answer would, and an undefined code reads on as
// Ignore would (the in-order thread stops there on any other answer).
class Reading {
 public:
  Reading(const LevelRules& rules, LevelRecord& r, AsciiCodeLookups& codes)
      : rules_(rules), r_(r), s_(r.state), codes_(codes), ui_(r.findings), spans_(r.tokens.data()), count_(r.tokens.size()) {}

  bool read() {
    const bool whole = readTokens();
    settleClass();
    return whole;
  }

 private:
  bool readTokens();
  // Taken for every token of the book: inline, the token viewed from its place without a check (the
  // cutter's places lie within the record's bytes).
  [[gnu::always_inline]] bool next(std::string_view& token) {
    if (next_ >= count_) [[unlikely]] {
      // The record's station names the section the book ends in.
      Finding& f = add(Finding::Kind::CutShort);
      if (next_ > 0) f.text = r_.record.station;
      return false;
    }
    const LevelRecord::Span& at = spans_[next_];
    token = std::string_view(r_.bytes.data() + at.begin, at.end - at.begin);
    current_ = next_++;
    return true;
  }
  Finding& add(Finding::Kind kind) {
    settleClass();
    Finding& f = r_.findings.emplace_back();
    f.kind = kind;
    f.state = s_;
    return f;
  }
  // An error message that ends the run.
  bool fail(const QString& text, bool closeFirst) {
    Finding& f = add(Finding::Kind::Message);
    f.text = text;
    f.title = ComputeErrorTitle();
    f.icon = Icon::Critical;
    f.closeFirst = closeFirst;
    return false;
  }
  // The same after the last token recorded: the in-order thread's where this record has none yet.
  bool failAfterLast(const QString& rest) {
    const bool own = (s_.set & (ReadState::kLastToken | ReadState::kLastStation)) != 0;
    const bool failed = fail(own ? ShortExcerpt(lastRecorded()) + rest : rest, false);
    r_.findings.back().lastFirst = !own;
    return failed;
  }
  // The end of the run after the splitter's message.
  bool stopHere() {
    add(Finding::Kind::Message);
    return false;
  }
  QString lastRecorded() const {
    if (s_.set & ReadState::kLastStation) return s_.station;
    const std::string_view t = r_.token(s_.lastToken);
    return DecodeGbk(t.data(), static_cast<qsizetype>(t.size()));
  }
  void recordLast(size_t token) {
    s_.set = (s_.set & ~ReadState::kLastStation) | ReadState::kLastToken;
    s_.lastToken = token;
  }
  void setWork(size_t token, qsizetype chars) {
    s_.set |= ReadState::kWork;
    s_.workToken = token;
    s_.workChars = chars;
  }
  // A number without a code, as most tokens are: what the splitter and the lookup give for it,
  // set in the state only where it is looked at (a finding, the end of the record).
  void setNumberClass() {
    s_.set |= ReadState::kClass | ReadState::kLookUp;
    numberClass_ = true;
  }
  void settleClass() {
    if (!numberClass_) return;
    numberClass_ = false;
    s_.cls = QStringLiteral("shuzi");
    s_.total = CodeIsNumber;
    s_.name.clear();
  }
  // Asks about an undefined code (cls as looked up), naming the token as read, the section and the
  // point (0: the station's own code).
  void askAboutCode(const QString& asRead, int point) {
    Finding& f = add(Finding::Kind::Message);
    f.after = Finding::After::GoOnIfIgnore;
    f.text = UndefinedCodeText(asRead, s_.cls, s_.station, point);
    f.title = CodeQuestionTitle();
    f.buttons = Buttons::AbortRetryIgnore;
  }
  // Splits token in place and looks its class up, with the question about an undefined code;
  // work: token is the distance being read (StationWorkText). False: the run ends.
  bool splitAndLookUp(QString& token, bool work, int point);
  // Inline where a number is read (a few times a point); the refusal, rare, out of line.
  [[gnu::always_inline]] bool refuseNumber(std::string_view token, double divisor, double* number = nullptr,
                                           bool* centimetres = nullptr) {
    const FieldNumber what = ReadFieldNumber(token, divisor, number, centimetres);
    if (what == FieldNumber::Sound) [[likely]] return false;
    return refuse(token, what);
  }
  [[gnu::noinline]] bool refuse(std::string_view token, FieldNumber what) {
    fail(FieldNumberMessage(s_.station, token, what), true);
    return true;
  }
  bool refuseNumber(const QString& token, double* number = nullptr) {
    const QByteArray bytes = EncodeGbk(token);
    return refuseNumber(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), 1, number);
  }
  // A field of fewer than five characters that is no number followed by a code ("", "-", "nan",
  // "abc"): refused as the number it is not, naming the station and the field as read, where the
  // splitter would speak of a code of five characters that the field does not hold. (A longer field
  // without a digit among its last five characters has the splitter's message, which names it.)
  bool refuseNoNumber(const QString& token) {
    if (token.size() >= 5 || CodedFieldNumber(token)) return false;
    return refuseNumber(token);
  }
  // A "+" where a number belongs: the book has lost step with the records.
  bool refuseStation(const QString& token, const QString& what) {
    if (!token.contains(QLatin1Char('+'))) return false;
    failAfterLast(what + ShortExcerpt(token));
    return true;
  }
  bool refuseStation(std::string_view token, const QString& what) {
    if (token.find('+') == std::string_view::npos) return false;
    return refuseStation(DecodeGbk(token.data(), static_cast<qsizetype>(token.size())), what);
  }
  // ScanAscii of a token after the station; without a look at it where the record's bytes after
  // the station are all ASCII without "+", as nearly every record's are.
  AsciiScan scanAfterStation(std::string_view token) const { return plain_ ? AsciiScan{} : ScanAscii(token); }
  bool readCentre();
  bool readDistance(int n);
  // Interval distances in their order (IntervalOutOfOrder); false when the record is refused.
  bool intervalsInOrder(int n) {
    std::vector<double> d(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const LevelRecord::Point& p = r_.points[static_cast<size_t>(i)];
      d[static_cast<size_t>(i)] = p.known ? static_cast<double>(p.distance) : p.number;
    }
    const int bad = IntervalOutOfOrder(d);
    if (bad == 0) return true;
    return fail(IntervalOrderMessage(s_.station, bad, d[static_cast<size_t>(bad - 1)]) + QLatin1Char('\r') +
                    QStringLiteral("计算停止，没有写入任何文件。") + QLatin1Char('\r') + QStringLiteral("请检查文件") + rules_.fieldBook,
                true);
  }
  LevelRecord::Point& point(int n) {
    // A slot's first records grow its points: by whole sections' worth rather than point by point.
    std::vector<LevelRecord::Point>& p = r_.points;
    if (p.size() < static_cast<size_t>(n)) p.resize(std::max<size_t>({static_cast<size_t>(n), 2 * p.size(), 16}));
    return p[static_cast<size_t>(n - 1)];
  }

  const LevelRules& rules_;
  LevelRecord& r_;
  ReadState& s_;
  AsciiCodeLookups& codes_;
  FindingsUi ui_;
  const LevelRecord::Span* const spans_;  // the record's tokens (the cutter's, as they stay while it is read)
  const size_t count_;
  size_t next_ = 0;     // the next token
  size_t current_ = 0;  // the token last read
  bool numberClass_ = false;  // the class looked up last is a number's (setNumberClass)
  bool plain_ = false;        // the bytes after the station are ASCII without "+"
};

bool Reading::readTokens() {
  r_.kind = RecordKind::Measured;
  std::string_view station;
  if (!next(station)) return false;
  const std::string_view rest = std::string_view(r_.bytes).substr(r_.tokens[0].end);
  plain_ = AsciiWithoutPlus(rest);
  if (station.empty()) {
    add(Finding::Kind::EmptyStation);
    return false;
  }
  DecodeGbkInto(station, r_.record.station);
  s_.set |= ReadState::kStation;
  CopyText(r_.record.station, s_.station);
  if (rules_.standard) {
    if (station.find('+') == std::string_view::npos && station.find('-') == std::string_view::npos) {
      add(Finding::Kind::NoStation);
      return false;
    }
    if (!splitAndLookUp(s_.station, false, 0)) return false;
    s_.value = StandardSectionValue(station, s_.station);
    if (!StationMetresFitText(s_.value)) return fail(StationTooLargeMessage(r_.record.station, rules_.fieldBook), true);
    s_.set |= ReadState::kLastStation;
  }
  s_.set |= ReadState::kValue;

  if (!readCentre()) return false;
  if (r_.kind != RecordKind::Measured) return true;

  // Backsight reading on the centre stake.
  std::string_view reading;
  if (!next(reading)) return false;
  if (refuseStation(reading, QStringLiteral("仪器高位置出现桩号,返回修改数据："))) return false;
  double backsight = 0;
  if (refuseNumber(reading, rules_.divisor, &backsight)) return false;
  r_.InstrumentHeightLimit = static_cast<float>(backsight / rules_.divisor);

  // Pairs of distance and reading, up to the reading that ends in "p".
  for (int n = 1;; ++n) {
    if (n > kFieldBookPointBound) return fail(TooManyPointsMessage(s_.station, rules_.fieldBook), true);
    s_.set |= ReadState::kPoints;
    s_.points = n;
    if (!readDistance(n)) return false;

    if (!next(reading)) return false;
    const AsciiScan scan = scanAfterStation(reading);
    if (scan.plus && refuseStation(reading, QStringLiteral("高差位置出现桩号,返回修改数据："))) return false;
    LevelRecord::Point& p = r_.points[static_cast<size_t>(n - 1)];
    if (refuseNumber(WithoutClosingP(reading), rules_.divisor, &p.reading)) return false;
    // Without other bytes the last one tells; a "p" may be the second byte of a GBK character.
    const bool last = scan.ascii ? !reading.empty() && (reading.back() == 'p' || reading.back() == 'P')
                                 : EndsWithP(reading);
    if (last) {
      r_.n = n;
      return rules_.intervals ? intervalsInOrder(n) : true;
    }
  }
}

bool Reading::splitAndLookUp(QString& token, bool work, int point) {
  const QChar last = token.isEmpty() ? QChar() : token.constData()[token.size() - 1];  // no detach
  if (last >= u'0' && last <= u'9') {
    setNumberClass();
    return true;
  }
  const QString asRead = token;
  int length = 0;
  QString flag;
  settleClass();
  s_.set |= ReadState::kClass;
  SplitFeatureSuffix(token, length, s_.cls, flag, LabelFlagUnused(), ui_);
  if (work) setWork(current_, token.size());
  if (!flag.isNull()) {
    s_.set |= ReadState::kFlag;
    s_.flag = flag;
  }
  // A code of five characters or more has had the splitter's message: the run ends with it, as
  // for the same token in the elevation position, not with a second question about the code.
  if (IsFiveLetterFault(s_.cls)) return stopHere();
  s_.set |= ReadState::kLookUp;
  FeatureNameForCode(s_.cls, s_.total, s_.name);
  if (s_.total == CodeUndefined) askAboutCode(asRead, point);
  return true;
}

// The centre-stake elevation, or the marker that ends the record here.
bool Reading::readCentre() {
  std::string_view centre;
  if (!next(centre)) return false;
  s_.set |= ReadState::kCentre;
  settleClass();
  const AsciiScan scan = scanAfterStation(centre);
  if (scan.ascii && !scan.plus && !centre.empty() && IsAsciiDigit(centre.back())) {
    // A plain number, as nearly every centre is: the splitter gives "shuzi" and keeps it whole.
    DecodeGbkInto(centre, s_.centre);
    double h = 0;
    if (refuseNumber(centre, 1, &h)) return false;
    r_.h = static_cast<float>(h);
    s_.set |= ReadState::kClass;
    s_.cls = QStringLiteral("shuzi");
    return true;
  }
  DecodeGbkInto(centre, s_.centre);
  CopyText(s_.centre, r_.markerToken);
  if (s_.centre.contains(QLatin1Char('+'))) {
    return failAfterLast(QStringLiteral("高程位置出现 + 号,返回修改数据：") + ShortExcerpt(s_.centre));
  }
  // A marker ("P", "12PP") or a number, maybe followed by a code (which the class test below
  // refuses by name); anything else is no elevation.
  if (!IsMarkerToken(centre) && refuseNoNumber(s_.centre)) return false;
  int length = 0;
  QString flag;
  s_.set |= ReadState::kClass;
  SplitFeatureSuffixP(s_.centre, length, s_.cls, flag, LabelFlagUnused(), ui_);
  if (!flag.isNull()) {
    s_.set |= ReadState::kFlag;
    s_.flag = flag;
  }
  if (s_.cls == QLatin1String("P") || s_.cls == QLatin1String("PP")) {
    r_.kind = s_.cls == QLatin1String("P") ? RecordKind::AddedPoint : RecordKind::Structure;
    return true;
  }
  if (s_.cls != QLatin1String("shuzi")) {
    Finding& f = add(Finding::Kind::Message);
    f.text = ShortExcerpt(s_.station) + kCr + ShortExcerpt(r_.markerToken) +
             QStringLiteral("的高程位置只有p与pp可以输入，返回修改数据：");
    f.title = QStringLiteral("数据结束符错误提示");
    f.icon = Icon::Critical;
    return false;
  }
  double h = 0;
  if (refuseNumber(s_.centre, &h)) return false;
  r_.h = static_cast<float>(h);
  return true;
}

bool Reading::readDistance(int n) {
  std::string_view token;
  if (!next(token)) return false;
  LevelRecord::Point& p = point(n);
  // A point's code is set where its class is known. An empty code is left as it is: emptying a
  // code that never held one would go to the library for nothing.
  const auto noCode = [&p] {
    if (!p.code.isEmpty()) p.code.resize(0);
  };
  const AsciiScan scan = scanAfterStation(token);
  if (scan.ascii && !scan.plus) {
    // The splitter's rules and the lookup on the token's bytes; the texts are made only where a
    // message needs them. A token without a digit among its last five characters takes the text road.
    const int codeLength = !token.empty() && IsAsciiDigit(token.back()) ? 0 : AsciiCodeLength(token);
    if (codeLength >= 0) {
      recordLast(current_);
      const std::string_view number = token.substr(0, token.size() - static_cast<size_t>(codeLength));
      setWork(current_, static_cast<qsizetype>(number.size()));
      if (refuseNumber(number, 1, &p.number, &p.centimetres)) return false;
      if (codeLength == 0) {
        setNumberClass();
        noCode();
      } else {
        const AsciiCodeLookups::Code& code = codes_.findSuffix(token, codeLength);
        numberClass_ = false;
        s_.set |= ReadState::kClass | ReadState::kLookUp;
        TakeView(s_.cls, code.cls);
        // A one-character code after a digit sets the added-section flag; the computation's label
        // flag makes it "n".
        if (codeLength == 1) {
          s_.set |= ReadState::kFlag;
          s_.flag = QStringLiteral("n");
        }
        s_.total = code.result;
        TakeView(s_.name, code.name);
        // An undefined code the user lets through is no code: the point keeps its number alone.
        if (code.result == CodeUndefined) {
          askAboutCode(QString::fromLatin1(token.data(), static_cast<qsizetype>(token.size())), n);
          noCode();
        } else {
          TakeView(p.code, code.cls);
        }
      }
      p.known = false;
      return true;
    }
  }
  QString& text = r_.text;
  DecodeGbkInto(token.data(), static_cast<qsizetype>(token.size()), text);
  setWork(current_, text.size());
  if (refuseStation(text, QStringLiteral("间距位置出现桩号,返回修改数据："))) return false;
  recordLast(current_);
  if (refuseNoNumber(text)) return false;
  if (!splitAndLookUp(text, true, n)) return false;
  if (s_.cls != QLatin1String("shuzi") && s_.total != CodeUndefined) {
    CopyText(s_.cls, p.code);  // into storage of its own (a view is let go)
  } else {
    noCode();
  }
  double distance = 0;
  if (refuseNumber(text, &distance)) return false;
  p.distance = static_cast<float>(RoundHalfAwayFromZero(distance, 2));
  p.known = true;
  return true;
}

// The centre stake's code "DX", compared inline: the library's comparison is a call for every
// point of two characters.
bool IsCentreCode(const QString& code) {
  return code.size() == 2 && code.constData()[0] == u'D' && code.constData()[1] == u'X';
}

// The height-difference tool's line of a record: the station and the distances as the book has
// them, each reading replaced by its point's elevation (instrument + centre - reading, in single
// precision, to the centimetre), closed by "p"; a marker record as read.
void ComputeElevations(const LevelRules& rules, LevelRecord& r) {
  QByteArray& line = r.ccl;
  EmptyKeepingStorage(line);
  const auto append = [&](std::string_view t) { line.append(t.data(), static_cast<qsizetype>(t.size())); };
  append(r.token(0));
  line += ", ";
  if (r.kind != RecordKind::Measured) {
    append(r.token(1));
    line += "\r\n";
    return;
  }
  for (int k = 1; k <= r.n; ++k) {
    if (k > 1) line += ',';
    // Token 2 is the backsight reading; the point k has its distance at 1 + 2k, its reading after it.
    // A stray control byte the user let through its question is not written.
    AppendWithoutControlBytes(r.token(static_cast<size_t>(1 + 2 * k)), line);
    line += ',';
    const float reading = static_cast<float>(r.points[static_cast<size_t>(k - 1)].reading / rules.divisor);
    AppendMask(line, r.InstrumentHeightLimit + r.h - reading, "####0.00", Precision::Single);
  }
  line += "p\r\n";
}

// Works a measured record out: its numbers read, arranged and formatted.
void Compute(const LevelRules& rules, LevelRecord& r) {
  if (rules.elevations) {
    ComputeElevations(rules, r);
    return;
  }
  SectionRecord& record = r.record;
  EmptyKeepingStorage(r.ccl);
  if (r.kind != RecordKind::Measured) {
    record.kind = r.kind;
    CopyText(r.markerToken, record.markerToken);
    record.points.clear();
    AppendCclRecord(r.ccl, record);
    return;
  }

  // The points as read: distances rounded to centimetres, readings in metres; k counts the points
  // left of the centre (negative distances) from 1.
  const int n = r.n;
  // Only places 1 to n are written and read: not filled first (three arrays of the bound's size
  // cost more to fill than a section's points to work out).
  std::array<float, kFieldBookPointBound + 2> distance;
  std::array<float, kFieldBookPointBound + 2> reading;
  std::array<int, kFieldBookPointBound + 2> code;  // the point whose code stands at each place
  int k = 1;
  r.zero = false;
  for (int i = 1; i <= n; ++i) {
    const LevelRecord::Point& p = r.points[static_cast<size_t>(i - 1)];
    // A distance written to the centimetre is its own rounding (zero aside: the rounding gives +0).
    const bool whole = p.centimetres && p.number != 0;
    distance[i] = p.known ? p.distance : static_cast<float>(whole ? p.number : RoundHalfAwayFromZero(p.number, 2));
    if (distance[i] == 0.0f) r.zero = true;
    if (distance[i] < 0) ++k;
    reading[i] = static_cast<float>(p.reading / rules.divisor);
    code[i] = i - 1;
  }

  if (!rules.intervals) {
    // Exchange sort, exactly so: equal distances keep the order this gives them. Distances already
    // in order (as a book nearly always has them) are left as they are, which is what it does with
    // them: no place holds more than a later one, so it exchanges nothing.
    bool ordered = true;
    for (int i = 1; i < n && ordered; ++i) ordered = distance[i] <= distance[i + 1];
    for (int i = 1; i < n && !ordered; ++i) {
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
    p.elevation = r.InstrumentHeightLimit + r.h - reading[i];
    // Most points carry no code: an empty one left empty costs no call. A code of the lookups is
    // viewed as the reading viewed it; any other is copied.
    const QString& from = r.points[static_cast<size_t>(code[i])].code;
    if (!from.isEmpty() && IsView(from)) {
      TakeView(p.code, from);
    } else if (!from.isEmpty() || !p.code.isEmpty()) {
      CopyText(from, p.code);
    }
  }
  for (int i = 1; i <= n; ++i) {
    if (IsCentreCode(record.points[static_cast<size_t>(i - 1)].code)) {
      k = i;
      break;
    }
  }
  // Without a centre stake at or right of the last point (all distances negative) the centre is the
  // last point: a centre index beyond the points would make the record unreadable.
  if (k > n) k = n;
  record.centreIndex = k;

  record.trailer.keyword = rules.intervals ? QStringLiteral("SJJGC") : QStringLiteral("SZY");
  // The values as their texts, written into the strings the slot's last record left; a value
  // the same as that record's (an instrument height, often) keeps its text.
  if (record.trailer.values.size() != 2) {
    record.trailer.values = {QString(), QString()};
    r.trailerKept = {};
  }
  for (int v = 0; v < 2; ++v) {
    const float value = v == 0 ? r.h : r.InstrumentHeightLimit;
    const uint32_t bits = std::bit_cast<uint32_t>(value);
    if (r.trailerKept[v] && r.trailerBits[v] == bits) continue;
    char text[kNumberTextChars];
    const char* end = PlainNumberChars(value, Precision::Single, text);
    record.trailer.values[v] = QLatin1StringView(text, end - text);
    r.trailerBits[v] = bits;
    r.trailerKept[v] = true;
  }
  AppendCclRecord(r.ccl, record);
  EmptyKeepingStorage(r.second);
  EmptyKeepingStorage(r.profile);
  rules.second->appendSection(r.second, r.state.station, record);
  rules.second->appendProfile(r.profile, r.state.station, record);
  r.centreIndex = k;
}

// A worker's part of a record: it is read, and worked out unless it ends the run or a standard
// station before the start drops it.
void Work(const LevelRules& rules, LevelRecord& r, AsciiCodeLookups& codes) {
  r.state.set = 0;
  r.findings.clear();
  r.stopped = !Reading(rules, r, codes).read();
  r.formatted = !r.stopped && !(rules.standard && r.kind == RecordKind::Measured && r.state.value < rules.start);
  if (r.formatted) Compute(rules, r);
}

// Whether the second token of a record makes it a marker record: the splitter classes it "P" or
// "PP". A number (ASCII, ending in a digit) is none, and neither is a token with "+" (the run ends
// there). The cutter needs only the class (CutFeatureCode asks nothing): the splitter's message
// about the same token is the worker's to find.
bool IsMarkerToken(std::string_view token) {
  // A number, as nearly every centre is: the last byte first, then the bytes eight at a time.
  if (!token.empty() && IsAsciiDigit(token.back()) && AsciiWithoutPlus(token)) return false;
  const AsciiScan scan = ScanAscii(token);
  if (scan.plus) return false;
  if (scan.ascii && !token.empty() && IsAsciiDigit(token.back())) return false;
  QString text = DecodeGbk(token.data(), static_cast<qsizetype>(token.size()));
  QString cls, flag;
  int length = 0;
  CutFeatureCode(text, length, cls, flag, LabelFlagUnused(), true);
  return cls == QLatin1String("P") || cls == QLatin1String("PP");
}

// What a run of the book is given: the levelling computation's job, or the height-difference tool's.
struct LevelBook {
  QString RawFileName;
  QString output;  // the file written first: the .ccl, or the height-difference tool's one file
  QString StartStationText, EndStationText;
  double StartStationValue = 0, EndStationValue = 0;
  bool standard = true;
  bool intervals = false;
  double divisor = 1;
  std::optional<SecondFormat> format;  // the second format; nothing for the height-difference tool
  SecondFormatNames names;

  explicit LevelBook(const LevelSectionsJob& job)
      : RawFileName(job.RawFileName),
        output(job.SaveFileName),
        StartStationText(job.StartStationText),
        EndStationText(job.EndStationText),
        StartStationValue(job.StartStationValue),
        EndStationValue(job.EndStationValue),
        standard(job.StationKindCode == StationKind::Standard),
        intervals(job.DistanceModeCode == DistanceMode::Intervals),
        divisor(ReadingUnitDivisor(job.ReadingUnitCode)),
        format(job.OutputFormatCode),
        names{job.SecondOutputFileName, job.ProfileFileName} {}
  // The height-difference tool always reads standard stations.
  explicit LevelBook(const HeightDiffJob& job)
      : RawFileName(job.RawFileName),
        output(job.SecondOutputFileName),
        StartStationText(job.StartStationText),
        EndStationText(job.EndStationText),
        StartStationValue(job.StartStationValue),
        EndStationValue(job.EndStationValue),
        divisor(ReadingUnitDivisor(job.ReadingUnitCode)) {}
};

class LevelRun {
 public:
  LevelRun(LevelBook book, FieldCalcState state, Ui& ui, const Parallelism& parallelism)
      : job_(std::move(book)), cur_(state.current), ui_(ui), parallelism_(parallelism) {
    rules_.elevations = !job_.format;
  }
  ~LevelRun() { closeAll(); }

  void run();

 private:
  // What the in-order thread does after a record.
  enum class Next { Read, Finished, Stop };
  // What cutting found in the bytes read: a record (whole, or as far as the book goes), the end of
  // the book between two records, or a record that runs past them.
  enum class Cut { Record, EndOfBook, NeedMore };

  bool prepare();
  // prepare's opening of the field book (a message when it cannot be) and of the files of the
  // height-difference tool.
  bool openBook();
  bool openElevations();
  // The cutting thread's part: the next record's tokens, as far as they make the record (its
  // station alone where that ends the run, two tokens for a marker, up to the reading that ends in
  // "p" or the bound of points). False at the end of the book between two records.
  bool cut(LevelRecord& r);
  // The tokens of one record from data (the bytes read, from the reading place), as
  // TextReader::readToken cuts them (CutToken); pos moves past them.
  Cut cutTokens(std::string_view data, size_t& pos, LevelRecord& r) const;
  // The in-order part of a record: its messages, the start filter, the zero point, writing and the
  // end tests, with what goes from record to record.
  Next take(LevelRecord& r);
  // Shows a finding; a value where the run ends with it.
  std::optional<Next> show(Finding& f, LevelRecord& r);
  // A record without its station (a standard station without "+" or "-").
  Next noStation(Finding& f, LevelRecord& r);
  // Moves what a record's reading set into CurrentSection (and the texts kept for the messages).
  void apply(ReadState& s, const LevelRecord& r);
  void write(const LevelRecord& r);
  Next endTests();
  void finish();
  // Closes every file. Only a run that ends well keeps its outputs (all put in place together; false
  // when one could not be stored whole); any other end leaves the earlier files as they were. The
  // cutting and the workers end first: no record is touched after it.
  bool closeAll(bool keep = false);
  // The message of a closeAll(true) that failed: the file that could not be written and the files
  // that already hold the new run.
  QString commitFailedMessage() const {
    return CommitFailedMessage(failure_, WriteFailedMessage(failure_.failed.isEmpty() ? outputName() : failure_.failed));
  }
  CommitFailure failure_;  // of the last closeAll(true)
  // The last token recorded for the messages.
  QString lastRecorded() const {
    if (!lastIsToken_) return lastText_;
    const std::string_view t = lastFrom_ ? lastFrom_->token(lastToken_) : std::string_view(lastBytes_);
    return DecodeGbk(t.data(), static_cast<qsizetype>(t.size()));
  }
  // Copies the tokens the last records taken left for the messages and StationWorkText out of
  // their record, before the record's storage goes on to another (the next batch, the run's end).
  void keepTokens();
  // StationWorkText as the last record read left it.
  void settleWorkText();
  void error(const QString& text) { ui_.message(text, Buttons::Ok, Icon::Critical, ComputeErrorTitle()); }
  // The file the run writes first (the one the height-difference tool writes).
  const QString& outputName() const { return job_.output; }

  const LevelBook job_;
  CurrentSection& cur_;
  Ui& ui_;
  const Parallelism parallelism_;

  LevelRules rules_;
  double end_ = 0;
  RangeEnd rangeEnd_{0};  // the end rule on end_
  SecondFormat format_ = SecondFormat::Cgh;

  TextReader in_;          // the cutting thread's while the records are cut
  bool large_ = false;     // the book is large (kLargeTextFile)
  bool bookRead_ = false;  // the cutting thread's: every byte of the book is read
  TextWriter ccl_;
  std::unique_ptr<SecondFormatWriter> second_;
  std::vector<AsciiCodeLookups> workerCodes_;  // each worker's own lookups

  // The in-order thread's.
  int lastCentre_ = 0;     // the centre of the last section written
  bool wroteAny_ = false;  // a record in the range was written (markers are written wherever they stand)
  bool nothing_ = false;   // the run kept no file, as it wrote no record
  bool closed_ = false;
  double value_ = 0;         // the station value of the record being taken
  int recordCount_ = 0;      // records read, the value of counted stations
  int zeroMissing_ = 0;      // sections without their zero point
  bool anyComplete_ = false;  // a record was read whole (CurrentStationText is the last such)
  bool lastIsToken_ = false;  // the last token recorded is lastBytes_, else lastText_
  // Until keepTokens: the record of the batch taken that holds the last token (lastBytes_ is then
  // not yet its copy), and the same for workBytes_. A batch's records stay as they are until the
  // next is taken: one copy a batch instead of two a record.
  const LevelRecord* lastFrom_ = nullptr;
  size_t lastToken_ = 0;
  const LevelRecord* workFrom_ = nullptr;
  size_t workToken_ = 0;
  std::string lastBytes_;
  QString lastText_;
  bool workPending_ = false;  // StationWorkText is the first workChars_ characters of workBytes_
  std::string workBytes_;
  qsizetype workChars_ = 0;

  // The records are cut on a thread of their own and read and worked out on worker threads, ahead
  // of the calling thread, which takes them back in the order of the book. Last, so that it goes
  // first: its threads use the members above.
  std::unique_ptr<WorkAheadRun<LevelRecord>> pool_;
};

void LevelRun::run() {
  if (!prepare()) return;
  const auto threads = static_cast<unsigned>(workerCodes_.size());
  pool_ = std::make_unique<WorkAheadRun<LevelRecord>>(
      [this](LevelRecord& r) { return cut(r); },
      [this](LevelRecord& r, unsigned worker) { Work(rules_, r, workerCodes_[worker]); },
      Parallelism{threads, parallelism_.batchOr(large_ ? 128 : 32), parallelism_.inFlightOr(4 * static_cast<size_t>(threads))});
  for (;;) {
    keepTokens();
    const std::span<LevelRecord> batch = pool_->take();
    if (batch.empty()) {
      // A value or a record past the reader's bound ended the cutting: the book is refused, not
      // ended there.
      if (in_.stopped()) {
        const QString text = ReadStopMessage(job_.RawFileName, in_);  // before the book is closed
        closeAll();
        error(text);
        return;
      }
      break;  // the end of the book between two records
    }
    for (LevelRecord& r : batch) {
      const Next next = take(r);
      if (next == Next::Stop) return;
      if (next == Next::Finished) {
        finish();
        return;
      }
    }
  }
  finish();
}

bool LevelRun::cut(LevelRecord& r) {
  for (;;) {
    const std::string_view data = in_.buffered();
    size_t pos = 0;
    const Cut c = cutTokens(data, pos, r);
    // A value past the reader's bound ends the cutting when it passes it (the run then refuses the
    // book, in.stopped()); a record past its bound, in readMore.
    const size_t past = c == Cut::NeedMore ? UnfinishedValuePastBound(data)
                        : c == Cut::Record ? ValuePastBound(data.substr(0, pos))
                                           : std::string_view::npos;
    if (past != std::string_view::npos) {
      in_.refuseOverlong(in_.offset() + static_cast<qint64>(past));
      bookRead_ = true;
      return false;
    }
    if (c == Cut::NeedMore) {
      // The record runs past the bytes read: read more and cut it again from its start.
      if (!in_.readMore()) bookRead_ = true;
      continue;
    }
    if (c == Cut::Record) r.bytes.assign(data.data(), pos);
    in_.skip(pos);
    return c == Cut::Record;
  }
}

LevelRun::Cut LevelRun::cutTokens(std::string_view data, size_t& pos, LevelRecord& r) const {
  r.tokens.clear();
  std::string_view t;
  // The next token's place kept (a token views data); the book's end or the end of the bytes read
  // otherwise.
  const auto next = [&]() __attribute__((always_inline)) {
    const TokenCut c = CutToken(data, pos, t, bookRead_);
    if (c == TokenCut::Token) {
      const auto begin = static_cast<size_t>(t.data() - data.data());
      r.tokens.push_back({begin, begin + t.size()});
    }
    return c;
  };
  TokenCut c = next();
  if (c != TokenCut::Token) return c == TokenCut::End ? Cut::EndOfBook : Cut::NeedMore;
  // An empty station ends the book; a standard one without "+" or "-" ends the run.
  if (t.empty()) return Cut::Record;
  if (rules_.standard && t.find('+') == std::string_view::npos && t.find('-') == std::string_view::npos) return Cut::Record;
  // The book ending inside the record leaves it the tokens there are.
  if ((c = next()) != TokenCut::Token) return c == TokenCut::End ? Cut::Record : Cut::NeedMore;
  if (IsMarkerToken(t)) return Cut::Record;
  // Token 2 is the backsight reading, then distances (odd) and readings (even): the reading of the
  // last point the bound allows ends the record even without its "p" (the reading refuses it).
  for (size_t k = 2;; ++k) {
    if ((c = next()) != TokenCut::Token) return c == TokenCut::End ? Cut::Record : Cut::NeedMore;
    if (k >= 4 && k % 2 == 0 && (EndsWithP(t) || k == 2 + 2 * static_cast<size_t>(kFieldBookPointBound))) return Cut::Record;
  }
}

LevelRun::Next LevelRun::take(LevelRecord& r) {
  ReadState& s = r.state;
  const bool valued = s.set & ReadState::kValue;
  if (valued) value_ = rules_.standard ? s.value : ++recordCount_;
  // The first record past the end, or after the end's sections (a record of no station too), ends
  // the run unread and unwritten: the files hold the range's sections alone.
  if ((valued || rangeEnd_.reached()) && (!valued || rangeEnd_.endsAt(value_))) return Next::Finished;
  for (Finding& f : r.findings) {
    if (const std::optional<Next> end = show(f, r)) return *end;
  }
  apply(s, r);
  anyComplete_ = true;
  if (r.kind == RecordKind::Measured) {
    // Start filter: a record before the start is dropped, and so are the end tests.
    if (value_ < rules_.start) return Next::Read;
    // The elevations are written point by point as the book has them: no section is formed, so no
    // zero point is looked for.
    if (!rules_.elevations && !r.zero) {
      ++zeroMissing_;
      const Answer a = ui_.message(ShortExcerpt(cur_.CurrentStationText) + QStringLiteral("没有 0 点数据尚存错误") +
                                       NumberText(zeroMissing_) + QStringLiteral("处"),
                                   Buttons::AbortRetryIgnore, Icon::Information, QStringLiteral("数据计算提示"));
      if (a != Answer::Ignore) return Next::Stop;
    }
  }
  write(r);
  return endTests();
}

std::optional<LevelRun::Next> LevelRun::show(Finding& f, LevelRecord& r) {
  switch (f.kind) {
    case Finding::Kind::EmptyStation: {
      // The height-difference tool keeps no part of a book that breaks off: to it an empty line
      // where a station belongs is a record without its station.
      if (rules_.elevations) return noStation(f, r);
      // An empty line ends the book here: the records before it are saved, as the message says.
      const QString text = ShortExcerpt(lastRecorded()) + QStringLiteral("桩号后数据为空行，计算结束并存盘。") + kCr +
                           QStringLiteral("如数据存在问题，请返回修改原始数据重新计算。");
      apply(f.state, r);
      if (!closeAll(true)) {
        error(commitFailedMessage());
        return Next::Stop;
      }
      ui_.message(text, Buttons::Ok, Icon::Question, QStringLiteral("横断数据计算提示!"));
      return Next::Stop;
    }
    case Finding::Kind::NoStation:
      return noStation(f, r);
    case Finding::Kind::CutShort: {
      const QString text = CutShortMessage(f.text, job_.RawFileName);
      apply(f.state, r);
      closeAll();
      error(text);
      return Next::Stop;
    }
    case Finding::Kind::Message:
      break;
  }
  const QString text = f.lastFirst ? ShortExcerpt(lastRecorded()) + f.text : f.text;
  if (f.after == Finding::After::GoOn) {
    ui_.message(text, f.buttons, f.icon, f.title);
    return std::nullopt;
  }
  if (f.after == Finding::After::GoOnIfIgnore) {
    if (ui_.message(text, f.buttons, f.icon, f.title) == Answer::Ignore) return std::nullopt;
    apply(f.state, r);
    return Next::Stop;
  }
  const QString title = f.title;
  const Buttons buttons = f.buttons;
  const Icon icon = f.icon;
  apply(f.state, r);
  if (f.closeFirst) closeAll();  // the record goes with the workers: only the copies above are used
  if (!text.isEmpty()) ui_.message(text, buttons, icon, title);
  return Next::Stop;
}

LevelRun::Next LevelRun::noStation(Finding& f, LevelRecord& r) {
  const QString text = QStringLiteral("    ") + ShortExcerpt(lastRecorded()) + QStringLiteral("桩号位置后无桩号，") + kCr +
                       QStringLiteral("检查终点桩号 ： ") + job_.EndStationText + QStringLiteral("。") + kCr +
                       QStringLiteral("请检查文件") + job_.RawFileName;
  apply(f.state, r);
  const Answer a = ui_.message(text, Buttons::AbortRetryIgnore, Icon::Critical, ComputeErrorTitle());
  if (a != Answer::Ignore) return Next::Stop;
  if (rules_.elevations) {
    // The elevations of a book read in part are not its elevations: nothing is kept.
    closeAll();
    error(QStringLiteral("该问题不能忽略，返回"));
    return Next::Stop;
  }
  // Ignore takes the records before this line as the run's result (the end station may simply have
  // been typed past the last section), and the message asks the user to check them.
  if (!closeAll(true)) {
    error(commitFailedMessage());
    return Next::Stop;
  }
  error(QStringLiteral("运行结束，请检查数据计算结果是否正确。"));
  return Next::Stop;
}

void LevelRun::apply(ReadState& s, const LevelRecord& r) {
  // Swapped rather than copied: the record keeps the storage for its next use.
  if (s.set & ReadState::kStation) cur_.CurrentStationText.swap(s.station);
  if (s.set & ReadState::kValue) cur_.CurrentStationValue = value_;
  if (s.set & ReadState::kCentre) cur_.TokenText.swap(s.centre);
  if (s.set & ReadState::kClass) cur_.TokenClass = s.cls;
  if (s.set & ReadState::kLookUp) {
    cur_.SectionPointTotal = s.total;
    cur_.FeatureCodeValue = s.name;
  }
  if (s.set & ReadState::kFlag) cur_.TokenSuffixFlag = s.flag;
  if (s.set & ReadState::kPoints) cur_.PointCount = s.points;
  if (s.set & ReadState::kWork) {
    workFrom_ = &r;
    workToken_ = s.workToken;
    workChars_ = s.workChars;
    workPending_ = true;
  }
  if (s.set & ReadState::kLastToken) {
    lastFrom_ = &r;
    lastToken_ = s.lastToken;
    lastIsToken_ = true;
  } else if (s.set & ReadState::kLastStation) {
    lastText_ = cur_.CurrentStationText;
    lastIsToken_ = false;
  }
  s.set = 0;
}

void LevelRun::write(const LevelRecord& r) {
  ccl_.writeBytes(r.ccl);
  if (value_ >= rules_.start) wroteAny_ = true;
  if (rules_.elevations || r.kind != RecordKind::Measured) return;
  second_->writeFormatted(r.second, r.profile);
  lastCentre_ = r.centreIndex;
}

LevelRun::Next LevelRun::endTests() {
  // A standard end is reached by value (take() ends the run at the first record past it, so that a
  // station measured twice at the end is written twice); counted sections keep the text test as
  // well: a section named as the end box ends the run.
  if (!rules_.standard && cur_.CurrentStationText == job_.EndStationText) return Next::Finished;
  return Next::Read;
}

bool LevelRun::prepare() {
  rules_.standard = job_.standard;
  rules_.intervals = job_.intervals;
  rules_.divisor = job_.divisor;
  rules_.fieldBook = job_.RawFileName;
  // The range boxes' values, as the window's job function read them.
  rules_.start = job_.StartStationValue;
  end_ = job_.EndStationValue;
  // A reversed range of stations holds no section: the run would write the first section past the
  // start and call the computation done. (Counted stations need no end: an empty end box stops the
  // run after its first record.)
  if (rules_.standard && rules_.start > end_) {
    ui_.message(NothingToDoMessage(job_.RawFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, ComputeErrorTitle());
    return false;
  }
  rangeEnd_ = RangeEnd(end_);

  if (rules_.elevations) return openElevations();
  format_ = *job_.format;
  second_ = std::make_unique<SecondFormatWriter>(format_);
  rules_.second = second_.get();
  const SecondFormatNames& names = job_.names;

  // Nothing is created before the field book is open, and no output may name the field book.
  if (!openBook()) return false;
  for (const QString& out : {job_.output, names.profile, names.second}) {
    if (OutputIsInput(out, job_.RawFileName)) {
      ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, QStringLiteral("数据计算"));
      return false;
    }
  }
  if (!MayReplaceOutputs(ui_, {job_.output, names.second, names.profile}, QStringLiteral("数据计算"))) return false;
  if (!ccl_.open(NativePath(job_.output), TextWriter::Mode::WholeOrNothing)) {
    error(CannotCreateMessage(job_.output));
    return false;
  }
  SecondFormatNames native{NativePath(names.second), names.profile.isEmpty() ? QString() : NativePath(names.profile)};
  if (!second_->open(native)) {
    error(CannotCreateMessage(second_->failedName() == native.profile ? names.profile : names.second));
    return false;
  }
  workerCodes_.resize(parallelism_.workerCount());
  return true;
}

bool LevelRun::openBook() {
  // A quarter of a megabyte a read, as the section files are read: fewer fresh pages for the buffer.
  in_.setChunk(256 << 10);
  if (!in_.open(NativePath(job_.RawFileName))) {
    error(CannotOpenMessage(job_.RawFileName));
    return false;
  }
  large_ = in_.size() >= kLargeTextFile;
  if (large_) in_.setChunk(1 << 20);
  return true;
}

bool LevelRun::openElevations() {
  // The one output, named by the job (SecondOutputFileName), is created only after the field book is
  // open, and never over it.
  const QString& out = job_.output;
  if (!openBook()) return false;
  if (OutputIsInput(out, job_.RawFileName)) {
    ui_.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, QStringLiteral("数据计算"));
    return false;
  }
  if (!MayReplaceOutputs(ui_, {out}, ComputeErrorTitle())) return false;
  if (!ccl_.open(NativePath(out), TextWriter::Mode::WholeOrNothing)) {
    error(CannotCreateMessage(out));
    return false;
  }
  workerCodes_.resize(parallelism_.workerCount());
  return true;
}

void LevelRun::keepTokens() {
  if (lastFrom_) lastBytes_.assign(lastFrom_->token(lastToken_));
  if (workFrom_) workBytes_.assign(workFrom_->token(workToken_));
  lastFrom_ = nullptr;
  workFrom_ = nullptr;
}

void LevelRun::settleWorkText() {
  if (!workPending_) return;
  cur_.StationWorkText = DecodeGbk(workBytes_.data(), static_cast<qsizetype>(workBytes_.size())).left(workChars_);
  workPending_ = false;
}

bool LevelRun::closeAll(bool keep) {
  keepTokens();
  pool_.reset();
  settleWorkText();
  AsciiCodeLookups::Own(cur_.TokenClass);
  AsciiCodeLookups::Own(cur_.FeatureCodeValue);
  if (closed_) return true;
  closed_ = true;
  in_.close();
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
  const bool ok = CommitAll({&ccl_, second[0], second[1]}, failure_);
  if (second_) second_->discard();  // closes what is left of it
  return ok;
}

void LevelRun::finish() {
  if (!closeAll(true)) {
    error(commitFailedMessage());
    return;
  }
  if (nothing_) {
    ui_.message(NothingToDoMessage(job_.RawFileName, job_.StartStationText, job_.EndStationText), Buttons::Ok,
                Icon::Exclamation, ComputeErrorTitle());
    return;
  }
  if (rules_.elevations) {
    ui_.message(QStringLiteral("计算数据终点桩号 :  ") + ShortExcerpt(cur_.CurrentStationText) + kCr +
                QStringLiteral("数据存盘文件名 ") + job_.output + kCr + QStringLiteral("按确定键继续 ..."));
    return;
  }
  ui_.message(QStringLiteral("计算数据终点桩号 : ") + ShortExcerpt(cur_.CurrentStationText) + kCr +
              QStringLiteral("数据存盘文件名 ： ") + job_.output + kCr + QStringLiteral("按确定键继续 ..."));
}

}  // namespace

void ComputeLevelSections(const LevelSectionsJob& job, FieldCalcState state, Ui& ui, const Parallelism& parallelism) {
  LevelRun(LevelBook(job), state, ui, parallelism).run();
}

void RewriteLevelBookAsElevations(const HeightDiffJob& job, FieldCalcState state, Ui& ui, const Parallelism& parallelism) {
  LevelRun(LevelBook(job), state, ui, parallelism).run();
}

}  // namespace velmora
