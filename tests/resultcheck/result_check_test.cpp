// The result check run in core: each layout's reader, its boxes and counting, the log, the state it
// leaves, with scripted answers and a recording view.
#include <gtest/gtest.h>

#include <utility>

#include "resultcheck/preview_canvas.h"
#include "resultcheck/result_check.h"
#include "app/app_state.h"
#include "fieldcalc/second_formats.h"
#include "fieldcalc/section_layouts.h"
#include "platform/file_messages.h"
#include "platform/text_util.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora::test {
namespace {

struct RecordingView : ResultCheckView, ResultPreviewCanvas {
  QString log;
  QString station;
  QString status;
  int lines = 0;
  int closed = 0;
  int idle = 0;
  int unloaded = 0;
  long scaleV = 0, scaleH = 0;

  void clearLog() override { log.clear(); }
  void appendLog(const QString& text) override { log += text; }
  void setCurrentStation(const QString& text) override { station = text; }
  void setStatus(const QString& text) override { status = text; }
  void setScales(long v, long h) override {
    scaleV = v;
    scaleH = h;
  }
  ResultPreviewCanvas& canvas() override { return *this; }
  void runClosed() override { ++closed; }
  void showIdle(const QString& startText) override {
    ++idle;
    station = startText;
  }
  void unload() override { ++unloaded; }
  void resetSurface(double) override { lines = 0; }
  void setScrollRange(int) override {}
  void setScrollEnabled(bool) override {}
  void line(double, double, double, double) override { ++lines; }
  void text(double, double, const QString&) override {}
};

struct CheckRun {
  TempDir dir;
  AppState state;
  ScriptedUi ui;
  RecordingView view;
  ResultCheckRun run{state, ui, view};
  ResultCheckBoxes boxes;

  CheckRun(const QString& layout, const QString& text) {
    WriteGbk(dir.path(QStringLiteral("data.txt")), text);
    boxes.DataFileName = dir.path(QStringLiteral("data.txt"));
    boxes.ResultLayoutCode = layout;
    boxes.StartStationText = QStringLiteral("0+000");
    boxes.EndStationText = QStringLiteral("50+000");
    boxes.ScaleVText = QStringLiteral("200");
    boxes.ScaleHText = QStringLiteral("1000");
    boxes.ParameterCountText = QStringLiteral("0");
    boxes.DistanceLimitText = QStringLiteral("5000");
    boxes.ElevationMaxText = QStringLiteral("300");
    boxes.ElevationMinText = QStringLiteral("30");
    boxes.autoScale = true;
  }
  // The window's OK: the job made of the boxes (its refusal shown), then the run.
  void start() {
    const Made<ResultCheckJob> made = MakeResultCheckJob(boxes);
    if (made.shownTo(ui)) run.StartResultCheck(made.job());
  }
  QStringList messages() const {
    QStringList l;
    for (const RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
  std::vector<float> distances() const {
    return {state.points.PointDistances.begin() + 1,
            state.points.PointDistances.begin() + 1 + state.current.PointCount};
  }
};

const QString kSummaryOk = QStringLiteral("检查结束！|无错误,继续下一步");

TEST(ResultCheck, StandardFileStepsToTheSummary) {
  // Trailers of every kind the standard file carries, SZY_GL and RTK_GL included.
  CheckRun r(QStringLiteral("ccl"),
             QStringLiteral("0+000,3,2,0,95.00,5,96.00,10,95.50,SZY_GL,95.00,1.20\n"
                            "0+050,3,2,0,95.00,5,96.00,10,95.50,RTK_GL,0,0\n"
                            "0+100,3,2,0,95,5,96,10,95.5,QZG,95,1\n"
                            "0+150,3,2,0,95,5,96,10,95.5,dhd,1,2,3,4\n"));
  r.start();
  EXPECT_EQ(r.view.station, QStringLiteral("0+000"));
  EXPECT_EQ(r.view.log, QStringLiteral("       0+000\r\n  总点数= 3，中心点= 2\r\n"
                                       "0 ， -5.00 ，  95\r\n5 ， 0.00 ，  96\r\n10 ， 5.00 ，  95.5\r\n"));
  EXPECT_GT(r.view.lines, 0);
  for (const char* s : {"0+050", "0+100", "0+150"}) {
    r.run.next();
    EXPECT_EQ(r.view.station, QLatin1String(s));
  }
  EXPECT_EQ(r.state.current.MethodKeywordB, QStringLiteral("3"));
  EXPECT_EQ(r.state.current.MethodKeywordA, QStringLiteral("4"));
  EXPECT_EQ(r.run.sectionCounter(), 4);
  EXPECT_EQ(r.run.previousStation(), QStringLiteral("0+100"));
  EXPECT_TRUE(r.messages().isEmpty());
  r.run.next();
  EXPECT_EQ(r.messages(), QStringList{kSummaryOk});
  EXPECT_EQ(r.ui.messages().back().icon, Icon::Information);
  EXPECT_EQ(r.view.idle, 1);
  EXPECT_EQ(r.view.status, QStringLiteral("0+150 断面检查结束！"));
  EXPECT_FALSE(r.run.isOpen());
}

// A flat canal bed with auto scale is drawn at the scale the preview chose, with no box.
TEST(ResultCheck, FlatSectionPreviewsWithAutoScale) {
  CheckRun r(QStringLiteral("ccl"), QStringLiteral("0+000,3,2,0,95.20,5,95.20,10,95.21,QWG,0,0\n"));
  r.start();
  EXPECT_TRUE(r.messages().isEmpty());
  EXPECT_GT(r.view.lines, 0);
  EXPECT_EQ(r.view.scaleV, 54);
  EXPECT_EQ(r.view.scaleH, 107);
}

TEST(ResultCheck, SignedDistancesAreSortedAndRebased) {
  CheckRun r(QStringLiteral("ccl"), QStringLiteral("0+000,4,1,-5,90.5,-10,90.0,0dx,91.0,5,90.2,QWG,0,0\n"));
  r.start();
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  EXPECT_EQ(r.distances(), (std::vector<float>{0, 5, 10, 15}));
  EXPECT_FLOAT_EQ(r.state.points.PointElevations[1], 90.0f);
  // The log keeps the lines as read.
  EXPECT_EQ(r.view.log, QStringLiteral("       0+000\r\n  总点数=4，中心点=1\r\n"
                                       " 1 ， -5 ，90.5\r\n 2 ， -10 ，90.0\r\n 3 ， 0dx ，91.0\r\n 4 ， 5 ，90.2\r\n"
                                       " \r\nQWG\r\n0\r\n0\r\n"));
}

// K stored as 1 or as the true position gives the same centre, the point at 0; centre-relative
// files likewise; a centre the rule puts past the points ends the check with the station named.
TEST(ResultCheck, CentreRuleWhateverKTheFileStores) {
  struct Case {
    const char* layout;
    const char* text;
    int centre;
  } cases[] = {
      {"ccl", "0+000,3,1,-5,90.5,0,91.0,5,90.2,QWG,0,0\n", 2},
      {"ccl", "0+000,3,2,-5,90.5,0,91.0,5,90.2,QWG,0,0\n", 2},
      {"hsy", "0+000,3,1,-5,90.5,0,91.0,5,90.2\n", 2},
      {"hsy", "0+000,3,2,-5,90.5,0,91.0,5,90.2\n", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CheckRun r(QString::fromLatin1(c.layout), QString::fromLatin1(c.text));
    r.start();
    EXPECT_EQ(r.state.current.CentreIndex, c.centre);
    EXPECT_EQ(r.distances(), (std::vector<float>{0, 5, 10}));
    EXPECT_TRUE(r.messages().isEmpty());
  }
  CheckRun off(QStringLiteral("ccl"), QStringLiteral("0+000,2,2,-5,90.5,5,90.2,QWG,0,0\n"));
  off.start();
  EXPECT_EQ(off.messages().value(0).section(u'|', 1), QStringLiteral("断面 0+000 的中桩序号 3 不在 1 到 2 之间。检查停止。"));
  EXPECT_FALSE(off.run.isOpen());
}

TEST(ResultCheck, RecordsBeforeTheStartAndMarkers) {
  CheckRun r(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,1000,5,1000,QWG,0,0\n"
                                                   "0+050,12.5p\n0+060,PP\n"
                                                   "0+100,2,1,0,95,5,96,QWG,0,0\n"));
  r.boxes.StartStationText = QStringLiteral("K0+080");
  r.start();
  // The first section is before the start: no elevation test; the markers are not counted.
  EXPECT_TRUE(r.messages().isEmpty());
  EXPECT_EQ(r.view.station, QStringLiteral("0+100"));
  EXPECT_EQ(r.run.sectionCounter(), 2);
  EXPECT_EQ(r.run.startText(), QStringLiteral("0+080"));
  EXPECT_EQ(r.run.startValue(), 80);
}

// The end is reached by value whatever prefix the file or the box gives the station: a clean file
// ends with "无错误" at K0+100, never with "当前桩号大于终点桩号" at the section after it.
TEST(ResultCheck, EndReachedByValueWhateverThePrefix) {
  const QString file = QStringLiteral("K0+000,2,1,0,95,5,96,QWG,0,0\nK0+100,2,1,0,95,5,96,QWG,0,0\n"
                                      "K0+200,2,1,0,95,5,96,QWG,0,0\n");
  for (const char* end : {"0+100", "K0+100", "ZK0+100", "0+100.0"}) {
    CheckRun r(QStringLiteral("ccl"), file);
    r.boxes.EndStationText = QString::fromLatin1(end);
    r.start();
    SCOPED_TRACE(end);
    r.run.next();
    EXPECT_EQ(r.view.station, QStringLiteral("0+100"));  // shown without its "K"
    r.run.next();
    EXPECT_EQ(r.messages(), QStringList{kSummaryOk});
    EXPECT_FALSE(r.run.isOpen());
  }
}

TEST(ResultCheck, BoxesAndCounting) {
  struct Case {
    const char* what;
    QString file;
    std::vector<Answer> answers;
    QStringList messages;
    int errors;
    bool open;
  } cases[] = {
      {"distance over the limit, ignored",
       QStringLiteral("0+000,2,1,0,95,5001zdm,96,QWG,0,0\n"),
       {Answer::Ignore},
       {QStringLiteral("横断面数据检查|间距超限 : 5000 : 5001zdm")},
       1,
       true},
      {"elevation limits: equal passes, below is reported",
       QStringLiteral("0+000,3,1,0,300,5,30,10,29.9,QWG,0,0\n"),
       {Answer::Ignore},
       {QStringLiteral("横断面数据检查|高程超限 : 300 --- 30 : 29.9")},
       1,
       true},
      {"three equal distances give three boxes, each counted",
       QStringLiteral("0+000,3,1,5,95,5,95,5,95,QWG,0,0\n"),
       {Answer::Ignore, Answer::Abort},
       {QStringLiteral("数据提示|0+000 距离输入重复 5"), QStringLiteral("数据提示|0+000 距离输入重复 5")},
       2,
       false},
      {"station form",
       QStringLiteral("100,2,1,0,95,5,96,QWG,0,0\n"),
       {Answer::Ignore},
       {QStringLiteral("横断面数据检查|100出现在桩号位置是否正确，请检查文件%1")},
       0,
       true},
      // The subject after the colon, as the computations name it.
      {"undefined code on a point",
       QStringLiteral("0+000,2,1,0qq,95,5,95,QWG,0,0\n"),
       {Answer::Retry},
       {QStringLiteral("桩号后字符是否合理判断|0qq --- QQ\r字符没有定义，无法正常使用：桩号 0+000 第 1 点")},
       0,
       false},
      // Ignore is no error of the summary, but the summary names what was let through.
      {"undefined codes ignored",
       QStringLiteral("0+100qqq,2,1,0qq,95,5,95,QWG,0,0\n"),
       {Answer::Ignore, Answer::Ignore},
       {QStringLiteral("桩号后字符是否合理判断|0+100qqq --- QQQ\r字符没有定义，无法正常使用：桩号 0+100"),
        QStringLiteral("桩号后字符是否合理判断|0qq --- QQ\r字符没有定义，无法正常使用：桩号 0+100 第 1 点")},
       0,
       true},
      {"a station where a distance belongs",
       QStringLiteral("0+000,2,1,0,95,0+050,95,QWG,0,0\n"),
       {},
       {QStringLiteral("横断面数据检查|断面 0+000 的第 2 点间距位置出现桩号：0+050\r数据读取紊乱，请检查数据文件！")},
       0,
       false},
      {"a bad count",
       QStringLiteral("0+000,5zz,1,0,95\n"),
       {},
       {QStringLiteral("数据结束符错误提示|0+000\r5zz的总点数位置只有p与pp可以输入，返回修改数据：")},
       0,
       false},
      {"more than 500 points",
       QStringLiteral("0+000,501,1,0,95\n"),
       {},
       {QStringLiteral("横断面数据检查|断面 0+000 的点数 501 超过了上限 500。检查停止。")},
       0,
       false},
      {"a file ending inside a record",
       QStringLiteral("0+000,3,1,0,95,5\n"),
       {},
       {QStringLiteral("横断面数据检查|断面 0+000 的数据不完整：文件在该断面中间结束。检查停止。\r文件 %1 在第 1 行结束。")},
       0,
       false},
      // Passed over without a word, as every reader of the layout passes it.
      {"an empty line",
       QStringLiteral("\n0+000,2,1,0,95,5,96,QWG,0,0\n"),
       {},
       {},
       0,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CheckRun r(QStringLiteral("ccl"), c.file);
    for (Answer a : c.answers) r.ui.answer(a);
    r.start();
    QStringList expected = c.messages;
    for (QString& m : expected) {
      if (m.contains(QLatin1String("%1"))) m = m.arg(r.boxes.DataFileName);
    }
    EXPECT_EQ(r.messages(), expected);
    EXPECT_EQ(r.run.errorCount(), c.errors);
    EXPECT_EQ(r.run.isOpen(), c.open);
    EXPECT_EQ(r.view.closed, c.open ? 0 : 1);
    EXPECT_EQ(r.ui.pendingAnswers(), 0u);
  }
}

// A section past the end ends the check with its summary: neither asked about nor counted, and a
// file with none in its range says so.
TEST(ResultCheck, BeyondTheEndEndsTheCheckUncounted) {
  CheckRun r(QStringLiteral("ccl"), QStringLiteral("60+000,2,1,0,95,5,95,QWG,0,0\n"));
  r.start();
  ASSERT_EQ(r.messages().size(), 1);
  EXPECT_TRUE(r.messages().front().contains(QStringLiteral("范围内没有断面"))) << r.messages().front().toStdString();
  EXPECT_EQ(r.run.errorCount(), 0);
  EXPECT_FALSE(r.run.isOpen());
}

TEST(ResultCheck, AbortUnloadsAndTheSummaryCounts) {
  CheckRun abort(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,95,5,400,QWG,0,0\n"));
  abort.ui.answer(Answer::Abort);
  abort.start();
  EXPECT_EQ(abort.view.unloaded, 1);
  EXPECT_FALSE(abort.run.isOpen());

  CheckRun r(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,95,5,400,QWG,0,0\n0+050,2,1,0,95,5,401,QWG,0,0\n"));
  r.ui.answer(Answer::Ignore).answer(Answer::Ignore);
  r.start();
  r.run.next();
  r.run.next();
  EXPECT_EQ(r.messages().back(), QStringLiteral("检查结束！|数据共存在错误 2处"));

  // An Ignore of a code question is no error, but the summary names what was let through.
  CheckRun ignored(QStringLiteral("ccl"), QStringLiteral("0+100qqq,2,1,0qq,95,5,95,QWG,0,0\n"));
  ignored.ui.answer(Answer::Ignore).answer(Answer::Ignore);
  ignored.start();
  ignored.run.next();
  EXPECT_EQ(ignored.messages().back(), QStringLiteral("检查结束！|无错误,继续下一步（已忽略 2 处）"));
  EXPECT_EQ(ignored.run.errorCount(), 0);
  // A new run counts only its own errors.
  r.ui.answer(Answer::Ignore);
  r.start();
  EXPECT_EQ(r.run.errorCount(), 1);
}

TEST(ResultCheck, RequiredCodes) {
  CheckRun r(QStringLiteral("ccl"), QStringLiteral("0+000,3,2,0zdm,95,5,96,10,95,QWG,0,0\n"));
  r.boxes.required[2] = r.boxes.required[3] = r.boxes.required[6] = true;
  r.start();
  EXPECT_EQ(r.messages(), QStringList{QStringLiteral("横断面数据检查！|0+000\r缺少右地面字符 ydm\r缺少沟底字符 m 或 mm")});
  EXPECT_EQ(r.run.errorCount(), 0);
}

TEST(ResultCheck, StationValues) {
  // A "-" station counts back from the origin as the start box does.
  CheckRun r(QStringLiteral("ccl"), QStringLiteral("1-050,2,1,0,95,5,96,QWG,0,0\n"));
  r.boxes.StartStationText = QStringLiteral("1-100");
  r.start();
  EXPECT_EQ(r.state.current.CurrentStationValue, -1050);
  EXPECT_EQ(r.run.startValue(), -1100);
  // The end station is valued as the start is: "0-100" is 100 m before the origin (it was read as
  // 0, so a check typed to end there passed 0+000); from 0+000 to it the range is reversed and holds
  // no section, said before any section is read.
  CheckRun e(QStringLiteral("ccl"), QStringLiteral("0+000,2,1,0,95,5,96,QWG,0,0\n"));
  e.boxes.EndStationText = QStringLiteral("0-100");
  e.start();
  EXPECT_EQ(e.run.endValue(), -100);
  EXPECT_EQ(e.messages(), QStringList{QStringLiteral("检查结束！|") + NothingToDoMessage(e.boxes.DataFileName,
                                                                                      QStringLiteral("0+000"),
                                                                                      QStringLiteral("0-100"))});
}

TEST(ResultCheck, NumberedSections) {
  CheckRun r(QStringLiteral("ccl"), QStringLiteral("a,2,1,0,95,5,96,QWG,0,0\nb,2,1,0,95,5,96,QWG,0,0\n"
                                                   "c,2,1,0,95,5,96,QWG,0,0\n"));
  r.boxes.standardStations = false;
  r.boxes.StartStationText = QStringLiteral("2");
  r.boxes.EndStationText = QStringLiteral("3");
  r.start();
  EXPECT_EQ(r.view.station, QStringLiteral("2"));
  EXPECT_EQ(r.state.current.CurrentStationText, QStringLiteral("b"));
  r.run.next();
  EXPECT_EQ(r.view.station, QStringLiteral("3"));
  r.run.next();  // the end number has been shown
  EXPECT_EQ(r.messages(), QStringList{kSummaryOk});
  EXPECT_EQ(r.view.station, QStringLiteral("1"));
}

TEST(ResultCheck, DesignFileWithParameters) {
  CheckRun r(QStringLiteral("cgh"), QStringLiteral("K0+100,2,1,0,95,5,96,7,8\n0+200,2,1,0,95,5,96,7,8\n"));
  r.boxes.ParameterCountText = QStringLiteral("2");
  r.start();
  // K0+100 keeps its "K" and is valued by its number part.
  EXPECT_EQ(r.view.station, QStringLiteral("K0+100"));
  EXPECT_EQ(r.state.current.CurrentStationValue, 100);
  EXPECT_EQ(r.view.log, QStringLiteral("       K0+100\r\n  总点数=2，中心点=1\r\n"
                                       " 1 ， 0 ，95\r\n 2 ， 5 ，96\r\n7\r\n8\r\n"));
  r.run.next();
  EXPECT_EQ(r.view.station, QStringLiteral("0+200"));
  EXPECT_TRUE(r.messages().isEmpty());
}

// A record with a field too many puts the stream out of step: the stop names the record before, the
// token that stood in the station's place, and keeps the misread token apart from the closing words.
// Two points at 0 (a wall at the centre): the stored K says which is the centre. Every distance
// negative: the stored K above 1, else the rightmost point (the check stopped at "中桩序号 6 不在 1 到
// 3 之间" under its own listing "中心点=3"); the reclamation file stores no K and takes K = 1.
TEST(ResultCheck, CentreOnAWallAndOnSectionsLeftOfTheStake) {
  struct Case {
    const char* layout;
    const char* text;
    int centre;
    std::vector<float> distances;
  } cases[] = {
      {"ccl", "0+000,4,3,-5,90.5,0,91.0,0,92.0,5,90.2,QWG,0,0\n", 3, {0, 5, 5, 10}},
      {"hsy", "0+000,4,2,-5,90.5,0,91.0,0,92.0,5,90.2\n", 2, {0, 5, 5, 10}},
      {"ccl", "0+000,3,3,-10,80,-5,81,-2,82,QWG,0,0\n", 3, {0, 5, 8}},
      {"ccl", "0+000,3,1,-10,80,-5,81,-2,82,QWG,0,0\n", 3, {0, 5, 8}},
      {"hsy", "0+000,3,2,-10,80,-5,81,-2,82\n", 2, {0, 5, 8}},
      {"nky", "0+000,82,3\n-10,80\n-5,81\n-2,82\n", 3, {0, 5, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CheckRun r(QString::fromLatin1(c.layout), QString::fromLatin1(c.text));
    // The repeated distance and the missing zero point, where asked, are passed.
    r.ui.answer(Answer::Ignore).answer(Answer::Ignore).answerAllWithFirstButton();
    r.start();
    EXPECT_EQ(r.state.current.CentreIndex, c.centre);
    EXPECT_EQ(r.distances(), c.distances);
    for (const QString& m : r.messages()) EXPECT_FALSE(m.contains(QStringLiteral("中桩序号"))) << m.toStdString();
  }
}

// A record the reader cannot read is named by its own message only, not first by a notice about a
// code of five characters with nothing after its colon.
TEST(ResultCheck, AnUnreadableCountHasOneMessage) {
  for (const char* text : {"0+000,B,1,0,90,QWG,0,0\n", "0+000,2,1,0,90,5,91,QWG,0,0\n0+100\n"}) {
    SCOPED_TRACE(text);
    CheckRun r(QStringLiteral("ccl"), QString::fromLatin1(text));
    r.start();
    r.run.next();
    ASSERT_EQ(r.messages().size(), 1) << r.messages().join(u'\n').toStdString();
    EXPECT_FALSE(r.messages()[0].contains(QStringLiteral("发现了5个字符组成的代码")));
  }
}

TEST(ResultCheck, OutOfStepStopNamesTheRecordBefore) {
  CheckRun r(QStringLiteral("cgh"), QStringLiteral("0+000,2,1,0,95,5,96,7.50\n0+050,2,1,0,95,5,97\n"));
  r.boxes.standardStations = false;
  r.boxes.StartStationText = QStringLiteral("1");
  r.start();
  r.run.next();
  EXPECT_EQ(r.messages(), QStringList{QStringLiteral("横断面数据检查|断面 0+000 之后的记录（桩号位置为 7.50）的点数位置不是数字："
                                                     "0+050，检查停止。")});
  EXPECT_FALSE(r.run.isOpen());
}

// Every layout reads a point's distance (less its code) and elevation whole, and the range boxes as
// stations or numbers: a typo stops the check naming the section, the point and the token, instead of
// being checked and drawn at its leading digits.
TEST(ResultCheck, FieldTyposStopTheCheck) {
  struct Case {
    const char* layout;
    const char16_t* text;
    const char* start;
    const char16_t* message;
  } cases[] = {
      {"ccl", u"0+000,2,1,0,95,5,1OO.2,QWG,0,0\n", "0+000", u"断面 0+000 的第 2 点高程不是数字：1OO.2，检查停止。"},
      {"cgh", u"0+000,2,1,0,95,5x2,96\n", "0+000", u"断面 0+000 的第 2 点距离不是数字：5x2，检查停止。"},
      {"nky", u"0+000,194.33,2\n0.00,194.33\n5.16,194.2O\n\n", "0+000", u"断面 0+000 的第 2 点高程不是数字：194.2O，检查停止。"},
      {"nky", u"0+000,194.33,2\n0.00,194.33\n1e400,194.20\n\n", "0+000", u"断面 0+000 的第 2 点距离不是数字：1e400，检查停止。"},
      {"cgl", u"K0+100 194.33\n-5.2 194.10 -1.5 19O.30\n2.0 194.25 6.4 194.00\n", "0+000",
       u"断面 K0+100 的高程不是数字：19O.30，检查停止。"},
      {"cgl", u"K0+100 1e400\n-5.2 194.10 -1.5 194.30\n2.0 194.25 6.4 194.00\n", "0+000",
       u"断面 K0+100 的中桩高程不是数字：1e400，检查停止。"},
      {"ccl", u"0+000,2,1,0,95,5,96,QWG,0,0\n", "0+0O0", u"起点桩号“0+0O0”既不是桩号也不是数字，请重新输入！"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(QString::fromUtf16(c.text).toStdString());
    CheckRun r(QString::fromLatin1(c.layout), QString::fromUtf16(c.text));
    r.boxes.StartStationText = QString::fromLatin1(c.start);
    r.start();
    ASSERT_FALSE(r.messages().isEmpty());
    EXPECT_EQ(r.messages().back().section(u'|', 1), QString::fromUtf16(c.message));
    EXPECT_FALSE(r.run.isOpen());
  }
}

TEST(ResultCheck, CentreRelativeFile) {
  CheckRun r(QStringLiteral("hsy"), QStringLiteral("0+000,4,3,-51,95.55,-19,94.39,0.0,94.33,0.2,94.10\n"));
  r.start();
  EXPECT_EQ(r.distances(), (std::vector<float>{0, 32, 51, 51.2f}));
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  EXPECT_TRUE(r.view.log.endsWith(QStringLiteral("94.10\r\n \r\n")));
}

TEST(ResultCheck, ReclamationFile) {
  const QString file = QStringLiteral("0+000,194.33,6\n-51.29,195.55\n-1.59,194.40\n0.00%1,194.33\n0.72%2,194.30\n"
                                      "5.16,194.20\n50.92,195.00\n\n");
  CheckRun r(QStringLiteral("nky"), file.arg(QStringLiteral("dx"), QString()));
  r.start();
  EXPECT_TRUE(r.messages().isEmpty());
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  const std::vector<float> d = r.distances();
  const std::vector<float> expected{0, 49.7f, 51.29f, 52.01f, 56.45f, 102.21f};
  ASSERT_EQ(d.size(), expected.size());
  for (size_t i = 0; i < d.size(); ++i) EXPECT_FLOAT_EQ(d[i], expected[i]);
  EXPECT_EQ(r.state.current.MethodKeywordB, QStringLiteral("194.33"));
  r.run.next();  // the empty line at the end is passed over
  EXPECT_EQ(r.messages(), QStringList{kSummaryOk});

  // The header's centre elevation is read whole, as the points' are.
  for (const auto& [centre, message] :
       {std::pair{"19A.33", "横断面数据检查|断面 0+000 的中桩高程不是数字：19A.33，检查停止。"},
        std::pair{"", "横断面数据检查|断面 0+000 的中桩高程为空，检查停止。"}}) {
    CheckRun bad(QStringLiteral("nky"), QStringLiteral("0+000,%1,2\n0,194.33\n5,194.20\n").arg(QString::fromLatin1(centre)));
    bad.start();
    EXPECT_EQ(bad.messages(), QStringList{QString::fromUtf8(message)});
    EXPECT_FALSE(bad.run.isOpen());
  }

  CheckRun off(QStringLiteral("nky"), file.arg(QString(), QStringLiteral("dx")));
  off.start();
  EXPECT_EQ(off.messages(), QStringList{QStringLiteral("横断面数据检查|0+000中心点序与中线字符标定位置不一致： 3-- 4")});
}

// A road station with another prefix than K, or none, is the same station: the same section checked.
TEST(ResultCheck, RoadStationsByValueWhateverTheirPrefix) {
  for (const char* station : {"K0+100", "0+100", "ZK0+100", "东线0+100"}) {
    SCOPED_TRACE(station);
    CheckRun r(QStringLiteral("cgl"), QString::fromUtf8(station) + QStringLiteral(" 194.33\n-5.2 194.10\n2.0 194.25\n"));
    r.start();
    EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.state.current.CurrentStationValue, 100);
    EXPECT_EQ(r.distances(), (std::vector<float>{0, 5.2f, 7.2f}));
  }
}

TEST(ResultCheck, RoadFile) {
  CheckRun r(QStringLiteral("cgl"), QStringLiteral("K0+100 194.33\n-5.2 194.10 -1.5 194.30\n2.0 194.25 6.4 194.00\n"));
  r.start();
  EXPECT_EQ(r.state.current.CentreIndex, 3);
  const std::vector<float> d = r.distances();
  const std::vector<float> expected{0, 3.7f, 5.2f, 7.2f, 11.6f};
  ASSERT_EQ(d.size(), expected.size());
  for (size_t i = 0; i < d.size(); ++i) EXPECT_FLOAT_EQ(d[i], expected[i]);
  EXPECT_FLOAT_EQ(r.state.points.PointElevations[3], 194.33f);
  EXPECT_EQ(r.state.current.CurrentStationValue, 100);
  EXPECT_EQ(r.view.log, QStringLiteral("       K0+100\r\n-5.2 194.1\r\n-1.5 194.3\r\n 2 194.25\r\n 6.4 194\r\n"));

  struct Case {
    QString file, message;
  } cases[] = {
      {QStringLiteral("K0+100  194.33\n1 2\n3 4\n"),
       QStringLiteral("检查交通格式横断面数据提示|第二个空格存在，数据格式易产生混乱。K0+100  194.33")},
      {QStringLiteral("K0+100 194.33\nK0+200 1\n"),
       QStringLiteral("检查交通格式横断面数据提示|读第一行数据，出现桩号。K0+200 1")},
      // A fault of the file's last line is a line cut short: the line the file ends on is named too.
      {QStringLiteral("K0+100\n"), QStringLiteral("检查交通格式横断面数据提示|第一个空格不存在。K0+100\r文件 %1 在第 1 行结束。")},
      {QStringLiteral("K0+100 194.33\n-5.2 194.10\n2.0 194.25 6.4\n"),
       QStringLiteral("检查交通格式横断面数据提示|断面 K0+100 的高程为空，检查停止。\r文件 %1 在第 3 行结束。")},
      // A first line that is no station (a station may lack the K: "0+100", "ZK0+100").
      {QStringLiteral("100 194.33\n1 2\n3 4\n"),
       QStringLiteral("检查交通格式横断面数据提示|无桩号，可能桩号格式没有K字符开头,当前数据为：100 194.33")},
      {QStringLiteral("K0+100 194.33\n1 2\n"),
       QStringLiteral("检查交通格式横断面数据提示|断面 K0+100 的数据不完整：文件在该断面中间结束。检查停止。\r文件 %1 在第 2 行结束。")},
      // A field is named empty, and a distance the line ends after is not passed over.
      {QStringLiteral("K0+100 194.33\n-5.2  -1.5 194.30\n2 3\n"),
       QStringLiteral("检查交通格式横断面数据提示|断面 K0+100 的高程为空，检查停止。")},
      {QStringLiteral("K0+100 194.33\n-5.2 194.10 -1.5\n2 3\n"),
       QStringLiteral("检查交通格式横断面数据提示|断面 K0+100 的高程为空，检查停止。")},
      {QStringLiteral("K0+100 \n-5.2 194.10\n2 3\n"),
       QStringLiteral("检查交通格式横断面数据提示|断面 K0+100 的中桩高程为空，检查停止。")},
      // A typo for a distance is no station.
      {QStringLiteral("K0+100 194.33\nabc 194.10\n2 3\n"),
       QStringLiteral("检查交通格式横断面数据提示|断面 K0+100 的距离不是数字：abc，检查停止。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file.toStdString());
    CheckRun bad(QStringLiteral("cgl"), c.file);
    bad.start();
    EXPECT_EQ(bad.messages(), QStringList{QString(c.message).replace(QStringLiteral("%1"), bad.boxes.DataFileName)});
    EXPECT_FALSE(bad.run.isOpen());
  }
}

// Stations stepping back in the layouts the drawings do not read (the road file, the vertical file):
// refused naming both before a section is shown, with the end at the higher one too (a check in file
// order would end there and report the file free of errors); a station below the start steps back
// past the range and is passed over.
TEST(ResultCheck, RoadAndVerticalFilesWhoseStationsStepBackAreRefused) {
  const QString road = QStringLiteral("K0+000 80\n-1 81\n1 81\nK0+100 80\n-1 81\n1 81\nK0+050 80\n-1 81\n1 81\n");
  const QString vertical = QStringLiteral("0+000,2,1\n0,80\n5,81\n0+100,2,1\n0,81\n5,82\n0+050,2,1\n0,82\n5,83\n");
  const QString refusal = QStringLiteral("横断面数据检查|桩号 %1 小于它前面的桩号 %2：数据文件中的桩号应由小到大排列，不能检查。请检查文件");
  const struct {
    const char* layout;
    QString file;
    const char* end;
    QString message;  // empty: no refusal
  } cases[] = {
      {"cgl", road, "50+000", refusal.arg(QStringLiteral("K0+050"), QStringLiteral("K0+100"))},
      {"cgl", road, "0+100", refusal.arg(QStringLiteral("K0+050"), QStringLiteral("K0+100"))},
      {"cgl", QString(road).replace(QStringLiteral("K0+050"), QStringLiteral("K0-050")), "50+000", QString()},
      {"shd", vertical, "50+000", refusal.arg(QStringLiteral("0+050"), QStringLiteral("0+100"))},
      {"shd", vertical, "0+100", refusal.arg(QStringLiteral("0+050"), QStringLiteral("0+100"))},
      {"shd", QString(vertical).replace(QStringLiteral("0+050"), QStringLiteral("0-050")), "50+000", QString()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.layout) + " to " + c.end + ": " + c.file.toStdString());
    CheckRun r(QString::fromLatin1(c.layout), c.file);
    r.boxes.EndStationText = QString::fromLatin1(c.end);
    r.start();
    if (c.message.isEmpty()) {
      EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(u'\n').toStdString();
      EXPECT_TRUE(r.run.isOpen());
      continue;
    }
    EXPECT_EQ(r.messages(), QStringList{c.message + r.boxes.DataFileName});
    EXPECT_FALSE(r.run.isOpen());
    EXPECT_TRUE(r.view.log.isEmpty());
  }
}

// The road file the computations write (levelling's masks and the distance/elevation computation's)
// is read back by the check: the station, the centre elevation after its blank (they were joined,
// "0+10070.50", and refused: "第一个空格不存在。"), and every point.
TEST(ResultCheck, RoadFileTheComputationsWriteReadsBack) {
  SecondFormatOptions distanceElevation;
  distanceElevation.distanceMask = QStringLiteral("####0.00");
  for (const SecondFormatOptions& options : {SecondFormatOptions{}, distanceElevation}) {
    SCOPED_TRACE(options.distanceMask.toStdString());
    SectionRecord section;
    section.station = QStringLiteral("K0+100");
    section.centreIndex = 3;
    section.points = {{0, 71.2f, {}}, {4.5f, 70.9f, {}}, {10.25f, 70.5f, {}}, {12, 70.75f, {}}, {30.5f, 72.1f, {}}};
    const SecondFormatWriter writer(SecondFormat::Cgl, options);
    const QString text = writer.sectionText(section.station, section);
    EXPECT_TRUE(text.startsWith(QStringLiteral("K0+100 70.50\r\n"))) << text.toStdString();
    CheckRun r(QStringLiteral("cgl"), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));  // written with CR LF
    r.start();
    EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.state.current.CurrentStationValue, 100);
    EXPECT_EQ(r.state.current.CentreIndex, 3);
    EXPECT_EQ(r.distances(), (std::vector<float>{0, 4.5f, 10.25f, 12, 30.5f}));
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(r.state.points.PointElevations[i + 1], section.points[i].elevation) << i;
  }
  // A section with no point on one side (or on either) keeps its three lines, an empty line for the
  // empty side: written on two lines, the next section's station was read as its second side.
  struct OneSided {
    const char* what;
    int centre;
    std::vector<SectionPoint> points;
  };
  const OneSided cases[] = {
      {"centre first", 1, {{0, 70.5f, {}}, {5, 70.9f, {}}, {9.5f, 71.25f, {}}}},
      {"centre last", 3, {{0, 71.2f, {}}, {4.5f, 70.9f, {}}, {10.25f, 70.5f, {}}}},
  };
  for (const OneSided& c : cases) {
    SCOPED_TRACE(c.what);
    SectionRecord section;
    section.centreIndex = c.centre;
    section.points = c.points;
    const SecondFormatWriter writer(SecondFormat::Cgl, SecondFormatOptions{});
    const QString text = writer.sectionText(QStringLiteral("0+100"), section) + writer.sectionText(QStringLiteral("0+150"), section);
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), 6) << text.toStdString();
    CheckRun r(QStringLiteral("cgl"), QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    r.start();
    r.run.next();
    EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.state.current.CurrentStationValue, 150);
    EXPECT_EQ(r.state.current.CentreIndex, c.centre);
    for (size_t i = 0; i < c.points.size(); ++i) {
      EXPECT_FLOAT_EQ(r.state.points.PointElevations[i + 1], c.points[i].elevation) << i;
    }
  }
}

// A run that checks no section (an empty file, a start after the last section) says so in one
// message naming the file and the range, never "no error" (blank lines and a section past the end
// have their own messages).
TEST(ResultCheck, NothingCheckedIsNotReportedAsNoError) {
  const QString ccl = QStringLiteral("0+200,3,2,0,95,5,96,10,95.5,SZY,95,1\n0+300,3,2,0,95,5,96,10,95.5,SZY,95,1\n");
  struct Case {
    const char* name;
    const char* layout;
    QString text;
    const char* start;
    const char* end;
  };
  for (const Case& c : {Case{"empty ccl", "ccl", QString(), "0+000", "50+000"},
                        Case{"empty cgh", "cgh", QString(), "0+000", "50+000"},
                        Case{"empty nky", "nky", QString(), "0+000", "50+000"},
                        Case{"start after the last", "ccl", ccl, "1+000", "2+000"},
                        // Reversed: refused before any section is read (0+300 was checked against the
                        // end and its error shown first).
                        Case{"reversed", "ccl", ccl, "0+250", "0+100"}}) {
    SCOPED_TRACE(c.name);
    CheckRun r(QString::fromLatin1(c.layout), c.text);
    r.boxes.StartStationText = QString::fromLatin1(c.start);
    r.boxes.EndStationText = QString::fromLatin1(c.end);
    r.start();
    if (r.run.isOpen()) r.run.next();
    const QString text = NothingToDoMessage(r.boxes.DataFileName, QString::fromLatin1(c.start), QString::fromLatin1(c.end));
    EXPECT_EQ(r.messages(), QStringList{QStringLiteral("检查结束！|") + text});
    EXPECT_EQ(r.view.status, text);
    EXPECT_EQ(r.view.lines, 0);
    EXPECT_FALSE(r.run.isOpen());
  }
}

// The check reads a layout by where its descriptor keeps the centre: every word the check has reads,
// and a word it has not (another tool's, another letter case) ends the start with a message.
TEST(ResultCheck, EachWordReadsByItsLayout) {
  const struct {
    const char* word;
    std::optional<ResultReading> reading;
  } cases[] = {
      {"ccl", ResultReading::Standard},  {"cgh", ResultReading::Design},
      {"zdy", ResultReading::Design},    {"shd", ResultReading::Design},
      {"hsy", ResultReading::CentreRelative}, {"nky", ResultReading::Reclamation},
      {"cgl", ResultReading::Road},      {"nkyhd", std::nullopt},
      {"CCL", std::nullopt},             {"txt", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(ResultReadingOf(QString::fromLatin1(c.word)), c.reading) << c.word;
  for (const LayoutUse* use : LayoutUsesOf(LayoutTool::ResultCheck)) {
    EXPECT_TRUE(ResultReadingOf(LayoutCode(*use))) << use->code;
  }
  // The job holds the layout of the box's word.
  for (const auto& [word, layout] : {std::pair{"ccl", SectionLayout::Ccl}, std::pair{"cgh", SectionLayout::Cgh},
                                     std::pair{"zdy", SectionLayout::General}, std::pair{"shd", SectionLayout::Shd},
                                     std::pair{"hsy", SectionLayout::Hsy}, std::pair{"nky", SectionLayout::Nky},
                                     std::pair{"cgl", SectionLayout::Cgl}}) {
    CheckRun job(QString::fromLatin1(word), QString());
    const Made<ResultCheckJob> made = MakeResultCheckJob(job.boxes);
    ASSERT_TRUE(made) << word;
    EXPECT_EQ(made.job().ResultLayoutCode, layout) << word;
  }
  CheckRun r(QStringLiteral("nkyhd"), QStringLiteral("0+000,82,2\n0,80,dx\n5,81,\n"));
  r.start();
  EXPECT_EQ(r.messages(),
            QStringList{QStringLiteral("横断面数据检查|数据成果形式“nkyhd”无法检查，请选择数据成果形式。")});
  EXPECT_EQ(r.view.closed, 0);  // refused by the job function: no run was started
  EXPECT_FALSE(r.run.isOpen());
}

// A label's text after its number in a design file is a code or asked about, as in the standard
// file: a stray control byte (read as no code before) is named with its section, its point and the
// byte by its code; a code of two-byte characters ("中线", "水位中线") stays a code after its number.
TEST(ResultCheck, DesignFileLabelsCarryACodeOrAreAskedAbout) {
  const struct {
    const char16_t* label;
    const char16_t* shown;
  } cases[] = {{u"5\u0001", u"0x01"}, {u"5中线", u"中线"}, {u"5水位中线", u"水位中线"}};
  for (const auto& c : cases) {
    CheckRun r(QStringLiteral("cgh"), QStringLiteral("0+100,2,1,0,95,%1,96\n").arg(QString::fromUtf16(c.label)));
    r.ui.answer(Answer::Ignore);
    r.start();
    SCOPED_TRACE(QString::fromUtf16(c.shown).toStdString());
    ASSERT_FALSE(r.ui.messages().empty());
    const RecordedMessage& asked = r.ui.messages()[0];
    EXPECT_EQ(asked.buttons, Buttons::AbortRetryIgnore);
    const QString shown = ShortMessageLines(asked.text);
    for (const QString& part : {QStringLiteral("0+100"), QStringLiteral("第 2 点"), QString::fromUtf16(c.shown)}) {
      EXPECT_TRUE(shown.contains(part)) << shown.toStdString();
    }
    // Ignore keeps the number: the section is shown with its two points.
    EXPECT_EQ(r.distances(), (std::vector<float>{0, 5}));
  }
}

// The general and the vertical file are read as the design file is: one section in each gives the
// same listing, centre and distances.
TEST(ResultCheck, GeneralAndVerticalFilesReadAsTheDesignFile) {
  const struct {
    const char* layout;
    const char* text;
  } cases[] = {
      {"cgh", "0+000, 3 , 2 ,0,90.5,5,91.0,10,90.2\n"},
      {"zdy", "0+000, 3 , 2 ,0,90.5,5,91.0,10,90.2\n"},
      {"shd", "0+000, 3 , 2 \n0,90.5\n5,91.0\n10,90.2\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.layout);
    CheckRun r(QString::fromLatin1(c.layout), QString::fromLatin1(c.text));
    r.start();
    EXPECT_TRUE(r.messages().isEmpty()) << r.messages().join(u'\n').toStdString();
    EXPECT_EQ(r.view.log, QStringLiteral("       0+000\r\n  总点数=3，中心点=2\r\n"
                                         " 1 ， 0 ，90.5\r\n 2 ， 5 ，91.0\r\n 3 ， 10 ，90.2\r\n"));
    EXPECT_EQ(r.state.current.CentreIndex, 2);
    EXPECT_EQ(r.distances(), (std::vector<float>{0, 5, 10}));
    r.run.next();
    EXPECT_EQ(r.messages(), QStringList{kSummaryOk});
  }
}

TEST(ResultCheck, MissingFileIsNamed) {
  CheckRun r(QStringLiteral("ccl"), QString());
  r.boxes.DataFileName = r.dir.path(QStringLiteral("none.ccl"));
  r.start();
  EXPECT_EQ(r.messages(), QStringList{QStringLiteral("横断面数据检查|无法打开数据文件：") + r.boxes.DataFileName});
  EXPECT_EQ(r.view.closed, 1);
  r.run.next();  // nothing open: nothing happens
  EXPECT_EQ(r.ui.messages().size(), 1u);
}

}  // namespace
}  // namespace velmora::test
