/*
 * Turns one surveyed cross-section into DXF entities inside its slot on the page and works out the
 * room it needs. DrawGsSection is the way in: it finds the slot, converts the points to paper
 * millimetres in member arrays, then runs ruler, distance axis, ground and comparison lines,
 * sketch strip and centre marks over them. Those steps read the members without filling them, so
 * they depend on that call having set them first. The needs method stands apart: it repeats the
 * placement on locals and writes no entities. Both expect the current section's centre index to be
 * in the shared state already.
 */
#include "largesection/gs_section.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "drawing/comparison.h"
#include "drawing/scale_steps.h"
#include "drawing/section_data_table.h"
#include "drawing/section_sheet.h"
#include "drawing/symbol_library.h"
#include "fieldcalc/drawing_section_reader.h"
#include "largesection/largesection_state.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {
namespace {

const QString kHz = QStringLiteral("Hztxt");
const QString kZdz = QStringLiteral("ZDZ");
const QString kLt = QStringLiteral("lt");
const QString kZero = QStringLiteral("0");

// Base and ruler metres of a section's elevations.
ElevationScaleRange ElevationRange(const DrawingSection& section, const DrawingOptions& o) {
  // The first point is read without a test, so each caller makes sure beforehand that the section
  // has points.
  const std::vector<SectionPoint>& pts = section.points;
  float hmax = pts[0].elevation, hmin = pts[0].elevation;
  for (const SectionPoint& p : pts) {
    hmax = std::max(hmax, p.elevation);
    hmin = std::min(hmin, p.elevation);
  }
  return SectionElevationRange(hmin, hmax, o.DrawingStyleNumber);
}

// The room above the ruler the station label takes (4 mm high, 15 mm above the ruler's top): none
// where every page carries a title block and the label stands under the slot.
double LabelRoom(const DrawingOptions& o) { return o.TitleBlockScope == TitleBlockScopeKind::EveryPage ? 0 : 15 + 4; }

}  // namespace

// Slots are filled from the top of the page down.
float GsSlotBottom(const DrawingOptions& o, const SheetLayout& layout, long long sectionCount) {
  if (sectionCount < 0) return 0;
  const long long perPage = std::max(1LL, static_cast<long long>(o.SectionsPerSheet));
  // The running section number wraps within a page. With 3 sections per page, section 4 takes k =
  // 1, the second slot; on paper 297 mm high with 95 mm slots its bottom lies at 297 - 5 - 2 * 95
  // = 102 mm.
  const long long k = sectionCount % perPage;
  return o.PaperHeight - 5 - static_cast<float>((k + 1) * layout.SlotHeight);
}

GsLabelThresholds GsElevationLabelThresholds(double HS) {
  if (HS >= 0.05 && HS <= 0.1999) return {true, 0.5f, 0.5f};
  if (HS >= 0.2 && HS <= 0.9999) return {true, 1, 1};
  if (HS >= 1 && HS <= 1.999) return {true, 2, 5};
  if (HS >= 2 && HS <= 1000) return {true, 5, 20};
  return {};
}

GsSectionDrawer::GsSectionDrawer(DxfWriter& dxf, LargeSectionState state, const SheetLayout& layout)
    : dxf_(dxf), state_(state), layout_(layout) {}

// Fills the members that the private drawing steps share, then calls those steps in order. The
// comparison section is placed in the caller's object, not in a copy, and the returned value is
// the slot's bottom on the page, without the page origin.
float GsSectionDrawer::DrawGsSection(const DrawingSection& section, long long sectionCount, ComparisonSection* comparison) {
  const DrawingOptions& o = state_.drawing;
  const std::vector<SectionPoint>& pts = section.points;
  N_ = static_cast<int>(pts.size());
  // The centre index counts from 1, as do o_, x_ and y_, while the points count from 0; hence the
  // i - 1 wherever a point is looked up.
  K_ = state_.current.CentreIndex;
  // The page origin is taken afresh for each section, because the pages stand in a grid and the
  // origin moves with them. Positions held in the other members are relative to the page; X_ and
  // Y_ are added when an entity is written.
  X_ = static_cast<float>(state_.run.PageOriginX.number());
  Y_ = static_cast<float>(state_.run.PageOriginY.number());

  const float yS = GsSlotBottom(o, layout_, sectionCount);
  if (N_ < 1 || K_ < 1 || K_ > N_) return yS;  // the readers never hand such a section over
  // The strip's width is left free even when the strip itself is switched off, so the axis keeps
  // its height in the slot. With yS = 197 and a 15 mm strip the distance axis lies at 214.5 and
  // the elevation base, 4 mm higher, at 218.5.
  yB_ = yS + o.SketchStripWidth + 2.5;
  y0_ = yB_ + 4;

  if (o.PrintDataFlag) dataTable(section, yS);

  // Conversion to paper.
  const double HS = o.HorizontalScale;
  const double VS = o.VerticalScale;
  const double Cx = layout_.CentreLineX;
  const ElevationScaleRange range = ElevationRange(section, o);
  const float hB = range.base;
  const float dK = pts[static_cast<size_t>(K_ - 1)].distance;
  // One element more than there are points, so that index 0 stays unused and the loops can run
  // from 1 to N_.
  o_.assign(static_cast<size_t>(N_) + 1, 0.0f);
  x_.assign(static_cast<size_t>(N_) + 1, 0.0);
  y_.assign(static_cast<size_t>(N_) + 1, 0.0);
  for (int i = 1; i <= N_; ++i) {
    const SectionPoint& p = pts[static_cast<size_t>(i - 1)];
    o_[i] = p.distance - dK;
    x_[i] = Cx + o_[i] / HS;
    // Height above the base in millimetres, rounded down to 0.01 mm. One metre is 10 mm at VS = 1;
    // a point 2.345 m above the base at VS = 2 gives floor(1172.5) / 100 = 11.72 mm. The value is
    // relative to y0_, not to the page.
    y_[i] = std::floor(100 * 10 * (p.elevation - hB) / VS) / 100;
  }
  // Has to come before the height test below, which reads the comparison's paper heights. Passing
  // the section's own base hB puts both lines on one elevation scale.
  if (comparison) {
    TransformComparisonSection(*comparison, Cx, HS, VS, hB, state_.job.MergeSideCode);
  }

  // A section taller than its slot (drawn on at the user's answer) is cut at the slot's top, below the
  // station label that stands above it, and low enough that the labels of its points and of its
  // ruler stay inside the slot; so is a comparison section reaching above it. The top slot reaches
  // 5 mm past the inner frame (10 mm under the page's top): there the cut is under the frame, as the
  // conventional drawing cuts its tables.
  top_ = std::numeric_limits<double>::infinity();
  // The limit stays infinite for a section that fits, so the later comparisons with top_ let
  // everything through. For the top slot of a 297 mm page, with yS = 197, 95 mm slots, y0_ = 218.5
  // and 19 mm of label room, it becomes min(292, 287) - 19 - 218.5 = 49.5 mm above the base.
  if (std::max(static_cast<double>(heightNeeded(section)), comparisonHeight(comparison)) > layout_.SlotHeight) {
    top_ = std::min<double>(yS + layout_.SlotHeight, o.PaperHeight - 10) - std::max(LabelRoom(o), 3.5) - y0_;
  }

  ruler(hB, range.span, yS);
  distanceAxis();
  profile(section, comparison);
  if (o.SketchStripFlag) sketchStrip(section, yS);
  centreMarks(section, sectionCount);
  return yS;
}

// Adds up the slot from its bottom: strip, the 2.5 and 4 mm gaps that DrawGsSection puts into yB_
// and y0_, the ruler and the label room. A change to one of those gaps has to be made here and in
// comparisonHeight as well, or the test for cutting no longer matches the drawing.
float GsSectionDrawer::heightNeeded(const DrawingSection& section) const {
  const DrawingOptions& o = state_.drawing;
  if (section.points.empty()) return 0;
  const double ruler = 10 * ElevationRange(section, o).span / o.VerticalScale;
  return static_cast<float>(o.SketchStripWidth + 2.5 + 4 + ruler + LabelRoom(o));
}

// Works on paper heights, so the comparison must have been through TransformComparisonSection; a
// missing or empty one counts as 0 and leaves the section's own height to decide.
double GsSectionDrawer::comparisonHeight(const ComparisonSection* comparison) const {
  if (!comparison || comparison->y.empty()) return 0;
  const DrawingOptions& o = state_.drawing;
  return o.SketchStripWidth + 2.5 + 4 + *std::max_element(comparison->y.begin(), comparison->y.end()) + LabelRoom(o);
}

// Measures what DrawGsSection would occupy, before anything is drawn. It takes the centre index
// and scales from the shared state rather than from the members, so it does not depend on an
// earlier draw call. A section without points or with a centre index out of range yields an empty
// result.
SectionNeeds GsSectionDrawer::needs(const DrawingSection& section, const ComparisonSection* comparison) const {
  const std::vector<SectionPoint>& pts = section.points;
  const int n = static_cast<int>(pts.size());
  const int k = state_.current.CentreIndex;
  if (n < 1 || k < 1 || k > n) return {};
  const double HS = state_.drawing.HorizontalScale;
  const double Cx = layout_.CentreLineX;
  const float dK = pts[static_cast<size_t>(k - 1)].distance;
  SectionNeeds out{Cx, Cx, Cx, heightNeeded(section)};
  if (state_.drawing.PrintDataFlag) {
    out.table = SectionDataTableHeight(state_.job, n);
    out.tablePoints = n;
  }
  for (const SectionPoint& p : pts) {
    const double x = Cx + (p.distance - dK) / HS;  // as DrawGsSection places it
    out.left = std::min(out.left, x);
    out.right = std::max(out.right, x);
  }
  if (comparison && comparison->pointCount() > 0) {
    // Placed as DrawGsSection places it: on the section's centre stake and base elevation.
    ComparisonSection c = *comparison;
    // The placing is done on the local copy, so the caller's comparison section is left as it was
    // for the later drawing call.
    TransformComparisonSection(c, Cx, HS, state_.drawing.VerticalScale, ElevationRange(section, state_.drawing).base,
                               state_.job.MergeSideCode);
    out.left = std::min(out.left, *std::min_element(c.x.begin(), c.x.end()));
    out.right = std::max(out.right, *std::max_element(c.x.begin(), c.x.end()));
    out.height = std::max(out.height, comparisonHeight(&c));
    // How far the comparison line drops under the base, in millimetres: a lowest y of -12.5 gives
    // 12.5, while a line wholly above the base gives 0.
    out.below = std::max(0.0, -*std::min_element(c.y.begin(), c.y.end()));
  }
  return out;
}

// Runs before the paper coordinates are computed, so it relies on K_ alone and takes its offsets
// straight from the surveyed distances.
void GsSectionDrawer::dataTable(const DrawingSection& section, float yS) {
  const std::vector<SectionPoint>& pts = section.points;
  const size_t n = pts.size();
  const double H = section.levellingValues[0];
  const double I = section.levellingValues[1];
  const float dK = pts[static_cast<size_t>(K_ - 1)].distance;
  std::vector<DxfValue> distances(n + 1), offsets(n + 1), elevations(n + 1), readings(n + 1);
  std::vector<QString> codes(n + 1);
  for (size_t i = 1; i <= n; ++i) {
    const SectionPoint& p = pts[i - 1];
    distances[i] = p.distance;
    offsets[i] = p.distance - dK;
    elevations[i] = p.elevation;
    // The reading is the sum of the two levelling values less the point's elevation: with 100 and
    // 1.5, a point at 98.2 reads 3.3.
    readings[i] = H + I - p.elevation;
    codes[i] = p.code;
  }
  DrawSectionDataTable(dxf_, state_, layout_.LeftMarginX, yS, {distances, offsets, elevations, readings, codes}, I, H,
                       static_cast<double>(yS) + layout_.SlotHeight);
}

// The elevation ruler on the centre line, the station label above it (or under the slot when every
// page carries a title block) and the ticks and numbers of the vertical scale.
void GsSectionDrawer::ruler(float hB, float T, float yS) {
  const DrawingOptions& o = state_.drawing;
  const double VS = o.VerticalScale;
  const double Cx = layout_.CentreLineX;
  const float X = X_, Y = Y_;
  const QString zbc = QStringLiteral("zbc");
  // The bar ends at the section's span or at the cut, whichever is lower. The label height below
  // is derived from this end, so the label moves down with a cut ruler.
  const double yT = y0_ + std::min(10 * T / VS, top_);
  dxf_.WriteDxfWideSegmentClosed(zbc, 0.15, 0.15, X + Cx, Y + y0_, X + Cx, Y + yT);

  const double ly = o.TitleBlockScope == TitleBlockScopeKind::EveryPage ? yS - 14 : yT + 15;
  const double lx = X + Cx;
  dxf_.WriteDxfAlignedTextNarrow(kZero, lx, Y + ly, 4, state_.current.CurrentStationText, kHz, 0, 1);
  dxf_.WriteDxfLine(QStringLiteral("dm1"), lx - 15, Y + ly - 3, lx + 15, Y + ly - 3);
  dxf_.WriteDxfLine(QStringLiteral("dm2"), lx - 15, Y + ly - 4, lx + 15, Y + ly - 4);

  const int steps = ScaleStepCount(T);
  // At VS = 1 each metre takes 10 mm and is numbered, with nine 1 mm ticks between, the fifth
  // longer. From VS = 2 on the metres stand 10 / VS mm apart, so there is room for a number at
  // every second one only. Scales below 1 or between 1 and 2 get the bar and label alone.
  if (VS == 1) {
    for (int i = 0; i <= steps; ++i) {
      if (10 * i / VS > top_) break;
      const double yi = y0_ + 10 * i / VS;
      dxf_.WriteDxfText80(zbc, lx - 3, Y + yi - 0.5, 1.2, TrimBlanks(NumberText(i + hB, Precision::Single)), kHz, 0, 0);
      dxf_.WriteDxfWideSegmentClosed(zbc, 0.1, 0.1, lx, Y + yi, lx + 4.6, Y + yi);
      // The last metre closes the ruler, so no millimetre ticks follow it.
      if (i > steps - 1) continue;
      for (int j = 1; j <= 9; ++j) {
        if (10 * i / VS + j > top_) break;
        if (j == 5) {
          dxf_.WriteDxfWideSegmentClosed(zbc, 0.08, 0.08, lx, Y + yi + j, lx + 2.9586, Y + yi + j);
        } else {
          dxf_.WriteDxfWideSegmentClosed(zbc, 0.04, 0.04, lx, Y + yi + j, lx + 1.7079, Y + yi + j);
        }
      }
    }
  } else if (VS >= 2) {
    for (int i = 0; i <= steps; ++i) {
      if (10 * i / VS > top_) break;
      // Here yi already contains the page origin Y, unlike the yi of the branch above, where Y is
      // added in each call.
      const double yi = Y + y0_ + 10 * i / VS;
      if (i % 2 == 0) {
        dxf_.WriteDxfText(zbc, lx, yi, 1.2, i + hB, kZdz, 0, 0);
        dxf_.WriteDxfLine(zbc, lx, yi, lx + 1, yi);
      } else {
        dxf_.WriteDxfLine(zbc, lx, yi, lx + 2, yi);
      }
    }
  }
}

void GsSectionDrawer::distanceAxis() {
  const double HS = state_.drawing.HorizontalScale;
  const double Cx = layout_.CentreLineX;
  const int L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const float X = X_, Y = Y_;
  const QString hbc = QStringLiteral("hbc");
  // Counts the 10 mm steps that fit between the centre line and each edge of the drawing band, so
  // the axis ends on a whole step and not at the edge itself.
  const int nL = ScaleStepCount(std::floor((Cx - L) / 10));
  const int nR = ScaleStepCount(std::floor((R - Cx) / 10));
  const double y = Y + yB_;
  dxf_.WriteDxfLine(hbc, X + Cx - 10 * nL, y, X + Cx + 10 * nR, y);
  for (int i = 0; i <= nL; ++i) dxf_.WriteDxfLine(hbc, X + Cx - 10 * i, y, X + Cx - 10 * i, y + 1);
  for (int i = 1; i <= nR; ++i) dxf_.WriteDxfLine(hbc, X + Cx + 10 * i, y, X + Cx + 10 * i, y + 1);
  const int n = DistanceLabelStep(HS);
  // Numbers are metres from the centre: at HS = 0.2 the fifth tick reads 0.2 * 10 * 5 = 10. The
  // left side starts at n and the right side at 0, which writes the zero once. Both loops advance
  // by n, so the step must be positive for them to end.
  for (int i = n; i <= nL; i += n) dxf_.WriteDxfText(hbc, X + Cx - 10 * i - 2.5, y + 2, 1.5, HS * 10 * i, kZdz, 0, 0);
  for (int i = 0; i <= nR; i += n) dxf_.WriteDxfText(hbc, X + Cx + 10 * i - 2.5, y + 2, 1.5, HS * 10 * i, kZdz, 0, 0);
}

// Water-level markers, elevation labels, the ground line and the comparison line.
void GsSectionDrawer::profile(const DrawingSection& section, ComparisonSection* comparison) {
  const std::vector<SectionPoint>& pts = section.points;
  const double L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const float X = X_, Y = Y_;
  // A point counts as inside when it lies in the drawing band, edges included, and not above the
  // cut; markers and elevation labels are limited to such points.
  const auto inside = [&](int i) { return x_[i] >= L && x_[i] <= R && y_[i] <= top_; };
  const auto h = [&](int i) { return pts[static_cast<size_t>(i - 1)].elevation; };

  FeatureSymbols symbols(dxf_, state_.drawing, state_.run);
  for (int i = 1; i <= N_; ++i) {
    const QString& code = pts[static_cast<size_t>(i - 1)].code;
    if ((code == QLatin1String("BM") || code == QLatin1String("SW")) && inside(i)) {
      symbols.DrawWaterLevelMarker(QStringLiteral("sx"), X + x_[i], 0, Y + yB_ + y_[i], 1.5, h(i));
    }
  }

  const GsLabelThresholds t = GsElevationLabelThresholds(state_.drawing.HorizontalScale);
  if (t.labels) {
    for (int i = 1; i <= N_; ++i) {
      // The centre point is left to centreMarks, which would otherwise write over the same spot.
      if (i == K_ || !inside(i)) continue;
      // Each point is compared with its direct neighbour on the left, whether or not that one was
      // labelled. At HS = 0.5 a point 0.4 m higher and 0.8 m further on stays without a label,
      // even at the end of a long gentle slope. Testing i == 1 first also keeps h(0) from being
      // read.
      const bool qualifies =
          i == 1 || std::fabs(h(i) - h(i - 1)) > t.height || std::fabs(o_[i] - o_[i - 1]) > t.offset;
      if (!qualifies) continue;
      dxf_.WriteDxfText80(QStringLiteral("DM2"), X + x_[i], Y + y0_ + y_[i] + 0.5, 2,
                          FormatMask(h(i), u"###0.00", Precision::Single), kHz, 0, 0);
    }
  }

  // A line leaves out the points left of the band before its centre and ends at the first point
  // right of the band after it.
  // A tall section's lines are cut at the slot's top too.
  const auto line = [&](const QString& layer, int n, int centre, const auto& x, const auto& y, bool cutAtBase) {
    std::vector<std::pair<double, double>> vertices;
    for (int i = 1; i <= n; ++i) {
      if (x(i) < L && i < centre) continue;
      if (x(i) > R && i > centre) break;
      vertices.emplace_back(x(i), y(i));
    }
    // An infinite limit means the section fits its slot, and the vertices go out unchanged.
    if (std::isfinite(top_)) vertices = CutAtTop(vertices, top_);
    if (cutAtBase) {
      // Cut at the base line as at the top, upside down.
      for (auto& v : vertices) v.second = -v.second;
      // Negating the heights turns the base into an upper limit: a vertex at -3 becomes 3, lies
      // above 0 and is cut, and the second negation restores the rest.
      vertices = CutAtTop(vertices, 0);
      for (auto& v : vertices) v.second = -v.second;
    }
    dxf_.WriteDxfPolylineHeader(layer, 0, 0);
    for (const auto& [vx, vy] : vertices) dxf_.WriteDxfVertex(layer, X + vx, Y + y0_ + vy, 0, 0);
    dxf_.WriteDxfSeqend(layer);
  };
  // The ground line is cut where it leaves the band (the markers and labels above keep to the points
  // inside it).
  SheetPoints cut{x_, y_};
  // The walks change the copy, not x_ and y_, because sketchStrip and centreMarks still need the
  // true positions to tell which points lie outside the band.
  ClipLeftWalk(cut, K_, L);
  ClipRightWalk(cut, K_, N_, R);
  line(QStringLiteral("DM"), N_, K_, [&](int i) { return cut.x[i]; }, [&](int i) { return cut.y[i]; }, false);
  if (comparison && comparison->pointCount() > 0) {
    // The comparison line is cut as the ground line: at the band's edges, at the top, and at the
    // section's base line (a scoured bed ran through the plan strip and off the sheet).
    const ComparisonSection& c = *comparison;
    SheetPoints cc;
    // The comparison's arrays count from 0 and the clipping walks from 1, so a dummy element is
    // put in front.
    cc.x.assign(1, 0);
    cc.y.assign(1, 0);
    cc.x.insert(cc.x.end(), c.x.begin(), c.x.end());
    cc.y.insert(cc.y.end(), c.y.begin(), c.y.end());
    const int n2 = c.pointCount();
    // Both walks start at the centre stake, so they are skipped when the index does not name one
    // of the comparison's points.
    if (c.centreIndex >= 1 && c.centreIndex <= n2) {
      ClipLeftWalk(cc, c.centreIndex, L);
      ClipRightWalk(cc, c.centreIndex, n2, R);
    }
    line(QStringLiteral("DM2"), n2, c.centreIndex, [&](int j) { return cc.x[static_cast<size_t>(j)]; },
         [&](int j) { return cc.y[static_cast<size_t>(j)]; }, true);
  }
}

void GsSectionDrawer::sketchStrip(const DrawingSection& section, float yS) {
  const std::vector<SectionPoint>& pts = section.points;
  const double Ws = state_.drawing.SketchStripWidth;
  const int L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const float X = X_, Y = Y_;
  const std::vector<double>& x = x_;
  const int a = ScaleStepCountFloor(Ws / 4);
  // Stores the counts for this strip width in the run state that the symbol drawer is then given,
  // so it stays ahead of the first symbol.
  SetSymbolStripCounts(state_.run, Ws);
  FeatureSymbols symbols(dxf_, state_.drawing, state_.run);
  const double bottom = Y + yS;
  const double top = bottom + Ws;
  const double yM = Y + yS + Ws / 2;

  dxf_.WriteDxfLine(kLt, X + L - 10, bottom, X + R, bottom);
  dxf_.WriteDxfLine(kLt, X + L - 10, top, X + R, top);
  dxf_.WriteDxfLine(kLt, X + L, bottom, X + L, top);
  dxf_.WriteDxfLine(kLt, X + R, bottom, X + R, top);
  dxf_.WriteDxfLine(kLt, X + L - 10, bottom, X + L - 10, top);
  dxf_.WriteDxfText80(kLt, X + L - 7, yM + 3, 4, QStringLiteral("略"), kHz, 0, 0);
  dxf_.WriteDxfText80(kLt, X + L - 7, yM - 7, 4, QStringLiteral("图"), kHz, 0, 0);

  // The strip's middle line runs to the outermost points, or to the band's edge where a point lies
  // on or beyond it; the words for left and right stand just inside these two ends.
  const double xa = X + (x[1] <= L ? L : x[1]);
  const double xb = X + (x[N_] >= R ? R : x[N_]);
  for (int i = 1; i <= N_; ++i) {
    const QString& code = pts[static_cast<size_t>(i - 1)].code;
    if (i == K_) {
      dxf_.WriteDxfLine(kLt, X + x[K_], yM + 1, X + x[K_], yM - 1);
      dxf_.WriteDxfLine(kLt, X + x[K_], yM, xa, yM);
      dxf_.WriteDxfLine(kLt, X + x[K_], yM, xb, yM);
      dxf_.WriteDxfText80(kLt, xa + 3, yM + 2.5, 1.6, QStringLiteral("左"), kHz, 0, 0);
      dxf_.WriteDxfText80(kLt, xb - 4.5, yM + 2.5, 1.6, QStringLiteral("右"), kHz, 0, 0);
    }
    if (x[i] > L && x[i] < R && !code.isEmpty()) {
      // The long ticks of a slope reach the neighbouring point; a point without that neighbour gets none.
      double w = 0;
      // The width carries a sign: with neighbouring points at 100 and 112 mm, RI at the first gets
      // 12 and LE at the second gets -12.
      if (code == QLatin1String("RI") && i < N_) w = x[i + 1] - x[i];
      if (code == QLatin1String("LE") && i > 1) w = x[i - 1] - x[i];
      symbols.DrawCodeSymbolAtPoint(code, X + x[i], bottom, yM, a, w, a);
    }
  }
  const auto ticks = [&](int i) {
    dxf_.WriteDxfLine(kLt, X + x[i], bottom, X + x[i], bottom + 0.8);
    dxf_.WriteDxfLine(kLt, X + x[i], top, X + x[i], top - 0.8);
  };
  // Walks outward from the centre and stops at the first point on or beyond the edge. The centre
  // belongs to this left pass and the right pass starts one further on, so its ticks are drawn
  // once.
  for (int i = K_; i >= 1 && x[i] > L; --i) {
    ticks(i);
    symbols.DrawCodeSymbolLeft(pts[static_cast<size_t>(i - 1)].code, X + x[i], bottom, yM, a);
  }
  for (int i = K_ + 1; i <= N_ && x[i] < R; ++i) {
    ticks(i);
    symbols.DrawCodeSymbolRight(pts[static_cast<size_t>(i - 1)].code, X + x[i], bottom, yM, a);
  }
}

void GsSectionDrawer::centreMarks(const DrawingSection& section, long long sectionCount) {
  const DrawingOptions& o = state_.drawing;
  const std::vector<SectionPoint>& pts = section.points;
  const double L = layout_.DrawLeftX, R = layout_.DrawRightX;
  const float X = X_, Y = Y_;
  const double xk = X + x_[K_];
  // The marks follow the ground line down when it is cut, while the number written beside them
  // remains the real centre elevation.
  const double yk = Y + y0_ + std::min(y_[K_], top_);
  const float hK = pts[static_cast<size_t>(K_ - 1)].elevation;
  const QString& method = state_.job.MethodCode;
  const auto triangle = [&] { dxf_.WriteDxfTriangle(kZero, xk, yk, 2, 2); };
  const auto centreElevation = [&] { dxf_.WriteDxfNumberText2(kZero, xk + 1, yk + 1, 2, hK, kZdz, 0, 0); };

  if (!o.CoordinateLabelFlag) {
    triangle();
    centreElevation();
  }
  // Marks the water-facing side once per run, at the section numbered 0, 30 mm left or right of
  // the centre according to the side basis. It stands before the return below so that it appears
  // with and without coordinate labels.
  if (sectionCount == 0 && (o.SideBasisCode == SideBasisKind::Left || o.SideBasisCode == SideBasisKind::Right)) {
    const double xw = o.SideBasisCode == SideBasisKind::Left ? xk - 30 : xk + 30;
    const double yw = Y + yB_ + std::min(y_[K_], top_);
    FeatureSymbols(dxf_, o, state_.run).DrawCentreMarker(kLt, xw, 0, yw);
    dxf_.WriteDxfText80(kLt, xw - 1.5, yw + 6, 1.5, QStringLiteral("迎水面"), kHz, 0, 0);
  }
  if (!o.CoordinateLabelFlag) return;

  const QString zb = QStringLiteral("zb");
  const auto label = [&](double x, double y, const char16_t* word) {
    dxf_.WriteDxfText80(zb, x, y, 1.8, QString::fromUtf16(word), kHz, 0, 0);
  };
  const auto value = [&](double x, double y, const DxfValue& v) { dxf_.WriteDxfText(zb, x, y, 1.8, v, kZdz, 0, 0); };
  // With coordinate labels on, the method code decides what is written: RTK puts north, east and
  // elevation at the centre, DHD puts the elevation there and the coordinates at both ends.
  // Another code gets neither triangle nor values.
  if (method == QLatin1String("RTK")) {
    triangle();
    label(xk + 3.6, yk + 7, u"N=");
    value(xk + 4.9, yk + 7, section.centreCoordinates[0]);
    label(xk + 3.6, yk + 4, u"E=");
    value(xk + 4.9, yk + 4, section.centreCoordinates[1]);
    label(xk + 3.6, yk + 1, u"H=");
    value(xk + 4.9, yk + 1, hK);
  } else if (method == QLatin1String("DHD")) {
    triangle();
    centreElevation();
    // Raises a 10 mm pole from the end point with a 20 mm arm to the right, the coordinates
    // standing above the arm.
    const auto end = [&](int i, double north, double east) {
      const double x = X + x_[i], y = Y + y0_ + y_[i];
      dxf_.WriteDxfLine(zb, x, y, x, y + 10);
      dxf_.WriteDxfLine(zb, x, y + 10, x + 20, y + 10);
      label(x, y + 14, u"N=");
      value(x + 1.5, y + 14, north);
      label(x, y + 11, u"E=");
      value(x + 1.5, y + 11, east);
    };
    // Tests the unclipped positions, so an end point outside the band gets no flag even though the
    // ground line is drawn up to the edge.
    if (x_[1] >= L) end(1, section.endCoordinates[0], section.endCoordinates[1]);
    if (x_[N_] <= R) end(N_, section.endCoordinates[2], section.endCoordinates[3]);
  }
}

}  // namespace velmora
