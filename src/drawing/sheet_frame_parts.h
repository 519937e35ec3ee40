#pragma once
// The parts the profile and the large-section sheet frames share: the inner and outer frame, the
// page box in the top right corner and the file name written down the right margin. The two
// frames differ only in the offsets below.
#include <QString>

#include <span>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"

namespace velmora {

// The file name of a sheet is at most this many characters (the shared character list is 0..1000).
constexpr int kMaxFileNameChars = 1000;

struct SheetFrameLayout {
  int innerLeft;       // inner frame at X0 - innerLeft
  int outerLeft;       // outer frame at X0 - outerLeft, 10 below Y0, 30 wider and 20 higher
  const char16_t* pageBoxLayer;
  int boxLeft;         // page box from X0 + W - boxLeft to X0 + W - boxRight, 20 high
  int boxRight;
  int boxCentre;       // x of both numbers: X0 + W - boxCentre
  int totalBelowTop;   // the total at Y0 + H - totalBelowTop (the sheet number 8 below the top)
  int nameFromRight;   // file name at x = X0 + W - nameFromRight
  int nameBelowTop;    // character i at y = Y0 + H - nameBelowTop - nameStep * i
  int nameStep;
  int nameHeight;
  int closingBracketShift;  // a closing bracket this far right of x (negative: left)
};

void DrawInnerFrame(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                    const SheetFrameLayout& layout);
void DrawOuterFrame(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                    const SheetFrameLayout& layout);
// Writes the sheet number and the total; PageNumber (the sheet number) advances by one (it stays
// at 32767).
void DrawPageBox(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run, const SheetFrameLayout& layout);
// A sheet's file name written down its right margin, on layer "文件名" in style "Hztxt": character i
// (1..count, element 0 of chars unused, at most kMaxFileNameChars and no more than chars holds) at
// (x, top - step * i) with the given height; "(" and "（" turned -90 degrees 5 higher, ")" and "）"
// turned -90 degrees at x + closingShift, 4 higher, "-" and "~" turned 90 degrees at x + dashShift,
// 1 higher. The values keep their kinds, so the caller's precision carries into every position.
// The GS drawing writes its column on layer "0".
void DrawNameColumn(DxfWriter& dxf, const DxfValue& x, const DxfValue& top, const DxfValue& step,
                    const DxfValue& height, const DxfValue& closingShift, const DxfValue& dashShift, int count,
                    std::span<const QString> chars, const QString& layer = QStringLiteral("文件名"));
// Characters 1..ReportRows of StationList (element 0 unused), at most kMaxFileNameChars and no
// more than the list holds.
void DrawFileNameMargin(DxfWriter& dxf, const DrawingOptions& options, const DrawingRunState& run,
                        const SheetFrameLayout& layout, int ReportRows, std::span<const QString> StationList);

}  // namespace velmora
