// The reclamation (nky, nkyhd) and Excel (Excel2003, Excel2007) checks.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_support.h"
#include "rawcheck/elevation_check.h"
#include "rawcheck/section_preview.h"
#include "support/formatted_workbook.h"
#include "support/worker_cases.h"

namespace velmora::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

using ElevationRun = ElevationFixture;

const QString kNky = QStringLiteral("00000,194.33,4\n-51.29,195.55\n-1.59,194.40\n0.00,194.33\n0.72,194.30\n\n"
                                    "120.5, 87.30,2\n0,87.3\n5,87.5\n");

TEST(NkyCheck, SectionsAreNamedSortedAndSteppedThrough) {
  ElevationRun r(kNky, "nky");
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  EXPECT_THAT(r.distances(), ElementsAre(0, DoubleNear(49.70, 1e-6), DoubleNear(51.29, 1e-9), DoubleNear(52.01, 1e-6)));
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_EQ(r.window.startText, QStringLiteral("0+000"));
  EXPECT_EQ(r.window.rawText, QStringLiteral("     00000 ,194.33 , 4\r\n      -51.29,    195.55\r\n      -1.59,    194.40\r\n"
                                             "      0.00,    194.33\r\n      0.72,    194.30\r\n"));
  r.run.step();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+120.5"));
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, 120.5);
  r.ui.answer(Answer::Ok);
  r.run.step();
  EXPECT_EQ(r.messages().back(), QStringLiteral("检查结束|无错误,继续下一步！"));
}

class NkyFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(NkyFaults, RaiseTheirBoxWithItsOutcome) { ExpectFault<ElevationRun>(GetParam()); }

const FaultCase kNkyFaults[] = {
    {"ElevationTypo", "nky", u"00000,80,2\n0,80\n5,8O.1\n", Answer::Ok,
     u"距离、高程模式数据检查|断面 00000 的高程“8O.1”不是数字，检查停止。", false, 0},
    // The header's centre elevation is read whole like the points' (it once passed as "无错误").
    {"CentreElevationTypo", "nky", u"00000,8O.5,2\n0,80\n5,81\n", Answer::Ok,
     u"vor横断模式数据检查|断面 00000 的中桩高程“8O.5”不是数字，检查停止。", false, 0},
    {"CentreElevationEmpty", "nkyhd", u"00000, ,2\n0,80,\n5,81,\n", Answer::Ok,
     u"vor横断模式数据检查|断面 00000 的中桩高程为空，检查停止。", false, 0},
    {"CountOneShort", "nky", u"-0100,80,1\n0,80\n5,81\n00100,80,1\n0,80\n", Answer::Ok,
     u"vor横断模式数据检查|5,81\r\r桩号位置,数据读取紊乱！\r\r可能是总点数个数问题，请检查上一个横断面。", false, 0},
    {"BlankPointLine", "nky", u"00000,80,2\n0,80\n\n", Answer::Ok,
     u"vor横断模式数据检查|距离、高程位置行出现空行,数据读取紊乱！\r\r可能是总点数个数问题，请检查横断面。", false, 0},
    {"StationInDistance", "nky", u"00000,80,2\n0,80\n0+100,81\n", Answer::Ok,
     u"距离、高程模式数据检查|间距位置出现桩号,数据读取紊乱：<book>", false, 0},
    {"DistanceRange", "nky", u"00000,80,2\n0,80\n600,81\n", Answer::Ignore,
     u"距离、高程模式数据检查|间距超限 : 500 --- -300 : 600", true, 0},
    {"EmptyElevation", "nky", u"00000,80,2\n0,80\n5, \n", Answer::Ok,
     u"距离、高程模式数据检查|断面 00000 的高程为空，检查停止。", false, 0},
    {"CommaAfterElevation", "nky", u"00000,80,2\n0,80,\n5,81\n", Answer::Ok,
     u"距离、高程模式数据检查|高程位置后有多余逗号，hd(*.hd)格式允许有逗号，可重新选择数据格式！", true, 0},
    {"ElevationRange", "nkyhd", u"00000,80,2\n0,80,\n5,2100,\n", Answer::Retry,
     u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 2100", false, 0},
    {"RepeatedDistance", "nky", u"00000,80,3\n0,80\n5,81\n5.0,82\n", Answer::Ignore, u"数据提示|00000 距离输入重复 5", true, 0},
    {"NoZeroPoint", "nky", u"00000,80,2\n-5,80\n5,81\n", Answer::Abort, u"数据提示|00000，没有零点输入！", false, 1},
    // A file ending inside a section (also while skipping), and a point line lacking its comma.
    {"EndOfFileInsideSection", "nky", u"00000,80,3\n0,80\n5,81\n", Answer::Ok,
     u"vor横断模式数据检查|断面 0+000 的点数据不完整，文件已结束，检查终止。\r文件 <book> 在第 3 行结束。", false, 0},
    {"EndOfFileWhileSkipping", "nky", u"-0100,80,3\n0,80\n", Answer::Ok,
     u"vor横断模式数据检查|断面 0-100 的点数据不完整，文件已结束，检查终止。\r文件 <book> 在第 2 行结束。", false, 0},
    // A point count too large for an integer is refused like any count beyond the bound.
    {"CountTooLargeForAnInteger", "nky", u"00000,80,811111111111111111111111111111\n0,80\n", Answer::Ok,
     u"vor横断模式数据检查|断面 00000 的总点数“811111111111111111111111111111”超过 500 个，检查终止。", false, 0},
    // A count is read whole: "2x" is no count (the check once read 2 and said "无错误").
    {"CountWithALetter", "nky", u"00000,80,2x\n0,80\n5,81\n", Answer::Ok,
     u"vor横断模式数据检查|断面 00000 的总点数“2x”不是整数，检查停止。", false, 0},
    // A point line lacking its comma is named by its text; on the file's last line (a file cut inside
    // the point line) with its line too, as a header that lost its count there.
    {"PointLineWithoutComma", "nkyhd", u"00000,80,2\n0,80,\n5 81\n00050,80,1\n0,80,\n", Answer::Ok,
     u"vor横断模式数据检查|断面 0+000 的点数据行缺少逗号，数据读取紊乱：5 81", false, 0},
    {"LastPointLineWithoutComma", "nkyhd", u"00000,80,2\n0,80,\n5\n", Answer::Ok,
     u"vor横断模式数据检查|断面 0+000 的点数据行缺少逗号，数据读取紊乱：5\r错误在文件 <book> 第 3 行。", false, 0},
    {"LastHeaderWithoutCount", "nky", u"-0100,80,1\n0,80\n00050, 81\n", Answer::Ok,
     u"vor横断模式数据检查|00050, 81\r\r桩号位置,数据读取紊乱！\r\r可能是总点数个数问题，请检查上一个横断面。\r错误在文件 <book> 第 3 行。",
     false, 0},
};

INSTANTIATE_TEST_SUITE_P(Checks, NkyFaults, ::testing::ValuesIn(kNkyFaults), FaultName);

// A header's station is valued whole: "0+020", "K0+050" and "ZK00070" lie at 20, 50 and 70 m, so a
// start of 0+040 passes over the first and shows the second (the digits before "+" made all three 0 m).
TEST(NkyCheck, HeaderStationsAreValuedWhole) {
  ElevationRun r(QStringLiteral("0+020,80,2\n0,80\n5,81\nK0+050,80,2\n0,80\n5,81\nZK00070,80,2\n0,80\n5,81\n"), "nky");
  r.boxes.StartStationText = QStringLiteral("0+040");
  r.ui.answerAllWithFirstButton();
  r.start();
  EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, 50);
  r.run.step();
  EXPECT_DOUBLE_EQ(r.state.current.CurrentStationValue, 70);
}

// Stations stepping back are refused naming both before a section is shown, in either layout and with
// the end at the higher one (a check in file order would stop there and report the file free of
// errors); numbered sections are shown in file order.
TEST(NkyCheck, StationsSteppingBackAreRefusedBeforeASectionIsShown) {
  for (const char* layout : {"nky", "nkyhd"}) {
    SCOPED_TRACE(layout);
    const bool hd = QByteArray(layout) == "nkyhd";
    const QString book = hd ? QStringLiteral("00000,80,1\n0,80,\n00100,81,1\n0,81,\n00050,82,1\n0,82,\n")
                            : QStringLiteral("00000,80,1\n0,80\n00100,81,1\n0,81\n00050,82,1\n0,82\n");
    for (const char* end : {"10+000", "0+100"}) {
      ElevationRun r(book, layout);
      r.boxes.EndStationText = QString::fromLatin1(end);
      r.start();
      EXPECT_EQ(r.messages(), QStringList{QStringLiteral("vor横断模式数据检查|桩号 00050 小于它前面的桩号 00100：数据文件中的桩号应由"
                                                         "小到大排列，不能检查。请检查文件") +
                                          r.dataFile});
      EXPECT_FALSE(r.run.running());
      EXPECT_TRUE(r.window.rawText.isEmpty());
    }
    ElevationRun numbered(book, layout);
    numbered.boxes.StationKindCode = StationKind::Numbered;
    numbered.boxes.StartStationText = QStringLiteral("1");
    numbered.boxes.EndStationText = QStringLiteral("3");
    numbered.start();
    EXPECT_TRUE(numbered.ui.messages().empty()) << numbered.messages().join(u'\n').toStdString();
    EXPECT_TRUE(numbered.run.running());
  }
}

TEST(NkyCheck, RequiredCodesAreLookedForOnTheirSideInFileOrder) {
  ElevationRun hd(QStringLiteral("00000,80,3\n-5,81,zdm\n0,80,\n5,81, m \n"), "nkyhd");
  hd.boxes.required[ReqLeftGround] = hd.boxes.required[ReqDitchBottom] = true;
  hd.start();
  EXPECT_TRUE(hd.ui.messages().empty()) << hd.messages().join(u'\n').toStdString();
  EXPECT_TRUE(hd.window.rawText.contains(QStringLiteral("      5,    81, M\r\n")));

  ElevationRun missing(QStringLiteral("00000,80,3\n-5,81,\n0,80,\n5,81,YDM\n"), "nkyhd");
  missing.boxes.required[ReqLeftGround] = missing.boxes.required[ReqRightGround] = true;
  missing.ui.answer(Answer::Ignore);
  missing.start();
  EXPECT_THAT(missing.messages(),
              ElementsAre(QStringLiteral("vu横断格式数据自检！|00000 --- 缺少左侧地面高程字符定义（zd  D  H  三者任选其一 ）  ")));
  EXPECT_EQ(missing.state.check.ProcessedCount, 1);
}

// --- Excel ---

QString Workbook(const char* name) {
  return QStringLiteral(VELMORA_TEST_DATA_ROOT "/fieldcalc/data/") + QLatin1String(name);
}

struct ExcelRun : ElevationRun {
  explicit ExcelRun(const char* workbook, const char* layout = "Excel2007") : ElevationRun(QString(), layout) {
    boxes.DataFileName = Workbook(workbook);
  }
};

TEST(ExcelCheck, RowsAreShownAsSectionsTheSameFromXlsAndXlsx) {
  for (const char* name : {"excel_sections.xls", "excel_sections.xlsx"}) {
    SCOPED_TRACE(name);
    ExcelRun r(name);
    r.start();
    EXPECT_TRUE(r.ui.messages().empty()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.state.current.CentreIndex, 2);
    EXPECT_THAT(r.distances(), ElementsAre(0, DoubleNear(25.32, 1e-9), DoubleNear(40.32, 1e-9)));
    EXPECT_EQ(r.window.rawText, QStringLiteral("       0+000\r\n       -25.32  ,         81.32\r\n"
                                               "        0  ,         82.65\r\n        15  ,         81.45\r\n"));
    EXPECT_NE(r.state.excel.ExcelWorkbook, nullptr);
    EXPECT_EQ(r.state.excel.ExcelRow, 2);
    r.run.step();
    EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+050"));
    r.run.step();
    r.ui.answer(Answer::Ok);
    r.run.step();
    EXPECT_EQ(r.messages().back(), QStringLiteral("检查结束|无错误,继续下一步！"));
    EXPECT_EQ(r.state.excel.ExcelWorkbook, nullptr);
    EXPECT_FALSE(r.run.running());
  }
}

// The row at the end value is shown; the next row of another station ends the check with its
// summary (a station measured twice would be shown twice). A row past the end is neither asked about
// nor counted.
TEST(ExcelCheck, TheRowAtTheEndValueIsShownThenReported) {
  ExcelRun r("excel_sections.xlsx");
  r.boxes.EndStationText = QStringLiteral("0+000");
  r.ui.answer(Answer::Ok);
  r.start();
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_TRUE(r.messages().isEmpty());
  r.run.step();
  EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
  EXPECT_EQ(r.state.excel.ExcelWorkbook, nullptr);

  ExcelRun beyond("excel_sections.xlsx");
  beyond.boxes.EndStationText = QStringLiteral("0+020");
  beyond.ui.answer(Answer::Ok);
  beyond.start();
  beyond.run.step();
  EXPECT_THAT(beyond.messages(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
  EXPECT_EQ(beyond.state.check.ProcessedCount, 0);
  EXPECT_FALSE(beyond.run.running());
  EXPECT_EQ(beyond.state.excel.ExcelWorkbook, nullptr);
}

TEST(ExcelCheck, RowFaultsAndUnreadableWorkbooks) {
  ExcelRun shortRow("excel_short.xlsx");
  shortRow.start();
  shortRow.run.step();
  EXPECT_THAT(shortRow.messages(),
              ElementsAre(QStringLiteral("Excel 距离、高程数据检查|0+050，桩号位置已不是常规横断数据，请检查啥子情况！")));
  EXPECT_FALSE(shortRow.run.running());
  EXPECT_EQ(shortRow.state.excel.ExcelWorkbook, nullptr);

  ExcelRun odd("excel_odd.xlsx");
  odd.start();
  odd.run.step();
  EXPECT_THAT(odd.messages(), ElementsAre(QStringLiteral("Excel 距离、高程数据检查|距离与高程数据不对应！断面 0+050 的第 2 点高程为空，检查停止。")));

  ExcelRun jj("excel_jj.xlsx");
  jj.boxes.DistanceModeCode = DistanceMode::Intervals;
  jj.start();
  EXPECT_THAT(jj.distances(), ElementsAre(0, 3, 8, 12, 18));  // intervals -3, -5, 0, 4, 6

  ExcelRun bad("excel_sections.xlsx");
  bad.boxes.DataFileName = bad.dir.path(QStringLiteral("book.xlsx"));
  WriteGbk(bad.boxes.DataFileName, QStringLiteral("no workbook"));
  bad.start();
  ASSERT_EQ(bad.ui.messages().size(), 1u);
  EXPECT_TRUE(bad.ui.messages()[0].text.contains(QStringLiteral("book.xlsx")));
  EXPECT_FALSE(bad.run.running());
}

// Stations stepping back are refused naming both before a row is shown, from either workbook form and
// with the end at the higher one (a check in file order would end there, the lower row unread, and
// report the sheet free of errors); a row below the start steps back past the range and is passed
// over; numbered rows are shown in file order.
TEST(ExcelCheck, StationsSteppingBackAreRefusedBeforeARowIsShown) {
  const char* const back = "0+000,-5,80,0,81\n0+100,-5,80,0,81\n0+050,-5,80,0,81\n";
  const struct {
    const char* name;
    const char* sheet;
    const char* end;
    bool xls;
    bool refused;
  } cases[] = {
      {"the whole range", back, "9+999", false, true},
      {"the end at the higher station", back, "0+100", false, true},
      {"the Excel 2003 form", back, "9+999", true, true},
      {"a row below the start", "0+000,-5,80,0,81\n0-050,-5,80,0,81\n0+100,-5,80,0,81\n", "9+999", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExcelRun r("excel_sections.xlsx", c.xls ? "Excel2003" : "Excel2007");
    r.boxes.DataFileName = r.dir.path(QLatin1String(c.xls ? "back.xls" : "back.xlsx"));
    WriteBytes(r.boxes.DataFileName, fuzz::WorkbookOfText(fuzz::Gbk(c.sheet), c.xls));
    r.boxes.EndStationText = QString::fromLatin1(c.end);
    r.start();
    if (!c.refused) {
      EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(u'\n').toStdString();
      EXPECT_TRUE(r.run.running());
      continue;
    }
    EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("Excel 距离、高程数据检查|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号"
                                                         "应由小到大排列，不能检查。请检查文件") +
                                          r.boxes.DataFileName));
    EXPECT_FALSE(r.run.running());
    EXPECT_TRUE(r.window.rawText.isEmpty());
    EXPECT_EQ(r.state.excel.ExcelWorkbook, nullptr);
  }
  ExcelRun numbered("excel_sections.xlsx");
  numbered.boxes.DataFileName = numbered.dir.path(QStringLiteral("back.xlsx"));
  WriteBytes(numbered.boxes.DataFileName, fuzz::WorkbookOfText(fuzz::Gbk(back), false));
  numbered.boxes.StationKindCode = StationKind::Numbered;
  numbered.boxes.StartStationText = QStringLiteral("1");
  numbered.boxes.EndStationText = QStringLiteral("3");
  numbered.start();
  EXPECT_TRUE(numbered.messages().isEmpty()) << numbered.messages().join(u'\n').toStdString();
  EXPECT_TRUE(numbered.run.running());
}

// An elevation cell shown as a date holds a day count (45296 for 2024/1/3): the check refuses its row
// naming the row and the point, in both workbook formats, instead of showing 45296 as "无错误".
TEST(ExcelCheck, ACellShownAsADateIsRefusedNamingRowAndPoint) {
  for (const char* name : {"dates.xls", "dates.xlsx"}) {
    SCOPED_TRACE(name);
    ExcelRun r("excel_sections.xlsx", QString::fromLatin1(name).endsWith("xls") ? "Excel2003" : "Excel2007");
    r.boxes.DataFileName = r.dir.path(QString::fromLatin1(name));
    ASSERT_TRUE(WriteFormattedWorkbook(r.boxes.DataFileName, DateElevationRows()));
    r.start();
    EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(u'\n').toStdString();
    r.run.step();
    EXPECT_THAT(r.messages(), ElementsAre(QStringLiteral("Excel 距离、高程数据检查|第 2 行断面 0+050 的第 2 点高程单元格是日期格式，不是数值，检查停止。")));
    EXPECT_FALSE(r.run.running());
  }
}

}  // namespace
}  // namespace velmora::test
