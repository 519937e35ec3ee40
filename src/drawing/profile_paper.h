#pragma once
// The area a profile or large cross-section drawing may fill on one sheet.
#include <QString>

namespace velmora {

// Replaces width and height by the drawable size in mm of `paperName` printed in `orientation`
// ("h" landscape, "z" portrait). A0 to A4 take their fixed sizes; "zdy" takes the sizes on entry as
// the sheet's centimetres: width 10 * w - 30, height 10 * h - 20 (single precision, either
// orientation). Any other paper name or orientation leaves both values as they are. The drivers pass
// DrawingOptions' PaperName, SheetOrientation, PaperWidth and PaperHeight.
void ProfilePaperSize(const QString& paperName, const QString& orientation, float& width, float& height);

}  // namespace velmora
