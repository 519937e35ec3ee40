#include "crosssection/begin_sections.h"

#include <gtest/gtest.h>

#include "crosssection/begin_precount.h"
#include "drawing/station_boxes.h"
#include "platform/text_reader.h"
#include "app/app_state.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

struct Read {
  QStringList stations;  // "station=value:points"
  QList<int> negatives;
  QList<int> beyond;
  std::vector<std::vector<double>> distances;
  std::vector<std::vector<double>> elevations;
};

// Reads a whole BEGIN file as the drawing does.
Read ReadAll(const QString& text, const char* kind = "y") {
  test::TempDir dir;
  AppState state;
  state.job.SourceFileName = dir.path(QStringLiteral("r.hdm"));
  state.job.StationKindFlag = StationFormOfWord(QString::fromLatin1(kind));
  test::WriteGbk(state.job.SourceFileName, text);
  TextReader in;
  EXPECT_TRUE(in.open(state.job.SourceFileName));
  BeginDrawingReader reader(in, state);
  BeginDrawingSection s;
  Read r;
  while (reader.next(s)) {
    r.stations << QStringLiteral("%1=%2:%3").arg(s.station).arg(s.value).arg(s.read.points.size());
    r.negatives << s.negatives;
    r.beyond << s.read.pointsBeyondBound;
    r.distances.push_back(s.distances);
    r.elevations.push_back(s.elevations);
  }
  return r;
}

const char* kSixPairs = "-51.29,195.55\n-20,195.1\n-3.5,194.8\n0.00,194.33\n12,194.9\n30.5,195.6\n";

TEST(BeginDrawingReader, HeadersStationLinesAndValues) {
  // Each section under the station made from its own header, valued by it.
  Read r = ReadAll(QStringLiteral("BEGIN,00000.000:0001\n%1BEGIN,00100.000:0002\n%1").arg(QLatin1String(kSixPairs)));
  EXPECT_EQ(r.stations, (QStringList{" 0+000.000=0:6", " 0+100.000=100:6"}));
  EXPECT_EQ(r.negatives, (QList<int>{3, 3}));
  EXPECT_EQ(r.distances[0], (std::vector<double>{-51.29, -20, -3.5, 0, 12, 30.5}));
  EXPECT_EQ(r.elevations[0].front(), 195.55);

  // A bare station line, blank lines anywhere, headers in any case and "BEGING" (its first five
  // letters are BEGIN), a chainage of kilometres, a header without a colon.
  r = ReadAll(QStringLiteral("\n0+050\n\n-1,10\n \n0,11\nbegin,100\n0,12\n1,13\nBEGING,1250.5:1\n0,1\n"
                             "BEGIN,2040\n0,1\n\n\n"));
  EXPECT_EQ(r.stations, (QStringList{"0+050=50:2", " 0+100.000=100:2", " 1+250.500=1250.5:1",
                                     " 2+040.000=2040:1"}));
}

// The faults the drawing's own reading rules left, and what is read instead.
TEST(BeginDrawingReader, EndsAndStationFormsReadSoundly) {
  // The normal file with "END" lines ends after its last section; so does a file ending with a
  // header or station line that has no points. "END" lines are no stations.
  EXPECT_EQ(ReadAll(QStringLiteral("BEGIN,0:1\n0,1\n2,2\nEND\nBEGIN,50:2\n0,3\nEND\n")).stations,
            (QStringList{" 0+000.000=0:2", " 0+050.000=50:1"}));
  EXPECT_EQ(ReadAll(QStringLiteral("BEGIN,0:1\n0,1\nBEGIN,50:2\n")).stations, (QStringList{" 0+000.000=0:1"}));
  EXPECT_EQ(ReadAll(QStringLiteral("0+000\n0,1\n0+050\n\n")).stations, (QStringList{"0+000=0:1"}));
  EXPECT_TRUE(ReadAll(QStringLiteral("END\n\n")).stations.isEmpty());

  // A point line with a second comma keeps every point of its section.
  Read r = ReadAll(QStringLiteral("BEGIN,0+100:0001\n-30.5zdm,81.20,\n0dx,82.45,x\n30.5ydm,81.30,\nEND\n"));
  EXPECT_EQ(r.stations, (QStringList{"0+100=100:3"}));
  EXPECT_EQ(r.distances[0], (std::vector<double>{-30.5, 0, 30.5}));
  EXPECT_EQ(r.elevations[0], (std::vector<double>{81.2, 82.45, 81.3}));

  // A chainage with "+" or "-" is the station as written; a negative one is valued, the "-" form
  // counts back from the origin as the start box does, and a first "K" is cut.
  EXPECT_EQ(ReadAll(QStringLiteral("BEGIN,1+250\n0,1\nBEGIN,-50:3\n0,1\nBEGIN, 1-050:4\n0,1\nK2+000\n0,1\n"
                                   "BEGIN,cs1:5\n0,1\n")).stations,
            (QStringList{"1+250=1250:1", "-50=-50:1", "1-050=-1050:1", "K2+000=2000:1", "cs1=2000:1"}));

  // "BEGIN" alone stands for itself: no sign, so the value stays.
  EXPECT_EQ(ReadAll(QStringLiteral("BEGIN,100:1\n0,1\nBEGIN\n0,2\n")).stations,
            (QStringList{" 0+100.000=100:1", "BEGIN=100:1"}));

  // More than 300 points: the first 300 are held and the rest counted.
  QString big = QStringLiteral("0+000\n");
  for (int i = 0; i < 302; ++i) big += QStringLiteral("%1,1\n").arg(i);
  r = ReadAll(big);
  EXPECT_EQ(r.stations, (QStringList{"0+000=0:300"}));
  EXPECT_EQ(r.beyond, (QList<int>{2}));
}

TEST(BeginDrawingReader, NumberedSectionsCountInFileOrder) {
  const QString headers = QStringLiteral("BEGIN,0:1\n0,1\nBEGIN,50:2\n0,1\nBEGIN,100:3\n0,1\n");
  EXPECT_EQ(ReadAll(headers, "n").stations, (QStringList{" 0+000.000=1:1", " 0+050.000=2:1", " 0+100.000=3:1"}));
  // "END" lines and two headers in a row count no section of their own.
  EXPECT_EQ(ReadAll(QStringLiteral("A\n0,1\nEND\nB\nC\n0,1\nEND\nD\n0,1\n"), "n").stations,
            (QStringList{"A=1:1", "C=2:1", "D=3:1"}));
}

// The pre-count of a BEGIN file.
struct Count {
  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  float x = -1;

  explicit Count(const QString& text, int perSheet = 5) {
    state.job.SourceFileName = dir.path(QStringLiteral("b.hdm"));
    state.job.StationKindFlag = StationFormKind::Standard;
    state.job.EndStationText = QStringLiteral("0+200");
    state.drawing.SectionsPerSheet = perSheet;
    test::WriteGbk(state.job.SourceFileName, text);
  }
  bool run(double start, double end) { return CountBeginSections(state, ui, start, end, x); }
  QStringList messages() const {
    QStringList l;
    for (const test::RecordedMessage& m : ui.messages()) l << m.title + QLatin1Char('|') + m.text;
    return l;
  }
};

QString Headers(std::initializer_list<int> metres, const char* after = "") {
  QString text;
  int serial = 1;
  for (const int m : metres) {
    text += QStringLiteral("BEGIN,%1.000:%2\n-5,80\n0,81\n5,80.5\n%3").arg(m, 5, 10, QLatin1Char('0')).arg(serial++, 4, 10,
                                                                                                        QLatin1Char('0'))
                .arg(QLatin1String(after));
  }
  return text;
}

TEST(CountBeginSections, CountsTheSectionsTheDrawingDraws) {
  // Start 100, end 200, five a sheet: the sections at 100 and 200.
  Count c(Headers({0, 100, 200, 300}));
  EXPECT_TRUE(c.run(100, 200));
  EXPECT_FLOAT_EQ(c.x, 0.4f);
  EXPECT_TRUE(c.ui.messages().empty());
  // End 1000: three up to the end of the file.
  Count e(Headers({0, 100, 200, 300}));
  EXPECT_TRUE(e.run(100, 1000));
  EXPECT_FLOAT_EQ(e.x, 0.6f);
  // "END" after every section: no question and no section counted twice.
  Count ends(Headers({0, 100, 200, 300}, "END\n"));
  EXPECT_TRUE(ends.run(100, 1000));
  EXPECT_FLOAT_EQ(ends.x, 0.6f);
  EXPECT_TRUE(ends.ui.messages().empty());
  // A file whose last section lies before the start counts nothing.
  Count before(Headers({0, 100}), 1);
  EXPECT_TRUE(before.run(500, 1000));
  EXPECT_FLOAT_EQ(before.x, 0);
  // Numbered sections count 1, 2, 3 and compare as numbers.
  Count numbered(Headers({0, 100, 200, 300}, "END\n"), 2);
  numbered.state.job.StationKindFlag = StationFormKind::Numbered;
  EXPECT_TRUE(numbered.run(2, 3));
  EXPECT_FLOAT_EQ(numbered.x, 1.0f);
}

TEST(CountBeginSections, QuestionsAndRefusals) {
  // A station line without a sign is asked about; Ignore goes on, Abort refuses.
  Count ignore(QStringLiteral("cs1\n0,1\n0+100\n0,1\n"));
  ignore.ui.answer(Answer::Ignore);
  EXPECT_TRUE(ignore.run(0, 1000));
  EXPECT_FLOAT_EQ(ignore.x, 0.4f);
  EXPECT_EQ(ignore.messages(), QStringList{"BEGIN横断绘图计算图数提示|cs1桩号位置无桩号，是否正确，请检查数据"});

  // The line that closed a counted section is asked about under "数据提示".
  Count closing(QStringLiteral("0+000\n0,1\nBEGIN\n0,1\n"));
  closing.ui.answer(Answer::Abort);
  EXPECT_FALSE(closing.run(0, 1000));
  EXPECT_FLOAT_EQ(closing.x, -1);
  EXPECT_EQ(closing.messages(), QStringList{"数据提示|BEGIN桩号位置无桩号，是否正确，请检查数据"});

  // A station where an elevation belongs.
  Count plus(QStringLiteral("0+000\n0,1\n5,0+100\n"));
  EXPECT_FALSE(plus.run(0, 1000));
  EXPECT_EQ(plus.messages(), QStringList{QStringLiteral("BEGIN横断绘图计算图数提示|高程位置出现桩号 0+100， 数据读取紊乱 。\r"
                                                        "检查数据文件 :") +
                                         plus.state.job.SourceFileName});

  // No section in the range: every answer refuses, Ignore with its own note.
  for (const Answer a : {Answer::Abort, Answer::Retry, Answer::Ignore}) {
    Count beyond(Headers({300, 400}));
    beyond.ui.answer(a);
    EXPECT_FALSE(beyond.run(100, 200));
    QStringList expected{"BEGIN横断绘图计算图数提示| 0+300.000 当前桩号大于终点桩号0+200"};
    if (a == Answer::Ignore) expected << "BEGIN横断绘图计算图数提示|忽略不能解决，返回重新输入！";
    EXPECT_EQ(beyond.messages(), expected);
  }
}

}  // namespace
}  // namespace velmora
