#include "app/window_modes.h"

#include "coordinates/conversion_options.h"
#include "profile/profile_job.h"
#include "rtkcheck/rtk_merge.h"
#include "transform/format_conversion.h"

namespace velmora {

std::span<const DeclaredWindowModes> WindowModeDeclarations() {
  static const DeclaredWindowModes declarations[] = {
      {"ssygs", &ConversionWindowModes},
      {"RTKhebingshuju", &RtkMergeWindowModes},
      {"zdcad", &ProfileWindowModes},
      {"dyzdcad", &SingleProfileWindowModes},
      {"nikoncode", &CoordinateConversionWindowModes},
  };
  return declarations;
}

}  // namespace velmora
