#pragma once
// The alignment and land-occupation tools' own shared fields: what their dialogs hand the workers
// beside the job parameters.
#include <QString>

#include <cstdint>

namespace velmora {

struct AlignmentSettings {
  int16_t StraightStationInterval = 0;  // whole-station interval on straights, metres; 0: none
  int16_t ArcStationInterval = 0;       // whole-station interval on circular arcs, metres
  // The land-occupation tool.
  QString LandInputLayoutCode;     // "hanS1S2" (two widths) or "hanS1" (permanent width only)
  QString LeftPermanentFileName;   // the coordinate files of the four land-occupation lines
  QString LeftTemporaryFileName;
  QString RightPermanentFileName;
  QString RightTemporaryFileName;
};

}  // namespace velmora
