#include "drawing/comparison.h"

#include <cmath>
#include <limits>
#include <optional>

#include "drawing/drawing_state.h"
#include "drawing/dxf_writer.h"
#include "drawing/large_section_sheet.h"
#include "drawing/section_readers.h"
#include "fieldcalc/ccl_file.h"
#include "fieldcalc/section_centre.h"
#include "fieldcalc/station_value.h"
#include "platform/numtext.h"
#include "platform/text_util.h"
#include "platform/ui_port.h"

namespace velmora {
namespace {

const QString kTitle = QStringLiteral("绘制横断图");
const QString kListLayer = QStringLiteral("ydmsj");

// A point-count field that marks a record without points: "P" (an added point, also after a number)
// or "PP" (a structure).
bool IsMarkerCount(const QString& field) {
  const QString upper = TrimBlanks(field).toUpper();
  return upper.endsWith(QLatin1Char('P'));
}

// A field as a whole number in [low, high].
bool WholeInRange(const QString& text, int low, int high, int& value) {
  const double v = StrictNumber(text).value_or(std::nan(""));
  if (!std::isfinite(v) || v != std::floor(v) || v < low || v > high) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace

ComparisonReader::ComparisonReader(Ui& ui, ConstDrawingState state) : ui_(ui), state_(state) {}

bool ComparisonReader::open() {
  fileName_ = TrimBlanks(state_.job.SecondFileName);
  cclTrailer_ = state_.drawing.CompareCclFlag != QLatin1String("n");
  parameterCount_ = state_.drawing.CompareParameterCount < 0 ? 0 : state_.drawing.CompareParameterCount;
  corrected_ = state_.job.MergeSideCode == QLatin1String("y");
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
  return fail(QStringLiteral("第二个文件中断面 %1 的数据不完整：文件在该断面中间结束。").arg(station));
}

bool ComparisonReader::read(const QString& sourceStation, ComparisonSection& section) {
  const QString source = TrimBlanks(sourceStation);
  QString station;
  // The station, then the point count; a marker record (no points) is passed over, as the source's
  // reader passes over its own.
  for (;;) {
    do {
      if (!next(station)) {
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
  if (!WholeInRange(token_, 1, pointBound_, n)) {
    return fail(QStringLiteral("第二个文件中断面 %1 的点数 %2 不是 1 到 %3 之间的整数。")
                    .arg(station, token_)
                    .arg(pointBound_));
  }
  if (!next(token_)) return endedInside(station);
  int k = 0;
  if (!WholeInRange(token_, 1, n, k)) {
    return fail(QStringLiteral("第二个文件中断面 %1 的中桩序号 %2 不在 1 到 %3 之间。").arg(station, token_).arg(n));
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
      return fail(QStringLiteral("第二个文件中断面 %1 的距离“%2”不是数值，无法绘图。").arg(station, ShortExcerpt(section.distanceTexts[i])));
    }
    section.distances[i] = *d;
    if (!next(token_)) return endedInside(station);
    const std::optional<double> e = StrictNumber(token_);
    if (!e || std::fabs(*e) > static_cast<double>(std::numeric_limits<float>::max())) {
      return fail(QStringLiteral("第二个文件中断面 %1 的高程“%2”不是数值，无法绘图。").arg(station, ShortExcerpt(token_)));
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
      return fail(QStringLiteral("第二个文件中断面 %1 的高程改正值“%2”不是数值，无法绘图。").arg(station, ShortExcerpt(token_)));
    }
    section.correction = static_cast<float>(*c);
  }
  return true;
}

void ListComparisonSection(DxfWriter& dxf, const ComparisonSection& section, int sourcePointCount,
                           const QString& mergeSideCode, const ComparisonFrame& f) {
  const bool corrected = mergeSideCode == QLatin1String("y");
  if (!corrected && mergeSideCode != QLatin1String("n")) return;
  const int n2 = section.pointCount();
  if (n2 < 1) return;
  double h = 0;
  PickTextHeightByValue(sourcePointCount, h);
  const double pitch = h + 1;
  const double hl = pitch * n2 + 5;
  const DxfValue x0 = f.X + f.e + f.W - 110;
  const DxfValue yl = corrected ? f.Y + f.yb + f.s + 5 : f.Y + f.yb + f.s;
  const DxfValue yt = yl + hl;
  const QString zdz = QStringLiteral("ZDZ");
  const QString hz = QStringLiteral("Hztxt");

  dxf.WriteDxfTextNarrow(kListLayer, x0 + 28, yt + 5.5, 2, section.stationShown, zdz, 0, 0);
  dxf.WriteDxfTextNarrow(kListLayer, x0 + 20, yt + 2.5, 2, QStringLiteral("T="), zdz, 0, 0);
  dxf.WriteDxfTextNarrow(kListLayer, x0 + 35, yt + 2.5, 2, QStringLiteral("R="), zdz, 0, 0);
  dxf.WriteDxfText(kListLayer, x0 + 27, yt + 2.5, 2, n2, zdz, 0, 0);
  dxf.WriteDxfText(kListLayer, x0 + 41, yt + 2.5, 2, section.centreIndex, zdz, 0, 0);

  const char16_t* const titles[] = {u"序号", u"距离", corrected ? u"原间距" : u"间距", corrected ? u"新间距" : u"高程",
                                    corrected ? u"高程" : u"备注"};
  const int titleX[] = {1, 11, 24, 39, 51};
  for (int c = 0; c < 5; ++c) {
    dxf.WriteDxfText80(kListLayer, x0 + titleX[c], yt, 2, QString::fromUtf16(titles[c]), hz, 0, 0);
  }

  const double centre = section.distances[static_cast<size_t>(section.centreIndex - 1)];
  for (int i = 1; i <= n2; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    const DxfValue y = yl + hl - pitch * i;
    const double offset = section.distances[at] - centre;
    dxf.WriteDxfNumberText2(kListLayer, x0 + 1, y, 2, i, zdz, 0, 0);
    dxf.WriteDxfText(kListLayer, x0 + 9, y, 2, section.distanceTexts[at], zdz, 0, 0);
    dxf.WriteDxfNumberText2(kListLayer, x0 + 23, y, 2, offset, zdz, 0, 0);
    if (corrected) {
      dxf.WriteDxfNumberText2(kListLayer, x0 + 37, y, 2, offset + static_cast<double>(section.correction), zdz, 0, 0);
      dxf.WriteDxfNumberText2(kListLayer, x0 + 50, y, 2, section.elevations[at], zdz, 0, 0);
    } else {
      dxf.WriteDxfNumberText2(kListLayer, x0 + 37, y, 2, section.elevations[at], zdz, 0, 0);
    }
  }
}

void TransformComparisonSection(ComparisonSection& section, double cx, double hs, double vs, double base,
                                bool corrected) {
  const size_t n = section.distances.size();
  section.x.resize(n);
  section.y.resize(n);
  if (n == 0) return;
  const double centre = section.distances[static_cast<size_t>(section.centreIndex - 1)];
  for (size_t c = 0; c < n; ++c) {
    const double rel = section.distances[c] - centre;
    double x = cx + rel / hs;
    if (corrected) x = x + static_cast<double>(section.correction) / hs;
    section.x[c] = x;
    section.y[c] = 10 * (section.elevations[c] - base) / vs;
  }
}

void DrawComparisonSection(DxfWriter& dxf, const ComparisonSection& section, const ComparisonFrame& f) {
  const size_t n = section.x.size();
  if (n == 0) return;
  const size_t k = static_cast<size_t>(section.centreIndex - 1);
  dxf.WriteDxfTriangle(QStringLiteral("dm2"), f.X + section.x[k], f.Y + f.yr + section.y[k], 2, 2);
  const QString layer = QStringLiteral("DM2");
  dxf.WriteDxfPolylineHeader(layer, 0, 0);
  for (size_t c = 0; c < n; ++c) dxf.WriteDxfVertex(layer, f.X + section.x[c], f.Y + f.yr + section.y[c], 0, 0);
  dxf.WriteDxfSeqend(layer);
}

}  // namespace velmora
