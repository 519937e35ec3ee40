#pragma once
// The view of the shared records for rtkcheck: the RTK checks use the records of the RTK section
// tools, and no others.
#include "rtksections/rtksections_state.h"

namespace velmora {

using RtkCheckState = RtkSectionsState;
using ConstRtkCheckState = ConstRtkSectionsState;

}  // namespace velmora
