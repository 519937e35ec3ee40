#pragma once
// Land-occupation lines: from centre-line points carrying a permanent and a temporary width, the
// left and right permanent and temporary lines as coordinate files and as a drawing.
#include <QString>

#include <vector>
#include "alignment/alignment_state.h"

namespace velmora {

class AlignmentPort;
class Ui;

struct LandOccupationPoint {
  QString name;  // trimmed
  QString code;  // leading blanks dropped, lower-cased; "zyd", "zd" and "yzd" mark corners
  double E = 0, N = 0, H = 0;
  double S1 = 0, S2 = 0;  // widths as read; per-side offsets after the width rule
};

struct OffsetPoint {
  double X = 0;  // north
  double Y = 0;  // east
};

struct LandOccupationOffsets {
  OffsetPoint LeftPermanent, LeftTemporary, RightPermanent, RightTemporary;
};

// The most points a run holds.
inline constexpr int kMaxLandPoints = 1000;

// True for the six drawing modes ("twoDXtwo" ... "youDXone").
bool IsLandOccupationMode(const QString& mode);
// True for the modes that draw temporary lines as well.
bool IsTwoLineMode(const QString& mode);

// Per-side offsets from the widths as read, by the width rule of `distanceMode`.
void ApplyWidthRule(std::vector<LandOccupationPoint>& points, const QString& distanceMode);
// Offset points of every point (at least two points); temporary ones only when `withTemporary`.
std::vector<LandOccupationOffsets> ComputeLandOffsets(const std::vector<LandOccupationPoint>& points,
                                                      bool withTemporary);

// The run: reads SourceFileName, writes the coordinate files of the mode and the drawing, reports
// and empties the dialog's input box.
void LandOccupationLines(AlignmentState state, Ui& ui, AlignmentPort& port);

}  // namespace velmora
