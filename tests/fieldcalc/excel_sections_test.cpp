#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/excel_sections.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <string_view>

#include "zhuanhuan_port_double.h"
#include "platform/gbk.h"
#include "app/app_state.h"
#include "support/formatted_workbook.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "support/worker_cases.h"

namespace velmora {
namespace {

using test::ReadBytes;
using test::RecordingZhuanhuanPort;
using test::ScriptedUi;
using test::TempDir;

QString Fixture(const QString& name) { return test::DataPath(VELMORA_TEST_DATA, name); }

struct ExcelJob {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  RecordingZhuanhuanPort dialog;
  DistanceElevationBoxes boxes;               // the dialog's boxes, a workbook form
  std::optional<DistanceElevationJob> made;  // the job the last run was made of

  explicit ExcelJob(const QString& workbook, const QString& format = "cgh", const QString& mode = "ljj") {
    boxes.InputFileName = Fixture(workbook);
    boxes.SaveFileName = dir.path("out.ccl");
    boxes.MethodCode = workbook.endsWith(".xlsx") ? DistanceElevationForm::Excel2007 : DistanceElevationForm::Excel2003;
    boxes.OutputFormatCode = *SecondFormatForCode(format);
    boxes.StationKindCode = StationKind::Standard;
    boxes.DistanceModeCode = *DistanceModeOfWord(mode);
    boxes.StartStationText = "0+000";
    boxes.EndStationText = "9+999";
  }
  // The dialog's OK without its question: the job, then the workbook worker.
  void run() {
    made = test::MakeAndRun(boxes, ui, [&](const DistanceElevationJob& j) { ConvertExcelSections(j, state, ui, dialog); });
  }
  QByteArray out(const QString& name) const { return ReadBytes(dir.path(name)); }
  QStringList titles() const {
    QStringList t;
    for (const auto& m : ui.messages()) t << m.title + ": " + m.text;
    return t;
  }
};

TEST(ConvertExcelSections, WritesTheStandardFileAndTheDesignFile) {
  ExcelJob job("excel_sections.xlsx");
  job.run();
  EXPECT_TRUE(test::SameBytes(job.out("out.ccl"),
                              "0+000,3,2,0.0,81.32,25.32,82.65,40.32,81.45,RTK,0,0\r\n"
                              "0+050,4,2,0.0,80.50,10.0,81.00,22.5,80.25,30.0,80.00,RTK,0,0\r\n"
                              "0+100,3,2,0.0,79.90,6.0,80.10,13.0,80.30,RTK,0,0\r\n"));
  EXPECT_TRUE(test::SameBytes(job.out("out.cgh"),
                              "0+000,3,2,0.0,81.32,25.32,82.65,40.32,81.45\r\n"
                              "0+050,4,2,0.0,80.50,10.0,81.00,22.5,80.25,30.0,80.00\r\n"
                              "0+100,3,2,0.0,79.90,6.0,80.10,13.0,80.30\r\n"));
  ASSERT_EQ(job.ui.messages().size(), 1u);
  const auto& m = job.ui.messages()[0];
  EXPECT_EQ(m.text, "计算结束，终点桩号：0+100！");
  EXPECT_EQ(m.title, "Excel 数据格式计算结束！");
  EXPECT_EQ(m.icon, Icon::Information);
  EXPECT_EQ(job.dialog.calls, (QStringList{"status: 正 在 计 算 断 面 名 称 ： 0+000", "status: 正 在 计 算 断 面 名 称 ： 0+050",
                                           "status: 正 在 计 算 断 面 名 称 ： 0+100", "clearRawFileBox",
                                           "status: 计 算 结 束 ！ "}));
  EXPECT_EQ(job.made->outputs.second, job.dir.path("out.cgh"));
  EXPECT_EQ(job.state.excel.ExcelWorkbook, nullptr);
  EXPECT_EQ(job.state.excel.ExcelRow, 4);
  EXPECT_FLOAT_EQ(job.state.points.PointDistances[3], 13.0f);
}

TEST(ConvertExcelSections, CentreRelativeFileAndIntervals) {
  ExcelJob hsy("excel_sections.xlsx", "hsy");
  hsy.run();
  EXPECT_TRUE(hsy.out("out.hsy").startsWith("0+000, 3 , 2 ,-25.32,81.32,0.0,82.65,15.0,81.45\r\n"));

  ExcelJob jj("excel_jj.xlsx", "cgh", "jj");
  jj.run();
  EXPECT_TRUE(test::SameBytes(jj.out("out.ccl"), "0+000,5,3,0.0,80.00,3.0,81.00,8.0,82.00,12.0,81.50,18.0,81.00,RTK,0,0\r\n"));
}

// The same rows saved by two programs in the two formats give the same bytes in every layout.
TEST(ConvertExcelSections, XlsAndXlsxGiveIdenticalOutputs) {
  for (const char* format : {"cgh", "hsy", "tyxhd", "cgl", "nky", "NKL", "shuHDM"}) {
    SCOPED_TRACE(format);
    ExcelJob xls("excel_sections.xls", format);
    ExcelJob xlsx("excel_sections.xlsx", format);
    xls.run();
    xlsx.run();
    const QStringList names = QDir(xlsx.dir.path()).entryList(QDir::Files);
    EXPECT_EQ(QDir(xls.dir.path()).entryList(QDir::Files), names);
    for (const QString& n : names) {
      EXPECT_FALSE(xlsx.out(n).isEmpty()) << n.toStdString();
      EXPECT_EQ(xls.out(n), xlsx.out(n)) << n.toStdString();
    }
    if (QString(format) == "shuHDM") {
      EXPECT_EQ(names, QStringList{"out.txt"});  // no .ccl
      EXPECT_TRUE(xlsx.out("out.txt").startsWith("0+000\r\n-25.32,81.32\r\n0.0,82.65\r\n15.0,81.45\r\n\r\n0+050\r\n"));
    }
    if (QString(format) == "nky") {
      EXPECT_EQ(names, (QStringList{"out(NK).HDM", "out.ccl", "out.ZD"}));
    }
  }
}

TEST(ConvertExcelSections, RowsThatAreNotSectionsEndTheRun) {
  struct {
    const char* workbook;
    const char* text;
    Icon icon;
    const char* ccl;  // the end of the section data keeps the sections before it; a fault keeps nothing
  } cases[] = {
      {"excel_short.xlsx", "    这个桩号位置已不是常规横断数据，计算结束，如有异议请检查数据情况！0+050\r", Icon::Information,
       "0+000,3,2,0.0,81.32,25.32,82.65,40.32,81.45,RTK,0,0\r\n"},
      // The unpaired row names the point whose elevation is missing.
      {"excel_odd.xlsx", "距离与高程数据不对应！断面 0+050 的第 2 点高程为空，计算停止。", Icon::Critical, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workbook);
    ExcelJob job(c.workbook);
    job.run();
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, c.text);
    EXPECT_EQ(job.ui.messages()[0].icon, c.icon);
    EXPECT_EQ(job.ui.messages()[0].title, "Excel 距离、高程数据检查");
    // The status names the last section read, not the row at fault; the row after it is never read.
    EXPECT_EQ(job.dialog.calls.last(), "status: 计算中断，结束桩号为 ： 0+000");
    EXPECT_EQ(QFile::exists(job.dir.path("out.ccl")), c.ccl != nullptr);
    if (c.ccl) {
      EXPECT_EQ(job.out("out.ccl"), c.ccl);
    }
  }
}

// A point's cell that is no number (a text "10O.5"), or a number beyond a single (1e300), stops the
// run naming the station and the cell as the sheet shows it; it was written as its leading digits
// (10.00) or as 0.00. Nothing is written: the rows before it are no result of a refused sheet.
TEST(ConvertExcelSections, CellsThatAreNoNumberAreRefused) {
  const struct {
    const char* workbook;
    const char* text;
    const char* status;
  } cases[] = {
      {"excel_typo.xlsx", "断面 0+050 的第 2 点高程“10O.5”不是数字，计算停止。", "status: 计算中断，结束桩号为 ： 0+000"},
      {"excel_huge.xlsx", "断面 0+000 的第 1 点距离“1E+300”超出数值范围，计算停止。", "status: 计算中断，结束桩号为 ： "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.workbook);
    ExcelJob job(c.workbook);
    job.run();
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, QString::fromUtf8(c.text));
    EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(job.dialog.calls.last(), QString::fromUtf8(c.status));
    EXPECT_FALSE(QFile::exists(job.dir.path("out.ccl")));
    EXPECT_FALSE(QFile::exists(job.dir.path("out.cgh")));
  }
}

// An elevation cell shown as a date (45296 for 2024/1/3) stops the run naming the row and the point,
// in both workbook formats; it was computed as 45296.00. Nothing is written.
TEST(ConvertExcelSections, ACellShownAsADateIsRefusedNamingRowAndPoint) {
  for (const char* name : {"dates.xls", "dates.xlsx"}) {
    SCOPED_TRACE(name);
    ExcelJob job(name == std::string_view("dates.xls") ? "excel_sections.xls" : "excel_sections.xlsx");
    job.boxes.InputFileName = job.dir.path(QString::fromLatin1(name));
    ASSERT_TRUE(test::WriteFormattedWorkbook(job.boxes.InputFileName, test::DateElevationRows()));
    job.run();
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, QStringLiteral("第 2 行断面 0+050 的第 2 点高程单元格是日期格式，不是数值，计算停止。"));
    EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(job.dialog.calls.last(), QStringLiteral("status: 计算中断，结束桩号为 ： 0+000"));
    EXPECT_FALSE(QFile::exists(job.dir.path("out.ccl")));
    EXPECT_FALSE(QFile::exists(job.dir.path("out.cgh")));
  }
}

// A cell left empty among a row's values, and a station whose number part is no number, stop the
// run naming the station and the cell (the station). A hole used to end the row at the empty cell:
// the row was "not a section" and the sections before it were kept under the end message; the
// station "0+1O0" was written at no value under it. Nothing is written.
TEST(ConvertExcelSections, EmptyCellsAndBadStationsAreRefused) {
  const struct {
    const char* sheet;
    const char* text;
  } cases[] = {
      {"0+000,-5,80,0,81\n0+050,-3,,0,81,4,80.5\n", "断面 0+050 的第 1 点高程为空，计算停止。"},
      {"0+000,,80,0,81,4,80.5\n", "断面 0+000 的第 1 点距离为空，计算停止。"},
      {"0+000,-5,80,0,81\n0+050,-3,80,0,81,4\n", "距离与高程数据不对应！断面 0+050 的第 3 点高程为空，计算停止。"},
      {"0+000,-5,80,0,81\n0+1O0,-3,80,0,81\n", nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sheet);
    ExcelJob job("excel_sections.xlsx");
    job.boxes.InputFileName = job.dir.path("sheet.xlsx");
    test::WriteBytes(job.boxes.InputFileName, fuzz::WorkbookOfText(fuzz::Gbk(c.sheet), false));
    job.run();
    ASSERT_EQ(job.ui.messages().size(), 1u);
    const QString expected = c.text ? QString::fromUtf8(c.text)
                                    : QStringLiteral("数据当前桩号 ：0+1O0\r桩号的数值部分“0+1O0”不是数值，数据读取紊乱。\r检查数据文件 :") +
                                          job.boxes.InputFileName;
    EXPECT_EQ(job.ui.messages()[0].text, expected);
    EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
    EXPECT_FALSE(QFile::exists(job.dir.path("out.ccl")));
    EXPECT_FALSE(QFile::exists(job.dir.path("out.cgh")));
  }
}

TEST(ConvertExcelSections, QuestionsAndTheirAnswers) {
  {  // A station without "+" or "-": Ignore keeps the previous section's value and writes the row.
    ExcelJob job("excel_nosign.xlsx");
    job.ui.answer(Answer::Ignore);
    job.run();
    EXPECT_EQ(job.ui.messages()[0].text, "AB位置桩号是否正确，请检查文件" + job.boxes.InputFileName);
    EXPECT_EQ(job.ui.messages()[0].buttons, Buttons::AbortRetryIgnore);
    EXPECT_EQ(job.ui.messages()[0].title, "距离、高程模式数据检查");
    EXPECT_TRUE(job.out("out.ccl").contains("\r\nAB,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n"));
  }
  for (Answer a : {Answer::Abort, Answer::Retry}) {  // ends without a further message, and writes nothing
    ExcelJob job("excel_nosign.xlsx");
    job.ui.answer(a);
    job.run();
    EXPECT_EQ(job.ui.messages().size(), 1u);
    EXPECT_FALSE(QFile::exists(job.dir.path("out.ccl")));
    EXPECT_FALSE(job.dialog.calls.contains("clearRawFileBox"));
  }
  {  // Equal distances: one question per equal pair.
    ExcelJob job("excel_dup.xlsx");
    job.ui.answer(Answer::Ignore).answer(Answer::Ignore);
    job.run();
    ASSERT_EQ(job.ui.messages().size(), 3u);
    EXPECT_EQ(job.ui.messages()[0].text, "0+000 距离输入重复-5");
    EXPECT_EQ(job.ui.messages()[0].icon, Icon::Critical);
    EXPECT_EQ(job.ui.messages()[1].text, "0+000 距离输入重复 0");
    EXPECT_EQ(job.ui.messages()[1].title, "数据提示");
  }
}

TEST(ConvertExcelSections, StartAndEndStations) {
  {
    ExcelJob job("excel_range.xlsx");
    job.boxes.StartStationText = "0+050";
    job.boxes.EndStationText = "0+150";
    job.run();
    // The section at the end station is written, then nothing more is read (the faulty last row
    // would otherwise end the run with a message).
    EXPECT_EQ(job.out("out.ccl"),
              "0+050,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n0+100,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n"
              "0+150,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n");
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, "计算结束，终点桩号：0+150！");
    EXPECT_FALSE(job.dialog.calls.contains("clearRawFileBox"));
  }
  {  // Non-standard stations count the rows: a start of 3 writes from the third row on.
    ExcelJob job("excel_range.xlsx");
    job.boxes.StationKindCode = StationKind::Numbered;
    job.boxes.StartStationText = "3";
    job.boxes.EndStationText = "4";
    job.run();
    EXPECT_EQ(job.out("out.ccl"),
              "0+100,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n0+150,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n");
  }
}

TEST(ConvertExcelSections, EmptyFirstRowNamesNoStaleStation) {
  ExcelJob job("excel_empty_first.xlsx");
  job.state.current.CurrentStationText = "9+999";  // left from an earlier run
  job.run();
  // No section: nothing written, and one message that says so instead of an end naming no station.
  EXPECT_FALSE(QFile::exists(job.dir.path("out.ccl")));
  EXPECT_FALSE(QFile::exists(job.dir.path("out.cgh")));
  ASSERT_EQ(job.ui.messages().size(), 1u);
  EXPECT_EQ(job.ui.messages()[0].text, "数据文件 " + job.boxes.InputFileName + " 在 0+000 至 9+999 范围内没有断面。");
  EXPECT_EQ(job.ui.messages()[0].icon, Icon::Exclamation);
}

TEST(ConvertExcelSections, BadInputsCreateNoOutput) {
  {
    ExcelJob job("excel_sections.xlsx");
    job.boxes.InputFileName = job.dir.path("notes.xlsx");
    test::WriteBytes(job.boxes.InputFileName, "0+000,1,2\r\n");
    job.run();
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_TRUE(job.ui.messages()[0].text.contains(job.boxes.InputFileName));
    EXPECT_FALSE(QFile::exists(job.dir.path("out.ccl")));
  }
  {  // A second file that would be the workbook itself.
    ExcelJob job("excel_sections.xlsx", "tyxhd");
    const QString input = job.dir.path("book.csv");
    QFile::copy(Fixture("excel_sections.xlsx"), input);
    job.boxes.InputFileName = input;
    job.boxes.SaveFileName = job.dir.path("book.ccl");
    job.run();
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, "计算后数据存盘文件名与原始文件名重复，请重新选择！");
    EXPECT_EQ(ReadBytes(input), ReadBytes(Fixture("excel_sections.xlsx")));
    EXPECT_FALSE(QFile::exists(job.dir.path("book.ccl")));
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

TEST(ConvertExcelSections, TheDialogsExcelFormsRunIt) {
  for (const char* method : {"Excel2003", "Excel2007"}) {
    ExcelJob job(QString(method) == "Excel2003" ? "excel_sections.xls" : "excel_sections.xlsx");
    job.boxes.MethodCode = FindInputForm(method)->form;
    test::MakeAndRun(job.boxes, job.ui,
                     [&](const DistanceElevationJob& j) { RunDistanceElevationWorker(j, job.state, job.ui, job.dialog); });
    EXPECT_EQ(job.dialog.calls.first(), "status: 该 Excel 数据格式打开较慢，请耐心等待......！");
    EXPECT_TRUE(job.out("out.ccl").startsWith("0+000,3,2,"));
  }
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Stations before the origin are valued like the start box: 1-250 lies before 0-100 and is skipped.
// Stations stepping back are refused naming both before anything is written, from either workbook
// form and with the end at the higher one (a run in file order would end there and leave the lower
// row out under its end message); a row below the start steps back past the range and is passed over,
// and numbered rows are counted in file order.
TEST(ConvertExcelSections, StationsSteppingBackAreRefusedNamingBoth) {
  const char* const back = "0+000,-5,80,0,81\n0+100,-5,80,0,81\n0+050,-5,80,0,81\n";
  const struct {
    const char* name;
    const char* sheet;
    const char* end;
    bool xls;
    bool numbered;
    const char* ccl;  // nullptr: refused
  } cases[] = {
      {"the whole range", back, "9+999", false, false, nullptr},
      {"the end at the higher station", back, "0+100", false, false, nullptr},
      {"the Excel 2003 form", back, "9+999", true, false, nullptr},
      {"a row below the start", "0+000,-5,80,0,81\n0-050,-5,80,0,81\n0+100,-5,80,0,81\n", "9+999", false, false,
       "0+000,2,2,0.0,80.00,5.0,81.00,RTK,0,0\r\n0+100,2,2,0.0,80.00,5.0,81.00,RTK,0,0\r\n"},
      {"numbered rows", back, "3", false, true,
       "0+000,2,2,0.0,80.00,5.0,81.00,RTK,0,0\r\n0+100,2,2,0.0,80.00,5.0,81.00,RTK,0,0\r\n"
       "0+050,2,2,0.0,80.00,5.0,81.00,RTK,0,0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExcelJob job(c.xls ? "excel_sections.xls" : "excel_sections.xlsx");
    job.boxes.InputFileName = job.dir.path(c.xls ? "back.xls" : "back.xlsx");
    test::WriteBytes(job.boxes.InputFileName, fuzz::WorkbookOfText(fuzz::Gbk(c.sheet), c.xls));
    if (c.numbered) {
      job.boxes.StationKindCode = StationKind::Numbered;
      job.boxes.StartStationText = "1";
    }
    job.boxes.EndStationText = c.end;
    job.run();
    if (c.ccl) {
      EXPECT_EQ(job.out("out.ccl"), c.ccl) << job.titles().join('\n').toStdString();
      continue;
    }
    EXPECT_EQ(job.titles(), QStringList{ZhuanhuanTitle() + ": 桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由小到大排列，"
                                                           "不能计算。请检查文件" + job.boxes.InputFileName});
    EXPECT_FALSE(QFile::exists(job.dir.path("out.ccl")));
    EXPECT_FALSE(QFile::exists(job.dir.path("out.cgh")));
  }
}

TEST(ConvertExcelSections, StationsBeforeTheOrigin) {
  ExcelJob job("excel_minus.xlsx");
  job.boxes.StartStationText = "0-100";
  job.run();
  EXPECT_EQ(job.out("out.ccl"),
            "0-050,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n0+100,2,2,0.0,80.00,1.0,81.00,RTK,0,0\r\n");
}

}  // namespace
}  // namespace velmora

namespace velmora {
namespace {

// Every second format of the three sections, byte for byte: offsets from the centre with at least one
// decimal, elevations with two, the reclamation station number, the counts and the separators.
TEST(ConvertExcelSections, SecondFormatsWholeFiles) {
  struct {
    const char* format;
    const char* file;
    const char* bytes;
  } cases[] = {
      {"hsy", "out.hsy",
       "0+000, 3 , 2 ,-25.32,81.32,0.0,82.65,15.0,81.45\r\n"
       "0+050, 4 , 2 ,-10.0,80.50,0.0,81.00,12.5,80.25,20.0,80.00\r\n"
       "0+100, 3 , 2 ,-6.0,79.90,0.0,80.10,7.0,80.30\r\n"},
      {"tyxhd", "out.csv",
       "0+000,-25.32,81.32,0.0,82.65,15.0,81.45\r\n"
       "0+050,-10.0,80.50,0.0,81.00,12.5,80.25,20.0,80.00\r\n"
       "0+100,-6.0,79.90,0.0,80.10,7.0,80.30\r\n"},
      {"nky", "out(NK).HDM",
       "00000, 82.65,  3 \r\n  -25.32, 81.32\r\n  0.0, 82.65\r\n  15.0, 81.45\r\n"
       "00050, 81.00,  4 \r\n  -10.0, 80.50\r\n  0.0, 81.00\r\n  12.5, 80.25\r\n  20.0, 80.00\r\n"
       "00100, 80.10,  3 \r\n  -6.0, 79.90\r\n  0.0, 80.10\r\n  7.0, 80.30\r\n"},
      {"nky", "out.ZD", "00000, 0, 82.65,\r\n00050, 0, 81.00,\r\n00100, 0, 80.10,\r\n"},
      {"NKL", "out.HD",
       "00000\r\n 1, 25.32, -1.33,\r\n 1, 15.00, -1.20,\r\n"
       "00050\r\n 1, 10.00, -0.50,\r\n 2, 12.50, -0.75, 20.00, -1.00,\r\n"
       "00100\r\n 1, 6.00, -0.20,\r\n 1, 7.00, 0.20,\r\n"},
      {"NKL", "out.ZD", "00000, 0, 82.65,\r\n00050, 0, 81.00,\r\n00100, 0, 80.10,\r\n"},
      {"shuHDM", "out.txt",
       "0+000\r\n-25.32,81.32\r\n0.0,82.65\r\n15.0,81.45\r\n\r\n"
       "0+050\r\n-10.0,80.50\r\n0.0,81.00\r\n12.5,80.25\r\n20.0,80.00\r\n\r\n"
       "0+100\r\n-6.0,79.90\r\n0.0,80.10\r\n7.0,80.30\r\n\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.file);
    ExcelJob job("excel_sections.xlsx", c.format);
    job.run();
    EXPECT_TRUE(test::SameBytes(job.out(c.file), c.bytes));
    ASSERT_EQ(job.ui.messages().size(), 1u);
    EXPECT_EQ(job.ui.messages()[0].text, "计算结束，终点桩号：0+100！");
  }
}

}  // namespace
}  // namespace velmora
