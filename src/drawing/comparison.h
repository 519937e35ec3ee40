#pragma once
#include <limits>
// The comparison overlay of the conventional cross-section drawing. With "绘比较图" on, a second
// section file (JobParameters::SecondFileName, chosen in the window bjwjm) is read in step with the
// source: after every source section that the run keeps, the next section of the second file is read
// and must carry the same station. It is listed beside the source section (layer "ydmsj") and its
// ground line and centre mark are drawn over it (layers "DM2", "dm2"), unclipped.
//
// How the second file is read comes from the comparison-file window:
//   DrawingOptions::CompareCclFlag        true: every section ends with a standard trailer (keyword
//                                         and its values); false: with CompareParameterCount values
//   JobParameters::MergeSideCode          true: one more value after those, the centre correction c
//                                         in metres (negative when the second file's centre stake
//                                         lies left of the first's); false: none
//
// The run's seam (its steps 9, 11.h and the section drawing):
//   ComparisonReader comparison(ui, state);
//   if (compare && !comparison.open()) return;                    // before the drawing is created
//   ... per section kept: if (compare && !comparison.read(section.rawStation, cmp)) end the run;
//   ... in the slot: ListComparisonSection before the placement, TransformComparisonSection with
//       the source's transform, DrawComparisonSection after the ground line and vertical lines.
#include <QString>

#include "drawing/dxf_value.h"
#include "fieldcalc/comparison_reader.h"

namespace velmora {

class DxfWriter;

// The run's placement of a slot, page-relative except the page origin.
struct ComparisonFrame {
  DxfValue X;   // page origin
  DxfValue Y;
  DxfValue e;   // left edge of the section area
  DxfValue W;   // sheet width, mm
  DxfValue yb;  // bottom of the section's slot
  DxfValue s;   // plan-sketch strip width (SketchStripWidth)
  DxfValue yr;  // the scale line: the drawn base elevation
  // Where the line is cut at the slot's top and at the base line (sheet y above the scale line).
  double top = std::numeric_limits<double>::infinity();
  double bottom = -std::numeric_limits<double>::infinity();
  // The drawing band (page x): the line is cut at its edges as the section's ground line is.
  double left = -std::numeric_limits<double>::infinity();
  double right = std::numeric_limits<double>::infinity();
};

// The listing beside the source section: head (station, "T=" N2, "R=" K2), column titles and one row
// per point. `sourcePointCount` (the source section's N) chooses the row pitch; it lists distance,
// offset and elevation, and `corrected` (MergeSideCode) also the corrected offset.
void ListComparisonSection(DxfWriter& dxf, const ComparisonSection& section, int sourcePointCount,
                           bool corrected, const ComparisonFrame& frame);

// Sheet positions of the comparison points: x = cx + (distance - distance(K2)) / hs, plus c / hs
// when `corrected`; y = 10 * (elevation - base) / vs, above the scale line. hs and vs are the run's
// converted scales (N / 1000 and N / 100), base the source section's base elevation.
void TransformComparisonSection(ComparisonSection& section, double cx, double hs, double vs, double base,
                                bool corrected);

// The centre triangle (layer "dm2") and the ground line through the points (layer "DM2"), cut at the
// band's edges (frame.left, frame.right) as the section's ground line is, and at frame.top and
// frame.bottom.
void DrawComparisonSection(DxfWriter& dxf, const ComparisonSection& section, const ComparisonFrame& frame);

}  // namespace velmora
