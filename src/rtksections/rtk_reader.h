#pragma once
// The extraction's reader of one coordinate file (one section): the CASS layout (name, code, E, N,
// H) or the ZHD layout (name, N, E, H, code), into RtkPointArrays, with the end-code check and the
// end-point exchanges of the distance mode.
#include <QString>
#include "rtksections/rtksections_state.h"

namespace velmora {

class Ui;

// The layouts of a coordinate file (the settings' words "cassRTK" and "zhdRTK").
enum class RtkCoordinateLayout { Cass, Zhd };

// Reads `path` in its layout and orders the end points for `mode`. Sets
// PointCount, the point lists, LeftEndCode and RightEndCode. Returns false, after its message, on a
// file that cannot be opened, a line out of layout, an empty elevation (CASS) or northing (ZHD), more
// than one hz or hy (CASS), more than 300 points, or no point at all: the section must not be
// converted.
bool ReadRtkCoordinateFile(const QString& path, RtkCoordinateLayout layout, RtkDirection mode, RtkSectionsState state, Ui& ui);

}  // namespace velmora
