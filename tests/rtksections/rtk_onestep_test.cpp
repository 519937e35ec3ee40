// The one-step run from a CASS coordinate file: names, reading, stops, summary, whole output files.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <vector>

#include "fieldcalc/output_naming.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/workbook.h"
#include "rtk_support.h"
#include "support/worker_stress.h"
#include "rtksections/rtk_onestep.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

const QString kTwoSections = QStringLiteral(
    "0+000,n,594010.000,5222600.000,100.00\n"
    "1,hz,594000.000,5222600.000,101.00\n"
    "2,,594016.500,5222600.000,99.50\n"
    "\n"
    "0+100,N,594020.000,5222700.000,95.00\n"
    "3,hz,594000.000,5222700.000,96.00\n"
    "4,abc,594030.000,5222700.000,94.123\n"
    "5,hy,594045.000,5222700.000,95.5\n");

struct OneStep {
  OneStep(const QString& coordinates, const QString& inputName = QStringLiteral("河道坐标原始.dat")) {
    input = dir.path(inputName);
    WriteGbk(input, coordinates);
    job = OneStepJob(input, dir.path("out.dat"), "ssy");
  }
  RtkOneStepEnd run() {
    result = RunRtkOneStep(job, ui, port);
    return result.end;
  }
  TempDir dir;
  QString input;
  RtkOneStepJob job;
  RtkOneStepResult result;
  ScriptedUi ui;
  RecordingRtkPort port;
};

TEST(RtkOneStep, OutputNames) {
  struct Case {
    const char* target;
    const char* category;
    const char* typed;
    const char* main;
    const char* cat;
    const char* companion;
    const char* large;
  } cases[] = {
      {"ccl", "jsy", "/d/x.csv", "/d/x.csv.ccl", "/d/x.csv.cgh", "", ""},
      {"ccl", "jsy", "/d/x.cvs", "/d/x.ccl", "/d/x.cgh", "", ""},
      {"ccl", "dhd", "/d/base", "/d/base.ccl", "/d/base.cgh", "", "/d/base(大横断面位置坐标).dat"},
      {"ccl", "dhd", "/d/base.CCL", "/d/base.CCL", "/d/base.cgh", "", "/d/base(大横断面位置坐标).dat"},
      {"ccl", "gzzy", "/d/r.txt", "/d/r.ccl", "/d/r.hdm", "/d/r.dmx", ""},
      {"ccl", "JBYY-Kfuhao", "/d/r.dat", "/d/r.ccl", "/d/rK.txt", "", ""},
      {"ccl", "yancheng-lianghang-xlsx", "/d/r.dat", "/d/r.ccl", "/d/r.xlsx", "/d/rzd.txt", ""},
      {"ccl", "nkyhd", "/d/r.ism", "/d/r.ccl", "/d/r.hd", "/d/r.zd", ""},
      {"djgd", "jsy", "/d/river.txt", "/d/river(点距高代).txt", "", "", ""},
      {"djgd", "dhd", "/d/r(点距高代).txt", "/d/r(点距高代).txt", "", "", "/d/r(大横断面位置坐标).dat"},
      {"djgd", "dhd", "a.txt", "a.txt", "", "", "a(大横断面位置坐标).dat"},  // short: named from the main output
      // Without a known extension the name keeps its folder (and the extension it has).
      {"djgd", "jsy", "/d/river.xyz", "/d/river.xyz(点距高代).txt", "", "", ""},
      {"djgd", "jsy", "/d/river", "/d/river(点距高代).txt", "", "", ""},
      {"djgd", "dhd", "/d/river", "/d/river(点距高代).txt", "", "", "/d/river(大横断面位置坐标).dat"},
      {"zd", "jsy", "/d/river.dat", "/d/river(单纵断).txt", "", "", ""},
      {"zd", "jsy", "/d/river", "/d/river(单纵断).txt", "", "", ""},
      {"zd", "jsy", "/d/river.xyz", "/d/river.xyz(单纵断).txt", "", "", ""},
  };
  for (const Case& c : cases) {
    RtkOneStepJob job;
    job.SourceLayoutCode = *RtkTargetOf(c.target);
    job.RtkCategoryCode = OneStepCategory(c.category);
    job.SourceFileName = c.typed;
    const RtkOneStepNames n = FormRtkOneStepNames(job);
    EXPECT_EQ(n.main, c.main) << c.typed;
    EXPECT_EQ(n.CategoryFileName, c.cat) << c.typed;
    EXPECT_EQ(n.companion, c.companion) << c.typed;
    EXPECT_EQ(n.large, c.large) << c.typed;
  }
  EXPECT_EQ(RtkReportName("D:\\RTK\\河道坐标原始.dat"), "D:\\RTK\\河道坐标原始(非定义代码).txt");
  // An input of an extension the tool does not know, or of none, still gives a report beside it.
  EXPECT_EQ(RtkReportName("/d/line.xyz"), "/d/line(非定义代码).txt");
  EXPECT_EQ(RtkReportName("/d/line"), "/d/line(非定义代码).txt");
  EXPECT_EQ(RtkReportName("/d/v1.2/line"), "/d/v1.2/line(非定义代码).txt");
  EXPECT_EQ(DropRawWord(DropCoordinateWord("D:\\RTK坐标\\河道坐标原始")), "D:\\RTK坐标\\河道");
}

TEST(RtkOneStep, TwoSectionsEndToEnd) {
  OneStep r(kTwoSections);
  EXPECT_EQ(r.run(), RtkOneStepEnd::Summary);
  EXPECT_EQ(r.result.ProcessedCount, 2);
  ASSERT_EQ(r.ui.messages().size(), 2u);
  EXPECT_EQ(r.ui.messages()[0].text, "0+100---发现非定义代码： abc\r\r该代码在保存数据成果时已经自动清除。");
  EXPECT_EQ(r.ui.messages()[1].text, "成果数据自动存盘，共改算横断面个数 ： 2\r\r软件自动清除非定义编码个数： 1");
  EXPECT_EQ(r.ui.messages()[1].title, "将坐标格式改算为横断面标准数据结束。");
  EXPECT_EQ(r.ui.messages()[1].icon, Icon::Exclamation);
  EXPECT_EQ(r.port.calls, (QStringList{"clearInputBox", "status:完成坐标改算 : " + r.input}));
  EXPECT_EQ(FormRtkOneStepNames(r.job).main, r.dir.path("out.ccl"));
  EXPECT_TRUE(FilesEqual(r.dir.path("out.ccl"), DataPath(VELMORA_TEST_DATA, "run/out.ccl")));
  EXPECT_TRUE(FilesEqual(r.dir.path("out.hsy"), DataPath(VELMORA_TEST_DATA, "run/out.hsy")));
  EXPECT_EQ(ReadGbk(r.job.RtkNameText),
            r.input + "\n\n该数据文件中，代码处输入的字符与软件定义的有出入，请认真核实，避免影响计算结果！\n\n"
                      "4,abc,594030.000,5222700.000,94.123\n");
  // Without undefined codes the report is removed; a warning gives the other summary form.
  QString clean = kTwoSections;
  clean.replace(",abc,", ",,");
  OneStep c(clean);
  c.job.WaterDepthMode = WaterDepthHandling::FromSurface;  // no S point: one question per section
  c.ui.answer(Answer::Ok).answer(Answer::Ok);
  EXPECT_EQ(c.run(), RtkOneStepEnd::Summary);
  EXPECT_FALSE(QFile::exists(c.job.RtkNameText));
  EXPECT_EQ(c.ui.messages().back().text,
            "成果数据自动存盘，共改算横断面个数： 2\r\r坐标数据中有错误提示  2 项\r\r数据有非定义编码个数： 0");
}

// The arrangement boxes decide how the standard file lays out a section: in a row (数据横向排列, heng)
// or a point a line (数据竖向排列, shu). The job is made by the window's own job function from its
// boxes, so a box read the wrong way round, a job function or a writer that exchanges the two fails
// here.
TEST(RtkOneStep, ArrangementBoxLaysOutTheStandardFile) {
  const struct {
    bool vertical;
    const char* arrangement;
    const char* expected;
  } cases[] = {{false, "heng", "run/out.ccl"}, {true, "shu", "run/out-shu.ccl"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arrangement);
    OneStep r(kTwoSections);
    const auto made = MakeRtkOneStepJob({.InputFileName = r.input,
                                         .SaveFileName = r.dir.path("out.dat"),
                                         .OffsetLimitText = "1",
                                         .offsetName = "点偏离限角值（°）",
                                         .StartStationText = "0+000",
                                         .DepthToleranceText = "10",
                                         .depthName = "加减高度限差(m)",
                                         .target = RtkTarget::Ccl,
                                         .vertical = c.vertical,
                                         .direction = RtkDirection::Mid,
                                         .offsetCorrection = true,
                                         .headerMode = true,
                                         .headerIsCentre = true,
                                         .category = "ssy",
                                         .WaterDepthMode = "bukaolvDeep"});
    ASSERT_TRUE(made) << made.refusal().text.toStdString();
    EXPECT_EQ(RtkArrangementWord(made.job().RtkArrangement), QLatin1String(c.arrangement));
    r.job = made.job();
    EXPECT_EQ(r.run(), RtkOneStepEnd::Summary);
    EXPECT_TRUE(FilesEqual(r.dir.path("out.ccl"), DataPath(VELMORA_TEST_DATA, c.expected)));
    // The category file does not depend on the arrangement.
    EXPECT_TRUE(FilesEqual(r.dir.path("out.hsy"), DataPath(VELMORA_TEST_DATA, "run/out.hsy")));
  }
}

// The job function reads the window's words: the category's word into its row of the layout
// registry ("n" or none refused with target ccl, a word the run has no layout of giving none), the
// water option's word into its handling (no other word is an option of the window).
TEST(RtkOneStep, JobFunctionReadsTheWords) {
  const auto make = [](const char* category, const char* water, RtkTarget target = RtkTarget::Ccl) {
    return MakeRtkOneStepJob({.InputFileName = "/d/in.dat",
                              .SaveFileName = "/d/out.ccl",
                              .OffsetLimitText = "1",
                              .offsetName = "点偏离限角值（°）",
                              .StartStationText = "0+000",
                              .DepthToleranceText = "10",
                              .depthName = "加减高度限差(m)",
                              .target = target,
                              .direction = RtkDirection::Mid,
                              .headerMode = true,
                              .category = QString::fromLatin1(category),
                              .WaterDepthMode = QString::fromLatin1(water)});
  };
  struct Category {
    const char* word;
    const char* row;  // the row's word; nullptr: none
  } categories[] = {{"jsy", "jsy"}, {"dhd", "dhd"}, {"ssy", "ssy"}, {"weidi", "weidi"},
                    {"yancheng-lianghang-xlsx", "yancheng-lianghang-xlsx"}, {"zdy1", nullptr}};
  for (const Category& c : categories) {
    const auto made = make(c.word, "bukaolvDeep");
    ASSERT_TRUE(made) << c.word << ": " << made.refusal().text.toStdString();
    const LayoutUse* row = made.job().RtkCategoryCode;
    EXPECT_EQ(row ? std::string(row->code) : std::string(), c.row ? std::string(c.row) : std::string()) << c.word;
    if (c.row) {
      EXPECT_EQ(row->tool, LayoutTool::RtkOneStep);
    }
  }
  for (const char* none : {"n", ""}) {
    EXPECT_EQ(make(none, "bukaolvDeep").refusal().text, "还没选择服务领域！") << none;
    EXPECT_TRUE(make(none, "bukaolvDeep", RtkTarget::Zd)) << none;
  }
  struct Water {
    const char* word;
    WaterDepthHandling handling;
  } waters[] = {{"zhijieJS", WaterDepthHandling::Direct},
                {"saveWaterDeep", WaterDepthHandling::Kept},
                {"bukaolvDeep", WaterDepthHandling::Ignored},
                {"AutoFindSMG", WaterDepthHandling::FromSurface}};
  for (const Water& w : waters) {
    const auto made = make("jsy", w.word);
    ASSERT_TRUE(made) << w.word;
    EXPECT_EQ(made.job().WaterDepthMode, w.handling) << w.word;
    EXPECT_EQ(WaterDepthWord(w.handling), QLatin1String(w.word));
  }
  for (const char* other : {"", "nothink", "zhijiejs"}) {
    EXPECT_EQ(make("jsy", other).refusal().text, "没有选择水处理方式！") << other;
  }
}

TEST(RtkOneStep, EngineCallsPerSection) {
  // Header 0+000 with 2 points and 0+100 with 3: the engine sees 3 and then 4 points.
  OneStep r(kTwoSections);
  r.job.SourceLayoutCode = RtkTarget::Djgd;
  r.job.RtkCategoryCode = OneStepCategory("jsy");
  r.job.SourceFileName = r.dir.path("out.txt");
  EXPECT_EQ(r.run(), RtkOneStepEnd::Summary);
  const QString list = ReadGbk(r.dir.path("out(点距高代).txt"));
  EXPECT_EQ(list.count("RTK,"), 2);
  EXPECT_TRUE(list.startsWith("0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n2,6.5,99.50,\nRTK,5222600.000,594010.000\n\n0+100\n"))
      << list.toStdString();
}

TEST(RtkOneStep, LineFormatStops) {
  struct Case {
    const char* line;
    const char* text;
    const char* title;
  } cases[] = {
      {"abc", "断面 0+100：第一个逗号不存在。abc", "ZidIz_RTK 数据转换错误提示"},
      {"a,b", "断面 0+100：第二个逗号不存在。a,b", "ZidIz_RTK 数据格式转换错误提示"},
      {"a,b,c", "断面 0+100：第三个逗号不存在。a,b,c", "ZidIz_RTK 数据格式转换错误提示"},
      {"a,b,c,d", "断面 0+100：第四个逗号不存在。a,b,c,d", "ZidIz_RTK 数据格式转换错误提示"},
      {"a,b,c,d,e,f", "断面 0+100：不符合Cass(*.DAT)格式，第5个多余逗号存在!。a,b,c,d,e,f", "ZidIz_RTK 数据格式转换错误提示"},
      // A coordinate or an elevation that is not one number as a whole, or none at all.
      {"4,,594016.5x,5222600.000,99.50", "断面 0+100：4点东坐标不是数字（594016.5x），检查数据：4,,594016.5x,5222600.000,99.50",
       "ZidIz_RTK 数据格式转换错误提示"},
      {"4,,594016.5,,99.50", "断面 0+100：4点北坐标为空，检查数据：4,,594016.5,,99.50", "ZidIz_RTK 数据格式转换错误提示"},
      {"4,,594016.5,5222600.000,9O.5", "断面 0+100：4点高程不是数字（9O.5），检查数据：4,,594016.5,5222600.000,9O.5",
       "ZidIz_RTK 数据格式转换错误提示"},
      {"4,,594016.5,5222600.000,1e400", "断面 0+100：4点高程不是数字（1e400），检查数据：4,,594016.5,5222600.000,1e400",
       "ZidIz_RTK 数据格式转换错误提示"},
      // A control byte in a code is named as the code's fault: shown, "h\x01z" read "hz".
      {"4,h\x01z,594016.5,5222600.000,99.50", "断面 0+100：4点代码含控制字符 0x01，检查数据：4,h?z,594016.5,5222600.000,99.50",
       "ZidIz_RTK 数据格式转换错误提示"},
  };
  for (const Case& c : cases) {
    OneStep r(kTwoSections + c.line + "\n");
    WriteBytes(r.dir.path("out.ccl"), "earlier\r\n");  // an output of an earlier run stays as it was
    EXPECT_EQ(r.run(), RtkOneStepEnd::LineFormat);
    ASSERT_FALSE(r.ui.messages().empty());
    // The line after the eight of kTwoSections.
    EXPECT_EQ(r.ui.messages().back().text, QString::fromUtf8(c.text) + QStringLiteral("\r错误在文件 %1 第 9 行。").arg(r.input));
    EXPECT_EQ(r.ui.messages().back().title, c.title);
    EXPECT_EQ(r.port.calls, QStringList{"unloadWindow"});
    EXPECT_EQ(ReadBytes(r.dir.path("out.ccl")), QByteArray("earlier\r\n"));
  }
}

TEST(RtkOneStep, HeaderModeStops) {
  // No header line at all.
  OneStep none("1,hz,594000.000,5222600.000,101.00\n2,hy,594010.000,5222600.000,101.00\n");
  none.ui.answerAllWithFirstButton();
  EXPECT_EQ(none.run(), RtkOneStepEnd::MissingHeader);
  EXPECT_EQ(none.ui.messages().back().text, "坐标文件中没有题头标记,不能正常改算!");
  EXPECT_EQ(none.ui.messages().back().title, "RTK 坐标数据格式改算错误提示!");
  EXPECT_TRUE(none.port.calls.isEmpty());
  // No point at all: nothing to convert, no file made.
  OneStep empty("\n");
  EXPECT_EQ(empty.run(), RtkOneStepEnd::MissingHeader);
  ASSERT_EQ(empty.ui.messages().size(), 1u);
  EXPECT_EQ(empty.ui.messages()[0].text, NothingToDoMessage(empty.input));
  EXPECT_FALSE(QFile::exists(empty.dir.path("out.ccl")));
  // A line before the first header is dropped with a message and counted.
  OneStep early("x,,1,2,3\n" + kTwoSections);
  EXPECT_EQ(early.run(), RtkOneStepEnd::Summary);
  EXPECT_EQ(early.ui.messages()[0].text, "坐标文件第一个题头n之前有 1 个数据行，不属于任何断面，已舍去，其中第一行：\r\nx,,1,2,3");
  EXPECT_TRUE(FilesEqual(early.dir.path("out.ccl"), DataPath(VELMORA_TEST_DATA, "run/out.ccl")));
  // The engine stops a section before the last: no summary, the status asks for a fix.
  QString twoHz = kTwoSections;
  twoHz.replace("2,,594016", "2,hz,594016");
  for (bool last : {false, true}) {
    OneStep stop(last ? QString(kTwoSections).replace("5,hy,", "5,hz,") : twoHz);
    if (last) stop.ui.answer(Answer::Ok);  // the undefined-code notice
    stop.ui.answer(Answer::Yes);
    EXPECT_EQ(stop.run(), RtkOneStepEnd::FixErrors);
    EXPECT_EQ(stop.port.calls, QStringList{"status:请修改发现的错误 : " + stop.input});
    EXPECT_EQ(stop.ui.messages().size(), last ? 2u : 1u);  // the last section's notice, then the question
    // No report after a stop, even one listing an undefined code (the last section's): an earlier
    // report would be replaced by a list of part of the file.
    EXPECT_FALSE(QFile::exists(stop.job.RtkNameText));
  }
  // 300 points pass, the 301st stops the run naming the station.
  for (int points : {299, 300}) {
    QString big = "0+500,n,594000.000,5222600.000,1\n";
    for (int i = 0; i < points; ++i) big += QString("p%1,,%2,5222600.000,1\n").arg(i).arg(594001 + i);
    OneStep r(big);
    r.job.direction = *RtkDirectionOf(QString::fromLatin1("z_y_zhixian"));
    if (points == 300) {
      EXPECT_EQ(r.run(), RtkOneStepEnd::FixErrors);
      EXPECT_TRUE(r.ui.messages().back().text.startsWith("0+500 "));
    } else {
      EXPECT_EQ(r.run(), RtkOneStepEnd::Summary);
    }
  }
}

TEST(RtkOneStep, SingleSectionMode) {
  OneStep r("1,hz,594000.000,5222600.000,101.00\n2,N,594005.000,5222600.000,100.00\n3,hy,594010.000,5222600.000,101.00\n",
            "line7.dat");
  r.job.headerMode = false;
  r.job.direction = *RtkDirectionOf(QString::fromLatin1("z_y_zhixian"));
  EXPECT_EQ(r.run(), RtkOneStepEnd::Summary);
  EXPECT_EQ(r.ui.messages()[0].text,
            "没有选择含题头n选项,坐标数据发现题头n代码，将其清为空格!\r\n2,N,594005.000,5222600.000,100.00");
  EXPECT_EQ(r.ui.messages()[1].title, "将单独坐标格式改算为标准横断面数据结束。");
  EXPECT_EQ(r.result.RtkWarningCount, 1);
  EXPECT_EQ(ReadGbk(r.dir.path("out.ccl")), "line7,3,1,0.0hz,101.00,5.0,100.00,10.0hy,101.00,RTK,5222600.000,594000.000\n");
  // A file without points, or one that cannot be opened, is named and nothing is written.
  for (const QString& text : {QString("\n\n"), QString()}) {
    OneStep empty(text, "empty.dat");
    empty.job.headerMode = false;
    if (text.isEmpty()) empty.job.DataFileName = empty.dir.path("missing.dat");
    EXPECT_EQ(empty.run(), RtkOneStepEnd::Failed);
    EXPECT_TRUE(empty.ui.messages()[0].text.contains(text.isEmpty() ? "missing.dat" : "empty.dat"));
    EXPECT_FALSE(QFile::exists(empty.dir.path("out.ccl")));
  }
}

TEST(RtkOneStep, RefusedBeforeAnyFile) {
  struct Case {
    const char* output;
    const char* category;
    const char* target;
    const char* start;
    const char* message;
  } cases[] = {
      {"  ", "ssy", "ccl", "0+000", "还没输入保存文件名！"},
      {"sub/", "ssy", "djgd", "0+000", "还没输入保存文件名！"},  // a folder alone
      {"in.txt", "KSS", "ccl", "0+000", "计算后数据存盘文件名与原始文件名重复，请重新选择！"},  // category file in.txt
      {"in.txt", "ssy", "ccl", "0+000", ""},
      // The profile's start read as every range box reads a station: "0-050" before the origin is
      // one, "100" or a typo is not.
      {"out.txt", "ssy", "zd", "100", "起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：100"},
      {"out.txt", "ssy", "zd", "1+2O0", "起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：1+2O0"},
      // A damaged station typed into the box, as in a header line: a full-width sign, a letter O.
      {"out.txt", "ssy", "zd", "0\uFF0B050", "起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：0\uFF0B050"},
      {"out.txt", "ssy", "zd", "0-05O", "起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：0-05O"},
      {"out.txt", "ssy", "zd", "0-050", ""},
  };
  for (const Case& c : cases) {
    OneStep r(kTwoSections, "in.txt");
    r.job.SourceFileName = QString(c.output).trimmed().isEmpty() ? QString(c.output) : r.dir.path(c.output);
    r.job.RtkCategoryCode = OneStepCategory(c.category);
    r.job.SourceLayoutCode = *RtkTargetOf(c.target);
    r.job.StartStationText = c.start;
    EXPECT_EQ(RtkOneStepRefusal(r.job), c.message) << c.output << c.category << c.start;
    if (*c.message) {
      EXPECT_EQ(r.run(), RtkOneStepEnd::Refused);
      EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files), QStringList{"in.txt"});
    }
  }
}

TEST(RtkOneStep, WorkbookCategory) {
  for (const char* category : {"yancheng-lianghang-xls", "yancheng-lianghang-xlsx"}) {
    OneStep r(kTwoSections);
    r.job.RtkCategoryCode = OneStepCategory(category);
    EXPECT_EQ(r.run(), RtkOneStepEnd::Summary);
    EXPECT_EQ(r.port.calls.value(0), "status:正在形成*.xls 格式的横断面数据成果，请等待..... ");
    Workbook book;
    ASSERT_TRUE(book.open(FormRtkOneStepNames(r.job).CategoryFileName)) << book.error().toStdString();
    EXPECT_EQ(book.cellText(1, 1), "0");
    EXPECT_EQ(book.cellText(1, 2), "10");
    EXPECT_EQ(book.cellText(3, 1), "100");
    EXPECT_EQ(book.rowCount(), 4);
    EXPECT_EQ(ReadGbk(r.dir.path("outzd.txt")), "桩号,中桩高程,备注\n000.00,100.00\n100.00,95.00\n");
  }
  // A stop discards the workbook: no file is left.
  OneStep stop(QString(kTwoSections).replace("5,hy,", "5,hz,"));
  stop.job.RtkCategoryCode = OneStepCategory("yancheng-lianghang-xls");
  stop.ui.answer(Answer::Ok).answer(Answer::Yes);
  EXPECT_EQ(stop.run(), RtkOneStepEnd::FixErrors);
  EXPECT_FALSE(QFile::exists(stop.dir.path("out.xls")));
}

// Where the outputs land, by typed extension and target: always in the chosen folder, never in the
// working folder.
TEST(RtkOneStep, OutputLocations) {
  struct Case {
    const char* target;
    const char* typed;
    const char* file;
  } cases[] = {
      {"ccl", "river", "river.ccl"},           {"ccl", "river.xyz", "river.xyz.ccl"},
      {"ccl", "river.txt", "river.ccl"},       {"djgd", "river", "river(点距高代).txt"},
      {"djgd", "river.xyz", "river.xyz(点距高代).txt"}, {"djgd", "river.txt", "river(点距高代).txt"},
      {"zd", "river", "river(单纵断).txt"},    {"zd", "river.xyz", "river.xyz(单纵断).txt"},
      {"zd", "river.dat", "river(单纵断).txt"},
  };
  const QStringList workingBefore = QDir::current().entryList(QDir::Files | QDir::Hidden);
  for (const Case& c : cases) {
    OneStep r(kTwoSections);
    r.job.SourceLayoutCode = *RtkTargetOf(c.target);
    r.job.RtkCategoryCode = OneStepCategory("jsy");
    r.job.SourceFileName = r.dir.path("sub/") + c.typed;
    QDir(r.dir.path()).mkdir("sub");
    EXPECT_EQ(r.run(), RtkOneStepEnd::Summary) << c.target << " " << c.typed;
    QStringList expected{c.file};
    if (QString(c.target) == "ccl") expected << QString(c.file).replace(".ccl", ".cgh");
    QStringList got = QDir(r.dir.path("sub")).entryList(QDir::Files | QDir::Hidden);
    got.sort();
    expected.sort();
    EXPECT_EQ(got, expected) << c.target << " " << c.typed;
  }
  EXPECT_EQ(QDir::current().entryList(QDir::Files | QDir::Hidden), workingBefore);
}

// After the overwrite question every stop leaves the earlier files byte for byte; the question names
// every file the run replaces. The undefined-code report is the one output a stop keeps, and only
// when it lists a code to fix: a stop (an answer to the engine's question ending the run; the tool
// has no stop button) before any undefined code leaves an earlier report as it was.
TEST(RtkOneStep, StopLeavesEarlierFilesWhole) {
  const QByteArray earlier("earlier\r\n\xb5\xda\r\n");
  const QString twoHz = QString(kTwoSections).replace("5,hy,", "5,hz,");
  const QString clean = QString(kTwoSections).replace(",abc,", ",,");
  struct Stop {
    QString text;
    RtkOneStepEnd end;
    std::vector<Answer> answers;
    const char* depthMode;
    bool listsCodes;  // the run met an undefined code before it stopped
  } stops[] = {
      {"1,hz,594000.000,5222600.000,101.00\n", RtkOneStepEnd::MissingHeader, {}, "bukaolvDeep", false},
      {kTwoSections + "bad line\n", RtkOneStepEnd::LineFormat, {}, "bukaolvDeep", false},
      {twoHz, RtkOneStepEnd::FixErrors, {Answer::Ok, Answer::Yes}, "bukaolvDeep", true},
      // Stopped by an answer, no undefined code: a second hz (Yes stops), no water surface (Cancel).
      {QString(twoHz).replace(",abc,", ",,"), RtkOneStepEnd::FixErrors, {Answer::Yes}, "bukaolvDeep", false},
      {clean, RtkOneStepEnd::FixErrors, {Answer::Cancel}, "AutoFindSMG", false},
  };
  for (const Stop& stop : stops) {
    OneStep r(stop.text);
    r.job.RtkCategoryCode = OneStepCategory("nky");
    r.job.WaterDepthMode = *WaterDepthOf(stop.depthMode);
    r.job.SourceFileName = r.dir.path("keep.ccl");
    for (const Answer a : stop.answers) r.ui.answer(a);
    const QStringList files{"keep.ccl", "keep.hdm", "keep.zd"};
    for (const QString& f : files) WriteBytes(r.dir.path(f), earlier);
    const QStringList replaced = RtkOneStepReplacedFiles(r.job);
    EXPECT_EQ(replaced, (QStringList{r.dir.path("keep.ccl"), r.dir.path("keep.hdm"), r.dir.path("keep.zd")}));
    EXPECT_EQ(ReplaceQuestion(replaced), "文件名已经存在，是否覆盖现有文件？\r\n" + QDir::toNativeSeparators(replaced[0]) +
                                                  "\r\n" + QDir::toNativeSeparators(replaced[1]) + "\r\n" +
                                                  QDir::toNativeSeparators(replaced[2]));
    WriteBytes(r.job.RtkNameText, earlier);
    EXPECT_EQ(r.run(), stop.end);
    EXPECT_EQ(r.ui.pendingAnswers(), 0u);
    for (const QString& f : files) EXPECT_EQ(ReadBytes(r.dir.path(f)), earlier) << f.toStdString();
    // The report too: a stopped run leaves an earlier one as it was, whether it met undefined codes
    // before the stop or not (it replaced it with a list of part of the file).
    EXPECT_EQ(ReadBytes(r.job.RtkNameText), earlier) << stop.listsCodes;
    QStringList left = QDir(r.dir.path()).entryList(QDir::Files | QDir::Hidden);
    left.removeAll("河道坐标原始.dat");
    EXPECT_EQ(left, (QStringList{"keep.ccl", "keep.hdm", "keep.zd", "河道坐标原始(非定义代码).txt"}));
  }
}

// A file of points without header lines: one box (the missing header), not one a line.
TEST(RtkOneStep, HeaderlessFileOneBox) {
  QString points;
  for (int i = 0; i < 60; ++i) points += QString("p%1,,594%2.000,5222600.000,100\n").arg(i).arg(100 + i);
  OneStep r(points);
  EXPECT_EQ(r.run(), RtkOneStepEnd::MissingHeader);
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].text, "坐标文件中没有题头标记,不能正常改算!");
  EXPECT_FALSE(QFile::exists(r.dir.path("out.ccl")));
  // Sixty such lines before the first header: one box with their count and the first of them.
  OneStep early(points + kTwoSections);
  EXPECT_EQ(early.run(), RtkOneStepEnd::Summary);
  EXPECT_EQ(early.ui.messages()[0].text, "坐标文件第一个题头n之前有 60 个数据行，不属于任何断面，已舍去，其中第一行：\r\n"
                                         "p0,,594100.000,5222600.000,100");
  EXPECT_EQ(early.ui.messages().size(), 3u);  // that box, the undefined code, the summary
  EXPECT_EQ(early.result.RtkWarningCount, 1);
}

// 80 sections of 4 to 9 points; sections 10 and 30 carry an undefined code (the engine tells each),
// section `twoHz` (when given) a second hz (the engine asks whether to stop). Stations with a prefix,
// without "+" and in Chinese, names in Chinese.
QString ManySections(int twoHz = 0) {
  QString text;
  for (int s = 1; s <= 80; ++s) {
    const double north = 5222600.0 + s * 7.25;
    QString station = QString("%1+%2").arg(s / 10).arg(s % 10 * 100, 3, 10, QChar('0'));
    if (s == 50) station = "K5+000";
    if (s == 60) station = "闸上";
    text += QString("%1,n,%2,%3,%4\n").arg(station).arg(594025.0 + s % 3 * 0.5, 0, 'f', 3).arg(north, 0, 'f', 3).arg(100 + s % 7 * 0.25);
    const int points = 3 + s % 6;
    for (int k = 1; k <= points; ++k) {
      QString code = k == 1 ? "hz" : k == points ? "hy" : k == 2 && s % 4 == 0 ? "dx" : "";
      if (k == 2 && (s == 10 || s == 30)) code = "abc";
      if (k == 3 && s == twoHz) code = "hz";
      const QString name = k == 2 && s % 5 == 0 ? QString("测点%1").arg(k) : QString::number(k);
      text += QString("%1,%2,%3,%4,%5\n")
                  .arg(name, code)
                  .arg(594000.0 + k * 50.0 / points + (k % 2) * 0.3, 0, 'f', 3)
                  .arg(north + (k % 3) * 0.02, 0, 'f', 3)
                  .arg(99 + (k * 37 + s) % 300 / 100.0, 0, 'f', 3);
    }
  }
  return text;
}

TEST(RtkOneStep, WorkersWriteWhatOneThreadWrites) {
  // Sections on workers in batches of one or two, beside the same file on one thread: the same
  // bytes in every file, the same messages, end and counters; also when a section stops the run.
  struct Case {
    const char* target;
    const char* category;
    const char* mode;
    int twoHz;
  } cases[] = {
      {"ccl", "ssy", "mid", 0},           {"ccl", "dhd", "z_y_zhixian", 0}, {"ccl", "begin", "auto", 0},
      {"ccl", "nkyhd", "mid", 0},         {"ccl", "gzzy", "mid", 0},        {"ccl", "JBYY-Kfuhao", "y_z_zhexian", 0},
      {"djgd", "dhd", "y_z_zhixian", 0},  {"ccl", "hezeshizheng", "mid", 45},
      // The workbook's rows are written on the calling thread; a single profile checks its stations.
      {"ccl", "yancheng-lianghang-xls", "mid", 0}, {"zd", "ssy", "z_y_zhixian", 0},
  };
  for (const Case& c : cases) {
    OneStep r(ManySections(c.twoHz), "in.dat");
    RtkRunTrace expected;
    for (const Parallelism& threads : kRtkThreadWays) {
      RtkOneStepJob job = r.job;
      job.SourceLayoutCode = *RtkTargetOf(c.target);
      job.RtkCategoryCode = OneStepCategory(c.category);
      job.direction = *RtkDirectionOf(QString::fromLatin1(c.mode));
      ScriptedUi ui;
      ui.answerAllWithFirstButton();
      RecordingRtkPort port;
      const RtkOneStepResult result = RunRtkOneStep(job, ui, port, threads);
      const RtkOneStepEnd end = result.end;
      const RtkRunTrace trace = TraceRtkRun(r.dir.path(), r.input, result, ui);
      if (!threads.inOrder) {
        ExpectSameRun(trace, expected, std::string(c.category) + " workers " + std::to_string(threads.workers));
        continue;
      }
      EXPECT_EQ(end, c.twoHz ? RtkOneStepEnd::FixErrors : RtkOneStepEnd::Summary) << c.category;
      EXPECT_GE(trace.files.size(), c.twoHz ? 1u : 3u) << c.category;  // input, report, outputs; a stop the input alone
      expected = trace;
    }
  }
}

TEST(RtkOneStep, EveryAnswerCountsWhereItIsGiven) {
  // Water levels looked for in sections without a water code: every section asks whether to go on,
  // and section 45 (two hz) whether to stop. Workers go on past every question; whichever question
  // is answered the other way, the run ends as on one thread, with the same boxes, files, counters
  // and window calls, nothing written after the section that asked.
  OneStep r(ManySections(45), "in.dat");
  r.job.WaterDepthMode = WaterDepthHandling::FromSurface;
  r.job.RtkCategoryCode = OneStepCategory("dhd");
  for (const int at : {0, 1, 2, 30, 45, 46, 81}) {
    RtkRunTrace expected;
    QStringList expectedCalls;
    for (const Parallelism& threads : kRtkThreadWays) {
      SCOPED_TRACE(testing::Message() << "question " << at << ", workers " << threads.workers);
      AnswerAtUi ui(at);
      RecordingRtkPort port;
      const RtkOneStepResult result = RunRtkOneStep(r.job, ui, port, threads);
      const RtkOneStepEnd end = result.end;
      const RtkRunTrace trace = TraceRtkRun(r.dir.path(), r.input, result, ui);
      if (!threads.inOrder) {
        ExpectSameRun(trace, expected, "answered other at " + std::to_string(at));
        EXPECT_EQ(port.calls, expectedCalls);
        continue;
      }
      EXPECT_EQ(end, at == 0 ? RtkOneStepEnd::Summary : RtkOneStepEnd::FixErrors);
      // A Cancel closes the window; Yes to "stop?" leaves it open.
      EXPECT_EQ(port.calls.contains("unloadWindow"), at != 0 && at != 46);
      if (at == 0) {
        EXPECT_EQ(ui.asked(), 81);
      }
      expected = trace;
      expectedCalls = port.calls;
    }
  }
}

// Mode mid: a point off both directions of its section (2 cm beside the header of a section along
// the easting) is left out of the section, and the end message names it with its section, in the
// file's order, on any number of workers (it was dropped without a word).
TEST(RtkOneStep, MidNamesThePointsItLeavesOut) {
  const QString text = QStringLiteral(
      "0+000,n,594010.000,5222600.000,100.00\n"
      "1,hz,594000.000,5222600.000,101.00\n"
      "7,,594010.000,5222600.020,99.00\n"
      "2,,594016.500,5222600.000,99.50\n"
      "\n"
      "0+100,N,594020.000,5222700.000,95.00\n"
      "3,hz,594000.000,5222700.000,96.00\n"
      "8,,594020.000,5222699.970,95.10\n"
      "5,hy,594045.000,5222700.000,95.5\n");
  OneStep r(text, "in.dat");
  for (const WorkerSetting w : StressSettings()) {
    SCOPED_TRACE(testing::Message() << w.threads << " workers, batches of " << w.batch);
    ScriptedUi ui;
    ui.answerAllWithFirstButton();
    RecordingRtkPort port;
    EXPECT_EQ(RunRtkOneStep(r.job, ui, port, w.parallelism()).end, RtkOneStepEnd::Summary);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_TRUE(ui.messages().back().text.endsWith(
        QStringLiteral("\r\r以下 2 个测点偏离断面两个方向均超过60°，未计入断面：\r0+000 7\r0+100 8")))
        << ui.messages().back().text.toStdString();
  }
}

// A section that stops the run anywhere among eighty, while far more workers than processors still
// write the sections handed to them: every run ends as on one thread, and nothing the run let go is
// used (AddressSanitizer checks the rest).
TEST(RtkOneStep, StoppedAnywhereWhileWorkersLag) {
  for (const int twoHz : {2, 3, 9, 41, 79, 80}) {
    OneStep r(ManySections(twoHz), "in.dat");
    for (const WorkerSetting w : StressSettings()) {
      SCOPED_TRACE(testing::Message() << w.threads << " workers, batches of " << w.batch << ", section " << twoHz);
      RtkOneStepJob job = r.job;
      job.SourceLayoutCode = RtkTarget::Ccl;
      job.RtkCategoryCode = OneStepCategory("hezeshizheng");
      job.direction = RtkDirection::Mid;
      ScriptedUi ui;
      ui.answerAllWithFirstButton();
      RecordingRtkPort port;
      EXPECT_EQ(RunRtkOneStep(job, ui, port, w.parallelism()).end, RtkOneStepEnd::FixErrors);
    }
  }
}

}  // namespace
}  // namespace velmora::test
