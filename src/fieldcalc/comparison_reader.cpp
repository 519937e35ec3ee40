#include "fieldcalc/comparison_reader.h"

#include <cmath>
#include <limits>
#include <optional>

#include "fieldcalc/ccl_file.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/section_layouts.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/section_reader.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");

// A point-count field that marks a record without points: "P" (an added point, also after a number)
// or "PP" (a structure).
bool IsMarkerCount(const QString& field) {
  const QString upper = TrimBlanks(field).toUpper();
  return upper.endsWith(QLatin1Char('P'));
}

}  // namespace

ComparisonReader::ComparisonReader(Ui& ui, ComparisonReaderState state) : ui_(ui), state_(state) {}

bool ComparisonReader::open() {
  fileName_ = TrimBlanks(state_.job.SecondFileName);
  // The file's layout is the one the window's switch chooses: the standard file, or the general one.
  const LayoutUse* layout =
      UseOf(LayoutTool::Comparison, state_.CompareCclFlag ? SectionLayout::Ccl : SectionLayout::General);
  cclTrailer_ = !layout || LayoutInfo(layout->layout).keeps.trailer;
  parameterCount_ = state_.CompareParameterCount < 0 ? 0 : state_.CompareParameterCount;
  corrected_ = state_.job.MergeSideCode;
  if (fileName_.isEmpty()) {
    return fail(QStringLiteral("没有选择比较用的第二个横断面文件，请在“绘比较图”中选择后再绘制！"));
  }
  if (!in_.open(NativePath(fileName_))) {
    return fail(QStringLiteral("比较用的第二个横断面文件无法打开：") + fileName_);
  }
  return true;
}

bool ComparisonReader::next(QString& token) { return in_.readToken(token); }

bool ComparisonReader::fail(const QString& text) {
  ui_.message(text, Buttons::Ok, Icon::Critical, kTitle);
  in_.close();
  return false;
}

bool ComparisonReader::endedInside(const QString& station) {
  if (in_.stopped()) return overlong();
  return fail(WithFileEnd(QStringLiteral("第二个文件中") + SectionCutShortText(station), fileName_));
}

// A value past the reader's bound ended the reading, not the file: refused where it began.
bool ComparisonReader::overlong() { return fail(ReadStopMessage(fileName_, in_)); }

bool ComparisonReader::read(const QString& sourceStation, ComparisonSection& section) {
  const QString source = TrimBlanks(sourceStation);
  QString station;
  // The station, then the point count; a marker record (no points) is passed over, as the source's
  // reader passes over its own.
  for (;;) {
    do {
      if (!next(station)) {
        if (in_.stopped()) return overlong();
        return fail(QStringLiteral("第二个文件已结束，没有与第一个文件桩号 %1 对应的断面！").arg(source));
      }
    } while (station.isEmpty());
    if (!next(token_)) return endedInside(station);
    if (!IsMarkerCount(token_)) break;
  }
  if (matchStations_ && warnOnMismatch_ && TrimBlanks(station) != source) {
    ui_.message(source + QStringLiteral(" 与 ") + ShortExcerpt(TrimBlanks(station)) + QStringLiteral("两桩号不对应，可导致断面绘制不正确。"),
                Buttons::Ok, Icon::Critical, QStringLiteral("同时绘制两个横断面错误提示"));
  } else if (matchStations_ && TrimBlanks(station) != source) {
    ui_.message(QStringLiteral("两个文件的桩号不对应！") + QLatin1Char('\r') + QStringLiteral("第一个文件的桩号: ") +
                    source + QStringLiteral("第二个文件的桩号: ") + ShortExcerpt(TrimBlanks(station)),
                Buttons::Ok, Icon::Information, kTitle);
    in_.close();
    return false;
  }
  section.station = station;
  section.stationShown = matchStations_ ? WithoutLeadingK(station) : station;

  int n = 0;
  if (!ReadWholeField(token_, 1, pointBound_, n)) {
    return fail(QStringLiteral("第二个文件中断面 %1 的点数 %2 不是 1 到 %3 之间的整数。")
                    .arg(ShortExcerpt(station), ShortExcerpt(token_))
                    .arg(pointBound_));
  }
  if (!next(token_)) return endedInside(station);
  int k = 0;
  if (!ReadWholeField(token_, 1, n, k)) {
    return fail(QStringLiteral("第二个文件中断面 %1 的中桩序号 %2 不在 1 到 %3 之间。").arg(ShortExcerpt(station), ShortExcerpt(token_)).arg(n));
  }
  section.centreIndex = k;
  section.distanceTexts.resize(static_cast<size_t>(n));
  section.distances.resize(static_cast<size_t>(n));
  section.elevations.resize(static_cast<size_t>(n));
  section.x.assign(static_cast<size_t>(n), 0.0);
  section.y.assign(static_cast<size_t>(n), 0.0);
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    // Each field one number as a whole (a distance less its feature code): "10O.5" is not drawn at 10.
    if (!next(section.distanceTexts[i])) return endedInside(station);
    const std::optional<double> d = CodedFieldNumber(section.distanceTexts[i]);
    if (!d || std::fabs(*d) > static_cast<double>(std::numeric_limits<float>::max())) {
      return fail(QStringLiteral("第二个文件中断面 %1 的距离“%2”不是数值，无法绘图。").arg(ShortExcerpt(station), ShortExcerpt(section.distanceTexts[i])));
    }
    section.distances[i] = *d;
    // The list writes the field as read, but never a stray control byte after its number.
    section.distanceTexts[i] = WithoutControlBytes(section.distanceTexts[i]);
    if (!next(token_)) return endedInside(station);
    const std::optional<double> e = StrictNumber(token_);
    if (!e || std::fabs(*e) > static_cast<double>(std::numeric_limits<float>::max())) {
      return fail(QStringLiteral("第二个文件中断面 %1 的高程“%2”不是数值，无法绘图。").arg(ShortExcerpt(station), ShortExcerpt(token_)));
    }
    section.elevations[i] = *e;
  }
  section.centreIndex = SectionCentreIndexOf(k, section.distances);
  if (!CentreIndexFits(section.centreIndex, n)) {
    return fail(QStringLiteral("第二个文件中") + CentreOutsideMessage(station, section.centreIndex, n));
  }

  // What follows the points: a standard trailer recognised by its keyword (every keyword of the
  // standard section file, so that a file of levelling or QJG sections stays in step), or the
  // stated number of parameter values.
  int values = parameterCount_;
  if (cclTrailer_) {
    if (!next(token_)) return endedInside(station);
    values = StandardTrailerKeywords().value(TrimBlanks(token_).toUpper(), 0);
  }
  for (int i = 0; i < values; ++i) {
    if (!next(token_)) return endedInside(station);
  }
  section.correction = 0;
  if (corrected_) {
    if (!next(token_)) return endedInside(station);
    const std::optional<double> c = StrictNumber(token_);
    if (!c || std::fabs(*c) > static_cast<double>(std::numeric_limits<float>::max())) {
      return fail(QStringLiteral("第二个文件中断面 %1 的高程改正值“%2”不是数值，无法绘图。").arg(ShortExcerpt(station), ShortExcerpt(token_)));
    }
    section.correction = static_cast<float>(*c);
  }
  return true;
}

}  // namespace velmora
