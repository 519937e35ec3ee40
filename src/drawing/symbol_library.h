#pragma once
// The feature-code symbol library: the small fixed glyphs with which the section drawings mark land
// use and ground objects in the plan-sketch strip under a section, the three dispatchers that choose
// them by a point's feature code, and the two markers drawn in the section itself (water level,
// water-facing side).
//
// Coordinates are sheet millimetres, y upward, page origin already added. The plan-sketch strip has
// its lower edge at yStrip, its width W = DrawingOptions::SketchStripWidth and its mid-line
// yMid = yStrip + W / 2. A glyph takes a layer name first, as every drawing procedure does, but
// writes on its own fixed layer ("lt"; the woods pair "dm"); the dispatchers also use "sx" for water
// lines and "0" for the road and control lines right of the centre.
//
// Every drawing run (cross-section, BEGIN, GS, large section, profiles) sets the strip counts of its
// run state with SetSymbolStripCounts before it draws a symbol; the dot column and the reinforced
// scarp read them. The library keeps no state of its own: any run may build a FeatureSymbols over
// its writer and records, and the records are read at each call.
#include <QString>

#include "drawing/drawing_records.h"
#include "drawing/dxf_value.h"
#include "drawing/dxf_writer.h"

namespace velmora {

// ZeroCodeIndex = Int(((W - 2) / 2) / 1.5), DrawWorkA = Int(((W - 2) / 2) / 3),
// DrawWorkB = Int(((W - 2) / 2) / 4), W being the width in mm of the strip the symbols stand in
// (the profiles pass their plan-sketch row height). W = 20 gives 6, 3 and 2.
void SetSymbolStripCounts(DrawingRunState& run, double width);

class FeatureSymbols {
 public:
  // Reads SketchStripWidth of `options` and the strip counts of `run` whenever a symbol is drawn.
  FeatureSymbols(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run)
      : dxf_(dxf), options_(options), run_(run) {}

  // ---- Dispatchers: a code outside their tables draws nothing. Codes compare exactly (upper case).
  // The value the GS drawing hands them after the strip's bottom (its ResultWorkValue) is read by
  // none of them, so they take no such argument.
  // A point left of the centre stake: the symbol reaches toward the left end of the section.
  void DrawCodeSymbolLeft(const QString& code, double x, double yStrip, double yMid, int rungCount);
  // A point right of the centre stake.
  void DrawCodeSymbolRight(const QString& code, double x, double yStrip, double yMid, int rungCount);
  // Codes of something at the point itself or on both sides of it. slopeLength: for "RI" the sheet
  // distance to the next point (positive), for "LE" to the previous one (negative).
  void DrawCodeSymbolAtPoint(const QString& code, double x, double yStrip, double yMid, int tickCount,
                             double slopeLength, int treeCount);

  // ---- Glyphs about the strip's mid-line y (or the profile strip's reference line).
  void DrawFarmlandSymbolLeft(const QString& layer, double x, double y);
  void DrawFarmlandSymbolRight(const QString& layer, double x, double y);
  void DrawGrassSymbolLeft(const QString& layer, double x, double y);
  void DrawGrassSymbolRight(const QString& layer, double x, double y);
  void DrawShrubSymbolLeft(const QString& layer, double x, double y);
  void DrawShrubSymbolRight(const QString& layer, double x, double y);
  void DrawPaddySymbolLeft(const QString& layer, double x, double y);
  void DrawPaddySymbolRight(const QString& layer, double x, double y);
  void DrawWoodsSymbolLeft(const QString& layer, double x, double y);
  void DrawWoodsSymbolRight(const QString& layer, double x, double y);
  void DrawOrchardSymbolLeft(const QString& layer, double x, double y);
  void DrawOrchardSymbolRight(const QString& layer, double x, double y);
  void DrawVegetableSymbolLeft(const QString& layer, double x, double y);
  void DrawVegetableSymbolRight(const QString& layer, double x, double y);
  void DrawZlSymbolLeft(const QString& layer, double x, double y);
  void DrawZlSymbolRight(const QString& layer, double x, double y);
  void DrawCashCropSymbolLeft(const QString& layer, double x, double y);
  void DrawCashCropSymbolRight(const QString& layer, double x, double y);
  void DrawFlowerBedSymbolLeft(const QString& layer, double x, double y);
  void DrawFlowerBedSymbolRight(const QString& layer, double x, double y);
  // 2 ZeroCodeIndex + 1 dots 1.5 mm apart centred on (x, y); nothing when ZeroCodeIndex < 0.
  void DrawLandBoundaryDots(const QString& layer, double x, double y);
  // A line 6 DrawWorkA long with ticks and dots on the left (DZ) or the right (DY).
  void DrawScarpLeft(const QString& layer, double x, double y);
  void DrawScarpRight(const QString& layer, double x, double y);

  // ---- Glyphs placed from the strip's lower edge (and mid-line); the end segments follow W.
  void DrawFwSymbolLeft(const QString& layer, double x, double yStrip, double yMid);
  void DrawFwSymbolRight(const QString& layer, double x, double yStrip, double yMid);
  void DrawGxSymbol(const QString& layer, double x, double yStrip, double yMid);
  void DrawLgSymbolLeft(const QString& layer, double x, double yStrip, double yMid);
  void DrawLgSymbolRight(const QString& layer, double x, double yStrip, double yMid);
  void DrawDlSymbol(const QString& layer, double x, double yStrip, double yMid);
  void DrawRailwaySymbolLeft(const QString& layer, double x, double yStrip);
  void DrawRailwaySymbolRight(const QString& layer, double x, double yStrip);

  // ---- Markers in the section drawing, about the axis x + xOffset, on layer "lt".
  // Water line and point-down triangle 4 to 7.3 mm above (x, y), the value ("####0.0#", style
  // "ZDZ") right of the triangle.
  void DrawWaterLevelMarker(const QString& layer, double x, double xOffset, double y, const DxfValue& textHeight,
                            const DxfValue& value);
  // Three short bars and a 10 mm bar above (x, y); the driver writes "迎水面" over it.
  void DrawWaterSideMarker(const QString& layer, double x, double xOffset, double y);
  // The same marker as the GS drawing names it, at the water side of its centre stake.
  void DrawCentreMarker(const QString& layer, double x, double xOffset, double y) {
    DrawWaterSideMarker(layer, x, xOffset, y);
  }

  // ---- Plan-sketch symbols of the profile tables, about the plan-sketch row's middle line y (the
  // route). All on "lt" except the two woods marks ("dm"). The tree row and the half dot columns
  // repeat by DrawWorkB and ZeroCodeIndex of the run; a count below 0 draws none of them.
  void DrawPlanSymbol1(const QString& layer, double x, double y);
  void DrawPlanInvertedCaretSymbol(const QString& layer, double x, double y);
  void DrawPlanBridgeSymbol(const QString& layer, double x, double y);
  void DrawPlanShortBridgeSymbol(const QString& layer, double x, double y);
  void DrawPlanDoubleForkSymbol(const QString& layer, double x, double y);
  void DrawPlanChevronPairSymbol(const QString& layer, double x, double y);
  void DrawPlanSluiceSymbolLeft(const QString& layer, double x, double y);
  void DrawPlanSluiceSymbolRight(const QString& layer, double x, double y);
  void DrawPlanGateSymbolLeft(const QString& layer, double x, double y);
  void DrawPlanGateSymbolRight(const QString& layer, double x, double y);
  void DrawPlanAqueductSymbol(const QString& layer, double x, double y);
  void DrawPlanDropSymbolRight(const QString& layer, double x, double y);
  void DrawPlanDropSymbolLeft(const QString& layer, double x, double y);
  // Circles of radius 0.5 every 4 mm from the route line upward, DrawWorkB + 1 of them.
  void DrawPlanTreeRowSymbol(const QString& layer, double x, double y);
  // The halves of DrawLandBoundaryDots without its middle dot: ZeroCodeIndex dots above or below.
  void DrawPlanBoundaryDotsAbove(const QString& layer, double x, double y);
  void DrawPlanBoundaryDotsBelow(const QString& layer, double x, double y);
  // One-sided land-use marks; an Above member is not the mirror image of its Below member.
  void DrawPlanDryLandMarkAbove(const QString& layer, double x, double y);
  void DrawPlanDryLandMarkBelow(const QString& layer, double x, double y);
  void DrawPlanPaddyMarkAbove(const QString& layer, double x, double y);
  void DrawPlanPaddyMarkBelow(const QString& layer, double x, double y);
  void DrawPlanGrassMarkAbove(const QString& layer, double x, double y);
  void DrawPlanGrassMarkBelow(const QString& layer, double x, double y);
  void DrawPlanWoodsMarkAbove(const QString& layer, double x, double y);
  void DrawPlanWoodsMarkBelow(const QString& layer, double x, double y);
  void DrawPlanShrubMarkAbove(const QString& layer, double x, double y);
  void DrawPlanShrubMarkBelow(const QString& layer, double x, double y);

  // Internal, named here for the glyph tables of the implementation: which glyph is drawn, and where.
  enum class Glyph : unsigned char;
  struct Frame;

 private:
  // The plan-sketch strip draws the glyphs of its code table through this.
  friend class PlanSketchStrip;

  void draw(Glyph glyph, const Frame& frame);
  void sideSymbol(const QString& code, double x, double yStrip, double yMid, int rungCount, bool right);
  void dots(double x, double y);
  // Dots i = first..ZeroCodeIndex at y + sign * 1.5 i; the last radius of each dot is `last`.
  void dotRun(double x, double y, int first, int sign, double last);
  void treeRow(double x, double y);
  void scarp(double x, double y, int side);
  void lineAcross(const QString& layer, double x, double yStrip);
  void tickLine(double x, double yStrip, double yMid, int tickCount, double from, double to);

  DxfWriter& dxf_;
  const DrawingOptions& options_;
  const DrawingRunState& run_;
};

}  // namespace velmora
