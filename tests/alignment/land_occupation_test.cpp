#include "alignment/land_occupation.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <utility>

#include "alignment/turning_point_table.h"
#include "alignment_test_util.h"
#include "drawing/dxf_test_util.h"
#include "platform/file_messages.h"

namespace velmora {
namespace {

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, QString::fromUtf8(name)); }

// A run with the input "x.csv" and the outputs named as the dialog names them for `mode`.
struct LandRun {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  test::InputBoxDouble port;
  LandOccupationJob job;

  LandRun(const QString& input, const char* layout, const char* rule, const char* mode) {
    test::WriteGbk(dir.path(u"x.csv"_qs), input);
    LandOccupationJob& j = job;
    LandOccupationJob& a = job;
    j.SourceFileName = dir.path(u"x.csv"_qs);
    j.SaveFileName = dir.path(u"x(中轴线).dat"_qs);
    j.DxfFileName = dir.path(u"x.dxf"_qs);
    a.LeftPermanentFileName = dir.path(u"x(左永久).dat"_qs);
    a.LeftTemporaryFileName = dir.path(u"x(左临时).dat"_qs);
    a.RightPermanentFileName = dir.path(u"x(右永久).dat"_qs);
    a.RightTemporaryFileName = dir.path(u"x(右临时).dat"_qs);
    a.LandInputLayoutCode = *LandInputLayoutOf(QString::fromLatin1(layout));
    j.DistanceModeCode = *LandWidthRuleOf(QString::fromLatin1(rule));
    j.OutputFormatCode = *LandDrawingModeOf(QString::fromLatin1(mode));
  }
  void run() { LandOccupationLines(job, state, ui, port); }
  QString file(const char16_t* suffix) const { return test::ReadGbk(dir.path(u"x"_qs + QString::fromUtf16(suffix))); }
  bool exists(const char16_t* suffix) const { return QFile::exists(dir.path(u"x"_qs + QString::fromUtf16(suffix))); }
};

TEST(LandOccupation, AbsoluteWidthsOnAStraightLine) {
  LandRun r(u"K0,,1000,2000,5,30,50\nK1,,1000,2100,6,30,50\n"_qs, "hanS1S2", "jueduiquankuan", "twoDXtwo");
  r.run();
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].title, u"土地占地线连接结束！"_qs);
  EXPECT_EQ(r.ui.messages()[0].text, u"一共连接了 ： 2 个横断面占地线！\r\n同时自动生成六个文件。"_qs);
  EXPECT_EQ(r.port.cleared, 1);
  EXPECT_EQ(r.file(u"(左永久).dat"), u"左永1,K0,985.00,2000.00,\n左永2,K1,985.00,2100.00,\n"_qs);
  EXPECT_TRUE(r.file(u"(左临时).dat").startsWith(u"左临1,K0,975.00,2000.00,\n"_qs));
  EXPECT_TRUE(r.file(u"(右临时).dat").endsWith(u"右临2,K1,1025.00,2100.00,\n"_qs));
  EXPECT_EQ(r.file(u"(中轴线).dat"), u"K0,,1000.00,2000.00,5.00\nK1,,1000.00,2100.00,6.00\n"_qs);
  EXPECT_EQ(r.state.run.ViewCenterX.number(), 1500);
  EXPECT_EQ(r.state.run.ViewCenterY.number(), 2050);
  EXPECT_EQ(r.state.run.ViewHeight.number(), 100);
  EXPECT_TRUE(test::MatchesGolden(r.job.DxfFileName, QStringLiteral("land_twoDXtwo.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(r.job.DxfFileName));
  const QStringList all = test::EntityTextsOfFile(r.job.DxfFileName);
  QStringList e = all.filter(QRegularExpression(u"^(POLYLINE|LINE) "_qs));
  ASSERT_EQ(e.size(), 7);
  EXPECT_EQ(all.filter(u"VERTEX").size(), 10);
  const char16_t* const layers[] = {u"中桩线", u"左永久线", u"左临时线", u"右永久线", u"右临时线"};
  for (int k = 0; k < 5; ++k) EXPECT_TRUE(e[k].startsWith(u"POLYLINE 8="_qs + QString::fromUtf16(layers[k]))) << k;
  // Temporary left to temporary right (the rounded pi leaves 7e-7 m in the northing).
  EXPECT_TRUE(e[5].startsWith(u"LINE 8=中桩横线 10=975 20=2000.0000006"_qs)) << e[5].toStdString();
  EXPECT_TRUE(e[5].contains(u" 11=1025 21=2000.0000006"_qs)) << e[5].toStdString();
}

TEST(LandOccupation, AlignmentPointFileWithWidths) {
  // The twelve rows of the alignment tool's worked example with two widths appended.
  const QString rows =
      u" 0+000.00,A,0.00,0.00,12.30,10,20\n 0+030.00,整桩号,21.21,21.21,0.00,10,20\n"
      " 0+060.00,整桩号,42.43,42.43,0.00,10,20\n 0+090.00,整桩号,63.64,63.64,0.00,10,20\n"
      " 0+100.00,ZYD,70.71,70.71,0.00,10,20\n 0+125.00,zd,90.40,86.01,0.00,10,20\n"
      " 0+150.00,zd,113.27,95.95,0.00,10,20\n 0+175.00,zd,137.88,99.94,0.00,10,20\n"
      " 0+178.54,YZD,141.42,100.00,0.00,10,20\n 0+180.00,整桩号,142.88,100.00,0.00,10,20\n"
      " 0+210.00,整桩号,172.88,100.00,0.00,10,20\n 0+237.12,C,200.00,100.00,12.80,10,20\n"_qs;
  LandRun r(rows, "hanS1S2", "bankuan", "twoDXtwo");
  r.run();
  EXPECT_TRUE(test::FilesEqual(r.dir.path(u"x(左永久).dat"_qs), Data("land(左永久).dat")));
  EXPECT_TRUE(test::FilesEqual(r.dir.path(u"x(右临时).dat"_qs), Data("land(右临时).dat")));
  EXPECT_TRUE(r.file(u"(左永久).dat").contains(u"左永5,0+100.00,64.09,78.21,\n"_qs)) << r.file(u"(左永久).dat").toStdString();
  EXPECT_TRUE(r.file(u"(中轴线).dat").contains(u"0+100.00,zyd,70.71,70.71,0.00\n"_qs));
}

TEST(LandOccupation, CornersAndWidthRules) {
  struct Case {
    const char* rule;
    const char* code;
    const char16_t* left;  // the left permanent row of the middle point
  };
  const Case cases[] = {
      {"bankuan", "zd", u"左永2,B,992.93,1107.07,"},        // bisector, 7.07 west and north
      {"bankuan", "ZD", u"左永2,B,992.93,1107.07,"},        // any letter case
      {"bankuan", "zd ", u"左永2,B,1000.00,1110.00,"},      // a trailing blank is no corner
      {"bankuan", "", u"左永2,B,1000.00,1110.00,"},         // the perpendicular of the next leg
      {"xiangduiquankuan", "", u"左永2,B,1000.00,1105.00,"}, // S1 / 2
      {"jueduiquankuan", "", u"左永2,B,1000.00,1105.00,"},
  };
  for (const Case& c : cases) {
    LandRun r(QStringLiteral("A,,1000,1000,0,10,20\nB,%1,1000,1100,0,10,20\nC,,1100,1100,0,10,20\n")
                  .arg(QString::fromLatin1(c.code)),
              "hanS1S2", c.rule, "twoDXone");
    r.ui.answerAllWithFirstButton();
    r.run();
    EXPECT_EQ(r.file(u"(左永久).dat").split(u'\n')[1], QString::fromUtf16(c.left)) << c.rule << " " << c.code;
    EXPECT_TRUE(r.file(u"(左永久).dat").endsWith(u"左永3,C,1100.00,1110.00,\n"_qs) ||
                QByteArray(c.rule) != "bankuan");
  }
  {  // temporary widths: (S1 + S2) / 2 per side for the relative full widths
    LandRun r(u"A,,0,0,0,10,20\nB,,0,100,0,10,20\n"_qs, "hanS1S2", "xiangduiquankuan", "zuoDXtwo");
    r.run();
    EXPECT_TRUE(r.file(u"(左临时).dat").startsWith(u"左临1,A,-15.00,0.00,"_qs));
    EXPECT_FALSE(r.exists(u"(右永久).dat"));
  }
}

TEST(LandOccupation, OneSideModes) {
  LandRun r(u"A,zd,0,0,0,10\nB,,0,100,0,10\n"_qs, "hanS1", "bankuan", "youDXone");
  r.run();
  EXPECT_EQ(r.ui.messages()[0].text, u"一共连接了 ： 2 个横断面占地线！\r\n同时自动生成三个文件。"_qs);
  EXPECT_TRUE(r.exists(u"(右永久).dat"));
  EXPECT_TRUE(r.exists(u"(中轴线).dat"));
  EXPECT_FALSE(r.exists(u"(左永久).dat"));
  const QStringList e =
      test::EntityTextsOfFile(r.job.DxfFileName).filter(QRegularExpression(u"^(POLYLINE|LINE) "_qs));
  ASSERT_EQ(e.size(), 4);
  EXPECT_TRUE(e[0].startsWith(u"POLYLINE 8=中桩线"_qs));
  EXPECT_TRUE(e[1].startsWith(u"POLYLINE 8=右永久线"_qs));
  EXPECT_TRUE(e[2].startsWith(u"LINE 8=中桩横线 10=10 20=2.679"_qs)) << e[2].toStdString();
  EXPECT_TRUE(e[2].endsWith(u" 11=0 21=0"_qs)) << e[2].toStdString();  // to the centre
  EXPECT_TRUE(test::EzdxfReadsBack(r.job.DxfFileName));
}

TEST(LandOccupation, ReadingErrors) {
  struct Case {
    const char* layout;
    QString line;
    QString message;
  };
  const Case cases[] = {
      {"hanS1S2", u"0+100,,712019.46"_qs, u"第三个逗号不存在。0+100,,712019.46"_qs},
      {"hanS1S2", u"a,b,1,2,3,4"_qs, u"第六个逗号不存在！。a,b,1,2,3,4"_qs},
      {"hanS1S2", u"a,b,1,2,3,4,5,6"_qs, u"行数据存在第7个逗号，数据格式有问题！。a,b,1,2,3,4,5,6"_qs},
      {"hanS1", u"a,b,1,2,3,4,5,6"_qs, u"行数据存在第6个逗号，数据格式有问题！。a,b,1,2,3,4,5,6"_qs},
      {"hanS1", u"a,b,1,2,3"_qs, u"第五个逗号不存在！。a,b,1,2,3"_qs},
      {"hanS1", u"a,b,1,x,3,4"_qs, u"行数据存在不是数字的坐标、高程或宽度，数据格式有问题！。（第 4 项“x”不是数字）a,b,1,x,3,4"_qs},
      {"hanS1S2", u"a,b,1,2,3,,5"_qs, u"行数据存在不是数字的坐标、高程或宽度，数据格式有问题！。（第 6 项为空）a,b,1,2,3,,5"_qs},
      {"hanS1", u""_qs, QString()},  // blank lines only: NothingToDoMessage
      // A negative width would swap the sides of the lines: the point and its width are named.
      {"hanS1", u"J1,b,1,2,3,-4"_qs, u"点 J1 的占地宽度 -4 小于0，宽度必须不小于0，数据格式有问题！。J1,b,1,2,3,-4"_qs},
      {"hanS1S2", u"J2,b,1,2,3,4,-0.5"_qs,
       u"点 J2 的占地宽度 -0.5 小于0，宽度必须不小于0，数据格式有问题！。J2,b,1,2,3,4,-0.5"_qs},
      // An empty height is the route's own (nobody measured it): the width typo after it is named.
      {"hanS1S2", u"a,b,1,2,,4x,5"_qs, u"行数据存在不是数字的坐标、高程或宽度，数据格式有问题！。（第 6 项“4x”不是数字）a,b,1,2,,4x,5"_qs},
      // Half widths: the temporary width includes the permanent one.
      {"hanS1S2", u"J3,b,1,2,3,6,4"_qs,
       u"点 J3 的临时占地宽度 4 小于永久占地宽度 6，临时宽度包含永久宽度，数据格式有问题！。J3,b,1,2,3,6,4"_qs},
  };
  for (const Case& c : cases) {
    LandRun r(u"\n  \n"_qs + c.line + u"\n"_qs, c.layout, "bankuan", "twoDXone");
    r.run();
    ASSERT_EQ(r.ui.messages().size(), 1u) << c.line.toStdString();
    EXPECT_EQ(r.ui.messages()[0].title, u"土地占地线数据读取错误提示！"_qs);
    // The refused line is the third: blank lines are lines of the file too.
    EXPECT_EQ(r.ui.messages()[0].text, c.message.isEmpty() ? NothingToDoMessage(r.job.SourceFileName)
                                                           : c.message + u"\r错误在文件 "_qs + r.job.SourceFileName + u" 第 3 行。"_qs);
    EXPECT_EQ(r.file(u"(中轴线).dat"), QString());
    EXPECT_EQ(r.file(u"(左永久).dat"), QString());
    EXPECT_FALSE(QFile::exists(r.job.DxfFileName));
    EXPECT_EQ(r.port.cleared, 0);
  }
}

// Under the rules whose temporary width includes the permanent one (bankuan, jueduiquankuan), a point
// whose temporary width is smaller is refused naming it and both widths; equal widths pass, and the
// relative rule (the temporary width added) and the one-width layout are not checked.
TEST(LandOccupation, TemporaryWidthBelowThePermanentIsRefused) {
  const QString points = u"J1,,0,0,3,6,6\nJ2,,0,100,3,6,4\n"_qs;
  for (const char* rule : {"bankuan", "jueduiquankuan"}) {
    LandRun r(points, "hanS1S2", rule, "twoDXtwo");
    r.run();
    ASSERT_EQ(r.ui.messages().size(), 1u) << rule;
    EXPECT_TRUE(r.ui.messages()[0].text.startsWith(u"点 J2 的临时占地宽度 4 小于永久占地宽度 6，"_qs)) << r.ui.messages()[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(r.job.DxfFileName));
  }
  LandRun relative(points, "hanS1S2", "xiangduiquankuan", "twoDXtwo");
  relative.run();
  EXPECT_TRUE(QFile::exists(relative.job.DxfFileName)) << relative.ui.messages().size();
  LandRun equal(u"J1,,0,0,3,6,6\nJ2,,0,100,3,5,5\n"_qs, "hanS1S2", "bankuan", "twoDXtwo");
  equal.run();
  EXPECT_TRUE(QFile::exists(equal.job.DxfFileName));
}

// The job types the words of the three choices: the layout, the width rule and the drawing mode
// (named by the drawing's ending and the line files derived).
TEST(LandOccupation, TheJobTypesTheWordsOfItsChoices) {
  LandOccupationBoxes b;
  b.SourceFileName = u"x.csv"_qs;
  b.SaveFileName = u"y"_qs;
  b.OutputFormatCode = u"twoDXone"_qs;
  const std::pair<const char*, LandInputLayout> layouts[] = {{"hanS1S2", LandInputLayout::TwoWidths},
                                                             {"hanS1", LandInputLayout::OneWidth}};
  for (const auto& [word, layout] : layouts) {
    b.LandInputLayoutCode = QString::fromLatin1(word);
    ASSERT_TRUE(MakeLandOccupationJob(b)) << word;
    EXPECT_EQ(MakeLandOccupationJob(b).job().LandInputLayoutCode, layout) << word;
  }
  b.LandInputLayoutCode = u"hanS1S2"_qs;
  const std::pair<const char*, LandWidthRule> rules[] = {{"xiangduiquankuan", LandWidthRule::RelativeFullWidths},
                                                         {"bankuan", LandWidthRule::HalfWidths},
                                                         {"jueduiquankuan", LandWidthRule::AbsoluteFullWidths},
                                                         {"qita", LandWidthRule::HalfWidths}};  // none: as read
  for (const auto& [word, rule] : rules) {
    b.DistanceModeCode = QString::fromLatin1(word);
    EXPECT_EQ(MakeLandOccupationJob(b).job().DistanceModeCode, rule) << word;
  }
  using M = LandDrawingMode;
  const struct {
    const char* word;
    M mode;
    const char16_t* drawing;
    const char* files;  // left permanent, left temporary, right permanent, right temporary
  } modes[] = {{"twoDXtwo", M::BothSidesTwoLines, u"y（绘五线）.dxf", "1111"},
               {"zuoDXtwo", M::LeftTwoLines, u"y（绘左三线）.dxf", "1100"},
               {"youDXtwo", M::RightTwoLines, u"y（绘右三线）.dxf", "0011"},
               {"twoDXone", M::BothSidesOneLine, u"y（绘三线）.dxf", "1010"},
               {"zuoDXone", M::LeftOneLine, u"y（绘二线）.dxf", "1000"},
               {"youDXone", M::RightOneLine, u"y（绘二线）.dxf", "0010"}};
  for (const auto& c : modes) {
    b.OutputFormatCode = QString::fromLatin1(c.word);
    const Made<LandOccupationJob> made = MakeLandOccupationJob(b);
    ASSERT_TRUE(made) << c.word;
    const LandOccupationJob& j = made.job();
    EXPECT_EQ(j.OutputFormatCode, c.mode) << c.word;
    EXPECT_EQ(j.DxfFileName, QString::fromUtf16(c.drawing)) << c.word;
    const QString* const files[] = {&j.LeftPermanentFileName, &j.LeftTemporaryFileName, &j.RightPermanentFileName,
                                    &j.RightTemporaryFileName};
    for (int k = 0; k < 4; ++k) EXPECT_EQ(files[k]->isEmpty(), c.files[k] == '0') << c.word << " " << k;
  }
}

TEST(LandOccupation, RunsThatCannotStartOrHaveNoDirection) {
  {
    LandRun r(u"A,,0,0,0,1,2\n"_qs, "hanS1S2", "bankuan", "twoDXtwo");
    r.run();
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_TRUE(r.ui.messages()[0].text.contains(u"两个中桩点"));
    EXPECT_EQ(r.file(u"(左永久).dat"), QString());
    EXPECT_FALSE(QFile::exists(r.job.DxfFileName));
  }
  {  // a layout word no option stands for (the settings file's) is refused naming it
    LandOccupationBoxes b;
    b.SourceFileName = u"x.csv"_qs;
    b.SaveFileName = u"y"_qs;
    b.LandInputLayoutCode = u"zdy"_qs;
    b.OutputFormatCode = u"twoDXtwo"_qs;
    const Made<LandOccupationJob> made = MakeLandOccupationJob(b);
    ASSERT_FALSE(made);
    EXPECT_EQ(made.refusal().title, u"土地占地线数据读取错误提示！"_qs);
    EXPECT_EQ(made.refusal().text, u"数据格式“zdy”无法读取，请选择数据格式！"_qs);
  }
  {  // an output named like the input
    LandRun r(u"A,,0,0,0,1,2\nB,,0,1,0,1,2\n"_qs, "hanS1S2", "bankuan", "zuoDXone");
    r.job.LeftPermanentFileName = r.job.SourceFileName;
    r.run();
    EXPECT_EQ(r.ui.messages()[0].text, u"计算后数据存盘文件名与原始文件名重复，请重新选择！"_qs);
    EXPECT_EQ(test::ReadGbk(r.job.SourceFileName), u"A,,0,0,0,1,2\nB,,0,1,0,1,2\n"_qs);
    EXPECT_FALSE(r.exists(u"(中轴线).dat"));
  }
}

// The polyline worked example (P0 0,0 / P1 100,0 / P2 100,100 as N,E; I = 50) through the alignment
// tool, its point file with a width of 10 appended through the land tool. The point file repeats
// P1 and P2 after the whole stations 0+100 and 0+200; every row's lines must still lie 10 m to
// either side, square to the leg that leaves the row's place (the last place: the leg reaching it).
TEST(LandOccupation, RepeatedRowsOfTheAlignmentExampleStaySquareToTheRoute) {
  test::AlignmentRun route(u"P0,0,0\nP1,100,0\nP2,100,100\n"_qs, "DNE", "zhixian_csv", 50);
  TurningPointTable(route.job, route.state, route.ui, route.port);
  QStringList rows = route.points().split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(rows.size(), 7);
  for (QString& row : rows) row += u",10"_qs;

  LandRun land(rows.join(u'\n') + u'\n', "hanS1", "bankuan", "twoDXone");
  land.run();
  ASSERT_EQ(land.ui.messages().size(), 1u);
  EXPECT_EQ(land.ui.messages()[0].title, u"土地占地线连接结束！"_qs);

  // (N, E) of each row and the direction (dN, dE) of the route there.
  struct Expected {
    double n, e, dn, de;
  };
  const Expected expected[] = {{0, 0, 1, 0},     {50, 0, 1, 0},     {100, 0, 0, 1},   {100, 0, 0, 1},
                               {100, 50, 0, 1},  {100, 100, 0, 1},  {100, 100, 0, 1}};
  const QStringList left = land.file(u"(左永久).dat").split(u'\n', Qt::SkipEmptyParts);
  const QStringList right = land.file(u"(右永久).dat").split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(left.size(), 7);
  ASSERT_EQ(right.size(), 7);
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(left[i].toStdString() + " / " + right[i].toStdString());
    const Expected& x = expected[i];
    // Left of the direction (dN, dE) is the direction turned a quarter anticlockwise: (dE, −dN).
    const double leftN = x.n + 10 * x.de, leftE = x.e - 10 * x.dn;
    const double rightN = x.n - 10 * x.de, rightE = x.e + 10 * x.dn;
    const QStringList l = left[i].split(u','), r = right[i].split(u',');
    EXPECT_NEAR(l[2].toDouble(), leftE, 0.005);
    EXPECT_NEAR(l[3].toDouble(), leftN, 0.005);
    EXPECT_NEAR(r[2].toDouble(), rightE, 0.005);
    EXPECT_NEAR(r[3].toDouble(), rightN, 0.005);
  }
  EXPECT_EQ(left[5], u"左永6,0+200.00,100.00,110.00,"_qs);
  EXPECT_EQ(right[6], u"右永7,0+200.00,100.00,90.00,"_qs);
}

// Too few centre points to give a direction: the points all at one place, or a route cut after its
// first point. The file read to its end is named by the line it ends on; nothing is drawn.
TEST(LandOccupation, PointsAllAtOnePlaceHaveNoDirection) {
  const struct {
    const char16_t* text;
    int lastLine;
  } cases[] = {{u"A,,5,5,0,10\nB,,5,5,0,10\n", 2}, {u"A,,5,5,0,10\n", 1}};
  for (const auto& c : cases) {
    LandRun r(QString::fromUtf16(c.text), "hanS1", "bankuan", "zuoDXone");
    r.run();
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].text, u"占地线至少需要两个中桩点才能确定方向，本次没有生成坐标和图形！\r文件 "_qs +
                                           QDir::toNativeSeparators(r.job.SourceFileName) +
                                           QStringLiteral(" 在第 %1 行结束。").arg(c.lastLine));
    EXPECT_FALSE(r.exists(u".dxf"));
  }
}

}  // namespace
}  // namespace velmora
