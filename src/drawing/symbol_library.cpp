/*
 * Draws the map symbols of the drawings as plain lines and circles through the DXF writer. Most
 * shapes are constant entity lists whose heights refer to an anchor or to the plan strip, and they
 * become coordinates only when drawn. The code dispatchers look a feature code up in a side table
 * or a point table and pass its glyphs to draw, which also serves the procedures that draw one
 * glyph each. Dots, scarps and tree rows repeat by counts kept in the run record, so those counts
 * must be set, as SetSymbolStripCounts does, before such a glyph is drawn.
 */
#include "drawing/symbol_library.h"

#include "drawing/symbol_glyphs.h"

#include <QHash>

#include <cmath>
#include <span>

#include "platform/numtext.h"

namespace velmora {

namespace {

using Glyph = FeatureSymbols::Glyph;

// Layer names. kListGlyphs stores the addresses of kLt and kDm rather than copies, so they have to
// stay objects that live as long as the table.
const QString kLt = QStringLiteral("lt");
const QString kDm = QStringLiteral("dm");
const QString kSx = QStringLiteral("sx");
const QString kZero = QStringLiteral("0");

// A y of an entity template: the anchor y, the strip's lower edge s, its mid-line m, or its upper
// edge s + W; plus a fixed offset.
enum class Base : unsigned char { Anchor, Strip, Mid, Top };
// A height that stays symbolic until Eval meets a frame, which lets the shape tables be
// compile-time constants. With the strip's lower edge at 100 and a width of 20, S(5) becomes 105
// and kTop becomes 120.
struct YRef {
  Base base;
  double d;
};
constexpr YRef A(double d) { return {Base::Anchor, d}; }
constexpr YRef S(double d) { return {Base::Strip, d}; }
constexpr YRef M(double d) { return {Base::Mid, d}; }
constexpr YRef kTop{Base::Top, 0};

// One LINE (x + x1, y1) to (x + x2, y2) or one CIRCLE centred on (x + x1, y1) of radius r.
struct Entity {
  // Selects which of the fields below count: a circle reads x1, y1 and r, a line reads both points
  // and ignores r.
  bool circle;
  double x1;
  YRef y1;
  double x2;
  YRef y2;
  double r;
};
constexpr Entity L(double x1, YRef y1, double x2, YRef y2) { return {false, x1, y1, x2, y2, 0}; }
// The second point is only filler here; DrawEntities does not read it for a circle.
constexpr Entity C(double x, YRef y, double r) { return {true, x, y, 0, A(0), r}; }
// Both ends relative to the anchor.
constexpr Entity La(double x1, double y1, double x2, double y2) { return L(x1, A(y1), x2, A(y2)); }
// These anchor-only forms suit glyphs drawn with a frame whose strip fields are 0.
constexpr Entity Ca(double x, double y, double r) { return C(x, A(y), r); }

// Turns a symbolic height into a drawing coordinate. The Top case leaves the switch for the last
// return, so the function returns a value on every path.
double Eval(const YRef& ref, const FeatureSymbols::Frame& f) {
  switch (ref.base) {
    case Base::Anchor: return f.y + ref.d;
    case Base::Strip: return f.s + ref.d;
    case Base::Mid: return f.m + ref.d;
    case Base::Top: break;
  }
  return f.s + f.w + ref.d;
}

// ---- Glyphs drawn from fixed lists, in drawing order.
constexpr Entity kFarmlandLeft[] = {La(-14, 3, -11.5, 3),    La(-13.3, 4.5, -13.3, 3), La(-12.3, 4.7, -12.3, 3),
                                    La(-8, -4.7, -5.5, -4.7), La(-7.3, -3.2, -7.3, -4.7), La(-6.3, -3, -6.3, -4.7)};
// Not a mirror image of the left list: the base lines are 2 long instead of 2.5 and the upper mark
// stands nearer the anchor. A change on one side has to be worked out separately for the other.
constexpr Entity kFarmlandRight[] = {La(8, 3, 6, 3),     La(7.5, 4.7, 7.5, 3),   La(6.5, 4.5, 6.5, 3),
                                     La(14, -5, 12, -5), La(13.5, -3.3, 13.5, -5), La(12.5, -3.5, 12.5, -5)};
constexpr Entity kGrassLeft[] = {La(-10, -3, -10, -5), La(-8.5, -3, -8.5, -5), La(-5, 3, -5, 5), La(-3.5, 3, -3.5, 5)};
constexpr Entity kGrassRight[] = {La(10, 3, 10, 5), La(11.5, 3, 11.5, 5), La(4, -5, 4, -7), La(5.5, -5, 5.5, -7)};
// A shrub: a circle of radius 0.5, then four small dots, each a circle of 0.1 and one of 0.05.
constexpr Entity kShrubLeft[] = {
    Ca(-5, 5, 0.5),       Ca(-5, 6.5, 0.1),     Ca(-5, 6.5, 0.05),    Ca(-5, 7.5, 0.1),     Ca(-5, 7.5, 0.05),
    Ca(-6.5, 3.5, 0.1),   Ca(-6.5, 3.5, 0.05),  Ca(-3.5, 3.5, 0.1),   Ca(-3.5, 3.5, 0.05),  Ca(-15, -5, 0.5),
    Ca(-15, -3.5, 0.1),   Ca(-15, -3.5, 0.05),  Ca(-15, -2.5, 0.1),   Ca(-15, -2.5, 0.05),  Ca(-16.5, -6.5, 0.1),
    Ca(-16.5, -6.5, 0.05), Ca(-13.5, -6.5, 0.1), Ca(-13.5, -6.5, 0.05)};
constexpr Entity kShrubRight[] = {
    Ca(15, 5, 0.5),     Ca(15, 6.5, 0.1),   Ca(15, 6.5, 0.05),  Ca(15, 7.5, 0.1),   Ca(15, 7.5, 0.05),
    Ca(13.5, 3.5, 0.1), Ca(13.5, 3.5, 0.05), Ca(16.5, 3.5, 0.1), Ca(16.5, 3.5, 0.05), Ca(5, -5, 0.5),
    Ca(5, -2.5, 0.1),   Ca(5, -2.5, 0.05),  Ca(5, -1.5, 0.1),   Ca(5, -1.5, 0.05),  Ca(3.5, -6.5, 0.1),
    Ca(3.5, -6.5, 0.05), Ca(6.5, -6.5, 0.1), Ca(6.5, -6.5, 0.05)};
constexpr Entity kPaddyLeft[] = {La(-15, 3, -15, 7), La(-15.5, 4, -15, 3), La(-15, 3, -14.5, 4),
                                 La(-7, -7, -7, -3), La(-7.5, -6, -7, -7), La(-6.5, -6, -7, -7)};
constexpr Entity kPaddyRight[] = {La(7, 3, 7, 7),     La(7.5, 4, 7, 3),     La(7, 3, 6.5, 4),
                                  La(15, -7, 15, -3), La(15.5, -6, 15, -7), La(14.5, -6, 15, -7)};
// One circle above and one below the anchor, 3 to its left; here the right list is the exact
// mirror image.
constexpr Entity kWoodsLeft[] = {Ca(-3, -5, 0.5), Ca(-3, 5, 0.5)};
constexpr Entity kWoodsRight[] = {Ca(3, -5, 0.5), Ca(3, 5, 0.5)};
// A box 4 wide whose bottom hangs on the strip's lower edge and whose top hangs on the mid-line.
// With the lower edge at 0 and the mid-line at 10 it runs from y 5 to y 13, so a wider strip
// stretches the box instead of moving it.
constexpr Entity kFwLeft[] = {L(-4, S(5), -4, M(3)), L(0, S(5), 0, M(3)), L(-4, M(3), 0, M(3)), L(-4, S(5), 0, S(5))};
constexpr Entity kFwRight[] = {L(4, S(5), 4, M(3)), L(0, S(5), 0, M(3)), L(0, M(3), 4, M(3)), L(0, S(5), 4, S(5))};
// The line is broken where the two circles sit. The middle piece ends at M(4.5), which meets the
// lower edge of the upper circle (14.5 above the strip's lower edge) only if the mid-line lies 10
// above that edge; another strip width leaves a gap or an overlap there.
constexpr Entity kGx[] = {L(0, S(0), 0, S(4.5)), C(0, S(5), 0.5), L(0, S(5.5), 0, M(4.5)), C(0, S(15), 0.5),
                          L(0, S(15.5), 0, kTop)};
// The line pieces stop 0.3 short of each circle: the circle at 15 reaches from 14.5 to 15.5, the
// lines end at 14.2 and start again at 15.8. The tick at the mid-line points to the symbol's own
// side.
constexpr Entity kLgLeft[] = {L(0, S(15.8), 0, kTop),   C(0, S(15), 0.5), L(0, M(0), -1, M(0)),
                              L(0, S(14.2), 0, S(5.8)), C(0, S(5), 0.5),  L(0, S(4.2), 0, S(0))};
constexpr Entity kLgRight[] = {L(0, S(15.8), 0, kTop), C(0, S(15), 0.5),      L(0, S(14.2), 0, S(5.8)),
                               C(0, S(5), 0.5),        L(0, S(4.2), 0, S(0)), L(0, M(0), 1, M(0))};
constexpr Entity kDl[] = {L(0, S(10.8), 0, M(7)), L(-0.8, M(-3), 0, S(5)), L(0.8, M(-3), 0, S(5)), C(0, M(0), 0.8),
                          L(0, S(3), 0, S(9.2)),  L(-0.8, M(3), 0, S(15)), L(0.8, M(3), 0, S(15))};
// Heights here use only the strip's edges, because DrawRailwaySymbolLeft and
// DrawRailwaySymbolRight pass a frame without a mid-line or an anchor height. An A or M height
// would be measured from 0 there.
constexpr Entity kRailwayLeft[] = {L(0, S(0), 0, kTop), L(-1.5, S(0), -1.5, kTop), L(-1.7, S(15), 0.2, S(15)),
                                   L(-1.7, S(5), 0.2, S(5))};
constexpr Entity kRailwayRight[] = {L(0, S(0), 0, kTop), L(1.5, S(0), 1.5, kTop), L(-0.2, S(15), 1.7, S(15)),
                                    L(-0.2, S(5), 1.7, S(5))};
// The heights are all anchor-relative, since DrawWaterLevelMarker leaves the strip fields at 0.
// The line at 5.5 runs 8 to the right to carry the number, and the triangle above it has its tip
// on the line.
constexpr Entity kWaterLevel[] = {La(-0.1, 4, 0.1, 4), La(-0.5, 4.5, 0.5, 4.5), La(-1.1, 5, 1.1, 5),
                                  La(-1.6, 5.5, 8, 5.5), La(0, 5.5, -1, 7.3),   La(-1, 7.3, 1, 7.3),
                                  La(1, 7.3, 0, 5.5)};
// The three short bars are those of the water level mark; the long line is centred on the axis, as
// no number is written on it.
constexpr Entity kWaterSide[] = {La(-0.1, 4, 0.1, 4), La(-0.5, 4.5, 0.5, 4.5), La(-1.1, 5, 1.1, 5),
                                 La(-5, 5.5, 5, 5.5)};

// ---- Plan-sketch symbols, about the route line of the plan-sketch row.
constexpr Entity kPlanSymbol1[] = {La(0, 0.5, -0.5, -0.5), La(0, 0.5, 0.5, -0.5), La(-0.5, -0.5, -1.5, -0.5),
                                   La(0.5, -0.5, 1.5, -0.5), La(-1.5, 0, 1.5, 0)};
// kPlanSymbol1 turned upside down: the sloped lines and the feet change sign, while the bar
// through the anchor stays where it is.
constexpr Entity kPlanInvertedCaret[] = {La(0, -0.5, -0.5, 0.5), La(0, -0.5, 0.5, 0.5), La(-0.5, 0.5, -1.5, 0.5),
                                         La(0.5, 0.5, 1.5, 0.5), La(-1.5, 0, 1.5, 0)};
constexpr Entity kPlanBridge[] = {La(-0.5, -2, -0.5, 2), La(-0.5, 2, -1, 3.5), La(-0.5, -2, -1, -3.5),
                                  La(0.5, -2, 0.5, 2),   La(0.5, 2, 1, 3.5),   La(0.5, -2, 1, -3.5)};
// The same figure as kPlanBridge in a shorter form: its flares end 2 from the route line instead
// of 3.5, which makes it 4 high instead of 7.
constexpr Entity kPlanShortBridge[] = {La(-0.5, 1.5, -0.5, -1.5), La(-0.5, 1.5, -1, 2), La(-0.5, -1.5, -1, -2),
                                       La(0.5, 1.5, 0.5, -1.5),   La(0.5, 1.5, 1, 2),   La(0.5, -1.5, 1, -2)};
constexpr Entity kPlanDoubleFork[] = {La(0, 0.5, 0, -0.5), La(0, 0.5, -0.5, 1.5), La(0, 0.5, 0.5, 1.5),
                                      La(0, -0.5, -0.5, -1.5), La(0, -0.5, 0.5, -1.5)};
constexpr Entity kPlanChevronPair[] = {La(-0.5, 0, -1, -0.5), La(-0.5, 0, -1, 0.5), La(0.5, 0, 1, -0.5),
                                       La(0.5, 0, 1, 0.5)};
// A gate is the first five lines of the sluice on its side (the sluice without its four flares).
constexpr Entity kPlanSluiceLeft[] = {La(0, 0.5, 0, 1.5),       La(0, 0.5, -1, 0),        La(-1, 0, 0, -0.5),
                                      La(0, -0.5, 0, -1.5),     La(-0.8, -1.5, -0.8, 1.5), La(0, -1.5, 0.5, -2),
                                      La(0, 1.5, 0.5, 2),       La(-0.8, 1.5, -1.3, 2),   La(-0.8, -1.5, -1.3, -2)};
// The first five entries have to remain the gate's lines, in this list and the left one:
// kListGlyphs cuts the gates out with first(5), so a line inserted among them would change the
// gate as well.
constexpr Entity kPlanSluiceRight[] = {La(0, 0.5, 0, 1.5),     La(0, 0.5, 1, 0),        La(1, 0, 0, -0.5),
                                       La(0, -0.5, 0, -1.5),   La(0.8, -1.5, 0.8, 1.5), La(0, -1.5, -0.5, -2),
                                       La(0, 1.5, -0.5, 2),    La(0.8, 1.5, 1.3, 2),    La(0.8, -1.5, 1.3, -2)};
constexpr Entity kPlanAqueduct[] = {La(-1, 0.5, 1, 0.5),   La(-1, 0.5, -1.5, 1),   La(1, 0.5, 1.5, 1),
                                    La(-1, -0.5, 1, -0.5), La(-1, -0.5, -1.5, -1), La(1, -0.5, 1.5, -1)};
constexpr Entity kPlanDropRight[] = {La(0, -2, 0, 2), La(0, 1, 1, 1), La(0, -1, 1, -1)};
constexpr Entity kPlanDropLeft[] = {La(0, -2, 0, 2), La(0, 1, -1, 1), La(0, -1, -1, -1)};
// The marks from here to kPlanShrubBelow stand on one side of the route line only, above or below
// it. Some repeat numbers of the two-mark glyphs (this one the upper half of kFarmlandRight), but
// they are separate lists, so a change to one does not reach the other.
constexpr Entity kPlanDryLandAbove[] = {La(8, 3, 6, 3), La(7.5, 4.7, 7.5, 3), La(6.5, 4.5, 6.5, 3)};
constexpr Entity kPlanDryLandBelow[] = {La(5, -5, 7, -5), La(5.5, -3.3, 5.5, -5), La(6.5, -3.5, 6.5, -5)};
constexpr Entity kPlanPaddyAbove[] = {La(7, 3, 7, 7), La(7.5, 4, 7, 3), La(7, 3, 6.5, 4)};
constexpr Entity kPlanPaddyBelow[] = {La(5, -7, 5, -3), La(5.5, -6, 5, -7), La(4.5, -6, 5, -7)};
constexpr Entity kPlanGrassAbove[] = {La(4, 7, 4, 5), La(5.5, 7, 5.5, 5)};
constexpr Entity kPlanGrassBelow[] = {La(4, -5, 4, -7), La(5.5, -5, 5.5, -7)};
constexpr Entity kPlanWoodsAbove[] = {Ca(4, 5, 0.5)};
constexpr Entity kPlanWoodsBelow[] = {Ca(4, -5, 0.5)};
constexpr Entity kPlanShrubAbove[] = {Ca(5, 5, 0.5),     Ca(5, 6.5, 0.1),   Ca(5, 6.5, 0.05),
                                      Ca(5, 7.5, 0.1),   Ca(5, 7.5, 0.05),  Ca(3.5, 3.5, 0.1),
                                      Ca(3.5, 3.5, 0.05), Ca(6.5, 3.5, 0.1), Ca(6.5, 3.5, 0.05)};
constexpr Entity kPlanShrubBelow[] = {Ca(5, -5, 0.5),      Ca(5, -2.5, 0.1),   Ca(5, -2.5, 0.05),
                                      Ca(5, -1.5, 0.1),    Ca(5, -1.5, 0.05),  Ca(3.5, -6.5, 0.1),
                                      Ca(3.5, -6.5, 0.05), Ca(6.5, -6.5, 0.1), Ca(6.5, -6.5, 0.05)};
// The strip's flow arrows: a 10 mm line from the route with its head pointing away from the route
// (out) or toward it (in); the strip's bend mark and the two roofs of codes 161 and 162.
constexpr Entity kArrowOutUp[] = {La(0, 0, 0, 10), La(0, 4.5, -0.5, 3.5), La(0, 4.5, 0.5, 3.5)};
constexpr Entity kArrowOutDown[] = {La(0, 0, 0, -10), La(0, -5.5, -0.5, -4.5), La(0, -5.5, 0.5, -4.5)};
constexpr Entity kArrowInUp[] = {La(0, 0, 0, 10), La(0, 2.5, -0.5, 3.5), La(0, 2.5, 0.5, 3.5)};
constexpr Entity kArrowInDown[] = {La(0, 0, 0, -10), La(0, -2.5, -0.5, -3.5), La(0, -2.5, 0.5, -3.5)};
constexpr Entity kBendLine[] = {La(0, 0, 10, 5)};
constexpr Entity kRoofUp[] = {La(-3, 0, 0, 5), La(3, 0, 0, 5)};
constexpr Entity kRoofDown[] = {La(-3, 0, 0, -5), La(3, 0, 0, -5)};

// One fixed-list glyph with its layer. The span refers to a constant array and owns nothing, so an
// entry must never be built from a temporary list.
struct ListGlyph {
  Glyph glyph;
  const QString* layer;
  std::span<const Entity> entities;
};
// Searched from the front by glyph, so the order of the rows does not affect a drawing, while the
// order inside each entity list is the order of output. A new glyph needs a row here, a row in
// kMarkGlyphs or a branch of its own in draw; without one it draws nothing and reports nothing.
const ListGlyph kListGlyphs[] = {
    {Glyph::FarmlandLeft, &kLt, kFarmlandLeft}, {Glyph::FarmlandRight, &kLt, kFarmlandRight},
    {Glyph::GrassLeft, &kLt, kGrassLeft},       {Glyph::GrassRight, &kLt, kGrassRight},
    {Glyph::ShrubLeft, &kLt, kShrubLeft},       {Glyph::ShrubRight, &kLt, kShrubRight},
    {Glyph::PaddyLeft, &kLt, kPaddyLeft},       {Glyph::PaddyRight, &kLt, kPaddyRight},
    {Glyph::WoodsLeft, &kDm, kWoodsLeft},       {Glyph::WoodsRight, &kDm, kWoodsRight},
    {Glyph::FwLeft, &kLt, kFwLeft},             {Glyph::FwRight, &kLt, kFwRight},
    {Glyph::Gx, &kLt, kGx},                     {Glyph::LgLeft, &kLt, kLgLeft},
    {Glyph::LgRight, &kLt, kLgRight},           {Glyph::Dl, &kLt, kDl},
    {Glyph::RailwayLeft, &kLt, kRailwayLeft},   {Glyph::RailwayRight, &kLt, kRailwayRight},
    {Glyph::WaterLevel, &kLt, kWaterLevel},     {Glyph::WaterSide, &kLt, kWaterSide},
    {Glyph::PlanSymbol1, &kLt, kPlanSymbol1},
    {Glyph::PlanInvertedCaret, &kLt, kPlanInvertedCaret},
    {Glyph::PlanBridge, &kLt, kPlanBridge},
    {Glyph::PlanShortBridge, &kLt, kPlanShortBridge},
    {Glyph::PlanDoubleFork, &kLt, kPlanDoubleFork},
    {Glyph::PlanChevronPair, &kLt, kPlanChevronPair},
    {Glyph::PlanSluiceLeft, &kLt, kPlanSluiceLeft},
    {Glyph::PlanSluiceRight, &kLt, kPlanSluiceRight},
    {Glyph::PlanGateLeft, &kLt, std::span<const Entity>(kPlanSluiceLeft).first(5)},
    {Glyph::PlanGateRight, &kLt, std::span<const Entity>(kPlanSluiceRight).first(5)},
    {Glyph::PlanAqueduct, &kLt, kPlanAqueduct},
    {Glyph::PlanDropRight, &kLt, kPlanDropRight},
    {Glyph::PlanDropLeft, &kLt, kPlanDropLeft},
    {Glyph::PlanDryLandAbove, &kLt, kPlanDryLandAbove},
    {Glyph::PlanDryLandBelow, &kLt, kPlanDryLandBelow},
    {Glyph::PlanPaddyAbove, &kLt, kPlanPaddyAbove},
    {Glyph::PlanPaddyBelow, &kLt, kPlanPaddyBelow},
    {Glyph::PlanGrassAbove, &kLt, kPlanGrassAbove},
    {Glyph::PlanGrassBelow, &kLt, kPlanGrassBelow},
    {Glyph::PlanWoodsAbove, &kDm, kPlanWoodsAbove},
    {Glyph::PlanWoodsBelow, &kDm, kPlanWoodsBelow},
    {Glyph::PlanShrubAbove, &kLt, kPlanShrubAbove},
    {Glyph::PlanShrubBelow, &kLt, kPlanShrubBelow},
    {Glyph::ArrowOutUp, &kLt, kArrowOutUp},
    {Glyph::ArrowOutDown, &kLt, kArrowOutDown},
    {Glyph::ArrowInUp, &kLt, kArrowInUp},
    {Glyph::ArrowInDown, &kLt, kArrowInDown},
    {Glyph::BendLine, &kLt, kBendLine},
    {Glyph::RoofUp, &kLt, kRoofUp},
    {Glyph::RoofDown, &kLt, kRoofDown},
};

// ---- Marks about their anchor (a, b); a two-mark glyph draws its mark at the upper anchor, then at
// the lower one.
constexpr Entity kOrchardMark[] = {Ca(0, 0, 0.75), La(0, 0.75, 0, 2.25)};
constexpr Entity kVegetableMark[] = {La(-1, 0, 1, 0), La(0, 0, 0, 0.5), La(0, 0.5, -0.8, 1.2), La(0, 0.5, 0.5, 1.35),
                                     La(0.5, 1.35, 1, 2)};
constexpr Entity kZlMark[] = {La(-0.5, 0, -0.5, 1),    La(-0.5, 1, -0.65, 1.5), La(-0.65, 1.5, -1, 2),
                              La(0.5, 0, 0.5, 1),      La(0.5, 1, 0.65, 2),     La(0.65, 2, 1, 3)};
// The cash-crop stem ends at the dot's lower edge at the upper anchor, 0.2 above its centre at the
// lower anchor: the two marks differ in that one length.
constexpr Entity kCashCropUpper[] = {Ca(0, 2.6, 0.4),  Ca(0, 2.6, 0.3), Ca(0, 2.6, 0.2), Ca(0, 2.6, 0.1),
                                     Ca(0, 2.6, 0.05), La(0, 0, 0, 2.2)};
constexpr Entity kCashCropLower[] = {Ca(0, 2.6, 0.4),  Ca(0, 2.6, 0.3), Ca(0, 2.6, 0.2), Ca(0, 2.6, 0.1),
                                     Ca(0, 2.6, 0.05), La(0, 0, 0, 2.8)};
constexpr Entity kFlowerBedMark[] = {La(-0.75, 0, 0.75, 0), La(0, 0, 0, 1.5), La(0, 0, -0.8, 0.8), La(0, 0, 0.8, 0.8)};

// A glyph made of two marks, one above the anchor and one below it. The lists are relative to each
// mark's own anchor, which draw works out from the glyph's anchor.
struct MarkGlyph {
  Glyph glyph;
  // Chooses the pair of anchors, not another shape: the mark itself is not mirrored for the right
  // side.
  bool right;
  std::span<const Entity> upper;
  std::span<const Entity> lower;
};
// Upper and lower use the same list except for the cash crop, whose stems differ in length. These
// marks are drawn on layer kLt, so the rows name no layer.
const MarkGlyph kMarkGlyphs[] = {
    {Glyph::OrchardLeft, false, kOrchardMark, kOrchardMark},
    {Glyph::OrchardRight, true, kOrchardMark, kOrchardMark},
    {Glyph::VegetableLeft, false, kVegetableMark, kVegetableMark},
    {Glyph::VegetableRight, true, kVegetableMark, kVegetableMark},
    {Glyph::ZlLeft, false, kZlMark, kZlMark},
    {Glyph::ZlRight, true, kZlMark, kZlMark},
    {Glyph::CashCropLeft, false, kCashCropUpper, kCashCropLower},
    {Glyph::CashCropRight, true, kCashCropUpper, kCashCropLower},
    {Glyph::FlowerBedLeft, false, kFlowerBedMark, kFlowerBedMark},
    {Glyph::FlowerBedRight, true, kFlowerBedMark, kFlowerBedMark},
};

// Writes the entities in list order, with each x relative to the frame's x and each height
// resolved by Eval. An empty list writes nothing.
void DrawEntities(DxfWriter& dxf, const QString& layer, std::span<const Entity> entities,
                  const FeatureSymbols::Frame& f) {
  for (const Entity& e : entities) {
    if (e.circle) {
      dxf.WriteDxfCircle(layer, f.x + e.x1, Eval(e.y1, f), e.r);
    } else {
      dxf.WriteDxfLine(layer, f.x + e.x1, Eval(e.y1, f), f.x + e.x2, Eval(e.y2, f));
    }
  }
}

// ---- The side dispatchers' table: the boundary dots first where marked, then the glyph of the
// point's side, or one of the dispatcher's own drawings.
enum class SideDrawing : unsigned char { Glyph, Wall, Road, WaterLine, Borehole };
// What one feature code draws beside a point. The glyph pair counts only while drawing is
// SideDrawing::Glyph; the other kinds are drawn directly by sideSymbol and leave the pair at None.
struct SideEntry {
  // The dots are independent of the rest: "YL" has both glyphs at None and so draws its boundary
  // dots alone.
  bool dots;
  Glyph left;
  Glyph right;
  SideDrawing drawing = SideDrawing::Glyph;
};

// Built on the first call and kept for the whole run, which also avoids building it during program
// start. The codes match exactly, including letter case. The same code may mean something else in
// PointTable: "KX" is a road line here and a control line there.
const QHash<QString, SideEntry>& SideTable() {
  static const QHash<QString, SideEntry> table = [] {
    const SideEntry road{false, Glyph::None, Glyph::None, SideDrawing::Road};
    const SideEntry cashCrop{true, Glyph::CashCropLeft, Glyph::CashCropRight};
    const SideEntry woods{true, Glyph::WoodsLeft, Glyph::WoodsRight};
    return QHash<QString, SideEntry>{
        {QStringLiteral("C"), {true, Glyph::GrassLeft, Glyph::GrassRight}},
        {QStringLiteral("D"), {true, Glyph::FarmlandLeft, Glyph::FarmlandRight}},
        {QStringLiteral("A"), woods},
        {QStringLiteral("MA"), woods},
        {QStringLiteral("GM"), {true, Glyph::ShrubLeft, Glyph::ShrubRight}},
        {QStringLiteral("YL"), {true, Glyph::None, Glyph::None}},
        {QStringLiteral("WQ"), {false, Glyph::None, Glyph::None, SideDrawing::Wall}},
        {QStringLiteral("LG"), {false, Glyph::LgLeft, Glyph::LgRight}},
        {QStringLiteral("FW"), {false, Glyph::FwLeft, Glyph::FwRight}},
        {QStringLiteral("L"), road},
        {QStringLiteral("GL"), road},
        {QStringLiteral("KX"), road},
        {QStringLiteral("R"), {false, Glyph::RailwayLeft, Glyph::RailwayRight}},
        {QStringLiteral("S"), {false, Glyph::None, Glyph::None, SideDrawing::WaterLine}},
        {QStringLiteral("H"), {true, Glyph::PaddyLeft, Glyph::PaddyRight}},
        {QStringLiteral("ZK"), {false, Glyph::None, Glyph::None, SideDrawing::Borehole}},
        {QStringLiteral("GX"), {false, Glyph::Gx, Glyph::Gx}},
        {QStringLiteral("CD"), {true, Glyph::VegetableLeft, Glyph::VegetableRight}},
        {QStringLiteral("GY"), {true, Glyph::OrchardLeft, Glyph::OrchardRight}},
        {QStringLiteral("HP"), {true, Glyph::FlowerBedLeft, Glyph::FlowerBedRight}},
        {QStringLiteral("ZL"), {true, Glyph::ZlLeft, Glyph::ZlRight}},
        {QStringLiteral("JJ"), cashCrop},
        {QStringLiteral("JX"), cashCrop},
        {QStringLiteral("JG"), cashCrop},
    };
  }();
  return table;
}

// ---- The point dispatcher's table.
enum class PointDrawing : unsigned char { Glyphs, WaterLine, ControlLine, SlopeLines, TickLine, TreeRow };
// What one code draws at the point itself. The glyphs are not a left and right choice as in
// SideEntry: both are drawn, and None leaves one out.
struct PointEntry {
  PointDrawing drawing;
  bool dots = false;
  Glyph first = Glyph::None;
  Glyph second = Glyph::None;
  double from = 0;  // tick lines: a tick runs from x + from to x + to; slope lines: side of the short ticks
  double to = 0;
};

// Built on first use like SideTable. "DD" puts a farmland mark on both sides of the point, "ZS"
// adds the boundary dots to the left paddy mark alone, and "DJ" has only the dots. The double
// letters thus stand for the two-sided form of glyphs that the side table draws one at a time.
const QHash<QString, PointEntry>& PointTable() {
  static const QHash<QString, PointEntry> table = [] {
    const auto both = [](Glyph l, Glyph r) { return PointEntry{PointDrawing::Glyphs, false, l, r}; };
    const auto ticks = [](double from, double to) { return PointEntry{PointDrawing::TickLine, false, Glyph::None,
                                                                      Glyph::None, from, to}; };
    const PointEntry water{PointDrawing::WaterLine};
    return QHash<QString, PointEntry>{
        {QStringLiteral("DD"), both(Glyph::FarmlandLeft, Glyph::FarmlandRight)},
        {QStringLiteral("CC"), both(Glyph::GrassLeft, Glyph::GrassRight)},
        {QStringLiteral("AA"), both(Glyph::WoodsLeft, Glyph::WoodsRight)},
        {QStringLiteral("GG"), both(Glyph::ShrubLeft, Glyph::ShrubRight)},
        {QStringLiteral("HH"), both(Glyph::PaddyLeft, Glyph::PaddyRight)},
        {QStringLiteral("GZ"), both(Glyph::OrchardLeft, Glyph::OrchardRight)},
        {QStringLiteral("CZ"), both(Glyph::VegetableLeft, Glyph::VegetableRight)},
        {QStringLiteral("HM"), both(Glyph::FlowerBedLeft, Glyph::FlowerBedRight)},
        {QStringLiteral("DZ"), both(Glyph::ScarpLeft, Glyph::None)},
        {QStringLiteral("DY"), both(Glyph::ScarpRight, Glyph::None)},
        {QStringLiteral("ZS"), {PointDrawing::Glyphs, true, Glyph::PaddyLeft}},
        {QStringLiteral("YS"), {PointDrawing::Glyphs, true, Glyph::PaddyRight}},
        {QStringLiteral("DJ"), {PointDrawing::Glyphs, true}},
        {QStringLiteral("DL"), both(Glyph::Dl, Glyph::None)},
        {QStringLiteral("BM"), water},
        {QStringLiteral("SW"), water},
        {QStringLiteral("KX"), {PointDrawing::ControlLine}},
        {QStringLiteral("RI"), {PointDrawing::SlopeLines, false, Glyph::None, Glyph::None, 1.5}},
        {QStringLiteral("LE"), {PointDrawing::SlopeLines, false, Glyph::None, Glyph::None, -1.5}},
        {QStringLiteral("ZDX"), ticks(-0.4, 0.4)},
        {QStringLiteral("YDX"), ticks(-0.4, 0.4)},
        {QStringLiteral("KZ"), ticks(-0.8, 0)},
        {QStringLiteral("ZZ"), ticks(-0.8, 0)},
        {QStringLiteral("KY"), ticks(0.8, 0)},
        {QStringLiteral("YY"), ticks(0.8, 0)},
        {QStringLiteral("HS"), {PointDrawing::TreeRow}},
    };
  }();
  return table;
}

}  // namespace

// Sets how often the repeated symbols fit into half a strip after 1 mm is kept free at each edge.
// For a width of 20 the half is 9, which gives 6 dots at 1.5 mm, 3 scarp ticks at 3 mm and 2 tree
// circles at 4 mm. The counts do not follow a later change of the width, so this has to be called
// again after one.
void SetSymbolStripCounts(DrawingRunState& run, double width) {
  const double half = (width - 2) / 2;
  run.ZeroCodeIndex = FloorToInt32(half / 1.5);
  run.DrawWorkA = FloorToInt32(half / 3);
  run.DrawWorkB = FloorToInt32(half / 4);
}

// The single way from a glyph name to its entities. The looped glyphs are taken first and use only
// the frame's x and y, then the fixed lists are searched, then the two-mark glyphs. None, and a
// glyph found in no table, leave the drawing unchanged, which is why the dispatchers can pass None
// without a test.
void FeatureSymbols::draw(Glyph glyph, const Frame& f) {
  if (glyph == Glyph::None) return;
  if (glyph == Glyph::Dots) return dots(f.x, f.y);
  if (glyph == Glyph::ScarpLeft) return scarp(f.x, f.y, -1);
  if (glyph == Glyph::ScarpRight) return scarp(f.x, f.y, 1);
  if (glyph == Glyph::PlanTreeRow) return treeRow(f.x, f.y);
  // Starting at 1 leaves out the dot on the route line, so the halves above and below can be drawn
  // together without it.
  if (glyph == Glyph::PlanDotsAbove) return dotRun(f.x, f.y, 1, 1, 0.05);
  if (glyph == Glyph::PlanDotsBelow) return dotRun(f.x, f.y, 1, -1, 0.025);
  for (const ListGlyph& g : kListGlyphs) {
    if (g.glyph == glyph) return DrawEntities(dxf_, *g.layer, g.entities, f);
  }
  // Reached only when no fixed list matched, so a glyph entered in both tables would be drawn from
  // the list alone.
  for (const MarkGlyph& g : kMarkGlyphs) {
    if (g.glyph != glyph) continue;
    // The right member is the left one moved 20 mm to the right, not its mirror image.
    Frame upper;
    // With the anchor at (100, 50) a left glyph has its marks at (95, 55) and (85, 45), a right
    // one at (115, 55) and (105, 45).
    upper.x = f.x + (g.right ? 15 : -5);
    upper.y = f.y + 5;
    DrawEntities(dxf_, kLt, g.upper, upper);
    // Like the upper frame this one sets only x and y, so a mark list must not use strip or
    // mid-line heights; those would be measured from 0.
    Frame lower;
    lower.x = f.x + (g.right ? 5 : -15);
    lower.y = f.y - 5;
    DrawEntities(dxf_, kLt, g.lower, lower);
    return;
  }
}

// The land-class boundary: the middle dot and the upper half bottom up, then the lower half top
// down; each dot is four concentric circles.
void FeatureSymbols::dots(double x, double y) {
  // The first run starts at 0 and owns the middle dot; the second starts at 1 so that it is not
  // written twice. A count of 6 gives 7 and 6 dots, 13 in all.
  dotRun(x, y, 0, 1, 0.05);
  dotRun(x, y, 1, -1, 0.025);
}

// Writes dots number first to the run's count, 1.5 mm apart, upward for sign 1 and downward for
// sign -1. `last` is the radius of the fourth circle; the callers pass 0.05 or 0.025, which
// repeats a radius already written, so it changes the entities in the file but not the look of the
// dot.
void FeatureSymbols::dotRun(double x, double y, int first, int sign, double last) {
  const int n = run_.ZeroCodeIndex;
  for (int i = first; i <= n; ++i) {
    // With y at 50 and sign -1, dot 2 lies at 47.
    const double yi = y + sign * 1.5 * i;
    for (double r : {0.025, 0.075, 0.05, last}) dxf_.WriteDxfCircle(kLt, x, yi, r);
  }
}

// The tree row of the plan-sketch strip stands on and above the route line only: the runs set no
// count for a lower half.
void FeatureSymbols::treeRow(double x, double y) {
  // The bound is inclusive: a count of 2 gives circles at 0, 4 and 8 above y, and a count of 0
  // still gives the one on the route line.
  for (int i = 0; i <= run_.DrawWorkB; ++i) dxf_.WriteDxfCircle(kLt, x, y + 4 * i, 0.5);
}

// The reinforced scarp on side `side` (-1 left, +1 right): the line, then per tick the tick and the
// dot in the gap below it (above it in the lower half). The dot below the middle tick and the first
// dot of the lower half fall on one place; both are written.
void FeatureSymbols::scarp(double x, double y, int side) {
  // Half the number of tick gaps; it fixes the length of the line as well as the number of ticks,
  // so the last tick falls on the line's end. With 3 the line runs from 9 below y to 9 above it.
  const int m = run_.DrawWorkA;
  dxf_.WriteDxfLine(kLt, x, y - 3 * m, x, y + 3 * m);
  // `side` serves as a length here: the ticks are 1 mm long and the dots stand 0.85 mm out, both
  // toward the symbol's own side.
  const double tickEnd = x + side;
  const double dotX = x + 0.85 * side;
  // The upper half with the middle tick: for m = 3 the ticks lie at 0, 3, 6 and 9 and the dots at
  // -1.5, 1.5, 4.5 and 7.5.
  for (int i = 0; i <= m; ++i) {
    dxf_.WriteDxfLine(kLt, tickEnd, y + 3 * i, x, y + 3 * i);
    for (double r : {0.075, 0.05, 0.03}) dxf_.WriteDxfCircle(kLt, dotX, y + 3 * i - 1.5, r);
  }
  // Begins at 1 because the middle tick is already drawn. For m = 3 the ticks lie at -3, -6 and
  // -9, the dots at -1.5, -4.5 and -7.5.
  for (int i = 1; i <= m; ++i) {
    dxf_.WriteDxfLine(kLt, tickEnd, y - 3 * i, x, y - 3 * i);
    for (double r : {0.075, 0.05, 0.03}) dxf_.WriteDxfCircle(kLt, dotX, y - 3 * i + 1.5, r);
  }
}

// One upright line from the strip's lower edge to its upper one. It reads the width from the
// options at each call, so it agrees with the frames as long as the width stays the same during a
// drawing.
void FeatureSymbols::lineAcross(const QString& layer, double x, double yStrip) {
  dxf_.WriteDxfLine(layer, x, yStrip, x, yStrip + options_.SketchStripWidth);
}

// A line across the strip with ticks every 2 mm, counted from the mid-line and not from the edge.
// tickCount is the number on each side: 4 gives 9 ticks with the middle one, from 8 below to 8
// above. The caller has to choose a count that fits the strip, as nothing here cuts the ticks off.
void FeatureSymbols::tickLine(double x, double yStrip, double yMid, int tickCount, double from, double to) {
  lineAcross(kLt, x, yStrip);
  // from and to are signed offsets from x: -0.4 and 0.4 cross the line, -0.8 and 0 end on it from
  // the left.
  for (int i = 0; i <= tickCount; ++i) dxf_.WriteDxfLine(kLt, x + from, yMid + 2 * i, x + to, yMid + 2 * i);
  for (int i = 1; i <= tickCount; ++i) dxf_.WriteDxfLine(kLt, x + from, yMid - 2 * i, x + to, yMid - 2 * i);
}

// The two side dispatchers share one table; they differ in the member of each glyph pair, the side
// of the wall symbol and the layer of the road and control lines.
void FeatureSymbols::sideSymbol(const QString& code, double x, double yStrip, double yMid, int rungCount, bool right) {
  // Draws the symbol of a code on one side of its point. An unknown code is passed over silently
  // and draws nothing.
  const auto it = SideTable().constFind(code);
  if (it == SideTable().cend()) return;
  // The anchor is put on the mid-line, so anchor-based glyphs centre on it while the strip-based
  // ones still find both edges in the same frame.
  const Frame f{x, yMid, yStrip, yMid, options_.SketchStripWidth};
  // Written before the switch, so the dots come first in the file; most of the cases below return
  // at once.
  if (it->dots) dots(x, yMid);
  switch (it->drawing) {
    case SideDrawing::Glyph: return draw(right ? it->right : it->left, f);
    case SideDrawing::Wall: {
      // The second line of the wall lies 1 mm out on the symbol's side, and the rungs run from it
      // to x.
      const double outer = right ? x + 1 : x - 1;
      lineAcross(kLt, x, yStrip);
      lineAcross(kLt, outer, yStrip);
      // Rungs are counted from the lower edge, with none on the edge itself: a rungCount of 4 puts
      // them 4, 8, 12 and 16 above it.
      for (int i = 1; i <= rungCount; ++i) dxf_.WriteDxfLine(kLt, outer, yStrip + 4 * i, x, yStrip + 4 * i);
      return;
    }
    case SideDrawing::Road: return lineAcross(right ? kZero : kLt, x, yStrip);
    case SideDrawing::WaterLine: return lineAcross(kSx, x, yStrip);
    case SideDrawing::Borehole:
      // Two circles about the mid-line, the same for both sides; the strip's edges play no part.
      dxf_.WriteDxfCircle(kLt, x, yMid, 0.5);
      dxf_.WriteDxfCircle(kLt, x, yMid, 2);
      return;
  }
}

// rungCount matters only for the wall symbol; other codes ignore it.
void FeatureSymbols::DrawCodeSymbolLeft(const QString& code, double x, double yStrip, double yMid, int rungCount) {
  sideSymbol(code, x, yStrip, yMid, rungCount, false);
}

void FeatureSymbols::DrawCodeSymbolRight(const QString& code, double x, double yStrip, double yMid, int rungCount) {
  sideSymbol(code, x, yStrip, yMid, rungCount, true);
}

// Draws the symbol of a code at the point itself. tickCount serves the tick lines and slope lines,
// slopeLength the long slope ticks and treeCount the tree row; other codes ignore them. As with
// the side symbols, a code missing from the table draws nothing.
void FeatureSymbols::DrawCodeSymbolAtPoint(const QString& code, double x, double yStrip, double yMid, int tickCount,
                                           double slopeLength, int treeCount) {
  const auto it = PointTable().constFind(code);
  if (it == PointTable().cend()) return;
  const Frame f{x, yMid, yStrip, yMid, options_.SketchStripWidth};
  switch (it->drawing) {
    case PointDrawing::Glyphs:
      if (it->dots) dots(x, yMid);
      // Both glyphs go through the same frame, so a pair such as "DD" stands left and right of one
      // anchor. A single glyph has None in second place, which draw skips.
      draw(it->first, f);
      draw(it->second, f);
      return;
    case PointDrawing::WaterLine: return lineAcross(kSx, x, yStrip);
    case PointDrawing::ControlLine: return lineAcross(kLt, x, yStrip);
    case PointDrawing::SlopeLines:
      // Short ticks (odd i) toward the code's side, long ticks (even i) to the neighbouring point;
      // above the mid-line, then below it.
      lineAcross(kLt, x, yStrip);
      // Both halves start at tick 1, so no tick falls on the mid-line. A tickCount of 5 gives
      // short ticks 2, 6 and 10 from it and long ones at 4 and 8, first upward and then downward.
      for (const int sign : {1, -1}) {
        for (int i = 1; i <= tickCount; i += 2) {
          // `from` is the signed length of the short tick: 1.5 to the right for "RI", 1.5 to the
          // left for "LE".
          dxf_.WriteDxfLine(kLt, x, yMid + sign * 2 * i, x + it->from, yMid + sign * 2 * i);
        }
        for (int i = 2; i <= tickCount; i += 2) {
          // slopeLength is added as it comes, so its sign decides the side of the long ticks; the
          // table entry has no say in it.
          dxf_.WriteDxfLine(kLt, x, yMid + sign * 2 * i, x + slopeLength, yMid + sign * 2 * i);
        }
      }
      return;
    case PointDrawing::TickLine: return tickLine(x, yStrip, yMid, tickCount, it->from, it->to);
    case PointDrawing::TreeRow:
      // Unlike treeRow, this row starts from the strip's lower edge, takes its count from the
      // caller and draws larger circles. The first one stands 4 above the edge, so a treeCount of
      // 0 draws none.
      for (int i = 1; i <= treeCount; ++i) dxf_.WriteDxfCircle(kLt, x, yStrip + 4 * i, 0.8);
      return;
  }
}

// ---- The glyph procedures. The layer argument is not used: every glyph has its own layer.
#define VELMORA_GLYPH3(Name, Id)                                        \
  void FeatureSymbols::Name(const QString&, double x, double y) {       \
    draw(Glyph::Id, Frame{x, y, 0, 0, options_.SketchStripWidth});      \
  }
// The three-argument form passes 0 for the lower edge and the mid-line, this one passes 0 for the
// anchor. The glyph given to each must use only the heights its form fills in; a mismatch
// compiles, but puts the entities near y 0.
#define VELMORA_GLYPH4(Name, Id)                                                  \
  void FeatureSymbols::Name(const QString&, double x, double yStrip, double yMid) { \
    draw(Glyph::Id, Frame{x, 0, yStrip, yMid, options_.SketchStripWidth});        \
  }
// The dots, scarp and tree row procedures in this list read the run's counts, just as they do
// through the dispatchers, so the counts have to be set before a direct call too.
VELMORA_GLYPH3(DrawFarmlandSymbolLeft, FarmlandLeft)
VELMORA_GLYPH3(DrawFarmlandSymbolRight, FarmlandRight)
VELMORA_GLYPH3(DrawGrassSymbolLeft, GrassLeft)
VELMORA_GLYPH3(DrawGrassSymbolRight, GrassRight)
VELMORA_GLYPH3(DrawShrubSymbolLeft, ShrubLeft)
VELMORA_GLYPH3(DrawShrubSymbolRight, ShrubRight)
VELMORA_GLYPH3(DrawPaddySymbolLeft, PaddyLeft)
VELMORA_GLYPH3(DrawPaddySymbolRight, PaddyRight)
VELMORA_GLYPH3(DrawWoodsSymbolLeft, WoodsLeft)
VELMORA_GLYPH3(DrawWoodsSymbolRight, WoodsRight)
VELMORA_GLYPH3(DrawOrchardSymbolLeft, OrchardLeft)
VELMORA_GLYPH3(DrawOrchardSymbolRight, OrchardRight)
VELMORA_GLYPH3(DrawVegetableSymbolLeft, VegetableLeft)
VELMORA_GLYPH3(DrawVegetableSymbolRight, VegetableRight)
VELMORA_GLYPH3(DrawZlSymbolLeft, ZlLeft)
VELMORA_GLYPH3(DrawZlSymbolRight, ZlRight)
VELMORA_GLYPH3(DrawCashCropSymbolLeft, CashCropLeft)
VELMORA_GLYPH3(DrawCashCropSymbolRight, CashCropRight)
VELMORA_GLYPH3(DrawFlowerBedSymbolLeft, FlowerBedLeft)
VELMORA_GLYPH3(DrawFlowerBedSymbolRight, FlowerBedRight)
VELMORA_GLYPH3(DrawLandBoundaryDots, Dots)
VELMORA_GLYPH3(DrawScarpLeft, ScarpLeft)
VELMORA_GLYPH3(DrawScarpRight, ScarpRight)
VELMORA_GLYPH3(DrawPlanSymbol1, PlanSymbol1)
VELMORA_GLYPH3(DrawPlanInvertedCaretSymbol, PlanInvertedCaret)
VELMORA_GLYPH3(DrawPlanBridgeSymbol, PlanBridge)
VELMORA_GLYPH3(DrawPlanShortBridgeSymbol, PlanShortBridge)
VELMORA_GLYPH3(DrawPlanDoubleForkSymbol, PlanDoubleFork)
VELMORA_GLYPH3(DrawPlanChevronPairSymbol, PlanChevronPair)
VELMORA_GLYPH3(DrawPlanSluiceSymbolLeft, PlanSluiceLeft)
VELMORA_GLYPH3(DrawPlanSluiceSymbolRight, PlanSluiceRight)
VELMORA_GLYPH3(DrawPlanGateSymbolLeft, PlanGateLeft)
VELMORA_GLYPH3(DrawPlanGateSymbolRight, PlanGateRight)
VELMORA_GLYPH3(DrawPlanAqueductSymbol, PlanAqueduct)
VELMORA_GLYPH3(DrawPlanDropSymbolRight, PlanDropRight)
VELMORA_GLYPH3(DrawPlanDropSymbolLeft, PlanDropLeft)
VELMORA_GLYPH3(DrawPlanTreeRowSymbol, PlanTreeRow)
VELMORA_GLYPH3(DrawPlanBoundaryDotsAbove, PlanDotsAbove)
VELMORA_GLYPH3(DrawPlanBoundaryDotsBelow, PlanDotsBelow)
VELMORA_GLYPH3(DrawPlanDryLandMarkAbove, PlanDryLandAbove)
VELMORA_GLYPH3(DrawPlanDryLandMarkBelow, PlanDryLandBelow)
VELMORA_GLYPH3(DrawPlanPaddyMarkAbove, PlanPaddyAbove)
VELMORA_GLYPH3(DrawPlanPaddyMarkBelow, PlanPaddyBelow)
VELMORA_GLYPH3(DrawPlanGrassMarkAbove, PlanGrassAbove)
VELMORA_GLYPH3(DrawPlanGrassMarkBelow, PlanGrassBelow)
VELMORA_GLYPH3(DrawPlanWoodsMarkAbove, PlanWoodsAbove)
VELMORA_GLYPH3(DrawPlanWoodsMarkBelow, PlanWoodsBelow)
VELMORA_GLYPH3(DrawPlanShrubMarkAbove, PlanShrubAbove)
VELMORA_GLYPH3(DrawPlanShrubMarkBelow, PlanShrubBelow)
VELMORA_GLYPH4(DrawFwSymbolLeft, FwLeft)
VELMORA_GLYPH4(DrawFwSymbolRight, FwRight)
VELMORA_GLYPH4(DrawGxSymbol, Gx)
VELMORA_GLYPH4(DrawLgSymbolLeft, LgLeft)
VELMORA_GLYPH4(DrawLgSymbolRight, LgRight)
VELMORA_GLYPH4(DrawDlSymbol, Dl)
#undef VELMORA_GLYPH3
#undef VELMORA_GLYPH4

void FeatureSymbols::DrawRailwaySymbolLeft(const QString&, double x, double yStrip) {
  // There is no mid-line argument, because the railway lists need only the strip's lower edge and
  // width.
  draw(Glyph::RailwayLeft, Frame{x, 0, yStrip, 0, options_.SketchStripWidth});
}

void FeatureSymbols::DrawRailwaySymbolRight(const QString&, double x, double yStrip) {
  draw(Glyph::RailwayRight, Frame{x, 0, yStrip, 0, options_.SketchStripWidth});
}

void FeatureSymbols::DrawWaterLevelMarker(const QString&, double x, double xOffset, double y,
                                          const DxfValue& textHeight, const DxfValue& value) {
  const double axis = x + xOffset;
  draw(Glyph::WaterLevel, Frame{axis, y, 0, 0, 0});
  // The text starts 0.5 above the mark's line and 1.5 right of the axis, clear of the triangle,
  // which reaches only 1 to each side.
  dxf_.WriteDxfNumberText2(kLt, axis + 1.5, y + 6, textHeight, value, QStringLiteral("ZDZ"), 0, 0);
}

// The water side mark uses the same axis rule as the level mark, but writes no number.
void FeatureSymbols::DrawWaterSideMarker(const QString&, double x, double xOffset, double y) {
  draw(Glyph::WaterSide, Frame{x + xOffset, y, 0, 0, 0});
}

}  // namespace velmora
