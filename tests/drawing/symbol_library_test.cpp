/*
 * Checks the strip symbols of FeatureSymbols by having them write to a recorder and comparing the
 * recorded entities, as text, with lists built from offsets; order and duplicates count as well as
 * positions. The first tests call glyph methods directly and fix their geometry. The dispatcher
 * tests then check which glyphs or lines a code leads to, partly by replaying the glyph calls on a
 * second strip, so they lean on the geometry being fixed elsewhere. The strip width and the counts
 * derived from it are shared state that has to be set before anything is drawn. The last test
 * writes the codes to a real drawing file and compares it with a stored one.
 */
#include "drawing/symbol_library.h"

#include <functional>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "drawing/drawing_records.h"
#include "drawing/dxf_test_util.h"
#include "drawing/dxf_writer.h"
#include "platform/numtext.h"
#include "support/test_files.h"

namespace velmora {
using test::EzdxfReadsBack;
using test::MatchesGolden;
using test::TempDir;
namespace {

// The usual strip for these tests: lower edge 40, width 20, mid-line 50; points at x = 100.
constexpr double kX = 100;
constexpr double kS = 40;
// This equals kS + 10, so it is the mid-line of a 20 mm strip only. Tests that pass both an edge
// and a mid-line at another width work out their own mid-line instead.
constexpr double kM = 50;

// Trimming drops blanks around the number so that it follows the equals sign directly. The text
// has no leading zero: 0.75 becomes .75, which the orchard test spells out by hand.
QString N(double v) { return BareNumber(v).trimmed(); }
// Builds the recorder's text for a line, with the layer first and the start point before the end
// point. A line drawn from the other end is therefore a different string and fails the comparison,
// even though it would look the same on paper.
QString Ln(double x1, double y1, double x2, double y2, const QString& layer = QStringLiteral("lt")) {
  return QStringLiteral("LINE 8=%1 10=%2 20=%3 11=%4 21=%5").arg(layer, N(x1), N(y1), N(x2), N(y2));
}
// Same idea for a circle: layer, centre, radius. The default layer "lt" is the one most
// expectations need; a symbol on another layer has to name it here.
QString Ci(double x, double y, double r, const QString& layer = QStringLiteral("lt")) {
  return QStringLiteral("CIRCLE 8=%1 10=%2 20=%3 40=%4").arg(layer, N(x), N(y), N(r));
}

// A writer and a symbol library over a strip of the given width, its counts set as a run sets them.
struct Strip {
  // The member order matters: dxf is built from rec, and sym from dxf, options and run, and C++
  // initialises members in the order they are declared. Moving one of the first four below its
  // user would hand out an object that is not yet constructed.
  DrawingOptions options;
  DrawingRunState run;
  DxfRecorder rec;
  DxfWriter dxf{rec};
  FeatureSymbols sym{dxf, options, run};
  // The body runs after sym has been constructed, so sym must look up the width and the counts
  // when it draws and not when it is built. Both are set from the same width; changing only one
  // would give dots and ticks that do not fit the strip.
  explicit Strip(double width = 20) {
    options.SketchStripWidth = width;
    SetSymbolStripCounts(run, width);
  }
  // Returns what was drawn since the previous call and empties the recorder, so one Strip can
  // serve many cases in a row. A case that skips this call would leak its entities into the next
  // comparison.
  QStringList take() {
    const QStringList e = rec.entities();
    rec.clear();
    return e;
  }
};

using Offsets = std::vector<std::array<double, 4>>;
// Lines given as offsets from (x, y), as the glyph tables list them.
QStringList LinesAt(double x, double y, const Offsets& lines, const QString& layer = QStringLiteral("lt")) {
  // Each row holds x1, y1, x2, y2 relative to (x, y), and the rows keep their order in the result
  // because the comparisons are made on ordered lists.
  QStringList out;
  for (const auto& l : lines) out << Ln(x + l[0], y + l[1], x + l[2], y + l[3], layer);
  return out;
}

TEST(SymbolStripCounts, FollowTheStripWidth) {
  struct Case {
    double width;
    int dots, ticks, trees;
  };
  // The expected counts agree with rounding down (W/2 - 1) / 1.5 for dots and (W/2 - 1) / 3 for
  // ticks: width 20 gives 9 / 1.5 = 6 and 9 / 3 = 3. Widths 4.9 and 5 sit on either side of the
  // first extra dot (1.45 / 1.5 and 1.5 / 1.5). Width 1 gives a negative quotient that must go
  // down to -1, not to 0, because -1 stands for drawing nothing while 0 still gives the middle
  // mark.
  for (const Case& c : {Case{20, 6, 3, 2}, Case{39, 12, 6, 4}, Case{2, 0, 0, 0}, Case{4.9, 0, 0, 0}, Case{5, 1, 0, 0},
                        Case{8, 2, 1, 0}, Case{1, -1, -1, -1}}) {
    DrawingRunState run;
    SetSymbolStripCounts(run, c.width);
    EXPECT_EQ(run.ZeroCodeIndex, c.dots) << c.width;
    EXPECT_EQ(run.DrawWorkA, c.ticks) << c.width;
    EXPECT_EQ(run.DrawWorkB, c.trees) << c.width;
  }
}

// The land-use glyphs of the first group: every line and circle at its offset, in order; the layer
// argument is ignored (woods on "dm", everything else on "lt").
TEST(FeatureGlyphs, LandUseGlyphsDrawTheirTabulatedEntities) {
  using Draw = void (FeatureSymbols::*)(const QString&, double, double);
  struct Case {
    const char* name;
    Draw draw;
    QStringList expected;
  };
  // The arguments are offsets from (kX, kM), not from the big circle. The two dots above share sx1
  // and the two at the sides share sy3, so the first cluster of the left shrub has its circle at
  // (95, 55) and its dots at (95, 56.5), (95, 57.5), (93.5, 53.5) and (96.5, 53.5).
  const auto shrub = [](double bx, double by, double sx1, double sy1, double sy2, double sx3, double sx4, double sy3) {
    // Big circle, then pairs r 0.1 / 0.05 at (sx1, sy1), (sx1, sy2), (sx3, sy3), (sx4, sy3).
    QStringList out{Ci(kX + bx, kM + by, 0.5)};
    // Naming std::pair on the first element fixes the element type for the plain braces after it.
    // Each position yields the larger circle before the smaller one, which makes nine circles for
    // a cluster.
    for (auto [dx, dy] : {std::pair{sx1, sy1}, {sx1, sy2}, {sx3, sy3}, {sx4, sy3}}) {
      out << Ci(kX + dx, kM + dy, 0.1) << Ci(kX + dx, kM + dy, 0.05);
    }
    return out;
  };
  // The glyphs are held as member pointers, so one loop can call them with the same arguments.
  // Rows are offsets from the mid-line point; woods are written as absolute centres because they
  // need the layer "dm".
  const std::vector<Case> cases{
      {"farmland left", &FeatureSymbols::DrawFarmlandSymbolLeft,
       LinesAt(kX, kM, {{-14, 3, -11.5, 3}, {-13.3, 4.5, -13.3, 3}, {-12.3, 4.7, -12.3, 3}, {-8, -4.7, -5.5, -4.7},
                        {-7.3, -3.2, -7.3, -4.7}, {-6.3, -3, -6.3, -4.7}})},
      {"farmland right", &FeatureSymbols::DrawFarmlandSymbolRight,
       LinesAt(kX, kM, {{8, 3, 6, 3}, {7.5, 4.7, 7.5, 3}, {6.5, 4.5, 6.5, 3}, {14, -5, 12, -5}, {13.5, -3.3, 13.5, -5},
                        {12.5, -3.5, 12.5, -5}})},
      {"grass left", &FeatureSymbols::DrawGrassSymbolLeft,
       LinesAt(kX, kM, {{-10, -3, -10, -5}, {-8.5, -3, -8.5, -5}, {-5, 3, -5, 5}, {-3.5, 3, -3.5, 5}})},
      {"grass right", &FeatureSymbols::DrawGrassSymbolRight,
       LinesAt(kX, kM, {{10, 3, 10, 5}, {11.5, 3, 11.5, 5}, {4, -5, 4, -7}, {5.5, -5, 5.5, -7}})},
      {"shrub left", &FeatureSymbols::DrawShrubSymbolLeft,
       shrub(-5, 5, -5, 6.5, 7.5, -6.5, -3.5, 3.5) + shrub(-15, -5, -15, -3.5, -2.5, -16.5, -13.5, -6.5)},
      // The right shrub's lower cluster has its upper dots 2.5 and 3.5 above the big circle, the left
      // one's 1.5 and 2.5.
      {"shrub right", &FeatureSymbols::DrawShrubSymbolRight,
       shrub(15, 5, 15, 6.5, 7.5, 13.5, 16.5, 3.5) + shrub(5, -5, 5, -2.5, -1.5, 3.5, 6.5, -6.5)},
      {"paddy left", &FeatureSymbols::DrawPaddySymbolLeft,
       LinesAt(kX, kM, {{-15, 3, -15, 7}, {-15.5, 4, -15, 3}, {-15, 3, -14.5, 4}, {-7, -7, -7, -3}, {-7.5, -6, -7, -7},
                        {-6.5, -6, -7, -7}})},
      {"paddy right", &FeatureSymbols::DrawPaddySymbolRight,
       LinesAt(kX, kM, {{7, 3, 7, 7}, {7.5, 4, 7, 3}, {7, 3, 6.5, 4}, {15, -7, 15, -3}, {15.5, -6, 15, -7},
                        {14.5, -6, 15, -7}})},
      {"woods left", &FeatureSymbols::DrawWoodsSymbolLeft, {Ci(97, 45, 0.5, "dm"), Ci(97, 55, 0.5, "dm")}},
      {"woods right", &FeatureSymbols::DrawWoodsSymbolRight, {Ci(103, 45, 0.5, "dm"), Ci(103, 55, 0.5, "dm")}},
  };
  // One strip is enough for the whole table because take() empties the recorder after each glyph.
  // The layer "sx" is passed since none of the expectations use it, so a glyph that honoured its
  // argument would fail.
  Strip s;
  for (const Case& c : cases) {
    (s.sym.*c.draw)(QStringLiteral("sx"), kX, kM);
    EXPECT_EQ(s.take(), c.expected) << c.name;
  }
}

// The glyphs placed from the strip's edges, on a strip of 20 and of 30 mm: the ties and circles stay
// at s+5 and s+15, only the end segments follow s+W and the mid-line points follow yMid.
TEST(FeatureGlyphs, StripGlyphsKeepTheirFixedOffsetsAndFollowTheWidthAtTheEnds) {
  using Draw4 = void (FeatureSymbols::*)(const QString&, double, double, double);
  // Two widths are needed because at 20 the offsets from the edge and from the mid-line coincide.
  // The pipeline's second segment ends at m + 4.5, which at width 20 is 54.5, the same as kS +
  // 14.5; at width 30 it is 59.5, while the circle stays at kS + 15 = 55. Only the wider strip
  // shows which reference a point uses.
  for (const double w : {20.0, 30.0}) {
    Strip s(w);
    const double m = kS + w / 2;
    const double top = kS + w;
    struct Case {
      const char* name;
      Draw4 draw;
      QStringList expected;
    };
    // Built inside the width loop because the expected points depend on m and top. The railing's
    // segments stop 0.8 from the circle centres although the radius is 0.5, leaving a gap of 0.3,
    // whereas the pipeline's segments that start above a circle begin right on its rim, 0.5 from
    // the centre.
    const std::vector<Case> cases{
        {"house left", &FeatureSymbols::DrawFwSymbolLeft,
         {Ln(96, kS + 5, 96, m + 3), Ln(100, kS + 5, 100, m + 3), Ln(96, m + 3, 100, m + 3),
          Ln(96, kS + 5, 100, kS + 5)}},
        {"house right", &FeatureSymbols::DrawFwSymbolRight,
         {Ln(104, kS + 5, 104, m + 3), Ln(100, kS + 5, 100, m + 3), Ln(100, m + 3, 104, m + 3),
          Ln(100, kS + 5, 104, kS + 5)}},
        {"pipeline", &FeatureSymbols::DrawGxSymbol,
         {Ln(100, kS, 100, kS + 4.5), Ci(100, kS + 5, 0.5), Ln(100, kS + 5.5, 100, m + 4.5), Ci(100, kS + 15, 0.5),
          Ln(100, kS + 15.5, 100, top)}},
        {"railing left", &FeatureSymbols::DrawLgSymbolLeft,
         {Ln(100, kS + 15.8, 100, top), Ci(100, kS + 15, 0.5), Ln(100, m, 99, m), Ln(100, kS + 14.2, 100, kS + 5.8),
          Ci(100, kS + 5, 0.5), Ln(100, kS + 4.2, 100, kS)}},
        {"railing right", &FeatureSymbols::DrawLgSymbolRight,
         {Ln(100, kS + 15.8, 100, top), Ci(100, kS + 15, 0.5), Ln(100, kS + 14.2, 100, kS + 5.8),
          Ci(100, kS + 5, 0.5), Ln(100, kS + 4.2, 100, kS), Ln(100, m, 101, m)}},
        {"DL", &FeatureSymbols::DrawDlSymbol,
         {Ln(100, kS + 10.8, 100, m + 7), Ln(99.2, m - 3, 100, kS + 5), Ln(100.8, m - 3, 100, kS + 5),
          Ci(100, m, 0.8), Ln(100, kS + 3, 100, kS + 9.2), Ln(99.2, m + 3, 100, kS + 15),
          Ln(100.8, m + 3, 100, kS + 15)}},
    };
    for (const Case& c : cases) {
      (s.sym.*c.draw)(QStringLiteral("0"), kX, kS, m);
      EXPECT_EQ(s.take(), c.expected) << c.name << " W=" << w;
    }
    // The railway glyph is given the lower edge but no mid-line, so its upper end at kS + w has to
    // come from the strip's width. The second rail lies 1.5 to the left, and the ties run 0.2 past
    // both rails, from 98.3 to 100.2, with the upper tie written first.
    s.sym.DrawRailwaySymbolLeft(QStringLiteral("0"), kX, kS);
    EXPECT_EQ(s.take(), (QStringList{Ln(100, kS, 100, top), Ln(98.5, kS, 98.5, top), Ln(98.3, kS + 15, 100.2, kS + 15),
                                     Ln(98.3, kS + 5, 100.2, kS + 5)}));
    // The rails are mirrored, but the ties are still written from left to right, 99.8 to 101.7.
    // Mirroring the left glyph's end points one by one would reverse the ties and fail here.
    s.sym.DrawRailwaySymbolRight(QStringLiteral("0"), kX, kS);
    EXPECT_EQ(s.take(), (QStringList{Ln(100, kS, 100, top), Ln(101.5, kS, 101.5, top), Ln(99.8, kS + 15, 101.7, kS + 15),
                                     Ln(99.8, kS + 5, 101.7, kS + 5)}));
  }
}

TEST(FeatureGlyphs, OrchardLeftOfTheCentreAsTheExampleGives) {
  Strip s;
  s.sym.DrawCodeSymbolLeft(QStringLiteral("GY"), 100, 40, 50, 5);
  QStringList e = s.take();
  // Width 20 gives a count of 6, hence 2 * 6 + 1 = 13 dots of four circles, or 52 entities,
  // followed by two marks of two entities. The assertion stops the test if the total differs,
  // since the split at 52 would then cut in the wrong place.
  ASSERT_EQ(e.size(), 52 + 4);  // the boundary dots come first
  // Written out in full, not through Ln and Ci, so that the record text itself is pinned. A
  // mistake shared by those helpers and the other expectations would show up here.
  EXPECT_EQ(e.mid(52), (QStringList{"CIRCLE 8=lt 10=95 20=55 40=.75", "LINE 8=lt 10=95 20=55.75 11=95 21=57.25",
                                    "CIRCLE 8=lt 10=85 20=45 40=.75", "LINE 8=lt 10=85 20=45.75 11=85 21=47.25"}));
}

// The two-mark glyphs: the left member at (x-5, y+5) then (x-15, y-5), the right member at (x+15,
// y+5) then (x+5, y-5), every mark in the same orientation.
TEST(FeatureGlyphs, TwoMarkGlyphsDrawTheirMarkAtBothAnchors) {
  using Draw = void (FeatureSymbols::*)(const QString&, double, double);
  struct Mark {
    const char* name;
    Draw left;
    Draw right;
    // The mark's entities at anchor (a, b); upper tells the anchor apart (the cash-crop stem).
    std::function<QStringList(double a, double b, bool upper)> at;
  };
  const std::vector<Mark> marks{
      {"orchard", &FeatureSymbols::DrawOrchardSymbolLeft, &FeatureSymbols::DrawOrchardSymbolRight,
       [](double a, double b, bool) { return QStringList{Ci(a, b, 0.75), Ln(a, b + 0.75, a, b + 2.25)}; }},
      {"vegetable", &FeatureSymbols::DrawVegetableSymbolLeft, &FeatureSymbols::DrawVegetableSymbolRight,
       [](double a, double b, bool) {
         // The branches differ in height and reach, 1.2 high on the left and up to 2 on the right,
         // so a right member drawn as a mirror image would not match.
         return LinesAt(a, b, {{-1, 0, 1, 0}, {0, 0, 0, 0.5}, {0, 0.5, -0.8, 1.2}, {0, 0.5, 0.5, 1.35},
                               {0.5, 1.35, 1, 2}});
       }},
      {"bamboo", &FeatureSymbols::DrawZlSymbolLeft, &FeatureSymbols::DrawZlSymbolRight,
       [](double a, double b, bool) {
         // Each stalk is three joined segments. The left one ends 2 high and the right one 3,
         // which again tells a copy from a mirror image.
         return LinesAt(a, b, {{-0.5, 0, -0.5, 1}, {-0.5, 1, -0.65, 1.5}, {-0.65, 1.5, -1, 2}, {0.5, 0, 0.5, 1},
                               {0.5, 1, 0.65, 2}, {0.65, 2, 1, 3}});
       }},
      {"cash crop", &FeatureSymbols::DrawCashCropSymbolLeft, &FeatureSymbols::DrawCashCropSymbolRight,
       [](double a, double b, bool upper) {
         QStringList out;
         // Five circles share one centre, largest first. The upper stem ends at 2.2, exactly on
         // the rim of the largest circle (2.6 - 0.4), while the lower stem ends at 2.8, 0.2 past
         // the centre.
         for (double r : {0.4, 0.3, 0.2, 0.1, 0.05}) out << Ci(a, b + 2.6, r);
         return out << Ln(a, b, a, b + (upper ? 2.2 : 2.8));
       }},
      {"flower bed", &FeatureSymbols::DrawFlowerBedSymbolLeft, &FeatureSymbols::DrawFlowerBedSymbolRight,
       [](double a, double b, bool) {
         return LinesAt(a, b, {{-0.75, 0, 0.75, 0}, {0, 0, 0, 1.5}, {0, 0, -0.8, 0.8}, {0, 0, 0.8, 0.8}});
       }},
  };
  Strip s;
  for (const Mark& m : marks) {
    (s.sym.*m.left)(QStringLiteral("sx"), kX, kM);
    // The anchors are (100 - 5, 50 + 5) and (100 - 15, 50 - 5). The right member below uses the
    // same two offsets shifted 20 to the right, giving 115 and 105, so its outer mark is the upper
    // one.
    EXPECT_EQ(s.take(), m.at(95, 55, true) + m.at(85, 45, false)) << m.name;
    (s.sym.*m.right)(QStringLiteral("sx"), kX, kM);
    EXPECT_EQ(s.take(), m.at(115, 55, true) + m.at(105, 45, false)) << m.name;
  }
}

TEST(FeatureGlyphs, BothSidesCodesDrawFourMarksAlternatelyLowAndHigh) {
  Strip s;
  for (const char* code : {"GZ", "CZ", "HM"}) {
    s.sym.DrawCodeSymbolAtPoint(QString::fromLatin1(code), kX, kS, kM, 5, 0, 5);
    const QStringList e = s.take();
    // The first entity of every mark starts at the mark's anchor row.
    QList<std::pair<QString, QString>> anchors;
    // These codes draw no boundary dots, so the list holds just the four marks, equally long, and
    // mark i starts at i * per. For orchard marks, with two entities each, that is 0, 2, 4 and 6.
    const qsizetype per = e.size() / 4;
    for (int i = 0; i < 4; ++i) {
      // Splitting on blanks gives the kind, the layer, then the first x and the first y, so f[2]
      // and f[3] hold the first point for lines and circles alike.
      const QStringList f = e[i * per].split(QLatin1Char(' '));
      anchors << std::pair{f[2], f[3]};
    }
    // Orchard marks start with their circle (centre = anchor); the others with a line whose first
    // point lies on the anchor row.
    const QString ax = QStringLiteral("10=%1"), by = QStringLiteral("20=%1");
    EXPECT_EQ(e.size() % 4, 0) << code;
    EXPECT_EQ(anchors[0].second, by.arg(55)) << code;
    EXPECT_EQ(anchors[1].second, by.arg(45)) << code;
    EXPECT_EQ(anchors[2].second, by.arg(55)) << code;
    EXPECT_EQ(anchors[3].second, by.arg(45)) << code;
    // The x positions are compared for the orchard alone, whose first entity is a circle centred
    // on the anchor. The first line of a vegetable mark starts 1 to the left (94 for anchor 95)
    // and that of a flower bed 0.75 to the left.
    if (QLatin1String(code) == QLatin1String("GZ")) {
      EXPECT_EQ(anchors[0].first, ax.arg(95));
      EXPECT_EQ(anchors[1].first, ax.arg(85));
      EXPECT_EQ(anchors[2].first, ax.arg(115));
      EXPECT_EQ(anchors[3].first, ax.arg(105));
    }
  }
}

// The land-class boundary dot column: 2N + 1 dots 1.5 mm apart, the middle and upper half bottom up,
// then the lower half top down, each dot four circles.
TEST(FeatureGlyphs, BoundaryDotsFillTheStripToOneMillimetreInsideItsEdges) {
  Strip s;
  s.sym.DrawLandBoundaryDots(QStringLiteral("0"), kX, kM);
  const QStringList e = s.take();
  QStringList expected;
  // Starts at 0, so the middle dot belongs to this half and has its radii. The top dot lies at 50
  // + 1.5 * 6 = 59, one below the upper edge at 60.
  for (int i = 0; i <= 6; ++i) {
    for (double r : {0.025, 0.075, 0.05, 0.05}) expected << Ci(kX, kM + 1.5 * i, r);
  }
  // Starts at 1 so that the middle dot is not repeated. The last radius is 0.025 here and 0.05 in
  // the upper half; the two sequences are not interchangeable.
  for (int i = 1; i <= 6; ++i) {
    for (double r : {0.025, 0.075, 0.05, 0.025}) expected << Ci(kX, kM - 1.5 * i, r);
  }
  EXPECT_EQ(e, expected);
  EXPECT_EQ(e.size(), 52);
  EXPECT_TRUE(e.contains(Ci(kX, 59, 0.025)) && e.contains(Ci(kX, 41, 0.025)));

  // (4 / 2 - 1) / 1.5 is about 0.67 and rounds down to 0, which still leaves the middle dot. Width
  // 1.5 below gives a negative value, and the count of -1 suppresses the middle dot too.
  Strip narrow(4);  // ZeroCodeIndex 0: a single dot
  narrow.sym.DrawLandBoundaryDots(QStringLiteral("lt"), kX, kM);
  EXPECT_EQ(narrow.take(), (QStringList{Ci(kX, kM, 0.025), Ci(kX, kM, 0.075), Ci(kX, kM, 0.05), Ci(kX, kM, 0.05)}));
  Strip none(1.5);  // negative count: nothing
  none.sym.DrawLandBoundaryDots(QStringLiteral("lt"), kX, kM);
  EXPECT_TRUE(none.take().isEmpty());
}

TEST(FeatureGlyphs, ScarpIsALineWithTicksAndDotsOnItsSideMirroredBetweenTheTwo) {
  // side is -1 or +1 and multiplies the x offsets, which gives the mirror image, while m is the
  // tick count on each side of the mid-line. With y = 50 and m = 3 the line runs from 41 to 59.
  const auto expected = [](double x, double y, int side, int m) {
    QStringList out{Ln(x, y - 3 * m, x, y + 3 * m)};
    // The tick is drawn from its outer end towards the line. The dot's height is passed separately
    // because it lies below the tick in the upper half and above it in the lower half, in both
    // cases 1.5 away.
    const auto tick = [&](double ty, double dotY) {
      out << Ln(x + side, ty, x, ty);
      for (double r : {0.075, 0.05, 0.03}) out << Ci(x + 0.85 * side, dotY, r);
    };
    for (int i = 0; i <= m; ++i) tick(y + 3 * i, y + 3 * i - 1.5);
    // The first pass here puts its tick at 47 and its dot at 48.5, which is also where the middle
    // tick at 50 has its dot. That is how the doubled dot checked further down comes about.
    for (int i = 1; i <= m; ++i) tick(y - 3 * i, y - 3 * i + 1.5);
    return out;
  };
  Strip s;
  s.sym.DrawCodeSymbolAtPoint(QStringLiteral("DZ"), kX, kS, kM, 5, 0, 5);
  const QStringList left = s.take();
  EXPECT_EQ(left, expected(kX, kM, -1, 3));
  EXPECT_EQ(left.first(), Ln(100, 41, 100, 59));
  // One long line plus ticks 0 to 3 upwards and 1 to 3 downwards makes 1 + 7 lines; three circles
  // for each of the seven ticks make 21.
  EXPECT_EQ(left.filter(QStringLiteral("LINE")).size(), 1 + 7);
  EXPECT_EQ(left.filter(QStringLiteral("CIRCLE")).size(), 21);
  EXPECT_EQ(left.count(Ci(99.15, 48.5, 0.075)), 2);  // the dot below the middle tick is written twice
  s.sym.DrawCodeSymbolAtPoint(QStringLiteral("DY"), kX, kS, kM, 5, 0, 5);
  EXPECT_EQ(s.take(), expected(kX, kM, 1, 3));

  Strip narrow(6);  // DrawWorkA 0: a zero-length line, the middle tick and one dot
  narrow.sym.DrawScarpRight(QStringLiteral("lt"), kX, kM);
  EXPECT_EQ(narrow.take(), (QStringList{Ln(100, 50, 100, 50), Ln(101, 50, 100, 50), Ci(100.85, 48.5, 0.075),
                                        Ci(100.85, 48.5, 0.05), Ci(100.85, 48.5, 0.03)}));
}

TEST(FeatureGlyphs, WaterMarkersDrawTheirBarsAndTheElevation) {
  Strip s;
  s.sym.DrawWaterLevelMarker(QStringLiteral("0"), 100, 0, 50, 1.5, 5.0f);
  // Three bars that widen upwards, a long line at 5.5, then a triangle standing on that line,
  // drawn as three lines that return to their starting point at (0, 5.5).
  QStringList expected = LinesAt(100, 50, {{-0.1, 4, 0.1, 4}, {-0.5, 4.5, 0.5, 4.5}, {-1.1, 5, 1.1, 5},
                                           {-1.6, 5.5, 8, 5.5}, {0, 5.5, -1, 7.3}, {-1, 7.3, 1, 7.3}, {1, 7.3, 0, 5.5}});
  expected << "TEXT 8=lt 10=101.5 20=56 40=1.5 1=5.0 41=1.02 50=0 7=ZDZ 72=0";
  EXPECT_EQ(s.take(), expected);
  // 90 + 10 gives the same x as 100 + 0 above, so the text must again start at 101.5. The two
  // values also show the number format: 5 keeps one decimal as 5.0, and 123.456 is rounded to
  // 123.46.
  s.sym.DrawWaterLevelMarker(QStringLiteral("0"), 90, 10, 50, 1.5, 123.456);
  EXPECT_EQ(s.take().last(), "TEXT 8=lt 10=101.5 20=56 40=1.5 1=123.46 41=1.02 50=0 7=ZDZ 72=0");
  // 130 - 30 is 100 again, this time with a negative offset. This marker shares the three short
  // bars but has a symmetrical top line and neither triangle nor text.
  s.sym.DrawWaterSideMarker(QStringLiteral("0"), 130, -30, 50);
  EXPECT_EQ(s.take(), LinesAt(100, 50, {{-0.1, 4, 0.1, 4}, {-0.5, 4.5, 0.5, 4.5}, {-1.1, 5, 1.1, 5}, {-5, 5.5, 5, 5.5}}));
}

// ---- Dispatchers.

// Codes whose symbol is made of glyphs: the dispatcher draws exactly the glyph calls of its table.
TEST(SymbolDispatch, GlyphCodesDrawTheGlyphsOfTheirRowInOrder) {
  using F = FeatureSymbols;
  using Call = std::function<void(F&)>;
  const QString lt = QStringLiteral("lt");
  const auto dots = [lt](F& f) { f.DrawLandBoundaryDots(lt, kX, kM); };
  // Wraps a glyph that takes a layer, x and the mid-line; g4 does the same for those that also
  // need the lower edge. The inner lambda copies the member pointer and the layer, so the stored
  // calls stay valid after g3 has returned.
  const auto g3 = [lt](void (F::*g)(const QString&, double, double)) { return [=](F& f) { (f.*g)(lt, kX, kM); }; };
  const auto g4 = [lt](void (F::*g)(const QString&, double, double, double)) {
    return [=](F& f) { (f.*g)(lt, kX, kS, kM); };
  };
  struct Case {
    const char* code;
    std::vector<Call> left;   // DrawCodeSymbolLeft
    std::vector<Call> right;  // DrawCodeSymbolRight
  };
  // In these rows the codes that mark an area start with the boundary dots, while LG, FW, R and GX
  // draw their glyph alone. The railway is written as a lambda because it takes the lower edge but
  // no mid-line and so fits neither wrapper.
  const std::vector<Case> sides{
      {"C", {dots, g3(&F::DrawGrassSymbolLeft)}, {dots, g3(&F::DrawGrassSymbolRight)}},
      {"D", {dots, g3(&F::DrawFarmlandSymbolLeft)}, {dots, g3(&F::DrawFarmlandSymbolRight)}},
      {"A", {dots, g3(&F::DrawWoodsSymbolLeft)}, {dots, g3(&F::DrawWoodsSymbolRight)}},
      {"MA", {dots, g3(&F::DrawWoodsSymbolLeft)}, {dots, g3(&F::DrawWoodsSymbolRight)}},
      {"GM", {dots, g3(&F::DrawShrubSymbolLeft)}, {dots, g3(&F::DrawShrubSymbolRight)}},
      {"YL", {dots}, {dots}},
      {"LG", {g4(&F::DrawLgSymbolLeft)}, {g4(&F::DrawLgSymbolRight)}},
      {"FW", {g4(&F::DrawFwSymbolLeft)}, {g4(&F::DrawFwSymbolRight)}},
      {"R", {[lt](F& f) { f.DrawRailwaySymbolLeft(lt, kX, kS); }},
       {[lt](F& f) { f.DrawRailwaySymbolRight(lt, kX, kS); }}},
      {"H", {dots, g3(&F::DrawPaddySymbolLeft)}, {dots, g3(&F::DrawPaddySymbolRight)}},
      {"GX", {g4(&F::DrawGxSymbol)}, {g4(&F::DrawGxSymbol)}},
      {"CD", {dots, g3(&F::DrawVegetableSymbolLeft)}, {dots, g3(&F::DrawVegetableSymbolRight)}},
      {"GY", {dots, g3(&F::DrawOrchardSymbolLeft)}, {dots, g3(&F::DrawOrchardSymbolRight)}},
      {"HP", {dots, g3(&F::DrawFlowerBedSymbolLeft)}, {dots, g3(&F::DrawFlowerBedSymbolRight)}},
      {"ZL", {dots, g3(&F::DrawZlSymbolLeft)}, {dots, g3(&F::DrawZlSymbolRight)}},
      {"JJ", {dots, g3(&F::DrawCashCropSymbolLeft)}, {dots, g3(&F::DrawCashCropSymbolRight)}},
      {"JX", {dots, g3(&F::DrawCashCropSymbolLeft)}, {dots, g3(&F::DrawCashCropSymbolRight)}},
      {"JG", {dots, g3(&F::DrawCashCropSymbolLeft)}, {dots, g3(&F::DrawCashCropSymbolRight)}},
  };
  // The doubled codes draw the left glyph, then the right one, without boundary dots. ZS and YS
  // have the dots but a single paddy glyph, on the left and right respectively.
  const std::vector<std::pair<const char*, std::vector<Call>>> points{
      {"DD", {g3(&F::DrawFarmlandSymbolLeft), g3(&F::DrawFarmlandSymbolRight)}},
      {"CC", {g3(&F::DrawGrassSymbolLeft), g3(&F::DrawGrassSymbolRight)}},
      {"AA", {g3(&F::DrawWoodsSymbolLeft), g3(&F::DrawWoodsSymbolRight)}},
      {"GG", {g3(&F::DrawShrubSymbolLeft), g3(&F::DrawShrubSymbolRight)}},
      {"HH", {g3(&F::DrawPaddySymbolLeft), g3(&F::DrawPaddySymbolRight)}},
      {"GZ", {g3(&F::DrawOrchardSymbolLeft), g3(&F::DrawOrchardSymbolRight)}},
      {"CZ", {g3(&F::DrawVegetableSymbolLeft), g3(&F::DrawVegetableSymbolRight)}},
      {"HM", {g3(&F::DrawFlowerBedSymbolLeft), g3(&F::DrawFlowerBedSymbolRight)}},
      {"DZ", {g3(&F::DrawScarpLeft)}},
      {"DY", {g3(&F::DrawScarpRight)}},
      {"ZS", {dots, g3(&F::DrawPaddySymbolLeft)}},
      {"YS", {dots, g3(&F::DrawPaddySymbolRight)}},
      {"DJ", {dots}},
      {"DL", {g4(&F::DrawDlSymbol)}},
  };
  // s is drawn through the dispatchers and direct through the glyph methods. Both have the default
  // width and so the same counts; with different widths the dot columns would differ for reasons
  // that have nothing to do with dispatching.
  Strip s;
  Strip direct;
  const auto composed = [&](const std::vector<Call>& calls) {
    for (const Call& c : calls) c(direct.sym);
    return direct.take();
  };
  for (const Case& c : sides) {
    s.sym.DrawCodeSymbolLeft(QString::fromLatin1(c.code), kX, kS, kM, 5);
    EXPECT_EQ(s.take(), composed(c.left)) << c.code << " left";
    s.sym.DrawCodeSymbolRight(QString::fromLatin1(c.code), kX, kS, kM, 5);
    EXPECT_EQ(s.take(), composed(c.right)) << c.code << " right";
  }
  for (const auto& [code, calls] : points) {
    s.sym.DrawCodeSymbolAtPoint(QString::fromLatin1(code), kX, kS, kM, 5, 0, 5);
    const QStringList drawn = s.take();
    // Comparing alone would also succeed if the dispatcher and the direct calls both drew nothing,
    // so an empty drawing is ruled out first.
    EXPECT_FALSE(drawn.isEmpty()) << code;
    EXPECT_EQ(drawn, composed(calls)) << code;
  }
}

// Codes the dispatchers draw with lines and circles of their own.
TEST(SymbolDispatch, OwnDrawingsOfTheDispatchers) {
  Strip s;
  const auto left = [&](const char* code, int count = 5) {
    s.sym.DrawCodeSymbolLeft(QString::fromLatin1(code), kX, kS, kM, count);
    return s.take();
  };
  const auto right = [&](const char* code, int count = 5) {
    s.sym.DrawCodeSymbolRight(QString::fromLatin1(code), kX, kS, kM, count);
    return s.take();
  };
  // The count goes into both count parameters, so these cases do not tell the two apart. slope is
  // a signed distance in x: positive reaches to the right of the point, negative to the left.
  const auto point = [&](const char* code, int count = 5, double slope = 0) {
    s.sym.DrawCodeSymbolAtPoint(QString::fromLatin1(code), kX, kS, kM, count, slope, count);
    return s.take();
  };
  QStringList wallLeft{Ln(100, 40, 100, 60), Ln(99, 40, 99, 60)};
  QStringList wallRight{Ln(100, 40, 100, 60), Ln(101, 40, 101, 60)};
  // Rungs start 4 above the lower edge and are 4 apart, so five of them reach 60, the upper edge
  // of the 20 mm strip. They run from the outer line back to the line at x = 100.
  for (int i = 1; i <= 5; ++i) {
    wallLeft << Ln(99, 40 + 4 * i, 100, 40 + 4 * i);
    wallRight << Ln(101, 40 + 4 * i, 100, 40 + 4 * i);
  }
  EXPECT_EQ(left("WQ"), wallLeft);
  EXPECT_EQ(right("WQ"), wallRight);
  EXPECT_EQ(left("WQ", 0), wallLeft.mid(0, 2));  // no rungs
  for (const char* road : {"L", "GL", "KX"}) {
    // The side shows only in the layer: the same line goes to "lt" on the left and to "0" on the
    // right.
    EXPECT_EQ(left(road), QStringList{Ln(100, 40, 100, 60, "lt")}) << road;
    EXPECT_EQ(right(road), QStringList{Ln(100, 40, 100, 60, "0")}) << road;
  }
  EXPECT_EQ(left("S"), QStringList{Ln(100, 40, 100, 60, "sx")});
  EXPECT_EQ(right("S"), QStringList{Ln(100, 40, 100, 60, "sx")});
  EXPECT_EQ(left("ZK"), (QStringList{Ci(100, 50, 0.5), Ci(100, 50, 2)}));
  EXPECT_EQ(right("ZK"), (QStringList{Ci(100, 50, 0.5), Ci(100, 50, 2)}));

  for (const char* water : {"BM", "SW"}) EXPECT_EQ(point(water), QStringList{Ln(100, 40, 100, 60, "sx")}) << water;
  EXPECT_EQ(point("KX"), QStringList{Ln(100, 40, 100, 60, "lt")});

  // Slope lines: short ticks at 2, 6, 10 toward the code's side, long ticks at 4 and 8 to the
  // neighbour, above then below the mid-line.
  const auto slope = [](double shortEnd, double longEnd) {
    // With sign 1 the short ticks come at 52, 56 and 60 and the long ones at 54 and 58; sign -1
    // repeats this downwards. All short ticks of a half are written before its long ones, not in
    // order of height.
    QStringList out{Ln(100, 40, 100, 60)};
    for (int sign : {1, -1}) {
      for (int i : {1, 3, 5}) out << Ln(100, 50 + sign * 2 * i, shortEnd, 50 + sign * 2 * i);
      for (int i : {2, 4}) out << Ln(100, 50 + sign * 2 * i, longEnd, 50 + sign * 2 * i);
    }
    return out;
  };
  // The long end is x plus the slope value, 100 + 12.5 = 112.5, while the short end is fixed at
  // 1.5. For LE the negative value carries the direction: 100 - 7.25 = 92.75.
  EXPECT_EQ(point("RI", 5, 12.5), slope(101.5, 112.5));
  EXPECT_EQ(point("LE", 5, -7.25), slope(98.5, 92.75));
  EXPECT_EQ(point("RI", 5, 0), slope(101.5, 100));  // zero-length long ticks
  // With a count of 0 just the line across remains. The tick lines below behave differently, as
  // they keep their mid-line tick at 0.
  EXPECT_EQ(point("RI", 0, 12.5), QStringList{Ln(100, 40, 100, 60)});

  // Tick lines: eleven ticks 2 mm apart, the first on the mid-line, then up, then down.
  const auto ticks = [](double from, double to, int count) {
    // from and to are x offsets of a tick's two ends, in drawing order. The K and Y or Z codes
    // start at the outer end, 0.8 away, and finish on the line, while ZDX and YDX cross it by 0.4
    // on each side.
    QStringList out{Ln(100, 40, 100, 60)};
    for (int i = 0; i <= count; ++i) out << Ln(100 + from, 50 + 2 * i, 100 + to, 50 + 2 * i);
    for (int i = 1; i <= count; ++i) out << Ln(100 + from, 50 - 2 * i, 100 + to, 50 - 2 * i);
    return out;
  };
  for (const char* code : {"ZDX", "YDX"}) EXPECT_EQ(point(code), ticks(-0.4, 0.4, 5)) << code;
  for (const char* code : {"KZ", "ZZ"}) EXPECT_EQ(point(code), ticks(-0.8, 0, 5)) << code;
  for (const char* code : {"KY", "YY"}) EXPECT_EQ(point(code), ticks(0.8, 0, 5)) << code;
  EXPECT_EQ(point("ZDX").size(), 12);
  EXPECT_EQ(point("KY", 0), ticks(0.8, 0, 0));  // the line across and the mid-line tick

  // The circles follow the same 4 mm steps from the lower edge as the wall's rungs, and there is
  // no line across, so a count of 0 leaves nothing at all.
  EXPECT_EQ(point("HS"), (QStringList{Ci(100, 44, 0.8), Ci(100, 48, 0.8), Ci(100, 52, 0.8), Ci(100, 56, 0.8),
                                      Ci(100, 60, 0.8)}));
  EXPECT_TRUE(point("HS", 0).isEmpty());
}

// The dispatchers' own lines across the strip reach from its lower edge to its upper edge at any
// strip width, not only the usual 20 mm.
TEST(SymbolDispatch, LinesAcrossFollowTheStripWidth) {
  Strip s(30);
  const double m = kS + 15;
  const QString across = Ln(100, kS, 100, kS + 30);
  for (const char* code : {"L", "WQ", "S"}) {
    s.sym.DrawCodeSymbolLeft(QString::fromLatin1(code), kX, kS, m, 7);
    // Comparing with a string_view compares the characters; two plain char pointers would be
    // compared by address. Only the first entity is looked at because WQ goes on to draw its
    // second line and rungs.
    EXPECT_EQ(s.take().first(), code == std::string_view("S") ? Ln(100, kS, 100, kS + 30, "sx") : across) << code;
  }
  s.sym.DrawCodeSymbolRight(QStringLiteral("KX"), kX, kS, m, 7);
  EXPECT_EQ(s.take(), QStringList{Ln(100, kS, 100, kS + 30, "0")});
  for (const char* code : {"BM", "KX", "RI", "KZ"}) {
    s.sym.DrawCodeSymbolAtPoint(QString::fromLatin1(code), kX, kS, m, 7, 5, 7);
    const QStringList e = s.take();
    ASSERT_FALSE(e.isEmpty()) << code;
    EXPECT_EQ(e.first(), code == std::string_view("BM") ? Ln(100, kS, 100, kS + 30, "sx") : across) << code;
  }
  // Seven rungs of the wall, 4 mm apart from the lower edge.
  s.sym.DrawCodeSymbolRight(QStringLiteral("WQ"), kX, kS, m, 7);
  const QStringList wall = s.take();
  ASSERT_EQ(wall.size(), 2 + 7);
  EXPECT_EQ(wall[1], Ln(101, kS, 101, kS + 30));
  // The last rung is at 40 + 4 * 7 = 68, short of the upper edge at 70. The number of rungs comes
  // from the caller, so a wider strip does not add any by itself.
  EXPECT_EQ(wall.last(), Ln(101, kS + 28, 100, kS + 28));
}

TEST(SymbolDispatch, UnknownLowerCaseAndEmptyCodesDrawNothing) {
  Strip s;
  // Codes must match exactly: "d" and "gy" differ from known codes only in case and " C" only by a
  // leading blank, so input is neither upper-cased nor trimmed on the way. The three dispatchers
  // share one check, since nothing may come from any of them.
  for (const char* code : {"ZDM", "", "d", "gy", "DX", "M", "V", " C"}) {
    s.sym.DrawCodeSymbolLeft(QString::fromLatin1(code), kX, kS, kM, 5);
    s.sym.DrawCodeSymbolRight(QString::fromLatin1(code), kX, kS, kM, 5);
    s.sym.DrawCodeSymbolAtPoint(QString::fromLatin1(code), kX, kS, kM, 5, 3, 5);
    EXPECT_TRUE(s.take().isEmpty()) << code;
  }
  // Side codes are not point codes and the other way round.
  s.sym.DrawCodeSymbolAtPoint(QStringLiteral("C"), kX, kS, kM, 5, 0, 5);
  s.sym.DrawCodeSymbolLeft(QStringLiteral("DD"), kX, kS, kM, 5);
  s.sym.DrawCodeSymbolRight(QStringLiteral("DJ"), kX, kS, kM, 5);
  EXPECT_TRUE(s.take().isEmpty());
}

// A driver hands a point to its side dispatcher and to the point dispatcher: "KX" left of the centre
// gives two lines on "lt", right of it one on "0" and one on "lt".
TEST(SymbolDispatch, ControlLineDrawnByBothDispatchers) {
  Strip s;
  s.sym.DrawCodeSymbolAtPoint(QStringLiteral("KX"), kX, kS, kM, 5, 0, 5);
  s.sym.DrawCodeSymbolLeft(QStringLiteral("KX"), kX, kS, kM, 5);
  EXPECT_EQ(s.take(), (QStringList{Ln(100, 40, 100, 60, "lt"), Ln(100, 40, 100, 60, "lt")}));
  s.sym.DrawCodeSymbolAtPoint(QStringLiteral("KX"), kX, kS, kM, 5, 0, 5);
  s.sym.DrawCodeSymbolRight(QStringLiteral("KX"), kX, kS, kM, 5);
  QStringList e = s.take();
  e.sort();
  EXPECT_EQ(e, (QStringList{Ln(100, 40, 100, 60, "0"), Ln(100, 40, 100, 60, "lt")}));
}

// Every code of the three dispatchers and both markers on one sheet, as a drawing: the bytes are
// fixed, and ezdxf reads every entity back. tests/drawing/symbol_sheet_render.py renders the file
// to a picture for a look.
TEST(SymbolSheet, EveryCodeOnOneSheet) {
  TempDir dir;
  const QString path = dir.path(QStringLiteral("symbol_sheet.dxf"));
  DrawingRunState view;
  view.ViewCenterX = 150;
  // The rows reach from 10 to 655, as 26 point codes put the last strip at 10 + 25 * 25 = 635. A
  // centre of 335 and a height of 680 span -5 to 675, so adding codes may call for new values
  // here.
  view.ViewCenterY = 335;
  view.ViewHeight = 680;
  const QStringList sideCodes{"C", "D", "A", "MA", "GM", "YL", "WQ", "LG", "FW", "L", "GL", "KX",
                              "R", "S", "H", "ZK", "GX", "CD", "GY", "HP", "ZL", "JJ", "JX", "JG"};
  const QStringList pointCodes{"DD", "CC", "AA", "GG", "HH", "GZ", "CZ", "HM", "DZ", "DY", "ZS", "YS", "DJ",
                               "DL", "BM", "SW", "KX", "RI", "LE", "ZDX", "YDX", "KZ", "ZZ", "KY", "YY", "HS"};
  DrawingOptions options;
  options.SketchStripWidth = 20;
  DrawingRunState run;
  SetSymbolStripCounts(run, 20);
  // The assertion ends the test if the file cannot be written, as the two checks after it would
  // have nothing useful to read. view goes to the file writer, while the symbols work with the
  // separate run that holds the strip counts.
  ASSERT_TRUE(test::WriteDrawing(path, view, [&](DxfWriter& dxf) {
    FeatureSymbols sym(dxf, options, run);
    const QString lt = QStringLiteral("lt");
    // One strip per row: a frame, the code written left of it, the symbol at x = 60.
    const auto strip = [&](double yStrip, const QString& label) {
      dxf.WriteDxfLine(QStringLiteral("0"), 20, yStrip, 100, yStrip);
      dxf.WriteDxfLine(QStringLiteral("0"), 20, yStrip + 20, 100, yStrip + 20);
      dxf.WriteDxfText(QStringLiteral("0"), 5, yStrip + 9, 3, label, QStringLiteral("ZDZ"), 0, 0);
    };
    // Both sides share a frame from x = 20 to 100. The left symbol at 45 and the right one at 75
    // have room for the widest glyph, the shrub, which reaches 16.6 outwards, to 28.4 and 91.6.
    // Strips of 20 at steps of 25 leave 5 between rows.
    for (int i = 0; i < sideCodes.size(); ++i) {
      const double yStrip = 10 + 25 * i;
      strip(yStrip, sideCodes[i] + QStringLiteral(" L/R"));
      sym.DrawCodeSymbolLeft(sideCodes[i], 45, yStrip, yStrip + 10, 5);
      sym.DrawCodeSymbolRight(sideCodes[i], 75, yStrip, yStrip + 10, 5);
    }
    for (int i = 0; i < pointCodes.size(); ++i) {
      const double yStrip = 10 + 25 * i;
      // LE needs a negative value for its long ticks to point left, the same way as its short
      // ones.
      const double slope = pointCodes[i] == u"LE" ? -12.0 : 12.0;
      dxf.WriteDxfLine(QStringLiteral("0"), 140, yStrip, 220, yStrip);
      dxf.WriteDxfLine(QStringLiteral("0"), 140, yStrip + 20, 220, yStrip + 20);
      dxf.WriteDxfText(QStringLiteral("0"), 125, yStrip + 9, 3, pointCodes[i], QStringLiteral("ZDZ"), 0, 0);
      sym.DrawCodeSymbolAtPoint(pointCodes[i], 180, yStrip, yStrip + 10, 5, slope, 5);
    }
    sym.DrawWaterLevelMarker(lt, 260, 0, 40, 1.5, 123.456);
    sym.DrawWaterSideMarker(lt, 260, 0, 80);
  }));
  // An expectation, not an assertion, so the read-back still runs when the bytes differ and shows
  // whether the changed file is at least readable. Row order and drawing order are part of the
  // stored bytes, so reordering the code lists changes the result too.
  EXPECT_TRUE(MatchesGolden(path, QStringLiteral("symbol_sheet.dxf")));
  EXPECT_TRUE(EzdxfReadsBack(path));
}

}  // namespace
}  // namespace velmora
