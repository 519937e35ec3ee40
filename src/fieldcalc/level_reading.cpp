#include "fieldcalc/level_record.h"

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
#include "fieldcalc/level_sections.h"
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

namespace velmora::levelling {

namespace {

// The class SplitFeatureSuffix leaves for a token without a digit among its last five characters
// (after its message): those five characters, where every code it cuts is at most four long.
bool IsFiveLetterFault(const QString& cls) { return cls.size() == 5 && cls != QLatin1String("shuzi"); }

// The splitter's added-section flag serves the drawing drivers only; this computation never reads it.
// With added points drawn the splitter writes the flag only ever cleared: a flag found cleared after a
// split set to true was written by it.
constexpr bool kAddedPointsUnused = true;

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
  bool flag = true;
  settleClass();
  s_.set |= ReadState::kClass;
  SplitFeatureSuffix(token, length, s_.cls, flag, kAddedPointsUnused, ui_);
  if (work) setWork(current_, token.size());
  if (!flag) {
    s_.set |= ReadState::kFlag;
    s_.flag = false;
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
  bool flag = true;
  s_.set |= ReadState::kClass;
  SplitFeatureSuffixP(s_.centre, length, s_.cls, flag, kAddedPointsUnused, ui_);
  if (!flag) {
    s_.set |= ReadState::kFlag;
    s_.flag = false;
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
        // A one-character code after a digit writes the added-section flag; the computation's label
        // word leaves it cleared.
        if (codeLength == 1) {
          s_.set |= ReadState::kFlag;
          s_.flag = false;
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

}  // namespace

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
  QString cls;
  bool flag = false;
  int length = 0;
  CutFeatureCode(text, length, cls, flag, kAddedPointsUnused, true);
  return cls == QLatin1String("P") || cls == QLatin1String("PP");
}

}  // namespace velmora::levelling
