#pragma once
// The large cross-section sheet frame, and the text sizes of a section's data table chosen by its
// number of points (the more points, the smaller the texts). Millimetres of paper.
#include <QString>

#include <span>

#include "drawing/drawing_records.h"
#include "drawing/dxf_writer.h"

namespace velmora {

// One sheet's frame at the current page origin: inner frame, outer frame (OuterFrameFlag on),
// page box and the file name (characters 1..FileNameLength of FileNameChars) down the right margin.
// Advances PageNumber.
void DrawLargeSectionSheetFrame(DxfWriter& dxf, DrawingOptions& options, const DrawingRunState& run, int FileNameLength,
                                std::span<const QString> FileNameChars);

// Fewer than 12 points 2, 12 to 45 points 1.9, more than 45 points 1.6.
void PickTextHeightByValue(double count, double& height);
// Fewer than 12 points (2, 1), 12 to 50 points (1.8, 0.8), more than 50 points (1.5, 0.2);
// width = 5 + count * (height + gap).
void PickTextMetricsByValue(double count, double& height, double& gap, double& width);

}  // namespace velmora
