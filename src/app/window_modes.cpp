/*
 * Gathers one table that pairs a window's registered name with the function that returns its
 * modes. The functions are stored and not called here, so reading the table does not by itself
 * make any list of modes.
 */
#include "app/window_modes.h"

#include "alignment/land_occupation.h"
#include "coordinates/conversion_options.h"
#include "coordinates/rotation.h"
#include "crosssection/cross_section_job.h"
#include "fieldcalc/distance_elevation_run.h"
#include "fieldcalc/level_job.h"
#include "geodesy/forward_projection.h"
#include "geodesy/inverse_projection.h"
#include "geodesy/zone_change.h"
#include "profile/profile_job.h"
#include "rawcheck/elevation_check_job.h"
#include "resultcheck/result_check_job.h"
#include "rtkcheck/rtk_controls.h"
#include "rtkcheck/rtk_merge.h"
#include "rtksections/rtk_section_controls.h"
#include "transform/format_conversion.h"
#include "transform/transform_controls.h"

namespace velmora {

std::span<const DeclaredWindowModes> WindowModeDeclarations() {
  // Each name must equal the one given to registerWindow in RegisterWindows, case included, since
  // nothing ties the two strings together at compile time. The table is static so that the
  // returned span stays valid after the call.
  static const DeclaredWindowModes declarations[] = {
      {"ssygs", &ConversionWindowModes},
      {"RTKhebingshuju", &RtkMergeWindowModes},
      {"zdcad", &ProfileWindowModes},
      {"dyzdcad", &SingleProfileWindowModes},
      {"nikoncode", &CoordinateConversionWindowModes},
      {"zhuanhuan", &DistanceElevationWindowModes},
      {"hdcad", &CrossSectionWindowModes},
      {"jisuan", &LevelSectionsWindowModes},
      {"zj_zhpic", &ElevationCheckWindowModes},
      {"zjhdmsj", &ResultCheckWindowModes},
      {"gstyfs", &InverseWindowModes},
      {"gstyzs", &ForwardWindowModes},
      {"hdddjs", &MultiZoneWindowModes},
      {"zbxzh", &RotationWindowModes},
      {"TUzdline", &LandOccupationWindowModes},
      {"yszy", &RawSwapWindowModes},
      {"gswqz", &RtkConversionWindowModes},
      {"Rtkybc", &RtkExtractWindowModes},
  };
  return declarations;
}

}  // namespace velmora
