/*
 * Draws one cross-section into its slot on a sheet: scales, ground line, point numbers, plan
 * strip, centre marks and, if asked for, the data table and a comparison section. SectionDrawer
 * first converts distances and elevations to millimetres on the page and keeps them with the
 * elevation range; needs stops there and reports the room required, while draw goes on to write
 * entities. In draw the clipping walks then move points onto the left and right limits in place,
 * so the ground line, strip and centre marks after them work on clipped positions. The free
 * functions hold the scale and clipping arithmetic and word the questions and notes for sections
 * that do not fit.
 */
#include "drawing/section_sheet.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/comparison.h"
#include "drawing/drawing_state.h"
#include "drawing/scale_steps.h"
#include "drawing/section_data_table.h"
#include "drawing/symbol_library.h"
#include "fieldcalc/drawing_section_reader.h"
#include "platform/numtext.h"

namespace velmora {
namespace {

// Style for the texts written with WriteDxfText80; kZdz below is the style for numbers.
const QString kHz = QStringLiteral("Hztxt");
const QString kZdz = QStringLiteral("ZDZ");


// The share is taken in the precision of the distances (T), as the section's values are held.
template <typename T>
double CentreX(const SheetLayout& layout, double offsetMm, double HS, T dK, T dN) {
  const int L = layout.DrawLeftX;
  const int R = layout.DrawRightX;
  // A section whose last distance is 0 has no share to place by: it stands at the left limit.
  const double f = dN == 0 ? 0.0 : std::floor(1000 * dK / dN + 0.99) / 1000;
  // The centre divides the drawing width as it divides the section's length. Adding 0.99 before
  // the floor takes nearly every fraction up to the next thousandth: dK = 1 of dN = 3 gives
  // floor(334.32) / 1000 = 0.334.
  double cx = L + (R - L) * f + offsetMm;
  // If that leaves more room on the left than the section fills, the first point is set 10 mm
  // right of the limit instead, before the offset. With L = 100, R = 300, HS = 0.5, no offset, dK
  // = 30 and dN = 80, cx is first 175; 75 mm exceeds the 60 needed, so cx becomes 100 + 60 + 10 =
  // 170 and the first point stands at 110.
  if (cx - L > dK / HS) cx = L + dK / HS + 10 + offsetMm;
  return cx;
}

// Above the scale's top: the station text, 2.5 mm high, 5 mm above it.
constexpr double kStationRoom = 5 + 2.5;

// How high a section reaches above its slot's bottom: the strip, 2.5 mm to the section zero, 4 mm
// to the scale line, the elevation scale and the station text (5 mm above it, 2.5 mm high).
double HeightNeeded(double strip, float span, double VS) { return strip + 2.5 + 4 + 10 * span / VS + 5 + 2.5; }

// Turns the lowest and highest elevation into whole metres for the scale. For 12.3 to 16.2 with no
// extra the base is 12 and the top 17, and the span of 5 is widened to 6. The extra metres lower
// the base only.
template <typename T>
ElevationScaleRange ElevationRange(T emin, T emax, int extra) {
  ElevationScaleRange r;
  // Whole numbers: a single holds them exactly.
  r.base = static_cast<float>(std::floor(emin - static_cast<T>(extra)));
  // One above the floor, so the highest point lies below the top even when its elevation is a
  // whole number.
  r.top = static_cast<float>(std::floor(emax) + 1);
  r.span = r.top - r.base;
  // An even span ends the scale on an even step, which has the long tick and a label. Widening
  // changes the span only; top keeps its value, so base plus span can lie above it.
  if (std::fmod(r.span, 2.0f) != 0) r.span = r.span + 1;
  if (r.span < 4) r.span = 4;
  return r;
}

}  // namespace

// The single-precision form for callers outside. The drawer goes through the template itself, in
// double for sections with exact values.
double AutoCentreX(const SheetLayout& layout, double offsetMm, double HS, float dK, float dN) {
  return CentreX(layout, offsetMm, HS, dK, dN);
}

// Counts 10 mm ticks from one label to the next, not metres: at HS = 2 the step of 5 puts a label
// every 50 mm, which is 100 m. The result must stay above 0, since the label loops advance by it.
int DistanceLabelStep(double HS) {
  if (HS < 1) return 1;
  if (HS < 5) return 5;
  if (HS < 100) return 10;
  if (HS <= 1000) return 500;
  return 1000;
}

ElevationScaleRange SectionElevationRange(float emin, float emax, int extra) {
  return ElevationRange(emin, emax, extra);
}

// Walks outward from the centre and moves the first point beyond L onto it, at the height where
// the ground line crosses. Returns the number of the last point inside, or 2 if nothing reaches
// the limit. Points farther out keep their positions, and groundLine leaves them out because their
// x is still below L.
int ClipLeftWalk(SheetPoints& p, int K, double L) {
  std::vector<double>& x = p.x;
  std::vector<double>& y = p.y;
  int i = K;
  for (; i >= 2; --i) {
    if (x[i - 1] < L) {
      const double over = std::fabs(L - x[i - 1]);
      const double inner = std::fabs(L - x[i]);
      const double w = std::fabs(x[i] - x[i - 1]);
      const double dh = std::fabs(y[i] - y[i - 1]);
      // Two points at one x have no slope to interpolate and would divide by zero, so the inner
      // height is taken.
      if (w == 0) {
        y[i - 1] = y[i];
      } else {
        // The height difference has no sign, so a rising and a falling line are each measured from
        // their lower end. From (90, 10) to (110, 20) with L = 100 the point moves to 10 + 10 * 10
        // / 20 = 15.
        if (y[i] > y[i - 1]) y[i - 1] = y[i - 1] + dh * over / w;
        if (y[i] <= y[i - 1]) y[i - 1] = y[i] + dh * inner / w;
      }
      x[i - 1] = L;
    }
    // An exact comparison is enough, because a clipped point was just assigned L. A point lying on
    // the limit from the start ends the walk as well.
    if (x[i - 1] == L) return i;
  }
  return i + 1;
}

// The mirror image of ClipLeftWalk, changing only points after K. Without a clip it returns N - 1,
// and the caller numbers point N from there.
int ClipRightWalk(SheetPoints& p, int K, int N, double R) {
  std::vector<double>& x = p.x;
  std::vector<double>& y = p.y;
  int i = K;
  for (; i <= N - 1; ++i) {
    if (x[i + 1] > R) {
      const double over = std::fabs(x[i + 1] - R);
      const double inner = std::fabs(x[i] - R);
      const double w = std::fabs(x[i + 1] - x[i]);
      const double dh = std::fabs(y[i + 1] - y[i]);
      // One interpolation onto the limit, as on the left: a point already on R must not be put back
      // at the height of the point beyond it.
      if (w == 0) {
        y[i + 1] = y[i];
      } else if (y[i] < y[i + 1]) {
        // Measured from the lower end, as on the left: from (190, 10) to (210, 20) with R = 200
        // the height is 10 + 10 * 10 / 20 = 15.
        y[i + 1] = y[i] + dh * inner / w;
      } else {
        y[i + 1] = y[i + 1] + dh * over / w;
      }
      x[i + 1] = R;
    }
    if (x[i + 1] == R) return i;
  }
  return i - 1;
}

// Flattens the part of a line above top onto it and adds a vertex where a segment crosses, so the
// slope up to the cut is kept. For (0, 10) to (10, 30) and top 20 the result is (0, 10), (5, 20),
// (10, 20). It can therefore hold more vertices than the input.
std::vector<std::pair<double, double>> CutAtTop(const std::vector<std::pair<double, double>>& line, double top) {
  std::vector<std::pair<double, double>> out;
  out.reserve(line.size());
  for (size_t i = 0; i < line.size(); ++i) {
    const auto [x, y] = line[i];
    if (i > 0) {
      const auto [px, py] = line[i - 1];
      // Only a strict crossing adds a vertex. This also keeps the divisor y - py from being 0, and
      // a point lying on the cut is not doubled.
      if ((py < top && y > top) || (py > top && y < top)) out.emplace_back(px + (x - px) * (top - py) / (y - py), top);
    }
    out.emplace_back(x, std::min(y, top));
  }
  return out;
}

// Touching a limit still counts as fitting. The conditions match the reasons
// SectionOutsideSlotQuestion tests, so a change to one belongs in both.
bool SectionFitsSlot(const SectionNeeds& needs, const SheetLayout& layout) {
  return needs.left >= layout.DrawLeftX && needs.right <= layout.DrawRightX && needs.height <= layout.SlotHeight &&
         needs.table <= layout.SlotHeight && needs.below <= 0;
}

namespace {

// Millimetres in whole numbers: what is needed rounded up, the room rounded down. Written from the
// double itself: a wild elevation can need more millimetres than a 64-bit integer holds.
QString NeededMm(double v) { return QString::number(std::ceil(std::max(v, 0.0)), 'f', 0); }
// Because a need is rounded up and the room down, a need larger than a non-negative room also
// prints as the larger number: 120.5 against 120.2 reads 121 against 120.
QString RoomMm(double v) { return QString::number(std::floor(std::max(v, 0.0)), 'f', 0); }

}  // namespace

QString SectionOutsideSlotQuestion(const QString& station, const SectionNeeds& needs, const SheetLayout& layout,
                                   const QString& horizontalScale, const QString& verticalScale) {
  // Every reason the section does not fit is named: a section both too wide and with a table taller
  // than its slot was asked about its width alone, and its table then ran into the slot above. Each
  // reason follows the station as it always did; a later one follows "；其".
  QStringList reasons;
  if (needs.left < layout.DrawLeftX || needs.right > layout.DrawRightX) {
    reasons << QStringLiteral(" 按横向比例 1:%1 从中桩向左需要 %2 mm、向右需要 %3 mm，"
                              "而绘图区从中桩向左只有 %4 mm、向右只有 %5 mm，超出的测点画不到断面位置之内")
                   .arg(horizontalScale.trimmed(), NeededMm(needs.centre - needs.left),
                        NeededMm(needs.right - needs.centre), RoomMm(needs.centre - layout.DrawLeftX),
                        RoomMm(layout.DrawRightX - needs.centre));
  }
  // Built before its test because it also serves as the fallback when none of the reasons applies,
  // so the question has a body in that case too.
  const QString height = QStringLiteral(" 的高差按竖向比例 1:%1 连同略图、标尺和桩号需要高 %2 mm，"
                                        "而每个断面位置只有 %3 mm 高，高出的部分画不到断面位置之内")
                             .arg(verticalScale.trimmed(), NeededMm(needs.height), QString::number(layout.SlotHeight));
  if (needs.height > layout.SlotHeight) reasons << height;
  if (needs.table > layout.SlotHeight) {
    reasons << QStringLiteral(" 的数据表（%1 个点）需要高 %2 mm，而每个断面位置只有 %3 mm 高，"
                              "数据表会画到上一个断面位置之中")
                   .arg(needs.tablePoints)
                   .arg(NeededMm(needs.table), QString::number(layout.SlotHeight));
  }
  if (needs.below > 0) {
    reasons << QStringLiteral(" 的比较断面按竖向比例 1:%1 低于本断面的基线 %2 mm，会画进略图之中")
                   .arg(verticalScale.trimmed(), NeededMm(needs.below));
  }
  if (reasons.isEmpty()) reasons << height;
  QString text = QStringLiteral("断面 ") + station + reasons.front();
  for (qsizetype i = 1; i < reasons.size(); ++i) {
    // A later reason follows 其, so its leading space and 的 are removed: " 的数据表" continues as
    // "；其数据表".
    QString r = reasons[i].trimmed();
    if (r.startsWith(u'的')) r.remove(0, 1);
    text += QStringLiteral("；其") + r;
  }
  return text + QStringLiteral("。\r可加大比例尺分母、减少每页个数或选用更大的图纸。"
                               "按“确定”仍然绘制（超出绘图区的部分在边缘截断），按“取消”停止。");
}

// Names at most five stations; with seven, the first five are joined and 等 stands for the other
// two.
QString FirstStationsList(const std::vector<QString>& stations) {
  QStringList shown;
  for (size_t i = 0; i < stations.size() && i < 5; ++i) shown << stations[i];
  QString list = shown.join(QStringLiteral("、"));
  if (stations.size() > 5) list += QStringLiteral("等");
  return list;
}

// Gives the full count although the list names only the first five. The names are filled in last,
// so a percent sign in a station is not taken for a placeholder.
QString SectionsOutsideSlotNote(const std::vector<QString>& stations) {
  if (stations.empty()) return QString();
  return QStringLiteral("超出断面位置的断面%1个（超出的部分已截断）：%2").arg(stations.size()).arg(FirstStationsList(stations));
}

// With these rules the elevation scale is written before the station text, its labels stand level
// with their ticks, the strip gets edge ticks and a plain stroke at the centre instead of a
// circle, and groundLine draws no vertical lines whatever style the options name.
SectionDrawingRules BeginSectionDrawingRules() {
  SectionDrawingRules r;
  r.elevationScaleFirst = true;
  r.elevationLabelsOnTicks = true;
  r.stripEdgeTicks = true;
  r.plainStripCentre = true;
  r.verticalLines = false;
  return r;
}

SectionDrawer::SectionDrawer(DxfWriter& dxf, DrawingState state, const SheetLayout& layout, SectionDrawingRules rules)
    : dxf_(dxf), state_(state), layout_(layout), rules_(rules) {}

// Centre-stake x and sheet positions of the points, in the precision T of the section's values:
// rel(i) = d(i) - d(K) and the height above the base are differences of T, as the values are held.
template <typename T, typename Distance, typename Elevation>
double SectionDrawer::place(int N, int K, Distance d, Elevation elev) {
  const DrawingOptions& o = state_.drawing;
  const double HS = o.HorizontalScale;
  const double VS = o.VerticalScale;
  // The layout's fixed centre line serves unless the arrangement flag asks for a centre worked out
  // from the section's own lengths.
  double cx = layout_.CentreLineX;
  if (state_.job.ArrangementFlag) cx = CentreX<T>(layout_, o.CentreOffsetMm, HS, d(K), d(N));
  // Starts from point 1, so N must be at least 1; draw and needs check this before they call.
  T emax = elev(1), emin = elev(1);
  for (int i = 2; i <= N; ++i) {
    emax = std::max(emax, elev(i));
    emin = std::min(emin, elev(i));
  }
  range_ = ElevationRange<T>(emin, emax, o.DrawingStyleNumber);
  const float b = range_.base;
  // Element 0 is a filler so that point numbers index the vectors directly. Code that searches the
  // whole vector has to start one past the beginning, as needs does.
  p_.x.assign(static_cast<size_t>(N) + 1, 0.0);
  p_.y.assign(static_cast<size_t>(N) + 1, 0.0);
  const T dK = d(K);
  for (int i = 1; i <= N; ++i) {
    const T rel = d(i) - dK;
    p_.x[i] = cx + rel / HS;
    // Ten millimetres per metre at VS = 1, cut down to hundredths of a millimetre: 1.125 m above
    // the base at VS = 2 gives floor(562.5) / 100 = 5.62.
    p_.y[i] = std::floor(100 * 10 * (elev(i) - b) / VS) / 100;
  }
  return cx;
}

void SectionDrawer::draw(const DrawingSection& section, float yb, bool firstInRun, ComparisonSection* comparison) {
  const DrawingOptions& o = state_.drawing;
  const std::vector<SectionPoint>& pts = section.points;
  const int N = static_cast<int>(pts.size());
  const int K = state_.current.CentreIndex;
  if (N < 1 || K < 1 || K > N) return;  // the readers never hand such a section over
  X_ = static_cast<float>(state_.run.PageOriginX.number());
  Y_ = static_cast<float>(state_.run.PageOriginY.number());
  const double HS = o.HorizontalScale;
  const double VS = o.VerticalScale;
  const double s = o.SketchStripWidth;

  // The plan strip lies at the slot's bottom, the section zero 2.5 mm above it and the scale line
  // another 4 mm up. Heights in p_ are counted from yr_.
  z0_ = yb + s + 2.5;
  yr_ = z0_ + 4;
  ComparisonFrame frame{state_.run.PageOriginX, state_.run.PageOriginY, layout_.LeftMarginX, o.PaperWidth,
                        yb, s, yr_};

  if (o.PrintDataFlag) dataTable(section, yb);
  // Runs before the comparison section is transformed to sheet positions further down.
  if (comparison) ListComparisonSection(dxf_, *comparison, N, state_.job.MergeSideCode, frame);

  // Placement and transform.
  const double cx = placeSection(section, N, K);
  const float b = range_.base;
  if (comparison) {
    TransformComparisonSection(*comparison, cx, HS, VS, b, state_.job.MergeSideCode);
  }
  yt_ = yr_ + 10 * range_.span / VS;
  // A section taller than its slot (drawn on at the user's answer) is cut at the slot's top, or at the
  // page's inner frame (10 mm under the paper's edge) that runs through the top slot: its scale ends
  // where "高程m" and the station text above it still stand inside, and no point is drawn higher
  // than the scale.
  top_ = std::numeric_limits<double>::infinity();
  // Uses the same height formula as needs. If the section fits, top_ stays infinite and the cuts
  // at the top do nothing.
  if (HeightNeeded(s, range_.span, VS) > layout_.SlotHeight) {
    // Leaves 5 + 2.5 mm under the limit, so the top of the station text, written 5 mm above yt_,
    // just reaches it. top_ is then the same level counted from yr_, like the point heights.
    yt_ = std::min<double>(yb + layout_.SlotHeight, o.PaperHeight - 10) - kStationRoom;
    top_ = yt_ - yr_;
  }

  scales(cx);

  // Clipping walks with the marks of the points they pass.
  const int leftEnd = ClipLeftWalk(p_, K, layout_.DrawLeftX);
  walkMarks(section, K, leftEnd, -1, true);
  const int rightEnd = ClipRightWalk(p_, K, N, layout_.DrawRightX);
  walkMarks(section, K, rightEnd, +1, false);

  groundLine(K, N);
  // The comparison line is cut where the section's slot ends: at the top the section itself is cut at
  // (or would be, were it as tall), and at the base line, under which the plan strip lies.
  frame.top = slotTop(yb);
  frame.bottom = 0;
  frame.left = layout_.DrawLeftX;
  frame.right = layout_.DrawRightX;
  if (comparison) DrawComparisonSection(dxf_, *comparison, frame);
  if (o.SketchStripFlag) sketchStrip(section, yb);
  centreMarks(section, firstInRun);
}

// The section's values in the precision they are held in: the BEGIN files' doubles, else singles.
double SectionDrawer::placeSection(const DrawingSection& section, int N, int K) {
  // The choice fixes the type in which differences and the range are formed. Both branches pass
  // accessors that take point numbers from 1 and subtract 1 for the arrays.
  if (section.exact()) {
    const std::vector<double>& ds = section.exactDistances;
    const std::vector<double>& es = section.exactElevations;
    return place<double>(N, K, [&](int i) { return ds[static_cast<size_t>(i - 1)]; },
                         [&](int i) { return es[static_cast<size_t>(i - 1)]; });
  }
  const std::vector<SectionPoint>& pts = section.points;
  return place<float>(N, K, [&](int i) { return pts[static_cast<size_t>(i - 1)].distance; },
                      [&](int i) { return pts[static_cast<size_t>(i - 1)].elevation; });
}

// Counted from yr_, so draw must have set yr_ first. For a cut section it is the same level as
// top_.
double SectionDrawer::slotTop(float yb) const {
  return std::min<double>(yb + layout_.SlotHeight, state_.drawing.PaperHeight - 10) - kStationRoom - yr_;
}

// Places the section as draw does but writes nothing. It overwrites p_ and range_, which does no
// harm because draw places again. The positions are not yet clipped, so left and right show the
// full width.
SectionNeeds SectionDrawer::needs(const DrawingSection& section, const ComparisonSection* comparison) {
  const DrawingOptions& o = state_.drawing;
  const int N = static_cast<int>(section.points.size());
  const int K = state_.current.CentreIndex;
  if (N < 1 || K < 1 || K > N) return {};
  SectionNeeds n;
  n.centre = placeSection(section, N, K);
  // Skips the filler at index 0, whose value of 0 would otherwise count as the leftmost point.
  n.left = *std::min_element(p_.x.begin() + 1, p_.x.end());
  n.right = *std::max_element(p_.x.begin() + 1, p_.x.end());
  n.height = HeightNeeded(o.SketchStripWidth, range_.span, o.VerticalScale);
  if (comparison && comparison->pointCount() > 0) {
    // Placed as draw places it: on the section's centre stake and base line.
    ComparisonSection c = *comparison;
    TransformComparisonSection(c, n.centre, o.HorizontalScale, o.VerticalScale, range_.base,
                               state_.job.MergeSideCode);
    n.left = std::min(n.left, *std::min_element(c.x.begin(), c.x.end()));
    n.right = std::max(n.right, *std::max_element(c.x.begin(), c.x.end()));
    const double highest = *std::max_element(c.y.begin(), c.y.end());
    // The same sum as HeightNeeded, with the comparison's highest point in place of the scale's
    // length.
    n.height = std::max(n.height, o.SketchStripWidth + 2.5 + 4 + highest + kStationRoom);
    // Depth under the base line as a positive number: a lowest y of -3 gives 3, and a line wholly
    // above the base gives 0.
    n.below = std::max(0.0, -*std::min_element(c.y.begin(), c.y.end()));
  }
  if (o.PrintDataFlag) {
    n.table = SectionDataTableHeight(state_.job, N);
    n.tablePoints = N;
  }
  return n;
}

void SectionDrawer::dataTable(const DrawingSection& section, float yb) {
  const std::vector<SectionPoint>& pts = section.points;
  const size_t n = pts.size();
  const int K = state_.current.CentreIndex;
  const double m1 = section.levellingValues[0];
  const double m2 = section.levellingValues[1];
  // One element more than the points, as the table reads its columns by point number.
  std::vector<DxfValue> distances(n + 1), offsets(n + 1), elevations(n + 1), readings(n + 1);
  std::vector<QString> codes(n + 1);
  // Generic so that offsets are subtracted in the type the section holds, single or double. Unlike
  // the accessors in placeSection, these take indexes from 0, hence K - 1 and i - 1.
  const auto fill = [&](auto d, auto e) {
    const auto dK = d(static_cast<size_t>(K - 1));
    for (size_t i = 1; i <= n; ++i) {
      distances[i] = d(i - 1);
      offsets[i] = d(i - 1) - dK;
      elevations[i] = e(i - 1);
      // Instrument height minus elevation: with m1 = 30, m2 = 1.5 and an elevation of 29 the
      // reading is 2.5.
      readings[i] = m1 + (m2 - e(i - 1));
      codes[i] = pts[i - 1].code;
    }
  };
  if (section.exact()) {
    fill([&](size_t i) { return section.exactDistances[i]; }, [&](size_t i) { return section.exactElevations[i]; });
  } else {
    fill([&](size_t i) { return pts[i].distance; }, [&](size_t i) { return pts[i].elevation; });
  }
  // The second value goes in as a and the first as b, the order the table expects. The columns are
  // views of the local vectors, which live until the call returns.
  DrawSectionDataTable(dxf_, state_, layout_.LeftMarginX, yb, {distances, offsets, elevations, readings, codes}, m2,
                       m1, static_cast<double>(yb) + layout_.SlotHeight);
}

// Both branches write the same three parts; the rule changes only their order in the drawing file.
void SectionDrawer::scales(double cx) {
  if (rules_.elevationScaleFirst) {
    elevationScale();
    stationText(cx);
    distanceScale(cx);
  } else {
    stationText(cx);
    distanceScale(cx);
    elevationScale();
  }
}

void SectionDrawer::stationText(double cx) {
  dxf_.WriteDxfText80(QStringLiteral("0"), X_ + cx, Y_ + yt_ + 5, 2.5, state_.current.CurrentStationText, kHz, 0, 0);
}

void SectionDrawer::distanceScale(double cx) {
  const double HS = state_.drawing.HorizontalScale;
  const float X = X_, Y = Y_;
  const int L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const QString hbc = QStringLiteral("hbc");
  const int q = DistanceLabelStep(HS);
  // Whole 10 mm steps on each side of the centre: cx = 170 between 100 and 300 gives 7 on the left
  // and 13 on the right. A centre outside the limits gives a negative count, and the tick loops on
  // that side then do nothing.
  const int nL = ScaleStepCount(std::floor((cx - L) / 10));
  const int nR = ScaleStepCount(std::floor((R - cx) / 10));
  const double right = X + cx + 10 * nR;
  dxf_.WriteDxfLine(hbc, X + cx - 10 * nL, Y + yr_, right, Y + yr_);
  dxf_.WriteDxfText80(QStringLiteral("0"), right + 1.5, Y + yr_ - 1.5, 2, QStringLiteral("距离m"), kHz, 0, 0);
  for (int i = 0; i <= nL; ++i) {
    const double x = X + cx - 10 * i;
    dxf_.WriteDxfLine(hbc, x, Y + yr_, x, Y + yr_ - 1);
  }
  // Starts at 1 because the left loop has already drawn the tick at the centre.
  for (int i = 1; i <= nR; ++i) {
    const double x = X + cx + 10 * i;
    dxf_.WriteDxfLine(hbc, x, Y + yr_, x, Y + yr_ - 1);
  }
  // Starts at q, leaving the 0 to the right-hand loop. Labels are distances from the centre stake
  // and carry no sign on either side: the third tick at HS = 0.5 reads 0.5 * 10 * 3 = 15.
  for (int i = q; i <= nL; i += q) {
    dxf_.WriteDxfText(hbc, X + cx - 10 * i - 2.5, Y + yr_ - 4, 1.5, HS * 10 * i, kZdz, 0, 0);
  }
  for (int i = 0; i <= nR; i += q) {
    dxf_.WriteDxfText(hbc, X + cx + 10 * i - 2.5, Y + yr_ - 4, 1.5, HS * 10 * i, kZdz, 0, 0);
  }
}

void SectionDrawer::elevationScale() {
  const DrawingOptions& o = state_.drawing;
  const double VS = o.VerticalScale;
  const float X = X_, Y = Y_;
  const int e = layout_.LeftMarginX;
  const QString zbc = QStringLiteral("zbc");
  const bool table = o.PrintDataFlag;
  // A printed data table pushes the axis from 20 to 73 mm right of the margin; the labels below
  // stay 6 mm left of the axis in both cases.
  const float xe = X + e + (table ? 73 : 20);
  dxf_.WriteDxfWideSegmentClosed(zbc, 0.1, 0.1, xe, Y + yr_, xe, Y + yt_);
  if (table) dxf_.WriteDxfText80(QStringLiteral("0"), X + e + 70, Y + yt_ + 2, 2, QStringLiteral("高程m"), kHz, 0, 0);
  const float labelX = X + e + (table ? 67 : 14);
  const bool everyMetre = VS == 1;
  const double rise = rules_.elevationLabelsOnTicks ? 0 : 0.5;
  // One step is one metre, and the count is bounded so that a damaged elevation cannot keep the
  // loop running.
  const int S = ScaleStepCount(range_.span);
  for (int i = 0; i <= S; ++i) {
    // Ends the ticks at the cut of a section too tall for its slot; otherwise top_ is infinite and
    // the loop runs its full count.
    if (10 * i / VS > top_) break;
    const double y = Y + yr_ + 10 * i / VS;
    // Even steps get a 2 mm tick and odd ones 1 mm. Labels follow the even steps, except at VS =
    // 1, where every metre is labelled.
    dxf_.WriteDxfWideSegmentClosed(zbc, 0.08, 0.08, xe, y, xe - (i % 2 == 0 ? 2 : 1), y);
    if (everyMetre || i % 2 == 0) dxf_.WriteDxfText(zbc, labelX, y + rise, 1.9, range_.base + i, kZdz, 0, 0);
  }
}

// Marks the points from the centre out to where the clipping walk ended; step gives the direction
// and leftWalk the limit to test. The centre point gets no number here.
void SectionDrawer::walkMarks(const DrawingSection& section, int from, int to, int step, bool leftWalk) {
  const std::vector<SectionPoint>& pts = section.points;
  const int N = static_cast<int>(pts.size());
  const int K = from;
  const double L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const float X = X_, Y = Y_;
  const QString dm2 = QStringLiteral("DM2");
  // A point above a tall section's cut at the slot's top is neither numbered nor marked.
  const auto number = [&](int i, const QString& text) {
    if (p_.y[i] > top_) return;
    // z0_ lies 4 mm under yr_, so the number stands 0.5 mm above its point on the ground line.
    dxf_.WriteDxfText80(dm2, X + p_.x[i], Y + z0_ + p_.y[i] + 4.5, 1.9, text, kHz, 0, 0);
  };
  for (int i = from; step < 0 ? i >= to : i <= to; i += step) {
    const SectionPoint& pt = pts[static_cast<size_t>(i - 1)];
    // A water surface is marked where its height changes; ice surfaces and "KQ" points always.
    const bool newLevel = i == 1 || pt.elevation != pts[static_cast<size_t>(i - 2)].elevation;
    if (p_.y[i] <= top_ && ((pt.code == QLatin1String("SW") && newLevel) || pt.code == QLatin1String("BM") ||
                            pt.code == QLatin1String("KQ"))) {
      FeatureSymbols(dxf_, state_.drawing, state_.run)
          .DrawWaterLevelMarker(QStringLiteral("lt"), X + p_.x[i], 0, Y + z0_ + p_.y[i], 1.5, pt.elevation);
    }
    if (leftWalk) {
      if (i != K && p_.x[i] >= L) number(i, NumberText(i));
      // The left walk ends at point 2 at the lowest, so point 1 is numbered from there. The strict
      // test leaves out a point that was moved onto the limit.
      if (i == 2 && p_.x[1] > L) number(1, QStringLiteral("1"));
    } else {
      if (i != K && p_.x[i] <= R) number(i, NumberText(i));
      // Point N is numbered from its neighbour in the same way, and only if it lies short of the
      // right limit.
      if (i == N - 1 && p_.x[N] < R) number(N, NumberText(N));
    }
  }
}

void SectionDrawer::groundLine(int K, int N) {
  const double L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const float X = X_, Y = Y_;
  std::vector<int> drawn;
  drawn.reserve(static_cast<size_t>(N));
  for (int i = 1; i <= N; ++i) {
    // Points left of the limit come first and are skipped, while the first one past the right
    // limit ends the loop. Points clipped onto a limit pass both tests, so the line reaches the
    // edge, and the centre point is kept in any case.
    if (i < K && p_.x[i] < L) continue;
    if (i > K && p_.x[i] > R) break;
    drawn.push_back(i);
  }
  std::vector<std::pair<double, double>> line;
  line.reserve(drawn.size());
  for (const int i : drawn) line.emplace_back(p_.x[i], p_.y[i]);
  if (std::isfinite(top_)) line = CutAtTop(line, top_);
  const QString dm = QStringLiteral("DM");
  // The header opens the polyline and the end mark closes it, so nothing but its vertices may be
  // written in between.
  dxf_.WriteDxfPolylineHeader(dm, 0, 0);
  for (const auto& [x, y] : line) dxf_.WriteDxfVertex(dm, X + x, Y + yr_ + y, 0, 0);
  dxf_.WriteDxfSeqend(dm);
  if (rules_.verticalLines && state_.drawing.VerticalLineStyle == VerticalLineKind::Lines) {
    const QString shuxian = QStringLiteral("竖线");
    // Goes over the section's own points, not over line, so a vertex added at the cut gets no
    // vertical.
    for (const int i : drawn) {
      dxf_.WriteDxfLine(shuxian, X + p_.x[i], Y + yr_ + std::min(p_.y[i], top_), X + p_.x[i], Y + yr_);
    }
  }
}

void SectionDrawer::sketchStrip(const DrawingSection& section, float yb) {
  const std::vector<SectionPoint>& pts = section.points;
  const int N = static_cast<int>(pts.size());
  const int K = state_.current.CentreIndex;
  const double s = state_.drawing.SketchStripWidth;
  const int L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const float X = X_, Y = Y_;
  const std::vector<double>& x = p_.x;
  const QString lt = QStringLiteral("lt");
  // Sets the run's counts from the strip width before the symbols are drawn with the same run.
  SetSymbolStripCounts(state_.run, s);
  FeatureSymbols symbols(dxf_, state_.drawing, state_.run);
  const double ym = Y + yb + s / 2;
  // A quarter of the strip's width in whole millimetres: 30 mm gives 7. The bound guards the
  // symbol drawing against an absurd width.
  const int g4 = ScaleStepCountFloor(s / 4);
  const float bottom = Y + yb;
  const double top = Y + yb + s;

  // The frame starts 10 mm left of the drawing area to make a cell for the two characters of 略图.
  dxf_.WriteDxfLine(lt, X + L - 10, bottom, X + R, bottom);
  dxf_.WriteDxfLine(lt, X + L - 10, top, X + R, top);
  dxf_.WriteDxfLine(lt, X + L - 10, bottom, X + L - 10, top);
  dxf_.WriteDxfLine(lt, X + L, bottom, X + L, top);
  dxf_.WriteDxfLine(lt, X + R, bottom, X + R, top);
  dxf_.WriteDxfText80(lt, X + L - 7, ym + 3, 3, QStringLiteral("略"), kHz, 0, 0);
  dxf_.WriteDxfText80(lt, X + L - 7, ym - 6, 3, QStringLiteral("图"), kHz, 0, 0);

  // The strip's middle line runs to the first and last point or to the limits, whichever lies
  // further in.
  const double xl = X + std::max<double>(L, x[1]);
  const double xr = X + std::min<double>(R, x[N]);
  for (int i = 1; i <= N; ++i) {
    const QString& code = pts[static_cast<size_t>(i - 1)].code;
    if (i == K) {
      if (rules_.plainStripCentre) {
        dxf_.WriteDxfLine(lt, X + x[K], ym + 1, X + x[K], ym - 1);
        dxf_.WriteDxfLine(lt, X + x[K], ym, xl, ym);
        dxf_.WriteDxfLine(lt, X + x[K], ym, xr, ym);
      } else {
        dxf_.WriteDxfCircle(lt, X + x[K], ym, 0.8);
        dxf_.WriteDxfLine(lt, X + x[K] - 0.8, ym, xl, ym);
        dxf_.WriteDxfLine(lt, X + x[K] + 0.8, ym, xr, ym);
      }
      dxf_.WriteDxfText80(lt, xl + 3, ym + 2.5, 1.6, QStringLiteral("左"), kHz, 0, 0);
      dxf_.WriteDxfText80(lt, xr - 4.5, ym + 2.5, 1.6, QStringLiteral("右"), kHz, 0, 0);
      // At the centre these two codes get a symbol on both sides, while the loops further down
      // draw one side per point.
      if (code == QLatin1String("D")) {
        symbols.DrawFarmlandSymbolLeft(lt, X + x[K], ym);
        symbols.DrawFarmlandSymbolRight(lt, X + x[K], ym);
      } else if (code == QLatin1String("C")) {
        symbols.DrawGrassSymbolLeft(lt, X + x[K], ym);
        symbols.DrawGrassSymbolRight(lt, X + x[K], ym);
      }
    }
    // Strict on both sides, so a point clipped onto a limit gets no symbol.
    if (x[i] > L && x[i] < R) {
      // The long ticks of slope lines reach the neighbouring point; a point without that neighbour
      // gets none.
      double w = 0;
      // The width is signed: towards the next point it is positive, and for LE towards the
      // previous one negative. Neighbours are already clipped, so from 280 to a point moved to 300
      // the tick is 20 mm and stays inside the limit.
      if (code == QLatin1String("RI") && i < N) w = x[i + 1] - x[i];
      if (code == QLatin1String("LE") && i > 1) w = x[i - 1] - x[i];
      if (code == QLatin1String("MM")) {
        dxf_.WriteDxfText80(lt, X + x[i] - 1, ym + 5, 2, QStringLiteral("主"), kHz, 0, 0);
        dxf_.WriteDxfText80(lt, X + x[i] - 1, ym + 1, 2, QStringLiteral("河"), kHz, 0, 0);
        dxf_.WriteDxfText80(lt, X + x[i] - 1, ym - 3, 2, QStringLiteral("道"), kHz, 0, 0);
      } else if (code == QLatin1String("CH")) {
        dxf_.WriteDxfText80(lt, X + x[i] - 1, ym + 3, 2, QStringLiteral("叉"), kHz, 0, 0);
        dxf_.WriteDxfText80(lt, X + x[i] - 1, ym - 3, 2, QStringLiteral("河"), kHz, 0, 0);
      }
      if (!code.isEmpty()) symbols.DrawCodeSymbolAtPoint(code, X + x[i], bottom, ym, g4, w, g4);
    }
  }
  const auto edgeTicks = [&](int i) {
    if (!rules_.stripEdgeTicks) return;
    dxf_.WriteDxfLine(lt, X + x[i], bottom, X + x[i], bottom + 1);
    dxf_.WriteDxfLine(lt, X + x[i], top, X + x[i], top - 1);
  };
  // Goes outward from the centre and stops at the first point on or beyond the limit. The centre
  // itself was handled above.
  for (int i = K - 1; i >= 1 && x[i] > L; --i) {
    edgeTicks(i);
    symbols.DrawCodeSymbolLeft(pts[static_cast<size_t>(i - 1)].code, X + x[i], bottom, ym, g4);
  }
  for (int i = K + 1; i <= N && x[i] < R; ++i) {
    edgeTicks(i);
    symbols.DrawCodeSymbolRight(pts[static_cast<size_t>(i - 1)].code, X + x[i], bottom, ym, g4);
  }
}

void SectionDrawer::centreMarks(const DrawingSection& section, bool firstInRun) {
  const DrawingOptions& o = state_.drawing;
  const std::vector<SectionPoint>& pts = section.points;
  const int N = static_cast<int>(pts.size());
  const int K = state_.current.CentreIndex;
  const float X = X_, Y = Y_;
  const double L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const double xk = X + p_.x[K];
  // Held at the cut of a section too tall for its slot, so the triangle and texts do not rise with
  // a centre point above it.
  const double yk = Y + yr_ + std::min(p_.y[K], top_);
  const DxfValue centreElevation = section.exact() ? DxfValue(section.exactElevations[static_cast<size_t>(K - 1)])
                                                   : DxfValue(pts[static_cast<size_t>(K - 1)].elevation);
  const QString zero = QStringLiteral("0");
  const QString note = QStringLiteral("beizhu");
  // Read after the data table, which replaces the method code with the layout's own word for
  // layouts that have one.
  const QString& method = state_.job.MethodCode;
  const bool label = o.CoordinateLabelFlag;
  const bool dhd = label && method == QLatin1String("DHD");

  const auto triangleAndElevation = [&] {
    dxf_.WriteDxfTriangle(zero, xk, yk, 2, 2);
    dxf_.WriteDxfNumberText2(zero, xk + 1, yk + 1, 2, centreElevation, kZdz, 0, 0);
  };
  // With coordinate labels on, the RTK and DHD cases below draw the triangle themselves and other
  // methods get none.
  if (!label) triangleAndElevation();
  // Only the first section of a run carries the water-side mark, 30 mm to the chosen side of the
  // centre.
  if (firstInRun && (o.SideBasisCode == SideBasisKind::Left || o.SideBasisCode == SideBasisKind::Right)) {
    const bool left = o.SideBasisCode == SideBasisKind::Left;
    FeatureSymbols(dxf_, o, state_.run).DrawWaterSideMarker(QStringLiteral("lt"), left ? xk - 30 : xk + 30, 0, yk - 4);
    dxf_.WriteDxfText80(QStringLiteral("lt"), left ? xk - 31.5 : xk + 28.5, yk + 2, 1.5, QStringLiteral("迎水面"), kHz,
                        0, 0);
  }
  // Writes a pair of lines, N= above E=; nUp and eUp are their heights over ay, so the callers
  // choose the stacking.
  const auto coordinates = [&](double ax, double ay, double north, double east, double nUp, double eUp) {
    dxf_.WriteDxfText80(note, ax, ay + nUp, 1.8, QStringLiteral("N="), kHz, 0, 0);
    dxf_.WriteDxfText(note, ax + 1.5, ay + nUp, 1.8, north, kZdz, 0, 0);
    dxf_.WriteDxfText80(note, ax, ay + eUp, 1.8, QStringLiteral("E="), kHz, 0, 0);
    dxf_.WriteDxfText(note, ax + 1.5, ay + eUp, 1.8, east, kZdz, 0, 0);
  };
  if (label && method == QLatin1String("RTK")) {
    dxf_.WriteDxfTriangle(zero, xk, yk, 2, 2);
    const double ax = xk + 1.6, ay = yk;
    // N=, E= and H= stand 7, 4 and 1 mm above the point, 3 mm apart for texts 1.8 mm high.
    coordinates(ax, ay, section.centreCoordinates[0], section.centreCoordinates[1], 7, 4);
    dxf_.WriteDxfText80(note, ax, ay + 1, 1.8, QStringLiteral("H="), kHz, 0, 0);
    dxf_.WriteDxfText(note, ax + 1.5, ay + 1, 1.8, centreElevation, kZdz, 0, 0);
  }
  if (dhd) {
    // After the water-facing mark, as the coordinates of the RTK case.
    triangleAndElevation();
    // A leader goes 10 mm up from the end point and 20 mm to the right; the coordinates stand
    // above that shelf at 14 and 11 mm.
    const auto end = [&](int i, double north, double east) {
      const double ax = X + p_.x[i], ay = Y + yr_ + p_.y[i];
      dxf_.WriteDxfLine(note, ax, ay, ax, ay + 10);
      dxf_.WriteDxfLine(note, ax, ay + 10, ax + 20, ay + 10);
      coordinates(ax, ay, north, east, 14, 11);
    };
    // An end point beyond its limit gets no coordinates; one lying on the limit does. The four
    // values are north and east of the first point, then of the last.
    if (p_.x[1] >= L) end(1, section.endCoordinates[0], section.endCoordinates[1]);
    if (p_.x[N] <= R) end(N, section.endCoordinates[2], section.endCoordinates[3]);
  }
}

}  // namespace velmora
