#pragma once
// The RTK tools' job and point arrays.
#include <QString>

namespace velmora {

struct RtkJob {
  // How water depths of a point-distance-height-code list become elevations: "zhijieJS" (each
  // point's own elevation plus or minus its depth), "AutoFindSMG" (the section's water level less
  // the depth) or "nothink" (depths are not applied). The check window writes both fields.
  QString WaterDepthMode;
  double DepthTolerance = 10;  // plus/minus tolerance of a water depth
};
struct RtkPointArrays {};

}  // namespace velmora
