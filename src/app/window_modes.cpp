#include "app/window_modes.h"

#include "coordinates/conversion_options.h"
#include "crosssection/cross_section_job.h"
#include "fieldcalc/distance_elevation_run.h"
#include "profile/profile_job.h"
#include "rtkcheck/rtk_controls.h"
#include "rtkcheck/rtk_merge.h"
#include "rtksections/rtk_section_controls.h"
#include "transform/format_conversion.h"
#include "transform/transform_controls.h"

namespace velmora {

std::span<const DeclaredWindowModes> WindowModeDeclarations() {
  static const DeclaredWindowModes declarations[] = {
      {"ssygs", &ConversionWindowModes},
      {"RTKhebingshuju", &RtkMergeWindowModes},
      {"zdcad", &ProfileWindowModes},
      {"dyzdcad", &SingleProfileWindowModes},
      {"nikoncode", &CoordinateConversionWindowModes},
      {"zhuanhuan", &DistanceElevationWindowModes},
      {"hdcad", &CrossSectionWindowModes},
      {"yszy", &RawSwapWindowModes},
      {"gswqz", &RtkConversionWindowModes},
      {"Rtkybc", &RtkExtractWindowModes},
  };
  return declarations;
}

}  // namespace velmora
