#pragma once
// The glyph names and placement frame of the symbol library, shared by the library and the
// plan-sketch strip of the profile tables (which draws its own arrows and marks as glyphs).
#include "drawing/symbol_library.h"

namespace velmora {

enum class FeatureSymbols::Glyph : unsigned char {
  // Drawn from fixed entity lists.
  FarmlandLeft, FarmlandRight, GrassLeft, GrassRight, ShrubLeft, ShrubRight, PaddyLeft, PaddyRight,
  WoodsLeft, WoodsRight, FwLeft, FwRight, Gx, LgLeft, LgRight, Dl, RailwayLeft, RailwayRight,
  WaterLevel, WaterSide,
  // Plan-sketch symbols of the profile tables, and the strip's own arrows and marks.
  PlanSymbol1, PlanInvertedCaret, PlanBridge, PlanShortBridge, PlanDoubleFork, PlanChevronPair, PlanSluiceLeft,
  PlanSluiceRight, PlanGateLeft, PlanGateRight, PlanAqueduct, PlanDropRight, PlanDropLeft, PlanDryLandAbove,
  PlanDryLandBelow, PlanPaddyAbove, PlanPaddyBelow, PlanGrassAbove, PlanGrassBelow, PlanWoodsAbove, PlanWoodsBelow,
  PlanShrubAbove, PlanShrubBelow, ArrowOutUp, ArrowOutDown, ArrowInUp, ArrowInDown, BendLine, RoofUp, RoofDown,
  // One mark drawn at two anchors.
  OrchardLeft, OrchardRight, VegetableLeft, VegetableRight, ZlLeft, ZlRight, CashCropLeft, CashCropRight,
  FlowerBedLeft, FlowerBedRight,
  // Drawn by loops over the strip counts.
  Dots, ScarpLeft, ScarpRight, PlanTreeRow, PlanDotsAbove, PlanDotsBelow,
  None,
};

// Where a glyph is drawn: x and the anchor y of the 3-argument glyphs, the strip's lower edge s, its
// mid-line m and its width w for the strip glyphs.
struct FeatureSymbols::Frame {
  double x = 0;
  double y = 0;
  double s = 0;
  double m = 0;
  double w = 0;
};

}  // namespace velmora
