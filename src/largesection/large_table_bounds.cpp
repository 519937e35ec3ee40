/*
 * Works out how much room the chosen paper leaves for the table of rows and refuses boxes that do
 * not fit it. LargeSheetRoomOf turns the drawing options into a frame height and a paper name;
 * LargeTableBoxesRefusal measures the three boxes against that room and returns the first one that
 * fails. No shared state is kept or changed.
 */
#include "largesection/large_table_bounds.h"

#include <algorithm>
#include <cmath>

#include "drawing/profile_paper.h"
#include "platform/numtext.h"
#include "platform/text_util.h"

namespace velmora {

LargeSheetRoom LargeSheetRoomOf(const DrawingOptions& o) {
  static const QStringList kPapers = {QStringLiteral("A0"), QStringLiteral("A1"), QStringLiteral("A2"),
                                      QStringLiteral("A3"), QStringLiteral("A4"), QStringLiteral("zdy")};
  QString name = o.PaperName;
  QString orientation = o.SheetOrientation;
  // A name outside the list counts as A3, and for a listed sheet a direction other than h or z
  // counts as h. The custom paper keeps its direction here and is passed on as h below.
  if (!kPapers.contains(name)) name = QStringLiteral("A3");
  if (name != u"zdy" && orientation != u"h" && orientation != u"z") orientation = QStringLiteral("h");
  float w = o.PaperWidth;
  float h = o.PaperHeight;
  ProfilePaperSize(name, name == u"zdy" ? QStringLiteral("h") : orientation, w, h);
  LargeSheetRoom room;
  room.frameHeight = h;
  room.paper = name == u"zdy" ? QStringLiteral("自定义图纸")
                              : name + (orientation == u"z" ? QStringLiteral(" 图纸纵向") : QStringLiteral(" 图纸横向"));
  return room;
}

double LargeRowDigitMax(double rowHeight) { return std::min(rowHeight / 4, kLargeRowDigitCap); }

std::optional<LargeTableRefusal> LargeTableBoxesRefusal(const LargeSheetRoom& room, int rows, bool sketchRow,
                                                        const QString& rowText, double rowHeight,
                                                        const QString& digitText, double digitHeight,
                                                        const QString& sketchText, double sketchWidth) {
  // 10 mm under the rows and 20 above them; the plan-sketch row at least 1 mm.
  const double free = room.frameHeight - 30;
  const int plain = rows - (sketchRow ? 1 : 0);
  // With a 297 mm frame 267 mm are free; ten rows, one of them the sketch row, give (267 - 1) / 9
  // = 29.6, so 29 is the largest row height. The result never falls below 1, even on a frame too
  // low for the rows.
  const double rowMax = std::floor(std::max(1.0, plain > 0 ? (free - (sketchRow ? 1 : 0)) / plain : free));
  const QString frame = QStringLiteral("%1的图框高 %2 mm，绘制项目栏连同上下 30 mm 要画在图框之内")
                            .arg(room.paper, PlainNumberLeadingZero(room.frameHeight));
  if (rowHeight > rowMax) {
    return LargeTableRefusal{22, QStringLiteral("行距(mm)“%1”应为1至%2的整数（%3），未保存。")
                                     .arg(ShortExcerpt(rowText), PlainNumberLeadingZero(rowMax), frame)};
  }
  const double digitMax = LargeRowDigitMax(rowHeight);
  if (digitHeight > digitMax) {
    return LargeTableRefusal{23, QStringLiteral("数字高(mm)“%1”应为大于0至%2的数（数字竖写在行距 %3 mm 的一行之内，"
                                                "最高 2.5 mm，相邻测点的数字才不致重叠），未保存。")
                                     .arg(ShortExcerpt(digitText), PlainNumberLeadingZero(digitMax),
                                          PlainNumberLeadingZero(rowHeight))};
  }
  // The sketch row gets what the plain rows leave: nine rows of 20 mm out of 267 mm leave 87 mm.
  const double sketchMax = std::max(1.0, free - plain * rowHeight);
  if (sketchWidth > sketchMax) {
    return LargeTableRefusal{24, QStringLiteral("略图宽(mm)“%1”应为大于0至%2的数（%3），未保存。")
                                     .arg(ShortExcerpt(sketchText), PlainNumberLeadingZero(sketchMax), frame)};
  }
  return std::nullopt;
}

}  // namespace velmora
