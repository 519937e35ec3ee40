#include "fieldcalc/distance_elevation_raw.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/output_naming.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"
#include "zhuanhuan_port_double.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace velmora {
namespace {

// One run of the worker on a field book written into a temporary folder.
struct RawRun {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  test::RecordingZhuanhuanPort port;
  DistanceElevationBoxes boxes;              // the dialog's boxes
  std::optional<DistanceElevationJob> job;  // the job the last run was made of

  explicit RawRun(const QString& book, const QString& method = QStringLiteral("QWG")) {
    test::WriteGbk(dir.path("book.txt"), book);
    test::SetDistanceElevationBoxes(boxes, dir.path("book.txt"), dir.path("book.ccl"), method);
  }
  RawRun& range(const QString& start, const QString& end) {
    boxes.StartStationText = start;
    boxes.EndStationText = end;
    return *this;
  }
  RawRun& answers(std::initializer_list<Answer> list) {
    for (Answer a : list) ui.answer(a);
    return *this;
  }
  RawRun& go() {
    job = test::MakeAndRun(boxes, ui, [&](const DistanceElevationJob& j) { ConvertDistanceElevationRaw(j, state, ui, port); });
    EXPECT_EQ(ui.pendingAnswers(), 0u) << "answers left over";
    return *this;
  }
  QString ccl() const { return test::ReadGbk(job ? job->SaveFileName : boxes.SaveFileName); }
  QString book() const { return boxes.InputFileName; }
  // "title|text" of every message shown, in order.
  QStringList messages() const {
    QStringList out;
    for (const auto& m : ui.messages()) out << m.title + QLatin1Char('|') + m.text;
    return out;
  }
  QString endOfData(const QString& station) const {
    return QStringLiteral(" 横断数据计算提示!|已无数据可读，完成当前数据桩号 ：") + station;
  }
  QString finished() const {
    return QStringLiteral("全站仪数据计算窗口|间距、高程模式数据计算结束，存盘文件名") + boxes.SaveFileName +
           QStringLiteral("\r终点桩号") + boxes.EndStationText;
  }
};

// The field book of the golden files with every second format the dialog offers: coded stations, a
// centre coded on the first distance, a structure and an added-point record, a section over two
// lines, re-based distances below 1 and with two decimals.
TEST(DistanceElevationRaw, GoldenFilesForEverySecondFormat) {
  const struct {
    const char* code;
    const char* second;   // file name of the second file beside book.ccl
    const char* profile;  // "" when the format has none
  } cases[] = {
      {"cgh", "book.cgh", ""},   {"hsy", "book.hsy", ""},        {"cgl", "book.cgl", ""},
      {"tyxhd", "book.csv", ""}, {"nky", "book.HDM", "book.ZD"}, {"NKL", "book.HD", "book.ZD"},
      {"shuHDM", "book.txt", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    RawRun run{QString()};
    QFile::remove(run.book());
    ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, "dist_elev_raw_qwg.txt"), run.dir.path("raw.txt")));
    run.boxes.InputFileName = run.dir.path("raw.txt");
    run.boxes.OutputFormatCode = *SecondFormatForCode(QString::fromUtf8(c.code));
    run.go();
    EXPECT_EQ(run.messages(), QStringList{run.endOfData("0+150")});
    EXPECT_TRUE(test::FilesEqual(run.boxes.SaveFileName, test::DataPath(VELMORA_TEST_DATA, "dist_elev_raw_qwg.ccl")));
    const QString prefix = QStringLiteral("dist_elev_raw_qwg_");
    EXPECT_EQ(run.job->outputs.second, run.dir.path(c.second));
    EXPECT_TRUE(test::FilesEqual(run.dir.path(c.second), test::DataPath(VELMORA_TEST_DATA, prefix + c.second)));
    if (*c.profile) {
      EXPECT_TRUE(test::FilesEqual(run.dir.path(c.profile), test::DataPath(VELMORA_TEST_DATA, prefix + c.profile)));
    }
    EXPECT_TRUE(run.port.calls.isEmpty());
  }
}

// The record lines of both distance kinds and both types.
TEST(DistanceElevationRaw, RecordLines) {
  const struct {
    const char* method;
    const char* distances;
    const char* book;
    const char* ccl;
  } cases[] = {
      {"QWG", "ljj", "0+100,-20.5,80.10,0,81.00,15.2,80.60p",
       "0+100, 3 , 2 ,0,80.10,20.5,81.00,35.7,80.60,QWG, 0 , 0 \n"},
      {"QWG", "jj", "0+100,-5,80,-10,81,0,82,6,83,4,84p",
       "0+100, 5 , 3 ,0,80.00,5,81.00,15,82.00,21,83.00,25,84.00,QJJGC,0,0\n"},
      // True elevations from the assumed ones: e - (F - H); the trailer keeps H and F as typed.
      {"QJG", "ljj", "0+100,81.00,100.00,-20.5,99.10,0,100.00,15.2,99.60p",
       "0+100, 3 , 2 ,0,80.10,20.5,81.00,35.7,80.60,QJG,81.00,100.00\n"},
      {"QJG", "jj", "0+100,81.00,100.00,-20.5,99.10,0,100.00,15.2,99.60p",
       "0+100, 3 , 2 ,0,80.10,20.5,81.00,35.7,80.60,QJJGC,0,0\n"},
      // Only the first distance of a QWG section is looked at for a code; DX there makes the centre,
      // after sorting (ljj) or in place (jj: K = 1 while it stays the first point).
      {"QWG", "ljj", "0+100,5dx,80,0,81,-5,82p", "0+100, 3 , 3 ,0,82.00,5,81.00,10DX,80.00,QWG, 0 , 0 \n"},
      {"QWG", "jj", "0+100,-5dx,80,0,81,5,82p", "0+100, 3 , 1 ,0DX,80.00,5,81.00,10,82.00,QJJGC,0,0\n"},
      {"QWG", "ljj", "0+100,0,80,5dx,81p", "0+100, 2 , 1 ,0,80.00,5,81.00,QWG, 0 , 0 \n"},
      {"QJG", "ljj", "0+100,1,1,0dx,80,5,81p", "0+100, 2 , 1 ,0,80.00,5,81.00,QJG,1,1\n"},
      // One point; a label below 1 has no zero before the point; 26.30 is 26.3.
      {"QWG", "ljj", "0+100,0,80p", "0+100, 1 , 1 ,0,80.00,QWG, 0 , 0 \n"},
      {"QWG", "ljj", "0+100,-.5,80,0,81,25.75,82,25.8,83P",
       "0+100, 4 , 2 ,0,80.00,.5,81.00,26.25,82.00,26.3,83.00,QWG, 0 , 0 \n"},
      // Marker records: the station and the marker token as read.
      {"QWG", "ljj", "0+100jz,0pp", "0+100jz,0pp\n"},
      {"QWG", "ljj", "0+100,80.5p", "0+100,80.5p\n"},
      {"QJG", "ljj", "0+100,80.5p\n0+110,0PP", "0+100,80.5p\n0+110,0PP\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    RawRun run(QString::fromUtf8(c.book), c.method);
    run.boxes.DistanceModeCode = *DistanceModeOfWord(c.distances);
    // "0+100jz": JZ is no code of the vocabulary, so it is asked about and then summed up.
    if (QByteArray(c.book).contains("jz")) run.answers({Answer::Ignore, Answer::Ignore});
    run.go();
    EXPECT_EQ(run.ccl(), QString::fromUtf8(c.ccl));
    ASSERT_FALSE(run.ui.messages().empty());
    EXPECT_EQ(run.ui.messages().back().title, " 横断数据计算提示!");
  }
}

// A lone "P" as the first distance: the splitter reports it, its class is still "P", the record is
// an added-point record.
TEST(DistanceElevationRaw, LonePAsFirstDistance) {
  RawRun run("0+100,P");
  run.go();
  EXPECT_EQ(run.ccl(), "0+100,P\n");
  ASSERT_EQ(run.messages().size(), 2);
  EXPECT_EQ(run.messages()[0], QStringLiteral("代码是否定义错误提示！|“P”既不是数字也不是数字后的代码，请检查数据的正确性。"));
}

// Every question and message of a run, with the effect of each answer.
TEST(DistanceElevationRaw, MessagesAndAnswers) {
  const QString book = QStringLiteral("%BOOK%");
  const struct {
    const char* name;
    const char* method;
    const char* text;
    std::vector<Answer> answers;
    QStringList messages;  // "%BOOK%" stands for the field book's name; "%END%" for the out-of-data
                           // message, "%DONE%" for the completion message
    const char* ccl;  // a run ended by a fault (or the user) writes nothing
    QStringList port;
  } cases[] = {
      {"station without a sign, Ignore: not counted, the value of the section before",
       "QWG", "0+020,0,80p\nA1,0,81p\n0+030,0,82p", {Answer::Ignore},
       {"数据提示|A1，桩号位置无标准桩号形式，是否正确？%BOOK%", "%END0+030%"},
       "0+020, 1 , 1 ,0,80.00,QWG, 0 , 0 \nA1, 1 , 1 ,0,81.00,QWG, 0 , 0 \n0+030, 1 , 1 ,0,82.00,QWG, 0 , 0 \n", {}},
      {"station without a sign, Abort", "QWG", "0+020,0,80p\nA1,0,81p\n0+030,0,82p", {Answer::Abort},
       {"数据提示|A1，桩号位置无标准桩号形式，是否正确？%BOOK%"}, "", {}},
      {"undefined station code, Ignore, summary Ignore", "QWG", "0+000qqq,0,80p", {Answer::Ignore, Answer::Ignore},
       {"桩号后字符是否合理判断|0+000qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000", "错误提示|0+000数据尚存错误 1处", "%END%"},
       "0+000qqq, 1 , 1 ,0,80.00,QWG, 0 , 0 \n", {}},
      // A code of no meaning after a later distance is asked about as the check asks (a control byte
      // after the number, shown as its code, too); Ignore keeps the number alone.
      {"undefined code after a later distance, Ignore keeps the number", "QWG", "0+000,0,80,8qqq,81,9\x01,82p",
       {Answer::Ignore, Answer::Ignore, Answer::Ignore},
       {"桩号后字符是否合理判断|8qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000 第 2 点",
        "桩号后字符是否合理判断|9\x01 --- \x01\r字符没有定义，无法正常使用：桩号 0+000 第 3 点", "错误提示|0+000数据尚存错误 2处",
        "%END%"},
       "0+000, 3 , 1 ,0,80.00,8,81.00,9,82.00,QWG, 0 , 0 \n", {}},
      {"undefined code after a later distance, Abort", "QWG", "0+000,0,80,8qqq,81p", {Answer::Abort},
       {"桩号后字符是否合理判断|8qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000 第 2 点"}, "", {}},
      {"undefined station code, Retry", "QWG", "0+000qqq,0,80p", {Answer::Retry},
       {"桩号后字符是否合理判断|0+000qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000"}, "", {}},
      {"undefined first distance code, summary Retry shows the dialog", "QWG", "0+000,0qqq,80p",
       {Answer::Ignore, Answer::Retry},
       {"桩号后字符是否合理判断|0qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000 第 1 点", "错误提示|0+000数据尚存错误 1处"}, "",
       {"showDialog"}},
      {"summary Abort", "QWG", "0+000qqq,0,80p", {Answer::Ignore, Answer::Abort},
       {"桩号后字符是否合理判断|0+000qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+000", "错误提示|0+000数据尚存错误 1处"}, "", {}},
      {"QJG centre elevation with another code", "QJG", "0+000,80,80,0,80p\n0+010,81.00x,100,0,99p", {},
       {"数据结束符错误提示|0+010\r81.00x高程位置只有p与pp可以输入，返回修改数据："}, "", {}},
      {"station in a distance position", "QWG", "0+000,0,80,0+010,81p", {},
       {"数据转换自检错误提示|间距位置出现桩号0+010， 数据读取紊乱。\r检查数据文件 :%BOOK%"}, "", {}},
      {"station in an elevation position", "QWG", "0+000,0,0+010,5,81p", {},
       {"数据转换自检错误提示|高程位置出现桩号 0+010,数据读取紊乱。\r检查文件数据 :%BOOK%"}, "", {}},
      // Every number field is read whole: a typo stops the run naming the section, the point and the
      // field as written (an elevation "80.1x" was asked about, and Ignore wrote 80.10; "10O.5" was
      // written 10.00, "1e400" and "" 0, a distance "5x9" 5).
      {"elevation with another last character is refused", "QWG", "0+000,0,80.1x,5,81p", {},
       {"数据计算提示|断面 0+000 的第 1 点高程“80.1x”不是数字，计算停止。"}, "", {}},
      {"elevation of a letter among digits", "QWG", "0+000,0,10O.5,5,81p", {},
       {"数据计算提示|断面 0+000 的第 1 点高程“10O.5”不是数字，计算停止。"}, "", {}},
      {"elevation beyond a double", "QWG", "0+000,0,80,5,1e400p", {},
       {"数据计算提示|断面 0+000 的第 2 点高程“1e400p”不是数字，计算停止。"}, "", {}},
      {"elevation beyond a single", "QWG", "0+000,0,80,5,1e300p", {},
       {"数据计算提示|断面 0+000 的第 2 点高程“1e300p”超出数值范围，计算停止。"}, "", {}},
      {"empty elevation, only its terminator", "QWG", "0+000,0,80,5,p", {},
       {"数据计算提示|断面 0+000 的第 2 点高程为空，计算停止。"}, "", {}},
      {"distance of a number and letters", "QWG", "0+000,0,80,5x9,81p", {},
       {"数据计算提示|断面 0+000 的第 2 点距离“5x9”不是数字，计算停止。"}, "", {}},
      {"first distance of a word, no code of five characters", "QWG", "0+000,abc,80,0,81p", {},
       {"数据计算提示|断面 0+000 的第 1 点距离“abc”不是数字，计算停止。"}, "", {}},
      {"QJG true height of a number and letters", "QJG", "0+000,95.2x9,100,0,99p", {},
       {"数据计算提示|断面 0+000 的真高“95.2x9”不是数字，计算停止。"}, "", {}},
      {"QJG assumed height that is no number", "QJG", "0+000,95.2,nan,0,99p", {},
       {"数据计算提示|断面 0+000 的假高“nan”不是数字，计算停止。"}, "", {}},
      {"station whose number part is no number", "QWG", "0+000,0,80p\n0+1O0,0,81p", {},
       {"数据转换自检错误提示|数据当前桩号 ：0+1O0\r桩号的数值部分“0+1O0”不是数值，数据读取紊乱。\r检查数据文件 :%BOOK%"}, "", {}},
      {"beyond the end station, Retry", "QWG", "0+000,0,80p\n0+200,0,81p\n0+300,0,82p", {Answer::Retry},
       {"数据提示|0+200 当前桩号大于终点桩号0+100"}, "", {"returnToEndStation"}},
      {"beyond the end station, Ignore", "QWG", "0+000,0,80p\n0+200,0,81p", {Answer::Ignore},
       {"数据提示|0+200 当前桩号大于终点桩号0+100", "Velmora|忽略不能解决，返回重试"}, "",
       {"returnToEndStation"}},
      {"beyond the end station, Abort", "QWG", "0+000,0,80p\n0+200,0,81p", {Answer::Abort},
       {"数据提示|0+200 当前桩号大于终点桩号0+100"}, "", {}},
      {"no zero point, Ignore, summary Ignore", "QWG", "0+000,-1,80,1dx,81p", {Answer::Ignore, Answer::Ignore},
       {"数据提示|0+000  没有零点输入81p", "错误提示|0+000数据尚存错误 1处", "%END%"},
       "0+000, 2 , 2 ,0,80.00,2,81.00,QWG, 0 , 0 \n", {}},
      {"no zero point even with a DX point, Retry", "QWG", "0+000,1dx,80,2,81p", {Answer::Retry},
       {"数据提示|0+000  没有零点输入81p"}, "", {"returnToEndStation"}},
      {"every distance negative: the centre is held at the last point", "QWG", "0+000,-2,80,-1,81p",
       {Answer::Ignore, Answer::Ignore},
       {"数据提示|0+000  没有零点输入81p", "错误提示|0+000数据尚存错误 1处", "%END%"},
       "0+000, 2 , 2 ,0,80.00,1,81.00,QWG, 0 , 0 \n", {}},
      {"the same distance three times: three pairs", "QWG", "0+000,0,80,5,81,5,82,5,83p",
       {Answer::Ignore, Answer::Ignore, Answer::Ignore, Answer::Ignore},
       {"数据提示|0+000 距离输入重复 5", "数据提示|0+000 距离输入重复 5", "数据提示|0+000 距离输入重复 5",
        "错误提示|0+000数据尚存错误 3处", "%END%"},
       "0+000, 4 , 1 ,0,80.00,5,81.00,5,82.00,5,83.00,QWG, 0 , 0 \n", {}},
      {"a repeated negative distance, Retry", "QWG", "0+000,-2.5,80,-2.5,81,0,82p", {Answer::Retry},
       {"数据提示|0+000 距离输入重复-2.5"}, "", {"returnToEndStation"}},
      // The book ends inside a section: that section is refused by name, never announced as
      // completed, and nothing is written.
      {"end of the book inside a section", "QWG", "0+000,0,80p\n0+010,0,81,5", {},
       {" 横断数据计算提示!|桩号 0+010 的断面数据不完整（缺少截止符p），文件已结束，计算停止，没有写入任何文件。\r文件 %BOOK% 在第 2 行结束。"}, "", {}},
      {"end of the book inside a QJG header", "QJG", "0+000,81.00", {},
       {" 横断数据计算提示!|桩号 0+000 的断面数据不完整（缺少截止符p），文件已结束，计算停止，没有写入任何文件。\r文件 %BOOK% 在第 1 行结束。"}, "", {}},
      {"the end station reached", "QWG", "0+000,0,80p\n0+100,0,81p\n0+200,0,82p", {}, {"%DONE%"},
       "0+000, 1 , 1 ,0,80.00,QWG, 0 , 0 \n0+100, 1 , 1 ,0,81.00,QWG, 0 , 0 \n", {}},
      // Stations stepping back: refused naming both before anything is written, with the end at the
      // highest station too (a run in file order would stop there and leave 0+050 out), a marker record
      // among them; one below the start is passed over as every section before the start is, and a
      // fault before the step back is met by the run itself.
      {"stations stepping back", "QWG", "0+000,0,80p\n0+100,0,81p\n0+050,0,82p", {},
       {"距离、高程横断数据计算|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由小到大排列，不能计算。请检查文件%BOOK%"}, "", {}},
      {"stations stepping back after a marker record", "QJG", "0+000,80,80,0,80p\n0+100,p\n0+050,82,82,0,82p", {},
       {"距离、高程横断数据计算|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由小到大排列，不能计算。请检查文件%BOOK%"}, "", {}},
      {"a station stepping back below the start", "QWG", "0+000,0,80p\n0-050,0,79p\n0+100,0,81p", {}, {"%DONE%"},
       "0+000, 1 , 1 ,0,80.00,QWG, 0 , 0 \n0+100, 1 , 1 ,0,81.00,QWG, 0 , 0 \n", {}},
      {"a fault before the step back", "QWG", "0+000,0,80p\n0+100,0,81,0+010,82p\n0+050,0,82p", {},
       {"数据转换自检错误提示|间距位置出现桩号0+010， 数据读取紊乱。\r检查数据文件 :%BOOK%"}, "", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RawRun run(QString::fromUtf8(c.text), c.method);
    run.range("0+000", "0+100");
    for (Answer a : c.answers) run.ui.answer(a);
    run.go();
    QStringList expected;
    for (QString m : c.messages) {
      if (m == "%DONE%") m = run.finished();
      if (m == "%END%") m = run.endOfData(QString::fromUtf8(c.text).section(',', 0, 0));
      if (m.startsWith("%END") && m.endsWith('%') && m.size() > 5) m = run.endOfData(m.mid(4, m.size() - 5));
      expected << m.replace(book, run.book());
    }
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ(run.ccl(), QString::fromUtf8(c.ccl));
    EXPECT_EQ(run.port.calls, c.port);
  }
}

// 500 points fit a section; a 500th elevation without the terminator ends the run before a 501st
// distance is read.
TEST(DistanceElevationRaw, FiveHundredPointsAtMost) {
  const auto section = [](int points, bool terminated) {
    QString s = QStringLiteral("0+000");
    for (int i = 0; i < points; ++i) s += QStringLiteral(",%1,80").arg(i);
    if (terminated) s += QLatin1Char('p');
    return s + QStringLiteral(",9,9,9,9p");
  };
  RawRun ok(section(500, true));
  ok.range("0+000", "0+000").go();
  EXPECT_EQ(ok.messages(), QStringList{ok.finished()});
  EXPECT_TRUE(ok.ccl().startsWith("0+000, 500 , 1 ,0,80.00,1,80.00,"));

  RawRun over(section(500, false));
  over.go();
  EXPECT_EQ(over.messages(), QStringList{QStringLiteral(" 横断数据计算提示|数据当前桩号 ：0+000\r点个数超过500，暂时超越能力！是否数据格式原则问题？")});
  EXPECT_EQ(over.ui.messages()[0].icon, Icon::Exclamation);
  EXPECT_EQ(over.ccl(), "");
}

TEST(DistanceElevationRaw, StartAndEndFilters) {
  const QString book = "0-100,0,70p\n0-050,0,71p\n0+000,0,72p\n0+100,0,73p\n0+150,0,74p\n0+200,0,75p";
  // A start with "-": its kilometres and its last three characters, negated.
  RawRun minus(book);
  minus.range("0-050", "0+100").go();
  EXPECT_EQ(minus.ccl(), "0-050, 1 , 1 ,0,71.00,QWG, 0 , 0 \n0+000, 1 , 1 ,0,72.00,QWG, 0 , 0 \n"
                         "0+100, 1 , 1 ,0,73.00,QWG, 0 , 0 \n");
  EXPECT_EQ(minus.job->StartStationValue, -50);
  EXPECT_EQ(minus.messages(), QStringList{minus.finished()});
  // An end before the origin is a station too.
  RawRun bothWest(book);
  bothWest.range("0-100", "0-050").go();
  EXPECT_EQ(bothWest.ccl(), "0-100, 1 , 1 ,0,70.00,QWG, 0 , 0 \n0-050, 1 , 1 ,0,71.00,QWG, 0 , 0 \n");
  EXPECT_EQ(bothWest.job->EndStationValue, -50);

  // Beyond the last section: all of it from the start, then the out-of-data message.
  RawRun plus(book);
  plus.range("0+150", "5+000").go();
  EXPECT_EQ(plus.ccl(), "0+150, 1 , 1 ,0,74.00,QWG, 0 , 0 \n0+200, 1 , 1 ,0,75.00,QWG, 0 , 0 \n");
  EXPECT_EQ(plus.messages(), QStringList{plus.endOfData("0+200")});

  // Non-standard stations count every record, marker records too.
  RawRun ordinal("甲,0,70p\n乙,0pp\n丙,0,72p\n丁,0p\n戊,0,74p\n己,0,75p");
  ordinal.boxes.StationKindCode = StationKind::Numbered;
  ordinal.range("3", "5").go();
  EXPECT_EQ(ordinal.ccl(), "丙, 1 , 1 ,0,72.00,QWG, 0 , 0 \n丁,0p\n戊, 1 , 1 ,0,74.00,QWG, 0 , 0 \n");
  EXPECT_EQ(ordinal.messages(), QStringList{ordinal.finished()});
}

// No output may be the field book: refused before any file is created, the book untouched.
TEST(DistanceElevationRaw, OutputsNeverOverwriteTheBook) {
  const struct {
    const char* input;
    const char* save;
    const char* format;
  } cases[] = {
      {"X.txt", "X.ccl", "shuHDM"},  // the vertical text of X.ccl is X.txt
      {"X.csv", "X.ccl", "tyxhd"},   // the county csv of X.ccl is X.csv
      {"X.ccl", "X.ccl", "cgh"},
      {"X.ZD", "X.ccl", "nky"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    RawRun run("0+000,0,80p");
    const QByteArray bookBytes = test::ReadBytes(run.book());
    ASSERT_TRUE(QFile::rename(run.book(), run.dir.path(c.input)));
    run.boxes.InputFileName = run.dir.path(c.input);
    run.boxes.SaveFileName = run.dir.path(c.save);
    run.boxes.OutputFormatCode = *SecondFormatForCode(QString::fromUtf8(c.format));
    run.go();
    EXPECT_EQ(run.messages(), QStringList{ZhuanhuanTitle() + "|" + OutputIsInputMessage()});
    EXPECT_EQ(test::ReadBytes(run.dir.path(c.input)), bookBytes);
    EXPECT_EQ(QDir(run.dir.path()).entryList(QDir::Files), QStringList{c.input});
  }
}

// Boxes without a value are refused by the job function, and a format the dialog never offers by
// the worker, before any file is created.
TEST(DistanceElevationRaw, RefusesWhatHasNoValueOrNoLayout) {
  const struct {
    const char* start;
    const char* end;
    const char* format;
    const char* message;
  } cases[] = {
      {"0+000", "10", "cgh", "终点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：10"},
      {"10", "0+100", "cgh", "起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：10"},
      {"0+000", "0+100", "czj", "保存形式“czj”不能用于距离、高程模式数据计算，请重新选择！"},
  };
  for (const auto& c : cases) {
    RawRun run("0+000,0,80p");
    run.range(c.start, c.end);
    run.boxes.OutputFormatCode = *SecondFormatForCode(QString::fromUtf8(c.format));
    run.go();
    EXPECT_EQ(run.messages(), QStringList{ZhuanhuanTitle() + "|" + QString::fromUtf8(c.message)});
    EXPECT_FALSE(QFile::exists(run.boxes.SaveFileName));
  }
  RawRun missing("");
  QFile::remove(missing.book());
  missing.go();
  EXPECT_EQ(missing.messages(), QStringList{ZhuanhuanTitle() + "|" + CannotOpenMessage(missing.book())});
}

}  // namespace
}  // namespace velmora
