// Reading the alignment tools' point files and the start chainage.
//
// Each line is split at its commas from left to right; the number of commas is fixed by the layout
// and a missing or surplus comma ends the run with a message naming the line. Coordinates are
// doubles as read. Every coordinate field must be a number as a whole (blanks inside the CASS
// northing are dropped first); a "D" exponent reads as "E" ("1D2" is 100), in coordinates, radii
// and the start chainage alike.
//
// Decisions:
// - A coordinate field that is not a number (an empty one included) ends the run like a comma
//   error; read as 0 it would silently move a turning point to the origin.
// - The CASS northing is checked as a whole number like the other coordinates: taken as a leading
//   number, an empty or damaged one ("B,,500000.00,,0") would put the point on the equator and give
//   a leg of thousands of kilometres under the success message.
// - "1D2" (a Fortran-style exponent) reads as 100, not 1.
// - A point beyond the 1001st ends the run with a message.
// - Blanks inside a start chainage are ignored wherever they stand, so "0+ 050" is 50, not a number
//   cut short at the blank.
#include "alignment/alignment_input.h"

#include <cmath>

#include <optional>

#include "fieldcalc/output_naming.h"
#include "platform/choice_table.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/replace_question.h"
#include "platform/text_reader.h"
#include "platform/text_util.h"
#include "platform/text_writer.h"
#include "platform/ui_port.h"
#include "alignment/alignment_state.h"
#include "alignment/angle_texts.h"

namespace velmora {
namespace {

QString NoBlanks(QStringView text) {
  QString out = text.toString();
  out.remove(QLatin1Char(' '));
  return out;
}

constexpr ChoiceWord<AlignmentLayout> kLayoutWords[] = {
    {AlignmentLayout::Dat, "DAT"}, {AlignmentLayout::Dne, "DNE"}, {AlignmentLayout::Den, "DEN"}, {AlignmentLayout::Dneh, "DNEH"}};

// The commas of a line of the layout.
int CommasOf(AlignmentLayout layout) {
  switch (layout) {
    case AlignmentLayout::Dat: return 4;
    case AlignmentLayout::Dneh: return 3;
    case AlignmentLayout::Dne:
    case AlignmentLayout::Den: return 2;
  }
  return 2;
}

const char16_t* const kMissingComma[] = {u"第一个逗号不存在。", u"第二个逗号不存在。", u"第三个逗号不存在。",
                                         u"第四个逗号不存在。"};

QString SurplusCommaMessage(int commas) {
  switch (commas) {
    case 4: return QStringLiteral("行数据存在第五个逗号，数据格式有问题！。");
    case 3: return QStringLiteral("行数据存在第四个逗号，数据格式有问题！。");
    default: return QStringLiteral("行数据存在第三个逗号，数据格式有问题！。");
  }
}

}  // namespace

QLatin1String AlignmentLayoutWord(AlignmentLayout layout) { return WordIn(kLayoutWords, layout); }
std::optional<AlignmentLayout> AlignmentLayoutOf(const QString& word) { return ChoiceIn(kLayoutWords, word); }

int CommaFields::split(const QString& line, int commas) {
  line_ = &line;
  commas_ = commas;
  qsizetype from = 0;
  for (int k = 0; k < commas; ++k) {
    comma_[k] = line.indexOf(QLatin1Char(','), from);
    if (comma_[k] < 0) return k;
    from = comma_[k] + 1;
  }
  return line.indexOf(QLatin1Char(','), from) >= 0 ? commas : -1;
}

QStringView CommaFields::field(int f) const {
  const qsizetype begin = f == 1 ? 0 : comma_[f - 2] + 1;
  const qsizetype end = f == commas_ + 1 ? line_->size() : comma_[f - 1];
  return QStringView(*line_).mid(begin, end - begin);
}

double CommaFields::strictNumber(int f, bool& ok) const { return StrictAlignmentNumber(field(f), ok); }

QString WithEExponent(QStringView text) {
  QString out = text.toString();
  for (QChar& c : out) {
    if (c == QLatin1Char('D') || c == QLatin1Char('d')) c = QLatin1Char('E');
  }
  return out;
}

double StrictAlignmentNumber(QStringView text, bool& ok) {
  const std::optional<double> v = StrictNumber(WithEExponent(TrimBlanks(text)));
  if (!v) {
    ok = false;
    return 0;
  }
  return *v;
}

QString FirstFaultyField(const CommaFields& fields, int from, int to, bool withinSingle, int mayBeEmpty) {
  for (int f = from; f <= to; ++f) {
    if (f == mayBeEmpty && IsBlankField(fields.field(f))) continue;
    bool ok = true;
    const double v = fields.strictNumber(f, ok);
    if (ok && (!withinSingle || IsFiniteResult(ToSingle(v)))) continue;
    const QString token = TrimBlanks(fields.field(f));
    if (ok) return QStringLiteral("（第 %1 项“%2”超出数值范围）").arg(f).arg(ShortExcerpt(token));
    return token.isEmpty() ? QStringLiteral("（第 %1 项为空）").arg(f)
                           : QStringLiteral("（第 %1 项“%2”不是数字）").arg(f).arg(ShortExcerpt(token));
  }
  return {};
}

bool IsBlankLine(QStringView line) {
  for (QChar c : line) {
    if (c != QLatin1Char(' ')) return false;
  }
  return true;
}

QString UnknownAlignmentLayoutMessage(const QString& word) {
  return QStringLiteral("原数据格式“") + word + QStringLiteral("”无法读取，请选择原数据格式后再计算！");
}

double AlignmentStartChainage(QString& startText, bool* ok) {
  if (startText.startsWith(QLatin1Char('k')) || startText.startsWith(QLatin1Char('K'))) startText.remove(0, 1);
  return StartChainageValue(startText, ok);
}

double StartChainageValue(QStringView startText, bool* ok) {
  const QString text = WithEExponent(NoBlanks(startText));
  if (ok) *ok = true;
  // An empty start is the route's beginning, 0; anything else must be one number once its "+" or
  // "-" is taken out ("0+1OO" is refused where ok is asked for, not read as 0+1).
  const auto value = [&](const QString& number) {
    if (number.isEmpty()) return 0.0;
    const std::optional<double> v = StrictNumber(number);
    if (!v && ok) *ok = false;
    return v.value_or(0.0);
  };
  const auto without = [&](QChar sign) {
    QString joined = text;
    joined.remove(joined.indexOf(sign), 1);
    return value(joined);
  };
  if (text.contains(QLatin1Char('-'))) return -without(QLatin1Char('-'));
  if (text.contains(QLatin1Char('+'))) return without(QLatin1Char('+'));
  return value(text);
}

std::optional<std::vector<AlignmentPoint>> ReadAlignmentPoints(TextReader& in, const QString& fileName, AlignmentLayout layout,
                                                               const QString& errorTitle, Ui& ui,
                                                               int& radiusCodes) {
  radiusCodes = 0;
  const int expected = CommasOf(layout);
  std::vector<AlignmentPoint> points;
  // A refusal names the line by its text and its place in the file.
  qint64 lineNumber = 0;
  const auto fail = [&](const QString& message, const QString& line) {
    ui.message(WithFileLine(message + ShortExcerpt(line), fileName, lineNumber), Buttons::Ok, Icon::Critical, errorTitle);
    return std::nullopt;
  };
  QString line;
  CommaFields fields;
  while (in.readLine(line)) {
    ++lineNumber;
    if (IsBlankLine(line)) continue;
    const int fault = fields.split(line, expected);
    if (fault >= 0 && fault < expected) return fail(QString::fromUtf16(kMissingComma[fault]), line);
    if (fault == expected) return fail(SurplusCommaMessage(expected), line);
    if (static_cast<int>(points.size()) == kMaxAlignmentPoints) {
      return fail(QStringLiteral("点数超过1001个，本行及以后的数据无法计算："), line);
    }
    const auto field = [&](int f) { return fields.field(f); };
    bool numbersOk = true;
    const auto strict = [&](int f) { return fields.strictNumber(f, numbersOk); };
    AlignmentPoint p;
    p.name = TrimBlanks(field(1));
    switch (layout) {
      case AlignmentLayout::Dat:
        p.code = TrimBlanksLeft(field(2));
        p.E = strict(3);
        p.N = StrictAlignmentNumber(NoBlanks(field(4)), numbersOk);
        p.H = strict(5);
        if (p.code.startsWith(QLatin1Char('r'), Qt::CaseInsensitive)) ++radiusCodes;
        break;
      case AlignmentLayout::Dne:
        p.N = strict(2);
        p.E = strict(3);
        p.H = kNoHeight;
        break;
      case AlignmentLayout::Den:
        p.E = strict(2);
        p.N = strict(3);
        p.H = kNoHeight;
        break;
      case AlignmentLayout::Dneh:
        p.N = strict(2);
        p.E = strict(3);
        p.H = strict(4);
        break;
    }
    // The line names the point and shows the field.
    // A number beyond single precision is no coordinate: the legs' squares and the tables' masks
    // would turn it into infinities or numbers of 300 digits.
    const auto fits = [](double v) { return IsFiniteResult(ToSingle(v)); };
    if (!numbersOk || !fits(p.E) || !fits(p.N) || !(std::isnan(p.H) || fits(p.H))) {
      return fail(QStringLiteral("行数据存在不是数字的坐标或高程，数据格式有问题！。") +
                      FirstFaultyField(fields, layout == AlignmentLayout::Dat ? 3 : 2, expected + 1, true),
                  line);
    }
    points.push_back(std::move(p));
  }
  // A line past the reader's bound ended the reading, not the file.
  if (in.stopped()) {
    ui.message(ReadStopMessage(fileName, in), Buttons::Ok, Icon::Critical, errorTitle);
    return std::nullopt;
  }
  return points;
}

bool AlignmentRunMayStart(const AlignmentJob& job, Ui& ui, const QStringList& outputs, const QString& title) {
  if (!job.MethodCode) {
    ui.message(UnknownAlignmentLayoutMessage(job.UnknownMethodWord), Buttons::Ok, Icon::Critical, title);
    return false;
  }
  for (const QString& out : outputs) {
    if (OutputIsInput(out, job.SourceFileName)) {
      ui.message(OutputIsInputMessage(), Buttons::Ok, Icon::Critical, title);
      return false;
    }
  }
  // Every output's name before anything is written (a folder named as the drawing would otherwise be
  // refused only after the tables were put in place).
  return OutputNamesMayBeWritten(ui, outputs, title);
}

bool WritesAlignmentPointFile(AlignmentMode mode) {
  return mode == AlignmentMode::TurningPointTable || mode == AlignmentMode::TurningPointsCurvesStations;
}

bool MayReplaceAlignmentOutputs(Ui& ui, const QStringList& outputs) {
  const QString title = QStringLiteral("根据坐标文件反算折角、里程！");
  if (!OutputNamesMayBeWritten(ui, outputs, title)) return false;
  // A run on these outputs killed (or failed) between its renames is told first.
  TellInterruptedCommit(ui, outputs, title);
  const QStringList existing = ExistingFiles(outputs);
  if (existing.isEmpty()) return true;
  const Answer a =
      AskWithSafeAnswer(ui,
                        QStringLiteral("保存的文件名已经存在，是否覆盖现有文件？") + ReplacedFileLines(existing) +
                            QStringLiteral("\r\r（如果刚才的 dxf文件调阅到autocad没有退出，\r可因文件名相同导致权限等错误而中断运行！）"),
                        Buttons::YesNo, Icon::Critical, title);
  return a == Answer::Yes;
}

constexpr double kShortestLeg = 0.01;

bool LegsHaveLength(const std::vector<AlignmentPoint>& p, Ui& ui, const QString& title) {
  for (size_t i = 1; i < p.size(); ++i) {
    const double dN = p[i].N - p[i - 1].N, dE = p[i].E - p[i - 1].E;
    const bool same = dN == 0 && dE == 0;
    const double length = std::hypot(dN, dE);
    if (!same && !(length < kShortestLeg)) continue;
    const QString why = same ? QStringLiteral("坐标相同，边长为0")
                             : QStringLiteral("相距") + QString::number(length, 'f', 4) + QStringLiteral("米，边长不足0.01米");
    ui.message(QStringLiteral("折点") + ShortExcerpt(p[i - 1].name) + QStringLiteral("与折点") + ShortExcerpt(p[i].name) + why +
                   QStringLiteral("，无法确定方向，请删除重复的点！"),
               Buttons::Ok, Icon::Critical, title);
    return false;
  }
  return true;
}

}  // namespace velmora
