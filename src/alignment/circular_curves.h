#pragma once
// Routes with circular curves at flagged turning points ("R<radius>" in the code): curve elements,
// chainages, ZY/YZ points and centres, the curve-element table, whole stations on straights and
// arcs, and the drawing.
#include <QString>

#include <optional>
#include <vector>

#include "alignment/alignment_input.h"
#include "alignment/alignment_state.h"
#include "platform/ordered_run.h"

namespace velmora {

class AlignmentPort;
class DxfWriter;
class TextWriter;
class Ui;

// Where a curve begins (ZY) and ends (YZ), its centre, and the two points 25 m from ZY and YZ
// along the legs' normals towards the centre. Pairs are (N, E).
struct CurvePoints {
  double ZyChainage = 0, YzChainage = 0;
  double ZyN = 0, ZyE = 0;
  double YzN = 0, YzE = 0;
  double CentreN = 0, CentreE = 0;
  double ZyMarkN = 0, ZyMarkE = 0;
  double YzMarkN = 0, YzMarkE = 0;
};

struct TurningPointElements {
  double Azimuth = 0;     // of the leg to the next point
  double LegLength = 0;   // of the leg from the previous point
  double Deflection = 0;  // positive left, 0 at both ends
  bool CurveFlag = false;  // a flagged point: its code begins with "r"/"R" (a radius follows)
  double Radius = 0;
  double TangentLength = 0;           // T
  double CurveLength = 0;             // L
  double ExternalDistance = 0;        // E
  double TangentCurveDifference = 0;  // D = 2T - L
  double Chainage = 0;
  std::optional<CurvePoints> curve;  // only at a curve point: flagged, interior, deflection not 0
};

struct CurveRoute {
  std::vector<AlignmentPoint> points;
  std::vector<TurningPointElements> elements;
  int CurveCount = 0;  // flagged points, curve points or not
};

// The geometry of a route read from its points; the first point's chainage is startChainage.
CurveRoute ComputeCurveRoute(std::vector<AlignmentPoint> points, double startChainage);

// Mode "quxian_csv": table "折点成果及曲线要素表" and drawing, chainages from 0.
void CurveElementTable(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port);
// Mode "zxhexianTJZH": the same from the start chainage, with the point file "(解算后).dat" holding
// ZY/YZ rows and whole stations on straights and arcs.
void TurningPointsCurvesStations(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port,
                                 const Parallelism& parallelism = {});

// The whole stations on the arc of curve point i at interval `arcInterval` (none for 0).
struct StationPoint {
  double chainage, E, N;
};
std::vector<StationPoint> ArcStations(const CurveRoute& route, size_t i, int arcInterval);

// The point file of TurningPointsCurvesStations.
void WriteCurvePointFile(TextWriter& out, const CurveRoute& route, int straightInterval, int arcInterval,
                         const Parallelism& parallelism);

}  // namespace velmora
