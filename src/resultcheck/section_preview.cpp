#include "resultcheck/section_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"
#include "resultcheck/preview_canvas.h"

namespace velmora {
namespace {

// Margin added to the section width W before auto scale spreads it over the box; 0 marks a width
// outside 1..20000 m (no extended width).
double Margin(double w) {
  if (w >= 1 && w <= 50) return 5;
  if (w > 50 && w <= 200) return 10;
  if (w > 200 && w <= 500) return 20;
  if (w > 500 && w <= 2000) return 50;
  if (w > 2000 && w <= 20000) return 100;
  return -1;
}

// Distance ticks every 10 g metres, by hs = H / 1000 (bounds inclusive, first row wins).
double DistanceStep(double hs) {
  if (hs >= 0.1 && hs <= 1) return 1;
  if (hs > 1 && hs <= 2) return 2;
  if (hs > 2 && hs <= 4) return 5;
  if (hs > 4 && hs <= 5) return 10;
  if (hs > 5 && hs <= 10) return 20;
  if (hs > 10 && hs <= 20) return 50;
  if (hs > 20) return 100;
  return 1;
}

// Elevation ticks every s metres, by vs = V / 100; the gaps of the table keep the distance step.
double ElevationStep(double vs, double g) {
  if (vs >= 0.1 && vs <= 1) return 1;
  if (vs >= 1.1 && vs <= 2) return 2;
  if (vs >= 2.1 && vs <= 4) return 4;
  if (vs >= 4 && vs <= 5) return 5;
  if (vs > 5 && vs <= 10) return 10;
  if (vs > 10 && vs <= 20) return 20;
  if (vs > 20) return 50;
  return g;
}

// The greatest scale auto scale gives: a relief of thousands of kilometres (a damaged elevation)
// gets the scale 0, which the preview refuses.
constexpr double kMaxAutoScale = 1e9;
long AutoScale(double v) {
  const double scale = std::floor(v);
  return scale >= 0 && scale <= kMaxAutoScale ? static_cast<long>(scale) : 0;
}

// The elevation axis's height above the datum b, in whole metres: even, at least 4.
double AxisSpan(double highest, double b) {
  double span = std::floor(highest) - b;
  if (std::fmod(span, 2) != 0) span += 1;
  return std::max(span, 4.0);
}

// The highest drawing unit the auto scale lets the section or its axis reach: the station text stands
// 15 units over the centre point and the surface's top is at 90.
constexpr double kAutoTop = 75;

// The most ticks an axis carries.
constexpr double kMaxTicks = 10000;

PreviewPlan Refuse(PreviewPlan plan, QString text, QString title, Icon icon) {
  plan.message = std::move(text);
  plan.messageTitle = std::move(title);
  plan.messageIcon = icon;
  // Nothing is drawn, so the surface keeps the box's width and there is nothing to pan.
  plan.surfaceWidth = kPreviewBoxWidth;
  plan.scrollMaximum = 0;
  plan.scroll = ScrollState::Disabled;
  plan.lines.clear();
  plan.texts.clear();
  return plan;
}

}  // namespace

PreviewPlan PlanSectionPreview(const PreviewInput& in) {
  PreviewPlan plan;
  const size_t n = std::min(in.distances.size(), in.elevations.size());
  plan.scaleV = in.scaleV;
  plan.scaleH = in.scaleH;
  if (n == 0) {
    return Refuse(plan, QStringLiteral("断面没有测点，图形不能显示。"), QStringLiteral("图形检查数据提示"),
                  Icon::Critical);
  }
  // Lowest (single) and highest elevation, both starting at point 1.
  float lowest = static_cast<float>(in.elevations[0]);
  double highest = in.elevations[0];
  for (size_t i = 1; i < n; ++i) {
    if (in.elevations[i] < lowest) lowest = static_cast<float>(in.elevations[i]);
    if (in.elevations[i] > highest) highest = in.elevations[i];
  }
  const double w = in.distances[n - 1];
  const double margin = Margin(w);
  const double extended = margin < 0 ? 0 : w + margin;

  // The datum lies 2 to 3 m below the lowest point, and the elevation axis reaches at least 4 m
  // above it.
  const double datum = std::floor(static_cast<float>(lowest - 2));
  if (in.autoScale) {
    // The relief spread over a tenth of the box width, but never so large that the datum's margin, the
    // axis and the texts over the centre point would leave the surface: a section with little relief
    // (a flat road or canal bed) gets the scale at which the height from the datum fits.
    const double relief = (highest - lowest) * 10000 * kTwipsPerMm / kPreviewBoxWidth;
    const double above = std::max(highest - datum, AxisSpan(highest, datum));
    plan.scaleV = AutoScale(std::max(relief, std::ceil(above * 1000 / kAutoTop)));
    plan.scaleH = AutoScale(extended * 1000 * kTwipsPerMm / kPreviewBoxWidth);
  }
  plan.heightLimit = static_cast<float>(plan.scaleV / 100.0 * 10);
  plan.offsetLimit = static_cast<float>(plan.scaleH / 1000.0 * 100);
  // A scale of 0 (or below) would divide by zero: a flat section or a width outside 1..20000 m with
  // auto scale, or a typed 0 or text.
  if (plan.scaleV <= 0 || plan.scaleH <= 0) {
    return Refuse(plan,
                  QStringLiteral("比例尺为0，图形不能正常显示，请检查断面数据或重新选择合适比例尺再绘制图形。"),
                  QStringLiteral("图形检查数据提示"), Icon::Critical);
  }

  plan.datum = datum;
  const double b = plan.datum;
  const double hl = plan.heightLimit;
  const double ol = plan.offsetLimit;
  std::vector<double> x(n), y(n);
  for (size_t i = 0; i < n; ++i) {
    x[i] = static_cast<float>(in.distances[i] * 100 / ol);
    y[i] = (in.elevations[i] - b) * 100 / hl;
  }
  const double top = (highest - b) * 100 / hl;

  // Width: a section wider than the box widens the surface and the scroll bar pans it.
  const double xn = x[n - 1];
  if (xn * kTwipsPerMm > kPreviewBoxWidth) {
    plan.surfaceWidth = static_cast<float>((xn + 20) * kTwipsPerMm);
    if (plan.surfaceWidth > 20000) {
      return Refuse(plan, QStringLiteral("横向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。"),
                    QString(), Icon::None);
    }
    plan.scrollMaximum = RoundHalfEvenToInt32(plan.surfaceWidth - kPreviewBoxWidth);
    plan.scroll = ScrollState::Enabled;
  }
  if (top * kTwipsPerMm > 1.5 * kPreviewBoxHeight) {
    return Refuse(plan, QStringLiteral("竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。"),
                  QStringLiteral("图形检查数据提示"), Icon::Critical);
  }
  if (xn * kTwipsPerMm < kPreviewBoxWidth) plan.scroll = ScrollState::Disabled;

  // The axes' steps and extents. A damaged number under a typed scale would need an axis of
  // countless ticks: such a section is refused as too wide or too tall.
  const double g = DistanceStep(plan.scaleH / 1000.0);
  const double c = g * std::floor(std::floor((w + 9) / 10) / g);
  const double span = AxisSpan(highest, b);
  const double s = ElevationStep(plan.scaleV / 100.0, g);
  const double uMax = s * std::floor(span / s);
  if (!(c / g <= kMaxTicks)) {
    return Refuse(plan, QStringLiteral("横向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。"),
                  QString(), Icon::None);
  }
  if (!(uMax / s <= kMaxTicks)) {
    return Refuse(plan, QStringLiteral("竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。"),
                  QStringLiteral("图形检查数据提示"), Icon::Critical);
  }

  // Ground line.
  for (size_t i = 0; i + 1 < n; ++i) plan.lines.push_back({x[i], y[i], x[i + 1], y[i + 1]});
  const size_t k = static_cast<size_t>(std::clamp(in.centreIndex, 1, static_cast<int>(n)) - 1);
  if (in.pointNumbers) {
    for (size_t i = 0; i < n; ++i) {
      const QString number = IntegerDigits(static_cast<long long>(i + 1));
      plan.texts.push_back(i == k ? PreviewText{x[i], y[i] - 1, number} : PreviewText{x[i], y[i] + 4, number});
    }
  }
  // Centre marker: a triangle with its point down over the centre point.
  const double xk = x[k], yk = y[k];
  plan.lines.push_back({xk, yk + 0.5, xk + 1, yk + 2.5});
  plan.lines.push_back({xk - 1, yk + 2.5, xk + 1, yk + 2.5});
  plan.lines.push_back({xk, yk + 0.5, xk - 1, yk + 2.5});
  plan.texts.push_back({xk - 3.5, yk + 6, PlainNumber(in.elevations[k])});
  plan.texts.push_back({xk, yk + 15, in.station});

  // Distance axis.
  plan.distanceStep = g;
  const double d1 = in.distances[0];
  plan.lines.push_back({0, 0, (d1 + 10 * c) * 100 / ol, 0});
  for (long long step = 0; step * g <= c; ++step) {
    const double t = step * g;
    const double tx = (d1 + 10 * t) * 100 / ol;
    plan.lines.push_back({tx, 0, tx, 1.5});
    plan.texts.push_back({tx - 3, -1, BareNumber(10 * t)});
  }

  // Elevation axis.
  plan.elevationStep = s;
  plan.lines.push_back({0, 0, 0, uMax * 100 / hl});
  for (long long step = 0; step * s <= uMax; ++step) {
    const double u = step * s;
    const double uy = u * 100 / hl;
    plan.lines.push_back({0, uy, -1.5, uy});
    plan.texts.push_back({-8, uy + 2, BareNumber(b + u)});
  }
  return plan;
}

void DrawSectionPreview(const PreviewPlan& plan, ResultPreviewCanvas& canvas) {
  canvas.resetSurface(plan.surfaceWidth);
  canvas.setScrollRange(plan.scrollMaximum);
  if (plan.scroll != ScrollState::Unchanged) canvas.setScrollEnabled(plan.scroll == ScrollState::Enabled);
  if (!plan.drawn()) return;
  for (const PreviewLine& l : plan.lines) canvas.line(l.x1, l.y1, l.x2, l.y2);
  for (const PreviewText& t : plan.texts) canvas.text(t.x, t.y, t.text);
}

}  // namespace velmora
