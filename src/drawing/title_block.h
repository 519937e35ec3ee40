#pragma once
// The three title-block styles: a block 120 mm wide, 60 (style 1) or 61 mm high (styles 2 and 3),
// of lines and texts on layer "tq", drawn into the open drawing with its lower left corner at the
// page origin plus an offset. The drawing drivers call the style that TitleBlockFields selects
// (none for style 0). Each block is one fixed sequence of entities, always all of them: an empty
// field still gives its TEXT entity, with an empty text.
//
// The block draws no line along its bottom and right edges: the callers place it against the
// sheet frame, whose lines close it.
#include <QString>

#include <optional>
#include <span>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"
#include "platform/window_job.h"
#include "shell/shell_records.h"

namespace velmora {

// A line of a block, in millimetres from the block's lower left corner.
struct TitleBlockLine {
  double x1, y1, x2, y2;
};

// The lines of a style in the order they are drawn (17, 18 or 20 of them); empty for any other
// style number. The style dialogs draw their sketches from the same lines.
std::span<const TitleBlockLine> TitleBlockLines(int style);
// Height of a style's block in millimetres (60 or 61; 0 for any other style number).
int TitleBlockHeight(int style);
constexpr int kTitleBlockWidth = 120;

// The nine arguments every style takes, after the drawing, the texts and the run state:
//   layerName            ignored; everything goes on layer "tq"
//   numberStyle          style 1: text style of the scale values and the date (callers pass "ZDZ")
//   textStyle            text style of the texts without a fixed style of their own ("Hztxt")
//   originX, offsetX, offsetY, originY
//                        the block's lower left corner is (originX + offsetX, originY + offsetY)
//   verticalScaleText, horizontalScaleText
//                        the scale denominators as texts (style 2 shows only the horizontal one)
// Coordinates keep the precision of their operands (DxfValue): the corner plus a whole offset
// such as 60 keeps the corner's kind, plus a fractional one such as 42.875 becomes a double.
//
// Style 1 writes its fields as they are, only TbDrawingTitle trimmed of blanks; 17 lines, 30 texts.
void DrawTitleBlockStyle1(DxfWriter& dxf, const TitleBlockFields& fields, const DrawingRunState& run,
                          const QString& layerName, const QString& numberStyle, const QString& textStyle,
                          const DxfValue& originX, const DxfValue& offsetX, const DxfValue& offsetY,
                          const DxfValue& originY, const QString& verticalScaleText,
                          const QString& horizontalScaleText);
// Style 2 draws run.SheetTitleText (set by the driver from TbDrawingTitle) as its title and trims
// every text it writes; 18 lines, 34 texts.
void DrawTitleBlockStyle2(DxfWriter& dxf, const TitleBlockFields& fields, const DrawingRunState& run,
                          const QString& layerName, const QString& numberStyle, const QString& textStyle,
                          const DxfValue& originX, const DxfValue& offsetX, const DxfValue& offsetY,
                          const DxfValue& originY, const QString& verticalScaleText,
                          const QString& horizontalScaleText);
// Style 3 as style 2, with seven signature rows of 7 mm and both scales; 20 lines, 33 texts.
void DrawTitleBlockStyle3(DxfWriter& dxf, const TitleBlockFields& fields, const DrawingRunState& run,
                          const QString& layerName, const QString& numberStyle, const QString& textStyle,
                          const DxfValue& originX, const DxfValue& offsetX, const DxfValue& offsetY,
                          const DxfValue& originY, const QString& verticalScaleText,
                          const QString& horizontalScaleText);

using TitleBlockDrawer = void (*)(DxfWriter&, const TitleBlockFields&, const DrawingRunState&, const QString&,
                                  const QString&, const QString&, const DxfValue&, const DxfValue&,
                                  const DxfValue&, const DxfValue&, const QString&, const QString&);
// The procedure of a style (TitleBlockFields::TitleBlockStyle); nullptr for 0 (no block) and any
// other number.
TitleBlockDrawer TitleBlockForStyle(int style);

// The survey date (测量日期) as the blocks draw it, 0.8 of its height wide: its width in character
// heights, a character outside ASCII a full height, a stop, blank, comma, colon, dash or slash 0.3,
// any other 0.6. The narrowest date cell holds 7.9 (13 mm at 2 mm high in styles 2 and 3, 19 mm at 3
// mm in style 1): 13 digits, or 7 Chinese characters, or "2012年10月15日".
double SurveyDateWidth(const QString& date);
constexpr double kSurveyDateRoom = 7.9;
// A date wider than its cell, refused at OK naming the box `box` of the window titled `title` and
// the room: it ran out of the title block and out of the sheet. None without a title block.
std::optional<BoxRefusal> SurveyDateRefusal(const QString& date, bool titleBlock, const QString& title,
                                            const QString& box);

}  // namespace velmora
