// The point-distance-height-code file: its line splitter, the point-code check called step by step,
// and the point-code preview.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_support.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/elevation_step.h"
#include "rawcheck/point_code_file.h"
#include "rawcheck/section_preview.h"

namespace velmora::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

const QString kExample = QStringLiteral(
    "0+000\nb1,-21.56,118.70,\nb2,-17.69,118.64,\nb3,0.00,118.57,dx\nb4,13.03,118.48,\nb13,30.66,117.48,\n\n"
    "0+100\nb15,-30,117.34,\nb16,-15,117.38,m\nb14,0.00,117.49,dx\nb17,3.09,117.87,\nb18,3.75,118.22,\n"
    "4t1,4.86,118.64,\n");
const QString kT2 = QStringLiteral("检查点距高代模式数据错误提示！");

TEST(PointCodeFile, LinesAreSplitByTheirCommas) {
  using K = PointCodeLine::Kind;
  struct Row {
    const char16_t* line;
    K kind;
    double distance, elevation;
    const char16_t* code;
  };
  const Row rows[] = {
      {u"  ", K::Empty, 0, 0, u""},
      {u"0+000", K::Station, 0, 0, u""},
      {u"b1,-21.56,118.70,", K::Point, -21.56, 118.70, u""},
      {u"b3, 0.00 , 118.57,  dx ", K::Point, 0, 118.57, u"dx "},
      {u"rtk,0,0", K::Closing, 0, 0, u""},
      {u"DHD,1,2,3,4", K::Closing, 0, 0, u""},
      {u" Rtk ,0,0", K::Closing, 0, 0, u""},
      // Only a name that upper-cases to the word closes: a longer name, or a Kelvin sign (whose
      // upper case is itself) in place of the K, is a point.
      {u"RTKA,1,2,", K::Point, 1, 2, u""},
      {u"RT\u212A,1,2,", K::Point, 1, 2, u""},
      {u"0+000,", K::NoSecondComma, 0, 0, u""},
      {u"b1,-21.56", K::NoSecondComma, 0, 0, u""},
      {u"b1,-21.56,118.70", K::NoThirdComma, 0, 0, u""},
      {u"b1,-21.56,118.70,m,", K::FourthComma, -21.56, 118.70, u"m,"},
      {u"b1,x,118.70,", K::Point, 0, 118.70, u""},
  };
  for (const Row& r : rows) {
    const PointCodeLine p = SplitPointCodeLine(QString::fromUtf16(r.line));
    SCOPED_TRACE(QString::fromUtf16(r.line).toStdString());
    EXPECT_EQ(p.kind, r.kind);
    EXPECT_DOUBLE_EQ(p.distance, r.distance);
    EXPECT_DOUBLE_EQ(p.elevation, r.elevation);
    EXPECT_EQ(p.code, QString::fromUtf16(r.code));
  }
  const WaterDepth n = SplitWaterDepth(QStringLiteral("n-0.39"));
  EXPECT_EQ(n.code, QStringLiteral("n"));
  EXPECT_DOUBLE_EQ(n.depth, -0.39);
  const WaterDepth plus = SplitWaterDepth(QStringLiteral("+1.55"));
  EXPECT_EQ(plus.code, QString());
  EXPECT_DOUBLE_EQ(plus.depth, 1.55);
  EXPECT_TRUE(SplitWaterDepth(QStringLiteral("s+1.5x")).plusMalformed);
  EXPECT_FALSE(SplitWaterDepth(QStringLiteral("dx")).present);
}

struct PointRun : ElevationFixture {
  explicit PointRun(const QString& book, const char* mode = "nothink") : ElevationFixture(book, "RTK_JG") {
    boxes.WaterDepthMode = QLatin1String(mode);
    boxes.DepthToleranceText = QStringLiteral("10");
    state.check.CheckOptionFlag = false;
    state.current.CurrentStationText = QStringLiteral("left from another tool");
  }
};

TEST(PointCodeCheck, TheExampleFileCallByCall) {
  PointRun r(kExample);
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.window.startText, QStringLiteral("0+000"));
  EXPECT_EQ(r.window.rawText, QStringLiteral("0+000\r\nb1,-21.56,118.70,\r\nb2,-17.69,118.64,\r\nb3,0.00,118.57,dx\r\n"
                                             "b4,13.03,118.48,\r\nb13,30.66,117.48,\r\n"));
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  EXPECT_EQ(r.state.current.PointCount, 5);
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_THAT(r.distances(), ElementsAre(0, DoubleNear(3.87, 1e-6), DoubleNear(21.56, 1e-9), DoubleNear(34.59, 1e-6),
                                         DoubleNear(52.22, 1e-6)));
  EXPECT_FALSE(r.wide.primitives().empty());
  r.run.step();
  EXPECT_EQ(r.window.startText, QStringLiteral("0+100"));
  EXPECT_EQ(r.window.rawText.count(QStringLiteral("\r\n")), 7);
  EXPECT_EQ(r.state.current.PointCount, 6);
  r.ui.answer(Answer::Ok);
  r.run.step();
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
  EXPECT_TRUE(r.window.rawText.isEmpty());
  EXPECT_FALSE(r.run.running());
}

TEST(PointCodeCheck, EachSectionIsComparedByItsOwnStation) {
  // The end section is the one on show when the window's end test looks at it.
  PointRun r(kExample + QStringLiteral("\n0+200\na,0,100,\nb,5,101,\n"));
  r.boxes.EndStationText = QStringLiteral("0+100");
  r.start();
  r.run.step();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+100"));
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, 100);
  EXPECT_EQ(r.state.check.PendingStationLine, QStringLiteral("0+200"));

  PointRun from(kExample + QStringLiteral("RTK,0,0\n"));
  from.boxes.StartStationText = QStringLiteral("0+100");
  from.start();
  EXPECT_EQ(from.state.current.CurrentStationText, QStringLiteral("0+100"));
  EXPECT_TRUE(from.window.rawText.startsWith(QStringLiteral("0+100\r\n")));
  EXPECT_TRUE(from.window.rawText.endsWith(QStringLiteral("RTK,0,0\r\n")));
  EXPECT_EQ(from.state.current.PointCount, 6);

  PointRun beyond(kExample);
  beyond.boxes.StartStationText = QStringLiteral("5+000");
  beyond.boxes.EndStationText = QStringLiteral("9+000");
  beyond.ui.answer(Answer::Ok);
  beyond.start();
  // No section between the start and the end: never called error-free.
  ASSERT_EQ(beyond.ui.messages().size(), 1u);
  EXPECT_TRUE(beyond.ui.messages()[0].text.contains(QStringLiteral("没有找到可检查的断面")));
}

// A file of points without a station line holds no section to check: never called error-free.
TEST(PointCodeCheck, PointsWithoutAStationLineAreNoSection) {
  PointRun r(QStringLiteral("a,-5,120.00,\nb,0,120,dx\nc,5,120,\n"));
  r.ui.answerAllWithFirstButton();
  r.start();
  while (r.run.running()) r.run.step();
  ASSERT_FALSE(r.ui.messages().empty());
  EXPECT_TRUE(r.ui.messages().back().text.contains(QStringLiteral("没有找到可检查的断面")))
      << r.messages().join(u'\n').toStdString();
  for (const QString& m : r.messages()) EXPECT_FALSE(m.contains(QStringLiteral("无错误"))) << m.toStdString();
}

TEST(PointCodeCheck, DirectWaterDepths) {
  PointRun r(QStringLiteral("0+000\na,-5,120.00,n-0.39\nb,0,120,dx\nc,5,120,5+250\n"), "zhijieJS");
  r.ui.answerAllWithFirstButton();
  r.ui.answer(Answer::Ok).answer(Answer::Ok).answer(Answer::Ok);
  r.start();
  const QString line = QStringLiteral("c,5,120,5+250");
  // The relief question of the preview follows (370 m against 119.61 m).
  EXPECT_THAT(r.messages().mid(0, 2), ElementsAre(kT2 + QStringLiteral("|") + line + QStringLiteral("\r\r水深值很大，继续检查？"),
                                        kT2 + QStringLiteral("|0+000\r\r") + line + QStringLiteral("\r\r代码格式存在问题，继续检查？")));
  EXPECT_EQ(r.ui.messages()[0].buttons, Buttons::OkCancel);
  EXPECT_THAT(r.values(), ElementsAre(DoubleNear(119.61, 1e-9), 120, 370));
  EXPECT_EQ(r.state.check.ProcessedCount, 3);
  EXPECT_EQ(r.state.check.Shown.codes[2], QString());

  PointRun cancel(QStringLiteral("0+000\na,-5,120.00,n-0.39\nb,0,120,dx\nc,5,120,5+250\n"), "zhijieJS");
  cancel.ui.answer(Answer::Cancel).answer(Answer::Ok);
  cancel.start();
  EXPECT_EQ(cancel.messages().back(), kT2 + QStringLiteral("|已终止程序运行，请注意修改数据代码!"));
  EXPECT_FALSE(cancel.run.running());
  EXPECT_EQ(cancel.window.unloads, 1);
}

TEST(PointCodeCheck, WaterLevelsFoundInTheSection) {
  PointRun r(QStringLiteral("0+000\na,-5,100.20,S\nb,0,99,dx\nc,3,100.35,s\nd,5,99,m-2.5\n"), "AutoFindSMG");
  r.ui.answer(Answer::Ok);
  r.start();
  EXPECT_THAT(r.messages(), ElementsAre(kT2 + QStringLiteral("|0+000\r\r 100.2--- 100.35\r\r这个横断面两个水位差超过10cm，继续检查？")));
  EXPECT_THAT(r.values(), ElementsAre(100.2, 99, 100.35, DoubleNear(97.7, 1e-9)));
  EXPECT_EQ(r.state.check.Shown.codes[3], QStringLiteral("M"));  // upper-cased by the right ground search

  PointRun none(QStringLiteral("0+000\na,-5,100,\nb,0,99,dx\n"), "AutoFindSMG");
  none.ui.answer(Answer::Ok);
  none.start();
  EXPECT_THAT(none.messages(),
              ElementsAre(kT2 + QStringLiteral("|0+000\r\r这个横断面没有水面代码，无法进行水深计算，继续检查？")));
}

TEST(PointCodeCheck, LineFaults) {
  PointRun twice(QStringLiteral("0+000\n0+010\na,0,100,dx\nb,5,101,\n"));
  twice.start();
  EXPECT_THAT(twice.messages(),
              ElementsAre(QStringLiteral("点距高代格式数据检查错误提示！|0+010\r再次出现桩号，请查看数据！")));
  EXPECT_EQ(twice.state.current.CurrentStationText, QStringLiteral("0+010"));
  EXPECT_EQ(twice.state.check.stationAt(1), QStringLiteral("0+000"));

  PointRun onePoint(QStringLiteral("0+000\na,0,100,dx\n0+100\nb,0,100,\n"));
  onePoint.start();
  EXPECT_THAT(onePoint.messages(), ElementsAre(QStringLiteral("点距高代格式数据检查错误提示！|第一个逗号不存在。0+100") + QStringLiteral("\r错误在文件 ") + onePoint.boxes.DataFileName + QStringLiteral(" 第 3 行。")));
  EXPECT_FALSE(onePoint.run.running());

  // A point line short of a comma: on the file's last line the file was cut inside it, named with the
  // line it ends on; before another line, named by its text alone.
  PointRun cut(QStringLiteral("0+000\na,0,100,dx\nb,5\n"));
  cut.start();
  EXPECT_THAT(cut.messages(), ElementsAre(QStringLiteral("点距高代格式数据检查错误提示！|桩号 0+000 的测点行第二个逗号不存在。b,5\r文件 ") +
                                          cut.boxes.DataFileName + QStringLiteral(" 在第 3 行结束。")));
  PointRun shortLine(QStringLiteral("0+000\na,0,100,dx\nb,5,101\nc,6,101,\n"));
  shortLine.start();
  EXPECT_THAT(shortLine.messages(), ElementsAre(QStringLiteral("点距高代格式数据检查错误提示！|桩号 0+000 的测点行第三个逗号不存在。b,5,101") +
                                                QStringLiteral("\r错误在文件 ") + shortLine.boxes.DataFileName + QStringLiteral(" 第 3 行。")));

  PointRun fourth(QStringLiteral("0+000\na,0,100,dx,\n"));
  fourth.start();
  EXPECT_THAT(fourth.messages(),
              ElementsAre(QStringLiteral("点距高代格式数据检查错误提示！|a,0,100,dx,\r第四个多余逗号存在，请修改数据格式！") +
                          QStringLiteral("\r错误在文件 ") + fourth.boxes.DataFileName + QStringLiteral(" 第 2 行。")));
  EXPECT_FALSE(*fourth.window.buttons.next);

  // A distance or elevation that is no number, empty, or beyond a single is named with the section,
  // the point and the token, never drawn or passed as "无错误".
  const struct {
    const char* line;
    const char* text;
  } fields[] = {
      {"b,5O,101,", "断面 0+000 的点 b 的距离“5O”不是数字，检查停止。\rb,5O,101,"},
      {"b,,101,", "断面 0+000 的点 b 的距离为空，检查停止。\rb,,101,"},
      {"b,1e300,101,", "断面 0+000 的点 b 的距离“1e300”超出数值范围，检查停止。\rb,1e300,101,"},
      {"b,5,1e300,", "断面 0+000 的点 b 的高程“1e300”超出数值范围，检查停止。\rb,5,1e300,"},
  };
  for (const auto& f : fields) {
    PointRun bad(QStringLiteral("0+000\na,0,100,dx\n") + QString::fromLatin1(f.line) + QStringLiteral("\n"));
    bad.start();
    EXPECT_THAT(bad.messages(), ElementsAre(QStringLiteral("点距高代格式数据检查错误提示！|") + QString::fromUtf8(f.text) +
                                            QStringLiteral("\r错误在文件 ") + bad.boxes.DataFileName + QStringLiteral(" 第 3 行。")));
    EXPECT_FALSE(bad.run.running());
  }

  PointRun repeated(QStringLiteral("0+000\na,-5,100,\nb,0,100,dx\nc,5,100,\nd,0,100,\n"));
  repeated.ui.answer(Answer::Ignore);
  repeated.start();
  EXPECT_THAT(repeated.messages(), ElementsAre(QStringLiteral("数据提示|0+000 距离输入重复 0")));
  EXPECT_EQ(repeated.state.check.ProcessedCount, 1);
}

TEST(PointCodeCheck, RequiredCodesAndTheDxMark) {
  PointRun r(QStringLiteral("0+000\na,-5,100,zdm\nb,0,100,\nc,5,100,dx\nd,8,100,Ydm\n"));
  r.boxes.required[ReqLeftGround] = r.boxes.required[ReqRightGround] = true;
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  // The centre is the point at 0; the ground search upper-cased the DX point's code on its way.
  EXPECT_EQ(r.state.check.DxMarkIndex, 3);
  EXPECT_THAT(r.state.check.Shown.codes, ElementsAre("ZDM", "", "DX", "YDM"));

  // A file ending with a station line ends inside that section: refused naming it and the file, as
  // the code list's conversion refuses it (it was checked as a section of no points and passed).
  PointRun empty(QStringLiteral("0+000\na,0,100,dx\nb,5,100,\n0+100\n"));
  empty.boxes.required[ReqDitchBottom] = true;
  empty.ui.answer(Answer::Ignore).answer(Answer::Ignore);
  empty.start();
  empty.wide.clear();
  empty.run.step();
  const QStringList shown = empty.messages();
  ASSERT_EQ(shown.size(), 2) << shown.join(u'\n').toStdString();
  EXPECT_EQ(shown[0], QStringLiteral("vu横断格式数据自检|0+000--缺少沟底字符定义 m:  "));
  EXPECT_TRUE(shown[1].startsWith(QStringLiteral("点距高代格式数据检查错误提示！|桩号 0+100 之后没有测点，文件已结束，检查终止。\r")))
      << shown[1].toStdString();
  EXPECT_TRUE(empty.wide.primitives().empty());
}

TEST(PointCodeCheck, AsciiAndGbkLinesReadAlike) {
  // Plain ASCII points are read on their bytes; GBK lines, lines that ask, blanks, closings and
  // faults are read as text. Both kinds interleave here, shown and passed over, and every message,
  // value, code and count is as the text reading gives it.
  const QString book = QStringLiteral(
      "0+000\n"
      "a,-5,100.00,n-0.39\n"
      "点b,-2,100,zdm\n"
      "c, 0 ,100,  dx\n"
      "d,2,100,qq\n"
      "e,3,100,s+1.5x\n"
      "f,4,100,ydm+12\n"
      "g,5,100,堤\n"
      "  h , 6 , 101.5 ,  m \n"
      "i,7,100,ypj-1\n"
      "RTK,0,0\n"
      "   \n"
      "0+100\n"
      "j,-1,99,\n"
      "k,0,99.5,DX\n"
      "l,1,99,zpj,\n");
  struct Row {
    const char* start;
    const char* mode;
    QStringList messages;
    QString rawText;
    std::vector<double> values;
    QStringList codes;
    int processed, points, centre;
  };
  const QString t1 = QStringLiteral("点距高代格式数据检查错误提示！|");
  const QString t2 = kT2 + QStringLiteral("|");
  const QString unknown = QStringLiteral("\r\r代码格式存在问题，继续检查？");
  const QString shown = QStringLiteral(
      "0+000\r\na,-5,100.00,n-0.39\r\n点b,-2,100,zdm\r\nc, 0 ,100,  dx\r\nd,2,100,qq\r\ne,3,100,s+1.5x\r\n"
      "f,4,100,ydm+12\r\ng,5,100,堤\r\n  h , 6 , 101.5 ,  m \r\ni,7,100,ypj-1\r\nRTK,0,0\r\n");
  const Row rows[] = {
      {"0+000", "zhijieJS",
       {t2 + QStringLiteral("0+000\r\rd,2,100,qq") + unknown,
        t2 + QStringLiteral("e,3,100,s+1.5x\r水深数字与代码组合格式错误，继续检查？"),
        t2 + QStringLiteral("f,4,100,ydm+12\r\r水深值很大，继续检查？"), t2 + QStringLiteral("0+000\r\rg,5,100,堤") + unknown},
       shown,
       // The malformed depth "1.5x", answered on, adds nothing (it once added its leading digits).
       {100 - 0.39, 100, 100, 100, 100, 112, 100, 101.5, 99},
       {"N", "ZDM", "dx", "", "S", "YDM", "", "m ", "ypj"},
       4, 9, 3},
      {"0+000", "nothink", {}, shown,
       {100, 100, 100, 100, 100, 100, 100, 101.5, 100},
       {"N-0.39", "ZDM", "dx", "QQ", "S+1.5X", "YDM+12", "堤", "M", "YPJ-1"}, 0, 9, 3},
      // The first section passed over: its lines are read, asked about, and not shown.
      {"0+100", "zhijieJS",
       {t2 + QStringLiteral("0+000\r\rd,2,100,qq") + unknown,
        t2 + QStringLiteral("e,3,100,s+1.5x\r水深数字与代码组合格式错误，继续检查？"),
        t2 + QStringLiteral("f,4,100,ydm+12\r\r水深值很大，继续检查？"), t2 + QStringLiteral("0+000\r\rg,5,100,堤") + unknown,
        t2 + QStringLiteral("0+100\r\rl,1,99,zpj,") + unknown,
        t1 + QStringLiteral("l,1,99,zpj,\r第四个多余逗号存在，请修改数据格式！\r错误在文件 <book> 第 16 行。")},
       QStringLiteral("0+100\r\nj,-1,99,\r\nk,0,99.5,DX\r\nl,1,99,zpj,\r\n"), {}, {}, 5, 3, 2},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.start) + " " + r.mode);
    PointRun run(book, r.mode);
    run.boxes.StartStationText = QLatin1String(r.start);
    run.ui.answerAllWithFirstButton();
    run.start();
    QStringList expected = r.messages;
    expected.replaceInStrings(QStringLiteral("<book>"), run.boxes.DataFileName);
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ(run.window.rawText, r.rawText);
    EXPECT_EQ(run.values(), r.values);
    QStringList codes;
    for (const QString& c : run.state.check.Shown.codes) codes << c;
    EXPECT_EQ(codes, r.codes);
    EXPECT_EQ(run.state.check.ProcessedCount, r.processed);
    EXPECT_EQ(run.state.current.PointCount, r.points);
    EXPECT_EQ(run.state.current.CentreIndex, r.centre);
  }
}

TEST(PointCodeCheck, PointBoundOnPlainLines) {
  // Plain lines up to the bound are taken; the one past it ends the run with its message, whether
  // the section is on show or passed over.
  QString book = QStringLiteral("0+000\n");
  for (int i = 0; i <= kElevationPointBound; ++i) book += QStringLiteral("p,%1,100,\n").arg(i);
  book += QStringLiteral("0+100\na,0,100,\nb,1,100,\n");
  for (const char* start : {"0+000", "0+100"}) {
    SCOPED_TRACE(start);
    PointRun r(book, "zhijieJS");
    r.boxes.StartStationText = QLatin1String(start);
    r.start();
    EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("点距高代格式数据检查错误提示！|") +
                                          QStringLiteral("桩号 0+000 的断面点数超过 500 个，检查终止。") + QStringLiteral("\r错误在文件 ") + r.boxes.DataFileName + QStringLiteral(" 第 502 行。")));
    EXPECT_EQ(r.state.current.PointCount, kElevationPointBound + 1);
    EXPECT_FALSE(r.run.running());
  }
}

// --- The point-code preview ---

struct PointPreview : PreviewFixture {
  using PreviewFixture::PreviewFixture;
  PreviewOutcome draw() {
    PreviewState preview = PreviewOf(state);
    return DrawPointCodeSectionPreview(state, ui, wide, window, preview);
  }
};

TEST(PointCodePreview, FitsBothScalesAndCountsMetres) {
  PointPreview p({0, 60, 150}, {100.0, 103.2, 101}, 2);
  p.state.check.CheckOptionFlag = true;
  ASSERT_EQ(p.draw(), PreviewOutcome::Drawn);
  // The design's scales (81, 955) left the right end past the canvas and the labels over its top;
  // eased until the whole drawing lies in the box.
  EXPECT_EQ(p.state.check.PreviewScaleV, 86);
  EXPECT_EQ(p.state.check.PreviewScaleH, 1020);
  EXPECT_EQ(p.window.scaleV, QStringLiteral("86"));
  EXPECT_EQ(p.window.scaleH, QStringLiteral("1020"));
  EXPECT_EQ(p.wide.scrollMaximum(), 0);
  EXPECT_EQ(p.wide.verticalScrollMaximum(), 0);
  const QStringList t = p.texts();
  EXPECT_EQ(t.mid(2, 3), QStringList({" 0 ", " 10 ", " 20 "}));  // distance step 10 m
  EXPECT_EQ(t.mid(t.size() - 5), QStringList({" 99 ", " 100 ", " 101 ", " 102 ", " 103 "}));  // step 1 m
}

TEST(PointCodePreview, ReliefQuestionMarksAndWarnings) {
  PointPreview relief({0, 10}, {80.0, 129.5}, 1);
  relief.ui.answer(Answer::Ok);
  relief.state.check.PreviewScaleV = 2000;
  EXPECT_EQ(relief.draw(), PreviewOutcome::Drawn);
  EXPECT_THAT(relief.messages(), ElementsAre(kT2 + QStringLiteral("|0+000\r\r 79-- 129.5 最高与最低点高差超过50米，继续检查？")));
  EXPECT_EQ(relief.state.check.ProcessedCount, 1);

  PointPreview cancel({0, 10}, {80.0, 129.5}, 1);
  cancel.ui.answer(Answer::Cancel);
  EXPECT_EQ(cancel.draw(), PreviewOutcome::Cancelled);

  PointPreview marks({0, 5, 10}, {100, 100.5, 101}, 2);
  marks.state.check.DxMarkIndex = 3;
  ASSERT_EQ(marks.draw(), PreviewOutcome::Drawn);
  bool circle = false;
  for (const CanvasPrimitive& c : marks.wide.primitives()) {
    if (c.kind == CanvasPrimitive::Circle) {
      circle = true;
      EXPECT_DOUBLE_EQ(c.x2, 1.5);
      EXPECT_EQ(c.colour, 0xFF0000u);
    }
  }
  EXPECT_TRUE(circle);

  PointPreview tall({0, 10}, {100, 140}, 1);
  EXPECT_EQ(tall.draw(), PreviewOutcome::NotDrawn);
  EXPECT_THAT(tall.messages(),
              ElementsAre(QStringLiteral("图形检查数据提示|竖向比例偏大，图形不能正常显示，请重新选择合适比例尺再绘制图形。")));

  EXPECT_EQ(PointCodeElevationStep(0.05, 1), 1);
  EXPECT_EQ(PointCodeElevationStep(200000, 1), 100);
  EXPECT_EQ(PointCodeDistanceStep(2.001), 20);
  EXPECT_EQ(PointCodeDistanceStep(30), 200);
}

}  // namespace
}  // namespace velmora::test
