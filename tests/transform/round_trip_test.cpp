// What the format conversion writes in a layout it also reads is read back the same: the file written
// from a source, converted again in its own layout, comes out byte for byte as it went in, with its
// codes; and the per-station files it would replace are asked about once, before any is written.
#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include "conversion_support.h"
#include "resultcheck/result_check.h"
#include "platform/file_messages.h"
#include "platform/replace_question.h"
#include "platform/file_size_limit.h"
#include "platform/text_util.h"

namespace velmora::test {
namespace {

// Sources with codes on their points where the layout carries them (no signed distances: those
// sections are re-based on the first pass).
const char* const kCcl = "0+000,3,2,0zdm,95.10,5dx,95.20,10ydm,95.05,SZY,95.2,1.45\n"
                         "0+100,2,1,0,96.00,7.5,96.50,QJG,95.200,94.000\n";
const char* const kGeneral = "0+000,3,2,0zdm,95.10,5dx,95.20,10,95.05\n0+100,2,1,0,96.00,7.5,96.50\n";
const char* const kCentre = "0+000,3,2,-5,95.10,0,95.20,5.5,95.05\n0+100,2,1,0,96.00,7.5,96.50\n";
const char* const kNky = "0+000,95.20,3\n-5,95.10\n0,95.20\n5.5,95.05\n0+100,96.00,2\n0,96.00\n7.5,96.50\n";
const char* const kHd = "00000,95.2,3\n-5,95.1,zdm\n0,95.2,dx\n5.5,95.05,\n00100,96.0,2\n0,96.0,\n7.5,96.5,ydm\n";
// Signed distances: the first pass re-bases the sections on their leftmost points and writes their
// labels anew (a distance below 1 m without its leading zero); the file it writes is read back as is.
const char* const kSignedCcl = "0+000,4,2,-5.5zdm,95.10,0dx,95.20,3.25,95.05,10ydm,94.60,SZY,95.2,1.45\n"
                               "0+100,3,2,-0.5,96.00,0dx,96.50,7.5hy,96.25,QJG,95.200,94.000\n";
// What the .hd masks hold of a source: the header's station "0+100" as a value of three decimals,
// elevations and the centre elevation to the centimetre, distances to at most two decimals.
const char* const kHdBeyondMasks = "0+100,62.454,3\n-5.125,62.454,zdm\n0,62.454,dx\n2.346,62.4,\n";

TEST(ConversionRoundTrip, EveryLayoutReadBackInItsOwnLayout) {
  struct Case {
    const char* source;  // the layout read
    const char* target;  // the target that writes that layout
    const char* text;
    QStringList codes;   // labels with their codes the written file keeps
    const char* written = nullptr;  // when given, the file the first pass writes
  } cases[] = {
      {"ccl", "heng", kCcl, {QStringLiteral("0zdm"), QStringLiteral("5dx"), QStringLiteral("10ydm")}},
      {"ccl", "shu", kCcl, {QStringLiteral("0zdm"), QStringLiteral("5dx"), QStringLiteral("10ydm")}},
      {"cgh", "cgh", kGeneral, {}},
      {"cgh", "shd", kGeneral, {}},
      {"cgh", "heng", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"cgh", "shu", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"txt", "shd", kGeneral, {}},
      {"txt", "heng", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"txt", "shu", kGeneral, {QStringLiteral("0zdm"), QStringLiteral("5dx")}},
      {"hsy", "hsy", kCentre, {}},
      {"nky", "nky", kNky, {}},
      {"nkyhd", "nkyhd", kHd, {QStringLiteral(",zdm"), QStringLiteral(",dx"), QStringLiteral(",ydm")}},
      {"ccl", "heng", kSignedCcl, {}, "0+000, 4 , 2 ,0ZDM, 95.1 ,5.5DX, 95.2 ,8.75, 95.05 ,15.5YDM, 94.6 ,SZY, 95.2 , 1.45 \n"
       "0+100, 3 , 2 ,0, 96 ,.5DX, 96.5 ,8HY, 96.25 ,QJG,95.200,94.000\n"},
      {"ccl", "shu", kSignedCcl, {}, "0+000, 4 , 2 \n0ZDM, 95.1 \n5.5DX, 95.2 \n8.75, 95.05 \n15.5YDM, 94.6 \nSZY, 95.2 , 1.45 \n"
       "0+100, 3 , 2 \n0, 96 \n.5DX, 96.5 \n8HY, 96.25 \nQJG,95.200,94.000\n"},
      {"nkyhd", "nkyhd", kHdBeyondMasks, {}, "100.000,62.45, 3 \n-5.13,62.45,zdm\n0.0,62.45,dx\n2.35,62.40,\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.source) + " -> " + c.target);
    const QString source = QString::fromLatin1(c.source), target = QString::fromLatin1(c.target);
    ConversionRun first(source, QString::fromLatin1(c.text), target);
    first.run();
    ASSERT_EQ(first.messages().size(), 1) << first.messages().join(QLatin1Char('\n')).toStdString();
    ASSERT_TRUE(first.messages().back().startsWith(QStringLiteral("格式转换结束!|")));
    const QString written = first.out();
    for (const QString& code : c.codes) EXPECT_TRUE(written.contains(code)) << code.toStdString();
    if (c.written) {
      EXPECT_EQ(written, QString::fromLatin1(c.written));
    }

    ConversionRun again(source, written, target);
    again.run();
    EXPECT_EQ(again.messages().size(), 1) << again.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(again.out(), written);
  }
}

// The .hd header names the station, the centre elevation and the count, as the layout's readers
// expect; the points keep their codes.
TEST(ConversionRoundTrip, HdToHdKeepsCodes) {
  ConversionRun r(QStringLiteral("nkyhd"), QString::fromLatin1(kHd), QStringLiteral("nkyhd"));
  r.run();
  EXPECT_EQ(r.out(), QStringLiteral("00000,95.20, 3 \n-5.0,95.10,zdm\n0.0,95.20,dx\n5.5,95.05,\n"
                                    "00100,96.00, 2 \n0.0,96.00,\n7.5,96.50,ydm\n"));
}

struct GsyRun : ConversionRun {
  GsyRun()
      : ConversionRun(QStringLiteral("cgh"), QStringLiteral("0+100,2,1,0,90,5,91\n0+200,1,1,0,92\n"),
                      QStringLiteral("gsy"), QStringLiteral("x.txt")) {
    WriteGbk(path(QStringLiteral("0+200.txt")), QStringLiteral("old\n"));
  }
};

TEST(ConversionRoundTrip, PerStationFilesAskedAboutOnce) {
  GsyRun no;
  no.ui.answer(Answer::No);
  no.run();
  EXPECT_EQ(no.messages(),
            QStringList{QStringLiteral("数据格式转换提示|") + ReplaceQuestion({no.path(QStringLiteral("0+200.txt"))})});
  EXPECT_FALSE(QFileInfo::exists(no.path(QStringLiteral("0+100.txt"))));
  EXPECT_EQ(no.out(QStringLiteral("0+200.txt")), QStringLiteral("old\n"));
  EXPECT_EQ(no.port.cleared, 0);

  GsyRun yes;
  yes.ui.answer(Answer::Yes);
  yes.run();
  ASSERT_EQ(yes.messages().size(), 2);
  EXPECT_EQ(yes.messages().back(), QStringLiteral("格式转换结束!|分解数据终点桩号 : 0+200\r共分解横断面个数=  2"));
  EXPECT_EQ(yes.out(QStringLiteral("0+100.txt")), QStringLiteral(" 1 ,0.0,90.00\n 2 ,5.0,91.00\n"));
  EXPECT_EQ(yes.out(QStringLiteral("0+200.txt")), QStringLiteral(" 1 ,0.0,92.00\n"));
}

// The files of one run go in place together, only when the run ends well: a run that ends at its
// third station (refused there, or failing to store its file, as on a full disk) leaves every earlier
// file of the folder byte for byte, the first two stations' files included, and no file beside them.
TEST(ConversionRoundTrip, PerStationFilesAllOrNone) {
  const QString first = QStringLiteral("0+100,2,1,0,90,5,91\n0+200,2,1,0,92,5,93\n0+300,2,1,0,94,5,95\n");
  ConversionRun earlier(QStringLiteral("cgh"), first, QStringLiteral("gsy"), QStringLiteral("x.txt"));
  earlier.run();
  ASSERT_EQ(earlier.messages().size(), 1) << earlier.messages().join(u'\n').toStdString();
  QDir folder(earlier.path(QString()));
  const QStringList names = folder.entryList(QDir::Files | QDir::Hidden, QDir::Name);
  ASSERT_EQ(names, (QStringList{QStringLiteral("0+100.txt"), QStringLiteral("0+200.txt"), QStringLiteral("0+300.txt"),
                                QStringLiteral("src.txt")}));
  QList<QByteArray> before;
  for (const QString& n : names) before << ReadBytes(earlier.path(n));

  // Other elevations, so that a file replaced shows; the third station's file is the largest.
  const QString twoPoints = QStringLiteral("0+100,2,1,0,80,5,81\n0+200,2,1,0,82,5,83\n");
  const QString wide = QStringLiteral(",6,1,0,84,1,84.5,2,85,3,85.5,4,86,5,86.5\n");
  struct Case {
    const char* what;
    QString third;  // the third record
    rlim_t limit;   // on the size of each file written; 0: none
    QString message;
  } cases[] = {
      {"refused at the third station", QStringLiteral("0300") + wide, 0,
       QStringLiteral("数据格式转换提示|0300桩号位置无+符号，是否正确，请检查文件%1")},
      {"the third file cannot be stored", QStringLiteral("0+300") + wide, 40,
       QStringLiteral("数据格式转换提示|无法写入文件：%1，转换停止，没有写入任何文件。")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ConversionRun r(QStringLiteral("cgh"), twoPoints + c.third, QStringLiteral("gsy"));
    r.job.SaveFileName = earlier.path(QStringLiteral("x.txt"));
    if (!c.limit) r.ui.answer(Answer::Abort);
    {
      std::optional<FileSizeLimit> full;
      if (c.limit) full.emplace(c.limit);
      r.run();
    }
    EXPECT_EQ(r.messages(), QStringList{c.message.arg(c.limit ? earlier.path(QStringLiteral("0+300.txt"))
                                                              : r.job.RawFileName)});
    EXPECT_EQ(folder.entryList(QDir::Files | QDir::Hidden, QDir::Name), names);
    for (int i = 0; i < names.size(); ++i) EXPECT_EQ(ReadBytes(earlier.path(names[i])), before[i]) << names[i].toStdString();
    EXPECT_EQ(r.port.cleared, 0);
  }
}

// Two sections of one station would share one file: the run names the station and writes no file,
// so that no section is lost without a word.
TEST(ConversionRoundTrip, PerStationFilesRefuseARepeatedStation) {
  ConversionRun r(QStringLiteral("cgh"), QStringLiteral("A,1,1,0,90\nB,1,1,0,91\nA,1,1,0,92\n"), QStringLiteral("gsy"),
                  QStringLiteral("x.txt"));
  r.job.standardStations = false;
  r.job.StartStationText = QStringLiteral("0");
  r.job.EndStationText = QStringLiteral("99");
  r.run();
  ASSERT_EQ(r.messages().size(), 1);
  EXPECT_TRUE(r.messages().front().contains(QStringLiteral("桩号 A 的断面出现两次"))) << r.messages().front().toStdString();
  for (const char* name : {"A.txt", "B.txt"}) EXPECT_FALSE(QFileInfo::exists(r.path(QString::fromLatin1(name)))) << name;
}

// A written file, as the conversion writes it in each layout it also reads: the code word that reads
// it and the target that writes it.
struct Layout {
  const char* name;
  const char* source;
  const char* target;
};
const Layout kLayouts[] = {
    {"cgh", "cgh", "cgh"}, {"shd", "txt", "shd"}, {"hsy", "hsy", "hsy"}, {"nky", "nky", "nky"}, {"hd", "nkyhd", "nkyhd"},
};

// One conversion that must pass without a question: its output.
QString Converted(const QString& source, const QString& text, const QString& target) {
  ConversionRun r(source, text, target);
  r.run();
  EXPECT_EQ(r.messages().size(), 1) << r.messages().join(QLatin1Char('\n')).toStdString();
  EXPECT_TRUE(!r.messages().isEmpty() && r.messages().back().startsWith(QStringLiteral("格式转换结束!|")))
      << r.messages().join(QLatin1Char('\n')).toStdString();
  return r.out();
}

// A -> B -> A gives A back, byte for byte, for every pair of layouts the conversion reads and writes:
// the stations (a plain value read from a reclamation file is written "0+100" again where the reader
// wants a "+"), the distances, the elevations and the centre. No layout here holds codes but .hd (see
// HdCodesAndTwoPointsAtZero for what the others cannot hold).
TEST(ConversionRoundTrip, EveryPairOfLayoutsGivesTheFileBack) {
  const QString base = QStringLiteral("0+000,3,2,0,95.10,5,95.20,10.5,95.05\n"
                                      "0+100,4,1,0,96.00,2.5,96.50,7,96.25,12,96.10\n"
                                      "1+250.5,3,3,0,97.00,4,97.50,8.25,98.00\n");
  for (const Layout& a : kLayouts) {
    const QString fileA = Converted(QStringLiteral("cgh"), base, QString::fromLatin1(a.target));
    for (const Layout& b : kLayouts) {
      if (&a == &b) continue;
      SCOPED_TRACE(std::string(a.name) + " -> " + b.name + " -> " + a.name);
      const QString fileB = Converted(QString::fromLatin1(a.source), fileA, QString::fromLatin1(b.target));
      EXPECT_EQ(Converted(QString::fromLatin1(b.source), fileB, QString::fromLatin1(a.target)), fileA) << fileB.toStdString();
    }
  }
}

// The reclamation layouts write their station as a plain value; read back into a layout whose reader
// wants a "+", it is written in the standard form, so that reader asks nothing: cgh -> nky -> cgh
// gives "0+100" back, and an .hd station "00100" becomes "0+100".
TEST(ConversionRoundTrip, PlainStationsBecomeStandardWhereAPlusIsWanted) {
  const QString nky = Converted(QStringLiteral("cgh"), QStringLiteral("0+100,2,1,0,96.00,7.5,96.50\n"), QStringLiteral("nky"));
  EXPECT_TRUE(nky.startsWith(QStringLiteral("100.000,96.00,"))) << nky.toStdString();
  EXPECT_EQ(Converted(QStringLiteral("nky"), nky, QStringLiteral("cgh")), QStringLiteral("0+100, 2 , 1 ,0.0,96.00,7.5,96.50\n"));

  const QString cgh = Converted(QStringLiteral("nkyhd"), QString::fromLatin1(kHd), QStringLiteral("cgh"));
  EXPECT_EQ(cgh, QStringLiteral("0+000, 3 , 2 ,0.0,95.10,5.0,95.20,10.5,95.05\n0+100, 2 , 1 ,0.0,96.00,7.5,96.50\n"));
  EXPECT_EQ(Converted(QStringLiteral("cgh"), cgh, QStringLiteral("cgh")), cgh);  // read back without a question

  // .hd -> .hd keeps the station as the layout stores it.
  EXPECT_TRUE(Converted(QStringLiteral("nkyhd"), QString::fromLatin1(kHd), QStringLiteral("nkyhd")).startsWith(QStringLiteral("00000,")));
}

// A prefix goes through the reclamation layouts: their header keeps it before the number, and read
// back it is the station again ("K1+000" came back "1+000"). A header stored as a prefixed plain value
// ("ZK00080") is written as a station with "+" (it was copied as "ZK00080", which the conversion and
// the result check then questioned as a station without "+"), and that file reads back without a
// question, in the conversion and in the result check.
TEST(ConversionRoundTrip, PrefixesThroughTheReclamationLayouts) {
  const QString cgh = QStringLiteral("K1+000, 2 , 1 ,0.0,96.00,7.5,96.50\n");
  const QString nky = Converted(QStringLiteral("cgh"), cgh, QStringLiteral("nky"));
  EXPECT_TRUE(nky.startsWith(QStringLiteral("K1000.000,96.00,"))) << nky.toStdString();
  EXPECT_EQ(Converted(QStringLiteral("nky"), nky, QStringLiteral("cgh")), cgh);
  const QString hd = Converted(QStringLiteral("cgh"), cgh, QStringLiteral("nkyhd"));
  EXPECT_TRUE(hd.startsWith(QStringLiteral("K1000.000,96.00,"))) << hd.toStdString();
  EXPECT_EQ(Converted(QStringLiteral("nkyhd"), hd, QStringLiteral("cgh")), cgh);

  const QString zk = Converted(QStringLiteral("nky"), QStringLiteral("ZK00080,96.00,2\n0,96.00\n7.5,96.50\n"), QStringLiteral("cgh"));
  EXPECT_EQ(zk, QStringLiteral("ZK0+080, 2 , 1 ,0.0,96.00,7.5,96.50\n"));
  EXPECT_EQ(Converted(QStringLiteral("cgh"), zk, QStringLiteral("cgh")), zk);  // one message: the end
  // The result check steps through it to its summary without a question.
  TempDir dir;
  WriteGbk(dir.path(QStringLiteral("zk.cgh")), zk);
  AppState state;
  ScriptedUi ui;
  QuietResultCheckView view;
  ResultCheckRun check(state, ui, view);
  ResultCheckBoxes boxes;
  boxes.DataFileName = dir.path(QStringLiteral("zk.cgh"));
  boxes.ResultLayoutCode = QStringLiteral("cgh");
  boxes.StartStationText = QStringLiteral("0+000");
  boxes.EndStationText = QStringLiteral("1+000");
  boxes.ScaleVText = QStringLiteral("200");
  boxes.ScaleHText = QStringLiteral("1000");
  boxes.ParameterCountText = QStringLiteral("0");
  boxes.DistanceLimitText = QStringLiteral("5000");
  boxes.ElevationMaxText = QStringLiteral("300");
  boxes.ElevationMinText = QStringLiteral("30");
  const Made<ResultCheckJob> made = MakeResultCheckJob(boxes);
  ASSERT_TRUE(made);
  check.StartResultCheck(made.job());
  EXPECT_TRUE(ui.messages().empty());
  EXPECT_EQ(state.current.CurrentStationValue, 80);
  check.next();
  ASSERT_EQ(ui.messages().size(), 1u);
  EXPECT_EQ(ui.messages()[0].text, QStringLiteral("无错误,继续下一步"));
}

// What a layout cannot hold: the codes outside .hd, and which of two points at 0 is the centre in
// the reclamation layouts (they store no K; the first point at 0 is taken). The layouts that store K
// keep it.
TEST(ConversionRoundTrip, HdCodesAndTwoPointsAtZero) {
  const QString hd = Converted(QStringLiteral("nkyhd"), QString::fromLatin1(kHd), QStringLiteral("nkyhd"));
  const QString viaCgh = Converted(QStringLiteral("cgh"), Converted(QStringLiteral("nkyhd"), hd, QStringLiteral("cgh")),
                                   QStringLiteral("nkyhd"));
  EXPECT_EQ(viaCgh, QStringLiteral("0.000,95.20, 3 \n-5.0,95.10,\n0.0,95.20,\n5.5,95.05,\n"
                                   "100.000,96.00, 2 \n0.0,96.00,\n7.5,96.50,\n"));

  const QString wall = QStringLiteral("0+000,4,3,0,95.10,5,94.00,5,95.20,10,95.05\n");
  for (const Layout& b : kLayouts) {
    SCOPED_TRACE(b.name);
    const bool storesK = QLatin1String(b.source) != QLatin1String("nky") && QLatin1String(b.source) != QLatin1String("nkyhd");
    ConversionRun back(QString::fromLatin1(b.source), Converted(QStringLiteral("cgh"), wall, QString::fromLatin1(b.target)),
                       QStringLiteral("cgh"));
    // The reclamation readers ask about the two points at one distance; passed, the first at 0 is the centre.
    if (!storesK) back.ui.answer(Answer::Ignore);
    back.run();
    EXPECT_EQ(back.messages().size(), storesK ? 1 : 2) << back.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(back.out(), storesK ? QStringLiteral("0+000, 4 , 3 ,0.0,95.10,5.0,94.00,5.0,95.20,10.0,95.05\n")
                                  : QStringLiteral("0+000, 4 , 2 ,0.0,95.10,5.0,94.00,5.0,95.20,10.0,95.05\n"));
  }
}

// A record the reader cannot read (a count "B", a station alone at the end) is named by its own
// message only, in the form every stop takes.
TEST(ConversionMessages, AnUnreadableRecordHasOneMessage) {
  for (const char* text : {"0+000,B,1,0,90\n", "0+000,1,1,0,90\n0+100\n"}) {
    SCOPED_TRACE(text);
    ConversionRun r(QStringLiteral("cgh"), QString::fromLatin1(text), QStringLiteral("hsy"));
    r.run();
    ASSERT_EQ(r.messages().size(), 1) << r.messages().join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(r.messages()[0].contains(QStringLiteral("发现了5个字符组成的代码")));
  }
  // The reader's fault and the centre rule's end alike: "…之间。转换停止。".
  ConversionRun k(QStringLiteral("cgh"), QStringLiteral("0+100,3,4,0,90,5,91,10,92\n"), QStringLiteral("hsy"));
  k.run();
  EXPECT_EQ(k.messages(), QStringList{QStringLiteral("数据格式转换提示|断面 0+100 的中桩序号 4 不在 1 到 3 之间。转换停止。")});
}

}  // namespace
}  // namespace velmora::test
