// The three title-block styles and the countersign block: entity order, coordinates, layers, styles
// and heights, whole drawings against expected files, and the read-back by ezdxf.
#include "drawing/countersign_block.h"
#include "drawing/drawing_records.h"
#include "drawing/dxf_test_util.h"
#include "drawing/dxf_writer.h"
#include "drawing/profile_sheet.h"
#include "drawing/title_block.h"
#include "shell/title_block_files.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

namespace velmora {
using test::CountDrawnEntities;
using test::EzdxfReadsBack;
using test::MatchesGolden;
using test::TempDir;
using test::WriteDrawing;
namespace {

QStringList Filter(const QStringList& entities, const QString& prefix) {
  QStringList out;
  for (const QString& e : entities) {
    if (e.startsWith(prefix)) out << e;
  }
  return out;
}

// The fields start-up writes for a style, with every other field marked so that a text drawn from
// the wrong field shows.
TitleBlockFields FieldsOf(int style) {
  TitleBlockFields f;
  for (int other = 1; other <= 3; ++other) {
    // The list holds pointers to members, so it names fields without being tied to one object.
    // Marking a field a second time does no harm.
    for (TitleBlockText field : StyleFileFields(other)) f.*field = QStringLiteral("x");
  }
  // Has to come after the marking, or the marks would overwrite the defaults. An empty default
  // counts as well: it replaces the mark, and the cell is drawn as "1=" instead of "1=x".
  SetStyleDefaults(style, f);
  return f;
}

// A block drawn into a recorder at the corner (200, 10): the page origin (150, 10) plus the offset
// (50, 0), scales 1:100 vertical and 1:1000 horizontal.
QStringList Block(int style, const TitleBlockFields& fields, const DrawingRunState& run = {},
                  const QString& vertical = QStringLiteral("100"),
                  const QString& horizontal = QStringLiteral("1000")) {
  DxfRecorder rec;
  DxfWriter dxf(rec);
  // The four position arguments are origin x, offset x, offset y and origin y, so x is 150 + 50 =
  // 200 and y is 0 + 10 = 10. "ignored" stands where a layer name is passed; the expected entities
  // are on tq all the same. The style must be 1 to 3, since any other gives a null function.
  TitleBlockForStyle(style)(dxf, fields, run, QStringLiteral("ignored"), QStringLiteral("ZDZ"),
                            QStringLiteral("Hztxt"), 150, 50, 0, 10, vertical, horizontal);
  return rec.entities();
}

TEST(TitleBlock, EachStyleWritesItsLinesThenItsTextsAllOnLayerTq) {
  struct Case {
    int style;
    int lines;
    int texts;
  };
  // The sums are 17 + 30, 18 + 34 and 20 + 33. Later tests rely on these numbers, both for
  // whole-file counts and for finding the first text after the lines, so a change to a block's
  // lines or texts has to be carried there too.
  for (const Case c : {Case{1, 17, 30}, Case{2, 18, 34}, Case{3, 20, 33}}) {
    SCOPED_TRACE(c.style);
    const QStringList e = Block(c.style, FieldsOf(c.style));
    ASSERT_EQ(e.size(), c.lines + c.texts);  // 47, 52, 53
    for (int i = 0; i < e.size(); ++i) {
      EXPECT_TRUE(e[i].startsWith(i < c.lines ? u"LINE 8=tq "_qs : u"TEXT 8=tq "_qs)) << e[i].toStdString();
    }
    // Ties the line table to what is drawn: the table must have as many rows as the block has LINE
    // entities.
    EXPECT_EQ(static_cast<int>(TitleBlockLines(c.style).size()), c.lines);
  }
  // A style outside 1 to 3 gives a null function and an empty line table, so a caller has to test
  // the pointer before calling it.
  EXPECT_EQ(TitleBlockForStyle(0), nullptr);
  EXPECT_EQ(TitleBlockForStyle(4), nullptr);
  EXPECT_TRUE(TitleBlockLines(0).empty());
}

TEST(TitleBlock, Style1WritesItsFieldsAsTheyAreButTheTitle) {
  TitleBlockFields f = FieldsOf(1);
  f.TbUnit = QStringLiteral(" 某设计院 ");
  f.TbDrawingTitle = QStringLiteral(" 横断面图 ");
  f.TbSign2Name = QStringLiteral("张三");
  f.TbProjectLabel = QStringLiteral("工程");
  DxfRecorder rec;
  DxfWriter dxf(rec);
  // The vertical scale comes before the horizontal one. Both are plain strings, so swapping them
  // would compile; the expected texts catch it, with 200 beside the distance label and 100 beside
  // the elevation label.
  DrawTitleBlockStyle1(dxf, f, {}, u"0"_qs, u"ZDZ"_qs, u"Hztxt"_qs, 150, 50, 0, 10, u"100"_qs, u" 200"_qs);
  const QStringList e = rec.entities();
  // Line 14 lies on line 6 and is written all the same.
  EXPECT_EQ(e[5], "LINE 8=tq 10=200 20=34 11=250 21=34");
  EXPECT_EQ(e[13], "LINE 8=tq 10=200 20=34 11=248 21=34");
  const QStringList texts = Filter(e, "TEXT");
  // Positions are the corner (200, 10) plus an offset in the block: the unit at offset (60, 50)
  // lands on (260, 60). Centred texts (72=1) repeat their anchor in groups 11 and 21. Fields with
  // no value still give a text, with an empty group 1.
  const QStringList expected{
      "TEXT 8=tq 10=260 20=60 30=0 40=8 41=0.85 50=0 1=某设计院 7=Hztxt 72=1 73=1 11=260 21=60 31=0",
      "TEXT 8=tq 10=202 20=51 40=5 1=审查 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=217 20=51 40=5 1=张三 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=202 20=43 40=5 1=校核 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=217 20=43 40=5 1= 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=202 20=35 40=5 1=制图 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=217 20=35 40=5 1= 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=202 20=27 40=5 1=测量 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=217 20=27 40=5 1= 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=202 20=19 40=5 1=描图 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=217 20=19 40=5 1= 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=202 20=13 40=3 1=勘测证号 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=217 20=13 40=3 1= 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=295 20=51 40=5 1= 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=310 20=51 40=5 1= 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=295 20=43 40=5 1= 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=310 20=43 40=5 1= 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=253 20=19 40=5 1=比例 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=266 20=22 40=2 1=距离 1: 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=271 20=22 40=2 1=200 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=tq 10=266 20=19 40=2 1=高程 1: 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=271 20=19 40=2 1=100 41=0.85 50=0 7=ZDZ 72=0",
      "TEXT 8=tq 10=287 20=19 40=5 1=日期 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=301 20=20 40=3 1=2013.10 41=0.80 50=0 7=ZDZ 72=0",
      "TEXT 8=tq 10=253 20=11 40=5 1=图号 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=269 20=11 40=5 1= 41=0.80 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=260 20=50 40=4 1= 41=1 50=0 7=Hztxt 72=1 11=260 21=50",
      "TEXT 8=tq 10=260 20=45 40=4 1= 41=1 50=0 7=Hztxt 72=1 11=260 21=45",
      "TEXT 8=tq 10=278 20=47 40=5 1=工程 41=1 50=0 7=Hztxt 72=0",
      "TEXT 8=tq 10=280 20=29 30=0 40=6 41=0.85 50=0 1=横断面图 7=Hztxt 72=1 73=1 11=280 21=29 31=0",
  };
  EXPECT_EQ(texts, expected);
  // (The entity texts drop outer blanks; the lines show them.) The unit and the scale keep theirs,
  // the title loses them.
  const QStringList lines = rec.lines();
  // The list's contains compares whole lines, not parts of them, so the padded and the trimmed
  // spelling of a value are told apart. That is why the title needs both a positive and a negative
  // check.
  EXPECT_TRUE(lines.contains(u" 某设计院 "_qs));
  EXPECT_TRUE(lines.contains(u" 200"_qs));
  EXPECT_TRUE(lines.contains(u"横断面图"_qs));
  EXPECT_FALSE(lines.contains(u" 横断面图 "_qs));
  // The elevation-system note is not drawn; fields of other styles are not read.
  for (const QString& t : texts) {
    EXPECT_FALSE(t.contains(u"黄海"_qs)) << t.toStdString();
    // The blanks on both sides make the mark the whole value of group 1, so a longer value that
    // merely begins with x does not match.
    EXPECT_FALSE(t.contains(u" 1=x "_qs)) << t.toStdString();
  }
}

TEST(TitleBlock, Style2TrimsEveryTextAndDrawsTheSheetTitle) {
  TitleBlockFields f = FieldsOf(2);
  f.TbUnit = QStringLiteral("  某设计院 ");
  // Style 2 takes its title from the run state's SheetTitleText. This value is set so that a title
  // drawn from the field by mistake would be found by the loop below.
  f.TbDrawingTitle = QStringLiteral("不画这个");
  f.TbSign3Name = QStringLiteral(" 李四 ");
  DrawingRunState run;
  run.SheetTitleText = QStringLiteral(" 横断面图（1/3） ");
  const QStringList e = Block(2, f, run, QStringLiteral("100"), QStringLiteral(" 500 "));
  // The second row line sits at 12.252, and every line that ends on it ends there.
  EXPECT_EQ(e[8], "LINE 8=tq 10=200 20=22.252 11=320 21=22.252");
  EXPECT_EQ(e[14], "LINE 8=tq 10=258 20=10 11=258 21=22.252");
  EXPECT_EQ(e[16], "LINE 8=tq 10=290 20=10 11=290 21=22.252");
  const QStringList texts = Filter(e, "TEXT");
  // Stops the test here on a wrong count, because the checks below index up to 33 and would
  // otherwise read past the end of the list.
  ASSERT_EQ(texts.size(), 34);
  // The unit is written in text style HT, centred on offset 60, the middle of the 120 wide block.
  EXPECT_EQ(texts[0], "TEXT 8=tq 10=260 20=62 40=5 1=某设计院 41=1 50=0 7=HT 72=1 11=260 21=62");
  EXPECT_EQ(texts[5], "TEXT 8=tq 10=200.25 20=41.6 40=4 1=项目负责人 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[6], "TEXT 8=tq 10=220 20=41.6 40=4 1=李四 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[16], "TEXT 8=tq 10=220 20=11.3 40=3.7 1= 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[18], "TEXT 8=tq 10=262 20=17.35 40=2 1=1： 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[19], "TEXT 8=tq 10=265 20=17.35 40=2 1=500 41=0.80 50=0 7=Hztxt 72=0");
  // The last text is the sheet title. It has 72=0, so x 260 is where it starts, not its centre.
  EXPECT_EQ(texts[33], "TEXT 8=tq 10=260 20=29 40=4 1=横断面图（1/3） 41=0.80 50=0 7=Hztxt 72=0");
  for (const QString& t : texts) EXPECT_FALSE(t.contains(u"不画这个"_qs));
  // The vertical scale is not shown: any value gives the same block.
  EXPECT_EQ(Block(2, f, run, QStringLiteral("99999"), QStringLiteral(" 500 ")), e);
}

TEST(TitleBlock, Style3DrawsBothScalesAndItsNarrowerThirdLabel) {
  TitleBlockFields f = FieldsOf(3);
  f.TbScaleLabel = QStringLiteral(" 比例 ");
  DrawingRunState run;
  run.SheetTitleText = QStringLiteral("横断面图");
  const QStringList e = Block(3, f, run, QStringLiteral(" 100"), QStringLiteral("1000 "));
  EXPECT_EQ(e[9], "LINE 8=tq 10=250 20=22.25 11=320 21=22.25");  // 12.25 here, not 12.252
  const QStringList texts = Filter(e, "TEXT");
  ASSERT_EQ(texts.size(), 33);
  EXPECT_EQ(texts[3], "TEXT 8=tq 10=203 20=46.5 40=4 1=核 定 41=0.80 50=0 7=Hztxt 72=0");
  // Smaller than the label in texts[3]: with characters a full height wide, five of them at height
  // 3.5 and factor 0.80 take 14 units, where height 4 would take 16.
  EXPECT_EQ(texts[5], "TEXT 8=tq 10=200.8 20=39.7 40=3.5 1=项目负责人 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[15], "TEXT 8=tq 10=251 20=17.1 40=4 1=比例 41=0.80 50=0 7=Hztxt 72=0");
  // The horizontal scale, the last argument, goes in the lower row at 10 + 6.8, and the vertical
  // scale in the upper row at 10 + 9.5.
  EXPECT_EQ(texts[16], "TEXT 8=tq 10=261 20=16.8 40=2 1=横1： 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[17], "TEXT 8=tq 10=266 20=16.8 40=2 1=1000 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[18], "TEXT 8=tq 10=261 20=19.5 40=2 1=纵1： 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[19], "TEXT 8=tq 10=266 20=19.5 40=2 1=100 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[25], "TEXT 8=tq 10=287.5 20=11.5 40=2.8 1= 41=0.80 50=0 7=Hztxt 72=0");
  EXPECT_EQ(texts[32], "TEXT 8=tq 10=260 20=29 40=4 1=横断面图 41=0.80 50=0 7=Hztxt 72=0");
}

TEST(TitleBlock, CoordinatesKeepThePrecisionOfTheCornerAndTheOffset) {
  // A single corner plus a whole offset stays single; plus a fractional offset it becomes a double
  // and shows the single's binary value. Two calls write the same entities: the block keeps no state.
  DxfRecorder rec;
  DxfWriter dxf(rec);
  const TitleBlockFields f = FieldsOf(2);
  // Both rounds go through the same writer into the same recorder, so anything the block carried
  // over from the first would show in the second half of the list.
  for (int i = 0; i < 2; ++i) {
    DrawTitleBlockStyle2(dxf, f, {}, u"0"_qs, u"ZDZ"_qs, u"Hztxt"_qs, DxfValue(10.1f), DxfValue(0.2f), 0, 0,
                         u"100"_qs, u"200"_qs);
  }
  const QStringList e = rec.entities();
  // Two blocks of 52 entities; the comparison below splits the list at that point.
  ASSERT_EQ(e.size(), 104);
  EXPECT_EQ(e.mid(0, 52), e.mid(52));
  EXPECT_EQ(e[0], "LINE 8=tq 10=10.3 20=61 11=130.3 21=61");
  EXPECT_EQ(e[3], "LINE 8=tq 10=100.3 20=42.875 11=130.3 21=42.875");
  // Style 2's 18 lines come first, so 18 + 5 is the sixth text, at offset 0.25. The single nearest
  // 10.3 is 10.3000001907349 as a double, and adding 0.25 in double keeps that tail. The whole
  // offsets above stay single and print as 10.3 and 130.3.
  EXPECT_EQ(e[18 + 5], "TEXT 8=tq 10=10.5500001907349 20=31.6 40=4 1=项目负责人 41=0.80 50=0 7=Hztxt 72=0");
}

// ---- Whole drawings --------------------------------------------------------------------------

struct WholeCase {
  int style;
  // Serves as the name of the expected file, of the file written to the temporary directory and of
  // the trace shown on a failure.
  const char* golden;
};

TEST(TitleBlock, WholeDrawingsMatchTheExpectedFilesAndReadBack) {
  TempDir dir;
  for (const WholeCase c : {WholeCase{1, "title_block_style1.dxf"}, WholeCase{2, "title_block_style2.dxf"},
                            WholeCase{3, "title_block_style3.dxf"}}) {
    SCOPED_TRACE(c.golden);
    TitleBlockFields f;
    // No marking with x here: the fields hold the style's defaults plus the four values below, and
    // the expected files depend on both.
    SetStyleDefaults(c.style, f);
    f.TbProjectName = QStringLiteral("清水河");
    f.TbStage = QStringLiteral("初设");
    f.TbDrawingNo = QStringLiteral("HD-01");
    f.TbSign2Name = QStringLiteral("王五");
    DrawingRunState run;
    // Half of the 420 by 297 sheet, so the view is centred on it and its height takes in the whole
    // page.
    run.ViewCenterX = 210;
    run.ViewCenterY = 148.5;
    run.ViewHeight = 297;
    run.SheetTitleText = QStringLiteral("横断面图");
    // An A3 sheet: the block in the lower right corner of the inner frame, the corner kept as a
    // single as the sheet layout computes it (style 2 also shows the single's binary digits).
    const DxfValue originX = c.style == 2 ? DxfValue(25.2f) : DxfValue(25.0f);
    const QString path = dir.path(QString::fromLatin1(c.golden));
    ASSERT_TRUE(WriteDrawing(path, run, [&](DxfWriter& dxf) {
      // With origin 25 and offset 270 the corner is at x 295, and the 120 wide block ends at 415,
      // the right edge of a 390 wide frame that starts at 25.
      TitleBlockForStyle(c.style)(dxf, f, run, u"0"_qs, u"ZDZ"_qs, u"Hztxt"_qs, originX, DxfValue(270.0f), 0,
                                  DxfValue(10.0f), u"100"_qs, u"1000"_qs);
    }));
    EXPECT_TRUE(MatchesGolden(path, QString::fromLatin1(c.golden)));
    // The same totals as in the recorder test. Filling in fields does not change them, because an
    // empty field is drawn as a text too.
    EXPECT_EQ(CountDrawnEntities(test::EntityTextsOfFile(path)), c.style == 1 ? 47 : c.style == 2 ? 52 : 53);
    EXPECT_TRUE(EzdxfReadsBack(path));
  }
}

// ---- Countersign block -----------------------------------------------------------------------

QStringList Countersign(const DxfValue& left, const DxfValue& bottom, const DxfValue& width,
                        const DxfValue& height) {
  DxfRecorder rec;
  DxfWriter dxf(rec);
  // The layer "other" and the style "Txt" differ on purpose from the tq and Hztxt in the expected
  // entities, which shows that the block does not take them from its arguments.
  DrawCountersignBlock(dxf, u"other"_qs, u"ZDZ"_qs, u"Txt"_qs, left, bottom, width, height);
  return rec.entities();
}

TEST(CountersignBlock, SevenLinesAndThreeUpwardHeadingsLeftOfTheFrame) {
  // The block hangs from the frame's top, 10 + 277 = 287, in three cells 25 high, down to 212. It
  // spans x 5 to 20, the 15 units left of the frame. No upright is drawn at x 20, the frame's own
  // left edge. The headings are turned 90 degrees and start 70, 42 and 18 below the top.
  const QStringList expected{
      "LINE 8=tq 10=5 20=287 11=20 21=287",
      "LINE 8=tq 10=5 20=262 11=20 21=262",
      "LINE 8=tq 10=5 20=237 11=20 21=237",
      "LINE 8=tq 10=5 20=212 11=20 21=212",
      "LINE 8=tq 10=5 20=287 11=5 21=212",
      "LINE 8=tq 10=10 20=287 11=10 21=212",
      "LINE 8=tq 10=15 20=287 11=15 21=212",
      "TEXT 8=tq 10=19 20=217 40=3.5 1=会签单位 41=0.80 50=90 7=Hztxt 72=0",
      "TEXT 8=tq 10=19 20=245 40=3.5 1=会签者 41=0.80 50=90 7=Hztxt 72=0",
      "TEXT 8=tq 10=19 20=269 40=3.5 1=日 期 41=0.80 50=90 7=Hztxt 72=0",
  };
  EXPECT_EQ(Countersign(20, 10, 390, 277), expected);
  // The frame's width changes nothing.
  EXPECT_EQ(Countersign(20, 10, 1, 277), expected);
  // A frame lower than 75 mm: the block reaches below its bottom edge, unclipped.
  const QStringList low = Countersign(20, 10, 390, 50);
  // The top is 10 + 50 = 60, and the fourth line lies 75 below it at -15, which is 25 under the
  // frame's bottom edge at 10.
  EXPECT_EQ(low[3], "LINE 8=tq 10=5 20=-15 11=20 21=-15");
}

TEST(CountersignBlock, TheProfileFrameDrawsItWhenTheSwitchSaysSo) {
  DrawingOptions options;
  options.PaperWidth = 390;
  options.PaperHeight = 277;
  options.OuterFrameFlag = false;
  DrawingRunState run;
  // Chosen so that the inner frame's left edge is 75 - 55 = 20 and its top 10 + 277 = 287, which
  // gives the same coordinates as the direct call in the test above.
  run.PageOriginX = DxfValue(75.0f);
  run.PageOriginY = DxfValue(10.0f);
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    TitleBlockFields fields;
    fields.CountersignBlockFlag = on;
    ProfileSheetInputs in;
    // Called in both passes with fresh inputs, so it is the flag, not a left-out call, that keeps
    // the block away in the second pass.
    UseCountersignBlock(in, fields);
    DxfRecorder rec;
    DxfWriter dxf(rec);
    DrawProfileSheetFrame(dxf, options, run, in, u"100"_qs, u"1000"_qs);
    // Takes in all LINE entities on tq, so the count of 7 also says that the rest of the frame
    // puts no line on that layer with these options.
    const QStringList block = Filter(rec.entities(), "LINE 8=tq");
    if (on) {
      // Against the inner frame's left edge (page origin x - 55) and its top (origin y + height).
      ASSERT_EQ(block.size(), 7);
      EXPECT_EQ(block[0], "LINE 8=tq 10=5 20=287 11=20 21=287");
      EXPECT_TRUE(rec.entities().contains("TEXT 8=tq 10=19 20=217 40=3.5 1=会签单位 41=0.80 50=90 7=Hztxt 72=0"));
    } else {
      EXPECT_TRUE(block.isEmpty());
    }
  }
}

TEST(CountersignBlock, WholeDrawingMatchesTheExpectedFileAndReadsBack) {
  TempDir dir;
  DrawingRunState run;
  run.ViewCenterX = 210;
  run.ViewCenterY = 148.5;
  run.ViewHeight = 297;
  const QString path = dir.path(u"countersign_block.dxf"_qs);
  ASSERT_TRUE(WriteDrawing(path, run, [](DxfWriter& dxf) {
    DrawCountersignBlock(dxf, u"tq"_qs, u"ZDZ"_qs, u"Hztxt"_qs, DxfValue(25.0f), DxfValue(10.0f),
                         DxfValue(390.0f), DxfValue(277.0f));
  }));
  EXPECT_TRUE(MatchesGolden(path, u"countersign_block.dxf"_qs));
  // Seven lines and three headings.
  EXPECT_EQ(CountDrawnEntities(test::EntityTextsOfFile(path)), 10);
  EXPECT_TRUE(EzdxfReadsBack(path));
}

}  // namespace
}  // namespace velmora
