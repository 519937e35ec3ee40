#pragma once
// One cross-section of a GS drawing in its slot on the current page: the data table, the elevation
// ruler on the centre line with the station label, the distance axis, the water-level markers and
// elevation labels, the ground line (cut at the band's edges: a section wider than the band is asked
// about before it is drawn) and the comparison line (its points outside the band left out), the
// plan-sketch strip with its feature symbols, and the centre marks (triangle and centre elevation,
// water face, coordinate labels). A section taller than its slot, drawn on at the user's answer, is
// cut at the slot's top: its ruler ends below the station label, its lines run along that top where
// the ground lies higher, and its points above it are neither marked nor labelled.
//
// Page coordinates are millimetres from the page origin (run.PageOriginX/Y), y upwards. Slot k of a
// page has its bottom at yS = H - 5 - (k + 1) S; the plan-sketch strip lies from yS to yS + w, the
// distance axis on yB = yS + w + 2.5 and the zero line (the base elevation) on y0 = yB + 4.
//
// Distances and elevations are singles as the readers hold them: the offsets o(i) = d(i) - d(K), the
// heights above the base and the label tests are single differences; the scales and the sheet
// positions doubles; y(i) = Int(100 * 10 * (h(i) - base) / VS) / 100 as the conventional drawing
// cuts it (97.3 over the base 93 at 1:200 is 21.5, not 21.49).
#include <QString>

#include <limits>
#include <vector>

#include "drawing/dxf_writer.h"
#include "drawing/section_sheet.h"
#include "drawing/sheet_layout.h"
#include "largesection/largesection_state.h"

namespace velmora {

struct ComparisonSection;
struct DrawingOptions;
struct DrawingSection;

// Elevation labels of a GS section: a point is labelled when its height or its offset differs from
// the previous point's by more than these (metres); none for a scale outside the bands.
struct GsLabelThresholds {
  bool labels = false;
  float height = 0;
  float offset = 0;
};
// HS is the converted horizontal scale (N / 1000): 0.05 to 0.1999 -> 0.5 / 0.5, 0.2 to 0.9999 -> 1 / 1,
// 1 to 1.999 -> 2 / 5, 2 to 1000 -> 5 / 20, bounds included.
GsLabelThresholds GsElevationLabelThresholds(double HS);

// The bottom yS of the slot that the section drawn after `sectionCount` others takes on its page;
// 0 for a negative count (no section drawn).
float GsSlotBottom(const DrawingOptions& options, const SheetLayout& layout, long long sectionCount);

class GsSectionDrawer {
 public:
  // Reads the options, the title-block and the run records of `state` at every draw; the scales
  // already converted (HorizontalScale N / 1000, VerticalScale N / 100).
  GsSectionDrawer(DxfWriter& dxf, LargeSectionState state, const SheetLayout& layout);

  // Draws the current section (station, point count and centre index in state.current, points,
  // codes and trailer values in `section`, the keyword in JobParameters::MethodCode) into slot
  // `sectionCount` Mod SectionsPerSheet of the current page. `sectionCount`: sections drawn before
  // this one in the run (the first carries the water face). `comparison` (may be null): the matching
  // section of the comparison file, drawn over it. Returns the slot bottom yS.
  float DrawGsSection(const DrawingSection& section, long long sectionCount, ComparisonSection* comparison);
  // How high above its slot bottom the section reaches (mm): plan-sketch strip, axis, ruler and, above
  // it, the station label (which stands under the slot when every page carries a title block).
  float heightNeeded(const DrawingSection& section) const;
  // How high above the slot's bottom a transformed comparison section reaches with the labels' room
  // (0 without one).
  double comparisonHeight(const ComparisonSection* comparison) const;
  // What the section needs of its slot: its centre stake and outermost points across (page x) and
  // heightNeeded up; its comparison section (绘比较图), placed as the drawing places it, counts with
  // it, and how far that reaches below the section's base line.
  SectionNeeds needs(const DrawingSection& section, const ComparisonSection* comparison = nullptr) const;

 private:
  void dataTable(const DrawingSection& section, float yS);
  void ruler(float hB, float T, float yS);
  void distanceAxis();
  void profile(const DrawingSection& section, ComparisonSection* comparison);
  void sketchStrip(const DrawingSection& section, float yS);
  void centreMarks(const DrawingSection& section, long long sectionCount);

  DxfWriter& dxf_;
  LargeSectionState state_;
  const SheetLayout& layout_;
  // Per section.
  float X_ = 0, Y_ = 0;
  double yB_ = 0, y0_ = 0;
  // The highest sheet y above the zero line a point is drawn at: below the slot's top (and the station
  // label) for a section taller than its slot, cut there; none otherwise.
  double top_ = std::numeric_limits<double>::infinity();
  int N_ = 0, K_ = 0;
  std::vector<float> o_;  // offsets, element 0 unused
  std::vector<double> x_;
  std::vector<double> y_;
};

}  // namespace velmora
