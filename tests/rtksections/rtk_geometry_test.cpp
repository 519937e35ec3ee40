// Section geometry: azimuths, distances by mode with the offset question, the exchange sort, the
// re-based texts, labels and the centre index.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/numtext.h"
#include "rtk_support.h"
#include "rtksections/rtk_geometry.h"
#include "support/scripted_ui.h"

namespace velmora::test {
namespace {

TEST(RtkGeometry, AzimuthQuadrants) {
  struct Case {
    double dn, de, expected;
  } cases[] = {
      {0, 10, kRtkPi - std::atan(1e11)},      // due east: the zero northing difference is taken as 1e-10
      {0, -10, 2 * kRtkPi - std::atan(1e11)},  // due west
      {10, 0, 0},                     // north
      {-10, 0, kRtkPi},               // south
      {10, 10, std::atan(1.0)},
      {-10, 10, kRtkPi - std::atan(1.0)},
      {0, 0, 0},                      // coinciding points have no direction: 0
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(RtkAzimuth(100, 200, 100 + c.dn, 200 + c.de, kRtkPi), c.expected, 1e-9) << c.dn << "," << c.de;
  }
  // π is an argument: the plots take 3.1415.
  EXPECT_NEAR(RtkAzimuth(0, 0, -1, 0, kRtkPlotPi), 3.1415, 1e-12);
}

// A base line due north, 100 m long, with one point 50 m along it and `offset` metres to the east.
void SetOffsetSection(AppState& s, double offset) {
  SetRtkSection(s, "0+100", {{"p1", "hz", 1000, 2000, "10"}, {"p2", "", 1050, 2000 + offset, "10"},
                              {"p3", "hy", 1100, 2000, "10"}});
}

TEST(RtkGeometry, OffsetQuestionAboveTheLimitOnly) {
  for (double offset : {3.2, 5.04}) {
    AppState s;
    SetOffsetSection(s, offset);
    ScriptedUi ui;
    std::vector<double> d;
    ASSERT_TRUE(ComputeRtkDistances(s.rtkPoints, 3, "z_y_zhixian", 5, ui, d));
    EXPECT_TRUE(ui.messages().empty()) << offset;
    EXPECT_NEAR(d[2], std::hypot(50.0, offset), 1e-9);
  }
  struct Case {
    Answer answer;
    bool goesOn;
    double d2;
  } cases[] = {{Answer::Yes, true, 50}, {Answer::No, true, std::hypot(50.0, 5.06)}, {Answer::Cancel, false, 0}};
  for (const Case& c : cases) {
    AppState s;
    SetOffsetSection(s, 5.06);
    ScriptedUi ui;
    ui.answer(c.answer);
    std::vector<double> d;
    EXPECT_EQ(ComputeRtkDistances(s.rtkPoints, 3, "z_y_zhixian", 5, ui, d), c.goesOn);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, "p2点偏离航线，偏离值： 5.1m\r\n \r\n是否进行距离改正");
    EXPECT_EQ(ui.messages()[0].title, "RTK 一步成计算提示");
    EXPECT_EQ(ui.messages()[0].buttons, Buttons::YesNoCancel);
    EXPECT_EQ(ui.messages()[0].icon, Icon::Question);
    if (c.goesOn) {
      EXPECT_NEAR(d[2], c.d2, 1e-9);
    }
  }
  // From the right end the projection is negative.
  AppState s;
  SetOffsetSection(s, 6);
  ScriptedUi ui;
  ui.answer(Answer::Yes);
  std::vector<double> d;
  ASSERT_TRUE(ComputeRtkDistances(s.rtkPoints, 3, "y_z_zhixian", 5, ui, d));
  EXPECT_NEAR(d[2], -50, 1e-9);
  EXPECT_NEAR(d[3], -100, 1e-9);
}

TEST(RtkGeometry, NegativeOffsetAndCoincidingEndsAskNothing) {
  // A point seen at an azimuth beyond π from the base line has a negative offset.
  AppState s;
  SetRtkSection(s, "0+100", {{"p1", "", 1000, 2000, "1"}, {"p2", "", 1050, 2000 - 30, "1"},
                             {"p3", "", 1100, 2000 + 10, "1"}});
  ScriptedUi ui;
  std::vector<double> d;
  ASSERT_TRUE(ComputeRtkDistances(s.rtkPoints, 3, "auto", 5, ui, d));
  EXPECT_TRUE(ui.messages().empty());
  // First and last points coincide: no base line, the section is refused naming both.
  SetRtkSection(s, "0+100", {{"p1", "", 1000, 2000, "1"}, {"p2", "", 1050, 2040, "1"}, {"p3", "", 1000, 2000, "1"}});
  EXPECT_FALSE(ComputeRtkDistances(s.rtkPoints, 3, "z_y_zhixian", 5, ui, d));
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("断面首点p1与末点p3坐标相同，无法确定断面方向，请检查数据！"));
}

std::vector<QString> Rebased(AppState& s, const char* mode) {
  ScriptedUi ui;
  std::vector<double> d;
  const int n = s.current.PointCount;
  EXPECT_TRUE(ComputeRtkDistances(s.rtkPoints, n, mode, 5, ui, d));
  RtkExchangeSort(d, s.rtkPoints, n);
  return RtkRebasedDistanceTexts(d, n);
}

TEST(RtkGeometry, ModesSortAndRebase) {
  AppState s;
  // From the right end, straight distances 0, 5, 12.
  SetRtkSection(s, "0+100", {{"r", "hy", 1000, 2012, "1"}, {"m", "", 1000, 2007, "2"}, {"l", "", 1000, 2000, "3"}});
  EXPECT_EQ(Rebased(s, "y_z_zhixian"), (std::vector<QString>{"", "0.0", "7.0", "12.0"}));
  EXPECT_EQ(s.rtkPoints.RtkNames[3], "r");  // the right end comes last
  // Polyline from the right with chords 3 and 4.
  SetRtkSection(s, "0+100", {{"a", "", 1000, 2007, "1"}, {"b", "", 1000, 2004, "2"}, {"c", "", 1000, 2000, "3"}});
  EXPECT_EQ(Rebased(s, "y_z_zhexian"), (std::vector<QString>{"", "0.0", "4.0", "7.0"}));
  EXPECT_EQ(s.rtkPoints.RtkNames[1], "c");
  // Polyline from the left follows the listed order, not the straight distance.
  SetRtkSection(s, "0+100", {{"a", "", 1000, 2000, "1"}, {"b", "", 1003, 2004, "2"}, {"c", "", 1000, 2008, "3"}});
  EXPECT_EQ(Rebased(s, "z_y_zhexian"), (std::vector<QString>{"", "0.0", "5.0", "10.0"}));
  // "zdy" computes nothing.
  EXPECT_EQ(Rebased(s, "zdy"), (std::vector<QString>{"", "0.0", "0.0", "0.0"}));
  // Re-basing on the smallest distance.
  EXPECT_EQ(RtkRebasedDistanceTexts({0, -3.2, 0, 5.1, 12.4}, 4),
            (std::vector<QString>{"", "0.0", "3.2", "8.3", "15.6"}));
}

TEST(RtkGeometry, SortMovesWholePoints) {
  AppState s;
  SetRtkSection(s, "0+100", {{"a", "x1", 1, 2, "10"}, {"b", "x2", 3, 4, "20"}, {"c", "x3", 5, 6, "30"}});
  std::vector<double> d{0, 9, 1, 5};
  RtkExchangeSort(d, s.rtkPoints, 3);
  const RtkPointArrays& p = s.rtkPoints;
  EXPECT_EQ(d, (std::vector<double>{0, 1, 5, 9}));
  EXPECT_EQ((QStringList{p.RtkNames[1], p.RtkCodes[1], p.RtkNorthings[1], p.RtkEastings[1]}),
            (QStringList{"b", "x2", "3.000", "4.000"}));
  EXPECT_EQ(RtkElevationValue(p.RtkElevations[1]), 20);
  EXPECT_EQ(p.RtkNames[3], "a");
  EXPECT_EQ(RtkElevationValue(p.RtkElevations[3]), 10);
}

TEST(RtkGeometry, LabelsCentreAndCentreCoordinates) {
  EXPECT_EQ(RtkLabel("12.35", " hz "), "12.35hz");
  EXPECT_EQ(RtkLabel("12.35", "  "), "12.35");
  EXPECT_EQ(RtkCentreIndexByLabel({"", "0.0hz", "3.5zdx", "10.0dx"}, 3), 2);  // zdx first marks the centre
  EXPECT_EQ(RtkCentreIndexByLabel({"", "0.0hz", "3.5", "10.0DX"}, 3), 3);
  EXPECT_EQ(RtkCentreIndexByLabel({"", "0.0hz", "3.5"}, 2), 1);
  AppState s;
  SetRtkSection(s, "0+100", {{"a", "hz", 1, 2, "1"}, {"b", "Dx", 3, 4, "1"}});
  double n = -1, e = -1;
  EXPECT_TRUE(RtkCentreCoordinates(s.rtkPoints, 2, n, e));
  EXPECT_EQ(n, 3);
  EXPECT_EQ(e, 4);
  s.rtkPoints.RtkCodes[2] = "y";
  EXPECT_FALSE(RtkCentreCoordinates(s.rtkPoints, 2, n, e));
  EXPECT_EQ(n, 0);
}

}  // namespace
}  // namespace velmora::test
