// Height differences into elevations: a field book rewritten with elevations in place of readings.
#include <gtest/gtest.h>

#include "fieldcalc/height_diff.h"
#include "level_support.h"

namespace velmora::test {
namespace {

const QString kTitle = QStringLiteral("数据计算错误提示");
const QString kOut = QStringLiteral("book(高差变高程).txt");

struct HeightDiffRun : FieldBookRun {
  explicit HeightDiffRun(const QString& book, const QString& unit = QStringLiteral("cm")) : FieldBookRun(book) {
    boxes.SaveFileName = path(QStringLiteral("book.txt"));
    boxes.ReadingUnitCode = *ReadingUnitOfWord(unit);
    boxes.EndStationText = QStringLiteral("3+000");
  }
  QString output() const { return out(kOut); }
};

TEST(HeightDiff, OutputName) {
  struct Case {
    const char* save;
    const char* out;
  } cases[] = {
      {"D:\\data\\X.txt", "D:\\data\\X(高差变高程).txt"}, {"/data/X.CSV", "/data/X(高差变高程).txt"},
      {"/data/X.ccl", "/data/X(高差变高程).txt"},        {"/data/X.bak", "/data/X(高差变高程).txt"},
      {"/data/X .txt", "/data/X(高差变高程).txt"},       {"/data/X.dat", "/data/X.dat(高差变高程).txt"},
      {"/data/X.BAK", "/data/X.BAK(高差变高程).txt"},
  };
  for (const Case& c : cases) EXPECT_EQ(HeightDiffOutputName(QString::fromUtf8(c.save)), QString::fromUtf8(c.out));
}

TEST(HeightDiff, RecordsBecomeElevations) {
  HeightDiffRun run(QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n"
                                   "0+050,12P\n"
                                   "0+100a,90,150,0hz,150,76.3hy,110P\n"
                                   "0+200,50,100,0,200p\n"));
  ConvertHeightDiff(run);
  EXPECT_EQ(run.output(), QStringLiteral("0+000, 0,88.88,-26,87.73,-52,87.60,13,86.63,36,87.27p\n"
                                         "0+050, 12P\n"
                                         "0+100a, 0hz,90.00,76.3hy,90.40p\n"
                                         "0+200, 0,49.00p\n"));
  EXPECT_EQ(run.heightDiffJob->SecondOutputFileName, run.path(kOut));
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("Velmora|计算数据终点桩号 :  0+200\r数据存盘文件名 ") +
                                        run.path(kOut) + QStringLiteral("\r按确定键继续 ...")});
}

TEST(HeightDiff, ReadingsInMetresGiveTheSameLine) {
  HeightDiffRun run(QStringLiteral("0+000,88.88,1.35,0,1.35,-26,2.50,-52,2.63,13,3.60,36,2.96p\n"),
                    QStringLiteral("m"));
  ConvertHeightDiff(run);
  EXPECT_EQ(run.output(), QStringLiteral("0+000, 0,88.88,-26,87.73,-52,87.60,13,86.63,36,87.27p\n"));
}

TEST(HeightDiff, StartAndEnd) {
  const QString book = QStringLiteral("0+000,10,0,0,0p\n0+050,12P\n0+100,10,0,0,0p\n3+000,10,0,0,0p\n3+500,10,0,0,0p\n");
  // Below the start: no line; a marker is not filtered; the end text ends the run after its record.
  HeightDiffRun run(book);
  run.boxes.StartStationText = QStringLiteral("0+100");
  ConvertHeightDiff(run);
  EXPECT_EQ(run.output(), QStringLiteral("0+050, 12P\n0+100, 0,10.00p\n3+000, 0,10.00p\n"));
  EXPECT_EQ(run.ui.messages().size(), 1u);

  // An end between two records: the run ends after the last record before it, the record past the
  // end not written.
  HeightDiffRun past(book);
  past.boxes.EndStationText = QStringLiteral("2+000");
  ConvertHeightDiff(past);
  EXPECT_EQ(past.output(), QStringLiteral("0+000, 0,10.00p\n0+050, 12P\n0+100, 0,10.00p\n"));
  ASSERT_EQ(past.messages().size(), 1);
  EXPECT_TRUE(past.messages().front().contains(QStringLiteral("计算数据终点桩号 :  0+100"))) << past.messages().front().toStdString();
}

TEST(HeightDiff, Failures) {
  const QString ok = QStringLiteral("0+000,10,0,0,0,5,1p\n");
  struct Case {
    const char* what;
    QString book;
    std::vector<Answer> answers;
    QStringList messages;  // "title|text"; "%1" stands for the field book's name
    QString output;  // a run ended by a fault writes nothing
  } cases[] = {
      // Named by the station before it and the token read, never by the last distance ("5").
      {"station without +, Abort", ok + QStringLiteral("5,10,0,0,0p\n"), {Answer::Abort},
       {kTitle + QStringLiteral("|    0+000桩号位置后无桩号，“5”不是桩号，\r检查终点桩号 ： 3+000。\r请检查文件%1")}, QString()},
      {"station without +, Ignore", ok + QStringLiteral("abc,10,0,0,0p\n"), {Answer::Ignore},
       {kTitle + QStringLiteral("|    0+000桩号位置后无桩号，“abc”不是桩号，\r检查终点桩号 ： 3+000。\r请检查文件%1"),
        kTitle + QStringLiteral("|该问题不能忽略，返回")},
       QString()},
      {"undefined station code, Ignore", QStringLiteral("0+000qq,10,0,0,0p\n"), {Answer::Ignore},
       {QStringLiteral("桩号后字符是否合理判断|0+000qq --- QQ\r字符没有定义，无法正常使用：桩号 0+000"),
        QStringLiteral("Velmora|计算数据终点桩号 :  0+000\r数据存盘文件名 %2\r按确定键继续 ...")},
       QStringLiteral("0+000qq, 0,10.00p\n")},
      {"undefined distance code, Abort", ok + QStringLiteral("0+100,10,0,0,0,5qq,1p\n"), {Answer::Abort},
       {QStringLiteral("桩号后字符是否合理判断|5qq --- QQ\r字符没有定义，无法正常使用：桩号 0+100 第 2 点")}, QString()},
      {"centre elevation with a code", ok + QStringLiteral("0+100j,10qq,0,0,0p\n"), {},
       {QStringLiteral("数据结束符错误提示|0+100\r10qq的高程位置只有p与pp可以输入，返回修改数据：")}, QString()},
      {"+ in a distance", ok + QStringLiteral("0+100,10,0,0+5,0p\n"), {},
       {kTitle + QStringLiteral("|0+100间距位置出现桩号,返回修改数据：0+5")}, QString()},
      {"+ in a reading", ok + QStringLiteral("0+100,10,0,0,0+5p\n"), {},
       {kTitle + QStringLiteral("|0高差位置出现桩号,返回修改数据：0+5p")}, QString()},
      // The book is read as the levelling computation reads it: a typo, an empty field or a value no
      // elevation can be computed from is named with its station, never written as a number.
      {"letter O for a zero in a reading", ok + QStringLiteral("0+100,10,0,0,10O.5p\n"), {},
       {kTitle + QStringLiteral("|0+100 桩号数据“10O.5”不是数值，返回修改数据。")}, QString()},
      {"empty centre elevation", ok + QStringLiteral("0+100,,0,0,0p\n"), {},
       {kTitle + QStringLiteral("|0+100 桩号数据“”为空，返回修改数据。")}, QString()},
      {"nan for a centre elevation", ok + QStringLiteral("0+100,nan,0,0,0p\n"), {},
       {kTitle + QStringLiteral("|0+100 桩号数据“nan”不是数值，返回修改数据。")}, QString()},
      {"a backsight of 1e308", ok + QStringLiteral("0+100,10,1e308,0,0p\n"), {},
       {kTitle + QStringLiteral("|0+100 桩号数据“1e308”超出计算范围，计算结果不是有限数值，返回修改数据。")}, QString()},
      {"a word for a distance", ok + QStringLiteral("0+100,10,0,abc,0p\n"), {},
       {kTitle + QStringLiteral("|0+100 桩号数据“abc”不是数值，返回修改数据。")}, QString()},
      {"a station typo", ok + QStringLiteral("0+1O0,10,0,0,0p\n"), {},
       {kTitle + QStringLiteral("|数据当前桩号 ：0+1O0\r桩号的数值部分“0+1O0”不是数值，数据读取紊乱。\r检查数据文件 :%1")},
       QString()},
      {"ends inside a record", ok + QStringLiteral("0+100,10,0,0"), {},
       {kTitle + QStringLiteral("|桩号 0+100 的断面数据不完整（缺少以p结尾的读数），文件已结束。\r计算停止，没有写入任何文件。\r请检查文件%1\r文件 %1 在第 2 行结束。")},
       QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HeightDiffRun run(c.book);
    for (Answer a : c.answers) run.ui.answer(a);
    ConvertHeightDiff(run);
    QStringList expected;
    for (const QString& m : c.messages) {
      expected << QString(m).replace(QStringLiteral("%1"), run.boxes.RawFileName)
                      .replace(QStringLiteral("%2"), run.path(kOut));
    }
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ(run.output(), c.output);
    if (c.output.isEmpty()) {
      EXPECT_FALSE(run.exists(kOut));
    }
  }
}

TEST(HeightDiff, SectionOfMorePointsThanTheBound) {
  QString book = QStringLiteral("0+000,10,0");
  for (int i = 0; i < 201; ++i) book += QStringLiteral(",%1,0").arg(i);
  HeightDiffRun run(book + QStringLiteral("p\n"));
  ConvertHeightDiff(run);
  EXPECT_EQ(run.messages().value(0), kTitle + QStringLiteral("|桩号 0+000 的断面点数超过 200 个，计算停止，没有写入任何文件。"
                                                             "\r请检查文件") +
                                         run.boxes.RawFileName);
  EXPECT_EQ(run.output(), QString());
}

TEST(HeightDiff, NeverReplacesTheFieldBook) {
  // A field book that is itself an earlier output, chosen again as the save name.
  HeightDiffRun run{QString()};
  const QByteArray book = "0+000,10,0,0,0p\r\n";
  run.boxes.RawFileName = run.path(kOut);
  WriteBytes(run.boxes.RawFileName, book);
  ConvertHeightDiff(run);
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("数据计算|计算后数据存盘文件名与原始文件名重复，请重新选择！")});
  EXPECT_EQ(ReadBytes(run.path(kOut)), book);

  // A field book that cannot be opened: no output.
  HeightDiffRun missing{QString()};
  ConvertHeightDiff(missing);
  EXPECT_EQ(missing.messages(),
            QStringList{kTitle + QStringLiteral("|原始数据文件无法打开，请检查文件：") + missing.boxes.RawFileName});
  EXPECT_FALSE(missing.exists(kOut));
}


// The output's bytes: CR LF after every line (a field book with bare line ends too), readings in mm.
TEST(HeightDiff, OutputBytesAndMillimetres) {
  HeightDiffRun run(QString(), QStringLiteral("mm"));
  WriteBytes(run.boxes.RawFileName, "0+000,88.88,1350,0,1350,-26,2500p\n0+050 , 12PP\n");
  ConvertHeightDiff(run);
  EXPECT_TRUE(SameBytes(ReadBytes(run.path(kOut)), "0+000, 0,88.88,-26,87.73p\r\n0+050, 12PP\r\n"));
}

}  // namespace
}  // namespace velmora::test
