#pragma once
// The readers of the coordinate conversion, one per source layout. Each reads one record from the
// run's input and skips it, hands it over or ends the run with its message (ConversionRun::fail).
#include "coordinates/coordinate_conversion_run.h"

namespace velmora {

ReadStep ReadCassPoint(ConversionRun& run);     // "CASS", "dxjiami"
ReadStep ReadZhdPoint(ConversionRun& run);      // "zhd", "nikon"
ReadStep ReadS750Point(ConversionRun& run);     // "s750"

}  // namespace velmora
