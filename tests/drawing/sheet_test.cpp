/*
 * Tests for the drawing of profile sheets and large section sheets: table grids with their
 * elevation rulers, captions written downwards, frames, page boxes and file names. The drawing
 * functions write through a DxfWriter into a DxfRecorder, whose entities are compared as strings
 * in drawing order. Each string holds the entity type and its DXF group codes, such as 8 for the
 * layer, 10 and 20 for the start point, 11 and 21 for the end point and 50 for the rotation. The
 * last test writes whole sheets to files, compares them with golden drawings and reads them back.
 */
#include "drawing/drawing_records.h"
#include "drawing/dxf_test_util.h"
#include "drawing/dxf_writer.h"
#include "drawing/large_section_sheet.h"
#include "drawing/profile_sheet.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace velmora {
using test::EzdxfReadsBack;
using test::MatchesGolden;
using test::TempDir;
namespace {

// Splits a text into the one-based list the drawing functions expect, one QChar per element. The
// number of characters is therefore the list size less one.
QStringList Chars(const QString& text) {
  QStringList out{QString()};  // element 0 unused
  for (QChar c : text) out << QString(c);
  return out;
}

// Keeps the drawing order. Since the match is on the start of the string, a prefix can select by
// type, then layer, then start x.
QStringList Filter(const QStringList& entities, const QString& prefix) {
  QStringList out;
  for (const QString& e : entities) {
    if (e.startsWith(prefix)) out << e;
  }
  return out;
}

// A sheet at the origin: page origin (0, 0), a table of one 13 mm row, 1:100 vertical (10 mm per
// metre, 3 ruler intervals, foot at 100 m), 1:1000 horizontal (a tick per 20 mm unit).
struct Sheet {
  DrawingOptions options;
  DrawingRunState run;
  ProfileSheetInputs in;
  QStringList codes{QString(), QStringLiteral("ZH")};
  QStringList name;
  DxfRecorder rec;
  // Built from rec, so rec must stay declared above it: members are initialised in the order of
  // declaration.
  DxfWriter dxf{rec};
  DxfValue lowered;

  Sheet() {
    run.PageOriginX = 0;
    run.PageOriginY = 0;
    // Used as the number of ruler intervals. With 3 the ruler has four ticks, as both ends get
    // one.
    run.ProfileRowCursor = 3;
    // Used as the elevation at the foot of the ruler, so the first label reads 100.
    options.DrawingStyleNumber = 100;
    options.VerticalLineStyle = VerticalLineKind::Plain;
    in.ProfileRowCount = 1;
    in.ProfileRowCodes = codes;
    in.ProfileRowHeight = 13;
    in.PlanSketchRowHeight = 39;
    in.PreviewScaleV = 100;
    in.PreviewScaleH = 1000;
    // Millimetres on paper per metre of height. It has to change together with PreviewScaleV: 10
    // at 1:100, 5 at 1:200.
    in.HeightLimit = 10;
    // Millimetres between the ticks of the baseline.
    in.OffsetLimit = 20;
  }
  // Keeps the count in step with the list, whose element 0 is unused. Setting only one of them
  // gives rows without a code, as a later test does on purpose.
  void setCodes(const QStringList& c) {
    codes = c;
    in.ProfileRowCodes = codes;
    in.ProfileRowCount = static_cast<int>(codes.size()) - 1;
  }
};

TEST(ProfileTableGrid, BandsAndBordersFollowTheRowHeights) {
  Sheet s;
  s.setCodes({QString(), "ZH", "D", "JJ"});
  s.options.VerticalLineStyle = VerticalLineKind::Lines;
  // A marker: only a drawn ruler stores its step here, and this style has none, so the value must
  // survive the call.
  s.run.SheetCounter = -7;
  const float t = DrawProfileTableGrid(s.dxf, s.options, s.run, s.in, 100, 80, s.lowered);
  // The table starts 10 mm above the page origin and has three rows of 13 mm, so its top, the
  // value returned, is 10 + 39 = 49. The right border lies 5 mm beyond the width of 100.
  EXPECT_EQ(t, 49.0f);
  const QStringList expected{
      "LINE 8=0 10=-45 20=10 11=105 21=10", "LINE 8=0 10=-45 20=23 11=105 21=23",
      "LINE 8=0 10=-45 20=36 11=105 21=36", "LINE 8=0 10=-45 20=49 11=105 21=49",
      "LINE 8=0 10=-45 20=49 11=-45 21=10", "LINE 8=0 10=-3 20=10 11=-3 21=49",
      "LINE 8=0 10=105 20=49 11=105 21=10",
  };
  EXPECT_EQ(s.rec.entities(), expected);  // style "shuxian": bands and borders only
  // The value passed in as 80 comes back less 20. The leading blank stands in the place of the
  // sign, as in the other numbers written this way.
  EXPECT_EQ(s.lowered.bare(), " 60 ");
  EXPECT_EQ(s.lowered.kind(), DxfValue::Kind::Single);
  EXPECT_EQ(s.run.SheetCounter, -7);

  // Grid B draws the same with that style.
  Sheet b;
  b.setCodes({QString(), "ZH", "D", "JJ"});
  b.options.VerticalLineStyle = VerticalLineKind::Lines;
  EXPECT_EQ(DrawProfileTableGridB(b.dxf, b.options, b.run, b.in, 100, 80, b.lowered), 49.0f);
  EXPECT_EQ(b.rec.entities(), expected);
}

TEST(ProfileTableGrid, PlanSketchRowTakesItsOwnHeightOnlyInCapitals) {
  Sheet s;
  s.setCodes({QString(), "ZH", "PMLT", "pmlt"});
  s.options.VerticalLineStyle = VerticalLineKind::Lines;
  EXPECT_EQ(DrawProfileTableGrid(s.dxf, s.options, s.run, s.in, 100, 80, s.lowered), 10.0f + 13 + 39 + 13);
  const QStringList bands = s.rec.entities().mid(0, 4);
  // The gaps between the bands are the row heights: 13, then 39 for "PMLT", then 13 again for
  // "pmlt".
  EXPECT_EQ(bands, (QStringList{"LINE 8=0 10=-45 20=10 11=105 21=10", "LINE 8=0 10=-45 20=23 11=105 21=23",
                                "LINE 8=0 10=-45 20=62 11=105 21=62", "LINE 8=0 10=-45 20=75 11=105 21=75"}));
}

TEST(ProfileTableGrid, RulerAndBaseline) {
  Sheet s;  // grid B, style "n": whole-metre labels
  // The table top is 10 + 13 = 23 and the ruler starts 10 mm above it, at 33. Its 3 intervals of
  // 10 mm end at 63.
  EXPECT_EQ(DrawProfileTableGridB(s.dxf, s.options, s.run, s.in, 50, 80, s.lowered), 23.0f);
  const QStringList expected{
      "LINE 8=0 10=-45 20=10 11=55 21=10",
      "LINE 8=0 10=-45 20=23 11=55 21=23",
      "LINE 8=0 10=-45 20=23 11=-45 21=10",
      "LINE 8=0 10=-3 20=10 11=-3 21=23",
      "LINE 8=0 10=55 20=23 11=55 21=10",
      "LINE 8=0 10=0 20=33 11=0 21=63",  // the ruler, 3 intervals of 10 mm
      "LINE 8=0 10=-2 20=33 11=0 21=33",  // 1:100: a step of 1 m, long ticks at even metres
      "TEXT 8=0 10=-8 20=33 40=2 1=100 41=1.02 50=0 7=ZDZ 72=0",
      "LINE 8=0 10=-1 20=43 11=0 21=43",
      "TEXT 8=0 10=-8 20=43 40=2 1=101 41=1.02 50=0 7=ZDZ 72=0",
      "LINE 8=0 10=-2 20=53 11=0 21=53",
      "TEXT 8=0 10=-8 20=53 40=2 1=102 41=1.02 50=0 7=ZDZ 72=0",
      "LINE 8=0 10=-1 20=63 11=0 21=63",
      "TEXT 8=0 10=-8 20=63 40=2 1=103 41=1.02 50=0 7=ZDZ 72=0",
      "LINE 8=0 10=0 20=33 11=50 21=33",  // the baseline: Int(50 / 20) = 2 units, a tick per unit
      "LINE 8=0 10=0 20=33 11=0 21=31.2",
      "LINE 8=0 10=20 20=33 11=20 21=31.2",
      "LINE 8=0 10=40 20=33 11=40 21=31.2",
  };
  EXPECT_EQ(s.rec.entities(), expected);
  // The field now holds the ruler step in metres: 1 at 1:100.
  EXPECT_EQ(s.run.SheetCounter, 1);

  // Grid A with style "n" writes the labels with decimals; 1:200 gives steps of 2 m, all long.
  Sheet a;
  // A step of 2 m at 5 mm per metre keeps the ticks 10 mm apart, so the label positions match grid
  // B while the values rise by two.
  a.in.PreviewScaleV = 200;
  a.in.HeightLimit = 5;
  DrawProfileTableGrid(a.dxf, a.options, a.run, a.in, 50, 80, a.lowered);
  EXPECT_EQ(a.run.SheetCounter, 2);
  const QStringList entities = a.rec.entities();
  EXPECT_EQ(Filter(entities, "TEXT"),
            (QStringList{"TEXT 8=0 10=-8 20=33 40=2 1=100.0 41=1.02 50=0 7=ZDZ 72=0",
                         "TEXT 8=0 10=-8 20=43 40=2 1=102.0 41=1.02 50=0 7=ZDZ 72=0",
                         "TEXT 8=0 10=-8 20=53 40=2 1=104.0 41=1.02 50=0 7=ZDZ 72=0",
                         "TEXT 8=0 10=-8 20=63 40=2 1=106.0 41=1.02 50=0 7=ZDZ 72=0"}));
  // The blank at the end of the prefix matters: without it "10=-1" would also match "10=-11". No
  // tick starts at -1, the place of the short ones, because every label is an even metre.
  EXPECT_EQ(Filter(entities, "LINE 8=0 10=-1 ").size(), 0);
  EXPECT_EQ(Filter(entities, "LINE 8=0 10=-2 ").size(), 4);
}

TEST(ProfileTableGrid, CrossesWithStyleY) {
  Sheet s;
  s.options.VerticalLineStyle = VerticalLineKind::Grid;
  // Used as the number of columns of crosses. With one ruler interval that makes two crosses, each
  // of two lines reaching 1 mm from the centre.
  s.in.WorkInteger = 2;
  s.run.ProfileRowCursor = 1;
  DrawProfileTableGrid(s.dxf, s.options, s.run, s.in, 50, 80, s.lowered);
  const QStringList entities = s.rec.entities();
  // After the five lines of the table: one cross per column and ruler interval, centred 10 mm
  // apart from (10, T + 20); then the ruler with whole-metre labels.
  EXPECT_EQ(entities.mid(5, 4), (QStringList{"LINE 8=0 10=9 20=43 11=11 21=43", "LINE 8=0 10=10 20=42 11=10 21=44",
                                             "LINE 8=0 10=19 20=43 11=21 21=43",
                                             "LINE 8=0 10=20 20=42 11=20 21=44"}));
  // The one-row table takes entities 0 to 4 and the crosses 5 to 8, so the ruler starts at index
  // 9.
  EXPECT_EQ(entities[9], "LINE 8=0 10=0 20=33 11=0 21=43");
  EXPECT_EQ(Filter(entities, "TEXT").first(), "TEXT 8=0 10=-8 20=33 40=2 1=100 41=1.02 50=0 7=ZDZ 72=0");
}

TEST(ProfileTableGrid, GridCHasARulerAtEachEnd) {
  Sheet s;
  s.run.ProfileRowCursor = 1;
  EXPECT_EQ(DrawProfileTableGridC(s.dxf, s.options, s.run, s.in, 50, 80, s.lowered), 23.0f);
  const QStringList expected{
      "LINE 8=0 10=-3 20=23 11=-3 21=43",  // left ruler from the table top
      "LINE 8=0 10=-5 20=33 11=-3 21=33",
      "TEXT 8=0 10=-11 20=33 40=2 1=100 41=1.02 50=0 7=ZDZ 72=0",
      "LINE 8=0 10=-4 20=43 11=-3 21=43",
      "TEXT 8=0 10=-11 20=43 40=2 1=101 41=1.02 50=0 7=ZDZ 72=0",
      "LINE 8=0 10=55 20=23 11=55 21=43",  // right ruler: ticks pointing left, no labels
      "LINE 8=0 10=53 20=33 11=55 21=33",
      "LINE 8=0 10=54 20=43 11=55 21=43",
  };
  // The first five entities are the table's own lines. The list ends with the right ruler, so this
  // grid draws no baseline.
  EXPECT_EQ(s.rec.entities().mid(5), expected);
  EXPECT_EQ(s.lowered.bare(), " 60 ");
}

TEST(ProfileTableGrid, SmallVerticalScalesStillGiveARulerThatEnds) {
  // Scales of 50 and below would round the step to 0 m; they get 1 m. Above 50 the step is the
  // scale over 100 with halves to even.
  const struct {
    int scale;
    int step;
  } cases[] = {{50, 1}, {20, 1}, {0, 1}, {-300, 1}, {100, 1}, {149, 1}, {150, 2}, {250, 2}, {500, 5}};
  // Halves go to the even number: 150 / 100 = 1.5 gives 2, and 250 / 100 = 2.5 gives 2 as well.
  // There are four labels at every scale, because the ruler's length in intervals does not depend
  // on the step.
  for (const auto& c : cases) {
    Sheet s;
    s.in.PreviewScaleV = c.scale;
    DrawProfileTableGridB(s.dxf, s.options, s.run, s.in, 50, 80, s.lowered);
    EXPECT_EQ(s.run.SheetCounter, c.step) << c.scale;
    EXPECT_EQ(Filter(s.rec.entities(), "TEXT").size(), 4) << c.scale;
  }
  // A horizontal scale or unit of 0 draws the baseline without ticks instead of looping.
  for (int zeroScale = 0; zeroScale < 2; ++zeroScale) {
    Sheet s;
    if (zeroScale) s.in.PreviewScaleH = 0;
    else s.in.OffsetLimit = 0;
    DrawProfileTableGridB(s.dxf, s.options, s.run, s.in, 50, 80, s.lowered);
    // The baseline itself is the last entity, so no tick followed it.
    EXPECT_EQ(s.rec.entities().last(), "LINE 8=0 10=0 20=33 11=50 21=33");
  }
}

TEST(ProfileTableGrid, MoreThanTwentyRowsDrawTheFirstTwenty) {
  Sheet s;
  QStringList codes{QString()};
  for (int i = 1; i <= 25; ++i) codes << QStringLiteral("R%1").arg(i);
  s.setCodes(codes);
  s.options.VerticalLineStyle = VerticalLineKind::Lines;
  EXPECT_EQ(DrawProfileTableGrid(s.dxf, s.options, s.run, s.in, 100, 80, s.lowered), 10.0f + 20 * 13);
  // Twenty rows have 21 horizontal bands, and three vertical borders follow them.
  EXPECT_EQ(s.rec.entities().size(), 21 + 3);

  // Fewer codes than rows: the rows without a code are ordinary rows.
  Sheet few;
  few.options.VerticalLineStyle = VerticalLineKind::Lines;
  // The list still holds the single code "ZH", so rows 2 to 4 look beyond its end and must fall
  // back to the height of 13.
  few.in.ProfileRowCount = 4;
  EXPECT_EQ(DrawProfileTableGrid(few.dxf, few.options, few.run, few.in, 100, 80, few.lowered), 10.0f + 4 * 13);
}

TEST(ProfileCaption, ElevationSystemWrittenDownwardsWithRotatedBrackets) {
  Sheet s;
  s.options.PaperHeight = 277;
  QStringList chars{"old"};
  // Writes each character as a text of its own and fills chars from element 1 on, leaving what
  // stands in element 0.
  WriteBracketedRowTexts(s.dxf, s.options, QStringLiteral("1956年黄海高程系（米）"), chars, 75, 20);
  QStringList expectedChars = Chars(QStringLiteral("1956年黄海高程系（米）"));
  expectedChars[0] = QStringLiteral("old");  // element 0 is not the caption's
  EXPECT_EQ(chars, expectedChars);
  const QStringList entities = s.rec.entities();
  ASSERT_EQ(entities.size(), 13);
  EXPECT_EQ(entities[0], "TEXT 8=zbc 10=60 20=272 40=5.5 1=1 41=0.80 50=0 7=Hztxt 72=0");
  // Plain characters go down 8 mm at a time: the tenth stands at 272 - 9 * 8 = 200. A bracket is
  // turned by -90 degrees and stands only 3 mm below the one before it, and the next character is
  // 13 mm lower, so the two steps still add up to 16.
  EXPECT_EQ(entities[9], "TEXT 8=zbc 10=60 20=200 40=5.5 1=系 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(entities[10], "TEXT 8=zbc 10=60 20=197 40=5.5 1=（ 41=0.80 50=-90 7=Hztxt 72=0");
  EXPECT_EQ(entities[11], "TEXT 8=zbc 10=60 20=184 40=5.5 1=米 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(entities[12], "TEXT 8=zbc 10=60 20=181 40=5.5 1=） 41=0.80 50=-90 7=Hztxt 72=0");

  // B writes 20 mm left of the reference; a blank becomes an empty text.
  Sheet b;
  b.options.PaperHeight = 277;
  QStringList bchars;
  WriteBracketedRowTextsB(b.dxf, b.options, QStringLiteral("a (b"), bchars, 75, 20);
  // The list was empty, so an empty element 0 is added to keep the characters counted from one.
  // The blank is stored as an empty text but still takes its 8 mm.
  EXPECT_EQ(bchars, (QStringList{"", "a", "", "(", "b"}));
  EXPECT_EQ(b.rec.entities(), (QStringList{"TEXT 8=zbc 10=55 20=272 40=5.5 1=a 41=0.80 50=0 7=Hztxt 72=0",
                                           "TEXT 8=zbc 10=55 20=264 40=5.5 1= 41=0.80 50=0 7=Hztxt 72=0",
                                           "TEXT 8=zbc 10=55 20=261 40=5.5 1=( 41=0.80 50=-90 7=Hztxt 72=0",
                                           "TEXT 8=zbc 10=55 20=248 40=5.5 1=b 41=0.80 50=0 7=Hztxt 72=0"}));
}

TEST(ProfileFrame, FrameLegendPageBoxAndFileName) {
  Sheet s;
  s.options.PaperWidth = 390;
  s.options.PaperHeight = 277;
  s.options.TotalPages = 5;
  s.options.PageNumber = 3;
  s.options.PageCountMode = PageTotal::Counted;
  s.options.OuterFrameFlag = false;
  s.in.CountersignBlockFlag = true;
  // These two reach the drawing as codes 40 and 41 of the inner frame's vertices, the line width
  // at the start and end of each side.
  s.run.FrameArgA = 0.5f;
  s.run.FrameArgB = 0.5f;
  s.name = Chars(QStringLiteral("a(b)~"));
  s.in.StationList = s.name;
  s.in.ReportRows = 5;
  QStringList calls;
  // Records the arguments instead of drawing, so the block adds nothing to the entities and its
  // place and size can be checked by themselves.
  s.in.countersignBlock = [&calls](DxfWriter&, const QString& layer, const QString& numberStyle,
                                   const QString& textStyle, const DxfValue& left, const DxfValue& bottom,
                                   const DxfValue& width, const DxfValue& height) {
    calls << QStringList{layer, numberStyle, textStyle, left.bare(), bottom.bare(), width.bare(), height.bare()}.join(
        QLatin1Char('|'));
  };
  DrawProfileSheetFrame(s.dxf, s.options, s.run, s.in, QStringLiteral("100"), QStringLiteral("1000"));
  EXPECT_EQ(calls, QStringList{"tq|ZDZ|Hztxt|-55 | 0 | 390 | 277 "});
  // The frame starts 55 mm left of the page origin and is as wide as the paper: -55 + 390 = 335.
  // The page box is the 20 mm square in its top right corner. Its texts have 72=1, which centres
  // them on the point in codes 11 and 21. Brackets in the file name are turned by -90 degrees and
  // the tilde by 90, each with its own shift.
  const QStringList expected{
      "POLYLINE 8=内廓线 66=1 70=1",
      "VERTEX 8=内廓线 10=-55 20=0 40=.5 41=.5",
      "VERTEX 8=内廓线 10=335 20=0 40=.5 41=.5",
      "VERTEX 8=内廓线 10=335 20=277 40=.5 41=.5",
      "VERTEX 8=内廓线 10=-55 20=277 40=.5 41=.5",
      "SEQEND 8=内廓线",
      "TEXT 8=tq 10=-45 20=247 40=3 1=比例尺 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=-36 20=249 40=2 1=纵 1: 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=-36 20=245 40=2 1=横 1: 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=-32 20=249 40=2 1=100 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=tq 10=-32 20=245 40=2 1=1000 41=0.85 50=0 7=ZDZ 72=0",
      "LINE 8=页码 10=315 20=277 11=315 21=257",
      "LINE 8=页码 10=315 20=257 11=335 21=257",
      "LINE 8=页码 10=315 20=267 11=335 21=267",
      "TEXT 8=页码 10=325 20=269 40=4 1=3 41=0.85 50=0 7=ZDZ 72=1 11=325 21=269",
      "TEXT 8=页码 10=325 20=259 40=4 1=5 41=0.85 50=0 7=ZDZ 72=1 11=325 21=259",
      "TEXT 8=文件名 10=323 20=249 40=5 1=a 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=文件名 10=323 20=248 40=5 1=( 41=1 50=-90 7=Hztxt 72=0",
      "TEXT 8=文件名 10=323 20=237 40=5 1=b 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=文件名 10=323 20=235 40=5 1=) 41=1 50=-90 7=Hztxt 72=0",
      "TEXT 8=文件名 10=327 20=226 40=5 1=~ 41=1 50=90 7=Hztxt 72=0",
  };
  EXPECT_EQ(s.rec.entities(), expected);
  // The sheet shows 3 and the number moves on afterwards, so the next frame drawn with the same
  // options is page 4.
  EXPECT_EQ(s.options.PageNumber, 4);
  // The total is written as its text; the choice of how it was had stays as it was.
  EXPECT_TRUE(s.rec.lines().contains(" 5"));
  EXPECT_EQ(s.options.PageCountMode, PageTotal::Counted);
  // The sheet number and the total are written with their leading blank.
  EXPECT_TRUE(s.rec.lines().contains(" 3"));

  // With the outer frame switched on it follows the inner frame (and the countersign block).
  Sheet o;
  // Copied after the first frame was drawn, so this sheet is page 4 and leaves 5 behind.
  o.options = s.options;
  o.options.OuterFrameFlag = true;
  o.in.CountersignBlockFlag = false;
  DrawProfileSheetFrame(o.dxf, o.options, o.run, o.in, QStringLiteral("100"), QStringLiteral("1000"));
  // The inner frame is six entities: the polyline, four vertices and the end of the sequence. The
  // outer one lies 20 mm further out on the left and 10 mm on the other three sides.
  EXPECT_EQ(o.rec.entities().mid(6, 5),
            (QStringList{"POLYLINE 8=外廓线 66=1 70=1", "VERTEX 8=外廓线 10=-75 20=-10 40=0 41=0",
                         "VERTEX 8=外廓线 10=345 20=-10 40=0 41=0", "VERTEX 8=外廓线 10=345 20=287 40=0 41=0",
                         "VERTEX 8=外廓线 10=-75 20=287 40=0 41=0"}));
  EXPECT_EQ(o.options.PageNumber, 5);
}

TEST(LargeSectionFrame, InnerFramePageBoxAndFileName) {
  DrawingOptions options;
  options.PaperWidth = 400;
  options.PaperHeight = 280;
  options.TotalPages = 12;
  options.PageNumber = 1;
  options.OuterFrameFlag = false;
  DrawingRunState run;
  const QStringList name = Chars(QStringLiteral("（x）-"));
  DxfRecorder rec;
  DxfWriter dxf(rec);
  // The count of characters is passed apart from the list; 4 covers the whole name here.
  DrawLargeSectionSheetFrame(dxf, options, run, 4, name);
  // This frame starts 50 mm left of the origin, and its page box is 10 mm wide and lies on layer
  // 0. Brackets of the full-width kind and the hyphen are turned like their counterparts on the
  // profile sheet.
  const QStringList expected{
      "POLYLINE 8=内廓线 66=1 70=1",
      "VERTEX 8=内廓线 10=-50 20=0 40=0 41=0",
      "VERTEX 8=内廓线 10=350 20=0 40=0 41=0",
      "VERTEX 8=内廓线 10=350 20=280 40=0 41=0",
      "VERTEX 8=内廓线 10=-50 20=280 40=0 41=0",
      "SEQEND 8=内廓线",
      "LINE 8=0 10=340 20=280 11=340 21=260",
      "LINE 8=0 10=340 20=260 11=350 21=260",
      "LINE 8=0 10=340 20=270 11=350 21=270",
      "TEXT 8=0 10=345 20=272 40=4 1=1 41=0.85 50=0 7=ZDZ 72=1 11=345 21=272",
      "TEXT 8=0 10=345 20=264 40=4 1=12 41=0.85 50=0 7=ZDZ 72=1 11=345 21=264",
      "TEXT 8=文件名 10=343 20=260 40=4 1=（ 41=1 50=-90 7=Hztxt 72=0",
      "TEXT 8=文件名 10=343 20=250 40=4 1=x 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=文件名 10=342 20=249 40=4 1=） 41=1 50=-90 7=Hztxt 72=0",
      "TEXT 8=文件名 10=347 20=241 40=4 1=- 41=1 50=90 7=Hztxt 72=0",
  };
  EXPECT_EQ(rec.entities(), expected);
  EXPECT_EQ(options.PageNumber, 2);
  EXPECT_TRUE(rec.lines().contains(" 12"));

  rec.clear();
  options.OuterFrameFlag = true;
  DrawLargeSectionSheetFrame(dxf, options, run, 0, name);
  // Index 6 is the outer polyline, so 7 is its first vertex, 20 mm left of the inner frame's -50.
  // The count of 0 below leaves out the file name although the list has characters.
  EXPECT_EQ(rec.entities()[7], "VERTEX 8=外廓线 10=-70 20=-10 40=0 41=0");
  EXPECT_EQ(Filter(rec.entities(), "TEXT 8=文件名").size(), 0);
}

TEST(SheetFileName, NeverReadsBeyondTheCharactersItHas) {
  DrawingOptions options;
  DrawingRunState run;
  QStringList many{QString()};
  for (int i = 1; i <= 1500; ++i) many << QStringLiteral("c");
  DxfRecorder rec;
  DxfWriter dxf(rec);
  // The texts drawn are the smallest of the count given, the characters in the list and 1000. The
  // list's size includes the unused element 0.
  DrawLargeSectionSheetFrame(dxf, options, run, 1500, many);  // at most 1000 characters
  EXPECT_EQ(Filter(rec.entities(), "TEXT 8=文件名").size(), 1000);
  rec.clear();
  const QStringList few = Chars(QStringLiteral("abc"));
  DrawLargeSectionSheetFrame(dxf, options, run, 50, few);  // fewer than the count says
  EXPECT_EQ(Filter(rec.entities(), "TEXT 8=文件名").size(), 3);
}

TEST(TextSizing, SmallerTextsForMorePoints) {
  const struct {
    double count, height;
  } heights[] = {{0, 2}, {11, 2}, {12, 1.9}, {45, 1.9}, {46, 1.6}, {300, 1.6}};
  // The cases stand on both sides of each limit: 2 mm up to 11 points, 1.9 up to 45, and 1.6 from
  // 46 on.
  for (const auto& c : heights) {
    double h = -1;
    PickTextHeightByValue(c.count, h);
    EXPECT_EQ(h, c.height) << c.count;
  }
  const struct {
    double count, height, gap;
    const char* width;
  } metrics[] = {{11, 2, 1, " 38 "}, {12, 1.8, 0.8, " 36.2 "}, {50, 1.8, 0.8, " 135 "}, {51, 1.5, 0.2, " 91.7 "}};
  for (const auto& c : metrics) {
    // Starting from -1 shows that all three results are really written.
    double h = -1, g = -1, w = -1;
    PickTextMetricsByValue(c.count, h, g, w);
    EXPECT_EQ(h, c.height) << c.count;
    EXPECT_EQ(g, c.gap) << c.count;
    EXPECT_EQ(DxfValue(w).bare(), c.width) << c.count;
  }
}

// Whole sheets as the drivers draw them, compared with the expected drawings and read back.
TEST(SheetDrawings, ProfileAndLargeSectionSheetsMatchTheExpectedDrawings) {
  TempDir dir;
  Sheet s;
  s.setCodes({QString(), "ZH", "PMLT", "D"});
  s.options.VerticalLineStyle = VerticalLineKind::Grid;
  s.options.PaperWidth = 390;
  s.options.PaperHeight = 277;
  s.options.TotalPages = 2;
  s.options.PageNumber = 1;
  s.options.OuterFrameFlag = true;
  // Origins, table width and frame line widths with fractions bring the rounding and writing of
  // decimals into the golden drawings.
  s.run.PageOriginX = 75.5f;
  s.run.PageOriginY = 20;
  s.run.FrameArgA = 0.7f;
  s.run.FrameArgB = 0.7f;
  s.run.ViewCenterX = 270.5f;
  s.run.ViewCenterY = 158.5;
  s.run.ViewHeight = 297;
  s.in.WorkInteger = 3;
  s.in.PreviewScaleV = 200;
  s.in.HeightLimit = 5;
  s.in.PreviewScaleH = 500;
  s.in.OffsetLimit = 10;
  s.name = Chars(QStringLiteral("渠道(一)纵断面"));
  s.in.StationList = s.name;
  s.in.ReportRows = static_cast<int>(s.name.size()) - 1;
  const QString profile = dir.path(QStringLiteral("profile.dxf"));
  QStringList chars;
  // All three functions write into one file. The frame comes last and moves the page number from 1
  // to 2.
  ASSERT_TRUE(test::WriteDrawing(profile, s.run, [&](DxfWriter& dxf) {
    DrawProfileTableGrid(dxf, s.options, s.run, s.in, 33.3f, 91.25, s.lowered);
    WriteBracketedRowTexts(dxf, s.options, QStringLiteral("1985国家高程基准（米）"), chars, s.run.PageOriginX,
                           s.run.PageOriginY);
    DrawProfileSheetFrame(dxf, s.options, s.run, s.in, QStringLiteral("200"), QStringLiteral("500"));
  }));
  EXPECT_TRUE(MatchesGolden(profile, QStringLiteral("profile_sheet.dxf")));
  EXPECT_TRUE(EzdxfReadsBack(profile));

  const QString large = dir.path(QStringLiteral("large.dxf"));
  // The same options and run state go on to the second file, so this frame is drawn as page 2 of
  // 2. Changing the order of the two drawings would change both golden files.
  s.run.PageOriginX = 70;
  s.run.PageOriginY = 10.5;
  ASSERT_TRUE(test::WriteDrawing(large, s.run, [&](DxfWriter& dxf) {
    DrawLargeSectionSheetFrame(dxf, s.options, s.run, s.in.ReportRows, s.in.StationList);
  }));
  EXPECT_TRUE(MatchesGolden(large, QStringLiteral("large_section_sheet.dxf")));
  EXPECT_TRUE(EzdxfReadsBack(large));
}

}  // namespace
}  // namespace velmora
