#pragma once
// The RTK section windows' controls and the fields of their boxes they fill, declared once
// (platform/box_controls.h): each window's boxes() reads them so, and the table of tools types into the
// boxes by the same names.
#include "platform/box_controls.h"
#include "platform/window_modes.h"
#include "rtksections/rtk_extract.h"
#include "rtksections/rtk_onestep.h"

namespace velmora {

const BoxControls<RtkExtractBoxes>& RtkExtractControls();  // Rtkybc
const BoxControls<RtkOneStepBoxes>& RtkOneStepControls();  // RTKgsybc

// The extraction's modes (Rtkybc): each section a file of its own, or every section added to one file.
const WindowModes& RtkExtractWindowModes();

}  // namespace velmora
