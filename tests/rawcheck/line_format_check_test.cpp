// The line-format check run of the distance/elevation window (QWG, QYG) with the recording window and
// canvas, and its preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_support.h"
#include "fieldcalc/level_sections.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/section_preview.h"

namespace velmora::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

const QString kTitle = QStringLiteral("距离、高程模式数据检查");

// The book string is the data file's whole text, so a test carries its input inline. Tests set
// r.boxes before start(). start() goes as far as the first section to be shown, and each
// run.step() asks for the next one.
struct LineRun : ElevationFixture {
  explicit LineRun(const QString& book, const char* layout = "QWG") : ElevationFixture(book, layout) {}
};

TEST(LineFormatCheck, ExampleSectionPassesAndIsShown) {
  LineRun r(QStringLiteral("0+000,-45.32,80.23,0,82.21,31.6,82.55p\n"));
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  // Points count from 1: -45.32 is the first and the zero distance the second, so the centre is 2
  // of 3.
  EXPECT_EQ(r.state.current.CentreIndex, 2);
  EXPECT_EQ(r.state.current.PointCount, 3);
  // Stored distances run from the leftmost point, not from the centre: -45.32 becomes 0, the
  // centre 45.32, and 31.6 becomes 45.32 + 31.6 = 76.92.
  EXPECT_THAT(r.distances(), ElementsAre(0, DoubleNear(45.32, 1e-9), DoubleNear(76.92, 1e-5)));
  EXPECT_EQ(r.window.rawText, QStringLiteral("       0+000\r\n      -45.32,    80.23\r\n      0,    82.21\r\n"
                                             "      31.6,    82.55p\r\n"));
  EXPECT_EQ(r.window.startText, QStringLiteral("0+000"));
  EXPECT_EQ(r.state.check.stationAt(1), QStringLiteral("0+000"));
  EXPECT_TRUE(r.run.running());
  // The preview: the centre elevation as a number with its blanks, and the station above it.
  QStringList texts;
  for (const CanvasPrimitive* p : r.wide.texts()) texts << p->text;
  // Stops the test here if fewer than two texts were drawn, since the next lines index the list
  // directly.
  ASSERT_GE(texts.size(), 2);
  EXPECT_EQ(texts[0], QStringLiteral(" 82.21 "));
  EXPECT_EQ(texts[1], QStringLiteral("0+000"));
}

TEST(LineFormatCheck, SectionsBeforeTheStartAreReadThroughAndTheEndReported) {
  QString book;
  // The metres are padded to three digits, giving 0+000, 0+100 up to 0+400. Of these, 0+400 is the
  // first at or after the start of 0+350 set below.
  for (int i = 0; i < 5; ++i) book += QStringLiteral("0+%1,0,80,10,81p\n").arg(i * 100, 3, 10, QLatin1Char('0'));
  LineRun r(book + QStringLiteral("1+000,0,80,10,81.5p\n"));
  r.boxes.StartStationText = QStringLiteral("0+350");
  r.start();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+400"));
  // The station list also holds the four sections passed over before the start, so it counts 5
  // although just one section has been shown.
  EXPECT_EQ(r.state.check.StationListCount, 5);
  r.run.step();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("1+000"));
  r.ui.answer(Answer::Ignore).answer(Answer::Ok);
  r.boxes.EndStationText = QStringLiteral("0+500");  // the last section lies beyond the end
  // Restarting on the same fixture reads the book again from its top, now with an end at 0+500.
  // The section after 0+400 is 1+000, which ends the run. The further step must add no second box.
  r.start();
  r.run.step();
  r.run.step();
  // The section past the end ends the check: neither asked about nor counted.
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
  EXPECT_FALSE(r.run.running());
  // The end also puts the window back for a new check: the start box returns to 0+000, the file
  // box is emptied, and the buttons swap from next to ok.
  EXPECT_EQ(r.window.startText, QStringLiteral("0+000"));
  EXPECT_TRUE(r.window.fileText.isEmpty());
  EXPECT_TRUE(*r.window.buttons.ok && !*r.window.buttons.next);
}

TEST(LineFormatCheck, ACleanRunSaysNoErrors) {
  LineRun r(QStringLiteral("0+000,0,80,10,81p\n"));
  r.start();
  r.ui.answer(Answer::Ok);
  // start() has already taken the one section in the book, so this step meets the end of the file
  // and raises the summary.
  r.run.step();
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
}

class LineFormatFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(LineFormatFaults, RaiseTheirBoxWithItsOutcome) { ExpectFault<LineRun>(GetParam()); }

// A case gives its name, the layout, the file's text, the answer to the box, and the expected box
// as title|text, with <book> standing for the data file's path. Fields are read by position, which
// decides the box. In StationInDistance the first section lacks its p, so the next line's 0+100
// lands where a distance belongs and is the text named. In DistanceRange 600 lies above the upper
// bound of 500, and in ElevationRange 20 lies below 30.
const FaultCase kLineFaults[] = {
    {"StationForm", "QWG", u"100,0,80p\n", Answer::Retry,
     u"距离、高程模式数据检查|100位置桩号是否正确，请检查文件<book>", false, 1},
    {"StationCode", "QWG", u"0+000B,0,80p\n", Answer::Ignore, u"数据检查提示|0+000位置字符非法输入B", true, 0},
    // The computation refuses such a section ("…,80.60,p" too): the check ends there.
    {"TerminatorAfterDistance", "QWG", u"0+000,0,80,31.6p\n0+100,0,80p\n", Answer::Ok,
     u"距离、高程模式数据检查|间距位置出现截止符p,数据读取紊乱：0+000", false, 0},
    {"TerminatorAfterAComma", "QWG", u"0+000,0,80,5,80.60,p\n0+100,0,80p\n", Answer::Ok,
     u"距离、高程模式数据检查|间距位置出现截止符p,数据读取紊乱：0+000", false, 0},
    {"StationInDistance", "QWG", u"0+000,0,80\n0+100,0,80p\n", Answer::Ok,
     u"距离、高程模式数据检查|间距位置出现桩号,数据读取紊乱：0+100", false, 0},
    {"DistanceCode", "QWG", u"0+000,0,80,5QQ,81p\n", Answer::Abort,
     u"桩号后字符是否合理判断|5QQ --- QQ\r字符没有定义，无法正常使用：桩号 0+000 第 2 点", false, 0},
    {"DistanceRange", "QWG", u"0+000,0,80,600,81p\n", Answer::Ignore,
     u"距离、高程模式数据检查|间距超限 : 500 --- -300 : 600", true, 0},
    {"TerminatorAfterDistanceQyg", "QYG", u"0+000,80,0,80,5p,81\n", Answer::Ignore,
     u"距离、高程模式数据检查|    数据终止符 p 的在间距后，5\r\n读取数据紊乱", false, 0},
    {"StationInElevation", "QWG", u"0+000,0,0+080p\n", Answer::Ok,
     u"距离、高程模式数据检查|高程位置出现桩号,数据读取紊乱：<book>", false, 0},
    {"ElevationRange", "QWG", u"0+000,0,20p\n", Answer::Retry, u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 20", false, 0},
    // An elevation followed by a letter is no number: named, never read as its leading digits.
    {"ElevationCharacter", "QWG", u"0+000,0,80,5,82.5x,10,81p\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的高程“82.5x”不是数字，检查停止。", false, 0},
    // A section before the start (0-100) is tested too.
    {"TerminatorAlone", "QWG", u"0-100,0,80,5,p\n", Answer::Ok, u"距离、高程模式数据检查|高程位置无数据，检查：0-100", true, 0},
    {"NoZeroPoint", "QWG", u"0+000,-5,80,5,81p\n", Answer::Abort, u"数据提示|0+000没有零点输入", false, 1},
    {"RepeatedDistance", "QWG", u"0+000,0,80,5,81,5,82p\n", Answer::Ignore, u"数据提示|0+000 距离输入重复 5", true, 0},
    // A distance or an elevation that is not one number as a whole stops the check naming it (the
    // distance less its code, the elevation less its closing "p").
    {"DistanceTypo", "QWG", u"0+000,0,80,5x9,81p\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的距离“5x9”不是数字，检查停止。", false, 0},
    {"ElevationTypo", "QWG", u"0+000,0,80,5,8O.5p\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的高程“8O.5p”不是数字，检查停止。", false, 0},
    // A QYG centre elevation is a field like the others (it once passed unread).
    {"QygCentreTypo", "QYG", u"0+000,8O.5,0,80,5,81p\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的中桩高程“8O.5”不是数字，检查停止。", false, 0},
    {"ElevationBeyondASingle", "QWG", u"0+000,0,80,5,1e308p\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 0+000 的高程“1e308p”超出数值范围，检查停止。", false, 0},
    // A file ending inside a section.
    {"EndOfFileInsideSection", "QWG", u"0+000,0,80,5", Answer::Ok,
     u"距离、高程模式数据检查|桩号 0+000 的断面数据不完整（缺少截止符p），文件已结束，检查终止。\r文件 <book> 在第 1 行结束。", false, 0},
};

// FaultName supplies the test names, which GoogleTest requires to be unique within the suite and
// free of blanks and punctuation. A new case needs a name of its own.
INSTANTIATE_TEST_SUITE_P(Checks, LineFormatFaults, ::testing::ValuesIn(kLineFaults), FaultName);

// A terminator after a distance is a fault the computation refuses: the check ends on it, its one
// box shown, and never goes on to the next section and a summary of no error.
TEST(LineFormatCheck, ATerminatorAfterADistanceEndsTheCheck) {
  // 16.3,81.97 is a complete pair, so 31.6p falls on a distance place and its p closes the section
  // with an elevation still owed.
  LineRun r(QStringLiteral("0+000,0,80,16.3,81.97,31.6p\n0+100,0,80,5,81p\n"));
  r.ui.answer(Answer::Ok);
  r.start();
  EXPECT_FALSE(r.run.running());
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_EQ(r.ui.messages().size(), 1u);
}

TEST(LineFormatCheck, SectionsWithoutPointsAreShownButNotDrawn) {
  // 0+100 has nothing but its terminator, here a capital P, which closes a section as the small
  // one does. It must not stop the run, so 0+200 still follows.
  LineRun qwg(QStringLiteral("0+000,0,80,5,81p\n0+100,P\n0+200,0,82,5,83p\n"));
  qwg.start();
  qwg.run.step();
  EXPECT_EQ(qwg.window.rawText, QStringLiteral("       0+100\r\n      P\r\n"));
  EXPECT_TRUE(qwg.wide.primitives().empty() || qwg.state.check.Shown.distances.empty());
  EXPECT_TRUE(qwg.state.check.Shown.distances.empty());
  qwg.run.step();
  EXPECT_EQ(qwg.state.current.CurrentStationText, QStringLiteral("0+200"));

  // In QYG the field after the station is the centre elevation, so 81.5P closes the section before
  // its first point. In the next section 80 is that elevation, and the points are 0,80 and 5,81.
  LineRun qyg(QStringLiteral("0+200,81.5P\n0+300,80,0,80,5,81p\n"), "QYG");
  qyg.start();
  EXPECT_EQ(qyg.window.rawText, QStringLiteral("       0+200\r\n      81.5P\r\n"));
  EXPECT_TRUE(qyg.state.check.Shown.distances.empty());
  EXPECT_TRUE(qyg.ui.messages().empty());
  qyg.run.step();
  EXPECT_THAT(qyg.distances(), ElementsAre(0, 5));
}

TEST(LineFormatCheck, EveryEqualPairIsReportedAndIntervalsNeedNoZero) {
  // Three points at distance 5 form three equal pairs: first and second, first and third, second
  // and third. Comparing neighbours alone would find two.
  LineRun r(QStringLiteral("0+000,0,80,5,81,5,82,5,83p\n"));
  for (int i = 0; i < 3; ++i) r.ui.answer(Answer::Ignore);
  r.start();
  EXPECT_EQ(r.ui.messages().size(), 3u);
  EXPECT_EQ(r.state.check.ProcessedCount, 3);

  // Intervals add up outwards from the centre. On the left -5 lies next to it and -10 beyond, at
  // -15; on the right 4 and then 6 reach 10. Measured from the leftmost point, -15, -5, 0, 4, 10
  // become 0, 10, 15, 19, 25.
  LineRun jj(QStringLiteral("0+000,-10,80,-5,81,0,82,4,83,6,84p\n"));
  jj.boxes.DistanceModeCode = DistanceMode::Intervals;
  jj.start();
  EXPECT_TRUE(jj.ui.messages().empty());
  EXPECT_THAT(jj.distances(), ElementsAre(0, 10, 15, 19, 25));

  // With plain distances this same section raises the missing zero point box (NoZeroPoint in the
  // table above). As intervals it must pass without one.
  LineRun noZero(QStringLiteral("0+000,-5,80,5,81p\n"));
  noZero.boxes.DistanceModeCode = DistanceMode::Intervals;
  noZero.start();
  EXPECT_TRUE(noZero.ui.messages().empty());
}

TEST(LineFormatCheck, MinusStationsCountBackFromTheOriginAsTheStartBoxDoes) {
  LineRun r(QStringLiteral("1-050,0,80,5,81p\n0-050.5,0,80,5,81p\nK0+020,0,80,5,81p\n"));
  r.boxes.StartStationText = QStringLiteral("1-100");
  r.start();
  // The minus sign negates kilometres and metres together: 1-100 is -(1000 + 100) = -1100, not
  // 1000 - 100. The start therefore lies below 1-050 at -1050, and that section is shown first.
  EXPECT_DOUBLE_EQ(r.run.job().StartStationValue, -1100);
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, -1050);
  r.run.step();
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, -50.5);
  r.run.step();
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, 20);  // the "K" is a prefix
}

TEST(LineFormatCheck, ElevationCharactersAreTestedInSkippedSectionsToo) {
  // The faulty elevation is in 0+000, which the start of 0+050 passes over. Its box can be ignored
  // and the run goes on to 0+100, whereas the same 82.5x in a shown section stops the check
  // (ElevationCharacter above).
  LineRun r(QStringLiteral("0+000,0,82.5x,5,81p\n0+100,0,80,5,81p\n"));
  r.boxes.StartStationText = QStringLiteral("0+050");
  r.ui.answer(Answer::Ignore);
  r.start();
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("数据提示|82.5x高程字符非法定义 : X")));
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+100"));
}

TEST(LineFormatCheck, NonStandardSectionsAreNumberedInFileOrder) {
  LineRun r(QStringLiteral("a,0,80,5,81p\nb,0,80,5,81p\nc,0,80,5,81p\n"));
  r.boxes.StationKindCode = StationKind::Numbered;
  // For numbered sections the start and end boxes hold ordinal numbers, not stations: 2 selects
  // the second section, b. The names are not collected, so the station list stays empty.
  r.boxes.StartStationText = QStringLiteral("2");
  r.boxes.EndStationText = QStringLiteral("500");
  r.start();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("b"));
  EXPECT_EQ(r.window.startText, QStringLiteral("2"));
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, 3);  // the next section's number
  EXPECT_EQ(r.state.check.StationListCount, 0);
}

TEST(LineFormatCheck, MoreThanFiveHundredPointsStopNamingTheStation) {
  QString book = QStringLiteral("0+000");
  // The bound is inclusive, so this writes 501 points, one over the limit. Their distances end at
  // 500, still within the distance range, so no range box comes before the one expected.
  for (int i = 0; i <= 500; ++i) book += QStringLiteral(",%1,80").arg(i);
  LineRun r(book + QStringLiteral("p\n"));
  r.start();
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_TRUE(r.ui.messages()[0].text.startsWith(QStringLiteral("桩号 0+000 的断面点数超过 500 个")));
  EXPECT_FALSE(r.run.running());
}

TEST(LineFormatCheck, RefusesWhatCannotBeChecked) {
  LineRun noValue(QStringLiteral("0+000,0,80p\n"));
  // 10000 has neither a plus nor a minus between kilometres and metres, so it is no standard
  // station, and start() refuses it before the run begins.
  noValue.boxes.EndStationText = QStringLiteral("10000");
  noValue.start();
  EXPECT_THAT(noValue.messages(),
              ElementsAre(QStringLiteral("输入错误|终点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：10000")));
  EXPECT_FALSE(noValue.run.running());

  LineRun missing(QStringLiteral("0+000,0,80p\n"));
  // The fixture's own data file exists, so the name is pointed at one that was not created in the
  // test's directory.
  missing.boxes.DataFileName = missing.dir.path(QStringLiteral("gone.txt"));
  missing.start();
  ASSERT_EQ(missing.ui.messages().size(), 1u);
  EXPECT_EQ(missing.ui.messages()[0].text, CannotOpenMessage(missing.boxes.DataFileName));
}

// --- The line-format preview ---

struct LinePreview : PreviewFixture {
  using PreviewFixture::PreviewFixture;
  // Tests build the state directly from distances measured from the leftmost point, elevations,
  // and the centre's index counted from 1. A false result means the preview was refused with a
  // box.
  bool draw() { return DrawLineFormatSectionPreview(state, ui, wide, PreviewOf(state)); }
};

TEST(LineFormatPreview, AxesCountOutwardsFromTheCentre) {
  LinePreview p({0, 60, 150}, {80.3, 81, 80.5}, 2);
  ASSERT_TRUE(p.draw());
  // 150 units and the margin pass the 9495-twip canvas: widened, still inside the 9740-twip view.
  EXPECT_FALSE(p.wide.scrollEnabled());
  // 150 units take 15 cm at this scale, and the margin adds 2 cm: 17 cm at 567 twips each is 9639.
  EXPECT_EQ(p.wide.canvasWidthTwips(), 9639);
  // The first two texts are the centre elevation and the station. The centre lies at 60, so seven
  // labels from 0 to 60 cover the left side, and nine from 10 to 90 the remaining units on the
  // right.
  EXPECT_THAT(p.texts().mid(2, 16),
              ElementsAre(" 0 ", " 10 ", " 20 ", " 30 ", " 40 ", " 50 ", " 60 ", " 10 ", " 20 ", " 30 ", " 40 ", " 50 ",
                          " 60 ", " 70 ", " 80 ", " 90 "));
}

TEST(LineFormatPreview, WideningWarningsAndTheFlatSection) {
  LinePreview wide({0, 60, 150}, {80.3, 81, 80.5}, 2);
  wide.state.check.PreviewScaleH = 500;
  ASSERT_TRUE(wide.draw());
  // Scale 500 doubles the drawing to 30 cm but not the 2 cm margin: 32 × 567 = 18144. The scroll
  // range is what exceeds the view, 18144 - 9740 = 8404.
  EXPECT_EQ(wide.wide.canvasWidthTwips(), 18144);
  EXPECT_EQ(wide.wide.scrollMaximum(), 8404);
  EXPECT_TRUE(wide.wide.scrollEnabled());

  LinePreview tooWide({0, 300, 600}, {80.3, 81, 80.5}, 2);
  EXPECT_FALSE(tooWide.draw());
  EXPECT_THAT(tooWide.messages(),
              ElementsAre(QStringLiteral("检查数据错误提示|横向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。")));

  // The elevations span 23.7 units, too tall for the initial vertical scale. The refusal must
  // leave the state usable, since the same object draws once the scale is changed to 500.
  LinePreview tall({0, 10}, {80.3, 104.0}, 1);
  EXPECT_FALSE(tall.draw());
  EXPECT_EQ(tall.ui.messages().at(0).title, QStringLiteral("图形检查数据提示"));
  tall.state.check.PreviewScaleV = 500;
  EXPECT_TRUE(tall.draw());

  // Equal elevations give a span of zero, yet the elevation axis still needs a height. It gets
  // three labels two units apart, 79 to 83, around 80.3. They are drawn last, hence the look at
  // the end of the list.
  LinePreview flat({0, 10}, {80.3, 80.3}, 1);
  ASSERT_TRUE(flat.draw());
  const QStringList t = flat.texts();
  EXPECT_THAT(t.mid(t.size() - 3), ElementsAre(" 79 ", " 81 ", " 83 "));
}

}  // namespace
}  // namespace velmora::test
