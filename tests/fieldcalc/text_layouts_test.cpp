// Horizontal and vertical distance/elevation data without a terminator (ConvertDistElevText); the
// BEGIN layout has its own tests (begin_reader_test.cpp).
#include "fieldcalc/dist_elev_text.h"
#include "fieldcalc/output_naming.h"
#include "fieldcalc/station_value.h"
#include "fieldcalc/feature_codes.h"

#include <QDir>
#include <QFile>

#include <string>

#include <gtest/gtest.h>

#include "text_layouts_support.h"

namespace velmora {
namespace {

using test::LayoutRun;

const char kOutOfData[] = " 横断数据计算提示|当前已计算数据桩号为 ：%1\r输入终点桩号 ：%2";
const char kDone[] = "距离\\高程模式横断数据计算提示|距距、高程模式数据计算结束，存盘文件名%1\r终点桩号%2";

QString OutOfData(const LayoutRun& run, const QString& station) {
  return QString::fromUtf8(kOutOfData).arg(station, run.boxes.EndStationText);
}
QString Done(const LayoutRun& run) {
  return QString::fromUtf8(kDone).arg(run.boxes.SaveFileName, run.boxes.EndStationText);
}

TEST(TextLayouts, StationValueSigned) {
  const std::pair<const char*, double> valued[] = {
      {"0+000", 0}, {"1+250.5", 1250.5}, {"K0+100", 100}, {"0+100J", 100}, {"0-050", -50},
      {"1-250", -1250}, {"0-000", 0}, {" 0+150.000", 150},
  };
  for (const auto& [text, value] : valued) {
    const auto v = StationValueSigned(QString::fromUtf8(text));
    ASSERT_TRUE(v.has_value()) << text;
    EXPECT_DOUBLE_EQ(*v, value) << text;
  }
  EXPECT_FALSE(std::signbit(*StationValueSigned(u"0-000")));
  for (const char* text : {"A1", "", "150"}) EXPECT_FALSE(StationValueSigned(QString::fromUtf8(text))) << text;
}

TEST(TextLayouts, HorizontalLineFields) {
  const struct {
    const char* line;
    bool comma;
    const char* station;
    int pairs;
    const char* missing;  // the distance without an elevation, nullptr when none
  } cases[] = {
      {" 0+100 , -5 , 80 ,0,81", true, "0+100", 2, nullptr},
      {"0+100,-5,80,0,81,", true, "0+100", 2, nullptr},   // a trailing comma ends the line
      {"0+100,-5,80,0,81, , ", true, "0+100", 2, nullptr},
      {"0+100,-5,80,0", true, "0+100", 1, "0"},
      {"0+100,-5,80,0,", true, "0+100", 1, "0"},
      {"0+100,", true, "0+100", 0, ""},
      {"0+100", false, "", 0, nullptr},
      {"", false, "", 0, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const HorizontalLine h = SplitHorizontalLine(QString::fromUtf8(c.line));
    EXPECT_EQ(h.hasComma, c.comma);
    EXPECT_EQ(h.station, QString::fromUtf8(c.station));
    EXPECT_EQ(static_cast<int>(h.pairs.size()), c.pairs);
    EXPECT_EQ(h.missingElevation, c.missing != nullptr);
    if (c.missing) {
      EXPECT_EQ(h.lastDistance, QString::fromUtf8(c.missing));
    }
  }
  const HorizontalLine h = SplitHorizontalLine(u"0+100, -30.5zdm ,81.20 ");
  ASSERT_EQ(h.pairs.size(), 1u);
  EXPECT_EQ(h.pairs[0].distance, "-30.5zdm");
  EXPECT_EQ(h.pairs[0].elevation, "81.20");
}

// The example section in both distance kinds, with the design section file beside it.
TEST(TextLayouts, HorizontalExample) {
  LayoutRun ljj("waixian", "0+100,-30.5zdm,81.20,-12.3,81.95,0dx,82.45,12.3,82.10,30.5ydm,81.30");
  ljj.range("0+000", "0+100").go();
  EXPECT_EQ(ljj.ccl(), "0+100,5,3,0ZDM,81.20,18.2,81.95,30.5DX,82.45,42.8,82.10,61YDM,81.30,QWG,0,0\n");
  EXPECT_EQ(ljj.job->outputs.second, ljj.dir.path("out.cgh"));
  EXPECT_EQ(ljj.second(), "0+100,5,3,0.00,81.20,18.20,81.95,30.50,82.45,42.80,82.10,61.00,81.30\n");
  EXPECT_EQ(ljj.messages(), QStringList{Done(ljj)});
  EXPECT_EQ(ljj.state.current.CurrentStationText, "0+100");
  // The centre and count of the last section written are left as the run worked them out.
  EXPECT_EQ(ljj.state.current.CentreIndex, 3);
  EXPECT_EQ(ljj.state.current.PointCount, 5);

  LayoutRun jj("waixian", "0+100,-18.2zdm,81.20,-12.3,81.95,0dx,82.45,12.3,82.10,18.2ydm,81.30");
  jj.distances("jj").range("0+000", "0+100").go();
  EXPECT_EQ(jj.ccl(), "0+100,5,3,0ZDM,81.20,18.2,81.95,30.5DX,82.45,42.8,82.10,61YDM,81.30,QJJGC,0,0\n");
}

// Enough sections that the writer threads fill every item of theirs again and again: three shapes of
// section in turn (coded and plain points, different counts), so a point left over from an earlier
// section in a reused item, or a section out of its place, changes a line.
TEST(TextLayouts, ManySectionsKeepTheirOrderAndPoints) {
  const char* const shapes[] = {",-1.5zdm,80.10,0dx,80.20,1.5,80.30", ",0,81.00,2.25ydm,81.50",
                                ",-3,79.00,-1,79.50,0,80.00,1,80.50,3.5zdm,81.00"};
  constexpr int kSections = 5001;  // more than the writers' items (16 batches of 256)
  QString text;
  for (int i = 0; i < kSections; ++i) {
    text += QStringLiteral("%1+%2").arg(i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0'));
    text += QLatin1String(shapes[i % 3]) + QLatin1Char('\n');
  }
  LayoutRun run("waixian", text);
  run.range("0+000", "99+999").go();
  for (const QString& file : {run.ccl(), run.second()}) {
    const QStringList lines = file.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), kSections);
    for (int i = 0; i < kSections; ++i) {
      const QString station = QStringLiteral("%1+%2").arg(i / 1000).arg(i % 1000, 3, 10, QLatin1Char('0'));
      ASSERT_TRUE(lines[i].startsWith(station + QLatin1Char(','))) << i;
      ASSERT_EQ(lines[i].mid(station.size()), lines[i % 3].mid(5)) << i;
    }
  }
  EXPECT_EQ(run.state.current.CentreIndex, 3);  // the last section (third shape): two points left of 0
}

// A horizontal file through every second format the dialog offers: coded stations and distances,
// a trailing comma, a one-point section, labels below 1 and with two decimals.
TEST(TextLayouts, HorizontalGoldenFilesForEverySecondFormat) {
  const struct {
    const char* code;
    const char* second;
    const char* profile;
  } cases[] = {
      {"cgh", "out.cgh", ""},   {"hsy", "out.hsy", ""},         {"cgl", "out.cgl", ""},
      {"tyxhd", "out.csv", ""}, {"nky", "out(NK).HDM", "out.ZD"}, {"NKL", "out.HD", "out.ZD"},
      {"shuHDM", "out.txt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    LayoutRun run("waixian", QString(), "h.txt");
    ASSERT_TRUE(QFile::remove(run.raw()));
    ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, "text_layouts_h.txt"), run.raw()));
    run.format(c.code).go();
    EXPECT_EQ(run.messages(), QStringList{OutOfData(run, "0+250")});
    EXPECT_TRUE(test::FilesEqual(run.boxes.SaveFileName, test::DataPath(VELMORA_TEST_DATA, "text_layouts_h.ccl")));
    EXPECT_EQ(run.job->outputs.second, run.dir.path(c.second));
    const QString expected = QStringLiteral("text_layouts_h_") + c.second;
    EXPECT_TRUE(test::FilesEqual(run.dir.path(c.second), test::DataPath(VELMORA_TEST_DATA, expected)));
    if (*c.profile) {
      EXPECT_TRUE(test::FilesEqual(run.dir.path(c.profile), test::DataPath(VELMORA_TEST_DATA, "text_layouts_h_out.ZD")));
    }
    // Horizontal runs leave the raw-data box alone.
    EXPECT_TRUE(run.port.calls.isEmpty());
  }
}

// The questions and messages of a run and what each answer does, in the horizontal layout.
TEST(TextLayouts, HorizontalMessagesAndAnswers) {
  const struct {
    const char* name;
    const char* text;
    std::vector<Answer> answers;
    QStringList messages;  // "%OUT%<station>" stands for the out-of-data message, "%DONE%" for the closing one
    const char* ccl;  // a run ended by a fault (or the user) writes nothing
    QStringList port;
  } cases[] = {
      {"station without a sign, Ignore: not counted, the value of the section before", "0+020,0,80\nA1,0,81\n0+030,0,82",
       {Answer::Ignore}, {"数据提示|A1桩号位置无桩号，是否正确，请检查数据。", "%OUT%0+030"},
       "0+020,1,1,0,80.00,QWG,0,0\nA1,1,1,0,81.00,QWG,0,0\n0+030,1,1,0,82.00,QWG,0,0\n", {}},
      {"station without a sign, Retry ends the run", "0+020,0,80\nA1,0,81", {Answer::Retry},
       {"数据提示|A1桩号位置无桩号，是否正确，请检查数据。"}, "", {}},
      {"undefined station code, counted", "0+000qqq,0,80", {Answer::Ignore, Answer::Ignore},
       {"桩号后字符是否合理判断|0+000qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000", "错误提示|0+000数据尚存错误 1处", "%OUT%0+000"},
       "0+000qqq,1,1,0,80.00,QWG,0,0\n", {}},
      // What Ignore keeps of the token is its number: the undefined code is no code of the point.
      {"undefined distance code, its own title; Ignore keeps the number", "0+000,0qqq,80",
       {Answer::Ignore, Answer::Ignore},
       {"距离后字符是否合理判断|0qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000 第 1 点", "错误提示|0+000数据尚存错误 1处", "%OUT%0+000"},
       "0+000,1,1,0,80.00,QWG,0,0\n", {}},
      // An elevation ending in another character was once asked about, and Ignore kept its leading
      // digits (80.10 written for "80.1x"): it is no number, and the run stops naming it.
      {"elevation ending in another character is refused; 82.55p passes", "0+000,0,80.1x,5,82.55p", {},
       {"数据计算提示|断面 0+000 的第 1 点高程“80.1x”不是数字，计算停止。"}, "", {}},
      {"a distance that is no number is refused, never its leading digits", "0+000,0,80\n0+010,0,80,5x9,81", {},
       {"数据计算提示|断面 0+010 的第 2 点距离“5x9”不是数字，计算停止。"}, "", {}},
      {"an empty elevation is named empty", "0+000,0,,5,81", {}, {"数据计算提示|断面 0+000 的第 1 点高程为空，计算停止。"}, "", {}},
      {"an elevation beyond a single is refused", "0+000,0,1e300,5,81", {},
       {"数据计算提示|断面 0+000 的第 1 点高程“1e300”超出数值范围，计算停止。"}, "", {}},
      {"a station whose number part is no number is refused", "0+000,0,80\n0+1O0,0,81", {},
       {"数据转换自检错误提示|数据当前桩号 ：0+1O0\r桩号的数值部分“0+1O0”不是数值，数据读取紊乱。\r检查数据文件 :%RAW%"}, "", {}},
      {"station in a distance position", "0+000,0,80\n0+010,0+020,81", {},
       {"数据转换自检错误提示|间距位置出现桩号0+020， 数据读取紊乱。\r检查数据文件 :%RAW%"}, "", {}},
      {"station in an elevation position", "0+010,0,0+020", {},
       {"数据转换自检错误提示|高程位置出现桩号 0+020， 数据读取紊乱 。\r检查数据文件 :%RAW%"}, "", {}},
      {"a line without a comma", "0+000,0,80\n0+005\n0+010,0,81", {},
       {"距离、高程数据模式计算（无截止符）|第一个逗号不存在。0+005\r错误在文件 %RAW% 第 2 行。"}, "", {}},
      // An empty line is passed over, as the check passes it.
      {"an empty line between sections", "0+000,0,80\n\n0+010,0,81", {},
       {" 横断数据计算提示|当前已计算数据桩号为 ：0+010\r输入终点桩号 ：0+100"},
       "0+000,1,1,0,80.00,QWG,0,0\n0+010,1,1,0,81.00,QWG,0,0\n", {}},
      {"beyond the end station: Retry ends the run", "0+000,0,80\n0+200,0,81", {Answer::Retry},
       {"数据提示|0+200 当前桩号大于终点桩号0+100"}, "", {}},
      {"beyond the end station: Ignore is no way on", "0+000,0,80\n0+200,0,81", {Answer::Ignore},
       {"数据提示|0+200 当前桩号大于终点桩号0+100", "Velmora|忽略不能解决，返回重试"}, "", {}},
      {"no zero point: Ignore writes it re-based on its first point", "0+000,-1,80,2,81", {Answer::Ignore, Answer::Ignore},
       {"数据提示|0+000  没有零点输入81", "错误提示|0+000数据尚存错误 1处", "%OUT%0+000"},
       "0+000,2,2,0,80.00,3,81.00,QWG,0,0\n", {}},
      {"no zero point: Retry goes back to the end station", "0+000,1dx,80,2,81", {Answer::Retry},
       {"数据提示|0+000  没有零点输入81"}, "", {"returnToEndStation"}},
      {"two equal distances are counted twice", "0+000,0,80,5,81,5,82", {Answer::Ignore, Answer::Ignore},
       {"数据提示|0+000 距离输入重复 5", "错误提示|0+000数据尚存错误 2处", "%OUT%0+000"},
       "0+000,3,1,0,80.00,5,81.00,5,82.00,QWG,0,0\n", {}},
      {"equal negative distances: Retry", "0+000,-2.5,80,-2.5,81,0,82", {Answer::Retry},
       {"数据提示|0+000 距离输入重复-2.5"}, "", {"returnToEndStation"}},
      {"summary: Retry ends the run without the dialog", "0+000,0,80,5,81,5,82", {Answer::Ignore, Answer::Retry},
       {"数据提示|0+000 距离输入重复 5", "错误提示|0+000数据尚存错误 2处"}, "", {}},
      {"errors of a section before the start are summed up with the next one", "0-100,0qqq,80\n0+000,0,81",
       {Answer::Ignore, Answer::Ignore},
       {"距离后字符是否合理判断|0qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0-100 第 1 点", "错误提示|0+000数据尚存错误 1处", "%OUT%0+000"},
       "0+000,1,1,0,81.00,QWG,0,0\n", {}},
      // On the file's last line the file was cut inside the section: named as every cut section is, with
      // the line the file ends on.
      {"a distance without its elevation on the last line: the file cut inside the section", "0+000,0,80\n0+010,0,81,5", {},
       {"数据转换自检错误提示|桩号 0+010 的断面数据不完整（间距 5 之后没有高程），文件已结束，计算停止，没有写入任何文件。\r文件 %RAW% 在第 2 行结束。"},
       "", {}},
      {"a distance without its elevation before another line ends the run, naming the station", "0+000,0,80,5\n0+010,0,81", {},
       {"数据转换自检错误提示|桩号 0+000 的间距 5 之后没有高程，数据不完整。\r检查数据文件 :%RAW%"}, "", {}},
      // Stations stepping back: refused naming both before anything is written, with the end at the
      // highest station too; one below the start is passed over, and a fault before the step back is met
      // by the run itself.
      {"stations stepping back", "0+000,0,80\n0+100,0,81\n0+050,0,82", {},
       {"距离、高程横断数据计算|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由小到大排列，不能计算。请检查文件%RAW%"}, "", {}},
      {"a station stepping back below the start", "0+000,0,80\n0-050,0,79\n0+100,0,81", {}, {"%DONE%"},
       "0+000,1,1,0,80.00,QWG,0,0\n0+100,1,1,0,81.00,QWG,0,0\n", {}},
      {"a fault before the step back", "0+000,0,80\n0+100,0,81,5\n0+050,0,82", {},
       {"数据转换自检错误提示|桩号 0+100 的间距 5 之后没有高程，数据不完整。\r检查数据文件 :%RAW%"}, "", {}},
      {"the end station reached before the end of the file", "0+000,0,80\n0+100,0,81\n0+200,0,82", {}, {"%DONE%"},
       "0+000,1,1,0,80.00,QWG,0,0\n0+100,1,1,0,81.00,QWG,0,0\n", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutRun run("waixian", QString::fromUtf8(c.text));
    run.range("0+000", "0+100");
    for (Answer a : c.answers) run.ui.answer(a);
    run.go();
    QStringList expected;
    for (const QString& m : c.messages) {
      expected << (m == "%DONE%" ? Done(run) : m.startsWith("%OUT%") ? OutOfData(run, m.mid(5)) : m);
    }
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ(run.ccl(), QString::fromUtf8(c.ccl));
    EXPECT_EQ(run.port.calls, c.port);
  }
}

TEST(TextLayouts, VerticalExample) {
  LayoutRun run("waixian_sx", "0+100\n-30.5zdm,81.20\n0dx,82.45\n  \n30.5ydm,81.30\n0+150\n-20,80.90\n0dx,81.40\n20,80.75\n",
                "v.hdm");
  run.go();
  EXPECT_EQ(run.ccl(), "0+100,3,2,0ZDM,81.20,30.5DX,82.45,61YDM,81.30,QWG,0,0\n"
                       "0+150,3,2,0,80.90,20DX,81.40,40,80.75,QWG,0,0\n");
  EXPECT_EQ(run.second(), "0+100,3,2,0.00,81.20,30.50,82.45,61.00,81.30\n0+150,3,2,0.00,80.90,20.00,81.40,40.00,80.75\n");
  // The last section ends with the file: the out-of-data message, and the raw-data box is emptied.
  EXPECT_EQ(run.messages(), QStringList{OutOfData(run, "0+150")});
  EXPECT_EQ(run.port.calls, QStringList{"clearRawFileBox"});
}

// How station lines open, replace and close sections in the vertical layout.
TEST(TextLayouts, VerticalStationLines) {
  const struct {
    const char* name;
    const char* text;
    std::vector<Answer> answers;
    QStringList messages;
    const char* ccl;
  } cases[] = {
      {"a second station line before any point replaces the first", "0+100\n0+110\n0,80\n0+120\n0,81", {}, {"%OUT%0+120"},
       "0+110,1,1,0,80.00,QWG,0,0\n0+120,1,1,0,81.00,QWG,0,0\n"},
      // A point line with a second comma closes its section, but its elevation holds the comma: it is
      // no number, and the run stops naming it (Ignore once kept 81.97).
      {"a point line with a second comma: its elevation with the comma is no number",
       "0+100\n-5,80\n16.3,81.97,\n0,82\n5,83", {},
       {"数据计算提示|断面 0+100 的第 2 点高程“81.97,”不是数字，计算停止。"}, ""},
      {"a station line with a trailing blank: the blank is taken as a code", "0+100 \n0,80", {Answer::Ignore, Answer::Ignore},
       {"桩号后字符是否合理判断|0+100  ---  \r字符没有定义，无法正常使用：桩号 0+100", "错误提示|0+100数据尚存错误 1处", "%OUT%0+100"},
       "0+100 ,1,1,0,80.00,QWG,0,0\n"},
      {"the short check after a written section cuts a code without looking it up", "0+100\n0,80\n0+110J\n0,81\n0+120zdm\n0,82",
       {Answer::Ignore, Answer::Ignore},
       {"数据计算提示|0+120z位置字符非法输入Z", "错误提示|0+120z数据尚存错误 1处", "%OUT%0+120z"},
       "0+100,1,1,0,80.00,QWG,0,0\n0+110J,1,1,0,81.00,QWG,0,0\n0+120zdm,1,1,0,82.00,QWG,0,0\n"},
      {"after a skipped section the next station is taken without checks", "0-100\n0,80\n0+005qqq\n0,81\n0+010\n0,82",
       {}, {"%OUT%0+010"}, "0+005qqq,1,1,0,81.00,QWG,0,0\n0+010,1,1,0,82.00,QWG,0,0\n"},
      {"a station without a sign keeps the value before it, here one before the start", "0-100\n0,80\nA1\n0,81\n0+010\n0,82",
       {}, {"%OUT%0+010"}, "0+010,1,1,0,82.00,QWG,0,0\n"},
      // A last line without a comma that no point follows is refused by name, nothing written (it was
      // taken for the station of a section left out, and the run said it had ended there).
      {"\"END\" is a station line in this layout", "0+100\n0,80\nEND", {},
       {"数据转换自检错误提示|桩号 END 之后没有测点，文件已结束，计算停止，没有写入任何文件。\r文件 %RAW% 在第 3 行结束。"}, ""},
      {"a station line at the end of the file", "0+100\n0,80\n0+110\n", {},
       {"数据转换自检错误提示|桩号 0+110 之后没有测点，文件已结束，计算停止，没有写入任何文件。\r文件 %RAW% 在第 3 行结束。"}, ""},
      {"a point without its elevation at the end of the file", "0+100\n0,80\n5\n", {},
       {"数据转换自检错误提示|桩号 0+100 的测点“5”没有高程，文件已结束，计算停止，没有写入任何文件。\r文件 %RAW% 在第 3 行结束。"}, ""},
      {"an empty file: said so, and no success text", "", {},
       {"距离、高程横断数据计算|数据文件 %RAW% 在 0+000 至 0+500 范围内没有断面。"}, ""},
      // Stations stepping back: refused naming both before anything is written, with the end at the
      // higher one too (a run in file order would stop there and leave 0+050 out); one below the start
      // steps back past the range and is passed over.
      {"stations stepping back", "0+000\n0,80\n0+100\n0,81\n0+050\n0,82", {},
       {"距离、高程横断数据计算|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由小到大排列，不能计算。请检查文件%RAW%"}, ""},
      {"a station stepping back below the start", "0+000\n0,80\n0-050\n0,79\n0+100\n0,81", {}, {"%OUT%0+100"},
       "0+000,1,1,0,80.00,QWG,0,0\n0+100,1,1,0,81.00,QWG,0,0\n"},
      {"points before any station line", "0,80\n0+100\n0,81", {},
       {"数据转换自检错误提示|数据开始处没有桩号行，数据读取紊乱。\r检查数据文件 :%RAW%"}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutRun run("waixian_sx", QString::fromUtf8(c.text));
    run.range("0+000", "0+500");
    for (Answer a : c.answers) run.ui.answer(a);
    run.go();
    QStringList expected;
    for (const QString& m : c.messages) expected << (m.startsWith("%OUT%") ? OutOfData(run, m.mid(5)) : m);
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ(run.ccl(), QString::fromUtf8(c.ccl));
  }
}

// A BEGIN point line whose text after the second comma is all digits holds an elevation written with a
// decimal comma ("0dx,82,45"): refused naming the station and the line, nothing written (it was written
// as 82.00 under success). Any other text there is a note, ignored as before.
TEST(TextLayouts, BeginElevationWithADecimalCommaRefused) {
  LayoutRun comma("BEGIN", "BEGIN,0+100:0001\n-5,81\n0dx,82,45\nEND\n");
  comma.range("0+000", "0+500").go();
  EXPECT_EQ(comma.messages(),
            QStringList{QStringLiteral("数据转换自检错误提示|桩号 0+100 的测点行“0dx,82,45”第二个逗号后是数字：高程可能用逗号写了小数点（应为 "
                                       "82.45），计算停止，没有写入任何文件。\r检查数据文件 :%RAW%")});
  EXPECT_EQ(comma.ccl(), "");

  LayoutRun note("BEGIN", "BEGIN,0+100:0001\n-5,81\n0dx,82.45,left bank\nEND\n");
  note.range("0+000", "0+500").go();
  EXPECT_EQ(note.ccl(), "0+100,2,2,0,81.00,5DX,82.45,QWG,0,0\n");
}

// The layouts are read as GBK bytes: a character whose second byte is "P" (癙 = B0 50) is no "P"
// ending an elevation, a Chinese code after a distance is looked up as the character it is, and the
// fields a plain number leaves for the splitter and the lookup are those of the last point read.
TEST(TextLayouts, GbkTextsReadAsBytes) {
  const struct {
    const char* method;
    const char* text;
    const char* outOfData;
  } layouts[] = {
      {"waixian", "0+000,0甲,80.1", " 横断数据计算提示|当前已计算数据桩号为 ：0+000\r输入终点桩号 ：0+100"},
      {"waixian_sx", "0+000\n0甲,80.1", " 横断数据计算提示|当前已计算数据桩号为 ：0+000\r输入终点桩号 ：0+100"},
      {"BEGIN", "BEGIN,0+000\n0甲,80.1,", " 横断数据计算提示|当前读取终点桩号为 ：0+000\r\r输入的终点桩号为 ：0+100"},
  };
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.method);
    LayoutRun run(l.method, QString::fromUtf8(l.text));
    run.range("0+000", "0+100").answers({Answer::Ignore, Answer::Ignore}).go();
    EXPECT_EQ(run.messages(), (QStringList{"距离后字符是否合理判断|0甲 --- 甲\r字符没有定义，无法正常使用：桩号 0+000 第 1 点",
                                           "错误提示|0+000数据尚存错误 1处", QString::fromUtf8(l.outOfData)}));
    EXPECT_EQ(run.ccl(), "0+000,1,1,0,80.10,QWG,0,0\n");
    // The elevation "80.1癙" ends in a byte "P" that is no "p": no number, refused naming it.
    QString typo = QString::fromUtf8(l.text);
    typo.replace(QStringLiteral("80.1"), QStringLiteral("80.1癙"));
    LayoutRun refused(l.method, typo);
    refused.range("0+000", "0+100").go();
    EXPECT_EQ(refused.messages(), QStringList{"数据计算提示|断面 0+000 的第 1 点高程“80.1癙”不是数字，计算停止。"});
    EXPECT_EQ(refused.ccl(), "");
  }

  LayoutRun number("waixian", "0+000,1dx,80,0,81");
  number.range("0+000", "0+100").go();
  EXPECT_EQ(number.state.current.StationWorkText, "0");
  EXPECT_EQ(number.state.current.TokenClass, "shuzi");
  EXPECT_EQ(number.state.current.SectionPointTotal, CodeIsNumber);
  LayoutRun coded("waixian", "0+000,0,80,1dx,81");
  coded.range("0+000", "0+100").go();
  EXPECT_EQ(coded.state.current.StationWorkText, "1dx");
  EXPECT_EQ(coded.state.current.TokenClass, "DX");
  EXPECT_EQ(coded.state.current.SectionPointTotal, CodeKnown);
}

// A coded distance leaves what the text splitter and the lookup give for it, whatever the case of
// its code, its length, or whether the vocabulary knows it; an unknown one is asked about and counted.
TEST(TextLayouts, CodedDistancesAsTheSplitterCutsThem) {
  // A letter among the digits is no code: "1x2y" is no number before its code, and is refused.
  LayoutRun typo("waixian", "0+000,0,80,1x2y,81");
  typo.range("0+000", "0+100").go();
  EXPECT_EQ(typo.messages(), QStringList{"数据计算提示|断面 0+000 的第 2 点距离“1x2y”不是数字，计算停止。"});
  for (const char* token : {"1dx", "1DX", "1.5Dx", "2z", "2q", "3pp", "3pP", "4zdm", "4Zdm", "5abcd",
                            "12qqq", "6dx"}) {
    SCOPED_TRACE(token);
    QString expectedText = QString::fromLatin1(token);
    int length = 0;
    QString cls;
    LayoutRun run("waixian", QStringLiteral("0+000,0,80,%1,81,9%1,82").arg(QLatin1String(token)));
    bool flag = run.state.current.TokenSuffixFlag;
    test::ScriptedUi quiet;
    SplitFeatureSuffix(expectedText, length, cls, flag, true, quiet);
    int result = 0;
    QString name;
    FeatureNameForCode(cls, result, name);
    const bool unknown = result == CodeUndefined;
    if (unknown) run.answers({Answer::Ignore, Answer::Ignore, Answer::Ignore});
    run.range("0+000", "0+100").go();
    EXPECT_EQ(run.state.current.StationWorkText, "9" + QString::fromLatin1(token));
    // The characters read here, where the address checks of a sanitizer build see every one: the
    // texts must outlive the run.
    const auto chars = [](const QString& text) { return std::u16string(text.utf16(), text.utf16() + text.size()); };
    EXPECT_EQ(chars(run.state.current.TokenClass), chars(cls));
    EXPECT_EQ(run.state.current.TokenSuffixFlag, flag);
    EXPECT_EQ(run.state.current.SectionPointTotal, result);
    EXPECT_EQ(chars(run.state.current.FeatureCodeValue), chars(name));
    // The second point's code is the first one's, met again.
    int point = 1;
    for (const QString& asRead : {QString::fromLatin1(token), "9" + QString::fromLatin1(token)}) {
      const QString asked =
          QStringLiteral("距离后字符是否合理判断|%1 --- %2\r字符没有定义，无法正常使用：桩号 0+000 第 %3 点").arg(asRead, cls).arg(++point);
      EXPECT_EQ(run.messages().contains(asked), unknown) << asRead.toStdString();
    }
    if (unknown) {
      EXPECT_TRUE(run.messages().contains("错误提示|0+000数据尚存错误 2处"));
    }
  }
}

// Start and end values in both station forms, in both pair layouts.
TEST(TextLayouts, StartAndEndFilters) {
  const QString h = "0-100,0,70\n0-050,0,71\n0+000,0,72\n0+100,0,73\n0+150,0,74\n0+200,0,75";
  QString v;
  for (const QString& line : h.split('\n')) v += line.section(',', 0, 0) + "\n" + line.section(',', 1) + "\n";
  for (const auto& [method, text] : {std::pair{"waixian", h}, std::pair{"waixian_sx", v}}) {
    SCOPED_TRACE(method);
    LayoutRun minus(method, text);
    minus.range("0-050", "0+100").go();
    EXPECT_EQ(minus.ccl(), "0-050,1,1,0,71.00,QWG,0,0\n0+000,1,1,0,72.00,QWG,0,0\n0+100,1,1,0,73.00,QWG,0,0\n");
    EXPECT_EQ(minus.job->StartStationValue, -50);
    EXPECT_EQ(minus.messages(), QStringList{Done(minus)});

    LayoutRun beyond(method, text);
    beyond.range("0+150", "5+000").go();
    EXPECT_EQ(beyond.ccl(), "0+150,1,1,0,74.00,QWG,0,0\n0+200,1,1,0,75.00,QWG,0,0\n");
    EXPECT_EQ(beyond.messages(), QStringList{OutOfData(beyond, "0+200")});

    // Non-standard stations: the start and end boxes count sections; names are not checked.
    LayoutRun ordinal(method, QString(text).replace("0-100", "甲").replace("0+000", "乙"));
    ordinal.nonStandard().range("2", "3").go();
    EXPECT_EQ(ordinal.ccl(), "0-050,1,1,0,71.00,QWG,0,0\n乙,1,1,0,72.00,QWG,0,0\n");
    EXPECT_EQ(ordinal.messages(), QStringList{Done(ordinal)});
  }
}

// NKL writes the number part of a "K" station; the station is valued by that number part from the
// moment it is read, so a range ending at 0+100 ends at K0+100; nky writes "(NK).HDM".
TEST(TextLayouts, ReclamationSecondFormats) {
  LayoutRun nkl("waixian", "K0+100,-5,80,0,81,5,82\nK0+200,0,83");
  nkl.format("NKL").range("0+000", "0+100").go();
  EXPECT_EQ(nkl.ccl(), "K0+100,3,2,0,80.00,5,81.00,10,82.00,QWG,0,0\n");
  EXPECT_EQ(nkl.second(), "00100\n1, 5.00, -1.00,\n1, 5.00, 1.00,\n");
  EXPECT_EQ(test::ReadGbk(nkl.dir.path("out.ZD")), "00100, 0, 81.00,\n");
  EXPECT_EQ(nkl.messages(), QStringList{Done(nkl)});

  LayoutRun nky("waixian", "0+100J,-5,80,0,81");
  nky.format("nky").go();
  EXPECT_EQ(nky.job->outputs.second, nky.dir.path("out(NK).HDM"));
  EXPECT_EQ(nky.second(), "00100, 81.00,  2 \n  -5.0, 80.00\n  0.0, 81.00\n");
}

// 500 points fit a section; more end the run with a message naming the station.
TEST(TextLayouts, FiveHundredPointsAtMost) {
  const auto line = [](int points) {
    QString s = QStringLiteral("0+000");
    for (int i = 0; i < points; ++i) s += QStringLiteral(",%1,80").arg(i);
    return s;
  };
  LayoutRun ok("waixian", line(500));
  ok.range("0+000", "0+000").go();
  EXPECT_EQ(ok.messages(), QStringList{Done(ok)});
  EXPECT_TRUE(ok.ccl().startsWith("0+000,500,1,0,80.00,1,80.00,"));

  const QString tooMany = " 横断数据计算提示|数据当前桩号 ：0+010\r点个数超过500，暂时超越能力！是否数据格式原则问题？";
  LayoutRun over("waixian", "0+000,0,79\n" + line(501).replace("0+000", "0+010"));
  over.go();
  EXPECT_EQ(over.messages(), QStringList{tooMany});
  EXPECT_EQ(over.ccl(), "");  // the run stops: nothing written

  QString vertical = "0+000\n0,79\n0+010\n";
  for (int i = 0; i < 501; ++i) vertical += QStringLiteral("%1,80\n").arg(i);
  LayoutRun overVertical("waixian_sx", vertical);
  overVertical.go();
  EXPECT_EQ(overVertical.messages(), QStringList{tooMany});
  EXPECT_EQ(overVertical.ccl(), "");  // the run stops: nothing written
}

// No output may be the raw file: refused before any file is created. The county csv and the
// vertical text have names of their own, never a name left from another run.
TEST(TextLayouts, OutputNames) {
  const struct {
    const char* input;
    const char* format;
  } refused[] = {{"out.txt", "shuHDM"}, {"out.csv", "tyxhd"}, {"out.ccl", "cgh"}, {"out.ZD", "NKL"}};
  for (const auto& c : refused) {
    SCOPED_TRACE(c.input);
    LayoutRun run("waixian", "0+000,0,80", c.input);
    run.format(c.format).go();
    EXPECT_EQ(run.messages(), QStringList{ZhuanhuanTitle() + "|" + OutputIsInputMessage()});
    EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::Files), QStringList{c.input});
  }

  for (const auto& [format, name] : {std::pair{"tyxhd", "out.csv"}, std::pair{"shuHDM", "out.txt"}}) {
    LayoutRun run("waixian", "0+000,-5,80,0,81");
        run.format(format).go();
    EXPECT_EQ(run.job->outputs.second, run.dir.path(name));
    EXPECT_FALSE(QFile::exists(run.dir.path("stale.txt")));
  }
  // A result name ending in ".hdm" loses it too.
  LayoutRun hdm("waixian", "0+000,0,80");
  hdm.boxes.SaveFileName = hdm.dir.path("out.hdm");
  hdm.go();
  EXPECT_EQ(hdm.job->outputs.second, hdm.dir.path("out.cgh"));

  LayoutRun csv("waixian", "0+000,-5,80,0,81");
  csv.format("tyxhd").go();
  EXPECT_EQ(csv.second(), "0+000,-5.00,80.00,0.00,81.00\n");
  LayoutRun txt("waixian", "0+000J,-5,80,0,81");
  txt.format("shuHDM").go();
  EXPECT_EQ(txt.second(), "0+000J\n-5.00,80.00\n0.00,81.00\n");

  // Formats the dialog does not offer are refused before a file is created.
  LayoutRun czj("waixian", "0+000,0,80");
  czj.format("czj").go();
  EXPECT_EQ(czj.messages(), QStringList{ZhuanhuanTitle() + "|" + UnofferedSecondFormatMessage("czj")});
  EXPECT_FALSE(QFile::exists(czj.boxes.SaveFileName));
}

}  // namespace
}  // namespace velmora
