// The code-list conversion: sections, depths, labels, the centre, the writers' conversion forms,
// stops and the summary.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <string>
#include <utility>

#include "platform/file_messages.h"
#include "platform/text_reader.h"
#include "platform/workbook.h"
#include "rtkcheck/rtk_codelist.h"
#include "rtksections/rtk_support.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

class Port : public RtkConversionPort {
 public:
  void setStatusText(const QString& text) override { calls << "status:" + text; }
  void clearInputBox() override { calls << "clearInput"; }
  void clearOutputBox() override { calls << "clearOutput"; }
  void unloadWindow() override { calls << "unload"; }
  QStringList calls;
};

const QString kWithTrailers = QStringLiteral(
    "0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n2,6.5,99.50,\nRTK,5222600.000,594010.000\n\n"
    "0+100\n3,-20.0,96.00,hz\n4,10.0,94.12,\n5,25.0,95.50,hy\n0+100,0.0,95.00,dx\nrtk ,5222700.000,594020.000\n");
const QString kWithoutTrailers = QStringLiteral(
    "0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n2,6.5,99.50,\n\n"
    "0+100\n3,-20.0,96.00,hz\n4,10.0,94.12,\n5,25.0,95.50,hy\n0+100,0.0,95.00,dx\n");

// The conversion's category row of a word, as its job function finds it (null: no category file).
const LayoutUse* ConversionCategory(const char* word) {
  return FindLayout(LayoutTool::RtkConversion, QString::fromLatin1(word));
}

struct ListRun {
  explicit ListRun(const QString& list, const char* category = "hsy", const char* mode = "danyi") {
    input = dir.path("road(点距高代).txt");
    WriteGbk(input, list);
    job.DataFileName = input;
    job.SourceFileName = dir.path("road.ccl");
    job.saving = QLatin1String(mode) == u"guding" ? RtkListSaving::Appending : RtkListSaving::Single;
    job.category = ConversionCategory(category);
    job.WaterDepthMode = WaterDepthHandling::Ignored;
    job.DepthTolerance = 10;
    job.RtkNameText = dir.path("road(非定义代码).txt");
  }
  RtkConversionEnd go() { return WritePointDistanceCodeFormats(job, state, ui, port); }
  QString workbook() const { return FormRtkConversionNames(job.SourceFileName, job.category).category; }
  QString out(const char* name) { return ReadGbk(dir.path(name)); }
  TempDir dir;
  QString input;
  RtkConversionJob job;
  AppState state;
  ScriptedUi ui;
  Port port;
};

TEST(RtkCodeList, OutputNames) {
  struct Case {
    const char* category;
    const char* file;
    const char* companion;
  } cases[] = {{"hsy", "/d/road.hsy", ""},          {"NKL", "/d/road.HD", "/d/road.ZD"},
               {"nky", "/d/road.hdm", "/d/road.ZD"}, {"DLWD", "/d/road(WD).hdm", ""},
               {"JBYY-kongge", "/d/road(SZ1).txt", ""}, {"JBYY-douhao", "/d/road(SZ2).txt", ""},
               {"yancheng", "/d/road.txt", "/d/roadZD.txt"}, {"yancheng-lianghang-xls", "/d/road.xls", "/d/roadzd.txt"},
               {"dny", "/d/road.dny", ""}};
  for (const Case& c : cases) {
    const RtkConversionNames n = FormRtkConversionNames("/d/road.ccl", ConversionCategory(c.category));
    EXPECT_EQ(n.category, c.file) << c.category;
    EXPECT_EQ(n.companion, c.companion) << c.category;
  }
}

// The job function reads the window's words: the category's into its row of the conversion (none
// for a word the conversion has no layout of), the water option's into its handling (a word loaded
// that is none of them takes no depth, as bukaolvDeep does; Kept takes none in the conversion either).
TEST(RtkCodeList, JobFunctionReadsTheWords) {
  RtkConversionBoxes boxes{"/d/road(点距高代).txt", "/d/road.ccl", "10", RtkListSaving::Single, "DLWD", "zhijieJS"};
  struct Case {
    const char* category;
    const char* water;
    const char* row;  // nullptr: none
    WaterDepthHandling handling;
  } cases[] = {{"DLWD", "zhijieJS", "DLWD", WaterDepthHandling::Direct},
               {"hsy", "AutoFindSMG", "hsy", WaterDepthHandling::FromSurface},
               {"JBYY-kongge", "bukaolvDeep", "JBYY-kongge", WaterDepthHandling::Ignored},
               {"ssy", "", nullptr, WaterDepthHandling::Ignored},
               {"hezeshizheng", "saveWaterDeep", "hezeshizheng", WaterDepthHandling::Kept},
               {"zdy1", "zhijiejs", nullptr, WaterDepthHandling::Ignored}};
  for (const Case& c : cases) {
    boxes.category = QString::fromLatin1(c.category);
    boxes.WaterDepthMode = QString::fromLatin1(c.water);
    const auto made = MakeRtkConversionJob(boxes);
    ASSERT_TRUE(made) << c.category;
    const LayoutUse* row = made.job().category;
    EXPECT_EQ(row ? std::string(row->code) : std::string(), c.row ? std::string(c.row) : std::string()) << c.category;
    EXPECT_EQ(row, ConversionCategory(c.category)) << c.category;
    EXPECT_EQ(made.job().WaterDepthMode, c.handling) << c.water;
  }
}

TEST(RtkCodeList, TrailersOrStationLinesGiveTheSameSections) {
  ListRun with(kWithTrailers);
  EXPECT_EQ(with.go(), RtkConversionEnd::Summary);
  ListRun without(kWithoutTrailers);
  EXPECT_EQ(without.go(), RtkConversionEnd::Summary);
  EXPECT_EQ(with.out("road.hsy"), without.out("road.hsy"));
  EXPECT_EQ(with.out("road.hsy"), "0+000, 3 , 2 ,-10.00,101.00,0.00,100.00,6.50,99.50\n"
                                  "0+100, 4 , 2 ,-20.00,96.00,0.00,95.00,10.00,94.12,25.00,95.50\n");
  EXPECT_EQ(with.out("road.ccl"), "0+000,3,2,0.0hz,101.00,10.0dx,100.00,16.50,99.50,RTK,5222600.000,594010.000\n"
                                  "0+100,4,2,0.0hz,96.00,20.0dx,95.00,30.00,94.12,45.0hy,95.50,rtk ,5222700.000,594020.000\n");
  EXPECT_EQ(without.out("road.ccl"), "0+000,3,2,0.0hz,101.00,10.0dx,100.00,16.50,99.50,\n"
                                     "0+100,4,2,0.0hz,96.00,20.0dx,95.00,30.00,94.12,45.0hy,95.50,\n");
  EXPECT_EQ(with.ui.messages().back().text, "成果数据自动存盘，共改算横断面 ： 2 个 ！");
  EXPECT_EQ(with.ui.messages().back().title, "将点距高代格式改算为标准横断成果形式结束！");
  EXPECT_EQ(with.port.calls, (QStringList{"clearInput", "clearOutput"}));
  EXPECT_FALSE(QFile::exists(with.job.RtkNameText));
}

TEST(RtkCodeList, LabelsCentreAndUndefinedCodes) {
  ListRun r("0+000\nb1,-21.56,118.70,\nb2,-1.5,118.2,abc\nb3,0.00,118.57,\nb4,4.1,118.6,\n", "jsy");
  EXPECT_EQ(r.go(), RtkConversionEnd::Summary);
  // No dx: the centre is the first point not left of the centre line (1 + two negatives).
  EXPECT_EQ(r.out("road.ccl"), "0+000,4,3,0.00,118.70,20.06,118.20,21.56,118.57,25.66,118.60,\n");
  EXPECT_EQ(r.out("road(非定义代码).txt"),
            r.input + "\n\n该数据文件中，代码处输入的字符与软件定义的有出入，请认真核实，避免影响计算结果！\n\n0+000\nb2,-1.50,118.20,abc\n\n");
  EXPECT_EQ(r.ui.messages()[0].text, "0+000---发现非定义代码： abc\r\r该代码在保存数据成果时已经自动清除。");
  ListRun hz("0+000\nb1,-21.56,118.70,hz\nb3,0.00,118.57,dx\n", "jsy");
  hz.go();
  EXPECT_TRUE(hz.out("road.ccl").startsWith("0+000,2,2,0.0hz,118.70,21.56dx,"));
}

TEST(RtkCodeList, CommaErrorsAndBounds) {
  struct Case {
    const char* line;
    const char* message;
    const char* title;
  } cases[] = {
      {"a,1,2,hz,x", "第四个多余逗号存在，请修改数据格式！", "点距高代改算为标准格式错误提示！"},
      {"a,1", "第二个逗号不存在，请修改数据格式！", "点距高代改算为标准格式错误提示！"},
      // A distance or an elevation that is not one number as a whole.
      {"a,1O.5,2,hz", "距离不是数字，请修改数据格式！", "点距高代改算为标准格式错误提示！"},
      {"a,1,,hz", "高程为空，请修改数据格式！", "点距高代改算为标准格式错误提示！"},
      {"a,1,1e400,hz", "高程不是数字，请修改数据格式！", "点距高代改算为标准格式错误提示！"},
      {"a,1,3.5e38,hz", "高程超出数值范围，请修改数据格式！", "点距高代改算为标准格式错误提示！"},
      {"a,-1e300,2,hz", "距离超出数值范围，请修改数据格式！", "点距高代改算为标准格式错误提示！"},
  };
  for (const Case& c : cases) {
    ListRun r(QString("0+000\nb1,-2,10,hz\n") + c.line + "\n");
    EXPECT_EQ(r.go(), RtkConversionEnd::Stopped);
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].text,
              QString("0+000\r") + c.line + "\r" + c.message + "\r错误在文件 " + r.input + QStringLiteral(" 第 3 行。"));
    EXPECT_EQ(r.ui.messages()[0].title, c.title);
    EXPECT_EQ(r.port.calls, QStringList{"status:请修改发现的错误 : " + r.input});
  }
  // A control byte in a code is named as its code ("h\x01z" was shown "hz"), with the point and the
  // line; nothing is written.
  ListRun control(QString("0+000\nb1,-2,10,hz\na,1,2,h\x01z\n"));
  EXPECT_EQ(control.go(), RtkConversionEnd::Stopped);
  ASSERT_EQ(control.ui.messages().size(), 1u);
  EXPECT_EQ(control.ui.messages()[0].text,
            "a点代码含控制字符 0x01，检查数据：a,1,2,h?z\r错误在文件 " + control.input + QStringLiteral(" 第 3 行。"));
  EXPECT_FALSE(QFileInfo::exists(control.job.SourceFileName));
  // One point line then a line without a comma: read as a point line.
  ListRun one("0+000\nb1,-2,10,hz\n0+100\n");
  EXPECT_EQ(one.go(), RtkConversionEnd::Stopped);
  EXPECT_EQ(one.ui.messages()[0].title, "点距高代改算标准格式错误提示！");
  // A list that ends on a station line no point follows ends inside that section: refused naming
  // it and the list, as the check refuses it, and nothing is written (the first section was written
  // under the summary, the last one left out).
  const std::pair<const char*, int> lists[] = {{"0+000\nb1,-2,10,hz\nb2,3,11,\n0+100\n", 4}, {"0+100\n", 1}};
  for (const auto& [list, end] : lists) {
    SCOPED_TRACE(list);
    ListRun cut(list);
    EXPECT_EQ(cut.go(), RtkConversionEnd::Failed);
    ASSERT_EQ(cut.ui.messages().size(), 1u);
    EXPECT_EQ(cut.ui.messages()[0].text,
              "桩号 0+100 之后没有测点，文件已结束，计算停止，没有写入任何文件。\r文件 " + cut.input +
                  QStringLiteral(" 在第 %1 行结束。").arg(end));
    EXPECT_FALSE(QFileInfo::exists(cut.job.SourceFileName));
  }
  // 500 points pass, the 501st stops the run naming the station.
  for (int points : {500, 501}) {
    QString list = "0+500\n";
    for (int i = 0; i < points; ++i) list += QString("p%1,%2,10,\n").arg(i).arg(i);
    ListRun r(list, "jsy");
    EXPECT_EQ(r.go(), points == 500 ? RtkConversionEnd::Summary : RtkConversionEnd::Stopped);
    if (points == 501) {
      EXPECT_TRUE(r.ui.messages()[0].text.startsWith("0+500 "));
    }
  }
  // A missing input is named; nothing is written.
  ListRun missing(kWithTrailers);
  missing.job.DataFileName = missing.dir.path("none.txt");
  EXPECT_EQ(missing.go(), RtkConversionEnd::Failed);
  EXPECT_TRUE(missing.ui.messages()[0].text.contains("none.txt"));
  EXPECT_FALSE(QFile::exists(missing.dir.path("road.ccl")));
}

TEST(RtkCodeList, WaterDepths) {
  ListRun direct("0+000\nb1,-2,100.00,n-0.39\nb2,0,100.00,+1.55\nb3,3,100.00,hy\n", "hsy");
  direct.job.WaterDepthMode = WaterDepthHandling::Direct;
  EXPECT_EQ(direct.go(), RtkConversionEnd::Summary);
  EXPECT_EQ(direct.out("road.hsy"), "0+000, 3 , 2 ,-2.00,99.61,0.00,101.55,3.00,100.00\n");
  // A depth beyond the limit is asked about; OK counts a warning.
  ListRun big("0+000\nb1,-2,100.00,5+250\nb2,0,100.00,dx\n", "hsy");
  big.job.WaterDepthMode = WaterDepthHandling::Direct;
  big.ui.answer(Answer::Ok);
  EXPECT_EQ(big.go(), RtkConversionEnd::Summary);
  EXPECT_EQ(big.ui.messages()[0].text, "b1,-2,100.00,5+250\r水深值很大，继续计算？");
  EXPECT_EQ(big.ui.messages().back().text,
            "成果数据自动存盘，共改算横断面： 1 个 。\r原始数据中有错误提示  1 项，请进一步核实！");
  // Water levels: 80.00 with 80.08 asks nothing, 80.00 with 80.20 asks; Cancel aborts.
  for (const char* second : {"80.08", "80.20"}) {
    ListRun r(QString("0+000\nb1,-2,80.00,S\nb2,0,79.00,dx\nb3,2,%1,S\nb4,3,70,-2.5\n").arg(second), "hsy");
    r.job.WaterDepthMode = WaterDepthHandling::FromSurface;
    const bool asks = QString(second) == "80.20";
    if (asks) r.ui.answer(Answer::Cancel);
    EXPECT_EQ(r.go(), asks ? RtkConversionEnd::Aborted : RtkConversionEnd::Summary);
    if (asks) {
      EXPECT_EQ(r.ui.messages()[0].text, "0+000\r\r 80--- 80.2\r\r这个横断面两个水位差超过Maxwaterdeepcm，继续计算。");
      EXPECT_EQ(r.ui.messages()[1].text, "已终止程序运行，请注意修改数据代码!");
      EXPECT_EQ(r.port.calls, QStringList{"unload"});
    } else {
      EXPECT_TRUE(r.out("road.hsy").endsWith(",77.50\n"));  // the first S level less 2.5
    }
  }
}

TEST(RtkCodeList, FixedOutputAppends) {
  ListRun r(kWithTrailers, "gzzy", "guding");
  EXPECT_EQ(r.go(), RtkConversionEnd::Summary);
  EXPECT_EQ(r.port.calls, QStringList{"clearInput"});
  WriteGbk(r.input, "0+200\nx,-1,50,hz\ny,0,51,dx\n");
  EXPECT_EQ(r.go(), RtkConversionEnd::Summary);
  EXPECT_EQ(r.out("road.ccl").count('\n'), 3);
  const QString hdm = r.out("road.hdm");
  EXPECT_EQ(hdm.count("HINTCAD5.83_HDM_SHUJU"), 1);
  EXPECT_TRUE(hdm.contains("\n200.000\n"));
  EXPECT_TRUE(hdm.contains("\n0.000\n"));
  EXPECT_EQ(r.out("road.dmx").count("HINTCAD5.83_DMX_SHUJU"), 1);
  EXPECT_EQ(r.out("road.dmx").count('\n'), 4);
}

// guding: a section without right points leaves its second row empty; the next run still starts
// two rows below its first row, in both workbook formats (read back with the workbook readers).
TEST(RtkCodeList, AppendedWorkbookKeepsTwoRowsASection) {
  for (const char* category : {"yancheng-lianghang-xls", "yancheng-lianghang-xlsx"}) {
    ListRun r("0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n", category, "guding");  // no right point
    EXPECT_EQ(r.go(), RtkConversionEnd::Summary);
    WriteGbk(r.input, "0+100\n3,-20.0,96.00,hz\n0+100,0.0,95.00,dx\n4,10.0,94.12,\n"
                      "0+200\n5,-5.0,90.00,hz\n0+200,0.0,91.00,dx\n6,5.0,92.00,\n");
    EXPECT_EQ(r.go(), RtkConversionEnd::Summary);
    Workbook book;
    ASSERT_TRUE(book.open(r.workbook())) << book.error().toStdString();
    EXPECT_EQ(book.cellText(1, 1), "0");
    EXPECT_EQ(book.cellText(2, 2), "");
    EXPECT_EQ(book.cellText(3, 1), "100") << category;
    EXPECT_EQ(book.cellText(4, 2), "10") << category;
    EXPECT_EQ(book.cellText(5, 1), "200") << category;
    EXPECT_EQ(book.cellText(6, 2), "5") << category;
    EXPECT_EQ(book.rowCount(), 6);
    // Workbooks get the permissions of the text outputs, those of any new file (0666 less the umask).
    QFile plain(r.dir.path("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    EXPECT_EQ(QFile::permissions(r.workbook()), plain.permissions());
    EXPECT_EQ(QFile::permissions(r.dir.path("road.ccl")), plain.permissions());
  }
}

// Appending (guding) to a workbook it cannot read: the run would replace it by one holding only its
// own sections while appending to the section file beside it, so that the two no longer match. It
// is refused naming the workbook, and no file changes.
TEST(RtkCodeList, AppendingToAnUnreadableWorkbookIsRefused) {
  for (const char* category : {"yancheng-lianghang-xls", "yancheng-lianghang-xlsx"}) {
    SCOPED_TRACE(category);
    ListRun r(kWithTrailers, category, "guding");
    EXPECT_EQ(r.go(), RtkConversionEnd::Summary);
    const QString book = r.workbook();
    WriteBytes(book, "not a workbook\r\n");
    QList<QByteArray> before;
    const QStringList files = QDir(r.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& f : files) before << ReadBytes(r.dir.path(f));
    EXPECT_NE(r.go(), RtkConversionEnd::Summary);
    ASSERT_FALSE(r.ui.messages().empty());
    EXPECT_EQ(r.ui.messages().back().text,
              "已有的成果表 " + QDir::toNativeSeparators(book) + " 无法读取，不能在其后追加，没有写入任何文件！");
    EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), files);
    for (int i = 0; i < files.size(); ++i) EXPECT_EQ(ReadBytes(r.dir.path(files[i])), before[i]) << files[i].toStdString();
  }
}

// A run that stops leaves every earlier file byte for byte, appended (guding) or replaced (danyi),
// the undefined-code report with them: a stop by a fault or by Cancel to a question writes no
// report over an earlier one, neither one listing nothing nor one listing the codes met before the
// stop (they were shown as they were met).
TEST(RtkCodeList, StopLeavesEarlierFilesWhole) {
  for (const char* mode : {"guding", "danyi"}) {
    for (const bool cancelled : {false, true}) {
      SCOPED_TRACE(cancelled ? "cancelled" : "comma error");
      ListRun first(kWithTrailers, "gzzy", mode);
      EXPECT_EQ(first.go(), RtkConversionEnd::Summary);
      WriteBytes(first.dir.path("road(非定义代码).txt"), "earlier report\r\n");
      const QStringList files{"road.ccl", "road.hdm", "road.dmx", "road(非定义代码).txt"};
      QList<QByteArray> before;
      for (const QString& f : files) before << ReadBytes(first.dir.path(f));
      // The second section's comma error, or the question about its water surface, comes after the
      // first section was written.
      if (cancelled) {
        first.job.WaterDepthMode = WaterDepthHandling::FromSurface;
        first.ui.answer(Answer::Cancel);
        WriteGbk(first.input, "0+200\nx,-1,50,S\ny,0,49,dx\nw,1,50,S\n0+300\nz,1,50,hz\nv,2,49,dx\n");
      } else {
        WriteGbk(first.input, "0+200\nx,-1,50,hz\nq,-0.5,50,abc\ny,0,51,dx\n0+300\nz,1\n");
      }
      EXPECT_EQ(first.go(), cancelled ? RtkConversionEnd::Aborted : RtkConversionEnd::Stopped) << mode;
      EXPECT_EQ(first.ui.pendingAnswers(), 0u);
      for (int i = 0; i < files.size(); ++i) EXPECT_EQ(ReadBytes(first.dir.path(files[i])), before[i]) << mode << files[i].toStdString();
    }
  }
}

// A damaged station line ("0+1O0", "K0+100.5.5", "1+2+3", "0+") stops the run naming it and its
// line before anything is written: begin, yancheng and gzzy wrote it as station 0, nky and NKL as
// text in their number field, under the summary.
TEST(RtkCodeList, DamagedStationIsRefused) {
  for (const char* category : {"begin", "yancheng", "gzzy", "nky", "NKL", "JBYY-kongge", "yancheng-lianghang-xls"}) {
    for (const char* station : {"0+1O0", "K0+100.5.5", "1+2+3", "0+", "0\xEF\xBC\x8B" "100", "0-1O0", "0-05O"}) {
      for (const bool inOrder : {true, false}) {
        SCOPED_TRACE(std::string(category) + " " + station);
        ListRun r(QString("0+000\n1,-10.0,101.00,hz\n0+000,0.0,100.00,dx\n2,6.5,99.50,\n\n%1\n"
                          "3,-20.0,96.00,hz\n4,0.0,95.00,dx\n5,25.0,95.50,hy\n")
                      .arg(station),
                  category);
        WriteBytes(r.dir.path("road.ccl"), "earlier\r\n");
        Parallelism p;
        p.inOrder = inOrder;
        p.workers = 2;
        EXPECT_EQ(WritePointDistanceCodeFormats(r.job, r.state, r.ui, r.port, p), RtkConversionEnd::Stopped);
        ASSERT_EQ(r.ui.messages().size(), 1u);
        EXPECT_EQ(r.ui.messages()[0].text, QString("第 6 行题头桩号“%1”不是正确的桩号，请改正数据！\r%1").arg(station));
        EXPECT_EQ(ReadBytes(r.dir.path("road.ccl")), "earlier\r\n");
        EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files), (QStringList{"road(点距高代).txt", "road.ccl"}));
      }
    }
  }
}

// A list without any section: a message naming it and no files, earlier ones untouched.
TEST(RtkCodeList, NoSections) {
  ListRun r("\n\n");
  WriteBytes(r.dir.path("road.hsy"), "earlier\r\n");
  EXPECT_EQ(r.go(), RtkConversionEnd::Stopped);
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_TRUE(r.ui.messages()[0].text.contains("road(点距高代).txt"));
  EXPECT_FALSE(QFile::exists(r.dir.path("road.ccl")));
  EXPECT_FALSE(QFile::exists(r.job.RtkNameText));
  EXPECT_EQ(ReadBytes(r.dir.path("road.hsy")), "earlier\r\n");
  // An output name that names no file is refused before anything is opened.
  ListRun empty(kWithTrailers);
  empty.job.SourceFileName = empty.dir.path("sub/") + ".ccl";
  EXPECT_EQ(empty.go(), RtkConversionEnd::Failed);
  EXPECT_EQ(empty.ui.messages()[0].text, "还没输入保存文件名！");
}

// A line past the readers' bound (a list of one long line, or one such line among the sections) is
// refused naming the list and the line where it began, with no other message and nothing written:
// it once read as the end of the list, and the sections before it were written as the whole result.
TEST(RtkCodeList, OverlongLineIsRefusedNotTakenForTheEnd) {
  for (const bool alone : {true, false}) {
    SCOPED_TRACE(alone);
    const QString huge(static_cast<qsizetype>(kTextBound) + 16, QChar('5'));
    ListRun r(alone ? huge : QString(kWithTrailers).replace("0+100\n", "0+100\n" + huge + "\n"));
    WriteBytes(r.dir.path("road.hsy"), "earlier\r\n");
    EXPECT_EQ(r.go(), RtkConversionEnd::Failed);
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_EQ(r.ui.messages()[0].text, OverlongLineMessage(r.input, alone ? 1 : 8));
    EXPECT_FALSE(QFile::exists(r.dir.path("road.ccl")));
    EXPECT_FALSE(QFile::exists(r.job.RtkNameText));
    EXPECT_EQ(ReadBytes(r.dir.path("road.hsy")), "earlier\r\n");
  }
}

// A list ending in the DOS end byte is refused as every reader refuses it, naming 0x1A and its line,
// nothing written: the list's own line cutter once read the sections before it as the whole list.
TEST(RtkCodeList, DosEndByteIsRefusedNotTakenForTheEnd) {
  ListRun r(kWithTrailers);
  WriteBytes(r.input, ReadBytes(r.input) + "\x1a");
  WriteBytes(r.dir.path("road.hsy"), "earlier\r\n");
  EXPECT_EQ(r.go(), RtkConversionEnd::Failed);
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].text, DosEndMessage(r.input, 13));
  EXPECT_FALSE(QFile::exists(r.dir.path("road.ccl")));
  EXPECT_FALSE(QFile::exists(r.state.rtk.RtkNameText));
  EXPECT_EQ(ReadBytes(r.dir.path("road.hsy")), "earlier\r\n");
}

// 60 sections of 3 to 8 points, closed by an RTK line or by the next station line; sections 10 and
// 30 carry an undefined code, sections 20 and 40 a depth in a code; section `commaError` (when given)
// a line without its third comma. Stations with a prefix, without "+" and in Chinese.
QString ManyListSections(int commaError = 0) {
  QString text;
  for (int s = 1; s <= 60; ++s) {
    QString station = QString("%1+%2").arg(s / 10).arg(s % 10 * 100, 3, 10, QChar('0'));
    if (s == 25) station = "K2+500";
    if (s == 35) station = "闸上";
    text += station + "\n";
    const int points = 3 + s % 6;
    for (int k = 0; k < points; ++k) {
      QString code = k == 0 ? "hz" : k == points - 1 ? "hy" : k == points / 2 && s % 3 ? "dx" : "";
      if (k == 1 && (s == 10 || s == 30)) code = "abc";
      if (k == 1 && (s == 20 || s == 40)) code = "s+0.5";
      const QString name = k == 1 && s % 4 == 0 ? QString("桩%1").arg(k) : QString("p%1").arg(k);
      text += QString("%1,%2,%3,%4\n").arg(name).arg((k - points / 2) * 3.25 + s % 5 * 0.01, 0, 'f', 2)
                  .arg(100 + (k * 7 + s) % 50 / 10.0, 0, 'f', 2).arg(code);
      if (s == commaError && k == 2) text += "bad,1\n";
    }
    if (s % 2) text += QString("RTK,%1,594126.383\n").arg(5222637.426 + s, 0, 'f', 3);
    text += "\n";
  }
  return text;
}

TEST(RtkCodeList, WorkersWriteWhatOneThreadWrites) {
  // Sections on workers in batches of one or two, beside the same list on one thread: the same
  // bytes in every file, the same messages, end and counters; also when a line stops the run.
  struct Case {
    const char* category;
    const char* depths;
    int commaError;
    double depthLimit = 10;  // 0.3: every depth asks on the reading thread while workers write
  } cases[] = {
      {"hsy", "bukaolvDeep", 0},   {"begin", "zhijieJS", 0}, {"JBYY-kongge", "bukaolvDeep", 0},
      {"gzzy", "zhijieJS", 0},     {"nkyhd", "bukaolvDeep", 0}, {"yancheng", "bukaolvDeep", 0},
      {"hezeshizheng", "bukaolvDeep", 45}, {"hsy", "zhijieJS", 45, 0.3},
      // Rows of the workbook are written on the calling thread.
      {"yancheng-lianghang-xls", "bukaolvDeep", 0}, {"hsy", "AutoFindSMG", 0},
  };
  for (const Case& c : cases) {
    ListRun r(ManyListSections(c.commaError), c.category);
    r.job.WaterDepthMode = *WaterDepthOf(c.depths);
    r.job.DepthTolerance = c.depthLimit;
    RtkRunTrace expected;
    for (const Parallelism& threads : kRtkThreadWays) {
      AppState state = r.state;
      ScriptedUi ui;
      ui.answerAllWithFirstButton();
      Port port;
      const RtkConversionEnd end = WritePointDistanceCodeFormats(r.job, state, ui, port, threads);
      const RtkRunTrace trace = TraceRtkRun(r.dir.path(), r.input, static_cast<int>(end), ui, state);
      if (!threads.inOrder) {
        ExpectSameRun(trace, expected, std::string(c.category) + " workers " + std::to_string(threads.workers));
        continue;
      }
      EXPECT_EQ(end, c.commaError ? RtkConversionEnd::Stopped : RtkConversionEnd::Summary) << c.category;
      EXPECT_GE(trace.files.size(), c.commaError ? 1u : 4u) << c.category;  // input, report, outputs; a stop the input alone
      expected = trace;
    }
  }
}

TEST(RtkCodeList, EveryAnswerCountsWhereItIsGiven) {
  // Water levels looked for: every section without a water code asks whether to go on, and the
  // depths of sections 20 and 40 ask too (no water level to take them from is no question, a limit
  // of 0.3 m is). Workers go on past every question; whichever is answered Cancel, the run ends as on
  // one thread, with the same boxes, files, counters and window calls.
  ListRun r(ManyListSections());
  r.job.WaterDepthMode = WaterDepthHandling::FromSurface;
  r.job.DepthTolerance = 0.3;
  int questions = 0;
  for (const int at : {0, 1, 2, 20, 21, 60, 62, 1000}) {
    RtkRunTrace expected;
    QStringList expectedCalls;
    for (const Parallelism& threads : kRtkThreadWays) {
      SCOPED_TRACE(testing::Message() << "question " << at << ", workers " << threads.workers);
      AppState state = r.state;
      AnswerAtUi ui(at);
      Port port;
      const RtkConversionEnd end = WritePointDistanceCodeFormats(r.job, state, ui, port, threads);
      const RtkRunTrace trace = TraceRtkRun(r.dir.path(), r.input, static_cast<int>(end), ui, state);
      if (!threads.inOrder) {
        ExpectSameRun(trace, expected, "answered Cancel at " + std::to_string(at));
        EXPECT_EQ(port.calls, expectedCalls);
        continue;
      }
      if (at == 0) questions = ui.asked();
      const bool cancelled = at > 0 && at <= questions;
      EXPECT_EQ(end, cancelled ? RtkConversionEnd::Aborted : RtkConversionEnd::Summary);
      EXPECT_EQ(port.calls.contains("unload"), cancelled);
      expected = trace;
      expectedCalls = port.calls;
    }
  }
  EXPECT_GE(questions, 60);
}

// A depth after a code that is no number as a whole ("s+1O.5") is asked about; let pass, it is left
// out, never added to the elevation at its leading digits (1 m); a sound one is added.
TEST(RtkCodeList, DepthThatIsNoNumberIsLeftOut) {
  ListRun r("0+000\nb1,-2,10.00,hz\nb2,0,10.00,s+1O.5\nb3,2,10.00,s+0.5\nb4,4,10.00,hy\n", "hsy");
  r.job.WaterDepthMode = WaterDepthHandling::Direct;
  r.ui.answerAllWithFirstButton();
  EXPECT_EQ(r.go(), RtkConversionEnd::Summary);
  QStringList shown;
  for (const auto& m : r.ui.messages()) shown << m.title + u'|' + m.text;
  ASSERT_FALSE(shown.isEmpty());
  EXPECT_TRUE(shown[0].contains("s+1O.5")) << shown.join(u'\n').toStdString();
  EXPECT_EQ(r.out("road.hsy"), "0+000, 4 , 2 ,-2.00,10.00,0.00,10.00,2.00,10.50,4.00,10.00\n");
}

}  // namespace
}  // namespace velmora::test
