/*
 * Checks the circular curve computation at two levels: ComputeCurveRoute and ArcStations directly,
 * against hand-calculated geometry, and the two whole jobs through their messages, tables, point
 * files and drawings. One 45° turn of radius 100 serves most tests, once to the right and once
 * mirrored to the left, so a mistaken sign or swapped axis shows up. The remaining tests take
 * points that have a radius but no bend, odd start chainages and inputs that are refused. Files
 * are read after the job has returned, since a run creates them.
 */
#include "alignment/circular_curves.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/angle_texts.h"
#include "alignment_test_util.h"
#include "drawing/dxf_test_util.h"

namespace velmora {
namespace {

using test::AlignmentRun;

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, QString::fromUtf8(name)); }

// The worked example: A (0, 0), B (100, 100) "r100", C (100, 200) as (N, E); a right curve.
const QString kExample = QStringLiteral("A,,0,0,12.30\nB,r100,100,100,12.55\nC,,200,100,12.80\n");
// Its mirror: B (100, 100) "r100", C (200, 100); a left curve.
const QString kMirror = QStringLiteral("A,,0,0,0\nB,r100,100,100,0\nC,,100,200,0\n");

// The value of group `code` in an entity text ("ARC 8=DQpline 10=0 20=141.42 …").
double Group(const QString& entity, const char* code) {
  // Splits at blanks and takes the first part that begins with the code and an equals sign, so
  // "10" does not match "110=". A text value containing blanks would be cut at the first one.
  for (const QString& part : entity.split(u' ')) {
    if (part.startsWith(QString::fromLatin1(code) + u'=')) return part.mid(part.indexOf(u'=') + 1).toDouble();
  }
  // ADD_FAILURE does not stop the test, so the 0 returned below may meet a check that expects 0;
  // the test still counts as failed.
  ADD_FAILURE() << "no group " << code << " in " << entity.toStdString();
  return 0;
}

// The intervals stand together here, straight (si) before arc (ai), but the AlignmentRun
// constructor takes the start chainage between them.
AlignmentRun Stations(const QString& input, int si, int ai, const QString& start = u"0+000"_qs) {
  return AlignmentRun(input, "DAT", "zxhexianTJZH", si, start, ai);
}

TEST(CircularCurves, WorkedExampleElements) {
  // Points are given as N, E here, while the rows of kExample hold E before N: C is 100, 200 in
  // this list and 200,100 in the text. The 200 at the end is the chainage of the first point.
  CurveRoute r = ComputeCurveRoute({{u"A"_qs, {}, 0, 0, 0}, {u"B"_qs, u"r100"_qs, 100, 100, 0}, {u"C"_qs, {}, 100, 200, 0}},
                                   200);
  const TurningPointElements& b = r.elements[1];
  // A right turn has a negative deflection: the bearing goes from 45° to 90°.
  EXPECT_NEAR(b.Deflection, -kAlignmentPi / 4, 1e-7);  // exact arctangent, rounded pi
  // With R = 100 and half the turn 22.5°: T = 100 tan 22.5° = 41.421, L = 100 × π/4 = 78.540, the
  // external distance is 100 (1/cos 22.5° - 1) = 8.239, and 2T - L = 82.843 - 78.540 = 4.303.
  EXPECT_NEAR(b.TangentLength, 41.421, 5e-4);
  EXPECT_NEAR(b.CurveLength, 78.540, 5e-4);
  EXPECT_NEAR(b.ExternalDistance, 8.239, 5e-4);
  EXPECT_NEAR(b.TangentCurveDifference, 4.303, 5e-4);
  // The route is measured along the arc, not through B: 200 + (141.421 - 41.421) + 78.540 + (100 -
  // 41.421) = 437.118.
  EXPECT_NEAR(r.elements[2].Chainage, 437.118, 5e-4);
  ASSERT_TRUE(b.curve);
  const CurvePoints& c = *b.curve;
  EXPECT_NEAR(c.ZyChainage, 300, 5e-4);
  EXPECT_NEAR(c.YzChainage, 378.540, 5e-4);
  EXPECT_NEAR(c.ZyN, 70.711, 5e-4);
  EXPECT_NEAR(c.YzE, 141.421, 5e-4);
  // The centre lies at a right angle to both legs: 100 south of the YZ point (100, 141.421), and
  // 100 southeast of the ZY point (70.711, 70.711).
  EXPECT_NEAR(c.CentreN, 0, 5e-4);
  EXPECT_NEAR(c.CentreE, 141.421, 5e-4);
  // The marks lie 25 from the curve points towards the centre: from ZY that is 17.678 less in N
  // and 17.678 more in E, from YZ it is 25 less in N.
  EXPECT_NEAR(c.ZyMarkN, 53.033, 5e-4);
  EXPECT_NEAR(c.ZyMarkE, 88.388, 5e-4);
  EXPECT_NEAR(c.YzMarkN, 75, 5e-4);
  // Independent checks: the centre is R from ZY and YZ, the turning point T from both.
  const auto dist = [](double n1, double e1, double n2, double e2) { return std::hypot(n1 - n2, e1 - e2); };
  EXPECT_NEAR(dist(c.CentreN, c.CentreE, c.ZyN, c.ZyE), 100, 1e-6);
  EXPECT_NEAR(dist(c.CentreN, c.CentreE, c.YzN, c.YzE), 100, 1e-6);
  EXPECT_NEAR(dist(100, 100, c.ZyN, c.ZyE), b.TangentLength, 1e-6);
  EXPECT_NEAR(dist(100, 100, c.YzN, c.YzE), b.TangentLength, 1e-6);
  // The end points have no second leg to turn into, so their curve stays empty and must not be
  // dereferenced.
  EXPECT_FALSE(r.elements[0].curve);
  EXPECT_FALSE(r.elements[2].curve);
  EXPECT_EQ(r.CurveCount, 1);
}

TEST(CircularCurves, PointFileAndTableOfTheWorkedExample) {
  AlignmentRun r = Stations(kExample, 30, 25);
  TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
  ASSERT_EQ(r.messages(), QStringList{u"根据坐标计算折点成果及曲线要素表结束！|共有折角 ： 3 个，其中圆曲线： 1 段。\r\n 保存的文件："_qs +
                                      r.job.SaveFileName});
  EXPECT_EQ(r.port.cleared, 1);
  EXPECT_TRUE(test::FilesEqual(r.job.AuxFileName, Data("curves(解算后).dat")));
  EXPECT_TRUE(test::FilesEqual(r.job.SaveFileName, Data("curves.csv")));
  EXPECT_TRUE(test::MatchesGolden(r.dxf(), QStringLiteral("curves_stations.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));

  // The intervals do not touch the drawing; AI = 0 drops only the arc stations.
  const QByteArray drawing = test::ReadBytes(r.dxf());
  AlignmentRun s = Stations(kExample, 30, 0);
  TurningPointsCurvesStations(s.job, s.state, s.ui, s.port);
  EXPECT_EQ(test::ReadBytes(s.dxf()), drawing);
  QStringList rows = test::ReadGbk(r.job.AuxFileName).split(u'\n');
  rows.removeIf([](const QString& row) { return row.contains(u",zd,"); });
  // Taking the zd rows out of the first run's point file must leave exactly the file of the run
  // with AI = 0, so the arc interval has no influence on the other rows.
  EXPECT_EQ(s.points(), rows.join(u'\n'));

  AlignmentRun z = Stations(kExample, 0, 25);
  TurningPointsCurvesStations(z.job, z.state, z.ui, z.port);
  // A straight interval of 0 removes the arc stations as well, although AI is still 25. What
  // remains is the end points and the two curve points: B at 141.42 less T gives 100.00, plus L
  // gives 178.54, plus the last 58.58 gives 237.12.
  EXPECT_EQ(z.points(), u" 0+000.00,A,0.00,0.00,12.30\n 0+100.00,ZYD1,70.71,70.71,\n"
                        " 0+178.54,YZD1,141.42,100.00,\n 0+237.12,C,200.00,100.00,12.80\n"_qs);
}

TEST(CircularCurves, MirrorIsALeftCurve) {
  AlignmentRun r = Stations(kMirror, 30, 25);
  TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
  // Two heading rows and A come first, so B is row 3. The turn stands in the first of the two
  // angle columns for a left curve, with the second left empty.
  EXPECT_TRUE(r.table().split(u'\n')[3].startsWith(u"B, 0+141.42,45°00′,,100.000,41.42,8.24,78.54,"_qs)) << r.table().toStdString();
  const QStringList zd = r.points().split(u'\n').filter(u",zd,");
  // The arc runs from 100.00 to 178.54. Its start is a multiple of 25 too but gets no zd row, and
  // 200 lies past its end, which leaves three stations.
  EXPECT_EQ(zd, (QStringList{u" 0+125.00,zd,86.01,90.40,"_qs, u" 0+150.00,zd,95.95,113.27,"_qs,
                             u" 0+175.00,zd,99.94,137.88,"_qs}));
  const QStringList e = test::EntityTextsOfFile(r.dxf());
  const QStringList arcs = e.filter(u"ARC ");
  ASSERT_EQ(arcs.size(), 1);
  // Drawing x is E and drawing y is N, so the centre's coordinates change places on their way into
  // groups 10 and 20.
  EXPECT_NEAR(Group(arcs[0], "10"), 0, 1e-9);  // centre (N 141.421, E 0)
  EXPECT_NEAR(Group(arcs[0], "20"), 141.421356, 1e-6);
  // DXF arcs run anticlockwise from group 50 to group 51. A left curve runs that way too, so it
  // starts at ZY, which lies 70.71 right of and 70.71 below the centre, and ends at YZ, level with
  // it.
  EXPECT_NEAR(Group(arcs[0], "50"), -45, 1e-5);  // from the ZY end
  EXPECT_NEAR(Group(arcs[0], "51"), 0, 1e-5);
  // The labels are turned to point from the curve point to the centre: up and to the left from ZY
  // (135°), straight left from YZ (180°).
  EXPECT_NEAR(Group(e.filter(u"1=ZY").first(), "50"), 135, 1e-5);
  EXPECT_NEAR(Group(e.filter(u"1=YZ").first(), "50"), 180, 1e-5);

  // Arc stations lie R from the centre and AI apart along the arc.
  CurveRoute route = ComputeCurveRoute(
      {{u"A"_qs, {}, 0, 0, 0}, {u"B"_qs, u"r100"_qs, 100, 100, 0}, {u"C"_qs, {}, 200, 100, 0}}, 0);
  const CurvePoints& c = *route.elements[1].curve;
  const std::vector<StationPoint> arc = ArcStations(route, 1, 25);
  ASSERT_EQ(arc.size(), 3u);
  // E before N makes this a bearing from north. Only the differences between successive angles are
  // used, and multiplied by the radius of 100 they become metres along the arc.
  double previous = std::atan2(c.ZyE - c.CentreE, c.ZyN - c.CentreN);
  for (size_t k = 0; k < arc.size(); ++k) {
    const StationPoint& q = arc[k];
    EXPECT_NEAR(std::hypot(q.E - c.CentreE, q.N - c.CentreN), 100, 1e-6);
    const double angle = std::atan2(q.E - c.CentreE, q.N - c.CentreN);
    // 25 m along the arc; the first from ZY, whose direction carries the rounded pi (5e-6 m here).
    EXPECT_NEAR(std::fabs(angle - previous) * 100, 25, k == 0 ? 1e-5 : 1e-6);
    EXPECT_NEAR(q.chainage, 125 + 25.0 * static_cast<double>(k), 1e-9);
    previous = angle;
  }
}

TEST(CircularCurves, FlaggedPointsThatAreNoCurves) {
  // A has a radius but no leg before it, and C has one on a straight line: neither can have an
  // arc, but both are valid input and the run must finish.
  AlignmentRun r = Stations(u"A,r50,0,0,0\nB,,0,100,0\nC,r30,0,200,0\nD,,0,300,0\n"_qs, 20, 10);
  TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
  const QStringList rows = r.table().split(u'\n');
  EXPECT_EQ(rows[2], u"A, 0+000.00,,,50.000,0.00,0.00,0.00,0.00,0.00,0.00"_qs);
  EXPECT_EQ(rows[4], u"C, 0+200.00,,,30.000,0.00,0.00,0.00,200.00,0.00,0.00"_qs);  // straight through
  EXPECT_TRUE(r.points().startsWith(u" 0+000.00,A,0.00,0.00,0.00\n 0+020.00,整桩号,0.00,20.00,\n"_qs));
  EXPECT_TRUE(r.points().contains(u" 0+200.00,C,0.00,200.00,0.00\n 0+220.00,整桩号,0.00,220.00,\n"_qs));
  const QStringList e = test::EntityTextsOfFile(r.dxf());
  EXPECT_TRUE(e.filter(u"1=ZY").isEmpty());
  EXPECT_TRUE(e.filter(u"ARC").isEmpty());
  EXPECT_TRUE(e.filter(u"CIRCLE").isEmpty());
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
  // The count goes by the radii entered, A and C, not by the arcs drawn, of which there are none.
  EXPECT_TRUE(r.messages().back().contains(u"共有折角 ： 4 个，其中圆曲线： 2 段。"));
}

TEST(CircularCurves, CurveElementTableAndItsDrawing) {
  AlignmentRun r(kExample, "DAT", "quxian_csv", 30, u"K0+500"_qs);
  CurveElementTable(r.job, r.state, r.ui, r.port);
  EXPECT_EQ(r.port.cleared, 1);
  EXPECT_FALSE(QFile::exists(r.job.AuxFileName));
  // This is the same expected file as for the stations job: both jobs write one table, and the
  // K0+500 given here does not enter it.
  EXPECT_TRUE(test::FilesEqual(r.job.SaveFileName, Data("curves.csv")));  // chainages from 0
  EXPECT_TRUE(test::MatchesGolden(r.dxf(), QStringLiteral("curve_table.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
  const QStringList e = test::EntityTextsOfFile(r.dxf());
  EXPECT_EQ(e.filter(u"POLYLINE 8=折点标表").size(), 15 + 2);  // 15 rules and a row rule per point above the first
  EXPECT_TRUE(e.filter(u"1=45°00′").first().contains(u"10=742 "));  // x0 + 42: a right turn
  EXPECT_TRUE(e.filter(u"1=R 100").first().contains(u"10=147.42"));
}

TEST(CircularCurves, StartChainageAndRefusals) {
  {
    AlignmentRun r = Stations(kExample, 0, 0, u"K1+1500"_qs);
    r.ui.answer(Answer::Ok);
    TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages()[0], u"读数据计算折角错误提示！|1+1500 起点桩号输入有问题，百位怎么能是四位数呢--1500"_qs);
    EXPECT_EQ(r.ui.messages()[0].icon, Icon::Information);
    // The warning does not end the run. The digits on both sides of the plus are read as one
    // number, 11500, which is written as 11+500; adding 1 km and 1500 m would give 2+500.
    EXPECT_TRUE(r.points().startsWith(u" 11+500.00,A,"_qs));
  }
  {
    AlignmentRun r = Stations(kExample, 0, 0, u"0-1500"_qs);
    TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.ui.messages().size(), 1u);
    // With a minus as separator there is no warning, and the minus is kept in the output: 1500
    // becomes 1-500.
    EXPECT_TRUE(r.points().startsWith(u" 1-500.00,A,"_qs)) << r.points().toStdString();
  }
  {  // a layout other than the CASS rows: nothing created
    AlignmentRun r(u"A,0,0\n"_qs, "DNE", "zxhexianTJZH");
    TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.ui.messages().size(), 1u);
    EXPECT_FALSE(QFile::exists(r.job.SaveFileName));
    EXPECT_FALSE(QFile::exists(r.job.AuxFileName));
  }
  {  // no radius: files empty, no drawing; the file read to its end is named (a route cut before its
     // curve point)
    AlignmentRun r = Stations(u"A,,0,0,0\nB,,1,1,0\n"_qs, 10, 10);
    TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{u"折点成果及曲线要素表计算！|圆曲线模式下没有圆曲线半径输入\r\n请检查文件或参数选项！\r文件 "_qs +
                                        QDir::toNativeSeparators(r.job.SourceFileName) + u" 在第 2 行结束。"_qs});
    EXPECT_EQ(test::ReadBytes(r.job.SaveFileName), QByteArray());
    EXPECT_EQ(test::ReadBytes(r.job.AuxFileName), QByteArray());
    EXPECT_FALSE(r.hasDxf());
  }
}

}  // namespace
}  // namespace velmora
