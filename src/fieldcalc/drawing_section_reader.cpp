#include "fieldcalc/drawing_section_reader.h"

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/station_order.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/section_reader.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/numtext.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

const QString kErrorTitle = QStringLiteral("绘制横断图错误提示");

bool IsAsciiDigit(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

bool StartsWithK(const QString& text) {
  return !text.isEmpty() && (text[0] == QLatin1Char('K') || text[0] == QLatin1Char('k'));
}

// The user of a look at a file's order: goes on wherever a reader offers to, and says nothing.
class QuietLook : public Ui {
 public:
  Answer message(const QString&, Buttons buttons, Icon, const QString&) override { return GoingOnAnswer(buttons); }
  void progressOpen(const QString&, int) override {}
  void progressUpdate(const QString&, int, const QString&) override {}
  void progressClose(const QString&) override {}
};

// Records of the run's own for the look, copied from the run's: the look leaves the run's as they are.
struct LookRecords {
  JobParameters job;
  CurrentSection current;
  SectionPointArrays points;
  ExcelSession excel;
  CheckRunState check;
  struct {
    bool AddedPointsFlag = true;
  } drawing;
};

}  // namespace

Answer GoingOnAnswer(Buttons buttons) {
  switch (buttons) {
    case Buttons::Ok:
    case Buttons::OkCancel: return Answer::Ok;
    case Buttons::YesNo:
    case Buttons::YesNoCancel: return Answer::Yes;
    case Buttons::RetryCancel: return Answer::Cancel;
    case Buttons::AbortRetryIgnore: return Answer::Ignore;
  }
  return Answer::Ok;
}

QString StationOrderLook::next(double value, const QString& station) {
  if (highest_ && value >= start_ && value < *highest_) return StationStepsBackMessage(highestText_, station, file_, cannot_);
  if (!highest_ || value > *highest_) {
    highest_ = value;
    highestText_ = station;
  }
  return QString();
}

QString StationStepsBackIn(TextReader& in, DrawingLayout layout, ConstSectionReaderState state, double start,
                           int pointBound, const DrawingReaderRules& rules, double parameterCount) {
  return StationStepsBackIn(in, layout, state, start, pointBound, rules, parameterCount, {}).value_or(QString());
}

namespace {

// The look of StationStepsBackIn with the rule `order`; `standard` values every station whatever
// the shared records say of them.
// `job` and `addedPointsFlag` are the run's records the readers read (copied, not changed).
std::optional<QString> LookAtOrder(TextReader& in, DrawingLayout layout, const JobParameters& job,
                                   bool addedPointsFlag, StationOrderLook order, int pointBound,
                                   const DrawingReaderRules& rules, double parameterCount,
                                   const StationLookGoing& going, bool standard) {
  auto records = std::make_unique<LookRecords>();
  records->job = job;
  // Any form but numbered sections is valued (standard stations, the large drawing's "K0+000", a form
  // of no known word); numbered sections are counted and never step back.
  if (standard || records->job.StationKindFlag != StationFormKind::Numbered) {
    records->job.StationKindFlag = StationFormKind::Standard;
  }
  records->current.CurrentStationValue = 0;  // numbered sections count from 1
  records->job.SheetParameterCount = static_cast<float>(parameterCount);
  records->drawing.AddedPointsFlag = addedPointsFlag;
  QuietLook quiet;
  DrawingSectionReader reader(in, quiet, *records, SectionReaderUse::PageCount, pointBound, rules);
  const CurrentSection& cur = records->current;
  DrawingSection section;
  for (;;) {
    const SectionRead r = reader.read(layout, section);
    if (r != SectionRead::Section && r != SectionRead::Marker) return QString();
    if (going && !going(cur.CurrentStationValue, cur.CurrentStationText)) return std::nullopt;
    if (QString refusal = order.next(cur.CurrentStationValue, cur.CurrentStationText); !refusal.isEmpty()) return refusal;
  }
}

}  // namespace

std::optional<QString> StationStepsBackIn(TextReader& in, DrawingLayout layout, ConstSectionReaderState state,
                                          double start, int pointBound, const DrawingReaderRules& rules,
                                          double parameterCount, const StationLookGoing& going) {
  return LookAtOrder(in, layout, state.job, state.AddedPointsFlag, StationOrderLook(start, state.job.SourceFileName),
                     pointBound, rules, parameterCount, going, false);
}

namespace {

QString FileStepsBack(const QString& file, DrawingLayout layout, const JobParameters& job,
                      bool addedPointsFlag, double start, int pointBound, double parameterCount,
                      const QString& cannot) {
  if (!LayoutInfo(layout).readers || !LayoutInfo(layout).readers->drawing) return QString();
  TextReader in;
  if (!in.open(NativePath(file))) return QString();
  return LookAtOrder(in, layout, job, addedPointsFlag, StationOrderLook(start, file, cannot), pointBound, {},
                     parameterCount, {}, true)
      .value_or(QString());
}

}  // namespace

QString SectionFileStepsBack(const QString& file, DrawingLayout layout, ConstSectionReaderState state, double start,
                             int pointBound, double parameterCount, const QString& cannot) {
  return FileStepsBack(file, layout, state.job, state.AddedPointsFlag, start, pointBound, parameterCount, cannot);
}

QString SectionFileStepsBack(const QString& file, DrawingLayout layout, double start, int pointBound,
                             const QString& cannot) {
  JobParameters job;
  job.SourceFileName = file;
  // Added sections are read as any other: the order is looked at, not what is drawn.
  return FileStepsBack(file, layout, job, true, start, pointBound, 0, cannot);
}

QString StationStepsBackIn(DrawingLayout layout, ConstSectionReaderState state, double start, int pointBound,
                           const DrawingReaderRules& rules, double parameterCount, const QString& cannot) {
  TextReader in;
  if (!in.open(state.job.SourceFileName)) return QString();
  return LookAtOrder(in, layout, state.job, state.AddedPointsFlag, StationOrderLook(start, state.job.SourceFileName, cannot),
                     pointBound, rules, parameterCount, {}, false)
      .value_or(QString());
}

QString StationStepsBackIn(const QString& file, DrawingLayout layout, StationFormKind form, double start,
                           int pointBound, double parameterCount, const QString& cannot) {
  JobParameters job;
  job.SourceFileName = file;
  job.StationKindFlag = form;
  TextReader in;
  if (!in.open(file)) return QString();
  return LookAtOrder(in, layout, job, true, StationOrderLook(start, file, cannot), pointBound, {}, parameterCount, {},
                     false)
      .value_or(QString());
}

CountField ClassifyCountField(const QString& field) {
  const qsizetype n = field.size();
  if (n == 0) return CountField::Bad;
  const bool endsInP = field[n - 1].toUpper() == QLatin1Char('P');
  if (IsAsciiDigit(field[n - 1])) return CountField::Ordinary;
  if (n == 1) return endsInP ? CountField::AddedPoint : CountField::Bad;
  if (IsAsciiDigit(field[n - 2])) return endsInP ? CountField::AddedPoint : CountField::BadAfterDigit;
  if (field.right(2).toUpper() == QLatin1String("PP")) return CountField::Structure;
  return CountField::Bad;
}

std::optional<DrawingLayout> DrawingLayoutFromCode(const QString& code) {
  const LayoutUse* use = FindLayout(LayoutTool::Drawing, code);
  return use && HasDrawingReader(use->layout) ? std::optional(use->layout) : std::nullopt;
}

bool HasDrawingReader(DrawingLayout layout) {
  const LayoutReaders* readers = LayoutInfo(layout).readers;
  return readers && readers->drawing;
}

QString DrawingLayoutWord(DrawingLayout layout) {
  const LayoutUse* use = UseOf(LayoutTool::Drawing, layout);
  return use ? LayoutCode(*use) : QString();
}

DrawingReaderRules GsReadingRules() {
  DrawingReaderRules r;
  r.distanceCodeTitle = QStringLiteral("间距后字符是否合理判断");
  r.askUnsignedStation = false;
  return r;
}

DrawingSectionReader::DrawingSectionReader(TextReader& in, Ui& ui, SectionReaderState state, SectionReaderUse use,
                                           int pointBound, DrawingReaderRules rules)
    : in_(in),
      ui_(ui),
      state_(state),
      use_(use),
      pointBound_(pointBound < 1 ? 1 : pointBound),
      rules_(std::move(rules)) {}

bool DrawingSectionReader::standardStations() const { return state_.job.StationKindFlag == StationFormKind::Standard; }

SectionRead DrawingSectionReader::read(DrawingLayout layout, DrawingSection& section) {
  const LayoutReaders* readers = LayoutInfo(layout).readers;
  if (!readers || !readers->drawing) return SectionRead::End;  // a layout the drawing does not read
  const SectionRead r = (this->*readers->drawing)(section);
  // A value or a line past the reader's bound ended the reading, not the file.
  if (r == SectionRead::End && in_.stopped()) return overlong();
  return r;
}

SectionRead DrawingSectionReader::readCcl(DrawingSection& section) { return readCodedSection(section, Tail::Keyword); }
SectionRead DrawingSectionReader::readGeneral(DrawingSection& section) {
  return readCodedSection(section, Tail::Parameters);
}
SectionRead DrawingSectionReader::readCgh(DrawingSection& section) { return readCodedSection(section, Tail::None); }
SectionRead DrawingSectionReader::readNky(DrawingSection& section) { return readReclamationSection(section, false); }
SectionRead DrawingSectionReader::readNkyHd(DrawingSection& section) { return readReclamationSection(section, true); }

bool DrawingSectionReader::beginRecord(DrawingSection& section) {
  CurrentSection& cur = state_.current;
  cur.PointCount = 1;
  cur.CentreIndex = 1;
  cur.TokenSuffixFlag = false;
  section.rawStation.clear();
  section.kind = RecordKind::Measured;
  section.markerToken.clear();
  section.points.clear();
  // The texts' strings wait in the reader for the next section's texts, which are decoded into their
  // room rather than into strings made anew.
  if (!section.distanceTexts.empty()) textRoom_ = std::move(section.distanceTexts);
  section.distanceTexts.clear();
  section.negative = false;
  if (!nextStation(token_)) return false;
  section.rawStation = token_;
  cur.CurrentStationText = token_;
  return true;
}

bool DrawingSectionReader::stationAccepted(bool hsyWording) {
  const bool signed_ = token_.contains(QLatin1Char('+')) || token_.contains(QLatin1Char('-'));
  return signed_ || !rules_.askUnsignedStation || askStandardStation(token_, hsyWording);
}

SectionRead DrawingSectionReader::checkedCountAndCentre(const QString& station, int& n) {
  if (const SectionRead r = checkedCount(station, n); r != SectionRead::Section) return r;
  if (!next(token_)) return endedInside();
  return checkedCentre(station, n);
}

SectionRead DrawingSectionReader::readNumberPair(SectionPoint& p, int point) {
  if (!next(token_)) return endedInside();
  if (!pointNumber(token_, false, p.distance)) return SectionRead::Stop;
  if (!strayCodeLetThrough(token_, point)) return SectionRead::Stop;
  if (!next(token_)) return endedInside();
  if (!pointNumber(token_, true, p.elevation)) return SectionRead::Stop;
  return SectionRead::Section;
}

namespace {
bool IsDigitAt(QStringView field, size_t i) { return IsAsciiDigit(field[static_cast<qsizetype>(i)]); }
bool IsDigitAt(std::string_view field, size_t i) { return field[i] >= '0' && field[i] <= '9'; }

// The length of a coded field's number part: the field less the one to four characters after its
// last digit ("76.3hy" -> "76.3"), as the token splitter cuts a code. On bytes, only for a field of
// ASCII bytes, whose characters they are.
template <class View>
size_t NumberPartLength(View field) {
  const auto size = static_cast<size_t>(field.size());
  size_t end = size;
  while (end > 0 && !IsDigitAt(field, end - 1)) --end;
  return end > 0 && size - end <= 4 ? end : size;
}
QStringView WithoutCode(QStringView field) { return field.left(static_cast<qsizetype>(NumberPartLength(field))); }
std::string_view WithoutCode(std::string_view field) { return field.substr(0, NumberPartLength(field)); }

// A single holds what the drawing draws: 1e308 is a number, but none of the drawing's values.
std::optional<double> WithinSingle(std::optional<double> v) {
  if (!v || std::fabs(*v) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
  return v;
}
}  // namespace

std::optional<double> SectionPointNumber(QStringView field, bool elevation) {
  return WithinSingle(StrictNumber(elevation ? field : WithoutCode(field)));
}

std::optional<double> SectionPointNumber(std::string_view field, bool elevation) {
  // An elevation's bytes read as a number exactly when its decoded text does (no byte of a GBK
  // character is part of a number, nor is any character outside ASCII). A distance's code is cut by
  // characters: on the bytes only when they are ASCII.
  if (elevation || AsciiBytes(field)) return WithinSingle(StrictNumber(elevation ? field : WithoutCode(field)));
  return SectionPointNumber(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())), elevation);
}

bool DrawingSectionReader::pointNumber(QStringView field, bool elevation, float& into) {
  if (const std::optional<double> v = SectionPointNumber(field, elevation)) {
    into = static_cast<float>(*v);
    return true;
  }
  fail(QStringLiteral("断面 %1 的%2“%3”不是数值，无法绘图。")
           .arg(ShortExcerpt(state_.current.CurrentStationText),
                elevation ? QStringLiteral("高程") : QStringLiteral("距离"), ShortExcerpt(field)));
  return false;
}

bool DrawingSectionReader::pointNumber(std::string_view field, bool elevation, float& into) {
  if (const std::optional<double> v = SectionPointNumber(field, elevation)) {
    into = static_cast<float>(*v);
    return true;
  }
  // Only a fault is decoded, for its message.
  return pointNumber(DecodeGbk(field.data(), static_cast<qsizetype>(field.size())), elevation, into);
}

bool DrawingSectionReader::next(QString& token) { return in_.readToken(token); }

// Empty fields where a station belongs (blank lines between or after the records) are passed over;
// the end of the file there is the normal end.
bool DrawingSectionReader::nextStation(QString& token) {
  do {
    if (!next(token)) return false;
  } while (token.isEmpty());
  return true;
}

SectionRead DrawingSectionReader::fail(const QString& text) {
  ui_.message(text, Buttons::Ok, Icon::Critical, kErrorTitle);
  return SectionRead::Stop;
}

bool DrawingSectionReader::takeStationValue(const QString& station, std::optional<double> value) {
  if (!value) return true;
  if (!StationMetresFitText(*value)) {
    fail(StationTooLargeMessage(station, state_.job.SourceFileName));
    return false;
  }
  state_.current.CurrentStationValue = *value;
  return true;
}

SectionRead DrawingSectionReader::endedInside() {
  if (in_.stopped()) return overlong();
  return fail(WithFileEnd(SectionCutShortText(state_.current.CurrentStationText), state_.job.SourceFileName));
}

SectionRead DrawingSectionReader::overlong() {
  return fail(ReadStopMessage(state_.job.SourceFileName, in_));
}

bool DrawingSectionReader::askStandardStation(const QString& station, bool hsyWording) {
  const bool ownWording = use_ == SectionReaderUse::PageCount && !hsyWording;
  const QString text = ShortExcerpt(station) +
                       (ownWording ? QStringLiteral("桩号位置无+符号，是否正确？，请检查文件")
                                   : QStringLiteral("桩号位置无+号，是否正确？，请检查文件")) +
                       state_.job.SourceFileName;
  return ui_.message(text, Buttons::AbortRetryIgnore, Icon::None, QStringLiteral("数据提示")) == Answer::Ignore;
}

bool DrawingSectionReader::askUndefinedCode(const QString& shown, const QString& code, const QString& title, int point) {
  return ui_.message(UndefinedCodeText(shown, code, state_.current.CurrentStationText, point), Buttons::AbortRetryIgnore,
                     Icon::None, title) == Answer::Ignore;
}

bool DrawingSectionReader::strayCodeLetThrough(const QString& distance, int point) {
  // The page pre-count looks no code up: the run asks, once.
  if (use_ != SectionReaderUse::DrawingRun) return true;
  const QString question = StrayCodeQuestion(distance, state_.current.CurrentStationText, point);
  return question.isEmpty() ||
         ui_.message(question, Buttons::AbortRetryIgnore, Icon::None, rules_.distanceCodeTitle) == Answer::Ignore;
}

SectionRead DrawingSectionReader::checkedCount(const QString& station, int& n) {
  if (IsBlankField(token_)) return fail(QStringLiteral("断面 %1 的总点数为空，无法绘图。").arg(station));
  if (ReadWholeField(token_, 1, pointBound_, n)) {
    state_.current.PointCount = n;
    return SectionRead::Section;
  }
  const std::optional<double> v = StrictNumber(token_);
  if (v && *v == std::floor(*v) && *v > pointBound_) {
    return fail(QStringLiteral("断面 %1 的点数 %2 超过了上限 %3。").arg(ShortExcerpt(station), ShortExcerpt(token_)).arg(pointBound_));
  }
  return fail(QStringLiteral("断面 %1 的点数 %2 不是 1 到 %3 之间的整数。").arg(ShortExcerpt(station), ShortExcerpt(token_)).arg(pointBound_));
}

SectionRead DrawingSectionReader::checkedCentre(const QString& station, int n) {
  int k = 0;
  if (IsBlankField(token_)) return fail(QStringLiteral("断面 %1 的中桩序号为空，无法绘图。").arg(ShortExcerpt(station)));
  if (!ReadWholeField(token_, 1, n, k)) {
    return fail(QStringLiteral("断面 %1 的中桩序号 %2 不在 1 到 %3 之间。").arg(ShortExcerpt(station), ShortExcerpt(token_)).arg(n));
  }
  state_.current.CentreIndex = k;
  return SectionRead::Section;
}

// The point-count field of a "ccl", "zdy" or "cgh" record: a number, or the marker of a P or PP
// record, which ends there.
SectionRead DrawingSectionReader::readCountField(DrawingSection& section) {
  CurrentSection& cur = state_.current;
  if (!next(token_)) return endedInside();
  cur.TokenText = token_;
  if (IsBlankField(token_)) {
    return fail(QStringLiteral("断面 %1 的总点数为空，无法绘图。").arg(ShortExcerpt(cur.CurrentStationText)));
  }
  const CountField kind = ClassifyCountField(token_);
  if (kind == CountField::Bad || kind == CountField::BadAfterDigit) {
    if (use_ == SectionReaderUse::DrawingRun) {
      ui_.message(ShortExcerpt(cur.CurrentStationText) + QLatin1Char('\r') + ShortExcerpt(token_) +
                      QStringLiteral("的总点数位置只有p与pp可以输入，返回修改数据："),
                  Buttons::Ok, Icon::Critical, QStringLiteral("数据结束符错误提示"));
    } else if (kind == CountField::BadAfterDigit) {
      ui_.message(ShortExcerpt(cur.CurrentStationText) + QStringLiteral("的总点数位置出现非法字符,如是加点应为p，返回修改数据：") + ShortExcerpt(token_),
                  Buttons::Ok, Icon::Critical, QStringLiteral("数据结束符错误提示"));
    } else {
      ui_.message(ShortExcerpt(cur.CurrentStationText) + QStringLiteral(" 的总点数位置非法输入，如是加点说明应为pp，返回修改数据：") +
                      ShortExcerpt(token_),
                  Buttons::Ok, Icon::Critical, QStringLiteral("数据节制符错误提示"));
    }
    return SectionRead::Stop;
  }
  if (kind == CountField::AddedPoint || kind == CountField::Structure) {
    section.kind = kind == CountField::AddedPoint ? RecordKind::AddedPoint : RecordKind::Structure;
    section.markerToken = token_;
    return SectionRead::Marker;
  }
  return SectionRead::Section;
}

SectionRead DrawingSectionReader::readCodedSection(DrawingSection& section, Tail tail) {
  CurrentSection& cur = state_.current;
  if (!beginRecord(section)) return SectionRead::End;
  if (standardStations()) {
    if (!stationAccepted(false)) return SectionRead::Stop;
    QString station = token_;
    if (StartsWithK(station)) station.remove(0, 1);
    const QString beforeSplit = station;
    int length = 0;
    SplitFeatureSuffix(station, length, cur.TokenClass, cur.TokenSuffixFlag, state_.AddedPointsFlag, ui_);
    cur.CurrentStationText = station;
    FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
    if (cur.SectionPointTotal == CodeUndefined) {
      const QString& shown = use_ == SectionReaderUse::DrawingRun ? beforeSplit : section.rawStation;
      if (!askUndefinedCode(shown, cur.TokenClass, QStringLiteral("桩号后字符是否合理判断"))) return SectionRead::Stop;
    }
    if (!takeStationValue(section.rawStation, StationValueSigned(station))) return SectionRead::Stop;
  } else {
    cur.CurrentStationValue += 1;
  }

  if (const SectionRead r = readCountField(section); r != SectionRead::Section) return r;
  const QString station = cur.CurrentStationText;
  int n = 0;
  if (const SectionRead r = checkedCountAndCentre(station, n); r != SectionRead::Section) return r;
  const bool run = use_ == SectionReaderUse::DrawingRun;
  section.points.resize(static_cast<size_t>(n));
  if (run) {
    section.distanceTexts = std::move(textRoom_);
    textRoom_.clear();
    section.distanceTexts.resize(static_cast<size_t>(n));
  }
  for (int i = 0; i < n; ++i) {
    SectionPoint& p = section.points[static_cast<size_t>(i)];
    // The distance field as bytes: its number is read from them, and only the run, which keeps its
    // text and looks its code up, decodes it.
    std::string_view field;
    if (!in_.readToken(field)) return endedInside();
    QString* text = run ? &section.distanceTexts[static_cast<size_t>(i)] : nullptr;
    if (text) DecodeGbkInto(field.data(), static_cast<qsizetype>(field.size()), *text);
    if (!pointNumber(field, false, p.distance)) return SectionRead::Stop;
    if (p.distance < 0) section.negative = true;
    if (text) {
      bool scratchMark = false;
      const int codeLength = FeatureCodeLength(*text, cur.TokenClass, scratchMark, state_.AddedPointsFlag);
      if (codeLength < 0) ShowFaultyFeatureCode(ui_, *text, cur.TokenClass);
      FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
      if (cur.SectionPointTotal == CodeUndefined) {
        if (!askUndefinedCode(*text, cur.TokenClass, rules_.distanceCodeTitle, i + 1)) return SectionRead::Stop;
        // What the user lets through keeps its code of letters or characters, but no stray control
        // byte: a distance of nothing else keeps its number alone.
        *text = WithoutControlBytes(*text);
        p.code = WithoutControlBytes(cur.TokenClass);
      } else if (cur.TokenClass != QLatin1String("shuzi")) {
        p.code = cur.TokenClass;
      }
    }
    // The elevation is a number: read as bytes, never decoded.
    std::string_view elevation;
    if (!in_.readToken(elevation)) return endedInside();
    if (!pointNumber(elevation, true, p.elevation)) return SectionRead::Stop;
  }

  if (tail == Tail::Keyword) return readTrailer(section);
  if (tail == Tail::Parameters) {
    const float count = state_.job.SheetParameterCount;
    const double m = std::isfinite(count) && count > 0 ? std::floor(count) : 0;
    for (double i = 0; i < m; ++i) {
      if (!next(token_)) return endedInside();
    }
  }
  return SectionRead::Section;
}

SectionRead DrawingSectionReader::readTrailer(DrawingSection& section) {
  CurrentSection& cur = state_.current;
  if (!next(token_)) return endedInside();
  const QString keyword = token_.toUpper();
  state_.job.MethodCode = keyword;
  const int count = StandardTrailerKeywords().value(keyword, 0);
  if (count == 0) {
    if (use_ == SectionReaderUse::DrawingRun) return SectionRead::Section;
    ui_.message(QStringLiteral("数据格式选择有误，此文件数据不是*.ccl，请重新判断！"), Buttons::Ok, Icon::Question,
                kErrorTitle);
    return SectionRead::Stop;
  }
  // The values as bytes: a number is read from them as from its text (no byte outside ASCII is part of
  // one), and only the texts kept are decoded. Nothing is kept before the last value is read.
  const bool kept = keyword.startsWith(QLatin1Char('Q'));  // QJG, QYG, QWG, QJJGC: kept as text
  // The values the drawing draws as numbers (the levelling values, the coordinates, QJG's true and
  // false heights) are each one number, or the section is refused naming it: a typo was drawn at its
  // leading digits, an empty value at 0. QYG, QWG and QJJGC keep theirs as written, never drawn.
  const bool drawn = !kept || keyword == QLatin1String("QJG");
  std::array<QString, 2> texts;
  std::array<double, 4> values{};
  for (int i = 0; i < count; ++i) {
    std::string_view value;
    if (!in_.readToken(value)) return endedInside();
    const auto at = static_cast<size_t>(i);
    const std::optional<double> v = drawn ? StrictNumber(value) : std::nullopt;
    if (drawn && !v) {
      const QString station = ShortExcerpt(cur.CurrentStationText);
      if (IsBlankField(value)) {
        return fail(QStringLiteral("断面 %1 的 %2 第 %3 个参数为空，无法绘图。").arg(ShortExcerpt(station), ShortExcerpt(keyword)).arg(i + 1));
      }
      return fail(QStringLiteral("断面 %1 的 %2 参数“%3”不是数字，无法绘图。")
                      .arg(station, keyword, ShortExcerpt(DecodeGbk(value.data(), static_cast<qsizetype>(value.size())))));
    }
    if (kept && at < texts.size()) {
      DecodeGbkInto(value.data(), static_cast<qsizetype>(value.size()), texts[at]);
    } else if (!kept && at < values.size()) {
      values[at] = *v;
    }
  }
  const auto numbers = [&](auto& into) {
    for (size_t i = 0; i < into.size(); ++i) into[i] = values[i];
  };
  if (kept) {
    cur.MethodKeywordB = texts[0];
    cur.MethodKeywordA = texts[1];
  } else if (keyword.startsWith(QLatin1String("RTK"))) {
    numbers(section.centreCoordinates);
  } else if (keyword == QLatin1String("DHD")) {
    numbers(section.endCoordinates);
  } else {  // SZY, SZY_GL, SJJGC
    numbers(section.levellingValues);
  }
  return SectionRead::Section;
}

SectionRead DrawingSectionReader::readHsy(DrawingSection& section) {
  CurrentSection& cur = state_.current;
  if (!beginRecord(section)) return SectionRead::End;
  if (standardStations()) {
    if (!stationAccepted(true)) return SectionRead::Stop;
    if (!takeStationValue(token_, StationValueSigned(token_))) return SectionRead::Stop;
  } else {
    cur.CurrentStationValue += 1;
  }
  const QString station = cur.CurrentStationText;
  if (!next(token_)) return endedInside();
  cur.TokenText = token_;
  int n = 0;
  if (const SectionRead r = checkedCountAndCentre(station, n); r != SectionRead::Section) return r;
  section.points.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    if (const SectionRead r = readNumberPair(section.points[static_cast<size_t>(i)], i + 1); r != SectionRead::Section) return r;
  }
  return SectionRead::Section;
}

SectionRead DrawingSectionReader::readReclamationSection(DrawingSection& section, bool pointLines) {
  CurrentSection& cur = state_.current;
  if (!beginRecord(section)) return SectionRead::End;
  if (standardStations()) {
    if (StartsWithK(cur.CurrentStationText)) cur.CurrentStationText.remove(0, 1);
    if (!takeStationValue(section.rawStation, StationValueSignedOrNumber(cur.CurrentStationText))) return SectionRead::Stop;
  } else {
    cur.CurrentStationValue += 1;
  }
  const QString station = cur.CurrentStationText;
  if (!next(token_)) return endedInside();
  cur.MethodKeywordB = token_;  // the centre-stake elevation, not drawn
  // Not drawn, but a typo there is refused as every reader of the layout refuses it.
  float centreElevation = 0;
  if (!pointNumber(TrimBlanks(token_), true, centreElevation)) return SectionRead::Stop;
  if (!next(token_)) return endedInside();
  cur.TokenText = token_;
  int n = 0;
  if (const SectionRead r = checkedCount(station, n); r != SectionRead::Section) return r;

  cur.CentreIndex = 1;
  section.points.resize(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    SectionPoint& p = section.points[static_cast<size_t>(i)];
    if (!pointLines) {
      if (const SectionRead r = readNumberPair(p, i + 1); r != SectionRead::Section) return r;
    } else {
      if (!in_.readLine(token_)) return endedInside();
      if (use_ == SectionReaderUse::PageCount) continue;  // the pre-count only passes the line
      // Distance, a comma, the elevation and normally a closing comma with the code after it: a
      // line without the closing comma has no code (as every reader of the layout takes it); a
      // line without any comma has lost step.
      const qsizetype first = token_.indexOf(QLatin1Char(','));
      if (first < 0) {
        // On the file's last line the file was cut inside the point line: named with its line.
        return fail(WithLastLine(
            QStringLiteral("断面 %1 的点数据行缺少逗号，应为“距离,高程,代码”：%2").arg(ShortExcerpt(station), ShortExcerpt(token_)),
            state_.job.SourceFileName, in_));
      }
      const qsizetype second = token_.indexOf(QLatin1Char(','), first + 1);
      const qsizetype elevationEnd = second < 0 ? token_.size() : second;
      const QString distance = TrimBlanks(QStringView(token_).left(first));
      if (!pointNumber(distance, false, p.distance) ||
          !pointNumber(TrimBlanks(QStringView(token_).mid(first + 1, elevationEnd - first - 1)), true, p.elevation) ||
          !strayCodeLetThrough(distance, i + 1)) {
        return SectionRead::Stop;
      }
      p.code = second < 0 ? QString() : TrimBlanks(QStringView(token_).mid(second + 1)).toUpper();
    }
    if (p.distance < 0) cur.CentreIndex += 1;
  }
  return SectionRead::Section;
}

bool IsSkippedAddedSection(ConstSectionReaderState state) {
  return !state.AddedPointsFlag && state.current.TokenSuffixFlag;
}

void PrepareDistances(DrawingLayout layout, DrawingSection& section, int& centre) {
  std::vector<SectionPoint>& pts = section.points;
  if (pts.empty()) return;
  const auto distanceAt = [&](int i) { return pts[static_cast<size_t>(i)].distance; };
  const int n = static_cast<int>(pts.size());
  const CentreRule rule = LayoutInfo(layout).centre;
  if (rule == CentreRule::Offsets) {
    centre = SectionCentreIndex(centre, n, distanceAt);
    const float first = pts.front().distance;
    for (SectionPoint& p : pts) p.distance = p.distance - first;
    return;
  }
  const bool reclamation = rule == CentreRule::Header;
  if (!reclamation && !section.negative) return;
  // The exchange sort of the drawings: points of equal distance end in the order it leaves them.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    for (size_t j = i + 1; j < pts.size(); ++j) {
      if (pts[i].distance > pts[j].distance) std::swap(pts[i], pts[j]);
    }
  }
  // The reclamation layouts store no K: the one rule with K = 1, on the sorted points.
  centre = reclamation ? ReclamationCentreIndex(n, distanceAt) : SectionCentreIndex(centre, n, distanceAt);
  const float first = pts.front().distance;
  for (SectionPoint& p : pts) p.distance = std::fabs(p.distance - first);
}

bool CheckDistances(Ui& ui, const QString& station, const DrawingSection& section, bool askRepeats,
                    DistanceNumbers numbers) {
  const QString title = QStringLiteral("横断绘图提示");
  const auto ask = [&](const QString& text) {
    return ui.message(text, Buttons::AbortRetryIgnore, Icon::None, title) == Answer::Ignore;
  };
  const bool exact = section.exact();
  const Precision precision = exact ? Precision::Double : Precision::Single;
  const size_t n = exact ? section.exactDistances.size() : section.points.size();
  const auto d = [&](size_t i) {
    return exact ? section.exactDistances[i] : static_cast<double>(section.points[i].distance);
  };
  const auto number = [&](double v) {
    return numbers == DistanceNumbers::Shortest ? PlainNumberLeadingZero(v, precision) : NumberText(v, precision);
  };
  // Distances rising strictly from point to point (nearly every section) hold no equal pair and no
  // pair out of order: one pass instead of the two passes over every pair. A NaN stops the rise, so
  // such a section takes the pairs as before.
  bool rising = true;
  for (size_t i = 1; rising && i < n; ++i) rising = d(i - 1) < d(i);
  for (size_t i = 0; !rising && i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (askRepeats && d(i) == d(j) && !ask(station + QStringLiteral("距离输入重复") + number(d(i)))) return false;
    }
  }
  for (size_t i = 0; !rising && i < n; ++i) {
    for (size_t j = i + 1; j < n; ++j) {
      if (d(i) > d(j) && !ask(station + QStringLiteral("距离输入输倒") + QLatin1Char('\r') + number(d(i)) +
                              QStringLiteral("--") + number(d(j)))) {
        return false;
      }
    }
  }
  bool zero = false;
  for (size_t i = 0; i < n; ++i) zero = zero || d(i) == 0;
  return zero || ask(station + QStringLiteral("没有零点输入"));
}

QString WithoutLeadingK(const QString& text) { return StartsWithK(text) ? text.mid(1) : text; }

std::optional<double> DrawingStationValue(const QString& station) {
  return StationValueSigned(WithoutLeadingK(TrimBlanks(station)));
}

namespace {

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
  return StrictNumber(joined).has_value();  // "1e400" is no station either
}

}  // namespace

QString StationBoxesRefusal(const QString& start, const QString& end) {
  for (const QString& text : {start, end}) {
    if (!IsStationOrNumber(WithoutLeadingK(text))) {
      return QStringLiteral("桩号“%1”既不是桩号也不是数字，请重新输入起终点桩号！").arg(ShortExcerpt(text));
    }
  }
  return QString();
}

}  // namespace velmora
