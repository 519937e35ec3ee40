#pragma once
// One cross-section drawn in its slot on a cross-section page: the printed data table, the position
// of the centre stake, the distance and elevation scales, the ground line clipped to the drawing
// band with point numbers, water-level marks and optional vertical lines, the plan-sketch strip with
// its feature symbols, and the centre-stake marks and coordinates.
//
// Page coordinates are millimetres from the page origin (run.PageOriginX/Y), y upwards. Within a
// slot whose bottom is yb: the plan-sketch strip from yb to yb + s (s = SketchStripWidth), the
// section zero z0 = yb + s + 2.5, the scale line (the drawn base elevation) yr = z0 + 4, and ground
// point i at yr + y(i).
//
// Precision follows the values as they are held: distances and elevations are singles (as the
// readers keep them), the converted scales, the centre-stake x and the sheet positions x(i), y(i)
// doubles; page origin and page size singles.
#include <QString>

#include <limits>
#include <utility>
#include <vector>

#include "drawing/drawing_state.h"
#include "drawing/dxf_writer.h"
#include "drawing/sheet_layout.h"

namespace velmora {

struct ComparisonSection;
struct DrawingSection;

// The x of the centre stake with automatic offset: f = Int(1000 * dK / dN + 0.99) / 1000 (the share
// of the section left of the centre stake, rounded up to thousandths; 0 when dN is 0),
// cx = L + (R - L) * f + offset, and cx = L + dK / HS + 10 + offset when that leaves more room left of
// the centre stake than the left part needs (cx - L > dK / HS). dK, dN: distances of the centre stake
// and of the last point; HS the converted horizontal scale (N / 1000).
// The share is computed in single precision, as the section files' distances are held (the drawer
// takes it in double precision for the sections held so, the BEGIN files').
double AutoCentreX(const SheetLayout& layout, double offsetMm, double HS, float dK, float dN);

// Label step of the distance scale, in 10 mm ticks, for the converted horizontal scale HS:
// below 1 -> 1, below 5 -> 5, below 100 -> 10, up to 1000 -> 500, above -> 1000.
int DistanceLabelStep(double HS);

// The elevations of the elevation scale: the base b = Int(Emin - extra), the top T = Int(Emax) + 1
// and the span S = T - b, raised to an even number and to at least 4.
struct ElevationScaleRange {
  float base = 0;
  float top = 0;
  float span = 0;
};
ElevationScaleRange SectionElevationRange(float emin, float emax, int extra);

// Sheet positions of the points 1..N (element 0 unused).
struct SheetPoints {
  std::vector<double> x;
  std::vector<double> y;
};

// The clipping walks from the centre stake K outwards. The left walk, for i = K down to 2, moves a
// point i - 1 that lies left of L onto L with its height interpolated along the segment from point
// i, and stops after the first i whose left neighbour lies on L; the right walk does the same for
// i = K up to N - 1 against R. Two points at the same x take the inner point's height. Each returns
// the last i it visited: the left walk visits K down to the result (none when the result is above
// K), the right walk K up to the result (none when it is below K).
int ClipLeftWalk(SheetPoints& p, int K, double L);
int ClipRightWalk(SheetPoints& p, int K, int N, double R);

// A section drawn on although it is taller than its slot is cut at the slot's top as the walks cut
// it at the band's edges: each point of `line` (x, y) above `top` is put on it, and a point is added
// where a segment crosses it, so that the line runs along the top where the ground lies higher.
std::vector<std::pair<double, double>> CutAtTop(const std::vector<std::pair<double, double>>& line, double top);

// What a section needs of its slot, in page millimetres from the page origin: the x of its centre
// stake, of its leftmost and of its rightmost point, and how high above the slot's bottom its strip,
// scales and station text reach. Its comparison section, drawn over it, counts with it.
struct SectionNeeds {
  double centre = 0;
  double left = 0;
  double right = 0;
  double height = 0;
  double table = 0;     // how high its printed data table reaches (0 without one)
  int tablePoints = 0;  // the rows of that table
  double below = 0;     // how far its comparison section reaches below its base line (0: not at all)
};

// Whether a section with these needs lies inside its slot: every point within the band
// (layout.DrawLeftX..DrawRightX), neither the section nor its data table higher than the slot, and
// no point of its comparison section below its base line (it would run through the plan strip).
bool SectionFitsSlot(const SectionNeeds& needs, const SheetLayout& layout);

// The question before the first section that does not fit its slot: it names the station and what
// the section needs across (left and right of its centre stake, at the horizontal scale) or up (at
// the vertical scale) against the room of the slot. OK draws on (points beyond the band cut at its
// edges, a tall section at its slot's top, a comparison section at the base line), Cancel stops with
// nothing written.
QString SectionOutsideSlotQuestion(const QString& station, const SectionNeeds& needs, const SheetLayout& layout,
                                   const QString& horizontalScale, const QString& verticalScale);

// The first five stations joined with "、", and "等" after them when there are more: the lists of
// sections in the end messages.
QString FirstStationsList(const std::vector<QString>& stations);

// The closing message's note on the sections drawn beyond their slot after that question (empty
// when there are none): how many, and the first five stations.
QString SectionsOutsideSlotNote(const std::vector<QString>& stations);

// Where the BEGIN drawing draws a section otherwise than the conventional drawing (the defaults).
struct SectionDrawingRules {
  // The elevation scale (with its "高程m") comes before the station text and the distance scale.
  bool elevationScaleFirst = false;
  // Elevation labels stand at the height of their tick (the conventional ones 0.5 mm above it).
  bool elevationLabelsOnTicks = false;
  // Two 1 mm ticks, at the strip's lower and upper edge, at every point handed to the side
  // dispatchers of the plan-sketch strip.
  bool stripEdgeTicks = false;
  // The centre stake on the strip is a 2 mm vertical line with the centre line drawn from it,
  // instead of a circle of radius 0.8 that breaks the centre line.
  bool plainStripCentre = false;
  // The vertical lines under the ground points follow VerticalLineStyle; false: never drawn.
  bool verticalLines = true;
};
SectionDrawingRules BeginSectionDrawingRules();

class SectionDrawer {
 public:
  // Reads the options, the title-block and run records of `state` at every draw.
  SectionDrawer(DxfWriter& dxf, DrawingState state, const SheetLayout& layout, SectionDrawingRules rules = {});

  // Draws the current section (station and centre index in state.current, the points, trailer values
  // and codes in `section`) into the slot whose bottom lies at yb on the current page.
  // firstInRun: the first section drawn in the run (it carries the water-facing mark). `comparison`
  // (may be null): the matching section of the comparison file, listed beside the section and drawn
  // over it (its sheet positions are set here).
  void draw(const DrawingSection& section, float yb, bool firstInRun, ComparisonSection* comparison = nullptr);
  // What the current section needs of its slot (placed as draw places it; nothing is written), with
  // its comparison section when it has one.
  SectionNeeds needs(const DrawingSection& section, const ComparisonSection* comparison = nullptr);

 private:
  // How high above the scale line the slot whose bottom lies at yb has room (under the station text,
  // inside the page's inner frame): where a tall section and a comparison line are cut.
  double slotTop(float yb) const;
  template <typename T, typename Distance, typename Elevation>
  double place(int N, int K, Distance d, Elevation elev);
  double placeSection(const DrawingSection& section, int N, int K);
  void dataTable(const DrawingSection& section, float yb);
  void scales(double cx);
  void stationText(double cx);
  void distanceScale(double cx);
  void elevationScale();
  void walkMarks(const DrawingSection& section, int from, int to, int step, bool leftWalk);
  void groundLine(int K, int N);
  void sketchStrip(const DrawingSection& section, float yb);
  void centreMarks(const DrawingSection& section, bool firstInRun);

  DxfWriter& dxf_;
  DrawingState state_;
  const SheetLayout& layout_;
  SectionDrawingRules rules_;
  // Per section.
  SheetPoints p_;
  float X_ = 0, Y_ = 0;
  double z0_ = 0, yr_ = 0, yt_ = 0;
  // The highest sheet y above the scale line a point is drawn at: the scale's top for a section
  // taller than its slot (cut there), none otherwise.
  double top_ = std::numeric_limits<double>::infinity();
  ElevationScaleRange range_;
};

}  // namespace velmora
