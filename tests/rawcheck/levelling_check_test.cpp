// The levelling check run: a field book stepped through section by section with the recording
// window and canvas.
#include <gmock/gmock.h>
#include <QDir>

#include <gtest/gtest.h>

#include "check_support.h"
#include "fieldcalc/level_sections.h"
#include "platform/text_reader.h"
#include "rawcheck/levelling_check.h"
#include "rawcheck/levelling_check_job.h"

namespace velmora::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

const QString kExample = QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n");
const QString kTitle = QStringLiteral("数据自检(距离、高差)错误提示");

// The window's boxes at the defaults of gaochacheck.dat, readings in centimetres; start() is its OK.
struct LevellingRun : CheckFixture {
  LevellingCheck run{state, ui, window, canvas};
  LevellingCheckBoxes boxes;
  explicit LevellingRun(const QString& book = kExample) : CheckFixture(book), boxes(LevellingBoxes(dataFile)) {}
  void start() {
    const Made<LevellingCheckJob> made = MakeLevellingCheckJob(boxes);
    if (made.shownTo(ui)) run.StartLevellingCheck(made.job());
  }
};

TEST(LevellingCheck, ExampleSectionPassesEveryCheckAndIsShownSorted) {
  LevellingRun r;
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  EXPECT_TRUE(r.run.running());
  EXPECT_EQ(r.state.current.PointCount, 5);
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  EXPECT_EQ(r.state.check.Shown.centreIndex, 3);
  EXPECT_THAT(r.distances(), ElementsAre(0, 26, 52, 65, 88));
  EXPECT_THAT(r.values(), ElementsAre(DoubleNear(2.63, 1e-6), DoubleNear(2.5, 1e-6), DoubleNear(1.35, 1e-6),
                                      DoubleNear(3.6, 1e-6), DoubleNear(2.96, 1e-6)));
  EXPECT_FLOAT_EQ(r.state.check.InstrumentReading, 1.35f);
  EXPECT_FLOAT_EQ(r.state.check.CentreStakeElevation, 88.88f);
  EXPECT_EQ(r.window.rawText, QStringLiteral("          0+000\r\n    88.88,135\r\n     0,      135\r\n"
                                             "     -26,      250\r\n     -52,      263\r\n     13,      360\r\n"
                                             "     36,      296p\r\n"));
  EXPECT_EQ(r.window.startText, QStringLiteral("0+000"));
  EXPECT_EQ(r.state.check.StationListCount, 1);
  EXPECT_EQ(r.state.check.stationAt(1), QStringLiteral("0+000"));
  EXPECT_EQ(r.state.check.SectionNameText, QStringLiteral("0+000"));
  EXPECT_EQ(r.state.check.PreviousSectionName, QStringLiteral("0+000"));
  EXPECT_FALSE(r.canvas.primitives().empty());
  // Moved by the exchange sort, a value keeps single precision (its texts print 7 digits).
  EXPECT_FALSE(r.state.check.Shown.values[0].single);
  EXPECT_TRUE(r.state.check.Shown.values[2].single);
}

TEST(LevellingCheck, ReadingsInMetresBreakTheLimitsAndTheVerticalScale) {
  LevellingRun r;
  r.boxes.ReadingUnitCode = ReadingUnit::Metre;
  for (int i = 0; i < 6; ++i) r.ui.answer(Answer::Ignore);
  r.start();
  const QString limits = QStringLiteral(" 高差超限 50---30:");
  EXPECT_THAT(r.messages(),
              ElementsAre(kTitle + QStringLiteral("|0+000仪器高超限5--1:135"), kTitle + QStringLiteral("|0+000") + limits + "135",
                          kTitle + QStringLiteral("|0+000") + limits + "250", kTitle + QStringLiteral("|0+000") + limits + "263",
                          kTitle + QStringLiteral("|0+000") + limits + "360", kTitle + QStringLiteral("|0+000") + limits + "296",
                          QStringLiteral("图形检查数据提示|竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。")));
  EXPECT_EQ(r.state.check.ProcessedCount, 6);
  EXPECT_TRUE(r.run.running());
  EXPECT_TRUE(r.canvas.primitives().empty());
}

// One faulty section per row: the box it raises, the answer, and how the run stands afterwards.
struct FaultCase {
  const char* name;
  const char16_t* book;
  Answer answer;
  const char16_t* message;  // title|text of the first box
  bool running;             // the run still holds the book
  int unloads;              // the window asked to close
  bool reset;               // the window made ready for a new run at the faulty station
};

class LevellingFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LevellingFaults, RaiseTheirBoxAndEndAsTheAnswerSays) {
  const FaultCase& c = GetParam();
  LevellingRun r(QString::fromUtf16(c.book));
  r.ui.answerAllWithFirstButton();
  r.ui.answer(c.answer);
  r.start();
  ASSERT_FALSE(r.ui.messages().empty());
  QString expected = QString::fromUtf16(c.message);
  expected.replace(QStringLiteral("<book>"), r.dataFile);
  EXPECT_EQ(r.messages().front(), expected);
  EXPECT_EQ(r.run.running(), c.running);
  EXPECT_EQ(r.window.unloads, c.unloads);
  EXPECT_EQ(r.window.buttons.next.has_value() && !*r.window.buttons.next, c.reset);
}

const FaultCase kFaults[] = {
    {"UndefinedStationCode", u"0+100B,88.88,135,0,135p\n", Answer::Ignore,
     u"数据自检(距离、高差)错误提示|0+100桩号后字符定义不明确 :  B\r\n", true, 0, false},
    {"StationWithoutPlusAbort", u"100,88.88,135,0,135p\n", Answer::Abort,
     u"数据自检(距离、高差)错误提示|桩号后数据无桩号，请检查原始数据文件\r<book>", false, 1, false},
    {"StationWithoutPlusRetry", u"100,88.88,135,0,135p\n", Answer::Retry,
     u"数据自检(距离、高差)错误提示|桩号后数据无桩号，请检查原始数据文件\r<book>", false, 0, true},
    {"CentreElevationLetter", u"0+000,88.8x,135,0,135p\n", Answer::Retry,
     u"数据自检(距离、高差)错误提示|0+000  后视高程位置,非法输入：88.8x\r\n", false, 0, true},
    {"CentreElevationLimit", u"0+000,250,135,0,135p\n", Answer::Abort,
     u"数据自检(距离、高差)错误提示|0+000后视高程超限  200--30:250\r\n", false, 1, false},
    {"StationAtInstrument", u"0+000,88.88,0+100,0,135p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|仪器高位置出现桩号,数据读取紊乱：<book>", false, 0, false},
    {"PointInCentimetres", u"0+000,88.88,135.5,0,135p\n", Answer::Ignore,
     u"数据自检(距离、高差)错误提示|0+000数据单位< . > 非法输入135.5", true, 0, false},
    {"SectionWithoutTerminator", u"0+000,88.88,135,0,135\n0+100,88.88,135,0,135p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|间距位置出现桩号,数据读取紊乱：0+100", false, 0, false},
    {"UndefinedDistanceCodeAbortResets", u"0+000,88.88,135,0,135,5QQ,120p\n", Answer::Abort,
     u"数据自检(距离、高差)错误提示|0+000--5间点位置,字符定义不明确:QQ", false, 0, true},
    {"DistanceLimit", u"0+000,88.88,135,0,135,600,120p\n", Answer::Ignore,
     u"数据自检(距离、高差)错误提示|0+000 距离超限 : 600", true, 0, false},
    {"StationAtReading", u"0+000,88.88,135,0,0+100p\n", Answer::Ok,
     u"数据自检(距离、高差模式)错误提示|0+100p高差位置出现桩号,数据读取紊乱", false, 1, false},
    {"ReadingLetter", u"0+000,88.88,135,0,135xy,5,120p\n", Answer::Retry,
     u"数据自检(距离、高差)错误提示|0+000间视高位置,非法字符输入 : 135xy", false, 0, true},
    {"NoZeroPoint", u"0+000,88.88,135,-5,120,5,135p\n", Answer::Ignore,
     u"数据自检(距离、高差)错误提示|0+000没有零点输入\r\n", true, 0, false},
    {"RepeatedDistance", u"0+000,88.88,135,0,135,5,120,5,130p\n", Answer::Ignore,
     u"数据自检(距离、高差)错误提示|0+000 距离输入重复5", true, 0, false},
    // A section beyond the end station ends the run with the summary; the window stays.
    {"BeyondTheEnd", u"20+000,88.88,135,0,135p\n", Answer::Ok,
     u"横断面原始数据检查（距离、高差模式）。|数据文件 <book> 在 0+000 至 10+000 范围内没有断面。\r没有找到可检查的断面：数据形式与所选的不符、文件为空，或起点至终点桩号之间没有断面。",
     false, 0, true},
    // A reading or an elevation that ends in a digit (or "p") but is no number as a whole.
    {"ReadingTypo", u"0+000,88.88,135,0,1O5p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|断面 0+000 的间视高“1O5p”不是数字，检查停止。", false, 0, false},
    {"CentreElevationTypo", u"0+000,88.8O8,135,0,135p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|断面 0+000 的后视高程“88.8O8”不是数字，检查停止。", false, 0, false},
    // An empty field, a word and "nan" are named as what they are, never read as 0 or as a code.
    {"EmptyCentreElevation", u"0+000,,135,0,135p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|断面 0+000 的后视高程为空，检查停止。", false, 0, false},
    {"NanInstrumentReading", u"0+000,88.88,nan,0,135p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|断面 0+000 的仪器高“nan”不是数字，检查停止。", false, 0, false},
    {"WordForADistance", u"0+000,88.88,135,abc,135p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|断面 0+000 的距离“abc”不是数字，检查停止。", false, 0, false},
    {"ReadingOfOnlyItsP", u"0+000,88.88,135,0,p\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|断面 0+000 的间视高为空，检查停止。", false, 0, false},
    // A file ending inside a section, and a section of more pairs than a field book holds.
    {"EndOfFileInsideSection", u"0+000,88.88,135,0,135\n", Answer::Ok,
     u"数据自检(距离、高差)错误提示|桩号 0+000 的断面数据不完整（缺少以p结尾的读数），文件已结束，检查终止。\r文件 <book> 在第 1 行结束。", false, 0, true},
};

INSTANTIATE_TEST_SUITE_P(Checks, LevellingFaults, ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LevellingCheck, IgnoreOnAStationWithoutPlusStillEndsTheRun) {
  LevellingRun r(QStringLiteral("100,88.88,135,0,135p\n"));
  r.ui.answer(Answer::Ignore);
  r.start();
  ASSERT_EQ(r.ui.messages().size(), 2u);
  EXPECT_EQ(r.ui.messages()[1].text, QStringLiteral("原则错误，修改数据"));
  EXPECT_FALSE(r.run.running());
  EXPECT_EQ(r.state.check.ProcessedCount, 0);
}

TEST(LevellingCheck, MoreThanTwoHundredPairsStopsNamingTheStation) {
  QString book = QStringLiteral("0+500,88.88,135");
  for (int i = 0; i <= 200; ++i) book += QStringLiteral(",%1,120").arg(i);
  LevellingRun r(book + QStringLiteral("p\n"));
  r.start();
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_TRUE(r.ui.messages()[0].text.startsWith(QStringLiteral("桩号 0+500 的断面点数超过 200 个")));
  EXPECT_FALSE(r.run.running());
  EXPECT_EQ(r.window.startText, QStringLiteral("0+500"));
}

TEST(LevellingCheck, MarkerSectionsAreShownWithoutPreviewOrSkippedBeforeTheStart) {
  const QString book = QStringLiteral("0+050,P\n0+100,88.88,135,0,135p\n");
  {
    LevellingRun r(book);
    r.start();
    EXPECT_EQ(r.window.rawText, QStringLiteral("          0+050\r\n    P,"));
    EXPECT_TRUE(r.canvas.primitives().empty());
    r.run.CheckLevellingSections();
    EXPECT_EQ(r.window.startText, QStringLiteral("0+100"));
  }
  LevellingRun r(book);
  r.boxes.StartStationText = QStringLiteral("0+060");
  r.start();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+100"));
  EXPECT_EQ(r.state.check.StationListCount, 2);
}

// A station's "K" is a prefix, its value the number part: a range typed with or without the "K"
// finds the sections inside it instead of ending with "no section".
TEST(LevellingCheck, StationsWithAKAreFoundInTheirRange) {
  for (const char* start : {"0+060", "K0+060"}) {
    SCOPED_TRACE(start);
    LevellingRun r(QStringLiteral("K0+050,88.88,135,0,135p\nK0+100,88.88,135,0,135p\n"));
    r.boxes.StartStationText = QString::fromLatin1(start);
    r.start();
    EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("K0+100"));
    EXPECT_EQ(r.state.current.CurrentStationValue, 100);
  }
}

// A station before the origin, "0-050", is a standard station of -50 m: no question about its
// missing "+" (it stopped the run: "桩号后数据无桩号"), found in a range that starts before it.
TEST(LevellingCheck, AStationBeforeTheOriginIsStandard) {
  LevellingRun r(QStringLiteral("0-050,88.88,135,0,135p\n0+000,88.88,135,0,135p\n"));
  r.boxes.StartStationText = QStringLiteral("0-100");
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0-050"));
  EXPECT_EQ(r.state.current.CurrentStationValue, -50);
  r.run.CheckLevellingSections();
  EXPECT_EQ(r.state.current.CurrentStationValue, 0);
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
}

// A reversed range holds no section: one message before any section is read (the section past the
// end was checked and "当前桩号大于终点桩号" shown first).
TEST(LevellingCheck, ReversedRangeIsRefusedBeforeReading) {
  LevellingRun r(QStringLiteral("0+050,88.88,135,0,135p\n2+100,88.88,135,0,135p\n"));
  r.boxes.StartStationText = QStringLiteral("2+100");
  r.boxes.EndStationText = QStringLiteral("2+000");
  r.start();
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_TRUE(r.ui.messages()[0].text.contains(QStringLiteral("没有找到可检查的断面")))
      << r.ui.messages()[0].text.toStdString();
  EXPECT_FALSE(r.run.running());
}

TEST(LevellingCheck, RequiredCodesAreLookedForInEveryPoint) {
  LevellingRun r(QStringLiteral("0+000,88.88,135,-5zdm,120,0,135,3m,150,4M,160p\n"));
  r.boxes.required[ReqLeftGround] = r.boxes.required[ReqDitchBottom] = true;
  r.start();
  EXPECT_TRUE(r.ui.messages().empty());

  LevellingRun missing(QStringLiteral("0+000,88.88,135,-5,120,0,135p\n"));
  missing.boxes.required.fill(true);
  missing.start();
  EXPECT_THAT(missing.messages(),
              ElementsAre(QStringLiteral("原始数据检查|0+000缺少左堤顶字符；缺少右堤顶字符；缺少左地面字符；缺少右地面字符；"
                                         "缺少沟底字符；缺少左坡脚字符；缺少右坡脚字符；缺少水位字符。")));
  EXPECT_EQ(missing.state.check.ProcessedCount, 0);
  EXPECT_TRUE(missing.run.running());
}

TEST(LevellingCheck, VirtualStakeTakesNoCentreToken) {
  LevellingRun r(QStringLiteral("0+000,135,0,135,10,250p\n"));
  r.boxes.virtualStake = true;
  r.boxes.BacksightLimitText = QStringLiteral("50");  // would refuse 99.99, but the virtual height is not tested
  r.start();
  EXPECT_TRUE(r.ui.messages().empty());
  EXPECT_TRUE(r.window.rawText.startsWith(QStringLiteral("          0+000\r\n    **.**    ,135\r\n")));
  EXPECT_FLOAT_EQ(r.state.check.CentreStakeElevation, 99.99f);
}

TEST(LevellingCheck, ValuesEqualToATypedLimitPass) {
  LevellingRun r(QStringLiteral("0+000,88.88,135,-9.99,120,0,135p\n"));
  r.boxes.DistanceLowerLimitText = QStringLiteral("-9.99");
  r.boxes.ReadingUnitCode = ReadingUnit::Metre;
  r.boxes.HeightDiffLimitText = QStringLiteral("135");
  r.boxes.InstrumentReadingLimitText = QStringLiteral("135");
  r.boxes.ScaleVText = QStringLiteral("5000");
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
}

TEST(LevellingCheck, IntervalDistancesAccumulateFromTheCentre) {
  LevellingRun r(QStringLiteral("0+000,88.88,135,-10,120,-5,130,0,135,4,140,6,150p\n"));
  r.boxes.DistanceModeCode = DistanceMode::Intervals;
  r.start();
  EXPECT_TRUE(r.ui.messages().empty());
  // -10 and -5 left of the centre become -15 and -5; 4 and 6 right of it 4 and 10.
  EXPECT_THAT(r.distances(), ElementsAre(0, 10, 15, 19, 25));
}

// A negative interval right of the centre is out of order: an error naming the station and the
// point, as the computation refuses it.
TEST(LevellingCheck, IntervalsOutOfOrderAreAnError) {
  LevellingRun r(QStringLiteral("0+000,88.88,135,-10,120,0,135,-5,140p\n"));
  r.boxes.DistanceModeCode = DistanceMode::Intervals;
  r.ui.answer(Answer::Ignore);
  r.start();
  ASSERT_FALSE(r.ui.messages().empty());
  EXPECT_TRUE(r.messages().front().contains(QStringLiteral("桩号 0+000 第 3 点的间距 -5 在中桩右侧为负")))
      << r.messages().join(u'\n').toStdString();
}

TEST(LevellingCheck, StepsToTheEndAndReportsTheErrorsPassed) {
  LevellingRun r(QStringLiteral("0+000,88.88,135,0,135,150,120p\n0+100,88.88,135,0,135p\n"
                                "0+200,88.88,135,0,135,-150,120p\n"));
  r.boxes.DistanceLimitText = QStringLiteral("100");
  r.boxes.DistanceLowerLimitText = QStringLiteral("-100");
  r.ui.answer(Answer::Ignore).answer(Answer::Ignore).answer(Answer::Ok);
  r.start();
  r.run.CheckLevellingSections();
  EXPECT_EQ(r.window.startText, QStringLiteral("0+100"));
  r.run.CheckLevellingSections();
  EXPECT_EQ(r.window.startText, QStringLiteral("0+200"));
  r.run.CheckLevellingSections();
  EXPECT_EQ(r.messages().back(), QStringLiteral("横断面原始数据检查（距离、高差模式）。|数据共存在错误 2处"));
  EXPECT_FALSE(r.run.running());
  EXPECT_EQ(r.window.startText, QStringLiteral("0+000"));
  EXPECT_TRUE(r.window.fileText.isEmpty());
  EXPECT_TRUE(r.window.rawText.isEmpty());
  EXPECT_TRUE(r.canvas.primitives().empty());
  EXPECT_TRUE(*r.window.buttons.ok && *r.window.buttons.exit);
  EXPECT_FALSE(*r.window.buttons.next || *r.window.buttons.redraw || *r.window.buttons.previous);
  // Once ended, a further step does nothing.
  const size_t shown = r.ui.messages().size();
  r.run.CheckLevellingSections();
  EXPECT_EQ(r.ui.messages().size(), shown);
}

TEST(LevellingCheck, NonStandardStationsAreCountedAndACleanRunSaysGoOn) {
  LevellingRun r(QStringLiteral("a,88.88,135,0,135p\nb,88.88,135,0,135p\nc,88.88,135,0,135p\n"));
  r.boxes.StationKindCode = StationKind::Numbered;
  r.boxes.StartStationText = QStringLiteral("2");
  r.boxes.EndStationText = QStringLiteral("500");
  r.start();
  EXPECT_EQ(r.window.startText, QStringLiteral("2"));
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("b"));
  r.run.CheckLevellingSections();
  r.ui.answer(Answer::Ok);
  r.run.CheckLevellingSections();
  EXPECT_EQ(r.messages().back(), QStringLiteral("横断面原始数据检查（距离、高差模式）。|继续下一步"));
  EXPECT_EQ(r.window.startText, QStringLiteral("1"));
}

TEST(LevellingCheck, RefusesWhatHasNoValueOrCannotBeOpened) {
  LevellingRun noPlus;
  noPlus.boxes.EndStationText = QStringLiteral("10000");
  noPlus.start();
  ASSERT_EQ(noPlus.ui.messages().size(), 1u);
  EXPECT_EQ(noPlus.ui.messages()[0].text, StationBoundMessage(false, QStringLiteral("10000")));
  EXPECT_FALSE(noPlus.run.running());

  LevellingRun missing;
  missing.boxes.DataFileName = missing.dir.path(QStringLiteral("nothere.txt"));
  missing.start();
  ASSERT_EQ(missing.ui.messages().size(), 1u);
  EXPECT_EQ(missing.ui.messages()[0].text, CannotOpenMessage(missing.boxes.DataFileName));
  EXPECT_FALSE(missing.run.running());
}

// 上一个 starts again one section back: the summary still counts the error of the section shown
// before the new start (it ended "继续下一步" for a file whose error had just been shown).
TEST(LevellingCheck, ThePreviousButtonKeepsTheErrorsShownBeforeItsStart) {
  LevellingRun r(QStringLiteral("0+000,88.88,135,0,135,600,120p\n0+050,88.88,135,0,135p\n0+100,88.88,135,0,135p\n"));
  r.ui.answer(Answer::Ignore);  // 0+000: the distance beyond its limit
  r.start();
  r.run.CheckLevellingSections();  // 0+050
  r.boxes.press = LevellingCheckPress::Previous;
  r.boxes.StartStationText = QStringLiteral("0+050");
  r.start();
  r.run.CheckLevellingSections();  // 0+100
  r.ui.answer(Answer::Ok);
  r.run.CheckLevellingSections();  // the end of the book
  ASSERT_FALSE(r.messages().isEmpty());
  EXPECT_TRUE(r.messages().back().contains(QStringLiteral("数据共存在错误"))) << r.messages().join(u'\n').toStdString();
  EXPECT_TRUE(r.messages().back().contains(QStringLiteral("1"))) << r.messages().back().toStdString();
}

TEST(LevellingCheck, ARunStartedElsewhereEndsThisOne) {
  LevellingRun r(kExample + kExample);
  r.start();
  ASSERT_TRUE(r.run.running());
  LevellingCheck other(r.state, r.ui, r.window, r.canvas);
  other.StartLevellingCheck(MakeLevellingCheckJob(r.boxes).job());
  EXPECT_TRUE(other.running());
  EXPECT_FALSE(r.run.running());
  r.run.CheckLevellingSections();  // does nothing
  EXPECT_TRUE(other.running());
}

// An empty line ends a levelling book for every tool of the layout: before more data the check ends
// there naming the line and the station before it, as the computation ends; after the last section
// it costs nothing.
TEST(LevellingCheck, AnEmptyLineEndsTheBook) {
  LevellingRun r(QStringLiteral("0+000,88.88,135,0,135p\n\n\n0+100,88.88,135,0,135p\n"));
  r.start();
  r.run.CheckLevellingSections();
  EXPECT_FALSE(r.run.running());
  ASSERT_EQ(r.ui.messages().size(), 1u) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.ui.messages()[0].text,
            QStringLiteral("桩号 0+000 之后是空行：记录簿在此结束，其后的数据没有读取。检查终止。\r错误在文件 %1 第 2 行。")
                .arg(QDir::toNativeSeparators(r.dataFile)));

  LevellingRun trailing(QStringLiteral("0+000,88.88,135,0,135p\n\n\n"));
  trailing.start();
  trailing.run.CheckLevellingSections();
  ASSERT_FALSE(trailing.ui.messages().empty());
  EXPECT_TRUE(trailing.ui.messages().back().text.contains(QStringLiteral("继续下一步")))
      << trailing.messages().join(u'\n').toStdString();
}

}  // namespace
}  // namespace velmora::test
