#pragma once
// The GS cross-section drawing window's controls (gzhdcad) and the fields of its boxes they fill,
// declared once (platform/box_controls.h): the window's boxes() reads them so, and the table of tools
// types into the boxes by the same names.
#include "largesection/gs_job.h"
#include "platform/box_controls.h"

namespace velmora {

const BoxControls<GsDrawingBoxes>& GsDrawingControls();

}  // namespace velmora
