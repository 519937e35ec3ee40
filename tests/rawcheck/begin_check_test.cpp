// The BEGIN and vertical pairs checks (begin, waixian_sx, begindouhao).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_support.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/section_preview.h"

namespace velmora::test {
namespace {

using ::testing::ElementsAre;

struct BeginRun : ElevationFixture {
  explicit BeginRun(const QString& book, const char* layout = "begin") : ElevationFixture(book, layout) {}
  // The stations shown by stepping to the end of the file.
  QStringList stepThrough() {
    QStringList shown;
    start();
    while (run.running()) {
      shown << state.current.CurrentStationText;
      run.step();
    }
    return shown;
  }
};

TEST(BeginCheck, HeadersNameTheirSectionsAndTheLastIsShownAtTheEnd) {
  BeginRun r(QStringLiteral("BEGIN,00000.000:0001\n-5,81\n0,82\nEND\n10,80.5\nBEGIN,0+100:0002\n0,80\nbegin, 0+200\n0,80\n"
                            "BEGIN,01250.5:0003\n0,80\nBEGIN,0+100,\n0,80\nBEGIN\n0,80\n"));
  r.state.check.PreviousStationValue = 5000;  // no order boxes here
  r.boxes.press = ElevationCheckPress::Previous;
  r.ui.answerAllWithFirstButton();
  EXPECT_THAT(r.stepThrough(), ElementsAre("0+000.000", "0+100", "0+200", "1+250.500", "0+100", "BEGIN"));
  EXPECT_EQ(r.messages().back(), QStringLiteral("检查结束|无错误,继续下一步！"));
  EXPECT_EQ(r.ui.messages().size(), 1u);
  // A new run in the same window starts with the file's end not met: its last section is shown again.
  EXPECT_THAT(r.stepThrough(), ElementsAre("0+000.000", "0+100", "0+200", "1+250.500", "0+100", "BEGIN"));
}

TEST(BeginCheck, FirstSectionIsSortedAndEchoed) {
  BeginRun r(QStringLiteral("BEGIN,0+000:0001\n10,80.5\n-5,81.0\n0.0dx,82.0\nEND\n0+100\n0,80\n"));
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_EQ(r.state.current.CentreIndex, 2);
  EXPECT_THAT(r.distances(), ElementsAre(0, 5, 15));
  EXPECT_THAT(r.values(), ElementsAre(81, 82, 80.5));
  EXPECT_EQ(r.state.check.DxMarkIndex, kNoDxMark);  // the DX point is the centre
  EXPECT_EQ(r.window.rawText, QStringLiteral("       0+000\r\n      10,    80.5\r\n      -5,    81.0\r\n"
                                             "      0.0dx,    82.0\r\n"));
  EXPECT_EQ(r.window.startText, QStringLiteral("0+000"));
  EXPECT_EQ(r.state.check.PreviousSectionName, QStringLiteral("0+100"));
  EXPECT_EQ(r.state.check.StationListCount, 2);
  EXPECT_THAT(std::vector<QString>(r.state.check.StationList.begin() + 1, r.state.check.StationList.begin() + 3),
              ElementsAre("0+000", "0+000"));
}

// The points read after a call that showed a section are those of the section whose station line
// that call read: a fault among them names that station, not the one shown before it.
TEST(BeginCheck, AFaultAfterAShownSectionNamesItsOwnStation) {
  for (const char* layout : {"begin", "waixian_sx", "begindouhao"}) {
    SCOPED_TRACE(layout);
    BeginRun r(QStringLiteral("0+000\n0,80\n5,81\n0+100\n0,80\n5,8O.5\n0+200\n0,80\n"), layout);
    r.ui.answerAllWithFirstButton();
    r.start();
    ASSERT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+000"));
    r.run.step();
    EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("距离、高程模式数据检查|断面 0+100 的高程“8O.5”不是数字，检查停止。")));
    EXPECT_FALSE(r.run.running());
  }
}

TEST(BeginCheck, IntervalsAndTheDxMark) {
  BeginRun r(QStringLiteral("0+000\n-5,81\n-3,82\n0,83\n4,84\n6,85\n"), "waixian_sx");
  r.boxes.DistanceModeCode = DistanceMode::Intervals;
  r.start();
  EXPECT_THAT(r.distances(), ElementsAre(0, 5, 8, 12, 18));

  BeginRun dx(QStringLiteral("0+000\n-20,81\n12.5dx,80.23\n0,83\n5DX,82\n"));
  dx.start();
  // Sorted: -20, 0, 5, 12.5; the first point coded DX is 5DX, not the centre (k = 2).
  EXPECT_EQ(dx.state.check.DxMarkIndex, 3);
}

TEST(BeginCheck, AStartBetweenTwoStationsShowsTheNextSectionWithItsOwnPoints) {
  const QString book = QStringLiteral("0+000\n0,80\n0+050\n0,81\n0+100\n0,82\n5,83\n");
  BeginRun between(book);
  between.boxes.StartStationText = QStringLiteral("0+060");
  between.start();
  EXPECT_EQ(between.state.current.CurrentStationText, QStringLiteral("0+100"));
  EXPECT_THAT(between.values(), ElementsAre(82, 83));

  BeginRun on(book);
  on.boxes.StartStationText = QStringLiteral("0+050");
  on.start();
  EXPECT_EQ(on.state.current.CurrentStationText, QStringLiteral("0+050"));
  EXPECT_THAT(on.values(), ElementsAre(81));
  EXPECT_EQ(on.window.rawText, QStringLiteral("       0+050\r\n      0,    81\r\n"));

  BeginRun numbered(QStringLiteral("a\n0,80\nb\n0,81\nc\n0,82\nd\n0,83\n"));
  numbered.boxes.StationKindCode = StationKind::Numbered;
  numbered.boxes.StartStationText = QStringLiteral("3");
  numbered.boxes.EndStationText = QStringLiteral("9");
  numbered.start();
  EXPECT_EQ(numbered.state.current.CurrentStationText, QStringLiteral("c"));
  EXPECT_EQ(numbered.window.startText, QStringLiteral("3"));
  EXPECT_THAT(numbered.values(), ElementsAre(82));
}

TEST(BeginCheck, StationOrderIsTestedOnlyWhenSteppingForward) {
  BeginRun r(QStringLiteral("0+100\n0,80\n0+100\n0,81\n"));
  r.start();
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("距离、高程模式数据检查|当前桩号大于下一个断面是否正常：0+100")));
  EXPECT_EQ(r.ui.messages()[0].icon, Icon::Information);
  EXPECT_EQ(r.state.check.ProcessedCount, 0);

  BeginRun back(QStringLiteral("0+100\n0,80\n0+100\n0,81\n"));
  back.boxes.press = ElevationCheckPress::Previous;
  back.start();
  EXPECT_TRUE(back.ui.messages().empty());
}

// Stations stepping back are told, not refused: the check reads to the file's end whatever the end
// station, so a section of the range after one past the end is shown too, nothing of the range left
// out; the step back is counted as an error of the summary, since the computation refuses the file
// (it once ended "无错误").
TEST(BeginCheck, StationsSteppingBackAreToldAndEverySectionOfTheRangeShown) {
  for (const char* layout : {"begin", "waixian_sx", "begindouhao"}) {
    SCOPED_TRACE(layout);
    BeginRun r(QStringLiteral("0+000\n0,80\n0+100\n0,81\n0+050\n0,82\n"), layout);
    r.boxes.EndStationText = QStringLiteral("0+075");
    EXPECT_THAT(r.stepThrough(), ElementsAre(QStringLiteral("0+000"), QStringLiteral("0+050")));
    EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("距离、高程模式数据检查|当前桩号大于下一个断面是否正常：0+050"),
                                          QStringLiteral("检查结束|数据共存在错误提示  1 处，请进一步核实！")));
  }
}

class BeginFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(BeginFaults, RaiseTheirBoxWithItsOutcome) { ExpectFault<BeginRun>(GetParam()); }

const FaultCase kBeginFaults[] = {
    // Digits after the second comma: the elevation's decimals written after a comma ("82,45"), which
    // the computation refuses; the check ends there, naming the station and the line.
    {"DecimalComma", "begin", u"0+000\n0dx,82,45\n0+100\n", Answer::Ok,
     u"距离、高程模式数据检查|桩号 0+000 的测点行“0dx,82,45”第二个逗号后是数字：高程可能用逗号写了小数点（应为 82.45），检查终止。\r检查数据文件 :<book>",
     false, 0},
    {"ElevationTypo", "begin", u"0+000\n0,8O.25\n0+100\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的高程“8O.25”不是数字，检查停止。", false, 0},
    {"StationInDistance", "begin", u"0+000\n1+200,80.23\n0+100\n", Answer::Ok,
     u"距离、高程模式数据检查|间距位置出现桩号,数据读取紊乱：<book>", false, 0},
    {"DistanceRange", "begin", u"0+000\n600,80.23\n0+100\n", Answer::Ignore,
     u"距离、高程模式数据检查|间距超限 : 500 --- -300 : 600", true, 0},
    {"DistanceCode", "begin", u"0+000\n5QQ,80.23\n0+100\n", Answer::Retry,
     u"桩号后字符是否合理判断|5QQ --- QQ\r字符没有定义，无法正常使用：桩号 0+000 第 1 点", false, 0},
    {"TerminatorOnDistanceAbort", "begin", u"0+000\n12.5p,80.23\n0+100\n", Answer::Abort,
     u"距离、高程模式数据检查|数据终止符 p 的在间距后，12.5\r\n读取数据紊乱", false, 1},
    {"EmptyElevation", "begin", u"0+000\n12.5, ,\n0+100\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的高程为空，检查停止。", false, 0},
    {"SecondComma", "begin", u"0+000\n0,80.23,\n0+100\n", Answer::Ok,
     u"距离、高程模式数据检查|高程位置后有多余逗号，数据读取会紊乱：0,80.23,", true, 0},
    {"StationInElevation", "begin", u"0+000\n12.5,1+200\n0+100\n", Answer::Ok,
     u"距离、高程模式数据检查|高程位置出现桩号,数据读取紊乱：<book>", false, 0},
    {"ElevationRange", "begin", u"0+000\n0,20.5\n0+100\n", Answer::Ignore,
     u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 20.5", true, 0},
    // An elevation followed by a letter is no number: named, never read as its leading digits.
    {"ElevationCharacter", "begin", u"0+000\n0,80.2x\n0+100\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的高程“80.2x”不是数字，检查停止。", false, 0},
    {"RepeatedDistance", "begin", u"0+100\n12.5,80\n0,81\n12.5,82\n0+200\n", Answer::Ignore,
     u"数据提示|0+100 距离输入重复 12.5", true, 0},
    // The comma form tests the code before the distance's limits.
    {"CommaFormCodeFirst", "begindouhao", u"0+000\n600QQ,80.23,\n0+100\n", Answer::Retry,
     u"桩号后字符是否合理判断|600QQ --- QQ\r字符没有定义，无法正常使用：桩号 0+000 第 1 点", false, 0},
};

INSTANTIATE_TEST_SUITE_P(Checks, BeginFaults, ::testing::ValuesIn(kBeginFaults), FaultName);

TEST(BeginCheck, TheCommaFormAcceptsACommaAfterTheElevation) {
  BeginRun r(QStringLiteral("0+000\n-5,81.5,\n0,80.23,\n0+100\n"), "begindouhao");
  r.start();
  EXPECT_TRUE(r.ui.messages().empty());
  EXPECT_EQ(r.window.rawText, QStringLiteral("       0+000\r\n      -5 ,    81.5 ,\r\n      0 ,    80.23 ,\r\n"));
  EXPECT_THAT(r.values(), ElementsAre(81.5, 80.23));
}

}  // namespace
}  // namespace velmora::test
