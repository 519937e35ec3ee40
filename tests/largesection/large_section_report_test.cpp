// The large-section data report: a whole report, the station and count rules, the stops and the
// refusals.
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "largesection/large_section_report.h"
#include "drawing/station_boxes.h"
#include "platform/gbk.h"
#include "platform/text_writer.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

using test::ScriptedUi;

struct Report {
  test::TempDir dir;
  ScriptedUi ui;
  QString in = dir.path(QStringLiteral("river.ccl"));
  QString out = dir.path(QStringLiteral("river(数据报告).csv"));
  LargeSectionReportBoxes boxes;  // as dhdxx's user leaves them

  explicit Report(const QString& data, std::initializer_list<const char*> columns = {"ZH", "ZDX", "YDX", "ZDM", "YDM",
                                                                                      "S", "M"}) {
    test::WriteGbk(in, data);
    boxes.SourceFileText = in;
    boxes.ReportFileText = out;
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("10+000");
    boxes.ParameterCountText = QStringLiteral("0");
    for (const char* c : columns) boxes.columns[static_cast<size_t>(*ReportColumnOfCode(QString::fromLatin1(c)))] = true;
  }
  // The job made by dhdxx's job function, then the report.
  bool run() {
    const Made<LargeSectionReportJob> made = MakeLargeSectionReportJob(boxes);
    return made.shownTo(ui) && WriteLargeSectionReport(made.job(), ui);
  }
  QString text() const { return test::ReadGbk(out); }
};

TEST(LargeSectionReport, WholeReport) {
  // A section before the start, P and PP records, a section without ZDX, S and BM in one section, a
  // keyword in lower case and one outside the table.
  Report r(QStringLiteral(
      "0+000,3,2,0zdx,85.20,10m,80.10,20ydx,85.60,SZY,82.00,1.20\n"
      "0+050,4,2,0zdx,85.30,8zdm,82.40,15m,79.60,30ydm,82.90,qjg,102.50,2.50\n"
      "0+075,0p\n"
      "0+100,5,3,0,83.00,5s,81.20,12mm,79.35,18bm,81.25,25ydx,85.70,SJJGC,82,1.1\n"
      "0+150,2pp\n"
      "0+200,3,2,0zdx,85.10,10m,80.00,20,84.00,XYZ\n"
      "0+250,2,1,0,80,5,81,SZY,1,2\n"));
  r.boxes.StartStationText = QStringLiteral("0+050");
  r.boxes.EndStationText = QStringLiteral("0+200");
  ASSERT_TRUE(r.run());
  EXPECT_TRUE(test::FilesEqual(r.out, test::DataPath(VELMORA_TEST_DATA, QStringLiteral("river_report.csv"))));
  ASSERT_EQ(r.ui.messages().size(), 1u);
  EXPECT_EQ(r.ui.messages()[0].text, QStringLiteral("存盘文件名 :") + r.out + QStringLiteral("\r终点桩号 ：0+200\r按确定键返回主菜单..."));
  EXPECT_EQ(r.ui.messages()[0].title, QStringLiteral("绘制大横断绘图"));
}

TEST(LargeSectionReport, ColumnsAndStations) {
  struct Case {
    const char* kind;
    const char* data;
    std::initializer_list<const char*> columns;
    const char* expected;
  };
  const Case cases[] = {
      // The drop against the single-precision reference: the first section compared with itself.
      {"y", "0+000,1,1,0m,99.60,SZY,1,2\n0+050,1,1,0m,99.35,SZY,1,2\n", {"ZH", "M"},
       "桩号,河底高程,河底落差\n0+000,99.60,0.00\n0+050,99.35,-0.25\n"},
      // A known one-letter suffix is cut off the station; empty holders write empty fields; the
      // 名称待定 column has neither title nor field. The columns stand in the order of the window's
      // boxes, whatever order they were ticked in.
      {"y", "1+200A,2,1,0,80,5zdx,81.5,SZY,1,2\n", {"ZH", "M", "ZDX", "ZDY"},
       "桩号,左侧堤顶高程,河底高程,河底落差\n1+200,81.50,,\n"},
      // The water surface and the river bottom are each section's own: a section without them
      // leaves their fields empty, and the drop after it has nothing to be taken from.
      {"y",
       "0+000,2,1,0s,101,5m,98.5,SZY,1,2\n0+050,1,1,0,99,SZY,1,2\n0+100,1,1,0m,96,SZY,1,2\n"
       "0+150,1,1,0m,95.5,SZY,1,2\n",
       {"ZH", "S", "M"},
       "桩号,水面高程,河底高程,河底落差\n0+000,101.00,98.50,0.00\n0+050,,,\n0+100,,96.00,\n0+150,,95.50,-0.50\n"},
      // Counted sections, P records included; a general file ends each record with its parameters.
      {"n", "a,1,1,0s,70,7,8\nb,0p\nc,1,1,0s,71,7,8\n", {"ZH", "S"}, "桩号,水面高程\na,70.00\nc,71.00\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.data);
    Report r(QString::fromUtf8(c.data), c.columns);
    if (QLatin1String(c.kind) == u"n") {
      r.boxes.standardStations = false;
      r.boxes.standardFile = false;
      r.boxes.ParameterCountText = QStringLiteral("2");
      r.boxes.StartStationText = QStringLiteral("1");
      r.boxes.EndStationText = QStringLiteral("500");
    }
    ASSERT_TRUE(r.run());
    EXPECT_EQ(r.text(), QStringLiteral("river(数据报告)\n") + QString::fromUtf8(c.expected));
  }
}

// Every line has the titles' count of fields, whether the chosen codes occur or not: the river
// bottom's drop has a title of its own (a file without the codes gave "0+000,,," under three titles).
TEST(LargeSectionReport, EveryLineHasTheTitlesFieldCount) {
  const std::initializer_list<const char*> columnSets[] = {
      {"ZH", "S", "M"}, {"M"}, {"ZH", "ZDX", "YDX", "ZDM", "YDM", "S", "M"}, {"M", "ZH", "ZDY", "S"}};
  for (const char* data : {"0+000,2,1,0,80,5,81,SZY,1,2\n0+050,2,1,0,80,5,81,SZY,1,2\n",
                           "0+000,2,1,0m,80,5s,81,SZY,1,2\n0+050,2,1,0zdx,80,5ydm,81,SZY,1,2\n"}) {
    for (const auto& columns : columnSets) {
      Report r(QString::fromUtf8(data), columns);
      ASSERT_TRUE(r.run());
      const QStringList lines = r.text().split(u'\n', Qt::SkipEmptyParts);
      ASSERT_EQ(lines.size(), 4);
      const qsizetype titles = lines[1].count(u',');
      for (int i = 2; i < lines.size(); ++i) EXPECT_EQ(lines[i].count(u','), titles) << r.text().toStdString();
    }
  }
  Report issue(QStringLiteral("0+000,2,1,0,80,5,81,SZY,1,2\n"), {"ZH", "S", "M"});
  ASSERT_TRUE(issue.run());
  EXPECT_EQ(issue.text(), QStringLiteral("river(数据报告)\n桩号,水面高程,河底高程,河底落差\n0+000,,,\n"));
}

// A refused record ends the run with an earlier report as it was, byte for byte, and no file beside it.
TEST(LargeSectionReport, StopsKeepTheEarlierReport) {
  QString many = QStringLiteral("0+050,501,1");
  for (int i = 0; i < 501; ++i) many += QStringLiteral(",%1,80").arg(i);
  struct Case {
    QString tail;
    const char* message;
    Answer answer;
  };
  const Case cases[] = {
      {QStringLiteral("0+050,12a\n"), "断面 0+000 之后的记录（桩号位置为 0+050）的点数位置不是数字：12a，无法形成报告。", Answer::Ok},
      {QStringLiteral("0+050,密林中p\n"), "断面 0+000 之后的记录（桩号位置为 0+050）的点数位置不是数字：密林中p", Answer::Ok},
      {QStringLiteral("0+050,3,1,0,80,5,81\n"), "断面 0+050 的数据不完整：文件在该断面中间结束。无法形成报告。", Answer::Ok},
      {many, "（桩号位置为 0+050）的点数 501 超过了上限 500。", Answer::Ok},
      {QStringLiteral("0+050QQ,1,1,0,80,SZY,1,2\n"), "0+050QQ位置本应无字符，但又输入非法输入QQ", Answer::Abort},
      {QStringLiteral("0+050,1,1,0u,80,SZY,1,2\n"), "0u --- U\r字符没有定义，无法正常使用：桩号 0+050 第 1 点", Answer::Retry},
      {QStringLiteral("0+050,1,1,0xqq,80,SZY,1,2\n"), "0xqq --- XQQ\r字符没有定义，无法正常使用：桩号 0+050 第 1 点", Answer::Abort},
      // A mistyped elevation is named with its station, not written as the number before its fault.
      {QStringLiteral("0+050,2,1,0,80,5m,7a9.5,SZY,1,2\n"), "断面 0+050 的第 2 点高程不是数字：7a9.5，无法形成报告。",
       Answer::Ok},
      {QStringLiteral("0+050,2,1,0,80,5m,1e400,SZY,1,2\n"), "断面 0+050 的第 2 点高程不是数字：1e400，无法形成报告。",
       Answer::Ok},
      // Read as the drawings' readers read a point: "1e300" is a number, but no elevation of a section
      // (it was written as 301 digits), and a distance's code is at most four characters.
      {QStringLiteral("0+050,2,1,0,80,5m,1e300,SZY,1,2\n"), "断面 0+050 的第 2 点高程超出范围：1e300，无法形成报告。",
       Answer::Ok},
      {QStringLiteral("0+050,2,1,0,80,1e300m,81,SZY,1,2\n"), "断面 0+050 的第 2 点距离超出范围：1e300m，无法形成报告。", Answer::Ok},
      // A station whose number part is no number cannot be placed in the range.
      {QStringLiteral("0+1O0,1,1,0m,80,SZY,1,2\n"), "桩号的数值部分“0+1O0”不是数值", Answer::Ok},
      // The count is read whole, and a distance is a number (before its code) though none is written.
      {QStringLiteral("0+050, ,1,0,80,SZY,1,2\n"), "（桩号位置为 0+050）的点数位置为空。无法形成报告。", Answer::Ok},
      {QStringLiteral("0+050,1e400,1,0,80,SZY,1,2\n"), "（桩号位置为 0+050）的点数位置不是数字：1e400，无法形成报告。", Answer::Ok},
      {QStringLiteral("0+050,2,1,0,80,10O.5,81,SZY,1,2\n"), "断面 0+050 的第 2 点距离不是数字：10O.5，无法形成报告。", Answer::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    Report r(QStringLiteral("0+000,1,1,0m,80,SZY,1,2\n") + c.tail, {"ZH", "M"});
    test::WriteBytes(r.out, "earlier\r\n");
    r.ui.replaceExistingOutputs();
    if (c.answer != Answer::Ok) r.ui.answer(c.answer);
    EXPECT_FALSE(r.run());
    ASSERT_EQ(r.ui.messages().size(), 1u);
    EXPECT_TRUE(r.ui.messages()[0].text.contains(QString::fromUtf8(c.message))) << r.ui.messages()[0].text.toStdString();
    EXPECT_EQ(test::ReadBytes(r.out), "earlier\r\n");
    EXPECT_EQ(QDir(r.dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
  }
}

// A prefixed station is valued by its number part, as every reader values it: "K0+050" is 50 m and
// lies inside a range from 0+020 (it was valued 0 and left out under the success message).
TEST(LargeSectionReport, PrefixedStationsAreValuedByTheirNumberPart) {
  Report r(QStringLiteral("0+000,1,1,0m,80,SZY,1,2\nK0+050,1,1,0m,79.5,SZY,1,2\n"), {"ZH", "M"});
  r.boxes.StartStationText = QStringLiteral("0+020");
  ASSERT_TRUE(r.run());
  EXPECT_TRUE(r.text().contains(QStringLiteral("K0+050,79.50"))) << r.text().toStdString();
  EXPECT_FALSE(r.text().contains(QStringLiteral("\n0+000,"))) << r.text().toStdString();
}

// "P" written alone marks an added point, as the drawings read it: passed over before the end
// station, the end at or past it.
TEST(LargeSectionReport, AddedPointWrittenAloneIsAMarker) {
  const QString data = QStringLiteral("0+000,1,1,0m,80,SZY,1,2\n0+050,P\n0+100,1,1,0m,79.5,SZY,1,2\n");
  Report passed(data, {"ZH", "M"});
  ASSERT_TRUE(passed.run());
  EXPECT_EQ(passed.text(), QStringLiteral("river(数据报告)\n桩号,河底高程,河底落差\n0+000,80.00,0.00\n0+100,79.50,-0.50\n"));

  Report ended(data, {"ZH", "M"});
  ended.boxes.EndStationText = QStringLiteral("0+050");
  ASSERT_TRUE(ended.run());
  EXPECT_EQ(ended.text(), QStringLiteral("river(数据报告)\n桩号,河底高程,河底落差\n0+000,80.00,0.00\n"));
}

TEST(LargeSectionReport, IgnoredCodesGoOn) {
  Report r(QStringLiteral("0+000QQ,2,1,0u,80,5m,79,SZY,1,2\n"), {"ZH", "M"});
  r.ui.answer(Answer::Ignore).answer(Answer::Ignore);
  ASSERT_TRUE(r.run());
  EXPECT_EQ(r.text(), QStringLiteral("river(数据报告)\n桩号,河底高程,河底落差\n0+000,79.00,0.00\n"));
}

// Stations stepping back are refused before anything is written, naming both, wherever the end lies
// (the end 0+450 once made an empty report's refusal though three sections lie in the range, the end
// 0+500 a report of 0+500 alone); a station measured twice at the end is written twice.
TEST(LargeSectionReport, StationOrderAndTheEndStation) {
  for (const char* end : {"0+450", "0+500"}) {
    SCOPED_TRACE(end);
    Report r(QStringLiteral("0+500,1,1,0m,80,SZY,1,2\n0+400,1,1,0m,79,SZY,1,2\n0+100,1,1,0m,78,SZY,1,2\n"
                            "0+000,1,1,0m,77,SZY,1,2\n"),
             {"ZH", "M"});
    r.boxes.EndStationText = QString::fromLatin1(end);
    test::WriteBytes(r.out, "earlier\r\n");
    EXPECT_FALSE(r.run());
    ASSERT_EQ(r.ui.messages().size(), 1u);
    // A report tool says it cannot make its report (it said "不能绘图").
    EXPECT_TRUE(r.ui.messages()[0].text.startsWith(
        QStringLiteral("桩号 0+400 小于它前面的桩号 0+500：数据文件中的桩号应由小到大排列，无法形成报告。")))
        << r.ui.messages()[0].text.toStdString();
    EXPECT_EQ(test::ReadBytes(r.out), "earlier\r\n");
  }
  Report twice(QStringLiteral("0+000,1,1,0m,80,SZY,1,2\n0+050,1,1,0m,79,SZY,1,2\n0+050,1,1,0m,78,SZY,1,2\n"
                              "0+100,1,1,0m,77,SZY,1,2\n"),
               {"ZH", "M"});
  twice.boxes.EndStationText = QStringLiteral("0+050");
  ASSERT_TRUE(twice.run());
  EXPECT_EQ(twice.text(), QStringLiteral("river(数据报告)\n桩号,河底高程,河底落差\n0+000,80.00,0.00\n0+050,79.00,-1.00\n"
                                         "0+050,78.00,-1.00\n"));
}

TEST(LargeSectionReport, RefusedBeforeAnythingIsWritten) {
  {
    Report r(QStringLiteral("0+000,1,1,0m,80,SZY,1,2\n"));
    r.boxes.ReportFileText = r.in;
    EXPECT_FALSE(r.run());
    EXPECT_EQ(r.ui.messages()[0].text, QStringLiteral("计算后数据存盘文件名与原始文件名重复，请重新选择！"));
    EXPECT_EQ(test::ReadGbk(r.in), QStringLiteral("0+000,1,1,0m,80,SZY,1,2\n"));
  }
  {
    Report r{QString()};
    r.boxes.SourceFileText += QStringLiteral(".missing");
    EXPECT_FALSE(r.run());
    EXPECT_TRUE(r.ui.messages()[0].text.startsWith(QStringLiteral("无法打开数据文件：")));
    EXPECT_FALSE(QFile::exists(r.out));
  }
  {
    Report r{QString()};
    r.boxes.SourceFileText.clear();
    EXPECT_FALSE(r.run());
    EXPECT_EQ(r.ui.messages()[0].text, QStringLiteral("数据文件名没有输入，请选择数据文件！"));
    EXPECT_FALSE(QFile::exists(r.out));
  }
}

TEST(LargeSectionReport, Names) {
  EXPECT_EQ(LargeSectionReportName(QStringLiteral("D:\\data\\river.ccl")), QStringLiteral("D:\\data\\river(数据报告).csv"));
  EXPECT_EQ(LargeSectionReportName(QStringLiteral("D:\\data\\river.dat")), QStringLiteral("(数据报告).csv"));
  // Line 1: the name after the last separator, or the whole name; a root folder keeps its separator.
  for (const auto& [name, line] : {std::pair{"abc(数据报告).csv", "abc(数据报告)"}, std::pair{"C:\\x.csv", "\\x"},
                                   std::pair{"D:\\data\\r.TXT", "r"}}) {
    test::TempDir dir;
    const QString path = dir.path(QStringLiteral("h.csv"));
    TextWriter w;
    ASSERT_TRUE(w.open(path));
    WriteReportHeader(w, QString::fromUtf8(name), {});
    w.commit();
    EXPECT_EQ(test::ReadGbk(path), QString::fromUtf8(line) + QStringLiteral("\n\n"));
  }
}

}  // namespace
}  // namespace velmora
