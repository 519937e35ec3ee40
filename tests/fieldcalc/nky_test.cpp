// The reclamation institute's section files: station texts, the two readers and ConvertNkySections.
#include "fieldcalc/nky_reader.h"
#include "fieldcalc/nky_sections.h"
#include "fieldcalc/output_naming.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "platform/text_reader.h"
#include "text_layouts_support.h"

namespace velmora {
namespace {

using test::LayoutRun;
using Result = ReclamationSectionReader::Result;

TEST(Nky, StationTexts) {
  const std::pair<const char*, const char*> cases[] = {
      {"00000", "0+000"},         {"00100", "0+100"},   {"01250.500", "1+250.500"}, {"12005.5", "12+005.5"},
      {"01250.", "1+250"},        {" 00100", "0+100"},  {"-00050", "0-050"},        {"-01250.5", "1-250.5"},
      // A header written as a station, or with a prefix, is read by its value, the prefix kept: a
      // "0+100" once kept only the number before its "+" (0+000), "K0+050" and "ZK00050" read 0.
      {"0+100", "0+100"},         {"0+020", "0+020"},   {"K0+050", "K0+050"},       {"ZK00050", "ZK0+050"},
      {"0-050", "0-050"},         {"东线01250", "东线1+250"},
  };
  for (const auto& [token, text] : cases) {
    EXPECT_EQ(ReclamationStationText(QString::fromUtf8(token)), text) << token;
    EXPECT_TRUE(ReclamationStationFits(QString::fromUtf8(token))) << token;
  }
  // The largest station with a text, and the first without: it is handed back as read.
  EXPECT_EQ(ReclamationStationText("999999999999999"), "999999999999+999");
  EXPECT_EQ(ReclamationStationText("-999999999999999.5"), "999999999999-999.5");
  for (const char* token : {"1e15", "-1e15", "99999999999999999999999", "2e15.5", "0+1O0", "01x250"}) {
    EXPECT_FALSE(ReclamationStationFits(token)) << token;
    EXPECT_EQ(ReclamationStationText(token), token);
  }
}

struct Reading {
  std::vector<ReclamationSection> sections;
  Result last = Result::End;
  QString lastStation;
};
Reading ReadAll(const QString& text, ReclamationLayout layout) {
  TextReader in;
  in.openBytes(text.toUtf8());
  ReclamationSectionReader reader(in, layout, 500);
  Reading r;
  ReclamationSection s;
  while ((r.last = reader.next(s)) == Result::Section) r.sections.push_back(s);
  r.lastStation = s.stationToken;
  return r;
}

TEST(Nky, Readers) {
  // Both layouts of one section; blank lines between sections are passed over.
  const Reading nky = ReadAll("\n0+000, 194.33, 2\n-51.29, 195.55\n0,194.33\n\n00100,1,1,0,2\n", ReclamationLayout::Nky);
  const Reading hd = ReadAll("\n0+000,194.33,2\n-51.29,195.55,\n0, 194.33 ,ZDM\n\n00100,1,1\n0,2,\n", ReclamationLayout::NkyHd);
  for (const Reading* r : {&nky, &hd}) {
    ASSERT_EQ(r->sections.size(), 2u);
    EXPECT_EQ(r->last, Result::End);
    const ReclamationSection& s = r->sections[0];
    EXPECT_EQ(s.stationToken, "0+000");
    EXPECT_EQ(s.centreElevation, "194.33");
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_FLOAT_EQ(s.points[0].distance, -51.29f);
    EXPECT_FLOAT_EQ(s.points[0].elevation, 195.55f);
    EXPECT_FLOAT_EQ(s.points[1].elevation, 194.33f);
  }
  // An hd point line without its closing comma keeps its whole elevation.
  const Reading open = ReadAll("00000,62,1\n3,61", ReclamationLayout::NkyHd);
  ASSERT_EQ(open.sections.size(), 1u);
  EXPECT_FLOAT_EQ(open.sections[0].points[0].elevation, 61.0f);

  const struct {
    const char* text;
    ReclamationLayout layout;
    Result result;
  } faults[] = {
      {"00000,62", ReclamationLayout::Nky, Result::CutShort},
      {"00000,62,3\n0,1\n2", ReclamationLayout::Nky, Result::CutShort},
      {"00000,62,3\n0,1,\n", ReclamationLayout::NkyHd, Result::CutShort},
      {"00000,62,x\n0,1", ReclamationLayout::Nky, Result::BadCount},
      {"00000,62,0", ReclamationLayout::Nky, Result::BadCount},
      {"00000,62,2.5\n0,1\n", ReclamationLayout::NkyHd, Result::BadCount},
      {"00000,62,501", ReclamationLayout::Nky, Result::BadCount},
      {"00000,62,2\n0,1,\n\n", ReclamationLayout::NkyHd, Result::NoComma},
  };
  for (const auto& f : faults) {
    SCOPED_TRACE(f.text);
    const Reading r = ReadAll(QString::fromUtf8(f.text), f.layout);
    EXPECT_EQ(r.last, f.result);
    EXPECT_EQ(r.lastStation, "00000");
  }
}

LayoutRun& FromFixture(LayoutRun& run, const char* fixture) {
  EXPECT_TRUE(QFile::remove(run.raw()));
  EXPECT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, fixture), run.raw()));
  return run;
}

QString DataEnd(const QString& station) {
  return QStringLiteral(" 横断数据计算提示!|已无数据可读，完成当前数据桩号 ：") + station;
}

// Both layouts of the same sections give the same .ccl; every second format of this computation.
TEST(Nky, GoldenFilesForEverySecondFormat) {
  const struct {
    const char* code;
    const char* second;
    const char* profile;
  } cases[] = {
      {"cgh", "out.cgh", ""},   {"hsy", "out.hsy", ""}, {"cgl", "out.cgl", ""},
      {"tyxhd", "out.csv", ""}, {"NKL", "out(HD).HD", "out.ZD"}, {"nky", "out(HDM).HDM", ""},
  };
  for (const auto& c : cases) {
    for (const auto& [method, fixture] : {std::pair{"nkyhd", "nky_example.hd"}, std::pair{"nky", "nky_example.hdm"}}) {
      SCOPED_TRACE(std::string(c.code) + " " + method);
      LayoutRun run(method, QString(), "raw.hd");
      FromFixture(run, fixture).format(c.code).go();
      EXPECT_EQ(run.messages(), QStringList{DataEnd("01250.500")});
      EXPECT_EQ(run.port.calls, QStringList{"clearRawFileBox"});
      EXPECT_TRUE(test::FilesEqual(run.boxes.SaveFileName, test::DataPath(VELMORA_TEST_DATA, "nky_example.ccl")));
      EXPECT_EQ(run.job->outputs.second, run.dir.path(c.second));
      const QString expected = QStringLiteral("nky_example_") + c.second;
      EXPECT_TRUE(test::FilesEqual(run.dir.path(c.second), test::DataPath(VELMORA_TEST_DATA, expected)));
      if (*c.profile) {
        EXPECT_TRUE(test::FilesEqual(run.dir.path(c.profile), test::DataPath(VELMORA_TEST_DATA, "nky_example_out.ZD")));
      }
      // Only the files of the chosen format are written.
      EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::Files).size(), *c.profile ? 4 : 3);
    }
  }
}

TEST(Nky, RecordLines) {
  const struct {
    const char* name;
    const char* method;
    const char* mode;
    const char* text;
    const char* ccl;
  } cases[] = {
      {"the example", "nkyhd", "ljj", "00000,62.454,8\n-5,62.3,\n0,62.13,\n3,61,zd\n6,61.2,\n8,61.5,\n11,61.7,\n12,61.8,\n22,61.89,",
       "0+000, 8 , 2 ,0.0,62.30,5.0,62.13,8.0,61.00,11.0,61.20,13.0,61.50,16.0,61.70,17.0,61.80,27.0,61.89,RTK,0,0\n"},
      {"no negative distance: K = 1", "nky", "ljj", "00100,80,2,0,80,5.25,81",
       "0+100, 2 , 1 ,0.0,80.00,5.25,81.00,RTK,0,0\n"},
      {"listed right to left, two negatives: K = 3", "nky", "ljj", "00100,80,4,7,83,0,80,-2,81,-4.5,82",
       "0+100, 4 , 3 ,0.0,82.00,2.5,81.00,4.5,80.00,11.5,83.00,RTK,0,0\n"},
      {"intervals outward from the centre", "nky", "jj", "00100,80,5,-5,81,-10,82,0,80,6,83,4,84",
       "0+100, 5 , 3 ,0.0,81.00,5.0,82.00,15.0,80.00,21.0,83.00,25.0,84.00,RTK,0,0\n"},
      {"another distance kind keeps the distances as read", "nky", "x", "00100,80,2,-5,81,0,80",
       "0+100, 2 , 2 ,-5.0,81.00,0.0,80.00,RTK,0,0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutRun run(c.method, QString::fromUtf8(c.text));
    run.distances(c.mode).go();
    EXPECT_EQ(run.ccl(), QString::fromUtf8(c.ccl));
  }
}

// The questions and messages of a run and what each answer does.
TEST(Nky, MessagesAndAnswers) {
  const QString two = "00000,80,2,0,80,5,81\n00100,81,1,0,81\n00200,82,1,0,82\n";
  const struct {
    const char* name;
    QString text;
    std::vector<Answer> answers;
    QStringList messages;
    const char* ccl;  // a run ended by a fault (or the user) writes nothing
    QStringList port;
  } cases[] = {
      {"the end station reached", two, {},
       {"全站仪数据计算窗口|间距、高程模式数据计算结束，存盘文件名%CCL%\r终点桩号0+100"},
       "0+000, 2 , 1 ,0.0,80.00,5.0,81.00,RTK,0,0\n0+100, 1 , 1 ,0.0,81.00,RTK,0,0\n", {}},
      {"beyond the end station: Retry", "00000,80,1,0,80\n00200,82,1,0,82", {Answer::Retry},
       {"数据提示|0+200 当前桩号大于终点桩号0+100"}, "", {"returnToEndStation"}},
      {"beyond the end station: Ignore", "00200,82,1,0,82", {Answer::Ignore},
       {"数据提示|0+200 当前桩号大于终点桩号0+100", "Velmora|忽略不能解决，返回重试"}, "", {"returnToEndStation"}},
      {"beyond the end station: Abort", "00200,82,1,0,82", {Answer::Abort}, {"数据提示|0+200 当前桩号大于终点桩号0+100"}, "",
       {}},
      {"no zero point: Ignore counts it", "00000,80,2,-1,80,1,81", {Answer::Ignore, Answer::Ignore},
       {"数据提示|0+000  没有零点输入", "错误提示|0+000数据尚存错误 1处", "%END%00000"},
       "0+000, 2 , 2 ,0.0,80.00,2.0,81.00,RTK,0,0\n", {"clearRawFileBox"}},
      {"no zero point: Retry", "00000,80,1,5,80", {Answer::Retry}, {"数据提示|0+000  没有零点输入"}, "",
       {"returnToEndStation"}},
      {"every distance negative: the centre is held at the last point", "00000,80,2,-2,80,-1,81",
       {Answer::Ignore, Answer::Ignore}, {"数据提示|0+000  没有零点输入", "错误提示|0+000数据尚存错误 1处", "%END%00000"},
       "0+000, 2 , 2 ,0.0,80.00,1.0,81.00,RTK,0,0\n", {"clearRawFileBox"}},
      {"equal distances: one count per pair", "00000,80,3,0,80,5,81,5,82", {Answer::Ignore, Answer::Ignore},
       {"数据提示|0+000 距离输入重复 5", "错误提示|0+000数据尚存错误 1处", "%END%00000"},
       "0+000, 3 , 1 ,0.0,80.00,5.0,81.00,5.0,82.00,RTK,0,0\n", {"clearRawFileBox"}},
      {"equal distances: Retry", "00000,80,3,0,80,-5,81,-5,82", {Answer::Retry}, {"数据提示|0+000 距离输入重复-5"}, "",
       {"returnToEndStation"}},
      {"summary: Retry shows the dialog", "00000,80,3,0,80,5,81,5,82", {Answer::Ignore, Answer::Retry},
       {"数据提示|0+000 距离输入重复 5", "错误提示|0+000数据尚存错误 1处"}, "", {"showDialog"}},
      {"summary: Abort", "00000,80,3,0,80,5,81,5,82", {Answer::Ignore, Answer::Abort},
       {"数据提示|0+000 距离输入重复 5", "错误提示|0+000数据尚存错误 1处"}, "", {}},
      {"a section below the start is written nowhere", "-00050,80,1,0,80\n00050,81,1,0,81", {}, {"%END%00050"},
       "0+050, 1 , 1 ,0.0,81.00,RTK,0,0\n", {"clearRawFileBox"}},
      // The file ends inside a section: refused by name, nothing written.
      {"the file ends inside a section", "00000,80,1,0,80\n00050,81,2,0,81", {},
       {"数据转换自检错误提示|桩号 00050（0+050） 的断面数据不完整（点个数为 2，点数据不足），文件已结束，计算停止，没有写入任何文件。\r文件 %RAW% 在第 2 行结束。"},
       "", {}},
      // Faulty sections are named as the file writes their station, its text after it.
      {"a count that is not a number", "00000,80,1,0,80\n00050,81,x,0,81", {},
       {"数据转换自检错误提示|数据当前桩号 ：00050（0+050）\r点个数“x”不是 1 至 500 的整数，数据读取紊乱。\r检查数据文件 :%RAW%"},
       "", {}},
      {"a count of a number and a letter is no count", "00050,81,2x,0,81,1,82", {},
       {"数据转换自检错误提示|数据当前桩号 ：00050（0+050）\r点个数“2x”不是 1 至 500 的整数，数据读取紊乱。\r检查数据文件 :%RAW%"},
       "", {}},
      // The fault the reader notes is the run's to refuse: "10O.5" was written 10.00 (hd: a code may
      // follow the closing comma, but not the number).
      {"an elevation that is no number", "00000,80,1,0,80\n00050,81,2,0,81,1,10O.5", {},
       {"数据计算提示|断面 00050（0+050） 的第 2 点高程“10O.5”不是数字，计算停止。"}, "", {}},
      {"a distance of a number and letters", "00050,81,2,0,81,5x9,82", {},
       {"数据计算提示|断面 00050（0+050） 的第 2 点距离“5x9”不是数字，计算停止。"}, "", {}},
      {"an empty centre elevation", "00050,,2,0,81,5,82", {}, {"数据计算提示|断面 00050（0+050） 的中桩高程为空，计算停止。"}, "", {}},
      {"a header written as a station is read by its value", "0+020,80,1,0,80\nK0+050,81,1,0,81", {}, {"%END%K0+050"},
       "0+020, 1 , 1 ,0.0,80.00,RTK,0,0\nK0+050, 1 , 1 ,0.0,81.00,RTK,0,0\n", {"clearRawFileBox"}},
      // A header's fraction is part of its number: one that is no number is refused naming the
      // section (it was copied into the station as text), and its digits count in the range.
      {"a fraction that is no number", "00000,80,1,0,80\n00050.1O,81,1,0,81", {},
       {"数据转换自检错误提示|数据当前桩号 ：00050.1O\r桩号不是数字，数据读取紊乱。\r检查数据文件 :%RAW%"}, "", {}},
      {"a fraction counts in the range", "00100.5,81,1,0,81", {Answer::Abort},
       {"数据提示|0+100.5 当前桩号大于终点桩号0+100"}, "", {}},
      // A stray control byte after a distance (a download leaves one) is asked about naming the
      // section, the point and the token; Ignore takes the number alone, an error of the section.
      {"a stray byte after a distance: Ignore", QStringLiteral("00000,80,2,0,80,5\x01,81"), {Answer::Ignore, Answer::Ignore},
       {QStringLiteral("距离后字符是否合理判断|5\x01 --- \x01\r字符没有定义，无法正常使用：桩号 0+000 第 2 点"),
        "错误提示|0+000数据尚存错误 1处", "%END%00000"},
       "0+000, 2 , 1 ,0.0,80.00,5.0,81.00,RTK,0,0\n", {"clearRawFileBox"}},
      {"a stray byte after a distance: Abort", QStringLiteral("00000,80,2,0,80,5\x01,81"), {Answer::Abort},
       {QStringLiteral("距离后字符是否合理判断|5\x01 --- \x01\r字符没有定义，无法正常使用：桩号 0+000 第 2 点")}, "", {}},
      // Stations stepping back: refused naming both as the file writes them before anything is
      // written, with the end at the highest station too (a run in file order would stop there and
      // leave 0+050 out); one below the start steps back past the range and is passed over.
      {"stations stepping back", "00000,80,1,0,80\n00100,81,1,0,81\n00050,82,1,0,82", {},
       {ZhuanhuanTitle() + "|桩号 00050 小于它前面的桩号 00100：数据文件中的桩号应由小到大排列，不能计算。请检查文件%RAW%"},
       "", {}},
      {"a station stepping back below the start", "00000,80,1,0,80\n-00050,79,1,0,79\n00100,81,1,0,81", {},
       {"全站仪数据计算窗口|间距、高程模式数据计算结束，存盘文件名%CCL%\r终点桩号0+100"},
       "0+000, 1 , 1 ,0.0,80.00,RTK,0,0\n0+100, 1 , 1 ,0.0,81.00,RTK,0,0\n", {}},
      {"a count beyond 500", "00050,81,501,0,81", {},
       {" 横断数据计算提示|数据当前桩号 ：0+050\r点个数超过500，暂时超越能力！是否数据格式原则问题？"}, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutRun run("nky", c.text);
    run.range("0+000", "0+100");
    for (Answer a : c.answers) run.ui.answer(a);
    run.go();
    QStringList expected;
    for (QString m : c.messages) {
      if (m.startsWith("%END%")) m = DataEnd(m.mid(5));
      expected << m.replace("%CCL%", run.boxes.SaveFileName);
    }
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ(run.ccl(), QString::fromUtf8(c.ccl));
    EXPECT_EQ(run.port.calls, c.port);
  }

  // A point line without a comma inside the file is named by the section; on the file's last line
  // (the file cut inside it) with its line too.
  LayoutRun inside("nkyhd", "00000,80,2\n0,80,\n\n00050,80,1\n0,80,\n");
  inside.go();
  EXPECT_EQ(inside.messages(), QStringList{"数据转换自检错误提示|数据当前桩号 ：00000（0+000）\r点数据行没有逗号，点个数与数据行不符，数据读取紊乱。"
                                           "\r检查数据文件 :%RAW%"});
  LayoutRun noComma("nkyhd", "00000,80,2\n0,80,\n5\n");
  noComma.go();
  EXPECT_EQ(noComma.messages(), QStringList{"数据转换自检错误提示|数据当前桩号 ：00000（0+000）\r点数据行没有逗号，点个数与数据行不符，数据读取紊乱。"
                                            "\r检查数据文件 :%RAW%\r错误在文件 %RAW% 第 3 行。"});
}

QString TooLarge(const QString& station) {
  return QStringLiteral("数据转换自检错误提示|数据当前桩号 ：") + station +
         QStringLiteral("\r桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。\r检查数据文件 :%RAW%");
}

// A station of 1e15 m or more has no station text: the run stops at it, naming it as read, and writes
// nothing, not even the sections before it.
TEST(Nky, StationsTooLargeForTheirTextStopTheRun) {
  LayoutRun file("nky", QString());
  FromFixture(file, "huge_station_reclamation.hdm").range("0+000", "0+100").go();
  EXPECT_EQ(file.messages(), QStringList{TooLarge("99999999999999999999999")});
  EXPECT_EQ(file.ccl(), "");
  EXPECT_EQ(file.second(), "");

  for (const char* method : {"nky", "nkyhd"}) {
    SCOPED_TRACE(method);
    const bool hd = QByteArray(method) == "nkyhd";
    LayoutRun run(method, hd ? "00000,80,1\n0,80,\n1e15,81,1\n0,81,\n00100,82,1\n0,82,\n"
                             : "00000,80,1,0,80\n1e15,81,1,0,81\n00100,82,1,0,82\n");
    run.range("0+000", "0+100").go();
    EXPECT_EQ(run.messages(), QStringList{TooLarge("1e15")});
    EXPECT_EQ(run.ccl(), "");
  }
}

TEST(Nky, StationKindsAndFormatsWithoutWriter) {
  // Non-standard stations: tokens as names, the boxes count sections (metres stepping back among the
  // names are no order of theirs).
  LayoutRun ordinal("nky", "a,1,1,0,1\nb,1,1,0,2\nc,1,1,0,3\n00050,1,1,0,4\n00010,1,1,0,5\nf,1,1,0,6");
  ordinal.nonStandard().range("3", "5").go();
  EXPECT_EQ(ordinal.ccl(), "c, 1 , 1 ,0.0,3.00,RTK,0,0\n00050, 1 , 1 ,0.0,4.00,RTK,0,0\n00010, 1 , 1 ,0.0,5.00,RTK,0,0\n");
  EXPECT_EQ(ordinal.state.current.CurrentStationText, "00010");

  // A second format without a writer in this computation: the user is told, only the .ccl is written.
  LayoutRun shu("nky", "00000,80,1,0,80");
  shu.format("shuHDM").go();
  EXPECT_EQ(shu.messages(), (QStringList{ZhuanhuanTitle() + "|保存形式“shuHDM”不适用于nky横断数据，本次只生成*.ccl文件。",
                                         DataEnd("00000")}));
  EXPECT_EQ(QDir(shu.dir.path()).entryList(QDir::Files), (QStringList{"out.ccl", "raw.txt"}));
  EXPECT_TRUE(shu.job->outputs.second.isEmpty());

  // No output may be the data file.
  LayoutRun same("nky", "00000,80,1,0,80", "out(HDM).HDM");
  same.format("nky").go();
  EXPECT_EQ(same.messages(), QStringList{ZhuanhuanTitle() + "|" + OutputIsInputMessage()});
  EXPECT_EQ(QDir(same.dir.path()).entryList(QDir::Files), QStringList{"out(HDM).HDM"});
}

}  // namespace
}  // namespace velmora
