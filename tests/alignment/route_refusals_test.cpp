// Inputs that cannot describe a route are refused before any result is written, or warned about.
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

#include "alignment/alignment_input.h"
#include "alignment/circular_curves.h"
#include "alignment/turning_point_table.h"
#include "alignment_test_util.h"
#include "platform/file_messages.h"

namespace velmora {
namespace {

using test::AlignmentRun;

const QString kTitle = QStringLiteral("读数据计算折角错误提示！");

TEST(RouteRefusals, CurveRadiiThatCannotBeBuilt) {
  struct Case {
    const char* what;
    QString input;  // CASS rows: name, code, E, N, H
    QString message;
  };
  const Case cases[] = {
      {"negative radius", u"A,,0,0,0\nB,r-100,100,100,0\nC,,100,200,0\n"_qs, u"B点圆曲线半径不能为负数：r-100"_qs},
      // The radius code is quoted as typed, its letters not lower-cased.
      {"negative radius typed in capitals", u"A,,0,0,0\nB,R-100,100,100,0\nC,,100,200,0\n"_qs, u"B点圆曲线半径不能为负数：R-100"_qs},
      {"radius no number", u"A,,0,0,0\nB,R1O0,100,100,0\nC,,100,200,0\n"_qs, u"B点半径不是数字：R1O0"_qs},
      {"tangent longer than its leg", u"A,,0,0,0\nB,r1000,100,100,0\nC,,100,200,0\n"_qs,
       u"B点的切线长 414.21 米超过边长（A-B边长 141.42 米），请检查半径！"_qs},
      {"overlapping tangents", u"A,,0,0,0\nB,r100,0,100,0\nC,r100,50,100,0\nD,,50,0,0\n"_qs,
       u"B点与C点的切线长之和 200.00 米超过两点间的边长（B-C边长 50.00 米），两圆曲线重叠，请检查半径！"_qs},
      {"U-turn", u"A,,0,0,0\nB,r100,0,100,0\nC,,0,50,0\n"_qs, u"B点转角为180°，路线在此折返，无法设置圆曲线！"_qs},
  };
  for (const Case& c : cases) {
    for (const char* mode : {"quxian_csv", "zxhexianTJZH"}) {
      SCOPED_TRACE(std::string(c.what) + " " + mode);
      AlignmentRun r(c.input, "DAT", mode, 10, u"0+000"_qs, 10);
      // Results of an earlier run under these names stay as they were.
      test::WriteGbk(r.job.SaveFileName, u"earlier\n"_qs);
      if (QLatin1String(mode) == QLatin1String("quxian_csv")) {
        CurveElementTable(r.job, r.state, r.ui, r.port);
      } else {
        TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
      }
      EXPECT_EQ(r.messages(), QStringList{kTitle + u'|' + c.message});
      EXPECT_EQ(r.ui.messages()[0].icon, Icon::Critical);
      EXPECT_EQ(r.table(), u"earlier\n"_qs);
      EXPECT_FALSE(QFile::exists(r.job.AuxFileName));
      EXPECT_FALSE(r.hasDxf());
      EXPECT_EQ(r.port.cleared, 0);
    }
  }
}

TEST(RouteRefusals, RadiusZeroAtATurnIsWarnedAbout) {
  AlignmentRun r(u"A,,0,0,0\nB,r0,100,100,0\nC,,100,200,0\n"_qs, "DAT", "quxian_csv");
  CurveElementTable(r.job, r.state, r.ui, r.port);
  ASSERT_EQ(r.ui.messages().size(), 2u);
  EXPECT_EQ(r.messages()[0], kTitle + u"|B点有转角，圆曲线半径却为0，按折点计算，请检查半径！"_qs);
  EXPECT_EQ(r.ui.messages()[0].icon, Icon::Exclamation);
  EXPECT_TRUE(r.messages()[1].startsWith(u"根据坐标计算折点成果及曲线要素表结束！|"_qs));
  EXPECT_TRUE(r.hasDxf());
}

// Two consecutive points at the same place, or closer than 0.01 m: the polyline mode refuses the leg
// naming both points (it turned one turn of 100°03′ into two invented turns), as the curve mode
// refuses it.
TEST(RouteRefusals, ZeroLengthPolylineLegIsRefused) {
  struct Case {
    QString input;
    QString message;
  } cases[] = {
      {u"A,,0,0,0\nB,,100,100,0\nC,,100,100,0\nD,,200,90,0\n"_qs, u"折点B与折点C坐标相同，边长为0，无法确定方向，请删除重复的点！"_qs},
      {u"A,,0,0,0\nA2,,0,0,0\nB,,100,100,0\n"_qs, u"折点A与折点A2坐标相同，边长为0，无法确定方向，请删除重复的点！"_qs},
      // A turning point measured twice 3.6 mm apart: below the table's resolution of 0.01 m.
      {u"A,,0,0,0\nP1,,100,100,0\nP1b,,100.002,100.003,0\nD,,100,200,0\n"_qs,
       u"折点P1与折点P1b相距0.0036米，边长不足0.01米，无法确定方向，请删除重复的点！"_qs},
      {u"A,,0,0,0\nP1,,100,100,0\nP1b,,100.0099,100,0\nD,,100,200,0\n"_qs,
       u"折点P1与折点P1b相距0.0099米，边长不足0.01米，无法确定方向，请删除重复的点！"_qs},
  };
  for (const Case& c : cases) {
    AlignmentRun r(c.input, "DAT", "zhixian_csv", 10);
    test::WriteGbk(r.job.SaveFileName, u"earlier\n"_qs);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{kTitle + u'|' + c.message});
    EXPECT_EQ(r.ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(r.table(), u"earlier\n"_qs);
    EXPECT_FALSE(QFile::exists(r.job.AuxFileName));
    EXPECT_FALSE(r.hasDxf());
  }
  // A leg of 0.02 m is a leg.
  AlignmentRun shortLeg(u"A,,0,0,0\nP1,,100,100,0\nP1b,,100.02,100,0\nD,,100,200,0\n"_qs, "DAT", "zhixian_csv", 10);
  TurningPointTable(shortLeg.job, shortLeg.state, shortLeg.ui, shortLeg.port);
  EXPECT_TRUE(shortLeg.messages().back().startsWith(u"根据坐标反算折角、里程结束！|"_qs)) << shortLeg.messages().join(u'\n').toStdString();
  // Points at the same place that are not consecutive are a route that returns: no refusal.
  AlignmentRun back(u"A,,0,0,0\nB,,100,100,0\nC,,0,0,0\n"_qs, "DAT", "zhixian_csv", 10);
  TurningPointTable(back.job, back.state, back.ui, back.port);
  EXPECT_TRUE(back.messages().back().startsWith(u"根据坐标反算折角、里程结束！|"_qs));
}

// The curve modes read the same turning points: a leg shorter than 0.01 m away from any curve (no
// tangent to measure it by) is refused naming both points, as the polyline mode refuses it; it wrote
// two invented turns into the curve element table and its stations.
TEST(RouteRefusals, ShortLegIsRefusedByTheCurveModes) {
  const QString input = u"A,,0,0,0\nP1,,100,0,0\nP1b,,100.002,0.003,0\nC,r50,200,100,0\nD,,200,300,0\n"_qs;
  const QString message = u"折点P1与折点P1b相距0.0036米，边长不足0.01米，无法确定方向，请删除重复的点！"_qs;
  for (const char* mode : {"quxian_csv", "zxhexianTJZH"}) {
    SCOPED_TRACE(mode);
    AlignmentRun r(input, "DAT", mode, 10);
    test::WriteGbk(r.job.SaveFileName, u"earlier\n"_qs);
    if (QByteArray(mode) == "quxian_csv") {
      CurveElementTable(r.job, r.state, r.ui, r.port);
    } else {
      TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
    }
    EXPECT_EQ(r.messages(), QStringList{kTitle + u'|' + message});
    EXPECT_EQ(r.table(), u"earlier\n"_qs);
    EXPECT_FALSE(r.hasDxf());
  }
}

TEST(RouteRefusals, EmptyCassNorthingIsRefused) {
  AlignmentRun r(u"A,,500000.00,3400000.00,0\nB,,500000.00,,0\n"_qs, "DAT", "zhixian_csv", 10);
  TurningPointTable(r.job, r.state, r.ui, r.port);
  EXPECT_EQ(r.messages(), QStringList{kTitle + u"|行数据存在不是数字的坐标或高程，数据格式有问题！。（第 4 项为空）B,,500000.00,,0\r错误在文件 "_qs +
                                      r.job.SourceFileName + u" 第 2 行。"_qs});
  EXPECT_FALSE(QFile::exists(r.job.AuxFileName));
  EXPECT_FALSE(r.hasDxf());
}

// A file without a point is said to be so, before its radii are asked about ("没有圆曲线"), and
// nothing is written.
TEST(RouteRefusals, AnEmptyFileIsNamed) {
  for (const char* mode : {"quxian_csv", "zxhexianTJZH"}) {
    SCOPED_TRACE(mode);
    AlignmentRun r(u"\n  \n"_qs, "DAT", mode, 10, u"0+000"_qs, 10);
    if (QLatin1String(mode) == QLatin1String("quxian_csv")) {
      CurveElementTable(r.job, r.state, r.ui, r.port);
    } else {
      TurningPointsCurvesStations(r.job, r.state, r.ui, r.port);
    }
    EXPECT_EQ(r.messages(), QStringList{kTitle + u'|' + NothingToDoMessage(r.job.SourceFileName)});
    EXPECT_FALSE(QFile::exists(r.job.SaveFileName));
    EXPECT_FALSE(r.hasDxf());
  }
}

TEST(RouteRefusals, DExponentsReadAsE) {
  QString start = u"1D2"_qs;
  EXPECT_EQ(AlignmentStartChainage(start), 100);
  EXPECT_EQ(StartChainageValue(u"0+1d1"_qs), 10);
  bool ok = true;
  EXPECT_EQ(StrictAlignmentNumber(u" 2.5D3 "_qs, ok), 2500);
  EXPECT_TRUE(ok);
  AlignmentRun r(u"P0,0,0\nP1,1D2,0\n"_qs, "DNE", "zhixian_csv", 0, u"1D2"_qs);
  TurningPointTable(r.job, r.state, r.ui, r.port);
  EXPECT_TRUE(r.points().contains(u" 0+200.0,P1,0.00,100.00,\n"_qs)) << r.points().toStdString();
  const CurveRoute route = ComputeCurveRoute({{u"A"_qs, {}, 0, 0, 0}, {u"B"_qs, u"r1D2"_qs, 100, 100, 0},
                                              {u"C"_qs, {}, 100, 200, 0}},
                                             0);
  EXPECT_EQ(route.elements[1].Radius, 100);
}

}  // namespace
}  // namespace velmora
