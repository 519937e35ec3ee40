// The BEGIN section file: its header stations, the section reader shared with the vertical pairs,
// and the computation of BEGIN files.
#include "fieldcalc/begin_reader.h"

#include <QFile>

#include <gtest/gtest.h>

#include "platform/text_reader.h"
#include "text_layouts_support.h"

namespace velmora {
namespace {

using test::LayoutRun;

TEST(BeginReader, HeaderStations) {
  const struct {
    const char* line;
    const char* file;
    const char* station;
  } cases[] = {
      {"BEGIN,0+100:0001", "", "0+100"},
      {"BEGIN,0+100", "", "0+100"},
      {"BEGIN, 0+100:7", "", "0+100"},
      {"  begin,K0+100:7", "", "K0+100"},
      {"BEGIN, 0+100", "", " 0+100"},  // without a serial the text stays as written
      {"BEGIN,0+100,", "", "0+100"},   // a header written like the point lines
      // Metres become kilometres and metres, after one blank.
      {"BEGIN,150:0002", "", " 0+150.000"},
      {"BEGIN,00000.000:0001", "", " 0+000.000"},
      {"BEGIN,1250", "", " 1+250.000"},
      {"BEGIN,12005.5:3", "", " 12+005.500"},
      // A name is no number of metres: it stays a name.
      {"BEGIN,cs1:3", "", "cs1"},
      // "BEGIN" alone: the file's name.
      {"BEGIN", "D:\\sections\\river2.txt", "river2"},
      {" BEGIN ", "C:\\river2.txt", "river2"},
      {"BEGIN", "D:\\data\\K12.hdm", "K12"},
      {"BEGIN", "/data/a.HDM", "a"},
      {"BEGIN", "/data/a.dat", "a.dat"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_TRUE(IsBeginHeader(QString::fromUtf8(c.line)));
    EXPECT_EQ(BeginHeaderStation(QString::fromUtf8(c.line), QString::fromUtf8(c.file)), QString::fromUtf8(c.station));
  }
  // The largest number of metres with a station text, and numbers without one, kept as written.
  EXPECT_EQ(BeginHeaderStation("BEGIN,999999999999999:1", ""), " 999999999999+999.000");
  EXPECT_TRUE(BeginHeaderStationFits("BEGIN,999999999999999:1"));
  for (const char* line : {"BEGIN,1e15:1", "BEGIN,99999999999999999999999", "BEGIN,2.5e15"}) {
    EXPECT_FALSE(BeginHeaderStationFits(line)) << line;
    EXPECT_EQ(BeginHeaderStation(line, ""), QString(line).mid(6).section(':', 0, 0)) << line;
  }
  for (const char* line : {"END", "END，", " end", "Ending"}) EXPECT_TRUE(IsBeginEndLine(QString::fromUtf8(line))) << line;
  for (const char* line : {"BEGI", "0+100", "-END"}) {
    EXPECT_FALSE(IsBeginHeader(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(IsBeginEndLine(QString::fromUtf8(line))) << line;
  }
}

// What the reader hands over, section by section.
struct Read {
  std::vector<VerticalSection> sections;
  VerticalSection end;  // what the call that found the end of the file left
};
Read ReadAll(const QString& text, VerticalLayout layout, int bound = 500) {
  TextReader in;
  in.openBytes(text.toUtf8());
  BeginSectionReader reader(in, layout, QStringLiteral("D:\\x\\r.hdm"), bound);
  Read r;
  VerticalSection s;
  while (reader.next(s)) r.sections.push_back(s);
  r.end = s;
  return r;
}

TEST(BeginReader, SectionsOfTheBeginFile) {
  const Read r = ReadAll(
      "BEGIN,0+100:0001\n-30.5zdm, 81.20 ,\n0dx,82.45,x,y\n \nEND\nEND，\nBEGIN\nBEGIN,150:2\n-20,80.90\nA1\n5,81\n", VerticalLayout::Begin);
  ASSERT_EQ(r.sections.size(), 3u);
  const VerticalSection& a = r.sections[0];
  EXPECT_EQ(a.stations, QStringList{"0+100"});
  EXPECT_FALSE(a.carried);
  ASSERT_EQ(a.points.size(), 2u);
  EXPECT_EQ(a.points[0].distance, "-30.5zdm");
  EXPECT_EQ(a.points[0].elevation, "81.20");  // between the first and the second comma
  EXPECT_EQ(a.points[1].elevation, "82.45");
  // The header that closed the section opens the next; a header before any point is replaced.
  const VerticalSection& b = r.sections[1];
  EXPECT_EQ(b.stations, (QStringList{"r", " 0+150.000"}));
  EXPECT_TRUE(b.carried);
  EXPECT_FALSE(b.continued);
  EXPECT_EQ(b.station(), " 0+150.000");
  // Any other line without a comma is a station line too.
  EXPECT_EQ(r.sections[2].stations, QStringList{"A1"});
  EXPECT_TRUE(r.end.stations.isEmpty());
  EXPECT_TRUE(r.end.points.empty());
}

TEST(BeginReader, SectionsOfTheVerticalPairs) {
  // A second comma closes the section; what follows is read under the same station.
  const Read r = ReadAll("0+100\n1,2,\n3, 4 \n\n0+200\n5,6\nBEGIN,0+300\n0+400\n", VerticalLayout::Pairs);
  ASSERT_EQ(r.sections.size(), 3u);
  EXPECT_EQ(r.sections[0].points[0].elevation, "2,");  // the rest of the line
  EXPECT_EQ(r.sections[1].stations, QStringList{"0+100"});
  EXPECT_TRUE(r.sections[1].continued);
  EXPECT_EQ(r.sections[1].points[0].elevation, "4");
  // "BEGIN,0+300" is a point line of this layout.
  ASSERT_EQ(r.sections[2].points.size(), 2u);
  EXPECT_EQ(r.sections[2].points[1].distance, "BEGIN");
  // The station line at the end of the file is handed over without points.
  EXPECT_EQ(r.end.stations, QStringList{"0+400"});
  EXPECT_TRUE(r.end.carried);

  // A section closed by its own point at the end of the file leaves no station behind.
  EXPECT_TRUE(ReadAll("0+100\n1,2,\n\n", VerticalLayout::Pairs).end.stations.isEmpty());
  // Points before any station line.
  const Read early = ReadAll("1,2\n0+100\n3,4", VerticalLayout::Pairs);
  ASSERT_EQ(early.sections.size(), 2u);
  EXPECT_TRUE(early.sections[0].stations.isEmpty());
}

TEST(BeginReader, PointBound) {
  const Read r = ReadAll("0+100\n1,1\n2,2\n3,3\n0+200\n4,4\n", VerticalLayout::Pairs, 2);
  ASSERT_EQ(r.sections.size(), 2u);
  EXPECT_EQ(r.sections[0].points.size(), 2u);
  EXPECT_EQ(r.sections[0].pointsBeyondBound, 1);
  EXPECT_EQ(r.sections[1].stations, QStringList{"0+200"});
  EXPECT_EQ(r.sections[1].pointsBeyondBound, 0);
}

QString BeginOutOfData(const LayoutRun& run, const QString& station) {
  return QStringLiteral(" 横断数据计算提示|当前读取终点桩号为 ：") + station + QStringLiteral("\r\r输入的终点桩号为 ：") +
         run.boxes.EndStationText;
}

// The example file: trailing commas and text after them, END lines, a header in metres.
TEST(BeginReader, ComputesTheExample) {
  for (const char* format : {"cgh", "nky"}) {
    SCOPED_TRACE(format);
    LayoutRun run("BEGIN", QString(), "example.hdm");
    ASSERT_TRUE(QFile::remove(run.raw()));
    ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, "begin_example.hdm"), run.raw()));
    run.format(format).go();
    EXPECT_TRUE(test::FilesEqual(run.boxes.SaveFileName, test::DataPath(VELMORA_TEST_DATA, "begin_example.ccl")));
    EXPECT_EQ(run.state.current.CurrentStationValue, 150);
    EXPECT_EQ(run.messages(), QStringList{BeginOutOfData(run, " 0+150.000")});
    EXPECT_EQ(run.port.calls, QStringList{"clearRawFileBox"});
    if (QByteArray(format) == "cgh") {
      // The design section file writes the station trimmed.
      EXPECT_EQ(run.second(), "0+100,3,2,0.00,81.20,30.50,82.45,61.00,81.30\n"
                              "0+150.000,3,2,0.00,80.90,20.00,81.40,40.00,80.75\n");
    } else {
      EXPECT_EQ(run.second(), "00100, 82.45,  3 \n  -30.5, 81.20\n  0.0, 82.45\n  30.5, 81.30\n"
                              "00150, 81.40,  3 \n  -20.0, 80.90\n  0.0, 81.40\n  20.0, 80.75\n");
    }
  }
}

// A header of 1e15 m or more has no station text: the reader stops there, after the section before it,
// and the computation ends naming the station as read, with nothing written.
TEST(BeginReader, StationsTooLargeForTheirTextStopTheRun) {
  const Read r = ReadAll("BEGIN,0+100\n0,80\nBEGIN,1e22:4\n0,81\nBEGIN,0+200\n0,82\n", VerticalLayout::Begin);
  ASSERT_EQ(r.sections.size(), 1u);
  EXPECT_EQ(r.sections[0].station(), "0+100");
  EXPECT_EQ(r.end.tooLargeStation, "1e22");
  EXPECT_TRUE(r.end.points.empty());

  const QString tooLarge = QStringLiteral("\r桩号数值过大（须小于 1e15 米），无法写成桩号，数据读取紊乱。\r检查数据文件 :%RAW%");
  LayoutRun file("BEGIN", QString(), "huge.hdm");
  ASSERT_TRUE(QFile::remove(file.raw()));
  ASSERT_TRUE(QFile::copy(test::DataPath(VELMORA_TEST_DATA, "huge_chainage_begin.hdm"), file.raw()));
  file.range("0+000", "9+000").go();
  EXPECT_EQ(file.messages(),
            QStringList{QStringLiteral("数据转换自检错误提示|数据当前桩号 ：99999999999999999999999") + tooLarge});
  EXPECT_EQ(file.ccl(), "");
  EXPECT_EQ(file.second(), "");

  LayoutRun run("BEGIN", "BEGIN,0+100\n0,80\nBEGIN,1e15:2\n0,81\nBEGIN,0+200\n0,82\n", "river2.txt");
  run.range("0+000", "9+000").go();
  EXPECT_EQ(run.messages(), QStringList{QStringLiteral("数据转换自检错误提示|数据当前桩号 ：1e15") + tooLarge});
  EXPECT_EQ(run.ccl(), "");
}

TEST(BeginReader, Computations) {
  const struct {
    const char* name;
    const char* text;
    const char* start;
    std::vector<Answer> answers;
    QStringList messages;  // "%OUT%<station>": the out-of-data message of the BEGIN layout
    const char* ccl;
  } cases[] = {
      {"the three header forms of one station", "BEGIN,0+100:0001\n0,80\nBEGIN,0+100\n0,81\nBEGIN, 0+100:7\n0,82",
       "0+000", {}, {"%OUT%0+100"},
       "0+100,1,1,0,80.00,QWG,0,0\n0+100,1,1,0,81.00,QWG,0,0\n0+100,1,1,0,82.00,QWG,0,0\n"},
      {"END lines, or none, change nothing", "BEGIN,0+100\n0,80,\nEND，\nBEGIN,0+110\n0,81\n", "0+000", {},
       {"%OUT%0+110"}, "0+100,1,1,0,80.00,QWG,0,0\n0+110,1,1,0,81.00,QWG,0,0\n"},
      {"two headers without points: the second replaces the first", "BEGIN,0+100\nBEGIN,0+110\n0,80", "0+000", {},
       {"%OUT%0+110"}, "0+110,1,1,0,80.00,QWG,0,0\n"},
      {"start 0+150: only 0+150 with its own points", "BEGIN,0+100\n-5,80\n0,81\nBEGIN,0+150\n-6,82\n0,83", "0+150", {},
       {"%OUT%0+150"}, "0+150,2,2,0,82.00,6,83.00,QWG,0,0\n"},
      {"a full-width comma is no separator: the elevation with it is no number", "BEGIN,0+100\n0,81.20，\n", "0+000", {},
       {"数据计算提示|断面 0+100 的第 1 点高程“81.20，”不是数字，计算停止。"}, ""},
      // Stations stepping back: refused naming both as the headers give them, before anything is
      // written; one below the start steps back past the range and is passed over.
      {"stations stepping back", "BEGIN,0+000:1\n0,80\nBEGIN,00100.000:2\n0,81\nBEGIN,0+050:3\n0,82\nEND", "0+000", {},
       {"距离、高程横断数据计算|桩号 0+050 小于它前面的桩号 0+100.000：数据文件中的桩号应由小到大排列，不能计算。请检查文件%RAW%"}, ""},
      {"a station stepping back below the start", "BEGIN,0+100\n0,80\nBEGIN,0+050\n0,81\nBEGIN,0+150\n0,82", "0+100", {},
       {"%OUT%0+150"}, "0+100,1,1,0,80.00,QWG,0,0\n0+150,1,1,0,82.00,QWG,0,0\n"},
      {"a header without a station names the section after the file", "BEGIN\n0,80", "0+000", {Answer::Ignore},
       {"数据提示|river2桩号位置无桩号，是否正确，请检查数据", "%OUT%river2"}, "river2,1,1,0,80.00,QWG,0,0\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LayoutRun run("BEGIN", QString::fromUtf8(c.text), "river2.txt");
    run.range(QString::fromUtf8(c.start), "9+000");
    for (Answer a : c.answers) run.ui.answer(a);
    run.go();
    QStringList expected;
    for (const QString& m : c.messages) expected << (m.startsWith("%OUT%") ? BeginOutOfData(run, m.mid(5)) : m);
    EXPECT_EQ(run.messages(), expected);
    EXPECT_EQ(run.ccl(), QString::fromUtf8(c.ccl));
  }

  // Non-standard stations count the sections of the file.
  LayoutRun ordinal("BEGIN", "BEGIN,甲\n0,80\nBEGIN,乙\n0,81\nBEGIN,丙\n0,82\nBEGIN,丁\n0,83");
  ordinal.nonStandard().range("2", "3").go();
  EXPECT_EQ(ordinal.ccl(), "乙,1,1,0,81.00,QWG,0,0\n丙,1,1,0,82.00,QWG,0,0\n");
  EXPECT_EQ(ordinal.messages().size(), 1);
  EXPECT_TRUE(ordinal.messages()[0].startsWith("距离\\高程模式横断数据计算提示|"));
}

}  // namespace
}  // namespace velmora
