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
  if (dn > 0 && de >= 0) return 1;
  if (dn <= 0 && de > 0) return 2;
  if (dn < 0 && de <= 0) return 3;
  if (dn >= 0 && de < 0) return 4;
  return 0;
}

}  // namespace

int PlanTickStep(double scale) {
  const double s = scale / 1000;
  if (s <= 1) return 1;
  if (s <= 2) return 2;
  if (s <= 5) return 5;
  if (s <= 10) return 10;
  if (s <= 50) return 50;
  return 100;
}

PlanPlot PlanRtkPreview(const RtkPointArrays& points, int n, const QString& mode, const QString& leftEnd,
                        const QString& rightEnd, int32_t scale) {
  PlanPlot plot;
  const double pi = kRtkPlotPi;
  const double k = static_cast<double>(static_cast<float>(scale / 1000.0 * 100));
  if (n > 500) {
    plot.message = QStringLiteral("点位个数超出定义，如继续改算，请联系！");
    return plot;
  }
  if (n < 1 || k <= 0) return plot;
  std::vector<double> e(static_cast<size_t>(n) + 1), nn(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    e[i] = RtkEasting(points, i);
    nn[i] = RtkNorthing(points, i);
  }
  const auto [minE, maxE] = std::minmax_element(e.begin() + 1, e.end());
  const auto [minN, maxN] = std::minmax_element(nn.begin() + 1, nn.end());
  const double rangeE = *maxE - *minE;
  const double rangeN = *maxN - *minN;
  std::vector<double> x(static_cast<size_t>(n) + 1), y(static_cast<size_t>(n) + 1);
  for (int i = 1; i <= n; ++i) {
    x[i] = 100 * (e[i] - *minE) / k;
    y[i] = 100 * (nn[i] - *minN) / k;
  }
  const double needH = 1000 + 56.7 * (100 * rangeN / k);
  const double needW = 1000 + 56.7 * (100 * rangeE / k);
  if (needH > PlanPlot::kViewportHeight) {
    plot.boxHeight = needH;
    if (plot.boxHeight > 18000) {
      plot.message = QStringLiteral("绘图出现异常，请调整竖向比例尺设置！");
      return plot;
    }
    plot.vScrollMax = RoundHalfEvenToInt32(plot.boxHeight - PlanPlot::kViewportHeight);
    plot.vScrollEnabled = true;
  }
  if (needW > PlanPlot::kViewportWidth) {
    plot.boxWidth = needW;
    if (plot.boxWidth > 20000) {
      plot.message = QStringLiteral("绘图出现异常，请调整横向比例尺设置！");
      return plot;
    }
    plot.hScrollMax = RoundHalfEvenToInt32(plot.boxWidth - PlanPlot::kViewportWidth);
    plot.hScrollEnabled = true;
  }
  if (needW < PlanPlot::kViewportWidth) plot.hScrollEnabled = false;
  if (needH < PlanPlot::kViewportHeight) plot.vScrollEnabled = false;

  auto& items = plot.items;
  const int t = PlanTickStep(scale);
  int nx = static_cast<int>(std::floor(rangeE / 10));
  if (nx == 0 || nx < t) nx = t;
  const double xEnd = 10 + 1000.0 * nx / k;
  items.push_back(Line(10, 7, xEnd, 7));
  if (nx % t != 0) items.push_back(Line(xEnd, 7, xEnd, 5.5));
  for (int v = 0; v <= nx; v += t) {
    const double xv = 10 + 1000.0 * v / k;
    items.push_back(Line(xv, 7, xv, 5.5));
    items.push_back(Text(xv - 3, 5, BareNumber(10.0 * v)));
  }
  int ny = static_cast<int>(std::floor(rangeN / 10));
  if (ny == 0 || ny < t) ny = t;
  const double yEnd = 10 + 1000.0 * ny / k;
  if (ny % t != 0) items.push_back(Line(8, yEnd, 6.5, yEnd));
  items.push_back(Line(8, 10, 8, yEnd));
  for (int v = 0; v <= ny; v += t) {
    const double yv = 10 + 1000.0 * v / k;
    items.push_back(Line(8, yv, 6.5, yv));
    items.push_back(Text(0.3, 13.6 + 1000.0 * v / k, BareNumber(10.0 * v)));
  }
  for (int i = 1; i <= n; ++i) {
    PlotPrimitive dot;
    dot.kind = PlotPrimitive::Kind::Dot;
    dot.x1 = 10 + x[i];
    dot.y1 = 10 + y[i];
    dot.rgb = kPointColour;
    items.push_back(dot);
    items.push_back(Text(10.5 + x[i], 12.5 + y[i], points.RtkNames[i]));
  }
  // End markers, a quarter turn to the left of the bearing; none when the ends coincide.
  const double dn = nn[n] - nn[1];
  const double de = e[n] - e[1];
  const int bearingCase = BearingCase(dn, de);
  const bool fromRight = mode == u"y_z_zhixian" || mode == u"y_z_zhexian";
  const bool fromLeft = mode == u"z_y_zhixian" || mode == u"z_y_zhexian";
  if (bearingCase != 0 && (fromRight || fromLeft || mode == u"auto")) {
    double a = RtkAzimuth(nn[1], e[1], nn[n], e[n], pi);
    if (fromRight) a += bearingCase <= 2 ? pi : -pi;
    const double theta = a - pi / 2;
    auto marker = [&](int p, uint32_t rgb, const QString& label) {
      const double px = 10 + x[p], py = 10 + y[p];
      const double tx = px + 6 * std::sin(theta), ty = py + 6 * std::cos(theta);
      items.push_back(Line(px, py, tx, ty, rgb));
      PlotPrimitive circle;
      circle.kind = PlotPrimitive::Kind::Circle;
      circle.x1 = tx;
      circle.y1 = ty;
      circle.radius = 1;
      circle.rgb = rgb;
      items.push_back(circle);
      items.push_back(Text(px + 9 * std::sin(theta), py + 9 * std::cos(theta), label));
    };
    if ((mode == u"auto" || fromLeft) && leftEnd == u"hz") marker(1, kLeftColour, QStringLiteral("左"));
    if (mode == u"auto" && rightEnd == u"hy") marker(n, kRightColour, QStringLiteral("右"));
    if (fromRight && rightEnd == u"hy") marker(1, kRightColour, QStringLiteral("右"));
  }
  items.push_back(Line(10 + x[1], 10 + y[1], 10 + x[n], 10 + y[n]));
  items.push_back(Text(0.5, 6, QStringLiteral("(m)")));
  return plot;
}

}  // namespace velmora
