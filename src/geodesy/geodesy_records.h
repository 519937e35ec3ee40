#pragma once
// The values of one point the single-point engines read (their windows' jobs fill a block of their
// own for each run); no tool relies on values another tool left here.
#include <QString>

namespace velmora {

struct GeodesyPointBlock {
  double CentralMeridian = 0;        // first central meridian, ddd.mmss as typed
  double SecondCentralMeridian = 0;  // second central meridian, ddd.mmss as typed
  double FirstZoneWidth = 0;         // 3 or 6 as typed; only tested for zero
  double SecondZoneWidth = 0;
  double PointNorth = 0;  // the point being processed (B or x)
  double PointEast = 0;   // (L or y)
  QString PointName;      // the single-point zone change's point name, trimmed
  QString YModeText;      // "500": y carries the 500 km constant, no zone number; "0": natural y
  bool ReportFlag = false;  // a report is written to ReportFileName
  QString ReportFileName;
};

}  // namespace velmora
