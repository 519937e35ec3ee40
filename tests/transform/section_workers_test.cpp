// The transformations that read their records on worker threads: run in batches of one or two
// records on several workers, every byte written, every message and what the run leaves in the
// shared state are those of a run on one worker in large batches.
#include <QFileInfo>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/app_state.h"
#include "fieldcalc/section_reader.h"
#include "platform/gbk.h"
#include "support/scripted_ui.h"
#include "support/transform_runs.h"
#include "support/test_files.h"
#include "transform/elevation_shift.h"
#include "transform/format_conversion.h"
#include "transform/result_swap.h"

namespace velmora::test {
namespace {

struct Ports : FormatConversionPort, ShiftPort {
  int calls = 0;
  void clearSourceBox() override { ++calls; }
  void showZhuanhuan() override { ++calls; }
  void clearFileBoxes() override { ++calls; }
};

// What a run leaves: its files, its messages, the port calls and the state it carries on.
QStringList Outcome(const TempDir& dir, const QStringList& files, const ScriptedUi& ui, const Ports& port,
                    const AppState& s) {
  QStringList o;
  for (const QString& f : files) o << f + QLatin1Char('=') + ReadBytes(dir.path(f)).toHex();
  // An end message names the output by its path, which differs from run to run.
  for (const RecordedMessage& m : ui.messages()) {
    o << m.title + QLatin1Char('|') + QString(m.text).replace(dir.path(), QStringLiteral("<dir>"));
  }
  const CurrentSection& c = s.current;
  o << QString::number(port.calls) << c.CurrentStationText << QString::number(c.CurrentStationValue, 'g', 17)
    << QString::number(c.PointCount) << QString::number(c.CentreIndex) << c.TokenClass << QString::number(c.TokenSuffixFlag)
    << c.TokenSuffixText << QString::number(c.SectionPointTotal) << c.FeatureCodeValue << c.MethodKeywordA
    << c.MethodKeywordB << s.job.MethodCode;
  return o;
}

// The swap of a standard file over the whole file, exchanging the side codes, or (not `ccl`) of a
// general file with two parameters, keeping them.
ResultSwapBoxes SwapBoxes(const TempDir& dir, bool ccl) {
  ResultSwapBoxes b;
  b.InputFileName = dir.path(QStringLiteral("in.txt"));
  b.SaveFileName = dir.path(QStringLiteral("out.txt"));
  b.StartStationText = QStringLiteral("0+000");
  b.EndStationText = QStringLiteral("30+000");
  b.SourceLayoutCodeP = ccl ? QStringLiteral("ccl") : QStringLiteral("txt");
  b.ParameterCountText = QStringLiteral("2");
  b.exchangeCodes = ccl;
  return b;
}

using Tool = std::function<void(AppState&, ScriptedUi&, Ports&, const TempDir&, const Parallelism&)>;

// The tool on `input` with `answers` queued, on one worker in large batches and then in batches of
// one and two on three workers.
void ExpectSameInBatches(const QString& input, const std::vector<Answer>& answers, const QStringList& files,
                         const QString& stop, const Tool& tool) {
  QStringList first;
  for (const auto& [threads, batch] : {std::pair<unsigned, size_t>{1, 64}, {3, 1}, {3, 2}}) {
    TempDir dir;
    WriteGbk(dir.path(QStringLiteral("in.txt")), input);
    AppState state;
    ScriptedUi ui;
    for (const Answer a : answers) ui.answer(a);
    Ports port;
    tool(state, ui, port, dir, Parallelism{threads, batch});
    const QStringList outcome = Outcome(dir, files, ui, port, state);
    if (first.isEmpty()) {
      // The run went through every record up to the one that stops it.
      ASSERT_FALSE(ui.messages().empty());
      EXPECT_TRUE(ui.messages().back().text.contains(stop)) << ui.messages().back().text.toStdString();
      first = outcome;
    } else {
      EXPECT_EQ(outcome, first) << threads << " workers, batches of " << batch;
    }
  }
}

// Records with coded labels (one code unknown), a marker, a centre-relative record, and at the end
// a record that cannot be read.
const QString kRecords = QStringLiteral(
    "0+000,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,88.88,1.35\r\n"
    "0+010,P\r\n"
    "\r\n"
    "0+020,4,1,0zdx,90.1,2.5,90.2,5.5jj,90.3,9,90.4,QWG,a,b\r\n"
    "0+030,3,2,-5,88.8,0dx,89.23,10,89.66,RTK,0,0\r\n"
    "0+040,2,1,0,1,5,2,SZY,1,2\r\n"
    "0+050,2,1,0,1,5xy,2,QJG,左,右\r\n"
    "0+060,2,1,0,1,5,2,SZY,1,2\r\n"
    "0+070,B,1,0,1\r\n"
    "0+080,2,1,0,1,5,2,SZY,1,2\r\n");

TEST(SectionWorkers, ConversionInBatches) {
  // The conversion's targets hold no marker (it refuses one, conversion_test.cpp): the records
  // without it.
  const QString records = QString(kRecords).remove(QStringLiteral("0+010,P\r\n"));
  ExpectSameInBatches(records, {Answer::Ignore, Answer::Ignore, Answer::Ignore}, {QStringLiteral("out.hsy")},
                      QStringLiteral("断面 0+060 之后的记录（桩号位置为 0+070）的点数位置不是数字：B"),
                      [](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
                        ConvertSectionResultFormat(fuzz::ConversionJobOf(dir.path(QStringLiteral("in.txt")),
                                                                         dir.path(QStringLiteral("out.hsy")),
                                                                         QStringLiteral("ccl"), QStringLiteral("hsy")),
                                                   s, ui, port, p);
                      });
}

// The codes of a record's labels as the conversion leaves them in the shared state: a label before
// the last whose code the reader already knows asks nothing, yet the flag of a one-character code
// ("J" is an added section when added points are not drawn) stays that label's, and a run that stops
// at a later label, or at its last, stops with that label's split in the state.
TEST(SectionWorkers, ConversionLeavesTheLabelsSplit) {
  struct Case {
    const char* name;
    const char* labels;  // three points: the labels of the record's distances
    const char* addedPoints;
    Answer answer;       // to the question about an undefined code
    QStringList messages;  // their titles
    QStringList split;     // TokenClass, TokenSuffixFlag (1 set), TokenSuffixText, SectionPointTotal, FeatureCodeValue
  };
  const QString undefined = QStringLiteral("桩号后字符是否合理判断");
  const QString end = QStringLiteral("格式转换结束!");
  const Case cases[] = {
      {"stops at the last label", "0j,26hz,55xy", "n", Answer::Abort, {undefined},
       {"XY", "1", "55xy", "88888", ""}},
      {"stops at an inner label", "0j,26qq,55", "n", Answer::Abort, {undefined}, {"QQ", "1", "26qq", "88888", ""}},
      {"goes past an inner label", "0j,26qq,55", "n", Answer::Ignore, {undefined, end}, {"shuzi", "1", "55", "0", ""}},
      {"known codes only", "0j,26hz,55gl", "y", Answer::Ignore, {end}, {"GL", "0", "55gl", "1", "公路"}},
      {"a one-character code inner", "0hz,26J,55", "n", Answer::Ignore, {end}, {"shuzi", "1", "55", "0", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QStringList l = QString::fromLatin1(c.labels).split(QLatin1Char(','));
    TempDir dir;
    WriteGbk(dir.path(QStringLiteral("in.txt")),
             QStringLiteral("0+000,3,2,%1,88.8,%2,89.23,%3,89.66,SZY,88.88,1.35\r\n").arg(l[0], l[1], l[2]));
    AppState s;
    s.drawing.AddedPointsFlag = c.addedPoints == std::string("y");
    ScriptedUi ui;
    ui.answer(c.answer);
    Ports port;
    ConvertSectionResultFormat(fuzz::ConversionJobOf(dir.path(QStringLiteral("in.txt")), dir.path(QStringLiteral("out.hsy")),
                                                     QStringLiteral("ccl"), QStringLiteral("hsy")),
                               s, ui, port, Parallelism{2, 1});
    QStringList titles;
    for (const RecordedMessage& m : ui.messages()) titles << m.title;
    EXPECT_EQ(titles, c.messages);
    const CurrentSection& cur = s.current;
    EXPECT_EQ((QStringList{cur.TokenClass, QString::number(cur.TokenSuffixFlag), cur.TokenSuffixText, QString::number(cur.SectionPointTotal),
                           cur.FeatureCodeValue}),
              c.split);
  }
}

TEST(SectionWorkers, SwapInBatches) {
  ExpectSameInBatches(kRecords, {Answer::Ignore, Answer::Ignore}, {QStringLiteral("out.txt")},
                      QStringLiteral("断面 0+060 之后的记录（桩号位置为 0+070）的点数位置不是数字：B"),
                      [](AppState& s, ScriptedUi& ui, Ports&, const TempDir& dir, const Parallelism& p) {
                        fuzz::RunResultSwap(SwapBoxes(dir, true), s, ui, p);
                      });
}

TEST(SectionWorkers, ShiftInBatches) {
  // Each record followed by its correction; the marker is carried over as read.
  const QString input = QStringLiteral(
      "0+000,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,88.88,1.35,-0.5\r\n"
      "0+020,4,1,0zdx,90.1,2.5,90.2,5.5jj,90.3,9,90.4,QWG,a,b,0.25\r\n"
      "\r\n"
      "0+030,3,2,-5,88.8,0dx,89.23,10,89.66,RTK,0,0,1\r\n"
      "0+040,2,1,0,1,5,2,SZY,1,2,0\r\n"
      "0+050,P\r\n"
      "0+060,2,1,0,1,5,2,SZY,1,2,0\r\n");
  ExpectSameInBatches(input, {}, {QStringLiteral("out.ccl"), QStringLiteral("out.cgh")},
                      QStringLiteral("断面高程增减结束，终点桩号 :  0+060"),
                      [](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
                        ElevationShiftBoxes b;
                        b.InputFileName = dir.path(QStringLiteral("in.txt"));
                        b.SaveFileName = dir.path(QStringLiteral("out.ccl"));
                        b.StartStationText = QStringLiteral("0+000");
                        b.EndStationText = QStringLiteral("30+000");
                        b.automatic = true;
                        fuzz::RunElevationShift(b, s, ui, port, p);
                      });
}

// The shift formats each record on the worker that read it and writes the lines in file order: the
// stations split of their codes, the ranges and every stop behave as on one worker, whichever
// record, batch and worker a fault falls on.
TEST(SectionWorkers, ShiftFaultsAndStationsInBatches) {
  struct Case {
    const char* name;
    QString layout;
    QString input;
    std::vector<Answer> answers;
    QString stop;
    std::function<void(ElevationShiftBoxes&)> set;
  };
  // Standard stations from `start` to `end`, the correction -1.25 typed or (`automatic`) read after each record.
  const auto standard = [](bool automatic, const char* start = "0+000", const char* end = "30+000") {
    return [automatic, start, end](ElevationShiftBoxes& b) {
      b.StartStationText = QString::fromLatin1(start);
      b.EndStationText = QString::fromLatin1(end);
      b.automatic = automatic;
      b.ElevationShiftText = automatic ? QString() : QStringLiteral("-1.25");
    };
  };
  const Case cases[] = {
      {"coded stations, reordered points, a centre outside", QStringLiteral("*.ccl"),
       QStringLiteral("0+000,2,1,0,1,5,2,SZY,1,2\r\n"
                      "0+010hz,3,2,-5,88.8,0dx,89.23,10,89.66,RTK,0,0\r\n"
                      "0+020ABC,3,1,10,1,-5,2,0zdx,3,QWG,a,b\r\n"
                      "0+030,2,1,0,1,5xy,2,SZY,1,2\r\n"
                      "0+035,3,1,-2.5,7,-1,8,4,9,QJG,左,右\r\n"
                      "0+036,1,1,0,1,DHD,1.50,b,-0.5,左\r\n"
                      "0+037,1,1,0,1,SZY_GL,2.50,1.0e1\r\n"
                      "0+040,2,2,-1,5,2,6,SZY,1,2\r\n"
                      "0+050,2,1,0,1,5,2,SZY,1,2\r\n"),
       {Answer::Ignore}, QStringLiteral("断面 0+040 的中桩序号 3 不在 1 到 2 之间"),
       standard(false, "0+005")},
      {"a correction that is no number", QStringLiteral("*.ccl"),
       QStringLiteral("0+000,2,1,0,1,5,2,SZY,1,2,0.5\r\n0+010,2,1,0,1,5,2,QWG,a,b,-0.25\r\n"
                      "0+020,2,1,0,1,5,2,SZY,1,2,x\r\n0+030,2,1,0,1,5,2,SZY,1,2,1\r\n"),
       {}, QStringLiteral("断面 0+020 的高程改正值 x 不是数字"), standard(true)},
      {"a keyword outside the table", QStringLiteral("*.ccl"),
       QStringLiteral("0+000,2,1,0,1,5,2,SZY,1,2\r\n0+010,2,1,0,1,5,2,SZY,1,2\r\n0+020,2,1,0,1,5,2,ABC\r\n"
                      "0+030,2,1,0,1,5,2,SZY,1,2\r\n"),
       {}, QStringLiteral("此文件数据不是标准数据"), standard(false)},
      {"past the end station", QStringLiteral("*.ccl"),
       QStringLiteral("0+000,2,1,0,1,5,2,SZY,1,2\r\n0+010,2,1,-1,1,5,2,SZY,1,2\r\n0+020,2,1,0,1,5,2,SZY,1,2\r\n"
                      "0+030,2,1,0,1,5,2,SZY,1,2\r\n"),
       {}, QStringLiteral("断面高程增减结束，终点桩号 :  0+010"),
       standard(false, "0+000", "0+015")},
      {"a general file with parameters, numbered sections, a record cut wrong", QStringLiteral("*.txt"),
       QStringLiteral("K1,2,1,-1,1,4,2,p,q\r\nK2,3,2,0,1,5,2,9,3,左,r\r\nK3,2,1,0,1,0,2,p,q\r\n"
                      "K4,2,1,0,1,5,2,p,q\r\nK5,B,1,0,1\r\nK6,2,1,0,1,5,2,p,q\r\n"),
       {}, QStringLiteral("的点数位置不是数字：B"),
       [](ElevationShiftBoxes& b) {
         b.standardStations = false;
         b.StartStationText = QStringLiteral("2");
         b.EndStationText = QStringLiteral("100");
         b.ParameterCountText = QStringLiteral("2");
         b.ElevationShiftText = QStringLiteral("0.5");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const bool ccl = c.layout == QLatin1String("*.ccl");
    const QString out = ccl ? QStringLiteral("out.ccl") : QStringLiteral("out.txt");
    const QStringList files = ccl ? QStringList{out, QStringLiteral("out.cgh")} : QStringList{out};
    ExpectSameInBatches(c.input, c.answers, files, c.stop,
                        [&](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
                          ElevationShiftBoxes b;
                          b.InputFileName = dir.path(QStringLiteral("in.txt"));
                          b.SaveFileName = dir.path(out);
                          b.FileFilterCode = c.layout;
                          c.set(b);
                          fuzz::RunElevationShift(b, s, ui, port, p);
                        });
  }
}

// The conversion to a second format and the swap format each record on the worker that read it; the
// run checks the record in file order and may end with other codes, another station or another
// centre than the worker took. The files hold what the run decided, in every batching: stations
// split of their codes (one of a character outside ASCII), points reordered, a centre moved by an
// answer, labels outside ASCII, markers, general files, and a stop after them.
TEST(SectionWorkers, FormattedWhereReadAsTheRunDecides) {
  struct Case {
    const char* name;
    QString input;
    std::vector<Answer> answers;
    QString stop;
    QString output;    // the file's name
    QString expected;  // its text (written in GBK)
    std::function<void(AppState&, ScriptedUi&, Ports&, const TempDir&, const Parallelism&)> run;
  };
  // The conversion from `source` to `target`.
  const auto convert = [](const char* source, const char* target, const QString& output) {
    return [=](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
      ConvertSectionResultFormat(fuzz::ConversionJobOf(dir.path(QStringLiteral("in.txt")), dir.path(output),
                                                       QString::fromLatin1(source), QString::fromLatin1(target)),
                                 s, ui, port, p);
    };
  };
  // The swap of a standard file (exchanging the side codes) or of a general file with two
  // parameters (keeping them).
  const auto swap = [](bool ccl) {
    return [=](AppState& s, ScriptedUi& ui, Ports&, const TempDir& dir, const Parallelism& p) {
      fuzz::RunResultSwap(SwapBoxes(dir, ccl), s, ui, p);
    };
  };
  const QString stopB = QStringLiteral("的点数位置不是数字：B");
  const Case cases[] = {
      {"standard file to centre-relative",
       QStringLiteral("0+000,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,88.88,1.35\r\n"
                      "0+010hz,3,2,-5,88.8,0dx,89.23,10,89.66,RTK,0,0\r\n"
                      "0+020左,3,1,10,1,-5,2,0zdx,3,QWG,a,b\r\n"
                      "0+030,3,1,0,1,5dx,2,10,3,SZY,1,2\r\n"
                      "0+040,3,1,0,1,5dx,2,10,3,SZY,1,2\r\n"
                      "0+050,2,1,0,1,5,2,SZY,1,2\r\n"
                      "0+060,B,1,0,1\r\n"),
       {Answer::Ignore, Answer::Yes, Answer::No}, stopB, QStringLiteral("out.hsy"),
       QStringLiteral("0+000, 3 , 2 ,-26.0,88.80,0.0,89.23,29.0,89.66\r\n"
                      "0+010, 3 , 2 ,-5.0,88.80,0.0,89.23,10.0,89.66\r\n"
                      "0+020, 3 , 2 ,-5.0,2.00,0.0,3.00,10.0,1.00\r\n"
                      "0+030, 3 , 2 ,-5.0,1.00,0.0,2.00,5.0,3.00\r\n"
                      "0+040, 3 , 1 ,0.0,1.00,5.0,2.00,10.0,3.00\r\n"
                      "0+050, 2 , 1 ,0.0,1.00,5.0,2.00\r\n"),
       convert("ccl", "hsy", QStringLiteral("out.hsy"))},
      {"centre-relative to design section file",
       QStringLiteral("0+000,3,2,-5hz,88.8,0,89.23,5.5hy,89.66\r\n"
                      "0+010,3,3,0,1,-2.5,2,0dx,3\r\n"
                      "0+030,2,1,0,1,0,2\r\n"
                      "0+040,B,1,0,1\r\n"),
       {}, stopB, QStringLiteral("out.cgh"),
       // 0+010 stores K 3 on its point at 0 coded dx (a second point at 0): the centre.
       QStringLiteral("0+000, 3 , 2 ,0.0,88.80,5.0,89.23,10.5,89.66\r\n"
                      "0+010, 3 , 3 ,0.0,2.00,2.5,1.00,2.5,3.00\r\n"
                      "0+030, 2 , 1 ,0.0,1.00,0.0,2.00\r\n"), convert("hsy", "cgh", QStringLiteral("out.cgh"))},
      {"general file to county csv",
       QStringLiteral("0+000,3,2,0,88.8,-26,89.23,55,89.66\r\n"
                      "0+010,2,1,0,1,5,2\r\n"
                      "0+020,B,1\r\n"),
       {Answer::Ignore}, stopB, QStringLiteral("out.csv"),
       QStringLiteral("0+000,0.00,88.80,-26.00,89.23,55.00,89.66\r\n"
                      "0+010,0.00,1.00,5.00,2.00\r\n"), convert("txt", "tysj", QStringLiteral("out.csv"))},
      {"standard file swapped",
       QStringLiteral("0+000,3,2,0hz,88.8,26,89.23,55hy,89.66,SZY,88.88,1.35\r\n"
                      "0+010,P\r\n"
                      "0+020hz,4,1,0zdx,90.1,2.5,90.2,5.5jj,90.3,9,90.4,QWG,a,b\r\n"
                      "0+030,3,2,-5,88.8,0dx,89.23,10ydm,89.66,RTK,0,0\r\n"
                      "0+040,2,1,0kz,1,5ri,2,QJG,左,右\r\n"
                      "0+050,B,1,0,1\r\n"),
       {Answer::Ignore, Answer::Ignore}, stopB, QStringLiteral("out.txt"),
       QStringLiteral("0+000, 3 , 2 , 0HZ,89.66, 29,89.23, 55HY,88.80,SZY, 88.88 , 1.35 \r\n"
                      "0+010,P\r\n"
                      "0+020hz, 4 , 4 , 0,90.40, 3.5,90.30, 6.5,90.20, 9YDX,90.10,QWG,a,b\r\n"
                      "0+030, 3 , 2 , 0ZDM,89.66, 10DX,89.23, 15,88.80,RTK, 0 , 0 \r\n"
                      "0+040, 2 , 2 , 0LE,2.00, 5KY,1.00,QJG,左,右\r\n"), swap(true)},
      {"general file swapped",
       QStringLiteral("0+000,2,1,-1zdx,1,4,2,p,q\r\n"
                      "0+010,PP\r\n"
                      "0+020,3,2,0,1,5hz,2,9,3,左,r\r\n"
                      "0+030,B,1,0,1\r\n"),
       {}, stopB, QStringLiteral("out.txt"),
       QStringLiteral("0+000, 2 , 1 , 0,2.00, 5ZDX,1.00,p,q\r\n"
                      "0+010,PP\r\n"
                      "0+020, 3 , 2 , 0,3.00, 4HZ,2.00, 9,1.00,左,r\r\n"), swap(false)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Stopped by the unreadable last record: the run leaves no output at all.
    ExpectSameInBatches(c.input, c.answers, {c.output}, c.stop,
                        [&](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
                          c.run(s, ui, port, dir, p);
                          EXPECT_FALSE(QFileInfo::exists(dir.path(c.output)));
                        });
    // Without that record the run ends well, and the file holds every section as formatted in order.
    const QString whole = c.input.left(c.input.lastIndexOf(QStringLiteral("0+0"), -1));
    ExpectSameInBatches(whole, c.answers, {c.output}, QString(),
                        [&](AppState& s, ScriptedUi& ui, Ports& port, const TempDir& dir, const Parallelism& p) {
                          c.run(s, ui, port, dir, p);
                          EXPECT_EQ(ReadBytes(dir.path(c.output)), EncodeGbk(c.expected));
                        });
  }
}

}  // namespace
}  // namespace velmora::test
