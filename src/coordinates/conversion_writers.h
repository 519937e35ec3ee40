#pragma once
// The writers of the coordinate conversion, one per target layout. Each writes the record the
// reader left in the run (ConversionPoint, ConversionLine or LineText) to the run's output.
#include "coordinates/coordinate_conversion_run.h"

namespace velmora {

WriteStep WriteCass(ConversionRun& run);
WriteStep WriteCassName(ConversionRun& run);
WriteStep WriteCassStakeOut(ConversionRun& run);      // cass_fy
WriteStep WriteHuaceStakeOut(ConversionRun& run);     // HCRTK_fangyang
WriteStep WriteZhd(ConversionRun& run);
WriteStep WriteCassCodeFirst(ConversionRun& run);     // CASSchange
WriteStep WritePlanePoint(ConversionRun& run);        // CGPM

}  // namespace velmora
