#pragma once
// The view of the shared records for rawcheck: the raw-data checks use the records of the RTK section
// tools (their depth modes), and no others.
#include "rtksections/rtksections_state.h"

namespace velmora {

using RawCheckState = RtkSectionsState;
using ConstRawCheckState = ConstRtkSectionsState;

}  // namespace velmora
