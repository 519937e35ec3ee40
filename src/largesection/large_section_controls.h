#pragma once
// The large cross-section drawing window's controls (dhdcad) and the fields of its boxes they fill,
// declared once (platform/box_controls.h): the window's boxes() reads them so, and the table of tools
// types into the boxes by the same names.
#include "largesection/large_section_job.h"
#include "platform/box_controls.h"

namespace velmora {

const BoxControls<LargeDrawingBoxes>& LargeDrawingControls();

}  // namespace velmora
