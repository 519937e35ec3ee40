#include "alignment/turning_point_table.h"

#include <QDir>
#include <QFile>

#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/file_messages.h"

#include "alignment/alignment_run.h"
#include "alignment/circular_curves.h"
#include "alignment_test_util.h"
#include "drawing/dxf_test_util.h"
#include "fieldcalc/level_sections.h"
#include "platform/file_size_limit.h"

namespace velmora {
namespace {

using test::AlignmentRun;

QString Data(const char* name) { return test::DataPath(VELMORA_TEST_DATA, QString::fromUtf8(name)); }

const QString kExample = QStringLiteral("P0,0,0\nP1,100,0\nP2,100,100\n");

TEST(TurningPointTable, WorkedExampleFilesAndDrawing) {
  AlignmentRun r(kExample, "DNE", "zhixian_csv", 50);
  TurningPointTable(r.job, r.state, r.ui, r.port);
  ASSERT_EQ(r.messages(), QStringList{u"根据坐标反算折角、里程结束！|共反算折角点数 ： 3 个，已形成文件：\r\n"_qs +
                                      r.job.SaveFileName});
  EXPECT_EQ(r.ui.messages()[0].icon, Icon::Exclamation);
  EXPECT_EQ(r.port.cleared, 1);
  EXPECT_TRUE(test::FilesEqual(r.job.AuxFileName, Data("example(解算后).dat")));
  EXPECT_TRUE(test::FilesEqual(r.job.SaveFileName, Data("example.csv")));
  EXPECT_TRUE(test::MatchesGolden(r.dxf(), QStringLiteral("example.dxf")));
  EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));

  EXPECT_EQ(r.state.run.ViewCenterX.number(), 550);
  EXPECT_EQ(r.state.run.ViewCenterY.number(), 50);
  EXPECT_EQ(r.state.run.ViewHeight.number(), 100);
  const QStringList e = test::EntityTextsOfFile(r.dxf());
  int rules = 0, titles = 0, rows = 0, names = 0, polylines = 0;
  for (const QString& t : e) {
    if (t.startsWith(u"POLYLINE 8=折点表")) ++rules;
    if (t.startsWith(u"TEXT 8=折点表") && t.contains(u"41=1 ")) ++titles;
    if (t.startsWith(u"TEXT 8=折点表") && t.contains(u"41=0.80")) ++rows;
    if (t.startsWith(u"POLYLINE 8=DQpline")) ++polylines;
    if (t.startsWith(u"TEXT 8=DQpline")) ++names;
  }
  EXPECT_EQ(rules, 13);
  EXPECT_EQ(titles, 12);  // the (°′) title is narrow, like the rows
  EXPECT_EQ(rows, 14);  // the points' heights were not measured (DNE): no height cells
  EXPECT_EQ(polylines, 1);
  EXPECT_EQ(names, 3);
  EXPECT_TRUE(e.filter(u"1=90.00").first().contains(u"10=642.25 20=116"));
  EXPECT_TRUE(e.filter(u"1=折 点 成 果 表").first().contains(u"10=637 20=130"));
}

TEST(TurningPointTable, AcceptanceRows) {
  {  // a left turn out of a due-east leg
    AlignmentRun r(u"S,0,0\nT,0,100\nU,100,100\n"_qs, "DNE");
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.table().split(u'\n')[3], u"T, 0+100.0,90°00′,,0.00,100.00,"_qs);
  }
  {  // a negative start chainage with whole stations
    AlignmentRun r(u"A,0,0\nB,100,0\n"_qs, "DNE", "zhixian_csv", 20, u"0-050"_qs);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.points(), u" 0-050.00,A,0.00,0.00,\n 0-040.00,整桩号,0.00,10.00,\n"
                          " 0-020.00,整桩号,0.00,30.00,\n 0+000.00,整桩号,0.00,50.00,\n"
                          " 0+020.00,整桩号,0.00,70.00,\n 0+040.00,整桩号,0.00,90.00,\n"
                          " 0+050.00,B,0.00,100.00,\n"_qs);
  }
  {  // a right turn keeps its sign in the right column; the drawing writes it without
    AlignmentRun r(u"a,0,0\nb,100,-20\nc,200,-10\n"_qs, "DNE");
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_TRUE(r.table().split(u'\n')[3].startsWith(u"b, 0+102.0,,-17°01′,"_qs)) << r.table().toStdString();
    EXPECT_EQ(test::EntityTextsOfFile(r.dxf()).filter(u"1=17.01").size(), 1);
  }
  {  // start K0+030, I = 50: the first station 20 m from the first point
    AlignmentRun r(u"A,0,0\nB,40,0\n"_qs, "DNE", "zhixian_csv", 50, u"K0+030"_qs);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.points(), u" 0+030.00,A,0.00,0.00,\n 0+050.00,整桩号,0.00,20.00,\n"
                          " 0+070.00,B,0.00,40.00,\n"_qs);
  }
  {  // a negative interval: no stations, two decimals
    AlignmentRun r(u"A,0,0\nB,40,0\n"_qs, "DNE", "zhixian_csv", -10);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.points(), u" 0+000.00,A,0.00,0.00,\n 0+040.00,B,0.00,40.00,\n"_qs);
  }
}

TEST(TurningPointTable, LayoutsAndRadiusCodes) {
  AlignmentRun r(u"JD1,,1000.0,2000.0,50.0\n\n  \nJD2,r420,1100,2 100,1\nJD3,R420,1200,2200,2\n"
                 "JD4, r,1300,2300,3\nJD5,jd ,1400,2400,4\n"_qs,
                 "DAT");
  TurningPointTable(r.job, r.state, r.ui, r.port);
  ASSERT_EQ(r.ui.messages().size(), 2u) << r.messages().join(u'/').toStdString();
  EXPECT_EQ(r.messages()[0], u"折点成果计算！|  折线模式下发现有圆曲线半径输入，\r\n本次计算忽略了圆曲线要素！\r\n"
                             "共计： 3个。\r\n成果是否正确，请检查文件或参数选项！"_qs);
  const QStringList rows = r.table().split(u'\n');
  EXPECT_EQ(rows[2], u"JD1, 0+000.0,,,2000.00,1000.00,50.00"_qs);
  EXPECT_TRUE(rows[3].startsWith(u"JD2,"_qs));
  EXPECT_TRUE(rows[3].endsWith(u",2100.00,1100.00,1.00"_qs)) << rows[3].toStdString();  // blanks inside dropped

  struct Layout {
    const char* code;
    QString line;
    QString row;
  };
  const Layout layouts[] = {{"DEN", u"P,2,1\n"_qs, u"P, 0+000.0,,,1.00,2.00,"_qs},
                            {"DNEH", u"P, 1 ,2,3\n"_qs, u"P, 0+000.0,,,1.00,2.00,3.00"_qs}};
  for (const Layout& l : layouts) {
    AlignmentRun t(l.line, l.code);
    TurningPointTable(t.job, t.state, t.ui, t.port);
    EXPECT_EQ(t.table().split(u'\n')[2], l.row) << l.code;
  }
}

TEST(TurningPointTable, ReadingErrorsEndTheRunWithoutFiles) {
  struct Case {
    const char* layout;
    QString input;
    QString message;
    int line;  // the refused line, named after the message
  };
  const QString many = [] {
    QString s;
    for (int i = 0; i <= 1001; ++i) s += QStringLiteral("P%1,%1,0\n").arg(i);
    return s;
  }();
  const Case cases[] = {
      {"DNE", u"P0,0,0\nP1,100,200,\n"_qs, u"行数据存在第三个逗号，数据格式有问题！。P1,100,200,"_qs, 2},
      {"DAT", u"P1,1,2,3\n"_qs, u"第四个逗号不存在。P1,1,2,3"_qs, 1},
      {"DNEH", u"P1,1,2\n"_qs, u"第三个逗号不存在。P1,1,2"_qs, 1},
      {"DNEH", u"P1,1,2,3,4\n"_qs, u"行数据存在第四个逗号，数据格式有问题！。P1,1,2,3,4"_qs, 1},
      {"DAT", u"P1,a,1,2,3,4\n"_qs, u"行数据存在第五个逗号，数据格式有问题！。P1,a,1,2,3,4"_qs, 1},
      {"DNE", u"\t\n"_qs, u"第一个逗号不存在。\t"_qs, 1},
      // The field at fault is named: empty, a typo, or a number no coordinate has (its legs' squares
      // and the tables' masks would make infinities and numbers of 300 digits of it).
      {"DNE", u"P1,,5\n"_qs, u"行数据存在不是数字的坐标或高程，数据格式有问题！。（第 2 项为空）P1,,5"_qs, 1},
      {"DAT", u"P1,,1x,2,3\n"_qs, u"行数据存在不是数字的坐标或高程，数据格式有问题！。（第 3 项“1x”不是数字）P1,,1x,2,3"_qs, 1},
      {"DNEH", u"P1,1,2,1e300\n"_qs,
       u"行数据存在不是数字的坐标或高程，数据格式有问题！。（第 4 项“1e300”超出数值范围）P1,1,2,1e300"_qs, 1},
      {"DNE", many, u"点数超过1001个，本行及以后的数据无法计算：P1001,1001,0"_qs, 1002},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message.toStdString());
    AlignmentRun r(c.input, c.layout, "zhixian_csv", 10);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    ASSERT_EQ(r.messages(), QStringList{u"读数据计算折角错误提示！|"_qs + c.message + u"\r错误在文件 "_qs + r.job.SourceFileName +
                                        QStringLiteral(" 第 %1 行。").arg(c.line)});
    EXPECT_EQ(r.ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(test::ReadBytes(r.job.SaveFileName), QByteArray());
    EXPECT_EQ(test::ReadBytes(r.job.AuxFileName), QByteArray());
    EXPECT_FALSE(r.hasDxf());
    EXPECT_EQ(r.port.cleared, 0);
  }
}

TEST(TurningPointTable, RunsThatCannotStart) {
  {  // a layout code left by another tool: refused before any file is touched
    AlignmentRun r(kExample, "zdy");
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.ui.messages().size(), 1u);
    EXPECT_TRUE(r.ui.messages()[0].text.contains(u"zdy"));
    EXPECT_FALSE(QFile::exists(r.job.SaveFileName));
    EXPECT_FALSE(QFile::exists(r.job.AuxFileName));
  }
  {  // an output that names the input
    AlignmentRun r(kExample, "DNE");
    r.job.AuxFileName = r.job.SourceFileName;
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{u"读数据计算折角错误提示！|计算后数据存盘文件名与原始文件名重复，请重新选择！"_qs});
    EXPECT_EQ(r.points(), kExample);
    EXPECT_FALSE(QFile::exists(r.job.SaveFileName));
  }
  {  // a missing input: named, nothing created
    AlignmentRun r(kExample, "DNE");
    r.job.SourceFileName = r.dir.path(u"missing.dat"_qs);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{u"读数据计算折角错误提示！|原始数据文件无法打开，请检查文件："_qs + r.job.SourceFileName});
    EXPECT_FALSE(QFile::exists(r.job.SaveFileName));
  }
  {  // an output folder that does not exist: the cause named
    AlignmentRun r(kExample, "DNE");
    r.job.SaveFileName = r.dir.path(u"no/out.csv"_qs);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{u"读数据计算折角错误提示！|存盘文件所在的文件夹不存在："_qs + r.job.SaveFileName});
  }
  {  // a folder named as the drawing: refused before anything is written, every earlier file kept
    AlignmentRun r(kExample, "DNE");
    const AlignmentJob& j = r.job;
    for (const QString& name : {j.SaveFileName, j.AuxFileName}) test::WriteGbk(name, u"earlier"_qs);
    ASSERT_TRUE(QDir().mkpath(j.DxfFileName));
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.messages(), QStringList{u"读数据计算折角错误提示！|存盘文件名是一个文件夹，无法写入："_qs + j.DxfFileName});
    EXPECT_EQ(r.table(), u"earlier"_qs);
    EXPECT_EQ(r.points(), u"earlier"_qs);
  }
}

TEST(TurningPointTable, OnePointAndNoPoint) {
  {
    AlignmentRun r(u"A,1000,2000\n"_qs, "DNE", "zhixian_csv", 50);
    TurningPointTable(r.job, r.state, r.ui, r.port);
    EXPECT_EQ(r.table(), u"折点成果表\n点号,里  程,左,右,X,Y,桩顶高\nA, 0+000.0,,,1000.00,2000.00,\n"_qs);
    EXPECT_EQ(r.points(), u" 0+000.00,A,2000.00,1000.00,\n"_qs);
    EXPECT_EQ(r.state.run.ViewCenterX.number(), 2500);
    EXPECT_EQ(r.state.run.ViewCenterY.number(), 1000);
    EXPECT_EQ(r.state.run.ViewHeight.number(), 0);
    const QStringList e = test::EntityTextsOfFile(r.dxf());
    EXPECT_EQ(e.filter(u"POLYLINE 8=折点表").size(), 11);
    EXPECT_TRUE(e.filter(u"TEXT 8=DQpline").first().contains(u"10=2003 20=998"));
    EXPECT_TRUE(test::EzdxfReadsBack(r.dxf()));
    EXPECT_TRUE(r.ui.messages().back().text.startsWith(u"共反算折角点数 ： 1 个"));
  }
  {
    AlignmentRun r(u"\n\n"_qs, "DNE");
    TurningPointTable(r.job, r.state, r.ui, r.port);
    // No point: the refusal, and neither the table nor the point file (headings only before).
    EXPECT_FALSE(QFileInfo::exists(r.job.SaveFileName));
    EXPECT_FALSE(QFileInfo::exists(r.job.AuxFileName));
    EXPECT_EQ(r.messages(), QStringList{u"读数据计算折角错误提示！|"_qs + NothingToDoMessage(r.job.SourceFileName)});
    EXPECT_FALSE(r.hasDxf());
  }
}

// The outputs are made side by side and put in place together: when the point file cannot be stored
// (here it outgrows a file-size limit; the table and the drawing do not), every output keeps its
// earlier contents, the drawing drawn meanwhile leaves nothing behind, and the view records stay as
// they were.
TEST(TurningPointTable, APointFileThatCannotBeStoredLeavesTheLaterOutputsAsTheyWere) {
  struct Case {
    const char* mode;
    QString input;
    void (*run)(const AlignmentJob&, AlignmentState, Ui&, AlignmentPort&, const Parallelism&);
    const char* method;
  };
  const Case cases[] = {
      {"zhixian_csv", u"A,0,0\nB,30000,0\n"_qs, TurningPointTable, "DNE"},
      {"zxhexianTJZH", u"A,,0,0,0\nB,R300,15000,0,0\nC,,15000,15000,0\n"_qs, TurningPointsCurvesStations, "DAT"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    AlignmentRun r(c.input, c.method, c.mode, 1, u"0+000"_qs, 1);
    const AlignmentJob& j = r.job;
    for (const QString& name : {j.SaveFileName, j.AuxFileName, j.DxfFileName}) test::WriteGbk(name, u"earlier"_qs);
    r.state.run.ViewCenterX = 7;
    {
      test::FileSizeLimit limit(256 * 1024);
      c.run(r.job, r.state, r.ui, r.port, Parallelism{});
    }
    EXPECT_EQ(r.messages(), QStringList{u"读数据计算折角错误提示！|"_qs + WriteFailedMessage(j.AuxFileName)});
    EXPECT_EQ(r.points(), u"earlier"_qs);
    EXPECT_EQ(r.table(), u"earlier"_qs);
    EXPECT_EQ(test::ReadGbk(j.DxfFileName), u"earlier"_qs);
    EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files).size(), 4);  // the input and the three outputs
    EXPECT_EQ(r.state.run.ViewCenterX.number(), 7);
    EXPECT_EQ(r.port.cleared, 0);
  }
}

// The drawing is synced as soon as it is drawn and put in place with the text files: one that cannot
// be stored is named, and every output keeps its earlier contents, with no other file left.
TEST(TurningPointTable, ADrawingThatCannotBeStoredKeepsEveryOutput) {
  struct Case {
    const char* mode;
    void (*run)(const AlignmentJob&, AlignmentState, Ui&, AlignmentPort&, const Parallelism&);
  };
  const Case cases[] = {{"zhixian_csv", TurningPointTable}, {"zxhexianTJZH", TurningPointsCurvesStations}};
  QString route;  // a drawing of some hundred kilobytes beside text files of a few dozen
  for (int i = 0; i < 400; ++i) {
    route += QStringLiteral("JD%1,R10,%2,%3,0\n").arg(i).arg(i % 2 * 10.5, 0, 'f', 1).arg(i * 99.4, 0, 'f', 1);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    AlignmentRun r(route, "DAT", c.mode);
    const AlignmentJob& j = r.job;
    for (const QString& name : {j.SaveFileName, j.AuxFileName, j.DxfFileName}) test::WriteGbk(name, u"earlier"_qs);
    {
      test::FileSizeLimit limit(128 * 1024);
      c.run(r.job, r.state, r.ui, r.port, Parallelism{});
    }
    ASSERT_FALSE(r.messages().isEmpty());
    EXPECT_EQ(r.messages().back(), u"读数据计算折角错误提示！|"_qs + WriteFailedMessage(j.DxfFileName));
    EXPECT_EQ(r.points(), u"earlier"_qs);
    EXPECT_EQ(r.table(), u"earlier"_qs);
    EXPECT_EQ(test::ReadGbk(j.DxfFileName), u"earlier"_qs);
    EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files).size(), 4);  // the input and the three outputs
    EXPECT_EQ(r.port.cleared, 0);
  }
}

TEST(TurningPointTable, DispatchByMode) {
  AlignmentRun r(kExample, "DNE", "zdy");
  RunAlignmentWorker(r.job, r.state, r.ui, r.port);
  EXPECT_TRUE(r.ui.messages().empty());
  EXPECT_FALSE(QFile::exists(r.job.SaveFileName));
  r.job.OutputFormatCode = AlignmentMode::TurningPointTable;
  RunAlignmentWorker(r.job, r.state, r.ui, r.port);
  EXPECT_TRUE(r.hasDxf());
}

}  // namespace
}  // namespace velmora
