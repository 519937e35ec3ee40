#include "rawcheck/section_preview.h"

#include <algorithm>
#include <cmath>

#include "platform/numtext.h"
#include "platform/ui_port.h"
#include "rawcheck/check_ports.h"
#include "fieldcalc/check_records.h"
#include "rawcheck/rawcheck_state.h"

namespace velmora {

QString PreviewHeightWarning() {
  return QStringLiteral("竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。");
}
QString PreviewTitle() { return QStringLiteral("图形检查数据提示"); }
QString PreviewScaleWarning() {
  return QStringLiteral("横向、竖向比例应大于0，图形不能绘制，请重新输入比例后按“重 绘”。");
}

int LevellingDistanceStep(double r) {
  if (r >= 2 && r <= 3) return 2;
  if (r > 3 && r <= 5) return 5;
  if ((r >= 6 && r <= 9) || (r >= 10 && r <= 19)) return 10;
  if (r >= 20 && r <= 49) return 20;
  if (r >= 50) return 100;
  return 1;
}

int LevellingElevationStep(double v, int distanceStep) {
  if (v == 1) return 1;
  if (v >= 2 && v <= 3) return 2;
  if (v == 4) return 4;
  if (v >= 5 && v <= 9) return 5;
  if (v >= 10 && v <= 19) return 10;
  if (v >= 20) return 20;
  return distanceStep;
}

int LineFormatDistanceStep(double r) {
  if (r == 2) return 2;
  if (r == 3 || r == 4 || r == 5) return 5;
  if (r > 5 && r <= 9) return 10;
  if (r == 10) return 10;
  if (r == 20) return 20;
  if (r >= 21 && r <= 50) return 100;
  return 1;
}

int LineFormatElevationStep(double v, int distanceStep) {
  if (v == 1) return 1;
  if (v == 2) return 2;
  if (v == 3 || v == 4) return 4;
  if (v == 5) return 5;
  if (v == 8 || v == 10) return 10;
  if (v >= 11 && v <= 2000) return 20;
  return distanceStep;
}

// The rules apply in order, a later one overriding an earlier one.
int ElevationPreviewDistanceStep(double r) {
  int s = 1;
  if (r == 2) s = 2;
  if (r == 5) s = 5;
  if (r > 5) s = 10;
  if (r == 10) s = 10;
  if (r == 20) s = 20;
  if (r >= 50) s = 100;
  return s;
}

int ElevationPreviewElevationStep(double v, int distanceStep) {
  int s = distanceStep;
  if (v == 1) s = 1;
  if (v == 2) s = 2;
  if (v == 4) s = 4;
  if (v == 5) s = 5;
  if (v == 10) s = 10;
  if (v >= 20) s = 20;
  return s;
}

int PointCodeDistanceStep(double r) {
  if (r >= 0.001 && r <= 0.099999999) return 1;
  if (r >= 0.1 && r <= 0.29999999) return 2;
  if (r >= 0.3 && r <= 0.79999999) return 5;
  if (r >= 0.8 && r <= 2) return 10;
  if (r >= 2 && r <= 3) return 20;
  if (r >= 3 && r <= 5) return 50;
  if (r >= 5 && r <= 20) return 100;
  if (r >= 20 && r <= 50) return 200;
  if (r >= 50 && r <= 50000) return 100;
  return 1;
}

// A vertical scale outside the table takes 1 m below it and 100 m above it.
int PointCodeElevationStep(double v, int) {
  if (v < 0.1) return 1;
  if (v <= 2) return 1;
  if (v <= 3) return 2;
  if (v <= 4) return 4;
  if (v <= 10) return 5;
  if (v <= 20) return 10;
  if (v <= 50) return 20;
  return 100;
}

PreviewVariant LevellingPreviewVariant() {
  PreviewVariant v;
  v.widthWarning = QStringLiteral("如果出现异常，则为距离比例设置不当");
  return v;
}

PreviewVariant LineFormatPreviewVariant() {
  PreviewVariant v;
  v.canvasWidth = 9495;
  v.canvasHeight = 4330;
  v.maxCanvasWidth = 0;
  v.widthWarning = QStringLiteral("横向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。");
  v.widthTitle = QStringLiteral("检查数据错误提示");
  v.widthIcon = Icon::Critical;
  v.distanceStep = LineFormatDistanceStep;
  v.elevationStep = LineFormatElevationStep;
  v.rightAxisAtLeastTen = false;
  v.lineBackToOrigin = false;
  v.extentExtra = 1;
  v.minimumSingle = true;
  v.maskedCentreLabel = false;
  v.stationLabel = true;
  return v;
}

PreviewVariant ElevationPreviewVariant() {
  PreviewVariant v = LineFormatPreviewVariant();
  v.widthWarning = QStringLiteral("横向比例偏大，图形不能正常显示，修改参数重新绘制图形。");
  v.widthTitle = QStringLiteral("检查基础数据错误提示");
  v.distanceStep = ElevationPreviewDistanceStep;
  v.elevationStep = ElevationPreviewElevationStep;
  v.extentExtra = 0;
  v.dxMark = true;
  v.namesSection = false;
  return v;
}

PreviewVariant PointCodePreviewVariant() {
  PreviewVariant v = LineFormatPreviewVariant();
  v.widthWarning = QStringLiteral("横向比例偏大，图形不能正常显示，，请重新选择合适比例尺再绘制图形。");
  v.widthTitle = PreviewTitle();
  v.distanceStep = PointCodeDistanceStep;
  v.elevationStep = PointCodeElevationStep;
  v.extentExtra = 0;
  v.dxMark = true;
  v.namesSection = false;
  v.axisUnit = 1;
  v.dxRadius = 1.5;
  v.triangleFirst = 1.2;
  v.triangleThird = 1.5;
  return v;
}

namespace {

// Int: the greatest whole number not above the value (so -0.5 gives -1).
double IntOf(double v) { return std::floor(v); }

// Axis labels carry a blank before a non-negative value and one after.
QString AxisLabel(double v) { return BareNumber(v); }

int TwipsOf(double v) { return TruncateToInt32(std::round(v)); }

// The most ticks an axis of the preview carries.
constexpr double kPreviewTickBound = 10000;

// Where a section lies in the preview at given scales (both above 0; at least one point, the centre
// on them): what the drawing places and what the width and height tests measure. The drawing and the
// point-code preview's fitting take it from here, so that a fitted section is drawn as it was fitted.
struct PreviewGeometry {
  float fx = 0, fy = 0;  // metres of ground per 100 mm of preview
  double r = 0, v = 0;
  double base = 0;       // the elevation at y = 0
  std::vector<float> x;  // positions in millimetres (x single, as the working array holds it)
  std::vector<double> y;
  double top = 0, xc = 0, yc = 0;
  int s = 1;             // distance axis step, in units of u from the centre
  double u = 1, d = 0, left = 0, rightCount = 0;
  int sv = 1;            // elevation axis step, in metres
  double height = 0, axisTop = 0;
  double xRight = 0;     // the rightmost thing drawn
  double yTop = 0;       // the topmost thing drawn
};

PreviewGeometry GeometryOf(const std::vector<PreviewPoint>& points, int centre, const PreviewVariant& variant,
                           int scaleH, int scaleV, int dxMark) {
  PreviewGeometry g;
  const int n = static_cast<int>(points.size());
  g.fx = static_cast<float>(scaleH / 1000.0 * 100.0);
  g.fy = static_cast<float>(scaleV / 100.0 * 10.0);
  g.r = scaleH / 1000.0;
  g.v = scaleV / 100.0;
  // Extremes and the base elevation.
  double lo = points[0].elevation;
  double hi = points[0].elevation;
  for (const PreviewPoint& p : points) {
    lo = std::min(lo, p.elevation);
    hi = std::max(hi, p.elevation);
  }
  g.base = variant.minimumSingle ? IntOf(static_cast<float>(static_cast<float>(lo) - 1.0f)) : IntOf(lo - 1);
  g.x.resize(static_cast<size_t>(n));
  g.y.resize(static_cast<size_t>(n));
  for (size_t i = 0; i < static_cast<size_t>(n); ++i) {
    g.x[i] = static_cast<float>(points[i].distance * 100.0 / g.fx);
    g.y[i] = (points[i].elevation - g.base) * 100.0 / g.fy;
  }
  g.top = (hi - g.base) * 100.0 / g.fy;
  g.xc = g.x[static_cast<size_t>(centre - 1)];
  g.yc = g.y[static_cast<size_t>(centre - 1)];

  // Distance axis, in steps of s units (tens of metres, or metres) from the centre.
  g.s = variant.distanceStep(g.r);
  g.u = variant.axisUnit;
  g.d = points[static_cast<size_t>(centre - 1)].distance;
  const double right = points[static_cast<size_t>(n - 1)].distance - g.d;
  g.left = g.s * IntOf(IntOf(g.d / g.u) / g.s);
  g.rightCount = variant.rightAxisAtLeastTen && right < 10 ? 1 : g.s * IntOf(IntOf(right / g.u) / g.s);
  // Elevation axis, in whole metres above the base: an even extent of at least 4 m.
  double extent = IntOf(hi) - g.base + variant.extentExtra;
  if (std::fmod(extent, 2) != 0) extent += 1;
  if (extent < 4) extent = 4;
  g.sv = variant.elevationStep(g.v, g.s);
  g.height = g.sv * IntOf(extent / g.sv);
  g.axisTop = g.height * 100 / g.fy;

  g.xRight = (g.d + g.u * g.rightCount) * 100 / g.fx;
  for (const float xi : g.x) g.xRight = std::max(g.xRight, static_cast<double>(xi));
  g.yTop = std::max({g.top, g.yc + 5, g.axisTop + 2});
  if (variant.stationLabel) g.yTop = std::max(g.yTop, g.yc + 15);
  if (variant.dxMark && dxMark >= 1 && dxMark <= n) {
    g.yTop = std::max(g.yTop, g.y[static_cast<size_t>(dxMark - 1)] + 6.5 + variant.dxRadius);
  }
  return g;
}

// Drawing units to spare right of the drawing, and above it, within the canvas.
constexpr double kRightSpare = 20;
constexpr double kTopSpare = 2 + 10;

}  // namespace

int LabelEvery(double extent, double spacing) {
  if (!(spacing > 0)) return 1;
  const double n = std::ceil(extent / spacing);
  return n > 1 ? static_cast<int>(std::min(n, kPreviewTickBound + 1)) : 1;
}

bool DrawSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview,
                        const std::vector<PreviewPoint>& points, int centre, const PreviewVariant& variant) {
  CheckRunState& check = state.check;
  // The canvas at its initial size, the scroll bars at rest.
  canvas.resetCanvas(variant.canvasWidth, variant.canvasHeight);
  canvas.setScrollRange(0, 0);
  canvas.setScrollEnabled(false);
  canvas.setVerticalScroll(0);

  const int n = static_cast<int>(points.size());
  // Scale factors: metres of ground per 100 mm of preview.
  check.HorizontalScaleFactor = static_cast<float>(preview.scaleH / 1000.0 * 100.0);
  check.VerticalScaleFactor = static_cast<float>(preview.scaleV / 100.0 * 10.0);
  if (n == 0 || centre < 1 || centre > n) return false;
  // A scale of 0 or below would divide by zero: nothing is drawn and the user is told why.
  if (preview.scaleH <= 0 || preview.scaleV <= 0) {
    ui.message(PreviewScaleWarning(), Buttons::Ok, Icon::Exclamation, PreviewTitle());
    return false;
  }
  const int dx = preview.dxMark;
  const PreviewGeometry g = GeometryOf(points, centre, variant, preview.scaleH, preview.scaleV, dx);
  const float fx = g.fx, fy = g.fy;
  const std::vector<float>& x = g.x;
  const std::vector<double>& y = g.y;
  const double top = g.top, xc = g.xc, yc = g.yc, u = g.u, d = g.d, left = g.left, rightCount = g.rightCount;
  const double base = g.base, height = g.height, axisTop = g.axisTop;
  const int s = g.s, sv = g.sv;

  // Width: everything drawn, with 10 units to spare on the right, lies on the canvas; a wider
  // drawing widens it (the section plus 20 units from its left edge).
  const double xRight = g.xRight;
  const int viewWidth = canvas.viewWidthTwips();
  int width = variant.canvasWidth;
  if ((xRight + kRightSpare) * kTwipsPerPreviewMm > width) {
    width = TwipsOf((xRight + kRightSpare) * kTwipsPerPreviewMm);
    canvas.setCanvasSize(width, variant.canvasHeight);
    const int widest = variant.maxCanvasWidth > 0 ? variant.maxCanvasWidth : 3 * viewWidth;
    if (!((xRight + kRightSpare) * kTwipsPerPreviewMm <= widest)) {
      ui.message(variant.widthWarning, Buttons::Ok, variant.widthIcon, variant.widthTitle);
      return false;
    }
  }
  // Height: a top above 1.5 view heights is refused; a lower one that the canvas cannot hold with
  // its labels makes the canvas taller.
  if (!(top * kTwipsPerPreviewMm <= 1.5 * canvas.viewHeightTwips())) {
    ui.message(PreviewHeightWarning(), Buttons::Ok, Icon::Critical, PreviewTitle());
    return false;
  }
  // Elevations or distances far beyond any ground (a damaged number passed with Ignore) would need
  // an axis of countless ticks: such a section is not drawn, as one too tall or too wide.
  if (!(height / sv <= kPreviewTickBound)) {
    ui.message(PreviewHeightWarning(), Buttons::Ok, Icon::Critical, PreviewTitle());
    return false;
  }
  if (!((left + rightCount) / s <= kPreviewTickBound)) {
    ui.message(variant.widthWarning, Buttons::Ok, variant.widthIcon, variant.widthTitle);
    return false;
  }
  const bool dxShown = variant.dxMark && dx >= 1 && dx <= n;
  const int heightTwips = std::max(variant.canvasHeight, TwipsOf((g.yTop + kTopSpare) * kTwipsPerPreviewMm));
  canvas.setCanvasSize(width, heightTwips);
  canvas.setUserScale(-10, -10 + heightTwips / kTwipsPerPreviewMm, -10 + width / kTwipsPerPreviewMm, -10);
  if (width > viewWidth) {
    canvas.setScrollRange(0, width - viewWidth);
    canvas.setScrollEnabled(true);
  }
  canvas.setVerticalScroll(std::max(0, heightTwips - canvas.viewHeightTwips()));

  // Ground line.
  for (int i = 0; i + 1 < n; ++i) canvas.line(x[i], y[i], x[i + 1], y[i + 1]);

  // The red mark over a point coded DX away from the centre.
  if (dxShown) {
    canvas.setColour(0xFF0000);
    canvas.circle(x[dx - 1], y[dx - 1] + 6.5, variant.dxRadius);
    canvas.line(x[dx - 1], y[dx - 1], x[dx - 1], y[dx - 1] + 5);
    canvas.setColour(0x000000);
  }

  // Centre mark and its elevation (and the station).
  const PreviewPoint& c = points[centre - 1];
  const Precision cp = c.elevationSingle ? Precision::Single : Precision::Double;
  canvas.line(xc, yc + variant.triangleFirst, xc + 1.5, yc + 3.5);
  canvas.line(xc - 1.5, yc + 3.5, xc + 1.5, yc + 3.5);
  canvas.line(xc, yc + variant.triangleThird, xc - 1.5, yc + 3.5);
  canvas.text(xc + 3, yc + 5, variant.maskedCentreLabel ? FormatMask(c.elevation, u"###0.00", cp) : BareNumber(c.elevation, cp));
  if (variant.stationLabel) canvas.text(xc, yc + 15, preview.station);

  // Distance axis; labels thinned so that the widest never reaches its neighbour.
  const double widest = AxisLabel(u * std::max(left, rightCount)).trimmed().size() + 1;
  const int everyD = LabelEvery(widest * kPreviewDigitWidth, u * s * 100 / fx);
  if (variant.lineBackToOrigin && left == 0 && d > 0) canvas.line(xc, 0, 0, 0);
  canvas.line((d - u * left) * 100 / fx, 0, (d + u * rightCount) * 100 / fx, 0);
  for (double k = 0; k <= left; k += s) {
    const double tx = (d - u * k) * 100 / fx;
    canvas.line(tx, 0, tx, 1.5);
    if (std::fmod(k / s, everyD) == 0) canvas.text(k == 0 ? tx - 2 : tx - 3, 0, AxisLabel(u * k));
  }
  for (double k = s; k <= rightCount; k += s) {
    const double tx = (d + u * k) * 100 / fx;
    canvas.line(tx, 0, tx, 1.5);
    if (std::fmod(k / s, everyD) == 0) canvas.text(tx - 3, 0, AxisLabel(u * k));
  }

  // Elevation axis; labels thinned so that none reaches the next.
  const int everyE = LabelEvery(kPreviewLabelHeight, sv * 100 / fy);
  canvas.line(0, 0, 0, axisTop);
  for (double k = 0; k <= height; k += sv) {
    const double ty = k * 100 / fy;
    canvas.line(0, ty, -1.5, ty);
    if (std::fmod(k / sv, everyE) == 0) canvas.text(-8, ty + 2, AxisLabel(base + k));
  }

  if (variant.namesSection) check.PreviousSectionName = preview.station;
  return true;
}

namespace {

std::vector<PreviewPoint> ShownElevations(const ShownSection& shown) {
  std::vector<PreviewPoint> points;
  for (size_t i = 0; i < shown.values.size() && i < shown.distances.size(); ++i) {
    points.push_back({shown.distances[i].value, shown.values[i].value, shown.values[i].single});
  }
  return points;
}

}  // namespace

bool DrawLevellingSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview) {
  const ShownSection& shown = preview.shown;
  const float stake = preview.centreStakeElevation + preview.instrumentReading;
  std::vector<PreviewPoint> points = ShownElevations(shown);
  for (PreviewPoint& p : points) {
    if (p.elevationSingle) {
      p.elevation = static_cast<float>(stake - static_cast<float>(p.elevation));
    } else {
      p.elevation = static_cast<double>(stake) - p.elevation;
    }
  }
  return DrawSectionPreview(state, ui, canvas, preview, points, shown.centreIndex, LevellingPreviewVariant());
}

bool DrawLineFormatSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview) {
  const ShownSection& shown = preview.shown;
  return DrawSectionPreview(state, ui, canvas, preview, ShownElevations(shown), shown.centreIndex,
                            LineFormatPreviewVariant());
}

bool DrawElevationSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, const PreviewState& preview) {
  const ShownSection& shown = preview.shown;
  return DrawSectionPreview(state, ui, canvas, preview, ShownElevations(shown), shown.centreIndex,
                            ElevationPreviewVariant());
}

PreviewOutcome DrawPointCodeSectionPreview(RawCheckState state, Ui& ui, PreviewCanvas& canvas, CheckWindowPort& window,
                                           PreviewState& preview) {
  CheckRunState& check = state.check;
  canvas.clear();
  const std::vector<PreviewPoint> points = ShownElevations(preview.shown);
  if (points.empty()) return PreviewOutcome::NotDrawn;
  float lowest = static_cast<float>(points[0].elevation);
  double highest = points[0].elevation;
  for (const PreviewPoint& p : points) {
    lowest = std::min(lowest, static_cast<float>(p.elevation));
    highest = std::max(highest, p.elevation);
  }
  const float lowered = lowest - 1.0f;
  if (std::fabs(highest - lowered) > 50) {
    const Answer a = ui.message(state.current.CurrentStationText + QStringLiteral("\r\r") +
                                    NumberText(lowered, Precision::Single) + QStringLiteral("--") + NumberText(highest) +
                                    QStringLiteral(" 最高与最低点高差超过50米，继续检查？"),
                                Buttons::OkCancel, Icon::Question, QStringLiteral("检查点距高代模式数据错误提示！"));
    if (a != Answer::Ok) return PreviewOutcome::Cancelled;
    ++check.ProcessedCount;
  }
  const PreviewVariant variant = PointCodePreviewVariant();
  const int centre = preview.shown.centreIndex;
  if (check.CheckOptionFlag) {
    // Both scales fitted: the relief plus 3 m fills the canvas's height, the width plus 10 m its width;
    // where the section's labels, axes and spare room would then reach past the box (the drawing
    // widening the canvas, or growing it upwards), each scale is eased until the whole drawing lies
    // in the box, so that nothing is left to the scroll bars.
    preview.scaleV = FloorToInt32((highest - lowered + 2) * 1000 * kTwipsPerPreviewMm / 4330);
    preview.scaleH = FloorToInt32((points.back().distance + 10) * 1000 * kTwipsPerPreviewMm / 9495);
    if (centre >= 1 && centre <= static_cast<int>(points.size())) {
      const auto ease = [](int& scale, const auto& fits) {
        scale = std::max(scale, 1);
        for (int i = 0; i < 4000 && scale < (1 << 29) && !fits(scale); ++i) scale += std::max(1, scale / 100);
      };
      ease(preview.scaleH, [&](int h) {
        const PreviewGeometry g = GeometryOf(points, centre, variant, h, std::max(preview.scaleV, 1), preview.dxMark);
        return (g.xRight + kRightSpare) * kTwipsPerPreviewMm <= variant.canvasWidth;
      });
      const int boxHeight = std::min(variant.canvasHeight, canvas.viewHeightTwips());
      ease(preview.scaleV, [&](int v) {
        const PreviewGeometry g = GeometryOf(points, centre, variant, preview.scaleH, v, preview.dxMark);
        return TwipsOf((g.yTop + kTopSpare) * kTwipsPerPreviewMm) <= boxHeight;
      });
    }
    check.PreviewScaleV = preview.scaleV;
    check.PreviewScaleH = preview.scaleH;
    window.setScaleTexts(IntegerDigits(preview.scaleH), IntegerDigits(preview.scaleV));
  }
  return DrawSectionPreview(state, ui, canvas, preview, points, centre, variant) ? PreviewOutcome::Drawn
             : PreviewOutcome::NotDrawn;
}

}  // namespace velmora
