#include "drawing/section_sheet.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "drawing/dxf_writer.h"
#include "fieldcalc/drawing_section_reader.h"
#include "drawing/frame_check.h"
#include "support/test_files.h"

namespace velmora {
namespace {

QStringList Only(const QStringList& entities, const QString& prefix) {
  QStringList out;
  for (const QString& e : entities) {
    if (e.startsWith(prefix)) out << e;
  }
  return out;
}

// The texts of TEXT entities (group 1) on a layer, in order.
QStringList TextsOn(const QStringList& entities, const QString& layer) {
  QStringList out;
  const QString head = QStringLiteral("TEXT 8=") + layer + QLatin1Char(' ');
  for (const QString& e : entities) {
    if (!e.startsWith(head)) continue;
    const qsizetype a = e.indexOf(QStringLiteral(" 1=")) + 3;
    out << e.mid(a, e.indexOf(QStringLiteral(" 41="), a) - a);
  }
  return out;
}

TEST(SectionSheet, AutoOffsetPlacesTheCentreStakeByTheSectionsShare) {
  SheetLayout layout;
  layout.DrawLeftX = 45;
  layout.DrawRightX = 385;
  EXPECT_DOUBLE_EQ(AutoCentreX(layout, 0, 0.2, 50, 100), 215);  // half of the band
  EXPECT_DOUBLE_EQ(AutoCentreX(layout, 0, 1, 10, 100), 65);     // 34 mm of room, 10 mm needed: L + 10 + 10
  EXPECT_DOUBLE_EQ(AutoCentreX(layout, 0, 0.2, 1, 300), 45 + 340 * 0.004);  // the share is rounded up
  // The centre stake as the leftmost point: f = 0.
  EXPECT_DOUBLE_EQ(AutoCentreX(layout, 5, 0.2, 0, 100), 60);   // L + 10 + offset
  EXPECT_DOUBLE_EQ(AutoCentreX(layout, 0, 0.2, 0, 100), 45);
  EXPECT_DOUBLE_EQ(AutoCentreX(layout, -5, 0.2, 0, 100), 40);
  // A last distance of 0 divides by nothing: the share is 0.
  EXPECT_DOUBLE_EQ(AutoCentreX(layout, 0, 0.2, 0, 0), 45);
}

TEST(SectionSheet, DistanceLabelStepHasNoGaps) {
  const struct {
    double hs;
    int step;
  } cases[] = {{0.05, 1}, {0.1, 1}, {0.2, 1}, {0.9, 1}, {0.95, 1}, {1, 5},     {4.9, 5},       {4.95, 5},
               {5, 10},   {99.99, 10}, {99.995, 10}, {100, 500}, {1000, 500}, {1000.5, 1000}};
  for (const auto& c : cases) EXPECT_EQ(DistanceLabelStep(c.hs), c.step) << c.hs;
}

TEST(SectionSheet, ElevationScaleRange) {
  ElevationScaleRange r = SectionElevationRange(101.3f, 103.9f, 1);
  EXPECT_EQ(r.base, 100);
  EXPECT_EQ(r.top, 104);
  EXPECT_EQ(r.span, 4);
  r = SectionElevationRange(100.2f, 106.5f, 0);  // 107 - 100 = 7, raised to 8
  EXPECT_EQ(r.span, 8);
  r = SectionElevationRange(100.2f, 100.4f, 0);  // 1, raised to the least span 4
  EXPECT_EQ(r.span, 4);
  r = SectionElevationRange(-3.5f, -1.2f, 2);  // Int(-5.5) = -6, Int(-1.2) + 1 = -1
  EXPECT_EQ(r.base, -6);
  EXPECT_EQ(r.span, 6);
}

SheetPoints Points(std::initializer_list<double> x, std::initializer_list<double> y) {
  SheetPoints p;
  p.x.push_back(0);
  p.y.push_back(0);
  p.x.insert(p.x.end(), x);
  p.y.insert(p.y.end(), y);
  return p;
}

TEST(SectionSheet, ClippingWalksInterpolateOntoTheLimits) {
  // Left: falling and rising towards the outside; the walk stops at the clipped point.
  SheetPoints p = Points({10, 30, 50, 60}, {0, 10, 20, 20});
  EXPECT_EQ(ClipLeftWalk(p, 4, 40), 3);
  EXPECT_EQ(p.x[2], 40);
  EXPECT_DOUBLE_EQ(p.y[2], 15);
  EXPECT_EQ(p.x[1], 10);  // beyond the stop: left alone
  p = Points({30, 50, 60}, {30, 20, 20});
  EXPECT_EQ(ClipLeftWalk(p, 3, 40), 2);
  EXPECT_DOUBLE_EQ(p.y[1], 25);
  // Nothing to clip: the whole walk, down to i = 2.
  p = Points({50, 60, 70}, {1, 2, 3});
  EXPECT_EQ(ClipLeftWalk(p, 3, 40), 2);
  EXPECT_EQ(ClipLeftWalk(p, 1, 40), 2);  // K = 1: no step (the result is above K)

  // Right, the same both ways.
  p = Points({50, 60, 80}, {20, 20, 10});
  EXPECT_EQ(ClipRightWalk(p, 1, 3, 70), 2);
  EXPECT_EQ(p.x[3], 70);
  EXPECT_DOUBLE_EQ(p.y[3], 15);
  p = Points({50, 60, 80}, {20, 20, 30});
  EXPECT_EQ(ClipRightWalk(p, 1, 3, 70), 2);
  EXPECT_DOUBLE_EQ(p.y[3], 25);
  EXPECT_EQ(ClipRightWalk(p, 3, 3, 70), 2);  // K = N: no step (the result is below K)

  // A centre stake lying on the right limit with the next point higher: the clipped point takes the
  // centre's height, it is not put back at its own (a spike up to the point beyond the limit).
  p = Points({10, 20, 30}, {0, 5, 15});
  EXPECT_EQ(ClipRightWalk(p, 2, 3, 20), 2);
  EXPECT_EQ(p.x[3], 20);
  EXPECT_DOUBLE_EQ(p.y[3], 5);
  // The same on the left (as it always was).
  p = Points({10, 20, 30}, {15, 5, 0});
  EXPECT_EQ(ClipLeftWalk(p, 2, 20), 2);
  EXPECT_DOUBLE_EQ(p.y[1], 5);

  // Two points at the same x outside the limit: the inner point's height, no division by zero.
  p = Points({30, 30}, {7, 9});
  EXPECT_EQ(ClipLeftWalk(p, 2, 40), 2);
  EXPECT_EQ(p.x[1], 40);
  EXPECT_EQ(p.y[1], 9);
  p = Points({80, 80}, {7, 9});
  EXPECT_EQ(ClipRightWalk(p, 1, 2, 70), 1);
  EXPECT_EQ(p.y[2], 7);
}

// A section drawn alone on a page at the origin: A3 landscape without the data table (centre line
// 215, band 45..385, left margin 20), slot bottom 150 in a slot of 92 mm (its top 242), strip 20 mm,
// so z0 = 172.5 and the scale line yr = 176.5. Scales 1:200 horizontal and 1:100 vertical unless a
// test changes them.
struct Slot {
  AppState state;
  SheetLayout layout;
  DrawingSection section;
  DxfRecorder rec;
  DxfWriter dxf{rec};

  Slot() {
    DrawingOptions& o = state.drawing;
    o.HorizontalScale = 0.2;
    o.VerticalScale = 1;
    o.SketchStripWidth = 20;
    o.PrintDataFlag = false;
    o.SketchStripFlag = false;
    o.CoordinateLabelFlag = false;
    o.SideBasisCode = SideBasisKind::NotJudged;
    o.VerticalLineStyle = VerticalLineKind::Plain;
    o.DrawingStyleNumber = 1;
    state.job.ArrangementFlag = false;
    state.job.MethodCode = QStringLiteral("SZY");
    state.run.PageOriginX = 0.0f;
    state.run.PageOriginY = 0.0f;
    state.current.CurrentStationText = QStringLiteral("0+100");
    layout.CentreLineX = 215;
    layout.LeftMarginX = 20;
    layout.DrawLeftX = 45;
    layout.DrawRightX = 385;
    layout.SlotHeight = 92;
    o.PaperHeight = 297;
  }
  // Points as (distance, elevation, code), centre index k.
  QStringList draw(std::initializer_list<SectionPoint> points, int k, bool first = false) {
    section.points.assign(points);
    state.current.CentreIndex = k;
    state.current.PointCount = static_cast<int>(section.points.size());
    rec.clear();
    SectionDrawer(dxf, state, layout).draw(section, 150.0f, first);
    return rec.entities();
  }
};

TEST(SectionSheet, DistanceScaleTicksAndLabels) {
  Slot s;
  QStringList e = s.draw({{0, 101.3f, {}}, {10, 103.9f, {}}, {20, 102, {}}}, 2);
  // nL = nR = 17 ticks of 10 mm each side; at 1:200 every tick is labelled, 2 m apart.
  const QStringList hbc = Only(e, QStringLiteral("LINE 8=hbc"));
  ASSERT_EQ(hbc.size(), 1 + 18 + 17);
  EXPECT_EQ(hbc[0], QStringLiteral("LINE 8=hbc 10=45 20=176.5 11=385 21=176.5"));
  EXPECT_EQ(hbc[1], QStringLiteral("LINE 8=hbc 10=215 20=176.5 11=215 21=175.5"));
  const QStringList labels = TextsOn(e, QStringLiteral("hbc"));
  ASSERT_EQ(labels.size(), 17 + 18);
  EXPECT_EQ(labels.mid(0, 3), (QStringList{"2", "4", "6"}));      // left, i = 1, 2, 3
  EXPECT_EQ(labels.mid(17, 3), (QStringList{"0", "2", "4"}));     // right, i = 0, 1, 2
  EXPECT_TRUE(e.join(u'\n').contains(QStringLiteral("TEXT 8=hbc 10=192.5 20=172.5 40=1.5 1=4 ")));
  EXPECT_TRUE(e.join(u'\n').contains(QStringLiteral("TEXT 8=0 10=386.5 20=175 40=2 1=距离m")));

  // 1:1000: a label every fifth tick, 50 m apart.
  s.state.drawing.HorizontalScale = 1;
  EXPECT_EQ(TextsOn(s.draw({{0, 101, {}}, {10, 102, {}}}, 1), QStringLiteral("hbc")),
            (QStringList{"50", "100", "150", "0", "50", "100", "150"}));
  // 1:950 (HS 0.95) is in the band below 1, whose label step is one tick: every tick is labelled.
  s.state.drawing.HorizontalScale = 0.95;
  EXPECT_EQ(TextsOn(s.draw({{0, 101, {}}, {10, 102, {}}}, 1), QStringLiteral("hbc")).size(), 17 + 18);
}

TEST(SectionSheet, ElevationScaleAndStation) {
  Slot s;
  // 101.3 to 103.9 with one metre extra: base 100, span 4, top of the scale yr + 40 at 1:100.
  QStringList e = s.draw({{0, 101.3f, {}}, {10, 103.9f, {}}, {20, 102, {}}}, 2);
  EXPECT_EQ(TextsOn(e, QStringLiteral("zbc")), (QStringList{"100", "101", "102", "103", "104"}));
  const QString all = e.join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=0 10=215 20=221.5 40=2.5 1=0+100")));  // yt + 5
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=zbc 10=34 20=177 40=1.9 1=100 ")));
  EXPECT_FALSE(all.contains(QStringLiteral("高程m")));  // only beside the data table
  // Ticks: 2 mm at even metres, 1 mm at odd ones, on the bar at e + 20.
  EXPECT_EQ(Only(e, QStringLiteral("POLYLINE 8=zbc")).size(), 1 + 5);
  EXPECT_TRUE(all.contains(QStringLiteral("VERTEX 8=zbc 10=38 20=176.5 ")));
  EXPECT_TRUE(all.contains(QStringLiteral("VERTEX 8=zbc 10=39 20=186.5 ")));

  // 1:200: every second metre.
  s.state.drawing.VerticalScale = 2;
  EXPECT_EQ(TextsOn(s.draw({{0, 101.3f, {}}, {10, 103.9f, {}}, {20, 102, {}}}, 2), QStringLiteral("zbc")),
            (QStringList{"100", "102", "104"}));
}

TEST(SectionSheet, GroundLineInSinglePrecisionCutToHundredths) {
  Slot s;
  s.state.drawing.VerticalScale = 2;
  s.state.drawing.DrawingStyleNumber = 0;
  const QStringList e = s.draw({{0, 100.03f, {}}, {10, 101, {}}}, 1);
  const QStringList vertices = Only(e, QStringLiteral("VERTEX 8=DM "));
  ASSERT_EQ(vertices.size(), 2);
  // 1000 * (100.03 - 100) / 2 in single precision is 14.99..., cut to 14, so 0.14 mm (not 0.15).
  EXPECT_TRUE(vertices[0].startsWith(QStringLiteral("VERTEX 8=DM 10=215 20=176.64 "))) << vertices[0].toStdString();
  EXPECT_TRUE(vertices[1].startsWith(QStringLiteral("VERTEX 8=DM 10=265 20=181.5 "))) << vertices[1].toStdString();
}

TEST(SectionSheet, WideSectionIsClippedAndNumberedInsideTheBand) {
  Slot s;
  s.state.drawing.VerticalLineStyle = VerticalLineKind::Lines;
  // Centre at distance 40 (x 215); points 1 and 2 (x 15, 35) lie left of L = 45, point 6 (x 465)
  // right of R = 385.
  const QStringList e = s.draw({{0, 102, {}}, {4, 104, {}}, {20, 101, {}}, {40, 101, {}}, {70, 101, {}},
                                {90, 103, {}}},
                               4);
  const QStringList vertices = Only(e, QStringLiteral("VERTEX 8=DM "));
  // Point 1 is left out; point 2 sits on L with its height from the segment to point 3 (y 40 at
  // x 35, y 10 at x 115: 70 mm in, 36.25 mm); point 6 sits on R with its height from point 5
  // (y 10 at x 365, y 30 at x 465: 20 mm in, 14 mm).
  ASSERT_EQ(vertices.size(), 5);
  EXPECT_TRUE(vertices[0].startsWith(QStringLiteral("VERTEX 8=DM 10=45 20=212.75 "))) << vertices[0].toStdString();
  EXPECT_TRUE(vertices[4].startsWith(QStringLiteral("VERTEX 8=DM 10=385 20=190.5 "))) << vertices[4].toStdString();
  EXPECT_EQ(Only(e, QStringLiteral("LINE 8=竖线")).size(), 5);
  // The walks stop at the points they moved onto the limits: those and the points beyond them get
  // no number, nor does the centre.
  EXPECT_EQ(TextsOn(e, QStringLiteral("DM2")), (QStringList{"3", "5"}));
}

// A section taller than its slot, drawn on at the user's answer, is cut at the slot's top (242): the
// scale ends 7.5 mm under it with the station text above, the ground line runs along the scale's top
// (234.5) where the ground lies higher, with a point where it crosses it, and the point above it gets
// no number; nothing is drawn above the slot.
TEST(SectionSheet, TallSectionIsCutAtItsSlotsTop) {
  Slot s;
  s.state.drawing.VerticalLineStyle = VerticalLineKind::Lines;
  // Base 99, 10 mm a metre: y 10, 110, 10, 20 over the scale line at 176.5; the scale would reach 111 m.
  const QStringList e = s.draw({{0, 100, {}}, {10, 110, {}}, {20, 100, {}}, {30, 101, {}}}, 1);
  QStringList vertices;
  for (const QString& v : Only(e, QStringLiteral("VERTEX 8=DM "))) vertices << v.section(u' ', 2, 3);
  EXPECT_EQ(vertices, (QStringList{"10=215 20=186.5", "10=239 20=234.5", "10=265 20=234.5", "10=291 20=234.5",
                                   "10=315 20=186.5", "10=365 20=196.5"}));
  const QString all = e.join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=0 10=215 20=239.5 40=2.5 1=0+100"))) << all.toStdString();
  EXPECT_EQ(TextsOn(e, QStringLiteral("zbc")), (QStringList{"99", "100", "101", "102", "103", "104"}));
  EXPECT_TRUE(all.contains(QStringLiteral("LINE 8=竖线 10=265 20=234.5 11=265 21=176.5")));
  EXPECT_EQ(TextsOn(e, QStringLiteral("DM2")), (QStringList{"3", "4"}));
  for (const QString& entity : e) {
    for (const char* y : {"20", "21"}) {
      EXPECT_LE(test::GroupValue(entity, y).value_or(0), 242) << entity.toStdString();
    }
  }
  // The same section in a slot high enough is drawn whole.
  s.layout.SlotHeight = 160;
  EXPECT_EQ(Only(s.draw({{0, 100, {}}, {10, 110, {}}, {20, 100, {}}, {30, 101, {}}}, 1), QStringLiteral("VERTEX 8=DM "))
                .size(),
            4);
}

TEST(SectionSheet, PointOneAndPointNAreNumberedFromTheirNeighbours) {
  Slot s;
  const QStringList e = s.draw({{0, 101, {}}, {10, 101, {}}, {20, 101, {}}, {30, 101, {}}}, 2);
  EXPECT_EQ(TextsOn(e, QStringLiteral("DM2")), (QStringList{"1", "3", "4"}));
}

TEST(SectionSheet, CentreStakeMarksAndCoordinates) {
  Slot s;
  const std::initializer_list<SectionPoint> pts = {{0, 101, {}}, {10, 102.5f, {}}, {20, 101, {}}};
  QString all = s.draw(pts, 2).join(u'\n');
  // Centre ground point (215, 176.5 + 25).
  EXPECT_TRUE(all.contains(QStringLiteral("VERTEX 8=0 10=215 20=201.5\n")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=0 10=216 20=202.5 40=2 1=102.5 ")));
  EXPECT_FALSE(all.contains(QStringLiteral("迎水面")));

  // The water-facing side, on the first section only.
  s.state.drawing.SideBasisCode = SideBasisKind::Left;
  all = s.draw(pts, 2, true).join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=lt 10=183.5 20=203.5 40=1.5 1=迎水面")));
  EXPECT_FALSE(s.draw(pts, 2, false).join(u'\n').contains(QStringLiteral("迎水面")));
  s.state.drawing.SideBasisCode = SideBasisKind::Right;
  EXPECT_TRUE(s.draw(pts, 2, true).join(u'\n').contains(QStringLiteral("TEXT 8=lt 10=243.5 20=203.5")));
  s.state.drawing.SideBasisCode = SideBasisKind::NotJudged;

  // Coordinates on: a section without coordinates in its trailer gets no centre mark at all.
  s.state.drawing.CoordinateLabelFlag = true;
  s.state.job.MethodCode = QStringLiteral("n");
  all = s.draw(pts, 2).join(u'\n');
  EXPECT_FALSE(all.contains(QStringLiteral("POLYLINE 8=0 ")));
  EXPECT_FALSE(all.contains(QStringLiteral("8=beizhu")));

  s.state.job.MethodCode = QStringLiteral("RTK");
  s.section.centreCoordinates = {3456789.123, 512345.678};
  all = s.draw(pts, 2).join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("VERTEX 8=0 10=215 20=201.5\n")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=beizhu 10=216.6 20=208.5 40=1.8 1=N=")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=beizhu 10=218.1 20=208.5 40=1.8 1=3456789.123 ")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=beizhu 10=218.1 20=205.5 40=1.8 1=512345.678 ")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=beizhu 10=218.1 20=202.5 40=1.8 1=102.5 ")));

  s.state.job.MethodCode = QStringLiteral("DHD");
  s.section.endCoordinates = {1, 2, 3, 4};
  const QStringList e = s.draw(pts, 2);
  all = e.join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=0 10=216 20=202.5 40=2 1=102.5 ")));
  // Leaders at both ends: point 1 at (165, 186.5), point 3 at (265, 186.5).
  EXPECT_EQ(Only(e, QStringLiteral("LINE 8=beizhu")),
            (QStringList{"LINE 8=beizhu 10=165 20=186.5 11=165 21=196.5", "LINE 8=beizhu 10=165 20=196.5 11=185 21=196.5",
                         "LINE 8=beizhu 10=265 20=186.5 11=265 21=196.5", "LINE 8=beizhu 10=265 20=196.5 11=285 21=196.5"}));
  EXPECT_EQ(TextsOn(e, QStringLiteral("beizhu")), (QStringList{"N=", "1", "E=", "2", "N=", "3", "E=", "4"}));

  // On the first section the water-facing mark comes first, then the centre triangle and elevation
  // of the coordinate cases (RTK and DHD alike).
  s.state.drawing.SideBasisCode = SideBasisKind::Left;
  for (const char* method : {"RTK", "DHD"}) {
    s.state.job.MethodCode = QString::fromLatin1(method);
    const QStringList first = s.draw(pts, 2, true);
    qsizetype facing = -1, triangle = -1;
    for (qsizetype i = 0; i < first.size(); ++i) {
      if (first[i].startsWith(QStringLiteral("TEXT 8=lt 10=183.5 20=203.5 40=1.5 1=迎水面 "))) facing = i;
      if (first[i].startsWith(QStringLiteral("POLYLINE 8=0 "))) triangle = i;
    }
    ASSERT_GE(facing, 0) << method;
    EXPECT_GT(triangle, facing) << method;
  }
}

TEST(SectionSheet, SketchStripFrameAndCentre) {
  Slot s;
  s.state.drawing.SketchStripFlag = true;
  const QStringList e = s.draw({{0, 101, {}}, {10, 101, QStringLiteral("MM")}, {20, 101, {}}}, 1);
  const QString all = e.join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("LINE 8=lt 10=35 20=150 11=385 21=150")));
  EXPECT_TRUE(all.contains(QStringLiteral("LINE 8=lt 10=35 20=170 11=385 21=170")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=lt 10=38 20=163 40=3 1=略")));
  EXPECT_TRUE(all.contains(QStringLiteral("CIRCLE 8=lt 10=215 20=160 40=.8")));
  // The centre line of the strip runs from the leftmost point (here the centre itself) to the last.
  EXPECT_TRUE(all.contains(QStringLiteral("LINE 8=lt 10=214.2 20=160 11=215 21=160")));
  EXPECT_TRUE(all.contains(QStringLiteral("LINE 8=lt 10=215.8 20=160 11=315 21=160")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=lt 10=310.5 20=162.5 40=1.6 1=右")));
  EXPECT_TRUE(all.contains(QStringLiteral("TEXT 8=lt 10=264 20=165 40=2 1=主")));
}

TEST(SectionSheet, WaterLevelMarksWhereTheLevelChanges) {
  Slot s;
  // Right walk from the centre (point 1) to point 4: "SW" at 2 (a new level) and 3 (the same level),
  // "BM" at 4.
  const QStringList e = s.draw({{0, 100, {}}, {10, 99.5f, QStringLiteral("SW")}, {20, 99.5f, QStringLiteral("SW")},
                                {30, 99.5f, QStringLiteral("BM")}, {40, 101, {}}},
                               1);
  QStringList values;
  for (const QString& t : Only(e, QStringLiteral("TEXT 8=lt "))) {
    if (t.contains(QStringLiteral(" 7=ZDZ "))) values << t;
  }
  ASSERT_EQ(values.size(), 2);
  EXPECT_TRUE(values[0].contains(QStringLiteral(" 1=99.5 ")));
}

TEST(SectionSheet, SlopeLinesReachTheirNeighbourOrNothing) {
  Slot s;
  s.state.drawing.SketchStripFlag = true;
  // "RI" on the last point (x 265) and "LE" on the first (x 165): no neighbour, long ticks of length 0.
  QStringList lines = Only(s.draw({{0, 100, QStringLiteral("LE")}, {10, 100, {}}, {20, 100, QStringLiteral("RI")}}, 2),
                           QStringLiteral("LINE 8=lt 10=265 "));
  EXPECT_TRUE(lines.contains(QStringLiteral("LINE 8=lt 10=265 20=164 11=265 21=164")));  // long tick 4 mm up
  lines = Only(s.rec.entities(), QStringLiteral("LINE 8=lt 10=165 "));
  EXPECT_TRUE(lines.contains(QStringLiteral("LINE 8=lt 10=165 20=164 11=165 21=164")));
  // With a neighbour the long ticks reach it.
  lines = Only(s.draw({{0, 100, {}}, {10, 100, QStringLiteral("RI")}, {20, 100, {}}}, 1),
               QStringLiteral("LINE 8=lt 10=265 "));
  EXPECT_TRUE(lines.contains(QStringLiteral("LINE 8=lt 10=265 20=164 11=315 21=164")));
}

}  // namespace
}  // namespace velmora
