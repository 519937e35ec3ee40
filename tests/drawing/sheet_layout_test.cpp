/*
 * Tests that turn paper, orientation, data-table flag, sections per page and centre offset into a
 * page layout, or into a refusal message. Options builds the inputs, and ExpectLayout runs
 * ComputeSheetLayout on a copy of them and compares page size, centre line, slot height and
 * drawing bounds exactly. The refusal tests check that a rejected input leaves the page width and
 * slot height as they were and gives the same words as SheetLayoutRefusal. The last tests pin the
 * limits of the offset, the base raise and the plan strip, and how numbers read in messages.
 */
#include "drawing/sheet_layout.h"
#include "drawing/profile_sheets.h"
#include "platform/box_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>

#include "drawing/choice_words.h"
#include "support/qt_print.h"

namespace velmora {
namespace {

// Sets one page row and one page column, so a test of a bad count overwrites just that field. The
// page size is not set here: custom paper "zdy" needs it from the caller.
DrawingOptions Options(const char* paper, const char* orientation, const char* printData, double perSheet,
                       double offset = 0, const char* scope = "") {
  DrawingOptions o;
  o.PaperName = QString::fromLatin1(paper);
  o.SheetOrientation = QString::fromLatin1(orientation);
  // Comparing with a std::string compares characters; two const char* would compare addresses. Any
  // word but "y" means no data table.
  o.PrintDataFlag = printData == std::string("y");
  o.SectionsPerSheet = perSheet;
  o.CentreOffsetMm = offset;
  o.TitleBlockScope = TitleBlockScopeOfWord(QString::fromLatin1(scope));
  o.PageRows = 1;
  o.PageColumns = 1;
  return o;
}

struct Expected {
  float width, height;
  double centre;
  int slot, left, right;
};

// The options come by value because ComputeSheetLayout writes the page size into them, so a caller
// can use its own set again for the next case. A failed ASSERT leaves only this helper, and the
// test goes on.
void ExpectLayout(DrawingOptions o, const Expected& e, const char* what) {
  SheetLayout l;
  QString refusal;
  ASSERT_TRUE(ComputeSheetLayout(o, l, &refusal)) << what << ": " << refusal.toStdString();
  EXPECT_TRUE(refusal.isEmpty()) << what;
  EXPECT_EQ(o.PaperWidth, e.width) << what;
  EXPECT_EQ(o.PaperHeight, e.height) << what;
  EXPECT_DOUBLE_EQ(l.CentreLineX, e.centre) << what;
  // The left margin is 20 on every paper, unlike the drawing bounds, so Expected has no field for
  // it.
  EXPECT_EQ(l.LeftMarginX, 20) << what;
  EXPECT_EQ(l.SlotHeight, e.slot) << what;
  EXPECT_EQ(l.DrawLeftX, e.left) << what;
  EXPECT_EQ(l.DrawRightX, e.right) << what;
}

TEST(SheetLayout, AcceptanceCases) {
  // The centre is 245 - 120 = 125, the A3 centre with data plus the offset; the slot is Int((297 -
  // 20) / 2) = 138.
  ExpectLayout(Options("A3", "h", "y", 2, -120), {420, 297, 125, 138, 95, 395}, "A3 landscape, data");
  // A title block on every page keeps a 62 mm strip free: Int(215 / 2).
  ExpectLayout(Options("A3", "h", "y", 2, -120, "all"), {420, 297, 125, 107, 95, 395}, "scope all");
  for (const char* scope : {"single", "n", ""}) {
    ExpectLayout(Options("A3", "h", "y", 2, -120, scope), {420, 297, 125, 138, 95, 395}, scope);
  }
  // The centre is 110 + 7.5 = 117.5 and the slot Int(277 / 3) = 92.
  ExpectLayout(Options("A4", "z", "n", 3, 7.5), {210, 297, 117.5, 92, 40, 180}, "A4 portrait, no data");
}

TEST(SheetLayout, EveryStandardPaper) {
  // paper, orientation, page, then C, L, R with the data table and without it.
  struct Row {
    const char* paper;
    const char* orientation;
    float w, h;
    int c, l, r, cn, ln, rn;
  };
  const Row rows[] = {
      {"A1", "h", 841, 594, 460, 110, 810, 420, 50, 790}, {"A1", "z", 594, 841, 330, 100, 560, 300, 50, 550},
      {"A2", "h", 594, 420, 332, 102, 562, 302, 52, 552}, {"A2", "z", 420, 594, 245, 95, 395, 215, 45, 385},
      {"A3", "h", 420, 297, 245, 95, 395, 215, 45, 385},  {"A3", "z", 297, 420, 185, 95, 275, 150, 40, 260},
      {"A4", "h", 297, 210, 185, 95, 275, 153, 43, 263},  {"A4", "z", 210, 297, 140, 90, 190, 110, 40, 180},
      // A0: A1 scaled by the ratio of the page widths, rounded to whole millimetres.
      {"A0", "h", 1189, 841, 650, 156, 1145, 594, 71, 1117}, {"A0", "z", 841, 1189, 467, 142, 793, 425, 71, 779},
  };
  for (const Row& r : rows) {
    const std::string what = std::string(r.paper) + r.orientation;
    // Four sections share the height less 20 mm, so A3 across gives Int(277 / 4) = 69.
    const int slot = static_cast<int>(std::floor((r.h - 20) / 4));
    // The table holds centres for offset 0. The offset of 10 moves the centre line but neither
    // drawing bound.
    ExpectLayout(Options(r.paper, r.orientation, "y", 4, 10), {r.w, r.h, r.c + 10.0, slot, r.l, r.r}, what.c_str());
    ExpectLayout(Options(r.paper, r.orientation, "n", 4, 10), {r.w, r.h, r.cn + 10.0, slot, r.ln, r.rn},
                 what.c_str());
  }
}

TEST(SheetLayout, CustomPaperKeepsItsSize) {
  for (const char* orientation : {"h", "z"}) {
    // Without data the centre is 500 / 2 + 10 - 5 = 255; the data table moves it 30 mm and the
    // left bound 50 mm to the right. Both orientations give the same result, as custom sizes are
    // not swapped.
    DrawingOptions o = Options("zdy", orientation, "y", 2, -5);
    o.PaperWidth = 500;
    o.PaperHeight = 350;
    ExpectLayout(o, {500, 350, 280, 165, 100, 475}, orientation);
    o.PrintDataFlag = false;
    ExpectLayout(o, {500, 350, 255, 165, 50, 475}, orientation);
  }
  DrawingOptions o = Options("zdy", "h", "n", 1);
  o.PaperWidth = 333;
  o.PaperHeight = 200;
  ExpectLayout(o, {333, 200, 176, 180, 50, 308}, "width 333: Int(166.5 + 10)");
  // A width with half a millimetre: the right bound is a whole millimetre, half to even.
  o.PaperWidth = 333.5f;
  ExpectLayout(o, {333.5f, 200, 176, 180, 50, 308}, "width 333.5");
  o.PaperWidth = 334.5f;
  ExpectLayout(o, {334.5f, 200, 177, 180, 50, 310}, "width 334.5");
}

TEST(SheetLayout, RefusesWhatCannotBeLaidOut) {
  const auto refused = [](DrawingOptions o, const char* words, const char* what) {
    // Kept because the call may write to o; the page width and the message are compared with the
    // untouched input.
    const DrawingOptions before = o;
    SheetLayout l;
    // A marker no layout can produce, so any write to the result before the refusal shows up.
    l.SlotHeight = -7;
    QString refusal;
    EXPECT_FALSE(ComputeSheetLayout(o, l, &refusal)) << what;
    EXPECT_TRUE(refusal.contains(QString::fromUtf8(words))) << what << ": " << refusal.toStdString();
    EXPECT_EQ(refusal, SheetLayoutRefusal(before)) << what;
    EXPECT_EQ(o.PaperWidth, before.PaperWidth) << what;
    EXPECT_EQ(l.SlotHeight, -7) << what;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // NaN is listed because every ordered comparison with it is false, so a range check written as
  // "below 1 or above the limit" would let it through.
  for (double perSheet : {0.0, -2.0, 2.5, 40000.0, nan}) {
    refused(Options("A3", "h", "y", perSheet), "每页个数", "sections per page");
  }
  DrawingOptions rows = Options("A3", "h", "y", 2);
  rows.PageRows = 0;
  refused(rows, "图形行数", "rows 0");
  DrawingOptions columns = Options("A3", "h", "y", 2);
  columns.PageColumns = -3;
  refused(columns, "图形列数", "columns -3");
  refused(Options("a4", "h", "y", 2), "图纸", "lower-case paper");
  refused(Options("A4", "", "y", 2), "方向", "no orientation");
  DrawingOptions custom = Options("zdy", "h", "y", 2);
  custom.PaperWidth = 0;
  custom.PaperHeight = 297;
  refused(custom, "自定义图纸", "custom width 0");
  // 300 sections on an A4 page leave no slot at all.
  refused(Options("A4", "z", "y", 300), "不足1毫米", "slot below 1 mm");
  // 277 sections in 297 - 20 = 277 mm leave exactly 1 mm each, the smallest slot accepted.
  EXPECT_TRUE(SheetLayoutRefusal(Options("A4", "z", "y", 277)).isEmpty());
}

// The offset keeps the centre stake inside the band of the paper and table chosen, and the base lies
// at or below the lowest point: refused otherwise, naming the box and its range.
TEST(SheetLayout, OffsetAndBaseRaiseWithinTheSlot) {
  // Each band is the drawing bounds less the centre at offset 0: A3 across with data gives 95 -
  // 245 = -150 and 395 - 245 = 150.
  const struct {
    const char* paper;
    const char* orientation;
    const char* printData;
    double lowest, highest;
  } bands[] = {{"A3", "h", "y", -150, 150}, {"A3", "h", "n", -170, 170}, {"A4", "z", "n", -70, 70}};
  for (const auto& b : bands) {
    SCOPED_TRACE(std::string(b.paper) + b.orientation + b.printData);
    const std::optional<OffsetRange> range = CentreOffsetRange(Options(b.paper, b.orientation, b.printData, 2));
    ASSERT_TRUE(range);
    EXPECT_EQ(range->lowest, b.lowest);
    EXPECT_EQ(range->highest, b.highest);
    // Both ends belong to the range; half a millimetre beyond either is refused.
    for (const double offset : {b.lowest, b.highest}) {
      EXPECT_TRUE(SheetLayoutRefusal(Options(b.paper, b.orientation, b.printData, 2, offset)).isEmpty()) << offset;
    }
    for (const double offset : {b.lowest - 0.5, b.highest + 0.5}) {
      EXPECT_EQ(SheetLayoutRefusal(Options(b.paper, b.orientation, b.printData, 2, offset)),
                QStringLiteral("偏移(mm)必须在%1到%2之间（中桩须在绘图区之内），请重新输入！").arg(b.lowest).arg(b.highest))
          << offset;
    }
  }
  DrawingOptions below = Options("A3", "h", "y", 2);
  below.DrawingStyleNumber = -1;
  EXPECT_EQ(SheetLayoutRefusal(below), QStringLiteral("基点超高必须是0到32767之间的整数，请重新输入！"));
  // The plan strip keeps to its slot: A3 across, 2 a page, slots of 138 mm less 14 under the strip.
  DrawingOptions strip = Options("A3", "h", "y", 2);
  ASSERT_TRUE(SketchStripBounds(strip));
  EXPECT_EQ(SketchStripBounds(strip)->highest, 124);
  strip.SketchStripWidth = 124;
  EXPECT_TRUE(SheetLayoutRefusal(strip).isEmpty());
  strip.SketchStripWidth = 124.5;
  EXPECT_EQ(SheetLayoutRefusal(strip), QStringLiteral("略图宽mm必须在0到124之间（略图须在每个断面位置之内），请重新输入！"));
}

// A number below 1 in a message keeps its leading zero ("0.47", "-0.61"), as a surveyor writes it.
TEST(SheetLayout, NumbersBelowOneInMessagesKeepTheirLeadingZero) {
  EXPECT_EQ(BoundsRefusal(BoxBounds{QStringLiteral("偏移"), -0.5, 0.25, false, {}}),
            QStringLiteral("偏移必须在-0.5到0.25之间，请重新输入！"));
  // The blank after each number is part of the match, so extra decimals would fail the test.
  for (const auto& [elevation, text] : {std::pair{0.47, "高程 0.47 "}, std::pair{-0.61, "高程 -0.61 "}}) {
    const QString q = ReliefTooTallQuestion(QStringLiteral("0+000"), elevation, 300, 277, QStringLiteral("100"),
                                            ReliefOf::CrossSection);
    EXPECT_TRUE(q.contains(QString::fromUtf8(text))) << q.toStdString();
  }
}

}  // namespace
}  // namespace velmora
