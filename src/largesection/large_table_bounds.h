#pragma once
// What the sheet allows the large drawing's table of rows (the options window dhdxxzdy's 行距, 数字高
// and 略图宽): the rows stand at the page's foot from 10 mm up, 行距 each and the plan-sketch row
// 略图宽, and with 20 mm above them must stay inside the frame of the paper chosen; a row's values
// stand a quarter turned in their row, 数字高 high, so a value of seven characters (a wide one,
// "-105.50", "1234.56", about four heights long) must fit its row. A row height of 100 mm put the
// table 65 km up the page, and digits 100 mm high drew thousands of texts over one another.
#include <QString>

#include <optional>

#include "drawing/drawing_records.h"

namespace velmora {

// The frame's height of the paper the drawing window chose (A3 across when none is chosen) and its
// name as a message names it ("A3 图纸横向", "自定义图纸").
struct LargeSheetRoom {
  double frameHeight = 0;
  QString paper;
};
LargeSheetRoom LargeSheetRoomOf(const DrawingOptions& o);

// The largest 数字高 a row of `rowHeight` holds: a quarter of it, and at most 2.5 mm. Each value is
// moved clear of the one before it by its height at most (RowTextStagger), at whole millimetres:
// points 0.5 m apart at 1:200, a river bed's, stand 2 or 3 mm apart, and digits taller than 4/3 of
// 2 mm stand on one another.
constexpr double kLargeRowDigitCap = 2.5;
double LargeRowDigitMax(double rowHeight);

// The table's boxes against the sheet: the box refused (22 行距, 23 数字高, 24 略图宽) and its
// message naming the range the sheet allows, or none. `rows` rows are drawn, one of them the plan-
// sketch row when `sketchRow`.
struct LargeTableRefusal {
  int box;
  QString text;
};
std::optional<LargeTableRefusal> LargeTableBoxesRefusal(const LargeSheetRoom& room, int rows, bool sketchRow,
                                                        const QString& rowText, double rowHeight,
                                                        const QString& digitText, double digitHeight,
                                                        const QString& sketchText, double sketchWidth);

}  // namespace velmora
