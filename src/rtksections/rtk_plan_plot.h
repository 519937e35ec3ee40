#pragma once
// The plan plot of one RTK section (easting right, northing up) as primitives in plot units (one
// unit is a millimetre of the drawing at 1:S; y upward from the bottom left), with the drawing box
// size in twips and the scroll ranges. The extraction preview draws it; the check plots build on it.
#include <QString>

#include <cstdint>
#include <vector>

#include "rtksections/rtk_records.h"

namespace velmora {

struct PlotPrimitive {
  enum class Kind { Dot, Line, Circle, Text };
  Kind kind = Kind::Line;
  double x1 = 0, y1 = 0;  // dot, circle centre, text top-left corner, line start
  double x2 = 0, y2 = 0;  // line end
  double radius = 0;      // circle, in x units
  QString text;
  uint32_t rgb = 0;       // 0xRRGGBB; 0 is the box's foreground colour (black)
  bool operator==(const PlotPrimitive&) const = default;
};

struct PlanPlot {
  // The nominal box (7100 twips wide; 5500 high in the extraction preview, 6390 in the check) shows
  // 130 x 120 units; an enlarged box keeps the nominal twips per unit, with the origin at its bottom
  // left.
  static constexpr double kNominalWidth = 7100;
  static constexpr double kUnitsWide = 130;
  static constexpr double kUnitsHigh = 120;
  // The viewport (Picture1) is 7050 twips wide; 5470 high in the preview, 6380 in the check.
  static constexpr double kViewportWidth = 7050;

  double nominalHeight = 5500;
  double viewportHeight = 5470;
  double boxWidth = kNominalWidth;  // twips
  double boxHeight = 5500;
  int hScrollMax = 0;
  int vScrollMax = 0;
  bool hScrollEnabled = false;
  bool vScrollEnabled = false;
  QString message;  // a refusal (shown in a box); then nothing is drawn
  std::vector<PlotPrimitive> items;
};

// The tick step in tens of metres for the scale 1:S.
int PlanTickStep(double scale);

// The extraction preview of points 1..n at 1:scale, with the end markers of the distance mode.
PlanPlot PlanRtkPreview(const RtkPointArrays& points, int n, const QString& mode, bool leftEnd, bool rightEnd,
                        int32_t scale);

// The pad added to the section's range R before the scale is fitted to it.
double PlanRangePad(double range);

// The check plot of the modes auto, z_y_zhixian, y_z_zhixian, z_y_zhexian and y_z_zhexian: sets the
// end codes (and RtkMidIndex 0), reorders the end points in the arrays, and with fit on fits the
// scale (written back into `scale`).
PlanPlot PlotRtkSectionByMode(RtkPointArrays& points, int n, const QString& mode, bool fit, int32_t& scale,
                              RtkJob& job);
// The check plot of mode mid: the section as two half-lines from the header point (RtkMidIndex).
PlanPlot PlotRtkSectionSimple(RtkPointArrays& points, int n, bool fit, int32_t& scale, RtkJob& job);

}  // namespace velmora
