/*
 * Lays out the plan view of one section as a list of plot primitives with its box size, scroll
 * ranges and message; nothing is painted here. The check plots first record which end codes occur
 * and swap coded end points into slots 1 and n, so the caller's point order and job change even if
 * the plot is then refused. PlanBuilder::frame next settles the scale, the box, the axes and the
 * points. End markers and section lines go on top, using the plot coordinates frame has stored. A
 * refused plot comes back without items, with a message unless there were no points.
 */
#include "rtksections/rtk_plan_plot.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"
#include "rtksections/rtk_geometry.h"

namespace velmora {
namespace {

constexpr uint32_t kPointColour = 0x0064FF;
constexpr uint32_t kLeftColour = 0xFF0000;
constexpr uint32_t kRightColour = 0x0000FF;
constexpr uint32_t kCentreColour = 0xFF00FF;

// These helpers fill just the fields their kind uses; the others keep the defaults of
// PlotPrimitive.
PlotPrimitive Line(double x1, double y1, double x2, double y2, uint32_t rgb = 0) {
  PlotPrimitive p;
  p.kind = PlotPrimitive::Kind::Line;
  p.x1 = x1;
  p.y1 = y1;
  p.x2 = x2;
  p.y2 = y2;
  p.rgb = rgb;
  return p;
}
PlotPrimitive Circle(double x, double y, double radius, uint32_t rgb) {
  PlotPrimitive p;
  p.kind = PlotPrimitive::Kind::Circle;
  p.x1 = x;
  p.y1 = y;
  p.radius = radius;
  p.rgb = rgb;
  return p;
}
PlotPrimitive Text(double x, double y, const QString& text) {
  PlotPrimitive p;
  p.kind = PlotPrimitive::Kind::Text;
  p.x1 = x;
  p.y1 = y;
  p.text = text;
  return p;
}

// The quadrant case of the bearing rule (1 to 4), 0 for coinciding points.
int BearingCase(double dn, double de) {
  // Each axis direction belongs to the quadrant it opens, going clockwise: due north is 1, due
  // east 2, due south 3, due west 4. That leaves the final 0 for dn and de both zero.
  if (dn > 0 && de >= 0) return 1;
  if (dn <= 0 && de > 0) return 2;
  if (dn < 0 && de <= 0) return 3;
  if (dn >= 0 && de < 0) return 4;
  return 0;
}

}  // namespace

// The step counts tens of metres, and an upper bound belongs to its own class: scale 2000 gives 2
// (a tick every 20 m), 2500 gives 5 (every 50 m).
int PlanTickStep(double scale) {
  const double s = scale / 1000;
  if (s <= 1) return 1;
  if (s <= 2) return 2;
  if (s <= 5) return 5;
  if (s <= 10) return 10;
  if (s <= 50) return 50;
  return 100;
}

namespace {

// What the preview and the check plots share: extent, plot coordinates, box and scroll bars, axes,
// points. `check` selects the check's box (6390 twips high), its axis lengths (rounded) and its pad
// and fitted scale.
class PlanBuilder {
 public:
  PlanBuilder(const RtkPointArrays& points, int n, bool check) : p_(points), n_(n), check_(check) {
    if (check) {
      plot.nominalHeight = 6390;
      plot.viewportHeight = 6380;
      plot.boxHeight = 6390;
    }
  }

  // False when nothing may be drawn (plot.message says why, or there is no point).
  bool frame(int32_t& scale, bool fit) {
    // The one refusal without a message; it also keeps the minimum and maximum below from running
    // on an empty range.
    if (n_ < 1) return false;
    e_.assign(static_cast<size_t>(n_) + 1, 0);
    nn_.assign(static_cast<size_t>(n_) + 1, 0);
    for (int i = 1; i <= n_; ++i) {
      e_[i] = RtkEasting(p_, i);
      nn_[i] = RtkNorthing(p_, i);
    }
    // The search starts at slot 1 because slot 0 is a zero filler that would otherwise pull the
    // minimum down to 0.
    const auto [minE, maxE] = std::minmax_element(e_.begin() + 1, e_.end());
    const auto [minN, maxN] = std::minmax_element(nn_.begin() + 1, nn_.end());
    const double rangeE = *maxE - *minE;
    const double rangeN = *maxN - *minN;
    if (check_ && fit) {
      const double r = rangeE > rangeN ? rangeE : rangeN;
      // Fits the larger extent to 6380 twips at 56.7 twips per millimetre. A range of 120 is
      // padded to 130 and gives 1155. The result goes back to the caller through the reference,
      // and a range of 0.05 floors to 0, which is refused below.
      scale = FloorToInt32((r + PlanRangePad(r)) * 1000 * 56.7 / 6380);
    }
    k_ = static_cast<double>(static_cast<float>(scale / 1000.0 * 100));
    if (k_ <= 0) {
      // A scale of 0 (a fitted tiny section, or a typed 0) cannot be drawn at.
      plot.message = QStringLiteral("绘图出现异常，请调整横向比例尺设置！");
      return false;
    }
    // From here one plot unit is a millimetre on paper: at scale 1000, k_ is 100 and a point 50 m
    // east of the minimum gets x = 50.
    x_.assign(static_cast<size_t>(n_) + 1, 0);
    y_.assign(static_cast<size_t>(n_) + 1, 0);
    for (int i = 1; i <= n_; ++i) {
      x_[i] = 100 * (e_[i] - *minE) / k_;
      y_[i] = 100 * (nn_[i] - *minN) / k_;
    }
    // The extra 1000 twips are room around the points for axes and labels. In a check plot at
    // scale 500, a northing range of 100 m needs 1000 + 56.7 * 200 = 12340 twips, so the box grows
    // to that and scrolls by 5960.
    const double needH = 1000 + 56.7 * (100 * rangeN / k_);
    const double needW = 1000 + 56.7 * (100 * rangeE / k_);
    if (needH > plot.viewportHeight) {
      plot.boxHeight = needH;
      if (plot.boxHeight > 18000) {
        plot.message = QStringLiteral("绘图出现异常，请调整竖向比例尺设置！");
        return false;
      }
      plot.vScrollMax = RoundHalfEvenToInt32(plot.boxHeight - plot.viewportHeight);
      plot.vScrollEnabled = true;
    }
    if (needW > PlanPlot::kViewportWidth) {
      plot.boxWidth = needW;
      if (plot.boxWidth > 20000) {
        plot.message = QStringLiteral("绘图出现异常，请调整横向比例尺设置！");
        return false;
      }
      plot.hScrollMax = RoundHalfEvenToInt32(plot.boxWidth - PlanPlot::kViewportWidth);
      plot.hScrollEnabled = true;
    }
    if (needW < PlanPlot::kViewportWidth) plot.hScrollEnabled = false;
    if (needH < plot.viewportHeight) plot.vScrollEnabled = false;

    auto& items = plot.items;
    const int t = PlanTickStep(scale);
    const double extra = check_ ? 5 : 0;
    int nx = FloorToInt32((rangeE + extra) / 10);
    // The axis is at least one tick step long, so a tiny section still gets a labelled tick beyond
    // 0.
    if (nx == 0 || nx < t) nx = t;
    const double xEnd = 10 + 1000.0 * nx / k_;
    items.push_back(Line(10, 7, xEnd, 7));
    // Closes an axis that ends between ticks. In a preview at scale 5000 a range of 130 m gives nx
    // = 13 and t = 5: labels stand at 0, 50 and 100, and this unlabelled tick at 130.
    if (nx % t != 0) items.push_back(Line(xEnd, 7, xEnd, 5.5));
    for (long long v = 0; v <= nx; v += t) {  // 64 bits: nx may be near the int limit
      const double xv = 10 + 1000.0 * v / k_;
      items.push_back(Line(xv, 7, xv, 5.5));
      items.push_back(Text(xv - 3, 5, BareNumber(10.0 * v)));
    }
    int ny = FloorToInt32((rangeN + extra) / 10);
    if (ny == 0 || ny < t) ny = t;
    const double yEnd = 10 + 1000.0 * ny / k_;
    if (ny % t != 0) items.push_back(Line(8, yEnd, 6.5, yEnd));
    items.push_back(Line(8, 10, 8, yEnd));
    for (long long v = 0; v <= ny; v += t) {
      const double yv = 10 + 1000.0 * v / k_;
      items.push_back(Line(8, yv, 6.5, yv));
      items.push_back(Text(0.3, 13.6 + 1000.0 * v / k_, BareNumber(10.0 * v)));
    }
    for (int i = 1; i <= n_; ++i) {
      PlotPrimitive dot;
      dot.kind = PlotPrimitive::Kind::Dot;
      dot.x1 = 10 + x_[i];
      dot.y1 = 10 + y_[i];
      dot.rgb = kPointColour;
      items.push_back(dot);
      items.push_back(Text(10.5 + x_[i], 12.5 + y_[i], p_.RtkNames[i]));
    }
    return true;
  }

  // The bearing from point `from` to point `to` with the plots' π; its quadrant case (0: coinciding).
  int bearing(int from, int to, double& a) const {
    const int c = BearingCase(nn_[to] - nn_[from], e_[to] - e_[from]);
    // The angle is written even for coinciding points, so callers test the returned case before
    // using it.
    a = RtkAzimuth(nn_[from], e_[from], nn_[to], e_[to], kRtkPlotPi);
    return c;
  }

  void marker(int p, double theta, uint32_t rgb, double radius, const QString& label) {
    const double px = 10 + x_[p], py = 10 + y_[p];
    // Theta runs clockwise from north, hence sine for x and cosine for y. The label sits at 9
    // units, beyond the circle centred at 6.
    const double tx = px + 6 * std::sin(theta), ty = py + 6 * std::cos(theta);
    plot.items.push_back(Line(px, py, tx, ty, rgb));
    plot.items.push_back(Circle(tx, ty, radius, rgb));
    plot.items.push_back(Text(px + 9 * std::sin(theta), py + 9 * std::cos(theta), label));
  }

  void line(int a, int b) { plot.items.push_back(Line(10 + x_[a], 10 + y_[a], 10 + x_[b], 10 + y_[b])); }
  void circleAt(int p, double radius, uint32_t rgb) { plot.items.push_back(Circle(10 + x_[p], 10 + y_[p], radius, rgb)); }
  void unit() { plot.items.push_back(Text(0.5, 6, QStringLiteral("(m)"))); }

  PlanPlot plot;

 private:
  const RtkPointArrays& p_;
  int n_;
  bool check_;
  // Metres covered by 100 plot units.
  double k_ = 0;
  // Indexed from 1 like the points. frame fills them, so it must have succeeded before bearing,
  // marker, line or circleAt is called.
  std::vector<double> e_, nn_, x_, y_;
};

// The end codes of a check plot, and the first point coded `code` (lower-cased), 0 when none.
int FirstCoded(const RtkPointArrays& p, int n, const char16_t* code) {
  // The stored code is lower-cased but `code` is not, so callers must pass it in lower case.
  for (int i = 1; i <= n; ++i) {
    if (p.RtkCodes[i].toLower() == code) return i;
  }
  return 0;
}
void EndCodes(const RtkPointArrays& p, int n, RtkJob& job) {
  job.LeftEndCode = FirstCoded(p, n, u"hz") != 0;
  job.RightEndCode = FirstCoded(p, n, u"hy") != 0;
}

// The end markers of a plan, a quarter turn to the left of the bearing from point 1 to point n (turned
// round in the modes measured from the right); none when the ends coincide. `radius` is the circle
// of the markers, `fromRightRadius` that of the marker at point 1 in the modes from the right.
void EndMarkers(PlanBuilder& b, int n, const QString& mode, bool leftEnd, bool rightEnd, double radius,
                double fromRightRadius) {
  const bool fromRight = mode == u"y_z_zhixian" || mode == u"y_z_zhexian";
  const bool fromLeft = mode == u"z_y_zhixian" || mode == u"z_y_zhexian";
  double a = 0;
  const int bearingCase = b.bearing(1, n, a);
  if (bearingCase == 0 || !(fromRight || fromLeft || mode == u"auto")) return;
  // The half turn puts the marker on the other side: for a bearing of π/2 (due east) theta is 0,
  // north, in the other modes, but π, south, here. The sign by quadrant does not alter the
  // direction.
  if (fromRight) a += bearingCase <= 2 ? kRtkPlotPi : -kRtkPlotPi;
  const double theta = a - kRtkPlotPi / 2;
  if ((mode == u"auto" || fromLeft) && leftEnd) b.marker(1, theta, kLeftColour, radius, QStringLiteral("左"));
  if (mode == u"auto" && rightEnd) b.marker(n, theta, kRightColour, radius, QStringLiteral("右"));
  if (fromRight && rightEnd) b.marker(1, theta, kRightColour, fromRightRadius, QStringLiteral("右"));
}

}  // namespace

// Widens the range used for a fitted scale; both limits of 1 and 20000 still get a pad, and values
// outside them get none.
double PlanRangePad(double range) {
  if (range < 1 || range > 20000) return 0;
  if (range <= 50) return 5;
  if (range <= 200) return 10;
  if (range <= 500) return 20;
  if (range <= 2000) return 50;
  return 100;
}

// Points are taken in their given order and the end flags from the caller; the scale is a copy, as
// nothing is fitted here.
PlanPlot PlanRtkPreview(const RtkPointArrays& points, int n, const QString& mode, bool leftEnd, bool rightEnd,
                        int32_t scale) {
  PlanBuilder b(points, n, false);
  if (n > 500) {
    b.plot.message = QStringLiteral("点位个数超出定义，如继续改算，请联系！");
    return b.plot;
  }
  if (!b.frame(scale, false)) return b.plot;
  EndMarkers(b, n, mode, leftEnd, rightEnd, 1, 1);
  b.line(1, n);
  b.unit();
  return b.plot;
}

PlanPlot PlotRtkSectionByMode(RtkPointArrays& points, int n, const QString& mode, bool fit, int32_t& scale,
                              RtkJob& job) {
  job.RtkMidIndex = 0;
  EndCodes(points, n, job);
  auto swapFirst = [&](const char16_t* code, int slot) {
    if (const int i = FirstCoded(points, n, code)) points.swapPoints(i, slot);
  };
  if (mode == u"z_y_zhixian") {
    swapFirst(u"hz", 1);
  } else if (mode == u"y_z_zhixian") {
    swapFirst(u"hy", 1);
  } else if (mode == u"auto") {
    swapFirst(u"hz", 1);
    // Searched after the first swap, which may have moved the "hy" point out of slot 1.
    swapFirst(u"hy", n);
  }
  PlanBuilder b(points, n, true);
  if (n > 500) {
    b.plot.message = QStringLiteral("点位个数超出定义，如继续改算，请联系！");
    return b.plot;
  }
  if (!b.frame(scale, fit)) return b.plot;
  EndMarkers(b, n, mode, job.LeftEndCode, job.RightEndCode, 1.5, 1.0);
  b.line(1, n);
  b.unit();
  return b.plot;
}

PlanPlot PlotRtkSectionSimple(RtkPointArrays& points, int n, bool fit, int32_t& scale, RtkJob& job) {
  EndCodes(points, n, job);
  int m = FirstCoded(points, n, u"n");
  // The header follows the end points it trades places with.
  if (const int hz = FirstCoded(points, n, u"hz")) {
    // With codes n, hy, hz the header index goes from 1 to 3 at this swap, then to 2 at the next,
    // ending as hz, n, hy.
    if (points.RtkCodes[1] == u"n") m = hz;
    points.swapPoints(hz, 1);
  }
  if (const int hy = FirstCoded(points, n, u"hy")) {
    if (points.RtkCodes[n] == u"n") m = hy;
    points.swapPoints(hy, n);
  }
  job.RtkMidIndex = static_cast<int16_t>(m);
  PlanBuilder b(points, n, true);
  if (n > 500) {
    b.plot.message = QStringLiteral("点位个数超出定义（500），如继续改算，请联系！");
    return b.plot;
  }
  if (!b.frame(scale, fit)) return b.plot;
  if (m == 0) {
    // Without a header point there is no centre: points and axes only.
    b.unit();
    return b.plot;
  }
  b.circleAt(m, 1.9, kCentreColour);
  double aL = 0, aR = 0;
  if (b.bearing(m, 1, aL) != 0 && job.LeftEndCode) {
    // The opposite quarter turns put both markers on the same side of the section: with point 1
    // due west and point n due east of the header, both point north. An end coinciding with the
    // header gets no marker.
    b.marker(1, aL + kRtkPlotPi / 2, kLeftColour, 1.5, QStringLiteral("左"));
  }
  if (b.bearing(m, n, aR) != 0 && job.RightEndCode) {
    b.marker(n, aR - kRtkPlotPi / 2, kRightColour, 1.5, QStringLiteral("右"));
  }
  // Two separate arms, so a bend at the header stays visible.
  b.line(m, n);
  b.line(m, 1);
  b.unit();
  return b.plot;
}

}  // namespace velmora
