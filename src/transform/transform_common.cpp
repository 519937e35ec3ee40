/*
 * Provides the steps the section transformations share: cutting feature codes off labels, coding a
 * record's points, checking trailer values, reading range boxes and wording the refusals. A label
 * passes through SplitAndKnow, which leaves its findings in state.current; LabelCode then turns
 * the result into the point's code or ends the run. Both LabelCodes forms take the points in order
 * and finish on the last label, because later code may read the splitter's state that label
 * leaves. The checks that return text use an empty string for acceptance.
 */
#include "transform/transform_common.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/feature_codes.h"
#include "fieldcalc/layouts/layout_writers.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/section_reader.h"
#include "platform/byte_append.h"
#include "platform/gbk.h"
#include "fieldcalc/station_value.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/gbk.h"
#include "platform/text_util.h"
#include "transform/transform_state.h"

namespace velmora {

bool SplitAndKnow(TransformState state, Ui& ui, QString& token, QString& code) {
  CurrentSection& cur = state.current;
  if (EndsInDigit(token)) {
    // A number without a code, as most labels are: what the splitter and the lookup give for it.
    cur.TokenClass = QStringLiteral("shuzi");
    cur.SectionPointTotal = CodeIsNumber;
    cur.FeatureCodeValue.clear();
    code = cur.TokenClass;
    return true;
  }
  // The lookup works on the class the splitter has just left in cur.TokenClass, so these two calls
  // cannot change places. The code is handed back even when it is unknown, since callers quote it
  // in their question.
  int length = 0;
  SplitFeatureSuffix(token, length, cur.TokenClass, cur.TokenSuffixFlag, state.drawing.AddedPointsFlag, ui);
  FeatureNameForCode(cur.TokenClass, cur.SectionPointTotal, cur.FeatureCodeValue);
  code = cur.TokenClass;
  return cur.SectionPointTotal != CodeUndefined;
}

// readBytes counts bytes of the GBK line, not characters of the station. With the line "0+100A,5",
// readBytes 6 and the station "0+100", the result is "0+100,5".
void LeadWithStation(QByteArray& line, const QString& station, qsizetype readBytes) {
  line = EncodeGbk(station) + line.mid(readBytes);
}

QString TrailerNumbersRefusal(const SectionRecord& record, const QString& station, bool everyValue) {
  const MethodTrailer& t = record.trailer;
  if (TextTrailerKeyword(t.keyword)) return QString();
  const bool depth = GroupOf(t.keyword) == TrailerGroup::Depth;
  for (int i = 0; i < t.values.size(); ++i) {
    // Without everyValue this leaves the first value of a depth keyword to check; other keywords
    // then pass unread. The first bad value ends the search, so one refusal names one value.
    if (!everyValue && !(depth && i == 0)) continue;
    const QString& v = t.values[i];
    const QString head = QStringLiteral("断面 %1 的 %2 第 %3 个值").arg(ShortExcerpt(station), ShortExcerpt(t.keyword)).arg(i + 1);
    if (IsBlankField(v)) return head + QStringLiteral("为空");
    const std::optional<double> n = StrictNumber(v);
    if (!n) return head + QStringLiteral("“%1”不是数字").arg(ShortExcerpt(v));
    // Compared as doubles, so that a value such as -1e39, finite as a double but beyond a single's
    // range, is caught before it is narrowed.
    if (std::fabs(*n) > static_cast<double>(std::numeric_limits<float>::max())) {
      return head + QStringLiteral("“%1”超出范围").arg(ShortExcerpt(v));
    }
  }
  return QString();
}

double PassedLabelDistance(std::string_view labelBytes, QString& scratch) {
  // A label of ASCII (nearly every one): the number before the code the splitter cuts, on its bytes.
  if (const int code = AsciiBytes(labelBytes) ? AsciiCodeLength(labelBytes) : -1; code >= 0) {
    // For "0hz" with a code of two bytes, the text "0" is read; with a code length of 0 the whole
    // label is. A negative length, which non-ASCII labels are given above, takes the slower way
    // through decoded text.
    return StrictNumber(labelBytes.substr(0, labelBytes.size() - static_cast<size_t>(code)))
        .value_or(std::numeric_limits<double>::quiet_NaN());
  }
  DecodeGbkInto(labelBytes.data(), static_cast<qsizetype>(labelBytes.size()), scratch);
  return PassedLabelDistance(scratch);
}

double PassedLabelDistance(QStringView label) {
  return CodedFieldNumber(TrimBlanks(label)).value_or(std::numeric_limits<double>::quiet_NaN());
}

QString CutShortText(const QString& station, const QString& fileName) {
  return WithFileEnd(StopText(SectionCutShortText(station), QStringLiteral("转换停止。")), fileName);
}

namespace {

// The code of point `j` split off its label; an unknown one is asked about. False when the answer
// ends the run.
bool LabelCode(TransformState state, Ui& ui, SectionRecord& record, qsizetype j, const QString& asRead,
               const QString& title) {
  // The split shortens its argument in place, so it works on a copy and the question can still
  // show the label as read.
  QString label = asRead, code;
  const bool known = SplitAndKnow(state, ui, label, code);
  // Retry ends the run just as Abort does; Ignore is the one answer that goes on. The point is
  // named counting from 1.
  if (!known && ui.message(UndefinedCodeText(asRead, code, record.station, static_cast<int>(j) + 1),
                           Buttons::AbortRetryIgnore, Icon::None, title) != Answer::Ignore) {
    return false;
  }
  // An undefined code the user lets through is no code: the point keeps its number alone.
  SetCode(record.points[static_cast<size_t>(j)].code,
          !known || code == QLatin1String("shuzi") ? QString() : code.toUpper());
  return true;
}

}  // namespace

bool LabelCodes(TransformState state, Ui& ui, SectionRecord& record, const QStringList& labels, const QString& title) {
  // The shorter of the two lists bounds the walk: points without a label keep the code they came
  // with, and no points or no labels succeeds at once. When an answer ends the run, the points
  // before the unknown code are already changed.
  const qsizetype m = std::min<qsizetype>(record.pointCount(), labels.size());
  for (qsizetype j = 0; j < m; ++j) {
    if (EndsInDigit(labels[j]) && j + 1 < m) {
      // No code and nothing to ask; the splitter's state it would leave is set by the last label.
      record.points[static_cast<size_t>(j)].code.clear();
      continue;
    }
    if (!LabelCode(state, ui, record, j, labels[j], title)) return false;
  }
  return true;
}

bool LabelCodes(TransformState state, Ui& ui, ParsedSection& read, const QString& title) {
  SectionRecord& record = read.record;
  const qsizetype m = std::min<qsizetype>(record.pointCount(), static_cast<qsizetype>(read.labelSpans.size()));
  QString label;
  for (const int j : read.codedLabels) {
    // Stopping here relies on codedLabels being in rising order. With m = 5 and coded labels 1 and
    // 4, label 1 is split in the loop and 4 breaks out, to be split once after it.
    if (j + 1 >= m) break;
    read.label(j, label);
    if (EndsInDigit(label)) continue;  // the reader left its point no code
    if (!LabelCode(state, ui, record, j, label, title)) return false;
  }
  if (m == 0) return true;
  read.label(m - 1, label);
  return LabelCode(state, ui, record, m - 1, label, title);
}

bool StrayBytesLetThrough(TransformState state, Ui& ui, const QString& label, const QString& station, int point,
                          const QString& title) {
  if (WithoutControlBytes(label) == label) return true;
  // The split is made for the code the question quotes, and whether the vocabulary knows it
  // changes nothing. It still overwrites the splitter's results in state.current.
  QString number = label, code;
  SplitAndKnow(state, ui, number, code);
  return ui.message(UndefinedCodeText(label, code, station, point), Buttons::AbortRetryIgnore, Icon::None, title) ==
         Answer::Ignore;
}

bool InputReadable(Ui& ui, const QString& name, const QString& title) {
  const QFileInfo info(NativePath(name));
  if (info.isFile() && info.isReadable()) return true;
  ui.message(QStringLiteral("无法打开文件：%1").arg(name), Buttons::Ok, Icon::Critical, title);
  return false;
}

QString EndBoxMissingText(bool standardStations) {
  return standardStations ? QStringLiteral("终点桩号没有输入") : QStringLiteral("断面总数没有输入");
}

void AppendMarkerLine(QByteArray& out, const SectionRecord& r) {
  AppendGbk(r.station, out);
  AppendByte(out, ',');
  AppendGbk(r.markerToken, out);
  out.append("\r\n", 2);
}

QString MarkerNotHeldText(const QString& station, const QString& markerToken, const QString& what, const QString& stop) {
  return QStringLiteral("断面 %1 是标记记录（%2），%3不能保存标记记录，").arg(ShortExcerpt(station), ShortExcerpt(markerToken), what) +
         stop;
}

std::optional<BoxRefusal> ReadRangeBoxes(const QString& start, const QString& end, bool standardStations,
                                         const QString& title, const RangeBoxNames& boxes, double& startValue,
                                         double& endValue) {
  const QString refusal = (standardStations ? RangeBoxesRefusal : NumberedRangeBoxesRefusal)(start, end);
  if (!refusal.isEmpty()) {
    // The box to focus is found from the opening words of the refusal, so rewording those texts
    // can send the focus to the end box. startValue and endValue stay untouched on this path.
    return BoxRefusal{refusal, title, Icon::Critical, refusal.startsWith(u"起点桩号") ? boxes.startBox : boxes.endBox};
  }
  startValue = RangeBoxValue(start, standardStations);
  endValue = RangeBoxValue(end, standardStations);
  return std::nullopt;
}

QString EndStationErrorText(const QString& current, const QString& end) {
  return QStringLiteral("终点桩号输入有问题\r数据当前桩号 ：") + ShortExcerpt(current) + QStringLiteral("\r检查终点桩号 ：") + end;
}

}  // namespace velmora
