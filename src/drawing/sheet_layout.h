#pragma once
// The page geometry of a cross-section drawing: page size, left margin, slot height of one section,
// x of the section centre line and the band in which a section's ground line is drawn, all in
// millimetres from the page's lower left corner.
#include <QString>

#include <optional>

#include "drawing/drawing_records.h"
#include "platform/box_bounds.h"

namespace velmora {

struct SheetLayout {
  double CentreLineX = 0;  // x of distance 0 of every section (includes CentreOffsetMm)
  int LeftMarginX = 20;    // the data table and the page texts start here
  int SlotHeight = 0;      // height of one section's slot; the k-th slot's bottom is H - 5 - (k+1) * this
  int DrawLeftX = 0;       // band of the ground line
  int DrawRightX = 0;
};

// Why the options cannot be laid out, as the message the dialog shows; empty when they can. Refused:
// a sections-per-page count that is not a whole number from 1 to 32767, page rows or columns below 1,
// a paper or orientation outside the dialogs' lists, a custom paper not between 0 and 32767 mm, a
// page on which a slot would be lower than 1 mm, a negative
// 基点超高 (DrawingStyleNumber, the whole metres the base lies below the lowest point: below 0 the
// ground would run under the slot's bottom, through the strip and the table) and an offset that puts
// the centre stake outside the band (CentreOffsetRange), and a plan strip wider than its slot holds
// (SketchStripBounds).
QString SheetLayoutRefusal(const DrawingOptions& options);

// The offsets (偏移(mm), CentreOffsetMm) that keep the centre stake inside the band of the page the
// options give, from its left limit to its right one; nothing when the paper is not laid out.
struct OffsetRange {
  double lowest = 0, highest = 0;
};
std::optional<OffsetRange> CentreOffsetRange(const DrawingOptions& options);
// The domains of the boxes the page's layout bounds, as the refusals name them: 偏移(mm) over
// CentreOffsetRange (nothing when the paper is not laid out), 基点超高 whole from 0 to 32767.
std::optional<BoxBounds> CentreOffsetBounds(const DrawingOptions& options);
BoxBounds BaseRaiseBounds();
// 略图宽mm (SketchStripWidth) from 0 to what the slot of the page the options give leaves under the
// scale line and the station text (the strip, 2.5 mm, 4 mm and the station's 7.5 mm in the slot): a
// wider strip stood above the sheet. Nothing when the page is not laid out; an empty box is 0 (the
// window empties it when 绘制略图 is cleared).
std::optional<BoxBounds> SketchStripBounds(const DrawingOptions& options);

// Lays the page out from PaperName, SheetOrientation, PrintDataFlag, TitleBlockScope, SectionsPerSheet,
// CentreOffsetMm and, for "zdy", PaperWidth and PaperHeight (already in mm). For A0 to A4 it writes
// the page size into PaperWidth and PaperHeight. When the options are refused it returns false, sets
// `refusal` (when given) and changes nothing.
bool ComputeSheetLayout(DrawingOptions& options, SheetLayout& layout, QString* refusal = nullptr);

}  // namespace velmora
