// The horizontal pairs check (waixian) and the elevation preview that the later checkers share.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>

#include "check_support.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/section_preview.h"

namespace velmora::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

// A station followed by pairs of signed distance and elevation. No "p" closes the section here; it
// ends with its line. The blanks around the numbers are part of the test, as they must not disturb
// the reading.
const QString kExample =
    QStringLiteral("0+000, -45.32 , 80.23, -15.32 , 82.66, 0.0 , 82.21,  16.3 , 81.97,31.6,82.55\n");

struct PairsRun : ElevationFixture {
  explicit PairsRun(const QString& book, const char* layout = "waixian") : ElevationFixture(book, layout) {}
};

TEST(HorizontalPairsCheck, ExampleLineIsShownSortedAndDrawn) {
  PairsRun r(kExample);
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.state.current.PointCount, 5);
  // Points are counted from 1: the pair at distance 0.0 is the third from the left.
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  // The stored distances are measured from the leftmost point, not from the centre. With -45.32 as
  // the origin, -15.32 becomes 30, the centre 45.32, 16.3 becomes 61.62 and 31.6 becomes 76.92.
  EXPECT_THAT(r.distances(), ElementsAre(0, DoubleNear(30, 1e-9), DoubleNear(45.32, 1e-9), DoubleNear(61.62, 1e-6),
                                         DoubleNear(76.92, 1e-6)));
  // The list keeps the distances signed and written as in the book, "0.0" included, although the
  // stored ones have been shifted.
  EXPECT_EQ(r.window.rawText, QStringLiteral("       0+000\r\n      -45.32,    80.23\r\n      -15.32,    82.66\r\n"
                                             "      0.0,    82.21\r\n      16.3,    81.97\r\n      31.6,    82.55\r\n"));
  EXPECT_EQ(r.window.statusText, QStringLiteral("正在检查断面名称 : 0+000"));
  EXPECT_EQ(r.state.check.DxMarkIndex, kNoDxMark);
  EXPECT_EQ(r.state.check.stationAt(1), QStringLiteral("0+000"));
  EXPECT_FALSE(r.wide.primitives().empty());
  // The book holds one section, so the next step meets the end of the file and shows the summary.
  // The answer has to be waiting before that.
  r.ui.answer(Answer::Ok);
  r.run.step();
  EXPECT_EQ(r.messages().back(), QStringLiteral("检查结束|无错误,继续下一步！"));
}

class HorizontalPairsFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(HorizontalPairsFaults, RaiseTheirBoxWithItsOutcome) { ExpectFault<PairsRun>(GetParam()); }

// Each row gives a name, the layout, the book, the answer to the box, the box as title|text,
// whether the run goes on, and how often the window was asked to close. Abort asks it to close
// once, while Retry and Ok end the run and leave it open. Ignore goes on where the fault allows
// it; 16.3P does not, and the 0-100 row ends because its only section lies before the start. The
// limits show in the texts: 600 is outside 500 to -300, and 2080 is above 2000.
const FaultCase kPairsFaults[] = {
    {"DistanceTypo", "waixian", u"0+000,0,80,1e400,81\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的距离“1e400”不是数字，检查停止。\r错误在文件 <book> 第 1 行。", false, 0},
    {"NoComma", "waixian", u"0+000\n", Answer::Ok, u"无截止符距离、高程数据检查|第一个逗号不存在。0+000\r错误在文件 <book> 第 1 行。", false, 0},
    {"StationForm", "waixian", u"100,0,80\n", Answer::Abort, u"距离、高程模式数据检查|100位置桩号是否正确，请检查文件<book>", false, 1},
    {"StationCode", "waixian", u"0+000QQ,0,80\n", Answer::Ignore, u"桩号后字符是否合理判断|0+000QQ --- QQ\r字符没有定义，无法正常使用：桩号 0+000", true, 0},
    {"TrailingComma", "waixian", u"0+000,0,80,\n", Answer::Ok, u"距离、高程模式数据检查|间距位置无数据,可能多余逗号存在：0+000\r错误在文件 <book> 第 1 行。", false, 0},
    // On the file's last line a distance without its elevation is a file cut inside its section, named
    // with the line the file ends on; before another line it is a line short of its elevation.
    {"LoneDistance", "waixian", u"0+000,0\n", Answer::Ok,
     u"距离、高程模式数据检查|桩号 0+000 的断面数据不完整（间距 0 之后没有高程），文件已结束，检查终止。\r文件 <book> 在第 1 行结束。", false, 0},
    {"LoneDistanceBeforeALine", "waixian", u"0+000,0,80,5\n0+100,0,81\n", Answer::Ok,
     u"距离、高程模式数据检查|间距位置无数据,可能多余逗号存在：0+000\r错误在文件 <book> 第 1 行。", false, 0},
    {"StationInDistance", "waixian", u"0+000,0+5,80\n", Answer::Ok, u"距离、高程模式数据检查|间距位置出现桩号,数据读取紊乱：0+000\r错误在文件 <book> 第 1 行。", false, 0},
    {"DistanceRange", "waixian", u"0+000,0,80,600,81\n", Answer::Retry, u"距离、高程模式数据检查|间距超限 : 500 --- -300 : 600", false, 0},
    {"DistanceCode", "waixian", u"0+000,0,80,5QQ,81\n", Answer::Ignore, u"距离后字符是否合理判断|5QQ --- QQ\r字符没有定义，无法正常使用：桩号 0+000 第 2 点", true, 0},
    {"TerminatorOnDistance", "waixian", u"0+000,0,80,16.3P,81\n", Answer::Ignore,
     u"距离、高程模式数据检查|数据终止符 p 的在间距后，16.3\r\n读取数据紊乱", false, 0},
    {"StationInElevation", "waixian", u"0+000,0,0+80\n", Answer::Ok, u"距离、高程模式数据检查|高程位置出现桩号,数据读取紊乱：<book>\r错误在文件 <book> 第 1 行。", false, 0},
    {"ElevationRange", "waixian", u"0+000,0,2080\n", Answer::Abort, u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 2080", false, 1},
    // A section before the start (0-100) is tested too; the run then ends with the summary.
    {"EmptyElevation", "waixian", u"0-100,0,,5,80\n", Answer::Ignore, u"数据提示|断面 0-100 的高程为空，高程字符非法定义。", false, 0},
    // A distance and its comma closing the file: cut inside its section, as the computation reads it.
    {"EmptyElevationAtTheEnd", "waixian", u"0-100,0,\n", Answer::Ok,
     u"距离、高程模式数据检查|桩号 0-100 的断面数据不完整（间距 0 之后没有高程），文件已结束，检查终止。\r文件 <book> 在第 1 行结束。", false, 0},
    {"RepeatedDistance", "waixian", u"0+000,0,80,5,81,5,82\n", Answer::Ignore, u"数据提示|0+000 距离输入重复 5", true, 0},
};

INSTANTIATE_TEST_SUITE_P(Checks, HorizontalPairsFaults, ::testing::ValuesIn(kPairsFaults), FaultName);

// Ignore is offered but not accepted here: a second box says so and the run ends. The fault is
// therefore not counted among the errors passed, and the count stays 0.
TEST(HorizontalPairsCheck, TheTerminatorOnADistanceCannotBeIgnored) {
  PairsRun r(QStringLiteral("0+000,0,80,16.3P,81\n"));
  r.ui.answer(Answer::Ignore);
  r.start();
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("距离、高程模式数据检查|数据终止符 p 的在间距后，16.3\r\n读取数据紊乱"),
                                        QStringLiteral("数据读取紊乱错误提示|    该问题不能忽略，首先返回修改\r\n原始数据文件 ： ") +
                                            r.boxes.DataFileName));
  EXPECT_FALSE(r.run.running());
  EXPECT_EQ(r.state.check.ProcessedCount, 0);
}

TEST(HorizontalPairsCheck, SkippedSectionsAreTestedAndListed) {
  // Blank lines before and between the sections are passed over in this layout, whereas in a
  // levelling book an empty line ends the data.
  PairsRun r(QStringLiteral("\n0+000,0,80,600,81\n   \n0+100,0,80,5,81\n"));
  r.boxes.StartStationText = QStringLiteral("0+050");
  // This answers the box for 0+000. That section lies before the start 0+050, yet its distance 600
  // is still tested against the limits. It also enters the station list, which is why the count is
  // 2 although only 0+100 is shown.
  r.ui.answer(Answer::Ignore);
  r.start();
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("距离、高程模式数据检查|间距超限 : 500 --- -300 : 600")));
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+100"));
  EXPECT_EQ(r.state.check.StationListCount, 2);
  EXPECT_EQ(r.window.rawText, QStringLiteral("       0+100\r\n      0,    80\r\n      5,    81\r\n"));
}

// A section past the end ends the check with its summary: no question, no error counted.
TEST(HorizontalPairsCheck, PastTheEndEndsTheCheckUncounted) {
  PairsRun r(QStringLiteral("20+000,0,80,5,81\n"));
  r.ui.answer(Answer::Ok);
  r.start();
  EXPECT_EQ(r.state.check.ProcessedCount, 0);
  EXPECT_FALSE(r.run.running());
  // The run is over but the window is not asked to close, so the user can start another one.
  EXPECT_EQ(r.window.unloads, 0);
  ASSERT_EQ(r.messages().size(), 1);
  EXPECT_FALSE(r.messages().front().contains(QStringLiteral("当前桩号大于终点桩号"))) << r.messages().front().toStdString();
}

TEST(HorizontalPairsCheck, MinusStationsAndNonStandardNumbers) {
  // The minus in "1-050" both separates kilometres from metres and makes the whole station
  // negative: 1 km and 50 m before the origin is -1050. The start "2-000" is -2000, so the section
  // lies inside the range.
  PairsRun r(QStringLiteral("1-050,0,80,5,81\nK1,0,80,5,81\n"));
  r.boxes.StartStationText = QStringLiteral("2-000");
  // Queued ahead of time: start() shows 1-050 without a question, and the answer is used by the
  // step that reaches K1.
  r.ui.answer(Answer::Ignore);  // K1 has neither sign
  r.start();
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, -1050);
  r.run.step();
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, -1050);  // kept from the section before

  PairsRun n(QStringLiteral("a,0,80,5,81\nb,-5,80,0,81\n"));
  n.boxes.StationKindCode = StationKind::Numbered;
  // For numbered sections the range counts positions in the book, whatever the names are. Start 2
  // passes over "a" and shows "b", which stands in slot 2 of the list because "a" was still
  // entered in slot 1.
  n.boxes.StartStationText = QStringLiteral("2");
  n.boxes.EndStationText = QStringLiteral("9");
  n.start();
  EXPECT_EQ(n.state.current.CurrentStationText, QStringLiteral("b"));
  EXPECT_EQ(n.window.startText, QStringLiteral("2"));
  EXPECT_EQ(n.state.check.stationAt(2), QStringLiteral("b"));
}

// --- The elevation preview ---

struct ElevationPreview : PreviewFixture {
  using PreviewFixture::PreviewFixture;
  // The preview settings are taken from the state at each call, so a test can change a scale and
  // draw again with the same fixture. The result is false when the section was refused.
  bool draw() { return DrawElevationSectionPreview(state, ui, wide, PreviewOf(state)); }
};

TEST(ElevationPreview, MarksTheDxPointInRedAndMakesTheVerticalTest) {
  ElevationPreview p({0, 12.5, 30}, {80.3, 80.23, 104}, 3);
  // The mark counts points from 1, so 2 is the point at distance 12.5. The circle below is looked
  // for there.
  p.state.check.DxMarkIndex = 2;
  // 79 to 104 m is 125 units at 1:200, more than 1.5 view heights: refused; drawn at 1:500.
  EXPECT_FALSE(p.draw());
  EXPECT_EQ(p.ui.messages().back().text, PreviewHeightWarning());
  // At 1:500 the same 25 m take 50 units in place of 125, which fits the view.
  p.state.check.PreviewScaleV = 500;
  ASSERT_TRUE(p.draw());
  int red = 0;
  for (const CanvasPrimitive& c : p.wide.primitives()) {
    if (c.colour != 0xFF0000) continue;
    ++red;
    if (c.kind == CanvasPrimitive::Circle) {
      EXPECT_NEAR(c.x1, 12.5, 1e-5);
      EXPECT_DOUBLE_EQ(c.x2, 1.2);
    }
  }
  // Two red shapes belong to the mark, the circle and one more. Everything else in the drawing
  // must keep another colour.
  EXPECT_EQ(red, 2);
  EXPECT_EQ(p.state.check.PreviousSectionName, QString());

  // A fresh fixture, so that its message list holds only the box for the width. The elevations
  // span just 1 m, which leaves the 600 m of distance as the reason for refusal.
  ElevationPreview tooWide({0, 300, 600}, {80, 81, 80}, 2);
  EXPECT_FALSE(tooWide.draw());
  EXPECT_THAT(tooWide.messages(),
              ElementsAre(QStringLiteral("检查基础数据错误提示|横向比例偏大，图形不能正常显示，修改参数重新绘制图形。")));
}

// With no vertical test, a damaged elevation passed with Ignore (here 8.4e28, or infinity) would
// need an elevation axis of countless ticks: the section is refused as too tall, nothing is drawn.
TEST(ElevationPreview, ElevationsBeyondAnyGroundAreNotDrawn) {
  // The large values are finite, so a test for infinity alone would let them through. At 8.4e28
  // neighbouring doubles lie far more than a metre apart, and adding a tick of a few metres would
  // not change the value at all: a loop along the axis would never advance.
  for (double e : {8.4e28, -8.4e28, std::numeric_limits<double>::infinity()}) {
    ElevationPreview p({0, 5, 10}, {80, e, 81}, 1);
    EXPECT_FALSE(p.draw());
    EXPECT_THAT(p.messages(),
                ElementsAre(QStringLiteral("图形检查数据提示|竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。")));
    EXPECT_TRUE(p.wide.primitives().empty());
  }
}

TEST(ElevationPreview, FlatSectionAndTheLadders) {
  // Both points lie at 80.3, so the section has no height of its own. The axis must still get a
  // usable range around it, here 79 to 83.
  ElevationPreview flat({0, 10}, {80.3, 80.3}, 1);
  flat.state.check.PreviewScaleV = 100;
  ASSERT_TRUE(flat.draw());
  const QStringList t = flat.texts();
  // The elevation labels are the last texts drawn, from the bottom up, so the final five are
  // enough to check the axis.
  EXPECT_THAT(t.mid(t.size() - 5), ElementsAre(" 79 ", " 80 ", " 81 ", " 82 ", " 83 "));
  EXPECT_EQ(ElevationPreviewDistanceStep(3), 1);
  EXPECT_EQ(ElevationPreviewDistanceStep(25), 10);
  // The steps come from fixed rungs and are not in proportion to the argument: 25 gives 10, while
  // 50 already gives 100, more than the argument itself.
  EXPECT_EQ(ElevationPreviewDistanceStep(50), 100);
  // The elevation step also depends on the distance step, so the two functions have to be changed
  // together.
  EXPECT_EQ(ElevationPreviewElevationStep(3, ElevationPreviewDistanceStep(5)), 5);
}

}  // namespace
}  // namespace velmora::test
