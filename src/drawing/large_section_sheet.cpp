/*
 * Draws the large section's sheet frame from shared frame parts, all placed by one layout
 * constant, and steps the data table's text sizes down as its number of points grows.
 */
#include "drawing/large_section_sheet.h"

#include "drawing/sheet_frame_parts.h"

namespace velmora {
namespace {
constexpr SheetFrameLayout kLargeSectionFrame{50, 70, u"0", 60, 50, 55, 16, 57, 20, 5, 4, -1};
}

void DrawLargeSectionSheetFrame(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run, int FileNameLength,
                                std::span<const QString> FileNameChars) {
  DrawInnerFrame(dxf, options, run, kLargeSectionFrame);
  if (options.OuterFrameFlag) DrawOuterFrame(dxf, options, run, kLargeSectionFrame);
  DrawPageBox(dxf, options, run, kLargeSectionFrame);
  DrawFileNameMargin(dxf, options, run, kLargeSectionFrame, FileNameLength, FileNameChars);
}

void PickTextHeightByValue(double count, double& height) {
  if (count < 12) height = 2;
  if (count >= 12) height = 1.9;
  if (count > 45) height = 1.6;
}

void PickTextMetricsByValue(double count, double& height, double& gap, double& width) {
  if (count < 12) height = 2, gap = 1;
  if (count >= 12) height = 1.8, gap = 0.8;
  // Must come after the test above, which is also true here: 50 points give 5 + 50 * 2.6 = 135, 51
  // give 5 + 51 * 1.7 = 91.7.
  if (count > 50) height = 1.5, gap = 0.2;
  width = 5 + count * (height + gap);
}

}  // namespace velmora
