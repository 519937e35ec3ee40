#pragma once
// The comparison overlay of the conventional cross-section drawing. With "绘比较图" on, a second
// section file (JobParameters::SecondFileName, chosen in the window bjwjm) is read in step with the
// source: after every source section that the run keeps, the next section of the second file is read
// and must carry the same station. It is listed beside the source section (layer "ydmsj") and its
// ground line and centre mark are drawn over it (layers "DM2", "dm2"), unclipped.
//
// How the second file is read comes from the comparison-file window:
//   DrawingOptions::CompareCclFlag        "y": every section ends with a standard trailer (keyword and
//                                         its values); "n": with CompareParameterCount values
//   JobParameters::MergeSideCode          "y": one more value after those, the centre correction c in
//                                         metres (negative when the second file's centre stake lies
//                                         left of the first's); "n": none
//
// The run's seam (its steps 9, 11.h and the section drawing):
//   ComparisonReader comparison(ui, state);
//   if (compare && !comparison.open()) return;                    // before the drawing is created
//   ... per section kept: if (compare && !comparison.read(section.rawStation, cmp)) end the run;
//   ... in the slot: ListComparisonSection before the placement, TransformComparisonSection with
//       the source's transform, DrawComparisonSection after the ground line and vertical lines.
#include <QString>

#include <vector>

#include "drawing/drawing_state.h"
#include "drawing/dxf_value.h"
#include "platform/text_reader.h"

namespace velmora {

class DxfWriter;
class Ui;

// Most points of a comparison section.
constexpr int kComparisonPointBound = 200;

// One section of the second file, held for one pass.
struct ComparisonSection {
  QString station;       // the station field as read (the match compares it)
  QString stationShown;  // the same without a leading "k" or "K" (the listing's head)
  int centreIndex = 1;   // K2, 1-based
  std::vector<QString> distanceTexts;  // the distance fields as read
  std::vector<double> distances;       // their leading numbers
  std::vector<double> elevations;
  float correction = 0;                // c, with MergeSideCode "y"; 0 otherwise
  // Page-relative sheet positions, set by TransformComparisonSection.
  std::vector<double> x;
  std::vector<double> y;

  int pointCount() const { return static_cast<int>(distances.size()); }
};

class ComparisonReader {
 public:
  // Reads SecondFileName by CompareCclFlag, CompareParameterCount and MergeSideCode as they stand
  // when open() is called.
  ComparisonReader(Ui& ui, ConstDrawingState state);

  // Opens the second file. False, after a message naming it, when no file is named or it cannot be
  // opened; the run then ends before its drawing is created.
  bool open();
  // Reads the next section of the second file (marker records "P"/"PP" and empty fields passed over)
  // and matches its station with the source's station field as read, both trimmed. False when the
  // run is to end, after a message: the stations differ, the file has no further section, a section
  // is cut short, or its point count or centre index is out of bounds.
  bool read(const QString& sourceStation, ComparisonSection& section);
  // Without the match (the BEGIN drawing pairs the two files by order only), read() takes the next
  // section whatever its station, and its listing shows the station as read, a leading "k" included.
  void setMatchStations(bool match) { matchStations_ = match; }
  // The GS drawing only warns about a differing station ("两桩号不对应，可导致断面绘制不正确。") and
  // draws both sections; the default refuses the pair and ends the run.
  void setWarnOnMismatch(bool warn) { warnOnMismatch_ = warn; }
  // Most points of a comparison section (kComparisonPointBound unless set).
  void setPointBound(int bound) { pointBound_ = bound < 1 ? 1 : bound; }

 private:
  bool next(QString& token);
  bool fail(const QString& text);
  bool endedInside(const QString& station);

  Ui& ui_;
  ConstDrawingState state_;
  QString fileName_;
  bool cclTrailer_ = true;
  int parameterCount_ = 0;
  bool corrected_ = false;
  bool matchStations_ = true;
  bool warnOnMismatch_ = false;
  int pointBound_ = kComparisonPointBound;
  TextReader in_;
  QString token_;
};

// The run's placement of a slot, page-relative except the page origin.
struct ComparisonFrame {
  DxfValue X;   // page origin
  DxfValue Y;
  DxfValue e;   // left edge of the section area
  DxfValue W;   // sheet width, mm
  DxfValue yb;  // bottom of the section's slot
  DxfValue s;   // plan-sketch strip width (SketchStripWidth)
  DxfValue yr;  // the scale line: the drawn base elevation
};

// The listing beside the source section: head (station, "T=" N2, "R=" K2), column titles and one row
// per point. `sourcePointCount` (the source section's N) chooses the row pitch; `mergeSideCode` "n"
// lists distance, offset and elevation, "y" also the corrected offset; any other code lists nothing.
void ListComparisonSection(DxfWriter& dxf, const ComparisonSection& section, int sourcePointCount,
                           const QString& mergeSideCode, const ComparisonFrame& frame);

// Sheet positions of the comparison points: x = cx + (distance - distance(K2)) / hs, plus c / hs
// when `corrected`; y = 10 * (elevation - base) / vs, above the scale line. hs and vs are the run's
// converted scales (N / 1000 and N / 100), base the source section's base elevation.
void TransformComparisonSection(ComparisonSection& section, double cx, double hs, double vs, double base,
                                bool corrected);

// The centre triangle (layer "dm2") and the ground line through every point (layer "DM2"), not clipped
// at the drawing limits.
void DrawComparisonSection(DxfWriter& dxf, const ComparisonSection& section, const ComparisonFrame& frame);

}  // namespace velmora
