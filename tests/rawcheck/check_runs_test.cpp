// What every check run shares: a file without a section is never called error-free, each window
// keeps its own preview and scales, the step buttons follow the run, the levelling window ends at
// the end station with its summary, the blank-separated layout reads what the field-data
// computation writes, and the field books whose stations step back are refused before a section is shown.
#include <QPointer>

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "check_support.h"
#include "rawcheck/check_numbers.h"
#include "rawcheck/kss_file.h"
#include "fieldcalc/level_sections.h"
#include "rawcheck/levelling_check.h"
#include "rawcheck/levelling_check_job.h"
#include "resultcheck/result_check_job.h"
#include "rawcheck/ui/check_canvas.h"
#include "rawcheck/ui/form2.h"
#include "rawcheck/ui/zj_zhpic.h"
#include "window_support.h"

namespace velmora::test {
namespace {

using ::testing::DoubleNear;
using ::testing::ElementsAre;

const QString kQwg = QStringLiteral("0+000,-45.32,80.23,0,82.21,31.6,82.55p\n0+100,0,80,5,81p\n");
const QString kLevelling = QStringLiteral("0+000,88.88,135,0,135,-26,250,-52,263,13,360,36,296p\n");

// --- No section, no "error-free" ---

// Presses next until the run ends; the messages shown.
QStringList RunToTheEnd(const QString& book, const char* layout) {
  ElevationFixture f(book, layout);
  f.ui.answerAllWithFirstButton();
  f.start();
  for (int i = 0; i < 20 && f.run.running(); ++i) f.run.step();
  EXPECT_FALSE(f.run.running()) << layout;
  QStringList texts;
  for (const RecordedMessage& m : f.ui.messages()) texts << m.text;
  return texts;
}

bool IsNoSection(const QString& message) { return message.contains(QStringLiteral("没有找到可检查的断面")); }

struct NoSectionCase {
  const char* layout;
  const char16_t* wrongLayout;  // a small file of another layout
  bool noSection = false;       // it ends with the no-section message (else with an error box)
};

const NoSectionCase kNoSectionCases[] = {
    {"QWG", u"0+100\n-5,80\n0,81\n"},
    {"QYG", u"0+100\n-5,80\n0,81\n"},
    {"KSS", u"0+000,-45.32,80.23,0,82.21,31.6,82.55p\n", true},
    {"waixian", u"BEGIN,0+100:0001\n-5,80,\n0,81,\nEND\n"},
    {"waixian_sx", u"0+000,-45.32,80.23,0,82.21,31.6,82.55p\n"},
    {"waixian_sx", u"-5,80\n0,81\n", true},  // pairs without any station line
    {"begin", u"0+000,-45.32,80.23,0,82.21,31.6,82.55p\n"},
    {"begin", u"-5,80,\n0,81,\nEND\n", true},
    {"begindouhao", u"0+000,-45.32,80.23,0,82.21,31.6,82.55p\n"},
    {"begindouhao", u"-5,80,\n0,81,\n", true},
    {"nky", u"BEGIN,0+100:0001\n-5,80,\n0,81,\nEND\n"},
    {"nkyhd", u"BEGIN,0+100:0001\n-5,80,\n0,81,\nEND\n"},
    {"RTK_JG", u"0+000,-45.32,80.23,0,82.21,31.6,82.55p\n"},
};

TEST(NoSection, EmptyAndWrongLayoutFilesAreNeverErrorFree) {
  for (const NoSectionCase& c : kNoSectionCases) {
    SCOPED_TRACE(c.layout);
    const QStringList empty = RunToTheEnd(QString(""), c.layout);
    ASSERT_FALSE(empty.isEmpty());
    EXPECT_TRUE(IsNoSection(empty.back())) << empty.back().toStdString();
    const QStringList wrong = RunToTheEnd(QString::fromUtf16(c.wrongLayout), c.layout);
    ASSERT_FALSE(wrong.isEmpty());
    for (const QString& m : wrong) EXPECT_FALSE(m.contains(QStringLiteral("无错误"))) << m.toStdString();
    EXPECT_TRUE(!c.noSection || IsNoSection(wrong.back())) << wrong.back().toStdString();
  }
}

// A reversed range holds no section in any layout: the one message is said before the file is read
// (a file of another layout would otherwise raise its own box first).
TEST(NoSection, AReversedRangeIsRefusedBeforeAnySectionIsRead) {
  for (const NoSectionCase& c : kNoSectionCases) {
    SCOPED_TRACE(c.layout);
    ElevationFixture f(QString::fromUtf16(c.wrongLayout), c.layout);
    f.boxes.StartStationText = QStringLiteral("2+100");
    f.boxes.EndStationText = QStringLiteral("2+000");
    f.ui.answerAllWithFirstButton();
    f.start();
    ASSERT_EQ(f.ui.messages().size(), 1u) << f.messages().join(u'\n').toStdString();
    EXPECT_TRUE(IsNoSection(f.ui.messages()[0].text)) << f.ui.messages()[0].text.toStdString();
    EXPECT_FALSE(f.run.running());
  }
}

// A standard range box without "+" ("0100") gets one verdict from the three checkers, the one every
// tool gives a station box: refused naming the box and the text, nothing started (the distance/
// elevation check once kept the start of the run before, the result check read 100 m).
TEST(RangeBoxes, AStationWithoutPlusIsRefusedAlikeByEveryChecker) {
  const struct {
    const char* start;
    const char* end;
    bool namesStart;
  } cases[] = {{"0100", "10+000", true}, {"0+000", "10000", false}};
  for (const auto& c : cases) {
    const QString text = QString::fromLatin1(c.namesStart ? c.start : c.end);
    const QString expected = StationBoundMessage(c.namesStart, text);
    SCOPED_TRACE(text.toStdString());
    // The levelling window's job.
    CheckFixture f(kLevelling);
    LevellingCheckBoxes levelling = LevellingBoxes(f.dataFile);
    levelling.StartStationText = QString::fromLatin1(c.start);
    levelling.EndStationText = QString::fromLatin1(c.end);
    const Made<LevellingCheckJob> level = MakeLevellingCheckJob(levelling);
    EXPECT_FALSE(level);
    EXPECT_EQ(level.refusal().text, expected);
    // The result check window's job.
    ResultCheckBoxes result;
    result.DataFileName = f.dataFile;
    result.StartStationText = QString::fromLatin1(c.start);
    result.EndStationText = QString::fromLatin1(c.end);
    result.ScaleVText = result.ScaleHText = QStringLiteral("200");
    result.ResultLayoutCode = QStringLiteral("ccl");
    const Made<ResultCheckJob> checked = MakeResultCheckJob(result);
    EXPECT_FALSE(checked);
    EXPECT_EQ(checked.refusal().text, expected);
    // The distance/elevation check.
    ElevationFixture e(kQwg, "QWG");
    e.boxes.StartStationText = QString::fromLatin1(c.start);
    e.boxes.EndStationText = QString::fromLatin1(c.end);
    e.start();
    EXPECT_THAT(e.messages(), ElementsAre(QStringLiteral("输入错误|") + expected));
    EXPECT_FALSE(e.run.running());
  }
}

// --- Stations stepping back ---

// A file whose stations step back is refused naming both before a section is shown, in every layout of
// the field books with a look of their own, with the end at the higher station too (a check in file
// order would stop there and report the file free of errors). A station stepping back below the start
// is passed over as the sections before the start are; where the check stops at a fault before the
// step back, it meets that fault itself; numbered sections are shown in file order.
TEST(StationsSteppingBack, AreRefusedBeforeASectionIsShownInEveryFieldBookLayout) {
  const QString line = QStringLiteral("距离、高程模式数据检查");
  const struct {
    const char* layout;
    const char16_t* book;         // 0+000, 0+100, then 0+050
    const char16_t* belowStart;   // 0+000, 0-050, 0+100
    const char16_t* faultBefore;  // a fault in 0+100 before 0+050 steps back
    QString title;
  } cases[] = {
      {"QWG", u"0+000,0,80,5,81p\n0+100,0,81,5,82p\n0+050,0,82,5,83p\n",
       u"0+000,0,80,5,81p\n0-050,0,79,5,80p\n0+100,0,81,5,82p\n",
       u"0+000,0,80,5,81p\n0+100,0,81,0+010,82p\n0+050,0,82,5,83p\n", line},
      {"QYG", u"0+000,80,0,80,5,81p\n0+100,81,0,81,5,82p\n0+050,82,0,82,5,83p\n",
       u"0+000,80,0,80,5,81p\n0-050,79,0,79,5,80p\n0+100,81,0,81,5,82p\n",
       u"0+000,80,0,80,5,81p\n0+100,81,0,81,0+010,82p\n0+050,82,0,82,5,83p\n", line},
      {"waixian", u"0+000,0,80,5,81\n0+100,0,81,5,82\n0+050,0,82,5,83\n",
       u"0+000,0,80,5,81\n0-050,0,79,5,80\n0+100,0,81,5,82\n", u"0+000,0,80,5,81\n0+100,0,81,5\n0+050,0,82,5,83\n", line},
      {"KSS", u"0+000\n0 80\n5 81\n0+100\n0 81\n5 82\n0+050\n0 82\n5 83\n",
       u"0+000\n0 80\n5 81\n0-050\n0 79\n5 80\n0+100\n0 81\n5 82\n",
       u"0+000\n0 80\n5 81\n0+100\n0 81\n5\n0+050\n0 82\n5 83\n", line},
      {"RTK_JG", u"0+000\na,0,80,\nb,5,81,\n0+100\na,0,81,\nb,5,82,\n0+050\na,0,82,\nb,5,83,\n",
       u"0+000\na,0,80,\nb,5,81,\n0-050\na,0,79,\nb,5,80,\n0+100\na,0,81,\nb,5,82,\n",
       u"0+000\na,0,80,\nb,5,81,\n0+100\na,0,81,\nb,5\n0+050\na,0,82,\nb,5,83,\n", QStringLiteral("点距高代格式数据检查错误提示！")},
  };
  const auto steppingBack = [](const QStringList& messages) {
    return std::any_of(messages.begin(), messages.end(), [](const QString& m) { return m.contains(QStringLiteral("小于它前面的桩号")); });
  };
  // Every section the run shows, each question answered with its first button.
  const auto toTheEnd = [](ElevationFixture& f) {
    f.ui.answerAllWithFirstButton();
    f.start();
    for (int i = 0; i < 20 && f.run.running(); ++i) f.step();
    return f.messages();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    for (const char* end : {"10+000", "0+100"}) {
      ElevationFixture f(QString::fromUtf16(c.book), c.layout);
      f.boxes.EndStationText = QString::fromLatin1(end);
      f.start();
      const QString refusal = c.title + QStringLiteral("|桩号 0+050 小于它前面的桩号 0+100：数据文件中的桩号应由小到大排列，"
                                                       "不能检查。请检查文件") +
                              f.boxes.DataFileName;
      EXPECT_THAT(f.messages(), ElementsAre(refusal));
      EXPECT_FALSE(f.run.running());
      EXPECT_TRUE(f.window.rawText.isEmpty());
    }
    ElevationFixture below(QString::fromUtf16(c.belowStart), c.layout);
    const QStringList belowShown = toTheEnd(below);
    EXPECT_FALSE(steppingBack(belowShown)) << belowShown.join(u'\n').toStdString();
    ElevationFixture fault(QString::fromUtf16(c.faultBefore), c.layout);
    const QStringList faultShown = toTheEnd(fault);
    EXPECT_FALSE(steppingBack(faultShown)) << faultShown.join(u'\n').toStdString();
    EXPECT_FALSE(faultShown.isEmpty());
    ElevationFixture numbered(QString::fromUtf16(c.book), c.layout);
    numbered.boxes.StationKindCode = StationKind::Numbered;
    numbered.boxes.StartStationText = QStringLiteral("1");
    numbered.boxes.EndStationText = QStringLiteral("3");
    const QStringList numberedShown = toTheEnd(numbered);
    EXPECT_FALSE(steppingBack(numberedShown)) << numberedShown.join(u'\n').toStdString();
  }
}

TEST(NoSection, ExcelAndLevellingSayWhenNothingWasChecked) {
  // A workbook whose first row is empty; a start beyond its last section.
  for (const char* start : {"0+000", "9+000"}) {
    ElevationFixture f(QString(), "Excel2007");
    f.boxes.DataFileName =
        QStringLiteral(VELMORA_TEST_DATA_ROOT "/fieldcalc/data/") +
        QLatin1String(QLatin1String(start) == QLatin1String("0+000") ? "excel_empty_first.xlsx" : "excel_sections.xlsx");
    f.boxes.StartStationText = QLatin1String(start);
    f.ui.answerAllWithFirstButton();
    f.start();
    ASSERT_FALSE(f.ui.messages().empty()) << start;
    const ElevationCheckBoxes& b = f.boxes;
    EXPECT_EQ(f.ui.messages().back().text, NoSectionMessage(b.DataFileName, b.StartStationText, b.EndStationText))
        << start;
  }
  // Levelling: an empty book, and a book whose sections all lie before the start.
  for (const QString& book : {QString(""), kLevelling}) {
    CheckFixture f(book);
    LevellingCheckBoxes boxes = LevellingBoxes(f.dataFile);
    boxes.StartStationText = QStringLiteral("5+000");
    LevellingCheck run(f.state, f.ui, f.window, f.canvas);
    f.ui.answer(Answer::Ok);
    run.StartLevellingCheck(MakeLevellingCheckJob(boxes).job());
    EXPECT_THAT(f.messages(), ElementsAre(QStringLiteral("横断面原始数据检查（距离、高差模式）。|") +
                                          NoSectionMessage(boxes.DataFileName, "5+000", boxes.EndStationText)));
    EXPECT_FALSE(run.running());
  }
}

// --- The blank-separated layout ---

QString KssBook() { return QStringLiteral(VELMORA_TEST_DATA_ROOT "/fieldcalc/data/second.txt"); }

TEST(KssCheck, ReadsTheSectionsTheFieldDataComputationWrites) {
  ElevationFixture f(QString(), "KSS");
  f.boxes.DataFileName = KssBook();
  f.boxes.StationKindCode = StationKind::Numbered;
  f.boxes.StartStationText = QStringLiteral("1");
  f.boxes.EndStationText = QStringLiteral("500");
  f.boxes.ElevationLowerLimitText = QStringLiteral("1000");  // heights above the centre are not elevations
  f.boxes.ScaleVText = QStringLiteral("1000");                // 1+250 falls 90 m
  f.start();
  EXPECT_TRUE(f.ui.messages().empty()) << f.messages().join(u'\n').toStdString();
  // Left offsets unsigned before the centre line, then sorted and rebased on the leftmost point.
  EXPECT_EQ(f.state.current.CurrentStationText, QStringLiteral("0+000"));
  EXPECT_EQ(f.state.check.Shown.centreIndex, 3);
  EXPECT_THAT(f.distances(), ElementsAre(0, DoubleNear(49.7, 1e-5), DoubleNear(51.29, 1e-5), DoubleNear(52.01, 1e-5),
                                         DoubleNear(56.45, 1e-5), DoubleNear(102.21, 1e-5)));
  EXPECT_THAT(f.values(), ElementsAre(DoubleNear(1.22, 1e-6), DoubleNear(0.06, 1e-6), 0, DoubleNear(-0.23, 1e-6),
                                      DoubleNear(0.04, 1e-6), DoubleNear(-0.82, 1e-6)));
  EXPECT_EQ(f.window.rawText, QStringLiteral("       0+000\r\n      51.29  1.22\r\n      1.59  0.06\r\n      0  0.00\r\n"
                                             "      .72  -0.23\r\n      5.16  0.04\r\n      50.92  -0.82\r\n"));
  EXPECT_FALSE(f.wide.primitives().empty());
  QStringList stations{f.state.current.CurrentStationText};
  for (int i = 0; i < 5 && f.run.running(); ++i) {
    f.ui.answer(Answer::Ok);
    f.run.step();
    if (f.run.running()) stations << f.state.current.CurrentStationText;
  }
  EXPECT_EQ(stations, QStringList({"0+000", "1+250.5", "1+250", QStringLiteral("河口1")}));
  EXPECT_THAT(f.messages(), ElementsAre(QStringLiteral("检查结束|无错误,继续下一步！")));
}

TEST(KssCheck, TheLineFormatChecksApply) {
  // Standard stations: a station without a sign, a duplicate offset, no centre line, a bad height.
  struct Row {
    const char16_t* book;
    const char16_t* first;
  } rows[] = {
      {u"0+000\n 0  0.00\n 5  1.00\n 5  -1.00\n", u"数据提示|0+000 距离输入重复 5"},
      {u"0+000\n 5  81.00\n 6  80.00\n0+050\n 0  0.00\n", u"数据提示|0+000没有零点输入"},
      // The file's last section ends with the file, not at a station line: one without its zero point
      // may be a file cut after a whole point line, told so with the line the file ends on.
      {u"0+000\n 5  81.00\n 6  80.00\n",
       u"数据提示|0+000没有零点输入，文件已结束，该断面的数据可能不完整。\r文件 <book> 在第 3 行结束。"},
      // A height followed by a letter is no number: named, never read as its leading digits.
      {u"0+000\n 0  0.00\n 5  1.0x\n", u"距离、高程模式数据检查|断面 0+000 的高程“1.0x”不是数字，检查停止。"},
      {u"0+000\n 0  0.00\n 600  1.00\n", u"距离、高程模式数据检查|间距超限 : 500 --- -300 : 600"},
      {u"0+000\n 0  0.00\n 5  1.00 7\n", u"距离、高程模式数据检查|“距离高程(空)”数据行格式不对（应为单独一行的桩号，或以空格分开的距离与高差）： 5  1.00 7\r<book>"},
      // Before any line of its own form, a line of another form: the file holds no such section.
      {u"0+000\n 0  0.00 7\n", u"距离、高程模式数据检查|数据文件 <book> 在 0+000 至 10+000 范围内没有断面。\r没有找到可检查的断面：数据形式与所选的不符、文件为空，或起点至终点桩号之间没有断面。"},
      {u"0+000\n 0  0.00\n 5,1\n", u"距离、高程模式数据检查|“距离高程(空)”数据行格式不对（应为单独一行的桩号，或以空格分开的距离与高差）： 5,1\r<book>"},
      {u"abc\n 0  0.00\n", u"距离、高程模式数据检查|abc位置桩号是否正确，请检查文件<book>"},
      // A point line that lost its height is named as such, not taken for the next station (whose
      // section would then be told it has no zero point).
      {u"0+000\n 5  1.00\n 0\n 3  0.50\n",
       u"距离、高程模式数据检查|断面 0+000 的测点行高差为空（应为以空格分开的距离与高差）： 0\r<book>"},
      // The same with the point's code after its distance: once asked about as a station, then "无错误".
      {u"0+000\n 5zdm\n 0  0.00\n",
       u"距离、高程模式数据检查|断面 0+000 的测点行高差为空（应为以空格分开的距离与高差）： 5zdm\r<book>"},
      // On the file's last line: the file was cut inside the point line, named with the line it ends on.
      {u"0+000\n 0  0.00\n 5\n",
       u"距离、高程模式数据检查|断面 0+000 的测点行高差为空（应为以空格分开的距离与高差）： 5\r文件 <book> 在第 3 行结束。"},
      // A station line no point line follows, first, middle or last, is no section: refused naming it
      // (it was shown without a drawing and the check said "无错误").
      {u"0+000\n0+050\n 0  0.00\n",
       u"距离、高程模式数据检查|桩号 0+000 之后没有测点（下一行是桩号 0+050），检查终止。\r<book>"},
  };
  for (const Row& row : rows) {
    ElevationFixture f(QString::fromUtf16(row.book), "KSS");
    f.ui.answerAllWithFirstButton();
    f.start();
    ASSERT_FALSE(f.ui.messages().empty()) << QString::fromUtf16(row.book).toStdString();
    QString expected = QString::fromUtf16(row.first);
    expected.replace(QStringLiteral("<book>"), f.boxes.DataFileName);
    EXPECT_EQ(f.messages().front(), expected);
  }
}

// A station line without points in the middle of the file or at its end ends the check when the check
// reaches it, after the sections before it were shown.
TEST(KssCheck, AStationWithoutPointsInTheMiddleEndsTheCheck) {
  ElevationFixture f(QStringLiteral("0+000\n 0  0.00\n0+050\n0+100\n 0  0.00\n"), "KSS");
  f.start();
  EXPECT_TRUE(f.ui.messages().empty()) << f.messages().join(u'\n').toStdString();
  f.run.step();
  EXPECT_FALSE(f.run.running());
  EXPECT_THAT(f.messages(), ElementsAre(QStringLiteral("距离、高程模式数据检查|桩号 0+050 之后没有测点（下一行是桩号 0+100），检查终止。\r") +
                                        f.boxes.DataFileName));
}
TEST(KssCheck, AStationWithoutPointsAtTheEndEndsTheCheck) {
  ElevationFixture f(QStringLiteral("0+000\n 0  0.00\n0+050\n"), "KSS");
  f.start();
  f.run.step();
  EXPECT_FALSE(f.run.running());
  EXPECT_THAT(f.messages(), ElementsAre(QStringLiteral("距离、高程模式数据检查|桩号 0+050 之后没有测点，文件已结束，检查终止。\r文件 ") +
                                        f.boxes.DataFileName + QStringLiteral(" 在第 3 行结束。")));
}

// The elevation limits: a section whose centre line holds its elevation (as the RTK runs write the
// layout) gets the verdict its QWG form gets, the same message after the same answer; a section of
// heights above the centre (centre line "0 0.00", as the field computations write it) is held to the
// upper limit only, since the centre's elevation it would need for the lower one is not in the file.
TEST(KssCheck, ElevationLimitsGiveTheVerdictOfQwg) {
  struct Row {
    const char* name;
    const char16_t* qwg;  // nullptr: a layout of heights above the centre, without a QWG form
    const char16_t* kss;
    const char16_t* message;  // the one box before the run ends; nullptr: none, "无错误"
  } rows[] = {
      {"within", u"0+000,-5,80.5,0,81,5,81.5p\n", u"0+000\n5.00 80.50\n0.00 81.00\n5.00 81.50\n", nullptr},
      {"above the maximum", u"0+000,-5,80.5,0,81,5,2500p\n", u"0+000\n5.00 80.50\n0.00 81.00\n5.00 2500.00\n",
       u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 2500"},
      {"below the minimum", u"0+000,-5,20.5,0,81,5,81.5p\n", u"0+000\n5.00 20.50\n0.00 81.00\n5.00 81.50\n",
       u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 20.5"},
      {"no centre line: elevations", u"0+000,-5,20.5,5,81.5p\n", u"0+000\n-5.00 20.50\n5.00 81.50\n",
       u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 20.5"},
      {"heights above the centre", nullptr, u"0+000\n5 -1.20\n0 0.00\n5 0.50\n", nullptr},
      {"a height above the maximum", nullptr, u"0+000\n5 -1.20\n0 0.00\n5 2500.00\n",
       u"距离、高程模式数据检查|高程超限 : 2000 --- 30 : 2500"},
  };
  const auto boxes = [](const char16_t* book, const char* layout) {
    ElevationFixture f(QString::fromUtf16(book), layout);
    f.ui.answerAllWithFirstButton();
    f.start();
    for (int i = 0; i < 5 && f.run.running(); ++i) f.run.step();
    EXPECT_FALSE(f.run.running()) << layout;
    return f.messages();
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    QStringList expected;
    if (row.message) expected << QString::fromUtf16(row.message);
    if (!row.message) expected << QStringLiteral("检查结束|无错误,继续下一步！");
    // The first box answered with its first button (Abort: the run ends, the window closes).
    EXPECT_EQ(boxes(row.kss, "KSS"), expected);
    if (row.qwg) {
      EXPECT_EQ(boxes(row.qwg, "QWG"), expected);
    }
  }
}

TEST(KssCheck, LinesSplitAtBlanksAndOffsetsTakeTheirSide) {
  EXPECT_EQ(SplitKssLine(u"  \t\r").kind, KssLineKind::Blank);
  const KssLine station = SplitKssLine(u"0+100");
  EXPECT_EQ(station.kind, KssLineKind::Station);
  EXPECT_EQ(station.first, QStringLiteral("0+100"));
  const KssLine pair = SplitKssLine(u" 51.29\t 1.22 ");
  EXPECT_EQ(pair.kind, KssLineKind::Pair);
  EXPECT_EQ(pair.first, QStringLiteral("51.29"));
  EXPECT_EQ(pair.second, QStringLiteral("1.22"));
  EXPECT_EQ(SplitKssLine(u"1 2 3").kind, KssLineKind::Other);
  EXPECT_EQ(SplitKssLine(u"0+000,5").kind, KssLineKind::Other);
  std::vector<double> d{9, 4, 0, 3, 0};
  EXPECT_EQ(SignKssOffsets(d), 3);
  EXPECT_THAT(d, ElementsAre(-9, -4, 0, 3, 0));
  std::vector<double> none{1, 2};
  EXPECT_EQ(SignKssOffsets(none), 0);
  EXPECT_THAT(none, ElementsAre(1, 2));
}

// --- The two windows ---

struct TwoWindows : CheckWindowRun {
  using CheckWindowRun::CheckWindowRun;
  form2* levelling() { return openWindow<form2>("mnuzj2", "form2"); }
  zj_zhpic* elevation() { return openWindow<zj_zhpic>("mnuzj3", "zj_zhpic"); }
};

TEST(TwoCheckWindows, EachDrawsItsOwnSectionAtItsOwnScales) {
  TwoWindows run;
  WriteGbk(run.dir.path(QStringLiteral("level.txt")), kLevelling);
  WriteGbk(run.dir.path(QStringLiteral("qwg.txt")), kQwg);
  form2* f = run.levelling();
  f->Text16->setText(run.dir.path(QStringLiteral("level.txt")));
  f->Option2->setChecked(true);
  f->Command4->click();
  ASSERT_TRUE(f->Command2->isEnabled());
  const std::vector<CanvasPrimitive> levellingDrawing = f->canvas()->record().primitives();

  zj_zhpic* z = run.elevation();
  z->Text14->setText(run.dir.path(QStringLiteral("qwg.txt")));
  z->Text3->setText(QStringLiteral("2000"));
  z->Command4->click();
  ASSERT_TRUE(z->command1->isEnabled());
  // The run started in zj_zhpic ended form2's: its step buttons say so.
  EXPECT_FALSE(f->Command1->isEnabled());
  EXPECT_FALSE(f->Command2->isEnabled());
  EXPECT_EQ(run.state.check.HorizontalScaleFactor, 200);

  // Typing in form2's scale box (and opening it again) changes nothing of what zj_zhpic draws.
  f->Text2->setText(QStringLiteral("500"));
  EXPECT_EQ(run.levelling(), f);
  EXPECT_EQ(z->run().preview().scaleH, 2000);
  z->command1->click();
  EXPECT_EQ(run.state.current.CurrentStationText, QStringLiteral("0+100"));
  EXPECT_EQ(run.state.check.HorizontalScaleFactor, 200);

  // form2 started again draws its own section, not zj_zhpic's, at its own scale.
  f->Text2->setText(QStringLiteral("1000"));
  f->Command4->click();
  EXPECT_EQ(f->canvas()->record().primitives().size(), levellingDrawing.size());
  EXPECT_FALSE(z->command1->isEnabled());
  f->Command2->click();
  EXPECT_EQ(f->canvas()->record().texts().front()->text, QStringLiteral("88.88"));
}

// --- Step buttons ---

std::vector<bool> Steps(const form2& w) { return {w.Command1->isEnabled(), w.Command2->isEnabled()}; }
std::vector<bool> Steps(const zj_zhpic& w) { return {w.command1->isEnabled(), w.Command2->isEnabled()}; }

TEST(StepButtons, FollowTheRunAfterEveryRefusalAndStop) {
  TwoWindows run;
  WriteGbk(run.dir.path(QStringLiteral("level.txt")), kLevelling + QStringLiteral("0+100,88.88,135,900,135p\n"));
  WriteGbk(run.dir.path(QStringLiteral("qwg.txt")), kQwg + QStringLiteral("0+200,0,80,5,81x\n"));
  form2* f = run.levelling();
  f->Option2->setChecked(true);
  f->Text16->setText(run.dir.path(QStringLiteral("level.txt")));
  f->Command4->click();
  EXPECT_THAT(Steps(*f), ElementsAre(true, true));
  // A field book that cannot be opened: no run, no step.
  f->Text16->setText(run.dir.path(QStringLiteral("missing.txt")));
  run.ui.answer(Answer::Ok);
  f->Command4->click();
  EXPECT_THAT(Steps(*f), ElementsAre(false, false));
  // An error box answered with Retry ends the run.
  f->Text16->setText(run.dir.path(QStringLiteral("level.txt")));
  f->Command4->click();
  EXPECT_THAT(Steps(*f), ElementsAre(true, true));
  run.ui.answer(Answer::Retry);
  f->Command1->click();
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("0+100 距离超限 : 900"));
  EXPECT_THAT(Steps(*f), ElementsAre(false, false));

  zj_zhpic* z = run.elevation();
  z->Text14->setText(run.dir.path(QStringLiteral("qwg.txt")));
  z->Command4->click();
  EXPECT_THAT(Steps(*z), ElementsAre(true, true));
  // A limit box that is not a number.
  z->Text6->setText(QStringLiteral("x"));
  run.ui.answer(Answer::Ok);
  z->Command4->click();
  EXPECT_THAT(Steps(*z), ElementsAre(false, false));
  z->Text6->setText(QStringLiteral("500"));
  // A file that cannot be opened.
  z->Text14->setText(run.dir.path(QStringLiteral("missing.txt")));
  run.ui.answer(Answer::Ok);
  z->Command4->click();
  EXPECT_THAT(Steps(*z), ElementsAre(false, false));
  // An error box answered with Retry ends the run.
  z->Text14->setText(run.dir.path(QStringLiteral("qwg.txt")));
  z->Command4->click();
  z->command1->click();
  run.ui.answer(Answer::Retry);
  z->command1->click();
  EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("断面 0+200 的高程“81x”不是数字，检查停止。"));
  EXPECT_FALSE(z->run().running());
  EXPECT_THAT(Steps(*z), ElementsAre(false, false));
}

// --- The levelling window at its end station ---

TEST(Form2End, ASectionBeyondTheEndEndsTheRunWithTheSummaryAndTheWindowStays) {
  const QString book = kLevelling + QStringLiteral("0+100,88.88,135,0,135,10,140p\n0+200,88.88,135,0,135p\n");
  struct Row {
    bool standard;
    const char* end;
  } rows[] = {{true, "0+150"}, {false, "2"}};
  for (const Row& row : rows) {
    TwoWindows run;
    WriteGbk(run.book(), book);
    QPointer<form2> f = run.levelling();
    f->Text16->setText(run.book());
    f->Option2->setChecked(true);
    if (!row.standard) f->Option4->click();
    f->Text11->setText(QLatin1String(row.end));
    f->Command4->click();
    f->Command1->click();
    run.ui.answer(Answer::Ok);
    f->Command1->click();
    EXPECT_EQ(run.ui.messages().back().text, QStringLiteral("继续下一步")) << row.end;
    TwoWindows::Settle();
    ASSERT_TRUE(f) << row.end;
    EXPECT_THAT(Steps(*f), ElementsAre(false, false));
  }
}

}  // namespace
}  // namespace velmora::test
