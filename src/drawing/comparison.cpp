/*
 * Lists a second section's points as a table, converts them to sheet positions and draws its
 * ground line and centre mark. The drawing step reads the x and y that TransformComparisonSection
 * fills, so the transform must run first; without it nothing is drawn. The listing needs only the
 * measured values. centreIndex counts from 1 and must name an existing point, since it is used as
 * an index unchecked.
 */
#include "drawing/comparison.h"

#include "drawing/dxf_writer.h"
#include "drawing/large_section_sheet.h"
#include "drawing/section_sheet.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace velmora {
namespace {

const QString kListLayer = QStringLiteral("ydmsj");

}  // namespace

void ListComparisonSection(DxfWriter& dxf, const ComparisonSection& section, int sourcePointCount,
                           bool corrected, const ComparisonFrame& f) {
  const int n2 = section.pointCount();
  if (n2 < 1) return;
  double h = 0;
  PickTextHeightByValue(sourcePointCount, h);
  const double pitch = h + 1;
  // With h = 2 the pitch is 3, so 10 points give 35: the titles stand at yl + 35, row 1 at yl + 32
  // and row 10 at yl + 5.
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

  // With a correction the elevation moves from the fourth column to the fifth, so titles and row
  // values must change together. Without one the fifth column gets a title but no values.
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
      // A point 5 m before the centre with a correction of -2 lists -5 and then -7.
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
  // Resized even for an empty section, so positions of an earlier section do not remain.
  section.x.resize(n);
  section.y.resize(n);
  if (n == 0) return;
  const double centre = section.distances[static_cast<size_t>(section.centreIndex - 1)];
  for (size_t c = 0; c < n; ++c) {
    const double rel = section.distances[c] - centre;
    // At 1:200 hs is 0.2, so a point 5 m before the centre lies 25 mm left of cx.
    double x = cx + rel / hs;
    if (corrected) x = x + static_cast<double>(section.correction) / hs;
    section.x[c] = x;
    // At 1:200 vs is 2, so 3 m above the base becomes 15 mm.
    section.y[c] = 10 * (section.elevations[c] - base) / vs;
  }
}

void DrawComparisonSection(DxfWriter& dxf, const ComparisonSection& section, const ComparisonFrame& f) {
  const size_t n = section.x.size();
  if (n == 0) return;
  const size_t k = static_cast<size_t>(section.centreIndex - 1);
  // The line is cut at the band's edges by the walks that cut the section's ground line (a section
  // drawn on although wider than its slot ran its comparison line out of the frame), and a section
  // taller than its slot at the slot's top, the line drawn over it with it.
  SheetPoints p;
  // A filler at index 0 lets the points be addressed from 1, as centreIndex counts them.
  p.x.assign(1, 0);
  p.y.assign(1, 0);
  p.x.insert(p.x.end(), section.x.begin(), section.x.end());
  p.y.insert(p.y.end(), section.y.begin(), section.y.end());
  const int K = section.centreIndex, N = static_cast<int>(n);
  ClipLeftWalk(p, K, f.left);
  ClipRightWalk(p, K, N, f.right);
  std::vector<std::pair<double, double>> line;
  line.reserve(n);
  for (int i = 1; i <= N; ++i) {
    // Only points before the centre are skipped here and only points after it end the loop below,
    // so the centre point itself is always kept.
    if (i < K && p.x[static_cast<size_t>(i)] < f.left) continue;
    if (i > K && p.x[static_cast<size_t>(i)] > f.right) break;
    line.emplace_back(p.x[static_cast<size_t>(i)], p.y[static_cast<size_t>(i)]);
  }
  if (std::isfinite(f.top)) line = CutAtTop(line, f.top);
  if (std::isfinite(f.bottom)) {
    // Cut at the bottom as at the top, upside down.
    for (auto& point : line) point.second = -point.second;
    // Negating y turns the bottom limit into a top limit, so the same cut serves both; the signs
    // are restored afterwards.
    line = CutAtTop(line, -f.bottom);
    for (auto& point : line) point.second = -point.second;
  }
  // The mark's height is held between bottom and top: with top = 120 a centre at 130 is marked at
  // 120. Infinite limits leave it unchanged.
  dxf.WriteDxfTriangle(QStringLiteral("dm2"), f.X + section.x[k],
                       f.Y + f.yr + std::max(std::min(section.y[k], f.top), f.bottom), 2, 2);
  const QString layer = QStringLiteral("DM2");
  // DXF expects the polyline header, then its vertices, then the closing SEQEND, so no other
  // entity may be written in between.
  dxf.WriteDxfPolylineHeader(layer, 0, 0);
  for (const auto& [x, y] : line) dxf.WriteDxfVertex(layer, f.X + x, f.Y + f.yr + y, 0, 0);
  dxf.WriteDxfSeqend(layer);
}

}  // namespace velmora
