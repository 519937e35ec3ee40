/*
 * Draws each plan-sketch symbol into an in-memory recorder and compares the recorded entity
 * strings, in drawing order, with lists built by the small helpers below. The symbols are first
 * called one by one, then through DrawPlanSketchFeature, which picks them from a feature code and
 * the run's state. The later tests vary the strip height and the side and flow choices, and follow
 * the lookup slots that stay in the state from one draw to the next. The last test writes the
 * codes to a real DXF file and compares it with a stored one.
 */
#include "drawing/plan_sketch.h"

#include <array>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/choice_words.h"
#include "drawing/dxf_test_util.h"
#include "drawing/dxf_writer.h"
#include "drawing/symbol_library.h"
#include "platform/numtext.h"
#include "app/app_state.h"
#include "support/test_files.h"

namespace velmora {
using test::EzdxfReadsBack;
using test::MatchesGolden;
using test::TempDir;
namespace {

// The strip of the profile tables' defaults: H = 39, lower edge 23, middle line 42.5; the station
// at x = 100 and its profile point at y = 120.
constexpr double kX = 100;
// The middle line is 23 + 39 / 2 = 42.5. The tests with heights 20 and 50 keep this kP, so there
// it is simply the line handed to the drawing code and no longer the middle of the strip.
constexpr double kR = 23;
constexpr double kP = 42.5;
constexpr double kS = 120;

// Trimmed because the recorded strings have no blanks around a value; a padded number would never
// compare equal.
QString N(double v) { return BareNumber(v).trimmed(); }
// The numbers before the equals signs are DXF group codes: 8 layer, 10/20 start, 11/21 end. The
// same line drawn from its other end gives another string and fails the comparison.
QString Ln(double x1, double y1, double x2, double y2, const QString& layer = QStringLiteral("lt")) {
  return QStringLiteral("LINE 8=%1 10=%2 20=%3 11=%4 21=%5").arg(layer, N(x1), N(y1), N(x2), N(y2));
}
// Group 40 is the radius in a circle but the height in a text.
QString Ci(double x, double y, double r, const QString& layer = QStringLiteral("lt")) {
  return QStringLiteral("CIRCLE 8=%1 10=%2 20=%3 40=%4").arg(layer, N(x), N(y), N(r));
}
// The width factor 0.80, the rotation 0 and the style Hztxt are fixed here, so every expected text
// also checks them. The four-argument arg() replaces in one pass, so a percent sign in the text
// would not be taken for a placeholder.
QString Tx(double x, double y, double h, const QString& text) {
  return QStringLiteral("TEXT 8=lt 10=%1 20=%2 40=%3 1=%4 41=0.80 50=0 7=Hztxt 72=0").arg(N(x), N(y), N(h), text);
}
// Lines given as offsets from the anchor (kX, kP).
QStringList At(std::initializer_list<std::array<double, 4>> lines) {
  // The offset {0, 0, 0, 10} becomes the line from (100, 42.5) to (100, 52.5).
  QStringList out;
  for (const auto& l : lines) out << Ln(kX + l[0], kP + l[1], kX + l[2], kP + l[3]);
  return out;
}
// The upper end is 23 + 39 - 1 = 61, so this helper holds for a height of 39 only; the 50 mm case
// below writes its own line.
QStringList Cross(double dx, const QString& layer = QStringLiteral("lt")) { return {Ln(kX + dx, 23, kX + dx, 61, layer)}; }
// The leader runs from 2 to 10 mm above the profile point (kS = 120), then 6 mm to the right, with
// the name 0.5 mm above that shelf. The shelf keeps its length whatever the name, even an empty
// one. The coordinates are literals: changing kX or kS does not move them.
QStringList Callout(const QString& name) {
  return {Ln(100, 122, 100, 130), Ln(100, 130, 106, 130), Tx(100, 130.5, 3.5, name)};
}
// Dots i = from..n at kP + sign * 1.5 i, each four circles ending in radius `last`.
QStringList DotRun(int from, int n, int sign, double last) {
  // With from = 1, n = 12 and sign = 1 the dots stand at y = 44 to 60.5; with sign = -1 at 41 down
  // to 24.5. The result has 4 * (n - from + 1) entries, and none when n is below from.
  QStringList out;
  for (int i = from; i <= n; ++i) {
    // The order of the radii matters because whole lists are compared. The dots above the line end
    // with 0.05, those below with 0.025.
    for (double r : {0.025, 0.075, 0.05, last}) out << Ci(kX, kP + sign * 1.5 * i, r);
  }
  return out;
}

// Left rail with its two wings, then the right one. The strip's codes GQ, TQ, HQ and LQ all expect
// this same list.
const QStringList kBridge = At({{-0.5, -2, -0.5, 2}, {-0.5, 2, -1, 3.5}, {-0.5, -2, -1, -3.5}, {0.5, -2, 0.5, 2},
                                {0.5, 2, 1, 3.5}, {0.5, -2, 1, -3.5}});
// The first five lines are the gate alone, and the gate cases take them with mid(0, 5). Lines may
// be changed only with that split kept: the gate first, the four wing lines after it.
const QStringList kSluiceLeft = At({{0, 0.5, 0, 1.5}, {0, 0.5, -1, 0}, {-1, 0, 0, -0.5}, {0, -0.5, 0, -1.5},
                                    {-0.8, -1.5, -0.8, 1.5}, {0, -1.5, 0.5, -2}, {0, 1.5, 0.5, 2},
                                    {-0.8, 1.5, -1.3, 2}, {-0.8, -1.5, -1.3, -2}});
// The left list with every x offset negated, in the same order, so mid(0, 5) is again the gate
// alone.
const QStringList kSluiceRight = At({{0, 0.5, 0, 1.5}, {0, 0.5, 1, 0}, {1, 0, 0, -0.5}, {0, -0.5, 0, -1.5},
                                     {0.8, -1.5, 0.8, 1.5}, {0, -1.5, -0.5, -2}, {0, 1.5, -0.5, 2},
                                     {0.8, 1.5, 1.3, 2}, {0.8, -1.5, 1.3, -2}});

// A state and a recording writer set up for one strip. The state lives as long as the object, so
// what one draw leaves in it is seen by the next.
struct Strip {
  AppState st;
  // Must stay declared above dxf: members are initialised in the order of their declaration, and
  // dxf is built on rec.
  DxfRecorder rec;
  DxfWriter dxf{rec};
  // The defaults are the choices most tests use. The two words go through the same word-to-kind
  // functions for every value, so "n" or "b" stands for a choice that is neither of the named
  // ones.
  explicit Strip(int height = 39, const char* kind = "q", const char* basis = "s") {
    st.profileRows.PlanSketchRowHeight = static_cast<int16_t>(height);
    // The height goes in twice: as the row height, and through this call as the repeat counts in
    // st.run. Setting the row height alone would leave the dots and trees with the counts of a
    // fresh state.
    SetSymbolStripCounts(st.run, height);
    st.drawing.ProfileRowKind = ProfileSidesOfWord(QString::fromLatin1(kind));
    st.drawing.ProfileFlowRelation = ProfileFlowRelationOfWord(QString::fromLatin1(basis));
  }
  // Clears the recorder first, so the result holds the entities of this code only; st is not
  // reset.
  QStringList draw(const QString& code) {
    rec.clear();
    DrawPlanSketchFeature(dxf, st, code, kX, kR, kS, kP, QStringLiteral("Hztxt"));
    return rec.entities();
  }
};

// Every plan-sketch symbol with its entities in order; the layer argument is ignored.
TEST(PlanSymbols, DrawTheirTabulatedEntities) {
  using Draw = void (FeatureSymbols::*)(const QString&, double, double);
  // The symbols share one signature (layer, x, y), which is what lets a single member pointer type
  // cover the whole table.
  struct Case {
    const char* name;
    Draw draw;
    QStringList expected;
  };
  // One circle of radius 0.5, then two concentric circles per dot, 0.1 before 0.05. A shrub with
  // four dots therefore gives 1 + 4 * 2 = 9 entities.
  const auto pairs = [](double bx, double by, std::initializer_list<std::pair<double, double>> dots) {
    QStringList out{Ci(kX + bx, kP + by, 0.5)};
    for (auto [dx, dy] : dots) out << Ci(kX + dx, kP + dy, 0.1) << Ci(kX + dx, kP + dy, 0.05);
    return out;
  };
  const std::vector<Case> cases{
      {"1", &FeatureSymbols::DrawPlanSymbol1,
       At({{0, 0.5, -0.5, -0.5}, {0, 0.5, 0.5, -0.5}, {-0.5, -0.5, -1.5, -0.5}, {0.5, -0.5, 1.5, -0.5},
           {-1.5, 0, 1.5, 0}})},
      {"inverted caret", &FeatureSymbols::DrawPlanInvertedCaretSymbol,
       At({{0, -0.5, -0.5, 0.5}, {0, -0.5, 0.5, 0.5}, {-0.5, 0.5, -1.5, 0.5}, {0.5, 0.5, 1.5, 0.5},
           {-1.5, 0, 1.5, 0}})},
      {"bridge", &FeatureSymbols::DrawPlanBridgeSymbol, kBridge},
      {"short bridge", &FeatureSymbols::DrawPlanShortBridgeSymbol,
       At({{-0.5, 1.5, -0.5, -1.5}, {-0.5, 1.5, -1, 2}, {-0.5, -1.5, -1, -2}, {0.5, 1.5, 0.5, -1.5},
           {0.5, 1.5, 1, 2}, {0.5, -1.5, 1, -2}})},
      {"double fork", &FeatureSymbols::DrawPlanDoubleForkSymbol,
       At({{0, 0.5, 0, -0.5}, {0, 0.5, -0.5, 1.5}, {0, 0.5, 0.5, 1.5}, {0, -0.5, -0.5, -1.5},
           {0, -0.5, 0.5, -1.5}})},
      {"chevrons", &FeatureSymbols::DrawPlanChevronPairSymbol,
       At({{-0.5, 0, -1, -0.5}, {-0.5, 0, -1, 0.5}, {0.5, 0, 1, -0.5}, {0.5, 0, 1, 0.5}})},
      {"sluice left", &FeatureSymbols::DrawPlanSluiceSymbolLeft, kSluiceLeft},
      {"sluice right", &FeatureSymbols::DrawPlanSluiceSymbolRight, kSluiceRight},
      {"gate left", &FeatureSymbols::DrawPlanGateSymbolLeft, kSluiceLeft.mid(0, 5)},
      {"gate right", &FeatureSymbols::DrawPlanGateSymbolRight, kSluiceRight.mid(0, 5)},
      {"aqueduct", &FeatureSymbols::DrawPlanAqueductSymbol,
       At({{-1, 0.5, 1, 0.5}, {-1, 0.5, -1.5, 1}, {1, 0.5, 1.5, 1}, {-1, -0.5, 1, -0.5}, {-1, -0.5, -1.5, -1},
           {1, -0.5, 1.5, -1}})},
      {"drop right", &FeatureSymbols::DrawPlanDropSymbolRight, At({{0, -2, 0, 2}, {0, 1, 1, 1}, {0, -1, 1, -1}})},
      {"drop left", &FeatureSymbols::DrawPlanDropSymbolLeft, At({{0, -2, 0, 2}, {0, 1, -1, 1}, {0, -1, -1, -1}})},
      {"dry land above", &FeatureSymbols::DrawPlanDryLandMarkAbove,
       At({{8, 3, 6, 3}, {7.5, 4.7, 7.5, 3}, {6.5, 4.5, 6.5, 3}})},
      {"dry land below", &FeatureSymbols::DrawPlanDryLandMarkBelow,
       At({{5, -5, 7, -5}, {5.5, -3.3, 5.5, -5}, {6.5, -3.5, 6.5, -5}})},
      {"paddy above", &FeatureSymbols::DrawPlanPaddyMarkAbove, At({{7, 3, 7, 7}, {7.5, 4, 7, 3}, {7, 3, 6.5, 4}})},
      {"paddy below", &FeatureSymbols::DrawPlanPaddyMarkBelow,
       At({{5, -7, 5, -3}, {5.5, -6, 5, -7}, {4.5, -6, 5, -7}})},
      {"grass above", &FeatureSymbols::DrawPlanGrassMarkAbove, At({{4, 7, 4, 5}, {5.5, 7, 5.5, 5}})},
      {"grass below", &FeatureSymbols::DrawPlanGrassMarkBelow, At({{4, -5, 4, -7}, {5.5, -5, 5.5, -7}})},
      {"woods above", &FeatureSymbols::DrawPlanWoodsMarkAbove, {Ci(104, 47.5, 0.5, "dm")}},
      {"woods below", &FeatureSymbols::DrawPlanWoodsMarkBelow, {Ci(104, 37.5, 0.5, "dm")}},
      // Not mirror images: the upper dots stand 1.5 and 2.5 above the big circle, below 2.5 and 3.5.
      {"shrub above", &FeatureSymbols::DrawPlanShrubMarkAbove,
       pairs(5, 5, {{5, 6.5}, {5, 7.5}, {3.5, 3.5}, {6.5, 3.5}})},
      {"shrub below", &FeatureSymbols::DrawPlanShrubMarkBelow,
       pairs(5, -5, {{5, -2.5}, {5, -1.5}, {3.5, -6.5}, {6.5, -6.5}})},
      // H = 39: 12 dots per half (the last 18 mm from the line), five trees up to 16 mm.
      {"dots above", &FeatureSymbols::DrawPlanBoundaryDotsAbove, DotRun(1, 12, 1, 0.05)},
      {"dots below", &FeatureSymbols::DrawPlanBoundaryDotsBelow, DotRun(1, 12, -1, 0.025)},
      {"tree row", &FeatureSymbols::DrawPlanTreeRowSymbol,
       {Ci(100, 42.5, 0.5), Ci(100, 46.5, 0.5), Ci(100, 50.5, 0.5), Ci(100, 54.5, 0.5), Ci(100, 58.5, 0.5)}},
  };
  Strip r;
  FeatureSymbols sym(r.dxf, r.st.drawing, r.st.run);
  // The recorder is emptied before each symbol, so the cases do not depend on their order.
  for (const Case& c : cases) {
    r.rec.clear();
    (sym.*c.draw)(QStringLiteral("sx"), kX, kP);
    EXPECT_EQ(r.rec.entities(), c.expected) << c.name;
  }
  // Twelve dots of four circles. This checks the helper itself, so that the two dot cases cannot
  // pass on an empty expected list.
  EXPECT_EQ(DotRun(1, 12, 1, 0.05).size(), 48);
}

// The repeat counts follow the run: H = 20 gives 6 dots and trees at 0, 4, 8; counts of 0 leave a
// single tree on the line and no dots; counts below 0 draw nothing.
TEST(PlanSymbols, RepeatedElementsFollowTheRunCounts) {
  // Half of this strip is 10 mm. The sixth dot stands 9 mm from the line and the third tree 8 mm;
  // the next ones, at 10.5 and 12 mm, would lie beyond the edge.
  Strip r(20);
  FeatureSymbols sym(r.dxf, r.st.drawing, r.st.run);
  sym.DrawPlanBoundaryDotsAbove(QString(), kX, kP);
  EXPECT_EQ(r.rec.entities(), DotRun(1, 6, 1, 0.05));
  r.rec.clear();
  sym.DrawPlanTreeRowSymbol(QString(), kX, kP);
  // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so the
  // commas between the elements would split the macro's arguments.
  EXPECT_EQ(r.rec.entities(), (QStringList{Ci(100, 42.5, 0.5), Ci(100, 46.5, 0.5), Ci(100, 50.5, 0.5)}));
  for (const int count : {0, -1}) {
    r.rec.clear();
    // The counts change after sym was built, so the expected results also show that the symbols
    // read them when they draw and not when sym is constructed.
    r.st.run.ZeroCodeIndex = count;
    r.st.run.DrawWorkB = count;
    sym.DrawPlanBoundaryDotsBelow(QString(), kX, kP);
    sym.DrawPlanTreeRowSymbol(QString(), kX, kP);
    // The trees start at index 0, on the line itself, and the dots at 1. That is why a count of 0
    // still gives one tree but no dot, and -1 gives neither.
    EXPECT_EQ(r.rec.entities(), count == 0 ? QStringList{Ci(100, 42.5, 0.5)} : QStringList{}) << count;
  }
}

// One row per code family of the strip's table, with ProfileRowKind "q" and zdcad's flow relation "s".
TEST(PlanSketchStrip, EachCodeFamilyDrawsItsEntitiesInOrder) {
  // For codes that print a name the vocabulary does not have. The text entity is still expected,
  // with an empty value.
  const QString none;
  // The name stands 1 mm right of the station and 5 mm above the middle line. Codes that place it
  // at x = 98, 99 or 100 spell the text out in their row.
  const auto name = [](const QString& n) { return QStringList{Tx(101, 47.5, 2, n)}; };
  // The tip at 4.5 lies farther out than its barbs at 3.5, so the arrow points away from the
  // middle line; inUp, with the tip at 2.5, points towards it.
  const QStringList outUp = At({{0, 0, 0, 10}, {0, 4.5, -0.5, 3.5}, {0, 4.5, 0.5, 3.5}});
  // Not the mirror image of outUp: the tip is at 5.5 mm and the barbs at 4.5, each 1 mm farther
  // from the line. The two inward arrows do mirror each other.
  const QStringList outDown = At({{0, 0, 0, -10}, {0, -5.5, -0.5, -4.5}, {0, -5.5, 0.5, -4.5}});
  const QStringList inUp = At({{0, 0, 0, 10}, {0, 2.5, -0.5, 3.5}, {0, 2.5, 0.5, 3.5}});
  const QStringList inDown = At({{0, 0, 0, -10}, {0, -2.5, -0.5, -3.5}, {0, -2.5, 0.5, -3.5}});
  struct Case {
    const char* code;
    QStringList expected;
  };
  // Each list gives the parts in the order they are drawn, repeats included: "GL" has its cross
  // line both before and after the name. A side mark such as "ZA" is the dots of its half followed
  // by the land mark.
  const std::vector<Case> cases{
      {"YHD", name("溢洪道")},
      {"R", name("铁路") + Cross(0)},
      {"GL", Cross(0) + name("公路") + Cross(0)},
      {"DL", Cross(0) + name(none) + Cross(0)},
      {"SSL", name("沙石路") + Cross(-0.3) + Cross(0.3)},
      {"SN", name("水泥路") + Cross(-0.3) + Cross(0.3) + Callout("水泥路")},
      {"PS", Cross(0, "dm") + name("排水沟")},
      {"PG", name("排干") + Cross(0, "dm") + Callout("排干")},
      {"S", Cross(0, "sx")},
      {"PZ", QStringList{Tx(98, 47.5, 2, none)} +
                 At({{0, 0.5, -0.5, -0.5}, {0, 0.5, 0.5, -0.5}, {-0.5, -0.5, -1.5, -0.5}, {0.5, -0.5, 1.5, -0.5},
                     {-1.5, 0, 1.5, 0}}) +
                 Callout(none)},
      {"W", QStringList{Tx(98, 47.5, 2, "折点"), Ln(100, 42.5, 110, 47.5)} + Callout("折点")},
      {"GQ", QStringList{Tx(100, 47.5, 2, "干渠")} + kBridge},
      {"TQ", QStringList{Tx(100, 47.5, 2, none)} + kBridge},
      {"HQ", QStringList{Tx(98, 47.5, 2, "涵桥")} + kBridge},
      {"LQ", QStringList{Tx(100, 47.5, 2, none)} + kBridge + Cross(-0.25) + Cross(0.25)},
      {"LH", QStringList{Tx(100, 47.5, 2, none)} + Cross(0) +
                 At({{-0.5, 0, -1, -0.5}, {-0.5, 0, -1, 0.5}, {0.5, 0, 1, -0.5}, {0.5, 0, 1, 0.5}})},
      {"DC", QStringList{Tx(98, 47.5, 2, "渡槽")} +
                 At({{-1, 0.5, 1, 0.5}, {-1, 0.5, -1.5, 1}, {1, 0.5, 1.5, 1}, {-1, -0.5, 1, -0.5},
                     {-1, -0.5, -1.5, -1}, {1, -0.5, 1.5, -1}})},
      {"ZM", QStringList{Tx(99, 47.5, 2, "闸门")} + kSluiceLeft.mid(0, 5)},
      {"SZ", QStringList{Tx(98, 47.5, 2, "闸")} + kSluiceLeft},
      {"DS", QStringList{Tx(98, 47.5, 2, "跌水")} + At({{0, -2, 0, 2}, {0, 1, 1, 1}, {0, -1, 1, -1}})},
      {"ZQ", outUp + Callout("左侧支渠")},
      {"YQ", outDown + Callout("右侧支渠")},
      {"ZP", inUp + Callout("左侧排水沟")},
      {"YP", inDown},
      {"YY", Callout("右堤防")},
      {"161", {Tx(98, 52.5, 3, none), Ln(97, 42.5, 100, 47.5), Ln(103, 42.5, 100, 47.5)}},
      {"162", {Tx(98, 29.5, 3, none), Ln(97, 42.5, 100, 37.5), Ln(103, 42.5, 100, 37.5)}},
      {"HS", {Ci(100, 42.5, 0.5), Ci(100, 46.5, 0.5), Ci(100, 50.5, 0.5), Ci(100, 54.5, 0.5), Ci(100, 58.5, 0.5)}},
      {"AA", {Ci(97, 37.5, 0.5, "dm"), Ci(97, 47.5, 0.5, "dm"), Ci(103, 37.5, 0.5, "dm"), Ci(103, 47.5, 0.5, "dm")}},
      {"ZJ", DotRun(1, 12, 1, 0.05)},
      {"YJ", DotRun(1, 12, -1, 0.025)},
      {"ZA", DotRun(1, 12, 1, 0.05) + QStringList{Ci(104, 47.5, 0.5, "dm")}},
      {"YS", DotRun(1, 12, -1, 0.025) + At({{5, -7, 5, -3}, {5.5, -6, 5, -7}, {4.5, -6, 5, -7}})},
      // Codes outside the table, the empty code and the splitter's "shuzi" draw nothing; so does YN.
      {"gq", {}},
      {"", {}},
      {"shuzi", {}},
      {"YN", {}},
  };
  Strip r;
  // One Strip serves all rows, so leftovers would show: "DL" comes right after "GL" and expects an
  // empty name, not the 公路 found just before. "TQ" after "GQ" checks the same.
  for (const Case& c : cases) EXPECT_EQ(r.draw(QString::fromUtf8(c.code)), c.expected) << c.code;
}

// "A" with H = 39: the full dot column (25 dots of four circles), then the woods glyph on "dm".
TEST(PlanSketchStrip, WoodsDrawTheFullDotColumnFirst) {
  Strip r;
  const QStringList e = r.draw(QStringLiteral("A"));
  // 25 dots of four circles plus two woods circles make 102. The assertion stops the test here,
  // before the slices below are taken from a list of another length.
  ASSERT_EQ(e.size(), 102);
  // The dot on the line itself comes with the upper half, as index 0, and ends with radius 0.05;
  // the lower half starts at 1, so that dot is drawn once.
  EXPECT_EQ(e.mid(0, 100), DotRun(0, 12, 1, 0.05) + DotRun(1, 12, -1, 0.025));
  EXPECT_EQ(e.mid(100), (QStringList{Ci(103, 37.5, 0.5, "dm"), Ci(103, 47.5, 0.5, "dm")}));
}

// The sides: ProfileRowKind "q", "f" and any other value; zdcad's flow relation "s", "n" and any other.
TEST(PlanSketchStrip, SidesAndOrientationFollowTheDialogChoices) {
  // With "q" the right-hand paddy "YS" is expected below the line, as in the table above; with "f"
  // it is this list, above the line.
  const QStringList paddyAbove = DotRun(1, 12, 1, 0.05) + At({{7, 3, 7, 7}, {7.5, 4, 7, 3}, {7, 3, 6.5, 4}});
  const QStringList paddyBelow = DotRun(1, 12, -1, 0.025) + At({{5, -7, 5, -3}, {5.5, -6, 5, -7}, {4.5, -6, 5, -7}});
  const QStringList outUp = At({{0, 0, 0, 10}, {0, 4.5, -0.5, 3.5}, {0, 4.5, 0.5, 3.5}});
  const QStringList inUp = At({{0, 0, 0, 10}, {0, 2.5, -0.5, 3.5}, {0, 2.5, 0.5, 3.5}});
  const QStringList inDown = At({{0, 0, 0, -10}, {0, -2.5, -0.5, -3.5}, {0, -2.5, 0.5, -3.5}});
  {
    // "f" swaps the halves of the land marks and of the drain arrows ZP and YP. The arrow of "ZQ"
    // stays above the line, and callouts stay at the profile point. "n" turns the sluice, the gate
    // and the drop to their other hand.
    Strip f(39, "f", "n");
    EXPECT_EQ(f.draw(QStringLiteral("ZS")), paddyBelow);
    EXPECT_EQ(f.draw(QStringLiteral("YS")), paddyAbove);
    EXPECT_EQ(f.draw(QStringLiteral("ZP")), inDown + Callout("左侧排水沟"));
    EXPECT_EQ(f.draw(QStringLiteral("YP")), inUp);
    EXPECT_EQ(f.draw(QStringLiteral("ZQ")), outUp + Callout("左侧支渠"));
    EXPECT_EQ(f.draw(QStringLiteral("SZ")), QStringList{Tx(98, 47.5, 2, "闸")} + kSluiceRight);
    EXPECT_EQ(f.draw(QStringLiteral("JZZ")), QStringList{Tx(99, 47.5, 2, "节制闸")} + kSluiceRight.mid(0, 5));
    EXPECT_EQ(f.draw(QStringLiteral("DS")),
              QStringList{Tx(98, 47.5, 2, "跌水")} + At({{0, -2, 0, 2}, {0, 1, -1, 1}, {0, -1, -1, -1}}));
  }
  {
    // With neither side chosen the land marks and drain arrows vanish, and with neither flow
    // relation the sluice and drop symbols do. Names and callouts are still drawn, and "ZQ" keeps
    // its arrow since it does not depend on the choice.
    Strip n(39, "n", "b");
    EXPECT_EQ(n.draw(QStringLiteral("ZS")), QStringList{});
    EXPECT_EQ(n.draw(QStringLiteral("YS")), QStringList{});
    EXPECT_EQ(n.draw(QStringLiteral("ZP")), Callout("左侧排水沟"));
    EXPECT_EQ(n.draw(QStringLiteral("YP")), QStringList{});
    EXPECT_EQ(n.draw(QStringLiteral("ZQ")), outUp + Callout("左侧支渠"));
    EXPECT_EQ(n.draw(QStringLiteral("SZ")), QStringList{Tx(98, 47.5, 2, "闸")});
    EXPECT_EQ(n.draw(QStringLiteral("DS")), QStringList{Tx(98, 47.5, 2, "跌水")});
  }
  // A taller strip: the cross lines reach yR + H - 1.
  Strip tall(50);
  // The line ends at 23 + 50 - 1 = 72, while the name stays at kP + 5 = 47.5: the line follows the
  // lower edge and the height, the name follows the middle line passed in.
  EXPECT_EQ(tall.draw(QStringLiteral("XL")), (QStringList{Tx(101, 47.5, 2, "小路"), Ln(100, 23, 100, 72)}));
}

// The lookup slots: "HD" makes no lookup and leaves them as they were; a code outside the table
// none either; a drawn name leaves the last lookup's result.
TEST(PlanSketchStrip, LookupSlotsHoldTheLastLookup) {
  Strip r;
  // Values that no lookup in this test produces, so any write to the slots shows.
  r.st.current.SectionPointTotal = 7;
  r.st.current.FeatureCodeValue = QStringLiteral("旧值");
  EXPECT_EQ(r.draw(QStringLiteral("HD")), At({{0, 0.5, 0, -0.5}, {0, 0.5, -0.5, 1.5}, {0, 0.5, 0.5, 1.5},
                                              {0, -0.5, -0.5, -1.5}, {0, -0.5, 0.5, -1.5}}));
  r.draw(QStringLiteral("XYZ"));
  // "ZS" draws dots and a paddy mark without looking up a name, so the seeded values must survive
  // this draw too.
  r.draw(QStringLiteral("ZS"));
  EXPECT_EQ(r.st.current.SectionPointTotal, 7);
  EXPECT_EQ(r.st.current.FeatureCodeValue, QStringLiteral("旧值"));
  r.draw(QStringLiteral("GQ"));
  EXPECT_EQ(r.st.current.SectionPointTotal, 1);
  EXPECT_EQ(r.st.current.FeatureCodeValue, QStringLiteral("干渠"));
  // Drawn after a successful lookup on purpose of order: the slot holds 干渠 at this point, and the
  // failed lookup must empty it.
  r.draw(QStringLiteral("TQ"));
  EXPECT_EQ(r.st.current.SectionPointTotal, 88888);  // a code the vocabulary does not know
  EXPECT_EQ(r.st.current.FeatureCodeValue, QString());
}

// Every code of the strip's tables on one sheet (sides "q", basis "s"), as a drawing: the bytes are
// fixed and ezdxf reads every entity back. symbol_sheet_render.py renders it for a look.
TEST(PlanSketchStrip, EveryCodeOnOneSheet) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("plan_sketch_sheet.dxf"));
  const QStringList codes{"YHD", "SSD", "R",  "TL", "XL",  "GL",  "DL",  "SSL", "SN",  "SNL", "G",  "GD",  "PS",
                          "SQ",  "PG",  "S",  "PZ", "XHZ", "W",   "GQ",  "GLQ", "TQ",  "TLQ", "NQ", "NDQ", "HQ",
                          "LQ",  "PD",  "LH", "HG", "HD",  "DC",  "DHX", "JZ",  "JZZ", "ZM",  "SZ", "DS",  "ZQ",
                          "ZN",  "YQ",  "ZP", "YP", "YY",  "YYC", "161", "162", "DJ",  "HS",  "A",  "AA",  "H",
                          "HH",  "D",   "DD", "C",  "CC",  "GM",  "GG",  "ZJ",  "YJ",  "ZH",  "YH", "ZS",  "YS",
                          "ZC",  "YC",  "ZA", "YA", "ZG",  "YG"};
  constexpr int kPerRow = 18;
  constexpr double kStep = 25;
  // Rounds up: 71 codes at 18 to a row give (71 + 17) / 18 = 4 rows, the last one with 17 codes.
  const int rows = (static_cast<int>(codes.size()) + kPerRow - 1) / kPerRow;
  DrawingRunState view;
  view.ViewCenterX = kPerRow * kStep / 2;
  view.ViewCenterY = rows * 100 / 2.0;
  // Four rows of 100 mm with 10 mm to spare above and below: the view is 420 high around y = 200.
  view.ViewHeight = rows * 100 + 20;
  AppState st;
  st.profileRows.PlanSketchRowHeight = 39;
  // There is no Strip here, because the entities go to a file and not to its recorder. The counts
  // must again match the row height set just above.
  SetSymbolStripCounts(st.run, 39);
  st.drawing.ProfileRowKind = ProfileSidesKind::AlongTravel;
  st.drawing.ProfileFlowRelation = FlowRelationKind::WithFlow;
  ASSERT_TRUE(test::WriteDrawing(path, view, [&](DxfWriter& dxf) {
    for (int row = 0; row < rows; ++row) {
      // A strip 39 mm high with its middle line, a profile line 30 mm above it.
      const double yR = 10 + 100 * row;
      const double yP = yR + 19.5;
      // Callout names start 10.5 mm above this line and are 3.5 mm high, so in the first row they
      // end at 84, clear of the next strip at 110.
      const double yS = yR + 60;
      const double right = kPerRow * kStep + 10;
      for (const double y : {yR, yP, yR + 39}) dxf.WriteDxfLine(QStringLiteral("0"), 0, y, right, y);
      dxf.WriteDxfLine(QStringLiteral("0"), 0, yS, right, yS);
      // The second condition ends the last, partly filled row before the index passes the list.
      for (int i = 0; i < kPerRow && row * kPerRow + i < codes.size(); ++i) {
        const QString& code = codes[row * kPerRow + i];
        // The 25 mm step leaves room for the widest offset, the 10 mm slanted line of "W".
        const double x = 15 + kStep * i;
        dxf.WriteDxfText(QStringLiteral("0"), x - 2, yR - 6, 2.5, code, QStringLiteral("ZDZ"), 0, 0);
        DrawPlanSketchFeature(dxf, st, code, x, yR, yS, yP, QStringLiteral("Hztxt"));
      }
    }
  }));
  // The whole file is compared, so changing one symbol, the order of the codes or the layout of
  // the sheet calls for a new stored file.
  EXPECT_TRUE(MatchesGolden(path, QStringLiteral("plan_sketch_sheet.dxf")));
  EXPECT_TRUE(EzdxfReadsBack(path));
}

}  // namespace
}  // namespace velmora
