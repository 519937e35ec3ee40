// The check plots: scale fitting, axes, end markers and the centre of mode mid, as primitives.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include <tuple>

#include "rtksections/rtk_plan_plot.h"
#include "app/app_state.h"

namespace velmora::test {
namespace {

struct P {
  const char* name;
  const char* code;
  double n, e;
};

void Fill(AppState& s, std::initializer_list<P> points) {
  s.rtkPoints.resize(static_cast<int>(points.size()));
  int i = 0;
  for (const P& p : points) {
    ++i;
    s.rtkPoints.RtkNames[i] = p.name;
    s.rtkPoints.RtkCodes[i] = p.code;
    s.rtkPoints.RtkNorthings[i] = QString::number(p.n, 'f', 3);
    s.rtkPoints.RtkEastings[i] = QString::number(p.e, 'f', 3);
    s.rtkPoints.RtkElevations[i] = QString("1");
  }
  s.current.PointCount = i;
}

std::vector<const PlotPrimitive*> Of(const PlanPlot& plot, PlotPrimitive::Kind kind) {
  std::vector<const PlotPrimitive*> l;
  for (const PlotPrimitive& p : plot.items) {
    if (p.kind == kind) l.push_back(&p);
  }
  return l;
}
QStringList Texts(const PlanPlot& plot) {
  QStringList l;
  for (const PlotPrimitive* p : Of(plot, PlotPrimitive::Kind::Text)) l << p->text;
  return l;
}

TEST(RtkCheckPlot, FittedScaleAndAxes) {
  AppState s;
  Fill(s, {{"a", "hz", 1000, 2000}, {"b", "hy", 1000, 2050}});
  int32_t scale = 2000;
  PlanPlot plot = PlotRtkSectionByMode(s.rtkPoints, 2, "auto", true, scale, s.rtk);
  EXPECT_EQ(scale, 488);
  EXPECT_NEAR(Of(plot, PlotPrimitive::Kind::Dot)[1]->x1, 10 + 100 * 50 / static_cast<double>(48.8f), 1e-9);
  EXPECT_EQ(plot.nominalHeight, 6390);
  // 1:2000: labels every 20 m; 44 m gives a 40 m axis, 45 m a 50 m axis with an unlabelled end tick.
  for (auto [range, end, labels] : {std::tuple{44.0, 30.0, QStringList{" 0 ", " 20 ", " 40 "}},
                                    std::tuple{45.0, 35.0, QStringList{" 0 ", " 20 ", " 40 "}}}) {
    Fill(s, {{"a", "", 1000, 2000}, {"b", "", 1000, 2000 + range}});
    scale = 2000;
    plot = PlotRtkSectionByMode(s.rtkPoints, 2, "z_y_zhexian", false, scale, s.rtk);
    EXPECT_EQ(plot.items.front().x2, end) << range;
    QStringList axis = Texts(plot).filter(QRegularExpression("^ \\d+ $")).mid(0, labels.size());
    EXPECT_EQ(axis, labels) << range;
  }
  // A scale of 0 is never divided by.
  Fill(s, {{"a", "", 1000, 2000}});
  scale = 2000;
  plot = PlotRtkSectionByMode(s.rtkPoints, 1, "auto", true, scale, s.rtk);
  EXPECT_EQ(scale, 0);
  EXPECT_EQ(plot.message, "绘图出现异常，请调整横向比例尺设置！");
  EXPECT_TRUE(plot.items.empty());
  EXPECT_EQ(PlanRangePad(50), 5);
  EXPECT_EQ(PlanRangePad(50.5), 10);
  EXPECT_EQ(PlanRangePad(0.5), 0);
}

TEST(RtkCheckPlot, EndMarkersByMode) {
  AppState s;
  // From the right: hy moves to point 1 and gets a blue marker of radius 1.0.
  Fill(s, {{"l", "hz", 1000, 2000}, {"m", "", 1000, 2010}, {"r", "hy", 1000, 2020}});
  int32_t scale = 2000;
  PlanPlot plot = PlotRtkSectionByMode(s.rtkPoints, 3, "y_z_zhixian", false, scale, s.rtk);
  EXPECT_EQ(s.rtkPoints.RtkNames[1], "r");
  auto circles = Of(plot, PlotPrimitive::Kind::Circle);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_EQ(circles[0]->radius, 1.0);
  EXPECT_EQ(circles[0]->rgb, 0x0000FFu);
  EXPECT_FALSE(Texts(plot).contains("左"));
  // auto: red and blue markers of radius 1.5; the RtkMidIndex is 0.
  Fill(s, {{"r", "hy", 1000, 2020}, {"m", "", 1000, 2010}, {"l", "hz", 1000, 2000}});
  plot = PlotRtkSectionByMode(s.rtkPoints, 3, "auto", false, scale, s.rtk);
  circles = Of(plot, PlotPrimitive::Kind::Circle);
  ASSERT_EQ(circles.size(), 2u);
  EXPECT_EQ(circles[0]->radius, 1.5);
  EXPECT_EQ(s.rtk.RtkMidIndex, 0);
  // Coinciding ends: no marker.
  Fill(s, {{"l", "hz", 1000, 2000}, {"m", "", 1010, 2010}, {"r", "hy", 1000, 2000}});
  plot = PlotRtkSectionByMode(s.rtkPoints, 3, "auto", false, scale, s.rtk);
  EXPECT_TRUE(Of(plot, PlotPrimitive::Kind::Circle).empty());
}

TEST(RtkCheckPlot, MidCentre) {
  AppState s;
  int32_t scale = 2000;
  // Six points, header at 1, hy at 2, hz at 4: M = 4.
  Fill(s, {{"0+000", "n", 1000, 2010}, {"r", "hy", 1000, 2020}, {"a", "", 1000, 2005}, {"l", "hz", 1000, 2000},
           {"b", "", 1000, 2015}, {"c", "", 1000, 2012}});
  PlanPlot plot = PlotRtkSectionSimple(s.rtkPoints, 6, false, scale, s.rtk);
  EXPECT_EQ(s.rtk.RtkMidIndex, 4);
  EXPECT_EQ(s.rtkPoints.RtkNames[4], "0+000");
  auto circles = Of(plot, PlotPrimitive::Kind::Circle);
  ASSERT_EQ(circles.size(), 3u);
  EXPECT_EQ(circles[0]->radius, 1.9);
  EXPECT_EQ(circles[0]->rgb, 0xFF00FFu);
  // Four points: the hy swap moves the header on to point 2.
  Fill(s, {{"0+000", "n", 1000, 2010}, {"r", "hy", 1000, 2020}, {"a", "", 1000, 2005}, {"l", "hz", 1000, 2000}});
  PlotRtkSectionSimple(s.rtkPoints, 4, false, scale, s.rtk);
  EXPECT_EQ(s.rtk.RtkMidIndex, 2);
  // No header point: points and axes only.
  Fill(s, {{"l", "hz", 1000, 2000}, {"r", "hy", 1000, 2020}});
  plot = PlotRtkSectionSimple(s.rtkPoints, 2, false, scale, s.rtk);
  EXPECT_EQ(s.rtk.RtkMidIndex, 0);
  EXPECT_TRUE(Of(plot, PlotPrimitive::Kind::Circle).empty());
  EXPECT_EQ(Of(plot, PlotPrimitive::Kind::Dot).size(), 2u);
}

}  // namespace
}  // namespace velmora::test
