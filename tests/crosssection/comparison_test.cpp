#include "drawing/comparison.h"

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "drawing/dxf_writer.h"
#include "fieldcalc/drawing_section_reader.h"
#include "platform/file_messages.h"
#include "platform/gbk.h"
#include "platform/text_reader.h"
#include "support/qt_print.h"
#include "support/scripted_ui.h"
#include "support/test_files.h"

namespace velmora {
namespace {

// A second file on disk and a reader over it, set up as the comparison-file window leaves the
// shared records.
struct Comparison {
  explicit Comparison(const QString& text, const char* ccl = "y", const char* merge = "n", int16_t count = 0) {
    test::WriteGbk(dir.path(u"second.ccl"_qs), text);
    state.job.SecondFileName = dir.path(u"second.ccl"_qs);
    state.drawing.CompareCclFlag = ccl == std::string("y");
    state.job.MergeSideCode = QLatin1String(merge) == QLatin1String("y");
    state.drawing.CompareParameterCount = count;
  }
  bool open() { return reader.open(); }
  bool read(const QString& source) { return reader.read(source, section); }
  QString message() const {
    return ui.messages().empty() ? QString() : ui.messages().back().title + u"|"_qs + ui.messages().back().text;
  }

  test::TempDir dir;
  AppState state;
  test::ScriptedUi ui;
  ComparisonReader reader{ui, state};
  ComparisonSection section;
};

TEST(ComparisonReader, ReadsSectionsInStepWithTheSource) {
  // Two sections with levelling trailers, a marker record between them, and a blank line.
  Comparison c(u"K0+100,3,2,0,10.5,5.5hy,10.0,12,11.25,SZY,10.00,1.20\n"
               u"0+150,P\n\n"
               u"0+200,2,1,0,9,4,9.5,RTK,3000.1,500.2\n"_qs);
  ASSERT_TRUE(c.open());
  ASSERT_TRUE(c.read(u" K0+100 "_qs));
  EXPECT_EQ(c.section.station, u"K0+100"_qs);
  EXPECT_EQ(c.section.stationShown, u"0+100"_qs);
  EXPECT_EQ(c.section.pointCount(), 3);
  EXPECT_EQ(c.section.centreIndex, 2);
  EXPECT_EQ(c.section.distanceTexts[1], u"5.5hy"_qs);
  EXPECT_EQ(c.section.distances, (std::vector<double>{0, 5.5, 12}));
  EXPECT_EQ(c.section.elevations, (std::vector<double>{10.5, 10.0, 11.25}));
  ASSERT_TRUE(c.read(u"0+200"_qs));
  EXPECT_EQ(c.section.distances, (std::vector<double>{0, 4}));
  EXPECT_TRUE(c.ui.messages().empty());
  // No further section: the run ends with a message naming the source's station.
  EXPECT_FALSE(c.read(u"0+300"_qs));
  EXPECT_EQ(c.message(), u"绘制横断图|第二个文件已结束，没有与第一个文件桩号 0+300 对应的断面！"_qs);
}

TEST(ComparisonReader, StationsMustMatchAsRead) {
  Comparison c(u"0+100,2,1,0,10,5,10,SZY,1,1\n"_qs);
  ASSERT_TRUE(c.open());
  EXPECT_FALSE(c.read(u"K0+100"_qs));
  ASSERT_EQ(c.ui.messages().size(), 1u);
  EXPECT_EQ(c.ui.messages()[0].icon, Icon::Information);
  EXPECT_EQ(c.message(),
            u"绘制横断图|两个文件的桩号不对应！\r第一个文件的桩号: K0+100第二个文件的桩号: 0+100"_qs);
}

// Every keyword of the standard section file keeps the reading in step (a QJG or SZY_GL section
// carries two values, DHD four); an unknown keyword carries none.
TEST(ComparisonReader, StandardTrailersAndParameterCounts) {
  Comparison ccl(u"0+000,1,1,0,10,QJG,82.21,100.00\n0+010,1,1,0,11,SZY_GL,1,2\n"
                 u"0+020,1,1,0,12,DHD,1,2,3,4\n0+030,1,1,0,13,XYZ\n0+040,1,1,0,14,SJJGC,1,2\n"_qs);
  ASSERT_TRUE(ccl.open());
  for (const char16_t* s : {u"0+000", u"0+010", u"0+020", u"0+030", u"0+040"}) {
    ASSERT_TRUE(ccl.read(QString::fromUtf16(s))) << ccl.message().toStdString();
  }
  EXPECT_EQ(ccl.section.elevations, std::vector<double>{14});

  // A general file: a fixed number of parameters, then the correction.
  Comparison general(u"1,2,1,0,10,5,11,a,b,c,-2.5\n2,1,1,0,12,x,y,z,1.25\n"_qs, "n", "y", 3);
  ASSERT_TRUE(general.open());
  ASSERT_TRUE(general.read(u"1"_qs));
  EXPECT_EQ(general.section.correction, -2.5f);
  ASSERT_TRUE(general.read(u"2"_qs));
  EXPECT_EQ(general.section.correction, 1.25f);

}

TEST(ComparisonReader, RefusesWhatItCannotRead) {
  const struct {
    const char* name;
    const char16_t* text;
    const char16_t* message;
  } cases[] = {
      {"cut short", u"0+000,3,2,0,10,5", u"第二个文件中断面 0+000 的数据不完整：文件在该断面中间结束。\r文件 %SECOND% 在第 1 行结束。"},
      {"too many points", u"0+000,201,1,0,10", u"第二个文件中断面 0+000 的点数 201 不是 1 到 200 之间的整数。"},
      {"no points", u"0+000,0,1,SZY,1,1", u"第二个文件中断面 0+000 的点数 0 不是 1 到 200 之间的整数。"},
      {"centre outside", u"0+000,2,3,0,10,5,10", u"第二个文件中断面 0+000 的中桩序号 3 不在 1 到 2 之间。"},
      // Fields read whole: they were drawn at their leading digits, or at 0.
      {"count with a letter", u"0+000,2x,1,0,10,5,10", u"第二个文件中断面 0+000 的点数 2x 不是 1 到 200 之间的整数。"},
      {"letter O in an elevation", u"0+000,2,1,0,1O,5,10,SZY,1,1", u"第二个文件中断面 0+000 的高程“1O”不是数值，无法绘图。"},
      {"distance beyond a double", u"0+000,2,1,0,10,1e400,10,SZY,1,1",
       u"第二个文件中断面 0+000 的距离“1e400”不是数值，无法绘图。"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    Comparison c(QString::fromUtf16(k.text));
    ASSERT_TRUE(c.open());
    EXPECT_FALSE(c.read(u"0+000"_qs));
    EXPECT_EQ(c.message(), u"绘制横断图|"_qs + QString::fromUtf16(k.message).replace(u"%SECOND%"_qs, c.state.job.SecondFileName));
  }

  // A value past the readers' bound is refused on its line, naming the file, whether it stands where
  // a section begins or inside one: not taken for the end of the file, nor quoted.
  for (const bool inside : {false, true}) {
    SCOPED_TRACE(inside);
    const QString huge(static_cast<qsizetype>(kTextBound) + 16, u'7');
    Comparison c(inside ? u"0+000,3,2\n"_qs + huge + u"\n"_qs : u"\n\n"_qs + huge + u",3\n"_qs);
    ASSERT_TRUE(c.open());
    EXPECT_FALSE(c.read(u"0+000"_qs));
    EXPECT_EQ(c.message(), u"绘制横断图|"_qs + OverlongLineMessage(c.state.job.SecondFileName, inside ? 2 : 3));
  }

  Comparison missing(u""_qs);
  missing.state.job.SecondFileName = missing.dir.path(u"none.ccl"_qs);
  EXPECT_FALSE(missing.open());
  EXPECT_EQ(missing.message(), u"绘制横断图|比较用的第二个横断面文件无法打开："_qs + missing.dir.path(u"none.ccl"_qs));

  Comparison unnamed(u""_qs);
  unnamed.state.job.SecondFileName = u"  "_qs;
  EXPECT_FALSE(unnamed.open());
  EXPECT_EQ(unnamed.message(), u"绘制横断图|没有选择比较用的第二个横断面文件，请在“绘比较图”中选择后再绘制！"_qs);
}

// The centre-relative and reclamation layouts keep the station field as read, so their sections
// are matched as the standard layouts are (a "K" and all).
TEST(ComparisonReader, MatchesTheStationOfEveryLayout) {
  const struct {
    const char* layout;
    const char16_t* source;
  } cases[] = {
      {"ccl", u"K0+100,1,1,0,10,SZY,1,1\n"},
      {"hsy", u"K0+100,1,1,0,10\n"},
      {"nky", u"K0+100,10,1\n0,10\n"},
      {"nkyhd", u"K0+100,10,1\n0,10,DX\n"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.layout);
    Comparison c(u"K0+100,1,1,0,9,SZY,1,1\n"_qs);
    c.state.job.StationKindFlag = StationFormKind::Standard;
    c.state.drawing.AddedPointsFlag = false;
    TextReader in;
    in.openBytes(EncodeGbk(QString::fromUtf16(k.source)));
    DrawingSectionReader source(in, c.ui, c.state, SectionReaderUse::DrawingRun, 300);
    DrawingSection section;
    ASSERT_EQ(source.read(*DrawingLayoutFromCode(QString::fromLatin1(k.layout)), section), SectionRead::Section);
    ASSERT_TRUE(c.open());
    EXPECT_TRUE(c.read(section.rawStation)) << c.message().toStdString();
  }
}

ComparisonSection Sample() {
  ComparisonSection s;
  s.station = u"k0+100"_qs;
  s.stationShown = u"0+100"_qs;
  s.centreIndex = 2;
  s.distanceTexts = {u"0"_qs, u"5hy"_qs, u"12.5"_qs};
  s.distances = {0, 5, 12.5};
  s.elevations = {101.5, 100.25, 102};
  s.correction = -2.5f;
  return s;
}

TEST(ComparisonOverlay, TransformAndCorrection) {
  ComparisonSection s = Sample();
  // 1:200 across (0.2), 1:100 up (1), base elevation 100, centre line at 150 mm.
  TransformComparisonSection(s, 150, 0.2, 1, 100, false);
  EXPECT_EQ(s.x, (std::vector<double>{125, 150, 187.5}));
  EXPECT_EQ(s.y, (std::vector<double>{15, 2.5, 20}));
  // A correction of -2.5 m moves the whole line 2.5 m (12.5 mm) to the left.
  TransformComparisonSection(s, 150, 0.2, 1, 100, true);
  EXPECT_EQ(s.x, (std::vector<double>{112.5, 137.5, 175}));
}

TEST(ComparisonOverlay, ListingBesideTheSection) {
  ComparisonSection s = Sample();
  const ComparisonFrame frame{DxfValue(0), DxfValue(0), DxfValue(20), DxfValue(420.0f), DxfValue(100), DxfValue(20.0),
                              DxfValue(126.5)};
  DxfRecorder rec;
  DxfWriter dxf(rec);
  // Source section of 5 points: text height 2, pitch 3; listing height 3 * 3 + 5 = 14 above 120.
  ListComparisonSection(dxf, s, 5, false, frame);
  const QStringList plain{
      "TEXT 8=ydmsj 10=358 20=139.5 40=2 1=0+100 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=350 20=136.5 40=2 1=T= 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=365 20=136.5 40=2 1=R= 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=357 20=136.5 40=2 1=3 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=371 20=136.5 40=2 1=2 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=331 20=134 40=2 1=序号 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=ydmsj 10=341 20=134 40=2 1=距离 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=ydmsj 10=354 20=134 40=2 1=间距 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=ydmsj 10=369 20=134 40=2 1=高程 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=ydmsj 10=381 20=134 40=2 1=备注 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=ydmsj 10=331 20=131 40=2 1=1.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=339 20=131 40=2 1=0 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=353 20=131 40=2 1=-5.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=367 20=131 40=2 1=101.5 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=331 20=128 40=2 1=2.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=339 20=128 40=2 1=5hy 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=353 20=128 40=2 1=0.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=367 20=128 40=2 1=100.25 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=331 20=125 40=2 1=3.0 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=339 20=125 40=2 1=12.5 41=1.00 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=353 20=125 40=2 1=7.5 41=1.02 50=0 7=ZDZ 72=0",
      "TEXT 8=ydmsj 10=367 20=125 40=2 1=102.0 41=1.02 50=0 7=ZDZ 72=0",
  };
  EXPECT_EQ(rec.entities(), plain);

  // With the correction the listing stands 5 mm higher, and the new offsets are 2.5 m lower.
  rec.clear();
  ListComparisonSection(dxf, s, 5, true, frame);
  const QStringList corrected = rec.entities();
  ASSERT_EQ(corrected.size(), 25);
  EXPECT_EQ(corrected[0], u"TEXT 8=ydmsj 10=358 20=144.5 40=2 1=0+100 41=0.85 50=0 7=ZDZ 72=0"_qs);
  EXPECT_EQ(corrected[7], u"TEXT 8=ydmsj 10=354 20=139 40=2 1=原间距 41=0.80 50=0 7=Hztxt 72=0"_qs);
  EXPECT_EQ(corrected[8], u"TEXT 8=ydmsj 10=369 20=139 40=2 1=新间距 41=0.80 50=0 7=Hztxt 72=0"_qs);
  EXPECT_EQ(corrected[9], u"TEXT 8=ydmsj 10=381 20=139 40=2 1=高程 41=0.80 50=0 7=Hztxt 72=0"_qs);
  EXPECT_EQ(corrected.mid(10, 5),
            (QStringList{"TEXT 8=ydmsj 10=331 20=136 40=2 1=1.0 41=1.02 50=0 7=ZDZ 72=0",
                         "TEXT 8=ydmsj 10=339 20=136 40=2 1=0 41=1.00 50=0 7=ZDZ 72=0",
                         "TEXT 8=ydmsj 10=353 20=136 40=2 1=-5.0 41=1.02 50=0 7=ZDZ 72=0",
                         "TEXT 8=ydmsj 10=367 20=136 40=2 1=-7.5 41=1.02 50=0 7=ZDZ 72=0",
                         "TEXT 8=ydmsj 10=380 20=136 40=2 1=101.5 41=1.02 50=0 7=ZDZ 72=0"}));
}

// The comparison line runs through every point, beyond the drawing limits as well.
TEST(ComparisonOverlay, TriangleAndUnclippedLine) {
  ComparisonSection s = Sample();
  TransformComparisonSection(s, 30, 0.2, 1, 100, false);  // the first point lies left of the page
  const ComparisonFrame frame{DxfValue(460), DxfValue(-317), DxfValue(20), DxfValue(420), DxfValue(100),
                              DxfValue(20.0), DxfValue(126.5)};
  DxfRecorder rec;
  DxfWriter dxf(rec);
  DrawComparisonSection(dxf, s, frame);
  const QStringList expected{
      "POLYLINE 8=dm2 66=1 70=1",
      "VERTEX 8=dm2 10=490 20=-188",
      "VERTEX 8=dm2 10=491 20=-186",
      "VERTEX 8=dm2 10=489 20=-186",
      "SEQEND 8=dm2",
      "POLYLINE 8=DM2 66=1 40=0 41=0",
      "VERTEX 8=DM2 10=465 20=-175.5 40=0 41=0",
      "VERTEX 8=DM2 10=490 20=-188 40=0 41=0",
      "VERTEX 8=DM2 10=527.5 20=-170.5 40=0 41=0",
      "SEQEND 8=DM2",
  };
  EXPECT_EQ(rec.entities(), expected);
}

// A centre-relative second file: the centre is its point at 0 whether it stores K = 1 or the true
// K; a centre past the points is named and ends the run.
TEST(ComparisonReader, CentreRelativeSectionsWhateverKTheyStore) {
  Comparison c(u"0+100,3,1,-5,10.5,0,10.0,5,11.25,SZY,10.00,1.20\n"
               u"0+200,3,2,-5,10.5,0,10.0,5,11.25,SZY,10.00,1.20\n"
               u"0+300,2,2,-5,10.5,5,11.25,SZY,10.00,1.20\n"_qs);
  ASSERT_TRUE(c.open());
  ASSERT_TRUE(c.read(u"0+100"_qs));
  EXPECT_EQ(c.section.centreIndex, 2);
  ASSERT_TRUE(c.read(u"0+200"_qs));
  EXPECT_EQ(c.section.centreIndex, 2);
  EXPECT_FALSE(c.read(u"0+300"_qs));
  EXPECT_EQ(c.message(), u"绘制横断图|第二个文件中断面 0+300 的中桩序号 3 不在 1 到 2 之间。"_qs);
}

}  // namespace
}  // namespace velmora
