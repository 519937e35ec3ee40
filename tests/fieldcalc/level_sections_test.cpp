// The levelling field-book computation: a field book in, a .ccl file and a second format out.
#include <QFile>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include <QDir>

#include <gtest/gtest.h>

#include "fieldcalc/feature_codes.h"
#include "fieldcalc/level_sections.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/station_value.h"
#include "level_support.h"
#include "platform/file_messages.h"
#include "platform/numtext.h"

namespace velmora::test {
namespace {

const QString kTitle = QStringLiteral("数据计算错误提示");

QString Data(const QString& name) { return DataPath(VELMORA_TEST_DATA, name); }

// One record through the computation; the .ccl text (without its CR LF).
QString CclOf(const QString& record, const QString& mode = QStringLiteral("ljj"),
              const QString& unit = QStringLiteral("m")) {
  FieldBookRun run(record + QStringLiteral("\n"));
  run.boxes.DistanceModeCode = *DistanceModeOfWord(mode);
  run.boxes.ReadingUnitCode = *ReadingUnitOfWord(unit);
  Compute(run);
  return run.out(QStringLiteral("book.ccl")).chopped(1);
}

TEST(LevelSections, FieldBookGivesCclAndCghByteForByte) {
  FieldBookRun run;
  QFile::copy(Data(QStringLiteral("level_book.txt")), run.path(QStringLiteral("book.txt")));
  run.boxes.EndStationText = QStringLiteral("0+200");
  run.boxes.ReadingUnitCode = ReadingUnit::Centimetre;
  Compute(run);

  EXPECT_TRUE(FilesEqual(run.path(QStringLiteral("book.ccl")), Data(QStringLiteral("level_book.ccl"))));
  EXPECT_TRUE(FilesEqual(run.path(QStringLiteral("book.cgh")), Data(QStringLiteral("level_book.cgh"))));
  // The station equal to the end text ends the run normally, before the end of the file.
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_EQ(run.ui.messages()[0].title, QStringLiteral("Velmora"));
  EXPECT_EQ(run.ui.messages()[0].text, QStringLiteral("计算数据终点桩号 : 0+200\r数据存盘文件名 ： ") +
                                           run.path(QStringLiteral("book.ccl")) + QStringLiteral("\r按确定键继续 ..."));
  EXPECT_EQ(run.job->SecondOutputFileName, run.path(QStringLiteral("book.cgh")));
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+200"));
  EXPECT_EQ(run.state.current.PointCount, 1);
  // The field book is only read.
  EXPECT_TRUE(FilesEqual(run.path(QStringLiteral("book.txt")), Data(QStringLiteral("level_book.txt"))));
}

TEST(LevelSections, AcceptanceRecordInCentimetres) {
  FieldBookRun run(QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n"));
  run.boxes.ReadingUnitCode = ReadingUnit::Centimetre;
  Compute(run);
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")),
            QStringLiteral("0+000, 5 , 3 ,0,87.60,26,87.73,52,88.88,65,86.63,88,87.27,SZY, 88.88, 1.35\n"));
  EXPECT_EQ(run.out(QStringLiteral("book.cgh")),
            QStringLiteral("0+000, 5 , 3 ,0.0,87.60,26.0,87.73,52.0,88.88,65.0,86.63,88.0,87.27\n"));
}

TEST(LevelSections, DistanceKindsUnitsAndCentre) {
  struct Case {
    const char* what;
    QString record;
    QString mode;
    QString unit;
    QString ccl;
  } cases[] = {
      {"intervals accumulate outward from the centre", QStringLiteral("0+000,100,1,-10,1,-15,1,0,1,5,1,20,1p"),
       QStringLiteral("jj"), QStringLiteral("m"),
       QStringLiteral("0+000, 5 , 3 ,0,100.00,10,100.00,25,100.00,30,100.00,50,100.00,SJJGC,100.00, 1.00")},
      {"only the zero point", QStringLiteral("0+000,50,1.5,0,1.5p"), QStringLiteral("ljj"), QStringLiteral("m"),
       QStringLiteral("0+000, 1 , 1 ,0,50.00,SZY, 50.00, 1.50")},
      {"a DX point that is not third makes K; a second DX is ignored",
       QStringLiteral("0+000,50,1,-20,1,-10,1,0,1,4dx,1,8DX,1p"), QStringLiteral("ljj"), QStringLiteral("m"),
       QStringLiteral("0+000, 5 , 4 ,0,50.00,10,50.00,20,50.00, 24DX,50.00, 28DX,50.00,SZY, 50.00, 1.00")},
      {"a reading ending in p in centimetres", QStringLiteral("0+000,10,100,0,296p"), QStringLiteral("ljj"),
       QStringLiteral("cm"), QStringLiteral("0+000, 1 , 1 ,0,8.04,SZY, 10.00, 1.00")},
      {"upper-case P and millimetres", QStringLiteral("0+000,10,1000,0,500,2.5,2960P"), QStringLiteral("ljj"),
       QStringLiteral("mm"), QStringLiteral("0+000, 2 , 1 ,0,10.50,2.5,8.04,SZY, 10.00, 1.00")},
      {"distances rounded to centimetres before sorting", QStringLiteral("0+000,10,1,0.004,1,-0.125,1p"),
       QStringLiteral("ljj"), QStringLiteral("m"),
       QStringLiteral("0+000, 2 , 2 ,0,10.00,0.13,10.00,SZY, 10.00, 1.00")},
      {"a coded fraction below one keeps its blank and loses its zero",
       QStringLiteral("0+000,10,1,0,1,0.5s,1p"), QStringLiteral("ljj"), QStringLiteral("m"),
       QStringLiteral("0+000, 2 , 1 ,0,10.00, .5S,10.00,SZY, 10.00, 1.00")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CclOf(c.record, c.mode, c.unit), c.ccl);
  }
}

TEST(LevelSections, EqualDistancesFollowTheExchangeSort) {
  // The exchange sort is not stable: equal distances end in the order it gives them, which a stable
  // sort would not; distances already in order stay as they are.
  const struct {
    const char* what;
    QString record;
    QString ccl;
  } cases[] = {
      {"of the two points at 5 the later one ends up first", QStringLiteral("0+000,10,0,5,1,5,2,0,0p"),
       QStringLiteral("0+000, 3 , 1 ,0,10.00,5,8.00,5,9.00,SZY, 10.00, 0.00")},
      {"in order, equal neighbours kept", QStringLiteral("0+000,10,0,0,1,5,2,5,3p"),
       QStringLiteral("0+000, 3 , 1 ,0,9.00,5,8.00,5,7.00,SZY, 10.00, 0.00")},
      {"only the last out of order: the equal pair is turned round",
       QStringLiteral("0+000,10,0,0,1,5,2,5,3,4,4p"),
       QStringLiteral("0+000, 4 , 1 ,0,9.00,4,6.00,5,7.00,5,8.00,SZY, 10.00, 0.00")},
      {"only the first out of order", QStringLiteral("0+000,10,0,6,1,0,2,5,3p"),
       QStringLiteral("0+000, 3 , 1 ,0,8.00,5,7.00,6,9.00,SZY, 10.00, 0.00")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CclOf(c.record), c.ccl);
  }
}

// Each record's trailer gives its own centre elevation and instrument height, also where a record
// is worked out in the storage a record before it used (batches of one, more records than are in
// flight), whether its values are that record's or not.
TEST(LevelSections, TrailerValuesAreEachRecordsOwn) {
  const QStringList heights = {QStringLiteral("10"), QStringLiteral("10"), QStringLiteral("12.5"), QStringLiteral("-0")};
  const QStringList readings = {QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("1")};
  QString book;
  QStringList trailers;
  for (int i = 0; i < 60; ++i) {
    const QString& h = heights[i % heights.size()];
    const QString& b = readings[i % readings.size()];
    book += QStringLiteral("0+%1,%2,%3,0,0p\n").arg(i, 3, 10, QLatin1Char('0')).arg(h, b);
  }
  const auto trailerOf = [](const QString& line) { return line.mid(line.indexOf(QStringLiteral("SZY,"))); };
  FieldBookRun whole(book);
  Compute(whole);
  const QStringList expected = whole.out(QStringLiteral("book.ccl")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(expected.size(), 60);
  EXPECT_EQ(trailerOf(expected[0]), QStringLiteral("SZY, 10.00, 1.00"));
  EXPECT_EQ(trailerOf(expected[1]), QStringLiteral("SZY, 10.00, 0.00"));
  EXPECT_EQ(trailerOf(expected[2]), QStringLiteral("SZY, 12.50, 1.00"));
  EXPECT_EQ(trailerOf(expected[3]), trailerOf(CclOf(QStringLiteral("0+000,-0,1,0,0p"))));

  FieldBookRun ones(book);
  Compute(ones, Parallelism{2, 1});
  const QStringList lines = ones.out(QStringLiteral("book.ccl")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 60);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(trailerOf(lines[i]), trailerOf(expected[i]));
  }
}

// A standard station's value: the number of its text joined around its first "+", after its
// prefix and code are cut off; a station whose number part is no number is refused.
TEST(LevelSections, StandardStationValues) {
  const struct {
    const char* station;
    std::optional<double> value;  // none: refused
  } cases[] = {
      {"0+000", 0},
      {"12+345.6", 12345.6},
      {"0+000.50", 0.5},
      {"0+0001e3", 1000},
      {"K1+250", 1250},
      {"1+250j", 1250},
      {"1+2+3", std::nullopt},
      {"1+2O0", std::nullopt},
      {"12345678901+234567890", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.station);
    FieldBookRun run(QString::fromLatin1(c.station) + QStringLiteral(",10,1,0,1p\n"));
    run.boxes.StartStationText = QStringLiteral("-1+000");
    run.boxes.EndStationText = QStringLiteral("100+000");
    run.ui.answer(Answer::Ignore);  // the code "J", undefined
    Compute(run);
    if (c.value) {
      EXPECT_EQ(run.state.current.CurrentStationValue, *c.value);
      EXPECT_TRUE(run.exists(QStringLiteral("book.ccl")));
    } else {
      ASSERT_FALSE(run.ui.messages().empty());
      EXPECT_TRUE(run.ui.messages().back().text.startsWith(QStringLiteral("数据当前桩号 ："))) << run.messages().join(u'\n').toStdString();
      EXPECT_FALSE(run.exists(QStringLiteral("book.ccl")));
    }
  }
}

TEST(LevelSections, StartFilterAndMarkers) {
  FieldBookRun run(QStringLiteral("0+000,10,1,0,1p\n0+050,12PP\n0+100,10,1,0,1p\n0+150,10,1,0,1p\n"));
  run.boxes.StartStationText = QStringLiteral("0+100");
  Compute(run);
  // The record before the start is dropped; the marker before it is still written.
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")),
            QStringLiteral("0+050, 12PP\n0+100, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"
                           "0+150, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"));
  EXPECT_EQ(run.out(QStringLiteral("book.cgh")), QStringLiteral("0+100, 1 , 1 ,0.0,10.00\n0+150, 1 , 1 ,0.0,10.00\n"));
}

// A "K" before the start is a prefix: "K0+250" starts at 250 m as "0+250" does, not at 0.
TEST(LevelSections, KStartIsValuedByItsNumberPart) {
  FieldBookRun run(QStringLiteral("0+000,10,1,0,1p\n0+250,10,1,0,1p\n"));
  run.boxes.StartStationText = QStringLiteral("K0+250");
  Compute(run);
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")), QStringLiteral("0+250, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"));
}

// The end is a value too: with "K0+100" in the book, the end typed "0+100" (or "ZK0+100") ends the
// run there with the finish message, as "K0+100" does; it is no station to run past, and no message
// that the end is beyond the book's stations.
TEST(LevelSections, EndReachedByValueWhateverThePrefix) {
  const QString book = QStringLiteral("K0+000,10,1,0,1p\nK0+100,10,1,0,1p\nK0+200,10,1,0,1p\n");
  for (const char* end : {"K0+100", "0+100", "ZK0+100", "0+100.0"}) {
    FieldBookRun run(book);
    run.boxes.EndStationText = QString::fromLatin1(end);
    Compute(run);
    SCOPED_TRACE(end);
    EXPECT_EQ(run.out(QStringLiteral("book.ccl")), QStringLiteral("K0+000, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"
                                                                 "K0+100, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"));
    ASSERT_EQ(run.ui.messages().size(), 1u);
    EXPECT_TRUE(run.ui.messages()[0].text.startsWith(QStringLiteral("计算数据终点桩号 : K0+100\r")))
        << run.ui.messages()[0].text.toStdString();
  }
}

// The last code read stays in CurrentSection after the run, as the vocabulary gives it, whatever
// became of the lookups that found it.
TEST(LevelSections, LastCodeReadOutlivesTheRun) {
  FieldBookRun run(QStringLiteral("0+000,10,1,-2zdm,1,0dx,1p\n"));
  Compute(run);
  int result = 0;
  QString name;
  FeatureNameForCode(QStringLiteral("DX"), result, name);
  ASSERT_FALSE(name.isEmpty());
  // The characters read here, where the address checks of a sanitizer build see every one.
  const auto chars = [](const QString& text) { return std::u16string(text.utf16(), text.utf16() + text.size()); };
  EXPECT_EQ(chars(run.state.current.TokenClass), u"DX");
  EXPECT_EQ(run.state.current.SectionPointTotal, result);
  EXPECT_EQ(chars(run.state.current.FeatureCodeValue), chars(name));
}

TEST(LevelSections, StationBeforeTheOriginIsValuedNegative) {
  FieldBookRun run(QStringLiteral("0-050,10,1,0,1p\n0+000,10,1,0,1p\n"));
  Compute(run);
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")), QStringLiteral("0+000, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"));
}

TEST(LevelSections, NonStandardStationsCountRecords) {
  QString book;
  for (int i = 1; i <= 60; ++i) book += QStringLiteral("断面%1,10,1,0,1p\n").arg(i);
  FieldBookRun run(book);
  run.boxes.StationKindCode = StationKind::Numbered;
  run.boxes.StartStationText = QStringLiteral("1");
  run.boxes.EndStationText = QStringLiteral("50");
  run.ui.answer(Answer::Ok);
  Compute(run);
  // No station is named "50": records 1 to 50 are written, the 51st ends the run unwritten.
  const QStringList lines = run.out(QStringLiteral("book.ccl")).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 50);
  EXPECT_EQ(lines.back(), QStringLiteral("断面50, 1 , 1 ,0,10.00,SZY, 10.00, 1.00"));
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_TRUE(run.ui.messages()[0].text.startsWith(QStringLiteral("计算数据终点桩号 : 断面50\r"))) << run.ui.messages()[0].text.toStdString();
  EXPECT_EQ(run.out(QStringLiteral("book.cgh")).count(QLatin1Char('\n')), 50);

  // An empty end box is 0: no record lies in the range, and nothing is written.
  FieldBookRun empty(book);
  empty.boxes.StationKindCode = StationKind::Numbered;
  empty.boxes.EndStationText = QString();
  Compute(empty);
  EXPECT_FALSE(QFileInfo::exists(empty.path(QStringLiteral("book.ccl"))));
  ASSERT_EQ(empty.ui.messages().size(), 1u);
  EXPECT_TRUE(empty.ui.messages()[0].text.contains(QStringLiteral("范围内没有断面"))) << empty.ui.messages()[0].text.toStdString();
}

// The end box of numbered sections: a number read whole (or the "+" form kept from standard
// stations, "3+000" being 3), compared with the count of records read; the run ends at a station
// written as the box is, or at the first record past the count (not written). A typo is refused naming it.
TEST(LevelSections, NumberedSectionsEndAtTheirEndBox) {
  const QString book = QStringLiteral("a,10,1,0,1p\nb,10,1,0,1p\n3,10,1,0,1p\nd,10,1,0,1p\ne,10,1,0,1p\n");
  struct Case {
    const char* end;
    int lines;           // records written
    const char* message;  // the message's beginning
  } cases[] = {
      {"3", 3, "计算数据终点桩号 : 3"},
      {"4", 4, "计算数据终点桩号 : d"},
      {"4+000", 4, "计算数据终点桩号 : d"},
      {"4O", 0, "终点桩号“4O”既不是桩号也不是数字，请重新输入！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    FieldBookRun run(book);
    run.boxes.StationKindCode = StationKind::Numbered;
    run.boxes.StartStationText = QStringLiteral("1");
    run.boxes.EndStationText = QString::fromLatin1(c.end);
    Compute(run);
    ASSERT_EQ(run.ui.messages().size(), 1u);
    EXPECT_TRUE(run.ui.messages()[0].text.startsWith(QString::fromUtf8(c.message))) << run.ui.messages()[0].text.toStdString();
    EXPECT_EQ(run.out(QStringLiteral("book.ccl")).count(QLatin1Char('\n')), c.lines);
  }
}

TEST(LevelSections, SecondFormatsAndTheirFiles) {
  FieldBookRun run(QStringLiteral("1+250,10,1,-5,1.5,0,1,5,0.5p\n"));
  run.boxes.OutputFormatCode = SecondFormat::Nky;
  run.boxes.EndStationText = QStringLiteral("1+250");
  Compute(run);
  EXPECT_EQ(run.job->SecondOutputFileName, run.path(QStringLiteral("book.HDM")));
  EXPECT_EQ(run.out(QStringLiteral("book.HDM")),
            QStringLiteral("01250, 10.00,  3 \n  -5.0, 9.50\n  0.0, 10.00\n  5.0, 10.50\n"));
  EXPECT_EQ(run.out(QStringLiteral("book.ZD")), QStringLiteral("01250, 0, 10.00,\n"));
}

// Each failure of the table: its message, buttons, icon and title, and what is kept (whole or nothing:
// a run ended by a fault leaves no output).
TEST(LevelSections, FailuresEndTheRunOrGoOn) {
  const QString ok = QStringLiteral("0+000,10,1,0,1p\n");
  const QString okLine = QStringLiteral("0+000, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n");
  struct Case {
    const char* what;
    QString book;
    std::vector<Answer> answers;
    QString title;
    QString text;  // of the first message; "%1" stands for the field book's name
    Buttons buttons;
    Icon icon;
    QString ccl;  // kept when the run has ended: a fault keeps nothing, an ended book what it saved
  } cases[] = {
      {"station without + or -, Abort", ok + QStringLiteral("abc,10,1,0,1p\n"), {Answer::Abort}, kTitle,
       QStringLiteral("    0+000桩号位置后无桩号，“abc”不是桩号，\r检查终点桩号 ： 10+000。\r请检查文件%1"), Buttons::AbortRetryIgnore,
       Icon::Critical, QString()},
      {"undefined code on a distance, Abort", QStringLiteral("0+000,10,1,0,1,5qq,1p\n"), {Answer::Abort},
       QStringLiteral("桩号后字符是否合理判断"), QStringLiteral("5qq --- QQ\r字符没有定义，无法正常使用：桩号 0+000 第 2 点"),
       Buttons::AbortRetryIgnore, Icon::None, QString()},
      {"undefined code on a distance, Ignore keeps the number", QStringLiteral("0+000,10,1,0,1,5qq,1p\n"),
       {Answer::Ignore}, QStringLiteral("桩号后字符是否合理判断"),
       QStringLiteral("5qq --- QQ\r字符没有定义，无法正常使用：桩号 0+000 第 2 点"), Buttons::AbortRetryIgnore, Icon::None,
       QStringLiteral("0+000, 2 , 1 ,0,10.00,5,10.00,SZY, 10.00, 1.00\n")},
      {"undefined code on a station, Retry", QStringLiteral("0+000qq,10,1,0,1p\n"), {Answer::Retry},
       QStringLiteral("桩号后字符是否合理判断"), QStringLiteral("0+000qq --- QQ\r字符没有定义，无法正常使用：桩号 0+000"),
       Buttons::AbortRetryIgnore, Icon::None, QString()},
      {"no zero point, Ignore writes the record", QStringLiteral("0+000,10,1,-2,1,3,1p\n"), {Answer::Ignore},
       QStringLiteral("数据计算提示"), QStringLiteral("0+000没有 0 点数据尚存错误 1处"), Buttons::AbortRetryIgnore,
       Icon::Information, QStringLiteral("0+000, 2 , 2 ,0,10.00,5,10.00,SZY, 10.00, 1.00\n")},
      {"no zero point, Abort", QStringLiteral("0+000,10,1,-2,1,3,1p\n"), {Answer::Abort},
       QStringLiteral("数据计算提示"), QStringLiteral("0+000没有 0 点数据尚存错误 1处"), Buttons::AbortRetryIgnore,
       Icon::Information, QString()},
      // An empty line before more data ends the book: named with its line and the station before it.
      {"empty station", ok + QStringLiteral("\n0+100,10,1,0,1p\n"), {}, QStringLiteral("横断数据计算提示!"),
       QStringLiteral("桩号 0+000 之后是空行：记录簿在此结束，其后的数据没有读取。计算结束，之前的断面已存盘。\r"
                      "如数据存在问题，请返回修改原始数据重新计算。\r错误在文件 %1 第 2 行。"),
       Buttons::Ok, Icon::Question, okLine},
      {"empty first line", QStringLiteral("\n0+100,10,1,0,1p\n"), {}, QStringLiteral("横断数据计算提示!"),
       QStringLiteral("记录簿开头是空行：记录簿在此结束，其后的数据没有读取。没有写入任何文件。\r错误在文件 %1 第 1 行。"),
       Buttons::Ok, Icon::Question, QString()},
      {"+ in the centre elevation", ok + QStringLiteral("0+100,0+200,1,0,1p\n"), {}, kTitle,
       QStringLiteral("0+100高程位置出现 + 号,返回修改数据：0+200"), Buttons::Ok, Icon::Critical, QString()},
      {"centre elevation with a code", ok + QStringLiteral("0+100,10ab,1,0,1p\n"), {},
       QStringLiteral("数据结束符错误提示"), QStringLiteral("0+100\r10ab的高程位置只有p与pp可以输入，返回修改数据："),
       Buttons::Ok, Icon::Critical, QString()},
      {"+ in the backsight", ok + QStringLiteral("0+100,10,0+1,0,1p\n"), {}, kTitle,
       QStringLiteral("0+100仪器高位置出现桩号,返回修改数据：0+1"), Buttons::Ok, Icon::Critical, QString()},
      {"+ in a distance", ok + QStringLiteral("0+100,10,1,0,1,0+5,1p\n"), {}, kTitle,
       QStringLiteral("0间距位置出现桩号,返回修改数据：0+5"), Buttons::Ok, Icon::Critical, QString()},
      {"+ in a reading", ok + QStringLiteral("0+100,10,1,0,1,5,0+1p\n"), {}, kTitle,
       QStringLiteral("5高差位置出现桩号,返回修改数据：0+1p"), Buttons::Ok, Icon::Critical, QString()},
      // A typo or a value no result can be computed from is named, never written as a number.
      {"letter O for a zero in a reading", ok + QStringLiteral("0+100,10,1,0,1,5,1O.5p\n"), {}, kTitle,
       QStringLiteral("0+100 桩号数据“1O.5”不是数值，返回修改数据。"), Buttons::Ok, Icon::Critical, QString()},
      {"readings of 1e308", ok + QStringLiteral("0+100,10,1e308,0,1e308,5,1e308p\n"), {}, kTitle,
       QStringLiteral("0+100 桩号数据“1e308”超出计算范围，计算结果不是有限数值，返回修改数据。"), Buttons::Ok,
       Icon::Critical, QString()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldBookRun run(c.book);
    for (Answer a : c.answers) run.ui.answer(a);
    Compute(run);
    ASSERT_FALSE(run.ui.messages().empty());
    const RecordedMessage& m = run.ui.messages()[0];
    EXPECT_EQ(m.title, c.title);
    EXPECT_EQ(m.text, QString(c.text).replace(QStringLiteral("%1"), run.boxes.RawFileName));
    EXPECT_EQ(m.buttons, c.buttons);
    EXPECT_EQ(m.icon, c.icon);
    EXPECT_EQ(run.out(QStringLiteral("book.ccl")), c.ccl);
    if (c.ccl.isEmpty()) {
      EXPECT_FALSE(run.exists(QStringLiteral("book.ccl")));
    }
    EXPECT_EQ(run.ui.pendingAnswers(), 0u);
  }
}

// Texts the zero-point shortcut passes read as 1 or more in magnitude: random texts of digits,
// points, signs, blanks, exponents and letters, and the cases at its edges.
TEST(LevelSections, LeadsWithOneOrMoreOnlyWhereReadingGivesOneOrMore) {
  struct {
    const char* text;
    bool passes;
  } cases[] = {
      {"1", true},      {"-2.55", true}, {" 9.", true},  {"+1.004", true}, {"123456789012345", true},
      {"1234567890123456", false},       {"0", false},   {"0.5", false},   {".7", false},
      {"1e-3", false},  {"5E2", false},  {"1e", false},  {"", false},      {"-", false},
      {"7hy", true},    {"a1", false},   {"00.1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadsWithOneOrMore(c.text), c.passes) << c.text;

  std::mt19937_64 rng(68);
  const char alphabet[] = "0123456789012345678901234567890123456789..--+ eEx";
  std::uniform_int_distribution<size_t> length(0, 24), pick(0, sizeof alphabet - 2);
  int passed = 0;
  for (int i = 0; i < 200000; ++i) {
    std::string text(length(rng), ' ');
    for (char& c : text) c = alphabet[pick(rng)];
    if (!LeadsWithOneOrMore(text)) continue;
    ++passed;
    ASSERT_GE(std::fabs(LeadingNumber(std::string_view(text))), 1.0) << text;
  }
  EXPECT_GT(passed, 1000);
}

// A distance written to the centimetre needs no rounding: where ReadsWholeCentimetres says so, the
// rounding at two decimals gives the value read, bit for bit, on random texts of every length, sign
// and count of decimals (and a few that it must leave to the rounding).
TEST(LevelSections, DistancesWrittenToTheCentimetreAreTheirOwnRounding) {
  struct {
    const char* text;
    bool passes;
  } cases[] = {
      {"12.34", true},  {"-0.5", true},  {"7", true},      {"123456789012.34", true}, {"1234567890123.45", false},
      {"1.234", false}, {"15e-3", false}, {"1.5E1", false}, {" 2.5 ", true},          {"2.50 ", false},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadsWholeCentimetres(c.text), c.passes) << c.text;

  std::mt19937_64 rng(84);
  std::uniform_int_distribution<int> length(1, 15), digit(0, 9), decimals(0, 3), coin(0, 3);
  int passed = 0;
  for (int i = 0; i < 2000000; ++i) {
    std::string text = coin(rng) == 0 ? "-" : "";
    const int n = length(rng);
    const int d = std::min(decimals(rng), n);
    for (int k = 0; k < n; ++k) {
      if (k == n - d) text += '.';
      text += static_cast<char>('0' + digit(rng));
    }
    const std::optional<double> v = StrictNumber(std::string_view(text));
    ASSERT_TRUE(v.has_value()) << text;
    if (!ReadsWholeCentimetres(text) || *v == 0) continue;
    ++passed;
    ASSERT_EQ(RoundHalfAwayFromZero(*v, 2), *v) << text;
    ASSERT_EQ(std::signbit(RoundHalfAwayFromZero(*v, 2)), std::signbit(*v)) << text;
  }
  EXPECT_GT(passed, 1000000);
  // Any text the strict reading takes: exponents, blanks and signs where they fall.
  const char alphabet[] = "0123456789012345678901234567890123456789..--+ eE";
  std::uniform_int_distribution<size_t> any(1, 16), pick(0, sizeof alphabet - 2);
  for (int i = 0; i < 2000000; ++i) {
    std::string text(any(rng), ' ');
    for (char& c : text) c = alphabet[pick(rng)];
    const std::optional<double> v = StrictNumber(std::string_view(text));
    if (!v || *v == 0 || !ReadsWholeCentimetres(text)) continue;
    ASSERT_EQ(RoundHalfAwayFromZero(*v, 2), *v) << text;
  }
}

// A section has its zero point when a distance rounds to 0 at two decimals, however it is written.
TEST(LevelSections, ZeroPointIsADistanceRoundingToZero) {
  struct {
    const char* distance;
    bool asked;
  } cases[] = {{"0", false},    {"0.004", false}, {"-0.0049", false}, {"1e-3", false}, {".00", false},
               {"0.005", true}, {"1", true},      {"-0.01", true},    {"5e-2", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.distance);
    FieldBookRun run(QStringLiteral("0+000,10,1,%1,1,3,1p\n").arg(QLatin1String(c.distance)));
    run.ui.answer(Answer::Ignore);
    Compute(run);
    const bool asked = run.ui.messages().front().title == QStringLiteral("数据计算提示");
    EXPECT_EQ(asked, c.asked);
    EXPECT_EQ(run.out(QStringLiteral("book.ccl")).count(QLatin1Char('\n')), 1);
  }
}

// The sections are worked out on worker threads in batches and written in the order of the book:
// batches of one or two sections write the very bytes, ask the very questions and leave the very
// state that one batch for the whole book does, also where a failure ends the run midway (nothing
// after it is written) and where a section before the start is dropped.
// Records the workers read whole on their bytes, among records only the reading loop takes on (a
// marker, a question, a failure, blanks, a lone CR, a GBK station): batches of one or two records
// switch between the two roads at nearly every record, a batch of 256 stays in the reading loop
// after its first irregular record. Every byte, message and the state the run leaves must agree.
TEST(LevelSections, BatchesOfAnySizeGiveTheSameRun) {
  const QString head = QStringLiteral(
      "0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n"
      "0+010,12P\n"
      "0+020j,90.00,150,-10hz,120,0dx,150,8.5,160,20hy,210p\n"
      "0+030,10,1,-2,1,3,1p\n"
      "0+040,10,1,0,1,5qq,1p\n"
      "0+050,10,1,0,1,-3,2,6,1.5,-1e-3,2p\n");
  const QString tail = QStringLiteral("0+070,10,1,0,1p\n0+080,20,1,-4,1,0,2,4zdm,3p\n");
  const QString counted = QStringLiteral(
      "a,10,1,0,1p\nc,10,1,-3,1,3,1p\nb,10,1,0,1,-3k,1p\nd,10,1,0,1,5qq,1p\n断面,10,1,0,1p\nf,10,1,0,1p\n"
      "g,10,1,0,1p\nh,10,1,0,1p\ni,10,1,0,1p\nj,10,1,0,1p\nk,10,1,0,1p\nl,10,1,0,1p\n");
  struct Case {
    const char* what;
    QString book;
    QString start;
    QString end;
    int cclLines;
    QString kind = QStringLiteral("y");
  } cases[] = {
      {"to the end", head + tail, QStringLiteral("0+000"), QStringLiteral("10+000"), 8},
      {"a failure midway (nothing kept)", head + QStringLiteral("0+060,10,1,0,1,0+5,1p\n") + tail,
       QStringLiteral("0+000"), QStringLiteral("10+000"), 0},
      {"from a later start", head + tail, QStringLiteral("0+005"), QStringLiteral("10+000"), 7},
      // The stations rise through the whole book: a book stepping back is refused before the run.
      {"the end station reached", head + tail + QStringLiteral("0+090,10,1,0,1p\n"), QStringLiteral("0+000"),
       QStringLiteral("0+070"), 7},
      {"the end station passed", head + tail, QStringLiteral("0+000"), QStringLiteral("0+065"), 6},
      {"the end station measured twice", head + tail + QStringLiteral("0+080,10,1,0,1p\n0+090,10,1,0,1p\n"),
       QStringLiteral("0+000"), QStringLiteral("0+080"), 9},
      {"blanks, a lone CR, a one-letter code", head + QStringLiteral(" 0+060 , 10, 1,-3k ,1 , 0 ,2 p\r0+065,10,1,0,1P\n") + tail,
       QStringLiteral("0+000"), QStringLiteral("10+000"), 10},
      {"cut short (nothing kept)", head + QStringLiteral("0+060,10,1,0,1p\n0+090,10,1,0"), QStringLiteral("0+000"),
       QStringLiteral("10+000"), 0},
      {"a record longer than a worker takes", head + QStringLiteral("0+060,10,1,0,1,") + QString(70000, u'0') +
           QStringLiteral("1,2p\n") + tail,
       QStringLiteral("0+000"), QStringLiteral("10+000"), 9},
      {"counted stations", counted, QStringLiteral("1"), QStringLiteral("10"), 10, QStringLiteral("n")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    struct Result {
      QString ccl, cgh;
      QStringList messages;
      CurrentSection cur;
    };
    const auto runWith = [&](size_t batch) {
      FieldBookRun run(c.book);
      run.boxes.StartStationText = c.start;
      run.boxes.EndStationText = c.end;
      run.boxes.StationKindCode = c.kind == QLatin1String("n") ? StationKind::Numbered : StationKind::Standard;
      run.ui.answer(Answer::Ignore);  // no zero point in 0+030 (c)
      run.ui.answer(Answer::Ignore);  // the undefined code of 0+040 (d)
      Compute(run, Parallelism{0, batch});
      QStringList messages = run.messages();
      messages.replaceInStrings(run.path(QStringLiteral("book.")), QStringLiteral("book."));  // each its folder
      return Result{run.out(QStringLiteral("book.ccl")), run.out(QStringLiteral("book.cgh")), messages,
                    run.state.current};
    };
    const Result whole = runWith(256);
    EXPECT_EQ(whole.ccl.count(QLatin1Char('\n')), c.cclLines);
    EXPECT_EQ(whole.messages.size(), 3);
    for (const size_t batch : {1, 2}) {
      SCOPED_TRACE(batch);
      const Result r = runWith(batch);
      EXPECT_EQ(r.ccl, whole.ccl);
      EXPECT_EQ(r.cgh, whole.cgh);
      EXPECT_EQ(r.messages, whole.messages);
      // What the run leaves of the last records read, for the windows that show it.
      EXPECT_EQ(r.cur.CurrentStationText, whole.cur.CurrentStationText);
      EXPECT_EQ(r.cur.CurrentStationValue, whole.cur.CurrentStationValue);
      EXPECT_EQ(r.cur.PointCount, whole.cur.PointCount);
      EXPECT_EQ(r.cur.CentreIndex, whole.cur.CentreIndex);
      EXPECT_EQ(r.cur.TokenText, whole.cur.TokenText);
      EXPECT_EQ(r.cur.StationWorkText, whole.cur.StationWorkText);
      EXPECT_EQ(r.cur.TokenClass, whole.cur.TokenClass);
      EXPECT_EQ(r.cur.TokenSuffixFlag, whole.cur.TokenSuffixFlag);
      EXPECT_EQ(r.cur.SectionPointTotal, whole.cur.SectionPointTotal);
      EXPECT_EQ(r.cur.FeatureCodeValue, whole.cur.FeatureCodeValue);
    }
  }
}

TEST(LevelSections, StationMessageIgnoredStillEndsTheRun) {
  FieldBookRun run(QStringLiteral("0+000,10,1,0,1p\nabc,10,1,0,1p\n0+100,10,1,0,1p\n"));
  run.ui.answer(Answer::Ignore);
  Compute(run);
  EXPECT_EQ(run.messages().last(), kTitle + QStringLiteral("|运行结束，请检查数据计算结果是否正确。"));
  EXPECT_EQ(run.ui.messages().back().icon, Icon::Critical);
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")), QStringLiteral("0+000, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"));
}

// An end between two records ends the run after the last record before it: the record past the end
// is not written, and the end message names the last one written (no word of an end beyond the data).
TEST(LevelSections, EndValuePassedEndsBeforeTheRecordPastIt) {
  FieldBookRun run(QStringLiteral("0+000,10,1,0,1p\n0+300,10,1,0,1p\n0+400,10,1,0,1p\n"));
  run.boxes.EndStationText = QStringLiteral("0+250");
  Compute(run);
  ASSERT_EQ(run.messages().size(), 1);
  EXPECT_TRUE(run.messages().front().startsWith(QStringLiteral("Velmora|计算数据终点桩号 : 0+000\r"))) << run.messages().front().toStdString();
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")).count(QLatin1Char('\n')), 1);
  EXPECT_EQ(run.out(QStringLiteral("book.cgh")).count(QLatin1Char('\n')), 1);
}

// A coded station answered Ignore keeps its code in the .ccl file and loses it in the second format;
// the marker of a coded station ends the run at the end text; the normal end names the last station.
TEST(LevelSections, CodedStationsMarkersAndTheNormalEnd) {
  FieldBookRun run(QStringLiteral("0+000qq,10,1,0,1p\n0+050j,12P\n0+100,10,1,-2,1,3,1p\n0+150,10,1,-2,1,3,1p\n"));
  for (Answer a : {Answer::Ignore, Answer::Ignore, Answer::Ignore}) run.ui.answer(a);
  Compute(run);
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")),
            QStringLiteral("0+000qq, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n0+050j, 12P\n"
                           "0+100, 2 , 2 ,0,10.00,5,10.00,SZY, 10.00, 1.00\n"
                           "0+150, 2 , 2 ,0,10.00,5,10.00,SZY, 10.00, 1.00\n"));
  EXPECT_EQ(run.out(QStringLiteral("book.cgh")),
            QStringLiteral("0+000, 1 , 1 ,0.0,10.00\n0+100, 2 , 2 ,0.0,10.00,5.0,10.00\n"
                           "0+150, 2 , 2 ,0.0,10.00,5.0,10.00\n"));
  EXPECT_EQ(run.messages(),
            (QStringList{QStringLiteral("桩号后字符是否合理判断|0+000qq --- QQ\r字符没有定义，无法正常使用：桩号 0+000"),
                         QStringLiteral("数据计算提示|0+100没有 0 点数据尚存错误 1处"),
                         QStringLiteral("数据计算提示|0+150没有 0 点数据尚存错误 2处"),
                         QStringLiteral("Velmora|计算数据终点桩号 : 0+150\r数据存盘文件名 ： ") +
                             run.path(QStringLiteral("book.ccl")) + QStringLiteral("\r按确定键继续 ...")}));
  EXPECT_EQ(run.ui.messages().back().buttons, Buttons::Ok);
  EXPECT_EQ(run.ui.messages().back().icon, Icon::None);

  FieldBookRun marker(QStringLiteral("0+000,10,1,0,1p\n0+050j,12P\n0+100,10,1,0,1p\n"));
  marker.boxes.EndStationText = QStringLiteral("0+050");
  Compute(marker);
  EXPECT_EQ(marker.out(QStringLiteral("book.ccl")), QStringLiteral("0+000, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n0+050j, 12P\n"));
  ASSERT_EQ(marker.ui.messages().size(), 1u);
  EXPECT_TRUE(marker.ui.messages()[0].text.startsWith(QStringLiteral("计算数据终点桩号 : 0+050\r")));
}

// What the computation does where a field book or a job would otherwise do harm.
TEST(LevelSections, RefusesAnOutputThatNamesTheFieldBook) {
  const QByteArray book = "0+000,10,1,0,1p\r\n";
  for (const char* format : {"KSS", "cgh"}) {
    SCOPED_TRACE(format);
    FieldBookRun run;
    WriteBytes(run.path(QStringLiteral("book.txt")), book);
    run.boxes.OutputFormatCode = SecondFormatForCode(QString::fromLatin1(format));
    // KSS writes "book.txt" beside "book.ccl"; with cgh the .ccl name itself is the field book.
    if (QLatin1String(format) == QLatin1String("cgh")) run.boxes.RawFileName = run.path(QStringLiteral("book.ccl"));
    if (QLatin1String(format) == QLatin1String("cgh")) WriteBytes(run.path(QStringLiteral("book.ccl")), book);
    Compute(run);
    EXPECT_EQ(run.messages(),
              QStringList{QStringLiteral("数据计算|计算后数据存盘文件名与原始文件名重复，请重新选择！")});
    EXPECT_EQ(ReadBytes(run.boxes.RawFileName), book);
    EXPECT_FALSE(run.exists(QStringLiteral("book.cgh")));
  }
}

TEST(LevelSections, MissingFieldBookCreatesNothing) {
  FieldBookRun run;
  Compute(run);
  EXPECT_EQ(run.messages(), QStringList{kTitle + QStringLiteral("|原始数据文件无法打开，请检查文件：") +
                                        run.boxes.RawFileName});
  EXPECT_FALSE(run.exists(QStringLiteral("book.ccl")));
  EXPECT_FALSE(run.exists(QStringLiteral("book.cgh")));
}

// The book ends inside a record: refused naming that record's section (never the one before it),
// nothing written.
TEST(LevelSections, FieldBookEndingInsideARecord) {
  for (const char* tail : {"0+100,10,1,0,1,5", "0+100", "0+100,10", "0+100,10,1,0"}) {
    SCOPED_TRACE(tail);
    FieldBookRun run(QStringLiteral("0+000,10,1,0,1p\n0+050,12P\n") + QLatin1String(tail));
    Compute(run);
    EXPECT_EQ(run.messages(), QStringList{kTitle + QStringLiteral("|桩号 0+100 的断面数据不完整（缺少以p结尾的读数），文件已结束。\r"
                                                                  "计算停止，没有写入任何文件。\r请检查文件") +
                                          run.boxes.RawFileName + QStringLiteral("\r文件 ") + run.boxes.RawFileName +
                                          QStringLiteral(" 在第 3 行结束。")});
    EXPECT_FALSE(run.exists(QStringLiteral("book.ccl")));
    EXPECT_FALSE(run.exists(QStringLiteral("book.cgh")));
  }
  FieldBookRun first(QStringLiteral("0+000,10,1,0"));
  Compute(first);
  EXPECT_TRUE(first.messages().value(0).contains(QStringLiteral("桩号 0+000 的断面数据不完整（缺少以p结尾的读数），文件已结束。")));
}

TEST(LevelSections, SectionOfMorePointsThanTheBound) {
  auto book = [](int points) {
    QString s = QStringLiteral("0+000,10,1,0,1p\n0+100,10,1");
    for (int i = 0; i < points; ++i) s += QStringLiteral(",%1,1").arg(i);
    return s + QStringLiteral("p\n");
  };
  FieldBookRun full(book(kFieldBookPointBound));
  Compute(full);
  EXPECT_EQ(full.state.current.PointCount, kFieldBookPointBound);
  EXPECT_EQ(full.out(QStringLiteral("book.ccl")).count(QLatin1Char('\n')), 2);

  FieldBookRun over(book(kFieldBookPointBound + 1));
  Compute(over);
  EXPECT_EQ(over.messages(), QStringList{kTitle + QStringLiteral("|桩号 0+100 的断面点数超过 200 个，计算停止，没有写入任何文件。"
                                                                 "\r请检查文件") +
                                         over.boxes.RawFileName});
  EXPECT_FALSE(over.exists(QStringLiteral("book.ccl")));
}

TEST(LevelSections, AllPointsLeftOfTheCentreKeepACentreWithinTheSection) {
  FieldBookRun run(QStringLiteral("0+000,10,1,-10,1,-5,1p\n"));
  run.ui.answer(Answer::Ignore);  // no zero point
  run.boxes.DistanceModeCode = DistanceMode::Intervals;
  Compute(run);
  // Intervals -10 and -5 left of a centre at 0: positions -15 and -5.
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")), QStringLiteral("0+000, 2 , 2 ,0,10.00,10,10.00,SJJGC,10.00, 1.00\n"));
  EXPECT_EQ(run.out(QStringLiteral("book.cgh")), QStringLiteral("0+000, 2 , 2 ,0.0,10.00,10.0,10.00\n"));
}

// Intervals out of their order (a negative one right of the centre, a positive one left of it) put
// the centre on the wrong point: the section is refused naming the station and the point, nothing
// written.
TEST(LevelSections, IntervalsOutOfOrderAreRefused) {
  const struct {
    const char* book;
    const char* says;
  } cases[] = {
      {"0+000,10,1,-10,1,0,1,-5,1p\n", "桩号 0+000 第 3 点的间距 -5 在中桩右侧为负"},
      {"0+000,10,1,-10,1,4,1,0,1,6,1p\n", "桩号 0+000 第 2 点的间距 4 在中桩左侧为正"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book);
    FieldBookRun run(QString::fromUtf8(c.book));
    run.boxes.DistanceModeCode = DistanceMode::Intervals;
    Compute(run);
    ASSERT_EQ(run.messages().size(), 1);
    EXPECT_TRUE(run.messages()[0].contains(QString::fromUtf8(c.says))) << run.messages()[0].toStdString();
    EXPECT_FALSE(run.exists(QStringLiteral("book.ccl")));
  }
}

// The boxes the window's job function refuses: no job is made, nothing is read or created.
TEST(LevelSections, BoxesTheJobFunctionRefuses) {
  struct Case {
    const char* what;
    void (*set)(LevelSectionsBoxes&);
    QString message;  // "title|text"
  } cases[] = {
      {"no second format (名称待定)", [](LevelSectionsBoxes& b) { b.OutputFormatCode.reset(); },
       QStringLiteral("Velmora|请选择数据保存形式（“名称待定”不能计算）！")},
      {"standard start without +", [](LevelSectionsBoxes& b) { b.StartStationText = QStringLiteral("0"); },
       QStringLiteral("Velmora|起点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：0")},
      {"standard end without +", [](LevelSectionsBoxes& b) { b.EndStationText = QStringLiteral("0100"); },
       QStringLiteral("Velmora|终点桩号应为标准桩号（公里+米或公里-米，如 0+000、0-050），请重新输入：0100")},
      {"a numbered box that is no number",
       [](LevelSectionsBoxes& b) {
         b.StationKindCode = StationKind::Numbered;
         b.StartStationText = QStringLiteral("1");
         b.EndStationText = QStringLiteral("5O");
       },
       kTitle + QStringLiteral("|") + NumberedRangeBoxesRefusal(QStringLiteral("1"), QStringLiteral("5O"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FieldBookRun run(QStringLiteral("0+000,10,1,0,1p\n"));
    c.set(run.boxes);
    Compute(run);
    EXPECT_FALSE(run.job);
    EXPECT_EQ(run.messages(), QStringList{c.message});
    EXPECT_FALSE(run.exists(QStringLiteral("book.ccl")));
  }
  // The box a range refusal names, for the window to put the focus in.
  LevelSectionsBoxes end = FieldBookRun().boxes;
  end.EndStationText = QStringLiteral("0100");
  EXPECT_EQ(MakeLevelSectionsJob(end).refusal().box, QStringLiteral("Text2"));
}

// Stations before the origin are read by value in the range boxes, as every tool reads them: a range
// from "0-050" takes the section at -50 m and leaves the one before it.
TEST(LevelSections, ARangeBeforeTheOriginIsReadByValue) {
  FieldBookRun run(QStringLiteral("0-100,10,1,0,1p\n0-050,10,1,0,1p\n0+000,10,1,0,1p\n"));
  run.boxes.StartStationText = QStringLiteral("0-050");
  run.boxes.EndStationText = QStringLiteral("0+000");
  Compute(run);
  const QString out = run.out(QStringLiteral("book.ccl"));
  EXPECT_FALSE(out.contains(QStringLiteral("0-100"))) << out.toStdString();
  EXPECT_TRUE(out.startsWith(QStringLiteral("0-050,"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QStringLiteral("\n0+000,"))) << out.toStdString();
}

// A code of five letters or more, in any place of a record that holds a code, ends the run with the
// splitter's message naming the token, and with no question after it.
TEST(LevelSections, AFiveLetterCodeEndsTheRunWithItsMessage) {
  const QString ok = QStringLiteral("0+000,10,1,0,1p\n");
  struct Case {
    const char* record;
    const char* token;
    size_t messages;  // the centre elevation adds its own refusal
  } cases[] = {
      {"0+001,88.88,1.35,0,1.35,5xxxxx,2.5p", "5xxxxx", 1},
      {"0+001,88.88,1.35,0xxxxx,1.35p", "0xxxxx", 1},
      {"0+001,88.88,1.35,0,1.35,xxxxx,2.5p", "xxxxx", 1},
      {"0+001xxxxx,88.88,1.35,0,1.35p", "0+001xxxxx", 1},
      {"0+001,88xxxxx,1.35,0,1.35p", "88xxxxx", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    FieldBookRun run(ok + QString::fromLatin1(c.record) + QStringLiteral("\n0+002,10,1,0,1p\n"));
    Compute(run);
    ASSERT_EQ(run.ui.messages().size(), c.messages);
    const RecordedMessage& m = run.ui.messages()[0];
    EXPECT_EQ(m.title, QStringLiteral("代码是否定义错误提示！"));
    EXPECT_EQ(m.text, QString::fromLatin1(c.token) +
                          QStringLiteral(" 发现了5个字符组成的代码，没有意义了，请检查数据的正确性：\rXXXXX"));
    EXPECT_EQ(m.icon, Icon::Critical);
    EXPECT_FALSE(run.out(QStringLiteral("book.ccl")).contains(QStringLiteral("0+002")));
  }
}

// A station of a hundred kilobytes reaches the end message as a short excerpt; one of ten megabytes,
// past the reader's bound, is refused naming the file and its line, and nothing is written.
TEST(LevelSections, ALongStationIsShownShort) {
  const QString station = QStringLiteral("0+") + QString(100 << 10, QLatin1Char('0'));
  FieldBookRun run(station + QStringLiteral(",10,1,0,1p\n"));
  Compute(run);
  ASSERT_FALSE(run.ui.messages().empty());
  for (const RecordedMessage& m : run.ui.messages()) {
    EXPECT_LT(m.text.size(), 200 + run.boxes.SaveFileName.size());
    EXPECT_TRUE(m.text.contains(QChar(0x2026)));
  }

  FieldBookRun past(QStringLiteral("0+000,10,1,0,1p\n0+") + QString(10 << 20, QLatin1Char('0')) +
                    QStringLiteral(",10,1,0,1p\n"));
  Compute(past);
  ASSERT_EQ(past.ui.messages().size(), 1u);
  EXPECT_EQ(past.ui.messages().front().text, OverlongLineMessage(past.boxes.RawFileName, 2));
  EXPECT_TRUE(past.out(QStringLiteral("book.ccl")).isEmpty());
}

// A run ended by the answer to a question leaves in CurrentSection what it had read up to that
// question, and keeps no file, whether the record was worked out alone or among many ahead of it.
TEST(LevelSections, AnAnswerThatEndsTheRunLeavesTheStateOfItsQuestion) {
  const QString ok = QStringLiteral("0+000,10,1,0,1p\n");
  const QString after = QStringLiteral("0+020,10,1,0,1p\n");  // the stations rise through the book
  struct Case {
    const char* what;
    QString book;
    Answer answer;
    QString station;
    int points;
    QString tokenClass;
    QString workText;
  } cases[] = {
      {"an undefined code on a distance", ok + QStringLiteral("0+010,10,1,0,1,5qq,1,7,1p\n") + after, Answer::Abort,
       QStringLiteral("0+010"), 2, QStringLiteral("QQ"), QStringLiteral("5")},
      {"an undefined code on a station", ok + QStringLiteral("0+010qq,10,1,0,1p\n") + after, Answer::Retry,
       QStringLiteral("0+010"), 1, QStringLiteral("QQ"), QStringLiteral("0")},
      {"no zero point", ok + QStringLiteral("0+010,10,1,-2,1,3hy,1p\n") + after, Answer::Abort, QStringLiteral("0+010"), 2,
       QStringLiteral("HY"), QStringLiteral("3")},
  };
  for (const Case& c : cases) {
    for (const size_t batch : {1, 64}) {
      SCOPED_TRACE(testing::Message() << c.what << ", batches of " << batch);
      FieldBookRun run(c.book);
      run.ui.answer(c.answer);
      Compute(run, Parallelism{0, batch});
      EXPECT_EQ(run.ui.messages().size(), 1u);
      EXPECT_EQ(run.state.current.CurrentStationText, c.station);
      EXPECT_EQ(run.state.current.PointCount, c.points);
      EXPECT_EQ(run.state.current.TokenClass, c.tokenClass);
      EXPECT_EQ(run.state.current.StationWorkText, c.workText);
      EXPECT_FALSE(run.exists(QStringLiteral("book.ccl")));
    }
  }
}

// A message that names the token read before its record takes it from the record before, also
// across batches: counted stations record no token of their own before the first distance, and a
// marker's station is the last token of a standard book where the empty line follows it.
TEST(LevelSections, MessagesNameTheTokenReadBeforeTheirRecord) {
  struct Case {
    const char* what;
    QString book;
    QString kind;
    QString text;
  } cases[] = {
      {"+ in the centre of a counted station", QStringLiteral("a,10,1,0,1,7hy,1p\nb,0+1,1,0,1p\n"),
       QStringLiteral("n"), QStringLiteral("7hy高程位置出现 + 号,返回修改数据：0+1")},
      {"+ in the backsight of a counted station", QStringLiteral("a,10,1,0,1,7,1p\nb,10,0+1,0,1p\n"),
       QStringLiteral("n"), QStringLiteral("7仪器高位置出现桩号,返回修改数据：0+1")},
      {"+ in the first distance of a counted station", QStringLiteral("a,10,1,0,1,-3k,1p\nb,10,1,0+5,1p\n"),
       QStringLiteral("n"), QStringLiteral("-3k间距位置出现桩号,返回修改数据：0+5")},
      {"an empty line after a marker", QStringLiteral("0+000,10,1,0,1p\n0+010j,12P\n\n0+020,10,1,0,1p\n"),
       QStringLiteral("y"),
       QStringLiteral("桩号 0+010 之后是空行：记录簿在此结束，其后的数据没有读取。计算结束，之前的断面已存盘。\r"
                      "如数据存在问题，请返回修改原始数据重新计算。\r错误在文件 %1 第 3 行。")},
  };
  for (const Case& c : cases) {
    for (const size_t batch : {1, 64}) {
      SCOPED_TRACE(testing::Message() << c.what << ", batches of " << batch);
      FieldBookRun run(c.book);
      run.boxes.StationKindCode = c.kind == QLatin1String("n") ? StationKind::Numbered : StationKind::Standard;
      run.boxes.StartStationText = c.kind == QLatin1String("n") ? QStringLiteral("1") : QStringLiteral("0+000");
      Compute(run, Parallelism{0, batch});
      ASSERT_EQ(run.ui.messages().size(), 1u);
      EXPECT_EQ(run.ui.messages()[0].text, QString(c.text).replace(QStringLiteral("%1"), QDir::toNativeSeparators(run.boxes.RawFileName)));
    }
  }
}

// Where a record ends follows from its tokens: a marker in each spelling the splitter classes "P" or
// "PP" (either case, quoted, after GBK) ends its record at its second token, and a quoted or padded
// token is read as the token reader gives it.
TEST(LevelSections, MarkersAndQuotedTokensEndTheirRecords) {
  FieldBookRun run(QStringLiteral(
      "0+000,10,1,0,1p\n0+010,12P\n0+020,12pp\n0+040,\"12P\"\n0+050,测P\n"
      "\"0+060\", 10 ,\"1\",0,1,\"-5\",1p\n0+070,10,1,0,1p\n"));
  run.boxes.EndStationText = QStringLiteral("0+070");
  Compute(run);
  EXPECT_EQ(run.out(QStringLiteral("book.ccl")),
            QStringLiteral("0+000, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n0+010, 12P\n0+020, 12pp\n0+040, 12P\n0+050, 测P\n"
                           "0+060, 2 , 2 ,0,10.00,5,10.00,SZY, 10.00, 1.00\n0+070, 1 , 1 ,0,10.00,SZY, 10.00, 1.00\n"));
  ASSERT_EQ(run.ui.messages().size(), 1u);
  EXPECT_TRUE(run.ui.messages()[0].text.startsWith(QStringLiteral("计算数据终点桩号 : 0+070\r")));
}

}  // namespace
}  // namespace velmora::test
