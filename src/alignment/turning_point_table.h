#pragma once
// The polyline mode of the alignment tool ("zhixian_csv"): turning-point table, point file with
// whole stations, and the route drawing with a drawn copy of the table.
#include <QString>

#include <vector>

#include "alignment/alignment_input.h"
#include "alignment/alignment_state.h"
#include "platform/ordered_run.h"

namespace velmora {

class AlignmentPort;
class DxfWriter;
class Ui;

// Per point of a polyline route: leg azimuth (to the next point), leg length (from the previous
// point), deflection (positive left, 0 at both ends) and chainage.
struct PolylineGeometry {
  std::vector<double> Azimuth;
  std::vector<double> LegLength;
  std::vector<double> Deflection;
  std::vector<double> Chainage;
};

PolylineGeometry ComputePolyline(const std::vector<AlignmentPoint>& points, double startChainage);

// The run: reads SourceFileName in MethodCode's layout, writes AuxFileName (point file) and
// SaveFileName (table), then DxfFileName, reports and empties the dialog's input box.
void TurningPointTable(const AlignmentJob& job, AlignmentState state, Ui& ui, AlignmentPort& port,
                       const Parallelism& parallelism = {});

// The drawn table "折 点 成 果 表" on layer "折点表", 500 m east of the last point.
void DrawTurningPointTable(DxfWriter& dxf, const std::vector<AlignmentPoint>& points, const PolylineGeometry& g);

}  // namespace velmora
